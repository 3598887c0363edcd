// The nearest-point marker and the mark tips: the distance limit, points out of the plot, own tips
// kept inside the chart and hidden by their timer, system hints given back to the chart, and a tip
// whose series leaves.
#include <cmath>
#include <cstdlib>

#include "ToolFixture.h"
#include "chart/core/StringsShape.h"
#include "chart/io/ChartFile.h"
#include "chart/tools/NearestTool.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/Streams.h"

namespace {

// Points hit within three pixels of their place.
class THitSeries : public TToolSeries {
public:
    using TToolSeries::TToolSeries;
    // Checks a square of three pixels each way around each point, not a circle: an offset of 3, 3
    // still hits. Where squares overlap the lowest index wins, and -1 means no point.
    int HitTest(int x, int y) override
    {
        for (int i = 0; i < Count(); ++i) {
            int px = 0, py = 0;
            GetPointXY(i, px, py);
            if (std::abs(px - x) <= 3 && std::abs(py - y) <= 3) return i;
        }
        return -1;
    }
};

class NearestTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        series.InsertXY(2, 20);
        series.InsertXY(5, 50);
        // At 9.5 on an axis ending at 10, this point sits close to the right edge, where a tip has
        // little room.
        series.InsertXY(9.5, 50);
        series.SetParentChart(&chart);
        // Fixed ranges keep the pixel positions independent of the data, and let a test zoom by
        // applying another range.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 10);
        chart.LeftAxis()->ApplyRange(0, 100);
        Frame();
    }
    TPoint PointAt(int index) const
    {
        int x = 0, y = 0;
        series.GetPointXY(index, x, y);
        return {x, y};
    }
    THitSeries& series = *new THitSeries(form.get());
};

TEST_F(NearestTest, TheDistanceLimitsWhichPointIsMarkedAndEveryMoveTells)
{
    auto& tool = *new TNearestTool(form.get());
    tool.SetParentChart(&chart);
    tool.SetSeries(&series);
    tool.SetDistance(10);
    int changes = 0;
    tool.SetOnChange([&](TObject*) { ++changes; });
    const TPoint p = PointAt(1);
    // Twelve pixels away is beyond the limit of 10, so no point is marked; eight pixels away is
    // within it. The change event comes for both moves, which makes the count 2 although the first
    // found nothing.
    testkit::MouseMove(chart, p.X + 12, p.Y);
    EXPECT_EQ(tool.Point(), -1);
    testkit::MouseMove(chart, p.X + 8, p.Y);
    EXPECT_EQ(tool.Point(), 1);
    EXPECT_EQ(changes, 2);
    // Any distance: the nearest wins wherever it is.
    tool.SetDistance(0);
    // A distance of 0 means no limit: this position is about 72 pixels from the point, which still
    // wins.
    testkit::MouseMove(chart, p.X + 60, p.Y + 40);
    EXPECT_EQ(tool.Point(), 1);
    const TRecordingCanvas& canvas = Record();
    EXPECT_TRUE(Logged(canvas, "Ellipse"));
}

TEST_F(NearestTest, PointsZoomedOutOfThePlotAreNeverNearest)
{
    // Taken before the zoom. Only the left axis changes below, so this X stays in line with the
    // point at 5.
    const TPoint p = PointAt(1);
    const int top = chart.ChartRect().Top;
    EXPECT_EQ(NearestPoint(series, p.X, top + 2, 0), 1);
    // Zoomed to the lower part: the points at 50 lie above the plot, the one at 20 is left.
    chart.LeftAxis()->ApplyRange(0, 40);
    Frame();
    EXPECT_EQ(NearestPoint(series, p.X, top + 2, 0), 0);
    // The values 20, 50 and 50 all lie below 60, so no candidate is left, even with no distance
    // limit.
    chart.LeftAxis()->ApplyRange(60, 100);
    Frame();
    EXPECT_EQ(NearestPoint(series, p.X, top + 2, 0), -1) << "nothing in the plot";
}

// The hint of the nearest point borrows the chart's own: it goes back when the mouse leaves or
// finds no point, and the chart file holds the chart's, not the tool's.
TEST_F(NearestTest, TheBorrowedHintGoesBackAndIsNeverWritten)
{
    auto& tool = *new TNearestTool(form.get());
    tool.SetParentChart(&chart);
    tool.SetSeries(&series);
    tool.SetHint(true);
    tool.SetDistance(10);
    chart.SetHint("own");
    const TPoint p = PointAt(1);
    testkit::MouseMove(chart, p.X + 1, p.Y);
    // The hint must be on loan before the chart is written, otherwise the checks on the text would
    // prove nothing.
    ASSERT_NE(chart.Hint(), "own");
    ASSERT_TRUE(chart.ShowHint());
    const String shown = chart.Hint();
    TStringStream text;
    WriteChartStream(&chart, text, false, true);
    EXPECT_NE(text.DataString().find("Hint = 'own'"), String::npos) << text.DataString();
    EXPECT_EQ(text.DataString().find(shown), String::npos);
    EXPECT_EQ(text.DataString().find("ShowHint"), String::npos);
    // No mouse event came between, so the writing itself gave the hint and its setting back.
    EXPECT_EQ(chart.Hint(), "own");
    EXPECT_FALSE(chart.ShowHint());

    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "mouse leaves" : "no point");
        // Moving onto the point borrows the hint again, after the writing and after the first
        // round alike. The move 40 pixels down then passes the limit of 10.
        testkit::MouseMove(chart, p.X, p.Y);
        ASSERT_EQ(chart.Hint(), shown);
        if (leave)
            testkit::MouseLeave(chart);
        else
            testkit::MouseMove(chart, p.X, p.Y + 40);
        EXPECT_EQ(chart.Hint(), "own");
        EXPECT_FALSE(chart.ShowHint());
    }
}

TEST_F(NearestTest, AnOwnTipStaysInsideTheChartAndHidesWhenItsTimerFires)
{
    auto& tips = *new TMarksTipTool(form.get());
    tips.SetParentChart(&chart);
    // The tip is now drawn by the tool as its own shape, so its edges can be compared with the
    // chart's.
    tips.SetSystemHints(false);
    EXPECT_EQ(tips.HideDelay(), 2500);
    int cancelled = 0;
    tips.SetOnCancelHint([&](TObject*) { ++cancelled; });
    tips.SetOnGetText([](TMarksTipTool*, String& text) { text = "a rather long tip text"; });
    const TPoint p = PointAt(2);
    testkit::MouseMove(chart, p.X, p.Y);
    const TTextShape& shape = *tips.Format();
    ASSERT_TRUE(shape.Visible());
    EXPECT_EQ(shape.Text(), "a rather long tip text");
    EXPECT_LT(shape.Right(), chart.Width());
    EXPECT_GE(shape.Left(), 0);
    ASSERT_NE(tips.HideTimer(), nullptr);
    EXPECT_EQ(tips.HideTimer()->Interval(), 2500u);
    EXPECT_TRUE(tips.HideTimer()->Enabled());
    EXPECT_TRUE(Logged(Record(), "TextOut"));
    // Calling the handler directly stands for the delay running out, so the test need not wait 2.5
    // seconds. The timer must switch itself off as well, or it would fire again for a tip already
    // hidden.
    tips.HideTimer()->OnTimer()(tips.HideTimer());
    EXPECT_FALSE(shape.Visible());
    EXPECT_FALSE(tips.HideTimer()->Enabled());
    EXPECT_EQ(cancelled, 1);
}

TEST_F(NearestTest, SystemHintsGoToTheWindowAndTwoToolsDoNotCancelEachOther)
{
    // Only the first tool is bound to the series; the second has none set.
    auto& first = *new TMarksTipTool(form.get());
    auto& second = *new TMarksTipTool(form.get());
    first.SetParentChart(&chart);
    second.SetParentChart(&chart);
    first.SetSeries(&series);
    const TPoint p = PointAt(1);
    testkit::MouseMove(chart, p.X, p.Y);
    EXPECT_FALSE(chart.Hint().empty());
    EXPECT_TRUE(chart.ShowHint());
    // Over no point: the other tool keeps the hint.
    testkit::MouseMove(chart, p.X, p.Y + 40);
    EXPECT_FALSE(chart.Hint().empty());
    // With the second tool switched off, cancelling the first one's hint is enough to empty the
    // chart's.
    second.SetActive(false);
    first.CancelHint();
    EXPECT_TRUE(chart.Hint().empty());
    EXPECT_FALSE(chart.ShowHint()) << "the chart's own setting back";
}

TEST_F(NearestTest, ATipWhoseSeriesLeavesIsCancelledNotDrawn)
{
    auto& tips = *new TMarksTipTool(form.get());
    tips.SetParentChart(&chart);
    tips.SetSystemHints(false);
    const TPoint p = PointAt(0);
    testkit::MouseMove(chart, p.X, p.Y);
    ASSERT_TRUE(tips.Format()->Visible());
    series.SetParentChart(nullptr);
    // Drawing comes before the check here: the series has left the chart but still exists, and the
    // tip must be gone once a frame is recorded.
    Record();
    EXPECT_FALSE(tips.Format()->Visible());

    auto& other = *new THitSeries(form.get());
    other.InsertXY(5, 50);
    other.SetParentChart(&chart);
    Frame();
    int x = 0, y = 0;
    other.GetPointXY(0, x, y);
    testkit::MouseMove(chart, x, y);
    ASSERT_TRUE(tips.Format()->Visible());
    // The harder case: the series is destroyed while its tip shows. The tip must be hidden at
    // once, before any drawing, and the last Record then draws with the series gone.
    TObject::Free(&other);
    EXPECT_FALSE(tips.Format()->Visible());
    Record();
}

}  // namespace
