/*
 * Both functions work on the path held in the context's implementation, in device units, and
 * refuse until it is marked ready. FlattenPath replaces that path in place, so a later GetPath
 * lists only move and line points. GetPath leaves it alone and maps each point back through the
 * inverse of the current mapping.
 */
#include "platform/graphics/DevicePath.h"

#include <cmath>

#include "platform/graphics/DeviceContextImpl_p.h"

bool FlattenPath(HDC dc)
{
    auto& I = dc->impl();
    if (!I.pathReady) return false;
    QPainterPath flat;
    // A new QPainterPath starts with the odd-even rule, so the old rule has to be carried over.
    flat.setFillRule(I.path.fillRule());
    for (const QPolygonF& figure : I.path.toSubpathPolygons()) {
        if (figure.isEmpty()) continue;
        flat.moveTo(figure.first());
        for (qsizetype i = 1; i < figure.size(); ++i) flat.lineTo(figure[i]);
    }
    I.path = flat;
    return true;
}

bool GetPath(HDC dc, std::vector<TPoint>& points, std::vector<Byte>& types)
{
    points.clear();
    types.clear();
    const auto& I = dc->impl();
    if (!I.pathReady) return false;
    const QTransform toLogical = I.mapping().inverted();
    auto put = [&](QPointF device, Byte type) {
        const QPointF p = toLogical.map(device);
        points.push_back({static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y()))});
        types.push_back(type);
    };
    const QPainterPath& path = I.path;
    const int count = path.elementCount();
    for (int i = 0; i < count;) {
        // One figure: a move-to and what follows it up to the next move-to.
        const QPointF start = path.elementAt(i);
        put(start, PT_MOVETO);
        int j = i + 1;
        while (j < count && path.elementAt(j).type != QPainterPath::MoveToElement) ++j;
        const QPainterPath::Element last = path.elementAt(j - 1);
        // A figure closed by a line back to its start: the line becomes the close flag.
        const bool closed = j - i > 2 && QPointF(last) == start;
        // Move, line, line, line back to the start gives j - i = 4: the last line is dropped and
        // the third point carries the flag. A closing curve keeps its end point, since its three
        // points belong together.
        const bool closingLine = closed && last.type == QPainterPath::LineToElement;
        const int end = closingLine ? j - 1 : j;
        for (int k = i + 1; k < end; ++k) {
            const QPainterPath::Element e = path.elementAt(k);
            put(e, e.type == QPainterPath::LineToElement ? PT_LINETO : PT_BEZIERTO);
        }
        if (closed) types.back() |= PT_CLOSEFIGURE;
        i = j;
    }
    return true;
}
