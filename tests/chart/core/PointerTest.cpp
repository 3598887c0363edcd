// Series pointer symbols and callouts.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "AxisFixtures.h"
#include "CoreGolden.h"
#include "PanelFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Callout.h"
#include "chart/core/SeriesPointer.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/support/Golden.h"

namespace {

// A pointer whose series gives it a depth slot, and that counts the hits its series would record.
class DepthPointer : public TSeriesPointer {
public:
    // Empty stands for a pointer without a series depth. When set, its three numbers are start,
    // middle and end, so {10, 20, 30} puts the front at 10 and the back at 30.
    std::optional<TSeriesDepth> Slot;
    // Raised through the SymbolHit override, so a test sees whether IsPointInSymbol reported its
    // hit as well as returning true.
    int Hits = 0;

protected:
    std::optional<TSeriesDepth> SeriesDepth() const override { return Slot; }
    void SymbolHit() override { ++Hits; }
};

class PointerTest : public PanelSuite {};

// The bounds of the pixels that are not white, right and bottom exclusive.
TRect PaintedBounds(TRecordingCanvas& canvas)
{
    TBitmap& b = canvas.Bitmap();
    // Starts inside out, left and top at the bitmap's size and right and bottom at 0, so the first
    // painted pixel sets all four sides. A 40 by 40 canvas with nothing painted gives back (40,
    // 40, 0, 0), which equals no expected box.
    TRect r{b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (canvas.GetPixelColor(x, y) != clWhite) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                // One past the pixel keeps the side exclusive: a last painted column of 24 gives a
                // Right of 25.
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

// The operation names of the log, without their arguments.
std::vector<std::string> CallNames(const TRecordingCanvas& canvas)
{
    std::vector<std::string> names;
    // "MoveTo(20,16)" becomes "MoveTo", and a brush suffix after the arguments goes too. A line
    // without a bracket stays whole, since find then returns npos and substr takes everything.
    for (const std::string& line : canvas.Log()) names.push_back(line.substr(0, line.find('(')));
    return names;
}

// The box is measured in pixels, outline included. With exact centring the symbol covers 16 to 24,
// four on both sides of 20; without it the left and top start at 17 and the far sides stay, which
// makes eight pixels.
TEST_F(PointerTest, ARectangleOfSizeFourCoversNinePixelsFromTheCentreOrOneFurtherWithoutExactCentring)
{
    for (const bool exact : {true, false}) {
        SCOPED_TRACE(exact);
        TRecordingCanvas canvas(40, 40);
        TSeriesPointer pointer;
        pointer.SetExactCentre(exact);
        // Puts the pointer's pen and brush on the canvas, which DrawSymbol then draws with, so it
        // has to come first.
        pointer.SetupCanvas(canvas, clRed);
        pointer.DrawSymbol(canvas, false, psRectangle, clRed, 4, 4, 20, 20);
        EXPECT_EQ(PaintedBounds(canvas), exact ? TRect(16, 16, 25, 25) : TRect(17, 17, 25, 25));
    }
}

// Half size 4 around (20, 20) puts the corners at 16 and 24. Rectangle and the LineTo ends go one
// further, to 25, and the second diagonal ends one further in both directions, at (15,25). The
// hexagon's 18 and 22 are half the half size from the centre. clRed prints as 0000FF because a
// TColor keeps red in its low byte.
TEST_F(PointerTest, TwoDimensionalShapes)
{
    const struct {
        TSeriesPointerStyle style;
        std::vector<std::string> calls;
    } cases[] = {
        {psRectangle, {"Rectangle(16,16,25,25) brush=0000FF"}},
        {psCircle, {"Ellipse(16,16,24,24) brush=0000FF"}},
        {psTriangle, {"Polygon(16,24 24,24 20,16) brush=0000FF"}},
        {psDownTriangle, {"Polygon(16,16 24,16 20,24) brush=0000FF"}},
        {psCross, {"MoveTo(20,16)", "LineTo(20,25)", "MoveTo(16,20)", "LineTo(25,20)"}},
        {psDiagCross, {"MoveTo(16,16)", "LineTo(25,25)", "MoveTo(24,16)", "LineTo(15,25)"}},
        {psDiamond, {"Polygon(16,20 20,16 24,20 20,24) brush=0000FF"}},
        {psSmallDot, {"SetPixelColor(20,20) color=0000FF"}},
        {psNothing, {}},
        {psVisual, {}},
        {psLeftTriangle, {"Polygon(16,20 24,24 24,16) brush=0000FF"}},
        {psRightTriangle, {"Polygon(24,20 16,24 16,16) brush=0000FF"}},
        {psHexagon, {"Polygon(20,16 24,18 24,22 20,24 16,22 16,18) brush=0000FF"}},
        {psDonut, {"DrawDonutSlice(20,20,4,4,0,6.28319,50) brush=0000FF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TSeriesPointerStyleNames[c.style]);
        TRecordingCanvas canvas(40, 40);
        TSeriesPointer pointer;
        pointer.SetExactCentre(true);
        pointer.SetupCanvas(canvas, clRed);
        // Drops whatever SetupCanvas logged, so the log holds the drawing alone.
        canvas.ClearLog();
        pointer.DrawSymbol(canvas, false, c.style, clRed, 4, 4, 20, 20);
        // Compares the whole log, so an extra call or a changed order fails too, and psNothing and
        // psVisual must log nothing.
        EXPECT_EQ(canvas.Log(), c.calls);
    }
}

// The slot runs from 10 to 30 with its middle at 20. Solid forms span 10 to 30, and the down
// triangle is the same pyramid with top and bottom swapped. The flat triangle goes through the
// canvas' projection (x + z, y - z) at z 10, so its corner (16, 24) lands on (26, 14). The dot
// uses z 20, which takes (20, 20) to (40, 0).
TEST_F(PointerTest, SolidFormsInThreeDimensions)
{
    const struct {
        TSeriesPointerStyle style;
        bool draw3D;
        std::string call;
    } cases[] = {
        {psRectangle, true, "DrawBox(16,24,16,24,10,30,true,0) brush=0000FF"},
        {psRectangle, false, "RectangleAtZ(16,16,25,25,10)"},
        {psTriangle, true, "DrawSquarePyramid(true,16,16,24,24,10,30,true) brush=0000FF"},
        {psDownTriangle, true, "DrawSquarePyramid(true,16,24,24,16,10,30,true) brush=0000FF"},
        {psTriangle, false, "Polygon(26,14 34,14 30,6) brush=0000FF"},  // projected at the front
        {psCircle, true, "EllipseAtZ(16,16,24,24,10)"},                 // the recording canvas is not really 3-D
        {psSmallDot, true, "SetPixelColor(40,0) color=0000FF"},         // at the middle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        TRecordingCanvas canvas(60, 60);
        DepthPointer pointer;
        pointer.Slot = TSeriesDepth{10, 20, 30};
        pointer.SetExactCentre(true);
        // Chooses between solid and flat when DrawSymbol is asked for three dimensions: the same
        // rectangle is a DrawBox with it and a RectangleAtZ at the front without it.
        pointer.SetDraw3D(c.draw3D);
        pointer.SetupCanvas(canvas, clRed);
        canvas.ClearLog();
        pointer.DrawSymbol(canvas, true, c.style, clRed, 4, 4, 20, 20);
        // Stops the test here on an empty log, because front() of an empty vector is undefined.
        ASSERT_FALSE(canvas.Log().empty());
        // Compares the first call alone; a form may log more calls after it.
        EXPECT_EQ(canvas.Log().front(), c.call);
    }
}

// A depth of 0 takes the slot as it is. Another depth is measured both ways from the slot's
// middle: 3 around 20 gives 17 and 23. The own Z of 7 counts only without a slot, and then the
// depth of 3 has no effect.
TEST_F(PointerTest, DepthFollowsTheSeriesSlotAndDepth)
{
    const struct {
        std::optional<TSeriesDepth> slot;
        int depth;
        int start, middle, end;
    } cases[] = {
        {std::nullopt, 3, 7, 7, 7},  // no series: the own Z
        {TSeriesDepth{10, 20, 30}, 0, 10, 20, 30},
        {TSeriesDepth{10, 20, 30}, 3, 17, 20, 23},
    };
    for (const auto& c : cases) {
        DepthPointer pointer;
        pointer.Slot = c.slot;
        pointer.SetOwnZ(7);
        pointer.SetDepth(c.depth);
        EXPECT_EQ(pointer.GetStartZ(), c.start);
        EXPECT_EQ(pointer.GetMiddleZ(), c.middle);
        EXPECT_EQ(pointer.GetEndZ(), c.end);
    }
}

// Zero and negative sizes are raised to 1 when they are set, so the getters already return the
// corrected value.
TEST_F(PointerTest, SizesBelowOneStoreOne)
{
    TSeriesPointer pointer;
    pointer.SetHorizSize(0);
    pointer.SetVertSize(-5);
    EXPECT_EQ(pointer.HorizSize(), 1);
    EXPECT_EQ(pointer.VertSize(), 1);
    // Starts from sizes of 1 and 1, so the 6 read back can come from this call alone.
    pointer.SetSymbolSize(6);
    EXPECT_EQ(pointer.GetLargestSize(), 6);
}

// The dark pen amount is taken from each channel of the point colour and held within 0 to 255.
// 0x80 less 20 is 0x6C, and minus 20 lightens it to 0x94. In 0x0A1464 the channels 0x0A and 0x14
// stop at 0 and 0x64 becomes 0x50. With an amount of 0 the pen's own colour is used, or the point
// colour when the pen is automatic.
TEST_F(PointerTest, CanvasSetupDarkensTheOutlineAndChoosesTheFill)
{
    const struct {
        int darkPen;
        TColor penColor;
        TColor point;
        TColor outline;
    } pens[] = {
        {20, clBlack, 0x808080, 0x6C6C6C},
        {-20, clBlack, 0x808080, 0x949494},
        {200, clBlack, 0x808080, 0x000000},
        {-200, clBlack, 0x808080, 0xFFFFFF},
        {20, clBlack, 0x0A1464, 0x000050},
        {20, static_cast<TColor>(0x80FF0000), 0x808080, static_cast<TColor>(0x806C6C6C)},  // keeps the pen's alpha
        {20, clDefault, 0x808080, 0x6C6C6C},  // the automatic marker is no alpha
        {0, clDefault, 0x808080, 0x808080},
        {0, clGreen, 0x808080, clGreen},
    };
    for (const auto& c : pens) {
        SCOPED_TRACE(c.darkPen);
        TRecordingCanvas canvas(10, 10);
        TSeriesPointer pointer;
        pointer.SetDarkPen(c.darkPen);
        pointer.Pen()->SetColor(c.penColor);
        pointer.SetupCanvas(canvas, c.point);
        EXPECT_EQ(canvas.Pen()->Color(), c.outline);
    }
    // An automatic brush takes the point colour only while it is solid; with a pattern it takes
    // the back colour. A colour set on the brush wins over the point colour.
    const struct {
        TColor brushColor;
        TBrushStyle style;
        TColor fill;
    } brushes[] = {
        {clDefault, bsSolid, clRed},
        {clDefault, bsCross, clYellow},  // the back colour
        {clBlue, bsSolid, clBlue},
    };
    for (const auto& c : brushes) {
        TRecordingCanvas canvas(10, 10);
        TSeriesPointer pointer;
        pointer.Brush()->SetColor(c.brushColor);
        pointer.Brush()->SetStyle(c.style);
        pointer.Brush()->SetBackColor(clYellow);
        pointer.SetupCanvas(canvas, clRed);
        EXPECT_EQ(canvas.Brush()->Color(), c.fill);
    }
    TRecordingCanvas canvas(10, 10);
    TSeriesPointer pointer;
    // A hidden pen reaches the canvas as the psClear style, so no outline is drawn with a pen that
    // was set earlier.
    pointer.Pen()->SetVisible(false);
    pointer.SetupCanvas(canvas, clRed);
    EXPECT_EQ(canvas.Pen()->Style(), psClear);
}

// The two directions count the pen differently. A pen 3 wide gives 6 across and 5 down; hiding it
// lowers the 6 to 5 and leaves the 5 down as it was. A pointer that is invisible or does not
// inflate the margins leaves them at 0.
TEST_F(PointerTest, MarginsMakeRoomForTheSymbolAndItsPen)
{
    const struct {
        bool visible, inflate, penVisible;
        int penWidth;
        TSeriesPointerStyle style;
        int start;
        int horiz, vert;
    } cases[] = {
        {true, true, true, 3, psRectangle, 0, 6, 5},    {true, true, false, 3, psRectangle, 0, 5, 5},
        {true, true, true, 1, psNothing, 0, 5, 4},       // reserves room though it draws nothing
        {true, true, true, 3, psRectangle, 10, 10, 10},  // larger requests stay
        {false, true, true, 3, psRectangle, 0, 0, 0},   {true, false, true, 3, psRectangle, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TSeriesPointer pointer;
        pointer.SetVisible(c.visible);
        pointer.SetInflateMargins(c.inflate);
        pointer.Pen()->SetVisible(c.penVisible);
        pointer.Pen()->SetWidth(c.penWidth);
        pointer.SetStyle(c.style);
        // The margins go in and come back through the same variables. They are raised where the
        // symbol needs more and never lowered, so a start of 10 stays 10.
        int left = c.start, right = c.start, top = c.start, bottom = c.start;
        pointer.WidenHorizMargins(left, right);
        pointer.WidenVertMargins(top, bottom);
        EXPECT_EQ(left, c.horiz);
        EXPECT_EQ(right, c.horiz);
        EXPECT_EQ(top, c.vert);
        EXPECT_EQ(bottom, c.vert);
    }
}

// Both sizes convert on the vertical axis, the horizontal one too. A size of 2 by 1 becomes 20 by
// 10 pixels, so the box around 150 runs from 130 to 171 and from 140 to 161. A fractional size
// other than 0 replaces both whole sizes.
TEST_F(PointerTest, AxisUnitsConvertOnTheVerticalAxis)
{
    const struct {
        int horiz, vert;
        float fractional;
        TPointerSizeUnits units;
        std::string call;
    } cases[] = {
        {2, 1, 0, suAxis, "Rectangle(130,140,171,161) brush=0000FF"},  // 20 and 10 pixels
        {2, 1, 0, suPixels, "Rectangle(148,149,153,152) brush=0000FF"},
        {2, 1, 1.5f, suAxis, "Rectangle(135,135,166,166) brush=0000FF"},    // 15 pixels both ways
        {2, 1, 2.5f, suPixels, "Rectangle(148,148,153,153) brush=0000FF"},  // rounded half to even
    };
    TTestAxisPanel chart(nullptr);
    chart.SetView3D(false);
    // The chart draws on this canvas after ReplaceCanvas; the raw pointer is kept to read the log,
    // and nothing here deletes it.
    auto* canvas = new TRecordingCanvas(300, 300);
    chart.ReplaceCanvas(canvas);
    // Declared after the chart, so it is destroyed before the chart it is attached to.
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    TChartAxis& axis = *chart.LeftAxis();
    // 100 pixels for the values 0 to 10 make 10 pixels per axis unit, the factor behind the
    // expected boxes.
    axis.SetPixelBounds(0, 100);
    axis.ApplyRange(0, 10);
    axis.ComputeRange();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        TSeriesPointer pointer(&series);
        pointer.SetExactCentre(true);
        pointer.SetHorizSize(c.horiz);
        pointer.SetVertSize(c.vert);
        pointer.SetFractionalSize(c.fractional);
        pointer.SetSizeUnits(c.units);
        pointer.SetupCanvas(*canvas, clRed);
        canvas->ClearLog();
        // Takes neither a canvas nor a size. The pointer works out its own size and draws on the
        // canvas of its series' chart, which is why the call shows up in that log.
        pointer.DrawStyled(150, 150, psRectangle, clRed);
        EXPECT_EQ(canvas->Calls("Rectangle"), std::vector<std::string>{c.call});
    }
    TSeriesPointer pointer(&series);
    pointer.SetFractionalSize(1.5f);
    pointer.SetSizeUnits(suAxis);
    int w = 0, h = 0;
    // The same conversion without drawing: 1.5 axis units at 10 pixels each are 15 in both
    // directions.
    pointer.GetEffectiveSize(w, h);
    EXPECT_EQ(w, 15);
    EXPECT_EQ(h, 15);
}

// Each style has one point inside and one outside. The cross is tested as a box, so (41, 41) hits
// although no stroke passes there, and the donut's hole counts as well. For the circle, (58, 58)
// lies about 11.3 from the centre and misses; for the diamond, (57, 57) is 7 + 7 = 14 away against
// 10. The triangle is only 5 wide at y 45, so 42 lies outside it.
TEST_F(PointerTest, HitTestPerStyle)
{
    // Centre (50, 50), half sizes 10.
    const struct {
        TSeriesPointerStyle style;
        TPoint in, out;
    } cases[] = {
        {psRectangle, {59, 59}, {60, 50}},    {psCross, {41, 41}, {50, 40}},
        {psSmallDot, {55, 55}, {50, 61}},     {psCircle, {50, 41}, {58, 58}},
        {psHexagon, {41, 50}, {42, 42}},      {psDonut, {50, 50}, {59, 41}},
        {psTriangle, {42, 58}, {42, 45}},     {psDownTriangle, {42, 42}, {42, 55}},
        {psLeftTriangle, {58, 42}, {45, 42}}, {psRightTriangle, {42, 42}, {55, 42}},
        {psDiamond, {50, 42}, {57, 57}},      {psArrow, {51, 42}, {54, 42}},  // body 5 wide, head 10 wide from y 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TSeriesPointerStyleNames[c.style]);
        DepthPointer pointer;
        pointer.SetSymbolSize(10);
        EXPECT_TRUE(pointer.IsPointInSymbol(c.style, c.in, 50, 50));
        EXPECT_FALSE(pointer.IsPointInSymbol(c.style, c.out, 50, 50));
        // Two tests were made and one hit is counted, so a miss must not call SymbolHit.
        EXPECT_EQ(pointer.Hits, 1);
    }
    DepthPointer pointer;
    pointer.SetSymbolSize(10);
    EXPECT_TRUE(pointer.IsPointInSymbol(psArrow, {52, 53}, 50, 50));  // in the head
    EXPECT_FALSE(pointer.IsPointInSymbol(psNothing, {50, 50}, 50, 50));
}

// Unless the gradient is full, the point colour overwrites the gradient's end colour. That happens
// in the pointer's own gradient and not just in the canvas' copy, so the yellow set here is gone
// after drawing.
TEST_F(PointerTest, TheGradientEndsInThePointColourUnlessFull)
{
    for (const bool full : {false, true}) {
        TTestPanel panel(nullptr);
        TRecordingCanvas canvas(40, 40);
        TSeriesPointer pointer;
        // The pointer needs a panel here so that the panel's AutoRepaint can be checked after
        // drawing.
        pointer.SetParentPanel(&panel);
        pointer.SetFullGradient(full);
        pointer.Gradient()->SetEndColor(clYellow);
        pointer.Gradient()->SetVisible(true);
        pointer.SetupCanvas(canvas, clRed);
        pointer.DrawSymbol(canvas, false, psRectangle, clRed, 4, 4, 20, 20);
        EXPECT_EQ(pointer.Gradient()->EndColor(), full ? clYellow : clRed);
        EXPECT_EQ(canvas.GetBrushGradient()->EndColor(), full ? clYellow : clRed);
        // Drawing may change the gradient's colour, but it must leave the panel's AutoRepaint
        // switched on.
        EXPECT_TRUE(panel.AutoRepaint());
    }
}

// The shadow is recognised by its colour in the log. Afterwards the brush must be solid red and
// the pen black again, also for the styles that draw no shadow; otherwise the next drawing would
// use the shadow's fill.
TEST_F(PointerTest, ShadowsGoUnderTheFiveStylesThatHaveThemAndTheFillComesBack)
{
    const struct {
        TSeriesPointerStyle style;
        bool shadowed;
    } cases[] = {
        {psRectangle, true}, {psCircle, true}, {psDonut, true},    {psHexagon, true},
        {psArrow, true},     {psCross, false}, {psDiamond, false}, {psTriangle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TSeriesPointerStyleNames[c.style]);
        TRecordingCanvas canvas(60, 60);
        TSeriesPointer pointer;
        pointer.Shadow()->SetVisible(true);
        // Without smoothing and transparency the shadow is a plain clGray fill, which the log
        // prints as brush=808080.
        pointer.Shadow()->SetSmooth(false);
        pointer.Shadow()->SetTransparency(0);
        pointer.Shadow()->SetColor(clGray);
        pointer.SetupCanvas(canvas, clRed);
        canvas.ClearLog();
        pointer.DrawSymbol(canvas, false, c.style, clRed, 8, 8, 30, 30);
        const std::string text = canvas.LogText();
        EXPECT_EQ(text.find("brush=808080") != std::string::npos, c.shadowed) << text;
        EXPECT_EQ(canvas.Brush()->Color(), clRed);
        EXPECT_EQ(canvas.Brush()->Style(), bsSolid);
        EXPECT_EQ(canvas.Pen()->Color(), clBlack);  // the outline keeps its colour
    }
}

// The picture is stretched over the same box that an exactly centred rectangle of half size 4
// fills, 16 to 25.
TEST_F(PointerTest, APictureFillsTheBoxAndAnEllipseClipsItForCircles)
{
    for (const TSeriesPointerStyle style : {psRectangle, psCircle}) {
        TRecordingCanvas canvas(40, 40);
        TSeriesPointer pointer;
        pointer.SetExactCentre(true);
        // Smaller than the nine pixels of the symbol, so it has to be stretched.
        TBitmap image(4, 4, pf24bit);
        pointer.Picture()->SetGraphic(&image);
        pointer.SetupCanvas(canvas, clRed);
        canvas.ClearLog();
        pointer.DrawSymbol(canvas, false, style, clRed, 4, 4, 20, 20);
        const std::vector<std::string> names = CallNames(canvas);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(canvas.Calls("StretchGraphic"), std::vector<std::string>{"StretchGraphic(16,16,25,25)"});
        // The clip of a circle ends with it.
        EXPECT_EQ(names.back(), style == psCircle ? "RemoveClip" : "StretchGraphic");
    }
}

// The sixteen styles flat, four solid forms, and the effects, on both canvases.
void DrawPointerSheet(TTestPanel& panel)
{
    TCanvas3D& c = *panel.Canvas3D();
    // Done before the first symbol, because the solid forms below are drawn at depths from 0 to
    // 20.
    c.SetupProjection(30, panel.ClientRect(), panel.ClientRect());
    const TColor colors[] = {clRed,   clGreen, clBlue,  clFuchsia, clNavy,    clMaroon, clTeal,   clPurple,
                             clOlive, clRed,   clGreen, clBlue,    clFuchsia, clNavy,   clMaroon, clTeal};
    DepthPointer pointer;
    pointer.SetParentPanel(&panel);
    pointer.Slot = TSeriesDepth{0, 10, 20};
    // Runs up to and including psArrow, so the colour table needs one entry for each of these
    // styles; a style added before psArrow needs another colour.
    for (int i = 0; i <= psArrow; ++i) {
        const auto style = static_cast<TSeriesPointerStyle>(i);
        pointer.SetupCanvas(c, colors[i]);
        // The position pair runs over 30 or 80 and then from 30 to 380. The 420 by 240 panel holds
        // that only with the vertical position first.
        pointer.DrawSymbol(c, false, style, colors[i], 12, 12, 30 + (i / 8) * 50, 30 + (i % 8) * 50);
    }
    // The styles drawn with three dimensions asked for; the slot from 0 to 20 gives them their
    // depth.
    const TSeriesPointerStyle solids[] = {psRectangle, psTriangle, psDownTriangle, psCircle};
    for (int i = 0; i < 4; ++i) {
        pointer.SetupCanvas(c, colors[i]);
        pointer.DrawSymbol(c, true, solids[i], colors[i], 12, 12, 150, 30 + i * 60);
    }
    // Effects: shadow, gradient, darkened thick outline, transparency over a line, emboss.
    const int y = 210;
    c.UsePen(*TOwnedPtr<TZebPen>(new TZebPen));
    // Drawn before the effects and at their height, so the half transparent diamond shows the line
    // through it.
    c.DrawLine(10, y, 400, y);
    TSeriesPointer shadowed;
    shadowed.Shadow()->SetVisible(true);
    shadowed.Shadow()->SetColor(clGray);
    shadowed.SetupCanvas(c, clYellow);
    shadowed.DrawSymbol(c, false, psRectangle, clYellow, 12, 12, y, 30);
    TSeriesPointer graded;
    // Only the start colour is set. The gradient is not full, so its end becomes the point colour
    // and the circle runs from white to blue.
    graded.Gradient()->SetStartColor(clWhite);
    graded.Gradient()->SetVisible(true);
    graded.SetupCanvas(c, clBlue);
    graded.DrawSymbol(c, false, psCircle, clBlue, 12, 12, y, 90);
    TSeriesPointer dark;
    // Takes 100 from each channel of clLime: the full green of 255 becomes 155 and the other two
    // stay at 0. A pen 3 wide makes the dark green visible.
    dark.SetDarkPen(100);
    dark.Pen()->SetWidth(3);
    dark.SetupCanvas(c, clLime);
    dark.DrawSymbol(c, false, psHexagon, clLime, 12, 12, y, 150);
    TSeriesPointer clear;
    clear.SetTransparency(50);
    clear.SetupCanvas(c, clRed);
    clear.DrawSymbol(c, false, psDiamond, clRed, 12, 12, y, 210);
    TSeriesPointer embossed;
    embossed.Emboss()->SetVisible(true);
    embossed.Emboss()->SetColor(clAqua);
    embossed.SetupCanvas(c, clNavy);
    embossed.DrawSymbol(c, false, psDonut, clNavy, 12, 12, y, 270);
}

// The same sheet is drawn by two canvas classes, chosen by name, and each is compared with its own
// golden picture.
TEST_F(PointerTest, PictureOfTheStyles)
{
    const struct {
        const char* canvas;
        const char* golden;
    } cases[] = {{"TZebCanvas3D", "pointer_styles"}, {"TGDIPlusCanvas", "pointer_styles_gdiplus"}};
    for (const auto& c : cases) {
        TTestPanel panel(nullptr);
        panel.SetCanvasClassName(c.canvas);
        panel.SetBounds(0, 0, 420, 240);
        panel.SetColor(clWhite);
        // Without a bevel and on white, the picture holds nothing but the sheet.
        panel.SetBevelOuter(bvNone);
        panel.SetView3D(true);
        // Runs when RenderToBitmap paints the panel, so the canvas class, size and view must be
        // set before that.
        panel.Content = [](TTestPanel& p, const TRect&) { DrawPointerSheet(p); };
        TBitmap window;
        testkit::RenderToBitmap(panel, window);
        testsupport::ExpectMatchesGolden(window, CoreGoldenDir, c.golden);
    }
}

// ---- callouts ----

class CalloutTest : public PanelSuite {
protected:
    void SetUp() override
    {
        // Flat by default, so a symbol lands on the point itself; the test of the projection turns
        // three dimensions on.
        panel_.SetView3D(false);
        recording_ = new TRecordingCanvas(100, 100);
        panel_.ReplaceCanvas(recording_);
    }
    TTestPanel panel_{nullptr};
    TRecordingCanvas* recording_ = nullptr;  // the panel's
};

// With ahNone the callout draws its own connector lines and then its symbol. Another arrow head
// replaces both with DrawArrowAtZ and a Polyline or Polygon for the head, so hiding the arrow then
// leaves nothing, even though the callout is visible. A bend adds one more LineTo.
TEST_F(CalloutTest, TheConnectorAndTheSymbolAtThePoint)
{
    using Names = std::vector<std::string>;
    const struct {
        TArrowHeadStyle head;
        bool arrowVisible, visible, withBend;
        Names calls;
    } cases[] = {
        {ahNone, true, true, false, {"MoveTo", "LineTo", "Rectangle"}},
        {ahNone, true, true, true, {"MoveTo", "LineTo", "LineTo", "Rectangle"}},
        {ahNone, true, false, false, {"MoveTo", "LineTo"}},
        {ahNone, false, true, false, {"Rectangle"}},  // an invisible arrow still leaves the symbol
        {ahLine, true, true, false, {"DrawArrowAtZ", "Polyline"}},
        {ahSolid, true, true, false, {"DrawArrowAtZ", "Polygon"}},
        {ahLine, false, true, false, {}},
    };
    for (const auto& c : cases) {
        TCallout callout;
        callout.SetParentPanel(&panel_);
        callout.SetArrowHead(c.head);
        callout.Arrow()->SetVisible(c.arrowVisible);
        callout.SetVisible(c.visible);
        // The cases share one recording canvas, so the calls of the case before must go first.
        recording_->ClearLog();
        callout.DrawCalloutOnParent(clRed, c.withBend, 0, {50, 10}, {30, 10}, {30, 40});
        EXPECT_EQ(CallNames(*recording_), c.calls) << recording_->LogText();
    }
}

// The points are passed mark end, bend, data point, but drawn the other way round: from (30, 40)
// through (30, 10) to (50, 10).
TEST_F(CalloutTest, ThePlainConnectorRunsFromThePointThroughTheBend)
{
    TCallout callout;
    callout.SetParentPanel(&panel_);
    callout.DrawCallout(panel_, clRed, true, 0, {50, 10}, {30, 10}, {30, 40});
    EXPECT_EQ(recording_->Calls("MoveTo"), std::vector<std::string>{"MoveTo(30,40)"});
    EXPECT_EQ(recording_->Calls("LineTo"), (std::vector<std::string>{"LineTo(30,10)", "LineTo(50,10)"}));
    // The black brush of a callout, drawn flat around the point.
    EXPECT_EQ(recording_->Calls("Rectangle"), std::vector<std::string>{"Rectangle(27,37,35,45) brush=000000"});
}

// At z 10 the point (30, 40) moves to (40, 30), and the box around it runs from 37 to 45 and from
// 27 to 35. No bend is asked for, so the (0, 0) passed for it plays no part.
TEST_F(CalloutTest, InThreeDimensionsTheSymbolSitsAtTheProjectedPoint)
{
    panel_.SetView3D(true);
    TCallout callout;
    callout.SetParentPanel(&panel_);
    // A callout's brush starts black, so it has to be made automatic before the point colour can
    // show.
    callout.Brush()->SetColor(clDefault);
    callout.DrawCallout(panel_, clRed, false, 10, {50, 10}, {0, 0}, {30, 40});
    // The recording canvas projects (x + z, y - z); an automatic brush takes the point colour.
    EXPECT_EQ(recording_->Calls("Rectangle"), std::vector<std::string>{"Rectangle(37,27,45,35) brush=0000FF"});
}

// The end at the point rises by the distance alone, from 50 to 48. The mark's end and its corner
// rise by distance and length together, 2 + 8 = 10. Up means a smaller y.
TEST_F(CalloutTest, LengthAndDistanceLiftTheMark)
{
    TMarksCallout callout;
    callout.SetLength(8);
    callout.SetDistance(2);
    TPoint from{50, 50}, to{50, 40}, leftTop{40, 20};
    callout.OffsetMarkPosition(from, to, leftTop);
    EXPECT_EQ(from, (TPoint{50, 48}));
    EXPECT_EQ(to, (TPoint{50, 30}));
    EXPECT_EQ(leftTop, (TPoint{40, 10}));
}

// A value counts as stored when it differs from the default of its own class. Hidden is the
// default of a marks callout, so only showing it gets stored; a full gradient is the default of a
// callout, while a pointer starts without one, and neither is stored.
TEST_F(CalloutTest, StoredDefaultsDifferFromThePointers)
{
    TMarksCallout marks;
    EXPECT_FALSE(marks.Visible());
    EXPECT_FALSE(marks.IsVisibleStored());
    marks.SetVisible(true);
    EXPECT_TRUE(marks.IsVisibleStored());
    TCallout callout;
    EXPECT_TRUE(callout.FullGradient());
    EXPECT_FALSE(callout.IsFullGradientStored());
    EXPECT_FALSE(callout.Draw3D());
    EXPECT_FALSE(callout.Brush()->IsColorStored());
    EXPECT_EQ(callout.Brush()->Color(), clBlack);
    TSeriesPointer pointer;
    EXPECT_FALSE(pointer.FullGradient());
    EXPECT_FALSE(pointer.IsFullGradientStored());
}

}  // namespace
