// Gantt series on the recording canvas: task bars, connectors to the next task, the axis range up
// to the latest end and clicks on the bars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PointSeriesUnits.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Random.h"
#include "tests/chart/series/PointSeriesFixtures.h"

namespace {

class GanttSuite : public BarSuite {};

// The three legs as the recording canvas logs one polyline: "x,y" pairs separated by blanks.
std::string Connector(int x1, int y, int mid, int gy, int gx)
{
    // The text must match the log character for character, including the order of the points.
    // Connector(10, 5, 20, 30, 40) gives "Polyline(10,5 20,5 20,30 40,30)": across to mid, along
    // to the other task's height, then across to its start.
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    return "Polyline(" + at(x1, y) + " " + at(mid, y) + " " + at(mid, gy) + " " + at(gx, gy) + ")";
}

}  // namespace

TEST_F(GanttSuite, ZeroLengthTaskIsASymbolWithoutWidthAtItsStart)
{
    TBarChart c;
    TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
    s.AddTask(10, 20, 1);
    // Start and end are equal, so this task, index 1, has no length to draw as a bar.
    s.AddTask(15, 15, 2);
    c.Frame();
    const int x = s.PointScreenX(1), y = s.PointScreenY(1), v = s.Pointer()->VertSize();
    int found = 0;
    for (const std::string& line : c.Shapes({"Rectangle"})) {
        TRect r{};
        if (std::sscanf(line.c_str(), "Rectangle(%d,%d,%d,%d)", &r.Left, &r.Top, &r.Right, &r.Bottom) != 4) continue;
        // The match needs a left edge on the start, a width of at most 2, a middle at the task's
        // height and nearly the full height of twice VertSize. The first task's bar, from 10 to
        // 20, is too wide to be counted.
        if (std::abs(r.Left - x) <= 1 && r.Right - r.Left <= 2 && std::abs((r.Top + r.Bottom) / 2 - y) <= 1 &&
            r.Bottom - r.Top >= 2 * v - 1)
            ++found;
    }
    EXPECT_EQ(found, 1);
}

TEST_F(GanttSuite, ConnectorOnlyForAValidNextTask)
{
    struct Case {
        const char* name;
        double next;
        bool drawn;
    };
    // With three tasks the valid indices are 0 to 2, so 3 is the first one past the end. Values
    // below zero mean no successor, whether -1 or another.
    for (const Case& k : {Case{"none", -1, false}, Case{"the count", 3, false}, Case{"beyond", 7, false},
                          Case{"negative", -2, false}, Case{"valid", 2, true}}) {
        SCOPED_TRACE(k.name);
        TBarChart c;
        TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
        s.AddTask(0, 5, 0);
        s.AddTask(2, 8, 1);
        s.AddTask(7, 12, 2);
        s.NextTask()->SetValueAt(0, k.next);
        c.Frame();
        // The expected connector leaves the end of task 0 at 5 and enters the start of task 2 at
        // 7. It is built for the invalid cases too, where it must be absent from the log.
        const std::string expected =
            Connector(s.ValueScreenX(5), s.PointScreenY(0), s.ValueScreenX(5) + (s.PointScreenX(2) - s.ValueScreenX(5)) / 2,
                      s.PointScreenY(2), s.PointScreenX(2));
        const std::vector<std::string> lines = c.Shapes({"Polyline"});
        EXPECT_EQ(std::find(lines.begin(), lines.end(), expected) != lines.end(), k.drawn) << expected;
    }
}

TEST_F(GanttSuite, VerticalLegStandsHalfwayAlsoBeforeTheEnd)
{
    // Task 0 ends at 6. A start of 9 lies after that end, and a start of 3 before it, so the
    // connector has to run backwards.
    for (const double nextStart : {9.0, 3.0}) {
        SCOPED_TRACE(nextStart);
        TBarChart c;
        TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
        s.AddTask(0, 6, 0);
        // AddTask returns the new task's index, which is also the value stored as the successor.
        const int n = s.AddTask(nextStart, 12, 1);
        s.NextTask()->SetValueAt(0, n);
        c.Frame();
        const int x1 = s.ValueScreenX(6), gx = s.ValueScreenX(nextStart);
        // Half of the difference is added to x1 because integer division rounds towards zero. With
        // x1 = 200 and gx = 101 the leg is at 200 - 49 = 151, whereas (200 + 101) / 2 would give
        // 150.
        const std::string expected = Connector(x1, s.PointScreenY(0), x1 + (gx - x1) / 2, s.PointScreenY(n), gx);
        const std::vector<std::string> lines = c.Shapes({"Polyline"});
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
}

TEST_F(GanttSuite, HorizontalAxisReachesTheLatestEnd)
{
    TBarChart c;
    TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
    // The latest end belongs to the first task, so neither the largest start, 5, nor the last
    // task's end, 9, gives the right maximum.
    s.AddTask(1, 30, 0);
    s.AddTask(5, 9, 1);
    EXPECT_DOUBLE_EQ(s.HighestX(), 30);
    c.Frame();
    EXPECT_GE(c.chart.BottomAxis()->Maximum(), 30);
}

TEST_F(GanttSuite, ClickInsideABarAnswersItsTask)
{
    TBarChart c;
    TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
    s.AddTask(2, 8, 1);
    s.AddTask(4, 9, 3);
    c.Frame();
    // The point lies at 5 on the time axis, where both tasks are running. Only the height tells
    // them apart, so task 0 is the answer.
    const int x = (s.PointScreenX(0) + s.ValueScreenX(8)) / 2, y = s.PointScreenY(0), v = s.Pointer()->VertSize();
    EXPECT_EQ(s.HitTest(x, y), 0);
    // The bar reaches VertSize from its middle with the lower edge excluded: y + v - 1 still hits
    // and y + v misses.
    EXPECT_EQ(s.HitTest(x, y + v - 1), 0);
    EXPECT_EQ(s.HitTest(x, y + v), -1);
    EXPECT_EQ(s.HitTest(s.ValueScreenX(8) + 3, y), -1);
}

TEST_F(GanttSuite, SampleTasksAndDefaults)
{
    TBarChart c;
    TGanttSeries& s = AddPointSeries<TGanttSeries>(c);
    EXPECT_FALSE(s.YMandatory());
    EXPECT_EQ(s.StartValues()->Name(), "Start");
    EXPECT_TRUE(s.StartValues()->DateTime());
    EXPECT_TRUE(s.EndValues()->DateTime());
    EXPECT_EQ(s.NextTask()->Name(), "NextTask");
    EXPECT_TRUE(s.ColorEachPoint());
    EXPECT_FALSE(s.ClickableLine());
    EXPECT_EQ(s.Pointer()->Style(), psRectangle);
    EXPECT_FALSE(s.HasCallout());
    EXPECT_FALSE(s.Callout()->Visible());
    EXPECT_EQ(s.Callout()->Style(), psRightTriangle);
    EXPECT_EQ(EditorFormClassNameOf(TGanttSeries::StaticClass()), "TGanttSeriesEditor");
    EXPECT_EQ(TaskSampleName(0), "Design");
    EXPECT_EQ(TaskSampleName(8), "New Version");
    EXPECT_EQ(TaskSampleName(9), "Banking");

    // A fixed seed makes the random tasks the same on each run, apart from the current date they
    // start from.
    RandSeed = 5;
    s.AddRandomPoints(40, false);
    ASSERT_GE(s.Count(), 11);
    const double today = Date();
    for (int i = 0; i < s.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(s.StartValues()->ValueAt(i), today);
        // Date values count days, so each sample task lasts at least nine days.
        EXPECT_GE(s.EndValues()->ValueAt(i) - s.StartValues()->ValueAt(i), 9);
        const double next = s.NextTask()->ValueAt(i);
        // A negative successor means none, and it must be ruled out before the value is used as an
        // index. A linked task has to end strictly before its successor starts.
        if (next >= 0) {
            EXPECT_LT(s.EndValues()->ValueAt(i), s.StartValues()->ValueAt(static_cast<int>(next)));
        }
    }

    StartGanttUnit();
    // The type is looked up while the Gantt unit is started, and the null check comes before its
    // gallery count is read.
    const TZebSeriesType* type = RegisteredSeriesTypes().FindSeriesType(TGanttSeries::StaticClass());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->NumGallerySeries, 1);
    StopGanttUnit();
}
