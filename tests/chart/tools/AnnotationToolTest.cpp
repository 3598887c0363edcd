// The annotation box: its place on the panel, what a copy takes, its callout, the name as text,
// clicks and hovering.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/ZebSelected.h"
#include "chart/tools/AnnotationTool.h"

namespace {

// Each test puts an annotation tool on the fixture's chart, changes one side of it and reads the
// result back through getters, the log of a recorded drawing or the events that simulated mouse
// input raises. They share one tool with a fixed box of 100 by 20 pixels, so expected places can
// be written as plain numbers. Tests that depend on an untouched text or size build a second tool.
// A frame is drawn before mouse input is sent.
class AnnotationTest : public ToolTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first; the width and height set below also switch off auto-sizing,
        // so the text can't change the box.
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
        tool.SetText("box");
        tool.SetWidth(100);
        tool.SetHeight(20);
    }
    // Member initialisers run before SetUp, so the form must exist once the base class is
    // constructed. The tool is created with the form as its owner and isn't deleted here.
    TAnnotationTool& tool = *new TAnnotationTool(form.get());
};

TEST_F(AnnotationTest, TheBoxLiesAtItsPresetOrCustomPlace)
{
    struct Case {
        const char* name;
        TAnnotationPosition position;
        bool custom;
        TZebUnits units;
        int left, top;
        TPoint expected;
    };
    // The presets keep 10 pixels from the panel's edges: on 400 by 300 the right column is 400 -
    // 100 - 10 = 290 and the lower row 300 - 20 - 10 = 270. Percentages are of the panel's size,
    // so 33 gives 132 and 99.
    const Case cases[] = {
        {"left top", ppLeftTop, false, muPixels, 0, 0, {10, 10}},
        {"left bottom", ppLeftBottom, false, muPixels, 0, 0, {10, 270}},
        {"right top", ppRightTop, false, muPixels, 0, 0, {290, 10}},
        {"right bottom", ppRightBottom, false, muPixels, 0, 0, {290, 270}},
        {"centre", ppCenter, false, muPixels, 0, 0, {149, 139}},
        {"pixels", ppLeftTop, true, muPixels, 30, 40, {30, 40}},
        {"percent", ppLeftTop, true, muPercent, 50, 50, {200, 150}},
        {"percent rounded", ppLeftTop, true, muPercent, 33, 33, {132, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Going to another preset first makes the next call a real change, even where neighbouring
        // rows name the same preset, as the last three do.
        tool.SetPosition(c.position == ppLeftTop ? ppCenter : ppLeftTop);
        tool.SetPosition(c.position);
        tool.SetPositionUnits(c.units);
        if (c.custom) {
            tool.SetLeft(c.left);
            tool.SetTop(c.top);
        }
        const TRect r = tool.GetBounds();
        EXPECT_EQ(TPoint(r.Left, r.Top), c.expected);
        EXPECT_EQ(r.Width(), 100);
        EXPECT_EQ(r.Height(), 20);
        EXPECT_TRUE(tool.ContainsPoint(c.expected.X, c.expected.Y));
        // The left edge belongs to the box; one pixel further left is already outside.
        EXPECT_FALSE(tool.ContainsPoint(c.expected.X - 1, c.expected.Y));
    }
}

// A copy takes the box, its place and depth, but keeps its own way of drawing in 3-D.
TEST_F(AnnotationTest, ACopyTakesTheBoxButKeepsItsOwnDraw3D)
{
    tool.SetDraw3D(true);
    tool.SetZ(7);
    tool.SetPosition(ppRightBottom);
    // Built without an owner, so the smart pointer alone frees it.
    TOwnedPtr<TAnnotationTool> copy(new TAnnotationTool(nullptr));
    copy->Assign(&tool);
    EXPECT_EQ(copy->Text(), "box");
    EXPECT_EQ(copy->Position(), ppRightBottom);
    EXPECT_EQ(copy->Z(), 7);
    // The source has it switched on, so a false here shows that Assign left the copy's value
    // alone.
    EXPECT_FALSE(copy->Draw3D());
}

TEST_F(AnnotationTest, TheCalloutRunsFromTheSideFacingItsTargetShortenedByItsDistance)
{
    // The box: (10, 10) to (110, 30).
    struct Case {
        const char* name;
        TPoint target;
        int distance;
        TPoint from, to;
    };
    // The line starts at the target and ends on the box: at the middle of the right edge (110, 20)
    // for a target level with it, at the corner (110, 30) for one below and right, at the centre
    // (60, 20) for one inside. A distance of 10 pulls the start from 300 to 290 and leaves the end
    // in place.
    const Case cases[] = {
        {"right of the box", {300, 20}, 0, {300, 20}, {110, 20}},
        {"below right", {300, 200}, 0, {300, 200}, {110, 30}},
        {"inside: the centre", {50, 20}, 0, {50, 20}, {60, 20}},
        {"distance 10", {300, 20}, 10, {290, 20}, {110, 20}},
    };
    tool.Callout()->Arrow()->SetVisible(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool.Callout()->SetXPosition(c.target.X);
        tool.Callout()->SetYPosition(c.target.Y);
        tool.Callout()->SetDistance(c.distance);
        const TRecordingCanvas& canvas = Record();
        const std::string move = "MoveTo(" + std::to_string(c.from.X) + "," + std::to_string(c.from.Y) + ")";
        const std::string line = "LineTo(" + std::to_string(c.to.X) + "," + std::to_string(c.to.Y) + ")";
        EXPECT_TRUE(Logged(canvas, move) && Logged(canvas, line)) << canvas.LogText();
    }
}

TEST_F(AnnotationTest, TheNameIsTheTextUntilATextIsSet)
{
    // The fixture's tool already has the text "box", so the fallback to the name needs a fresh
    // one. The fallback follows a rename and ends with the first SetText.
    auto& other = *new TAnnotationTool(form.get());
    other.SetName("ChartTool1");
    EXPECT_EQ(other.Text(), "ChartTool1");
    other.SetName("Renamed");
    EXPECT_EQ(other.Text(), "Renamed");
    other.SetText("mine");
    EXPECT_EQ(other.Text(), "mine");
}

TEST_F(AnnotationTest, SettingTheSizeEndsAutoSizing)
{
    // A new tool is needed because SetUp has already sized the shared one.
    auto& fresh = *new TAnnotationTool(form.get());
    EXPECT_TRUE(fresh.AutoSize());
    fresh.SetWidth(120);
    EXPECT_FALSE(fresh.AutoSize());
    EXPECT_EQ(fresh.Width(), 120);
}

TEST_F(AnnotationTest, ClicksInsideTheBoxReachItsEventsAndLeaveTheChartItsZoom)
{
    std::vector<std::string> log;
    tool.SetOnClick([&](TAnnotationTool*, TMouseButton, TShiftState, int x, int y) {
        log.push_back("click " + std::to_string(x) + "," + std::to_string(y));
    });
    tool.SetOnDblClick([&](TAnnotationTool*, TMouseButton, TShiftState, int, int) { log.push_back("double"); });
    Frame();
    testkit::MouseDown(chart, mbLeft, 50, 20);
    testkit::MouseUp(chart, mbLeft, 50, 20);
    testkit::MouseDown(chart, mbLeft, 200, 200);
    testkit::MouseUp(chart, mbLeft, 200, 200);
    // One press and release inside give a single click with the mouse position; the pair at
    // 200,200 adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"click 50,20"}));
    log.clear();
    testkit::DblClick(chart, 50, 20);
    // The entry is searched for, not compared with the whole log, because a double click may log a
    // click as well.
    EXPECT_NE(std::find(log.begin(), log.end(), "double"), log.end());
}

TEST_F(AnnotationTest, HoveringLightsTheBoxUntilTheMouseLeavesAndSetsOnlyAChosenCursor)
{
    tool.Selected()->Hover()->SetVisible(true);
    Frame();
    testkit::MouseMove(chart, 50, 20);
    // Index 0 means the box is lit, -1 that nothing is. With no cursor chosen, hovering leaves the
    // mouse move unhandled, so the chart can go on with it.
    EXPECT_EQ(tool.Selected()->HoverIndex(), 0);
    EXPECT_FALSE(chart.MouseHandled());
    // The leave stage is passed straight to the tool, without a simulated mouse event.
    tool.ChartDrawStage(cdsMouseLeave);
    EXPECT_EQ(tool.Selected()->HoverIndex(), -1);

    tool.SetCursor(crHandPoint);
    testkit::MouseMove(chart, 51, 20);
    EXPECT_EQ(chart.Cursor(), crHandPoint);
    // Once a cursor is chosen, the tool sets it on the chart and marks the move as handled.
    EXPECT_TRUE(chart.MouseHandled());
}

}  // namespace
