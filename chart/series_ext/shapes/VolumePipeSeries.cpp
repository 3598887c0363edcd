/*
 * Draws the values as slices of one tapering pipe that fills the plot. Each drawing first rebuilds
 * the outline and its totals with ComputeOutline, then SectionOffset turns the running sum up to a
 * point into that slice's right edge. The slices are kept by point index, so mark placement and
 * hit testing work from the last drawing and not from the axes. SectionOffset reads what
 * ComputeOutline stored, so the outline has to be computed first.
 */
#include "chart/series_ext/shapes/VolumePipeSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/MarkPositions.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TVolumePipeSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TVolumePipeSeriesEditor"; }
};

const char* const SampleLabels[] = {"Cars", "Phones", "Tables", "Monitors", "Lamps"};

}  // namespace

TV_PUBLISHED_AS(TVolumePipeSeries, TVolumePipeSeriesClass)
{
    PropColor("Color", &TVolumePipeSeries::Color, &TVolumePipeSeries::SetColor, clAutomatic)
        .Stored(&TVolumePipeSeries::IsSeriesColorStored);
    Prop("ColorEachPoint", &TVolumePipeSeries::ColorEachPoint, &TVolumePipeSeries::SetColorEachPoint, true);
    Prop("ConePercent", &TVolumePipeSeries::ConePercent, &TVolumePipeSeries::SetConePercent, 30);
    Prop("Gradient", &TVolumePipeSeries::Gradient, &TVolumePipeSeries::SetGradient);
    Prop("LinesPen", &TVolumePipeSeries::LinesPen, &TVolumePipeSeries::SetLinesPen);
}

TVolumePipeSeries::TVolumePipeSeries(TComponent* owner)
    : TChartSeries(owner), linesPen_(std::make_unique<TZebHiddenPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged)))
{
    SetColorEachPoint(true);
    TZebGradient& gradient = *Brush()->Gradient();
    gradient.InitVisible(true);
    gradient.InitColors(gradient.StartColor(), clWhite, gradient.EndColor());
}

TVolumePipeSeries::~TVolumePipeSeries() = default;

void TVolumePipeSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TVolumePipeSeries*>(source)) {
        conePercent_ = s->conePercent_;
        linesPen_->Assign(s->linesPen_.get());
    }
    TChartSeries::Assign(source);
}

void TVolumePipeSeries::SetConePercent(int value) { Change(conePercent_, std::clamp(value, 0, 100)); }

TZebGradient* TVolumePipeSeries::Gradient() const { return Brush()->Gradient(); }

void TVolumePipeSeries::SetGradient(TZebGradient* value) { Brush()->Gradient()->Assign(value); }

void TVolumePipeSeries::SetLinesPen(TZebPen* value) { linesPen_->Assign(value); }

// The band kept free above the pipe: the largest line count among the visible marks times one
// line's height. Marks of 1 and 2 lines with 13 pixel text need 26; without a chart or a visible
// point it is 0.
int TVolumePipeSeries::MarksHeight() const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || FirstVisibleIndex() < 0) return 0;
    int lines = 0;
    for (int i = FirstVisibleIndex(); i <= LastVisibleIndex() && i < Count(); ++i)
        lines = std::max(lines, TCustomZebPanel::CountTextLines(ComposeMarkText(i)));
    return lines * chart->Canvas3D()->StandardTextHeight();
}

void TVolumePipeSeries::ComputeOutline()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TRect r = chart->ChartRect();
    if (HasVisibleMarks()) r.Top += MarksHeight();
    // The percentage is halved in integers, as each side takes half of the narrowing, so 30 and 31
    // draw alike. At 30 a plot 200 high gives c = 0.15 and x = 30: the right end loses 30 pixels
    // at the top and 30 at the bottom.
    const float c = static_cast<float>(conePercent_ / 2) * 0.01f;
    const float x = static_cast<float>(r.Bottom - r.Top) * c;
    outline_ = {TPoint{r.Left + 2, r.Top + 2}, TPoint{r.Right - 2, RoundHalfEven(r.Top + x)},
                TPoint{r.Right - 2, RoundHalfEven(r.Bottom - x)}, TPoint{r.Left + 2, r.Bottom - 2}};
    h0_ = outline_[3].Y - outline_[0].Y;
    h1_ = outline_[2].Y - outline_[1].Y;
    w_ = outline_[1].X - outline_[0].X;
    d_ = outline_[1].Y - outline_[0].Y;
    area_ = RoundHalfEven(w_ * (h0_ + h1_) * 0.5);
    total_ = YValues()->AbsSum();
}

int TVolumePipeSeries::SectionOffset(int index) const
{
    if (total_ == 0) return 0;
    double s = 0;
    for (int i = 0; i <= index && i < Count(); ++i) s += YValues()->ValueAt(i);
    const double a = area_ * (s / total_ * 100) * 0.01;
    const double d = h0_ - h1_;
    // Without narrowing the outline is a rectangle: the area grows linearly with the offset.
    if (d == 0) return h0_ != 0 ? RoundHalfEven(a / h0_) : 0;
    // The area up to offset e is h0 * e - d * e * e / (2 * w); setting it to a gives d * e * e + b
    // * e + c = 0, where b reduces to -2 * w * h0. With w = 300, h0 = 196, h1 = 140 and half the
    // area, a = 25200, b = -117600, c = 15120000 and the offset is 138, short of the middle
    // because the left side is taller.
    const double b = -(2 * a + d * w_ + 2 * (area_ - a));
    const double c = 2 * a * w_;
    // This root is the one inside the pipe. At the full share of a pipe closed to a point the
    // radicand is near zero, and the rounding of area_ can push it below; the clamp keeps sqrt
    // from returning NaN.
    const double root = (-b - std::sqrt(std::max(0.0, b * b - 4 * d * c))) / (2 * d);
    return RoundHalfEven(root);
}

void TVolumePipeSeries::PrepareDraw()
{
    TChartSeries::PrepareDraw();
    if (Active())
        if (TChartAxis* axis = GetVertAxis()) axis->SetVisible(false);
}

void TVolumePipeSeries::DrawVisiblePoints()
{
    TChartSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int startZ = DepthRange().start, endZ = DepthRange().end;
    int z0 = startZ, z1 = endZ;
    canvas.Brush()->SetStyle(bsClear);
    ComputeOutline();
    sections_.assign(static_cast<size_t>(Count()), TQuad{});
    hasSection_.assign(static_cast<size_t>(Count()), false);
    int previousX = outline_[0].X, previousDrop = 0;
    if (w_ != 0)
        for (int i = 0; i < Count(); ++i) {
            if (IsNullPoint(i)) continue;
            const int e = SectionOffset(i);
            const int x = outline_[0].X + e;
            // The drop of the sloping edge at e: 138 of 300 with d_ = 28 gives 13, taken off at
            // both top and bottom.
            const int g = RoundHalfEven(static_cast<double>(e) / w_ * d_);
            const TQuad q = {TPoint{x, outline_[3].Y - g}, TPoint{x, outline_[0].Y + g},
                             TPoint{previousX, outline_[0].Y + previousDrop}, TPoint{previousX, outline_[3].Y - previousDrop}};
            sections_[static_cast<size_t>(i)] = q;
            hasSection_[static_cast<size_t>(i)] = true;
            previousDrop = g;
            canvas.UsePen(*Pen());
            const TColor color = GetPointColor(i);
            canvas.SelectBrush(*Brush(), color, Brush()->Color());
            canvas.GetBrushGradient()->SetEndColor(color);
            if (chart->View3D()) {
                const int height = q[3].Y - q[2].Y;
                // The right height as a percentage of the left one: 170 against 196 gives 87. A
                // slice of height 0 would divide by zero.
                const double m = height != 0 ? static_cast<double>(q[0].Y - q[1].Y) / height * 100 : 0;
                canvas.DrawTaperedCylinder(false, q[2].X, q[2].Y, q[0].X, q[3].Y, z0, z1, true,
                                           RoundHalfEven(m));
                // The depth shrinks by the slice's share of the width, half from each side, and
                // only after the slice is drawn, so the change shows in the next one.
                const double t = static_cast<double>(q[0].X - q[2].X) / w_;
                z0 += RoundHalfEven((endZ - startZ) * t / 2);
                z1 -= RoundHalfEven((endZ - startZ) * t / 2);
            } else {
                canvas.Polygon(q);
            }
            previousX = x;
        }
    if (linesPen_->Visible()) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.UsePen(*linesPen_);
        canvas.Polygon(outline_);
    }
}

void TVolumePipeSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    if (index >= 0 && index < static_cast<int>(sections_.size()) && hasSection_[static_cast<size_t>(index)]) {
        const TQuad& q = sections_[static_cast<size_t>(index)];
        // Centred over the slice in the band ComputeOutline left free: edges 10 and 110 with a
        // mark 40 wide put its left at 40.
        position.LeftTop = {(q[0].X + q[2].X) / 2 - position.Width / 2, ParentChart()->ChartRect().Top};
    }
    TChartSeries::DrawPointMark(index, text, position);
}

int TVolumePipeSeries::HitTest(int x, int y)
{
    const int inherited = TChartSeries::HitTest(x, y);
    if (inherited != -1) return inherited;
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return -1;
    for (int i = first; i <= last && i < static_cast<int>(sections_.size()); ++i)
        if (hasSection_[static_cast<size_t>(i)] && IsInsidePolygon({x, y}, sections_[static_cast<size_t>(i)])) return i;
    return -1;
}

void TVolumePipeSeries::AddRandomPoints(int count, bool)
{
    for (int i = 0; i < count; ++i) AppendMainValue(RandomInt(1000) + 1, SampleLabels[i % 5], clAutomatic);
}
