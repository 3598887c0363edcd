// A lens that follows the mouse over an 800 x 600 chart of 10,000 points: each move places the box
// and the next paint draws the enlarged picture; square and round lens.
#include <benchmark/benchmark.h>

#include "ChartBench.h"

#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/MagnifyTool.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"

namespace {

// range(0): 1 a round lens.
void BM_LensFollowsTheMouse(benchmark::State& state)
{
    StartChartBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 820, 620);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(false);
    auto* series = new TLineSeries(form.get());
    for (int i = 0; i < 10000; ++i) series->InsertXY(i, std::sin(i * 0.01) * 100 + i % 7);
    series->SetParentChart(chart);
    auto* lens = new TMagnifyTool(form.get());
    lens->SetWidth(150);
    lens->SetHeight(150);
    lens->SetFollowMouse(true);
    lens->SetCircled(state.range(0) == 1);
    lens->SetParentChart(chart);
    form->Show();
    testkit::Pump();
    chart->Repaint();
    const TRect plot = chart->ChartRect();
    int step = 0;
    for (auto _ : state) {
        const int x = plot.Left + 10 + step % (plot.Width() - 20), y = plot.Top + 10 + (step * 3) % (plot.Height() - 20);
        ++step;
        testkit::MouseMove(*chart, x, y);
        chart->Update();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "round lens" : "square lens");
}
BENCHMARK(BM_LensFollowsTheMouse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
