// The knob: its square bounds, the cap as a drag handle, turning by the mouse and the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

// Checks the knob by laying it out in a test chart and by sending it mouse messages. KnobFixture
// builds the gauge, draws one frame so that the bounds exist, and records each value passed on by
// OnChange. The drag tests press on the centre, move, and compare the recorded values, the
// Dragging flag, the last point or the cursor. The cursor belongs to the shared Screen object, so
// the fixture resets it for each new knob.
class KnobGaugeTest : public GaugeSuite {};

// The shorter side, 200, gives the square; centred on x = 150 it runs from 50 to 250. A quarter of
// 200 is 50, so CenterRect runs from 100 to 200 across and from 50 to 150 down.
TEST_F(KnobGaugeTest, BoundsAreSquareAboutTheCentre)
{
    TGaugeChart chart;
    auto& g = chart.Add<TKnobGauge>();
    g.CustomBounds = TRect(0, 0, 300, 200);
    g.GetHorizAxis()->SetLabels(false);
    chart.Frame();
    EXPECT_EQ(g.GaugeBounds, TRect(50, 0, 250, 200));
    EXPECT_EQ(g.CenterRect, TRect(100, 50, 200, 150));  // a quarter of the side either way
}

// The outer arc has one point per unit with both ends counted: 90 to 180 gives 91 and 90 to 120
// gives 31. An end of 80 lies before the start at 90 and gives no points at all.
TEST_F(KnobGaugeTest, CrescentPointCounts)
{
    const TRect r(0, 0, 100, 100);
    EXPECT_EQ(TKnobGauge::HighlightPoints(r, 90, false, 180).size(), 91u + 51u);
    EXPECT_EQ(TKnobGauge::HighlightPoints(r, 90, false, 120).size(), 31u);  // too short for an inner arc
    EXPECT_TRUE(TKnobGauge::HighlightPoints(r, 90, false, 80).empty());
}

// The gauge reference is bound from chart, so chart must stay declared before it. The OnChange
// handler captures this, so a fixture must not be copied or moved.
struct KnobFixture {
    KnobFixture(bool activeCenter, double value) : gauge(chart.Add<TKnobGauge>())
    {
        gauge.SetActiveCenter(activeCenter);
        gauge.SetValue(value);
        gauge.SetOnChange(TNotifyEvent([this](TObject*) { reported.push_back(gauge.Value()); }));
        // GaugeBounds is read just below, so the frame that lays the gauge out has to come first.
        chart.Frame();
        centre = {(gauge.GaugeBounds.Left + gauge.GaugeBounds.Right) / 2,
                  (gauge.GaugeBounds.Top + gauge.GaugeBounds.Bottom) / 2};
        Screen->SetCursor(crDefault);
    }
    TGaugeChart chart;
    TKnobGauge& gauge;
    TPoint centre;
    std::vector<double> reported;
};

TEST_F(KnobGaugeTest, MouseTurnsTheKnobOnlyWithActiveCenter)
{
    KnobFixture f(false, 50);
    testkit::MouseDown(f.chart.chart, mbLeft, f.centre.X, f.centre.Y);
    testkit::MouseMove(f.chart.chart, f.centre.X + 10, f.centre.Y - 10);
    testkit::MouseUp(f.chart.chart, mbLeft, f.centre.X + 10, f.centre.Y - 10);
    EXPECT_FALSE(f.gauge.Dragging);
    EXPECT_TRUE(f.reported.empty());
}

TEST_F(KnobGaugeTest, PressOutsideTheCapKeepsTheCursor)
{
    // The constructor sets crDefault, so the cross is set after it. Its return at release shows
    // that the knob restores the cursor it found and not a fixed one.
    KnobFixture f(true, 50);
    Screen->SetCursor(crCross);
    // One pixel in from the corner is inside the square CenterRect but outside the circle that
    // fits in it, so the cap must be hit-tested as round.
    testkit::MouseDown(f.chart.chart, mbLeft, f.gauge.CenterRect.Left + 1, f.gauge.CenterRect.Top + 1);
    EXPECT_FALSE(f.gauge.Dragging);
    EXPECT_EQ(Screen->Cursor(), crCross);
    testkit::MouseDown(f.chart.chart, mbLeft, f.centre.X, f.centre.Y);
    EXPECT_TRUE(f.gauge.Dragging);
    EXPECT_EQ(Screen->Cursor(), crHandPoint);
    testkit::MouseUp(f.chart.chart, mbLeft, f.centre.X, f.centre.Y);
    EXPECT_FALSE(f.gauge.Dragging);
    EXPECT_EQ(Screen->Cursor(), crCross);
}

TEST_F(KnobGaugeTest, DragStepsStopAtTheEnds)
{
    // From 0.5 the first move adds 1 to give 1.5, the second takes it back to 0.5, and the third
    // would reach -0.5 but stops at 0. From 99.5 the first step stops at 100 and the other two
    // report nothing.
    struct Case {
        double start;
        int dx, dy;  // each move, in the upper-right quadrant
        std::vector<double> reported;
    };
    // Right and down there turns clockwise, left and up counter-clockwise; the first move, from
    // no last point, counts as clockwise. At an end further steps change nothing.
    for (const Case& c : {Case{99.5, 3, 3, {100}}, Case{0.5, -3, -3, {1.5, 0.5, 0}}, Case{50, 3, 3, {51, 52, 53}}}) {
        SCOPED_TRACE(c.start);
        KnobFixture f(true, c.start);
        f.reported.clear();
        testkit::MouseDown(f.chart.chart, mbLeft, f.centre.X, f.centre.Y);
        TPoint p{f.centre.X + 20, f.centre.Y - 40};
        for (int i = 0; i < 3; ++i) {
            testkit::MouseMove(f.chart.chart, p.X, p.Y);
            p = {p.X + c.dx, p.Y + c.dy};
        }
        testkit::MouseUp(f.chart.chart, mbLeft, p.X, p.Y);
        EXPECT_EQ(f.reported, c.reported);
    }
}

TEST_F(KnobGaugeTest, AxisParallelMovesOnlyRememberThePoint)
{
    KnobFixture f(true, 50);
    testkit::MouseDown(f.chart.chart, mbLeft, f.centre.X, f.centre.Y);
    // As the first move of the drag this one does turn the knob, so its report is cleared before
    // the moves under test.
    testkit::MouseMove(f.chart.chart, f.centre.X + 20, f.centre.Y - 40);
    f.reported.clear();
    // This move changes only X and the next only Y. Neither gives a direction, yet both must
    // update the last point, or the next slanted move would be compared with an old one.
    testkit::MouseMove(f.chart.chart, f.centre.X + 30, f.centre.Y - 40);
    testkit::MouseMove(f.chart.chart, f.centre.X + 30, f.centre.Y - 30);
    EXPECT_TRUE(f.reported.empty());
    EXPECT_EQ(f.gauge.LastX, f.centre.X + 30);
    EXPECT_EQ(f.gauge.LastY, f.centre.Y - 30);
}

}  // namespace
