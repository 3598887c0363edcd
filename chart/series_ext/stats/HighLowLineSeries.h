#pragma once
// High-low line series: each point a vertical line from its high to its low value, with an
// optional symbol at each end. The series pen draws the lines and shares the series colour.
#include <memory>

#include "chart/series/HighLowSeries.h"
#include "chart/core/SeriesPointer.h"

class THighLowLineSeries : public TBaseHighLowSeries {
    TV_CLASS(THighLowLineSeries, TBaseHighLowSeries)
public:
    explicit THighLowLineSeries(TComponent* owner);
    ~THighLowLineSeries() override;

    TSeriesPointer* HighPointer() const { return highPointer_.get(); }
    void SetHighPointer(TSeriesPointer* value);
    TSeriesPointer* LowPointer() const { return lowPointer_.get(); }
    void SetLowPointer(TSeriesPointer* value);

    void SetSeriesColor(TColor value) override;
    void CopyAppearance(TChartSeries* other) override;
    void DrawPoint(int index) override;
    int HitTest(int x, int y) override;
    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    void SetupGalleryPreview() override;

private:
    void penChanged(TObject* sender);
    static bool symbolHit(const TSeriesPointer& pointer, int x, int y, int px, int py);

    std::unique_ptr<TSeriesPointer> highPointer_;
    std::unique_ptr<TSeriesPointer> lowPointer_;
};
