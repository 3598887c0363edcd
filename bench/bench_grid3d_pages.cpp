// The 3-D grid pages in the editor's series form: the "Grid 3D" tab of a surface whose palette has
// 1,000 intervals (opening the series on that tab, which fills the palette grid, and one palette
// change), and the contour page over 150 levels (opening it, and one level recoloured and one level
// value typed). Target: under 100 ms each.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "ChartBench.h"
#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DPagesUnit.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/SeriesPagesUnit.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Strings.h"

namespace {

// What the window shows after the step: the control painted afresh.
void paint(TControl& control)
{
    // A new bitmap for each call, so making it is part of every timed step that paints.
    TBitmap picture;
    testkit::RenderToBitmap(control, picture);
    benchmark::DoNotOptimize(picture.Width());
}

constexpr int Intervals = 1000;
constexpr int Levels = 150;

// The chart, the series form and the series that all benchmarks here work on. There are two
// surfaces and two contours so that a benchmark can switch between them and each open is a real
// change of series.
struct Grid3DScene {
    // Before the first form: the offscreen platform.
    bool started = (StartChartBench(), true);
    // Owner of the chart, the series form and the series; the raw pointers below only refer to
    // them. Members are initialised in declaration order, so this one has to stay after started.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = nullptr;
    TFormZebSeries* host = nullptr;
    TSurfaceSeries* surfaces[2] = {};
    TContourSeries* contours[2] = {};

    // Starts the units first, then builds the series, and only then fills the form's series list,
    // because that list is copied from the chart once. Showing the forms and opening both surfaces
    // comes last, and a palette of the wrong size aborts the program instead of giving a
    // misleading time.
    Grid3DScene()
    {
        StartStandardSeriesUnits();
        StartChartEditorUnit();
        StartSeriesPagesUnit();
        StartGrid3DUnits();
        StartGrid3DPagesUnit();
        form->SetBounds(0, 0, 700, 800);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 460, 600, 300);
        for (int i = 0; i < 2; ++i) {
            auto* surface = new TSurfaceSeries(form.get());
            surface->SetName("Surface" + IntToStr(i));
            surface->SetParentChart(chart);
            surface->FillWithSamples(30);
            surface->SetPaletteSteps(Intervals);
            surface->SetUsePalette(true);
            surfaces[i] = surface;
            auto* contour = new TContourSeries(form.get());
            contour->SetName("Contour" + IntToStr(i));
            contour->SetParentChart(chart);
            contour->FillWithSamples(30);
            contour->SetNumLevels(Levels);
            contour->CreateAutoLevels();
            contours[i] = contour;
        }
        host = new TFormZebSeries(form.get());
        host->SetParent(form.get());
        host->SetBounds(0, 0, 560, 440);
        // Each name is stored with its series as the attached object.
        for (int i = 0; i < chart->NumSeries(); ++i)
            host->CBSeries->Items()->AddObject(chart->GetSeriesAt(i)->Name(), chart->GetSeriesAt(i));
        form->Show();
        host->Show();
        // Both surfaces open on a palette of Intervals entries.
        for (TSurfaceSeries* surface : surfaces)
            if (openGrid3D(surface)->PaletteMirror()->Count() != Intervals) std::abort();
    }
    // SelectCurrentSeries takes no argument, so the series has to be set before it is called.
    void open(TChartSeries* series) const
    {
        host->SetCurrentSeries(series);
        host->SelectCurrentSeries();
    }
    // Searches by exact caption and gives nullptr when no page matches. openGrid3D uses the result
    // directly, so the caption it passes has to exist on the form.
    TTabSheet* tab(const String& caption) const
    {
        for (int i = 0; i < host->PageSeries->PageCount(); ++i)
            if (host->PageSeries->Pages(i)->Caption() == caption) return host->PageSeries->Pages(i);
        return nullptr;
    }
    // The series opened on its "Grid 3D" tab, which the form keeps active on later opens.
    TGrid3DSeriesEditor* openGrid3D(TSurfaceSeries* surface) const
    {
        // The tab is looked up again after every open instead of being kept from an earlier one.
        open(surface);
        TTabSheet* sheet = tab("Grid 3D");
        host->PageSeries->SetActivePage(sheet);
        // The editor page is recognised by its type among the controls on the sheet.
        for (int i = 0; i < sheet->ControlCount(); ++i)
            if (auto* page = dynamic_cast<TGrid3DSeriesEditor*>(sheet->Controls(i))) return page;
        return nullptr;
    }
};

// Built on the first call, which each benchmark makes before its loop, so the set-up is not timed.
// The scene is shared: the active tab, palette and edited levels left by one benchmark are what
// the next one finds.
Grid3DScene& scene()
{
    static Grid3DScene s;
    return s;
}

void BM_Grid3DTabOpen(benchmark::State& state)
{
    Grid3DScene& s = scene();
    // Surface 1 is opened untimed, so that the first timed open, of surface 0, already changes the
    // series as the later ones do.
    s.openGrid3D(s.surfaces[1]);
    int next = 0;
    for (auto _ : state) {
        TGrid3DSeriesEditor* page = s.openGrid3D(s.surfaces[next]);
        paint(*s.host);
        benchmark::DoNotOptimize(page->PaletteMirror()->Count());
        next = 1 - next;
    }
}

// Switches between two palette styles, so each pass asks for a different one from the last.
void BM_Grid3DPaletteChange(benchmark::State& state)
{
    Grid3DScene& s = scene();
    TGrid3DSeriesEditor* page = s.openGrid3D(s.surfaces[0]);
    bool rainbow = true;
    for (auto _ : state) {
        page->CBPalStyle->SetItemIndex(page->CBPalStyle->Items()->IndexOf(rainbow ? "Rainbow" : "Pale"));
        // The handler is called directly, so the step does not depend on SetItemIndex raising the
        // event.
        page->CBPalStyle->OnChange()(page->CBPalStyle);
        // Only the palette grid is painted here, not the whole form as in BM_Grid3DTabOpen.
        paint(*page->ChartGrid1);
        benchmark::DoNotOptimize(page->PaletteMirror()->Count());
        rainbow = !rainbow;
    }
}

// Opens a contour on the form's "Format" tab and turns its editor to the levels page. The editor
// is fetched after the open, because it is the form's editor for the current series.
TContourSeriesEditor* openContour(Grid3DScene& s, int which)
{
    s.open(s.contours[which]);
    s.host->PageSeries->SetActivePage(s.tab("Format"));
    auto* page = dynamic_cast<TContourSeriesEditor*>(s.host->ClassEditor());
    page->PageControl1->SetActivePage(page->PageControl1->Pages(1));  // "Levels"
    // Called directly, so the page's change handling runs whether or not SetActivePage triggers
    // it.
    page->PageControl1Change(page->PageControl1);
    return page;
}

void BM_ContourPageOpen(benchmark::State& state)
{
    Grid3DScene& s = scene();
    // As with the surfaces, the other contour is opened first so that the first timed pass is a
    // real change.
    openContour(s, 1);
    int next = 0;
    for (auto _ : state) {
        TContourSeriesEditor* page = openContour(s, next);
        paint(*s.host);
        benchmark::DoNotOptimize(page->UDLevel->Max());
        next = 1 - next;
    }
}

// Steps over the levels of a contour, choosing each on the page, editing it there and painting.
template <class Edit>
void editLevels(benchmark::State& state, int which, const Edit& edit)
{
    // Opened once before the loop; only choosing, editing and painting are timed.
    TContourSeriesEditor* page = openContour(scene(), which);
    int level = 0;
    for (auto _ : state) {
        // 37 and 150 have no common factor, so all 150 levels come up before one repeats: 37, 74,
        // 111, 148, 35 and so on.
        level = (level + 37) % Levels;
        page->UDLevel->SetPosition(level);
        edit(*page, level);
        paint(*page);
    }
}

// Odd levels become red and even ones blue. The step of 37 is odd and the level count even, so the
// colour alternates from pass to pass.
void BM_ContourLevelColour(benchmark::State& state)
{
    editLevels(state, 0, [](TContourSeriesEditor& page, int level) {
        page.ChooseLevelColor(level % 2 ? clRed : clBlue);
        benchmark::DoNotOptimize(page.EValue->Text());
    });
}

// Works on contour 1, which leaves the levels of the colour benchmark's contour alone. The typed
// values rise with the level number: level 37 gets 111 and level 149 gets 447.
void BM_ContourLevelValue(benchmark::State& state)
{
    editLevels(state, 1, [](TContourSeriesEditor& page, int level) {
        page.EValue->SetText(IntToStr(level * 3));
        benchmark::DoNotOptimize(page.EText->Text());
    });
}

// With UseRealTime the iteration count is chosen by elapsed time, not by processor time.
BENCHMARK(BM_Grid3DTabOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grid3DPaletteChange)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContourPageOpen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContourLevelColour)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContourLevelValue)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
