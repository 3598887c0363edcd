// Round-joined polylines and polygons (a series' line with a wide round pen, a 3-D line's planes):
// filled as their outline, which the painter's stroker builds far slower, in strips or straight
// into the bitmap's rows where that is exact; small polygons' fills into the rows, by shape.
#include <algorithm>
#include <array>
#include <climits>
#include <iterator>
#include <optional>

#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/PolygonCover_p.h"

namespace tvgpdraw {

namespace {

// Where a round outline goes: a painter path, its arcs as cubics.
class PathSink {
public:
    explicit PathSink(QPainterPath& path) : path_(path) {}
    void moveTo(QPointF p) { path_.moveTo(p); }
    void lineTo(QPointF p) { path_.lineTo(p); }
    void cubicTo(QPointF c1, QPointF c2, QPointF e) { path_.cubicTo(c1, c2, e); }

private:
    QPainterPath& path_;
};

// Or a polygon holding the points the painter's outline mapper makes of that path under a
// transform without scale: a point equal to the one before is left out as the path leaves it out,
// and each curve becomes the chords the mapper would cut it into. Filled, the polygon gives the
// path's pixels without building the path, converting it and flattening it inside the painter.
class PolygonSink {
public:
    explicit PolygonSink(std::vector<QPointF>& poly) : poly_(poly) {}
    void moveTo(QPointF p) { poly_.push_back(p); }
    void lineTo(QPointF p)
    {
        if (apart(p, poly_.back()) || p != poly_.back()) poly_.push_back(p);
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF e)
    {
        const QPointF s = poly_.back();
        if (!apart(s, e) && s == c1 && c1 == c2 && c2 == e) return;  // the path drops an empty curve
        chords(s, c1, c2, e, MaxHalvings);
    }

private:
    // Surely unequal by the points' fuzzy comparison (which allows a difference of 1e-12 of the
    // coordinates, here under 2^20): the cheap test first.
    static bool apart(QPointF a, QPointF b)
    {
        return std::abs(a.x() - b.x()) > 1e-5 || std::abs(a.y() - b.y()) > 1e-5;
    }

    // The mapper's flatness rule, which the points must follow to the last bit: a piece whose
    // chord is longer than a unit (measured along the axes) is flat when its two inner control
    // points together lie off the chord's line by less than a quarter unit for each unit of that
    // length. The offsets are taken as cross products with the chord, so each is scaled by the
    // chord's true length, and compared with its axis length, no square root taken. A shorter piece
    // is flat when the control points lie within a quarter unit of its start, again along the axes.
    // A piece is halved at most nine times.
    static constexpr int MaxHalvings = 9;

    static QPointF halfway(QPointF a, QPointF b) { return (a + b) * 0.5; }

    static bool flat(QPointF from, QPointF c1, QPointF c2, QPointF to)
    {
        const qreal cx = to.x() - from.x(), cy = to.y() - from.y();
        const qreal length = std::abs(cx) + std::abs(cy);
        if (length <= 1) {
            const qreal near = std::abs(from.x() - c1.x()) + std::abs(from.y() - c1.y()) +
                               std::abs(from.x() - c2.x()) + std::abs(from.y() - c2.y());
            return near < 0.25;
        }
        const qreal off1 = cx * (from.y() - c1.y()) - cy * (from.x() - c1.x());
        const qreal off2 = cx * (from.y() - c2.y()) - cy * (from.x() - c2.x());
        return std::abs(off1) + std::abs(off2) < 0.25 * length;
    }

    // The curve from `from` to `to` as chords, in order along it: flat, it is its own chord;
    // otherwise it is split at its middle (the point at half its parameter, from the midpoints of
    // the control polygon's legs and of those) and each half follows. The halves still to do wait
    // on a stack of their own, the nearer one on top: no call per piece.
    void chords(QPointF from, QPointF c1, QPointF c2, QPointF to, int halvings)
    {
        struct Piece {
            QPointF from, c1, c2, to;
            int halvings;
        };
        Piece waiting[MaxHalvings];
        int count = 0;
        Piece piece{from, c1, c2, to, halvings};
        for (;;) {
            if (piece.halvings == 0 || flat(piece.from, piece.c1, piece.c2, piece.to)) {
                poly_.push_back(piece.to);
                if (count == 0) return;
                piece = waiting[--count];
                continue;
            }
            const QPointF a = halfway(piece.from, piece.c1), b = halfway(piece.c1, piece.c2),
                          c = halfway(piece.c2, piece.to);
            const QPointF ab = halfway(a, b), bc = halfway(b, c), middle = halfway(ab, bc);
            const int left = piece.halvings - 1;
            waiting[count++] = {middle, bc, c, piece.to, left};
            piece = {piece.from, a, ab, middle, left};
        }
    }

    std::vector<QPointF>& poly_;
};

// The outline of a polyline stroked with round ends and joins, made from the segments' normals:
// the painter's stroker finds the same shape through two arc tangents per join, which costs more
// than the whole fill.
template <class Sink>
class TRoundOutline {
public:
    TRoundOutline(Sink& sink, qreal radius) : out_(sink), r_(radius) {}

    // The whole outline: the left side of the line with the far round end, then back along the
    // other side with the near end. The way back uses the directions of the way there negated,
    // which is what they come to when worked out afresh.
    void Outline(const std::vector<QPointF>& pts)
    {
        const std::size_t n = pts.size();
        dirs_.resize(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i) dirs_[i] = direction(pts[i], pts[i + 1]);
        side(n, [&](std::size_t i) { return pts[i]; }, [&](std::size_t i) { return dirs_[i]; }, true);
        side(n, [&](std::size_t i) { return pts[n - 1 - i]; }, [&](std::size_t i) { return -dirs_[n - 2 - i]; },
             false);
    }

private:
    // One side of the line (left of its direction), its far round end included.
    template <class Point, class Dir>
    void side(std::size_t n, Point pt, Dir dir, bool first)
    {
        QPointF d = dir(0), off = normal(d);  // of the segment from point i
        if (first)
            out_.moveTo(pt(0) + off);
        else
            out_.lineTo(pt(0) + off);
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const QPointF at = pt(i + 1);
            out_.lineTo(at + off);
            if (i + 2 < n) {
                const QPointF next = dir(i + 1);
                const qreal cross = d.x() * next.y() - d.y() * next.x();
                const QPointF nextOff = normal(next);
                if (cross > 0 || (cross == 0 && d.x() * next.x() + d.y() * next.y() < 0))
                    arc(at, off, nextOff, d);  // the outer side of the turn
                else if (cross < 0)
                    out_.lineTo(at), out_.lineTo(at + nextOff);
                d = next, off = nextOff;
            } else {
                arc(at, off, -off, d);  // the round end
            }
        }
    }

    static QPointF direction(QPointF a, QPointF b)
    {
        const QPointF d = b - a;
        return d / std::sqrt(d.x() * d.x() + d.y() * d.y());
    }
    QPointF normal(QPointF d) const { return QPointF(d.y(), -d.x()) * r_; }

    // From centre + a to centre + b (both of length r) the short way round; a half turn bulges
    // towards ahead.
    void arc(QPointF centre, QPointF a, QPointF b, QPointF ahead)
    {
        const qreal dot = (a.x() * b.x() + a.y() * b.y()) / (r_ * r_);
        if (dot < 0) {
            QPointF mid = a + b;
            const qreal len = std::hypot(mid.x(), mid.y());
            mid = len > 1e-9 * r_ ? mid * (r_ / len) : ahead * r_;
            arc(centre, a, mid, ahead);
            arc(centre, mid, b, ahead);
            return;
        }
        // A quarter turn or less: one cubic, its handles 4/3 tan(angle / 4) of the radius long.
        const qreal c = std::clamp(dot, qreal(-1), qreal(1));
        const qreal halfCos = std::sqrt((1 + c) / 2), halfSin = std::sqrt((1 - c) / 2);
        const qreal k = 4.0 / 3.0 * halfSin / (1 + halfCos);
        const qreal turn = a.x() * b.y() - a.y() * b.x() < 0 ? -1 : 1;
        const QPointF ta(-a.y() * turn, a.x() * turn), tb(-b.y() * turn, b.x() * turn);
        out_.cubicTo(centre + a + ta * k, centre + b - tb * k, centre + b);
    }

    Sink& out_;
    qreal r_;
    std::vector<QPointF> dirs_;
};

bool RoundOutlines = true;
bool RoundLineStrips = true;
bool RoundLinePolygons = true;
bool RoundLineRows = true;

QPainterPath roundOutline(const std::vector<QPointF>& pts, qreal radius)
{
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.reserve(int(6 * pts.size()));  // both sides, their turns as cubics
    PathSink sink(outline);
    TRoundOutline<PathSink>(sink, radius).Outline(pts);
    outline.closeSubpath();
    return outline;
}

// Far enough inside the painter's coordinate limit that it never clips the flattened curves.
bool withinPolygonReach(const std::vector<QPointF>& pts, qreal radius)
{
    constexpr qreal reach = 1 << 20;
    for (const QPointF& q : pts)
        if (!(std::abs(q.x()) + radius < reach && std::abs(q.y()) + radius < reach)) return false;
    return true;
}

// The round outline as the polygon the painter flattens its path to (PolygonSink); the vector is
// the thread's own, reused by the next call.
std::vector<QPointF>& roundOutlinePolygon(const std::vector<QPointF>& pts, qreal radius)
{
    thread_local std::vector<QPointF> poly;
    poly.clear();
    poly.reserve(8 * pts.size() + 16);
    PolygonSink sink(poly);
    TRoundOutline<PolygonSink>(sink, radius).Outline(pts);
    return poly;
}

// Fills the round outline of the points with the brush: as the flattened polygon where the
// painter's transform has no scale (the mapper's flatness then is a quarter of a unit), else as
// the path.
void fillRoundOutline(QPainter& p, const std::vector<QPointF>& pts, qreal radius, const QBrush& brush)
{
    if (!RoundLinePolygons || p.combinedTransform().type() > QTransform::TxTranslate || !withinPolygonReach(pts, radius)) {
        p.fillPath(roundOutline(pts, radius), brush);
        return;
    }
    const std::vector<QPointF>& poly = roundOutlinePolygon(pts, radius);
    const QPen pen = p.pen();
    const QBrush was = p.brush();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(poly.data(), static_cast<int>(poly.size()), Qt::WindingFill);
    p.setPen(pen);
    p.setBrush(was);
}

// The round outline filled without the painter: its pixels worked out here as the painter works
// them out (TPolygonCover) and blended into the rows. For a solid opaque brush drawn over, under a
// transform that only moves; false otherwise.
bool fillRoundRows(QPainter& p, const std::vector<QPointF>& pts, qreal radius, const QBrush& brush, const RowFill& rows)
{
    const QTransform t = p.combinedTransform();
    if (!RoundLineRows || t.type() > QTransform::TxTranslate || brush.style() != Qt::SolidPattern ||
        brush.color().alpha() != 255 || p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.opacity() != 1 || !p.device())
        return false;
    std::vector<QPointF>& poly = roundOutlinePolygon(pts, radius);
    for (QPointF& q : poly) {
        q = t.map(q);
        if (!(std::abs(q.x()) < TPolygonCover::Reach && std::abs(q.y()) < TPolygonCover::Reach)) return false;
    }
    thread_local TPolygonCover cover;
    thread_local std::vector<TCoverRect> runs;
    runs.clear();
    const QRect surface(0, 0, p.device()->width(), p.device()->height());
    cover.Fill(poly, false, rows.clip & surface, runs);
    DCBlendDeviceRects(*rows.dc, runs, brush.color().rgb(), rows.clip);
    return true;
}

QRect surfaceOf(const QPainter& p) { return QRect(0, 0, p.device()->width(), p.device()->height()); }

// Whether the painter would blend a solid opaque brush over the rows as they are, under a
// transform that only moves.
bool blendsOver(const QPainter& p, const QBrush& brush)
{
    return p.combinedTransform().type() <= QTransform::TxTranslate && brush.style() == Qt::SolidPattern &&
           brush.color().alpha() == 255 && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
           p.opacity() == 1 && p.device();
}

// A closed figure's device points blended into the rows in colour: its runs, worked out by
// learn(points, origin, within, runs) relative to the whole pixel under its first point (origin),
// kept by shape. The painter rounds a point half-way between its 64ths away from zero where it
// lies, so the runs are the shape's alone only where all its points lie at or past zero: there
// they round up. A figure reaching before zero (reach, the pen's, beyond its points), or too large
// to keep, is worked out each time, only where the rows show it.
bool withinShapeReach(const QPointF& q)
{
    return std::abs(q.x()) < TPolygonCover::Reach / 2 && std::abs(q.y()) < TPolygonCover::Reach / 2;
}

// The same figure's runs placed at device pixels (to be blended inside rows.clip & surface) and
// appended to placed, not blended; keeps: whether they are its shape's kept runs (moved by whole
// pixels, the same runs moved).
template <class Learn>
bool shapeRuns(const QRect& surface, std::vector<QPointF>& device, double kind, double reach, const RowFill& rows,
               const Learn& learn, std::vector<TCoverRect>& placed, bool* keeps = nullptr)
{
    bool ahead = true;
    for (const QPointF& q : device) {
        if (!withinShapeReach(q)) return false;
        ahead = ahead && q.x() - reach >= 0 && q.y() - reach >= 0;
    }
    const QPoint origin(static_cast<int>(std::floor(device[0].x())), static_cast<int>(std::floor(device[0].y())));
    for (QPointF& q : device) q -= origin;
    const QRect shows = rows.clip & surface;
    const bool keep = ahead && TCoverShapes::Keeps(device);
    std::optional<QRect> within;
    if (!keep) within = shows.translated(-origin);
    const auto work = [&](std::vector<TCoverRect>& out) { learn(device, origin, within, out); };
    thread_local TCoverShapes shapes;
    thread_local std::vector<TCoverRect> once;
    if (!keep) once.clear(), work(once);
    const std::vector<TCoverRect>& runs = keep ? shapes.Runs(device, kind, work) : once;
    for (const TCoverRect& r : runs) placed.push_back({r.x + origin.x(), r.y + origin.y(), r.width, r.height, r.cover});
    if (keeps) *keeps = keep;
    return true;
}

template <class Learn>
bool blendShape(const QRect& surface, std::vector<QPointF>& device, double kind, double reach, QRgb color,
                const RowFill& rows, const Learn& learn)
{
    thread_local std::vector<TCoverRect> placed;
    placed.clear();
    if (!shapeRuns(surface, device, kind, reach, rows, learn, placed)) return false;
    DCBlendDeviceRects(*rows.dc, placed, color, rows.clip & surface);
    return true;
}

// The rows a figure's points can reach, with a pixel to spare (relative points), within a
// rectangle where one is given.
QRect reachOf(std::span<const QPointF> pts, const std::optional<QRect>& within = std::nullopt)
{
    double left = pts[0].x(), right = left, top = pts[0].y(), bottom = top;
    for (const QPointF& q : pts) {
        left = std::min(left, q.x()), right = std::max(right, q.x());
        top = std::min(top, q.y()), bottom = std::max(bottom, q.y());
    }
    const QRect reach(QPoint(int(std::floor(left)) - 1, int(std::floor(top)) - 1),
                      QPoint(int(std::ceil(right)) + 1, int(std::ceil(bottom)) + 1));
    return within ? reach & *within : reach;
}

// A polygon's fill (odd-even, the painter's rule for a polygon) as its runs.
void polygonRuns(std::span<const QPointF> relative, QPoint origin, const std::optional<QRect>& within,
                 std::vector<TCoverRect>& runs)
{
    thread_local TPolygonCover cover;
    cover.Fill(relative, true, reachOf(relative, within), runs, origin);
}

// A polygon's device points filled into the rows.
bool blendPolygon(const QRect& surface, std::vector<QPointF>& device, QRgb color, const RowFill& rows)
{
    // The fill rule as a kind no pen's radius takes.
    return blendShape(surface, device, -1, 0, color, rows, polygonRuns);
}

// A closed round outline (pts closed by their first point again) into the rows, by its shape.
// The round outline's radius the rows take: a pen far wider than the figures kept is left to the
// strips (its outline's reach is its own).
bool closedRoundInRows(qreal radius) { return RoundLineRows && radius <= 64; }

// device: the points (closed by the first again) in device pixels, taken over.
bool blendClosedRound(const QRect& surface, std::vector<QPointF>& device, qreal radius, QRgb color,
                      const RowFill& rows)
{
    return blendShape(surface, device, radius, radius + 1, color, rows,
                      [&](std::span<const QPointF> relative, QPoint origin, const std::optional<QRect>& within,
                          std::vector<TCoverRect>& runs) {
                          const std::vector<QPointF> corners(relative.begin(), relative.end());
                          const std::vector<QPointF>& outline = roundOutlinePolygon(corners, radius);
                          thread_local TPolygonCover cover;
                          cover.Fill(outline, false, reachOf(outline, within), runs, origin);
                      });
}

bool fillClosedRoundRows(QPainter& p, const std::vector<QPointF>& pts, qreal radius, const QBrush& brush,
                         const RowFill& rows)
{
    if (!closedRoundInRows(radius) || !blendsOver(p, brush)) return false;
    const QTransform t = p.combinedTransform();
    thread_local std::vector<QPointF> device;
    device.clear();
    for (const QPointF& q : pts) device.push_back(t.map(q));
    return blendClosedRound(surfaceOf(p), device, radius, brush.color().rgb(), rows);
}

// Points per strip of a long line (fillInStrips).
constexpr std::size_t StripPoints = 32;

// The painter's rasteriser fills a long line's outline in bands of rows, each band sweeping the
// whole outline again, and more bands the more cells the outline has: a line of a few hundred
// points cost twice what its pixels do. A line running left to right on the device is filled as
// strips of whole pixel columns instead, each from the outline of the points whose stroke reaches
// the strip and one more on either side (so that the piece's own round ends stay out of it).
// Inside a strip that outline has the whole line's edges and no others, and a strip's edges are
// pixel edges, so every pixel gets the cover the whole line gives it. False where the line does
// not run that way or its pieces would overlap too much to gain.
bool fillInStrips(QPainter& p, const std::vector<QPointF>& pts, qreal radius, const QBrush& brush)
{
    const std::size_t n = pts.size();
    const QTransform t = p.worldTransform();
    if (!RoundLineStrips || n <= 2 * StripPoints || t.type() > QTransform::TxScale || !(t.m11() > 0)) return false;
    constexpr int far = 1 << 24;
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = t.m11() * pts[i].x() + t.dx();
        if (!(std::abs(x[i]) < far) || (i > 0 && x[i] < x[i - 1])) return false;
    }
    const double reach = radius * std::max(std::abs(t.m11()), std::abs(t.m22())) + 2;
    struct Strip {
        int left, right;
        std::size_t from, to;  // the points of its piece
    };
    std::vector<Strip> strips;
    std::size_t drawn = 0;
    // Segment i joins points i and i + 1; those reaching [left, right) are first ... last.
    std::size_t first = 0, last = 0;
    int left = -far;
    for (std::size_t s = StripPoints;; s += StripPoints) {
        const bool end = s + StripPoints / 2 >= n;
        const int right = end ? far : static_cast<int>(std::floor(x[s]));
        if (right > left) {
            while (first + 2 < n && x[first + 1] + reach < left) ++first;
            while (last + 2 < n && x[last + 1] - reach < right) ++last;
            const std::size_t from = first > 0 ? first - 1 : 0, to = std::min(last + 2, n - 1);
            strips.push_back({left, right, from, to});
            drawn += to - from + 1;
            left = right;
        }
        if (end) break;
    }
    if (drawn > n + n / 2) return false;
    for (const Strip& strip : strips) {
        p.save();
        p.resetTransform();
        p.setClipRect(QRect(strip.left, -far, strip.right - strip.left, 2 * far), Qt::IntersectClip);
        p.setWorldTransform(t);
        fillRoundOutline(p, {pts.begin() + std::ptrdiff_t(strip.from), pts.begin() + std::ptrdiff_t(strip.to) + 1},
                         radius, brush);
        p.restore();
    }
    return true;
}

// An antialiased solid pen with round ends and joins is filled as its outline (with the winding
// rule, as the painter fills its stroke); false for any other pen or a line with no length. A
// closed polygon's round-joined stroke is the points within half the pen of its sides, which is
// the stroke of the line back to its first point with round ends, whatever the pen's ends.
bool roundStroked(const QPen& pen, bool closed)
{
    return RoundOutlines && pen.style() == Qt::SolidLine && (closed || pen.capStyle() == Qt::RoundCap) &&
           pen.joinStyle() == Qt::RoundJoin && pen.brush().style() == Qt::SolidPattern && !pen.isCosmetic() &&
           pen.widthF() > 1;
}

// The points a round stroke outlines: repeats dropped, a closed figure closed by its first point
// again; false when a point is not finite or fewer than two are left.
bool strokePoints(std::span<const QPointF> poly, bool closed, std::vector<QPointF>& pts)
{
    pts.clear();
    pts.reserve(poly.size() + 1);
    for (const QPointF& q : poly) {
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return false;
        if (pts.empty() || q != pts.back()) pts.push_back(q);
    }
    if (pts.size() < 2) return false;
    if (closed && pts.back() != pts.front()) pts.push_back(pts.front());
    return true;
}

bool fillRoundStroke(QPainter& p, const QPolygonF& poly, const RowFill* rows, bool closed)
{
    const QPen& pen = p.pen();
    if (!roundStroked(pen, closed) || !p.testRenderHint(QPainter::Antialiasing)) return false;
    std::vector<QPointF> pts;
    if (!strokePoints(std::span(poly.constData(), std::size_t(poly.size())), closed, pts)) return false;
    const qreal radius = pen.widthF() / 2;
    if (closed && rows && fillClosedRoundRows(p, pts, radius, pen.brush(), *rows)) return true;
    if (!closed && rows && withinPolygonReach(pts, radius) && fillRoundRows(p, pts, radius, pen.brush(), *rows))
        return true;
    if (!fillInStrips(p, pts, radius, pen.brush())) fillRoundOutline(p, pts, radius, pen.brush());
    return true;
}


}  // namespace

void strokePolyline(QPainter& p, const QPolygonF& poly, const RowFill* rows)
{
    if (!fillRoundStroke(p, poly, rows, false)) p.drawPolyline(poly);
}

bool outlinesRoundJoined(const TGPPen::Impl& pen)
{
    return RoundOutlines && pen.join == LineJoinRound && pen.dashStyle == DashStyleSolid && !pen.brush &&
           pen.width > 1;
}

bool outlinesInRows(const TGPPen::Impl& pen) { return outlinesRoundJoined(pen) || hairlinePen(pen); }

void strokePolygon(QPainter& p, const QPolygonF& poly, const RowFill* rows)
{
    if (!fillRoundStroke(p, poly, rows, true)) p.drawPolygon(poly);
}

bool fillPolygonRows(QPainter& p, const QPolygonF& poly, const QBrush& brush, const RowFill& rows)
{
    if (!RoundLineRows || poly.size() < 3 || !blendsOver(p, brush)) return false;
    const QTransform t = p.combinedTransform();
    thread_local std::vector<QPointF> device;
    device.clear();
    for (const QPointF& q : poly) {
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return false;
        device.push_back(t.map(q));
    }
    return blendPolygon(surfaceOf(p), device, brush.color().rgb(), rows);
}

namespace {

// A polygon's points moved into the rows' device pixels; false where one is not finite or lies
// beyond what a shape can be kept at.
bool deviceShape(const QPolygonF& poly, const RowFill& rows, std::vector<QPointF>& device)
{
    device.clear();
    for (const QPointF& q : poly) {
        const QPointF d = q + rows.offset;
        if (!std::isfinite(d.x()) || !std::isfinite(d.y()) || !withinShapeReach(d)) return false;
        device.push_back(d);
    }
    return true;
}

}  // namespace

bool fillDrawPolygonRows(const QPolygonF& poly, const QColor* fill, const QPen* pen, const RowFill& rows)
{
    // Every refusal comes before anything is drawn: the fill is not left in the rows with its
    // outline still to go through the painter.
    if (!RoundLineRows || poly.size() < 3 || (fill && fill->alpha() != 255)) return false;
    thread_local std::vector<QPointF> device, outline;
    if (!deviceShape(poly, rows, device)) return false;
    if (pen) {
        const qreal radius = pen->widthF() / 2;
        if (!roundStroked(*pen, true) || pen->color().alpha() != 255 || !closedRoundInRows(radius) ||
            !strokePoints(device, true, outline))
            return false;
    }
    const QRect surface = DCRowBounds(*rows.dc);
    if (fill) blendPolygon(surface, device, fill->rgb(), rows);
    if (pen) blendClosedRound(surface, outline, pen->widthF() / 2, pen->color().rgb(), rows);
    return true;
}

namespace {

// A smoothed hairline from a to b (device pixels) as the painter strokes it: along its longer axis,
// each pixel whose centre lies within the line's extent, shared between the two pixels across
// nearest the line at that centre by how near each lies.
void hairlineCovers(QPointF a, QPointF b, std::vector<TCoverRect>& out)
{
    const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
    double u0 = steep ? a.y() : a.x(), u1 = steep ? b.y() : b.x();
    double v0 = steep ? a.x() : a.y(), v1 = steep ? b.x() : b.y();
    if (u0 > u1) std::swap(u0, u1), std::swap(v0, v1);
    // The pixels whose centres (i + 0.5) lie within the line's extent.
    const int first = static_cast<int>(std::ceil(u0 - 0.5)), count = static_cast<int>(std::ceil(u1 - 0.5)) - first;
    if (count <= 0) return;
    const auto cover = [&](int along, int across, int length, int level) {
        if (level > 0)
            out.push_back(steep ? TCoverRect{across, along, 1, length, level}
                                : TCoverRect{along, across, length, 1, level});
    };
    if (v0 == v1) {
        // Along an axis: two runs of one width.
        const double v = v0 - 0.5, near = std::floor(v);
        const int far = std::min(255, static_cast<int>((v - near) * 256));
        cover(first, static_cast<int>(near), count, 255 - far);
        cover(first, static_cast<int>(near) + 1, count, far);
        return;
    }
    // Across in 65536ths of a pixel, stepping by the slope cut towards zero, from half such a step
    // (rounded up) past the first pixel's edge, as the painter steps.
    const double per = (v1 - v0) / (u1 - u0);
    const std::int64_t step = static_cast<std::int64_t>(std::trunc(per * 65536));
    std::int64_t across = std::llround((v0 + (first - u0) * per - 0.5) * 65536) - ((-step) >> 1);
    for (int k = 0, i = first; k < count; ++k, ++i, across += step) {
        const int near = static_cast<int>(across >> 16), far = static_cast<int>((across & 0xFFFF) >> 8);
        cover(i, near, 1, 255 - far);
        cover(i, near + 1, 1, far);
    }
}

}  // namespace

namespace {

// Integer points moved into the rows' device pixels (deviceShape).
bool toDevice(std::span<const TPoint> points, const RowFill& rows, std::vector<QPointF>& device)
{
    thread_local QPolygonF poly;
    poly.clear();
    for (const TPoint& p : points) poly.append(QPointF(p.X, p.Y));
    return deviceShape(poly, rows, device);
}

// A device point on a pixel's corner within the surface's outer edges: a hairline side from there
// steps as the painter steps it.
bool wholePixelOnSurface(QPointF q, const QRect& surface)
{
    const QRectF within(surface);
    return q == QPointF(std::floor(q.x()), std::floor(q.y())) && q.x() >= within.left() && q.x() <= within.right() &&
           q.y() >= within.top() && q.y() <= within.bottom();
}

// A hairlined polygon's device corners into device and its sides' covers appended to sides, each
// side in turn as the painter strokes them: false where the rows do not take it. Its corners must
// be whole device pixels (ends elsewhere the painter covers in part) on the surface (the painter
// cuts a side reaching past it and steps from where it comes in).
bool hairlinedSides(std::span<const TPoint> corners, const RowFill& rows, const QRect& surface,
                    std::vector<QPointF>& device, std::vector<TCoverRect>& sides)
{
    if (!toDevice(corners, rows, device) ||
        !std::all_of(device.begin(), device.end(), [&](QPointF q) { return wholePixelOnSurface(q, surface); }))
        return false;
    for (std::size_t i = 0; i < device.size(); ++i) hairlineCovers(device[i], device[(i + 1) % device.size()], sides);
    return true;
}

bool hairlinedColors(std::span<const TPoint> corners, std::span<const TPoint> fills, int perFill, QRgb fill,
                     QRgb outline)
{
    return RoundLineRows && corners.size() >= 3 && perFill >= 3 && qAlpha(outline) == 255 &&
           (fills.empty() || qAlpha(fill) == 255);
}

// A hairlined quad's covers, learned once a shape: the fills' runs then the sides', relative to
// its first corner's device pixel, without the blends a later one of them covering the pixel
// whole writes over. Moved by whole pixels, the painter covers a quad with the same runs moved
// (its sides step from whole pixels; its fills are their kept shapes'); a quad whose fills are
// not kept by shape, or come as rectangles taller than a row (a fill's blends otherwise than in
// turn), is not kept (usable false).
struct TQuadCovers {
    std::vector<TCoverRect> rects;
    TOpaqueFirst opaque;    // the first rects, written whole
    std::size_t fills = 0;  // the rects up to here, in the fill's colour past the opaque ones
    QRect box;              // holds them all
    bool usable = false;
};

struct TQuadKey {
    std::array<int, 23> v{};
    bool operator==(const TQuadKey&) const = default;
};

std::uint64_t quadHash(const TQuadKey& k)
{
    // Two values a word in two lanes: a few thousand quads a frame are looked up, and one chain of
    // multiplies over every value was a good part of a look-up.
    const auto word = [&](std::size_t i) {
        return std::uint64_t(std::uint32_t(k.v[i])) |
               (i + 1 < k.v.size() ? std::uint64_t(std::uint32_t(k.v[i + 1])) << 32 : 0);
    };
    std::uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xC2B2AE3D27D4EB4Full;
    for (std::size_t i = 0; i < k.v.size(); i += 4) {
        a = (a ^ word(i)) * 0x100000001B3ull;
        if (i + 2 < k.v.size()) b = (b ^ word(i + 2)) * 0x100000001B3ull;
    }
    std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 32)) * 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

// Quads' covers by shape, found by open addressing over a small table of their hashes (the quads of
// a frame are a few thousand shapes, looked up thousands of times).
class TQuadShapes {
public:
    static constexpr std::size_t MostQuads = 4096;

    TQuadShapes() : slots_(Slots) { quads_.reserve(MostQuads); }

    // The covers kept for key, made by learn(covers) the first time; valid until the next call.
    template <class Learn>
    const TQuadCovers& Find(const TQuadKey& key, std::uint64_t hash, const Learn& learn)
    {
        std::size_t slot = std::size_t(hash) & (Slots - 1);
        const auto check = static_cast<std::uint32_t>(hash >> 32);
        for (; slots_[slot].index != 0; slot = (slot + 1) & (Slots - 1))
            if (slots_[slot].check == check && quads_[slots_[slot].index - 1].first == key)
                return quads_[slots_[slot].index - 1].second;
        if (quads_.size() >= MostQuads) {
            quads_.clear();
            std::fill(slots_.begin(), slots_.end(), TSlot{});
            slot = std::size_t(hash) & (Slots - 1);
        }
        auto& kept = quads_.emplace_back(key, TQuadCovers{});
        learn(kept.second);
        slots_[slot] = {check, std::uint32_t(quads_.size())};
        return kept.second;
    }

    // What of a shape (by its key's hash) to fetch ahead of its look-up: its slot, its key (the slot
    // fetched before), or the first of its covers (the key fetched before). A hash another shape
    // shares at its first slot fetches that shape's; one not found fetches nothing more.
    enum TAhead { Slot, Entry, Covers };
    void Prefetch(std::uint64_t hash, TAhead what) const
    {
        const TSlot& slot = slots_[std::size_t(hash) & (Slots - 1)];
        if (what == Slot) {
            __builtin_prefetch(&slot);
            return;
        }
        if (slot.index == 0 || slot.index > quads_.size() || slot.check != static_cast<std::uint32_t>(hash >> 32))
            return;
        const auto& kept = quads_[slot.index - 1];
        if (what == Entry) {
            __builtin_prefetch(&kept);
            __builtin_prefetch(reinterpret_cast<const char*>(&kept) + 64);
            return;
        }
        const auto* covers = reinterpret_cast<const char*>(kept.second.rects.data());
        const std::size_t bytes = std::min<std::size_t>(kept.second.rects.size() * sizeof(TCoverRect), 8 * 64);
        for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(covers + at);
    }

private:
    static constexpr std::size_t Slots = 4 * MostQuads;
    // Eight bytes a slot, the table's look-ups spread over it: half the cache lines missed of a
    // whole hash kept.
    struct TSlot {
        std::uint32_t check = 0;  // the hash's high half
        std::uint32_t index = 0;  // into quads_, from 1; 0 empty
    };
    std::vector<TSlot> slots_;
    std::vector<std::pair<TQuadKey, TQuadCovers>> quads_;
};

// Drops each rectangle's pixels a later one covers whole (blends written over), keeping the order.
void withoutCoveredLater(std::vector<TCoverRect>& rects, std::size_t& fills)
{
    if (rects.empty()) return;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TCoverRect& r : rects) {
        left = std::min(left, r.x), top = std::min(top, r.y);
        right = std::max(right, r.x + r.width), bottom = std::max(bottom, r.y + r.height);
    }
    const int width = right - left;
    std::vector<std::uint8_t> whole(std::size_t(width) * std::size_t(bottom - top), 0);
    const auto at = [&](int x, int y) -> std::uint8_t& { return whole[std::size_t(y - top) * width + (x - left)]; };
    std::vector<TCoverRect> kept;  // back to front
    std::size_t keptFills = 0;
    for (std::size_t k = rects.size(); k-- > 0;) {
        const TCoverRect& r = rects[k];
        const std::size_t before = kept.size();
        if (r.width == 1) {
            for (int y = r.y; y < r.y + r.height;) {
                if (at(r.x, y)) {
                    ++y;
                    continue;
                }
                int end = y + 1;
                while (end < r.y + r.height && !at(r.x, end)) ++end;
                kept.push_back({r.x, y, 1, end - y, r.cover});
                y = end;
            }
        } else {
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width;) {
                    if (at(x, y)) {
                        ++x;
                        continue;
                    }
                    int end = x + 1;
                    while (end < r.x + r.width && !at(end, y)) ++end;
                    kept.push_back({x, y, end - x, 1, r.cover});
                    x = end;
                }
        }
        if (k < fills) keptFills += kept.size() - before;
        if (r.cover >= 255)
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) at(x, y) = 1;
    }
    rects.assign(kept.rbegin(), kept.rend());
    fills = keptFills;
}

// The whole covers a row high first (those of the fills, then those of the sides), the rest after
// them in their order. Past withoutCoveredLater no rectangle before a whole cover touches its
// pixels, so it goes first unchanged; in a 3-D line's plane they are most of the rectangles.
void opaqueFirst(std::vector<TCoverRect>& rects, std::size_t& fills, TOpaqueFirst& opaque)
{
    const auto whole = [](const TCoverRect& r) { return r.height == 1 && r.cover >= 255; };
    std::vector<TCoverRect> ordered;
    ordered.reserve(rects.size());
    const auto fillsEnd = rects.begin() + std::ptrdiff_t(fills);
    std::copy_if(rects.begin(), fillsEnd, std::back_inserter(ordered), whole);
    opaque.fills = ordered.size();
    std::copy_if(fillsEnd, rects.end(), std::back_inserter(ordered), whole);
    opaque.all = ordered.size();
    std::remove_copy_if(rects.begin(), fillsEnd, std::back_inserter(ordered), whole);
    fills = ordered.size();
    std::remove_copy_if(fillsEnd, rects.end(), std::back_inserter(ordered), whole);
    rects = std::move(ordered);
}

// A fill whose corners all lie on one upright or level line (a crowded 3-D area's quad down to
// the origin inside a pixel column) covers nothing: its edges there cancel cell by cell.
bool coversNothing(std::span<const TPoint> points)
{
    const auto sameX = [&](const TPoint& p) { return p.X == points[0].X; };
    const auto sameY = [&](const TPoint& p) { return p.Y == points[0].Y; };
    return std::all_of(points.begin(), points.end(), sameX) || std::all_of(points.begin(), points.end(), sameY);
}

// The fills a polygon of hairline sides is filled with, blended in turn (device: scratch).
void blendFills(std::span<const TPoint> fills, int perFill, QRgb fill, const RowFill& rows, const QRect& surface,
                std::vector<QPointF>& device)
{
    for (std::size_t k = 0; k + std::size_t(perFill) <= fills.size(); k += std::size_t(perFill)) {
        const std::span<const TPoint> piece = fills.subspan(k, std::size_t(perFill));
        if (coversNothing(piece)) continue;
        if (toDevice(piece, rows, device)) blendPolygon(surface, device, fill, rows);
    }
}

// Hairline sides along the upright line at device x, over each run of rows as many times as it
// says: hairlineCovers shares such a line alike on every row, between the same two pixels.
bool blendUprightSides(double x, std::span<const TUprightStrokes> runs, QRgb outline, const RowFill& rows,
                       const QRect& surface)
{
    const double v = x - 0.5, near = std::floor(v);
    const int far = std::min(255, static_cast<int>((v - near) * 256));
    return DCBlendUprightPairs(*rows.dc, static_cast<int>(near), 255 - far, far, runs, outline, rows.clip & surface);
}

// A polygon whose corners (whole device pixels) all lie on one upright line, its fills nothing: its
// sides are hairlines over the same two pixel columns, which hairlineCovers shares alike on every
// row (a crowded 3-D area's quads down to the origin). A row's pixels are blended once for each
// side over it, all in one walk. False, with nothing drawn, where the rows take another path.
// Runs of rows struck alike from the rows where sides start (+1) and end (-1), sorted.
void strokeRuns(std::vector<std::pair<int, int>>& ends, std::vector<TUprightStrokes>& runs)
{
    std::sort(ends.begin(), ends.end());
    runs.clear();
    int strokes = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        strokes += ends[i].second;
        if (strokes > 0 && i + 1 < ends.size() && ends[i + 1].first > ends[i].first)
            runs.push_back({ends[i].first, ends[i + 1].first, strokes});
    }
}

bool uprightHairlines(std::span<const QPointF> corners, std::span<const TPoint> fills, int perFill, QRgb outline,
                      const RowFill& rows, const QRect& surface, TGPHeldSides* held = nullptr)
{
    const double x = corners[0].x();
    if (!std::all_of(corners.begin(), corners.end(), [&](QPointF q) { return q.x() == x; })) return false;
    for (std::size_t k = 0; k + std::size_t(perFill) <= fills.size(); k += std::size_t(perFill))
        if (!coversNothing(fills.subspan(k, std::size_t(perFill)))) return false;
    if (held && !held->ends.empty() && (held->x != x || held->color != outline)) return false;
    // The rows kept in place, as the sides' rows below.
    const auto row = [&](int logical) { return static_cast<int>(std::ceil(logical + rows.offset.y() - 0.5)); };
    const int keepFrom = held ? row(held->keepFrom) : INT_MIN, keepTill = held ? row(held->keepTill) : INT_MAX;
    // Each side's rows, as hairlineCovers takes them: those whose centres lie within it.
    thread_local std::vector<std::pair<int, int>> ends;  // row, +1 where a side starts, -1 past its end
    ends.clear();
    const std::size_t before = held ? held->ends.size() : 0;
    const auto add = [](std::vector<std::pair<int, int>>& to, int first, int past) {
        if (past <= first) return;
        to.emplace_back(first, 1);
        to.emplace_back(past, -1);
    };
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double a = corners[i].y(), b = corners[(i + 1) % corners.size()].y();
        const int first = static_cast<int>(std::ceil(std::min(a, b) - 0.5)),
                  past = static_cast<int>(std::ceil(std::max(a, b) - 0.5));
        if (!held) {
            add(ends, first, past);
            continue;
        }
        add(ends, std::max(first, keepFrom), std::min(past, keepTill));
        add(held->ends, first, std::min(past, keepFrom));
        add(held->ends, std::max(first, keepTill), past);
    }
    thread_local std::vector<TUprightStrokes> runs;
    strokeRuns(ends, runs);
    if (!blendUprightSides(x, runs, outline, rows, surface)) {
        if (held) held->ends.resize(before);
        return false;
    }
    if (held) held->x = x, held->color = outline;
    return true;
}

}  // namespace

bool uprightHairlineRows(const TPoint (&ends)[2], int from, int to, int times, const QRgb* fill, QRgb outline,
                         const RowFill& rows)
{
    // fillHairlinedRows' refusals: a polygon on the line refused by none of them has its corners
    // on whole device pixels of the surface between the ends, and goes to uprightHairlines.
    if (!RoundLineRows || qAlpha(outline) != 255 || (fill && qAlpha(*fill) != 255)) return false;
    const QRect surface = DCRowBounds(*rows.dc);
    for (const TPoint& end : ends) {
        const QPointF q = QPointF(end.X, end.Y) + rows.offset;
        if (!withinShapeReach(q) || !wholePixelOnSurface(q, surface)) return false;
    }
    const double x = ends[0].X + rows.offset.x();
    const int first = static_cast<int>(std::min(from, to) + rows.offset.y()),
              past = static_cast<int>(std::max(from, to) + rows.offset.y());
    const TUprightStrokes run{first, past, times};
    return blendUprightSides(x, std::span(&run, past > first && times > 0 ? 1 : 0), outline, rows, surface);
}

bool uprightHairlinePolygonRows(std::span<const TPoint> corners, const QRgb* fill, QRgb outline, const RowFill& rows,
                                TGPHeldSides* held)
{
    // fillHairlinedRows' refusals, then its way for a polygon on one upright line; its fills there
    // cover nothing.
    if (!hairlinedColors(corners, {}, int(corners.size()), 0, outline) || (fill && qAlpha(*fill) != 255)) return false;
    const QRect surface = DCRowBounds(*rows.dc);
    // The corners lie on one upright line between its ends: on whole pixels of the surface where
    // the ends are.
    const auto [low, high] = std::minmax_element(corners.begin(), corners.end(),
                                                 [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
    for (const TPoint* end : {&*low, &*high}) {
        const QPointF q = QPointF(end->X, end->Y) + rows.offset;
        if (!withinShapeReach(q) || !wholePixelOnSurface(q, surface)) return false;
    }
    thread_local std::vector<QPointF> device;
    device.clear();
    for (const TPoint& p : corners) device.push_back(QPointF(p.X, p.Y) + rows.offset);
    return uprightHairlines(device, {}, int(corners.size()), outline, rows, surface, held);
}

bool strikeHeldSides(const TPoint (&ends)[2], TGPHeldSides& held, const RowFill& rows)
{
    // uprightHairlineRows' refusals for the polygons on the line between the ends.
    if (!RoundLineRows || (!held.ends.empty() && qAlpha(held.color) != 255)) return false;
    const QRect surface = DCRowBounds(*rows.dc);
    for (const TPoint& end : ends) {
        const QPointF q = QPointF(end.X, end.Y) + rows.offset;
        if (!withinShapeReach(q) || !wholePixelOnSurface(q, surface)) return false;
    }
    if (held.ends.empty()) return true;
    // The rows were cleared for the line between the ends: held sides elsewhere are refused.
    if (held.x != ends[0].X + rows.offset.x()) return false;
    thread_local std::vector<TUprightStrokes> runs;
    strokeRuns(held.ends, runs);
    held.ends.clear();
    return blendUprightSides(held.x, runs, held.color, rows, surface);
}

bool fillHairlinedRows(std::span<const TPoint> corners, std::span<const TPoint> fills, int perFill, QRgb fill,
                       QRgb outline, const RowFill& rows)
{
    if (!hairlinedColors(corners, fills, perFill, fill, outline)) return false;
    thread_local std::vector<QPointF> device;
    thread_local std::vector<TCoverRect> sides;
    sides.clear();
    const QRect surface = DCRowBounds(*rows.dc);
    if (!hairlinedSides(corners, rows, surface, device, sides)) return false;
    if (uprightHairlines(device, fills, perFill, outline, rows, surface)) return true;
    blendFills(fills, perFill, fill, rows, surface, device);
    DCBlendThinRects(*rows.dc, sides, outline, rows.clip & surface);
    return true;
}

namespace {

// Where a hairlined quad's kept shape is drawn: its first corner's device pixel and the shape's key.
struct TQuadPlace {
    QPoint origin;
    TQuadKey key;
    std::uint64_t hash = 0;
    bool kept = false;  // every point a whole device pixel the shapes take
};

TQuadShapes& quadShapes()
{
    thread_local TQuadShapes shapes;
    return shapes;
}

// A quad's place: every point a whole device pixel within the kept shapes' reach and the surface
// (the quad's sides as hairlinedSides takes them, its fills as shapeRuns keeps them: at or past
// zero). A shift by whole pixels (the usual one) moves integer points to whole pixels.
TQuadPlace quadPlace(std::span<const TPoint, 4> corners, std::span<const TPoint> fills, const RowFill& rows,
                     const QRect& surface)
{
    const QPointF off = rows.offset;
    const bool wholeShift = off == QPointF(std::floor(off.x()), std::floor(off.y())) && withinShapeReach(off);
    const QPoint shift = wholeShift ? QPoint(int(off.x()), int(off.y())) : QPoint();
    const auto wholeAt = [&](const TPoint& p, QPoint& at) {
        if (wholeShift) {
            constexpr std::int64_t reach = std::int64_t(TPolygonCover::Reach / 2);
            const std::int64_t x = std::int64_t{p.X} + shift.x(), y = std::int64_t{p.Y} + shift.y();
            if (x < 0 || y < 0 || x >= reach || y >= reach) return false;
            at = QPoint(int(x), int(y));
            return true;
        }
        const QPointF d = QPointF(p.X, p.Y) + rows.offset;
        if (!(d == QPointF(std::floor(d.x()), std::floor(d.y()))) || !withinShapeReach(d) || d.x() < 0 || d.y() < 0)
            return false;
        at = QPoint(int(d.x()), int(d.y()));
        return true;
    };
    // wholePixelOnSurface of a whole pixel at or past zero.
    const auto onSurface = [&](QPoint p) { return p.x() <= surface.right() + 1 && p.y() <= surface.bottom() + 1; };
    TQuadPlace place;
    QPoint q;
    bool whole = wholeAt(corners[0], place.origin) && onSurface(place.origin);
    TQuadKey& key = place.key;
    key.v[0] = int(fills.size());
    for (std::size_t i = 1; whole && i < 4; ++i) {
        whole = wholeAt(corners[i], q) && onSurface(q);
        key.v[2 * i - 1] = q.x() - place.origin.x(), key.v[2 * i] = q.y() - place.origin.y();
    }
    for (std::size_t i = 0; whole && i < fills.size(); ++i) {
        whole = wholeAt(fills[i], q);
        key.v[7 + 2 * i] = q.x() - place.origin.x(), key.v[8 + 2 * i] = q.y() - place.origin.y();
    }
    place.kept = whole;
    if (whole) place.hash = quadHash(key);
    return place;
}

// fillHairlinedQuadRows of a quad past its colours' checks, at its place.
bool fillHairlinedQuadAt(std::span<const TPoint, 4> corners, std::span<const TPoint> fills, QRgb fill, QRgb outline,
                         const RowFill& rows, const QRect& surface, const TQuadPlace& place)
{
    if (!place.kept) return fillHairlinedRows(corners, fills, 4, fill, outline, rows);
    const QPoint origin = place.origin;
    const TQuadCovers& covers = quadShapes().Find(place.key, place.hash, [&](TQuadCovers& learned) {
        // Learned as fillHairlinedRows works them out, at this place, and moved to the corner.
        thread_local std::vector<QPointF> device;
        thread_local std::vector<TCoverRect> sides;
        sides.clear();
        bool usable = hairlinedSides(corners, rows, surface, device, sides);
        for (std::size_t k = 0; usable && k < fills.size(); k += 4) {
            bool keeps = false;
            usable = toDevice(fills.subspan(k, 4), rows, device) &&
                     shapeRuns(surface, device, -1, 0, rows, polygonRuns, learned.rects, &keeps) && keeps;
        }
        usable = usable && std::all_of(learned.rects.begin(), learned.rects.end(),
                                       [](const TCoverRect& r) { return r.height == 1 && r.width > 0; });
        learned.fills = learned.rects.size();
        learned.rects.insert(learned.rects.end(), sides.begin(), sides.end());
        for (TCoverRect& r : learned.rects) r.x -= origin.x(), r.y -= origin.y();
        learned.usable = usable;
        if (usable) {
            withoutCoveredLater(learned.rects, learned.fills);
            opaqueFirst(learned.rects, learned.fills, learned.opaque);
        }
        for (const TCoverRect& r : learned.rects) learned.box |= QRect(r.x, r.y, r.width, r.height);
    });
    if (!covers.usable || !DCBlendThinRectsAt(*rows.dc, covers.rects, covers.fills, origin, fill, outline,
                                              rows.clip & surface, covers.box, covers.opaque))
        return fillHairlinedRows(corners, fills, 4, fill, outline, rows);
    return true;
}

}  // namespace

bool fillHairlinedQuadRows(std::span<const TPoint, 4> corners, std::span<const TPoint> fills, QRgb fill, QRgb outline,
                           const RowFill& rows)
{
    if (!hairlinedColors(corners, fills, 4, fill, outline)) return false;
    if (fills.size() > 8 || fills.size() % 4 != 0) return fillHairlinedRows(corners, fills, 4, fill, outline, rows);
    const QRect surface = DCRowBounds(*rows.dc);
    return fillHairlinedQuadAt(corners, fills, fill, outline, rows, surface, quadPlace(corners, fills, rows, surface));
}

std::size_t fillHairlinedQuadRunRows(std::span<const TGPHairlinedQuad> quads, QRgb outline, const RowFill& rows)
{
    const QRect surface = DCRowBounds(*rows.dc);
    const auto fillsOf = [](const TGPHairlinedQuad& quad) {
        return std::span<const TPoint>(&quad.pieces[0][0], std::size_t(std::clamp(quad.fillPieces, 0, 2) * 4));
    };
    // Every quad's place first and its shape's slot fetched, each shape's entry two quads ahead and
    // its covers one ahead: a column's quads are shapes all over the table, and each look-up waited
    // on memory in turn.
    thread_local std::vector<TQuadPlace> places;
    places.clear();
    TQuadShapes& shapes = quadShapes();
    for (const TGPHairlinedQuad& quad : quads) {
        places.push_back(quadPlace(quad.corners, fillsOf(quad), rows, surface));
        if (places.back().kept) shapes.Prefetch(places.back().hash, TQuadShapes::Slot);
    }
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (i + 2 < quads.size() && places[i + 2].kept) shapes.Prefetch(places[i + 2].hash, TQuadShapes::Entry);
        if (i + 1 < quads.size() && places[i + 1].kept) shapes.Prefetch(places[i + 1].hash, TQuadShapes::Covers);
        const TGPHairlinedQuad& quad = quads[i];
        if (!hairlinedColors(quad.corners, fillsOf(quad), 4, quad.color, outline) ||
            !fillHairlinedQuadAt(quad.corners, fillsOf(quad), quad.color, outline, rows, surface, places[i]))
            return i;
    }
    return quads.size();
}

}  // namespace tvgpdraw

void tvgdiplus::SetRoundLineOutlines(bool on) { tvgpdraw::RoundOutlines = on; }
void tvgdiplus::SetRoundLineStrips(bool on) { tvgpdraw::RoundLineStrips = on; }
void tvgdiplus::SetRoundLinePolygons(bool on) { tvgpdraw::RoundLinePolygons = on; }
void tvgdiplus::SetRoundLineRows(bool on) { tvgpdraw::RoundLineRows = on; }
