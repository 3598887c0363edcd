// The polar base, polar, radar and polar bar series: settings without a chart, angles and the
// clockwise switch, value-to-screen mapping, the shared frame and the mouse zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/tools/DragTools.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartInput.h"
#include "chart/core/PanelZoom.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"

namespace {

// Exercises the polar family mostly on a TPolarChart: a test adds series, paints with Frame, then
// reads the geometry the series holds or the calls logged by the canvas. Where a mapping method is
// called without painting, the test sets the centre or circle size by hand first. Angles and radii
// are stored per point, while ranges and increments belong to the chart's axes, so several tests
// change an axis and read the series, or the reverse.
class PolarSeriesTest : public PolarSuite {};

// Reads the stored angles, not the ones passed to AddPolar; the two differ once the clockwise
// switch has mirrored them.
std::vector<double> Angles(const TPolarSeries& s)
{
    std::vector<double> out;
    for (int i = 0; i < s.Count(); ++i) out.push_back(s.AngleValues()->ValueAt(i));
    return out;
}

TEST_F(PolarSeriesTest, IncrementsWithoutChartOrWithZeroAxisIncrement)
{
    // With no parent chart there is no axis to ask, so the angle increment falls back to 10 and
    // the radius increment to 0.
    TOwnedPtr<TPolarSeries> alone(new TPolarSeries(nullptr));
    EXPECT_EQ(alone->AngleIncrement(), 10);
    EXPECT_EQ(alone->RadiusIncrement(), 0);
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    // An axis increment of 0 gives the same fallback of 10. Setting 30 through the series then
    // lands on the bottom axis, which is where the angle increment is kept.
    c.chart.BottomAxis()->SetIncrement(0);
    EXPECT_EQ(s.AngleIncrement(), 10);
    s.SetAngleIncrement(30);
    EXPECT_EQ(c.chart.BottomAxis()->Increment(), 30);
}

TEST_F(PolarSeriesTest, AngleLabelTexts)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    struct Case {
        bool clockWise;
        double angle;
        const char* text;
    };
    // A full turn is written as 0, and a fraction is kept. Clockwise labels show 360 minus the
    // angle, so 90 reads 270, while 0 stays 0 and does not become 360.
    for (const Case& k : {Case{false, 360, "0°"}, Case{false, 22.5, "22.5°"}, Case{true, 90, "270°"},
                          Case{true, 0, "0°"}}) {
        s.SetClockWiseLabels(k.clockWise);
        EXPECT_EQ(s.GetAngleLabel(0, k.angle), k.text) << k.angle;
    }
}

TEST_F(PolarSeriesTest, ClockWiseRewritesAnglesOnlyOutsideLoading)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    // Switched on before the points are added, so AddPolar stores 360 - 30 = 330 and 360 - 100 =
    // 260. Later switches mirror the stored list in place: off gives 30 and 100 back, on gives 330
    // and 260 again.
    s.SetClockWiseLabels(true);
    s.AddPolar(30, 5);
    s.AddPolar(100, 6);
    EXPECT_EQ(Angles(s), (std::vector<double>{330, 260}));
    s.SetClockWiseLabels(false);
    EXPECT_EQ(Angles(s), (std::vector<double>{30, 100}));
    s.SetClockWiseLabels(true);
    EXPECT_EQ(Angles(s), (std::vector<double>{330, 260}));

    // A chart file read twice gives the angles it holds, whatever the order of its properties.
    StartChartFileUnit();
    TMemoryStream stream;
    WriteChartStream(&c.chart, stream, true, true);
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass reads the same bytes from the start into a new chart. If loading applied the
        // mirror to stored angles, 330 would come back as 30.
        stream.SetPosition(0);
        TOwnedPtr<TChart> back(new TChart(nullptr));
        ReadChartStream(back.get(), stream, true);
        // Stops the test before the index and the cast below could act on a series that was not
        // read.
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto& read = static_cast<TPolarSeries&>(*back->SeriesList().GetSeriesAt(0));
        EXPECT_TRUE(read.ClockWiseLabels());
        EXPECT_EQ(Angles(read), (std::vector<double>{330, 260}));
    }
    StopChartFileUnit();
}

TEST_F(PolarSeriesTest, ValuesBelowTheMinimumOrOnAnEmptyRangeSitAtTheCentre)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    // Nothing is painted here, so the centre that the mapping measures from is set by hand.
    s.CenterX = 200, s.CenterY = 150;
    TChartAxis& axis = *c.chart.LeftAxis();
    // On the range 10 to 20 the distance from the centre is 100 * (value - 10) / 10 pixels: 20
    // lies on the rim, and 15 at 90 degrees lies 50 px straight up, at (200, 100). Screen y grows
    // downwards, so up means a smaller y. The 5 would give a negative distance and is held at the
    // centre.
    axis.ApplyRange(10, 20);
    EXPECT_EQ(s.CalcXYPos(100, axis, 5, 45), (TPoint{200, 150}));
    EXPECT_EQ(s.CalcXYPos(100, axis, 20, 0), (TPoint{300, 150}));
    EXPECT_EQ(s.CalcXYPos(100, axis, 15, 90), (TPoint{200, 100}));
    // Inverting swaps the ends: the minimum, 10, now lies on the rim, 100 px out.
    axis.SetInverted(true);
    EXPECT_EQ(s.CalcXYPos(100, axis, 10, 0), (TPoint{300, 150}));
    axis.SetInverted(false);
    // Minimum and maximum are equal, so there is no span to divide by; the point must land on the
    // centre instead of on the result of 0 / 0.
    axis.ApplyRange(10, 10);
    EXPECT_EQ(s.CalcXYPos(100, axis, 10, 0), (TPoint{200, 150}));
}

TEST_F(PolarSeriesTest, CurvedLabelsTurnAQuarterFromTheStraightOnes)
{
    // A glyph point at the middle of a label laid out 100 px above (or below) the centre (200, 150).
    struct Case {
        double angle;
        float y;
        TPoint at;
    };
    // Angle 0 leaves the point at the top, 90 carries it a quarter turn to the left and 270 to the
    // right. The 180 case starts from a label laid out below the centre and stays there. Results
    // are rounded because the turn is computed in floating point.
    for (const Case& k : {Case{0, 50, {200, 50}}, Case{90, 50, {100, 150}}, Case{270, 50, {300, 150}},
                          Case{180, 250, {200, 250}}}) {
        std::vector<TPointFloat> points{{200, k.y}};
        BendLabelPoints(points, k.y, {200, 150}, k.angle);
        EXPECT_EQ(RoundFloatPoint(points[0]), k.at) << k.angle;
    }
    // Points right of the middle go on clockwise at the top: the text reads left to right.
    std::vector<TPointFloat> right{{250, 50}};
    // Going right from the top of a circle also means going down, so the bent point must stay
    // right of 200 and drop below y = 50. Just the direction is checked, not the exact place.
    BendLabelPoints(right, 50, {200, 150}, 0);
    EXPECT_GT(right[0].X, 200);
    EXPECT_GT(right[0].Y, 50);
}

TEST_F(PolarSeriesTest, CurvedLabelsAreStraightWhereThePathGivesNoPoints)
{
    TPolarChart c;  // the recording canvas' path is the device path
    auto& s = c.Add<TPolarSeries>();
    for (int i = 0; i < 4; ++i) s.AddPolar(i * 90, 2 + i);
    s.SetCircleLabels(true);
    s.SetAngleIncrement(90);
    c.Frame();
    // The count with straight labels is the baseline for the curved frame. The last check, at
    // least one label for each of the four 90 degree steps, keeps the comparison from passing on
    // two frames without text.
    const size_t straight = c.Calls("TextOut(").size();
    s.AngleLabels()->SetCurved(true);
    c.Frame();
    EXPECT_EQ(c.Calls("TextOut(").size(), straight);
    EXPECT_GE(straight, 4u);
}

TEST_F(PolarSeriesTest, AntiOverlapDrawsEverySecondLabelOnSmallCircles)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    struct Case {
        int height;
        bool antiOverlap;
        int stride;
    };
    // A stride of 2 skips every other label and 1 keeps them all. The two heights lie on either
    // side of the point where thinning starts, and the last case shows that a small circle keeps
    // its labels when the option is off.
    for (const Case& k : {Case{100, true, 2}, Case{300, true, 1}, Case{100, false, 1}}) {
        s.CircleSizeY = k.height;
        s.AngleLabels()->SetAntiOverlap(k.antiOverlap);
        EXPECT_EQ(s.AngleLabelStride(10, 13), k.stride) << k.height;
    }
}

TEST_F(PolarSeriesTest, TwoSeriesOfAClassDrawOneFrame)
{
    TPolarChart c;
    auto& a = c.Add<TPolarSeries>();
    auto& b = c.Add<TPolarSeries>();
    for (int i = 0; i < 4; ++i) a.AddPolar(i * 90, 2 + i), b.AddPolar(i * 90, 3 + i);
    c.Frame();
    EXPECT_TRUE(a.IsFirstOfClass());
    EXPECT_FALSE(b.IsFirstOfClass());
    // One outer circle; the radius rings are drawn with a clear brush.
    int outer = 0;
    // The outer circle is recognised by its left edge, the centre minus half the width, searched
    // as text. The comma after it keeps 50 from matching the start of 501.
    for (const std::string& line : c.Calls("EllipseAtZ("))
        if (line.find(std::to_string(a.CenterX - a.CircleSizeX / 2) + ",") != std::string::npos) ++outer;
    EXPECT_EQ(outer, 1);
    // Once the first series is hidden, the role of first of its class must pass to the next active
    // one, or the shared frame would vanish along with the hidden series.
    b.SetActive(false);
    a.SetActive(false);
    b.SetActive(true);
    EXPECT_TRUE(b.IsFirstOfClass());
}

// A chart seen from the front or from behind, as its walls take it.
class TFacingChart : public TChart {
public:
    using TChart::TChart;
    // Replaces the real view geometry: when set, the plane at Depth3D() faces the viewer and other
    // depths do not; when clear, it is the other way round.
    bool backFacesViewer = false;
    bool IsPlaneFacing(int depth) const override { return depth == Depth3D() ? backFacesViewer : !backFacesViewer; }
};

// Republishes AxesBehind so that the test can call it directly.
class TProbedRadar : public TRadarSeries {
public:
    using TRadarSeries::TRadarSeries;
    using TRadarSeries::AxesBehind;
};

// In 3-D the frame goes behind the series when the chart is seen from the front, and in front of
// them when it is seen from behind (its back plane facing the viewer), as the chart's walls do.
TEST_F(PolarSeriesTest, TheFrameIsBehindTheSeriesSeenFromTheFrontIn3D)
{
    // In perspective 3-D a view from behind reverses the AxisBehind setting: true gives false, and
    // false gives true. In an orthogonal or flat chart the facing is ignored, so the last two
    // cases keep true although the chart is marked as seen from behind.
    const struct {
        bool view3D, orthogonal, fromBehind, axisBehind, framesBehind;
    } cases[] = {
        {true, false, false, true, true},  {true, false, true, true, false}, {true, false, true, false, true},
        {true, true, true, true, true},    {false, false, true, true, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.view3D << k.orthogonal << k.fromBehind << k.axisBehind);
        // The root is passed as owner to both the chart and the radar, so the raw pointers need no
        // delete and each case starts with fresh objects.
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TFacingChart(root.get());
        chart->SetView3D(k.view3D);
        chart->View3DOptions()->SetOrthogonal(k.orthogonal);
        chart->SetAxisBehind(k.axisBehind);
        chart->backFacesViewer = k.fromBehind;
        auto* radar = new TProbedRadar(root.get());
        radar->SetParentChart(chart);
        EXPECT_EQ(radar->AxesBehind(), k.framesBehind);
    }
}

TEST_F(PolarSeriesTest, RadarSidesFollowTheLongestSeries)
{
    TPolarChart c;
    auto& a = c.Add<TRadarSeries>();
    auto& b = c.Add<TRadarSeries>();
    for (const double v : {1.0, 2.0, 3.0}) a.AppendMainValue(v);
    // Five points against three: both radars share the longer count, so the shorter one also steps
    // by 360 / 5 = 72 degrees. Only the first point gets a label, which is why label 0 reads
    // "first" while label 1 falls back to its index, "1".
    for (const double v : {1.0, 2.0, 3.0, 4.0, 5.0}) b.AppendMainValue(v, v == 1 ? "first" : "");
    c.Frame();
    EXPECT_EQ(a.SideCount, 5);
    EXPECT_EQ(a.AngleIncrement(), 72);
    EXPECT_EQ(a.RotationAngle(), 90);
    // The angle comes from the point's index times 72, not from a stored value.
    EXPECT_EQ((std::vector<double>{a.GetPointX(0), a.GetPointX(1), a.GetPointX(2)}),
              (std::vector<double>{0, 72, 144}));
    EXPECT_EQ(b.GetAngleLabel(0, 0), "first");
    EXPECT_EQ(b.GetAngleLabel(1, 72), "1");
    // With no points and no chart there are no sides to divide the circle by, and the angle must
    // still be 0.
    TOwnedPtr<TRadarSeries> empty(new TRadarSeries(nullptr));
    EXPECT_EQ(empty->GetPointX(0), 0);
}

TEST_F(PolarSeriesTest, NullPolarBarDrawsNoSpoke)
{
    // Spokes start at the centre; the null point's spoke is the only difference.
    std::vector<long> fromCentre;
    // The order fixes the indices used at the end: entry 0 leaves the null point out, entry 1
    // draws it like the others. Other drawing may also move to the centre, so the difference of
    // the counts is checked, not the counts themselves.
    for (const TTreatNullsStyle nulls : {tnDontPaint, tnIgnore}) {
        TPolarChart c;
        auto& s = c.Add<TPolarBarSeries>();
        s.SetTreatNulls(nulls);
        for (int i = 0; i < 4; ++i) s.AddPolar(i * 90, 5 + i);
        s.SetPointNull(1, true);
        c.Frame();
        // Built after the frame, when the centre is laid out. The count compares whole log
        // entries, so this text must match the recorder's format exactly.
        const std::string centre = "MoveTo(" + std::to_string(s.CenterX) + "," + std::to_string(s.CenterY) + ")";
        fromCentre.push_back(std::count(c.canvas->Log().begin(), c.canvas->Log().end(), centre));
    }
    EXPECT_EQ(fromCentre[1] - fromCentre[0], 1);
}

TEST_F(PolarSeriesTest, MouseZoomConvertsThroughTheSeries)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    for (int i = 0; i < 8; ++i) s.AddPolar(i * 45, 10 + i);
    c.Frame();
    TZebZoom& zoom = *c.chart.Zoom();
    // The rectangle encloses the centre off balance: its first corner is about 78 px away (60
    // left, 50 up) and its second 50 px (40 right, 30 down), so the two corners convert to
    // different radii and angles.
    zoom.SetX0(s.CenterX - 60), zoom.SetY0(s.CenterY - 50), zoom.SetX1(s.CenterX + 40), zoom.SetY1(s.CenterY + 30);
    c.chart.ZoomToRectangle();
    for (TChartAxis* axis : {c.chart.LeftAxis(), c.chart.RightAxis(), c.chart.TopAxis(), c.chart.BottomAxis()}) {
        EXPECT_GE(axis->Minimum(), 0);
        EXPECT_GE(axis->Maximum(), axis->Minimum());
    }
    // The radius range is held by the left and right axes and the angle range by the top and
    // bottom ones, so a zoom must leave the two axes of a pair in agreement.
    EXPECT_EQ(c.chart.LeftAxis()->Minimum(), c.chart.RightAxis()->Minimum());
    EXPECT_EQ(c.chart.TopAxis()->Maximum(), c.chart.BottomAxis()->Maximum());
}

// The drag-point tool asks a polar series to move its own point: to the angle and radius under
// the mouse, or only one of them.
TEST_F(PolarSeriesTest, DragPointToolMovesAPointToTheAngleAndRadiusUnderTheMouse)
{
    struct Case {
        TDragPointStyle style;
        int target;  // the point whose place point 1 is dragged to
        double angle, radius;
    };
    // Point i lies at angle 90 * i with radius 4 + i, so point 1 starts at 90 and 5. Dragged to
    // point 2 with both free it becomes 180 and 6. Dragged to point 3, dsX takes the angle 270 and
    // keeps radius 5, and dsY keeps 90 and takes radius 7.
    for (const Case& k : {Case{dsBoth, 2, 180, 6}, Case{dsX, 3, 270, 5}, Case{dsY, 3, 90, 7}}) {
        SCOPED_TRACE(k.style);
        TPolarChart c;
        auto& s = c.Add<TPolarSeries>();
        for (int i = 0; i < 4; ++i) s.AddPolar(i * 90, 4 + i);
        s.Pointer()->SetVisible(true);
        c.Frame();
        auto* tool = new TDragPointTool(&c.chart);
        tool->SetParentChart(&c.chart);
        tool->SetSeries(&s);
        tool->SetDragStyle(k.style);
        // The target place is read from the painted frame before the drag begins.
        const int toX = s.PointScreenX(k.target), toY = s.PointScreenY(k.target);
        tool->HandleMouse(tmkDown, mbLeft, {}, s.PointScreenX(1), s.PointScreenY(1));
        // The press must have grabbed point 1; otherwise the moves that follow would say nothing
        // about dragging.
        ASSERT_EQ(tool->DraggedIndex(), 1);
        tool->HandleMouse(tmkMove, mbLeft, {}, toX, toY);
        tool->HandleMouse(tmkUp, mbLeft, {}, toX, toY);
        // The mouse position is in whole pixels, so the angle and radius converted back from it
        // match only within a tolerance.
        EXPECT_NEAR(s.AngleValues()->ValueAt(1), k.angle, 1.5);
        EXPECT_NEAR(s.YValues()->ValueAt(1), k.radius, 0.2);
    }
}

TEST_F(PolarSeriesTest, TemporaryRangeLeavesTheAxisAsItWas)
{
    TPolarChart c;
    auto& s = c.Add<TPolarSeries>();
    for (int i = 0; i < 4; ++i) s.AddPolar(i * 90, 2 + i);
    c.Frame();
    TChartAxis& axis = *c.chart.RightAxis();
    axis.ApplyRange(3, 7);
    axis.SetIncrement(2);
    // Taken after the range and increment are set, so these are the values that each painting has
    // to bring back. The temporary range asks for the opposite grid visibility, which makes a
    // forgotten restore show.
    const int start = axis.StartPixel(), end = axis.EndPixel(), line = axis.AxisLinePosition();
    const bool grid = axis.Grid()->Visible();
    TChartAxis::TTemporaryRange range{0.5, 0, 10, 20, 120, 50, !grid};
    c.canvas->ClearLog();
    axis.PaintWithTemporaryRange(range);
    // Shows that the temporary painting really wrote labels; the log was cleared just before, so
    // the texts of the earlier frame do not count.
    EXPECT_FALSE(c.Calls("TextOut(").empty());
    // The second round makes the label handler throw in the middle of painting, so the axis must
    // also be restored while the exception unwinds. The normal round goes first because the
    // handler stays installed.
    for (const bool throwing : {false, true}) {
        if (throwing)
            axis.SetOnDrawLabel([](TChartAxis*, int, int, int, String&, bool&) { throw std::runtime_error("label"); });
        if (throwing)
            EXPECT_THROW(axis.PaintWithTemporaryRange(range), std::runtime_error);
        else
            axis.PaintWithTemporaryRange(range);
        EXPECT_EQ(axis.Minimum(), 3);
        EXPECT_EQ(axis.Maximum(), 7);
        EXPECT_EQ(axis.Increment(), 2);
        EXPECT_EQ(axis.StartPixel(), start);
        EXPECT_EQ(axis.EndPixel(), end);
        EXPECT_EQ(axis.AxisLinePosition(), line);
        EXPECT_EQ(axis.Grid()->Visible(), grid);
        EXPECT_EQ(axis.LabelStyle(), talAuto);
        EXPECT_TRUE(c.chart.AutoRepaint());
    }
}

}  // namespace
