// The selector tool: what a press selects (annotations before the parts below them), the handles
// it shows, dragging a shape from the third pixel on, series switched off or freed, double
// clicks, and resizing the chart from its corner.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/SelectorTool.h"

namespace {

// Drives a selector tool with simulated mouse input on a small chart and checks what it selects,
// where its handles sit and which events it raises. SetUp attaches five points and the tool,
// counts OnSelected calls in a shared counter, and draws once, because the tests take their press
// positions from bounds that a drawing lays out. A test that adds a title, marks or an annotation
// draws again before it reads the new part's bounds. Handle positions are compared as ordered
// lists, so the order of the corners counts as well as their places.
class SelectorTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // Y alternates 10, 30, 10, 30, 10. On the fixed 0 to 100 axis set below, the line stays in
        // the lower third of the plot, which leaves the upper part free for presses on the back
        // wall.
        for (int i = 0; i < 5; ++i) line.InsertXY(i, 10 + 20 * (i % 2));
        line.SetParentChart(&chart);
        // Both axes leave automatic mode and get fixed ranges, so points added later by a test
        // don't rescale the plot.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        chart.BottomAxis()->ApplyRange(0, 4);
        chart.LeftAxis()->ApplyRange(0, 100);
        tool.SetParentChart(&chart);
        tool.SetOnSelected([this](TObject*) { ++selected; });
        Frame();
    }
    // Reads the legend's bounds at the time of the call, so a test that has dragged the legend
    // must call it again for the new middle.
    TPoint LegendMiddle() const
    {
        const TRect r = chart.Legend()->ShapeBounds();
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    // Draws after placing the annotation, so its box is laid out before a test presses on it. The
    // form owns the annotation, but a test may free it earlier and must not use the reference
    // afterwards.
    TAnnotationTool& Annotation(int left, int top, const char* text)
    {
        auto& annotation = *new TAnnotationTool(form.get());
        annotation.SetParentChart(&chart);
        annotation.SetText(text);
        annotation.SetLeft(left);
        annotation.SetTop(top);
        Frame();
        return annotation;
    }
    // Goes clockwise from the top left, the order in which the tool lists its handles. Right and
    // Bottom are taken as they are, without subtracting a pixel.
    static std::vector<TPoint> Corners(const TRect& r)
    {
        return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    }

    // Both objects are made before SetUp runs and belong to the form. A test may free them itself,
    // and from then on the reference is dangling.
    TLineSeries& line = *new TLineSeries(form.get());
    TSelectorTool& tool = *new TSelectorTool(form.get());
    int selected = 0;
};

TEST_F(SelectorTest, APressSelectsThePartUnderItAndAnnotationsComeFirstLastAddedFirst)
{
    // Empty space outside the plot: the chart itself, handles at the control's inner corners.
    testkit::Click(chart, 5, 295);
    EXPECT_EQ(tool.Part().Part, cpNone);
    // The centres lie 3 pixels inside the 400 x 300 control: 400 - 3 = 397 and 300 - 3 = 297. The
    // 6 pixel square around the first centre (3, 3) is the rectangle (0,0,6,6) looked for in the
    // drawing record.
    EXPECT_EQ(tool.HandleCentres(), (std::vector<TPoint>{{3, 3}, {397, 3}, {397, 297}, {3, 297}}));
    EXPECT_TRUE(Logged(Record(), "Rectangle(0,0,6,6)"));

    const TPoint legend = LegendMiddle();
    testkit::Click(chart, legend.X, legend.Y);
    EXPECT_EQ(tool.Part().Part, cpLegend);
    EXPECT_EQ(tool.Shape(), chart.Legend());
    EXPECT_EQ(tool.HandleCentres(), Corners(chart.Legend()->ShapeBounds()));

    // Both annotations are placed to cover the middle of the legend, so one and the same point can
    // hit three parts: the later annotation, the earlier one, and the legend beneath.
    TAnnotationTool& below = Annotation(legend.X - 10, legend.Y - 5, "below");
    TAnnotationTool& above = Annotation(legend.X - 5, legend.Y - 5, "above");
    testkit::Click(chart, legend.X, legend.Y);
    EXPECT_EQ(tool.Annotation(), &above);
    EXPECT_EQ(tool.Shape(), above.Shape());
    EXPECT_EQ(tool.Part().Part, cpNone);
    // An inactive annotation no longer takes the press, so the same point now reaches the earlier
    // one.
    above.SetActive(false);
    testkit::Click(chart, legend.X, legend.Y);
    EXPECT_EQ(tool.Annotation(), &below);
    below.Free();
    EXPECT_EQ(tool.Annotation(), nullptr);
    EXPECT_TRUE(tool.HandleCentres().size() == 4u) << "a freed annotation leaves the chart's handles";

    // The bottom axis with its labels.
    const TRect labels = chart.BottomAxis()->GetLabelsArea();
    testkit::Click(chart, (labels.Left + labels.Right) / 2, (labels.Top + labels.Bottom) / 2);
    EXPECT_EQ(tool.Part().Part, cpAxis);
    EXPECT_EQ(tool.Part().AAxis, chart.BottomAxis());
    EXPECT_EQ(tool.HandleCentres(), Corners(labels));

    const TRect plot = chart.ChartRect();
    // Ten pixels below the plot's top edge is well above the line, whose highest value is 30 of
    // 100, so the press meets the back wall and not the series.
    testkit::Click(chart, (plot.Left + plot.Right) / 2, plot.Top + 10);
    EXPECT_EQ(tool.Part().Part, cpChartRect);
    EXPECT_EQ(tool.Wall(), static_cast<TChartWall*>(chart.BackWall()));
    EXPECT_EQ(tool.HandleCentres(), Corners(plot));
    // Six presses were made up to here, and the count matches them.
    EXPECT_EQ(selected, 6) << "freeing the annotation tells nothing";
}

TEST_F(SelectorTest, TitlesAndMarksGetTheirHandles)
{
    chart.Title()->Lines()->Add("Tilt");
    line.Marks().SetVisible(true);
    Frame();
    const TRect title = chart.Title()->ShapeBounds();
    testkit::Click(chart, (title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2);
    EXPECT_EQ(tool.Part().Part, cpTitle);
    EXPECT_EQ(tool.Shape(), chart.Title());
    EXPECT_EQ(tool.HandleCentres(), Corners(title));

    chart.LeftAxis()->Title()->SetCaption("Degrees");
    Frame();
    const TRect axisTitle = chart.LeftAxis()->Title()->ShapeBounds();
    testkit::Click(chart, (axisTitle.Left + axisTitle.Right) / 2, (axisTitle.Top + axisTitle.Bottom) / 2);
    EXPECT_EQ(tool.Part().Part, cpAxisTitle);
    // The left axis' title stands upright: its handles box the turned text about the same centre.
    const std::vector<TPoint> upright = tool.HandleCentres();
    ASSERT_EQ(upright.size(), 4u);
    // ShapeBounds gives the axis title's box as if the text lay flat, so width and height swap:
    // the handles are as far apart across as the box is high. The centre may differ by one pixel
    // through integer halving.
    EXPECT_EQ(upright[1].X - upright[0].X, axisTitle.Height());
    EXPECT_EQ(upright[3].Y - upright[0].Y, axisTitle.Width());
    EXPECT_NEAR((upright[0].Y + upright[3].Y) / 2, (axisTitle.Top + axisTitle.Bottom) / 2, 1);

    const TSeriesMarkPosition* mark = line.Marks().Positions().PositionAt(3);
    ASSERT_NE(mark, nullptr);
    const TRect box = mark->GetBounds();
    testkit::Click(chart, (box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2);
    EXPECT_EQ(tool.Part().Part, cpSeriesMarks);
    EXPECT_EQ(tool.Series(), &line);
    // Pressing one mark selects the marks of the whole series, so the handles are four corners for
    // each of the five marks, 20 in all, in point order.
    std::vector<TPoint> corners;
    for (int i = 0; i < line.Count(); ++i)
        for (const TPoint& p : Corners(line.Marks().Positions().PositionAt(i)->GetBounds())) corners.push_back(p);
    EXPECT_EQ(tool.HandleCentres(), corners);
}

TEST_F(SelectorTest, AShapeFollowsTheMouseFromTheThirdPixelOn)
{
    const TPoint from = LegendMiddle();
    const int left = chart.Legend()->Left(), top = chart.Legend()->Top();
    std::vector<std::string> events;
    tool.SetOnDragging([&](TObject*) { events.push_back("dragging"); });
    tool.SetOnDragged([&](TObject*) { events.push_back("dragged"); });
    struct Step {
        int dx, dy;
        int left, top;  // the legend's move so far
    };
    // Shakes of 1 and 2 pixels leave it; once 3 pixels off either way it follows every move.
    const Step steps[] = {{1, 0, 0, 0}, {2, -2, 0, 0}, {3, 1, 3, 1}, {4, 1, 4, 1}, {-6, 2, -6, 2}};
    testkit::MouseDown(chart, mbLeft, from.X, from.Y);
    EXPECT_TRUE(tool.Dragging());
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.dx) + "," + std::to_string(s.dy));
        testkit::MouseMove(chart, from.X + s.dx, from.Y + s.dy, {ssLeft});
        EXPECT_EQ(chart.Legend()->Left() - left, s.left);
        EXPECT_EQ(chart.Legend()->Top() - top, s.top);
    }
    testkit::MouseUp(chart, mbLeft, from.X - 6, from.Y + 2);
    // OnDragging comes for each of the five moves, even the two that leave the legend in place,
    // and OnDragged once at the release, which makes six.
    EXPECT_EQ(events.size(), std::size(steps) + 1);
    EXPECT_EQ(events.back(), "dragged");
    EXPECT_TRUE(chart.Legend()->CustomPosition());
    EXPECT_FALSE(tool.Dragging());

    // Two pixels and back: no move, no OnDragged; without AllowDrag no drag at all.
    events.clear();
    const TPoint again = LegendMiddle();
    testkit::MouseDown(chart, mbLeft, again.X, again.Y);
    testkit::MouseMove(chart, again.X + 2, again.Y + 2, {ssLeft});
    testkit::MouseUp(chart, mbLeft, again.X + 2, again.Y + 2);
    EXPECT_EQ(events, std::vector<std::string>{"dragging"});
    tool.SetAllowDrag(false);
    testkit::MouseDown(chart, mbLeft, again.X, again.Y);
    EXPECT_FALSE(tool.Dragging());
    testkit::MouseUp(chart, mbLeft, again.X, again.Y);
}

TEST_F(SelectorTest, AnAnnotationPlacedInPercentFollowsTheMouseInItsUnits)
{
    TAnnotationTool& note = Annotation(0, 0, "note");
    note.SetPositionUnits(muPercent);
    note.SetLeft(25);
    note.SetTop(20);
    Frame();
    const TRect panel = chart.GetPanelRect();
    const TRect box = note.GetBounds();
    // 25 percent must first land on a quarter of the panel's width, otherwise the pixel distances
    // below would not match the percentages expected.
    ASSERT_EQ(box.Left, panel.Left + panel.Width() / 4);
    testkit::MouseDown(chart, mbLeft, box.Left + 2, box.Top + 2);
    ASSERT_EQ(tool.Annotation(), &note);
    EXPECT_EQ(tool.HandleCentres(), Corners(box));
    // A tenth of the panel's width to the right, a tenth of its height down.
    testkit::MouseMove(chart, box.Left + 2 + panel.Width() / 10, box.Top + 2 + panel.Height() / 10, {ssLeft});
    // The move is turned back into percent before it is stored: 25 + 10 = 35 across and 20 + 10 =
    // 30 down.
    EXPECT_EQ(note.Left(), 35);
    EXPECT_EQ(note.Top(), 30);
    testkit::MouseUp(chart, mbLeft, box.Left + 2 + panel.Width() / 10, box.Top + 2 + panel.Height() / 10);
    EXPECT_EQ(note.GetBounds().Left, box.Left + panel.Width() / 10);
}

TEST_F(SelectorTest, ASelectedSeriesShowsHandlesOnItsPointsUntilItIsSwitchedOffOrFreed)
{
    // Selecting from code raises OnSelected just as a press does, hence the count of 1.
    tool.SetSeries(&line);
    EXPECT_EQ(tool.Part().Part, cpSeries);
    std::vector<TPoint> points;
    for (int i = 0; i < 5; ++i) points.push_back({line.PointScreenX(i), line.PointScreenY(i)});
    EXPECT_EQ(tool.HandleCentres(), points);
    EXPECT_EQ(selected, 1);

    // Switching the series off drops the selection and is reported, which brings the count to 2.
    // The selection has to be set again once the series is active.
    line.SetActive(false);
    EXPECT_EQ(tool.Part().Part, cpNone);
    EXPECT_EQ(tool.Series(), nullptr);
    EXPECT_EQ(selected, 2);

    line.SetActive(true);
    tool.SetSeries(&line);
    line.Free();
    EXPECT_EQ(tool.Series(), nullptr);
    // Drawing after the series is freed would reach a dead object if the tool still held it for
    // its handles.
    EXPECT_NO_FATAL_FAILURE(Record());

    // A tool freed with a selection tells nobody and leaves the chart's listeners.
    auto& other = *new TLineSeries(form.get());
    other.InsertXY(0, 1);
    other.SetParentChart(&chart);
    tool.SetSeries(&other);
    const int before = selected;
    tool.Free();
    EXPECT_EQ(selected, before);
    // With the tool gone, this change would call into freed memory if the tool were still
    // registered as a listener.
    other.SetActive(false);
    EXPECT_EQ(chart.Tools().Count(), 0);
}

TEST_F(SelectorTest, AManyPointSeriesShowsEveryNthPoint)
{
    for (int i = 5; i < 100; ++i) line.InsertXY(i * 0.04, 50);
    chart.BottomAxis()->ApplyRange(0, 4);
    tool.SetSeries(&line);
    Frame();
    const int first = line.FirstVisibleIndex(), last = line.LastVisibleIndex();
    // With all 100 points visible the indexes run from 0 to 99, so the step is 99 / 20 = 4 and the
    // handles number 99 / 4 + 1 = 25. A step of 1 would show no thinning, so that case is ruled
    // out first.
    const int step = (last - first) / 20;
    ASSERT_GT(step, 1);
    EXPECT_EQ(static_cast<int>(tool.HandleCentres().size()), (last - first) / step + 1);
}

TEST_F(SelectorTest, HoveringAPartSetsTheCursorButLetsAZoomInProgressGoOn)
{
    const TPoint legend = LegendMiddle();
    testkit::MouseMove(chart, legend.X, legend.Y);
    EXPECT_EQ(chart.Cursor(), crHandPoint);
    // A zoom started on the plot goes on over the series' line.
    const TRect plot = chart.ChartRect();
    testkit::MouseDown(chart, mbLeft, plot.Left + 5, plot.Top + 5);
    ASSERT_TRUE(chart.Zoom()->Active());
    const TPoint point{line.PointScreenX(2), line.PointScreenY(2)};
    testkit::MouseMove(chart, point.X, point.Y, {ssLeft});
    // The zoom's corner has moved to the mouse, so the selector did not swallow the move although
    // a selectable point lies under it.
    EXPECT_EQ(chart.Zoom()->X1(), point.X);
    testkit::MouseUp(chart, mbLeft, point.X, point.Y);
}

TEST_F(SelectorTest, ADoubleClickChangesNothing)
{
    const TPoint legend = LegendMiddle();
    testkit::DblClick(chart, legend.X, legend.Y);
    EXPECT_EQ(selected, 1) << "only the first press selects";
    EXPECT_EQ(tool.Shape(), chart.Legend());
    // Sent straight to the tool at the empty spot where a plain press selects the chart itself.
    // With ssDouble in the shift state the legend stays selected.
    tool.HandleMouse(tmkDown, mbLeft, TShiftState{ssDouble}, 5, 295);
    EXPECT_EQ(tool.Shape(), chart.Legend());
    EXPECT_EQ(selected, 1);
}

TEST_F(SelectorTest, TheBottomRightCornerResizesTheChartWhenAllowed)
{
    chart.SetAlign(alClient);
    // The alignment has to take effect before the size is read, since the corner is found from the
    // width and height.
    testkit::Pump();
    const int width = chart.Width(), height = chart.Height();
    std::vector<std::string> events;
    tool.SetOnResizing([&](TObject*) { events.push_back("resizing"); });
    tool.SetOnResized([&](TObject*) { events.push_back("resized"); });

    testkit::MouseDown(chart, mbLeft, width - 8, height - 8);
    EXPECT_FALSE(tool.Resizing()) << "not allowed: the press selects";
    testkit::MouseUp(chart, mbLeft, width - 8, height - 8);

    tool.SetAllowResizeChart(true);
    testkit::MouseDown(chart, mbLeft, width - 8, height - 8);
    EXPECT_TRUE(tool.Resizing());
    // The press alone leaves the alignment as it is. It becomes alNone with the first move,
    // because a client-aligned control takes its size from its parent and could not keep the
    // dragged one.
    EXPECT_EQ(chart.Align(), alClient);
    testkit::MouseMove(chart, 300, 200, {ssLeft});
    EXPECT_EQ(chart.Align(), alNone);
    // The mouse position becomes the new size directly: the 8 pixels between the press and the
    // corner are not added.
    EXPECT_EQ(chart.Width(), 300);
    EXPECT_EQ(chart.Height(), 200);
    testkit::MouseUp(chart, mbLeft, 300, 200);
    EXPECT_EQ(events, (std::vector<std::string>{"resizing", "resized"}));
    EXPECT_FALSE(tool.Resizing());
}

}  // namespace
