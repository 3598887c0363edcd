// The colour band: its stripe in either order and clipped, its gradient, moving it whole and by
// its edges.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

class ColorBandTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        OnBottomAxis(series, tool);
    }
    TToolSeries& series = *new TToolSeries(form.get());
    TColorBandTool& tool = *new TColorBandTool(form.get());
};

TEST_F(ColorBandTest, TheStripeIsTheSameInEitherOrderAndClippedAtTheAxisEnds)
{
    struct Case {
        double start, end, rangeMax;
        bool empty;
        double left, right;
    };
    // In turn: a band in order, the same band reversed, one cut off by an axis that ends at 7, and
    // one wholly beyond the axis end. The last has no edges to compare, so its left and right are
    // not used.
    const Case cases[] = {
        {5, 10, 10, false, 5, 10}, {10, 5, 10, false, 5, 10}, {5, 10, 7, false, 5, 7}, {12, 15, 10, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        chart.BottomAxis()->ApplyRange(0, c.rangeMax);
        Frame();
        tool.SetStartValue(c.start);
        tool.SetEndValue(c.end);
        const TRect r = tool.BoundsRect();
        if (c.empty) {
            // A band out of view may have no width or no height; either counts as empty.
            EXPECT_TRUE(r.Width() <= 0 || r.Height() <= 0);
            continue;
        }
        EXPECT_EQ(r.Left, Pixel(c.left));
        EXPECT_EQ(r.Right, Pixel(c.right) + 1);  // the visible frame's pixel
        EXPECT_EQ(r.Top, chart.ChartRect().Top);
    }
}

TEST_F(ColorBandTest, AClippedBandShowsItsPartOfTheWholeGradient)
{
    tool.SetStartValue(5);
    tool.SetEndValue(10);
    tool.Gradient()->SetVisible(true);
    // The axis ends at 7 while the band runs on to 10, so 2 of its 5 units are in view.
    chart.BottomAxis()->ApplyRange(0, 7);
    for (const bool in3D : {false, true}) {
        SCOPED_TRACE(in3D ? "3-D" : "flat");
        chart.SetView3D(in3D);
        Frame();
        const TRecordingCanvas& canvas = Record();
        // Filled over the whole band, 5 to 10, within a clip to the part shown; in 3-D both at
        // the back of the chart.
        const int z = in3D ? chart.Depth3D() : 0;
        // Pixel(10) lies beyond the end of the axis, and that is wanted: colours spread over the
        // visible part alone would change as the band is scrolled.
        TPoint from{Pixel(5), chart.ChartRect().Top}, to{Pixel(10), chart.ChartRect().Bottom};
        if (in3D) {
            // The projection is that of the canvas just recorded, so Record() has to come before
            // it.
            from = recording->ProjectXYZ(from.X, from.Y, z);
            to = recording->ProjectXYZ(to.X, to.Y, z);
        }
        const std::string whole = "(" + std::to_string(from.X) + "," + std::to_string(from.Y) + "," +
                                  std::to_string(to.X) + "," + std::to_string(to.Y) + ")";
        bool filled = false;
        // A line counts when it begins with Fill and holds the whole rectangle, whatever kind of
        // fill it names.
        for (const std::string& line : canvas.Log())
            filled = filled || (line.rfind("Fill", 0) == 0 && line.find(whole) != std::string::npos);
        EXPECT_TRUE(filled) << whole << "\n" << canvas.LogText();
    }
}

TEST_F(ColorBandTest, AClickWithoutAMoveFiresOnClickAndADragMovesBothEnds)
{
    tool.SetStartValue(2);
    tool.SetEndValue(4);
    Frame();
    int clicks = 0, drags = 0;
    tool.SetOnClick([&](TObject*, TMouseButton, TShiftState, int, int) { ++clicks; });
    tool.SetOnDragging([&](TObject*) { ++drags; });
    // 3 is the middle of the band from 2 to 4, away from both edges, so the press takes hold of
    // the whole band and not of one end.
    testkit::MouseDown(chart, mbLeft, Pixel(3), Y());
    testkit::MouseUp(chart, mbLeft, Pixel(3), Y());
    EXPECT_EQ(clicks, 1);
    testkit::MouseDown(chart, mbLeft, Pixel(3), Y());
    testkit::MouseMove(chart, Pixel(6), Y());
    testkit::MouseUp(chart, mbLeft, Pixel(6), Y());
    // Still 1: a press that turned into a drag does not count as a click as well.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drags, 1);
    // Moving from 3 to 6 shifts the band by 3, so it starts at 5. Mouse positions are whole
    // pixels, hence the wide tolerance; the band's width of 2 does not depend on them and is
    // compared closely.
    EXPECT_NEAR(tool.StartValue(), 5, 0.05);
    EXPECT_NEAR(tool.EndValue() - tool.StartValue(), 2, 1e-9);
    // The line at the edge has to move with the band, or the next drag of that edge would begin in
    // the wrong place.
    EXPECT_DOUBLE_EQ(tool.StartLine()->Value(), tool.StartValue());
}

TEST_F(ColorBandTest, DraggingAnEdgeResizesTheBand)
{
    tool.SetStartValue(2);
    tool.SetEndValue(4);
    Frame();
    std::vector<std::string> log;
    tool.SetOnResizing([&](TObject*) { log.push_back("resizing"); });
    tool.SetOnResized([&](TObject*) { log.push_back("resized"); });
    // The press falls on the pixel of the end value, so it takes the end edge and the start stays
    // at 2.
    testkit::MouseDown(chart, mbLeft, Pixel(4), Y());
    testkit::MouseMove(chart, Pixel(8), Y());
    testkit::MouseUp(chart, mbLeft, Pixel(8), Y());
    EXPECT_DOUBLE_EQ(tool.StartValue(), 2);
    EXPECT_NEAR(tool.EndValue(), 8, 0.05);
    // One move and one release give one event each, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"resizing", "resized"}));
}

TEST_F(ColorBandTest, DraggableEdgesOfAHiddenBandStandAtTheNearestAxisEnd)
{
    tool.SetStartValue(12);
    tool.SetEndValue(15);
    tool.SetResizeEnd(false);
    Frame();
    // The start can still be dragged, so its line is shown at the axis end nearest to 12, where
    // the mouse can reach it.
    EXPECT_EQ(Pixel(tool.StartLine()->ShownValue()), chart.BottomAxis()->EndPixel());
    // The end cannot be resized, so its line keeps the real value, out of view.
    EXPECT_DOUBLE_EQ(tool.EndLine()->ShownValue(), 15);
}

TEST_F(ColorBandTest, APictureIsStretchedOverTheBandInPlaceOfItsFill)
{
    tool.SetStartValue(2);
    tool.SetEndValue(4);
    EXPECT_FALSE(tool.HasPicture());
    TBitmap red;
    // A plain red bitmap of 4 by 4 pixels, much smaller than the band: red in the middle of the
    // band shows that it was stretched.
    red.SetSize(4, 4);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 4, 4});
    tool.Picture()->Assign(&red);
    TRecordingCanvas& canvas = Record();
    EXPECT_TRUE(Logged(canvas, "StretchGraphic"));
    EXPECT_EQ(canvas.Bitmap().Canvas()->Pixels(Pixel(3), Y()), clRed);
    // Taking the picture away must also stop the stretching in the next frame.
    tool.SetPicture(nullptr);
    EXPECT_FALSE(tool.HasPicture());
    EXPECT_FALSE(Logged(Record(), "StretchGraphic"));
}

}  // namespace
