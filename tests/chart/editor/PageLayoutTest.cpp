// Every tab of the editor dialog, and every tab of the pages it holds, opened at the platform's font:
// no control is cut by its parent, covers a sibling, or is narrower than its caption.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "chart/animation/AnimationUnits.h"
#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/SeriesPage.h"
#include "chart/editor/ThemeEditor.h"
#include "chart/editor/ToolsPage.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/PaintBox.h"
#include "platform/forms/TestKit.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/LayoutCheck.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {


class EditorLayout : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartToolsUnit();
        StartAnimationUnits();
        StartThemesUnit();
        StartChartEditorUnit();
        StartThemeEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopThemeEditorUnit();
        StopChartEditorUnit();
        StopThemesUnit();
        StopAnimationUnits();
        StopToolsUnit();
        StopChartFileUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 600, 420);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        auto* line = new TLineSeries(form.get());
        line->SetName("Series1");
        line->SetParentChart(chart);
        line->FillWithSamples(8);
        auto* bar = new TBarSeries(form.get());
        bar->SetName("Series2");
        bar->SetParentChart(chart);
        bar->FillWithSamples(8);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
};

// The editor's tabs and the tool dialogs in parts, so that the test's shards share them.
constexpr int LayoutParts = 4;
class EditorLayoutPart : public EditorLayout, public ::testing::WithParamInterface<int> {};

TEST_P(EditorLayoutPart, EveryTabShowsItsControlsWhole)
{
    WriteEditorBool("TreeMode", false);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    const layoutcheck::TabPart part(*editor, GetParam(), LayoutParts);
    ASSERT_GT(part.Tabs(), 0);
    layoutcheck::Walk walk;
    walk.OnlyPart(part);
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) walk.RenderTabsTo(dir);
    walk.Explore(*editor);
    EXPECT_TRUE(walk.Faults().empty()) << walk.Report();
}

// The series list with its groups panel: the View button moves beside the list, off the group
// buttons.
TEST_F(EditorLayout, TheSeriesListWithGroupsShowsItsControlsWhole)
{
    WriteEditorBool("TreeMode", false);
    WriteEditorBool("SeriesGroups", true);
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::Pump(20);
    ASSERT_TRUE(editor->PanelGroups->Visible());
    layoutcheck::Walk walk;
    walk.Explore(*editor->TabSeriesList);
    EXPECT_TRUE(walk.Faults().empty()) << walk.Report();
    EXPECT_EQ(editor->SpeedSeries->Left(), editor->LBSeries->Left());
}

// The attribute editors and the series page opened on their own as modal dialogs, at the size
// they open with: no control cut or covered.
TEST_F(EditorLayout, EveryStandaloneDialogShowsItsControlsWhole)
{
    TChartLegend& legend = *chart->Legend();
    TZebGradient& gradient = *legend.Gradient();
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"brush", [&] { EditBrush(form.get(), legend.Brush()); }},
        {"font", [&] { EditFont(form.get(), legend.Font()); }},
        {"pen",
         [&] {
             TOwnedPtr<TButtonPen> button(new TButtonPen(form.get()));
             button->LinkPen(legend.Pen());
             button->Click();
         }},
        {"gradient",
         [&] {
             TOwnedPtr<TButtonGradient> button(new TButtonGradient(form.get()));
             button->LinkGradient(&gradient);
             button->Click();
         }},
        {"series", [&] { EditSeriesModal(form.get(), chart->GetSeriesAt(0)); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        String report;
        bool shown = false;
        {
            OnNextModal<TCustomForm> walkIt([&](TCustomForm& dialog) {
                shown = true;
                testkit::Pump(20);
                layoutcheck::Walk walk;
                if (const char* dir = std::getenv("TV_LAYOUT_PNG"))
                    testkit::RenderToPng(dialog, String(dir) + "/dialog_" + d.name + ".png");
                walk.Explore(dialog);
                report = walk.Report();
                return mrCancel;
            });
            d.open();
        }
        EXPECT_TRUE(shown);
        EXPECT_EQ(report, "");
    }
}

// Every tool's page opened as a dialog (as a double click in the tools list does), at the size it
// opens with: no control cut or covered.
TEST_P(EditorLayoutPart, EveryToolDialogShowsItsControlsWhole)
{
    ASSERT_TRUE(EditToolModalHook);
    int opened = 0;
    for (int i = 0; i < RegisteredToolTypes().Count(); ++i) {
        if (i % LayoutParts != GetParam()) continue;
        const TMetaClass& cls = *RegisteredToolTypes().GetItem(i);
        SCOPED_TRACE(cls.ClassName());
        auto* tool = dynamic_cast<TZebCustomTool*>(cls.CreateInstance(form.get()));
        ASSERT_NE(tool, nullptr);
        tool->SetParentChart(chart);
        String report;
        {
            OnNextModal<TCustomForm> walkIt([&](TCustomForm& dialog) {
                ++opened;
                testkit::Pump(5);
                layoutcheck::Walk walk;
                // A chart editor embedded in a page (a sub-chart's) is narrower than the dialog.
                walk.SkipForms({"TChartEditForm"});
                walk.Explore(dialog);
                report = walk.Report();
                return mrCancel;
            });
            EditToolModalHook(form.get(), tool);
        }
        EXPECT_EQ(report, "");
        tool->Free();
    }
    EXPECT_GT(opened * LayoutParts, 20);
}

INSTANTIATE_TEST_SUITE_P(Part, EditorLayoutPart, ::testing::Range(0, LayoutParts));

// A dialog made bigger: each page fills its place, and controls anchored to the right or bottom
// edge follow it.
TEST_F(EditorLayout, PagesFollowABiggerDialog)
{
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    testkit::ResizeWindow(*editor, 700, 520);
    editor->SelectTreeNode(editor->TabPanel);
    testkit::Pump(20);
    ASSERT_EQ(editor->TabPanel->ControlCount(), 1);
    auto* panel = dynamic_cast<TFormZebPanel*>(editor->TabPanel->Controls(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BoundsRect(), editor->TabPanel->ClientRect());
    panel->PageControl1->SetActivePage(panel->TabBorders);
    const TControl& pen = *panel->PanelBorderPen;
    EXPECT_EQ(pen.Left() + pen.Width(), pen.Parent()->ClientWidth());
    EXPECT_EQ(pen.Top() + pen.Height(), pen.Parent()->ClientHeight());
    EXPECT_GT(pen.Width(), 500);

    editor->SelectTreeNode(chart->GetSeriesAt(0));
    testkit::Pump(20);
    TFormZebSeries* series = editor->SeriesPage();
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->BoundsRect(), series->Parent()->ClientRect());
    const TControl& colour = *series->PaintBox1;
    EXPECT_EQ(colour.Left() + colour.Width(), series->PanelTop->ClientWidth() - 2);
    if (const char* dir = std::getenv("TV_LAYOUT_PNG")) testkit::RenderToPng(*editor, String(dir) + "/bigger.png");
}

}  // namespace
