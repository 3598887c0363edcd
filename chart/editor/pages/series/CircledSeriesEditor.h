#pragma once
// What every circled series shares (circled shape, 3-D, rotation, radii, shadow and emboss), as a
// "Circled" tab that the pie page and other round series' pages add. Every control writes at once.
#include "chart/editor/pages/series/CircledSeriesEditor.form.h"
#include "platform/forms/Forms.h"

class TCheckBox;
class TCircledSeries;
class TPropertyBindings;
class TUpDown;

class TCircledSeriesEditor : public TForm, public TCircledSeriesEditorControls {
    TV_CLASS(TCircledSeriesEditor, TForm)
public:
    explicit TCircledSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CB3DClick(TObject* Sender);
    void SEXRadiusChange(TObject* Sender);
    void SEYRadiusChange(TObject* Sender);
    void CBAutoXRClick(TObject* Sender);
    void CBAutoYRClick(TObject* Sender);
    void TBRotationChange(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCircledSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    void radiusChanged(TUpDown& upDown, TCheckBox& automatic, bool horizontal);

    TCircledSeries* series_ = nullptr;  // with free notification
    TPropertyBindings* bindings_ = nullptr;
    bool updating_ = false;
};

// The circled page as the "Circled" tab (index 1) of the series form that shows page; outside a
// series form a page owned by page's parent (or page), neither parented nor shown.
TCircledSeriesEditor* AddCircledEditorTab(TControl& page, TCircledSeries* series);

void StartCircledSeriesEditorUnit();
