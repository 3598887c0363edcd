// Two-dimensional shapes, text and pictures of the device canvas. Brush pictures and gradients
// are painted through a clip of the shape, which is then outlined with a hollow brush.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/Blend.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/canvas/FilterConvolution.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"

namespace {

// Draws shapes, donut slices, shadows, pictures and text on the target canvas's device. Most
// filled shapes go through ShapeWithBrush, which either draws them plainly or fills and outlines
// them in two steps, while donut slices and outlined text record device paths of their own. Smooth
// shadows are rendered in a separate bitmap, blurred and multiplied into the surface's pixels, and
// the last such bitmap is kept for reuse. Text runs its shadow and emboss passes first, and these
// can move the position at which the text itself is then painted. Device paths are used up by the
// call that fills, strokes or converts them, so they're recorded again where a second use follows.
std::vector<TPoint> Rounded(std::span<const TPointFloat> points)
{
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (const TPointFloat& p : points) out.push_back({PixelRound(p.X), PixelRound(p.Y)});
    return out;
}

// One past a right or bottom edge; an edge at the end of the int range (positions are saturated
// there) keeps it.
int OnePast(int edge) { return edge < std::numeric_limits<int>::max() ? edge + 1 : edge; }

TRect PointsBounds(std::span<const TPoint> points)
{
    // The first point seeds the box, so callers must not pass an empty span. Points (2,3) and
    // (10,7) give {2, 3, 11, 8}, the right and bottom edges lying one past the last pixel.
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        r.Left = std::min(r.Left, p.X), r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X), r.Bottom = std::max(r.Bottom, p.Y);
    }
    r.Right = OnePast(r.Right), r.Bottom = OnePast(r.Bottom);
    return r;
}

// A graphic drawn over a copy of the buffer under rect: transparent pixels show what is there.
std::unique_ptr<TBitmap> ComposeOverBuffer(TBitmap* buffer, const TRect& rect, TGraphic& graphic)
{
    const int w = std::abs(rect.Right - rect.Left), h = std::abs(rect.Bottom - rect.Top);
    auto out = std::make_unique<TBitmap>(w, h, pf32bit);
    // Without a buffer nothing is copied, and the graphic is drawn over the new bitmap as created.
    if (buffer) out->Canvas()->Handle()->BitBlt(0, 0, w, h, *buffer->Canvas()->Handle(), rect.Left, rect.Top, SRCCOPY);
    out->Canvas()->StretchDraw({0, 0, w, h}, &graphic);
    return out;
}

}  // namespace

int TZebCanvas3D::FontQualityByte() const
{
    // The font's own quality wins; only fqDefault leaves the choice to the canvas's textQuality_.
    switch (Font()->Quality()) {
    case TZebFontQuality::fqBest: return ANTIALIASED_QUALITY;
    case TZebFontQuality::fqNormal: return NONANTIALIASED_QUALITY;
    case TZebFontQuality::fqClearType: return ANTIALIASED_QUALITY;
    case TZebFontQuality::fqDefault: break;
    }
    switch (textQuality_) {
    case TZebFontQuality::fqBest: return ANTIALIASED_QUALITY;
    case TZebFontQuality::fqNormal: return NONANTIALIASED_QUALITY;
    case TZebFontQuality::fqDefault: return DEFAULT_QUALITY;
    case TZebFontQuality::fqClearType: return CLEARTYPE_QUALITY;
    }
    return DEFAULT_QUALITY;
}

bool TZebCanvas3D::BrushHasGradient() { return Brush()->Style() != bsClear && Brush()->HasVisibleGradient(); }

// Calls draw exactly once, either as the plain shape or as the outline over a fill. An empty clip
// means that bounds is itself the shape, and pictures set to false makes a brush image be ignored.
void TZebCanvas3D::ShapeWithBrush(const TRect& bounds, const std::function<void()>& clip,
                                  const std::function<void()>& draw, bool pictures)
{
    // An image takes precedence over a gradient when the brush has both.
    const bool picture = pictures && Brush()->HasImage();
    const bool gradient = !picture && BrushHasGradient();
    if (!picture && !gradient) {
        draw();
        return;
    }
    // The clip confines the fill to the shape and must be gone before draw, because a wide pen
    // also paints outside the edge and would be cut off.
    if (clip) clip();
    if (picture)
        StretchGraphic(bounds, Brush()->Image()->GetFilteredGraphic());
    else
        PaintGradient(*Brush()->Gradient(), bounds);
    if (clip) RemoveClip();
    TBrush& target = *TargetCanvas()->Brush();
    // The target's brush is shared with later drawing, so it's hollow for the outline only and
    // then gets its style back.
    const TBrushStyle style = target.Style();
    target.SetStyle(bsClear);
    draw();
    target.SetStyle(style);
}

void TZebCanvas3D::Rectangle(int x0, int y0, int x1, int y1)
{
    // No clip is needed, as the filled bounds and the rectangle are the same area.
    ShapeWithBrush({x0, y0, x1, y1}, {}, [&] { dc()->Rectangle(x0, y0, x1, y1); });
}

void TZebCanvas3D::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    ShapeWithBrush(
        {x1, y1, x2, y2},
        [&] {
            ClipToRoundRect({x1, y1, x2, y2}, cornerWidth, cornerHeight);
        },
        [&] { dc()->RoundRect(x1, y1, x2, y2, cornerWidth, cornerHeight); });
}

void TZebCanvas3D::Ellipse(int x1, int y1, int x2, int y2)
{
    // Brings the target's brush up to date when its style differs from the canvas brush, since the
    // plain drawing below uses the target's.
    if (TargetCanvas()->Brush()->Style() != Brush()->Style()) ApplyBrush(*Brush());
    const TRect box{x1, y1, OnePast(x2), OnePast(y2)};
    ShapeWithBrush(
        box, [&] { ClipToEllipse(box); }, [&] { dc()->Ellipse(x1, y1, x2, y2); }, false);
}

void TZebCanvas3D::Polygon(std::span<const TPoint> points)
{
    // PointsBounds reads the first point, so an empty polygon must stop here.
    if (points.empty()) return;
    ShapeWithBrush(
        PointsBounds(points), [&] { ClipToPolygon(points); },
        [&] { dc()->Polygon(points.data(), static_cast<int>(points.size())); });
}

void TZebCanvas3D::PolygonFloat(std::span<const TPointFloat> points)
{
    // Rounding comes before the clip and the outline are made, so both follow the same pixels.
    const auto pts = Rounded(points);
    Polygon(pts);
}

void TZebCanvas3D::Polyline(std::span<const TPoint> points)
{
    dc()->Polyline(points.data(), static_cast<int>(points.size()));
}

void TZebCanvas3D::PolylineFloat(std::span<const TPointFloat> points)
{
    const auto pts = Rounded(points);
    Polyline(pts);
}

void TZebCanvas3D::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    dc()->Arc(x1, y1, x2, y2, x3, y3, x4, y4);
}

void TZebCanvas3D::ArcToDirected(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4,
                                 bool clockwise)
{
    // Counter-clockwise is the direction expected between calls, so a clockwise arc puts it back
    // afterwards. ArcTo also joins the current position to the arc's start with a line and leaves
    // the position at its end, which DrawDonutSlice relies on.
    HDC d = dc();
    if (clockwise) d->SetArcDirection(AD_CLOCKWISE);
    d->ArcTo(left, top, right, bottom, x3, y3, x4, y4);
    if (clockwise) d->SetArcDirection(AD_COUNTERCLOCKWISE);
}

void TZebCanvas3D::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const bool gradient = BrushHasGradient();
    // The device takes equal end points as a whole ellipse, so without a gradient an empty slice
    // is dropped here.
    if (!gradient && x3 == x4 && y3 == y4) return;
    ShapeWithBrush(
        {x1, y1, x2, y2},
        [&] {
            HDC d = dc();
            // The slice is recorded as a path and turned into a region, which RGN_AND intersects
            // with the clip already in force.
            d->BeginPath();
            d->Pie(x1, y1, x2, y2, x3, y3, x4, y4);
            d->EndPath();
            PushClipRegion(d, d->PathToRegion(), RGN_AND);
        },
        [&] {
            if (x3 != x4 || y3 != y4) dc()->Pie(x1, y1, x2, y2, x3, y3, x4, y4);
        },
        false);
}

void TZebCanvas3D::PieByAngles(const TRect& rect, double startAngle, double endAngle)
{
    // NaN or infinite angles would give meaningless end points, so nothing is drawn.
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return;
    const double span = endAngle - startAngle;
    // A span within 0.05 degrees of a full turn, such as 359.97, is drawn as an ellipse, which has
    // no radius lines.
    if (std::abs(span - 360) < 0.05 && std::abs(span) > 180) {
        DrawEllipseRect(rect);
        return;
    }
    const double cx = (rect.Left + rect.Right) * 0.5, cy = (rect.Top + rect.Bottom) * 0.5;
    const auto at = [&](double a) {
        const double r = a * std::numbers::pi / 180;
        // Angles run counter-clockwise from the right, with y subtracted because screen y grows
        // downwards: in a rectangle from 0 to 100 each way, 0 degrees gives (100,50) and 90 gives
        // (50,0).
        return TPoint{PixelRound(std::cos(r) * (rect.Right - rect.Left) * 0.5 + cx),
                      PixelRound(cy - std::sin(r) * (rect.Bottom - rect.Top) * 0.5)};
    };
    const TPoint a = at(startAngle), b = at(endAngle);
    // Both ends can land on one pixel for two reasons. A span of 359.5 on a small pie is nearly
    // whole and becomes an ellipse, while one of 0.1 is a sliver; either way the radius line is
    // drawn.
    if (a == b) {
        if (std::abs(span - 360) < 1 && std::abs(span) > 180)
            DrawEllipseRect(rect);
        else
            Pie(rect.Left, rect.Top, rect.Right, rect.Bottom, a.X, a.Y, a.X, a.Y);
        DrawLine(PixelRound(cx), PixelRound(cy), a.X, a.Y);
        return;
    }
    Pie(rect.Left, rect.Top, rect.Right, rect.Bottom, a.X, a.Y, b.X, b.Y);
}

void TZebCanvas3D::DrawDonutSlice(int centerX, int centerY, int radiusX, int radiusY, double startAngle,
                                  double endAngle, double donutPercent)
{
    if (!std::isfinite(startAngle) || !std::isfinite(endAngle) || !std::isfinite(donutPercent)) return;
    // The hole's radii are a percentage of the outer ones: a radius of 100 at 40 percent gives 40.
    const double ix = radiusX * donutPercent * 0.01, iy = radiusY * donutPercent * 0.01;
    // The angles are in radians here, while PieByAngles takes degrees.
    const auto at = [&](double a) {
        return TPoint{PixelRoundAt(std::cos(a) * radiusX, centerX), PixelRoundAt(-std::sin(a) * radiusY, centerY)};
    };
    const TPoint p0 = at(startAngle), p1 = at(endAngle);
    const bool full = std::abs(startAngle - endAngle) > 6.273185307179586;
    // Puts the current position on the outer arc's start, so that the first ArcTo of the path adds
    // no stray line.
    MoveTo(p0.X, p0.Y);
    // A slice too thin to part its ends gets no path, since equal end points would make the device
    // draw the whole ring.
    if (p0 == p1 && !full) {
        LineTo(p1.X, p1.Y);
        return;
    }
    HDC d = dc();
    const TRect outer{centerX - radiusX, centerY - radiusY, centerX + radiusX, centerY + radiusY};
    const TRect inner{PixelRoundAt(-ix, centerX), PixelRoundAt(-iy, centerY), PixelRoundAt(ix, centerX),
                      PixelRoundAt(iy, centerY)};
    // The outer arc counter-clockwise and the inner one clockwise back make one figure.
    const auto record = [&] {
        d->BeginPath();
        // Without a hole there's no inner arc, so a pie to the centre is recorded instead.
        if (donutPercent == 0) {
            d->Pie(outer.Left, outer.Top, outer.Right, outer.Bottom, p0.X, p0.Y, p1.X, p1.Y);
        } else {
            ArcToDirected(outer.Left, outer.Top, outer.Right, outer.Bottom, p0.X, p0.Y, p1.X, p1.Y, false);
            // The ends are swapped because this arc runs back from the end angle to the start; the
            // line ArcTo adds from the outer arc to the inner one is the slice's end side.
            ArcToDirected(inner.Left, inner.Top, inner.Right, inner.Bottom, p1.X, p1.Y, p0.X, p0.Y, true);
            // Closed here, so that an outline stroked alone has its start side too.
            d->CloseFigure();
        }
        d->EndPath();
    };
    record();
    if (!BrushHasGradient()) {
        d->StrokeAndFillPath();
        return;
    }
    // Converting the path to a region uses it up, so the outline needs a second recording after
    // the gradient is painted.
    PushClipRegion(d, d->PathToRegion(), RGN_AND);
    PaintGradient(*Brush()->Gradient(), outer);
    RemoveClip();
    // The arcs have moved the current position, and it must be back at the outer start before the
    // path is recorded again.
    MoveTo(p0.X, p0.Y);
    record();
    d->StrokePath();
}

void TZebCanvas3D::FillRectangle(const TRect& rect)
{
    if (BrushHasGradient()) {
        PaintGradient(*Brush()->Gradient(), rect);
        return;
    }
    TCanvas& target = *TargetCanvas();
    // Fills only: unlike Rectangle, no outline is drawn, with or without a gradient.
    target.Handle()->FillRect(rect, target.Brush()->LogBrush());
}

// ---- shadows ----

namespace {
// The device clip, for shadows that keep to it.
struct TDeviceClip : TBlurClip {
    explicit TDeviceClip(HDC dc) : dc(dc) {}
    bool Visible(int x, int y) const override
    {
        // The blur asks about surface pixels, which are device points, while PtVisible expects
        // logical ones.
        const TPoint p = dc->DPtoLP({x, y});
        return dc->PtVisible(p.X, p.Y);
    }
    HDC dc;
};

// The bitmap the drawing lands on when its pixels can be reached (the buffer, or a bitmap drawn on
// unbuffered), so that a smooth shadow blurs into it; null on a screen, printer or metafile.
TBitmap* pixelSurface(TCanvas* target)
{
    TBitmap* const bitmap = target ? target->SurfaceBitmap() : nullptr;
    // Other pixel formats give null too, and PaintShadow then falls back to the base class.
    return bitmap && (bitmap->PixelFormat() == pf24bit || bitmap->PixelFormat() == pf32bit) ? bitmap : nullptr;
}
}  // namespace

// Takes one of three routes: the base class when the shadow isn't smooth, a metafile is being
// recorded or no pixels can be reached; the kept picture when the same shadow was blurred last;
// otherwise a new rendering. A polygon takes its place and size from points, other shapes from
// rect.
void TZebCanvas3D::PaintShadow(TZebShadow& shadow, const TRect& rect, bool ellipse, int roundSize,
                               std::span<const TPoint> points, int holePercent, double startAngle, double endAngle)
{
    TBitmap* const surface = shadow.Smooth() && !Metafiling() ? pixelSurface(TargetCanvas()) : nullptr;
    if (!surface) {
        TCanvas3D::PaintShadow(shadow, rect, ellipse, roundSize, points, holePercent, startAngle, endAngle);
        return;
    }
    const int r = shadow.BlurRadius();
    TPoint position = rect.TopLeft();
    // At least 1 each way, so that an empty rectangle still gives a bitmap that can be made.
    int w = std::max(1, rect.Right - rect.Left), h = std::max(1, rect.Bottom - rect.Top);
    std::vector<TPoint> shape(points.begin(), points.end());
    if (!shape.empty()) {
        // The shape's smallest x and y at 1; the picture lands where the points are.
        const TRect bounds = PointsBounds(shape);
        // With a smallest x of 20, that point moves to 1 and the picture is placed at 19, so it
        // lands on 20 again.
        for (TPoint& p : shape) p = {p.X - bounds.Left + 1, p.Y - bounds.Top + 1};
        // The blur radius is added to the size, leaving room for the blur to spread at the right
        // and bottom.
        w = std::max(1, bounds.Right - bounds.Left + r);
        h = std::max(1, bounds.Bottom - bounds.Top + r);
        position = {bounds.Left - 1, bounds.Top - 1};
    }
    // The surface is addressed in pixels, so the logical position is converted first.
    const TPoint at = dc()->LPtoDP(position);
    const TDeviceClip clip(dc());
    const TBlurClip* const clipTest = shadow.Clip() ? &clip : nullptr;
    // A picture wholly inside the surface blurs the same alone as into the surface, so the blurred
    // picture serves again while the shadow stays the same.
    const bool whole = at.X >= 0 && at.Y >= 0 && at.X + w <= surface->Width() && at.Y + h <= surface->Height();
    // Holds what shapes the blurred picture: size, blur, colour, angles and points. The position
    // is left out, so a shadow that has only moved still reuses the picture.
    const TBlurredShadow wanted{w,           h,        r, shadow.SmoothBlur(), roundSize, holePercent,
                                ResolveColor(shadow.Color()), ellipse, startAngle, endAngle, shape};
    if (whole && blurredPicture_ && wanted == blurredShadow_) {
        // In the shadow's own transparent section, the multiply and the mix back go in one pass.
        TZebBlend* const section = shadow.Section();
        if (blurredPicture_->PixelFormat() != surface->PixelFormat() && surface->PixelFormat() == pf32bit)
            blurredPicture_->SetPixelFormat(pf32bit);  // once: the multiply then runs on whole pixels
        // The single pass has no clip test, so it's tried only without one; if it returns false,
        // the ordinary multiply below does the work.
        if (section && !clipTest &&
            section->MultiplyShadowAndSettle(*blurredPicture_, *surface, at, Transparency(), blurredColumns_))
            return;
        MultiplyBlurredShadow(*blurredPicture_, *surface, at, clipTest, blurredColumns_);
        return;
    }
    // The shape in the shadow colour on white, inset by half the blur so that the blur fits.
    auto made = std::make_unique<TBitmap>(w, h, pf24bit);
    TBitmap& picture = *made;
    HDC d = picture.Canvas()->Handle();
    // White is neutral in a multiply, so pixels the shape and its blur don't reach leave the
    // surface unchanged.
    d->FillRect({0, 0, w, h}, clWhite);
    // Without a pen the shape isn't widened by an outline.
    d->SelectPen({PS_NULL, 0, clBlack, {}});
    d->SelectBrush({BS_SOLID, ResolveColor(shadow.Color()), HS_HORIZONTAL, {}});
    // A blur radius of 10 in a picture 100 wide gives an inset of 5 and a shape from 5 to 95.
    // Polygons don't use this area, having had their room added above.
    const int inset = r / 2;
    const TRect area{inset, inset, w - inset, h - inset};
    if (!shape.empty()) {
        d->Polygon(shape.data(), static_cast<int>(shape.size()));
    } else if (ellipse) {
        // Angles that aren't finite are taken as a full turn.
        if (std::fabs(endAngle - startAngle - 360) < 1e-12 || !std::isfinite(startAngle) || !std::isfinite(endAngle)) {
            d->Ellipse(area.Left, area.Top, area.Right, area.Bottom);
        } else {
            const double cx = (area.Left + area.Right) * 0.5, cy = (area.Top + area.Bottom) * 0.5;
            const auto at = [&](double a) {
                const double rad = a * std::numbers::pi / 180;
                return TPoint{PixelRound(cx + std::cos(rad) * (area.Right - area.Left) * 0.5),
                              PixelRound(cy - std::sin(rad) * (area.Bottom - area.Top) * 0.5)};
            };
            const TPoint a = at(startAngle), b = at(endAngle);
            d->Pie(area.Left, area.Top, area.Right, area.Bottom, a.X, a.Y, b.X, b.Y);
        }
        if (holePercent > 0) {
            // The distance from the shape's edge to the hole: for a hole of 40 percent in an area
            // 90 wide it's 60 * 90 * 0.005 = 27 on each side, leaving 36, which is 40 percent of
            // 90.
            const int ix = PixelRound((100.0 - holePercent) * (area.Right - area.Left) * 0.005),
                      iy = PixelRound((100.0 - holePercent) * (area.Bottom - area.Top) * 0.005);
            // Painting the middle white again removes the shadow from the hole before the blur
            // softens its edge.
            d->SelectBrush({BS_SOLID, clWhite, HS_HORIZONTAL, {}});
            d->Ellipse(area.Left + ix, area.Top + iy, area.Right - ix, area.Bottom - iy);
        }
    } else if (roundSize > 0) {
        d->RoundRect(area.Left, area.Top, area.Right, area.Bottom, roundSize, roundSize);
    } else {
        d->FillRect(area, ResolveColor(shadow.Color()));
    }
    if (!whole) {
        // A shadow reaching past the surface is blurred directly into it and isn't kept, so the
        // picture held from an earlier call stays valid.
        BlurShadowInto(picture, surface, at, r, shadow.SmoothBlur(), clipTest);
        return;
    }
    // The null surface makes the blur work on the picture alone. Its shaded columns are measured
    // after that, since the blur spreads the colour into more of them.
    BlurShadowInto(picture, nullptr, {}, r, shadow.SmoothBlur());
    blurredColumns_ = ShadedColumns(picture);
    MultiplyBlurredShadow(picture, *surface, at, clipTest, blurredColumns_);
    // The description and the picture are replaced together, as the reuse test above relies on
    // them matching.
    blurredShadow_ = wanted;
    blurredPicture_ = std::move(made);
}

// ---- pictures ----

void TZebCanvas3D::DrawGraphic(int x, int y, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    if (graphic->Transparent()) {
        // The graphic is merged with the buffer's pixels first, so the result can be drawn as an
        // opaque picture.
        const auto composed = ComposeOverBuffer(buffer_.get(), {x, y, x + graphic->Width(), y + graphic->Height()},
                                                *graphic);
        TargetCanvas()->Draw(x, y, composed.get());
        return;
    }
    TargetCanvas()->Draw(x, y, graphic);
}

void TZebCanvas3D::StretchGraphic(const TRect& rect, TGraphic* graphic)
{
    if (!graphic || graphic->Empty()) return;
    TCanvas& target = *TargetCanvas();
    // At low quality the device does the stretching; the other qualities resample below.
    if (StretchQuality() == sqLow) {
        if (graphic->Transparent()) {
            const auto composed = ComposeOverBuffer(buffer_.get(), rect, *graphic);
            target.StretchDraw(rect, composed.get());
        } else {
            target.StretchDraw(rect, graphic);
        }
        return;
    }
    // A metafile is played at the rectangle's size: its shapes stay sharp, and a metafile target
    // keeps them as shapes.
    if (dynamic_cast<TMetafile*>(graphic)) {
        target.StretchDraw(rect, graphic);
        return;
    }
    auto* bitmap = dynamic_cast<TBitmap*>(graphic);
    std::unique_ptr<TBitmap> converted;
    if (!bitmap) {
        if (graphic->Transparent()) {
            const auto composed = ComposeOverBuffer(buffer_.get(), rect, *graphic);
            // The composed bitmap already has the rectangle's size, so it's drawn without
            // stretching.
            target.Draw(rect.Left, rect.Top, composed.get());
            return;
        }
        // Other kinds of graphic are turned into a bitmap for the resampler; converted owns it
        // until the function ends.
        converted = std::make_unique<TBitmap>();
        converted->Assign(graphic);
        bitmap = converted.get();
    }
    const int w = std::abs(rect.Right - rect.Left), h = std::abs(rect.Bottom - rect.Top);
    if (w == 0 || h == 0) return;
    // Only the part inside the clip is resampled: a picture stretched far past the surface (a
    // pointer at its largest) costs what shows of it, not a bitmap of its whole size.
    const Int64 right = Int64{rect.Left} + w, bottom = Int64{rect.Top} + h;
    // Edges are kept in 64 bits because a far position plus a large size can pass the int range.
    // For a picture from -1000 to 3000 and a clip from 0 to 800, left becomes 0 and shownRight
    // 800.
    Int64 left = rect.Left, top = rect.Top, shownRight = right, shownBottom = bottom;
    // An empty clip rectangle sets no limit, and the whole picture is resampled.
    if (const TRect clip = target.ClipRect(); clip.Right > clip.Left && clip.Bottom > clip.Top) {
        left = std::max<Int64>(left, clip.Left);
        top = std::max<Int64>(top, clip.Top);
        shownRight = std::min<Int64>(right, clip.Right);
        shownBottom = std::min<Int64>(bottom, clip.Bottom);
        if (shownRight <= left || shownBottom <= top) return;
    }
    TBitmap resampled(static_cast<int>(shownRight - left), static_cast<int>(shownBottom - top), pf32bit);
    // Takes the full size and the offset of the shown part: in that example a width of 4000 and an
    // offset of 1000, so the scale is that of the whole picture.
    ResampleBitmapPart(*bitmap, resampled, w, h, static_cast<int>(left - rect.Left), static_cast<int>(top - rect.Top),
                       false);
    target.Draw(static_cast<int>(left), static_cast<int>(top), &resampled);
}

// ---- text ----

void TZebCanvas3D::selectDeviceFont(int escapement)
{
    // Works on a copy of the canvas font, so only the device gets the angle and quality. The
    // escapement is in tenths of a degree, and callers save and restore the device's font around
    // it.
    TLogFont font = TargetCanvas()->Font()->LogFont();
    font.Escapement = escapement;
    font.Orientation = escapement;
    font.Quality = FontQualityByte();
    dc()->SelectFont(font);
}

void TZebCanvas3D::TextOut(int x, int y, const String& text)
{
    HDC d = dc();
    const TLogFont previous = d->GetFont();
    selectDeviceFont(0);
    paintText(x, y, text);
    d->SelectFont(previous);
}

void TZebCanvas3D::RotatedTextOut(int x, int y, const String& text, double angle, bool html)
{
    (void)html;
    angle = ReduceAngle(angle);
    // ReduceAngle returns NaN for an angle that isn't finite, and such text isn't drawn.
    if (!std::isfinite(angle)) return;
    if (angle == 0) {
        TextOut(x, y, text);
        return;
    }
    HDC d = dc();
    const TLogFont previous = d->GetFont();
    // An angle of 45.5 degrees becomes an escapement of 455.
    selectDeviceFont(PixelRound(angle * 10));
    if (HasRotationPivot()) {
        const TPoint pivot = RotationPivot();
        const double r = angle * std::numbers::pi / 180;
        // Centred text counts as lying on the pivot's vertical line, so only its height above or
        // below the pivot is turned.
        const double dx = (GetTextAlignment() & TA_CENTER) == TA_CENTER ? 0 : x - pivot.X, dy = y - pivot.Y;
        // The signs turn counter-clockwise on a screen whose y grows downwards: at 90 degrees a
        // point 10 to the right of the pivot moves to 10 above it.
        x = PixelRound(std::cos(r) * dx + std::sin(r) * dy + pivot.X);
        y = PixelRound(-std::sin(r) * dx + std::cos(r) * dy + pivot.Y);
    }
    paintText(x, y, text);
    d->SelectFont(previous);
}

double ReduceAngle(double angle)
{
    if (!std::isfinite(angle)) return std::numeric_limits<double>::quiet_NaN();
    // Angles up to 360 pass through, negative ones included. Above that whole turns are dropped,
    // 450 giving 90, while exact multiples such as 720 give 360 and not 0.
    if (angle <= 360) return angle;
    const double r = std::fmod(angle, 360.0);
    return r == 0 ? 360.0 : r;
}

TRect TZebCanvas3D::TextRectAt(int x, int y, const String& text)
{
    const TSizeFloat size = TextSizeFloat(text);
    const int w = PixelRound(size.Width), h = PixelRound(size.Height);
    unsigned align = GetTextAlignment();
    // Values above 7 carry the vertical alignment flag of 8, which is removed so that the
    // horizontal bits can be tested.
    if (align > 7) align -= 8;
    // TA_CENTER contains the bit of TA_RIGHT, so the centre must be tested first and with its full
    // mask.
    if ((align & TA_CENTER) == TA_CENTER) return {x - w / 2, y, x + w / 2, y + h};
    if (align & TA_RIGHT) return {x - w, y, x, y + h};
    return {x, y, x + w, y + h};
}

// Draws one offset copy of the text. A direction of 1 serves the shadow and -1 the emboss, and x
// and y are changed in place for whatever is drawn next.
void TZebCanvas3D::textEffectPass(TZebShadow& shadow, int direction, int& x, int& y, const String& text)
{
    if (!shadow.IsActive()) return;
    int sx = x, sy = y;
    // A negative size moves the text instead of its shadow: at -3 with direction 1, x grows by 3
    // and the shadow stays at the old x. The copy therefore never starts left of or above the
    // given position in that pass.
    if (shadow.HorizSize() < 0)
        x -= shadow.HorizSize() * direction;
    else
        sx += shadow.HorizSize() * direction;
    if (shadow.VertSize() < 0)
        y -= shadow.VertSize() * direction;
    else
        sy += shadow.VertSize() * direction;
    TZebBlend* blend = nullptr;
    if (shadow.Transparency() != 0)
        blend = StartBlend(SupportsAlpha() ? TRect{} : TextRectAt(sx, sy, text), shadow.Transparency());
    // Asked for after StartBlend, so the text goes to the device that is current by then.
    HDC d = dc();
    d->SetTextColor(ResolveColor(shadow.Color()));
    d->TextOut(sx, sy, text);
    TBitmap* const surface = shadow.Smooth() ? pixelSurface(TargetCanvas()) : nullptr;
    if (surface) {
        // The shadow text is blurred where it lies in the surface.
        const TSizeFloat size = TextSizeFloat(text);
        const int tw = PixelRound(size.Width), th = PixelRound(size.Height);
        const unsigned deviceAlign = d->GetTextAlign();
        const unsigned align = deviceAlign > 7 ? deviceAlign - 8 : deviceAlign;
        // The blur works on surface pixels, so the anchor is converted and then moved to the
        // text's left edge according to the device's alignment.
        TPoint at = d->LPtoDP({sx, sy});
        if ((align & TA_CENTER) == TA_CENTER)
            at.X -= tw / 2;
        else if (align & TA_RIGHT)
            at.X -= tw;
        TBlurFilter blur(nullptr);
        blur.SetSteps(std::max(1, shadow.SmoothBlur()));
        // The area is held within the surface, its last row and column being Width() - 1 and
        // Height() - 1; text partly outside is blurred only where it shows.
        blur.Apply(*surface, {std::max(0, at.X - 1), std::max(0, at.Y), std::min(surface->Width() - 1, at.X + tw),
                              std::min(surface->Height() - 1, at.Y + th - 1)});
        d = dc();
        // Alignment and background mode are set again on the device fetched after the blur,
        // because the text that follows depends on them.
        d->SetTextAlign(deviceAlign);
        d->SetBkMode(TRANSPARENT);
    }
    // The blend ends after the blur, so the transparency applies to the blurred text.
    if (blend) FinishBlend(blend);
}

void TZebCanvas3D::paintText(int x, int y, const String& text)
{
    // Both passes come before the text so that it lies on top, and the emboss starts from wherever
    // the shadow pass left x and y.
    if (Font()->HasShadow()) textEffectPass(*Font()->Shadow(), 1, x, y, text);
    if (Font()->HasEmboss()) textEffectPass(*Font()->Emboss(), -1, x, y, text);
    HDC d = dc();
    const TColor fontColor = Font()->Color();
    // The passes above leave their own text colour on the device.
    d->SetTextColor(ResolveColor(fontColor));
    TZebHiddenPen* outline = Font()->HasOutLine() && Font()->OutLine()->Visible() ? Font()->OutLine() : nullptr;
    TZebBrush* fontBrush = Font()->Brush();
    const bool gradient = fontBrush && fontBrush->HasVisibleGradient();
    // A visible gradient takes precedence over a brush image.
    const bool picture = !gradient && fontBrush && fontBrush->HasImage();
    if (!outline && !gradient && !picture) {
        d->TextOut(x, y, text);
        return;
    }
    const TLogPen savedPen = d->GetPen();
    const TLogBrush savedBrush = d->GetBrush();
    // With an opaque background the recorded path would include the box behind the characters.
    const int savedMode = d->SetBkMode(TRANSPARENT);
    const int outlineWidth = outline ? outline->Width() : 0;
    // Without an outline a null pen is selected, so that nothing is stroked.
    d->SelectPen(outline ? TLogPen{PS_SOLID, outlineWidth, ResolveColor(outline->Color()), {}}
                         : TLogPen{PS_NULL, 0, clBlack, {}});
    d->SelectBrush({BS_SOLID, ResolveColor(fontColor), HS_HORIZONTAL, {}});
    const auto record = [&] {
        d->BeginPath();
        d->TextOut(x, y, text);
        d->EndPath();
    };
    record();
    if (gradient || picture) {
        // An outline filled with a gradient: the gradient fills the outline's area instead.
        const bool widened = gradient && outline && outline->HasGradientFill() && d->WidenPath();
        // The clip is the glyphs themselves, or the widened outline, and the fill below shows only
        // through it.
        PushClipRegion(d, d->PathToRegion(), RGN_AND);
        const TRect r = TextRectAt(x, y, text);
        if (gradient)
            PaintGradient(*fontBrush->Gradient(), r);
        else
            StretchGraphic(r, fontBrush->Image()->GetFilteredGraphic());
        RemoveClip();
        // A widened outline has already been painted by the gradient. Otherwise the text is
        // recorded a second time, as the first path went into the clip.
        if (outline && !widened) {
            record();
            d->SelectBrush({BS_NULL, clWhite, HS_HORIZONTAL, {}});
            d->StrokePath();
        }
    } else if (fontColor == clNone) {
        // A font colour of clNone leaves the letters hollow, with the outline alone.
        d->StrokePath();
    } else {
        d->StrokeAndFillPath();
        // The text is drawn once more over the stroke, moved by half the outline's width: a width
        // of 3 moves it 1 pixel right and down.
        d->TextOut(x + outlineWidth / 2, y + outlineWidth / 2, text);
    }
    // Pen, brush and background mode return to what they were, so the next drawing on this device
    // isn't affected.
    d->SetBkMode(savedMode);
    d->SelectBrush(savedBrush);
    d->SelectPen(savedPen);
}
