#pragma once
// An arrow between two pixel positions of the chart, flat or at a depth, optionally turned about
// its middle, filled with the tool's brush and gradient and translucent.
#include <memory>

#include "chart/canvas/CanvasTypes.h"
#include "chart/core/ChartTools.h"

class TArrowTool;
class TZebGradient;

// A point of the arrow in chart pixels, bounded to +-MaxPixelCoordinate; a change repaints the
// owner's chart.
class TPointXY : public TPersistent {
    TV_CLASS(TPointXY, TPersistent)
public:
    explicit TPointXY(TArrowTool* owner = nullptr) : owner_(owner) {}
    void Assign(TPersistent* source) override;

    int X() const { return x_; }
    void SetX(int value);
    int Y() const { return y_; }
    void SetY(int value);
    TPoint Point() const { return {x_, y_}; }

protected:
    TPersistent* GetOwner() const override;

private:
    TArrowTool* owner_;
    int x_ = 0, y_ = 0;
};

class TArrowTool : public TZebCustomTool {
    TV_CLASS(TArrowTool, TZebCustomTool)
public:
    explicit TArrowTool(TComponent* owner);
    ~TArrowTool() override;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    double Angle() const { return angle_; }
    void SetAngle(double value) { Change(angle_, value); }
    bool Draw2D() const { return draw2D_; }
    void SetDraw2D(bool value) { Change(draw2D_, value); }
    bool Filled() const { return filled_; }
    void SetFilled(bool value) { Change(filled_, value); }
    TPointXY* FromPoint() const { return from_.get(); }
    void SetFromPoint(TPointXY* value) { from_->Assign(value); }
    TPointXY* ToPoint() const { return to_.get(); }
    void SetToPoint(TPointXY* value) { to_->Assign(value); }
    TZebGradient* Gradient() const;
    void SetGradient(TZebGradient* value);
    // Pixels, bounded to +-MaxPixelCoordinate, as is Z.
    int Height() const { return height_; }
    void SetHeight(int value);
    int Width() const { return width_; }
    void SetWidth(int value);
    double Percent() const { return percent_; }
    void SetPercent(double value) { Change(percent_, value); }
    bool RotateGradient() const { return rotateGradient_; }
    void SetRotateGradient(bool value) { Change(rotateGradient_, value); }
    int Transparency() const { return transparency_; }
    void SetTransparency(int value) { Change(transparency_, value); }
    int Z() const { return z_; }
    void SetZ(int value);

    // Tail and tip in chart pixels, turned by Angle about their middle.
    void ArrowEnds(TPoint& tail, TPoint& tip) const;

private:
    double angle_ = 0;
    bool draw2D_ = false;
    bool filled_ = true;
    std::unique_ptr<TPointXY> from_, to_;
    int height_ = 20;
    int width_ = 20;
    double percent_ = 25;
    bool rotateGradient_ = true;
    int transparency_ = 0;
    int z_ = 0;
};
