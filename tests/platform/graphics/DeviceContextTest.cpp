// Pixel rules of the GDI-style device context on small bitmaps.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/GdiConsts.h"

namespace {

// One line by its end points, in logical coordinates. The name only labels failures; the thin and
// the wide line tests share the type.
struct LineCase {
    const char* name;
    int x0, y0, x1, y1;
};

TEST(DeviceContextLines, LineToDrawsTheStartAndOmitsTheEndInEveryDirection)
{
    const LineCase cases[] = {
        {"right", 2, 5, 12, 5},      {"left", 12, 5, 2, 5},         {"down", 5, 2, 5, 12},
        {"up", 5, 12, 5, 2},         {"down-right", 2, 2, 12, 12},  {"up-left", 12, 12, 2, 2},
        {"shallow", 1, 3, 14, 8},    {"shallow back", 14, 8, 1, 3}, {"steep", 3, 1, 8, 14},
        {"steep back", 8, 14, 3, 1}, {"up-right", 2, 12, 12, 2},    {"one step", 4, 4, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(16, 16);
        s.dc->SelectPen(SolidPen(clBlack));
        s.dc->MoveTo(c.x0, c.y0);
        s.dc->LineTo(c.x1, c.y1);
        EXPECT_TRUE(s.Is(c.x0, c.y0, clBlack)) << s.Dump();
        // The end pixel is left to whatever is drawn next, so lines chained by LineTo meet without
        // touching the joint twice. For "shallow", from (1, 3) to (14, 8), that leaves 13 pixels:
        // columns 1 to 13.
        EXPECT_TRUE(s.Is(c.x1, c.y1, clWhite)) << s.Dump();
        // One pixel per step along the major axis.
        EXPECT_EQ(s.Count(clBlack), std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0))) << s.Dump();
        // The position moves to the given end although that pixel was not drawn, so the next
        // LineTo starts by drawing it.
        EXPECT_EQ(s.dc->GetCurrentPosition(), (TPoint{c.x1, c.y1}));
    }
}

TEST(DeviceContextLines, PolylineJoinsSegmentsWithoutDoubleDrawingTheCorners)
{
    // With XOR, a corner drawn twice would vanish.
    Surface s(12, 12);
    // A white pen under XOR on the white surface gives black, since 0xFFFFFF ^ 0xFFFFFF is 0, and
    // a second touch would turn the pixel white again.
    s.dc->SelectPen(SolidPen(clWhite));
    s.dc->SetROP2(R2_XORPEN);
    const TPoint pts[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}};
    s.dc->Polyline(pts, 5);
    for (const auto& p : pts) EXPECT_TRUE(s.Is(p.X, p.Y, clBlack)) << p.X << "," << p.Y << "\n" << s.Dump();
    // Four sides of 8 steps make 32 pixels. The last side omits its end, which is the corner (1,
    // 1) that the first side has already drawn.
    EXPECT_EQ(s.Count(clBlack), 32);
}

TEST(DeviceContextLines, PenWidthZeroAndOneDrawOnePixel)
{
    for (int w : {0, 1}) {
        Surface s(10, 10);
        s.dc->SelectPen(SolidPen(clBlack, w));
        s.dc->MoveTo(0, 4);
        // The omitted end pixel is column 10, just off the surface, so the line fills columns 0 to
        // 9 and the ink box spans the full width.
        s.dc->LineTo(10, 4);
        EXPECT_EQ(s.Ink(), (TRect{0, 4, 10, 5})) << "width " << w;
    }
}

// A line that runs far outside a small surface shows the pixels it shows where the whole of it
// fits: the part drawn starts with the error term the skipped steps would have left.
TEST(DeviceContextLines, ALineFromFarOutsideHasThePixelsOfTheWholeLine)
{
    // The coordinates lie between -600 and 599, so a shift of 700 puts them between 100 and 1299,
    // well inside the 1400 by 1400 surface. There the line needs no cutting and can serve as the
    // reference.
    constexpr int shift = 700, w = 24, h = 18;
    // A fixed seed gives the same 60 lines in every run, so a failure can be repeated. The
    // unsigned arithmetic wraps around by definition; only the upper 16 bits are used for the
    // coordinates.
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>(seed >> 16) % 1200 - 600;
    };
    for (int n = 0; n < 60; ++n) {
        // Each initializer is finished before the next begins, so the sequence of next() calls is
        // fixed. The divisions vary the slopes: y0 stays between -200 and 199, and x1 is divided
        // by 1, 2 or 3 in turn.
        const int x0 = next(), y0 = next() / 3, x1 = next() / (n % 3 + 1), y1 = next();
        SCOPED_TRACE(std::to_string(x0) + "," + std::to_string(y0) + " -> " + std::to_string(x1) + "," +
                     std::to_string(y1));
        Surface small(w, h), whole(2 * shift, 2 * shift);
        for (auto* s : {&small, &whole}) s->dc->SelectPen(SolidPen(clBlack));
        // Both surfaces get the same line, moved by the shift on the large one. Pixel (x, y) here
        // must therefore equal pixel (x + 700, y + 700) there, over the whole 24 by 18 window.
        small.dc->MoveTo(x0, y0);
        small.dc->LineTo(x1, y1);
        whole.dc->MoveTo(x0 + shift, y0 + shift);
        whole.dc->LineTo(x1 + shift, y1 + shift);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(small.At(x, y), whole.At(x + shift, y + shift)) << x << "," << y;
    }
}

TEST(DeviceContextLines, LinesBetweenTheEndsOfTheIntRangeDrawWhatTheSurfaceHolds)
{
    // The distance from lo to hi is 2^32 - 1, which does not fit in an int. The cases check that
    // setting up such a line neither overflows nor walks billions of steps to reach the surface.
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    Surface across(12, 8);
    across.dc->SelectPen(SolidPen(clBlack));
    across.dc->MoveTo(lo, 5);
    across.dc->LineTo(hi, 5);
    EXPECT_EQ(across.Ink(), (TRect{0, 5, 12, 6})) << across.Dump();

    Surface diagonal(12, 8);
    diagonal.dc->SelectPen(SolidPen(clBlack));
    // Each axis spans 2^31, one more than the largest int. The line passes through (0, 0), so it
    // crosses the surface on its main diagonal and leaves one pixel in each of the 8 rows.
    diagonal.dc->MoveTo(-(1 << 30), -(1 << 30));
    diagonal.dc->LineTo(1 << 30, 1 << 30);
    for (int y = 0; y < 8; ++y) EXPECT_TRUE(diagonal.Is(y, y, clBlack)) << diagonal.Dump();
    EXPECT_EQ(diagonal.Count(clBlack), 8);

    Surface corners(12, 8);
    corners.dc->SelectPen(SolidPen(clBlack));
    // The last segment runs down the whole range along column 0 and alone accounts for both pixels
    // checked below. The segments before it put the extreme values in both axes and in both
    // directions.
    const TPoint pts[] = {{hi, lo}, {lo, hi}, {lo, lo}, {hi, hi}, {0, hi}, {0, lo}};
    corners.dc->Polyline(pts, 6);
    EXPECT_TRUE(corners.Is(0, 0, clBlack) && corners.Is(0, 7, clBlack)) << corners.Dump();

    // A wide round pen: the band of its width across the surface.
    Surface wide(12, 8);
    wide.dc->SelectPen(SolidPen(clBlack, 3));
    wide.dc->MoveTo(lo, 4);
    wide.dc->LineTo(hi, 4);
    // A pen of 3 centred on row 4 covers rows 3, 4 and 5, so the box ends at 6, one past the last
    // row.
    EXPECT_EQ(wide.Ink(), (TRect{0, 3, 12, 6})) << wide.Dump();
}

// A wide line worked out over the surface alone has the pixels of the whole line there.
TEST(DeviceContextLines, AWideLineFromFarOutsideHasThePixelsOfTheWholeLine)
{
    constexpr int shift = 700, w = 24, h = 18;
    const LineCase cases[] = {{"shallow", -650, 3, 640, 14},  {"steep", 5, -600, 17, 650}, {"diagonal", -500, -500, 600, 600},
                              {"back", 600, 10, -640, 2},     {"far end", 10, 9, 690, -300}};
    for (const auto& c : cases)
        for (int pen : {2, 3, 6}) {
            SCOPED_TRACE(std::string(c.name) + " pen " + std::to_string(pen));
            // The farthest coordinate, 690 + 700 = 1390, still leaves room on a surface of 1400
            // for half of the widest pen. The reference line is therefore not cut at any edge.
            Surface small(w, h), whole(2 * shift, 2 * shift);
            for (auto* s : {&small, &whole}) s->dc->SelectPen(SolidPen(clBlack, pen));
            small.dc->MoveTo(c.x0, c.y0);
            small.dc->LineTo(c.x1, c.y1);
            whole.dc->MoveTo(c.x0 + shift, c.y0 + shift);
            whole.dc->LineTo(c.x1 + shift, c.y1 + shift);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(small.At(x, y), whole.At(x + shift, y + shift)) << x << "," << y << "\n" << small.Dump();
        }
}

TEST(DeviceContextLines, NullPenDrawsNothing)
{
    Surface s(10, 10);
    s.dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
    s.dc->MoveTo(0, 0);
    s.dc->LineTo(9, 9);
    EXPECT_EQ(s.Count(clBlack), 0);
}

TEST(DeviceContextShapes, RectangleWithOnePixelPenCoversLeftToRightMinusOne)
{
    Surface s(14, 14);
    s.dc->SelectPen(SolidPen(clBlack));
    s.dc->SelectBrush(SolidBrush(clRed));
    // The right and bottom coordinates are exclusive: the frame lies on columns 0 and 9 and rows 0
    // and 9, and the brush fills 1 to 8 between them.
    s.dc->Rectangle(0, 0, 10, 10);
    for (int x = 0; x <= 9; ++x) {
        EXPECT_TRUE(s.Is(x, 0, clBlack)) << x;
        EXPECT_TRUE(s.Is(x, 9, clBlack)) << x;
    }
    EXPECT_TRUE(s.Is(10, 0, clWhite));
    EXPECT_TRUE(s.Is(0, 10, clWhite));
    EXPECT_TRUE(s.Is(1, 1, clRed));
    EXPECT_TRUE(s.Is(8, 8, clRed));
    EXPECT_EQ(s.Ink(), (TRect{0, 0, 10, 10}));
}

TEST(DeviceContextShapes, RectangleWithNullPenIsOnePixelSmaller)
{
    Surface s(14, 14);
    s.dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
    s.dc->SelectBrush(SolidBrush(clRed));
    s.dc->Rectangle(2, 2, 10, 10);
    // The fill stops where the frame line would run, on column 9 and row 9. With no pen to draw
    // that line, the figure ends one pixel earlier at the right and at the bottom.
    EXPECT_EQ(s.Ink(), (TRect{2, 2, 9, 9}));
}

TEST(DeviceContextShapes, InsideFramePenStaysInsideTheBox)
{
    for (int w : {2, 3, 5}) {
        Surface s(30, 30);
        s.dc->SelectPen(TLogPen{PS_INSIDEFRAME, w, clBlack, {}});
        s.dc->SelectBrush(SolidBrush(clRed));
        s.dc->Rectangle(5, 5, 25, 25);
        EXPECT_EQ(s.Ink(), (TRect{5, 5, 25, 25})) << "width " << w;
        // With a pen of 3 the frame takes columns 5, 6 and 7, so 7 is still black and 8 is the
        // first filled one. The band grows inwards only, which is why the ink box is the same for
        // each width.
        EXPECT_TRUE(s.Is(5 + w - 1, 15, clBlack));
        EXPECT_TRUE(s.Is(5 + w, 15, clRed));
    }
}

TEST(DeviceContextShapes, FillRectExcludesRightAndBottomAndIgnoresThePen)
{
    Surface s(12, 12);
    s.dc->SelectPen(SolidPen(clBlue, 3));
    s.dc->FillRect({2, 3, 7, 9}, SolidBrush(clGreen));
    EXPECT_EQ(s.Ink(), (TRect{2, 3, 7, 9}));
    // Columns 2 to 6 and rows 3 to 8 make 5 by 6 pixels. The selected blue pen of 3 would widen
    // the ink box if it were used.
    EXPECT_EQ(s.Count(clGreen), 5 * 6);
}

TEST(DeviceContextShapes, FrameRectDrawsAOnePixelBorder)
{
    Surface s(12, 12);
    s.dc->FrameRect({1, 1, 6, 5}, SolidBrush(clNavy));
    EXPECT_EQ(s.Ink(), (TRect{1, 1, 6, 5}));
    // The box is 5 wide and 4 high: two full rows of 5 and, between them, two side columns of 2,
    // so that no corner is counted twice.
    EXPECT_EQ(s.Count(clNavy), 2 * 5 + 2 * 2);
}

TEST(DeviceContextShapes, EllipseStaysInItsBoxAndTouchesEverySide)
{
    const TRect boxes[] = {{0, 0, 10, 10}, {2, 3, 21, 12}, {1, 1, 4, 4}, {0, 0, 31, 17}};
    for (const auto& b : boxes) {
        Surface s(32, 32);
        s.dc->SelectPen(SolidPen(clBlack));
        s.dc->SelectBrush(SolidBrush(clRed));
        s.dc->Ellipse(b.Left, b.Top, b.Right, b.Bottom);
        // Ink() has exclusive right and bottom edges like the box, so equality means that the
        // curve touches each of the four sides and passes none.
        EXPECT_EQ(s.Ink(), b) << s.Dump();
        EXPECT_TRUE(s.Is((b.Left + b.Right) / 2, b.Top, clBlack)) << s.Dump();
    }
}

// Only the rows over the clip are worked out: an ellipse cut by the surface's edges or by a clip
// has the pixels of the same ellipse drawn whole, and one of 2^29 rows draws at once.
TEST(DeviceContextShapes, AnEllipseCutByTheClipHasThePixelsOfTheWholeEllipse)
{
    struct Case {
        const char* name;
        TRect box;
        TRect clip;  // empty: none
    };
    const Case cases[] = {
        {"past every edge", {-30, -20, 50, 60}, {}},
        {"past the top, clipped", {3, -25, 29, 21}, {5, 4, 20, 25}},
        {"clip on its top row", {2, 6, 30, 30}, {0, 6, 32, 9}},
        {"clip past its bottom", {2, 1, 30, 20}, {0, 18, 32, 32}},
    };
    // An offset of 40 moves the lowest coordinate, -30, to 10 and the highest, 60, to 100, so on
    // the surface of 112 the whole ellipse has room on every side.
    constexpr int off = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface cut(32, 32), whole(112, 112);
        for (Surface* s : {&cut, &whole}) {
            s->dc->SelectPen(SolidPen(clBlack));
            s->dc->SelectBrush(SolidBrush(clRed));
        }
        // Only the cut surface gets the clip. The reference stays unclipped, and the comparison
        // below works out for itself which of its pixels the clip would let through.
        if (!c.clip.IsEmpty()) cut.dc->IntersectClipRect(c.clip.Left, c.clip.Top, c.clip.Right, c.clip.Bottom);
        cut.dc->Ellipse(c.box.Left, c.box.Top, c.box.Right, c.box.Bottom);
        whole.dc->Ellipse(c.box.Left + off, c.box.Top + off, c.box.Right + off, c.box.Bottom + off);
        int apart = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool shown = c.clip.IsEmpty() || (x >= c.clip.Left && x < c.clip.Right && y >= c.clip.Top && y < c.clip.Bottom);
                // Outside the clip the cut surface must still be white; inside it must equal the
                // reference at the shifted place. Counting the differences gives one failure with
                // the picture instead of up to 1,024 separate ones.
                apart += cut.At(x, y) != (shown ? whole.At(x + off, y + off) : ColorToRGB(clWhite));
            }
        EXPECT_EQ(apart, 0) << cut.Dump();
    }
    Surface s(32, 32);
    s.dc->SelectPen(SolidPen(clBlack));
    s.dc->SelectBrush(SolidBrush(clRed));
    // The box is 2^29 on a side and centred on (0, 0), so the surface lies deep in the interior.
    // Every pixel is brush colour and the outline is far out of sight.
    s.dc->Ellipse(-(1 << 28), -(1 << 28), 1 << 28, 1 << 28);
    EXPECT_EQ(s.Count(clRed), 32 * 32);
}

TEST(DeviceContextShapes, PolygonFillFollowsTheFillMode)
{
    // A pentagram: the centre is outside under ALTERNATE and inside under WINDING.
    const TPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        Surface s(40, 40);
        s.dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
        s.dc->SelectBrush(SolidBrush(clRed));
        s.dc->SetPolyFillMode(mode);
        s.dc->Polygon(star, 5);
        // The outline winds twice around the centre: an even number of crossings leaves it out
        // under ALTERNATE, while a winding number that is not zero fills it under WINDING. The tip
        // at (20, 8) is wound once and is filled in both modes.
        EXPECT_EQ(s.Is(20, 20, clRed), mode == WINDING) << s.Dump();
        EXPECT_TRUE(s.Is(20, 8, clRed));
    }
}

TEST(DeviceContextShapes, PolygonFillExcludesRightAndBottomEdges)
{
    Surface s(12, 12);
    s.dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
    s.dc->SelectBrush(SolidBrush(clRed));
    const TPoint sq[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
    s.dc->Polygon(sq, 4);
    // The square's corners are at 1 and 9, but the fill covers pixels 1 to 8, so two polygons that
    // share an edge do not both paint it.
    EXPECT_EQ(s.Ink(), (TRect{1, 1, 9, 9}));
}

// Arcs are given by radial end points; counter-clockwise from (right) to (top) is the top-right quarter.
struct ArcCase {
    const char* name;
    int dir;
    bool quadrant[4];  // top-right, top-left, bottom-left, bottom-right has ink
};

TEST(DeviceContextShapes, ArcRunsFromStartToEndInTheArcDirection)
{
    const ArcCase cases[] = {
        {"counter-clockwise", AD_COUNTERCLOCKWISE, {true, false, false, false}},
        {"clockwise", AD_CLOCKWISE, {false, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(41, 41);
        s.dc->SelectPen(SolidPen(clBlack));
        s.dc->SetArcDirection(c.dir);
        // The box of 41 has its centre at pixel (20, 20). The start point (40, 20) lies straight
        // to the right of it and the end point (20, 0) straight above, so the direction alone
        // decides between one quarter and the other three.
        s.dc->Arc(0, 0, 41, 41, 40, 20, 20, 0);
        auto inkIn = [&](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (s.Is(x, y, clBlack)) return true;
            return false;
        };
        // Quadrants minus a margin around the axes where both arcs end.
        EXPECT_EQ(inkIn(24, 0, 41, 16), c.quadrant[0]) << s.Dump();
        EXPECT_EQ(inkIn(0, 0, 16, 16), c.quadrant[1]) << s.Dump();
        EXPECT_EQ(inkIn(0, 24, 16, 41), c.quadrant[2]) << s.Dump();
        EXPECT_EQ(inkIn(24, 24, 41, 41), c.quadrant[3]) << s.Dump();
    }
}

TEST(DeviceContextShapes, PieFillsTheSectorOnly)
{
    for (int dir : {AD_COUNTERCLOCKWISE, AD_CLOCKWISE}) {
        Surface s(41, 41);
        s.dc->SelectPen(SolidPen(clBlack));
        s.dc->SelectBrush(SolidBrush(clRed));
        s.dc->SetArcDirection(dir);
        s.dc->Pie(0, 0, 41, 41, 40, 20, 20, 0);
        bool ccw = dir == AD_COUNTERCLOCKWISE;
        // (28, 12) lies in the top-right quarter, which only the counter-clockwise pie fills. (12,
        // 28) and (12, 12) lie in the part that only the clockwise one fills, so exactly one side
        // of each pair is red.
        EXPECT_EQ(s.Is(28, 12, clRed), ccw) << s.Dump();
        EXPECT_EQ(s.Is(12, 28, clRed), !ccw) << s.Dump();
        EXPECT_EQ(s.Is(12, 12, clRed), !ccw) << s.Dump();
    }
}

TEST(DeviceContextShapes, ChordClosesWithAStraightLine)
{
    Surface s(41, 41);
    s.dc->SelectPen(SolidPen(clBlack));
    s.dc->SelectBrush(SolidBrush(clRed));
    // The chord joins (40, 20) and (20, 0), the line y = x - 20. At x = 33 it is on row 13, so
    // (33, 8) is above it in the cap; at x = 24 it is on row 4, so (24, 16) is on the centre's
    // side.
    s.dc->Chord(0, 0, 41, 41, 40, 20, 20, 0);
    EXPECT_TRUE(s.Is(33, 8, clRed)) << s.Dump();    // inside the cap
    EXPECT_FALSE(s.Is(24, 16, clRed)) << s.Dump();  // between chord and centre
}

TEST(DeviceContextBrushes, HatchesDrawTheirLinesInTheBrushColour)
{
    // For each hatch, one pixel that its line crosses and one in a gap, both near the origin of
    // the pattern. The forward diagonal holds pixels with x equal to y, the backward one those
    // with x + y equal to 7.
    struct HatchCase {
        int hatch;
        TPoint on, off;
    };
    const HatchCase cases[] = {
        {HS_HORIZONTAL, {3, 0}, {3, 1}}, {HS_VERTICAL, {0, 3}, {1, 3}}, {HS_FDIAGONAL, {3, 3}, {4, 3}},
        {HS_BDIAGONAL, {4, 3}, {3, 3}},  {HS_CROSS, {0, 5}, {1, 1}},    {HS_DIAGCROSS, {2, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hatch);
        Surface s(16, 16);
        // Without this the gaps would be painted with the background colour, and the check of the
        // gap pixel for white would say nothing about the hatch itself.
        s.dc->SetBkMode(TRANSPARENT);
        s.dc->FillRect({0, 0, 16, 16}, TLogBrush{BS_HATCHED, clBlue, c.hatch, nullptr});
        EXPECT_TRUE(s.Is(c.on.X, c.on.Y, clBlue)) << s.Dump();
        EXPECT_TRUE(s.Is(c.on.X + 8, c.on.Y + 8, clBlue)) << "8-pixel period\n" << s.Dump();
        EXPECT_TRUE(s.Is(c.off.X, c.off.Y, clWhite)) << s.Dump();
    }
}

TEST(DeviceContextBrushes, OpaqueHatchFillsTheGapsWithTheBackgroundColour)
{
    Surface s(16, 16);
    s.dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
    s.dc->SelectBrush(TLogBrush{BS_HATCHED, clBlue, HS_HORIZONTAL, nullptr});
    s.dc->SetBkColor(clYellow);
    s.dc->SetBkMode(OPAQUE);
    // With a null pen the figure is one pixel smaller at the right and bottom, so 17 is what it
    // takes to cover all 16 columns and rows.
    s.dc->Rectangle(0, 0, 17, 17);
    EXPECT_TRUE(s.Is(3, 0, clBlue));
    EXPECT_TRUE(s.Is(3, 1, clYellow));
    s.dc->SetBkMode(TRANSPARENT);
    s.Clear(clWhite);
    s.dc->Rectangle(0, 0, 17, 17);
    EXPECT_TRUE(s.Is(3, 1, clWhite));
}

// Pen mixes on a known destination: result = f(pen, dest) per bit.
TEST(DeviceContextRasterOps, AllSixteenPenMixes)
{
    // The low bytes 0xCC and 0xAA hold all four pairings of a pen bit with a destination bit. The
    // sixteen mixes therefore give sixteen different results there, for example 0x66 for XOR and
    // 0x88 for AND, and none can pass for another.
    const std::uint32_t P = 0x00F0CC, D = 0xAA55AA;  // pen colour, destination (0x00BBGGRR)
    struct MixCase {
        int rop2;
        std::uint32_t expect;
    };
    const MixCase cases[] = {
        {R2_BLACK, 0},
        {R2_NOTMERGEPEN, ~(P | D)},
        {R2_MASKNOTPEN, ~P & D},
        {R2_NOTCOPYPEN, ~P},
        {R2_MASKPENNOT, P & ~D},
        {R2_NOT, ~D},
        {R2_XORPEN, P ^ D},
        {R2_NOTMASKPEN, ~(P & D)},
        {R2_MASKPEN, P & D},
        {R2_NOTXORPEN, ~(P ^ D)},
        {R2_NOP, D},
        {R2_MERGENOTPEN, ~P | D},
        {R2_COPYPEN, P},
        {R2_MERGEPENNOT, P | ~D},
        {R2_MERGEPEN, P | D},
        {R2_WHITE, 0xFFFFFF},
    };
    // The table runs on each of three pixel formats, so a mix that is right in one layout and
    // wrong in another shows up with its format in the trace.
    for (TPixelFormat f : {pf32bit, pf24bit, pfDevice})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.rop2);
            SCOPED_TRACE(f);
            Surface s(8, 8, f);
            s.Clear(static_cast<TColor>(D));
            s.dc->SelectPen(SolidPen(static_cast<TColor>(P)));
            s.dc->SetROP2(c.rop2);
            s.dc->MoveTo(0, 3);
            s.dc->LineTo(8, 3);
            // Inverting a 32-bit value also sets the top byte, which is no part of the colour: ~P
            // is 0xFFFF0F33 and must be compared as 0xFF0F33. The row below the line proves that
            // nothing else was touched.
            EXPECT_EQ(s.At(4, 3), c.expect & 0xFFFFFF);
            EXPECT_EQ(s.At(4, 4), D);
        }
}

TEST(DeviceContextRasterOps, XorAndNotXorDrawnTwiceRestoreTheImage)
{
    for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        Surface s(20, 20);
        s.dc->FillRect({0, 0, 10, 20}, static_cast<TColor>(0x336699));
        s.dc->SetPixel(12, 5, clRed);
        TBitmap before;
        // The copy is taken after the background is painted and before the first inverting stroke,
        // so it is the state that the two passes have to bring back.
        before.Assign(s.bmp.get());
        s.dc->SetROP2(rop);
        s.dc->SelectPen(SolidPen(static_cast<TColor>(0x00FF80)));
        // Without a brush only the outlines are mixed in. Each pass repeats the same three shapes
        // in the same order, and where they cross, the second pass undoes the crossing as well.
        s.dc->SelectBrush(NullBrush());
        for (int pass = 0; pass < 2; ++pass) {
            s.dc->Rectangle(2, 2, 18, 18);
            s.dc->MoveTo(0, 0);
            s.dc->LineTo(19, 13);
            s.dc->Ellipse(3, 3, 15, 11);
            if (pass == 0) {
                EXPECT_NE(s.At(2, 2), 0xFFFFFFu);
            }
        }
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(s.At(x, y), before.Canvas()->Handle()->GetPixel(x, y))
                    << "rop " << rop << " at " << x << "," << y;
    }
}

// A frame narrower or lower than two pen widths has sides that meet: an inverting pen must still
// reach each pixel of the frame once, or the pixels drawn twice come back white.
TEST(DeviceContextRasterOps, InvertedFrameReachesEachPixelOnce)
{
    // The boxes are chosen so that opposite sides of the frame touch, overlap or fall together,
    // with some roomier ones beside them. A box one pixel wide with a pen of 1 has its left and
    // right sides on the same column.
    struct FrameCase {
        TRect box;
        int width;
    };
    const FrameCase cases[] = {
        {{2, 2, 12, 9}, 1},  {{2, 2, 5, 14}, 1},  {{2, 2, 3, 10}, 1}, {{2, 2, 14, 3}, 1},
        {{4, 4, 9, 15}, 3},  {{4, 4, 15, 8}, 3},  {{4, 4, 8, 8}, 4},  {{4, 4, 16, 16}, 2},
        {{5, 5, 10, 11}, 5}, {{3, 3, 17, 6}, 2},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.width);
        SCOPED_TRACE(c.box.Right - c.box.Left);
        SCOPED_TRACE(c.box.Bottom - c.box.Top);
        Surface s(20, 20);
        // R2_NOT ignores the pen's colour and inverts what is there: white turns black after one
        // touch and white again after two, so a pixel drawn twice looks like one that was missed.
        s.dc->SetROP2(R2_NOT);
        s.dc->SelectPen(SolidPen(clBlack, c.width));
        s.dc->SelectBrush(NullBrush());
        s.dc->Rectangle(c.box.Left, c.box.Top, c.box.Right, c.box.Bottom);
        // The pen's band around the frame line at Left .. Right - 1 and Top .. Bottom - 1.
        const int w = c.width, before = w / 2, after = w - w / 2 - 1;
        // An even pen has one pixel more before the line than after it. For the box from 4 to 16
        // and a pen of 2, the frame lines at 4 and 15 become the bands 3 to 4 and 14 to 15, so the
        // outer box is 3 to 16.
        const TRect outer{c.box.Left - (w == 1 ? 0 : before), c.box.Top - (w == 1 ? 0 : before),
                          c.box.Right + (w == 1 ? 0 : after), c.box.Bottom + (w == 1 ? 0 : after)};
        // When the sides meet, this box turns inside out: the 4 by 4 box with a pen of 4 gives an
        // outer box of 2 to 9 and an inner one of 6 to 5. No pixel satisfies inInner then, and the
        // whole outer box is expected black.
        const TRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
        int wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inOuter = x >= outer.Left && x < outer.Right && y >= outer.Top && y < outer.Bottom;
                const bool inInner = x >= inner.Left && x < inner.Right && y >= inner.Top && y < inner.Bottom;
                wrong += s.At(x, y) != (inOuter && !inInner ? 0u : 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0) << s.Dump();
    }
}

TEST(DeviceContextRasterOps, PatBltOperations)
{
    // The pattern codes mix brush and destination without a source bitmap. The expected values are
    // built from these two colours by the same logic and cut to 24 bits, since the inverting ones
    // also set the top byte.
    const std::uint32_t P = 0x0F0F33, D = 0x5A5AF0;
    struct PatCase {
        TRop rop;
        std::uint32_t expect;
    };
    const PatCase cases[] = {
        {PATCOPY, P},
        {PATINVERT, P ^ D},
        {DSTINVERT, ~D},
        {BLACKNESS, 0},
        {WHITENESS, 0xFFFFFF},
        {0x00A000C9 /* P and D */, P & D},
        {0x00FA0089 /* P or D */, P | D},
        {0x000A0329 /* D and not P */, D & ~P},
    };
    for (TPixelFormat f : {pf32bit, pf24bit})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.rop);
            SCOPED_TRACE(f);
            Surface s(10, 10, f);
            s.Clear(static_cast<TColor>(D));
            s.dc->SelectBrush(SolidBrush(static_cast<TColor>(P)));
            s.dc->PatBlt(2, 2, 5, 4, c.rop);
            EXPECT_EQ(s.At(2, 2), c.expect & 0xFFFFFF);
            // The block of 5 by 4 at (2, 2) ends at (6, 5). The pixel to the right of that corner
            // and the one below it must keep the destination colour.
            EXPECT_EQ(s.At(6, 5), c.expect & 0xFFFFFF);
            EXPECT_EQ(s.At(7, 5), D);
            EXPECT_EQ(s.At(6, 6), D);
        }
}

// A solid pattern copy lands inside the clip, after the viewport's offset, and leaves a copy of
// the bitmap taken before it untouched.
TEST(DeviceContextRasterOps, SolidPatternCopyKeepsClipMappingAndCopies)
{
    // The offset moves logical columns 0 to 9 to 1 to 10 on the surface. The clip, given in device
    // units, lets through columns 0 to 3 and 8 to 11, which leaves 1 to 3 and 8 to 10 as in the
    // picture below.
    Surface s(12, 8);
    s.dc->SetViewportOrg({1, 0});
    TRegion clip;
    clip.Combine(TRegion::FromRect({0, 0, 4, 8}), TRegion::FromRect({8, 0, 12, 8}), RGN_OR);
    s.dc->SelectClipRgn(&clip);
    s.dc->SelectBrush(SolidBrush(clRed));
    s.dc->PatBlt(0, 2, 10, 3, PATCOPY);
    EXPECT_EQ(s.Dump(), "............\n"
                        "............\n"
                        ".###....###.\n"
                        ".###....###.\n"
                        ".###....###.\n"
                        "............\n"
                        "............\n"
                        "............\n");
    EXPECT_TRUE(s.Is(1, 2, clRed));
    TBitmap copy;
    // The copy is taken between the two fills. It must still read red after the original has
    // turned blue, so drawing may not write into pixels that the copy still relies on.
    copy.Assign(s.bmp.get());
    s.dc->SelectBrush(SolidBrush(clBlue));
    s.dc->PatBlt(0, 2, 10, 3, PATCOPY);
    EXPECT_TRUE(s.Is(1, 2, clBlue));
    EXPECT_EQ(copy.Canvas()->Handle()->GetPixel(1, 2), ColorToRGB(clRed));
}

TEST(DeviceContextRasterOps, BitBltWithSourceOperations)
{
    // As an example, SRCPAINT gives 0x3355AA | 0x0FF00F = 0x3FF5AF, and NOTSRCERASE its inverse,
    // 0xC00A50. The two colours differ in every byte, so a mix that drops one operand is noticed.
    const std::uint32_t S = 0x3355AA, D = 0x0FF00F;
    struct BltCase {
        TRop rop;
        std::uint32_t expect;
    };
    const BltCase cases[] = {
        {SRCCOPY, S},       {SRCPAINT, S | D}, {SRCAND, S & D},         {SRCINVERT, S ^ D},
        {SRCERASE, S & ~D}, {NOTSRCCOPY, ~S},  {NOTSRCERASE, ~(S | D)}, {MERGEPAINT, ~S | D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rop);
        Surface src(6, 6), dst(10, 10);
        src.Clear(static_cast<TColor>(S));
        dst.Clear(static_cast<TColor>(D));
        // The 4 by 4 block lands on columns and rows 3 to 6. Reading from (1, 1) keeps it within
        // the 6 by 6 source, so the edges of the source play no part here.
        dst.dc->BitBlt(3, 3, 4, 4, *src.dc, 1, 1, c.rop);
        EXPECT_EQ(dst.At(3, 3), c.expect & 0xFFFFFF);
        EXPECT_EQ(dst.At(6, 6), c.expect & 0xFFFFFF);
        EXPECT_EQ(dst.At(7, 7), D);
    }
}

// A plain copy moves the pixels by rows when it can: each target format keeps the colours, the
// clip and the target's edge, and a source rectangle beyond the source reads white.
TEST(DeviceContextRasterOps, SourceCopyKeepsColoursClipAndEdges)
{
    // One copy of 4 by 4 pixels: its formats, whether the target is clipped at column 5, the
    // target position and the source column. A target of 7 runs over the edge at 10, and a source
    // column of 4 runs over the source's edge at 6.
    struct CopyCase {
        TPixelFormat source, target;
        bool clipped;
        int x, y, sx;
    };
    const CopyCase cases[] = {
        {pf32bit, pf32bit, false, 3, 3, 1}, {pf32bit, pf24bit, false, 3, 3, 1}, {pf24bit, pf24bit, false, 3, 3, 1},
        {pf24bit, pf32bit, false, 3, 3, 1}, {pf32bit, pf32bit, true, 3, 3, 1},  {pf24bit, pf24bit, true, 3, 3, 1},
        {pf32bit, pf24bit, false, 7, 7, 1}, {pf24bit, pf24bit, false, 7, 7, 2}, {pf32bit, pf32bit, false, 3, 3, 4},
    };
    const TColor a = static_cast<TColor>(0x3355AA), b = static_cast<TColor>(0x0FF00F);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source * 1000 + c.target * 100 + c.clipped * 10 + c.x);
        Surface src(6, 6, c.source), dst(10, 10, c.target);
        // Two colours split the source between rows 2 and 3. The copy starts at source row 1, so
        // the border falls inside it and rows taken in the wrong order would show.
        src.dc->FillRect({0, 0, 6, 3}, a);
        src.dc->FillRect({0, 3, 6, 6}, b);
        if (c.clipped) {
            TRegion clip = TRegion::FromRect({0, 0, 5, 10});
            dst.dc->SelectClipRgn(&clip);
        }
        dst.dc->BitBlt(c.x, c.y, 4, 4, *src.dc, c.sx, 1, SRCCOPY);
        const int sy = 1;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // Maps a target pixel back to its source pixel. With x = 3 and sx = 4, target
                // column 5 comes from source column 6, which is past the last one, 5, and must
                // read white.
                const int u = x - c.x + c.sx, v = y - c.y + sy;
                const bool inside = x >= c.x && x < c.x + 4 && y >= c.y && y < c.y + 4 && !(c.clipped && x >= 5);
                const TColorRef want = !inside ? 0xFFFFFF : u >= 6 ? 0xFFFFFF : ColorToRGB(v < 3 ? a : b);
                EXPECT_EQ(dst.At(x, y), want) << x << "," << y;
            }
    }
}

// Rows of distinct pixels, of lengths around the copy's four-pixel steps.
TEST(DeviceContextRasterOps, SourceCopyKeepsEveryPixelOfARow)
{
    for (const TPixelFormat source : {pf32bit, pf24bit})
        for (const TPixelFormat target : {pf32bit, pf24bit})
            for (const int width : {1, 3, 4, 5, 8, 11}) {
                SCOPED_TRACE(::testing::Message() << source << ", " << target << ", " << width);
                Surface src(12, 2, source), dst(12, 2, target);
                // Each channel changes with the column and stays in a byte: at column 11 they are
                // 221, 77 and 151 in row 0. A pixel that is shifted, repeated or has its red and
                // blue swapped therefore gets a wrong colour.
                const auto colour = [](int x, int y) {
                    return static_cast<TColor>(RGB(20 * x + 1, 7 * x + 100 * y, 250 - 9 * x));
                };
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 12; ++x) src.dc->SetPixel(x, y, colour(x, y));
                // The copy starts at target column 1, so column x shows source column x - 1 up to
                // x = width. The widest, 11, ends on the last column, while the shorter ones also
                // check that the pixels behind them stay white.
                dst.dc->BitBlt(1, 0, width, 2, *src.dc, 0, 0, SRCCOPY);
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 12; ++x)
                        EXPECT_EQ(dst.At(x, y), x >= 1 && x <= width ? ColorToRGB(colour(x - 1, y)) : 0xFFFFFFu)
                            << x << "," << y;
            }
}

TEST(DeviceContextRasterOps, StretchBltScalesAndMirrors)
{
    Surface src(2, 1), dst(8, 4);
    src.dc->SetPixel(0, 0, clRed);
    src.dc->SetPixel(1, 0, clBlue);
    // Two source pixels stretch over four columns, so red takes columns 0 and 1 and blue takes 2
    // and 3. The checks sit on both sides of that boundary.
    dst.dc->StretchBlt(0, 0, 4, 2, *src.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_TRUE(dst.Is(1, 1, clRed));
    EXPECT_TRUE(dst.Is(2, 0, clBlue));
    // Negative width mirrors.
    dst.dc->StretchBlt(8, 2, -4, 2, *src.dc, 0, 0, 2, 1, SRCCOPY);
    // A width of -4 from x = 8 covers columns 4 to 7 and is filled from the right: the first
    // source pixel, red, ends up on column 7 and the blue one on column 4.
    EXPECT_TRUE(dst.Is(7, 3, clRed)) << dst.Dump();
    EXPECT_TRUE(dst.Is(4, 3, clBlue));
}

TEST(DeviceContextRasterOps, DrawFocusRectTwiceRestores)
{
    Surface s(12, 12);
    s.dc->DrawFocusRect({1, 1, 11, 9});
    EXPECT_GT(s.Count(clBlack), 0);
    EXPECT_TRUE(s.Is(5, 5, clWhite));
    s.dc->DrawFocusRect({1, 1, 11, 9});
    // The focus frame is mixed in by XOR, so the same call again takes it away. All 12 by 12
    // pixels must be white afterwards, not just the frame's.
    EXPECT_EQ(s.Count(clWhite), 144);
}

TEST(DeviceContextClipping, RegionDifferenceKeepsTheHoleUntouched)
{
    Surface s(20, 20);
    TRegion outer = CreateRectRgn(2, 2, 18, 18), hole = CreateEllipticRgn(6, 6, 14, 14), ring;
    // The hole lies inside the outer square, so the difference is a ring that no single rectangle
    // can describe, hence COMPLEXREGION. Its bounding box, which GetClipBox reports further down,
    // is still the outer square.
    EXPECT_EQ(CombineRgn(ring, outer, hole, RGN_DIFF), COMPLEXREGION);
    SelectClipRgn(s.dc, &ring);
    s.dc->FillRect({0, 0, 20, 20}, clRed);
    EXPECT_TRUE(s.Is(10, 10, clWhite));
    EXPECT_TRUE(s.Is(3, 3, clRed));
    EXPECT_TRUE(s.Is(1, 1, clWhite));
    EXPECT_TRUE(s.Is(18, 18, clWhite));
    TRect box;
    EXPECT_EQ(GetClipBox(s.dc, &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{2, 2, 18, 18}));
    // Selecting a null region removes the clip altogether, which is not the same as an empty clip:
    // the next fill reaches all 400 pixels.
    SelectClipRgn(s.dc, nullptr);
    s.dc->FillRect({0, 0, 20, 20}, clRed);
    EXPECT_EQ(s.Count(clRed), 400);
}

TEST(DeviceContextClipping, IntersectAndExcludeClipRects)
{
    Surface s(20, 20);
    IntersectClipRect(s.dc, 2, 2, 12, 12);
    // Each call narrows the clip left by the one before: 10 by 10 pixels remain first, then a hole
    // of 3 by 3 is taken out, which leaves 91.
    ExcludeClipRect(s.dc, 5, 5, 8, 8);
    s.dc->FillRect({0, 0, 20, 20}, clRed);
    EXPECT_EQ(s.Count(clRed), 100 - 9);
    EXPECT_TRUE(s.Is(6, 6, clWhite));
    EXPECT_FALSE(s.dc->PtVisible(6, 6));
    EXPECT_TRUE(s.dc->PtVisible(2, 2));
    EXPECT_FALSE(s.dc->RectVisible({14, 14, 18, 18}));
}

TEST(DeviceContextClipping, EmptyClipHidesEverything)
{
    Surface s(10, 10);
    IntersectClipRect(s.dc, 2, 2, 5, 5);
    // The second rectangle shares no pixel with the clip from 2 to 5, so nothing is left. That
    // empty clip stays in force and blocks drawing instead of being treated as no clip.
    EXPECT_EQ(IntersectClipRect(s.dc, 6, 6, 9, 9), NULLREGION);
    TRect box;
    EXPECT_EQ(s.dc->GetClipBox(box), NULLREGION);
    s.dc->FillRect({0, 0, 10, 10}, clRed);
    EXPECT_EQ(s.Count(clRed), 0);
}

TEST(DeviceContextState, ViewportOriginMovesDrawingButNotClipRegions)
{
    Surface s(20, 20);
    // Logical (0, 0) now falls on surface pixel (5, 4), so the square of 2 by 2 covers (5, 4) to
    // (6, 5).
    SetViewportOrgEx(s.dc, 5, 4, nullptr);
    s.dc->FillRect({0, 0, 2, 2}, clRed);
    EXPECT_TRUE(s.Is(5, 4, clRed));
    EXPECT_TRUE(s.Is(6, 5, clRed));
    // The region is in device units: (0,0)-(6,6) on the surface whatever the origin.
    TRegion r = CreateRectRgn(0, 0, 6, 6);
    SelectClipRgn(s.dc, &r);
    s.dc->FillRect({-10, -10, 20, 20}, clBlue);
    EXPECT_TRUE(s.Is(0, 0, clBlue));
    EXPECT_TRUE(s.Is(6, 6, clWhite));
    // Clip rectangles are logical.
    TRect box;
    s.dc->GetClipBox(box);
    // The device box from (0, 0) to (6, 6) is given back in logical units by taking off the origin
    // (5, 4), which makes it (-5, -4) to (1, 2).
    EXPECT_EQ(box, (TRect{-5, -4, 1, 2}));
    SelectClipRgn(s.dc, nullptr);
    // Unlike the region before it, this rectangle goes through the origin: the logical pixel (0,
    // 0) is (5, 4) on the surface, the only one the large fill can reach.
    IntersectClipRect(s.dc, 0, 0, 1, 1);
    s.dc->FillRect({-10, -10, 20, 20}, clGreen);
    EXPECT_EQ(s.Count(clGreen), 1);
    EXPECT_TRUE(s.Is(5, 4, clGreen));
}

TEST(DeviceContextState, SaveAndRestoreBringBackClipOriginAndObjects)
{
    Surface s(20, 20);
    s.dc->SelectPen(SolidPen(clRed));
    // The result is the depth of the stack after saving, so the first save gives 1. That number
    // can be handed to RestoreDC later to return to this state, however many saves came after it.
    int level = SaveDC(s.dc);
    EXPECT_EQ(level, 1);
    SetViewportOrgEx(s.dc, 3, 3, nullptr);
    IntersectClipRect(s.dc, 0, 0, 2, 2);
    s.dc->SelectPen(SolidPen(clBlue));
    s.dc->SetROP2(R2_XORPEN);
    SaveDC(s.dc);
    SetViewportOrgEx(s.dc, 9, 9, nullptr);
    EXPECT_TRUE(RestoreDC(s.dc, 1));  // two levels at once
    EXPECT_EQ(s.dc->GetViewportOrg(), (TPoint{0, 0}));
    EXPECT_EQ(s.dc->GetPen().Color, clRed);
    EXPECT_EQ(s.dc->GetROP2(), R2_COPYPEN);
    // A fill of the whole surface shows that both the clip and the origin are back: the clip of 2
    // by 2 or the offset of 3 would leave pixels out.
    s.dc->FillRect({0, 0, 20, 20}, clRed);
    EXPECT_EQ(s.Count(clRed), 400);
    // A negative level counts back from the latest save. Returning to level 1 also dropped the
    // save above it, so the stack is empty and the call fails.
    EXPECT_FALSE(RestoreDC(s.dc, -1));  // nothing left to restore
}

TEST(DeviceContextPixels, SetPixelAndGetPixelRespectSurfaceAndClip)
{
    Surface s(5, 5);
    EXPECT_EQ(s.dc->SetPixel(2, 2, clRed), ColorToRGB(clRed));
    EXPECT_EQ(s.dc->GetPixel(2, 2), ColorToRGB(clRed));
    EXPECT_EQ(s.dc->GetPixel(5, 0), CLR_INVALID);
    EXPECT_EQ(s.dc->GetPixel(-1, 0), CLR_INVALID);
    IntersectClipRect(s.dc, 0, 0, 2, 2);
    // The clip now ends before column 2, and a pixel outside it can be neither read nor written;
    // both calls answer CLR_INVALID. Once the clip is gone, the white found there proves that the
    // refused write left no trace.
    EXPECT_EQ(s.dc->GetPixel(3, 3), CLR_INVALID);
    EXPECT_EQ(s.dc->SetPixel(3, 3, clBlue), CLR_INVALID);
    SelectClipRgn(s.dc, nullptr);
    EXPECT_EQ(s.dc->GetPixel(3, 3), 0xFFFFFFu);
}

TEST(DeviceContextPixels, SystemColoursResolveBeforeDrawing)
{
    Surface s(4, 4);
    // The button face colour is a system colour constant, not a plain RGB value. It has to be
    // looked up before it reaches the bitmap, so the pixel must equal what GetSysColor returns.
    s.dc->FillRect({0, 0, 4, 4}, clBtnFace);
    EXPECT_EQ(s.At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST(DeviceContextEdges, RaisedAndSunkenEdgesUseTheThreeDColours)
{
    // An edge is two rings of one pixel each, and a ring has one colour for its left and top sides
    // and another for its right and bottom ones. The four colours are read on row 5 at columns 0,
    // 9, 1 and 8.
    struct EdgeCase {
        unsigned edge;
        TColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    const EdgeCase cases[] = {
        {EDGE_RAISED, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow},
        {EDGE_SUNKEN, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight},
        {EDGE_ETCHED, clBtnShadow, clBtnHighlight, clBtnHighlight, clBtnShadow},
        {EDGE_BUMP, cl3DLight, cl3DDkShadow, cl3DDkShadow, cl3DLight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        Surface s(12, 12);
        TRect r{0, 0, 10, 10};
        EXPECT_TRUE(DrawEdge(s.dc, r, c.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
        // BF_ADJUST shrinks the caller's rectangle by what was drawn, one pixel a side for each
        // ring, so 0 to 10 becomes 2 to 8. BF_MIDDLE fills exactly that remaining area.
        EXPECT_EQ(r, (TRect{2, 2, 8, 8}));
        EXPECT_EQ(s.At(0, 5), ColorToRGB(c.outerTopLeft));
        EXPECT_EQ(s.At(9, 5), ColorToRGB(c.outerBottomRight));
        EXPECT_EQ(s.At(1, 5), ColorToRGB(c.innerTopLeft));
        EXPECT_EQ(s.At(8, 5), ColorToRGB(c.innerBottomRight));
        EXPECT_EQ(s.At(5, 5), ColorToRGB(clBtnFace));
        EXPECT_EQ(s.At(10, 10), 0xFFFFFFu);
    }
}

TEST(DeviceContextEdges, OnlyTheChosenSidesAreDrawn)
{
    Surface s(12, 12);
    TRect r{0, 0, 10, 10};
    DrawEdge(s.dc, r, BDR_SUNKENOUTER, BF_TOP | BF_ADJUST);
    // A single ring on the top side alone moves only Top, by one pixel, and leaves the other three
    // sides of the rectangle where they were.
    EXPECT_EQ(r, (TRect{0, 1, 10, 10}));
    EXPECT_EQ(s.Ink(), (TRect{0, 0, 10, 1}));
}

TEST(DeviceContextPaths, FillPathAndSelectClipPath)
{
    Surface s(20, 20);
    s.dc->SelectBrush(SolidBrush(clRed));
    s.dc->BeginPath();
    s.dc->MoveTo(2, 2);
    s.dc->LineTo(12, 2);
    s.dc->LineTo(12, 12);
    s.dc->LineTo(2, 12);
    // Adds the fourth side, from (2, 12) back to (2, 2). It has to come before EndPath, since
    // afterwards the calls would no longer belong to the path.
    s.dc->CloseFigure();
    s.dc->EndPath();
    EXPECT_EQ(s.Count(clRed), 0);  // recording draws nothing
    s.dc->FillPath();
    EXPECT_EQ(s.Ink(), (TRect{2, 2, 12, 12}));

    s.Clear(clWhite);
    s.dc->BeginPath();
    s.dc->Rectangle(5, 5, 10, 10);
    s.dc->EndPath();
    // Turns the recorded rectangle into the clip and uses the path up. The oversized fill that
    // follows shows the clip's shape: it stops at the rectangle's exclusive right and bottom
    // edges.
    EXPECT_TRUE(s.dc->SelectClipPath(RGN_COPY));
    s.dc->FillRect({0, 0, 20, 20}, clBlue);
    EXPECT_EQ(s.Ink(), (TRect{5, 5, 10, 10}));
}

TEST(DeviceContextBlend, AlphaBlendWithConstantAlphaMixesHalfway)
{
    Surface src(4, 4), dst(4, 4);
    src.Clear(clBlack);
    dst.Clear(clWhite);
    TBlendFunction bf;
    bf.SourceConstantAlpha = 128;
    dst.dc->AlphaBlend(0, 0, 4, 4, *src.dc, 0, 0, 4, 4, bf);
    TColorRef c = dst.At(1, 1);
    // A black source at 128 of 255 leaves 127/255 of the white, so about 127 remains in each
    // channel. The tolerance of 2 allows for different ways of rounding.
    EXPECT_NEAR(GetRValue(c), 127, 2);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
}

TEST(DeviceContextBlend, TransparentBltSkipsTheKeyColour)
{
    Surface src(4, 4), dst(4, 4);
    src.Clear(clFuchsia);
    src.dc->SetPixel(1, 1, clBlue);
    dst.Clear(clYellow);
    dst.dc->TransparentBlt(0, 0, 4, 4, *src.dc, 0, 0, 4, 4, clFuchsia);
    EXPECT_TRUE(dst.Is(1, 1, clBlue));
    EXPECT_TRUE(dst.Is(0, 0, clYellow));
    // Of the 16 source pixels, 15 have the key colour and leave the yellow alone; the blue one is
    // the only one copied.
    EXPECT_EQ(dst.Count(clYellow), 15);
}

TEST(DeviceContextBlend, GradientFillRectInterpolatesPerColumn)
{
    Surface s(5, 2);
    // Channels of a vertex have 16 bits, so 0xFF00 is a full red of 255. Spread over 4 columns,
    // column 1 gets 255 / 4 = 63 and column 3 gets 255 * 3 / 4 = 191, both cut down to whole
    // numbers.
    TTriVertex a{0, 0, 0, 0, 0, 0}, b{4, 2, 0xFF00, 0, 0, 0};
    s.dc->GradientFillRect(a, b, GRADIENT_FILL_RECT_H);
    EXPECT_EQ(GetRValue(s.At(0, 0)), 0);
    EXPECT_EQ(GetRValue(s.At(1, 1)), 63);
    EXPECT_EQ(GetRValue(s.At(3, 0)), 191);
    EXPECT_EQ(s.At(4, 0), 0xFFFFFFu);  // right edge excluded
}

}  // namespace

namespace {

TEST(DeviceContextShapes, WidePenFrameAndFillDoNotOverlap)
{
    // Under XOR an overlap of fill and frame would cancel out; every pixel must change once.
    for (int w : {2, 3, 4}) {
        for (int style : {PS_SOLID, PS_INSIDEFRAME}) {
            Surface s(30, 30);
            s.dc->SetROP2(R2_XORPEN);
            s.dc->SelectPen(TLogPen{style, w, clWhite, {}});
            s.dc->SelectBrush(SolidBrush(clWhite));
            s.dc->Rectangle(6, 6, 22, 20);
            TRect ink = s.Ink();
            // White under XOR turns the white surface black where it is touched once and leaves it
            // white where frame and fill both reach. The count equals the area of the ink box only
            // if there is neither an overlap nor a gap.
            EXPECT_EQ(s.Count(clBlack), ink.Width() * ink.Height()) << "width " << w << " style " << style << "\n"
                                                                    << s.Dump();
            if (style == PS_SOLID) {
                // The frame lines run at 6 and at 21 and 19, and the pen begins w / 2 before each.
                // For a width of 3 that gives columns 5 to 22, so the box is 5 to 23. An inside
                // frame is not measured here.
                EXPECT_EQ(ink, (TRect{6 - w / 2, 6 - w / 2, 21 - w / 2 + w, 19 - w / 2 + w}));
            }
        }
    }
}

}  // namespace

namespace {

TEST(DeviceContextText, AlignmentPlacesTheTextCellAroundThePoint)
{
    // This surface only supplies the measures of the text, so the expected cells follow from the
    // font in use and hold whatever its exact size turns out to be.
    Surface probe(10, 10);
    TLogFont f;
    f.Height = -14;
    probe.dc->SelectFont(f);
    TSize ext = probe.dc->GetTextExtent("Hxg");
    TTextMetric tm = probe.dc->GetTextMetrics();
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    EXPECT_EQ(ext.cy, tm.tmHeight);
    const int x = 60, y = 40;
    struct AlignCase {
        unsigned align;
        TRect cell;
    };
    const AlignCase cases[] = {
        {TA_LEFT | TA_TOP, {x, y, x + ext.cx, y + ext.cy}},
        {TA_RIGHT | TA_TOP, {x - ext.cx, y, x, y + ext.cy}},
        {TA_CENTER | TA_TOP, {x - ext.cx / 2, y, x - ext.cx / 2 + ext.cx, y + ext.cy}},
        {TA_LEFT | TA_BOTTOM, {x, y - ext.cy, x + ext.cx, y}},
        {TA_LEFT | TA_BASELINE, {x, y - tm.tmAscent, x + ext.cx, y - tm.tmAscent + ext.cy}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        Surface s(120, 80);
        s.dc->SelectFont(f);
        // An opaque background paints the whole text cell, not just the strokes of the letters.
        // That makes the ink box equal to the cell, so its position can be compared exactly.
        s.dc->SetBkMode(OPAQUE);
        s.dc->SetBkColor(clYellow);
        s.dc->SetTextAlign(c.align);
        s.dc->TextOut(x, y, "Hxg");
        EXPECT_EQ(s.Ink(), c.cell);
    }
    // TA_UPDATECP: text starts at the current position, which then moves past it.
    Surface s(120, 80);
    s.dc->SelectFont(f);
    s.dc->SetTextAlign(TA_UPDATECP);
    s.dc->SetBkColor(clYellow);
    s.dc->MoveTo(5, 5);
    // The point given here is ignored in favour of the current position. It lies below the
    // surface, so text placed there by mistake would leave no ink at all.
    s.dc->TextOut(100, 100, "Hxg");
    s.dc->TextOut(100, 100, "Hxg");
    // Each text moves the position right by its own width and leaves y alone. Two equal texts
    // therefore join without a gap and end at 5 + 2 * ext.cx.
    EXPECT_EQ(s.dc->GetCurrentPosition(), (TPoint{5 + 2 * ext.cx, 5}));
    EXPECT_EQ(s.Ink(), (TRect{5, 5, 5 + 2 * ext.cx, 5 + ext.cy}));
}

TEST(DeviceContextText, ExtTextOutOpaqueRectAndClipping)
{
    Surface s(60, 30);
    s.dc->SetBkMode(TRANSPARENT);
    s.dc->SetBkColor(clAqua);
    TRect r{10, 5, 30, 20};
    // ETO_OPAQUE fills the rectangle even though the background mode is TRANSPARENT. The text is
    // far wider than the rectangle, so the ink box would grow past it if ETO_CLIPPED had no
    // effect.
    s.dc->ExtTextOut(12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWWWW");
    EXPECT_EQ(s.Ink(), r);
    EXPECT_TRUE(s.Is(10, 5, clAqua));
}

// A plain text takes a shorter way than a clipped one: the same pixels, under a viewport offset
// too, and a later text draws with its own settings (here a font without smoothing, so that pure
// red pixels show).
TEST(DeviceContextText, PlainAndClippedTextsDrawAlike)
{
    for (const TPoint origin : {TPoint{0, 0}, TPoint{7, -3}}) {
        SCOPED_TRACE(origin.X);
        Surface plain(90, 40), clipped(90, 40);
        // Larger than the surface on all sides even after the viewport offset, so clipping to it
        // removes nothing. It only selects the clipped way of drawing, and any difference in
        // pixels comes from that.
        const TRect everywhere{-100, -100, 300, 300};
        for (Surface* s : {&plain, &clipped}) {
            s->dc->SetViewportOrg(origin);
            s->dc->SetBkMode(OPAQUE);
            s->dc->SetBkColor(clYellow);
            s->dc->SetTextColor(clNavy);
            s->dc->SetTextAlign(TA_CENTER | TA_BASELINE);
            const bool clip = s == &clipped;
            s->dc->ExtTextOut(40, 20, clip ? ETO_CLIPPED : 0u, clip ? &everywhere : nullptr, "Hxg 12");
            // From here mode, colour, alignment and font all change on the same context. Settings
            // kept over from the first text would put the second one in the wrong place or colour.
            s->dc->SetBkMode(TRANSPARENT);
            s->dc->SetTextColor(clRed);
            s->dc->SetTextAlign(TA_LEFT | TA_TOP);
            TLogFont sharp;
            sharp.Height = -14;
            sharp.Quality = NONANTIALIASED_QUALITY;
            s->dc->SelectFont(sharp);
            s->dc->ExtTextOut(2, 24, clip ? ETO_CLIPPED : 0u, clip ? &everywhere : nullptr, "-1000");
        }
        // Two surfaces left blank would also be equal, so these counts make sure that both texts
        // were drawn before the pixels are compared.
        EXPECT_GT(plain.Count(clRed), 0);
        EXPECT_GT(plain.Count(clYellow), 0);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 90; ++x) ASSERT_EQ(plain.At(x, y), clipped.At(x, y)) << x << "," << y;
    }
}

TEST(CanvasFill, FloodFillStopsAtTheBorderColour)
{
    Surface s(20, 20);
    TCanvas* c = s.bmp->Canvas();
    c->Pen()->SetColor(clBlack);
    // With a clear brush the rectangle is only a black frame on columns and rows 2 and 11. The 8
    // by 8 pixels inside stay white for the flood fill to reach.
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(2, 2, 12, 12);
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clRed);
    c->FloodFill(5, 5, clBlack, fsBorder);
    s.dc = c->Handle();
    EXPECT_EQ(s.Count(clRed), 8 * 8);
    // fsSurface: recolour the red area only.
    c->Brush()->SetColor(clBlue);
    // The colour means something else in this mode: fsBorder fills until it meets that colour,
    // fsSurface fills only as long as it finds it. The same start point thus recolours the red
    // area and stops at the black frame.
    c->FloodFill(5, 5, clRed, fsSurface);
    EXPECT_EQ(s.Count(clBlue), 64);
    EXPECT_EQ(s.Count(clRed), 0);
}

}  // namespace

namespace {

TEST(DeviceContextShapes, EveryClosedShapeStaysInsideItsBox)
{
    enum Kind { kRect, kRound, kEllipse, kPie, kChord };
    const TRect boxes[] = {{3, 4, 40, 30}, {5, 5, 6, 6}, {2, 2, 9, 30}, {10, 1, 45, 36}};
    for (Kind k : {kRect, kRound, kEllipse, kPie, kChord}) {
        for (const auto& b : boxes) {
            for (int w : {1, 3}) {
                Surface s(50, 40);
                // An ordinary wide pen is centred on the outline and would spill over the box.
                // This style pulls the outline in, which makes staying inside the box a fair
                // demand for both widths.
                s.dc->SelectPen(TLogPen{PS_INSIDEFRAME, w, clBlack, {}});
                s.dc->SelectBrush(SolidBrush(clRed));
                const int cx = (b.Left + b.Right) / 2;
                switch (k) {
                case kRect: s.dc->Rectangle(b.Left, b.Top, b.Right, b.Bottom); break;
                case kRound: s.dc->RoundRect(b.Left, b.Top, b.Right, b.Bottom, 10, 10); break;
                case kEllipse: s.dc->Ellipse(b.Left, b.Top, b.Right, b.Bottom); break;
                case kPie: s.dc->Pie(b.Left, b.Top, b.Right, b.Bottom, b.Right, b.Top, cx, b.Bottom); break;
                case kChord: s.dc->Chord(b.Left, b.Top, b.Right, b.Bottom, b.Right, b.Top, cx, b.Bottom); break;
                }
                TRect ink = s.Ink(), both;
                // A shape in the one-pixel box may leave no ink, so an empty result is accepted.
                // Otherwise the part shared with the box must be the ink itself, which means that
                // nothing sticks out.
                EXPECT_TRUE(ink.IsEmpty() || (IntersectRect(both, ink, b) && both == ink))
                    << "shape " << k << " width " << w << " box " << b.Left << "," << b.Top << "," << b.Right << ","
                    << b.Bottom << "\n"
                    << s.Dump();
            }
        }
    }
}

TEST(DeviceContextShapes, FrameControlsDrawCheckMarksAndRadioDots)
{
    Surface s(30, 15);
    EXPECT_TRUE(s.dc->DrawFrameControl({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK));
    // The count for the unchecked box serves as the base line, as its frame may use the same
    // colour. The check mark must then add more than 10 pixels to it.
    int plain = s.Count(clWindowText);
    s.Clear(clWhite);
    s.dc->DrawFrameControl({0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_GT(s.Count(clWindowText), plain + 10);
    TRect ink = s.Ink();
    EXPECT_EQ(ink.TopLeft(), (TPoint{0, 0}));
    // The ink box ends one past the last pixel, so 1 is taken off to test a pixel that was really
    // drawn.
    EXPECT_TRUE(PtInRect({0, 0, 13, 13}, {ink.Right - 1, ink.Bottom - 1}));
    s.Clear(clWhite);
    s.dc->DrawFrameControl({15, 0, 28, 13}, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    EXPECT_TRUE(s.Is(21, 6, clWindowText));
    EXPECT_FALSE(s.dc->DrawFrameControl({0, 0, 13, 13}, 1, 0));
}

// ---- paths: figures, the state stack, widening ----

// A quarter of a ring around (25, 25), radii 20 and 10, recorded as GDI builds a donut slice:
// the outer arc counter-clockwise from the current point, the inner one clockwise back.
void RecordQuarterRing(HDC dc)
{
    // The position is set before the bracket opens and is kept by BeginPath. ArcTo first joins the
    // current position to the start of its arc, and here the two are the same point, so no extra
    // line appears.
    dc->MoveTo(45, 25);
    dc->BeginPath();
    dc->ArcTo(5, 5, 45, 45, 45, 25, 25, 5);
    // The inner arc has to run back from above the centre to its right, so that the outline goes
    // once around the slice. ArcTo draws the line from (25, 5) to (25, 15) on the way.
    dc->SetArcDirection(AD_CLOCKWISE);
    dc->ArcTo(15, 15, 35, 35, 25, 15, 35, 25);
    // The direction belongs to the context and outlasts the path, so it is set back for whatever
    // the caller draws next.
    dc->SetArcDirection(AD_COUNTERCLOCKWISE);
    dc->EndPath();
}

TEST(DeviceContextPaths, FiguresContinueOrStartAsInGdi)
{
    // Each case records a path, which the loop fills in red on a fresh surface. The points inside
    // and outside are picked so that joining the figures wrongly would change the colour of at
    // least one of them.
    const struct {
        const char* name;
        std::function<void(HDC)> record;
        std::vector<TPoint> inside, outside;
    } cases[] = {
        {"ArcTo continues the figure: a ring slice",
         RecordQuarterRing,
         {{33, 17}, {38, 20}, {27, 8}},
         {{28, 22}, {10, 10}, {40, 35}}},
        {"ArcTo ending between pixels: the figure goes on from the current position",
         [](HDC dc) {
             // From 0.5 to 5.5 radians: the arcs' ends are not on the pixel grid.
             dc->MoveTo(43, 15);
             dc->BeginPath();
             dc->ArcTo(5, 5, 45, 45, 43, 15, 39, 39);
             dc->SetArcDirection(AD_CLOCKWISE);
             dc->ArcTo(15, 15, 35, 35, 39, 39, 43, 15);
             dc->SetArcDirection(AD_COUNTERCLOCKWISE);
             dc->EndPath();
         },
         {{8, 25}, {25, 8}, {25, 42}},
         {{42, 25}, {25, 25}, {30, 25}}},
        {"AngleArc continues from the centre: a pie quarter",
         [](HDC dc) {
             dc->BeginPath();
             dc->MoveTo(25, 25);
             // Draws a line from the current position, the centre, to the arc's start at (45, 25),
             // then sweeps 90 degrees counter-clockwise to (25, 5). CloseFigure adds the line back
             // to the centre.
             dc->AngleArc(25, 25, 20, 0, 90);
             dc->CloseFigure();
             dc->EndPath();
         },
         {{30, 20}, {40, 15}},
         {{20, 30}, {30, 30}}},
        {"PolylineTo continues the figure",
         [](HDC dc) {
             dc->BeginPath();
             dc->MoveTo(5, 5);
             dc->LineTo(40, 5);
             const TPoint rest[] = {{40, 40}, {5, 40}};
             // The figure is left open on purpose: filling joins its last point (5, 40) to its
             // first (5, 5), so the square is complete.
             dc->PolylineTo(rest, 2);
             dc->EndPath();
         },
         {{20, 20}, {35, 35}},
         {{45, 45}}},
        {"Arc makes a figure of its own (a chord when filled)",
         [](HDC dc) {
             dc->BeginPath();
             dc->MoveTo(5, 45);
             dc->LineTo(45, 45);
             // Does not join on to the line before it. Were the figure continued from (45, 45),
             // both (40, 35) and (30, 20) would be filled; on its own the arc gives only the cap
             // beyond the line y = x - 20.
             dc->Arc(5, 5, 45, 45, 45, 25, 25, 5);
             dc->EndPath();
         },
         {{37, 13}},
         {{40, 35}, {30, 20}}},
        {"Pie closes a figure of its own",
         [](HDC dc) {
             dc->BeginPath();
             dc->MoveTo(2, 48);
             dc->LineTo(10, 48);
             dc->Pie(5, 5, 45, 45, 45, 25, 25, 5);
             dc->EndPath();
         },
         {{30, 20}, {40, 15}},
         {{20, 30}, {37, 35}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(50, 50);
        s.dc->SelectBrush(SolidBrush(clRed));
        c.record(s.dc);
        s.dc->FillPath();
        for (TPoint p : c.inside) EXPECT_TRUE(s.Is(p.X, p.Y, clRed)) << p.X << "," << p.Y << "\n" << s.Dump();
        for (TPoint p : c.outside) EXPECT_TRUE(s.Is(p.X, p.Y, clWhite)) << p.X << "," << p.Y << "\n" << s.Dump();
    }
}

TEST(DeviceContextPaths, StrokeAndFillClosesTheFigureStrokeAloneDoesNot)
{
    // The ring slice's figure ends at the inner arc's start (35, 25); closing it draws the line
    // back to the outer start along row 25.
    for (bool fill : {true, false}) {
        Surface s(50, 50);
        s.dc->SelectPen(SolidPen(clBlue));
        s.dc->SelectBrush(SolidBrush(clRed));
        RecordQuarterRing(s.dc);
        if (fill)
            s.dc->StrokeAndFillPath();
        else
            s.dc->StrokePath();
        EXPECT_EQ(s.Is(40, 25, clBlue), fill) << s.Dump();
        // (33, 17) is about 11 pixels from the centre, between the radii of 10 and 20, so it lies
        // in the body of the slice and turns red only if the path is filled.
        EXPECT_EQ(s.Is(33, 17, clRed), fill) << s.Dump();
    }
}

TEST(DeviceContextPaths, RestoreDCBringsBackThePathAsSaved)
{
    Surface s(20, 20);
    s.dc->SelectBrush(SolidBrush(clRed));
    s.dc->BeginPath();
    s.dc->Rectangle(2, 2, 8, 8);
    s.dc->EndPath();
    // A path used up between SaveDC and RestoreDC is there again afterwards.
    const int level = s.dc->SaveDC();
    // This call turns the path into a clip and uses it up. Restoring must undo both effects: the
    // path has to be there for FillPath, and the clip has to be gone.
    EXPECT_TRUE(s.dc->SelectClipPath(RGN_AND));
    s.dc->RestoreDC(level);
    s.dc->FillPath();
    EXPECT_EQ(s.Ink(), (TRect{2, 2, 8, 8})) << s.Dump();
    TRect box;
    EXPECT_EQ(s.dc->GetClipBox(box), SIMPLEREGION);
    EXPECT_EQ(box, (TRect{0, 0, 20, 20}));  // the clip made from it went with the restore

    // One recorded after SaveDC goes with RestoreDC, an open bracket included.
    s.Clear(clWhite);
    s.dc->SaveDC();
    s.dc->BeginPath();
    s.dc->Rectangle(10, 10, 15, 15);
    s.dc->EndPath();
    // The second save holds the finished rectangle. BeginPath then drops it and opens a new
    // bracket, and the restore has to bring the rectangle back and end the recording.
    s.dc->SaveDC();
    s.dc->BeginPath();
    s.dc->RestoreDC(-1);
    s.dc->FillPath();  // the finished rectangle, kept by the inner SaveDC
    EXPECT_EQ(s.Ink(), (TRect{10, 10, 15, 15})) << s.Dump();
    // Goes back to the outer save. The first rectangle had been used up by FillPath before that
    // save, so the restored state has no path and the fill below draws nothing.
    s.dc->RestoreDC(-1);
    s.Clear(clWhite);
    s.dc->FillPath();
    EXPECT_EQ(s.Count(clRed), 0);
    s.dc->SelectPen(SolidPen(clBlue));
    s.dc->MoveTo(0, 19);
    // If a bracket were still open, this line would be recorded instead of drawn. Its end at
    // column 20 is off the surface, so all 20 pixels of the row appear.
    s.dc->LineTo(20, 19);  // not recording any more
    EXPECT_EQ(s.Count(clBlue), 20);
}

TEST(DeviceContextPaths, WidenPathMakesTheStrokeAreaWithTheCurrentPen)
{
    Surface s(30, 20);
    s.dc->BeginPath();
    s.dc->MoveTo(5, 10);
    s.dc->LineTo(25, 10);
    s.dc->EndPath();
    s.dc->SelectPen(SolidPen(clBlack, 1));
    // A refusal must leave the path as it was, since the call with the wide pen below works on the
    // same line.
    EXPECT_FALSE(s.dc->WidenPath());  // a one-pixel pen does not widen
    s.dc->SelectPen({PS_SOLID | PS_ENDCAP_FLAT, 6, clBlack, {}});
    EXPECT_TRUE(s.dc->WidenPath());
    s.dc->SelectBrush(SolidBrush(clRed));
    for (int mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        s.Clear(clWhite);
        s.dc->SetPolyFillMode(mode);
        // Filling uses the path up, so each round saves the context first and restores it
        // afterwards. Otherwise the second fill mode would find no path.
        const int level = s.dc->SaveDC();
        s.dc->FillPath();
        s.dc->RestoreDC(level);
        // Flat caps add nothing at the ends, so the area is 20 long, and the pen of 6 reaches 3 to
        // each side of row 10. Both fill modes must agree, which they would not if the outline
        // covered some part twice.
        EXPECT_EQ(s.Ink(), (TRect{5, 7, 25, 13})) << s.Dump();
        EXPECT_EQ(s.Count(clRed), 20 * 6);
    }
    EXPECT_FALSE(Surface(4, 4).dc->WidenPath());  // no path
}

// ---- long wide lines ----

// The pixels in which two surfaces differ.
int Differences(const Surface& a, const Surface& b)
{
    int n = 0;
    for (int y = 0; y < a.bmp->Height(); ++y) {
        const auto* p = reinterpret_cast<const std::uint32_t*>(a.bmp->ScanLine(y));
        const auto* q = reinterpret_cast<const std::uint32_t*>(b.bmp->ScanLine(y));
        for (int x = 0; x < a.bmp->Width(); ++x) n += (p[x] & 0xFFFFFF) != (q[x] & 0xFFFFFF);
    }
    return n;
}

TEST(DeviceContextLines, LongWideLinesLookAsOneStroke)
{
    // 3,000 points, steps from 0 to 9 pixels: the line is stroked in runs, and must cover the same
    // pixels as the same line stroked as one path (joins included).
    std::vector<TPoint> pts;
    // The points advance by only about an eighth of a pixel in x, so some eight in a row share a
    // column while y swings between 15 and 105. The result is a dense, self-crossing line that
    // stays clear of the surface's edges.
    for (int i = 0; i < 3000; ++i)
        pts.push_back(
            {10 + i * 380 / 3000, 60 + static_cast<int>(std::lround(45 * std::sin(i * 0.37) * std::cos(i * 0.011)))});
    // The pens differ in caps, joins and dashes, the places where cutting a line into runs could
    // show: a false cap at a cut, a missing join or a dash pattern that starts anew.
    const struct {
        const char* name;
        TLogPen pen;
        bool closed;
    } cases[] = {
        {"round", {PS_SOLID, 2, clBlack, {}}, false},
        {"flat caps, mitred joins", {PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 3, clBlack, {}}, false},
        {"square caps, bevelled joins", {PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 4, clBlack, {}}, false},
        {"dashed", {PS_DASH, 3, clBlack, {}}, false},
        {"closed", {PS_SOLID | PS_JOIN_MITER, 3, clBlack, {}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface runs(400, 120), whole(400, 120);
        for (Surface* s : {&runs, &whole}) {
            s->dc->SelectPen(c.pen);
            // Keeps Polygon from filling, so the closed case also compares strokes alone.
            s->dc->SelectBrush(NullBrush());
            s->dc->SetBkMode(TRANSPARENT);
        }
        if (c.closed)
            runs.dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        else
            runs.dc->Polyline(pts.data(), static_cast<int>(pts.size()));
        // The reference takes the same points through a recorded path, which StrokePath then
        // strokes as a whole. Pen and modes are the same on both surfaces, so the way of stroking
        // is the only difference.
        whole.dc->BeginPath();
        if (c.closed)
            whole.dc->Polygon(pts.data(), static_cast<int>(pts.size()));
        else
            whole.dc->Polyline(pts.data(), static_cast<int>(pts.size()));
        whole.dc->EndPath();
        whole.dc->StrokePath();
        // Rules out that the two surfaces agree merely because little or nothing was drawn.
        EXPECT_GT(runs.Count(clBlack), 1000);
        EXPECT_EQ(Differences(runs, whole), 0) << Differences(runs, whole) * 100.0 / runs.Count(clBlack) << "%";
    }
}

TEST(DeviceContextLines, LongWideXorLineDrawnTwiceRestoresTheImage)
{
    // A mix that a pixel drawn twice would undo keeps the line in one piece.
    std::vector<TPoint> pts;
    // Ten points fall on each of the 100 columns, with y climbing from 20 to 38 in steps of 3 and
    // then dropping back, so neighbouring strokes of this 3-pixel pen overlap heavily.
    for (int i = 0; i < 1000; ++i) pts.push_back({i / 10, 20 + (i % 7) * 3});
    Surface s(100, 50);
    s.dc->SelectPen({PS_SOLID, 3, clWhite, {}});
    s.dc->SetROP2(R2_XORPEN);
    s.dc->Polyline(pts.data(), static_cast<int>(pts.size()));
    // Taken before the second pass, so the test cannot succeed with a line that never appeared.
    const int drawn = s.Count(clBlack);
    EXPECT_GT(drawn, 100);
    s.dc->Polyline(pts.data(), static_cast<int>(pts.size()));
    EXPECT_EQ(s.Count(clWhite), 100 * 50);
}

TEST(DeviceContextClipping, ExcludingOrXoringWithoutAClipStartsFromTheWholeSurface)
{
    const struct {
        const char* name;
        int mode;
    } cases[] = {{"exclude", RGN_DIFF}, {"xor", RGN_XOR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(10, 10);
        SetViewportOrgEx(s.dc, 2, 2, nullptr);
        TRegion hole = CreateRectRgn(3, 3, 6, 6);  // device units
        // A context without a clip holds no region to subtract from, so the whole surface has to
        // stand in for it. Subtracting the hole and XORing with it then give the same result, 100
        // - 9 pixels.
        EXPECT_EQ(s.dc->ExtSelectClipRgn(&hole, c.mode), COMPLEXREGION);
        // The rectangle starts at -2 to make up for the origin (2, 2) and so covers the entire
        // surface. The hole is not moved by the origin, which is why (4, 4) stays white.
        s.dc->FillRect({-2, -2, 8, 8}, clRed);
        EXPECT_EQ(s.Count(clRed), 100 - 9) << s.Dump();
        EXPECT_TRUE(s.Is(4, 4, clWhite));
    }
    Surface s(10, 10);
    ExcludeClipRect(s.dc, 0, 0, 10, 5);
    s.dc->FillRect({0, 0, 10, 10}, clRed);
    EXPECT_EQ(s.Ink(), (TRect{0, 5, 10, 10}));
}

TEST(DeviceContextClipping, AClipSelectedAfterClippingWasSwitchedOffTakesEffect)
{
    const TPoint square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    const struct {
        const char* name;
        TRegion region;
    } regions[] = {
        {"rectangle", CreateRectRgn(10, 10, 20, 20)},
        {"ellipse", CreateEllipticRgn(10, 10, 20, 20)},
        {"polygon", TRegion::FromPolygon(square, 4, ALTERNATE)},
    };
    // The context clips nothing when the region is combined, so RGN_COPY and RGN_AND both leave
    // the region itself, while RGN_DIFF and RGN_XOR leave everything around it.
    const struct {
        int mode;
        bool centre, corner;  // painted at (15, 15) and at (2, 2)
    } modes[] = {{RGN_COPY, true, false}, {RGN_AND, true, false}, {RGN_DIFF, false, true}, {RGN_XOR, false, true}};
    for (const auto& r : regions)
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(r.name) + " mode " + std::to_string(m.mode));
            Surface s(30, 30);
            TRegion first = CreateRectRgn(0, 0, 25, 25);
            s.dc->SelectClipRgn(&first);
            // Switching the clip off after one was in use leaves a context with a history. The
            // region combined next must take effect as it would on a context that never had a
            // clip.
            s.dc->SelectClipRgn(nullptr);
            s.dc->ExtSelectClipRgn(&r.region, m.mode);
            s.dc->FillRect({0, 0, 30, 30}, clRed);
            EXPECT_EQ(s.Is(15, 15, clRed), m.centre) << s.Dump();
            EXPECT_EQ(s.Is(2, 2, clRed), m.corner) << s.Dump();
        }
}

TEST(DeviceContextLines, ALineOfNoLengthWithAWidePenIsADotOfItsCaps)
{
    // The round cap of 5 is a square of 25 pixels without its four corners, which makes 21. A flat
    // cap adds nothing to a line of no length, and a one-pixel line omits its end, which here is
    // also its start.
    const struct {
        const char* name;
        int style, width;
        int pixels;
    } cases[] = {
        {"round", PS_SOLID, 5, 21},
        {"square", PS_SOLID | PS_ENDCAP_SQUARE, 5, 25},
        {"flat", PS_SOLID | PS_ENDCAP_FLAT, 5, 0},
        {"one pixel", PS_SOLID, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(20, 20);
        s.dc->SelectPen({c.style, c.width, clBlack, {}});
        s.dc->MoveTo(10, 10);
        s.dc->LineTo(10, 10);
        EXPECT_EQ(s.Count(clBlack), c.pixels) << s.Dump();
        if (c.pixels > 0) {
            EXPECT_EQ(s.Ink(), (TRect{8, 8, 13, 13})) << s.Dump();
        }
    }
}

TEST(DeviceContextLines, WideRoundPenLinesCoverHalfTheWidthAroundTheSegment)
{
    // The pen of 2 across covers rows 9 and 10 and, with its round caps, columns 1 to 20; the pen
    // of 3 covers rows 9 to 11 and columns 1 to 21. Drawing backwards must not shift the even pen
    // to the other side.
    const struct {
        const char* name;
        int width, x0, y0, x1, y1;
        TRect ink;
    } cases[] = {
        {"even width, across", 2, 2, 10, 20, 10, {1, 9, 21, 11}},
        {"even width, backwards", 2, 20, 10, 2, 10, {1, 9, 21, 11}},
        {"odd width, across", 3, 2, 10, 20, 10, {1, 9, 22, 12}},
        {"even width, down", 2, 10, 2, 10, 20, {9, 1, 11, 21}},
        {"odd width, diagonal", 3, 4, 4, 16, 16, {3, 3, 18, 18}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(24, 24);
        s.dc->SelectPen({PS_SOLID, c.width, clBlack, {}});
        s.dc->MoveTo(c.x0, c.y0);
        s.dc->LineTo(c.x1, c.y1);
        EXPECT_EQ(s.Ink(), c.ink) << s.Dump();
        EXPECT_EQ(s.dc->GetCurrentPosition(), (TPoint{c.x1, c.y1}));
        // Every pixel once: drawn again in white with XOR, the black line goes entirely.
        s.dc->SelectPen({PS_SOLID, c.width, clWhite, {}});
        s.dc->SetROP2(R2_XORPEN);
        // The first LineTo left the position at the end of the line, so it has to be put back to
        // the start before the line is repeated.
        s.dc->MoveTo(c.x0, c.y0);
        s.dc->LineTo(c.x1, c.y1);
        EXPECT_EQ(s.Count(clWhite), 24 * 24) << s.Dump();
    }
}

}  // namespace
