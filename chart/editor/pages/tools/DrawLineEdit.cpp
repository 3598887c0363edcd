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
    TSeriesToolEditor::Loaded();
    TDrawLineEditControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    // The button list reads Left, Right, Middle: the buttons' own order.
    bindings_->Bind(CBButton, "Button");
    bindings_->Bind(CBEnable, "EnableDraw");
    bindings_->Bind(CBSelect, "EnableSelect");
    bindings_->Bind(UDClick, "ClickTolerance");
    bindings_->Bind(CBSelectNew, "SelectNewLines");
    bindings_->Bind(CBStyle, "Style");
    bindings_->Bind(CBFullRepaint, "FullRepaint");
}

void TDrawLineEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    draw_ = dynamic_cast<TDrawLineTool*>(tool_);
    bindings_->Read(draw_);
}

void TDrawLineEdit::PageControl1Change(TObject*)
{
    if (draw_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, draw_->Pen());
}

void RegisterDrawLineEdit() { RegisterInControlGroup(TDrawLineEdit::StaticClass()); }
