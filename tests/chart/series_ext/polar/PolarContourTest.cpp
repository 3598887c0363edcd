// The polar contour: grid columns round the circle, rows on the radius axis, levels kept when
// they stop being automatic, and the inner grid cleared with the series.
#include <gtest/gtest.h>

#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartAxis.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

class PolarContourTest : public PolarSuite {};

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

// In a turned 3-D chart the levels (and bands, placed as they are) are drawn as in 2-D, projected at the series' depth
// where the circle and its grid stand.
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
        if (view3D) at = c.chart.Canvas3D()->ProjectXYZ(at.X, at.Y, s.DepthRange().start);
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
