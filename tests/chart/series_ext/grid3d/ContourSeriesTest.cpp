// Contour levels (automatic and manual), the level lines of small grids, the legend by level and
// the drawing of lines, bands and frame on the recording canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZebSelected.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

class Contour : public Grid3DSuite {};

// Y from 0 to 90 over a 10 x 2 grid, rising along X.
TContourSeries& Ramp(TGridChart& c)
{
    auto& s = c.Add<TContourSeries>();
    FillGrid(s, 10, 2, [](int x, int) { return (x - 1) * 10.0; });
    return s;
}

TEST_F(Contour, AutomaticLevelsSpanTheData)
{
    struct Case {
        int levels;
        std::vector<double> values;
    };
    for (const Case& k : {Case{10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}}, Case{1, {0}}, Case{4, {0, 30, 60, 90}}}) {
        SCOPED_TRACE(k.levels);
        TGridChart c(false);
        auto& s = Ramp(c);
        s.SetNumLevels(k.levels);
        s.CreateAutoLevels();
        ASSERT_EQ(s.Levels()->Count(), k.levels);
        for (int i = 0; i < k.levels; ++i)
            EXPECT_NEAR(s.Levels()->GetLevel(i)->UpToValue(), k.values[static_cast<size_t>(i)], 1e-9);
        EXPECT_TRUE(s.AutomaticLevels());
    }
}

TEST_F(Contour, ManualLevelsGrowToNumLevelsAndNeverShrink)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.ClearLevels();
    s.SetAutomaticLevels(false);
    for (const double v : {1.0, 2.0, 7.0}) s.Levels()->AddLevel(clRed, v);
    s.SetNumLevels(5);
    ASSERT_EQ(s.Levels()->Count(), 5);
    EXPECT_DOUBLE_EQ(s.Levels()->GetLevel(3)->UpToValue(), 7);
    EXPECT_DOUBLE_EQ(s.Levels()->GetLevel(4)->UpToValue(), 7);
    s.SetNumLevels(2);
    EXPECT_EQ(s.NumLevels(), 5);
}

TEST_F(Contour, EditingALevelEndsAutomaticLevels)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.CreateAutoLevels();
    s.Levels()->GetLevel(2)->SetUpToValue(25);
    EXPECT_FALSE(s.AutomaticLevels());
    EXPECT_TRUE(s.IsLevelsStored());
    EXPECT_EQ(s.NumLevels(), 10);
}

TEST_F(Contour, RepeatedLevelEndsTheUsedLevels)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetAutomaticLevels(false);
    s.ClearLevels();
    for (const double v : {1.0, 2.0, 2.0, 3.0}) s.Levels()->AddLevel(clRed, v);
    EXPECT_EQ(s.UsedLevels(), 2);
}

TEST_F(Contour, LegendShowsEveryNthLevelFromTheTop)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.CreateAutoLevels();
    s.SetLegendEvery(3);
    ASSERT_EQ(s.GetPointCount(), 3);
    EXPECT_EQ(s.LegendItemSource(0), 9);
    EXPECT_EQ(s.LegendItemSource(1), 6);
    EXPECT_EQ(s.LegendItemSource(2), 3);
    EXPECT_EQ(s.FormatLegendText(1, ltsXValue), "6");
}

TEST_F(Contour, RampGivesOneStraightLinePerInnerLevel)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);  // 0, 30, 60, 90
    s.PrepareDraw();
    s.EnsureLevelLines();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const TLevelSegments& lines = s.Levels()->GetLevel(i)->Lines();
        ASSERT_EQ(lines.size(), 1u);
        const double x = 1 + i * 3;
        for (const TLevelPoint& p : lines[0]) EXPECT_NEAR(p.X, x, 1e-9);
        // Inner levels cross the cell's bottom edge, centre line and top edge; the outer ones run
        // along the grid's edge, one triangle side.
        EXPECT_EQ(lines[0].size(), i == 0 || i == 3 ? 2u : 3u);
    }
}

TEST_F(Contour, NullCornerLeavesItsCellOut)
{
    TGridChart c(false);
    auto& s = c.Add<TContourSeries>();
    FillGrid(s, 3, 2, [](int x, int) { return x * 10.0; });
    s.SetPointNull(2, true);  // (3, 1): the right cell loses its segments
    s.SetNumLevels(3);        // 10, 20, 30
    s.PrepareDraw();
    s.EnsureLevelLines();
    const TLevelSegments& lines = s.Levels()->GetLevel(1)->Lines();
    ASSERT_EQ(lines.size(), 1u);
    for (const TLevelPoint& p : lines[0]) EXPECT_LE(p.X, 2 + 1e-9);
}

// Level lines are worked out over the grid's index: a contour over gapped data with levels of its
// own (no longer automatic, so not made again each paint), turned irregular or back after a paint,
// draws what one drawn first as such draws. Before, the lines of the former index stayed until the
// data or the levels changed.
TEST_F(Contour, LevelLinesFollowTheKindOfGrid)
{
    const auto drawn = [](bool irregular, bool turned) {
        TGridChart c(false);
        auto& s = c.Add<TContourSeries>();
        s.SetIrregularGrid(turned != irregular);
        // Columns 10 .. 12 missing: a regular grid leaves them empty, an irregular one closes them up.
        for (int z = 0; z < 10; ++z)
            for (int x = 0; x < 20; ++x)
                if (x < 10 || x > 12) s.InsertPoint3D(x, std::sin(x * 0.4) * std::cos(z * 0.5) * 10, z);
        s.SetPaletteSteps(7);
        c.Frame();
        s.SetAutomaticLevels(false);
        c.Frame();
        s.SetIrregularGrid(irregular);
        c.Frame();
        return c.Calls("Polyline");
    };
    for (const bool irregular : {true, false}) {
        SCOPED_TRACE(irregular ? "turned irregular" : "turned regular");
        EXPECT_EQ(drawn(irregular, true), drawn(irregular, false));
    }
    EXPECT_NE(drawn(true, false), drawn(false, false)) << "the kinds of grid draw alike: the case shows nothing";
}

TEST_F(Contour, DrawsLinesBandsAndFrame)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    s.SetActive(false);
    c.Frame();
    const size_t polylines = c.Calls("Polyline").size(), polygons = c.Calls("Polygon").size();
    s.SetActive(true);
    c.Frame();
    EXPECT_EQ(c.Calls("Polyline").size() - polylines, 4u);
    EXPECT_EQ(c.Calls("Polygon").size(), polygons);
    s.SetFilled(true);
    s.Frame()->SetVisible(true);
    c.Frame();
    EXPECT_GT(c.Calls("Polygon").size(), polygons);
    EXPECT_EQ(c.Calls("Polyline").size() - polylines, 4u);
    const TPoint lo = s.LevelPointToScreen({1, 1}), hi = s.LevelPointToScreen({10, 2});
    const std::string frame = "Rectangle(" + std::to_string(lo.X) + "," + std::to_string(hi.Y) + "," +
                              std::to_string(hi.X) + "," + std::to_string(lo.Y);
    const auto all = c.Calls("Rectangle");
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const std::string& r) { return r.rfind(frame, 0) == 0; }), 1)
        << "the frame round the grid";
}

// The bands are an iso-surface's over the contour's own points, one palette entry per level: the
// contour fills them as that series would, keeps it out of the chart's list and legend, and hands
// it every data change.
TEST_F(Contour, FilledBandsAreAHiddenIsoSurfaceOverTheSamePoints)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    s.SetFilled(true);
    s.CellPen()->SetVisible(true);
    s.CellPen()->SetColor(clRed);
    EXPECT_EQ(s.BandSeries(), nullptr) << "made on the first filled draw";
    c.Frame();
    const auto polygons = [&c] {
        std::vector<std::string> out;
        for (const std::string& call : c.canvas->Log())
            if (call.rfind("Polygon", 0) == 0 || call.rfind("PlaneFromPointBlock", 0) == 0) out.push_back(call);
        return out;
    };
    const std::vector<std::string> contourBands = polygons();
    TIsoSurfaceSeries* band = s.BandSeries();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Owner(), &s);
    EXPECT_TRUE(band->Internal());
    EXPECT_FALSE(band->ShowInLegend());
    EXPECT_EQ(band->ParentChart(), nullptr) << "lent the chart only while drawing";
    EXPECT_EQ(c.chart.NumSeries(), 1);
    ASSERT_EQ(band->Palette().size(), 4u);
    EXPECT_DOUBLE_EQ(band->Palette()[3].UpToValue, 90);
    EXPECT_EQ(band->Palette()[3].Color, s.Levels()->GetLevel(3)->DrawColor());

    // The same iso-surface in the chart draws the same polygons.
    s.SetActive(false);
    auto& iso = c.Add<TIsoSurfaceSeries>();
    FillGrid(iso, 10, 2, [](int x, int) { return (x - 1) * 10.0; });
    iso.SetPen(s.CellPen());
    iso.BandPen()->SetVisible(false);
    iso.SetUseYPosition(true);
    iso.SetFastBrush(true);
    iso.SetHideCells(false);
    iso.AssignPalette(band->Palette());
    iso.PrepareDraw();
    iso.AssignPalette(band->Palette());
    c.canvas->ClearLog();
    iso.DrawVisiblePoints();
    EXPECT_EQ(polygons(), contourBands);
    iso.Free();

    s.SetActive(true);
    s.InsertXYZ(11, 100, 1);
    c.Frame();
    EXPECT_EQ(band->Count(), s.Count());
    EXPECT_DOUBLE_EQ(band->YValues()->ValueAt(band->Count() - 1), 100);
}

TEST_F(Contour, HitTestFindsTheLevelUnderTheMouse)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    c.Frame();
    const TPoint onLine = s.LevelPointToScreen({4, 1.5});
    EXPECT_EQ(s.HitTest(onLine.X, onLine.Y), 1);
    EXPECT_EQ(s.HitTest(onLine.X + 30, onLine.Y), -1);
}

// In 3-D the lines lie on the floor at their level's height: the mouse finds them where they
// show, turned or not.
TEST_F(Contour, HitTestFindsTheLevelWhereItShowsIn3D)
{
    for (const int rotation : {0, 345}) {
        SCOPED_TRACE(rotation);
        TGridChart c(true);
        if (rotation) c.Rotate(rotation);
        auto& s = Ramp(c);
        s.SetNumLevels(4);
        c.Frame();
        const TPoint onLine = s.LevelPointShown({4, 1.5}, 1);
        EXPECT_EQ(s.HitTest(onLine.X, onLine.Y), 1);
        EXPECT_EQ(s.HitTest(onLine.X + 30, onLine.Y + 30), -1);
    }
}

}  // namespace

namespace {

TEST(ContourMarkAngle, FollowsTheStretchAndStaysReadable)
{
    struct Case {
        const char* name;
        TPointFloat a, b;
        double angle;
    };
    for (const Case& k : {Case{"down", {0, 0}, {0, 10}, 90}, Case{"up", {0, 10}, {0, 0}, 270},
                          Case{"right to left", {10, 0}, {0, 0}, 0}, Case{"left to right", {0, 0}, {10, 0}, 360},
                          Case{"down to the right", {0, 0}, {10, 10}, 315}}) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(TContourSeries::MarkAngle(k.a, k.b), k.angle, 1e-9);
    }
}

TEST_F(Contour, MarksOnLinesCutAGapAsWideAsTheMark)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    c.Frame();
    const size_t polylines = c.Calls("Polyline").size(), moves = c.Calls("MoveTo").size();
    s.Marks().SetVisible(true);
    s.ContourMarks()->SetDensity(1);
    c.Frame();
    // The lines go as moves and lines round the marks' gaps instead of as polylines.
    EXPECT_EQ(polylines - c.Calls("Polyline").size(), 4u);
    EXPECT_GT(c.Calls("MoveTo").size(), moves + 4);
}

}  // namespace

namespace {

// Y 10 at x = 1 and 20 at x = 2 over three rows: level 15 runs straight up the screen through
// five points (the cells' edges and centres), four long stretches.
TContourSeries& Column(TGridChart& c)
{
    auto& s = c.Add<TContourSeries>();
    FillGrid(s, 2, 3, [](int x, int) { return x * 10.0; });
    s.SetNumLevels(3);  // 10, 15, 20
    return s;
}

// The calls logged while a level was drawn: from OnBeforeDrawLevel of the level to that of the
// next (or the end).
struct TLevelCalls {
    std::vector<size_t> starts;
    void Watch(TGridChart& c, TContourSeries& s)
    {
        s.SetOnBeforeDrawLevel(
            TOnBeforeDrawLevelEvent([this, &c](TContourSeries*, int) { starts.push_back(c.canvas->Log().size()); }));
    }
    std::vector<std::string> Of(TGridChart& c, size_t level) const
    {
        const auto& log = c.canvas->Log();
        const size_t end = level + 1 < starts.size() ? starts[level + 1] : log.size();
        return {log.begin() + static_cast<std::ptrdiff_t>(starts[level]), log.begin() + static_cast<std::ptrdiff_t>(end)};
    }
};

bool ParsePoint(const std::string& call, const char* name, TPoint& p)
{
    return std::sscanf(call.c_str(), (std::string(name) + "(%d,%d)").c_str(), &p.X, &p.Y) == 2;
}

// Each gap is cut from where a line stops to where the next move starts: the mark's width plus
// a margin on each side, for every stretch longer than that.
TEST_F(Contour, MarkGapsAreTheMarkWidthPlusTwoMargins)
{
    for (const int margin : {0, 4}) {
        SCOPED_TRACE(margin);
        TGridChart c(false);
        auto& s = Column(c);
        s.Marks().SetVisible(true);
        s.ContourMarks()->SetDensity(1);
        s.ContourMarks()->SetMargin(margin);
        TLevelCalls calls;
        calls.Watch(c, s);
        c.Frame();
        ASSERT_EQ(calls.starts.size(), 3u);
        TSeriesMarkPosition mark;
        s.PrepareMarkShape(s.Marks(), "15", mark, 0, 0);
        ASSERT_GT(mark.Width, 0);
        std::vector<double> gaps;
        TPoint stop{}, p{};
        bool stopped = false;
        for (const std::string& call : calls.Of(c, 1)) {
            if (ParsePoint(call, "LineTo", p)) {
                stop = p;
                stopped = true;
            } else if (stopped && ParsePoint(call, "MoveTo", p)) {
                gaps.push_back(std::hypot(p.X - stop.X, p.Y - stop.Y));
                stopped = false;
            }
        }
        ASSERT_EQ(gaps.size(), 4u) << "a mark on each stretch";
        for (const double gap : gaps) EXPECT_NEAR(gap, mark.Width + 2 * margin, 1.0);
    }
}

TEST_F(Contour, MarkTextFollowsTheMarksStyle)
{
    struct Case {
        TSeriesMarksStyle style;
        const char* text;
    };
    for (const Case k : {Case{smsValue, "15"}, Case{smsPointIndex, "1"}, Case{smsSeriesTitle, "Heights"}}) {
        SCOPED_TRACE(k.text);
        TGridChart c(false);
        auto& s = Column(c);
        s.SetTitle("Heights");
        s.Marks().SetVisible(true);
        s.Marks().SetStyle(k.style);
        s.ContourMarks()->SetDensity(1);
        TLevelCalls calls;
        calls.Watch(c, s);
        c.Frame();
        ASSERT_EQ(calls.starts.size(), 3u);
        int texts = 0;
        for (const std::string& call : calls.Of(c, 1))
            if (call.find("TextOut(") != std::string::npos) {
                ++texts;
                EXPECT_NE(call.find(std::string("\"") + k.text + "\""), std::string::npos) << call;
            }
        EXPECT_GT(texts, 0);
    }
}

// The lowest level touches the data only at the middle node, where no line crosses: a pointer or
// a pixel marks that node, but only when pointers or marks on lines are shown.
TEST_F(Contour, ALevelWithoutLinesMarksTheNodesAtItsValue)
{
    TGridChart c(false);
    auto& s = c.Add<TContourSeries>();
    FillGrid(s, 3, 3, [](int x, int z) { return x == 2 && z == 2 ? 0.0 : 10.0; });
    s.SetNumLevels(3);  // 0, 5, 10
    c.Frame();
    ASSERT_TRUE(s.Levels()->GetLevel(0)->Lines().empty());
    const TPoint node = s.LevelPointToScreen({2, 2});
    const std::string pixel = "SetPixelColor(" + std::to_string(node.X) + "," + std::to_string(node.Y) + ")";
    const auto count = [&c](const std::string& prefix) {
        const auto& log = c.canvas->Log();
        return std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count(pixel), 0);
    s.Marks().SetVisible(true);
    c.Frame();
    char color[16];
    std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(s.Levels()->GetLevel(0)->DrawColor()));
    EXPECT_EQ(count(pixel + " color=" + color), 1);
    s.Marks().SetVisible(false);
    s.Pointer()->SetVisible(true);
    s.Pointer()->SetStyle(psRectangle);
    c.Frame();
    EXPECT_EQ(count(pixel), 0) << "the pointer instead of the pixel";
    // The pointer in its own set-up: filled in the level's colour, centred on the node.
    int pointers = 0;
    for (const std::string& l : c.CallsStartingWith("Rectangle(")) {
        TRect r{};
        if (std::sscanf(l.c_str(), "Rectangle(%d,%d,%d,%d)", &r.Left, &r.Top, &r.Right, &r.Bottom) == 4 &&
            r.Left <= node.X && node.X <= r.Right && r.Top <= node.Y && node.Y <= r.Bottom && r.Right - r.Left < 10 &&
            l.find(std::string("brush=") + color) != std::string::npos)
            ++pointers;
    }
    EXPECT_EQ(pointers, 1);
}

// The level's pen carries its colour, the hovered level the hover pen, and a translucent series
// pen lends its transparency to every level colour.
TEST_F(Contour, LevelPenIsTheHoverPenOrTheLevelColour)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    std::vector<TColor> pens;
    s.SetOnBeforeDrawLevel(
        TOnBeforeDrawLevelEvent([&](TContourSeries*, int) { pens.push_back(c.chart.Canvas3D()->Pen()->Color()); }));
    c.Frame();
    ASSERT_EQ(pens.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pens[static_cast<size_t>(i)], s.Levels()->GetLevel(i)->DrawColor()) << i;

    c.chart.Hover()->SetVisible(true);
    s.Selected()->Hover()->SetVisible(true);
    s.Selected()->Hover()->Pen()->SetColor(clFuchsia);
    s.Selected()->SetHoverIndex(1);
    pens.clear();
    c.Frame();
    ASSERT_EQ(pens.size(), 4u);
    EXPECT_EQ(pens[1], clFuchsia);
    EXPECT_EQ(pens[2], s.Levels()->GetLevel(2)->DrawColor());

    s.Selected()->SetHoverIndex(-1);
    s.Pen()->SetColor(TZebCanvas::ColorWithAlpha(clBlack, 0x80));
    pens.clear();
    c.Frame();
    ASSERT_EQ(pens.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pens[static_cast<size_t>(i)], TZebCanvas::ColorWithAlpha(s.Levels()->GetLevel(i)->DrawColor(), 0x80))
            << i;
}

// Legend symbols are boxes in the level colour, or with LegendLines (unfilled) a line across the
// middle of the symbol in the level's pen with flat ends.
TEST_F(Contour, LegendLinesDrawALineInTheLevelsPen)
{
    TGridChart c(false);
    auto& s = Ramp(c);
    s.SetNumLevels(4);
    c.Frame();
    const TRect symbol{10, 20, 30, 31};
    const TColor level = s.Levels()->GetLevel(2)->DrawColor();
    char box[16];
    std::snprintf(box, sizeof box, "%06X", static_cast<unsigned>(level));
    struct Case {
        bool lines, filled, line;
    };
    for (const Case k : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << k.lines << k.filled);
        s.SetLegendLines(k.lines);
        s.SetFilled(k.filled);
        c.canvas->ClearLog();
        s.FillLegendSymbol(2, symbol);
        const std::string log = c.canvas->LogText();
        if (k.line) {
            EXPECT_EQ(log, "MoveTo(10,25)\nLineTo(30,25)\n");
            EXPECT_EQ(c.chart.Canvas3D()->Pen()->Color(), level);
            EXPECT_EQ(c.chart.Canvas3D()->Pen()->EndStyle(), esFlat);
        } else {
            EXPECT_NE(log.find(std::string("brush=") + box), std::string::npos) << log;
            EXPECT_EQ(log.find("LineTo"), std::string::npos) << log;
        }
    }
}

}  // namespace
