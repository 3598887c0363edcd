// The Themes tab's gallery over a chart of two series of 100,000 points with the fifteen theme
// classes and ten theme files; and a scroll pager's band dragged over a series of 1,000,000 points,
// one host frame per step.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/ThemeEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Registry.h"

namespace {

// Measures two interactive paths, opening the theme gallery and dragging a pager's band, on charts
// filled by one shared helper. Both benchmarks call the start-up first; its static flag makes it
// run once per process, and it points the registry at a file in the temp folder before the units
// start. Each benchmark builds its form, chart and data outside the timed loop.
void start()
{
    static const bool started = [] {
        StartChartBench();
        TRegistry::SetUserFile((std::filesystem::temp_directory_path() / "tv-bench-pager-themes.ini").string());
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartToolsUnit();
        StartThemesUnit();
        StartChartEditorUnit();
        StartThemeEditorUnit();
        return true;
    }();
    (void)started;
}

// The series gets the chart's owner, here the form, as its own owner, so callers keep no pointer
// to free. Y values run 0, 919, 838, 757 and so on, visiting each of 0 to 999 once per 1,000
// points.
TFastLineSeries* addLine(TChart& chart, int count)
{
    auto* series = new TFastLineSeries(chart.Owner());
    series->SetParentChart(&chart);
    // In 64 bits: i * 7919 passes the int range within a million points.
    for (int i = 0; i < count; ++i) series->InsertXY(i, static_cast<Int64>(i) * 7919 % 1000);
    return series;
}

void BM_ThemesGallery(benchmark::State& state)
{
    start();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tv-bench-themes";
    std::filesystem::create_directories(folder);
    // Ten files, Theme0 to Theme9, each from a temporary chart whose colour goes from black to the
    // grey 0x909090.
    for (int i = 0; i < 10; ++i) {
        TOwnedPtr<TChart> look(new TChart(nullptr));
        look->SetColor(static_cast<TColor>(0x101010 * i));
        WriteChartFile(look.get(), (folder / ("Theme" + std::to_string(i))).string(), false);
    }
    // Set before the selector exists, so the folder is filled and named by the time the gallery
    // opens.
    WriteEditorString("VCLThemesPath", folder.string());
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 800, 600);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 600, 400);
    addLine(*chart, 100000);
    addLine(*chart, 100000);
    form->Show();
    auto* selector = new TChartThemeSelector(form.get());
    selector->SetChart(chart);
    selector->Show();
    for (auto _ : state) {
        selector->PageControl1->SetActivePage(selector->TabGallery);
        // From the second pass on the tab is already active; calling the handler directly makes
        // every pass run it.
        selector->PageControl1Change(selector->PageControl1);
        benchmark::DoNotOptimize(selector->ChartGalleryPanel1->Charts().Count());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ThemesGallery)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PagerBandDrag(benchmark::State& state)
{
    start();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 900, 700);
    auto* chart = new TChart(form.get());
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 800, 600);
    addLine(*chart, 1000000);
    auto* pager = new TScrollPagerTool(form.get());
    pager->SetParentChart(chart);
    form->Show();
    chart->Repaint();
    TColorBandTool& band = *pager->ColorBandTool();
    // Read once, so the band keeps this width for the whole drag.
    const double width = band.EndValue() - band.StartValue();
    // Hides the start() function for the rest of this body.
    double start = 0;
    for (auto _ : state) {
        // One step of a drag: the band moves, the host follows and draws a frame.
        start = start + width / 50 > 1000000 - width ? 0 : start + width / 50;
        band.SetStartValue(start);
        band.SetEndValue(start + width);
        chart->Invalidate();
        // A new bitmap every step, so creating it is part of the measured time.
        TBitmap frame;
        testkit::RenderToBitmap(*chart, frame);
        benchmark::DoNotOptimize(frame.Width());
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PagerBandDrag)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Defines main(), so a program linking this file cannot have another; it runs the benchmarks
// registered in every file linked with it.
BENCHMARK_MAIN();
