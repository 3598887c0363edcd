/*
 * Places, draws and hit-tests a text box laid over a chart, with an optional callout running from
 * the box to a target point. The tool owns a shape that holds the text, size and position, and
 * many setters write straight through to it. At the chart's end stage the text goes into the
 * shape, CalcShapeBounds measures and places it, and the box is drawn before the callout. Mouse
 * moves test the box's bounds and leave a hover index that the next draw reads to choose the pen.
 * Stage drawing needs an attached parent chart.
 */
#include "chart/tools/AnnotationTool.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebProCo.h"
#include "chart/core/ZebSelected.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {

// Registered with the tool through TV_PUBLISHED_AS below, so the editor form and gallery texts are
// answered by the class, without making a tool.
class TAnnotationToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAnnotationToolEdit"; }
    String GalleryName() const override { return TxtAnnotation; }
    String GalleryHint() const override { return TxtDisplaysCustomTextAtAny; }
};

// Space between a preset box and the panel's edges.
constexpr int presetMargin = 10;

// The top of a box at a preset place that stands clear of the controls the panel holds (the range
// boxes and buttons the viewer puts on its chart would hide it): moved below those it meets when
// it hangs from the top, above them when it stands on the bottom.
int clearOfControls(const TCustomAxisPanel& panel, const TRect& panelRect, TRect box, bool fromTop)
{
    // Clearing one control can push the box onto another, so the scan repeats until nothing moves.
    // The box travels in one direction only and never meets a cleared control again, so one pass
    // per control plus a last quiet one is enough.
    for (int pass = 0; pass <= panel.ControlCount(); ++pass) {
        bool moved = false;
        for (int i = 0; i < panel.ControlCount(); ++i) {
            const TControl& control = *panel.Controls(i);
            if (!control.Visible()) continue;
            TRect covered = control.BoundsRect();
            // Control bounds count from the panel's corner, while the box already includes the
            // panel's offset.
            OffsetRect(covered, panelRect.Left, panelRect.Top);
            // Edges that merely touch do not overlap: a box ending at 50 and a control starting at
            // 50 leave each other alone.
            if (std::max(box.Left, covered.Left) >= std::min(box.Right, covered.Right) ||
                std::max(box.Top, covered.Top) >= std::min(box.Bottom, covered.Bottom))
                continue;
            // From the top, a box at 10 to 30 meeting a control at 5 to 35 moves by 35 + 10 - 10 =
            // 35, to 45. From the bottom, a box at 170 to 190 meeting one at 165 to 195 moves by
            // 165 - 10 - 190 = -35, to 135.
            OffsetRect(box, 0, fromTop ? covered.Bottom + presetMargin - box.Top : covered.Top - presetMargin - box.Bottom);
            moved = true;
        }
        if (!moved) break;
    }
    return box.Top;
}

}  // namespace

TV_PUBLISHED(TAnnotationCallout)
{
    Prop("XPosition", &TAnnotationCallout::XPosition, &TAnnotationCallout::SetXPosition, 0);
    Prop("YPosition", &TAnnotationCallout::YPosition, &TAnnotationCallout::SetYPosition, 0);
    Prop("ZPosition", &TAnnotationCallout::ZPosition, &TAnnotationCallout::SetZPosition, 0);
    Prop("Visible", &TAnnotationCallout::Visible, &TAnnotationCallout::SetVisible)
        .NoDefault()
        .Stored(&TAnnotationCallout::IsVisibleStored);
}

TV_PUBLISHED_AS(TAnnotationTool, TAnnotationToolClass)
{
    Prop("AutoSize", &TAnnotationTool::AutoSize, &TAnnotationTool::SetAutoSize, true);
    Prop("Callout", &TAnnotationTool::Callout, &TAnnotationTool::SetCallout);
    Prop("ClipText", &TAnnotationTool::ClipText, &TAnnotationTool::SetClipText, true);
    PropCursor("Cursor", &TAnnotationTool::Cursor, &TAnnotationTool::SetCursor, crDefault);
    Prop("Draw3D", &TAnnotationTool::Draw3D, &TAnnotationTool::SetDraw3D, false);
    PropEnum("Position", &TAnnotationTool::Position, &TAnnotationTool::SetPosition, ppLeftTop,
             TAnnotationPositionNames);
    PropEnum("PositionUnits", &TAnnotationTool::PositionUnits, &TAnnotationTool::SetPositionUnits, muPixels,
             TZebUnitsNames);
    Prop("Selected", &TAnnotationTool::Selected, &TAnnotationTool::SetSelected);
    Prop("Shape", &TAnnotationTool::Shape, &TAnnotationTool::SetShape);
    Prop("Text", &TAnnotationTool::Text, &TAnnotationTool::SetText).Stored(false);
    PropEnum("TextAlignment", &TAnnotationTool::TextAlignment, &TAnnotationTool::SetTextAlignment, taLeftJustify,
             TAlignmentNames);
    // Left and Top write into the shape, which is published above in its own right, so neither is
    // stored again here.
    Prop("Left", &TAnnotationTool::Left, &TAnnotationTool::SetLeft).Stored(false);
    Prop("Top", &TAnnotationTool::Top, &TAnnotationTool::SetTop).Stored(false);
    // Setting a size that differs from the current one switches auto-size off, so reading a stored
    // size back has that effect too; IsSizeStored decides when one is written.
    Prop("Width", &TAnnotationTool::Width, &TAnnotationTool::SetWidth).Stored(&TAnnotationTool::IsSizeStored);
    Prop("Height", &TAnnotationTool::Height, &TAnnotationTool::SetHeight).Stored(&TAnnotationTool::IsSizeStored);
    Prop("Z", &TAnnotationTool::Z, &TAnnotationTool::SetZ, 0);
    Prop("OnBeforeDraw", &TAnnotationTool::OnBeforeDraw, &TAnnotationTool::SetOnBeforeDraw);
    Prop("OnAfterDraw", &TAnnotationTool::OnAfterDraw, &TAnnotationTool::SetOnAfterDraw);
    Prop("OnClick", &TAnnotationTool::OnClick, &TAnnotationTool::SetOnClick);
    Prop("OnDblClick", &TAnnotationTool::OnDblClick, &TAnnotationTool::SetOnDblClick);
}

// ---- callout ----

TAnnotationCallout::TAnnotationCallout() : TCallout(nullptr)
{
    // Arrow and callout both start hidden, and DrawAnnotation stops after the box while both are,
    // so a new tool shows only its text.
    Arrow()->InitVisible(false);
    PresetVisible(false);
}

void TAnnotationCallout::Assign(TPersistent* source)
{
    // A source of another type skips the target point and goes to the base class alone.
    if (auto* s = dynamic_cast<TAnnotationCallout*>(source)) {
        x_ = s->x_;
        y_ = s->y_;
        z_ = s->z_;
    }
    TCallout::Assign(source);
}

// ---- tool ----

TAnnotationTool::TAnnotationTool(TComponent* owner) : TAnnotationTool(owner, new TTextShape(nullptr)) {}

// Takes ownership of the shape: the destructor frees it, so it must not be shared between tools or
// freed by the caller.
TAnnotationTool::TAnnotationTool(TComponent* owner, TTextShape* shape) : TZebCustomTool(owner), shape_(shape)
{
    callout_ = new TAnnotationCallout;
    selected_ = new TZebSelected(this);
}

TAnnotationTool::~TAnnotationTool()
{
    TObject::Free(selected_);
    TObject::Free(callout_);
    TObject::Free(shape_);
}

void TAnnotationTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TAnnotationTool*>(source)) {
        callout_->Assign(s->callout_);
        // Written to the field because SetPosition would also clear the shape's custom position
        // and repaint.
        position_ = s->position_;
        positionUnits_ = s->positionUnits_;
        selected_->Assign(s->selected_);
        shape_->Assign(s->shape_);
        // The box's size travels with the shape only while it is not measured.
        shape_->SetShapeBounds(s->shape_->ShapeBounds());
        z_ = s->z_;
    }
    TZebCustomTool::Assign(source);
}

void TAnnotationTool::SetName(const String& newName)
{
    TZebCustomTool::SetName(newName);
    // Naming a tool also makes the name its text, but not while the tool or its owner is loading,
    // when that would overwrite text being read.
    const bool loading = IsLoading() || (Owner() && Owner()->IsLoading());
    if (!loading) SetText(Name());
}

void TAnnotationTool::SetActive(bool value)
{
    TZebCustomTool::SetActive(value);
    shape_->SetVisible(value);
}

void TAnnotationTool::SetParentChart(TCustomAxisPanel* value)
{
    TZebCustomTool::SetParentChart(value);
    AttachToChart(value);
}

void TAnnotationTool::AttachToChart(TCustomAxisPanel* chart)
{
    // A tool being destroyed must not hand a panel to its parts or ask for a repaint.
    if (IsDestroying()) return;
    // The chart may already be stored when the call comes through SetParentChart; a direct call
    // stores it here.
    if (ParentChart() != chart) storeParentChart(chart);
    shape_->SetParentPanel(chart);
    callout_->SetParentPanel(chart);
    if (chart) RepaintAnnotation();
}

void TAnnotationTool::RepaintAnnotation()
{
    if (ParentChart())
        ParentChart()->Invalidate();
    else if (shape_->ParentPanel())
        shape_->ParentPanel()->Invalidate();
}

void TAnnotationTool::SetPosition(TAnnotationPosition value)
{
    if (!AssignIfChanged(position_, value)) return;
    // CalcShapeBounds looks at the custom position first, so the new preset would be ignored while
    // that flag stood.
    shape_->SetCustomPosition(false);
    RepaintAnnotation();
}

void TAnnotationTool::SetSelected(TZebSelected* value) { selected_->Assign(value); }

void TAnnotationTool::SetLeft(int value)
{
    // The width is read before the move and put back after it, so the box shifts as a whole: 100
    // wide at 10, it is still 100 wide at 30.
    const int width = shape_->BoundsWidth();
    shape_->SetLeft(BoundedPixels(value));
    shape_->SetBoundsWidth(width);
}

void TAnnotationTool::SetTop(int value)
{
    const int height = shape_->BoundsHeight();
    shape_->SetTop(BoundedPixels(value));
    shape_->SetBoundsHeight(height);
}

void TAnnotationTool::SetWidth(int value)
{
    // Bounded before the comparison, so an out-of-range request is compared as the value that
    // would be stored.
    value = BoundedPixels(value);
    if (value == shape_->BoundsWidth()) return;
    // An explicit width ends auto-sizing, since measuring would otherwise replace it at the next
    // draw. An unchanged width returns above and leaves auto-size as it was.
    shape_->SetAutoSize(false);
    shape_->SetBoundsWidth(value);
    RepaintAnnotation();
}

void TAnnotationTool::SetHeight(int value)
{
    value = BoundedPixels(value);
    if (value == shape_->BoundsHeight()) return;
    shape_->SetAutoSize(false);
    shape_->SetBoundsHeight(value);
    RepaintAnnotation();
}

// Works out where the box goes within panelRect. A custom position is only read from the shape,
// while a preset is also written back into it, so calling this for a preset moves the shape.
void TAnnotationTool::CalcShapeBounds(TCustomAxisPanel& panel, const TRect& panelRect, TRect& bounds, int& top,
                                      int& left)
{
    // Measuring comes first because right, bottom and centre placement all depend on the final
    // width and height.
    shape_->MeasureBounds(panel);
    // In 64 bits, then bounded to the pixel range: a box placed or sized past it (a damaged
    // file's) is drawn as one at the range's end.
    const Int64 width = shape_->BoundsWidth(), height = shape_->BoundsHeight();
    // The drawing rectangle's right and bottom are its last pixels.
    const Int64 right = Int64{panelRect.Right} - 1, bottom = Int64{panelRect.Bottom} - 1;
    const Int64 w = right - panelRect.Left + 1, h = bottom - panelRect.Top + 1;
    if (shape_->CustomPosition()) {
        Int64 x = shape_->Left(), y = shape_->Top();
        if (positionUnits_ == muPercent) {
            // A Left of 25 in a panel 400 wide gives 100 pixels; the panel's own offset is added
            // afterwards.
            x = Round(w * x * 0.01);
            y = Round(h * y * 0.01);
        }
        left = BoundedPixels(x + panelRect.Left);
        top = BoundedPixels(y + panelRect.Top);
        // The shape keeps its own Left and Top, which are relative to the panel and may be
        // percentages. Writing the result back would add the offset again at every call.
        bounds = {left, top, BoundedPixels(left + width), BoundedPixels(top + height)};
        return;
    }
    switch (position_) {
    case ppLeftTop:
        left = BoundedPixels(Int64{panelRect.Left} + presetMargin);
        top = BoundedPixels(Int64{panelRect.Top} + presetMargin);
        break;
    case ppLeftBottom:
        left = BoundedPixels(Int64{panelRect.Left} + presetMargin);
        // With a panel 300 high at 0 and a box 40 high, the top is 0 + 300 - 40 - 10 = 250, so the
        // box ends 10 above the edge.
        top = BoundedPixels(panelRect.Top + h - height - presetMargin);
        break;
    case ppRightTop:
        left = BoundedPixels(panelRect.Left + w - width - presetMargin);
        top = BoundedPixels(Int64{panelRect.Top} + presetMargin);
        break;
    case ppRightBottom:
        left = BoundedPixels(panelRect.Left + w - width - presetMargin);
        top = BoundedPixels(panelRect.Top + h - height - presetMargin);
        break;
    case ppCenter:
        // Centres on the last pixel: a box 100 wide in a panel from 0 to 400 starts at (0 + 399 -
        // 100) / 2 = 149.
        left = BoundedPixels((panelRect.Left + right - width) / 2);
        top = BoundedPixels((panelRect.Top + bottom - height) / 2);
        break;
    }
    // A centred box stays put even over a control, having no edge to be moved away from.
    if (position_ != ppCenter && panel.ControlCount() > 0)
        top = clearOfControls(panel, panelRect,
                              {left, top, BoundedPixels(left + width), BoundedPixels(top + height)},
                              position_ == ppLeftTop || position_ == ppRightTop);
    shape_->MoveBoundsTo(left, top);
    bounds = shape_->ShapeBounds();
}

TRect TAnnotationTool::GetBounds()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return {};
    TRect bounds;
    int top = 0, left = 0;
    CalcShapeBounds(*chart, chart->GetPanelRect(), bounds, top, left);
    return bounds;
}

void TAnnotationTool::DrawAnnotation(TCustomAxisPanel& panel)
{
    // The text must be in the shape before CalcShapeBounds measures it.
    shape_->SetText(GetText());
    TRect bounds;
    int top = 0, left = 0;
    CalcShapeBounds(panel, panel.PanelBounds(), bounds, top, left);
    TCanvas3D& canvas = *panel.Canvas3D();
    if (!draw3D_) canvas.PushFlatMode();
    shape_->SetTextXOffset(GetTextOffset());
    TZebHover* hover = selected_->Hover();
    std::unique_ptr<TZebPen> saved;
    if (selected_->HoverIndex() == 0 && hover && hover->Visible()) {
        // The hover pen is lent to the shape for this one draw; the copy kept here restores the
        // shape's own pen straight afterwards.
        saved = CreatePen();
        saved->Assign(shape_->Pen());
        shape_->Pen()->Assign(hover->Pen());
    }
    shape_->DrawInRect(bounds, shape_->Angle(), z_);
    if (saved) shape_->Pen()->Assign(saved.get());
    if (!draw3D_) canvas.PopFlatMode();

    if (!callout_->Visible() && !callout_->Arrow()->Visible()) return;
    TPoint target{callout_->XPosition(), callout_->YPosition()};
    // The side or middle of the box facing the target.
    auto facing = [](int t, int lo, int hi) { return t > hi ? hi : t < lo ? lo : (lo + hi) / 2; };
    // For a box from 100 to 200 across, a target at 250 starts the callout at 200, one at 50 at
    // 100, and one at 160 at the middle, 150.
    const TPoint start{facing(target.X, bounds.Left, bounds.Right), facing(target.Y, bounds.Top, bounds.Bottom)};
    if (const int distance = callout_->Distance(); distance != 0) {
        const double dx = start.X - target.X, dy = start.Y - target.Y;
        // Pulls the target back towards the box by the distance: from a start at 100 to a target
        // at 200, a distance of 10 gives 190. A target on the start has no direction, and the test
        // avoids dividing by zero.
        if (const double length = std::hypot(dx, dy); length > 0) {
            target.X += static_cast<int>(Round(dx * distance / length));
            target.Y += static_cast<int>(Round(dy * distance / length));
        }
    }
    callout_->DrawCallout(panel, clNullPoint, false, callout_->ZPosition(), start, start, target);
}

void TAnnotationTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomTool::ChartDrawStage(stage);
    if (stage == cdsEnd && ParentChart()) {
        if (onBeforeDraw_) onBeforeDraw_(this);
        DrawAnnotation(*ParentChart());
        if (onAfterDraw_) onAfterDraw_(this);
    } else if (stage == cdsMouseLeave) {
        selected_->SetHoverIndex(-1);
    }
}

bool TAnnotationTool::ContainsPoint(int x, int y)
{
    // A preset box with clipped text is tested where it was last placed. A custom position needs
    // recalculating, because the shape's bounds then lack the panel offset and percentage scaling.
    TRect r = shape_->ClipText() && !shape_->CustomPosition() ? shape_->ShapeBounds() : GetBounds();
    if (draw3D_ && ParentChart() && ParentChart()->Canvas3D()) {
        TCanvas3D& canvas = *ParentChart()->Canvas3D();
        // In 3-D the box is drawn at depth z_, so its corners are projected to the screen before
        // the mouse point is compared.
        const TPoint a = canvas.ProjectXYZ(r.Left, r.Top, z_), b = canvas.ProjectXYZ(r.Right, r.Bottom, z_);
        r = {a.X, a.Y, b.X, b.Y};
    }
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

void TAnnotationTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    switch (kind) {
    case tmkDown:
        // Clicks fire on the press, not the release, and a double press calls OnClick first and
        // then OnDblClick.
        if (onClick_ && ContainsPoint(x, y)) onClick_(this, button, shift, x, y);
        if (shift.Contains(ssDouble) && onDblClick_ && ContainsPoint(x, y)) onDblClick_(this, button, shift, x, y);
        break;
    case tmkMove: {
        const bool inside = ContainsPoint(x, y);
        TZebHover* hover = selected_->Hover();
        // DrawAnnotation takes index 0 as hovered; -1 brings back the normal pen.
        selected_->SetHoverIndex(inside && hover && hover->Visible() ? 0 : -1);
        if (inside && Cursor() != crDefault) {
            if (!OwnCursorHandling) ParentChart()->SetCursor(Cursor());
            // Marks the move as handled even when OwnCursorHandling leaves the cursor itself
            // unset; a default cursor does neither.
            ParentChart()->SetMouseHandled(true);
        }
        break;
    }
    case tmkUp:
        break;
    }
}
