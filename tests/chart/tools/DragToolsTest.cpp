// Dragging points and Gantt bars, and outlining or pulling out pie slices.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/animation/PropertyAnimations.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ValueList.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PieSettings.h"
#include "chart/tools/DragTools.h"
#include "tests/chart/animation/AnimationFixture.h"
#include "tests/chart/animation/ChartFixture.h"

namespace {

// Mouse events go straight to a tool's HandleMouse, and the results are read back from the series
// values and the tool's own state. Tool<T> ties a new tool to the chart and a series. Most tests
// call Frame before asking for screen positions, since the presses are aimed at points and bars as
// laid out. The pie test also steps time with Tick and Run, because its slices move gradually.
class DragToolTest : public AnimationSuite {
protected:
    template <class T>
    T* Tool(TChartSeries* series)
    {
        auto* tool = new T(&c.chart);
        tool->SetParentChart(&c.chart);
        tool->SetSeries(series);
        return tool;
    }
    TAnimatedChart c;
};

TEST_F(DragToolTest, DragPointMovesOnlyTheAllowedCoordinate)
{
    auto& s = c.Add<TLineSeries>({10, 20, 30});
    s.Pointer()->SetVisible(true);
    c.Frame();
    auto* tool = Tool<TDragPointTool>(&s);
    tool->SetDragStyle(dsY);
    const int x = s.PointScreenX(1), y = s.PointScreenY(1);
    tool->HandleMouse(tmkDown, mbLeft, {}, x, y);
    ASSERT_EQ(tool->DraggedIndex(), 1);
    EXPECT_TRUE(c.chart.MouseHandled());
    // The target is the height of point 2, whose value is 30, and the move also goes 40 pixels
    // sideways. With dsY the sideways part is dropped, so X stays exactly 1 while Y lands near 30,
    // give or take pixel rounding.
    const int target = s.PointScreenY(2);
    tool->HandleMouse(tmkMove, mbLeft, {}, x + 40, target);
    EXPECT_DOUBLE_EQ(s.XValues()->ValueAt(1), 1);
    EXPECT_NEAR(s.YValues()->ValueAt(1), 30, 0.5);
    int ended = -1;
    tool->OnEndDrag = [&](TDragPointTool*, int index) { ended = index; };
    tool->HandleMouse(tmkUp, mbLeft, {}, x, target);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tool->DraggedIndex(), -1);
}

TEST_F(DragToolTest, AStartHandlerCanRefuseTheDrag)
{
    auto& s = c.Add<TLineSeries>({10, 20, 30});
    s.Pointer()->SetVisible(true);
    c.Frame();
    auto* tool = Tool<TDragPointTool>(&s);
    tool->OnStartDrag = [](TDragPointTool*, int, bool& start) { start = false; };
    // Cleared first, so that the flag checked below can only have been set by this press.
    c.chart.SetMouseHandled(false);
    tool->HandleMouse(tmkDown, mbLeft, {}, s.PointScreenX(1), s.PointScreenY(1));
    EXPECT_EQ(tool->DraggedIndex(), -1);
    EXPECT_FALSE(c.chart.MouseHandled());  // the chart may zoom
    // A move after the refused press has no point to drag, so the value stays at 20.
    tool->HandleMouse(tmkMove, mbLeft, {}, 0, 0);
    EXPECT_DOUBLE_EQ(s.YValues()->ValueAt(1), 20);
}

TEST_F(DragToolTest, AnAxisWithoutARangeGetsARealOne)
{
    TChartAxis* axis = c.chart.LeftAxis();
    axis->SetAutomatic(false);
    axis->SetMaximum(5);
    axis->SetMinimum(5);
    axis->SetPixelBounds(10, 110);
    // With minimum and maximum both 5, the 100 pixels span no values and a pixel has no value to
    // stand for. The call has to widen the range before it converts pixel 60, or the result would
    // not be finite.
    const double v = DragAxisValue(*axis, 60);
    EXPECT_FALSE(axis->AutomaticMaximum());
    EXPECT_GT(axis->Maximum(), axis->Minimum());
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(DragToolTest, GanttBarsResizeAtTheirEdgesAndMoveWhole)
{
    auto* gantt = new TGanttSeries(&c.chart);
    gantt->SetParentChart(&c.chart);
    gantt->AddTask(0, 10, 1);
    gantt->AddTask(20, 40, 2);
    c.Frame();
    auto* tool = Tool<TGanttTool>(gantt);
    const int y = gantt->PointScreenY(1);
    const int start = gantt->ValueScreenX(20), end = gantt->ValueScreenX(40), mid = (start + end) / 2;
    // Pixels per unit of value. Above 2, one pixel of rounding is about a third of a unit at most,
    // which the tolerance of 0.6 below relies on.
    const int perUnit = gantt->ValueScreenX(21) - start;
    ASSERT_GT(perUnit, 2);
    const struct {
        int press;
        TGanttToolBarPart part;
        double start, end;
    } cases[] = {
        {start + 4, bpStart, 20, 40},  // within 4 px of the start edge
        {mid, bpAll, 20, 40},
        {end - 3, bpEnd, 20, 40},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.part);
        // The case before has moved the bar, and the press positions were measured with it at 20
        // to 40.
        gantt->StartValues()->SetValueAt(1, 20);
        gantt->EndValues()->SetValueAt(1, 40);
        tool->HandleMouse(tmkDown, mbLeft, {}, k.press, y);
        ASSERT_EQ(tool->Bar(), 1);
        EXPECT_EQ(tool->Part(), k.part);
        tool->HandleMouse(tmkMove, mbLeft, {}, k.press + 2 * perUnit, y);
        // The shifts of both ends added up. A drag of two units gives 2 when one edge moves and 2
        // + 2 = 4 when the whole bar does.
        const double moved = gantt->StartValues()->ValueAt(1) - 20 + gantt->EndValues()->ValueAt(1) - 40;
        EXPECT_NEAR(moved, k.part == bpAll ? 4 : 2, 0.6);
        if (k.part == bpStart) {
            EXPECT_DOUBLE_EQ(gantt->EndValues()->ValueAt(1), 40);
        }
        if (k.part == bpEnd) {
            EXPECT_DOUBLE_EQ(gantt->StartValues()->ValueAt(1), 20);
        }
        tool->HandleMouse(tmkUp, mbLeft, {}, 0, 0);
        EXPECT_EQ(tool->Bar(), -1);
    }
    // dragging the start past the end leaves a bar of no length
    tool->HandleMouse(tmkDown, mbLeft, {}, start + 1, y);
    // The last case left the bar at 20 to about 42, and the pointer now asks for a start near 45.
    // The start may not pass the end, so the two meet.
    tool->HandleMouse(tmkMove, mbLeft, {}, end + 5 * perUnit, y);
    EXPECT_DOUBLE_EQ(gantt->StartValues()->ValueAt(1), gantt->EndValues()->ValueAt(1));
}

TEST_F(DragToolTest, GanttToolIgnoresOtherSeries)
{
    auto& s = c.Add<TLineSeries>({1, 2});
    c.Frame();
    auto* tool = Tool<TGanttTool>(&s);
    // The press is right on a point of the line series, so it is the kind of series that makes the
    // tool ignore it, not a miss.
    tool->HandleMouse(tmkDown, mbLeft, {}, s.PointScreenX(0), s.PointScreenY(0));
    EXPECT_EQ(tool->Bar(), -1);
}

TEST_F(DragToolTest, PieOutlineColourAvoidsTheSliceColour)
{
    TPieTool tool(nullptr);
    EXPECT_EQ(tool.Pen()->Width(), 4);
    tool.Pen()->SetColor(clRed);
    // The pen's colour is used unless the slice has the same one. Then black replaces it, and
    // white does when the pen itself is black.
    EXPECT_EQ(tool.OutlineColor(clBlue), clRed);
    EXPECT_EQ(tool.OutlineColor(clRed), clBlack);
    tool.Pen()->SetColor(clBlack);
    EXPECT_EQ(tool.OutlineColor(clBlack), clWhite);
}

TEST_F(DragToolTest, PieSlicesPullOutAndBackOverThreeHundredMilliseconds)
{
    auto* pie = new TPieSeries(&c.chart);
    pie->SetParentChart(&c.chart);
    for (double v : {10, 20, 30, 40}) pie->AppendMainValue(v);
    c.Frame();
    auto* tool = Tool<TPieTool>(pie);
    tool->SetStyle(ptExplode);
    // a point inside each slice: scan the pie's box
    int at[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    // Keeps the first point found in each slice, in steps of 3 pixels; -1 means none was found.
    // Just slices 2 and 3 are asserted, as the moves below use no others.
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3)
            if (const int slice = pie->SliceAtPoint(x, y, false); slice >= 0 && at[slice][0] < 0) at[slice][0] = x, at[slice][1] = y;
    ASSERT_GE(at[2][0], 0);
    ASSERT_GE(at[3][0], 0);
    tool->HandleMouse(tmkMove, mbLeft, {}, at[2][0], at[2][1]);
    EXPECT_EQ(tool->HighlightedSlice(), 2);
    Tick(16);
    // 16 + 134 = 150 ms of the 300, so the slice is at 25 of its full 50.
    Tick(134);  // half-way
    EXPECT_EQ(pie->ExplodedSlice().GetSliceValue(2), 25);
    Run(200);
    EXPECT_EQ(pie->ExplodedSlice().GetSliceValue(2), 50);
    tool->HandleMouse(tmkMove, mbLeft, {}, at[3][0], at[3][1]);
    EXPECT_EQ(tool->HighlightedSlice(), 3);
    // Slice 2 goes back while slice 3 comes out, and 400 ms is enough for both to finish.
    Run(400);
    EXPECT_EQ(pie->ExplodedSlice().GetSliceValue(3), 50);
    EXPECT_EQ(pie->ExplodedSlice().GetSliceValue(2), 0);
    // the pie going while a slice moves: the remaining frames and the stop touch nothing
    tool->HandleMouse(tmkMove, mbLeft, {}, at[2][0], at[2][1]);
    Tick(16);
    Tick(50);
    // Only 66 of the 300 ms have passed, so the movement is still under way when its pie goes.
    pie->Free();
    EXPECT_EQ(tool->HighlightedSlice(), -1);
    Run(400);
}

}  // namespace
