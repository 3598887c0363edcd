#pragma once
// The "Stack" page of bar series: how the bars of several series share a slot (with a gallery of
// the six ways, built one timer tick after the page shows), the origin and the stack group.
#include "chart/editor/pages/series/StackBarSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TCustomBarSeries;
class TPropertyBindings;

class TStackBarSeriesEditor : public TForm, public TStackBarSeriesEditorControls {
    TV_CLASS(TStackBarSeriesEditor, TForm)
public:
    explicit TStackBarSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBMultiBarChange(TObject* Sender);
    void CBYOriginClick(TObject* Sender);
    void EYOriginChange(TObject* Sender);
    void CBSelfStackPosClick(TObject* Sender);
    void ESelfStackPosChange(TObject* Sender);
    void MultiBarGalleryChangeChart(TObject* Sender);
    void Timer1Timer(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomBarSeries* writable() const { return updating_ ? nullptr : series_; }
    void refreshControls();
    void selectGalleryRow();

    TCustomBarSeries* series_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = true;
    bool gallerySelecting_ = false;
};

void StartStackBarSeriesEditorUnit();
