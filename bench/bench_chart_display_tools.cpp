// An 800 x 600 chart of 10,000 line points: a fader tick (the blend of the kept picture and its
// delivery over the shown one), and a full frame with the picture frame tool against none.
#include <benchmark/benchmark.h>

#include "ChartBench.h"

#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/core/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"

namespace {

TChart* ShownLineChart(TForm& form)
{
    form.SetBounds(0, 0, 820, 620);
    auto* chart = new TChart(&form);
    chart->SetParent(&form);
    chart->SetBounds(0, 0, 800, 600);
    chart->SetView3D(false);
    auto* series = new TLineSeries(&form);
    for (int i = 0; i < 10000; ++i) series->InsertXY(i, std::sin(i * 0.01) * 100 + i % 7);
    series->SetParentChart(chart);
    return chart;
}

void BM_FaderTick(benchmark::State& state)
{
    StartChartBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = ShownLineChart(*form);
    auto* fader = new TFaderTool(form.get());
    fader->SetParentChart(chart);
    fader->SetSpeed(0.001);
    fader->SetInitialDelay(0);
    form->Show();
    testkit::Pump();
    chart->Repaint();
    fader->StartFading();
    TTimer* timer = fader->Timer();
    timer->OnTimer()(timer);  // the first frame keeps the chart's picture
    for (auto _ : state) {
        if (!fader->Fading()) fader->StartFading();
        timer->OnTimer()(timer);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FaderTick)->Unit(benchmark::kMillisecond);

// range(0): 1 with a frame of size 16 and its band.
void BM_FrameToolFrame(benchmark::State& state)
{
    StartChartBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    TChart* chart = ShownLineChart(*form);
    if (state.range(0) == 1) {
        auto* frame = new TFrameTool(form.get());
        frame->Brush()->SetStyle(bsSolid);
        frame->SetParentChart(chart);
    }
    form->Show();
    testkit::Pump();
    for (auto _ : state) {
        chart->Invalidate();
        chart->Repaint();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(state.range(0) ? "frame tool" : "no frame");
}
BENCHMARK(BM_FrameToolFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
