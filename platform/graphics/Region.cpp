/*
 * Builds, combines and queries device-unit shapes, each held as a QRegion inside an Impl that its
 * TRegion owns. Rectangles pass through toQRect, which orders their corners; right and bottom
 * edges are exclusive on the way in and out, unlike QRect's own right() and bottom(). The
 * factories start from an empty region and return it unchanged when the input encloses nothing.
 * The two Within variants limit the work to a window, so huge shapes do not cost a row for each
 * unit of their height.
 */
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>
#include <QPolygon>

#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GdiConsts.h"

TRegion::TRegion() : impl_(std::make_unique<Impl>()) {}
TRegion::~TRegion() = default;
TRegion::TRegion(const TRegion& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
TRegion& TRegion::operator=(const TRegion& other)
{
    if (this != &other) *impl_ = *other.impl_;
    return *this;
}
// Allocates its own Impl rather than taking the other's pointer, so the moved-from region still
// has one and is simply empty.
TRegion::TRegion(TRegion&& other) noexcept : impl_(std::make_unique<Impl>()) { impl_->rgn.swap(other.impl_->rgn); }
TRegion& TRegion::operator=(TRegion&& other) noexcept
{
    // A swap, so other ends up holding this region's former shape, not an empty one.
    impl_->rgn.swap(other.impl_->rgn);
    return *this;
}

static QRect toQRect(const TRect& r)
{
    // Corners may come in either order: Left 10 and Right 4 give l = 4 and width 6, covering
    // pixels 4 to 9.
    int l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
    int t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
    return QRect(l, t, rr - l, b - t);
}

TRegion TRegion::FromRect(const TRect& r)
{
    TRegion x;
    x.impl_->rgn = QRegion(toQRect(r));
    return x;
}

TRegion TRegion::FromEllipse(const TRect& r)
{
    TRegion x;
    QRect q = toQRect(r);
    if (!q.isEmpty()) x.impl_->rgn = QRegion(q, QRegion::Ellipse);
    return x;
}

TRegion TRegion::FromEllipseWithin(const TRect& r, const TRect& window)
{
    const QRect q = toQRect(r), w = toQRect(window);
    constexpr int near = 256;
    // An ellipse that stays within 256 units of the window goes whole to FromEllipse, so the
    // result may then extend outside the window.
    if (q.isEmpty() || w.adjusted(-near, -near, near, near).contains(q)) return FromEllipse(r);
    TRegion x;
    const QRect rows = q.intersected(w);
    if (rows.isEmpty()) return x;
    // In doubles: the sums of far coordinates do not fit an int.
    const double left = q.left(), right = double(q.left()) + q.width(), top = q.top(), bottom = double(q.top()) + q.height();
    const double cx = (left + right) / 2, cy = (top + bottom) / 2, rx = (right - left) / 2, ry = (bottom - top) / 2;
    std::vector<QRect> spans;
    spans.reserve(static_cast<std::size_t>(rows.height()));
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        // The row centre's distance from the ellipse's centre in units of ry; the max below keeps
        // rounding from putting a negative number under the root.
        const double v = (y + 0.5 - cy) / ry;
        const double dx = rx * std::sqrt(std::max(0.0, 1 - v * v));
        // x0 is the first pixel whose centre is inside, x1 one past the last. With cx = 5 and dx =
        // 2.2 they are 3 and 7: centres 3.5 to 6.5 lie between 2.8 and 7.2. Clamping to the window
        // before the casts keeps the values within int.
        const double x0 = std::max(std::ceil(cx - dx - 0.5), double(rows.left()));
        const double x1 = std::min(std::floor(cx + dx - 0.5) + 1, double(rows.left()) + rows.width());
        if (x1 > x0) spans.emplace_back(static_cast<int>(x0), y, static_cast<int>(x1 - x0), 1);
    }
    // setRects needs disjoint rectangles sorted by row; one span a row, made from the top down,
    // meets that.
    x.impl_->rgn.setRects(spans.data(), static_cast<int>(spans.size()));
    return x;
}

TRegion TRegion::FromRoundRect(const TRect& r, int cw, int ch)
{
    TRegion x;
    QRect q = toQRect(r);
    if (q.isEmpty()) return x;
    QPainterPath p;
    // cw and ch are the full width and height of the corner ellipse, while addRoundedRect takes
    // radii, hence the halves.
    p.addRoundedRect(q, cw / 2.0, ch / 2.0);
    x.impl_->rgn = QRegion(p.toFillPolygon().toPolygon());
    return x;
}

TRegion TRegion::FromPolygon(const TPoint* points, int count, int fillMode)
{
    TRegion x;
    if (!points || count < 3) return x;
    QPolygon poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].X, points[i].Y);
    x.impl_->rgn = QRegion(poly, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return x;
}

namespace {

// The polygon cut at one side of the window (Sutherland-Hodgman): the parts outside are moved onto
// the side's line, which changes no winding number inside, so either fill rule keeps its region.
template <class Inside, class Cross>
std::vector<QPointF> cutAt(const std::vector<QPointF>& in, Inside inside, Cross cross)
{
    std::vector<QPointF> out;
    out.reserve(in.size() + 4);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const QPointF& a = in[i];
        // The modulo joins the last point back to the first, closing the outline.
        const QPointF& b = in[(i + 1) % in.size()];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out.push_back(a);
        // cross runs only when the ends lie on different sides, so their coordinates on the cut
        // axis differ and its division never meets zero.
        if (ia != ib) out.push_back(cross(a, b));
    }
    return out;
}

}  // namespace

TRegion TRegion::FromPolygonWithin(const TPoint* points, int count, int fillMode, const TRect& window)
{
    if (!points || count < 3) return {};
    const QRect w = toQRect(window);
    std::vector<QPointF> poly;
    poly.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) poly.emplace_back(points[i].X, points[i].Y);
    // Adds the width because QRect's right() is one less; cutting there would lose the window's
    // last column.
    const double left = w.left(), top = w.top(), right = w.left() + w.width(), bottom = w.top() + w.height();
    const auto atX = [](double x) {
        return [x](const QPointF& a, const QPointF& b) {
            return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
        };
    };
    const auto atY = [](double y) {
        return [y](const QPointF& a, const QPointF& b) {
            return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
        };
    };
    poly = cutAt(poly, [=](const QPointF& p) { return p.x() >= left; }, atX(left));
    poly = cutAt(poly, [=](const QPointF& p) { return p.x() <= right; }, atX(right));
    poly = cutAt(poly, [=](const QPointF& p) { return p.y() >= top; }, atY(top));
    poly = cutAt(poly, [=](const QPointF& p) { return p.y() <= bottom; }, atY(bottom));
    // Nothing is left when the polygon lies wholly beyond one side.
    if (poly.size() < 3) return {};
    QPolygon q;
    q.reserve(static_cast<int>(poly.size()));
    for (const QPointF& p : poly) q << p.toPoint();
    TRegion x;
    x.impl_->rgn = QRegion(q, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return x;
}

bool TRegion::IsEmpty() const { return impl_->rgn.isEmpty(); }

TRect TRegion::BoundingBox() const
{
    if (impl_->rgn.isEmpty()) return {};
    QRect b = impl_->rgn.boundingRect();
    return {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
}

bool TRegion::Contains(TPoint p) const { return impl_->rgn.contains(QPoint(p.X, p.Y)); }
bool TRegion::IntersectsRect(const TRect& r) const { return impl_->rgn.intersects(toQRect(r)); }

int TRegion::Kind() const
{
    // Tested first, since an empty region's rectCount is 0 and would otherwise count as complex.
    if (impl_->rgn.isEmpty()) return NULLREGION;
    return impl_->rgn.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<TRect> TRegion::Rects() const
{
    std::vector<TRect> out;
    for (const QRect& r : impl_->rgn) out.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return out;
}

void TRegion::Offset(int dx, int dy) { impl_->rgn.translate(dx, dy); }
bool TRegion::operator==(const TRegion& other) const { return impl_->rgn == other.impl_->rgn; }

int TRegion::Combine(const TRegion& a, const TRegion& b, int mode)
{
    // The result is built apart from *this, so a or b may be the target itself, and an unknown
    // mode returns with the target unchanged.
    QRegion r;
    switch (mode) {
    case RGN_AND: r = a.impl_->rgn.intersected(b.impl_->rgn); break;
    case RGN_OR: r = a.impl_->rgn.united(b.impl_->rgn); break;
    case RGN_XOR: r = a.impl_->rgn.xored(b.impl_->rgn); break;
    case RGN_DIFF: r = a.impl_->rgn.subtracted(b.impl_->rgn); break;
    case RGN_COPY: r = a.impl_->rgn; break;
    default: return RGN_ERROR;
    }
    impl_->rgn = r;
    return Kind();
}
