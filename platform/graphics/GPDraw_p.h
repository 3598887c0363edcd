#pragma once
// What the antialiased graphics' drawing files share: how a pen strokes (natively or as an outline
// the layer fills), figures along the axes written from learned stamps straight into a bitmap's
// rows, and round-joined polylines filled as outlines.
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/DeviceContext_p.h"
#include "platform/graphics/GPGraphics.h"
#include "platform/graphics/GPObjects_p.h"

namespace tvgpdraw {

// ---- pens (GPPenOutlines.cpp) ----
// The cap shapes Qt has no pen for: triangles, and start and end caps that differ.
enum class CapShape { Flat, Square, Round, Triangle };
CapShape capShape(TGPLineCap cap);

struct PenPlan {
    QPen pen;
    bool native = true;                           // the painter strokes with pen
    bool capsByLayer = false;                     // start and end caps added as shapes
    const TGPBrush::Impl* rasterBrush = nullptr;  // a pen brush the layer fills itself
    double halfWidth = 0.5;                       // world units
};

// How a pen strokes under the full transform (world units to device pixels).
PenPlan planPen(const TGPPen::Impl& pen, const QTransform& full);
// A solid round pen far wider than the surface covers all of it around wherever the figure starts
// (device pixels, start): it is narrowed to what still covers every pixel whole, the same pixels
// for a fraction of the stroking (a pen a million pixels wide is outlined that far). Pens of other
// ends, joins or dashes, and transforms that are not a plain scale, are left as they are.
void narrowRoundPen(PenPlan& plan, const QTransform& full, const QSize& surface, QPointF start);
// The widest pen (device pixels) handed to the painter since the last call (tests).
double TakeWidestPaintedPen();
void NotePaintedPen(double width);
// The outline of a stroke as a filled shape (world units), caps included.
QPainterPath strokeOutline(const TGPPen::Impl& pen, const PenPlan& plan, const QPainterPath& path);

// ---- stamped figures (GPStampedFigures.cpp) ----
// Ellipse: the outline of the ellipse in the rectangle of its two points; FilledEllipse: its fill.
enum class StampShape { Line, Polyline, Rectangle, Ellipse, FilledEllipse };

// Where a line's pixels may be blended into the rows of the context's bitmap (see rowTarget):
// the context, the clip in device pixels and the shift from world units to device pixels.
struct RowFill {
    TDeviceContext* dc;
    QRect clip;
    QPointF offset;
};

inline bool wholeStampCoord(double v) { return v == std::floor(v) && std::abs(v) < 1e7; }

// Where a figure written straight into a bitmap's rows lands: the device shift as GraphicsPaint
// makes it (antialiased: half-pixel shift unless the offset mode puts pixel centres half-way), a
// translation only, and the graphics' clip in device pixels. False when the surface, the transform
// or the clip leaves the figure to the painter. With shapedClipLeft a clip other than a rectangle
// is the caller's to keep (clip is then the whole plane).
bool rowTarget(TGPGraphics::Impl& g, QPointF& offset, QRect& clip, bool shapedClipLeft = false);
// Where a convex clip crosses what is drawn (device-context logical units) only along sides on
// whole pixel lines along the axes (the 3-D box's floor and right side): the device pixels of the
// rectangle those sides bound, which leaves the pixels the clip does.
std::optional<QRect> clipRectangleAcross(TGPGraphics::Impl& g, const QRectF& drawn);
// The same where the clip holds whole all within reach of the points' hull (logical units) but
// along such sides.
std::optional<QRect> clipRectangleAround(TGPGraphics::Impl& g, std::span<const QPointF> points, double reach);
// A pen whose figures can be stamped: solid, opaque, no brush.
bool stampsWith(const TGPPen::Impl& pen);
// The learned stamp of a figure shifted by offset into device pixels, and where it goes; none when
// the figure must go through the painter. A figure reaching far beyond what can show of rows is
// learned within that: such a stamp is not movable (it serves this place only). Lines are taken
// along the axes only unless anyDirection (a slanted line's stamp pays only when it is drawn again).
const std::vector<TCoverRect>* stampAt(const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure,
                                       QPointF offset, QPoint& origin, const RowFill& rows, bool& movable,
                                       bool anyDirection = false);
// The most pixels of a scratch image a stamp was learned on since the last call (tests).
std::int64_t TakeLargestStampScratch();
// A solid opaque figure along the axes at whole device coordinates drawn from its stamp; false
// when it must go through the painter. Under a convex clip, only a figure the clip holds whole.
bool drawStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, StampShape shape, std::span<const QPointF> figure);
// Lines from each even point to the next in turn, each as drawStamped draws it, the surface and a
// shaped clip looked at once for all; alone(i) draws line i as DrawLine does where they do not hold
// it, in its turn.
void drawLinesStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, std::span<const QPointF> ends,
                      const std::function<void(std::size_t)>& alone);
// A solid opaque rectangle on whole device pixels filled straight into the rows; false when it must
// go through the painter.
bool fillStamped(TGPGraphics::Impl& g, const TGPBrush::Impl& brush, const QRectF& rect);
// A small ellipse on whole device pixels, its outline in a thin solid opaque pen (pen) or its fill
// in a solid opaque brush (brush), drawn from its learned stamp: a scatter's circles are one shape
// at a thousand places. False when it must go through the painter.
bool ellipseStamped(TGPGraphics::Impl& g, const TGPPen::Impl* pen, const TGPBrush::Impl* brush, const QRectF& rect);
// Columns of vertical strokes (TGPGraphics::DrawStrokeColumns) blended into the rows, each stroke
// covering its column as the pen's learned stamp of a vertical line does; false when they must be
// stroked. Under a clip other than a rectangle, with cut given, the columns the clip holds whole are
// blended and the indexes of those it cuts added to cut; without it, false.
bool strokeColumnsStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, std::span<const TGPStrokeColumn> columns,
                          std::vector<int>* cut);

// A line of any direction at whole device coordinates and its copies moved by whole pixels
// (TGPGraphics::DrawLineCopies), blended from its one stamp; false when none can be. Under a clip
// other than a rectangle the copies it holds whole are blended and the indexes of those it cuts
// added to cut.
bool drawLineCopiesStamped(TGPGraphics::Impl& g, const TGPPen::Impl& pen, const QLineF& line,
                           std::span<const QPointF> shifts, std::vector<int>& cut);

// ---- round strokes (GPRoundStrokes.cpp) ----
// A polyline with the painter's pen: a round-joined one filled as its outline where that is exact
// (into the rows when given), else the painter's own stroke.
void strokePolyline(QPainter& p, const QPolygonF& poly, const RowFill* rows = nullptr);
// The same for a closed polygon's outline (the painter's brush unset).
void strokePolygon(QPainter& p, const QPolygonF& poly, const RowFill* rows = nullptr);
// Whether a polygon's outline in pen may be filled as its round outline (strokePolygon).
bool outlinesRoundJoined(const TGPPen::Impl& pen);
// Whether the rows may take a polygon's outline in pen, round-joined or a hairline: runs of
// polygons in such a pen are drawn one at a time, so that each is outlined as a polygon alone is.
bool outlinesInRows(const TGPPen::Impl& pen);
// A polygon (odd-even) filled in a solid opaque brush straight into the rows, its runs those of
// the painter's fill; false where the painter's state or the brush leaves it to the painter.
bool fillPolygonRows(QPainter& p, const QPolygonF& poly, const QBrush& brush, const RowFill& rows);
// A polygon filled (fill, when given) and outlined (pen, when given) as fillPolygonRows and
// strokePolygon put it into the rows, without the painter: false, with nothing drawn, unless both
// go into the rows (solid opaque colours, a round-joined pen no wider than the kept shapes).
bool fillDrawPolygonRows(const QPolygonF& poly, const QColor* fill, const QPen* pen, const RowFill& rows);
// The rows from `from` to `to` of the upright line through ends (all logical) stroked
// `times` over as fillHairlinedRows strokes each side of a polygon on it, where it would take every
// polygon on the line between the ends (filled with fill, or not filled); false, nothing drawn,
// where it would not.
bool uprightHairlineRows(const TPoint (&ends)[2], int from, int to, int times, const QRgb* fill, QRgb outline,
                         const RowFill& rows);
// A polygon whose corners (logical) all lie on one upright line, filled with fill (or not) and
// outlined in a hairline as fillHairlinedRows draws it; false, nothing drawn, where it would not
// take it.
// With held, the rows outside its kept ones are held instead (TGPGraphics::UprightHairlinePolygonI).
bool uprightHairlinePolygonRows(std::span<const TPoint> corners, const QRgb* fill, QRgb outline, const RowFill& rows,
                                TGPHeldSides* held = nullptr);
// Held's rows struck along its line, held emptied; false, nothing drawn, where the rows would not
// take a polygon on the line between ends.
bool strikeHeldSides(const TPoint (&ends)[2], TGPHeldSides& held, const RowFill& rows);
// A polygon (corners) outlined in a smoothed hairline a pixel wide, filled in fill where fills holds
// polygons of perFill points, into the rows as the painter fills a polygon and strokes its sides one
// after the other. False, with nothing drawn, where the rows do not take it (corners off whole device
// pixels among them).
bool fillHairlinedRows(std::span<const TPoint> corners, std::span<const TPoint> fills, int perFill, QRgb fill,
                       QRgb outline, const RowFill& rows);
// The same for a quad filled in pieces of four points (fills, at most two), its covers kept by
// shape and moved: the same pixels.
bool fillHairlinedQuadRows(std::span<const TPoint, 4> corners, std::span<const TPoint> fills, QRgb fill, QRgb outline,
                           const RowFill& rows);
// fillHairlinedQuadRows of each quad in turn (rows that hold them all): how many it drew, up to the
// first it refuses (nothing of that one drawn).
std::size_t fillHairlinedQuadRunRows(std::span<const TGPHairlinedQuad> quads, QRgb outline, const RowFill& rows);
// A pen the rows stroke as the painter strokes a smoothed hairline: solid, opaque, a pixel wide.
bool hairlinePen(const TGPPen::Impl& pen);

inline bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace tvgpdraw
