/*
 * Draws cursor lines and an optional scope mark over the finished chart, and lets the mouse move
 * them. The position is held twice: as axis values in xValue_ and yValue_, and as pixels in x_ and
 * y_, which drawing and hit testing use. Mouse moves and SnapToPoint change the values only, so
 * calcScreenPositions must run afterwards to bring the pixels in line. While dragging, the cursor
 * is erased and redrawn by inverted drawing where the canvas allows it; otherwise the whole chart
 * is invalidated.
 */
#include "chart/tools/CursorTool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPens.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PaintOverBuffer.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/AnnotationTool.h"
#include "platform/classes/Published.h"

namespace {

class TCursorToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TCursorToolEditor"; }
    String GalleryName() const override { return TxtCursor; }
    String GalleryHint() const override { return TxtDisplaysDraggableCursorLinesOn; }
};

// Pen colour of a cursor in a monochrome chart.
constexpr TColor monochromeCursor = clSilver;

// Both ends count as inside, and they may come in either order.
bool within(int v, int a, int b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

TV_PUBLISHED_AS(TCursorTool, TCursorToolClass)
{
    // Not stored as a property: the label travels as a child component, handed out by GetChildren
    // and picked up in ReadState.
    Prop("AxisAnnotation", &TCursorTool::AxisAnnotation, &TCursorTool::SetAxisAnnotation).Stored(false);
    Prop("ClickTolerance", &TCursorTool::ClickTolerance, &TCursorTool::SetClickTolerance, 3);
    Prop("FollowMouse", &TCursorTool::FollowMouse, &TCursorTool::SetFollowMouse, false);
    Prop("FullRepaint", &TCursorTool::FullRepaint, &TCursorTool::SetFullRepaint, false);
    Prop("HorizSize", &TCursorTool::HorizSize, &TCursorTool::SetHorizSize, 0);
    Prop("Pen", &TCursorTool::Pen, &TCursorTool::SetPen);
    Prop("ScopeSize", &TCursorTool::ScopeSize, &TCursorTool::SetScopeSize, 4);
    PropEnum("ScopeStyle", &TCursorTool::ScopeStyle, &TCursorTool::SetScopeStyle, scsRectangle,
             TScopeCursorStyleNames);
    Prop("Snap", &TCursorTool::Snap, &TCursorTool::SetSnap, false);
    PropEnum("SnapStyle", &TCursorTool::SnapStyle, &TCursorTool::SetSnapStyle, TSnapStyle::ssDefault, TSnapStyleNames);
    PropEnum("Style", &TCursorTool::Style, &TCursorTool::SetStyle, cssBoth, TCursorToolStyleNames);
    Prop("UseSeriesZ", &TCursorTool::UseSeriesZ, &TCursorTool::SetUseSeriesZ, false);
    Prop("VertSize", &TCursorTool::VertSize, &TCursorTool::SetVertSize, 0);
    Prop("XValue", &TCursorTool::XValue, &TCursorTool::SetXValue, 0.0);
    Prop("YValue", &TCursorTool::YValue, &TCursorTool::SetYValue, 0.0);
    Prop("OnChange", &TCursorTool::OnChange, &TCursorTool::SetOnChange);
    Prop("OnSnapChange", &TCursorTool::OnSnapChange, &TCursorTool::SetOnSnapChange);
}

TCursorTool::TCursorTool(TComponent* owner) : TZebCustomToolSeries(owner) {}

TCursorTool::~TCursorTool() = default;

// Creates the label on first call, owned by this tool and hidden until its shape is made visible.
// Code that only wants to know whether a label exists must test annotation_ instead, as calling
// this would make one.
TAnnotationTool* TCursorTool::AxisAnnotation()
{
    if (!annotation_) {
        annotation_ = new TAnnotationTool(this);
        annotation_->Shape()->SetVisible(false);
        annotation_->Shape()->Shadow()->SetVisible(false);
        annotation_->Shape()->SetAlignment(taCenter);
        annotation_->Shape()->SetTextAlignment(taCenter);
        if (TCustomAxisPanel* chart = ParentChart()) {
            const bool repaint = chart->AutoRepaint();
            // Attaching must not trigger a repaint, as this may run from a mere read of the
            // property. The previous setting is restored afterwards. Without a chart,
            // SetParentChart attaches the label later.
            chart->SetAutoRepaint(false);
            annotation_->AttachToChart(chart);
            chart->SetAutoRepaint(repaint);
        }
    }
    return annotation_;
}

void TCursorTool::SetAxisAnnotation(TAnnotationTool* value)
{
    if (!value) {
        // The pointer is cleared before the label is freed, so code that runs during its
        // destruction finds no label.
        TObject::Free(std::exchange(annotation_, nullptr));
        InvalidateChart();
        return;
    }
    // The settings are copied into the tool's own label; the one passed in stays with the caller.
    AxisAnnotation()->Assign(value);
}

void TCursorTool::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TZebCustomToolSeries::GetChildren(proc, root);
    // Tests the member and not the getter, so that writing out the tool does not create a label.
    if (annotation_) proc(annotation_);
}

void TCursorTool::ReadState(TReader& reader)
{
    TZebCustomToolSeries::ReadState(reader);
    // A label made before reading is not in the loading state. It is freed first, so that the
    // first owned component below is the one that was just read.
    if (annotation_ && !annotation_->IsLoading()) TObject::Free(std::exchange(annotation_, nullptr));
    if (ComponentCount() > 0)
        if (auto* read = dynamic_cast<TAnnotationTool*>(Components(0))) {
            annotation_ = read;
            annotation_->AttachToChart(ParentChart());
        }
}

void TCursorTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TCursorTool*>(source)) {
        // Mirrors the source: its label is copied, or an existing one here is removed if the
        // source has none.
        if (s->annotation_)
            AxisAnnotation()->Assign(s->annotation_);
        else
            TObject::Free(std::exchange(annotation_, nullptr));
        // Fields are written directly, so no snapping and no OnChange happens halfway through the
        // copy.
        xValue_ = s->xValue_;
        yValue_ = s->yValue_;
        clickTolerance_ = s->clickTolerance_;
        followMouse_ = s->followMouse_;
        fullRepaint_ = s->fullRepaint_;
        horizSize_ = s->horizSize_;
        scopeSize_ = s->scopeSize_;
        scopeStyle_ = s->scopeStyle_;
        snap_ = s->snap_;
        snapStyle_ = s->snapStyle_;
        style_ = s->style_;
        useSeriesZ_ = s->useSeriesZ_;
        vertSize_ = s->vertSize_;
    }
    TZebCustomToolSeries::Assign(source);
}

void TCursorTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolSeries::SetParentChart(value);
    // The label has to sit on the same chart as the tool, also when that becomes null.
    if (annotation_) annotation_->AttachToChart(value);
    InvalidateChart();
}

void TCursorTool::SetSeries(TChartSeries* value)
{
    TZebCustomToolSeries::SetSeries(value);
    // The index belonged to the previous series and says nothing about the new one.
    lastSnapIndex_ = -1;
    // While loading, snapping would overwrite the cursor values with those of a point.
    if (value && !IsLoading()) {
        SnapToPoint();
        InvalidateChart();
    }
}

// A size past the pixel range draws as its end: the lines and box then stay within int.
void TCursorTool::SetHorizSize(int value)
{
    Change(horizSize_, BoundedPixels(value));
}

void TCursorTool::SetScopeSize(int value)
{
    Change(scopeSize_, BoundedPixels(value));
}

void TCursorTool::SetVertSize(int value)
{
    Change(vertSize_, BoundedPixels(value));
}

void TCursorTool::SetStyle(TCursorToolStyle value)
{
    if (!AssignIfChanged(style_, value)) return;
    // With the default snap style the line style decides which distance counts, so another point
    // may now be the nearest.
    SnapToPoint();
    InvalidateChart();
}

void TCursorTool::SetXValue(double value)
{
    // Set before the comparison: assigning 0 to a new tool changes nothing, yet must count as a
    // given position, or calcScreenPositions would move the line to the middle of the axis.
    xSet_ = true;
    if (!AssignIfChanged(xValue_, value)) return;
    // A value set by code is taken as it is, without snapping, so no point belongs to it and the
    // event reports -1.
    lastSnapIndex_ = -1;
    calcScreenPositions();
    DoChange(-1);
    InvalidateChart();
}

void TCursorTool::SetYValue(double value)
{
    ySet_ = true;
    if (!AssignIfChanged(yValue_, value)) return;
    lastSnapIndex_ = -1;
    calcScreenPositions();
    DoChange(-1);
    InvalidateChart();
}

void TCursorTool::DoChange(int valueIndex)
{
    // valueIndex is the point snapped to, or -1 if the position is free.
    if (onChange_) onChange_(this, x_, y_, xValue_, yValue_, Series(), valueIndex);
}

// ---- geometry ----

TRect TCursorTool::Bounds() const
{
    const TChartAxis* horiz = WorkingHorizAxis();
    const TChartAxis* vert = WorkingVertAxis();
    // An inverted axis may run from a high pixel to a low one, so the ends are sorted. Without a
    // series and both axes, the chart rectangle serves.
    if (Series() && horiz && vert)
        return {std::min(horiz->StartPixel(), horiz->EndPixel()), std::min(vert->StartPixel(), vert->EndPixel()),
                std::max(horiz->StartPixel(), horiz->EndPixel()), std::max(vert->StartPixel(), vert->EndPixel())};
    return ParentChart() ? ParentChart()->ChartRect() : TRect{};
}

TRect TCursorTool::lineRect() const
{
    TRect r = Bounds();
    // A non-zero size replaces the axis span by a distance to each side of the cursor: x_ = 200
    // with size 30 gives 170 to 230. Zero keeps the full span.
    if (horizSize_ != 0) {
        r.Left = x_ - horizSize_;
        r.Right = x_ + horizSize_;
    }
    if (vertSize_ != 0) {
        r.Top = y_ - vertSize_;
        r.Bottom = y_ + vertSize_;
    }
    return r;
}

namespace {

// The Z values of a series that has them (a 3-D series); none otherwise.
const TChartValueList* zValuesOf(const TChartSeries& series)
{
    const TChartValueList* z = series.FindValueList("Z");
    return z && z != series.MandatoryValueList() ? z : nullptr;
}

}  // namespace

int TCursorTool::depth() const
{
    if (!useSeriesZ_ || !Series()) return 0;
    // Depth in which the lines are drawn: the series' front when not snapping, the Z of the last
    // snapped point if the series has Z values, else the middle of the series.
    if (!snap_) return Series()->DepthRange().start;
    const TChartValueList* zs = zValuesOf(*Series());
    const TCustomAxisPanel* chart = ParentChart();
    if (zs && chart && lastSnapIndex_ >= 0 && lastSnapIndex_ < zs->Count())
        return chart->DepthAxis()->ValueToPixel((*zs)[lastSnapIndex_]);
    return Series()->DepthRange().middle;
}

TRect TCursorTool::touchedRect() const
{
    TRect r = lineRect();
    const int pen = Pen()->Width() + 2;
    // Extends the rectangle by the scope, its arms and the pen. With scope 4, no sizes and a pen
    // of width 1, the cursor point gets 4 + 3 + 3 = 10 pixels on each side.
    const int around = scopeSize_ + std::max(horizSize_, vertSize_) + pen;
    r = {std::min(r.Left, x_ - around) - pen, std::min(r.Top, y_ - around) - pen, std::max(r.Right, x_ + around) + pen,
         std::max(r.Bottom, y_ + around) + pen};
    // At a depth the lines appear shifted on screen, so the projected corners are joined with the
    // flat rectangle.
    if (const int z = depth(); z != 0 && ParentChart() && ParentChart()->Canvas3D()) {
        const TPoint a = ParentChart()->Canvas3D()->ProjectXYZ(r.Left, r.Top, z);
        const TPoint b = ParentChart()->Canvas3D()->ProjectXYZ(r.Right, r.Bottom, z);
        r = {std::min(r.Left, a.X), std::min(r.Top, a.Y), std::max(r.Right, b.X), std::max(r.Bottom, b.Y)};
    }
    return r;
}

void TCursorTool::calcScreenPositions()
{
    const TChartAxis* horiz = WorkingHorizAxis();
    const TChartAxis* vert = WorkingVertAxis();
    // Before the first draw the pixels are left alone; ChartDrawStage sets drawn_ and calls this
    // again once the axes are laid out.
    if (!drawn_ || !horiz || !vert) return;
    if (xSet_) x_ = horiz->ValueToPixel(xValue_);
    if (ySet_) y_ = vert->ValueToPixel(yValue_);
    // The usual case ends here: the values stand and only the pixels follow a zoomed or resized
    // axis.
    if (xSet_ && ySet_) return;
    if (!xSet_) {
        // A coordinate nobody has set starts in the middle of its axis, so 100 to 500 gives 300,
        // or at pixel 0 if the cursor waits for the mouse. The flag makes this happen once.
        x_ = followMouse_ ? 0 : (horiz->StartPixel() + horiz->EndPixel()) / 2;
        xSet_ = true;
    }
    if (!ySet_) {
        y_ = followMouse_ ? 0 : (vert->StartPixel() + vert->EndPixel()) / 2;
        ySet_ = true;
    }
    xValue_ = horiz->PixelToValue(x_);
    yValue_ = vert->PixelToValue(y_);
    // Snapping may change the values just derived, so the pixels are computed from them once more.
    const int index = SnapToPoint();
    x_ = horiz->ValueToPixel(xValue_);
    y_ = vert->ValueToPixel(yValue_);
    DoChange(index);
}

int TCursorTool::SnapToPoint()
{
    TChartSeries* series = Series();
    // Returns the index of the point taken, or -1 with the values untouched. The pixels are left
    // to the caller in either case.
    if (!snap_ || !series || series->Count() == 0) return -1;
    // Only visible points are candidates; if the range is empty the loop does not run.
    const int first = std::max(0, series->FirstVisibleIndex());
    const int last = std::min(series->Count() - 1, series->LastVisibleIndex());
    const TChartValueList& xs = *series->XValues();
    const TChartValueList& ys = *series->YValues();
    // A 3-D series is measured against its Z values in place of Y.
    const TChartValueList* zs = zValuesOf(*series);
    int best = -1;
    double bestDistance = 0;
    for (int i = first; i <= last; ++i) {
        // Distances are in axis units and not in pixels, so an axis with large numbers weighs more
        // when both directions count.
        const double dx = std::abs(xValue_ - xs[i]), dy = std::abs(yValue_ - ys[i]);
        double d;
        // The default style follows the line: a horizontal one compares Y alone, a vertical one X
        // alone, the others both. From (2, 10), the points (2, 14) and (5, 11) lie at 4 and about
        // 3.2, so the second wins; for a vertical line the first does, at 0.
        if (snapStyle_ == TSnapStyle::ssHorizontal || (snapStyle_ == TSnapStyle::ssDefault && style_ == cssHorizontal))
            d = dy;
        else if (snapStyle_ == TSnapStyle::ssVertical || (snapStyle_ == TSnapStyle::ssDefault && style_ == cssVertical))
            d = dx;
        else
            d = std::hypot(dx, zs ? std::abs(yValue_ - (*zs)[i]) : dy);
        // The strict comparison keeps the first of several equally near points.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    if (best < 0) return -1;
    // A single line takes over only the coordinate it shows; the other keeps its value.
    if (style_ != cssVertical) yValue_ = ys[best];
    if (style_ != cssHorizontal) xValue_ = xs[best];
    return best;
}

TCursorDragPart TCursorTool::HitTest(int x, int y) const
{
    // x_ and y_ lie in the cursor's plane, so the mouse point is brought there before comparing.
    const TPoint at = toCursorPlane(x, y);
    x = at.X;
    y = at.Y;
    const TRect r = lineRect();
    if (x < r.Left || x > r.Right || y < r.Top || y > r.Bottom) return cdpNone;
    // A tolerance of 3 with y_ at 100 accepts 97 to 103.
    const int d = clickTolerance_;
    const bool nearY = std::abs(y - y_) <= d, nearX = std::abs(x - x_) <= d;
    // The crossing is tested first, or a grab there would count as one line and move in one
    // direction only. With the scope alone this is the only place to grab.
    if ((style_ == cssBoth || style_ == cssScope || style_ == cssScopeOnly) && nearX && nearY) return cdpBoth;
    if (style_ != cssVertical && style_ != cssScopeOnly && nearY) return cdpHorizontal;
    if (style_ != cssHorizontal && style_ != cssScopeOnly && nearX) return cdpVertical;
    return cdpNone;
}

bool TCursorTool::needsFullRepaint() const
{
    TCustomAxisPanel* chart = ParentChart();
    // Inverted drawing erases by drawing the same thing twice. A visible label is not drawn that
    // way, so it needs the whole chart repainted, as does a canvas that cannot invert.
    return fullRepaint_ || !chart || !chart->Canvas3D()->CanDrawInverted() ||
           (annotation_ && annotation_->Active() && annotation_->Shape()->Visible());
}

// ---- drawing ----

void TCursorTool::drawCursor(TCanvas3D& canvas)
{
    TCustomAxisPanel& chart = *ParentChart();
    // Without a fill, the rectangle, ellipse and diamond below show as outlines with the chart
    // visible inside.
    canvas.Brush()->Clear();
    if (canvas.GetMonochromeMode()) {
        canvas.SelectPen(*Pen(), monochromeCursor);
    } else if (needsFullRepaint()) {
        canvas.UsePen(*Pen());
    } else {
        // Drawing again with the same state removes the cursor, so position, style and sizes must
        // not change between the two passes.
        chart.ApplyXorPen(*Pen());
    }
    const int z = depth();
    const bool in3D = chart.View3D();
    auto line = [&](int x0, int y0, int x1, int y1) {
        if (in3D) {
            canvas.MoveToXYZ(x0, y0, z);
            canvas.LineToXYZ(x1, y1, z);
        } else {
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        }
    };
    const TRect bounds = Bounds();
    const TRect r = lineRect();
    const bool horizontal = style_ == cssHorizontal || style_ == cssBoth || style_ == cssScope;
    const bool vertical = style_ == cssVertical || style_ == cssBoth || style_ == cssScope;
    // A line whose position lies outside the axis span, for instance after scrolling, is left out.
    if (horizontal && within(y_, bounds.Top, bounds.Bottom)) line(r.Left, y_, r.Right, y_);
    if (vertical && within(x_, bounds.Left, bounds.Right)) line(x_, r.Top, x_, r.Bottom);
    if ((style_ == cssScope || style_ == cssScopeOnly) && scopeStyle_ != scsEmpty) {
        // Only the centre is projected. The scope is then drawn flat in screen pixels, so depth
        // does not change its size.
        const TPoint c = in3D ? canvas.ProjectXYZ(x_, y_, z) : TPoint{x_, y_};
        const int s = scopeSize_;
        const TRect box{c.X - s, c.Y - s, c.X + s, c.Y + s};
        auto flat = [&](int x0, int y0, int x1, int y1) {
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        };
        // The sizes widen the outer frame while the cross keeps the scope size: scope 4 and
        // horizontal size 20 give a frame of 24 to each side and a cross of 4.
        if (scopeStyle_ == scsCamera) {
            canvas.Rectangle(box.Left - horizSize_, box.Top - vertSize_, box.Right + horizSize_,
                             box.Bottom + vertSize_);
            flat(box.Left, c.Y, box.Right, c.Y);
            flat(c.X, box.Top, c.X, box.Bottom);
        } else {
            // The arms start at the edge of the box and leave its inside free; a size of 0 gives
            // an arm without length.
            flat(box.Left - horizSize_, c.Y, box.Left, c.Y);
            flat(box.Right, c.Y, box.Right + horizSize_, c.Y);
            flat(c.X, box.Top - vertSize_, c.X, box.Top);
            flat(c.X, box.Bottom, c.X, box.Bottom + vertSize_);
            if (scopeStyle_ == scsRectangle) {
                canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
            } else if (scopeStyle_ == scsCircle) {
                canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
            } else {
                const std::array<TPoint, 4> diamond{
                    TPoint{c.X, box.Top}, TPoint{box.Right, c.Y}, TPoint{c.X, box.Bottom}, TPoint{box.Left, c.Y}};
                canvas.Polygon(diamond);
            }
        }
    }
    drawAxisAnnotation();
    // Leaves the pen in normal mode, or whatever is drawn next on this canvas would be inverted as
    // well.
    canvas.Pen()->SetMode(pmCopy);
}

void TCursorTool::drawAxisAnnotation()
{
    if (!annotation_ || !annotation_->Active() || !annotation_->Shape()->Visible()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TChartAxis* horiz = WorkingHorizAxis();
    TChartAxis* vert = WorkingVertAxis();
    if (!horiz || !vert) return;
    // Placing the label is part of this frame: it must not ask for another.
    const bool repaint = chart.AutoRepaint();
    chart.SetAutoRepaint(false);
    TTextShape& shape = *annotation_->Shape();
    // Only a purely horizontal cursor shows its Y value, beside the vertical axis; the other
    // styles show X at the horizontal axis.
    const bool vertical = style_ == cssHorizontal;
    annotation_->SetText(vertical ? vert->ValueToLabelText(yValue_) : horiz->ValueToLabelText(xValue_));
    shape.SetCustomPosition(true);
    // Measured after the text is set, since the width and height used for placing depend on it.
    shape.MeasureBounds(chart);
    const int w = shape.BoundsWidth(), h = shape.BoundsHeight();
    if (vertical) {
        const int pen = vert->Axis()->Visible() ? vert->Axis()->Width() : 0;
        // The label's right edge meets the far side of the axis line: line at 60, pen 1 and width
        // 40 put its left at 21. It is centred on the cursor's height.
        shape.MoveBoundsTo(vert->AxisLinePosition() + pen - w, y_ - h / 2);
    } else {
        const int pen = horiz->Axis()->Visible() ? horiz->Axis()->Width() : 0;
        shape.MoveBoundsTo(x_ - w / 2, horiz->AxisLinePosition() + pen);
    }
    annotation_->DrawAnnotation(chart);
    chart.SetAutoRepaint(repaint);
}

void TCursorTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    // Waits for the last stage, so the cursor lies over the series, and the axes have their pixel
    // positions for the conversion.
    if (stage != cdsEnd || !ParentChart()) return;
    drawn_ = true;
    calcScreenPositions();
    drawCursor(*ParentChart()->Canvas3D());
}

// ---- mouse ----

TPoint TCursorTool::toCursorPlane(int x, int y) const
{
    TCustomAxisPanel* chart = ParentChart();
    // Needed only when the lines are drawn at the series' depth in 3-D; in other cases the mouse
    // point is used as it is.
    if (useSeriesZ_ && Series() && chart && chart->View3D() && chart->Canvas3D())
        chart->Canvas3D()->UnprojectXY(x, y, depth());
    return {x, y};
}

void TCursorTool::positionFromMouse(int x, int y)
{
    TChartAxis* horiz = WorkingHorizAxis();
    TChartAxis* vert = WorkingVertAxis();
    if (!horiz || !vert) return;
    const TPoint at = toCursorPlane(x, y);
    x = at.X;
    y = at.Y;
    // Dragging one line leaves the other coordinate alone. When following the mouse no part is
    // held, so both change.
    if (dragPart_ != cdpVertical) yValue_ = vert->PixelToValue(y);
    if (dragPart_ != cdpHorizontal) xValue_ = horiz->PixelToValue(x);
    xSet_ = ySet_ = true;
}

void TCursorTool::HandleMouse(TToolMouseKind kind, TMouseButton, TShiftState, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    switch (kind) {
    case tmkDown:
        // A cursor that follows the mouse needs no grabbing, so the press is left to others.
        if (followMouse_) return;
        dragPart_ = HitTest(x, y);
        if (dragPart_ != cdpNone) chart->SetMouseHandled(true);
        break;
    case tmkMove: {
        if (dragPart_ != cdpNone || followMouse_) {
            const TRect b = Bounds();
            // Outside the bounds the cursor stays where it was last; the drag itself goes on and
            // resumes when the mouse returns.
            if (x < b.Left || x > b.Right || y < b.Top || y > b.Bottom) return;
            const bool full = needsFullRepaint();
            // Reads the members when it runs, so the same function erases at the old position and
            // draws at the new one.
            auto draw = [this](TCanvas3D& canvas) { drawCursor(canvas); };
            // Erases the old cursor, and so must run before positionFromMouse changes the
            // position.
            bool inverted = !full && drawn_ && PaintOverBuffer(*chart, touchedRect(), draw);
            positionFromMouse(x, y);
            const int index = SnapToPoint();
            // Snapping changed only the values; the second pass and the events below need the
            // matching pixels.
            calcScreenPositions();
            if (inverted) inverted = PaintOverBuffer(*chart, touchedRect(), draw);
            // If either pass was not possible, the whole chart is repainted instead.
            if (!inverted) chart->Invalidate();
            DoChange(index);
            // OnChange above fires for each move within the bounds, this one only when another
            // point is snapped to or the snap is lost. The stored index is updated after the
            // handler has run.
            if (onSnapChange_ && index != lastSnapIndex_)
                onSnapChange_(this, x_, y_, xValue_, yValue_, Series(), index);
            lastSnapIndex_ = index;
            // The tools after this one still hear the move: a cursor that follows the mouse
            // must not keep them from hovering or dragging.
        } else {
            // With nothing held, the pointer shape shows how the part under it can move: up and
            // down for the horizontal line, sideways for the vertical one, freely at the crossing.
            const TCursorDragPart part = HitTest(x, y);
            if (part == cdpHorizontal)
                chart->SetCursor(crVSplit);
            else if (part == cdpVertical)
                chart->SetCursor(crHSplit);
            else if (part == cdpBoth)
                chart->SetCursor(crSizeAll);
            chart->SetMouseHandled(part != cdpNone);
        }
        break;
    }
    case tmkUp:
        // Ends the drag wherever the button is released; the cursor keeps its last position.
        dragPart_ = cdpNone;
        break;
    }
}
