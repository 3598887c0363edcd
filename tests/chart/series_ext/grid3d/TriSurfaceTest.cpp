// The triangulated surface: when it triangulates (data changes only), stored values left alone with
// duplicates, the painter's order against a plain insertion sort, the canvas path, points on one
// line, the hull border and the hit test by triangle.
#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "Grid3DFixtures.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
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

// Each triangle goes before the first entry it must precede, after those of equal key.
std::vector<int> InsertionSortByLargestZ(const TTriSurfaceSeries& s, bool reversed)
{
    std::list<std::pair<int, double>> brute;
    for (int t = 1; t <= s.TriangleCount(); ++t) {
        const auto& v = s.TriangleAt(t);
        const double key = std::max({s.ZValues()->ValueAt(v[0]), s.ZValues()->ValueAt(v[1]), s.ZValues()->ValueAt(v[2])});
        auto at = brute.begin();
        while (at != brute.end() && !(reversed ? key > at->second : at->second > key)) ++at;
        brute.insert(at, {t, key});
    }
    std::vector<int> order;
    for (const auto& e : brute) order.push_back(e.first);
    return order;
}


// A high ridge of few points in front of a low, finely triangulated field, seen from low in front:
// the ridge's big triangles hide the field's small ones. The field has columns + 1 columns of
// points, columnsPerUnit to a unit across, and rows 4 to lastRow, rowsPerUnit to a unit deep.
struct TRidgeScene {
    struct TField {
        int columns;
        double columnsPerUnit;
        int lastRow;
        double rowsPerUnit;
    };
    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    TChart* chart = new TChart(root.get());
    TTriSurfaceSeries* surface = new TTriSurfaceSeries(root.get());
    TRidgeScene(const char* canvasClass, int width, int height, TField field, int rotation = 340, int elevation = 345)
    {
        chart->SetCanvasClassName(canvasClass);
        chart->SetBounds(0, 0, width, height);
        chart->Legend()->SetVisible(false);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(rotation);
        chart->View3DOptions()->SetElevation(elevation);
        chart->View3DOptions()->SetPerspective(0);
        surface->SetParentChart(chart);
        for (int x = 0; x <= 10; x += 5) {
            surface->InsertPoint3D(x, 0, 0);
            surface->InsertPoint3D(x, 1, 1);
        }
        for (int i = 0; i <= field.columns; ++i)
            for (int z = 4; z <= field.lastRow; ++z)
                surface->InsertPoint3D(i / field.columnsPerUnit + 0.05 * std::sin(3.0 * i + z),
                                       0.1 * std::sin(i + 2.0 * z), z / field.rowsPerUnit);
    }
    std::vector<Byte> Picture() { return ChartPixels(*chart); }
};

// Hidden triangles are left out again when a test that switched it ends.
struct TLeaveOutHiddenSwitchBack {
    ~TLeaveOutHiddenSwitchBack() { TCustomTriSurfaceSeries::SetLeaveOutHidden(true); }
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
        EXPECT_EQ(s.PaintOrder(), InsertionSortByLargestZ(s, rotation <= 90));
    }
}

// The order is kept between paints; turning the view round to the back sorts it again the other
// way, and turning it back restores the first.
TEST_F(TriSurface, PaintOrderFollowsTheViewWithoutNewData)
{
    s.FillWithSamples(40);
    for (const int rotation : {20, 160, 160, 20}) {
        SCOPED_TRACE(rotation);
        c.Rotate(rotation);
        c.Frame();
        EXPECT_EQ(s.PaintOrder(), InsertionSortByLargestZ(s, rotation <= 90));
    }
    EXPECT_EQ(s.Triangulations(), 1);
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
    Fill({{0, 1, 0}, {10, 2, 0}, {10, 3, 10}, {0, 4, 10}, {5, 8, 5}, {3, 6, 6}, {7, 7, 3}});
    s.Border()->SetVisible(true);
    c.Frame();
    ASSERT_EQ(s.TriangleCount(), 8);
    EXPECT_EQ(s.HullEdges().size(), 4u);
    EXPECT_GE(c.Calls("LineTo").size(), 4u);
    for (int t = 1; t <= s.TriangleCount(); ++t) {
        const auto& v = s.TriangleAt(t);
        TPoint p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = c.canvas->ProjectXYZ(s.PointScreenX(v[static_cast<size_t>(k)]), s.PointScreenY(v[static_cast<size_t>(k)]),
                                         s.PointScreenZ(v[static_cast<size_t>(k)]));
        const TPoint centre{(p[0].X + p[1].X + p[2].X) / 3, (p[0].Y + p[1].Y + p[2].Y) / 3};
        const int seen = s.TriangleHitTest(centre.X, centre.Y);
        ASSERT_NE(seen, -1) << t;
        // A hit names a point (the one that colours the triangle), never a triangle number, which
        // may pass the point count.
        EXPECT_EQ(s.HitTest(centre.X, centre.Y), s.TriangleAt(seen)[0]) << t;
    }
    EXPECT_GT(s.TriangleCount(), s.Count()) << "triangle numbers pass the point indices";
    EXPECT_EQ(s.HitTest(-50, -50), -1);
    EXPECT_EQ(s.TriangleHitTest(-50, -50), -1);
}

// The fast brush colours triangles through the device context's brush where the canvas has one;
// the picture is the same as through the canvas brush.
TEST_F(TriSurface, FastBrushDrawsTheSamePicture)
{
    ExpectFastBrushKeepsThePicture([](TChart& chart, bool fast) {
        auto* surface = new TTriSurfaceSeries(chart.Owner());
        surface->SetParentChart(&chart);
        for (int i = 0; i < 30; ++i) surface->InsertPoint3D((i * 37) % 23, (i * 11) % 7, (i * 13) % 19);
        surface->SetFastBrush(fast);
    });
}

// Triangles that nearer ones hide wholly are left out of the painting and the picture stays the
// same: outlines thin, wide and none, seen from low and from high, on both canvases.
TEST_F(TriSurface, LeavingOutHiddenTrianglesKeepsThePicture)
{
    struct Case {
        const char* name;
        const char* canvasClass;
        int elevation;
        int penWidth;  // 0: no outline
        int rotation = 340;
    };
    const Case cases[] = {
        {"antialiased, low view", "TGDIPlusCanvas", 345, 1},
        {"antialiased, wide outline", "TGDIPlusCanvas", 345, 2},
        {"antialiased, wider outline", "TGDIPlusCanvas", 350, 3, 20},
        {"antialiased, no outline", "TGDIPlusCanvas", 345, 0},
        {"antialiased, from above", "TGDIPlusCanvas", 300, 1},
        {"antialiased, turned the other way", "TGDIPlusCanvas", 352, 1, 25},
        {"GDI canvas", "TZebCanvas3D", 345, 1},
        {"GDI canvas, wide outline, turned", "TZebCanvas3D", 350, 2, 20},
        {"GDI canvas, no outline", "TZebCanvas3D", 345, 0, 355},
    };
    const TLeaveOutHiddenSwitchBack switchBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<Byte>> pictures;
        int hidden = 0;
        for (const bool leaveOut : {true, false}) {
            TCustomTriSurfaceSeries::SetLeaveOutHidden(leaveOut);
            TRidgeScene scene(c.canvasClass, 480, 360, {40, 4.0, 20, 2.0}, c.rotation, c.elevation);
            TTriSurfaceSeries* surface = scene.surface;
            surface->Pen()->SetWidth(std::max(c.penWidth, 1));
            surface->Pen()->SetVisible(c.penWidth > 0);
            pictures.push_back(scene.Picture());
            if (leaveOut) hidden = surface->HiddenTriangles();
            EXPECT_EQ(static_cast<int>(surface->PaintOrder().size()), surface->TriangleCount());
        }
        EXPECT_GT(hidden, 0);
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}

// A triangle left out must lie under later ones that replace its pixels. A pen mode other than
// copying combines the fills with what lies beneath on the GDI-style canvases, and a translucent
// colour (a range colour given an alpha) blends them on the antialiased one: the pictures stay
// the same (copying opaque colours, the same scene leaves triangles out).
TEST_F(TriSurface, TrianglesThatDoNotReplaceWhatLiesBeneathHideNone)
{
    struct Case {
        const char* canvasClass;
        TPenMode mode;
        Byte alpha;
        bool leavesOut;
    };
    const Case cases[] = {
        {"TZebCanvas3D", pmCopy, 0, true},      {"TGDIPlusCanvas", pmCopy, 0, true},
        {"TZebCanvas3D", pmXor, 0, false},      {"TGDIPlusCanvas", pmXor, 0, false},
        {"TZebCanvas3D", pmMerge, 0, false},    {"TGDIPlusCanvas", pmCopy, 128, false},
    };
    const TLeaveOutHiddenSwitchBack switchBack;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.canvasClass << ", pen mode " << int(c.mode) << ", alpha " << int(c.alpha));
        std::vector<std::vector<Byte>> pictures;
        for (const bool leaveOut : {true, false}) {
            TCustomTriSurfaceSeries::SetLeaveOutHidden(leaveOut);
            TRidgeScene scene(c.canvasClass, 240, 180, {20, 2.0, 10, 1.0});
            TTriSurfaceSeries* surface = scene.surface;
            surface->Pen()->SetMode(c.mode);
            surface->SetUseColorRange(true);
            surface->SetStartColor(TZebCanvas::ColorWithAlpha(clRed, c.alpha));
            surface->SetEndColor(TZebCanvas::ColorWithAlpha(clBlue, c.alpha));
            pictures.push_back(scene.Picture());
            if (leaveOut) {
                EXPECT_EQ(surface->HiddenTriangles() > 0, c.leavesOut);
            }
        }
        EXPECT_TRUE(pictures[0] == pictures[1]);
    }
}

// Which triangles are hidden is kept from one paint to the next of the same view: after the view
// turns or pans, the outline widens, a point moves or the colours turn translucent, the repainted
// chart shows what a chart drawn afresh in that state shows, on both canvases.
TEST_F(TriSurface, HiddenTrianglesFollowChangesBetweenPaints)
{
    struct TScene : TRidgeScene {
        explicit TScene(const char* canvasClass) : TRidgeScene(canvasClass, 320, 240, {24, 2.4, 14, 2.0}) {}
    };
    struct Case {
        const char* name;
        void (*change)(TScene&);
    };
    const Case cases[] = {
        {"turned", [](TScene& s) { s.chart->View3DOptions()->SetRotation(352); }},
        {"raised", [](TScene& s) { s.chart->View3DOptions()->SetElevation(330); }},
        {"outline widened", [](TScene& s) { s.surface->Pen()->SetWidth(3); }},
        {"panned",
         [](TScene& s) {
             s.chart->BottomAxis()->SetAutomatic(false);
             s.chart->BottomAxis()->SetMinimum(-1);
             s.chart->BottomAxis()->SetMaximum(9);
         }},
        {"turned round to the back", [](TScene& s) { s.chart->View3DOptions()->SetRotation(190); }},
        {"colours made translucent",
         [](TScene& s) {
             s.surface->SetUseColorRange(true);
             s.surface->SetStartColor(TZebCanvas::ColorWithAlpha(clRed, 128));
             s.surface->SetEndColor(TZebCanvas::ColorWithAlpha(clBlue, 128));
         }},
        {"ridge point lowered",
         [](TScene& s) {
             s.surface->YValues()->SetValueAt(3, 0.4);
             s.chart->Invalidate();
         }},
    };
    for (const char* canvasClass : {"TGDIPlusCanvas", "TZebCanvas3D"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(canvasClass) + ", " + c.name);
            TScene repainted(canvasClass);
            const std::vector<Byte> before = repainted.Picture();
            EXPECT_GT(repainted.surface->HiddenTriangles(), 0);
            EXPECT_TRUE(repainted.Picture() == before) << "the same view paints the same";
            c.change(repainted);
            TScene fresh(canvasClass);
            c.change(fresh);
            EXPECT_TRUE(repainted.Picture() == fresh.Picture());
            EXPECT_EQ(repainted.surface->HiddenTriangles(), fresh.surface->HiddenTriangles());
        }
}
