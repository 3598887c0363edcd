#include "chart/editor/pages/tools/BannerEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/tools/BannerTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"

TV_PUBLISHED(TBannerEditor)
{
    Method("FormShow", &TBannerEditor::FormShow);
    Method("Edit2Change", &TBannerEditor::Edit2Change);
    Method("EStepChange", &TBannerEditor::EStepChange);
    Method("Edit3Change", &TBannerEditor::Edit3Change);
    Method("Edit4Change", &TBannerEditor::Edit4Change);
}

TBannerEditor::TBannerEditor(TComponent* owner) : TAnnotationToolEdit(owner, nullptr)
{
    InitDerivedPage("TBannerEditor");
    tabToActivate_ = TabBanner;
}

void TBannerEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TBannerEditorControls::FindControls(*this);
    bannerBindings_ = new TPropertyBindings(this);
    bannerBindings_->Bind(CBScroll, "Scroll");
    bannerBindings_->Bind(CBBlink, "Blink");
    bannerBindings_->Bind(CBDirection, "ScrollDirection");
}

void TBannerEditor::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    banner_ = dynamic_cast<TBannerTool*>(Tool());
    // The delays by hand: they write only while the page shows.
    bannerBindings_->Read(banner_, [this] {
        UDDelay->SetPosition(banner_->ScrollDelay());
        UDStep->SetPosition(banner_->ScrollStep());
        UDBlinkOn->SetPosition(banner_->BlinkDelayOn());
        UDBlinkOff->SetPosition(banner_->BlinkDelayOff());
    });
    TabBanner->SetPageIndex(0);
    PageControl1->SetActivePage(TabBanner);
}

bool TBannerEditor::editing() const { return banner_ && Showing() && !bannerBindings_->Filling(); }

void TBannerEditor::Edit2Change(TObject*)
{
    if (editing()) banner_->SetScrollDelay(UDDelay->Position());
}

void TBannerEditor::EStepChange(TObject*)
{
    if (editing()) banner_->SetScrollStep(UDStep->Position());
}

void TBannerEditor::Edit3Change(TObject*)
{
    if (editing()) banner_->SetBlinkDelayOn(UDBlinkOn->Position());
}

void TBannerEditor::Edit4Change(TObject*)
{
    if (editing()) banner_->SetBlinkDelayOff(UDBlinkOff->Position());
}

void RegisterBannerEditor() { RegisterInControlGroup(TBannerEditor::StaticClass()); }
