// The gauge pages: the numeric, linear, circular and knob chain with its ranges, hands and
// markers, the circled gauge page and the activity gauge page.
#include <gtest/gtest.h>

#include "chart/canvas/ZebBrush.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/CircledGaugeEditors.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/GaugeEditors.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/editor/pages/series/PointerEditor.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using GaugePages = ExtPageHost;

// The tests add a sampled gauge to the chart, open its editor page on it and then work the page's
// controls, checking the gauge or the page after each step. Where a test takes the gauge's stored
// text before opening, the same text afterwards shows that filling the page wrote nothing back.
// Later steps build on what earlier ones left in the gauge and in the page's selection, so their
// order within a test matters. Edits and up-downs are driven by setting their text or position,
// while buttons, lists and radio groups also have their handlers called directly.
void Check(TCheckBox& box, bool checked)
{
    box.SetChecked(checked);
    // Called after the state is set, because a handler that reads the box must find the new value.
    // A box without a handler is only set.
    if (box.OnClick()) box.OnClick()(&box);
}

// Joins the rows into one string, each followed by a space, so one comparison covers count, order
// and texts. Rows "0" and "1" give "0 1 ", and an empty list gives an empty string; expected
// values therefore need the trailing space.
String Rows(const TListBox& list)
{
    String rows;
    for (int i = 0; i < list.Count(); ++i) rows += list.Items()->Strings(i) + " ";
    return rows;
}

TEST_F(GaugePages, LinearRangesAndScale)
{
    auto& gauge = AddSampled<TLinearGauge>(1);
    // Set before the page opens, so the value 30 expected in the first rows of the table below
    // comes from the gauge and not from the sample data.
    gauge.SetValue(30);
    const String before = Stored(gauge);
    auto* page = Open<TLinearGaugeEditor>(gauge);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(gauge), before);
    EXPECT_EQ(page->PageControl1->ActivePage(), page->TabOptions);
    EXPECT_TRUE(page->CBUseColorPalette->Visible());
    EXPECT_TRUE(page->TabArea->TabVisible());
    EXPECT_FALSE(page->TabMarkers->TabVisible());

    // The green and red lines cannot go; an added range can.
    EXPECT_EQ(Rows(*page->LBRanges), "0 1 ");
    EXPECT_EQ(page->LBRanges->ItemIndex(), 0);
    EXPECT_FALSE(page->BDeleteRange->Enabled());
    EXPECT_TRUE(page->PanelRangeValues->Enabled());
    // Row 1 is the second of the two built-in lines. The click handler is what makes the page look
    // at the newly selected row, so it follows the index change.
    page->LBRanges->SetItemIndex(1);
    page->LBRangesClick(page->LBRanges);
    EXPECT_FALSE(page->BDeleteRange->Enabled());
    // A new range goes to the end of the list and becomes the selected row, which is why the
    // delete button turns on without another click.
    page->SBAddRangeClick(page->SBAddRange);
    EXPECT_EQ(Rows(*page->LBRanges), "0 1 2 ");
    EXPECT_EQ(page->LBRanges->ItemIndex(), 2);
    EXPECT_TRUE(page->BDeleteRange->Enabled());
    // This reference points into the range itself. It must not be used once the range is deleted
    // below, so every check on it comes first.
    TGaugePointerRange& added = *gauge.Ranges()->Range(2)->Format();
    EXPECT_EQ(added.Brush()->Color(), static_cast<TColor>(0x00FFFF));
    ASSERT_NE(page->RangeEditor(), nullptr);
    EXPECT_EQ(page->RangeEditor()->Pointer(), &added);
    page->EEndRange->SetText("60");
    page->EStartRange->SetText("40");
    // A lone "-" is how typing a negative number begins. It is not a number yet, so the start
    // keeps 40 instead of dropping to zero.
    page->EStartRange->SetText("-");
    EXPECT_DOUBLE_EQ(added.StartValue(), 40);
    EXPECT_DOUBLE_EQ(added.EndValue(), 60);
    // Deleting row 2 leaves the two built-in lines and moves the selection to the row before it,
    // index 1.
    page->BDeleteRangeClick(page->BDeleteRange);
    EXPECT_EQ(gauge.Ranges()->Count(), 2);
    EXPECT_EQ(page->LBRanges->ItemIndex(), 1);

    // Texts that are no numbers leave the gauge alone.
    const struct {
        TEdit* edit;
        const char* text;
        // What the gauge should hold after the row's text is typed. The rows run in order on one
        // gauge, so each includes what the earlier ones left: "80" sets the maximum, "x" and an
        // empty text keep it at 80, and the value stays 30 until "45" is typed, which "-" and "4x"
        // then leave alone.
        double maximum, value;
    } cases[] = {{page->EMax, "80", 80, 30}, {page->EMax, "x", 80, 30}, {page->EMax, "", 80, 30},
                 {page->EValue, "45", 80, 45}, {page->EValue, "-", 80, 45}, {page->EValue, "4x", 80, 45}};
    for (const auto& c : cases) {
        c.edit->SetText(c.text);
        EXPECT_DOUBLE_EQ(gauge.Maximum(), c.maximum) << c.edit->Name() << " \"" << c.text << '"';
        EXPECT_DOUBLE_EQ(gauge.Value(), c.value) << c.edit->Name() << " \"" << c.text << '"';
    }
    // The button steps the value by one, from the 45 left by the table to 46, and the box has to
    // show the new value too.
    page->SpeedButton1Click(page->SpeedButton1);
    EXPECT_DOUBLE_EQ(gauge.Value(), 46);
    EXPECT_EQ(page->EValue->Text(), "46");
    Check(*page->CBUseColorPalette, true);
    EXPECT_TRUE(gauge.UseValueColorPalette());
    page->ETicks->SetText("7");
    EXPECT_EQ(gauge.Ticks()->VertSize(), 7);

    ShowTab(*page->PageControl1, page->TabAxis);
    ShowTab(*page->PageControl3, page->TabTicks);
    // Compares addresses: the embedded pointer editor must work on the gauge's own ticks, not on a
    // copy whose changes would be lost.
    EXPECT_EQ(PageIn<TSeriesPointerEditor>(page->TabTicks)->Pointer(), gauge.Ticks());
    ShowTab(*page->PageControl3, page->TabTitle);
    ASSERT_NE(page->AxisPage(), nullptr);
    // The title controls belong to the axis page but sit in this page's tab, so the parent is
    // checked and not just that the page exists.
    EXPECT_EQ(page->AxisPage()->PageTitle->Parent(), page->TabTitle);
    ShowTab(*page->PageControl1, page->TabRanges);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "linear-gauge-ranges.png"));
}

TEST_F(GaugePages, CircularHasNoAreaAndListsItsHands)
{
    auto& gauge = AddSampled<TCircularGauge>(1);
    gauge.Hands();  // made on first read
    // Taken once the hands exist. Otherwise their creation, when the page first reads them, could
    // pass for a change made by the page.
    const String before = Stored(gauge);
    auto* page = Open<TCircularGaugeEditor>(gauge);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(gauge), before);
    EXPECT_FALSE(page->TabArea->TabVisible());
    EXPECT_FALSE(page->TabMaxIndicator->TabVisible());
    EXPECT_FALSE(page->CBUseColorPalette->Visible());
    EXPECT_FALSE(page->PanelClock->Visible());
    EXPECT_TRUE(page->PanelAngles->Visible());
    EXPECT_EQ(page->TabHand->Caption(), "Hands");
    EXPECT_EQ(page->PageControl2->ActivePage(), page->TabValue);

    EXPECT_EQ(Rows(*page->LBHands), "0 ");
    // The only hand cannot be deleted. The button turns on once a second one is added.
    EXPECT_FALSE(page->BDeleteHand->Enabled());
    page->BAddHandClick(page->BAddHand);
    ASSERT_EQ(gauge.Hands()->Count(), 2);
    EXPECT_EQ(Rows(*page->LBHands), "0 1 ");
    EXPECT_TRUE(page->BDeleteHand->Enabled());
    // The added hand is selected at once, so the hand editor is already bound to its format.
    EXPECT_EQ(page->HandEditor()->Pointer(), gauge.Hands()->Hand(1)->Format());
    EXPECT_FALSE(page->HandEditor()->TabStyle->TabVisible());
    // Kept to show below that typing a value for the second hand leaves the gauge's own value
    // where it was.
    const double value = gauge.Value();
    page->EHandValue->SetText("42.5");
    // An emptied box is no number, so the hand keeps 42.5.
    page->EHandValue->SetText("");
    EXPECT_DOUBLE_EQ(gauge.Hands()->Hand(1)->Value(), 42.5);
    EXPECT_DOUBLE_EQ(gauge.Value(), value) << "a second hand moved the gauge";
    Choose(*page->CBHandStyle, "Needle");
    EXPECT_EQ(gauge.Hands()->Hand(1)->Format()->Style(), psTriangle);
    Choose(*page->CBHandStyle, "Arrow");
    EXPECT_EQ(gauge.Hands()->Hand(1)->Format()->Style(), psArrow);
    // Hand 0 is the gauge's value.
    page->LBHands->SetItemIndex(0);
    page->LBHandsClick(page->LBHands);
    page->EHandValue->SetText("12");
    EXPECT_DOUBLE_EQ(gauge.Value(), 12);
    // Both ways of reading must agree: typing 12 for hand 0 writes the gauge's value, and the hand
    // reports the same number.
    EXPECT_DOUBLE_EQ(gauge.Hands()->Hand(0)->Value(), 12);

    page->ETotalAngle->SetText("200");
    EXPECT_DOUBLE_EQ(gauge.TotalAngle(), 200);
    // The face's angles reach the whole circle, as the scale's do.
    EXPECT_EQ(page->EDisplayTotalAngle->Text(), "360");
    page->UDDisplayTotalAngle->SetPosition(270);
    EXPECT_EQ(gauge.DisplayTotalAngle(), 270);
    page->UDDisplayRotationAngle->SetPosition(300);
    EXPECT_EQ(gauge.DisplayRotationAngle(), 300);
    Check(*page->CBLabelsInside, false);
    EXPECT_FALSE(gauge.LabelsInside());
    ShowTab(*page->PageControl1, page->TabOptions);
    ShowTab(*page->PageControl2, page->TabHand);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "circular-gauge-hands.png"));
}

// The clock opens on the same page class as the circular gauge, with the panels the other way
// round: the clock panel shows and the angles panel is hidden.
TEST_F(GaugePages, ClockShowsItsClockPanel)
{
    auto& clock = AddSampled<TClockGauge>(1);
    auto* page = Open<TCircularGaugeEditor>(clock);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->PanelClock->Visible());
    EXPECT_FALSE(page->PanelAngles->Visible());
    EXPECT_FALSE(page->RGFont->Visible());
    Choose(*page->ComboClock, "Roman");
    EXPECT_EQ(clock.Style(), cgsRoman);
    Check(*page->CBSnap, false);
    EXPECT_FALSE(clock.SnapToSeconds());
}

TEST_F(GaugePages, KnobOpensOnItsOwnOptions)
{
    auto& knob = AddSampled<TKnobGauge>(1);
    auto* page = Open<TKnobGaugeEditor>(knob);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageControl1->ActivePage(), page->TabKnob);
    // The knob's own tab has to come first in the tab order as well as be the active one.
    EXPECT_EQ(page->TabKnob->PageIndex(), 0);
    EXPECT_FALSE(page->CBCircled->Visible());
    Check(*page->CBAxisInside, true);
    Check(*page->CBActiveCenter, true);
    EXPECT_TRUE(knob.AxisInside());
    EXPECT_TRUE(knob.ActiveCenter());
    ShowTab(*page->PageControl4, page->TabHighlight);
    // Counted after the tab has been shown, when whatever it embeds is in place: exactly one
    // control.
    EXPECT_EQ(page->TabHighlight->ControlCount(), 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "knob-gauge-page.png"));
}

TEST_F(GaugePages, NumericMarkersAddedClonedAndDeleted)
{
    auto& gauge = AddSampled<TNumericGauge>(1);
    auto* page = Open<TNumericGaugeEditor>(gauge);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->TabMarkers->TabVisible());
    EXPECT_TRUE(page->RGFont->Visible());
    page->RGFont->SetItemIndex(1);
    page->RGFont->OnClick()(page->RGFont);
    EXPECT_EQ(gauge.DigitalFont(), dfDot);
    Choose(*page->CBPalette, "LED");
    // One entry of the palette is compared as a sample; the rest of the scheme is not checked
    // here.
    EXPECT_EQ(gauge.ColorScheme()[20], GaugeSchemeLED[20]);

    ShowTab(*page->PageControl1, page->TabMarkers);
    TMarkersEditor* markers = page->MarkersPage();
    ASSERT_NE(markers, nullptr);
    // The gauge may already have markers, so positions are taken relative to this count: the added
    // marker is at index count and its clone at count + 1.
    const int count = gauge.Markers().Count();
    markers->BAddClick(markers->BAdd);
    ASSERT_EQ(gauge.Markers().Count(), count + 1);
    TNumericMarker* added = gauge.Markers().Marker(count);
    EXPECT_EQ(added->Text(), "Marker");
    EXPECT_EQ(added->Gauge(), &gauge);
    EXPECT_EQ(markers->SelectedTool(), added);
    markers->BCloneClick(markers->BClone);
    ASSERT_EQ(gauge.Markers().Count(), count + 2);
    TNumericMarker* copy = gauge.Markers().Marker(count + 1);
    // A clone must point back to the same gauge, just as a marker made by the add button does.
    EXPECT_EQ(copy->Gauge(), &gauge);
    EXPECT_EQ(copy->Text(), "Marker");
    // Deleting asks for confirmation. This handler answers yes to a message dialog and cancels any
    // other kind; the previous handler is put back straight after the click, so later dialogs are
    // not answered by this one.
    auto old = SetDialogHandler([](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDCANCEL; });
    markers->BDeleteClick(markers->BDelete);
    SetDialogHandler(old);
    EXPECT_EQ(gauge.Markers().Count(), count + 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "numeric-gauge-markers.png"));
}

TEST_F(GaugePages, CircledGaugeRangeAndHandStyle)
{
    auto& gauge = AddSampled<TGaugeSeries>(1);
    // Chosen before the snapshot, so the page has to read the style from the gauge to show
    // "Triangle", and picking "Line" later is a real change.
    gauge.SetHandStyle(hsTriangle);
    const String before = Stored(gauge);
    auto* page = Open<TGaugeSeriesEditor>(gauge);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(gauge), before);
    EXPECT_EQ(page->CBHandStyle->Text(), "Triangle");
    ASSERT_NE(Tab("Circled"), nullptr);
    EXPECT_EQ(PageIn<TCircledSeriesEditor>(Tab("Circled")), page->CircledPage());

    page->UDMin->SetPosition(40);
    EXPECT_DOUBLE_EQ(gauge.Minimum(), 40);
    // The minimum pushes up the lower bound of the maximum's up-down. With the minimum at 40,
    // asking for a maximum of 20 must leave both the control and the gauge at 40 or more.
    EXPECT_EQ(page->UDMax->Min(), 40);
    page->UDMax->SetPosition(20);
    EXPECT_GE(page->UDMax->Position(), 40);
    EXPECT_GE(gauge.Maximum(), 40);
    Choose(*page->CBHandStyle, "Line");
    EXPECT_EQ(gauge.HandStyle(), hsLine);
    page->RGShape->SetItemIndex(1);
    page->RGShape->OnClick()(page->RGShape);
    EXPECT_EQ(gauge.ShapeStyle(), gsEllipse);
    EXPECT_EQ(page->BTicks->Pen(), static_cast<TPen*>(gauge.GetVertAxis()->Ticks()));

    // Another circled gauge: one "Circled" tab.
    auto& other = AddSampled<TGaugeSeries>(1);
    Open<TGaugeSeriesEditor>(other);
    int circled = 0;
    // Each match adds one to the sum. A result of 2 would mean the first gauge's tab stayed behind
    // when the second page opened.
    for (int i = 0; i < host->PageSeries->PageCount(); ++i) circled += host->PageSeries->Pages(i)->Caption() == "Circled";
    EXPECT_EQ(circled, 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "circled-gauge-page.png"));
}

TEST_F(GaugePages, ActivityGaugeTab)
{
    auto& gauge = AddSampled<TActivityGauge>(3);
    auto* page = Open<TActivityGaugeSeriesEditor>(gauge);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(Tab("Activity Gauge"), nullptr);
    // The pages are nested: the activity gauge page places a pie page in this tab, and the pie
    // page has a circled page of its own.
    EXPECT_EQ(PageIn<TPieSeriesEditor>(Tab("Activity Gauge")), page->PiePage());
    EXPECT_NE(page->PiePage()->CircledPage(), nullptr);
}

}  // namespace
