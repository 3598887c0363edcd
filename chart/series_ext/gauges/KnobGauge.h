#pragma once
// The dial as a rotary knob: a large cap with two highlight crescents, a short triangular hand, the
// ranges as a ring round the face, and, with ActiveCenter, turning by dragging the cap.
#include <memory>
#include <vector>

#include "chart/core/ChartEvents.h"
#include "chart/series_ext/gauges/CircularGauge.h"

class TZebBrush;
class TZebGradient;

class TKnobGauge : public TCircularGauge, public IChartEventListener {
    TV_CLASS(TKnobGauge, TCircularGauge)
public:
    explicit TKnobGauge(TComponent* owner);
    ~TKnobGauge() override;
    void BeforeDestruction() override;
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;

    bool ActiveCenter() const { return activeCenter_; }
    void SetActiveCenter(bool value) { Change(activeCenter_, value); }
    bool AxisInside() const { return axisInside_; }
    void SetAxisInside(bool value) { Change(axisInside_, value); }
    // The crescents' gradient.
    TZebGradient* Highlight() const;

    // The cap as last painted: the drag handle; empty until the first paint.
    TRect CenterRect{};
    int KnobMargin = 0;
    bool Dragging = false;
    int LastX = -1, LastY = -1;
    int SavedCursor = -1;

    // The float polygon of a crescent on r from angle a to e (degrees); empty when it has no points.
    static std::vector<TPointFloat> HighlightPoints(TRect r, int a, bool flag, int e);
    void HandleChartEvent(TZebEvent& event) override;

    void InitScaleAxis() override;
    void SetupGalleryPreview() override;
    void CalcGaugeBounds() override;
    void AdjustInnerBounds() override;
    void DrawVisiblePoints() override;
    void DrawFace() override;
    void DrawGaugeBody() override;
    void DrawRange(TGaugePointerRange& range) override;
    void DrawCenter() override;
    void ApplyColorScheme(const TColor* colors, int highIndex) override;

private:
    void drawHighlight(const TRect& r, int a, bool flag, int e);
    void restoreCursor();
    void turn(int x, int y);

    bool activeCenter_ = false;
    bool axisInside_ = false;
    std::unique_ptr<TZebBrush> highlight_;
    TCustomAxisPanel* listening_ = nullptr;
};
