// Lines of many more points than pixel columns, drawn a column at a time from their stored values,
// against every point drawn: the same pixels on the aliased canvas, blends close to them on the
// antialiased one; dashed pens, pointers and marks drawn as before; and a column found from a few
// conversions, not two per point.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <tuple>
#include <vector>
#include <functional>
#include <limits>
#include <initializer_list>
#include <span>

#include "Noise.h"
#include "SeriesTestPanel.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineColumns.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopedValue.h"

namespace {

constexpr int CrowdedWidth = 320, CrowdedHeight = 200;

enum class TKind { Line, FastLine, FastLineMinMax, Area };
enum class TLook {
    Plain,
    InvertedAxis,
    Dashed,
    Pointers,
    Marks,
    WidePen,
    NoAreaLines,
    NoLine,
    AreaLinesApart,
    Gradient,
    Stacked,
    OriginInside,
    NegativeMinimum,
    Nulls,
    Zoomed,
    Turned,
    LineApart,
    HiddenBeside,
    MovedBack,
    Scrolled,
    Shallow,  // the depth at an angle under 45 degrees
    Steep,    // and over it
    AutomaticPens,
    AutomaticPensRaised,  // the origin above the 3-D box's floor
    Descending,           // X values in descending order: the points run right to left
    DescendingMovedBack,  // and one of them set back among later ones: no longer descending
    DescendingNaN         // and some of them not numbers
};

struct CrowdedData {
    const char* name;
    int count;
    std::function<double(int i, TNoise& noise)> y;
    // The points' X values; none: their indices.
    std::function<double(int i)> x = {};
};

// The left axis shows -10 .. 110.
const CrowdedData CrowdedCases[] = {
    {"noise", 3000, [](int, TNoise& n) { return 100 * n.Next(); }},
    {"rising runs", 3000, [](int i, TNoise&) { return (i % 97) * 1.0; }},
    {"spikes", 4000,
     [](int i, TNoise& n) { return 50 + 5 * n.Next() + (i % 53 == 0 ? 45 : 0) - (i % 71 == 0 ? 45 : 0); }},
    {"slow wave under noise", 5000, [](int i, TNoise& n) { return 50 + 40 * std::sin(i / 400.0) + 6 * n.Next(); }},
    {"partly beyond the axis", 3000, [](int, TNoise& n) { return -60 + 220 * n.Next(); }},
    {"flat", 2000, [](int, TNoise&) { return 40.0; }},
    // Flat columns, some joined to the next only by the stroke between them (the line's; a fast
    // line drawing every point draws a dot for each point repeated on a pixel).
    {"steps", 3000, [](int i, TNoise&) { return 20.0 + 60 * (i / 47 % 2); }},
    {"a gap of nothing", 3000, [](int i, TNoise& n) { return i > 1000 && i < 1400 ? NAN : 100 * n.Next(); }},
};

struct CrowdedLook {
    const char* name;
    TLook look;
    bool reduced;  // whether the drawing may differ in blends at all
};

const CrowdedLook CrowdedLooks[] = {
    {"plain", TLook::Plain, true},
    {"inverted axis", TLook::InvertedAxis, true},
    {"dashed pen", TLook::Dashed, false},
    {"pointers", TLook::Pointers, false},
    {"marks", TLook::Marks, true},
    {"2-pixel pen", TLook::WidePen, true},
};

const char* KindName(TKind kind)
{
    return kind == TKind::Line       ? "line"
           : kind == TKind::FastLine ? "fast line"
           : kind == TKind::Area     ? "area"
                                     : "fast line, daMinMax";
}

// An area of the kind the look asks for: by default its area lines and line in the default black
// pens over a fill of the series' colour.
TAreaSeries* CrowdedArea(TComponent* owner, TLook look)
{
    auto* s = new TAreaSeries(owner);
    s->AreaLinesPen()->SetVisible(look != TLook::NoAreaLines);
    s->LinePen()->SetVisible(look != TLook::NoLine);
    if (look == TLook::AreaLinesApart) s->AreaLinesPen()->SetColor(clTeal);
    if (look == TLook::LineApart) s->LinePen()->SetColor(clRed);
    if (look == TLook::AutomaticPens || look == TLook::AutomaticPensRaised) {
        s->LinePen()->SetColor(clAutomatic);
        s->AreaLinesPen()->SetColor(clAutomatic);
    }
    if (look == TLook::AutomaticPensRaised) {
        s->SetUseYOrigin(true);
        s->SetYOrigin(-5);
    }
    if (look == TLook::Gradient) {
        TZebGradient& gradient = *s->AreaChartBrush()->Gradient();
        gradient.SetStartColor(clYellow);
        gradient.SetEndColor(clNavy);
        gradient.SetVisible(true);
    }
    if (look == TLook::OriginInside) {
        s->SetUseYOrigin(true);
        s->SetYOrigin(50);
    }
    if (look == TLook::Dashed) s->AreaLinesPen()->SetStyle(psDash);
    return s;
}

// The pen of TLook::WidePen.
struct TWidePen {
    int width = 2;
    TPenEndStyle ends = esRound;
};

// In 3-D the chart turned as its 3-D box turns it; penWidth 0: the look's.
void RenderCrowded(TKind kind, TLook look, const char* canvasClass, const CrowdedData& data, bool reduced,
                   TBitmap& bitmap, TWidePen wide = {}, bool in3D = false, int penWidth = 0)
{
    const int width = bitmap.Width(), height = bitmap.Height();
    TOwnedPtr<TLineTestPanel> chart(new TLineTestPanel(nullptr));
    chart->SetBounds(0, 0, width, height);
    chart->SetView3D(in3D);
    chart->SetCanvasClassName(canvasClass);
    // The 3-D box zoomed in, or turned off the orthogonal view.
    if (look == TLook::Zoomed) chart->View3DOptions()->SetZoom(130);
    if (look == TLook::Shallow || look == TLook::Steep)
        chart->View3DOptions()->SetOrthoAngle(look == TLook::Shallow ? 25 : 65);
    if (look == TLook::Turned) {
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(340);
        chart->View3DOptions()->SetElevation(350);
    }
    TCustomLineSeries* series;
    TNoise noise(7);
    if (kind == TKind::Area) {
        series = CrowdedArea(chart.get(), look);
        if (look == TLook::Stacked) {
            // A second area stacked on the first, a wave of its own.
            auto* below = CrowdedArea(chart.get(), TLook::Plain);
            below->SetParentChart(chart.get());
            below->SetSeriesColor(clGreen);
            for (int i = 0; i < data.count; ++i) below->AppendValue(20 + 10 * std::sin(i / 90.0));
        }
        if (look == TLook::HiddenBeside) {
            // Another area of its own wave, switched off.
            auto* hidden = CrowdedArea(chart.get(), TLook::Plain);
            hidden->SetParentChart(chart.get());
            hidden->SetSeriesColor(clGreen);
            for (int i = 0; i < data.count; ++i) hidden->AppendValue(60 + 30 * std::sin(i / 90.0));
            hidden->SetActive(false);
        }
    } else if (kind == TKind::Line) {
        auto* s = new TLineSeries(chart.get());
        s->Pointer()->SetVisible(look == TLook::Pointers);
        if (look == TLook::Dashed) s->LinePen()->SetStyle(psDash);
        if (look == TLook::WidePen) {
            s->LinePen()->SetWidth(wide.width);
            s->LinePen()->SetEndStyle(wide.ends);
        }
        if (look == TLook::Gradient) {
            TZebGradient& gradient = *s->LinePen()->Fill()->Gradient();
            gradient.SetVisible(true);
            gradient.SetStartColor(clRed);
            gradient.SetEndColor(clBlue);
        }
        series = s;
    } else {
        auto* s = new TFastLineSeries(chart.get());
        if (kind == TKind::FastLineMinMax) {
            s->SetDrawAllPoints(false);
            s->SetDrawAllPointsStyle(daMinMax);
        }
        if (look == TLook::Dashed) s->LinePen()->SetStyle(psDash);
        if (look == TLook::WidePen) s->LinePen()->SetWidth(2);
        series = s;
    }
    series->SetParentChart(chart.get());
    series->SetSeriesColor(static_cast<TColor>(0x8000FF));
    series->Marks().SetVisible(look == TLook::Marks);
    if (look == TLook::Stacked) static_cast<TAreaSeries*>(series)->SetMultiArea(maStacked);
    if (penWidth > 0) series->LinePen()->SetWidth(penWidth);
    // A negative minimum: the values and the axis a hundred down, an area's origin above them.
    const double down = look == TLook::NegativeMinimum ? 100 : 0;
    const bool descending =
        look == TLook::Descending || look == TLook::DescendingMovedBack || look == TLook::DescendingNaN;
    if (descending) series->XValues()->SetOrder(loDescending);
    for (int i = 0; i < data.count; ++i) {
        if (look == TLook::Nulls && i % 400 == 200)
            series->AppendNull();
        else if (look == TLook::DescendingNaN && i % 500 == 250)
            series->InsertXY(std::numeric_limits<double>::quiet_NaN(), data.y(i, noise) - down);
        else if (descending)
            series->InsertXY(-(data.x ? data.x(i) : i), data.y(i, noise) - down);
        else if (data.x)
            series->InsertXY(data.x(i), data.y(i, noise) - down);
        else
            series->AppendValue(data.y(i, noise) - down);
    }
    // A point's X value set back among earlier ones: the values no longer ascend.
    if (look == TLook::MovedBack || look == TLook::DescendingMovedBack)
        series->XValues()->SetValueAt(data.count / 2, series->XValues()->ValueAt(data.count / 4));
    TChartAxis& left = *chart->LeftAxis();
    left.SetAutomatic(false);
    left.ApplyRange(-10 - down, 110 - down);
    left.SetInverted(look == TLook::InvertedAxis);
    // Scrolled on past its first points: their columns lie left of the chart's rectangle, where the
    // 3-D box's depth still shows them.
    if (look == TLook::Scrolled) {
        const TChartValueList& xs = *series->XValues();
        TChartAxis& bottom = *chart->BottomAxis();
        bottom.SetAutomatic(false);
        bottom.ApplyRange(xs.ValueAt(data.count / 10), xs.ValueAt(data.count - 1));
    }
    const TScopedValue columns(ReducePixelColumns, reduced);
    chart->RenderTo(bitmap.Canvas(), {0, 0, width, height});
}

// Pixels apart, those more than a quarter of the scale apart (a blend of a half-covered edge more
// or less), and the mean difference of those apart.
struct TCrowdedGap {
    int pixels = 0, far = 0;
    double mean = 0;
};
TCrowdedGap CrowdedGap(const TBitmap& a, const TBitmap& b)
{
    TCrowdedGap gap;
    long sum = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const Byte* pa = a.ScanLine(y);
        const Byte* pb = b.ScanLine(y);
        for (int x = 0; x < a.Width() * 3; x += 3) {
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(pa[x + k] - pb[x + k]));
            gap.pixels += most > 0;
            gap.far += most > 64;
            sum += most;
        }
    }
    gap.mean = gap.pixels > 0 ? double(sum) / gap.pixels : 0;
    return gap;
}

// Every point drawn and the columns: the same pixels, or within the bound of the blended walk.
void ExpectWithinCrowdedBound(const TBitmap& every, const TBitmap& columns, bool samePixels)
{
    const TCrowdedGap gap = CrowdedGap(every, columns);
    if (samePixels) {
        EXPECT_EQ(gap.pixels, 0);
    } else {
        EXPECT_LE(gap.far, every.Width() * every.Height() / 100);
        EXPECT_LE(gap.mean, 40);
    }
}

// The walked 3-D series on two canvases, over every data shape and the looks given: the same pixels.
void ExpectCanvasesAlike(TKind kind, std::initializer_list<TLook> looks, const char* canvasClass,
                         const char* otherClass, int penWidth = 0)
{
    for (const TLook look : looks)
        for (const CrowdedData& data : CrowdedCases) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(look) << ", " << data.name);
            TBitmap one(CrowdedWidth, CrowdedHeight, pf24bit), other(CrowdedWidth, CrowdedHeight, pf24bit);
            RenderCrowded(kind, look, canvasClass, data, true, one, {}, true, penWidth);
            RenderCrowded(kind, look, otherClass, data, true, other, {}, true, penWidth);
            ExpectWithinCrowdedBound(one, other, true);
        }
}

}  // namespace

// A column walked through its extremes instead of stroked point by point: the aliased canvas paints
// the same pixels. The antialiased one blends each stroke over the pixels it covers (a thin stroke
// half covers two columns), and the walk crosses a row about as often as the points did on average,
// not row by row: most pixels lie a few levels apart, under one in a hundred a blend or two (rows a spike
// reached once, columns of one repeated point). A walk missing an extreme, or crossing far too often,
// leaves whole columns apart. Dashed pens and pointers keep the drawing point by point. A 2-pixel
// pen's strokes join into one outline on either canvas: walked, its columns cover what the points'
// outline covers.
TEST_F(LineFamily, CrowdedLinesDrawnByColumnsMatchEveryPointDrawn)
{
    for (const TKind kind : {TKind::Line, TKind::FastLine, TKind::FastLineMinMax})
        for (const CrowdedLook& look : CrowdedLooks) {
            // A fast line has no pointers, and its walk is for thin pens.
            if ((look.look == TLook::Pointers || look.look == TLook::WidePen) && kind != TKind::Line) continue;
            for (const CrowdedData& data : CrowdedCases) {
                if (look.look != TLook::Plain && std::string(data.name) != "noise") continue;
                if (kind != TKind::Line && std::string(data.name) == "steps") continue;
                for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
                    SCOPED_TRACE(::testing::Message() << KindName(kind) << ", " << look.name << ", " << data.name
                                                      << ", " << canvasClass);
                    TBitmap every(CrowdedWidth, CrowdedHeight, pf24bit), columns(CrowdedWidth, CrowdedHeight, pf24bit);
                    RenderCrowded(kind, look.look, canvasClass, data, false, every);
                    RenderCrowded(kind, look.look, canvasClass, data, true, columns);
                    const TCrowdedGap gap = CrowdedGap(every, columns);
                    if (std::string(canvasClass) == "TZebCanvas3D" || !look.reduced) {
                        EXPECT_EQ(gap.pixels, 0);
                    } else {
                        EXPECT_LE(gap.far, CrowdedWidth * CrowdedHeight / 100);
                        EXPECT_LE(gap.mean, 40);
                    }
                }
            }
        }
}

namespace {

const CrowdedLook CrowdedAreaLooks[] = {
    {"plain", TLook::Plain, true},
    {"inverted axis", TLook::InvertedAxis, true},
    {"no area lines", TLook::NoAreaLines, true},
    {"no line", TLook::NoLine, true},
    {"area lines of their own colour", TLook::AreaLinesApart, true},
    {"gradient", TLook::Gradient, true},
    {"origin inside", TLook::OriginInside, true},
    {"stacked", TLook::Stacked, false},
    {"dashed area lines", TLook::Dashed, false},
};

// The plain area over every data shape, or each other look over the noise and (where the origin
// moves to the other side of the points) the slow wave, drawn point by point and a column at a
// time on one canvas.
void ExpectCrowdedAreas(const char* canvasClass, bool looks)
{
    for (const CrowdedLook& look : CrowdedAreaLooks)
        for (const CrowdedData& data : CrowdedCases) {
            const std::string name = data.name;
            const bool originMoved = look.look == TLook::InvertedAxis || look.look == TLook::OriginInside;
            if ((look.look != TLook::Plain) != looks) continue;
            // What is drawn point by point either way is the same on both canvases.
            if (!look.reduced && std::string(canvasClass) != "TZebCanvas3D") continue;
            if (looks && name != "noise" && !(originMoved && name == "slow wave under noise")) continue;
            SCOPED_TRACE(::testing::Message() << look.name << ", " << data.name << ", " << canvasClass);
            TBitmap every(CrowdedWidth, CrowdedHeight, pf24bit), columns(CrowdedWidth, CrowdedHeight, pf24bit);
            RenderCrowded(TKind::Area, look.look, canvasClass, data, false, every);
            RenderCrowded(TKind::Area, look.look, canvasClass, data, true, columns);
            ExpectWithinCrowdedBound(every, columns, std::string(canvasClass) == "TZebCanvas3D");
        }
}

}  // namespace

// An area crowded into pixel columns: its columns' segments have no width, their outlines in the
// area lines pen reach from each point to the origin and their lines join the points, a row in the
// colour of the last one over it. Drawn a column at a time the aliased canvas paints the pixels of
// every point drawn; dashed pens and stacked areas are drawn point by point either way.
TEST_F(LineFamily, CrowdedAreasDrawnByColumnsPaintThePixelsOfEveryPoint) { ExpectCrowdedAreas("TZebCanvas3D", false); }
TEST_F(LineFamily, CrowdedAreaLooksDrawnByColumnsPaintThePixelsOfEveryPoint) { ExpectCrowdedAreas("TZebCanvas3D", true); }

// Blended, a row takes as many outlines as reach it and the line it ends in: within the bound of
// the crowded lines (one stroke a row, or the lines' own rows off by one, leave whole columns apart).
TEST_F(LineFamily, CrowdedAreasBlendedByColumnsMatchEveryPointDrawn) { ExpectCrowdedAreas("TGDIPlusCanvas", false); }
TEST_F(LineFamily, CrowdedAreaLooksBlendedByColumnsMatchEveryPointDrawn) { ExpectCrowdedAreas("TGDIPlusCanvas", true); }

namespace {

// A line in 3-D is a ribbon along the depth, each segment a plane filled and outlined in the line's
// pen; a pixel column's planes lie one over another. Drawn a column at a time (its span's plane, the
// ends no later plane passed over, its front and back edges), a 2-pixel pen is within the bound of
// the flat lines on either canvas: the ends' lines left out, rising runs lose their hatch
// (thousands of pixels far apart). A 1-pixel pen's column is its planes that reach past every later
// one, drawn in order, aliased those the later columns' front edges pass over wholly by their front
// edges alone: aliased the pixels of every point drawn (a plane left out that a later one does not
// wholly cover leaves its ends missing; a whole plane left out, its front edges missing), where the
// depth runs at 45 degrees (at another angle, a few pixels where two planes trace an edge the
// opposite ways: within the bound), blended within the bound (the edges of the planes
// left out stroked as often as they blend; without them, or with planes left out to the row, a mean
// of 48-58). A wider pen's round ends reach the columns beside, and a box turned off the orthogonal
// view, or zoomed, no longer stacks a column's planes in one column: those, null points, values
// that are not finite and a gradient pen (laid by each segment's points) are drawn point by point
// (walked, the 3-pixel pen and the turned box leave whole streaks of fill under the pen, a gradient
// pen thousands of pixels far apart). A fast line lies at one depth: where the box moves it by
// whole pixels its columns are the flat ones moved, the same pixels aliased and within the bound
// blended; zoomed or turned (walked: rows apart) it is drawn point by point. An area's column is
// drawn as the thin line's, its quads reaching the origin hidden with its planes: aliased the
// pixels of every point drawn (a quad left out that reaches past the later ones leaves its area
// line short); blended within the bound, the outlines of the quads left out stroked as often as
// they blend (without them, or ending in a round end past the origin, whole rows and columns are
// apart). Aliased, a column's segments go to the canvas together in their own pens and fills (a
// line of its own colour: with the planes outlined in the area lines' colour, whole streaks apart).
// Stacked, turned or zoomed it is drawn point by point.
enum class TSamePixels { Everywhere, Aliased, WithinBound };

struct Crowded3DCase {
    const char* name;
    TKind kind;
    int penWidth;
    TLook look;
    bool allShapes;  // every data shape, or the noise and the gap of nothing
    TSamePixels same;  // where the walk paints the pixels of every point drawn; elsewhere within the bound
};

const Crowded3DCase Crowded3DThinLines[] = {
    {"line, 1-pixel pen", TKind::Line, 1, TLook::Plain, true, TSamePixels::Aliased},
};
const Crowded3DCase Crowded3DThinLineLooks[] = {
    {"line, 1-pixel pen, inverted axis", TKind::Line, 1, TLook::InvertedAxis, false, TSamePixels::Aliased},
    {"line, 1-pixel pen, negative minimum", TKind::Line, 1, TLook::NegativeMinimum, false, TSamePixels::Aliased},
    {"line, 1-pixel pen, null points", TKind::Line, 1, TLook::Nulls, false, TSamePixels::Everywhere},
    {"line, 1-pixel pen, turned", TKind::Line, 1, TLook::Turned, false, TSamePixels::Everywhere},
    {"line, 1-pixel pen, zoomed", TKind::Line, 1, TLook::Zoomed, false, TSamePixels::Everywhere},
    {"line, 1-pixel pen, an X value set back", TKind::Line, 1, TLook::MovedBack, false, TSamePixels::Everywhere},
    {"line, 1-pixel pen, depth at 25 degrees", TKind::Line, 1, TLook::Shallow, false, TSamePixels::Aliased},
    {"line, 1-pixel pen, depth at 65 degrees", TKind::Line, 1, TLook::Steep, false, TSamePixels::Aliased},
    {"line, 1-pixel pen, gradient", TKind::Line, 1, TLook::Gradient, false, TSamePixels::Everywhere},
    {"line, 1-pixel pen, X values descending", TKind::Line, 1, TLook::Descending, false, TSamePixels::Aliased},
    {"line, 1-pixel pen, X values descending but one", TKind::Line, 1, TLook::DescendingMovedBack, false,
     TSamePixels::Everywhere},
    {"line, 1-pixel pen, X values descending and not numbers", TKind::Line, 1, TLook::DescendingNaN, false,
     TSamePixels::Everywhere},
};
const Crowded3DCase Crowded3DLines[] = {
    {"line, 2-pixel pen", TKind::Line, 2, TLook::Plain, true, TSamePixels::WithinBound},
};
const Crowded3DCase Crowded3DLineLooks[] = {
    {"line, 3-pixel pen", TKind::Line, 3, TLook::Plain, false, TSamePixels::Everywhere},
    {"line, 2-pixel pen, inverted axis", TKind::Line, 2, TLook::InvertedAxis, false, TSamePixels::WithinBound},
    {"line, 2-pixel pen, negative minimum", TKind::Line, 2, TLook::NegativeMinimum, false, TSamePixels::WithinBound},
    {"line, 2-pixel pen, null points", TKind::Line, 2, TLook::Nulls, false, TSamePixels::Everywhere},
    {"line, 2-pixel pen, turned", TKind::Line, 2, TLook::Turned, false, TSamePixels::Everywhere},
    {"line, 2-pixel pen, zoomed", TKind::Line, 2, TLook::Zoomed, false, TSamePixels::Everywhere},
    {"line, 2-pixel pen, scrolled", TKind::Line, 2, TLook::Scrolled, false, TSamePixels::Aliased},
    {"line, 2-pixel pen, depth at 25 degrees", TKind::Line, 2, TLook::Shallow, false, TSamePixels::WithinBound},
    {"line, 2-pixel pen, gradient", TKind::Line, 2, TLook::Gradient, false, TSamePixels::Everywhere},
};
const Crowded3DCase Crowded3DAreas[] = {
    {"area", TKind::Area, 1, TLook::Plain, true, TSamePixels::Aliased},
};
const Crowded3DCase Crowded3DAreaLooks[] = {
    {"area, inverted axis", TKind::Area, 1, TLook::InvertedAxis, false, TSamePixels::Aliased},
    {"area, negative minimum", TKind::Area, 1, TLook::NegativeMinimum, false, TSamePixels::Aliased},
    {"area, depth at 25 degrees", TKind::Area, 1, TLook::Shallow, false, TSamePixels::Aliased},
    {"area, X values descending", TKind::Area, 1, TLook::Descending, false, TSamePixels::Aliased},
    {"area, X values descending but one", TKind::Area, 1, TLook::DescendingMovedBack, false,
     TSamePixels::Everywhere},
};
const Crowded3DCase Crowded3DAreaLooksApart[] = {
    {"area, no area lines", TKind::Area, 1, TLook::NoAreaLines, false, TSamePixels::Aliased},
    {"area, null points", TKind::Area, 1, TLook::Nulls, false, TSamePixels::Everywhere},
};
// Walked: its area lines and lines as every point drawn paints them.
const Crowded3DCase Crowded3DAreaWalkedLooks[] = {
    {"area, no line", TKind::Area, 1, TLook::NoLine, false, TSamePixels::Aliased},
    {"area, area lines of their own colour", TKind::Area, 1, TLook::AreaLinesApart, false, TSamePixels::Aliased},
    {"area, line of its own colour", TKind::Area, 1, TLook::LineApart, false, TSamePixels::Aliased},
    {"area, pens of automatic colour", TKind::Area, 1, TLook::AutomaticPens, false, TSamePixels::Aliased},
    {"area, pens of automatic colour, origin above the floor", TKind::Area, 1, TLook::AutomaticPensRaised, false,
     TSamePixels::Aliased},
    {"area, beside a hidden area", TKind::Area, 1, TLook::HiddenBeside, false, TSamePixels::Aliased},
};
const Crowded3DCase Crowded3DAreaWalkedFills[] = {
    {"area, gradient", TKind::Area, 1, TLook::Gradient, false, TSamePixels::Aliased},
    {"area, origin inside", TKind::Area, 1, TLook::OriginInside, false, TSamePixels::Aliased},
};
// Drawn point by point in 3-D.
const Crowded3DCase Crowded3DAreasStacked[] = {
    {"area, stacked", TKind::Area, 1, TLook::Stacked, false, TSamePixels::Everywhere},
};
const Crowded3DCase Crowded3DAreasBoxMoved[] = {
    {"area, turned", TKind::Area, 1, TLook::Turned, false, TSamePixels::Everywhere},
    {"area, zoomed", TKind::Area, 1, TLook::Zoomed, false, TSamePixels::Everywhere},
};
const Crowded3DCase Crowded3DFastLines[] = {
    {"fast line", TKind::FastLine, 1, TLook::Plain, true, TSamePixels::Aliased},
    {"fast line, inverted axis", TKind::FastLine, 1, TLook::InvertedAxis, false, TSamePixels::Aliased},
    {"fast line, 2-pixel pen", TKind::FastLine, 2, TLook::Plain, false, TSamePixels::Everywhere},
    {"fast line, negative minimum", TKind::FastLine, 1, TLook::NegativeMinimum, false, TSamePixels::Aliased},
    {"fast line, depth at 25 degrees", TKind::FastLine, 1, TLook::Shallow, false, TSamePixels::Aliased},
    {"fast line, zoomed", TKind::FastLine, 1, TLook::Zoomed, false, TSamePixels::Everywhere},
    {"fast line, turned", TKind::FastLine, 1, TLook::Turned, false, TSamePixels::Everywhere},
};

void ExpectCrowdedIn3D(std::span<const Crowded3DCase> cases)
{
    for (const Crowded3DCase& in3D : cases)
        for (const CrowdedData& data : CrowdedCases) {
            const std::string name = data.name;
            if (!in3D.allShapes && name != "noise" && name != "a gap of nothing") continue;
            // As flat: a fast line drawing every point draws a dot for each point repeated on a pixel.
            if (in3D.kind == TKind::FastLine && name == "steps") continue;
            for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
                SCOPED_TRACE(::testing::Message() << in3D.name << ", " << data.name << ", " << canvasClass);
                TBitmap every(CrowdedWidth, CrowdedHeight, pf24bit), columns(CrowdedWidth, CrowdedHeight, pf24bit);
                RenderCrowded(in3D.kind, in3D.look, canvasClass, data, false, every, {}, true, in3D.penWidth);
                RenderCrowded(in3D.kind, in3D.look, canvasClass, data, true, columns, {}, true, in3D.penWidth);
                const bool aliased = std::string(canvasClass) == "TZebCanvas3D";
                ExpectWithinCrowdedBound(every, columns,
                                         in3D.same == TSamePixels::Everywhere ||
                                             (in3D.same == TSamePixels::Aliased && aliased));
            }
        }
}

}  // namespace

TEST_F(LineFamily, CrowdedLinesIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DLines); }
TEST_F(LineFamily, CrowdedLineLooksIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DLineLooks); }
TEST_F(LineFamily, CrowdedThinLinesIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DThinLines); }
TEST_F(LineFamily, CrowdedThinLineLooksIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DThinLineLooks); }
TEST_F(LineFamily, CrowdedAreasIn3DMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreas); }
TEST_F(LineFamily, CrowdedAreaLooksIn3DMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreaLooks); }
TEST_F(LineFamily, CrowdedAreaLooksApartIn3DMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreaLooksApart); }
TEST_F(LineFamily, CrowdedAreaLooksIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreaWalkedLooks); }
TEST_F(LineFamily, CrowdedAreaFillsIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreaWalkedFills); }
TEST_F(LineFamily, CrowdedStackedAreasIn3DMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreasStacked); }
TEST_F(LineFamily, CrowdedAreasIn3DTurnedOrZoomedMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DAreasBoxMoved); }
TEST_F(LineFamily, CrowdedFastLinesIn3DWalkedByColumnsMatchEveryPointDrawn) { ExpectCrowdedIn3D(Crowded3DFastLines); }

// Values above the axis' maximum in 3-D: nothing of them is drawn above the 3-D box's back top edge
// (row 4 of this chart), walked or point by point, on either canvas.
TEST_F(LineFamily, CrowdedValuesAboveTheAxisDrawNothingAboveThe3DBox)
{
    const CrowdedData above{"above the axis", 500, [](int, TNoise& n) { return 100 + 30 * n.Next(); }};
    for (const TKind kind : {TKind::Line, TKind::Area})
        for (const bool reduced : {false, true})
            for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
                SCOPED_TRACE(::testing::Message() << KindName(kind) << (reduced ? ", walked, " : ", ") << canvasClass);
                TBitmap bitmap(CrowdedWidth, CrowdedHeight, pf24bit);
                RenderCrowded(kind, TLook::Plain, canvasClass, above, reduced, bitmap, {}, true);
                int coloured = 0;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < CrowdedWidth; ++x) {
                        const Byte* p = bitmap.ScanLine(y) + 3 * x;
                        coloured += !(p[0] == p[1] && p[1] == p[2]);
                    }
                EXPECT_EQ(coloured, 0);
            }
}

// The aliased canvas taking a 2-pixel ribbon's columns together only up to one at a multiple of
// five, which it refuses.
class TRefusingColumnsCanvas : public TZebCanvas3D {
    TV_CLASS(TRefusingColumnsCanvas, TZebCanvas3D)
public:
    int RibbonColumnsUnited(TZebPen& pen, std::span<const TRibbonColumn> columns, int z0, int z1) override
    {
        std::size_t taken = 0;
        while (taken < columns.size() && columns[taken].x % 5 != 0) ++taken;
        return taken == 0 ? 0 : TZebCanvas3D::RibbonColumnsUnited(pen, columns.first(taken), z0, z1);
    }
};

TV_PUBLISHED(TRefusingColumnsCanvas) {}

// A ribbon column refused among the columns kept for the canvas is drawn one by one from the point
// before it, those after it still together: the pixels of every column taken, on every data shape
// and the looks that move the columns (an inverted axis runs them right to left).
TEST_F(LineFamily, CrowdedRibbonColumnsRefusedAmongOthersMatchThemAllTaken)
{
    RegisterCanvasClass(TRefusingColumnsCanvas::StaticClass());
    ExpectCanvasesAlike(TKind::Line,
                        {TLook::Plain, TLook::InvertedAxis, TLook::NegativeMinimum, TLook::Nulls, TLook::Scrolled},
                        "TZebCanvas3D", "TRefusingColumnsCanvas", 2);
}

// The antialiased canvas with every upright quad's sides left to the quads.
class TQuadSidesCanvas : public TGDIPlusCanvas {
    TV_CLASS(TQuadSidesCanvas, TGDIPlusCanvas)
public:
    bool UprightSidesAtZ(int, int, int, int, int, int, int) override { return false; }
};

TV_PUBLISHED(TQuadSidesCanvas) {}

// Blended, a walked 3-D area column's quads' sides are held back and stroked together where no
// plane or line is drawn over their rows: the pixels of each quad stroking its own, on every data
// shape, an inverted axis, a negative minimum and area lines of their own colour (where a row's
// strokes do not darken it to the end).
TEST_F(LineFamily, CrowdedAreasIn3DStrokeTheirQuadsSidesAsTheQuadsDo)
{
    RegisterCanvasClass(TQuadSidesCanvas::StaticClass());
    ExpectCanvasesAlike(TKind::Area, {TLook::Plain, TLook::InvertedAxis, TLook::NegativeMinimum, TLook::AreaLinesApart},
                        "TQuadSidesCanvas", "TGDIPlusCanvas");
}

// The antialiased canvas drawing a column's shapes one by one.
class TShapesAloneCanvas : public TGDIPlusCanvas {
    TV_CLASS(TShapesAloneCanvas, TGDIPlusCanvas)
public:
    bool ColoredShapes(std::span<const TColoredShape>, int, int) override { return false; }
};

TV_PUBLISHED(TShapesAloneCanvas) {}

// Blended, a walked 3-D area column's shown segments go to the canvas together, the pen recoloured
// from shape to shape: the pixels of each segment drawn alone, with lines and area lines of their
// own colours, on an inverted axis, a negative minimum and an origin inside the points.
TEST_F(LineFamily, CrowdedAreasIn3DDrawTheirColumnsShapesAsEachAlone)
{
    RegisterCanvasClass(TShapesAloneCanvas::StaticClass());
    ExpectCanvasesAlike(TKind::Area,
                        {TLook::Plain, TLook::InvertedAxis, TLook::NegativeMinimum, TLook::AreaLinesApart,
                         TLook::LineApart, TLook::OriginInside},
                        "TShapesAloneCanvas", "TGDIPlusCanvas");
}

// The antialiased canvas noting, in order, the planes into a column (from the column before) and
// the columns whose hidden edges it strokes, by the device column of their front.
class TPlaneOrderCanvas : public TGDIPlusCanvas {
    TV_CLASS(TPlaneOrderCanvas, TGDIPlusCanvas)
public:
    struct Drawn {
        int x;
        bool edges;  // hidden edges; else a plane into the column x
    };
    static inline std::vector<Drawn> drawn;
    void ColoredPlanes(std::span<const TColoredPlane> planes, int z0, int z1) override
    {
        for (const TColoredPlane& p : planes)
            if (p.from.X != p.to.X) drawn.push_back({ProjectXYZ(p.to.X, p.to.Y, z0).X, false});
        const TScopedValue inPlanes(planes_, true);  // a plane drawn alone is noted above
        TGDIPlusCanvas::ColoredPlanes(planes, z0, z1);
    }
    void PlaneFromTwoPoints(TPoint p0, TPoint p1, int z0, int z1) override
    {
        if (!planes_ && p0.X != p1.X) drawn.push_back({ProjectXYZ(p1.X, p1.Y, z0).X, false});
        TGDIPlusCanvas::PlaneFromTwoPoints(p0, p1, z0, z1);
    }
    void StrokeColumns(std::span<const TStrokeColumn> columns) override
    {
        if (!columns.empty()) drawn.push_back({columns.front().x, true});
        TGDIPlusCanvas::StrokeColumns(columns);
    }

private:
    bool planes_ = false;
};

TV_PUBLISHED(TPlaneOrderCanvas) {}

// Blended, a walked thin 3-D line's hidden edges blend over the plane into their column: that plane
// goes to the canvas before them, not with the column's planes shown after.
TEST_F(LineFamily, CrowdedThinLinesIn3DDrawThePlaneIntoAColumnBeforeItsHiddenEdges)
{
    RegisterCanvasClass(TPlaneOrderCanvas::StaticClass());
    TPlaneOrderCanvas::drawn.clear();
    TBitmap bitmap(CrowdedWidth, CrowdedHeight, pf24bit);
    RenderCrowded(TKind::Line, TLook::Plain, "TPlaneOrderCanvas", CrowdedCases[0], true, bitmap, {}, true, 1);
    std::vector<int> edgesAt;  // the columns whose hidden edges are stroked
    int checked = 0;
    for (const TPlaneOrderCanvas::Drawn& d : TPlaneOrderCanvas::drawn) {
        if (d.edges) {
            edgesAt.push_back(d.x);
            continue;
        }
        const bool late = std::find(edgesAt.begin(), edgesAt.end(), d.x) != edgesAt.end();
        EXPECT_FALSE(late) << "the plane into column " << d.x << " after its hidden edges";
        checked += !late;
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(edgesAt.size(), 100u);
}

namespace {

class WidePens : public LineFamily, public ::testing::WithParamInterface<int> {};

}  // namespace

// A wide pen's crowded columns walked against every point drawn, each end style, one case after
// the other in one process. Aliased, the same pixels. Antialiased, a column's points' strokes are
// counted row by row and each pixel blended with what they make of it, as they blend drawn one by
// one (square and flat ends) or filled together a piece of the line at a time (round ends and
// joins, as the canvas fills a line drawn point by point); the rows are the axis's own pixels of
// the points. Held to the bound above: a walk through each column's extremes blends the edges of a
// dense band fewer times than its points do (light slivers a pixel wide, a mean of 50-90 levels),
// and rows a pixel off at a band's edge turn caps where the points do not.
TEST_P(WidePens, CrowdedWideLinesDrawnByColumnsMatchEveryPointDrawn)
{
    const int width = GetParam();
    for (const TPenEndStyle ends : {esRound, esSquare, esFlat})
        for (const CrowdedData& data : CrowdedCases) {
            if (std::string(data.name) != "noise" && std::string(data.name) != "slow wave under noise") continue;
            for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
                SCOPED_TRACE(::testing::Message() << TPenEndStyleNames[ends] << ", " << data.name << ", " << canvasClass);
                TBitmap every(CrowdedWidth, CrowdedHeight, pf24bit), columns(CrowdedWidth, CrowdedHeight, pf24bit);
                RenderCrowded(TKind::Line, TLook::WidePen, canvasClass, data, false, every, {width, ends});
                RenderCrowded(TKind::Line, TLook::WidePen, canvasClass, data, true, columns, {width, ends});
                ExpectWithinCrowdedBound(every, columns, std::string(canvasClass) == "TZebCanvas3D");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(LineFamily, WidePens, ::testing::Range(2, 9));

namespace {

// Columns of many points, as the walk is for: a million points over 800 columns hold some 1,300
// each, and here 14,000 points over the chart's 45 columns some 310 (the fault shows from a few
// hundred a column on, and the points drawn one by one stay cheap). What darkens a blended row is
// how often the points cross it, and a column's rows are crossed unevenly: a spike's rows twice,
// the band of noise under it hundreds of times.
constexpr int WalkSizeWidth = 80, WalkSizeHeight = 240, WalkSizePoints = 14'000;
const CrowdedData WalkSizeCases[] = {
    {"sparse spikes", WalkSizePoints,
     [](int i, TNoise& n) { return 50 + 5 * n.Next() + (i % 2003 == 0 ? 45 : 0) - (i % 3001 == 0 ? 45 : 0); }},
    {"dense spikes", WalkSizePoints,
     [](int i, TNoise& n) { return 50 + 5 * n.Next() + (i % 53 == 0 ? 45 : 0) - (i % 71 == 0 ? 45 : 0); }},
    {"noise", WalkSizePoints, [](int, TNoise& n) { return 100 * n.Next(); }},
    {"slow wave under noise", WalkSizePoints,
     [](int i, TNoise& n) { return 50 + 40 * std::sin(i / 8000.0) + 6 * n.Next(); }},
    {"smooth", WalkSizePoints, [](int i, TNoise&) { return 50 + 45 * std::sin(i / 3000.0); }},
};
// Noise with no points over a fifth of the X range: the stroke across it passes over columns of
// nothing else.
const CrowdedData WalkSizeApartInX = {"noise apart in X", WalkSizePoints, [](int, TNoise& n) { return 100 * n.Next(); },
                                      [](int i) { return i < WalkSizePoints / 2 ? i : i + WalkSizePoints / 4.0; }};

// A line of WalkSizeCases walked and drawn point by point, held to the bound above.
void ExpectWalkSizeWithinBound(TKind kind, TLook look, const CrowdedData& data)
{
    SCOPED_TRACE(::testing::Message() << KindName(kind) << ", " << data.name
                                      << (look == TLook::InvertedAxis ? ", inverted axis" : ""));
    TBitmap every(WalkSizeWidth, WalkSizeHeight, pf24bit), columns(WalkSizeWidth, WalkSizeHeight, pf24bit);
    RenderCrowded(kind, look, "TGDIPlusCanvas", data, false, every);
    RenderCrowded(kind, look, "TGDIPlusCanvas", data, true, columns);
    const TCrowdedGap gap = CrowdedGap(every, columns);
    EXPECT_LE(gap.far, WalkSizeWidth * WalkSizeHeight / 100);
    EXPECT_LE(gap.mean, 40);
}

}  // namespace

// The walk's blends at the size it is for, held to the bound above: a walk that crosses a whole
// column's span as often as the points crossed its busiest rows darkens the rows of a spike,
// crossed twice by the points.
TEST_F(LineFamily, ColumnsOfManyPointsBlendAsEveryPointDrawn)
{
    for (const TKind kind : {TKind::Line, TKind::FastLine, TKind::FastLineMinMax})
        for (const CrowdedData& data : WalkSizeCases) {
            // A fast line drawing every point draws a dot for each point repeated on a pixel: a
            // smooth line's dense columns are dark in one of the two pixel columns its thin
            // strokes half cover, which no walk of strokes draws.
            if (kind == TKind::FastLine && std::string(data.name) == "smooth") continue;
            ExpectWalkSizeWithinBound(kind, TLook::Plain, data);
        }
}

// Min-max's stroke out of a column counted where the next column is counted beside it: not across
// a gap in X, and on an inverted axis (the columns close the other way round) from the other
// extreme.
TEST_F(LineFamily, MinMaxColumnsOfManyPointsApartOrInvertedBlendAsEveryPointDrawn)
{
    for (const TLook look : {TLook::Plain, TLook::InvertedAxis})
        ExpectWalkSizeWithinBound(TKind::FastLineMinMax, look, WalkSizeApartInX);
    for (const CrowdedData& data : WalkSizeCases) ExpectWalkSizeWithinBound(TKind::FastLineMinMax, TLook::InvertedAxis, data);
}

namespace {

// An end style and a data shape (of WalkSizeCases).
class WideColumnsInOrder : public LineFamily,
                           public ::testing::WithParamInterface<std::tuple<TPenEndStyle, const char*>> {};

}  // namespace

// Wide pens 2 to 8 pixels over columns of many points (some 200 each), every case drawn after
// others in one process in three orders: walked, a case's picture is the same whatever was drawn
// before it, and within the bound of its points drawn one by one. A wide stroke's coverage learned
// for one pen and kept for another, or counts of a column left from the one before, show as
// pictures that differ by what ran first; a band's edge blended fewer times than its points blend
// it shows as light slivers a pixel wide (a mean of 50-60 levels).
TEST_P(WideColumnsInOrder, WideColumnsOfManyPointsDrawTheSameWhateverCameBefore)
{
    const auto [ends, name] = GetParam();
    constexpr int Width = 40;
    CrowdedData data = *std::find_if(std::begin(WalkSizeCases), std::end(WalkSizeCases),
                                     [&](const CrowdedData& d) { return std::string(d.name) == name; });
    data.count = 8'000;
    const auto walked = [&](int width, TBitmap& bitmap) {
        RenderCrowded(TKind::Line, TLook::WidePen, "TGDIPlusCanvas", data, true, bitmap, {width, ends});
    };
    constexpr int Thinnest = 2, Widest = 8, Pens = Widest - Thinnest + 1;
    std::deque<TBitmap> first;  // a bitmap stays where it is made
    for (int width = Thinnest; width <= Widest; ++width) {
        SCOPED_TRACE(::testing::Message() << width << " px");
        TBitmap every(Width, WalkSizeHeight, pf24bit);
        RenderCrowded(TKind::Line, TLook::WidePen, "TGDIPlusCanvas", data, false, every, {width, ends});
        walked(width, first.emplace_back(Width, WalkSizeHeight, pf24bit));
        ExpectWithinCrowdedBound(every, first.back(), false);
    }
    // Widest first, then a stride through the pens with the aliased canvas's walk of another
    // between.
    for (const int pass : {1, 2})
        for (int k = 0; k < Pens; ++k) {
            const int i = pass == 1 ? Pens - 1 - k : k * 3 % Pens;
            SCOPED_TRACE(::testing::Message() << Thinnest + i << " px, pass " << pass);
            if (pass == 2) {
                TBitmap other(Width, WalkSizeHeight, pf24bit);
                RenderCrowded(TKind::Line, TLook::WidePen, "TZebCanvas3D", data, true, other,
                              {Thinnest + (i + 2) % Pens, ends});
            }
            TBitmap again(Width, WalkSizeHeight, pf24bit);
            walked(Thinnest + i, again);
            EXPECT_EQ(CrowdedGap(first[static_cast<size_t>(i)], again).pixels, 0);
        }
}

INSTANTIATE_TEST_SUITE_P(LineFamily, WideColumnsInOrder,
                         ::testing::Combine(::testing::Values(esRound, esSquare, esFlat),
                                            ::testing::Values("dense spikes", "slow wave under noise")));

namespace {

// Counts the conversions of values to pixels.
template <class Series>
class TCounting : public Series {
public:
    using Series::Series;
    int ValueScreenX(double value) const override
    {
        ++conversions;
        return Series::ValueScreenX(value);
    }
    int ValueScreenY(double value) const override
    {
        ++conversions;
        return Series::ValueScreenY(value);
    }
    mutable int conversions = 0;
};

}  // namespace

// 30,000 points over 300 columns: a column costs some twenty conversions (its end found by galloping
// and halving, its rows), whichever line draws it and whatever its pen's width, where every point
// drawn costs two.
TEST_F(LineFamily, CrowdedLinesConvertAFewValuesAColumn)
{
    constexpr int Points = 30000;
    Range(0, Points - 1, 0, 10);
    TNoise noise(3);
    std::vector<double> xs(Points), ys(Points);
    for (int i = 0; i < Points; ++i) xs[i] = i, ys[i] = 10 * noise.Next();
    const auto conversions = [&](auto* s) {
        s->SetParentChart(&chart);
        s->AppendXYValues(xs, ys);
        s->conversions = 0;
        s->PrecalcPoints();
        Draw(*s);
        EXPECT_GT(canvas->Calls("LineTo").size(), 300u);
        return s->conversions;
    };
    EXPECT_LT(conversions(new TCounting<TLineSeries>(&owner)), Points / 4);
    // A wide pen, and a pen whose fill was made without a gradient (as reading a stored chart
    // makes it), draw as a plain pen does.
    auto* wide = new TCounting<TLineSeries>(&owner);
    wide->LinePen()->SetWidth(2);
    EXPECT_LT(conversions(wide), Points / 4);
    auto* filled = new TCounting<TLineSeries>(&owner);
    filled->LinePen()->Fill();
    EXPECT_LT(conversions(filled), Points / 4);
    EXPECT_LT(conversions(new TCounting<TFastLineSeries>(&owner)), Points / 4);
    auto* minMax = new TCounting<TFastLineSeries>(&owner);
    minMax->SetDrawAllPoints(false);
    minMax->SetDrawAllPointsStyle(daMinMax);
    EXPECT_LT(conversions(minMax), Points / 4);
}

// A column's path coming in from a row (the half of a stroke from the column before) and going on
// through others (min-max's closing pair and the half of its stroke out) counts the strokes from
// that row to its first point and on from its last, as every stroke counted one by one.
TEST_F(LineFamily, ColumnsCountTheRowsTheirPathComesInFromAndGoesOnTo)
{
    constexpr int Points = 30000;
    Range(0, Points - 1, 0, 10);
    TNoise noise(9);
    std::vector<double> xs(Points), ys(Points);
    for (int i = 0; i < Points; ++i) xs[i] = i, ys[i] = 10 * noise.Next();
    auto* s = new TLineSeries(&owner);
    s->SetParentChart(&chart);
    s->AppendXYValues(xs, ys);
    Draw(*s);
    TLineColumns walk(*s, 0, Points - 1);
    int checked = 0;
    for (TLineColumn c; walk.Next(c);) {
        // Columns of more points are counted a run at a time, not stroke by stroke.
        if (c.high - c.low < 4 || c.to - c.from >= TLineColumns::RunLength) continue;
        SCOPED_TRACE(c.x);
        const int in = c.low + 1, then[] = {c.low, c.high, c.high - 2};
        const auto each = static_cast<size_t>(c.high - c.low) + 1;
        std::vector<int> covers(each), tops(each), bottoms(each);
        walk.CountStrokes(c, covers.data(), tops.data(), bottoms.data(), then, std::span<const int>(&in, 1));
        std::vector<int> path{in};
        for (int i = c.from; i <= c.to; ++i) path.push_back(s->ValueScreenY(ys[static_cast<size_t>(i)]));
        path.insert(path.end(), std::begin(then), std::end(then));
        std::vector<int> oneByOne(each), upper(each), lower(each);
        for (size_t k = 1; k < path.size(); ++k) {
            const int a = std::min(path[k - 1], path[k]) - c.low, b = std::max(path[k - 1], path[k]) - c.low;
            if (a == b) continue;
            for (int r = a; r < b; ++r) ++oneByOne[static_cast<size_t>(r)];
            ++upper[static_cast<size_t>(a)], ++lower[static_cast<size_t>(b)];
        }
        EXPECT_EQ(covers, oneByOne);
        EXPECT_EQ(tops, upper);
        EXPECT_EQ(bottoms, lower);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// A column's extremes and travel read eight values at a time by AVX2 and by SSE2: the same
// columns, a column with a value that is not a number not finite either way; its repeated rows
// left out eight at a time, the same counted strokes as one at a time.
TEST_F(LineFamily, ColumnsReadWithoutAvx2AreTheSameColumns)
{
    constexpr int Points = 30000;
    Range(0, Points - 1, 0, 10);
    TNoise noise(5);
    std::vector<double> xs(Points), ys(Points);
    for (int i = 0; i < Points; ++i) xs[i] = i, ys[i] = 10 * noise.Next() * (1 + (i % 1000) / 100.0);
    ys[12345] = std::nan("");
    auto* s = new TLineSeries(&owner);
    s->SetParentChart(&chart);
    s->AppendXYValues(xs, ys);
    Draw(*s);
    // Every column's covers, tops and bottoms, one after the other.
    std::vector<int> counts[2];
    const auto columns = [&](bool avx2) {
        SetLineColumnsAvx2(avx2);
        std::vector<TLineColumn> all;
        TLineColumns walk(*s, 0, Points - 1);
        for (TLineColumn c; walk.Next(c);) all.push_back(c);
        TLineColumns counted(*s, 0, Points - 1);
        for (TLineColumn c; counted.Next(c);) {
            if (!c.finite || c.high == c.low) continue;
            const size_t each = static_cast<size_t>(c.high - c.low) + 1;
            std::vector<int> covers(each), tops(each), bottoms(each);
            counted.CountStrokes(c, covers.data(), tops.data(), bottoms.data());
            for (const std::vector<int>* part : {&covers, &tops, &bottoms})
                counts[avx2].insert(counts[avx2].end(), part->begin(), part->end());
        }
        SetLineColumnsAvx2(true);
        return all;
    };
    const std::vector<TLineColumn> wide = columns(true), plain = columns(false);
    ASSERT_EQ(wide.size(), plain.size());
    EXPECT_GT(wide.size(), 250u);
    int notFinite = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const TLineColumn &a = wide[i], &b = plain[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.from, b.from);
        EXPECT_EQ(a.to, b.to);
        EXPECT_EQ(a.first, b.first);
        EXPECT_EQ(a.last, b.last);
        EXPECT_EQ(a.low, b.low);
        EXPECT_EQ(a.high, b.high);
        EXPECT_EQ(a.lowFirst, b.lowFirst);
        EXPECT_EQ(a.finite, b.finite);
        notFinite += !a.finite;
    }
    EXPECT_EQ(notFinite, 1);
    EXPECT_GT(counts[true].size(), 5000u);
    EXPECT_EQ(counts[true], counts[false]);
}
