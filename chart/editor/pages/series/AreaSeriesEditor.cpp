/*
 * Ties the controls of an area series page to the series being edited. Loaded binds most controls
 * to series properties by name, while the handlers below carry values that need conversion or a
 * follow-up. FormShow reads the unbound values into their controls, and a handler that writes asks
 * writable for the series and does nothing on null. Pen and brush editors are built when their tab
 * is first opened. The pointer page sits among the parent's tabs, so pointerPage_ is tracked by
 * notification and freed in FormDestroy.
 */
#include "chart/editor/pages/series/AreaSeriesEditor.h"

#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TAreaSeriesEditor)
{
    Method("FormCreate", &TAreaSeriesEditor::FormCreate);
    Method("FormShow", &TAreaSeriesEditor::FormShow);
    Method("FormDestroy", &TAreaSeriesEditor::FormDestroy);
    Method("PageControl1Change", &TAreaSeriesEditor::PageControl1Change);
    Method("EOriginChange", &TAreaSeriesEditor::EOriginChange);
    Method("CBNullsChange", &TAreaSeriesEditor::CBNullsChange);
    Method("CBSmoothedClick", &TAreaSeriesEditor::CBSmoothedClick);
    Method("CBDefColorClick", &TAreaSeriesEditor::CBDefColorClick);
    Method("BAreaColorClick", &TAreaSeriesEditor::BAreaColorClick);
}

TAreaSeriesEditor::TAreaSeriesEditor(TComponent* owner) : TSubjectPage(owner) { InitEditorForm(*this, "TAreaSeriesEditor"); }

TAreaSeries* TAreaSeriesEditor::writable() const { return Writable<TAreaSeries>(); }

void TAreaSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TAreaSeriesEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBInvStairs, "InvertedStairs");
    b.Bind(CBDark3D, "Dark3D");
    b.Bind(UDGroup, "StackGroup");
    b.Bind(CBDrawStyle, "DrawStyle");
    // enableGroup asks the series rather than the radio group, so it has to run after the write.
    b.Bind(RGMultiArea, "MultiArea", {.AfterWrite = [this] { enableGroup(); }});
    b.Bind(CBStairs, "Stairs", {.AfterWrite = [this] { CBInvStairs->SetEnabled(CBStairs->Checked()); }});
    b.Bind(CBUseOrigin, "UseYOrigin",
           {.AfterWrite = [this] { SetControlsEnabled(CBUseOrigin->Checked(), {EOrigin, UDOrigin}); }});
    // With one colour per point the single series colour has no use, so its button is off while
    // the box is checked. The repaint is left out while the page is reading.
    b.Bind(CBColorEach, "ColorEachPoint", {.AfterWrite = [this] {
               BAreaColor->SetEnabled(!CBColorEach->Checked());
               if (BAreaColor->Enabled() && !Reading()) BAreaColor->Repaint();
           }});
    b.Bind(TBTransp, "Transparency", {.ValueLabel = LTransp, .OnlyWhileShowing = true});
    // The button shows the area's own colour while it has one.
    BAreaColor->SetColorCallback([this] {
        // The series is looked up on each call instead of being captured, so the button gets
        // clNone when there is no subject.
        TAreaSeries* s = Series();
        if (!s) return TColor(clNone);
        // clAutomatic means the area has no colour of its own: a red AreaColor shows red,
        // clAutomatic shows SeriesColor.
        return s->AreaColor() != clAutomatic ? s->AreaColor() : s->SeriesColor();
    });
    b.Bind(BAreaColor, "SeriesColor", {.AfterWrite = [this] { BAreaColorClick(BAreaColor); }});
}

TAreaSeries* TAreaSeriesEditor::Series() const { return dynamic_cast<TAreaSeries*>(Subject()); }

void TAreaSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // The parent may destroy the pointer page first; forgetting it here keeps FormDestroy from
    // freeing it again.
    if (operation == opRemove && component == pointerPage_) pointerPage_ = nullptr;
}

void TAreaSeriesEditor::SubjectFreed()
{
    if (PageControl1) PageControl1->SetEnabled(false);
}

void TAreaSeriesEditor::FormCreate(TObject*)
{
    SetAlign(alClient);
    SetBorderStyle(bsSizeable);
    PageControl1->SetActivePage(TabOptions);
}

void TAreaSeriesEditor::FormShow(TObject*)
{
    if (auto* series = TaggedSubject<TAreaSeries>()) {
        TAreaSeries& s = *series;
        ReadSubject(series, [&] {
            CBSmoothed->SetChecked(s.Smoothed());
            // The box takes whole numbers and halves go to the even neighbour: an origin of 2.5
            // shows as 2, one of 3.5 as 4.
            UDOrigin->SetPosition(RoundHalfEven(s.YOrigin()));
            // The row number is the enum value, so the rows must stay in the order of
            // TTreatNullsStyle.
            CBNulls->SetItemIndex(static_cast<int>(s.TreatNulls()));
        });
        // FormShow can run again for the same page, and this test keeps a second "Point" tab from
        // being added.
        if (!pointerPage_ && Parent()) {
            pointerPage_ = AddPointerEditorTab(Parent(), s.Pointer(), "Point");
            if (pointerPage_) pointerPage_->FreeNotification(this);
        }
    }
    LocalizeControl(*this);
}

void TAreaSeriesEditor::FormDestroy(TObject*)
{
    // The field is emptied before Free, so the removal notice sent during destruction no longer
    // matches it.
    if (pointerPage_) std::exchange(pointerPage_, nullptr)->Free();
}

void TAreaSeriesEditor::enableGroup()
{
    SetControlsEnabled(Series() && Series()->MultiArea() != maNone, {EGroup, UDGroup});
}

void TAreaSeriesEditor::PageControl1Change(TObject*)
{
    TAreaSeries* s = Series();
    if (!s) return;
    TTabSheet* page = PageControl1->ActivePage();
    // A tab that already holds controls is finished, so each editor is embedded once: the first
    // visit to TabBorder finds 0 controls and builds, the next one returns here.
    if (page->ControlCount() > 0) return;
    if (page == TabBorder)
        EmbedPenEditor(s->LinePen(), *TabBorder);
    else if (page == TabPattern)
        EmbedBrushEditor(s->AreaChartBrush(), *TabPattern);
    else if (page == TabAreaLines)
        EmbedPenEditor(s->AreaLinesPen(), *TabAreaLines);
    else if (page == TabAreaTop)
        EmbedBrushEditor(s->Brush(), *TabAreaTop);
}

void TAreaSeriesEditor::EOriginChange(TObject*)
{
    // Text the box will refuse (no whole number in its range) writes nothing.
    int typed = 0;
    // An empty answer means the text was accepted and typed holds the number. With a range of 0 to
    // 100, "12" goes on as 12, while "150" and "abc" stop here.
    if (WholeNumberRefusal(EOrigin->Text(), UDOrigin->Min(), UDOrigin->Max(), typed) != "") return;
    if (auto* s = writable(); s && Showing()) s->SetYOrigin(typed);
}

void TAreaSeriesEditor::CBNullsChange(TObject*)
{
    // The index is -1 when no row is selected, which must not be cast to the enum.
    if (auto* s = writable(); s && CBNulls->ItemIndex() >= 0)
        s->SetTreatNulls(static_cast<TTreatNullsStyle>(CBNulls->ItemIndex()));
}

void TAreaSeriesEditor::CBSmoothedClick(TObject*)
{
    if (auto* s = writable()) s->SetSmoothed(CBSmoothed->Checked());
}

void TAreaSeriesEditor::CBDefColorClick(TObject*)
{
    auto* s = writable();
    // Clearing the box writes nothing; the default is left by picking a colour with the button.
    if (!s || !CBDefColor->Checked()) return;
    s->UseDefaultColor();
    BAreaColor->Repaint();
    CBDefColor->SetEnabled(false);
}

void TAreaSeriesEditor::BAreaColorClick(TObject*)
{
    // Setting the box from code can raise its click handler. Held writes make writable give null
    // there, so the series colour is not reset by a mere refresh.
    const auto hold = HoldWrites();
    const bool automatic = Series() && !Series()->IsSeriesColorStored();
    CBDefColor->SetChecked(automatic);
    // The box can only be used to go back to the default, so it is disabled while the default is
    // in force.
    CBDefColor->SetEnabled(!automatic);
}

void StartAreaSeriesEditorUnit() { RegisterInControlGroup(TAreaSeriesEditor::StaticClass()); }
