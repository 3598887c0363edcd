// Figures along the axes (grid and tick lines, bevels, frames) at whole device coordinates: the
// antialiased stroke of each shape is learned once from the painter and then written straight into
// the bitmap's rows.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "platform/graphics/GPDraw_p.h"

namespace tvgpdraw {

namespace {

// What an antialiased stroke leaves of a small figure made of lines along the axes (a grid or
// tick line, a bevel, a frame): the coverage of the pixels around it at whole device coordinates,
// as rectangles from its first point. The painter's stroke is the same wherever such a figure
// lies, so it is learned once from the painter itself and then written straight into the surface
// (a chart draws dozens of them every frame, and the painter's set-up and stroker cost far more
// than their pixels).
struct StampKey {
    float width;
    TGPLineCap startCap, endCap;
    TGPLineJoin join;
    float miterLimit;
    StampShape shape;
    std::vector<QPoint> steps;  // the figure's points from its first (a rectangle: its size)
    QRect window;               // the part learned, from the first point; null: all of it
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
        if (!k.window.isNull()) {
            mix(std::uint32_t(k.window.x()) | std::uint64_t(std::uint32_t(k.window.y())) << 32);
            mix(std::uint32_t(k.window.width()) | std::uint64_t(std::uint32_t(k.window.height())) << 32);
        }
        return h;
    }
};

// The painter's own drawing of a stamped figure, as the layer draws it unstamped.
void strokeFigure(QPainter& p, StampShape shape, const QPolygonF& poly)
{
    switch (shape) {
    case StampShape::Line: p.drawLine(poly[0], poly[1]); break;
    case StampShape::Rectangle: p.drawRect(QRectF(poly[0], poly[1])); break;
    case StampShape::Polyline: strokePolyline(p, poly); break;
    case StampShape::Ellipse: p.drawEllipse(QRectF(poly[0], poly[1])); break;
    case StampShape::FilledEllipse:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(poly[0], poly[1]));
        break;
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

// The pixels a figure's stroke may reach, from its first point. A pen wider than any surface
// reaches as far as one that wide: its stamp is learned only where it shows (StampKey::window).
QRect stampReach(const StampKey& key)
{
    QRect extent;
    for (const QPoint& s : key.steps) extent |= QRect(s, QSize(1, 1));
    extent |= QRect(0, 0, 1, 1);
    const int margin = int(std::ceil(key.width > 0 ? std::min(key.width, float(1 << 24)) : 0.0f)) + 2;
    return extent.adjusted(-margin, -margin, margin, margin);
}

// The world units a figure's stroke may reach, a pixel past its caps (a square one's corner) too.
QRectF figureReach(const TGPPen::Impl& pen, std::span<const QPointF> figure)
{
    double left = figure[0].x(), right = left, top = figure[0].y(), bottom = top;
    for (const QPointF& q : figure) {
        left = std::min(left, q.x()), right = std::max(right, q.x());
        top = std::min(top, q.y()), bottom = std::max(bottom, q.y());
    }
    const double margin = std::min(double(pen.width), 1e6) + 2;
    return QRectF(QPointF(left - margin, top - margin), QPointF(right + margin, bottom + margin));
}

// A figure whose reach is larger than this is learned only where it can show, when that is less.
constexpr std::int64_t WindowedFrom = 1 << 16;

thread_local std::int64_t largestScratch = 0;

// The painter's stroke of a figure, learned from a scratch image: runs of one coverage along the
// rows, joined with the same run of the row above.
std::vector<TCoverRect> learnStamp(const StampKey& key, const TGPPen::Impl& penShape)
{
    const QRect reach = stampReach(key);
    const QRect area = key.window.isNull() ? reach : reach.intersected(key.window);
    largestScratch = std::max(largestScratch, std::int64_t(area.width()) * area.height());
    QImage scratch(area.size(), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(0);
    const QPoint start = -area.topLeft();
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

}  // namespace

bool rowTarget(TGPGraphics::Impl& g, QPointF& offset, QRect& clip, bool shapedClipLeft)
{
    if (!g.dc || !g.Antialias() || (g.hasClip && !g.clipIsRect && !shapedClipLeft)) return false;
    QPoint shift;
    const QTransform toDC = g.ToDC();
    if (toDC.type() > QTransform::TxTranslate || !DCRowShift(*g.dc, shift)) return false;
    const double half = g.HalfPixel() ? 0.5 : 0.0;
    offset = QPointF(toDC.dx() + half + shift.x(), toDC.dy() + half + shift.y());
    clip = QRect(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
    if (g.hasClip && g.clipIsRect) {
        const QRectF c = g.clipRect.translated(shift);
        if (!wholeStampCoord(c.left()) || !wholeStampCoord(c.top()) || !wholeStampCoord(c.right()) ||
            !wholeStampCoord(c.bottom()))
            return false;
        clip = QRect(QPoint(int(c.left()), int(c.top())), QPoint(int(c.right()) - 1, int(c.bottom()) - 1));
    }
    return true;
}

namespace {

// A rectangle of whole logical units as the device pixels it bounds.
std::optional<QRect> devicePixels(TGPGraphics::Impl& g, const QRectF& rect)
{
    QPoint shift;
    if (!DCRowShift(*g.dc, shift)) return std::nullopt;
    const QRectF device = rect.translated(shift);
    constexpr double Most = 1 << 30;
    if (!(std::abs(device.left()) < Most && std::abs(device.top()) < Most && std::abs(device.right()) < Most &&
          std::abs(device.bottom()) < Most))
        return std::nullopt;
    return QRect(QPoint(int(device.left()), int(device.top())),
                 QPoint(int(device.right()) - 1, int(device.bottom()) - 1));
}

}  // namespace

std::optional<QRect> clipRectangleAcross(TGPGraphics::Impl& g, const QRectF& drawn)
{
    QRectF rect;
    if (!g.ClipAsRectangle(drawn, rect)) return std::nullopt;
    return devicePixels(g, rect);
}

std::optional<QRect> clipRectangleAround(TGPGraphics::Impl& g, std::span<const QPointF> points, double reach)
{
    QRectF rect;
    if (!g.ClipAsRectangleAround(points, reach, rect)) return std::nullopt;
    return devicePixels(g, rect);
}

bool stampsWith(const TGPPen::Impl& pen)
{
    return !pen.brush && qAlpha(pen.color) == 255 && pen.dashStyle == DashStyleSolid;
}

bool hairlinePen(const TGPPen::Impl& pen)
{
    // Caps alike at both ends and of the painter's own shapes, which it leaves off a hairline.
    return stampsWith(pen) && pen.width == 1 && (pen.unit == UnitWorld || pen.unit == UnitPixel) &&
           pen.startCap == pen.endCap && pen.startCap <= LineCapRound;
}

std::int64_t TakeLargestStampScratch() { return std::exchange(largestScratch, 0); }

const std::vector<TCoverRect>* stampAt(const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure,
                                       QPointF offset, QPoint& origin, const RowFill& rows, bool& movable,
                                       bool anyDirection)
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
    } else if (!(anyDirection && shape == StampShape::Line) && !(shape == StampShape::Line && dev[1] == dev[0])) {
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
    key.window = QRect();
    movable = true;
    // A figure that reaches far beyond what can show (a line of a wide pen) is learned within that:
    // the painter covers each pixel the same whatever the image around it. Rectangles are of thin
    // pens only, and a stretched one is learned small.
    const QRect reach = stampReach(key);
    if (shape != StampShape::Rectangle && std::int64_t(reach.width()) * reach.height() > WindowedFrom) {
        const QRect shown = rows.clip.intersected(DCRowBounds(*rows.dc)).translated(-origin);
        if (std::int64_t(reach.width()) * reach.height() > std::int64_t(shown.width()) * shown.height()) {
            movable = false;
            key.window = reach.intersected(shown);
            static const std::vector<TCoverRect> nothing;
            if (key.window.isEmpty()) return &nothing;
        }
    }
    return &stamp(key, pen);
}

// A solid opaque figure along the axes at whole device coordinates, antialiased, on a surface
// whose pixels can be written: drawn from its learned stamp. False when it must go through the
// painter. Polylines are lines of up to 8 points, each along an axis. Where a figure's strokes
// overlap (a rectangle's corner) the stamp blends the pixel once with their joint coverage, the
// painter once per stroke: the two may differ by a level there.
bool drawStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure)
{
    QPointF offset;
    QRect clip;
    const bool shaped = g.hasClip && !g.clipIsRect;
    if (!rowTarget(g, offset, clip, shaped)) return false;
    // A shaped clip (the 3-D box's outline about a series) that holds the figure and a pixel around
    // its reach leaves it as it is.
    if (shaped && !g.ClipHolds(g.ToDC().mapRect(figureReach(pen, figure)))) return false;
    QPoint origin;
    bool movable = true;
    const std::vector<TCoverRect>* spans = stampAt(pen, shape, figure, offset, origin, RowFill{g.dc, clip, offset}, movable);
    if (!spans) return false;
    DCBlendRects(*g.dc, origin, *spans, pen.color, clip);
    return true;
}

void drawLinesStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, std::span<const QPointF> ends,
                      const std::function<void(std::size_t)>& alone)
{
    QPointF offset;
    QRect clip;
    const bool shaped = g.hasClip && !g.clipIsRect;
    bool rows = stampsWith(pen) && ends.size() >= 2 && rowTarget(g, offset, clip, shaped);
    if (rows && shaped) {
        // A clip holding all the lines' reach holds each one's.
        QRectF reach = figureReach(pen, ends);
        rows = g.ClipHolds(g.ToDC().mapRect(reach));
    }
    const RowFill target{g.dc, clip, offset};
    // A line of the same steps as the one before has its stamp (a 3-D line's edges come in pairs).
    const std::vector<TCoverRect>* lastSpans = nullptr;
    QPointF lastStep;
    for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
        const std::span<const QPointF> line = ends.subspan(i, 2);
        if (!rows) {
            alone(i / 2);  // DrawLine, which looks at this line's own reach
            continue;
        }
        const QPointF start = line[0] + offset, step = line[1] - line[0];
        QPoint origin;
        const std::vector<TCoverRect>* spans = nullptr;
        if (lastSpans && step == lastStep && wholeStampCoord(start.x()) && wholeStampCoord(start.y())) {
            origin = QPoint(int(start.x()), int(start.y()));
            spans = lastSpans;
        } else {
            bool movable = true;
            spans = stampAt(pen, StampShape::Line, line, offset, origin, target, movable);
            lastSpans = movable ? spans : nullptr, lastStep = step;
        }
        if (spans) {
            DCBlendRects(*g.dc, origin, *spans, pen.color, clip);
        } else {
            alone(i / 2);
            lastSpans = nullptr;  // DrawLine may learn stamps, and a full table is cleared
        }
    }
}

bool drawLineCopiesStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, const QLineF& line,
                           std::span<const QPointF> shifts, std::vector<int>& cut)
{
    if (!stampsWith(pen)) return false;
    const bool shaped = g.hasClip && !g.clipIsRect;
    QPointF offset;
    QRect clip;
    if (!rowTarget(g, offset, clip, shaped)) return false;
    QPoint origin;
    bool movable = true;
    const std::array ends{line.p1(), line.p2()};
    const std::vector<TCoverRect>* spans =
        stampAt(pen, StampShape::Line, ends, offset, origin, RowFill{g.dc, clip, offset}, movable, true);
    if (!spans || !movable) return false;
    const QTransform toDC = g.ToDC();
    const QRectF reach = figureReach(pen, ends);
    thread_local std::vector<QPoint> at;
    at.clear();
    for (std::size_t i = 0; i < shifts.size(); ++i) {
        const QPointF s = shifts[i];
        if (!wholeStampCoord(s.x()) || !wholeStampCoord(s.y()) ||
            (shaped && !g.ClipHolds(toDC.mapRect(reach.translated(s))))) {
            cut.push_back(int(i));
            continue;
        }
        at.push_back(origin + QPoint(int(s.x()), int(s.y())));
    }
    if (!at.empty()) DCBlendCoverCopies(*g.dc, *spans, at, pen.color, clip);
    return true;
}

// A solid opaque rectangle whose edges fall on whole device pixels, antialiased, on a surface whose
// pixels can be written: the painter covers each pixel inside whole and none outside, so the rows
// are filled directly. False when it must go through the painter.
bool fillStamped(TGPGraphics::Impl& g, const TGPBrush::Impl& brush, const QRectF& rect)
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

// The painter draws an ellipse the same at every whole pixel: its outline and fill are learned
// once, as lines are. Up to this size across, which a chart's point symbols are.
constexpr int MostStampedEllipse = 64;
constexpr int MostStampedOutline = 16;

bool ellipseStamped(TGPGraphics::Impl& g, const TGPPen::Impl* pen, const TGPBrush::Impl* brush, const QRectF& rect)
{
    if (pen ? !stampsWith(*pen) || !(pen->width <= 1)
            : brush->type != BrushTypeSolidColor || qAlpha(brush->color) != 255)
        return false;
    const int most = pen ? MostStampedOutline : MostStampedEllipse;
    if (!(rect.width() > 0 && rect.height() > 0 && rect.width() <= most && rect.height() <= most))
        return false;
    QPointF offset;
    QRect clip;
    if (!rowTarget(g, offset, clip)) return false;
    const QRectF dev = rect.translated(offset);
    if (!wholeStampCoord(dev.left()) || !wholeStampCoord(dev.top()) || !wholeStampCoord(dev.width()) ||
        !wholeStampCoord(dev.height()))
        return false;
    static const TGPPen::Impl fillShape;
    const TGPPen::Impl& shape = pen ? *pen : fillShape;
    const StampKey key{pen ? pen->width : 0,
                       shape.startCap,
                       shape.endCap,
                       shape.join,
                       shape.miterLimit,
                       pen ? StampShape::Ellipse : StampShape::FilledEllipse,
                       {QPoint(int(dev.width()), int(dev.height()))},
                       QRect()};  // learned whole
    DCBlendRects(*g.dc, QPoint(int(dev.left()), int(dev.top())), stamp(key, shape), pen ? pen->color : brush->color,
                 clip);
    return true;
}

// A vertical stroke's coverage of the pixels around it, from the stamp of one four rows long: the
// rows it passes over alike, each row its ends reach alike wherever the stroke ends (they lie
// beyond its points); false for a stroke wider or ends longer than the covers hold.
bool strokeCovers(const TGPPen::Impl& pen, TStrokeCovers& covers)
{
    constexpr int Length = 4, Caps = TStrokeCovers::MostCapRows, Columns = TStrokeCovers::MostColumns;
    const StampKey key{pen.width, pen.startCap, pen.endCap, pen.join, pen.miterLimit, StampShape::Line,
                       {QPoint(0, Length)}, QRect()};
    const std::vector<TCoverRect>& spans = stamp(key, pen);
    int left = INT_MAX, right = INT_MIN, above = 0, below = 0;
    for (const TCoverRect& r : spans) {
        if (r.y < -Caps || r.y + r.height > Length + Caps) return false;
        left = std::min(left, r.x), right = std::max(right, r.x + r.width - 1);
        above = std::max(above, -r.y), below = std::max(below, r.y + r.height - Length);
    }
    if (left > right || right - left >= Columns) return false;
    // Each pixel's coverage, row -Caps to Length + Caps - 1.
    int cover[Length + 2 * Caps][Columns] = {};
    for (const TCoverRect& r : spans)
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) cover[y + Caps][x - left] = r.cover;
    covers.left = left;
    covers.width = right - left + 1;
    covers.capRows = std::max(above, below);
    for (int j = 0; j < covers.width; ++j) {
        covers.body[j] = cover[Caps][j];
        for (int y = 1; y < Length; ++y)
            if (cover[Caps + y][j] != covers.body[j]) return false;
        for (int k = 0; k < covers.capRows; ++k) {
            covers.top[k][j] = cover[Caps - 1 - k][j];
            covers.bottom[k][j] = cover[Caps + Length + k][j];
        }
    }
    return true;
}

bool strokeColumnsStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, std::span<const TGPStrokeColumn> columns,
                          std::vector<int>* cut)
{
    if (!stampsWith(pen) || !(pen.width > 0) || pen.startCap != pen.endCap || capShape(pen.startCap) == CapShape::Triangle)
        return false;
    const bool shaped = g.hasClip && !g.clipIsRect;
    if (shaped && !cut) return false;
    QPointF offset;
    QRect clip;
    if (!rowTarget(g, offset, clip, shaped) || !wholeStampCoord(offset.x()) || !wholeStampCoord(offset.y()))
        return false;
    TStrokeCovers covers;
    if (!strokeCovers(pen, covers)) return false;
    const QPoint shift(int(offset.x()), int(offset.y()));
    if (!shaped) return DCBlendStrokeColumns(*g.dc, columns, shift, covers, pen.color, clip);
    // A shaped clip (the 3-D box's outline about a series) mostly lies apart from the columns: a
    // column it holds whole, a pixel around its reach too, blends as without it.
    thread_local std::vector<TGPStrokeColumn> held;
    thread_local std::vector<int> cutHere;
    held.clear();
    cutHere.clear();
    const QTransform toDC = g.ToDC();
    // One it crosses only along the box's floor or right side blends within the rectangle those
    // sides bound. Such a side leaves whole every column that does not cross it: all blend together
    // within the rectangles' common part (a row's strokes at one x joined as without the clip).
    QRect within = clip;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TGPStrokeColumn& c = columns[i];
        const QRectF reach(double(c.x) + covers.left - 1, double(c.top) - covers.capRows - 1, covers.width + 2.0,
                           double(c.rows) + 2.0 * covers.capRows + 2);
        const QRectF drawn = toDC.mapRect(reach).adjusted(-1, -1, 1, 1);
        if (g.ClipHolds(drawn)) {
            held.push_back(c);
        } else if (const std::optional<QRect> rect = clipRectangleAcross(g, drawn)) {
            held.push_back(c);
            within &= *rect;
        } else {
            cutHere.push_back(int(i));
        }
    }
    if (!held.empty() && !DCBlendStrokeColumns(*g.dc, held, shift, covers, pen.color, within)) return false;
    cut->insert(cut->end(), cutHere.begin(), cutHere.end());
    return true;
}

}  // namespace tvgpdraw
