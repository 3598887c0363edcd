/*
 * Draws price bars as boxes whose width follows the volume, side by side across the plot. To place
 * them the series takes over its horizontal axis: takeAxis saves settings and handlers and
 * installs its own, and releaseAxis puts them back when the series is switched off, removed or
 * destroyed. The axis then converts values through VolumePixel, which uses running volumes that
 * computeTotals builds on demand after a range change or at a new drawing. BoxSpan gives a box's
 * edges around that pixel, and the series writes its own labels once the points are drawn.
 */
#include "chart/series_ext/stats/EquiVolumeSeries.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Geometry.h"
#include "chart/canvas/PixelBounds.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Callout.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/DateTime.h"
#include "platform/classes/Assign.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TEquiVolumeSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TEquiVolumeEditor"; }
};

constexpr TColor UpColor = static_cast<TColor>(RGB(192, 192, 252));

}  // namespace

TEquiVolumePointer::TEquiVolumePointer(TChartSeries* series) : TSeriesPointer(series)
{
    Brush()->InitColor(clYellow);
    SetHorizSize(6);
    SetVertSize(6);
}

// Its own sizes are the defaults a stored chart leaves out.
TV_PUBLISHED(TEquiVolumePointer)
{
    Prop("HorizSize", &TEquiVolumePointer::HorizSize, &TEquiVolumePointer::SetHorizSize, 6);
    Prop("VertSize", &TEquiVolumePointer::VertSize, &TEquiVolumePointer::SetVertSize, 6);
}

TV_PUBLISHED_AS(TEquiVolumeSeries, TEquiVolumeSeriesClass)
{
    using T = TEquiVolumeSeries;
    PropEnum("BoxFillStyle", &T::BoxFillStyle, &T::SetBoxFillStyle, bfsFillToClose, TBoxFillStyleNames);
    Prop("PointGap", &T::PointGap, &T::SetPointGap, 0);
    Prop("VolumePointer", &T::VolumePointer, &T::SetVolumePointer).Stored(&T::HasVolumePointer);
    Prop("VolumeValues", &T::VolumeValues, &T::SetVolumeValues);
}

TEquiVolumeSeries::TEquiVolumeSeries(TComponent* owner)
    : TCandleSeries(owner), volumeValues_(new TChartValueList(this, "Volume"))
{
    SetUpCloseColor(UpColor);
    SetDownCloseColor(clRed);
    TSeriesMarks& marks = Marks();
    marks.SetVisible(true);
    marks.InitVisible(true);
    marks.Callout()->InitLength(-17);
    marks.Arrow()->InitVisible(false);
    marks.Pen()->InitVisible(false);  // its stored default too
    marks.PresetTransparent(true);
    marks.Font()->InitSize(7);
}

// The hooks on the axis capture this series and must be gone before it is.
TEquiVolumeSeries::~TEquiVolumeSeries() { releaseAxis(); }

void TEquiVolumeSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TEquiVolumeSeries*>(source)) {
        boxFillStyle_ = s->boxFillStyle_;
        pointGap_ = s->pointGap_;
        // Passes the source's raw pointer, so a source without a symbol gets none made and the
        // target drops its own.
        SetVolumePointer(s->volumePointer_.get());
    }
    TCandleSeries::Assign(source);
}

void TEquiVolumeSeries::SetVolumeValues(TChartValueList* value) { volumeValues_->Assign(value); }

void TEquiVolumeSeries::SetBoxFillStyle(TBoxFillStyle value)
{
    if (AssignIfChanged(boxFillStyle_, value)) InvalidateChart();
}

TSeriesPointer* TEquiVolumeSeries::VolumePointer()
{
    if (!volumePointer_) volumePointer_ = std::make_unique<TEquiVolumePointer>(this);
    return volumePointer_.get();
}

// Null drops the symbol, and the next VolumePointer call makes a default one. Another pointer is
// copied from, not kept.
void TEquiVolumeSeries::SetVolumePointer(TSeriesPointer* value)
{
    if (!value)
        volumePointer_.reset();
    else
        VolumePointer()->Assign(value);
    InvalidateChart();
}

int TEquiVolumeSeries::AppendVolume(double date, double open, double high, double low, double close, double volume,
                                    const String& label, TColor color)
{
    volumeValues_->SetPendingValue(volume);
    return AppendOHLC(label, color, date, open, high, low, close);
}

// ---- the axis ----

void TEquiVolumeSeries::SetActive(bool value)
{
    if (Active() == value) return;
    TCandleSeries::SetActive(value);
    if (value)
        takeAxis();
    else
        releaseAxis();
}

// The release has to come before the switch, while the saved settings still belong to the axis in
// use; the new axis is taken only if the old one was held.
void TEquiVolumeSeries::SetHorizAxis(THorizAxis value)
{
    const bool owned = OwnsAxis();
    releaseAxis();
    TCandleSeries::SetHorizAxis(value);
    if (owned) takeAxis();
}

void TEquiVolumeSeries::AddedToChart()
{
    TCandleSeries::AddedToChart();
    if (Active()) takeAxis();
}

void TEquiVolumeSeries::RemovedFromChart()
{
    // Before the base class, since releaseAxis looks up the chart's axes through ParentChart().
    releaseAxis();
    TCandleSeries::RemovedFromChart();
}

int TEquiVolumeSeries::keptPixel(double x) const
{
    if (taken_.toPixel) return taken_.toPixel(*taken_.axis, x);
    return taken_.axis ? taken_.axis->StandardValueToPixel(x, true) : 0;
}

void TEquiVolumeSeries::takeAxis()
{
    TCustomAxisPanel* chart = ParentChart();
    // A second take would save the series' own hooks as the ones to restore, and VolumePixel would
    // then call itself through keptPixel.
    if (taken_.axis || !chart || IsDestroying()) return;
    ResolveAxes();
    TChartAxis* axis = GetHorizAxis();
    if (!axis) return;
    taken_.axis = axis;
    taken_.increment = axis->Increment();
    taken_.labelsAngle = axis->LabelsAngle();
    taken_.fontSize = axis->LabelsFont()->Size();
    axis->SetLabelsGridIgnoresLabelSize(true);
    axis->SetLabelsAngle(90);
    axis->LabelsFont()->SetSize(6);
    axis->SetIncrement(1.0);
    taken_.toPixel = std::move(axis->HorizValueToPixelHook);
    taken_.toValue = std::move(axis->PixelToValueHook);
    taken_.rangeHook = std::move(axis->RangeHook);
    axis->HorizValueToPixelHook = [this](const TChartAxis&, double x) { return VolumePixel(x); };
    axis->PixelToValueHook = [this](const TChartAxis& a, int pixel) {
        return taken_.toValue ? taken_.toValue(a, pixel) : a.StandardPixelToValue(pixel);
    };
    axis->RangeHook = [this](TChartAxis& a) {
        // The earlier hook goes first, as it may change the range the totals are built for.
        if (taken_.rangeHook) taken_.rangeHook(a);
        totalsValid_ = false;
    };
    // The axes' own labels give way to the series' labels, one under each box.
    TChartAxes& axes = chart->Axes();
    for (int i = 0; i < axes.Count(); ++i) {
        TChartAxis* a = axes.Items(i);
        // Every horizontal axis except a depth axis loses its own labels, not only the one taken.
        if (!a->Horizontal() || a->IsDepthAxis()) continue;
        const size_t k = taken_.labelTexts.size();
        taken_.labelTexts.emplace_back(a, std::move(a->LabelTextHook));
        // Captures the index k, as a pointer into labelTexts would dangle when the vector grows.
        // The earlier hook still runs, then its text is replaced by a blank.
        a->LabelTextHook = [this, k](TChartAxis& hooked, double v, String& text) {
            if (const auto& kept = taken_.labelTexts[k].second) kept(hooked, v, text);
            text = " ";
        };
    }
    taken_.labelSize = axes.LabelSizeHook;
    axes.LabelSizeHook = [this](const TChartAxis& a, int size) {
        if (taken_.labelSize) size = taken_.labelSize(a, size);
        // Only the taken axis, when it shows dates, is measured by the series' own label; numbers,
        // an empty series or an empty range keep the size passed in.
        if (&a != taken_.axis || Count() == 0 || !XValues()->DateTime() || !ParentChart()) return size;
        if (a.Maximum() - a.Minimum() <= 0) return size;
        TCustomAxisPanel& c = *ParentChart();
        c.Canvas3D()->UseFont(*a.LabelsFont());
        return c.Canvas3D()->TextWidth(labelText(0));
    };
    taken_.markText = OnGetMarkText();
    SetOnGetMarkText(TSeriesOnGetMarkText(this, &TEquiVolumeSeries::volumeMarkText));
    totalsValid_ = false;
}

void TEquiVolumeSeries::releaseAxis()
{
    TChartAxis* axis = taken_.axis;
    if (!axis) return;
    axis->HorizValueToPixelHook = std::move(taken_.toPixel);
    axis->PixelToValueHook = std::move(taken_.toValue);
    axis->RangeHook = std::move(taken_.rangeHook);
    TCustomAxisPanel* chart = ParentChart();
    for (auto& [labelled, kept] : taken_.labelTexts) {
        // An axis freed meanwhile took its hook with it.
        bool present = !chart;
        for (int i = 0; chart && i < chart->Axes().Count(); ++i) present = present || chart->Axes().Items(i) == labelled;
        if (present) labelled->LabelTextHook = std::move(kept);
    }
    if (chart) chart->Axes().LabelSizeHook = std::move(taken_.labelSize);
    // A handler the program set meanwhile stays; the series' own gives way to the one it replaced.
    if (OnGetMarkText().Method().Data == this) SetOnGetMarkText(std::move(taken_.markText));
    axis->SetLabelsGridIgnoresLabelSize(false);
    axis->SetIncrement(taken_.increment);
    axis->SetLabelsAngle(taken_.labelsAngle);
    axis->LabelsFont()->SetSize(taken_.fontSize);
    // Clearing the record marks the axis as free, so a repeated release does nothing and a later
    // take is allowed.
    taken_ = TTaken{};
}

// Shows the volume relative to the mean: 100, 200 and 300 read 0.5, 1.0 and 1.5. A mean of 0 gives
// an empty text instead of a division by zero.
void TEquiVolumeSeries::volumeMarkText(TChartSeries*, int index, String& text)
{
    const double sum = volumeValues_->Sum();
    const double mean = Count() > 0 ? sum / Count() : 0;
    text = mean == 0 ? String() : FormatFloat("0.0", volumeValues_->ValueAt(index) / mean);
}

void TEquiVolumeSeries::SetPointGap(int value)
{
    Change(pointGap_, BoundedPixels(value));
}

// ---- the volume conversion ----

double TEquiVolumeSeries::pointX(int index) const { return RemoveGaps() ? index : XValues()->ValueAt(index); }

void TEquiVolumeSeries::computeTotals()
{
    // Set before the early return, so an empty result is remembered too; its zero volume sends
    // VolumePixel to the kept conversion.
    totalsValid_ = true;
    totalVolume_ = 0;
    totalGap_ = 0;
    first_ = 0;
    runningVolume_.assign(1, 0.0);
    const TChartAxis* axis = taken_.axis;
    const int n = Count();
    if (!axis || n == 0) return;
    const double lo = axis->Minimum(), hi = axis->Maximum();
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const double x = pointX(i);
        if (x > hi) break;
        if (x >= lo) {
            totalVolume_ += volumeValues_->ValueAt(i);
            ++count;
        }
    }
    totalGap_ = static_cast<double>(count) * pointGap_;
    first_ = 0;
    while (first_ < n && pointX(first_) < lo) ++first_;
    if (first_ == n) first_ = std::max(FirstVisibleIndex(), 0);
    // Running volumes from the first point in view: the boxes before point j span the sum of
    // the widths of first_ .. j - 1.
    runningVolume_.resize(static_cast<size_t>(n - first_) + 1);
    for (int j = first_; j < n; ++j)
        runningVolume_[static_cast<size_t>(j - first_) + 1] =
            runningVolume_[static_cast<size_t>(j - first_)] + volumeValues_->ValueAt(j);
}

int TEquiVolumeSeries::VolumePixel(double x)
{
    if (!totalsValid_) computeTotals();
    const TChartAxis* axis = taken_.axis;
    if (!axis || !(totalVolume_ > 0)) return keptPixel(x);
    const int left = std::min(axis->StartPixel(), axis->EndPixel());
    const int width = std::abs(axis->EndPixel() - axis->StartPixel());
    // Pixels per unit of volume once the gaps are set aside. For those three volumes, a width of
    // 530 and a gap of 10, c = (530 - 30) / 500 = 1.
    const double c = (width - totalGap_) / totalVolume_;
    const int n = Count();
    if (first_ >= n || x < pointX(first_)) return left;
    // The points from the first in view whose X lies below x (the X values ascend).
    int k = 0;
    while (first_ + k < n && pointX(first_ + k) < x) ++k;
    // With c = 1 the second point has k = 1: 100 for the box before it, 150 for half its own and
    // two gaps of 10 put its centre at left + 270. An x between two points lands on the next one's
    // centre; past the last point only the boxes' widths count.
    double sum = runningVolume_[static_cast<size_t>(k)] * c;
    if (first_ + k < n) sum += c * volumeValues_->ValueAt(first_ + k) / 2 + static_cast<double>(k) * pointGap_ + pointGap_;
    // In the axis' own pixel bounds: what the axis draws from it (labels, ticks) adds to it.
    return BoundedPixels(Int64{left} + RoundHalfEven(sum));
}

bool TEquiVolumeSeries::BoxSpan(int index, int& left, int& right)
{
    if (!totalsValid_) computeTotals();
    if (!(totalVolume_ > 0) || !taken_.axis) return false;
    const int width = std::abs(taken_.axis->EndPixel() - taken_.axis->StartPixel());
    const double c = (width - totalGap_) / totalVolume_;
    const int w = BoundedPixels(RoundHalfEven(volumeValues_->ValueAt(index) * c));
    if (w <= 0) return false;
    const int x = PointScreenX(index), half = w / 2;
    left = SaturatedSum(x, -half);
    // The extra pixel reaches into the next box's first column: without a gap, a box 300 wide at
    // 250 spans 100 to 401, and the next, 100 wide at 450, starts at 400.
    right = SaturatedSum(x, static_cast<long long>(w - half) + 1);
    return true;
}

// ---- drawing ----

void TEquiVolumeSeries::DrawVisiblePoints()
{
    // The volumes may have changed since the last drawing without the range hook running.
    totalsValid_ = false;
    TCandleSeries::DrawVisiblePoints();
}

void TEquiVolumeSeries::DrawPoint(int index)
{
    if (IsNullPoint(index)) return;
    const TChartAxis* h = GetHorizAxis();
    TCustomAxisPanel* chart = ParentChart();
    if (!h || !chart || pointX(index) < h->Minimum()) return;
    if (OnGetPointerStyle()) OnGetPointerStyle()(this, index);
    int left = 0, right = 0;
    if (!BoxSpan(index, left, right)) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int x = PointScreenX(index);
    const int yH = ValueScreenY(HighValues()->ValueAt(index));
    const int yL = ValueScreenY(LowValues()->ValueAt(index));
    const int yC = ValueScreenY(CloseValues()->ValueAt(index));
    const int z = ComputeDepthRange().middle;
    // Falling means a lower close than the point before, whatever the open; the first point and an
    // equal close do not fall.
    const bool fall = index > 0 && CloseValues()->ValueAt(index - 1) > CloseValues()->ValueAt(index);
    const auto rect = [&](int top, int bottom, TColor color) {
        canvas.UseBrushColored(*Brush(), color);
        canvas.RectangleAtZ({left, top, right, bottom}, z);
    };
    canvas.UsePen(*Pointer()->Pen());
    if (boxFillStyle_ == bfsOutline) {
        canvas.Brush()->SetStyle(bsClear);
        canvas.SelectPen(*Pointer()->Pen(), fall ? DownCloseColor() : clBlack);
        canvas.RectangleAtZ({left, yH, right, yL}, z);
        return;
    }
    // White covers the whole range first, then a part is coloured: on a fall from the high down to
    // the close, otherwise from the close down to the low. High 13.1, low 11.5 and close 11.7
    // after a close of 12.9 leave 11.7 to 11.5 white.
    rect(yH, yL, clWhite);
    if (index == 0) return;
    if (fall)
        rect(yH, yC, DownCloseColor());
    else
        rect(yC, yL, UpCloseColor());
    // Read through its accessor, the symbol is made when first drawn.
    TSeriesPointer& p = *VolumePointer();
    // The symbol marks a rise in volume: 415 after 121 gets one, 171 after 215 does not. Entry
    // index - 1 exists, as the first point has returned above.
    if (!p.Visible() || volumeValues_->ValueAt(index) <= volumeValues_->ValueAt(index - 1)) return;
    p.SetupCanvas(canvas, p.Brush()->Color());
    if (fall)
        p.DrawStyled(x, yL - p.VertSize() - 2, psDownTriangle, p.Brush()->Color());
    else
        p.DrawStyled(x, yH + p.VertSize() / 2 + 4, psTriangle, p.Brush()->Color());
}

String TEquiVolumeSeries::labelText(int index) const
{
    const double x = XValues()->ValueAt(index);
    // Numbers show at most three decimals. Dates take a format picked for the axis range, so the
    // same point can read differently when the range changes.
    if (!XValues()->DateTime()) return FormatFloat("0.###", x);
    const TChartAxis* axis = taken_.axis ? taken_.axis : GetHorizAxis();
    const double span = axis ? axis->Maximum() - axis->Minimum() : 1;
    return FormatDateTime(PickDateTimeFormat(span), x);
}

void TEquiVolumeSeries::AfterDrawPoints()
{
    TCandleSeries::AfterDrawPoints();
    if (OwnsAxis()) drawLabels();
}

// The series' own axis labels, one at each box where the previous one leaves room.
void TEquiVolumeSeries::drawLabels()
{
    TChartAxis& axis = *taken_.axis;
    TCustomAxisPanel& chart = *ParentChart();
    if (Count() == 0 || !axis.Visible() || !axis.Labels()) return;
    if (!chart.Canvas3D()) return;
    TCanvas3D& canvas = *chart.Canvas3D();
    canvas.Brush()->SetStyle(bsClear);
    canvas.SetBackgroundMode(TRANSPARENT);
    canvas.UseFont(*axis.LabelsFont());
    int h = canvas.TextHeight("W");
    int w = canvas.TextWidth(labelText(0)) + (XValues()->DateTime() ? 0 : 2);
    // On a turned label the text height is the space it needs along the axis.
    if (axis.LabelsAngle() != 0) std::swap(w, h);
    const TRect plot = chart.ChartRect();
    const TChartAxis* vertical = GetVertAxis();
    const int fromX = (vertical ? vertical->AxisLinePosition() : plot.Left) - 5;
    // The band beyond the axis line, below the plot (or above it for a top axis).
    const int line = axis.AxisLinePosition();
    const bool above = line <= plot.Top;
    canvas.ClipToRect({fromX, above ? 0 : line, plot.Right + 5, above ? line : chart.Height()});
    int lastRight = -1000000;
    for (int i = 0; i < Count(); ++i) {
        // Where the box stands: by point number when gaps are removed.
        const int p = axis.HorizontalValueToPixel(pointX(i));
        // With w = 10 a label at 100 ends at 105: one at 110 would touch it and is skipped, one at
        // 111 is drawn. The start value of lastRight lets the first label through.
        if (lastRight >= p - w / 2 || p < 0 || p > chart.Width()) continue;
        axis.PaintLabel(p, axis.LabelsPosition(), i, nullptr, axis.ZPixel(), axis.LabelsFormat(), labelText(i),
                        axis.LabelsAngle());
        lastRight = p + w / 2;
    }
    // Ends the clip so that later drawing is not cut to the label band.
    canvas.RemoveClip();
}

int TEquiVolumeSeries::PointScreenY(int index) const { return ValueScreenY(LowValues()->ValueAt(index)); }

bool TEquiVolumeSeries::IsPointInPlot(int index) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return false;
    int left = 0, right = 0;
    // BoxSpan may rebuild the totals and so is not const. The box counts as in the plot as soon as
    // a part of it shows, even with its centre outside.
    if (!const_cast<TEquiVolumeSeries*>(this)->BoxSpan(index, left, right)) return false;
    const int top = ValueScreenY(HighValues()->ValueAt(index)), bottom = PointScreenY(index);
    const TRect plot = chart->ChartRect();
    return left < plot.Right && right > plot.Left && std::min(top, bottom) <= plot.Bottom &&
           std::max(top, bottom) >= plot.Top;
}

// The boxes fill the plot: no room beyond the first and last point.
void TEquiVolumeSeries::MeasureAxisOverhang(const TChartAxis&, TRect&) const {}

void TEquiVolumeSeries::ApplyGallery3D(bool view3D)
{
    TCandleSeries::ApplyGallery3D(view3D);
    if (TCustomAxisPanel* chart = ParentChart()) {
        SetDownCloseColor(chart->PaletteColor(0));
        SetUpCloseColor(UpColor);
    }
}

void TEquiVolumeSeries::AddRandomPoints(int count, bool)
{
    static constexpr double rows[6][5] = {{215, 15.1, 15.5, 12.3, 12.9}, {171, 12.9, 13.1, 11.5, 11.7},
                                          {121, 11.7, 12.6, 10.9, 11.9}, {415, 12.2, 14.1, 11.95, 12.95},
                                          {212, 12.95, 15.99, 12.8, 13.8}, {73, 14.1, 15.1, 12.0, 12.0}};
    XValues()->SetDateTime(true);
    const double today = Date();
    for (int i = 0; i < count; ++i) {
        // A row holds volume, open, high, low and close. The first six points use the rows in
        // order; later ones pick at random from the rows after the first.
        const double* r = rows[i <= 5 ? i : 1 + RandomInt(5)];
        // The dates ascend, as the pixel conversion needs: six points run from six days ago to
        // yesterday.
        AppendVolume(today - (count - i), r[1], r[2], r[3], r[4], r[0]);
    }
}
