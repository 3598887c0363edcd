/*
 * Edits one custom series and writes a changed control to it straight away. Loaded ties simple
 * properties to two binding tables, FormShow fills the other controls by hand, and the handlers
 * write through writable(), which gives nothing while the page fills its controls, so showing a
 * value does not write it back. The pen, brush, shadow, emboss and outline editors are embedded by
 * fillAttributeTab when their tab is first opened. The series colour has two controls, a button
 * and a default box, which refreshDefaultColor keeps in step. The page for the symbols lives on
 * the parent form and is tracked by free notification.
 */
#include "chart/editor/pages/CustomSeriesEditor.h"

#include "chart/canvas/Shadow.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesColorPen.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"

namespace {
TUnitStarts customSeriesEditorStarts;
}

// The strings are the names under which handlers are looked up, so renaming a method means keeping
// its string in step with whatever refers to it.
TV_PUBLISHED(TCustomSeriesEditor)
{
    Method("FormCreate", &TCustomSeriesEditor::FormCreate);
    Method("FormShow", &TCustomSeriesEditor::FormShow);
    Method("FormDestroy", &TCustomSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TCustomSeriesEditor::PageControl1Change);
    Method("CBStairsClick", &TCustomSeriesEditor::CBStairsClick);
    Method("CBStackChange", &TCustomSeriesEditor::CBStackChange);
    Method("CBEachLineClick", &TCustomSeriesEditor::CBEachLineClick);
    Method("BLineColorClick", &TCustomSeriesEditor::BLineColorClick);
    Method("CBNullsChange", &TCustomSeriesEditor::CBNullsChange);
    Method("CBSmoothedClick", &TCustomSeriesEditor::CBSmoothedClick);
    Method("EToleranceChange", &TCustomSeriesEditor::EToleranceChange);
    Method("CBDefColorClick", &TCustomSeriesEditor::CBDefColorClick);
    Method("CBPointerBehindClick", &TCustomSeriesEditor::CBPointerBehindClick);
    Method("CBInflateClick", &TCustomSeriesEditor::CBInflateClick);
}

TCustomSeriesEditor::TCustomSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TCustomSeriesEditor");
}

void TCustomSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    // The controls must be found before the bindings below, which take the control pointers.
    TCustomSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBColorEach, "ColorEachPoint");
    b.Bind(CBClick, "ClickableLine");
    b.Bind(TBTransp, "Transparency");
    // A second table, owned by this page, so that it can be read with nullptr for a series that is
    // not a line while the page's own table still serves it.
    lineBindings_ = new TPropertyBindings(this);
    lineBindings_->Bind(CBInvStairs, "InvertedStairs");
    lineBindings_->Bind(CBDark3D, "Dark3D");
    lineBindings_->Bind(UDHeight, "LineHeight");
    lineBindings_->Bind(CBDrawStyle, "DrawStyle");
}

TCustomSeries* TCustomSeriesEditor::Series() const { return dynamic_cast<TCustomSeries*>(Subject()); }

TCustomSeries* TCustomSeriesEditor::writable() const { return Writable<TCustomSeries>(); }

void TCustomSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // The parent form may destroy the symbols' page before this one; clearing the pointer keeps
    // FormDestroy from freeing it twice.
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

void TCustomSeriesEditor::SubjectFreed()
{
    // The controls are only there once Loaded has found them, so a page without them has nothing
    // to detach.
    if (!PageControl1) return;
    PageControl1->SetEnabled(false);
    // Both the line table and the colour button keep a link to the series of their own, so each is
    // cut here before the series is gone.
    lineBindings_->Read(nullptr);
    BLineColor->LinkProperty(nullptr, String());
}

void TCustomSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    PageControl1->SetActivePage(TabFormat);
}

void TCustomSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCustomSeries>();
    if (!series) return;
    // By hand: settings not every custom series publishes.
    ReadSubject(series, [this, series] {
        // The item index is cast to and from the enum, here and in CBStackChange, so the combo's
        // items must stay in the enum's order. The same holds for CBNulls.
        CBStack->SetItemIndex(static_cast<int>(series->Stacked()));
        CBEachLine->SetChecked(series->ColorEachLine());
        CBPointerBehind->SetChecked(series->PointerBehind());
        CBInflate->SetChecked(series->InflateMargins());
        // Shown and written for every custom series.
        UDTolerance->SetPosition(series->ClickTolerance());
        CBNulls->SetItemIndex(static_cast<int>(series->TreatNulls()));
        // Decides how the line table is read: a line series fills it, another custom series passes
        // nullptr and has the line-only controls and tabs hidden below.
        const bool line = series->Is<TLineSeries>();
        // By hand: the stairs enable the inverted ones, the rest stay writable for every custom series.
        lineBindings_->Read(line ? series : nullptr, [this, series] {
            CBStairs->SetChecked(series->Stairs());
            CBSmoothed->SetChecked(series->Smoothed());
        });
        // Done after the line table is read, so that the stairs decide: with CBStairs unchecked
        // the inverted box ends up disabled.
        if (line) {
            CBInvStairs->SetEnabled(CBStairs->Checked());
            CBSmoothed->SetEnabled(true);
        } else {
            ShowControls(false, {GBStair, CBDark3D, LHeight, EHeight, UDHeight, CBDrawStyle, LDrawStyle});
            TabPattern->SetTabVisible(false);
            TabOutline->SetTabVisible(false);
        }
        BLineColor->LinkProperty(series, "SeriesColor");
        refreshDefaultColor();
    });
    // The series' symbols: a "Point" tab of the series form, made once.
    if (Parent() && !pointerPage_) {
        pointerPage_ = AddPointerEditorTab(Parent(), series->Pointer(), "Point");
        // The tab belongs to the parent form, not to this page, so its destruction has to be
        // announced to Notification.
        if (pointerPage_) pointerPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TCustomSeriesEditor::FormDestroy(TObject*)
{
    // The pointer is cleared before Free, so the removal notice that follows finds nothing left to
    // clear.
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
}

// Derives the default box from whether the series stores a colour of its own. A default colour
// shows the box checked and disabled, since it can only be left by picking a colour; a stored one
// shows it unchecked and enabled.
void TCustomSeriesEditor::refreshDefaultColor()
{
    const auto hold = HoldWrites();  // the box's own click would reset the colour
    const TCustomSeries* series = Series();
    const bool automatic = series && !series->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    CBDefColor->SetEnabled(!automatic);
}

void TCustomSeriesEditor::PageControl1Change(TObject*)
{
    // The colour can change while another tab is in front, so the button is redrawn on return.
    if (PageControl1->ActivePage() == TabFormat) BLineColor->Repaint();
    fillAttributeTab(PageControl1->ActivePage());
}

// Makes the editor of a tab on its first visit and keeps it in its field; the null tests stop a
// later visit from embedding a second one. Without a living series nothing is made.
void TCustomSeriesEditor::fillAttributeTab(TTabSheet* page)
{
    TCustomSeries* series = Series();
    if (!series) return;
    if (page == TabBorder) {
        // On a later visit the pen editor is kept and only its colour button is redrawn, as the
        // line's colour may have been changed from the Format tab.
        if (BorderEditor)
            BorderEditor->BColor->Repaint();
        else
            BorderEditor = EmbedPenEditor(series->LinePen(), *TabBorder);
    } else if (page == TabPattern && !PatternEditor) {
        PatternEditor = EmbedBrushEditor(series->Brush(), *TabPattern);
    } else if (page == TabShadow && !ShadowEditor) {
        ShadowEditor = EmbedShadowEditor(series->Shadow(), *TabShadow);
    } else if (page == TabEmboss && !EmbossEditor) {
        EmbossEditor = EmbedShadowEditor(series->Emboss(), *TabEmboss);
    } else if (page == TabOutline && !OutlineEditor) {
        OutlineEditor = EmbedPenEditor(series->OutLine(), *TabOutline);
    }
}

void TCustomSeriesEditor::CBStairsClick(TObject*)
{
    // Runs before the writable() test, so the inverted box follows the stairs even when the click
    // comes from filling the controls.
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (auto* s = writable()) s->SetStairs(CBStairs->Checked());
}

void TCustomSeriesEditor::CBStackChange(TObject*)
{
    // An index of -1 means no item is selected and has no enum value, so it is not cast.
    if (auto* s = writable(); s && CBStack->ItemIndex() >= 0)
        s->SetStacked(static_cast<TCustomSeriesStack>(CBStack->ItemIndex()));
}

void TCustomSeriesEditor::CBEachLineClick(TObject*)
{
    if (auto* s = writable()) s->SetColorEachLine(CBEachLine->Checked());
}

// The button has written the picked colour. In 3-D the brush goes back to its defaults, and the
// picked colour is kept rather than reset with it.
void TCustomSeriesEditor::BLineColorClick(TObject*)
{
    auto* s = writable();
    if (!s) return;
    auto* chart = s->ParentChart();
    if (chart && chart->View3D()) {
        // The picked colour must be read before UseDefaultColor, which would otherwise lose it,
        // and set again afterwards.
        const TColor picked = s->SeriesColor();
        s->UseDefaultColor();
        s->SetSeriesColor(picked);
    }
    PenFollowsSeriesColor(*s);
    refreshDefaultColor();
}

void TCustomSeriesEditor::CBNullsChange(TObject*)
{
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TCustomSeriesEditor::CBSmoothedClick(TObject*)
{
    if (auto* s = writable()) s->SetSmoothed(CBSmoothed->Checked());
}

void TCustomSeriesEditor::EToleranceChange(TObject*)
{
    // Changes raised before the page is on screen are not the user's and are ignored. The value
    // comes from the up-down's position, not from the edit's text.
    if (auto* s = writable(); s && Showing()) s->SetClickTolerance(UDTolerance->Position());
}

void TCustomSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    // Only checking the box acts; unchecking carries no colour to go back to.
    if (!s || !CBDefColor->Checked()) return;
    s->ResetSeriesColor();
    PenFollowsSeriesColor(*s);
    BLineColor->Repaint();
    // With the default in force the box is locked, matching what refreshDefaultColor shows.
    CBDefColor->SetEnabled(false);
}

void TCustomSeriesEditor::CBPointerBehindClick(TObject*)
{
    if (auto* s = writable()) s->SetPointerBehind(CBPointerBehind->Checked());
}

void TCustomSeriesEditor::CBInflateClick(TObject*)
{
    if (auto* s = writable()) s->SetInflateMargins(CBInflate->Checked());
}

void StartCustomSeriesEditorUnit()
{
    // First() guards the registration, so starting the unit repeatedly does not register the page
    // again.
    if (customSeriesEditorStarts.First()) RegisterInControlGroup(TCustomSeriesEditor::StaticClass());
}

void StopCustomSeriesEditorUnit() { customSeriesEditorStarts.Last(); }
