/*
 * Edits a painted scroll bar, its arrows and its thumb. Bound controls cover the simple
 * properties, and FormShow reads them from the bar given in the page's tag. Pens and brushes sit
 * on two nested page controls whose editors are embedded on demand. The outer handler passes
 * control to the nested one, so a nested tab that is already in front is filled without a click.
 */
#include "chart/editor/pages/tools/ScrollbarEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/ScrollBar.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"

TV_PUBLISHED(TScrollbarEditor)
{
    Method("FormCreate", &TScrollbarEditor::FormCreate);
    Method("FormShow", &TScrollbarEditor::FormShow);
    Method("PageControl1Change", &TScrollbarEditor::PageControl1Change);
    Method("PageControl2Change", &TScrollbarEditor::PageControl2Change);
    Method("PageThumbChange", &TScrollbarEditor::PageThumbChange);
}

TScrollbarEditor::TScrollbarEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TScrollbarEditor");
}

void TScrollbarEditor::Loaded()
{
    TSubjectPage::Loaded();
    TScrollbarEditorControls::FindControls(*this);
    Bindings().Bind(CBBevel, "Bevel");
    Bindings().Bind(CBAuto, "AutoRepeat");
    Bindings().Bind(UDSize, "Size");
    Bindings().Bind(UDDelay, "InitialDelay");
    Bindings().Bind(UDThumbSize, "ThumbSize");
    // The dotted name leads through the bar's thumb to the thumb's own style.
    Bindings().Bind(CBStyle, "Thumb.Style");
    Bindings().Bind(CBArrows, "Arrows");
    Bindings().Bind(UDRoundSize, "RoundSize");
    Bindings().Bind(ButtonColor1, "BackColor");
}

// Looked up afresh at each call, so no pointer to the bar is kept in this class.
TZebScrollBar* TScrollbarEditor::bar() const { return dynamic_cast<TZebScrollBar*>(Subject()); }

void TScrollbarEditor::HideThumbSizeControls()
{
    // Label, box and arrows go together; only their visibility changes, and the ThumbSize binding
    // remains. The controls must have been found by Loaded before this is called.
    LThumbSize->SetVisible(false);
    EThumbSize->SetVisible(false);
    UDThumbSize->SetVisible(false);
}

void TScrollbarEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    // The starting tabs are fixed here, whatever tabs the form was stored with.
    PageControl1->SetActivePage(TabSheet3);
    PageControl2->SetActivePage(TabBorder);
    PageThumb->SetActivePage(TabThumbOptions);
}

void TScrollbarEditor::FormShow(TObject*)
{
    ReadSubject(TaggedSubject<TZebScrollBar>());
}

void TScrollbarEditor::PageControl1Change(TObject*)
{
    // For example, after FormCreate the inner front tab is TabBorder, so opening TabFormat for the
    // first time embeds the pen editor at once.
    if (PageControl1->ActivePage() == TabFormat) PageControl2Change(PageControl2);
    if (PageControl1->ActivePage() == TabSheet2) PageThumbChange(PageThumb);
}

void TScrollbarEditor::PageControl2Change(TObject*)
{
    TZebScrollBar* bar = this->bar();
    // With no bar there is no pen or brush to edit, and the tab stays empty.
    if (!bar) return;
    TTabSheet* tab = PageControl2->ActivePage();
    // At most one of these tests holds, as a single tab is active; the helper is called again on
    // later visits and embeds once.
    if (tab == TabBorder) EmbedPenTabOnce(*TabBorder, bar->Pen());
    if (tab == TabBack) EmbedBrushTabOnce(*TabBack, bar->Brush());
    if (tab == TabArrows) EmbedBrushTabOnce(*TabArrows, bar->ArrowBrush());
    if (tab == TabDisabled) EmbedBrushTabOnce(*TabDisabled, bar->DisabledArrow());
}

void TScrollbarEditor::PageThumbChange(TObject*)
{
    TZebScrollBar* bar = this->bar();
    if (!bar) return;
    TTabSheet* tab = PageThumb->ActivePage();
    // The thumb's options tab matches neither test, because its controls are already on the form.
    if (tab == TabThumbBorder) EmbedPenTabOnce(*TabThumbBorder, bar->Thumb()->Pen());
    if (tab == TabThumbPattern) EmbedBrushTabOnce(*TabThumbPattern, bar->Thumb()->Brush());
}

void RegisterScrollbarEditor() { RegisterInControlGroup(TScrollbarEditor::StaticClass()); }
