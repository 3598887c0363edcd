// A chart with one series of each scattered 3-D class, written as a chart file (binary and text)
// and read back, draws the same picture; so does a chart of two stacked towers and a bubble cloud.
#include <gtest/gtest.h>

#include "chart/canvas/ZebPen.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Two charts are built in code, drawn to a bitmap, sent through a chart file and drawn again. The
// reread chart must match the first in its series and then pixel for pixel, so a setting that is
// lost in the file and shows in the picture fails the test. The builders take their numbers from
// loop indices and constants, which gives the same chart on each call. One helper makes the turned
// view, another attaches named series to it, and the test runs both builders through both formats.
class ScatteredChartFile : public Grid3DFileSuite {};

// The chart is handed over as owner at construction and the series is attached to it afterwards,
// so callers hold a plain reference and delete nothing.
template <class S>
S& AddNamed(TChart& chart, const char* name)
{
    auto* s = new S(&chart);
    s->SetName(name);
    s->SetParentChart(&chart);
    return *s;
}

// A non-orthogonal view turned to 340 degrees makes the view settings part of what the file must
// carry for the pictures to agree.
TOwnedPtr<TChart> NewChart()
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetCanvasClassName("TGDIPlusCanvas");
    chart->SetBounds(0, 0, 400, 300);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(340);
    return chart;
}

TOwnedPtr<TChart> EveryClass()
{
    TOwnedPtr<TChart> chart = NewChart();
    auto& vector = AddNamed<TVector3DSeries>(*chart, "Vector1");
    // Start point first, then end point: i = 4 gives a vector from (4, 1, 0) to (5.5, 1, 3).
    for (int i = 0; i < 6; ++i) vector.InsertVector(i, i % 3, i % 2, i + 1.5, 2 - i % 3, 3 - i % 2);
    vector.StartArrow()->SetVisible(true);
    vector.SetArrowWidth(6);
    auto& points = AddNamed<TPoint3DSeries>(*chart, "Point1");
    for (int i = 0; i < 8; ++i) points.InsertXYZ(i, (i * 7) % 5, (i * 3) % 4);
    points.BaseLine()->SetVisible(true);
    points.SetDepthSize(0.5);
    auto& bubbles = AddNamed<TBubble3DSeries>(*chart, "Bubble1");
    for (int i = 0; i < 5; ++i) bubbles.InsertBubble(i, i + 1, i % 3, 0.3 + i * 0.1);
    auto& surface = AddNamed<TTriSurfaceSeries>(*chart, "TriSurface1");
    // The X values of the first eleven points are all different; the twelfth returns to X 0 but
    // with Z 8 instead of 0, so no two points share a place on the floor.
    for (int i = 0; i < 12; ++i) surface.InsertPoint3D((i * 37) % 11, (i * 5) % 7, (i * 13) % 9);
    surface.Border()->SetVisible(true);
    surface.SetHideTriangles(true);
    auto& tower = AddNamed<TTowerSeries>(*chart, "Tower1");
    // Heights stay between 1 and 5; x = 3, z = 2 gives 7 % 5 + 1 = 3.
    FillGrid(tower, 4, 3, [](int x, int z) { return (x + 2 * z) % 5 + 1; });
    tower.SetTowerStyle(tsCylinder);
    tower.SetPercentWidth(60);
    return chart;
}

TOwnedPtr<TChart> StackedAndCloud()
{
    TOwnedPtr<TChart> chart = NewChart();
    for (const char* name : {"Tower1", "Tower2"}) {
        auto& tower = AddNamed<TTowerSeries>(*chart, name);
        FillGrid(tower, 3, 3, [](int x, int z) { return x * z; });
    }
    // Index 1 is Tower2, as series were added in name order. Setting the mode there also changes
    // Tower1, because a chart's towers share it.
    static_cast<TTowerSeries*>(chart->SeriesList().GetSeriesAt(1))->SetStacked(TTowerStacked::tsStacked100);
    auto& cloud = AddNamed<TBubbleCloudSeries>(*chart, "Cloud1");
    for (double v : {4.0, 9.0, 2.0, 6.0}) cloud.AppendMainValue(v);
    cloud.SetSeparation(4);
    cloud.SetRotation(45);
    return chart;
}

}  // namespace

TEST_F(ScatteredChartFile, EverySeriesComesBackAndDrawsTheSame)
{
    for (auto make : {EveryClass, StackedAndCloud})
        for (const bool asText : {false, true}) {
            SCOPED_TRACE(asText ? "text" : "binary");
            // A new chart for each of the four combinations, so nothing carries over from the
            // binary pass to the text pass.
            TOwnedPtr<TChart> chart = make();
            TBitmap before;
            testkit::RenderToBitmap(*chart, before);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            ExpectSameSeries(*back, *chart);
            TBitmap after;
            testkit::RenderToBitmap(*back, after);
            EXPECT_TRUE(SamePixels(before, after));
            if (make == StackedAndCloud) {
                // Read from the first tower although the mode was set through the second, so the
                // shared value is checked after loading too.
                EXPECT_EQ(static_cast<TTowerSeries*>(back->SeriesList().GetSeriesAt(0))->Stacked(),
                          TTowerStacked::tsStacked100);
            }
        }
}
