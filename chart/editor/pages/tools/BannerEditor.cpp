/*
 * Puts a banner's scrolling and blinking controls on top of the annotation page it derives from.
 * Loaded finds the controls and binds them to the tool's properties by name, so no handler here
 * writes to the tool. FormShow then brings the banner tab to the front and opens it.
 */
#include "chart/editor/pages/tools/BannerEditor.h"

#include <utility>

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
}

TBannerEditor::TBannerEditor(TComponent* owner) : TAnnotationToolEdit(owner, TBannerTool::StaticClass())
{
    InitDerivedPage("TBannerEditor");
    tabToActivate_ = TabBanner;
}

void TBannerEditor::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TBannerEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBScroll, "Scroll");
    b.Bind(CBBlink, "Blink");
    b.Bind(CBDirection, "ScrollDirection");
    // The delays write only while the page shows.
    for (auto [upDown, property] : {std::pair{UDDelay, "ScrollDelay"}, std::pair{UDStep, "ScrollStep"},
                                    std::pair{UDBlinkOn, "BlinkDelayOn"}, std::pair{UDBlinkOff, "BlinkDelayOff"}})
        b.Bind(upDown, property, {.OnlyWhileShowing = true});
}

void TBannerEditor::FormShow(TObject* Sender)
{
    // The inherited handler runs first, so the tab order and the active page set below are the
    // ones that remain. Index 0 places the tab before the inherited ones.
    TAnnotationToolEdit::FormShow(Sender);
    TabBanner->SetPageIndex(0);
    PageControl1->SetActivePage(TabBanner);
}

void RegisterBannerEditor() { RegisterInControlGroup(TBannerEditor::StaticClass()); }
