#pragma once
// A light over the chart: a picture filter darkening each pixel with its distance from a light
// point, and the tool that runs it over a bitmap of the chart at one stage of the drawing.
#include <iterator>
#include <memory>

#include "chart/canvas/Filters.h"
#include "chart/core/ChartTools.h"

class TBitmap;

enum TLightStyle { lsLinear, lsSpotLight };
inline constexpr const char* TLightStyleNames[] = {"lsLinear", "lsSpotLight"};
static_assert(std::size(TLightStyleNames) == lsSpotLight + 1);

enum TLightDrawStyle { ldsAfterChart, ldsBeforeChart, ldsAfterSeries, ldsBeforeSeries, ldsBeforeAxes };
inline constexpr const char* TLightDrawStyleNames[] = {"ldsAfterChart", "ldsBeforeChart", "ldsAfterSeries",
                                                       "ldsBeforeSeries", "ldsBeforeAxes"};
static_assert(std::size(TLightDrawStyleNames) == ldsBeforeAxes + 1);

// Works on 24-bit pixels, or on 32-bit ones as they are (alpha kept). Left or Top -1 put the light at the bitmap's
// centre on that axis.
class TLightFilter : public TZebFilter {
    TV_CLASS(TLightFilter, TZebFilter)
public:
    explicit TLightFilter(TCollection* collection);
    void Assign(TPersistent* source) override;
    void Apply(TBitmap& bitmap, const TRect& rect) override;
    void BuildEditor(IOptionBuilder& builder, TNotifyEvent onChange) override;
    String GetDescription() const override;

    int Factor() const { return factor_; }
    void SetFactor(int value) { factor_ = value; }
    // The light's pixel, bounded to +-MaxPixelCoordinate.
    int Left() const { return left_; }
    void SetLeft(int value);
    int Top() const { return top_; }
    void SetTop(int value);
    TLightStyle Style() const { return style_; }
    void SetStyle(TLightStyle value) { style_ = value; }

    // How much a pixel distance away from the light loses per channel in a bitmap of width x
    // height.
    int Darkening(double distance, int width, int height) const;

private:
    int factor_ = 10;
    int left_ = -1;
    int top_ = -1;
    TLightStyle style_ = lsLinear;
};

class TLightTool : public TZebCustomTool {
    TV_CLASS(TLightTool, TZebCustomTool)
public:
    explicit TLightTool(TComponent* owner);
    ~TLightTool() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;

    TLightDrawStyle DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(TLightDrawStyle value) { Change(drawStyle_, value); }
    bool FollowMouse() const { return followMouse_; }
    void SetFollowMouse(bool value) { followMouse_ = value; }
    int Factor() const { return filter_->Factor(); }
    void SetFactor(int value);
    int Left() const { return filter_->Left(); }
    void SetLeft(int value);
    int Top() const { return filter_->Top(); }
    void SetTop(int value);
    TLightStyle Style() const { return filter_->Style(); }
    void SetStyle(TLightStyle value);

    TLightFilter& Filter() const { return *filter_; }
    // The lit picture of the last effect (the canvas's own buffer when it was lit in place); null
    // once the next stage of a drawing starts, and null when the borrowed buffer is no longer
    // the chart's current one at the chart's size.
    TBitmap* Bitmap() const;

private:
    void lightChart(TCustomAxisPanel& chart);

    std::unique_ptr<TLightFilter> filter_;
    std::unique_ptr<TBitmap> bitmap_;  // a copy of the drawing, when it could not be lit in place
    TBitmap* lit_ = nullptr;
    TLightDrawStyle drawStyle_ = ldsAfterChart;
    bool followMouse_ = false;
    bool lighting_ = false;  // the effect is running (making the bitmap draws the chart again)
};
