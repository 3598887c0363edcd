#include "chart/editor/MarginsEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/core/TextShapes.h"
#include "chart/editor/EditorResources.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TMarginsEditor)
{
    Method("FormShow", &TMarginsEditor::FormShow);
    Method("RGUnitsClick", &TMarginsEditor::RGUnitsClick);
    Method("TBLeftChange", &TMarginsEditor::TBLeftChange);
    Method("TBTopChange", &TMarginsEditor::TBTopChange);
    Method("TBRightChange", &TMarginsEditor::TBRightChange);
    Method("TBBottomChange", &TMarginsEditor::TBBottomChange);
}

TMarginsEditor::TMarginsEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TMarginsEditor"); }

void TMarginsEditor::Loaded()
{
    TForm::Loaded();
    TMarginsEditorControls::FindControls(*this);
}

void TMarginsEditor::BindMargins(TMargins* margins)
{
    margins_ = margins;
    if (!margins) return;
    RGUnits->SetItemIndex(margins->Units());
    margins->SetUnits(margins->Units());
    const struct {
        TTrackBar* bar;
        TLabel* label;
        int value;
    } rows[] = {{TBLeft, LLeft, margins->Left()},
                {TBTop, LTop, margins->Top()},
                {TBRight, LRight, margins->Right()},
                {TBBottom, LBottom, margins->Bottom()}};
    for (const auto& r : rows) {
        r.bar->SetPosition(r.value);
        r.label->SetCaption(IntToStr(r.value));
    }
}

void TMarginsEditor::FormShow(TObject*)
{
    if (auto* margins = reinterpret_cast<TMargins*>(Tag())) BindMargins(margins);
    LocalizeControl(*this);
}

void TMarginsEditor::RGUnitsClick(TObject*)
{
    if (margins_ && RGUnits->ItemIndex() >= 0) margins_->SetUnits(static_cast<TMarginUnits>(RGUnits->ItemIndex()));
}

void TMarginsEditor::trackChanged(TTrackBar& bar, TLabel& label, void (TMargins::*setter)(int))
{
    if (!margins_ || !Showing()) return;
    (margins_->*setter)(bar.Position());
    label.SetCaption(IntToStr(bar.Position()));
}

void TMarginsEditor::TBLeftChange(TObject*) { trackChanged(*TBLeft, *LLeft, &TMargins::SetLeft); }
void TMarginsEditor::TBTopChange(TObject*) { trackChanged(*TBTop, *LTop, &TMargins::SetTop); }
void TMarginsEditor::TBRightChange(TObject*) { trackChanged(*TBRight, *LRight, &TMargins::SetRight); }
void TMarginsEditor::TBBottomChange(TObject*) { trackChanged(*TBBottom, *LBottom, &TMargins::SetBottom); }
