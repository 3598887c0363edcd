#pragma once
// The gauge family's bases: a series whose only datum is point 0 drawn as an instrument inside
// the chart panel. TCustomGauge lays several gauges out in one chart and colours their parts
// from a 24-entry scheme; TCustomGaugeMinMax adds the scale, ticks, value ranges and the hand.
#include <array>
#include <iterator>
#include <memory>
#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/SeriesPointer.h"
#include "platform/classes/Collection.h"

class TChartAxis;
class TCustomGauge;
class TNumberAnimation;
class TZebAnimate;
class TFramedBorder;

enum TGaugePointerStyles { gpHand, gpCenter, gpTick, gpMinorTick, gpColorLine };
inline constexpr const char* TGaugePointerStylesNames[] = {"gpHand", "gpCenter", "gpTick", "gpMinorTick",
                                                           "gpColorLine"};
static_assert(std::size(TGaugePointerStylesNames) == gpColorLine + 1);

class TGaugeSeriesPointer : public TSeriesPointer {
    TV_CLASS(TGaugeSeriesPointer, TSeriesPointer)
public:
    explicit TGaugeSeriesPointer(TChartSeries* series = nullptr, TGaugePointerStyles style = gpHand);
    void Assign(TPersistent* source) override;
    // Visibility and its stored default.
    void InitVisible(bool value) { PresetVisible(value); }
    TGaugePointerStyles GaugeStyle() const { return gaugeStyle_; }
    void SetGaugeStyle(TGaugePointerStyles value);
    // A filled quadrilateral for ticks; otherwise the symbol at the anchor (a dot for minor ticks).
    void DrawGaugeShape(const std::array<TPoint, 4>& quad, TPoint anchor);
    // The symbol in the plane of the screen, as the rest of a gauge is drawn whatever the chart's
    // view.
    void DrawFlatAt(int x, int y) { DrawFlatAt(x, y, HorizSize(), VertSize()); }
    // The same at other half sizes.
    void DrawFlatAt(int x, int y, int horizSize, int vertSize);

private:
    TGaugePointerStyles gaugeStyle_;
};

class TGaugePointerRange : public TGaugeSeriesPointer {
    TV_CLASS(TGaugePointerRange, TGaugeSeriesPointer)
public:
    explicit TGaugePointerRange(TChartSeries* series = nullptr);
    void Assign(TPersistent* source) override;
    // Both ends as set: drawing clips them to the gauge's scale.
    double StartValue() const { return startValue_; }
    void SetStartValue(double value);
    double EndValue() const { return endValue_; }
    void SetEndValue(double value);
    int Position() const { return position_; }
    void SetPosition(int value);
    bool Spiralled() const { return spiralled_; }
    void SetSpiralled(bool value);
    // Float points of the band between the two angles (degrees) inside rect; empty when the span
    // is one degree or less.
    std::vector<TPointFloat> ArcBandPoints(const TRect& rect, double endAngle, double startAngle) const;
    void DrawArcBand(const TRect& rect, double endAngle, double startAngle);

private:
    double startValue_ = 0;
    double endValue_ = 0;
    int position_ = 50;
    bool spiralled_ = true;
};

class TGaugeRange : public TCollectionItem {
    TV_CLASS(TGaugeRange, TCollectionItem)
public:
    explicit TGaugeRange(TCollection* collection);
    ~TGaugeRange() override;
    void Assign(TPersistent* source) override;
    TGaugePointerRange* Format() const { return format_.get(); }
    void SetFormat(TGaugePointerRange* value) { format_->Assign(value); }
    double StartValue() const { return format_->StartValue(); }
    void SetStartValue(double value) { format_->SetStartValue(value); }
    double EndValue() const { return format_->EndValue(); }
    void SetEndValue(double value) { format_->SetEndValue(value); }

private:
    std::unique_ptr<TGaugePointerRange> format_;
};

class TGaugeRanges : public TOwnedCollection {
    TV_CLASS(TGaugeRanges, TOwnedCollection)
public:
    explicit TGaugeRanges(TCustomGauge* gauge = nullptr);
    TCustomGauge* Gauge() const { return gauge_; }
    TGaugeRange* Range(int index) const { return static_cast<TGaugeRange*>(Items(index)); }
    TGaugeRange* AddRange(TColor color);

private:
    TCustomGauge* gauge_;
};

// A shape a gauge draws itself; its gradient is its brush's and travels there.
class TGaugeShape : public TZebShape {
    TV_CLASS(TGaugeShape, TZebShape)
public:
    TGaugeShape() = default;
};

// The face of a gauge: hidden by default; a colour scheme shows its bottom-to-top gradient.
class TGaugeFace : public TGaugeShape {
    TV_CLASS(TGaugeFace, TGaugeShape)
public:
    TGaugeFace();
};

using TGaugeColorScheme = std::array<TColor, 24>;
// The built-in schemes.
extern const TGaugeColorScheme GaugeSchemeLCD;
extern const TGaugeColorScheme GaugeSchemeLED;
extern const TGaugeColorScheme GaugeSchemeMinMax;
extern const TGaugeColorScheme GaugeSchemeKnob;

class TCustomGauge : public TChartSeries {
    TV_CLASS(TCustomGauge, TChartSeries)
public:
    explicit TCustomGauge(TComponent* owner);
    ~TCustomGauge() override;
    void Assign(TPersistent* source) override;

    // Point 0; 0 once the points were cleared.
    double Value() const;
    void SetValueProp(double value) { SetValue(value); }
    virtual void SetValue(double value);
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent value) { onChange_ = std::move(value); }

    // Hidden until shown; drawn in InnerBounds under the scale.
    TZebShape* Face() const { return face_.get(); }
    void SetFace(TZebShape* value);
    void ApplyGallery3D(bool view3D) override;

    // Not empty: the whole gauge, no automatic layout.
    TRect CustomBounds{};
    TRect GaugeBounds{};
    TRect InnerBounds{};
    bool IsRound = false;
    // The gallery shows the gauge without its value animation.
    bool NoPreviewAnimation = false;
    // The gallery's value animation and its player, components of the gauge made by the first
    // preview; none until then.
    TNumberAnimation* PreviewAnimation() const { return previewAnimation_; }
    TZebAnimate* PreviewPlayer() const { return previewPlayer_; }
    void SetupGalleryPreview() override;

    const std::vector<TColor>& ColorScheme() const { return colorScheme_; }
    virtual void ApplyColorScheme(const TColor* colors, int highIndex);
    void ApplyScheme(const TGaugeColorScheme& scheme) { ApplyColorScheme(scheme.data(), 23); }
    // Entry i, the last past the end, the chart palette without a scheme.
    TColor SchemeColor(int index) const;

    // The frame painted around GaugeBounds; none in the base.
    virtual TFramedBorder* GaugeFrame() const { return nullptr; }
    virtual void CalcGaugeBounds();
    virtual void DrawFace();
    virtual void AdjustInnerBounds();
    void DrawVisiblePoints() override;
    int HitTest(int x, int y) override;
    bool DependsOnAxes() const override { return false; }
    int DefaultSampleCount() const override { return 1; }

    void SetParentChart(TCustomAxisPanel* value) override;

protected:
    // The face gradient's colours and visibility as they are now become its stored defaults: a
    // constructor's scheme is what a file leaves out.
    void KeepFaceGradientAsDefault();

    std::vector<TColor> colorScheme_;

private:
    std::unique_ptr<TGaugeFace> face_;
    TNumberAnimation* previewAnimation_ = nullptr;
    TZebAnimate* previewPlayer_ = nullptr;
    TNotifyEvent onChange_;
};

class TCustomGaugeMinMax : public TCustomGauge {
    TV_CLASS(TCustomGaugeMinMax, TCustomGauge)
public:
    explicit TCustomGaugeMinMax(TComponent* owner);
    ~TCustomGaugeMinMax() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    // The chart axis lending the gauge its scale settings.
    virtual TChartAxis* ScaleAxis() const;
    // Gives the scale axis the gauge's look: line, title and bold labels in the scheme's colours;
    // once per gauge, when it first gets a chart outside loading.
    virtual void InitScaleAxis();
    bool ScaleInitialised = false;

    double Maximum() const { return maximum_; }
    void SetMaximum(double value) { Change(maximum_, value); }
    double Minimum() const { return minimum_; }
    virtual void SetMinimum(double value) { Change(minimum_, value); }
    void SetMinimumProp(double value) { SetMinimum(value); }
    int MinorTickDistance() const { return minorTickDistance_; }
    void SetMinorTickDistance(int value) { Change(minorTickDistance_, value); }
    bool AllowDrag() const { return allowDrag_; }
    void SetAllowDrag(bool value) { allowDrag_ = value; }
    TGaugeSeriesPointer* Hand() const { return hand_.get(); }
    void SetHand(TGaugeSeriesPointer* value) { hand_->Assign(value); }
    TGaugeSeriesPointer* Ticks() const { return ticks_.get(); }
    void SetTicks(TGaugeSeriesPointer* value) { ticks_->Assign(value); }
    TGaugeSeriesPointer* MinorTicks() const { return minorTicks_.get(); }
    void SetMinorTicks(TGaugeSeriesPointer* value) { minorTicks_->Assign(value); }
    TGaugeRanges* Ranges() const { return ranges_.get(); }
    void SetRanges(TGaugeRanges* value);
    TGaugeRanges* AxisRanges() const { return axisRanges_.get(); }
    // Item 0 and 1 of Ranges, created green and red on first read.
    TGaugePointerRange* GreenLine();
    void SetGreenLine(TGaugePointerRange* value) { GreenLine()->Assign(value); }
    TGaugePointerRange* RedLine();
    void SetRedLine(TGaugePointerRange* value) { RedLine()->Assign(value); }
    bool IsRangesStored() const { return ranges_->Count() > 0; }

    double ValueRange = 100;

    void ApplyColorScheme(const TColor* colors, int highIndex) override;
    void AdjustInnerBounds() override;
    void DrawVisiblePoints() override;
    void AddRandomPoints(int count, bool valuesOnly) override;
    void SetupGalleryPreview() override;
    virtual void DrawGaugeBody() {}
    virtual void DrawRange(TGaugePointerRange& range) { (void)range; }
    virtual void DrawHand() {}
    void DrawRanges();
    // The step of the axis' own labels over Minimum .. Maximum spread on length pixels: the axis
    // takes that range and length for it.
    double AxisLabelStep(TChartAxis& axis, int length) const;
    void StyleColorLine(TGaugePointerRange& range, TColor a, TColor b, TColor c);

private:
    bool allowDrag_ = true;
    double maximum_ = 100;
    double minimum_ = 0;
    int minorTickDistance_ = 0;
    std::unique_ptr<TGaugeRanges> axisRanges_;
    std::unique_ptr<TGaugeSeriesPointer> hand_;
    std::unique_ptr<TGaugeSeriesPointer> minorTicks_;
    std::unique_ptr<TGaugeRanges> ranges_;
    std::unique_ptr<TGaugeSeriesPointer> ticks_;
};
