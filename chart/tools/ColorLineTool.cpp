/*
 * Draws a line across the chart rectangle at one axis value, with an optional label, and lets the
 * mouse drag it. The position passes from the stored value through EffectiveValue, which applies
 * the style, and ShownValue, which limits it to the axis, to a pixel in drawPass. Painting is
 * split into a pass behind the series and one in front. A drag either repaints the chart for each
 * move or erases and redraws the line alone with an inverting pen; needsFullRepaint makes that
 * choice for painting, SetValue and HandleMouse, which have to agree on it.
 */
#include "chart/tools/ColorLineTool.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"

namespace {

class TColorLineToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TColorLineToolEditor"; }
    String GalleryName() const override { return TxtColorLine; }
    String GalleryHint() const override { return TxtDisplaysADraggableLineAcross; }
};

}  // namespace

TV_PUBLISHED_AS(TColorLineTool, TColorLineToolClass)
{
    Prop("AllowDrag", &TColorLineTool::AllowDrag, &TColorLineTool::SetAllowDrag, true);
    // Not stored as a property, because GetChildren hands the label to the writer as a child
    // component.
    Prop("Annotation", &TColorLineTool::Annotation, &TColorLineTool::SetAnnotation).Stored(false);
    Prop("AnnotationValue", &TColorLineTool::AnnotationValue, &TColorLineTool::SetAnnotationValue, false);
    Prop("ClickTolerance", &TColorLineTool::ClickTolerance, &TColorLineTool::SetClickTolerance, 3);
    Prop("DragRepaint", &TColorLineTool::DragRepaint, &TColorLineTool::SetDragRepaint, false);
    Prop("Draw3D", &TColorLineTool::Draw3D, &TColorLineTool::SetDraw3D, true);
    Prop("DrawBehind", &TColorLineTool::DrawBehind, &TColorLineTool::SetDrawBehind, false);
    Prop("NoLimitDrag", &TColorLineTool::NoLimitDrag, &TColorLineTool::SetNoLimitDrag, false);
    Prop("Pen", &TColorLineTool::Pen, &TColorLineTool::SetPen);
    PropEnum("Style", &TColorLineTool::Style, &TColorLineTool::SetStyle, clCustom, TColorLineStyleNames);
    Prop("Value", &TColorLineTool::Value, &TColorLineTool::SetValue, 0.0);
    Prop("OnBeginDragLine", &TColorLineTool::OnBeginDragLine, &TColorLineTool::SetOnBeginDragLine);
    Prop("OnDragLine", &TColorLineTool::OnDragLine, &TColorLineTool::SetOnDragLine);
    Prop("OnEndDragLine", &TColorLineTool::OnEndDragLine, &TColorLineTool::SetOnEndDragLine);
}

// Flat ends stop a thick line exactly at its end points, where round or square caps would reach
// past the chart rectangle.
TColorLineTool::TColorLineTool(TComponent* owner) : TZebCustomToolAxis(owner) { Pen()->InitEndStyle(esFlat); }

TColorLineTool::~TColorLineTool() = default;

// A draw chart that was set explicitly comes before the parent chart. This lets an owner such as
// TColorBandTool have the line painted without making it a tool of the chart.
TCustomAxisPanel* TColorLineTool::DrawChart() const { return drawChart_ ? drawChart_ : ParentChart(); }

void TColorLineTool::SetDrawChart(TCustomAxisPanel* chart)
{
    drawChart_ = chart;
    if (annotation_) annotation_->AttachToChart(DrawChart());
}

// The label is created on first call with this tool as its owner. Code that only wants to know
// whether there is one must test annotation_, as calling this would add it.
TAnnotationTool* TColorLineTool::Annotation()
{
    if (!annotation_) {
        annotation_ = new TAnnotationTool(this);
        annotation_->Shape()->Shadow()->SetVisible(false);
        annotation_->Shape()->SetAlignment(taCenter);
        annotation_->Shape()->SetTextAlignment(taCenter);
        annotation_->AttachToChart(DrawChart());
        annotation_->Shape()->SetVisible(true);
    }
    return annotation_;
}

void TColorLineTool::SetAnnotation(TAnnotationTool* value)
{
    if (!value) {
        // The field is cleared before the label is destroyed, so nothing that runs during the
        // destruction finds the old pointer.
        TObject::Free(std::exchange(annotation_, nullptr));
        InvalidateChart();
        return;
    }
    Annotation()->Assign(value);
}

void TColorLineTool::SetAnnotationValue(bool value)
{
    if (!AssignIfChanged(annotationValue_, value)) return;
    // Removes the last value text. drawLine treats a label with empty text as absent, so the line
    // runs unbroken until a new text is set.
    if (!value && annotation_) annotation_->SetText(String());
    InvalidateChart();
}

void TColorLineTool::SetDragRepaint(bool value)
{
    if (AssignIfChanged(dragRepaint_, value) && value) InvalidateChart();
}

void TColorLineTool::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TZebCustomToolAxis::GetChildren(proc, root);
    if (annotation_) proc(annotation_);
}

void TColorLineTool::ReadState(TReader& reader)
{
    TZebCustomToolAxis::ReadState(reader);
    // A label that was not read from the stream is freed first, so that the streamed one can be
    // found as component 0.
    if (annotation_ && !annotation_->IsLoading()) TObject::Free(std::exchange(annotation_, nullptr));
    if (ComponentCount() > 0)
        if (auto* read = dynamic_cast<TAnnotationTool*>(Components(0))) {
            annotation_ = read;
            annotation_->AttachToChart(DrawChart());
        }
}

// Fields are copied directly, since SetValue would reset the style to clCustom. The source's label
// is read from its field so that a source without one does not get one.
void TColorLineTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TColorLineTool*>(source)) {
        allowDrag_ = s->allowDrag_;
        if (s->annotation_)
            Annotation()->Assign(s->annotation_);
        else
            TObject::Free(std::exchange(annotation_, nullptr));
        annotationValue_ = s->annotationValue_;
        clickTolerance_ = s->clickTolerance_;
        dragRepaint_ = s->dragRepaint_;
        draw3D_ = s->draw3D_;
        drawBehind_ = s->drawBehind_;
        noLimitDrag_ = s->noLimitDrag_;
        style_ = s->style_;
        value_ = s->value_;
    }
    TZebCustomToolAxis::Assign(source);
}

void TColorLineTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolAxis::SetParentChart(value);
    // Goes through DrawChart(), so a draw chart set earlier keeps the label when the parent chart
    // changes.
    if (annotation_) annotation_->AttachToChart(DrawChart());
    InvalidateChart();
}

void TColorLineTool::SetValue(double value)
{
    // A value set by code or by dragging replaces a style that follows the axis. During reading
    // the style is kept, because Style and Value are both stored.
    if (!ComponentState().Contains(csReading)) style_ = clCustom;
    // In a drag with the inverting pen the value is stored without a repaint, as HandleMouse
    // erases and redraws the line itself.
    if (!dragging_ || needsFullRepaint())
        Change(value_, value);
    else
        value_ = value;
}

// For a style other than clCustom the stored value is ignored and the axis is asked each time, so
// the line follows zooming. On an axis from 10 to 50, clCenter gives 30.
double TColorLineTool::EffectiveValue() const
{
    const TChartAxis* axis = Axis();
    if (!axis || style_ == clCustom) return value_;
    switch (style_) {
    case clMaximum:
        return axis->Maximum();
    case clCenter:
        return (axis->Minimum() + axis->Maximum()) * 0.5;
    default:
        return axis->Minimum();
    }
}

// Compares pixels and not values, so an inverted axis needs no case of its own. With the axis on
// pixels 50 to 250, a value at pixel 300 becomes the value at 250; one inside is returned as it
// is, without rounding to a pixel. With no axis there is no limit.
double TColorLineTool::LimitToAxis(double value) const
{
    const TChartAxis* axis = Axis();
    if (!axis) return value;
    const int p = axis->ValueToPixel(value);
    const int lo = std::min(axis->StartPixel(), axis->EndPixel());
    const int hi = std::max(axis->StartPixel(), axis->EndPixel());
    if (p < lo) return axis->PixelToValue(lo);
    if (p > hi) return axis->PixelToValue(hi);
    return value;
}

// The stored value stays as the user left it: a zoom that hides it must not move it.
double TColorLineTool::ShownValue() const
{
    const double v = EffectiveValue();
    // Only a line that can be dragged within limits is held at the edge of the axis. Others keep
    // their value, and drawPass leaves them out when they fall outside.
    return allowDrag_ && !noLimitDrag_ ? LimitToAxis(v) : v;
}

// The inverting pen can move the line only if the canvas supports it and no label shows, since the
// label is not drawn by that pen. Without a chart the answer is also true, which sends SetValue
// the ordinary way.
bool TColorLineTool::needsFullRepaint() const
{
    const TCustomAxisPanel* chart = DrawChart();
    return dragRepaint_ || !chart || !chart->Canvas3D()->CanDrawInverted() ||
           (annotation_ && annotation_->Active() && annotation_->Shape()->Visible());
}

bool TColorLineTool::Clicked(int x, int y) const
{
    const TChartAxis* axis = Axis();
    const TCustomAxisPanel* chart = DrawChart();
    if (!axis || !chart) return false;
    const int p = axis->ValueToPixel(ShownValue());
    const TRect r = chart->ChartRect();
    // The distance must be less than the tolerance: with 3 and the line at pixel 100, 98 to 102
    // hit. A tolerance of 0 never hits.
    if (axis->Horizontal()) return std::abs(x - p) < clickTolerance_ && y >= r.Top && y <= r.Bottom;
    return std::abs(y - p) < clickTolerance_ && x >= r.Left && x <= r.Right;
}

// ---- drawing ----

void TColorLineTool::drawLine(TCanvas3D& canvas, int p)
{
    // Axis and chart are used unchecked here; PaintPass tests both before it starts a pass.
    TCustomAxisPanel& chart = *DrawChart();
    const TChartAxis& axis = *Axis();
    const TRect r = chart.ChartRect();
    const bool in3D = chart.View3D();
    auto segment = [&](int x0, int y0, int x1, int y1) {
        if (in3D) {
            canvas.MoveToXYZ(x0, y0, 0);
            canvas.LineToXYZ(x1, y1, 0);
        } else {
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        }
    };
    const bool vertical = axis.Horizontal();
    TAnnotationTool* label = annotation_;
    if (label && annotationValue_) {
        const bool repaint = chart.AutoRepaint();
        // Setting the text in the middle of painting would otherwise ask for another repaint, so
        // automatic repainting is off for the moment and then put back to what it was.
        chart.SetAutoRepaint(false);
        label->SetText(axis.ValueToLabelText(EffectiveValue()));
        chart.SetAutoRepaint(repaint);
    }
    if (!label || !label->Active() || !label->Shape()->Visible() || label->Text().empty()) {
        if (vertical)
            segment(p, r.Top, p, r.Bottom);
        else
            segment(r.Left, p, r.Right, p);
        return;
    }
    // The line runs around its label.
    const bool repaint = chart.AutoRepaint();
    chart.SetAutoRepaint(false);
    TTextShape& shape = *label->Shape();
    shape.SetCustomPosition(true);
    shape.MeasureBounds(chart);
    // h is half the label's height while w is its full width, as the label is centred on the
    // line's row or on the middle of the chart.
    const int w = shape.BoundsWidth(), h = shape.BoundsHeight() / 2;
    const TAlignment align = shape.Alignment();
    if (vertical) {
        // Alignment places the label relative to the line: with p at 100 and a width of 40 it
        // starts at 100, 60 or 80 for left, right or centre.
        const int left = align == taLeftJustify ? p : align == taRightJustify ? p - w : p - w / 2;
        const int m = (r.Top + r.Bottom) / 2;
        // The two parts leave a gap as high as the label. From 0 to 200 with a label 20 high they
        // run from 0 to 90 and from 110 to 200.
        segment(p, r.Top, p, m - h);
        segment(p, m + h, p, r.Bottom);
        shape.MoveBoundsTo(left, m - h);
    } else {
        // Here the alignment works along the line, with 4 pixels kept free at the sides. From 0 to
        // 300 with a width of 40, the label starts at 4, 256 or 130 for left, right or centre.
        const int left = align == taLeftJustify    ? r.Left + 4
                         : align == taRightJustify ? r.Right - w - 4
                                                   : r.Left + (r.Width() - w) / 2;
        segment(r.Left, p, left, p);
        segment(left + w, p, r.Right, p);
        shape.MoveBoundsTo(left, p - h);
    }
    label->DrawAnnotation(chart);
    chart.SetAutoRepaint(repaint);
}

void TColorLineTool::drawPass(TCanvas3D& canvas, bool behind)
{
    TCustomAxisPanel& chart = *DrawChart();
    const TChartAxis& axis = *Axis();
    const int p = axis.ValueToPixel(ShownValue());
    // A value outside the axis span draws nothing in either pass.
    if (p < std::min(axis.StartPixel(), axis.EndPixel()) || p > std::max(axis.StartPixel(), axis.EndPixel())) return;
    const TRect r = chart.ChartRect();
    const int d = chart.Depth3D();
    const bool vertical = axis.Horizontal();
    auto edge = [&](int x0, int y0, int z0, int x1, int y1, int z1) {
        canvas.MoveToXYZ(x0, y0, z0);
        canvas.LineToXYZ(x1, y1, z1);
    };
    // In 3-D the line becomes a frame around the chart's box. This pass draws the edge running
    // into the depth at the bottom or left and the line on the back wall, which the series may
    // then cover; the front pass adds the remaining two sides.
    if (behind) {
        if (chart.View3D()) {
            if (draw3D_) {
                if (vertical)
                    edge(p, r.Bottom, 0, p, r.Bottom, d);
                else
                    edge(r.Left, p, 0, r.Left, p, d);
            }
            if (drawBehind_ || draw3D_) {
                if (vertical)
                    edge(p, r.Top, d, p, r.Bottom, d);
                else
                    edge(r.Left, p, d, r.Right, p, d);
            }
        } else if (drawBehind_) {
            drawLine(canvas, p);
        }
        return;
    }
    if (chart.View3D() && draw3D_) {
        if (vertical)
            edge(p, r.Top, 0, p, r.Top, d);
        else
            edge(r.Right, p, 0, r.Right, p, d);
    }
    // In 2-D, DrawBehind moves the line to the other pass, so it is drawn in one of the two and
    // not in both, which would cancel it out under the inverting pen.
    if (!drawBehind_) drawLine(canvas, p);
}

// With the inverting pen the same call draws the line or, repeated at the same position, removes
// it.
void TColorLineTool::paintBoth(TCanvas3D& canvas)
{
    DrawChart()->ApplyXorPen(*Pen());
    drawPass(canvas, true);
    drawPass(canvas, false);
}

TRect TColorLineTool::touchedRect() const
{
    const TCustomAxisPanel& chart = *DrawChart();
    const int p = Axis()->ValueToPixel(ShownValue());
    // The margin covers the pen's width plus 2 pixels and, in 3-D, the depth on every side. With a
    // pen of 1, a depth of 20 and the line at 100, the area reaches from 77 to 123.
    const int w = Pen()->Width() + 2, d = chart.View3D() ? chart.Depth3D() : 0;
    const TRect r = chart.ChartRect();
    if (Axis()->Horizontal()) return {p - w - d, r.Top - w - d, p + w + d, r.Bottom + w + d};
    return {r.Left - w - d, p - w - d, r.Right + w + d, p + w + d};
}

void TColorLineTool::PaintPass(bool behind)
{
    if (!Axis() || !DrawChart()) return;
    TCanvas3D& canvas = *DrawChart()->Canvas3D();
    canvas.SetBackgroundMode(TRANSPARENT);
    // When drags use the inverting pen, the ordinary paint must use it too, or the first move
    // could not erase the line that is on screen.
    const bool full = needsFullRepaint();
    if (full)
        canvas.UsePen(*Pen());
    else
        DrawChart()->ApplyXorPen(*Pen());
    drawPass(canvas, behind);
    // Back to normal drawing, or whatever uses this pen next would be inverted as well.
    if (!full) canvas.Pen()->SetMode(pmCopy);
}

void TColorLineTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolAxis::ChartDrawStage(stage);
    if (stage == cdsBeforeSeries || stage == cdsEnd) PaintPass(stage == cdsBeforeSeries);
}

// ---- mouse ----

void TColorLineTool::DoEndDrag()
{
    // The owner's hook runs before the user's event, so a handler already finds the values that
    // the owner took over, such as the band's start or end.
    if (EndDragNotify) EndDragNotify(this);
    if (onEndDrag_) onEndDrag_(this);
}

void TColorLineTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState, int x, int y)
{
    TChartAxis* axis = Axis();
    TCustomAxisPanel* chart = DrawChart();
    if (!allowDrag_ || !axis || !chart) return;
    switch (kind) {
    case tmkDown:
        if (button != mbLeft) return;
        dragging_ = Clicked(x, y);
        chart->SetMouseHandled(dragging_);
        if (dragging_ && onBeginDrag_) onBeginDrag_(this);
        break;
    case tmkMove:
        if (dragging_) {
            double v = axis->PixelToValue(axis->Horizontal() ? x : y);
            if (!noLimitDrag_) v = LimitToAxis(v);
            // SetValue repaints the chart here, so there is nothing to erase by hand.
            if (needsFullRepaint()) {
                SetValue(v);
                chart->SetMouseHandled(true);
                if (DragNotify) DragNotify(this);
                if (onDrag_) onDrag_(this);
                break;
            }
            // A move that leaves the value as it is would only erase the line and draw it again.
            if (v == EffectiveValue()) break;
            auto paint = [this](TCanvas3D& canvas) { paintBoth(canvas); };
            // The erasing has to come before value_ changes, because touchedRect and the paint
            // callback both compute the position from the current value. The second call below
            // draws at the new one, and if either call fails the whole chart is repainted.
            const bool erased = PaintOverBuffer(*chart, touchedRect(), paint);
            style_ = clCustom;
            value_ = v;
            chart->SetMouseHandled(true);
            if (DragNotify) DragNotify(this);
            if (onDrag_) onDrag_(this);
            if (!erased || !PaintOverBuffer(*chart, touchedRect(), paint)) chart->Invalidate();
        } else if (Clicked(x, y)) {
            // The pointer shows the direction of the drag: sideways for a line on a horizontal
            // axis, up and down otherwise.
            chart->SetCursor(axis->Horizontal() ? crHSplit : crVSplit);
            chart->SetMouseHandled(true);
        }
        break;
    case tmkUp:
        if (!dragging_) return;
        // Without DragRepaint the chart gets one full repaint at the end of the drag.
        if (!dragRepaint_) chart->Invalidate();
        DoEndDrag();
        // Cleared after the notifications, so handlers still see a drag in progress, and a
        // SetValue from them follows the rules for dragging.
        dragging_ = false;
        break;
    }
}
