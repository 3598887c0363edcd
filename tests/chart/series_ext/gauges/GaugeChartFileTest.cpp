// A chart with one gauge of each class, written as a chart file (binary and text) and read back,
// draws the same picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

class GaugeChartFile : public GaugeSuite {
public:
    static void SetUpTestSuite()
    {
        GaugeSuite::SetUpTestSuite();
        StartChartFileUnit();
        StartToolsUnit();  // the activity gauge's centre text is a tool of its chart
    }
    static void TearDownTestSuite()
    {
        StopToolsUnit();
        StopChartFileUnit();
        GaugeSuite::TearDownTestSuite();
    }
};

template <class S>
S& Add(TChart& chart, const char* name)
{
    auto* s = new S(&chart);
    s->SetName(name);
    s->SetParentChart(&chart);
    return *s;
}

// Each chart holds the gauges that share a layout, with settings away from their defaults.
TOwnedPtr<TChart> DialChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 600, 300);
    auto& dial = Add<TCircularGauge>(*chart, "Circular1");
    dial.SetValue(42);
    dial.SetTotalAngle(270);
    dial.RedLine()->SetStartValue(60);
    dial.Hands()->AddHand(75);
    auto& clock = Add<TClockGauge>(*chart, "Clock1");
    clock.SetStyle(cgsRoman);
    clock.SetTime(EncodeTime(4, 20, 10, 0));
    auto& knob = Add<TKnobGauge>(*chart, "Knob1");
    knob.SetValue(30);
    knob.SetActiveCenter(true);
    return chart;
}

TOwnedPtr<TChart> StackedChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 400);
    auto& linear = Add<TLinearGauge>(*chart, "Linear1");
    linear.SetValue(64);
    linear.SetHorizontal(false);
    auto& numeric = Add<TNumericGauge>(*chart, "Numeric1");
    numeric.SetValue(12.5);
    numeric.SetDigitalFont(dfDot);
    numeric.UnitsMarker()->SetText("kHz");
    return chart;
}

TOwnedPtr<TChart> CircledChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    auto& gauge = Add<TGaugeSeries>(*chart, "Gauge1");
    gauge.SetValue(70);
    gauge.SetHandStyle(hsTriangle);
    gauge.SetTotalAngle(180);
    return chart;
}

TOwnedPtr<TChart> BarsChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    chart->SetView3D(false);
    auto& bars = Add<TEqualizerSeries>(*chart, "Equalizer1");
    for (const double v : {30.0, 60.0, 45.0, 80.0}) bars.AppendMainValue(v);
    bars.SetDownStep(2);
    return chart;
}

// The rings are series of the chart and the centre text one of its tools.
TOwnedPtr<TChart> ActivityChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 300, 300);
    auto& gauge = Add<TActivityGauge>(*chart, "Activity1");
    gauge.AddActivity("Cars", clAutomatic, 60);
    gauge.AddActivity("Phones", clRed, 35);
    gauge.CenterText()->SetName("CenterText1");
    gauge.CenterText()->SetText("47");
    int ring = 0;
    for (TActivityDonut* donut : gauge.ActivityValues()) donut->SetName("Ring" + std::to_string(++ring));
    return chart;
}

TEST_F(GaugeChartFile, EveryGaugeComesBackAndDrawsTheSame)
{
    int k = 0;
    for (const auto make : {DialChart, StackedChart, CircledChart, BarsChart, ActivityChart}) {
        ++k;
        for (const bool asText : {false, true}) {
            SCOPED_TRACE("chart " + std::to_string(k) + (asText ? " text" : " binary"));
            TOwnedPtr<TChart> chart = make();
            TBitmap before;
            testkit::RenderToBitmap(*chart, before);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            TBitmap after;
            testkit::RenderToBitmap(*back, after);
            // After the paint: the equalizer's own peak series is filled by its first drawing.
            ExpectSameSeries(*back, *chart);
            EXPECT_TRUE(SamePixels(before, after));
        }
    }
}

// Points that follow the components are read after loading ends: a clock given none there still
// shows its time, as the same chart's text form (points inside the component) does.
TEST_F(GaugeChartFile, AClockShowsItsTimeOverPointsThatFollowItsComponents)
{
    TChart chart(nullptr);
    auto& clock = Add<TClockGauge>(chart, "Clock1");
    clock.SetTime(EncodeTime(4, 30, 0, 0));
    TStringStream stream;
    WriteChartStream(&chart, stream, false);
    chart.SeriesList().ClearAllPoints();
    clock.WriteDataBinary(stream);
    TChart back(nullptr);
    stream.SetPosition(0);
    ReadChartStream(&back, stream, true);
    ASSERT_EQ(back.SeriesList().Count(), 1);
    EXPECT_DOUBLE_EQ(static_cast<TClockGauge*>(back.SeriesList().GetSeriesAt(0))->Value(), 4.5);
}

}  // namespace

// A range set before its gauge's scale keeps its ends, as the file read in the other order gives
// them; the picture clips the band alike.
TEST_F(GaugeChartFile, RangesOutsideTheScaleReadBackAsSet)
{
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "binary");
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->SetBounds(0, 0, 300, 300);
        auto& knob = Add<TKnobGauge>(*chart, "Knob1");
        knob.GreenLine()->SetStartValue(80);
        knob.GreenLine()->SetEndValue(95);
        knob.SetMinimum(-12.375);
        knob.SetMaximum(50);
        auto& linear = Add<TLinearGauge>(*chart, "Linear1");
        linear.RedLine()->SetStartValue(-40);
        linear.SetMinimum(-10);
        TBitmap before;
        testkit::RenderToBitmap(*chart, before);
        TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
        auto& knobBack = dynamic_cast<TKnobGauge&>(*back->SeriesList().GetSeriesAt(0));
        EXPECT_EQ(knobBack.GreenLine()->StartValue(), 80);
        EXPECT_EQ(knobBack.GreenLine()->EndValue(), 95);
        EXPECT_EQ(knobBack.Minimum(), -12.375);
        EXPECT_EQ(dynamic_cast<TLinearGauge&>(*back->SeriesList().GetSeriesAt(1)).RedLine()->StartValue(), -40);
        TBitmap after;
        testkit::RenderToBitmap(*back, after);
        EXPECT_TRUE(SamePixels(before, after));
    }
}
