#pragma once
// The inner margins of a text shape, a legend or a title: four margins and their unit, embedded
// into a page of another editor; every change applies at once.
#include <memory>

#include "chart/editor/MarginControls.h"
#include "chart/editor/MarginsEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TMargins;

class TMarginsEditor : public TSubjectPage, public TMarginsEditorControls {
    TV_CLASS(TMarginsEditor, TSubjectPage)
public:
    explicit TMarginsEditor(TComponent* owner);

    // Shows margins (not owned) in the controls; their unit is written back as chosen. Without
    // margins, nothing more is written to those bound before.
    void BindMargins(TMargins* margins);
    TMargins* Margins() const;

    void FormShow(TObject* Sender);

protected:
    void Loaded() override;

private:
    std::unique_ptr<TMarginControls> bars_;
};
