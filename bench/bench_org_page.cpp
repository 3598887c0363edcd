// The organisation page on 5,000 items: opening the page on the series (which fills the item
// tree) and selecting an item (which loads it into the item tabs). Target: under 200 ms each.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "SeriesPageBench.h"
#include "chart/editor/pages/series/OrgSeriesEditor.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "platform/forms/TreeView.h"

namespace {

constexpr int Items = 5000;

struct OrgScene : SeriesPageScene {
    TOrgSeries* org = nullptr;

    OrgScene()
    {
        org = new TOrgSeries(form.get());
        org->SetParentChart(chart);
        // Ten children to an item: a tree four levels deep.
        for (int i = 0; i < Items; ++i) org->AddItem("Item " + std::to_string(i), i == 0 ? -1 : (i - 1) / 10);
        form->Show();
    }
    TOrgSeriesEditor* open() const { return SeriesPageScene::open<TOrgSeriesEditor>(org); }
};

OrgScene& scene()
{
    static OrgScene s;
    return s;
}

void BM_OrgPageOpen(benchmark::State& state)
{
    OrgScene& s = scene();
    for (auto _ : state) {
        TOrgSeriesEditor* page = s.open();
        benchmark::DoNotOptimize(page->TreeNodes->Items()->Count());
        state.PauseTiming();
        page->Free();
        state.ResumeTiming();
    }
}

void BM_OrgPageSelectItem(benchmark::State& state)
{
    OrgScene& s = scene();
    TOrgSeriesEditor* page = s.open();
    int item = 0;
    for (auto _ : state) {
        item = (item + 997) % Items;
        TTreeNode* node = page->TreeNodes->Items()->FindData(reinterpret_cast<void*>(static_cast<std::intptr_t>(item)));
        page->TreeNodes->SetSelected(node);
        benchmark::DoNotOptimize(page->SelectedItem());
    }
    page->Free();
}

BENCHMARK(BM_OrgPageOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OrgPageSelectItem)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
