// The shape series on an 800 x 600 chart: maps of 1,000 to 50,000 shapes of 40 points (memory
// per shape beyond the outline's doubles, a frame flat and on the globe, a hit test), organisation
// charts and tree maps of 1,000 and 10,000 items (layout and paint), a tag cloud of 2,000 tags.
// The cost of a frame must grow with what is drawn: about ten times from 1,000 to 10,000 shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ChartBench.h"
#include "HeapCount.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"

namespace {

constexpr int Width = 800, Height = 600, OutlinePoints = 40;

void StartShapesBench()
{
    StartChartBench();
    static const bool started = [] {
        StartShapesUnits();
        return true;
    }();
    (void)started;
}

struct TChartRig {
    TChartRig() : target(Width, Height, pf24bit)
    {
        chart->SetBounds(0, 0, Width, Height);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
    }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }
    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TBitmap target;
};

// count rings of 40 points in a square grid of cells over longitudes -180..180 and latitudes
// -80..80, each ring inside its cell.
void FillMap(TMapSeries& map, int count)
{
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const double cellX = 360.0 / side, cellY = 160.0 / side;
    std::vector<double> xs(OutlinePoints), ys(OutlinePoints);
    for (int i = 0; i < count; ++i) {
        const double cx = -180 + (i % side + 0.5) * cellX, cy = -80 + (i / side + 0.5) * cellY;
        for (int k = 0; k < OutlinePoints; ++k) {
            const double a = 2 * std::numbers::pi * k / OutlinePoints;
            xs[static_cast<size_t>(k)] = cx + 0.4 * cellX * std::cos(a);
            ys[static_cast<size_t>(k)] = cy + 0.4 * cellY * std::sin(a);
        }
        map.InsertXYZ(0, 0, i % 97);
        map.Shape(i)->AddPoints(xs, ys);
    }
}

struct TMapRig : TChartRig {
    TMapRig(int count, bool globe)
    {
        map->SetParentChart(chart.get());
        FillMap(*map, count);
        if (globe) {
            map->SetRenderMode(rm3D);
            // A vertical unit twice the pixels of a horizontal one: a round globe.
            const double half[] = {205, GlobeHalfHeight + 2};
            TChartAxis* axes[] = {chart->BottomAxis(), chart->LeftAxis()};
            for (int i = 0; i < 2; ++i) {
                axes[i]->SetAutomatic(false);
                axes[i]->SetMinimum(-half[i]);
                axes[i]->SetMaximum(half[i]);
            }
        }
    }
    ~TMapRig() { map->SetParentChart(nullptr); }
    std::unique_ptr<TMapSeries, TFreeDeleter> map{new TMapSeries(nullptr)};
};

// Heap per shape beyond its outline's 40 X and 40 Y doubles.
void BM_MapMemory(benchmark::State& state)
{
    StartShapesBench();
    const int count = static_cast<int>(state.range(0));
    double perShape = 0;
    for (auto _ : state) {
        const std::int64_t before = HeapLiveBytes();
        auto map = std::unique_ptr<TMapSeries, TFreeDeleter>(new TMapSeries(nullptr));
        const std::int64_t empty = HeapLiveBytes();
        FillMap(*map, count);
        perShape = static_cast<double>(HeapLiveBytes() - empty) / count - 2.0 * OutlinePoints * sizeof(double);
        benchmark::DoNotOptimize(before);
    }
    state.counters["bytes/shape"] = perShape;
}
BENCHMARK(BM_MapMemory)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

// range(0): shapes; range(1): 1 on the globe, 0 flat.
void BM_MapFrame(benchmark::State& state)
{
    StartShapesBench();
    TMapRig rig(static_cast<int>(state.range(0)), state.range(1) != 0);
    rig.Frame();
    for (auto _ : state) rig.Frame();
}
BENCHMARK(BM_MapFrame)->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);

// A hundred hit tests at scattered pixels after a frame.
void BM_MapHitTest(benchmark::State& state)
{
    StartShapesBench();
    TMapRig rig(static_cast<int>(state.range(0)), false);
    rig.Frame();
    RandSeed = 5;
    std::vector<TPoint> at;
    for (int i = 0; i < 100; ++i) at.push_back({60 + Random(Width - 120), 40 + Random(Height - 80)});
    int hits = 0;
    for (auto _ : state)
        for (const TPoint& p : at) hits += rig.map->HitTest(p.X, p.Y) >= 0;
    state.counters["hit tests"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_MapHitTest)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Items under random superiors among the first ones, so the tree is a few levels deep.
template <class S>
void FillTree(S& series, int count)
{
    RandSeed = 7;
    for (int i = 0; i < count; ++i) {
        const int superior = i == 0 ? -1 : Random(std::min(i, 1 + i / 8));
        if constexpr (std::is_same_v<S, TTreeMapSeries>)
            series.AddItem("Item " + std::to_string(i), superior, clAutomatic, 50 + Random(100));
        else
            series.AddItem("Item " + std::to_string(i), superior);
    }
}

// range(0): items; layout and paint of one frame.
void BM_OrgChartFrame(benchmark::State& state)
{
    StartShapesBench();
    TChartRig rig;
    auto* series = new TOrgSeries(nullptr);
    series->SetParentChart(rig.chart.get());
    FillTree(*series, static_cast<int>(state.range(0)));
    rig.Frame();
    for (auto _ : state) rig.Frame();
    series->SetParentChart(nullptr);
    series->Free();
}
BENCHMARK(BM_OrgChartFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TreeMapFrame(benchmark::State& state)
{
    StartShapesBench();
    TChartRig rig;
    auto* series = new TTreeMapSeries(nullptr);
    series->SetParentChart(rig.chart.get());
    FillTree(*series, static_cast<int>(state.range(0)));
    rig.Frame();
    for (auto _ : state) rig.Frame();
    series->SetParentChart(nullptr);
    series->Free();
}
BENCHMARK(BM_TreeMapFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TagCloudFrame(benchmark::State& state)
{
    StartShapesBench();
    TChartRig rig;
    auto* series = new TTagCloudSeries(nullptr);
    series->SetParentChart(rig.chart.get());
    RandSeed = 9;
    for (int i = 0; i < state.range(0); ++i) series->AddTag("tag" + std::to_string(i), 1 + Random(100));
    rig.Frame();
    for (auto _ : state) rig.Frame();
    series->SetParentChart(nullptr);
    series->Free();
}
BENCHMARK(BM_TagCloudFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
