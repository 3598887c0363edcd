#pragma once
// The inner margins of a text shape, a legend or a title: four margins and their unit, embedded
// into a page of another editor; every change applies at once.
#include <memory>

#include "chart/editor/MarginControls.h"
#include "chart/editor/MarginsEditor.form.h"
#include "platform/forms/Forms.h"

class TMargins;
class TPropertyBindings;

class TMarginsEditor : public TForm, public TMarginsEditorControls {
    TV_CLASS(TMarginsEditor, TForm)
public:
    explicit TMarginsEditor(TComponent* owner);

    // Shows margins (not owned) in the controls; their unit is written back as chosen.
    void BindMargins(TMargins* margins);
    TMargins* Margins() const { return margins_; }

    void FormShow(TObject* Sender);

protected:
    void Loaded() override;

private:
    TMargins* margins_ = nullptr;
    std::unique_ptr<TMarginControls> bars_;
    TPropertyBindings* bindings_ = nullptr;
};
