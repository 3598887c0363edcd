// Zoom and panning settings, the rubber band and the panel background.
#include <cstdlib>
#include <functional>
#include <vector>

#include "CoreGolden.h"
#include "MainWindowLook.h"
#include "PanelFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/support/Golden.h"

namespace {

// Checks how a zoom object keeps its settings and computes the drag rectangle, and how a panel
// paints its rubber band, background image, gradient and shadow. The settings tests work on a bare
// zoom object; the drawing tests render a panel and then look at single pixels, whole buffers,
// golden pictures, recorded calls, or the counters for draws and resamplings. MakeQuarters
// supplies the background pictures, and Pixels turns a bitmap into a list that can be compared
// before and after. The rubber band test depends on its order: render, start the drag, set the
// second corner, paint the band, then remove it.
class BackgroundTest : public PanelSuite {};

// Four coloured quarters with a white cross between them, so placement and scaling show.
TOwnedPtr<TBitmap> MakeQuarters(int width, int height)
{
    TOwnedPtr<TBitmap> b(new TBitmap(width, height, pf24bit));
    TCanvas& c = *b->Canvas();
    const TColor colors[] = {clRed, clLime, clBlue, clYellow};
    for (int i = 0; i < 4; ++i) {
        c.Brush()->SetColor(colors[i]);
        // The index runs row by row: i = 3 in a 64 by 48 bitmap gives x = 32, y = 24, the yellow
        // quarter at the bottom right. The halves are whole numbers, so an odd size would leave
        // the last column or row unfilled; the callers pass even sizes.
        const int x = (i % 2) * width / 2, y = (i / 2) * height / 2;
        c.FillRect({x, y, x + width / 2, y + height / 2});
    }
    c.Brush()->SetColor(clWhite);
    // The cross has to follow the quarters, which would otherwise paint over it. Each bar is two
    // pixels thick: at width 64 it covers columns 31 and 32.
    c.FillRect({width / 2 - 1, 0, width / 2 + 1, height});
    c.FillRect({0, height / 2 - 1, width, height / 2 + 1});
    return b;
}

TEST_F(BackgroundTest, ZoomAssignLeavesMinimumPixelsWheelAndUpLeftZooms)
{
    TZebZoom source, target;
    source.SetAllow(false);
    source.SetAnimated(true);
    source.SetAnimatedSteps(3);
    source.Brush()->SetColor(clRed);
    source.SetDirection(tzdVertical);
    source.SetFullRepaint(true);
    source.SetHistory(true);
    source.SetKeepAspectRatio(true);
    source.SetKeyShift(TShiftState{ssCtrl});
    source.SetMouseButton(mbMiddle);
    source.Pen()->SetWidth(5);
    // These last three settings are the ones Assign leaves out. Their values here differ from the
    // 16, pmwNone and false expected of the target, so copying one of them would fail the test.
    source.SetMinimumPixels(40);
    source.SetMouseWheel(pmwInverted);
    source.SetUpLeftZooms(true);

    target.Assign(&source);
    EXPECT_FALSE(target.Allow());
    EXPECT_TRUE(target.Animated());
    EXPECT_EQ(target.AnimatedSteps(), 3);
    EXPECT_EQ(target.Brush()->Color(), clRed);
    EXPECT_EQ(target.Direction(), tzdVertical);
    EXPECT_TRUE(target.FullRepaint());
    EXPECT_TRUE(target.History());
    EXPECT_TRUE(target.KeepAspectRatio());
    EXPECT_EQ(target.KeyShift(), TShiftState{ssCtrl});
    EXPECT_EQ(target.MouseButton(), mbMiddle);
    EXPECT_EQ(target.Pen()->Width(), 5);
    EXPECT_EQ(target.MinimumPixels(), 16);
    EXPECT_EQ(target.MouseWheel(), pmwNone);
    EXPECT_FALSE(target.UpLeftZooms());
}

TEST_F(BackgroundTest, SwitchingHistoryOffEmptiesTheSnapshotList)
{
    TZebZoom zoom;
    zoom.SetHistory(true);
    // The list must hold something before history is switched off; otherwise a count of 0 would
    // prove nothing.
    zoom.GetHistoryList()->Add();
    zoom.GetHistoryList()->Add();
    zoom.SetHistory(false);
    EXPECT_EQ(zoom.GetHistoryList()->Count(), 0);
}

TEST_F(BackgroundTest, TheZoomPenAndBrushStartWithTheirDefaults)
{
    TZebZoom zoom;
    // Asked before the first call of Pen(), so the answer describes a zoom whose pen has not been
    // requested yet.
    EXPECT_FALSE(zoom.HasPen());
    EXPECT_EQ(zoom.Pen()->Color(), clSilver);
    EXPECT_EQ(zoom.Pen()->Width(), 3);
    EXPECT_EQ(zoom.Pen()->EndStyle(), esFlat);
    EXPECT_FALSE(zoom.Pen()->IsEndStyleStored());
    EXPECT_EQ(zoom.Brush()->Color(), clWhite);
    EXPECT_EQ(zoom.Brush()->Style(), bsClear);
    // Null is a valid argument and leaves the zoom without a pen, even after Pen() has handed one
    // out.
    zoom.SetPen(nullptr);
    EXPECT_FALSE(zoom.HasPen());
}

// One drag from x0, y0 to x, y, with x1, y1 as the corner expected after the correction. The chart
// rectangle matters through its ratio of width to height.
struct AspectCase {
    const char* name;
    TRect chart;
    int x0, y0, x, y;
    int x1, y1;
};

TEST_F(BackgroundTest, ApplyAspectRatioKeepsTheChartRectanglesShape)
{
    // The larger movement, measured against the ratio, wins and the other is derived from it. In
    // the first case 100 across and 20 down at ratio 2 becomes 50 down, so y1 = 10 + 50 = 60. In
    // the second, 50 down asks for 100 across, so x1 = 110. In the fourth, 80 to the right makes
    // the height +40 although the drag went up, so y1 = 140.
    const AspectCase cases[] = {
        // ratio 2: a wide drag keeps its width, the height follows
        {"wider than the chart", {0, 0, 200, 100}, 10, 10, 110, 30, 110, 60},
        {"taller than the chart", {0, 0, 200, 100}, 10, 10, 30, 60, 110, 60},
        {"up and to the left", {0, 0, 200, 100}, 100, 100, 20, 90, 20, 60},
        {"a wide drag upwards follows the horizontal sign", {0, 0, 200, 100}, 100, 100, 180, 90, 180, 140},
        {"no vertical movement counts as ratio 1", {0, 0, 100, 100}, 10, 10, 50, 10, 50, 50},
        {"a chart without height counts as ratio 1", {0, 50, 100, 50}, 0, 0, 40, 10, 40, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZebZoom zoom;
        zoom.StartDrag(c.x0, c.y0);
        zoom.ApplyAspectRatio(c.chart, c.x, c.y);
        EXPECT_EQ(zoom.X1(), c.x1);
        EXPECT_EQ(zoom.Y1(), c.y1);
    }
}

TEST_F(BackgroundTest, OrderCornersSwapsEachAxisOnItsOwn)
{
    TZebZoom zoom;
    zoom.StartDrag(50, 10);
    // Here x runs backwards (50 to 20) while y is already in order (10 to 40). Swapping both axes
    // together would turn the rectangle upside down.
    zoom.SetX1(20), zoom.SetY1(40);
    zoom.OrderCorners();
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((TRect{zoom.X0(), zoom.Y0(), zoom.X1(), zoom.Y1()}), (TRect{20, 10, 50, 40}));
}

std::vector<TColor> Pixels(TBitmap& bitmap)
{
    std::vector<TColor> out;
    // Row by row, so pixel x, y is found at index y * width + x. The rubber band test relies on
    // this order when it looks up a single pixel.
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) out.push_back(bitmap.Canvas()->Pixels(x, y));
    return out;
}

TEST_F(BackgroundTest, TheRubberBandDrawnTwiceRestoresEveryPixel)
{
    for (bool withBrush : {false, true}) {
        SCOPED_TRACE(withBrush ? "with a zoom brush" : "pen only");
        TTestPanel panel(nullptr);
        MainWindowLook(panel);
        TBitmap window;
        testkit::RenderToBitmap(panel, window);
        TBitmap* buffer = panel.Canvas3D()->BufferBitmap();
        ASSERT_NE(buffer, nullptr);
        // The snapshot is taken after the first render, when the buffer holds the finished panel.
        // The same buffer pointer serves for the rest of the pass, so the later renders must keep
        // that buffer.
        const std::vector<TColor> before = Pixels(*buffer);

        if (withBrush) panel.Zoom()->Brush()->SetStyle(bsSolid);
        // The band spans 100, 80 to 400, 300, so the pixel at 100, 200 probed below lies on its
        // left edge.
        panel.Zoom()->StartDrag(100, 80);
        panel.Zoom()->SetX1(400), panel.Zoom()->SetY1(300);
        panel.PaintZoomFrame();
        EXPECT_NE(Pixels(*buffer), before);
        // The window shows the band from the buffer without drawing the chart again.
        testkit::RenderToBitmap(panel, window);
        EXPECT_EQ(panel.Draws, 1);
        EXPECT_EQ(window.Canvas()->Pixels(100, 200), buffer->Canvas()->Pixels(100, 200));
        // The index assumes a buffer 697 pixels wide, the width MainWindowLook has to give the
        // panel; another width would pick a different pixel.
        EXPECT_NE(window.Canvas()->Pixels(100, 200), before[200 * 697 + 100]);

        // The second drawing cancels the first only while the corners stay as they were, so
        // nothing may move the drag between the two calls.
        panel.RepaintZoomFrame();
        EXPECT_EQ(Pixels(*buffer), before);
        testkit::RenderToBitmap(panel, window);
        EXPECT_EQ(panel.Draws, 1);
        EXPECT_EQ(window.Canvas()->Pixels(100, 200), before[200 * 697 + 100]);
    }
}

TEST_F(BackgroundTest, WithFullRepaintTheRubberBandIsRemovedByRedrawing)
{
    TTestPanel panel(nullptr);
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    panel.Zoom()->SetFullRepaint(true);
    panel.Zoom()->StartDrag(10, 10);
    // With full repaint on, this call makes the next render draw the panel again, which raises the
    // counter to 2; in the test above it stays at 1.
    panel.RepaintZoomFrame();
    testkit::RenderToBitmap(panel, window);
    EXPECT_EQ(panel.Draws, 2);
}

TEST_F(BackgroundTest, TheMainWindowsEmptyPanel)
{
    TTestPanel panel(nullptr);
    MainWindowLook(panel);
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    testsupport::ExpectMatchesGolden(window, CoreGoldenDir, "panel_main_window");
}

// The name completes the golden picture's file name, and setup adjusts the back image after the
// settings shared by all cases.
struct ImageModeCase {
    const char* name;
    std::function<void(TBackImage&)> setup;
};

TEST_F(BackgroundTest, BackImageModes)
{
    const auto picture = MakeQuarters(64, 48);
    const auto large = MakeQuarters(320, 240);
    const ImageModeCase cases[] = {
        {"stretch", [](TBackImage& b) { b.SetMode(pbmStretch); }},
        {"stretch_low", [](TBackImage& b) { b.SetMode(pbmStretch), b.SetDrawQuality(sqLow); }},
        {"tile", [](TBackImage& b) { b.SetMode(pbmTile); }},
        {"center", [](TBackImage& b) { b.SetMode(pbmCenter); }},
        {"custom_unscaled",
         [](TBackImage& b) {
             // The two custom cases share the corner 20, 10 and differ in right and bottom: 0, 0
             // here and 100, 30 in the next one.
             b.SetMode(pbmCustom), b.SetCustomBounds({20, 10, 0, 0});
         }},
        {"custom_stretched",
         [](TBackImage& b) {
             b.SetMode(pbmCustom), b.SetCustomBounds({20, 10, 100, 30});
         }},
        {"center_larger",
         [&large](TBackImage& b) {
             b.SetMode(pbmCenter);
             b.SetGraphic(large.get());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTestPanel panel(nullptr);
        panel.SetBounds(0, 0, 200, 120);
        panel.SetColor(clGray);
        panel.BackImage()->SetGraphic(picture.get());
        // Runs after the common picture is set, so that a case can replace it, as center_larger
        // does. Each case has a new panel, so no mode carries over.
        c.setup(*panel.BackImage());
        TBitmap window;
        testkit::RenderToBitmap(panel, window);
        testsupport::ExpectMatchesGolden(window, CoreGoldenDir, String("panel_back_image_") + c.name);
    }
}

TEST_F(BackgroundTest, ACentredImageLargerThanThePanelIsCentredAndClipped)
{
    const auto large = MakeQuarters(320, 240);
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 120);
    // Without this the bevel would cover the panel's edge, and the corner pixels checked below
    // would not show the picture.
    panel.SetBevelOuter(bvNone);
    panel.BackImage()->SetGraphic(large.get());
    panel.SetBackImageMode(pbmCenter);
    TBitmap window;
    // The picture starts at (200 - 320) / 2 = -60 and (120 - 240) / 2 = -60. Panel pixel 100, 30
    // therefore shows picture pixel 160, 90 on the vertical bar, and 199, 119 shows 259, 179 in
    // the yellow quarter.
    testkit::RenderToBitmap(panel, window);
    // The white cross of the picture lies on the panel's centre; its quarters reach the corners.
    EXPECT_EQ(window.Canvas()->Pixels(100, 30), clWhite);
    EXPECT_EQ(window.Canvas()->Pixels(30, 60), clWhite);
    EXPECT_EQ(window.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(window.Canvas()->Pixels(199, 119), clYellow);
}

TEST_F(BackgroundTest, AGradientLiesOverTheImageOnlyWhenAColourIsTransparent)
{
    const auto picture = MakeQuarters(64, 48);
    for (int transparency : {0, 50}) {
        SCOPED_TRACE(transparency);
        TTestPanel panel(nullptr);
        panel.SetBounds(0, 0, 200, 120);
        panel.SetBevelOuter(bvNone);
        panel.BackImage()->SetGraphic(picture.get());
        panel.BackImage()->SetDrawQuality(sqLow);
        TZebGradient& g = *panel.Gradient();
        // Both ends are black and get the same transparency, so the gradient has one colour
        // throughout and the probed pixel does not depend on its position along the gradient.
        g.SetStartColor(clBlack);
        g.SetEndColor(clBlack);
        g.Colors()->Items(0)->SetTransparency(static_cast<TZebTransparency>(transparency));
        g.Colors()->Items(1)->SetTransparency(static_cast<TZebTransparency>(transparency));
        g.SetVisible(true);
        TBitmap window;
        testkit::RenderToBitmap(panel, window);
        const TColor top = window.Canvas()->Pixels(20, 20);
        if (transparency == 0)
            EXPECT_EQ(top, clRed);  // the image covers the gradient
        else
            EXPECT_NE(top, clRed);  // the gradient is painted again over it
    }
}

TEST_F(BackgroundTest, ASmoothlyStretchedImageIsResampledOncePerSize)
{
    const auto picture = MakeQuarters(64, 48);
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 120);
    panel.BackImage()->SetGraphic(picture.get());
    TBitmap window;
    testkit::RenderToBitmap(panel, window);
    // Forces a real second draw; rendering an unchanged panel again would just copy the buffer and
    // say nothing about resampling.
    panel.Invalidate();
    testkit::RenderToBitmap(panel, window);
    EXPECT_EQ(panel.Draws, 2);
    EXPECT_EQ(panel.BackImage()->ResampleCount(), 1);
    // A new width makes the stored result useless, so the count goes to 2. A new picture at the
    // same panel size, below, brings it to 3.
    panel.SetBounds(0, 0, 220, 120);
    testkit::RenderToBitmap(panel, window);
    EXPECT_EQ(panel.BackImage()->ResampleCount(), 2);
    const auto other = MakeQuarters(32, 32);
    panel.BackImage()->SetGraphic(other.get());
    testkit::RenderToBitmap(panel, window);
    EXPECT_EQ(panel.BackImage()->ResampleCount(), 3);
}

TEST_F(BackgroundTest, ARoundedPanelDrawsItsShadowRoundedAndUnrotated)
{
    TTestPanel panel(nullptr);
    panel.SetBounds(0, 0, 200, 120);
    panel.SetBorderRound(10);
    panel.Shadow()->SetSize(6);
    panel.Shadow()->SetTransparency(0);
    auto* recording = new TRecordingCanvas(200, 120);
    panel.ReplaceCanvas(recording);
    panel.SetBufferedDisplay(false);
    panel.RenderTo(recording->Bitmap().Canvas(), panel.GetPanelRect());
    const auto calls = recording->Calls("RoundRect");
    ASSERT_FALSE(calls.empty());
    // The shadow: the panel's rectangle less 7 at the bottom right, moved by 6, corners of 10.
    EXPECT_EQ(calls.front().rfind("RoundRect(6,6,199,119,10,10)", 0), 0u) << recording->LogText();
}

}  // namespace
