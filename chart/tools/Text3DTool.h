#pragma once
// A text drawn as filled glyph outlines in the chart's 3-D projection: the outlines are taken once
// from the canvas and drawn at a depth, with an optional extra turn of the view, a shadow and an
// outline.
#include <memory>
#include <vector>

#include "chart/canvas/FloatPoints.h"
#include "chart/core/ChartTools.h"

class TZebFont;

// The text's place: X and Y start at 50, so a coordinate of 0 is stored as the Boolean "XZero"
// or "YZero" (a stored 0 would be left out as the published default and read back as 50).
class TText3DPosition : public TFloatXYZ {
    TV_CLASS(TText3DPosition, TFloatXYZ)
public:
    explicit TText3DPosition(TNotifyEvent onChange = {}) : TFloatXYZ(std::move(onChange), 50, 50, 0) {}
    bool XZero() const { return X() == 0; }
    void SetXZero(bool value)
    {
        if (value) SetX(0);
    }
    bool YZero() const { return Y() == 0; }
    void SetYZero(bool value)
    {
        if (value) SetY(0);
    }
};

class TText3DTool : public TZebCustomTool {
    TV_CLASS(TText3DTool, TZebCustomTool)
public:
    explicit TText3DTool(TComponent* owner);
    ~TText3DTool() override;
    void Assign(TPersistent* source) override;
    void ChartDrawStage(TChartDrawStage stage) override;

    const String& Text() const { return text_; }
    void SetText(const String& value);
    TZebFont* Font() const { return font_.get(); }
    void SetFont(TZebFont* value);
    TFloatXYZ* Position() const { return position_.get(); }
    void SetPosition(TFloatXYZ* value);
    TFloatXYZ* Rotation() const { return rotation_.get(); }
    void SetRotation(TFloatXYZ* value);
    double Angle() const { return angle_; }
    void SetAngle(double value);

    // The cached outline, rebuilt at the next drawing when LayoutNeeded.
    struct TFigure {
        std::vector<TPoint> Points;
        bool Hole = false;
        std::vector<int> Inner;  // the figures lying wholly inside this one
    };
    const std::vector<TFigure>& Figures() const { return figures_; }
    bool LayoutNeeded() const { return layoutNeeded_; }

private:
    void layoutChanged(TObject* sender);
    void rotationChanged(TObject* sender);
    void buildLayout();
    // offset: moves the figures before projection (the shadow).
    void drawFigures(int z, TPoint offset);

    String text_;
    std::unique_ptr<TZebFont> font_;
    std::unique_ptr<TText3DPosition> position_;
    std::unique_ptr<TFloatXYZ> rotation_;
    double angle_ = 0;
    std::vector<TFigure> figures_;
    bool layoutNeeded_ = true;
};
