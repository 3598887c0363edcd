// Runs of small solid polygons (a 3-D surface's cells, tens of thousands a frame, a few pixels each)
// in one painter set-up. Without outline, where the painter would fill them aliased, opaque,
// unclipped and at whole device pixels, their rows are worked out as its aliased scan converter
// works them out and written straight into the bitmap: the painter's set-up, outline mapping and
// span calls cost several times the pixels of such a cell.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/GPDraw_p.h"
#include "platform/graphics/GPGraphics.h"
#include "platform/graphics/GPObjects_p.h"
#include "platform/graphics/PolygonScan_p.h"

using tvgdiplus::GraphicsPaint;
using tvgdiplus::ToQColor;

namespace {

bool polygonRowsOn = true;

}  // namespace

void tvgdiplus::SetPolygonRows(bool on) { polygonRowsOn = on; }

TGPStatus TGPGraphics::FillPolygonRunI(const TGPColor* colors, const TGPPen* pen, const TPoint* points, int perPolygon,
                                       int polygons)
{
    if (!impl_) return NotMade();
    if (pen && !pen->impl()) return SetStatus(InvalidParameter);
    if (polygons <= 0) return Ok;
    if (!points || !colors || perPolygon < 3) return SetStatus(InvalidParameter);
    if (pen && impl_->Antialias() && tvgpdraw::outlinesInRows(*pen->impl())) {
        TGPSolidBrush brush(colors[0]);
        return FillDrawPolygonRunI(brush, colors, pen, points, perPolygon, polygons);
    }
    // What the pen draws beyond the points: half its width, a mitre join up to its limit.
    const double reach = pen ? pen->impl()->width * std::max<double>(pen->impl()->miterLimit, 1) + 1 : 0;
    const auto boxOf = [perPolygon](const TPoint* first) {
        int left = first[0].X, right = left, top = first[0].Y, bottom = top;
        for (int k = 1; k < perPolygon; ++k) {
            left = std::min(left, first[k].X), right = std::max(right, first[k].X);
            top = std::min(top, first[k].Y), bottom = std::max(bottom, first[k].Y);
        }
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    int left = points[0].X, right = left, top = points[0].Y, bottom = top;
    for (const TPoint* q = points + 1; q != points + static_cast<std::ptrdiff_t>(polygons) * perPolygon; ++q) {
        left = std::min(left, q->X), right = std::max(right, q->X);
        top = std::min(top, q->Y), bottom = std::max(bottom, q->Y);
    }
    std::optional<GraphicsPaint> paint;
    paint.emplace(*impl_, QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-reach, -reach, reach, reach));
    GraphicsPaint& p = *paint;
    if (!p) return Ok;
    if (pen) {
        // A pen the painter does not stroke itself goes polygon by polygon.
        const tvgpdraw::PenPlan plan = tvgpdraw::planPen(*pen->impl(), p.Full());
        if (!plan.native) {
            paint.reset();
            TGPSolidBrush brush(colors[0]);
            return FillDrawPolygonRunI(brush, colors, pen, points, perPolygon, polygons);
        }
        p->setPen(plan.pen);
    } else {
        p->setPen(Qt::NoPen);
    }
    const QTransform& full = p.Full();
    const bool shift = full.type() <= QTransform::TxTranslate;
    // Rows where the painter fills aliased and opaque at whole pixels of the context's own bitmap.
    const bool whole = shift && full.dx() == std::floor(full.dx()) && full.dy() == std::floor(full.dy()) &&
                       std::abs(full.dx()) < (1 << 20) && std::abs(full.dy()) < (1 << 20);
    QPoint dcShift;
    const bool rows = polygonRowsOn && !pen && whole && perPolygon <= tvgraphics::MaxRowPoints && !impl_->Antialias() &&
                      p->compositionMode() == QPainter::CompositionMode_SourceOver && p->opacity() == 1.0 &&
                      DCRowShift(*impl_->dc, dcShift);
    const QPoint offset = whole ? QPoint(int(full.dx()), int(full.dy())) : QPoint();
    // Within the device with room, in the painter's 16.16 range.
    const QRect room = rows ? QRect(0, 0, std::min(p->device()->width(), 16384), std::min(p->device()->height(), 16384))
                            : QRect();
    // A 32-bit surface takes the runs at once; others gather a colour's runs for the context.
    QImage* image = rows && p->device()->devType() == QInternal::Image ? static_cast<QImage*>(p->device()) : nullptr;
    uchar* const bits = image && image->format() == QImage::Format_RGB32 ? image->bits() : nullptr;
    const qsizetype stride = bits ? image->bytesPerLine() : 0;
    thread_local std::vector<TCoverRect> runs;
    runs.clear();
    TGPColor runColor = 0;
    const auto flush = [&] {
        if (!runs.empty()) DCBlendDeviceRects(*impl_->dc, runs, runColor, room);
        runs.clear();
    };
    QPolygonF poly(perPolygon);
    QPoint device[tvgraphics::MaxRowPoints];
    bool brushSet = false;
    TGPColor brushColor = 0;
    for (int i = 0; i < polygons; ++i) {
        const TPoint* first = points + static_cast<std::ptrdiff_t>(i) * perPolygon;
        const QRect box = boxOf(first);
        const QRectF bounds = shift ? QRectF(QPointF(box.left() + full.dx() - reach, box.top() + full.dy() - reach),
                                             QPointF(box.right() + full.dx() + reach, box.bottom() + full.dy() + reach))
                                    : full.mapRect(QRectF(QPointF(box.left() - reach, box.top() - reach),
                                                          QPointF(box.right() + reach, box.bottom() + reach)));
        p.ClipFor(bounds);
        const TGPColor color = colors[i];
        if (rows && (color >> 24) == 255 && !p->hasClipping() && bounds.left() >= room.left() &&
            bounds.top() >= room.top() && bounds.right() <= room.right() && bounds.bottom() <= room.bottom()) {
            for (int k = 0; k < perPolygon; ++k) device[k] = QPoint(first[k].X, first[k].Y) + offset;
            if (bits) {
                tvgraphics::ScanPolygon(device, perPolygon, [&](int x, int y, int width) {
                    std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + x, width, color);
                });
                continue;
            }
            if (!runs.empty() && color != runColor) flush();
            runColor = color;
            tvgraphics::ScanPolygon(device, perPolygon,
                        [&](int x, int y, int width) { runs.push_back({x, y, width, 1, 255}); });
            continue;
        }
        flush();
        for (int k = 0; k < perPolygon; ++k) poly[k] = QPointF(first[k].X, first[k].Y);
        // A colour repeated keeps the painter's brush: a new one costs the painter a brush set-up.
        if (!brushSet || color != brushColor) p->setBrush(ToQColor(color));
        brushSet = true, brushColor = color;
        p->drawPolygon(poly);
    }
    flush();
    return Ok;
}
