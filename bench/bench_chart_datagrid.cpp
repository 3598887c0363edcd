// The chart editor's Data tab on a chart of two line series: opening the tab (the grid laid out
// over every series and painted) and scrolling it one page down (the next page painted), for ten
// thousand and a million points per series. Beside the times, the heap the step leaves and the
// most it held meanwhile: the grid formats only the cells in view, so neither grows with the
// point count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "ChartBench.h"
#include "HeapCount.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"

namespace {

struct DataTab {
    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    TChart* chart = nullptr;
    TChartEditForm* dialog = nullptr;

    explicit DataTab(int points)
    {
        StartChartBench();
        static const bool units = (StartStandardSeriesUnits(), StartChartEditorUnit(), true);
        (void)units;
        chart = new TChart(root.get());
        for (int k = 0; k < 2; ++k) {
            auto* series = new TLineSeries(root.get());
            series->SetParentChart(chart);
            std::vector<double> values(static_cast<size_t>(points));
            for (int i = 0; i < points; ++i)
                values[static_cast<size_t>(i)] = std::round(std::sin(i * 0.001) * 4500) / 100 + k;
            series->AppendValues(values);
        }
        dialog = new TChartEditForm(root.get());
        dialog->SetChart(chart);
        dialog->Show();
    }
    void open()
    {
        dialog->MainPage->SetActivePage(dialog->TabData);
        dialog->MainPageChange(dialog->MainPage);
        paint();
    }
    // The grid's window drawn afresh, as its first paint draws it.
    void paint()
    {
        TBitmap picture;
        testkit::RenderToBitmap(*dialog->ChartGrid1, picture);
    }
    void close()
    {
        dialog->MainPage->SetActivePage(dialog->TabChart);
        dialog->MainPageChange(dialog->MainPage);
    }
};

void counters(benchmark::State& state, std::int64_t left, std::int64_t peak)
{
    state.counters["heap_left_KB"] = static_cast<double>(left) / 1e3;
    state.counters["heap_peak_KB"] = static_cast<double>(peak) / 1e3;
}

void BM_DataTabOpen(benchmark::State& state)
{
    DataTab tab(static_cast<int>(state.range(0)));
    std::int64_t left = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tab.close();
        const std::int64_t before = HeapLiveBytes();
        ResetHeapPeak();
        state.ResumeTiming();
        tab.open();
        left = std::max(left, HeapLiveBytes() - before);
        peak = std::max(peak, HeapPeakBytes() - before);
    }
    counters(state, left, peak);
}

void BM_DataTabScrollPage(benchmark::State& state)
{
    DataTab tab(static_cast<int>(state.range(0)));
    tab.open();
    TChartGrid& grid = *tab.dialog->ChartGrid1;
    grid.SetRow(grid.RowCount() / 2);
    std::int64_t left = 0, peak = 0;
    for (auto _ : state) {
        const std::int64_t before = HeapLiveBytes();
        ResetHeapPeak();
        const int top = grid.TopRow();
        testkit::KeyPress(grid, VK_NEXT);
        tab.paint();
        if (grid.TopRow() <= top) state.SkipWithError("the page did not scroll");
        left = std::max(left, HeapLiveBytes() - before);
        peak = std::max(peak, HeapPeakBytes() - before);
        if (grid.Row() >= grid.RowCount() - 1) grid.SetRow(grid.RowCount() / 2);
    }
    counters(state, left, peak);
}

}  // namespace

BENCHMARK(BM_DataTabOpen)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DataTabScrollPage)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(50);
