/*
 * Turns mouse drags into changes of a chart's 3-D view angles and lets the motion run on after
 * release. HandleMouse starts a drag on the chosen button, converts each move to degree steps and
 * passes them to Rotate; the last steps stay in rotationStep_ and elevationStep_. With a visible
 * pen the chart's automatic repaint is held back and an inverted box stands in for it until
 * release. Afterwards inertiaTick repeats the stored steps, while ChartDrawStage shrinks them and
 * stops the timer once both are near 0.
 */
#include "chart/tools/RotateTool.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/SystemRoutines.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/forms/ExtCtrls.h"

namespace {

class TRotateToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TRotateToolEditor"; }
    String GalleryName() const override { return TxtRotate2; }
    String GalleryHint() const override { return TxtAllowsRotatingChartDraggingWith; }
};

// Corrects by a single turn, which is enough while a step stays below 360: 350 + 20 gives 10, and
// 5 - 10 gives 355. Exactly 360 is left as it is.
double wrap(double v) { return v > 360 ? v - 360 : v < 0 ? v + 360 : v; }

// Steps this close to 0 count as rest.
constexpr double restStep = 0.01;

}  // namespace

TV_PUBLISHED_AS(TRotateTool, TRotateToolClass)
{
    // The defaults repeat the field initialisers in the header, such as 50 for Speed, so a change
    // to one needs the same change to the other.
    PropEnum("Button", &TRotateTool::Button, &TRotateTool::SetButton, mbLeft, TMouseButtonNames);
    PropCursor("Cursor", &TRotateTool::Cursor, &TRotateTool::SetCursor, crHandPoint);
    Prop("Inertia", &TRotateTool::Inertia, &TRotateTool::SetInertia, 0);
    Prop("Inverted", &TRotateTool::Inverted, &TRotateTool::SetInverted, false);
    Prop("Pen", &TRotateTool::Pen, &TRotateTool::SetPen);
    Prop("Speed", &TRotateTool::Speed, &TRotateTool::SetSpeed, 50);
    PropEnum("Style", &TRotateTool::Style, &TRotateTool::SetStyle, rsAll, TRotateToolStylesNames);
    Prop("OnRotate", &TRotateTool::OnRotate, &TRotateTool::SetOnRotate);
}

TRotateTool::TRotateTool(TComponent* owner) : TZebCustomTool(owner)
{
    // No outline is drawn until the pen is made visible. The inverting mode lets drawOutline erase
    // a box by drawing it a second time.
    Pen()->InitVisible(false);
    Pen()->SetMode(pmXor);
    Pen()->SetColor(clWhite);
}

// Defaulted here rather than in the header because the unique_ptr needs the complete TTimer type
// to delete it.
TRotateTool::~TRotateTool() = default;

void TRotateTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TRotateTool*>(source)) {
        button_ = s->button_;
        cursor_ = s->cursor_;
        inertia_ = s->inertia_;
        inverted_ = s->inverted_;
        speed_ = s->speed_;
        style_ = s->style_;
    }
    TZebCustomTool::Assign(source);
}

void TRotateTool::Rotate(double e, double r)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TView3DOptions& view = *chart->View3DOptions();
    view.SetOrthogonal(false);
    const bool rotation = style_ == rsAll || style_ == rsRotation;
    const bool elevation = style_ == rsAll || style_ == rsElevation;
    if (chart->Canvas3D() && chart->Canvas3D()->IsTrue3D()) {
        if (rotation) view.SetRotationFloat(wrap(view.RotationFloat() + r));
        if (elevation) view.SetElevationFloat(wrap(view.ElevationFloat() + e));
        return;
    }
    if (rotation && r != 0) {
        double v = view.RotationFloat() + r;
        if (r > 0 && v > 360) v -= 360;
        if (r < 0 && v < 0) v += 360;
        view.SetRotationFloat(v);
    }
    // Without a true 3-D canvas the elevation does not wrap but stops at the end the step points
    // to: 355 + 10 gives 360, and 275 - 10 gives 270.
    if (elevation && e != 0)
        view.SetElevationFloat(e > 0 ? std::min(view.ElevationFloat() + e, 360.0)
                                     : std::max(view.ElevationFloat() + e, 270.0));
}

// Drawn over the window's picture, where the user sees it while the chart does not repaint;
// straight on the canvas when it cannot draw inverted there.
void TRotateTool::drawOutline()
{
    TCustomAxisPanel& chart = *ParentChart();
    auto draw = [&chart, this](TCanvas3D& canvas) {
        // The projection of the new angles; the GDI canvas keeps its frame's until told.
        if (auto* gdi = dynamic_cast<TZebCanvas3D*>(&canvas)) gdi->TakeViewAngles();
        canvas.SetupProjection(chart.Depth3D(), chart.PanelBounds(), chart.ChartRect());
        canvas.UsePen(*Pen());
        canvas.Brush()->Clear();
        const TRect r = chart.ChartRect();
        const int depth = chart.Depth3D();
        canvas.RectangleAtZ(r, 0);
        canvas.RectangleAtZ(r, depth);
        for (TPoint c :
             {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Left, r.Bottom}, TPoint{r.Right, r.Bottom}})
            canvas.LineAlongZ3D(c.X, c.Y, 0, depth);
        // Puts the canvas pen back to plain copying, so that later drawing with it is not
        // inverted.
        canvas.Pen()->SetMode(pmCopy);
    };
    if (!PaintOverBuffer(chart, {0, 0, chart.Width(), chart.Height()}, draw)) draw(*chart.Canvas3D());
}

void TRotateTool::inertiaTick(TObject*)
{
    // Off during the turn, and left off if a new drag has begun; otherwise the next tick is armed
    // once the turn is done.
    timer_->SetEnabled(false);
    if (dragging_) return;
    Rotate(elevationStep_, rotationStep_);
    timer_->SetEnabled(true);
}

void TRotateTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    if (inertia_ <= 0) return;
    if (std::abs(elevationStep_) <= restStep && std::abs(rotationStep_) <= restStep) {
        if (timer_) timer_->SetEnabled(false);
        return;
    }
    // Inertia 100 gives a factor of 1 and no slowing, 50 gives 0.95 and 1 gives 0.901. The stage
    // is not tested, so the steps shrink at each stage call, not once per drawing.
    const double factor = 1 - (100 - inertia_) * 0.001;
    for (double* step : {&elevationStep_, &rotationStep_}) *step = std::abs(*step) > restStep ? *step * factor : 0;
}

void TRotateTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Active()) return;
    switch (kind) {
    case tmkDown:
        if (button != button_) return;
        if (timer_) timer_->SetEnabled(false);
        dragging_ = true;
        firstMove_ = true;
        repaintSaved_ = false;
        last_ = {x, y};
        if (cursor_ != crDefault) {
            savedCursor_ = SetScreenCursor(cursor_);
            cursorSaved_ = true;
        }
        chart->SetMouseHandled(true);
        break;
    case tmkMove: {
        if (!dragging_) return;
        // Speed 50 is neutral, 0 halves the step and 100 makes it half as large again. At 50, a
        // move of 10 pixels across a chart 400 wide turns it by 2.25 degrees.
        const double f = 1 + (speed_ - 50) * 0.01;
        double r = (x - last_.X) * 90.0 / std::max(1, chart->Width()) * f;
        double e = (last_.Y - y) * 90.0 / std::max(1, chart->Height()) * f;
        if (inverted_) r = -r, e = -e;
        const bool outline = Pen()->Visible();
        if (outline) {
            if (firstMove_) {
                savedRepaint_ = chart->AutoRepaint();
                repaintSaved_ = true;
                chart->SetAutoRepaint(false);
            } else {
                // Erases the previous box. This has to come before Rotate, while the angles are
                // still the ones it was drawn with.
                drawOutline();
            }
        }
        firstMove_ = false;
        chart->SetView3D(true);
        Rotate(e, r);
        rotationStep_ = r;
        elevationStep_ = e;
        last_ = {x, y};
        chart->SetMouseHandled(true);
        if (outline) drawOutline();
        if (onRotate_) onRotate_(this);
        break;
    }
    case tmkUp:
        if (!dragging_) return;
        dragging_ = false;
        // A click without a move has no repaint setting to restore. The redraw also removes the
        // last outline.
        if (Pen()->Visible() && repaintSaved_) {
            chart->SetAutoRepaint(savedRepaint_);
            repaintSaved_ = false;
            chart->Invalidate();
        }
        if (inertia_ > 0) {
            if (!timer_) {
                timer_ = std::make_unique<TTimer>(nullptr);
                timer_->SetOnTimer(TNotifyEvent(this, &TRotateTool::inertiaTick));
            }
            timer_->SetInterval(1);
            timer_->SetEnabled(true);
        }
        if (cursorSaved_) {
            SetScreenCursor(savedCursor_);
            cursorSaved_ = false;
        }
        break;
    }
}
