/*
 * Checks the GDI canvas from the rounding of projected points up to whole drawn sheets. Small
 * fixtures put a canvas over a bitmap in memory; PrepareView binds the target before anything is
 * drawn, and views with depth call SetupProjection after it. The tests then read pixels back,
 * record the polygons a solid is made of, or draw the same thing in two ways and count the pixels
 * that differ. The last group compares complete drawings with stored pictures, so a change in any
 * drawing step shows there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <limits>
#include <memory>
#include <string>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiConsts.h"
#include "tests/chart/support/RgbColor.h"

namespace {

// Turns a point into "x,y", so tables can hold expected points as text and a failure prints both
// coordinates.
std::string pointText(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// A canvas prepared for a 3-D frame over chart with depth, the options set up by the case.
struct TProjectionFixture {
    TZebCanvas3D canvas;
    TView3DOptions options;
    TBitmap window{10, 10, pf32bit};

    // Takes up the options as they stand, so a test changes them first and calls this again after
    // each later change. Buffering is off, which binds the canvas straight to the small window;
    // the projected points may lie far outside it because nothing is drawn.
    void Prepare(const TRect& chart, int depth, bool is3D = true)
    {
        canvas.SetBuffered(false);
        canvas.PrepareView(window.Canvas(), &options, clWhite, is3D, {0, 0, 10, 10});
        canvas.SetupProjection(depth, chart, chart);
    }
};

}  // namespace

TEST(GdiCanvas, DescriptionAndCapabilities)
{
    TZebCanvas3D canvas;
    EXPECT_EQ(canvas.GetDescription(), "GDI");
    EXPECT_EQ(canvas.GetSmoothingKind(), 0);
    EXPECT_FALSE(canvas.IsTrue3D());
    EXPECT_FALSE(canvas.PrefersVectorShapes());
    EXPECT_FALSE(canvas.UsesWorldCoordinates());
    // A new canvas is set to buffered but has no bitmap yet. That is why inverted drawing is
    // refused below until PrepareView has run once.
    EXPECT_TRUE(canvas.GetBuffered());
    EXPECT_DOUBLE_EQ(canvas.FontZoom(), 100.0);
    EXPECT_TRUE(canvas.FontZoomActive());
    // Inverted drawing needs the buffer: windows are refreshed from it.
    EXPECT_FALSE(canvas.CanDrawInverted());
    TBitmap window(8, 8, pf32bit);
    canvas.PrepareView(window.Canvas(), nullptr, clWhite, false, {0, 0, 8, 8});
    EXPECT_TRUE(canvas.CanDrawInverted());
}

TEST(GdiCanvas, PixelRoundSaturates)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN becomes 0, and values
    // outside the range of int stop at its ends, where a plain cast would be undefined.
    const struct {
        long double value;
        int expected;
    } cases[] = {
        {2.5L, 2},
        {3.5L, 4},
        {-2.5L, -2},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
        {1e300L, std::numeric_limits<int>::max()},
        {-std::numeric_limits<long double>::infinity(), std::numeric_limits<int>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(PixelRound(c.value), c.expected) << static_cast<double>(c.value);
    // Rounded first, then moved: 2.5 + 1 is 3, not 4; far points stay at the end of the range.
    const struct {
        long double value, offset;
        int expected;
    } moved[] = {
        {2.5L, 1, 3},
        {3.5L, -1, 3},
        {std::numeric_limits<long double>::quiet_NaN(), 7, 7},
        {std::numeric_limits<long double>::infinity(), 100, std::numeric_limits<int>::max()},
        {-1e30L, -100, std::numeric_limits<int>::min()},
        {std::numeric_limits<int>::max() - 1.0L, 5, std::numeric_limits<int>::max()},
    };
    for (const auto& c : moved) EXPECT_EQ(PixelRoundAt(c.value, c.offset), c.expected) << static_cast<double>(c.value);
}

TEST(GdiCanvas, APerspectiveDenominatorOfZeroSaturates)
{
    // Rotation and elevation 0, perspective 60 over a chart one pixel wide: p = 0.5, so a point
    // 2 pixels in front of the centre has a denominator of exactly 0.
    TProjectionFixture f;
    f.options.SetOrthogonal(false);
    f.options.SetElevation(0);
    f.options.SetRotation(0);
    f.options.SetTilt(0);
    f.options.SetPerspective(60);
    // The large offset shows that moving a saturated coordinate does not overflow: the right point
    // stays at the largest int, while the centre point ends up at exactly 1000.
    f.options.SetHorizOffset(1000);
    f.Prepare({0, 0, 1, 10}, 4);
    // The first point lies off the centre in x, so a division by 0 sends it to infinity. The
    // second lies on the centre, where 0 over 0 is NaN and counts as 0 before the offset, as in
    // the rounding cases above.
    const TPoint right = f.canvas.ProjectXYZ(5, 5, 0), centre = f.canvas.ProjectXYZ(0, 5, 0);
    EXPECT_EQ(right.X, std::numeric_limits<int>::max());
    EXPECT_EQ(right.Y, 5) << "no vertical offset: 0 times infinity gives the origin";
    EXPECT_EQ(centre.X, 1000);
    // The float projection has no int range to stop at, so its result is rounded here before it is
    // compared.
    TPointFloat p{5, 5};
    f.canvas.ProjectXYZFloat(p, 0);
    EXPECT_EQ(PixelRound(p.X), std::numeric_limits<int>::max());
}

TEST(GdiCanvas, Projection)
{
    // Each case sets its options, projects one point and compares the text. Zoom works about the
    // centre of the chart: with 200 percent and a centre of 50, 50 the point 10, 20 goes to (10 -
    // 50) * 2 + 50 = -30 and (20 - 50) * 2 + 50 = -10.
    const struct {
        const char* name;
        std::function<void(TView3DOptions&)> setup;
        TRect chart;
        int depth;
        TPoint3D point;
        const char* expected;
    } cases[] = {
        {"orthogonal z = 0 ignores the angle",
         [](TView3DOptions& o) { o.SetOrthoAngle(80); },
         {0, 0, 100, 100},
         20,
         {10, 20, 0},
         "10,20"},
        {"orthogonal zoom about the centre",
         [](TView3DOptions& o) { o.SetZoom(200); },
         {0, 0, 100, 100},
         20,
         {10, 20, 0},
         "-30,-10"},
        {"orthogonal 45 moves depth right and up", [](TView3DOptions&) {}, {0, 0, 100, 100}, 20, {50, 50, 10}, "60,40"},
        {"OrthoAngle 90 steps up by 1",
         [](TView3DOptions& o) { o.SetOrthoAngle(90); },
         {0, 0, 100, 100},
         20,
         {50, 50, 10},
         "60,40"},
        {"OrthoAngle 135 steps left",
         [](TView3DOptions& o) { o.SetOrthoAngle(135); },
         {0, 0, 100, 100},
         20,
         {50, 50, 10},
         "40,40"},
        {"offsets move the origin",
         [](TView3DOptions& o) {
             // The offsets are added after the projection: 50 + 7 and 50 - 3.
             o.SetHorizOffset(7);
             o.SetVertOffset(-3);
         },
         {0, 0, 100, 100},
         20,
         {50, 50, 0},
         "57,47"},
        {"2.5 rounds to 2, 3.5 to 4", [](TView3DOptions& o) { o.SetZoom(50); }, {0, 0, 0, 0}, 0, {5, 7, 0}, "2,4"},
        {"identity rotation scaled by zoom",
         [](TView3DOptions& o) {
             // With all angles and the perspective at 0 just the zoom is left: (60 - 50) * 1.5 +
             // 50 = 65 and (40 - 50) * 1.5 + 50 = 35. The depth of 7 has no influence.
             o.SetOrthogonal(false);
             o.SetElevation(0);
             o.SetRotation(0);
             o.SetPerspective(0);
             o.SetZoom(150);
         },
         {0, 0, 100, 100},
         20,
         {60, 40, 7},
         "65,35"},
        {"rotation by 90 turns depth into x",
         [](TView3DOptions& o) {
             // Depth is turned about the middle of the chart's depth of 20. The point at 30 lies
             // 20 behind that middle, and the quarter turn makes this 20 pixels to the left: 50 -
             // 20 = 30.
             o.SetOrthogonal(false);
             o.SetElevation(0);
             o.SetRotation(90);
             o.SetPerspective(0);
         },
         {0, 0, 100, 100},
         20,
         {50, 50, 30},
         "30,50"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, so options set by one case cannot reach the next.
        TProjectionFixture f;
        c.setup(f.options);
        f.Prepare(c.chart, c.depth);
        EXPECT_EQ(pointText(f.canvas.ProjectXYZ(c.point.X, c.point.Y, c.point.Z)), c.expected) << c.name;
    }
}

TEST(GdiCanvas, PerspectiveShrinksDistantPoints)
{
    TProjectionFixture f;
    f.options.SetOrthogonal(false);
    f.options.SetElevation(0);
    f.options.SetRotation(0);
    f.options.SetPerspective(50);
    f.Prepare({0, 0, 100, 100}, 100);
    // Both points are 40 pixels right of the centre before projection. The one at depth 100 must
    // come out closer to the centre, but still on the same side of it.
    const int nearX = f.canvas.ProjectXYZ(90, 50, 0).X, farX = f.canvas.ProjectXYZ(90, 50, 100).X;
    EXPECT_GT(nearX - 50, farX - 50);
    EXPECT_GT(farX, 50);

    // Without perspective, depth no longer changes x in an unturned view. The new option takes
    // effect through the second Prepare.
    f.options.SetPerspective(0);
    f.Prepare({0, 0, 100, 100}, 100);
    EXPECT_EQ(f.canvas.ProjectXYZ(90, 50, 0).X, f.canvas.ProjectXYZ(90, 50, 100).X);

    // A rect narrower than a pixel counts as one pixel wide.
    f.options.SetPerspective(60);
    // Left equals Right here, and a width of 0 would put a zero into the factor's denominator.
    // Counted as one pixel wide, the chart gives 60 / 120 = 0.5.
    f.Prepare({10, 0, 10, 100}, 100);
    EXPECT_TRUE(f.canvas.PerspectiveOn());
    EXPECT_DOUBLE_EQ(f.canvas.PerspectiveFactor(), 60.0 / 120);
}

TEST(GdiCanvas, UnprojectRoundTripsAndZoomZeroLeavesThePoint)
{
    TProjectionFixture f;
    f.options.SetZoom(130);
    f.Prepare({0, 0, 100, 80}, 30);
    // UnprojectXY changes the coordinates it is given in place and needs the same depth the point
    // was projected with, since a pixel alone does not tell how deep the point was.
    TPoint p = f.canvas.ProjectXYZ(30, 40, 10);
    f.canvas.UnprojectXY(p.X, p.Y, 10);
    EXPECT_EQ(pointText(p), "30,40");

    // The rotated inverse is exact for an unturned view (it is approximate once turned).
    f.options.SetOrthogonal(false);
    f.options.SetElevation(0);
    f.options.SetRotation(0);
    f.options.SetPerspective(0);
    f.Prepare({0, 0, 100, 80}, 30);
    p = f.canvas.ProjectXYZ(30, 40, 10);
    f.canvas.UnprojectXY(p.X, p.Y, 10);
    EXPECT_EQ(pointText(p), "30,40");

    // At zoom 0 every point falls on one spot and the way back would divide by 0, so the
    // coordinates passed in have to come out unchanged.
    f.options.SetZoom(0);
    f.Prepare({0, 0, 100, 80}, 30);
    int x = 17, y = 23;
    f.canvas.UnprojectXY(x, y, 5);
    EXPECT_EQ(pointText({x, y}), "17,23");
}

TEST(GdiCanvas, FlatMode)
{
    // Orthogonal views project the same inside flat sections.
    TProjectionFixture f;
    f.Prepare({0, 0, 100, 100}, 20);
    const TPoint before = f.canvas.ProjectXYZ(50, 50, 10);
    // Push and pop have to be balanced, as the rest of the test goes on with the same canvas.
    f.canvas.PushFlatMode();
    EXPECT_EQ(pointText(f.canvas.ProjectXYZ(50, 50, 10)), pointText(before));
    f.canvas.PopFlatMode();

    // Rotated views leave integer points alone but still zoom float points.
    f.options.SetOrthogonal(false);
    f.options.SetZoom(200);
    f.Prepare({0, 0, 100, 100}, 20);
    f.canvas.PushFlatMode();
    // While the flat section lasts, the integer point 60, 50 comes back as it is, but the float
    // point is still zoomed about the centre: (60 - 50) * 2 + 50 = 70. After the pop the
    // projection is on again.
    EXPECT_FALSE(f.canvas.ProjectionOn());
    EXPECT_EQ(pointText(f.canvas.ProjectXYZ(60, 50, 10)), "60,50");
    TPointFloat q{60, 50};
    f.canvas.ProjectXYZFloat(q, 10);
    EXPECT_FLOAT_EQ(q.X, 70);
    EXPECT_FLOAT_EQ(q.Y, 50);
    f.canvas.PopFlatMode();
    EXPECT_TRUE(f.canvas.ProjectionOn());
}

TEST(GdiCanvas, BufferLifecycle)
{
    // Each case is a short script that returns what it saw as words or digits, so one comparison
    // covers several states and a failure shows which of them differs.
    const struct {
        const char* name;
        std::function<std::string(TZebCanvas3D&, TBitmap& window)> run;
        const char* expected;
    } cases[] = {
        {"first paint creates the bitmap at the bounds, the second reuses it",
         [](TZebCanvas3D& c, TBitmap& w) {
             // With a buffer, drawing starts at 0, 0 of the bitmap and not at the corner of the
             // bounds: 5, 5, 25, 15 comes back as a rectangle ending at 20, 10.
             const TRect r = c.PrepareView(w.Canvas(), nullptr, clWhite, false, {5, 5, 25, 15});
             TBitmap* first = c.BufferBitmap();
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {5, 5, 25, 15});
             return pointText(r.BottomRight()) + " " + std::to_string(first->Width()) + "x" +
                    std::to_string(first->Height()) + " " + (c.BufferBitmap() == first ? "same" : "new");
         },
         "20,10 20x10 same"},
        {"a new canvas repaints nothing from its stale buffer",
         [](TZebCanvas3D& c, TBitmap&) { return std::string(c.RepaintFromBuffer() ? "copied" : "stale"); }, "stale"},
        {"flush copies at the rect's corner and validates the buffer",
         [](TZebCanvas3D& c, TBitmap& w) {
             // The pixel at 1, 2 of the buffer has to land at 4, 5 of the window, because the copy
             // starts at 3, 3. The flush also makes the buffer valid for repainting until it is
             // marked stale.
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {0, 0, 4, 4});
             c.SetPixelColor(1, 2, clRed);
             c.FlushBuffer(w.Canvas(), w.Canvas(), {3, 3, 7, 7});
             const bool copied = w.Canvas()->Pixels(4, 5) == clRed;
             const bool valid = c.RepaintFromBuffer();
             c.MarkBufferStale();
             return std::string(copied ? "copied" : "missing") + (valid ? " valid" : " stale") +
                    (c.RepaintFromBuffer() ? " valid" : " stale");
         },
         "copied valid stale"},
        {"copy of another size is refused",
         [](TZebCanvas3D& c, TBitmap& w) {
             // The buffer is 4 x 4. Asking for 5 x 4 returns false and leaves the target one pixel
             // wide; asking for the buffer's own size returns true and makes the target 4 wide.
             // Together this reads "0114".
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {0, 0, 4, 4});
             c.FlushBuffer(w.Canvas(), w.Canvas(), {0, 0, 4, 4});
             TBitmap target(1, 1, pf32bit);
             TGraphic* g = &target;
             const bool other = c.CopyBufferTo(g, {0, 0, 5, 4});
             const int keptWidth = target.Width();
             const bool same = c.CopyBufferTo(g, {0, 0, 4, 4});
             return std::to_string(other) + std::to_string(keptWidth) + std::to_string(same) +
                    std::to_string(target.Width());
         },
         "0114"},
        {"external drawing keeps the bitmap when buffering goes off",
         [](TZebCanvas3D& c, TBitmap& w) {
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {0, 0, 4, 4});
             TBitmap* bitmap = c.BufferBitmap();
             // Set before buffering goes off, since external drawing is what keeps the bitmap
             // alive; the next case shows it freed without it. Turning buffering on again binds
             // the canvas to the same bitmap.
             c.SetExternalDrawing(true);
             c.SetBuffered(false);
             const bool kept = c.BufferBitmap() == bitmap;
             c.SetBuffered(true);
             return std::string(kept ? "kept" : "freed") +
                    (c.TargetCanvas() == bitmap->Canvas() ? " rebound" : " unbound");
         },
         "kept rebound"},
        {"buffering off frees the bitmap and marks it stale",
         [](TZebCanvas3D& c, TBitmap& w) {
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {0, 0, 4, 4});
             // The flush makes the buffer valid first, so the stale state seen afterwards can come
             // only from turning buffering off.
             c.FlushBuffer(w.Canvas(), w.Canvas(), {0, 0, 4, 4});
             c.SetBuffered(false);
             return std::string(c.BufferBitmap() ? "kept" : "freed") + (c.BufferStale() ? " stale" : " valid") +
                    (c.TargetCanvas() ? " bound" : " unbound");
         },
         "freed stale unbound"},
        {"unbuffered paints bind the window and return the bounds",
         [](TZebCanvas3D& c, TBitmap& w) {
             // Without a buffer the bounds come back unmoved, starting at 2, 3, because the canvas
             // draws directly on the window.
             c.SetBuffered(false);
             const TRect r = c.PrepareView(w.Canvas(), nullptr, clWhite, false, {2, 3, 9, 9});
             return pointText(r.TopLeft()) + " " + (c.TargetCanvas() == w.Canvas() ? "window" : "other") +
                    (c.GetBackgroundMode() == OPAQUE ? " opaque" : " transparent");
         },
         "2,3 window opaque"},
        {"a monochrome change marks the buffer stale, the same value does nothing",
         [](TZebCanvas3D& c, TBitmap& w) {
             c.PrepareView(w.Canvas(), nullptr, clWhite, false, {0, 0, 4, 4});
             // A valid buffer is the starting point. Setting the mode it already has must keep it
             // valid, the first digit 0, and a real change must make it stale, the second digit 1.
             c.FlushBuffer(w.Canvas(), w.Canvas(), {0, 0, 4, 4});
             c.SetMonochromeMode(false);
             const bool afterSame = c.BufferStale();
             c.SetMonochromeMode(true);
             return std::to_string(afterSame) + std::to_string(c.BufferStale());
         },
         "01"},
    };
    for (const auto& c : cases) {
        // The canvas is new for each script, so buffers, flags and bindings do not carry over.
        TZebCanvas3D canvas;
        TBitmap window(30, 30, pf32bit);
        EXPECT_EQ(c.run(canvas, window), c.expected) << c.name;
    }
}

TEST(GdiCanvas, LineToCachedWithoutCacheDrawsOnTheCurrentDevice)
{
    TZebCanvas3D canvas;
    TBitmap window(10, 10, pf32bit);
    canvas.PrepareView(window.Canvas(), nullptr, clWhite, false, {0, 0, 10, 10});
    canvas.MoveTo(0, 4);
    canvas.LineToCached(9, 4);
    EXPECT_EQ(canvas.GetPixelColor(5, 4), clBlack);

    // A remembered device keeps receiving the lines after the canvas binds another one.
    canvas.CacheDeviceContext(true);
    TBitmap other(10, 10, pf32bit);
    // Fetched before the canvas is bound elsewhere, as afterwards GetDeviceContext no longer leads
    // to the buffer.
    HDC buffer = canvas.GetDeviceContext();
    canvas.BindCanvas(other.Canvas());
    // The start point is set on the buffer's device itself, because that device, with its own
    // current position, receives the next cached line. The two checks below look at both bitmaps,
    // so a line on the wrong one shows.
    buffer->MoveTo(0, 6);
    canvas.LineToCached(9, 6);
    EXPECT_EQ(static_cast<TColor>(buffer->GetPixel(5, 6)), clBlack);
    EXPECT_NE(other.Canvas()->Pixels(5, 6), clBlack);
}

// ---- gradients, clips and 2-D shapes on small bitmaps ----

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"

namespace {

// A buffered canvas over a white w x h bitmap.
struct TPixelFixture {
    TZebCanvas3D canvas;
    TBitmap window;
    TPixelFixture(int w, int h) : window(w, h, pf32bit)
    {
        // The bounds start at 0, 0, so test coordinates and buffer coordinates are the same. The
        // white fill that follows lets every test read white as not painted.
        canvas.PrepareView(window.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        canvas.GetDeviceContext()->FillRect({0, 0, w, h}, clWhite);
    }
    // Read from the bitmap's memory: the device answers nothing outside its clip.
    TColor At(int x, int y)
    {
        // Needs a prepared buffer and a position inside it. A 32-bit pixel holds blue, green and
        // red in this order, while TColor keeps red in the lowest byte, so the outer two bytes
        // change places.
        const Byte* p = canvas.BufferBitmap()->ScanLine(y) + 4 * x;
        return static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16));
    }
    // The rectangle is larger than the surfaces it is used on, so whatever stays unpainted was
    // kept out by the clip and not by the size of the fill.
    void FillAll(TColor color) { canvas.GetDeviceContext()->FillRect({0, 0, 100, 100}, color); }
};

using testsupport::Rgb;

}  // namespace

// A line selects its pen for every segment; whatever changed the pens in between (a shape
// selecting one on the device context directly, the canvas's or the target's pen set, the pen
// itself), selecting it again must draw as the pen selected afresh, wide or thin.
TEST(GdiCanvas, SelectingTheSamePenAgainDrawsWithItWhateverChangedMeanwhile)
{
    // A generic lambda fits both function types of the table, the one taking a canvas and the one
    // taking a pen.
    const auto none = [](auto&) {};
    const struct {
        const char* name;
        std::function<void(TZebCanvas3D&)> meanwhile;
        std::function<void(TZebPen&)> change;  // to the pen before it is selected again
        // SelectPen takes the colour apart from the pen. In the green case the pen itself stays
        // red, and the line must still be green.
        TColor again;
        TColor drawn;  // at the middle of the second line; clNone where a dash may miss it
    } cases[] = {
        {"nothing", none, none, clRed, clRed},
        {"a thin pen on the context", [](TZebCanvas3D& c) { c.GetDeviceContext()->SelectPen({PS_SOLID, 1, clBlack, {}}); },
         none, clRed, clRed},
        {"a dotted pen on the context", [](TZebCanvas3D& c) { c.GetDeviceContext()->SelectPen(TZebCanvas::CreateDottedPen(clRed, 0)); },
         none, clRed, clRed},
        {"a small-dotted pen selected",
         [](TZebCanvas3D& c) {
             // Has the width and colour of the line's pen and differs from it only in its small
             // dots, so a comparison of width and colour alone would take the two for the same
             // pen.
             TZebPen dots;
             dots.SetWidth(c.Pen()->Width());
             dots.SetSmallDots(true);
             c.SelectPen(dots, clRed);
         },
         none, clRed, clRed},
        {"the canvas's pen", [](TZebCanvas3D& c) { c.Pen()->SetColor(clBlue); }, none, clRed, clRed},
        {"the target's pen", [](TZebCanvas3D& c) { c.TargetCanvas()->Pen()->SetWidth(1); }, none, clRed, clRed},
        {"the target's pen's mode", [](TZebCanvas3D& c) { c.TargetCanvas()->Pen()->SetMode(pmNotCopy); }, none, clRed,
         clRed},
        {"another colour", none, none, clGreen, clGreen},
        {"another mode", none, [](TZebPen& p) { p.SetMode(pmNotCopy); }, clRed, clAqua},
        {"another style", none, [](TZebPen& p) { p.SetStyle(psDash); }, clRed, clNone},
        {"other ends", none, [](TZebPen& p) { p.SetEndStyle(esFlat); }, clRed, clRed},
    };
    // Thin and wide lines both run through the whole table, as either could be drawn with a pen
    // left over from before.
    for (const int width : {3, 1}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << width << " px");
            // Draws a line, lets something change the pens, then selects the pen again and draws a
            // second line lower down. Called twice with the same steps, it gives one picture of
            // the pen selected in turn and one where a different pen came directly before.
            const auto draw = [&](bool afresh) {
                auto f = std::make_unique<TPixelFixture>(40, 20);
                TZebPen line;
                line.SetWidth(width);
                line.SetColor(clRed);
                f->canvas.SelectPen(line, clRed);
                f->canvas.MoveTo(2, 5);
                f->canvas.LineTo(30, 5);
                c.meanwhile(f->canvas);
                c.change(line);
                // Gives the canvas a white pen just before the selection, so the pen asked for
                // cannot already be in place and has to be set anew.
                if (afresh) f->canvas.Pen()->SetColor(clWhite);  // never the pen asked for
                f->canvas.SelectPen(line, c.again);
                f->canvas.MoveTo(2, 14);
                f->canvas.LineTo(30, 14);
                return f;
            };
            // The comparison of the two pictures is the real test; the fixed colour in the middle
            // is an extra check. The inverted mode turns red 255, 0, 0 into 0, 255, 255, which is
            // aqua.
            const auto inTurn = draw(false), afresh = draw(true);
            if (c.drawn != clNone) {
                EXPECT_EQ(inTurn->At(15, 14), c.drawn);
            }
            int apart = 0;
            // Rows 10 to 19 hold only the second line, at y = 14. The first line at y = 5 is left
            // out because it is drawn before anything has changed.
            for (int y = 10; y < 20; ++y)
                for (int x = 0; x < 40; ++x) apart += inTurn->At(x, y) != afresh->At(x, y);
            EXPECT_EQ(apart, 0) << "pixels apart from the pen selected afresh";
        }
    }
}

// Lines given together draw as the same lines one by one, whatever the pen and the clip, and leave
// the position at the last end.
TEST(GdiCanvas, LineSegmentsEqualLineByLine)
{
    struct Case {
        const char* name;
        int clip;  // 0 none, 1 a rectangle, 2 a polygon
        int width;
        TPenStyle style;
        TPenMode mode;
    };
    const Case cases[] = {
        {"thin", 0, 1, psSolid, pmCopy},     {"thin, rectangle clip", 1, 1, psSolid, pmCopy},
        {"thin, polygon clip", 2, 1, psSolid, pmCopy}, {"dashed", 0, 1, psDash, pmCopy},
        {"wide", 1, 3, psSolid, pmCopy},     {"xor", 0, 1, psSolid, pmXor},
    };
    // A grid with columns at every pixel and every other, lines overlapping and touching, columns of
    // different lengths, a slanted line among them.
    std::vector<TPoint> ends;
    // The step alternates between 2 and 1, giving rows 4, 6, 7, 9, 10 and so on, so some lines
    // touch and others leave a gap.
    for (int y = 4; y < 60; y += 1 + y % 3) ends.insert(ends.end(), {{3, y}, {62, y}});
    // The step is 1 after an even column and 2 after an odd one: 4, 5, 7, 9 and so on. The ends
    // shift with x, so neighbouring columns have different lengths.
    for (int x = 4; x < 60; x += 1 + x % 2) ends.insert(ends.end(), {{x, 2 + x % 5}, {x, 61 - x % 7}});
    ends.insert(ends.end(), {{10, 10}, {10, 40}, {0, 63}, {63, 5}, {30, 30}});  // the odd last point is left out
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The coloured background goes first, since a clip set before would hold part of it back.
        // It differs from pixel to pixel, which makes the exclusive-or mode depend on what lies
        // below the line.
        const auto prepare = [&c](TPixelFixture& f) {
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x)
                    f.canvas.GetDeviceContext()->FillRect({x, y, x + 1, y + 1}, Rgb(x * 4, y * 4, (x * y) % 256));
            if (c.clip == 1) f.canvas.ClipToRect({6, 5, 50, 55});
            if (c.clip == 2) {
                const TPoint clip[] = {{0, 0}, {64, 20}, {30, 64}};
                f.canvas.ClipToPolygon(clip);
            }
            f.canvas.Pen()->SetColor(clNavy);
            f.canvas.Pen()->SetWidth(c.width);
            f.canvas.Pen()->SetStyle(c.style);
            f.canvas.Pen()->SetMode(c.mode);
            f.canvas.ApplyPen();
        };
        TPixelFixture batch(64, 64), single(64, 64);
        prepare(batch);
        batch.canvas.LineSegments(ends);
        // This extra line starts wherever LineSegments left the position. If that were not the
        // last complete segment's end at 63, 5, the pictures would differ by a whole line.
        batch.canvas.LineTo(0, 0);
        prepare(single);
        // Walks in pairs and stops when no second point is left, so the odd point at 30, 30 is
        // skipped here as well.
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
            single.canvas.DrawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
        single.canvas.LineTo(0, 0);
        int apart = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) apart += batch.At(x, y) != single.At(x, y);
        EXPECT_EQ(apart, 0);
    }
}

TEST(GdiCanvasGradient, TopBottomBands)
{
    {
        TPixelFixture f(4, 1);
        f.canvas.FillRectGradient({0, 0, 4, 1}, clRed, clBlue, gdTopBottom, 50, 0, 0);
        EXPECT_EQ(f.At(0, 0), clWhite) << "one pixel high paints nothing";
    }
    {
        // The direction names where the gradient ends: top-bottom puts the start colour on the
        // bottom row and the end colour on the top one.
        TPixelFixture f(4, 2);
        f.canvas.FillRectGradient({0, 0, 4, 2}, clRed, clBlue, gdTopBottom, 50, 0, 0);
        EXPECT_EQ(f.At(0, 1), clRed) << "the start colour is on the bottom row";
        EXPECT_EQ(f.At(3, 0), clBlue);
    }
    {
        // With 300 rows there are more rows than bands. From black to white the 256 bands give 256
        // different greys, so all of them have to appear.
        TPixelFixture f(1, 300);
        f.canvas.FillRectGradient({0, 0, 1, 300}, clBlack, clWhite, gdTopBottom, 50, 0, 0);
        std::set<TColor> colors;
        for (int y = 0; y < 300; ++y) colors.insert(f.At(0, y));
        EXPECT_EQ(colors.size(), 256u);
    }
    {
        // A gentle ramp has far fewer colours than bands (ten over 256): every row or column still
        // takes its own band's colour, the first band on the bottom (right) edge.
        for (const TGradientDirection dir : {gdTopBottom, gdLeftRight}) {
            const bool rows = dir == gdTopBottom;
            TPixelFixture f(rows ? 3 : 300, rows ? 300 : 3);
            // One band is one row or column strip along the long side of 300 pixels, and the other
            // side is 3 pixels wide to show that the strip reaches across.
            f.canvas.FillRectGradient({0, 0, rows ? 3 : 300, rows ? 300 : 3}, Rgb(200, 200, 200), Rgb(209, 209, 209),
                                      dir, 50, 0, 0);
            int wrong = 0;
            for (int k = 0; k < 256; ++k) {
                // The colour of band k: band 0 gives 200, band 28 still 200 as 252 / 255 is 0,
                // band 29 gives 201, and band 255 gives 209.
                const int level = 200 + k * 9 / 255;
                // Band k covers the positions from k * 300 / 256 up to the next band's start,
                // counted from the bottom or right edge. Band 4 has the single position 4, band 5
                // has 5 and 6, so the extra 44 rows are spread over the height.
                for (int c = k * 300 / 256; c < (k + 1) * 300 / 256; ++c)
                    for (int across = 0; across < 3; ++across)
                        wrong += (rows ? f.At(across, 299 - c) : f.At(299 - c, across)) != Rgb(level, level, level);
            }
            EXPECT_EQ(wrong, 0) << (rows ? "rows" : "columns");
        }
    }
    {
        // Balance 50 with n = 4: start at band 0, the end colour exactly at band 4.
        TPixelFixture f(1, 5);
        // Five rows give bands 0 to 4. Band 2 lies halfway, so its colour is 100, 50 and 3, the
        // last being 7 * 2 / 4 with the fraction dropped.
        f.canvas.FillRectGradient({0, 0, 1, 5}, Rgb(0, 0, 0), Rgb(200, 100, 7), gdTopBottom, 50, 0, 0);
        EXPECT_EQ(f.At(0, 4), Rgb(0, 0, 0));
        EXPECT_EQ(f.At(0, 2), Rgb(100, 50, 3));
        EXPECT_EQ(f.At(0, 0), Rgb(200, 100, 7));
    }
    {
        TPixelFixture f(5, 1);
        f.canvas.FillRectGradient({0, 0, 5, 1}, clRed, clBlue, gdLeftRight, 50, 0, 0);
        EXPECT_EQ(f.At(4, 0), clRed) << "left-right starts at the right edge";
        EXPECT_EQ(f.At(0, 0), clBlue);
        // Painted over the first gradient on the same surface, so the left pixel changes from blue
        // to red only if the new direction is really used.
        f.canvas.FillRectGradient({0, 0, 5, 1}, clRed, clBlue, gdRightLeft, 50, 0, 0);
        EXPECT_EQ(f.At(0, 0), clRed);
    }
}

TEST(GdiCanvasGradient, RingsCornersAndDiagonals)
{
    {
        TPixelFixture f(5, 5);
        // The start colour is in the middle and the end colour on the outer ring, so a corner and
        // the middle of a side must agree.
        f.canvas.FillRectGradient({0, 0, 5, 5}, clRed, clBlue, gdFromCenter, 50, 0, 0);
        EXPECT_EQ(f.At(0, 0), clBlue) << "the outer ring";
        EXPECT_EQ(f.At(4, 2), clBlue);
        EXPECT_EQ(f.At(2, 2), clRed) << "the centre";
    }
    {
        TPixelFixture f(6, 6);
        // Looks for white left between the bands, which would appear if two neighbouring bands did
        // not meet at their corner.
        f.canvas.FillRectGradient({0, 0, 6, 6}, clRed, clBlue, gdFromTopLeft, 50, 0, 0);
        int white = 0;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) white += f.At(x, y) == clWhite;
        EXPECT_EQ(white, 0) << "the L-bands cover the rect";
    }
    {
        TPixelFixture f(8, 8);
        // 10000 x 10000 is 100,000,000 pixels, above the limit, so the surface stays white. The
        // small gradient after it shows that the same direction does paint below the limit.
        f.canvas.FillRectGradient({0, 0, 10000, 10000}, clRed, clBlue, gdDiagonalUp, 50, 0, 0);
        EXPECT_EQ(f.At(3, 3), clWhite) << "no diagonal above 67,108,864 pixels";
        f.canvas.FillRectGradient({0, 0, 8, 8}, clRed, clBlue, gdDiagonalUp, 50, 0, 0);
        EXPECT_EQ(f.At(0, 7), clRed) << "the diagonal starts at the bottom-left corner";
        EXPECT_NE(f.At(7, 0), clWhite);
    }
}

TEST(GdiCanvasGradient, PainterSplitsAtTheMiddleColourAndGreysInMonochrome)
{
    // A middle colour splits the ten rows into two halves. Top-bottom starts at row 9, reaches the
    // middle colour at row 5, the last row of the lower half, and the end colour at row 0; the
    // opposite direction meets the middle at row 4.
    const struct {
        TGradientDirection direction;
        TPoint startAt, middleAt, endAt;
    } cases[] = {
        {gdTopBottom, {0, 9}, {0, 5}, {0, 0}},
        {gdBottomTop, {0, 0}, {0, 4}, {0, 9}},
        {gdLeftRight, {9, 0}, {5, 0}, {0, 0}},
        {gdRightLeft, {0, 0}, {4, 0}, {9, 0}},
    };
    for (const auto& c : cases) {
        TPixelFixture f(10, 10);
        TZebGradient g;
        g.SetDirection(c.direction);
        g.SetStartColor(clRed);
        g.SetMidColor(clLime);
        g.SetEndColor(clBlue);
        f.canvas.PaintGradient(g, {0, 0, 10, 10});
        EXPECT_EQ(f.At(c.startAt.X, c.startAt.Y), clRed) << c.direction;
        EXPECT_EQ(f.At(c.middleAt.X, c.middleAt.Y), clLime) << c.direction;
        EXPECT_EQ(f.At(c.endAt.X, c.endAt.Y), clBlue) << c.direction;
    }
    TPixelFixture f(4, 4);
    f.canvas.SetMonochromeMode(true);
    TZebGradient g;
    g.SetDirection(gdTopBottom);
    g.SetStartColor(clRed);
    g.SetEndColor(clBlue);
    f.canvas.PaintGradient(g, {0, 0, 4, 4});
    // The grey is the mean of the three channels: red gives 255 / 3 = 85. Row 3 is the bottom one,
    // where the start colour lies.
    EXPECT_EQ(f.At(0, 3), Rgb(85, 85, 85));
}

TEST(GdiCanvasClip, NestedClipsRestoreInTurn)
{
    TPixelFixture f(20, 20);
    f.canvas.ClipToRect({0, 0, 10, 10});
    // A second clip narrows the first: 0 to 10 and 5 to 20 leave 5 to 10. So 7, 7 is painted, and
    // 3, 3 is not although the first clip holds it.
    f.canvas.ClipToRect({5, 5, 20, 20});
    f.FillAll(clRed);
    EXPECT_EQ(f.At(7, 7), clRed);
    EXPECT_EQ(f.At(3, 3), clWhite);
    // Takes away just the last clip. The fill reaches 3, 3 again but still not 15, 15, and a
    // second call is needed for that.
    f.canvas.RemoveClip();
    f.FillAll(clBlue);
    EXPECT_EQ(f.At(3, 3), clBlue);
    EXPECT_EQ(f.At(15, 15), clWhite) << "the first clip is back";
    f.canvas.RemoveClip();
    f.FillAll(clLime);
    EXPECT_EQ(f.At(15, 15), clLime) << "no clip at all";
}

// An element's transform moves and scales what it draws, clipped to its bounds when asked; the
// end of the element gives back the plain mapping and the clip.
TEST(GdiCanvasClip, AnElementTransformSlidesAndScalesItsDrawing)
{
    // The square drawn is 10 to 20 both ways. The slide moves it to 30 to 40 across and 15 to 25
    // down; the zoom by 2 about its corner makes it 10 to 30.
    struct Case {
        const char* name;
        TZebTransform transform;
        TPoint inside, outside;  // pixels the square at 10..20 covers, and one it leaves
    };
    TZebTransform slide;
    slide.Enabled = true;
    slide.TranslateX = 20, slide.TranslateY = 5;
    TZebTransform zoom;
    zoom.Enabled = true;
    zoom.CenterX = 10, zoom.CenterY = 10, zoom.ScaleX = 2, zoom.ScaleY = 2;
    TZebTransform clipped = zoom;
    clipped.Clip = true;
    // Cuts the zoomed square at 25, so 28, 28, which the plain zoom covers, is now the pixel that
    // has to stay white.
    clipped.Bounds = {0, 0, 25, 25};
    TZebTransform off = slide;
    off.Enabled = false;
    for (const Case& k : {Case{"slide", slide, {35, 20}, {15, 15}}, Case{"zoom", zoom, {28, 28}, {5, 5}},
                          Case{"clipped zoom", clipped, {22, 22}, {28, 28}}, Case{"disabled", off, {15, 15}, {35, 20}}}) {
        SCOPED_TRACE(k.name);
        TPixelFixture f(40, 40);
        // A copy for each case, because BeginElement takes a pointer to a transform that is not
        // const.
        TZebTransform t = k.transform;
        f.canvas.BeginElement("Legend", nullptr, &t);
        f.canvas.GetDeviceContext()->FillRect({10, 10, 20, 20}, clRed);
        f.canvas.EndElement();
        EXPECT_EQ(f.At(k.inside.X, k.inside.Y), clRed);
        EXPECT_EQ(f.At(k.outside.X, k.outside.Y), clWhite);
        // Drawn after the element has ended. With the zoom or the clip still in force this fill or
        // the mapping mode below would tell.
        f.FillAll(clBlue);
        EXPECT_EQ(f.At(39, 39), clBlue) << "plain mapping, no clip";
        EXPECT_EQ(f.canvas.GetDeviceContext()->GetMapMode(), MM_TEXT);
    }
}

// Only the part of a polygon over the clip is made a region: one reaching 2^30 pixels out clips
// as the whole polygon does, at once (row by row of its height it took minutes and gigabytes).
TEST(GdiCanvasClip, PolygonsFarPastTheSurfaceClipAsTheWholePolygon)
{
    struct Case {
        const char* name;
        std::vector<TPoint> polygon;
        bool exclude;
    };
    // Its corners lie thousands of pixels off the surface and its sides cross each other, so both
    // the cutting to the surface and the fill rule are tested on the 40 x 40 pixels in view.
    const std::vector<TPoint> star = {{-3000, 10}, {40, -2500}, {3100, 35}, {-2000, -2900}, {20, 4000}};
    const Case cases[] = {
        {"a star crossing itself, its corners far out", star, false},
        {"the same star taken out", star, true},
        {"a triangle on the surface", {{3, 3}, {30, 8}, {12, 35}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPixelFixture f(40, 40);
        f.canvas.ClipToPolygon(c.polygon, c.exclude);
        f.FillAll(clRed);
        // The clip goes away before the pixels are compared, leaving the canvas as it was.
        f.canvas.RemoveClip();
        // The region of the uncut polygon is the reference. ALTERNATE counts crossings, so a spot
        // surrounded an even number of times lies outside.
        const TRegion whole = TRegion::FromPolygon(c.polygon.data(), static_cast<int>(c.polygon.size()), ALTERNATE);
        int apart = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) apart += (f.At(x, y) == clRed) != (whole.Contains({x, y}) != c.exclude);
        EXPECT_EQ(apart, 0);
    }
    // An ellipse reaching far out: its rows over the surface, as the device fills the same ellipse.
    const TRect ellipses[] = {{-3000, -10, 3040, 4000}, {-(1 << 29), 20, 1 << 29, 1 << 29}, {5, 5, 30, 36}};
    for (const TRect& e : ellipses) {
        SCOPED_TRACE(e.Left);
        TPixelFixture clipped(40, 40), filled(40, 40);
        clipped.canvas.ClipToEllipse(e);
        clipped.FillAll(clRed);
        clipped.canvas.RemoveClip();
        HDC dc = filled.canvas.GetDeviceContext();
        // A null pen leaves the fill alone, so no outline widens the ellipse the clip is compared
        // with.
        dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
        dc->SelectBrush({BS_SOLID, clRed, HS_HORIZONTAL, {}});
        dc->Ellipse(e.Left, e.Top, e.Right, e.Bottom);
        int apart = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) apart += clipped.At(x, y) != filled.At(x, y);
        // The small one is the region's own ellipse, a pixel off the device's here and there.
        EXPECT_LE(apart, e.Width() < 100 ? 40 : 0);
    }
    TPixelFixture f(40, 40);
    // From -2^30 to 2^30 is a distance of 2^31, which no int holds, so the differences of these
    // corners need a wider type. The triangle holds the points below the diagonal, with y greater
    // than x: 2, 30 is inside and 30, 2 is not.
    constexpr int far = 1 << 30;
    const TPoint below[] = {{-far, -far}, {far, far}, {-far, far}};
    f.canvas.ClipToPolygon(below);
    f.FillAll(clRed);
    f.canvas.RemoveClip();
    EXPECT_EQ(f.At(2, 30), clRed);
    EXPECT_EQ(f.At(30, 2), clWhite);
}

TEST(GdiCanvasClip, ExclusionAndExclusiveOr)
{
    {
        TPixelFixture f(20, 20);
        const TPoint square[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
        // The second argument takes the shape out of the clip, so the fill goes around the square.
        f.canvas.ClipToPolygon(square, true);
        f.FillAll(clRed);
        f.canvas.RemoveClip();
        EXPECT_EQ(f.At(10, 10), clWhite);
        EXPECT_EQ(f.At(2, 2), clRed);
    }
    {
        TPixelFixture f(20, 20);
        f.canvas.ClipToEllipse({0, 0, 20, 20}, true);
        f.FillAll(clRed);
        f.canvas.RemoveClip();
        EXPECT_EQ(f.At(10, 10), clWhite) << "the ellipse is taken out of the whole surface";
        EXPECT_EQ(f.At(0, 0), clRed);
    }
}

TEST(GdiCanvasClip, TwoCanvasesNestClipsWithoutDisturbingEachOther)
{
    // The calls of the two canvases are interleaved. If they kept their saved clips in common, a
    // removal on one would bring back a clip of the other.
    TPixelFixture a(20, 20), b(20, 20);
    a.canvas.ClipToRect({0, 0, 10, 10});
    b.canvas.ClipToRect({0, 0, 10, 10});
    a.canvas.ClipToRect({0, 0, 5, 5});
    b.canvas.ClipToRect({10, 10, 20, 20});  // empty inside b's first clip
    // Two removals for two clips: b ends without a clip, so its fill reaches 15, 15 even though
    // its clip was empty in between.
    b.canvas.RemoveClip();
    b.canvas.RemoveClip();
    // Removes only the inner 5 x 5 clip. Pixel 7, 7 lies in the outer clip alone and is therefore
    // the one to check.
    a.canvas.RemoveClip();
    a.FillAll(clRed);
    b.FillAll(clBlue);
    EXPECT_EQ(a.At(7, 7), clRed);
    EXPECT_EQ(a.At(15, 15), clWhite) << "a keeps its first clip";
    EXPECT_EQ(b.At(15, 15), clBlue) << "b has no clip left";
    // Every clip set in this test is removed again before the canvases go.
    a.canvas.RemoveClip();
}

TEST(GdiCanvasShapes, PiesAndDonuts)
{
    // Tells the red of the brush from white and from the black outline, so a hit on the outline
    // does not count as filled.
    const auto filled = [](TPixelFixture& f, int x, int y) { return f.At(x, y) == clRed; };
    {
        TPixelFixture f(41, 41);
        f.canvas.Brush()->SetColor(clRed);
        f.canvas.PieByAngles({0, 0, 40, 40}, 0, 360);
        EXPECT_TRUE(filled(f, 10, 30)) << "a full turn is an ellipse";
    }
    {
        TPixelFixture f(41, 41);
        f.canvas.Brush()->SetColor(clRed);
        f.canvas.PieByAngles({0, 0, 40, 40}, 0, 359.97);
        EXPECT_TRUE(filled(f, 30, 22)) << "almost a full turn is an ellipse too";
    }
    {
        TPixelFixture f(41, 41);
        f.canvas.Brush()->SetColor(clRed);
        // The radius runs from the centre 20, 20 at 10 degrees upwards. Five pixels to the right
        // it has risen by 5 * tan 10, about 0.9, so the black pixel is at 25, 19.
        f.canvas.PieByAngles({0, 0, 40, 40}, 10, 10);
        EXPECT_FALSE(filled(f, 10, 30)) << "equal angles draw only the radius";
        EXPECT_EQ(f.At(25, 19), clBlack);
    }
    {
        TPixelFixture f(41, 41);
        f.canvas.Brush()->SetColor(clRed);
        // The last four numbers are the two radial points. Where PieByAngles with equal angles
        // still draws a radius, equal points here must leave the surface white.
        f.canvas.Pie(0, 0, 40, 40, 40, 20, 40, 20);
        EXPECT_EQ(f.At(20, 20), clWhite) << "equal radial points draw nothing";
    }
    {
        TPixelFixture f(41, 41);
        f.canvas.Brush()->SetColor(clRed);
        f.canvas.DrawDonutSlice(20, 20, 18, 18, 0, 2 * 3.14159265358979, 0);
        EXPECT_TRUE(filled(f, 20, 22)) << "P = 0: a pie without a hole";
        // Wiped before the second slice, since otherwise the filled middle of the first would hide
        // the missing hole.
        f.canvas.GetDeviceContext()->FillRect({0, 0, 41, 41}, clWhite);
        // At 50 percent the hole has a radius of 9. The pixel 2 below the centre lies in it, and
        // the two pixels 13 below and above lie in the ring between 9 and 18.
        f.canvas.DrawDonutSlice(20, 20, 18, 18, 0, 2 * 3.14159265358979, 50);
        EXPECT_FALSE(filled(f, 20, 22)) << "a full ring keeps its hole";
        EXPECT_TRUE(filled(f, 20, 33));
        EXPECT_TRUE(filled(f, 20, 7));
    }
}

TEST(GdiCanvasShapes, AnglesReduceByRemainder)
{
    // A full turn stays 360 and does not become 0, so a complete pie can be told from an empty
    // one. Negative angles keep their sign.
    EXPECT_EQ(ReduceAngle(720), 360);
    EXPECT_EQ(ReduceAngle(400), 40);
    EXPECT_EQ(ReduceAngle(-90), -90);
    EXPECT_TRUE(std::isnan(ReduceAngle(std::numeric_limits<double>::infinity())));
    // The remainder of so large a number has to come at once and stay within one turn; taking off
    // 360 again and again would never change it.
    const double huge = ReduceAngle(1e300);
    EXPECT_TRUE(huge > 0 && huge <= 360) << huge;
    TPixelFixture f(20, 20);
    f.canvas.RotatedTextOut(2, 2, "W", std::numeric_limits<double>::infinity(), false);  // returns at once
    EXPECT_EQ(f.At(5, 8), clWhite);
}

TEST(GdiCanvasShapes, NilAndEmptyGraphicsDrawNothing)
{
    TPixelFixture f(10, 10);
    TBitmap empty;
    // The empty bitmap has no size, so stretching it would divide by 0. Neither a null pointer nor
    // an empty picture may touch the surface.
    f.canvas.DrawGraphic(0, 0, nullptr);
    f.canvas.DrawGraphic(0, 0, &empty);
    f.canvas.StretchGraphic({0, 0, 10, 10}, nullptr);
    f.canvas.StretchGraphic({0, 0, 10, 10}, &empty);
    EXPECT_EQ(f.At(5, 5), clWhite);

    TBitmap red(2, 2, pf32bit);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 2, 2});
    f.canvas.StretchGraphic({2, 2, 8, 8}, &red);
    EXPECT_EQ(f.At(5, 5), clRed) << "high quality resamples into the rect";
    EXPECT_EQ(f.At(1, 1), clWhite);
}

// A picture stretched past the surface shows, pixel for pixel, what the whole stretch shows there;
// one stretched to the largest size a pointer takes is drawn too (once a bitmap of its whole size,
// which no memory holds).
TEST(GdiCanvasShapes, APictureStretchedPastTheSurfaceShowsItsPartOfTheWholeStretch)
{
    // The pixels differ in all three channels without a regular step, so a part taken from the
    // wrong place in the stretched picture shows.
    TBitmap picture(6, 5, pf24bit);
    auto rows = BitmapScanLines24(picture);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            Byte* p = rows[static_cast<std::size_t>(y)] + x * 3;
            p[0] = static_cast<Byte>(x * 37 + y * 11);
            p[1] = static_cast<Byte>((x ^ y) * 53);
            p[2] = static_cast<Byte>(y * 71);
        }
    TBitmap whole(160, 140, pf24bit);
    // The reference: the whole picture resampled to 160 x 140, the size of the rectangle stretched
    // into below.
    ResampleBitmap(picture, whole);
    const auto wholeRows = BitmapScanLines24(whole);
    TPixelFixture f(20, 20);
    f.canvas.StretchGraphic({-100, -50, 60, 90}, &picture);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // The rectangle starts at -100, -50, so surface pixel 0, 0 has to equal pixel 100, 50
            // of the whole stretch.
            const Byte* p = wholeRows[static_cast<std::size_t>(y + 50)] + (x + 100) * 3;
            ASSERT_EQ(f.At(x, y), static_cast<TColor>(p[2] | (p[1] << 8) | (p[0] << 16))) << x << "," << y;
        }

    TBitmap red(2, 2, pf32bit);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 2, 2});
    TPixelFixture huge(20, 20);
    // The rectangle is 2^21 pixels wide and high, 2^42 in all, so only the part over the surface
    // can be worked out.
    huge.canvas.StretchGraphic({-(1 << 20), -(1 << 20), 1 << 20, 1 << 20}, &red);
    EXPECT_EQ(huge.At(0, 0), clRed);
    EXPECT_EQ(huge.At(19, 19), clRed);
}

// ---- 3-D solids ----


namespace {

// Keeps the point counts of the polygons drawn, and draws them.
class TPolygonLog : public TZebCanvas3D {
public:
    std::vector<std::size_t> Polygons;
    std::vector<std::vector<TPoint>> Shapes;
    std::vector<TColor> PenColors, BrushColors;
    // Notes the colours before drawing, as they are at the moment of the call. All four lists grow
    // by one each time, so the same index stands for the same polygon in each of them; tests rely
    // on this when they match faces with colours.
    void Polygon(std::span<const TPoint> points) override
    {
        PenColors.push_back(Pen()->Color());
        BrushColors.push_back(Brush()->Color());
        Polygons.push_back(points.size());
        Shapes.emplace_back(points.begin(), points.end());
        TZebCanvas3D::Polygon(points);
    }
};

// The view direction is set before PrepareView and SetupProjection, which take up the options. The
// surface then turns white and the brush red, so painted pixels and shaded faces can be told
// apart.
struct TSolidFixture {
    TPolygonLog canvas;
    TView3DOptions options;
    TBitmap window{120, 120, pf32bit};
    explicit TSolidFixture(bool orthogonal = true)
    {
        options.SetOrthogonal(orthogonal);
        canvas.PrepareView(window.Canvas(), &options, clWhite, true, {0, 0, 120, 120});
        canvas.SetupProjection(40, {0, 0, 120, 120}, {0, 0, 120, 120});
        canvas.GetDeviceContext()->FillRect({0, 0, 120, 120}, clWhite);
        canvas.Brush()->SetColor(clRed);
    }
};

}  // namespace

TEST(GdiCanvasSolids, BoxFaces)
{
    {
        TSolidFixture f;
        // A filled box needs no more than the faces turned to the viewer, since they cover the
        // others.
        f.canvas.DrawBox(30, 70, 40, 80, 0, 20, false, 0);
        EXPECT_EQ(f.canvas.Polygons.size(), 3u) << "front, right and top in the default view";
    }
    {
        TSolidFixture f;
        // With a clear brush nothing is covered, so faces hidden before show their outlines and
        // five polygons are drawn.
        f.canvas.Brush()->SetStyle(bsClear);
        f.canvas.DrawBox(30, 70, 40, 80, 0, 20, false, 0);
        EXPECT_EQ(f.canvas.Polygons.size(), 5u) << "a clear brush outlines all but the back";
    }
}

TEST(GdiCanvasSolids, ConesCylindersEllipsesAndArrows)
{
    {
        TSolidFixture f;
        // The last argument is the size of the top in percent; 0 makes a cone. Its body has the n
        // / 2 + 1 points of half the base circle and the apex, which together give the n / 2 + 2
        // expected below.
        f.canvas.DrawTaperedCylinder(true, 30, 20, 70, 90, 0, 20, false, 0);
        ASSERT_FALSE(f.canvas.Polygons.empty());
        // A cone: the body runs along half the base circle to the apex.
        EXPECT_EQ(f.canvas.Polygons.front(), static_cast<std::size_t>(CylinderSideCount / 2 + 2));
    }
    {
        TSolidFixture f;
        f.canvas.DrawTaperedCylinder(true, 30, 20, 70, 90, 0, 20, false, 50);
        // The cylinder is centred at x = 50 and z = 10, and in the default view depth 10 moves a
        // point 10 right and 10 up. So the cap's centre is at 60, 10, and 17 further right is past
        // its radius of 10 but within the full one of 20.
        const TColor top = f.canvas.GetPixelColor(50 + 10, 20 - 10);
        EXPECT_NE(top, clWhite) << "the half-size top cap";
        EXPECT_EQ(f.canvas.GetPixelColor(50 + 10 + 17, 20 - 10), clWhite) << "nothing beyond the half radius";
    }
    {
        // A horizontal cylinder in the default view: its far end (x = right) is capped, the near
        // one hidden behind the body.
        TSolidFixture f;
        // The far end's centre at 100, 60, moved by the same 10 pixels of depth, lands at 110, 50,
        // close to the first pixel read. The second pixel lies to the left of everything the near
        // end reaches.
        f.canvas.DrawTaperedCylinder(false, 20, 40, 100, 80, 0, 20, false, 100);
        EXPECT_NE(f.canvas.GetPixelColor(113, 47), clWhite) << "the far cap";
        EXPECT_EQ(f.canvas.GetPixelColor(14, 66), clWhite) << "nothing beyond the near end";
    }
    {
        TSolidFixture f;
        f.canvas.PushFlatMode();
        f.canvas.EllipseAtZ(10, 10, 20, 20, 0);
        f.canvas.PopFlatMode();
        // Orthogonal views ignore flat mode; a rotated flat view draws one pixel larger.
        TSolidFixture g(false);
        g.canvas.PushFlatMode();
        g.canvas.EllipseAtZ(10, 10, 20, 20, 0);
        g.canvas.PopFlatMode();
        // Column 20 is the right edge of the rectangle, which is normally not painted; it is
        // covered here because of the extra pixel.
        EXPECT_NE(g.canvas.GetPixelColor(20, 15), clWhite);
        EXPECT_EQ(f.canvas.GetPixelColor(30, 5), clWhite);
    }
    {
        TSolidFixture f;
        // Two equal points give no direction, so the length in the arrow's proportions would be 0.
        // No polygon may result.
        f.canvas.DrawArrowAtZ(true, {10, 10}, {10, 10}, 8, 8, 0, 0, 50);
        EXPECT_TRUE(f.canvas.Polygons.empty()) << "equal points draw no arrow";
    }
}

TEST(GdiCanvasSolids, PieSlices)
{
    const double pi = 3.14159265358979323846;
    {
        TSolidFixture f(false);
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        s.StartAngle = 0, s.EndAngle = 2 * pi;
        f.canvas.DrawSolidPieSlice(s);
        // Two outer walls and the disc: no start or end sides.
        for (std::size_t n : f.canvas.Polygons) EXPECT_NE(n, 4u);
        // A full turn has no open ends, so the four-point side walls must be missing and only
        // walls and disc remain.
        EXPECT_EQ(f.canvas.Polygons.size(), 3u);
    }
    // One slice per quadrant: both sides (four points) and the top face last.
    for (int q = 0; q < 4; ++q) {
        TSolidFixture f(false);
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        // Stays 0.1 inside the quadrant at both ends, so neither side lies exactly on an axis,
        // where it could count as facing either way.
        s.StartAngle = q * pi / 2 + 0.1, s.EndAngle = (q + 1) * pi / 2 - 0.1;
        f.canvas.DrawSolidPieSlice(s);
        int sides = 0;
        for (std::size_t n : f.canvas.Polygons) sides += n == 4;
        EXPECT_EQ(sides, 2) << q;
        EXPECT_GT(f.canvas.Polygons.back(), 4u) << q;
    }
    TSolidFixture f(false);
    TSolidPieSlice s;
    // An infinite angle must end the call before any polygon is made from it.
    s.StartAngle = std::numeric_limits<double>::infinity();
    f.canvas.DrawSolidPieSlice(s);
    EXPECT_TRUE(f.canvas.Polygons.empty());
}

// Dark sides shade the side faces by 32, the brush and a pen of the slice's colour; a pen of
// another colour and the top face keep theirs.
TEST(GdiCanvasSolids, DarkPieSidesShadeBrushAndAPenOfTheSlicesColour)
{
    const double pi = 3.14159265358979323846;
    // Each channel of the slice colour goes down by 0x20, which is 32: 0x40 to 0x20, 0x80 to 0x60
    // and 0xC0 to 0xA0.
    const TColor slice = static_cast<TColor>(0x4080C0), dark = static_cast<TColor>(0x2060A0);
    const struct {
        const char* name;
        bool darkSides;
        TColor pen, sidePen, sideBrush;
    } cases[] = {
        {"pen of the slice's colour", true, slice, dark, dark},
        {"black pen", true, clBlack, clBlack, dark},
        {"flat sides", false, slice, slice, slice},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSolidFixture f(false);
        f.canvas.Brush()->SetColor(slice);
        f.canvas.Pen()->SetColor(c.pen);
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        // The front-left quadrant, where both sides and the outer wall are drawn, so all kinds of
        // side face are checked.
        s.StartAngle = pi + 0.1, s.EndAngle = 3 * pi / 2 - 0.1;
        s.DarkSides = c.darkSides;
        f.canvas.DrawSolidPieSlice(s);
        ASSERT_GE(f.canvas.Polygons.size(), 3u);
        // The top face is always expected last; every polygon before it is a side and must carry
        // the shaded colours.
        const std::size_t top = f.canvas.Polygons.size() - 1;
        for (std::size_t i = 0; i < top; ++i) {
            EXPECT_EQ(f.canvas.PenColors[i], c.sidePen) << i;
            EXPECT_EQ(f.canvas.BrushColors[i], c.sideBrush) << i;
        }
        EXPECT_EQ(f.canvas.PenColors[top], c.pen);
        EXPECT_EQ(f.canvas.BrushColors[top], slice);
        // Shading changes the canvas's own pen while the slice is drawn, so the caller's colour
        // has to be back at the end.
        EXPECT_EQ(f.canvas.Pen()->Color(), c.pen) << "restored";
    }
}

TEST(GdiCanvasSolids, PieSliceSidesFollowTheOrderTable)
{
    // S start side, E end side, W outer wall; the top face comes last. Nearer parts go later.
    const double pi = 3.14159265358979323846;
    // The middle of the front is at 3 pi / 2, so slices behind the centre show no outer wall and
    // have two letters only.
    const struct {
        double start, end;
        const char* order;
    } cases[] = {
        {0.1, pi / 2 - 0.1, "ES"},                // back right: centre left of both ends
        {pi / 2 + 0.1, pi - 0.1, "SE"},           // back left: centre right of both ends
        {pi + 0.1, 3 * pi / 2 - 0.1, "SWE"},      // front left
        {3 * pi / 2 + 0.1, 2 * pi - 0.1, "EWS"},  // front right
        {pi - 0.5, 2 * pi + 0.5, "SEW"},          // more than half, through the front
    };
    for (const auto& c : cases) {
        TSolidFixture f(false);
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        s.StartAngle = c.start, s.EndAngle = c.end;
        f.canvas.DrawSolidPieSlice(s);
        ASSERT_FALSE(f.canvas.Shapes.empty());
        // The top face serves as the key for naming the others: it begins with the start of the
        // arc, and its last point but one is the end of the arc.
        const std::vector<TPoint>& top = f.canvas.Shapes.back();
        std::string order;
        for (std::size_t i = 0; i + 1 < f.canvas.Shapes.size(); ++i) {
            const std::vector<TPoint>& p = f.canvas.Shapes[i];
            // A side wall has four points, and its second point lies on the top face's arc. Which
            // end of the arc it meets decides between S and E; everything else counts as the outer
            // wall.
            if (p.size() == 4 && p[1] == top.front())
                order += 'S';
            else if (p.size() == 4 && p[1] == top[top.size() - 2])
                order += 'E';
            else
                order += 'W';
        }
        EXPECT_EQ(order, c.order) << c.start << " .. " << c.end;
    }
}

TEST(GdiCanvasSolids, PieSliceAsksForTheGlossOverlay)
{
    // Canvases that paint a gloss over slices get the call after the top face.
    class TOverlayLog : public TZebCanvas3D {
    public:
        std::vector<std::string> Calls;
        void DrawShineOverlay(int style, int z, const TRect& outer, const TRect& band, const TRect& inner,
                              int startAngle, int endAngle, TPoint center, bool donut) override
        {
            (void)z, (void)band, (void)inner, (void)center;
            // Keeps the width of the outer rectangle, here twice the horizontal radius, 80, and
            // the angles, which arrive as whole degrees: 1 and 2 radians are 57.3 and 114.6 and
            // become 57 and 115.
            Calls.push_back(std::to_string(style) + " " + std::to_string(outer.Right - outer.Left) + " " +
                            std::to_string(startAngle) + ".." + std::to_string(endAngle) + (donut ? " donut" : ""));
        }
    };
    TObject gloss;
    // Without an overlay object style 2 asks for nothing, while style 0 asks even then. A donut
    // slice passes its hole on as the last flag.
    const struct {
        TObject* overlay;
        int style, donut;
        const char* call;  // empty: none
    } cases[] = {
        {nullptr, 2, 0, ""},
        {nullptr, 0, 0, "0 80 57..115"},
        {&gloss, 2, 50, "2 80 57..115 donut"},
    };
    for (const auto& c : cases) {
        TOverlayLog canvas;
        TView3DOptions options;
        TBitmap window(120, 120, pf32bit);
        canvas.PrepareView(window.Canvas(), &options, clWhite, true, {0, 0, 120, 120});
        canvas.SetupProjection(40, {0, 0, 120, 120}, {0, 0, 120, 120});
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        s.StartAngle = 1, s.EndAngle = 2;
        s.Overlay = c.overlay, s.OverlayStyle = c.style, s.DonutPercent = c.donut;
        // Drawn on a canvas whose DrawShineOverlay only records, so the check concerns the request
        // and its arguments and not a painted gloss.
        canvas.DrawSolidPieSlice(s);
        EXPECT_EQ(canvas.Calls, c.call[0] ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

TEST(GdiCanvasSolids, PieSliceBevelRing)
{
    // The brightness of 60 is added to or taken from the red brush, channel by channel, and held
    // within 0 to 255: 255, 0, 0 becomes 255, 60, 60 or 195, 0, 0.
    const TColor lighter = Rgb(255, 60, 60), darker = Rgb(195, 0, 0);
    const struct {
        int bevelPercent, brightness;
        bool border;
        int lighterPixels, darkerPixels;  // -1: some
    } cases[] = {
        {0, 60, false, 0, 0},
        {50, 60, false, -1, 0},
        {50, -60, false, 0, -1},
        {50, 60, true, -1, 0},
    };
    for (const auto& c : cases) {
        // Packs both numbers of the case into one for the failure message.
        SCOPED_TRACE(c.bevelPercent * 1000 + c.brightness);
        TSolidFixture f(false);
        TSolidPieSlice s;
        s.CenterX = 60, s.CenterY = 50, s.RadiusX = 40, s.RadiusY = 30, s.Z0 = 0, s.Z1 = 10;
        s.StartAngle = 3.5, s.EndAngle = 5.9;  // the front
        s.BevelPercent = c.bevelPercent, s.BevelBrightness = c.brightness, s.BevelBorder = c.border;
        f.canvas.DrawSolidPieSlice(s);
        int light = 0, dark = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const TColor px = f.canvas.GetPixelColor(x, y);
                // Only exact matches count, so the ring must be painted in the plain shaded
                // colour. Both colours are counted every time, which also shows that a brighter
                // ring brings no dark pixels.
                light += px == lighter, dark += px == darker;
            }
        if (c.lighterPixels < 0)
            EXPECT_GT(light, 20);
        else
            EXPECT_EQ(light, c.lighterPixels);
        if (c.darkerPixels < 0)
            EXPECT_GT(dark, 20);
        else
            EXPECT_EQ(dark, c.darkerPixels);
        // The ring: one more polygon; its outline only with a border.
        if (c.bevelPercent > 0) {
            // The same slice without a bevel, drawn on a surface of its own, gives the number of
            // polygons to start from.
            TSolidFixture g(false);
            s.BevelPercent = 0;
            g.canvas.DrawSolidPieSlice(s);
            EXPECT_EQ(f.canvas.Polygons.size(), g.canvas.Polygons.size() + 1);
        }
    }
}

TEST(GdiCanvasSolids, SetPixelAtZDrawsADotOfTheWidePen)
{
    // A pen one pixel wide sets a single pixel in the colour passed in. A wider pen draws a dot in
    // its own colour, so the red asked for must not appear at all.
    const struct {
        int width;
        int red, blue;  // pixels of the given colour and of the pen's
    } cases[] = {{1, 1, 0}, {5, 0, -1}};
    for (const auto& c : cases) {
        TSolidFixture f;
        TZebPen pen;
        pen.SetColor(clBlue);
        pen.SetWidth(c.width);
        f.canvas.UsePen(pen);
        f.canvas.SetPixelAtZ(60, 60, 0, clRed);
        int red = 0, blue = 0;
        // Starts turned inside out, left at 120 and right at 0, so the first painted pixel sets
        // all four sides. Right and bottom are one past the last pixel, which makes the
        // differences below true sizes.
        TRect ink{120, 120, 0, 0};
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) {
                const TColor px = f.canvas.GetPixelColor(x, y);
                red += px == clRed, blue += px == clBlue;
                if (px != clWhite)
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
            }
        EXPECT_EQ(red, c.red) << c.width;
        if (c.blue < 0) {
            EXPECT_GT(blue, 9) << c.width;
            // The dot may be one pixel larger than the pen's width, and it has to hold the point
            // it was asked for.
            EXPECT_LE(ink.Right - ink.Left, c.width + 1);
            EXPECT_LE(ink.Bottom - ink.Top, c.width + 1);
            EXPECT_TRUE(PtInRect(ink, {60, 60}));
        } else {
            EXPECT_EQ(blue, c.blue) << c.width;
        }
    }
}

// ---- text ----

#include "chart/canvas/Shadow.h"

namespace {
// The leftmost column holding a pixel of the colour; -1 when none.
int LeftmostColumn(TZebCanvas3D& canvas, int width, int height, TColor color)
{
    // Columns form the outer loop, so the first hit is the leftmost one, whatever its row.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (canvas.GetPixelColor(x, y) == color) return x;
    return -1;
}
}  // namespace

TEST(GdiCanvasText, ShadowSizesMoveTheShadowOrTheText)
{
    // A positive size moves the shadow to the right of the text. With a negative one the shadow
    // stays at the given place and the text moves right, so the pair never starts left of the
    // position passed in.
    const struct {
        int horizSize;
        int shadowShift, textShift;  // against the text drawn without a shadow
    } cases[] = {{4, 4, 0}, {-4, 0, 4}};
    TPixelFixture plain(60, 30);
    plain.canvas.Font()->SetColor(clRed);
    plain.canvas.Font()->SetSize(14);
    // The normal quality leaves the letter in its pure colour, which LeftmostColumn needs, as it
    // looks for exact matches.
    plain.canvas.Font()->SetQuality(TZebFontQuality::fqNormal);
    plain.canvas.SetBackgroundMode(TRANSPARENT);
    plain.canvas.TextOut(10, 5, "I");
    const int base = LeftmostColumn(plain.canvas, 60, 30, clRed);
    // Stops here when the plain text left no red pixel, since the shifts below would otherwise be
    // counted from -1.
    ASSERT_GE(base, 0);
    for (const auto& c : cases) {
        TPixelFixture f(60, 30);
        f.canvas.Font()->SetColor(clRed);
        f.canvas.Font()->SetSize(14);
        f.canvas.Font()->SetQuality(TZebFontQuality::fqNormal);
        TZebShadow& shadow = *f.canvas.Font()->Shadow();
        shadow.SetVisible(true);
        shadow.SetColor(clBlue);
        shadow.SetHorizSize(c.horizSize);
        // With no vertical shift, the two columns depend on the horizontal size alone.
        shadow.SetVertSize(0);
        shadow.SetTransparency(0);
        shadow.SetSmooth(false);  // the blur would leave no pixel of the pure colour
        f.canvas.SetBackgroundMode(TRANSPARENT);
        f.canvas.TextOut(10, 5, "I");
        EXPECT_EQ(LeftmostColumn(f.canvas, 60, 30, clRed), base + c.textShift) << c.horizSize;
        EXPECT_EQ(LeftmostColumn(f.canvas, 60, 30, clBlue), base + c.shadowShift) << c.horizSize;
    }
}

TEST(GdiCanvasText, SmoothTextShadowsAreBlurred)
{
    // Without antialiasing a plain shadow has only its own colour; a smooth one has blends.
    for (bool smooth : {false, true}) {
        TPixelFixture f(60, 30);
        f.canvas.Font()->SetColor(clRed);
        f.canvas.Font()->SetSize(14);
        f.canvas.Font()->SetQuality(TZebFontQuality::fqNormal);
        TZebShadow& shadow = *f.canvas.Font()->Shadow();
        shadow.SetVisible(true);
        shadow.SetColor(clBlue);
        shadow.SetSize(6);
        shadow.SetTransparency(0);
        shadow.SetSmooth(smooth);
        f.canvas.SetBackgroundMode(TRANSPARENT);
        f.canvas.TextOut(10, 2, "H");
        std::set<TColor> colours;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 60; ++x) colours.insert(f.At(x, y));
        // White, red and blue are the only unblended colours, so whatever is left in the set comes
        // from the blur. It must be empty for the plain shadow and not empty for the smooth one.
        colours.erase(clWhite), colours.erase(clRed), colours.erase(clBlue);
        EXPECT_EQ(colours.empty(), !smooth) << colours.size();
        // The shadow is drawn by way of several steps on the device; the caller's background mode
        // must still be in force after them.
        EXPECT_EQ(f.canvas.GetDeviceContext()->GetBkMode(), TRANSPARENT);
    }
}

TEST(GdiCanvasText, AGradientFilledOutlineWidensTheTextInsteadOfStrokingIt)
{
    for (bool outlineGradient : {false, true}) {
        TPixelFixture f(80, 40);
        f.canvas.Font()->SetSize(20);
        f.canvas.Font()->SetColor(clRed);
        // The letters are filled by a gradient in both rounds, so the outline's own fill is the
        // only difference between them.
        TZebGradient& g = *f.canvas.Font()->Brush()->Gradient();
        g.SetStartColor(clRed);
        g.SetEndColor(clBlue);
        g.SetVisible(true);
        TZebHiddenPen& outline = *f.canvas.Font()->OutLine();
        outline.SetVisible(true);
        outline.SetWidth(4);
        outline.SetColor(clLime);
        // With its own gradient visible, the outline is no longer stroked in the pen's lime, so
        // not a single lime pixel may remain.
        if (outlineGradient) outline.Fill()->Gradient()->SetVisible(true);
        f.canvas.SetBackgroundMode(TRANSPARENT);
        f.canvas.TextOut(10, 2, "H");
        int lime = 0, painted = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) lime += f.At(x, y) == clLime, painted += f.At(x, y) != clWhite;
        // Makes sure something was drawn, because an empty surface would also have no lime.
        EXPECT_GT(painted, 50);
        EXPECT_EQ(lime == 0, outlineGradient) << lime;
    }
}

TEST(GdiCanvasShadow, SmoothShadowsBlurIntoTheBuffer)
{
    // A black shadow of (20, 20, 60, 50): blurred, its edge column is grey and its middle black;
    // plain, the edge is as black as the middle.
    const TPoint triangle[] = {{20, 50}, {60, 50}, {40, 20}};
    const struct {
        const char* name;
        bool smooth, metafiling, polygon;
        bool softEdge;
    } cases[] = {
        {"smooth rectangle", true, false, false, true},
        {"smooth polygon", true, false, true, true},
        {"plain", false, false, false, false},
        {"smooth into a metafile", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPixelFixture f(80, 70);
        // A metafile records drawing calls and has no pixels to blur, so a smooth shadow falls
        // back to the plain one with a hard edge.
        f.canvas.SetMetafiling(c.metafiling);
        TZebShadow shadow;
        shadow.SetColor(clBlack);
        shadow.SetSmooth(c.smooth);
        const std::span<const TPoint> points = c.polygon ? std::span<const TPoint>(triangle)
                                                         : std::span<const TPoint>();
        // An empty list of points means the rectangle itself is the shape; otherwise the shadow
        // follows the polygon.
        f.canvas.PaintShadow(shadow, {20, 20, 60, 50}, false, 0, points, 0, 0, 360);
        const TColor middle = f.At(40, c.polygon ? 40 : 35);
        // For the rectangle this is its first column, for the triangle the row just above its base
        // at y = 50. The blur must reach the edge but not 5, 5, which lies 15 pixels away.
        const TColor edge = f.At(c.polygon ? 40 : 20, c.polygon ? 49 : 35);
        EXPECT_EQ(middle, clBlack);
        if (c.softEdge)
            EXPECT_TRUE(edge != clBlack && edge != clWhite) << std::hex << edge;
        else
            EXPECT_EQ(edge, clBlack);
        EXPECT_EQ(f.At(5, 5), clWhite);
    }
}

// ---- pictures looked at ----

#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/Corners.h"
#include "chart/canvas/FilterStartup.h"
#include "chart/canvas/ZebPicture.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// Looks at the buffer's bitmap, so the canvas must be buffered and prepared. The name picks the
// stored picture to compare with, and each drawing needs its own.
void ExpectLooksAsCommitted(TZebCanvas3D& canvas, const char* name)
{
    testsupport::ExpectMatchesGolden(*canvas.BufferBitmap(), TV_SOURCE_DIR + "/tests/chart/canvas/golden", name);
}

void UseSolidPen(TZebCanvas3D& canvas, TColor color, int width = 1)
{
    TZebPen pen;
    pen.SetColor(color);
    pen.SetWidth(width);
    canvas.UsePen(pen);
}

}  // namespace

// Brushes (solid, hatched, picture, gradient) on every 2-D shape, corner styles, text effects,
// rotated texts, pies, donuts and arrows.
TEST(GdiCanvasLook, TwoDimensionalSheet)
{
    TPixelFixture f(400, 300);
    TZebCanvas3D& c = f.canvas;
    TZebBrush& brush = *c.Brush();
    UseSolidPen(c, clBlack);

    // Row 1: brushes.
    brush.SetColor(clYellow);
    c.Rectangle(10, 10, 60, 60);
    brush.SetStyle(bsDiagCross);
    brush.SetColor(clNavy);
    c.Rectangle(70, 10, 120, 60);
    brush.SetStyle(bsSolid);
    // A small checkerboard of 4-pixel squares, two aqua and two purple, so a shifted or wrongly
    // repeated tile is easy to see.
    TBitmap tile(8, 8, pf32bit);
    tile.Canvas()->Brush()->SetColor(clAqua);
    tile.Canvas()->FillRect({0, 0, 8, 8});
    tile.Canvas()->Brush()->SetColor(clPurple);
    tile.Canvas()->FillRect({0, 0, 4, 4});
    tile.Canvas()->FillRect({4, 4, 8, 8});
    brush.Image()->Assign(&tile);
    c.Rectangle(130, 10, 180, 60);
    const TPoint star[] = {{215, 8}, {226, 50}, {190, 24}, {240, 24}, {204, 50}};
    c.Polygon(star);
    // Removes the picture from the brush before the gradient shapes, so they do not depend on
    // which of the two fills wins.
    brush.Image()->Assign(nullptr);
    TZebGradient& g = *brush.Gradient();
    g.SetStartColor(clRed);
    g.SetEndColor(clYellow);
    g.SetDirection(gdLeftRight);
    g.SetVisible(true);
    c.RoundRect(250, 10, 310, 60, 20, 20);
    c.Ellipse(320, 10, 390, 60);
    const TPoint triangle[] = {{10, 120}, {60, 70}, {110, 120}};
    c.Polygon(triangle);
    c.Pie(120, 70, 180, 130, 180, 100, 150, 70);
    g.SetVisible(false);

    // Corner styles.
    brush.SetColor(0x80C0FF);
    // Each row lists left-top, right-top, right-bottom and left-bottom, in the order the loop
    // reads them.
    const TZebCornerStyle styles[][4] = {{cosRound, cosRound, cosRound, cosRound},
                                         {cosBevel, cosRound, cosNone, cosRound},
                                         {cosNone, cosBevel, cosBevel, cosRound}};
    int x = 190;
    for (const auto& st : styles) {
        TZebCorners corners;
        corners.LeftTop()->SetStyle(st[0]);
        corners.RightTop()->SetStyle(st[1]);
        corners.RightBottom()->SetStyle(st[2]);
        corners.LeftBottom()->SetStyle(st[3]);
        c.RoundRectCorners({x, 70, x + 60, 125}, 20, 16, &corners);
        // Boxes 60 wide with a gap of 10, at x = 190, 260 and 330.
        x += 70;
    }

    // Text effects: smooth shadow, emboss, outline, gradient, and rotated texts.
    c.SetBackgroundMode(TRANSPARENT);
    TZebFont& font = *c.Font();
    font.SetSize(16);
    font.SetColor(clNavy);
    font.Shadow()->SetVisible(true);
    font.Shadow()->SetSize(3);
    font.Shadow()->SetTransparency(0);
    c.TextOut(10, 140, "Shadow");
    // Each effect is switched off before the next text, so every word shows a single one.
    font.Shadow()->SetVisible(false);
    font.SetColor(clSilver);
    font.Emboss()->SetVisible(true);
    font.Emboss()->SetSize(1);
    font.Emboss()->SetColor(clBlack);
    font.Emboss()->SetTransparency(0);
    font.Emboss()->SetSmooth(false);
    c.TextOut(110, 140, "Emboss");
    font.Emboss()->SetVisible(false);
    font.SetColor(clYellow);
    font.OutLine()->SetVisible(true);
    font.OutLine()->SetColor(clRed);
    c.TextOut(210, 140, "Outline");
    font.OutLine()->SetVisible(false);
    // This gradient belongs to the font's brush and is separate from the one of the canvas's brush
    // used for the shapes.
    TZebGradient& tg = *font.Brush()->Gradient();
    tg.SetStartColor(clBlue);
    tg.SetEndColor(clLime);
    tg.SetVisible(true);
    c.TextOut(300, 140, "Gradient");
    tg.SetVisible(false);
    font.SetSize(10);
    font.SetColor(clBlack);
    c.RotatedTextOut(20, 280, "Rotated 45", 45, false);
    c.RotatedTextOut(110, 290, "Rotated 90", 90, false);
    c.RotatedTextOut(130, 190, "Rotated -30", -30, false);

    // Pies, donuts and arrows.
    brush.SetColor(clRed);
    c.PieByAngles({230, 180, 290, 240}, 30, 300);
    brush.SetColor(clAqua);
    c.DrawDonutSlice(330, 210, 30, 30, 0.5, 5.5, 50);
    // Still the gradient of the first row, so its colours and direction are all set again before
    // it is shown.
    g.SetStartColor(clGreen);
    g.SetEndColor(clWhite);
    g.SetDirection(gdTopBottom);
    g.SetVisible(true);
    c.DrawDonutSlice(260, 270, 25, 20, 3.5, 6.0, 40);
    g.SetVisible(false);
    brush.SetColor(clLime);
    c.DrawArrow(true, {300, 290}, {390, 250}, 14, 14, 40);
    c.DrawArrow(false, {180, 290}, {230, 250}, 10, 10, 50);

    ExpectLooksAsCommitted(c, "gdi-canvas-2d");
    // A check that does not depend on the stored picture: this pixel lies inside the first yellow
    // rectangle.
    EXPECT_EQ(f.At(35, 35), clYellow);
}

// The ten directions, radial centres, a turned gradient and a sub-gradient.
TEST(GdiCanvasLook, GradientSheet)
{
    // Turned gradients are drawn on a canvas of the first listed class and turned by the filter.
    StartCanvasUnit("Arial", 8);
    // Stopping first clears what other tests registered, so the turned gradient finds the standard
    // filters whichever tests ran before.
    StopFilterUnit();
    StartFilterUnit({});
    TPixelFixture f(330, 200);
    TZebCanvas3D& c = f.canvas;
    const TGradientDirection directions[] = {gdTopBottom,  gdBottomTop,   gdLeftRight,      gdRightLeft,
                                             gdFromCenter, gdFromTopLeft, gdFromBottomLeft, gdRadial,
                                             gdDiagonalUp, gdDiagonalDown};
    for (int i = 0; i < 10; ++i) {
        // Five cells to a row, 65 apart across and 50 down. Index 7 is column 2 of row 1, so its
        // gradient fills 135, 55 to 190, 95.
        const int x = (i % 5) * 65, y = (i / 5) * 50;
        TZebGradient g;
        g.SetVisible(true);
        g.SetStartColor(clNavy);
        g.SetEndColor(clYellow);
        g.SetDirection(directions[i]);
        g.Draw(c, {x + 5, y + 5, x + 60, y + 45});
    }
    // Radial centres moved, a middle colour, a turned one and a sub-gradient over a gradient.
    TZebGradient radial;
    radial.SetVisible(true);
    radial.SetDirection(gdRadial);
    radial.SetStartColor(clWhite);
    radial.SetEndColor(clMaroon);
    radial.SetRadialX(15);
    radial.SetRadialY(-10);
    radial.Draw(c, {5, 105, 60, 145});
    TZebGradient three;
    three.SetVisible(true);
    three.SetStartColor(clRed);
    three.SetMidColor(clWhite);
    three.SetEndColor(clBlue);
    three.Draw(c, {70, 105, 125, 145});
    TZebGradient turned;
    turned.SetVisible(true);
    turned.SetStartColor(clGreen);
    turned.SetEndColor(clYellow);
    turned.SetDirection(gdLeftRight);
    // The angle is what sends this one through the filter; the units started above have to be
    // running until it is drawn.
    turned.SetAngle(30);
    turned.Draw(c, {135, 105, 190, 145});
    TZebGradient base;
    base.SetVisible(true);
    base.SetStartColor(clBlue);
    base.SetEndColor(clAqua);
    base.SubGradient()->SetStartColor(clYellow);
    base.SubGradient()->SetEndColor(clRed);
    base.SubGradient()->SetDirection(gdLeftRight);
    // A visible sub-gradient is drawn along with its parent, so a single Draw call on the base
    // paints both.
    base.SubGradient()->SetVisible(true);
    base.Draw(c, {200, 105, 255, 145});
    TZebGradient rounded;
    rounded.SetVisible(true);
    rounded.SetStartColor(clPurple);
    rounded.SetEndColor(clSilver);
    rounded.SetDirection(gdFromCenter);
    rounded.Draw(c, {265, 105, 320, 145}, 12);
    // Monochrome: the same gradients in grey.
    c.SetMonochromeMode(true);
    TZebGradient grey;
    grey.SetVisible(true);
    grey.SetStartColor(clRed);
    grey.SetEndColor(clYellow);
    grey.Draw(c, {5, 155, 320, 195});
    c.SetMonochromeMode(false);
    // The units stop in the reverse order of their start. The picture can still be compared
    // afterwards, since the buffer belongs to the canvas.
    StopFilterUnit();
    StopCanvasUnit();

    ExpectLooksAsCommitted(c, "gdi-canvas-gradients");
}

namespace {

// Every solid on one frame: boxes, cylinders, a cone, a pyramid, a frustum, pie slices (plain,
// donut, bevelled), an ellipse and an arrow at a depth.
void DrawSolids(TZebCanvas3D& c)
{
    TZebBrush& brush = *c.Brush();
    UseSolidPen(c, clBlack);
    brush.SetColor(clRed);
    c.DrawBox(20, 60, 120, 200, 0, 30, true, 0);
    brush.SetColor(clYellow);
    c.DrawBox(70, 110, 150, 200, 0, 30, false, 0);
    brush.SetColor(clBlue);
    c.DrawTaperedCylinder(true, 125, 110, 165, 200, 0, 30, true, 100);
    // Turned off after each cylinder, so the solid that follows starts with a plain brush colour.
    brush.Gradient()->SetVisible(false);
    brush.SetColor(clLime);
    c.DrawTaperedCylinder(true, 180, 110, 220, 200, 0, 30, false, 0);
    brush.Gradient()->SetVisible(false);
    brush.SetColor(clFuchsia);
    c.DrawTaperedCylinder(false, 235, 160, 300, 200, 0, 30, true, 50);
    brush.Gradient()->SetVisible(false);
    brush.SetColor(clAqua);
    c.DrawSquarePyramid(true, 310, 110, 350, 200, 0, 30, true);
    brush.SetColor(clOlive);
    c.DrawSquareFrustum({360, 110, 400, 200}, true, 0, 30, 10, 8, 1);
    // One slice record serves all four pies, so a field not set again keeps its last value: the
    // dark sides stay on throughout, while the donut hole has to be put back to 0 for the last
    // one.
    TSolidPieSlice s;
    s.CenterX = 80, s.CenterY = 50, s.RadiusX = 60, s.RadiusY = 35, s.Z0 = 0, s.Z1 = 15;
    s.DarkSides = true;
    brush.SetColor(clYellow);
    s.StartAngle = 0.3, s.EndAngle = 2.6;
    c.DrawSolidPieSlice(s);
    brush.SetColor(clTeal);
    // Runs from the end of the first slice to 0.3 plus a full turn of 6.283, so the two close the
    // pie without a gap.
    s.StartAngle = 2.6, s.EndAngle = 6.583;
    c.DrawSolidPieSlice(s);
    brush.SetColor(clSilver);
    // The end angle lies beyond a full turn of 6.283, so this slice passes through angle 0, which
    // the others here do not do in this way with a hole.
    s.CenterX = 230, s.DonutPercent = 45, s.StartAngle = 3.5, s.EndAngle = 8.0;
    c.DrawSolidPieSlice(s);
    brush.SetColor(clRed);
    s.CenterX = 350, s.RadiusX = 45, s.DonutPercent = 0, s.BevelPercent = 60, s.BevelBrightness = 50;
    s.StartAngle = 0, s.EndAngle = 6.2831853;
    c.DrawSolidPieSlice(s);
    brush.SetColor(clGreen);
    c.EllipseAtZ(20, 215, 90, 245, 20);
    brush.SetColor(clLime);
    c.DrawArrowAtZ(true, {110, 245}, {200, 215}, 14, 14, 10, 20, 40);
    UseSolidPen(c, clNavy, 3);
    // The first line goes from depth 0 to 30, the second stays at 30 and starts where the first
    // ended.
    c.MoveToXYZ(220, 240, 0);
    c.LineToXYZ(300, 220, 30);
    c.LineToXYZ(400, 240, 30);
}

}  // namespace

TEST(GdiCanvasLook, SolidsOrthogonalAndRotated)
{
    const struct {
        const char* name;
        bool orthogonal;
    } views[] = {{"gdi-canvas-solids-orthogonal", true}, {"gdi-canvas-solids-rotated", false}};
    for (const auto& v : views) {
        SCOPED_TRACE(v.name);
        TZebCanvas3D canvas;
        TView3DOptions options;
        TBitmap window(420, 260, pf32bit);
        options.SetOrthogonal(v.orthogonal);
        // Angles and perspective are set for the rotated view alone; the orthogonal one keeps the
        // defaults. All options are in place before PrepareView and SetupProjection.
        if (!v.orthogonal) {
            options.SetElevation(340);
            options.SetRotation(330);
            options.SetPerspective(40);
        }
        canvas.PrepareView(window.Canvas(), &options, clWhite, true, {0, 0, 420, 260});
        canvas.SetupProjection(30, {0, 0, 420, 260}, {0, 0, 420, 260});
        canvas.GetDeviceContext()->FillRect({0, 0, 420, 260}, clWhite);
        DrawSolids(canvas);
        ExpectLooksAsCommitted(canvas, v.name);
        // Reads every second pixel both ways, 210 * 130 = 27300 in all, and wants more than a
        // quarter of them painted. So an almost empty drawing fails even if the stored picture
        // were just as empty.
        int painted = 0;
        for (int y = 0; y < 260; y += 2)
            for (int x = 0; x < 420; x += 2) painted += canvas.GetPixelColor(x, y) != clWhite;
        EXPECT_GT(painted, 210 * 130 / 4);
    }
}
