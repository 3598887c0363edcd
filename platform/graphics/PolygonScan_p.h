#pragma once
// Layer-private: include only from platform/**/*.cpp.
#include <QPoint>
#include <algorithm>
#include <cstdint>

namespace tvgraphics {

// Corners of a polygon whose rows ScanPolygon works out.
constexpr int MaxRowPoints = 8;

// The painter's aliased fill of a polygon at whole device points, odd-even: each edge as its scan
// converter keeps it (16.16 fixed point, its x taken at the first pixel centre below the upper end
// and stepped by the slope truncated to 16.16), each row's crossings sorted and paired. Hands
// each row's run to span(x, y, width).
template <class Span>
void ScanPolygon(const QPoint* pts, int count, Span span)
{
    struct Edge {
        int top, bottom, x, delta, winding;
    };
    Edge edges[MaxRowPoints];
    int edgeCount = 0, minY = pts[0].y(), maxY = pts[0].y();
    for (int i = 0; i < count; ++i) {
        QPoint a = pts[i], b = pts[i + 1 < count ? i + 1 : 0];
        minY = std::min(minY, a.y());
        maxY = std::max(maxY, a.y());
        int winding = 1;
        if (a.y() > b.y()) {
            std::swap(a, b);
            winding = -1;
        }
        // Rows whose pixel centres lie between the ends: a.y to b.y - 1 at whole coordinates.
        if (a.y() >= b.y()) continue;
        const int aFP = a.x() * 65536 + 32768;
        Edge& e = edges[edgeCount++];
        e.top = a.y(), e.bottom = b.y() - 1, e.winding = winding;
        if (a.x() == b.x()) {
            e.x = aFP, e.delta = 0;
            continue;
        }
        // In 26.6 units, as the painter's outline holds the points.
        const double slope = double((b.x() - a.x()) * 64) / double((b.y() - a.y()) * 64);
        const int slopeFP = static_cast<int>(slope * 65536.);
        e.x = aFP + static_cast<int>((std::int64_t(slopeFP) * 32768) >> 16);
        e.delta = slopeFP;
    }
    if (edgeCount < 2) return;
    for (int y = minY; y < maxY; ++y) {
        // Crossings sorted by x; crossings at one x add their windings.
        int xs[MaxRowPoints], ws[MaxRowPoints], n = 0;
        for (int k = 0; k < edgeCount; ++k) {
            const Edge& e = edges[k];
            if (y < e.top || y > e.bottom) continue;
            const int x = (e.x + (y - e.top) * e.delta) >> 16;
            int j = n;
            while (j > 0 && xs[j - 1] > x) --j;
            if (j > 0 && xs[j - 1] == x) {
                ws[j - 1] += e.winding;
                continue;
            }
            for (int m = n; m > j; --m) xs[m] = xs[m - 1], ws[m] = ws[m - 1];
            xs[j] = x, ws[j] = e.winding;
            ++n;
        }
        int winding = 0;
        for (int k = 0; k + 1 < n; ++k) {
            winding += ws[k];
            if ((winding & 1) && xs[k + 1] > xs[k]) span(xs[k], y, xs[k + 1] - xs[k]);
        }
    }
}

}  // namespace tvgraphics
