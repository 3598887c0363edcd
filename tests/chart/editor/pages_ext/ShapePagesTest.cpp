// The funnel, pyramid, volume pipe and calendar pages: what opening shows, what each control
// writes, numbers typed as text and the tabs that fill on their first visit.
#include <gtest/gtest.h>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/pages/series/CalendarSeriesEditor.h"
#include "chart/editor/pages/series/FunnelSeriesEditors.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/editor/pages_ext/ExtPageHost.h"

namespace {

using ShapePages = ExtPageHost;

// The state is set before the handler runs, so the handler reads the new value from the box. A box
// without a handler is only set, since calling an empty one would fail.
void Click(TCheckBox& box, bool checked)
{
    box.SetChecked(checked);
    if (box.OnClick()) box.OnClick()(&box);
}

TEST_F(ShapePages, EachOpensOnItsOwnPageWritingNothing)
{
    // This array and the page names below run in parallel: entry i of one belongs to entry i of
    // the other. A new series needs an entry in both and a higher loop bound.
    TChartSeries* series[] = {&AddSampled<TFunnelSeries>(), &AddSampled<TPyramidSeries>(),
                              &AddSampled<TVolumePipeSeries>(), &AddSampled<TCalendarSeries>(0)};
    const char* pages[] = {"TFunnelSeriesEditor", "TPyramidSeriesEditor", "TVolumePipeSeriesEditor",
                           "TCalendarSeriesEditor"};
    for (int i = 0; i < 4; ++i) {
        const String before = Stored(*series[i]);
        // The four pages have different types, so each is opened through the common form class and
        // told apart by its class name.
        TCustomForm* page = Open<TCustomForm>(*series[i]);
        ASSERT_NE(page, nullptr) << pages[i];
        EXPECT_EQ(page->ClassName(), pages[i]);
        EXPECT_EQ(Stored(*series[i]), before) << pages[i];
    }
}

TEST_F(ShapePages, FunnelLimitWithinTheUpDownsRange)
{
    // The control shows whole numbers from 1 to 50 in these cases: 30 fits, 75 is shown as 50 and
    // 0.4 as 1, not 0.
    const struct {
        double limit;
        int shown;
    } cases[] = {{30, 30}, {75, 50}, {0.4, 1}};
    for (const auto& c : cases) {
        auto& funnel = AddSampled<TFunnelSeries>();
        funnel.SetDifferenceLimit(c.limit);
        auto& page = *Open<TFunnelSeriesEditor>(funnel);
        EXPECT_EQ(page.DifLimit->Position(), c.shown) << c.limit;
        // The series must keep its exact limit although the control shows another number. If
        // filling the control wrote back, 75 would become 50 and 0.4 would become 1.
        EXPECT_DOUBLE_EQ(funnel.DifferenceLimit(), c.limit) << "opening wrote the limit";
    }
    auto& funnel = AddSampled<TFunnelSeries>();
    auto& page = *Open<TFunnelSeriesEditor>(funnel);
    page.Edit1->SetText("12");
    EXPECT_DOUBLE_EQ(funnel.DifferenceLimit(), 12);
    // The two buttons must hold the series' own pens, each a different one, so that an edit made
    // through a button reaches the series directly.
    EXPECT_EQ(page.ButtonPen1->Pen(), funnel.LinesPen());
    EXPECT_EQ(page.ButtonPen2->Pen(), funnel.Pen());
    EXPECT_EQ(page.AboveColor->LinkedObject(), &funnel);
    EXPECT_EQ(page.BelowColor->LinkedPropertyName(), "BelowColor");
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "funnel-page.png"));
}

TEST_F(ShapePages, PyramidColourSizeAndTabs)
{
    auto& pyramid = AddSampled<TPyramidSeries>();
    auto& page = *Open<TPyramidSeriesEditor>(pyramid);
    // An automatic colour shows the default box checked and disabled.
    EXPECT_TRUE(page.CBDefColor->Checked());
    EXPECT_FALSE(page.CBDefColor->Enabled());
    // While each point has its own colour, the button for the single series colour is disabled.
    // Clearing the box has to enable it again.
    Click(*page.CBColorEach, true);
    EXPECT_TRUE(pyramid.ColorEachPoint());
    EXPECT_FALSE(page.BColor->Enabled());
    Click(*page.CBColorEach, false);
    EXPECT_TRUE(page.BColor->Enabled());

    // Setting the colour on the series and then calling the button's handler stands in for a
    // finished colour dialog. The handler has to enable the default box, as there is now an
    // explicit colour to drop.
    pyramid.SetSeriesColor(clRed);
    page.BColor->OnClick()(page.BColor);  // the dialog wrote the colour
    EXPECT_TRUE(page.CBDefColor->Enabled());
    // Checking the default box removes the stored colour, and the box returns to the disabled
    // state it had on opening.
    Click(*page.CBDefColor, true);
    EXPECT_FALSE(pyramid.IsSeriesColorStored());
    EXPECT_FALSE(page.CBDefColor->Enabled());

    page.Edit1->SetText("35");
    EXPECT_EQ(pyramid.SizePercent(), 35);
    page.TBTransp->SetPosition(40);
    EXPECT_EQ(pyramid.Transparency(), 40);

    // Both tabs are visited twice in alternation, so an editor created per visit would leave two
    // controls on each.
    for (int visit = 0; visit < 2; ++visit) {
        ShowTab(*page.PageControl1, page.TabBorder);
        ShowTab(*page.PageControl1, page.TabPattern);
    }
    EXPECT_EQ(page.TabBorder->ControlCount(), 1);
    EXPECT_EQ(page.TabPattern->ControlCount(), 1);
}

TEST_F(ShapePages, VolumePipeConeGradientAndBrush)
{
    auto& pipe = AddSampled<TVolumePipeSeries>();
    // This direction is set before opening to test the fallback: it is not top-bottom, so the
    // combo has to show its second row, index 1.
    pipe.Gradient()->SetDirection(gdBottomTop);
    auto& page = *Open<TVolumePipeSeriesEditor>(pipe);
    EXPECT_EQ(page.CBDirection->ItemIndex(), 1) << "any direction but top-bottom shows \"Left Right\"";
    EXPECT_EQ(page.Edit2->Text(), "30");

    page.Edit2->SetText("45");
    EXPECT_EQ(pipe.ConePercent(), 45);
    // After 45 is accepted, none of these texts may change it. "4x" is the telling one, as reading
    // only its leading digit would store 4.
    for (const char* text : {"", "-", "4x"}) {
        page.Edit2->SetText(text);
        EXPECT_EQ(pipe.ConePercent(), 45) << '"' << text << '"';
    }

    Choose(*page.CBDirection, "Top Bottom");
    EXPECT_EQ(pipe.Gradient()->Direction(), gdTopBottom);
    // This row writes gdRightLeft, not a value named after its caption. "Top Bottom" is chosen
    // first, so this choice is a real change.
    Choose(*page.CBDirection, "Left Right");
    EXPECT_EQ(pipe.Gradient()->Direction(), gdRightLeft);

    Click(*page.CheckGradient, true);
    EXPECT_TRUE(pipe.Gradient()->Visible());
    // The box works in reverse to a fill switch: checked makes the brush clear, unchecked makes it
    // solid again.
    Click(*page.CheckBox1, true);
    EXPECT_EQ(pipe.Brush()->Style(), bsClear);
    Click(*page.CheckBox1, false);
    EXPECT_EQ(pipe.Brush()->Style(), bsSolid);

    page.TBTransp->SetPosition(25);
    EXPECT_EQ(pipe.Transparency(), 25);
    EXPECT_EQ(page.LTransp->Caption(), "25");

    // Each tab is shown twice in a row, so showing the tab that is already active must not fill it
    // again.
    for (TTabSheet* tab : {page.TabBorder, page.TabLines, page.TabPattern}) {
        ShowTab(*page.PageControl1, tab);
        ShowTab(*page.PageControl1, tab);
        EXPECT_EQ(tab->ControlCount(), 1) << tab->Caption();
    }
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "volume-pipe-page.png"));
}

TEST_F(ShapePages, CalendarSwitchesWriteTheirParts)
{
    auto& calendar = AddSampled<TCalendarSeries>(0);
    auto& page = *Open<TCalendarSeriesEditor>(calendar);
    const struct {
        TCheckBox* box;
        bool (*read)(const TCalendarSeries&);
    } cases[] = {
        {page.CBWeekDays, [](const TCalendarSeries& s) { return s.WeekDays()->Visible(); }},
        {page.CBWeekUpper, [](const TCalendarSeries& s) { return s.WeekDays()->UpperCase(); }},
        {page.CBTrailing, [](const TCalendarSeries& s) { return s.Trailing()->Visible(); }},
        {page.CBToday, [](const TCalendarSeries& s) { return s.Today()->Visible(); }},
        {page.CBMonths, [](const TCalendarSeries& s) { return s.Months()->Visible(); }},
        {page.CBMonthUpper, [](const TCalendarSeries& s) { return s.Months()->UpperCase(); }},
        {page.CBPrevious, [](const TCalendarSeries& s) { return s.PreviousButtonVisible(); }},
        {page.CBNext, [](const TCalendarSeries& s) { return s.NextButtonVisible(); }},
    };
    // Each box is paired with a function that reads the one property it should write, so a box
    // wired to another part fails under its own name.
    for (const auto& c : cases) {
        // Off, on, off covers a change in both directions whatever the starting state, even if the
        // first step changes nothing.
        for (bool on : {false, true, false}) {
            Click(*c.box, on);
            EXPECT_EQ(c.read(calendar), on) << c.box->Name();
        }
    }
    // Each cell kind has its own shape editor, bound to its cell, its tabs in its page control.
    TZebCustomShape* cells[] = {calendar.Days(),   calendar.WeekDays(), calendar.Today(),
                                calendar.Sunday(), calendar.Trailing(), calendar.Months()};
    // The index is shared by CellEditor, CellPages and the array above, from 0 for the days to 5
    // for the months, so their order must agree. The null check stops the test before the editor
    // is used.
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(page.CellEditor(i), nullptr) << i;
        EXPECT_EQ(page.CellEditor(i)->Shape(), cells[i]) << i;
        EXPECT_GT(page.CellPages[i]->PageCount(), 0) << i;
    }
    ShowTab(*page.PageControl1, page.TabLines);
    EXPECT_EQ(page.TabLines->ControlCount(), 1);
}

TEST_F(ShapePages, CalendarWithoutWeekdaysMovesTheDaysUp)
{
    auto& calendar = AddSampled<TCalendarSeries>(0);
    auto& page = *Open<TCalendarSeriesEditor>(calendar);
    // Both values are read before the click because the checks are relative. Hiding the weekday
    // names removes one row: days starting in row 1 of 7 would then start in row 0 of 6.
    const int firstRow = calendar.FirstDayRow(), rows = calendar.RowCount();
    Click(*page.CBWeekDays, false);
    EXPECT_EQ(calendar.FirstDayRow(), firstRow - 1);
    EXPECT_EQ(calendar.RowCount(), rows - 1);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "calendar-page.png"));
    EXPECT_TRUE(testkit::RenderToPng(*chart, ::testing::TempDir() + "calendar-no-weekdays.png"));
}

TEST_F(ShapePages, CalendarButtonBoxesFollowTheButtons)
{
    const struct {
        bool previous, next, active;
    } cases[] = {{true, true, true}, {false, true, true}, {true, false, true}, {true, true, false}};
    // The button and active states are set before Open, since the boxes are expected to take them
    // from the series while the page opens.
    for (const auto& c : cases) {
        auto& calendar = AddSampled<TCalendarSeries>(0);
        calendar.SetPreviousButtonVisible(c.previous);
        calendar.SetNextButtonVisible(c.next);
        calendar.SetActive(c.active);
        auto& page = *Open<TCalendarSeriesEditor>(calendar);
        // A box is checked only if its button is visible and the series is active. In the last
        // case both buttons are switched on, yet the inactive series leaves both boxes unchecked.
        EXPECT_EQ(page.CBPrevious->Checked(), c.previous && c.active);
        EXPECT_EQ(page.CBNext->Checked(), c.next && c.active);
    }
}

}  // namespace
