// Drawing of the antialiased graphics: strokes, fills, text and images. Pens and brushes that Qt
// can express draw through the painter directly; the rest (separate start and end caps, path
// gradients of any outline) go through outlines filled by the layer.
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainterPathStroker>
#include <QStringList>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/graphics/GPGraphics.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/NumberGlyphs_p.h"
#include "platform/graphics/PolygonCover_p.h"

using tvgdiplus::GraphicsPaint;
using tvgdiplus::ToQColor;
using tvgdiplus::ToQt;

namespace {

// ---------- pens ----------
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

// The cap shapes Qt has no pen for: triangles, and start and end caps that differ.
enum class CapShape { Flat, Square, Round, Triangle };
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

struct PenPlan {
    QPen pen;
    bool native = true;                           // the painter strokes with pen
    bool capsByLayer = false;                     // start and end caps added as shapes
    const TGPBrush::Impl* rasterBrush = nullptr;  // a pen brush the layer fills itself
    double halfWidth = 0.5;                       // world units
};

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

}  // namespace

// Strokes: native draws with the painter's pen; pathOf gives the figure for the layer's outline.
template <class Native, class PathOf>
static void strokeOn(const GraphicsPaint& p, const TGPPen& pen, Native native, PathOf pathOf)
{
    const PenPlan plan = planPen(*pen.impl(), p.Full());
    if (plan.native) {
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

bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

Qt::FillRule rule(TGPFillMode mode) { return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill; }

}  // namespace

// ---------- stamped outlines ----------
namespace {

// What an antialiased stroke leaves of a small figure made of lines along the axes (a grid or
// tick line, a bevel, a frame): the coverage of the pixels around it at whole device coordinates,
// as rectangles from its first point. The painter's stroke is the same wherever such a figure
// lies, so it is learned once from the painter itself and then written straight into the surface
// (a chart draws dozens of them every frame, and the painter's set-up and stroker cost far more
// than their pixels).
enum class StampShape { Line, Polyline, Rectangle };

struct StampKey {
    float width;
    TGPLineCap startCap, endCap;
    TGPLineJoin join;
    float miterLimit;
    StampShape shape;
    std::vector<QPoint> steps;  // the figure's points from its first (a rectangle: its size)
    bool operator==(const StampKey&) const = default;
};

// Looked up for every stamped figure, hundreds a frame: a multiply and a rotation per field.
struct StampHash {
    std::size_t operator()(const StampKey& k) const
    {
        std::uint64_t h = 0;
        const auto mix = [&h](std::uint64_t v) { h = std::rotl((h ^ v) * 0x9E3779B97F4A7C15ull, 29); };
        mix(std::bit_cast<std::uint32_t>(k.width) | std::uint64_t(std::bit_cast<std::uint32_t>(k.miterLimit)) << 32);
        mix(std::uint64_t(k.startCap) | std::uint64_t(k.endCap) << 8 | std::uint64_t(k.join) << 16 |
            std::uint64_t(k.shape) << 24);
        for (const QPoint& s : k.steps) mix(std::uint32_t(s.x()) | std::uint64_t(std::uint32_t(s.y())) << 32);
        return h;
    }
};

// Where a line's pixels may be blended into the rows of the context's bitmap (see rowTarget):
// the context and the clip in device pixels.
struct RowFill {
    TDeviceContext* dc;
    QRect clip;
};

void strokePolyline(QPainter& p, const QPolygonF& poly, const RowFill* rows = nullptr);

// The painter's own drawing of a stamped figure, as the layer draws it unstamped.
void strokeFigure(QPainter& p, StampShape shape, const QPolygonF& poly)
{
    switch (shape) {
    case StampShape::Line: p.drawLine(poly[0], poly[1]); break;
    case StampShape::Rectangle: p.drawRect(QRectF(poly[0], poly[1])); break;
    case StampShape::Polyline: strokePolyline(p, poly); break;
    }
}

// A stamp's partly covered one-pixel columns with the column on their right, row by row: a line one
// pixel wide along the rows lies half in two columns, whose levels the painter rounds apart (127
// and 128), so they are two runs; paired up, both are blended in one pass down the rows
// (DCBlendRects takes two such runs in turn, at the same rows, as one). A stamp's runs never
// overlap, so their order is free.
std::vector<TCoverRect> pairColumns(const std::vector<TCoverRect>& spans)
{
    const auto partColumn = [](const TCoverRect& r) { return r.width == 1 && r.cover > 0 && r.cover < 255; };
    std::map<std::pair<int, int>, int> pixels;  // (x, y) -> cover of the partly covered columns
    std::vector<TCoverRect> out;
    for (const TCoverRect& r : spans) {
        if (!partColumn(r)) {
            out.push_back(r);
            continue;
        }
        for (int y = r.y; y < r.y + r.height; ++y) pixels[{r.x, y}] = r.cover;
    }
    // Pixels by column, then row: each one's partner to the right, then runs of equal levels.
    while (!pixels.empty()) {
        const auto [x, y] = pixels.begin()->first;
        const int cover = pixels.begin()->second;
        const auto right = pixels.find({x + 1, y});
        const int partner = right != pixels.end() ? right->second : 0;
        int height = 0;
        for (;; ++height) {
            const auto left = pixels.find({x, y + height});
            if (left == pixels.end() || left->second != cover) break;
            const auto next = pixels.find({x + 1, y + height});
            if ((next != pixels.end() ? next->second : 0) != partner) break;
        }
        for (int k = 0; k < height; ++k) {
            pixels.erase({x, y + k});
            if (partner) pixels.erase({x + 1, y + k});
        }
        out.push_back({x, y, 1, height, cover});
        if (partner) out.push_back({x + 1, y, 1, height, partner});
    }
    return out;
}

// The painter's stroke of a figure, learned from a scratch image: runs of one coverage along the
// rows, joined with the same run of the row above.
std::vector<TCoverRect> learnStamp(const StampKey& key, const TGPPen::Impl& penShape)
{
    QRect extent;
    for (const QPoint& s : key.steps) extent |= QRect(s, QSize(1, 1));
    extent |= QRect(0, 0, 1, 1);
    const int margin = int(std::ceil(key.width)) + 2;
    QImage scratch(extent.width() + 2 * margin, extent.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    const QPoint start(margin - extent.left(), margin - extent.top());
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen = planPen(penShape, QTransform()).pen;
        pen.setColor(Qt::white);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPolygonF poly;
        poly.append(QPointF(start));
        for (const QPoint& s : key.steps) poly.append(QPointF(start + s));
        strokeFigure(p, key.shape, poly);
    }
    std::vector<TCoverRect> spans;
    std::vector<std::size_t> above, here;  // the rectangles reaching the row above, and this one
    const int width = scratch.width(), height = scratch.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        here.clear();
        for (int x = 0; x < width;) {
            const int cover = qAlpha(row[x]);
            int end = x + 1;
            while (end < width && qAlpha(row[end]) == cover) ++end;
            const TCoverRect run{x - start.x(), y - start.y(), end - x, 1, cover};
            x = end;
            if (!cover) continue;
            const auto same = std::find_if(above.begin(), above.end(), [&](std::size_t i) {
                return spans[i].x == run.x && spans[i].width == run.width && spans[i].cover == run.cover;
            });
            if (same != above.end()) {
                ++spans[*same].height;
                here.push_back(*same);
            } else {
                here.push_back(spans.size());
                spans.push_back(run);
            }
        }
        std::swap(above, here);
    }
    return pairColumns(spans);
}

// A rectangle's outline is the same all along its sides away from the corners: one wider or taller
// than a reference is that reference's stamp with its middle column or row repeated, so the bars
// of a chart, a new height each, need no stroke of their own. The column and row lie this far
// from the reference's first corner, the reference twice as far across (the corners of pens up to
// a pixel reach two pixels).
constexpr int StretchAt = 8, StretchedFrom = 2 * StretchAt + 1;

QSize stretchedBy(const StampKey& key)
{
    if (key.shape != StampShape::Rectangle) return {};
    const QPoint size = key.steps[0];
    return {std::max(size.x() - StretchedFrom, 0), std::max(size.y() - StretchedFrom, 0)};
}

void stretchStamp(const std::vector<TCoverRect>& from, QSize by, std::vector<TCoverRect>& to)
{
    to.clear();
    for (TCoverRect r : from) {
        if (r.x > StretchAt)
            r.x += by.width();
        else if (r.x + r.width > StretchAt)
            r.width += by.width();
        if (r.y > StretchAt)
            r.y += by.height();
        else if (r.y + r.height > StretchAt)
            r.height += by.height();
        to.push_back(r);
    }
}

// The coverage of each pixel the rectangles reach, for comparing two stamps however their runs join.
std::vector<std::pair<std::pair<int, int>, int>> coverageOf(const std::vector<TCoverRect>& spans)
{
    std::vector<std::pair<std::pair<int, int>, int>> pixels;
    for (const TCoverRect& r : spans)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) pixels.push_back({{y, x}, r.cover});
    std::sort(pixels.begin(), pixels.end());
    return pixels;
}

const std::vector<TCoverRect>& stamp(const StampKey& key, const TGPPen::Impl& penShape)
{
    struct Learned {
        std::vector<TCoverRect> spans;
        bool stretches = false;  // a reference whose stretch was found the same as the painter's stroke
    };
    thread_local std::unordered_map<StampKey, Learned, StampHash> stamps;
    thread_local std::vector<TCoverRect> stretched;
    const QSize by = stretchedBy(key);
    // The reference size of a stretched rectangle; other figures are looked up as they come.
    thread_local StampKey reference;
    if (!by.isNull()) {
        reference = key;
        reference.steps[0] -= QPoint(by.width(), by.height());
    }
    const StampKey& lookup = by.isNull() ? key : reference;
    // The stamps last looked up, by their hash's low bits, in front of the map: most figures of a
    // frame are a few shapes drawn again and again (candles, ticks), and the map's own look-up
    // (its prime modulus, its chain) cost more than many a figure's pixels. The map's entries stay
    // where they are until it is cleared.
    using Entry = std::pair<const StampKey, Learned>;
    struct Recent {
        std::size_t hash = 0;
        const Entry* entry = nullptr;
    };
    thread_local std::array<Recent, 256> recent;
    const auto clearAll = [] {
        stamps.clear();
        recent.fill({});
    };
    const std::size_t hash = StampHash{}(lookup);
    Recent& slot = recent[hash % recent.size()];
    const Entry* found = slot.entry && slot.hash == hash && slot.entry->first == lookup ? slot.entry : nullptr;
    if (!found) {
        if (const auto at = stamps.find(lookup); at != stamps.end()) found = &*at;
    }
    if (!found) {
        // Bounded: a chart's axes, frames and bar outlines need a few hundred, but a dense line's
        // columns give a stamp per segment length up and down the plot, about a thousand on a large
        // chart; fewer places than that were cleared and learned again every frame.
        if (stamps.size() >= 4096) clearAll();
        Learned learned{learnStamp(lookup, penShape)};
        if (lookup.shape == StampShape::Rectangle &&
            (lookup.steps[0].x() == StretchedFrom || lookup.steps[0].y() == StretchedFrom)) {
            // Checked once against the painter at a larger size.
            const QSize probe(lookup.steps[0].x() == StretchedFrom ? 3 : 0, lookup.steps[0].y() == StretchedFrom ? 3 : 0);
            StampKey larger = lookup;
            larger.steps[0] += QPoint(probe.width(), probe.height());
            stretchStamp(learned.spans, probe, stretched);
            learned.stretches = coverageOf(stretched) == coverageOf(learnStamp(larger, penShape));
        }
        found = &*stamps.emplace(lookup, std::move(learned)).first;
    }
    slot = {hash, found};
    if (by.isNull()) return found->second.spans;
    if (!found->second.stretches) {
        // Learned at its own size.
        auto own = stamps.find(key);
        if (own == stamps.end()) {
            if (stamps.size() >= 4096) clearAll();
            own = stamps.emplace(key, Learned{learnStamp(key, penShape)}).first;
        }
        return own->second.spans;
    }
    stretchStamp(found->second.spans, by, stretched);
    return stretched;
}

bool wholeStampCoord(double v) { return v == std::floor(v) && std::abs(v) < 1e7; }

}  // namespace

// Where a figure written straight into a bitmap's rows lands: the device shift as GraphicsPaint
// makes it (antialiased: half-pixel shift unless the offset mode puts pixel centres half-way), a
// translation only, and the graphics' clip in device pixels. False when the surface, the transform
// or the clip leaves the figure to the painter.
static bool rowTarget(TGPGraphics::Impl& g, QPointF& offset, QRect& clip)
{
    if (!g.dc || !g.Antialias() || (g.hasClip && !g.clipIsRect)) return false;
    QPoint shift;
    const QTransform toDC = g.ToDC();
    if (toDC.type() > QTransform::TxTranslate || !DCRowShift(*g.dc, shift)) return false;
    const double half = g.HalfPixel() ? 0.5 : 0.0;
    offset = QPointF(toDC.dx() + half + shift.x(), toDC.dy() + half + shift.y());
    clip = QRect(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    if (g.hasClip) {
        const QRectF c = g.clipRect.translated(shift);
        if (!wholeStampCoord(c.left()) || !wholeStampCoord(c.top()) || !wholeStampCoord(c.right()) ||
            !wholeStampCoord(c.bottom()))
            return false;
        clip = QRect(QPoint(int(c.left()), int(c.top())), QPoint(int(c.right()) - 1, int(c.bottom()) - 1));
    }
    return true;
}

static bool stampsWith(const TGPPen::Impl& pen)
{
    return !pen.brush && qAlpha(pen.color) == 255 && pen.dashStyle == DashStyleSolid;
}

// The learned stamp of a figure shifted by offset into device pixels, and where it goes; none when
// the figure must go through the painter.
static const std::vector<TCoverRect>* stampAt(const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure,
                                              QPointF offset, QPoint& origin)
{
    if (!stampsWith(pen)) return nullptr;
    if (figure.size() < 2 || figure.size() > 8) return nullptr;
    // Wider figures than lines have curved ends and joins, whose flattening is not quite the same
    // at every place.
    if (shape != StampShape::Line && pen.width > 1) return nullptr;
    QPoint dev[8];
    for (std::size_t i = 0; i < figure.size(); ++i) {
        const QPointF q = figure[i] + offset;
        if (!wholeStampCoord(q.x()) || !wholeStampCoord(q.y())) return nullptr;
        dev[i] = QPoint(int(q.x()), int(q.y()));
    }
    origin = dev[0];
    // The key of every figure drawn is made in one place whose points keep their room: candles,
    // ticks and grid lines come here hundreds of times a frame.
    thread_local StampKey key;
    key.steps.clear();
    for (std::size_t i = 1; i < figure.size(); ++i) {
        const QPoint step = dev[i] - origin;
        if (std::max(std::abs(step.x()), std::abs(step.y())) > 4096) return nullptr;
        key.steps.push_back(step);
    }
    if (shape == StampShape::Rectangle) {
        if (key.steps[0].x() <= 0 || key.steps[0].y() <= 0) return nullptr;
    } else {
        for (std::size_t i = 1; i < figure.size(); ++i) {
            const QPoint d = dev[i] - dev[i - 1];
            if ((d.x() != 0) == (d.y() != 0)) return nullptr;  // along one axis, with a length
        }
    }
    // Caps the painter's pen cannot draw go through the layer's outlines (planPen, at scale 1).
    const bool hairline = !(pen.width >= 1.0f);
    if (!hairline && (pen.startCap != pen.endCap || capShape(pen.startCap) == CapShape::Triangle)) return nullptr;
    key.width = pen.width;
    key.startCap = pen.startCap;
    key.endCap = pen.endCap;
    key.join = pen.join;
    key.miterLimit = pen.miterLimit;
    key.shape = shape;
    return &stamp(key, pen);
}

// A solid opaque figure along the axes at whole device coordinates, antialiased, on a surface
// whose pixels can be written: drawn from its learned stamp. False when it must go through the
// painter. Polylines are lines of up to 8 points, each along an axis. Where a figure's strokes
// overlap (a rectangle's corner) the stamp blends the pixel once with their joint coverage, the
// painter once per stroke: the two may differ by a level there.
static bool drawStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure)
{
    QPointF offset;
    QRect clip;
    if (!rowTarget(g, offset, clip)) return false;
    QPoint origin;
    const std::vector<TCoverRect>* spans = stampAt(pen, shape, figure, offset, origin);
    if (!spans) return false;
    DCBlendRects(*g.dc, origin, *spans, pen.color, clip);
    return true;
}

// A solid opaque rectangle whose edges fall on whole device pixels, antialiased, on a surface whose
// pixels can be written: the painter covers each pixel inside whole and none outside, so the rows
// are filled directly. False when it must go through the painter.
static bool fillStamped(TGPGraphics::Impl& g, const TGPBrush::Impl& brush, const QRectF& rect)
{
    if (brush.type != BrushTypeSolidColor || qAlpha(brush.color) != 255) return false;
    QPointF offset;
    QRect clip;
    if (!rowTarget(g, offset, clip)) return false;
    const QRectF dev = rect.translated(offset);
    if (!wholeStampCoord(dev.left()) || !wholeStampCoord(dev.top()) || !wholeStampCoord(dev.right()) ||
        !wholeStampCoord(dev.bottom()))
        return false;
    thread_local std::vector<TCoverRect> body(1);
    body[0] = {int(dev.left()), int(dev.top()), int(dev.width()), int(dev.height()), 255};
    DCBlendRects(*g.dc, QPoint(0, 0), body, brush.color, clip);
    return true;
}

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
    QPolygonF all;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        if (std::isfinite(points[i].X) && std::isfinite(points[i].Y)) all.append(ToQt(points[i]));
    const QRectF extent = extentOf(all, pen.impl());
    // Stamped lines are gathered and blended together (a grid's column lines row by row), up to
    // the next line the painter draws.
    QPointF offset;
    QRect clip;
    const bool stamps = stampsWith(*pen.impl()) && rowTarget(*impl_, offset, clip);
    thread_local std::vector<TCoverRect> stamped;
    stamped.clear();
    const auto flush = [&] {
        if (!stamped.empty()) DCBlendDeviceRects(*impl_->dc, stamped, pen.impl()->color, clip);
        stamped.clear();
    };
    bool skipped = false;
    for (int i = 0; i + 1 < count; i += 2) {
        const TGPPointF a = points[i], b = points[i + 1];
        if (!finite({a.X, a.Y, b.X, b.Y})) {
            skipped = true;
            continue;
        }
        const QLineF line(a.X, a.Y, b.X, b.Y);
        QPoint origin;
        if (const std::vector<TCoverRect>* spans =
                stamps ? stampAt(*pen.impl(), StampShape::Line, std::array{line.p1(), line.p2()}, offset, origin)
                       : nullptr) {
            for (TCoverRect r : *spans) {
                r.x += origin.x(), r.y += origin.y();
                stamped.push_back(r);
            }
            continue;
        }
        flush();
        if (!paint) paint.emplace(*impl_, extent);
        if (*paint)
            strokeOn(
                *paint, pen, [&](QPainter& p) { p.drawLine(line); },
                [&] {
                    QPainterPath path(line.p1());
                    path.lineTo(line.p2());
                    return path;
                });
    }
    flush();
    return skipped ? SetStatus(InvalidParameter) : Ok;
}

TGPStatus TGPGraphics::DrawLineI(const TGPPen& pen, int x1, int y1, int x2, int y2)
{
    return DrawLine(pen, float(x1), float(y1), float(x2), float(y2));
}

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
// rule, as the painter fills its stroke); false for any other pen or a line with no length.
bool fillRoundStroke(QPainter& p, const QPolygonF& poly, const RowFill* rows)
{
    const QPen& pen = p.pen();
    if (pen.style() != Qt::SolidLine || pen.capStyle() != Qt::RoundCap || pen.joinStyle() != Qt::RoundJoin ||
        pen.brush().style() != Qt::SolidPattern || pen.isCosmetic() || !(pen.widthF() > 1) ||
        !p.testRenderHint(QPainter::Antialiasing))
        return false;
    if (!RoundOutlines) return false;
    std::vector<QPointF> pts;
    pts.reserve(static_cast<std::size_t>(poly.size()));
    for (const QPointF& q : poly) {
        if (!std::isfinite(q.x()) || !std::isfinite(q.y())) return false;
        if (pts.empty() || q != pts.back()) pts.push_back(q);
    }
    if (pts.size() < 2) return false;
    const qreal radius = pen.widthF() / 2;
    if (rows && withinPolygonReach(pts, radius) && fillRoundRows(p, pts, radius, pen.brush(), *rows)) return true;
    if (!fillInStrips(p, pts, radius, pen.brush())) fillRoundOutline(p, pts, radius, pen.brush());
    return true;
}

void strokePolyline(QPainter& p, const QPolygonF& poly, const RowFill* rows)
{
    if (!fillRoundStroke(p, poly, rows)) p.drawPolyline(poly);
}

}  // namespace

void tvgdiplus::SetRoundLineOutlines(bool on) { RoundOutlines = on; }
void tvgdiplus::SetRoundLineStrips(bool on) { RoundLineStrips = on; }
void tvgdiplus::SetRoundLinePolygons(bool on) { RoundLinePolygons = on; }
void tvgdiplus::SetRoundLineRows(bool on) { RoundLineRows = on; }

TGPStatus TGPGraphics::DrawLines(const TGPPen& pen, const TGPPointF* points, int count)
{
    if (!impl_) return NotMade();
    if (!pen.impl()) return SetStatus(InvalidParameter);
    if (!points || count < 2) return SetStatus(InvalidParameter);
    const QPolygonF poly = polygonOf(points, count);
    if (drawStamped(*impl_, *pen.impl(), StampShape::Polyline, std::span<const QPointF>(poly.constData(), poly.size())))
        return Ok;
    QPointF offset;
    QRect clip;
    std::optional<RowFill> rows;
    if (rowTarget(*impl_, offset, clip)) rows = RowFill{impl_->dc, clip};
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { strokePolyline(p, poly, rows ? &*rows : nullptr); },
        [&] { return polygonPath(poly, false); }, extentOf(poly, pen.impl()));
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
    return strokeWith(
        *impl_, pen, [&](QPainter& p) { p.drawPolygon(poly); }, [&] { return polygonPath(poly, true); },
        extentOf(poly, pen.impl()));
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

TGPStatus TGPGraphics::FillDrawPolygonI(const TGPBrush* brush, const TGPPen* pen, const TPoint* points, int count)
{
    if (!impl_) return NotMade();
    if ((brush && !brush->impl()) || (pen && !pen->impl())) return SetStatus(InvalidParameter);
    if (!points || count < 3) return SetStatus(InvalidParameter);
    // A polygon inside the clip with a margin (a bar's face inside the chart's box) is drawn
    // without it: the same pixels, and no clip shape rasterised for it.
    GraphicsPaint p(*impl_, extentOf(points, count, pen ? pen->impl() : nullptr));
    if (!p) return Ok;
    const QPolygonF poly = polygonOf(points, count);
    const auto native = [&](QPainter& painter) { painter.drawPolygon(poly); };
    const auto path = [&] { return polygonPath(poly, true); };
    if (brush) fillOn(p, *brush, native, path);
    if (pen) strokeOn(p, *pen, native, path);
    return Ok;
}

TGPStatus TGPGraphics::FillDrawPolygonRunI(TGPSolidBrush& brush, const TGPColor* colors, const TGPPen* pen,
                                           const TPoint* points, int perPolygon, int polygons)
{
    if (!impl_) return NotMade();
    if (!brush.impl() || (pen && !pen->impl())) return SetStatus(InvalidParameter);
    if (polygons <= 0) return Ok;
    if (!points || !colors || perPolygon < 3) return SetStatus(InvalidParameter);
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

// ---------- text ----------
namespace {

// The em of a font in world units on a graphics.
double emWorld(const TGPFont::Impl& font, const TGPGraphics::Impl& g)
{
    return font.unit == UnitWorld ? font.size : font.EmPixels(96.0) / g.PageScale();
}

bool textAntialiased(TGPTextRenderingHint hint)
{
    return hint != TextRenderingHintSingleBitPerPixel && hint != TextRenderingHintSingleBitPerPixelGridFit;
}

// Labels are single lines: they are not split.
QStringList linesOf(const String& text)
{
    QString all = QString::fromStdString(text);
    if (!all.contains(QLatin1Char('\n'))) return QStringList(std::move(all));
    return all.split(QLatin1Char('\n'));
}

// A font as made for one device, with what was measured and shaped in it: axis labels draw and
// measure the same short texts every frame, and making a font and shaping a text cost more than
// drawing it. Keyed by everything the font is made from.
struct MadeFontKey {
    QString family;
    double em, dpi;
    int style;
    bool antialias;
    bool operator==(const MadeFontKey&) const = default;
};

struct MadeFontHash {
    std::size_t operator()(const MadeFontKey& k) const
    {
        return qHashMulti(0, k.family, k.em, k.dpi, k.style, k.antialias);
    }
};

struct MadeFont {
    QFont font;
    qreal ascent = 0, lineSpacing = 0;
    std::unordered_map<QString, qreal> widths;
    TNumberGlyphs numbers;
    // Glyphs of single lines, positions from the baseline's start; an empty list for lines the
    // painter must draw itself.
    std::unordered_map<QString, QList<QGlyphRun>> glyphs;
    const QList<QGlyphRun>& glyphRuns(const QString& line, const QPaintDevice* device);
};

MadeFont& madeFont(const TGPFont::Impl& font, double em, const QPaintDevice* device, bool antialias)
{
    thread_local std::unordered_map<MadeFontKey, MadeFont, MadeFontHash> made;
    // What was measured and set the other way is forgotten when the way changes.
    thread_local bool fromCharacters = TNumberGlyphs::Enabled();
    if (fromCharacters != TNumberGlyphs::Enabled()) {
        made.clear();
        fromCharacters = TNumberGlyphs::Enabled();
    }
    const double dpi = device->logicalDpiY();
    MadeFontKey key{font.family, em, dpi, font.style, antialias};
    const auto found = made.find(key);
    if (found != made.end()) return found->second;
    // Bounded: a handful of fonts draw a chart.
    if (made.size() >= 32) made.clear();
    MadeFont& m = made[std::move(key)];
    m.font = font.Make(em, dpi, antialias);
    const QFontMetricsF fm(m.font, device);
    m.ascent = fm.ascent();
    m.lineSpacing = fm.lineSpacing();
    return m;
}

qreal lineWidth(MadeFont& m, const QString& line, const QPaintDevice* device)
{
    const auto found = m.widths.find(line);
    if (found != m.widths.end()) return found->second;
    if (m.widths.size() >= 1024) m.widths.clear();
    qreal width = 0;
    if (!m.numbers.Width(m.font, line, device, width)) width = QFontMetricsF(m.font, device).horizontalAdvance(line);
    return m.widths.emplace(line, width).first->second;
}

const QList<QGlyphRun>& MadeFont::glyphRuns(const QString& line, const QPaintDevice* device)
{
    const auto found = glyphs.find(line);
    if (found != glyphs.end()) return found->second;
    if (glyphs.size() >= 1024) glyphs.clear();
    QList<QGlyphRun> runs;
    if (!numbers.Runs(font, line, device, runs)) runs = ShapeLine(line, font, device);
    return glyphs.emplace(line, std::move(runs)).first->second;
}

}  // namespace

void tvgdiplus::SetNumbersFromCharacters(bool on) { TNumberGlyphs::SetEnabled(on); }

TGPStatus TGPGraphics::DrawString(const String& text, const TGPFont& font, const TGPRectF& layout,
                                  const TGPStringFormat* /*format*/, const TGPBrush& brush)
{
    if (!impl_) return NotMade();
    if (!brush.impl()) return SetStatus(InvalidParameter);
    if (!font.impl() || !finite({layout.X, layout.Y})) return SetStatus(InvalidParameter);
    if (text.empty()) return Ok;
    GraphicsPaint p(*impl_);
    if (!p) return Ok;
    MadeFont& made = madeFont(*font.impl(), emWorld(*font.impl(), *impl_), p->device(), textAntialiased(impl_->textHint));
    const QFont& qf = made.font;
    const TGPBrush::Impl& b = *brush.impl();
    QBrush qb;
    const bool native = b.qtBrush(qb, p.Full()) && !(b.type == BrushTypeTextureFill && b.wrap == WrapModeClamp);
    // Recording and printing engines keep texts as texts.
    const bool raster = p->paintEngine()->type() == QPaintEngine::Raster;
    QPainterPath glyphs;
    double baseline = layout.Y + made.ascent;
    p->setFont(qf);
    p->setPen(QPen(qb, 1));
    for (const QString& line : linesOf(text)) {
        const QList<QGlyphRun>* runs = native && raster ? &made.glyphRuns(line, p->device()) : nullptr;
        if (runs && !runs->isEmpty())
            for (const QGlyphRun& run : *runs) p->drawGlyphRun(QPointF(layout.X, baseline), run);
        else if (native)
            p->drawText(QPointF(layout.X, baseline), line);
        else
            glyphs.addText(QPointF(layout.X, baseline), qf, line);
        baseline += made.lineSpacing;
    }
    if (!native) b.Fill(*p, glyphs);
    return Ok;
}

TGPStatus TGPGraphics::MeasureString(const String& text, const TGPFont& font, const TGPRectF& layout,
                                     const TGPStringFormat* /*format*/, TGPRectF& boundingBox)
{
    if (!impl_) return NotMade();
    if (!font.impl()) return SetStatus(InvalidParameter);
    boundingBox = {layout.X, layout.Y, 0, 0};
    if (text.empty()) return Ok;
    const QImage& reference = tvgdiplus::ReferenceDevice();
    MadeFont& made = madeFont(*font.impl(), emWorld(*font.impl(), *impl_), &reference, true);
    double width = 0;
    const QStringList lines = linesOf(text);
    for (const QString& line : lines) width = std::max(width, lineWidth(made, line, &reference));
    boundingBox.Width = float(width);
    boundingBox.Height = float(made.lineSpacing * lines.size());
    return Ok;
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
