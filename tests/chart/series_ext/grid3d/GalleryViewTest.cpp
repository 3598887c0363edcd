// The gallery's 3-D switch on the 3-D grid series: the palette series turn the chart to a
// rotated or top-down view; the water-fall and the colour grid then let the switch decide
// whether the chart stays in 3-D, and the colour grid clips its cells.
#include <gtest/gtest.h>

#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

class Grid3DGalleryView : public Grid3DSuite {};

TEST_F(Grid3DGalleryView, TheSwitchSetsTheViewAndOnlySomeSeriesLetItTurn3DOff)
{
    const struct {
        const TMetaClass& cls;
        bool followsSwitch;  // else the chart stays in 3-D
        bool clips;
    } cases[] = {
        {TSurfaceSeries::StaticClass(), false, false},
        {TContourSeries::StaticClass(), false, false},
        {TIsoSurfaceSeries::StaticClass(), false, false},
        {TWaterFallSeries::StaticClass(), true, false},
        {TColorGridSeries::StaticClass(), true, true},
    };
    for (const auto& k : cases)
        for (const bool view3D : {true, false}) {
            SCOPED_TRACE(std::string(k.cls.ClassName()) + (view3D ? " 3-D" : " 2-D"));
            TGridChart c(!view3D);
            c.chart.SetClipPoints(false);
            auto* series = static_cast<TChartSeries*>(k.cls.CreateInstance(c.root.get()));
            series->SetParentChart(&c.chart);
            series->ApplyGallery3D(view3D);
            EXPECT_EQ(c.chart.View3D(), view3D || !k.followsSwitch);
            EXPECT_EQ(c.chart.ClipPoints(), k.clips);
            const TView3DOptions& view = *c.chart.View3DOptions();
            EXPECT_EQ(view.Rotation(), view3D ? 335 : 0);
            EXPECT_EQ(view.Elevation(), view3D ? 340 : 270);
            EXPECT_EQ(view.Perspective(), view3D ? 100 : 0);
            EXPECT_EQ(view.Zoom(), 60);
            EXPECT_EQ(view.VertOffset(), -2);
        }
}

}  // namespace
