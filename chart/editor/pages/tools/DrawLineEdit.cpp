/*
 * Edits the drawn-lines tool almost wholly through property bindings. Loaded ties the controls to
 * the tool's properties, after which FormShow merely has the tool read. The pen is the exception:
 * its editor is embedded when the border tab is opened.
 */
#include "chart/editor/pages/tools/DrawLineEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/DrawLineTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "chart/editor/EditorButtons.h"

TV_PUBLISHED(TDrawLineEdit)
{
    Method("FormShow", &TDrawLineEdit::FormShow);
    Method("PageControl1Change", &TDrawLineEdit::PageControl1Change);
}

TDrawLineEdit::TDrawLineEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr) { InitDerivedPage("TDrawLineEdit"); }

void TDrawLineEdit::Loaded()
{
    // The base page loads first, then the controls are found, and the bindings come last because
    // they take the control pointers.
    TSeriesToolEditor::Loaded();
    TDrawLineEditControls::FindControls(*this);
    // The button list reads Left, Right, Middle: the buttons' own order.
    Bindings().Bind(CBButton, "Button");
    // Bindings name the property as text, so the compiler will not notice a renamed property; the
    // string has to be changed along with it.
    Bindings().Bind(CBEnable, "EnableDraw");
    Bindings().Bind(CBSelect, "EnableSelect");
    Bindings().Bind(UDClick, "ClickTolerance");
    Bindings().Bind(CBSelectNew, "SelectNewLines");
    Bindings().Bind(CBStyle, "Style");
    Bindings().Bind(CBFullRepaint, "FullRepaint");
}

void TDrawLineEdit::FormShow(TObject*)
{
    ReadTool();
}

// Null without a tool or for one of another class; the tab handler tests for it before asking for
// the pen.
TDrawLineTool* TDrawLineEdit::draw() const { return dynamic_cast<TDrawLineTool*>(Tool()); }

void TDrawLineEdit::PageControl1Change(TObject*)
{
    if (TDrawLineTool* tool = draw(); tool && PageControl1->ActivePage() == TabBorder)
        EmbedPenTabOnce(*TabBorder, tool->Pen());
}

void RegisterDrawLineEdit() { RegisterInControlGroup(TDrawLineEdit::StaticClass()); }
