// The high-low line series: pen and series colour, the line and its end symbols, hits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"

namespace {

class HighLowLine : public StatsSuite {};

TEST_F(HighLowLine, PenColourAndSeriesColourFollowEachOther)
{
    TStatsChart chart;
    auto& s = chart.Add<THighLowLineSeries>();
    s.Pen()->SetColor(0x123456);
    EXPECT_EQ(s.SeriesColor(), 0x123456);
    s.SetSeriesColor(0x654321);
    EXPECT_EQ(s.Pen()->Color(), 0x654321);
}

TEST_F(HighLowLine, HitsOnTheLineAndSymbolsOnly)
{
    TStatsChart chart;
    auto& s = chart.Add<THighLowLineSeries>();
    s.AppendHighLow(0, 10, 2);
    s.AppendHighLow(1, 8, 8);  // low equals high: a zero-length line
    s.AppendHighLow(2, 6, 1);
    s.HighPointer()->SetVisible(false);
    s.LowPointer()->SetVisible(false);
    chart.Frame();
    const int x = s.PointScreenX(0), mid = (s.ValueScreenY(10) + s.ValueScreenY(2)) / 2;
    const struct {
        int x, y, index;
    } cases[] = {
        {x, mid, 0},
        {x + 1, mid, -1},  // one pixel beside the line
        {x - 1, mid, -1},
        {x, s.ValueScreenY(10) - 2, -1},  // beyond the high end
    };
    for (const auto& c : cases) EXPECT_EQ(s.HitTest(c.x, c.y), c.index) << c.x << "," << c.y;
    s.HighPointer()->SetVisible(true);
    EXPECT_EQ(s.HitTest(x + 2, s.ValueScreenY(10) - 2), 0);  // inside the high symbol
}

TEST_F(HighLowLine, ZeroLengthLineDrawsBothSymbolsInOnePlace)
{
    TStatsChart chart;
    auto& s = chart.Add<THighLowLineSeries>();
    s.AppendHighLow(0, 8, 8);
    s.AppendHighLow(1, 9, 3);
    chart.Frame();
    const std::vector<std::string> symbols = chart.Calls("Rectangle");
    EXPECT_GE(symbols.size(), 4u);  // two points, two symbols each
}

}  // namespace
