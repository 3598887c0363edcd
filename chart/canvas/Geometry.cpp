/*
 * Computes the rectangles, face turns, polygon tests, hulls and line ends used for drawing.
 * Nothing is remembered between calls: results are returned or written into the caller's
 * arguments. Edges are taken as given unless a normalizing function is called, so swapped edges
 * give negative sizes. Products of integer coordinates are formed in wider types, because the sign
 * of a cross product decides facing and hull membership.
 */
#include "chart/canvas/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

TPoint PointFromXY(int x, int y) { return {x, y}; }

void OffsetPointBy(TPoint& point, int amount)
{
    point.X += amount;
    point.Y += amount;
}

TPoint RoundFloatPoint(TPointFloat point) { return {RoundHalfEven(point.X), RoundHalfEven(point.Y)}; }

// Float holds whole numbers exactly only up to 2^24; 16777217 becomes 16777216.
TPointFloat PointToFloatPoint(TPoint point) { return {static_cast<float>(point.X), static_cast<float>(point.Y)}; }

TRect RectFromEdges(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

TRect RectFromSize(int width, int height) { return {0, 0, width, height}; }

TRect RectFromEdgesNormalized(int x0, int y0, int x1, int y1)
{
    // Corners may come in either order: (10, 20, 0, 5) becomes (0, 5, 10, 20).
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

TRect NormalizeRect(const TRect& rect) { return RectFromEdgesNormalized(rect.Left, rect.Top, rect.Right, rect.Bottom); }

void InflateRectBy(TRect& rect, int dx, int dy)
{
    // Both sides move, so the width changes by twice dx. The result is not normalized: shrinking
    // by more than half the width leaves Left beyond Right.
    rect.Left -= dx;
    rect.Top -= dy;
    rect.Right += dx;
    rect.Bottom += dy;
}

void InflateFloatRect(TFloatRect& rect, float dx, float dy)
{
    rect.Left -= dx;
    rect.Top -= dy;
    rect.Right += dx;
    rect.Bottom += dy;
}

TFloatRect RectToFloatRect(const TRect& rect)
{
    return {static_cast<float>(rect.Left), static_cast<float>(rect.Top), static_cast<float>(rect.Right),
            static_cast<float>(rect.Bottom)};
}

void GetRectSize(const TRect& rect, int& width, int& height)
{
    width = rect.Right - rect.Left;
    height = rect.Bottom - rect.Top;
}

void GetFloatRectSize(const TFloatRect& rect, float& width, float& height)
{
    width = rect.Right - rect.Left;
    height = rect.Bottom - rect.Top;
}

void RectCenterXY(const TRect& rect, int& x, int& y)
{
    // Edges 0 and 3 give 1, and -3 and 0 give -1, so the half pixel is lost toward zero on both
    // sides of the origin.
    x = (rect.Left + rect.Right) / 2;
    y = (rect.Top + rect.Bottom) / 2;
}

TPoint RectCenterPoint(const TRect& rect)
{
    TPoint p;
    RectCenterXY(rect, p.X, p.Y);
    return p;
}

void FloatRectCenter(const TFloatRect& rect, float& x, float& y)
{
    x = (rect.Left + rect.Right) * 0.5f;
    y = (rect.Top + rect.Bottom) * 0.5f;
}

bool RectContainsXY(const TRect& rect, int x, int y)
{
    // A rectangle from 0 to 10 holds 11 positions across, and one with swapped edges holds none.
    return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

bool RectContainsPoint(const TRect& rect, TPoint point) { return RectContainsXY(rect, point.X, point.Y); }

bool FloatRectContainsXY(const TFloatRect& rect, float x, float y)
{
    return x >= rect.Left && x <= rect.Right && y >= rect.Top && y <= rect.Bottom;
}

TRect BoundsOfPointArray(std::span<const TPoint> points)
{
    if (points.empty()) return {};
    // Starting from the first point rather than zeros keeps the origin out of the bounds. A single
    // point (5, 5) ends as 5, 5, 6, 6.
    TRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points.subspan(1)) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    // Points at the end of the int range (positions are saturated there) keep it.
    if (r.Right < std::numeric_limits<int>::max()) ++r.Right;
    if (r.Bottom < std::numeric_limits<int>::max()) ++r.Bottom;
    return r;
}

TFloatRect BoundsOfFloatPoints(std::span<const TPointFloat> points)
{
    if (points.empty()) return {};
    TFloatRect r{points[0].X, points[0].Y, points[0].X, points[0].Y};
    // A NaN in a later point loses every comparison and is passed over; one in the first point
    // stays.
    for (const TPointFloat& p : points.subspan(1)) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

double TurnOf(TPoint p0, TPoint p1, TPoint p2)
{
    // Converted before subtracting, so far apart coordinates cannot overflow. For (0, 0), (10, 0),
    // (10, 10) the result is -10 * 10 - 0 * 0 = -100, which IsBackFacing takes as a back face;
    // three points in line give 0 and count as front.
    const double ax = double(p0.X) - p1.X, ay = double(p0.Y) - p1.Y;
    const double bx = double(p2.X) - p1.X, by = double(p2.Y) - p1.Y;
    return ax * by - bx * ay;
}

bool IsBackFacing(TPoint p0, TPoint p1, TPoint p2) { return TurnOf(p0, p1, p2) < 0; }

bool IsBackFacingTriangle(std::span<const TPoint> points)
{
    return points.size() >= 3 && IsBackFacing(points[0], points[1], points[2]);
}

bool IsBackFacingFloat(TPointFloat p0, TPointFloat p1, TPointFloat p2)
{
    return (p0.X - p1.X) * (p2.Y - p1.Y) - (p2.X - p1.X) * (p0.Y - p1.Y) < 0;
}

bool PointInPolygon(TPoint point, std::span<const TPoint> polygon)
{
    bool inside = false;
    const std::size_t n = polygon.size();
    // j trails i and starts at the last vertex, which closes the polygon. With no vertices the
    // loop does not run and the answer is false.
    for (std::size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) {
        const TPoint& pi = polygon[i];
        const TPoint& pj = polygon[j];
        // Half-open in y: a vertex shared by two edges is not counted twice, and horizontal edges
        // are skipped, which also keeps the division below from a zero divisor.
        if ((pj.Y <= point.Y && point.Y < pi.Y) || (pi.Y <= point.Y && point.Y < pj.Y)) {
            const double x = pj.X + (double(pi.X) - pj.X) * (double(point.Y) - pj.Y) / (double(pi.Y) - pj.Y);
            // Counts crossings at or to the right of the point. For a square from 0 to 10, (10, 5)
            // crosses once and is inside, while (0, 5) crosses twice and is outside.
            if (point.X <= x) inside = !inside;
        }
    }
    return inside;
}

bool PolygonInsidePolygon(std::span<const TPoint> points, std::span<const TPoint> polygon)
{
    // Only vertices are tested, so an edge may still leave a concave polygon. No points at all
    // gives true.
    for (const TPoint& p : points)
        if (!PointInPolygon(p, polygon)) return false;
    return true;
}

TPointFloat PolygonCentroid(std::span<const TPoint> points)
{
    const std::size_t n = points.size();
    if (n == 0) return {};
    if (n == 1) return PointToFloatPoint(points[0]);
    if (n == 2)
        return {static_cast<float>((points[0].X + points[1].X) * 0.5),
                static_cast<float>((points[0].Y + points[1].Y) * 0.5)};
    double sum = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint& a = points[i];
        const TPoint& b = points[(i + 1) % n];
        // Twice the signed area of the triangle formed with the origin. The winding does not
        // matter, since its sign cancels in the final division. For the square 0 to 2, sum is 8
        // and cx is 24, giving 24 / (3 * 8) = 1.
        const double d = static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
        sum += d;
        cx += d * (a.X + b.X);
        cy += d * (a.Y + b.Y);
    }
    if (sum == 0) return {};
    return {static_cast<float>(cx / (3 * sum)), static_cast<float>(cy / (3 * sum))};
}

TPoint PullBackLineEnd(TPoint start, TPoint end, double distance)
{
    // Vertical lines keep X exactly. Coincident points must return here too, as atan2(0, 0) is 0
    // and would move the end sideways.
    if (start.X == end.X) {
        const int d = RoundHalfEven(distance);
        if (start.Y < end.Y) return {end.X, end.Y - d};
        if (start.Y > end.Y) return {end.X, end.Y + d};
        return end;
    }
    const double a = std::atan2(static_cast<double>(end.Y - start.Y), static_cast<double>(end.X - start.X));
    // From (0, 0) to (30, 40) with distance 10, the cosine is 0.6 and the sine 0.8, so the end
    // becomes (24, 32).
    return {end.X - RoundHalfEven(distance * std::cos(a)), end.Y - RoundHalfEven(distance * std::sin(a))};
}

TPointFloat PullBackLineEndFloat(TPointFloat start, TPointFloat end, double distance)
{
    if (start.X == end.X) {
        const float d = static_cast<float>(distance);
        if (start.Y < end.Y) return {end.X, end.Y - d};
        if (start.Y > end.Y) return {end.X, end.Y + d};
        return end;
    }
    const double a = std::atan2(static_cast<double>(end.Y) - start.Y, static_cast<double>(end.X) - start.X);
    return {static_cast<float>(end.X - distance * std::cos(a)), static_cast<float>(end.Y - distance * std::sin(a))};
}

double HypotDouble(double a, double b) { return std::sqrt(a * a + b * b); }

float HypotSingle(float a, float b) { return std::sqrt(a * a + b * b); }

float HypotInt(int a, int b)
{
    // Widened before multiplying: 50000 squared alone is already past the int range.
    const long long s = static_cast<long long>(a) * a + static_cast<long long>(b) * b;
    return static_cast<float>(std::sqrt(static_cast<double>(s)));
}

bool ComputeConvexHull(std::vector<TPoint>& points)
{
    if (points.size() < 3) return false;
    if (points.size() == 3) return true;
    std::size_t pivotIndex = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPoint& p = points[i];
        const TPoint& q = points[pivotIndex];
        // No other point then lies above the pivot, or level with it and further right, so
        // directions from it span half a turn and a cosine is enough to order them.
        if (p.Y < q.Y || (p.Y == q.Y && p.X > q.X)) pivotIndex = i;
    }
    const TPoint pivot = points[pivotIndex];
    // The last point fills the gap; the order does not matter yet because the sort follows.
    points[pivotIndex] = points.back();
    points.pop_back();

    auto key = [&](const TPoint& p) {
        const double dx = static_cast<double>(pivot.X) - p.X, dy = static_cast<double>(pivot.Y) - p.Y;
        const double h = std::hypot(dx, dy);
        // A duplicate of the pivot has no direction; 0 / 0 would be NaN and break the ordering
        // std::sort needs.
        return h == 0 ? 0.0 : dx / h;
    };
    std::sort(points.begin(), points.end(), [&](const TPoint& a, const TPoint& b) { return key(a) < key(b); });

    std::size_t i = 1;
    while (points.size() >= 2 && i < points.size() - 1) {
        const TPoint p = points[i], prev = points[i - 1], next = points[i + 1];
        // In 128 bits: differences of far points take 33 bits, their products 66.
        using Wide = __int128;
        const Wide turn = (Wide{prev.X} - p.X) * (Wide{next.Y} - p.Y) - (Wide{next.X} - p.X) * (Wide{prev.Y} - p.Y);
        // Only a strict turn keeps the middle point; points in line or bending inward are erased.
        if (turn < 0) {
            ++i;
        } else {
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
            // Removing a point changes its predecessor's neighbour, so the scan steps back to test
            // that one again, but not below 1.
            i = std::max<std::size_t>(1, i - 1);
        }
    }
    points.push_back(pivot);
    return true;
}

void PlaceBlockFromRect(TBlockPlacement& block, const TRect& rect, int panelHeight, int z0, int z1)
{
    // Depth becomes Y, and screen height becomes Z measured up from the panel's bottom. Rectangle
    // 10, 20, 30, 60 with depth 0 to 8 on a panel of 100 is centred at (20, 4, 60) with size (20,
    // 8, 40).
    block.PositionX = (static_cast<float>(rect.Left) + static_cast<float>(rect.Right)) * 0.5f;
    block.PositionY = (static_cast<float>(z0) + static_cast<float>(z1)) * 0.5f;
    block.PositionZ = panelHeight - (rect.Top + rect.Bottom) * 0.5f;
    block.SizeX = static_cast<float>(std::abs(rect.Right - rect.Left));
    block.SizeY = static_cast<float>(std::abs(z0 - z1));
    block.SizeZ = static_cast<float>(std::abs(rect.Bottom - rect.Top));
}

void ExchangeDoubles(double& a, double& b) { std::swap(a, b); }

void ExchangeIntegers(int& a, int& b) { std::swap(a, b); }

std::array<TPoint, 4> RotatedRectCorners(const TRect& rect, double angle)
{
    const std::array<TPoint, 4> corners{
        {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left, rect.Bottom}}};
    // Every axis label asks, nearly always unturned.
    if (angle == 0) return corners;
    const int cx = (rect.Left + rect.Right) / 2, cy = (rect.Top + rect.Bottom) / 2;
    const double a = angle * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    std::array<TPoint, 4> out;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double dx = corners[i].X - cx, dy = corners[i].Y - cy;
        // Positive angles turn counter-clockwise on a screen whose y grows downward. For 0, 0, 10,
        // 4 at 90 degrees the centre is (5, 2) and corner (0, 0) goes to (3, 7).
        out[i] = {RoundHalfEven(dx * c + dy * s) + cx, RoundHalfEven(-dx * s + dy * c) + cy};
    }
    return out;
}
