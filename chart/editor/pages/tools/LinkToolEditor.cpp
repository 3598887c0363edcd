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

TV_PUBLISHED(TLinkToolEditor) { Method("FormShow", &TLinkToolEditor::FormShow); }

TLinkToolEditor::TLinkToolEditor(TComponent* owner) : TAnnotationToolEdit(owner, nullptr)
{
    InitDerivedPage("TLinkToolEditor");
    // The base's first timer tick activates it, once the form shows.
    tabToActivate_ = TabLink;
}

void TLinkToolEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TLinkToolEditorControls::FindControls(*this);
    linkBindings_ = new TPropertyBindings(this);
    linkBindings_->Bind(EText, "Text");
    linkBindings_->Bind(EURL, "URL");
    linkBindings_->Bind(EHint, "Hint");
}

void TLinkToolEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    linkBindings_->Read(dynamic_cast<TLinkTool*>(Tool()));
}

void RegisterLinkToolEditor() { RegisterInControlGroup(TLinkToolEditor::StaticClass()); }
