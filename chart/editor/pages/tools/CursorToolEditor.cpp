#include "chart/editor/pages/tools/CursorToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TCursorToolEditor)
{
    Method("FormCreate", &TCursorToolEditor::FormCreate);
    Method("FormShow", &TCursorToolEditor::FormShow);
    Method("CBStyleChange", &TCursorToolEditor::CBStyleChange);
    Method("CBSnapClick", &TCursorToolEditor::CBSnapClick);
    Method("PageControl1Change", &TCursorToolEditor::PageControl1Change);
}

TCursorToolEditor::TCursorToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TCursorToolEditor");
}

void TCursorToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TCursorToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBSnapStyle, "SnapStyle");
    bindings_->Bind(CBZ, "UseSeriesZ");
    bindings_->Bind(CBFollow, "FollowMouse");
    bindings_->Bind(UDClick, "ClickTolerance");
    bindings_->Bind(UDHorizSize, "HorizSize");
    bindings_->Bind(UDVertSize, "VertSize");
    bindings_->Bind(UDScope, "ScopeSize");
    bindings_->Bind(CBScopeStyle, "ScopeStyle");
    bindings_->Bind(CBFullRepaint, "FullRepaint");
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
    // The style and snap first, by hand: their handlers set what the other controls may do.
    bindings_->Read(cursor_, [this] {
        CBStyle->SetItemIndex(cursor_->Style());
        CBSnap->SetChecked(cursor_->Snap());
    });
    if (!cursor_) return;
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
    if (!cursor_ || bindings_->Filling()) return;
    cursor_->SetSnap(CBSnap->Checked());
    enableSnap();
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
