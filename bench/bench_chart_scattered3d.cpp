// The scattered 3-D series: the triangulator alone on 1,000 to 100,000 seeded points (its growth
// per 4x should stay near that of n log n, under 6); an 800 x 600 antialiased frame of a
// triangulated surface of about 20,000 triangles (triangulated once, sorted when the depth direction
// changes, triangles that nearer ones hide wholly left out: the "hidden" counter), steady and
// turned a degree every frame; a bubble cloud of 2,000 bubbles (laid out every frame); 100,000 3-D
// points joined by lines; 3-D bubbles; and two stacked 100 x 100 tower series.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "ChartBench.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "chart/series_ext/grid3d/Triangulator.h"
#include "chart/series_ext/grid3d/TriSurfaceSeries.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int Width = 800, Height = 600;

std::vector<double> SeededValues(int count, unsigned seed, double low, double high)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(low, high);
    std::vector<double> out(static_cast<size_t>(count));
    for (double& v : out) v = value(random);
    return out;
}

void BM_Triangulator(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> xs = SeededValues(n, 1, -1000, 1000), ys = SeededValues(n, 2, -1000, 1000);
    TTriangulator tri;
    tri.Improve = true;
    // Indices 1 .. n, n naming point 0 as the surface series hands them over.
    tri.OnGetX = [&](int i) { return xs[static_cast<size_t>(i % n)]; };
    tri.OnGetY = [&](int i) { return ys[static_cast<size_t>(i % n)]; };
    for (auto _ : state) {
        tri.Triangulate(n + 1);
        benchmark::DoNotOptimize(tri.TriangleCount());
    }
    state.counters["triangles"] = tri.TriangleCount();
}
BENCHMARK(BM_Triangulator)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(20000)
    ->Arg(64000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A chart of its own on the antialiased canvas, rotated in 3-D, with one series of the class.
template <class Series>
struct TRig {
    explicit TRig(bool view3D = true) : target(Width, Height, pf24bit)
    {
        StartChartBench();
        chart->SetBounds(0, 0, Width, Height);
        chart->SetCanvasClassName("TGDIPlusCanvas");
        chart->SetView3D(view3D);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(345);
        chart->View3DOptions()->SetElevation(340);
        chart->View3DOptions()->SetPerspective(0);
        chart->Legend()->SetVisible(false);
        series->SetParentChart(chart.get());
        series->Marks().SetVisible(false);
    }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    std::unique_ptr<Series, TFreeDeleter> series{new Series(nullptr)};
    TBitmap target;
};

// Waves over n seeded points of X and Z.
void SeededSurface(TTriSurfaceSeries& series, int n)
{
    const std::vector<double> xs = SeededValues(n, 3, -500, 500), zs = SeededValues(n, 4, -500, 500);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        series.InsertPoint3D(xs[i], std::sin(xs[i] / 90) * std::cos(zs[i] / 70), zs[i]);
}

void BM_TriSurfaceFrame(benchmark::State& state)
{
    TRig<TTriSurfaceSeries> rig;
    SeededSurface(*rig.series, static_cast<int>(state.range(0)));
    rig.Frame();  // the triangulation
    for (auto _ : state) rig.Frame();
    state.counters["triangles"] = rig.series->TriangleCount();
    state.counters["hidden"] = rig.series->HiddenTriangles();
    state.counters["triangulations"] = rig.series->Triangulations();
}
BENCHMARK(BM_TriSurfaceFrame)->Arg(2500)->Arg(10050)->Unit(benchmark::kMillisecond);

// The same surface turned by a degree every frame: the painter's order stays (the depth runs the
// same way), where the triangles land does not, so which are hidden is found afresh each frame.
void BM_TriSurfaceTurningFrame(benchmark::State& state)
{
    TRig<TTriSurfaceSeries> rig;
    SeededSurface(*rig.series, static_cast<int>(state.range(0)));
    rig.Frame();
    int rotation = 345;
    for (auto _ : state) {
        rotation = rotation == 345 ? 346 : 345;
        rig.chart->View3DOptions()->SetRotation(rotation);
        rig.Frame();
    }
    state.counters["hidden"] = rig.series->HiddenTriangles();
}
BENCHMARK(BM_TriSurfaceTurningFrame)->Arg(10050)->Unit(benchmark::kMillisecond);

void BM_BubbleCloudFrame(benchmark::State& state)
{
    TRig<TBubbleCloudSeries> rig(false);
    for (double v : SeededValues(static_cast<int>(state.range(0)), 5, 1, 100)) rig.series->AppendMainValue(v);
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_BubbleCloudFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_Point3DFrame(benchmark::State& state)
{
    TRig<TPoint3DSeries> rig;
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> ys = SeededValues(n, 6, 0, 100), zs = SeededValues(n, 7, 0, 100);
    for (int i = 0; i < n; ++i) rig.series->InsertXYZ(i, ys[static_cast<size_t>(i)], zs[static_cast<size_t>(i)]);
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_Point3DFrame)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Bubble3DFrame(benchmark::State& state)
{
    TRig<TBubble3DSeries> rig;
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> ys = SeededValues(n, 8, 0, 100), zs = SeededValues(n, 9, 0, 100),
                              radii = SeededValues(n, 10, 0.5, 3);
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<size_t>(i);
        rig.series->InsertBubble(i, ys[at], zs[at], radii[at]);
    }
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_Bubble3DFrame)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StackedTowersFrame(benchmark::State& state)
{
    TRig<TTowerSeries> rig;
    const int side = static_cast<int>(state.range(0));
    auto* second = new TTowerSeries(rig.chart.get());
    second->SetParentChart(rig.chart.get());
    second->Marks().SetVisible(false);
    for (TTowerSeries* s : {rig.series.get(), second}) {
        s->SampleMode = true;
        s->BuildGrid(side, side);
    }
    rig.series->SetStacked(TTowerStacked::tsStacked);
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_StackedTowersFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
