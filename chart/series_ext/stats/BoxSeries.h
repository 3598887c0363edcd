#pragma once
// Box-and-whisker series: the samples of one distribution as a box from the lower to the upper
// quartile at a fixed place on the independent axis, a median line, whiskers out to the adjacent
// points and the samples beyond the inner fences as mild or extreme outlier symbols. TBoxSeries
// stands upright (samples on the vertical axis), THorizBoxSeries lies on its side.
#include <memory>
#include <vector>

#include "chart/series/LineSeries.h"

// The statistics of a sample list, over its values in ascending order.
struct TBoxStatistics {
    double Median = 0, Quartile1 = 0, Quartile3 = 0;
    double InnerFence1 = 0, InnerFence3 = 0, OuterFence1 = 0, OuterFence3 = 0;
    double AdjacentPoint1 = 0, AdjacentPoint3 = 0;
};
// Quartiles at the Weibull positions (n + 1) * f, fences whiskerLength and twice that many
// interquartile ranges beyond them, the adjacent points the outermost samples inside the inner
// fences. sorted holds at least one value, ascending.
TBoxStatistics ComputeBoxStatistics(const std::vector<double>& sorted, double whiskerLength);

class TCustomBoxSeries : public TPointSeries {
    TV_CLASS(TCustomBoxSeries, TPointSeries)
public:
    explicit TCustomBoxSeries(TComponent* owner);
    ~TCustomBoxSeries() override;
    void Assign(TPersistent* source) override;

    // The samples: the mandatory value list.
    virtual TChartValueList* GetSampleValues() const { return MandatoryValueList(); }
    virtual void SetSampleValues(TChartValueList* value) { MandatoryValueList()->Assign(value); }
    double Position() const { return position_; }
    void SetPosition(double value) { Change(position_, value); }
    double WhiskerLength() const { return whiskerLength_; }
    void SetWhiskerLength(double value) { Change(whiskerLength_, value); }
    TZebPen* WhiskerPen() const { return whiskerPen_.get(); }
    void SetWhiskerPen(TZebPen* value);
    TZebPen* MedianPen() const { return medianPen_.get(); }
    void SetMedianPen(TZebPen* value);
    TSeriesPointer* MildOut() const { return mildOut_.get(); }
    void SetMildOut(TSeriesPointer* value) { mildOut_->Assign(value); }
    TSeriesPointer* ExtrOut() const { return extrOut_.get(); }
    void SetExtrOut(TSeriesPointer* value) { extrOut_->Assign(value); }
    // On: the statistics are the user's, drawn as they are and stored.
    bool UseCustomValues() const { return useCustomValues_; }
    void SetUseCustomValues(bool value) { Change(useCustomValues_, value); }

    double Median() const { return stats_.Median; }
    void SetMedian(double value) { Change(stats_.Median, value); }
    double Quartile1() const { return stats_.Quartile1; }
    void SetQuartile1(double value) { Change(stats_.Quartile1, value); }
    double Quartile3() const { return stats_.Quartile3; }
    void SetQuartile3(double value) { Change(stats_.Quartile3, value); }
    double InnerFence1() const { return stats_.InnerFence1; }
    void SetInnerFence1(double value) { Change(stats_.InnerFence1, value); }
    double InnerFence3() const { return stats_.InnerFence3; }
    void SetInnerFence3(double value) { Change(stats_.InnerFence3, value); }
    double OuterFence1() const { return stats_.OuterFence1; }
    void SetOuterFence1(double value) { Change(stats_.OuterFence1, value); }
    double OuterFence3() const { return stats_.OuterFence3; }
    void SetOuterFence3(double value) { Change(stats_.OuterFence3, value); }
    double AdjacentPoint1() const { return stats_.AdjacentPoint1; }
    void SetAdjacentPoint1(double value) { Change(stats_.AdjacentPoint1, value); }
    double AdjacentPoint3() const { return stats_.AdjacentPoint3; }
    void SetAdjacentPoint3(double value) { Change(stats_.AdjacentPoint3, value); }

    // The statistics from the samples in ascending order; the stored order stays.
    void RecalcStatistics();
    // The box in screen pixels, normalised.
    TRect BoxRect() const;
    bool IsVertical() const { return YMandatory(); }

    void CopyAppearance(TChartSeries* other) override;
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;
    // Samples and their marks stand on the box's centre line.
    int PointScreenX(int index) const override;
    int PointScreenY(int index) const override;
    int HitTest(int x, int y) override;
    double HighestX() override;
    double HighestY() override;
    double LowestX() override;
    double LowestY() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;

private:
    // The symbol a sample is drawn with: an outlier's, when visible; the others are not drawn.
    TSeriesPointer* drawnSymbol(int index) const;
    void drawBox();
    void drawMedian();
    void drawWhiskers();
    // Value axis pixel of v, and the independent axis pixel of the box's centre.
    int valuePixel(double v) const;
    int centrePixel() const;
    double extreme(bool highest, double inherited) const;

    double position_ = 0;
    double whiskerLength_ = 1.5;
    std::unique_ptr<TZebPen> whiskerPen_;
    std::unique_ptr<TZebPen> medianPen_;
    std::unique_ptr<TSeriesPointerItems> mildOut_;
    std::unique_ptr<TSeriesPointerItems> extrOut_;
    bool useCustomValues_ = false;
    TBoxStatistics stats_;
};

class TBoxSeries : public TCustomBoxSeries {
    TV_CLASS(TBoxSeries, TCustomBoxSeries)
public:
    using TCustomBoxSeries::TCustomBoxSeries;
};

class THorizBoxSeries : public TCustomBoxSeries {
    TV_CLASS(THorizBoxSeries, TCustomBoxSeries)
public:
    explicit THorizBoxSeries(TComponent* owner);
};
