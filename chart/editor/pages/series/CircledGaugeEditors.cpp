/*
 * Runs the settings pages of two series: a circled gauge and an activity gauge. Loaded finds the
 * controls and binds those that map straight to a property; FormShow then fetches the series,
 * fills in what is not bound and adds a further page as a tab beside this one. Controls of the
 * scale axis are read and written by hand, because the axis is looked up again at each change.
 * Pen, pointer, font and brush editors are embedded only when their sheet is first opened. Each
 * page keeps a pointer to the tab it added, which FormDestroy frees and Notification clears.
 */
#include "chart/editor/pages/series/CircledGaugeEditors.h"

#include <cmath>
#include <utility>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

// The strings are the names the handlers are published under, so renaming a method here means
// keeping its string in step with the name the form uses.
TV_PUBLISHED(TGaugeSeriesEditor)
{
    Method("FormCreate", &TGaugeSeriesEditor::FormCreate);
    Method("FormShow", &TGaugeSeriesEditor::FormShow);
    Method("FormDestroy", &TGaugeSeriesEditor::FormDestroy);
    Method("CheckBox1Click", &TGaugeSeriesEditor::CheckBox1Click);
    Method("Edit11Change", &TGaugeSeriesEditor::Edit11Change);
    Method("Edit4Change", &TGaugeSeriesEditor::Edit4Change);
    Method("Edit2Change", &TGaugeSeriesEditor::Edit2Change);
    Method("Edit5Change", &TGaugeSeriesEditor::Edit5Change);
    Method("PageControl1Change", &TGaugeSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TGaugeSeriesEditor::PageControl2Change);
    Method("PageControl3Change", &TGaugeSeriesEditor::PageControl3Change);
}

TV_PUBLISHED(TActivityGaugeSeriesEditor)
{
    Method("FormCreate", &TActivityGaugeSeriesEditor::FormCreate);
    Method("FormShow", &TActivityGaugeSeriesEditor::FormShow);
    Method("FormDestroy", &TActivityGaugeSeriesEditor::FormDestroy);
}

// ---- circled gauge ----

TGaugeSeriesEditor::TGaugeSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TGaugeSeriesEditor");
}

TGaugeSeries* TGaugeSeriesEditor::series() const { return dynamic_cast<TGaugeSeries*>(Subject()); }

// The series while the page shows and is not filled.
TGaugeSeries* TGaugeSeriesEditor::writable() const { return Showing() ? Writable<TGaugeSeries>() : nullptr; }

void TGaugeSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    // Fills in the control pointers, so it has to come before the Bind calls, which take them.
    TGaugeSeriesEditorControls::FindControls(*this);
    // The scale axis' controls keep their handlers: they write to whichever axis the gauge has then.
    TPropertyBindings& b = Bindings();
    b.Bind(CBInside, "LabelsInside");
    b.Bind(UDDist, "HandDistance");
    b.Bind(Edit1, "ValueFormat");
    b.Bind(RGShape, "ShapeStyle");
    b.Bind(CheckBox4, "FullRepaint");
    b.Bind(UpDown2, "MinorTickDistance");
    // The style list reads Line, Triangle: the styles' own order.
    b.Bind(CBHandStyle, "HandStyle");
    // Each limit bounds the other's box.
    b.Bind(UDMin, "Minimum", {.OnlyWhileShowing = true, .AfterWrite = [this] {
               // The callback asks for the series each time it runs and does nothing without one.
               // The limit is rounded to a whole number for the box: a Minimum of 3.2 lets the
               // Maximum box go down to 3.
               if (TGaugeSeries* s = series()) UDMax->SetMin(RoundHalfEven(s->Minimum()));
           }});
    b.Bind(UDMax, "Maximum", {.OnlyWhileShowing = true, .AfterWrite = [this] {
               if (TGaugeSeries* s = series()) UDMin->SetMax(RoundHalfEven(s->Maximum()));
           }});
    b.Bind(UDValue, "Value", {.OnlyWhileShowing = true});
    b.Bind(TBRot, "RotationAngle", {.ValueLabel = LRot, .OnlyWhileShowing = true});
    b.Bind(TBTotal, "TotalAngle", {.ValueLabel = LTotal, .OnlyWhileShowing = true});
}

void TGaugeSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // Clears the pointer when the tab page is destroyed by someone else. FormDestroy then has
    // nothing left to free twice, and a later FormShow can add a new tab.
    if (operation == opRemove && component == circledPage_) circledPage_ = nullptr;
}

void TGaugeSeriesEditor::FormCreate(TObject*) { PageControl1->SetActivePage(TabOptions); }

void TGaugeSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TGaugeSeries>();
    // Without a gauge the controls stay as they are and no tab is added.
    if (!series) return;
    ReadSubject(series, [&] {
        // These controls belong to the vertical axis, not to the series, so no binding covers
        // them. If the gauge has no such axis they keep their former contents.
        if (TChartAxis* axis = series->GetVertAxis()) {
            UDIncrement->SetPosition(RoundHalfEven(axis->Increment()));
            UpDown1->SetPosition(axis->MinorTickCount());
            UpDown3->SetPosition(axis->TickLength());
            UpDown4->SetPosition(axis->MinorTickLength());
            CheckBox1->SetChecked(axis->Labels());
            BTicks->LinkPen(axis->Ticks());
            BMinor->LinkPen(axis->MinorTicks());
        }
    });
    // FormShow can run more than once; the pointer test keeps a second run from adding a second
    // "Circled" tab. Without a parent there is no place to add it to.
    if (!circledPage_ && Parent()) {
        circledPage_ = static_cast<TCircledSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TCircledSeriesEditor::StaticClass(), series, "Circled", 1));
        // Asks to be told when the tab page goes, which is what lets Notification clear
        // circledPage_.
        if (circledPage_) circledPage_->FreeNotification(this);
    }
    LocalizeControl(*this);
}

void TGaugeSeriesEditor::FormDestroy(TObject*)
{
    // The pointer is emptied before Free runs, so the removal notice that Free sets off no longer
    // matches it in Notification.
    if (circledPage_) std::exchange(circledPage_, nullptr)->Free();
}

void TGaugeSeriesEditor::CheckBox1Click(TObject*)
{
    // While FormShow fills the page writable() gives nullptr, so setting the box there does not
    // write back. A gauge without a vertical axis ignores the click.
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetLabels(CheckBox1->Checked());
}

void TGaugeSeriesEditor::Edit11Change(TObject*)
{
    // The box shows a rounded increment: 0.25 appears as 0. Filling the box does not store that 0,
    // since writable() is nullptr then; the axis keeps 0.25 until the user changes the box.
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetIncrement(UDIncrement->Position());
}

void TGaugeSeriesEditor::Edit4Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetTickLength(UpDown3->Position());
}

void TGaugeSeriesEditor::Edit2Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetMinorTickCount(UpDown1->Position());
}

void TGaugeSeriesEditor::Edit5Change(TObject*)
{
    if (auto* s = writable(); s && s->GetVertAxis()) s->GetVertAxis()->SetMinorTickLength(UpDown4->Position());
}

void TGaugeSeriesEditor::PageControl1Change(TObject*)
{
    TGaugeSeries* s = series();
    if (!s) return;
    TTabSheet* shown = PageControl1->ActivePage();
    // This sheet counts to 1 where the others count to 0, because it already holds one control of
    // its own before the pen editor is embedded. Adding or removing a control on the sheet in the
    // form means changing this number, or the pen editor no longer appears.
    if (shown == TabHand && TabHand->ControlCount() == 1) {
        EmbedPenEditor(s->Pen(), *TabHand);
    } else if (shown == TabCenter && TabCenter->ControlCount() == 0) {
        EmbedPointerEditor(s->Center(), *TabCenter);
    } else if (shown == TabEndPoint && TabEndPoint->ControlCount() == 0) {
        EmbedPointerEditor(s->EndPoint(), *TabEndPoint);
    } else if (shown == TabAxis && TabAxis->ControlCount() == 0 && s->GetVertAxis()) {
        // Needs the axis as well as an empty sheet. Without an axis the sheet stays empty, and the
        // next visit tries again.
        EmbedPenEditor(s->GetVertAxis()->Axis(), *TabAxis);
    }
}

void TGaugeSeriesEditor::PageControl2Change(TObject*)
{
    TGaugeSeries* s = series();
    // The font belongs to the axis labels, so the editor is embedded only once there is an axis to
    // take it from; the empty-sheet test keeps it to one editor.
    if (s && PageControl2->ActivePage() == TabFont && TabFont->ControlCount() == 0 && s->GetVertAxis())
        if (TZebFontEditor* editor = EmbedFontEditor(*TabFont)) editor->BindFont(s->GetVertAxis()->LabelsFont());
}

void TGaugeSeriesEditor::PageControl3Change(TObject*)
{
    TGaugeSeries* s = series();
    if (!s) return;
    // Both editors work on the dial: its outline pen and its fill brush. Each is created on the
    // first visit to its sheet, and later visits find the sheet occupied.
    TTabSheet* shown = PageControl3->ActivePage();
    if (shown == TabBorder && TabBorder->ControlCount() == 0)
        EmbedPenEditor(s->CirclePen(), *TabBorder);
    else if (shown == TabBrush && TabBrush->ControlCount() == 0)
        EmbedBrushEditor(s->CircleBrush(), *TabBrush);
}

// ---- activity gauge ----

TActivityGaugeSeriesEditor::TActivityGaugeSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TActivityGaugeSeriesEditor");
}

void TActivityGaugeSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TActivityGaugeSeriesEditorControls::FindControls(*this);
    Bindings().Bind(BBackColor, "BackColor");
}

void TActivityGaugeSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    // As on the gauge page, a pie page destroyed elsewhere must not be left in piePage_, where
    // FormDestroy would free it again.
    if (operation == opRemove && component == piePage_) piePage_ = nullptr;
}

void TActivityGaugeSeriesEditor::FormCreate(TObject*) { SetBorderStyle(bsSizeable); }

void TActivityGaugeSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TActivityGauge>();
    if (!series) return;
    if (!piePage_ && Parent()) {
        piePage_ = static_cast<TPieSeriesEditor*>(
            AddSeriesEditorTab(Parent(), TPieSeriesEditor::StaticClass(), series, "Activity Gauge", 1));
        if (piePage_) {
            piePage_->FreeNotification(this);
            // Runs only for a pie page that was just added, since the whole block is skipped while
            // piePage_ is set.
            piePage_->EnsureCircledEditor();
        }
    }
    // No fill function is passed: the back colour is the only setting of this page, and its
    // binding loads it.
    ReadSubject(series);
    LocalizeControl(*this);
}

void TActivityGaugeSeriesEditor::FormDestroy(TObject*)
{
    if (piePage_) std::exchange(piePage_, nullptr)->Free();
}

void StartCircledGaugeEditorsUnit()
{
    // Both classes have to be registered before either page can be found through the class
    // registry.
    RegisterClass(TGaugeSeriesEditor::StaticClass());
    RegisterClass(TActivityGaugeSeriesEditor::StaticClass());
}
