// The dial: its angle map, scale, range clamping, hands and the centre cap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartShapes.h"
#include "chart/series/FramedBorder.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

class CircularGaugeTest : public GaugeSuite {};

// A dial of radius 100 about (200, 150), scale 0..100 over 300 degrees, as after a paint.
TCircularGauge& Dial(TGaugeChart& chart)
{
    auto& g = chart.Add<TCircularGauge>();
    chart.Frame();
    g.XRadius = g.YRadius = 100;
    g.CenterPoint = {200, 150};
    return g;
}

TEST_F(CircularGaugeTest, DefaultDialPositions)
{
    TGaugeChart chart;
    TCircularGauge& g = Dial(chart);
    EXPECT_EQ(g.StartAngle, 30);
    struct Case {
        double value;
        TPoint at;
    };
    // Minimum at the lower left, 50 at the top, Maximum at the lower right.
    for (const Case& c : {Case{0, {150, 237}}, Case{50, {200, 50}}, Case{100, {250, 237}}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(g.PointAt(g.AngleOf(c.value), 100, 100), c.at);
    }
}

TEST_F(CircularGaugeTest, TotalAngleIsClampedAndAFullCircleSkipsTheLastTick)
{
    TGaugeChart chart;
    TCircularGauge& g = Dial(chart);
    g.SetTotalAngle(400);
    EXPECT_EQ(g.TotalAngle(), 360);
    g.SetTotalAngle(-5);
    EXPECT_EQ(g.TotalAngle(), 0);
    g.SetTotalAngle(360);
    EXPECT_EQ(g.TickOffsets(10).back(), 90);  // 100 would sit on 0
    g.SetTotalAngle(300);
    EXPECT_EQ(g.TickOffsets(10).back(), 100);
    g.ValueRange = 0;
    EXPECT_TRUE(g.TickOffsets(10).empty());
}

// Ranges keep the ends they are given, before or after the scale is set (as a file gives them
// back); drawing clips the band to the scale and writes nothing.
TEST_F(CircularGaugeTest, RangesKeepTheirEndsAndDrawingClipsThem)
{
    struct Case {
        double start, end;
        bool drawn;
    };
    for (const Case& c : {Case{90, 120, true}, Case{-20, 10, true}, Case{50, 50, false}, Case{120, 150, false}}) {
        SCOPED_TRACE(std::to_string(c.start) + ".." + std::to_string(c.end));
        TGaugeChart chart;
        auto& g = chart.Add<TCircularGauge>();
        g.GreenLine()->SetVisible(false);
        g.RedLine()->SetStartValue(c.start);
        g.RedLine()->SetEndValue(c.end);
        chart.Frame();
        EXPECT_EQ(g.RedLine()->StartValue(), c.start);
        EXPECT_EQ(g.RedLine()->EndValue(), c.end);
        EXPECT_EQ(chart.CallsStartingWith("PolygonFloat").empty(), !c.drawn);
    }
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    g.GreenLine()->SetVisible(false);
    g.SetMaximum(90);
    chart.Frame();
    EXPECT_EQ(g.RedLine()->EndValue(), 100);
    EXPECT_EQ(chart.CallsStartingWith("PolygonFloat").size(), 1u);
}

TEST_F(CircularGaugeTest, MinimumRaisesTheValue)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    g.SetValue(10);
    int changes = 0;
    g.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    g.SetMinimum(30);
    EXPECT_EQ(g.Value(), 30);
    EXPECT_EQ(changes, 1);
}

TEST_F(CircularGaugeTest, HandsAreRecreatedAndFollowTheValue)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    ASSERT_EQ(g.Hands()->Count(), 1);
    g.Hands()->Clear();
    TGaugeHand* hand = g.FirstHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(g.Hands()->Count(), 1);
    g.Hands()->AddHand(25);
    g.SetValue(60);
    chart.Frame();
    EXPECT_EQ(g.Hands()->Hand(0)->Value(), 60);
    EXPECT_EQ(g.Hands()->Hand(1)->Value(), 25);  // other hands keep their own values
}

TEST_F(CircularGaugeTest, HandGeometry)
{
    TGaugeChart chart;
    TCircularGauge& g = Dial(chart);
    const double up = g.AngleOf(50);
    // Offset 0 puts the tip at the centre.
    EXPECT_EQ(g.RadialPoint(0, up), g.CenterPoint);
    // The tip is pulled back to the percentage of the radius less the tick length.
    EXPECT_EQ(g.RadialPoint(80, up), TPoint(200, 150 - 72));
    TGaugeHand& hand = *g.FirstHand();
    const std::vector<TPoint> polygon = g.HandPolygon(hand, up, 20, {200, 78});
    ASSERT_EQ(polygon.size(), 5u);
    EXPECT_EQ(polygon[0], TPoint(195, 170));  // tail below the centre, half width either side
    EXPECT_EQ(polygon[1], TPoint(205, 170));
    EXPECT_EQ(polygon[3], TPoint(200, 78));
    hand.SetStyle(psTriangle);
    EXPECT_EQ(g.HandPolygon(hand, up, 20, {200, 78}).size(), 3u);
}

TEST_F(CircularGaugeTest, AxisRangesDrawTheAxisLineInPieces)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    chart.Frame();
    const std::vector<std::string> plain = chart.CallsStartingWith("Arc(");
    ASSERT_FALSE(plain.empty());

    // One range over the whole scale draws the same line as none.
    TGaugeRange& whole = *g.AxisRanges()->AddRange(clRed);
    whole.SetStartValue(0);
    whole.SetEndValue(100);
    chart.Frame();
    EXPECT_EQ(chart.CallsStartingWith("Arc("), plain);

    // Two halves: one arc more, each in its own pen, meeting at 50.
    whole.SetEndValue(50);
    TGaugeRange& upper = *g.AxisRanges()->AddRange(clBlue);
    upper.SetStartValue(50);
    upper.SetEndValue(100);
    upper.Format()->Pen()->SetWidth(5);
    chart.Frame();
    EXPECT_EQ(chart.CallsStartingWith("Arc(").size(), plain.size() + 1);
    const TPoint middle = g.PointAt(g.AngleOf(50), g.XRadius, g.YRadius);
    int meeting = 0;
    for (const std::string& call : chart.CallsStartingWith("Arc("))
        meeting += call.find(std::to_string(middle.X) + "," + std::to_string(middle.Y)) != std::string::npos;
    EXPECT_GE(meeting, 1) << testing::PrintToString(chart.CallsStartingWith("Arc("));
}

TEST_F(CircularGaugeTest, PaintDrawsFrameScaleHandsAndCentre)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    g.SetValue(40);
    chart.Frame();
    EXPECT_LE(std::abs(g.GaugeBounds.Width() - g.GaugeBounds.Height()), 1);
    // Two bands, eleven trapezoid ticks on a 300 degree scale.
    EXPECT_EQ(chart.CallsStartingWith("PolygonFloat").size(), 2u);
    EXPECT_GE(chart.CallsStartingWith("Polygon(").size(), 11u);
    EXPECT_EQ(g.HitTest(g.GaugeBounds.Left, g.GaugeBounds.Top), 0);
    EXPECT_EQ(g.HitTest(g.GaugeBounds.Right + 1, g.GaugeBounds.Top), -1);
}

}  // namespace

namespace {

TEST_F(CircularGaugeTest, InnerLinearGaugeFollowsTheDialAndGoesWithIt)
{
    TGaugeChart chart;
    auto* dial = new TCircularGauge(chart.root.get());
    dial->SetParentChart(&chart.chart);
    const int axes = chart.chart.CustomAxes()->Count();
    TLinearGauge* inner = dial->InnerLinearGauge();
    EXPECT_FALSE(inner->Active());  // the caller activates it
    EXPECT_TRUE(inner->Internal());
    EXPECT_FALSE(inner->Horizontal());
    EXPECT_EQ(chart.chart.CustomAxes()->Count(), axes + 2);
    EXPECT_EQ(inner->ParentChart(), &chart.chart);
    inner->SetActive(true);
    dial->SetValue(33);
    chart.Frame();
    EXPECT_EQ(inner->Value(), 33);
    EXPECT_EQ(inner->CustomBounds, dial->InnerLinearBounds(false));
    EXPECT_LE(std::abs(dial->GaugeBounds.Width() - dial->GaugeBounds.Height()), 1);  // the dial keeps the whole cell
    dial->SetAutoValueLinearGauge(false);
    dial->SetValue(44);
    chart.Frame();
    EXPECT_EQ(inner->Value(), 33);
    TObject::Free(dial);
    EXPECT_EQ(chart.chart.SeriesList().Count(), 0);
    EXPECT_EQ(chart.chart.CustomAxes()->Count(), axes);
}

TEST_F(CircularGaugeTest, InnerNumericGaugeShowsTheValueAlone)
{
    TGaugeChart chart;
    auto* dial = new TCircularGauge(chart.root.get());
    dial->SetParentChart(&chart.chart);
    TNumericGauge* inner = dial->InnerNumericGauge();
    EXPECT_EQ(inner->Markers().Count(), 1);
    EXPECT_FALSE(inner->Active());
    inner->SetActive(true);
    dial->SetValue(12.5);
    chart.Frame();
    EXPECT_EQ(inner->ValueMarker()->Text(), "12.50");
    EXPECT_EQ(inner->CustomBounds, dial->InnerNumericBounds());
    TObject::Free(dial);
    EXPECT_EQ(chart.chart.SeriesList().Count(), 0);
}

TEST_F(CircularGaugeTest, PartialFaceIsAClosedArc)
{
    struct Case {
        int total;
        const char* call;
    };
    for (const Case& c : {Case{360, "Ellipse"}, Case{180, "PolygonFloat"}}) {
        SCOPED_TRACE(c.total);
        TGaugeChart chart;
        auto& g = chart.Add<TCircularGauge>();
        g.Ranges()->Clear();
        g.Face()->SetVisible(true);
        g.Face()->SetShapeStyle(fosEllipse);
        g.SetDisplayTotalAngle(c.total);
        chart.Frame();
        EXPECT_FALSE(chart.CallsStartingWith(c.call).empty());
    }
}

}  // namespace

namespace {

TEST_F(CircularGaugeTest, GalleryStyles)
{
    TGaugeChart chart;
    auto& g = chart.Add<TCircularGauge>();
    std::vector<String> styles;
    g.ListGalleryStyles([&](const String& style) { styles.push_back(style); });
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[3], "Facts");
    g.ApplyGalleryStyle(2);
    EXPECT_FALSE(g.Frame()->Visible());
    EXPECT_TRUE(g.Face()->Transparent());
}

}  // namespace
namespace {

// An inner gauge is part of its dial: hidden with it, it draws nothing; shown again, the dial
// brings back the inner gauges that showed, and only those.
TEST_F(CircularGaugeTest, InnerGaugesHideWithTheDial)
{
    TGaugeChart chart;
    auto* dial = new TCircularGauge(chart.root.get());
    dial->SetParentChart(&chart.chart);
    TLinearGauge* linear = dial->InnerLinearGauge();
    TNumericGauge* numeric = dial->InnerNumericGauge();
    linear->SetActive(true);
    dial->SetValue(33);
    chart.Frame();
    dial->SetActive(false);
    chart.Frame();
    const std::vector<std::string> hidden = chart.canvas->Log();
    dial->SetActive(true);
    EXPECT_TRUE(linear->Active());
    EXPECT_FALSE(numeric->Active());
    linear->SetActive(false);
    dial->SetActive(false);
    chart.Frame();
    EXPECT_EQ(hidden, chart.canvas->Log()) << "the hidden dial's inner gauge draws";
    dial->SetActive(true);
    EXPECT_FALSE(linear->Active());
}

}  // namespace
