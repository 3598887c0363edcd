// Marks of the line family lifted by their callout, and the 3-D slot's own offsets in the line hit
// test at other than 45 degrees.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/RecordingChart.h"

namespace {

using LineMarksDepth = TChartUnitSuite<StartStandardSeriesUnit, StopStandardSeriesUnit>;

// Drives point, line and fast line series through a test chart and checks where their marks land,
// which pixels hit a 3-D line and how its ribbon is shaded. Most tests set the series and axes up
// first, call Frame, and only then read positions, screen coordinates or the canvas log, because
// those results come from a drawn frame. Expected numbers are worked out from the series' own
// screen coordinates, so they do not depend on the panel's size. The last test renders into a
// bitmap instead and checks that marks are still placed at an extreme zoom.
TEST_F(LineMarksDepth, APointSeriesKeepsNoCalloutLengthUnlessSet)
{
    TRecordingChart c(false);
    auto& s = c.Add<TPointSeries>();
    EXPECT_EQ(s.Marks().Callout()->Length(), 0);
    EXPECT_FALSE(s.Marks().Callout()->IsLengthStored());
    s.Marks().Callout()->SetLength(5);
    EXPECT_TRUE(s.Marks().Callout()->IsLengthStored());
}

// The lift is the callout length plus its distance. For length 12 and distance 3 it is 15: the
// arrow runs from y - 3 to y - 15, and a mark 20 high has its top at y - 34, so its last row, y -
// 15, meets the arrow's end.
TEST_F(LineMarksDepth, AMarkStandsCalloutLengthAndDistanceAboveItsPoint)
{
    const struct {
        const char* name;
        bool horizontal;
        int length, distance;
    } cases[] = {{"point, no callout", false, 0, 0}, {"point", false, 12, 3}, {"line", false, 8, 0},
                 {"fast line", false, 8, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TRecordingChart c(false);
        c.chart.Legend()->SetVisible(false);
        const std::string name = k.name;
        // The casts give the branches one common type, the base class, since references to two
        // sibling series types have none of their own.
        TChartSeries& s = name == "line"        ? static_cast<TChartSeries&>(c.Add<TLineSeries>())
                          : name == "fast line" ? static_cast<TChartSeries&>(c.Add<TFastLineSeries>())
                                                : c.Add<TPointSeries>();
        s.AppendValue(3);
        s.AppendValue(7);
        s.Marks().SetVisible(true);
        s.Marks().Callout()->SetLength(k.length);
        s.Marks().Callout()->SetDistance(k.distance);
        c.Frame();
        for (int i = 0; i < 2; ++i) {
            const TSeriesMarkPosition* p = s.Marks().Positions().PositionAt(i);
            // An assertion that ends the test here keeps the lines below from reading through a
            // null position.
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

// Probes points around the middle of the first segment. The angles other than 45 matter because
// only there do the slot's horizontal and vertical offsets differ, so a hit test that mixed them
// up would show.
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
        // A fixed scale keeps the three equal values on a level line inside the axis.
        c.chart.LeftAxis()->SetAutomatic(false);
        c.chart.LeftAxis()->SetMinimum(0);
        c.chart.LeftAxis()->SetMaximum(10);
        c.Frame();
        const int dx = c.chart.SeriesWidth3D, dy = c.chart.SeriesHeight3D;
        // Offsets are cut to whole pixels, so the slot needs some width. With dx at 5, the
        // fractions 0.9, 1.3 and -0.3 become 4, 6 and -1, still on their intended sides of the
        // range 0 to 5.
        ASSERT_GT(dx, 4);
        if (angle != 45) {
            ASSERT_NE(dx, dy);
        }
        // The ribbon from point 0 to point 1 in the front plane, slanted back by (dx, -dy).
        const int x0 = s.PointScreenX(0), x1 = s.PointScreenX(1), y = s.PointScreenY(0);
        int fx = (x0 + x1) / 2, fy = y;
        // HitTest is asked in projected pixels, so the midpoint is first projected at the front of
        // the series' depth range.
        const TPoint front = c.chart.Canvas3D()->ProjectXYZ(fx, fy, s.ComputeDepthRange().start);
        fx = front.X, fy = front.Y;
        // Here along is in pixels and across is a fraction of the depth: 0 is the front edge, 1
        // the back. Y is subtracted because the slant goes up while screen Y grows downwards.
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

// Draws twice: the first frame gives the pixel scale, from which the second point's value is set
// for the wanted slope.
TEST_F(LineMarksDepth, ARibbonDarkensOnlyWhenSteeperThanTheSlotsSlant)
{
    // The ribbon rises 1.3 pixels a pixel: steeper than the 45 degree slot, flatter than 60.
    for (const auto& [angle, darkened] : {std::pair{45, true}, std::pair{60, false}}) {
        SCOPED_TRACE(angle);
        TRecordingChart c(true);
        c.chart.Legend()->SetVisible(false);
        c.chart.View3DOptions()->SetOrthogonal(true);
        c.chart.View3DOptions()->SetOrthoAngle(angle);
        c.chart.SetChart3DPercent(100);
        auto& s = c.Add<TLineSeries>();
        s.SetSeriesColor(clRed);
        s.InsertXY(0, 1);
        s.InsertXY(1, 1);
        // Both axes are fixed so that changing the second value cannot rescale them between the
        // frames, which would spoil the computed slope.
        for (auto [axis, max] : {std::pair{c.chart.LeftAxis(), 10.0}, std::pair{c.chart.BottomAxis(), 1.0}}) {
            axis->SetAutomatic(false);
            axis->SetMinimum(0);
            axis->SetMaximum(max);
        }
        c.Frame();
        const double dx = s.ValueScreenX(1) - s.ValueScreenX(0), perUnit = s.ValueScreenY(0) - s.ValueScreenY(1);
        // With dx at 100 and 20 pixels a unit the value is 1 + 6.5 = 7.5, a rise of 130 pixels
        // over 100.
        s.YValues()->SetValueAt(1, 1 + 1.3 * dx / perUnit);
        c.Frame();
        const std::vector<std::string>& log = c.canvas->Log();
        char plain[16];
        std::snprintf(plain, sizeof plain, "%06X", static_cast<unsigned>(clRed));
        int ribbons = 0;
        // The brush is read from the entry after the plane, so the loop stops one short of the
        // end.
        for (size_t i = 0; i + 1 < log.size(); ++i) {
            if (log[i].rfind("PlaneFromTwoPoints", 0) != 0) continue;
            ++ribbons;
            const std::string brush = log[i + 1].substr(log[i + 1].find("brush=") + 6);
            EXPECT_EQ(brush != plain, darkened) << brush;
        }
        // Without this count the test would pass even if no ribbon had been logged.
        EXPECT_EQ(ribbons, 1);
    }
}

// A 3-D zoom as large as an Integer holds throws the marks far off the canvas: they are placed
// and drawn without their coordinates overflowing, with and without a long callout, on both
// canvases.
TEST_F(LineMarksDepth, MarksAtTheLargestZoom)
{
    for (const int length : {0, 1000000})
        for (const char* canvas : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
            SCOPED_TRACE(canvas);
            TRecordingChart c(true);
            c.chart.View3DOptions()->SetZoom(2147483647);
            auto& s = c.Add<TLineSeries>();
            for (const double y : {547.5, 567.5, 580.0, 652.5, 712.5, 637.5}) s.AppendValue(y);
            s.Marks().SetVisible(true);
            s.Marks().Callout()->SetLength(length);
            c.chart.SetCanvasClassName(canvas);
            TBitmap bitmap(400, 300, pf24bit);
            c.chart.RenderTo(bitmap.Canvas(), {0, 0, 400, 300});
            // Each of the six values must still have a mark position, however far off the bitmap
            // it falls.
            EXPECT_EQ(s.Marks().Positions().Count(), 6);
        }
}

}  // namespace
