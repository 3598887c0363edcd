/*
 * Draws impedances on a Smith chart. BeforeDrawPoints runs first: it shrinks the plot for the pen
 * and the rim labels, lets the base prepare the circle, and, in the first active series of the
 * class only, paints the shadow, the face and the grid. DrawPoint is then called point by point
 * and joins the points with line segments, carrying started_ and lastPoint_ from one call to the
 * next. SmithToScreen is the single mapping from impedance to pixels; points, arc ends and rim
 * labels go through it, so they stay aligned. Grid pens, label switches and label fonts live in
 * the two axes, not in the series.
 */
#include "chart/series_ext/polar/SmithSeries.h"

#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/polar/PolarHelpers_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TSmithClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSmithSeriesEdit"; }
};

}  // namespace

// The axis settings are stored with the axes.
TV_PUBLISHED_AS(TSmithSeries, TSmithClass)
{
    Prop("CCirclePen", &TSmithSeries::CCirclePen, &TSmithSeries::SetCCirclePen).Stored(false);
    Prop("CLabels", &TSmithSeries::CLabels, &TSmithSeries::SetCLabels).NoDefault().Stored(false);
    Prop("CLabelsFont", &TSmithSeries::CLabelsFont, &TSmithSeries::SetCLabelsFont).Stored(false);
    // Kept in a field of the series itself, so unlike the axis settings around it this one is
    // stored.
    Prop("ImagSymbol", &TSmithSeries::ImagSymbol, &TSmithSeries::SetImagSymbol).NoDefault();
    Prop("RCirclePen", &TSmithSeries::RCirclePen, &TSmithSeries::SetRCirclePen).Stored(false);
    Prop("RLabels", &TSmithSeries::RLabels, &TSmithSeries::SetRLabels).NoDefault().Stored(false);
    Prop("RLabelsFont", &TSmithSeries::RLabelsFont, &TSmithSeries::SetRLabelsFont).Stored(false);
    // The two lists are the ordinary X and Y lists under other names; setting one replaces the
    // values used for drawing.
    Prop("ResistanceValues", &TSmithSeries::ResistanceValues, &TSmithSeries::SetResistanceValues);
    Prop("ReactanceValues", &TSmithSeries::ReactanceValues, &TSmithSeries::SetReactanceValues);
}

TSmithSeries::TSmithSeries(TComponent* owner) : TCustomCircledSeries(owner)
{
    XValues()->SetName(TxtResistance);
    // Points keep the order in which they were added. Sorting them by resistance would change the
    // path of the line, since DrawPoint joins neighbours by index.
    XValues()->SetOrder(loNone);
    YValues()->SetName(TxtReactance);
    MarksShrinkCircle = false;
    Shadow()->InitDefaults(false, static_cast<TColor>(0xA0A0A0), 3);
}

void TSmithSeries::Assign(TPersistent* source)
{
    // A source of another class skips this copy but still reaches the base. The circle pens and
    // label settings are not copied here because they belong to the axes.
    if (auto* s = dynamic_cast<TSmithSeries*>(source)) imagSymbol_ = s->imagSymbol_;
    TCustomCircledSeries::Assign(source);
}

// ---- the axes' settings ----

TZebPen* TSmithSeries::CCirclePen() const { return GetVertAxis() ? GetVertAxis()->Grid() : Pen(); }

void TSmithSeries::SetCCirclePen(TZebPen* value)
{
    // The contents are copied into the axis' own grid pen, so the change belongs to the axis and
    // shows wherever that axis draws its grid.
    if (TChartAxis* axis = GetVertAxis()) axis->Grid()->Assign(value);
}

TZebPen* TSmithSeries::RCirclePen() const { return GetHorizAxis() ? GetHorizAxis()->Grid() : Pen(); }

void TSmithSeries::SetRCirclePen(TZebPen* value)
{
    if (TChartAxis* axis = GetHorizAxis()) axis->Grid()->Assign(value);
}

bool TSmithSeries::CLabels() const { return GetVertAxis() ? GetVertAxis()->Labels() : true; }

void TSmithSeries::SetCLabels(bool value)
{
    if (TChartAxis* axis = GetVertAxis()) axis->SetLabels(value);
}

bool TSmithSeries::RLabels() const { return GetHorizAxis() ? GetHorizAxis()->Labels() : true; }

void TSmithSeries::SetRLabels(bool value)
{
    if (TChartAxis* axis = GetHorizAxis()) axis->SetLabels(value);
}

TZebFont* TSmithSeries::CLabelsFont() const
{
    // Marks() needs a non-const series, hence the cast in this const getter.
    return GetVertAxis() ? GetVertAxis()->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks().Font();
}

void TSmithSeries::SetCLabelsFont(TZebFont* value)
{
    if (TChartAxis* axis = GetVertAxis()) axis->SetLabelsFont(value);
}

TZebFont* TSmithSeries::RLabelsFont() const
{
    return GetHorizAxis() ? GetHorizAxis()->LabelsFont() : const_cast<TSmithSeries*>(this)->Marks().Font();
}

void TSmithSeries::SetRLabelsFont(TZebFont* value)
{
    if (TChartAxis* axis = GetHorizAxis()) axis->SetLabelsFont(value);
}

// ---- points ----

int TSmithSeries::AddPoint(double resistance, double reactance, const String& label, TColor color)
{
    return InsertXY(resistance, reactance, label, color);
}

// Splits (z - 1) / (z + 1) into its real part u = (r² + x² - 1) / d and imaginary part v = 2x / d,
// with d = (r + 1)² + x². z = 1 gives u = v = 0, the centre; z = j gives g = 1, d = 2, u = 0, v =
// 1, the top of the circle. v is subtracted because screen y grows downwards.
TPoint TSmithSeries::SmithToScreen(int rx, int ry, double r, double x) const
{
    const double g = r * r + x * x;
    const double d = 2 * r + g + 1;
    // d is zero only for r = -1, x = 0, where the quotient has no value; k = 1 then gives u = v =
    // 0 and places the point at the centre instead of dividing by zero.
    const double k = d == 0 ? 1 : 1 / d;
    const double u = (g - 1) * k, v = 2 * x * k;
    return {CenterX + RoundInt(rx * u), CenterY - RoundInt(ry * v)};
}

int TSmithSeries::PointScreenX(int index) const
{
    return SmithToScreen(InnerXRadius, InnerYRadius, XValues()->ValueAt(index), YValues()->ValueAt(index)).X;
}

int TSmithSeries::PointScreenY(int index) const
{
    return SmithToScreen(InnerXRadius, InnerYRadius, XValues()->ValueAt(index), YValues()->ValueAt(index)).Y;
}

int TSmithSeries::HitTest(int x, int y)
{
    if (!ParentChart()) return -1;
    TPoint m{x, y};
    // The mouse position is taken back through the 3D projection at the depth where DrawPoint
    // draws, so that it can be compared with the unprojected point positions below.
    ParentChart()->Canvas3D()->UnprojectXY(m.X, m.Y, DepthRange().start);
    const int base = TCustomCircledSeries::HitTest(m.X, m.Y);
    // A hit found by the base wins; the pointer boxes are tried only after it reports none.
    if (base != -1) return base;
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first == -1 || !Pointer()->Visible()) return -1;
    // The first match in index order is returned. The comparison is strict, so a pointer size of 8
    // accepts distances up to 7 pixels either way.
    for (int i = first; i <= last; ++i)
        if (std::abs(PointScreenX(i) - m.X) < Pointer()->HorizSize() &&
            std::abs(PointScreenY(i) - m.Y) < Pointer()->VertSize())
            return i;
    return -1;
}

void TSmithSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    // Resistance climbs evenly from 0 to just below 6.5: with count 10 the last point gets 9 * 6.5
    // / 10 = 5.85. A count of zero never enters the loop, so nothing is divided by it.
    for (int i = 0; i < count; ++i) AddPoint(i * 6.5 / count, (RandomInt(i) + 3.8) / count);
}

void TSmithSeries::SetupGalleryPreview()
{
    TCustomCircledSeries::SetupGalleryPreview();
    TCustomAxisPanel* chart = ParentChart();
    // What follows changes the chart, not the series, so there is nothing to do without one.
    if (!chart) return;
    chart->SetChart3DPercent(5);
    chart->RightAxis()->SetLabels(false);
    chart->TopAxis()->SetLabels(false);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetElevation(360);
    chart->View3DOptions()->SetZoom(90);
}

void TSmithSeries::DrawPoint(int index)
{
    if (!IsPointUsable(index)) {
        // With tnSkip the line breaks here and the next usable point starts a new one. With other
        // treatments started_ stays set, so the next point is joined to the last one drawn, across
        // the gap.
        if (TreatNulls() == tnSkip) started_ = false;
        return;
    }
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const TPoint p{PointScreenX(index), PointScreenY(index)};
    const int z = DepthRange().start;
    if (!started_) {
        canvas.MoveToXYZ(p.X, p.Y, z);
        started_ = true;
    } else if (p != lastPoint_) {
        if (!IsNullPoint(index)) {
            if (Pen()->Visible())
                canvas.SelectPen(*Pen(), GetPointColor(index));
            else
                canvas.Pen()->SetStyle(psClear);
            canvas.SetBackgroundMode(TRANSPARENT);
        }
        // The pen is moved back to the previous point for each segment, so the line does not
        // depend on where other drawing has left it. Points that fall on the same pixel as the
        // previous one draw no segment.
        canvas.MoveToXYZ(lastPoint_.X, lastPoint_.Y, z);
        canvas.LineToXYZ(p.X, p.Y, z);
    }
    lastPoint_ = p;
}

// ---- the frame ----

bool TSmithSeries::IsFirstOfClass() const
{
    // Inactive series are passed over, so the frame moves to the next active one when the first is
    // switched off. Series of derived classes count as well.
    for (const TChartSeries* series : ParentChart()->SeriesList())
        if (series->Active() && series->InheritsFrom(ClassType())) return series == this;
    return true;
}

void TSmithSeries::BeforeDrawPoints()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int h = CirclePenHalfWidth();
    TRect r = chart.ChartRect();
    // Half the pen width is taken off each side so that the outline, which straddles its path,
    // stays within the plot. This and the label margin must come before the base call, which then
    // sees the reduced rectangle.
    chart.SetChartRect({r.Left + h, r.Top + h, r.Right - h, r.Bottom - h});
    const bool first = IsFirstOfClass();
    if (first && CLabels()) {
        // The font has to be on the canvas before the text is measured.
        chart.ApplyFont(*CLabelsFont());
        const int th = canvas.StandardTextHeight() + 2, w = canvas.TextWidth("360");
        r = chart.ChartRect();
        chart.SetChartRect({r.Left + w, r.Top + th, r.Right - w, r.Bottom - th});
    }
    TCustomCircledSeries::BeforeDrawPoints();
    // Each drawing pass begins a new line; otherwise the first point would be joined to the last
    // point of the previous pass.
    started_ = false;
    // Later series of the class stop here, since painting the face again would cover the points
    // already drawn.
    if (!first) return;
    // The shadow goes first so that the face covers its inner part.
    PaintCircleShadow();
    chart.AssignCanvasBrush(*CircleBrush(), ResolveCircleBackColor(), ResolveCircleBackColor());
    canvas.UsePen(*CirclePen());
    canvas.EllipseAtZ(CenterX - CircleSizeX / 2, CenterY - CircleSizeY / 2, CenterX + CircleSizeX / 2,
                      CenterY + CircleSizeY / 2, DepthRange().end);
    // Only behind: there is no later pass.
    if (!chart.AxisVisible() || !chart.AxisBehind()) return;
    if (GetVertAxis()->Visible()) drawReactanceArcs();
    if (GetHorizAxis()->Visible()) drawResistanceCircles();
}

void TSmithSeries::drawResistanceCircles()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool labels = RLabels() && GetHorizAxis()->Visible();
    for (const double r : {0.0, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0}) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.UsePen(*RCirclePen());
        canvas.SetBackgroundMode(TRANSPARENT);
        // In the unit circle a constant resistance r is a circle of radius 1 / (r + 1) that
        // touches the rim at the right-hand end. For r = 1 and an inner radius of 100, b is 0.5
        // and rx is 50, so the circle runs from the centre to the right edge; r = 0 gives the rim
        // itself.
        const double b = 1 / (r + 1);
        const int rx = RoundInt(InnerXRadius * b), ry = RoundInt(InnerYRadius * b);
        const int right = CircleBounds.Right;
        canvas.EllipseAtZ(right - 2 * rx, CenterY - ry, right, CenterY + ry, DepthRange().middle);
        if (!labels) continue;
        chart.ApplyFont(*RLabelsFont());
        canvas.SetTextAlignment(TA_CENTER);
        canvas.SetBackgroundMode(TRANSPARENT);
        // The label stands where the circle crosses the horizontal line on its left: for r = 1 in
        // the same example, CenterX + 100 - 100, the centre.
        canvas.PlainTextXYZ(CenterX + InnerXRadius - 2 * rx, CenterY, DepthRange().end, General(r));
    }
}

void TSmithSeries::drawReactanceArcs()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const int h = CirclePenHalfWidth();
    const bool flat = !chart.View3D() || !chart.View3DOptions()->Orthogonal();
    const int z = DepthRange().end;
    const auto arc = [&](int l, int t, int r, int b, TPoint from, TPoint to) {
        if (flat)
            canvas.Arc(l, t, r, b, from.X, from.Y, to.X, to.Y);
        else
            canvas.ArcAtZ(l, t, r, b, from.X, from.Y, to.X, to.Y, z);
    };
    for (const double x : {0.0, 0.1, 0.3, 0.5, 0.8, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10.0}) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.UsePen(*CCirclePen());
        canvas.SetBackgroundMode(TRANSPARENT);
        // Zero reactance is a circle of infinite radius, that is the horizontal diameter. It is
        // drawn as a line, and the divisions by x below never see zero.
        if (x == 0) {
            canvas.MoveToXYZ(CircleBounds.Left, CenterY, DepthRange().middle);
            canvas.LineToXYZ(CircleBounds.Right, CenterY, DepthRange().middle);
            drawReactanceLabel(CircleBounds.Left - h, CenterY, 0);
            continue;
        }
        // An arc runs from the rim, r = 0, towards the right-hand end, which it would reach only
        // at infinite r; r = 100 is close enough to it.
        const TPoint a = SmithToScreen(InnerXRadius, InnerYRadius, 0, x);
        const TPoint b = SmithToScreen(InnerXRadius, InnerYRadius, 100, x);
        const TPoint a2 = SmithToScreen(InnerXRadius, InnerYRadius, 0, -x);
        const int rx = RoundInt(InnerXRadius / x), ry = RoundInt(InnerYRadius / x);
        const int right = CircleBounds.Right;
        // A constant reactance x lies on a circle of radius 1 / x centred straight above the
        // right-hand end, and -x on its mirror image below. The lower arc swaps its ends so that
        // both are followed counterclockwise; with the ends the other way round the rest of the
        // circle would be meant.
        arc(right - rx, CenterY - 2 * ry, right + rx, CenterY, a, b);
        arc(right - rx, CenterY, right + rx, CenterY + 2 * ry, b, a2);
        for (const double v : {x, -x}) {
            // The labels sit on the rim at r = 0, moved outwards by half the pen width so that the
            // outline does not run through them.
            const TPoint p = SmithToScreen(RadiusX + h, RadiusY + h, 0, v);
            drawReactanceLabel(p.X, p.Y, v);
        }
    }
}

void TSmithSeries::drawReactanceLabel(int x, int y, double value)
{
    if (!GetVertAxis()->Visible() || !CLabels()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    chart.ApplyFont(*CLabelsFont());
    const String text = General(value) + imagSymbol_;
    double e = AngleOfPixel(x, y) * 57.29577;
    if (e >= 360) e -= 360;
    const int h = canvas.StandardTextHeight();
    // On the upper half the text is raised by its full height so that it ends above its point; on
    // the lower half it hangs down from it. The alignment below does the same sideways, so labels
    // grow away from the circle.
    if (e == 0 || e == 180)
        y -= h / 2;
    else if (e > 0 && e < 180)
        y -= h;
    if (e == 90 || e == 270)
        canvas.SetTextAlignment(TA_CENTER);
    else if (e <= 90 || e >= 270)
        canvas.SetTextAlignment(TA_LEFT);
    else
        canvas.SetTextAlignment(TA_RIGHT);
    if (e == 0) x += canvas.TextWidth("0") / 2;
    if (e == 180) x -= canvas.TextWidth("0") / 2;
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.PlainTextXYZ(x, y, DepthRange().end, text);
}
