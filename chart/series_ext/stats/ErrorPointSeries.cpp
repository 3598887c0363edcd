/*
 * Draws and hit-tests points that carry four error distances, one per direction, as stems with
 * cross bars. AddXYErrors fills the four error lists together with the point, and errorLine turns
 * one list entry into pixel geometry. Drawing and hit testing both take their lines from it, so a
 * change there moves both alike. The private line methods use the chart's canvas without testing
 * it, so DrawPoint and HitTest check for it first.
 */
#include "chart/series_ext/stats/ErrorPointSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/ViewAngles_p.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TErrorPointSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TErrorPointSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED(TErrorsFormat)
{
    Prop("Bottom", &TErrorsFormat::Bottom, &TErrorsFormat::SetBottom);
    Prop("Left", &TErrorsFormat::Left, &TErrorsFormat::SetLeft);
    Prop("Right", &TErrorsFormat::Right, &TErrorsFormat::SetRight);
    Prop("Top", &TErrorsFormat::Top, &TErrorsFormat::SetTop);
}

TV_PUBLISHED(TErrorsBase)
{
    Prop("Bottom", &TErrorsBase::Bottom, &TErrorsBase::SetBottom);
    Prop("Left", &TErrorsBase::Left, &TErrorsBase::SetLeft);
    Prop("Right", &TErrorsBase::Right, &TErrorsBase::SetRight);
    Prop("SeriesColor", &TErrorsBase::SeriesColor, &TErrorsBase::SetSeriesColor, false);
    Prop("Size", &TErrorsBase::Size, &TErrorsBase::SetSize, 100);
    PropEnum("SizeUnits", &TErrorsBase::SizeUnits, &TErrorsBase::SetSizeUnits, ewuPercent, TErrorWidthUnitsNames);
    Prop("Top", &TErrorsBase::Top, &TErrorsBase::SetTop);
}

TV_PUBLISHED(TErrors) { Prop("Format", &TErrors::Format, &TErrors::SetFormat); }

TV_PUBLISHED_AS(TCustomErrorPointSeries, TErrorPointSeriesClass) {}

TV_PUBLISHED(TErrorPointSeries) { Prop("Errors", &TErrorPointSeries::Errors, &TErrorPointSeries::SetErrors); }

// ---- format ----

TErrorsFormat::TErrorsFormat(TChartSeries& series)
    : left_(series.CreatePen()), right_(series.CreatePen()), top_(series.CreatePen()), bottom_(series.CreatePen())
{
}

TErrorsFormat::~TErrorsFormat() = default;

void TErrorsFormat::Assign(TPersistent* source)
{
    auto* f = dynamic_cast<TErrorsFormat*>(source);
    if (!f) {
        TPersistent::Assign(source);
        return;
    }
    left_->Assign(f->left_.get());
    right_->Assign(f->right_.get());
    top_->Assign(f->top_.get());
    bottom_->Assign(f->bottom_.get());
}

void TErrorsFormat::SetLeft(TZebPen* value) { left_->Assign(value); }
void TErrorsFormat::SetRight(TZebPen* value) { right_->Assign(value); }
void TErrorsFormat::SetTop(TZebPen* value) { top_->Assign(value); }
void TErrorsFormat::SetBottom(TZebPen* value) { bottom_->Assign(value); }

// ---- error lists ----

TErrorsBase::TErrorsBase(TChartSeries& series)
    : series_(series),
      left_(new TChartValueList(&series, "LeftErrors")),
      right_(new TChartValueList(&series, "RightErrors")),
      top_(new TChartValueList(&series, "TopErrors")),
      bottom_(new TChartValueList(&series, "BottomErrors"))
{
}

void TErrorsBase::Assign(TPersistent* source)
{
    auto* e = dynamic_cast<TErrorsBase*>(source);
    if (!e) {
        TPersistent::Assign(source);
        return;
    }
    left_->Assign(e->left_);
    right_->Assign(e->right_);
    top_->Assign(e->top_);
    bottom_->Assign(e->bottom_);
    // The fields are written directly, which leaves one repaint request at the end of this block
    // instead of one per setter. The size needs no bounding here because the source's own setter
    // has bounded it.
    seriesColor_ = e->seriesColor_;
    size_ = e->size_;
    sizeUnits_ = e->sizeUnits_;
    series_.InvalidateChart();
}

void TErrorsBase::SetLeft(TChartValueList* value) { left_->Assign(value); }
void TErrorsBase::SetRight(TChartValueList* value) { right_->Assign(value); }
void TErrorsBase::SetTop(TChartValueList* value) { top_->Assign(value); }
void TErrorsBase::SetBottom(TChartValueList* value) { bottom_->Assign(value); }

void TErrorsBase::SetSeriesColor(bool value)
{
    if (AssignIfChanged(seriesColor_, value)) series_.InvalidateChart();
}

void TErrorsBase::SetSize(int value)
{
    // The value is bounded before the comparison, so an out-of-range request that ends up at the
    // current size causes no repaint.
    if (AssignIfChanged(size_, BoundedPixels(value))) series_.InvalidateChart();
}

void TErrorsBase::SetSizeUnits(TErrorWidthUnits value)
{
    if (AssignIfChanged(sizeUnits_, value)) series_.InvalidateChart();
}

// Size 0 and 100 percent both give the symbol's own half sizes. With 50 percent and a symbol of 5
// by 7, the results are 2.5 and 3.5, which half-even rounding turns into 2 and 4. The product is
// computed in double, so large sizes cannot overflow an int.
void TErrorsBase::CrossBarSizes(int horizSize, int vertSize, int& horizontal, int& vertical) const
{
    if (size_ == 0) {
        horizontal = horizSize;
        vertical = vertSize;
    } else if (sizeUnits_ == ewuPixels) {
        horizontal = vertical = size_;
    } else {
        horizontal = RoundHalfEven(static_cast<double>(size_) * horizSize / 100.0);
        vertical = RoundHalfEven(static_cast<double>(size_) * vertSize / 100.0);
    }
}

TErrors::TErrors(TChartSeries& series) : TErrorsBase(series), format_(std::make_unique<TErrorsFormat>(series)) {}

TErrors::~TErrors() = default;

// The pens are copied first, so they are in place when the base Assign ends with its repaint
// request. A source that is a TErrorsBase but not a TErrors still hands over its lists and
// settings, and the pens here stay as they are.
void TErrors::Assign(TPersistent* source)
{
    if (auto* e = dynamic_cast<TErrors*>(source)) format_->Assign(e->format_.get());
    TErrorsBase::Assign(source);
}

// ---- drawing order ----

TErrorDrawOrder ErrorDrawOrder(bool turned, int rotation, int elevation)
{
    if (!turned) return {true, false};
    const int r = degrees360(rotation), e = degrees360(elevation);
    // Elevation quarter: 0-90, 91-180, 181-270, 271-359.
    const int q = e <= 90 ? 0 : e <= 180 ? 1 : e <= 270 ? 2 : 3;
    // The two tables agree on TopFirst and have opposite LeftFirst values: a rotation past 180
    // degrees swaps left and right only. Rotation 30 with elevation 100 picks front[1], left and
    // top first; rotation 200 with the same elevation picks back[1], right and top first.
    static constexpr TErrorDrawOrder front[4] = {{false, true}, {true, true}, {true, false}, {false, false}};
    static constexpr TErrorDrawOrder back[4] = {{true, true}, {false, true}, {false, false}, {true, false}};
    return r <= 180 ? front[q] : back[q];
}

// ---- series ----

TCustomErrorPointSeries::TCustomErrorPointSeries(TComponent* owner)
    : TPointSeries(owner), errors_(std::make_unique<TErrors>(*this))
{
}

TCustomErrorPointSeries::~TCustomErrorPointSeries() = default;

void TCustomErrorPointSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCustomErrorPointSeries*>(source)) errors_->Assign(s->errors_.get());
    TPointSeries::Assign(source);
}

int TCustomErrorPointSeries::AddXYErrors(double x, double y, double left, double right, double top, double bottom,
                                         const String& label, TColor color)
{
    // The errors are left pending before InsertXY, which adds the point they belong to; set
    // afterwards they would miss it.
    errors_->Left()->SetPendingValue(left);
    errors_->Right()->SetPendingValue(right);
    errors_->Top()->SetPendingValue(top);
    errors_->Bottom()->SetPendingValue(bottom);
    return InsertXY(x, y, label, color);
}

TZebPen& TCustomErrorPointSeries::sidePen(TSide side) const
{
    const TErrorsFormat& f = *errors_->Format();
    switch (side) {
    case sLeft: return *f.Left();
    case sRight: return *f.Right();
    case sTop: return *f.Top();
    default: return *f.Bottom();
    }
}

bool TCustomErrorPointSeries::errorLine(int index, TSide side, TErrorLine& line) const
{
    const TChartAxis* h = GetHorizAxis();
    const TChartAxis* v = GetVertAxis();
    if (!h || !v || !sidePen(side).Visible()) return false;
    const TChartValueList* list = side == sLeft    ? errors_->Left()
                                  : side == sRight ? errors_->Right()
                                  : side == sTop   ? errors_->Top()
                                                   : errors_->Bottom();
    const double error = list->ValueAt(index);
    // Written as a negated comparison so that NaN is rejected along with zero and negative errors.
    if (!(error > 0)) return false;
    const bool across = side == sLeft || side == sRight;
    // The absolute value drops the direction of the axis: the side alone decides which way the
    // line goes, so a left error extends to the left on an inverted axis too.
    const int length = std::abs((across ? h : v)->PixelSpan(error));
    const TSeriesPointer& pointer = *Pointer();
    const int half = across ? pointer.HorizSize() : pointer.VertSize();
    // A line that would end inside the symbol or at its edge is left out. With a half size of 4, a
    // length of 4 draws nothing and 5 leaves a stem one pixel long.
    if (length <= half) return false;
    int barH = 0, barV = 0;
    errors_->CrossBarSizes(pointer.HorizSize(), pointer.VertSize(), barH, barV);
    const int x = PointScreenX(index), y = PointScreenY(index);
    // Screen y grows downwards, so top goes with left on the negative side. For a right error with
    // x = 100, half = 4 and length = 30 the stem runs from 104 to 130, and its bar stands at x =
    // 130 from y - barV to y + barV.
    const int sign = side == sLeft || side == sTop ? -1 : 1;
    if (across) {
        const int end = x + sign * length;
        line = {{x + sign * half, y}, {end, y}, {end, y - barV}, {end, y + barV}};
    } else {
        const int end = y + sign * length;
        line = {{x, y + sign * half}, {x, end}, {x - barH, end}, {x + barH, end}};
    }
    return true;
}

void TCustomErrorPointSeries::drawLine(int index, TSide side, int z)
{
    TErrorLine line;
    if (!errorLine(index, side, line)) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    TZebPen& pen = sidePen(side);
    canvas.SelectPen(pen, errors_->SeriesColor() ? GetPointColor(index) : pen.Color());
    canvas.LineAtZ(line.from.X, line.from.Y, line.to.X, line.to.Y, z);
    canvas.LineAtZ(line.barFrom.X, line.barFrom.Y, line.barTo.X, line.barTo.Y, z);
}

void TCustomErrorPointSeries::DrawPoint(int index)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return;
    const bool view3D = chart->View3D();
    const TView3DOptions& view = *chart->View3DOptions();
    // Only a 3-D view that is not orthogonal counts as turned. An orthogonal one uses the flat
    // order for its lines, yet still has the symbol drawn between them.
    const TErrorDrawOrder order = ErrorDrawOrder(view3D && !view.Orthogonal(), view.Rotation(), view.Elevation());
    const int z = ComputeDepthRange().middle;
    const int x = PointScreenX(index), y = PointScreenY(index);
    const TColor color = GetPointColor(index);
    // A lambda, because the symbol has two possible places in the sequence. In 3-D it covers the
    // first two lines and is covered by the last two; in a flat chart it comes last, on top of all
    // four.
    const auto symbol = [&] {
        if (Pointer()->Visible() && color != clNullPoint) DrawPointSymbol(x, y, index, color);
    };
    // The second pair of calls mirrors the first, so each side is drawn once. The flat order
    // {true, false} gives left, bottom, top, right.
    drawLine(index, order.LeftFirst ? sLeft : sRight, z);
    drawLine(index, order.TopFirst ? sTop : sBottom, z);
    if (view3D) symbol();
    drawLine(index, order.TopFirst ? sBottom : sTop, z);
    drawLine(index, order.LeftFirst ? sRight : sLeft, z);
    if (!view3D) symbol();
}

bool TCustomErrorPointSeries::lineHit(int index, TSide side, TPoint click, int z) const
{
    TErrorLine line;
    if (!errorLine(index, side, line)) return false;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    // The points are projected at the depth DrawPoint uses, since the click is in final screen
    // coordinates while errorLine works before projection.
    const auto at = [&](TPoint p) { return canvas.ProjectXYZ(p.X, p.Y, z); };
    const int tolerance = sidePen(side).Width();  // the hit test adds its own pixel
    return IsNearSegment(click, at(line.barFrom), at(line.barTo), tolerance) ||
           IsNearSegment(click, at(line.from), at(line.to), tolerance);
}

int TCustomErrorPointSeries::HitTest(int x, int y)
{
    // The inherited test goes first, so a symbol hit wins over an error line, even that of an
    // earlier point.
    if (const int hit = TPointSeries::HitTest(x, y); hit != -1) return hit;
    TCustomAxisPanel* chart = ParentChart();
    const int first = FirstVisibleIndex();
    if (!chart || !chart->Canvas3D() || first < 0) return -1;
    // Clipped to the points that exist; an empty range skips the loop and returns -1. Among
    // overlapping lines the lowest index is reported.
    const int last = std::min(LastVisibleIndex(), Count() - 1);
    const int z = ComputeDepthRange().middle;
    const TPoint click{x, y};
    for (int i = first; i <= last; ++i)
        for (const TSide side : {sTop, sBottom, sLeft, sRight})
            if (lineHit(i, side, click, z)) return i;
    return -1;
}

void TCustomErrorPointSeries::MeasureHorizMargins(int& left, int& right) const
{
    TPointSeries::MeasureHorizMargins(left, right);
    WidenErrorHorizMargins(*this, *errors_, *errors_->Format(), left, right);
}

void TCustomErrorPointSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TPointSeries::MeasureVertMargins(top, bottom);
    WidenErrorVertMargins(*this, *errors_, *errors_->Format(), top, bottom);
}

void TCustomErrorPointSeries::AddRandomPoints(int count, bool valuesOnly)
{
    // The points must exist first, because the errors are scaled by the spread of their values and
    // stored by index.
    TPointSeries::AddRandomPoints(count, valuesOnly);
    AddRandomErrors(*this, *errors_);
}

// ---- shared by the 2-D and 3-D series ----

namespace {

// The points with the smallest value - low error and the largest value + high error (ties keep
// the earlier point).
std::pair<int, int> outermost(const TChartValueList& values, const TChartValueList& low,
                              const TChartValueList& high)
{
    // Starting at index 0 assumes at least one point, which both callers check. The sum decides,
    // not the value alone: values 1, 5, 4 with high errors 0, 1, 3 reach 1, 6, 7, so the third
    // point becomes hi.
    int lo = 0, hi = 0;
    for (int i = 1; i < values.Count(); ++i) {
        if (values.ValueAt(i) - low.ValueAt(i) < values.ValueAt(lo) - low.ValueAt(lo)) lo = i;
        if (values.ValueAt(i) + high.ValueAt(i) > values.ValueAt(hi) + high.ValueAt(hi)) hi = i;
    }
    return {lo, hi};
}

double spread(TChartValueList& list) { return list.Highest() - list.Lowest(); }

}  // namespace

void WidenErrorHorizMargins(const TChartSeries& series, const TErrorsBase& errors, const TErrorsFormat& format,
                            int& left, int& right)
{
    const TChartAxis* h = series.GetHorizAxis();
    if (series.Count() == 0 || !h) return;
    const auto [lo, hi] = outermost(*series.XValues(), *errors.Left(), *errors.Right());
    // Margins are only ever raised. A span of 12 asks for 14 pixels, which lifts a margin of 10 to
    // 14 but leaves one of 20 alone.
    if (format.Left()->Visible()) left = std::max(left, std::abs(h->PixelSpan(errors.Left()->ValueAt(lo))) + 2);
    if (format.Right()->Visible()) right = std::max(right, std::abs(h->PixelSpan(errors.Right()->ValueAt(hi))) + 2);
}

void WidenErrorVertMargins(const TChartSeries& series, const TErrorsBase& errors, const TErrorsFormat& format,
                           int& top, int& bottom)
{
    const TChartAxis* v = series.GetVertAxis();
    if (series.Count() == 0 || !v) return;
    // Bottom is the low error and Top the high one, so lo serves the bottom margin and hi the top.
    const auto [lo, hi] = outermost(*series.YValues(), *errors.Bottom(), *errors.Top());
    if (format.Top()->Visible()) top = std::max(top, std::abs(v->PixelSpan(errors.Top()->ValueAt(hi))) + 3);
    if (format.Bottom()->Visible())
        bottom = std::max(bottom, std::abs(v->PixelSpan(errors.Bottom()->ValueAt(lo))) + 4);
}

void AddRandomErrors(TChartSeries& series, TErrorsBase& errors)
{
    // Both spreads are taken once, before the loop. With a spread of 200 and a random part of 0
    // the error is 200 / 20 = 10; a larger random part makes it smaller. Equal values give a
    // spread of 0, and errorLine draws nothing for the resulting zero errors.
    const double xSpread = spread(*series.XValues()), ySpread = spread(*series.YValues());
    for (int i = 0; i < series.Count(); ++i) {
        errors.Left()->SetValueAt(i, xSpread / (20 + TChartSeries::RandomInt(4)));
        errors.Right()->SetValueAt(i, xSpread / (20 + TChartSeries::RandomInt(4)));
        errors.Top()->SetValueAt(i, ySpread / (20 + TChartSeries::RandomInt(4)));
        errors.Bottom()->SetValueAt(i, ySpread / (20 + TChartSeries::RandomInt(4)));
    }
}
