// Activity rings: a ring's value out of 100, the ring sizes, adding and removing activities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/tools/AnnotationTool.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

// Checks activity rings alone and as a group kept by one gauge. A ring holds two points, the
// remainder up to 100 at index 0 and the value at index 1, which is why colours and values are
// read by index. The rings a gauge makes join the chart's series list beside it, and the gauge
// hands its back colour and active state on to them. Each test builds its own chart, so no rings
// carry over.
class ActivityGaugeTest : public GaugeSuite {};

TEST_F(ActivityGaugeTest, RingShowsItsValueOutOf100)
{
    struct Case {
        double value, shown;
    };
    // A value of 130 is held at 100, which leaves a remainder of 0. A value of 0 still keeps both
    // points, as 100 and 0.
    for (const Case& c : {Case{30, 30}, Case{130, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        TGaugeChart chart;
        auto& ring = chart.Add<TActivityDonut>();
        ring.SetColor(clRed);
        ring.SetValue(c.value);
        EXPECT_EQ(ring.Value(), c.shown);
        ASSERT_EQ(ring.Count(), 2);
        EXPECT_EQ(ring.YValues()->ValueAt(0), 100 - c.shown);
        EXPECT_EQ(ring.YValues()->ValueAt(1), c.shown);
        // Both colours stay with a new value.
        EXPECT_EQ(ring.GetPointColor(0), ring.BackColor());
        EXPECT_EQ(ring.GetPointColor(1), clRed);
    }
}

TEST_F(ActivityGaugeTest, ActivitiesGetTheirTextValueAndRingSize)
{
    TGaugeChart chart;
    auto& g = chart.Add<TActivityGauge>();
    EXPECT_EQ(g.AddActivity("Cars", clBlue, 40), 0);
    EXPECT_EQ(g.DonutPercent(), 50);
    g.AddActivity("Phones", clAutomatic, 70);
    g.AddActivity("Tables", clGreen, 20);
    const std::vector<TActivityDonut*>& rings = g.ActivityValues();
    ASSERT_EQ(rings.size(), 3u);
    // The figures fit a range from 50 to 100 shared equally by three rings: 50 + 50/3 rounds to 67
    // and 50 + 100/3 to 83.
    EXPECT_EQ(rings[1]->DonutPercent(), 67);
    EXPECT_EQ(rings[2]->DonutPercent(), 83);
    EXPECT_EQ(rings[0]->Title(), "Cars");
    EXPECT_EQ(rings[1]->Value(), 70);
    EXPECT_EQ(rings[0]->GetPointColor(1), clBlue);
    // clAutomatic resolves to the palette colour at the ring's own index.
    EXPECT_EQ(rings[1]->GetPointColor(1), chart.chart.PaletteColor(1));
    EXPECT_FALSE(rings[0]->ShowInLegend());
    // Three rings and the gauge itself.
    EXPECT_EQ(chart.chart.SeriesList().Count(), 4);
    // Set after the rings exist, the back colour must still reach their remainder points.
    g.SetBackColor(clYellow);
    EXPECT_EQ(rings[2]->GetPointColor(0), clYellow);
}

TEST_F(ActivityGaugeTest, RandomPointsAddUpToFiveActivities)
{
    TGaugeChart chart;
    auto& g = chart.Add<TActivityGauge>();
    g.AddRandomPoints(6, false);
    // Asking for more than five adds nothing at all; the number is not cut down to five.
    EXPECT_TRUE(g.ActivityValues().empty());
    g.AddRandomPoints(4, false);
    ASSERT_EQ(g.ActivityValues().size(), 4u);
    EXPECT_EQ(g.ActivityValues()[3]->Title(), "Cars");
}

TEST_F(ActivityGaugeTest, RemovedRingsAreNoLongerDrawn)
{
    TGaugeChart chart;
    auto& g = chart.Add<TActivityGauge>();
    for (const char* text : {"a", "b", "c"}) g.AddActivity(text, clAutomatic, 50);
    // Keeping the pointer shows that the same ring moves from index 1 to 0, instead of a new one
    // being built.
    TActivityDonut* second = g.ActivityValues()[1];
    g.RemovePoint(0);
    ASSERT_EQ(g.ActivityValues().size(), 2u);
    EXPECT_EQ(g.ActivityValues()[0], second);
    EXPECT_EQ(chart.chart.SeriesList().Count(), 3);
    g.RemoveAllPoints();
    EXPECT_TRUE(g.ActivityValues().empty());
    // Only the gauge remains in the chart.
    EXPECT_EQ(chart.chart.SeriesList().Count(), 1);
}

TEST_F(ActivityGaugeTest, CentreTextAndActiveFollowTheGauge)
{
    TGaugeChart chart;
    auto& g = chart.Add<TActivityGauge>();
    g.AddActivity("x", clRed, 10);
    g.CenterText()->SetText("75%");
    // The text reaches the canvas log only when a frame is drawn.
    chart.Frame();
    EXPECT_FALSE(chart.CallsStartingWith("TextOut").empty());
    g.SetActive(false);
    EXPECT_FALSE(g.ActivityValues()[0]->Active());
}

}  // namespace
