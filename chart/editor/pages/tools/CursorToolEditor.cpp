/*
 * Edits a cursor tool: its style, snapping and sizes, with its pen and annotation on tabs of their
 * own. The settings are bound to properties in Loaded, and a write to the style or the snap
 * setting runs enableScope or enableSnap, which decide what other controls can be used.
 * PageControl1Change builds the pen and annotation pages when their tabs are first opened.
 */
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
    // The style and snap set what the other controls may do.
    Bindings().Bind(CBStyle, "Style", {.AfterWrite = [this] { enableScope(); }});
    Bindings().Bind(CBSnap, "Snap", {.AfterWrite = [this] { enableSnap(); }});
    Bindings().Bind(CBSnapStyle, "SnapStyle");
    Bindings().Bind(CBZ, "UseSeriesZ");
    Bindings().Bind(CBFollow, "FollowMouse");
    Bindings().Bind(UDClick, "ClickTolerance");
    Bindings().Bind(UDHorizSize, "HorizSize");
    Bindings().Bind(UDVertSize, "VertSize");
    Bindings().Bind(UDScope, "ScopeSize");
    Bindings().Bind(CBScopeStyle, "ScopeStyle");
    Bindings().Bind(CBFullRepaint, "FullRepaint");
}

void TCursorToolEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    SetAlign(alClient);
}

void TCursorToolEditor::FormShow(TObject*) { ReadTool(); }

TCursorTool* TCursorToolEditor::cursor() const { return dynamic_cast<TCursorTool*>(Tool()); }

void TCursorToolEditor::enableSnap()
{
    TCursorTool* tool = cursor();
    CBSnap->SetEnabled(tool && tool->Series());
    // CBSnap must be set first: its being enabled implies a tool, which makes the call to Snap()
    // valid. With a series present and Snap off, CBSnap and CBZ are enabled and CBSnapStyle is
    // not.
    CBSnapStyle->SetEnabled(CBSnap->Enabled() && tool->Snap());
    CBZ->SetEnabled(CBSnap->Enabled());
}

void TCursorToolEditor::enableScope()
{
    TCursorTool* tool = cursor();
    // Scope size and style matter to these two styles alone; with no tool the controls are
    // disabled as well.
    const bool scope = tool && (tool->Style() == cssScope || tool->Style() == cssScopeOnly);
    SetControlsEnabled(scope, {UDScope, EScope, CBScopeStyle});
}

void TCursorToolEditor::PageControl1Change(TObject*)
{
    TCursorTool* tool = cursor();
    if (!tool) return;
    TTabSheet* tab = PageControl1->ActivePage();
    // A null pointer stands for a page not built yet, so each result is stored to prevent a second
    // embedding.
    if (tab == TabBorder && !penEditor_) penEditor_ = EmbedPenEditor(tool->Pen(), *TabBorder);
    if (tab == TabAnnotation && !annotationPage_) {
        TAnnotationToolEdit* page = EmbedAnnotationPage(tool->AxisAnnotation(), *TabAnnotation, false);
        page->HideTextTab = true;
        annotationPage_ = page;
    }
}

void RegisterCursorToolEditor() { RegisterInControlGroup(TCursorToolEditor::StaticClass()); }
