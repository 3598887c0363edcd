/*
 * Packs one bubble per point into a cloud, then draws, labels and hit-tests it from the stored
 * result. Layout sorts the indices, derives a drawn and a packing radius per point, places the
 * centres one after another through touch, and ends with one offset that moves the whole cloud
 * into the box. BeforeDrawPoints runs it ahead of the drawing, and the later steps read the same
 * vectors. PointScreenX and PointScreenY add the offset that centre_ lacks.
 */
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/grid3d/DrawScopes.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TBubbleCloudSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TBubbleCloudEditor"; }
};

float distance(TPoint a, TPoint b) { return HypotInt(a.X - b.X, a.Y - b.Y); }

}  // namespace

TV_PUBLISHED_AS(TBubbleCloudSeries, TBubbleCloudSeriesClass)
{
    Prop("Rotation", &TBubbleCloudSeries::Rotation, &TBubbleCloudSeries::SetRotation, 0);
    Prop("Separation", &TBubbleCloudSeries::Separation, &TBubbleCloudSeries::SetSeparation, 0);
    PropEnum("SeparationUnits", &TBubbleCloudSeries::SeparationUnits, &TBubbleCloudSeries::SetSeparationUnits,
             muPercent, TZebUnitsNames);
    Prop("SizeRatio", &TBubbleCloudSeries::SizeRatio, &TBubbleCloudSeries::SetSizeRatio, 1.2);
}

TBubbleCloudSeries::TBubbleCloudSeries(TComponent* owner) : TCustom3DPaletteSeries(owner)
{
    SetTimesZOrder(1);
    NoPaletteLegend = true;
    TSeriesMarks& marks = Marks();
    marks.SetAutoPosition(false);
    marks.SetAutoSize(true);
    marks.InitVisible(true);
    marks.PresetTransparent(true);
    marks.Font()->InitColor(clWhite);
}

void TBubbleCloudSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TBubbleCloudSeries*>(source)) {
        rotation_ = s->rotation_;
        separation_ = s->separation_;
        separationUnits_ = s->separationUnits_;
        sizeRatio_ = s->sizeRatio_;
    }
    TCustom3DPaletteSeries::Assign(source);
}

// ---- layout ----

double TBubbleCloudSeries::Radius(int index) const
{
    const int n = Count();
    double f = 1;
    if (n > 1) {
        const double low = YValues()->Lowest(), spread = YValues()->Highest() - low;
        // The radius is linear in the value, and sizeRatio_ lifts the smallest bubble above zero.
        // With values 0 to 100 and a ratio of 1.2, extra is 20, so the value 0 gives 20 / 120 =
        // 0.17, 50 gives 0.58 and 100 gives 1.
        const double extra = spread * (sizeRatio_ - 1);
        // A zero denominator gives 0 instead of a division; the max keeps a ratio below 1 from
        // producing negative radii.
        f = spread + extra == 0 ? 0 : std::max(extra + YValues()->ValueAt(index) - low, 0.0) / (spread + extra);
        // An infinite value, which the list's range leaves out, is the largest bubble; no number
        // is none.
        if (!(f <= 1)) f = std::isnan(f) ? 0 : 1;
    }
    // The largest bubble's diameter is half the shorter side of the box, so Layout must set box_
    // before it asks for radii. A box of 400 by 150 gives at most 37.5 pixels.
    return std::min(box_.Width(), box_.Height()) * 0.25 * f;
}

double TBubbleCloudSeries::packingRadius(int index) const { return packing_[static_cast<size_t>(index)]; }

// Places bubble i against two others by intersecting circles of radius ra and rb round their
// centres; both sums include the separation. With the anchor at (0, 0), previous at (10, 0) and
// packing radii of 5, e is 5 and k is 8.66, which rounds to the centre (5, -9).
void TBubbleCloudSeries::touch(int i, int anchor, int previous)
{
    TPoint& p = centre_[static_cast<size_t>(i)];
    const TPoint a = centre_[static_cast<size_t>(anchor)], q = centre_[static_cast<size_t>(previous)];
    const double d = distance(a, q);
    // Coinciding centres give no direction to build on and would divide by zero below.
    if (d == 0) {
        p = q;
        return;
    }
    const double ra = packingRadius(anchor) + packingRadius(i), rb = packingRadius(previous) + packingRadius(i);
    // e is the distance from the anchor along the line to previous, k the height at right angles
    // to it. The abs keeps the root real when the two circles do not meet.
    const double e = (ra * ra - rb * rb + d * d) / (2 * d), k = std::sqrt(std::abs(ra * ra - e * e));
    const double dx = q.X - a.X, dy = q.Y - a.Y;
    p = {RoundHalfEven(RoundHalfEven(e * dx / d + a.X) + dy * k / d), RoundHalfEven(RoundHalfEven(dy * e / d + a.Y) - k * dx / d)};
}

void TBubbleCloudSeries::Layout()
{
    const int n = Count();
    order_.resize(static_cast<size_t>(n));
    std::iota(order_.begin(), order_.end(), 0);
    // Largest first; equal values keep their stored order.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return YValues()->ValueAt(a) > YValues()->ValueAt(b); });
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (h && v) {
        // The box spans the whole horizontal axis but half the vertical one, both about the
        // middle: axes of 400 by 300 pixels give 400 by 150. Without axes the box of the last
        // layout stays.
        const double cx = (h->StartPixel() + h->EndPixel()) * 0.5, w = std::abs(h->EndPixel() - h->StartPixel()) * 0.5;
        const double cy = (v->StartPixel() + v->EndPixel()) * 0.5, hh = std::abs(v->EndPixel() - v->StartPixel()) * 0.5;
        box_ = {RoundHalfEven(cx - w), RoundHalfEven(cy - hh * 0.5), RoundHalfEven(cx + w), RoundHalfEven(cy + hh * 0.5)};
    }
    offset_ = {0, 0};
    radius_.assign(static_cast<size_t>(n), 0);
    packing_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        // radius_ is what gets drawn; packing_ adds the gap. A radius of 20 with a separation of
        // 10 packs as 30 in pixels and as 22 in percent.
        const double r = radius_[static_cast<size_t>(i)] = Radius(i);
        packing_[static_cast<size_t>(i)] = static_cast<float>(
            separationUnits_ == muPixels ? r + separation_ : r * (1 + separation_ / 100.0));
    }
    centre_.assign(static_cast<size_t>(n), TPoint{});
    anchor_.assign(static_cast<size_t>(n), -1);
    if (n == 0) return;
    const auto at = [this](int k) { return order_[static_cast<size_t>(k)]; };
    centre_[static_cast<size_t>(at(0))] = {(box_.Right - box_.Left) / 2, (box_.Bottom - box_.Top) / 2};
    if (n >= 2) {
        const float d = static_cast<float>(packingRadius(at(0)) + packingRadius(at(1)));
        const double alpha = rotation_ * std::numbers::pi / 180;
        const TPoint p0 = centre_[static_cast<size_t>(at(0))];
        centre_[static_cast<size_t>(at(1))] = {p0.X + RoundHalfEven(std::sin(alpha) * d), p0.Y + RoundHalfEven(std::cos(alpha) * d)};
    }
    // The anchor is a packing position, not a point index, and carries over from one bubble to the
    // next, so successive bubbles keep circling the same one until an overlap picks another.
    int anchor = 0;
    for (int k = 2; k < n; ++k) {
        touch(at(k), at(anchor), at(k - 1));
        const TPoint p = centre_[static_cast<size_t>(at(k))];
        const double own = packingRadius(at(k));
        for (int j = 0; j < k; ++j) {
            // Two pixels of slack, so that centres rounded to whole pixels do not count touching
            // bubbles as overlapping.
            const double reach = own + packingRadius(at(j)) - 2;
            const TPoint q = centre_[static_cast<size_t>(at(j))];
            // The distance is at least either offset: bubbles that far apart on one axis cannot
            // overlap, and the square root is left for the few that might.
            if (std::abs(p.X - q.X) >= reach || std::abs(p.Y - q.Y) >= reach) continue;
            if (reach > distance(p, q)) {
                // The search runs from the largest bubble, so the first one overlapped becomes the
                // anchor, and the bubble is placed anew against it.
                anchor = j;
                touch(at(k), at(anchor), at(k - 1));
                break;
            }
        }
        anchor_[static_cast<size_t>(at(k))] = at(anchor);
    }
    TRect bounds{centre_[0].X, centre_[0].Y, centre_[0].X, centre_[0].Y};
    for (int i = 0; i < n; ++i) {
        const TPoint c = centre_[static_cast<size_t>(i)];
        const int r = RoundHalfEven(packingRadius(i));
        bounds = {std::min(bounds.Left, c.X - r), std::min(bounds.Top, c.Y - r), std::max(bounds.Right, c.X + r),
                  std::max(bounds.Bottom, c.Y + r)};
    }
    // Centred both ways in the box.
    offset_ = {(box_.Left + box_.Right) / 2 - (bounds.Left + bounds.Right) / 2,
               (box_.Top + box_.Bottom) / 2 - (bounds.Top + bounds.Bottom) / 2};
}

void TBubbleCloudSeries::BeforeDrawPoints()
{
    TCustom3DPaletteSeries::BeforeDrawPoints();
    Layout();
}

int TBubbleCloudSeries::PointScreenX(int index) const
{
    if (index >= 0 && index < static_cast<int>(centre_.size())) return centre_[static_cast<size_t>(index)].X + offset_.X;
    return TCustom3DPaletteSeries::PointScreenX(index);
}

int TBubbleCloudSeries::PointScreenY(int index) const
{
    if (index >= 0 && index < static_cast<int>(centre_.size())) return centre_[static_cast<size_t>(index)].Y + offset_.Y;
    return TCustom3DPaletteSeries::PointScreenY(index);
}

// ---- drawing ----

TRect TBubbleCloudSeries::bubbleRect(int index) const
{
    const int r = RoundHalfEven(radius_[static_cast<size_t>(index)]);
    const int x = PointScreenX(index), y = PointScreenY(index);
    return {x - r, y - r, x + r, y + r};
}

void TBubbleCloudSeries::DrawVisiblePoints()
{
    // A point count that changed since the last layout would leave order_ and the other vectors at
    // the wrong length.
    if (static_cast<int>(centre_.size()) != Count()) Layout();
    // Largest first, so smaller bubbles lie on top where two overlap; HitTest relies on this
    // order.
    for (int index : order_) DrawPoint(index);
    RememberView();
}

void TBubbleCloudSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || index >= static_cast<int>(centre_.size())) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    if (!(IsPointHovered(index) && ApplyHoverPen(index))) canvas.UsePen(*Pen());
    canvas.UseBrushColored(*Brush(), TZebCanvas::ColorWithAlpha(GetPointColor(index), TZebCanvas::ColorAlpha(Brush()->Color())));
    const TRect rect = bubbleRect(index);
    const TOptionalBlend blend(canvas, Transparency());
    if (chart->View3D())
        canvas.EllipseRectAtZ(rect, DepthRange().start);
    else
        canvas.DrawEllipseRect(rect);
}

void TBubbleCloudSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || index < 0 || index >= static_cast<int>(centre_.size())) return;
    TSeriesMarks& marks = Marks();
    TZebFont& font = *marks.Font();
    // The series font is changed for this one mark, so its size and colour are saved and put back
    // at the end.
    const float saved = font.SizeFloat();
    {
        const TChangeEventDetach quiet(font);
        // With a radius of 40, four characters get size 10; the inner max guards against empty
        // text, the outer against a size below 1.
        if (marks.AutoSize())
            font.SetSizeFloat(std::max(1.0f, static_cast<float>(radius_[static_cast<size_t>(index)] /
                                                                 std::max<int>(1, static_cast<int>(text.length())))));
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UseFontZoomed(font);
    position.Width = canvas.TextWidth(text);
    const TPoint centre{PointScreenX(index), PointScreenY(index)};
    position.LeftTop = {centre.X - position.Width / 2, centre.Y - canvas.StandardTextHeight() / 2};
    position.ArrowFrom = position.ArrowTo = centre;
    const TColor color = font.Color();
    const bool same = color == GetPointColor(index);
    {
        const TChangeEventDetach quiet(font);
        if (same) font.SetColor(clBlack);
    }
    TCustom3DPaletteSeries::DrawPointMark(index, text, position);
    const TChangeEventDetach quiet(font);
    font.SetColor(color);
    font.SetSizeFloat(saved);
}

int TBubbleCloudSeries::HitTest(int x, int y)
{
    if (static_cast<int>(centre_.size()) != Count()) return -1;
    // Reverse drawing order, so the bubble on top wins.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it)
        if (IsInsideEllipse({x, y}, bubbleRect(*it))) return *it;
    return -1;
}
