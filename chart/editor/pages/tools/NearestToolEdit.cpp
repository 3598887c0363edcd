#include "chart/editor/pages/tools/NearestToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/NearestTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TNearestToolEdit)
{
    Method("FormShow", &TNearestToolEdit::FormShow);
    Method("Edit1Change", &TNearestToolEdit::Edit1Change);
    Method("CBStyleChange", &TNearestToolEdit::CBStyleChange);
    Method("CBFullClick", &TNearestToolEdit::CBFullClick);
    Method("Edit2Change", &TNearestToolEdit::Edit2Change);
    Method("CBShowHintClick", &TNearestToolEdit::CBShowHintClick);
    Method("CBHintStyleChange", &TNearestToolEdit::CBHintStyleChange);
    Method("PageControl1Change", &TNearestToolEdit::PageControl1Change);
}

TNearestToolEdit::TNearestToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TNearestToolEdit");
}

void TNearestToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TNearestToolEditControls::FindControls(*this);
}

void TNearestToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    nearest_ = dynamic_cast<TNearestTool*>(tool_);
    if (!nearest_) return;
    const TScopedValue loading(loading_, true);
    CBHintStyle->Clear();
    GetMarkStyleNames(*CBHintStyle->Items());
    UDSize->SetPosition(nearest_->Size());
    CBStyle->SetItemIndex(nearest_->Style());
    CBFull->SetChecked(nearest_->FullRepaint());
    UDDistance->SetPosition(nearest_->Distance());
    CBShowHint->SetChecked(nearest_->Hint());
    CBHintStyle->SetItemIndex(nearest_->HintStyle());
}

void TNearestToolEdit::Edit1Change(TObject*)
{
    if (nearest_ && Showing() && !loading_) nearest_->SetSize(UDSize->Position());
}

void TNearestToolEdit::CBStyleChange(TObject*)
{
    if (nearest_ && CBStyle->ItemIndex() >= 0) nearest_->SetStyle(static_cast<TNearestToolStyle>(CBStyle->ItemIndex()));
}

void TNearestToolEdit::CBFullClick(TObject*)
{
    if (nearest_ && !loading_) nearest_->SetFullRepaint(CBFull->Checked());
}

void TNearestToolEdit::Edit2Change(TObject*)
{
    if (nearest_ && Showing() && !loading_) nearest_->SetDistance(UDDistance->Position());
}

void TNearestToolEdit::CBShowHintClick(TObject*)
{
    if (nearest_ && !loading_) nearest_->SetHint(CBShowHint->Checked());
}

void TNearestToolEdit::CBHintStyleChange(TObject*)
{
    if (nearest_ && CBHintStyle->ItemIndex() >= 0)
        nearest_->SetHintStyle(static_cast<TSeriesMarksStyle>(CBHintStyle->ItemIndex()));
}

void TNearestToolEdit::PageControl1Change(TObject*)
{
    if (!nearest_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, nearest_->Pen());
    if (tab == TabLine) EmbedPenTabOnce(*TabLine, nearest_->LinePen());
    if (tab == TabPattern) EmbedBrushTabOnce(*TabPattern, nearest_->Brush());
}

void RegisterNearestToolEdit() { RegisterInControlGroup(TNearestToolEdit::StaticClass()); }
