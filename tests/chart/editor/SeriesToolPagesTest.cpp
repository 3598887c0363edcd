// The pages of the tools bound to one series: statistics as hidden function series, and what their
// controls write.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/tools/SeriesStatsEditor.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/StringList.h"

namespace {

class SeriesToolPagesTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartToolsUnit();
        StartChartEditorUnit();
    }
    static void TearDownTestSuite()
    {
        StopChartEditorUnit();
        StopToolsUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 700, 400);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 300);
        form->Show();
    }
    TLineSeries* AddSeries()
    {
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (double y : {3.0, 1.0, 4.0, 1.0, 5.0}) series->AppendValue(y);
        return series;
    }
    template <class T>
    T& Open(TZebCustomTool* tool)
    {
        auto* page = new T(form.get());
        page->SetAlign(alNone);
        page->SetParent(form.get());
        page->SetBounds(300, 0, 400, 300);
        page->SetTag(reinterpret_cast<std::int64_t>(tool));
        page->Show();
        return *page;
    }
    TSeriesStatsTool* AddStats(TChartSeries* series)
    {
        auto* tool = new TSeriesStatsTool(form.get());
        tool->SetParentChart(chart);
        tool->SetSeries(series);
        return tool;
    }

    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
};

TEST_F(SeriesToolPagesTest, StatisticsWithoutSeriesAreDisabled)
{
    AddSeries();
    auto& page = Open<TSeriesStatsEditor>(AddStats(nullptr));
    for (int row = 0; row < TSeriesStatsEditor::RowCount; ++row) {
        EXPECT_FALSE(page.CheckBoxes[row]->Enabled()) << row;
        EXPECT_FALSE(page.Buttons[row]->Enabled()) << row;
    }
    EXPECT_FALSE(page.BRemoveAll->Enabled());
    EXPECT_EQ(page.Memo1->Lines()->Count(), 0);
}

TEST_F(SeriesToolPagesTest, AverageBoxSwitchesOneHiddenSeries)
{
    TLineSeries* source = AddSeries();
    TSeriesStatsTool* tool = AddStats(source);
    auto& page = Open<TSeriesStatsEditor>(tool);
    page.CheckBoxes[0]->SetChecked(true);
    ASSERT_EQ(chart->NumSeries(), 2);
    TChartSeries* average = chart->GetSeriesAt(1);
    EXPECT_FALSE(average->ShowInEditor());
    EXPECT_EQ(average->DataSource(), source);
    ASSERT_NE(average->FunctionObject(), nullptr);
    EXPECT_TRUE(average->FunctionObject()->InheritsFrom(TAverageZebFunction::StaticClass()));
    EXPECT_EQ(page.RowFunction(0), average->FunctionObject());
    EXPECT_TRUE(page.Buttons[0]->Enabled());
    EXPECT_TRUE(page.BRemoveAll->Enabled());

    page.CheckBoxes[0]->SetChecked(false);
    EXPECT_FALSE(average->Active());
    EXPECT_FALSE(page.Buttons[0]->Enabled());
    // Opening again shows the statistic off and leaves it off.
    auto& again = Open<TSeriesStatsEditor>(tool);
    EXPECT_FALSE(again.CheckBoxes[0]->Checked());
    EXPECT_FALSE(average->Active());
    again.CheckBoxes[0]->SetChecked(true);
    EXPECT_EQ(chart->NumSeries(), 2);
    EXPECT_TRUE(average->Active());

    again.BRemoveAllClick(again.BRemoveAll);
    EXPECT_EQ(chart->NumSeries(), 1);
    EXPECT_FALSE(again.CheckBoxes[0]->Checked());
    EXPECT_FALSE(again.BRemoveAll->Enabled());
}

TEST_F(SeriesToolPagesTest, InfoListsTheToolsStatisticLines)
{
    TSeriesStatsTool* tool = AddStats(AddSeries());
    auto& page = Open<TSeriesStatsEditor>(tool);
    page.PageControl1->SetActivePage(page.TabSheet2);
    page.PageControl1Change(page.PageControl1);
    TStringList expected;
    tool->StatisticsText(expected);
    ASSERT_GT(expected.Count(), 0);
    EXPECT_EQ(page.Memo1->Lines()->Text(), expected.Text());
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_EQ(page.Memo1->Lines()->Count(), 0);
}

}  // namespace
