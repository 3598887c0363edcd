#pragma once
// Small variants of the standard series: points with drop lines to both axes, bars joined at their
// tops, floating bars from a per-point offset, candles labelled with their four prices, and bars
// filled with a picture.
#include <memory>

#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/LineSeries.h"

class TZebPen;
class TZebPicture;

class TMyPointSeries : public TPointSeries {
    TV_CLASS(TMyPointSeries, TPointSeries)
public:
    explicit TMyPointSeries(TComponent* owner);
    ~TMyPointSeries() override;
    void CopyAppearance(TChartSeries* other) override;
    TZebPen* LinesPen() const { return linesPen_.get(); }
    void SetLinesPen(TZebPen* value);
    void DrawPoint(int index) override;

private:
    std::unique_ptr<TZebPen> linesPen_;
};

class TBarJoinSeries : public TBarSeries {
    TV_CLASS(TBarJoinSeries, TBarSeries)
public:
    explicit TBarJoinSeries(TComponent* owner);
    ~TBarJoinSeries() override;
    void CopyAppearance(TChartSeries* other) override;
    TZebPen* JoinPen() const { return joinPen_.get(); }
    void SetJoinPen(TZebPen* value);
    void PrepareDraw() override;
    void PaintBarShape(int index, int first, int second) override;
    void SetupGalleryPreview() override;
    int DefaultSampleCount() const override { return 3; }

protected:
    bool BarsStayInTheirBounds() const override { return false; }

private:
    std::unique_ptr<TZebPen> joinPen_;
    bool first_ = true;
    TRect previous_{};
};

class TBar3DSeries : public TBarSeries {
    TV_CLASS(TBar3DSeries, TBarSeries)
public:
    explicit TBar3DSeries(TComponent* owner);
    TChartValueList* OffsetValues() const { return offsetValues_; }
    void SetOffsetValues(TChartValueList* value);
    int AddBar(double x, double y, double offset, const String& label = String(), TColor color = clAutomatic);
    double GetStackValue(int index) const override;
    double HighestY() override;
    double LowestY() override;
    bool OffersStackStyles() const override { return false; }
    TRect ComputeBarRect(int index) const override;
    void AddRandomPoints(int count, bool valuesOnly) override;

private:
    TChartValueList* offsetValues_;  // owned by the series' value lists
};

class TBigCandleSeries : public TCandleSeries {
    TV_CLASS(TBigCandleSeries, TCandleSeries)
public:
    explicit TBigCandleSeries(TComponent* owner);
    void Assign(TPersistent* source) override;
    int HorizGap() const { return horizGap_; }
    // Pixels, bounded to +-MaxPixelCoordinate, as is VertGap.
    void SetHorizGap(int value);
    int VertGap() const { return vertGap_; }
    void SetVertGap(int value);
    // Four marks, the open left of the candle, close, high and low right of it.
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;

private:
    int horizGap_ = 20;
    int vertGap_ = 6;
};

class TImageBarSeries : public TBarSeries {
    TV_CLASS(TImageBarSeries, TBarSeries)
public:
    explicit TImageBarSeries(TComponent* owner);
    ~TImageBarSeries() override;
    void Assign(TPersistent* source) override;
    TZebPicture* Image() const { return image_.get(); }
    void SetImage(TZebPicture* value);
    bool ImageTiled() const { return imageTiled_; }
    void SetImageTiled(bool value) { Change(imageTiled_, value); }
    bool ImageTransparent() const { return imageTransparent_; }
    void SetImageTransparent(bool value) { Change(imageTransparent_, value); }
    void PaintBarShape(int index, int first, int second) override;
    void SetupGalleryPreview() override;

private:
    std::unique_ptr<TZebPicture> image_;
    bool imageTiled_ = false;
    bool imageTransparent_ = false;
};
