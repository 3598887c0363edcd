// The statistics and price-reversal series in the gallery and through the component streams.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chart/core/SeriesTypes.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Checks how ten series classes are registered: that each has a single gallery entry with the
// right page and sample count, and that each passes the assign and stream check. Both tests walk
// the Classes table, comparing or handing on the class pointers, while StatsSuite keeps the units
// started around them.
class StatsRegistration : public StatsSuite {};

// A class added here gets the stream check at once, but its gallery entry is checked only when it
// also has a row in expected.
const TMetaClass* const Classes[] = {&TRenkoSeries::StaticClass(), &TKagiSeries::StaticClass(),
                                     &THighLowLineSeries::StaticClass(), &TBoxSeries::StaticClass(),
                                     &THorizBoxSeries::StaticClass(), &TErrorPointSeries::StaticClass(),
                                     &TViolinSeries::StaticClass(), &TBeeSwarmSeries::StaticClass(),
                                     &TEquiVolumeSeries::StaticClass(), &TErrorPoint3DSeries::StaticClass()};

TEST_F(StatsRegistration, GalleryEntriesHaveTheirPagesAndSampleCounts)
{
    StartStatsUnits();  // a second start registers nothing more
    // Holds a list per class, not one value, so a double registration shows as a size of 2 and is
    // not overwritten.
    std::map<std::string, std::vector<std::pair<std::string, int>>> found;
    for (const auto& type : RegisteredSeriesTypes())
        for (const TMetaClass* cls : Classes)
            if (type->SeriesClass == cls)
                found[cls->ClassName()].push_back({type->GalleryPageText(), type->NumGallerySeries});
    // Balances the extra start above. It stands before the checks because a failing ASSERT leaves
    // the test at once and would skip it.
    StopStatsUnits();
    const std::map<std::string, std::pair<std::string, int>> expected = {
        {"TRenkoSeries", {"Financial", 1}}, {"TKagiSeries", {"Financial", 1}},
        {"THighLowLineSeries", {"Stats", 1}}, {"TBoxSeries", {"Stats", 2}}, {"THorizBoxSeries", {"Stats", 2}},
        {"TErrorPointSeries", {"Stats", 1}}, {"TViolinSeries", {"Stats", 1}}, {"TBeeSwarmSeries", {"Stats", 1}},
        {"TEquiVolumeSeries", {"Financial", 1}}, {"TErrorPoint3DSeries", {"Stats", 1}}};
    for (const auto& [name, want] : expected) {
        // A class without an entry gets an empty list from the lookup and fails here as 0 against
        // 1, before element 0 is read.
        ASSERT_EQ(found[name].size(), 1u) << name;
        EXPECT_EQ(found[name][0].first, want.first) << name;
        EXPECT_EQ(found[name][0].second, want.second) << name;
    }
}

TEST_F(StatsRegistration, EveryClassSurvivesAssignAndTheStream)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls : Classes) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace
