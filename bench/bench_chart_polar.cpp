// Frames of the polar family on an 800 x 600 antialiased chart: a polar grid of 36 x 10, 360 x 100
// and 720 x 400 cells, a polar contour of 50 x 50, 100 x 100 and 200 x 200 grid points with 20
// levels (lines, and filled bands), and a radar of 100 to 1,000 categories with anti-overlap angle
// labels. The cost of a frame must grow with what is drawn: the cells, the level lines, the spokes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "ChartBench.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/Chart.h"
#include "chart/core/Legend.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int Width = 800, Height = 600;

template <class S>
struct TPolarRig {
    TPolarRig() : target(Width, Height, pf24bit)
    {
        chart->SetBounds(0, 0, Width, Height);
        chart->SetCanvasClassName("TGDIPlusCanvas");
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        series->SetParentChart(chart.get());
    }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    S* series = new S(chart.get());
    TBitmap target;
};

// range(0) sectors by range(1) tracks.
void BM_PolarGridFrame(benchmark::State& state)
{
    StartChartBench();
    TPolarRig<TPolarGridSeries> rig;
    const int sectors = static_cast<int>(state.range(0)), tracks = static_cast<int>(state.range(1));
    rig.series->SetNumSectors(sectors);
    rig.series->SetNumTracks(tracks);
    {
        const TPointUpdateBlock block(*rig.series);
        for (int i = 0; i < sectors; ++i)
            for (int j = 0; j < tracks; ++j) rig.series->AddCell(i, j, std::sin(i * 0.1) + std::cos(j * 0.07));
    }
    for (auto _ : state) rig.Frame();
    state.counters["cells"] = sectors * tracks;
}
BENCHMARK(BM_PolarGridFrame)->Args({36, 10})->Args({360, 100})->Args({720, 400})->Unit(benchmark::kMillisecond);

// range(0) grid points per side; range(1) 1: filled bands.
void BM_PolarContourFrame(benchmark::State& state)
{
    StartChartBench();
    TPolarRig<TPolarContourSeries> rig;
    const int side = static_cast<int>(state.range(0));
    TInnerContour& inner = rig.series->InnerContour();
    inner.SampleMode = true;
    inner.BuildGrid(side, side);
    rig.series->AppendGridNulls();
    rig.series->SetNumLevels(20);
    if (state.range(1) != 0) rig.series->Brush()->SetStyle(bsSolid);
    for (auto _ : state) rig.Frame();
    state.counters["points"] = side * side;
}
BENCHMARK(BM_PolarContourFrame)
    ->ArgsProduct({{50, 100, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// range(0) categories, angle labels shown with anti-overlap.
void BM_RadarFrame(benchmark::State& state)
{
    StartChartBench();
    TPolarRig<TRadarSeries> rig;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) rig.series->AppendMainValue(5 + std::sin(i * 0.05) * 4);
    rig.series->SetCircleLabels(true);
    for (auto _ : state) rig.Frame();
    state.counters["categories"] = count;
}
BENCHMARK(BM_RadarFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
