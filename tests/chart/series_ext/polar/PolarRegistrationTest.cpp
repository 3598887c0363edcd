// The polar series in the gallery and through the component streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ClassRegistry.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Checks what starting the polar units leaves in two places: the list of registered series types
// that the gallery pages are built from, and the class registry read through GetClass. PolarPage
// turns one page into a list of texts that is compared whole, so a missing, repeated or reordered
// entry fails. The second test hands the polar classes one by one to the shared streaming check.
class PolarRegistration : public PolarSuite {};

// The polar classes each gallery page lists, in order, with their sample series counts.
std::vector<std::string> PolarPage(const String& pageText)
{
    std::vector<std::string> page;
    // A type without a series class is skipped before its class name is asked for. A match becomes
    // a text such as "TRoseSeries 1", so one comparison covers class, order and sample count.
    for (const auto& type : RegisteredSeriesTypes())
        if (type->SeriesClass && type->GalleryPageText() == pageText)
            page.push_back(type->SeriesClass->ClassName() + std::string(" ") + std::to_string(type->NumGallerySeries));
    return page;
}

TEST_F(PolarRegistration, GalleryPagesListTheTypesOnce)
{
    StartPolarUnits();  // a second start registers nothing more
    EXPECT_EQ(PolarPage(TxtExtended),
              (std::vector<std::string>{"TPolarSeries 2", "TRadarSeries 2", "TPolarBarSeries 2", "TSmithSeries 2"}));
    EXPECT_EQ(PolarPage(TxtStats), (std::vector<std::string>{"TTernarySeries 1"}));
    EXPECT_EQ(PolarPage(Txt3D), (std::vector<std::string>{"TPolarGridSeries 1", "TPolarContourSeries 1"}));
    EXPECT_EQ(PolarPage(TxtOther), (std::vector<std::string>{"TWindRoseSeries 1", "TRoseSeries 1"}));
    // Pairs with the start at the top of this test. The clock is still looked up afterwards, so
    // this stop must not undo the registrations of the earlier start.
    StopPolarUnits();
    // The clock is read from files but never offered.
    EXPECT_EQ(GetClass("TClockSeries"), &TClockSeries::StaticClass());
    for (const auto& type : RegisteredSeriesTypes())
        EXPECT_NE(type->SeriesClass, &TClockSeries::StaticClass());
}

TEST_F(PolarRegistration, EveryClassSurvivesAssignAndTheStream)
{
    for (const TMetaClass* cls :
         {&TPolarSeries::StaticClass(), &TRadarSeries::StaticClass(), &TPolarBarSeries::StaticClass(),
          &TPolarGridSeries::StaticClass(), &TRoseSeries::StaticClass(), &TWindRoseSeries::StaticClass(),
          &TClockSeries::StaticClass(), &TSmithSeries::StaticClass(), &TTernarySeries::StaticClass(),
          &TPolarContourSeries::StaticClass()}) {
        // The check returns its faults as texts, so an empty list is a pass. A failed EXPECT lets
        // the loop go on to the remaining classes, and the class name in the message tells them
        // apart.
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, testsupport::DesignStreamCheckOptions());
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace
