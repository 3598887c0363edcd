// The animation pages: the property page's tree of a chart's objects (20 series with marks and
// pointers) filled for a number animation, and one frame of the transform page's thirteen moving
// samples at the samples' own speed (20 frames per second), drawn.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ChartBench.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/core/Chart.h"
#include "chart/core/SeriesPointer.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/pages/tools/AnimationEditors.h"
#include "chart/editor/pages/tools/AnimationObjectTree.h"
#include "platform/forms/TreeView.h"
#include "chart/editor/pages/tools/TransformEditor.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Tick.h"
#include "chart/core/SeriesMarks.h"
#include "platform/system/Registry.h"

namespace {

// Time in milliseconds as the tick clock reports it once start() has run; it moves only when the
// transform benchmark advances it, so animation progress does not depend on the machine's speed.
std::uint64_t benchNow = 100000;

void start()
{
    // The static's initializer runs once per process, so each benchmark can call start() first,
    // whichever of them a filter selects.
    static const bool started = [] {
        StartChartBench();
        TRegistry::SetUserFile((std::filesystem::temp_directory_path() / "tv-bench-animation-pages.ini").string());
        StartStandardSeriesUnits();
        StartAnimationUnits();
        StartChartEditorUnit();
        // Reads the variable at each call, so a later change to benchNow shows at the next tick
        // query.
        SetTickClock([] { return benchNow; });
        return true;
    }();
    (void)started;
}

// Measures the tree by itself, without a form or page. The chart and its series are built before
// the timed loop, so their cost stays out of the result.
void BM_PropertyTreeFill(benchmark::State& state)
{
    start();
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    for (int i = 0; i < 20; ++i) {
        auto* line = new TLineSeries(chart.get());
        line->SetName("Series" + IntToStr(i + 1));
        line->SetParentChart(chart.get());
        line->FillWithSamples(25);
        line->Pointer()->SetVisible(true);
        line->Marks().SetVisible(true);
    }
    auto* number = new TNumberAnimation(chart.get());
    number->SetOwnerChart(chart.get());
    int nodes = 0;
    for (auto _ : state) {
        // A new tree each iteration, so its construction and destruction are timed along with the
        // fill.
        TAnimationObjectTree tree;
        tree.Fill(*number);
        nodes = tree.Count();
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_PropertyTreeFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same tree put into the page's tree view.
void BM_PropertyPageTreeFill(benchmark::State& state)
{
    start();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 500, 400);
    auto* chart = new TChart(form.get());
    for (int i = 0; i < 20; ++i) {
        auto* line = new TLineSeries(form.get());
        line->SetName("Series" + IntToStr(i + 1));
        line->SetParentChart(chart);
        line->FillWithSamples(25);
        line->Pointer()->SetVisible(true);
        line->Marks().SetVisible(true);
    }
    auto* number = new TNumberAnimation(form.get());
    number->SetOwnerChart(chart);
    // Owned by the form like the chart, series and animation here, so freeing the form at the end
    // of the benchmark frees them too.
    auto* page = new TAnimationEditors(form.get());
    page->SetParent(form.get());
    page->SetAlign(alClient);
    // The page gets its animation as a pointer stored in the integer tag, set before the page is
    // shown. The animation must outlive the page's use of it.
    page->SetTag(reinterpret_cast<std::int64_t>(number));
    form->Show();
    page->Show();
    for (auto _ : state) {
        // Refills one page that stays shown, so building the page and showing the form are not
        // timed.
        page->FillTree();
        benchmark::DoNotOptimize(page->TreeView1->Items()->Count());
    }
    state.counters["nodes"] = page->TreeView1->Items()->Count();
}
BENCHMARK(BM_PropertyPageTreeFill)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Runs animation frames without the event loop: each iteration moves the clock, ticks the shared
// timer by hand and draws the gallery into a bitmap.
void BM_TransformSamplesFrame(benchmark::State& state)
{
    start();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 500, 400);
    auto* transform = new TTransformAnimation(form.get());
    auto* page = new TTransformEditor(form.get());
    page->SetParent(form.get());
    page->SetAlign(alClient);
    page->SetTag(reinterpret_cast<std::int64_t>(transform));
    form->Show();
    page->Show();
    page->PageControl1->SetActivePage(page->TabGallery);
    // Called directly with the page control as sender, so the handler has run for the gallery tab
    // before the first timed frame.
    page->PageControl1Change(page->PageControl1);
    TBitmap picture;
    for (auto _ : state) {
        // One frame at 20 per second is 1000 / 20 = 50 ms. The step comes before the tick so that
        // the timers see the new time: the first frame runs at 100050.
        benchNow += 50;
        AnimationTimer().TickTimers();
        testkit::RenderToBitmap(*page->Gallery, picture);
        benchmark::DoNotOptimize(picture.Width());
    }
    // Reported beside the time, so a change in the number of samples drawn can be told from a
    // change in speed.
    state.counters["samples"] = page->Gallery->Charts().Count();
}
BENCHMARK(BM_TransformSamplesFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
