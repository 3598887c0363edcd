// One chart holding a series of every scattered 3-D class beside the reversal and high-low line
// series of the statistics module, written as a chart file (binary and text) and read back: the
// same series come back and draw the same picture.
#include <gtest/gtest.h>

#include "chart/io/ChartFile.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Builds a chart from sample data, renders it, passes it through ReadBackChart and renders the
// copy, so a difference anywhere between the stored properties and the pixels shows up. The suite
// hooks add the statistics and chart file units to the grid units once for the whole suite. Both
// passes of the test run on those units, but each makes its own charts and bitmaps.
class ExtendedSeriesChartFile : public Grid3DSuite {
public:
    // Hides the base class's static hook, which gtest then no longer calls by itself, so the base
    // has to be called explicitly here and in the teardown.
    static void SetUpTestSuite()
    {
        Grid3DSuite::SetUpTestSuite();
        StartStatsUnits();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        // Stops in the reverse order of the start, so the grid units outlast the two started after
        // them.
        StopChartFileUnit();
        StopStatsUnits();
        Grid3DSuite::TearDownTestSuite();
    }
};

template <class S>
void AddSample(TChart& chart, const char* name, int count)
{
    auto* s = new S(&chart);
    s->SetName(name);
    s->SetParentChart(&chart);
    s->FillWithSamples(count);
}

}  // namespace

TEST_F(ExtendedSeriesChartFile, OneSeriesOfEachClassComesBackAndDrawsTheSame)
{
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "binary");
        // Seeded again in each pass, so the text pass starts from the same random state as the
        // binary one and a failure can be repeated.
        RandSeed = 7;
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->SetCanvasClassName("TGDIPlusCanvas");
        chart->SetBounds(0, 0, 480, 320);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(345);
        AddSample<TTowerSeries>(*chart, "Tower1", 4);
        AddSample<TVector3DSeries>(*chart, "Vector1", 12);
        AddSample<TPoint3DSeries>(*chart, "Point1", 10);
        AddSample<TBubble3DSeries>(*chart, "Bubble1", 6);
        AddSample<TTriSurfaceSeries>(*chart, "TriSurface1", 15);
        AddSample<TBubbleCloudSeries>(*chart, "Cloud1", 6);
        AddSample<TRenkoSeries>(*chart, "Renko1", 20);
        AddSample<TKagiSeries>(*chart, "Kagi1", 20);
        AddSample<THighLowLineSeries>(*chart, "HighLowLine1", 10);
        TBitmap before;
        testkit::RenderToBitmap(*chart, before);
        TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
        ExpectSameSeries(*back, *chart);
        TBitmap after;
        testkit::RenderToBitmap(*back, after);
        EXPECT_TRUE(SamePixels(before, after));
    }
}
