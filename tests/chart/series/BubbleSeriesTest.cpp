// Bubble series on the recording canvas: pointer sizing from the radius, the axis ranges that make
// room for the bubbles, the legend circle and clicks inside the circle.
#include <gtest/gtest.h>

#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/PointSeriesUnits.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series/PointSeriesFixtures.h"

namespace {

// Adds nothing to the fixture. It only gives these tests a suite name of their own.
class BubbleSuite : public BarSuite {};

}  // namespace

TEST_F(BubbleSuite, PointerTakesTheRadiusInPixels)
{
    struct Case {
        const char* name;
        bool squared;
        double radius;
    };
    for (const Case& k : {Case{"radius 0", true, 0}, Case{"squared", true, 10}, Case{"stretched", false, 10},
                          Case{"stretched radius 0", false, 0}}) {
        SCOPED_TRACE(k.name);
        TBarChart c;
        TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
        s.AddBubble(5, 50, k.radius);
        FixAxes(c, 100, 10);
        s.SetSquared(k.squared);
        c.Frame();
        // Sizes the pointer for this one point from its radius. The frame has to come first,
        // because the conversion to pixels needs the laid-out axes.
        s.PreparePointer(0);
        const int vert = c.chart.LeftAxis()->PixelSpan(k.radius);
        const int horiz = c.chart.BottomAxis()->PixelSpan(k.radius);
        EXPECT_EQ(s.Pointer()->VertSize(), vert);
        // Squared takes the vertical scale for both directions, which keeps the bubble round.
        // Otherwise each direction uses its own axis.
        EXPECT_EQ(s.Pointer()->HorizSize(), k.squared ? vert : horiz);
        // The fractional size carries the radius only for a round bubble. A 0 leaves the separate
        // horizontal and vertical sizes in force.
        EXPECT_FLOAT_EQ(s.Pointer()->FractionalSize(), k.squared ? static_cast<float>(vert) : 0.0f);
        if (k.radius > 0) {
            EXPECT_NE(vert, horiz);  // the two scales differ, so the test tells them apart
        }
    }
}

TEST_F(BubbleSuite, TurningSquaredOffStretchesAfterADrawing)
{
    TBarChart c;
    TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
    s.AddBubble(5, 50, 10);
    FixAxes(c, 100, 10);
    const auto drawnSize = [&c] {
        const std::vector<std::string> ellipses = c.Shapes({"Ellipse"});
        int l = 0, t = 0, r = 0, b = 0;
        // Any count other than one ellipse leaves the four numbers at 0, and the size checks below
        // then fail.
        if (ellipses.size() == 1) std::sscanf(ellipses[0].c_str(), "Ellipse(%d,%d,%d,%d)", &l, &t, &r, &b);
        return std::pair{r - l, b - t};
    };
    c.Frame();
    const int vert = c.chart.LeftAxis()->PixelSpan(10), horiz = c.chart.BottomAxis()->PixelSpan(10);
    const auto [w0, h0] = drawnSize();
    // The pointer size is a radius, so the ellipse is twice as wide. The tolerance of 2 allows for
    // rounding at the edges.
    EXPECT_NEAR(w0, 2 * vert, 2);
    EXPECT_NEAR(h0, 2 * vert, 2);
    // The first frame has left a fractional size in the pointer. If it stayed there, the second
    // frame would draw a circle again.
    s.SetSquared(false);
    c.Frame();
    const auto [w1, h1] = drawnSize();
    EXPECT_NEAR(w1, 2 * horiz, 2);
    EXPECT_NEAR(h1, 2 * vert, 2);
}

// The range takes the edge of every bubble, not the centres: the lowest is 10 - 5 = 5 against 20 -
// 2 = 18, the highest 20 + 2 = 22 against 10 + 5 = 15.
TEST_F(BubbleSuite, VerticalRangeReachesTheBubbleEdges)
{
    TBarChart c;
    TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
    s.AddBubble(0, 10, 5);
    s.AddBubble(1, 20, 2);
    EXPECT_DOUBLE_EQ(s.LowestY(), 5);
    EXPECT_DOUBLE_EQ(s.HighestY(), 22);
}

TEST_F(BubbleSuite, LegendSymbolIsACircleOnTheSmallerSide)
{
    TBarChart c;
    TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
    s.AddBubble(0, 10, 5);
    c.Frame();
    c.canvas->ClearLog();
    // The rectangle is 30 wide and 14 high, so the circle has to take its diameter from the
    // height. The limits of 13 and 15 below allow one pixel either way.
    s.FillLegendSymbol(-1, {10, 10, 40, 24});
    const std::vector<std::string> ellipses = c.Shapes({"Ellipse"});
    ASSERT_EQ(ellipses.size(), 1u);
    int l, t, r, b;
    // Stops here if the entry cannot be read, since the four numbers have no value before.
    ASSERT_EQ(std::sscanf(ellipses[0].c_str(), "Ellipse(%d,%d,%d,%d)", &l, &t, &r, &b), 4) << ellipses[0];
    EXPECT_EQ(r - l, b - t);  // round
    EXPECT_LE(b - t, 15);
    EXPECT_GE(b - t, 13);
}

TEST_F(BubbleSuite, ClickCountsInsideTheCircleOnly)
{
    TBarChart c;
    TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
    s.AddBubble(5, 50, 20);
    FixAxes(c, 100, 10);
    c.Frame();
    const int x = s.PointScreenX(0), y = s.PointScreenY(0);
    const int r = c.chart.LeftAxis()->PixelSpan(20);
    // The offsets of 2 and 3 pixels below make sense only on a large circle. With r = 40, the
    // corner point at 37 and 37 is about 52 from the centre, clearly outside, while half of r in
    // both directions is about 28 and inside.
    ASSERT_GT(r, 20);
    EXPECT_EQ(s.HitTest(x + r / 2, y - r / 2), 0);
    EXPECT_EQ(s.HitTest(x + r - 2, y), 0);
    // Inside the bounding square, outside the circle.
    EXPECT_EQ(s.HitTest(x + r - 3, y - r + 3), -1);
    // The pointer keeps the size the drawing left.
    EXPECT_EQ(s.Pointer()->VertSize(), r);
}

TEST_F(BubbleSuite, DefaultsAndRegistration)
{
    TBarChart c;
    TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
    EXPECT_TRUE(s.Squared());
    EXPECT_TRUE(s.ColorEachPoint());
    EXPECT_EQ(s.Pointer()->Style(), psCircle);
    EXPECT_FALSE(s.Pointer()->MayChangeSize());
    EXPECT_EQ(s.RadiusValues()->Name(), "Radius");
    EXPECT_EQ(s.DefaultSampleCount(), 8);
    EXPECT_EQ(EditorFormClassNameOf(TBubbleSeries::StaticClass()), "TBubbleSeriesEditor");

    StartBubbleUnit();
    StartBubbleUnit();  // counted: one registration
    // Counts the entries, because a second registration would show up as a duplicate in the list.
    int found = 0;
    for (const auto& t : RegisteredSeriesTypes())
        if (t->SeriesClass == &TBubbleSeries::StaticClass()) {
            ++found;
            EXPECT_EQ(t->NumGallerySeries, 1);
            EXPECT_EQ(t->GalleryPageText(), TxtStandard);
        }
    EXPECT_EQ(found, 1);
    // One stop for each start. The type leaves the list with the last one, and an unbalanced count
    // would keep it registered for the tests that follow.
    StopBubbleUnit();
    StopBubbleUnit();
    for (const auto& t : RegisteredSeriesTypes()) EXPECT_NE(t->SeriesClass, &TBubbleSeries::StaticClass());
}

TEST_F(BubbleSuite, SampleDataIsReproducible)
{
    const auto sample = [] {
        TBarChart c;
        TBubbleSeries& s = AddPointSeries<TBubbleSeries>(c);
        // The generator has one global seed. Setting it right before filling makes both runs draw
        // the same numbers, whatever used the generator earlier.
        RandSeed = 77;
        s.FillWithSamples();
        std::vector<double> values;
        for (int i = 0; i < s.Count(); ++i)
            values.insert(values.end(), {s.XValues()->ValueAt(i), s.YValues()->ValueAt(i), s.RadiusValues()->ValueAt(i)});
        return values;
    };
    const std::vector<double> first = sample();
    // Eight samples, the default count, with an X, a Y and a radius each: 24 numbers.
    EXPECT_EQ(first.size(), 3u * 8);
    // The second run builds a new chart, so equal values can come only from the seed and not from
    // data left over.
    EXPECT_EQ(first, sample());
}
