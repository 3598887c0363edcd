/*
 * Draws a funnel of side-by-side segments that narrow evenly from the largest quote to the
 * smallest, each filled up to opportunity / quote and coloured by its shortfall. Points are sorted
 * by descending quote; Recalc then takes the first and last quote and derives the slope, and
 * SegmentPolygon turns these into pixel corners for both painting and hit testing, so Recalc has
 * to come before either. While the series is drawn the vertical axis is hidden, and its earlier
 * visibility returns when the series is switched off or leaves its chart.
 */
#include "chart/series_ext/shapes/FunnelSeries.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/MarkPositions.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Strings.h"

namespace {

class TFunnelSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TFunnelSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TFunnelSeries, TFunnelSeriesClass)
{
    // The defaults listed here equal the field initialisers in the class declaration; change both
    // together.
    PropColor("AboveColor", &TFunnelSeries::AboveColor, &TFunnelSeries::SetAboveColor, clGreen);
    Prop("AutoUpdate", &TFunnelSeries::AutoUpdate, &TFunnelSeries::SetAutoUpdate, true);
    PropColor("BelowColor", &TFunnelSeries::BelowColor, &TFunnelSeries::SetBelowColor, clRed);
    Prop("DifferenceLimit", &TFunnelSeries::DifferenceLimit, &TFunnelSeries::SetDifferenceLimit, 30.0);
    Prop("LinesPen", &TFunnelSeries::LinesPen, &TFunnelSeries::SetLinesPen);
    Prop("OpportunityValues", &TFunnelSeries::OpportunityValues, &TFunnelSeries::SetOpportunityValues);
    Prop("QuotesSorted", &TFunnelSeries::QuotesSorted, &TFunnelSeries::SetQuotesSorted, false);
    Prop("QuoteValues", &TFunnelSeries::GetQuoteValues, &TFunnelSeries::SetQuoteValues);
    PropColor("WithinColor", &TFunnelSeries::WithinColor, &TFunnelSeries::SetWithinColor, clYellow);
}

TFunnelSeries::TFunnelSeries(TComponent* owner)
    : TChartSeries(owner), opportunityValues_(new TChartValueList(this, "OpportunityValues")), linesPen_(CreatePen())
{
    YValues()->SetName("QuoteValues");
    // Only the quotes decide the order of the points. The opportunities and X values have no order
    // of their own, so that they stay paired with their quotes.
    YValues()->SetOrder(loDescending);
    opportunityValues_->SetOrder(loNone);
    XValues()->SetName(String());
    XValues()->SetOrder(loNone);
    SetPercentFormat("0.00 %");
    SetOnGetMarkText(TSeriesOnGetMarkText(this, &TFunnelSeries::MarkPercentText));
}

TFunnelSeries::~TFunnelSeries() = default;

void TFunnelSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TFunnelSeries*>(source)) {
        aboveColor_ = s->aboveColor_;
        withinColor_ = s->withinColor_;
        belowColor_ = s->belowColor_;
        autoUpdate_ = s->autoUpdate_;
        differenceLimit_ = s->differenceLimit_;
        // The pen's contents are copied and each series keeps its own pen object.
        linesPen_->Assign(s->linesPen_.get());
        quotesSorted_ = s->quotesSorted_;
    }
    TChartSeries::Assign(source);
}

void TFunnelSeries::SetAutoUpdate(bool value)
{
    autoUpdate_ = value;
    // Recomputes at once, because changes made while updating was off may have left the slope
    // behind.
    if (value) Recalc();
}

void TFunnelSeries::SetDifferenceLimit(double value)
{
    if (!AssignIfChanged(differenceLimit_, value)) return;
    if (autoUpdate_) Recalc();
    InvalidateChart();
}

void TFunnelSeries::SetLinesPen(TZebPen* value) { linesPen_->Assign(value); }

int TFunnelSeries::AddSegment(const String& label, TColor color, double quote, double opportunity)
{
    // The opportunity is set aside first, so that the append on the next line can take it into the
    // new point together with the quote.
    opportunityValues_->SetPendingValue(opportunity);
    const int index = AppendMainValue(quote, label, color);
    // With QuotesSorted on, the caller vouches for descending quotes and the sort per insertion is
    // skipped. Otherwise X is renumbered after each sort, since a segment's place on the axis is
    // its index.
    if (!quotesSorted_) {
        YValues()->SortPoints();
        XValues()->FillWithIndexes();
        sorted_ = true;
    }
    return index;
}

void TFunnelSeries::Recalc()
{
    if (!sorted_) {
        YValues()->SortPoints();
        XValues()->FillWithIndexes();
        sorted_ = true;
    }
    const int n = Count();
    // An empty series gets a zero slope and leaves before the division by n.
    if (n <= 0) {
        step_ = 0;
        return;
    }
    first_ = YValues()->FirstEntry();
    last_ = YValues()->LastEntry();
    // The top and bottom edges each take half of the narrowing: quotes from 100 down to 20 in 4
    // segments give (100 - 20) * 0.5 / 4 = 10 per segment and side.
    step_ = (first_ - last_) * 0.5 / n;
}

// Works in axis values and converts to pixels last. With first_ 100 and a step of 10, segment 0
// runs from 100 to 90 along the top and from 0 to 10 along the bottom. The corners and filled_ are
// members that the next call overwrites, so use them before asking for another segment.
TColor TFunnelSeries::SegmentPolygon(int i)
{
    const double quote = YValues()->ValueAt(i);
    const double r = quote != 0 ? opportunityValues_->ValueAt(i) / quote : 0;
    const double s = step_;
    a_ = {ValueScreenX(i - 0.5), ValueScreenY(first_ - i * s)};
    b_ = {ValueScreenX(i + 0.5), ValueScreenY(first_ - (i + 1) * s)};
    c_ = {b_.X, ValueScreenY((i + 1) * s)};
    d_ = {a_.X, ValueScreenY(i * s)};
    const double height = first_ - 2 * i * s;
    // The fill level, measured up from the segment's lower left corner. In segment 0 of height
    // 100, a share of 0.7 puts it at 70, between the right-hand corners at 90 and 10, which is the
    // last case below. A share of 0.95 cuts the sloping top at x = 0 + 100 * 0.05 / 10 - 0.5 = 0,
    // and a share of 0.05 leaves a triangle that ends at x = 0 on the bottom edge.
    const int c = ValueScreenY(height * r + i * s);
    // Without a step (equal quotes) the segment is a rectangle: only the first and last cases apply.
    if (a_.Y >= c)
        filled_ = {a_, b_, c_, d_};
    else if (s != 0 && b_.Y >= c)
        filled_ = {{a_.X, c}, {ValueScreenX(i + height * (1 - r) / s - 0.5), c}, b_, c_, d_};
    else if (s != 0 && c_.Y < c)
        filled_ = {{a_.X, c}, {ValueScreenX(i + height * r / s - 0.5), c}, d_};
    else
        filled_ = {{a_.X, c}, {b_.X, c}, c_, d_};
    if (r >= 1) return aboveColor_;
    // The shortfall in percent, multiplied before dividing so that a shortfall of exactly the
    // limit (70 of 100 against 30) stays within.
    const double shortfall = quote != 0 ? (quote - opportunityValues_->ValueAt(i)) * 100 / quote : 100;
    return shortfall > differenceLimit_ ? belowColor_ : withinColor_;
}

void TFunnelSeries::MarkPercentText(TChartSeries*, int index, String& text)
{
    // The share is already multiplied by 100 when it reaches the format. A zero quote has no share
    // and gives an empty text.
    const double quote = YValues()->ValueAt(index);
    text = quote != 0 ? FormatFloat(PercentFormat(), opportunityValues_->ValueAt(index) * 100 / quote) : String();
}

void TFunnelSeries::PrepareDraw()
{
    TChartSeries::PrepareDraw();
    if (!Active()) return;
    if (TChartAxis* axis = GetVertAxis()) axis->SetVisible(false);
    // A zero step means either not computed yet or equal quotes; in the second case recomputing
    // just yields zero again.
    if (step_ == 0 && autoUpdate_) Recalc();
}

void TFunnelSeries::MeasureHorizMargins(int& left, int& right) const
{
    TChartSeries::MeasureHorizMargins(left, right);
    const TChartAxis* axis = GetHorizAxis();
    TCustomAxisPanel* chart = ParentChart();
    const int n = Count();
    if (!axis || !chart || !axis->Visible() || !axis->Labels() || n == 0) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UseFont(*axis->LabelsFont());
    // A label is centred on its segment: only what its half passes the half segment needs room.
    const int halfSegment = axis->AxisSize() / (2 * n);
    const auto overhang = [&](int index) {
        return std::max(0, (canvas.TextWidth(GetPointLabel(index)) + 1) / 2 - halfSegment + 1);
    };
    left = std::max(left, overhang(0));
    right = std::max(right, overhang(n - 1));
}

void TFunnelSeries::restoreAxis()
{
    if (TChartAxis* axis = GetVertAxis()) axis->SetVisible(savedAxisVisible_);
}

void TFunnelSeries::SetParentChart(TCustomAxisPanel* value)
{
    // Restored before the base call, while the old chart's axis can still be reached. The new axis
    // is read after the base call, before PrepareDraw hides it.
    if (!value) restoreAxis();
    TChartSeries::SetParentChart(value);
    if (ParentChart()) savedAxisVisible_ = GetVertAxis() ? GetVertAxis()->Visible() : true;
}

void TFunnelSeries::SetActive(bool value)
{
    if (!value) restoreAxis();
    TChartSeries::SetActive(value);
}

void TFunnelSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    // The fill colour comes from the share reached, not from the colour stored with the point. The
    // call also fills filled_, which is drawn below.
    const TColor color = SegmentPolygon(index);
    canvas.UseBrushColored(*Brush(), color);
    if (chart->View3D())
        canvas.PolygonAtZ(filled_, DepthRange().start);
    else
        canvas.Polygon(filled_);
}

void TFunnelSeries::DrawVisiblePoints()
{
    TChartSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int n = Count(), z = DepthRange().start;
    canvas.UsePen(*Pen());
    canvas.Brush()->SetStyle(bsClear);
    // The right end lies n steps in from each side: for quotes from 100 to 20 it spans (100 + 20)
    // / 2 = 60 down to (100 - 20) / 2 = 40.
    const TPoint outline[] = {{ValueScreenX(-0.5), ValueScreenY(first_)},
                              {ValueScreenX(n - 0.5), ValueScreenY((first_ + last_) * 0.5)},
                              {ValueScreenX(n - 0.5), ValueScreenY((first_ - last_) * 0.5)},
                              {ValueScreenX(-0.5), ValueScreenY(0)}};
    if (chart->View3D())
        canvas.PolygonAtZ(outline, z);
    else
        canvas.Polygon(outline);
    if (!linesPen_->Visible()) return;
    canvas.UsePen(*linesPen_);
    // The line at the last segment's right edge is left out because the outline already closes the
    // funnel there. A first index of -1 skips the loop.
    for (int i = FirstVisibleIndex(); i >= 0 && i < LastVisibleIndex(); ++i) {
        const int x = ValueScreenX(i + 0.5), y0 = ValueScreenY(first_ - (i + 1) * step_), y1 = ValueScreenY((i + 1) * step_);
        if (chart->View3D())
            canvas.LineAlongY3D(x, y0, y1, z);
        else
            canvas.VerticalSegment(x, y0, y1);
    }
}

void TFunnelSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    // Top and bottom edges mirror each other about first_ / 2, so this height centres the mark in
    // any segment.
    position.LeftTop = {ValueScreenX(index) - position.Width / 2, ValueScreenY(first_ / 2) - position.Height / 2};
    TChartSeries::DrawPointMark(index, text, position);
}

int TFunnelSeries::HitTest(int x, int y)
{
    const int inherited = TChartSeries::HitTest(x, y);
    if (inherited != -1) return inherited;
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    if (first < 0 || last < first) return -1;
    for (int i = first; i <= last && i < Count(); ++i) {
        // Called for its side effect of filling filled_; the colour is not needed. The unfilled
        // part of a segment does not count as a hit.
        SegmentPolygon(i);
        if (IsInsidePolygon({x, y}, filled_)) return i;
    }
    return -1;
}

TColor TFunnelSeries::GetLegendColor(int index) const
{
    // The legend has three fixed entries whatever the number of points: 0 reached the quota, 1
    // within the limit, 2 below it. FormatLegendText uses the same order.
    return index == 0 ? aboveColor_ : index == 1 ? withinColor_ : belowColor_;
}

String TFunnelSeries::FormatLegendText(int index, TLegendTextStyle) const
{
    if (index == 0) return TxtExceedsQuota;
    const String limit = FormatFloat(PercentFormat(), differenceLimit_);
    return limit + (index == 1 ? TxtWithinQuota : TxtOrMoreBelowQuota);
}

void TFunnelSeries::AddRandomPoints(int count, bool)
{
    for (int i = 0; i < count; ++i) {
        const int k = RandomInt(2);
        // With k = 0 the opportunity exceeds its quote. With k = 1 the share is 1.3 * (i + 2) /
        // (2.3 * (i + 1)): 113 % for the first segment, 85 % for the second and 68 % for the
        // fifth, so larger samples can show all three colours.
        AddSegment("Segment " + IntToStr(i + 1), clAutomatic, count * 2.3 * (i + 1), (2.3 - k) * count * (i + 2));
    }
    Recalc();
}
