#pragma once
// The page of pie series: 3-D look, explosion, total angle, multiple pies and edges; bevel and
// border; grouping of small slices into "Other"; colours and palette; marks; frame and gradient.
// It adds the circled page as the series form's "Circled" tab (or a tab of its own outside a series
// form). Every control writes at once.
#include "chart/editor/pages/series/DonutSeriesEditor.form.h"
#include "chart/editor/pages/series/PieSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TCircledSeriesEditor;
class TPieSeries;
class TPropertyBindings;

class TPieSeriesEditor : public TForm, public TPieSeriesEditorControls {
    TV_CLASS(TPieSeriesEditor, TForm)
public:
    explicit TPieSeriesEditor(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }
    // Creates the circled page when the page has none yet.
    void EnsureCircledEditor();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void CBEdgeStyleChange(TObject* Sender);
    void TBBevelChange(TObject* Sender);
    void TBBevelBrightChange(TObject* Sender);
    void CBOtherChange(TObject* Sender);
    void EOtherValueChange(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBPaletteChange(TObject* Sender);
    void CBRotatedClick(TObject* Sender);
    void TBLegSizeChange(TObject* Sender);
    void TBBrightChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The series while the page shows and is not loading.
    TPieSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    void enableOther();

    TPieSeries* series_ = nullptr;                 // with free notification
    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

// The page of donut series: the hole size, with the pie page added as the "Donut" tab.
class TDonutSeriesEditor : public TForm, public TDonutSeriesEditorControls {
    TV_CLASS(TDonutSeriesEditor, TForm)
public:
    explicit TDonutSeriesEditor(TComponent* owner);

    TPieSeriesEditor* PiePage() const { return piePage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void EDonutChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPieSeries* series_ = nullptr;           // with free notification
    TPieSeriesEditor* piePage_ = nullptr;    // with free notification
    bool updating_ = false;
};

void StartPieSeriesEditorUnit();
