// Pictures of the shape series' gallery samples in 2-D and 3-D, compared with golden images that
// someone has looked at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"
#include "tests/chart/support/SamplePicture.h"
#include "tests/support/SourceDir.h"

namespace {

// Draws the shape series on a chart and leaves the comparison to a shared picture helper. A test
// passes ExpectPicture a picture name, a 2-D or 3-D flag and a callback that fills the chart it is
// given. Most callbacks go through AddSample, which creates the series, attaches it and loads its
// samples before the test changes a few properties. The globe test builds its map by hand instead,
// because it needs known cells, fixed turns and fixed axis limits.
class ShapesPictures : public ShapesSuite {};

// A sample picture of this module: fill adds the series.
void ExpectPicture(const std::string& name, bool view3D, const std::function<void(TComponent&, TChart&)>& fill)
{
    // All tests of this module share one golden directory, so each picture name has to be
    // different. That is why the loops put the varied setting into the name, as in funnel_2d and
    // funnel_3d.
    testsupport::ExpectSamplePicture(TV_SOURCE_DIR + "/tests/chart/series_ext/shapes/golden", name, view3D, fill);
}

// The series gets root as its owner and is attached to the chart before it is filled. The returned
// reference lets the caller go on setting properties after the samples exist.
template <class S>
S& AddSample(TComponent& root, TChart& chart, int count = 0)
{
    auto* s = new S(&root);
    s->SetParentChart(&chart);
    s->FillWithSamples(count);
    return *s;
}

TEST_F(ShapesPictures, Funnel)
{
    for (const bool view3D : {false, true})
        ExpectPicture(std::string("funnel_") + (view3D ? "3d" : "2d"), view3D, [](TComponent& root, TChart& chart) {
            AddSample<TFunnelSeries>(root, chart, 6).Marks().SetVisible(true);
        });
}

TEST_F(ShapesPictures, PyramidPair)
{
    // Two series with 5 and 4 samples share one chart, so the picture also shows how a pyramid
    // series places itself beside another of its kind.
    for (const bool view3D : {false, true})
        ExpectPicture(std::string("pyramid_") + (view3D ? "3d" : "2d"), view3D, [](TComponent& root, TChart& chart) {
            AddSample<TPyramidSeries>(root, chart, 5);
            AddSample<TPyramidSeries>(root, chart, 4);
        });
}

TEST_F(ShapesPictures, VolumePipe)
{
    for (const bool view3D : {false, true})
        ExpectPicture(std::string("volumepipe_") + (view3D ? "3d" : "2d"), view3D, [](TComponent& root, TChart& chart) {
            AddSample<TVolumePipeSeries>(root, chart).Marks().SetVisible(true);
        });
}

TEST_F(ShapesPictures, OrgChartBothLineStyles)
{
    for (const int style : {0, 1})
        ExpectPicture("org_" + std::to_string(style), false, [style](TComponent& root, TChart& chart) {
            // The style is applied after the samples are in, so it acts on a series that already
            // has its nodes.
            AddSample<TOrgSeries>(root, chart).ApplyGalleryStyle(style);
        });
}

TEST_F(ShapesPictures, TreeMap)
{
    for (const bool byValue : {false, true})
        ExpectPicture(std::string("treemap_") + (byValue ? "value" : "level"), false, [byValue](TComponent& root, TChart& chart) {
            AddSample<TTreeMapSeries>(root, chart).SetColorStyle(byValue ? csByValue : csByLevel);
        });
}

TEST_F(ShapesPictures, TagCloud)
{
    ExpectPicture("tagcloud", false, [](TComponent& root, TChart& chart) { AddSample<TTagCloudSeries>(root, chart, 40); });
}

TEST_F(ShapesPictures, Calendar)
{
    ExpectPicture("calendar", false, [](TComponent& root, TChart& chart) {
        auto& s = AddSample<TCalendarSeries>(root, chart);
        s.SetFirstDayOfWeek(0);
        // A fixed date keeps the picture the same on whatever day the test runs.
        s.SetDate(EncodeDate(2026, 3, 18));
    });
}

TEST_F(ShapesPictures, Map)
{
    for (const bool view3D : {false, true})
        ExpectPicture(std::string("map_") + (view3D ? "3d" : "2d"), view3D, [](TComponent& root, TChart& chart) {
            AddSample<TMapSeries>(root, chart).Marks().SetVisible(true);
        });
}

// Cells of 20 degrees over the globe, coloured by a value that runs round it, seen from two
// turns and tilts.
TEST_F(ShapesPictures, MapAsGlobe)
{
    const struct {
        const char* name;
        float turn, tilt;
    } views[] = {{"globe_0", 0, 0}, {"globe_60", 60, 25}};
    // The chart itself stays 2-D in both views; the globe comes from the render mode of the
    // series, not from the view3D flag.
    for (const auto& view : views)
        ExpectPicture(view.name, false, [&view](TComponent& root, TChart& chart) {
            auto* map = new TMapSeries(&root);
            map->SetParentChart(&chart);
            map->SetRenderMode(rm3D);
            map->RenderOptions()->Rotation()->SetX(view.turn);
            map->RenderOptions()->Rotation()->SetY(view.tilt);
            map->RenderOptions()->Meridians()->SetColor(clGray);
            map->RenderOptions()->Parallels()->SetColor(clGray);
            // The loops visit 18 columns and 6 rows, 108 places in all. A third are skipped below,
            // which leaves 72 cells.
            for (int lon = -180; lon < 180; lon += 20)
                for (int lat = -60; lat < 60; lat += 20) {
                    // At lon 20, lat -20 the sum is 1 - 1 = 0, so the place stays empty; at lon
                    // 20, lat 0 it is 1 and the cell is drawn. Negative sums work too, since a
                    // multiple of 3 leaves remainder 0 with either sign.
                    if ((lon / 20 + lat / 20) % 3 == 0) continue;  // gaps show the grid
                    map->InsertXY(0, 0);
                    // The insert above adds the shape that is filled here, so the last index has
                    // to be read after it.
                    TZebPolygon& cell = *map->Shape(map->ShapeCount() - 1);
                    // Each cell keeps 2 degrees clear on every side: lon 20 gives corners at 22
                    // and 38, so neighbours stand 4 degrees apart.
                    const double xs[] = {lon + 2.0, lon + 18.0, lon + 18.0, lon + 2.0};
                    const double ys[] = {lat + 2.0, lat + 2.0, lat + 18.0, lat + 18.0};
                    cell.AddPoints(xs, ys);
                    cell.SetZ(lon + 3 * lat);
                }
            map->SetStartColor(clYellow);
            map->SetEndColor(clGreen);
            // A degree of longitude spans two horizontal units and one of latitude one vertical
            // unit: a vertical unit twice as many pixels as a horizontal one keeps the globe round.
            chart.Legend()->SetVisible(false);
            // The limits match the axes by index, horizontal first. Both ranges are symmetric
            // about zero, which centres the globe in the plot.
            const double half[] = {205, GlobeHalfHeight + 2};
            TChartAxis* axes[] = {chart.BottomAxis(), chart.LeftAxis()};
            for (int i = 0; i < 2; ++i) {
                // Automatic scaling is turned off first so that the limits set next are the ones
                // used, not limits worked out from the cells.
                axes[i]->SetAutomatic(false);
                axes[i]->SetMinimum(-half[i]);
                axes[i]->SetMaximum(half[i]);
                axes[i]->SetVisible(false);
            }
        });
}

}  // namespace
