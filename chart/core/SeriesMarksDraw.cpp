// Placing, drawing and hit-testing single marks.
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/MarksOwner.h"
#include "chart/core/MarksTail.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesMarks.h"

namespace {

// A hidden pen takes no room, whatever width it is set to.
int VisiblePenWidth(const TZebPen& pen) { return pen.Visible() ? pen.Width() : 0; }

}  // namespace

// Looks the item up without creating it, so drawing or hit-testing a point leaves an empty slot
// empty.
TCustomTextShape& TSeriesMarks::shapeOf(int index)
{
    if (TMarksItem* item = items_.ItemAt(index)) return *item;
    return *this;
}

void TSeriesMarks::ShowMarkText(TCustomTextShape& shape, const String& text)
{
    // An item is handed the text in its own way because it may have one of its own. For the marks
    // themselves the text is set only when it differs, which spares needless change notices.
    if (auto* item = dynamic_cast<TMarksItem*>(&shape))
        item->ShowText(text);
    else if (shape.Text() != text)
        shape.SetText(text);
}

TRect TSeriesMarks::ProjectedBox(const TSeriesMarkPosition& position) const
{
    const TRect box = position.GetBounds();
    TCustomZebPanel* panel = ParentPanel();
    if (!panel || !panel->View3D() || panel->Canvas3D()->UsesWorldCoordinates()) return box;
    // In 64 bits and saturated: at a large zoom the projection reaches the ends of the int range.
    const TPoint projected = panel->Canvas3D()->ProjectPointAtZ(position.ArrowTo, z_);
    return SaturatedOffset(box, static_cast<long long>(projected.X) - position.ArrowTo.X,
                           static_cast<long long>(projected.Y) - position.ArrowTo.Y);
}

TRect TSeriesMarks::OccupiedRect(int index, const TSeriesMarkPosition& position)
{
    TRect r = position.GetBounds();
    TCustomTextShape& shape = shapeOf(index);
    // A transparent shape draws neither frame nor shadow, so neither adds to the room it takes.
    if (!shape.Transparent()) {
        r.Right += VisiblePenWidth(*shape.Pen());
        r.Bottom += VisiblePenWidth(*shape.Pen());
        // The signed size is added to the side the shadow falls on: 3 moves the right edge out by
        // 3, -3 moves the left edge out by 3.
        if (const TZebShadow* shadow = shape.Shadow(); shadow->Visible()) {
            (shadow->HorizSize() > 0 ? r.Right : r.Left) += shadow->HorizSize();
            (shadow->VertSize() > 0 ? r.Bottom : r.Top) += shadow->VertSize();
        }
    }
    if (HasEmboss() && Emboss()->Visible()) {
        const int h = Emboss()->HorizSize(), v = Emboss()->VertSize();
        (h > 0 ? r.Left : r.Right) += std::abs(h);
        (v > 0 ? r.Top : r.Bottom) += std::abs(v);
    }
    // The rectangle was built around the flat box; it now moves by the same shift the projection
    // gives that box.
    const TRect box = ProjectedBox(position);
    return SaturatedOffset(r, static_cast<long long>(box.Left) - position.LeftTop.X,
                           static_cast<long long>(box.Top) - position.LeftTop.Y);
}

// Compares the mark with those before it, nearest first, using the positions stored when they were
// drawn. Marks must therefore be tested and drawn in rising index order. Points without a stored
// position are passed over.
bool TSeriesMarks::AutoMoveTest(int firstIndex, int index, TSeriesMarkPosition& position)
{
    if (index <= firstIndex) return true;
    TRect r = OccupiedRect(index, position);
    for (int i = index - 1; i >= firstIndex; --i) {
        const TSeriesMarkPosition* earlier = positions_.PositionAt(i);
        if (!earlier) continue;
        const TRect other = OccupiedRect(i, *earlier);
        if (!RectsOverlap(other, r)) continue;
        TPoint shift{0, 0};
        if (owner_) owner_->GetMarkOverlapShift(r, shift, other);
        // The position and its rectangle move together, so the remaining comparisons see the mark
        // at its new place. Without an owner the shift stays zero and the overlap makes the test
        // fail.
        position.Offset(shift);
        OffsetRect(r, shift.X, shift.Y);
        if (RectsOverlap(other, r)) return false;
    }
    return true;
}

// An automatic position is copied into the store, where overlap and hit tests find it later. A
// custom one goes the other way and replaces what the caller computed.
void TSeriesMarks::applyStoredPosition(int index, TSeriesMarkPosition& position)
{
    TSeriesMarkPosition& stored = positions_.Ensure(index);
    if (!stored.Custom) {
        stored.CopyFrom(position);
        // The copy must not carry a custom flag into the store, or the next drawing would take a
        // computed place for one set by hand.
        stored.Custom = false;
        return;
    }
    const bool followPoint = stored.ArrowFix || position.ArrowFix;
    // Saved before the copy overwrites it: with ArrowFix on either side the arrow still starts at
    // the point, while the box stays where it was put.
    const TPoint point = position.ArrowFrom;
    position.CopyFrom(stored);
    if (followPoint) position.ArrowFrom = point;
    position.Custom = false;
}

void TSeriesMarks::DrawMark(int index, TColor pointColor, TSeriesMarkPosition& position, const String& text)
{
    // Comes before the panel test, so the position is remembered even when nothing can be drawn.
    applyStoredPosition(index, position);
    TCustomZebPanel* panel = ParentPanel();
    if (!panel) return;
    TCustomTextShape& shape = shapeOf(index);
    ShowMarkText(shape, text);

    // Guards the shape's font while the hover colour and style are applied, since the shape may be
    // the marks themselves, shared by many points.
    TFontKept font(*shape.Font());
    if (owner_ && owner_->IsPointHovered(index))
        if (TZebFont* hover = owner_->HoverFont()) font.Set(hover->Color(), hover->Style());

    TGraphic* picture = owner_ && useImages_ != miNone ? owner_->PointPicture(index) : nullptr;
    // With miOnly the picture fills the mark's box and replaces text, frame, callout and symbol
    // alike.
    if (picture && useImages_ == miOnly) {
        panel->Canvas3D()->StretchGraphic(ProjectedBox(position), picture);
    } else if (picture && symbol_ && symbol_->Visible()) {
        // The picture stands in for the symbol: no frame, no fill behind it.
        const bool penVisible = symbol_->Pen()->Visible();
        const TBrushStyle brushStyle = symbol_->Brush()->Style();
        const TAutoRepaintOff quiet(panel);
        symbol_->Pen()->SetVisible(false);
        symbol_->Brush()->SetStyle(bsClear);
        symbol_->Picture()->SetGraphic(picture);
        paintMark(shape, pointColor, position);
        // The symbol is shared by all points, so the point's picture, the brush style and the
        // pen's visibility are undone before the next mark.
        symbol_->Picture()->SetGraphic(nullptr);
        symbol_->Brush()->SetStyle(brushStyle);
        symbol_->Pen()->SetVisible(penVisible);
    } else {
        paintMark(shape, pointColor, position);
    }
}

void TSeriesMarks::paintCallout(TCustomZebPanel& panel, TColor pointColor, const TSeriesMarkPosition& position)
{
    TCanvas3D& canvas = *panel.Canvas3D();
    // Declared outside the block so that the blending lasts until the callout has been drawn.
    std::optional<TBlendSection> blend;
    if (callout_->Transparency() > 0) {
        TRect area = canvas.SupportsAlpha() ? panel.PanelBounds() : TRect{};
        if (!canvas.SupportsAlpha()) {
            // Without alpha support the blended area is kept to the bounds of the line's points.
            // When there is no middle point the arrow end is listed twice, which leaves the bounds
            // as they are.
            const TPoint points[] = {position.ArrowFrom, position.ArrowTo,
                                     position.HasMid ? position.MidPoint : position.ArrowTo};
            area = BoundsOfPointArray(points);
            // Widened by the largest callout size and the pen width, so that ends and thick lines
            // fall inside the area.
            const int grow = callout_->GetLargestSize() + callout_->Arrow()->Width();
            InflateRect(area, grow, grow);
        }
        blend.emplace(canvas, area, callout_->Transparency());
    }
    callout_->DrawCallout(panel, pointColor, position.HasMid, z_, position.ArrowTo, position.MidPoint,
                          position.ArrowFrom);
}

void TSeriesMarks::paintMark(TCustomTextShape& shape, TColor pointColor, const TSeriesMarkPosition& position)
{
    TCustomZebPanel& panel = *ParentPanel();
    // The callout is painted first, then the box, then the symbol, so the box covers the arrow
    // where they meet and the symbol lies on the box.
    if (callout_ && (callout_->Visible() || callout_->Arrow()->Visible())) paintCallout(panel, pointColor, position);
    const TRect box = ProjectedBox(position);
    {
        // Clip is handed to the shadow, and below to the emboss, with the change handler detached:
        // a notice in the middle of painting could ask for another repaint.
        const TNotifyEvent keep = shape.Shadow()->OnChange();
        shape.Shadow()->SetOnChange({});
        shape.Shadow()->SetClip(clip_);
        shape.Shadow()->SetOnChange(keep);
        if (shape.HasEmboss()) {
            const TNotifyEvent keepEmboss = shape.Emboss()->OnChange();
            shape.Emboss()->SetOnChange({});
            shape.Emboss()->SetClip(clip_);
            shape.Emboss()->SetOnChange(keepEmboss);
        }
    }
    {
        TFontKept font(*shape.Font());
        if (fontSeriesColor_) font.Set(pointColor, shape.Font()->Style());
        if (tail_ && tail_->Visible()) {
            // Marks without a series are treated as having a vertical value axis.
            const bool yMandatory = !series_ || series_->YMandatory();
            const auto outline = tail_->Polygon(box, position.ArrowFrom, position.ArrowTo, yMandatory);
            shape.DrawInPolygon(outline, box, z_);
        } else {
            // Whole turns are dropped: 450 becomes 90, while -90 stays -90.
            shape.DrawInRect(box, Angle() % 360, z_);
        }
    }
    if (symbol_ && symbol_->ShouldDraw()) paintSymbol(shape, pointColor, box);
}

void TSeriesMarks::paintSymbol(TCustomTextShape& shape, TColor pointColor, const TRect& box)
{
    TCustomZebPanel& panel = *ParentPanel();
    // The font must be set before the height of "W" is taken, as that height gives the symbol its
    // size.
    panel.ApplyFont(*shape.Font());
    const int c = panel.Canvas3D()->TextHeight("W");
    const int d = (shape.Transparent() ? 0 : VisiblePenWidth(*shape.Pen())) + VisiblePenWidth(*symbol_->Pen());
    // With both pens 1 wide d is 2; a text height of 15 and a box at (100, 50) then give 106, 55,
    // 118, 67, a square of 12. Its side is always c + d - 5.
    const TRect rect{box.Left + d + 4, box.Top + d + 3, box.Left + 2 * d + c - 1, box.Top + 2 * d + c - 2};
    // The point colour for this mark only: the symbol's own settings stay as stored.
    const TAutoRepaintOff quiet(&panel);
    const TColor color = symbol_->Color();
    symbol_->SetColor(pointColor);
    symbol_->DrawInRect(rect, 0, z_);
    symbol_->SetColor(color);
}

int TSeriesMarks::MarkIndexAt(TPoint point)
{
    const int every = EffectiveDrawEvery();
    // Runs backwards so that of overlapping marks the one with the higher index answers.
    for (int i = positions_.Count() - 1; i >= 0; --i) {
        // Points between the drawing steps cannot be hit: with a step of 5, indexes 0, 5 and 10
        // are tested. A position left from an earlier, denser drawing would otherwise still
        // answer.
        if (i % every != 0) continue;
        const TSeriesMarkPosition* position = positions_.PositionAt(i);
        if (!position) continue;
        // An empty slot answers as the item made from the marks' settings would, without making it.
        TCustomTextShape& shape = shapeOf(i);
        if (!shape.Visible()) continue;
        // Tests against the projected box, the same rectangle paintMark draws in.
        if (!shape.ContainsPoint(point, ProjectedBox(*position))) continue;
        if (owner_) owner_->MarkHit();
        return i;
    }
    return -1;
}
