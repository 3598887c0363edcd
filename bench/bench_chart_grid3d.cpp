// Frames of the 3-D grid series on an 800 x 600 antialiased chart, grids from 50 x 50 to 500 x 500
// cells: a surface in loop order (every cell in row order) and in sorted order (cells sorted by
// depth), at a rotation where both apply; an iso-surface of 32 palette steps; a colour grid's first
// paint (its picture built) and cached repaint, flat and on the Y plane of a rotated view; contour
// lines of 20 levels. The cost of a frame must grow with the cells drawn: about four times per
// doubled side. The surface's frame is set beside its floor: the same chart without the cells,
// plus a plain QPainter loop filling the same projected cells. A surface of four points whose X spreads
// over up to 10^8 costs what four points cost.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ChartBench.h"
#include "HeapCount.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int Width = 800, Height = 600;

// The chart turned in 3-D on the antialiasing canvas with the surface on it.
void turnSurface(TChart& chart, TSurfaceSeries& series, bool sorted)
{
    chart.SetBounds(0, 0, Width, Height);
    chart.SetCanvasClassName("TGDIPlusCanvas");
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(false);
    chart.View3DOptions()->SetRotation(345);
    chart.View3DOptions()->SetElevation(340);
    chart.View3DOptions()->SetPerspective(0);
    series.SetParentChart(&chart);
    series.SetHideCells(sorted);
}

struct TSurfaceRig {
    TSurfaceRig(int side, bool sorted) : target(Width, Height, pf24bit)
    {
        turnSurface(*chart, series, sorted);
        series.SampleMode = true;
        series.BuildGrid(side, side);
    }
    ~TSurfaceRig() { series.SetParentChart(nullptr); }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TSurfaceSeries series{nullptr};
    TBitmap target;
};

// range(0): cells per side; range(1): 1 sorted order, 0 loop order.
void BM_SurfaceFrame(benchmark::State& state)
{
    StartChartBench();
    TSurfaceRig rig(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) rig.Frame();
    state.counters["sorted"] = rig.series.LastDrawSorted();
}
BENCHMARK(BM_SurfaceFrame)
    ->ArgsProduct({{50, 100, 200, 500}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A surface that draws no cells but notes those it is asked for, in the order asked.
class TBareSurface : public TSurfaceSeries {
public:
    using TSurfaceSeries::TSurfaceSeries;
    void DrawCell(int x, int z) override
    {
        if (noting) cells.push_back({x, z});
    }
    bool noting = false;
    std::vector<TPoint> cells;
};

// The floor of a surface frame: the chart around the cells, and the cells' projected quads filled
// (and outlined) by QPainter on an image of the painter's fastest format, as the series' canvas
// draws them: antialiased with outlines, aliased without (borderless cells are drawn aliased so
// that they meet without seams).
struct TSurfaceFloor {
    TSurfaceFloor(int side, bool sorted, bool outlines) : target(Width, Height, pf24bit), outlines(outlines)
    {
        turnSurface(*chart, series, sorted);
        series.Pen()->SetVisible(outlines);
        series.SampleMode = true;
        series.BuildGrid(side, side);
        series.noting = true;
        Frame();
        series.noting = false;
        // The quads and colours the series would hand over, projected as its canvas projects them.
        TCanvas3D& canvas = *chart->Canvas3D();
        series.CacheAxisConversions();
        const TChartAxis* depth = chart->DepthAxis();
        const int colorCorner = series.CellStepX > 0 ? (series.CellStepZ > 0 ? 3 : 0) : (series.CellStepZ > 0 ? 2 : 1);
        for (const TPoint cell : series.cells) {
            if (!series.CellCorners(cell.X, cell.Y)) continue;
            const TColor color = ColorToRGB(series.GetPointColor(series.CellCorner[static_cast<size_t>(colorCorner)]));
            const int z0 = depth->ValueToPixel(series.ZValues()->ValueAt(series.CellCorner[0]));
            const int z2 = depth->ValueToPixel(series.ZValues()->ValueAt(series.CellCorner[2]));
            for (int i = 0; i < 4; ++i) {
                const TPoint node = series.NodeScreenPoint(series.CellCorner[static_cast<size_t>(i)]);
                const TPoint p = canvas.ProjectXYZ(node.X, node.Y, i < 2 ? z0 : z2);
                quads.emplace_back(p.X, p.Y);
            }
            colors.push_back(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        }
    }
    ~TSurfaceFloor() { series.SetParentChart(nullptr); }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }
    void Cells()
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, outlines);
        // Pixel centres on whole coordinates, as the canvas places them.
        if (outlines) p.translate(0.5, 0.5);
        p.setPen(outlines ? QPen(QColor(Qt::black), 1) : QPen(Qt::NoPen));
        QPolygonF quad(4);
        for (size_t i = 0; i < colors.size(); ++i) {
            for (int k = 0; k < 4; ++k) quad[k] = quads[4 * i + static_cast<size_t>(k)];
            // A brush set anew costs the painter a set-up even in the same colour.
            if (i == 0 || colors[i] != colors[i - 1]) p.setBrush(colors[i]);
            p.drawPolygon(quad);
        }
    }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TBareSurface series{nullptr};
    TBitmap target;
    bool outlines;
    std::vector<QPointF> quads;
    std::vector<QColor> colors;
    QImage image{Width, Height, QImage::Format_ARGB32_Premultiplied};
};

// range(0): cells per side; range(1): 1 sorted order, 0 loop order; range(2): 1 cell outlines (the
// series' pen), 0 none. SurfaceOutlined and SurfaceFloor over the same arguments give the ratio.
void BM_SurfaceOutlined(benchmark::State& state)
{
    StartChartBench();
    TSurfaceRig rig(static_cast<int>(state.range(0)), state.range(1) != 0);
    rig.series.Pen()->SetVisible(state.range(2) != 0);
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_SurfaceOutlined)->ArgsProduct({{100, 200, 300}, {0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_SurfaceFloor(benchmark::State& state)
{
    StartChartBench();
    TSurfaceFloor floor(static_cast<int>(state.range(0)), state.range(1) != 0, state.range(2) != 0);
    double cellsSeconds = 0;
    for (auto _ : state) {
        floor.Frame();
        const auto start = std::chrono::steady_clock::now();
        floor.Cells();
        cellsSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["cells"] = static_cast<double>(floor.colors.size());
    // The QPainter loop alone, ms per frame.
    state.counters["loop_ms"] = benchmark::Counter(cellsSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SurfaceFloor)->ArgsProduct({{100, 200, 300}, {0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// A series of the grid family on a chart of its own, its grid built from the sample values.
template <class Series>
struct TGridRig {
    TGridRig(int side, bool view3D, const std::function<void(Series&)>& setUp = {}) : target(Width, Height, pf24bit)
    {
        chart->SetBounds(0, 0, Width, Height);
        chart->SetCanvasClassName("TGDIPlusCanvas");
        chart->SetView3D(view3D);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(345);
        chart->View3DOptions()->SetElevation(340);
        chart->View3DOptions()->SetPerspective(0);
        series.SetParentChart(chart.get());
        if (setUp) setUp(series);
        series.SampleMode = true;
        series.BuildGrid(side, side);
    }
    ~TGridRig() { series.SetParentChart(nullptr); }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    Series series{nullptr};
    TBitmap target;
};

// range(1): 1 the band pen (the default) draws the level lines, 0 the bands alone.
void BM_IsoSurfaceFrame(benchmark::State& state)
{
    StartChartBench();
    const bool lines = state.range(1) != 0;
    TGridRig<TIsoSurfaceSeries> rig(static_cast<int>(state.range(0)), true, [lines](TIsoSurfaceSeries& s) {
        s.SetPaletteSteps(32);
        s.BandPen()->SetVisible(lines);
    });
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_IsoSurfaceFrame)->ArgsProduct({{50, 100, 200, 500}, {1, 0}})->Unit(benchmark::kMillisecond);

// range(1): 0 flat, 1 on the Y plane of the rotated 3-D view. range(2): 1 the picture is built
// afresh for every frame (a first paint), 0 it is kept (a repaint). range(3): 1 the grid lines of
// the series' pen (the default), 0 the picture alone.
void BM_ColorGridFrame(benchmark::State& state)
{
    StartChartBench();
    const bool plane = state.range(1) != 0, rebuild = state.range(2) != 0, lines = state.range(3) != 0;
    TGridRig<TColorGridSeries> rig(static_cast<int>(state.range(0)), plane, [plane, lines](TColorGridSeries& s) {
        if (plane) s.SetDrawPlane3D(cpY);
        s.Pen()->SetVisible(lines);
    });
    rig.Frame();
    const int builds = rig.series.BitmapBuilds();
    for (auto _ : state) {
        if (rebuild) rig.series.PaletteChanged();
        rig.Frame();
    }
    state.counters["builds"] = rig.series.BitmapBuilds() - builds;
}
BENCHMARK(BM_ColorGridFrame)
    ->ArgsProduct({{50, 100, 200, 500}, {0, 1}, {1, 0}, {1}})
    ->ArgsProduct({{50, 100, 200, 500}, {0, 1}, {1, 0}, {0}})
    ->Unit(benchmark::kMillisecond);

// Four points, two by two, whose X spans range(0) (Z 0 and 1): the first frame after the points
// change (the grid index built, the cells drawn) costs what the points cost, whatever their span.
// peak_MB: the most heap the frame takes.
void BM_SurfaceWideSpanFrame(benchmark::State& state)
{
    StartChartBench();
    const double span = static_cast<double>(state.range(0));
    TGridRig<TSurfaceSeries> rig(0, true);
    std::int64_t peak = 0;
    for (auto _ : state) {
        rig.series.RemoveAllPoints();
        for (const double z : {0.0, 1.0})
            for (const double x : {0.0, span}) rig.series.InsertPoint3D(x, x / span + z, z);
        const std::int64_t before = HeapLiveBytes();
        ResetHeapPeak();
        rig.Frame();
        peak = std::max(peak, HeapPeakBytes() - before);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_SurfaceWideSpanFrame)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(100'000'000)
    ->Arg(3'000'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_ContourFrame(benchmark::State& state)
{
    StartChartBench();
    TGridRig<TContourSeries> rig(static_cast<int>(state.range(0)), false,
                                 [](TContourSeries& s) { s.SetNumLevels(20); });
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_ContourFrame)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
