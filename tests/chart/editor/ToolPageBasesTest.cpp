// The series-tool and axis-tool pages: what their selectors list and select on opening, and what
// a choice binds the tool to.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/tools/ToolPageBases.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"

namespace {

// Gives each test its own form with a chart on it, and opens tool pages on that form. The form
// owns the chart, the series, the tools and the pages, so whatever a test leaves open goes with
// the form.
class ToolPageBasesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        // Stops in the reverse of the starting order, so the editor goes while the tools and
        // series are still registered.
        StopChartEditorUnit();
        StopToolsUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 600, 400);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
    }
    TLineSeries* AddSeries(const String& title)
    {
        auto* series = new TLineSeries(form.get());
        series->SetTitle(title);
        series->SetParentChart(chart);
        return series;
    }
    // The page of T for tool, shown as the tools page shows it.
    template <class T>
    T& Open(TZebCustomTool* tool)
    {
        auto* page = new T(form.get());
        page->SetParent(form.get());
        // The page gets its tool as an address held in Tag. It has to be there before Show,
        // because the tests read filled selectors as soon as Open returns.
        page->SetTag(reinterpret_cast<std::int64_t>(tool));
        page->Show();
        return *page;
    }
    static std::vector<String> Items(TComboBox& combo)
    {
        std::vector<String> items;
        for (int i = 0; i < combo.Items()->Count(); ++i) items.push_back(combo.Items()->Get(i));
        return items;
    }

    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
};

TEST_F(ToolPageBasesTest, SeriesSelectorListsNoneAndTheChartsSeries)
{
    auto* cursor = new TCursorTool(form.get());
    cursor->SetParentChart(chart);
    {
        auto& page = Open<TSeriesToolEditor>(cursor);
        // A chart without series still leaves one entry, selected at index 0, but the box is
        // disabled since there is nothing to choose between.
        EXPECT_EQ(Items(*page.CBSeries), std::vector<String>{"(none)"});
        EXPECT_FALSE(page.CBSeries->Enabled());
        EXPECT_EQ(page.CBSeries->ItemIndex(), 0);
        page.Free();
    }
    TLineSeries* a = AddSeries("A");
    TLineSeries* b = AddSeries("B");
    // Bound before the page opens: "(none)" takes entry 0, so A is 1 and B is 2, the index
    // expected on opening.
    cursor->SetSeries(b);
    auto& page = Open<TSeriesToolEditor>(cursor);
    EXPECT_EQ(Items(*page.CBSeries), (std::vector<String>{"(none)", "A", "B"}));
    EXPECT_TRUE(page.CBSeries->Enabled());
    EXPECT_EQ(page.CBSeries->ItemIndex(), 2);
    // The tool starts on B, so the order 1, 0, 2 makes each choice a real change: to A, to no
    // series, then back to B.
    const struct {
        int item;
        TChartSeries* series;
    } choices[] = {{1, a}, {0, nullptr}, {2, b}};
    for (const auto& c : choices) {
        page.CBSeries->SetItemIndex(c.item);
        // The handler is called directly because the index was set from code, not picked by a
        // user.
        page.CBSeriesChange(page.CBSeries);
        EXPECT_EQ(cursor->Series(), c.series) << c.item;
    }
}

TEST_F(ToolPageBasesTest, AxisSelectorSelectsAndBindsTheToolsAxis)
{
    chart->CustomAxes()->AddAxis();
    chart->CustomAxes()->AddAxis();
    TChartAxis* custom1 = chart->CustomAxes()->GetAxisAt(1);
    auto* tool = new TAxisArrowTool(form.get());
    tool->SetParentChart(chart);
    // Entry 0 is "(all)", the standard axes follow, and custom axes start at 5, so custom axis 1
    // is entry 5 + 1 = 6. The kept column checks that merely opening a page does not rebind the
    // tool.
    const struct {
        TChartAxis* axis;
        int entry;
        TChartAxis* kept;
    } cases[] = {
        {nullptr, 0, nullptr},
        {chart->LeftAxis(), 1, chart->LeftAxis()},
        {chart->BottomAxis(), 4, chart->BottomAxis()},
        {custom1, 6, custom1},
        // A depth axis is not among the entries: it gets its own, and opening keeps it.
        {chart->DepthAxis(), 7, chart->DepthAxis()},
    };
    for (const auto& c : cases) {
        tool->SetAxis(c.axis);
        auto& page = Open<TAxisToolEditor>(tool);
        EXPECT_EQ(page.CBAxis->ItemIndex(), c.entry);
        EXPECT_EQ(tool->Axis(), c.kept);
        EXPECT_EQ(page.CBAxis->Items()->Get(0), "(all)");
        EXPECT_EQ(page.CBAxis->Items()->Get(5), "Custom 0");
        EXPECT_TRUE(page.BPen->Enabled());
        page.Free();
    }
    // The loop left the tool on the depth axis, so choosing entry 6 has to change it.
    auto& page = Open<TAxisToolEditor>(tool);
    page.CBAxis->SetItemIndex(6);
    page.CBAxisChange(page.CBAxis);
    EXPECT_EQ(tool->Axis(), custom1);
    page.CBAxis->SetItemIndex(0);
    page.CBAxisChange(page.CBAxis);
    // A null axis is how the tool stores "(all)", the same state the first case opened with.
    EXPECT_EQ(tool->Axis(), nullptr);
}

// With a null Tag the series list lacks even its "(none)" entry, and the axis page disables both
// its selector and its pen button.
TEST_F(ToolPageBasesTest, PagesWithoutToolStayEmptyOrDisabled)
{
    auto& series = Open<TSeriesToolEditor>(nullptr);
    EXPECT_EQ(series.CBSeries->Items()->Count(), 0);
    auto& axis = Open<TAxisToolEditor>(nullptr);
    EXPECT_FALSE(axis.CBAxis->Enabled());
    EXPECT_FALSE(axis.BPen->Enabled());
}

}  // namespace
