#include "chart/editor/pages/tools/SeriesAnimationPages.h"

#include <algorithm>

#include "chart/animation/ChartAnimations.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesLists.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TSeriesAnimationEditor)
{
    Method("FormShow", &TSeriesAnimationEditor::FormShow);
    Method("CBSeriesChange", &TSeriesAnimationEditor::CBSeriesChange);
    Method("CBStartMinClick", &TSeriesAnimationEditor::CBStartMinClick);
    Method("EStartChange", &TSeriesAnimationEditor::EStartChange);
    Method("Edit1Change", &TSeriesAnimationEditor::Edit1Change);
    Method("CBLoopChange", &TSeriesAnimationEditor::CBLoopChange);
}

TSeriesAnimationEditor::TSeriesAnimationEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TSeriesAnimationEditor");
}

void TSeriesAnimationEditor::Loaded()
{
    TForm::Loaded();
    TSeriesAnimationEditorControls::FindControls(*this);
}

void TSeriesAnimationEditor::FormShow(TObject*)
{
    animation_ = dynamic_cast<TSeriesAnimation*>(reinterpret_cast<TObject*>(Tag()));
    if (!animation_) return;
    const TScopedValue loading(loading_, true);
    CBStartMin->SetChecked(animation_->StartAtMin());
    EStart->SetText(FloatToStr(animation_->StartValue()));
    EStart->SetEnabled(!animation_->StartAtMin());
    UDEvery->SetPosition(animation_->DrawEvery());
    CBLoop->SetItemIndex(animation_->SeriesLoop());
    CBSeries->Clear();
    if (TCustomAxisPanel* chart = animation_->WorkingChart())
        FillSeriesNames(*CBSeries->Items(), chart->SeriesList(), true);
    CBSeries->Items()->InsertObject(0, "(all)", nullptr);
    CBSeries->SetItemIndex(std::max(0, CBSeries->Items()->IndexOfObject(animation_->Series())));
}

void TSeriesAnimationEditor::CBSeriesChange(TObject*)
{
    if (animation_ && !loading_)
        animation_->SetSeries(static_cast<TChartSeries*>(CBSeries->GetSelectedObject()));
}

void TSeriesAnimationEditor::CBStartMinClick(TObject*)
{
    EStart->SetEnabled(!CBStartMin->Checked());
    if (animation_ && !loading_) animation_->SetStartAtMin(CBStartMin->Checked());
}

void TSeriesAnimationEditor::EStartChange(TObject*)
{
    if (animation_ && !loading_) animation_->SetStartValue(StrToFloatDef(EStart->Text(), animation_->StartValue()));
}

void TSeriesAnimationEditor::Edit1Change(TObject*)
{
    if (animation_ && !loading_ && Showing()) animation_->SetDrawEvery(UDEvery->Position());
}

void TSeriesAnimationEditor::CBLoopChange(TObject*)
{
    if (animation_ && !loading_ && CBLoop->ItemIndex() >= 0)
        animation_->SetSeriesLoop(static_cast<TSeriesAnimationLoop>(CBLoop->ItemIndex()));
}

TV_PUBLISHED(TExpandAnimationEdit)
{
    Method("FormShow", &TExpandAnimationEdit::FormShow);
    Method("CBTargetChange", &TExpandAnimationEdit::CBTargetChange);
    Method("CBTriggerChange", &TExpandAnimationEdit::CBTriggerChange);
    Method("ESizeByChange", &TExpandAnimationEdit::ESizeByChange);
}

TExpandAnimationEdit::TExpandAnimationEdit(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TExpandAnimationEdit");
}

void TExpandAnimationEdit::Loaded()
{
    TForm::Loaded();
    TExpandAnimationEditControls::FindControls(*this);
}

void TExpandAnimationEdit::FormShow(TObject*)
{
    animation_ = dynamic_cast<TCustomExpandAnimation*>(reinterpret_cast<TObject*>(Tag()));
    if (!animation_) return;
    const TScopedValue loading(loading_, true);
    CBTarget->SetItemIndex(animation_->Target());
    CBTrigger->SetItemIndex(animation_->Trigger());
    UDSizeBy->SetPosition(animation_->SizeBy());
}

void TExpandAnimationEdit::CBTargetChange(TObject*)
{
    if (animation_ && !loading_ && CBTarget->ItemIndex() >= 0)
        animation_->SetTarget(static_cast<TChartClickedPartStyle>(CBTarget->ItemIndex()));
}

void TExpandAnimationEdit::CBTriggerChange(TObject*)
{
    if (animation_ && !loading_ && CBTrigger->ItemIndex() >= 0)
        animation_->SetTrigger(static_cast<TAnimationTrigger>(CBTrigger->ItemIndex()));
}

void TExpandAnimationEdit::ESizeByChange(TObject*)
{
    if (animation_ && !loading_) animation_->SetSizeBy(UDSizeBy->Position());
}

void RegisterSeriesAnimationPages()
{
    RegisterInControlGroup(TSeriesAnimationEditor::StaticClass());
    RegisterInControlGroup(TExpandAnimationEdit::StaticClass());
}
