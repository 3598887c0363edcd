// The polar contour: grid columns round the circle, rows on the radius axis, levels listed from the
// first paint and drawn on the circle's plane in 3-D, levels kept when they stop being automatic,
// and the inner grid cleared with the series.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

class PolarContourTest : public PolarSuite {};

// A polar contour on a chart of the GDI canvas, fed by a 3-D series whose value is the row: its
// levels are rings round the centre.
struct TFedPolarContour {
    TFedPolarContour()
    {
        chart->SetBounds(0, 0, 480, 360);
        chart->SetCanvasClassName("TZebCanvas3D");
        // Columns 10 degrees apart: a ring's chords stay within a pixel of the circle.
        for (int x = 0; x < 37; ++x)
            for (int z = 0; z < 11; ++z) source->InsertXYZ(x, z, z);
        series->SetParentChart(chart);
        series->SetDataSource(source);
    }
    std::unique_ptr<TBitmap> Picture()
    {
        auto picture = std::make_unique<TBitmap>();
        testkit::RenderToBitmap(*chart, *picture);
        return picture;
    }
    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    TChart* chart = new TChart(root.get());
    TSurfaceSeries* source = new TSurfaceSeries(root.get());
    TPolarContourSeries* series = new TPolarContourSeries(root.get());
};

TColor PixelOf(TBitmap& picture, int x, int y)
{
    const Byte* p = picture.ScanLine(y) + 3 * x;
    return static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16);
}

TEST_F(PolarContourTest, FirstAndLastColumnsMeetAndLowRowsSitAtTheCentre)
{
    TPolarChart c;
    auto& s = c.Add<TPolarContourSeries>();
    s.FillWithSamples(10);
    c.Frame();
    const TInnerContour& inner = s.InnerContour();
    ASSERT_GT(inner.NumXValues(), 1);
    const double first = inner.XValues()->Lowest(), last = inner.XValues()->Highest();
    const double row = (inner.ZValues()->Lowest() + inner.ZValues()->Highest()) / 2;
    EXPECT_EQ(inner.LevelPointToScreen({first, row}), inner.LevelPointToScreen({last, row}));
    EXPECT_NE(inner.LevelPointToScreen({first, row}), inner.LevelPointToScreen({(first + last) / 2, row}));
    // Column 0 lies at angle 0: right of the centre, on its row.
    EXPECT_EQ(inner.LevelPointToScreen({first, row}).Y, s.CenterY);
    EXPECT_GT(inner.LevelPointToScreen({first, row}).X, s.CenterX);
    c.chart.LeftAxis()->ApplyRange(row + 1, row + 10);
    EXPECT_EQ(inner.LevelPointToScreen({first, row}), (TPoint{s.CenterX, s.CenterY}));
}

// Columns turn into angles by their count, gaps included: columns 0 .. 19 without 10 .. 12 lie
// where the whole grid's lie, column 19 at 360 degrees, so that every level line of the gapped grid
// runs through points the whole grid's lines run through. Before, the count of the columns present
// put column 19 at 402 degrees and turned every level after the gap.
TEST_F(PolarContourTest, AGappedGridsLevelsLieWhereTheWholeGridsLie)
{
    // The points of the polylines drawn: the level lines and the polar frame, alike in both.
    const auto drawnPoints = [](bool gapped) {
        TPolarChart c;
        auto& s = c.Add<TPolarContourSeries>();
        TInnerContour& inner = s.InnerContour();
        // Levels that wave with the angle, alike at columns 0 and 19; the gap keeps the extremes.
        for (int x = 0; x < 20; ++x)
            if (!gapped || x < 10 || x > 12)
                for (int z = 0; z < 11; ++z) inner.InsertXYZ(x, z + 3 * std::cos(x * 2 * M_PI / 19), z);
        s.AppendGridNulls();
        c.Frame();
        EXPECT_EQ(inner.NumXValues(), 20);
        EXPECT_EQ(inner.LevelPointToScreen({19, 5}), inner.LevelPointToScreen({0, 5}));
        std::set<std::pair<int, int>> points;
        for (const std::string& line : c.Calls("Polyline(")) {
            std::istringstream in(line.substr(9, line.size() - 10));
            std::pair<int, int> p;
            char comma;
            while (in >> p.first >> comma >> p.second) points.insert(p);
        }
        return points;
    };
    const std::set<std::pair<int, int>> whole = drawnPoints(false), gapped = drawnPoints(true);
    EXPECT_GT(gapped.size(), 200u);
    int elsewhere = 0;
    for (const auto& p : gapped) elsewhere += whole.count(p) == 0;
    EXPECT_EQ(elsewhere, 0);
}

// The first and last columns meet at 360 degrees whatever whole numbers the columns lie at:
// negative, past the int range (where the count stops at the most an int holds), far from zero.
TEST_F(PolarContourTest, FirstAndLastColumnsMeetAtNegativeAndFarColumns)
{
    const std::vector<std::vector<double>> columns = {
        {-10, -9, -8, -2, 5, 9}, {-3e9, 0, 3e9}, {-7.4, -3, 4.6}, {1e12, 1e12 + 1, 1e12 + 9}, {2, 3}, {-1e300, 1e300},
    };
    for (const auto& xs : columns) {
        SCOPED_TRACE(::testing::PrintToString(xs));
        TPolarChart c;
        auto& s = c.Add<TPolarContourSeries>();
        TInnerContour& inner = s.InnerContour();
        for (const double x : xs)
            for (int z = 0; z < 5; ++z) inner.InsertXYZ(x, z, z);
        s.AppendGridNulls();
        c.Frame();
        const double first = inner.XValues()->Lowest(), last = inner.XValues()->Highest();
        EXPECT_EQ(inner.LevelPointToScreen({first, 2}), inner.LevelPointToScreen({last, 2}));
        EXPECT_EQ(inner.LevelPointToScreen({first, 2}).Y, s.CenterY);
    }
}

// In a turned 3-D chart the levels (and bands, placed as they are) are drawn as in 2-D, projected at the back of the
// series' depth, where the circle and its grid stand.
TEST_F(PolarContourTest, LevelsAndBandsAreDrawnInA3DChartAtTheSeriesDepth)
{
    std::vector<size_t> lines;
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "2-D");
        TPolarChart c(view3D);
        c.chart.View3DOptions()->SetOrthogonal(false);
        c.chart.View3DOptions()->SetRotation(340);
        c.chart.View3DOptions()->SetElevation(345);
        auto& s = c.Add<TPolarContourSeries>();
        s.FillWithSamples(10);
        s.InnerContour().SetFilled(true);
        c.Frame();
        lines.push_back(c.Calls("Polyline(").size());
        const TInnerContour& inner = s.InnerContour();
        const double first = inner.XValues()->Lowest();
        const double row = (inner.ZValues()->Lowest() + inner.ZValues()->Highest()) / 2;
        TPoint at = s.CalcXYPos(s.InnerYRadius, *s.GetVertAxis(), row, 0);
        if (view3D) at = c.chart.Canvas3D()->ProjectXYZ(at.X, at.Y, s.DepthRange().end);
        EXPECT_EQ(inner.LevelPointToScreen({first, row}), at);
    }
    EXPECT_GT(lines[0], 0u);
    EXPECT_EQ(lines[1], lines[0]);
}

// The grid inside the radius axis needs no clip to the circle; rows beyond its maximum do.
TEST_F(PolarContourTest, ClipsToTheCircleOnlyForRowsBeyondTheRadiusAxis)
{
    std::vector<size_t> removed;
    for (const bool beyond : {false, true}) {
        TPolarChart c;
        auto& s = c.Add<TPolarContourSeries>();
        s.FillWithSamples(10);
        if (beyond) {
            c.chart.LeftAxis()->SetAutomatic(false);
            c.chart.LeftAxis()->SetMinimum(0);
            c.chart.LeftAxis()->SetMaximum(s.InnerContour().ZValues()->Highest() / 2);
        }
        c.Frame();
        removed.push_back(c.Calls("RemoveClip(").size());
    }
    EXPECT_EQ(removed[1], removed[0] + 1);
}

TEST_F(PolarContourTest, AxesSpanTheGridAndNullPointsCarryTheValues)
{
    TPolarChart c;
    auto& s = c.Add<TPolarContourSeries>();
    s.FillWithSamples(10);
    const TInnerContour& inner = s.InnerContour();
    EXPECT_EQ(s.Count(), inner.Count());
    EXPECT_EQ(s.NullPointCount(), s.Count());
    EXPECT_EQ(s.HighestX(), inner.XValues()->Highest());
    EXPECT_EQ(s.LowestY(), inner.ZValues()->Lowest());
    s.RemoveAllPoints();
    EXPECT_EQ(inner.Count(), 0);
}

// Fed by a 3-D series, the legend lists the levels with their values from the first paint on: the
// first picture is the one every later paint shows.
TEST_F(PolarContourTest, FedByA3DSeriesTheLegendShowsTheLevelsAtTheFirstPaint)
{
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "2-D");
        TFedPolarContour f;
        f.chart->SetView3D(view3D);
        const auto first = f.Picture();
        f.chart->Invalidate();
        const auto second = f.Picture();
        ASSERT_EQ(f.series->Levels()->Count(), 10);
        const TRect legend = f.chart->Legend()->ShapeBounds();
        ASSERT_FALSE(legend.IsEmpty());
        int text = 0, differing = 0;
        for (int y = legend.Top; y < legend.Bottom; ++y)
            for (int x = legend.Left; x < legend.Right; ++x) {
                text += PixelOf(*second, x, y) == clBlack;
                differing += PixelOf(*first, x, y) != PixelOf(*second, x, y);
            }
        EXPECT_GT(text, 100) << "the level values";
        EXPECT_EQ(differing, 0);
    }
}

// Turned in 3-D, a level ring lies on the radius axis' grid ring of its value, as in 2-D: the
// levels stand where the circle and its grid are drawn.
TEST_F(PolarContourTest, LevelRingsLieOnTheGridRingsOfTheirValues)
{
    constexpr TColor levelColor = static_cast<TColor>(0x00C000), ringColor = static_cast<TColor>(0xC00000);
    for (const bool view3D : {false, true}) {
        SCOPED_TRACE(view3D ? "3-D" : "2-D");
        TFedPolarContour f;
        f.chart->SetView3D(view3D);
        f.chart->View3DOptions()->SetOrthogonal(false);
        f.chart->View3DOptions()->SetRotation(330);
        f.chart->View3DOptions()->SetElevation(340);
        f.chart->Legend()->SetVisible(false);
        f.chart->BottomAxis()->Grid()->SetVisible(false);
        // The radius scales' labels stand on the rings, at their depth: they would hide ring pixels.
        for (TChartAxis* scale : {f.chart->LeftAxis(), f.chart->RightAxis(), f.chart->TopAxis(), f.chart->BottomAxis()})
            scale->SetLabels(false);
        TChartAxis& radius = *f.chart->LeftAxis();
        radius.SetAutomatic(false);
        radius.SetMinimum(0);
        radius.SetMaximum(10);
        radius.SetIncrement(1.5);
        radius.Grid()->SetColor(ringColor);
        radius.Grid()->SetStyle(psSolid);
        f.series->SetAutomaticLevels(false);
        f.series->Levels()->Clear();
        f.series->Levels()->AddLevel(levelColor, 4.5);
        const auto both = f.Picture();
        f.series->Levels()->GetLevel(0)->SetUpToValue(100);  // no line
        f.chart->Invalidate();
        const auto rings = f.Picture();
        int level = 0, away = 0;
        // The level ring runs in chords from column to column: within a few pixels of the grid ring.
        constexpr int d = 3;
        for (int y = d; y < both->Height() - d; ++y)
            for (int x = d; x < both->Width() - d; ++x) {
                if (PixelOf(*both, x, y) != levelColor) continue;
                ++level;
                bool near = false;
                for (int dy = -d; dy <= d && !near; ++dy)
                    for (int dx = -d; dx <= d && !near; ++dx) near = PixelOf(*rings, x + dx, y + dy) == ringColor;
                away += !near;
            }
        EXPECT_GT(level, 300);
        EXPECT_EQ(away, 0);
    }
}

TEST_F(PolarContourTest, LevelsKeptAndStoredWhenNoLongerAutomatic)
{
    StartChartFileUnit();
    TPolarChart c;
    auto& s = c.Add<TPolarContourSeries>();
    s.SetName("PolarContour1");
    s.SetNumLevels(4);
    s.FillWithSamples(10);
    c.Frame();
    ASSERT_EQ(s.Levels()->Count(), 4);
    const double second = s.Levels()->GetLevel(1)->UpToValue();
    s.SetAutomaticLevels(false);
    EXPECT_EQ(s.Levels()->Count(), 4);
    EXPECT_EQ(s.Levels()->GetLevel(1)->UpToValue(), second);
    TOwnedPtr<TChart> back = ReadBackChart(c.chart, true);
    auto& read = static_cast<TPolarContourSeries&>(*back->SeriesList().GetSeriesAt(0));
    EXPECT_FALSE(read.AutomaticLevels());
    ASSERT_EQ(read.Levels()->Count(), 4);
    EXPECT_EQ(read.Levels()->GetLevel(1)->UpToValue(), second);
    StopChartFileUnit();
}

}  // namespace
