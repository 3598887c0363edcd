#pragma once
// The page of pie series: 3-D look, explosion, total angle, multiple pies and edges; bevel and
// border; grouping of small slices into "Other"; colours and palette; marks; frame and gradient.
// It adds the circled page as the series form's "Circled" tab (or a tab of its own outside a series
// form). Every control writes at once.
#include "chart/editor/pages/series/DonutSeriesEditor.form.h"
#include "chart/editor/pages/series/PieSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCircledSeriesEditor;
class TPieSeries;

class TPieSeriesEditor : public TSubjectPage, public TPieSeriesEditorControls {
    TV_CLASS(TPieSeriesEditor, TSubjectPage)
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
    void CBPaletteChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TPieSeries* series() const;
    void enableOther();

    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
};

// The page of donut series: the hole size, with the pie page added as the "Donut" tab.
class TDonutSeriesEditor : public TSubjectPage, public TDonutSeriesEditorControls {
    TV_CLASS(TDonutSeriesEditor, TSubjectPage)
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
    TPieSeriesEditor* piePage_ = nullptr;    // with free notification
};

void StartPieSeriesEditorUnit();
