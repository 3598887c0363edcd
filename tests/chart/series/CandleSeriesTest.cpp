// Candle series on the recording canvas: up and down, the halves of a body on both canvases, flat
// bodies, tick colours, the close line and its gaps, candles by index, the legend symbol and hits.
#include <cstdio>
#include <functional>
#include <string>

#include "SeriesTestPanel.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ZebSelected.h"
#include "chart/series/CandleSeries.h"
#include "platform/classes/Published.h"

namespace {

// Logs the pen colour of every line drawn.
class TPenCanvas : public TRecordingCanvas {
    TV_CLASS(TPenCanvas, TRecordingCanvas)
public:
    using TRecordingCanvas::TRecordingCanvas;
    // The colour is read at the moment of the stroke, so a pen changed afterwards doesn't alter
    // the entry. The entry is noted ahead of the base call, so a test can read the colours alone
    // with Calls("Pen"), in drawing order.
    void LineTo(int x, int y) override
    {
        char text[32];
        // A TColor keeps blue in the high byte and red in the low one, so clRed prints as 0000ff
        // and clBlue as ff0000.
        std::snprintf(text, sizeof text, "Pen(%06x)", static_cast<unsigned>(Pen()->Color()));
        Note(text);
        TRecordingCanvas::LineTo(x, y);
    }
};

// Logs the pen colour of every 3-D box.
class TBoxPenCanvas : public TRecordingCanvas {
    TV_CLASS(TBoxPenCanvas, TRecordingCanvas)
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Works as the line logger above does, under a name of its own, so that Calls("BoxPen") yields
    // one colour for each box in drawing order.
    void DrawBox(int left, int right, int top, int bottom, int z0, int z1, bool darkSides, int roundSize) override
    {
        char text[32];
        std::snprintf(text, sizeof text, "BoxPen(%06x)", static_cast<unsigned>(Pen()->Color()));
        Note(text);
        TRecordingCanvas::DrawBox(left, right, top, bottom, z0, z1, darkSides, roundSize);
    }
};

// Logs what decides the pixels of every line (its pen) and rectangle (its pen and brush) drawn,
// and the background mode where it shows: through the gaps of a pen that is not solid.
class TStateCanvas : public TRecordingCanvas {
    TV_CLASS(TStateCanvas, TRecordingCanvas)
public:
    using TRecordingCanvas::TRecordingCanvas;
    void LineTo(int x, int y) override
    {
        note("Line", false);
        TRecordingCanvas::LineTo(x, y);
    }
    void Rectangle(int x0, int y0, int x1, int y1) override
    {
        note("Rect", true);
        TRecordingCanvas::Rectangle(x0, y0, x1, y1);
    }

private:
    // Builds one entry from the pen, then the brush for a filled shape, then the background mode
    // where it can show. Two drawings that give equal entries were made with the same settings,
    // which is what the run test compares.
    void note(const char* what, bool filled)
    {
        // A clear pen draws nothing, so the background can't show through it and its mode is left
        // out.
        const bool gaps = Pen()->Style() != psSolid && Pen()->Style() != psClear;
        char text[128];
        std::snprintf(text, sizeof text, "State(%s) pen %06x/%d/%d/%d", what, static_cast<unsigned>(Pen()->Color()),
                      Pen()->Width(), static_cast<int>(Pen()->Style()), static_cast<int>(Pen()->EndStyle()));
        // Copied out of the buffer, because the brush part below is printed into the same one.
        std::string state = text;
        if (filled) {
            std::snprintf(text, sizeof text, " brush %06x/%d", static_cast<unsigned>(Brush()->Color()),
                          static_cast<int>(Brush()->Style()));
            state += text;
        }
        // Leaving the mode out elsewhere keeps a difference that changes no pixel from failing the
        // comparison. A line's brush doesn't count, hence the test of filled.
        if (gaps || (filled && Brush()->Style() != bsSolid && Brush()->Style() != bsClear))
            state += " back " + std::to_string(static_cast<int>(GetBackgroundMode()));
        Note(state);
    }
};

}  // namespace

// These stand at global scope, so the unnamed namespace is closed before them and opened again
// after; both blocks are the same namespace within this file.
TV_PUBLISHED(TPenCanvas) {}
TV_PUBLISHED(TBoxPenCanvas) {}
TV_PUBLISHED(TStateCanvas) {}

namespace {

// The members are in the order AppendCandle takes its prices, so {2, 5, 1, 4} opens at 2, peaks at
// 5, dips to 1 and closes at 4.
struct Candle {
    double open, high, low, close;
};

class CandleSuite : public LineFamily {
protected:
    // Appends the candles at dates 1, 2, 3 and so on, which is why the tests find the first at
    // X(1) and the second at X(2). The series gets the fixture's owner; tests that build one per
    // case free it at the end of each round, so the next case starts without it. An empty list
    // gives a series for the test to fill with its own dates.
    TCandleSeries& Candles(std::initializer_list<Candle> candles)
    {
        auto* s = new TCandleSeries(&owner);
        s->SetParentChart(&chart);
        double date = 1;
        for (const Candle& c : candles) s->AppendCandle(String(), clAutomatic, date++, c.open, c.high, c.low, c.close);
        return *s;
    }
};

TEST_F(CandleSuite, UpAndDownFollowTheColorStyle)
{
    struct Case {
        const char* name;
        TCandleColorStyle style;
        std::initializer_list<Candle> candles;
        std::vector<bool> up;
    };
    // Relative to open, a close above the open is up; a flat candle looks at the previous close,
    // so 6 after 3 is up and 3 after 4 is down, and with no previous candle it is up. Relative to
    // close, closes of 4, 5, 5, 4 give up, up, up, down whatever the later opens are: the second
    // falls from 6 to 5 and is still up. An equal close repeats the direction before it.
    const Case cases[] = {
        {"to open", cssRelativeToOpen, {{2, 5, 1, 4}, {4, 5, 1, 3}}, {true, false}},
        {"flat first candle is up", cssRelativeToOpen, {{3, 5, 1, 3}}, {true}},
        {"flat candle above the previous close", cssRelativeToOpen, {{4, 5, 1, 3}, {6, 7, 1, 6}}, {false, true}},
        {"flat candle below the previous close", cssRelativeToOpen, {{2, 5, 1, 4}, {3, 5, 1, 3}}, {true, false}},
        {"to close", cssRelativeToClose, {{2, 5, 1, 4}, {6, 7, 1, 5}, {6, 7, 1, 5}, {1, 7, 1, 4}}, {true, true, true, false}},
        {"to close, equal closes keep a down", cssRelativeToClose, {{2, 5, 1, 4}, {1, 7, 1, 3}, {9, 9, 1, 3}},
         {true, false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCandleSeries& s = Candles(k.candles);
        s.SetColorStyle(k.style);
        for (int i = 0; i < s.Count(); ++i) {
            // The gradients are compared by address: the candle must hand out the up gradient
            // itself, not one that looks like it.
            EXPECT_EQ(s.CandleGradient(i) == s.UpCloseGradient(), k.up[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(s.CandleColor(i), k.up[static_cast<size_t>(i)] ? clWhite : clRed);
        }
        s.Free();
    }
}

TEST_F(CandleSuite, HalvesOfAnOddWidthOnBothCanvases)
{
    TCandleSeries& s = Candles({{2, 5, 1, 4}});
    s.SetCandleWidth(5);
    TCandleSeries::TCandleGeometry g = s.CandleGeometry(0);
    // The odd width of 5 is split 2 + 3 here, while the antialiased canvas below takes 2 + 2, one
    // pixel less between the two edges.
    EXPECT_EQ(g.left, 2);
    EXPECT_EQ(g.right, 3);
    chart.ReplaceCanvas(new TGDIPlusCanvas());
    g = s.CandleGeometry(0);
    EXPECT_EQ(g.left, 2);
    EXPECT_EQ(g.right, 2);
    // The fixture's pointer still names the recording canvas, which is no longer the chart's, so
    // it is cleared.
    canvas = nullptr;
}

TEST_F(CandleSuite, FlatBodyIsOnePixelTallIn2D)
{
    TCandleSeries& s = Candles({{3, 5, 1, 3}, {2, 5, 1, 4}});
    Draw(s);
    const auto rects = canvas->Calls("Rectangle");
    // An assertion that stops the test, because both entries are indexed below.
    ASSERT_EQ(rects.size(), 2u);
    char expected[64];
    // Open and close are both 3, so the top edge is moved up one pixel from Y(3) to give the body
    // a height. The second candle has a real body, from its close at Y(4) down to its open at
    // Y(2), and is not stretched.
    std::snprintf(expected, sizeof expected, "Rectangle(%d,%d,%d,%d)", X(1) - 2, Y(3) - 1, X(1) + 3, Y(3));
    // Only the call itself is compared; whatever the log puts after the first space is cut off.
    EXPECT_EQ(rects[0].substr(0, rects[0].find(' ')), expected);
    std::snprintf(expected, sizeof expected, "Rectangle(%d,%d,%d,%d)", X(2) - 2, Y(4), X(2) + 3, Y(2));
    EXPECT_EQ(rects[1].substr(0, rects[1].find(' ')), expected);
}

TEST_F(CandleSuite, FlatBoxIn3DIsBorderedInTheCandleColour)
{
    auto* boxCanvas = new TBoxPenCanvas(500, 400);
    chart.ReplaceCanvas(boxCanvas);
    // Calls are read through this pointer, so it has to follow the canvas just put on the chart.
    canvas = boxCanvas;
    chart.SetView3D(true);
    TCandleSeries& s = Candles({{3, 5, 1, 3}, {2, 5, 1, 4}});
    // Lime differs from the black of the ordinary border, so the two entries show which box took
    // the candle's colour: the flat one, which counts as up, and not the one with a body.
    s.SetUpCloseColor(clLime);
    Draw(s);
    EXPECT_EQ(canvas->Calls("BoxPen"), (std::vector<std::string>{"BoxPen(00ff00)", "BoxPen(000000)"}));
}

TEST_F(CandleSuite, TicksTakeTheirColourOrTheCandles)
{
    auto* penCanvas = new TPenCanvas(500, 400);
    chart.ReplaceCanvas(penCanvas);
    canvas = penCanvas;
    struct Case {
        const char* name;
        TColor open, close;
        std::vector<std::string> pens;  // high-low, open tick, close tick
    };
    // Each candle bar is three strokes. A tick colour of clNullPoint leaves that tick in the
    // candle's red, and setting one tick must not change the other or the high-low line.
    const Case cases[] = {
        {"no colours", clNullPoint, clNullPoint, {"Pen(0000ff)", "Pen(0000ff)", "Pen(0000ff)"}},
        {"open tick green", clGreen, clNullPoint, {"Pen(0000ff)", "Pen(008000)", "Pen(0000ff)"}},
        {"close tick blue", clNullPoint, clBlue, {"Pen(0000ff)", "Pen(0000ff)", "Pen(ff0000)"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCandleSeries& s = Candles({{4, 5, 1, 2}});  // a down candle: red
        s.SetCandleStyle(csCandleBar);
        s.SetOpenTickColor(k.open);
        s.SetCloseTickColor(k.close);
        Draw(s);
        EXPECT_EQ(canvas->Calls("Pen"), k.pens);
        s.Free();
    }
}

// Candles drawn in a run get the same pens and brush as each drawn on its own, whatever in their
// settings changes what the canvas holds between two candles.
TEST_F(CandleSuite, CandlesInARunAreDrawnAsEachAlone)
{
    auto* stateCanvas = new TStateCanvas(500, 400);
    chart.ReplaceCanvas(stateCanvas);
    canvas = stateCanvas;
    chart.Hover()->SetVisible(true);
    struct Case {
        const char* name;
        std::function<void(TCandleSeries&)> setup;
    };
    const Case cases[] = {
        {"plain", [](TCandleSeries&) {}},
        {"the middle candle hovered",
         [](TCandleSeries& s) {
             s.Selected()->Hover()->SetVisible(true);
             s.Selected()->Hover()->Pen()->SetColor(clLime);
             s.Selected()->Hover()->Pen()->SetWidth(3);
             s.SetHoverElement({heCurrent});
             s.SetHoverPart(1);
             s.Selected()->SetHoverIndex(1);
         }},
        {"hatched pointer brush", [](TCandleSeries& s) { s.Pointer()->Brush()->SetStyle(bsDiagCross); }},
        {"borders in the candle colour, no pen",
         [](TCandleSeries& s) {
             s.SetBorderColor(cbSameAsCandle);
             s.Pointer()->Pen()->SetVisible(false);
         }},
        {"wicks in the candle colour", [](TCandleSeries& s) { s.SetHighLowColor(cbSameAsCandle); }},
        {"dashed outlines", [](TCandleSeries& s) { s.Pointer()->Pen()->SetStyle(psDash); }},
        {"open and close only", [](TCandleSeries& s) { s.SetCandleStyle(csOpenClose); }},
        {"up candles with a gradient", [](TCandleSeries& s) { s.UpCloseGradient()->SetVisible(true); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // By either colour style these go up, down, up, down, so neighbours always differ and a
        // brush left over from the candle before would show.
        TCandleSeries& s = Candles({{2, 5, 1, 4}, {4, 5, 1, 3}, {3, 6, 2, 5}, {5, 7, 4, 4}});
        k.setup(s);
        Draw(s);
        const std::vector<std::string> run = canvas->Calls("State");
        std::vector<std::string> alone;
        for (int i = 0; i < s.Count(); ++i) {
            // Cleared before each candle, so the entries collected are those of this one alone;
            // the run's own were copied out above.
            canvas->ClearLog();
            s.DrawPoint(i);
            for (const std::string& state : canvas->Calls("State")) alone.push_back(state);
        }
        // Without this, two empty logs would compare equal and the test would pass with nothing
        // recorded.
        EXPECT_GE(run.size(), static_cast<std::size_t>(s.Count()));
        EXPECT_EQ(run, alone);
        s.Free();
    }
}

TEST_F(CandleSuite, CloseLineIsBrokenByANullPoint)
{
    TCandleSeries& s = Candles({{2, 5, 1, 4}, {2, 5, 1, 3}, {2, 5, 1, 5}, {2, 5, 1, 6}, {2, 5, 1, 2}});
    s.SetCandleStyle(csLine);
    // As a line, the range comes from the closes 4, 3, 5, 6 and 2 alone: the lows of 1 don't
    // count.
    EXPECT_EQ(s.HighestY(), 6);
    EXPECT_EQ(s.LowestY(), 2);
    Draw(s);
    EXPECT_EQ(canvas->Calls("LineTo").size(), 4u);
    // The null point takes away both segments that touch it, 1-2 and 2-3, out of the four.
    s.SetPointNull(2, true);
    Draw(s);
    // 0-1, then 3 starts again after the gap: 3-4.
    EXPECT_EQ(canvas->Calls("LineTo").size(), 2u);
}

TEST_F(CandleSuite, RemoveGapsPlacesCandlesByIndex)
{
    TCandleSeries& s = Candles({});
    // The dates are unevenly spaced, so a position by index can't be mistaken for one by date.
    for (double date : {3.0, 7.0, 8.5}) s.AppendCandle(String(), clAutomatic, date, 2, 5, 1, 4);
    s.SetRemoveGaps(true);
    EXPECT_TRUE(s.PlacesByPointIndex());
    EXPECT_EQ(s.LowestX(), 0);
    EXPECT_EQ(s.HighestX(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.PointScreenX(i), X(i));
    // The dates were kept while the gaps were removed, so switching back puts the second candle at
    // 7 again.
    s.SetRemoveGaps(false);
    EXPECT_EQ(s.LowestX(), 3);
    EXPECT_EQ(s.PointScreenX(1), X(7));
}

TEST_F(CandleSuite, AutoSizeMarginIsHalfTheClosestGapAndFourForOneCandle)
{
    struct Case {
        const char* name;
        std::vector<double> dates;
        bool autoSize;
        int margin;
    };
    // One unit of X is 30 pixels; the axis' ends are automatic, so the candles widen them.
    chart.BottomAxis()->SetAutomatic(true);
    // Half the smallest distance between neighbours, in pixels: dates 1, 2, 4 are 1 apart at the
    // closest, so 30 / 2 = 15; 1, 3, 7 are 2 apart, so 60 / 2 = 30. A single candle has no
    // neighbour and gets 4, and a fixed width asks for no overhang.
    const Case cases[] = {
        {"one candle", {2}, true, 4},
        {"closest gap of one unit", {1, 2, 4}, true, 15},
        {"closest gap of two units", {1, 3, 7}, true, 30},
        {"fixed width", {1, 2}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TCandleSeries& s = Candles({});
        for (double d : k.dates) s.AppendCandle(String(), clAutomatic, d, 2, 5, 1, 4);
        s.SetAutoSize(k.autoSize);
        TRect margins{0, 0, 0, 0};
        s.MeasureAxisOverhang(*chart.BottomAxis(), margins);
        EXPECT_EQ(margins.Left, k.margin);
        EXPECT_EQ(margins.Right, k.margin);
        // With a fixed width just the overhang of 0 is checked, not the candle margin.
        if (k.autoSize) {
            EXPECT_EQ(s.CandleMargin(), k.margin);
        }
        s.Free();
    }
}

TEST_F(CandleSuite, LegendSymbolIsABodyWithTwoWicks)
{
    TCandleSeries& s = Candles({{2, 5, 1, 4}});
    canvas->ClearLog();
    s.FillLegendSymbol(-1, {10, 10, 30, 30});
    const auto& log = canvas->Log();
    std::vector<std::string> shapes;
    for (const std::string& line : log) shapes.push_back(line.substr(0, line.find(' ')));
    // The wicks run down the middle, (10 + 30) / 2 = 20, from the symbol's top and bottom edges to
    // one pixel outside the body: 13 above its 14 and 27 below its 26.
    const std::vector<std::string> expected{"Rectangle(13,14,27,26)", "MoveTo(20,10)", "LineTo(20,13)",
                                            "MoveTo(20,30)", "LineTo(20,27)"};
    std::vector<std::string> drawn;
    // Other log entries are dropped but the order is kept, so the body has to come before the
    // wicks.
    for (const std::string& shape : shapes)
        if (shape.rfind("Rectangle", 0) == 0 || shape.rfind("MoveTo", 0) == 0 || shape.rfind("LineTo", 0) == 0)
            drawn.push_back(shape);
    EXPECT_EQ(drawn, expected);
}

TEST_F(CandleSuite, HitTestsPerStyle)
{
    TCandleSeries& s = Candles({{2, 6, 1, 4}, {5, 9, 3, 8}});
    s.SetCandleWidth(6);
    struct Case {
        const char* name;
        TCandleStyle style;
        int x, y, expected;
    };
    const int x1 = X(1), x2 = X(2);
    // A width of 6 reaches 3 pixels either side, so x1 + 3 hits and x1 + 5 misses. Y(5.5) lies
    // between the first candle's close of 4 and its high of 6, on the wick alone. A bar has its
    // open tick on the left and its close tick on the right, so the close's height misses on the
    // left. A line segment answers with the index of its later point.
    const Case cases[] = {
        {"stick wick", csCandleStick, x1, Y(5.5), 0},
        {"stick body", csCandleStick, x1 + 3, Y(3), 0},
        {"stick beside the body", csCandleStick, x1 + 5, Y(3), -1},
        {"open-close has no wick", csOpenClose, x1, Y(5.5), -1},
        {"open-close body", csOpenClose, x2 - 3, Y(6), 1},
        {"bar open tick", csCandleBar, x1 - 4, Y(2), 0},
        {"bar close tick", csCandleBar, x2 + 4, Y(8), 1},
        {"bar beside the ticks", csCandleBar, x2 - 4, Y(8), -1},
        {"line segment", csLine, (x1 + x2) / 2, (Y(4) + Y(8)) / 2, 1},
        {"line before the first point", csLine, x1 - 5, Y(4), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        s.SetCandleStyle(k.style);
        // Drawn again after each change of style, so the hit test meets the candles as that style
        // lays them out.
        Draw(s);
        EXPECT_EQ(s.HitTest(k.x, k.y), k.expected);
    }
}

}  // namespace
