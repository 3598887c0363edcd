// The antialiased object layer's pixels: the shared painter, the pixel grid, caps, gradients,
// textures with an alpha matrix, clipping and text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/GdiPlus.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Region.h"

namespace {

// Starts the graphics library before each test, with the switch for a missing library turned off
// first.
struct GdiPlusDraw : ::testing::Test {
    void SetUp() override
    {
        tvgdiplus::SetLibraryMissing(false);
        StartGdiPlus();
    }
};

// A white 32-bit bitmap, its device context and a graphics on it.
struct GPSurface {
    // The device context comes from the bitmap's canvas and the graphics from the device context.
    // The white fill goes through the device context, so a pixel that is still exactly white
    // counts as not painted.
    GPSurface(int w, int h, TPixelFormat format = pf32bit) : bmp(w, h, format), dc(bmp.Canvas()->Handle())
    {
        dc->FillRect({0, 0, w, h}, clWhite);
        g = std::make_unique<TGPGraphics>(dc);
    }
    // Reads through the device context, whose origin and clip a test may have changed; such a test
    // puts them back before it probes.
    TColorRef At(int x, int y) const { return dc->GetPixel(x, y); }
    // An exact comparison: a pixel with the faintest antialiased tint is no longer white.
    bool White(int x, int y) const { return At(x, y) == 0xFFFFFF; }
    // The order of these members matters: dc is initialised from bmp, and on destruction g goes
    // first, while the bitmap it draws on still exists.
    TBitmap bmp;
    HDC dc;
    std::unique_ptr<TGPGraphics> g;
};

int R(TColorRef c) { return GetRValue(c); }
int G(TColorRef c) { return GetGValue(c); }
int B(TColorRef c) { return GetBValue(c); }
// The tolerance holds for each channel by itself and is inclusive; 0 asks for the exact colour.
bool Near(TColorRef c, int r, int g, int b, int tolerance = 24)
{
    return std::abs(R(c) - r) <= tolerance && std::abs(G(c) - g) <= tolerance && std::abs(B(c) - b) <= tolerance;
}

// These are ARGB values with red in the high colour byte, while At returns a TColorRef with red in
// the low byte. Pure red is 0xFFFF0000 here and reads back as 0x0000FF, so the two kinds must not
// be compared directly.
constexpr TGPColor red = 0xFFFF0000, blue = 0xFF0000FF, green = 0xFF00FF00, black = 0xFF000000;

TEST_F(GdiPlusDraw, SharesTheDeviceContextsPainterOriginAndClip)
{
    GPSurface s(40, 40);
    TGPSolidBrush brush(blue);
    // Device context, graphics and device context draw in turn over the same corner. Pixel (3, 3)
    // lies in all three and must show the last one, which fails if either side holds its output
    // back.
    s.dc->FillRect({0, 0, 4, 4}, clRed);
    s.g->FillRectangleI(brush, 2, 2, 4, 4);
    s.dc->SetPixel(3, 3, clLime);
    EXPECT_EQ(s.At(0, 0), ColorToRGB(clRed));
    EXPECT_EQ(s.At(5, 5), ColorToRGB(clBlue));
    EXPECT_EQ(s.At(3, 3), ColorToRGB(clLime));

    // The device context's origin and clip hold for the graphics too.
    s.dc->SetViewportOrg({10, 10});
    // Logical 0 to 20 at origin 10 is device 10 to 30, so the fill, which would reach 40, has (29,
    // 29) as its last pixel.
    s.dc->IntersectClipRect(0, 0, 20, 20);
    s.g->FillRectangleI(brush, 0, 0, 30, 30);
    // Clip and origin are reset before the probes, so that At reads plain bitmap coordinates.
    s.dc->SelectClipRgn(nullptr);
    s.dc->SetViewportOrg({0, 0});
    EXPECT_TRUE(s.White(9, 9));
    EXPECT_EQ(s.At(10, 10), ColorToRGB(clBlue));  // logical (0, 0)
    EXPECT_EQ(s.At(29, 29), ColorToRGB(clBlue));
    EXPECT_TRUE(s.White(30, 30));  // clipped

    // The graphics' transform and clip stay its own.
    s.g->TranslateWorldTransform(100, 100);
    // Leaves the graphics a single pixel at (100, 100), outside the 40 by 40 surface. If this
    // leaked into the device context, the red fill below would not show.
    s.g->SetClipRectI(MakeRectI(0, 0, 1, 1));
    s.dc->FillRect({30, 30, 32, 32}, clRed);
    EXPECT_EQ(s.At(31, 31), ColorToRGB(clRed));
}

TEST_F(GdiPlusDraw, PixelCentresFollowThePixelOffsetMode)
{
    const struct {
        TGPPixelOffsetMode offset;
        TGPSmoothingMode smoothing;
        bool exact;  // the rectangle covers whole pixels only
    } cases[] = {
        {PixelOffsetModeNone, SmoothingModeHighSpeed, true},
        {PixelOffsetModeHighQuality, SmoothingModeHighSpeed, true},
        {PixelOffsetModeHighQuality, SmoothingModeHighQuality, true},
        {PixelOffsetModeNone, SmoothingModeHighQuality, false},  // centres on whole coordinates: edges half covered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "/" << c.smoothing);
        GPSurface s(12, 12);
        s.g->SetPixelOffsetMode(c.offset);
        s.g->SetSmoothingMode(c.smoothing);
        // The rectangle runs from 2 to 6, so with exact edges it covers pixels 2 to 5 and leaves 1
        // and 6 white.
        s.g->FillRectangleI(TGPSolidBrush(black), 2, 2, 4, 4);
        EXPECT_EQ(s.At(4, 4), 0u);
        if (c.exact) {
            EXPECT_EQ(s.At(2, 2), 0u);
            EXPECT_EQ(s.At(5, 5), 0u);
            EXPECT_TRUE(s.White(1, 3));
            EXPECT_TRUE(s.White(6, 3));
        } else {
            // With centres on whole coordinates pixel 2 spans 1.5 to 2.5 and pixel 6 spans 5.5 to
            // 6.5. The rectangle's edges at 2 and 6 cut both in half, so they must be neither
            // white nor black. Pixel 1 ends at 1.5 and stays untouched.
            for (TPoint half : {TPoint{2, 3}, TPoint{6, 3}}) {
                EXPECT_FALSE(s.White(half.X, half.Y));
                EXPECT_NE(s.At(half.X, half.Y), 0u);
            }
            EXPECT_TRUE(s.White(1, 3));
        }
    }
    // An aliased one-pixel line on whole coordinates lights one row.
    GPSurface s(20, 10);
    s.g->SetPixelOffsetMode(PixelOffsetModeNone);
    s.g->SetSmoothingMode(SmoothingModeHighSpeed);
    s.g->DrawLineI(TGPPen(black, 1), 0, 5, 19, 5);
    EXPECT_EQ(s.At(10, 5), 0u);
    EXPECT_TRUE(s.White(10, 4));
    EXPECT_TRUE(s.White(10, 6));
}

TEST_F(GdiPlusDraw, StartAndEndCapsAreSeparate)
{
    const struct {
        TGPLineCap start, end;
        bool beforeStart, afterEnd, afterEndOffAxis;
    } cases[] = {
        {LineCapFlat, LineCapFlat, false, false, false}, {LineCapSquare, LineCapFlat, true, false, false},
        {LineCapFlat, LineCapRound, false, true, false}, {LineCapFlat, LineCapTriangle, false, true, false},
        {LineCapRound, LineCapSquare, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "/" << c.end);
        GPSurface s(50, 30);
        s.g->SetSmoothingMode(SmoothingModeHighSpeed);
        s.g->SetPixelOffsetMode(PixelOffsetModeHighQuality);
        // Half the width is 4, so a cap reaches from 10 back to 6 or from 30 on to 34. The probes
        // at x 8 and 32 lie on the axis inside that reach, where any cap but a flat one shows.
        TGPPen pen(black, 8);
        pen.SetLineCap(c.start, c.end, DashCapFlat);
        s.g->DrawLine(pen, 10, 15, 30, 15);
        EXPECT_EQ(s.At(20, 12), 0u);
        EXPECT_EQ(!s.White(8, 15), c.beforeStart);
        EXPECT_EQ(!s.White(32, 15), c.afterEnd);
        // The centre of this pixel, (33.5, 12.5), is about 4.3 from the line's end at (30, 15).
        // That is outside a round cap of radius 4 but inside the square one, which spans x 30 to
        // 34 and y 11 to 19.
        EXPECT_EQ(!s.White(33, 12), c.afterEndOffAxis);  // near the corner: only a square reaches it
    }
}

TEST_F(GdiPlusDraw, DashesAreMultiplesOfTheWidth)
{
    GPSurface s(60, 10);
    s.g->SetSmoothingMode(SmoothingModeHighSpeed);
    s.g->SetPixelOffsetMode(PixelOffsetModeHighQuality);
    TGPPen pen(black, 2);
    pen.SetDashStyle(DashStyleDash);  // 6 on, 2 off
    s.g->DrawLine(pen, 0, 5, 60, 5);
    // The pattern repeats every 8 pixels: ink at 0 to 6, 8 to 14 and 16 to 22, gaps at 6 to 8, 14
    // to 16 and 22 to 24. The probes keep to pixels wholly inside a dash or a gap.
    for (int x : {1, 4, 9, 12, 17}) EXPECT_EQ(s.At(x, 5), 0u) << x;
    for (int x : {7, 15, 23}) EXPECT_TRUE(s.White(x, 5)) << x;
}

TEST_F(GdiPlusDraw, LinearGradientsRunFromColourOneToColourTwo)
{
    const struct {
        const char* what;
        // A factory rather than a brush, because the cases use different constructors: one takes a
        // mode, the other an angle in degrees.
        std::function<std::unique_ptr<TGPLinearGradientBrush>(TGPRectF)> make;
        TPoint redAt, blueAt;
    } cases[] = {
        {"horizontal",
         [](TGPRectF r) {
             return std::make_unique<TGPLinearGradientBrush>(r, red, blue, LinearGradientModeHorizontal);
         },
         {1, 20},
         {38, 20}},
        {"vertical",
         [](TGPRectF r) { return std::make_unique<TGPLinearGradientBrush>(r, red, blue, LinearGradientModeVertical); },
         {20, 1},
         {20, 38}},
        {"forward diagonal",
         [](TGPRectF r) {
             return std::make_unique<TGPLinearGradientBrush>(r, red, blue, LinearGradientModeForwardDiagonal);
         },
         {1, 1},
         {38, 38}},
        {"backward diagonal",
         [](TGPRectF r) {
             return std::make_unique<TGPLinearGradientBrush>(r, red, blue, LinearGradientModeBackwardDiagonal);
         },
         {38, 1},
         {1, 38}},
        {"angle 90",
         [](TGPRectF r) { return std::make_unique<TGPLinearGradientBrush>(r, red, blue, 90.0f); },
         {20, 1},
         {20, 38}},
        {"angle 180",
         [](TGPRectF r) { return std::make_unique<TGPLinearGradientBrush>(r, red, blue, 180.0f); },
         {38, 20},
         {1, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GPSurface s(40, 40);
        // The brush's rectangle is exactly the area filled, so the gradient runs once and does not
        // tile.
        auto brush = c.make(MakeRect(0, 0, 40, 40));
        ASSERT_EQ(brush->GetLastStatus(), Ok);
        s.g->FillRectangleI(*brush, 0, 0, 40, 40);
        // The probes are not quite at the ends. For the horizontal case pixel 1 has its centre at
        // 1.5 of 40, which is under 4 percent of the way or about 10 of 255, well within the
        // tolerance of 30.
        EXPECT_TRUE(Near(s.At(c.redAt.X, c.redAt.Y), 255, 0, 0, 30)) << std::hex << s.At(c.redAt.X, c.redAt.Y);
        EXPECT_TRUE(Near(s.At(c.blueAt.X, c.blueAt.Y), 0, 0, 255, 30)) << std::hex << s.At(c.blueAt.X, c.blueAt.Y);
        EXPECT_TRUE(Near(s.At(20, 20), 128, 0, 128, 30)) << std::hex << s.At(20, 20);
    }
}

TEST_F(GdiPlusDraw, PresetBlendsPadBeyondTheirEndsAndTile)
{
    GPSurface s(80, 10);
    TGPLinearGradientBrush brush(MakeRect(0, 0, 40, 10), red, blue, LinearGradientModeHorizontal);
    const TGPColor colors[2] = {green, red};
    const float positions[2] = {0.25f, 0.75f};
    // The preset replaces the red and blue of the constructor. The positions are fractions of the
    // 40 pixel width: green holds up to x 10, blends to red until x 30, and red holds from there.
    ASSERT_EQ(brush.SetPresetBlend(colors, positions, 2), Ok);
    s.g->FillRectangleI(brush, 0, 0, 80, 10);
    EXPECT_TRUE(Near(s.At(3, 5), 0, 255, 0, 8));   // before the first position: its colour
    EXPECT_TRUE(Near(s.At(37, 5), 255, 0, 0, 8));  // after the last
    EXPECT_TRUE(Near(s.At(20, 5), 128, 128, 0, 30));
    // Pixel 43 is pixel 3 of the second tile, so it is green again; a gradient that padded past
    // its rectangle would be red here.
    EXPECT_TRUE(Near(s.At(43, 5), 0, 255, 0, 8));  // tiled from the rectangle on
}

TEST_F(GdiPlusDraw, PathGradientsRunFromTheOutlineToTheCentrePoint)
{
    // Position 0 is the outline and 1 the centre point, the reverse of reading the list from the
    // middle outwards.
    const TGPColor colors[2] = {blue, red};  // outline blue, centre red
    const float positions[2] = {0, 1};

    // An ellipse, its centre point moved right.
    {
        GPSurface s(60, 40);
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(0, 0, 60, 40);
        TGPPathGradientBrush brush(ellipse);
        brush.SetPresetBlend(colors, positions, 2);
        TGPPointF c;
        brush.GetCenterPoint(c);
        EXPECT_EQ(c, (TGPPointF{30, 20}));
        s.g->FillPath(brush, ellipse);
        EXPECT_TRUE(Near(s.At(30, 20), 255, 0, 0, 12));
        EXPECT_TRUE(Near(s.At(2, 20), 0, 0, 255, 40));
        // Taken before the centre moves. Pixel 15 is about half way from the left tip at 0 to the
        // centre at 30; with the centre at 45 it is only about a third of the way, so its red must
        // fall.
        const TColorRef leftHalf = s.At(15, 20);

        ASSERT_EQ(brush.SetCenterPoint({45, 20}), Ok);
        // Fills over the first result on the same surface; the colours are opaque, so the old
        // gradient does not show through.
        s.g->FillPath(brush, ellipse);
        EXPECT_TRUE(Near(s.At(45, 20), 255, 0, 0, 12));
        EXPECT_LT(R(s.At(30, 20)), 250);
        EXPECT_LT(R(s.At(15, 20)), R(leftHalf));  // further from the centre point now
    }
    // Outlines Qt has no gradient for: a rectangle, a triangle and a star.
    const struct {
        const char* what;
        std::vector<TGPPointF> outline;
        // inside is the pixel at the centre point and nearEdge one close to the outline.
        // outsideInBounds lies within the bounding box but outside the figure; a rectangle has no
        // such point, and the negative x skips that check.
        TPoint inside, nearEdge, outsideInBounds;
    } cases[] = {
        {"rectangle", {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {20, 20}, {1, 20}, {-1, -1}},
        {"triangle", {{0, 40}, {20, 0}, {40, 40}}, {20, 27}, {20, 38}, {3, 3}},
        {"star",
         {{20, 0}, {24, 16}, {40, 20}, {24, 24}, {20, 40}, {16, 24}, {0, 20}, {16, 16}},
         {20, 20},
         {20, 2},
         {4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GPSurface s(40, 40);
        TGPGraphicsPath path;
        path.AddPolygon(c.outline.data(), int(c.outline.size()));
        TGPPathGradientBrush brush(path);
        brush.SetPresetBlend(colors, positions, 2);
        TGPPointF centre;
        brush.GetCenterPoint(centre);
        // Keeps the brush's own x and sets y from the table, so the centre colour falls on the
        // probed pixel wherever the brush had placed its centre vertically.
        brush.SetCenterPoint({centre.X, float(c.inside.Y)});
        s.g->FillRectangleI(brush, 0, 0, 40, 40);  // the brush paints only inside its outline
        EXPECT_TRUE(Near(s.At(c.inside.X, c.inside.Y), 255, 0, 0, 40)) << std::hex << s.At(c.inside.X, c.inside.Y);
        // Only blue is checked here. For the triangle, pixel row 38 is 1.5 from the base at 40
        // while the centre is 13 away, which leaves blue at about 226.
        EXPECT_GT(B(s.At(c.nearEdge.X, c.nearEdge.Y)), 170) << std::hex << s.At(c.nearEdge.X, c.nearEdge.Y);
        if (c.outsideInBounds.X >= 0) {
            EXPECT_TRUE(s.White(c.outsideInBounds.X, c.outsideInBounds.Y));
        }
    }
}

// A rasterised gradient is kept for the next frame: every change of the brush, of the outline's
// place or of the area drawn must show.
TEST_F(GdiPlusDraw, RasterisedPathGradientsFollowEveryChangeOfBrushAndPlace)
{
    const std::vector<TGPPointF> star = {{20, 0}, {24, 16}, {40, 20}, {24, 24}, {20, 40}, {16, 24}, {0, 20}, {16, 16}};
    TGPGraphicsPath path;
    path.AddPolygon(star.data(), int(star.size()));
    // Each case in the middle changes one thing against the first: centre colour, centre point or
    // place. The second case repeats the first at once, and the last repeats it after the others,
    // so a kept gradient must be neither stale nor mixed up. The order of the rows is part of the
    // test.
    const struct {
        const char* what;
        TGPColor centre;
        TGPPointF centrePoint;
        float shift;    // world translation along x
        TPoint at;      // the centre point's pixel
        TGPColor near;  // its colour
    } cases[] = {
        {"first", red, {20, 20}, 0, {20, 20}, red},
        {"again", red, {20, 20}, 0, {20, 20}, red},
        {"another centre colour", green, {20, 20}, 0, {20, 20}, green},
        {"another centre point", red, {20, 14}, 0, {20, 14}, red},
        {"moved", red, {20, 20}, 10, {30, 20}, red},
        {"first again", red, {20, 20}, 0, {20, 20}, red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GPSurface s(50, 40);
        // Brush and surface are new for each case, so a gradient kept between cases has to be
        // recognised by its content and place, not by these objects.
        TGPPathGradientBrush brush(path);
        const TGPColor colors[2] = {blue, c.centre};
        const float positions[2] = {0, 1};
        brush.SetPresetBlend(colors, positions, 2);
        brush.SetCenterPoint(c.centrePoint);
        // Moves the outline and the centre point together: with a shift of 10 the centre at (20,
        // 20) is expected in pixel (30, 20).
        s.g->TranslateWorldTransform(c.shift, 0);
        s.g->FillPath(brush, path);
        const TColorRef got = s.At(c.at.X, c.at.Y);
        // Takes the expected ARGB colour apart into the channels that Near compares.
        EXPECT_TRUE(Near(got, (c.near >> 16) & 0xFF, (c.near >> 8) & 0xFF, c.near & 0xFF, 40)) << std::hex << got;
        EXPECT_GT(B(s.At(int(c.shift) + 2, 20)), 120) << "the outline's colour at the left tip";
    }
}

// A large path gradient filled again at the same place is blended from the pixels it left: every
// pixel as when filled afresh (the reference is drawn under an extra clip shape that holds the whole
// surface, which leaves the fill to the painter), whatever changed between the fills.
TEST_F(GdiPlusDraw, PathGradientsFilledAgainEqualAFreshFill)
{
    enum Shape { Ellipse, Pie, Star };
    enum Clip { NoClip, WholePixels };
    const struct {
        const char* what;
        Shape shape;
        TPixelFormat format;
        bool antialias;
        Clip clip;
    } cases[] = {
        {"smooth shadow of an ellipse", Ellipse, pf32bit, true, NoClip},
        {"ellipse, aliased", Ellipse, pf32bit, false, NoClip},
        {"ellipse in a clip rectangle", Ellipse, pf32bit, true, WholePixels},
        {"ellipse on a 24-bit bitmap", Ellipse, pf24bit, true, NoClip},
        {"pie", Pie, pf32bit, true, WholePixels},
        {"star, reaching past the surface", Star, pf32bit, true, NoClip},
    };
    // Played in this order: three equal frames, a move by a fraction of a pixel, the first place
    // again, a new colour twice, and the first colour again. So a fill is met both as a repeat and
    // just after a change. The colours have alpha 0xC0, which keeps the background visible in the
    // result.
    const struct {
        float shift;
        TGPColor centre;
    } frames[] = {{0, 0xC0000000}, {0, 0xC0000000}, {0, 0xC0000000}, {7.5f, 0xC0000000},
                  {0, 0xC0000000}, {0, 0xC0204080}, {0, 0xC0204080}, {0, 0xC0000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGPGraphicsPath path;
        if (c.shape == Ellipse) path.AddEllipseI(20, 20, 240, 180);
        if (c.shape == Pie) path.AddPieI(20, 20, 240, 180, 30, 250);
        if (c.shape == Star) {
            const std::vector<TGPPointF> star = {{150, -40}, {180, 90}, {330, 120}, {180, 150},
                                                 {150, 280}, {120, 150}, {-30, 120}, {120, 90}};
            path.AddPolygon(star.data(), int(star.size()));
        }
        // Draws one frame on a new surface and returns its 300 by 240 pixels row by row. The two
        // calls for a frame differ only in fresh, which adds the extra clip.
        const auto draw = [&](float shift, TGPColor centre, bool fresh) {
            GPSurface s(300, 240, c.format);
            // Stripes of yellow, white and teal, since a wrong blend against the background could
            // go unnoticed on a single colour.
            for (int x = 0; x < 300; x += 20) s.dc->FillRect({x, 0, x + 10, 240}, x % 40 ? clTeal : clYellow);
            s.g->SetSmoothingMode(c.antialias ? SmoothingModeAntiAlias : SmoothingModeNone);
            // Covers x 10 to 260 and y 30 to 220, which cuts off the top 10 rows of the ellipse at
            // y 20. Both clips are set before the translation, so they stay in place when the
            // frame is shifted.
            if (c.clip == WholePixels) s.g->SetClipRectI({10, 30, 250, 190});
            if (fresh) {
                TGPGraphicsPath holdsAll;
                // A triangle whose long side is the line x + y = 1000. The far corner of the
                // surface, (300, 240), adds up to 540, so nothing is cut off, yet the clip is not
                // a plain rectangle.
                const TGPPointF corners[] = {{-1000, -1000}, {2000, -1000}, {-1000, 2000}};
                holdsAll.AddPolygon(corners, 3);
                s.g->SetClipPath(holdsAll, CombineModeIntersect);
            }
            s.g->TranslateWorldTransform(shift, 0);
            TGPPathGradientBrush brush(path);
            // Fully transparent at the outline, the centre colour from 0.4 of the way in, and
            // constant from there to the centre.
            const TGPColor colors[3] = {0x00FFFFFF, centre, centre};
            const float positions[3] = {0, 0.4f, 1};
            brush.SetPresetBlend(colors, positions, 3);
            s.g->FillPath(brush, path);
            std::vector<TColorRef> pixels;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 300; ++x) pixels.push_back(s.At(x, y));
            return pixels;
        };
        for (std::size_t f = 0; f < std::size(frames); ++f) {
            SCOPED_TRACE(f);
            // The repeated fill comes first and the reference after it, with the same arguments.
            // What the former reuses depends on the frames before it, so frames cannot be tried in
            // isolation.
            const auto again = draw(frames[f].shift, frames[f].centre, false);
            const auto fresh = draw(frames[f].shift, frames[f].centre, true);
            ASSERT_EQ(again.size(), fresh.size());
            std::size_t differ = 0, first = 0;
            // The counter is raised only for pixels that differ, and first is set only while it is
            // still 0. An index turns back into x by the remainder of 300 and into y by the
            // quotient.
            for (std::size_t i = 0; i < again.size(); ++i)
                if (again[i] != fresh[i] && differ++ == 0) first = i;
            EXPECT_EQ(differ, 0u) << "first at " << first % 300 << "," << first / 300 << std::hex << ": "
                                  << again[first] << " against " << fresh[first];
        }
    }
}

TEST_F(GdiPlusDraw, TexturesAndImagesTakeTheAlphaMatrix)
{
    TGPBitmap image(4, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) image.SetPixel(x, y, red);
    // Red at alpha 128 over white keeps red at 255 and leaves 127 of 255 in green and blue, the
    // colour expected below.
    const auto half = AlphaImageAttributes(128);

    GPSurface s(40, 40);
    TGPTextureBrush texture(image, half.get(), 0, 0, 4, 4);
    ASSERT_EQ(texture.GetLastStatus(), Ok);
    s.g->FillRectangleI(texture, 0, 0, 10, 10);
    EXPECT_TRUE(Near(s.At(1, 1), 255, 127, 127, 4)) << std::hex << s.At(1, 1);
    // The texture is 4 pixels wide, so pixel 9 lies in its third repeat.
    EXPECT_TRUE(Near(s.At(9, 9), 255, 127, 127, 4));  // tiled
    EXPECT_TRUE(s.White(10, 10));

    // An image drawn at alpha 128 covers exactly its destination.
    s.g->DrawImageRectRectI(image, 20, 25, 8, 4, 0, 0, 4, 4, UnitPixel, half.get());
    EXPECT_TRUE(Near(s.At(20, 25), 255, 127, 127, 4));
    EXPECT_TRUE(Near(s.At(27, 28), 255, 127, 127, 4));
    EXPECT_TRUE(s.White(19, 25));
    EXPECT_TRUE(s.White(28, 28));
    EXPECT_TRUE(s.White(20, 29));

    // Any other matrix recolours: red and blue swapped.
    TGPImageAttributes swap;
    TGPColorMatrix m;
    // Takes red and blue off their own channels, then feeds each into the other; row is the input
    // channel and column the output. The red image must therefore come out pure blue.
    m.M[0][0] = m.M[2][2] = 0;
    m.M[0][2] = m.M[2][0] = 1;
    swap.SetColorMatrix(m, ColorMatrixFlagsDefault, ColorAdjustTypeBitmap);
    s.g->DrawImageRectRectI(image, 0, 30, 4, 4, 0, 0, 4, 4, UnitPixel, &swap);
    EXPECT_EQ(s.At(1, 31), ColorToRGB(clBlue));
}

TEST_F(GdiPlusDraw, TransparentColourBitmapsLeaveTheirKeyOut)
{
    // Every pixel format the bitmap is read from gives the same colours, each channel in its place.
    for (const TPixelFormat format : {pf24bit, pf32bit, pf8bit}) {
        SCOPED_TRACE(static_cast<int>(format));
        TBitmap picture(3, 1, format);
        picture.Canvas()->SetPixels(0, 0, clFuchsia);
        // Three different channel values, so that any swap of channels changes the result: 200,
        // 100, 0 is C8, 64, 00 in the ARGB value below.
        picture.Canvas()->SetPixels(1, 0, static_cast<TColor>(RGB(200, 100, 0)));
        picture.Canvas()->SetPixels(2, 0, clFuchsia);
        const TGPBitmap keyed(picture, clFuchsia);
        TGPColor c = 0;
        keyed.GetPixel(0, 0, c);
        // The key colour becomes white with alpha 0 and does not stay as transparent fuchsia.
        EXPECT_EQ(c, 0x00FFFFFFu);
        keyed.GetPixel(1, 0, c);
        EXPECT_EQ(c, 0xFFC86400u);
    }
    TBitmap source(3, 1, pf24bit);
    source.Canvas()->SetPixels(0, 0, clFuchsia);
    source.Canvas()->SetPixels(1, 0, clRed);
    source.Canvas()->SetPixels(2, 0, clFuchsia);
    TGPBitmap keyed(source, clFuchsia);

    GPSurface s(6, 2);
    s.dc->FillRect({0, 0, 6, 2}, clBlue);
    // Each source pixel becomes a 2 by 2 block without mixing, so the red pixel fills x 2 and 3
    // and no blend with its transparent neighbours disturbs the exact comparisons.
    s.g->SetInterpolationMode(InterpolationModeNearestNeighbor);
    s.g->DrawImageRectI(keyed, 0, 0, 6, 2);
    EXPECT_EQ(s.At(0, 0), ColorToRGB(clBlue));
    EXPECT_EQ(s.At(2, 1), ColorToRGB(clRed));
    EXPECT_EQ(s.At(5, 1), ColorToRGB(clBlue));
}

TEST_F(GdiPlusDraw, ClipCombinesByMode)
{
    // A = (0, 0, 30, 30), B = (20, 20, 30, 30); points in A only, in both, in B only, in neither.
    const TPoint probes[4] = {{10, 10}, {25, 25}, {40, 40}, {5, 45}};
    // The entries of drawn follow the order of the probes. A is the clip already set and B the
    // path combined with it, which matters for two modes: Exclude keeps A without B, Complement
    // keeps B without A.
    const struct {
        TGPCombineMode mode;
        bool drawn[4];
    } cases[] = {
        {CombineModeReplace, {false, true, true, false}},  {CombineModeIntersect, {false, true, false, false}},
        {CombineModeUnion, {true, true, true, false}},     {CombineModeXor, {true, false, true, false}},
        {CombineModeExclude, {true, false, false, false}}, {CombineModeComplement, {false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        GPSurface s(60, 60);
        s.g->SetClipRectI(MakeRectI(0, 0, 30, 30));
        TGPGraphicsPath b;
        b.AddRectangle(MakeRect(20, 20, 30, 30));
        s.g->SetClipPath(b, c.mode);
        // Fills the whole surface, so whether a probe is black depends on the clip alone.
        s.g->FillRectangleI(TGPSolidBrush(black), 0, 0, 60, 60);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(!s.White(probes[i].X, probes[i].Y), c.drawn[i]) << i;
    }
}

TEST_F(GdiPlusDraw, ExcludedShapesAreCutOut)
{
    GPSurface s(60, 60);
    s.g->SetClipRectI(MakeRectI(0, 0, 50, 50));
    TGPGraphicsPath hole;
    hole.AddEllipse(10, 10, 20, 20);
    s.g->SetClipPath(hole, CombineModeExclude);
    // TRect holds corners, so this is the 10 by 10 square at the top right of the clip.
    TGPRegion corner(TRegion::FromRect({40, 0, 50, 10}));  // a device-context region
    s.g->SetClipRegion(corner, CombineModeExclude);
    TGPRectF visible;
    s.g->GetVisibleClipBounds(visible);
    // The bounds are the box around what is left. The ellipse is a hole inside, and below the cut
    // corner the clip still reaches x 50, so the box does not shrink.
    EXPECT_EQ(visible, MakeRect(0, 0, 50, 50));
    s.g->FillRectangleI(TGPSolidBrush(black), 0, 0, 60, 60);
    EXPECT_TRUE(s.White(20, 20));
    EXPECT_TRUE(s.White(45, 5));
    EXPECT_TRUE(s.White(55, 55));
    EXPECT_EQ(s.At(2, 2), 0u);
    EXPECT_EQ(s.At(45, 15), 0u);

    s.g->ResetClip();
    s.g->GetVisibleClipBounds(visible);
    EXPECT_EQ(visible, MakeRect(0, 0, 60, 60));
    s.g->SetClipRectI(MakeRectI(10, 20, 30, 5));
    s.g->TranslateWorldTransform(10, 0);
    s.g->GetVisibleClipBounds(visible);
    // The clip stays at device x 10 to 40 while the world moves by 10, so the same area now reads
    // as 0 to 30.
    EXPECT_EQ(visible, MakeRect(0, 20, 30, 5));  // in world units of the time of asking
}

TEST_F(GdiPlusDraw, ClearLandsOpaqueOnADeviceAndKeepsAlphaOnAnImage)
{
    GPSurface s(4, 4);
    // Alpha is 0 here, yet the red must arrive in full: clearing a device does not blend.
    s.g->Clear(0x00FF0000);
    EXPECT_EQ(s.At(1, 1), ColorToRGB(clRed));

    TGPBitmap image(4, 4, PixelFormat32bppARGB);
    TGPGraphics g(image);
    g.Clear(0x40FF0000);
    TGPColor c = 0;
    image.GetPixel(2, 2, c);
    EXPECT_EQ(GetAlpha(c), 0x40);
    EXPECT_EQ(GetRed(c), 0xFF);
}

// Straight figures stroked with a round pen 2^20 pixels wide (a chart's pens can be set so) cover
// the whole surface: the painter is handed a pen only as wide as still covers it, and every pixel
// is the pen's. Handed the whole width, it outlined each figure a million pixels out, for seconds.
TEST_F(GdiPlusDraw, PensFarWiderThanTheSurfaceStrokeOnlyWhatItShows)
{
    // The second figure starts at (-50, 5) and goes on to (30, 80), both off the surface, so the
    // narrowed pen must also suit points outside it.
    const std::function<void(TGPGraphics&, const TGPPen&)> figures[] = {
        [](TGPGraphics& g, const TGPPen& pen) {
            const TPoint points[] = {{5, 5}, {30, 8}, {12, 25}};
            g.DrawPolygonI(pen, points, 3);
        },
        [](TGPGraphics& g, const TGPPen& pen) {
            const TPoint points[] = {{-50, 5}, {30, 80}, {12, 25}, {12, 26}};
            g.DrawLinesI(pen, points, 4);
        },
    };
    for (const auto& figure : figures) {
        SCOPED_TRACE(&figure - figures);
        GPSurface s(40, 30);
        TGPPen pen(blue, float(1 << 20));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        // The result is dropped on purpose: it clears what earlier strokes recorded, so that the
        // reading after the figure speaks for that figure alone.
        tvgpdraw::TakeWidestPaintedPen();
        figure(*s.g, pen);
        // The pen asked for is 1048576 wide; 300 is still ample for a surface whose diagonal is
        // 50.
        EXPECT_LE(tvgpdraw::TakeWidestPaintedPen(), 300.0);
        int apart = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) apart += !Near(s.At(x, y), 0, 0, 255, 0);
        EXPECT_EQ(apart, 0);
    }
}

TEST_F(GdiPlusDraw, PensFilledByABrush)
{
    GPSurface s(40, 10);
    TGPPen pen(black, 6);
    // The gradient spans the same 40 pixels as the line, so the stroke shows the whole run from
    // red to blue.
    TGPLinearGradientBrush fill(MakeRect(0, 0, 40, 10), red, blue, LinearGradientModeHorizontal);
    ASSERT_EQ(pen.SetBrush(fill), Ok);
    EXPECT_TRUE(pen.HasBrush());
    s.g->DrawLine(pen, 0, 5, 40, 5);
    EXPECT_TRUE(Near(s.At(1, 5), 255, 0, 0, 30));
    EXPECT_TRUE(Near(s.At(38, 5), 0, 0, 255, 30));
    // A width of 6 around y 5 covers y 2 to 8, so the top row stays white although the brush's
    // rectangle includes it.
    EXPECT_TRUE(s.White(20, 0));
    // Setting a colour drops the brush, and the pen is plain again.
    pen.SetColor(green);
    EXPECT_FALSE(pen.HasBrush());
}

TEST_F(GdiPlusDraw, CurvesPassThroughTheirPoints)
{
    GPSurface s(80, 50);
    s.g->SetSmoothingMode(SmoothingModeHighSpeed);
    const TPoint pts[4] = {{10, 40}, {30, 10}, {50, 40}, {70, 10}};
    TGPPen pen(black, 3);
    pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
    s.g->DrawCurve2I(pen, pts, 4, 0.5f);
    for (const TPoint& p : pts) EXPECT_EQ(s.At(p.X, p.Y), 0u) << p.X;
    // Half way between (30, 10) and (50, 40) the curve is at about (40, 25), 15 pixels below this
    // probe and far beyond the reach of a pen 3 wide.
    EXPECT_TRUE(s.White(40, 10));  // between the peaks the curve dips
}

TEST_F(GdiPlusDraw, TextDrawsInsideItsMeasuredBox)
{
    GPSurface s(200, 60);
    TGPFont font("Arial", 20, FontStyleRegular, UnitPixel);
    TGPRectF one, two, lines;
    // A layout rectangle of zero size sets no limit, so the text is measured without wrapping and
    // the box starts at the given position.
    s.g->MeasureString("Wide", font, MakeRect(10, 10, 0, 0), nullptr, one);
    s.g->MeasureString("Wide Wide", font, MakeRect(10, 10, 0, 0), nullptr, two);
    s.g->MeasureString("Wide\nWide", font, MakeRect(10, 10, 0, 0), nullptr, lines);
    EXPECT_EQ(one.X, 10);
    EXPECT_GT(one.Width, 30);
    // Two words and a space must be wider than two single words; the factor 0.95 leaves room for
    // how the measured width is rounded or padded.
    EXPECT_GT(two.Width, 2 * one.Width * 0.95f);
    EXPECT_FLOAT_EQ(lines.Height, 2 * one.Height);
    EXPECT_FLOAT_EQ(lines.Width, one.Width);
    EXPECT_NEAR(one.Height, font.GetHeight(s.g.get()), 0.01);

    s.g->DrawString("Wide", font, MakeRect(10, 10, 0, 0), nullptr, TGPSolidBrush(black));
    // Starts inside out, so the first inked pixel sets all four sides. If nothing is drawn it
    // stays empty, which the assertion below reports.
    TRect ink{200, 60, 0, 0};
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            if (!s.White(x, y)) {
                ink.Left = std::min(ink.Left, x);
                ink.Top = std::min(ink.Top, y);
                // Right and bottom are exclusive, hence the 1 added, as TRect counts them
                // elsewhere.
                ink.Right = std::max(ink.Right, x + 1);
                ink.Bottom = std::max(ink.Bottom, y + 1);
            }
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.Left, 10);
    EXPECT_GE(ink.Top, 10);
    // The cast drops the fraction of the measured width, so the limit allows for that and for an
    // antialiased edge.
    EXPECT_LE(ink.Right, 10 + int(one.Width) + 2);
    EXPECT_LE(ink.Bottom, 10 + int(one.Height) + 1);
}

TEST_F(GdiPlusDraw, MetafileCanvasesRecordVectorsThatPlayLikeTheBitmap)
{
    // One function for the direct drawing and the recording, so that differences come from
    // recording and playing.
    auto scene = [](TGPGraphics& g) {
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.FillEllipseI(TGPSolidBrush(blue), 5, 5, 30, 20);
        g.DrawLineI(TGPPen(red, 3), 0, 34, 40, 34);
    };
    TMetafile metafile;
    metafile.SetWidth(40);
    metafile.SetHeight(40);
    {
        // The metafile receives its contents when the canvas is destroyed, so the block must end
        // before it is tested or played. The graphics, declared later, goes before the canvas.
        TMetafileCanvas recorder(&metafile, nullptr);
        TGPGraphics g(recorder.Handle());
        scene(g);
    }
    ASSERT_FALSE(metafile.Empty());

    GPSurface direct(40, 40), played(40, 40);
    scene(*direct.g);
    TGPMetafile image(metafile);
    EXPECT_EQ(image.GetType(), ImageTypeMetafile);
    EXPECT_EQ(image.GetWidth(), 40u);
    ASSERT_EQ(played.g->DrawImageRectI(image, 0, 0, 40, 40), Ok);
    int differing = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            differing += !Near(played.At(x, y), R(direct.At(x, y)), G(direct.At(x, y)), B(direct.At(x, y)), 40);
    // Up to 16 of the 1600 pixels may be off by more than 40 in a channel, which leaves room for
    // edges antialiased differently in playing.
    EXPECT_LE(differing, 16);

    // Played twice as large the edges stay sharp: vectors, not stretched pixels.
    GPSurface large(80, 80);
    large.g->DrawImageRectI(image, 0, 0, 80, 80);
    // At double size the ellipse spans x 10 to 70 and y 10 to 50, with its centre at (40, 30). Row
    // 8 is just above it and must be pure white, where stretched pixels could bleed. The line
    // moves from y 34 to 68.
    EXPECT_EQ(large.At(40, 30), ColorToRGB(clBlue));
    EXPECT_TRUE(large.White(40, 8));
    EXPECT_EQ(large.At(40, 68), ColorToRGB(clRed));

    // A source part lands on the destination and nothing else does.
    GPSurface part(40, 40);
    // Source and destination are the same area, x 10 to 30 and y 10 to 20. The line at y 34 is in
    // the metafile but outside that part, so it must not appear.
    part.g->DrawImageRectRectI(image, 10, 10, 20, 10, 10, 10, 20, 10);
    EXPECT_EQ(part.At(20, 15), ColorToRGB(clBlue));
    EXPECT_TRUE(part.White(20, 34));
}

}  // namespace
