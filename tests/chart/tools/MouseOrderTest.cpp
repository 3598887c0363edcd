// Several mouse tools active at once on one chart: each press, move and release goes to the tools
// in the chart's list order until one takes it, and a tool takes only what is its own.
#include "ToolFixture.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SubChartTool.h"

namespace {

class MouseOrderTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        series = new TLineSeries(form.get());
        for (int i = 0; i < 100; ++i) series->InsertXY(i, i % 7);
        series->SetParentChart(&chart);
    }
    template <class Tool>
    Tool& Add()
    {
        auto& tool = *new Tool(form.get());
        tool.SetParentChart(&chart);
        return tool;
    }
    // A cursor and a lens that follow the mouse, both listed before whatever comes next.
    void AddFollowers()
    {
        auto& cursor = Add<TCursorTool>();
        cursor.SetSeries(series);
        cursor.SetFollowMouse(true);
        Add<TNearestTool>().SetSeries(series);
        Add<TMagnifyTool>().SetFollowMouse(true);
    }
    TColorBandTool& AddBand()
    {
        auto& band = Add<TColorBandTool>();
        band.SetAxis(chart.BottomAxis());
        band.SetStartValue(20);
        band.SetEndValue(40);
        return band;
    }
    void Drag(int x0, int y0, int x1, int y1)
    {
        testkit::MouseMove(chart, x0, y0);
        testkit::MouseDown(chart, mbLeft, x0, y0);
        for (int step = 1; step <= 4; ++step)
            testkit::MouseMove(chart, x0 + (x1 - x0) * step / 4, y0 + (y1 - y0) * step / 4);
        testkit::MouseUp(chart, mbLeft, x1, y1);
        testkit::Pump();
    }

    TLineSeries* series = nullptr;
};

// Mend: a lens that follows the mouse is always under it: the selector took it for the annotation
// to drag at every press, and the lens took the press as a drag of itself, so a drag in the pager's
// window listed after them did nothing.
TEST_F(MouseOrderTest, ADragInThePagersWindowScrollsTheHostWithOtherToolsOn)
{
    for (const bool pagerFirst : {true, false}) {
        SCOPED_TRACE(pagerFirst ? "pager first" : "pager last");
        chart.Tools().Clear();
        chart.Axes().SetAutomatic(true);
        if (!pagerFirst) {
            AddFollowers();
            AddBand();
            Add<TSelectorTool>();
        }
        auto& pager = Add<TScrollPagerTool>();
        pager.SetSeries(series);
        if (pagerFirst) {
            AddFollowers();
            AddBand();
            Add<TSelectorTool>();
        }
        Frame();
        const double width = chart.BottomAxis()->Maximum() - chart.BottomAxis()->Minimum();
        const double before = chart.BottomAxis()->Minimum();
        TColorBandTool& band = *pager.ColorBandTool();
        TChartAxis& overview = *pager.SubChartTChart()->BottomAxis();
        const int y = (band.BoundsRect().Top + band.BoundsRect().Bottom) / 2;
        const int x = overview.ValueToPixel((band.StartValue() + band.EndValue()) / 2);
        Drag(x, y, x + 40, y);
        EXPECT_GT(chart.BottomAxis()->Minimum(), before + 5);
        EXPECT_NEAR(chart.BottomAxis()->Maximum() - chart.BottomAxis()->Minimum(), width, 1e-9);
    }
}

// The first tool in the list that takes a press has the drag: a box listed before a band is
// dragged over it, a band listed before the box moves under it. Mend: a cursor following the
// mouse kept the moves of every drag from the tools after it.
TEST_F(MouseOrderTest, ABoxInsideAColourBandIsDraggedWhenItComesFirstInTheList)
{
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "box first" : "band first");
        chart.Tools().Clear();
        AddFollowers();
        TRectangleTool* box = boxFirst ? &Add<TRectangleTool>() : nullptr;
        TColorBandTool& band = AddBand();
        if (!boxFirst) box = &Add<TRectangleTool>();
        Add<TSelectorTool>();
        Frame();
        const int left = chart.BottomAxis()->ValueToPixel(25);
        box->SetLeft(left);
        box->SetTop(Y());
        Frame();
        Drag(left + 10, Y() + 10, left + 40, Y() + 30);
        EXPECT_EQ(box->Left(), boxFirst ? left + 30 : left);
        EXPECT_EQ(box->Top(), boxFirst ? Y() + 20 : Y());
        EXPECT_EQ(band.StartValue() == 20, boxFirst);
        EXPECT_NEAR(band.EndValue() - band.StartValue(), 20, 1e-9);
    }
}

// Nothing in the plot: a drag there zooms, whatever tools hear the moves on the way.
TEST_F(MouseOrderTest, ADragOverNoToolStillZooms)
{
    AddFollowers();
    AddBand();
    Add<TSelectorTool>();
    Frame();
    const int x0 = chart.BottomAxis()->ValueToPixel(60), x1 = chart.BottomAxis()->ValueToPixel(80);
    Drag(x0, chart.ChartRect().Top + 10, x1, chart.ChartRect().Bottom - 10);
    EXPECT_NEAR(chart.BottomAxis()->Minimum(), 60, 1);
    EXPECT_NEAR(chart.BottomAxis()->Maximum(), 80, 1);
}

}  // namespace
