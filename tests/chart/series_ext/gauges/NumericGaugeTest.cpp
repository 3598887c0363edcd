// The numeric gauge: its three markers, value text, digital layout and the stored markers.
#include <gtest/gtest.h>

#include <string>

#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Checks the numeric gauge, which shows its value, units and title through a list of three
// markers. The early tests read marker texts and fonts directly or count the drawn characters. The
// last one builds a chart with NumericChart, writes it and reads it back in binary and text form,
// then compares every marker with what was put in. That round trip needs the chart file unit, so
// the suite starts it once before the tests and stops it after them.
class NumericGaugeTest : public GaugeSuite {
public:
    // This static function hides the one in GaugeSuite, and GoogleTest calls only this one.
    // Without the explicit call the base set-up would be skipped.
    static void SetUpTestSuite()
    {
        GaugeSuite::SetUpTestSuite();
        StartChartFileUnit();
    }
    // Undoes the set-up in reverse order, so the file unit stops while what GaugeSuite set up is
    // still in place.
    static void TearDownTestSuite()
    {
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
    // The marker text follows the value and the format at once, without a frame in between.
    g.SetValue(12.5);
    EXPECT_EQ(g.ValueMarker()->Text(), "12.50");
    g.SetValueFormat("0.0");
    EXPECT_EQ(g.ValueMarker()->Text(), "12.5");
    // Each character is drawn by its own TextOut call: 4 for "12.5", 3 for "MHz" and 4 for "FREQ"
    // make 11.
    chart.Frame();
    // The markers are drawn inside the gauge, by the gauge.
    EXPECT_EQ(chart.CallsStartingWith("TextOut").size(), std::string("12.5MHzFREQ").size());
}

TEST_F(NumericGaugeTest, DigitalWidthCountsOneSeparator)
{
    // A digit is 10 wide here and the narrow separator 3. In "1.234,5" the point takes 3 and the
    // other six characters, the comma included, take 10 each, giving 63. In ",." the comma is the
    // narrow one, so the width is 3 + 10 = 13.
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
    // Set after dfDot, which would have overwritten it. The later switch to dfCustom must leave
    // every marker's font as it is: Arial here, the dot font on the value marker.
    g.UnitsMarker()->Shape()->Font()->SetName("Arial");
    g.SetDigitalFont(dfCustom);
    EXPECT_EQ(g.UnitsMarker()->Shape()->Font()->Name(), "Arial");
    EXPECT_EQ(g.ValueMarker()->Shape()->Font()->Name(), DigitalDotFontName);
}

TEST_F(NumericGaugeTest, ReadingAMarkerFillsTheList)
{
    TGaugeChart chart;
    auto& g = chart.Add<TNumericGauge>();
    // With the list empty, asking for one marker recreates all three, and the title takes index 2.
    g.Markers().Clear();
    TNumericMarker* title = g.TitleMarker();
    EXPECT_EQ(g.Markers().Count(), 3);
    EXPECT_EQ(g.Markers().Marker(2), title);
    EXPECT_EQ(title->Gauge(), &g);
    // A marker freed by someone else leaves the list.
    TObject::Free(g.Markers().Marker(0));
    // The freed marker has to take itself out, or the list would keep a pointer to a deleted
    // object.
    EXPECT_EQ(g.Markers().Count(), 2);
}

TOwnedPtr<TChart> NumericChart(int markers)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 300, 200);
    auto* g = new TNumericGauge(chart.get());
    g->SetName("Numeric1");
    g->SetParentChart(chart.get());
    // Drops the markers already there, so the list ends up with exactly the number asked for,
    // which may be 0. Position, font size and transparency then differ by index, so markers read
    // back in the wrong order would show up.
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
    // With no markers the file must not mention InternalMarkers, and the gauge read back must stay
    // at 0 instead of filling up with the three defaults.
    for (const bool asText : {false, true})
        for (const int markers : {3, 0}) {
            SCOPED_TRACE(std::to_string(markers) + (asText ? " text" : " binary"));
            TOwnedPtr<TChart> chart = NumericChart(markers);
            TMemoryStream stream;
            WriteChartStream(chart.get(), stream, true, asText);
            // Built from pointer and size because the binary form can contain zero bytes, which
            // would end a C string early.
            const std::string bytes(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
            EXPECT_EQ(bytes.find("InternalMarkers") != std::string::npos, markers > 0);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            auto* g = dynamic_cast<TNumericGauge*>(back->SeriesList().GetSeriesAt(0));
            ASSERT_NE(g, nullptr);
            // The count is taken from the list itself: going through TitleMarker would refill an
            // empty list and hide the result.
            ASSERT_EQ(g->Markers().Count(), markers);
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
