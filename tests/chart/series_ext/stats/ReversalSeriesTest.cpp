// Renko bricks and Kagi swings: counts, ranges and what a frame draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"

namespace {

class Reversal : public StatsSuite {};

TEST_F(Reversal, RenkoBrickCountRoundsTwiceAsDescribed)
{
    const struct {
        double a, b, box, bricks;
    } cases[] = {
        {10, 10.6, 1, 1},    // 0.6 boxes already lays one
        {10, 10.4, 1, 0},
        {0, 0.5, 1, 0},      // half-way goes to the even integer
        {0, 1.5, 1, 2},
        {0, 2.5, 1, 2},
        {0, 2.495, 1, 2},    // 2.495 -> 2.50 at two decimals, then even
        {0, 3.495, 1, 4},
        {5, 2, 1, 3},        // direction does not matter
        {0, 1, 0, 0},        // a zero box lays nothing
        {0, 1, -1, 0},
        {0, 3e9, 1, 3e9},    // more than an int counts
        {0, 1e308, 1, 1e308},  // a hundred times the boxes is beyond a double
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenkoBrickCount(c.a, c.b, c.box), c.bricks) << c.a << " " << c.b << " " << c.box;
}

TEST_F(Reversal, RenkoBricksAndRanges)
{
    const struct {
        std::vector<double> values;
        int bricks;
        double low, high;
    } cases[] = {
        {{10, 11, 12, 11, 9}, 4, 9, 12},
        {{10, 10.2, 9.9, 10.4}, 0, 9.9, 10.4},  // never half a box away: value range, no bricks
        {{10}, 0, 10, 10},
        {{10, 13}, 3, 10, 13},
        {{10, 7, 8, 10}, 5, 7, 10},              // down three, turn: level 8, up two more to 10
    };
    for (const auto& c : cases) {
        TStatsChart chart;
        auto& renko = chart.Add<TRenkoSeries>();
        double x = 0;
        for (const double v : c.values) renko.InsertXY(x++, v);
        EXPECT_EQ(renko.CalcBricks(false), c.bricks);
        EXPECT_DOUBLE_EQ(renko.LowestX(), -0.5);
        EXPECT_DOUBLE_EQ(renko.HighestX(), c.bricks - 0.5);
        EXPECT_DOUBLE_EQ(renko.LowestY(), c.low);
        EXPECT_DOUBLE_EQ(renko.HighestY(), c.high);
    }
}

TEST_F(Reversal, RenkoDrawsEachBrickInItsSwingColour)
{
    TStatsChart chart;
    auto& renko = chart.Add<TRenkoSeries>();
    renko.SetUpSwingColor(0x00FF00);
    renko.SetDownSwingColor(0x0000FF);
    AddValues(renko, {10, 11, 12, 11, 9});
    chart.Frame();
    const std::vector<std::string> bricks = chart.Calls("RectangleAtZ");
    ASSERT_EQ(bricks.size(), 4u);
    std::vector<std::string> fills;
    for (const std::string& line : chart.CallsStartingWith("Polygon"))
        fills.push_back(line.substr(line.find("brush=")));
    ASSERT_GE(fills.size(), 4u);
    const std::vector<std::string> last(fills.end() - 4, fills.end());
    EXPECT_EQ(last, (std::vector<std::string>{"brush=00FF00", "brush=00FF00", "brush=0000FF", "brush=0000FF"}));
    EXPECT_EQ(renko.FormatLegendText(0, TLegendTextStyle{}), "Up");
    EXPECT_EQ(renko.FormatLegendText(1, TLegendTextStyle{}), "Down");
    EXPECT_EQ(renko.GetPointCount(), 2);
}

// Bricks narrower than a pixel are drawn a pixel column's worth at a time: a rise of 10^5 bricks
// costs the plot's columns, not the bricks, and still covers their whole height and width.
TEST_F(Reversal, RenkoBricksNarrowerThanAPixelCostTheColumns)
{
    TStatsChart chart;
    auto& renko = chart.Add<TRenkoSeries>();
    AddValues(renko, {0, 1e5});
    chart.Frame();
    const std::vector<std::string> bricks = chart.Calls("RectangleAtZ");
    EXPECT_GT(bricks.size(), 50u);
    EXPECT_LE(bricks.size(), 400u);
    TRect all{400, 300, 0, 0};
    for (const std::string& b : bricks) {
        TRect r;
        ASSERT_EQ(std::sscanf(b.c_str(), "RectangleAtZ(%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom), 4);
        all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right), std::max(all.Bottom, r.Bottom)};
    }
    const TRect plot = chart.chart.ChartRect();
    EXPECT_LE(std::abs(all.Left - plot.Left), 1);
    EXPECT_LE(std::abs(all.Right - plot.Right), 1);
    EXPECT_LE(std::abs(all.Top - plot.Top), 1);
    EXPECT_LE(std::abs(all.Bottom - plot.Bottom), 1);
}

// Moves of more bricks than an int counts lay them all. Before, a series stopped at 10^9 bricks:
// 0, 10^9, 0 showed only the rise, and 0 -> 10^12 ended at X and Y 10^9.
TEST_F(Reversal, RenkoCountsBricksPastTheIntRange)
{
    const struct {
        const char* name;
        std::vector<double> values;
        double bricks, low, high;
    } cases[] = {
        {"a rise of 10^9 and the fall back", {0, 1e9, 0}, 1'999'999'999, 0, 1e9},
        {"a rise of 10^12", {0, 1e12}, 1e12, 0, 1e12},
        {"swings of 4 x 10^9", {0, 2e9, -2e9, 2e9, -2e9}, 2e9 + 3 * (4e9 - 1), -2e9, 2e9},
        {"a fall from a negative start", {-1e10, -3e10}, 2e10, -3e10, -1e10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart;
        auto& renko = chart.Add<TRenkoSeries>();
        double x = 0;
        for (const double v : c.values) renko.InsertXY(x++, v);
        EXPECT_EQ(renko.CalcBricks(false), c.bricks);
        EXPECT_DOUBLE_EQ(renko.HighestX(), c.bricks - 0.5);
        EXPECT_DOUBLE_EQ(renko.LowestY(), c.low);
        EXPECT_DOUBLE_EQ(renko.HighestY(), c.high);
    }
}

// 0, 10^9, 0 draws the rise over the left half of the plot and the fall over the right half, each
// brick a pixel column's worth at a time.
TEST_F(Reversal, RenkoDrawsARiseAndAFallOfABillionBricks)
{
    TStatsChart chart;
    auto& renko = chart.Add<TRenkoSeries>();
    renko.SetUpSwingColor(0x00FF00);
    renko.SetDownSwingColor(0x0000FF);
    AddValues(renko, {0, 1e9, 0});
    chart.Frame();
    // The extent of the bricks of each colour: a brick's rectangle, then its filled polygon.
    struct TExtent {
        TRect all{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        int bricks = 0;
    } up, down;
    const std::vector<std::string>& log = chart.canvas->Log();
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        TRect r;
        if (std::sscanf(log[i].c_str(), "RectangleAtZ(%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom) != 4) continue;
        const std::string& fill = log[i + 1];
        const bool rising = fill.ends_with("brush=00FF00");
        ASSERT_TRUE(rising || fill.ends_with("brush=0000FF")) << fill;
        TExtent& e = rising ? up : down;
        e.all = {std::min(e.all.Left, r.Left), std::min(e.all.Top, r.Top), std::max(e.all.Right, r.Right),
                 std::max(e.all.Bottom, r.Bottom)};
        ++e.bricks;
    }
    const TRect plot = chart.chart.ChartRect();
    const int middle = renko.GetHorizAxis()->ValueToPixel(1e9 - 0.5);
    ASSERT_GT(up.bricks, 0);
    ASSERT_GT(down.bricks, 0) << "the fall is missing";
    EXPECT_LE(up.bricks + down.bricks, 2 * (plot.Right - plot.Left) + 4);
    EXPECT_LE(std::abs(up.all.Left - plot.Left), 1);
    EXPECT_LE(std::abs(up.all.Right - middle), 1);
    EXPECT_LE(std::abs(down.all.Left - middle), 1);
    EXPECT_LE(std::abs(down.all.Right - plot.Right), 1);
    for (const TRect& r : {up.all, down.all}) {
        EXPECT_LE(std::abs(r.Top - plot.Top), 1);
        EXPECT_LE(std::abs(r.Bottom - plot.Bottom), 1);
    }
}

TEST_F(Reversal, KagiSwings)
{
    const struct {
        std::vector<double> values;
        bool absolute;
        double amount;
        int swings;
    } cases[] = {
        {{100, 105, 110, 104, 112}, false, 0.03, 3},
        {{100, 105, 110, 108, 111}, false, 0.03, 1},  // a small move back neither reverses nor ends it
        {{100, 100, 100}, false, 0.03, 0},
        {{100}, false, 0.03, 0},
        {{10, 11, 10.9, 11.5, 11.4}, true, 0, 4},      // amount 0: every move back turns
        {{10, 11, 10.9, 11.5, 11.4}, true, 0.5, 1},
    };
    for (const auto& c : cases) {
        TStatsChart chart;
        auto& kagi = chart.Add<TKagiSeries>();
        kagi.SetAbsoluteReversal(c.absolute);
        kagi.SetReversalAmount(c.amount);
        double x = 0;
        for (const double v : c.values) kagi.InsertXY(x++, v);
        EXPECT_EQ(kagi.CalcSwings(false), c.swings) << testing::PrintToString(c.values);
        EXPECT_DOUBLE_EQ(kagi.HighestX(), c.swings - 1);
    }
}

TEST_F(Reversal, KagiDrawsTheSwingsWithThickAndThinPens)
{
    TStatsChart chart;
    auto& kagi = chart.Add<TKagiSeries>();
    AddValues(kagi, {100, 105, 110, 104, 112});
    chart.Frame();
    // Vertical 100-110 on swing 0, the join at 110, 110-104 on swing 1, the join at 104, then
    // 104-104 and 104-112 on swing 2: six lines, all thick (no sell or buy symbol).
    const std::vector<std::string> lines = chart.Calls("LineTo");
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(kagi.UpSwing()->Width(), 3);
    EXPECT_EQ(kagi.GetLegendColor(0), kagi.UpSwing()->Color());
    EXPECT_EQ(kagi.GetLegendColor(1), kagi.DownSwing()->Color());
}

}  // namespace
