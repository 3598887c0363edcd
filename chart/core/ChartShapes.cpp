/*
 * Implements the shapes a chart panel paints: boxes, ellipses, rounded boxes and polygons with a
 * brush, pen, shadow, emboss, picture, bevel, callout pointer and nested child shapes. Most
 * setters store a value and end in InvalidateChart, which passes the request to the parent panel.
 * Bounds come from MeasureBounds, which works from the innermost children outwards, and it must
 * run before drawing because drawChildren reads the children's sizes. All public draw calls meet
 * in drawOnPanel, which lays down effects, fill, outline and bevel, then recurses into the
 * children. Corners, emboss, picture and callout are created on first access, so a null field
 * means the part is not in use.
 */
#include "chart/core/ChartShapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chart/canvas/Corners.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Path.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/HitTests.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/ZebPanelExtended.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Colors.h"

TV_PUBLISHED(TZebCustomShapeBrushPen) {}

TV_PUBLISHED(TShapeCallout)
{
    Prop("PointPosition", &TShapeCallout::PointPosition, &TShapeCallout::SetPointPosition, 50);
    Prop("Position", &TShapeCallout::Position, &TShapeCallout::SetPosition, 50);
    PropEnum("Side", &TShapeCallout::Side, &TShapeCallout::SetSide, csNone, TShapeCalloutSideNames);
    Prop("Size", &TShapeCallout::Size, &TShapeCallout::SetSize, 25);
    Prop("Width", &TShapeCallout::Width, &TShapeCallout::SetWidth, 20);
}

TV_PUBLISHED(TZebCustomShape) {}

TV_PUBLISHED(TZebShape)
{
    // BevelWidth 2, Color clWhite and RoundSize 16 repeat the values set in the TZebCustomShape
    // constructor. Change both places together.
    Prop("Angle", &TZebShape::Angle, &TZebShape::SetAngle, 0);
    PropEnum("Bevel", &TZebShape::Bevel, &TZebShape::SetBevel, bvNone, TBevelCutNames);
    Prop("BevelWidth", &TZebShape::BevelWidth, &TZebShape::SetBevelWidth, 2);
    Prop("Children", &TZebShape::Children, &TZebShape::SetChildren).Stored(&TZebShape::IsChildrenStored);
    PropEnum("ChildLayout", &TZebShape::ChildLayout, &TZebShape::SetChildLayout, slTopBottom, TZebShapeLayoutNames);
    PropColor("Color", &TZebShape::Color, &TZebShape::SetColor, clWhite);
    Prop("Corners", &TZebShape::Corners, &TZebShape::SetCorners).Stored(&TZebShape::HasCorners);
    Prop("Emboss", &TZebShape::Emboss, &TZebShape::SetEmboss).Stored(&TZebShape::HasEmboss);
    Prop("Font", &TZebShape::Font, &TZebShape::SetFont);
    Prop("Gradient", &TZebShape::Gradient, &TZebShape::SetGradient).Stored(&TZebShape::IsGradientStored);
    Prop("Picture", &TZebShape::Picture, &TZebShape::SetPicture).Stored(&TZebShape::HasPicture);
    Prop("RoundSize", &TZebShape::RoundSize, &TZebShape::SetRoundSize, 16);
    Prop("Shadow", &TZebShape::Shadow, &TZebShape::SetShadow);
    Prop("ShapeCallout", &TZebShape::ShapeCallout, &TZebShape::SetShapeCallout).Stored(&TZebShape::HasShapeCallout);
    PropEnum("ShapeStyle", &TZebShape::ShapeStyle, &TZebShape::SetShapeStyle, fosRectangle,
             TChartObjectShapeStyleNames);
    Prop("Transparent", &TZebShape::Transparent, &TZebShape::SetTransparent)
        .NoDefault()
        .Stored(&TZebShape::IsTransparentStored);
    Prop("Visible", &TZebShape::Visible, &TZebShape::SetVisible).NoDefault().Stored(&TZebShape::IsVisibleStored);
}

TV_PUBLISHED(TZebShapeItem) { Prop("Shape", &TZebShapeItem::Shape, &TZebShapeItem::SetShape); }

TV_PUBLISHED(TZebShapes) {}

// ---- brush and pen ----

TZebCustomShapeBrushPen::TZebCustomShapeBrushPen()
{
    // Brush and pen share one handler, so an edit to either reaches InvalidateChart through
    // StyleChanged.
    const TNotifyEvent changed(this, &TZebCustomShapeBrushPen::StyleChanged);
    brush_ = new TZebBrush(changed);
    pen_ = new TZebPen(changed);
}

TZebCustomShapeBrushPen::~TZebCustomShapeBrushPen()
{
    TObject::Free(brush_);
    TObject::Free(pen_);
}

void TZebCustomShapeBrushPen::Assign(TPersistent* source)
{
    // Only the look is copied: the parent panel and the transform stay those of this object.
    // visible_ is written directly instead of through SetVisible.
    auto* s = dynamic_cast<TZebCustomShapeBrushPen*>(source);
    if (!s) return inherited::Assign(source);
    brush_->Assign(s->brush_);
    pen_->Assign(s->pen_);
    visible_ = s->visible_;
}

void TZebCustomShapeBrushPen::SetBrush(TZebBrush* value) { brush_->Assign(value); }

void TZebCustomShapeBrushPen::SetPen(TZebPen* value) { pen_->Assign(value); }

void TZebCustomShapeBrushPen::SetVisible(bool value)
{
    // With a parent panel the write goes through its Change; a shape without one has nothing to
    // repaint and just stores the value.
    if (panel_)
        panel_->Change(visible_, value);
    else
        visible_ = value;
}

void TZebCustomShapeBrushPen::InvalidateChart()
{
    // A shape may have no panel yet, so style changes made before it is attached are simply not
    // reported.
    if (panel_) panel_->Invalidate();
}

void TZebCustomShapeBrushPen::StyleChanged(TObject*) { InvalidateChart(); }

TZebTransform* TZebCustomShapeBrushPen::Transform()
{
    // Created on first use and kept by the unique_ptr, so callers must not free the returned
    // pointer.
    if (!transform_) transform_ = std::make_unique<TZebTransform>();
    return transform_.get();
}

// ---- callout ----

void TShapeCallout::Assign(TPersistent* source)
{
    auto* s = dynamic_cast<TShapeCallout*>(source);
    if (!s) return inherited::Assign(source);
    // The fields are copied without going through the setters, so changed() is not raised for each
    // one. owner_ keeps pointing at the shape this callout belongs to.
    pointPosition_ = s->pointPosition_;
    position_ = s->position_;
    side_ = s->side_;
    size_ = s->size_;
    width_ = s->width_;
}

void TShapeCallout::changed()
{
    if (owner_) owner_->InvalidateChart();
}

void TShapeCallout::SetPointPosition(int value)
{
    if (AssignIfChanged(pointPosition_, value)) changed();
}

void TShapeCallout::SetPosition(int value)
{
    if (AssignIfChanged(position_, value)) changed();
}

void TShapeCallout::SetSide(TShapeCalloutSide value)
{
    if (AssignIfChanged(side_, value)) changed();
}

void TShapeCallout::SetSize(int value)
{
    if (AssignIfChanged(size_, value)) changed();
}

void TShapeCallout::SetWidth(int value)
{
    if (AssignIfChanged(width_, value)) changed();
}

// Turns the percentages into the three points of the pointer. Width uses 0.005 because g is half
// the base. For a 200 by 100 rect at 0,0 with Side csBottom, Position 50, Width 20 and Size 25,
// offset is 100, g is 20 and tip is 25, giving {120, 100}, {100, 125}, {80, 100}.
TCalloutPointer CalloutPointer(const TRect& rect, int roundSize, const TShapeCallout& callout)
{
    const int l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
    const bool horizontal = callout.Side() == csTop || callout.Side() == csBottom;
    const int length = horizontal ? r - l : b - t;
    const int across = horizontal ? b - t : r - l;
    const int offset = RoundHalfEven(length * callout.Position() * 0.01);
    const int g = RoundHalfEven(length * callout.Width() * 0.005);
    const int tip = RoundHalfEven(across * callout.Size() * 0.01);
    int e = 0;
    switch (callout.Side()) {
    // Position is measured from a different end on each side: from the right on top, from the left
    // at the bottom, from the bottom on the right and from the top on the left. On a top side from
    // 0 to 200, Position 10 puts e at 180.
    case csTop: e = r - offset; break;
    case csBottom: e = l + offset; break;
    case csRight: e = b - offset; break;
    case csLeft: e = t + offset; break;
    // Leaving here for csNone means that the default branch of the second switch can only be
    // csLeft.
    case csNone: return {};
    }
    // The base stays on the side; the far end wins.
    if (horizontal) {
        // With l = 0, r = 200, roundSize 16 and g = 20, a bottom pointer at Position 0 moves from
        // e = 0 to e = 36, so its base runs from 16 to 56.
        if (e - g < l + roundSize) e = l + roundSize + g;
        if (e + g > r) e = r - g;
    } else {
        if (e - g < t) e = t + g;
        if (e + g > b) e = b - g;
    }
    switch (callout.Side()) {
    // The points follow the outline clockwise, the direction in which paintCallout walks it.
    // Another order would make the outline cross itself at the base.
    case csTop: return {{e - g, t}, {e, t - tip}, {e + g, t}};
    case csRight: return {{r, e - g}, {r + tip, e}, {r, e + g}};
    case csBottom: return {{e + g, b}, {e, b + tip}, {e - g, b}};
    default: return {{l, e + g}, {l - tip, e}, {l, e - g}};
    }
}

// ---- shape ----

TZebCustomShape::TZebCustomShape(TCustomZebPanel* panel)
{
    SetParentPanel(panel);
    autoSize_ = true;
    const TNotifyEvent changed(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged);
    shadow_ = new TZebShadow(changed);
    {
        // The handler is taken off while the defaults are set, so that a half-built shape does not
        // get StyleChanged calls, and is put back afterwards.
        const TNotifyEvent keep = shadow_->OnChange();
        shadow_->SetOnChange({});
        InitShadowDefaults(*shadow_);
        shadow_->SetOnChange(keep);
    }
    font_ = new TZebFont(changed);
    bevelWidth_ = 2;
    color_ = clWhite;
    roundSize_ = 16;
    children_ = new TZebShapes(this);
}

TZebCustomShape::~TZebCustomShape()
{
    // An item's destructor can look back at this shape through OwnerShape(), so the children are
    // freed first, while the other members still exist.
    TObject::Free(children_);
    TObject::Free(callout_);
    TObject::Free(corners_);
    TObject::Free(emboss_);
    TObject::Free(shadow_);
    TObject::Free(font_);
    TObject::Free(picture_);
}

void TZebCustomShape::InitShadowDefaults(TZebShadow& shadow) { shadow.InitDefaults(shadow.Visible(), clBlack, 3); }

void TZebCustomShape::InitEmbossDefaults(TZebEmboss& emboss) { emboss.InitDefaults(emboss.Visible(), clBlack, 3); }

void TZebCustomShape::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TZebCustomShape*>(source)) {
        alignment_ = s->alignment_;
        angle_ = s->angle_;
        autoSize_ = s->autoSize_;
        bevel_ = s->bevel_;
        bevelWidth_ = s->bevelWidth_;
        children_->Assign(s->children_);
        childLayout_ = s->childLayout_;
        color_ = s->color_;
        // For corners, emboss and callout a null in the source frees the part here as well. The
        // source's fields are passed rather than its getters, which would create the missing parts
        // in the source.
        SetCorners(s->corners_);
        font_->Assign(s->font_);
        shapeStyle_ = s->shapeStyle_;
        // Picture() creates the target image on demand, so the test on s->picture_ avoids making
        // an empty one when the source has none.
        if (s->picture_) Picture()->Assign(s->picture_);
        roundSize_ = s->roundSize_;
        SetEmboss(s->emboss_);
        shadow_->Assign(s->shadow_);
        SetShapeCallout(s->callout_);
        transparent_ = s->transparent_;
        transparency_ = s->transparency_;
    }
    // Runs for every source: it copies brush, pen and visibility, accepts a plain
    // TZebCustomShapeBrushPen, and hands unrelated types on to the inherited Assign.
    TZebCustomShapeBrushPen::Assign(source);
}

void TZebCustomShape::SetParentPanel(TCustomZebPanel* panel)
{
    TZebCustomShapeBrushPen::SetParentPanel(panel);
    // The constructor calls this before it creates children_, so the null check is required. Later
    // calls pass the panel down the whole tree, as each child repeats the loop for its own
    // children.
    if (!children_) return;
    for (int i = 0; i < children_->Count(); ++i)
        if (TZebCustomShape* child = children_->Items(i)->Shape()) child->SetParentPanel(panel);
}

void TZebCustomShape::SetAlignment(TAlignment value)
{
    // AssignIfChanged reports whether the value differed, so setting the same value again causes
    // no repaint. The other setters built this way follow the same rule.
    if (AssignIfChanged(alignment_, value)) InvalidateChart();
}

void TZebCustomShape::SetAngle(int value)
{
    if (AssignIfChanged(angle_, value)) InvalidateChart();
}

void TZebCustomShape::SetAutoSize(bool value)
{
    if (AssignIfChanged(autoSize_, value)) InvalidateChart();
}

void TZebCustomShape::SetBevel(TBevelCut value)
{
    if (AssignIfChanged(bevel_, value)) InvalidateChart();
}

void TZebCustomShape::SetBevelWidth(int value)
{
    if (AssignIfChanged(bevelWidth_, value)) InvalidateChart();
}

void TZebCustomShape::SetChildren(TZebShapes* value) { children_->Assign(value); }

bool TZebCustomShape::IsChildrenStored() const { return children_->Count() > 0; }

void TZebCustomShape::SetChildLayout(TZebShapeLayout value)
{
    if (AssignIfChanged(childLayout_, value)) InvalidateChart();
}

void TZebCustomShape::SetColor(TColor value)
{
    if (ParentPanel())
        ParentPanel()->Change(color_, value);
    else
        color_ = value;
}

// Merely reading this creates the object. Code that only needs to know whether corners exist must
// test corners_ instead.
TZebCorners* TZebCustomShape::Corners()
{
    if (!corners_)
        corners_ = new TZebCorners(
            TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged));
    return corners_;
}

void TZebCustomShape::SetCorners(TZebCorners* value)
{
    if (!value) {
        // The field is cleared before the object is freed, so it never points at a deleted object.
        // Null then means "no corners" again, and the next Corners() call builds a new one.
        TObject::Free(std::exchange(corners_, nullptr));
        return;
    }
    Corners()->Assign(value);
}

TZebEmboss* TZebCustomShape::Emboss()
{
    if (!emboss_) {
        emboss_ = new TZebEmboss;
        // The defaults are set before the handler is attached, so creating the emboss does not
        // itself raise StyleChanged.
        InitEmbossDefaults(*emboss_);
        emboss_->SetOnChange(
            TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged));
    }
    return emboss_;
}

void TZebCustomShape::SetEmboss(TZebEmboss* value)
{
    if (!value) {
        TObject::Free(std::exchange(emboss_, nullptr));
        return;
    }
    Emboss()->Assign(value);
}

void TZebCustomShape::SetFont(TZebFont* value) { font_->Assign(value); }

TZebGradient* TZebCustomShape::Gradient() { return Brush()->Gradient(); }

// The gradient belongs to the brush. A class that publishes Brush already stores it there, so it
// is stored separately only when there is no such property.
bool TZebCustomShape::IsGradientStored() const { return !ClassType().FindProperty("Brush"); }

void TZebCustomShape::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

TBackImage* TZebCustomShape::Picture()
{
    if (!picture_) {
        picture_ = new TBackImage;
        picture_->SetOnChange(
            TNotifyEvent(static_cast<TZebCustomShapeBrushPen*>(this), &TZebCustomShapeBrushPen::StyleChanged));
    }
    return picture_;
}

void TZebCustomShape::SetPicture(TBackImage* value)
{
    Picture()->Assign(value);
    InvalidateChart();
}

void TZebCustomShape::SetRoundSize(int value)
{
    if (!AssignIfChanged(roundSize_, value)) return;
    // A new positive size also selects the rounded style, even from an ellipse. The field is
    // written directly so that one repaint covers both changes. Setting the current size returns
    // above and leaves the style alone: a new shape given 16 keeps its style.
    if (value > 0) shapeStyle_ = fosRoundRectangle;
    InvalidateChart();
}

void TZebCustomShape::SetShadow(TZebShadow* value)
{
    // shadow_ exists for the whole life of the shape, so null is ignored here instead of removing
    // the part as SetEmboss does.
    if (value) shadow_->Assign(value);
}

TShapeCallout* TZebCustomShape::ShapeCallout()
{
    if (!callout_) callout_ = new TShapeCallout(this);
    return callout_;
}

void TZebCustomShape::SetShapeCallout(TShapeCallout* value)
{
    if (!value) {
        TObject::Free(std::exchange(callout_, nullptr));
        return;
    }
    ShapeCallout()->Assign(value);
}

void TZebCustomShape::SetShapeStyle(TChartObjectShapeStyle value)
{
    if (AssignIfChanged(shapeStyle_, value)) InvalidateChart();
}

void TZebCustomShape::SetTransparent(bool value)
{
    if (AssignIfChanged(transparent_, value)) InvalidateChart();
}

void TZebCustomShape::SetTransparency(int value)
{
    if (AssignIfChanged(transparency_, value)) InvalidateChart();
}

void TZebCustomShape::MoveBoundsTo(int left, int top)
{
    // The sizes are taken in 64 bits because the difference of two ints may not fit in an int:
    // 2000000000 minus -2000000000 is 4000000000.
    const long long w = static_cast<long long>(bounds_.Right) - bounds_.Left,
                    h = static_cast<long long>(bounds_.Bottom) - bounds_.Top;
    bounds_ = {left, top, SaturatedSum(left, w), SaturatedSum(top, h)};
    InvalidateChart();
}

// The TZebShapeItem constructor creates an instance of this class and static_casts it to
// TZebCustomShape, so the class returned must derive from it.
const TMetaClass& TZebCustomShape::ChildShapeClass() const { return TZebShape::StaticClass(); }

int TZebCustomShape::FirstChildPosition() const { return childLayout_ == slLeftRight ? bounds_.Left : bounds_.Top; }

bool TZebCustomShape::hasVisiblePen() const { return Pen()->Visible(); }

std::array<TPoint, 4> TZebCustomShape::RotatedRectCorners(const TRect& rect, double angle)
{
    return ::RotatedRectCorners(rect, angle);
}

bool TZebCustomShape::ContainsPoint(TPoint point, const TRect& rect) const
{
    // Whole turns count as unrotated and take the plain rectangle test: 720 gives 0, while 765
    // gives 45. A negative angle keeps its sign, so -405 gives -45.
    const int angle = angle_ % 360;
    if (angle == 0) return RectContainsPoint(rect, point);
    const auto corners = RotatedRectCorners(rect, angle);
    return IsInsidePolygon(point, corners);
}

// With autoSize_ the box collapses onto its top left corner and then grows around the children,
// each measured first. Visible children of 40 by 20 and 60 by 30 give 60 by 50 when stacked and
// 100 by 30 side by side. Hidden children take no room, which must stay in step with drawChildren.
void TZebCustomShape::MeasureBounds(TCustomZebPanel& panel)
{
    if (autoSize_) {
        bounds_.Right = bounds_.Left;
        bounds_.Bottom = bounds_.Top;
    }
    for (int i = 0; i < children_->Count(); ++i) {
        TZebCustomShape* child = children_->Items(i)->Shape();
        if (!child || !child->Visible()) continue;
        child->MeasureBounds(panel);
        if (childLayout_ == slLeftRight) {
            bounds_.Right += child->BoundsWidth();
            bounds_.Bottom = bounds_.Top + std::max(bounds_.Height(), child->BoundsHeight());
        } else {
            bounds_.Right = bounds_.Left + std::max(bounds_.Width(), child->BoundsWidth());
            bounds_.Bottom += child->BoundsHeight();
        }
    }
}

void TZebCustomShape::DrawAtBounds()
{
    if (ParentPanel()) drawOnPanel(*ParentPanel(), bounds_, {}, false, 0, angle_);
}

void TZebCustomShape::DrawInRect(const TRect& rect, double angle, int z)
{
    if (ParentPanel()) drawOnPanel(*ParentPanel(), rect, {}, false, z, angle);
}

// The angle is fixed at 0 because the points already carry the form. rect is still needed for the
// effects, the picture, the bevel and the children.
void TZebCustomShape::DrawInPolygon(std::span<const TPoint> points, const TRect& rect, int z)
{
    if (ParentPanel()) drawOnPanel(*ParentPanel(), rect, points, true, z, 0);
}

void TZebCustomShape::drawOnPanel(TCustomZebPanel& panel, const TRect& rect, std::span<const TPoint> points,
                                  bool polygon, int z, double angle)
{
    TCanvas3D& c = *panel.Canvas3D();
    TZebBlend* blend = nullptr;
    if (transparency_ != 0) {
        TRect area = rect;
        if (angle != 0) {
            // A rotated box reaches outside rect, so the blend area is widened to enclose all four
            // turned corners.
            const auto corners = RotatedRectCorners(rect, angle);
            area = BoundsOfPointArray(corners);
        }
        blend = c.StartBlend(area, static_cast<TZebTransparency>(std::clamp(transparency_, 0, 100)));
    }
    // Every started blend must be finished, on the normal path and when painting throws. Clearing
    // the pointer ensures that it is finished only once.
    auto finish = [&] {
        if (blend) c.FinishBlend(std::exchange(blend, nullptr));
    };
    try {
        // A transparent shape skips effects, fill, outline and bevel, but its children are still
        // drawn below.
        if (transparent_) {
            c.Brush()->Clear();
        } else {
            // Effects come before the fill so that the box is painted on top of them.
            paintEffect(panel, shadow_, false, rect, angle);
            paintEffect(panel, emboss_, true, rect, angle);
            if (picture_ && picture_->HasGraphic())
                paintPicture(panel, rect, points, polygon, z);
            else
                c.UseBrushColored(*Brush(), color_);
        }
        c.UsePen(*Pen());
        if (polygon)
            PaintPolygon(panel, points, rect, false, z);
        else
            PaintBox(panel, rect, angle, z);
        if (!transparent_ && angle == 0) {
            TRect r = rect;
            PaintBevelFrame(c, bevel_, r, bevelWidth_, 0);
        }
        // The children are drawn before finish(), so the transparency of this shape applies to
        // them too.
        if (children_->Count() > 0) drawChildren(panel, rect, z, angle);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TZebCustomShape::paintEffect(TCustomZebPanel& panel, TZebShadow* effect, bool emboss, const TRect& rect,
                                  double angle)
{
    if (!effect || !effect->IsActive() || Brush()->Style() == bsClear) return;
    TCanvas3D& c = *panel.Canvas3D();
    TRect r = rect;
    if (Pen()->Visible() && Pen()->Width() > 1) {
        // Half of the pen's width lies outside the outline, so the shadow grows and the emboss
        // shrinks by that much. A width of 5 gives 2 on each side, and a width of 1 needs no
        // correction.
        const int half = Pen()->Width() / 2;
        InflateRect(r, emboss ? -half : half, emboss ? -half : half);
    }
    if (shapeStyle_ == fosEllipse) {
        effect->DrawEllipse(c, r, 0, 0, 360);
        return;
    }
    const bool flat = !c.IsTrue3D();
    if (flat) c.PushFlatMode();
    effect->DrawRect(c, r, shapeStyle_ == fosRectangle ? 0 : roundSize_, angle);
    if (flat) c.PopFlatMode();
}

void TZebCustomShape::paintPicture(TCustomZebPanel& panel, const TRect& rect, std::span<const TPoint> points,
                                   bool polygon, int z)
{
    TCanvas3D& c = *panel.Canvas3D();
    bool clipped = true;
    if (polygon)
        c.ClipToPolygon(points);
    else if (shapeStyle_ == fosEllipse)
        c.ClipToEllipse(rect);
    else if (shapeStyle_ == fosRoundRectangle)
        c.ClipToRoundRect(rect, roundSize_, roundSize_);
    else
        clipped = false;
    try {
        // The clip has to come off on both paths, or it would also cut whatever is painted next.
        const int depth = c.IsTrue3D() ? z : 0;
        if (auto* extended = dynamic_cast<TCustomZebPanelExtended*>(&panel))
            extended->DrawImage(*picture_, rect, depth);
        else
            c.StretchGraphic(rect, picture_->GetFilteredGraphic());
    } catch (...) {
        if (clipped) c.RemoveClip();
        throw;
    }
    if (clipped) c.RemoveClip();
    // A partly transparent gradient lies over the picture.
    bool overPicture = false;
    // The brush chosen here is the one PaintBox or PaintPolygon uses next. An opaque gradient
    // would hide the picture, so the brush is kept only if at least one gradient colour has some
    // transparency; otherwise it is cleared and only the outline goes over the picture.
    if (Brush()->HasVisibleGradient()) {
        TZebGradientColors* colors = Brush()->Gradient()->Colors();
        for (int i = 0; i < colors->Count() && !overPicture; ++i) overPicture = colors->Items(i)->Transparency() > 0;
    }
    if (overPicture)
        c.UseBrushColored(*Brush(), color_);
    else
        c.Brush()->Clear();
}

void TZebCustomShape::PaintBox(TCustomZebPanel& panel, const TRect& rect, double angle, int z)
{
    if (transparent_) return;
    TCanvas3D& c = *panel.Canvas3D();
    const bool depth = c.IsTrue3D() || is3D_;
    // Any angle other than 0 is drawn as a polygon of the four turned corners, whatever
    // shapeStyle_ says, and without a callout.
    if (angle != 0) {
        const auto corners = RotatedRectCorners(rect, angle);
        if (depth)
            c.PolygonAtZ(corners, z);
        else
            c.Polygon(corners);
        return;
    }
    if (depth) {
        switch (shapeStyle_) {
        case fosRectangle: c.RectangleAtZ(rect, z); break;
        case fosEllipse: c.EllipseAtZ(rect.Left, rect.Top, rect.Right, rect.Bottom, z); break;
        case fosRoundRectangle: c.RoundRectAtZ(rect, roundSize_, roundSize_, z); break;
        }
        return;
    }
    // Reached only for flat, unrotated boxes. The pointer is part of the outline, so paintCallout
    // replaces the normal drawing instead of adding to it.
    if (callout_ && callout_->Side() != csNone) {
        paintCallout(c, rect);
        return;
    }
    switch (shapeStyle_) {
    case fosRectangle: c.DrawRect(rect); break;
    case fosEllipse: c.DrawEllipseRect(rect); break;
    case fosRoundRectangle: c.RoundRectCorners(rect, roundSize_, roundSize_, corners_); break;
    }
}

// Walks the outline clockwise from the top left corner and inserts the pointer's three points when
// it comes to the callout's side. With r = 0 the arcs and runStart do nothing, and the outline is
// one run of straight lines.
void TZebCustomShape::paintCallout(TCanvas3D& c, const TRect& rect)
{
    const int r = shapeStyle_ == fosRoundRectangle ? roundSize_ : 0;
    const float rf = static_cast<float>(r);
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    const TCalloutPointer pointer = CalloutPointer(rect, r, *callout_);
    const TShapeCalloutSide side = callout_->Side();
    TOwnedPtr<TZebBasePath> path(c.StartPath());
    auto line = [&](TPoint p) { path->LineToPoint(p); };
    auto arc = [&](int x, int y, float start) {
        if (r >= 1) path->AddArc(static_cast<float>(x), static_cast<float>(y), rf, rf, start, 90);
    };
    auto runStart = [&](TPoint p) {
        if (r > 0) path->MoveToPoint(p);
    };
    auto pointerRun = [&](TShapeCalloutSide s) {
        if (side != s) return;
        line(pointer.First);
        line(pointer.Tip);
        line(pointer.Second);
    };
    if (r > 0)
        arc(L, T, 180);
    else
        path->MoveToPoint({L, T});
    runStart({L + r, T});
    pointerRun(csTop);
    line({R - r, T});
    arc(R - r, T, 270);
    runStart({R, T + r});
    pointerRun(csRight);
    line({R, B - r});
    arc(R - r, B - r, 0);
    runStart({R - r, B});
    pointerRun(csBottom);
    line({L + r, B});
    arc(L, B - r, 90);
    runStart({L, B - r});
    pointerRun(csLeft);
    // The left side comes last. With a pointer on it, the rest of the side and the top left corner
    // are added explicitly; otherwise CloseFigure draws the closing edge.
    if (side == csLeft) {
        line({L, T + r});
        arc(L, T, 180);
    } else {
        path->CloseFigure();
    }
    path->DrawWith(c);
}

void TZebCustomShape::PaintPolygon(TCustomZebPanel& panel, std::span<const TPoint> points, const TRect&, bool, int z)
{
    if (transparent_) return;
    TCanvas3D& c = *panel.Canvas3D();
    if (c.IsTrue3D() || is3D_)
        c.PolygonAtZ(points, z);
    else
        c.Polygon(points);
}

// Places the visible children one after another and draws each of them, nested ones included.
// position advances by the child's width or height, so the sizes from MeasureBounds must be up to
// date.
void TZebCustomShape::drawChildren(TCustomZebPanel& panel, const TRect& rect, int z, double angle)
{
    int position = FirstChildPosition();
    for (int i = 0; i < children_->Count(); ++i) {
        TZebCustomShape* child = children_->Items(i)->Shape();
        if (!child || !child->Visible()) continue;
        const int w = child->BoundsWidth(), h = child->BoundsHeight();
        int left = position, top = bounds_.Top;
        if (childLayout_ == slTopBottom) {
            top = position;
            // Alignment counts only when children are stacked. In a rect from 0 to 100, a child 40
            // wide starts at 0, 30 or 60 for left, centre and right.
            switch (child->Alignment()) {
            case taLeftJustify: left = rect.Left; break;
            case taCenter: left = (rect.Left + rect.Right - w) / 2; break;
            case taRightJustify: left = rect.Right - w; break;
            }
        }
        // The bounds must be set before drawing, because the child's own drawChildren starts from
        // them. The angle passed on is the parent's, not the child's angle_.
        child->SetShapeBounds({left, top, left + w, top + h});
        child->drawOnPanel(panel, child->ShapeBounds(), {}, false, z, angle);
        position += childLayout_ == slLeftRight ? w : h;
    }
}

void TZebCustomShape::DefineProperties(TFiler& filer)
{
    TZebCustomShapeBrushPen::DefineProperties(filer);
    // Both shadow entries have a reader but no writer, so they are accepted on loading and not
    // written out. The colour may be an identifier or a number; clBlack is there in case
    // IdentToColor sets nothing.
    filer.DefineProperty(
        "ShadowColor",
        [this](TReader& reader) {
            if (reader.NextValue() == vaIdent) {
                TColor color = clBlack;
                IdentToColor(reader.ReadIdent(), color);
                shadow_->SetColor(color);
            } else {
                shadow_->SetColor(static_cast<TColor>(reader.ReadInteger()));
            }
        },
        nullptr, false);
    filer.DefineProperty(
        "ShadowSize", [this](TReader& reader) { shadow_->SetSize(reader.ReadInteger()); }, nullptr, false);
}

// ---- child items ----

TZebShapeItem::TZebShapeItem(TCollection* collection) : TCollectionItem(collection)
{
    auto* shapes = dynamic_cast<TZebShapes*>(collection);
    TZebCustomShape* owner = shapes ? shapes->OwnerShape() : nullptr;
    // Without an owning shape, for instance in a collection that is not a TZebShapes, the item
    // falls back to a plain TZebShape.
    const TMetaClass& cls = owner ? owner->ChildShapeClass() : TZebShape::StaticClass();
    shape_ = static_cast<TZebCustomShape*>(cls.CreateInstance(nullptr));
    if (owner) shape_->SetParentPanel(owner->ParentPanel());
    // New children start transparent so that their boxes do not cover the parent's fill.
    shape_->PresetTransparent(true);
}

TZebShapeItem::~TZebShapeItem()
{
    auto* shapes = dynamic_cast<TZebShapes*>(Collection());
    // Removing a child changes the owner's picture, so the owner is asked to repaint.
    if (shapes && shapes->OwnerShape()) shapes->OwnerShape()->InvalidateChart();
    TObject::Free(shape_);
}

void TZebShapeItem::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TZebShapeItem*>(source)) return SetShape(s->shape_);
    inherited::Assign(source);
}

void TZebShapeItem::SetShape(TZebCustomShape* value)
{
    // Copies into the item's own shape and never adopts the pointer. Each item therefore remains
    // the sole owner of shape_, which its destructor frees.
    if (value) shape_->Assign(value);
}

// owner_ is only a typed link back to the shape. Ownership runs the other way, as the shape frees
// this collection.
TZebShapes::TZebShapes(TZebCustomShape* owner) : TOwnedCollection(owner, TZebShapeItem::StaticClass()), owner_(owner) {}
