// The gauges in the gallery and through the component streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "chart/core/Chart.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Checks the gauges through the series type registry and the class descriptions rather than one by
// one. The gallery tests walk the registered types and pick those on the gauges page, first
// comparing the list itself, then building and drawing each entry. The stream test instead names
// its classes, including some that have no gallery entry. The tests rely on the suite having
// started the gauge unit, and balance any further unit they start themselves.
class GaugeRegistration : public GaugeSuite {};

TEST_F(GaugeRegistration, GaugesPageListsTheTypesOnce)
{
    StartGaugesUnits();  // a second start registers nothing more
    std::vector<std::string> page;
    // Types without a series class are passed over before anything is read from the class. The
    // comparison below covers order and repeats too: the linear gauge rightly appears twice, as it
    // has two entries on the page.
    for (const auto& type : RegisteredSeriesTypes())
        if (type->SeriesClass && type->GalleryPageText() == TxtGauges)
            page.push_back(type->SeriesClass->ClassName() + std::string(" ") + std::to_string(type->NumGallerySeries));
    EXPECT_EQ(page, (std::vector<std::string>{"TNumericGauge 1", "TCircularGauge 1", "TClockGauge 1", "TLinearGauge 1",
                                              "TLinearGauge 1", "TKnobGauge 1", "TGaugeSeries 1", "TActivityGauge 1",
                                              "TEqualizerSeries 1"}));
    // Balances the second start above. The check before it is an EXPECT, which does not return on
    // failure, so this line is still reached.
    StopGaugesUnits();
}

TEST_F(GaugeRegistration, EveryClassSurvivesAssignAndTheStream)
{
    testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    // Each value by its path too: the faces' gradients are written nowhere else.
    options.CompareValues = true;
    // Kept by hand, so a new class must be added here. The marker, the activity ring and the
    // double bar series are listed although the gallery page does not show them.
    for (const TMetaClass* cls :
         {&TNumericGauge::StaticClass(), &TNumericMarker::StaticClass(), &TCircularGauge::StaticClass(),
          &TClockGauge::StaticClass(), &TLinearGauge::StaticClass(), &TKnobGauge::StaticClass(),
          &TGaugeSeries::StaticClass(), &TActivityGauge::StaticClass(), &TActivityDonut::StaticClass(),
          &TEqualizerSeries::StaticClass(), &TDoubleHorizBarSeries::StaticClass()}) {
        // An empty list means the class passed; otherwise the faults are printed with the class
        // name and the loop goes on to the next class.
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace

namespace {

// As the gallery builds a miniature: the class made on a chart, its sub-style, the preview.
TEST_F(GaugeRegistration, EveryGalleryEntryDrawsItsSample)
{
    // Needed for the activity gauge, whose centre text is a chart tool. The loop uses EXPECT
    // checks alone, so a failed one does not skip the matching stop.
    StartToolsUnit();
    for (const auto& type : RegisteredSeriesTypes()) {
        if (!type->SeriesClass || type->GalleryPageText() != TxtGauges) continue;
        SCOPED_TRACE(type->SeriesClass->ClassName() + std::string(" ") + std::to_string(type->SubIndex));
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        chart->SetBounds(0, 0, 200, 150);
        // The chart owns the new series, and both are freed at the end of each pass. The cast
        // relies on the registered class being a chart series.
        auto* series = static_cast<TChartSeries*>(type->SeriesClass->CreateInstance(chart.get()));
        series->SetParentChart(chart.get());
        // Sub-index 0 is the look a new series already has.
        if (type->SubIndex != 0) series->ApplyGalleryStyle(type->SubIndex);
        // Asks for 3D on purpose of the check below: the chart must still be flat after drawing.
        series->ApplyGallery3D(true);
        series->SetupGalleryPreview();
        TBitmap bitmap;
        testkit::RenderToBitmap(*chart, bitmap);
        EXPECT_FALSE(chart->View3D());  // every gauge draws flat
        // Something besides the background was drawn in the plot.
        const TColor corner = bitmap.Canvas()->Pixels(1, 1);
        // Samples every third pixel, 60 columns by 37 rows or 2220 in all. More than 20 must
        // differ from the corner, about one in a hundred, so a few stray pixels do not pass for a
        // gauge.
        int other = 0;
        for (int y = 30; y < 140; y += 3)
            for (int x = 10; x < 190; x += 3) other += bitmap.Canvas()->Pixels(x, y) != corner;
        EXPECT_GT(other, 20);
    }
    StopToolsUnit();
}

}  // namespace
