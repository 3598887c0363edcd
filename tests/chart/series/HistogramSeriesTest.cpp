// Histogram series on the recording canvas: contiguous bars, gaps at nulls, the base of the bars
// and the one-point-wider visible range.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/core/ChartAxis.h"
#include "chart/series/HistogramSeries.h"
#include "tests/chart/series/BarFixtures.h"

namespace {

// Adds nothing to the shared bar fixture but gives these tests a suite name of their own.
class HistogramSuite : public BarSuite {};

// A histogram of values at X 0, 1, 2 ...; a value below 0 is a null point.
THistogramSeries& AddHistogram(TBarChart& c, std::initializer_list<double> values)
{
    auto* series = new THistogramSeries(c.root.get());
    series->SetParentChart(&c.chart);
    series->Marks().SetVisible(false);
    // A null point is stored with the value 0 and the null colour, so it keeps its place on the X
    // axis. A real 0 stays an ordinary point.
    for (const double v : values) series->AppendMainValue(std::max(v, 0.0), String(), v < 0 ? clNullPoint : clAutomatic);
    return *series;
}

// The visible range must be up to date, so call this after a frame. The entries start at the first
// visible point: bars[i] is point i only while that point is 0.
std::vector<TRect> Bars(THistogramSeries& s)
{
    std::vector<TRect> out;
    for (int i = s.FirstVisibleIndex(); i <= s.LastVisibleIndex(); ++i) out.push_back(s.ComputeBinRect(i));
    return out;
}

// Vertical lines the log shows as MoveTo(x,a) LineTo(x,b).
std::vector<std::string> VerticalLines(const TBarChart& c)
{
    std::vector<std::string> out;
    // Only moves and lines are kept, so a pair stays adjacent even if other calls were logged
    // between them.
    const std::vector<std::string> log = c.Shapes({"MoveTo", "LineTo"});
    // Writing the bound as i + 1 < size keeps an empty log from wrapping the unsigned size around.
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        int x0, y0, x1, y1;
        // The ends keep the order in which they were drawn. A move to (50,20) and a line to
        // (50,90) become "50:20-90", and the reverse would not match.
        if (std::sscanf(log[i].c_str(), "MoveTo(%d,%d)", &x0, &y0) == 2 &&
            std::sscanf(log[i + 1].c_str(), "LineTo(%d,%d)", &x1, &y1) == 2 && x0 == x1)
            out.push_back(std::to_string(x0) + ":" + std::to_string(y0) + "-" + std::to_string(y1));
    }
    return out;
}

}  // namespace

TEST_F(HistogramSuite, AdjacentBarsShareOnePixelColumn)
{
    TBarChart c;
    THistogramSeries& s = AddHistogram(c, {3, 5, 2, 4});
    c.Frame();
    const std::vector<TRect> bars = Bars(s);
    ASSERT_EQ(bars.size(), 4u);
    for (size_t i = 1; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        // Right is one past the last column. If bar 0 has Right 101, its last column is 100, and
        // bar 1 starts at that same 100.
        EXPECT_EQ(bars[i].Left, bars[i - 1].Right - 1);
        EXPECT_EQ(bars[i].Top, s.PointScreenY(static_cast<int>(i)));
        EXPECT_EQ(bars[i].Bottom, c.chart.LeftAxis()->EndPixel());
    }
    // The point sits in the middle of its bar.
    EXPECT_NEAR((bars[1].Left + bars[1].Right) / 2.0, s.PointScreenX(1), 1.0);
}

TEST_F(HistogramSuite, NullGapIsClosedByFullHeightEdges)
{
    TBarChart c;
    THistogramSeries& s = AddHistogram(c, {3, 5, -1, 4});
    c.Frame();
    const int base = c.chart.LeftAxis()->EndPixel();
    const std::vector<TRect> bars = Bars(s);
    const std::vector<std::string> lines = VerticalLines(c);
    // The edge of bar 1 is its last column, Right - 1, while bar 3 begins at Left itself. Both
    // strokes run from the bar's top to the axis end, since no neighbour stands beside them to
    // cover part of that height.
    const std::string before = std::to_string(bars[1].Right - 1) + ":" + std::to_string(bars[1].Top) + "-" +
                               std::to_string(base);
    const std::string after = std::to_string(bars[3].Left) + ":" + std::to_string(bars[3].Top) + "-" +
                              std::to_string(base);
    EXPECT_NE(std::find(lines.begin(), lines.end(), before), lines.end()) << before;
    EXPECT_NE(std::find(lines.begin(), lines.end(), after), lines.end()) << after;
    // Two pixels above the base lies inside a drawn bar of either height, so the miss at point 2
    // comes from its being null.
    EXPECT_EQ(s.HitTest((bars[2].Left + bars[2].Right) / 2, base - 2), -1);
    EXPECT_EQ(s.HitTest((bars[3].Left + bars[3].Right) / 2, base - 2), 3);
}

TEST_F(HistogramSuite, BaseOfTheBars)
{
    struct Case {
        const char* name;
        bool useOrigin, inverted;
    };
    for (const Case& k : {Case{"axis end", false, false}, Case{"origin 5", true, false}, Case{"inverted", true, true}}) {
        SCOPED_TRACE(k.name);
        TBarChart c;
        THistogramSeries& s = AddHistogram(c, {2, 8, 6});
        // The origin is set in each case but counts only with UseYOrigin on, so the first case
        // also shows that it is otherwise left alone.
        s.SetYOrigin(5);
        s.SetUseYOrigin(k.useOrigin);
        c.chart.LeftAxis()->SetInverted(k.inverted);
        c.Frame();
        const TChartAxis& axis = *c.chart.LeftAxis();
        const std::vector<TRect> bars = Bars(s);
        // An inverted axis takes precedence over the origin: the base is then the axis' start
        // pixel even though UseYOrigin is on.
        const int expected = k.inverted ? axis.StartPixel() : k.useOrigin ? s.ValueScreenY(5) : axis.EndPixel();
        for (const TRect& r : bars) EXPECT_EQ(r.Bottom, expected);
        // Below the origin the bar reaches down from it.
        if (k.useOrigin && !k.inverted) {
            // The value 2 is below the origin 5 and pixels grow downwards, so Top is the larger
            // number. The rectangle is not put in order, and callers must allow for that.
            EXPECT_GT(bars[0].Top, bars[0].Bottom);
        }
    }
}

TEST_F(HistogramSuite, OuterHalfBarsAreInTheVisibleRange)
{
    TBarChart c;
    THistogramSeries& s = AddHistogram(c, {1, 2, 3, 4, 5, 6, 7});
    TChartAxis& axis = *c.chart.BottomAxis();
    axis.SetAutomatic(false);
    axis.SetMaximum(4.8);
    axis.SetMinimum(2.2);
    c.Frame();
    // A bar reaches half a unit to each side of its point. Bar 2 therefore covers 1.5 to 2.5 and
    // bar 5 covers 4.5 to 5.5, and both show inside 2.2 to 4.8.
    EXPECT_EQ(s.FirstVisibleIndex(), 2);  // points 3 and 4 in view, one more each side
    EXPECT_EQ(s.LastVisibleIndex(), 5);
}

TEST_F(HistogramSuite, LoneBarTakesTheAxisBinWidth)
{
    TBarChart c;
    THistogramSeries& s = AddHistogram(c, {4});
    c.Frame();
    const TRect bar = s.ComputeBinRect(0);
    const int binWidth = c.chart.BottomAxis()->AxisSize();
    // A single point has no neighbour to measure a width from, so the whole axis length serves,
    // widened by 2 pixels with 1 of tolerance.
    EXPECT_NEAR(bar.Right - bar.Left, binWidth + 2, 1);
}

TEST_F(HistogramSuite, HorizontalBarsStackAlongTheVerticalAxis)
{
    TBarChart c;
    auto* s = new THorizHistogramSeries(c.root.get());
    s->SetParentChart(&c.chart);
    s->Marks().SetVisible(false);
    for (const double v : {3.0, 5.0, 2.0}) s->AppendMainValue(v);
    c.Frame();
    const std::vector<TRect> bars = Bars(*s);
    ASSERT_EQ(bars.size(), 3u);
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_EQ(bars[i].Left, c.chart.BottomAxis()->StartPixel());
        // The value runs along the bottom axis here. Right is exclusive, so it is one past the
        // point's pixel.
        EXPECT_EQ(bars[i].Right, s->PointScreenX(static_cast<int>(i)) + 1);
        if (i > 0) {
            EXPECT_EQ(bars[i].Top, bars[i - 1].Bottom + 1);
        }
    }
}
