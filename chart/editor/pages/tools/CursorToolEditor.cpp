#include "chart/editor/pages/tools/CursorToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TCursorToolEditor)
{
    Method("FormCreate", &TCursorToolEditor::FormCreate);
    Method("FormShow", &TCursorToolEditor::FormShow);
    Method("CBStyleChange", &TCursorToolEditor::CBStyleChange);
    Method("CBSnapClick", &TCursorToolEditor::CBSnapClick);
    Method("CBSnapStyleChange", &TCursorToolEditor::CBSnapStyleChange);
    Method("CBZClick", &TCursorToolEditor::CBZClick);
    Method("CBFollowClick", &TCursorToolEditor::CBFollowClick);
    Method("EPixelsChange", &TCursorToolEditor::EPixelsChange);
    Method("Edit1Change", &TCursorToolEditor::Edit1Change);
    Method("Edit2Change", &TCursorToolEditor::Edit2Change);
    Method("EScopeChange", &TCursorToolEditor::EScopeChange);
    Method("CBScopeStyleChange", &TCursorToolEditor::CBScopeStyleChange);
    Method("CBFullRepaintClick", &TCursorToolEditor::CBFullRepaintClick);
    Method("PageControl1Change", &TCursorToolEditor::PageControl1Change);
}

TCursorToolEditor::TCursorToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TCursorToolEditor");
}

void TCursorToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    FindFormComponent(*this, PageControl1, "PageControl1");
    FindFormComponent(*this, TabSheet1, "TabSheet1");
    FindFormComponent(*this, TabSheet2, "TabSheet2");
    FindFormComponent(*this, TabSheet3, "TabSheet3");
    FindFormComponent(*this, TabBorder, "TabBorder");
    FindFormComponent(*this, TabAnnotation, "TabAnnotation");
    FindFormComponent(*this, CBStyle, "CBStyle");
    FindFormComponent(*this, Edit1, "Edit1");
    FindFormComponent(*this, UDHorizSize, "UDHorizSize");
    FindFormComponent(*this, Edit2, "Edit2");
    FindFormComponent(*this, UDVertSize, "UDVertSize");
    FindFormComponent(*this, EScope, "EScope");
    FindFormComponent(*this, UDScope, "UDScope");
    FindFormComponent(*this, CBScopeStyle, "CBScopeStyle");
    FindFormComponent(*this, CBFullRepaint, "CBFullRepaint");
    FindFormComponent(*this, CBZ, "CBZ");
    FindFormComponent(*this, CBSnap, "CBSnap");
    FindFormComponent(*this, CBSnapStyle, "CBSnapStyle");
    FindFormComponent(*this, CBFollow, "CBFollow");
    FindFormComponent(*this, EPixels, "EPixels");
    FindFormComponent(*this, UDClick, "UDClick");
}

void TCursorToolEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    SetAlign(alClient);
}

void TCursorToolEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    cursor_ = dynamic_cast<TCursorTool*>(tool_);
    if (!cursor_) return;
    const TScopedValue loading(loading_, true);
    CBStyle->SetItemIndex(cursor_->Style());
    CBSnap->SetChecked(cursor_->Snap());
    CBSnapStyle->SetItemIndex(static_cast<int>(cursor_->SnapStyle()));
    CBZ->SetChecked(cursor_->UseSeriesZ());
    CBFollow->SetChecked(cursor_->FollowMouse());
    UDClick->SetPosition(cursor_->ClickTolerance());
    UDHorizSize->SetPosition(cursor_->HorizSize());
    UDVertSize->SetPosition(cursor_->VertSize());
    UDScope->SetPosition(cursor_->ScopeSize());
    CBScopeStyle->SetItemIndex(cursor_->ScopeStyle());
    CBFullRepaint->SetChecked(cursor_->FullRepaint());
    enableSnap();
    enableScope();
}

void TCursorToolEditor::enableSnap()
{
    CBSnap->SetEnabled(cursor_ && cursor_->Series());
    CBSnapStyle->SetEnabled(CBSnap->Enabled() && cursor_->Snap());
    CBZ->SetEnabled(CBSnap->Enabled());
}

void TCursorToolEditor::enableScope()
{
    const bool scope = cursor_ && (cursor_->Style() == cssScope || cursor_->Style() == cssScopeOnly);
    SetControlsEnabled(scope, {UDScope, EScope, CBScopeStyle});
}

void TCursorToolEditor::CBStyleChange(TObject*)
{
    if (!cursor_ || CBStyle->ItemIndex() < 0) return;
    cursor_->SetStyle(static_cast<TCursorToolStyle>(CBStyle->ItemIndex()));
    enableScope();
}

void TCursorToolEditor::CBSnapClick(TObject*)
{
    if (!cursor_ || loading_) return;
    cursor_->SetSnap(CBSnap->Checked());
    enableSnap();
}

void TCursorToolEditor::CBSnapStyleChange(TObject*)
{
    if (cursor_ && CBSnapStyle->ItemIndex() >= 0)
        cursor_->SetSnapStyle(static_cast<TSnapStyle>(CBSnapStyle->ItemIndex()));
}

void TCursorToolEditor::CBZClick(TObject*)
{
    if (cursor_ && !loading_) cursor_->SetUseSeriesZ(CBZ->Checked());
}

void TCursorToolEditor::CBFollowClick(TObject*)
{
    if (cursor_ && !loading_) cursor_->SetFollowMouse(CBFollow->Checked());
}

void TCursorToolEditor::writeSize(TUpDown& upDown, void (TCursorTool::*setter)(int))
{
    if (cursor_ && !loading_) (cursor_->*setter)(upDown.Position());
}

void TCursorToolEditor::EPixelsChange(TObject*) { writeSize(*UDClick, &TCursorTool::SetClickTolerance); }
void TCursorToolEditor::Edit1Change(TObject*) { writeSize(*UDHorizSize, &TCursorTool::SetHorizSize); }
void TCursorToolEditor::Edit2Change(TObject*) { writeSize(*UDVertSize, &TCursorTool::SetVertSize); }
void TCursorToolEditor::EScopeChange(TObject*) { writeSize(*UDScope, &TCursorTool::SetScopeSize); }

void TCursorToolEditor::CBScopeStyleChange(TObject*)
{
    if (cursor_ && CBScopeStyle->ItemIndex() >= 0)
        cursor_->SetScopeStyle(static_cast<TScopeCursorStyle>(CBScopeStyle->ItemIndex()));
}

void TCursorToolEditor::CBFullRepaintClick(TObject*)
{
    if (cursor_ && !loading_) cursor_->SetFullRepaint(CBFullRepaint->Checked());
}

void TCursorToolEditor::PageControl1Change(TObject*)
{
    if (!cursor_) return;
    TTabSheet* tab = PageControl1->ActivePage();
    if (tab == TabBorder && !penEditor_) penEditor_ = EmbedPenEditor(cursor_->Pen(), *TabBorder);
    if (tab == TabAnnotation && !annotationPage_) {
        TAnnotationToolEdit* page = EmbedAnnotationPage(cursor_->AxisAnnotation(), *TabAnnotation, false);
        page->HideTextTab = true;
        annotationPage_ = page;
    }
}

void RegisterCursorToolEditor() { RegisterInControlGroup(TCursorToolEditor::StaticClass()); }
