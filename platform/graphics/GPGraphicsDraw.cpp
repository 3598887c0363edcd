// Drawing of the antialiased graphics: strokes, fills and images (text: GPGraphicsText.cpp). Pens
// and brushes that Qt can express draw through the painter directly; the rest (separate start and
// end caps, path gradients of any outline) go through outlines filled by the layer.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/GPGraphics.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/PolygonCover_p.h"

using tvgdiplus::GraphicsPaint;
using tvgdiplus::ToQColor;
using tvgdiplus::ToQt;
using tvgpdraw::PenPlan;
using tvgpdraw::RowFill;
using tvgpdraw::StampShape;
using tvgpdraw::drawStamped;
using tvgpdraw::ellipseStamped;
using tvgpdraw::fillStamped;
using tvgpdraw::finite;
using tvgpdraw::planPen;
using tvgpdraw::rowTarget;
using tvgpdraw::stampAt;
using tvgpdraw::stampsWith;
using tvgpdraw::strokeOutline;
using tvgpdraw::strokePolyline;
using tvgpdraw::wholeStampCoord;

// Strokes: native draws with the painter's pen; pathOf gives the figure for the layer's outline.
template <class Native, class PathOf>
static void strokeOn(const GraphicsPaint& p, const TGPPen& pen, Native native, PathOf pathOf)
{
    PenPlan plan = planPen(*pen.impl(), p.Full());
    if (plan.native) {
        const double scale = std::sqrt(std::abs(p.Full().determinant()));
        if (const QPaintDevice* device = p->device();
            device && plan.pen.widthF() * scale > 4.0 * (device->width() + device->height())) {
            // Straight sides only: a curve is offset by the painter's stroker as it is, not as the
            // points within half the width of it.
            const QPainterPath figure = pathOf();
            bool straight = figure.elementCount() > 0;
            for (int i = 0; i < figure.elementCount() && straight; ++i) straight = !figure.elementAt(i).isCurveTo();
            if (straight)
                tvgpdraw::narrowRoundPen(plan, p.Full(), QSize(device->width(), device->height()), figure.elementAt(0));
        }
        tvgpdraw::NotePaintedPen(plan.pen.widthF() * scale);
        p->setPen(plan.pen);
        p->setBrush(Qt::NoBrush);
        native(*p);
        return;
    }
    const QPainterPath outline = strokeOutline(*pen.impl(), plan, pathOf());
    if (plan.rasterBrush)
        plan.rasterBrush->Fill(*p, outline);
    else
        p->fillPath(outline, plan.pen.brush());
}

// extent: what the figure covers in world units, pen included (invalid: unknown), so that a clip
// shape holding it with room to spare is left out of the set-up.
template <class Native, class PathOf>
static TGPStatus strokeWith(TGPGraphics::Impl& g, const TGPPen& pen, Native native, PathOf pathOf,
                            const QRectF& extent = QRectF())
{
    GraphicsPaint p(g, extent);
    if (p) strokeOn(p, pen, native, pathOf);
    return Ok;
}

// Fills: native draws with the painter's brush; pathOf gives the figure for brushes the layer
// rasterises.
template <class Native, class PathOf>
static void fillOn(const GraphicsPaint& p, const TGPBrush& brush, Native native, PathOf pathOf)
{
    const TGPBrush::Impl& b = *brush.impl();
    const auto fill = [&](QPainter& painter) {
        QBrush qb;
        if (b.qtBrush(qb, p.Full()) && !(b.type == BrushTypeTextureFill && b.wrap == WrapModeClamp)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(qb);
            native(painter);
        } else
            b.Fill(painter, pathOf());
    };
    if (b.type == BrushTypePathGradient && p.WholePixelClip() && tvgdiplus::FillKeptPathGradient(b, *p, pathOf(), fill))
        return;
    fill(*p);
}

template <class Native, class PathOf>
static TGPStatus fillWith(TGPGraphics::Impl& g, const TGPBrush& brush, Native native, PathOf pathOf,
                          const QRectF& extent = QRectF())
{
    GraphicsPaint p(g, extent);
    if (p) fillOn(p, brush, native, pathOf);
    return Ok;
}

namespace {

// Where a stroke filled as its outline may be blended straight into the bitmap's rows: under a
// rectangle's clip, or a shape's that holds the stroke's extent (world units) with the margin the
// painter's set-up leaves it out with.
std::optional<RowFill> rowFill(TGPGraphics::Impl& g, const QRectF& extent)
{
    QPointF offset;
    QRect clip;
    const bool shaped = g.hasClip && !g.clipIsRect;
    if (!rowTarget(g, offset, clip, shaped)) return std::nullopt;
    if (!shaped) return RowFill{g.dc, clip, offset};
    if (!extent.isValid()) return std::nullopt;
    const QRectF drawn = g.ToDC().mapRect(extent).adjusted(-2, -2, 2, 2);
    if (g.ClipHolds(drawn)) return RowFill{g.dc, clip, offset};
    // A convex clip crossing it only along the 3-D box's floor or right side (an area down to
    // the floor) leaves the pixels of their rectangle, as the painter's does.
    if (const std::optional<QRect> rect = tvgpdraw::clipRectangleAcross(g, drawn))
        return RowFill{g.dc, clip & *rect, offset};
    return std::nullopt;
}

// The same for a polygon, whose fill and outline (reach: how far the pen goes past the corners)
// the rows take: its hull with that margin, when its box is not held. The painter's clip shape
// covers a pixel in part wherever its square crosses the shape, and draws half a pixel off the
// clip: along a diagonal side that reaches a square's diagonal and half of one, 2.12 pixels.
std::optional<RowFill> rowFill(TGPGraphics::Impl& g, const QRectF& extent, const TPoint* points, int count,
                               double reach)
{
    if (std::optional<RowFill> rows = rowFill(g, extent)) return rows;
    QPointF offset;
    QRect clip;
    if (!g.hasClip || g.clipIsRect || !rowTarget(g, offset, clip, true)) return std::nullopt;
    thread_local std::vector<QPointF> logical;
    logical.clear();
    const QTransform toDC = g.ToDC();
    for (int i = 0; i < count; ++i) logical.push_back(toDC.map(QPointF(points[i].X, points[i].Y)));
    if (g.ClipHoldsAround(logical, reach + 2.25)) return RowFill{g.dc, clip, offset};
    // Crossed only along sides on whole pixel lines along the axes (the 3-D box's floor beside its
    // slanted corner).
    if (const std::optional<QRect> rect = tvgpdraw::clipRectangleAround(g, logical, reach + 2.25))
        return RowFill{g.dc, clip & *rect, offset};
    return std::nullopt;
}

// Integer points as float points, for the integer forms of the point-list calls.
std::vector<TGPPointF> floatPoints(const TPoint* points, int count)
{
    std::vector<TGPPointF> out;
    if (points && count > 0) {
        out.reserve(std::size_t(count));
        for (int i = 0; i < count; ++i) out.push_back({float(points[i].X), float(points[i].Y)});
    }
    return out;
}

QPolygonF polygonOf(const TPoint* points, int count)
{
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly.append(QPointF(points[i].X, points[i].Y));
    return poly;
}

QPolygonF polygonOf(const TGPPointF* points, int count)
{
    QPolygonF poly;
    poly.reserve(count);
    for (int i = 0; i < count; ++i) poly.append(ToQt(points[i]));
    return poly;
}

// The box of the points widened by what a pen draws beyond them (half its width, a mitre join up
// to its limit; a figure without joins, its caps: at most half the width's diagonal).
QRectF widened(const QRectF& box, const TGPPen::Impl* pen, bool joins = true)
{
    const qreal reach = pen ? qreal(pen->width) * (joins ? std::max<qreal>(pen->miterLimit, 1) : 1) + 1 : 0;
    return box.adjusted(-reach, -reach, reach, reach);
}

QRectF extentOf(const QPolygonF& points, const TGPPen::Impl* pen, bool joins = true)
{
    return widened(points.boundingRect(), pen, joins);
}

// Without a copy of the points: a long run's copy costs an allocation the size of the run.
QRectF extentOf(const TPoint* points, int count, const TGPPen::Impl* pen)
{
    int left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, points[i].X);
        right = std::max(right, points[i].X);
        top = std::min(top, points[i].Y);
        bottom = std::max(bottom, points[i].Y);
    }
    return widened(QRectF(QPointF(left, top), QPointF(right, bottom)), pen);
}

QPainterPath bezierPath(const std::vector<QPointF>& pts, bool closed)
{
    QPainterPath path;
    if (pts.empty()) return path;
    path.moveTo(pts[0]);
    for (std::size_t i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
    if (closed) path.closeSubpath();
    return path;
}

QPainterPath arcPath(double x, double y, double w, double h, double start, double sweep)
{
    return bezierPath(tvgdiplus::ArcPoints(x, y, w, h, start, sweep), false);
}

QPainterPath piePath(double x, double y, double w, double h, double start, double sweep)
{
    const std::vector<QPointF> arc = tvgdiplus::ArcPoints(x, y, w, h, start, sweep);
    QPainterPath path(QPointF(x + w / 2, y + h / 2));
    path.lineTo(arc[0]);
    for (std::size_t i = 1; i + 2 < arc.size(); i += 3) path.cubicTo(arc[i], arc[i + 1], arc[i + 2]);
    path.closeSubpath();
    return path;
}

QPainterPath polygonPath(const QPolygonF& poly, bool closed, Qt::FillRule rule = Qt::OddEvenFill)
{
    QPainterPath path;
    path.setFillRule(rule);
    if (closed)
        path.addPolygon(poly), path.closeSubpath();
    else
        path.addPolygon(poly);
    return path;
}

QPainterPath curvePath(const TPoint* points, int count, float tension, bool closed, Qt::FillRule rule = Qt::OddEvenFill)
{
    const QPolygonF poly = polygonOf(points, count);
    QPainterPath path = bezierPath(tvgdiplus::CardinalBeziers(poly.constData(), count, tension, closed), closed);
    path.setFillRule(rule);
    return path;
}

Qt::FillRule rule(TGPFillMode mode) { return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill; }

// The part of a polygon to fill that can reach the device's pixels. The painter's antialiased fill
// walks every scanline an edge spans, visible or not, so a face millions of pixels tall costs a
// second for the few pixels shown. Cut to the device with a wide margin, it covers the same ones:
// an outside stretch becomes a path along the margin, which winds around no pixel shown. A polygon
// within the margin, or under a transform that turns it, is left as it is.
QPolygonF reachable(const QPolygonF& poly, const GraphicsPaint& p)
{
    constexpr qreal margin = 256;
    const QTransform& t = p.Full();
    const QPaintDevice* device = p->device();
    if (!device || t.type() > QTransform::TxScale) return poly;
    const QRectF shown = QRectF(0, 0, device->width(), device->height()).adjusted(-margin, -margin, margin, margin);
    if (shown.contains(t.mapRect(poly.boundingRect()))) return poly;
    bool invertible = false;
    const QRectF box = t.inverted(&invertible).mapRect(shown);
    if (!invertible) return poly;
    // Each side of the box in turn keeps what lies on its inner side (Sutherland-Hodgman).
    const auto cut = [](const QPolygonF& in, auto inside, auto meet) {
        QPolygonF out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF& a = in[i == 0 ? in.size() - 1 : i - 1];
            const QPointF& b = in[i];
            if (inside(b)) {
                if (!inside(a)) out.append(meet(a, b));
                out.append(b);
            } else if (inside(a))
                out.append(meet(a, b));
        }
        return out;
    };
    const auto atX = [](qreal x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](qreal y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    QPolygonF out = cut(poly, [&](QPointF q) { return q.x() >= box.left(); }, atX(box.left()));
    out = cut(out, [&](QPointF q) { return q.x() <= box.right(); }, atX(box.right()));
    out = cut(out, [&](QPointF q) { return q.y() >= box.top(); }, atY(box.top()));
    return cut(out, [&](QPointF q) { return q.y() <= box.bottom(); }, atY(box.bottom()));
}

}  // namespace

// ---------- lines and outlines ----------
TGPStatus TGPGraphics::DrawLine(const TGPPen& pen, float x1, float y1, float x2, float y2)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!finite({x1, y1, x2, y2})) return SetStatus(InvalidParameter);
    const QLineF line(x1, y1, x2, y2);
    const QPointF ends[2] = {line.p1(), line.p2()};
    if (drawStamped(*impl_, *pen.impl(), StampShape::Line, ends)) return Ok;
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawLine(line); },
        [&] {
            QPainterPath path(line.p1());
            path.lineTo(line.p2());
            return path;
        },
        extentOf(QPolygonF({line.p1(), line.p2()}), pen.impl(), false));
}

// As DrawLine for each pair, in turn; the lines that are not stamped share one painter set-up
// instead of replaying the clip for each.
TGPStatus TGPGraphics::DrawLineSegments(const TGPPen& pen, const TGPPointF* points, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl() || !points || count < 2 || count % 2 != 0) return SetStatus(InvalidParameter);
    std::optional<GraphicsPaint> paint;
    // Stamped lines are gathered and blended together (a grid's column lines row by row), up to
    // the next line the painter draws.
    QPointF offset;
    QRect clip;
    const bool stamps = stampsWith(*pen.impl()) && rowTarget(*impl_, offset, clip);
    thread_local std::vector<TCoverRect> stamped;
    stamped.clear();
    // Lines of a thin solid pen the painter strokes itself go to it together, in one set-up of the
    // pen: a crowded line's steps between pixel columns come here by the hundred. It strokes such
    // lines one by one either way; wider ones drawn together would be one outline.
    thread_local std::vector<QLineF> painted;
    painted.clear();
    std::optional<PenPlan> plan;
    bool together = false;
    const auto drawPainted = [&] {
        if (painted.empty()) return;
        (*paint)->setPen(plan->pen);
        (*paint)->setBrush(Qt::NoBrush);
        (*paint)->drawLines(painted.data(), int(painted.size()));
        painted.clear();
    };
    const auto flush = [&] {
        if (!stamped.empty()) DCBlendDeviceRects(*impl_->dc, stamped, pen.impl()->color, clip);
        stamped.clear();
    };
    // A line of the same steps as the one before at whole pixels has its stamp (a grid's lines are
    // two lengths, a thousand of them): the look-up's key and hash are left out.
    const std::vector<TCoverRect>* lastSpans = nullptr;
    QPointF lastStep;
    bool skipped = false;
    for (int i = 0; i + 1 < count; i += 2) {
        const TGPPointF a = points[i], b = points[i + 1];
        if (!finite({a.X, a.Y, b.X, b.Y})) {
            skipped = true;
            continue;
        }
        const QLineF line(a.X, a.Y, b.X, b.Y);
        QPoint origin;
        const std::vector<TCoverRect>* spans = nullptr;
        if (stamps) {
            const QPointF start = line.p1() + offset, step = line.p2() - line.p1();
            if (lastSpans && step.x() == lastStep.x() && step.y() == lastStep.y() && wholeStampCoord(start.x()) &&
                wholeStampCoord(start.y())) {
                origin = QPoint(int(start.x()), int(start.y()));
                spans = lastSpans;
            } else {
                bool movable = true;
                spans = stampAt(*pen.impl(), StampShape::Line, std::array{line.p1(), line.p2()}, offset, origin,
                                RowFill{impl_->dc, clip, offset}, movable);
                lastSpans = movable ? spans : nullptr, lastStep = step;
            }
        }
        if (spans) {
            drawPainted();
            for (TCoverRect r : *spans) {
                r.x += origin.x(), r.y += origin.y();
                stamped.push_back(r);
            }
            continue;
        }
        flush();
        if (!paint) {
            QPolygonF all;
            all.reserve(count);
            for (int k = 0; k < count; ++k)
                if (std::isfinite(points[k].X) && std::isfinite(points[k].Y)) all.append(ToQt(points[k]));
            paint.emplace(*impl_, extentOf(all, pen.impl()));
            if (*paint) {
                plan = planPen(*pen.impl(), paint->Full());
                together = plan->native && plan->pen.style() == Qt::SolidLine && plan->pen.widthF() <= 1 &&
                           paint->Full().type() <= QTransform::TxTranslate;
            }
        }
        if (!*paint) continue;
        if (together) {
            painted.push_back(line);
            continue;
        }
        strokeOn(
            *paint, pen, [&](QPainter& p) { p.drawLine(line); },
            [&] {
                QPainterPath path(line.p1());
                path.lineTo(line.p2());
                return path;
            });
    }
    if (paint && *paint) drawPainted();
    flush();
    return skipped ? SetStatus(InvalidParameter) : Ok;
}

TGPStatus TGPGraphics::DrawLinesInTurn(const TGPPen& pen, const TGPPointF* points, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl() || !points || count < 2 || count % 2 != 0) return SetStatus(InvalidParameter);
    TGPStatus status = Ok;
    const auto alone = [&](std::size_t line) {
        const TGPPointF a = points[2 * line], b = points[2 * line + 1];
        if (const TGPStatus s = DrawLine(pen, a.X, a.Y, b.X, b.Y); s != Ok) status = s;
    };
    thread_local std::vector<QPointF> ends;
    ends.clear();
    for (int i = 0; i < count; ++i) ends.push_back(ToQt(points[i]));
    if (!std::all_of(ends.begin(), ends.end(),
                     [](QPointF q) { return std::isfinite(q.x()) && std::isfinite(q.y()); })) {
        for (std::size_t line = 0; line < ends.size() / 2; ++line) alone(line);
        return status;
    }
    tvgpdraw::drawLinesStamped(*impl_, *pen.impl(), ends, alone);
    return status;
}

TGPStatus TGPGraphics::DrawLineCopies(const TGPPen& pen, float x1, float y1, float x2, float y2,
                                      const TGPPointF* shifts, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl() || count < 0 || (!shifts && count > 0)) return SetStatus(InvalidParameter);
    if (!finite({x1, y1, x2, y2})) return SetStatus(InvalidParameter);
    thread_local std::vector<QPointF> moves;
    moves.clear();
    bool skipped = false;
    for (int i = 0; i < count; ++i) moves.emplace_back(shifts[i].X, shifts[i].Y);
    std::vector<int> cut;
    if (!tvgpdraw::drawLineCopiesStamped(*impl_, *pen.impl(), QLineF(x1, y1, x2, y2), moves, cut)) {
        cut.resize(std::size_t(count));
        std::iota(cut.begin(), cut.end(), 0);
    }
    // Copies of one colour blend alike in any order: those left go through the painter after.
    for (const int i : cut) {
        const TGPPointF s = shifts[i];
        skipped |= DrawLine(pen, x1 + s.X, y1 + s.Y, x2 + s.X, y2 + s.Y) != Ok;
    }
    return skipped ? SetStatus(InvalidParameter) : Ok;
}

TGPStatus TGPGraphics::DrawStrokeColumns(const TGPPen& pen, const TGPStrokeColumn* columns, int count,
                                         std::vector<int>* cut)
{
    if (!impl_) return NotMade();
    if (!pen.impl() || count < 0 || (!columns && count > 0)) return SetStatus(InvalidParameter);
    if (!tvgpdraw::strokeColumnsStamped(*impl_, *pen.impl(), std::span(columns, std::size_t(count)), cut))
        return SetStatus(NotImplemented);
    return Ok;
}

TGPStatus TGPGraphics::DrawLineI(const TGPPen& pen, int x1, int y1, int x2, int y2)
{
    return DrawLine(pen, float(x1), float(y1), float(x2), float(y2));
}


TGPStatus TGPGraphics::DrawLines(const TGPPen& pen, const TGPPointF* points, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 2) return SetStatus(InvalidParameter);
    const QPolygonF poly = polygonOf(points, count);
    if (drawStamped(*impl_, *pen.impl(), StampShape::Polyline, std::span<const QPointF>(poly.constData(), poly.size())))
        return Ok;
    const QRectF extent = extentOf(poly, pen.impl());
    const std::optional<RowFill> rows = rowFill(*impl_, extent);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { strokePolyline(p, poly, rows ? &*rows : nullptr); },
        [&] { return polygonPath(poly, false); }, extent);
}

TGPStatus TGPGraphics::DrawLinesI(const TGPPen& pen, const TPoint* points, int count)
{
    const std::vector<TGPPointF> floats = floatPoints(points, count);
    return DrawLines(pen, points ? floats.data() : nullptr, count);
}

TGPStatus TGPGraphics::DrawArcI(const TGPPen& pen, int x, int y, int width, int height, float startAngle,
                                float sweepAngle)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (width <= 0 || height <= 0 || !finite({startAngle, sweepAngle})) return SetStatus(InvalidParameter);
    const QPainterPath path = arcPath(x, y, width, height, startAngle, sweepAngle);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}

TGPStatus TGPGraphics::DrawRectangleI(const TGPPen& pen, int x, int y, int width, int height)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    const QRectF r(x, y, width, height);
    if (drawStamped(*impl_, *pen.impl(), StampShape::Rectangle, std::array{r.topLeft(), r.bottomRight()})) return Ok;
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawRect(r); },
        [&] {
            QPainterPath path;
            path.addRect(r);
            return path;
        });
}

TGPStatus TGPGraphics::DrawEllipseI(const TGPPen& pen, int x, int y, int width, int height)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    const QRectF r(x, y, width, height);
    if (ellipseStamped(*impl_, pen.impl(), nullptr, r)) return Ok;
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawEllipse(r); },
        [&] {
            QPainterPath path;
            path.addEllipse(r);
            return path;
        });
}

TGPStatus TGPGraphics::DrawPieI(const TGPPen& pen, int x, int y, int width, int height, float startAngle,
                                float sweepAngle)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (width <= 0 || height <= 0 || !finite({startAngle, sweepAngle})) return SetStatus(InvalidParameter);
    const QPainterPath path = piePath(x, y, width, height, startAngle, sweepAngle);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}

TGPStatus TGPGraphics::DrawPolygon(const TGPPen& pen, const TGPPointF* points, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 2) return SetStatus(InvalidParameter);
    const QPolygonF poly = polygonOf(points, count);
    const QRectF extent = extentOf(poly, pen.impl());
    const std::optional<RowFill> rows = rowFill(*impl_, extent);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { tvgpdraw::strokePolygon(p, poly, rows ? &*rows : nullptr); },
        [&] { return polygonPath(poly, true); }, extent);
}

TGPStatus TGPGraphics::DrawPolygonI(const TGPPen& pen, const TPoint* points, int count)
{
    const std::vector<TGPPointF> floats = floatPoints(points, count);
    return DrawPolygon(pen, points ? floats.data() : nullptr, count);
}

TGPStatus TGPGraphics::DrawPath(const TGPPen& pen, const TGPGraphicsPath& path)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!path.impl()) return SetStatus(InvalidParameter);
    const QPainterPath q = path.impl()->ToQt();
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPath(q); }, [&] { return q; });
}

TGPStatus TGPGraphics::DrawCurve2I(const TGPPen& pen, const TPoint* points, int count, float tension)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 2 || !std::isfinite(tension)) return SetStatus(InvalidParameter);
    const QPainterPath path = curvePath(points, count, tension, false);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}

TGPStatus TGPGraphics::DrawClosedCurve2I(const TGPPen& pen, const TPoint* points, int count, float tension)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 3 || !std::isfinite(tension)) return SetStatus(InvalidParameter);
    const QPainterPath path = curvePath(points, count, tension, true);
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}

// ---------- fills ----------
TGPStatus TGPGraphics::Clear(TGPColor color)
{
    if (!impl_) return NotMade();
    GraphicsPaint p(*impl_);
    if (!p) return Ok;
    // A device context has no alpha of its own: the colour lands opaque there.
    const QColor c = ToQColor(impl_->alphaTarget ? color : (color | 0xFF000000u));
    p->resetTransform();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(0, 0, p->device()->width(), p->device()->height()), c);
    return Ok;
}

TGPStatus TGPGraphics::FillRectangle(const TGPBrush& brush, float x, float y, float width, float height)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!finite({x, y, width, height})) return SetStatus(InvalidParameter);
    if (width <= 0 || height <= 0) return Ok;
    const QRectF r(x, y, width, height);
    if (fillStamped(*impl_, *brush.impl(), r)) return Ok;
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawRect(r); },
        [&] {
            QPainterPath path;
            path.addRect(r);
            return path;
        },
        r);
}

TGPStatus TGPGraphics::FillRectangleI(const TGPBrush& brush, int x, int y, int width, int height)
{
    return FillRectangle(brush, float(x), float(y), float(width), float(height));
}

TGPStatus TGPGraphics::FillPolygon(const TGPBrush& brush, const TGPPointF* points, int count, TGPFillMode fillMode)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 3) return SetStatus(InvalidParameter);
    const QPolygonF poly = polygonOf(points, count);
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawPolygon(poly, rule(fillMode)); },
        [&] { return polygonPath(poly, true, rule(fillMode)); }, extentOf(poly, nullptr));
}

TGPStatus TGPGraphics::FillPolygonI(const TGPBrush& brush, const TPoint* points, int count, TGPFillMode fillMode)
{
    const std::vector<TGPPointF> floats = floatPoints(points, count);
    return FillPolygon(brush, points ? floats.data() : nullptr, count, fillMode);
}

namespace {

// A polygon in a solid brush and a round-joined pen put straight into the rows, without setting up
// the painter: the brush and pen as the painter would take them under the rows' shift.
bool fillDrawPolygonRows(const RowFill& rows, const TGPBrush* brush, const TGPPen* pen, const TPoint* points,
                         int count)
{
    const QTransform full = QTransform::fromTranslate(rows.offset.x(), rows.offset.y());
    QBrush solid;
    if (brush && !(brush->impl()->type == BrushTypeSolidColor && brush->impl()->qtBrush(solid, full))) return false;
    std::optional<PenPlan> plan;
    if (pen) {
        if (!tvgpdraw::outlinesRoundJoined(*pen->impl())) return false;
        plan = planPen(*pen->impl(), full);
        if (!plan->native) return false;
    }
    const QColor fill = solid.color();
    if (!tvgpdraw::fillDrawPolygonRows(polygonOf(points, count), brush ? &fill : nullptr,
                                       plan ? &plan->pen : nullptr, rows))
        return false;
    if (plan) tvgpdraw::NotePaintedPen(plan->pen.widthF());
    return true;
}

}  // namespace

TGPStatus TGPGraphics::FillDrawPolygonI(const TGPBrush* brush, const TGPPen* pen, const TPoint* points, int count)
{
    if (!impl_) return NotMade();
    if ((brush && !brush->impl()) || (pen && !pen->impl())) return SetStatus(InvalidParameter);
    if (!points || count < 3) return SetStatus(InvalidParameter);
    const QRectF extent = extentOf(points, count, pen ? pen->impl() : nullptr);
    // How far the pen's outline reaches past the corners (round joins: half its width; other joins
    // up to their mitre): whatever its brush, the painter's stroke may go into the rows too.
    const TGPPen::Impl* const line = pen ? pen->impl() : nullptr;
    const double reach = !line                             ? 0.0
                         : line->join == LineJoinRound     ? line->width / 2.0
                                                           : line->width * std::max(line->miterLimit, 1.0f);
    const std::optional<RowFill> rows = rowFill(*impl_, extent, points, count, reach);
    if (rows && fillDrawPolygonRows(*rows, brush, pen, points, count)) return Ok;
    // A solid fill under a hairline outline: both into the rows.
    if (rows && line && tvgpdraw::hairlinePen(*line) && (!brush || brush->impl()->type == BrushTypeSolidColor) &&
        tvgpdraw::fillHairlinedRows(std::span(points, std::size_t(count)),
                                    brush ? std::span(points, std::size_t(count)) : std::span<const TPoint>(), count,
                                    brush ? brush->impl()->color : 0, line->color, *rows))
        return Ok;
    // A polygon inside the clip with a margin (a bar's face inside the chart's box) is drawn
    // without it: the same pixels, and no clip shape rasterised for it.
    GraphicsPaint p(*impl_, extent);
    if (!p) return Ok;
    const QPolygonF poly = polygonOf(points, count);
    const auto path = [&] { return polygonPath(poly, true); };
    if (brush) {
        const TGPBrush::Impl& b = *brush->impl();
        QBrush solid;
        if (!(rows && b.type == BrushTypeSolidColor && b.qtBrush(solid, p.Full()) &&
              tvgpdraw::fillPolygonRows(*p, poly, solid, *rows))) {
            const QPolygonF filled = reachable(poly, p);
            fillOn(p, *brush, [&](QPainter& painter) { painter.drawPolygon(filled); }, path);
        }
    }
    if (pen)
        strokeOn(p, *pen, [&](QPainter& painter) { tvgpdraw::strokePolygon(painter, poly, rows ? &*rows : nullptr); },
                 path);
    return Ok;
}

TGPStatus TGPGraphics::FillHairlinedQuadsI(std::span<const TGPHairlinedQuad> quads, const TGPPen& pen)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    const TGPPen::Impl& line = *pen.impl();
    const bool hairline = tvgpdraw::hairlinePen(line);
    // The hairline reaches half a pixel past the corners. Rows that take all the quads together
    // take each one (a clip holding them all holds each).
    std::optional<RowFill> all;
    if (hairline && quads.size() > 1) {
        thread_local std::vector<TPoint> corners;
        corners.clear();
        for (const TGPHairlinedQuad& quad : quads) corners.insert(corners.end(), quad.corners, quad.corners + 4);
        const int count = static_cast<int>(corners.size());
        all = rowFill(*impl_, extentOf(corners.data(), count, &line), corners.data(), count, 0.5);
    }
    std::optional<TGPSolidBrush> brush;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        if (all) {
            // A run of quads into the rows, up to one they refuse: that one to the painter.
            i += tvgpdraw::fillHairlinedQuadRunRows(quads.subspan(i), line.color, *all);
            if (i == quads.size()) break;
        } else if (hairline) {
            const TGPHairlinedQuad& quad = quads[i];
            const std::span<const TPoint> pieces(&quad.pieces[0][0],
                                                 std::size_t(std::clamp(quad.fillPieces, 0, 2) * 4));
            if (const std::optional<RowFill> rows = rowFill(*impl_, extentOf(quad.corners, 4, &line), quad.corners, 4,
                                                            0.5);
                rows && tvgpdraw::fillHairlinedQuadRows(quad.corners, pieces, quad.color, line.color, *rows))
                continue;
        }
        const TGPHairlinedQuad& quad = quads[i];
        if (!brush) brush.emplace(quad.color);
        brush->SetColor(quad.color);
        FillDrawPolygonI(&*brush, &pen, quad.corners, 4);
    }
    return Ok;
}

namespace {

// The rows for an upright line between ends in a hairline pen: they hold those of every polygon
// on it. Its sides are written into the two pixel columns beside the line and the rows between
// its ends, without joins: a pixel past them is all they reach, whatever the pen's join.
std::optional<RowFill> uprightLineRows(TGPGraphics::Impl& g, const TPoint (&ends)[2])
{
    return rowFill(g, extentOf(ends, 2, nullptr).adjusted(-1, -1, 1, 1), ends, 2, 1);
}

}  // namespace

bool TGPGraphics::UprightHairlineSidesI(const TGPBrush* brush, const TGPPen& pen, const TPoint (&ends)[2], int from,
                                        int to, int times)
{
    if (!impl_ || !pen.impl() || (brush && !brush->impl()) || ends[0].X != ends[1].X) return false;
    // The rows are cleared for the line between the ends.
    const auto [top, bottom] = std::minmax(ends[0].Y, ends[1].Y);
    if (std::min(from, to) < top || std::max(from, to) > bottom) return false;
    const TGPPen::Impl& line = *pen.impl();
    if (!tvgpdraw::hairlinePen(line) || (brush && brush->impl()->type != BrushTypeSolidColor)) return false;
    const std::optional<RowFill> rows = uprightLineRows(*impl_, ends);
    return rows && tvgpdraw::uprightHairlineRows(ends, from, to, times, brush ? &brush->impl()->color : nullptr,
                                                 line.color, *rows);
}

bool TGPGraphics::UprightHairlinePolygonI(const TGPBrush* brush, const TGPPen& pen, std::span<const TPoint> points,
                                          TGPHeldSides* held)
{
    if (points.size() < 3) return false;
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
    const TPoint ends[2] = {*low, *high};
    if (!impl_ || !pen.impl() || (brush && !brush->impl()) ||
        !std::all_of(points.begin(), points.end(), [&](const TPoint& p) { return p.X == ends[0].X; }))
        return false;
    const TGPPen::Impl& line = *pen.impl();
    if (!tvgpdraw::hairlinePen(line) || (brush && brush->impl()->type != BrushTypeSolidColor)) return false;
    const std::optional<RowFill> rows = uprightLineRows(*impl_, ends);
    return rows && tvgpdraw::uprightHairlinePolygonRows(points, brush ? &brush->impl()->color : nullptr, line.color,
                                                        *rows, held);
}

bool TGPGraphics::StrikeHeldSides(const TGPPen& pen, const TPoint (&ends)[2], TGPHeldSides& held)
{
    if (!impl_ || !pen.impl() || ends[0].X != ends[1].X) return false;
    const TGPPen::Impl& line = *pen.impl();
    if (!tvgpdraw::hairlinePen(line)) return false;
    const std::optional<RowFill> rows = uprightLineRows(*impl_, ends);
    return rows && tvgpdraw::strikeHeldSides(ends, held, *rows);
}

TGPStatus TGPGraphics::FillDrawPolygonRunI(TGPSolidBrush& brush, const TGPColor* colors, const TGPPen* pen,
                                           const TPoint* points, int perPolygon, int polygons)
{
    if (!impl_) return NotMade();
    if (!brush.impl() || (pen && !pen->impl())) return SetStatus(InvalidParameter);
    if (polygons <= 0) return Ok;
    if (!points || !colors || perPolygon < 3) return SetStatus(InvalidParameter);
    if (pen && impl_->Antialias() && tvgpdraw::outlinesInRows(*pen->impl())) {
        for (int i = 0; i < polygons; ++i) {
            brush.SetColor(colors[i]);
            FillDrawPolygonI(&brush, pen, points + static_cast<std::ptrdiff_t>(i) * perPolygon, perPolygon);
        }
        return Ok;
    }
    GraphicsPaint p(*impl_, extentOf(points, perPolygon * polygons, pen ? pen->impl() : nullptr));
    if (!p) return Ok;
    QPolygonF poly(perPolygon);
    const auto at = [&](int i) {
        const TPoint* first = points + static_cast<std::ptrdiff_t>(i) * perPolygon;
        for (int k = 0; k < perPolygon; ++k) poly[k] = QPointF(first[k].X, first[k].Y);
    };
    // A pen the painter strokes itself is set once and each polygon filled and outlined in one
    // call (the painter fills, then strokes, as the two calls would).
    if (const PenPlan plan = pen ? planPen(*pen->impl(), p.Full()) : PenPlan{}; plan.native) {
        p->setPen(pen ? plan.pen : QPen(Qt::NoPen));
        const TGPPen::Impl* penImpl = pen ? pen->impl() : nullptr;
        for (int i = 0; i < polygons; ++i) {
            at(i);
            const TPoint* first = points + static_cast<std::ptrdiff_t>(i) * perPolygon;
            p.ClipFor(p.Full().mapRect(extentOf(first, perPolygon, penImpl)));
            // A colour repeated keeps the painter's brush: a new one costs the painter a brush set-up.
            if (i == 0 || colors[i] != colors[i - 1]) p->setBrush(ToQColor(colors[i]));
            p->drawPolygon(poly);
        }
        brush.SetColor(colors[polygons - 1]);
        return Ok;
    }
    const auto native = [&](QPainter& painter) { painter.drawPolygon(poly); };
    const auto path = [&] { return polygonPath(poly, true); };
    for (int i = 0; i < polygons; ++i) {
        at(i);
        brush.SetColor(colors[i]);
        fillOn(p, brush, native, path);
        strokeOn(p, *pen, native, path);
    }
    return Ok;
}

TGPStatus TGPGraphics::FillEllipse(const TGPBrush& brush, float x, float y, float width, float height)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!finite({x, y, width, height})) return SetStatus(InvalidParameter);
    const QRectF r(x, y, width, height);
    if (ellipseStamped(*impl_, nullptr, brush.impl(), r)) return Ok;
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawEllipse(r); },
        [&] {
            QPainterPath path;
            path.addEllipse(r);
            return path;
        });
}

TGPStatus TGPGraphics::FillEllipseI(const TGPBrush& brush, int x, int y, int width, int height)
{
    return FillEllipse(brush, float(x), float(y), float(width), float(height));
}

TGPStatus TGPGraphics::FillPieI(const TGPBrush& brush, int x, int y, int width, int height, float startAngle,
                                float sweepAngle)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (width <= 0 || height <= 0 || !finite({startAngle, sweepAngle})) return SetStatus(InvalidParameter);
    const QPainterPath path = piePath(x, y, width, height, startAngle, sweepAngle);
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}

TGPStatus TGPGraphics::FillDrawPieI(const TGPBrush* brush, const TGPPen* pen, int x, int y, int width, int height,
                                    float startAngle, float sweepAngle)
{
    if (!impl_) return NotMade();
    if ((brush && !brush->impl()) || (pen && !pen->impl())) return SetStatus(InvalidParameter);
    if (width <= 0 || height <= 0 || !finite({startAngle, sweepAngle})) return SetStatus(InvalidParameter);
    const QPainterPath path = piePath(x, y, width, height, startAngle, sweepAngle);
    GraphicsPaint p(*impl_);
    if (!p) return Ok;
    const auto native = [&](QPainter& painter) { painter.drawPath(path); };
    const auto pathOf = [&] { return path; };
    // A brush and a pen the painter draws itself go in one call: the painter fills, then strokes,
    // as the two calls would, but builds the figure once.
    QBrush qb;
    if (brush && pen) {
        const TGPBrush::Impl& b = *brush->impl();
        if (const PenPlan plan = planPen(*pen->impl(), p.Full());
            plan.native && b.qtBrush(qb, p.Full()) && b.type != BrushTypeTextureFill) {
            p->setPen(plan.pen);
            p->setBrush(qb);
            native(*p);
            return Ok;
        }
    }
    if (brush) fillOn(p, *brush, native, pathOf);
    if (pen) strokeOn(p, *pen, native, pathOf);
    return Ok;
}

TGPStatus TGPGraphics::FillPath(const TGPBrush& brush, const TGPGraphicsPath& path)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!path.impl()) return SetStatus(InvalidParameter);
    const QPainterPath q = path.impl()->ToQt();
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawPath(q); }, [&] { return q; });
}

TGPStatus TGPGraphics::FillClosedCurve2I(const TGPBrush& brush, const TPoint* points, int count, float tension,
                                         TGPFillMode fillMode)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 3 || !std::isfinite(tension)) return SetStatus(InvalidParameter);
    const QPainterPath path = curvePath(points, count, tension, true, rule(fillMode));
    return fillWith(
        *impl_, brush, [&](QPainter& p) { p.drawPath(path); }, [&] { return path; });
}


// ---------- images ----------
TGPStatus TGPGraphics::DrawImageI(const TGPImage& image, int x, int y)
{
    return DrawImageRectRectI(image, x, y, int(image.GetWidth()), int(image.GetHeight()), 0, 0, int(image.GetWidth()),
                              int(image.GetHeight()));
}

TGPStatus TGPGraphics::DrawImageRectI(const TGPImage& image, int x, int y, int width, int height)
{
    return DrawImageRectRectI(image, x, y, width, height, 0, 0, int(image.GetWidth()), int(image.GetHeight()));
}

// An opaque 32-bit bitmap stretched without smoothing at whole device pixels, on a surface whose
// pixels can be written: sampled into the rows as the painter samples it. False when it must go
// through the painter.
static bool stretchedIntoRows(TGPGraphics::Impl& g, const TGPImage& image, const QRect& dst, const QRect& src)
{
    if (g.interpolation != InterpolationModeNearestNeighbor || image.impl()->type == ImageTypeMetafile) return false;
    if (!g.dc || (g.hasClip && !g.clipIsRect) || dst.width() <= 0 || dst.height() <= 0) return false;
    const QImage img = tvgdiplus::ImageForDrawing(*image.impl());
    if (img.format() != QImage::Format_RGB32) return false;
    QPoint shift;
    const QTransform toDC = g.ToDC();
    if (toDC.type() > QTransform::TxTranslate || !DCRowShift(*g.dc, shift)) return false;
    const QRectF dev = toDC.mapRect(QRectF(dst)).translated(shift);
    if (!wholeStampCoord(dev.left()) || !wholeStampCoord(dev.top()) || !wholeStampCoord(dev.right()) ||
        !wholeStampCoord(dev.bottom()))
        return false;
    QRect clip(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    if (g.hasClip) {
        const QRectF c = g.clipRect.translated(shift);
        if (!wholeStampCoord(c.left()) || !wholeStampCoord(c.top()) || !wholeStampCoord(c.right()) ||
            !wholeStampCoord(c.bottom()))
            return false;
        clip = c.toRect();
    }
    return DCStretchRows(*g.dc, dev.toRect(), img, src, clip, true);
}

TGPStatus TGPGraphics::DrawImageRectRectI(const TGPImage& image, int dstX, int dstY, int dstWidth, int dstHeight,
                                          int srcX, int srcY, int srcWidth, int srcHeight, TGPUnit srcUnit,
                                          const TGPImageAttributes* attributes)
{
    if (!impl_) return NotMade();
    if (!image.impl() || srcUnit != UnitPixel) return SetStatus(InvalidParameter);
    if (dstWidth == 0 || dstHeight == 0 || srcWidth <= 0 || srcHeight <= 0) return Ok;
    if (!attributes && stretchedIntoRows(*impl_, image, QRect(dstX, dstY, dstWidth, dstHeight),
                                         QRect(srcX, srcY, srcWidth, srcHeight)))
        return Ok;
    GraphicsPaint p(*impl_);
    if (!p) return Ok;
    // Images stay on the pixel grid whatever the pixel offset mode.
    p->setWorldTransform(impl_->ToDC() * p.Base());
    QRectF src(srcX, srcY, srcWidth, srcHeight);
    const QRectF dst(dstX, dstY, dstWidth, dstHeight);
    const TGPColorMatrix* matrix = tvgdiplus::BitmapMatrix(attributes);
    float alpha = 1;
    // A metafile plays as vectors (a recording surface records them as such) unless its colours
    // change.
    if (image.impl()->type == ImageTypeMetafile && (!matrix || tvgdiplus::AlphaOnly(*matrix, alpha))) {
        p->setOpacity(std::clamp(alpha, 0.0f, 1.0f));
        tvgdiplus::PlayMetafile(*image.impl(), *p, dst, src);
        return Ok;
    }
    QImage img = tvgdiplus::ImageForDrawing(*image.impl());
    if (img.isNull()) return Ok;
    if (matrix) {
        if (tvgdiplus::AlphaOnly(*matrix, alpha))
            p->setOpacity(std::clamp(alpha, 0.0f, 1.0f));
        else {
            img = tvgdiplus::ApplyColorMatrix(img.copy(src.toAlignedRect()), *matrix);
            src.moveTo(0, 0);
        }
    }
    p->drawImage(dst, img, src);
    return Ok;
}
