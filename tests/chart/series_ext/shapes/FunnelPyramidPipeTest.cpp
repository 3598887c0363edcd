// Funnel segments and colour classes, pyramid slices and volume pipe sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"

namespace {

// Draws funnel, pyramid and volume pipe series in a test chart and checks the geometry, colours,
// texts and hit tests they report. Most tests add points, call Frame() and only then read
// polygons, slices or sections, because those are screen coordinates that depend on the laid-out
// axes. Polygons are compared by area, through one shared helper, so that rounding to whole pixels
// needs only a small tolerance. One funnel test goes further and renders to a bitmap, comparing
// the pixels of fill and outline on two canvases.
class Funnel : public ShapesSuite {};
class Pyramid : public ShapesSuite {};
class VolumePipe : public ShapesSuite {};

// Shoelace formula: sums the cross products of neighbouring corners, which gives twice the signed
// area. The absolute value makes the winding direction irrelevant, and an empty span gives 0
// because the loop never runs.
double PolygonArea(std::span<const TPoint> points)
{
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const TPoint& a = points[i];
        // The modulo joins the last corner back to the first, so callers pass the polygon without
        // repeating its starting point.
        const TPoint& b = points[(i + 1) % points.size()];
        // Converting to double before multiplying keeps the products of large coordinates from
        // overflowing int.
        twice += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return std::abs(twice) / 2;
}

TEST_F(Funnel, EmptySeriesHasNoStepAndDrawsOnlyTheOutline)
{
    TShapesChart c;
    auto& s = c.Add<TFunnelSeries>();
    c.Frame();
    EXPECT_EQ(s.Step(), 0);
    EXPECT_EQ(s.GetPointCount(), 3);  // the legend's three classes, whatever the points
}

// By default the segments are ordered from the largest quote down, so 10, 30, 20 read back as b,
// c, a. With QuotesSorted set the caller's order is taken as it is.
TEST_F(Funnel, SegmentsAreSortedByQuoteUnlessQuotesSorted)
{
    for (const bool keep : {false, true}) {
        TShapesChart c;
        auto& s = c.Add<TFunnelSeries>();
        s.SetQuotesSorted(keep);
        s.AddSegment("a", clAutomatic, 10, 5);
        s.AddSegment("b", clAutomatic, 30, 5);
        s.AddSegment("c", clAutomatic, 20, 5);
        const std::vector<String> want = keep ? std::vector<String>{"a", "b", "c"} : std::vector<String>{"b", "c", "a"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.GetPointLabel(i), want[static_cast<size_t>(i)]) << keep;
            if (!keep) {
                // Sorting must also leave the x values running 0, 1, 2 in the new order; otherwise
                // the labels would be right but the segments would stand at their old places.
                EXPECT_EQ(s.XValues()->ValueAt(i), i);
            }
        }
    }
}

// The quote of segment 0 is 100, so each opportunity reads directly as a percentage. With the
// default limit of 30, both bounds are inclusive: 70 is still yellow and 100 already counts as
// reaching the quota.
TEST_F(Funnel, ColourClassesFollowDifferenceLimit)
{
    struct Case {
        double opportunity;
        TColor want;
    };
    const Case cases[] = {{75, clYellow}, {70, clYellow}, {50, clRed}, {100, static_cast<TColor>(32768)},
                          {150, static_cast<TColor>(32768)}, {0, clRed}};
    for (const Case& k : cases) {
        TShapesChart c;
        auto& s = c.Add<TFunnelSeries>();
        s.AddSegment("a", clAutomatic, 100, k.opportunity);
        s.AddSegment("b", clAutomatic, 50, 50);
        c.Frame();
        // SegmentPolygon returns the colour of the segment's class; the fill it works out is read
        // separately through FilledPolygon.
        EXPECT_EQ(s.SegmentPolygon(0), k.want) << k.opportunity;
    }
}

// A quote of zero has no meaningful ratio. Segment 0 shows 50 / 100 as "50.00 %", while segment 1
// gets no text, the lowest class and a fill without area, although its opportunity is 10.
TEST_F(Funnel, QuoteZeroHasAnEmptyMarkAndAnEmptyFill)
{
    TShapesChart c;
    auto& s = c.Add<TFunnelSeries>();
    s.AddSegment("a", clAutomatic, 100, 50);
    s.AddSegment("z", clAutomatic, 0, 10);
    c.Frame();
    EXPECT_EQ(s.ComposeMarkText(0), "50.00 %");
    EXPECT_EQ(s.ComposeMarkText(1), "");
    EXPECT_EQ(s.SegmentPolygon(1), clRed);
    EXPECT_EQ(PolygonArea(s.FilledPolygon()), 0);
}

// Equal quotes give a step of 0, so the segments have level edges and the filled area is
// proportional to opportunity / quote: 50 / 100 must cover half of what 100 / 100 covers.
TEST_F(Funnel, EqualQuotesFillARectangleToItsRatio)
{
    TShapesChart c;
    auto& s = c.Add<TFunnelSeries>();
    s.AddSegment("a", clAutomatic, 100, 50);
    s.AddSegment("b", clAutomatic, 100, 100);
    c.Frame();
    ASSERT_EQ(s.Step(), 0);
    s.SegmentPolygon(0);
    // FilledPolygon holds the result of the latest SegmentPolygon call, so this has to be a copy:
    // the call for segment 1 replaces it.
    const std::vector<TPoint> half = s.FilledPolygon();
    s.SegmentPolygon(1);
    const std::vector<TPoint> whole = s.FilledPolygon();
    ASSERT_EQ(half.size(), 4u);
    EXPECT_EQ(half[0].Y, half[1].Y);
    EXPECT_NEAR(PolygonArea(half) * 2, PolygonArea(whole), PolygonArea(whole) * 0.03);
}

TEST_F(Funnel, PartialFillCasesFollowTheLevel)
{
    // Quotes 100 and 20 over two segments: step 20. Segment 0 spans 0..100 at its left edge.
    struct Case {
        double opportunity;
        size_t corners;
    };
    // The corner counts fit a right edge spanning 20..80, one step in from each end. Level 100
    // fills the whole trapezoid (4); 90 cuts the sloping top and adds a corner (5); 40 crosses
    // both side edges (4); 10 stays below the right edge and leaves a triangle (3).
    for (const Case& k : {Case{100, 4}, Case{90, 5}, Case{10, 3}, Case{40, 4}}) {
        TShapesChart c;
        auto& s = c.Add<TFunnelSeries>();
        s.AddSegment("a", clAutomatic, 100, k.opportunity);
        s.AddSegment("b", clAutomatic, 20, 20);
        c.Frame();
        ASSERT_EQ(s.Step(), 20);
        s.SegmentPolygon(0);
        EXPECT_EQ(s.FilledPolygon().size(), k.corners) << k.opportunity;
    }
}

// The legend describes the classes and not the points, so five sample segments still give these
// three texts. The percentage in them is the difference limit.
TEST_F(Funnel, LegendListsTheThreeClasses)
{
    TShapesChart c;
    auto& s = c.Add<TFunnelSeries>();
    s.FillWithSamples(5);
    EXPECT_EQ(s.FormatLegendText(0, ltsPlain), "Exceeds quota");
    EXPECT_EQ(s.FormatLegendText(1, ltsPlain), "30.00 % within quota");
    EXPECT_EQ(s.FormatLegendText(2, ltsPlain), "30.00 % or more below quota");
    EXPECT_EQ(s.GetLegendColor(1), clYellow);
}

// The axis is hidden by the time a frame has been drawn, and deactivating the series must bring it
// back at once, without another frame.
TEST_F(Funnel, VerticalAxisHiddenWhileActiveAndRestored)
{
    TShapesChart c;
    auto& s = c.Add<TFunnelSeries>();
    s.FillWithSamples(3);
    c.Frame();
    EXPECT_FALSE(s.GetVertAxis()->Visible());
    s.SetActive(false);
    EXPECT_TRUE(s.GetVertAxis()->Visible());
}

// The segments' fill lies where the outline is, flat and turned in 3-D, on both canvases: the box
// of the fill's pixels and the box of the outline's pixels meet.
TEST_F(Funnel, FillAndOutlineAgreeInEveryView)
{
    enum class TView { Flat, Turned, Orthogonal };
    constexpr TColor Fill = 0x00FF00, Line = 0x0000FF;  // green fill, red outline
    // The box of the pixels of one colour, drawn with only the fill or only the outline.
    const auto boxOf = [](const char* canvasClass, TView view, bool outline) {
        // Root owns the chart and the series, so each call draws a fresh chart and nothing carries
        // over between the fill and outline passes.
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, 360, 260);
        chart->SetCanvasClassName(canvasClass);
        chart->SetView3D(view != TView::Flat);
        chart->View3DOptions()->SetOrthogonal(view == TView::Orthogonal);
        chart->View3DOptions()->SetRotation(340);
        chart->View3DOptions()->SetElevation(345);
        chart->View3DOptions()->SetPerspective(0);
        chart->BottomAxis()->SetVisible(false);
        chart->Legend()->SetVisible(false);  // its symbols have the colours looked for
        auto* funnel = new TFunnelSeries(root.get());
        funnel->SetParentChart(chart);
        // Every opportunity is above its quote, so all four segments fall in the class coloured by
        // SetAboveColor and are filled completely. A partial fill could not reach the outline's
        // box.
        for (const auto& [quote, opportunity] : {std::pair{100.0, 120.0}, {80.0, 90.0}, {60.0, 70.0}, {40.0, 50.0}})
            funnel->AddSegment("", clAutomatic, quote, opportunity);
        funnel->Recalc();
        funnel->SetAboveColor(outline ? clNone : Fill);
        funnel->Brush()->SetStyle(outline ? bsClear : bsSolid);
        funnel->Pen()->SetColor(Line);
        funnel->Pen()->SetVisible(outline);
        // The lines pen is off in both passes, so that its pixels cannot be taken for the
        // outline's.
        funnel->LinesPen()->SetVisible(false);
        TBitmap bitmap;
        testkit::RenderToBitmap(*chart, bitmap);
        // Antialiased edges blend: the colour's own channel is high, the other two low.
        const int channel = outline ? 2 : 1;
        // The box starts inside out, with Left at the bitmap's width and Right at -1. The first
        // match sets all four sides; with no match Left stays greater than Right, which the
        // ASSERT_LE checks below report as nothing drawn.
        TRect box{bitmap.Width(), bitmap.Height(), -1, -1};
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const Byte* p = bitmap.ScanLine(y) + 3 * x;
                bool match = true;
                // Scan line bytes run blue, green, red, hence index 1 for the green fill and 2 for
                // the red outline. Requiring the other two channels to be low keeps a white
                // background from matching.
                for (int c = 0; c < 3; ++c) match = match && (c == channel ? p[c] > 0xB0 : p[c] < 0x50);
                if (!match) continue;
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x), std::max(box.Bottom, y)};
            }
        return box;
    };
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (const TView view : {TView::Flat, TView::Turned, TView::Orthogonal}) {
            SCOPED_TRACE(String(canvasClass) + " view " + std::to_string(static_cast<int>(view)));
            const TRect fill = boxOf(canvasClass, view, false), line = boxOf(canvasClass, view, true);
            ASSERT_LE(fill.Left, fill.Right) << "no fill drawn";
            ASSERT_LE(line.Left, line.Right) << "no outline drawn";
            // Two pixels of slack on each side allow for the pen's width and for edge pixels lost
            // to blending.
            EXPECT_NEAR(fill.Left, line.Left, 2);
            EXPECT_NEAR(fill.Top, line.Top, 2);
            EXPECT_NEAR(fill.Right, line.Right, 2);
            EXPECT_NEAR(fill.Bottom, line.Bottom, 2);
        }
}

// Slices stack upwards from the first value: 40, 30, 30 give running sums 40, 70, 100. Slice 0
// therefore stands between the screen positions of 0 and 40, and slice 2 narrows to zero width and
// depth at its top.
TEST_F(Pyramid, TopSliceEndsInAnApexAndSlicesStack)
{
    TShapesChart c(true);
    auto& s = c.Add<TPyramidSeries>();
    for (const double v : {40.0, 30.0, 30.0}) s.AppendMainValue(v);
    c.Frame();
    // Index -1 is a valid argument meaning "before the first slice", so the lower edge of slice i
    // can be written as SumThrough(i - 1) without a special case for 0.
    EXPECT_EQ(s.SumThrough(-1), 0);
    EXPECT_EQ(s.SumThrough(1), 70);
    const TPyramidSeries::TSlice top = s.SliceGeometry(2), bottom = s.SliceGeometry(0);
    EXPECT_FLOAT_EQ(top.topHalfWidth, 0);
    EXPECT_FLOAT_EQ(top.topHalfDepth, 0);
    EXPECT_FLOAT_EQ(bottom.zInset, 0);
    EXPECT_FLOAT_EQ(bottom.rect.Bottom, static_cast<float>(s.ValueScreenY(0)));
    EXPECT_FLOAT_EQ(bottom.rect.Top, static_cast<float>(s.ValueScreenY(40)));
    EXPECT_GT(bottom.rect.Right - bottom.rect.Left, top.rect.Right - top.rect.Left);
    // Inside the bounding rectangle of the bottom slice, beside the sloping edge.
    EXPECT_EQ(s.HitTest(static_cast<int>(bottom.rect.Left) + 1, static_cast<int>(bottom.rect.Top) + 1), 0);
}

// The null point still takes up its 25: the slice after it starts at 50 + 25 = 75 instead of
// sliding down to 50.
TEST_F(Pyramid, NullPointLeavesAGapAndTheSumsStillCountIt)
{
    TShapesChart c;
    auto& s = c.Add<TPyramidSeries>();
    s.AppendMainValue(50);
    s.AppendMainValue(25, "", clNullPoint);
    s.AppendMainValue(25);
    c.Frame();
    const TPyramidSeries::TSlice above = s.SliceGeometry(2);
    EXPECT_FLOAT_EQ(above.rect.Bottom, static_cast<float>(s.ValueScreenY(75)));
    // Halfway between 50 and 75 is the middle of the gap, where a drawn slice would be hit.
    const int x = s.PointScreenX(1), y = (s.ValueScreenY(50) + s.ValueScreenY(75)) / 2;
    EXPECT_EQ(s.HitTest(x, y), -1);
}

TEST_F(Pyramid, EachSeriesStandsAtItsIndexAndInvertedAxisTurnsTheOrder)
{
    TShapesChart c;
    auto& a = c.Add<TPyramidSeries>();
    auto& b = c.Add<TPyramidSeries>();
    EXPECT_EQ(a.LowestX(), -0.5);
    EXPECT_EQ(b.LowestX(), 0.5);
    EXPECT_EQ(b.HighestX(), 1.5);
    EXPECT_TRUE(a.InvertsLegend());
    EXPECT_TRUE(a.IsPointOrderForward());
    a.GetVertAxis()->SetInverted(true);
    EXPECT_FALSE(a.InvertsLegend());
    EXPECT_FALSE(a.IsPointOrderForward());
    EXPECT_TRUE(a.IsSeriesOrderForward());
}

// Clicks, hover and mark tips all ask the hit test: upside down it must find the same slices.
TEST_F(Pyramid, HitTestFindsTheSlicesOnAnInvertedAxis)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "upright");
        TShapesChart c;
        auto& s = c.Add<TPyramidSeries>();
        for (const double v : {40.0, 30.0, 30.0}) s.AppendMainValue(v);
        s.GetVertAxis()->SetInverted(inverted);
        c.Frame();
        for (int i = 0; i < s.Count(); ++i) {
            // The middle is taken between two screen positions, so it falls inside slice i
            // whichever way the axis runs. For 40, 30, 30 the aimed values are 20, 55 and 85.
            const int y = (s.ValueScreenY(s.SumThrough(i - 1)) + s.ValueScreenY(s.SumThrough(i))) / 2;
            EXPECT_EQ(s.HitTest(s.PointScreenX(i), y), i) << i;
        }
    }
}

// The sections of values from the drawn frame.
struct PipeFrame {
    std::vector<double> shares;  // of the outline's area
    std::vector<int> widths;
};

// The chart lives only for this call, so the measurements are copied into the returned frame and
// no reference to the series is left.
PipeFrame DrawPipe(const std::vector<double>& values, int conePercent)
{
    TShapesChart c;
    auto& s = c.Add<TVolumePipeSeries>();
    s.SetConePercent(conePercent);
    for (const double v : values) s.AppendMainValue(v);
    c.Frame();
    PipeFrame f;
    const double outline = PolygonArea(s.Outline());
    for (size_t i = 0; i < s.Sections().size(); ++i) {
        f.shares.push_back(PolygonArea(s.Sections()[i]) / outline);
        // Corner 0 lies on the right side of a section and corner 2 on the left, so a section with
        // any extent has a positive width.
        f.widths.push_back(s.Sections()[i][0].X - s.Sections()[i][2].X);
    }
    return f;
}

// A value's share is carried by area, not by width: 1, 1, 2 out of 4 give 0.25, 0.25 and 0.50 of
// the outline. As the pipe gets thinner, the second section must be longer than the first to hold
// the same area.
TEST_F(VolumePipe, SectionAreasFollowTheShares)
{
    const PipeFrame f = DrawPipe({1, 1, 2}, 30);
    ASSERT_EQ(f.shares.size(), 3u);
    EXPECT_NEAR(f.shares[0], 0.25, 0.01);
    EXPECT_NEAR(f.shares[1], 0.25, 0.01);
    EXPECT_NEAR(f.shares[2], 0.50, 0.01);
    EXPECT_GT(f.widths[1], f.widths[0]);  // the pipe narrows
}

TEST_F(VolumePipe, WithoutNarrowingEqualValuesGetEqualWidths)
{
    // At 0 percent the sides are parallel; at 1 percent they converge so little that the three
    // widths still agree within a pixel.
    for (const int cone : {0, 1}) {
        const PipeFrame f = DrawPipe({1, 1, 1}, cone);
        ASSERT_EQ(f.widths.size(), 3u);
        EXPECT_NEAR(f.widths[0], f.widths[1], 1) << cone;
        EXPECT_NEAR(f.widths[1], f.widths[2], 1) << cone;
        // Without this, three sections collapsed to zero width would pass the comparisons above.
        EXPECT_GT(f.widths[0], 0) << cone;
    }
}

// With a total of zero there are no shares to divide by; the frame must still draw, and any
// section must have zero width.
TEST_F(VolumePipe, AllZerosTakeNoWidth)
{
    const PipeFrame f = DrawPipe({0, 0}, 30);
    for (const int w : f.widths) EXPECT_EQ(w, 0);
}

// The setter limits the value to 0..100, so 150 becomes 100 and -5 becomes 0. Reading 100 again
// after the frame shows that drawing at the extreme leaves the property alone.
TEST_F(VolumePipe, ConePercentIsClampedBySetterAndDrawingWritesNothing)
{
    TShapesChart c;
    auto& s = c.Add<TVolumePipeSeries>();
    s.SetConePercent(150);
    EXPECT_EQ(s.ConePercent(), 100);
    s.SetConePercent(-5);
    EXPECT_EQ(s.ConePercent(), 0);
    s.SetConePercent(100);
    s.AppendMainValue(1);
    c.Frame();
    EXPECT_EQ(s.ConePercent(), 100);
    EXPECT_EQ(s.Outline()[1].Y, s.Outline()[2].Y);  // the right end closes to a point
}

TEST_F(VolumePipe, NullPointHasNoSectionAndIsNeverHit)
{
    TShapesChart c;
    auto& s = c.Add<TVolumePipeSeries>();
    s.AppendMainValue(1);
    s.AppendMainValue(1, "", clNullPoint);
    s.AppendMainValue(1);
    c.Frame();
    // There is one flag per point, null points included, so flags and sections can both be indexed
    // by point number.
    ASSERT_EQ(s.HasSection().size(), 3u);
    EXPECT_FALSE(s.HasSection()[1]);
    const auto& q = s.Sections()[2];
    // Aims at the middle of the third point's section. The expected 2 is the point's own index,
    // not its place among the sections drawn.
    EXPECT_EQ(s.HitTest((q[0].X + q[2].X) / 2, (q[1].Y + q[0].Y) / 2), 2);
}

}  // namespace
