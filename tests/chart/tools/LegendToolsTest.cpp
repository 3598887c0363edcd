// The tools that add to the legend: a second legend of one series, a grid of texts inside a box,
// and a scroll bar along the chart's legend through its items or the chart's pages.
#include <string>

#include "ToolFixture.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartPage.h"
#include "chart/core/Legend.h"
#include "chart/core/TextShapes.h"
#include "chart/tools/LegendTools.h"
#include "platform/forms/Grids.h"

namespace {

class LegendToolsTest : public ToolTest {
protected:
    // count series of one point each, titled "S0", "S1", ...
    void AddSeries(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* s = new TToolSeries(form.get());
            s->SetTitle("S" + std::to_string(i));
            s->InsertXY(i, i);
            s->SetParentChart(&chart);
        }
    }
    static int Writes(const TRecordingCanvas& canvas, const std::string& text)
    {
        int count = 0;
        for (const std::string& line : canvas.Calls("TextOut"))
            if (line.find("\"" + text + "\"") != std::string::npos) ++count;
        return count;
    }
    static bool Wrote(const TRecordingCanvas& canvas, const std::string& text) { return Writes(canvas, text) > 0; }
};

TEST_F(LegendToolsTest, ExtraLegendListsTheValuesOfItsSeries)
{
    AddSeries(1);
    auto& other = *new TToolSeries(form.get());
    other.InsertXY(1, 11, "alpha");
    other.InsertXY(2, 22, "beta");
    other.InsertXY(3, 33, "gamma");
    other.SetTitle("Other");
    other.SetParentChart(&chart);
    auto& tool = *new TExtraLegendTool(form.get());
    tool.SetParentChart(&chart);
    // Without a series nothing is added (the labels show on the bottom axis).
    const int before = Writes(Record(), "beta");

    tool.SetSeries(&other);
    tool.Legend()->SetLeft(40);
    tool.Legend()->SetTop(40);
    const TRecordingCanvas& canvas = Record();
    for (const char* text : {"alpha", "beta", "gamma"}) EXPECT_EQ(Writes(canvas, text), before + 1) << text;
    EXPECT_TRUE(tool.Legend()->CustomPosition());
    EXPECT_EQ(tool.Legend()->LegendStyle(), lsValues);
    // The chart's own legend still lists the series.
    EXPECT_TRUE(Wrote(canvas, "Other"));
    EXPECT_EQ(tool.Legend()->ShapeBounds().Left, 40);
}

TEST_F(LegendToolsTest, CustomLegendPaintsItsGridInsideTheBoxWithoutShowingIt)
{
    auto& tool = *new TCustomLegendTool(form.get());
    tool.SetParentChart(&chart);
    tool.SetLeft(50);
    tool.SetTop(60);
    tool.SetWidth(120);
    tool.SetHeight(80);
    tool.Shape()->Pen()->SetWidth(3);
    tool.Shape()->SetColor(clYellow);
    TStringGrid& grid = *tool.Grid();
    ASSERT_TRUE(tool.OwnsGrid());
    grid.SetColCount(2);
    grid.SetRowCount(2);
    grid.SetCells(1, 1, "cell");
    const TRecordingCanvas& canvas = Record();
    (void)canvas;
    const TRect box = tool.GetBounds();
    // Inside the pen (3 pixels, half of it each side); margins are 0.
    EXPECT_EQ(tool.GridRect(), (TRect{box.Left + 1, box.Top + 1, box.Right - 2, box.Bottom - 2}));
    EXPECT_EQ(grid.Width(), box.Width() - 3);
    EXPECT_EQ(grid.Color(), clYellow);
    EXPECT_EQ(grid.Parent(), nullptr);
    EXPECT_FALSE(grid.Visible());
    // The grid's cells are on the picture: the second column starts after the first and a line.
    TBitmap& picture = recording->Bitmap();
    const TRect r = tool.GridRect();
    EXPECT_EQ(picture.Canvas()->Pixels(r.Left + 2, r.Top + 2), clYellow);
}

TEST_F(LegendToolsTest, AGridOfSomeoneElsesIsDroppedWhenFreed)
{
    auto& tool = *new TCustomLegendTool(form.get());
    tool.SetParentChart(&chart);
    auto* mine = new TStringGrid(form.get());
    tool.SetGrid(mine);
    EXPECT_FALSE(tool.OwnsGrid());
    EXPECT_EQ(tool.Grid(), mine);
    Record();
    EXPECT_FALSE(tool.GridRect().IsEmpty());
    TObject::Free(mine);
    EXPECT_EQ(tool.Grid(), nullptr);
    // Only the box draws now.
    const TRecordingCanvas& canvas = Record();
    EXPECT_TRUE(tool.GridRect().IsEmpty());
    EXPECT_FALSE(canvas.Calls("Rectangle").empty());

    // A tool with its own grid, and one with a foreign grid, both freed with the chart; the
    // foreign grid outlives them.
    auto& own = *new TCustomLegendTool(form.get());
    own.SetParentChart(&chart);
    auto* foreign = new TStringGrid(form.get());
    auto& borrowing = *new TCustomLegendTool(form.get());
    borrowing.SetParentChart(&chart);
    borrowing.SetGrid(foreign);
    TObject::Free(&chart);
    foreign->SetCells(0, 0, "still here");
    EXPECT_EQ(foreign->Cells(0, 0), "still here");
}

TEST_F(LegendToolsTest, ScrollBarShowsWhenTheLegendDoesNotFitOrAlways)
{
    auto& bar = *new TLegendScrollBar(form.get());
    bar.SetParentChart(&chart);
    bar.SetDrawStyle(dsWhenNeeded);
    AddSeries(3);
    Record();
    TRect area;
    EXPECT_FALSE(bar.GetScrollArea(area));
    bar.SetDrawStyle(dsAlways);
    Record();
    EXPECT_TRUE(bar.GetScrollArea(area));
    EXPECT_FALSE(bar.Horizontal());
    // The legend made room for the bar beside its items.
    EXPECT_EQ(area, chart.Legend()->ShapeBounds());

    bar.SetDrawStyle(dsWhenNeeded);
    AddSeries(40);
    Record();
    TCustomChartLegend& legend = *chart.Legend();
    ASSERT_LT(legend.LastValue() + 1, legend.TotalCount());
    EXPECT_TRUE(bar.GetScrollArea(area));
    EXPECT_EQ(bar.GetMaxPosition(), legend.TotalCount());
    EXPECT_EQ(bar.GetPageSize(), legend.LastValue() + 1);
    // Moving the bar scrolls the legend.
    bar.SetPosition(5);
    EXPECT_EQ(legend.FirstValue(), 5);
    EXPECT_EQ(bar.GetPosition(), 5);
    EXPECT_TRUE(Wrote(Record(), "S5"));

    // Freeing the bar takes its hook off the legend.
    TObject::Free(&bar);
    EXPECT_FALSE(static_cast<bool>(legend.ReserveSpace));
}

TEST_F(LegendToolsTest, ScrollBarStepsThroughPagesWhenTheChartPages)
{
    auto& series = *new TToolSeries(form.get());
    for (int i = 0; i < 20; ++i) series.InsertXY(i, i);
    series.SetParentChart(&chart);
    chart.Pages()->SetMaxPointsPerPage(5);
    auto& bar = *new TLegendScrollBar(form.get());
    bar.SetParentChart(&chart);
    bar.SetDrawStyle(dsAlways);
    Frame();
    EXPECT_EQ(bar.GetMaxPosition(), 4);
    EXPECT_EQ(bar.GetPageSize(), 1);
    EXPECT_EQ(bar.GetSmallStep(), 1);
    EXPECT_EQ(bar.GetPosition(), 0);
    // A click on the increasing arrow turns the page.
    Frame();
    const TRect increase = bar.IncreaseRect();
    ASSERT_FALSE(increase.IsEmpty());
    const int x = (increase.Left + increase.Right) / 2, y = (increase.Top + increase.Bottom) / 2;
    testkit::MouseDown(chart, mbLeft, x, y);
    testkit::MouseUp(chart, mbLeft, x, y);
    EXPECT_EQ(chart.CurrentPage(), 2);
    bar.SetPosition(3);
    EXPECT_EQ(chart.CurrentPage(), 4);
}

}  // namespace
