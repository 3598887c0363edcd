// The linear gauge: its bar, scale steps and label order, the maximum indicator and an empty scale.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/canvas/Shadow.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

// Checks the linear gauge by drawing it on a canvas that logs its calls, then reading either the
// gauge's own geometry or the log. Labels pulls the drawn texts out of the log, which lets tests
// compare the scale's labels and their order. Most tests set values or options first and call
// Frame before they look, because rectangles such as ScaleRect and GaugeBounds follow from the
// layout. The cases cover both orientations, values off the scale, a scale of zero length and a
// 3-D view.
class LinearGaugeTest : public GaugeSuite {};

// The texts of the logged TextOut calls, in order.
std::vector<std::string> Labels(const TGaugeChart& chart)
{
    // Each text is taken from the first quote to the last, so quotes inside a label survive. A
    // line with fewer than two quotes is skipped.
    std::vector<std::string> texts;
    for (const std::string& line : chart.CallsStartingWith("TextOut")) {
        const size_t a = line.find('"'), b = line.rfind('"');
        if (a != std::string::npos && b > a) texts.push_back(line.substr(a + 1, b - a - 1));
    }
    return texts;
}

TEST_F(LinearGaugeTest, ScaleStepAndLabelOrder)
{
    // An increment of 0 leaves the step to the gauge, which picks 10 on the 0 to 100 scale and so
    // draws 11 labels. A step of 25 gives 0, 25, 50, 75 and 100, which is 5. The vertical scale is
    // drawn from its high end, so 100 comes first.
    struct Case {
        bool horizontal;
        double increment;
        std::vector<std::string> first3;
        size_t count;
    };
    for (const Case& c : {Case{true, 0, {"0", "10", "20"}, 11}, Case{false, 0, {"100", "90", "80"}, 11},
                          Case{true, 25, {"0", "25", "50"}, 5}}) {
        SCOPED_TRACE(std::to_string(c.horizontal) + " " + std::to_string(c.increment));
        TGaugeChart chart;
        auto& g = chart.Add<TLinearGauge>();
        g.SetValueFormat("0");
        g.SetHorizontal(c.horizontal);
        // The orientation decides which axis ScaleAxis returns, so it is set before the increment.
        g.ScaleAxis()->SetIncrement(c.increment);
        chart.Frame();
        const std::vector<std::string> labels = Labels(chart);
        // This has to stop the test on a mismatch, since the next line reads three elements
        // without checking that they exist.
        ASSERT_EQ(labels.size(), c.count);
        EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3), c.first3);
    }
}

TEST_F(LinearGaugeTest, BarFollowsTheValue)
{
    TGaugeChart chart;
    auto& g = chart.Add<TLinearGauge>();
    // A value at the start of the scale draws no bar rectangle, which makes this frame the base
    // for the count. At 50 the bar covers half the scale and HorizSize holds half of that: a
    // ScaleRect 198 wide gives (198 + 2) / 4 = 50.
    g.SetValue(0);
    chart.Frame();
    const size_t withoutBar = chart.CallsStartingWith("Rectangle").size();
    g.SetValue(50);
    chart.Frame();
    // Half the bar's length from its start.
    EXPECT_EQ(g.Hand()->HorizSize(), (g.ScaleRect.Width() + 2) / 4);
    EXPECT_EQ(chart.CallsStartingWith("Rectangle").size(), withoutBar + 1);
}

// A value far beyond the scale (typed into the page's value box, or read from data) draws a bar
// that stops at the pixel bound.
TEST_F(LinearGaugeTest, ValuesFarBeyondTheScaleDrawABarInPixelBounds)
{
    // The first value is the largest 32-bit int and the others are close to the limits of a
    // double. Converting an out-of-range double to int is undefined in C++, so the position must
    // be limited before it becomes a pixel. The negative value is why the check below takes the
    // absolute position.
    for (const double value : {2147483647.0, 1e308, -1e308}) {
        SCOPED_TRACE(value);
        TGaugeChart chart;
        auto& g = chart.Add<TLinearGauge>();
        g.SetValue(value);
        chart.Frame();
        EXPECT_LE(std::abs(g.PixelOf(value)), MaxPixelCoordinate);
        EXPECT_LE(g.Hand()->HorizSize(), MaxPixelCoordinate);
    }
}

// A gauge is drawn in the plane of the screen whatever the chart's view: in a turned 3-D chart the
// bar and the highest-value marker stay on the flat scale.
TEST_F(LinearGaugeTest, BarAndIndicatorStayFlatInATurned3DChart)
{
    std::vector<std::vector<std::string>> shapes;
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "2-D");
        TGaugeChart chart;
        chart.chart.SetView3D(view3D);
        // The rotation and elevation are the same in both passes, so the 3-D switch is the only
        // difference between the two drawings.
        chart.chart.View3DOptions()->SetOrthogonal(false);
        chart.chart.View3DOptions()->SetRotation(330);
        chart.chart.View3DOptions()->SetElevation(340);
        auto& g = chart.Add<TLinearGauge>();
        g.SetValue(60);
        chart.Frame();
        // The opening bracket is part of the prefix: without it, "Rectangle" would also match
        // RectangleAtZ, one of the calls that must not occur.
        std::vector<std::string> drawn = chart.CallsStartingWith("Rectangle(");
        for (const std::string& line : chart.CallsStartingWith("Polygon(")) drawn.push_back(line);
        for (const char* projected : {"RectangleAtZ(", "DrawBox(", "PolygonXYZ(", "TriangleAtZ("})
            EXPECT_TRUE(chart.CallsStartingWith(projected).empty()) << projected;
        shapes.push_back(drawn);
    }
    EXPECT_EQ(shapes[0], shapes[1]);
}

TEST_F(LinearGaugeTest, IndicatorKeepsTheHighestValue)
{
    TGaugeChart chart;
    auto& g = chart.Add<TLinearGauge>();
    // The value goes up to 150, past the scale's end at 100, and back to 20. The maximum must keep
    // 150, and its pixel position must lie beyond BarLength instead of being cut off there.
    g.SetValue(150);
    g.SetValue(20);
    EXPECT_EQ(g.MaxValue, 150);
    chart.Frame();
    EXPECT_GT(g.PixelOf(g.MaxValue), g.BarLength());
}

TEST_F(LinearGaugeTest, EmptyScaleDrawsNoTicksAndPutsEverythingAtTheStart)
{
    TGaugeChart chart;
    auto& g = chart.Add<TLinearGauge>();
    // With both ends at 0 the range is 0, and a position worked out as a share of the range would
    // divide by zero. PixelOf has to answer 0 for any value, including 50, which is off the scale.
    g.SetMaximum(0);
    g.SetValue(0);
    chart.Frame();
    EXPECT_EQ(g.ValueRange, 0);
    EXPECT_TRUE(Labels(chart).empty());
    EXPECT_EQ(g.PixelOf(g.MaxValue), 0);
    EXPECT_EQ(g.PixelOf(50), 0);
}

TEST_F(LinearGaugeTest, OrientationPicksTheScaleAxisAndBarShape)
{
    TGaugeChart chart;
    auto& g = chart.Add<TLinearGauge>();
    chart.Frame();
    EXPECT_EQ(g.ScaleAxis(), g.GetHorizAxis());
    EXPECT_GT(g.ScaleRect.Width(), g.ScaleRect.Height());
    // Style 1 turns the gauge upright and also changes the marker to a left-pointing triangle. A
    // second Frame is needed before ScaleRect shows the new shape.
    g.ApplyGalleryStyle(1);
    chart.Frame();
    EXPECT_FALSE(g.Horizontal());
    EXPECT_EQ(g.ScaleAxis(), g.GetVertAxis());
    EXPECT_GT(g.ScaleRect.Height(), g.ScaleRect.Width());
    EXPECT_EQ(g.MaxValueIndicator()->Style(), psLeftTriangle);
}

}  // namespace

namespace {

TEST_F(LinearGaugeTest, FrameShadowAndEmbossTakeRoomFromTheLayout)
{
    TGaugeChart chart;
    auto& g = chart.Add<TLinearGauge>();
    chart.Frame();
    // A copy of the undecorated bounds, so that the checks measure only what the shadow of 6 and
    // the emboss of 2 take away.
    const TRect plain = g.GaugeBounds;
    TFramedBorder& frame = *g.Frame();
    frame.SetVisible(true);
    frame.Shadow()->SetVisible(true);
    frame.Shadow()->SetSize(6);
    frame.Emboss()->SetVisible(true);
    frame.Emboss()->SetSize(2);
    chart.Frame();
    // The shadow falls right and down, the emboss left and up.
    EXPECT_EQ(g.GaugeBounds.Left, plain.Left + 2);
    EXPECT_EQ(g.GaugeBounds.Top, plain.Top + 2);
    EXPECT_EQ(g.GaugeBounds.Right, plain.Right - 6);
}

}  // namespace
