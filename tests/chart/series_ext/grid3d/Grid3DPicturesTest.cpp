// Pictures of the 3-D grid series on both canvases, in 2-D and at two 3-D rotations (the second
// with a side wall in front), compared with golden images that someone has looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

class Grid3DPictures : public Grid3DSuite {};

struct View {
    const char* name;
    bool view3D;
    int rotation, elevation;
};

constexpr View Views[] = {{"2d", false, 0, 0}, {"345", true, 345, 340}, {"200", true, 200, 340}};

// One series of the class with its gallery sample (a 10 x 10 grid) and a sub-style, on the
// antialiased canvas (the default) in 2-D, at rotation 345 and at rotation 200 (a side wall in
// front); the plain style on the GDI canvas too.
template <class S>
void ExpectGridPicture(const char* name, int style)
{
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (const View& view : Views) {
            if (style != 0 && std::string(canvasClass) != "TGDIPlusCanvas") continue;
            const std::string picture = std::string(name) + "_" + std::to_string(style) + "_" + view.name +
                                        (std::string(canvasClass) == "TGDIPlusCanvas" ? "_gdiplus" : "");
            SCOPED_TRACE(picture);
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            auto* chart = new TChart(root.get());
            chart->SetCanvasClassName(canvasClass);
            chart->SetBounds(0, 0, 480, 300);
            chart->SetColorPaletteIndex(0);
            chart->SetView3D(view.view3D);
            chart->View3DOptions()->SetOrthogonal(false);
            chart->View3DOptions()->SetRotation(view.rotation);
            chart->View3DOptions()->SetElevation(view.elevation);
            chart->View3DOptions()->SetPerspective(0);
            chart->Title()->Lines()->Clear();
            chart->Title()->Lines()->Add(picture);
            auto* s = new S(root.get());
            s->SetParentChart(chart);
            s->SampleMode = true;
            s->BuildGrid(10, 10);
            s->ApplyGalleryStyle(style);
            TBitmap bitmap;
            testkit::RenderToBitmap(*chart, bitmap);
            testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/grid3d/golden", picture);
        }
}

TEST_F(Grid3DPictures, Surface)
{
    for (const int style : {0, 1, 2, 3, 4, 5}) ExpectGridPicture<TSurfaceSeries>("surface", style);
}

TEST_F(Grid3DPictures, WaterFall)
{
    for (const int style : {0, 1, 2, 6}) ExpectGridPicture<TWaterFallSeries>("waterfall", style);
}

TEST_F(Grid3DPictures, ColorGrid)
{
    for (const int style : {0, 1, 2, 3, 4}) ExpectGridPicture<TColorGridSeries>("colorgrid", style);
}

TEST_F(Grid3DPictures, Contour)
{
    for (const int style : {0, 1, 3, 4, 5}) ExpectGridPicture<TContourSeries>("contour", style);
}

TEST_F(Grid3DPictures, IsoSurface)
{
    for (const int style : {0, 1, 2, 3, 4, 5}) ExpectGridPicture<TIsoSurfaceSeries>("isosurface", style);
}

}  // namespace

// The fast brush colours cells through the device context's brush on the GDI canvas (and is only
// kept on the antialiased one): the picture is the same as through the canvas brush.
TEST_F(Grid3DPictures, FastBrushDrawsTheSamePicture)
{
    ExpectFastBrushKeepsThePicture([](TChart& chart, bool fast) {
        chart.View3DOptions()->SetElevation(340);
        auto* s = new TSurfaceSeries(chart.Owner());
        s->SetParentChart(&chart);
        s->SampleMode = true;
        s->BuildGrid(10, 10);
        s->SetFastBrush(fast);
    });
}

namespace {

// A canvas that draws a run of cells cell by cell, as canvases without a run of their own do.
template <class Canvas>
class TCellByCellCanvas : public Canvas {
public:
    void ColoredNodeCells(std::span<const TPoint3D> nodes, std::span<const int> corners,
                          std::span<const TColor> colors) override
    {
        TCanvas3D::ColoredNodeCells(nodes, corners, colors);
    }
};

// A surface whose nodes of one grid line stand at three depths (rounded to the same line) needs
// corners moved to their cell's depth.
struct TCellRunCase {
    const char* name;
    bool sorted, outlined, smoothPalette, jittered;
};

template <class Canvas>
std::vector<Byte> SurfaceCellsPicture(const TCellRunCase& c, bool cellByCell, bool fastBrush = false)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    if (cellByCell)
        chart->ReplaceCanvas(new TCellByCellCanvas<Canvas>);
    else
        chart->ReplaceCanvas(new Canvas);
    chart->SetBounds(0, 0, 240, 160);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(345);
    chart->View3DOptions()->SetElevation(340);
    auto* s = new TSurfaceSeries(root.get());
    s->SetParentChart(chart);
    s->SetHideCells(c.sorted);
    s->Pen()->SetVisible(c.outlined);
    s->SetSmoothPalette(c.smoothPalette);
    s->SetFastBrush(fastBrush);
    FillGrid(*s, 12, 9, [&c](int x, int z) { return std::sin(x * 0.7) + std::cos(z * 0.9) + 0.1 * x; });
    if (c.jittered)
        for (int i = 0; i < s->Count(); ++i) s->ZValues()->SetValueAt(i, s->ZValues()->ValueAt(i) + 0.3 * (i % 3 - 1));
    return ChartPixels(*chart);
}

}  // namespace

// The canvases' runs of cells (each node projected once, cells filled from the shared points) paint
// what the cells drawn one by one paint, pixel for pixel, on both canvases; on the GDI canvas the
// fast brush, which draws each cell as it comes, paints it too.
TEST_F(Grid3DPictures, SurfaceCellRunDrawsWhatCellByCellDraws)
{
    const TCellRunCase cases[] = {
        {"loop order, outlined", false, true, false, false},
        {"sorted, outlined", true, true, false, false},
        {"loop order, borderless", false, false, false, false},
        {"sorted, smooth palette", true, true, true, false},
        {"loop order, depths off the grid lines", false, true, false, true},
        {"sorted, borderless, depths off the grid lines", true, false, false, true},
    };
    for (const TCellRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("GDI");
            const std::vector<Byte> run = SurfaceCellsPicture<TZebCanvas3D>(c, false);
            EXPECT_TRUE(run == SurfaceCellsPicture<TZebCanvas3D>(c, true));
            EXPECT_TRUE(run == SurfaceCellsPicture<TZebCanvas3D>(c, false, true));
        }
        SCOPED_TRACE("antialiased");
        EXPECT_TRUE(SurfaceCellsPicture<TGDIPlusCanvas>(c, false) == SurfaceCellsPicture<TGDIPlusCanvas>(c, true));
    }
}
