#include "chart/editor/pages/tools/MarksTipToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "chart/core/StringsShape.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/tools/NearestTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TMarksTipToolEdit)
{
    Method("FormCreate", &TMarksTipToolEdit::FormCreate);
    Method("FormShow", &TMarksTipToolEdit::FormShow);
    Method("CBMarkStyleChange", &TMarksTipToolEdit::CBMarkStyleChange);
    Method("RGMouseActionClick", &TMarksTipToolEdit::RGMouseActionClick);
    Method("EDelayChange", &TMarksTipToolEdit::EDelayChange);
    Method("Edit1Change", &TMarksTipToolEdit::Edit1Change);
    Method("CBSystemClick", &TMarksTipToolEdit::CBSystemClick);
    Method("PageControl1Change", &TMarksTipToolEdit::PageControl1Change);
}

TMarksTipToolEdit::TMarksTipToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TMarksTipToolEdit");
}

void TMarksTipToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TMarksTipToolEditControls::FindControls(*this);
}

void TMarksTipToolEdit::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    if (CBMarkStyle->Items()->Count() == 0) GetMarkStyleNames(*CBMarkStyle->Items());
}

void TMarksTipToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    tips_ = dynamic_cast<TMarksTipTool*>(tool_);
    if (!tips_) return;
    if (CBSeries->Items()->Count() > 0) CBSeries->Items()->Put(0, "(all)");
    const TScopedValue loading(loading_, true);
    CBMarkStyle->SetItemIndex(tips_->Style());
    RGMouseAction->SetItemIndex(tips_->MouseAction());
    UDDelay->SetPosition(tips_->MouseDelay());
    UDHideDelay->SetPosition(tips_->HideDelay());
    CBSystem->SetChecked(tips_->SystemHints());
}

void TMarksTipToolEdit::CBMarkStyleChange(TObject*)
{
    if (tips_ && CBMarkStyle->ItemIndex() >= 0)
        tips_->SetStyle(static_cast<TSeriesMarksStyle>(CBMarkStyle->ItemIndex()));
}

void TMarksTipToolEdit::RGMouseActionClick(TObject*)
{
    if (tips_ && !loading_ && RGMouseAction->ItemIndex() >= 0)
        tips_->SetMouseAction(static_cast<TMarkToolMouseAction>(RGMouseAction->ItemIndex()));
}

void TMarksTipToolEdit::EDelayChange(TObject*)
{
    if (tips_ && Showing() && !loading_) tips_->SetMouseDelay(UDDelay->Position());
}

void TMarksTipToolEdit::Edit1Change(TObject*)
{
    if (tips_ && Showing() && !loading_) tips_->SetHideDelay(UDHideDelay->Position());
}

void TMarksTipToolEdit::CBSystemClick(TObject*)
{
    if (tips_ && Showing() && !loading_) tips_->SetSystemHints(CBSystem->Checked());
}

void TMarksTipToolEdit::PageControl1Change(TObject*)
{
    if (!tips_ || PageControl1->ActivePage() != TabFormat || formatEditor_) return;
    formatEditor_ = EmbedTextShapeEditor(tips_->Format(), *TabFormat);
    if (formatEditor_ && formatEditor_->TabText) formatEditor_->TabText->SetTabVisible(false);
}

void RegisterMarksTipToolEdit() { RegisterInControlGroup(TMarksTipToolEdit::StaticClass()); }
