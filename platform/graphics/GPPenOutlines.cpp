// How the antialiased graphics' pens stroke: natively with the painter's pen where it can, else
// as an outline (dashes, differing or triangular caps, pen brushes) the layer fills.
#include <QPainterPathStroker>
#include <cmath>
#include <utility>

#include "platform/graphics/GPDraw_p.h"

namespace tvgpdraw {

// The graphics' colours carry their alpha (DeviceContext_p.h has the GDI colour's, without).
using tvgdiplus::ToQColor;

namespace {

Qt::PenCapStyle qtCap(TGPLineCap cap)
{
    switch (cap) {
    case LineCapSquare:
    case LineCapSquareAnchor: return Qt::SquareCap;
    case LineCapRound:
    case LineCapRoundAnchor: return Qt::RoundCap;
    default: return Qt::FlatCap;
    }
}

QList<qreal> dashPattern(const TGPPen::Impl& pen)
{
    switch (pen.dashStyle) {
    case DashStyleDash: return {3, 1};
    case DashStyleDot: return {1, 1};
    case DashStyleDashDot: return {3, 1, 1, 1};
    case DashStyleDashDotDot: return {3, 1, 1, 1, 1, 1};
    case DashStyleCustom: return QList<qreal>(pen.pattern.begin(), pen.pattern.end());
    default: return {};
    }
}

void addCap(QPainterPath& out, CapShape shape, QPointF end, QPointF outward, double h)
{
    const double len = std::hypot(outward.x(), outward.y());
    if (shape == CapShape::Flat || len == 0) return;
    const QPointF d = outward / len * h, n(-d.y(), d.x());
    switch (shape) {
    case CapShape::Square: out.addPolygon(QPolygonF({end + n, end + n + d, end - n + d, end - n, end + n})); break;
    case CapShape::Round: out.addEllipse(end, h, h); break;
    default: out.addPolygon(QPolygonF({end + n, end + d, end - n, end + n})); break;
    }
}

}  // namespace

CapShape capShape(TGPLineCap cap)
{
    switch (cap) {
    case LineCapSquare:
    case LineCapSquareAnchor: return CapShape::Square;
    case LineCapRound:
    case LineCapRoundAnchor: return CapShape::Round;
    case LineCapTriangle:
    case LineCapDiamondAnchor:
    case LineCapArrowAnchor: return CapShape::Triangle;
    default: return CapShape::Flat;
    }
}



// How a pen strokes under the full transform (world units to device pixels).
PenPlan planPen(const TGPPen::Impl& pen, const QTransform& full)
{
    PenPlan plan;
    const double scale = std::sqrt(std::abs(full.determinant()));
    const bool hairline = !(pen.width * scale >= 1.0);  // at least a pixel wide, as the platform draws
    QBrush brush(ToQColor(pen.color));
    if (pen.brush && !pen.brush->qtBrush(brush, full)) plan.rasterBrush = pen.brush.get();
    plan.pen = QPen(brush, hairline ? 0.0 : pen.width);
    plan.pen.setCosmetic(hairline);
    plan.halfWidth = hairline ? 0.5 / std::max(scale, 1e-9) : pen.width / 2.0;
    switch (pen.join) {
    case LineJoinBevel: plan.pen.setJoinStyle(Qt::BevelJoin); break;
    case LineJoinRound: plan.pen.setJoinStyle(Qt::RoundJoin); break;
    case LineJoinMiterClipped: plan.pen.setJoinStyle(Qt::SvgMiterJoin); break;
    default: plan.pen.setJoinStyle(Qt::MiterJoin); break;
    }
    plan.pen.setMiterLimit(pen.miterLimit);
    const QList<qreal> dashes = dashPattern(pen);
    if (!dashes.isEmpty()) {
        plan.pen.setDashPattern(dashes);
        // Dashes take the dash cap at both ends; Qt has no triangle, the round cap is nearest.
        plan.pen.setCapStyle(pen.dashCap == DashCapFlat ? Qt::FlatCap : Qt::RoundCap);
    } else if (hairline || (pen.startCap == pen.endCap && capShape(pen.startCap) != CapShape::Triangle)) {
        plan.pen.setCapStyle(qtCap(pen.startCap));
    } else {
        plan.pen.setCapStyle(Qt::FlatCap);
        plan.capsByLayer = true;
    }
    plan.native = !plan.capsByLayer && !plan.rasterBrush;
    return plan;
}


namespace {
thread_local double widestPen = 0;
}  // namespace

void NotePaintedPen(double width) { widestPen = std::max(widestPen, width); }
double TakeWidestPaintedPen() { return std::exchange(widestPen, 0.0); }

void narrowRoundPen(PenPlan& plan, const QTransform& full, const QSize& surface, QPointF start)
{
    QPen& pen = plan.pen;
    if (pen.style() != Qt::SolidLine || pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin ||
        pen.isCosmetic() || full.type() > QTransform::TxScale || std::abs(full.m11()) != std::abs(full.m22()))
        return;
    const double scale = std::abs(full.m11());
    const QPointF at = full.map(start);
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || !(scale > 0)) return;
    // A round stroke covers every point within half its width of its figure, so every pixel of the
    // surface within that of where the figure starts: half the width past the farthest corner (a
    // pixel and more to spare) leaves every pixel whole under it, as the wider pen does.
    double reach = 0;
    for (const QPointF corner : {QPointF(0, 0), QPointF(surface.width(), 0), QPointF(0, surface.height()),
                                 QPointF(surface.width(), surface.height())})
        reach = std::max(reach, std::hypot(corner.x() - at.x(), corner.y() - at.y()));
    const double half = reach + 2;
    if (!(pen.widthF() * scale / 2 > half)) return;
    pen.setWidthF(2 * half / scale);
    plan.halfWidth = half / scale;
}

// The outline of a stroke as a filled shape (world units), caps included.
QPainterPath strokeOutline(const TGPPen::Impl& pen, const PenPlan& plan, const QPainterPath& path)
{
    QPainterPathStroker stroker(plan.pen);
    stroker.setWidth(plan.halfWidth * 2);
    QPainterPath out = stroker.createStroke(path);
    out.setFillRule(Qt::WindingFill);
    if (!plan.capsByLayer) return out;
    for (const QPolygonF& poly : path.toSubpathPolygons()) {
        if (poly.size() < 2 || poly.front() == poly.back()) continue;  // closed figures have no ends
        qsizetype a = 1;
        while (a < poly.size() - 1 && poly[a] == poly[0]) ++a;
        qsizetype b = poly.size() - 2;
        while (b > 0 && poly[b] == poly.back()) --b;
        addCap(out, capShape(pen.startCap), poly[0], poly[0] - poly[a], plan.halfWidth);
        addCap(out, capShape(pen.endCap), poly.back(), poly.back() - poly[b], plan.halfWidth);
    }
    return out;
}

}  // namespace tvgpdraw
