// The rectangle: its first box, the edges it is grabbed by, dragging and resizing it.
#include <string>

#include "ToolFixture.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/RectangleTool.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Puts a rectangle tool with its default box on a chart and draws one frame before each test.
// Mouse input goes to the chart and not to the tool, so the tests also cover the way events reach
// it. Results are read back from the tool's bounds, the chart's cursor and rendered bitmaps. The
// box starts at 10 to 60 both ways, and the coordinates in the tests are chosen from that.
class RectangleTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
        Frame();
    }
    // The stop halfway makes the tool handle two moves in one drag. Bounds must depend on the end
    // point alone, and a drag must still count as one.
    void Drag(TMouseButton button, int x0, int y0, int x1, int y1)
    {
        testkit::MouseDown(chart, button, x0, y0);
        testkit::MouseMove(chart, (x0 + x1) / 2, (y0 + y1) / 2);
        testkit::MouseMove(chart, x1, y1);
        testkit::MouseUp(chart, button, x1, y1);
    }
    TRectangleTool& tool = *new TRectangleTool(form.get());
};

// The other tests compute their expected bounds from these defaults, so a changed default shows
// here first.
TEST_F(RectangleTest, ANewRectangleIsAFiftyPixelBoxAtTenTenSeeThroughWithoutShadow)
{
    EXPECT_EQ(tool.GetBounds(), (TRect{10, 10, 60, 60}));
    EXPECT_EQ(tool.Shape()->Transparency(), 75);
    EXPECT_EQ(tool.Shape()->Shadow()->LargestSize(), 0);
    EXPECT_FALSE(tool.AutoSize());
    EXPECT_EQ(tool.Cursor(), crHandPoint);
}

// Distance is measured to each edge, and a point near two edges belongs to the corner: (58,12) is
// 2 pixels from the right and 2 from the top. (35,13) is 3 from the top and still counts, while
// (15,35) is 5 from the left and finds no edge.
TEST_F(RectangleTest, EdgesAndCornersAreFoundWithinThreePixelsAndShowTheirCursor)
{
    struct Case {
        int x, y;
        TBoxGrip edge;
        TCursor cursor;
    };
    const Case cases[] = {
        {12, 12, TBoxGrip::LeftTop, crSizeNWSE},     {10, 58, TBoxGrip::LeftBottom, crSizeNESW},
        {11, 35, TBoxGrip::Left, crSizeWE},          {35, 13, TBoxGrip::Top, crSizeNS},
        {58, 12, TBoxGrip::RightTop, crSizeNESW},    {59, 35, TBoxGrip::Right, crSizeWE},
        {60, 60, TBoxGrip::RightBottom, crSizeNWSE}, {35, 60, TBoxGrip::Bottom, crSizeNS},
        {15, 35, TBoxGrip::None, crHandPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(tool.HitEdge(c.x, c.y), c.edge);
        testkit::MouseMove(chart, c.x, c.y);
        EXPECT_EQ(chart.Cursor(), c.cursor);
        // The move counts as handled even where no edge is found, since the point still lies on
        // the box.
        EXPECT_TRUE(chart.MouseHandled());
    }
    EXPECT_EQ(tool.HitEdge(100, 100), TBoxGrip::None);
    // With resizing off the same corner shows the hand, the cursor for moving the box.
    tool.SetAllowResize(false);
    testkit::MouseMove(chart, 12, 12);
    EXPECT_EQ(chart.Cursor(), crHandPoint);
}

// A press inside moves the box: 100 across and 50 down turn {10,10,60,60} into {110,60,160,110}. A
// press on the corner moves only the two edges that meet there, giving {110,60,200,130}. The right
// button is tried at both kinds of place.
TEST_F(RectangleTest, TheLeftButtonDragsAndResizesAndTheRightDoesNeither)
{
    Drag(mbRight, 35, 35, 135, 85);
    EXPECT_EQ(tool.GetBounds(), (TRect{10, 10, 60, 60}));
    Drag(mbRight, 60, 60, 100, 100);
    EXPECT_EQ(tool.GetBounds(), (TRect{10, 10, 60, 60}));

    int dragged = 0, resized = 0;
    tool.SetOnDragged([&](TObject*) { ++dragged; });
    tool.SetOnResized([&](TObject*) { ++resized; });
    Drag(mbLeft, 35, 35, 135, 85);
    EXPECT_EQ(tool.GetBounds(), (TRect{110, 60, 160, 110}));
    Drag(mbLeft, 160, 110, 200, 130);
    EXPECT_EQ(tool.GetBounds(), (TRect{110, 60, 200, 130}));
    // One event for each drag, although each drag holds two moves, and neither event fires for the
    // other action.
    EXPECT_EQ(dragged, 1);
    EXPECT_EQ(resized, 1);
    // The right edge past the left one: 3 pixels remain.
    Drag(mbLeft, 200, 95, 20, 95);
    EXPECT_EQ(tool.GetBounds(), (TRect{110, 60, 113, 130}));
}

// The mouse moves 200 by 150 pixels on a chart of 400 by 300, which is half of each side, so 50
// and 50 are stored. The size is still in pixels and stays 50 by 50.
TEST_F(RectangleTest, InPercentADragStoresTheCornerAsPercentOfTheChart)
{
    // The unit is set before left and top, so the two zeros are taken as percent.
    tool.SetPositionUnits(muPercent);
    tool.SetLeft(0);
    tool.SetTop(0);
    Drag(mbLeft, 20, 20, 220, 170);
    EXPECT_EQ(tool.Left(), 50);
    EXPECT_EQ(tool.Top(), 50);
    EXPECT_EQ(tool.GetBounds(), (TRect{200, 150, 250, 200}));
}

// CaptureArea(true) has to leave the box out of the picture and restore the Active state it found,
// whether that was on or off.
TEST_F(RectangleTest, CaptureAreaTakesTheChartUnderTheBoxWithOrWithoutTheTool)
{
    // An opaque red box makes the test decisive: if the box were drawn, its middle pixel would be
    // plain red.
    tool.Shape()->SetColor(clRed);
    tool.Shape()->SetTransparency(0);
    Frame();
    TColor under = clNone;
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active);
        tool.SetActive(active);
        const std::unique_ptr<TBitmap> picture = tool.CaptureArea(true);
        EXPECT_EQ(picture->Width(), 50);
        EXPECT_EQ(picture->Height(), 50);
        under = picture->Canvas()->Pixels(25, 25);
        EXPECT_NE(under, clRed) << "drawn without the box";
        EXPECT_EQ(tool.Active(), active);
    }
    tool.SetActive(true);
    Frame();
    const std::unique_ptr<TBitmap> shown = tool.CaptureArea(false);
    EXPECT_EQ(shown->Width(), 50);
    // The box as shown is compared only where the canvas keeps a buffer bitmap.
    if (chart.Canvas3D()->BufferBitmap()) {
        EXPECT_NE(shown->Canvas()->Pixels(25, 25), under) << "the box as shown";
    }
}

// The box is see-through; what the chart draws after it is not, on either canvas.
TEST_F(RectangleTest, ToolsDrawnAfterTheSeeThroughBoxStayOpaque)
{
    // Attached after the rectangle from SetUp, so it is drawn later. It covers 200 to 240 by 100
    // to 130, and the pixel tested, (220,115), is its middle. Any transparency left over from the
    // rectangle would lighten the black there.
    auto* after = new TAnnotationTool(form.get());
    after->SetParentChart(&chart);
    after->Shape()->Shadow()->SetSize(0);
    after->Shape()->SetColor(clBlack);
    after->SetLeft(200);
    after->SetTop(100);
    after->SetWidth(40);
    after->SetHeight(30);
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        chart.SetCanvasClassName(canvasClass);
        TBitmap picture(400, 300, pf24bit);
        chart.RenderTo(picture.Canvas(), chart.GetPanelRect());
        EXPECT_EQ(ColorToRGB(picture.Canvas()->Pixels(220, 115)), ColorToRGB(clBlack));
    }
}

}  // namespace
