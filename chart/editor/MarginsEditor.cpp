/*
 * Edits the four margins and the unit of one TMargins at a time. Loaded binds the unit and builds
 * the control group; FormShow or a host editor then hands over the margins through BindMargins.
 * From there a moved bar goes straight to the setter of its side.
 */
#include "chart/editor/MarginsEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/TextShapes.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/RadioGroup.h"

TV_PUBLISHED(TMarginsEditor)
{
    Method("FormShow", &TMarginsEditor::FormShow);
}

TMarginsEditor::TMarginsEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TMarginsEditor"); }

void TMarginsEditor::Loaded()
{
    TSubjectPage::Loaded();
    TMarginsEditorControls::FindControls(*this);
    Bindings().Bind(RGUnits, "Units");
    // The order of the bars gives the side numbers that the switch below relies on.
    bars_ = std::make_unique<TMarginControls>(std::array{TBLeft, TBTop, TBRight, TBBottom},
                                              std::array{LLeft, LTop, LRight, LBottom});
    // Every change applies at once, while the form shows its margins.
    bars_->OnChange = [this](int side, int value) {
        TMargins* margins = Margins();
        if (!margins || !Showing()) return;
        switch (side) {
        case 0: margins->SetLeft(value); break;
        case 1: margins->SetTop(value); break;
        case 2: margins->SetRight(value); break;
        default: margins->SetBottom(value);
        }
    };
}

// Null when there is no subject or it is not a TMargins.
TMargins* TMarginsEditor::Margins() const { return dynamic_cast<TMargins*>(Subject()); }

void TMarginsEditor::BindMargins(TMargins* margins)
{
    ReadSubject(margins);
    if (!margins) return;
    margins->SetUnits(margins->Units());
    bars_->Show({margins->Left(), margins->Top(), margins->Right(), margins->Bottom()});
}

void TMarginsEditor::FormShow(TObject*)
{
    // When this yields nothing, the margins from an earlier BindMargins stay in the controls.
    if (auto* margins = TaggedSubject<TMargins>()) BindMargins(margins);
    LocalizeControl(*this);
}
