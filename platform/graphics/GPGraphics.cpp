// The antialiased graphics: its surface, settings, world transform and clip. Drawing is in
// GPGraphicsDraw.cpp (with GPDraw_p.h's pen outlines, stamped figures and round strokes) and
// GPGraphicsText.cpp.
#include "platform/graphics/GPGraphics.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/GPObjects_p.h"

namespace {

// A path that is one rectangle along the axes (as a region of rectangles leaves it): a painter
// clips to a rectangle without rasterising it, and lines along the axes can be stamped inside it.
bool pathIsRect(const QPainterPath& path, QRectF& rect)
{
    const int n = path.elementCount();
    if (n < 4 || n > 5 || !path.elementAt(0).isMoveTo()) return false;
    if (n == 5 && QPointF(path.elementAt(4)) != QPointF(path.elementAt(0))) return false;
    const QRectF box = path.boundingRect();
    if (box.isEmpty()) return false;
    for (int i = 0; i < 4; ++i) {
        const QPainterPath::Element e = path.elementAt(i), next = path.elementAt((i + 1) % 4);
        if (i > 0 && !e.isLineTo()) return false;
        if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom())) return false;
        if ((e.x == next.x) == (e.y == next.y)) return false;  // each side along one axis, with a length
    }
    if (n == 5 && !path.elementAt(4).isLineTo()) return false;
    rect = box;
    return true;
}

// The sides of a path that is one convex polygon, turned inwards; empty for any other path.
std::vector<TGPGraphics::Impl::ClipSide> convexSides(const QPainterPath& clip)
{
    const QList<QPolygonF> polygons = clip.toFillPolygons();
    if (polygons.size() != 1) return {};
    std::vector<QPointF> points(polygons[0].begin(), polygons[0].end());
    points.erase(std::unique(points.begin(), points.end()), points.end());  // a repeat would hide its turn
    if (points.size() > 1 && points.front() == points.back()) points.pop_back();
    if (points.size() < 3) return {};
    double area = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i)
        area += points[i].x() * points[(i + 1) % n].y() - points[(i + 1) % n].x() * points[i].y();
    if (area == 0) return {};
    if (area < 0) std::reverse(points.begin(), points.end());
    // Convex: every corner turns the same way (straight runs allowed), once around in all (a star's
    // corners turn alike too, twice around).
    double turned = 0;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
        if (cross < 0) return {};
        turned += std::atan2(cross, (b.x() - a.x()) * (c.x() - b.x()) + (b.y() - a.y()) * (c.y() - b.y()));
    }
    if (std::abs(turned - 2 * M_PI) > 1e-3) return {};
    std::vector<TGPGraphics::Impl::ClipSide> sides;
    for (size_t i = 0, n = points.size(); i < n; ++i) {
        const QPointF a = points[i], b = points[(i + 1) % n];
        // With the points turned to a positive area, the inside is where a*x + b*y >= c.
        const double nx = -(b.y() - a.y()), ny = b.x() - a.x();
        sides.push_back({nx, ny, nx * a.x() + ny * a.y(), nx == 0 ? a.y() : a.x()});
    }
    return sides;
}

// Whether a rectangle lies inside a half-plane: its corner farthest out does.
bool within(const TGPGraphics::Impl::ClipSide& h, const QRectF& r)
{
    return h.a * (h.a > 0 ? r.left() : r.right()) + h.b * (h.b > 0 ? r.top() : r.bottom()) >= h.c;
}

bool whole(double v) { return v == std::floor(v); }

// Where the rectangle a convex clip leaves starts out: the clip's bounds, out to whole units, within
// what the painter takes as a clip rectangle (about a billion units each way).
QRectF wholeBounds(const QPainterPath& clip)
{
    constexpr double Most = 1 << 30;
    const QRectF b = clip.boundingRect();
    const QRectF whole(QPointF(std::floor(b.left()), std::floor(b.top())),
                       QPointF(std::ceil(b.right()), std::ceil(b.bottom())));
    return whole.intersected(QRectF(QPointF(-Most, -Most), QPointF(Most, Most)));
}

// Whether a convex clip's side holds all within reach of the points' hull.
bool holdsAround(const TGPGraphics::Impl::ClipSide& h, std::span<const QPointF> points, double reach)
{
    const double least = h.c + reach * std::hypot(h.a, h.b);
    return std::all_of(points.begin(), points.end(),
                       [&](const QPointF& q) { return h.a * q.x() + h.b * q.y() >= least; });
}

// A rectangle narrowed to a convex clip's side on a whole pixel line along an axis; false for
// another side.
bool narrowedBy(const TGPGraphics::Impl::ClipSide& h, QRectF& rect)
{
    if ((h.a != 0 && h.b != 0) || !whole(h.at)) return false;
    if (h.a == 0) {
        if (h.b > 0)
            rect.setTop(std::max(rect.top(), h.at));
        else
            rect.setBottom(std::min(rect.bottom(), h.at));
    } else if (h.a > 0) {
        rect.setLeft(std::max(rect.left(), h.at));
    } else {
        rect.setRight(std::min(rect.right(), h.at));
    }
    return true;
}

// Where a convex clip crosses what is drawn only along sides on whole pixel lines along the axes
// (the floor of the chart's 3-D box under the bars standing on it), the rectangle they bound:
// the painter's rectangle clip leaves the same pixels as the shape, without rasterising it.
bool clipAsRectangle(const TGPGraphics::Impl& g, const QRectF& drawn, const QTransform& base, QRectF& rect)
{
    if (g.clipSides.empty() || !drawn.isValid() || base.type() > QTransform::TxTranslate || !whole(base.dx()) ||
        !whole(base.dy()))
        return false;
    rect = wholeBounds(g.clip);
    for (const TGPGraphics::Impl::ClipSide& h : g.clipSides)
        if (!within(h, drawn) && !narrowedBy(h, rect)) return false;
    return true;
}

}  // namespace

// ---------- the painter of one call ----------
tvgdiplus::GraphicsPaint::GraphicsPaint(TGPGraphics::Impl& g) : GraphicsPaint(g, QRectF()) {}

tvgdiplus::GraphicsPaint::GraphicsPaint(TGPGraphics::Impl& g, const QRectF& extent)
{
    if (!g.dc) return;
    scope_.emplace(*g.dc);
    if (!*scope_) {
        scope_.reset();
        return;
    }
    p_ = &**scope_;
    base_ = p_->worldTransform();
    // Two pixels of margin for the antialiased edge and the half-pixel offset.
    const QRectF drawn = extent.isValid() ? g.ToDC().mapRect(extent).adjusted(-2, -2, 2, 2) : QRectF();
    const bool inside = drawn.isValid() && g.ClipHolds(drawn);
    QRectF rect;
    if (g.hasClip && !inside) {
        if (g.clipIsRect) {
            p_->setClipRect(g.clipRect, Qt::IntersectClip);
            const QRectF device = base_.mapRect(g.clipRect);
            wholePixelClip_ = base_.type() <= QTransform::TxTranslate && whole(device.left()) && whole(device.top()) &&
                              whole(device.right()) && whole(device.bottom());
        } else if (clipAsRectangle(g, drawn, base_, rect)) {
            p_->setClipRect(rect, Qt::IntersectClip);
        } else {
            if (!p_->hasClipping()) keepConvexClip(base_.map(g.clip));
            p_->setClipPath(g.clip, Qt::IntersectClip);
            wholePixelClip_ = false;
        }
    }
    QTransform toDC = g.ToDC();
    // The painter's antialiased pixels have their centres half-way, its aliased ones (which it
    // rounds to) on whole coordinates; the offset mode says where ours are.
    const bool antialias = g.Antialias();
    const double shift = g.HalfPixel() ? (antialias ? 0.5 : 0.0) : (antialias ? 0.0 : -0.5);
    if (shift != 0) toDC *= QTransform::fromTranslate(shift, shift);
    full_ = toDC * base_;
    p_->setWorldTransform(full_);
    p_->setRenderHint(QPainter::Antialiasing, antialias);
    p_->setRenderHint(QPainter::SmoothPixmapTransform, g.interpolation != InterpolationModeNearestNeighbor);
}

void tvgdiplus::GraphicsPaint::keepConvexClip(const QPainterPath& clip)
{
    for (const TGPGraphics::Impl::ClipSide& side : convexSides(clip)) convexClip_.push_back({side.a, side.b, side.c});
}

void tvgdiplus::GraphicsPaint::ClipFor(const QRectF& deviceBounds)
{
    if (convexClip_.empty() || !p_) return;
    // The margin of the set-up's own test: the antialiased edge and the half-pixel offset.
    const QRectF r = deviceBounds.adjusted(-2, -2, 2, 2);
    bool inside = r.isValid();
    // A rectangle is inside a half-plane when its corner farthest out is.
    for (const HalfPlane& h : convexClip_)
        if (h.a * (h.a > 0 ? r.left() : r.right()) + h.b * (h.b > 0 ? r.top() : r.bottom()) < h.c) {
            inside = false;
            break;
        }
    if (inside != clipOn_) return;
    clipOn_ = !inside;
    p_->setClipping(clipOn_);
}

// ---------- surface ----------
double TGPGraphics::Impl::PageScale() const
{
    switch (pageUnit) {
    case UnitPoint: return 96.0 / 72.0;
    case UnitInch: return 96.0;
    case UnitDocument: return 96.0 / 300.0;
    case UnitMillimeter: return 96.0 / 25.4;
    default: return 1.0;
    }
}

QTransform TGPGraphics::Impl::ToDC() const
{
    const double s = PageScale();
    return s == 1.0 ? world : world * QTransform::fromScale(s, s);
}

QRectF TGPGraphics::Impl::SurfaceBounds() const
{
    if (!dc) return {};
    TRect box;
    dc->GetClipBox(box);
    return QRectF(box.Left, box.Top, box.Right - box.Left, box.Bottom - box.Top);
}

// A convex clip's sides answer without the path's general test: they run through points of its
// outline, so what they hold the outline holds.
bool TGPGraphics::Impl::ClipHolds(const QRectF& drawn) const
{
    if (!hasClip) return true;
    if (clipIsRect) return clipRect.contains(drawn);
    if (clipSides.empty()) return clip.contains(drawn);
    return std::all_of(clipSides.begin(), clipSides.end(), [&](const ClipSide& h) { return within(h, drawn); });
}

bool TGPGraphics::Impl::ClipAsRectangle(const QRectF& drawn, QRectF& rect) const
{
    return hasClip && !clipIsRect && clipAsRectangle(*this, drawn, QTransform(), rect);
}

bool TGPGraphics::Impl::ClipAsRectangleAround(std::span<const QPointF> points, double reach, QRectF& rect) const
{
    if (points.empty() || !hasClip || clipIsRect || clipSides.empty()) return false;
    rect = wholeBounds(clip);
    for (const ClipSide& h : clipSides)
        if (!holdsAround(h, points, reach) && !narrowedBy(h, rect)) return false;
    return true;
}

bool TGPGraphics::Impl::ClipHoldsAround(std::span<const QPointF> points, double reach) const
{
    if (points.empty()) return false;
    if (!hasClip || clipIsRect || clipSides.empty()) {
        double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (const QPointF& q : points) {
            left = std::min(left, q.x()), right = std::max(right, q.x());
            top = std::min(top, q.y()), bottom = std::max(bottom, q.y());
        }
        return ClipHolds(QRectF(QPointF(left - reach, top - reach), QPointF(right + reach, bottom + reach)));
    }
    return std::all_of(clipSides.begin(), clipSides.end(),
                       [&](const ClipSide& h) { return holdsAround(h, points, reach); });
}

void TGPGraphics::Impl::CombineClip(const QPainterPath& dcPath, TGPCombineMode mode, const QRectF* rect)
{
    QPainterPath all;
    all.addRect(tvgdiplus::Everything);
    const QPainterPath current = hasClip ? clip : all;
    const bool wasRect = !hasClip || clipIsRect;
    const QRectF oldRect = hasClip ? clipRect : tvgdiplus::Everything;
    switch (mode) {
    case CombineModeReplace: clip = dcPath; break;
    case CombineModeIntersect: clip = hasClip ? current.intersected(dcPath) : dcPath; break;
    case CombineModeUnion:
        if (!hasClip) return;  // everything stays
        clip = current.united(dcPath);
        break;
    case CombineModeXor: clip = current.united(dcPath).subtracted(current.intersected(dcPath)); break;
    case CombineModeExclude: clip = current.subtracted(dcPath); break;
    default: clip = dcPath.subtracted(current); break;  // complement
    }
    clipIsRect = rect && (mode == CombineModeReplace || (mode == CombineModeIntersect && wasRect));
    if (clipIsRect) clipRect = mode == CombineModeReplace ? *rect : oldRect.intersected(*rect);
    else clipIsRect = pathIsRect(clip, clipRect);
    clipSides = clipIsRect ? std::vector<ClipSide>{} : convexSides(clip);
    hasClip = true;
}

TGPGraphics::TGPGraphics(HDC dc)
{
    if (!tvgdiplus::LayerUsable()) {
        CreationFailed(GdiplusNotInitialized);
        return;
    }
    if (!dc) {
        CreationFailed(InvalidParameter);
        return;
    }
    impl_ = std::make_unique<Impl>();
    impl_->dc = dc;
}

TGPGraphics::TGPGraphics(TGPImage& image)
{
    if (!tvgdiplus::LayerUsable()) {
        CreationFailed(GdiplusNotInitialized);
        return;
    }
    if (!image.impl() || !image.impl()->pixels) {
        CreationFailed(InvalidParameter);
        return;
    }
    impl_ = std::make_unique<Impl>();
    impl_->pixels = image.impl()->pixels;
    impl_->ownDC = CreateImageDC(impl_->pixels);
    impl_->dc = impl_->ownDC.get();
    impl_->alphaTarget = impl_->pixels->image.hasAlphaChannel();
}

TGPGraphics::~TGPGraphics() = default;

HDC TGPGraphics::GetHDC() { return impl_ ? impl_->dc : nullptr; }
void TGPGraphics::ReleaseHDC(HDC) {}

// ---------- settings ----------
TGPStatus TGPGraphics::SetSmoothingMode(TGPSmoothingMode mode)
{
    if (!impl_) return NotMade();
    if (mode < SmoothingModeDefault || mode > SmoothingModeAntiAlias) return SetStatus(InvalidParameter);
    impl_->smoothing = mode;
    return Ok;
}

TGPSmoothingMode TGPGraphics::GetSmoothingMode() const { return impl_ ? impl_->smoothing : SmoothingModeDefault; }

TGPStatus TGPGraphics::SetPixelOffsetMode(TGPPixelOffsetMode mode)
{
    if (!impl_) return NotMade();
    if (mode < PixelOffsetModeDefault || mode > PixelOffsetModeHalf) return SetStatus(InvalidParameter);
    impl_->pixelOffset = mode;
    return Ok;
}

TGPPixelOffsetMode TGPGraphics::GetPixelOffsetMode() const
{
    return impl_ ? impl_->pixelOffset : PixelOffsetModeDefault;
}

TGPStatus TGPGraphics::SetTextRenderingHint(TGPTextRenderingHint hint)
{
    if (!impl_) return NotMade();
    if (hint < TextRenderingHintSystemDefault || hint > TextRenderingHintClearTypeGridFit)
        return SetStatus(InvalidParameter);
    impl_->textHint = hint;
    return Ok;
}

TGPTextRenderingHint TGPGraphics::GetTextRenderingHint() const
{
    return impl_ ? impl_->textHint : TextRenderingHintSystemDefault;
}

TGPStatus TGPGraphics::SetInterpolationMode(TGPInterpolationMode mode)
{
    if (!impl_) return NotMade();
    if (mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    impl_->interpolation = mode;
    return Ok;
}

TGPInterpolationMode TGPGraphics::GetInterpolationMode() const
{
    return impl_ ? impl_->interpolation : InterpolationModeDefault;
}

TGPStatus TGPGraphics::SetPageUnit(TGPUnit unit)
{
    if (!impl_) return NotMade();
    if (unit <= UnitWorld || unit > UnitMillimeter) return SetStatus(InvalidParameter);
    impl_->pageUnit = unit;
    return Ok;
}

TGPUnit TGPGraphics::GetPageUnit() const { return impl_ ? impl_->pageUnit : UnitDisplay; }
float TGPGraphics::GetDpiX() const { return 96; }
float TGPGraphics::GetDpiY() const { return 96; }

// ---------- world transform ----------

TGPStatus TGPGraphics::SetWorldTransform(const TGPMatrix& matrix)
{
    if (!impl_) return NotMade();
    if (!matrix.impl() || !tvgdiplus::Finite(matrix.impl()->m)) return SetStatus(InvalidParameter);
    impl_->world = matrix.impl()->m;
    return Ok;
}

TGPStatus TGPGraphics::ResetWorldTransform()
{
    if (!impl_) return NotMade();
    impl_->world.reset();
    return Ok;
}

TGPStatus TGPGraphics::MultiplyWorldTransform(const TGPMatrix& matrix, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!matrix.impl() || !tvgdiplus::Finite(matrix.impl()->m)) return SetStatus(InvalidParameter);
    tvgdiplus::Combine(impl_->world, matrix.impl()->m, order);
    return Ok;
}

TGPStatus TGPGraphics::TranslateWorldTransform(float dx, float dy, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(dx) || !std::isfinite(dy)) return SetStatus(InvalidParameter);
    tvgdiplus::Combine(impl_->world, QTransform::fromTranslate(dx, dy), order);
    return Ok;
}

TGPStatus TGPGraphics::ScaleWorldTransform(float sx, float sy, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(sx) || !std::isfinite(sy)) return SetStatus(InvalidParameter);
    tvgdiplus::Combine(impl_->world, QTransform::fromScale(sx, sy), order);
    return Ok;
}

TGPStatus TGPGraphics::RotateWorldTransform(float angle, TGPMatrixOrder order)
{
    if (!impl_) return NotMade();
    if (!std::isfinite(angle)) return SetStatus(InvalidParameter);
    QTransform r;
    r.rotate(angle);
    tvgdiplus::Combine(impl_->world, r, order);
    return Ok;
}

TGPStatus TGPGraphics::GetWorldTransform(TGPMatrix& matrix) const
{
    if (!impl_) return NotMade();
    if (!matrix.impl()) return SetStatus(InvalidParameter);
    matrix.impl()->m = impl_->world;
    return Ok;
}

// ---------- clipping ----------
TGPStatus TGPGraphics::SetClipRect(const TGPRectF& rect, TGPCombineMode mode)
{
    if (!impl_) return NotMade();
    if (mode < CombineModeReplace || mode > CombineModeComplement) return SetStatus(InvalidParameter);
    const QRectF r = tvgdiplus::ToQt(rect).normalized();
    const QTransform toDC = impl_->ToDC();
    QPainterPath path;
    path.addRect(r);
    path = toDC.map(path);
    if (toDC.type() <= QTransform::TxScale) {
        const QRectF dcRect = toDC.mapRect(r);
        impl_->CombineClip(path, mode, &dcRect);
    } else
        impl_->CombineClip(path, mode);
    return Ok;
}

TGPStatus TGPGraphics::SetClipRectI(const TGPRect& rect, TGPCombineMode mode)
{
    return SetClipRect({float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height)}, mode);
}

TGPStatus TGPGraphics::SetClipPath(const TGPGraphicsPath& path, TGPCombineMode mode)
{
    if (!impl_) return NotMade();
    if (!path.impl() || mode < CombineModeReplace || mode > CombineModeComplement) return SetStatus(InvalidParameter);
    impl_->CombineClip(impl_->ToDC().map(path.impl()->ToQt()), mode);
    return Ok;
}

TGPStatus TGPGraphics::SetClipRegion(const TGPRegion& region, TGPCombineMode mode)
{
    if (!impl_) return NotMade();
    if (!region.impl() || mode < CombineModeReplace || mode > CombineModeComplement) return SetStatus(InvalidParameter);
    if (region.impl()->infinite) {
        if (mode == CombineModeReplace || mode == CombineModeUnion)
            impl_->hasClip = false;
        else if (mode != CombineModeIntersect) {
            QPainterPath all;
            all.addRect(tvgdiplus::Everything);
            impl_->CombineClip(all, mode);
        }
        return Ok;
    }
    impl_->CombineClip(impl_->ToDC().map(region.impl()->path), mode);
    return Ok;
}

TGPStatus TGPGraphics::ResetClip()
{
    if (!impl_) return NotMade();
    impl_->hasClip = false;
    impl_->clip = QPainterPath();
    impl_->clipIsRect = false;
    impl_->clipSides.clear();
    return Ok;
}

bool TGPGraphics::IsClipEmpty() const
{
    if (!impl_ || !impl_->hasClip) return false;
    return impl_->clip.boundingRect().intersected(impl_->SurfaceBounds()).isEmpty() || impl_->clip.isEmpty();
}

TGPStatus TGPGraphics::GetVisibleClipBounds(TGPRectF& rect) const
{
    if (!impl_) return NotMade();
    QRectF box = impl_->SurfaceBounds();
    if (impl_->hasClip) box = box.intersected(impl_->clipIsRect ? impl_->clipRect : impl_->clip.boundingRect());
    if (box.isEmpty()) box = QRectF();
    bool invertible = false;
    const QTransform back = impl_->ToDC().inverted(&invertible);
    rect = tvgdiplus::FromQt(invertible ? back.mapRect(box) : QRectF());
    return Ok;
}

bool TGPGraphics::IsVisible(float x, float y) const
{
    if (!impl_) return false;
    const QPointF p = impl_->ToDC().map(QPointF(x, y));
    if (!impl_->SurfaceBounds().contains(p)) return false;
    return !impl_->hasClip || impl_->clip.contains(p);
}
