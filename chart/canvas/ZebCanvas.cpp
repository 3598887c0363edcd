/*
 * Implements the part of a chart canvas that does not depend on how a back end draws. The canvas
 * owns a brush, a font and a pen whose change events copy them to the bound target canvas. The
 * Use... and Select... methods load a caller's attributes into these with the events held back,
 * then apply them once. Shapes such as bevels, arrows and stroke columns are broken down into
 * primitives like MoveTo, LineTo, Polyline and Polygon. Transparent sections nest through a stack
 * of transparencies, so each StartBlend() needs its FinishBlend(). Clips are pushed as regions on
 * the device context.
 */
#include "chart/canvas/ZebCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Blend.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Corners.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/Path.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

TV_PUBLISHED(TZebCanvas) {}

TZebCanvas::TZebCanvas()
    : brush_(new TZebBrush(TNotifyEvent(this, &TZebCanvas::brushChanged))),
      font_(new TZebFont(TNotifyEvent(this, &TZebCanvas::fontChanged))),
      pen_(new TZebPen(TNotifyEvent(this, &TZebCanvas::penChanged)))
{
}

TZebCanvas::~TZebCanvas()
{
    TObject::Free(brush_);
    TObject::Free(font_);
    TObject::Free(pen_);
}

void TZebCanvas::brushChanged(TObject*) { ApplyBrush(*brush_); }
void TZebCanvas::penChanged(TObject*) { ApplyPen(); }
void TZebCanvas::fontChanged(TObject*)
{
    // The lock lets several font properties change in a row without sending the half-finished font
    // to the device; whoever sets it calls ApplyFont() afterwards.
    if (!fontLock_) ApplyFont();
}

// ---- attributes ----

void TZebCanvas::BindCanvas(TCanvas* target)
{
    target_ = target;
    // The remembered value must match the new device, or SetCharacterSpacing() would take a needed
    // change for no change and skip it. The next ApplyFont() brings in the font's own spacing.
    characterSpacing_ = 0;  // a device starts without extra spacing
}

void TZebCanvas::ApplyBrush(TBrush& brush)
{
    if (!target_) return;
    target_->Brush()->AssignBrush(brush);
    // The brush need not be the canvas' own. A plain TBrush has no back colour and is treated as
    // if it were clNone.
    auto* zeb = &brush == brush_ ? brush_ : dynamic_cast<TZebBrush*>(&brush);
    // SelectBrush() sets this flag and the two pattern colours. This case comes first because a
    // pattern needs the opaque mode whatever back colour the brush has.
    if (patternSelected_ && target_->Brush()->Bitmap()) {
        // A pattern paints its set pixels in the text colour over the back colour.
        target_->Handle()->SetTextColor(patternFill_);
        SetBackgroundMode(OPAQUE);
        SetBackgroundColor(patternBack_);
        return;
    }
    const TColor back = zeb ? zeb->BackColor() : clNone;
    // Without a back colour the gaps of a hatch let the drawing beneath show through; with one
    // they are filled. A solid brush with a back colour has no gaps, so the mode is left as it is.
    if (back == clNone || brush.Style() == bsClear) {
        SetBackgroundMode(TRANSPARENT);
    } else if (brush.Style() != bsSolid) {
        SetBackgroundMode(OPAQUE);
        SetBackgroundColor(back);
    }
}

void TZebCanvas::ApplyFont()
{
    // Runs without a target as well; the spacing is then only remembered.
    SetCharacterSpacing(font_->InterCharSize());
    if (target_) target_->Font()->AssignFont(*font_);
}

void TZebCanvas::ApplyPen()
{
    if (!target_) return;
    if (!pen_->Visible()) {
        // An invisible pen still has to replace the one on the target, which would otherwise go on
        // drawing.
        target_->Pen()->SetStyle(psClear);
        return;
    }
    if (IsTrue3D()) return;
    BuildExtendedPen(*target_, *pen_, pen_->Color());
    ApplyPenMixMode(*pen_);
}

void TZebCanvas::SetCharacterSpacing(int extra)
{
    // The assignment stands first so that the value is remembered even when there is no target to
    // send it to.
    if (AssignIfChanged(characterSpacing_, extra) && target_) target_->Handle()->SetTextCharacterExtra(extra);
}

void TZebCanvas::ApplyPenMixMode(const TZebPen& pen)
{
    // Pens of width 1 or less get their mix mode in BuildExtendedPen().
    if (target_ && pen.Width() > 1 && pen.EndStyle() != esRound) target_->Handle()->SetROP2(PenModeToROP2(pen.Mode()));
}

TPointFloatArray TZebCanvas::BuildFloatPoints(std::span<const double> x, std::span<const double> y)
{
    (void)x, (void)y;
    return {};
}

TLogPen TZebCanvas::CreateDottedPen(TColor color, int space)
{
    TLogPen p;
    p.Color = color;
    p.Width = 1;
    // Without a gap the pen sets every other pixel, a style that exists for cosmetic pens only.
    // With a gap, the dash lengths are listed: a space of 3 gives {0, 4}, a dash of no length
    // followed by a gap of 4.
    if (space <= 0) {
        p.Style = PS_COSMETIC | PS_ALTERNATE;
    } else {
        p.Style = PS_GEOMETRIC | PS_USERSTYLE;
        p.Dashes = {0, static_cast<std::uint32_t>(space + 1)};
    }
    return p;
}

void TZebCanvas::BuildExtendedPen(TCanvas& target, const TZebPen& pen, TColor color)
{
    TPen& out = *target.Pen();
    // The target's pen object is set in every case. Small dots and wide pens then select a device
    // pen over it, because their dash lists, caps and joins need the extended description.
    out.AssignPen(pen);
    out.SetColor(color);
    if (pen.SmallDots() && pen.Style() != psClear) {
        target.Handle()->SelectPen(CreateDottedPen(color, pen.SmallSpace()));
        return;
    }
    if (pen.Width() < 2) {
        // The target selects its pen as it draws, but only when that pen changed: one selected on
        // the context directly since (a dotted pen, a shape's) would stay.
        if (!target.HandleAllocated()) return;
        const HDC context = target.Handle();
        const TLogPen thin = out.LogPen();
        const int mix = PenModeToROP2(out.Mode());
        // Pen and mix mode are compared with what the context really holds, and selected only
        // where they differ.
        if (context->GetPen() != thin) context->SelectPen(thin);
        if (context->GetROP2() != mix) context->SetROP2(mix);
        return;
    }
    // The three tables are indexed by the pen's enum values, so their order must follow those
    // enums, and a new enum value needs an entry here.
    static constexpr int caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    static constexpr int joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    static constexpr int styles[] = {PS_SOLID, PS_DASH,        PS_DOT,       PS_DASHDOT,  PS_DASHDOTDOT,
                                     PS_NULL,  PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE};
    TLogPen p;
    p.Style = PS_GEOMETRIC | caps[pen.EndStyle()] | joins[pen.JoinStyle()] | styles[pen.Style()];
    p.Width = pen.Width();
    p.Color = color;
    target.Handle()->SelectPen(p);
}

void TZebCanvas::SelectBrush(TZebBrush& brush, TColor fillColor, TColor backColor)
{
    {
        TChangeEventDetach quiet(*brush_);
        TBitmap* pattern = nullptr;
        if (brush.HasImage()) {
            TZebPicture* picture = brush.Image();
            // A pattern has to be a bitmap. Another kind of graphic is drawn into one and stored
            // back in the caller's picture, so the conversion is not repeated at the next use and
            // the static_cast below holds.
            if (!dynamic_cast<TBitmap*>(picture->Graphic())) {
                TBitmap drawn;
                TZebPicture::CopyGraphicToBitmap(*picture->Graphic(), drawn);
                picture->SetGraphic(&drawn);
            }
            brush_->SetImage(picture);
            pattern = static_cast<TBitmap*>(brush_->Image()->Graphic());
        } else if (brush.Bitmap() && !brush.Bitmap()->Empty()) {
            pattern = brush.Bitmap();
        }
        if (pattern) {
            // A pattern takes its colours from patternFill_ and patternBack_ when ApplyBrush()
            // runs, so the caller's brush is not copied in this case.
            brush_->SetStyle(bsClear);
            brush_->SetBitmap(pattern);
            patternSelected_ = true;
            patternFill_ = ResolveColor(fillColor);
            patternBack_ = backColor;
        } else {
            patternSelected_ = false;
            brush_->SetBitmap(nullptr);
            // Monochrome drawing replaces the fill colour of plain brushes by white; SelectPen()
            // and UseFontSized() use black in the same way.
            if (GetMonochromeMode()) fillColor = clWhite;
            brush_->Assign(&brush);
            if (brush.Style() != bsClear) brush_->SetColor(fillColor);
            brush_->SetBackColor(backColor);
        }
        // Assign() has already dropped a gradient the caller's brush lacks. After a pattern it has
        // not run, so a gradient left from an earlier brush is hidden here.
        if (brush.HasGradient())
            brush_->SetGradient(brush.Gradient());
        else if (brush_->HasGradient())
            brush_->Gradient()->SetVisible(false);
    }
    // The change event was detached above, so the finished brush is applied explicitly, and once.
    ApplyBrush(*brush_);
}

void TZebCanvas::SelectPen(TZebPen& pen, TColor color)
{
    {
        TChangeEventDetach quiet(*pen_);
        if (pen.Visible()) {
            // The copy brings the caller's colour along, so the requested colour has to be set
            // after it.
            pen_->AssignZebPen(pen);
            pen_->SetColor(GetMonochromeMode() ? clBlack : color);
        } else if (pen_->Style() != psClear) {
            // Only the style changes; the other pen settings stay until the next visible pen is
            // selected.
            pen_->SetStyle(psClear);
        }
    }
    ApplyPen();
}

void TZebCanvas::UseBrush(TZebBrush& brush) { SelectBrush(brush, brush.BackColor(), brush.Color()); }

void TZebCanvas::UseBrushColored(TZebBrush& brush, TColor color) { SelectBrush(brush, color, brush.Color()); }

void TZebCanvas::UsePen(TZebPen& pen) { SelectPen(pen, pen.Color()); }

void TZebCanvas::UseFont(TZebFont& font) { UseFontSized(font, font.SizeFloat()); }

void TZebCanvas::UseFontSized(TZebFont& font, float size)
{
    fontLock_ = true;
    try {
        font_->AssignZebFont(font);
        // A size of 12 with a font zoom of 150 becomes 18. The caller's font keeps its size, since
        // the zoom goes into the canvas' copy.
        if (fontZoomActive_ && fontZoom_ != 100) size = static_cast<float>(size * fontZoom_ / 100);
        font_->SetSizeFloat(size);
        if (GetMonochromeMode()) font_->SetColor(clBlack);
    } catch (...) {
        // Without this an exception would leave the lock on, and later font changes would no
        // longer reach the device.
        fontLock_ = false;
        throw;
    }
    fontLock_ = false;
    ApplyFont();
}

void TZebCanvas::ResetDrawingState()
{
    {
        TChangeEventDetach quiet(*pen_);
        pen_->SetColor(clBlack);
        pen_->SetWidth(1);
        pen_->SetStyle(psSolid);
    }
    ApplyPen();
    {
        TChangeEventDetach quiet(*brush_);
        brush_->SetColor(clWhite);
        brush_->SetStyle(bsSolid);
        brush_->SetImage(nullptr);
        brush_->SetBitmap(nullptr);
        // Cleared before ApplyBrush() below, which could otherwise take the pattern path.
        patternSelected_ = false;
        // An existing gradient is returned to the settings of a new one instead of being freed;
        // none is created if there was none.
        if (brush_->HasGradient()) {
            TZebGradient fresh;
            brush_->Gradient()->Assign(&fresh);
        }
    }
    ApplyBrush(*brush_);
    fontLock_ = true;
    font_->SetColor(clBlack);
    font_->SetStyle({});
    font_->SetCharset(DEFAULT_CHARSET);
    font_->SetName(ZebDefaultFontName());
    font_->SetSize(ZebDefaultFontSize());
    fontLock_ = false;
    ApplyFont();
    // Set explicitly after ApplyBrush(), which does not touch the background mode for every brush.
    SetBackgroundColor(clWhite);
    SetBackgroundMode(TRANSPARENT);
    SetTextAlignment(TA_LEFT);
}

TColor TZebCanvas::ResolveColor(TColor color)
{
    // No colour counts as black here, so that a pattern has a real colour to paint with.
    if (color == clNone) return clBlack;
    const auto u = static_cast<std::uint32_t>(color);
    // Values in this range are translated by ColorToRGB(); others, such as 0x00FF8040, come back
    // unchanged.
    if (u >= 0xFF000000u && u <= 0xFF00001Eu) return static_cast<TColor>(ColorToRGB(color));
    return color;
}

void TZebCanvas::ColorToRGBTriple(TColor color, Byte (&triple)[3])
{
    const auto u = static_cast<std::uint32_t>(color);
    // Highest colour byte first: 0x00102030 gives 0x10, 0x20, 0x30. The top byte of the value is
    // dropped.
    triple[0] = static_cast<Byte>(u >> 16);
    triple[1] = static_cast<Byte>(u >> 8);
    triple[2] = static_cast<Byte>(u);
}

TZebGradient* TZebCanvas::GetBrushGradient() { return brush_->Gradient(); }

// A clear brush paints nothing, so its gradient does not count even when visible.
bool TZebCanvas::HasBrushGradient() const { return brush_->Style() != bsClear && brush_->HasVisibleGradient(); }

void TZebCanvas::DarkenBrushColor(TColor color, int amount)
{
    const TColor dark = DarkenColor(color, amount);
    // A solid brush shows its colour, so that is darkened; for other styles it is the colour
    // behind the pattern. The brush's change event carries the new colour to the target.
    if (brush_->Style() == bsSolid)
        brush_->SetColor(dark);
    else
        brush_->SetBackColor(dark);
}

// ---- transparent sections ----

TZebBlend* TZebCanvas::StartBlend(const TRect& rect, TZebTransparency transparency)
{
    // The outer level is saved before the new one is worked out from it. Opacities multiply: 50
    // inside 50 leaves 50 * 50 / 100 = 25 percent opaque, a transparency of 75. A section of
    // transparency 0 keeps the outer value.
    transparencyStack_.push_back(transparency_);
    transparency_ = static_cast<TZebTransparency>(
        100 - RoundHalfEven((100.0 - transparency_) * (100.0 - transparency) / 100.0));
    return new TZebBlend(this, rect);
}

// Hands over the bitmap kept by the last FinishBlend() and leaves the canvas without one, so two
// sections cannot share it.
std::unique_ptr<TBitmap> TZebCanvas::TakeSpareBlendBitmap() { return std::move(spareBlendBitmap_); }

void TZebCanvas::FinishBlend(TZebBlend* blend)
{
    if (blend) {
        try {
            // Uses the combined transparency, so the outer level may be restored only afterwards.
            blend->BlendBack(transparency_);
        } catch (...) {
            // A failed blend is still freed and its level taken off the stack before the exception
            // goes on, which keeps the enclosing sections right.
            blend->Free();
            if (!transparencyStack_.empty()) {
                transparency_ = transparencyStack_.back();
                transparencyStack_.pop_back();
            }
            throw;
        }
        // The bitmap is taken out before the blend is freed, so that it outlives it and can serve
        // the next section.
        spareBlendBitmap_ = blend->ReleaseBitmap();
        blend->Free();
    }
    // This part also runs for a null blend, which just ends its level. With no saved level the
    // canvas goes back to opaque.
    if (transparencyStack_.empty()) {
        transparency_ = 0;
    } else {
        transparency_ = transparencyStack_.back();
        transparencyStack_.pop_back();
    }
}

// ---- shapes built on the primitives ----

void TZebCanvas::ArcByAngles(int left, int top, int right, int bottom, float startAngle, float endAngle)
{
    const int hx = (right - left) / 2, hy = (bottom - top) / 2;
    const int cx = left + hx, cy = top + hy;
    auto at = [&](double a) {
        a = a * std::numbers::pi / 180;
        // Angles run counterclockwise while y grows downwards, hence the subtraction. In the box
        // (0, 0, 100, 60), 0 degrees is (100, 30) and 90 degrees is (50, 0).
        return TPoint{RoundHalfEven(std::cos(a) * hx) + cx, cy - RoundHalfEven(std::sin(a) * hy)};
    };
    // The smaller angle always comes first, so (90, 0) draws the same arc as (0, 90).
    const TPoint p0 = at(std::min(startAngle, endAngle));
    const TPoint p1 = at(std::max(startAngle, endAngle));
    Arc(left, top, right, bottom, p0.X, p0.Y, p1.X, p1.Y);
}

void TZebCanvas::ArcToDirected(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4, bool clockwise)
{
    HDC dc = GetDeviceContext();
    if (!dc) return;
    if (clockwise) dc->SetArcDirection(AD_CLOCKWISE);
    dc->ArcTo(left, top, right, bottom, x3, y3, x4, y4);
    // The direction is a lasting state of the context; put back so that later arcs run
    // counterclockwise.
    if (clockwise) dc->SetArcDirection(AD_COUNTERCLOCKWISE);
}

void TZebCanvas::DrawBevelFrame(TRect& rect, TColor topLeft, TColor bottomRight, int width)
{
    {
        TChangeEventDetach quiet(*pen_);
        pen_->SetWidth(1);
        pen_->SetStyle(psSolid);
        // A gradient in the pen's fill would hide the two bevel colours.
        if (pen_->HasFill() && pen_->Fill()->HasGradient()) pen_->Fill()->Gradient()->SetVisible(false);
    }
    // Right and bottom become the last pixels inside while the rings are drawn, and are put back
    // at the end. The caller gets the space left inside: (0, 0, 10, 10) with width 2 returns as
    // (2, 2, 8, 8).
    --rect.Right;
    --rect.Bottom;
    // Limits the loop for a width far larger than what can be seen.
    const int rings = VisibleFrameRings(rect, width);
    for (int i = 0; i < rings; ++i) {
        pen_->SetColor(topLeft);
        const TPoint first[] = {{rect.Left, rect.Bottom}, {rect.Left, rect.Top}, {rect.Right, rect.Top}};
        Polyline(first);
        pen_->SetColor(bottomRight);
        // A line leaves out its last pixel, so this one runs one further to the left to paint the
        // bottom left corner.
        const TPoint second[] = {{rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left - 1, rect.Bottom}};
        Polyline(second);
        InflateRectBy(rect, -1, -1);
    }
    // Rings that were not drawn still count for the returned rectangle: with width 5 and 3 rings,
    // the remaining 2 come off here in one step.
    if (width > rings) InflateRectBy(rect, rings - width, rings - width);
    ++rect.Right;
    ++rect.Bottom;
}

void TZebCanvas::LineToFloat(TPointFloat point) { LineTo(RoundHalfEven(point.X), RoundHalfEven(point.Y)); }

void TZebCanvas::MoveToFloat(TPointFloat point) { MoveTo(RoundHalfEven(point.X), RoundHalfEven(point.Y)); }

void TZebCanvas::HorizontalSegment(int x0, int x1, int y)
{
    MoveTo(x0, y);
    LineTo(x1, y);
}

void TZebCanvas::VerticalSegment(int x, int y0, int y1)
{
    MoveTo(x, y0);
    LineTo(x, y1);
}

void TZebCanvas::DrawLine(int x0, int y0, int x1, int y1)
{
    MoveTo(x0, y0);
    LineTo(x1, y1);
}

void TZebCanvas::LineSegments(std::span<const TPoint> ends)
{
    // Points are taken in pairs, each an independent line; an odd point at the end is ignored, so
    // five points draw two lines.
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) DrawLine(ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y);
}

void TZebCanvas::StrokeColumns(std::span<const TStrokeColumn> columns)
{
    for (const TStrokeColumn& c : columns) {
        // The test keeps an empty column from reading the maximum of an empty range.
        const int most = c.rows > 0 ? *std::max_element(c.covers, c.covers + c.rows) : 0;
        // Each row is painted as many times as its cover says, in vertical runs. Covers {1, 2, 2,
        // 0, 1} draw rows 0 to 2 and row 4 at level 1, then rows 1 to 2 again at level 2.
        for (int level = 1; level <= most; ++level)
            for (int i = 0; i < c.rows;) {
                if (c.covers[i] < level) {
                    ++i;
                    continue;
                }
                const int from = i;
                while (i < c.rows && c.covers[i] >= level) ++i;
                MoveTo(c.x, c.top + from);
                // Here i is one past the run, which suits a line that leaves out its last pixel.
                LineTo(c.x, c.top + i);
            }
    }
}

void TZebCanvas::DrawCheckBox(int x, int y, bool checked, int unused, bool checkBox)
{
    if (target_) DrawCheckOrRadio(x, y, *target_, checked, unused, checkBox);
}

void TZebCanvas::PolylineOrPolygon(std::span<const TPoint> points, float tension, bool closed, bool unused)
{
    (void)tension, (void)unused;
    // Tension is ignored here: the points are joined by straight lines.
    if (closed)
        Polygon(points);
    else
        Polyline(points);
}

TZebBasePath* TZebCanvas::CreatePathObject() { return new TZebPath(*this); }

void TZebCanvas::RoundRectCorners(const TRect& rect, int cornerWidth, int cornerHeight, const TZebCorners* corners)
{
    // Without corner settings the plain rounded rectangle does; otherwise the outline is built as
    // a path, owned here and freed after drawing.
    if (!corners) {
        RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, cornerWidth, cornerHeight);
        return;
    }
    TOwnedPtr<TZebBasePath> path(corners->BuildCornerPath(*this, rect, cornerWidth, cornerHeight));
    path->DrawWith(*this);
}

void TZebCanvas::ArcPointAngles(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, double& startAngle,
                                double& endAngle)
{
    const double cx = (double(x1) + x2) / 2, cy = (double(y1) + y2) / 2;
    auto angle = [&](int x, int y) {
        // The y difference is turned round so that angles grow counterclockwise. In the box (0, 0,
        // 100, 60) the point (50, 60) lies straight below the centre and gives -90, which becomes
        // 270.
        double a = std::atan2(cy - y, x - cx) * 180 / std::numbers::pi;
        if (a < 0) a += 360;
        // Adding 360 to a tiny negative angle can round to exactly 360; this keeps the result
        // below it.
        if (a >= 360) a -= 360;
        return a;
    };
    startAngle = angle(x3, y3);
    endAngle = angle(x4, y4);
}

std::vector<TPoint> TZebCanvas::CalcArrowPoints(TPoint from, TPoint to, int headLength, int headWidth,
                                                double bodyPercent)
{
    const double dx = double(to.X) - from.X, dy = double(to.Y) - from.Y;
    const double d = std::hypot(dx, dy);
    // Start and end coincide: there is no direction, and the division below would fail. Callers
    // must expect an empty list.
    if (d == 0) return {};
    const double ux = dx / d, uy = dy / d;  // along the arrow
    const double nx = -uy, ny = ux;         // across it
    // The head is never longer than the arrow: a head of 20 on an arrow of 8 is cut to 8.
    const double length = std::min<double>(headLength, RoundHalfEven(d));
    const double bx = to.X - ux * length, by = to.Y - uy * length;  // where the head starts
    // Both are half widths, measured from the axis; dividing by 200 takes the percentage and the
    // half together.
    const double head = headWidth / 2.0, body = headWidth * bodyPercent / 200.0;
    auto pt = [](double x, double y) { return TPoint{RoundHalfEven(x), RoundHalfEven(y)}; };
    // Goes round the outline with the tip at index 3 and the barbs at 2 and 4; DrawArrow() relies
    // on these places. From (0, 0) to (100, 0) with head 20 by 20 and body 50 percent: (0, 5),
    // (80, 5), (80, 10), (100, 0), (80, -10), (80, -5), (0, -5).
    return {pt(from.X + nx * body, from.Y + ny * body), pt(bx + nx * body, by + ny * body),
            pt(bx + nx * head, by + ny * head),         to,
            pt(bx - nx * head, by - ny * head),         pt(bx - nx * body, by - ny * body),
            pt(from.X - nx * body, from.Y - ny * body)};
}

void TZebCanvas::DrawArrow(bool filled, TPoint from, TPoint to, int headLength, int headWidth, double bodyPercent)
{
    const auto pts = CalcArrowPoints(from, to, headLength, headWidth, bodyPercent);
    if (pts.empty()) return;
    if (filled) {
        Polygon(pts);
        return;
    }
    // An open arrow is the shaft as a single line and one stroke from barb to tip to barb; the
    // body width plays no part.
    LineBetween(from, to);
    MoveToPoint(pts[4]);
    LineToPoint(pts[3]);
    LineToPoint(pts[2]);
}

// ---- text ----

namespace {
void addEffects(const TZebFont& font, int& w, int& h)
{
    auto* f = const_cast<TZebFont*>(&font);
    if (f->HasShadow() && f->Shadow()->Visible()) {
        // An offset widens the text by its magnitude whichever way it points: a shadow of -3 by 4
        // adds 3 and 4. A visible emboss is added on top of a visible shadow.
        w += std::abs(f->Shadow()->HorizSize());
        h += std::abs(f->Shadow()->VertSize());
    }
    if (f->HasEmboss() && f->Emboss()->Visible()) {
        w += std::abs(f->Emboss()->HorizSize());
        h += std::abs(f->Emboss()->VertSize());
    }
}
}  // namespace

int TZebCanvas::TextHeight(const String& text)
{
    // Without a target the text itself measures 0, but visible effects are still added.
    int w = 0, h = target_ ? target_->TextExtent(text).cy : 0;
    addEffects(*font_, w, h);
    return h;
}

int TZebCanvas::TextWidth(const String& text)
{
    int w = target_ ? target_->TextExtent(text).cx : 0, h = 0;
    addEffects(*font_, w, h);
    return w;
}

TSizeFloat TZebCanvas::TextSizeFloat(const String& text)
{
    TSize s = target_ ? target_->TextExtent(text) : TSize{};
    int w = s.cx, h = s.cy;
    addEffects(*font_, w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void TextOutOrHtml(TZebCanvas& canvas, int x, int y, const String& text, bool html)
{
    if (html)
        HtmlTextOut(canvas, x, y, text);
    else
        canvas.TextOut(x, y, text);
}

// ---- clips (device units) ----

namespace {
TRect toDevice(HDC dc, const TRect& r)
{
    // Clip regions are in device units while callers give logical ones, so both corners are
    // converted by the context's current mapping.
    const TPoint a = dc->LPtoDP(r.TopLeft()), b = dc->LPtoDP(r.BottomRight());
    return {a.X, a.Y, b.X, b.Y};
}
}  // namespace

void TZebCanvas::ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight)
{
    HDC dc = GetDeviceContext();
    if (!dc) return;
    // RGN_AND intersects with the clip already in force, so nested clips can only narrow the area.
    PushClipRegion(dc, TRegion::FromRoundRect(toDevice(dc, rect), cornerWidth, cornerHeight), RGN_AND);
}

void TZebCanvas::ClipToEllipse(const TRect& rect, bool exclusive)
{
    HDC dc = GetDeviceContext();
    if (!dc) return;
    if (exclusive)
        PushClipRegion(dc, TRegion::FromEllipse(rect), RGN_XOR);
    else
        PushClipEllipse(dc, toDevice(dc, rect));
}

void TZebCanvas::ClipToPolygon(std::span<const TPoint> points, bool exclude)
{
    HDC dc = GetDeviceContext();
    // An empty outline leaves the clip as it is.
    if (!dc || points.empty()) return;
    PushClipPolygon(dc, points, exclude);
}
