// The box plot series: statistics over the samples in ascending order, outlier classes, the box,
// median and whiskers, hits, custom statistics and ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/support/Python.h"

namespace {

// Checks the box plot at three levels: the computed statistics, the symbols drawn on the recording
// canvas, and the answers to hit tests and range queries. Unless custom values are in use, a paint
// recomputes the statistics from the samples, so tests that need fixed fences switch custom values
// on first. The samples keep the order in which they were added, and hit tests on outliers answer
// with that index. Quartiles are also compared with numpy when Python is available.
class BoxPlot : public StatsSuite {};

// The samples go into the main value list, so the same helper serves the vertical series, which
// keeps them in Y, and the horizontal one, which keeps them in X.
void AddSamples(TChartSeries& s, const std::vector<double>& values)
{
    for (const double v : values) s.AppendMainValue(v);
}

TEST_F(BoxPlot, StatisticsOfSampleLists)
{
    // For 1..8 the quartiles stand at positions 0.25 * 9 = 2.25 and 0.75 * 9 = 6.75 of the sorted
    // list. Their distance is 4.5, so the inner fences lie 1.5 * 4.5 = 6.75 outside them, at -4.5
    // and 13.5, and the outer ones 13.5 outside, at -11.25 and 20.25. In the last case 14 is still
    // within the inner fence of 15.5 and so becomes the upper adjacent point, while -20 is passed
    // over and 1 is the lower one.
    const struct {
        const char* name;
        std::vector<double> samples;
        double median, q1, q3, if1, if3, of1, of3, ap1, ap3;
    } cases[] = {
        {"1..8", {1, 2, 3, 4, 5, 6, 7, 8}, 4.5, 2.25, 6.75, -4.5, 13.5, -11.25, 20.25, 1, 8},
        {"1..8 shuffled", {5, 8, 1, 4, 7, 2, 6, 3}, 4.5, 2.25, 6.75, -4.5, 13.5, -11.25, 20.25, 1, 8},
        {"one sample", {7}, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        {"equal samples", {3, 3, 3, 3}, 3, 3, 3, 3, 3, 3, 3, 3, 3},
        {"outliers beyond the fences", {1, 2, 3, 4, 5, 6, 7, 8, 14, -20}, 4.5, 1.75, 7.25, -6.5, 15.5, -14.75, 23.75,
         1, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart;
        auto& s = chart.Add<TBoxSeries>();
        AddSamples(s, c.samples);
        // The statistics are computed directly here, without painting a frame.
        s.RecalcStatistics();
        EXPECT_DOUBLE_EQ(s.Median(), c.median);
        EXPECT_DOUBLE_EQ(s.Quartile1(), c.q1);
        EXPECT_DOUBLE_EQ(s.Quartile3(), c.q3);
        EXPECT_DOUBLE_EQ(s.InnerFence1(), c.if1);
        EXPECT_DOUBLE_EQ(s.InnerFence3(), c.if3);
        EXPECT_DOUBLE_EQ(s.OuterFence1(), c.of1);
        EXPECT_DOUBLE_EQ(s.OuterFence3(), c.of3);
        EXPECT_DOUBLE_EQ(s.AdjacentPoint1(), c.ap1);
        EXPECT_DOUBLE_EQ(s.AdjacentPoint3(), c.ap3);
        // The stored order stays as added.
        for (int i = 0; i < s.Count(); ++i) EXPECT_EQ(s.YValues()->ValueAt(i), c.samples[static_cast<size_t>(i)]);
    }
}

TEST_F(BoxPlot, QuartilesMatchWeibullPercentiles)
{
    const std::string python = testsupport::PythonWith("numpy");
    if (python.empty()) GTEST_SKIP() << "python3 with numpy not found";
    // The short lists test the ends: for 10, 20 the first quartile falls at position 0.25 * 3 =
    // 0.75, before the first sample, and is held at 10.
    const std::vector<std::vector<double>> lists = {
        {1, 2, 3, 4, 5, 6, 7, 8}, {9, 1, 4}, {2.5, -1, 7, 7, 3, 11, 0.25}, {10, 20}, {5, 1, 9, 3, 8, 2, 7, 4, 6, 0, 15}};
    for (const auto& list : lists) {
        std::ostringstream args;
        // The trailing comma yields an empty item, which the script drops. The stream writes six
        // significant digits, enough for these samples; a longer value would reach numpy rounded.
        for (const double v : list) args << v << ",";
        const std::string out = testsupport::RunPython(
            python,
            "import sys, numpy\n"
            "v = [float(x) for x in sys.argv[1].split(',') if x]\n"
            "print(repr(float(numpy.percentile(v, 25, method='weibull'))),"
            " repr(float(numpy.percentile(v, 75, method='weibull'))))\n",
            {args.str()});
        std::istringstream in(out);
        double q1 = 0, q3 = 0;
        ASSERT_TRUE(in >> q1 >> q3) << out;
        std::vector<double> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        // The function takes its samples in ascending order, hence the sorted copy; numpy sorts
        // for itself.
        const TBoxStatistics s = ComputeBoxStatistics(sorted, 1.5);
        EXPECT_NEAR(s.Quartile1, q1, 1e-12) << args.str();
        EXPECT_NEAR(s.Quartile3, q3, 1e-12) << args.str();
    }
}

// Symbols the series drew: the box's rectangle, circles of mild and polygons of extreme outliers
// (triangles here), counted against a frame with all three hidden.
struct TDrawn {
    int boxes = 0, mild = 0, extreme = 0;
};

TDrawn Count(TStatsChart& chart)
{
    chart.Frame();
    return {static_cast<int>(chart.Calls("Rectangle").size()), static_cast<int>(chart.Calls("Ellipse").size()),
            static_cast<int>(chart.Calls("Polygon").size())};
}

// Draws the chart twice, with the three symbols shown and then hidden, and returns the difference,
// so rectangles and polygons that belong to other parts of the chart cancel out. Afterwards all
// three are visible, whatever they were before, and extreme outliers stay triangles.
TDrawn Drawn(TStatsChart& chart, TCustomBoxSeries& s)
{
    // Triangles are recorded as polygons, which keeps extreme outliers apart from the ellipses of
    // the mild ones.
    s.ExtrOut()->SetStyle(psTriangle);
    const TDrawn all = Count(chart);
    for (TSeriesPointer* p : {static_cast<TSeriesPointer*>(s.Pointer()), s.MildOut(), s.ExtrOut()}) p->SetVisible(false);
    const TDrawn none = Count(chart);
    for (TSeriesPointer* p : {static_cast<TSeriesPointer*>(s.Pointer()), s.MildOut(), s.ExtrOut()}) p->SetVisible(true);
    return {all.boxes - none.boxes, all.mild - none.mild, all.extreme - none.extreme};
}

// A sample has to lie strictly beyond a fence to change class: 13.5 is no outlier and 20.25 is
// still a mild one.
TEST_F(BoxPlot, OutliersByTheirFence)
{
    // 1..8: inner fences -4.5 / 13.5, outer -11.25 / 20.25.
    const struct {
        const char* name;
        double extra;
        int mild, extreme;
    } cases[] = {
        {"on the inner fence", 13.5, 0, 0},
        {"just beyond the inner fence", 13.6, 1, 0},
        {"on the outer fence", 20.25, 1, 0},
        {"beyond the outer fence", 21, 0, 1},
        {"below the lower outer fence", -12, 0, 1},
        {"between the lower fences", -5, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart;
        // With the legend hidden, nothing it draws can enter the symbol counts.
        chart.chart.Legend()->SetVisible(false);
        auto& s = chart.Add<TBoxSeries>();
        AddSamples(s, {1, 2, 3, 4, 5, 6, 7, 8});
        // Custom values hold the fences still while the extra sample is added. Recomputed with
        // 13.6 among them, the quartiles would be 2.5 and 7.5 and the upper inner fence 7.5 + 1.5
        // * 5 = 15, so 13.6 would no longer be an outlier.
        s.SetUseCustomValues(true);
        s.SetQuartile1(2.25), s.SetQuartile3(6.75), s.SetMedian(4.5);
        s.SetInnerFence1(-4.5), s.SetInnerFence3(13.5), s.SetOuterFence1(-11.25), s.SetOuterFence3(20.25);
        s.SetAdjacentPoint1(1), s.SetAdjacentPoint3(8);
        s.AppendMainValue(c.extra);
        const TDrawn d = Drawn(chart, s);
        EXPECT_EQ(d.mild, c.mild);
        EXPECT_EQ(d.extreme, c.extreme);
        EXPECT_EQ(d.boxes, 1);
    }
}

TEST_F(BoxPlot, BoxMedianAndWhiskersStandOnThePosition)
{
    TStatsChart chart;
    chart.chart.Legend()->SetVisible(false);
    auto& s = chart.Add<TBoxSeries>();
    s.SetPosition(2);
    AddSamples(s, {8, 3, 5, 1, 7, 2, 6, 4});
    chart.chart.BottomAxis()->SetAutomatic(false);
    chart.chart.BottomAxis()->SetMinimum(0);
    chart.chart.BottomAxis()->SetMaximum(4);
    chart.Frame();
    const int x = s.ValueScreenX(2), w = s.Pointer()->HorizSize();
    const TRect box = s.BoxRect();
    // The horizontal size is half the box width, measured to each side of the position. The third
    // quartile gives the top edge, since screen coordinates grow downwards.
    EXPECT_EQ(box, (TRect{x - w, s.ValueScreenY(6.75), x + w, s.ValueScreenY(2.25)}));
    EXPECT_EQ(Drawn(chart, s).boxes, 1);
    // Hits: inside the box (edges included), beside it, and with the box hidden.
    EXPECT_EQ(s.HitTest(box.Left, (box.Top + box.Bottom) / 2), 0);
    EXPECT_EQ(s.HitTest(box.Right + 1, box.Top), -1);
    // Hiding the box also removes it from hit testing, so the same inside point now misses.
    s.Pointer()->SetVisible(false);
    EXPECT_EQ(s.HitTest(box.Left + 1, (box.Top + box.Bottom) / 2), -1);
    // A paint leaves the samples in their stored order.
    EXPECT_EQ(s.YValues()->ValueAt(0), 8);
    EXPECT_EQ(s.YValues()->ValueAt(3), 1);
}

// Samples between the fences are not drawn: a click on one of them is a click on the box.
TEST_F(BoxPlot, AClickOnTheBoxAnswersZeroAndOnAnOutlierItsIndex)
{
    TStatsChart chart;
    auto& s = chart.Add<TBoxSeries>();
    AddSamples(s, {8, 3, 5, 1, 7, 2, 6, 4, 30});
    chart.Frame();
    // Index 2 holds the value 5, which lies inside the box from 2.5 to 7.5; the answer is 0 for
    // the box, not 2 for the sample.
    EXPECT_EQ(s.HitTest(s.PointScreenX(2), s.PointScreenY(2)), 0);
    // With nine samples the upper outer fence is 7.5 + 3 * 5 = 22.5, so 30 is an extreme outlier
    // and answers with its own index.
    EXPECT_EQ(s.HitTest(s.PointScreenX(8), s.PointScreenY(8)), 8);
    s.ExtrOut()->SetVisible(false);
    EXPECT_EQ(s.HitTest(s.PointScreenX(8), s.PointScreenY(8)), -1);
}

TEST_F(BoxPlot, ExtremesOfBothOrientations)
{
    TStatsChart chart;
    auto& up = chart.Add<TBoxSeries>();
    auto& side = chart.Add<THorizBoxSeries>();
    for (TCustomBoxSeries* s : {static_cast<TCustomBoxSeries*>(&up), static_cast<TCustomBoxSeries*>(&side)}) {
        AddSamples(*s, {1, 2, 3, 4, 5, 6, 7, 8});
        s->SetPosition(3);
    }
    // The vertical series spans only its position on X and its samples on Y; the horizontal one
    // swaps the two.
    EXPECT_EQ(up.LowestX(), 3);
    EXPECT_EQ(up.HighestX(), 3);
    EXPECT_EQ(up.LowestY(), 1);
    EXPECT_EQ(up.HighestY(), 8);
    EXPECT_EQ(side.LowestY(), 3);
    EXPECT_EQ(side.HighestX(), 8);
    // Custom statistics widen the value range to the outer fences.
    up.SetUseCustomValues(true);
    up.SetOuterFence1(-11.25);
    up.SetOuterFence3(20.25);
    EXPECT_EQ(up.LowestY(), -11.25);
    EXPECT_EQ(up.HighestY(), 20.25);
    EXPECT_EQ(side.GetSampleValues(), side.XValues());
    EXPECT_EQ(side.XValues()->Name(), "Samples");
}

TEST_F(BoxPlot, CustomStatisticsAreDrawnAsSetAndStored)
{
    TStatsChart chart;
    auto& s = chart.Add<TBoxSeries>();
    AddSamples(s, {1, 2, 3, 4, 5, 6, 7, 8});
    // Without custom values this setting lasts only until the next paint.
    s.SetQuartile1(100);
    chart.Frame();
    EXPECT_EQ(s.Quartile1(), 2.25);  // recomputed at the paint
    s.SetUseCustomValues(true);
    s.SetQuartile1(3);
    s.SetQuartile3(5);
    chart.Frame();
    EXPECT_EQ(s.Quartile1(), 3);
    EXPECT_EQ(s.BoxRect().Bottom, s.ValueScreenY(3));
    EXPECT_EQ(s.BoxRect().Top, s.ValueScreenY(5));
}

TEST_F(BoxPlot, SampleDataAndGalleryLook)
{
    TStatsChart chart;
    auto& a = chart.Add<TBoxSeries>();
    auto& b = chart.Add<TBoxSeries>();
    a.FillWithSamples(10);
    // A request for n samples stores n - 1 here: 10 gives 9 and 3 gives 2. The last one is minus
    // twice the first, which puts it on the other side of zero.
    EXPECT_EQ(a.Count(), 9);
    EXPECT_EQ(a.YValues()->ValueAt(8), -2 * a.YValues()->ValueAt(0));
    a.FillWithSamples(3);
    EXPECT_EQ(a.Count(), 2);
    // The call on the second series prepares both: the first is refilled from 2 to 9 samples, and
    // they take positions 1 and 2 so that the boxes stand side by side.
    b.SetupGalleryPreview();
    EXPECT_EQ(a.Position(), 1);
    EXPECT_EQ(b.Position(), 2);
    EXPECT_EQ(a.Count(), 9);
    EXPECT_EQ(b.Count(), 19);
    EXPECT_EQ(b.Pointer()->HorizSize(), 12);
}

}  // namespace
