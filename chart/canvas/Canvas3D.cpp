/*
 * Supplies the default drawing of a 3-D canvas by projecting chart coordinates with ProjectXYZ or
 * ProjectXYZFloat and handing the screen points to the flat operations of the base canvas. A
 * derived canvas provides the projection and can replace a single operation or a whole batch. The
 * batch methods call the single ones through virtual calls in the order given, so later items
 * paint over earlier ones and an overridden single operation also changes its batch. Brush colours
 * set along the way are left in place, and flat drawing depends on a counter that paired calls
 * must bring back to zero.
 */
#include "chart/canvas/Canvas3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/BitmapRoutines.h"
#include "chart/canvas/Blend.h"
#include "chart/canvas/ChangeGuard.h"
#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"

int CylinderSideCount = 32;
int CirclePointCount = 180;

TV_PUBLISHED(TTriangleCache) {}
TV_PUBLISHED(TCanvas3D) {}

// The base neither keeps nor applies the transform, so a canvas that supports transforms has to
// override this.
TObject* TCanvas3D::BeginElement(const String& name, TObject* owner, TZebTransform* transform)
{
    (void)name, (void)transform;
    return owner;
}

void TCanvas3D::DrawShineOverlay(int style, int z, const TRect& outer, const TRect& band, const TRect& inner,
                                 int startAngle, int endAngle, TPoint center, bool donut)
{
    (void)style, (void)z, (void)outer, (void)band, (void)inner, (void)startAngle, (void)endAngle, (void)center,
        (void)donut;
}

// The first match decides the shape: points, ellipse, rounded corners, plain rectangle. Only the
// ellipse branch looks at Smooth(); the other shapes are filled flat in the shadow's colour.
// holePercent has no effect here. The brush and pen keep the shadow's settings afterwards, so a
// caller that needs its own must set them again.
void TCanvas3D::PaintShadow(TZebShadow& shadow, const TRect& rect, bool ellipse, int roundSize,
                            std::span<const TPoint> points, int holePercent, double startAngle, double endAngle)
{
    (void)holePercent;
    const TColor color = shadow.Color();
    Brush()->SetColor(color);
    Brush()->SetStyle(bsSolid);
    // A clear pen stays clear so that the shadow gains no outline. ApplyPen stands outside the
    // block, so it runs after the guard's scope has ended, and for a clear pen too.
    if (Pen()->Style() != psClear) {
        TChangeEventDetach quiet(*Pen());
        Pen()->SetStyle(psSolid);
        Pen()->SetColor(color);
    }
    ApplyPen();
    if (!points.empty()) {
        Polygon(points);
        return;
    }
    if (ellipse) {
        // A span within 1e-12 of 360 degrees counts as a full turn, which absorbs rounding in the
        // angles: 0 to 360 draws the ellipse, while 0 to 90 differs by 270 and draws a pie.
        auto shape = [&] {
            if (std::fabs(endAngle - startAngle - 360) < 1e-12)
                Ellipse(rect.Left, rect.Top, rect.Right, rect.Bottom);
            else
                PieByAngles(rect, startAngle, endAngle);
        };
        if (!shadow.Smooth()) {
            shape();
            return;
        }
        // GetBrushGradient gives the brush's live gradient, so its settings are copied before
        // being overwritten. They are put back on both the normal and the exception path;
        // otherwise later fills would keep the shadow's gradient. The pen is not part of this and
        // stays clear.
        TZebGradient saved;
        saved.Assign(GetBrushGradient());
        TZebGradient* g = GetBrushGradient();
        g->SetDirection(gdRadial);
        g->SetStartColor(DarkenColor(color, 128));
        g->SetEndColor(color == 0 ? clSilver : LightenColor(color, 32));
        g->SetVisible(true);
        Pen()->SetStyle(psClear);
        try {
            shape();
        } catch (...) {
            GetBrushGradient()->Assign(&saved);
            throw;
        }
        GetBrushGradient()->Assign(&saved);
        return;
    }
    if (roundSize > 0) {
        RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, roundSize, roundSize);
        return;
    }
    FillRectangle(rect);
}

void TCanvas3D::AssignSettings(TCanvas3D& source)
{
    SetMonochromeMode(source.GetMonochromeMode());
    // Only the pointer is taken: both canvases then refer to one options object, which must
    // outlive its use by either, and a change to it shows in both.
    options_ = source.options_;
    SetFontZoom(source.FontZoom());
}

bool TCanvas3D::CopyBufferTo(TGraphic*& graphic, const TRect& rect)
{
    (void)graphic, (void)rect;
    return false;
}

void TCanvas3D::DrawDiamond(int left, int top, int right, int bottom, int z0, int z1)
{
    // With left 0, right 10, top 0, bottom 20 and depths 0 and 10 the corners are (5,0), (10,10),
    // (5,20) and (0,10) at depth 5. Integer division drops a half.
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    const TPoint pts[] = {{cx, top}, {right, cy}, {cx, bottom}, {left, cy}};
    PolygonAtZ(pts, (z0 + z1) / 2);
}

void TCanvas3D::LineAlongX3D(int x0, int x1, int y, int z)
{
    MoveToXYZ(x0, y, z);
    LineToXYZ(x1, y, z);
}

void TCanvas3D::LineAlongY3D(int x, int y0, int y1, int z)
{
    MoveToXYZ(x, y0, z);
    LineToXYZ(x, y1, z);
}

void TCanvas3D::LinesAlongY3D(std::span<const TUprightLine3D> lines)
{
    for (const TUprightLine3D& l : lines) LineAlongY3D(l.x, l.y0, l.y1, l.z);
}

void TCanvas3D::LineAlongZ3D(int x, int y, int z0, int z1)
{
    MoveToXYZ(x, y, z0);
    LineToXYZ(x, y, z1);
}

void TCanvas3D::LinesAlongZ3D(int x, std::span<const int> rows, int z0, int z1)
{
    for (const int y : rows) LineAlongZ3D(x, y, z0, z1);
}

void TCanvas3D::ColoredPlanes(std::span<const TColoredPlane> planes, int z0, int z1)
{
    for (const TColoredPlane& plane : planes) {
        Brush()->SetColor(plane.color);
        // The covered rows are ignored here: the whole plane is filled, and the planes drawn later
        // paint over them.
        PlaneFromTwoPoints(plane.from, plane.to, z0, plane.flat ? z0 : z1);
    }
}

void TCanvas3D::LineAtZ(int x0, int y0, int x1, int y1, int z)
{
    MoveToXYZ(x0, y0, z);
    LineToXYZ(x1, y1, z);
}

void TCanvas3D::RoundRectAtZ(const TRect& rect, int cornerWidth, int cornerHeight, int z, int unused)
{
    (void)unused;
    // RoundRect takes an upright box given by two opposite corners and cannot follow a tilted
    // plane, so in true 3-D the corners are drawn square instead.
    if (IsTrue3D()) {
        RectangleAtZ(rect, z);
        return;
    }
    const TPoint a = ProjectXYZ(rect.Left, rect.Top, z), b = ProjectXYZ(rect.Right, rect.Bottom, z);
    RoundRect(a.X, a.Y, b.X, b.Y, cornerWidth, cornerHeight);
}

void TCanvas3D::PushFlatMode()
{
    // SaveAndClearProjection runs while the count is still 0. For two nested pairs it runs at the
    // first push only, and RestoreProjection at the second pop only.
    if (flatModeCount_ == 0) SaveAndClearProjection();
    ++flatModeCount_;
}

void TCanvas3D::PopFlatMode()
{
    // The count drops first, so it is already 0 when the projection is restored. A pop without its
    // push would leave -1, and the next push would then not save the projection.
    --flatModeCount_;
    if (flatModeCount_ == 0) RestoreProjection();
}

void TCanvas3D::MoveToXYZ(int x, int y, int z) { MoveToPoint(ProjectXYZ(x, y, z)); }

void TCanvas3D::MoveToXYZFloat(float x, float y, float z)
{
    // Rounding comes before projecting, so fractions of a chart unit never reach the screen
    // position.
    MoveToXYZ(RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(z));
}

void TCanvas3D::LineToXYZ(int x, int y, int z) { LineToPoint(ProjectXYZ(x, y, z)); }

void TCanvas3D::LineToXYZFloat(float x, float y, float z)
{
    LineToXYZ(RoundHalfEven(x), RoundHalfEven(y), RoundHalfEven(z));
}

void TCanvas3D::PolygonXYZFloat(std::span<const TPointFloat3D> points, bool flag)
{
    std::vector<TPoint3D> rounded;
    rounded.reserve(points.size());
    for (const TPointFloat3D& p : points)
        rounded.push_back({RoundHalfEven(p.X), RoundHalfEven(p.Y), RoundHalfEven(p.Z)});
    // Passes through the variant so that an override there still receives the flag, which the base
    // version ignores.
    PolygonXYZVariant(rounded, flag);
}

void TCanvas3D::PolygonXYZVariant(std::span<const TPoint3D> points, bool flag)
{
    (void)flag;
    PolygonXYZ(points);
}

void TCanvas3D::PolygonAtZ(std::span<const TPoint> points, int z) { Polygon(ProjectPointsAtZ(points, z)); }

void TCanvas3D::ColoredNodeCells(std::span<const TPoint3D> nodes, std::span<const int> corners,
                                 std::span<const TColor> colors)
{
    // Incomplete data is cut off: 10 indices with 3 colours give 2 cells, and the last two indices
    // and the third colour go unused.
    const size_t count = std::min(colors.size(), corners.size() / 4);
    for (size_t i = 0; i < count; ++i) {
        const std::span<const int> cell = corners.subspan(4 * i, 4);
        // The sign is tested before the cast, since a negative index would turn into a huge
        // unsigned one. A skipped cell does not touch the brush colour either.
        if (!std::all_of(cell.begin(), cell.end(),
                         [&](int n) { return n >= 0 && static_cast<size_t>(n) < nodes.size(); }))
            continue;
        const TPoint3D q[4] = {nodes[static_cast<size_t>(cell[0])], nodes[static_cast<size_t>(cell[1])],
                               nodes[static_cast<size_t>(cell[2])], nodes[static_cast<size_t>(cell[3])]};
        Brush()->SetColor(colors[i]);
        // PlaneFromPointBlock takes one depth for each pair of points. Depths 0, 0, 5, 5 fit it;
        // 0, 5, 5, 0 do not and go to PolygonXYZ, which takes a depth for each corner.
        if (q[0].Z == q[1].Z && q[2].Z == q[3].Z)
            PlaneFromPointBlock(
                {TPoint{q[0].X, q[0].Y}, TPoint{q[1].X, q[1].Y}, TPoint{q[2].X, q[2].Y}, TPoint{q[3].X, q[3].Y}},
                q[0].Z, q[2].Z);
        else
            PolygonXYZ(q);
    }
}

void TCanvas3D::ColoredPolygons(std::span<const TPoint> points, int perPolygon, std::span<const TColor> colors)
{
    // Also guards the division and the unsigned casts below. With 4 points per polygon, 11 points
    // give at most 2 polygons and the last 3 points are ignored.
    if (perPolygon <= 0) return;
    const size_t count = std::min(colors.size(), points.size() / static_cast<size_t>(perPolygon));
    for (size_t i = 0; i < count; ++i) {
        Brush()->SetColor(colors[i]);
        Polygon(points.subspan(i * static_cast<size_t>(perPolygon), static_cast<size_t>(perPolygon)));
    }
}

void TCanvas3D::PolylineAtZ(std::span<const TPoint> points, int z) { Polyline(ProjectPointsAtZ(points, z)); }

void TCanvas3D::DrawSquareFrustum(const TFloatRect& r, bool topCap, double z0, double z1, double topHalfWidth,
                                  double topHalfDepth, int baseCap)
{
    // For Left 0, Right 10, depths 0 to 4 and half sizes 2 and 1, the centre is x 5, z 2, and the
    // top runs from x 3 to 7 and z 1 to 3.
    const float xc = (r.Left + r.Right) * 0.5f;
    const float zc = static_cast<float>((z0 + z1) * 0.5);
    const float hw = static_cast<float>(topHalfWidth), hd = static_cast<float>(topHalfDepth);
    const float fz0 = static_cast<float>(z0), fz1 = static_cast<float>(z1);
    // True when the solid is turned over, its base edge above its top edge on screen. That
    // reverses the winding of the side faces, so the facing tests below are inverted.
    const bool up = r.Bottom < r.Top;
    auto project = [&](float x, float y, float z) {
        TPointFloat p{x, y};
        ProjectXYZFloat(p, z);
        return p;
    };
    auto baseCapFace = [&] {
        if (baseCap == 0) return;
        const TPointFloat q[] = {project(r.Left, r.Bottom, fz0), project(r.Right, r.Bottom, fz0),
                                 project(r.Right, r.Bottom, fz1), project(r.Left, r.Bottom, fz1)};
        PolygonFloat(q);
    };
    auto topCapFace = [&] {
        // A top without width has no area to fill.
        if (!topCap || hw == 0) return;
        const TPointFloat q[] = {project(xc - hw, r.Top, zc - hd), project(xc + hw, r.Top, zc - hd),
                                 project(xc + hw, r.Top, zc + hd), project(xc - hw, r.Top, zc + hd)};
        PolygonFloat(q);
    };
    // The faces at both depths list their corners in the same order, so seen from outside they
    // wind oppositely; flag makes up for that. When not turned over, flag true draws if
    // IsBackFacingFloat is false, and flag false draws if it is true. The test leaves out q[0],
    // which coincides with q[1] when the top is a point.
    auto depthFace = [&](bool flag, float zt, float zb) {
        const TPointFloat q[] = {project(xc - hw, r.Top, zt), project(xc + hw, r.Top, zt),
                                 project(r.Right, r.Bottom, zb), project(r.Left, r.Bottom, zb)};
        if ((IsBackFacingFloat(q[1], q[2], q[3]) != flag) != up) PolygonFloat(q);
    };
    // Works like depthFace for the left (flag true) and right faces, but tests the corners in
    // reverse order, hence the negated flag.
    auto sideFace = [&](bool flag, float xb, float xt) {
        const TPointFloat q[] = {project(xt, r.Top, zc - hd), project(xt, r.Top, zc + hd), project(xb, r.Bottom, fz1),
                                 project(xb, r.Bottom, fz0)};
        if ((IsBackFacingFloat(q[3], q[2], q[1]) != !flag) != up) PolygonFloat(q);
    };
    // The caps have no facing test, so the order hides them: the one drawn first is painted over
    // by the visible sides, the other goes on last.
    if (r.Bottom > r.Top)
        baseCapFace();
    else
        topCapFace();
    // A pointed top over a base without depth is a single flat triangle, so one face is enough.
    if (hw != 0 || z0 != z1) {
        depthFace(true, zc + hd, fz1);
        sideFace(true, r.Left, xc - hw);
        depthFace(false, zc - hd, fz0);
        sideFace(false, r.Right, xc + hw);
    } else {
        depthFace(false, zc + hd, fz1);
    }
    if (r.Bottom > r.Top)
        topCapFace();
    else
        baseCapFace();
}

void TCanvas3D::RoundedRectangleAtZ(const TRect& rect, int cornerWidth, int cornerHeight, int z)
{
    (void)cornerWidth, (void)cornerHeight;
    RectangleAtZ(rect, z);
}

void TCanvas3D::PaintImageOnPlane(const TRect& rect, TGraphic* graphic, double position, TCanvas3DPlane plane)
{
    // An outline around each small cell would cover the picture. This happens before the checks,
    // so the pen is left clear even when nothing is painted.
    Pen()->SetStyle(psClear);
    if (!graphic || graphic->Empty()) return;
    // A 24-bit copy: the caller's picture keeps its own format.
    TBitmap bitmap;
    bitmap.Assign(graphic);
    bitmap.SetTransparent(graphic->Transparent());
    const int w = bitmap.Width(), h = bitmap.Height();
    if (w == 0 || h == 0) return;
    const auto rows = BitmapScanLines24(bitmap);
    const int p = RoundHalfEven(position);
    const int width = rect.Right - rect.Left, height = rect.Bottom - rect.Top;
    // Maps a place in the rectangle to the chart: a runs along depth on an X plane and along x
    // otherwise; b runs along depth on a Y plane and along y otherwise.
    auto corner = [&](int a, int b) {
        switch (plane) {
        case cpX: return ProjectXYZ(p, b, a);
        case cpY: return ProjectXYZ(a, p, b);
        case cpZ: break;
        }
        return ProjectXYZ(a, b, p);
    };
    // Neighbouring cells share their edges, and smoothed edges would let the background show
    // through as thin seams.
    const bool smoothing = IsSmoothingOn();
    SetSmoothingOn(false);
    const bool dcBrush = SelectStockDCBrush();
    HDC dc = dcBrush ? GetDeviceContext() : nullptr;
    // A picture pixel whose cell rounds to no width or height on the plane is a polygon of no area,
    // which paints nothing: past the plane's own resolution pixels cost nothing.
    for (int i = 0; i < h; ++i) {
        // One formula gives both edges, so the end of a row is exactly the start of the next and
        // no gaps or overlaps appear. With 3 rows over a height of 10 the edges are 0, 3, 7 and
        // 10. Working in double also avoids integer overflow in the product.
        const int y0 = rect.Top + RoundHalfEven(static_cast<double>(i) * height / h);
        const int y1 = rect.Top + RoundHalfEven(static_cast<double>(i + 1) * height / h);
        if (y0 == y1) continue;
        const Byte* row = rows[static_cast<std::size_t>(i)];
        for (int j = 0; j < w; ++j) {
            const int x0 = rect.Left + RoundHalfEven(static_cast<double>(j) * width / w);
            const int x1 = rect.Left + RoundHalfEven(static_cast<double>(j + 1) * width / w);
            if (x0 == x1) continue;
            const Byte* px = row + j * 3;
            // The 24-bit rows store blue, green, red, so the bytes are taken in reverse.
            const TColor color = static_cast<TColor>(RGB(px[2], px[1], px[0]));
            if (dc)
                dc->SetDCBrushColor(color);
            else
                Brush()->SetColor(color);
            const TPoint cell[] = {corner(x0, y0), corner(x1, y0), corner(x1, y1), corner(x0, y1)};
            Polygon(cell);
        }
    }
    // Colours set on the device's stock brush bypassed the canvas brush, so that one is selected
    // again for later drawing.
    if (dc) ApplyBrush(*Brush());
    SetSmoothingOn(smoothing);
}

bool TCanvas3D::DrawShapeDirect(TObject* shape, std::span<const TPointFloat> points)
{
    (void)shape, (void)points;
    return false;
}

void TCanvas3D::DrawTriangleStream(int count, TZebBlend* blend, TZebTransparency transparency,
                                   const TTriangleCallback& triangle, TTriangleCache** cache)
{
    (void)cache;
    for (int i = 1; i <= count; ++i) {
        // A fresh triangle for every call: fields the callback leaves alone hold their defaults,
        // not values of the previous triangle.
        TStreamTriangle t;
        triangle(i, t);
        if (blend) {
            TPoint screen[3];
            ProjectTriangle(t.Points[0], t.Points[1], t.Points[2], screen);
            // The capture must come before the drawing, as it holds the background to mix back.
            // The blend keeps one rectangle at a time, so each triangle is settled before the
            // next, and overlapping triangles show through one another. With transparency 60 the
            // new triangle keeps 40 percent.
            blend->CaptureRect(BoundsOfPointArray(screen));
            TriangleXYZ(t.Points[0], t.Points[1], t.Points[2], t.Colors[0]);
            blend->BlendBack(transparency);
        } else {
            TriangleXYZ(t.Points[0], t.Points[1], t.Points[2], t.Colors[0]);
        }
    }
}

// ---- non-virtual helpers ----

void TCanvas3D::UseFontZoomed(TZebFont& font)
{
    // A size of 10 with a zoom of 150 becomes 15. Without options, with text zoom off or at
    // exactly 100, the font is used as it is.
    if (!UsesWorldCoordinates() && options_ && options_->ZoomText() != ztNo && options_->ZoomFloat() != 100)
        UseFontSized(font, static_cast<float>(font.SizeFloat() * options_->ZoomFloat() / 100));
    else
        UseFont(font);
}

void TCanvas3D::ArcAtZ(int left, int top, int right, int bottom, int x3, int y3, int x4, int y4, int z)
{
    // Only two corners of the bounding box are projected, so the arc follows shifts and scaling,
    // but its box stays upright under a tilted view.
    const TPoint a = ProjectXYZ(left, top, z), b = ProjectXYZ(right, bottom, z);
    const TPoint s = ProjectXYZ(x3, y3, z), e = ProjectXYZ(x4, y4, z);
    Arc(a.X, a.Y, b.X, b.Y, s.X, s.Y, e.X, e.Y);
}

std::vector<TPoint> TCanvas3D::CalcArrowPointsAtZ(TPoint from, TPoint to, int z, int headLength, int headWidth,
                                                  double bodyPercent)
{
    // The arrow is built in chart coordinates and projected afterwards, so the head sizes are
    // chart units and the head follows the plane's tilt.
    std::vector<TPoint> pts = CalcArrowPoints(from, to, headLength, headWidth, bodyPercent);
    for (TPoint& p : pts) p = ProjectXYZ(p.X, p.Y, z);
    return pts;
}

bool TCanvas3D::BoxOutline(const TRect& r, int z0, int z1, std::vector<TPoint>& outline)
{
    outline = {ProjectXYZ(r.Left, r.Bottom, z0), ProjectXYZ(r.Left, r.Bottom, z1), ProjectXYZ(r.Left, r.Top, z1),
               ProjectXYZ(r.Right, r.Top, z1),   ProjectXYZ(r.Right, r.Top, z0),   ProjectXYZ(r.Right, r.Bottom, z0),
               ProjectXYZ(r.Left, r.Top, z0),    ProjectXYZ(r.Right, r.Bottom, z1)};
    // The hull is reduced in place, so the size is checked after it. A box seen as a mere line
    // leaves fewer than three points. The outline is overwritten even when the result is false.
    return ComputeConvexHull(outline) && outline.size() >= 3;
}

std::vector<TPoint> TCanvas3D::ProjectPointsAtZ(std::span<const TPoint> points, int z)
{
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (const TPoint& p : points) out.push_back(ProjectXYZ(p.X, p.Y, z));
    return out;
}

TRect TCanvas3D::ProjectRectAtZ(const TRect& rect, int z)
{
    // Two opposite corners only: under a rotation the result may have left beyond right, or miss
    // the other two corners. ProjectedBoundsAtZ encloses all four.
    const TPoint a = ProjectXYZ(rect.Left, rect.Top, z), b = ProjectXYZ(rect.Right, rect.Bottom, z);
    return {a.X, a.Y, b.X, b.Y};
}

TFourPoints TCanvas3D::ProjectRectCorners(const TRect& rect, int z)
{
    return {ProjectXYZ(rect.Left, rect.Top, z), ProjectXYZ(rect.Right, rect.Top, z),
            ProjectXYZ(rect.Right, rect.Bottom, z), ProjectXYZ(rect.Left, rect.Bottom, z)};
}

TRect TCanvas3D::ProjectedBoundsAtZ(const TRect& rect, int z)
{
    const TFourPoints p = ProjectRectCorners(rect, z);
    return BoundsOfPointArray(p);
}

void TCanvas3D::ProjectTriangle(const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2, TPoint (&out)[3])
{
    out[0] = ProjectPoint3D(p0);
    out[1] = ProjectPoint3D(p1);
    out[2] = ProjectPoint3D(p2);
}

TPointFloat TCanvas3D::PointOnEllipse(const TRect& rect, int z, double angle, bool downward)
{
    // Angles run counterclockwise on screen, where y grows downwards. For a rectangle 0, 0, 100,
    // 50, angle 0 gives (100, 25) and angle 90 gives (50, 0), or (50, 50) when downward.
    const double a = angle * std::numbers::pi / 180;
    const double hw = (rect.Right - rect.Left) / 2.0, hh = (rect.Bottom - rect.Top) / 2.0;
    const double cx = rect.Left + hw, cy = rect.Top + hh;
    const double dy = std::sin(a) * hh;
    TPointFloat p{static_cast<float>(std::cos(a) * hw + cx), static_cast<float>(downward ? cy + dy : cy - dy)};
    // At depth 0 the point stays in chart coordinates, so a caller must not take it for a
    // projected one.
    if (z != 0) ProjectXYZFloat(p, static_cast<float>(z));
    return p;
}

void TCanvas3D::PolygonFloatAtZ(std::span<const TPointFloat> points, float z)
{
    // ProjectXYZFloat changes its point in place, so the caller's read-only points are copied
    // first.
    std::vector<TPointFloat> out(points.begin(), points.end());
    for (TPointFloat& p : out) ProjectXYZFloat(p, z);
    PolygonFloat(out);
}

void TCanvas3D::PolylineFloatAtZ(std::span<const TPointFloat> points, float z)
{
    std::vector<TPointFloat> out(points.begin(), points.end());
    for (TPointFloat& p : out) ProjectXYZFloat(p, z);
    PolylineFloat(out);
}
