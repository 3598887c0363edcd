#include "chart/series_ext/stats/KagiSeries.h"

#include <cmath>
#include <optional>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"

namespace {

class TKagiSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TKagiSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TKagiSeries, TKagiSeriesClass)
{
    Prop("AbsoluteReversal", &TKagiSeries::AbsoluteReversal, &TKagiSeries::SetAbsoluteReversal, false);
    Prop("BuySymbol", &TKagiSeries::BuySymbol, &TKagiSeries::SetBuySymbol);
    Prop("DownSwing", &TKagiSeries::DownSwing, &TKagiSeries::SetDownSwing);
    Prop("ReversalAmount", &TKagiSeries::ReversalAmount, &TKagiSeries::SetReversalAmount, 0.03);
    Prop("SellSymbol", &TKagiSeries::SellSymbol, &TKagiSeries::SetSellSymbol);
    Prop("UpSwing", &TKagiSeries::UpSwing, &TKagiSeries::SetUpSwing);
}

TKagiSeries::TKagiSeries(TComponent* owner)
    : TChartSeries(owner),
      upSwing_(std::make_unique<TZebPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged))),
      downSwing_(std::make_unique<TZebPen>(TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged))),
      buySymbol_(std::make_unique<TSeriesPointer>(this)),
      sellSymbol_(std::make_unique<TSeriesPointer>(this))
{
    XValues()->InitDateTime(false);
    upSwing_->SetColor(clGreen);
    upSwing_->InitWidth(3);
    downSwing_->SetColor(clRed);
    buySymbol_->InitStyle(psTriangle);
    buySymbol_->Brush()->InitColor(clGreen);
    sellSymbol_->InitStyle(psDownTriangle);
    sellSymbol_->Brush()->InitColor(clRed);
}

TKagiSeries::~TKagiSeries() = default;

void TKagiSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TKagiSeries*>(source)) {
        absoluteReversal_ = s->absoluteReversal_;
        reversalAmount_ = s->reversalAmount_;
    }
    TChartSeries::Assign(source);
}

void TKagiSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TKagiSeries*>(other)) {
        buySymbol_->Assign(s->buySymbol_.get());
        downSwing_->Assign(s->downSwing_.get());
        sellSymbol_->Assign(s->sellSymbol_.get());
        upSwing_->Assign(s->upSwing_.get());
    }
    TChartSeries::CopyAppearance(other);
}

void TKagiSeries::SetUpSwing(TZebPen* value) { upSwing_->Assign(value); }
void TKagiSeries::SetDownSwing(TZebPen* value) { downSwing_->Assign(value); }
void TKagiSeries::SetBuySymbol(TSeriesPointer* value) { buySymbol_->Assign(value); }
void TKagiSeries::SetSellSymbol(TSeriesPointer* value) { sellSymbol_->Assign(value); }

TColor TKagiSeries::GetLegendColor(int index) const { return (index == 0 ? upSwing_ : downSwing_)->Color(); }

String TKagiSeries::FormatLegendText(int index, TLegendTextStyle) const { return index == 0 ? TxtUp : TxtDown; }

void TKagiSeries::vertical(int k, double a, double b)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*pen_);
    const int x = ValueScreenX(k);
    canvas.LineAtZ(x, ValueScreenY(a), x, ValueScreenY(b), DepthRange().middle);
}

void TKagiSeries::horizontal(double y, int k0, int k1)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    canvas.UsePen(*pen_);
    const int py = ValueScreenY(y);
    canvas.LineAtZ(ValueScreenX(k0), py, ValueScreenX(k1), py, DepthRange().middle);
}

void TKagiSeries::symbol(TSeriesPointer& pointer, int k, double y)
{
    pointer.PrepareCanvas();
    pointer.DrawStyled(ValueScreenX(k), ValueScreenY(y), pointer.Style(), pointer.Brush()->Color());
}

int TKagiSeries::CalcSwings(bool draw)
{
    const int n = Count();
    if (n <= 1) return 0;
    if (draw && (!ParentChart() || !ParentChart()->Canvas3D() || !GetHorizAxis() || !GetVertAxis())) draw = false;
    TChartValueList& v = *YValues();
    const double f = v[0];
    int i = 1;
    while (i < n && v[i] == f) ++i;
    if (i == n) return 0;
    bool thick = f < v[i];
    pen_ = thick ? upSwing_.get() : downSwing_.get();
    if (draw) vertical(0, f, v[i]);
    int swings = 1;
    double c = v[i], p = f, s = f;
    for (int j = i + 1; j < n; ++j) {
        const double x = v[j];
        const double amount = absoluteReversal_ ? reversalAmount_ : c * reversalAmount_;
        if (std::fabs(x - c) > amount && (x - c) * (c - p) < 0) {
            if (draw) {
                horizontal(c, swings - 1, swings);
                if (x > c && x > s) {
                    vertical(swings, c, s);
                    if (buySymbol_->Visible() && !thick) symbol(*buySymbol_, swings, s);
                    pen_ = upSwing_.get();
                    thick = true;
                    vertical(swings, s, x);
                } else if (x < c && x < s) {
                    vertical(swings, c, s);
                    if (sellSymbol_->Visible() && thick) symbol(*sellSymbol_, swings, s);
                    pen_ = downSwing_.get();
                    thick = false;
                    vertical(swings, s, x);
                } else {
                    vertical(swings, c, x);
                }
            }
            ++swings;
            p = c;
            c = x;
            s = x;
        } else if ((x - c) * (c - p) > 0) {
            if (draw) vertical(swings - 1, c, x);
            p = c;
            c = x;
        }
    }
    return swings;
}

void TKagiSeries::DrawVisiblePoints()
{
    TChartSeries::DrawVisiblePoints();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D()) return;
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) blend.emplace(*chart->Canvas3D(), chart->ChartRect(), Transparency());
    CalcSwings(true);
}

void TKagiSeries::SetupGalleryPreview()
{
    TChartSeries::SetupGalleryPreview();
    FillWithSamples(16);
}
