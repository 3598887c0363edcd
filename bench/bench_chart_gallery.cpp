// The series gallery as the editor's Add opens it: the dialog made, shown and painted for the first
// time. The first page (the nine standard types with two sample series each, plus the other types
// registered on that page), drawn plainly and smooth; and the list mode, whose list holds a series
// of every registered type and shows the sub-styles of the first one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ChartBench.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/Gallery.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/functions/FinancialUnits.h"
#include "chart/functions/FunctionUnits.h"
#include "chart/series/ErrorBarUnit.h"
#include "chart/series/PointSeriesUnits.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Registry.h"

namespace {

void startGallery()
{
    static const bool started = [] {
        StartChartBench();
        TRegistry::SetUserFile((std::filesystem::temp_directory_path() / "tv-bench-gallery.ini").string());
        StartStandardSeriesUnits();
        StartShapeUnit();
        StartGanttUnit();
        StartArrowUnit();
        StartBubbleUnit();
        StartFinancialUnits();
        StartErrorBarUnit();
        StartBezierUnit();
        StartFunctionUnits();
        StartChartEditorUnit();
        return true;
    }();
    (void)started;
}

// One opening: made, shown, painted; the miniatures counted.
int openAndPaint()
{
    TOwnedPtr<TZebGallery> dialog(new TZebGallery(nullptr));
    dialog->SetListMode(ReadEditorInteger("GalleryMode", 0) != 0);
    dialog->Show();
    if (dialog->ListMode()) {  // every registered type in the list
        dialog->CBPage->SetItemIndex(0);
        dialog->CBPageChange(dialog->CBPage);
    }
    TBitmap picture;
    testkit::RenderToBitmap(*dialog, picture);
    benchmark::DoNotOptimize(picture.Width());
    const int shown = dialog->ChartGalleryPanel1->Charts().Count() + dialog->ChartSubGallery->Charts().Count();
    dialog->Hide();
    return shown;
}

void BM_GalleryFirstPage(benchmark::State& state)
{
    startGallery();
    WriteEditorInteger("GalleryMode", 0);
    WriteEditorBool("SmoothGallery", state.range(0) != 0);
    int miniatures = 0;
    for (auto _ : state) miniatures = openAndPaint();
    state.counters["miniatures"] = miniatures;
    state.SetLabel(state.range(0) ? "smooth" : "plain");
}
BENCHMARK(BM_GalleryFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GalleryListMode(benchmark::State& state)
{
    startGallery();
    WriteEditorInteger("GalleryMode", 1);
    WriteEditorBool("SmoothGallery", false);
    int miniatures = 0;
    for (auto _ : state) miniatures = openAndPaint();
    state.counters["sub-styles"] = miniatures;
    WriteEditorInteger("GalleryMode", 0);
}
BENCHMARK(BM_GalleryListMode)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
