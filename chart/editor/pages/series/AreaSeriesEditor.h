#pragma once
// The page of area series: stairs, smoothing, colours, nulls and draw style; a "Stack" tab of its
// own for multiple areas, origin and stack group; the border, pattern, area lines and top. It adds
// the pointer page as the series form's "Point" tab. Every control writes at once.
#include "chart/editor/pages/series/AreaSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TAreaSeries;

class TAreaSeriesEditor : public TSubjectPage, public TAreaSeriesEditorControls {
    TV_CLASS(TAreaSeriesEditor, TSubjectPage)
public:
    explicit TAreaSeriesEditor(TComponent* owner);

    TAreaSeries* Series() const;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBSmoothedClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void BAreaColorClick(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TAreaSeries* writable() const;
    void enableGroup();

    TCustomForm* pointerPage_ = nullptr;  // with free notification
};

void StartAreaSeriesEditorUnit();
