// The cursor: its first place, snapping, its events, its values across a zoom, the inverted erase
// that repeats the last figure, and the mouse at the series' depth in 3-D.
#include <cstdlib>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ValueList.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Published.h"

// A series with a Z value per point.
class TXYZToolSeries : public TToolSeries {
    TV_CLASS(TXYZToolSeries, TToolSeries)
public:
    // The value list gets the series as its owner and is not deleted here.
    explicit TXYZToolSeries(TComponent* owner) : TToolSeries(owner), z_(new TChartValueList(this, "Z")) {}
    void InsertXYZ(double x, double y, double z)
    {
        InsertXY(x, y);
        // The point has to be in the series before its Z can be set. Count() - 1 is that point
        // only if InsertXY put it last, so points must be added in an order that appends them.
        z_->SetValueAt(Count() - 1, z);
    }

private:
    TChartValueList* z_;
};

TV_PUBLISHED(TXYZToolSeries) {}

// A series drawn at depth 30 .. 40 of a 3-D chart.
class TDeepToolSeries : public TToolSeries {
    TV_CLASS(TDeepToolSeries, TToolSeries)
public:
    using TToolSeries::TToolSeries;
    // The range is fixed and does not depend on the chart, so a test can project points at depth
    // 30 and know that the series starts there.
    TDepthRange ComputeDepthRange() const override { return {30, 40, 35}; }
};

TV_PUBLISHED(TDeepToolSeries) {}

namespace {

// The points lie on the line y = 10x and the axes are fixed at 0 .. 10 and 0 .. 100, so the
// nearest point to a cursor can be worked out by hand. The tool starts without a series; tests
// that need snapping or depth give it one. Mouse moves reach it through the chart, except in the
// drag test, which calls HandleMouse itself to control which canvas is drawn on.
class CursorTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // Points (0, 0), (1, 10) .. (10, 100).
        for (int i = 0; i <= 10; ++i) series.InsertXY(i, 10 * i);
        series.SetParentChart(&chart);
        // Automatic scaling goes off before the ranges are applied, so that the series a test adds
        // do not change them.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 10);
        chart.LeftAxis()->ApplyRange(0, 100);
        tool.SetParentChart(&chart);
    }
    // The cursor's lines of one log, as "MoveTo..LineTo" pairs at its crossing's row and column.
    static std::vector<std::string> Lines(const TRecordingCanvas& canvas)
    {
        std::vector<std::string> lines;
        const auto& log = canvas.Log();
        // The condition is i + 1 < size and not i < size - 1, which would wrap round to a huge
        // number for an empty log. A LineTo counts only directly after a MoveTo.
        for (size_t i = 0; i + 1 < log.size(); ++i)
            if (log[i].rfind("MoveTo", 0) == 0 && log[i + 1].rfind("LineTo", 0) == 0)
                lines.push_back(log[i] + " " + log[i + 1]);
        return lines;
    }
    TToolSeries& series = *new TToolSeries(form.get());
    TCursorTool& tool = *new TCursorTool(form.get());
};

TEST_F(CursorTest, ANewCrossHairStandsAtTheMiddleOfItsAxes)
{
    Record();
    const TChartAxis& bottom = *chart.BottomAxis();
    const TChartAxis& left = *chart.LeftAxis();
    // The expected point is halved in whole pixels, like the cursor's. The values are then
    // compared with those of that pixel and not with 5 and 50, which rounding to a pixel can miss
    // slightly.
    const TPoint middle{(bottom.StartPixel() + bottom.EndPixel()) / 2, (left.StartPixel() + left.EndPixel()) / 2};
    EXPECT_EQ(tool.CursorPoint(), middle);
    EXPECT_DOUBLE_EQ(tool.XValue(), bottom.PixelToValue(middle.X));
    EXPECT_DOUBLE_EQ(tool.YValue(), left.PixelToValue(middle.Y));
}

TEST_F(CursorTest, SnappingTakesTheNearestPointAndTheLowerIndexOnATie)
{
    tool.SetSeries(&series);
    tool.SetSnap(true);
    Frame();
    struct Case {
        TCursorToolStyle style;
        TSnapStyle snapStyle;
        double x, y;
        int index;
        double snappedX, snappedY;
    };
    // Distances work out in axis values, not pixels. For (7, 21) in both directions, point 2 gives
    // 5² + 1² = 26 and point 3 gives 4² + 9² = 97, so 2 wins although 3 is nearer in X. An axis
    // that the style leaves out keeps its value, as the 77 shows.
    const Case cases[] = {
        {cssVertical, TSnapStyle::ssDefault, 2.4, 77, 2, 2, 77},   // X decides; Y stays
        {cssVertical, TSnapStyle::ssDefault, 2.5, 77, 2, 2, 77},   // tie: the lower index
        {cssVertical, TSnapStyle::ssDefault, 2.6, 0, 3, 3, 0},
        {cssHorizontal, TSnapStyle::ssDefault, 9, 61, 6, 9, 60},   // Y decides; X stays
        {cssBoth, TSnapStyle::ssDefault, 7, 21, 2, 2, 20},         // the nearest in both
        {cssBoth, TSnapStyle::ssVertical, 7, 21, 7, 7, 70},        // by X alone
        {cssBoth, TSnapStyle::ssHorizontal, 1, 79, 8, 8, 80},      // by Y alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        tool.SetStyle(c.style);
        tool.SetSnapStyle(c.snapStyle);
        // The snap of the previous case moved the cursor, so both values are set anew.
        tool.SetXValue(c.x);
        tool.SetYValue(c.y);
        // SnapToPoint returns the index and also moves the cursor, so it has to run before the
        // values are read.
        EXPECT_EQ(tool.SnapToPoint(), c.index);
        EXPECT_DOUBLE_EQ(tool.XValue(), c.snappedX);
        EXPECT_DOUBLE_EQ(tool.YValue(), c.snappedY);
    }
}

TEST_F(CursorTest, ASeriesWithZValuesIsMeasuredByXAndZ)
{
    auto& xyz = *new TXYZToolSeries(form.get());
    // Near in Y but far in Z, and the other way round.
    xyz.InsertXYZ(5, 50, 0);
    xyz.InsertXYZ(5, 0, 50);
    xyz.SetParentChart(&chart);
    tool.SetSeries(&xyz);
    tool.SetSnap(true);
    tool.SetStyle(cssBoth);
    Frame();
    // The cursor stands exactly on the first point in X and Y. Its 50 is compared with Z, though:
    // the first point is 50 away and the second 0, so the second is taken.
    tool.SetXValue(5);
    tool.SetYValue(50);
    EXPECT_EQ(tool.SnapToPoint(), 1);
    EXPECT_DOUBLE_EQ(tool.YValue(), 0) << "the point's Y is taken";
}

TEST_F(CursorTest, FollowingTheMouseReportsEveryMoveAndEachNewSnappedPoint)
{
    tool.SetSeries(&series);
    tool.SetSnap(true);
    tool.SetStyle(cssVertical);
    tool.SetFollowMouse(true);
    Frame();
    int changes = 0;
    std::vector<int> snapped;
    tool.SetOnChange([&](TCursorTool*, int, int, double, double, TChartSeries*, int) { ++changes; });
    tool.SetOnSnapChange(
        [&](TCursorTool*, int, int, double, double, TChartSeries*, int index) { snapped.push_back(index); });
    const TChartAxis& bottom = *chart.BottomAxis();
    const int y = chart.ChartRect().Top + 20;
    // 2.1 and 2.2 snap to point 2, 2.9 and 3.1 to point 3. That makes four change events but two
    // snap events, as a move that stays on the same point does not report it again.
    for (double x : {2.1, 2.2, 2.9, 3.1})
        testkit::MouseMove(chart, bottom.ValueToPixel(x), y);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(snapped, (std::vector<int>{2, 3}));
    EXPECT_DOUBLE_EQ(tool.XValue(), 3);
    // Outside the axes the cursor stays.
    testkit::MouseMove(chart, bottom.ValueToPixel(8), chart.ChartRect().Bottom + 5);
    // 8 is a valid X. Being below the plot is enough for the move to be ignored.
    EXPECT_DOUBLE_EQ(tool.XValue(), 3);
}

TEST_F(CursorTest, TheCursorKeepsItsValuesThroughAZoom)
{
    tool.SetXValue(5);
    tool.SetYValue(50);
    Frame();
    chart.BottomAxis()->ApplyRange(4, 6);
    Frame();
    EXPECT_DOUBLE_EQ(tool.XValue(), 5);
    // The cursor holds a value, and its pixel follows from the range in force, here 4 .. 6.
    EXPECT_EQ(tool.CursorPoint().X, chart.BottomAxis()->ValueToPixel(5));
}

TEST_F(CursorTest, ADragErasesByRepeatingTheLastFigureThenDrawsTheNewOne)
{
    tool.SetXValue(5);
    tool.SetYValue(50);
    // The frame ends with the cursor's two lines.
    const std::vector<std::string> frame = Lines(Record());
    ASSERT_GE(frame.size(), 2u);
    // The two lines are taken from the tail because the rest of the chart may have logged pairs
    // before them.
    const std::vector<std::string> before(frame.end() - 2, frame.end());
    const TPoint at = tool.CursorPoint();
    // The tool draws while it handles the mouse, outside a frame, so the recording canvas has to
    // be in place for the whole drag. It is swapped out again before the next ASSERT, which would
    // leave the test early.
    TCanvas3D* own = chart.ExchangeCanvas(recording.get());
    recording->ClearLog();
    tool.HandleMouse(tmkDown, mbLeft, {}, at.X, at.Y);
    // 3 is the crossing, the same number HitTest gives for it; dragging it moves both lines.
    EXPECT_EQ(tool.DragPart(), 3);
    tool.HandleMouse(tmkMove, mbLeft, {}, at.X + 20, at.Y + 10);
    tool.HandleMouse(tmkUp, mbLeft, {}, at.X + 20, at.Y + 10);
    chart.ExchangeCanvas(own);
    const std::vector<std::string> moved = Lines(*recording);
    // Two lines repeat the old figure and two draw the new one. The press and the release add
    // none.
    ASSERT_EQ(moved.size(), 4u) << recording->LogText();
    EXPECT_EQ(moved[0], before[0]);
    EXPECT_EQ(moved[1], before[1]);
    EXPECT_EQ(tool.CursorPoint(), (TPoint{at.X + 20, at.Y + 10}));
    EXPECT_NE(moved[2], before[0]);
}

TEST_F(CursorTest, TheHitTestNamesTheLineUnderTheMouse)
{
    tool.SetXValue(5);
    tool.SetYValue(50);
    Frame();
    const TPoint at = tool.CursorPoint();
    struct Case {
        TCursorToolStyle style;
        int dx, dy, part;
    };
    // Offsets are in pixels from the crossing. The result is 1 for the horizontal line, 2 for the
    // vertical, 3 for the crossing and 0 for a miss. A line is hit up to 3 pixels away: 30, 3
    // gives 1 and 30, 4 gives 0. With a single line the crossing counts as that line.
    const Case cases[] = {
        {cssBoth, 0, 0, 3},      {cssBoth, 30, 3, 1},       {cssBoth, 3, 30, 2},       {cssBoth, 30, 4, 0},
        {cssHorizontal, 0, 0, 1}, {cssHorizontal, 2, 30, 0}, {cssVertical, 0, 0, 2},   {cssScopeOnly, 0, 0, 3},
        {cssScopeOnly, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + std::to_string(c.dx) + "," + std::to_string(c.dy));
        tool.SetStyle(c.style);
        EXPECT_EQ(tool.HitTest(at.X + c.dx, at.Y + c.dy), c.part);
    }
    // HorizSize narrows where the horizontal line can be grabbed.
    tool.SetStyle(cssHorizontal);
    // The size is measured from the crossing outwards, so 20 pixels along still hits and 21 does
    // not.
    tool.SetHorizSize(20);
    EXPECT_EQ(tool.HitTest(at.X + 20, at.Y), 1);
    EXPECT_EQ(tool.HitTest(at.X + 21, at.Y), 0);
}

// In 3-D with UseSeriesZ the cursor lies at its series' depth: the mouse is taken back to that
// plane, so the lines run under the pointer and the pointer grabs them.
TEST_F(CursorTest, AtTheSeriesDepthTheCursorFollowsTheMouse)
{
    auto& deep = *new TDeepToolSeries(form.get());
    deep.InsertXY(0, 0);
    deep.InsertXY(10, 100);
    deep.SetParentChart(&chart);
    chart.SetView3D(true);
    tool.SetSeries(&deep);
    tool.SetUseSeriesZ(true);
    tool.SetFollowMouse(true);
    Frame();
    // The projections below use 30 as a plain number, so the test stops if the series is not at
    // that depth.
    ASSERT_EQ(deep.DepthRange().start, 30);
    TCanvas3D& canvas = *chart.Canvas3D();
    const TChartAxis& bottom = *chart.BottomAxis();
    const TChartAxis& left = *chart.LeftAxis();
    // If both depths fell on the same pixel, the checks below would pass even for a tool that
    // ignores depth.
    const TPoint shifted = canvas.ProjectXYZ(0, 0, 30), flat = canvas.ProjectXYZ(0, 0, 0);
    ASSERT_NE(shifted, flat) << "the depth moves the picture";
    for (const double x : {3.0, 6.5}) {
        SCOPED_TRACE(x);
        const TPoint plane{bottom.ValueToPixel(x), left.ValueToPixel(40)};
        // The wanted point in the plane is projected to where it appears on the screen, and the
        // mouse goes there. The tool has to undo that projection to arrive at the plane point
        // again.
        const TPoint mouse = canvas.ProjectXYZ(plane.X, plane.Y, 30);
        testkit::MouseMove(chart, mouse.X, mouse.Y);
        // Projecting there and back rounds to whole pixels, hence the one pixel of slack. On an
        // axis of 300 pixels for 10 units that is about 0.033, within the 0.05 allowed for the
        // value.
        EXPECT_LE(std::abs(tool.CursorPoint().X - plane.X), 1);
        EXPECT_LE(std::abs(tool.CursorPoint().Y - plane.Y), 1);
        EXPECT_NEAR(tool.XValue(), x, 0.05);
    }
    tool.SetFollowMouse(false);
    const TPoint at = tool.CursorPoint();
    // CursorPoint is a place in the series' plane while HitTest takes a mouse position, so the
    // point is projected first.
    const TPoint mouse = canvas.ProjectXYZ(at.X, at.Y, 30);
    EXPECT_EQ(tool.HitTest(mouse.X, mouse.Y), 3);
}

}  // namespace
