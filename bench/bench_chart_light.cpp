// A light following the mouse over an 800 x 600 line chart: each move sets the light point and
// redraws the chart with the picture lit; and the light filter alone over a bitmap of that size.
#include <benchmark/benchmark.h>

#include "ChartBench.h"

#include <cmath>

#include "chart/core/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/LightTool.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace {

// range(0): 0 linear, 1 spot light, 2 the light switched off (what the chart's own redraw costs).
void BM_LightMouseMoves(benchmark::State& state)
{
    StartChartBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 820, 620);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(false);
    auto* series = new TLineSeries(form.get());
    for (int i = 0; i < 1000; ++i) series->InsertXY(i, std::sin(i * 0.01) * 100 + i % 7);
    series->SetParentChart(chart);
    auto* light = new TLightTool(form.get());
    light->SetFollowMouse(true);
    light->SetStyle(state.range(0) == 0 ? lsLinear : lsSpotLight);
    light->SetParentChart(chart);
    light->SetActive(state.range(0) != 2);
    form->Show();
    testkit::Pump();
    chart->Repaint();
    int step = 0;
    for (auto _ : state) {
        ++step;
        testkit::MouseMove(*chart, 20 + step % 760, 20 + (step * 3) % 560);
        if (state.range(0) == 2) chart->Invalidate();
        chart->Update();
    }
    state.SetItemsProcessed(state.iterations());
    const char* const labels[] = {"linear", "spot light", "no light"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_LightMouseMoves)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LightFilter(benchmark::State& state)
{
    TBitmap bitmap(800, 600);
    TLightFilter filter(nullptr);
    for (auto _ : state) filter.ApplyToBitmap(bitmap);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_LightFilter)->Unit(benchmark::kMillisecond);

}  // namespace
