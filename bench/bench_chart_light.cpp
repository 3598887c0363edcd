// A light following the mouse over an 800 x 600 line chart: each move sets the light point and
// redraws the chart with the picture lit; and the light filter alone over a bitmap of that size.
#include <benchmark/benchmark.h>

#include "MouseChartBench.h"
#include "chart/tools/LightTool.h"
#include "platform/graphics/Bitmap.h"

namespace {

// range(0): 0 linear, 1 spot light, 2 the light switched off (what the chart's own redraw costs).
void BM_LightMouseMoves(benchmark::State& state)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = MouseBenchChart(*form);
    AddWaveLine(*chart, 1000);
    auto* light = new TLightTool(form.get());
    light->SetFollowMouse(true);
    light->SetStyle(state.range(0) == 0 ? lsLinear : lsSpotLight);
    light->SetParentChart(chart);
    light->SetActive(state.range(0) != 2);
    ShowMouseBenchChart(*form, *chart);
    int step = 0;
    for (auto _ : state) {
        // Unlit, a move asks for no frame: the frame is asked for here.
        if (state.range(0) == 2) chart->Invalidate();
        MouseBenchStep(*chart, {10, 10, 790, 590}, ++step);
    }
    state.SetItemsProcessed(state.iterations());
    const char* const labels[] = {"linear", "spot light", "no light"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_LightMouseMoves)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// range(0): bits a pixel (32: the chart's drawing buffer, lit as it is).
void BM_LightFilter(benchmark::State& state)
{
    TBitmap bitmap(800, 600, state.range(0) == 32 ? pf32bit : pf24bit);
    TLightFilter filter(nullptr);
    for (auto _ : state) filter.ApplyToBitmap(bitmap);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_LightFilter)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
