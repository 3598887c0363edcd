// The series band and region tools: the band's polygons for each condition against a table
// worked out in values, stairs, a band against a fixed value, its blend and depth; the region
// cut to its bounds with interpolated ends and its base line.
#include <functional>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Canvas.h"

// Hears the series' drawing stages after the tools before it in the list.
class TStageSpy : public TZebCustomTool {
    TV_CLASS(TStageSpy, TZebCustomTool)
public:
    using TZebCustomTool::TZebCustomTool;
    // With no callback set this does nothing, so the spy can sit in the chart before a test gives
    // it work.
    void SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage) override
    {
        if (OnStage) OnStage(series, stage);
    }
    std::function<void(TChartSeries*, TSeriesDrawStage)> OnStage;
};

TV_PUBLISHED(TStageSpy) {}

namespace {

// A point in axis values, not pixels. Tests write their tables in these and turn them into pixels
// through At or Screen.
struct TValuePoint {
    double x, y;
};
using TValuePolygon = std::vector<TValuePoint>;

// Fixture with a line that crosses a level four times and a band tool between the two. The axes
// are fixed, so a value keeps its pixel when a test changes points or the bound value, and
// expected polygons can be worked out in values first.
class SeriesBandTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // One crosses the level of the other four times: below, above, below, above, below.
        const double ys[] = {10, 50, 30, 70, 20};
        // Both series get the same X values here, so the band needs no interpolated points besides
        // the crossings. The test with other X values replaces the points of two.
        for (int i = 0; i < 5; ++i) {
            one.InsertXY(i, ys[i]);
            two.InsertXY(i, 40);
        }
        for (TLineSeries* s : {&one, &two}) s->SetParentChart(&chart);
        // Automatic scaling is switched off before the ranges are applied, so 0 to 4 and 0 to 100
        // stay in force whatever points the tests add or remove.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 4);
        chart.LeftAxis()->ApplyRange(0, 100);
        band.SetParentChart(&chart);
        band.SetSeries(&one);
        band.SetSeries2(&two);
        // Drawn once everything is attached, because the expected pixels in the tests are read
        // back from the series through their axes.
        Frame();
    }
    // Converts through one, even for points that belong to two or to the bound value. That holds
    // as long as both series are plotted on the same pair of axes.
    TPoint At(double x, double y) const { return {one.ValueScreenX(x), one.ValueScreenY(y)}; }
    // Keeps the order of polygons and of the points in them. A comparison with the result
    // therefore also checks where a polygon starts and which way it runs, not just its shape.
    std::vector<std::vector<TPoint>> Screen(const std::vector<TValuePolygon>& polygons) const
    {
        std::vector<std::vector<TPoint>> out;
        for (const TValuePolygon& polygon : polygons) {
            out.emplace_back();
            for (const TValuePoint& p : polygon) out.back().push_back(At(p.x, p.y));
        }
        return out;
    }

    // The form is passed as owner and these references delete nothing themselves, which is what
    // lets a test free one of the objects early.
    TLineSeries& one = *new TLineSeries(form.get());
    TLineSeries& two = *new TLineSeries(form.get());
    TSeriesBandTool& band = *new TSeriesBandTool(form.get());
};

TEST_F(SeriesBandTest, EachConditionFillsItsStretchesClosedAtTheCrossings)
{
    // An expected polygon runs along one from left to right and returns along two from right to
    // left. The crossings come from linear interpolation: from 10 to 50 the level is reached at 0
    // + 30/40 = 0.75, from 50 to 30 at 1 + 10/20 = 1.5, from 30 to 70 at 2 + 10/40 = 2.25, and
    // from 70 to 20 at 3 + 30/50 = 3.6. Points of two inside a stretch stay on the way back, such
    // as (2, 40).
    struct Case {
        TBandCondition condition;
        std::vector<TValuePolygon> expected;
    };
    // The crossings with the level 40: 0.75, 1.5, 2.25 and 3.6.
    const Case cases[] = {
        {bcAll,
         {{{0, 10}, {1, 50}, {2, 30}, {3, 70}, {4, 20}, {4, 40}, {3, 40}, {2, 40}, {1, 40}, {0, 40}}}},
        {bcLower,
         {{{0, 10}, {0.75, 40}, {0, 40}},
          {{1.5, 40}, {2, 30}, {2.25, 40}, {2, 40}},
          {{3.6, 40}, {4, 20}, {4, 40}}}},
        {bcHigher, {{{0.75, 40}, {1, 50}, {1.5, 40}, {1, 40}}, {{2.25, 40}, {3, 70}, {3.6, 40}, {3, 40}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TBandConditionNames[c.condition]);
        band.SetCondition(c.condition);
        EXPECT_EQ(band.BandPolygons(), Screen(c.expected));
        // Each one filled once, in the band's colour.
        band.Brush()->SetColor(clRed);
        int filled = 0;
        // The recorded log writes clRed as 0000FF, the red byte last, so counting that brush
        // leaves out polygons filled in other colours. The expected counts are 1, 3 and 2.
        for (const std::string& line : Record().Calls("Polygon")) filled += line.find("brush=0000FF") != std::string::npos;
        EXPECT_EQ(filled, static_cast<int>(c.expected.size()));
    }
}

// The spy is added after the band, so at a given stage it counts what the band has already drawn.
// The counts are running totals: behind, the band is there before one and must not be drawn again
// at two; in front, the total stays 0 until two is finished.
TEST_F(SeriesBandTest, BehindTheBandComesBeforeEitherSeriesInFrontAfterBoth)
{
    band.Brush()->SetColor(clRed);
    auto& spy = *new TStageSpy(form.get());
    spy.SetParentChart(&chart);
    for (const bool behind : {true, false}) {
        SCOPED_TRACE(behind);
        band.SetDrawBehindSeries(behind);
        std::vector<std::string> seen;
        // The callback reads the log while the frame is still being recorded. It refers to seen,
        // which is new in each pass, so it has to be set again each time.
        spy.OnStage = [&](TChartSeries* series, TSeriesDrawStage stage) {
            int bands = 0;
            for (const std::string& line : recording->Calls("Polygon")) bands += line.find("brush=0000FF") != std::string::npos;
            seen.push_back(std::string(series == &one ? "one" : "two") + (stage == sdsBeforePoints ? " before " : " after ") +
                           std::to_string(bands));
        };
        Record();
        const std::vector<std::string> expected =
            behind ? std::vector<std::string>{"one before 1", "one after 1", "two before 1", "two after 1"}
                   : std::vector<std::string>{"one before 0", "one after 0", "two before 0", "two after 1"};
        EXPECT_EQ(seen, expected);
    }
    // The callback still refers to locals of the loop, so the spy goes now instead of staying in
    // the chart until the form is torn down.
    spy.Free();
}

TEST_F(SeriesBandTest, SeriesOfOtherXValuesAreComparedAlongXWhereBothHavePoints)
{
    // The level 40 with points at 0.5, 2.5 and 4 only: compared with the first series at every X
    // either has from 0.5 on.
    two.RemoveAllPoints();
    for (const double x : {0.5, 2.5, 4.0}) two.InsertXY(x, 40);
    band.SetCondition(bcLower);
    Frame();
    // At 0.5 the first series has no point, so its value is interpolated: 10 + 0.5 * 40 = 30.
    // Nothing is filled from 0 to 0.5, where the second series has not started.
    EXPECT_EQ(band.BandPolygons(), Screen({{{0.5, 30}, {0.75, 40}, {0.5, 40}},
                                           {{1.5, 40}, {2, 30}, {2.25, 40}, {2, 40}},
                                           {{3.6, 40}, {4, 20}, {4, 40}}}));
    band.SetCondition(bcHigher);
    // The point of two at 2.5 adds a corner to both edges: (2.5, 50) on one, interpolated between
    // 30 and 70, and (2.5, 40) on the way back. The reverse happens at 1 and 3, where the points
    // belong to one and the level is interpolated.
    EXPECT_EQ(band.BandPolygons(), Screen({{{0.75, 40}, {1, 50}, {1.5, 40}, {1, 40}},
                                           {{2.25, 40}, {2.5, 50}, {3, 70}, {3.6, 40}, {3, 40}, {2.5, 40}}}));
}

TEST_F(SeriesBandTest, StairsStepAtEachPointAndCloseWithAStepWhereTheyCannotCross)
{
    one.SetStairs(true);
    Frame();
    band.SetSeries2(nullptr);
    band.SetBoundValue(0);
    // In stairs a value holds until the next X and then jumps, so a point adds a corner at the old
    // value and one at its own, such as (1, 10) then (1, 50). The first point has no earlier value
    // and appears twice. Against a fixed value the way back needs two corners, (4, 0) and (0, 0).
    EXPECT_EQ(band.BandPolygons(), Screen({{{0, 10},
                                            {0, 10},
                                            {1, 10},
                                            {1, 50},
                                            {2, 50},
                                            {2, 30},
                                            {3, 30},
                                            {3, 70},
                                            {4, 70},
                                            {4, 20},
                                            {4, 0},
                                            {0, 0}}}));
    band.SetSeries2(&two);
    band.SetCondition(bcLower);
    const std::vector<std::vector<TPoint>> polygons = band.BandPolygons();
    // The steps lie at 10 from 0 to 1, 50 to 2, 30 to 3, 70 to 4, then drop to 20 at the last
    // point. That gives three stretches below 40. The assertion also guards the index into the
    // first polygon, which ends on the vertical rise at X 1 and not at the sloped crossing 0.75.
    ASSERT_EQ(polygons.size(), 3u);
    // Below the level from 0 up to the rise at 1.
    EXPECT_EQ(polygons[0], Screen({{{0, 10}, {0, 10}, {1, 10}, {1, 40}, {0, 40}}})[0]);
}

TEST_F(SeriesBandTest, WithoutASecondSeriesTheBandReachesTheBoundValue)
{
    band.SetBoundValue(60);
    // Freeing the series must also clear the tool's reference to it. The bound value was set while
    // two was still there and takes over from here without being set again.
    two.Free();
    EXPECT_EQ(band.Series2(), nullptr);
    EXPECT_EQ(band.BandPolygons(),
              Screen({{{0, 10}, {1, 50}, {2, 30}, {3, 70}, {4, 20}, {4, 60}, {0, 60}}}));
}

TEST_F(SeriesBandTest, TransparencyBlendsTheFillAndA3DChartFillsAtTheDeeperSeries)
{
    band.Brush()->SetColor(clRed);
    // At X 0.2 the first series stands at 10 + 0.2 * 40 = 18 and the second at 40, so the value 30
    // is well inside the band and off both lines.
    const TPoint inside = At(0.2, 30);
    for (const int transparency : {0, 50}) {
        SCOPED_TRACE(transparency);
        band.SetTransparency(transparency);
        const TColor pixel = Record().Bitmap().Canvas()->Pixels(inside.X, inside.Y);
        if (transparency == 0)
            EXPECT_EQ(pixel, clRed);
        else
            EXPECT_TRUE(pixel != clRed && pixel != clWhite) << std::hex << pixel;
    }
    band.SetTransparency(0);
    chart.SetView3D(true);
    TRecordingCanvas& canvas = Record();
    // The band belongs at the deeper of the two series. A depth of 0 would make the shifted
    // polygon equal to the flat one and the check below would prove nothing, hence the assertion.
    const int z = std::max(one.DepthRange().start, two.DepthRange().start);
    ASSERT_GT(z, 0);
    std::string expected = "Polygon(";
    bool firstPoint = true;
    // BandPolygons gives the points without depth. In this view a depth of z moves a point z
    // pixels right and z pixels up, which the expected text adds by hand.
    const std::vector<std::vector<TPoint>> polygons = band.BandPolygons();
    ASSERT_EQ(polygons.size(), 1u);
    for (const TPoint& p : polygons[0]) {
        expected += (firstPoint ? "" : " ") + std::to_string(p.X + z) + "," + std::to_string(p.Y - z);
        firstPoint = false;
    }
    EXPECT_TRUE(Logged(canvas, expected + ")")) << expected;
}

// Reuses the series and axes of the band fixture. The band is made inactive so that its fill does
// not mix with the region's in the recorded calls, and automatic bounds are off so that the tests'
// own bounds count.
class SeriesRegionTest : public SeriesBandTest {
protected:
    void SetUp() override
    {
        SeriesBandTest::SetUp();
        band.SetActive(false);
        region.SetParentChart(&chart);
        region.SetSeries(&one);
        region.SetAutoBounds(false);
        Frame();
    }
    // The polygon starts with the series' points between the bounds, and edge receives how many
    // there are. Four closing points follow: the series at the upper bound, the base line below
    // it, the base line at the lower bound, and the series at the lower bound.
    std::vector<TPoint> Polygon(int& edge) const { return region.RegionPolygon(edge); }

    TSeriesRegionTool& region = *new TSeriesRegionTool(form.get());
};

TEST_F(SeriesRegionTest, BoundsAreCutToTheDataAndEndsBetweenPointsInterpolate)
{
    struct Case {
        const char* name;
        double lower, upper;
        std::vector<TValuePoint> edge;
        TValuePoint a, d;  // the series' value at the upper and the lower bound
    };
    // Ends between points are interpolated: at 3.5 the value is 70 - 0.5 * 50 = 45, at 1.25 it is
    // 50 - 0.25 * 20 = 45. A bound that falls on a point gives that point twice, once in the edge
    // and once among the closing points. Two bounds between neighbouring points leave the edge
    // empty, and the region is just the four closing points.
    const Case cases[] = {
        {"between points", 0.5, 3.5, {{1, 50}, {2, 30}, {3, 70}}, {3.5, 45}, {0.5, 30}},
        {"beyond the data", -5, 20, {{0, 10}, {1, 50}, {2, 30}, {3, 70}, {4, 20}}, {4, 20}, {0, 10}},
        {"on points", 1, 3, {{1, 50}, {2, 30}, {3, 70}}, {3, 70}, {1, 50}},
        {"between the same two points", 1.25, 1.75, {}, {1.75, 35}, {1.25, 45}},
    };
    const int base = chart.LeftAxis()->EndPixel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        region.SetLowerBound(c.lower);
        region.SetUpperBound(c.upper);
        std::vector<TPoint> expected;
        for (const TValuePoint& p : c.edge) expected.push_back(At(p.x, p.y));
        const TPoint a = At(c.a.x, c.a.y), d = At(c.d.x, c.d.y);
        expected.insert(expected.end(), {a, {a.X, base}, {d.X, base}, d});
        // Starts at a value no count can have, so a call that left edge unwritten would show up,
        // also in the case that expects 0.
        int edge = -1;
        EXPECT_EQ(Polygon(edge), expected);
        EXPECT_EQ(edge, static_cast<int>(c.edge.size()));
    }
    // Both bounds lie past the last X of 4. They are not pulled back onto the data, as 20 is in
    // the table above; there is nothing to fill.
    region.SetLowerBound(5);
    region.SetUpperBound(8);
    int edge = -1;
    EXPECT_TRUE(Polygon(edge).empty()) << "bounds that miss the data";
}

TEST_F(SeriesRegionTest, TheBaseLineSitsAtTheOriginWithinThePlot)
{
    struct Case {
        bool useOrigin;
        double origin;
        int base;
    };
    const int end = chart.LeftAxis()->EndPixel();
    // The origin 20 lies within the axis range and gives its own pixel. At -50 it is below the
    // axis minimum, so the base stops at the end of the axis, and with UseOrigin off the 20 is
    // ignored.
    for (const Case c : {Case{true, 20, one.ValueScreenY(20)}, Case{true, -50, end}, Case{false, 20, end}}) {
        SCOPED_TRACE(c.origin);
        region.SetUseOrigin(c.useOrigin);
        region.SetOrigin(c.origin);
        region.SetLowerBound(1);
        region.SetUpperBound(3);
        int edge = 0;
        const std::vector<TPoint> points = Polygon(edge);
        // Bounds 1 and 3 take in three points, and the four closing ones make 7. The base line is
        // then at indices 4 and 5, between the two ends on the series at 3 and 6.
        ASSERT_EQ(points.size(), 7u);
        EXPECT_EQ(points[4].Y, c.base);
        EXPECT_EQ(points[5].Y, c.base);
    }
}

TEST_F(SeriesRegionTest, TheFillHasNoOutlineAndThePensDrawTheEdgeAndTheClosingLines)
{
    region.SetLowerBound(1);
    region.SetUpperBound(3);
    region.SetColor(clRed);
    region.Pen()->SetColor(clBlue);
    region.OriginPen()->SetVisible(true);
    TRecordingCanvas& canvas = Record();
    int edge = 0;
    const std::vector<TPoint> points = Polygon(edge);
    // Writes points in the form the recorded calls use, x,y pairs parted by single spaces, so
    // whole calls can be compared as text.
    const auto text = [](std::vector<TPoint> pts) {
        std::string s;
        for (const TPoint& p : pts) s += (s.empty() ? "" : " ") + std::to_string(p.X) + "," + std::to_string(p.Y);
        return s;
    };
    EXPECT_TRUE(Logged(canvas, "Polygon(" + text(points) + ") brush=0000FF"));
    // The polygon is split at edge: the first three points are one polyline, the remaining four
    // another that goes down to the base, along it and back up. The second one is why the origin
    // pen had to be made visible.
    EXPECT_TRUE(Logged(canvas, "Polyline(" + text({points.begin(), points.begin() + edge}) + ")"));
    EXPECT_TRUE(Logged(canvas, "Polyline(" + text({points.begin() + edge, points.end()}) + ")"));
}

}  // namespace
