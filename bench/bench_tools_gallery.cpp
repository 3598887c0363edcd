// The tools gallery with every registered tool class and its live demos: opened and painted the
// first time, a tab switch, and one demo per class built and painted.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/TabControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Registry.h"

namespace {

// The registrations sit in the initialiser of a static local, so they run once per process however
// many benchmarks call this. Each benchmark calls it ahead of its timed loop, which keeps the
// start-up cost out of the figures.
void startGallery()
{
    static const bool started = [] {
        StartChartBench();
        TRegistry::SetUserFile((std::filesystem::temp_directory_path() / "tv-bench-tools-gallery.ini").string());
        StartStandardSeriesUnits();
        StartToolsUnit();
        StartChartEditorUnit();
        StartToolDemosUnit();
        return true;
    }();
    (void)started;
}

// Each call renders into a fresh bitmap, so the bitmap's set-up is part of the measured paint.
void paint(TControl& control)
{
    TBitmap picture;
    testkit::RenderToBitmap(control, picture);
    benchmark::DoNotOptimize(picture.Width());
}

// The gallery is built and destroyed inside the loop, so the figure covers construction, showing,
// painting, hiding and destruction.
void BM_ToolsGalleryOpen(benchmark::State& state)
{
    startGallery();
    for (auto _ : state) {
        TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(nullptr));
        gallery->Show();
        paint(*gallery);
        gallery->Hide();
    }
}
BENCHMARK(BM_ToolsGalleryOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ToolsGalleryTabSwitch(benchmark::State& state)
{
    startGallery();
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(nullptr));
    gallery->Show();
    int tab = 0;
    for (auto _ : state) {
        // The tabs come round as 1, 2, 0, 1 and so on.
        tab = (tab + 1) % 3;
        gallery->TabControl1->SetTabIndex(tab);
        gallery->TabControl1Change(gallery->TabControl1);
        paint(*gallery);
    }
}
BENCHMARK(BM_ToolsGalleryTabSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every row of every tab in turn: the demo built and painted.
void BM_ToolsGalleryDemo(benchmark::State& state)
{
    startGallery();
    TOwnedPtr<TZebToolsGallery> gallery(new TZebToolsGallery(nullptr));
    gallery->Show();
    int tab = 0, row = 0, demos = 0;
    for (auto _ : state) {
        // Row and tab carry over between iterations. A list of five rows serves rows 0 to 4; the
        // sixth iteration first moves to the next tab and starts again at row 0, so its time
        // includes a tab switch.
        if (row >= gallery->LBTool->Count()) {
            row = 0;
            tab = (tab + 1) % 3;
            gallery->TabControl1->SetTabIndex(tab);
            gallery->TabControl1Change(gallery->TabControl1);
        }
        gallery->LBTool->SetItemIndex(row++);
        gallery->LBToolClick(gallery->LBTool);
        if (TCustomChart* chart = gallery->DemoChart()) paint(*chart);
        ++demos;
    }
    // Counts the rows clicked, also those that left no demo chart to paint.
    state.counters["demos"] = demos;
}
BENCHMARK(BM_ToolsGalleryDemo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
