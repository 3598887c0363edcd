/*
 * Extends the annotation page with settings for the paging buttons. Showing the page runs the
 * annotation page's own steps, fills the button tab that is already in front, and starts a timer.
 * When the timer fires, the page turns to the paging tab. The brush and pen editors are embedded
 * when their tab in the inner page control comes up.
 */
#include "chart/editor/pages/tools/PageNumToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/PageNumTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TPageNumToolEdit)
{
    Method("FormShow", &TPageNumToolEdit::FormShow);
    Method("Timer1Timer", &TPageNumToolEdit::Timer1Timer);
    Method("PageControl4Change", &TPageNumToolEdit::PageControl4Change);
}

TPageNumToolEdit::TPageNumToolEdit(TComponent* owner) : TAnnotationToolEdit(owner, TPageNumTool::StaticClass())
{
    InitDerivedPage("TPageNumToolEdit");
    // Set after InitDerivedPage; it names the same tab that the timer later brings to the front.
    tabToActivate_ = TagPaging;
}

void TPageNumToolEdit::Loaded()
{
    TAnnotationToolEdit::Loaded();
    TPageNumToolEditControls::FindControls(*this);
    Bindings().Bind(CBButtons, "ShowButtons");
    Bindings().Bind(UDButtonWidth, "ButtonWidth");
}

void TPageNumToolEdit::FormShow(TObject* Sender)
{
    TAnnotationToolEdit::FormShow(Sender);
    // Called by hand so that the inner tab already active gets its editor without a click.
    if (pageNum()) PageControl4Change(PageControl4);
    Timer1->SetEnabled(true);
}

// Opens on "Buttons"; the base builds the text tab meanwhile.
void TPageNumToolEdit::Timer1Timer(TObject*)
{
    // Switched off first, which makes the timer fire once per showing; left running, it would keep
    // pulling the user back to this tab.
    Timer1->SetEnabled(false);
    PageControl1->SetActivePage(TagPaging);
    // The change handler is called directly so that its work is done for the tab just selected.
    PageControl1Change(PageControl1);
}

TPageNumTool* TPageNumToolEdit::pageNum() const { return dynamic_cast<TPageNumTool*>(Tool()); }

void TPageNumToolEdit::PageControl4Change(TObject*)
{
    TPageNumTool* tool = pageNum();
    if (!tool) return;
    TTabSheet* tab = PageControl4->ActivePage();
    if (tab == TabEnabled) EmbedBrushTabOnce(*TabEnabled, tool->EnabledBrush());
    if (tab == TabDisabled) EmbedBrushTabOnce(*TabDisabled, tool->DisabledBrush());
    if (tab == TabButtonPen) EmbedPenTabOnce(*TabButtonPen, tool->ButtonPen());
}

void RegisterPageNumToolEdit() { RegisterInControlGroup(TPageNumToolEdit::StaticClass()); }
