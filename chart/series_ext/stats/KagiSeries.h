#pragma once
// Kagi series: one vertical line per swing, joined by short horizontal lines at the turning
// levels. A swing goes on while the values move its way and turns when one moves back by more
// than the reversal amount; the line is thick above the last low turn and thin below the last
// high one, with a buy or sell symbol where it changes. Swing k stands at X = k.
#include <memory>

#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesPointer.h"

class TKagiSeries : public TChartSeries {
    TV_CLASS(TKagiSeries, TChartSeries)
public:
    explicit TKagiSeries(TComponent* owner);
    ~TKagiSeries() override;
    void Assign(TPersistent* source) override;

    double ReversalAmount() const { return reversalAmount_; }
    void SetReversalAmount(double value) { Change(reversalAmount_, value); }
    bool AbsoluteReversal() const { return absoluteReversal_; }
    void SetAbsoluteReversal(bool value) { Change(absoluteReversal_, value); }
    TZebPen* UpSwing() const { return upSwing_.get(); }
    void SetUpSwing(TZebPen* value);
    TZebPen* DownSwing() const { return downSwing_.get(); }
    void SetDownSwing(TZebPen* value);
    TSeriesPointer* BuySymbol() const { return buySymbol_.get(); }
    void SetBuySymbol(TSeriesPointer* value);
    TSeriesPointer* SellSymbol() const { return sellSymbol_.get(); }
    void SetSellSymbol(TSeriesPointer* value);

    // The number of swings; they are drawn when draw is set.
    int CalcSwings(bool draw);

    void CopyAppearance(TChartSeries* other) override;
    void DrawVisiblePoints() override;
    double HighestX() override { return CalcSwings(false) - 1; }
    int GetPointCount() const override { return 2; }
    TColor GetLegendColor(int index) const override;
    String FormatLegendText(int index, TLegendTextStyle style) const override;
    int DefaultSampleCount() const override { return 10; }
    void SetupGalleryPreview() override;

private:
    void vertical(int k, double a, double b);
    void horizontal(double y, int k0, int k1);
    void symbol(TSeriesPointer& pointer, int k, double y);

    double reversalAmount_ = 0.03;
    bool absoluteReversal_ = false;
    std::unique_ptr<TZebPen> upSwing_;
    std::unique_ptr<TZebPen> downSwing_;
    std::unique_ptr<TSeriesPointer> buySymbol_;
    std::unique_ptr<TSeriesPointer> sellSymbol_;
    TZebPen* pen_ = nullptr;
};
