#pragma once
// Points in 3-D: a pointer symbol at (X, Y, Z) joined to the previous point by a 3-D line, with an
// optional base line down to the vertical axis. The bubble series sizes each symbol by a radius in
// axis units and gives it a depth of its own.
#include <memory>

#include "chart/core/SeriesPointer.h"
#include "chart/series_ext/grid3d/PaletteSeries.h"
#include "chart/series/CustomSeries.h"

class TPoint3DSeries;
using TSeriesClickPointer3DEvent = TMethodEvent<void(TPoint3DSeries* Sender, int ValueIndex, int X, int Y)>;

class TPoint3DSeries : public TCustom3DPaletteSeries {
    TV_CLASS(TPoint3DSeries, TCustom3DPaletteSeries)
public:
    explicit TPoint3DSeries(TComponent* owner);
    ~TPoint3DSeries() override;
    void CopyAppearance(TChartSeries* other) override;

    TZebPen* BaseLine() const { return baseLine_.get(); }
    void SetBaseLine(TZebPen* value);
    double DepthSize() const { return depthSize_; }
    void SetDepthSize(double value) { Change(depthSize_, value); }
    TZebPen* LinePen() const { return Pen(); }
    void SetLinePen(TZebPen* value) { SetPen(value); }
    int LineTransparency() const { return lineTransparency_; }
    void SetLineTransparency(int value) { Change(lineTransparency_, value); }
    TSeriesPointer* Pointer() const { return pointer_.get(); }
    void SetPointer(TSeriesPointer* value);
    const TSeriesClickPointer3DEvent& OnClickPointer() const { return onClickPointer_; }
    void SetOnClickPointer(TSeriesClickPointer3DEvent value) { onClickPointer_ = std::move(value); }
    const TOnGetPointerStyle& OnGetPointerStyle() const { return onGetPointerStyle_; }
    void SetOnGetPointerStyle(TOnGetPointerStyle value) { onGetPointerStyle_ = std::move(value); }

    // The depth range of one point (the series' front, middle and back depth while it draws).
    virtual void CalcPointDepth(int index);
    virtual int PointHalfDepth(int index) const;
    virtual bool OffersFlatStyle() const { return true; }
    // Whether the mouse lies on the symbol of point index drawn at (x, y).
    bool IsOverPointer(int index, int x, int y, int mouseX, int mouseY);
    using TChartSeries::IsOverPointer;

    void MeasureHorizMargins(int& left, int& right) const override;
    void MeasureVertMargins(int& top, int& bottom) const override;
    double HighestZ() override { return ZValues()->Highest() + depthSize_; }
    bool HasClickHandlers() const override;
    void FirePointClick(int index, TMouseButton button, TShiftState shift, int x, int y) override;
    int HitTest(int x, int y) override;
    void FillLegendSymbol(int index, const TRect& rect) override;
    void DrawPointMark(int index, const String& text, TSeriesMarkPosition& position) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void DrawVisiblePoints() override;
    void DrawPoint(int index) override;

private:
    bool mayJoin(int index) const;
    TSeriesPointerStyle styleOf(int index);

    std::unique_ptr<TSeriesPointer> pointer_;
    std::unique_ptr<TZebPen> baseLine_;
    double depthSize_ = 0;
    int lineTransparency_ = 0;
    TSeriesClickPointer3DEvent onClickPointer_;
    TOnGetPointerStyle onGetPointerStyle_;
    TPoint3D last_{};
};

class TBubble3DSeries : public TPoint3DSeries {
    TV_CLASS(TBubble3DSeries, TPoint3DSeries)
public:
    explicit TBubble3DSeries(TComponent* owner);

    TChartValueList* RadiusValues() const { return radius_; }
    void SetRadiusValues(TChartValueList* value) { radius_->Assign(value); }
    int InsertBubble(double x, double y, double z, double radius, const String& label = String(),
                     TColor color = clAutomatic);

    void CalcPointDepth(int index) override;
    int PointHalfDepth(int index) const override;
    bool OffersFlatStyle() const override { return false; }
    bool AcceptsSourceSeries(const TChartSeries* series) const override;
    double LowestY() override;
    double HighestY() override;
    double LowestZ() override;
    double HighestZ() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    void DrawPoint(int index) override;
    // Bubbles at either end of the horizontal axis are drawn whole: the plot makes room for them.
    void MeasureAxisOverhang(const TChartAxis& axis, TRect& margins) const override;

private:
    TChartValueList* radius_;
};
