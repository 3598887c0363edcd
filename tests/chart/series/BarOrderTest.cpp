// Which bars a frame visits and in which order, horizontal margins and stacks, the gallery and
// sample data of bar series.
#include <limits>
#include <vector>

#include "BarFixtures.h"
#include "chart/canvas/Gradient.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartPage.h"

namespace {

// Both values are negative and the axis is inverted, yet the room asked for still lies on the left
// alone.
TEST_F(BarSuite, InvertedAxisKeepsTheMarksMarginOnTheLeft)
{
    TBarChart c;
    auto& s = c.Add<THorizBarSeries>({-5, -3});
    s.Marks().SetVisible(true);
    c.chart.BottomAxis()->SetInverted(true);
    c.Frame();
    int left = 0, right = 0;
    s.MeasureHorizMargins(left, right);
    EXPECT_GT(left, 0);
    EXPECT_EQ(right, 0);
}

// The order of a self-stacked point follows the sign of its value and the direction of the axis,
// not its side of the origin.
TEST_F(BarSuite, SelfStackedHorizontalBarsOrderBySignOfX)
{
    TBarChart c;
    auto& s = c.Add<THorizBarSeries>({3, -2}, mbSelfStack);
    // An origin of 5 lies above both values, so a rule that compared them with the origin would
    // give both points the same answer. Only the sign tells 3 from -2.
    s.SetYOrigin(5);
    EXPECT_TRUE(s.IsStackOrderForward(0));  // 3 lies below YOrigin but above 0
    EXPECT_FALSE(s.IsStackOrderForward(1));
    c.chart.BottomAxis()->SetInverted(true);
    EXPECT_FALSE(s.IsStackOrderForward(0));
    EXPECT_TRUE(s.IsStackOrderForward(1));
}

// Points 1 and 3 are negative, 0 and 2 positive. The negative ones come first from the highest
// index down, then the positive ones from the lowest up, which gives 3, 1, 0, 2. Inverting the
// axis gives exactly the reverse list.
TEST_F(BarSuite, SelfStackDrawsBelowOriginFirstInReverse)
{
    TBarChart c;
    TBarSeries& s = c.Add({1, -2, 2, -1}, mbSelfStack);
    c.Frame();
    std::vector<int> order;
    s.GetPointDrawOrder(0, 3, order, true);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 2}));
    c.chart.BottomAxis()->SetInverted(true);
    s.GetPointDrawOrder(0, 3, order, true);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, 3}));
    // Other modes walk in index order.
    s.SetMultiBar(mbSide);
    s.GetPointDrawOrder(0, 3, order, true);
    // The vector still held four entries from the call before, so the method must clear what it is
    // given even when it adds nothing.
    EXPECT_TRUE(order.empty());
}

// Series 1 is negative and goes first, followed by 0 and 3, which share its group. Series 2 has a
// group of its own and comes last although it was added before 3.
TEST_F(BarSuite, StackOrderPutsNegativeBarsUnderTheirGroup)
{
    TBarChart c;
    c.Add({2}, mbStacked);
    c.Add({-1}, mbStacked);
    c.Add({3}, mbStacked).SetStackGroup(1);
    TBarSeries& last = c.Add({4}, mbStacked);
    std::vector<int> order;
    last.GetStackDrawOrder(0, 4, order, 0);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 3, 2}));
}

// A page of more points than an int counts, with a slot for the side margins, lays the bars out.
TEST_F(BarSuite, PagesOfTheMostPointsKeepTheMarginSlotInRange)
{
    TBarChart c;
    TBarSeries& s = c.Add({1, 2, 3});
    s.SetSideMargins(true);
    // One more slot on top of this count would overflow a signed int, so MaxBarPoints has to stop
    // at the maximum.
    c.chart.Pages()->SetMaxPointsPerPage(std::numeric_limits<int>::max());
    c.Frame();
    EXPECT_EQ(s.MaxBarPoints, std::numeric_limits<int>::max());
}

TEST_F(BarSuite, OnePointPerPageShowsNothingPastTheSeries)
{
    TBarChart c;
    TBarSeries& s = c.Add({1, 2});
    // The longer series gives the chart a third page, where the first series has no point left.
    c.Add({1, 2, 3});
    c.chart.Pages()->SetMaxPointsPerPage(1);
    c.chart.Pages()->SetCurrent(2);
    s.FindVisibleRange();
    EXPECT_EQ(s.FirstVisibleIndex(), 1);
    EXPECT_EQ(s.LastVisibleIndex(), 1);
    // Page 3 would show index 2, but the series ends at index 1. Both ends of the range are then
    // -1, which means nothing is visible.
    c.chart.Pages()->SetCurrent(3);
    s.FindVisibleRange();
    EXPECT_EQ(s.FirstVisibleIndex(), -1);
    EXPECT_EQ(s.LastVisibleIndex(), -1);
}

// The point at 3.2 lies 0.2 past the axis end, 1/15 of the axis length. Half of a 60 pixel bar, 30
// pixels, still reaches into the plot as long as the axis is shorter than 450 pixels. Half of a 2
// pixel bar does not.
TEST_F(BarSuite, BarReachingIntoThePlotIsDrawn)
{
    TBarChart c;
    TBarSeries& s = c.Add({});
    for (const double x : {0.0, 1.0, 2.0, 3.2}) s.InsertXY(x, 5);
    s.SetCustomBarWidth(60);
    TChartAxis& bottom = *c.chart.BottomAxis();
    bottom.SetAutomatic(false);
    bottom.SetMinimum(0);
    bottom.SetMaximum(3);
    c.Frame();
    s.FindVisibleRange();
    EXPECT_EQ(s.LastVisibleIndex(), 3);
    s.SetCustomBarWidth(2);
    c.Frame();
    s.FindVisibleRange();
    EXPECT_EQ(s.LastVisibleIndex(), 2);
}

TEST_F(BarSuite, GalleryStackStyleMakesACompanion)
{
    TBarChart c;
    TBarSeries& s = c.Add({1, 2, 3});
    s.SetBarWidthPercent(60);
    // The style number is the zero-based position in the list of ListGalleryStyles, so 5 is
    // "Stack" and 7 below is "Self Stacked".
    s.ApplyGalleryStyle(5);
    ASSERT_EQ(c.chart.NumSeries(), 2);
    auto* other = dynamic_cast<TBarSeries*>(c.chart.GetSeriesAt(1));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(s.MultiBar(), mbStacked);
    EXPECT_EQ(other->MultiBar(), mbStacked);
    // The three points from the start are gone: applying the style leaves both series with two
    // points.
    EXPECT_EQ(s.Count(), 2);
    EXPECT_EQ(other->Count(), 2);
    EXPECT_TRUE(other->Gradient()->Visible());
    // The width was set to 60 before the style was applied, so this shows that the companion takes
    // it over from the first series.
    EXPECT_EQ(other->BarWidthPercent(), 60);
    EXPECT_FALSE(s.Marks().Visible());
    // With company already there, no third series.
    s.ApplyGalleryStyle(7);
    EXPECT_EQ(c.chart.NumSeries(), 2);
    EXPECT_EQ(other->MultiBar(), mbSelfStack);
}

TEST_F(BarSuite, GalleryListsTheBarStyles)
{
    TBarChart c;
    TBarSeries& s = c.Add({1});
    std::vector<String> names;
    // The order matters as much as the names, because ApplyGalleryStyle is called with the
    // position.
    s.ListGalleryStyles([&](const String& name) { names.push_back(name); });
    EXPECT_EQ(names, (std::vector<String>{"Normal", "Colors", "Pyramid", "Ellipse", "Inv. Pyramid", "Stack",
                                          "Stack 100%", "Self Stacked", "Sides", "Side All"}));
}

TEST_F(BarSuite, SamplesBesideOwnXValuesAddTheCount)
{
    TBarChart c;
    TBarSeries& a = c.Add({});
    for (const double x : {10.0, 20.0, 30.0}) a.InsertXY(x, 1);
    TBarSeries& b = c.Add({});
    // Asking for 4 while the neighbour has 3 points tells the two counts apart: the call adds what
    // was asked for, and only the default count follows the neighbour.
    b.AddRandomPoints(4, false);
    EXPECT_EQ(b.Count(), 4);
    EXPECT_EQ(b.DefaultSampleCount(), 3);
}

}  // namespace
