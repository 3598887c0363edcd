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

TMarginsEditor::TMarginsEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TMarginsEditor"); }

void TMarginsEditor::Loaded()
{
    TForm::Loaded();
    TMarginsEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(RGUnits, "Units");
    bars_ = std::make_unique<TMarginControls>(std::array{TBLeft, TBTop, TBRight, TBBottom},
                                              std::array{LLeft, LTop, LRight, LBottom});
    // Every change applies at once, while the form shows its margins.
    bars_->OnChange = [this](int side, int value) {
        if (!margins_ || !Showing()) return;
        switch (side) {
        case 0: margins_->SetLeft(value); break;
        case 1: margins_->SetTop(value); break;
        case 2: margins_->SetRight(value); break;
        default: margins_->SetBottom(value);
        }
    };
}

void TMarginsEditor::BindMargins(TMargins* margins)
{
    margins_ = margins;
    if (!margins) return;
    bindings_->Read(margins);
    margins->SetUnits(margins->Units());
    bars_->Show({margins->Left(), margins->Top(), margins->Right(), margins->Bottom()});
}

void TMarginsEditor::FormShow(TObject*)
{
    if (auto* margins = reinterpret_cast<TMargins*>(Tag())) BindMargins(margins);
    LocalizeControl(*this);
}
