#pragma once
// The page of line series (and every TCustomSeries without its own): colours, stacking, 3-D
// height, nulls, clicks and the line mode; each control writes its property at once.
#include "chart/editor/pages/CustomSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBrushDialog;
class TCustomSeries;
class TPenDialog;
class TPropertyBindings;
class TTabSheet;
class TZebShadowEditor;

class TCustomSeriesEditor : public TSubjectPage, public TCustomSeriesEditorControls {
    TV_CLASS(TCustomSeriesEditor, TSubjectPage)
public:
    explicit TCustomSeriesEditor(TComponent* owner);

    // The series edited; nullptr once it was freed elsewhere (the controls are disabled then).
    TCustomSeries* Series() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBStairsClick(TObject* Sender);
    void CBStackChange(TObject* Sender);
    void CBEachLineClick(TObject* Sender);
    void BLineColorClick(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBSmoothedClick(TObject* Sender);
    void EToleranceChange(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void CBPointerBehindClick(TObject* Sender);
    void CBInflateClick(TObject* Sender);

    // The attribute editors of those tabs, made on their first visit (owned by this page).
    TPenDialog* BorderEditor = nullptr;
    TBrushDialog* PatternEditor = nullptr;
    TZebShadowEditor* ShadowEditor = nullptr;
    TZebShadowEditor* EmbossEditor = nullptr;
    TPenDialog* OutlineEditor = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    // The series when it is alive and the page is not filling its controls.
    TCustomSeries* writable() const;
    void refreshDefaultColor();
    void fillAttributeTab(TTabSheet* page);

    // The "Point" tab's page, freed with this page (a free notification clears it).
    TCustomForm* pointerPage_ = nullptr;
    // The settings only line series have, beside the page's table of every custom series' ones;
    // read with the page's table, under its guard.
    TPropertyBindings* lineBindings_ = nullptr;
};

void StartCustomSeriesEditorUnit();
void StopCustomSeriesEditorUnit();
