// Timers repaint whole gauge charts, so their frames must be cheap: ms per 800 x 600 antialiased
// frame of four circular gauges, of the clock gauge and of a 32-bar equalizer; and the clock ticking
// every 50 ms in a shown window for a while: the process' CPU share and the paints per tick.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/series_ext/gauges/GaugesUnits.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Tick.h"

namespace {

// Measures gauge charts in two ways: frames rendered straight into a bitmap, and a clock driven by
// its own timer in a shown window. The frame benchmarks share a rig that owns the chart and its
// bitmap, and they change a value or the time before each frame. The ticking benchmark instead
// runs the message loop for a set number of seconds and compares CPU time, ticks and paints over
// that span.
constexpr int Width = 800, Height = 600;

// The function-local static makes the gauge units start once per process, however many benchmarks
// call this and however often the library reruns them.
void StartGaugeBench()
{
    StartChartBench();
    static const bool started = [] {
        StartGaugesUnits();
        return true;
    }();
    (void)started;
}

struct TGaugeRig {
    TGaugeRig() : target(Width, Height, pf24bit)
    {
        chart->SetBounds(0, 0, Width, Height);
        chart->SetCanvasClassName("TGDIPlusCanvas");
    }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TBitmap target;
};

void BM_FourCircularGaugesFrame(benchmark::State& state)
{
    StartGaugeBench();
    TGaugeRig rig;
    for (int i = 0; i < 4; ++i) {
        auto* g = new TCircularGauge(rig.chart.get());
        g->SetParentChart(rig.chart.get());
        // The gauges start at 20, 35, 50 and 65.
        g->SetValue(20 + 15 * i);
    }
    // The counter picks both the gauge and its value: frame 5 sets gauge 1 to 5, and frame 101
    // sets gauge 1 to 1. One gauge changes per frame, yet the whole chart is drawn.
    int k = 0;
    for (auto _ : state) {
        // Every frame shows a new value, as a live gauge does.
        static_cast<TCircularGauge*>(rig.chart->SeriesList().GetSeriesAt(k % 4))->SetValue(k % 100);
        ++k;
        rig.Frame();
    }
}
BENCHMARK(BM_FourCircularGaugesFrame)->Unit(benchmark::kMillisecond);

void BM_ClockFrame(benchmark::State& state)
{
    StartGaugeBench();
    TGaugeRig rig;
    auto* clock = new TClockGauge(rig.chart.get());
    clock->SetParentChart(rig.chart.get());
    clock->SetSnapToSeconds(false);
    for (auto _ : state) {
        // This loop processes no messages, so the time is updated by hand instead of by the timer.
        clock->UpdateTime();
        rig.Frame();
    }
}
BENCHMARK(BM_ClockFrame)->Unit(benchmark::kMillisecond);

void BM_EqualizerFrame(benchmark::State& state)
{
    StartGaugeBench();
    TGaugeRig rig;
    auto* bars = new TEqualizerSeries(rig.chart.get());
    bars->SetParentChart(rig.chart.get());
    const int n = static_cast<int>(state.range(0));
    // Multiplying by 37 scatters the heights within 20 to 89: the first bars are 20, 57 and 24.
    for (int i = 0; i < n; ++i) bars->AppendMainValue(20 + (i * 37) % 70);
    bars->SetDegradeHigh(true);
    bars->SetDownStep(2);
    int k = 0;
    for (auto _ : state) {
        // Values are overwritten in place, so the bar count stays n. They range from 10 to 89, and
        // the pattern moves one bar to the left per frame: the 47 of bar 1 at k = 0 is on bar 0 at
        // k = 1.
        for (int i = 0; i < n; ++i) bars->YValues()->SetValueAt(i, 10 + ((i + k) * 37) % 80);
        ++k;
        rig.Frame();
    }
}
BENCHMARK(BM_EqualizerFrame)->Arg(32)->Unit(benchmark::kMillisecond);

// This clock adds up the CPU time of all threads in the process, so a share computed from it can
// exceed 100 percent.
double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// range(0) seconds of the clock ticking every 50 ms in a shown 800 x 600 window.
void BM_ClockTicking(benchmark::State& state)
{
    StartGaugeBench();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, Width, Height);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, Width, Height);
    chart->SetCanvasClassName("TGDIPlusCanvas");
    auto* clock = new TClockGauge(form.get());
    clock->SetParentChart(chart);
    clock->SetSnapToSeconds(false);
    int paints = 0, ticks = 0;
    chart->SetOnBeforeDrawChart(TNotifyEvent([&](TObject*) { ++paints; }));
    // The clock's own handler is fetched before it is replaced and copied into the wrapper;
    // without that call the ticks would be counted but the clock's handler would no longer run.
    const TNotifyEvent tick = clock->Timer()->OnTimer();
    clock->Timer()->SetOnTimer(TNotifyEvent([&, tick](TObject* sender) {
        ++ticks;
        tick(sender);
    }));
    form->Show();
    for (auto _ : state) {
        // Drops whatever was counted before the measured span began.
        paints = ticks = 0;
        const double cpu = ProcessSeconds();
        const std::uint64_t start = GetTickCount64(), end = start + static_cast<std::uint64_t>(state.range(0)) * 1000;
        while (GetTickCount64() < end) Application->WaitMessage(5), Application->ProcessMessages();
        // The real span is measured because the last pass of the loop can run past the end. With
        // 1.5 s of CPU time over 30 s, the share is 5 percent.
        const double wall = static_cast<double>(GetTickCount64() - start) / 1000;
        state.counters["cpu_percent"] = 100 * (ProcessSeconds() - cpu) / wall;
        state.counters["ticks"] = ticks;
        // A ratio below 1 means that several ticks shared a paint; with no ticks it is reported as
        // 0 to avoid dividing by zero.
        state.counters["paints_per_tick"] = ticks > 0 ? static_cast<double>(paints) / ticks : 0;
    }
}
// One iteration already lasts 30 seconds, so the count is fixed at 1 to keep the library from
// repeating it.
BENCHMARK(BM_ClockTicking)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
