// The error point series: cross-bar sizes, the error lines' geometry and painter's order, hits,
// margins and the error lists stored with the points.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Checks the plain error point series by comparing what it draws, hits and stores with values
// worked out in the tests. Most drawing tests take FixedChart, add points with known errors, draw
// a frame and only then read screen positions, since the frame lays out the axes. Expected lines
// are built as text by Segment and matched with those that Segments takes from the canvas log.
// Cross-bar sizes and the painter's order are also checked directly, without a frame.
class ErrorPoint : public StatsSuite {};

// A chart whose axes both run 0..10, the legend hidden.
TErrorPointSeries& FixedChart(TStatsChart& chart)
{
    chart.chart.Legend()->SetVisible(false);
    // With automatic scaling off, the errors cannot shift the scale, and the axis limits stay the
    // same whichever points a test adds.
    for (TChartAxis* axis : {chart.chart.LeftAxis(), chart.chart.BottomAxis()}) {
        axis->SetAutomatic(false);
        axis->SetMinimum(0);
        axis->SetMaximum(10);
    }
    return chart.Add<TErrorPointSeries>();
}

// Line segments drawn as a move and a line.
std::vector<std::string> Segments(const TStatsChart& chart)
{
    std::vector<std::string> out;
    const std::vector<std::string>& log = chart.canvas->Log();
    // Both prefixes are seven characters long, so cutting at 6 keeps the opening bracket:
    // MoveTo(1,2) and LineTo(3,4) become (1,2)-(3,4). Only a line directly after a move counts.
    // Writing the bound as i + 1 also keeps an empty log from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i].rfind("MoveTo(", 0) == 0 && log[i + 1].rfind("LineTo(", 0) == 0)
            out.push_back(log[i].substr(6) + "-" + log[i + 1].substr(6));
    return out;
}

std::string Segment(int x0, int y0, int x1, int y1)
{
    // Four ints of at most 11 characters, seven punctuation marks and the final null need 52
    // bytes. The format must match the text Segments builds, as the two are compared as strings.
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", x0, y0, x1, y1);
    return buf;
}

TEST_F(ErrorPoint, CrossBarSizes)
{
    TStatsChart chart;
    TErrors& e = *chart.Add<TErrorPointSeries>().Errors();
    // Percentages apply to the symbol's sizes, here 4 and 6: 25 percent gives 1 and 1.5, which
    // comes out as 2. Pixel sizes are used as they are for both directions, while a size of 0
    // means the symbol's own size in either unit.
    const struct {
        int size;
        TErrorWidthUnits units;
        int horizontal, vertical;
    } cases[] = {{100, ewuPercent, 4, 6}, {50, ewuPercent, 2, 3}, {25, ewuPercent, 1, 2},
                 {0, ewuPercent, 4, 6},   {0, ewuPixels, 4, 6},   {9, ewuPixels, 9, 9}};
    for (const auto& c : cases) {
        e.SetSize(c.size);
        e.SetSizeUnits(c.units);
        int h = 0, v = 0;
        e.CrossBarSizes(4, 6, h, v);
        EXPECT_EQ(h, c.horizontal) << c.size;
        EXPECT_EQ(v, c.vertical) << c.size;
    }
}

TEST_F(ErrorPoint, ErrorLinesRunFromTheSymbolsEdgeToTheErrorsEnd)
{
    // Each row lists the sides expected to show a line. An error that is zero, negative or too
    // short to leave the symbol is left out.
    const struct {
        const char* name;
        double left, right, top, bottom;
        int size;
        std::vector<char> sides;
    } cases[] = {
        {"all four", 2, 1, 3, 1.5, 100, {'l', 'r', 't', 'b'}},
        {"shorter than the symbol", 0.1, 1, 0.1, 1, 100, {'r', 'b'}},
        {"negative and zero", -2, 0, -1, 1, 100, {'b'}},
        {"bars of the symbol's size", 2, 0, 2, 0, 0, {'l', 't'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart;
        auto& s = FixedChart(chart);
        s.Pointer()->SetHorizSize(4);
        s.Pointer()->SetVertSize(6);
        // Hiding the symbol does not change where the stems start: still 4 pixels to the side and
        // 6 above or below the centre.
        s.Pointer()->SetVisible(false);
        s.Errors()->SetSize(c.size);
        s.AddXYErrors(5, 5, c.left, c.right, c.top, c.bottom);
        chart.Frame();
        const int x = s.PointScreenX(0), y = s.PointScreenY(0);
        const TChartAxis& h = *chart.chart.BottomAxis();
        const TChartAxis& v = *chart.chart.LeftAxis();
        int barH = 0, barV = 0;
        s.Errors()->CrossBarSizes(4, 6, barH, barV);
        std::vector<std::string> want;
        for (const char side : c.sides) {
            if (side == 'l' || side == 'r') {
                // The side gives the direction and the absolute span only the length; screen y
                // grows downwards, so the top error takes -1. A sideways error ends in an upright
                // bar and therefore uses barV, an upright error uses barH.
                const int sign = side == 'l' ? -1 : 1;
                const int end = x + sign * std::abs(h.PixelSpan(side == 'l' ? c.left : c.right));
                want.push_back(Segment(x + sign * 4, y, end, y));
                want.push_back(Segment(end, y - barV, end, y + barV));
            } else {
                const int sign = side == 't' ? -1 : 1;
                const int end = y + sign * std::abs(v.PixelSpan(side == 't' ? c.top : c.bottom));
                want.push_back(Segment(x, y + sign * 6, x, end));
                want.push_back(Segment(x - barH, end, x + barH, end));
            }
        }
        std::vector<std::string> drawn;
        for (const std::string& seg : Segments(chart))
            for (const std::string& w : want)
                if (seg == w) drawn.push_back(seg);
        EXPECT_EQ(drawn.size(), want.size()) << testing::PrintToString(Segments(chart));
    }
}

TEST_F(ErrorPoint, PaintersOrderByRotationAndElevation)
{
    // A negative rotation counts as the same angle a full turn on, so -160/10 and 200/10 share one
    // order. The rows 180/90 and 181/91 stand on either side of two limits at once; the two
    // changes to the left side cancel out, and both rows agree.
    const struct {
        bool turned;
        int rotation, elevation;
        bool leftFirst, topFirst;
    } cases[] = {
        {false, 0, 0, true, false},    {true, 90, 10, false, true},  {true, 200, 10, true, true},
        {true, 45, 120, true, true},   {true, 45, 200, true, false}, {true, 45, 300, false, false},
        {true, 300, 100, false, true}, {true, 300, 200, false, false}, {true, 300, 350, true, false},
        {true, -160, 10, true, true},  {true, 180, 90, false, true},  {true, 181, 91, false, true},
    };
    for (const auto& c : cases) {
        const TErrorDrawOrder o = ErrorDrawOrder(c.turned, c.rotation, c.elevation);
        EXPECT_EQ(o.LeftFirst, c.leftFirst) << c.rotation << "/" << c.elevation;
        EXPECT_EQ(o.TopFirst, c.topFirst) << c.rotation << "/" << c.elevation;
    }
    // In a turned chart the drawing follows: at rotation 90 the right line comes before the left.
    TStatsChart chart(true);
    auto& s = FixedChart(chart);
    chart.chart.View3DOptions()->SetOrthogonal(false);
    chart.chart.View3DOptions()->SetElevation(10);
    s.Pointer()->SetVisible(false);
    // Equal left and right errors with no top or bottom leave two stems to tell apart.
    s.AddXYErrors(5, 5, 2, 2, 0, 0);
    for (const auto& [rotation, rightFirst] : {std::pair{90, true}, std::pair{200, false}}) {
        chart.chart.View3DOptions()->SetRotation(rotation);
        chart.Frame();
        const std::vector<std::string> segments = Segments(chart);
        // The stems start at the symbol's edge, projected at the series' middle depth.
        const int x = s.PointScreenX(0), y = s.PointScreenY(0), z = s.ComputeDepthRange().middle;
        const int hs = s.Pointer()->HorizSize();
        // Finds the first segment that begins at the projected point. The log is in drawing order,
        // so a smaller index means drawn earlier. The closing bracket in the prefix keeps 12 from
        // matching 120.
        const auto start = [&](int px) {
            const TPoint p = chart.chart.Canvas3D()->ProjectXYZ(px, y, z);
            for (size_t i = 0; i < segments.size(); ++i)
                if (segments[i].rfind("(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ")", 0) == 0)
                    return static_cast<int>(i);
            return -1;
        };
        const int left = start(x - hs), right = start(x + hs);
        ASSERT_GE(left, 0) << testing::PrintToString(segments);
        ASSERT_GE(right, 0);
        EXPECT_EQ(right < left, rightFirst) << rotation;
    }
}

TEST_F(ErrorPoint, HitOnTheStemOrBarOnly)
{
    TStatsChart chart;
    auto& s = FixedChart(chart);
    s.Pointer()->SetHorizSize(3);
    s.Pointer()->SetVertSize(3);
    s.AddXYErrors(5, 5, 0, 2, 2, 0);
    chart.Frame();
    const int x = s.PointScreenX(0), y = s.PointScreenY(0);
    const int right = x + std::abs(chart.chart.BottomAxis()->PixelSpan(2));
    const int top = y - std::abs(chart.chart.LeftAxis()->PixelSpan(2));
    // The stem answers up to 2 pixels off its line and no longer at 3. The probe on the right bar
    // is 4 pixels above the stem, so only the bar can answer there, and the one on the left lies
    // well outside the 3 pixel symbol.
    const struct {
        const char* name;
        int x, y, index;
    } cases[] = {
        {"right stem", (x + right) / 2, y, 0},
        {"right stem, 2 px off", (x + right) / 2, y + 2, 0},
        {"right stem, 3 px off", (x + right) / 2, y + 3, -1},
        {"right bar", right, y - 4, 0},
        {"top stem", x, (y + top) / 2, 0},
        {"beyond the top bar", x, top - 4, -1},
        {"left side (no error)", x - 12, y, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(s.HitTest(c.x, c.y), c.index) << c.name;
    // Hiding one side's pen takes its line out of the hit test at once, without a new frame.
    s.Errors()->Format()->Right()->SetVisible(false);
    EXPECT_EQ(s.HitTest((x + right) / 2, y), -1);
}

TEST_F(ErrorPoint, MarginsMakeRoomForTheOutermostErrors)
{
    TStatsChart chart;
    auto& s = FixedChart(chart);
    // Each side has just one error above zero: left and bottom come from the first point, right
    // and top from the second. Every margin can thus be traced to a single span.
    s.AddXYErrors(1, 1, 0.5, 0, 0, 2);
    s.AddXYErrors(9, 9, 0, 1, 1.5, 0);
    chart.Frame();
    int left = 0, right = 0, top = 0, bottom = 0;
    s.MeasureHorizMargins(left, right);
    s.MeasureVertMargins(top, bottom);
    const TChartAxis& h = *chart.chart.BottomAxis();
    const TChartAxis& v = *chart.chart.LeftAxis();
    // The left margin has a floor of 5 pixels, which decides when half a unit spans fewer than 3.
    EXPECT_EQ(left, std::max(std::abs(h.PixelSpan(0.5)) + 2, 5));
    EXPECT_EQ(right, std::abs(h.PixelSpan(1)) + 2);
    EXPECT_EQ(top, std::abs(v.PixelSpan(1.5)) + 3);
    EXPECT_EQ(bottom, std::abs(v.PixelSpan(2)) + 4);
}

TEST_F(ErrorPoint, ErrorsTravelWithTheChartFile)
{
    TStatsChart chart;
    auto& s = FixedChart(chart);
    s.AddXYErrors(1, 2, 0.25, 0.5, 0.75, 1);
    s.AddXYErrors(3, 4, 1.25, 1.5, 1.75, 2);
    s.Errors()->SetSize(40);
    s.Errors()->SetSeriesColor(true);
    // The first pass goes through the binary form, the second through text; size and series colour
    // were moved to known values beforehand to be found again.
    for (const bool asText : {false, true}) {
        TOwnedPtr<TChart> back = ReadBackChart(chart.chart, asText);
        ExpectSameSeries(*back, chart.chart);
        auto* r = dynamic_cast<TErrorPointSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Errors()->Size(), 40);
        EXPECT_TRUE(r->Errors()->SeriesColor());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r->Errors()->Left()->ValueAt(i), s.Errors()->Left()->ValueAt(i));
            EXPECT_EQ(r->Errors()->Bottom()->ValueAt(i), s.Errors()->Bottom()->ValueAt(i));
        }
    }
}

TEST_F(ErrorPoint, SampleErrorsAreAShareOfTheSpread)
{
    TStatsChart chart;
    auto& s = chart.Add<TErrorPointSeries>();
    s.FillWithSamples(10);
    const double ySpread = s.YValues()->Highest() - s.YValues()->Lowest();
    const double xSpread = s.XValues()->Highest() - s.XValues()->Lowest();
    // Errors are a twentieth to a twenty-third of the spread along their own axis, so a y spread
    // of 460 gives top errors from 20 to 23.
    for (int i = 0; i < s.Count(); ++i) {
        EXPECT_GE(s.Errors()->Top()->ValueAt(i), ySpread / 23 - 1e-9);
        EXPECT_LE(s.Errors()->Top()->ValueAt(i), ySpread / 20 + 1e-9);
        EXPECT_GE(s.Errors()->Left()->ValueAt(i), xSpread / 23 - 1e-9);
    }
}

}  // namespace
