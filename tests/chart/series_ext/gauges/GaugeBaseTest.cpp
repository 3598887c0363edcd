// The gauge bases: layout of several gauges, the value as point 0, colour schemes, ranges and
// the arc band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Chart.h"
#include "chart/core/ValueList.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

// Checks what the gauge classes inherit, using a bare gauge where the shared code is enough and
// the circular and clock gauges where ranges, scale axis or preview are needed. Each test builds
// its own chart, adds gauges to it and reads back computed state such as bounds, colours, point
// counts or animation settings; no picture is compared. The gauge unit is started for the suite by
// the base fixture. Order matters in several tests, because a gauge's bounds depend on its
// neighbours and some getters create what they return.
class GaugeBase : public GaugeSuite {};

// A gauge that is round or not, drawing nothing of its own.
class TTestGauge : public TCustomGauge {
public:
    explicit TTestGauge(TComponent* owner) : TCustomGauge(owner) {}
};

struct LayoutCase {
    const char* name;
    bool firstRound, secondRound;
    TRect first, second;
};

TEST_F(GaugeBase, SeveralGaugesShareThePlotRectangle)
{
    // The plot is 400 by 200. Two round gauges get cells 200 wide, each ending 3 short of its
    // cell: 10 + 200 - 3 = 207, and the second starts at 210. Stacked cells are 100 high, so the
    // first ends at 20 + 100 - 3 = 117.
    const LayoutCase cases[] = {
        {"both round: side by side", true, true, {10, 20, 207, 220}, {210, 20, 407, 220}},
        {"one not round: stacked", true, false, {10, 20, 410, 117}, {10, 120, 410, 217}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        TGaugeChart chart;
        chart.chart.SetChartRect({10, 20, 410, 220});
        // Keeps the rectangle as given, so the expected bounds can be exact numbers.
        chart.chart.SetFixedChartRect(true);
        auto& a = chart.Add<TTestGauge>();
        auto& b = chart.Add<TTestGauge>();
        a.IsRound = c.firstRound;
        b.IsRound = c.secondRound;
        // Both gauges must be on the chart with their round flags set before either is calculated:
        // one that is not round turns the layout of both into a stack.
        a.CalcGaugeBounds();
        b.CalcGaugeBounds();
        EXPECT_EQ(a.GaugeBounds, c.first);
        EXPECT_EQ(b.GaugeBounds, c.second);
    }
}

TEST_F(GaugeBase, CustomBoundsInactiveAndInnerGauges)
{
    TGaugeChart chart;
    chart.chart.SetChartRect({0, 0, 400, 200});
    chart.chart.SetFixedChartRect(true);
    auto& custom = chart.Add<TTestGauge>();
    auto& inactive = chart.Add<TTestGauge>();
    auto& inner = chart.Add<TTestGauge>();
    auto& plain = chart.Add<TTestGauge>();
    // The inactive and the inner gauge take no cell. Had they counted, the 200 high plot would be
    // split in four and plain would not start at 100.
    custom.CustomBounds = {5, 5, 50, 50};
    inactive.SetActive(false);
    inner.SetInternal(true);
    custom.CalcGaugeBounds();
    plain.CalcGaugeBounds();
    EXPECT_EQ(custom.GaugeBounds, TRect(5, 5, 50, 50));
    // The custom gauge still counts: two cells, plain takes the second.
    EXPECT_EQ(plain.GaugeBounds, TRect(0, 100, 400, 197));
}

TEST_F(GaugeBase, ValueIsPointZeroAndChangesFireOnce)
{
    TGaugeChart chart;
    auto& g = chart.Add<TTestGauge>();
    int changes = 0;
    g.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    // A new gauge starts at a random value, which may be the one set here.
    g.SetValue(g.Value() == 42 ? 41 : 43);
    // The preparing call above may itself have fired the event, so counting starts here, with the
    // value known to differ from 42.
    changes = 0;
    g.SetValue(42);
    g.SetValue(42);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(g.YValues()->ValueAt(0), 42);
    // Emptying the gauge and setting 7 afterwards add one event between them, which gives the
    // total of 2 below.
    g.RemoveAllPoints();
    EXPECT_EQ(g.Value(), 0);  // no point left
    g.SetValue(7);            // appends again
    EXPECT_EQ(g.Count(), 1);
    EXPECT_EQ(g.Value(), 7);
    EXPECT_EQ(changes, 2);
}

TEST_F(GaugeBase, SchemeColorClampsOrFallsBackToThePalette)
{
    TGaugeChart chart;
    auto& g = chart.Add<TTestGauge>();
    EXPECT_EQ(g.SchemeColor(30), chart.chart.PaletteColor(30));
    g.ApplyScheme(GaugeSchemeLED);
    // Index 30 lies past the scheme's end and is answered with entry 23, where the gauge without a
    // scheme passed it on to the palette.
    EXPECT_EQ(g.SchemeColor(30), GaugeSchemeLED[23]);
    // TColor keeps red in the lowest byte, so this is red 255, green 30, blue 30.
    EXPECT_EQ(g.SchemeColor(20), static_cast<TColor>(255 | 30 << 8 | 30 << 16));
}

TEST_F(GaugeBase, RedLineCreatesGreenThenRed)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    g.Ranges()->Clear();
    // Called for its side effect: on an emptied list the getter creates both ranges, green at
    // index 0 and red at index 1.
    g.RedLine();
    ASSERT_EQ(g.Ranges()->Count(), 2);
    EXPECT_EQ(g.Ranges()->Range(0)->Format()->Brush()->Color(), static_cast<TColor>(0 | 128 << 8));
    EXPECT_EQ(g.Ranges()->Range(1)->Format()->Brush()->Color(), static_cast<TColor>(255));
}

TEST_F(GaugeBase, ArcBandSpans)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    TGaugePointerRange& band = *g.GreenLine();
    const TRect rect{0, 0, 100, 100};
    struct Case {
        double start, end;
        size_t points;
    };
    // Two points per unit of span, one for each edge: 10 to 12 gives 4 and 0 to 90 gives 180.
    // Spans of 1 and 0.4 are too short and give none. The call takes the end before the start.
    for (const Case& c : {Case{10, 11, 0}, Case{10, 10.4, 0}, Case{10, 12, 4}, Case{0, 90, 180}}) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(band.ArcBandPoints(rect, c.end, c.start).size(), c.points);
    }
    // Plain band: the inner edge lies VertSize inside the outer one.
    band.SetSpiralled(false);
    band.SetVertSize(10);
    // The outline starts on the outer edge and finishes on the inner one. Around the centre (50,
    // 50) the first point is at radius 50 and the last at 50 - 10 = 40.
    const auto points = band.ArcBandPoints(rect, 90, 0);
    EXPECT_NEAR(std::hypot(points.front().X - 50, points.front().Y - 50), 50, 1e-3);
    EXPECT_NEAR(std::hypot(points.back().X - 50, points.back().Y - 50), 40, 1e-3);
}

}  // namespace

namespace {

TEST_F(GaugeBase, GalleryPreviewAnimatesTheValueUnlessTheGaugeSaysNo)
{
    TGaugeChart chart;
    auto& dial = chart.Add<TCircularGauge>();
    dial.SetupGalleryPreview();
    ASSERT_NE(dial.PreviewAnimation(), nullptr);
    EXPECT_EQ(dial.PreviewAnimation()->PropertyName(), "Value");
    EXPECT_EQ(dial.PreviewAnimation()->EndValue(), 100);
    EXPECT_EQ(dial.PreviewAnimation()->Duration(), 150000);
    EXPECT_TRUE(dial.PreviewAnimation()->TwoWay());
    EXPECT_TRUE(dial.PreviewPlayer()->IsPlaying());
    EXPECT_TRUE(dial.PreviewPlayer()->Loop());
    // The clock goes through the same preview call but creates no animation, so callers must
    // expect a null PreviewAnimation.
    auto& clock = chart.Add<TClockGauge>();
    clock.SetupGalleryPreview();
    EXPECT_EQ(clock.PreviewAnimation(), nullptr);
}

}  // namespace

namespace {

TEST_F(GaugeBase, ScaleAxisTakesTheGaugeLookOnce)
{
    TGaugeChart chart;
    auto& dial = chart.Add<TCircularGauge>();
    TChartAxis& axis = *dial.ScaleAxis();
    EXPECT_TRUE(dial.ScaleInitialised);
    EXPECT_TRUE(axis.LabelsFont()->Style().Contains(fsBold));
    EXPECT_EQ(axis.LabelsFont()->Color(), static_cast<TColor>(0xC0C0C0));
    // A later chart change does not restyle what the user may have changed since.
    axis.LabelsFont()->SetColor(clRed);
    // Leaving the chart and joining it again would bring back the grey font if the look were
    // applied on every change of chart.
    dial.SetParentChart(nullptr);
    dial.SetParentChart(&chart.chart);
    EXPECT_EQ(axis.LabelsFont()->Color(), clRed);
}

}  // namespace
