// The device context's shortcuts past the painter (line runs written into a bitmap's rows, texts
// drawn from glyphs shaped once) against the painter's own drawing of the same calls.
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PixelTest.h"
#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"
#include "platform/graphics/GlyphStamps_p.h"
#include "platform/graphics/NumberGlyphs_p.h"

namespace {

struct DCScene {
    const char* name;
    TPoint winOrg, vpOrg;
    TSize winExt{1, 1}, vpExt{1, 1};  // MM_ANISOTROPIC when not 1 x 1
    TRect clip1, clip2;               // device units; the clip is their union when not empty
};

const DCScene dcScenes[] = {
    {"plain", {}, {}, {1, 1}, {1, 1}, {}, {}},
    {"origins", {5, -3}, {-7, 11}, {1, 1}, {1, 1}, {}, {}},
    {"clip of one rectangle", {}, {2, 1}, {1, 1}, {1, 1}, {8, 6, 95, 66}, {8, 6, 95, 66}},
    {"clip of two rectangles", {}, {3, 2}, {1, 1}, {1, 1}, {10, 4, 60, 30}, {40, 25, 110, 70}},
    {"scaled mapping", {}, {}, {2, 3}, {3, 2}, {0, 0, 90, 60}, {0, 0, 90, 60}},
};

// The pixels that are not the white background.
int InkedPixels(const QImage& drawn)
{
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) inked += (drawn.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return inked;
}

void ApplyScene(HDC dc, const DCScene& s)
{
    if (!(s.winExt == s.vpExt)) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(s.winExt);
        dc->SetViewportExt(s.vpExt);
    }
    dc->SetWindowOrg(s.winOrg);
    dc->SetViewportOrg(s.vpOrg);
    if (s.clip1.IsEmpty()) return;
    TRegion clip;
    clip.Combine(TRegion::FromRect(s.clip1), TRegion::FromRect(s.clip2), RGN_OR);
    dc->SelectClipRgn(&clip);
}

// The same drawing through a context over someone else's painter, which always draws through it.
QImage DrawnThroughThePainter(TPixelFormat format, const DCScene& setup, const std::function<void(HDC)>& draw)
{
    QImage general(120, 80, format == pf24bit ? QImage::Format_BGR888 : QImage::Format_RGB32);
    general.fill(Qt::white);
    QPainter p(&general);
    auto dc = CreatePainterDC(p, general.size());
    ApplyScene(dc.get(), setup);
    draw(dc.get());
    return general;
}

QRegion ClipOf(const DCScene& s)
{
    if (s.clip1.IsEmpty()) return QRegion(0, 0, 1 << 20, 1 << 20);
    return QRegion(s.clip1.Left, s.clip1.Top, s.clip1.Width(), s.clip1.Height()) +
           QRegion(s.clip2.Left, s.clip2.Top, s.clip2.Width(), s.clip2.Height());
}

QTransform MappingOf(const DCScene& s)
{
    return QTransform::fromTranslate(-s.winOrg.X, -s.winOrg.Y) *
           QTransform::fromScale(double(s.vpExt.cx) / s.winExt.cx, double(s.vpExt.cy) / s.winExt.cy) *
           QTransform::fromTranslate(s.vpOrg.X, s.vpOrg.Y);
}

// Pixels of a bitmap that differ from the image (colour only).
int ImageDifferences(const TBitmap& bmp, const QImage& image)
{
    const QImage& drawn = BitmapImage(bmp);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (drawn.pixel(x, y) & 0xFFFFFF) != (image.pixel(x, y) & 0xFFFFFF);
    return n;
}

// draw on a surface's own rows under setup, and the pixels where it differs from the same drawn
// through the painter.
int DifferencesFromThePainter(Surface& rows, TPixelFormat format, const DCScene& setup,
                              const std::function<void(HDC)>& draw)
{
    ApplyScene(rows.dc, setup);
    draw(rows.dc);
    return ImageDifferences(*rows.bmp, DrawnThroughThePainter(format, setup, draw));
}

TEST(DeviceContextFastPaths, OnePixelLinesWrittenIntoRowsMatchThePainter)
{
    EnsureGuiApplication();
    auto draw = [](HDC dc) {
        dc->SelectPen(SolidPen(clNavy));
        // Ticks and grid lines both ways, lines that leave the surface, a slanted one.
        for (int i = 0; i < 12; ++i) {
            dc->MoveTo(-5 + 10 * i, 2);
            dc->LineTo(-5 + 10 * i, 77);
            dc->MoveTo(118, 3 + 7 * i);
            dc->LineTo(-4, 3 + 7 * i);
        }
        dc->MoveTo(3, 70);
        dc->LineTo(100, 9);
        dc->SelectPen(SolidPen(clRed));
        const TPoint zigzag[] = {{20, 20}, {50, 20}, {50, 50}, {20, 60}, {20, 21}};
        dc->Polyline(zigzag, 5);
        dc->SelectBrush(NullBrush());
        dc->Rectangle(60, 40, 90, 70);
        // Filled rectangles: a wall with a thin frame, a wide frame, no frame, a mix.
        dc->SelectBrush(SolidBrush(clYellow));
        dc->Rectangle(70, 5, 110, 30);
        dc->SelectPen(SolidPen(clGreen, 3));
        dc->Rectangle(8, 48, 40, 75);
        dc->SelectPen(TLogPen{PS_NULL, 1, clBlack, {}});
        dc->Rectangle(45, 60, 58, 78);
        dc->SelectPen(SolidPen(clMaroon, 2));
        dc->SetROP2(R2_XORPEN);
        dc->Rectangle(30, 10, 66, 36);
        dc->SetROP2(R2_COPYPEN);
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes) {
            SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            Surface rows(120, 80, format);
            EXPECT_EQ(DifferencesFromThePainter(rows, format, setup, draw), 0);
            EXPECT_GT(rows.Count(clNavy), 100);
        }
}

// Under a clip of several rectangles, an outline that one of them holds whole is written into the
// rows under that one alone; outlines reaching past it on any side or into the next band are cut.
TEST(DeviceContextFastPaths, ThinOutlinesUnderAShapedClipMatchThePainter)
{
    EnsureGuiApplication();
    // Bands (device pixels): rows 4-24 over columns 10-59, rows 25-29 over 10-109, rows 30-69 over
    // 40-109; beside it, one band of rows 4-29 over columns 10-59 and 70-109.
    const DCScene& twoRects = dcScenes[3];
    const DCScene sideBySide{"side by side", {}, {3, 2}, {1, 1}, {1, 1}, {10, 4, 60, 30}, {70, 4, 110, 30}};
    const std::vector<std::pair<const DCScene*, std::vector<TPoint>>> outlines = {
        {&twoRects, {{60, 40}, {89, 40}, {89, 69}, {60, 69}}},    // inside the lowest band
        {&twoRects, {{45, 35}, {60, 50}, {60, 69}, {45, 54}}},    // a plane sheared, inside it
        {&twoRects, {{36, 40}, {50, 40}, {50, 60}, {36, 60}}},    // past its left side
        {&twoRects, {{90, 40}, {112, 45}, {100, 60}}},            // past its right side
        {&twoRects, {{70, 27}, {80, 27}, {80, 36}, {70, 36}}},    // across two bands
        {&twoRects, {{20, 10}, {59, 10}, {59, 24}, {20, 24}}},    // the top band to its last row and column
        {&twoRects, {{20, 10}, {60, 10}, {60, 25}, {20, 25}}},    // a row and a column past it
        {&twoRects, {{50, 66}, {70, 66}, {70, 70}, {50, 70}}},    // past the bottom
        {&sideBySide, {{20, 8}, {50, 8}, {50, 20}, {20, 20}}},    // in the left rectangle
        {&sideBySide, {{50, 8}, {80, 8}, {80, 20}, {50, 20}}},    // over both
        {&sideBySide, {{60, 8}, {100, 8}, {100, 20}, {60, 20}}},  // from the gap into the right one
    };
    for (size_t i = 0; i < outlines.size(); ++i) {
        SCOPED_TRACE("outline " + std::to_string(i));
        const auto draw = [&](HDC dc) {
            dc->SelectPen(SolidPen(clNavy));
            dc->SelectBrush(NullBrush());
            // The scene's viewport origin moves logical points by (3, 2); the corners are the device's.
            std::vector<TPoint> logical;
            for (const TPoint& p : outlines[i].second) logical.push_back({p.X - 3, p.Y - 2});
            dc->Polygon(logical.data(), static_cast<int>(logical.size()));
        };
        const DCScene& scene = *outlines[i].first;
        Surface rows(120, 80, pf32bit);
        EXPECT_EQ(DifferencesFromThePainter(rows, pf32bit, scene, draw), 0);
        EXPECT_GT(rows.Count(clNavy), 10);
    }
}

// A solid brush's fill of a small polygon written into the rows is the painter's aliased fill:
// a 3-D line's planes (parallelograms with two upright sides, sheared either way, a pixel or none
// wide), slanted quads, triangles, a self-crossing star in either fill mode, shapes past the
// surface's edge, under every scene (clips of one and two rectangles, a scaled mapping), with the
// outline over them and without.
TEST(DeviceContextFastPaths, SmallFilledPolygonsWrittenIntoRowsMatchThePainter)
{
    EnsureGuiApplication();
    const std::vector<std::vector<TPoint>> shapes = {
        {{30, 10}, {30, 40}, {45, 28}, {45, -2}},            // a plane going back up and right
        {{50, 60}, {50, 20}, {63, 7}, {63, 47}},             // drawn the other way round
        {{70, 20}, {70, 21}, {90, 35}, {90, 34}},            // a row high, a long shallow shear
        {{12, 50}, {12, 50}, {25, 41}, {25, 41}},            // no height at all
        {{95, 10}, {95, 70}, {96, 62}, {96, 2}},             // a pixel wide, steep
        {{5, 5}, {37, 9}, {29, 33}, {3, 26}},                // a slanted quad
        {{60, 50}, {80, 78}, {41, 73}},                      // a triangle
        {{100, 40}, {125, 45}, {118, 85}, {98, 70}},         // past the right and bottom edges
        {{40, 30}, {52, 66}, {22, 44}, {58, 44}, {28, 66}},  // a star crossing itself
    };
    for (const int mode : {ALTERNATE, WINDING})
        for (const bool outlined : {false, true})
            for (const TPixelFormat format : {pf32bit, pf24bit})
                for (const DCScene& setup : dcScenes) {
                    SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit") +
                                 (outlined ? ", outlined" : "") + (mode == WINDING ? ", winding" : ""));
                    const auto draw = [&](HDC dc) {
                        dc->SetPolyFillMode(mode);
                        dc->SelectPen(outlined ? SolidPen(clNavy) : TLogPen{PS_NULL, 1, clBlack, {}});
                        dc->SelectBrush(SolidBrush(clOlive));
                        for (const auto& shape : shapes) dc->Polygon(shape.data(), static_cast<int>(shape.size()));
                    };
                    Surface rows(120, 80, format);
                    EXPECT_EQ(DifferencesFromThePainter(rows, format, setup, draw), 0);
                    EXPECT_GT(rows.Count(clOlive), 500);
                }
}

// A 3-D line's pixel column: its planes written together (PolygonsIntoRows, each in its colour) and
// the lines along its depth as copies of one (LineCopies) paint what each drawn alone paints, the
// later over the earlier: planes rising and falling, one shape again after others, a darker one,
// without a pen or a brush,
// reaching past the surface (then drawn alone) or across the clip's rectangles (cut to each), thin and wide round
// pens, under every scene, with the rows' AVX2 loops and without.
TEST(DeviceContextFastPaths, PlanesAndLinesDrawnTogetherMatchEachDrawnAlone)
{
    EnsureGuiApplication();
    // Planes into the column x = 40 from (x, first row) to (40, second row), sheared 12 right and
    // 9 up: the first from the column before.
    struct Plane {
        int x, y0, y1;
    };
    std::vector<std::vector<Plane>> columns = {
        {{34, 30, 50}, {40, 50, 35}, {40, 35, 44}, {40, 44, 20}, {40, 20, 52}, {40, 52, 51}, {40, 30, 50}},
        {{40, 10, 70}, {40, 70, 12}, {40, 40, 41}},
        {{39, 60, 95}, {40, 95, 61}},
    };
    // Fifteen fills, one more than the vector loops' palette holds beside the pen (columns[3]).
    std::vector<Plane> zigzag = {{34, 30, 50}};
    for (int k = 1; k < 15; ++k) zigzag.push_back({40, zigzag.back().y1, k % 2 ? 24 - k : 50 + k});
    columns.push_back(zigzag);
    // More shapes than the device keeps: those found for a batch are dropped part way through it.
    std::vector<Plane> shapes;
    for (int x = 14; x <= 40; ++x)
        for (int y1 = 10; y1 < 70; ++y1) shapes.push_back({x, 40, y1});
    columns.push_back(shapes);
    struct Look {
        const char* name;
        TLogPen pen;
        TLogBrush brush;
    };
    const Look looks[] = {
        {"pen and brush", SolidPen(clNavy), SolidBrush(clOlive)},
        {"no pen", TLogPen{PS_NULL, 1, clBlack, {}}, SolidBrush(clOlive)},
        {"no brush", SolidPen(clNavy), NullBrush()},
        {"wide pen", SolidPen(clNavy, 3), SolidBrush(clOlive)},
        {"2-pixel pen", SolidPen(clNavy, 2), SolidBrush(clOlive)},
    };
    // Copies moved anywhere, and copies down one column, overlapping row under row and apart.
    const std::vector<std::vector<TPoint>> moveSets = {{{0, 0}, {0, 5}, {0, 17}, {0, 40}, {0, 60}, {3, -20}},
                                                       {{2, -4}, {2, 0}, {2, 1}, {2, 3}, {2, 12}, {2, 40}}};
    // Each format with the rows' AVX-512 loops, the AVX2 ones, and neither.
    struct Kind {
        TPixelFormat format;
        bool avx2, avx512;
    };
    const Kind kinds[] = {{pf32bit, true, true},  {pf24bit, true, true},   {pf32bit, true, false},
                          {pf24bit, true, false}, {pf32bit, false, false}, {pf24bit, false, false}};
    // The scenes, and a clip whose side cuts the planes' rows short.
    std::vector<DCScene> scenes(std::begin(dcScenes), std::end(dcScenes));
    scenes.push_back({"clip ending inside", {}, {}, {1, 1}, {1, 1}, {0, 0, 46, 80}, {0, 0, 46, 80}});
    for (const auto& [format, avx2, avx512] : kinds)
        for (const DCScene& setup : scenes)
            for (const Look& look : looks)
                for (const auto& column : columns) {
                    // The many shapes in the first look alone: each is drawn alone too.
                    if (&column == &columns.back() && &look != &looks[0]) continue;
                    SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit, " : ", 32-bit, ") +
                                 look.name + ", planes from row " + std::to_string(column[0].y0) +
                                 (avx2 ? "" : ", without AVX2") + (avx512 ? "" : ", without AVX-512"));
                    DCSetAvx2Rows(avx2);
                    DCSetAvx512Rows(avx512);
                    std::vector<TPoint> corners;
                    for (const auto& [x, y0, y1] : column)
                        corners.insert(corners.end(), {{x, y0}, {40, y1}, {52, y1 - 9}, {x + 12, y0 - 9}});
                    const int planes = static_cast<int>(column.size());
                    // The second plane darker, as a plane facing away is.
                    std::vector<TColor> fills(column.size(), clOlive);
                    fills[1] = clGreen;
                    for (std::size_t k = 2; &column == &columns[3] && k < column.size(); ++k)
                        fills[k] = static_cast<TColor>(
                            RGB(static_cast<int>(12 * k), static_cast<int>(200 - 9 * k), 60));
                    const auto drawAlone = [&](HDC dc) {
                        for (int k = 0; k < planes; ++k) {
                            TLogBrush brush = look.brush;
                            brush.Color = fills[static_cast<size_t>(k)];
                            dc->SelectBrush(brush);
                            dc->Polygon(corners.data() + 4 * k, 4);
                        }
                    };
                    bool written = false;
                    const auto draw = [&](bool together) {
                        return [&, together](HDC dc) {
                            dc->SelectPen(look.pen);
                            dc->SelectBrush(look.brush);
                            if (together) {
                                written = dc->PolygonsIntoRows(corners.data(), 4, planes, fills.data());
                                if (!written) drawAlone(dc);
                                for (const auto& moves : moveSets)
                                    dc->LineCopies(20, 30, 32, 21, moves.data(), static_cast<int>(moves.size()));
                                return;
                            }
                            drawAlone(dc);
                            for (const auto& moves : moveSets)
                                for (const TPoint& m : moves) {
                                    dc->MoveTo(20 + m.X, 30 + m.Y);
                                    dc->LineTo(32 + m.X, 21 + m.Y);
                                }
                        };
                    };
                    Surface together(120, 80, format), alone(120, 80, format);
                    ApplyScene(together.dc, setup);
                    draw(true)(together.dc);
                    ApplyScene(alone.dc, setup);
                    draw(false)(alone.dc);
                    EXPECT_EQ(ImageDifferences(*together.bmp, BitmapImage(*alone.bmp)), 0);
                    // Written together wherever nothing asks otherwise.
                    DCSetAvx2Rows(true);
                    DCSetAvx512Rows(true);
                    if (&setup == &scenes[0] && &column == &columns[0] && look.pen.Width == 1) {
                        EXPECT_TRUE(written);
                    }
                    EXPECT_GT(InkedPixels(BitmapImage(*together.bmp)), 40);
                }
}

// A 2-pixel 3-D ribbon's pixel column as one union (QuadsAndLinesUnited): the plane into the column
// filled and outlined, the column's plane filled alone, then its ends across the depth and its two
// edges in the pen paint what each drawn alone paints, the later over the earlier, with the pen in
// the brush's colour or its own; without the plane into it, with no span (ends alone), with a
// repeated corner, across the clip's rectangles (cut to each), reaching past the surface (drawn
// alone then); a 4-pixel pen too; odd and mitred pens and 24-bit rows refused, under every scene.
// Consecutive columns written together likewise.
TEST(DeviceContextFastPaths, RibbonColumnsUnitedMatchEachDrawnAlone)
{
    EnsureGuiApplication();
    // The depth moves a point 12 right and 9 up; the column lies at x (40 but where told).
    const auto plane = [](TPoint a, TPoint b) {
        return std::vector<TPoint>{a, b, {b.X + 12, b.Y - 9}, {a.X + 12, a.Y - 9}};
    };
    struct Column {
        const char* name;
        bool entering;
        TPoint from;  // the plane into the column from here to (x, first)
        int first, low, high;
        std::vector<int> ends;
        int x = 40;
    };
    const Column columns[] = {
        {"rising into it", true, {39, 60}, 30, 20, 50, {20, 31, 44, 50}},
        {"falling into it", true, {39, 12}, 45, 22, 48, {22, 48}},
        {"its first point repeated", true, {40, 30}, 30, 25, 35, {25, 35}},
        {"no plane into it", false, {}, 0, 20, 50, {20, 21, 22, 50}},
        {"ends alone", true, {39, 40}, 41, 41, 41, {41}},
        {"past the surface", true, {39, 60}, 85, 70, 95, {70, 95}},
        {"from far left, across two words", true, {30, 20}, 40, 35, 45, {35, 40, 45}, 88},
    };
    struct Look {
        const char* name;
        TLogPen pen;
        TColor fill;
        bool refused, outlineRefused;
    };
    const Look looks[] = {
        {"one colour", SolidPen(clNavy, 2), clNavy, false, false},
        {"pen and brush apart", SolidPen(clNavy, 2), clOlive, false, false},
        {"4-pixel pen", SolidPen(clNavy, 4), clOlive, false, false},
        {"3-pixel pen", SolidPen(clNavy, 3), clOlive, true, true},
        {"mitred", {PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 2, clNavy, {}}, clOlive, false, true},
    };
    // A column's shapes appended: the plane into it and its span's, its ends' lines and its edges.
    const auto shapesOf = [&](const Column& c, std::vector<TPoint>& quads, std::vector<TPoint>& lines) {
        TUnitedColumn counts{0, c.entering ? 1 : 0, 0};
        if (c.entering) {
            const auto into = plane(c.from, {c.x, c.first});
            quads.insert(quads.end(), into.begin(), into.end());
        }
        if (c.high > c.low) {
            const auto span = plane({c.x, c.low}, {c.x, c.high});
            quads.insert(quads.end(), span.begin(), span.end());
        }
        for (const int y : c.ends) lines.insert(lines.end(), {{c.x, y}, {c.x + 12, y - 9}});
        if (c.high > c.low)
            for (const TPoint shift : {TPoint{0, 0}, TPoint{12, -9}})
                lines.insert(lines.end(), {{c.x + shift.X, c.low + shift.Y}, {c.x + shift.X, c.high + shift.Y}});
        counts.quads = (c.entering ? 1 : 0) + (c.high > c.low ? 1 : 0);
        counts.lines = static_cast<int>(c.ends.size()) + (c.high > c.low ? 2 : 0);
        return counts;
    };
    // A column's shapes drawn one by one, as the device draws them alone.
    const auto drawShapes = [](HDC dc, const TLogPen& pen, const TPoint* quads, const TPoint* lines,
                               const TUnitedColumn& counts) {
        for (int q = 0; q < counts.quads; ++q) {
            dc->SelectPen(q < counts.outlined ? pen : TLogPen{PS_NULL, 1, clBlack, {}});
            dc->Polygon(quads + 4 * q, 4);
        }
        dc->SelectPen(pen);
        for (int l = 0; l < counts.lines; ++l) {
            dc->MoveTo(lines[2 * l].X, lines[2 * l].Y);
            dc->LineTo(lines[2 * l + 1].X, lines[2 * l + 1].Y);
        }
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes)
            for (const Look& look : looks)
                for (const Column& c : columns) {
                    SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit, " : ", 32-bit, ") +
                                 look.name + ", " + c.name);
                    std::vector<TPoint> quads, lines;
                    const TUnitedColumn counts = shapesOf(c, quads, lines);
                    const auto drawAlone = [&](HDC dc) {
                        drawShapes(dc, look.pen, quads.data(), lines.data(), counts);
                    };
                    Surface together(120, 80, format), alone(120, 80, format);
                    ApplyScene(together.dc, setup);
                    together.dc->SelectBrush(SolidBrush(look.fill));
                    together.dc->SelectPen(look.pen);
                    const bool written = together.dc->QuadsAndLinesUnited(quads.data(), counts.quads, counts.outlined,
                                                                          lines.data(), counts.lines);
                    if (!written) drawAlone(together.dc);
                    ApplyScene(alone.dc, setup);
                    alone.dc->SelectBrush(SolidBrush(look.fill));
                    drawAlone(alone.dc);
                    EXPECT_EQ(ImageDifferences(*together.bmp, BitmapImage(*alone.bmp)), 0);
                    EXPECT_GT(InkedPixels(BitmapImage(*together.bmp)), 40);
                    if (written) {
                        EXPECT_EQ(together.dc->GetCurrentPosition(), lines.back());
                    }
                    const bool refused = look.refused || (c.entering && look.outlineRefused) || format == pf24bit ||
                                         std::string(c.name) == "past the surface" || &setup == &dcScenes[4];
                    if (refused) {
                        EXPECT_FALSE(written);
                    } else {
                        EXPECT_TRUE(written);
                    }
                }
    // Columns in turn (QuadsAndLinesUnitedColumns), each over the ones before: overlapping, so a
    // later column's fill covers an earlier one's pen and its pen an earlier one's fill; one past the
    // surface inside them (drawn alone, the rest asked again); columns farther apart than one mask
    // spans.
    struct Batch {
        const char* name;
        std::vector<Column> columns;
        int refused;  // the column past the surface, -1 none
    };
    const Batch batches[] = {
        {"overlapping",
         {{"", true, {39, 60}, 30, 20, 50, {20, 31, 44, 50}, 40},
          {"", true, {40, 30}, 45, 22, 48, {22, 45, 48}, 41},
          {"", true, {41, 45}, 25, 25, 44, {25, 44}, 42},
          {"", false, {}, 0, 30, 52, {30, 31, 52}, 43},
          {"", true, {43, 52}, 52, 52, 52, {52}, 44}},
         -1},
        {"one past the surface",
         {{"", true, {39, 60}, 30, 20, 50, {20, 31, 44, 50}, 40},
          {"", true, {40, 30}, 85, 30, 95, {30, 95}, 41},
          {"", true, {41, 95}, 40, 35, 50, {35, 50}, 42},
          {"", true, {42, 40}, 45, 38, 60, {38, 60}, 43}},
         1},
        {"farther apart than a mask",
         {{"", true, {19, 20}, 40, 35, 45, {35, 45}, 20},
          {"", true, {20, 40}, 30, 30, 50, {30, 50}, 21},
          {"", true, {289, 20}, 40, 35, 45, {35, 40, 45}, 290}},
         -1},
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes)
            for (const Look& look : looks)
                for (const Batch& b : batches) {
                    SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit, " : ", 32-bit, ") +
                                 look.name + ", columns " + b.name);
                    std::vector<TPoint> quads, lines;
                    std::vector<TUnitedColumn> counts;
                    std::vector<std::pair<std::size_t, std::size_t>> starts;  // each column's first quad and line
                    for (const Column& c : b.columns) {
                        starts.emplace_back(quads.size() / 4, lines.size() / 2);
                        counts.push_back(shapesOf(c, quads, lines));
                    }
                    const auto drawAlone = [&](HDC dc, std::size_t k) {
                        drawShapes(dc, look.pen, quads.data() + 4 * starts[k].first,
                                   lines.data() + 2 * starts[k].second, counts[k]);
                    };
                    Surface together(330, 80, format), alone(330, 80, format);
                    ApplyScene(together.dc, setup);
                    together.dc->SelectBrush(SolidBrush(look.fill));
                    together.dc->SelectPen(look.pen);
                    std::vector<int> asked;  // the columns each call was asked from, and how many it drew
                    for (std::size_t k = 0; k < counts.size();) {
                        const int drawn = together.dc->QuadsAndLinesUnitedColumns(
                            quads.data() + 4 * starts[k].first, lines.data() + 2 * starts[k].second, counts.data() + k,
                            static_cast<int>(counts.size() - k));
                        asked.push_back(drawn);
                        k += static_cast<std::size_t>(drawn);
                        if (k == counts.size()) break;
                        drawAlone(together.dc, k++);
                        together.dc->SelectPen(look.pen);
                    }
                    ApplyScene(alone.dc, setup);
                    alone.dc->SelectBrush(SolidBrush(look.fill));
                    for (std::size_t k = 0; k < counts.size(); ++k) drawAlone(alone.dc, k);
                    EXPECT_EQ(ImageDifferences(*together.bmp, BitmapImage(*alone.bmp)), 0);
                    EXPECT_GT(InkedPixels(BitmapImage(*together.bmp)), 40);
                    EXPECT_EQ(together.dc->GetCurrentPosition(), lines.back());
                    const bool refused = look.refused || look.outlineRefused || format == pf24bit ||
                                         &setup == &dcScenes[4];
                    if (!refused) {
                        EXPECT_EQ(asked.front(), b.refused < 0 ? static_cast<int>(counts.size()) : b.refused);
                    } else {
                        EXPECT_EQ(asked.front(), 0);
                    }
                }
}

// A 3-D area's pixel column written together (ShapesIntoRows): each segment's plane along the
// depth, its quad down to the origin and its line, in two pens and two fills of their own, paint
// what each drawn alone paints, the later over the earlier: the origin below, above and inside the
// points, the segment into the column wider than one, a darker plane, shapes without a pen or a
// fill, across the clip's rectangles (each cut to the clip), under every scene; a wide pen, shapes
// past the surface and a scaled mapping are drawn alone.
TEST(DeviceContextFastPaths, AreaColumnShapesDrawnTogetherMatchEachDrawnAlone)
{
    EnsureGuiApplication();
    // Segments into the column x = 40 from (x, first row) to (40, second row), planes sheared 12
    // right and 9 up, quads down to the origin's row.
    struct Segment {
        int x, y0, y1;
    };
    struct Column {
        const char* name;
        int origin;
        std::vector<Segment> segments;
    };
    const Column columns[] = {
        {"origin below", 70, {{34, 30, 50}, {40, 50, 35}, {40, 35, 44}, {40, 44, 20}, {40, 20, 52}, {40, 52, 51}}},
        {"origin above", 12, {{38, 30, 60}, {40, 60, 25}, {40, 25, 66}, {40, 66, 64}}},
        {"origin inside", 40, {{36, 20, 60}, {40, 60, 25}, {40, 25, 55}, {40, 55, 38}}},
        {"past the surface", 70, {{40, 60, 95}, {40, 95, 61}}},
        {"across the clip", 28, {{40, 60, 10}, {40, 10, 40}}},
    };
    struct Look {
        const char* name;
        TLogPen pen;  // the kind of both pens
        bool pens, fills;
    };
    const Look looks[] = {
        {"pens and fills", SolidPen(clNavy), true, true},
        {"no pens", SolidPen(clNavy), false, true},
        {"no fills", SolidPen(clNavy), true, false},
        {"wide pen", SolidPen(clNavy, 3), true, true},
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes)
            for (const Look& look : looks)
                for (const Column& column : columns) {
                    SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit, " : ", 32-bit, ") +
                                 look.name + ", " + column.name);
                    std::vector<TPoint> points;
                    std::vector<TInkedShape> shapes;
                    const TColor linePen = look.pens ? clNavy : clNone, areaPen = look.pens ? clMaroon : clNone;
                    for (size_t k = 0; k < column.segments.size(); ++k) {
                        const auto [x, y0, y1] = column.segments[k];
                        // The second plane darker, as a plane facing away is.
                        const TColor plane = !look.fills ? clNone : k == 1 ? clGreen : clOlive;
                        points.insert(points.end(), {{x, y0}, {40, y1}, {52, y1 - 9}, {x + 12, y0 - 9}});
                        shapes.push_back({4, true, plane, linePen});
                        points.insert(points.end(), {{x, column.origin}, {x, y0}, {40, y1}, {40, column.origin}});
                        shapes.push_back({4, true, look.fills ? clRed : clNone, areaPen});
                        points.insert(points.end(), {{x, y0}, {40, y1}});
                        shapes.push_back({2, false, clNone, linePen});
                    }
                    const auto drawAlone = [&](HDC dc) {
                        const TPoint* at = points.data();
                        for (const TInkedShape& shape : shapes) {
                            TLogPen pen = look.pen;
                            pen.Color = shape.pen;
                            dc->SelectPen(shape.pen == clNone ? TLogPen{PS_NULL, 1, clBlack, {}} : pen);
                            dc->SelectBrush(shape.fill == clNone ? NullBrush() : SolidBrush(shape.fill));
                            if (shape.closed) {
                                dc->Polygon(at, shape.points);
                            } else {
                                dc->MoveTo(at[0].X, at[0].Y);
                                dc->LineTo(at[1].X, at[1].Y);
                            }
                            at += shape.points;
                        }
                    };
                    Surface together(120, 80, format), alone(120, 80, format);
                    ApplyScene(together.dc, setup);
                    together.dc->SelectPen(look.pen);
                    together.dc->SelectBrush(SolidBrush(clOlive));
                    const bool written = together.dc->ShapesIntoRows(points.data(), shapes.data(),
                                                                     static_cast<int>(shapes.size()));
                    if (!written) drawAlone(together.dc);
                    ApplyScene(alone.dc, setup);
                    drawAlone(alone.dc);
                    EXPECT_EQ(ImageDifferences(*together.bmp, BitmapImage(*alone.bmp)), 0);
                    // Written together wherever nothing asks otherwise, under a clip too.
                    const bool scaled = !(setup.winExt == setup.vpExt);
                    const bool inside = std::all_of(points.begin(), points.end(), [&](const TPoint& p) {
                        const int x = p.X + setup.vpOrg.X - setup.winOrg.X, y = p.Y + setup.vpOrg.Y - setup.winOrg.Y;
                        return x >= 0 && x < 120 && y >= 0 && y < 80;
                    });
                    EXPECT_EQ(written, look.pen.Width == 1 && inside && !scaled);
                    EXPECT_GT(InkedPixels(BitmapImage(*together.bmp)), 40);
                }
}

// A picture stretched without smoothing is sampled into the rows as the painter samples it: up and
// down by whole and broken factors, a part of the picture, reaching past the surface.
TEST(DeviceContextFastPaths, PicturesStretchedIntoRowsMatchThePainter)
{
    EnsureGuiApplication();
    TBitmap picture(23, 17, pf32bit);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            picture.Canvas()->Handle()->SetPixel(x, y, static_cast<TColor>(RGB(x * 11, y * 15, (x * y * 7) & 255)));
    struct Stretch {
        TRect dst, src;
    };
    const Stretch stretches[] = {
        {{3, 2, 95, 70}, {0, 0, 23, 17}},      // up by broken factors
        {{10, 5, 56, 39}, {0, 0, 23, 17}},     // up by two
        {{4, 40, 15, 48}, {0, 0, 23, 17}},     // down
        {{60, 8, 119, 77}, {5, 3, 18, 12}},    // a part
        {{-30, -20, 80, 50}, {0, 0, 23, 17}},  // past the surface's top left
        {{90, 60, 160, 110}, {2, 2, 23, 17}},  // past its bottom right
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes) {
            SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const auto draw = [&](HDC dc) {
                for (const Stretch& s : stretches) dc->DrawImage(s.dst, picture.Image(), s.src);
            };
            Surface rows(120, 80, format);
            EXPECT_EQ(DifferencesFromThePainter(rows, format, setup, draw), 0);
            EXPECT_LT(rows.Count(clWhite), 120 * 80 * 3 / 4);
        }
}

TEST(DeviceContextFastPaths, TextsFromKeptGlyphsMatchThePaintersText)
{
    EnsureGuiApplication();
    struct Label {
        int height, escapement, extra;
        const char* text;
        bool antialiased;
    };
    const Label labels[] = {
        {-11, 0, 0, "-90", true},    {-11, 0, 0, "245", true},   {-14, 0, 0, "Wij 1.5E3", true},
        {-11, 900, 0, "-90", true},  {-13, 450, 0, "Mid", true}, {-11, 0, 2, "-90", true},
        {-12, 0, 0, "12:30", false},
    };
    for (const DCScene& setup : dcScenes) {
        SCOPED_TRACE(setup.name);
        // Every label twice on one surface: the second drawing comes from the kept glyphs, after
        // the other fonts (so a text must never come back in the glyphs of another font).
        Surface kept(120, 80);
        ApplyScene(kept.dc, setup);
        kept.dc->SetBkMode(TRANSPARENT);
        kept.dc->SetTextColor(clBlack);
        QImage general(120, 80, QImage::Format_RGB32);
        general.fill(Qt::white);
        QPainter p(&general);
        p.setClipRegion(ClipOf(setup));
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < std::size(labels); ++i) {
                const Label& l = labels[i];
                const int x = 10 + 9 * pass + (l.escapement ? 60 : 0), y = 5 + 9 * static_cast<int>(i);
                TLogFont f;
                f.Height = l.height;
                f.Escapement = l.escapement;
                f.Quality = l.antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
                kept.dc->SelectFont(f);
                kept.dc->SetTextCharacterExtra(l.extra);
                kept.dc->TextOut(x, y, l.text);
                QFont qf = ToQFont(f);
                if (l.extra) qf.setLetterSpacing(QFont::AbsoluteSpacing, l.extra);
                p.setTransform(MappingOf(setup));
                p.translate(x, y);
                p.rotate(-l.escapement / 10.0);
                p.setFont(qf);
                p.setPen(Qt::black);
                p.setRenderHint(QPainter::TextAntialiasing, l.antialiased);
                p.drawText(QPoint(0, QFontMetrics(qf).ascent()), QString::fromUtf8(l.text));
            }
        p.end();
        EXPECT_GT(kept.Count(clBlack), 20);
        EXPECT_EQ(ImageDifferences(*kept.bmp, general), 0);
    }
}

// A gradient's bands in one call against the same bands filled one by one through PatBlt: rows and
// columns reaching past the surface, bands over others, an empty one and one given back to front,
// every scene and both pixel sizes; the selected brush stays.
TEST(DeviceContextFastPaths, BandsFilledTogetherAreTheSamePixelsAsOneByOne)
{
    EnsureGuiApplication();
    std::vector<TColorBand> bands;
    for (int k = 0; k < 40; ++k) {
        const auto color = static_cast<TColor>(RGB(6 * k, 255 - 6 * k, (37 * k) & 255));
        bands.push_back({{-10, 3 * k - 20, 130, 3 * k - 17}, color});
        bands.push_back({{2 * k + 30, -5, 2 * k + 31, 90}, static_cast<TColor>(ColorToRGB(color) ^ 0x804020)});
    }
    bands.push_back({{40, 30, 40, 60}, clRed});
    bands.push_back({{90, 70, 60, 20}, clBlue});
    const TLogBrush hatched{BS_HATCHED, clGreen, HS_CROSS, nullptr};
    const auto draw = [&](TPixelFormat format, const DCScene& setup, bool together) {
        auto surface = std::make_unique<Surface>(120, 80, format);
        ApplyScene(surface->dc, setup);
        surface->dc->SelectBrush(hatched);
        DCSetBandRows(together);
        surface->dc->FillBands(bands);
        DCSetBandRows(true);
        EXPECT_EQ(surface->dc->GetBrush().Style, BS_HATCHED);
        return surface;
    };
    for (const TPixelFormat format : {pf32bit, pf24bit})
        for (const DCScene& setup : dcScenes) {
            SCOPED_TRACE(std::string(setup.name) + (format == pf24bit ? ", 24-bit" : ", 32-bit"));
            const auto together = draw(format, setup, true), oneByOne = draw(format, setup, false);
            EXPECT_LT(together->Count(clWhite), 120 * 80 * 2 / 3);
            EXPECT_EQ(ImageDifferences(*together->bmp, BitmapImage(*oneByOne->bmp)), 0);
        }
}

// Texts written into the rows from their glyphs' coverage against the same texts drawn by the
// painter (the stamps switched off), on the same surface: colours over a background whose every
// pixel differs, sizes and styles, glyphs that overlap, texts reaching past the surface, a text of
// two fonts, every scene (the scaled one goes through the painter either way).
TEST(DeviceContextFastPaths, TextsStampedIntoRowsAreThePaintersPixels)
{
    EnsureGuiApplication();
    struct Label {
        const char* face;
        int height, weight;
        bool italic, antialiased;
        TColor color;
        int x, y;
        const char* text;
    };
    const Label labels[] = {
        {"Arial", -11, FW_NORMAL, false, true, clWhite, 4, 3, "-100"},
        {"Arial", -12, FW_BOLD, false, true, clNavy, 30, 12, "AVATAR fij"},
        {"Times New Roman", -9, FW_NORMAL, true, true, clYellow, -6, 22, "Wij 1.5E3"},
        {"Courier New", -20, FW_NORMAL, false, true, static_cast<TColor>(RGB(255, 0, 128)), 40, 28, "X-Value"},
        {"Arial", -40, FW_BOLD, true, true, static_cast<TColor>(RGB(0, 240, 64)), 84, 46, "Qg"},
        {"Arial", -13, FW_NORMAL, false, false, clRed, 8, 56, "12:30"},
        {"Arial", -11, FW_NORMAL, false, true, static_cast<TColor>(RGB(30, 60, 90)), 44, 68,
         "\xc3\x9c"
         "ber \xe2\x82\xac \xe4\xb8\xad"},
    };
    const auto draw = [&](const DCScene& setup, bool stamps) {
        auto surface = std::make_unique<Surface>(120, 80);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x)
                surface->dc->SetPixel(
                    x, y, static_cast<TColor>(RGB((x * 13 + y) & 255, (255 - y + 5 * x) & 255, (7 * y + x) & 255)));
        ApplyScene(surface->dc, setup);
        surface->dc->SetBkMode(TRANSPARENT);
        SetGlyphStamps(stamps);
        // Twice: the second time from the kept stamps.
        for (int pass = 0; pass < 2; ++pass)
            for (const Label& l : labels) {
                TLogFont f;
                f.FaceName = l.face;
                f.Height = l.height;
                f.Weight = l.weight;
                f.Italic = l.italic;
                f.Quality = l.antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
                surface->dc->SelectFont(f);
                surface->dc->SetTextColor(l.color);
                surface->dc->TextOut(l.x + 3 * pass, l.y + pass, l.text);
            }
        SetGlyphStamps(true);
        return surface;
    };
    for (const DCScene& setup : dcScenes) {
        SCOPED_TRACE(setup.name);
        const auto stamped = draw(setup, true), painted = draw(setup, false);
        EXPECT_EQ(ImageDifferences(*stamped->bmp, BitmapImage(*painted->bmp)), 0);
    }
    // The fonts above are drawn from stamps here (antialiased and not), or the comparison shows nothing.
    for (const bool antialiased : {true, false}) {
        TLogFont f;
        f.FaceName = "Arial";
        f.Quality = antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
        QPainter::RenderHints hints;
        hints.setFlag(QPainter::TextAntialiasing, antialiased);
        TGlyphMasks masks;
        std::vector<TGlyphStamp> stamps;
        EXPECT_TRUE(masks.Stamps(ShapeLine("-100", ToQFont(f), nullptr), hints, stamps));
        EXPECT_EQ(stamps.size(), 4u);
    }
}

// Number texts set from their characters' glyphs (axis labels, new every frame) against the same
// texts shaped whole: the widths measured and the pixels drawn, in faces, sizes, weights and
// styles, antialiased and not, beside texts that are no number; an underlined or spaced number
// keeps its line and its spacing.
TEST(DeviceContextFastPaths, NumbersFromTheirCharactersMeasureAndDrawAsShapedWhole)
{
    EnsureGuiApplication();
    struct Style {
        const char* face;
        int height, weight;
        bool italic, antialiased, underline;
        int charExtra;
    };
    const Style styles[] = {
        {"Arial", -11, FW_NORMAL, false, true, false, 0},
        {"Arial", -13, FW_BOLD, false, false, false, 0},
        {"Times New Roman", -9, FW_NORMAL, true, true, false, 0},
        {"Courier New", -20, FW_NORMAL, false, true, false, 0},
        {"MS Sans Serif", -11, FW_NORMAL, false, false, false, 0},
        {"Arial", -12, FW_NORMAL, false, true, true, 0},
        {"Arial", -12, FW_NORMAL, false, true, false, 3},
    };
    const char* const texts[] = {"-100", "1,234.5", "1.5E-3", " 75", "+0.25", "1000 2000", "X-Value", "12:30"};
    struct Drawn {
        std::unique_ptr<Surface> surface;
        std::vector<int> widths;
    };
    const auto draw = [&](const Style& st, bool fromCharacters) {
        TNumberGlyphs::SetEnabled(fromCharacters);
        Drawn d{std::make_unique<Surface>(120, 200), {}};
        HDC dc = d.surface->dc;
        dc->SetBkMode(TRANSPARENT);
        TLogFont f;
        f.FaceName = st.face;
        f.Height = st.height;
        f.Weight = st.weight;
        f.Italic = st.italic;
        f.Underline = st.underline;
        f.Quality = st.antialiased ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
        dc->SelectFont(f);
        dc->SetTextCharacterExtra(st.charExtra);
        dc->SetTextColor(clNavy);
        int y = 2;
        for (const char* text : texts) {
            d.widths.push_back(dc->GetTextExtent(text).cx);
            dc->TextOut(3, y, text);
            y += 24;
        }
        TNumberGlyphs::SetEnabled(true);
        return d;
    };
    for (const Style& st : styles) {
        SCOPED_TRACE(std::string(st.face) + " " + std::to_string(st.height) + (st.underline ? " underlined" : "") +
                     (st.charExtra ? " spaced" : ""));
        const Drawn numbers = draw(st, true), whole = draw(st, false);
        EXPECT_EQ(numbers.widths, whole.widths);
        EXPECT_EQ(ImageDifferences(*numbers.surface->bmp, BitmapImage(*whole.surface->bmp)), 0);
    }
}

}  // namespace

// A solid wide pen with round caps covers exactly the pixels whose centres lie within half its
// width of the segment (odd widths centred on the pixel, even ones on its corner), whichever way
// the segment runs and wherever it lies: checked in whole numbers at twice the scale.
TEST(DeviceContextFastPaths, RoundCappedWideLinesCoverThePixelsWithinHalfThePenWidth)
{
    EnsureGuiApplication();
    struct Place {
        TPoint at;     // logical start of every segment
        TPoint vpOrg;  // puts it at device (25, 25)
    };
    const Place places[] = {{{25, 25}, {0, 0}}, {{1003, 2011}, {-978, -1986}}};
    const auto within = [](std::int64_t px, std::int64_t py, std::int64_t ax, std::int64_t ay, std::int64_t bx,
                           std::int64_t by, std::int64_t w) {
        const std::int64_t dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const std::int64_t dot = (px - ax) * dx + (py - ay) * dy;
        const auto d2 = [](std::int64_t x, std::int64_t y) { return x * x + y * y; };
        if (len2 == 0 || dot <= 0) return d2(px - ax, py - ay) <= w * w;
        if (dot >= len2) return d2(px - bx, py - by) <= w * w;
        const std::int64_t cross = (px - ax) * dy - (py - ay) * dx;
        return cross * cross <= w * w * len2;
    };
    Surface s(50, 50);
    int wrong = 0;
    for (const int w : {2, 3, 4})
        for (const Place& place : places)
            for (int dy = -9; dy <= 9; ++dy)
                for (int dx = -9; dx <= 9; ++dx) {
                    s.dc->SetViewportOrg({0, 0});
                    s.Clear(clWhite);
                    s.dc->SetViewportOrg(place.vpOrg);
                    s.dc->SelectPen(SolidPen(clBlack, w));
                    s.dc->MoveTo(place.at.X, place.at.Y);
                    s.dc->LineTo(place.at.X + dx, place.at.Y + dy);
                    const QImage& drawn = BitmapImage(*s.bmp);
                    const int off = w % 2;
                    const std::int64_t ax = 2 * 25 + off, ay = 2 * 25 + off;
                    for (int y = 0; y < 50; ++y)
                        for (int x = 0; x < 50; ++x) {
                            const bool want = within(2 * x + 1, 2 * y + 1, ax, ay, ax + 2 * dx, ay + 2 * dy, w);
                            const bool ink = (drawn.pixel(x, y) & 0xFFFFFF) == 0;
                            if (want != ink && ++wrong <= 5)
                                ADD_FAILURE() << "width " << w << ", start " << place.at.X << "," << place.at.Y
                                              << ", delta " << dx << "," << dy << ": pixel " << x << "," << y;
                        }
                }
    EXPECT_EQ(wrong, 0);
}

TEST(DeviceContextFastPaths, WideLinesUnderAClipKeepTheUnclippedPixelsWithinIt)
{
    EnsureGuiApplication();
    // Lines that leave the surface on every side, round and square capped.
    auto draw = [](HDC dc) {
        dc->SelectPen(SolidPen(clNavy, 3));
        dc->MoveTo(-10, 40);
        dc->LineTo(130, 52);
        dc->MoveTo(60, -9);
        dc->LineTo(47, 90);
        dc->SelectPen(TLogPen{PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 4, clRed, {}});
        dc->MoveTo(-3, 5);
        dc->LineTo(123, 77);
        dc->MoveTo(118, 2);
        dc->LineTo(4, 78);
    };
    const int margin = 20;
    for (const DCScene& setup : dcScenes) {
        if (!(setup.winExt == setup.vpExt)) continue;
        SCOPED_TRACE(setup.name);
        // The same lines unclipped, on a surface they stay within.
        Surface reference(120 + 2 * margin, 80 + 2 * margin);
        reference.dc->SetWindowOrg(setup.winOrg);
        reference.dc->SetViewportOrg({setup.vpOrg.X + margin, setup.vpOrg.Y + margin});
        draw(reference.dc);
        const QImage& whole = BitmapImage(*reference.bmp);
        Surface s(120, 80);
        ApplyScene(s.dc, setup);
        draw(s.dc);
        const QImage& drawn = BitmapImage(*s.bmp);
        const QRegion clip = ClipOf(setup);
        int wrong = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const QRgb want = clip.contains(QPoint(x, y)) ? whole.pixel(x + margin, y + margin) : 0xFFFFFFu;
                wrong += (drawn.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A wide solid pen's round-joined outline (and a round-ended line) is written as the union of its
// segments' capsules. The painter's stroke of the same points differs from it at two pixels a figure
// at most, each with its centre within a hundredth of a pixel of the pen's edge (the painter's
// fixed-point outline): a 3-D ribbon's planes at several slopes, a triangle, a repeated point, all
// points alike, a figure past the surface's edge and one from far beyond it, under every scene
// (clips of one and two rectangles; a scaled mapping, which the painter strokes), 32- and 24-bit.
// Pens the capsules are not (an odd width, mitred joins, flat ends, dashes, a mix that undoes a
// pixel drawn twice) keep the painter's pixels.
TEST(DeviceContextFastPaths, WideRoundJoinedOutlinesDifferFromThePaintersStrokeOnlyAtThePensEdge)
{
    EnsureGuiApplication();
    struct Figure {
        const char* name;
        bool closed;
        std::vector<TPoint> pts;
    };
    // A ribbon's plane from one pixel column to the next, `rise` rows down, 9 deep by 6 up.
    const auto plane = [](int x, int y, int rise) {
        return std::vector<TPoint>{{x, y}, {x + 1, y + rise}, {x + 10, y + rise - 6}, {x + 9, y - 6}};
    };
    const Figure figures[] = {
        {"triangle", true, {{8, 8}, {40, 14}, {17, 35}}},
        {"level plane", true, plane(50, 20, 0)},
        {"plane a row down", true, plane(60, 20, 1)},
        {"plane steeply down", true, plane(70, 15, 9)},
        {"plane up", true, plane(80, 40, -5)},
        {"repeated point", true, {{10, 50}, {30, 46}, {30, 46}, {36, 70}, {12, 64}}},
        {"two points", true, {{45, 60}, {62, 72}}},
        {"all one point", true, {{90, 60}, {90, 60}, {90, 60}}},
        {"past the right and bottom edges", true, {{100, 40}, {125, 45}, {118, 85}, {98, 70}}},
        {"from far outside", true, {{-4000, 30}, {4000, 36}, {60, 78}}},
        {"open line", false, {{5, 75}, {30, 60}, {32, 61}, {55, 79}, {80, 55}}},
    };
    struct Pen {
        const char* name;
        TLogPen pen;
        int rop2;
    };
    const Pen pens[] = {
        {"2 px", SolidPen(clNavy, 2), R2_COPYPEN},
        {"4 px", SolidPen(clNavy, 4), R2_COPYPEN},
        {"4 px masking", SolidPen(clNavy, 4), R2_MASKPEN},
        {"3 px", SolidPen(clNavy, 3), R2_COPYPEN},
        {"mitred", {PS_GEOMETRIC | PS_SOLID | PS_JOIN_MITER, 4, clNavy, {}}, R2_COPYPEN},
        {"flat ends", {PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, clNavy, {}}, R2_COPYPEN},
        {"dashed", {PS_GEOMETRIC | PS_DASH, 2, clNavy, {}}, R2_COPYPEN},
        {"xor", SolidPen(clNavy, 2), R2_XORPEN},
    };
    for (const Pen& pen : pens)
        for (const Figure& figure : figures)
            for (const TPixelFormat format : {pf32bit, pf24bit})
                for (const DCScene& setup : dcScenes) {
                    SCOPED_TRACE(std::string(pen.name) + ", " + figure.name + ", " + setup.name +
                                 (format == pf24bit ? ", 24-bit" : ", 32-bit"));
                    const int n = static_cast<int>(figure.pts.size());
                    const auto draw = [&](HDC dc) {
                        dc->SelectPen(pen.pen);
                        dc->SelectBrush(SolidBrush(clOlive));
                        dc->SetROP2(pen.rop2);
                        if (figure.closed)
                            dc->Polygon(figure.pts.data(), n);
                        else
                            dc->Polyline(figure.pts.data(), n);
                    };
                    Surface rows(120, 80, format);
                    ApplyScene(rows.dc, setup);
                    draw(rows.dc);
                    const QImage painted = DrawnThroughThePainter(format, setup, draw);
                    const QImage& drawn = BitmapImage(*rows.bmp);
                    // The outline's segments on the device.
                    std::vector<QLineF> segments;
                    const QTransform mapping = MappingOf(setup);
                    for (int i = 0; i + 1 < n + figure.closed; ++i)
                        segments.emplace_back(
                            mapping.map(QPointF(figure.pts[i].X, figure.pts[i].Y)),
                            mapping.map(QPointF(figure.pts[(i + 1) % n].X, figure.pts[(i + 1) % n].Y)));
                    const auto fromTheEdge = [&](QPointF p) {
                        double nearest = std::numeric_limits<double>::infinity();
                        for (const QLineF& s : segments) {
                            const QPointF d = s.p2() - s.p1();
                            const double len2 = QPointF::dotProduct(d, d);
                            const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / len2, 0.0, 1.0)
                                                      : 0;
                            const QPointF q = s.p1() + t * d;
                            nearest = std::min(nearest, std::hypot(p.x() - q.x(), p.y() - q.y()));
                        }
                        return std::abs(nearest - pen.pen.Width / 2.0);
                    };
                    int differ = 0;
                    for (int y = 0; y < painted.height(); ++y)
                        for (int x = 0; x < painted.width(); ++x) {
                            if ((drawn.pixel(x, y) & 0xFFFFFF) == (painted.pixel(x, y) & 0xFFFFFF)) continue;
                            ++differ;
                            // Under a scaled mapping the painter draws both.
                            if (!(setup.winExt == setup.vpExt) || fromTheEdge(QPointF(x + 0.5, y + 0.5)) > 0.01)
                                ADD_FAILURE() << "pixel " << x << "," << y;
                        }
                    EXPECT_LE(differ, 2);
                }
}
