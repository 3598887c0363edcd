#pragma once
// The inner margins of a text shape, a legend or a title: four margins and their unit, embedded
// into a page of another editor; every change applies at once.
#include "chart/editor/MarginsEditor.form.h"
#include "platform/forms/Forms.h"

class TLabel;
class TMargins;
class TTrackBar;

class TMarginsEditor : public TForm, public TMarginsEditorControls {
    TV_CLASS(TMarginsEditor, TForm)
public:
    explicit TMarginsEditor(TComponent* owner);

    // Shows margins (not owned) in the controls; their unit is written back as chosen.
    void BindMargins(TMargins* margins);
    TMargins* Margins() const { return margins_; }

    void FormShow(TObject* Sender);
    void RGUnitsClick(TObject* Sender);
    void TBLeftChange(TObject* Sender);
    void TBTopChange(TObject* Sender);
    void TBRightChange(TObject* Sender);
    void TBBottomChange(TObject* Sender);


protected:
    void Loaded() override;

private:
    // The margin's setter when the form is showing and bound.
    void trackChanged(TTrackBar& bar, TLabel& label, void (TMargins::*setter)(int));

    TMargins* margins_ = nullptr;
};
