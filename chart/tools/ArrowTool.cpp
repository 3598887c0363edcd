/*
 * Draws an arrow between two stored pixel positions once the rest of the chart is drawn. ArrowEnds
 * turns the stored points into the tail and tip to draw, leaving the points themselves unturned,
 * so Angle can change repeatedly without rounding errors adding up. ChartDrawStage then sets pen,
 * brush and gradient on the canvas, picks the flat or the 3D form, and wraps the drawing in a
 * blend when the arrow is translucent. Each end point reports its changes to the chart through its
 * owning tool.
 */
#include "chart/tools/ArrowTool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"

namespace {

class TArrowToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TArrowToolEditor"; }
    String GalleryName() const override { return "Arrow"; }
    String GalleryHint() const override { return "Draw arrows at any angle, size and position."; }
};

}  // namespace

TV_PUBLISHED(TPointXY)
{
    Prop("X", &TPointXY::X, &TPointXY::SetX, 0);
    Prop("Y", &TPointXY::Y, &TPointXY::SetY, 0);
}

TV_PUBLISHED_AS(TArrowTool, TArrowToolClass)
{
    // The defaults given below repeat the field initialisers in the class; change both together.
    Prop("Brush", &TArrowTool::Brush, &TArrowTool::SetBrush);
    Prop("Pen", &TArrowTool::Pen, &TArrowTool::SetPen);
    Prop("Angle", &TArrowTool::Angle, &TArrowTool::SetAngle, 0.0);
    Prop("Draw2D", &TArrowTool::Draw2D, &TArrowTool::SetDraw2D, false);
    Prop("Filled", &TArrowTool::Filled, &TArrowTool::SetFilled, true);
    Prop("FromPoint", &TArrowTool::FromPoint, &TArrowTool::SetFromPoint);
    Prop("Gradient", &TArrowTool::Gradient, &TArrowTool::SetGradient).Stored(false);
    Prop("Height", &TArrowTool::Height, &TArrowTool::SetHeight, 20);
    Prop("ParentChart", &TArrowTool::ParentChart, &TArrowTool::SetParentChart).Stored(false);
    Prop("Percent", &TArrowTool::Percent, &TArrowTool::SetPercent, 25.0);
    Prop("RotateGradient", &TArrowTool::RotateGradient, &TArrowTool::SetRotateGradient, true);
    Prop("ToPoint", &TArrowTool::ToPoint, &TArrowTool::SetToPoint);
    Prop("Transparency", &TArrowTool::Transparency, &TArrowTool::SetTransparency, 0);
    Prop("Width", &TArrowTool::Width, &TArrowTool::SetWidth, 20);
    Prop("Z", &TArrowTool::Z, &TArrowTool::SetZ, 0);
}

// ---- point ----

void TPointXY::Assign(TPersistent* source)
{
    auto* p = dynamic_cast<TPointXY*>(source);
    // Sources of another type go to the inherited Assign. The owner is not copied, so a point
    // keeps reporting to its own tool.
    if (!p) return inherited::Assign(source);
    SetX(p->x_);
    SetY(p->y_);
}

void TPointXY::SetX(int value)
{
    // The value is bounded before it is compared, so setting an out-of-range value twice repaints
    // once. A point made without a tool has no chart to repaint.
    if (AssignIfChanged(x_, BoundedPixels(value)) && owner_) owner_->InvalidateChart();
}

void TPointXY::SetY(int value)
{
    if (AssignIfChanged(y_, BoundedPixels(value)) && owner_) owner_->InvalidateChart();
}

TPersistent* TPointXY::GetOwner() const { return owner_; }

// ---- tool ----

TArrowTool::TArrowTool(TComponent* owner)
    : TZebCustomTool(owner), from_(std::make_unique<TPointXY>(this)), to_(std::make_unique<TPointXY>(this))
{
}

TArrowTool::~TArrowTool() = default;

void TArrowTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TArrowTool*>(source)) {
        angle_ = s->angle_;
        draw2D_ = s->draw2D_;
        filled_ = s->filled_;
        // Copies coordinates into the existing point objects; sharing the source's pointers would
        // give them two owners.
        from_->Assign(s->from_.get());
        to_->Assign(s->to_.get());
        height_ = s->height_;
        width_ = s->width_;
        percent_ = s->percent_;
        rotateGradient_ = s->rotateGradient_;
        transparency_ = s->transparency_;
        z_ = s->z_;
    }
    TZebCustomTool::Assign(source);
}

void TArrowTool::SetHeight(int value) { Change(height_, BoundedPixels(value)); }
void TArrowTool::SetWidth(int value) { Change(width_, BoundedPixels(value)); }
void TArrowTool::SetZ(int value) { Change(z_, BoundedPixels(value)); }

// The tool keeps no gradient of its own: reading and writing both go to the brush's.
TZebGradient* TArrowTool::Gradient() const { return Brush()->Gradient(); }

void TArrowTool::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

void TArrowTool::ArrowEnds(TPoint& tail, TPoint& tip) const
{
    tail = from_->Point();
    tip = to_->Point();
    if (angle_ == 0) return;
    // Integer division can put the centre half a pixel off the true middle; both ends turn about
    // this same centre.
    const int cx = (tail.X + tip.X) / 2, cy = (tail.Y + tip.Y) / 2;
    const double a = angle_ * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    // Screen Y grows downward: a positive angle turns counter-clockwise as seen.
    auto turn = [&](TPoint p) {
        // With Angle 90, tail (0, 0) and tip (100, 0), the centre is (50, 0), cosine 0 and sine 1:
        // the tail becomes (50, 50) and the tip (50, -50), so the arrow points up on screen.
        const double dx = p.X - cx, dy = p.Y - cy;
        return TPoint{cx + RoundHalfEven(c * dx + s * dy), cy + RoundHalfEven(-s * dx + c * dy)};
    };
    tail = turn(tail);
    tip = turn(tip);
}

void TArrowTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    if (stage != cdsEnd || !chart || !Active()) return;
    TPoint tail, tip;
    ArrowEnds(tail, tip);
    // Coinciding ends give no direction to draw in. The check follows the turning because rounding
    // may bring very close ends together.
    if (tail == tip) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    canvas.UsePen(*Pen());
    canvas.UseBrush(*Brush());
    // Must come after UseBrush, since it works on the gradient the canvas holds for the current
    // brush. The angle is subtracted to turn the gradient along with the arrow.
    if (TZebGradient* g = canvas.GetBrushGradient(); rotateGradient_ && angle_ != 0 && g && g->Visible())
        g->SetAngle(g->Angle() - RoundHalfEven(angle_));
    const bool flat = draw2D_ || !chart->View3D();
    const std::vector<TPoint> points = flat ? TZebCanvas::CalcArrowPoints(tail, tip, height_, width_, percent_)
                                            : canvas.CalcArrowPointsAtZ(tail, tip, z_, height_, width_, percent_);
    TZebBlend* blend = nullptr;
    if (transparency_ > 0) {
        TRect r;
        // Only a canvas without alpha support is given the area to blend, taken from the arrow's
        // outline; otherwise the rectangle stays at its default. Right and bottom grow by one to
        // take in the outermost pixels, so points reaching x = 30 give Right = 31.
        if (!canvas.SupportsAlpha()) {
            r = BoundsOfPointArray(points);
            ++r.Right, ++r.Bottom;
        }
        blend = canvas.StartBlend(r, static_cast<TZebTransparency>(transparency_));
    }
    // In 3D the arrow is ten units deep, centred on Z: a Z of 20 spans 15 to 25.
    if (flat)
        canvas.DrawArrow(filled_, tail, tip, height_, width_, percent_);
    else
        canvas.DrawArrowAtZ(filled_, tail, tip, width_, height_, z_ + 5, z_ - 5, percent_);
    // Closes the blend opened above; everything drawn between the two calls belongs to it.
    if (blend) canvas.FinishBlend(blend);
}
