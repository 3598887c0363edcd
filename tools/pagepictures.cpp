// Pictures of editor pages beside their chart, for a person to look at: the animation pages and
// tab, the axis-break and colour-band pages, the display tool pages, the statistics, sub-chart and
// video pages, and the export dialog.
// usage: pagepictures FOLDER   (the folder is made when missing)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/AnimationTools.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/core/Chart.h"
#include "chart/editor/AnimationDemos.h"
#include "chart/editor/AnimationEditor.h"
#include "chart/editor/AnimationsGallery.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ExportForm.h"
#include "chart/editor/pages/tools/AnimationEditors.h"
#include "chart/editor/pages/tools/AxisBreaksEditor.h"
#include "chart/editor/pages/tools/AxisToolPages.h"
#include "chart/editor/pages/tools/BannerEditor.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/editor/pages/tools/FaderEditor.h"
#include "chart/editor/pages/tools/FrameToolEditor.h"
#include "chart/editor/pages/tools/LinkToolEditor.h"
#include "chart/editor/pages/tools/SeriesAnimationPages.h"
#include "chart/editor/pages/tools/SeriesStatsEditor.h"
#include "chart/editor/pages/tools/SubChartEditor.h"
#include "chart/editor/pages/tools/TransformEditor.h"
#include "chart/editor/pages/tools/VideoToolEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/io/ExcelSource.h"
#include "chart/io/ZebExport.h"
#include "chart/io/ZebVideo.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Tick.h"
#include "platform/system/Registry.h"

namespace {

// Each picture function builds its scene from scratch, drives the pages by calling their event
// handlers directly, since no message loop runs here, and calls Save for every state worth a
// picture. Most scenes sit in a Host, a shown form with a chart at its left and the page under
// test beside it. The functions share two globals: the output folder, and a simulated clock that
// moves only through Tick. main must set the folder, the private registry and the clock and start
// the units before the first picture, and it undoes this in reverse after the last.
std::string folder;
// Simulated time in milliseconds. The clock function installed by main returns it, so animation
// progress depends on the Tick calls made and not on how fast the machine is.
std::uint64_t now = 100000;

// A failed picture is reported on stderr and the run goes on with the next one; the exit code does
// not show it. Stdout lists just the files that were written.
void Save(TControl& control, const std::string& name)
{
    const std::string path = folder + "/" + name + ".png";
    if (testkit::RenderToPng(control, path))
        std::printf("%s\n", path.c_str());
    else
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The clock moves before the timers run, so their handlers already see the new time. A long
// animation needs many small calls, as one big step would give the timers a single turn.
void Tick(std::uint64_t ms)
{
    now += ms;
    AnimationTimer().TickTimers();
}

// A shown form of the size with a 300 x 300 chart "Chart1" at its left.
struct Host {
    // The chart is named, parented and sized before the form is shown, so the form never appears
    // half built.
    Host(int width, int height)
    {
        form->SetBounds(0, 0, width, height);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        form->Show();
    }
    // The name is taken before the series joins the chart, so the count is still that of the
    // earlier ones: the first becomes "Series1", the second "Series2". An empty list gives a
    // series without points, which VideoPage fills later. The form owns the series, so the
    // returned reference must not outlive the Host.
    TLineSeries& AddSeries(std::initializer_list<double> values)
    {
        auto* series = new TLineSeries(form.get());
        series->SetName("Series" + std::to_string(chart->NumSeries() + 1));
        series->SetParentChart(chart);
        for (double y : values) series->AppendValue(y);
        return *series;
    }
    // The form owns the tool, so callers keep a plain pointer and delete nothing.
    template <class T>
    T* NewTool()
    {
        auto* tool = new T(form.get());
        tool->SetParentChart(chart);
        return tool;
    }
    // The page P for target beside the chart, as the tools page places it.
    template <class P>
    P& Open(TObject* target, const TRect& bounds = Bounds(300, 0, 400, 300))
    {
        auto* page = new P(form.get());
        // Alignment is switched off before the bounds are set; an aligned page would be laid out
        // by its parent and lose them.
        page->SetAlign(alNone);
        page->SetParent(form.get());
        page->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        // The target travels as its address in the page's tag. It is set before Show so that it is
        // in place when the page's show handling runs.
        page->SetTag(reinterpret_cast<std::int64_t>(target));
        page->Show();
        return *page;
    }

    // Must stay declared before chart: members are initialised in this order, and the chart's
    // initialiser takes the form as its owner.
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
};

// The three pages are opened at the same bounds and none is hidden, so each later picture relies
// on the newest page covering the ones before it.
void AnimationPages()
{
    Host host(800, 400);
    host.AddSeries({1, 4, 2, 5, 3, 6});
    host.AddSeries({6, 3, 5, 2, 4, 1});
    auto* transform = new TTransformAnimation(host.chart);
    transform->SetChart(host.chart);
    auto& page = host.Open<TTransformEditor>(transform, Bounds(300, 0, 450, 300));
    Save(*host.form, "transform_options");
    page.PageControl1->SetActivePage(page.TabGallery);
    // The tab was set from code, so the change handler is called by hand; the picture then does
    // not depend on the control raising the event itself.
    page.PageControl1Change(page.PageControl1);
    // Twelve steps of 50 ms let the gallery's animation run for 600 ms of simulated time, without
    // any real waiting.
    for (int i = 0; i < 12; ++i) Tick(50);
    Save(*host.form, "transform_gallery");
    auto* series = new TSeriesAnimation(host.chart);
    series->SetChart(host.chart);
    host.Open<TSeriesAnimationEditor>(series, Bounds(300, 0, 450, 300));
    Save(*host.form, "series_animation_page");
    auto* number = new TNumberAnimation(host.chart);
    number->SetOwnerChart(host.chart);
    // The animated object is the chart itself, and the property name below is a path starting from
    // it.
    number->SetInstance(host.chart);
    number->SetPropertyName("Title.Font.Size");
    auto& property = host.Open<TAnimationEditors>(number, Bounds(300, 0, 450, 300));
    property.PageControl1->SetActivePage(property.TabProperty);
    property.PageControl1Change(property.PageControl1);
    Save(*host.form, "property_page");
}

// Pictures the tab that edits a whole list of animations, then the gallery with three different
// entries. The list is reached twice: through the tool's own animate object when filling it, and
// through the chart's Animations when opening the tab.
void AnimationsTab()
{
    Host host(900, 400);
    host.AddSeries({0, 1, 2, 3, 4});
    auto* tool = new TZebAnimationTool(host.chart);
    tool->SetName("Fade");
    tool->SetParentChart(host.chart);
    auto* transform = new TTransformAnimation(tool);
    tool->GetAnimate()->Animations().AddAnimation(transform);
    transform->SetChart(host.chart);
    auto* number = new TNumberAnimation(tool);
    tool->GetAnimate()->Animations().AddAnimation(number);
    number->SetTitle("Title size");
    auto& page = *new TFormZebAnimations(host.form.get());
    page.SetParent(host.form.get());
    page.SetBounds(300, 0, 600, 400);
    // Unlike the pages opened through Host::Open, this tab gets the address of the chart's
    // animation collection, not of a single animation.
    page.SetTag(reinterpret_cast<std::int64_t>(&host.chart->Animations()));
    page.Show();
    Save(*host.form, "animations_tab");
    page.PageControl2->SetActivePage(page.TabAnimation);
    // The timing tab belongs to an editor nested in the animations tab, so the outer page is
    // activated first and then the inner one.
    page.GeneralEditor()->PageControl1->SetActivePage(page.GeneralEditor()->TabTiming);
    page.GeneralEditor()->PageControl1Change(nullptr);
    // Forty steps of 20 ms, 800 ms in all.
    for (int t = 0; t < 800; t += 20) Tick(20);
    Save(*host.form, "animations_timing");
    for (const char* entry : {"Transform", "Series Transition", "Expand"}) {
        // A new gallery for each entry, freed at the end of the round, so no selection or running
        // animation carries over into the next picture.
        TOwnedPtr<TZebAnimationsGallery> gallery(new TZebAnimationsGallery(nullptr));
        gallery->Show();
        gallery->LBTool->SetItemIndex(gallery->LBTool->Items()->IndexOf(entry));
        // Selecting the entry from code is followed by the click handler, called as if a person
        // had chosen it.
        gallery->LBToolClick(gallery->LBTool);
        gallery->SetBounds(0, 0, 640, 420);
        for (int t = 0; t < 400; t += 20) Tick(20);
        // Six letters make the file name: "Transf", "Series" and "Expand". This also drops the
        // space in "Series Transition". A new entry must differ from the others within its first
        // six letters, or its picture overwrites theirs.
        Save(*gallery, "animations_gallery_" + std::string(entry).substr(0, 6));
    }
}

// Both tools stay on the same chart, so the colour band's pictures also have the axis breaks on
// their chart.
void AxisPages()
{
    Host host(700, 400);
    host.AddSeries({0, 10, 20, 30, 40});
    auto* breaksTool = new TAxisBreaksTool(host.form.get());
    breaksTool->SetParentChart(host.chart);
    breaksTool->SetAxis(host.chart->BottomAxis());
    breaksTool->Breaks()->Add(1, 2);
    breaksTool->Breaks()->Add(2.5, 3);
    auto& breaks = host.Open<TAxisBreaksEditor>(breaksTool);
    Save(*host.form, "axis_breaks");
    // Hidden because the next page opens at the same default bounds.
    breaks.Hide();
    auto* band = host.NewTool<TColorBandTool>();
    band->SetAxis(host.chart->LeftAxis());
    band->SetStartValue(10);
    band->SetEndValue(25);
    auto& page = host.Open<TColorBandToolEditor>(band);
    Save(*host.form, "color_band_options");
    page.PageControl1->SetActivePage(page.TabStart);
    page.PageControl1Change(page.PageControl1);
    // Nothing advances the clock in this function, so the line page's timer handler is called once
    // by hand before the picture is taken.
    page.StartLinePage()->Timer1Timer(nullptr);
    Save(*host.form, "color_band_start");
}

// Four tools take turns on one chart. Each page is hidden before the next opens in its place, but
// the tools themselves stay attached to the chart.
void DisplayToolPages()
{
    Host host(720, 320);
    auto* frame = host.NewTool<TFrameTool>();
    frame->SetStyle(2);
    auto& framePage = host.Open<TFrameToolEditor>(frame);
    Save(*host.form, "frame_format");
    framePage.PageControl1->SetActivePage(framePage.TabSheet3);
    framePage.CBChangeColor->SetChecked(true);
    framePage.SBGreen->SetPosition(-80);
    Save(*host.form, "frame_color");
    framePage.PageControl1->SetActivePage(framePage.TabFilters);
    framePage.PageControl1Change(nullptr);
    Save(*host.form, "frame_filters");
    framePage.Hide();
    // The frame tool is still attached to the chart, so it is made inactive to keep it out of the
    // banner, fader and link pictures.
    frame->SetActive(false);
    auto* banner = host.NewTool<TBannerTool>();
    banner->SetText("Scrolling text");
    auto& bannerPage = host.Open<TBannerEditor>(banner);
    bannerPage.Timer1Timer(bannerPage.Timer1);
    Save(*host.form, "banner");
    bannerPage.Hide();
    auto& faderPage = host.Open<TFaderEditor>(host.NewTool<TFaderTool>());
    Save(*host.form, "fader");
    faderPage.Hide();
    auto* link = host.NewTool<TLinkTool>();
    link->SetURL("https://example.org");
    auto& linkPage = host.Open<TLinkToolEditor>(link);
    linkPage.Timer1Timer(linkPage.Timer1);
    Save(*host.form, "link");
}

void StatisticsPage()
{
    Host host(700, 400);
    auto* tool = host.NewTool<TSeriesStatsTool>();
    // A short series that is easy to check by hand: five values with a repeated 1, sum 14, mean
    // 2.8.
    tool->SetSeries(&host.AddSeries({3, 1, 4, 1, 5}));
    auto& page = host.Open<TSeriesStatsEditor>(tool);
    page.CheckBoxes[0]->SetChecked(true);
    page.CheckBoxes[1]->SetChecked(true);
    Save(*host.form, "statistics_stats");
    page.PageControl1->SetActivePage(page.TabSheet2);
    page.PageControl1Change(nullptr);
    Save(*host.form, "statistics_info");
}

void SubChartPage()
{
    Host host(900, 500);
    auto* tool = host.NewTool<TSubChartTool>();
    // The names the "Add" button asks for.
    std::vector<String> names = {"Inner", "Other"};
    // Stands in for the person at every dialog. Name questions take the next entry of the list:
    // the first click gets "Inner", the second "Other", and a third would be cancelled. Other
    // dialogs are answered with OK. The handler refers to the local list, so it must be replaced
    // before this function returns.
    const TDialogHandler previous = SetDialogHandler([&names](const TDialogRequest& r) {
        if (r.Kind != dkInputQuery) return IDOK;
        if (names.empty()) return IDCANCEL;
        *r.Value = names.front();
        names.erase(names.begin());
        return IDOK;
    });
    auto& page = host.Open<TSubChartEditor>(tool, Bounds(300, 0, 600, 500));
    page.BAddClick(nullptr);
    page.BAddClick(nullptr);
    tool->Charts()->GetSubChart(0)->Chart()->SetBounds(20, 20, 120, 90);
    Save(*host.form, "subchart_position");
    page.PageControl1->SetActivePage(page.TabChart);
    page.PageControl1Change(nullptr);
    Save(*host.form, "subchart_chart");
    SetDialogHandler(previous);
}

void VideoPage()
{
    Host host(700, 400);
    // The chart shrinks to 200 pixels wide, and the page is opened at x = 200, right beside it.
    host.chart->SetBounds(0, 0, 200, 150);
    TLineSeries& series = host.AddSeries({});
    const std::filesystem::path file = std::filesystem::path(folder) / "video_recording.avi";
    auto& page = host.Open<TVideoToolEditor>(host.NewTool<TVideoTool>(), Bounds(200, 0, 300, 220));
    page.EFile->SetText(file.string());
    page.BStartClick(nullptr);
    // Frames for the recording to count, a point more each.
    for (int i = 0; i < 3; ++i) {
        series.AppendValue(i);
        TBitmap window;
        // The bitmap is thrown away; drawing the chart is what matters, as that gives the recorder
        // its frame.
        testkit::RenderToBitmap(*host.chart, window);
    }
    // Taken before the stop, so the page is pictured while a recording runs.
    Save(*host.form, "video_recording");
    page.BStopClick(nullptr);
    // Removed only after the recording has stopped, so the folder is left with pictures. A file
    // that was never made is no error here.
    std::filesystem::remove(file);
}

// The dialog is a form of its own, so no Host is needed; a plain component owns the chart and its
// series. The dialog's pointer is declared after the root's, so the dialog is destroyed first,
// while its chart still exists.
void ExportDialog()
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 400, 250);
    chart->SetView3D(false);
    for (const char* title : {"X-Value", "Y-Value"}) {
        auto* series = new TLineSeries(root.get());
        series->SetTitle(title);
        series->SetParentChart(chart);
        // The comparison counts as 0 or 1 and shifts the second series by one step: "X-Value" gets
        // 0, 8, 9, 1, -8 and "Y-Value" gets 8, 9, 1, -8, -10.
        for (int i = 0; i < 5; ++i) series->AppendValue(std::round(10 * std::sin(i + (title[0] == 'Y'))));
    }
    TOwnedPtr<TZebExportForm> dialog(new TZebExportForm(root.get()));
    dialog->SetChart(chart);
    dialog->SetInitialFolder(folder);
    dialog->Show();
    Save(*dialog, "export_picture");
    dialog->PageOptions->SetActivePage(dialog->TabSize);
    Save(*dialog, "export_size");
    dialog->PageControl1->SetActivePage(dialog->TabNative);
    Save(*dialog, "export_native");
    dialog->PageControl1->SetActivePage(dialog->TabData);
    dialog->CBDataPreview->SetChecked(true);
    Save(*dialog, "export_data");
}

}  // namespace

// Leaks inside system libraries, read by LeakSanitizer in sanitized builds.
extern "C" const char* __lsan_default_suppressions()
{
    // The sanitizer's runtime finds this function by its exact name, so it needs C linkage and
    // must stay outside the unnamed namespace. Each line of the text is one pattern.
    return "leak:libfontconfig\n"
           "leak:libQt6\n";
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    folder = argv[1];
    std::filesystem::create_directories(folder);
    // The last argument 0 keeps a platform the caller has already chosen. This must come before
    // the first form is created.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The pages keep settings: in a registry of this run's own, not the user's, removed at the end.
    const std::filesystem::path settings = std::filesystem::path(folder) / "pagepictures-settings";
    std::filesystem::create_directories(settings);
    // Redirected before any unit starts, so settings read or written during start-up also go to
    // this run's file.
    TRegistry::SetUserFile((settings / "registry.ini").string());
    SetTickClock([] { return now; });
    StartStandardSeriesUnits();
    StartAnimationUnits();
    StartToolsUnit();
    StartChartEditorUnit();
    StartAnimationDemosUnit();
    StartVideoUnit();
    StartPictureExportUnits();
    StartChartFileUnit();
    StartExcelSourceUnit();
    AnimationPages();
    AnimationsTab();
    AxisPages();
    DisplayToolPages();
    StatisticsPage();
    SubChartPage();
    VideoPage();
    ExportDialog();
    // The units stop in exactly the reverse order of their start; a unit added above needs its
    // stop at the mirrored place here.
    StopExcelSourceUnit();
    StopChartFileUnit();
    StopPictureExportUnits();
    StopVideoUnit();
    StopAnimationDemosUnit();
    StopChartEditorUnit();
    StopToolsUnit();
    StopAnimationUnits();
    StopStandardSeriesUnits();
    SetTickClock({});
    // The registry lets go of the run's own file before its folder is deleted.
    TRegistry::SetUserFile("");
    std::filesystem::remove_all(settings);
    return 0;
}
