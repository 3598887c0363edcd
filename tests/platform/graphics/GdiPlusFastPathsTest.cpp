// The antialiased layer's shortcuts past the painter against the painter's own drawing: axis lines,
// bevels and frames written straight into a bitmap's rows (a graphics over someone else's painter always strokes
// through it), texts drawn from glyphs shaped once, round lines filled as their outlines, a convex
// clip set as a rectangle where a figure crosses only its sides along the axes, a clip shape left
// out for figures that lie inside it, pies filled and outlined in one call, solid fills at whole
// pixels written into rows, wide pens' lines learned only where they show.
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/GdiPlus.h"
#include "platform/graphics/GlyphStamps_p.h"

namespace {

struct GPScene {
    const char* name;
    TPoint vpOrg;
    TPoint world;  // the graphics' translation
    TRect dcClip1, dcClip2;
    TGPRect gClip;  // empty: none
    TGPPixelOffsetMode offset;
};

const GPScene gpScenes[] = {
    {"plain", {}, {}, {}, {}, {}, PixelOffsetModeHighQuality},
    {"origin and translation", {3, -2}, {-7, 5}, {}, {}, {}, PixelOffsetModeHighQuality},
    {"clips of both", {1, 1}, {}, {4, 4, 60, 40}, {50, 30, 96, 76}, {10, 2, 70, 70}, PixelOffsetModeHighQuality},
    {"pixel centres half-way (painter)", {}, {}, {}, {}, {}, PixelOffsetModeNone},
};

// Every pixel a different shade, so that each blend shows.
void Background(HDC dc, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dc->SetPixel(x, y, static_cast<TColor>(RGB((x * 13 + y) & 255, (255 - y + 5 * x) & 255, (7 * y + x) & 255)));
}

// The graphics of a scene on a device context.
std::unique_ptr<TGPGraphics> Graphics(HDC dc, const GPScene& scene)
{
    dc->SetViewportOrg(scene.vpOrg);
    if (!scene.dcClip1.IsEmpty()) {
        TRegion clip;
        clip.Combine(TRegion::FromRect(scene.dcClip1), TRegion::FromRect(scene.dcClip2), RGN_OR);
        dc->SelectClipRgn(&clip);
    }
    auto g = std::make_unique<TGPGraphics>(dc);
    g->SetSmoothingMode(SmoothingModeHighQuality);
    g->SetPixelOffsetMode(scene.offset);
    g->TranslateWorldTransform(float(scene.world.X), float(scene.world.Y));
    if (scene.gClip.Width > 0) g->SetClipRectI(scene.gClip);
    return g;
}

void DrawAxisLines(TGPGraphics& g)
{
    struct Stroke {
        TGPColor color;
        float width;
        TGPLineCap cap;
    };
    const Stroke strokes[] = {
        {0xFFC0C0C0, 1, LineCapRound}, {0xFF102030, 1, LineCapFlat}, {0xFFFFFFFF, 1, LineCapSquare},
        {0xFF804000, 0.5f, LineCapFlat}, {0xFF0000FF, 3, LineCapRound}, {0x80FF0000, 1, LineCapFlat},  // translucent: painter
    };
    int at = 6;
    for (const Stroke& s : strokes) {
        TGPPen pen(s.color, s.width);
        pen.SetLineCap(s.cap, s.cap, DashCapFlat);
        g.DrawLine(pen, 4.0f, float(at), 90.0f, float(at));      // grid lines both ways
        g.DrawLine(pen, 92.0f, float(at + 3), 2.0f, float(at + 3));
        g.DrawLine(pen, float(at), 2.0f, float(at), 74.0f);
        g.DrawLine(pen, float(at + 3), 75.0f, float(at + 3), 3.0f);
        g.DrawLine(pen, float(at + 60), 30.0f, float(at + 60), 34.0f);  // a tick
        g.DrawLine(pen, float(at + 64), 40.0f, float(at + 64), 40.0f);  // no length: the caps alone
        g.DrawLine(pen, 30.5f, float(at + 1), 60.5f, float(at + 1));  // between pixels: painter
        at += 12;
    }
    // Thin lines whose two half-covered columns straddle the clips' sides.
    const TGPPen thin(0xFF305020, 1);
    for (const int x : {9, 10, 11, 49, 50, 51, 59, 60, 61, 79, 80, 81}) g.DrawLine(thin, float(x), 1.0f, float(x), 79.0f);
    // Upright lines struck over one another in turn (a 3-D line's edges), one of no length, some
    // across the clips' sides.
    const TGPPointF inTurn[] = {{20, 10}, {20, 70}, {20, 30}, {20, 50}, {20, 40}, {20, 40}, {20, 45},
                                {20, 46}, {50, 5},  {50, 60}, {50, 20}, {50, 78}, {80, 2},  {80, 77}};
    g.DrawLinesInTurn(TGPPen(0xFF203040, 1), inTurn, 14);
}

// Bevels and frames: polylines and rectangles of thin pens along the axes, overlapping each other.
void DrawFrames(TGPGraphics& g)
{
    const TGPColor colors[] = {0xFFC0C0C0, 0xFF102030, 0xFFFFFFFF, 0xFF804000, 0x80FF0000};  // translucent: painter
    int at = 4;
    for (const TGPColor color : colors) {
        for (const float width : {1.0f, 0.5f, 2.0f}) {  // wider: painter
            TGPPen pen(color, width);
            const float x = float(at), y = float(at) / 2;
            const TPoint light[] = {{at, 70}, {at, at / 2}, {at + 50, at / 2}};
            const TPoint dark[] = {{at + 50, at / 2}, {at + 50, 70}, {at - 1, 70}};
            g.DrawLinesI(pen, light, 3);
            g.DrawLinesI(pen, dark, 3);
            const TGPPointF frame[] = {{x + 3, y + 3}, {x + 40, y + 3}, {x + 40, y + 20}, {x + 3, y + 20}, {x + 3, y + 3}};
            g.DrawLines(pen, frame, 5);
            g.DrawRectangleI(pen, at + 6, at / 2 + 25, 30, 12);
            g.DrawRectangleI(pen, at + 8, at / 2 + 27, 1, 1);
            const TGPPointF between[] = {{x + 5.5f, y + 45}, {x + 30.5f, y + 45}, {x + 30.5f, y + 60}};  // painter
            g.DrawLines(pen, between, 3);
            at += 3;
        }
    }
}

// Rectangle outlines of sizes on both sides of the one a rectangle's stamp is learned at and
// stretched from (17 pixels), along one side or both, in two thin pens over each other.
void DrawRectangleSizes(TGPGraphics& g)
{
    const TSize sizes[] = {{1, 1},   {1, 16},  {1, 17},  {1, 18},  {1, 31},  {2, 40},  {16, 17}, {17, 16},
                           {17, 17}, {18, 18}, {30, 2},  {30, 31}, {40, 17}, {18, 50}, {70, 5}};
    for (const float width : {1.0f, 0.5f}) {
        TGPPen pen(width == 1 ? 0xFF102030 : 0xFFE0C000, width);
        int x = 2 + (width == 1 ? 0 : 1), y = 1, rowHeight = 0;
        for (const TSize& size : sizes) {
            if (x + size.cx > 96) x = 2, y += rowHeight + 3, rowHeight = 0;
            g.DrawRectangleI(pen, x, y, size.cx, size.cy);
            x += size.cx + 3;
            rowHeight = std::max(rowHeight, size.cy);
        }
    }
}

// Solid fills: opaque ones at whole pixels (written into rows), and ones the painter must draw
// (translucent, between pixels, a hatch), over each other.
void DrawFills(TGPGraphics& g)
{
    const TGPColor colors[] = {0xFF102030, 0xFFE0C000, 0x80FF0000};  // translucent: painter
    int at = 2;
    for (const TGPColor color : colors) {
        TGPSolidBrush brush(color);
        for (const TSize size : {TSize{1, 1}, TSize{1, 30}, TSize{40, 1}, TSize{25, 12}, TSize{60, 50}}) {
            g.FillRectangleI(brush, at, at / 2, size.cx, size.cy);
            at += 4;
        }
        g.FillRectangle(brush, float(at) + 0.5f, 40.0f, 10.0f, 10.5f);  // between pixels: painter
    }
    TGPHatchBrush hatch(HatchStyleCross, 0xFF000000, 0xFFFFFFFF);  // not solid: painter
    g.FillRectangleI(hatch, 70, 10, 20, 20);
}

// Point symbols: small circles and ellipses at whole pixels (from their stamps), filled or
// outlined, many over each other and across the clips, at sizes from one pixel to the largest
// stamped; and ones the painter must draw (between pixels, translucent, a wide pen, too large).
template <bool Outlines>
void DrawEllipses(TGPGraphics& g)
{
    const TGPSolidBrush red(0xFFFF0000), olive(0xFF808000);
    const TGPPen black(0xFF000000, 1), thin(0xFF2040C0, 0.5f);
    const TSize sizes[] = {{1, 1}, {2, 2}, {3, 5}, {8, 8}, {9, 9}, {8, 14}, {17, 11}, {30, 30}, {64, 40}};
    for (int i = 0; i < 40; ++i) {
        const TSize size = sizes[i % 9];
        const int x = (i * 37) % 90 - 4, y = (i * 23) % 70 - 3;
        if (Outlines)
            g.DrawEllipseI(i % 3 ? black : thin, x, y, size.cx, size.cy);
        else
            g.FillEllipseI(i % 2 ? red : olive, x, y, size.cx, size.cy);
    }
    if (Outlines) {
        g.DrawEllipseI(TGPPen(0xFF00FF00, 3), 50, 10, 9, 9);  // wide: painter
        g.DrawEllipseI(black, 2, 2, 80, 70);                   // too large: painter
    } else {
        g.FillEllipse(red, 10.5f, 20, 8, 8);                      // between pixels: painter
        g.FillEllipseI(TGPSolidBrush(0x80FF0000), 40, 40, 8, 8);  // translucent: painter
        g.FillEllipseI(olive, 2, 2, 80, 70);                      // too large: painter
    }
}

// Round lines as a chart draws them, filled as their outlines: a sawtooth at whole pixels, a ragged
// wide line at fractions, sharp turns and spikes, lines past the surface, one drawn over another;
// translucent ones and those under a scaled graphics go through the painter.
void DrawRoundLines(TGPGraphics& g)
{
    std::vector<TGPPointF> saw, ragged;
    for (int i = 0; i < 120; ++i) saw.push_back({float(2 + i * 96 / 120), std::round(6 + float(i % 30) * 2.1f)});
    for (int i = 0; i < 90; ++i) ragged.push_back({-4 + float(i) * 1.17f, 20 + float((i * 7919) % 53) + 0.37f * float(i % 5)});
    const std::vector<TGPPointF> zigzag{{5, 40}, {20, 10}, {35, 60}, {50, 12}, {65, 58}, {80, 20}, {80, 20}, {10, 21}};
    const std::vector<TGPPointF> spikes{{40, 78}, {41, 10}, {42, 70}, {44, 12}, {45.5f, 68}, {45.5f, 68.0001f}};
    const std::vector<TGPPointF> past{{-20, -10}, {50, 40}, {130, 5}, {90, 95}};
    const auto line = [&](TGPColor color, float width, const std::vector<TGPPointF>& points) {
        TGPPen pen(color, width);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        g.DrawLines(pen, points.data(), int(points.size()));
    };
    line(0xFF8000FF, 2, saw);
    line(0xFF00FF40, 5.5f, ragged);
    line(0xFF102030, 7, zigzag);
    line(0xFFFFFFFF, 2.5f, spikes);
    line(0xFFE0C000, 3, past);
    line(0x80FF0000, 3, saw);  // translucent: painter
    g.ScaleWorldTransform(0.75f, 0.75f);  // scaled: painter
    line(0xFF0000C0, 2, zigzag);
}

// Polygons filled and outlined in round-joined pens: a 3-D line's plane at several places (its
// runs learned once and moved), a polygon crossing itself, a repeated corner, one of no area, one
// past the surface, one far larger than it, a pen far wider than the figure, and ones the painter
// keeps (translucent, mitred).
void DrawRoundPolygons(TGPGraphics& g)
{
    const auto polygon = [&](TGPColor fill, TGPColor line, float width, const std::vector<TPoint>& pts,
                             TGPLineJoin join = LineJoinRound) {
        TGPSolidBrush brush(fill);
        TGPPen pen(line, width);
        pen.SetLineJoin(join);
        g.FillDrawPolygonI(&brush, &pen, pts.data(), int(pts.size()));
    };
    // Far larger than the surface (worked out whole, its millions of rows took minutes and gigabytes),
    // and a pen far wider than the figures kept by shape: first, as they cover most of the surface.
    polygon(0xFF406040, 0xFFA0A0A0, 2, {{-1500000, -1400000}, {1600000, 1480000}, {45, 1500000}});
    polygon(0xFF204080, 0xFF806020, 150, {{30, 95}, {70, 100}, {50, 130}});
    for (const TPoint at : {TPoint{10, 30}, TPoint{11, 30}, TPoint{40, 52}, TPoint{93, 70}})
        polygon(0xFF4060C0, 0xFF000000, 2,
                {{at.X, at.Y}, {at.X + 1, at.Y - 20}, {at.X + 9, at.Y - 27}, {at.X + 8, at.Y - 7}});
    polygon(0xFFC04020, 0xFF20A020, 3, {{60, 10}, {95, 14}, {70, 40}, {80, 12}});
    polygon(0xFF808000, 0xFF0000FF, 5.5f, {{20, 60}, {20, 60}, {50, 75}, {5, 78}});
    polygon(0xFF00FFFF, 0xFFFF00FF, 2, {{30, 40}, {60, 40}, {45, 40}});
    polygon(0xFFFFFFFF, 0xFF102030, 2.5f, {{-10, -5}, {30, -2}, {12, 18}});
    polygon(0x80FF0000, 0x80000000, 3, {{50, 50}, {90, 60}, {70, 78}});
    polygon(0xFF00FF00, 0xFF000000, 3, {{5, 5}, {25, 8}, {15, 25}}, LineJoinMiter);
    // An opaque fill under an outline the rows cannot take, and a hatch under one they can: the
    // fill is not blended twice.
    polygon(0xFFE0E000, 0x80000080, 3, {{8, 40}, {28, 44}, {18, 58}});
    TGPHatchBrush hatch(HatchStyleVertical, 0xFF800000, 0xFFFFFFFF);
    TGPPen round(0xFF008080, 2);
    round.SetLineJoin(LineJoinRound);
    const TPoint hatched[] = {{70, 20}, {95, 30}, {75, 45}};
    g.FillDrawPolygonI(&hatch, &round, hatched, 3);
    TGPPen outline(0xFF600060, 2);
    outline.SetLineJoin(LineJoinRound);
    const TGPPointF corners[] = {{62.5f, 62}, {97, 66.25f}, {85, 79}};
    g.DrawPolygon(outline, corners, 3);
    // At odd 128ths of a pixel (a world moved by such a fraction), whose points the painter rounds
    // to 64ths away from zero where they lie, not where the figure starts: a fill and a frame with
    // corners left of and above their first.
    g.TranslateWorldTransform(1.0f / 128, 3.0f / 128);
    const TGPSolidBrush fill(0xFF30A060);
    const TPoint kite[] = {{50, 10}, {80, 60}, {10, 70}, {30, 30}};
    g.FillDrawPolygonI(&fill, nullptr, kite, 4);
    TGPPen frame(0xFF000000, 3);
    frame.SetLineJoin(LineJoinRound);
    const TPoint ell[] = {{50, 15}, {80, 15}, {80, 55}, {15, 55}, {15, 40}, {50, 40}};
    g.FillDrawPolygonI(nullptr, &frame, ell, 6);
}

// Pictures stretched without smoothing (sampled into rows), and ones the painter must draw (smoothed,
// with alpha, at a broken position), over each other and past the surface.
void DrawStretchedPictures(TGPGraphics& g)
{
    TBitmap picture(23, 17, pf32bit);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            picture.Canvas()->Handle()->SetPixel(x, y, static_cast<TColor>(RGB(x * 11, y * 15, (x * y * 7) & 255)));
    const TGPBitmap image(picture);
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    g.DrawImageRectI(image, 3, 2, 92, 68);                    // up by broken factors
    g.DrawImageRectI(image, 10, 5, 46, 34);                   // up by two
    g.DrawImageRectI(image, 4, 40, 11, 8);                    // down
    g.DrawImageRectRectI(image, 60, 8, 59, 69, 5, 3, 13, 9);  // a part
    g.DrawImageRectI(image, -30, -20, 110, 70);               // past the top left
    g.DrawImageRectRectI(image, 70, 50, 70, 50, 2, 2, 21, 15);  // past the bottom right
    g.TranslateWorldTransform(0.5f, 0);                       // between pixels: painter
    g.DrawImageRectI(image, 20, 30, 40, 20);
    g.TranslateWorldTransform(-0.5f, 0);
    const TGPBitmap keyed(picture, static_cast<TColor>(RGB(0, 0, 0)));  // with alpha: painter
    g.DrawImageRectI(keyed, 50, 20, 30, 30);
    g.SetInterpolationMode(InterpolationModeHighQuality);     // smoothed: painter
    g.DrawImageRectI(image, 5, 50, 40, 25);
}

// Single lines in solid opaque colours at whole pixels and at 64ths of one (stamped from their
// glyphs, twice: the second time from the kept stamps), aliased text among them, and texts the
// painter draws (translucent, two lines, a place between 64ths), over each other.
void DrawTexts(TGPGraphics& g)
{
    struct Label {
        const char* family;
        float em;
        int style;
        TGPColor color;
        float x, y;
        const char* text;
        bool aliased;
    };
    const Label labels[] = {
        {"Arial", 11, FontStyleRegular, 0xFF000000, 4, 3, "-100", false},
        {"Arial", 12, FontStyleBold, 0xFF202080, 30.5f, 12.25f, "AVATAR fij", false},
        {"Times New Roman", 9, FontStyleItalic, 0xFFFFFF00, -6, 22.75f, "Wij 1.5E3", false},
        {"Courier New", 20, FontStyleRegular, 0xFFFF0080, 40.125f, 28, "X-Value", false},
        {"Arial", 40, FontStyleBold, 0xFF00F040, 70, 36.5f, "Qg", false},
        {"Arial", 13, FontStyleRegular, 0xFFFF0000, 8, 52, "12:30", true},
        {"Arial", 11, FontStyleRegular, 0xFF1E3C5A, 40, 64.5f, "\xc3\x9c" "ber \xe2\x82\xac \xe4\xb8\xad", false},
        {"Arial", 11, FontStyleRegular, 0x80FF0000, 10, 40, "translucent", false},  // painter
        {"Arial", 11, FontStyleRegular, 0xFF000000, 60, 2, "two\nlines", false},    // painter
        {"Arial", 11, FontStyleRegular, 0xFF004000, 44.3f, 56, "0.3", false},       // painter
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const Label& l : labels) {
            const TGPFont font(l.family, l.em, l.style, UnitPixel);
            g.SetTextRenderingHint(l.aliased ? TextRenderingHintSingleBitPerPixelGridFit : TextRenderingHintAntiAlias);
            g.DrawString(l.text, font, MakeRect(l.x + 3 * float(pass), l.y + float(pass), 0, 0), nullptr,
                         TGPSolidBrush(l.color));
        }
}

// How many pixels of a differ from b's, of the same size.
int PixelsApart(const QImage& a, const QImage& b)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) apart += a.pixel(x, y) != b.pixel(x, y);
    return apart;
}

struct Apart {
    int pixels = 0, most = 0, changed = 0;
};

// How far drawn is from other, and how many of its pixels the drawing changed from before.
Apart Compare(const QImage& drawn, const QImage& other, const QImage& before)
{
    Apart apart;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = other.pixel(x, y);
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            apart.pixels += most > 0;
            apart.most = std::max(apart.most, most);
            apart.changed += a != before.pixel(x, y);
        }
    return apart;
}

// The scene drawn on a bitmap's own rows (where the shortcuts apply) against the same on a
// painter's device (where they never do), on a background that shows every blend.
Apart DrawnBothWays(const GPScene& scene, TPixelFormat format, const std::function<void(TGPGraphics&)>& draw)
{
    Surface rows(100, 80, format);
    Background(rows.dc, 100, 80);
    QImage general(100, 80, format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32);
    {
        QPainter p(&general);
        auto dc = CreatePainterDC(p, general.size());
        Background(dc.get(), 100, 80);
        draw(*Graphics(dc.get(), scene));
    }
    const QImage before = BitmapImage(*rows.bmp).copy();
    draw(*Graphics(rows.dc, scene));
    return Compare(BitmapImage(*rows.bmp), general, before);
}

// Every scene in both pixel formats: at least changed pixels drawn, at most pixels apart from the
// painter's drawing by at most most levels.
void ExpectEveryScene(void (*draw)(TGPGraphics&), int changed, int pixels, int most)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const GPScene& scene : gpScenes) {
            SCOPED_TRACE(std::string(scene.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const Apart apart = DrawnBothWays(scene, format, draw);
            EXPECT_GT(apart.changed, changed);
            EXPECT_LE(apart.pixels, pixels);
            EXPECT_LE(apart.most, most);
        }
}

TEST(GdiPlusFastPaths, AxisLinesWrittenIntoRowsMatchThePaintersStroke) { ExpectEveryScene(DrawAxisLines, 1000, 0, 0); }

// Fills are the painter's pixels. An outline's curve is flattened by the painter from points that
// round a little differently at each place: a level apart (at most two) at scattered pixels of the
// rings, about one in six of those drawn; an outline a pixel out would be far more.
TEST(GdiPlusFastPaths, EllipsesStampedIntoRowsMatchThePaintersDrawing)
{
    ExpectEveryScene(DrawEllipses<false>, 2000, 0, 0);
    ExpectEveryScene(DrawEllipses<true>, 800, 500, 2);
}

TEST(GdiPlusFastPaths, SolidFillsWrittenIntoRowsMatchThePaintersFill) { ExpectEveryScene(DrawFills, 1500, 0, 0); }

TEST(GdiPlusFastPaths, TextsStampedIntoRowsAreThePaintersPixels)
{
    ExpectEveryScene(DrawTexts, 800, 0, 0);
    // The fonts above are drawn from stamps on a bitmap's rows, or the comparison shows nothing.
    QPainter::RenderHints hints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    TGlyphMasks masks;
    std::vector<TGlyphStamp> stamps;
    const TGPFont font("Arial", 11, FontStyleRegular, UnitPixel);
    EXPECT_TRUE(masks.Stamps(ShapeLine("-100", font.impl()->Make(11, 96, true), nullptr), hints, stamps));
    EXPECT_FALSE(stamps.empty());
}

TEST(GdiPlusFastPaths, PicturesStretchedIntoRowsMatchThePainter) { ExpectEveryScene(DrawStretchedPictures, 2500, 0, 0); }

TEST(GdiPlusFastPaths, RoundLinesWrittenIntoRowsMatchThePaintersFill) { ExpectEveryScene(DrawRoundLines, 2500, 0, 0); }
// A polygon's round outline is taken into the rows from the whole pixel under its first point, and
// an arc is cut into chords by where its points fall: the painter's fill of the outline taken from
// the world's origin cuts the half turn at the end of the polygon of no area otherwise, a pixel
// and its neighbours a little apart.
TEST(GdiPlusFastPaths, RoundPolygonsWrittenIntoRowsMatchThePaintersFill) { ExpectEveryScene(DrawRoundPolygons, 1000, 3, 24); }

// Polygons filled in solid brushes and outlined in a hairline pen a pixel wide: a 3-D line's planes
// sheared either way, the zero-width quads of a crowded 3-D area, a row-high plane, a shallow and a
// steep side, a triangle, a polygon crossing itself, one past the surface, one with a point repeated,
// and ones the painter keeps (a translucent fill, a translucent pen, a pen wider than a pixel).
void DrawHairlinePolygons(TGPGraphics& g)
{
    const auto polygon = [&](TGPColor fill, TGPColor line, float width, const std::vector<TPoint>& pts) {
        TGPSolidBrush brush(fill);
        TGPPen pen(line, width);
        g.FillDrawPolygonI(fill ? &brush : nullptr, &pen, pts.data(), int(pts.size()));
    };
    polygon(0xFF808000, 0xFF000080, 1, {{30, 10}, {30, 40}, {42, 31}, {42, 1}});
    polygon(0xFF008000, 0xFF000080, 1, {{50, 60}, {50, 20}, {38, 11}, {38, 51}});
    polygon(0, 0xFF800000, 1, {{20, 75}, {20, 30}, {20, 34}, {20, 75}});
    polygon(0, 0xFF800000, 1, {{22, 10}, {22, 50}, {22, 45}, {22, 10}});
    polygon(0xFFC04020, 0xFF202020, 1, {{60, 40}, {60, 41}, {80, 26}, {80, 25}});
    polygon(0xFF4060C0, 0xFF000000, 1, {{5, 5}, {37, 9}, {29, 33}, {3, 26}});
    polygon(0xFF20A0A0, 0xFF000000, 1, {{62, 50}, {97, 77}, {70, 79}});
    polygon(0xFFE0E000, 0xFF102030, 1, {{40, 30}, {52, 66}, {22, 44}, {58, 44}, {28, 66}});
    polygon(0xFF00FF00, 0xFF000000, 1, {{85, 60}, {130, 70}, {90, 95}});
    polygon(0xFFFF00FF, 0xFF000000, 1, {{70, 5}, {70, 5}, {95, 12}, {88, 30}});
    polygon(0x80FF0000, 0xFF000000, 1, {{10, 50}, {30, 52}, {14, 70}});
    polygon(0xFF0000FF, 0x80000000, 1, {{60, 5}, {75, 8}, {64, 20}});
    polygon(0xFF00FFFF, 0xFF000000, 2, {{80, 40}, {96, 44}, {86, 56}});
    // A side falling back whose step is odd; and triangle caps, and caps unlike at the two ends,
    // which the painter draws on an outline a pixel wide.
    polygon(0, 0xFF000000, 1, {{50, 2}, {5, 23}, {50, 23}});
    for (const auto& [start, end] :
         {std::pair{LineCapTriangle, LineCapTriangle}, std::pair{LineCapFlat, LineCapRound}}) {
        TGPSolidBrush brush(0xFF806040);
        TGPPen pen(0xFF000000, 1);
        pen.SetLineCap(start, end, DashCapFlat);
        const TPoint quad[] = {{58, 62}, {90, 66}, {82, 79}, {56, 73}};
        g.FillDrawPolygonI(&brush, &pen, quad, 4);
    }
}

// Filled and outlined in the rows, the painter's pixels: a hairline shares each pixel along it
// between the two across, stepping across in 65536ths of a pixel (each step cut towards zero, a
// level apart at pixels along the steeper sides otherwise; the half step to the first pixel's
// centre rounded to nearest, a level apart along the side falling back). A side reaching past the
// surface, whose steps the painter starts where it comes in (2 levels apart), corners off whole
// pixels (pixel centres half-way) and caps the painter draws on the outline (142 levels) are left
// to it.
TEST(GdiPlusFastPaths, HairlinePolygonsWrittenIntoRowsMatchThePainter)
{
    ExpectEveryScene(DrawHairlinePolygons, 1500, 0, 0);
}

// A 3-D line's plane (a depth of 45 degrees) handed over with its fill in pieces (none, the upper,
// the lower, both, whole), each at two places: its covers are kept by shape, pieces and all, and
// moved. Every scene the rows take (with pixel centres half-way the painter draws each quad whole):
// the pixels of its pieces filled and its outline drawn alone.
TEST(GdiPlusFastPaths, HairlinedQuadsInPiecesMatchTheirPiecesDrawnAlone)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    std::vector<TGPHairlinedQuad> quads;
    for (const int again : {0, 1})
        for (int pieces = 0; pieces < 5; ++pieces) {
            const int x = 5 + 18 * pieces, y = 22 + 33 * again;
            TGPHairlinedQuad& q = quads.emplace_back();
            q.color = 0xFF4466A3;
            const TPoint corners[4] = {{x, y}, {x, y + 20}, {x + 10, y + 10}, {x + 10, y - 10}};
            const TPoint upper[4] = {{x, y}, {x, y + 4}, {x + 10, y - 6}, {x + 10, y - 10}};
            const TPoint lower[4] = {{x, y + 15}, {x, y + 20}, {x + 10, y + 10}, {x + 10, y + 5}};
            std::copy(corners, corners + 4, q.corners);
            const TPoint* const fills[5][2] = {{}, {upper}, {lower}, {upper, lower}, {corners}};
            q.fillPieces = pieces == 0 ? 0 : pieces == 3 ? 2 : 1;
            for (int k = 0; k < q.fillPieces; ++k) std::copy(fills[pieces][k], fills[pieces][k] + 4, q.pieces[k]);
        }
    const auto draw = [&](const GPScene& scene, TPixelFormat format, bool together) {
        auto surface = std::make_unique<Surface>(100, 80, format);
        Background(surface->dc, 100, 80);
        const auto g = Graphics(surface->dc, scene);
        const TGPPen pen(0xFF000000, 1);
        if (together) {
            g->FillHairlinedQuadsI(quads, pen);
            return surface;
        }
        for (const TGPHairlinedQuad& q : quads) {
            const TGPSolidBrush brush(q.color);
            for (int k = 0; k < q.fillPieces; ++k) g->FillDrawPolygonI(&brush, nullptr, q.pieces[k], 4);
            g->FillDrawPolygonI(nullptr, &pen, q.corners, 4);
        }
        return surface;
    };
    // A clip of one rectangle through some quads: their kept covers cut to it.
    std::vector<GPScene> scenes(std::begin(gpScenes), std::end(gpScenes));
    scenes.push_back({"a clip through some quads", {}, {}, {}, {}, {8, 15, 60, 40}, PixelOffsetModeHighQuality});
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const GPScene& scene : scenes) {
            if (scene.offset == PixelOffsetModeNone) continue;
            SCOPED_TRACE(std::string(scene.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const auto together = draw(scene, format, true), alone = draw(scene, format, false);
            EXPECT_EQ(PixelsApart(BitmapImage(*together->bmp), BitmapImage(*alone->bmp)), 0);
        }
}

void ClipToPolygon(TGPGraphics& g, const TGPPointF* corners, int count)
{
    TGPGraphicsPath shape;
    shape.AddPolygon(corners, count);
    g.SetClipPath(shape);
}

// A 3-D chart box's clip (slanted sides top left and bottom right) and planes along its slanted
// sides, whose boxes cross them: through a side, the pen's edge pixels over it, the pen within the
// set-up's margin of it, and clear of it. The rows take those the clip holds whole with that
// margin, the painter the others. With pixel centres on whole coordinates, a round outline's
// closing arc is cut into chords from the whole pixel under its first point: a level or two apart
// there, a pixel or two a plane.
void DrawPlanesAlongASlantedClip(TGPGraphics& g)
{
    const TGPPointF box[] = {{10, 75}, {10, 45}, {50, 5}, {95, 5}, {95, 35}, {55, 75}};
    ClipToPolygon(g, box, 6);
    const TGPSolidBrush fill(0xFF30A060);
    TGPPen pen(0xFF802020, 2);
    pen.SetLineJoin(LineJoinRound);
    // Along x + y = 55 and x + y = 130, a plane's nearest corners `in` past them (a diagonal's
    // steps: 2 is 1.4 pixels, the pen's edge pixels over the side; 4 is 2.8, within the pen's reach
    // and the margin; 5 is 3.5, beyond).
    const int x0[] = {12, 22, 32, 42}, in[] = {-3, 2, 4, 5};
    for (std::size_t i = 0; i < 4; ++i) {
        const int x = x0[i], y = 55 + in[i] - x;
        const TPoint plane[] = {{x, y}, {x + 1, y + 14}, {x + 9, y + 6}, {x + 8, y - 8}};
        g.FillDrawPolygonI(&fill, &pen, plane, 4);
        const int u = x0[i] + 50, v = 130 - in[i] - u;
        const TPoint facing[] = {{u, v}, {u - 1, v - 14}, {u - 9, v - 6}, {u - 8, v + 8}};
        g.FillDrawPolygonI(&fill, &pen, facing, 4);
    }
    // A 3-D area's zero-width quads in a mitred hairline pen, an end `in` steps past a slanted side:
    // across it, on it, and 1, 2 and 5 steps inside. Written into the rows, an upright reaches a
    // pixel past its line and ends, whatever the pen's join.
    const TGPPen hairline(0xFF000000, 1);
    const int uprightIn[] = {-2, 0, 1, 2, 5};
    for (std::size_t i = 0; i < std::size(uprightIn); ++i) {
        const int x = 15 + 7 * int(i), top = 55 + uprightIn[i] - x, u = x + 45, bottom = 130 - uprightIn[i] - u;
        for (const auto [at, from, to] : {std::tuple{x, top, top + 12}, std::tuple{u, bottom - 12, bottom}}) {
            const TPoint upright[] = {{at, to}, {at, from}, {at, from + 5}, {at, to}};
            if (!g.UprightHairlinePolygonI(&fill, hairline, upright)) g.FillDrawPolygonI(&fill, &hairline, upright, 4);
        }
    }
    // A wide round-joined pen of a solid brush, its corners 4 and 8 steps inside the right side:
    // the painter strokes it as its round outline, which reaches past the side from the first.
    TGPPen brushed(0xFF000000, 8);
    const TGPSolidBrush ink(0xFF2040C0);
    brushed.SetBrush(ink);
    brushed.SetLineJoin(LineJoinRound);
    for (const int inside : {4, 8}) {
        const int u = 88, v = 130 - inside - u;
        const TPoint plane[] = {{u, v}, {u - 1, v - 14}, {u - 9, v - 6}, {u - 8, v + 8}};
        g.FillDrawPolygonI(&fill, &brushed, plane, 4);
    }
}

// A clip that is a star (a polygon crossing itself, its centre a hole under the alternate rule):
// its corners all turn alike, yet it is no convex shape, so nothing inside its hole is drawn.
void DrawUnderAStarClip(TGPGraphics& g)
{
    TGPPointF star[5];
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 4 * M_PI / 5;
        star[k] = {float(50 + 38 * std::cos(a)), float(42 + 38 * std::sin(a))};
    }
    ClipToPolygon(g, star, 5);
    const TGPSolidBrush fill(0xFF30A060);
    TGPPen pen(0xFF802020, 2);
    pen.SetLineJoin(LineJoinRound);
    const TPoint hole[] = {{46, 40}, {54, 40}, {54, 48}, {46, 48}};
    g.FillDrawPolygonI(&fill, &pen, hole, 4);
    const TPoint across[] = {{5, 20}, {95, 20}, {95, 30}, {5, 30}};
    g.FillDrawPolygonI(&fill, &pen, across, 4);
}

TEST(GdiPlusFastPaths, PlanesAlongASlantedClipMatchThePaintersFill)
{
    ExpectEveryScene(DrawPlanesAlongASlantedClip, 600, 16, 2);
}

// A 3-D area's zero-width quads and planes in a hairline pen down to the box's floor beside its
// slanted corner (the floor y = 75, the slanted side x + y = 130 from (55, 75)): the floor crosses
// them, the slanted side passes a step or more off their ends, or crosses them.
void DrawUprightsBesideTheFloorsCorner(TGPGraphics& g)
{
    const TGPPointF box[] = {{10, 75}, {10, 45}, {50, 5}, {95, 5}, {95, 35}, {55, 75}};
    ClipToPolygon(g, box, 6);
    const TGPSolidBrush fill(0xFF30A060);
    const TGPPen hairline(0xFF000000, 1);
    for (int x = 44; x <= 57; ++x)
        for (const int bottom : {74, 75, 76}) {
            const int top = 40 + (x * 7) % 13;
            const TPoint upright[] = {{x, bottom}, {x, top}, {x, top + 6}, {x, bottom}};
            if (!g.UprightHairlinePolygonI(&fill, hairline, upright)) g.FillDrawPolygonI(&fill, &hairline, upright, 4);
        }
    // Quads into the next column and planes along the depth, down to the floor.
    for (int x = 40; x <= 56; x += 2) {
        const TPoint into[] = {{x, 75}, {x, 50 + x % 7}, {x + 1, 47 + x % 5}, {x + 1, 75}};
        g.FillDrawPolygonI(&fill, &hairline, into, 4);
        const TPoint plane[] = {{x, 60}, {x, 74}, {x + 3, 71}, {x + 3, 57}};
        g.FillDrawPolygonI(&fill, &hairline, plane, 4);
    }
}

TEST(GdiPlusFastPaths, UprightsDownToTheFloorBesideItsSlantedCornerMatchThePainter)
{
    ExpectEveryScene(DrawUprightsBesideTheFloorsCorner, 300, 0, 0);
}

// The 3-D box's clip and shapes across its floor beside its slanted corner, `far` units along x:
// fills of a wedge and a bar, a plane and an upright in a hairline pen.
void DrawAcrossTheFloor(TGPGraphics& g, int far)
{
    const auto at = [far](float x, float y) { return TGPPointF{float(far) + x, y}; };
    const TGPPointF box[] = {at(10, 75), at(10, 45), at(50, 5), at(95, 5), at(95, 35), at(55, 75)};
    ClipToPolygon(g, box, 6);
    const TGPSolidBrush fill(0xFF30A060);
    const TPoint wedge[] = {{far + 40, 60}, {far + 48, 60}, {far + 40, 79}};
    g.FillDrawPolygonI(&fill, nullptr, wedge, 3);
    const TPoint bar[] = {{far + 20, 60}, {far + 30, 60}, {far + 30, 79}, {far + 20, 79}};
    g.FillDrawPolygonI(&fill, nullptr, bar, 4);
    const TGPPen hairline(0xFF000000, 1);
    const TPoint plane[] = {{far + 30, 70}, {far + 30, 50}, {far + 36, 45}, {far + 36, 78}};
    g.FillDrawPolygonI(&fill, &hairline, plane, 4);
    const TPoint upright[] = {{far + 45, 79}, {far + 45, 60}, {far + 45, 62}, {far + 45, 79}};
    if (!g.UprightHairlinePolygonI(&fill, hairline, upright)) g.FillDrawPolygonI(&fill, &hairline, upright, 4);
}

// Far from the device's origin (the viewport moved back onto the bitmap), the same pixels as near
// it, in the rows as through the painter: the rectangle a clip leaves along its floor is not cut
// where some bound on "everything" lies.
TEST(GdiPlusFastPaths, ShapesAcrossTheFloorFarOutAreThoseNearTheOrigin)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    Apart near;
    for (const int far : {0, 4194000, 4194300, 8000000}) {
        SCOPED_TRACE(far);
        const GPScene scene{"far out", {-far, 0}, {}, {}, {}, {}, PixelOffsetModeHighQuality};
        const Apart apart = DrawnBothWays(scene, pf32bit, [far](TGPGraphics& g) { DrawAcrossTheFloor(g, far); });
        EXPECT_EQ(apart.pixels, 0);
        if (far == 0)
            near = apart;
        else
            EXPECT_EQ(apart.changed, near.changed);
    }
    EXPECT_GT(near.changed, 300);
}

// A clip whose slanted corner and floor lie on the bitmap but whose other sides reach far past it
// (ten billion units) leaves a bar across the floor as a clip just past the bitmap does, in the
// rows and through the painter.
TEST(GdiPlusFastPaths, ABarUnderAClipReachingFarOutIsThatUnderANearOne)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const GPScene& plain = gpScenes[0];
    Apart near;
    for (const float reach : {200.0f, 1e10f}) {
        SCOPED_TRACE(reach);
        const Apart apart = DrawnBothWays(plain, pf32bit, [reach](TGPGraphics& g) {
            const TGPPointF box[] = {{-reach, 75}, {-reach, -reach}, {95, -reach}, {95, 35}, {55, 75}};
            ClipToPolygon(g, box, 5);
            const TGPSolidBrush fill(0xFF30A060);
            const TPoint bar[] = {{20, 60}, {30, 60}, {30, 79}, {20, 79}};
            g.FillDrawPolygonI(&fill, nullptr, bar, 4);
        });
        EXPECT_EQ(apart.pixels, 0);
        if (reach < 1000)
            near = apart;
        else
            EXPECT_EQ(apart.changed, near.changed);
    }
    EXPECT_EQ(near.changed, 10 * 15);
}

TEST(GdiPlusFastPaths, NothingIsDrawnInAStarClipsHole) { ExpectEveryScene(DrawUnderAStarClip, 100, 0, 0); }

// Lines of pens far wider than the surface (a chart's legend draws its series' pen so) and of wide
// pens along lines far longer than it: their stamps are learned only where they show, on no more
// scratch than the surface, and are the painter's pixels.
void DrawWidePens(TGPGraphics& g)
{
    const auto line = [&](TGPColor color, float width, TGPLineCap cap, float x1, float y1, float x2, float y2) {
        TGPPen pen(color, width);
        pen.SetLineCap(cap, cap, DashCapFlat);
        g.DrawLine(pen, x1, y1, x2, y2);
    };
    line(0xFF40A040, 2000, LineCapSquare, 30, 40, 30, 50);
    line(0xFF804080, float(1 << 20), LineCapFlat, 40, 40, 60, 40);
    line(0xFF40A0F0, 2000, LineCapFlat, 10, 70, 30, 70);
    line(0xFF2080C0, 30, LineCapFlat, -3000, 20, 3000, 20);
    line(0xFFC04020, 12, LineCapRound, 75, -5000, 75, 5000);
}

TEST(GdiPlusFastPaths, WidePensLearnedWhereTheyShowMatchThePaintersStroke)
{
    tvgpdraw::TakeLargestStampScratch();
    ExpectEveryScene(DrawWidePens, 2000, 0, 0);
    EXPECT_LE(tvgpdraw::TakeLargestStampScratch(), 100 * 80);
}

// On the same bitmap's rows, with only the round outlines' row fill switched off: the painter fills
// them, and every pixel is the same.
TEST(GdiPlusFastPaths, RoundLinesWithoutTheRowFillAreTheSamePixels)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const auto draw = [](const GPScene& scene, TPixelFormat format, bool rows) {
        auto surface = std::make_unique<Surface>(100, 80, format);
        Background(surface->dc, 100, 80);
        tvgdiplus::SetRoundLineRows(rows);
        DrawRoundLines(*Graphics(surface->dc, scene));
        tvgdiplus::SetRoundLineRows(true);
        return surface;
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const GPScene& scene : gpScenes) {
            SCOPED_TRACE(std::string(scene.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const auto filled = draw(scene, format, true), painted = draw(scene, format, false);
            EXPECT_EQ(PixelsApart(BitmapImage(*filled->bmp), BitmapImage(*painted->bmp)), 0);
        }
}

// The rows' AVX2 loops against the plain ones they stand in for (on a processor without AVX2 both
// runs take the plain loops): every scene that writes into rows, the same pixels.
TEST(GdiPlusFastPaths, RowsWithoutAvx2AreTheSamePixels)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const auto draw = [](void (*scene)(TGPGraphics&), const GPScene& at, TPixelFormat format, bool avx2) {
        auto surface = std::make_unique<Surface>(100, 80, format);
        Background(surface->dc, 100, 80);
        DCSetAvx2Rows(avx2);
        scene(*Graphics(surface->dc, at));
        DCSetAvx2Rows(true);
        return surface;
    };
    for (void (*scene)(TGPGraphics&) : {DrawAxisLines, DrawFills, DrawStretchedPictures, DrawRoundLines, DrawRoundPolygons})
        for (const TPixelFormat format : {pf32bit, pf24bit})
            for (const GPScene& at : gpScenes) {
                SCOPED_TRACE(std::string(at.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
                const auto wide = draw(scene, at, format, true), plain = draw(scene, at, format, false);
                EXPECT_EQ(PixelsApart(BitmapImage(*wide->bmp), BitmapImage(*plain->bmp)), 0);
            }
}

// Column rectangles blended together (a grid's column lines, a crowded line's strokes) against each
// blended alone, in turn: the same pixels, whether the columns share rows (a core), share none,
// cross each other's spans again and again with one coverage or several, or meet short ends.
TEST(GdiPlusFastPaths, ColumnsBlendedTogetherAreTheSamePixelsAsEachAlone)
{
    // A stroke down column x from y0 to y1, half covering x - 1 and x, with ends of a quarter.
    const auto stroke = [](std::vector<TCoverRect>& rects, int x, int y0, int y1, int cover) {
        const int top = std::min(y0, y1), bottom = std::max(y0, y1);
        rects.push_back({x - 1, top + 1, 2, bottom - top - 1, cover});
        rects.push_back({x - 1, top, 2, 1, cover / 2});
        rects.push_back({x - 1, bottom, 2, 1, cover / 2});
    };
    struct Case {
        const char* name;
        std::function<void(std::vector<TCoverRect>&)> rects;
    };
    const Case cases[] = {
        {"grid columns sharing every row", [&](auto& r) { for (int x = 4; x < 96; x += 3) r.push_back({x, 2, 2, 76, 128}); }},
        {"crowded columns crossing their spans",
         [&](auto& r) {
             for (int x = 5; x < 95; ++x) {
                 const int low = 10 + (x * 7) % 30, high = low + 10 + (x * 13) % 35;
                 for (int k = 0; k < 4; ++k) stroke(r, x, k % 2 ? high : low, k % 2 ? low : high, 128);
                 stroke(r, x, low, (low + high) / 2, 128);
             }
         }},
        {"one column, coverages of several kinds",
         [&](auto& r) {
             for (int k = 0; k < 6; ++k) stroke(r, 50, 5 + k, 70 - 3 * k, 60 + 30 * k);
         }},
        {"columns of several widths and single pixels",
         [&](auto& r) {
             for (int x = 10; x < 90; x += 2) {
                 r.push_back({x, 5 + x % 17, 1 + x % 2, 30 + x % 23, 90});
                 r.push_back({x, 20, 1, 1, 200});
                 r.push_back({x, 8 + x % 11, 2, 40, 90});
             }
         }},
    };
    for (const Case& c : cases)
        for (const TPixelFormat format : {pf32bit, pf24bit}) {
            SCOPED_TRACE(std::string(c.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            std::vector<TCoverRect> rects;
            c.rects(rects);
            Surface together(100, 80, format), alone(100, 80, format), plain(100, 80, format);
            for (const Surface* s : {&together, &alone, &plain}) Background(s->dc, 100, 80);
            const QRect clip(0, 0, 100, 80);
            DCBlendDeviceRects(*together.dc, rects, qRgb(20, 90, 200), clip);
            for (const TCoverRect& rect : rects) DCBlendRects(*alone.dc, QPoint(0, 0), {rect}, qRgb(20, 90, 200), clip);
            const Apart apart = Compare(BitmapImage(*together.bmp), BitmapImage(*alone.bmp), BitmapImage(*plain.bmp));
            EXPECT_GT(apart.changed, 60);
            EXPECT_EQ(apart.pixels, 0);
        }
}

// A pixel column pair struck through tables of each channel's n-fold result, as each stroke blends
// it: four colours struck often enough to pay for their tables, then a pair whose right side's
// table is made in the place of its left side's.
TEST(GdiPlusFastPaths, UprightPairsStruckThroughTablesMatchEachStroke)
{
    constexpr int W = 12, H = 4000;
    Surface fast(W, H), slow(W, H);
    Background(fast.dc, W, H);
    Background(slow.dc, W, H);
    const QRect clip(0, 0, W, H);
    const QRgb color = qRgb(37, 141, 203);
    const auto pair = [&](int x, int leftCover, int rightCover) {
        const TUprightStrokes run{0, H, 1};
        ASSERT_TRUE(DCBlendUprightPairs(*fast.dc, x, leftCover, rightCover, std::span(&run, 1), color, clip));
        if (leftCover > 0) DCBlendRects(*slow.dc, QPoint(0, 0), {{x, 0, 1, H, leftCover}}, color, clip);
        if (rightCover > 0) DCBlendRects(*slow.dc, QPoint(0, 0), {{x + 1, 0, 1, H, rightCover}}, color, clip);
    };
    for (const int cover : {101, 111, 121, 131})
        for (int i = 0; i < 4; ++i) pair(0, cover, 0);
    for (int i = 0; i < 4; ++i) pair(2 + 2 * i, 101, 141);
    EXPECT_EQ(PixelsApart(BitmapImage(*fast.bmp), BitmapImage(*slow.bmp)), 0);
}

// A grid's lines drawn in one call, as a colour grid draws its outlines: with the grid's rows on,
// each pixel under its column lines' span is blended once with its lines' joint coverage; off, once
// per line. Lines close enough to share rows and columns, lines ending inside the span, pens of
// several colours and widths, every scene: at most two levels apart, over the whole grid.
TEST(GdiPlusFastPaths, GridLinesBlendedOnceAPixelMatchEachLineInTurn)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    struct Grid {
        const char* name;
        TGPColor color;
        float width;
        int rowStep, columnStep;
        bool shortLines;
    };
    const Grid grids[] = {
        {"black, a row and a column of pixels apart", 0xFF000000, 1, 1, 1, false},
        {"coloured, cells of a few pixels", 0xFF2060C0, 1, 3, 2, false},
        {"white, rows of two, lines ending inside", 0xFFFFFFFF, 1, 2, 3, true},
        {"half a pixel wide", 0xFF804020, 0.5f, 2, 2, false},
    };
    const auto draw = [](const Grid& grid, const GPScene& scene, TPixelFormat format, bool rows) {
        auto surface = std::make_unique<Surface>(100, 80, format);
        Background(surface->dc, 100, 80);
        std::vector<TGPPointF> ends;
        for (int y = 6; y <= 72; y += grid.rowStep) ends.insert(ends.end(), {{3.0f, float(y)}, {95.0f, float(y)}});
        if (grid.shortLines) ends.insert(ends.end(), {{20.0f, 30.0f}, {60.0f, 30.0f}, {40.0f, 20.0f}, {40.0f, 50.0f}});
        for (int x = 3; x <= 95; x += grid.columnStep) ends.insert(ends.end(), {{float(x), 6.0f}, {float(x), 72.0f}});
        TGPPen pen(grid.color, grid.width);
        pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
        DCSetGridRows(rows);
        Graphics(surface->dc, scene)->DrawLineSegments(pen, ends.data(), int(ends.size()));
        DCSetGridRows(true);
        return surface;
    };
    int apart = 0;  // the joint blends were drawn at all
    for (const Grid& grid : grids)
        for (const TPixelFormat format : {pf32bit, pf24bit})
            for (const GPScene& scene : gpScenes) {
                SCOPED_TRACE(std::string(grid.name) + ", " + scene.name + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
                const auto once = draw(grid, scene, format, true), inTurn = draw(grid, scene, format, false);
                const QImage &a = BitmapImage(*once->bmp), &b = BitmapImage(*inTurn->bmp);
                Surface plain(100, 80, format);
                Background(plain.dc, 100, 80);
                const QImage& untouched = BitmapImage(*plain.bmp);
                int most = 0, changed = 0;
                for (int y = 0; y < 80; ++y)
                    for (int x = 0; x < 100; ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                         std::abs(qBlue(p) - qBlue(q))});
                        changed += q != untouched.pixel(x, y);
                        apart += p != q;
                    }
                EXPECT_GT(changed, 2000);
                EXPECT_LE(most, 2);
            }
    EXPECT_GT(apart, 0);
}

// Lines drawn in one call take a line's stamp again for the next line of the same steps: only at
// whole pixels. Lines of one length at whole and half pixels, lengths changing between, along both
// axes (too short for a grid): the pixels of each line drawn alone, in every scene.
TEST(GdiPlusFastPaths, LinesOfOneLengthDrawnTogetherAreEachLineAlone)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    std::vector<TGPPointF> ends;
    for (const float x : {4.0f, 10.0f, 16.5f, 23.0f, 29.5f, 30.0f, 40.0f})
        ends.insert(ends.end(), {{x, 5.0f}, {x, 15.0f}});
    ends.insert(ends.end(), {{50.0f, 5.0f}, {50.0f, 17.0f}, {56.0f, 5.0f}, {56.0f, 17.0f}});
    for (const float y : {30.0f, 34.0f, 37.5f, 41.0f, 44.25f, 48.0f})
        ends.insert(ends.end(), {{6.0f, y}, {60.0f, y}});
    ends.insert(ends.end(), {{6.0f, 55.0f}, {60.0f, 55.5f}, {6.0f, 60.0f}, {60.0f, 60.0f}});
    for (const GPScene& scene : gpScenes) {
        SCOPED_TRACE(scene.name);
        Surface together(100, 80, pf32bit), alone(100, 80, pf32bit), plain(100, 80, pf32bit);
        for (const Surface* s : {&together, &alone, &plain}) Background(s->dc, 100, 80);
        const TGPPen pen(0xFF203040, 1);
        Graphics(together.dc, scene)->DrawLineSegments(pen, ends.data(), int(ends.size()));
        {
            const auto g = Graphics(alone.dc, scene);
            for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
                g->DrawLine(pen, ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
        }
        const Apart apart = Compare(BitmapImage(*together.bmp), BitmapImage(*alone.bmp), BitmapImage(*plain.bmp));
        EXPECT_GT(apart.changed, 300);
        EXPECT_EQ(apart.pixels, 0);
    }
}

// A slanted line and its copies moved by whole pixels (a 3-D ribbon's ends across its depth, row
// under row, overlapping), drawn from one stamp, against each copy drawn alone: in every scene, in
// round and flat caps and 1 to 3 pixels wide, and under a 3-D box's outline as the clip, where the
// copies it holds are stamped and those crossing its slanted sides go through the shape. Copies at
// half pixels, and the line itself at half pixels, are each drawn alone.
TEST(GdiPlusFastPaths, LineCopiesDrawnTogetherAreEachCopyAlone)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const TGPPointF box[] = {{10, 70}, {10, 20}, {25, 5}, {90, 5}, {90, 55}, {75, 70}};
    std::vector<TGPPointF> shifts;
    for (const float dy : {0.0f, 1.0f, 2.0f, 5.0f, 6.0f, 11.0f, 12.5f, 30.0f, 31.0f, 47.0f, 60.0f})
        shifts.push_back({0.0f, dy});
    shifts.insert(shifts.end(), {{-10.0f, 3.0f}, {55.0f, 20.0f}, {20.5f, 9.0f}});
    struct Line {
        float x1, y1, x2, y2;
    };
    for (const Line line : {Line{20, 12, 27, 6}, Line{20.5f, 12, 27.5f, 6}, Line{20, 12, 24, 12}})
        for (const float width : {1.0f, 2.0f, 3.0f})
            for (const TGPLineCap cap : {LineCapRound, LineCapFlat})
                for (const bool shaped : {false, true})
                    for (const GPScene& scene : gpScenes) {
                        if (shaped && !scene.dcClip1.IsEmpty()) continue;
                        SCOPED_TRACE(::testing::Message() << scene.name << ", " << line.x1 << " wide " << width
                                                          << (cap == LineCapRound ? ", round" : ", flat")
                                                          << (shaped ? ", box outline" : ""));
                        Surface together(100, 80, pf32bit), alone(100, 80, pf32bit), plain(100, 80, pf32bit);
                        for (const Surface* s : {&together, &alone, &plain}) Background(s->dc, 100, 80);
                        TGPPen pen(0xFF203040, width);
                        pen.SetLineCap(cap, cap, DashCapFlat);
                        pen.SetLineJoin(LineJoinRound);
                        TGPGraphicsPath shape;
                        shape.AddPolygon(box, 6);
                        {
                            const auto g = Graphics(together.dc, scene);
                            if (shaped) g->SetClipPath(shape, CombineModeIntersect);
                            EXPECT_EQ(g->DrawLineCopies(pen, line.x1, line.y1, line.x2, line.y2, shifts.data(),
                                                        int(shifts.size())),
                                      Ok);
                        }
                        {
                            const auto g = Graphics(alone.dc, scene);
                            if (shaped) g->SetClipPath(shape, CombineModeIntersect);
                            for (const TGPPointF s : shifts)
                                g->DrawLine(pen, line.x1 + s.X, line.y1 + s.Y, line.x2 + s.X, line.y2 + s.Y);
                        }
                        const Apart apart =
                            Compare(BitmapImage(*together.bmp), BitmapImage(*alone.bmp), BitmapImage(*plain.bmp));
                        EXPECT_GT(apart.changed, 50);
                        EXPECT_LE(apart.most, 1) << apart.pixels << " pixels apart";
                    }
}

// Where a frame's strokes overlap (a rectangle's corners), its stamp blends the pixel once with
// their joint coverage and the painter once per stroke: a level or two apart (two where all four
// sides of a one-pixel rectangle meet), at a few of the 30 rectangles' corners.
TEST(GdiPlusFastPaths, FramesWrittenIntoRowsMatchThePaintersStrokeButForTheBlendOfCorners)
{
    ExpectEveryScene(DrawFrames, 1500, 30, 2);
}

// The corners of the 30 rectangles a level or two apart (an edge a pixel out would be far more).
TEST(GdiPlusFastPaths, RectanglesOfEverySizeMatchThePaintersStrokeButForTheBlendOfCorners)
{
    ExpectEveryScene(DrawRectangleSizes, 600, 4 * 30, 2);
}

// Two drawings on graphics of their own over the same background (antialiased, pixel centres
// half-way), in both formats, with and without a viewport origin: the same pixels. draw(g, second)
// draws the first or the second.
void ExpectDrawnAlike(int width, int height, const std::function<void(TGPGraphics&, bool second)>& draw)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const TPoint origin : {TPoint{0, 0}, TPoint{3, -2}}) {
            SCOPED_TRACE(std::to_string(origin.X) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            Surface first(width, height, format), second(width, height, format);
            for (Surface* surface : {&first, &second}) {
                Background(surface->dc, width, height);
                surface->dc->SetViewportOrg(origin);
                TGPGraphics g(surface->dc);
                g.SetSmoothingMode(SmoothingModeHighQuality);
                g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
                draw(g, surface == &second);
            }
            EXPECT_EQ(PixelsApart(BitmapImage(*first.bmp), BitmapImage(*second.bmp)), 0);
        }
}

// A convex clip that is no rectangle (a 3-D chart box: a floor and a right side along the axes,
// slanted sides above): a figure crossing only its sides along the axes at whole pixels is clipped
// to a rectangle standing in for the shape. Fill and outline in one set-up against the two each
// clipped to the shape, in both formats, with and without a viewport origin.
TEST(GdiPlusFastPaths, FacesAgainstAConvexClipMatchThoseClippedToItsShape)
{
    const TGPPointF box[] = {{10, 70}, {10, 20}, {25, 5}, {90, 5}, {90, 55}, {75, 70}};
    const std::vector<std::vector<TPoint>> faces = {
        {{30, 30}, {40, 30}, {40, 50}, {30, 50}},  // inside
        {{20, 40}, {22, 40}, {22, 70}, {20, 70}},  // standing on the floor
        {{44, 50}, {50, 44}, {50, 74}, {44, 80}},  // a side face through the floor
        {{84, 30}, {96, 30}, {96, 40}, {84, 40}},  // through the right side
        {{12, 10}, {30, 10}, {30, 25}, {12, 25}},  // through a slanted side: the shape
        {{70, 60}, {80, 60}, {80, 75}, {70, 75}},  // through the floor and a slanted side: the shape
    };
    // Fill and outline in one set-up, then in two calls.
    ExpectDrawnAlike(100, 80, [&](TGPGraphics& g, bool twoCalls) {
        TGPGraphicsPath shape;
        shape.AddPolygon(box, 6);
        g.SetClipPath(shape);
        const TGPPen pen(0xFF000000, 1);
        const TGPSolidBrush solid(0xFF3060C0);
        const TGPLinearGradientBrush shaded(MakeRect(0.0f, 0.0f, 100.0f, 80.0f), 0xFFE08020, 0xFF402010,
                                            LinearGradientModeHorizontal);
        for (std::size_t i = 0; i < faces.size(); ++i) {
            const TGPBrush& brush = i % 2 ? static_cast<const TGPBrush&>(shaded) : solid;
            const TPoint* points = faces[i].data();
            if (!twoCalls) {
                g.FillDrawPolygonI(&brush, &pen, points, 4);
            } else {
                g.FillPolygonI(brush, points, 4);
                g.DrawPolygonI(pen, points, 4);
            }
        }
    });
}

// A 3-D box's clip on a 160 x 130 surface (slanted sides top left and bottom right), or the
// rectangle its floor and right side bound.
void ClipToTheBox(TGPGraphics& g, bool itsRectangle)
{
    if (itsRectangle) {
        g.SetClipRect(MakeRect(10.0f, 5.0f, 140.0f, 115.0f));
        return;
    }
    const TGPPointF box[] = {{10, 120}, {10, 20}, {25, 5}, {150, 5}, {150, 105}, {135, 120}};
    ClipToPolygon(g, box, 6);
}

// The shapes a 3-D area's columns write into rows, down to the box's floor and through its right
// side: under the box's convex clip the pixels the rectangle its floor and right side bound leaves
// (uprights on and beside the right side, planes and faces through the floor, counted strokes
// none of which is left to the caller), in both formats, with and without a viewport origin.
TEST(GdiPlusFastPaths, ShapesThroughAConvexClipsFloorMatchThoseUnderItsRectangle)
{
    // Shapes over ten pixels from the slanted sides, which a mitred pen's reach would cross.
    const std::vector<std::vector<TPoint>> uprights = {
        {{40, 80}, {40, 126}, {40, 100}, {40, 90}},
        {{44, 116}, {44, 129}, {44, 122}, {44, 118}},
        {{149, 30}, {149, 50}, {149, 40}, {149, 35}},
        {{150, 32}, {150, 48}, {150, 40}, {150, 36}},
    };
    TGPHairlinedQuad plane;
    plane.color = 0xFF4466A3;
    const TPoint planeCorners[4] = {{50, 110}, {60, 110}, {64, 126}, {54, 126}};
    std::copy_n(planeCorners, 4, plane.corners);
    std::copy_n(planeCorners, 4, plane.pieces[0]);
    const TPoint faces[2][4] = {{{80, 108}, {90, 108}, {90, 124}, {80, 124}},
                                {{140, 60}, {156, 60}, {156, 70}, {140, 70}}};
    // Counted strokes down through the floor (twice over) and beside the right side.
    std::vector<std::int32_t> covers(25, 2), tops(26, 0), bottoms(26, 0);
    tops.front() = bottoms.back() = 2;
    const TGPStrokeColumn columns[] = {{100, 100, 25, covers.data(), tops.data(), bottoms.data()},
                                       {149, 40, 25, covers.data(), tops.data(), bottoms.data()},
                                       {150, 40, 25, covers.data(), tops.data(), bottoms.data()}};
    ExpectDrawnAlike(160, 130, [&](TGPGraphics& g, bool underRectangle) {
        ClipToTheBox(g, underRectangle);
        const TGPPen pen(0xFF000000, 1);
        const TGPSolidBrush solid(0xFF3060C0);
        for (const std::vector<TPoint>& upright : uprights)
            if (!g.UprightHairlinePolygonI(&solid, pen, upright)) g.FillDrawPolygonI(&solid, &pen, upright.data(), 4);
        g.FillHairlinedQuadsI(std::span(&plane, 1), pen);
        for (const auto& face : faces) g.FillDrawPolygonI(&solid, &pen, face, 4);
        std::vector<int> cut;
        EXPECT_EQ(g.DrawStrokeColumns(pen, columns, 3, &cut), Ok);
        EXPECT_TRUE(cut.empty());
    });
}

// Counted strokes of a pen three pixels wide in two columns at one x, handed over together (the
// pieces of a line's pixel column): one the clip holds, one through the floor. Under the rectangle
// each row's blends of both are one; under the convex clip they are the same pixels.
TEST(GdiPlusFastPaths, StrokeColumnsAtOneXThroughAConvexClipsFloorMatchThoseUnderItsRectangle)
{
    std::vector<std::int32_t> covers(40, 2), tops(41, 0), bottoms(41, 0);
    tops.front() = bottoms.back() = 2;
    const TGPStrokeColumn columns[] = {{100, 60, 40, covers.data(), tops.data(), bottoms.data()},
                                       {100, 90, 40, covers.data(), tops.data(), bottoms.data()}};
    ExpectDrawnAlike(160, 130, [&](TGPGraphics& g, bool underRectangle) {
        ClipToTheBox(g, underRectangle);
        TGPPen pen(0xFF000000, 3);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapFlat);
        std::vector<int> cut;
        EXPECT_EQ(g.DrawStrokeColumns(pen, columns, 2, &cut), Ok);
        EXPECT_TRUE(cut.empty());
    });
}

// Faces reaching thousands of pixels past the bitmap (a pointer or a bar of a huge size), which the
// one set-up cuts to the device before the painter fills them: the same pixels as the fill of the
// whole face, with slanted sides through the bitmap, a corner in it, and a turn beyond it.
TEST(GdiPlusFastPaths, FacesFarBeyondTheBitmapFillTheSamePixels)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const std::vector<std::vector<TPoint>> faces = {
        {{-4000, -2000}, {6000, 3000}, {6000, 9000}, {-4000, 4000}},  // sides of slope 1/2 across
        {{50, 40}, {9000, 40}, {9000, 5000}, {50, 5000}},              // a corner inside
        {{-3000, 70}, {30, -5000}, {70, 60}, {30, 9000}},               // an arrow pointing in
        {{-5000, -5000}, {5000, 5000}, {5000, -5000}, {-5000, 5000}},   // crossing itself
    };
    for (const TPixelFormat format : {pf32bit, pf24bit}) {
        SCOPED_TRACE(format == pf24bit ? "24-bit" : "32-bit");
        Surface oneSetUp(100, 80, format), twoCalls(100, 80, format);
        for (Surface* surface : {&oneSetUp, &twoCalls}) {
            Background(surface->dc, 100, 80);
            TGPGraphics g(surface->dc);
            g.SetSmoothingMode(SmoothingModeHighQuality);
            g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
            const TGPSolidBrush solid(0x803060C0);
            const TGPLinearGradientBrush shaded(MakeRect(0.0f, 0.0f, 100.0f, 80.0f), 0xFFE08020, 0xFF402010,
                                                LinearGradientModeHorizontal);
            for (std::size_t i = 0; i < faces.size(); ++i) {
                const TGPBrush& brush = i % 2 ? static_cast<const TGPBrush&>(shaded) : solid;
                if (surface == &oneSetUp)
                    g.FillDrawPolygonI(&brush, nullptr, faces[i].data(), 4);
                else
                    g.FillPolygonI(brush, faces[i].data(), 4);
            }
        }
        EXPECT_EQ(PixelsApart(BitmapImage(*oneSetUp.bmp), BitmapImage(*twoCalls.bmp)), 0);
    }
}

// A pie filled and outlined in one call is the fill and then the outline, pixel for pixel: in every
// scene and both formats, with a solid and a gradient brush, a thin and a wide dashed pen, a
// slice of each quarter, and a brush or a pen left out.
TEST(GdiPlusFastPaths, PiesFilledAndOutlinedInOneCallMatchTheTwoCalls)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const TGPSolidBrush solid(0xFF3060C0);
    const TGPLinearGradientBrush shaded(MakeRect(0.0f, 0.0f, 100.0f, 80.0f), 0xFFE08020, 0xC0402010,
                                        LinearGradientModeHorizontal);
    TGPPen thin(0xFF000000, 1), wide(0xFF20A040, 4);
    wide.SetDashStyle(DashStyleDash);
    struct Case {
        const char* name;
        const TGPBrush* brush;
        const TGPPen* pen;
    };
    const Case cases[] = {
        {"solid, thin pen", &solid, &thin},
        {"gradient, wide dashed pen", &shaded, &wide},
        {"no pen", &solid, nullptr},
        {"no brush", nullptr, &thin},
    };
    const float slices[][2] = {{-30, 75}, {45, 100}, {170, 20}, {250, 105}};
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const GPScene& scene : gpScenes)
            for (const Case& k : cases) {
                SCOPED_TRACE(std::string(scene.name) + ", " + k.name + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
                Surface oneCall(100, 80, format), twoCalls(100, 80, format);
                for (Surface* surface : {&oneCall, &twoCalls}) {
                    Background(surface->dc, 100, 80);
                    const auto g = Graphics(surface->dc, scene);
                    for (const auto& slice : slices) {
                        if (surface == &oneCall) {
                            g->FillDrawPieI(k.brush, k.pen, 12, 8, 70, 60, slice[0], slice[1]);
                            continue;
                        }
                        if (k.brush) g->FillPieI(*k.brush, 12, 8, 70, 60, slice[0], slice[1]);
                        if (k.pen) g->DrawPieI(*k.pen, 12, 8, 70, 60, slice[0], slice[1]);
                    }
                }
                EXPECT_EQ(PixelsApart(BitmapImage(*oneCall.bmp), BitmapImage(*twoCalls.bmp)), 0);
            }
}

// A figure that lies inside the clip shape with a margin is drawn without the shape, and what it
// covers counts its pen: figures whose points alone lie inside a slanted side with that margin,
// but whose caps and mitre joins reach over it, stay clipped, and so do lines and copies of a line
// written into the rows that cross it.
TEST(GdiPlusFastPaths, PensReachingOverAClipShapeKeepIt)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    // A 3-D chart box; its slanted sides run along x + y = 30 and x + y = 145.
    const TGPPointF box[] = {{10, 70}, {10, 20}, {25, 5}, {90, 5}, {90, 55}, {75, 70}};
    const auto outside = [&](double x, double y) {
        for (int i = 0; i < 6; ++i) {
            const TGPPointF a = box[i], b = box[(i + 1) % 6];
            // The box runs clockwise on the screen: the inside is on the right of each side.
            const double nx = a.Y - b.Y, ny = b.X - a.X, len = std::hypot(nx, ny);
            if ((nx * (x - a.X) + ny * (y - a.Y)) / len < -1.5) return true;
        }
        return false;
    };
    struct Case {
        const char* name;
        float width;
        TGPLineCap cap;
        void (*draw)(TGPGraphics&, const TGPPen&);
    };
    const Case cases[] = {
        {"line, square caps", 14, LineCapSquare,
         [](TGPGraphics& g, const TGPPen& pen) { g.DrawLineI(pen, 21, 17, 60, 19); }},
        {"line, square anchors", 10, LineCapSquareAnchor,
         [](TGPGraphics& g, const TGPPen& pen) { g.DrawLineI(pen, 40, 60, 77, 62); }},
        {"polyline, mitre join", 4, LineCapFlat,
         [](TGPGraphics& g, const TGPPen& pen) {
             const TPoint points[] = {{60, 30}, {22, 14}, {60, 20}};
             g.DrawLinesI(pen, points, 3);
         }},
        {"polygon outline, mitre joins", 6, LineCapFlat,
         [](TGPGraphics& g, const TGPPen& pen) {
             const TPoint points[] = {{22, 14}, {60, 14}, {60, 40}};
             g.DrawPolygonI(pen, points, 3);
         }},
        // Lines along the axes at whole pixels are written straight into the rows where the shape
        // holds them: these cross a slanted side.
        {"line along the rows, round caps", 2, LineCapRound,
         [](TGPGraphics& g, const TGPPen& pen) { g.DrawLineI(pen, 8, 16, 50, 16); }},
        {"line down the columns, round caps", 2, LineCapRound,
         [](TGPGraphics& g, const TGPPen& pen) { g.DrawLineI(pen, 14, 2, 14, 50); }},
        {"a slanted line's copies, round caps", 2, LineCapRound,
         [](TGPGraphics& g, const TGPPen& pen) {
             const TGPPointF shifts[] = {{0, 0}, {0, 20}, {40, 0}, {60, 40}};
             g.DrawLineCopies(pen, 14, 12, 24, 4, shifts, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface surface(100, 80);
        TGPGraphics g(surface.dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        TGPGraphicsPath shape;
        shape.AddPolygon(box, 6);
        g.SetClipPath(shape);
        TGPPen pen(0xFF000000, c.width);
        pen.SetLineCap(c.cap, c.cap, DashCapFlat);
        c.draw(g, pen);
        int drawn = 0, spilt = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool white = surface.At(x, y) == 0xFFFFFF;
                drawn += !white;
                spilt += !white && outside(x + 0.5, y + 0.5);
            }
        EXPECT_GT(drawn, 50);
        EXPECT_EQ(spilt, 0) << surface.Dump();
    }
}

TEST(GdiPlusFastPaths, TextsFromKeptGlyphsMatchThePaintersText)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    struct Label {
        float em;
        int style;
        const char* text;
        TGPColor color;
    };
    // "-90" comes back in three fonts: its glyphs must be those of the font asked for.
    const Label labels[] = {
        {11, FontStyleRegular, "-90", 0xFF000000}, {11, FontStyleBold, "-90", 0xFF202080},
        {14, FontStyleRegular, "-90", 0xFF000000}, {12, FontStyleItalic, "Wij 1.5E3", 0xFF804000},
        {12, FontStyleUnderline, "245", 0xFF000000},  // decorations: the painter's text
    };
    Surface kept(160, 90);
    QImage general(160, 90, QImage::Format_RGB32);
    general.fill(Qt::white);
    QPainter p(&general);
    p.setRenderHint(QPainter::Antialiasing, true);
    TGPGraphics g(kept.dc);
    g.SetSmoothingMode(SmoothingModeHighQuality);  // as the antialiased canvas draws
    g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    g.TranslateWorldTransform(3, 2);
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            const Label& l = labels[i];
            const float x = 4.5f + 70 * pass, y = 3 + 16 * float(i);
            const TGPFont font("Arial", l.em, l.style, UnitPixel);
            g.DrawString(l.text, font, MakeRect(x, y, 0, 0), nullptr, TGPSolidBrush(l.color));
            const QFont qf = font.impl()->Make(l.em, 96, true);
            p.setFont(qf);
            p.setPen(QPen(QBrush(tvgdiplus::ToQColor(l.color)), 1));
            p.drawText(QPointF(3 + x, 2 + y + QFontMetricsF(qf, &general).ascent()), QString::fromUtf8(l.text));
        }
    p.end();
    const QImage& drawn = BitmapImage(*kept.bmp);
    int differences = 0, ink = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x) {
            differences += (drawn.pixel(x, y) & 0xFFFFFF) != (general.pixel(x, y) & 0xFFFFFF);
            ink += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        }
    EXPECT_GT(ink, 200);
    EXPECT_EQ(differences, 0);
}

// Numbers measured and drawn from their characters' advances, kerning and glyphs against the same
// numbers shaped whole, in the fonts, sizes and styles axis labels come in: the same widths, the
// same pixels.
TEST(GdiPlusFastPaths, NumbersFromTheirCharactersEqualTheShapedNumbers)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    const char* const numbers[] = {"0", "7", "-90", "1234", "1,234.50", "-0.000125", "1.5E-3", "2e+10",
                                   "12 345", "+4", "111", "1.1.1", "-", " 8", "8 ", "  "};
    const auto drawn = [&](bool fromCharacters, const TGPFont& font, const char* text, TGPRectF& box) {
        tvgdiplus::SetNumbersFromCharacters(fromCharacters);
        Surface surface(170, 40);
        TGPGraphics g(surface.dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.MeasureString(text, font, MakeRect(0, 0, 0, 0), nullptr, box);
        g.DrawString(text, font, MakeRect(2.5f, 3, 0, 0), nullptr, TGPSolidBrush(0xFF203040));
        return BitmapImage(*surface.bmp).copy();
    };
    int inked = 0;
    for (const char* family : {"Arial", "Times New Roman", "Courier New", "Verdana"})
        for (const float em : {7.0f, 8.0f, 9.5f, 11.0f, 13.0f, 24.0f})
            for (const int style : {FontStyleRegular, FontStyleBold, FontStyleItalic}) {
                const TGPFont font(family, em, style, UnitPixel);
                for (const char* text : numbers) {
                    SCOPED_TRACE(std::string(family) + " " + std::to_string(em) + " " + std::to_string(style) + " '" +
                                 text + "'");
                    TGPRectF summed, shaped;
                    const QImage fromCharacters = drawn(true, font, text, summed);
                    const QImage whole = drawn(false, font, text, shaped);
                    EXPECT_EQ(summed.Width, shaped.Width);
                    EXPECT_EQ(summed.Height, shaped.Height);
                    EXPECT_TRUE(fromCharacters == whole);
                    for (int y = 0; y < fromCharacters.height(); ++y)
                        for (int x = 0; x < fromCharacters.width(); ++x)
                            inked += fromCharacters.pixel(x, y) != fromCharacters.pixel(0, 0);
                }
            }
    tvgdiplus::SetNumbersFromCharacters(true);
    EXPECT_GT(inked, 10000);
}

int Corners(const std::vector<TGPPointF>& pts)
{
    int corners = 0;
    for (std::size_t i = 0; i < pts.size(); ++i)
        corners += i == 0 || pts[i].X != pts[i - 1].X || pts[i].Y != pts[i - 1].Y;
    return corners;
}

// A round pen's line or polygon filled as its outline covers what the painter's stroke covers, but
// for a few pixels at sharp and right-angled joins, where the stroke's round join reaches a little
// further than half the pen width from the corner. A polygon's outline closes with a join.
TEST(GdiPlusFastPaths, RoundLinesFilledAsOutlinesCoverTheStroke)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    struct Figure {
        std::vector<TGPPointF> points;
        bool closed;
    };
    const Figure lines[] = {
        {{{5, 40}, {20, 10}, {35, 60}, {50, 12}, {65, 58}, {80, 20}}, false},     // zigzag
        {{{10, 20}, {80, 20}, {10, 21}, {80, 30}}, false},                        // turning back on itself
        {{{10, 60}, {30, 50}, {50, 40}, {50, 40}, {70, 30}, {90, 29.5f}}, false},  // straight on, a repeated point
        {{{40, 70}, {41, 10}, {42, 70}, {44, 12}, {45.5f, 68}}, false},           // spikes
        {{{20, 30}, {60, 30}, {60, 60}, {20, 60}, {20, 31}}, false},              // right angles both ways
        {{{20, 30}, {60, 30}, {60, 60}, {20, 60}}, true},                         // a square
        {{{10, 50}, {11, 30}, {19, 23}, {18, 43}}, true},                         // a 3-D line's plane
        {{{10, 70}, {90, 60}, {15, 65}, {15, 65}}, true},                         // sharp, a repeated corner
    };
    const auto draw = [](const Figure& figure, float width, bool outlines) {
        const std::vector<TGPPointF>& pts = figure.points;
        auto surface = std::make_unique<Surface>(100, 80);
        tvgdiplus::SetRoundLineOutlines(outlines);
        TGPGraphics g(surface->dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        TGPPen pen(0xFF000000, width);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        if (figure.closed)
            g.DrawPolygon(pen, pts.data(), static_cast<int>(pts.size()));
        else
            g.DrawLines(pen, pts.data(), static_cast<int>(pts.size()));
        tvgdiplus::SetRoundLineOutlines(true);
        return surface;
    };
    for (const float width : {2.0f, 3.0f, 5.5f})
        for (std::size_t i = 0; i < std::size(lines); ++i) {
            SCOPED_TRACE(::testing::Message() << (lines[i].closed ? "polygon " : "line ") << i << ", width " << width);
            const auto outline = draw(lines[i], width, true), stroked = draw(lines[i], width, false);
            const QImage &a = BitmapImage(*outline->bmp), &b = BitmapImage(*stroked->bmp);
            int apart = 0, ink = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 100; ++x) {
                    // Black on white: the red channel tells the cover.
                    apart += std::abs(qRed(a.pixel(x, y)) - qRed(b.pixel(x, y))) > 16;
                    ink += qRed(a.pixel(x, y)) < 128;
                }
            EXPECT_GT(ink, 100);
            // A polygon's every corner is a join.
            EXPECT_LE(apart, lines[i].closed ? 3 * Corners(lines[i].points) : 4);
        }
}

}  // namespace

// A long round line filled strip by strip gives every pixel the cover the one-piece fill gives,
// whether the line is clipped, scaled or steep; lines that do not run left to right are filled in
// one piece either way.
TEST(GdiPlusFastPaths, LongRoundLinesInStripsMatchTheOnePieceFill)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    struct Case {
        const char* name;
        std::vector<TGPPointF> points;
        float width, scale;
        bool clip;
    };
    std::vector<Case> cases;
    const auto line = [](int count, auto y) {
        std::vector<TGPPointF> pts;
        for (int i = 0; i < count; ++i) pts.push_back({3 + i * 190.0f / float(count), y(i)});
        return pts;
    };
    const auto saw = line(300, [](int i) { return 5 + float(i % 100) * 0.9f; });
    const auto steep = line(200, [](int i) { return float((i * 7919) % 97) + 0.25f * float(i % 3); });
    const auto stairs = line(120, [](int i) { return 10.0f + float(i / 10 * 6); });  // flat runs, vertical steps
    cases.push_back({"sawtooth", saw, 2, 1, false});
    cases.push_back({"sawtooth clipped", saw, 2, 1, true});
    cases.push_back({"steep, wide", steep, 5.5f, 1, false});
    cases.push_back({"steep, scaled", steep, 2, 0.75f, true});
    cases.push_back({"stairs", stairs, 3, 1, false});
    auto back = saw;
    std::reverse(back.begin(), back.end());
    cases.push_back({"right to left", back, 2, 1, false});
    const auto draw = [](const Case& c, bool strips) {
        auto surface = std::make_unique<Surface>(200, 100);
        tvgdiplus::SetRoundLineStrips(strips);
        TGPGraphics g(surface->dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetPixelOffsetMode(PixelOffsetModeHighQuality);
        if (c.clip) g.SetClipRect(MakeRect(20.5f, 10.0f, 131.0f, 70.0f));
        g.ScaleWorldTransform(c.scale, c.scale);
        TGPPen pen(0xFF0000C0, c.width);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        g.DrawLines(pen, c.points.data(), static_cast<int>(c.points.size()));
        tvgdiplus::SetRoundLineStrips(true);
        return surface;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto strips = draw(c, true), whole = draw(c, false);
        const QImage &a = BitmapImage(*strips->bmp), &b = BitmapImage(*whole->bmp);
        int apart = 0, ink = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                apart += a.pixel(x, y) != b.pixel(x, y);
                ink += qRed(a.pixel(x, y)) < 128;
            }
        EXPECT_GT(ink, 300);
        EXPECT_EQ(apart, 0);
    }
}

// Round outlines handed to the painter as the polygons it would flatten their paths to give the
// paths' pixels exactly: lines with sharp and slight turns, spikes, repeated and fractional points,
// whole and half-way pixel centres, moved by the graphics, clipped, drawn in strips; a scaled
// graphics keeps the path.
TEST(GdiPlusFastPaths, RoundOutlinesFilledAsPolygonsMatchThePathFill)
{
    tvgdiplus::SetLibraryMissing(false);
    StartGdiPlus();
    struct Case {
        const char* name;
        std::vector<TGPPointF> points;
        float width;
        TGPPixelOffsetMode offset;
        TGPPointF moved;
        float scale;
        bool clip;
    };
    std::vector<Case> cases;
    const auto line = [](int count, auto y) {
        std::vector<TGPPointF> pts;
        for (int i = 0; i < count; ++i) pts.push_back({3 + float(i * 190 / count), y(i)});
        return pts;
    };
    // Whole pixels as the chart hands them: most turns are a pixel's rounding.
    const auto saw = line(60, [](int i) { return std::round(8 + float(i % 25) * 3.3f); });
    const auto ragged = line(300, [](int i) { return 5 + float((i * 7919) % 89) + 0.37f * float(i % 5); });
    const std::vector<TGPPointF> zigzag{{5, 40}, {20, 10}, {35, 60}, {50, 12}, {65, 58}, {80, 20}, {80, 20}, {10, 21}};
    const std::vector<TGPPointF> spikes{{40, 70}, {41, 10}, {42, 70}, {44, 12}, {45.5f, 68}, {45.5f, 68.0001f}};
    cases.push_back({"sawtooth", saw, 2, PixelOffsetModeHighQuality, {}, 1, false});
    cases.push_back({"sawtooth, centres half-way", saw, 2, PixelOffsetModeNone, {}, 1, false});
    cases.push_back({"sawtooth, moved and clipped", saw, 3, PixelOffsetModeHighQuality, {-2.5f, 4}, 1, true});
    cases.push_back({"ragged, in strips", ragged, 2, PixelOffsetModeHighQuality, {}, 1, false});
    cases.push_back({"ragged, wide, clipped", ragged, 5.5f, PixelOffsetModeNone, {}, 1, true});
    cases.push_back({"zigzag turning back", zigzag, 7, PixelOffsetModeHighQuality, {0.25f, 0}, 1, false});
    cases.push_back({"spikes", spikes, 2.5f, PixelOffsetModeHighQuality, {}, 1, false});
    cases.push_back({"sawtooth, scaled", saw, 2, PixelOffsetModeHighQuality, {}, 0.75f, false});
    const auto draw = [](const Case& c, bool polygons) {
        auto surface = std::make_unique<Surface>(200, 100);
        tvgdiplus::SetRoundLinePolygons(polygons);
        TGPGraphics g(surface->dc);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.SetPixelOffsetMode(c.offset);
        if (c.clip) g.SetClipRect(MakeRect(20.5f, 10.0f, 131.0f, 70.0f));
        g.TranslateWorldTransform(c.moved.X, c.moved.Y);
        g.ScaleWorldTransform(c.scale, c.scale);
        TGPPen pen(0xFF0000C0, c.width);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        g.DrawLines(pen, c.points.data(), static_cast<int>(c.points.size()));
        tvgdiplus::SetRoundLinePolygons(true);
        return surface;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto polygon = draw(c, true), path = draw(c, false);
        const QImage &a = BitmapImage(*polygon->bmp), &b = BitmapImage(*path->bmp);
        int apart = 0, ink = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                apart += a.pixel(x, y) != b.pixel(x, y);
                ink += qRed(a.pixel(x, y)) < 128;
            }
        EXPECT_GT(ink, 100);
        EXPECT_EQ(apart, 0);
    }
}
