// The print preview repainted while the user drags on the page, with a chart of two fast lines of
// 100,000 points each and a PDF printer: dragging the whole chart (its picture is reused) and
// dragging its left edge (the chart is drawn again at the new size). Frames per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Printers.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace {

struct PreviewScene {
    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TZebPreviewPanel* preview = nullptr;
    TBitmap picture;

    PreviewScene()
    {
        StartChartBench();
        StartStandardSeriesUnits();
        StartChartEditorUnit();
        form.reset(new TForm(nullptr));
        Printer()->SetOutputFileName((std::filesystem::temp_directory_path() / "tv-bench-preview.pdf").string());
        form->SetBounds(0, 0, 700, 500);
        chart = new TChart(form.get());
        chart->SetBounds(0, 0, 600, 400);
        for (int s = 0; s < 2; ++s) {
            auto* series = new TFastLineSeries(form.get());
            series->SetParentChart(chart);
            std::vector<double> values(100000);
            for (int i = 0; i < 100000; ++i) values[static_cast<std::size_t>(i)] = (i * (s + 3)) % 977;
            series->AppendValues(values);
        }
        chart->SetPrintProportional(false);
        chart->SetPrintMargins(TRect{15, 15, 15, 15});
        preview = new TZebPreviewPanel(form.get());
        preview->SetParent(form.get());
        preview->SetBounds(0, 0, 640, 480);
        preview->SetPanel(chart);
        form->Show();
        testkit::RenderToBitmap(*preview, picture);
    }
};

// Drags from the chart's centre (move) or its left edge, back and forth, painting every step.
void drag(benchmark::State& state, bool edge)
{
    static PreviewScene scene;
    TZebPreviewPanel& p = *scene.preview;
    testkit::RenderToBitmap(p, scene.picture);
    const TRect r = p.ChartRectOnPaper();
    const int y = (r.Top + r.Bottom) / 2;
    const int x = edge ? r.Left : (r.Left + r.Right) / 2;
    testkit::MouseDown(p, mbLeft, x, y);
    int step = 0;
    for (auto _ : state) {
        testkit::MouseMove(p, x + (step++ % 10) - 5, y);
        testkit::RenderToBitmap(p, scene.picture);
        benchmark::DoNotOptimize(scene.picture.Width());
    }
    testkit::MouseUp(p, mbLeft, x, y);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PreviewDragChart(benchmark::State& state) { drag(state, false); }
void BM_PreviewDragEdge(benchmark::State& state) { drag(state, true); }

BENCHMARK(BM_PreviewDragChart)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewDragEdge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
