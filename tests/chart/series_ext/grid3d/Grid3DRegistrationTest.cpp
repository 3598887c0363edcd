// The 3-D grid series in the gallery and through the component streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Checks the registered series types against a fixed list, then runs each class through the shared
// stream check. The first test reads the global registry that the suite's start has filled, while
// the second works from class references and needs no gallery entry. That is why
// TBubbleCloudSeries appears only in the second.
class Grid3DRegistration : public Grid3DSuite {};

TEST_F(Grid3DRegistration, GalleryPage3DListsTheTypesInOrderOnce)
{
    StartGrid3DUnits();  // a second start registers nothing more
    std::vector<std::string> page;
    for (const auto& type : RegisteredSeriesTypes())
        if (type->GalleryPageText() == Txt3D) {
            // Names are collected in registry order with repeats kept, so a type registered twice
            // would make the list longer than the ten expected names.
            page.push_back(type->SeriesClass->ClassName());
            EXPECT_EQ(type->NumGallerySeries, 1);
        }
    EXPECT_EQ(page, (std::vector<std::string>{"TSurfaceSeries", "TWaterFallSeries", "TContourSeries", "TColorGridSeries",
                                                  "TIsoSurfaceSeries", "TTriSurfaceSeries", "TTowerSeries",
                                                  "TVector3DSeries", "TPoint3DSeries", "TBubble3DSeries"}));
    // Balances the extra start above; the suite's own start is still matched by its teardown.
    StopGrid3DUnits();
}

TEST_F(Grid3DRegistration, EveryClassSurvivesAssignAndTheStream)
{
    for (const TMetaClass* cls : {&TSurfaceSeries::StaticClass(), &TWaterFallSeries::StaticClass(), &TContourSeries::StaticClass(),
                                  &TColorGridSeries::StaticClass(), &TIsoSurfaceSeries::StaticClass(),
                                  &TTriSurfaceSeries::StaticClass(), &TTowerSeries::StaticClass(),
                                  &TVector3DSeries::StaticClass(), &TPoint3DSeries::StaticClass(),
                                  &TBubble3DSeries::StaticClass(), &TBubbleCloudSeries::StaticClass()}) {
        // The check returns its faults as a list, and EXPECT lets the loop go on, so one run
        // reports the faults of all eleven classes.
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, testsupport::DesignStreamCheckOptions());
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace
