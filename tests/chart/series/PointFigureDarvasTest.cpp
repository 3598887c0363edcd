// Point-and-figure columns and Darvas boxes: reversals, the legend, tiny boxes (one symbol per
// pixel row at most), and the boxes the state machine finds and draws.
#include <limits>
#include <set>

#include "BlendCanvas.h"
#include "SeriesTestPanel.h"
#include "chart/series/DarvasSeries.h"
#include "chart/series/PointFigureSeries.h"

namespace {

struct HighLow {
    double high, low;
};

template <class S>
S& Prices(TComponent& owner, TLineTestPanel& chart, std::initializer_list<HighLow> prices)
{
    auto* s = new S(&owner);
    s->SetParentChart(&chart);
    double x = 0;
    for (const HighLow& p : prices) s->AppendOHLC(String(), clAutomatic, x++, p.low, p.high, p.low, p.high);
    return *s;
}

TEST_F(LineFamily, PointFigureColumnsReverseByTheReversalAmount)
{
    struct Case {
        const char* name;
        std::initializer_list<HighLow> prices;
        int columns;
    };
    const Case cases[] = {
        {"no points", {}, 0},
        {"never a box, never a reversal", {{10, 9}, {10.5, 8.5}, {11.9, 8.1}}, 1},
        {"rise of 3 boxes, fall of exactly 3", {{10, 10}, {13, 12}, {12, 10}}, 3},
        {"rise of 3 boxes, fall of 2.9", {{10, 10}, {13, 12}, {12, 10.1}}, 2},
        {"falls extend the first column", {{10, 10}, {10, 9}, {10, 7}, {10, 5}}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& s = Prices<TPointFigureSeries>(owner, chart, k.prices);
        EXPECT_EQ(s.CalcColumns(false), k.columns);
        if (k.columns > 0) {
            EXPECT_EQ(s.HighestX(), k.columns - 1);
            EXPECT_EQ(s.ColumnMap().back(), k.columns - 1);
        }
        EXPECT_EQ(s.LowestX(), 0);
        s.Free();
    }
}

TEST_F(LineFamily, PointFigureSettingsAndLegend)
{
    auto& s = Prices<TPointFigureSeries>(owner, chart, {{10, 9}});
    EXPECT_FALSE(s.XValues()->DateTime());
    for (double bad : {0.0, -1.0}) {
        s.SetBoxSize(bad);
        EXPECT_EQ(s.BoxSize(), 1.0);
    }
    s.SetBoxSize(0.5);
    EXPECT_EQ(s.BoxSize(), 0.5);
    EXPECT_EQ(s.GetPointCount(), 2);
    EXPECT_EQ(s.FormatLegendText(0, TLegendTextStyle{}), String("Up"));
    EXPECT_EQ(s.FormatLegendText(1, TLegendTextStyle{}), String("Down"));
    EXPECT_EQ(s.GetLegendColor(0), clGreen);
    EXPECT_EQ(s.GetLegendColor(1), clRed);
}

TEST_F(LineFamily, PointFigureFirstColumnIsOfOsFromLowToHigh)
{
    auto& s = Prices<TPointFigureSeries>(owner, chart, {{8, 5}});
    canvas->ClearLog();
    s.DrawVisiblePoints();
    const auto circles = canvas->Calls("Ellipse");
    EXPECT_EQ(circles.size(), 4u);  // 5, 6, 7, 8
    EXPECT_TRUE(canvas->Calls("MoveTo").empty());  // no crosses
}

TEST_F(LineFamily, PointFigureTinyBoxDrawsOneSymbolPerPixelRowAtMost)
{
    for (double box : {1e-9, 1e-300}) {
        SCOPED_TRACE(box);
        auto& s = Prices<TPointFigureSeries>(owner, chart, {{9, 1}});
        s.SetBoxSize(box);
        canvas->ClearLog();
        s.DrawVisiblePoints();
        const auto circles = canvas->Calls("Ellipse");
        std::set<int> rows;
        for (const std::string& c : circles) {
            int left, top, right, bottom;
            ASSERT_EQ(std::sscanf(c.c_str(), "Ellipse(%d,%d,%d,%d)", &left, &top, &right, &bottom), 4);
            EXPECT_TRUE(rows.insert(top).second) << c;
        }
        EXPECT_GT(circles.size(), 200u);  // 1 .. 9 over 240 pixel rows
        EXPECT_LE(circles.size(), 242u);
        s.Free();
    }
    // value + box no longer changes the value: still one column, drawn once.
    auto& big = Prices<TPointFigureSeries>(owner, chart, {{1e17 + 64, 1e17}});
    big.SetBoxSize(1);
    canvas->ClearLog();
    big.DrawVisiblePoints();
    EXPECT_LE(canvas->Calls("Ellipse").size(), 3u);
}

// A column puts a symbol on every pixel row its boxes cover, once, on a linear scale and on a
// logarithmic one, inverted too, down to a negative minimum: the rows that drawing every box shows.
// Before, the symbols a column may take were spent at the row step of its low end, where a
// logarithmic scale is finest: a column from 1 to 10,000 ended near 1,000.
TEST_F(LineFamily, PointFigureColumnsReachEveryRowOfTheirBoxes)
{
    struct Case {
        const char* name;
        bool logarithmic, inverted;
        double low, high, box, axisLow, axisHigh;
    };
    const Case cases[] = {
        {"logarithmic", true, false, 1, 10000, 1, 1, 10000},
        {"logarithmic, inverted", true, true, 1, 10000, 1, 1, 10000},
        {"logarithmic, beyond the axis both ways", true, false, 0.5, 1e6, 0.25, 10, 1000},
        {"linear", false, false, 1, 10000, 1, 0, 10000},
        {"linear, inverted, a negative minimum", false, true, -5000, 5000, 0.5, -5000, 5000},
        {"linear, boxes taller than a row", false, false, -4, 9, 0.5, -5, 10},
        {"logarithmic, from a price below zero", true, false, -10, 10000, 1, 1, 10000},
        {"logarithmic, inverted, beyond the axis both ways", true, true, 0.5, 1e6, 0.25, 10, 1000},
        {"linear, inverted, beyond the axis both ways", false, true, -1e5, 1e5, 1, -100, 100},
    };
    TChartAxis& axis = *chart.LeftAxis();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& s = Prices<TPointFigureSeries>(owner, chart, {{k.high, k.low}});
        s.SetBoxSize(k.box);
        Range(0, 10, k.axisLow, k.axisHigh);
        axis.SetLogarithmic(k.logarithmic);
        axis.SetInverted(k.inverted);
        Range(0, 10, k.axisLow, k.axisHigh);
        // Rows of the plot: boxes beyond the axis are left out.
        const int top = std::min(axis.StartPixel(), axis.EndPixel()), bottom = std::max(axis.StartPixel(), axis.EndPixel());
        const auto inPlot = [&](int row) { return row >= top && row <= bottom; };
        std::set<int> boxRows;
        for (double value = k.low; value <= k.high; value += k.box)
            if (inPlot(s.ValueScreenY(value))) boxRows.insert(s.ValueScreenY(value));
        canvas->ClearLog();
        s.DrawVisiblePoints();
        // Each symbol's row: the middle of its circle.
        std::set<int> rows;
        int twice = 0;
        for (const std::string& c : canvas->Calls("Ellipse")) {
            TRect r;
            ASSERT_EQ(std::sscanf(c.c_str(), "Ellipse(%d,%d,%d,%d)", &r.Left, &r.Top, &r.Right, &r.Bottom), 4);
            twice += !rows.insert((r.Top + r.Bottom) / 2).second;
        }
        EXPECT_EQ(twice, 0) << "rows drawn more than once";
        std::erase_if(rows, [&](int row) { return !inPlot(row); });
        EXPECT_GT(boxRows.size(), 20u);
        EXPECT_EQ(rows, boxRows);
        axis.SetInverted(false);
        axis.SetLogarithmic(false);
        s.Free();
    }
}

// A price no box can be counted from (not finite), or so far beyond the axis that its boxes have
// lost their precision, costs a few symbols per pixel row at most, never an endless column.
TEST_F(LineFamily, PointFigurePricesFarBeyondTheAxisCostThePixelRowsAtMost)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::initializer_list<HighLow> prices;
    };
    const Case cases[] = {
        {"a low of -inf", {{5, -inf}}},
        {"a low far below the axis", {{5, -1e300}}},
        {"a fall to -inf after a rise", {{5, 4}, {9, 8}, {3, -inf}}},
        {"a rise from -inf", {{5, -inf}, {9, 8}}},
        {"a high of +inf", {{inf, 5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& s = Prices<TPointFigureSeries>(owner, chart, k.prices);
        canvas->ClearLog();
        s.DrawVisiblePoints();
        EXPECT_LE(canvas->Log().size(), 4u * 4 * (300 + 4));  // a symbol's calls, 300 pixel rows
        s.Free();
    }
}

TEST_F(LineFamily, DarvasBoxesFromTheStateMachine)
{
    using Box = TDarvasSeries::TDarvasBox;
    const auto same = [](const std::vector<Box>& a, const std::vector<Box>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].start != b[i].start || a[i].top != b[i].top || a[i].end != b[i].end || a[i].bottom != b[i].bottom)
                return false;
        return true;
    };
    struct Case {
        const char* name;
        std::initializer_list<HighLow> prices;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"no points", {}, {}},
        {"falling highs, rising lows", {{10, 5}, {9, 6}, {8, 7}}, {{0, 0, 2, 2}}},
        {"rising highs", {{1, 0}, {2, 1}, {3, 2}, {4, 3}}, {{0, 3, 3, 3}}},
        {"a higher high before the bottom holds seeks the top again", {{10, 5}, {9, 4}, {8, 6}, {9, 7}, {12, 8}, {11, 9}},
         {{0, 4, 5, 4}}},
        {"a box left by a higher high", {{10, 5}, {9, 4}, {8, 6}, {9, 7}, {9, 8}, {12, 9}, {11, 10}},
         {{0, 0, 5, 2}, {5, 5, 6, 5}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto& s = Prices<TDarvasSeries>(owner, chart, k.prices);
        EXPECT_TRUE(same(s.FindBoxes(), k.boxes));
        s.Free();
    }
}

TEST_F(LineFamily, DarvasBoxesBlendUnlessOpaque)
{
    auto* blendCanvas = new TBlendCanvas(500, 400);
    chart.ReplaceCanvas(blendCanvas);
    canvas = blendCanvas;
    for (int transparency : {0, 70}) {
        SCOPED_TRACE(transparency);
        auto& s = Prices<TDarvasSeries>(owner, chart, {{10, 5}, {9, 6}, {8, 7}});
        s.SetBoxTransparency(transparency);
        Draw(s);
        EXPECT_EQ(canvas->Calls("Blend").size(), transparency ? 1u : 0u);
        // Three candle bodies and one box.
        EXPECT_EQ(canvas->Calls("Rectangle").size(), 4u);
        s.Free();
    }
}

}  // namespace
