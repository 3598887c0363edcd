/*
 * Fills the chart area between two axis values and lets the mouse move that band or either of its
 * edges. BoundsRect turns the two values into a pixel rectangle, which both drawBand and Clicked
 * project at the same depth, so the hit area matches the picture. The edges are two line tools
 * owned by the band; they report drags through lineDragged and lineDropped, and linesTakeValues
 * sends the band's values back to them. The lines get the band's axis and a draw chart but no
 * parent chart, a state that reading, assigning and axis changes each have to restore. HandleMouse
 * offers an event to the lines first and moves the whole band only when neither took it.
 */
#include "chart/tools/ColorBandTool.h"

#include <algorithm>
#include <array>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/ZebProCo.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/classes/Published.h"

namespace {

// The editor form is given by class name as a string, so this unit needs no include of the editor.
class TColorBandToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TColorBandToolEditor"; }
    String GalleryName() const override { return TxtColorBand; }
    String GalleryHint() const override { return TxtDisplaysAColouredRectangleBand; }
};

// Even-odd rule over a closed polygon.
bool insidePolygon(const std::array<TPoint, 4>& p, int x, int y)
{
    // Counts the edges crossed by a ray running right from the point. In a square from 0 to 10,
    // the point (5,5) crosses the right edge (5 < 10) but not the left one (5 < 0 fails), so one
    // toggle leaves it inside.
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The first test passes only edges whose ends lie on different sides of y, so a horizontal
        // edge never reaches the division by its zero height. The cast keeps the fraction of the
        // slope.
        if ((p[i].Y > y) != (p[j].Y > y) &&
            x < (p[j].X - p[i].X) * static_cast<double>(y - p[i].Y) / (p[j].Y - p[i].Y) + p[i].X)
            inside = !inside;
    }
    return inside;
}

}  // namespace

// The defaults repeat the initial field values in the header; a change on one side needs the same
// change on the other.
TV_PUBLISHED_AS(TColorBandTool, TColorBandToolClass)
{
    Prop("AllowDrag", &TColorBandTool::AllowDrag, &TColorBandTool::SetAllowDrag, true);
    Prop("Brush", &TColorBandTool::Brush, &TColorBandTool::SetBrush);
    PropColor("Color", &TColorBandTool::Color, &TColorBandTool::SetColor, clWhite);
    PropCursor("Cursor", &TColorBandTool::Cursor, &TColorBandTool::SetCursor, crDefault);
    Prop("DrawBehind", &TColorBandTool::DrawBehind, &TColorBandTool::SetDrawBehind, true);
    Prop("DrawBehindAxes", &TColorBandTool::DrawBehindAxes, &TColorBandTool::SetDrawBehindAxes, false);
    Prop("EndLinePen", &TColorBandTool::EndLinePen, &TColorBandTool::SetEndLinePen);
    Prop("EndValue", &TColorBandTool::EndValue, &TColorBandTool::SetEndValue, 0.0);
    // Not stored on its own, because the gradient belongs to the brush, which is published above.
    Prop("Gradient", &TColorBandTool::Gradient, &TColorBandTool::SetGradient).Stored(false);
    Prop("NoLimitDrag", &TColorBandTool::NoLimitDrag, &TColorBandTool::SetNoLimitDrag, true);
    Prop("Pen", &TColorBandTool::Pen, &TColorBandTool::SetPen);
    // HasPicture answers without touching Picture(), whose first call would create an empty
    // picture.
    Prop("Picture", &TColorBandTool::Picture, &TColorBandTool::SetPicture).Stored(&TColorBandTool::HasPicture);
    Prop("ResizeEnd", &TColorBandTool::ResizeEnd, &TColorBandTool::SetResizeEnd, true);
    Prop("ResizeStart", &TColorBandTool::ResizeStart, &TColorBandTool::SetResizeStart, true);
    Prop("StartLinePen", &TColorBandTool::StartLinePen, &TColorBandTool::SetStartLinePen);
    Prop("StartValue", &TColorBandTool::StartValue, &TColorBandTool::SetStartValue, 0.0);
    Prop("Transparency", &TColorBandTool::Transparency, &TColorBandTool::SetTransparency, 0);
    Prop("OnClick", &TColorBandTool::OnClick, &TColorBandTool::SetOnClick);
    Prop("OnDragging", &TColorBandTool::OnDragging, &TColorBandTool::SetOnDragging);
    Prop("OnResizing", &TColorBandTool::OnResizing, &TColorBandTool::SetOnResizing);
    Prop("OnResized", &TColorBandTool::OnResized, &TColorBandTool::SetOnResized);
}

TColorBandTool::TColorBandTool(TComponent* owner) : TZebCustomToolAxis(owner)
{
    startLine_ = makeLine();
    endLine_ = makeLine();
    nameLines();
}

// Named, so that the stored forms tell the two children apart.
void TColorBandTool::nameLines()
{
    startLine_->SetName("StartLine");
    endLine_->SetName("EndLine");
}

// Defined here, where TZebPicture is a complete type, as the unique_ptr needs it for deletion. The
// lines are left to component ownership.
TColorBandTool::~TColorBandTool() = default;

// DragRepaint makes the line report each move through SetValue and a full repaint, so the band's
// fill follows the edge while it is dragged.
TColorLineTool* TColorBandTool::makeLine()
{
    auto* line = new TColorLineTool(this);
    line->SetDragRepaint(true);
    bindLine(line);
    return line;
}

// Runs for the constructor's lines and again for lines that come from a stream, since the
// callbacks are not part of the stored form. The line has no parent chart, so changes of its pen
// repaint through the band.
void TColorBandTool::bindLine(TColorLineTool* line)
{
    line->DragNotify = [this](TColorLineTool* sender) { lineDragged(sender); };
    line->EndDragNotify = [this](TColorLineTool* sender) { lineDropped(sender); };
    line->Pen()->SetOnChange([this](TObject*) { InvalidateChart(); });
    line->SetDrawChart(ParentChart());
}

// With DragRepaint switched off on the line, the band keeps its old value during the drag and
// takes the new one in lineDropped.
void TColorBandTool::lineDragged(TColorLineTool* line)
{
    if (!line->DragRepaint()) return;
    if (line == startLine_)
        SetStartValue(line->Value());
    else
        SetEndValue(line->Value());
    if (onResizing_) onResizing_(this);
}

void TColorBandTool::lineDropped(TColorLineTool* line)
{
    // With DragRepaint on, the value already arrived during the moves, and only the event is left
    // to fire.
    if (!line->DragRepaint()) {
        if (line == startLine_)
            SetStartValue(line->Value());
        else
            SetEndValue(line->Value());
    }
    if (onResized_) onResized_(this);
}

// Sets both lines even when one value changed. SetValue on a line does not call DragNotify, so
// this does not come back into lineDragged; outside reading it also resets the line's style to
// clCustom, so that the line shows this value and not an axis limit.
void TColorBandTool::linesTakeValues()
{
    startLine_->SetValue(startValue_);
    endLine_->SetValue(endValue_);
}

void TColorBandTool::SetStartValue(double value)
{
    // An unchanged value ends here, with no repaint and no notification.
    if (!AssignIfChanged(startValue_, value)) return;
    InvalidateChart();
    linesTakeValues();
    if (ValueChangeNotify) ValueChangeNotify(this);
}

void TColorBandTool::SetEndValue(double value)
{
    if (!AssignIfChanged(endValue_, value)) return;
    InvalidateChart();
    linesTakeValues();
    if (ValueChangeNotify) ValueChangeNotify(this);
}

TZebGradient* TColorBandTool::Gradient() { return Brush()->Gradient(); }

TZebPicture* TColorBandTool::Picture()
{
    if (!picture_) {
        picture_ = std::make_unique<TZebPicture>();
        picture_->SetOnChange(TNotifyEvent([this](TObject*) { InvalidateChart(); }));
    }
    return picture_.get();
}

void TColorBandTool::SetPicture(TZebPicture* value)
{
    // Null drops the picture. Any other picture is copied into the band's own one, so the repaint
    // hook set in Picture() stays in place.
    if (!value)
        picture_.reset();
    else
        Picture()->Assign(value);
    InvalidateChart();
}

void TColorBandTool::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

bool TColorBandTool::ResizeStart() const { return startLine_->AllowDrag(); }
bool TColorBandTool::ResizeEnd() const { return endLine_->AllowDrag(); }

void TColorBandTool::SetResizeStart(bool value)
{
    // While streaming, the value is ignored, because the line is stored as a child with its own
    // AllowDrag. Later, allowing the resize also activates the line, as HandleMouse passes nothing
    // to an inactive one; forbidding it leaves the line visible.
    if (ComponentState().Contains(csReading)) return;
    startLine_->SetAllowDrag(value);
    if (value) startLine_->SetActive(true);
}

void TColorBandTool::SetResizeEnd(bool value)
{
    if (ComponentState().Contains(csReading)) return;
    endLine_->SetAllowDrag(value);
    if (value) endLine_->SetActive(true);
}

TZebPen* TColorBandTool::StartLinePen() const { return startLine_->Pen(); }
void TColorBandTool::SetStartLinePen(TZebPen* value) { startLine_->SetPen(value); }
TZebPen* TColorBandTool::EndLinePen() const { return endLine_->Pen(); }
void TColorBandTool::SetEndLinePen(TZebPen* value) { endLine_->SetPen(value); }

// The start line goes out before the end line, and ReadState relies on that order to tell them
// apart.
void TColorBandTool::GetChildren(const TGetChildProc& proc, TComponent* root)
{
    TZebCustomToolAxis::GetChildren(proc, root);
    proc(startLine_);
    proc(endLine_);
}

void TColorBandTool::ReadState(TReader& reader)
{
    // The streamed lines take the names.
    startLine_->SetName(String());
    // Both names are emptied before reading, so that the incoming lines can be called StartLine
    // and EndLine without a clash.
    endLine_->SetName(String());
    TZebCustomToolAxis::ReadState(reader);
    // The streamed lines (start first) replace the ones the constructor made.
    std::vector<TColorLineTool*> read;
    // IsLoading separates the lines that were just read from the two made by the constructor,
    // which are components of the band as well.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* line = dynamic_cast<TColorLineTool*>(Components(i)); line && line->IsLoading())
            read.push_back(line);
    // Frees the line held so far, unless it is the same object, and connects the new one. The axis
    // is set first, then the parent chart is cleared to keep the line out of the chart's tool
    // list, and the draw chart tells it where to paint.
    auto adopt = [this](TColorLineTool*& own, TColorLineTool* line) {
        if (own != line) TObject::Free(std::exchange(own, line));
        bindLine(own);
        if (Axis()) own->SetAxis(Axis());
        own->SetParentChart(nullptr);
        own->SetDrawChart(ParentChart());
    };
    // A stream with a single line supplies the start line, and the constructor's end line stays in
    // use.
    if (read.size() >= 2) adopt(endLine_, read[1]);
    if (!read.empty()) adopt(startLine_, read[0]);
    nameLines();
}

// SetAxis skips the lines while the band is being read, so they receive the axis and the values
// here, once all properties are known.
void TColorBandTool::Loaded()
{
    TZebCustomToolAxis::Loaded();
    for (TColorLineTool* line : {startLine_, endLine_}) {
        if (Axis()) line->SetAxis(Axis());
        line->SetParentChart(nullptr);
        line->SetDrawChart(ParentChart());
    }
    linesTakeValues();
}

void TColorBandTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TColorBandTool*>(source)) {
        allowDrag_ = s->allowDrag_;
        color_ = s->color_;
        cursor_ = s->cursor_;
        drawBehind_ = s->drawBehind_;
        drawBehindAxes_ = s->drawBehindAxes_;
        endValue_ = s->endValue_;
        noLimitDrag_ = s->noLimitDrag_;
        startValue_ = s->startValue_;
        transparency_ = s->transparency_;
        endLine_->Assign(s->endLine_);
        // Reads the source's field and not Picture(), which would create a picture in the source.
        // A source without one clears this band's picture.
        SetPicture(s->picture_.get());
        startLine_->Assign(s->startLine_);
        // Assigning a line also runs its base Assign, so the detached state is set again: no
        // parent chart, only a draw chart.
        for (TColorLineTool* line : {startLine_, endLine_}) {
            line->SetParentChart(nullptr);
            line->SetDrawChart(ParentChart());
        }
    }
    TZebCustomToolAxis::Assign(source);
}

void TColorBandTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomToolAxis::SetParentChart(value);
    for (TColorLineTool* line : {startLine_, endLine_}) line->SetDrawChart(value);
}

void TColorBandTool::SetAxis(TChartAxis* value)
{
    TZebCustomToolAxis::SetAxis(value);
    // During reading the lines may still be replaced, and Loaded passes the axis on later.
    if (ComponentState().Contains(csReading)) return;
    for (TColorLineTool* line : {startLine_, endLine_}) {
        line->SetAxis(value);
        line->SetParentChart(nullptr);
        line->SetDrawChart(ParentChart());
    }
}

void TColorBandTool::AxisFreed(const TChartAxis* axis)
{
    TZebCustomToolAxis::AxisFreed(axis);
    for (TColorLineTool* line : {startLine_, endLine_})
        if (line) line->AxisFreed(axis);
}

// ---- geometry ----

TRect TColorBandTool::BoundsRect() const
{
    const TChartAxis* axis = Axis();
    const TCustomAxisPanel* chart = ParentChart();
    if (!axis || !chart) return {};
    double a = std::min(startValue_, endValue_), b = std::max(startValue_, endValue_);
    // A band wholly outside the axis range gives an empty rectangle, which drawBand and Clicked
    // take as nothing to fill or hit.
    if (a > axis->Maximum() || b < axis->Minimum()) return {};
    // After the swap, a belongs to the left or lower edge. For 20 to 50 on an inverted horizontal
    // axis, 50 lies left of 20, so a becomes 50 and gives Left.
    if (axis->Inverted()) std::swap(a, b);
    const int lo = std::min(axis->StartPixel(), axis->EndPixel());
    const int hi = std::max(axis->StartPixel(), axis->EndPixel());
    TRect r = chart->ChartRect();
    const bool pen = Pen()->Visible();
    if (axis->Horizontal()) {
        // Pixels are limited to the axis's own span, so a band that is partly zoomed out ends at
        // the axis and not beyond it.
        r.Left = std::max(lo, axis->ValueToPixel(a));
        r.Right = std::min(hi, axis->ValueToPixel(b));
        if (pen) ++r.Right;
    } else {
        // Screen rows grow downwards, so the upper value gives Top. For rows 40 to 80, Top is 40
        // and Bottom is 81 with a visible pen or 82 without one.
        r.Top = std::max(lo, axis->ValueToPixel(b));
        r.Bottom = std::min(hi, axis->ValueToPixel(a));
        ++r.Left;
        ++r.Bottom;
        if (!pen) {
            ++r.Bottom;
            ++r.Right;
        }
    }
    return r;
}

int TColorBandTool::depth() const
{
    // The back wall for a band behind the series in 3-D, otherwise the front plane at 0.
    return drawBehind_ && ParentChart() && ParentChart()->View3D() ? ParentChart()->Depth3D() : 0;
}

bool TColorBandTool::Clicked(int x, int y) const
{
    const TRect r = BoundsRect();
    // A filled rectangle implies that BoundsRect found a chart, so ParentChart() needs no further
    // check below.
    if (r.Width() <= 0 || r.Height() <= 0) return false;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const int z = depth();
    const std::array<TPoint, 4> corners{canvas.ProjectXYZ(r.Left, r.Top, z), canvas.ProjectXYZ(r.Right, r.Top, z),
                                        canvas.ProjectXYZ(r.Right, r.Bottom, z),
                                        canvas.ProjectXYZ(r.Left, r.Bottom, z)};
    return insidePolygon(corners, x, y);
}

// ---- drawing ----

void TColorBandTool::drawBand(TCanvas3D& canvas)
{
    // An empty rectangle skips the filling only; the edge lines at the end are still asked to
    // paint and check their own position.
    const TRect r = BoundsRect();
    if (r.Width() > 0 && r.Height() > 0) {
        TCustomAxisPanel& chart = *ParentChart();
        const TChartAxis& axis = *Axis();
        const int z = depth();
        canvas.UseBrushColored(*Brush(), color_);
        canvas.UsePen(*Pen());
        TZebBlend* blend = nullptr;
        // Everything drawn between StartBlend and FinishBlend is mixed with what was there before,
        // so the blend has to start ahead of the picture, gradient and outline.
        if (transparency_ > 0) {
            const TPoint a = canvas.ProjectXYZ(r.Left, r.Top, z), b = canvas.ProjectXYZ(r.Right, r.Bottom, z);
            blend = canvas.StartBlend({a.X, a.Y, b.X, b.Y}, static_cast<TZebTransparency>(transparency_));
        }
        if (picture_ && picture_->HasGraphic()) {
            // Stretched over the band as projected at its depth.
            const TPoint a = canvas.ProjectXYZ(r.Left, r.Top, z), b = canvas.ProjectXYZ(r.Right, r.Bottom, z);
            canvas.StretchGraphic({a.X, a.Y, b.X, b.Y}, picture_->GetFilteredGraphic());
        } else if (Brush()->HasVisibleGradient()) {
            // The whole band's gradient, of which the visible part shows (in 3-D both at the
            // band's depth).
            TRect whole = chart.ChartRect();
            // Uses the values without limiting them to the axis, so zooming does not squeeze the
            // gradient. If the band runs from pixel -100 to 300 and 0 to 200 is visible, the
            // gradient still spans 400 pixels and its middle half shows.
            const int p0 = axis.ValueToPixel(startValue_), p1 = axis.ValueToPixel(endValue_);
            if (axis.Horizontal()) {
                whole.Left = std::min(p0, p1);
                whole.Right = std::max(p0, p1);
            } else {
                whole.Top = std::min(p0, p1);
                whole.Bottom = std::max(p0, p1);
            }
            if (chart.View3D()) {
                const std::array<TPoint, 4> shown{
                    canvas.ProjectXYZ(r.Left, r.Top, z), canvas.ProjectXYZ(r.Right, r.Top, z),
                    canvas.ProjectXYZ(r.Right, r.Bottom, z), canvas.ProjectXYZ(r.Left, r.Bottom, z)};
                // The projected band need not be an upright rectangle, so the clip uses all four
                // corners while the gradient fills the box between two of them.
                canvas.ClipToPolygon(shown);
                const TPoint a = canvas.ProjectXYZ(whole.Left, whole.Top, z);
                const TPoint b = canvas.ProjectXYZ(whole.Right, whole.Bottom, z);
                whole = {a.X, a.Y, b.X, b.Y};
            } else {
                canvas.ClipToRect(r);
            }
            Brush()->Gradient()->Draw(canvas, whole);
            canvas.RemoveClip();
            // With the brush cleared, RectangleAtZ below adds the pen's outline and does not fill
            // over the gradient.
            canvas.Brush()->Clear();
        }
        if (!picture_ || !picture_->HasGraphic()) canvas.RectangleAtZ(r, z);
        if (blend) canvas.FinishBlend(blend);
        // The gradient must not carry over to what is filled next.
        canvas.Brush()->Clear();
    }
    for (TColorLineTool* line : {startLine_, endLine_})
        if (line->Active()) line->PaintPass(false);
}

void TColorBandTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolAxis::ChartDrawStage(stage);
    if (!Axis() || !ParentChart()) return;
    // Picks one stage per repaint, so the band is not drawn twice. DrawBehindAxes wins over
    // DrawBehind, and with both off the band goes on top at cdsEnd.
    const bool draw = drawBehindAxes_ ? stage == cdsBeforeAxes
                      : drawBehind_   ? stage == cdsBeforeSeries
                                      : stage == cdsEnd;
    if (draw) drawBand(*ParentChart()->Canvas3D());
}

// ---- mouse ----

void TColorBandTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    TChartAxis* axis = Axis();
    if (!chart || !axis) return;
    // The start line is asked first, so where both edges lie on the same pixel it takes the mouse
    // and the end line is not asked.
    if (startLine_->Active()) startLine_->HandleMouse(kind, button, shift, x, y);
    if (endLine_->Active() && !chart->MouseHandled()) endLine_->HandleMouse(kind, button, shift, x, y);
    const bool byLine = chart->MouseHandled();
    const int along = axis->Horizontal() ? x : y;
    switch (kind) {
    case tmkDown:
        moved_ = false;
        if (allowDrag_ && !byLine && Clicked(x, y)) {
            dragging_ = true;
            // Remembers where inside the band it was gripped. For a band from 30 to 50 pressed at
            // 35 this is 5, and moving to 60 gives 55 to 75, with no jump to the pointer.
            grab_ = axis->PixelToValue(along) - startValue_;
            chart->SetMouseHandled(true);
        }
        break;
    case tmkMove:
        if (dragging_ && !byLine) {
            double s = axis->PixelToValue(along) - grab_;
            const double w = endValue_ - startValue_;
            if (!noLimitDrag_) {
                // Either end may stop the band while its width is kept. On an axis from 0 to 100,
                // a band 20 wide moved to 90 would end at 110; the end is limited to 100, so the
                // start becomes 80.
                s = startLine_->LimitToAxis(s);
                const double e = startLine_->LimitToAxis(s + w);
                if (s + w > e) s = e - w;
            }
            // Both ends move together: one repaint.
            startValue_ = s;
            endValue_ = s + w;
            linesTakeValues();
            InvalidateChart();
            moved_ = true;
            chart->SetMouseHandled(true);
            if (onDragging_) onDragging_(this);
        } else if (!dragging_ && !byLine && (allowDrag_ || cursor_ != crDefault) && Clicked(x, y)) {
            chart->SetCursor(cursor_ == crDefault && allowDrag_ ? crHandPoint : cursor_);
            // A zoom or pan in progress keeps its moves.
            if (!chart->Zoom()->Active() && !chart->Panning()->Active()) chart->SetMouseHandled(true);
        }
        break;
    case tmkUp: {
        const bool wasDragging = dragging_;
        dragging_ = false;
        // A release counts as a click only if the band was not moved since the press and the
        // pointer is still on it.
        if (!moved_ && onClick_ && Clicked(x, y) && (wasDragging || !byLine)) onClick_(this, button, shift, x, y);
        moved_ = false;
        break;
    }
    }
}
