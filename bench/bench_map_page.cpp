// The map page on a map of 250 shapes and 100,000 outline points: opening the page on the series
// and selecting a shape in its list (which loads the shape's points into the "Polygon" chart and
// the points grid). Target: under 200 ms each.
#include <benchmark/benchmark.h>

#include <cmath>

#include "SeriesPageBench.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/pages/series/MapSeriesEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"

namespace {

constexpr int Shapes = 250;
constexpr int PointsPerShape = 400;

struct MapScene : SeriesPageScene {
    TMapSeries* map = nullptr;

    MapScene()
    {
        map = new TMapSeries(form.get());
        map->SetParentChart(chart);
        for (int s = 0; s < Shapes; ++s) {
            TZebPolygon* shape = map->Shapes()->AddPolygon();
            shape->SetText(s % 3 == 0 ? String() : "Shape " + std::to_string(s));
            const double cx = (s % 25) * 10.0, cy = (s / 25) * 10.0;
            for (int i = 0; i < PointsPerShape; ++i) {
                const double a = 2 * M_PI * i / PointsPerShape;
                shape->AddPoint(cx + 4 * std::cos(a), cy + 4 * std::sin(a));
            }
        }
        form->Show();
    }
    TMapSeriesEditor* open() const { return SeriesPageScene::open<TMapSeriesEditor>(map); }
};

MapScene& scene()
{
    static MapScene s;
    return s;
}

void BM_MapPageOpen(benchmark::State& state)
{
    MapScene& s = scene();
    for (auto _ : state) {
        TMapSeriesEditor* page = s.open();
        benchmark::DoNotOptimize(page->ChartListBox1->Count());
        state.PauseTiming();
        page->Free();
        state.ResumeTiming();
    }
}

void BM_MapPageSelectShape(benchmark::State& state)
{
    MapScene& s = scene();
    TMapSeriesEditor* page = s.open();
    int row = 0;
    for (auto _ : state) {
        row = (row + 97) % Shapes;
        page->ChartListBox1->SetItemIndex(row);
        page->ChartListBox1Click(page->ChartListBox1);
        benchmark::DoNotOptimize(page->Series1->Count());
    }
    page->Free();
}

BENCHMARK(BM_MapPageOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MapPageSelectShape)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
