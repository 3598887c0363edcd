// The series page's "Manual" data: the grid of the one series with its navigator, and, for a series
// built from detail sub-series, the detail grid of the current point with its total and aggregate.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/SeriesLists.h"
#include "chart/core/ValueList.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"

namespace {

// Puts the series page straight on a form, without the chart editor around it. The tests therefore
// do the host's part themselves: they fill the series box, set the current series and call the
// page's handlers.
class SeriesManualGridTest : public EditorUnitsSuite {
public:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 460, 340);
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        // Six points against the line's three: a grid that took its rows from the longest series
        // would have 2 + 6 = 8 rows instead of 5.
        other = addLine("Other", {1, 2, 3, 4, 5, 6});
        line = addLine("Line", {10, 20, 30});
        // Marks the points as entered by hand, which makes the page open on "Manual", row 0 of the
        // source styles.
        line->SetManualData(true);
        page = new TFormZebSeries(form.get());
        page->SetParent(form.get());
        page->SetBounds(0, 0, 440, 300);
        form->Show();
        page->Show();
    }
    TLineSeries* addLine(const String& name, std::initializer_list<double> values)
    {
        auto* s = new TLineSeries(form.get());
        s->SetName(name);
        s->SetParentChart(chart);
        for (double v : values) s->AppendValue(v);
        return s;
    }
    // The series box must hold the line as a row's object before the page selects it. The tab's
    // change handler is called after the tab is activated, so the data source controls are filled
    // for the series already chosen.
    void loadDataSource()
    {
        page->CBSeries->Items()->Clear();
        page->CBSeries->Items()->AddObject(line->Name(), line);
        page->SetCurrentSeries(line);
        page->SelectCurrentSeries();
        page->PageSeries->SetActivePage(page->TabDataSource);
        page->PageSeriesChange(page->PageSeries);
    }

    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    // The form owns these objects; the pointers are for access and must not be freed here.
    TChart* chart = nullptr;
    TLineSeries* other = nullptr;
    TLineSeries* line = nullptr;
    TFormZebSeries* page = nullptr;
};

TEST_F(SeriesManualGridTest, ManualShowsTheOneSeriesInItsGridWithTheNavigator)
{
    loadDataSource();
    ASSERT_EQ(page->CBDataSourcestyle->ItemIndex(), 0);
    TChartGrid& g = *page->ChartGrid1;
    EXPECT_TRUE(g.Visible());
    EXPECT_TRUE(page->ChartGridNavigator1->Visible());
    EXPECT_EQ(page->ChartGridNavigator1->Grid(), &g);
    EXPECT_EQ(g.Series(), line);
    // Two heading rows and one row for each of the line's three points.
    EXPECT_EQ(g.RowCount(), 2 + 3);  // the other series' points are not this grid's rows
    EXPECT_FALSE(page->PanelDetail->Visible());
    EXPECT_FALSE(page->CBAggregate->Visible());
    // The last column holds the Y values. Rows 0 and 1 are headings, so row 3 is point 1, and its
    // 20 becomes 21.
    g.SetCol(g.ColCount() - 1);
    g.SetRow(3);
    testkit::TypeText(g, "21");
    // Typing opens the cell's in-place editor, so Return goes to that control and not to the grid;
    // it commits the text to the series.
    testkit::KeyPress(*g.InplaceEditor(), VK_RETURN);
    EXPECT_EQ(line->YValues()->ValueAt(1), 21);
    EXPECT_TRUE(testkit::RenderToPng(*page, ::testing::TempDir() + "series-page-manual.png"));
    // Another source style hides the grid.
    page->CBDataSourcestyle->SetItemIndex(1);
    page->CBDataSourcestyleChange(page->CBDataSourcestyle);
    EXPECT_FALSE(g.Visible());
    EXPECT_FALSE(page->ChartGridNavigator1->Visible());
}

TEST_F(SeriesManualGridTest, DetailsShowTheCurrentPointsSubSeriesItsTotalAndAggregate)
{
    // The line's own three points go first, so the points counted below can come from the
    // sub-series alone.
    line->RemoveAllPoints();
    for (const auto& values : {std::vector<double>{1, 2, 3}, std::vector<double>{10, 30}}) {
        auto* sub = new TLineSeries(nullptr);
        for (double v : values) sub->AppendValue(v);
        line->Detail().AppendSeries(sub);
    }
    // Rebuild makes one point of the line from each sub-series, hence two points from the lists
    // {1, 2, 3} and {10, 30}.
    line->Detail().Rebuild();
    ASSERT_EQ(line->Count(), 2);
    loadDataSource();
    EXPECT_TRUE(page->PanelDetail->Visible());
    EXPECT_TRUE(page->CBAggregate->Visible());
    // The aggregate's enum value doubles as its row in the box, which the steps below rely on when
    // they select by value.
    EXPECT_EQ(page->CBAggregate->ItemIndex(), daSum);
    EXPECT_EQ(page->LabelDetail->Caption(), "Sum");
    TChartGrid& g = *page->ChartGrid1;
    // Row 2 is point 0 and row 3 is point 1. The totals are 1 + 2 + 3 = 6, 10 + 30 = 40, the
    // larger of 10 and 30, and the count of three values.
    const struct {
        int row;
        int aggregate;
        const TChartSeries* shown;
        const char* total;
    } steps[] = {
        {2, daSum, line->Detail().GetSeriesAt(0), "6"},
        {3, daSum, line->Detail().GetSeriesAt(1), "40"},
        {3, daMax, line->Detail().GetSeriesAt(1), "30"},
        {2, daCount, line->Detail().GetSeriesAt(0), "3"},
    };
    for (const auto& s : steps) {
        g.SetRow(s.row);
        page->CBAggregate->SetItemIndex(s.aggregate);
        page->CBAggregateChange(page->CBAggregate);
        // Setting the row from code is followed by the grid's click handler, as for a user's
        // click; it is what brings the current point's sub-series into the detail grid.
        page->ChartGrid1Click(&g);
        EXPECT_EQ(page->DetailGrid->Series(), s.shown) << s.row;
        EXPECT_EQ(page->LabelDetailTotal->Caption(), s.total) << s.row;
        EXPECT_EQ(page->LabelDetail->Caption(), page->CBAggregate->Items()->Get(s.aggregate));
    }
    // The aggregate belongs to the line and not to a point, so the last step's choice is what
    // remains.
    EXPECT_EQ(line->Detail().Aggregate(), daCount);
    // Typing into the detail grid changes the sub-series and the point's total.
    page->CBAggregate->SetItemIndex(daSum);
    // Back to the sum, because the last step left the count selected, and a count would stay 3
    // whatever is typed. That step also left row 2 current, so the detail grid shows the first
    // sub-series.
    page->CBAggregateChange(page->CBAggregate);
    TChartGrid& d = *page->DetailGrid;
    d.SetCol(d.ColCount() - 1);
    // The detail grid has the same two heading rows, so this is the sub-series' first value, and 1
    // becomes 7.
    d.SetRow(2);
    testkit::TypeText(d, "7");
    testkit::KeyPress(*d.InplaceEditor(), VK_RETURN);
    // The edit passes through the sub-series to the line's point, which goes from 6 to 12, and to
    // the total's label.
    EXPECT_EQ(line->GetMainValue(0), 7 + 2 + 3);
    EXPECT_EQ(page->LabelDetailTotal->Caption(), "12");
}

}  // namespace
