// Mouse moves over a 10,000-point line chart with a cross-hair that follows the mouse and a
// colour line: the cursor drawn with the inverting pen over the kept picture, and the full
// repaint of every move; both canvases.
#include <benchmark/benchmark.h>

#include "MouseChartBench.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/NearestTool.h"

namespace {

// range(0): 0 the GDI-style canvas, 1 the antialiased one; range(1): 1 a full repaint per move.
void BM_CursorMouseMoves(benchmark::State& state)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = MouseBenchChart(*form);
    chart->SetCanvasClassName(state.range(0) == 0 ? "TZebCanvas3D" : "TGDIPlusCanvas");
    AddWaveLine(*chart, 10000);
    auto* cursor = new TCursorTool(form.get());
    cursor->SetFollowMouse(true);
    cursor->SetFullRepaint(state.range(1) == 1);
    cursor->SetParentChart(chart);
    auto* line = new TColorLineTool(form.get());
    line->SetParentChart(chart);
    line->SetAxis(chart->BottomAxis());
    line->SetValue(5000);
    ShowMouseBenchChart(*form, *chart);
    const TRect plot = chart->ChartRect();
    int step = 0;
    for (auto _ : state) MouseBenchStep(*chart, plot, step++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(String(chart->Canvas3D()->ClassName()) + (state.range(1) ? " full repaint" : " inverted"));
}
BENCHMARK(BM_CursorMouseMoves)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond);

// A frame of four 10,000-point line series; range(0): 1 with two breaks on the bottom axis and a
// data table under the chart.
void BM_BreaksAndTableFrame(benchmark::State& state)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = MouseBenchChart(*form);
    for (int s = 0; s < 4; ++s) AddWaveLine(*chart, 10000, s, s * 50);
    if (state.range(0) == 1) {
        auto* breaks = new TAxisBreaksTool(form.get());
        breaks->SetParentChart(chart);
        breaks->SetAxis(chart->BottomAxis());
        breaks->Breaks()->Add(2000, 3000);
        breaks->Breaks()->Add(6000, 6500);
        auto* table = new TDataTableTool(form.get());
        table->SetParentChart(chart);
    }
    form->Show();
    testkit::Pump();
    for (auto _ : state) {
        chart->Invalidate();
        chart->Repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "two breaks and a data table" : "no tools");
}
BENCHMARK(BM_BreaksAndTableFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Mouse moves over a 10,000-point line series with the nearest-point tool; range(0): FullRepaint.
void BM_NearestMouseMoves(benchmark::State& state)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = MouseBenchChart(*form);
    TLineSeries* series = AddWaveLine(*chart, 10000);
    auto* nearest = new TNearestTool(form.get());
    nearest->SetParentChart(chart);
    nearest->SetSeries(series);
    nearest->SetFullRepaint(state.range(0) == 1);
    ShowMouseBenchChart(*form, *chart);
    const TRect plot = chart->ChartRect();
    int step = 0;
    for (auto _ : state) MouseBenchStep(*chart, plot, step++);
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "full repaint" : "inverted");
}
BENCHMARK(BM_NearestMouseMoves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
