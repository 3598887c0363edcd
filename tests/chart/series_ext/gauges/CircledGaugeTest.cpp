// The circled gauge series: its value, the needle moved by inverted drawing, the dial's shape.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

class CircledGaugeTest : public GaugeSuite {};

TEST_F(CircledGaugeTest, ValueBeforeTheFirstPaintDrawsNothing)
{
    TGaugeChart chart;
    auto& g = chart.Add<TGaugeSeries>();
    int changes = 0;
    g.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    chart.canvas->ClearLog();
    g.SetValue(40);
    EXPECT_EQ(g.Value(), 40);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(chart.canvas->Log().empty());
    g.SetValue(40);
    EXPECT_EQ(changes, 1);
}

TEST_F(CircledGaugeTest, NeedleAloneIsRedrawnInvertedUnlessFullRepaint)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        TGaugeChart chart;
        auto& g = chart.Add<TGaugeSeries>();
        g.SetFullRepaint(full);
        g.SetValue(20);
        chart.Frame();
        TPoint start, before;
        g.NeedleEnds(start, before);
        chart.canvas->ClearLog();
        g.SetValue(70);
        const std::vector<std::string> lines = chart.CallsStartingWith("LineTo");
        if (full) {
            EXPECT_TRUE(chart.canvas->Log().empty());
            continue;
        }
        // Off at the old tip, on at the new one, and nothing else drawn.
        TPoint after;
        g.NeedleEnds(start, after);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(lines[0].find(std::to_string(before.X)), std::string::npos);
        EXPECT_NE(lines[1].find(std::to_string(after.X)), std::string::npos);
        EXPECT_TRUE(chart.CallsStartingWith("TextOut").empty());
        EXPECT_TRUE(chart.CallsStartingWith("Pie").empty());
    }
}

TEST_F(CircledGaugeTest, ScaleEndsKeepTheValueInside)
{
    TGaugeChart chart;
    auto& g = chart.Add<TGaugeSeries>();
    g.SetValue(80);
    g.SetMaximum(50);
    EXPECT_EQ(g.Value(), 50);
    g.SetMinimum(60);
    EXPECT_EQ(g.Value(), 60);
    EXPECT_EQ(g.HighestY(), 50);
    EXPECT_EQ(g.LowestY(), 60);
}

TEST_F(CircledGaugeTest, AnglesAndAFullCircle)
{
    TGaugeChart chart;
    auto& g = chart.Add<TGaugeSeries>();
    // The default quarter runs from the upper left to the upper right.
    EXPECT_EQ(g.AngleOf(0), 405);
    EXPECT_EQ(g.AngleOf(100), 495);
    g.SetMaximum(0);
    EXPECT_EQ(g.AngleOf(30), 225);
    g.SetMaximum(100);
    g.GetVertAxis()->SetIncrement(25);
    for (const double total : {90.0, 360.0}) {
        SCOPED_TRACE(total);
        g.SetTotalAngle(total);
        chart.Frame();
        EXPECT_EQ(chart.CallsStartingWith("Pie").size(), total == 360 ? 0u : 1u);
        // The centre cap is an ellipse too.
        EXPECT_EQ(chart.CallsStartingWith("Ellipse").size(), total == 360 ? 2u : 1u);
        // The label at Maximum would sit on the one at Minimum.
        EXPECT_EQ(chart.CallsStartingWith("TextOut").size(), total == 360 ? 4u : 5u);
    }
}

TEST_F(CircledGaugeTest, AddedPointMovesTheNeedle)
{
    TGaugeChart chart;
    auto& g = chart.Add<TGaugeSeries>();
    g.AppendMainValue(66);
    EXPECT_EQ(g.Value(), 66);
    chart.Frame();
    TPoint start, tip;
    g.NeedleEnds(start, tip);
    EXPECT_EQ(g.HitTest((start.X + tip.X) / 2, (start.Y + tip.Y) / 2), 0);
    EXPECT_EQ(g.HitTest(start.X, start.Y + 40), -1);
}

// Turned 3-D after the gauge set the chart flat, the dial is drawn flat, and so are its centre and
// the needle's end point: the picture is the flat one.
TEST_F(CircledGaugeTest, PointersStayFlatWithTheDialInA3DChart)
{
    std::vector<std::unique_ptr<TBitmap>> pictures;
    for (const bool view3D : {false, true}) {
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, 360, 260);
        auto* gauge = new TGaugeSeries(root.get());
        gauge->SetParentChart(chart);
        gauge->SetValue(70);
        gauge->EndPoint()->SetVisible(true);
        chart->SetView3D(view3D);
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(340);
        chart->View3DOptions()->SetElevation(345);
        pictures.push_back(std::make_unique<TBitmap>());
        testkit::RenderToBitmap(*chart, *pictures.back());
        ASSERT_EQ(chart->View3D(), view3D);
    }
    const TBitmap &flat = *pictures[0], &turned = *pictures[1];
    ASSERT_EQ(flat.Height(), turned.Height());
    for (int y = 0; y < flat.Height(); ++y)
        ASSERT_EQ(0, std::memcmp(flat.ScanLine(y), turned.ScanLine(y), flat.BytesPerScanLine())) << "row " << y;
}

}  // namespace
