/*
 * Extends the annotation page with the link tool's three text fields, bound by property name, and
 * asks the base to open on their tab.
 */
#include "chart/editor/pages/tools/LinkToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/tools/LinkTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TLinkToolEditor) {}

TLinkToolEditor::TLinkToolEditor(TComponent* owner) : TAnnotationToolEdit(owner, TLinkTool::StaticClass())
{
    // Has to run before the assignment below, because TabLink is found by Loaded while the form is
    // being set up.
    InitDerivedPage("TLinkToolEditor");
    // The base's first timer tick activates it, once the form shows.
    tabToActivate_ = TabLink;
}

void TLinkToolEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TLinkToolEditorControls::FindControls(*this);
    Bindings().Bind(EText, "Text");
    Bindings().Bind(EURL, "URL");
    Bindings().Bind(EHint, "Hint");
}

void RegisterLinkToolEditor() { RegisterInControlGroup(TLinkToolEditor::StaticClass()); }
