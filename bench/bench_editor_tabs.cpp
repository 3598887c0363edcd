// The chart editor's main tabs opened the way a user opens them: a fresh editor on a chart of two
// line series, one tab clicked, the dialog painted. The tab pages that are built on their first
// showing count with their build. Beside the time, the processor time of the programs started for
// the opening (the desktop asked for the program of the export's file type), which the process's
// own processor time does not show.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <vector>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/io/ZebExport.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace {

enum TBenchTab { btData, btTools, btAnimations, btExport, btPrint };

struct EditorOnChart {
    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    TChart* chart = nullptr;

    EditorOnChart()
    {
        StartChartBench();
        // The picture formats too, as the program registers them: the Export tab lists them.
        static const bool units =
            (StartStandardSeriesUnits(), StartExportUnit(), StartPictureExportUnits(), StartChartEditorUnit(), true);
        (void)units;
        chart = new TChart(root.get());
        chart->SetBounds(0, 0, 800, 600);
        for (int k = 0; k < 2; ++k) {
            auto* series = new TLineSeries(root.get());
            series->SetParentChart(chart);
            std::vector<double> values(1000);
            for (int i = 0; i < 1000; ++i) values[static_cast<size_t>(i)] = std::sin(i * 0.01) * 45 + k;
            series->AppendValues(values);
        }
    }
};

TTabSheet* TabOf(TChartEditForm& dialog, TBenchTab tab)
{
    switch (tab) {
    case btData: return dialog.TabData;
    case btTools: return dialog.TabTools;
    case btAnimations: return dialog.TabAnimations;
    case btExport: return dialog.TabExport;
    case btPrint: return dialog.TabPrint;
    }
    return nullptr;
}

// Processor time of the programs the process started and waited for (the desktop's queries).
double ChildrenCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void BM_EditorTabOpen(benchmark::State& state)
{
    EditorOnChart fixture;
    const auto tab = static_cast<TBenchTab>(state.range(0));
    const double children = ChildrenCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        auto* dialog = new TChartEditForm(fixture.root.get());
        dialog->SetChart(fixture.chart);
        dialog->Show();
        state.ResumeTiming();
        dialog->MainPage->SetActivePage(TabOf(*dialog, tab));
        dialog->MainPageChange(dialog->MainPage);
        TBitmap picture;
        testkit::RenderToBitmap(*dialog, picture);
        state.PauseTiming();
        dialog->Free();
        state.ResumeTiming();
    }
    state.counters["children_cpu_ms"] =
        benchmark::Counter((ChildrenCpuMs() - children) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_EditorTabOpen)
    ->ArgName("tab")
    ->DenseRange(btData, btPrint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
