#include "chart/editor/pages/tools/LinkToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/tools/LinkTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TLinkToolEditor)
{
    Method("FormShow", &TLinkToolEditor::FormShow);
    Method("EURLChange", &TLinkToolEditor::EURLChange);
    Method("EHintChange", &TLinkToolEditor::EHintChange);
    Method("ETextChange", &TLinkToolEditor::ETextChange);
}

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
}

void TLinkToolEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    link_ = dynamic_cast<TLinkTool*>(Tool());
    if (!link_) return;
    const TScopedValue loading(loading_, true);
    EText->SetText(link_->Text());
    EURL->SetText(link_->URL());
    EHint->SetText(link_->Hint());
}

void TLinkToolEditor::EURLChange(TObject*)
{
    if (link_ && !loading_) link_->SetURL(EURL->Text());
}

void TLinkToolEditor::EHintChange(TObject*)
{
    if (link_ && !loading_) link_->SetHint(EHint->Text());
}

void TLinkToolEditor::ETextChange(TObject*)
{
    if (link_ && !loading_) link_->SetText(EText->Text());
}

void RegisterLinkToolEditor() { RegisterInControlGroup(TLinkToolEditor::StaticClass()); }
