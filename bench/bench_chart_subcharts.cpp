// A host chart with four inner charts of 1,000 line points each, repainted as a window does: one
// full frame (host and inner charts) per iteration; 60 frames per second leaves 16.7 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/SubChartTool.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"

namespace {

void fill(TChartSeries& series, double phase)
{
    for (int i = 0; i < 1000; ++i) series.InsertXY(i, std::sin(i * 0.02 + phase) * 100 + i % 5);
}

// range(0): 0 the GDI-style canvas, 1 the antialiased one.
void BM_HostWithFourSubCharts(benchmark::State& state)
{
    StartChartBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 820, 620);
    auto* host = new TChart(form.get());
    host->SetParent(form.get());
    host->SetBounds(0, 0, 800, 600);
    host->SetView3D(false);
    host->SetCanvasClassName(state.range(0) == 0 ? "TZebCanvas3D" : "TGDIPlusCanvas");
    fill(*[&] {
        auto* s = new TLineSeries(form.get());
        s->SetParentChart(host);
        return s;
    }(), 0);
    auto* tool = new TSubChartTool(form.get());
    tool->SetParentChart(host);
    for (int i = 0; i < 4; ++i) {
        TInnerChart* inner = tool->Charts()->AddSubChart("Inner" + std::to_string(i));
        inner->SetBounds(60 + (i % 2) * 360, 60 + (i / 2) * 260, 320, 220);
        inner->SetView3D(false);
        auto* series = new TLineSeries(inner);
        series->SetParentChart(inner);
        fill(*series, i);
    }
    form->Show();
    testkit::Pump();
    for (auto _ : state) {
        host->Invalidate();
        host->Repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(String(host->Canvas3D()->ClassName()));
}
BENCHMARK(BM_HostWithFourSubCharts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
