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
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/support/RegistryCheck.h"

namespace {

class GaugeRegistration : public GaugeSuite {};

TEST_F(GaugeRegistration, GaugesPageListsTheTypesOnce)
{
    StartGaugesUnits();  // a second start registers nothing more
    std::vector<std::string> page;
    for (const auto& type : RegisteredSeriesTypes())
        if (type->SeriesClass && type->GalleryPageText() == TxtGauges)
            page.push_back(type->SeriesClass->ClassName() + std::string(" ") + std::to_string(type->NumGallerySeries));
    EXPECT_EQ(page, (std::vector<std::string>{"TNumericGauge 1", "TCircularGauge 1", "TClockGauge 1", "TLinearGauge 1",
                                              "TLinearGauge 1", "TKnobGauge 1", "TGaugeSeries 1", "TActivityGauge 1"}));
    StopGaugesUnits();
}

TEST_F(GaugeRegistration, EveryClassSurvivesAssignAndTheStream)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls :
         {&TNumericGauge::StaticClass(), &TNumericMarker::StaticClass(), &TCircularGauge::StaticClass(),
          &TClockGauge::StaticClass(), &TLinearGauge::StaticClass(), &TKnobGauge::StaticClass(),
          &TGaugeSeries::StaticClass(), &TActivityGauge::StaticClass(), &TActivityDonut::StaticClass()}) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace
