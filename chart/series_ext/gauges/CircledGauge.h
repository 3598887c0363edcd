#pragma once
// The simple dial on the circled series: a segment with ticks, labels and an arc, and a needle at
// the single value that can move by redrawing only itself in inverted mode.
#include <iterator>
#include <memory>

#include "chart/series/CircledSeries.h"
#include "chart/series_ext/gauges/GaugeBase.h"

class TZebPen;

enum TGaugeShapeStyle { gsSlice, gsEllipse, gsPolygon };
inline constexpr const char* TGaugeShapeStyleNames[] = {"gsSlice", "gsEllipse", "gsPolygon"};
static_assert(std::size(TGaugeShapeStyleNames) == gsPolygon + 1);

enum THandStyle { hsLine, hsTriangle };
inline constexpr const char* THandStyleNames[] = {"hsLine", "hsTriangle"};
static_assert(std::size(THandStyleNames) == hsTriangle + 1);

class TGaugeSeries : public TCircledSeries {
    TV_CLASS(TGaugeSeries, TCircledSeries)
public:
    explicit TGaugeSeries(TComponent* owner);
    ~TGaugeSeries() override;
    void Assign(TPersistent* source) override;
    void CopyAppearance(TChartSeries* other) override;
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    double TotalAngle() const { return totalAngle_; }
    void SetTotalAngle(double value) { Change(totalAngle_, value); }
    TGaugeSeriesPointer* Center() const { return center_.get(); }
    void SetCenter(TGaugeSeriesPointer* value) { center_->Assign(value); }
    TGaugeSeriesPointer* EndPoint() const { return endPoint_.get(); }
    void SetEndPoint(TGaugeSeriesPointer* value) { endPoint_->Assign(value); }
    int HandDistance() const { return handDistance_; }
    void SetHandDistance(int value) { Change(handDistance_, value); }
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool value) { Change(fullRepaint_, value); }
    int HandWidth() const { return handWidth_; }
    void SetHandWidth(int value) { Change(handWidth_, value); }
    bool LabelsInside() const { return labelsInside_; }
    void SetLabelsInside(bool value) { Change(labelsInside_, value); }
    double Maximum() const { return maximum_; }
    void SetMaximum(double value);
    double Minimum() const { return minimum_; }
    void SetMinimum(double value);
    int MinorTickDistance() const { return minorTickDistance_; }
    void SetMinorTickDistance(int value) { Change(minorTickDistance_, value); }
    TGaugeShapeStyle ShapeStyle() const { return shapeStyle_; }
    void SetShapeStyle(TGaugeShapeStyle value);
    THandStyle HandStyle() const { return handStyle_; }
    void SetHandStyle(THandStyle value);
    TZebPen* CirclePen() const { return circlePen_.get(); }
    void SetCirclePen(TZebPen* value);
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent value) { onChange_ = std::move(value); }
    // Point 0; 0 without points.
    double Value() const;
    void SetValue(double value);

    // The needle moves by itself, drawn inverted over the last picture.
    bool XorMode() const;
    // Degrees of a value on the dial, and the point at an angle and radii round the centre.
    double AngleOf(double value) const;
    TPoint PointAt(double angle, double rx, double ry) const;
    // The needle's start and tip of the current frame.
    void NeedleEnds(TPoint& start, TPoint& tip) const;

    void PointAdded(int index) override;
    double HighestY() override { return maximum_; }
    double LowestY() override { return minimum_; }
    void BeforeDrawPoints() override;
    void DrawVisiblePoints() override;
    int HitTest(int x, int y) override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    void ApplyGallery3D(bool view3D) override;
    int DefaultSampleCount() const override { return 1; }
    void DrawHand();

private:
    TChartAxis* scaleAxis() const { return GetVertAxis(); }
    void prepareChart();
    int pointerSize(const TSeriesPointer& pointer) const;
    void drawNeedleInverted();

    double totalAngle_ = 90;
    std::unique_ptr<TGaugeSeriesPointer> center_;
    int handDistance_ = 3;
    std::unique_ptr<TGaugeSeriesPointer> endPoint_;
    bool fullRepaint_ = false;
    int handWidth_ = 0;
    bool labelsInside_ = true;
    double maximum_ = 100;
    double minimum_ = 0;
    int minorTickDistance_ = 0;
    TGaugeShapeStyle shapeStyle_ = gsSlice;
    THandStyle handStyle_ = hsLine;
    std::unique_ptr<TZebPen> circlePen_;
    TNotifyEvent onChange_;
    TCustomAxisPanel* preparedChart_ = nullptr;
    // A needle is on the picture: set by the first paint.
    bool shown_ = false;
};
