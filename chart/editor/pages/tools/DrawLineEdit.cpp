#include "chart/editor/pages/tools/DrawLineEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/DrawLineTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "chart/editor/EditorButtons.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TDrawLineEdit)
{
    Method("FormShow", &TDrawLineEdit::FormShow);
    Method("CBButtonChange", &TDrawLineEdit::CBButtonChange);
    Method("CBEnableClick", &TDrawLineEdit::CBEnableClick);
    Method("CBSelectClick", &TDrawLineEdit::CBSelectClick);
    Method("CBSelectNewClick", &TDrawLineEdit::CBSelectNewClick);
    Method("EPixelsChange", &TDrawLineEdit::EPixelsChange);
    Method("CBStyleChange", &TDrawLineEdit::CBStyleChange);
    Method("CBFullRepaintClick", &TDrawLineEdit::CBFullRepaintClick);
    Method("PageControl1Change", &TDrawLineEdit::PageControl1Change);
}

TDrawLineEdit::TDrawLineEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr) { InitDerivedPage("TDrawLineEdit"); }

void TDrawLineEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TDrawLineEditControls::FindControls(*this);
}

void TDrawLineEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    draw_ = dynamic_cast<TDrawLineTool*>(tool_);
    if (!draw_) return;
    const TScopedValue loading(loading_, true);
    CBButton->SetItemIndex(draw_->Button());
    CBEnable->SetChecked(draw_->EnableDraw());
    CBSelect->SetChecked(draw_->EnableSelect());
    UDClick->SetPosition(draw_->ClickTolerance());
    CBSelectNew->SetChecked(draw_->SelectNewLines());
    CBStyle->SetItemIndex(draw_->Style());
    CBFullRepaint->SetChecked(draw_->FullRepaint());
}

// The list reads Left, Right, Middle: the buttons' own order.
void TDrawLineEdit::CBButtonChange(TObject*)
{
    if (draw_ && CBButton->ItemIndex() >= 0) draw_->SetButton(static_cast<TMouseButton>(CBButton->ItemIndex()));
}

void TDrawLineEdit::CBEnableClick(TObject*)
{
    if (draw_ && !loading_) draw_->SetEnableDraw(CBEnable->Checked());
}

void TDrawLineEdit::CBSelectClick(TObject*)
{
    if (draw_ && !loading_) draw_->SetEnableSelect(CBSelect->Checked());
}

void TDrawLineEdit::CBSelectNewClick(TObject*)
{
    if (draw_ && !loading_) draw_->SetSelectNewLines(CBSelectNew->Checked());
}

void TDrawLineEdit::EPixelsChange(TObject*)
{
    if (draw_ && !loading_) draw_->SetClickTolerance(UDClick->Position());
}

void TDrawLineEdit::CBStyleChange(TObject*)
{
    if (draw_ && CBStyle->ItemIndex() >= 0) draw_->SetStyle(static_cast<TDrawLineStyle>(CBStyle->ItemIndex()));
}

void TDrawLineEdit::CBFullRepaintClick(TObject*)
{
    if (draw_ && !loading_) draw_->SetFullRepaint(CBFullRepaint->Checked());
}

void TDrawLineEdit::PageControl1Change(TObject*)
{
    if (draw_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, draw_->Pen());
}

void RegisterDrawLineEdit() { RegisterInControlGroup(TDrawLineEdit::StaticClass()); }
