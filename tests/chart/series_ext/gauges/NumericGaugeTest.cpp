// The numeric gauge: its three markers, value text, digital layout and the stored markers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

class NumericGaugeTest : public GaugeSuite {
public:
    static void SetUpTestSuite()
    {
        GaugeSuite::SetUpTestSuite();
        StartChartFileUnit();
        StartToolsUnit();  // a stream can name any registered tool class
    }
    static void TearDownTestSuite()
    {
        StopToolsUnit();
        StopChartFileUnit();
        GaugeSuite::TearDownTestSuite();
    }
};

TEST_F(NumericGaugeTest, ThreeMarkersAndTheValueText)
{
    TGaugeChart chart;
    auto& g = chart.Add<TNumericGauge>();
    ASSERT_EQ(g.Markers().Count(), 3);
    EXPECT_EQ(g.UnitsMarker()->Text(), "MHz");
    EXPECT_EQ(g.TitleMarker()->Text(), "FREQ");
    EXPECT_FALSE(g.TitleMarker()->Shape()->Transparent());
    EXPECT_TRUE(g.ValueMarker()->Shape()->Transparent());
    g.SetValue(12.5);
    EXPECT_EQ(g.ValueMarker()->Text(), "12.50");
    g.SetValueFormat("0.0");
    EXPECT_EQ(g.ValueMarker()->Text(), "12.5");
    chart.Frame();
    // The markers are drawn inside the gauge, by the gauge.
    EXPECT_EQ(chart.CallsStartingWith("TextOut").size(), std::string("12.5MHzFREQ").size());
}

TEST_F(NumericGaugeTest, DigitalWidthCountsOneSeparator)
{
    const TNumericShape::TDigitMetrics m{10, 3, 2, 5};
    struct Case {
        const char* text;
        int width;
    };
    // Only the first separator is narrow.
    for (const Case& c : {Case{"1.234,5", 6 * 10 + 3}, Case{"", 0}, Case{"42", 20}, Case{",.", 13}})
        EXPECT_EQ(TNumericShape::DigitalTextWidth(c.text, m), c.width) << c.text;
}

TEST_F(NumericGaugeTest, DigitalFontRenamesMarkerFontsUnlessCustom)
{
    TGaugeChart chart;
    auto& g = chart.Add<TNumericGauge>();
    g.SetDigitalFont(dfDot);
    EXPECT_EQ(g.UnitsMarker()->Shape()->Font()->Name(), DigitalDotFontName);
    g.UnitsMarker()->Shape()->Font()->SetName("Arial");
    g.SetDigitalFont(dfCustom);
    EXPECT_EQ(g.UnitsMarker()->Shape()->Font()->Name(), "Arial");
    EXPECT_EQ(g.ValueMarker()->Shape()->Font()->Name(), DigitalDotFontName);
}

TEST_F(NumericGaugeTest, ReadingAMarkerFillsTheList)
{
    TGaugeChart chart;
    auto& g = chart.Add<TNumericGauge>();
    g.Markers().Clear();
    TNumericMarker* title = g.TitleMarker();
    EXPECT_EQ(g.Markers().Count(), 3);
    EXPECT_EQ(g.Markers().Marker(2), title);
    EXPECT_EQ(title->Gauge(), &g);
    // A marker freed by someone else leaves the list.
    TObject::Free(g.Markers().Marker(0));
    EXPECT_EQ(g.Markers().Count(), 2);
}

TOwnedPtr<TChart> NumericChart(int markers)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 300, 200);
    auto* g = new TNumericGauge(chart.get());
    g->SetName("Numeric1");
    g->SetParentChart(chart.get());
    g->Markers().Clear();
    for (int i = 0; i < markers; ++i) {
        TNumericMarker* m = g->Markers().AddMarker("text" + std::to_string(i));
        m->SetPosition(i == 1 ? ppRightBottom : ppLeftTop);
        m->Shape()->Font()->SetSize(10 + i);
        m->Shape()->SetTransparent(i != 2);
    }
    return chart;
}

TEST_F(NumericGaugeTest, MarkersTravelInTheChartFile)
{
    for (const bool asText : {false, true})
        for (const int markers : {3, 0}) {
            SCOPED_TRACE(std::to_string(markers) + (asText ? " text" : " binary"));
            TOwnedPtr<TChart> chart = NumericChart(markers);
            TMemoryStream stream;
            WriteChartStream(chart.get(), stream, true, asText);
            const std::string bytes(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
            EXPECT_EQ(bytes.find("InternalMarkers") != std::string::npos, markers > 0);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            auto* g = dynamic_cast<TNumericGauge*>(back->SeriesList().GetSeriesAt(0));
            ASSERT_NE(g, nullptr);
            ASSERT_EQ(g->Markers().Count(), markers);
            EXPECT_EQ(g->Value(), dynamic_cast<TNumericGauge*>(chart->SeriesList().GetSeriesAt(0))->Value());
            EXPECT_EQ(g->Count(), 1);
            for (int i = 0; i < markers; ++i) {
                TNumericMarker& m = *g->Markers().Marker(i);
                EXPECT_EQ(m.Text(), "text" + std::to_string(i));
                EXPECT_EQ(m.Position(), i == 1 ? ppRightBottom : ppLeftTop);
                EXPECT_EQ(m.Shape()->Font()->Size(), 10 + i);
                EXPECT_EQ(m.Shape()->Font()->Name(), DigitalBarFontName);
                EXPECT_EQ(m.Shape()->Transparent(), i != 2);
                EXPECT_EQ(m.Gauge(), g);
            }
        }
}

}  // namespace

namespace {

// The stored markers with the bytes of another component in their place.
std::string WithForeignMarker(const std::string& chartText)
{
    TMemoryStream data;
    const unsigned char count[4] = {1, 0, 0, 0};
    data.WriteBuffer(count, 4);
    {
        TOwnedPtr<TAnnotationTool> other(new TAnnotationTool(nullptr));
        TWriter writer(data);
        writer.WriteComponent(other.get());
    }
    std::string hex;
    char digits[3];
    for (std::int64_t i = 0; i < data.Size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<const unsigned char*>(data.Memory())[i]);
        hex += digits;
    }
    const size_t start = chartText.find('{', chartText.find("InternalMarkers"));
    const size_t end = chartText.find('}', start);
    return chartText.substr(0, start + 1) + hex + chartText.substr(end);
}

// The reader's hook hears of it and either stops the load or goes on without the markers.
TEST_F(NumericGaugeTest, AForeignComponentAmongTheMarkersIsAReadError)
{
    TOwnedPtr<TChart> chart = NumericChart(1);
    TMemoryStream text;
    WriteChartStream(chart.get(), text, true, true);
    const std::string bad = WithForeignMarker(
        std::string(reinterpret_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size())));
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        TMemoryStream stream;
        stream.WriteBuffer(bad.data(), static_cast<std::int64_t>(bad.size()));
        stream.SetPosition(0);
        TOwnedPtr<TChart> back(new TChart(nullptr));
        std::vector<std::string> heard;
        const auto hook = [&](const String& message) {
            heard.push_back(message);
            return !stop;
        };
        if (stop)
            EXPECT_ANY_THROW(ReadChartStream(back.get(), stream, true, hook));
        else {
            ReadChartStream(back.get(), stream, true, hook);
            ASSERT_EQ(back->SeriesList().Count(), 1);
            auto* g = dynamic_cast<TNumericGauge*>(back->SeriesList().GetSeriesAt(0));
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(g->Markers().Count(), 0);
        }
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_NE(heard[0].find("Invalid class typecast"), std::string::npos) << heard[0];
    }
}

}  // namespace
