/*
 * Enlarges what the chart has already drawn instead of drawing the chart a second time. At the
 * last drawing stage the pixels under the box are copied to a bitmap, zoomed by percent_ and
 * painted back in the same place, with an outline on top. Mouse moves shift the box when
 * followMouse_ is set, and are otherwise left to the rectangle tool. The wheel changes percent_,
 * which the next drawing uses.
 */
#include "chart/tools/MagnifyTool.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Blend.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FilterGeometry.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartShapes.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

class TMagnifyToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TMagnifyToolEditor"; }
    String GalleryName() const override { return "Magnify"; }
    String GalleryHint() const override { return "Magnifies a portion of chart"; }
};

}  // namespace

TV_PUBLISHED_AS(TMagnifyTool, TMagnifyToolClass)
{
    Prop("Circled", &TMagnifyTool::Circled, &TMagnifyTool::SetCircled, false);
    Prop("FollowMouse", &TMagnifyTool::FollowMouse, &TMagnifyTool::SetFollowMouse, false);
    Prop("Pen", &TMagnifyTool::Pen, &TMagnifyTool::SetPen);
    Prop("Percent", &TMagnifyTool::Percent, &TMagnifyTool::SetPercent, 50.0);
    Prop("Smooth", &TMagnifyTool::Smooth, &TMagnifyTool::SetSmooth, false);
    Prop("WheelZoom", &TMagnifyTool::WheelZoom, &TMagnifyTool::SetWheelZoom, 5);
}

TMagnifyTool::TMagnifyTool(TComponent* owner) : TRectangleTool(owner)
{
    // With transparency 0 ChartDrawStage skips its blending step, so a new lens covers what lies
    // under it.
    Shape()->SetTransparency(0);
    Shape()->Brush()->SetStyle(bsClear);
}

void TMagnifyTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TMagnifyTool*>(source)) {
        circled_ = s->circled_;
        followMouse_ = s->followMouse_;
        percent_ = s->percent_;
        smooth_ = s->smooth_;
        wheelZoom_ = s->wheelZoom_;
    }
    TRectangleTool::Assign(source);
}

void TMagnifyTool::SetParentChart(TCustomAxisPanel* value)
{
    TRectangleTool::SetParentChart(value);
    InvalidateChart();
}

void TMagnifyTool::ChartDrawStage(TChartDrawStage stage)
{
    // Calls TZebCustomTool directly, past the rectangle and annotation classes, so their handling
    // of the stages doesn't run and the lens is drawn here alone.
    TZebCustomTool::ChartDrawStage(stage);
    TCustomAxisPanel* chart = ParentChart();
    // The copy is taken at the end stage, when the chart's content is already there to be copied.
    if (stage != cdsEnd || !chart || !Active()) return;
    TCanvas3D& canvas = *chart->Canvas3D();
    // A metafile records drawing commands and has no pixels to copy.
    if (canvas.Metafiling()) return;
    const TRect r = GetBounds();
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // What this pass has drawn under the box: the buffer, or the target of an unbuffered pass (a
    // picture export). Drawing the chart afresh from here would take the canvas off this pass.
    TCanvas* source = nullptr;
    if (TBitmap* buffer = canvas.GetBuffered() ? canvas.BufferBitmap() : nullptr) {
        source = buffer->Canvas();
    } else {
        canvas.GetDeviceContext();  // pending drawing reaches the device first
        source = canvas.TargetCanvas();
    }
    if (!source) return;
    // The pixels go through a bitmap of their own, since the result is painted over the very area
    // they come from.
    auto picture = std::make_unique<TBitmap>();
    picture->SetSize(r.Width(), r.Height());
    picture->Canvas()->CopyRect({0, 0, r.Width(), r.Height()}, source, r);
    TZoomFilter zoom(nullptr);
    zoom.SetSmooth(smooth_);
    zoom.SetPercent(percent_);
    zoom.Apply(*picture, {0, 0, picture->Width(), picture->Height()});
    // The clip limits the picture to the ellipse inside the box. Clip and blend are closed in
    // reverse order, the blend first.
    if (circled_) canvas.ClipToEllipse(r);
    TZebBlend* blend = nullptr;
    if (Shape()->Transparency() > 0)
        blend = canvas.StartBlend(r, static_cast<TZebTransparency>(Shape()->Transparency()));
    canvas.DrawGraphic(r.Left, r.Top, picture.get());
    if (blend) canvas.FinishBlend(blend);
    // Removed before the outline is drawn, or the clip would cut off the outer half of a wide pen.
    if (circled_) canvas.RemoveClip();
    if (Pen()->Visible()) {
        canvas.UsePen(*Pen());
        // A filled brush would cover the enlarged picture when the outline is drawn.
        canvas.Brush()->SetStyle(bsClear);
        if (circled_)
            canvas.DrawEllipseRect(r);
        else
            canvas.DrawRect(r);
    }
}

void TMagnifyTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    if (Active() && followMouse_) {
        // The lens is always under the mouse: a press there is no drag of it, and is left to the
        // tools after this one and to the chart.
        if (kind == tmkMove) {
            // Centres the box on the mouse: with a width of 100 and x at 250, Left becomes 200.
            SetLeft(x - Width() / 2);
            SetTop(y - Height() / 2);
        } else {
            TAnnotationTool::HandleMouse(kind, button, shift, x, y);
        }
        return;
    }
    TRectangleTool::HandleMouse(kind, button, shift, x, y);
}

void TMagnifyTool::HandleWheel(TToolWheelKind kind, int delta, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (wheelZoom_ == 0 || !chart || !Active()) return;
    const TRect r = GetBounds();
    // The right and bottom edges count as outside. The test uses the whole box, even when the lens
    // is drawn as a circle.
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) return;
    // Focus is taken before the kind is tested, so wheel events other than a turn bring it too.
    if (!chart->Focused() && chart->CanFocus()) chart->SetFocus();
    if (kind != twkTurn) return;
    // The sign of WheelZoom has no effect, and 0 has already switched the wheel off above.
    const double step = std::abs(wheelZoom_);
    // Only the direction of delta counts, not its size. The limits are applied here and not in
    // SetPercent: with a step of 5, 98 goes up to 100 and 3 goes down to 0.001.
    SetPercent(delta >= 1 ? std::min(MaxPercent, percent_ + step) : std::max(MinPercent, percent_ - step));
}
