#pragma once
// A bar along a straight scale, horizontal or vertical: major ticks and labels, minor ticks, value
// ranges beside the bar, a value area behind it and a triangle at the highest value written.
#include <memory>

#include "chart/series_ext/gauges/GaugeBase.h"

class TFramedBorder;
class TZebShape;

class TLinearGauge : public TCustomGaugeMinMax {
    TV_CLASS(TLinearGauge, TCustomGaugeMinMax)
public:
    explicit TLinearGauge(TComponent* owner);
    ~TLinearGauge() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value);
    TGaugeSeriesPointer* MaxValueIndicator() const { return maxValueIndicator_.get(); }
    void SetMaxValueIndicator(TGaugeSeriesPointer* value) { maxValueIndicator_->Assign(value); }
    bool UseValueColorPalette() const { return useValueColorPalette_; }
    void SetUseValueColorPalette(bool value) { Change(useValueColorPalette_, value); }
    TZebShape* ValueArea() const { return valueArea_.get(); }
    void SetValueArea(TZebShape* value);
    // Created on first read, hidden.
    TFramedBorder* Frame();
    void SetFrame(TFramedBorder* value);

    // The highest value written; not stored.
    double MaxValue = 100;
    TRect ScaleRect{};
    void SetValue(double value) override;

    TChartAxis* ScaleAxis() const override;
    // Pixels from the bar start to x; 0 on an empty scale.
    int PixelOf(double x) const;
    int BarLength() const;
    // The tick step the body uses: the axis increment, else the step the axis' labels take over
    // the bar's length, else a tenth of the range.
    double TickStep() const;
    void CalcScaleRect();

    TFramedBorder* GaugeFrame() const override { return frame_.get(); }
    void AdjustInnerBounds() override;
    void DrawVisiblePoints() override;
    void DrawFace() override;
    void DrawGaugeBody() override;
    void DrawRange(TGaugePointerRange& range) override;
    void DrawHand() override;
    void ListGalleryStyles(const std::function<void(const String&)>& add) const override;
    void ApplyGalleryStyle(int index) override;
    void ApplyGallery3D(bool view3D) override;

private:
    bool horizontal_ = true;
    bool useValueColorPalette_ = false;
    std::unique_ptr<TGaugeSeriesPointer> maxValueIndicator_;
    std::unique_ptr<TGaugeShape> valueArea_;
    std::unique_ptr<TFramedBorder> frame_;
};
