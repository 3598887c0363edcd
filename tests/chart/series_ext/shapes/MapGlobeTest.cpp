// The map on a globe: the projection and its wrapped angles, hidden runs cut at the rim, shapes
// behind the globe, the background disc, meridians and parallels, and the order of painting.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"

namespace {

class MapGlobe : public ShapesSuite {};

TEST(GlobeProjection, TurnsAndWraps)
{
    const struct {
        double rotX, lon, lat;
        float x, y, depth;
    } cases[] = {
        {0, 0, 0, 0, 0, 1},
        {0, 90, 0, 114.59f, 0, 0},
        {0, 180, 0, 0, 0, -1},
        {0, 0, 90, 0, 57.30f, 0},
        {30, 30, 0, 0, 0, 1},
        {30, 390, 0, 0, 0, 1},
        {30, -330, 0, 0, 0, 1},
        {0, 0, 500, 0, 57.30f * 0.6428f, -0.7660f},  // 500 degrees is 140
        {0, 0, -400, 0, -57.30f * 0.6428f, 0.7660f},  // -400 degrees is -40
    };
    for (const auto& c : cases) {
        TGlobeProjection projection;
        projection.Prepare(c.rotX, 0);
        const TGlobePoint p = projection.Project(c.lon, c.lat);
        SCOPED_TRACE(testing::Message() << c.rotX << " " << c.lon << " " << c.lat);
        EXPECT_NEAR(p.X, c.x, 0.01);
        EXPECT_NEAR(p.Y, c.y, 0.01);
        EXPECT_NEAR(p.Depth, c.depth, 1e-4);
    }
    // A tilt far beyond a quarter turn still finds its sines.
    TGlobeProjection tilted;
    tilted.Prepare(0, 400);
    TGlobeProjection same;
    same.Prepare(0, 40);
    EXPECT_NEAR(tilted.Project(10, 500).Y, same.Project(10, 140).Y, 1e-3);
}

// The values span -1 .. 1 on a globe, the globe 360 / pi by 180 / pi axis units: automatic axes
// are fitted to the globe while it shows, and are automatic again once it is gone.
TEST_F(MapGlobe, AutomaticAxesSpanTheGlobeWhileItShows)
{
    TShapesChart c;
    auto& map = c.Add<TMapSeries>();
    map.FillWithSamples();
    TChartAxis& left = *c.chart.LeftAxis();
    left.SetAutomatic(false);
    left.SetMinimum(-10);
    left.SetMaximum(10);
    left.SetAutomatic(true);
    map.Offset()->SetX(20);
    map.SetRenderMode(rm3D);
    EXPECT_EQ(map.LowestX(), -1);
    EXPECT_EQ(map.HighestY(), 1);
    c.Frame();
    TChartAxis& bottom = *c.chart.BottomAxis();
    EXPECT_DOUBLE_EQ(bottom.Minimum(), 20 - GlobeHalfWidth);
    EXPECT_DOUBLE_EQ(bottom.Maximum(), 20 + GlobeHalfWidth);
    EXPECT_DOUBLE_EQ(left.Minimum(), -GlobeHalfHeight);
    EXPECT_DOUBLE_EQ(left.Maximum(), GlobeHalfHeight);
    // The globe's disc fills the plot from side to side.
    const TRect plot = c.chart.ChartRect();
    EXPECT_NEAR(map.ValueScreenX(20 - GlobeHalfWidth), plot.Left, 1);
    EXPECT_NEAR(map.ValueScreenX(20 + GlobeHalfWidth), plot.Right, 1);
    map.SetRenderMode(rmDefault);
    EXPECT_TRUE(bottom.Automatic());
    EXPECT_TRUE(left.Automatic());
    EXPECT_EQ(left.Minimum(), -10);
    c.Frame();
    EXPECT_LT(bottom.Maximum() - bottom.Minimum(), 2 * GlobeHalfWidth);
    // An axis set by hand stays as it was set.
    bottom.SetAutomatic(false);
    bottom.SetMinimum(-500);
    bottom.SetMaximum(500);
    map.SetRenderMode(rm3D);
    EXPECT_EQ(bottom.Minimum(), -500);
    EXPECT_DOUBLE_EQ(left.Maximum(), GlobeHalfHeight);
}

// A globe chart: the axes span the whole globe.
struct TGlobeChart : TShapesChart {
    TMapSeries& map = Add<TMapSeries>();
    explicit TGlobeChart(bool view3D = false) : TShapesChart(view3D)
    {
        map.SetRenderMode(rm3D);
        const double half[] = {GlobeHalfWidth + 6, GlobeHalfHeight + 3};
        TChartAxis* axes[] = {chart.BottomAxis(), chart.LeftAxis()};
        for (int i = 0; i < 2; ++i) {
            axes[i]->SetAutomatic(false);
            axes[i]->SetMinimum(-half[i]);
            axes[i]->SetMaximum(half[i]);
        }
    }
    // A square of longitudes and latitudes in its own colour.
    TZebPolygon& AddSquare(double lon, double lat, double size, TColor color)
    {
        map.InsertXY(0, 0);
        TZebPolygon& shape = *map.Shape(map.ShapeCount() - 1);
        const double xs[] = {lon, lon + size, lon + size, lon}, ys[] = {lat, lat, lat + size, lat + size};
        shape.AddPoints(xs, ys);
        shape.SetColor(color);
        return shape;
    }
    std::vector<std::string> PolygonsIn(TColor color) const
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "brush=%06X", static_cast<unsigned>(color) & 0xFFFFFF);
        std::vector<std::string> out;
        for (const std::string& line : canvas->Log())
            if (line.rfind("Polygon", 0) == 0 && line.find(hex) != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(MapGlobe, ShapesBehindTheGlobeAreNeitherPaintedNorHit)
{
    TGlobeChart c;
    c.AddSquare(-10, -10, 20, clRed);
    c.AddSquare(170, -10, 20, clLime);
    c.Frame();
    EXPECT_EQ(c.PolygonsIn(clRed).size(), 1u);
    EXPECT_TRUE(c.PolygonsIn(clLime).empty());
    EXPECT_LT(c.map.Shape(1)->LowestDepthKey(), 0);
    const int x = c.map.ValueScreenX(0), y = c.map.ValueScreenY(0);
    EXPECT_EQ(c.map.HitTest(x, y), 0);
    EXPECT_FALSE(c.map.IsMarkShown(1));
    // Turned half way round, the other one faces the viewer.
    c.map.RenderOptions()->Rotation()->SetX(180);
    c.Frame();
    EXPECT_TRUE(c.PolygonsIn(clRed).empty());
    EXPECT_EQ(c.PolygonsIn(clLime).size(), 1u);
    EXPECT_EQ(c.map.HitTest(x, y), 1);
}

TEST_F(MapGlobe, ARimCrossingShapeKeepsItsVisibleRuns)
{
    TGlobeChart c;
    // From 60 to 110 degrees east: the part beyond 90 lies behind the rim.
    TZebPolygon& shape = c.AddSquare(60, -10, 50, clRed);
    c.Frame();
    EXPECT_EQ(shape.LowestDepthKey(), 0);
    const std::vector<TPoint>& points = shape.CalcScreenPoints();
    ASSERT_EQ(points.size(), 2u) << "the two western corners stay";
    const TGlobeChart& cc = c;
    for (const TPoint& p : points) EXPECT_LT(p.X, cc.map.ValueScreenX(GlobeHalfWidth) + 1);
    EXPECT_EQ(c.PolygonsIn(clRed).size(), 1u);
}

TEST_F(MapGlobe, BackgroundMeridiansAndParallels)
{
    for (const bool clear : {false, true}) {
        TGlobeChart c;
        c.AddSquare(170, 0, 10, clRed);  // out of sight: only the globe is drawn
        if (clear) c.map.RenderOptions()->Brush()->SetStyle(bsClear);
        c.Frame();
        EXPECT_EQ(c.Calls("Ellipse").size(), clear ? 0u : 1u);
        const std::vector<std::string> lines = c.Calls("PolylineFloat");
        ASSERT_EQ(lines.size(), 34u) << "17 meridians and 17 parallels, none at 90 degrees";
        // The first meridian is 80 degrees west: its point on the equator (k = 18).
        TGlobeProjection projection;
        projection.Prepare(0, 0);
        const TGlobePoint p = projection.Project(-80, 0);
        const std::string at = " " + std::to_string(c.map.ValueScreenX(p.X)) + "," + std::to_string(c.map.ValueScreenY(p.Y)) + " ";
        EXPECT_NE(lines.front().find(at), std::string::npos) << lines.front();
    }
}

TEST_F(MapGlobe, ShapesArePaintedByDepth)
{
    TGlobeChart c;
    TZebPolygon& rim = c.AddSquare(70, -5, 10, clRed);  // near the rim: small depth
    c.AddSquare(-5, -5, 10, clLime);                      // at the centre
    TZebPolygon& middle = c.AddSquare(40, -5, 10, clBlue);
    c.Frame();
    std::vector<std::string> order;
    for (const std::string& line : c.canvas->Log())
        if (line.rfind("Polygon", 0) == 0) order.push_back(line.substr(line.find("brush=") + 6));
    ASSERT_EQ(order.size(), 3u);
    EXPECT_LT(rim.LowestDepthKey(), middle.LowestDepthKey());
    // Walked from the largest lowest depth to the smallest.
    EXPECT_EQ(order, (std::vector<std::string>{"00FF00", "FF0000", "0000FF"}));
}

TEST_F(MapGlobe, InAThreeDViewShapesSitAtTheSeriesDepth)
{
    TGlobeChart c(true);
    c.AddSquare(-10, -10, 20, clRed);
    c.Frame();
    EXPECT_EQ(c.PolygonsIn(clRed).size(), 1u) << c.canvas->LogText();
}

}  // namespace
