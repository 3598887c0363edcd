/*
 * Extends the polar page for clock series, adding the label style, a fixed time and the look of
 * three hands. One set of hand controls serves all three: the tab strip picks a hand, and
 * TabControl1Change points the bindings, the track bars and any pen and brush editors already open
 * at it. The inherited create, show and page-change handlers run first, and the clock's own steps
 * follow. When the series is freed, the hand bindings are released with it.
 */
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/ClockEditor.h"

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/DateTimePicker.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

// The first control of class T on parent; nullptr when none.
template <class T>
T* childOf(TWinControl& parent)
{
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* c = dynamic_cast<T*>(parent.Controls(i))) return c;
    return nullptr;
}

}  // namespace

TV_PUBLISHED(TClockEditor)
{
    Method("ClockCreate", &TClockEditor::ClockCreate);
    Method("ClockShow", &TClockEditor::ClockShow);
    Method("ClockPageChange", &TClockEditor::ClockPageChange);
    Method("CBRomanClick", &TClockEditor::CBRomanClick);
    Method("CBCustomClick", &TClockEditor::CBCustomClick);
    Method("DateTimePicker1Change", &TClockEditor::DateTimePicker1Change);
    Method("TabControl1Change", &TClockEditor::TabControl1Change);
    Method("TBSizeChange", &TClockEditor::TBSizeChange);
    Method("TBArrowChange", &TClockEditor::TBArrowChange);
    Method("TBWidthChange", &TClockEditor::TBWidthChange);
    Method("TBHeightChange", &TClockEditor::TBHeightChange);
    Method("PageControl2Change", &TClockEditor::PageControl2Change);
}

TClockEditor::TClockEditor(TComponent* owner) : TPolarSeriesEditor(owner)
{
    InitGrid3DPageForm(*this, "TClockEditor");
}

void TClockEditor::Loaded()
{
    TPolarSeriesEditor::Loaded();
    TClockEditorControls::FindControls(*this);
    // A second set of bindings, apart from the page's own, because its subject is a hand and not
    // the series. It must exist before ClockShow, which reads a hand into it.
    handBindings_ = new TPropertyBindings(this);
    handBindings_->Bind(CBHandVisible, "Visible");
}

void TClockEditor::Notification(TComponent* component, TOperation operation)
{
    TPolarSeriesEditor::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == handBindings_) handBindings_ = nullptr;
}

// The hands go with their series, which the page's bindings watch.
void TClockEditor::SubjectFreed()
{
    TPolarSeriesEditor::SubjectFreed();
    // If handsOf_ is empty, no hand has been read and there is nothing to release. Otherwise
    // reading nullptr makes the bindings let go of a hand that goes with its series.
    if (!handsOf_) return;
    handsOf_ = nullptr;
    if (handBindings_) handBindings_->Read(nullptr);
}

TClockSeries* TClockEditor::clock() const { return dynamic_cast<TClockSeries*>(GetPolarSeries()); }

TClockHand* TClockEditor::hand() const
{
    TClockSeries* c = clock();
    if (!c) return nullptr;
    switch (TabControl1->TabIndex()) {
    case 0: return c->Hours();
    case 1: return c->Minutes();
    // The third tab lands here, and so would an index of -1 when no tab is selected.
    default: return c->Seconds();
    }
}

void TClockEditor::ClockCreate(TObject* sender)
{
    FormCreate(sender);
    // These controls come from the polar page and are not offered for a clock. They are looked up
    // by name, and a name that is not found is skipped.
    for (const char* name : {"LRadiusInc", "SERadiusInc", "LNulls", "CBNulls", "CBClose", "CBColorEach"})
        if (auto* c = dynamic_cast<TControl*>(FindComponent(name))) c->SetVisible(false);
    if (!picker_) {
        picker_ = new TDateTimePicker(this);
        picker_->SetParent(CBCustom->Parent());
        // Placed 10 pixels below the check box: with a top of 40 and a height of 17 the picker
        // starts at 67.
        picker_->SetBounds(CBCustom->Left(), CBCustom->Top() + CBCustom->Height() + 10, 120, 21);
        picker_->SetOnChange([this](TObject* s) { DateTimePicker1Change(s); });
    }
}

void TClockEditor::ClockShow(TObject* sender)
{
    FormShow(sender);
    TClockSeries* c = clock();
    if (!c) return;
    {
        // The braces end the hold once both boxes are set, so it does not cover the loading of the
        // hand below.
        const auto hold = HoldWrites();
        CBRoman->SetChecked(c->Style() == cssRoman);
        CBCustom->SetChecked(c->CustomTime());
    }
    picker_->SetEnabled(c->CustomTime());
    picker_->SetDateTime(c->Time());
    // Called directly, so that the controls are loaded for the selected hand without waiting for a
    // tab change.
    TabControl1Change(TabControl1);
    TChartAxis* axis = c->GetHorizAxis();
    BRadius->LinkPen(axis ? axis->Grid() : nullptr);
}

void TClockEditor::ClockPageChange(TObject* sender)
{
    PageControl1Change(sender);
    TClockSeries* c = clock();
    // The base handler knows nothing of the clock's centre sheet, so its pointer editor is
    // embedded here, on the first visit.
    if (c && PageControl1->ActivePage() == TabCenter && TabCenter->ControlCount() == 0)
        EmbedPointerEditor(c->Center(), *TabCenter);
}

void TClockEditor::CBRomanClick(TObject*)
{
    if (auto* c = dynamic_cast<TClockSeries*>(writable())) c->SetStyle(CBRoman->Checked() ? cssRoman : cssDecimal);
}

void TClockEditor::CBCustomClick(TObject*)
{
    auto* c = dynamic_cast<TClockSeries*>(writable());
    if (!c) return;
    c->SetCustomTime(CBCustom->Checked());
    // Read back from the series and not from the box, so the picker shows the state the series
    // really took.
    picker_->SetEnabled(c->CustomTime());
    picker_->SetDateTime(c->Time());
}

void TClockEditor::DateTimePicker1Change(TObject*)
{
    auto* c = dynamic_cast<TClockSeries*>(writable());
    if (!c) return;
    c->SetTime(picker_->DateTime());
    const auto hold = HoldWrites();
    // Setting a time may change whether the series counts it as custom, so the box is brought into
    // line. The hold keeps that from running as a click.
    CBCustom->SetChecked(c->CustomTime());
}

void TClockEditor::TabControl1Change(TObject*)
{
    TClockHand* h = hand();
    if (!h) return;
    // The pen and brush editors exist only once their sheets have been opened. Those present move
    // to the new hand; a missing one is skipped and gets its hand in PageControl2Change.
    if (auto* pen = childOf<TPenDialog>(*TabHandBorder)) pen->BindPen(h->Pen());
    if (auto* brush = childOf<TBrushDialog>(*TabHandBrush)) brush->BindBrush(h->Brush());
    handsOf_ = clock();
    handBindings_->Read(h);
    // The hand's setters store only what differs, so the handlers may run while loading.
    TBArrow->SetPosition(h->Arrow());
    // Called explicitly because setting an unchanged position need not raise a change event:
    // moving between two hands that both stand at 50 must still refresh the caption.
    TBArrowChange(TBArrow);
    TBSize->SetPosition(h->Size());
    TBSizeChange(TBSize);
    TBWidth->SetPosition(h->Width());
    TBWidthChange(TBWidth);
    TBHeight->SetPosition(h->Height());
    TBHeightChange(TBHeight);
}

void TClockEditor::TBSizeChange(TObject*)
{
    // The caption follows the bar even when there is no hand to write to.
    LabelSize->SetCaption(IntToStr(TBSize->Position()) + " %");
    if (TClockHand* h = hand()) h->SetSize(TBSize->Position());
}

void TClockEditor::TBArrowChange(TObject*)
{
    LabelArrow->SetCaption(IntToStr(TBArrow->Position()) + " %");
    if (TClockHand* h = hand()) h->SetArrow(TBArrow->Position());
}

void TClockEditor::TBWidthChange(TObject*)
{
    LabelWidth->SetCaption(IntToStr(TBWidth->Position()) + " %");
    if (TClockHand* h = hand()) h->SetWidth(TBWidth->Position());
}

void TClockEditor::TBHeightChange(TObject*)
{
    LabelHeight->SetCaption(IntToStr(TBHeight->Position()) + " %");
    if (TClockHand* h = hand()) h->SetHeight(TBHeight->Position());
}

void TClockEditor::PageControl2Change(TObject*)
{
    TClockHand* h = hand();
    if (!h) return;
    TTabSheet* page = PageControl2->ActivePage();
    // Creates the editor for the hand selected now; from then on TabControl1Change rebinds it, so
    // it is never embedded twice.
    if (page == TabHandBorder && page->ControlCount() == 0) EmbedPenEditor(h->Pen(), *TabHandBorder);
    else if (page == TabHandBrush && page->ControlCount() == 0) EmbedBrushEditor(h->Brush(), *TabHandBrush);
}

void StartClockEditorUnit() { RegisterInControlGroup(TClockEditor::StaticClass()); }
