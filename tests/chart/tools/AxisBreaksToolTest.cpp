// Cut ranges on an axis: the gap in pixels, both conversions in every orientation, the label walk
// and texts, marks, the axis line, a line series across the gap, scrolling, and the chart's and
// series' own handlers kept.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/AxisItems.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisBreaksTool.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "tests/support/RegistryCheck.h"

namespace {

// The tests cut value ranges out of an axis and check what this does to pixels, labels, marks,
// drawing and scrolling. Most go through Breaks, which fills the series, fixes both axes, attaches
// the tool, adds a break and records a drawing, so the conversions are ready when it returns. It
// adds to what is there, so loops clear the breaks and points between rows. The tool works through
// hooks on the chart and the axis, and handlers set by the user must keep running beside them.
class AxisBreaksTest : public ToolTest {
protected:
    // The series on 0..10 (bottom) and 0..100 (left), the tool on axis with one break.
    TAxisBreaksTool& Breaks(TChartAxis* axis, double start, double end)
    {
        series.InsertXY(0, 0);
        series.InsertXY(10, 100);
        series.SetParentChart(&chart);
        for (TChartAxis* a : {chart.BottomAxis(), chart.LeftAxis()}) a->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 10);
        chart.LeftAxis()->ApplyRange(0, 100);
        tool.SetAxis(axis);
        tool.Breaks()->Add(start, end);
        // Drawing lays out the axis with the break; the pixels that callers read afterwards depend
        // on it.
        Record();
        return tool;
    }
    TToolSeries& series = *new TToolSeries(form.get());
    TAxisBreaksTool& tool = *new TAxisBreaksTool(form.get());
};

TEST_F(AxisBreaksTest, OneBreakLeavesItsGapInEveryOrientation)
{
    struct Case {
        const char* name;
        bool vertical, inverted;
        double s, e, max;
    };
    for (const Case c : {Case{"bottom", false, false, 4, 6, 10}, Case{"bottom inverted", false, true, 4, 6, 10},
                         Case{"left", true, false, 40, 60, 100}, Case{"left inverted", true, true, 40, 60, 100}}) {
        SCOPED_TRACE(c.name);
        TChartAxis* axis = c.vertical ? chart.LeftAxis() : chart.BottomAxis();
        // Set before the helper draws, so that the recorded layout already runs the right way.
        axis->SetInverted(c.inverted);
        // The helper adds a break on each call, and one left from the row before would cut the
        // range a second time.
        tool.Breaks()->Clear();
        Breaks(axis, c.s, c.e);
        // True where pixels grow with values. That holds for the bottom axis and the inverted left
        // one, because vertical pixels count downwards: bottom gives true != false, left false !=
        // false.
        const bool rising = !c.vertical != c.inverted;
        const int s = axis->ValueToPixel(c.s), e = axis->ValueToPixel(c.e);
        // The default gap is 5 pixels, measured from the break's start to its end.
        EXPECT_EQ(e - s, rising ? 5 : -5) << "the gap lies on the side the values grow to";
        EXPECT_EQ(axis->ValueToPixel((c.s + c.e) / 2), e) << "a value inside lands on the far edge";
        const int maxAt = axis->ValueToPixel(c.max);
        EXPECT_LE(std::abs(maxAt - (rising ? axis->EndPixel() : axis->StartPixel())), 1) << "the maximum keeps the axis end";
        // Back from pixels on both sides of the gap: the value that gives the pixel again.
        const int minAt = axis->ValueToPixel(0);
        // The step takes the sign of the direction, and multiplying by it lets one loop condition
        // serve both. Rising from 50 to 350, p = 57 gives -293 * 7; falling from 350 to 50, p =
        // 343 gives 293 * -7. Both are negative, so the loop goes on.
        const int step = minAt < maxAt ? 7 : -7;
        for (int p = minAt; (p - maxAt) * step <= 0; p += step) {
            // Pixels in or next to the gap are left out, since values inside the break all land on
            // its far edge and don't lead back to the same pixel.
            if (std::abs(p - s) <= 5 || std::abs(p - e) <= 5) continue;
            // One pixel of difference is allowed for rounding.
            EXPECT_LE(std::abs(axis->ValueToPixel(axis->PixelToValue(p)) - p), 1) << p;
        }
        // The next row may use the same axis, and the helper inserts the two points again.
        axis->SetInverted(false);
        series.RemoveAllPoints();
    }
}

TEST_F(AxisBreaksTest, LabelsInsideABreakMoveToItsStartAndItsEndIsEmptied)
{
    // Set before the helper draws, because the label items are built during that drawing. A step
    // of 1 puts ticks on 4, 5 and 6: the start, the inside and the end of the break.
    chart.BottomAxis()->SetIncrement(1);
    Breaks(chart.BottomAxis(), 4, 6);
    TChartAxis& bottom = *chart.BottomAxis();
    std::vector<double> values;
    std::vector<String> texts;
    for (int i = 0; i < bottom.Items().AutomaticCount(); ++i) {
        values.push_back(bottom.Items().AutomaticItem(i)->Value());
        texts.push_back(bottom.Items().AutomaticItem(i)->Text());
    }
    EXPECT_EQ(std::count(values.begin(), values.end(), 5.0), 0) << "5 lies inside the break";
    // Exactly one label stands at 4, so the one moved there leaves no duplicate.
    EXPECT_EQ(std::count(values.begin(), values.end(), 4.0), 1);
    EXPECT_EQ(bottom.ValueToLabelText(6), "") << "the end belongs to the break";
    EXPECT_EQ(bottom.ValueToLabelText(4), "4") << "the start does not";
    EXPECT_EQ(bottom.ValueToLabelText(7), "7");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), String("10")), 1) << "labels reach the real maximum";
}

TEST_F(AxisBreaksTest, TheAxisLineStopsAtTheGap)
{
    Breaks(chart.BottomAxis(), 4, 6);
    const TRecordingCanvas& canvas = Record();
    const int s = Pixel(4);
    int endsAtGap = 0, startsAfterGap = 0;
    const std::vector<std::string> log = canvas.Log();
    for (size_t i = 1; i < log.size(); ++i) {
        // A line piece that begins with a move and ends on the gap's near edge. The search from
        // position 0 tests how the entry begins, and the comma keeps a pixel such as 12 from
        // matching 120.
        if (log[i].rfind("LineTo(" + std::to_string(s) + ",", 0) == 0 && log[i - 1].rfind("MoveTo(", 0) == 0) ++endsAtGap;
        // The axis line is taken up again 5 pixels on, at the far edge.
        if (log[i].rfind("MoveTo(" + std::to_string(s + 5) + ",", 0) == 0) ++startsAfterGap;
    }
    EXPECT_GE(endsAtGap, 1) << canvas.LogText();
    EXPECT_GE(startsAfterGap, 1);
    EXPECT_FALSE(canvas.Calls("Polygon").empty()) << "the zig-zag band";
    tool.Breaks()->Items(0)->SetAxisBreakStyle(tabNone);
    EXPECT_TRUE(Record().Calls("Polygon").empty()) << "no symbol, the cut stays";
    EXPECT_EQ(Pixel(6) - Pixel(4), 5);
}

// A disabled or an empty break still takes its length and its gap off the range, hides the marks
// on it and counts in the inverse conversion, but moves no position, hides no label and draws no
// symbol; an inactive tool leaves the axis whole.
TEST_F(AxisBreaksTest, DisabledAndEmptyBreaksCutTheRangeOnlyAndAnInactiveToolNothing)
{
    struct Case {
        const char* name;
        double s, e;
        bool enabled;
    };
    TChartAxis& bottom = *chart.BottomAxis();
    for (const Case c : {Case{"disabled", 4, 6, false}, Case{"empty", 5, 5, true}}) {
        SCOPED_TRACE(c.name);
        tool.Breaks()->Clear();
        series.RemoveAllPoints();
        Breaks(&bottom, c.s, c.e);
        tool.Breaks()->Items(0)->SetEnabled(c.enabled);
        // Added after the helper, which inserts only the end points; the recording below then
        // takes in the point on the break.
        series.InsertXY(5, 50);
        const TRecordingCanvas& canvas = Record();
        // Disabled, the break from 4 to 6 leaves 10 - 2 = 8 as the working maximum; the empty one
        // takes nothing off and leaves 10. In both cases that value lies 5 pixels before the axis
        // end.
        const double top = 10 - (c.e - c.s);  // the working maximum
        const int span = bottom.EndPixel() - bottom.StartPixel() - 5;
        EXPECT_EQ(Pixel(top), bottom.EndPixel() - 5) << "the range is cut and the gap kept";
        // Two units of the working range, with nothing taken out between 4 and 6: for the disabled
        // break that is a quarter of the span.
        EXPECT_NEAR(Pixel(6) - Pixel(4), 2 * span / top, 1) << "no position moves";
        EXPECT_TRUE(canvas.Calls("Polygon").empty()) << "no symbol";
        EXPECT_EQ(bottom.ValueToLabelText(6), "6");
        EXPECT_EQ(bottom.ValueToLabelText(5), "5");
        int five = 0;
        while ((*series.XValues())[five] != 5) ++five;
        // The point is looked up by its value, as its index depends on how the series orders its
        // points.
        EXPECT_EQ(series.ComposeMarkText(five), "") << "the mark at 5 is hidden";
        const int beyond = Pixel(8);
        // The way back from pixels does count the break: 5 pixels are taken off before the plain
        // conversion and the break's length is added after it, 2 for the disabled break and 0 for
        // the empty one.
        EXPECT_DOUBLE_EQ(bottom.PixelToValue(beyond), bottom.StandardPixelToValue(beyond - 5) + (c.e - c.s));
    }
    tool.Breaks()->Items(0)->SetEnabled(true);
    // The break still there is the empty one of the last row, so what comes back is its gap: 10
    // moves from 5 pixels before the axis end to the end itself.
    tool.SetActive(false);
    const int whole = bottom.EndPixel() - bottom.StartPixel();
    Record();
    EXPECT_EQ(Pixel(10), bottom.EndPixel());
    EXPECT_NEAR(Pixel(6) - Pixel(5), whole / 10, 1);
}

TEST_F(AxisBreaksTest, MarksInsideOrOnABreakAreEmptiedAfterTheUsersHandler)
{
    // Both handlers are set before the tool is attached, so it has to work along with handlers it
    // finds in place.
    int userCalls = 0;
    series.SetOnGetMarkText([&](TChartSeries*, int, String& text) {
        ++userCalls;
        text = "m";
    });
    chart.SetOnGetAxisLabel([&](TChartAxis*, TChartSeries*, int, String& text) { text += "u"; });
    Breaks(chart.LeftAxis(), 40, 60);
    // The helper's points give way to five around the break: one below, one on each end, one
    // inside and one above.
    series.RemoveAllPoints();
    for (double y : {30.0, 40.0, 50.0, 60.0, 70.0}) series.InsertXY(y / 10, y);
    std::vector<String> marks;
    for (int i = 0; i < series.Count(); ++i) marks.push_back(series.ComposeMarkText(i));
    // The series' handler writes "m" first and the tool empties it afterwards. Unlike axis labels,
    // where the start keeps its text, a mark on the start is hidden too.
    EXPECT_EQ(marks, (std::vector<String>{"m", "", "", "", "m"})) << "both ends belong to the break";
    EXPECT_EQ(userCalls, 5) << "the series' own handler still runs";
    EXPECT_EQ(chart.LeftAxis()->ValueToLabelText(30), "30u") << "the chart's label handler still runs";
    // Gone with the tool: nothing of it stays on chart, axis or series.
    TObject::Free(&tool);
    // Index 2 is the point at 50, inside the former break, whose text was empty while the tool
    // existed.
    EXPECT_EQ(series.ComposeMarkText(2), "m");
    EXPECT_FALSE(static_cast<bool>(chart.DrawPointHook));
    EXPECT_FALSE(static_cast<bool>(chart.LeftAxis()->HorizValueToPixelHook));
    EXPECT_EQ(chart.LeftAxis()->ValueToLabelText(50), "50u");
}

TEST_F(AxisBreaksTest, ScrollingIntoABreakJumpsOverItOnlyWithOffsets)
{
    Breaks(chart.BottomAxis(), 4, 6);
    TChartAxis& bottom = *chart.BottomAxis();
    double min = 5, max = 15;
    bool allow = true;
    // The hook is called directly and changes the proposed range through its references. The
    // minimum of 5 lies inside the break from 4 to 6.
    chart.AllowScrollHook(&bottom, min, max, allow);
    EXPECT_EQ(min, 5) << "no offsets: the range stays";
    bottom.SetMinimumOffset(1);
    chart.AllowScrollHook(&bottom, min, max, allow);
    // With a minimum offset on the axis, the lower end is set just past the break's end; the scale
    // adjustment is the small margin that keeps it outside.
    EXPECT_DOUBLE_EQ(min, 6 + tool.ScaleAdjustment()) << "scrolling up lands past the break";
    // The last call changed the minimum, so a new range is proposed, this time with its upper end
    // in the break.
    min = -1;
    max = 5;
    bottom.SetMaximumOffset(1);
    chart.AllowScrollHook(&bottom, min, max, allow);
    EXPECT_DOUBLE_EQ(max, 4 - tool.ScaleAdjustment()) << "scrolling down lands before it";
}

TEST_F(AxisBreaksTest, ALineSeriesBridgesTheGapThroughThePointInside)
{
    auto& line = *new TLineSeries(form.get());
    for (int x = 0; x <= 10; ++x) line.InsertXY(x, 50);
    line.SetDrawStyle(dsSegments);  // point by point, through the chart's point hook
    line.SetParentChart(&chart);
    // With points on whole numbers only the one at 5 falls inside this break; 4 and 6 stay outside
    // as its neighbours.
    Breaks(chart.BottomAxis(), 4.5, 5.5);
    const TRecordingCanvas& canvas = Record();
    // Without the hook the point would sit on the gap's far edge, with the values beyond it.
    bool bridged = false;
    for (const std::string& call : canvas.Calls("LineTo")) {
        // Skips the seven characters of "LineTo(" and reads up to the comma.
        const int x = std::stoi(call.substr(7));
        // Strictly between the edges, so a line that ends on either side of the gap doesn't count.
        if (x > Pixel(4.5) && x < Pixel(5.5)) bridged = true;
    }
    EXPECT_TRUE(bridged) << "the point at 5 drawn in the middle of the gap\n" << canvas.LogText();
}

TEST_F(AxisBreaksTest, StreamsAndCopiesItsBreaks)
{
    const std::vector<String> faults =
        testsupport::CheckStreamedClass(TAxisBreaksTool::StaticClass(), testsupport::DesignStreamCheckOptions());
    // Each fault is reported as its own failure, so one run shows them all.
    for (const String& f : faults) ADD_FAILURE() << f;
    Breaks(chart.BottomAxis(), 4, 6);
    tool.SetGapSize(9);
    tool.SetScaleAdjustment(0.5);
    TOwnedPtr<TAxisBreaksTool> copy(new TAxisBreaksTool(nullptr));
    copy->Assign(&tool);
    // An assertion, since the next line reads the first break.
    ASSERT_EQ(copy->Breaks()->Count(), 1);
    EXPECT_EQ(copy->Breaks()->Items(0)->EndValue(), 6);
    EXPECT_EQ(copy->GapSize(), 9);
    // The source was set to 0.5, so the tiny default shows that Assign leaves this value out.
    EXPECT_EQ(copy->ScaleAdjustment(), 0.0000001) << "a copy keeps its own scroll margin";
}

// Two breaks on the bottom axis and one on the inverted left axis, saved for a look.
TEST_F(AxisBreaksTest, LookOfTheBreaks)
{
    auto& line = *new TLineSeries(form.get());
    // Points every half unit in a saw-tooth: the remainders 0 to 3 give about 10, 37, 63 and 90.
    for (int x = 0; x <= 20; ++x) line.InsertXY(x / 2.0, 50 + 40 * ((x % 4) - 1.5) / 1.5);
    line.SetParentChart(&chart);
    Breaks(chart.BottomAxis(), 2.2, 3.6);
    tool.Breaks()->Add(6.2, 7.4)->SetAxisBreakStyle(tabSmallZigZag);
    tool.SetGapSize(8);
    // A second tool on the same chart, so the hooks of both have to work side by side.
    auto& left = *new TAxisBreaksTool(form.get());
    left.SetAxis(chart.LeftAxis());
    left.Breaks()->Add(40, 55)->SetAxisBreakStyle(tabLine);
    left.SetGapSize(6);
    chart.LeftAxis()->SetInverted(true);
    TRecordingCanvas& canvas = Record();
    const char* dir = std::getenv("TV_LOOK_DIR");
    canvas.SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "chart-axis-breaks.png");
    // One polygon for each of the three breaks, two on the bottom axis and one on the left.
    EXPECT_EQ(canvas.Calls("Polygon").size(), 3u);
}

}  // namespace
