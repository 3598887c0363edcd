#pragma once
// The page of area series: stairs, smoothing, colours, nulls and draw style; a "Stack" tab of its
// own for multiple areas, origin and stack group; the border, pattern, area lines and top. It adds
// the pointer page as the series form's "Point" tab. Every control writes at once.
#include "chart/editor/pages/series/AreaSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TAreaSeries;
class TPropertyBindings;

class TAreaSeriesEditor : public TForm, public TAreaSeriesEditorControls {
    TV_CLASS(TAreaSeriesEditor, TForm)
public:
    explicit TAreaSeriesEditor(TComponent* owner);

    TAreaSeries* Series() const { return series_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void RGMultiAreaClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBStairsClick(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBSmoothedClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void BAreaColorClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TAreaSeries* writable() const { return updating_ ? nullptr : series_; }
    void enableGroup();

    TAreaSeries* series_ = nullptr;       // with free notification
    TCustomForm* pointerPage_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
};

void StartAreaSeriesEditorUnit();
