/*
 * Draws the samples of one distribution as a box with median, whiskers and outlier symbols. Before
 * the points are drawn the samples are sorted into a copy and ComputeBoxStatistics fills stats_,
 * which the drawing, the hit test and the choice of outlier symbol then read; with custom values
 * on, stats_ stays as the user set it. Box, median and whiskers are drawn once per series after
 * the points, and point 0 stands for the box in hovering and hit tests. The pixel helpers hide
 * whether the box stands or lies.
 */
#include "chart/series_ext/stats/BoxSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"

namespace {

class TBoxSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TBoxSeriesEditor"; }
};

// Q(f) at position (n + 1) * f counted from 1, clamped to the ends.
double quantile(const std::vector<double>& v, double f)
{
    // Four values 1, 2, 3, 4 at f = 0.25: p = 1.25, so k = 1, r = 0.25 and the result is 1 * 0.75
    // + 2 * 0.25 = 1.25.
    const int n = static_cast<int>(v.size());
    const double p = (n + 1) * f;
    const int k = static_cast<int>(std::trunc(p));
    const double r = p - k;
    if (k < 1) return v.front();
    // Past this test k is at most n - 1, so v[k] exists. Two samples at 0.75 give k = 2 and take
    // the last one.
    if (k > n - 1) return v.back();
    return v[k - 1] * (1 - r) + v[k] * r;
}

}  // namespace

TV_PUBLISHED_AS(TCustomBoxSeries, TBoxSeriesClass)
{
    using T = TCustomBoxSeries;
    Prop("ExtrOut", &T::ExtrOut, &T::SetExtrOut);
    Prop("MedianPen", &T::MedianPen, &T::SetMedianPen);
    Prop("MildOut", &T::MildOut, &T::SetMildOut);
    Prop("Position", &T::Position, &T::SetPosition, 0.0);
    Prop("SampleValues", &T::GetSampleValues, &T::SetSampleValues);
    Prop("UseCustomValues", &T::UseCustomValues, &T::SetUseCustomValues, false);
    Prop("WhiskerLength", &T::WhiskerLength, &T::SetWhiskerLength, 1.5);
    Prop("WhiskerPen", &T::WhiskerPen, &T::SetWhiskerPen);
    // The nine statistics are stored only when they are the user's; otherwise the next drawing
    // works them out from the samples.
    Prop("Median", &T::Median, &T::SetMedian, 0.0).Stored(&T::UseCustomValues);
    Prop("Quartile1", &T::Quartile1, &T::SetQuartile1, 0.0).Stored(&T::UseCustomValues);
    Prop("Quartile3", &T::Quartile3, &T::SetQuartile3, 0.0).Stored(&T::UseCustomValues);
    Prop("InnerFence1", &T::InnerFence1, &T::SetInnerFence1, 0.0).Stored(&T::UseCustomValues);
    Prop("InnerFence3", &T::InnerFence3, &T::SetInnerFence3, 0.0).Stored(&T::UseCustomValues);
    Prop("OuterFence1", &T::OuterFence1, &T::SetOuterFence1, 0.0).Stored(&T::UseCustomValues);
    Prop("OuterFence3", &T::OuterFence3, &T::SetOuterFence3, 0.0).Stored(&T::UseCustomValues);
    Prop("AdjacentPoint1", &T::AdjacentPoint1, &T::SetAdjacentPoint1, 0.0).Stored(&T::UseCustomValues);
    Prop("AdjacentPoint3", &T::AdjacentPoint3, &T::SetAdjacentPoint3, 0.0).Stored(&T::UseCustomValues);
}

TV_PUBLISHED(TBoxSeries) {}
TV_PUBLISHED(THorizBoxSeries) {}

// Traced on 1, 2, 3, 4, 5, 6, 30 with length 1.5: median 4, quartiles 2 and 6, inner fences -4 and
// 12, outer fences -10 and 18, adjacent points 1 and 6, which leaves 30 as an extreme outlier. An
// empty list returns all zeros.
TBoxStatistics ComputeBoxStatistics(const std::vector<double>& v, double whiskerLength)
{
    TBoxStatistics s;
    const int n = static_cast<int>(v.size());
    if (n == 0) return s;
    const int h = n / 2;
    s.Median = n % 2 ? v[h] : (v[h - 1] + v[h]) * 0.5;
    if (n < 2) {
        s.Quartile1 = s.Quartile3 = v[0];
    } else {
        s.Quartile1 = quantile(v, 0.25);
        s.Quartile3 = quantile(v, 0.75);
    }
    const double iqr = s.Quartile3 - s.Quartile1;
    s.InnerFence1 = s.Quartile1 - whiskerLength * iqr;
    s.InnerFence3 = s.Quartile3 + whiskerLength * iqr;
    s.OuterFence1 = s.Quartile1 - 2 * whiskerLength * iqr;
    s.OuterFence3 = s.Quartile3 + 2 * whiskerLength * iqr;
    // The lower scan stops at the middle sample: with none above the fence (equal samples) the
    // whisker ends there, at the common value.
    int j = 0;
    while (j < h && !(v[j] > s.InnerFence1)) ++j;
    s.AdjacentPoint1 = v[j];
    // The upper scan starts at the middle, stops at the first sample above the fence and steps
    // back one; a sample exactly on the fence still counts as inside.
    int i = h;
    while (i < n && !(v[i] > s.InnerFence3)) ++i;
    s.AdjacentPoint3 = v[std::max(i - 1, 0)];
    return s;
}

TCustomBoxSeries::TCustomBoxSeries(TComponent* owner)
    : TPointSeries(owner),
      whiskerPen_(CreatePen()),
      medianPen_(CreatePen()),
      mildOut_(std::make_unique<TSeriesPointerItems>(this)),
      extrOut_(std::make_unique<TSeriesPointerItems>(this))
{
    YValues()->SetName("Samples");
    XValues()->SetName(String());
    medianPen_->SetWidth(1);
    medianPen_->SetStyle(psDot);
    mildOut_->InitStyle(psCircle);
    extrOut_->InitStyle(psStar);
    TSeriesPointer& box = *Pointer();
    box.SetDraw3D(false);
    box.Pen()->SetWidth(1);
    box.SetHorizSize(15);
    box.SetVertSize(15);
    box.Brush()->InitColor(clWhite);
    Marks().SetVisible(false);
    SetScanVisibleRange(false);
}

TCustomBoxSeries::~TCustomBoxSeries() = default;

// Takes the placement and the statistics only; pens, outlier symbols and whisker length are copied
// by CopyAppearance.
void TCustomBoxSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomBoxSeries*>(source)) {
        position_ = s->position_;
        useCustomValues_ = s->useCustomValues_;
        stats_ = s->stats_;
    }
    TPointSeries::Assign(source);
}

void TCustomBoxSeries::SetWhiskerPen(TZebPen* value) { whiskerPen_->Assign(value); }
void TCustomBoxSeries::SetMedianPen(TZebPen* value) { medianPen_->Assign(value); }

void TCustomBoxSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TCustomBoxSeries*>(other)) {
        extrOut_->Assign(s->extrOut_.get());
        medianPen_->Assign(s->medianPen_.get());
        mildOut_->Assign(s->mildOut_.get());
        whiskerLength_ = s->whiskerLength_;
        whiskerPen_->Assign(s->whiskerPen_.get());
    }
    TPointSeries::CopyAppearance(other);
}

void TCustomBoxSeries::RecalcStatistics()
{
    const TChartValueList& list = *GetSampleValues();
    std::vector<double> sorted(static_cast<size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) sorted[static_cast<size_t>(i)] = list[i];
    std::sort(sorted.begin(), sorted.end());
    stats_ = ComputeBoxStatistics(sorted, whiskerLength_);
}

void TCustomBoxSeries::BeforeDrawPoints()
{
    TPointSeries::BeforeDrawPoints();
    // Statistics set by hand with custom values off last only until here. An empty list keeps the
    // previous ones.
    if (!useCustomValues_ && Count() > 0) RecalcStatistics();
}

int TCustomBoxSeries::valuePixel(double v) const { return IsVertical() ? ValueScreenY(v) : ValueScreenX(v); }

int TCustomBoxSeries::centrePixel() const { return IsVertical() ? ValueScreenX(position_) : ValueScreenY(position_); }

int TCustomBoxSeries::PointScreenX(int index) const
{
    return IsVertical() ? centrePixel() : ValueScreenX(GetMainValue(index));
}

int TCustomBoxSeries::PointScreenY(int index) const
{
    return IsVertical() ? ValueScreenY(GetMainValue(index)) : centrePixel();
}

TRect TCustomBoxSeries::BoxRect() const
{
    const int c = centrePixel();
    const int q1 = valuePixel(stats_.Quartile1), q3 = valuePixel(stats_.Quartile3);
    // The pointer's size is half the width: a centre at 100 and a size of 15 span 85 to 115. The
    // swaps below put the corners in order when the quartiles' pixels come the other way round, as
    // on an inverted axis.
    const int w = IsVertical() ? Pointer()->HorizSize() : Pointer()->VertSize();
    TRect r = IsVertical() ? TRect{c - w, q3, c + w, q1} : TRect{q1, c - w, q3, c + w};
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    return r;
}

// A value on a fence belongs to the inner side: with upper fences 12 and 18, a value of 12 gets no
// symbol, 15 and 18 are mild and 30 is extreme. Null also covers a hidden symbol and a point
// coloured clNone, so DrawPoint and HitTest agree on what can be seen.
TSeriesPointer* TCustomBoxSeries::drawnSymbol(int index) const
{
    const double v = GetMainValue(index);
    TSeriesPointer* symbol = nullptr;
    if (v > stats_.InnerFence3)
        symbol = v <= stats_.OuterFence3 ? mildOut_.get() : extrOut_.get();
    else if (v < stats_.InnerFence1)
        symbol = v >= stats_.OuterFence1 ? mildOut_.get() : extrOut_.get();
    if (!symbol || !symbol->Visible() || GetPointColor(index) == clNone) return nullptr;
    return symbol;
}

void TCustomBoxSeries::DrawPoint(int index)
{
    TSeriesPointer* symbol = drawnSymbol(index);
    if (!symbol) return;
    const TColor color = GetPointColor(index);
    symbol->SetupCanvas(*ParentChart()->Canvas3D(), color);
    if (IsHoverEnabled() && IsPointHovered(index)) ApplyHoverPen(index);
    symbol->DrawStyled(PointScreenX(index), PointScreenY(index), symbol->Style(), color);
}

void TCustomBoxSeries::DrawVisiblePoints()
{
    TPointSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    // The helpers use the chart, its canvas and both axes without checking, so the test belongs
    // here. The box comes first because its fill would cover the median line.
    if (!chart || !chart->Canvas3D() || !GetHorizAxis() || !GetVertAxis()) return;
    drawBox();
    drawMedian();
    drawWhiskers();
}

void TCustomBoxSeries::drawBox()
{
    TSeriesPointerItems& box = *Pointer();
    if (!box.Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // An automatic fill (each point coloured) takes the series colour.
    const TColor color = box.Brush()->Color() == clAutomatic ? SeriesColor() : box.Brush()->Color();
    box.SetupCanvas(canvas, color);
    // HitTest answers 0 for the box, so hovering point 0 means hovering the box.
    if (IsHoverEnabled() && IsPointHovered(0)) ApplyHoverPen(0);
    const TRect r = BoxRect();
    const int w = IsVertical() ? box.HorizSize() : box.VertSize();
    // Both calls below pass the vertical half extent before the horizontal one, and y before x.
    // Upright, a box 80 pixels high passes 40 and then the size setting less 1; lying, the two
    // roles swap.
    const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
    if (IsVertical())
        box.DrawSymbol(canvas, chart.View3D(), box.Style(), color, (r.Bottom - r.Top) / 2, w - 1, y, x);
    else
        box.DrawSymbol(canvas, chart.View3D(), box.Style(), color, w - 1, (r.Right - r.Left) / 2, y, x);
}

void TCustomBoxSeries::drawMedian()
{
    if (!medianPen_->Visible()) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*medianPen_);
    canvas.Brush()->SetStyle(bsClear);
    const TRect r = BoxRect();
    const int m = valuePixel(stats_.Median);
    const int z = ComputeDepthRange().start;
    if (IsVertical())
        canvas.LineAtZ(r.Left, m, r.Right, m, z);
    else
        canvas.LineAtZ(m, r.Top, m, r.Bottom, z);
}

void TCustomBoxSeries::drawWhiskers()
{
    if (!whiskerPen_->Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    canvas.UsePen(*whiskerPen_);
    const auto depth = ComputeDepthRange();
    // A visible box with depth has its whiskers at the middle of the depth range; a flat or hidden
    // one has them at the start.
    const int z = Pointer()->Visible() && Pointer()->Draw3D() ? depth.middle : depth.start;
    const int c = centrePixel();
    const int w = IsVertical() ? Pointer()->HorizSize() : Pointer()->VertSize();
    // Along the centre line from the quartile's edge to the adjacent point, then the cross bar.
    const auto whisker = [&](double quartile, double adjacent) {
        const int from = valuePixel(quartile), to = valuePixel(adjacent);
        if (IsVertical()) {
            canvas.LineAtZ(c, from, c, to, z);
            canvas.LineAtZ(c - w, to, c + w, to, z);
        } else {
            canvas.LineAtZ(from, c, to, c, z);
            canvas.LineAtZ(to, c - w, to, c + w, z);
        }
    };
    whisker(stats_.Quartile1, stats_.AdjacentPoint1);
    whisker(stats_.Quartile3, stats_.AdjacentPoint3);
}

int TCustomBoxSeries::HitTest(int x, int y)
{
    // Only outliers are drawn: a sample inside the fences is under the box, which answers 0.
    if (const int hit = TPointSeries::HitTest(x, y); hit != -1 && drawnSymbol(hit)) return hit;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Pointer()->Visible() || Count() == 0 || !GetHorizAxis() || !GetVertAxis()) return -1;
    // The base class got the raw mouse position above; only the box test needs it mapped back to
    // the plane of the box, and x and y are changed in place.
    if (chart->View3D()) chart->Canvas3D()->UnprojectXY(x, y, ComputeDepthRange().start);
    const TRect r = BoxRect();
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom ? 0 : -1;
}

// Custom statistics may lie outside the samples, and the axis has to reach them: samples up to 30
// with a custom OuterFence3 of 40 give 40. Both ends are compared each time, so it does not matter
// which of a pair is larger.
double TCustomBoxSeries::extreme(bool highest, double inherited) const
{
    if (!useCustomValues_ || Count() == 0) return inherited;
    const auto pick = [highest](double a, double b) { return highest ? std::max(a, b) : std::min(a, b); };
    double e = pick(inherited, pick(stats_.AdjacentPoint1, stats_.AdjacentPoint3));
    return pick(e, pick(stats_.OuterFence1, stats_.OuterFence3));
}

// Along the independent axis the series covers the single value position_.
double TCustomBoxSeries::HighestX() { return IsVertical() ? position_ : extreme(true, TPointSeries::HighestX()); }
double TCustomBoxSeries::LowestX() { return IsVertical() ? position_ : extreme(false, TPointSeries::LowestX()); }
double TCustomBoxSeries::HighestY() { return IsVertical() ? extreme(true, TPointSeries::HighestY()) : position_; }
double TCustomBoxSeries::LowestY() { return IsVertical() ? extreme(false, TPointSeries::LowestY()) : position_; }

void TCustomBoxSeries::AddRandomPoints(int count, bool)
{
    const TCustomAxisPanel* chart = ParentChart();
    // With b = 10 and count = 10 the samples are -10, 2 to 8 and 20: nine values with quartiles
    // 2.5 and 7.5, inner fences -5 and 15 and outer fences -12.5 and 22.5, so both ends show as
    // mild outliers.
    const double b = (chart ? chart->SeriesList().Count() + 1 : 1) * (RandomInt(10) + 3);
    AppendMainValue(-b);
    for (int c = 2; c <= count - 2; ++c) AppendMainValue(b * c / count);
    AppendMainValue(2 * b);
}

void TCustomBoxSeries::SetupGalleryPreview()
{
    TPointSeries::SetupGalleryPreview();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    int i = 0;
    for (TChartSeries* series : chart->SeriesList()) {
        auto* box = dynamic_cast<TCustomBoxSeries*>(series);
        if (!box) continue;
        // Counts box series only, so they stand at 1, 2, 3 with 10, 20, 30 samples asked for. Each
        // call sets up all of them again.
        ++i;
        box->SetPosition(i);
        // The point look turns a second series' symbols into triangles; a box stays a box.
        box->Pointer()->SetStyle(psRectangle);
        box->Pointer()->SetHorizSize(12);
        box->MildOut()->SetHorizSize(3);
        box->ExtrOut()->SetVertSize(3);
        box->FillWithSamples(10 * i);
    }
}

THorizBoxSeries::THorizBoxSeries(TComponent* owner) : TCustomBoxSeries(owner)
{
    MakeHorizontal();
    // The samples' list carries the name whichever way the box lies.
    XValues()->SetName("Samples");
    YValues()->SetName(String());
}
