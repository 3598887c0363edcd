// The clock gauge: time to hand values, its timer's life, the Roman labels and a stored style.
#include <gtest/gtest.h>

#include <string>

#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/DateTime.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Feeds the clock gauge fixed times and checks where its hands land, when its timer runs, how its
// hours are labelled and what a chart file keeps. A time reaches the hands either from a clock
// through UpdateTime or directly through SetTime, which also marks the time as custom. All three
// hands share a scale of 12 units to the turn. The chart file unit starts after the base suite and
// stops before it.
class ClockGaugeTest : public GaugeSuite {
public:
    static void SetUpTestSuite()
    {
        GaugeSuite::SetUpTestSuite();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartFileUnit();
        GaugeSuite::TearDownTestSuite();
    }
};

// Returns the same instant on every call, so the expected hand values can be worked out in
// advance.
class TFixedClock : public IGaugeClock {
public:
    explicit TFixedClock(TDateTime t) : time(t) {}
    TDateTime Now() const override { return time; }
    TDateTime time;
};

TEST_F(ClockGaugeTest, TimeSetsTheThreeHands)
{
    struct Case {
        bool snap;
        double seconds;  // hand 2
    };
    // The time is 15:30:20.500. Snapped, the second hand reads 20 * 12 / 60 = 4; unsnapped, the
    // half second counts and it reads 4.1.
    for (const Case& c : {Case{true, 20 * 12 / 60.0}, Case{false, 20.5 * 12 / 60.0}}) {
        SCOPED_TRACE(c.snap);
        TGaugeChart chart;
        auto& g = chart.Add<TClockGauge>();
        g.SetSnapToSeconds(c.snap);
        const TFixedClock clock(EncodeTime(15, 30, 20, 500));
        g.SetClock(&clock);
        g.UpdateTime();
        // The half second stays out of the hour and minute values in both modes: it would add
        // about 0.00014 hours, well over the tolerance.
        EXPECT_NEAR(g.Value(), 15 + (30 + 20 / 60.0) / 60, 1e-6);
        EXPECT_EQ(g.Hands()->Hand(0)->Value(), g.Value());
        EXPECT_NEAR(g.Hands()->Hand(1)->Value(), (30 + 20 / 60.0) * 12 / 60, 1e-5);
        EXPECT_NEAR(g.Hands()->Hand(2)->Value(), c.seconds, 1e-9);
        EXPECT_EQ(g.Timer()->Interval(), c.snap ? 1000u : 50u);
    }
    TGaugeChart chart;
    auto& g = chart.Add<TClockGauge>();
    g.SetTime(EncodeTime(15, 30, 0, 0));
    EXPECT_TRUE(g.CustomTime());
    EXPECT_EQ(g.Value(), 15.5);
    EXPECT_EQ(g.Hands()->Hand(1)->Value(), 6);  // the minute hand at six o'clock
}

TEST_F(ClockGaugeTest, TimerRunsOnlyWhileActiveOnAChartAndFollowingTheClock)
{
    TGaugeChart chart;
    auto* g = new TClockGauge(chart.root.get());
    EXPECT_FALSE(g->Timer()->Enabled());  // no chart yet
    g->SetParentChart(&chart.chart);
    EXPECT_TRUE(g->Timer()->Enabled());
    g->SetActive(false);
    EXPECT_FALSE(g->Timer()->Enabled());
    // Following the clock again is not enough to start the timer; the gauge must also be active.
    g->SetCustomTime(false);  // an inactive clock stays still
    EXPECT_FALSE(g->Timer()->Enabled());
    g->SetActive(true);
    // SetTime turns custom time on, which stops the timer even though the gauge is active and on a
    // chart.
    g->SetTime(EncodeTime(8, 0, 0, 0));
    EXPECT_FALSE(g->Timer()->Enabled());
    g->SetCustomTime(false);
    EXPECT_TRUE(g->Timer()->Enabled());
    g->SetParentChart(nullptr);
    EXPECT_FALSE(g->Timer()->Enabled());
    g->SetParentChart(&chart.chart);
    EXPECT_TRUE(g->Timer()->Enabled());
    g->UpdateTime();  // a tick leaves it running
    EXPECT_TRUE(g->Timer()->Enabled());
    TObject::Free(g);
}

TEST_F(ClockGaugeTest, HourLabels)
{
    TGaugeChart chart;
    auto& g = chart.Add<TClockGauge>();
    g.SetValueFormat("0");
    struct Case {
        TClockGaugeStyle style;
        double value;
        const char* text;
    };
    // Only 1 to 12 have numerals here; 13 and 0 fall back to the value format.
    for (const Case& c : {Case{cgsDecimal, 3, "3"}, Case{cgsRoman, 1, "I"}, Case{cgsRoman, 4, "IV"},
                          Case{cgsRoman, 12, "XII"}, Case{cgsRoman, 13, "13"}, Case{cgsRoman, 0, "0"}}) {
        g.SetStyle(c.style);
        EXPECT_EQ(g.FormatValueText(c.value), c.text) << c.value;
    }
    // Scale 1..13 over the whole circle, 1 at one o'clock and 12 at the top.
    chart.Frame();
    // Positions 1 and 13 coincide on a full circle, so 12 labels remain rather than 13.
    EXPECT_EQ(g.TickOffsets(g.LabelStep(100, 100)).size(), 12u);
}

TEST_F(ClockGaugeTest, EitherStyleSurvivesAChartFile)
{
    for (const TClockGaugeStyle style : {cgsRoman, cgsDecimal}) {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->SetBounds(0, 0, 300, 300);
        auto* g = new TClockGauge(chart.get());
        g->SetName("Clock1");
        g->SetParentChart(chart.get());
        g->SetStyle(style);
        // A custom time keeps the gauge that is read back from moving on with the real clock, so
        // 10:10:30 can be compared as 10.175.
        g->SetTime(EncodeTime(10, 10, 30, 0));
        TOwnedPtr<TChart> back = ReadBackChart(*chart, true);
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto* read = dynamic_cast<TClockGauge*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Style(), style);
        EXPECT_TRUE(read->CustomTime());
        EXPECT_NEAR(read->Value(), 10 + 10.5 / 60, 1e-6);
    }
}

}  // namespace
