// Histogram series: contiguous bars, each starting at the edge the previous bar left, so adjacent
// bars share one pixel column and their outline is one stepped line.
#include "chart/series/HistogramSeries.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "platform/classes/Published.h"

namespace {

// Draws bars without gaps between them, vertical or horizontal, with a fill, a stepped outline and
// optional dividing lines. ComputeBinRect gets a bar's two edges from BinEdges and adds the value
// and the base; drawing and hit testing both use it. BinEdges keeps the far edge of the last bar
// in lastEdge_ for the next one to start from. Bars must therefore be computed one after another
// from the first drawn index, null points included, both in DrawPoint and in HitTest.
class THistogramSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "THistogramSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(THistogramSeries, THistogramSeriesClass)
{
    Prop("Brush", &THistogramSeries::Brush, &THistogramSeries::SetBrush);
    Prop("LinePen", &THistogramSeries::LinePen, &THistogramSeries::SetLinePen);
    Prop("LinesPen", &THistogramSeries::LinesPen, &THistogramSeries::SetLinesPen);
    Prop("UseYOrigin", &THistogramSeries::UseYOrigin, &THistogramSeries::SetUseYOrigin, false);
    Prop("YOrigin", &THistogramSeries::YOrigin, &THistogramSeries::SetYOrigin, 0.0);
}

// The horizontal variant publishes no properties of its own and uses the same editor.
TV_PUBLISHED_AS(THorizHistogramSeries, THistogramSeriesClass) {}

THistogramSeries::THistogramSeries(TComponent* owner)
    : TCustomLineSeries(owner),
      linesPen_(std::make_unique<TZebHiddenPen>(TNotifyEvent(this, &THistogramSeries::penChanged)))
{
}

THistogramSeries::~THistogramSeries() = default;

void THistogramSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<THistogramSeries*>(source)) {
        // Copied straight into the fields; the base then assigns what it knows.
        yOrigin_ = s->yOrigin_;
        useYOrigin_ = s->useYOrigin_;
    }
    TCustomLineSeries::Assign(source);
}

void THistogramSeries::SetLinesPen(TZebHiddenPen* value) { linesPen_->Assign(value); }

void THistogramSeries::CopyAppearance(TChartSeries* other)
{
    TCustomLineSeries::CopyAppearance(other);
    if (auto* s = dynamic_cast<THistogramSeries*>(other)) {
        Pen()->Assign(s->Pen());
        linesPen_->Assign(s->linesPen_.get());
        Brush()->Assign(s->Brush());
    }
}

void THistogramSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustomLineSeries::ListGalleryStyles(add);
    // The order must match cases 1 to 4 of ApplyGalleryStyle.
    for (const char* name : {"Hollow", "No Border", "Lines", "Transparency"}) add(name);
}

void THistogramSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1: Brush()->SetStyle(bsClear); break;
    case 2: Pen()->SetVisible(false); break;
    case 3: linesPen_->SetVisible(true); break;
    case 4: SetTransparency(30); break;
    default: break;
    }
}

int THistogramSeries::BinCount() const
{
    const TCustomAxisPanel* chart = ParentChart();
    // With paging the bin width follows the page size: 100 points at 10 per page count as 10 bins.
    // Without a chart or paging it is the number of points, which is 0 for an empty series, so
    // callers test for that before dividing.
    const int perPage = chart ? chart->GetMaxPointsPerPage() : 0;
    return perPage != 0 ? perPage : Count();
}

namespace {

// A pen no picture shows (of a damaged file) widens the margin only up to the pixel limit.
int marginPenWidth(const TZebPen& pen)
{
    return pen.Visible() ? BoundedPixels(pen.Width()) : 0;
}

}  // namespace

void THistogramSeries::MeasureHorizMargins(int& left, int& right) const
{
    left = right = 0;
    const int bins = BinCount();
    const int penWidth = marginPenWidth(*Pen());
    if (!YMandatory()) {
        right = penWidth;
        return;
    }
    // The outer bars reach half a bin beyond their points: an axis of 500 pixels with 10 bins
    // needs 25 on each side. The outline's width is added on the right only.
    if (const TChartAxis* axis = GetHorizAxis(); axis && bins >= 1) left = right = (axis->AxisSize() / bins) / 2;
    right += penWidth;
}

void THistogramSeries::MeasureVertMargins(int& top, int& bottom) const
{
    top = bottom = 0;
    const int bins = BinCount();
    const int penWidth = marginPenWidth(*Pen());
    if (YMandatory()) {
        top = penWidth;
        return;
    }
    // The same half bin as in MeasureHorizMargins, here for bars stacked along the vertical axis.
    if (const TChartAxis* axis = GetVertAxis(); axis && bins >= 1) top = bottom = (axis->AxisSize() / bins) / 2;
    bottom += penWidth;
}

void THistogramSeries::FindVisibleRange()
{
    TCustomLineSeries::FindVisibleRange();
    int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return;
    // A bar reaches towards its neighbours, so a point just out of view can still show part of its
    // bar. With 10 points, 3 to 7 becomes 2 to 8; the limits hold the range inside the list.
    SetVisibleRange(std::max(0, first - 1), std::min(Count() - 1, last + 1));
}

void THistogramSeries::BinEdges(int index, int& start, int& end)
{
    const bool bars = YMandatory();  // bins along the horizontal axis
    const auto position = [&](int i) { return bars ? PointScreenX(i) : PointScreenY(i); };
    // The step follows the drawing order, so index - step is the bar drawn just before this one.
    const int step = IsPointOrderForward() ? 1 : -1;
    const int s = position(index);
    const bool first = index == FirstDrawnIndex();
    int half;
    if (!first) {
        // Half the distance to the previous point, negative when the bars run towards smaller
        // pixels.
        half = RoundHalfEven((s - position(index - step)) * 0.5);
    } else if (const int next = index + step; next >= 0 && next < Count()) {
        // The first bar has no predecessor and measures against the next point instead.
        half = RoundHalfEven((position(next) - s) * 0.5);
    } else {
        // No neighbour to measure against: the axis' bin width.
        const TChartAxis* axis = bars ? GetHorizAxis() : GetVertAxis();
        const bool inverted = axis && axis->Inverted();
        // Higher values lie at larger pixels on a normal horizontal axis but at smaller ones on a
        // normal vertical axis; inverting either turns this round. Multiplied by step, the sign
        // gives the direction in which drawing moves.
        const int towardsHigh = bars == !inverted ? 1 : -1;
        const double binWidth = axis ? static_cast<double>(axis->AxisSize()) / BinCount() : 0;
        half = towardsHigh * step * RoundHalfEven(binWidth * 0.5);
    }
    // The direction of one pixel. A half of 0 counts as forward, so points on the same pixel still
    // get a bar.
    const int d = half < 0 ? -1 : 1;
    // For points at 100 and 120 the first bar runs from 89 to 111 and leaves 110 as its edge. The
    // second starts at 110 and ends at 131, so the two share column 110.
    start = first ? s - half - d : lastEdge_;
    end = s + half + d;
    lastEdge_ = end - d;
}

TRect THistogramSeries::ComputeBinRect(int index)
{
    if (BinCount() < 1 || !ParentChart()) return {};
    int start = 0, end = 0;
    BinEdges(index, start, end);
    const TChartAxis& axis = *GetVertAxis();
    int bottom;
    if (axis.Inverted())
        bottom = axis.StartPixel();
    else
        bottom = useYOrigin_ ? MainValueToScreen(yOrigin_) : axis.EndPixel();
    // Not normalized: a value below the origin puts the top under the bottom, and backward order
    // swaps left and right. DrawPoint needs these directions; HitTest normalizes the result.
    return {start, PointScreenY(index), end, bottom};
}

void THistogramSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Computed for a null point too: the next bar starts at its far edge.
    const TRect rect = ComputeBinRect(index);
    if (IsNullPoint(index) || BinCount() < 1) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const bool bars = YMandatory();
    const int z = DepthRange().start;
    // Along: the axis of the bins; across: the value axis.
    const int start = bars ? rect.Left : rect.Top, end = bars ? rect.Right : rect.Bottom;
    const int value = bars ? rect.Top : rect.Right, base = bars ? rect.Bottom : rect.Left;
    const int d = end >= start ? 1 : -1;
    // Takes positions along and across the bars and swaps them for horizontal ones, so the outline
    // below is written once for both.
    const auto line = [&](int a0, int c0, int a1, int c1) {
        const TPoint p0 = bars ? TPoint{a0, c0} : TPoint{c0, a0}, p1 = bars ? TPoint{a1, c1} : TPoint{c1, a1};
        if (chart->View3D()) {
            canvas.LineAtZ(p0.X, p0.Y, p1.X, p1.Y, z);
        } else {
            canvas.MoveTo(p0.X, p0.Y);
            canvas.LineTo(p1.X, p1.Y);
        }
    };
    const int step = IsPointOrderForward() ? 1 : -1;
    const int previous = index - step, next = index + step;
    const bool first = index == FirstDrawnIndex();
    const auto valueOf = [&](int i) { return bars ? PointScreenY(i) : PointScreenX(i); };

    if (Brush()->Style() != bsClear) {
        // Without this the rectangle would get a border of its own, beside the outline drawn
        // later.
        canvas.Pen()->SetStyle(psClear);
        canvas.UseBrushColored(*Brush(), GetPointColor(index));
        TRect fill = NormalizeRect(rect);
        // One pixel more on the base side, under the outline of the neighbours.
        if (bars)
            (base >= value ? fill.Bottom : fill.Top) += base >= value ? 1 : -1;
        else
            (base <= value ? fill.Left : fill.Right) += base <= value ? -1 : 1;
        std::optional<TBlendSection> blend;
        if (Transparency() > 0)
            blend.emplace(canvas, canvas.SupportsAlpha() ? TRect{} : canvas.ProjectedBoundsAtZ(fill, z),
                          Transparency());
        if (chart->View3D())
            canvas.RectangleAtZ({fill.Left, fill.Top, fill.Right - 1, fill.Bottom}, z);
        else
            canvas.Rectangle(fill.Left, fill.Top + 1, fill.Right, fill.Bottom);
    }

    const bool hovered = ApplyHoverPen(index);
    if (hovered || Pen()->Visible()) {
        if (!hovered) canvas.UsePen(*Pen());
        // The first bar draws its whole near side. Later ones draw just the step from the previous
        // bar's value, or the full side when that bar is null.
        if (first)
            line(start, base, start, value);
        else
            line(start, value, start, IsNullPoint(previous) ? base : valueOf(previous));
        line(start, value, end, value);
        // The far side is left to the next bar's step unless no bar follows or the next one is
        // null.
        const bool last = index == LastDrawnIndex() || (next >= 0 && next < Count() && IsNullPoint(next));
        // The end lies one pixel past the bar, so an end of 111 closes at 110, the column a
        // following bar would start in.
        if (last) line(end - d, value, end - d, base);
    }
    if (!first && (ApplyHoverPen(index) || linesPen_->Visible())) {
        if (!hovered) canvas.UsePen(*linesPen_);
        const int other = valueOf(previous);
        // The divider stops at the shorter bar, as the outline's step covers the rest: with base
        // 300 and values 100 and 180 it ends at 180.
        int tip = std::abs(other - base) < std::abs(value - base) ? other : value;
        // Without an outline the tip moves one pixel towards the base, here from 180 to 181; a tip
        // on the base stays.
        if (!Pen()->Visible()) tip += tip < base ? 1 : tip > base ? -1 : 0;
        line(start, base, start, tip);
    }
}

int THistogramSeries::HitTest(int x, int y)
{
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    // Without a visible range the loop below might never meet its last index.
    if (first < 0 || last < first) return -1;
    // Brings the click back to the depth at which DrawPoint draws the bars.
    if (TCustomAxisPanel* chart = ParentChart()) chart->Canvas3D()->UnprojectXY(x, y, DepthRange().start);
    const int step = IsPointOrderForward() ? 1 : -1;
    for (int i = FirstDrawnIndex();; i += step) {
        // Computed before the null test because the next bar needs this one's far edge. On a
        // shared pixel column the bar drawn earlier wins.
        const TRect rect = NormalizeRect(ComputeBinRect(i));
        if (!IsNullPoint(i) && PtInRect(rect, {x, y})) return i;
        if (i == LastDrawnIndex()) break;
    }
    return -1;
}

THorizHistogramSeries::THorizHistogramSeries(TComponent* owner) : THistogramSeries(owner)
{
    MakeHorizontal();
    // The bins lie along the vertical axis, so the Y values must be the sorted ones for BinEdges
    // to find real neighbours.
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

TRect THorizHistogramSeries::ComputeBinRect(int index)
{
    if (BinCount() < 1 || !ParentChart()) return {};
    int start = 0, end = 0;
    // Gives rows here, as BinEdges measures the Y positions when YMandatory is false.
    BinEdges(index, start, end);
    const TChartAxis& axis = *GetHorizAxis();
    const int left = axis.Inverted() ? axis.EndPixel() : axis.StartPixel();
    // The right side lies one pixel past the value, so the value's own column belongs to the bar.
    return {left, start, PointScreenX(index) + 1, end};
}
