/*
 * Turns an annotation into a box that the left button moves or resizes, and can copy the chart
 * picture beneath it. A press in HandleMouse decides between resizing and dragging and records how
 * far the pointer is from the grabbed point; later moves subtract that offset and store the new
 * place through placeAt, and the release ends the action. dragging_ and resizeEdge_ carry the
 * state between those calls. While neither is set, moves only choose the cursor.
 */
#include "chart/tools/RectangleTool.h"

#include <algorithm>
#include <cstdlib>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Shadow.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"

namespace {

class TRectangleToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAnnotationToolEdit"; }
    String GalleryName() const override { return TxtRectangle2; }
    String GalleryHint() const override { return TxtDisplaysCustomTextAtAny2; }
};

// How near an edge grabs it, and the smallest box a resize leaves.
constexpr int edgeTolerance = 3;
constexpr int minimumSide = 3;

}  // namespace

TV_PUBLISHED(TRectangleShape) {}

TV_PUBLISHED_AS(TRectangleTool, TRectangleToolClass)
{
    Prop("AllowDrag", &TRectangleTool::AllowDrag, &TRectangleTool::SetAllowDrag, true);
    Prop("AllowResize", &TRectangleTool::AllowResize, &TRectangleTool::SetAllowResize, true);
    Prop("AutoSize", &TRectangleTool::AutoSize, &TRectangleTool::SetAutoSize, false);
    PropCursor("Cursor", &TRectangleTool::Cursor, &TRectangleTool::SetCursor, crHandPoint);
    Prop("OnDragging", &TRectangleTool::OnDragging, &TRectangleTool::SetOnDragging);
    Prop("OnDragged", &TRectangleTool::OnDragged, &TRectangleTool::SetOnDragged);
    Prop("OnResizing", &TRectangleTool::OnResizing, &TRectangleTool::SetOnResizing);
    Prop("OnResized", &TRectangleTool::OnResized, &TRectangleTool::SetOnResized);
}

TRectangleShape::TRectangleShape(TCustomZebPanel* panel) : TTextShape(panel) { PresetCustomPosition(true); }

TRectangleTool::TRectangleTool(TComponent* owner) : TAnnotationTool(owner, new TRectangleShape(nullptr))
{
    OwnCursorHandling = true;
    TTextShape& shape = *Shape();
    // AutoSize off and the hand cursor agree with the defaults published above and have to be
    // changed together with them.
    shape.SetAutoSize(false);
    shape.Shadow()->SetSize(0);
    shape.SetTransparency(75);
    shape.SetShapeBounds({10, 10, 60, 60});
    shape.SetCursor(crHandPoint);
}

void TRectangleTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TRectangleTool*>(source)) {
        allowDrag_ = s->allowDrag_;
        allowResize_ = s->allowResize_;
    }
    TAnnotationTool::Assign(source);
}

TBoxGrip TRectangleTool::HitEdge(int x, int y)
{
    return ContainsPoint(x, y) ? BoxGripAt(GetBounds(), x, y, edgeTolerance) : TBoxGrip::None;
}

void TRectangleTool::placeAt(int left, int top)
{
    TTextShape& shape = *Shape();
    shape.SetCustomPosition(true);
    // The size is read now and put back at the end, because the bounds set in between carry zeros
    // for right and bottom.
    const int width = shape.BoundsWidth(), height = shape.BoundsHeight();
    if (PositionUnits() == muPercent && ParentChart()) {
        // Percent positions are rounded to whole numbers: in a chart 400 wide, a left of 101 is
        // 25.25 and is stored as 25. The minimum of 1 keeps a chart of no size from causing a
        // division by zero.
        const int w = std::max(1, ParentChart()->Width()), h = std::max(1, ParentChart()->Height());
        shape.SetShapeBounds({static_cast<int>(Round(left * 100.0 / w)), static_cast<int>(Round(top * 100.0 / h)), 0, 0});
    } else {
        shape.SetShapeBounds({left, top, 0, 0});
    }
    shape.SetBoundsWidth(width);
    shape.SetBoundsHeight(height);
}

void TRectangleTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TAnnotationTool::HandleMouse(kind, button, shift, x, y);
    TCustomAxisPanel* chart = ParentChart();
    if (!Active() || !chart) return;
    switch (kind) {
    case tmkDown: {
        if (button != mbLeft) return;
        // The grip is tested before the drag because its band lies inside the box, where a drag
        // would match too. With resizing off, the edges drag the box like the rest of it.
        resizeEdge_ = allowResize_ ? HitEdge(x, y) : TBoxGrip::None;
        const TRect r = GetBounds();
        if (resizeEdge_ != TBoxGrip::None) {
            // The distance to the anchor is kept so that the edge does not jump to the pointer on
            // the first move.
            const TPoint anchor = BoxGripAnchor(r, resizeEdge_);
            grabX_ = x - anchor.X;
            grabY_ = y - anchor.Y;
            chart->SetMouseHandled(true);
        } else if (allowDrag_ && ContainsPoint(x, y)) {
            // A press at (30,25) in a box at (10,10) stores 20 and 15; a move to (50,40) then
            // places the corner at (30,25).
            grabX_ = x - r.Left;
            grabY_ = y - r.Top;
            dragging_ = true;
            chart->SetMouseHandled(true);
        }
        break;
    }
    case tmkMove:
        if (dragging_) {
            placeAt(x - grabX_, y - grabY_);
            RepaintAnnotation();
            if (onDragging_) onDragging_(this);
        } else if (resizeEdge_ != TBoxGrip::None) {
            // Automatic sizing would compete with the size the user is pulling, so a resize turns
            // it off for good.
            SetAutoSize(false);
            const TRect r = ResizeBoxByGrip(GetBounds(), resizeEdge_, x - grabX_, y - grabY_, minimumSide);
            // The size goes in first, with the corner at zero, because placeAt keeps the shape's
            // width and height as it finds them and changes only the position.
            Shape()->SetShapeBounds({0, 0, r.Width(), r.Height()});
            placeAt(r.Left, r.Top);
            RepaintAnnotation();
            if (onResizing_) onResizing_(this);
        } else {
            const TBoxGrip edge = allowResize_ ? HitEdge(x, y) : TBoxGrip::None;
            TCursor cursor = BoxGripCursor(edge);
            if (edge == TBoxGrip::None && ContainsPoint(x, y)) cursor = Cursor();
            if (cursor != crDefault) chart->SetCursor(cursor);
            chart->SetMouseHandled(cursor != crDefault);
        }
        break;
    case tmkUp:
        if (dragging_) {
            // Cleared before the event, so a handler asking Dragging gets false here, while in
            // OnDragging it gets true. The resize branch follows the same order.
            dragging_ = false;
            if (onDragged_) onDragged_(this);
        } else if (resizeEdge_ != TBoxGrip::None) {
            resizeEdge_ = TBoxGrip::None;
            if (onResized_) onResized_(this);
        }
        break;
    }
}

std::unique_ptr<TBitmap> TRectangleTool::CaptureArea(bool withoutTool)
{
    const TRect box = GetBounds();
    auto result = std::make_unique<TBitmap>();
    // Negative sides become 0. With no chart or no area the caller gets this bitmap with nothing
    // copied into it, not null.
    result->SetSize(std::max(0, box.Width()), std::max(0, box.Height()));
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || box.Width() <= 0 || box.Height() <= 0) return result;
    const TRect target{0, 0, box.Width(), box.Height()};
    if (withoutTool) {
        const TRect whole = chart->GetPanelRect();
        TBitmap scratch;
        scratch.SetSize(whole.Width(), whole.Height());
        scratch.Canvas()->Brush()->SetColor(chart->GetBackgroundColor());
        scratch.Canvas()->FillRect({0, 0, whole.Width(), whole.Height()});
        // The guard reads Active when it is built, so it has to stand before SetActive(false);
        // built later, it would restore the switched-off state.
        struct TRestore {
            TRectangleTool& tool;
            bool active;
            ~TRestore() { tool.SetActive(active); }
        } restore{*this, Active()};
        SetActive(false);
        chart->RenderTo(scratch.Canvas(), whole);
        result->Canvas()->CopyRect(target, scratch.Canvas(), box);
        return result;
    }
    TCanvas3D& canvas = *chart->Canvas3D();
    // The buffer is asked for again after the repaint, since it may still be null; the result then
    // stays without a copied picture.
    if (!canvas.BufferBitmap()) chart->Repaint();
    if (TBitmap* buffer = canvas.BufferBitmap()) result->Canvas()->CopyRect(target, buffer->Canvas(), box);
    return result;
}
