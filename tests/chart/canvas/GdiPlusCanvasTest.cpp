#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#include "chart/canvas/Blend.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/GDIPlusPath.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/GdiPlus.h"
#include "tests/chart/support/RgbColor.h"

namespace {

using testsupport::Rgb;
int Red(TColor c) { return static_cast<int>(c) & 0xFF; }
int Green(TColor c) { return (static_cast<int>(c) >> 8) & 0xFF; }
int Blue(TColor c) { return (static_cast<int>(c) >> 16) & 0xFF; }

// A buffered canvas prepared for a white frame of w x h.
struct TSurface {
    TBitmap window;
    TGDIPlusCanvas canvas;

    TSurface(int w, int h) : window(w, h, pf32bit)
    {
        canvas.PrepareView(window.Canvas(), nullptr, clWhite, false, {0, 0, w, h});
        canvas.GetDeviceContext()->FillRect({0, 0, w, h}, clWhite);
        canvas.SetBackgroundMode(TRANSPARENT);
    }
    TColor At(int x, int y) const
    {
        const Byte* p = canvas.BufferBitmap()->ScanLine(y) + 4 * x;
        return Rgb(p[2], p[1], p[0]);
    }
    bool White(int x, int y) const { return At(x, y) == clWhite; }
    // A picture of many colours under the strokes: each blend shows.
    void PaintManyColours(int w, int h)
    {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                canvas.GetDeviceContext()->FillRect({x, y, x + 1, y + 1}, Rgb(x * 3, y * 3, (x * y) % 256));
    }
    // Every pixel of the frame, for comparing two drawings.
    std::vector<TColor> Pixels() const
    {
        std::vector<TColor> out;
        for (int y = 0; y < canvas.BufferBitmap()->Height(); ++y)
            for (int x = 0; x < canvas.BufferBitmap()->Width(); ++x) out.push_back(At(x, y));
        return out;
    }
    void SolidBrush(TColor color)
    {
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(color);
    }
    void NoPen() { canvas.Pen()->SetStyle(psClear); }
};

// How many colour channels of two frames differ, and by how much at most.
struct TChannelsApart {
    int apart = 0, worst = 0;
};
TChannelsApart ChannelsApart(const TSurface& a, const TSurface& b)
{
    const std::vector<TColor> pa = a.Pixels(), pb = b.Pixels();
    TChannelsApart gap;
    for (std::size_t i = 0; i < pa.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int d = std::abs(static_cast<int>((pa[i] >> shift) & 0xFF) - static_cast<int>((pb[i] >> shift) & 0xFF));
            gap.worst = std::max(gap.worst, d);
            gap.apart += d > 0;
        }
    return gap;
}

bool Near(TColor c, int r, int g, int b, int tolerance = 12)
{
    return std::abs(Red(c) - r) <= tolerance && std::abs(Green(c) - g) <= tolerance &&
           std::abs(Blue(c) - b) <= tolerance;
}

// The canvas's 32-bit buffer, row by row, as colours.
std::vector<TColor> BufferPixels(TGDIPlusCanvas& canvas, int width, int height)
{
    std::vector<TColor> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Byte* p = canvas.BufferBitmap()->ScanLine(y) + 4 * x;
            pixels.push_back(Rgb(p[2], p[1], p[0]));
        }
    return pixels;
}

// A 3-D canvas of 110 x 110 over a pattern of every colour apart, its depth slanted at orthoAngle:
// what a blend adds or misses shows against it.
struct TPatterned3D {
    TView3DOptions options;
    TBitmap window{110, 110, pf32bit};
    TGDIPlusCanvas canvas;
    explicit TPatterned3D(int orthoAngle)
    {
        options.SetOrthoAngle(orthoAngle);
        canvas.PrepareView(window.Canvas(), &options, clWhite, true, {0, 0, 110, 110});
        canvas.SetupProjection(40, {0, 0, 110, 110}, {0, 0, 110, 110});
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 110; ++x)
                canvas.GetDeviceContext()->FillRect({x, y, x + 1, y + 1}, Rgb(x * 2, y * 2, (x * y) % 256));
    }
};

}  // namespace

TEST(GdiPlusCanvas, DescriptionAndSettings)
{
    TGDIPlusCanvas canvas;
    EXPECT_EQ(canvas.GetDescription(), "GDI+");
    EXPECT_EQ(canvas.GetEditorClassName(), "TGDIPlusEditor");
    EXPECT_EQ(canvas.GetSmoothingKind(), 1);
    EXPECT_TRUE(canvas.CanDrawInverted());
    EXPECT_FALSE(canvas.SelectStockDCBrush());
    EXPECT_TRUE(canvas.SupportsAlpha());
    EXPECT_TRUE(canvas.AntiAlias());
    EXPECT_EQ(canvas.Scale(), 1.0f);
    EXPECT_EQ(canvas.Alpha(), 255);
    EXPECT_EQ(canvas.GetAntiAliasText(), gpfDefault);
    EXPECT_TRUE(canvas.IsAvailable());
    canvas.SetAntiAliasText(gpfClearType);
    EXPECT_EQ(canvas.TextQuality(), TZebFontQuality::fqClearType);
    canvas.SetScale(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(canvas.Scale(), 1.0f);
}

TEST(GdiPlusCanvas, TransparentSectionsNestAsAlpha)
{
    TGDIPlusCanvas canvas;
    const TZebBlend* section = canvas.StartBlend({0, 0, 10, 10}, 20);
    ASSERT_NE(section, nullptr);  // for callers that finish only a section they got
    EXPECT_FALSE(section->Valid());  // nothing captured
    EXPECT_EQ(canvas.Alpha(), 204);
    canvas.StartBlend({}, 50);
    EXPECT_EQ(canvas.Alpha(), 102);
    canvas.FinishBlend(nullptr);
    EXPECT_EQ(canvas.Alpha(), 204);
    canvas.FinishBlend(nullptr);
    EXPECT_EQ(canvas.Alpha(), 255);
    canvas.FinishBlend(nullptr);  // one too many leaves it opaque
    EXPECT_EQ(canvas.Alpha(), 255);
    // Drawing code that finishes a section only when it got one back leaves the canvas opaque.
    if (TZebBlend* blend = canvas.StartBlend({0, 0, 10, 10}, 75)) canvas.FinishBlend(blend);
    EXPECT_EQ(canvas.Alpha(), 255);
}

TEST(GdiPlusCanvas, AntiAliasWithItsValueSendsNothing)
{
    TSurface s(10, 10);
    TGPGraphics& g = *s.canvas.GetGraphics();
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeHighQuality);
    g.SetSmoothingMode(SmoothingModeNone);
    s.canvas.SetAntiAlias(true);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
    s.canvas.SetAntiAlias(false);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeHighSpeed);
    EXPECT_EQ(g.GetPixelOffsetMode(), PixelOffsetModeNone);
}

TEST(GdiPlusCanvas, PenFromTheChartPen)
{
    TSurface s(20, 20);
    TZebPen& pen = *s.canvas.Pen();
    pen.SetStyle(psDash);
    pen.SetEndStyle(esSquare);
    pen.SetJoinStyle(jsBevel);
    pen.SetWidth(2);
    s.canvas.LineTo(10, 10);
    ASSERT_NE(s.canvas.LayerPen(), nullptr);
    const TGPPen& made = *s.canvas.LayerPen();
    EXPECT_EQ(made.GetStartCap(), LineCapSquare);
    EXPECT_EQ(made.GetEndCap(), LineCapSquare);
    EXPECT_EQ(made.GetDashCap(), DashCapTriangle);
    EXPECT_EQ(made.GetDashStyle(), DashStyleDash);
    EXPECT_EQ(made.GetLineJoin(), LineJoinBevel);
    EXPECT_FLOAT_EQ(made.GetWidth(), 2);
    EXPECT_TRUE(s.canvas.IsSmoothingOn());

    pen.SetWidth(0);  // a new pen: hairlines are drawn aliased
    s.canvas.LineTo(0, 10);
    EXPECT_FALSE(s.canvas.IsSmoothingOn());
    EXPECT_EQ(s.canvas.GetGraphics()->GetSmoothingMode(), SmoothingModeHighSpeed);
}

// Pens that take turns (a wick and a body) each come back as they were chosen, whichever attribute
// tells them apart, and a pen with a gradient fill is never handed on.
TEST(GdiPlusCanvas, PensTakingTurnsKeepTheirOwnAttributes)
{
    struct TPenChoice {
        TColor color;
        int width;
        TPenEndStyle ends;
        TPenStyle style;
    };
    const TPenChoice pens[][2] = {
        {{clRed, 1, esRound, psSolid}, {clBlue, 1, esRound, psSolid}},
        {{clRed, 1, esRound, psSolid}, {clRed, 3, esRound, psSolid}},
        {{clRed, 1, esRound, psSolid}, {clRed, 1, esSquare, psSolid}},
        {{clRed, 2, esFlat, psSolid}, {clRed, 2, esFlat, psDash}},
    };
    for (const auto& pair : pens) {
        TSurface s(20, 20);
        TZebPen& pen = *s.canvas.Pen();
        for (int turn = 0; turn < 5; ++turn) {
            SCOPED_TRACE(turn);
            const TPenChoice& c = pair[turn % 2];
            pen.SetColor(c.color);
            pen.SetWidth(c.width);
            pen.SetEndStyle(c.ends);
            pen.SetStyle(c.style);
            s.canvas.DrawLine(2, 2 + turn * 3, 16, 2 + turn * 3);
            ASSERT_NE(s.canvas.LayerPen(), nullptr);
            const TGPPen& made = *s.canvas.LayerPen();
            TGPColor color;
            made.GetColor(color);
            EXPECT_EQ(color & 0xFFFFFFu, static_cast<TGPColor>((Red(c.color) << 16) | (Green(c.color) << 8) | Blue(c.color)));
            EXPECT_FLOAT_EQ(made.GetWidth(), static_cast<float>(c.width));
            EXPECT_EQ(made.GetStartCap(), c.ends == esSquare ? LineCapSquare : c.ends == esFlat ? LineCapFlat : LineCapRound);
            EXPECT_EQ(made.GetDashStyle(), c.style == psDash ? DashStyleDash : DashStyleSolid);
        }
    }
}

// A line selects its pen for every segment and the canvas keeps a pen it has: pens alike but for
// their fill (none, a plain one, one with a gradient), wide or thin, inside a transparent section
// or not, each draw as when selected afresh.
TEST(GdiPlusCanvas, PensAlikeButForTheirFillDrawWithTheirOwn)
{
    for (const int width : {3, 1}) {
        SCOPED_TRACE(width);
        TZebPen none, plain, gradient;
        for (TZebPen* pen : {&none, &plain, &gradient}) pen->SetWidth(width);
        plain.Fill()->SetColor(clRed);
        gradient.Fill()->Gradient()->SetVisible(true);
        gradient.Fill()->Gradient()->SetStartColor(clRed);
        gradient.Fill()->Gradient()->SetEndColor(clYellow);
        // A null turn starts or ends a transparent section.
        TZebPen* turns[] = {&none, &gradient, &plain, &gradient, &gradient, &none, &plain,
                            nullptr, &plain, &none, nullptr, &none};
        const auto draw = [&turns](TSurface& s, bool afresh) {
            int y = 4;
            bool section = false;
            for (TZebPen* pen : turns) {
                if (!pen) {
                    if (!section) s.canvas.StartBlend({}, 50);
                    else s.canvas.FinishBlend(nullptr);
                    section = !section;
                    continue;
                }
                if (afresh) s.canvas.Pen()->SetColor(clWhite);  // never the pen asked for
                s.canvas.SelectPen(*pen, clNavy);
                s.canvas.MoveTo(4, y);
                s.canvas.LineTo(56, y);
                y += 6;
            }
            s.canvas.GetDeviceContext();  // the lines still pending
        };
        TSurface inTurn(60, 70), afresh(60, 70);
        draw(inTurn, false);
        draw(afresh, true);
        if (width > 1) {  // a thin line at a whole row covers two rows by halves
            EXPECT_EQ(inTurn.At(30, 4), clNavy) << "no fill";
            EXPECT_NE(inTurn.At(30, 10), clNavy) << "the gradient";
            EXPECT_EQ(inTurn.At(30, 16), clNavy) << "a plain fill after the gradient";
            EXPECT_NE(inTurn.At(30, 46), clNavy) << "in the transparent section";
            EXPECT_EQ(inTurn.At(30, 58), clNavy) << "after it";
        }
        EXPECT_EQ(inTurn.Pixels(), afresh.Pixels());
    }
}

TEST(GdiPlusCanvas, ScaleDrawsLargerAndShrinksIntoTheTarget)
{
    const struct {
        TRect bounds;
    } cases[] = {{{0, 0, 300, 200}}, {{50, 40, 350, 240}}};
    for (const auto& c : cases) {
        TBitmap window(400, 300, pf32bit);
        window.Canvas()->Brush()->SetColor(clWhite);
        window.Canvas()->FillRect({0, 0, 400, 300});
        TGDIPlusCanvas canvas;
        canvas.SetScale(2);
        const TRect drawn = canvas.PrepareView(window.Canvas(), nullptr, clWhite, false, c.bounds);
        EXPECT_EQ(drawn, (TRect{0, 0, 600, 400}));
        ASSERT_NE(canvas.BufferBitmap(), nullptr);
        EXPECT_EQ(canvas.BufferBitmap()->Width(), 600);
        EXPECT_EQ(canvas.BufferBitmap()->Height(), 400);
        canvas.Pen()->SetStyle(psClear);
        canvas.Brush()->SetColor(clRed);
        canvas.FillRectangle(drawn);
        canvas.FlushBuffer(window.Canvas(), window.Canvas(), c.bounds);
        const TRect& b = c.bounds;
        EXPECT_EQ(window.Canvas()->Pixels(b.Left, b.Top), clRed) << b.Left;
        EXPECT_EQ(window.Canvas()->Pixels(b.Right - 1, b.Bottom - 1), clRed) << b.Left;
        EXPECT_EQ(window.Canvas()->Pixels(b.Right, b.Bottom - 1), clWhite) << b.Left;
        EXPECT_EQ(window.Canvas()->Pixels(b.Right - 1, b.Bottom), clWhite) << b.Left;
        if (b.Left > 0) {
            EXPECT_EQ(window.Canvas()->Pixels(b.Left - 1, b.Top), clWhite);
        }
    }
}

TEST(GdiPlusCanvasBrushes, TopBottomGradientRunsFromTheLastStopAtTheTop)
{
    const struct {
        TGradientDirection direction;
        TColor top, bottom;
    } cases[] = {{gdTopBottom, clBlue, clRed}, {gdBottomTop, clRed, clBlue}};
    for (const auto& c : cases) {
        TSurface s(40, 100);
        s.NoPen();
        TZebGradient& g = *s.canvas.Brush()->Gradient();
        g.SetStartColor(clRed);
        g.SetEndColor(clBlue);
        g.SetDirection(c.direction);
        g.SetVisible(true);
        s.canvas.FillRectangle({0, 0, 40, 100});
        EXPECT_TRUE(Near(s.At(20, 1), Red(c.top), Green(c.top), Blue(c.top), 20)) << c.direction;
        EXPECT_TRUE(Near(s.At(20, 98), Red(c.bottom), Green(c.bottom), Blue(c.bottom), 20)) << c.direction;
    }
}

TEST(GdiPlusCanvasBrushes, RadialOffsetMovesTheCentre)
{
    const int offsets[] = {0, 10};
    for (int offset : offsets) {
        TSurface s(100, 40);
        s.NoPen();
        TZebGradient& g = *s.canvas.Brush()->Gradient();
        g.SetStartColor(clWhite);
        g.SetEndColor(clBlack);
        g.SetDirection(gdRadial);
        g.SetRadialX(offset);
        g.SetVisible(true);
        s.canvas.FillRectangle({0, 0, 100, 40});
        int brightest = 0;
        for (int x = 0; x < 100; ++x)
            if (Red(s.At(x, 20)) > Red(s.At(brightest, 20))) brightest = x;
        EXPECT_NEAR(brightest, 50 + offset, 2) << offset;
        // The ellipse runs over the rectangle widened by a quarter: its corners are not black.
        EXPECT_GT(Red(s.At(0, 0)), 0) << offset;
    }
}

TEST(GdiPlusCanvasBrushes, PictureBrushCarriesTheCanvasAlpha)
{
    TSurface s(20, 20);
    s.NoPen();
    TBitmap red(4, 4, pf24bit);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect({0, 0, 4, 4});
    s.canvas.Brush()->Image()->Assign(&red);
    s.canvas.StartBlend({}, 50);  // alpha 128
    s.canvas.FillRectangle({0, 0, 20, 20});
    s.canvas.FinishBlend(nullptr);
    EXPECT_TRUE(Near(s.At(10, 10), 255, 127, 127, 4)) << std::hex << static_cast<int>(s.At(10, 10));
}

TEST(GdiPlusCanvasBrushes, HatchUsesTheBrushColours)
{
    TSurface s(16, 16);
    s.NoPen();
    s.canvas.Brush()->SetStyle(bsCross);
    s.canvas.Brush()->SetColor(clBlue);
    s.canvas.Brush()->SetBackColor(clYellow);
    s.canvas.FillRectangle({0, 0, 16, 16});
    int blue = 0, yellow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            blue += s.At(x, y) == clBlue;
            yellow += s.At(x, y) == clYellow;
        }
    EXPECT_GT(blue, 16);
    EXPECT_GT(yellow, 16);
    EXPECT_EQ(blue + yellow, 256);
}

TEST(GdiPlusCanvasShapes, WideOutlineRectangleFillsToItsMiddle)
{
    TSurface s(12, 12), reversed(12, 12);
    for (TSurface* f : {&s, &reversed}) {
        f->SolidBrush(clBlue);
        f->canvas.Pen()->SetWidth(3);
        f->canvas.Pen()->SetColor(static_cast<TColor>(0x800000FF));  // red, half transparent
    }
    s.canvas.Rectangle(0, 0, 10, 10);
    reversed.canvas.Rectangle(10, 10, 0, 0);
    EXPECT_EQ(s.Pixels(), reversed.Pixels());
    // Under the outline's inner half there is no fill: the half-transparent red shows white.
    EXPECT_TRUE(Near(s.At(0, 5), 255, 127, 127, 8)) << std::hex << static_cast<int>(s.At(0, 5));
    EXPECT_EQ(s.At(5, 5), clBlue);
}

// A polygon is filled and outlined in one painter set-up: it must look exactly like its fill
// drawn first and its outline over it, whatever the pen, the smoothing or the clip.
TEST(GdiPlusCanvasShapes, PolygonEqualsFillThenOutline)
{
    struct Case {
        const char* name;
        int penWidth;
        TPenStyle penStyle;
        bool smoothing;
        bool clipped;
    };
    const Case cases[] = {
        {"thin", 1, psSolid, true, false},
        {"wide", 4, psSolid, true, false},
        {"dashed", 2, psDash, true, false},
        {"unsmoothed", 1, psSolid, false, false},
        {"clipped", 3, psSolid, true, true},
    };
    const TPoint quad[] = {{10, 12}, {52, 7}, {61, 47}, {15, 55}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prepare = [&c](TSurface& s) {
            s.canvas.SetSmoothingOn(c.smoothing);
            if (c.clipped) {
                const TPoint clip[] = {{0, 0}, {70, 20}, {40, 70}};
                s.canvas.ClipToPolygon(clip);
            }
            s.canvas.Pen()->SetColor(clNavy);
            s.canvas.Pen()->SetWidth(c.penWidth);
        };
        TSurface together(70, 70), apart(70, 70);
        prepare(together);
        together.SolidBrush(clYellow);
        together.canvas.Pen()->SetStyle(c.penStyle);
        together.canvas.Polygon(quad);

        prepare(apart);
        apart.SolidBrush(clYellow);
        apart.NoPen();
        apart.canvas.Polygon(quad);
        apart.canvas.Brush()->SetStyle(bsClear);
        apart.canvas.Pen()->SetStyle(c.penStyle);
        apart.canvas.Polygon(quad);

        EXPECT_FALSE(together.White(35, 30));
        EXPECT_EQ(together.Pixels(), apart.Pixels());
    }
}

// A run of coloured polygons (one painter set-up for solid brushes, polygon by polygon for others)
// looks like the polygons drawn one after the other, overlaps included, and leaves the last colour.
TEST(GdiPlusCanvasShapes, ColoredPolygonsEqualPolygonByPolygon)
{
    struct Case {
        const char* name;
        TBrushStyle brush;
        bool pen;
        std::vector<TPoint> clip;
    };
    // The corner clip holds the first quad with room to spare (the run leaves the clip out for it,
    // then puts it back) and cuts the others.
    const Case cases[] = {
        {"solid", bsSolid, true, {}},
        {"borderless", bsSolid, false, {}},
        {"clipped", bsSolid, true, {{0, 0}, {70, 20}, {40, 70}}},
        {"hatched", bsCross, true, {}},
        {"borderless, corner clipped", bsSolid, false, {{0, 0}, {70, 0}, {70, 45}, {45, 70}, {0, 70}}},
    };
    // A clip shape that holds the whole run with room to spare is left out of the painter.
    const TPoint wide[] = {{-200, -200}, {300, -190}, {290, 290}, {-190, 295}};
    const TPoint quads[] = {{5, 5},   {40, 8},  {38, 40}, {6, 35},  {25, 20}, {65, 22},
                            {60, 62}, {22, 58}, {0, 50},  {30, 45}, {35, 69}, {2, 68}};
    // The second set repeats a colour, which the run keeps in the painter's brush.
    const TColor colorSets[2][3] = {{clRed, clLime, clBlue}, {clLime, clLime, clBlue}};
    for (const Case& c : cases)
        for (const auto& colors : colorSets) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(colors[0] == colors[1] ? "a colour repeated" : "");
            const auto prepare = [&c](TSurface& s) {
                if (!c.clip.empty()) s.canvas.ClipToPolygon(c.clip);
                s.canvas.Brush()->SetStyle(c.brush);
                s.canvas.Pen()->SetColor(clBlack);
                s.canvas.Pen()->SetWidth(2);
                if (!c.pen) s.NoPen();
            };
            for (const bool inWideClip : {false, true}) {
                SCOPED_TRACE(inWideClip ? "inside a wide polygon clip" : "");
                TSurface run(70, 70), single(70, 70);
                if (inWideClip) run.canvas.ClipToPolygon(wide), single.canvas.ClipToPolygon(wide);
                prepare(run);
                run.canvas.ColoredPolygons(quads, 4, colors);
                prepare(single);
                for (size_t i = 0; i < 3; ++i) {
                    single.canvas.Brush()->SetColor(colors[i]);
                    single.canvas.Polygon(std::span<const TPoint>(quads).subspan(4 * i, 4));
                }
                EXPECT_FALSE(run.White(30, 30));
                EXPECT_EQ(run.Pixels(), single.Pixels());
                EXPECT_EQ(run.canvas.Brush()->Color(), clBlue);
            }
        }
}

// Many lines in one call against the same lines one by one, with the clips and pens that take the
// stamped path (lines along the axes inside a rectangle), the painter (slanted lines, a polygon
// clip) or the line-by-line fallback (a gradient pen).
TEST(GdiPlusCanvasShapes, LineSegmentsEqualLineByLine)
{
    struct Case {
        const char* name;
        int clip;  // 0 none, 1 a rectangle, 2 a polygon, 3 a polygon around every line
        int width;
        bool gradient;
    };
    const Case cases[] = {
        {"unclipped", 0, 1, false}, {"rectangle clip", 1, 1, false}, {"polygon clip", 2, 1, false},
        {"polygon around", 3, 1, false}, {"wide pen", 1, 3, false}, {"gradient pen", 0, 1, true},
    };
    // Crossing grid lines, lines touching and overlapping each other, slanted lines.
    const TPoint ends[] = {{2, 10}, {68, 10}, {2, 11}, {68, 11}, {10, 2}, {10, 68}, {11, 2},  {11, 68},
                           {30, 0}, {30, 70}, {0, 50}, {70, 50}, {5, 5},  {60, 64}, {64, 3},  {8, 40},
                           {40, 40}};  // the odd last point is left out
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto prepare = [&c](TSurface& s) {
            if (c.clip == 1) s.canvas.ClipToRect({4, 4, 60, 60});
            if (c.clip == 2) {
                const TPoint clip[] = {{0, 0}, {70, 20}, {40, 70}};
                s.canvas.ClipToPolygon(clip);
            }
            if (c.clip == 3) {
                const TPoint clip[] = {{-200, -200}, {300, -190}, {290, 290}, {-190, 295}};
                s.canvas.ClipToPolygon(clip);
            }
            s.canvas.Pen()->SetColor(clNavy);
            s.canvas.Pen()->SetWidth(c.width);
            if (c.gradient) {
                s.canvas.Pen()->Fill()->Gradient()->SetVisible(true);
                s.canvas.Pen()->Fill()->Gradient()->SetStartColor(clRed);
                s.canvas.Pen()->Fill()->Gradient()->SetEndColor(clBlue);
            }
            s.canvas.ApplyPen();
        };
        TSurface batch(70, 70), single(70, 70);
        prepare(batch);
        batch.canvas.LineSegments(ends);
        prepare(single);
        for (size_t i = 0; i + 1 < std::size(ends); i += 2)
            single.canvas.DrawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
        EXPECT_FALSE(batch.White(30, 20));
        EXPECT_EQ(batch.Pixels(), single.Pixels());
    }
}

// A grid of lines closer than the pen is wide, as a dense colour grid draws it, over a picture of
// many colours: each pixel takes every line over it as when drawn one by one. A grid's column lines
// are blended once a pixel with their joint coverage, which rounds once where the lines in turn
// round after each: at most two levels apart.
TEST(GdiPlusCanvasShapes, DenseGridLinesEqualLineByLine)
{
    struct Case {
        const char* name;
        std::vector<int> steps;  // gaps between neighbouring lines, repeated
        bool ragged;             // column lines of different lengths
        bool slanted;            // a slanted line among the column lines
        bool clip;
    };
    const Case cases[] = {
        {"a line at every pixel", {1}, false, false, false},
        {"each line twice, a pixel apart", {0, 1}, false, false, false},
        {"one and two pixels apart", {1, 2}, false, false, false},
        {"apart wider than the pen", {5}, false, false, false},
        {"columns of different lengths", {1, 2}, true, false, false},
        {"a slanted line between", {1, 2}, false, true, false},
        {"clipped to a rectangle", {1, 2}, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TPoint> ends;
        std::size_t k = 0;
        for (int y = 5; y <= 60; y += c.steps[k++ % c.steps.size()]) ends.insert(ends.end(), {{5, y}, {60, y}});
        k = 0;
        for (int x = 5; x <= 60; x += c.steps[k++ % c.steps.size()]) {
            const int top = c.ragged ? 5 + x % 7 : 5, bottom = c.ragged ? 60 - x % 5 : 60;
            ends.insert(ends.end(), {{x, top}, {x, bottom}});
            if (c.slanted && x == 30) ends.insert(ends.end(), {{2, 3}, {66, 40}});
        }
        const auto prepare = [&c](TSurface& s) {
            s.PaintManyColours(70, 70);
            if (c.clip) s.canvas.ClipToRect({12, 9, 50, 47});
            s.canvas.Pen()->SetColor(clNavy);
            s.canvas.ApplyPen();
        };
        TSurface batch(70, 70), single(70, 70);
        prepare(batch);
        batch.canvas.LineSegments(ends);
        prepare(single);
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
            single.canvas.DrawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
        const TChannelsApart gap = ChannelsApart(batch, single);
        EXPECT_LE(gap.worst, 2) << gap.apart << " channels apart";
    }
}

// A crowded line's columns handed over as how many of its vertical strokes pass over each row and
// end on it, against the same strokes drawn one by one over a picture of many colours: blended
// once a pixel from their joint coverage on a bitmap's rows (inside a rectangle clip too), a level
// or three apart where the strokes in turn round after each. A polygon clip (the 3-D box's outline
// about a series) that holds a column whole leaves it so; the columns it cuts are stroked level by
// level through it: the ends of strokes that turn inside a run of rows (a short stroke back) are
// left out there, a few pixels some levels lighter. Columns side by side share the pixels a thin
// stroke half covers; a column of thirty strokes over the same rows goes past what the blend table
// counts.
TEST(GdiPlusCanvasShapes, StrokeColumnsEqualTheirStrokesOneByOne)
{
    struct Case {
        const char* name;
        std::vector<TPoint> polygon;  // a polygon clip, when given
        bool rectangle;               // a rectangle clip across columns and rows
        int most;                     // levels apart
    };
    const Case cases[] = {
        {"unclipped", {}, false, 3},
        {"rectangle clip", {}, true, 3},
        {"polygon clip", {{0, 0}, {70, 20}, {40, 70}}, false, 16},
        {"box outline holding every column", {{3, 4}, {9, 0}, {66, 0}, {66, 62}, {60, 66}, {3, 66}}, false, 3},
        {"box outline cutting the first two columns", {{3, 30}, {30, 0}, {66, 0}, {66, 66}, {3, 66}}, false, 16}};
    struct Path {
        int x;
        std::vector<int> rows;  // the rows of a column's points, in order
    };
    std::vector<Path> paths = {{10, {5, 60, 8, 40, 12, 55, 30}}, {11, {30, 33, 31, 45, 20}}, {20, {20, 20, 21}},
                               {30, {50, 10, 50, 10, 50, 10, 50}}, {45, {8, 9, 10, 62, 61, 40}}};
    Path busy{52, {}};
    for (int k = 0; k < 31; ++k) busy.rows.push_back(k % 2 ? 15 : 45);
    paths.push_back(busy);
    // Counted as the canvas takes them: a stroke from row a down to b passes over rows a .. b - 1,
    // its upper point on row a's edge, its lower one on row b's.
    std::vector<std::vector<int>> counts;
    std::vector<TStrokeColumn> columns;
    for (const Path& path : paths) {
        const auto [low, high] = std::minmax_element(path.rows.begin(), path.rows.end());
        const int top = *low, rows = *high - *low, each = rows + 1;
        std::vector<int>& c = counts.emplace_back(std::size_t(3 * each), 0);
        for (std::size_t i = 1; i < path.rows.size(); ++i) {
            const int a = std::min(path.rows[i - 1], path.rows[i]), b = std::max(path.rows[i - 1], path.rows[i]);
            if (a == b) continue;
            for (int r = a; r < b; ++r) ++c[std::size_t(r - top)];
            ++c[std::size_t(each + a - top)], ++c[std::size_t(2 * each + b - top)];
        }
        columns.push_back({path.x, top, rows, c.data(), c.data() + each, c.data() + 2 * each});
    }
    // Pens of two colours in turn: each colour's blends, not those of the one before.
    for (const Case& c : cases)
        for (const TColor color : {clNavy, clMaroon, clNavy, clMaroon}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << ColorToString(color));
            const auto prepare = [&c, color](TSurface& s) {
                s.PaintManyColours(70, 70);
                if (c.rectangle) s.canvas.ClipToRect({11, 9, 50, 47});
                if (!c.polygon.empty()) s.canvas.ClipToPolygon(c.polygon);
                s.canvas.Pen()->SetColor(color);
                s.canvas.ApplyPen();
            };
            TSurface counted(70, 70), single(70, 70), bare(70, 70);
            prepare(bare);
            prepare(counted);
            counted.canvas.StrokeColumns(columns);
            counted.canvas.GetPixelColor(0, 0);  // lines drawn in turn wait for the next read
            prepare(single);
            for (const Path& path : paths)
                for (std::size_t i = 1; i < path.rows.size(); ++i)
                    if (path.rows[i - 1] != path.rows[i])
                        single.canvas.DrawLine(path.x, path.rows[i - 1], path.x, path.rows[i]);
            single.canvas.GetPixelColor(0, 0);
            const TChannelsApart gap = ChannelsApart(counted, single);
            EXPECT_NE(counted.Pixels(), bare.Pixels());
            EXPECT_LE(gap.worst, c.most) << gap.apart << " channels apart";
        }
}

// Wide pens' columns, each end style: counted strokes against the strokes drawn one by one (each
// blended alone), and a round pen's joined column against its points drawn as one line (the
// canvas fills the line's outline once: its strokes' coverages add up, a turn's two ends cover
// its rows twice, a point it passes through is no end). Ends reaching rows past the points above
// and below, a column beside the next sharing pixels, the rows past a rectangle clip.
TEST(GdiPlusCanvasShapes, WideStrokeColumnsEqualTheirStrokes)
{
    const std::vector<std::vector<int>> paths = {
        {5, 60, 8, 40, 12, 55, 30}, {30, 33, 31, 45, 20}, {20, 22, 27, 21}, {50, 10, 50, 10, 50}, {8, 9, 10, 62, 61, 40}};
    const int xs[] = {12, 16, 30, 45, 50};
    for (const bool clipped : {false, true})
        for (const int width : {2, 3, 5, 8})
            for (const TPenEndStyle ends : {esRound, esSquare, esFlat})
                for (const bool joined : {false, true}) {
                    if (joined && ends != esRound) continue;
                    SCOPED_TRACE(::testing::Message() << width << " px, " << TPenEndStyleNames[ends]
                                                      << (joined ? ", joined" : "") << (clipped ? ", clipped" : ""));
                    std::vector<std::vector<int>> counts;
                    std::vector<TStrokeColumn> columns;
                    for (std::size_t p = 0; p < paths.size(); ++p) {
                        const std::vector<int>& path = paths[p];
                        const auto [low, high] = std::minmax_element(path.begin(), path.end());
                        const int top = *low, rows = *high - *low, each = rows + 1;
                        std::vector<int>& c = counts.emplace_back(std::size_t(3 * each), 0);
                        int into = 0;
                        for (std::size_t i = 0; i < path.size(); ++i) {
                            const int out = i + 1 < path.size() ? (path[i + 1] > path[i]) - (path[i + 1] < path[i]) : 0;
                            if (!joined || into != out) {
                                c[std::size_t(each + path[i] - top)] += (into < 0) + (out > 0);
                                c[std::size_t(2 * each + path[i] - top)] += (into > 0) + (out < 0);
                            }
                            into = out;
                            if (i + 1 < path.size())
                                for (int r = std::min(path[i], path[i + 1]); r < std::max(path[i], path[i + 1]); ++r)
                                    ++c[std::size_t(r - top)];
                        }
                        columns.push_back({xs[p], top, rows, c.data(), c.data() + each, c.data() + 2 * each, joined});
                    }
                    const auto prepare = [&](TSurface& s) {
                        s.PaintManyColours(70, 70);
                        if (clipped) s.canvas.ClipToRect({11, 9, 50, 47});
                        s.canvas.Pen()->SetColor(clNavy);
                        s.canvas.Pen()->SetWidth(width);
                        s.canvas.Pen()->SetEndStyle(ends);
                        s.canvas.ApplyPen();
                    };
                    TSurface counted(70, 70), single(70, 70), bare(70, 70);
                    prepare(bare);
                    prepare(counted);
                    counted.canvas.StrokeColumns(columns);
                    counted.canvas.GetPixelColor(0, 0);
                    prepare(single);
                    for (std::size_t p = 0; p < paths.size(); ++p) {
                        const std::vector<int>& path = paths[p];
                        if (joined) {
                            ASSERT_GT(single.canvas.LinePiecePoints(), int(path.size()));
                            single.canvas.MoveTo(xs[p], path[0]);
                            for (std::size_t i = 1; i < path.size(); ++i) single.canvas.LineTo(xs[p], path[i]);
                        } else {
                            for (std::size_t i = 1; i < path.size(); ++i)
                                single.canvas.DrawLine(xs[p], path[i - 1], xs[p], path[i]);
                        }
                    }
                    single.canvas.GetPixelColor(0, 0);
                    const TChannelsApart gap = ChannelsApart(counted, single);
                    EXPECT_NE(counted.Pixels(), bare.Pixels());
                    // A joined line's outline is the canvas's own, its round ends flattened a
                    // little apart from the painter's stroke the counts' coverages are learned from.
                    EXPECT_LE(gap.worst, joined ? 8 : 3) << gap.apart << " channels apart";
                }
}

// Thin lines drawn by moves and line-tos wait to be drawn together; they give the pixels of each
// line drawn alone, in the order drawn: a pen change or a fill in between comes between them.
TEST(GdiPlusCanvasShapes, ThinLinesDrawnInTurnEqualLineByLine)
{
    const struct {
        const char* name;
        int clip;  // 0 none, 1 an ellipse, 2 a polygon
    } cases[] = {{"unclipped", 0}, {"ellipse clip", 1}, {"polygon clip", 2}};
    // A connected zigzag, a separate slanted line, lines reaching past the clip.
    const TPoint navy[] = {{5, 5}, {60, 12}, {8, 30}, {66, 40}, {3, 66}};
    const TPoint red[] = {{35, 0}, {35, 70}, {0, 35}, {70, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&c, &navy, &red](TSurface& s, bool inTurn) {
            if (c.clip == 1) s.canvas.ClipToEllipse({6, 4, 64, 66});
            if (c.clip == 2) {
                const TPoint clip[] = {{0, 0}, {70, 20}, {40, 70}};
                s.canvas.ClipToPolygon(clip);
            }
            TZebPen pen;
            const auto line = [&](TPoint a, TPoint b, bool moved) {
                if (!inTurn) {
                    s.canvas.DrawLine(a.X, a.Y, b.X, b.Y);
                    return;
                }
                if (moved) s.canvas.MoveTo(a.X, a.Y);
                s.canvas.LineTo(b.X, b.Y);
            };
            s.canvas.SelectPen(pen, clNavy);
            for (size_t i = 1; i < std::size(navy); ++i) line(navy[i - 1], navy[i], i == 1);
            s.canvas.SelectPen(pen, clRed);
            line(red[0], red[1], true);
            s.SolidBrush(clYellow);
            s.canvas.Pen()->SetStyle(psClear);
            s.canvas.FillRectangle({30, 30, 45, 45});  // over the red line
            s.canvas.SelectPen(pen, clGreen);
            line(red[2], red[3], true);  // over the fill
            s.canvas.GetPixelColor(0, 0);
        };
        TSurface inTurn(70, 70), single(70, 70);
        draw(inTurn, true);
        draw(single, false);
        EXPECT_NE(inTurn.At(40, 35), clYellow) << "the green line over the fill";
        EXPECT_NE(inTurn.At(35, 20), clWhite) << "the red line";
        EXPECT_EQ(inTurn.Pixels(), single.Pixels());
    }
}

// A clip region that is one rectangle draws as the same area clipped through the painter (a
// polygon with a point in the middle of a side stays a shape).
TEST(GdiPlusCanvasClip, RectangleRegionDrawsAsThePainterClip)
{
    const auto draw = [](TSurface& s, bool rectangle) {
        if (rectangle)
            s.canvas.ClipToRect({10, 10, 50, 50});
        else {
            const TPoint clip[] = {{10, 9}, {30, 9}, {50, 9}, {50, 51}, {10, 51}};
            s.canvas.ClipToPolygon(clip);
        }
        s.canvas.Pen()->SetColor(clBlack);
        for (int k = 0; k < 60; k += 7) {
            s.canvas.DrawLine(0, k, 60, k);
            s.canvas.DrawLine(k, 0, k, 60);
        }
        s.SolidBrush(clRed);
        s.canvas.Ellipse(5, 5, 55, 40);
    };
    TSurface region(60, 60), path(60, 60);
    draw(region, true);
    draw(path, false);
    EXPECT_FALSE(region.White(14, 14));
    EXPECT_TRUE(region.White(8, 14));
    EXPECT_EQ(region.Pixels(), path.Pixels());
}

TEST(GdiPlusCanvasShapes, PieAngles)
{
    {
        TSurface s(102, 102);
        s.canvas.Brush()->SetStyle(bsClear);
        s.canvas.PieByAngles({0, 0, 100, 100}, 0, 0);  // a whole ellipse: no radius line
        EXPECT_TRUE(s.White(75, 50));
        EXPECT_FALSE(s.White(99, 50) && s.White(100, 50) && s.White(98, 50));
    }
    {
        TSurface s(102, 102);
        s.NoPen();
        s.SolidBrush(clRed);
        s.canvas.PieByAngles({0, 0, 100, 100}, 90, 180);  // the upper left quarter
        EXPECT_EQ(s.At(25, 25), clRed);
        EXPECT_TRUE(s.White(75, 25));
        EXPECT_TRUE(s.White(25, 75));
    }
}

TEST(GdiPlusCanvasShapes, OpenCurveWithAClearBrushDrawsOnlyTheCurve)
{
    TSurface s(100, 100);
    s.canvas.Brush()->SetStyle(bsClear);
    const TPoint points[] = {{10, 90}, {50, 10}, {90, 90}};
    s.canvas.PolylineOrPolygon(points, 0.5f, false);
    EXPECT_TRUE(s.White(50, 60));  // inside the arch
    EXPECT_FALSE(s.White(50, 10) && s.White(50, 11) && s.White(50, 9));
}

TEST(GdiPlusCanvasShapes, CachedLineRunsAreDrawnAndKeptApart)
{
    const struct {
        TPenStyle style;
        TPenEndStyle end;
    } cases[] = {{psSolid, esRound}, {psSolid, esFlat}, {psDash, esRound}};
    for (const auto& c : cases) {
        TSurface s(60, 40);
        s.canvas.Pen()->SetWidth(2);
        s.canvas.Pen()->SetStyle(c.style);
        s.canvas.Pen()->SetEndStyle(c.end);
        s.canvas.CacheDeviceContext(true);
        s.canvas.MoveTo(2, 10);
        s.canvas.LineToCached(20, 10);
        s.canvas.LineToCached(20, 30);
        s.canvas.MoveTo(40, 30);  // a second run: nothing joins (20, 30) to it
        s.canvas.LineToCached(58, 30);
        EXPECT_NE(s.canvas.GetPixelColor(4, 10), clWhite) << c.style << c.end;
        s.canvas.CacheDeviceContext(false);
        EXPECT_NE(s.At(20, 20), clWhite) << c.style << c.end;
        EXPECT_NE(s.At(50, 30), clWhite) << c.style << c.end;
        EXPECT_TRUE(s.White(30, 30)) << c.style << c.end;
    }
}

// A line drawn segment by segment is held back as one run: whatever comes next (a fill, a read, a
// pen of another colour) sees the segments before it drawn.
TEST(GdiPlusCanvasShapes, JoinedSegmentsAreDrawnBeforeWhatFollows)
{
    TSurface s(60, 40);
    TZebPen red;
    red.SetWidth(2);
    s.canvas.SelectPen(red, clRed);
    s.canvas.MoveTo(2, 10);
    s.canvas.LineTo(30, 10);
    s.canvas.SelectPen(red, clRed);  // the same pen again: the run goes on
    s.canvas.MoveTo(30, 10);
    s.canvas.LineTo(58, 10);
    EXPECT_TRUE(Near(s.canvas.GetPixelColor(45, 10), 255, 0, 0));
    s.canvas.MoveTo(2, 30);
    s.canvas.LineTo(30, 30);
    s.canvas.SelectPen(red, clLime);
    s.canvas.MoveTo(30, 30);
    s.canvas.LineTo(58, 30);
    s.canvas.SelectPen(red, clBlue);
    s.canvas.MoveTo(20, 2);
    s.canvas.LineTo(20, 38);
    s.SolidBrush(clYellow);
    s.NoPen();
    s.canvas.FillRectangle({40, 5, 50, 15});
    s.canvas.GetPixelColor(0, 0);
    EXPECT_TRUE(Near(s.At(10, 30), 255, 0, 0));
    EXPECT_TRUE(Near(s.At(45, 30), 0, 255, 0));
    EXPECT_TRUE(Near(s.At(20, 10), 0, 0, 255));  // the blue line crosses the red one after it
    EXPECT_TRUE(Near(s.At(20, 30), 0, 0, 255));
    EXPECT_TRUE(Near(s.At(45, 10), 255, 255, 0));  // the fill covers the red line before it
}

TEST(GdiPlusCanvasShapes, LongLinesInPiecesLookWhole)
{
    std::vector<TPoint> points;
    for (int i = 0; i < 700; ++i) points.push_back({i % 2 ? 10 + i / 4 : 190 - i / 4, 5 + i / 8});
    TSurface s(200, 100);
    s.canvas.Pen()->SetWidth(2);
    s.canvas.Pen()->SetColor(clNavy);
    s.canvas.Polyline(points);

    TBitmap whole(200, 100, pf32bit);
    whole.Canvas()->Brush()->SetColor(clWhite);
    whole.Canvas()->FillRect({0, 0, 200, 100});
    {
        TGPGraphics g(whole.Canvas()->Handle());
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        TGPPen pen(MakeColor(255, 0, 0, 128), 2);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        g.DrawLinesI(pen, points.data(), static_cast<int>(points.size()));
    }
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const TColor w = whole.Canvas()->Pixels(x, y);
            differing += !Near(s.At(x, y), Red(w), Green(w), Blue(w), 40);
        }
    EXPECT_LT(differing, 20);
}

TEST(GdiPlusCanvasShapes, XorPensEraseWhatTheyDrew)
{
    const struct {
        const char* name;
        std::function<void(TGDIPlusCanvas&)> draw;
    } cases[] = {
        {"LineTo", [](TGDIPlusCanvas& c) { c.MoveTo(5, 5), c.LineTo(60, 40); }},
        {"LineAtZ", [](TGDIPlusCanvas& c) { c.LineAtZ(5, 40, 60, 5, 0); }},
        {"Rectangle", [](TGDIPlusCanvas& c) { c.Rectangle(10, 10, 50, 30); }},
    };
    for (const auto& c : cases) {
        TSurface s(64, 48);
        s.SolidBrush(clYellow);
        s.canvas.FillRectangle({0, 0, 32, 48});
        const auto before = s.Pixels();
        s.canvas.Brush()->SetStyle(bsClear);
        s.canvas.Pen()->SetMode(pmNotXor);
        s.canvas.Pen()->SetColor(clBlack);
        c.draw(s.canvas);
        EXPECT_NE(s.Pixels(), before) << c.name;
        c.draw(s.canvas);
        EXPECT_EQ(s.Pixels(), before) << c.name;
    }
}

TEST(GdiPlusCanvasShapes, ShineOverlayBand)
{
    const auto draw = [](int style, int start, int end) {
        auto s = std::make_unique<TSurface>(120, 120);
        s->SolidBrush(clNavy);
        s->canvas.FillRectangle({0, 0, 120, 120});
        s->canvas.DrawShineOverlay(style, 0, {10, 10, 110, 110}, {25, 25, 95, 95}, {40, 40, 80, 80}, start, end,
                                   {60, 60}, false);
        return s->Pixels();
    };
    EXPECT_EQ(draw(0, 0, 90), draw(2, 0, 90));        // the slice does not reach the band
    EXPECT_NE(draw(0, 270, 360), draw(2, 270, 360));  // it does
    EXPECT_NE(draw(2, 0, 90), draw(2, 0, 0));
}

TEST(GdiPlusCanvasShapes, SmoothShadowFadesToItsEdge)
{
    TSurface s(100, 100);
    TZebShadow shadow;
    shadow.SetColor(clBlack);
    shadow.SetSmooth(true);
    shadow.SetSmoothBlur(50);
    s.canvas.PaintShadow(shadow, {10, 10, 90, 90}, false, 0, {}, 0, 0, 360);
    EXPECT_LT(Red(s.At(50, 50)), 40);
    EXPECT_GT(Red(s.At(11, 50)), 200);
    EXPECT_TRUE(s.White(5, 50));
}

TEST(GdiPlusCanvasShapes, NonFiniteAnglesAndPointsDrawNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    TSurface s(40, 40);
    s.SolidBrush(clRed);
    s.canvas.PieByAngles({0, 0, 40, 40}, nan, 90);
    s.canvas.DrawDonutSlice(20, 20, 10, 10, 0, inf, 50);
    s.canvas.ArcByAngles(0, 0, 40, 40, static_cast<float>(inf), 10);
    s.canvas.RotatedTextOut(5, 5, "x", nan, false);
    TSolidPieSlice slice;
    slice.EndAngle = nan;
    s.canvas.DrawSolidPieSlice(slice);
    const TPointFloat points[] = {{0, 0}, {static_cast<float>(nan), 30}, {static_cast<float>(inf), 5}};
    s.canvas.PolygonFloat(points);
    s.canvas.PolylineFloat(points);
    EXPECT_TRUE(s.White(20, 20));
}

// ---- text ----

TEST(GdiPlusCanvasText, MeasuringAddsShadowsAndRoundsHeightsUp)
{
    TSurface s(10, 10);
    s.canvas.Font()->SetName("Arial");
    s.canvas.Font()->SetSize(11);
    const TSizeFloat plain = s.canvas.TextSizeFloat("Tilt");
    const int width = s.canvas.TextWidth("Tilt");
    EXPECT_EQ(width, PixelRound(plain.Width));
    EXPECT_EQ(s.canvas.TextHeight("Tilt"), PixelRound(plain.Height + 0.5));
    EXPECT_GE(s.canvas.TextHeight("Tilt"), std::ceil(plain.Height));
    TZebShadow& shadow = *s.canvas.Font()->Shadow();
    shadow.SetVisible(true);
    shadow.SetHorizSize(-3);
    shadow.SetVertSize(2);
    EXPECT_EQ(s.canvas.TextWidth("Tilt"), width + 3);
    EXPECT_FLOAT_EQ(s.canvas.TextSizeFloat("Tilt").Height, plain.Height + 2);
}

TEST(GdiPlusCanvasText, TextLeavesTheCallersPenAndBrush)
{
    TSurface s(80, 30);
    s.canvas.Pen()->SetColor(clGreen);
    s.canvas.Pen()->SetWidth(2);
    s.SolidBrush(clAqua);
    TZebFont& font = *s.canvas.Font();
    font.SetSize(14);
    font.OutLine()->SetVisible(true);
    font.OutLine()->SetColor(clNavy);
    font.Brush()->Gradient()->SetVisible(true);
    s.canvas.TextOut(2, 2, "Tilt");
    EXPECT_EQ(s.canvas.Pen()->Color(), clGreen);
    EXPECT_EQ(s.canvas.Pen()->Width(), 2);
    EXPECT_EQ(s.canvas.Brush()->Color(), clAqua);
    EXPECT_FALSE(s.canvas.Brush()->HasVisibleGradient());
    s.canvas.FillRectangle({60, 0, 80, 30});
    EXPECT_EQ(s.At(70, 15), clAqua);
}

TEST(GdiPlusCanvasText, DigitFontsComeFromTheProgram)
{
    const auto draw = [](const String& name) {
        auto s = std::make_unique<TSurface>(80, 30);
        s->canvas.Font()->SetName(name);
        s->canvas.Font()->SetSize(14);
        s->canvas.Font()->SetColor(clBlack);
        s->canvas.TextOut(2, 2, "12:8");
        return s->Pixels();
    };
    const auto led = draw("DS-Digital");
    EXPECT_NE(led, draw("Arial"));
    EXPECT_EQ(led, draw(ResolveFontFamily("DS-Digital")));
    EXPECT_NE(led, draw("Elektra"));
}

TEST(GdiPlusCanvasText, RotatedTextKeepsTheElementTransform)
{
    TSurface s(60, 60);
    TZebTransform move;
    move.Enabled = true;
    move.TranslateX = 30;
    s.canvas.BeginElement("Series", nullptr, &move);
    s.canvas.RotatedTextOut(10, 30, "x", 90, false);
    TGPMatrix m;
    s.canvas.GetGraphics()->GetWorldTransform(m);
    EXPECT_FLOAT_EQ(m.OffsetX(), 30);
    s.NoPen();
    s.SolidBrush(clRed);
    s.canvas.FillRectangle({0, 0, 10, 10});
    EXPECT_EQ(s.At(35, 5), clRed);
    EXPECT_TRUE(s.White(5, 5));
    s.canvas.EndElement();
    s.canvas.GetGraphics()->GetWorldTransform(m);
    EXPECT_TRUE(m.IsIdentity());
}

TEST(GdiPlusCanvasText, AlignedTextsLandBesideTheirAnchor)
{
    const struct {
        TTextAlign align;
        bool leftOfAnchor, rightOfAnchor;
    } cases[] = {{TA_LEFT, false, true}, {TA_RIGHT, true, false}, {TA_CENTER, true, true}};
    for (const auto& c : cases) {
        TSurface s(120, 30);
        s.canvas.Font()->SetColor(clBlack);
        s.canvas.Font()->SetSize(12);
        s.canvas.SetTextAlignment(c.align);
        s.canvas.TextOut(60, 5, "MMMM");
        bool left = false, right = false;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                if (!s.White(x, y)) (x < 60 ? left : right) = true;
        EXPECT_EQ(left, c.leftOfAnchor) << c.align;
        EXPECT_EQ(right, c.rightOfAnchor) << c.align;
    }
}

// ---- clipping ----

TEST(GdiPlusCanvasClip, RemovingAClipRestoresTheOneBeforeWithItsShape)
{
    TSurface s(100, 100);
    s.NoPen();
    s.SolidBrush(clRed);
    s.canvas.ClipToEllipse({0, 0, 100, 100});
    s.canvas.ClipToRect({40, 40, 60, 60});
    s.canvas.RemoveClip();
    s.canvas.FillRectangle({0, 0, 100, 100});
    EXPECT_EQ(s.At(50, 50), clRed);
    EXPECT_EQ(s.At(5, 50), clRed);
    EXPECT_TRUE(s.White(3, 3));  // outside the ellipse: still clipped
    s.canvas.RemoveClip();
    s.canvas.FillRectangle({0, 0, 100, 100});
    EXPECT_EQ(s.At(3, 3), clRed);
}

TEST(GdiPlusCanvasClip, BoundsAfterRectangleEllipseAndOneRemoval)
{
    TSurface s(100, 100);
    s.canvas.ClipToRect({10, 20, 60, 70});
    s.canvas.ClipToEllipse({30, 30, 90, 90});
    s.canvas.RemoveClip();
    TGPRectF bounds;
    s.canvas.GetGraphics()->GetVisibleClipBounds(bounds);
    EXPECT_EQ(bounds, MakeRect(10, 19, 50, 52));  // one pixel more at the top and bottom
    s.canvas.RemoveClip();
    s.canvas.RemoveClip();  // an empty stack: no clip at all
    s.canvas.GetGraphics()->GetVisibleClipBounds(bounds);
    EXPECT_EQ(bounds, MakeRect(0, 0, 100, 100));
}

TEST(GdiPlusCanvasClip, ExcludedEllipse)
{
    TSurface s(100, 100);
    s.NoPen();
    s.SolidBrush(clRed);
    s.canvas.ClipToEllipse({20, 20, 80, 80}, true);
    s.canvas.FillRectangle({0, 0, 100, 100});
    s.canvas.RemoveClip();
    EXPECT_TRUE(s.White(50, 50));
    EXPECT_EQ(s.At(5, 5), clRed);
}

// ---- paths ----

TEST(GdiPlusCanvasPath, PointsAndTypesRoundTrip)
{
    TSurface s(10, 10);
    TOwnedPtr<TZebBasePath> path(s.canvas.CreatePathObject());
    path->MoveToXY(1, 2);
    path->AddLineTo(8, 2);
    path->AddArc(0, 0, 8, 8, 0, 90);
    path->CloseFigure();
    std::vector<Byte> types, types2;
    std::vector<TPointFloat> points, points2;
    TFloatRect bounds, bounds2;
    path->GetPathData(types, points, bounds);
    ASSERT_GT(points.size(), 2u);
    EXPECT_EQ(types.front(), PathPointTypeStart);
    EXPECT_EQ(types.back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);
    EXPECT_FLOAT_EQ(bounds.Right, 8);
    TOwnedPtr<TZebBasePath> copy(s.canvas.CreatePathFromData(points, types));
    copy->GetPathData(types2, points2, bounds2);
    EXPECT_EQ(types2, types);
    EXPECT_EQ(points2, points);
    EXPECT_EQ(bounds2, bounds);
}

// ---- pictures ----

TEST(GdiPlusCanvasPictures, TransparentBitmapLeavesItsKeyColourOut)
{
    TSurface s(40, 40);
    s.NoPen();
    s.SolidBrush(clLime);
    s.canvas.FillRectangle({0, 0, 40, 40});
    TBitmap picture(4, 4, pf24bit);
    picture.Canvas()->Brush()->SetColor(clFuchsia);
    picture.Canvas()->FillRect({0, 0, 4, 4});
    picture.Canvas()->SetPixels(1, 1, clBlue);
    picture.SetTransparent(true);  // the bottom-left pixel is the key
    s.canvas.SetStretchQuality(sqLow);
    s.canvas.StretchGraphic({0, 0, 40, 40}, &picture);
    EXPECT_EQ(s.At(15, 15), clBlue);
    for (const TPoint p : {TPoint{2, 2}, TPoint{35, 35}, TPoint{35, 2}}) EXPECT_EQ(s.At(p.X, p.Y), clLime) << p.X;
}

TEST(GdiPlusCanvasPictures, DrawGraphicAtHalfAlphaCoversItsOwnSize)
{
    TSurface s(140, 80);
    TBitmap picture(20, 10, pf24bit);
    picture.Canvas()->Brush()->SetColor(clBlack);
    picture.Canvas()->FillRect({0, 0, 20, 10});
    s.canvas.StartBlend({}, 50);
    s.canvas.DrawGraphic(100, 50, &picture);
    s.canvas.FinishBlend(nullptr);
    EXPECT_TRUE(Near(s.At(100, 50), 127, 127, 127, 4));
    EXPECT_TRUE(Near(s.At(119, 59), 127, 127, 127, 4));
    EXPECT_TRUE(s.White(99, 50));
    EXPECT_TRUE(s.White(120, 55));
    EXPECT_TRUE(s.White(110, 60));
}

TEST(GdiPlusCanvasPictures, StretchBitmapSmoothAverages)
{
    TBitmap source(2, 2, pf24bit), destination(1, 1, pf24bit);
    source.Canvas()->SetPixels(0, 0, clBlack);
    source.Canvas()->SetPixels(1, 0, clWhite);
    source.Canvas()->SetPixels(0, 1, clWhite);
    source.Canvas()->SetPixels(1, 1, clBlack);
    TGDIPlusCanvas::StretchBitmapSmooth(source, destination);
    EXPECT_NEAR(Red(destination.Canvas()->Pixels(0, 0)), 128, 20);
}

// A crowded 3-D area's column of upright quads down to the origin, each filled and outlined at the
// front depth (PolygonAtZ), against their sides past a row stroked together (UprightSidesAtZ) and
// the quads cut at that row: the same pixels over a picture of many colours, the origin below the
// quads or above them, a pen of any colour (a fixed point of the blends ends the strokes early);
// so are the quads each drawn by their sides' rows (UprightPolygonAtZ), whole or cut. Under a clip
// that cuts the column, with a wider pen, a translucent brush or a hatch both are refused, and the
// quads drawn whole; so with a gradient pen, which the polygon's points shape.
TEST(GdiPlusCanvasShapes, UprightSidesMatchTheQuadsTheyCut)
{
    struct Case {
        const char* name;
        int origin, cut;
        int quads;  // how many of the rows' quads
        TColor pen;
        int penWidth;
        TColor fill;
        TBrushStyle style;
        std::vector<TPoint> clip;  // a polygon clip, when given
        bool taken;                // the sides stroked together
        bool gradientPen = false;
    };
    const Case cases[] = {
        {"origin below", 100, 60, 2, clBlack, 1, clRed, bsSolid, {}, true},
        {"origin below, the pixels dark before the last strokes", 100, 60, 9, clBlack, 1, clRed, bsSolid, {}, true},
        {"origin above", 5, 15, 3, clNavy, 1, clOlive, bsSolid, {}, true},
        {"a pen of its own colour", 100, 56, 9, Rgb(200, 120, 7), 1, clRed, bsSolid, {}, true},
        {"no fill", 100, 60, 2, clBlack, 1, clRed, bsClear, {}, true},
        {"a clip holding it", 100, 60, 2, clBlack, 1, clRed, bsSolid, {{0, 0}, {110, 0}, {110, 110}, {0, 110}}, true},
        {"a clip cutting the column", 100, 60, 2, clBlack, 1, clRed, bsSolid, {{0, 0}, {110, 0}, {0, 110}}, false},
        {"2-pixel pen", 100, 60, 2, clBlack, 2, clRed, bsSolid, {}, false},
        {"a hatch", 100, 60, 2, clBlack, 1, clRed, bsDiagCross, {}, false},
        {"a translucent fill", 100, 60, 2, clBlack, 1, TZebCanvas::ColorWithAlpha(clRed, 128), bsSolid, {}, false},
        {"a gradient pen", 100, 60, 2, clBlack, 1, clRed, bsSolid, {}, false, true},
    };
    // The quads' rows: each from the row the one before ends on, all between 20 and 52.
    const std::vector<int> rows = {30, 50, 35, 44, 20, 52, 51, 38, 40, 33};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto draw = [&](bool together, bool counted) {
            TPatterned3D surface(45);
            TGDIPlusCanvas& canvas = surface.canvas;
            if (!c.clip.empty()) canvas.ClipToPolygon(c.clip);
            canvas.Brush()->SetStyle(c.style);
            canvas.Brush()->SetColor(c.fill);
            canvas.Pen()->SetColor(c.pen);
            canvas.Pen()->SetWidth(c.penWidth);
            if (c.gradientPen) {
                canvas.Pen()->Fill()->Gradient()->SetVisible(true);
                canvas.Pen()->Fill()->Gradient()->SetStartColor(clLime);
                canvas.Pen()->Fill()->Gradient()->SetEndColor(clBlue);
            }
            int end = c.origin;
            if (together) {
                const bool taken = canvas.UprightSidesAtZ(40, 5, 100, c.cut, c.origin, 2 * c.quads, 0);
                EXPECT_EQ(taken, c.taken);
                if (taken) end = c.cut;
            }
            for (std::size_t i = 1; i <= static_cast<std::size_t>(c.quads); ++i) {
                const TPoint quad[4] = {{40, end}, {40, rows[i - 1]}, {40, rows[i]}, {40, end}};
                if (counted) {
                    const bool taken = canvas.UprightPolygonAtZ(quad, 0);
                    EXPECT_EQ(taken, c.taken);
                    if (taken) continue;
                }
                canvas.PolygonAtZ(quad, 0);
            }
            return BufferPixels(canvas, 110, 110);
        };
        const std::vector<TColor> whole = draw(false, false);
        for (const auto& [together, counted] : {std::pair{true, false}, {false, true}, {true, true}}) {
            const std::vector<TColor> drawn = draw(together, counted);
            std::size_t apart = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) apart += drawn[i] != whole[i];
            EXPECT_EQ(apart, 0u) << "together " << together << ", counted " << counted;
        }
    }
    // A quad off one upright line is left to the polygon, nothing drawn.
    TPatterned3D surface(45);
    const std::vector<TColor> before = BufferPixels(surface.canvas, 110, 110);
    const TPoint slanted[4] = {{40, 100}, {40, 30}, {41, 50}, {41, 100}};
    EXPECT_FALSE(surface.canvas.UprightPolygonAtZ(slanted, 0));
    EXPECT_EQ(BufferPixels(surface.canvas, 110, 110), before);
}

// A 3-D area's column of shapes handed over together (ColoredShapes: each segment's plane, its quad
// down to the origin and its line) against each drawn alone, over a picture of many colours: the
// same pixels, the quads' rows past the later shapes struck at the end. Origin below or above, the
// quads' outlines in a colour of their own, one quad off the column (nothing held), a clip cutting
// the column (its quads drawn as polygons); a 2-pixel pen is refused, nothing drawn.
TEST(GdiPlusCanvasShapes, ColoredShapesMatchEachShapeDrawnAlone)
{
    struct Case {
        const char* name;
        int origin;
        TColor outline;
        int penWidth;
        std::vector<TPoint> clip;  // a polygon clip, when given
        bool offColumn;            // the fourth quad moved a pixel aside
        bool taken;
    };
    const Case cases[] = {
        {"origin below", 100, clNavy, 1, {}, false, true},
        {"origin above", 5, clNavy, 1, {}, false, true},
        {"outlines of their own colour", 100, Rgb(200, 120, 7), 1, {}, false, true},
        {"a quad off the column", 100, clNavy, 1, {}, true, true},
        {"a clip cutting the column", 100, clNavy, 1, {{0, 0}, {110, 0}, {0, 110}}, false, true},
        {"2-pixel pen", 100, clNavy, 2, {}, false, false},
    };
    // Segments in the column x = 40, each from the row the one before ends on.
    const std::vector<int> rows = {30, 50, 35, 44, 20, 52, 51, 38, 40, 33};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TColoredShape> shapes;
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const TPoint from{40, rows[i - 1]}, to{40, rows[i]};
            const int x = c.offColumn && i == 4 ? 41 : 40;
            shapes.push_back({TColoredShape::Plane, {from, to}, 0, i == 3 ? clGreen : clOlive, clNavy});
            shapes.push_back(
                {TColoredShape::Quad, {{x, c.origin}, {x, from.Y}, {x, to.Y}, {x, c.origin}}, 0, clRed, c.outline});
            shapes.push_back({TColoredShape::Line, {from, to}, 0, clNone, clNavy});
        }
        const auto draw = [&](bool together) {
            TPatterned3D surface(45);
            TGDIPlusCanvas& canvas = surface.canvas;
            if (!c.clip.empty()) canvas.ClipToPolygon(c.clip);
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Pen()->SetColor(clNavy);
            canvas.Pen()->SetWidth(c.penWidth);
            if (together) {
                EXPECT_EQ(canvas.ColoredShapes(shapes, 0, 12), c.taken);
                EXPECT_EQ(canvas.Pen()->Color(), clNavy);
                return BufferPixels(canvas, 110, 110);
            }
            for (const TColoredShape& shape : shapes) {
                canvas.Pen()->SetColor(shape.pen);
                switch (shape.kind) {
                case TColoredShape::Plane: {
                    const TColoredPlane plane{shape.points[0], shape.points[1], shape.fill};
                    canvas.ColoredPlanes(std::span(&plane, 1), 0, 12);
                    break;
                }
                case TColoredShape::Quad:
                    canvas.Brush()->SetColor(shape.fill);
                    if (!canvas.UprightPolygonAtZ(shape.points, shape.z)) canvas.PolygonAtZ(shape.points, shape.z);
                    break;
                case TColoredShape::Line:
                    canvas.LineAtZ(shape.points[0].X, shape.points[0].Y, shape.points[1].X, shape.points[1].Y, shape.z);
                    break;
                }
            }
            return BufferPixels(canvas, 110, 110);
        };
        const std::vector<TColor> together = draw(true);
        if (!c.taken) {
            TPatterned3D untouched(45);
            EXPECT_EQ(together, BufferPixels(untouched.canvas, 110, 110));
            continue;
        }
        const std::vector<TColor> alone = draw(false);
        std::size_t apart = 0;
        for (std::size_t i = 0; i < together.size(); ++i) apart += together[i] != alone[i];
        EXPECT_EQ(apart, 0u);
    }
}

// A 3-D line's column of planes handed over together (ColoredPlanes) against each drawn alone, over
// a picture of many colours, in the 3-D box's orthogonal view (on the antialiased canvas both go
// into the rows): the same pixels, with the rows each plane's later planes pass over left unfilled,
// a steep depth or a shallow one. There the steep depth's pixels along the later planes' edges,
// which their fills and outlines cover but in part, show a level or two of what lies under them (6
// with the unfilled rows a row inside those planes' edges). Under a clip that cuts the planes, or
// with a pen the rows do not take, they go through the painter.
TEST(GdiPlusCanvasShapes, ColoredPlanesMatchEachPlaneDrawnAlone)
{
    struct Case {
        const char* name;
        bool covered;  // the covered rows handed over
        int penWidth;
        std::vector<TPoint> clip;  // a polygon clip, when given
        int orthoAngle;            // the depth's slant
        int most;                  // levels apart
    };
    const Case cases[] = {
        {"whole planes", false, 1, {}, 45, 0},
        {"covered rows left unfilled", true, 1, {}, 45, 0},
        {"covered rows left unfilled, the depth steep", true, 1, {}, 75, 2},
        {"covered rows left unfilled, the depth shallow", true, 1, {}, 20, 0},
        {"cut by a polygon clip", false, 1, {{0, 0}, {110, 0}, {0, 110}}, 45, 0},
        {"2-pixel pen", false, 2, {}, 45, 0},
    };
    // Planes into the column x = 40, each from the row the one before ends on; the first from the
    // column before, the third darker.
    const std::vector<int> rows = {30, 50, 35, 44, 20, 52, 51, 38, 90, 70};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TColoredPlane> planes;
        planes.push_back({{34, 60}, {40, rows[0]}, clOlive});
        for (std::size_t i = 1; i < rows.size(); ++i) planes.push_back({{40, rows[i - 1]}, {40, rows[i]}, clOlive});
        planes[2].color = clGreen;
        if (c.covered) {
            // The rows of each plane the planes after it pass over.
            int low = rows.back(), high = rows.back();
            for (std::size_t i = planes.size(); i-- > 1;) {
                planes[i].coveredFrom = std::max(std::min(planes[i].from.Y, planes[i].to.Y), low);
                planes[i].coveredTo = std::min(std::max(planes[i].from.Y, planes[i].to.Y), high);
                low = std::min({low, planes[i].from.Y, planes[i].to.Y});
                high = std::max({high, planes[i].from.Y, planes[i].to.Y});
            }
        }
        // The column's planes again in another column, moved by whole pixels: their shapes' covers
        // are kept and moved.
        std::vector<TColoredPlane> moved(planes.begin() + 1, planes.end());
        for (TColoredPlane& plane : moved) {
            plane.from.X += 30, plane.to.X += 30, plane.from.Y += 7, plane.to.Y += 7;
            plane.coveredFrom += 7, plane.coveredTo += 7;
        }
        const auto draw = [&](bool together) {
            TPatterned3D surface(c.orthoAngle);
            TGDIPlusCanvas& canvas = surface.canvas;
            if (!c.clip.empty()) canvas.ClipToPolygon(c.clip);
            canvas.Brush()->SetStyle(bsSolid);
            canvas.Pen()->SetColor(clNavy);
            canvas.Pen()->SetWidth(c.penWidth);
            for (const std::vector<TColoredPlane>* column : {&planes, &moved}) {
                if (together) {
                    canvas.ColoredPlanes(*column, 0, 12);
                } else {
                    for (const TColoredPlane& plane : *column) {
                        canvas.Brush()->SetColor(plane.color);
                        canvas.PlaneFromTwoPoints(plane.from, plane.to, 0, 12);
                    }
                }
            }
            EXPECT_EQ(canvas.Brush()->Color(), planes.back().color);
            return BufferPixels(canvas, 110, 110);
        };
        const std::vector<TColor> together = draw(true), alone = draw(false);
        std::size_t apart = 0;
        int worst = 0;
        for (std::size_t i = 0; i < together.size(); ++i) {
            apart += together[i] != alone[i];
            for (const int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(int((together[i] >> shift) & 0xFF) - int((alone[i] >> shift) & 0xFF)));
        }
        EXPECT_LE(worst, c.most) << apart << " pixels apart";
    }
}
