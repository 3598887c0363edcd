// The gallery's 3-D switch on the polar family: flat series keep the chart flat either way, the
// others hand the switch to the chart.
#include <gtest/gtest.h>

#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"

namespace {

class PolarGalleryView : public PolarSuite {};

TEST_F(PolarGalleryView, FlatSeriesKeepTheChartFlat)
{
    const struct {
        const TMetaClass& cls;
        bool flat;
    } cases[] = {
        {TPolarSeries::StaticClass(), false},
        {TRadarSeries::StaticClass(), false},
        {TRoseSeries::StaticClass(), false},
        {TWindRoseSeries::StaticClass(), true},
        {TClockSeries::StaticClass(), true},
    };
    for (const auto& k : cases)
        for (const bool view3D : {true, false}) {
            SCOPED_TRACE(std::string(k.cls.ClassName()) + (view3D ? " 3-D" : " 2-D"));
            TPolarChart c(!view3D);
            auto* series = static_cast<TChartSeries*>(k.cls.CreateInstance(c.root.get()));
            series->SetParentChart(&c.chart);
            series->ApplyGallery3D(view3D);
            EXPECT_EQ(c.chart.View3D(), view3D && !k.flat);
        }
}

}  // namespace
