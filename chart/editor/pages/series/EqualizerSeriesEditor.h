#pragma once
// The page of the equalizer series: how often and how far its peak markers fall back, the bar
// page as the series form's "Bar" tab (without the stack tab) and the peak markers' pointer.
#include "chart/editor/pages/series/EqualizerSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TBarSeriesEditor;
class TEqualizerSeries;
class TSeriesPointerEditor;

class TEqualizerSeriesEditor : public TSubjectPage, public TEqualizerSeriesEditorControls {
    TV_CLASS(TEqualizerSeriesEditor, TSubjectPage)
public:
    explicit TEqualizerSeriesEditor(TComponent* owner);

    TBarSeriesEditor* BarPage() const { return barPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void edDegradeIntChange(TObject* Sender);
    void EdDownStepChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TEqualizerSeries* edited() const;
    TEqualizerSeries* writable() const;
    TBarSeriesEditor* barPage_ = nullptr;       // with free notification
    TSeriesPointerEditor* pointPage_ = nullptr;  // with free notification
};

void StartEqualizerSeriesEditorUnit();
