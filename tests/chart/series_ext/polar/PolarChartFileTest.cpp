// A chart with one series of every polar class, written as a chart file (binary and text) and
// read back, draws the same picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/canvas/ZebBrush.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Builds three charts that together hold the polar classes, paints each, writes it to a chart file
// and reads it back, then compares the series and the pixels of both pictures. Each maker returns
// a chart that owns its series, so the caller holds a single object. Settings are moved off their
// defaults on purpose, since a property lost in the file would otherwise come back with the right
// value by chance. The chart file unit runs for the whole suite, inside the lifetime of the polar
// units.
class PolarChartFile : public PolarSuite {
public:
    static void SetUpTestSuite()
    {
        PolarSuite::SetUpTestSuite();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        // Units stop in the reverse order of their start: the file unit first, then the polar
        // units it was started on top of.
        StopChartFileUnit();
        PolarSuite::TearDownTestSuite();
    }
};

TOwnedPtr<TChart> MakeChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    chart->SetView3D(false);
    auto* polar = new TPolarSeries(chart.get());
    polar->SetName("Polar1");
    polar->SetParentChart(chart.get());
    polar->SetClockWiseLabels(true);
    polar->SetCircleLabels(true);
    auto* bar = new TPolarBarSeries(chart.get());
    bar->SetName("PolarBar1");
    bar->SetParentChart(chart.get());
    // The polar radii rise from 3 to 10 while the bars fall from 10 to 3, turned by 20 degrees, so
    // swapped or shifted data would change the picture.
    for (int i = 0; i < 8; ++i) polar->AddPolar(i * 45, 3 + i), bar->AddPolar(i * 45 + 20, 10 - i);
    auto* radar = new TRadarSeries(chart.get());
    radar->SetName("Radar1");
    radar->SetParentChart(chart.get());
    // The values are 2, 7, 5, 3, 8, 6, all different, and only the first point has a label, so
    // both labelled and empty texts pass through the file.
    for (int i = 0; i < 6; ++i) radar->AppendMainValue(2 + (i * 5) % 7, i == 0 ? "first" : "");
    return chart;
}

// The grid, the roses and a clock at a fixed time, with settings away from their defaults.
TOwnedPtr<TChart> MakeGridRoseClockChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    chart->SetView3D(false);
    auto* grid = new TPolarGridSeries(chart.get());
    grid->SetName("Grid1");
    grid->SetParentChart(chart.get());
    grid->FillWithSamples(6);
    grid->SetGridStyle(gsCircled);
    grid->SetCentered(false);
    for (const bool stacked : {false, true}) {
        auto* rose = new TRoseSeries(chart.get());
        rose->SetName(stacked ? "Rose2" : "Rose1");
        rose->SetParentChart(chart.get());
        // Both roses hold 2, 5, 3, 6, 4, 2; only the second sets stacking, which applies to the
        // roses of the chart together.
        for (int i = 0; i < 6; ++i) rose->AddPolar(i * 60, 2 + (i * 3) % 5);
        if (stacked) rose->SetMultiRose(TMultiRose::mrStacked);
    }
    auto* wind = new TWindRoseSeries(chart.get());
    wind->SetName("Wind1");
    wind->SetParentChart(chart.get());
    for (int i = 0; i < 8; ++i) wind->InsertXY(i * 45, 1 + i % 3);
    wind->SetMirrorLabels(true);
    auto* clock = new TClockSeries(chart.get());
    clock->SetName("Clock1");
    clock->SetParentChart(chart.get());
    // A fixed time is essential here: a running clock could move its hands between the two
    // pictures.
    clock->SetTime(EncodeTime(9, 30, 15, 0));
    clock->SetStyle(cssDecimal);
    clock->Hours()->SetWidth(9);
    return chart;
}

// Two Smith series and two ternary series sharing their frames.
TOwnedPtr<TChart> MakeSmithTernaryChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    chart->SetView3D(false);
    for (int k = 0; k < 2; ++k) {
        auto* smith = new TSmithSeries(chart.get());
        smith->SetName("Smith" + std::to_string(k + 1));
        smith->SetParentChart(chart.get());
        // The second coordinate runs from -1 over 0 to 1, so both signs and zero are covered; the
        // first is shifted by 1 for the second series.
        for (int i = 0; i < 5; ++i) smith->AddPoint(0.3 * i + k, 0.5 * i - 1);
        smith->SetImagSymbol("j");
    }
    for (int k = 0; k < 2; ++k) {
        auto* ternary = new TTernarySeries(chart.get());
        ternary->SetName("Ternary" + std::to_string(k + 1));
        ternary->SetParentChart(chart.get());
        for (int i = 0; i < 5; ++i) ternary->AddTernary(10 * i, 20 + k * 10, 0, 3 + i, i);
        // Both series pass 0 as the third coordinate, but only the second derives it, so the flag
        // has to survive for the points to land where they did.
        ternary->SetDeriveZ(k == 1);
        ternary->SetTernaryStyle(tsBubble);
        ternary->SetAxisScale(tlasUnit);
    }
    auto* contour = new TPolarContourSeries(chart.get());
    contour->SetName("PolarContour1");
    contour->SetParentChart(chart.get());
    contour->FillWithSamples(10);
    contour->SetNumLevels(6);
    contour->Brush()->SetStyle(bsSolid);
    return chart;
}

TEST_F(PolarChartFile, EverySeriesComesBackAndDrawsTheSame)
{
    for (const auto make : {MakeChart, MakeGridRoseClockChart, MakeSmithTernaryChart}) {
        for (const bool asText : {false, true}) {
            SCOPED_TRACE(asText ? "text" : "binary");
            // Each format starts from a newly made chart, so nothing the binary pass did can
            // affect the text pass.
            TOwnedPtr<TChart> chart = make();
            TBitmap before;
            // Painted before it is written, so the file is made from a chart whose paint-time
            // values, such as automatic contour levels, are already in place.
            testkit::RenderToBitmap(*chart, before);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            ExpectSameSeries(*back, *chart);
            TBitmap after;
            testkit::RenderToBitmap(*back, after);
            EXPECT_TRUE(SamePixels(before, after));
        }
    }
}

}  // namespace
