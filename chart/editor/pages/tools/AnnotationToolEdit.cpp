/*
 * Edits an annotation tool through a form whose controls are mostly tied to properties by name in
 * a binding table filled in Loaded. Hand-written handlers cover what the table does not: custom
 * left and top, units, fixed size and the callout's position. BindTool makes a tool the page's
 * subject and loads the controls, after which the handlers write changes back. Showing the page
 * starts a timer whose tick picks the first tab and builds the text editor, so a host has time to
 * set its options. The pen and pointer editors are built when their tabs are first opened.
 */
#include "chart/editor/pages/tools/AnnotationToolEdit.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/series/PageText.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TAnnotationToolEdit)
{
    Method("FormCreate", &TAnnotationToolEdit::FormCreate);
    Method("FormShow", &TAnnotationToolEdit::FormShow);
    Method("Timer1Timer", &TAnnotationToolEdit::Timer1Timer);
    Method("PageControl1Change", &TAnnotationToolEdit::PageControl1Change);
    Method("PageControl3Change", &TAnnotationToolEdit::PageControl3Change);
    Method("ECustLeftChange", &TAnnotationToolEdit::ECustLeftChange);
    Method("ECustTopChange", &TAnnotationToolEdit::ECustTopChange);
    Method("CBUnitsChange", &TAnnotationToolEdit::CBUnitsChange);
    Method("ECustWidthChange", &TAnnotationToolEdit::ECustWidthChange);
    Method("ECustHeightChange", &TAnnotationToolEdit::ECustHeightChange);
    Method("EXChange", &TAnnotationToolEdit::EXChange);
    Method("EYChange", &TAnnotationToolEdit::EYChange);
    Method("EZChange", &TAnnotationToolEdit::EZChange);
}

TAnnotationToolEdit::TAnnotationToolEdit(TComponent* owner) : TAnnotationToolEdit(owner, TAnnotationTool::StaticClass())
{
}

// While this constructor runs, a virtual call reaches this class's Loaded and not a derived
// page's, so the first description binds only the controls handled here. toolClass_ is kept for
// BindTool, which turns away tools of another class.
TAnnotationToolEdit::TAnnotationToolEdit(TComponent* owner, const TMetaClass& toolClass)
    : TSubjectPage(owner), toolClass_(toolClass)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TAnnotationToolEdit");
}

// Called from a derived page's constructor, when the object already counts as that page, so the
// virtual Loaded now reaches the derived override.
void TAnnotationToolEdit::InitDerivedPage(const String& description) { InitEditorForm(*this, description); }

void TAnnotationToolEdit::Loaded()
{
    TSubjectPage::Loaded();
    // Both passes look the controls up; only the binding below is limited to the first.
    TAnnotationToolEditControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    // A derived page's description loads this page's controls a second time.
    if (!b.Bindings().empty()) return;
    b.Bind(CBDraw3D, "Draw3D");
    // The position and size boxes enable the controls they free.
    b.Bind(CBPos, "Position", {.AfterWrite = [this] { refreshPosition(); }});
    // Writing either property may change whether the position is custom, so both run the same
    // refresh, which reads the flag back from the shape.
    b.Bind(CBCustPos, "Shape.CustomPosition", {.AfterWrite = [this] { refreshPosition(); }});
    b.Bind(CBAutoSize, "AutoSize", {.AfterWrite = [this] { refreshSize(); }});
    // The arrows' position takes typed text while it is a number in their range; leaving the box
    // refuses other text.
    b.Bind(UDZPos, "Z");
    // The callout's values are written only while the page is showing, so what the controls take
    // on during loading does not reach the tool.
    b.Bind(UDArrowDist, "Callout.Distance", {.OnlyWhileShowing = true});
    b.Bind(CBHead, "Callout.ArrowHead", {.OnlyWhileShowing = true});
    b.Bind(UDHeadSize, "Callout.ArrowHeadSize", {.OnlyWhileShowing = true});
}

// Null when there is no subject or it is not an annotation, so callers test the result.
TAnnotationTool* TAnnotationToolEdit::Tool() const { return dynamic_cast<TAnnotationTool*>(Subject()); }

void TAnnotationToolEdit::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabShape);
}

void TAnnotationToolEdit::FormShow(TObject*)
{
    // A tab chosen earlier by a derived page is kept.
    if (!tabToActivate_) tabToActivate_ = TabShape;
    // An embedded page was bound before and carries the same tool in its tag, so showing it reads
    // the tool again. With no tagged tool the earlier subject stays.
    if (auto* tool = TaggedSubject<TAnnotationTool>()) BindTool(tool);
    Timer1->SetEnabled(true);
    LocalizeControl(*this);
}

void TAnnotationToolEdit::Timer1Timer(TObject*)
{
    // Switched off first, so that one showing gives one tick.
    Timer1->SetEnabled(false);
    if (tabToActivate_) PageControl1->SetActivePage(tabToActivate_);
    // Called directly, so building the text editor does not depend on the tab switch raising the
    // event. A second call does no harm, because textEditor_ is set by then.
    PageControl1Change(PageControl1);
}

// Builds the text editor once, whichever tab is active. HideTextTab is read at that moment, so
// changing it later has no effect here.
void TAnnotationToolEdit::PageControl1Change(TObject*)
{
    TAnnotationTool* tool = Tool();
    if (!tool || textEditor_) return;
    textEditor_ = EmbedTextShapeEditor(tool->Shape(), *TabShape);
    if (!textEditor_ || !textEditor_->TabText) return;
    if (HideTextTab)
        textEditor_->TabText->SetTabVisible(false);
    else
        textEditor_->TabText->PageControl()->SetActivePage(textEditor_->TabText);
}

void TAnnotationToolEdit::PageControl3Change(TObject*)
{
    TAnnotationTool* tool = Tool();
    if (!tool) return;
    TTabSheet* tab = PageControl3->ActivePage();
    // An empty tab is the sign that its editor was not built yet; a control placed on the tab by
    // the form would keep the editor from appearing.
    if (tab == TabBorder && TabBorder->ControlCount() == 0) EmbedPenEditor(tool->Callout()->Arrow(), *TabBorder);
    if (tab == TabPointer && TabPointer->ControlCount() == 0) EmbedPointerEditor(tool->Callout(), *TabPointer);
}

void TAnnotationToolEdit::BindTool(TAnnotationTool* tool)
{
    // The table holds a derived page's bindings too, which name properties another tool lacks.
    if (tool && !tool->InheritsFrom(toolClass_)) return;
    // Without a tool, nothing more is written to the one bound before.
    ReadSubject(tool, [this, tool] {
        // Before the timer's tick there is no text editor; PageControl1Change later builds it
        // straight from the tool's shape.
        if (textEditor_) textEditor_->BindShape(tool->Shape());
        // Item 1 is pixels and item 0 percent, the same order CBUnitsChange relies on.
        CBUnits->SetItemIndex(tool->PositionUnits() == muPixels ? 1 : 0);
        UDLeft->SetPosition(tool->Shape()->Left());
        ECustLeft->SetText(IntToStr(tool->Shape()->Left()));
        UDTop->SetPosition(tool->Shape()->Top());
        ECustTop->SetText(IntToStr(tool->Shape()->Top()));
        UDWidth->SetPosition(tool->Width());
        UDHeight->SetPosition(tool->Height());
        EX->SetText(IntToStr(tool->Callout()->XPosition()));
        EY->SetText(IntToStr(tool->Callout()->YPosition()));
        EZ->SetText(IntToStr(tool->Callout()->ZPosition()));
    });
}

void TAnnotationToolEdit::refreshPosition()
{
    TAnnotationTool* tool = Tool();
    if (!tool) return;
    // The hold lasts until the function returns, so the change handlers raised by the updates
    // below do not write back to the tool.
    const auto hold = HoldWrites();
    const bool custom = tool->Shape()->CustomPosition();
    SetControlsEnabled(custom, {ECustLeft, ECustTop, UDLeft, UDTop, CBUnits});
    CBCustPos->SetChecked(custom);
    // With a preset position the arrows keep their last numbers, disabled, until a custom position
    // is chosen.
    if (custom) {
        UDLeft->SetPosition(tool->Shape()->Left());
        UDTop->SetPosition(tool->Shape()->Top());
    }
}

void TAnnotationToolEdit::refreshSize()
{
    TAnnotationTool* tool = Tool();
    if (!tool) return;
    const auto hold = HoldWrites();
    // The box shows the opposite of fixed: with AutoSize on, fixed is false, the box is checked
    // and the four size controls are disabled.
    const bool fixed = !tool->AutoSize();
    SetControlsEnabled(fixed, {ECustWidth, ECustHeight, UDWidth, UDHeight});
    CBAutoSize->SetChecked(!fixed);
    if (fixed) {
        UDWidth->SetPosition(tool->Width());
        UDHeight->SetPosition(tool->Height());
    }
}

// The custom position and the fixed size are written only while they are on.
void TAnnotationToolEdit::ECustLeftChange(TObject*)
{
    // The number comes from the up-down, not from the edit's text.
    if (auto* t = Writable<TAnnotationTool>(); t && t->Shape()->CustomPosition()) t->SetLeft(UDLeft->Position());
}

void TAnnotationToolEdit::ECustTopChange(TObject*)
{
    if (auto* t = Writable<TAnnotationTool>(); t && t->Shape()->CustomPosition()) t->SetTop(UDTop->Position());
}

void TAnnotationToolEdit::CBUnitsChange(TObject*)
{
    TAnnotationTool* tool = Tool();
    if (!tool || CBUnits->ItemIndex() < 0) return;
    const bool pixels = CBUnits->ItemIndex() == 1;
    // The units change before the clamping below, so a value written back by the edits is already
    // taken as a percentage. Numbers are not converted: a left of 250 pixels becomes 100 percent,
    // while a top of 40 stays 40.
    tool->SetPositionUnits(pixels ? muPixels : muPercent);
    if (pixels) return;
    // Percentages end at 100; the edits' change writes the clamped value back.
    for (TUpDown* upDown : {UDLeft, UDTop})
        if (upDown->Position() > 100) upDown->SetPosition(100);
}

void TAnnotationToolEdit::ECustWidthChange(TObject*)
{
    if (auto* t = Writable<TAnnotationTool>(); t && !t->AutoSize()) t->SetWidth(UDWidth->Position());
}

void TAnnotationToolEdit::ECustHeightChange(TObject*)
{
    if (auto* t = Writable<TAnnotationTool>(); t && !t->AutoSize()) t->SetHeight(UDHeight->Position());
}

// One path for the three callout edits. The setter is a lambda without captures, which converts to
// a plain function pointer.
void TAnnotationToolEdit::writeCalloutPosition(TEdit& edit, void (*write)(TAnnotationTool&, int))
{
    auto* tool = Writable<TAnnotationTool>();
    if (!tool || !Showing()) return;
    const TAnnotationCallout& callout = *tool->Callout();
    // The edit's address picks the coordinate. Any edit other than EX and EY is taken for EZ, so a
    // fourth edit would need its own case.
    const int had = &edit == EX ? callout.XPosition() : &edit == EY ? callout.YPosition() : callout.ZPosition();
    int value = 0;
    // The current value goes along as text, and the setter runs only when the typed text yields a
    // whole number to write.
    if (TypedWholeNumber(edit, IntToStr(had), value)) write(*tool, value);
}

void TAnnotationToolEdit::EXChange(TObject*)
{
    writeCalloutPosition(*EX, [](TAnnotationTool& t, int v) { t.Callout()->SetXPosition(v); });
}

void TAnnotationToolEdit::EYChange(TObject*)
{
    writeCalloutPosition(*EY, [](TAnnotationTool& t, int v) { t.Callout()->SetYPosition(v); });
}

void TAnnotationToolEdit::EZChange(TObject*)
{
    writeCalloutPosition(*EZ, [](TAnnotationTool& t, int v) { t.Callout()->SetZPosition(v); });
}

// The tool is bound before embedding, so the controls are filled early, and it is passed again as
// the tag that FormShow reads. The caller may still set HideTextTab on the returned page, because
// the text editor waits for the timer.
TAnnotationToolEdit* EmbedAnnotationPage(TAnnotationTool* tool, TWinControl& sheet, bool showPosition)
{
    auto* page = new TAnnotationToolEdit(sheet.Owner());
    page->BindTool(tool);
    page->SetAlign(alClient);
    page->TabPosition->SetTabVisible(showPosition);
    EmbedEditorForm(*page, sheet, reinterpret_cast<std::int64_t>(tool));
    return page;
}

void RegisterAnnotationToolEdit() { RegisterInControlGroup(TAnnotationToolEdit::StaticClass()); }
