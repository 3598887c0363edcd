#pragma once
// The series and function gallery: the dialog in which the user picks a series type, a sub-style,
// a calculation function or a whole template chart. Its unit installs the series list's gallery
// hooks, so that the editor's Add and Change open it.
#include "chart/editor/Gallery.form.h"
#include "platform/forms/Forms.h"

class TChartGalleryPanel;
class TChartSeries;
class TCustomChart;
class TGalleryChart;
class TZebFunction;
class TZebSeriesType;

// Builds the template charts of the gallery's Templates page into Panel.
class TZebTemplate : public TComponent {
    TV_CLASS(TZebTemplate, TComponent)
public:
    using TComponent::TComponent;
    TChartGalleryPanel* Panel = nullptr;
    // "Stacked Bars", "Line and Point", "Concentric Donuts" and "Pareto".
    virtual void CreateTemplates();

protected:
    // A miniature titled title in Panel.
    TGalleryChart* AddTemplate(const String& title);
};

// The builder class the dialog makes its templates with (a TZebTemplate descendant).
extern const TMetaClass* GalleryTemplateClass;

class TZebGallery : public TForm, public TZebGalleryControls {
    TV_CLASS(TZebGallery, TForm)
public:
    // Builds the window from its stored description.
    explicit TZebGallery(TComponent* owner);
    ~TZebGallery() override;

    // ---- set before showing ----
    // Only functions are offered (the Series tab hidden).
    bool FunctionsOnly() const { return functionsOnly_; }
    void SetFunctionsOnly(bool value);
    // No Functions nor Templates tab (change mode).
    bool FunctionsHidden() const { return functionsHidden_; }
    void SetFunctionsHidden(bool value) { functionsHidden_ = value; }
    // The sorted list of types with the sub-styles of the current one, instead of the tabs.
    bool ListMode() const { return listMode_; }
    void SetListMode(bool value) { listMode_ = value; }
    // The series changed, or the editor's current one: its type is preselected.
    TChartSeries* ReferenceSeries() const { return reference_; }
    void SetReferenceSeries(TChartSeries* value);
    // The chart a template is applied to (none: templates change nothing).
    TCustomChart* TemplateTarget() const { return templateTarget_; }
    void SetTemplateTarget(TCustomChart* value) { templateTarget_ = value; }
    // A size instead of the remembered one (0: none given).
    void SetGallerySize(int width, int height);

    // Whether a type was chosen (a template is applied here and answers false). subIndex is the
    // sub-style, -1 when the list mode has none selected.
    bool GetSelection(const TMetaClass*& seriesClass, const TMetaClass*& functionClass, int& subIndex);
    // The function previewed on the Functions page (none before a function was clicked).
    TZebFunction* PreviewFunction() const { return previewFunction_; }
    // The template that would be applied to a target chart: the target takes its settings and
    // series, keeping its own zoom, panning, 3-D view, clipping, legend visibility and title.
    static void ApplyTemplate(TCustomChart& target, TCustomChart& templateChart);

    // Handlers bound by name from the stored description.
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void TabTypesChange(TObject* Sender);
    void TabPagesChange(TObject* Sender);
    void CBPaletteChange(TObject* Sender);
    void CB3DClick(TObject* Sender);
    void CBSmoothClick(TObject* Sender);
    void ESearchClick(TObject* Sender);
    void ESearchChange(TObject* Sender);
    void CBPageChange(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void ChartListBox1Click(TObject* Sender);
    void ChartGalleryPanel1ShowSubGallery(TObject* Sender);
    void GallerySelectedChart(TObject* Sender);
    void CBFuncPageChange(TObject* Sender);
    void LBFuncsClick(TObject* Sender);
    void LBFuncsDblClick(TObject* Sender);
    void EPeriodChange(TObject* Sender);
    void TBDataChange(TObject* Sender);

    // Components of the stored description.

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    bool functionsShowing() const;
    void applyPresentation();
    void buildSeriesTabs();
    void buildTemplates();
    void buildFunctionPreview(const TZebSeriesType& type);
    void applyPaletteAnd3D();
    bool searching() const;

    TChartSeries* reference_ = nullptr;
    TCustomChart* templateTarget_ = nullptr;
    TCustomChart* listChart_ = nullptr;  // owned: one series per type of the list mode
    TZebFunction* previewFunction_ = nullptr;  // owned
    const TMetaClass* shownClass_ = nullptr;
    int givenWidth_ = 0;
    int givenHeight_ = 0;
    bool functionsOnly_ = false;
    bool functionsHidden_ = false;
    bool listMode_ = false;
    bool listBuilt_ = false;
    // A search shows its matches instead of the page tabs (the tab keeps the caption "Search").
    bool searchActive_ = false;
    bool loading_ = false;
};

// Opens the gallery on owner's form with only the functions; the chosen function class, or none.
const TMetaClass* ChooseFunctionClass(TCustomForm* owner);

// Installs AddSeriesGalleryHook and ChangeSeriesTypeGalleryHook; the last stop clears them.
void StartGalleryUnit();
void StopGalleryUnit();
