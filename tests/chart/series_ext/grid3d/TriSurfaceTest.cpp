// The triangulated surface: when it triangulates (data changes only), stored values left alone with
// duplicates, the painter's order against a plain insertion sort, the canvas path, points on one
// line, the hull border and the hit test by triangle.
#include <cmath>
#include <list>

#include "Grid3DFixtures.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"

namespace {

class TriSurface : public Grid3DSuite {
protected:
    TGridChart c;
    TTriSurfaceSeries& s = c.Add<TTriSurfaceSeries>();
    void Fill(std::initializer_list<std::array<double, 3>> points)
    {
        for (const auto& p : points) s.InsertPoint3D(p[0], p[1], p[2]);
    }
};

}  // namespace

TEST_F(TriSurface, TwoPointsDrawNothing)
{
    c.Frame();
    const size_t frameOnly = c.Calls("Polygon").size() + c.Calls("TriangleXYZ").size();
    Fill({{0, 1, 0}, {1, 2, 1}});
    c.Frame();
    EXPECT_EQ(s.TriangleCount(), 0);
    EXPECT_EQ(c.Calls("Polygon").size() + c.Calls("TriangleXYZ").size(), frameOnly);
    EXPECT_TRUE(s.Active());
}

TEST_F(TriSurface, TriangulatesAfterDataChangesOnly)
{
    s.FillWithSamples(15);
    c.Frame();
    c.Frame();
    EXPECT_EQ(s.Triangulations(), 1);
    EXPECT_GT(s.TriangleCount(), 0);
    s.YValues()->SetValueAt(3, s.YValues()->ValueAt(3) + 1);
    c.Frame();
    c.Frame();
    EXPECT_EQ(s.Triangulations(), 2) << "one Y change, one triangulation";
    TChartAxis& bottom = *c.chart.BottomAxis();
    bottom.SetAutomatic(false);
    bottom.SetMinimum(-400);
    bottom.SetMaximum(300);
    c.Frame();
    bottom.SetMinimum(-300);
    bottom.SetMaximum(400);
    c.Frame();
    EXPECT_EQ(s.Triangulations(), 2) << "panning does not triangulate";
}

TEST_F(TriSurface, DuplicateXZLeavesStoredValuesAlone)
{
    Fill({{0, 1, 0}, {4, 2, 0}, {0, 3, 4}, {4, 9, 0}, {3, 5, 3}});
    const std::vector<double> ys(s.YValues()->Values(), s.YValues()->Values() + 5);
    const std::vector<double> xs(s.XValues()->Values(), s.XValues()->Values() + 5);
    c.Frame();
    EXPECT_EQ(std::vector<double>(s.YValues()->Values(), s.YValues()->Values() + 5), ys);
    EXPECT_EQ(std::vector<double>(s.XValues()->Values(), s.XValues()->Values() + 5), xs);
    EXPECT_EQ(s.Count(), 5);
    ASSERT_EQ(s.TriangleCount(), 2);
    for (int t = 1; t <= 2; ++t)
        for (int v : s.TriangleAt(t)) EXPECT_NE(v, 3) << "the later copy takes no part";
}

TEST_F(TriSurface, PaintOrderEqualsAnInsertionSortByLargestZ)
{
    for (const int rotation : {20, 160}) {
        SCOPED_TRACE(rotation);
        c.Rotate(rotation);
        s.RemoveAllPoints();
        s.FillWithSamples(40);
        c.Frame();
        ASSERT_GT(s.TriangleCount(), 0);
        // Each triangle goes before the first entry it must precede, after those of equal key.
        const bool reversed = rotation <= 90;
        std::list<std::pair<int, double>> brute;
        for (int t = 1; t <= s.TriangleCount(); ++t) {
            const auto& v = s.TriangleAt(t);
            const double key = std::max({s.ZValues()->ValueAt(v[0]), s.ZValues()->ValueAt(v[1]), s.ZValues()->ValueAt(v[2])});
            auto at = brute.begin();
            while (at != brute.end() && !(reversed ? key > at->second : at->second > key)) ++at;
            brute.insert(at, {t, key});
        }
        std::vector<int> expected;
        for (const auto& e : brute) expected.push_back(e.first);
        EXPECT_EQ(s.PaintOrder(), expected);
    }
}

TEST_F(TriSurface, HatchedBrushPaintsThroughTheCanvasInTriangleOrder)
{
    s.FillWithSamples(15);
    s.Brush()->SetStyle(bsCross);
    c.Frame();
    EXPECT_TRUE(s.PaintOrder().empty());
    EXPECT_EQ(static_cast<int>(c.Calls("TriangleXYZ").size()), s.TriangleCount());
}

TEST_F(TriSurface, PointsOnOneLineDeactivateWithTheMessage)
{
    Fill({{0, 1, 0}, {1, 2, 1}, {2, 5, 2}, {3, 1, 3}});
    int raised = 0;
    for (int frame = 0; frame < 2; ++frame) {
        try {
            c.Frame();
        } catch (const ETriSurfaceException& e) {
            ++raised;
            EXPECT_EQ(e.Message(), TxtSimilarXyzPointsCannotCalculate);
            EXPECT_EQ(e.Message(), "Similar XYZ points. Cannot calculate triangles.");
        }
    }
    EXPECT_EQ(raised, 1) << "inactive after the first";
    EXPECT_FALSE(s.Active());
    EXPECT_EQ(s.TriangleCount(), 0);
    EXPECT_TRUE(s.HullEdges().empty());
}

TEST_F(TriSurface, BorderFollowsTheHullAndHitsNameTriangles)
{
    Fill({{0, 1, 0}, {10, 2, 0}, {10, 3, 10}, {0, 4, 10}, {5, 8, 5}});
    s.Border()->SetVisible(true);
    c.Frame();
    ASSERT_EQ(s.TriangleCount(), 4);
    EXPECT_EQ(s.HullEdges().size(), 4u);
    EXPECT_GE(c.Calls("LineTo").size(), 4u);
    for (int t = 1; t <= s.TriangleCount(); ++t) {
        const auto& v = s.TriangleAt(t);
        TPoint p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = c.canvas->ProjectXYZ(s.PointScreenX(v[static_cast<size_t>(k)]), s.PointScreenY(v[static_cast<size_t>(k)]),
                                         s.PointScreenZ(v[static_cast<size_t>(k)]));
        const TPoint centre{(p[0].X + p[1].X + p[2].X) / 3, (p[0].Y + p[1].Y + p[2].Y) / 3};
        EXPECT_NE(s.HitTest(centre.X, centre.Y), -1) << t;
    }
    EXPECT_EQ(s.HitTest(-50, -50), -1);
}
