#pragma once
// A movable, resizable lens showing the chart under it enlarged, as a box or a circle; it may
// follow the mouse and the wheel changes the enlargement.
#include "chart/tools/RectangleTool.h"

class TMagnifyTool : public TRectangleTool {
    TV_CLASS(TMagnifyTool, TRectangleTool)
public:
    explicit TMagnifyTool(TComponent* owner);
    void Assign(TPersistent* source) override;
    void SetParentChart(TCustomAxisPanel* value) override;
    void ChartDrawStage(TChartDrawStage stage) override;
    void HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y) override;
    void HandleWheel(TToolWheelKind kind, int delta, int x, int y) override;

    bool Circled() const { return circled_; }
    void SetCircled(bool value) { Change(circled_, value); }
    bool FollowMouse() const { return followMouse_; }
    void SetFollowMouse(bool value) { followMouse_ = value; }
    bool MovesWithMouse() const override { return followMouse_; }
    double Percent() const { return percent_; }
    void SetPercent(double value) { Change(percent_, value); }
    bool Smooth() const { return smooth_; }
    void SetSmooth(bool value) { Change(smooth_, value); }
    int WheelZoom() const { return wheelZoom_; }
    void SetWheelZoom(int value) { wheelZoom_ = value; }

    // Enlargement limits of the wheel.
    static constexpr double MaxPercent = 100;
    static constexpr double MinPercent = 0.001;

private:
    bool circled_ = false;
    bool followMouse_ = false;
    double percent_ = 50;
    bool smooth_ = false;
    int wheelZoom_ = 5;
};
