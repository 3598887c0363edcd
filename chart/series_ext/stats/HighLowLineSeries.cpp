/*
 * Draws each point as a vertical line from its value to its entry in LowValues, with a symbol at
 * either end when visible. Drawing and hit testing derive the same three coordinates, x and the
 * two y positions, from the index. The pen and the series keep one colour between them:
 * SetSeriesColor passes it to the pen, and penChanged passes a pen colour back.
 */
#include "chart/series_ext/stats/HighLowLineSeries.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ValueList.h"
#include "platform/classes/Published.h"

namespace {

class THighLowLineSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "THighLowLineEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(THighLowLineSeries, THighLowLineSeriesClass)
{
    Prop("HighPointer", &THighLowLineSeries::HighPointer, &THighLowLineSeries::SetHighPointer);
    Prop("LowPointer", &THighLowLineSeries::LowPointer, &THighLowLineSeries::SetLowPointer);
}

THighLowLineSeries::THighLowLineSeries(TComponent* owner)
    : TBaseHighLowSeries(owner),
      highPointer_(std::make_unique<TSeriesPointer>(this)),
      lowPointer_(std::make_unique<TSeriesPointer>(this))
{
    // The pen's change event now ends in penChanged, which therefore has to call StyleChanged
    // itself for the repaint to happen.
    Pen()->SetOnChange(TNotifyEvent(this, &THighLowLineSeries::penChanged));
}

THighLowLineSeries::~THighLowLineSeries() = default;

// Calls the base version of SetSeriesColor, since the override here would set the pen again from
// within the pen's own change event.
void THighLowLineSeries::penChanged(TObject* sender)
{
    // The pen's colour is the series colour; other pen changes only repaint.
    if (Pen()->Color() != SeriesColor()) TBaseHighLowSeries::SetSeriesColor(Pen()->Color());
    StyleChanged(sender);
}

void THighLowLineSeries::SetSeriesColor(TColor value)
{
    // Setting the pen may already bring the colour to the base class through penChanged; the
    // second call covers a pen that reports no change.
    Pen()->SetColor(value);
    TBaseHighLowSeries::SetSeriesColor(value);
}

void THighLowLineSeries::SetHighPointer(TSeriesPointer* value) { highPointer_->Assign(value); }
void THighLowLineSeries::SetLowPointer(TSeriesPointer* value) { lowPointer_->Assign(value); }

void THighLowLineSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<THighLowLineSeries*>(other)) {
        highPointer_->Assign(s->highPointer_.get());
        lowPointer_->Assign(s->lowPointer_.get());
    }
    TBaseHighLowSeries::CopyAppearance(other);
}

void THighLowLineSeries::DrawPoint(int index)
{
    if (IsNullPoint(index)) return;
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    const int x = PointScreenX(index), yH = PointScreenY(index), yL = ValueScreenY(LowValues()->ValueAt(index));
    // The normal pen is selected only when ApplyHoverPen returns false, as it would otherwise
    // replace the hover pen.
    if (!ApplyHoverPen(index)) canvas.SelectPen(*Pen(), GetPointColor(index));
    canvas.LineAtZ(x, yH, x, yL, chart->View3D() ? DepthRange().start : 0);
    for (auto [pointer, y] : {std::pair{highPointer_.get(), yH}, std::pair{lowPointer_.get(), yL}})
        if (pointer->Visible()) {
            pointer->SetupCanvas(canvas, SeriesColor());
            pointer->DrawAt(x, y);
        }
}

bool THighLowLineSeries::symbolHit(const TSeriesPointer& pointer, int x, int y, int px, int py)
{
    // The hit area is a box, whatever the symbol's shape, with its edges excluded: a half width of
    // 4 accepts offsets from -3 to 3.
    return pointer.Visible() && pointer.Style() != psNothing && std::abs(x - px) < pointer.HorizSize() &&
           std::abs(y - py) < pointer.VertSize();
}

int THighLowLineSeries::HitTest(int x, int y)
{
    const int inherited = TBaseHighLowSeries::HitTest(x, y);
    if (inherited != -1) return inherited;
    const int first = FirstVisibleIndex(), last = std::min(LastVisibleIndex(), Count() - 1);
    if (first < 0) return -1;
    for (int i = first; i <= last; ++i) {
        if (IsNullPoint(i)) continue;
        const int px = PointScreenX(i), yH = PointScreenY(i), yL = ValueScreenY(LowValues()->ValueAt(i));
        // The line needs an exact match in x. The min and max allow for either end being the upper
        // one: ends at 90 and 40 accept y from 40 to 90.
        if (symbolHit(*highPointer_, x, y, px, yH) || symbolHit(*lowPointer_, x, y, px, yL) ||
            (x == px && y >= std::min(yH, yL) && y <= std::max(yH, yL)))
            return i;
    }
    return -1;
}

void THighLowLineSeries::MeasureHorizMargins(int& left, int& right) const
{
    TBaseHighLowSeries::MeasureHorizMargins(left, right);
    int m = Pen()->Visible() ? Pen()->Width() : 0;
    // One margin serves both sides: a pen of width 1 with symbols of half width 4 and 6 gives 6,
    // and a side that is already wider is kept.
    for (const TSeriesPointer* pointer : {highPointer_.get(), lowPointer_.get()})
        if (pointer->Visible() && pointer->InflateMargins()) m = std::max(m, pointer->HorizSize());
    left = std::max(left, m);
    right = std::max(right, m);
}

void THighLowLineSeries::MeasureVertMargins(int& top, int& bottom) const
{
    TBaseHighLowSeries::MeasureVertMargins(top, bottom);
    if (highPointer_->Visible() && highPointer_->InflateMargins()) top = std::max(top, highPointer_->VertSize());
    if (lowPointer_->Visible() && lowPointer_->InflateMargins()) bottom = std::max(bottom, lowPointer_->VertSize());
}

void THighLowLineSeries::SetupGalleryPreview()
{
    TBaseHighLowSeries::SetupGalleryPreview();
    highPointer_->SetSymbolSize(2);
    lowPointer_->SetSymbolSize(2);
}
