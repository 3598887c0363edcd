// The 3-D error point series: the painter's order with depth, the front and back error lines at
// the point's own depth, and the six error lists stored with the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/ErrorPoint3DSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Checks a point series whose errors also run in depth, from the bare order function up to chart
// files. The order test passes angles straight to ErrorDrawOrder3D and needs no chart. The line
// tests start from FixedChart3D, add one point, draw a frame, project a place on the expected line
// to the screen and ask HitTest whether point 0 is there. The other two follow the error lists
// through a written and read-back chart and through generated samples.
class ErrorPoint3D : public StatsSuite {};

// A turned 3-D chart whose three axes run 0..10, the legend hidden.
TErrorPoint3DSeries& FixedChart3D(TStatsChart& chart)
{
    chart.chart.Legend()->SetVisible(false);
    chart.chart.View3DOptions()->SetOrthogonal(false);
    chart.chart.View3DOptions()->SetRotation(330);
    chart.chart.View3DOptions()->SetElevation(340);
    // Fixed limits keep long errors from rescaling the axes: a point at 5 with a front error of 3
    // ends at 2, well inside the range. The depth axis is cast because the entries of a braced
    // list in a range for must share one type.
    for (TChartAxis* axis : {chart.chart.LeftAxis(), chart.chart.BottomAxis(),
                              static_cast<TChartAxis*>(chart.chart.DepthAxis())}) {
        axis->SetAutomatic(false);
        axis->SetMinimum(0);
        axis->SetMaximum(10);
    }
    return chart.Add<TErrorPoint3DSeries>();
}

TEST_F(ErrorPoint3D, PaintersOrderByRotationAndElevation)
{
    // The rows at rotation 45 show the effect of elevation: left and front go last at 10, first at
    // 120 and last again at 300. Top comes first up to elevation 180 and no longer at 181, as
    // 300/180 and 270/181 show. The unturned chart has an order of its own, and one rotation is
    // negative.
    const struct {
        bool turned;
        int rotation, elevation;
        bool left, top, front;
    } cases[] = {
        {false, 0, 0, true, false, false},    {true, 45, 10, false, true, false},  {true, 45, 120, true, true, true},
        {true, 90, 200, true, false, true},   {true, 45, 300, false, false, false}, {true, 120, 10, false, true, true},
        {true, 150, 150, true, true, false},  {true, 180, 270, true, false, false}, {true, 91, 359, false, false, true},
        {true, 200, 90, true, true, true},    {true, 250, 100, false, true, false}, {true, 270, 181, false, false, false},
        {true, 200, 300, true, false, true},  {true, 300, 0, true, true, false},   {true, 300, 180, false, true, true},
        {true, 359, 200, false, false, true}, {true, 330, 340, true, false, false}, {true, -30, 10, true, true, false},
    };
    for (const auto& c : cases) {
        const TErrorDrawOrder3D o = ErrorDrawOrder3D(c.turned, c.rotation, c.elevation);
        EXPECT_EQ((std::tuple{o.LeftFirst, o.TopFirst, o.FrontFirst}), (std::tuple{c.left, c.top, c.front}))
            << c.rotation << "/" << c.elevation;
    }
}

TEST_F(ErrorPoint3D, DepthErrorsRunAlongTheDepthAxis)
{
    const struct {
        const char* name;
        bool view3D;
        double front, back;
        bool frontHit, backHit;
    } cases[] = {
        {"both", true, 3, 2, true, true},
        {"front shorter than the symbol's depth", true, 0.01, 2, false, true},
        {"negative back", true, 3, -2, true, false},
        {"flat chart", false, 3, 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart(c.view3D);
        auto& s = FixedChart3D(chart);
        // With the symbol hidden and the four plain errors zero, a hit can come only from a depth
        // line.
        s.Pointer()->SetVisible(false);
        s.AddXYZErrors(5, 5, 5, 0, 0, 0, 0, c.front, c.back);
        chart.Frame();
        const int x = s.PointScreenX(0), y = s.PointScreenY(0), z = s.PointScreenZ(0);
        const int span = std::abs(chart.chart.DepthAxis()->PixelSpan(1));
        // The sign picks the side: -1 looks from the point towards the front, 1 towards the back.
        // The sampled place lies 0.75 of the error away, so a front error of 3 is probed 2.25
        // units before the point.
        const auto hitAt = [&](double error, int sign) {
            // Half way along the stem, and on the cross bar's end.
            const int mid = z + sign * static_cast<int>(std::lround(span * error * 0.75));
            const TPoint a = chart.chart.Canvas3D()->ProjectXYZ(x, y, mid);
            return s.HitTest(a.X, a.Y) == 0;
        };
        // Where a line of one unit would be when there is none to see.
        EXPECT_EQ(hitAt(std::max(c.front, 1.0), -1), c.frontHit);
        EXPECT_EQ(hitAt(std::max(c.back, 1.0), 1), c.backHit);
    }
}

TEST_F(ErrorPoint3D, PlainErrorsStandAtThePointsDepth)
{
    TStatsChart chart(true);
    auto& s = FixedChart3D(chart);
    s.Pointer()->SetVisible(false);
    // Depth 8 on the 0..10 axis keeps the point away from the middle, so a line drawn at the
    // middle depth would not pass for one drawn at the point's own.
    s.AddXYZErrors(5, 5, 8, 0, 2, 0, 0, 0, 0);
    chart.Frame();
    const int x = s.PointScreenX(0), y = s.PointScreenY(0), z = s.PointScreenZ(0);
    const int end = x + std::abs(chart.chart.BottomAxis()->PixelSpan(2));
    TCanvas3D& canvas = *chart.chart.Canvas3D();
    const TPoint onStem = canvas.ProjectXYZ((x + end) / 2, y, z);
    EXPECT_EQ(s.HitTest(onStem.X, onStem.Y), 0);
    // The same place at the series' middle depth instead is off the line.
    const TPoint elsewhere = canvas.ProjectXYZ((x + end) / 2, y, s.ComputeDepthRange().middle - 40);
    EXPECT_EQ(s.HitTest(elsewhere.X, elsewhere.Y), -1);
}

TEST_F(ErrorPoint3D, SixErrorListsTravelWithTheChartFile)
{
    TStatsChart chart(true);
    auto& s = FixedChart3D(chart);
    EXPECT_FALSE(s.LinePen()->Visible());
    // The twelve errors all differ, so a swapped list or row shows up. As multiples of a quarter
    // they are exact in binary and short in text, which allows comparing for equality.
    s.AddXYZErrors(1, 2, 3, 0.25, 0.5, 0.75, 1, 1.25, 1.5);
    s.AddXYZErrors(3, 4, 5, 1.75, 2, 2.25, 2.5, 2.75, 3);
    s.Errors()->Format()->Back()->SetWidth(3);
    s.Errors()->SetSizeUnits(ewuPixels);
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText);
        TOwnedPtr<TChart> back = ReadBackChart(chart.chart, asText);
        ExpectSameSeries(*back, chart.chart);
        auto* r = dynamic_cast<TErrorPoint3DSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Errors()->SizeUnits(), ewuPixels);
        EXPECT_EQ(r->Errors()->Format()->Back()->Width(), 3);
        EXPECT_FALSE(r->LinePen()->Visible());
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(r->Errors()->Front()->ValueAt(i), s.Errors()->Front()->ValueAt(i));
            EXPECT_EQ(r->Errors()->Back()->ValueAt(i), s.Errors()->Back()->ValueAt(i));
            EXPECT_EQ(r->Errors()->Top()->ValueAt(i), s.Errors()->Top()->ValueAt(i));
        }
    }
}

TEST_F(ErrorPoint3D, SampleDepthErrorsAreAShareOfTheDepthSpread)
{
    TStatsChart chart(true);
    auto& s = chart.Add<TErrorPoint3DSeries>();
    s.FillWithSamples(10);
    const double zSpread = s.ZValues()->Highest() - s.ZValues()->Lowest();
    // For a depth spread of 460 each error must lie between 20 and 23; the 1e-9 only absorbs
    // rounding.
    for (int i = 0; i < s.Count(); ++i)
        for (const TChartValueList* list : {s.Errors()->Front(), s.Errors()->Back()}) {
            EXPECT_GE(list->ValueAt(i), zSpread / 23 - 1e-9);
            EXPECT_LE(list->ValueAt(i), zSpread / 20 + 1e-9);
        }
    EXPECT_GT(s.Errors()->Left()->ValueAt(0), 0);
}

}  // namespace
