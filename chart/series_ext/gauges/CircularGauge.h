#pragma once
// A dial: circular frame, arc scale with trapezoid ticks, dot minor ticks and labels, coloured
// range bands, any number of hands, an end-point symbol at the first hand's tip and a centre cap.
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "chart/series_ext/gauges/GaugeBase.h"

class TCircularFrame;
class TFramedBorder;
class TLinearGauge;
class TNumericGauge;

// A hand: its tail reaches Distance percent of the radius behind the centre, its tip Offset
// percent in front.
class TGaugeHand : public TGaugeSeriesPointer {
    TV_CLASS(TGaugeHand, TGaugeSeriesPointer)
public:
    explicit TGaugeHand(TChartSeries* series = nullptr);
    void Assign(TPersistent* source) override;
    int Distance() const { return distance_; }
    void SetDistance(int value);
    int Offset() const { return offset_; }
    void SetOffset(int value);
    double Value() const { return value_; }
    void SetValue(double value);

private:
    int distance_ = 30;
    int offset_ = 80;
    double value_ = 0;
};

class TGaugeHandItem : public TCollectionItem {
    TV_CLASS(TGaugeHandItem, TCollectionItem)
public:
    explicit TGaugeHandItem(TCollection* collection);
    ~TGaugeHandItem() override;
    void Assign(TPersistent* source) override;
    TGaugeHand* Format() const { return format_.get(); }
    void SetFormat(TGaugeHand* value) { format_->Assign(value); }
    double Value() const { return format_->Value(); }
    void SetValue(double value) { format_->SetValue(value); }

private:
    std::unique_ptr<TGaugeHand> format_;
};

class TGaugeHands : public TOwnedCollection {
    TV_CLASS(TGaugeHands, TOwnedCollection)
public:
    explicit TGaugeHands(TChartSeries* gauge = nullptr);
    TChartSeries* Gauge() const { return gauge_; }
    TGaugeHandItem* Hand(int index) const { return static_cast<TGaugeHandItem*>(Items(index)); }
    TGaugeHandItem* AddHand(double value);

private:
    TChartSeries* gauge_;
};

class TCircularGauge : public TCustomGaugeMinMax {
    TV_CLASS(TCircularGauge, TCustomGaugeMinMax)
public:
    explicit TCircularGauge(TComponent* owner);
    ~TCircularGauge() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    // The inner gauges are parts of the dial: hidden with it, back as they were when it shows.
    void SetActive(bool value) override;

    TGaugeSeriesPointer* Center() const { return center_.get(); }
    void SetCenter(TGaugeSeriesPointer* value) { center_->Assign(value); }
    TGaugeSeriesPointer* EndPoint() const { return endPoint_.get(); }
    void SetEndPoint(TGaugeSeriesPointer* value) { endPoint_->Assign(value); }
    // Created on first read with one hand at 0.
    TGaugeHands* Hands();
    void SetHands(TGaugeHands* value);
    bool HasHands() const { return hands_ != nullptr; }
    // The first hand's format; a hand is added when there is none.
    TGaugeHand* FirstHand();
    void SetFirstHand(TGaugeHand* value);
    int HandOffset() { return FirstHand()->Offset(); }
    void SetHandOffset(int value) { FirstHand()->SetOffset(value); }
    TFramedBorder* Frame() const;
    void SetFrame(TFramedBorder* value);
    int DisplayTotalAngle() const;
    void SetDisplayTotalAngle(int value);
    int DisplayRotationAngle() const;
    void SetDisplayRotationAngle(int value);

    bool AutoPositionLinearGauge() const { return autoPositionLinear_; }
    void SetAutoPositionLinearGauge(bool value) { Change(autoPositionLinear_, value); }
    bool AutoValueLinearGauge() const { return autoValueLinear_; }
    void SetAutoValueLinearGauge(bool value) { Change(autoValueLinear_, value); }
    // A vertical linear gauge inside the dial, made on first read, inactive until the caller
    // activates it; a hidden series of the dial's chart on two axes of its own, freed with the dial.
    TLinearGauge* InnerLinearGauge();
    bool HasInnerLinearGauge() const { return innerLinear_ != nullptr; }
    // Where the inner linear gauge goes inside InnerBounds.
    TRect InnerLinearBounds(bool horizontal) const;

    bool AutoPositionNumericGauge() const { return autoPositionNumeric_; }
    void SetAutoPositionNumericGauge(bool value) { Change(autoPositionNumeric_, value); }
    bool AutoValueNumericGauge() const { return autoValueNumeric_; }
    void SetAutoValueNumericGauge(bool value) { Change(autoValueNumeric_, value); }
    // A read-out of the value alone, made and kept like the inner linear gauge.
    TNumericGauge* InnerNumericGauge();
    bool HasInnerNumericGauge() const { return innerNumeric_ != nullptr; }
    TRect InnerNumericBounds() const;

    bool Circled() const { return circled_; }
    void SetCircled(bool value);
    bool LabelsInside() const { return labelsInside_; }
    void SetLabelsInside(bool value) { Change(labelsInside_, value); }
    bool RotateLabels() const { return rotateLabels_; }
    void SetRotateLabels(bool value) { Change(rotateLabels_, value); }
    bool FillToSemiCircle() const { return fillToSemiCircle_; }
    void SetFillToSemiCircle(bool value) { Change(fillToSemiCircle_, value); }
    double TotalAngle() const { return totalAngle_; }
    // Kept within [0, 360].
    void SetTotalAngle(double value);
    double RotationAngle() const { return rotationAngle_; }
    void SetRotationAngle(double value) { Change(rotationAngle_, value); }

    void SetMinimum(double value) override;
    void InitScaleAxis() override;
    void DrawVisiblePoints() override;
    void Notification(TComponent* component, TOperation operation) override;

    // Recomputed before every paint.
    int XRadius = 0, YRadius = 0;
    TPoint CenterPoint{};
    // How far the centre cap may reach without covering a label; the scale's drawing sets it.
    double CenterRoom = std::numeric_limits<double>::max();
    double StartAngle = 30;

    // Degrees of the value offset x above Minimum, and of a value.
    double AngleOf(double x) const;
    double AngleOfValue(double value) const;
    TPoint PointAt(double angle, double rx, double ry) const;
    int PercentOfRadius(double percent) const;
    // The length of the major ticks: theirs, but no more than a fifth of the radius on a small dial.
    double TickLength() const;
    TPoint RadialPoint(double percent, double angle) const;
    // The polygon of a hand at angle whose tail and tip lie at the given distances.
    std::vector<TPoint> HandPolygon(const TGaugeHand& hand, double angle, int tail, TPoint tip) const;
    // The value offsets where major ticks and labels go.
    std::vector<double> TickOffsets(double step) const;
    // The axis increment, else the finest step of 1, 2, 5 times a power of ten at which no two
    // labels of a scale of radii rx, ry meet, neighbours or not, a last label that meets the first being
    // left out (the widest, the whole range, when none is fine); the axis' own step over the arc
    // when labels are hidden. At least a thousandth of the range.
    double LabelStep(int rx, int ry) const;
    virtual String FormatValueText(double value) const;

    TFramedBorder* GaugeFrame() const override;
    void CalcGaugeBounds() override;
    void AdjustInnerBounds() override;
    void DrawFace() override;
    void DrawRange(TGaugePointerRange& range) override;
    void DrawGaugeBody() override;
    void DrawHand() override;
    virtual void DrawCenter();
    void ApplyColorScheme(const TColor* colors, int highIndex) override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;

private:
    void calcRadii();
    void bindInnerGauge(TCustomGauge& gauge);
    template <class G>
    void releaseInnerGauge(G*& gauge);
    void drawOneHand(TGaugeHand& hand);
    // Where the label at angle of a scale of radii rx, ry is drawn (top centre of its text).
    TPoint labelAnchor(double angle, double rx, double ry, int textHeight) const;
    // The box the label at an offset covers, as drawn.
    std::array<std::array<double, 2>, 4> labelQuad(double offset, double rx, double ry, int textHeight) const;
    // Whether two neighbours among the labels at the offsets, in order, meet. Each label is
    // measured as the walk reaches it: a step whose first labels meet costs those alone.
    bool labelsMeet(const std::vector<double>& offsets, double rx, double ry, int textHeight) const;

    std::unique_ptr<TGaugeSeriesPointer> center_;
    std::unique_ptr<TGaugeSeriesPointer> endPoint_;
    std::unique_ptr<TGaugeHands> hands_;
    std::unique_ptr<TCircularFrame> frame_;
    TLinearGauge* innerLinear_ = nullptr;  // owned as a component
    bool autoPositionLinear_ = true;
    bool autoValueLinear_ = true;
    TNumericGauge* innerNumeric_ = nullptr;  // owned as a component
    // The inner gauges shown when the dial was hidden.
    bool innerLinearShown_ = false, innerNumericShown_ = false;
    bool autoPositionNumeric_ = true;
    bool autoValueNumeric_ = true;
    bool circled_ = true;
    bool labelsInside_ = true;
    bool rotateLabels_ = true;
    bool fillToSemiCircle_ = true;
    double totalAngle_ = 300;
    double rotationAngle_ = 0;
};
