#pragma once
// The colouring of palette series: one colour, a colour range or a stepped palette (style, named
// palettes, intervals, minimum, step, legend spacing, hand-made entries and palette files); and,
// for grid series, the grid size, depth and irregular grid. The pages of the 3-D series add it as
// their "Grid 3D" tab. Every control writes at once.
#include <memory>

#include "chart/core/ChartEvents.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TChartSeries;
class TCustom3DPaletteSeries;
class TCustomAxisPanel;
class TPropertyBindings;

class TGrid3DSeriesEditor : public TSubjectPage, public IChartEventListener, public TGrid3DSeriesEditorControls {
    TV_CLASS(TGrid3DSeriesEditor, TSubjectPage)
public:
    explicit TGrid3DSeriesEditor(TComponent* owner);
    ~TGrid3DSeriesEditor() override;

    // Loads the controls from series (none: the page is disabled).
    void BindSeries(TCustom3DPaletteSeries* series);
    TCustom3DPaletteSeries* Series() const;
    // The palette grid's own series: one point per palette entry.
    TChartSeries* PaletteMirror() const { return mirror_.get(); }
    // Reads a palette file into the series and makes the palette hand-made.
    void LoadPalette(const String& fileName);
    void SavePalette(const String& fileName);
    // Recolours every palette entry from a start, middle and end colour, as "New palette" does.
    void NewPalette(TColor start, TColor mid, TColor end);

    void HandleChartEvent(TZebEvent& event) override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BRemoveClick(TObject* Sender);
    void TBStartChange(TObject* Sender);
    void TBMidChange(TObject* Sender);
    void TBEndChange(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void CBPalStyleChange(TObject* Sender);
    void CBPalettesChange(TObject* Sender);
    void Button4Click(TObject* Sender);
    void SBLoadClick(TObject* Sender);
    void SBSaveClick(TObject* Sender);
    void SBNewClick(TObject* Sender);
    void SEPaletteChange(TObject* Sender);
    void CBAutoStepClick(TObject* Sender);
    void SEXGridChange(TObject* Sender);
    void BLoadClick(TObject* Sender);
    void ChartGrid1ChangeColor(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    // The series while the page is not loading.
    TCustom3DPaletteSeries* writable() const;
    void refreshPaletteGrid();
    void makePaletteCustom();
    void refreshNoMiddle();
    void refreshAutoStep();
    void refreshRange();
    void listenTo(TCustomAxisPanel* chart);

    TCustomAxisPanel* chart_ = nullptr;         // whose listeners hold the page
    std::unique_ptr<TChartSeries> mirror_;
    TPropertyBindings* gridBindings_ = nullptr;  // a grid series' own
};

// Adds the page as the "Grid 3D" tab of the series form that holds control.
TGrid3DSeriesEditor* AddGrid3DEditorTab(TComponent* control, TCustom3DPaletteSeries* series);
// The "Grid 3D" tab of the series form holding page, for series: added the first time (tab then
// links to it, watched by page), bound to the series shown after that.
void ShowGrid3DEditorTab(TForm& page, TGrid3DSeriesEditor*& tab, TCustom3DPaletteSeries* series);
// The stored descriptions of the 3-D, polar and ternary series pages made available, then the form
// read from resourceName.
void InitGrid3DPageForm(TCustomForm& form, const String& resourceName);

void StartGrid3DSeriesEditorUnit();
