// Chart coordinates to screen points. Terms are computed once per PrepareView in long double;
// every pixel conversion rounds halves to even and saturates.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas3D.h"

namespace {
// Maps chart points to screen pixels and back in three modes: orthogonal, where depth is a fixed
// sideways and upward step; rotated, with optional tilt and perspective; and flat, where
// whole-pixel points pass through unchanged. The rotation terms, centre, origin and zoom are
// shared members, set up before any point is projected. CalcRotationTerms switches perspective off
// and SetupProjection decides it again, so the angles must be taken first. ProjectXYZ,
// ProjectNodeCells and ProjectXYZFloat apply the same terms, and UnprojectXY solves for the chart
// point at a known depth.
constexpr long double DegToRad = 0.017453292519943295L;

// PixelRoundAt for the loops that project many points, inlined: a value well inside the int range
// rounds as Round does (halves to even through the 64-bit significand), and the sum with the
// whole offset is exact; anything else goes to PixelRoundAt itself.
inline int pixelRoundAtFast(long double value, int offset)
{
    // Near 1.5 times 2^63 a 64-bit significand has steps of exactly 1, so adding the shift rounds
    // and subtracting it gives the whole number back: 2.5 becomes 2 and 3.5 becomes 4. The factor
    // 1.5 keeps negative values in the same binade.
    constexpr long double shift = 0x1.8p63L, limit = 0x1p30L;
    // Written as a negated range test so that NaN, which fails both comparisons, also takes the
    // slow path.
    if (!(value > -limit && value < limit)) return PixelRoundAt(value, offset);
    const auto rounded = static_cast<std::int64_t>(static_cast<double>(value + shift - shift));
    const std::int64_t sum = rounded + offset;
    if (sum <= INT32_MIN || sum >= INT32_MAX) return PixelRoundAt(value, offset);
    return static_cast<int>(sum);
}
}  // namespace

void TZebCanvas3D::CalcRotationTerms()
{
    // Orthogonal mode doesn't use these terms, so the old ones stay as they are.
    if (IsOrthogonal()) return;
    const TView3DOptions* o = View3DOptions();
    const long double e = o ? -o->ElevationFloat() : 0.0L;
    const long double r = o ? -o->RotationFloat() : 0.0L;
    // With no options the three angles are 0, which makes every sine 0 and every cosine 1: the
    // rotation then changes nothing.
    const int t = o ? o->Tilt() : 0;
    perspectiveOn_ = false;
    perspectiveFactor_ = 0;
    sE_ = std::sin(e * DegToRad), cE_ = std::cos(e * DegToRad);
    sR_ = std::sin(r * DegToRad), cR_ = std::cos(r * DegToRad);
    sT_ = std::sin(t * DegToRad), cT_ = std::cos(t * DegToRad);
    tiltOn_ = t != 0;
    k1_ = static_cast<double>(cR_ * sT_);
    // UnprojectXY divides by k2_ and k3_, so both are held at 0.00001 or more. At a rotation of 90
    // degrees cR_ is about 0 and the floor takes over.
    k2_ = std::max(static_cast<double>(cR_ * cT_), 0.00001);
    k3_ = std::max(static_cast<double>(sE_ * sR_ * sT_ + cE_ * cT_), 0.00001);
    k4_ = static_cast<double>(cT_ * sE_ * sR_ - cE_ * sT_);
    k5_ = static_cast<double>(cE_ * sR_ * sT_ - cT_ * sE_);
    k6_ = static_cast<double>(cE_ * cT_ * sR_ + sE_ * sT_);
}

void TZebCanvas3D::TakeViewAngles()
{
    const TView3DOptions* o = View3DOptions();
    if (!o || o->Orthogonal()) return;
    // Must come before CalcRotationTerms, which returns at once while the canvas is orthogonal.
    SetOrthogonal(false);
    projectionOn_ = true;
    CalcRotationTerms();
}

void TZebCanvas3D::CalcPerspectiveFactor(const TRect& chart)
{
    const TView3DOptions* o = View3DOptions();
    perspectiveOn_ = o && o->Perspective() > 0;
    if (!perspectiveOn_) return;
    // A chart of no width counts as 1 wide, which keeps the division below defined.
    const int w = std::max(chart.Right - chart.Left, 1);
    // With a perspective of 60, a zoom of 1 and a width of 500 the factor is 0.001. An unturned
    // point 100 behind the centre then gets the divisor 1.1 and is drawn at about 0.91 of its
    // distance from the centre.
    perspectiveFactor_ = o->Perspective() * zoom_ * (1.0 / 120) / w;
}

void TZebCanvas3D::SetupProjection(int depth, const TRect& outer, const TRect& chart)
{
    (void)outer;
    // In 64 bits: a chart drawn into far bounds has both sides far out.
    const int cx = static_cast<int>((static_cast<long long>(chart.Left) + chart.Right) / 2),
              cy = static_cast<int>((static_cast<long long>(chart.Top) + chart.Bottom) / 2);
    // The Z centre is half the depth, so the chart turns about its middle and not about its front:
    // a depth of 100 gives 50.
    SetProjectionCenter(cx, cy, PixelRound(depth * 0.5L));
    originX_ = cx, originY_ = cy;
    const TView3DOptions* o = View3DOptions();
    if (!o) return;
    // Offsets are bounded; the centre of a chart drawn into far bounds can still be near the int's end.
    const auto shifted = [](int origin, int offset) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{origin} + offset, INT32_MIN, INT32_MAX));
    };
    originX_ = shifted(originX_, o->HorizOffset());
    originY_ = shifted(originY_, o->VertOffset());
    // The zoom is a percentage, 150 giving 1.5. It's set before CalcPerspectiveFactor, which
    // multiplies by it; with the projection off the earlier zoom stays.
    if (projectionOn_) zoom_ = o->ZoomFloat() * 0.01;
    CalcPerspectiveFactor(chart);
}

TPoint TZebCanvas3D::ProjectXYZ(int x, int y, int z)
{
    const TPoint3D c = ProjectionCenter();
    const long double k = zoom_;
    if (IsOrthogonal()) {
        if (z == 0)
            return {pixelRoundAtFast((static_cast<long double>(x) - c.X) * k, originX_),
                    pixelRoundAtFast((static_cast<long double>(y) - c.Y) * k, originY_)};
        // Depth moves a point right and up, as screen y grows downwards: with both steps at 0.5
        // and a zoom of 1, a z of 10 shifts it 5 pixels each way.
        return {pixelRoundAtFast(((static_cast<long double>(x) - c.X) + z * static_cast<long double>(orthoStepX_)) * k,
                                 originX_),
                pixelRoundAtFast(((static_cast<long double>(y) - c.Y) - z * static_cast<long double>(orthoStepY_)) * k,
                                 originY_)};
    }
    if (!projectionOn_) return {x, y};
    const long double dx = static_cast<long double>(x) - c.X, dy = static_cast<long double>(y) - c.Y,
                      dz = static_cast<long double>(z) - c.Z;
    // First the turn about the vertical axis: t is the new depth and a the new horizontal
    // distance. With sR_ at 1 and cR_ at 0, a becomes dz and t becomes -dx.
    const long double t = dz * cR_ - dx * sR_;
    const long double a = dx * cR_ + dz * sR_;
    // A perspective denominator at or near 0 throws points far off: they saturate.
    const long double f = perspectiveOn_ ? k / ((cE_ * t + sE_ * dy) * perspectiveFactor_ + 1) : k;
    const long double b = dy * cE_ - sE_ * t;
    // Without tilt cT_ is 1 and sT_ is 0, so the general formula below comes down to this one.
    if (!tiltOn_) return {pixelRoundAtFast(a * f, originX_), pixelRoundAtFast(b * f, originY_)};
    return {pixelRoundAtFast((cT_ * a - sT_ * b) * f, originX_), pixelRoundAtFast((cT_ * b + sT_ * a) * f, originY_)};
}

// Orthogonal at the zoom of 1, a point moves by its depth's steps, added to whole pixel offsets:
// rounded alike for every point unless a step's fraction is a half (halves round to even).
bool TZebCanvas3D::ShiftsWholePixelsAtZ(int z) const
{
    // A flat projection returns points unmoved, which counts as a whole shift; a rotated one moves
    // points by differing amounts.
    if (!IsOrthogonal()) return !projectionOn_;
    if (zoom_ != 1.0) return false;
    if (z == 0) return true;
    // The last two answers are kept. The steps are part of the match, so a change of steps misses
    // instead of returning an old answer.
    for (const TWholeShift& known : wholeShifts_)
        if (known.known && known.z == z && known.stepX == orthoStepX_ && known.stepY == orthoStepY_) return known.whole;
    // A shift of 2.5 isn't alike: a distance of 10 goes to 12.5 and rounds to 12, but 11 goes to
    // 13.5 and rounds to 14, so one moves by 2 and the other by 3.
    const auto roundsAlike = [](long double step) { return std::fabs(step - std::floor(step) - 0.5L) > 1e-6L; };
    const bool whole = roundsAlike(z * static_cast<long double>(orthoStepX_)) &&
                       roundsAlike(z * static_cast<long double>(orthoStepY_));
    wholeShifts_[nextWholeShift_++ % 2] = {z, orthoStepX_, orthoStepY_, whole, true};
    return whole;
}

bool TZebCanvas3D::ProjectNodeCells(std::span<const TPoint3D> nodes, std::span<const int> corners, size_t cells,
                                    std::vector<TPoint>& points)
{
    // Each cell takes four indices, so corners must hold at least 4 * cells entries.
    const std::span<const int> used = corners.first(4 * cells);
    // One index out of range refuses the whole call before points is touched.
    if (!std::all_of(used.begin(), used.end(), [&](int n) { return n >= 0 && static_cast<size_t>(n) < nodes.size(); }))
        return false;
    // Nodes are projected once each and then looked up by index, so a node shared by several cells
    // costs one projection and gets the same pixel in each.
    nodePoints_.resize(nodes.size());
    if (!IsOrthogonal() && projectionOn_ && !tiltOn_) {
        // ProjectXYZ's rotation with its terms held, as a surface projects tens of thousands of nodes.
        const TPoint3D c = ProjectionCenter();
        const long double k = zoom_;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const long double dx = static_cast<long double>(nodes[i].X) - c.X,
                              dy = static_cast<long double>(nodes[i].Y) - c.Y,
                              dz = static_cast<long double>(nodes[i].Z) - c.Z;
            const long double t = dz * cR_ - dx * sR_;
            const long double a = dx * cR_ + dz * sR_;
            const long double f = perspectiveOn_ ? k / ((cE_ * t + sE_ * dy) * perspectiveFactor_ + 1) : k;
            const long double b = dy * cE_ - sE_ * t;
            nodePoints_[i] = {pixelRoundAtFast(a * f, originX_), pixelRoundAtFast(b * f, originY_)};
        }
    } else {
        for (size_t i = 0; i < nodes.size(); ++i) nodePoints_[i] = ProjectXYZ(nodes[i].X, nodes[i].Y, nodes[i].Z);
    }
    points.resize(used.size());
    for (size_t i = 0; i < used.size(); ++i) points[i] = nodePoints_[static_cast<size_t>(used[i])];
    return true;
}

void TZebCanvas3D::ProjectXYZFloat(TPointFloat& point, float z)
{
    const TPoint3D c = ProjectionCenter();
    // Works in single precision and leaves the result unrounded, in place.
    const float k = static_cast<float>(zoom_);
    const float dx = point.X - static_cast<float>(c.X), dy = point.Y - static_cast<float>(c.Y);
    if (IsOrthogonal()) {
        point.X = (dx + z * static_cast<float>(orthoStepX_)) * k + static_cast<float>(originX_);
        point.Y = (dy - z * static_cast<float>(orthoStepY_)) * k + static_cast<float>(originY_);
        return;
    }
    if (!projectionOn_) {
        // Flat sections of a 3-D chart still zoom about the centre.
        point.X = dx * k + static_cast<float>(originX_);
        point.Y = dy * k + static_cast<float>(originY_);
        return;
    }
    // The tilt terms are applied without a test, since a tilt of 0 leaves the point as it is.
    const float sE = static_cast<float>(sE_), cE = static_cast<float>(cE_), sR = static_cast<float>(sR_),
                cR = static_cast<float>(cR_), sT = static_cast<float>(sT_), cT = static_cast<float>(cT_);
    const float dz = z - static_cast<float>(c.Z);
    const float t = dz * cR - dx * sR;
    const float a = dx * cR + dz * sR;
    const float f = perspectiveOn_ ? k / ((cE * t + sE * dy) * static_cast<float>(perspectiveFactor_) + 1) : k;
    const float b = dy * cE - sE * t;
    point.X = (cT * a - sT * b) * f + static_cast<float>(originX_);
    point.Y = (cT * b + sT * a) * f + static_cast<float>(originY_);
}

void TZebCanvas3D::UnprojectXY(int& x, int& y, int z)
{
    // With a zoom of 0 nothing can be undone, and x and y stay as given.
    if (zoom_ == 0) return;
    const long double q = 1.0L / zoom_;
    const TPoint3D c = ProjectionCenter();
    if (IsOrthogonal()) {
        // Undoes the steps of ProjectXYZ in reverse: with origin 100, centre 40, zoom 2 and z 0, a
        // screen x of 160 gives (160 - 100) / 2 + 40 = 70.
        x = PixelRoundAt((static_cast<long double>(x) - originX_) * q - z * static_cast<long double>(orthoStepX_), c.X);
        y = PixelRoundAt((static_cast<long double>(y) - originY_) * q + z * static_cast<long double>(orthoStepY_), c.Y);
        return;
    }
    if (projectionOn_ && k3_ != 0 && k2_ != 0) {
        const long double dz = static_cast<long double>(z) - c.Z;
        // The screen x is kept because x is overwritten before the formula for y needs it.
        const long double sx = x;
        x = PixelRoundAt(((sx - originX_) * q - dz * k5_ - (static_cast<long double>(y) - c.Y) * k1_) / k3_, c.X);
        y = PixelRoundAt(((static_cast<long double>(y) - originY_) * q - dz * k6_ - (sx - c.X) * k4_) / k2_, c.Y);
    }
}

void TZebCanvas3D::SaveAndClearProjection()
{
    // Holds one level only: a second save before the restore would record false.
    savedProjection_ = projectionOn_;
    projectionOn_ = false;
}

void TZebCanvas3D::RestoreProjection() { projectionOn_ = savedProjection_; }
