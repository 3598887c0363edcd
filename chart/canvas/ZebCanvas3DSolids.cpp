// Planes, boxes, cylinders, cones, pyramids, pie slices and texts in chart space, drawn through
// the projection and the 2-D shapes.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/HtmlText.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/canvas/ZebPen.h"
#include "platform/graphics/Canvas.h"

namespace {


// Draws solids and flat shapes given in chart x, y and depth z by projecting their corners with
// ProjectXYZ and passing the pixel points to the 2-D Polygon, DrawLine, Ellipse and text calls,
// which use the current brush and pen. The batch methods first test that the projection at their
// depths is a shift by whole pixels; then they add that shift to the points and give the device
// whole arrays, and otherwise they fall back on TCanvas3D or report failure. Solids are painted
// face by face, with turn or back-facing tests choosing the faces and the drawing order settling
// what covers what. The batch arrays are members reused between calls, so each batch clears or
// refills them before use.
double Orientation(const TPoint (&c)[4]) { return TurnOf(c[3], c[2], c[1]); }

}  // namespace

// ---- planes and polygons ----

void TZebCanvas3D::RectangleAtZ(const TRect& rect, int z)
{
    PlaneFromFourPoints({rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom},
                        {rect.Left, rect.Bottom}, z);
}

void TZebCanvas3D::PlaneFromFourPoints(TPoint p1, TPoint p2, TPoint p3, TPoint p4, int z)
{
    const TPoint pts[] = {ProjectXYZ(p1.X, p1.Y, z), ProjectXYZ(p2.X, p2.Y, z), ProjectXYZ(p3.X, p3.Y, z),
                          ProjectXYZ(p4.X, p4.Y, z)};
    Polygon(pts);
}

// A plane standing on the segment p0-p1 and reaching from z0 to z1. The corners go out along z0
// and back along z1; listing both depths in the same direction would make the outline cross
// itself.
void TZebCanvas3D::PlaneFromTwoPoints(TPoint p0, TPoint p1, int z0, int z1)
{
    const TPoint pts[] = {ProjectXYZ(p0.X, p0.Y, z0), ProjectXYZ(p1.X, p1.Y, z0), ProjectXYZ(p1.X, p1.Y, z1),
                          ProjectXYZ(p0.X, p0.Y, z1)};
    Polygon(pts);
}

// Where the box moves both depths by whole pixels, a plane's corners are its points moved by the
// depths' shifts, and the device draws the planes together.
void TZebCanvas3D::ColoredPlanes(std::span<const TColoredPlane> planes, int z0, int z1)
{
    // The shared shift holds only for depths moved by whole pixels, and the device call takes one
    // plain colour per plane, so patterned, image and gradient brushes go to the base class. A
    // single plane gains nothing from batching.
    if (planes.size() < 2 || Brush()->Style() != bsSolid || Brush()->HasImage() || BrushHasGradient() ||
        !ShiftsWholePixelsAtZ(z0) || !ShiftsWholePixelsAtZ(z1)) {
        TCanvas3D::ColoredPlanes(planes, z0, z1);
        return;
    }
    // Projecting the origin at a depth gives that depth's shift, which is then added to every
    // corner instead of projecting each one.
    planesIntoRows(planes, z0, z1, ProjectXYZ(0, 0, z0), ProjectXYZ(0, 0, z1));
}

// Planes the device does not take together (their box past the surface, a line's many columns of
// planes) are taken as two halves, each in turn.
void TZebCanvas3D::planesIntoRows(std::span<const TColoredPlane> planes, int z0, int z1, TPoint front, TPoint back)
{
    // This ends the halving: a lone plane the device would not take is drawn by the base class, so
    // every plane is drawn by one route or the other.
    if (planes.size() < 2) {
        TCanvas3D::ColoredPlanes(planes, z0, z1);
        return;
    }
    planeCorners_.clear();
    planeColors_.clear();
    for (const TColoredPlane& p : planes) {
        // A flat plane uses the front shift for both edges, so its four corners fold onto the line
        // from-to at z0.
        const TPoint end = p.flat ? front : back;
        planeCorners_.insert(planeCorners_.end(), {{p.from.X + front.X, p.from.Y + front.Y},
                                                   {p.to.X + front.X, p.to.Y + front.Y},
                                                   {p.to.X + end.X, p.to.Y + end.Y},
                                                   {p.from.X + end.X, p.from.Y + end.Y}});
        planeColors_.push_back(p.color);
    }
    // Success means all the planes are drawn. The brush then gets the last plane's colour, since
    // the device took its colours from the array and not from the brush.
    if (dc()->PolygonsIntoRows(planeCorners_.data(), 4, static_cast<int>(planes.size()), planeColors_.data())) {
        Brush()->SetColor(planes.back().color);
        return;
    }
    // Both halves hold at least one plane, because the size is 2 or more here, so the recursion
    // ends: 5 planes split into 2 and 3. The first half is finished before the second starts,
    // which keeps later planes over earlier ones.
    const std::size_t half = planes.size() / 2;
    planesIntoRows(planes.first(half), z0, z1, front, back);
    planesIntoRows(planes.subspan(half), z0, z1, front, back);
}

// Likewise shapes at any depth the box moves by whole pixels, in pens as thin as a line's.
bool TZebCanvas3D::ColoredShapes(std::span<const TColoredShape> shapes, int z0, int z1)
{
    const TZebPen& pen = *Pen();
    // The pen matters only if some shape has an outline or is a line; with clNone everywhere, a
    // wide or dashed pen does not rule out the batch.
    const bool stroked = std::any_of(shapes.begin(), shapes.end(),
                                     [](const TColoredShape& s) { return s.pen != clNone; });
    if (shapes.empty() || IsTrue3D() || GetMonochromeMode() || Brush()->Style() != bsSolid || Brush()->HasImage() ||
        BrushHasGradient() ||
        (stroked && !(pen.Visible() && pen.Width() <= 1 && pen.Style() == psSolid && pen.Mode() == pmCopy &&
                      !pen.SmallDots() && !pen.HasGradientFill())))
        return false;
    // The depths' shifts, of a few depths.
    std::pair<int, TPoint> shifts[4];
    // Projected shifts are remembered for up to four different depths, so shapes sharing a depth
    // project it once. A fifth depth, or one not moved by whole pixels, makes the whole call
    // return false, and this happens before anything is drawn.
    int known = 0;
    const auto shiftAt = [&](int z, TPoint& shift) {
        for (int i = 0; i < known; ++i)
            if (shifts[i].first == z) return shift = shifts[i].second, true;
        if (known == 4 || !ShiftsWholePixelsAtZ(z)) return false;
        shift = ProjectXYZ(0, 0, z);
        shifts[known++] = {z, shift};
        return true;
    };
    shapePoints_.clear();
    inkedShapes_.clear();
    const auto at = [](TPoint p, TPoint shift) { return TPoint{p.X + shift.X, p.Y + shift.Y}; };
    for (const TColoredShape& s : shapes) {
        TPoint front, back;
        // Planes span the call's own z0 and z1, while quads and lines lie at the depth they carry
        // in s.z, so only planes need a second shift.
        if (!shiftAt(s.kind == TColoredShape::Plane ? z0 : s.z, front) ||
            (s.kind == TColoredShape::Plane && !shiftAt(z1, back)))
            return false;
        switch (s.kind) {
        case TColoredShape::Plane:
            // The points of all shapes lie end to end in one array, and the count in each
            // inkedShapes_ entry tells how many belong to it. The pushes here and the count below
            // must therefore change together.
            shapePoints_.insert(shapePoints_.end(), {at(s.points[0], front), at(s.points[1], front),
                                                     at(s.points[1], back), at(s.points[0], back)});
            inkedShapes_.push_back({4, true, s.fill, s.pen});
            break;
        case TColoredShape::Quad:
            for (const TPoint& p : s.points) shapePoints_.push_back(at(p, front));
            inkedShapes_.push_back({4, true, s.fill, s.pen});
            break;
        case TColoredShape::Line:
            shapePoints_.insert(shapePoints_.end(), {at(s.points[0], front), at(s.points[1], front)});
            // A line is an open run of two points with no fill.
            inkedShapes_.push_back({2, false, clNone, s.pen});
            break;
        }
    }
    // The device's answer is passed on, so false can also come from here and not only from the
    // tests above.
    return dc()->ShapesIntoRows(shapePoints_.data(), inkedShapes_.data(), static_cast<int>(inkedShapes_.size()));
}

// Likewise the lines: the first one moved along the column.
void TZebCanvas3D::LinesAlongZ3D(int x, std::span<const int> rows, int z0, int z1)
{
    if (rows.size() < 2 || !ShiftsWholePixelsAtZ(z0) || !ShiftsWholePixelsAtZ(z1)) {
        TCanvas3D::LinesAlongZ3D(x, rows, z0, z1);
        return;
    }
    // The pattern line is projected at y 0, and each row then moves it down by its own y: rows 10
    // and 25 give copies offset by (0, 10) and (0, 25). This is exact only because both depths are
    // whole-pixel shifts.
    const TPoint front = ProjectXYZ(x, 0, z0), back = ProjectXYZ(x, 0, z1);
    lineCopies_.clear();
    for (const int y : rows) lineCopies_.push_back({0, y});
    dc()->LineCopies(front.X, front.Y, back.X, back.Y, lineCopies_.data(), static_cast<int>(lineCopies_.size()));
}

// Columns' planes and lines moved by the depths' shifts, as ColoredPlanes and LinesAlongZ3D take
// them: the device writes their union.
int TZebCanvas3D::RibbonColumnsUnited(TZebPen& pen, std::span<const TRibbonColumn> columns, int z0, int z1)
{
    // Returning 0 here and after the next test means no column has been handed to the device.
    if (columns.empty() || Brush()->Style() != bsSolid || Brush()->HasImage() || BrushHasGradient() ||
        !ShiftsWholePixelsAtZ(z0) || !ShiftsWholePixelsAtZ(z1))
        return 0;
    // The pen goes into use before the device is asked, as the query takes no argument and can
    // judge only by the canvas state.
    UsePen(pen);
    if (!dc()->QuadsAndLinesUnitable()) return 0;
    const TPoint front = ProjectXYZ(0, 0, z0), back = ProjectXYZ(0, 0, z1);
    const auto at = [](TPoint p, TPoint shift) { return TPoint{p.X + shift.X, p.Y + shift.Y}; };
    columnQuads_.clear();
    columnLines_.clear();
    unitedColumns_.clear();
    const auto plane = [&](TPoint p0, TPoint p1) {
        for (const TPoint p : {at(p0, front), at(p1, front), at(p1, back), at(p0, back)}) columnQuads_.push_back(p);
    };
    const auto line = [&](TPoint p0, TPoint p1) { columnLines_.push_back(p0), columnLines_.push_back(p1); };
    for (const TRibbonColumn& c : columns) {
        // A column with high equal to or below low has no plane of its own and no vertical lines;
        // it still gives its entering plane and its end lines.
        const bool span = c.high > c.low;
        if (c.entering) plane(c.enter[0], c.enter[1]);
        if (span) plane({c.x, c.low}, {c.x, c.high});
        // Each end is a line running through the depth, from the front shift to the back one, at
        // the column's x.
        for (const int y : c.ends) line(at({c.x, y}, front), at({c.x, y}, back));
        if (span)
            for (const TPoint shift : {front, back}) line(at({c.x, c.low}, shift), at({c.x, c.high}, shift));
        // The three counts are the column's quads, how many of those are entering ones, and its
        // lines. They must match what was pushed above: an entering column with a span and two
        // ends gives 2, 1 and 4.
        unitedColumns_.push_back({(c.entering ? 1 : 0) + (span ? 1 : 0), c.entering ? 1 : 0,
                                  static_cast<int>(c.ends.size()) + (span ? 2 : 0)});
    }
    return dc()->QuadsAndLinesUnitedColumns(columnQuads_.data(), columnLines_.data(), unitedColumns_.data(),
                                            static_cast<int>(unitedColumns_.size()));
}

// The first two points lie at z0 and the last two at z1, so the plane may slope in x and y as it
// goes back. The points must already run round the outline.
void TZebCanvas3D::PlaneFromPointBlock(const TFourPoints& p, int z0, int z1)
{
    const TPoint pts[] = {ProjectXYZ(p[0].X, p[0].Y, z0), ProjectXYZ(p[1].X, p[1].Y, z0),
                          ProjectXYZ(p[2].X, p[2].Y, z1), ProjectXYZ(p[3].X, p[3].Y, z1)};
    Polygon(pts);
}

void TZebCanvas3D::PlaneAlongXZ(int x0, int y, int x1, int z0, int z1)
{
    const TPoint pts[] = {ProjectXYZ(x0, y, z0), ProjectXYZ(x1, y, z0), ProjectXYZ(x1, y, z1), ProjectXYZ(x0, y, z1)};
    Polygon(pts);
}

// Here the corners step back in depth first, then along y, then forward again, so the outline runs
// round the plane without crossing.
void TZebCanvas3D::PlaneAlongYZ(int x, int y0, int y1, int z0, int z1)
{
    const TPoint pts[] = {ProjectXYZ(x, y0, z0), ProjectXYZ(x, y0, z1), ProjectXYZ(x, y1, z1), ProjectXYZ(x, y1, z0)};
    Polygon(pts);
}

void TZebCanvas3D::PolygonXYZ(std::span<const TPoint3D> points)
{
    std::vector<TPoint> pts;
    pts.reserve(points.size());
    for (const TPoint3D& p : points) pts.push_back(ProjectXYZ(p.X, p.Y, p.Z));
    Polygon(pts);
}

void TZebCanvas3D::ColoredNodeCells(std::span<const TPoint3D> nodes, std::span<const int> corners,
                                    std::span<const TColor> colors)
{
    // Only cells with both a colour and four corner indices are drawn: 11 corners and 3 colours
    // give 2 cells, and the leftovers are ignored.
    const size_t count = std::min(colors.size(), corners.size() / 4);
    if (!ProjectNodeCells(nodes, corners, count, cellPoints_)) {
        TCanvas3D::ColoredNodeCells(nodes, corners, colors);
        return;
    }
    // A view of the member buffer, not a copy, so nothing called in the loop may resize
    // cellPoints_. Cell i owns points 4i to 4i + 3; cell 2, for instance, has 8 to 11.
    const std::span<const TPoint> points = cellPoints_;
    for (size_t i = 0; i < count; ++i) {
        Brush()->SetColor(colors[i]);
        Polygon(points.subspan(4 * i, 4));
    }
}

void TZebCanvas3D::TriangleAtZ(TPoint p1, TPoint p2, TPoint p3, int z)
{
    const TPoint pts[] = {ProjectXYZ(p1.X, p1.Y, z), ProjectXYZ(p2.X, p2.Y, z), ProjectXYZ(p3.X, p3.Y, z)};
    Polygon(pts);
}

void TZebCanvas3D::TriangleXYZ(TPoint3D p0, TPoint3D p1, TPoint3D p2, TColor color)
{
    // A clear brush is left untouched, so that the triangle stays an outline.
    if (Brush()->Style() != bsClear) Brush()->SetColor(color);
    const TPoint pts[] = {ProjectXYZ(p0.X, p0.Y, p0.Z), ProjectXYZ(p1.X, p1.Y, p1.Z), ProjectXYZ(p2.X, p2.Y, p2.Z)};
    Polygon(pts);
}

// ---- points and texts ----

void TZebCanvas3D::TextOutXYZ(int x, int y, int z, const String& text, bool html)
{
    // Only the anchor point goes through the projection; the text is then placed at that pixel.
    const TPoint p = ProjectXYZ(x, y, z);
    if (html)
        HtmlTextOut(*this, p.X, p.Y, text);
    else
        TextOut(p.X, p.Y, text);
}

void TZebCanvas3D::RotatedTextXYZ(int x, int y, int z, const String& text, double angle, bool html)
{
    const TPoint p = ProjectXYZ(x, y, z);
    RotatedTextOut(p.X, p.Y, text, angle, html);
}

void TZebCanvas3D::CircleAtZ(int centerX, int centerY, int z, double radius)
{
    // The radius is rounded once, before it is used on both sides, so the box stays centred: r 5
    // about 100 runs from 95 to 105 whatever the fraction was.
    const int r = PixelRound(radius);
    EllipseAtZ(centerX - r, centerY - r, centerX + r, centerY + r, z);
}

void TZebCanvas3D::EllipseAtZ(int left, int top, int right, int bottom, int z)
{
    // In an orthogonal view the ellipse is taken from two projected corners of its box. Other
    // projections bend it into a shape no box describes, so it is built below from projected
    // points.
    if (IsOrthogonal()) {
        const TPoint a = ProjectXYZ(left, top, z), b = ProjectXYZ(right, bottom, z);
        Ellipse(a.X, a.Y, b.X, b.Y);
        return;
    }
    // With no projection the coordinates are used as they are, with the right and bottom edges
    // moved out by one pixel.
    if (!projectionOn_) {
        Ellipse(left, top, right + 1, bottom + 1);
        return;
    }
    const double cx = (left + right) * 0.5, cy = (top + bottom) * 0.5, hw = (right - left) * 0.5,
                 hh = (bottom - top) * 0.5;
    // At least 3 points, since the step below divides by count - 1 and a count of 1 would divide
    // by zero.
    const int count = std::max(CirclePointCount, 3);
    std::vector<TPointFloat> pts(count);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 makes the last point fall on the first: 5 points lie at 0, 90,
        // 180, 270 and 360 degrees. The polyline drawn for a clear brush needs that repeated point
        // to close.
        const double a = i * 360.0 / (count - 1) * std::numbers::pi / 180;
        pts[i] = {static_cast<float>(cx + hw * std::sin(a)), static_cast<float>(cy + hh * std::cos(a))};
        ProjectXYZFloat(pts[i], static_cast<float>(z));
    }
    if (Brush()->Style() != bsClear)
        PolygonFloat(pts);
    else if (Pen()->Visible() && Pen()->Style() != psClear)
        PolylineFloat(pts);
}

// ---- solids ----

void TZebCanvas3D::ShadedFace(std::span<const TPoint> face, bool darkSides, TGradientDirection direction, int amount)
{
    // With dark sides the face is filled by a gradient from the brush colour to a darker one. The
    // gradient belongs to the shared brush, so its visibility, direction and three colours are
    // saved first and put back after the polygon; any further setting changed here needs the same
    // care.
    if (!darkSides) {
        Polygon(face);
        return;
    }
    TZebGradient& g = *Brush()->Gradient();
    const bool visible = g.Visible();
    const TGradientDirection dir = g.Direction();
    const TColor start = g.StartColor(), end = g.EndColor(), mid = g.MidColor();
    // A brush that is not solid gives no plain colour to shade from, so the background colour
    // stands in.
    const TColor color = Brush()->Style() == bsSolid ? Brush()->Color() : GetBackgroundColor();
    g.SetDirection(direction);
    g.SetStartColor(color);
    g.SetEndColor(DarkenColor(color, amount));
    // A middle colour left from earlier use would otherwise take part in the shading.
    g.SetMidColor(clNone);
    g.SetVisible(true);
    Polygon(face);
    g.SetVisible(visible);
    g.SetDirection(dir);
    g.SetStartColor(start);
    g.SetEndColor(end);
    g.SetMidColor(mid);
}

void TZebCanvas3D::DrawBox(int left, int right, int top, int bottom, int z0, int z1, bool darkSides, int roundSize)
{
    (void)roundSize;
    const TPoint p1 = ProjectXYZ(left, top, z0), p2 = ProjectXYZ(right, top, z0), p4 = ProjectXYZ(right, top, z1);
    // A clear brush shows all the edges, so the facing tests are skipped. The back face needs no
    // polygon of its own then, as its four edges belong to the right, left, top and bottom faces.
    const bool clear = Brush()->Style() == bsClear;
    const auto face = [&](TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        return std::array<TPoint, 4>{ProjectXYZ(a.X, a.Y, a.Z), ProjectXYZ(b.X, b.Y, b.Z), ProjectXYZ(c.X, c.Y, c.Z),
                                     ProjectXYZ(d.X, d.Y, d.Z)};
    };
    const auto front = face({left, top, z0}, {right, top, z0}, {right, bottom, z0}, {left, bottom, z0});
    const TPoint frontC[4] = {front[0], front[1], front[2], front[3]};
    // One turn value settles several faces: above 0 the front and right are drawn, below 0 the
    // back and bottom, and at 0 only the back of these four. The left and top faces have turn
    // tests of their own.
    const double orient = Orientation(frontC);
    if (clear || orient > 0)
        Polygon(front);
    else
        Polygon(face({left, top, z1}, {right, top, z1}, {right, bottom, z1}, {left, bottom, z1}));

    const auto rightFace = face({right, top, z0}, {right, top, z1}, {right, bottom, z1}, {right, bottom, z0});
    if (clear || orient > 0) ShadedFace(rightFace, darkSides, gdLeftRight, 128);
    const auto leftFace = face({left, top, z0}, {left, top, z1}, {left, bottom, z1}, {left, bottom, z0});
    const TPoint* c = leftFace.data();
    // The test uses the bottom front, top front and top back corners of the left face, so it
    // depends on the order in which leftFace lists them.
    if (clear || TurnOf(c[3], c[0], c[1]) > 0) ShadedFace(leftFace, darkSides, gdRightLeft, 128);
    if (clear || TurnOf(p1, p2, p4) > 0)
        ShadedFace(face({left, top, z0}, {right, top, z0}, {right, top, z1}, {left, top, z1}), darkSides, gdBottomTop,
                   64);
    if (clear || orient < 0)
        ShadedFace(face({left, bottom, z0}, {left, bottom, z1}, {right, bottom, z1}, {right, bottom, z0}), darkSides,
                   gdTopBottom, 64);
}

void TZebCanvas3D::DrawBoxVariant(int left, int right, int top, int bottom, int z0, int z1, int unused, bool darkSides,
                                  int roundSize)
{
    (void)unused;
    DrawBox(left, right, top, bottom, z0, z1, darkSides, roundSize);
}

void TZebCanvas3D::DrawPlainCylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1,
                                     bool darkSides)
{
    // At 100 percent the far end keeps the full radius, which gives a straight cylinder.
    DrawTaperedCylinder(vertical, left, top, right, bottom, z0, z1, darkSides, 100);
}

// The base is at bottom (vertical) or left (horizontal), and the far end opposite it is scaled by
// conePercent: 0 gives a cone with an apex, 100 a cylinder, and values between a cut cone. The
// visible wall is one polygon between the outermost points of the rings, and one end may be
// capped.
void TZebCanvas3D::DrawTaperedCylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1,
                                       bool darkSides, int conePercent)
{
    const int rz = (z1 - z0) / 2, zc = (z0 + z1) / 2;
    const int r = vertical ? (right - left) / 2 : (bottom - top) / 2;
    const int c = vertical ? (left + right) / 2 : (top + bottom) / 2;
    const int sides = std::max(3, CylinderSideCount);
    // Points start at the z0 side of the ring and turn towards larger u. With 4 sides, centre 50,
    // radius 10, middle depth 20 and depth radius 5, the (u, z) pairs are (50, 15), (60, 20), (50,
    // 25) and (40, 20).
    const auto circle = [&](int at, int radius, int zRadius) {
        std::vector<TPointFloat> out(sides);
        for (int i = 0; i < sides; ++i) {
            const double a = i * 2 * std::numbers::pi / sides;
            const int u = PixelRoundAt(std::sin(a) * radius, c);
            const int z = PixelRoundAt(-std::cos(a) * zRadius, zc);
            TPointFloat p = vertical ? TPointFloat{static_cast<float>(u), static_cast<float>(at)}
                                     : TPointFloat{static_cast<float>(at), static_cast<float>(u)};
            ProjectXYZFloat(p, static_cast<float>(z));
            out[i] = p;
        }
        return out;
    };
    const std::vector<TPointFloat> base = circle(vertical ? bottom : left, r, rz);
    const bool cone = conePercent == 0;
    std::vector<TPointFloat> far;
    if (!cone) {
        const int fr = conePercent == 100 ? r : PixelRound(r * conePercent * 0.01);
        const int fz = conePercent == 100 ? rz : PixelRound(rz * conePercent * 0.01);
        far = circle(vertical ? top : right, fr, fz);
    }
    // True caps the base, painted after the body; false caps the far end, painted before it. A
    // cone has no far ring, so false leaves it without a cap.
    bool capTest;
    if (vertical) {
        capTest = bottom < top;
    } else {
        // The far end (x = right) shows where the planes of constant x face the viewer, as the
        // right faces of boxes do; their back-facing test taken as it stands would cap the near
        // end instead and leave the far one open.
        capTest = !IsBackFacing(ProjectXYZ(0, 0, 0), ProjectXYZ(0, 0, 10), ProjectXYZ(0, 10, 10));
        // A bar running leftwards has its ends swapped, so the other one faces the viewer.
        if (right < left) capTest = !capTest;
    }
    // This comes before the gradient is set up, so the far cap is filled with the brush as the
    // caller left it, and the body then covers whatever overlaps.
    if (!cone && !capTest) PolygonFloat(far);

    const std::vector<TPointFloat>& ring = cone ? base : far;
    const auto key = [&](const TPointFloat& p) { return vertical ? p.X : p.Y; };
    // The outermost points across the axis are where the wall turns out of sight, so they bound
    // the visible body. They are looked for after projection, because a rotated view moves them to
    // other indices.
    int iMin = 0, iMax = 0;
    for (int i = 1; i < sides; ++i) {
        if (key(ring[i]) < key(ring[iMin])) iMin = i;
        if (key(ring[i]) > key(ring[iMax])) iMax = i;
    }
    std::vector<TPointFloat> body;
    // The walk goes upwards and wraps at the ring's end: with 12 sides, iMin 9 and iMax 3 it takes
    // 9, 10, 11, 0, 1, 2, 3. That way round passes index 0, on the z0 side.
    for (int i = iMin;; i = (i + 1) % sides) {
        body.push_back(ring[i]);
        if (i == iMax) break;
    }
    if (cone) {
        TPointFloat apex = vertical ? TPointFloat{static_cast<float>(c), static_cast<float>(top)}
                                    : TPointFloat{static_cast<float>(right), static_cast<float>(c)};
        ProjectXYZFloat(apex, static_cast<float>(zc));
        body.push_back(apex);
    } else {
        // The base is walked backwards over the same indices, so the body closes as one strip.
        // Adding sides - 1 steps down by one without a negative remainder.
        for (int i = iMax;; i = (i + sides - 1) % sides) {
            body.push_back(base[i]);
            if (i == iMin) break;
        }
    }
    const TColor color = Brush()->Color();
    TZebGradient& g = *Brush()->Gradient();
    g.SetMidColor(clNone);
    // The shading runs across the axis, which makes the wall look round: from the brush colour to
    // a darker one, or with dark sides from a lighter colour to a much darker one.
    g.SetDirection(vertical ? gdLeftRight : gdTopBottom);
    g.SetStartColor(darkSides ? LightenColor(color, 64) : color);
    g.SetEndColor(DarkenColor(color, darkSides ? 128 : 64));
    g.SetVisible(true);
    PolygonFloat(body);
    if (capTest) PolygonFloat(base);
}

void TZebCanvas3D::DrawSquarePyramid(bool vertical, int left, int top, int right, int bottom, int z0, int z1,
                                     bool darkSides)
{
    // In the horizontal case x and y change roles: the apex at x = right, the base at x = left.
    const auto at = [&](int u, int v, int z) { return vertical ? ProjectXYZ(u, v, z) : ProjectXYZ(v, u, z); };
    // u runs across the base and v along the height, so the rest of the method is the same for
    // both directions.
    const int uLo = vertical ? left : top, uHi = vertical ? right : bottom;
    const int vApex = vertical ? top : right, vBase = vertical ? bottom : left;
    const TPoint p0 = at(uLo, vBase, z0), p1 = at(uHi, vBase, z0), p2 = at(uLo, vBase, z1), p3 = at(uHi, vBase, z1);
    const TPoint apex = at((uLo + uHi) / 2, vApex, (z0 + z1) / 2);
    // Upright means the apex lies above the base, or to its right when horizontal. Turning the
    // pyramid over reverses the turn of its projected faces, so the tests below compare against
    // this flag.
    const bool upright = vertical ? top < bottom : right > left;
    const TColor color = Brush()->Color();
    // With no height the sides would fall onto the base, so only the base is considered.
    if (vApex != vBase) {
        const TPoint front[] = {p0, p1, apex};
        Polygon(front);
        // This side and the one through p1 and p3 mirror each other, so their tests are opposite:
        // != here and == there.
        if (IsBackFacing(p0, apex, p2) != upright) {
            const TPoint side[] = {p0, apex, p2};
            Polygon(side);
        }
        // The darker colour stays on for the back face below as well; the base sets its own shade,
        // and the last line restores the caller's colour.
        if (darkSides) Brush()->SetColor(DarkenColor(color, 128));
        if (IsBackFacing(p1, apex, p3) == upright) {
            const TPoint side[] = {p1, apex, p3};
            Polygon(side);
        }
        if (upright && IsBackFacing(apex, p2, p3)) {
            const TPoint back[] = {apex, p2, p3};
            Polygon(back);
        }
    }
    if (IsBackFacing(p0, p1, p2) == upright) {
        if (darkSides) Brush()->SetColor(DarkenColor(color, 64));
        // p3 comes before p2 so that the outline runs round the base; in numeric order it would
        // cross itself.
        const TPoint base[] = {p0, p1, p3, p2};
        Polygon(base);
    }
    if (darkSides) Brush()->SetColor(color);
}

void TZebCanvas3D::DrawArrowAtZ(bool filled, TPoint from, TPoint to, int headWidth, int headLength, int z0, int z1,
                                double bodyPercent)
{
    // The arrow is flat and lies halfway between the two depths. An empty result means there is
    // nothing to draw, and the indexing below relies on that check.
    const auto pts = CalcArrowPointsAtZ(from, to, (z0 + z1) / 2, headLength, headWidth, bodyPercent);
    if (pts.empty()) return;
    if (filled) {
        Polygon(pts);
        return;
    }
    const TPoint start = ProjectXYZ(from.X, from.Y, (z0 + z1) / 2);
    // Unfilled, the arrow is three strokes meeting at pts[3], the tip: the shaft from the start
    // point and the two sides of the head.
    DrawLine(start.X, start.Y, pts[3].X, pts[3].Y);
    DrawLine(pts[2].X, pts[2].Y, pts[3].X, pts[3].Y);
    DrawLine(pts[4].X, pts[4].Y, pts[3].X, pts[3].Y);
}

// Paints a slice from far to near: bottom face, walls and cut sides, then the top face. Angles
// become whole degrees, and the slice's parts are small functions sharing the radii, thickness and
// bevel worked out first. The brush and pen colours changed for the walls are restored before the
// top face is drawn.
void TZebCanvas3D::DrawSolidPieSlice(const TSolidPieSlice& slice)
{
    if (!std::isfinite(slice.StartAngle) || !std::isfinite(slice.EndAngle)) return;
    // The difference is taken in a wider type and clamped, so extreme depths cannot overflow. It
    // serves twice: as the pixels between top and bottom face, and as the z at which all points
    // are projected.
    const int t = SaturatedSum(slice.Z1, -static_cast<long long>(slice.Z0));
    const int depth = t;
    // Whole degrees; huge angles lose whole turns by remainder rather than by a loop.
    const auto degrees = [](double radians) {
        // The remainder keeps the sign and leaves angles below 720 degrees alone: 500 stays 500,
        // while 800 becomes 80.
        const long double d = std::fmod(static_cast<long double>(radians) * 57.295779513082320877L, 720.0L);
        return PixelRound(d);
    };
    int start = degrees(slice.StartAngle), end = degrees(slice.EndAngle);
    // The last test works on the angles before wrapping. From 0 to 800 degrees the end wraps to
    // 80, which alone would look like a narrow slice.
    const bool full = start == end || end - start == 360 ||
                      std::abs(slice.EndAngle - slice.StartAngle) >= 2 * std::numbers::pi - 1e-9;
    // A slice across the zero angle is unrolled so that its degrees run upwards: 350 to 10 becomes
    // 350 to 370, a sweep of 20.
    if (end < start) end += 360;
    if (full) end = start + 360;
    const int sweep = end - start;
    // A see-through slice shows its far parts, so the bottom and the walls normally hidden are
    // drawn too, unless the sides are to be hidden.
    const bool whole = slice.Transparency > 0 && !slice.HideSides;
    const bool donut = slice.DonutPercent > 0;
    // In doubles: a radius times a percent need not fit an int.
    const double irx = PixelRound(static_cast<double>(slice.RadiusX) * slice.DonutPercent * 0.01),
                 iry = PixelRound(static_cast<double>(slice.RadiusY) * slice.DonutPercent * 0.01);
    const double rx = slice.RadiusX, ry = slice.RadiusY;
    // A bevel: the top face shrinks by w and a ring joins it to the outer ellipse w lower.
    const bool bevel = slice.BevelPercent > 0;
    // The bevel is a share of the thickness: t 40 at 25 percent gives w 10, so the top radii
    // shrink by 10 and the outer wall starts 10 lower.
    const double w = static_cast<double>(t) * slice.BevelPercent * 0.01;
    const double topRx = bevel ? PixelRound(rx - w) : rx, topRy = bevel ? PixelRound(ry - w) : ry;
    const int drop = bevel ? PixelRound(w) : 0;

    // The point at angle a (degrees) of the ellipse with radii rx, ry, dy pixels below the top face.
    const auto at = [&](double a, double ex, double ey, int dy) {
        const double r = a * std::numbers::pi / 180;
        // The sine is negated because y grows downwards, so 90 degrees is the top of the ellipse
        // and 180 to 360 its lower, nearer half. The centre is widened before dy is added, so the
        // sum cannot overflow an int.
        return ProjectXYZ(PixelRoundAt(std::cos(r) * ex, slice.CenterX),
                          PixelRoundAt(-std::sin(r) * ey, static_cast<long double>(slice.CenterY) + dy), depth);
    };
    // Adds one point per degree, both ends included, in either direction. Two calls with the ends
    // swapped thus form a closed band, which is how the faces, walls and ring are built.
    const auto arc = [&](std::vector<TPoint>& out, int from, int to, double ex, double ey, int dy) {
        const int step = from <= to ? 1 : -1;
        for (int a = from;; a += step) {
            out.push_back(at(a, ex, ey, dy));
            if (a == to) break;
        }
    };
    const TPoint centerTop = ProjectXYZ(slice.CenterX, slice.CenterY, depth),
                 centerBottom = ProjectXYZ(slice.CenterX, slice.CenterY + t, depth);

    TZebBlend* blend = nullptr;
    if (slice.Transparency > 0) {
        // The blended area must hold everything drawn until FinishBlend: the ellipse, the
        // thickness t below it, and half the pen's width around. A canvas with alpha support gets
        // an empty rectangle instead. There must be no early return from the method in between, or
        // the blend would stay open.
        const int halfPen = Pen()->Width() / 2;
        const TRect bounds{slice.CenterX - slice.RadiusX, slice.CenterY - slice.RadiusY, slice.CenterX + slice.RadiusX,
                           slice.CenterY + slice.RadiusY + t};
        TRect projected = ProjectedBoundsAtZ(bounds, depth);
        projected = {projected.Left - halfPen, projected.Top - halfPen, projected.Right + halfPen,
                     projected.Bottom + halfPen};
        blend = StartBlend(SupportsAlpha() ? TRect{} : projected, slice.Transparency);
    }
    const auto face = [&](bool top) {
        const int dy = top ? 0 : t;
        std::vector<TPoint> pts;
        // The bottom keeps the full radii, and only the top shrinks under a bevel. A donut returns
        // along the inner arc, a partial slice through its centre, and a full pie needs neither.
        arc(pts, start, end, top ? topRx : rx, top ? topRy : ry, dy);
        if (donut)
            arc(pts, end, start, irx, iry, dy);
        else if (!full)
            pts.push_back(top ? centerTop : centerBottom);
        Polygon(pts);
    };
    // The outer wall below the top face (below the bevel ring when bevelled), or the inner one.
    const auto wall = [&](int u, int v, bool inner = false) {
        if (u == v) return;
        std::vector<TPoint> pts;
        arc(pts, u, v, inner ? irx : rx, inner ? iry : ry, inner ? 0 : drop);
        arc(pts, v, u, inner ? irx : rx, inner ? iry : ry, t);
        Polygon(pts);
    };
    const TColor brushColor = Brush()->Color();
    const auto ring = [&](int u, int v) {
        if (!bevel) return;
        // Unrolls a wrapped range, so 300 to 20 runs 300 to 380 and not backwards through the rest
        // of the circle.
        if (v < u) v += 360;
        std::vector<TPoint> pts;
        arc(pts, u, v, topRx, topRy, 0);
        arc(pts, v, u, rx, ry, drop);
        const TColor sideColor = Brush()->Color();
        const bool clearBrush = Brush()->Style() == bsClear;
        if (!clearBrush)
            Brush()->SetColor(slice.BevelBrightness > 0 ? LightenColor(brushColor, slice.BevelBrightness)
                                                        : DarkenColor(brushColor, -slice.BevelBrightness));
        TPen& pen = *TargetCanvas()->Pen();
        const TPenStyle penStyle = pen.Style();
        // Only the outline is suppressed, and the pen's style comes back after the polygon for the
        // parts drawn next.
        if (!slice.BevelBorder) pen.SetStyle(psClear);
        Polygon(pts);
        pen.SetStyle(penStyle);
        if (!clearBrush) Brush()->SetColor(sideColor);
    };
    // The cut at angle a, traced from the centre (or the hole's edge) out along the top, down the
    // bevel and outer wall, and back along the bottom.
    const auto side = [&](int a) {
        std::vector<TPoint> pts;
        pts.push_back(donut ? at(a, irx, iry, 0) : centerTop);
        pts.push_back(at(a, topRx, topRy, 0));
        if (bevel) pts.push_back(at(a, rx, ry, drop));
        pts.push_back(at(a, rx, ry, t));
        pts.push_back(donut ? at(a, irx, iry, t) : centerBottom);
        Polygon(pts);
    };
    // Brings an angle into 0 to 359, negative ones too: -30 gives 330 and 370 gives 10.
    const auto norm = [](int x) { return ((x % 360) + 360) % 360; };

    // The bottom comes first so that everything else is painted over it.
    if (whole) face(false);
    const bool darken = slice.DarkSides && Brush()->Style() != bsClear;
    if (darken) Brush()->SetColor(DarkenColor(brushColor, 32));
    // A pen of the slice's colour darkens with the sides, so their outline stays in their shade.
    const TColor penColor = Pen()->Color();
    const bool darkenPen = slice.DarkSides && Pen()->Visible() && ColorToRGB(penColor) == ColorToRGB(brushColor);
    if (darkenPen) Pen()->SetColor(DarkenColor(brushColor, 32));
    if (sweep != 0) {
        const bool sides = !full && (whole || slice.DrawSides);
        // The ends' places on screen, compared with the projected centre, tell which half each
        // lies in: a smaller Y is the far half, a larger Y the near one.
        const TPoint ps = at(start, topRx, topRy, 0), pe = at(end, topRx, topRy, 0);
        const int cx = centerTop.X, yc = centerTop.Y;
        const auto innerWall = [&] {
            if (donut && !slice.HideSides && (whole || ps.Y < yc || pe.Y < yc || sweep >= 180)) wall(start, end, true);
        };
        const auto outerWall = [&](int a, int b) {
            const int S = norm(a), E = norm(b);
            // A full pie has two half walls, the far one first so that the near one covers it. A
            // see-through pie skips the ring here.
            if (full) {
                wall(0, 180);
                wall(180, 360);
                if (!whole) ring(0, 360);
                return;
            }
            if (ps.Y <= yc && pe.Y <= yc) {
                // Both ends lie in the far half. A sweep under 180 never reaches the near side, so
                // its wall is drawn only when see-through; otherwise just the bevel ring shows. A
                // larger sweep runs round the front and needs its wall.
                if (sweep < 180) {
                    if (whole)
                        wall(a, b);
                    else
                        ring(a, b);
                    return;
                }
                wall(a, b);
                if (whole) return;
            } else if (ps.Y > yc && pe.Y < yc) {
                // The slice starts near and ends far. From 300 to 400 degrees S is 300 and E is
                // 40: the near wall is 300 to 360, and the far part 0 to 40 is drawn first, only
                // when see-through.
                if (whole) wall(0, E);
                if (S > 0) wall(S, 360);
            } else if (ps.Y < yc && pe.Y > yc) {
                if (whole) wall(180, S);
                // The opposite case: from 100 to 250 degrees the near wall is 180 to 250, and the
                // far part between 100 and 180 shows only when see-through.
                wall(180, norm(end));
            } else if (ps.Y >= yc && pe.Y > yc && sweep > 180) {
                // Both ends are near and the slice runs round the back. From 330 to 560 degrees E
                // is 200 and S is 330, so the far half comes first, then the two near pieces 180
                // to 200 and 330 to 360.
                wall(0, 180);
                wall(E, 180);
                if (S > 0) wall(S, 360);
            } else {
                wall(S, E < S ? E + 360 : E);
            }
            // The ring takes the slice's own start and end, not a and b, so it stays complete when
            // the wall was cut to the near half.
            ring(start, end);
        };
        const auto startSide = [&] {
            if (sides) side(start);
        };
        const auto endSide = [&] {
            if (sides) side(end);
        };
        const auto outer = [&] { outerWall(start, end); };
        // The order keeps nearer parts over farther ones.
        const bool right = cx<pe.X, left = cx> ps.X;
        if (right && left) {
            // The start lies left of the centre and the end right, as in a slice from 200 to 340
            // degrees. Its outer wall is nearest, so it covers both cuts.
            innerWall(), startSide(), endSide();
            if (sweep > 180)
                outerWall(std::max(start, 180), std::min(end, 360));
            else
                outer();
        } else if (right) {
            if (sweep > 180)
                innerWall(), startSide(), endSide(), outer();
            else
                endSide(), innerWall(), outer(), startSide();
        } else if (left) {
            if (sweep > 180)
                innerWall(), endSide(), startSide(), outer();
            else
                startSide(), innerWall(), outer(), endSide();
        } else {
            if (sweep > 180)
                innerWall(), endSide(), outer(), startSide();
            else
                innerWall(), outer(), startSide(), endSide();
        }
    }
    // The colours return before the top face, so that it has the slice's own shade and pen.
    if (darken) Brush()->SetColor(brushColor);
    if (darkenPen) Pen()->SetColor(penColor);
    face(true);
    // A gloss over the top face, for canvases that paint one (this one does not).
    if (slice.Overlay || slice.OverlayStyle != 2) {
        const TRect outer{slice.CenterX - slice.RadiusX, slice.CenterY - slice.RadiusY, slice.CenterX + slice.RadiusX,
                          slice.CenterY + slice.RadiusY};
        // The band follows the top face, smaller than the outer ellipse when bevelled, and the
        // inner rectangle follows the hole, staying empty without one.
        const TRect band{PixelRoundAt(-topRx, slice.CenterX), PixelRoundAt(-topRy, slice.CenterY),
                         PixelRoundAt(topRx, slice.CenterX), PixelRoundAt(topRy, slice.CenterY)};
        const TRect inner = donut ? TRect{PixelRoundAt(-irx, slice.CenterX), PixelRoundAt(-iry, slice.CenterY),
                                          PixelRoundAt(irx, slice.CenterX), PixelRoundAt(iry, slice.CenterY)}
                                  : TRect{};
        DrawShineOverlay(slice.OverlayStyle, depth, outer, band, inner, start, end, centerTop, donut);
    }
    if (blend) FinishBlend(blend);
}
