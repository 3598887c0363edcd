// A lens that follows the mouse over an 800 x 600 chart of 10,000 points: each move places the box
// and the next paint draws the enlarged picture; square and round lens.
#include <benchmark/benchmark.h>

#include "MouseChartBench.h"
#include "chart/tools/MagnifyTool.h"

namespace {

// range(0): 1 a round lens.
void BM_LensFollowsTheMouse(benchmark::State& state)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = MouseBenchChart(*form);
    AddWaveLine(*chart, 10000);
    auto* lens = new TMagnifyTool(form.get());
    lens->SetWidth(150);
    lens->SetHeight(150);
    lens->SetFollowMouse(true);
    lens->SetCircled(state.range(0) == 1);
    lens->SetParentChart(chart);
    ShowMouseBenchChart(*form, *chart);
    const TRect plot = chart->ChartRect();
    int step = 0;
    for (auto _ : state) MouseBenchStep(*chart, plot, step++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "round lens" : "square lens");
}
BENCHMARK(BM_LensFollowsTheMouse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
