// Marks of the line family lifted by their callout, and the 3-D slot's own offsets in the line hit
// test at other than 45 degrees.
#include <gtest/gtest.h>

#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "tests/chart/support/RecordingChart.h"

namespace {

using LineMarksDepth = TChartUnitSuite<StartStandardSeriesUnit, StopStandardSeriesUnit>;

TEST_F(LineMarksDepth, APointSeriesKeepsNoCalloutLengthUnlessSet)
{
    TRecordingChart c(false);
    auto& s = c.Add<TPointSeries>();
    EXPECT_EQ(s.Marks().Callout()->Length(), 0);
    EXPECT_FALSE(s.Marks().Callout()->IsLengthStored());
    s.Marks().Callout()->SetLength(5);
    EXPECT_TRUE(s.Marks().Callout()->IsLengthStored());
}

TEST_F(LineMarksDepth, AMarkStandsCalloutLengthAndDistanceAboveItsPoint)
{
    const struct {
        const char* name;
        bool horizontal;
        int length, distance;
    } cases[] = {{"point, no callout", false, 0, 0}, {"point", false, 12, 3}, {"line", false, 8, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TRecordingChart c(false);
        c.chart.Legend()->SetVisible(false);
        TCustomSeries& s = std::string(k.name) == "line" ? static_cast<TCustomSeries&>(c.Add<TLineSeries>())
                                                         : c.Add<TPointSeries>();
        s.AppendValue(3);
        s.AppendValue(7);
        s.Marks().SetVisible(true);
        s.Marks().Callout()->SetLength(k.length);
        s.Marks().Callout()->SetDistance(k.distance);
        c.Frame();
        for (int i = 0; i < 2; ++i) {
            const TSeriesMarkPosition* p = s.Marks().Positions().PositionAt(i);
            ASSERT_NE(p, nullptr);
            const int x = s.PointScreenX(i), y = s.PointScreenY(i);
            const int lift = k.length + k.distance;
            EXPECT_EQ(p->LeftTop.Y, y - p->Height + 1 - lift);
            EXPECT_EQ(p->LeftTop.X, x - p->Width / 2);
            EXPECT_EQ(p->ArrowTo, (TPoint{x, y - lift}));
            EXPECT_EQ(p->ArrowFrom, (TPoint{x, y - k.distance}));
        }
    }
}

TEST_F(LineMarksDepth, A3DLineIsHitInsideItsSlantedRibbonOnly)
{
    for (const int angle : {45, 60, 30}) {
        SCOPED_TRACE(angle);
        TRecordingChart c(true);
        c.chart.Legend()->SetVisible(false);
        c.chart.View3DOptions()->SetOrthogonal(true);
        c.chart.View3DOptions()->SetOrthoAngle(angle);
        c.chart.SetChart3DPercent(100);
        auto& s = c.Add<TLineSeries>();
        for (const double y : {2.0, 2.0, 2.0}) s.AppendValue(y);
        c.chart.LeftAxis()->SetAutomatic(false);
        c.chart.LeftAxis()->SetMinimum(0);
        c.chart.LeftAxis()->SetMaximum(10);
        c.Frame();
        const int dx = c.chart.SeriesWidth3D, dy = c.chart.SeriesHeight3D;
        ASSERT_GT(dx, 4);
        if (angle != 45) {
            ASSERT_NE(dx, dy);
        }
        // The ribbon from point 0 to point 1 in the front plane, slanted back by (dx, -dy).
        const int x0 = s.PointScreenX(0), x1 = s.PointScreenX(1), y = s.PointScreenY(0);
        int fx = (x0 + x1) / 2, fy = y;
        const TPoint front = c.chart.Canvas3D()->ProjectXYZ(fx, fy, s.ComputeDepthRange().start);
        fx = front.X, fy = front.Y;
        const auto hit = [&](double along, double across) {
            return s.HitTest(fx + static_cast<int>(along + across * dx), fy - static_cast<int>(across * dy));
        };
        EXPECT_EQ(hit(0, 0.5), 0);
        EXPECT_EQ(hit(0, 0.9), 0);
        EXPECT_EQ(hit(0, -0.3), -1);
        EXPECT_EQ(hit(0, 1.3), -1);
        // Beside the ribbon's slanted edge, a few pixels off its depth direction.
        EXPECT_EQ(hit(-(x1 - x0) / 2.0 - 4, 0.5), -1);
    }
}

}  // namespace
