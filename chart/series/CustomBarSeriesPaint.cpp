// Drawing one bar, the sequence both orientations share: its shadow and emboss, pen and brush,
// the relative gradient, transparency, the plain and rounded 2-D rectangle, the shapes of every
// style, the bevel and the tick lines.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <optional>
#include <utility>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Corners.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/DrawGuards.h"
#include "chart/series/CustomBarSeries.h"
#include "chart/series/SeriesDrawing_p.h"

namespace {

constexpr int DarkSideAmountStrong = 128;

// Start + round((end - start) * ratio) per channel.
TColor BlendTowards(TColor start, TColor end, double ratio)
{
    // Works on one byte at a time, so the order of the channels does not matter. A channel going
    // from 100 to 200 at a ratio of 0.25 gives 125; from 10 to 15 at 0.5 the rounding goes to the
    // even 12. The clamp keeps a channel from spilling into the next.
    const auto s = static_cast<std::uint32_t>(ColorToRGB(start)), e = static_cast<std::uint32_t>(ColorToRGB(end));
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = static_cast<int>((s >> shift) & 0xFF), b = static_cast<int>((e >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(std::clamp(a + RoundHalfEven((b - a) * ratio), 0, 255)) << shift;
    }
    return static_cast<TColor>(out);
}

// A value kept for a scope and put back after.
template <class T>
class TKept {
public:
    // Holds a reference, so the field has to outlive the guard. Copying is ruled out because a
    // second copy would write the old value back again at a time of its own.
    explicit TKept(T& field) : field_(field), saved_(field) {}
    ~TKept() { field_ = saved_; }
    TKept(const TKept&) = delete;
    TKept& operator=(const TKept&) = delete;

private:
    T& field_;
    T saved_;
};

}  // namespace

void TCustomBarSeries::DrawPoint(int index)
{
    // BarColor and BarBounds are the state the painting methods share: they are set here for one
    // point and read by the effects, the shape, the bevel and the tick lines.
    BarColor = GetPointColor(index);
    if (BarColor == clNullPoint || !ParentChart()) return;
    TBarPlan plan = TBarPlan::Draw;
    // An index before the plan's first turns into a huge unsigned number and fails the size test,
    // so one comparison covers both ends. With no plan, or outside it, the bar is drawn normally.
    if (const size_t k = static_cast<size_t>(index - barPlanFirst_); !barPlan_.empty() && k < barPlan_.size())
        plan = barPlan_[k].Plan;
    if (plan == TBarPlan::Leave) return;
    // The last bar of a run stands for the ones left out and takes their united rectangle instead
    // of its own.
    BarBounds = plan == TBarPlan::DrawRun ? barPlan_[static_cast<size_t>(index - barPlanFirst_)].Run
                                          : ComputeBarRect(index);
    // A point's own format object draws the bar in its place.
    if (TSeriesVisual* visual = VisualsOrNull() ? Visuals().VisualAt(index) : nullptr) {
        DrawSeriesVisual(*visual, *ParentChart()->Canvas3D(), BarBounds, ParentChart()->Height(), DepthRange().end,
                         DepthRange().start, *BarPen(), *BarBrush(), static_cast<TZebTransparency>(Transparency()),
                         BarColor);
        return;
    }
    const bool stacks = multiBar_ == mbStacked || multiBar_ == mbStacked100 || multiBar_ == mbSelfStack;
    // A zero adds no length to a stack, but a rectangle of zero height would still be painted as a
    // line by PaintBarRect. planBarColumns skips the same points, and the two tests have to stay
    // alike.
    if (stacks && ValueOf(index) == 0) return;
    // Colours the effects borrow come back after: no repaint meanwhile.
    const TAutoRepaintOff quiet(ParentChart());
    // Both effects come before the bar, which then covers the part of them beneath it.
    PaintBarEffect(index, *shadow_);
    PaintBarEffect(index, *emboss_);
    PaintBar(index);
}

// Paints the effect by lending its colour and a shifted rectangle to the shared fields and drawing
// the bar's own shape with them. The pen, BarColor and BarBounds have to be put back before the
// next step of DrawPoint.
void TCustomBarSeries::PaintBarEffect(int index, TZebShadow& effect)
{
    if (!effect.Visible() || (effect.HorizSize() == 0 && effect.VertSize() == 0)) return;
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TZebPen& pen = *Pen();
    const TColor penColor = pen.Color();
    const TRect saved = BarBounds;
    BarColor = effect.Color();
    pen.SetColor(effect.Color());
    // Positive offsets go right and down, and the other directions negate one or both of them.
    int dx = effect.HorizSize(), dy = effect.VertSize();
    switch (effect.Direction()) {
    case sdLeftTop: dx = -dx, dy = -dy; break;
    case sdLeftBottom: dx = -dx; break;
    case sdRightTop: dy = -dy; break;
    default: break;
    }
    if (YMandatory()) {
        // Across the bar both edges move; along it one does, so the base end stays on its line.
        // Offsets of 5 and 5 turn a vertical bar of left 10, top 50, right 30, bottom 200 into 15,
        // 55, 35, 200.
        BarBounds.Left += dx, BarBounds.Right += dx;
        if (BarBounds.Top < BarBounds.Bottom)
            BarBounds.Top += dy;
        else
            BarBounds.Bottom -= dy;
    } else {
        BarBounds.Top += dy, BarBounds.Bottom += dy;
        if (BarBounds.Left < BarBounds.Right)
            BarBounds.Left += dx;
        else
            BarBounds.Right -= dx;
    }
    // These styles fill a rectangle, so a smooth effect can be drawn as one. Other styles fall
    // through to the branch that repeats the bar's shape.
    const bool flat = barStyle_ == bsRectangle || barStyle_ == bsRectGradient || barStyle_ == bsBevel ||
                      (barStyle_ == bsRoundRectangle && barRound_ == brBothEnds);
    const int endZ = DepthRange().end;
    if (effect.Smooth() && flat) {
        // The effect draws itself from the bar's bounds as they were before the shift.
        const TRect rect = NormalizeRect(saved);
        if (!chart.View3D()) {
            effect.DrawRect(canvas, rect, barStyle_ == bsRoundRectangle ? roundSize_ : 0);
        } else if (canvas.IsOrthogonal()) {
            // Without true 3-D the rectangle is first projected to the back depth of the bar,
            // where the effect lies.
            effect.DrawRect(canvas, canvas.IsTrue3D() ? rect : canvas.ProjectedBoundsAtZ(rect, endZ),
                            barStyle_ == bsRoundRectangle ? roundSize_ : 0);
        } else {
            // Under a perspective view the projected rectangle need not stay rectangular, so its
            // four corners are passed as a polygon.
            const TFourPoints corners = canvas.ProjectRectCorners(rect, endZ);
            effect.DrawPolygon(canvas, corners);
        }
    } else {
        // The blend section ends when this block does, so the shape has to be painted inside it.
        std::optional<TBlendSection> blend;
        if (effect.Transparency() > 0) blend.emplace(canvas, NormalizeRect(BarBounds), effect.Transparency());
        PaintBarShape(index, YMandatory() ? std::min(BarBounds.Top, BarBounds.Bottom)
                                          : std::min(BarBounds.Left, BarBounds.Right),
                      YMandatory() ? std::max(BarBounds.Top, BarBounds.Bottom)
                                   : std::max(BarBounds.Left, BarBounds.Right));
    }
    // Besides the shift this undoes the inset PaintBarSteps makes for a wide pen. Left in place,
    // it would be applied again when the bar itself is painted, and the bar would shrink.
    BarBounds = saved;
    BarColor = GetPointColor(index);
    pen.SetColor(penColor);
}

void TCustomBarSeries::PaintBar(int index)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // Declared outside the test so that it lives until the shape has been painted.
    std::optional<TBlendSection> blend;
    if (Transparency() > 0) {
        TRect area;
        // The area is worked out for a canvas without alpha support; one with it gets the area as
        // initialized.
        if (!canvas.SupportsAlpha()) {
            area = NormalizeRect(BarBounds);
            if (chart.View3D()) {
                const TRect front = canvas.ProjectedBoundsAtZ(area, DepthRange().start);
                const TRect back = canvas.ProjectedBoundsAtZ(area, DepthRange().end);
                // A 3-D bar covers more than its front face, so the area takes in the front and
                // back faces, and the outline's width at the right and bottom.
                UnionRect(area, front, back);
                if (Pen()->Visible()) {
                    area.Right = SaturatedSum(area.Right, Pen()->Width());
                    area.Bottom = SaturatedSum(area.Bottom, Pen()->Width());
                }
            }
        }
        blend.emplace(canvas, area, Transparency());
    }
    // BarBounds may run backwards. PaintBarShape gets the two ends in increasing order, while the
    // direction itself stays readable in BarBounds.
    const int a = YMandatory() ? BarBounds.Top : BarBounds.Left;
    const int b = YMandatory() ? BarBounds.Bottom : BarBounds.Right;
    PaintBarShape(index, std::min(a, b), std::max(a, b));
}

bool TCustomBarSeries::ApplyRelativeGradient(int index)
{
    TZebGradient& gradient = *Gradient();
    // A gradient that is not relative runs from its start colour to the full colour of the bar,
    // whatever the value.
    if (!gradientRelative_) {
        gradient.SetEndColor(BarColor);
        return false;
    }
    TChartValueList& values = *MandatoryValueList();
    const double v = ValueOf(index), high = values.Highest(), low = values.Lowest();
    // Without a spread to divide (all values equal, or the highest at the origin) the bar takes
    // its own colour.
    double ratio = 1;
    if (!useYOrigin_) {
        // Measured across the whole list, the lowest value gives 0 and the highest 1: with 10 and
        // 50 as the ends, 20 gives 1 - 30 / 40 = 0.25.
        if (high != low) ratio = 1 - (high - v) / (high - low);
    } else if (v >= yOrigin_) {
        // From the origin each side has its own scale. With an origin of 0 and a highest value of
        // 80, 20 gives 0.25; with a lowest of -40, -10 gives 0.25 as well.
        if (high != yOrigin_) ratio = (v - yOrigin_) / (high - yOrigin_);
    } else if (yOrigin_ != low) {
        ratio = (yOrigin_ - v) / (yOrigin_ - low);
    }
    // An infinite value lies outside the list's range, which leaves such values out: it is at its
    // end; no number takes the bar's own colour.
    ratio = std::isnan(ratio) ? 1 : std::clamp(ratio, 0.0, 1.0);
    // The end colour goes only part of the way to the bar's colour, so a bar near the low end of
    // the scale hardly leaves the start colour.
    gradient.SetEndColor(BlendTowards(gradient.StartColor(), BarColor, ratio));
    const TChartAxis* axis = ValueAxisOfBars();
    // Either a value below the origin or an inverted axis turns the gradient round; both together
    // cancel out. PaintBarSteps puts the two stored colours back after the shape is drawn.
    const bool swap = useYOrigin_ && ((v < yOrigin_) != (axis && axis->Inverted()));
    if (swap) {
        const TColor start = gradient.StartColor();
        gradient.SetStartColor(gradient.EndColor());
        gradient.SetEndColor(start);
    }
    return swap;
}

void TCustomBarSeries::PrepareBarBrush(int index)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    // A hover pen that has been applied takes precedence, and the pen of the series is then not
    // selected at all.
    if (!ApplyHoverPen(index)) {
        // A larger setting darkens less, as the amount is its distance from 255: the 130 set by
        // SetupGalleryPreview darkens by 125. At 0 the pen keeps its own colour.
        if (darkPen_ >= 1)
            canvas.SelectPen(*Pen(), DarkenColor(BarColor, 255 - darkPen_));
        else
            canvas.UsePen(*Pen());
    }
    const TColor back = Brush()->Color() == clDefault ? chart.Color() : Brush()->Color();
    // PaintBarRect reads the style and colour of the canvas brush afterwards, so this has to run
    // before the shape is drawn.
    chart.AssignCanvasBrush(*Brush(), BarColor, back);
}

void TCustomBarSeries::PaintBarRect(bool rounded, bool valueAtTop)
{
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const TRect r = NormalizeRect(BarBounds);
    // The special cases below take the fill colour from the brush, which suits a solid one; with
    // other fills the selected pen stays as it is.
    if (canvas.Brush()->Style() == bsSolid) {
        const TColor fill = canvas.Brush()->Color();
        const int width = r.Right - r.Left, height = r.Bottom - r.Top;
        TZebPen pen;
        pen.Assign(canvas.Pen());
        pen.SetWidth(Pen()->Width());
        // A rectangle without width or height has no inside to fill. It is drawn as a line in the
        // fill colour, with the pen forced visible, so that the bar still shows when the outline
        // is off.
        if (width == 0 || height == 0) {
            pen.SetVisible(true);
            if (pen.Style() == psClear) pen.SetStyle(psSolid);
            canvas.SelectPen(pen, fill);
            canvas.DrawLine(r.Left, r.Top, r.Right, r.Bottom);
            return;
        }
        if (Pen()->Visible() && (Pen()->Width() >= width || Pen()->Width() >= height)) {
            // Thinner than its outline: the outline alone, in the fill colour.
            if (pen.Style() == psClear) pen.SetStyle(psSolid);
            // A bar 1 pixel wide with a 1-pixel pen would otherwise show the outline's colour
            // alone. planBarColumns relies on this colour when it joins such bars into one run.
            canvas.SelectPen(pen, fill);
            TZebBrush clear;
            clear.SetStyle(bsClear);
            canvas.SelectBrush(clear, fill, clNone);
        } else {
            canvas.SelectPen(pen, pen.Color());
        }
    }
    if (!rounded || barRound_ == brNone) {
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    } else if (barRound_ == brBothEnds) {
        canvas.RoundRectCorners(r, roundSize_, roundSize_);
    } else {
        TZebCorners corners;
        // The base end stays square.
        const bool vertical = YMandatory();
        // valueAtTop is true when the bounds run in increasing order. A vertical bar then has its
        // base at the bottom and a horizontal one at the left, and those two corners are made
        // square; in reverse order it is the opposite two.
        TZebCorner* square[2] = {vertical ? (valueAtTop ? corners.LeftBottom() : corners.LeftTop())
                                          : (valueAtTop ? corners.LeftTop() : corners.RightTop()),
                                 vertical ? (valueAtTop ? corners.RightBottom() : corners.RightTop())
                                          : (valueAtTop ? corners.LeftBottom() : corners.RightBottom())};
        for (TZebCorner* corner : square) corner->SetStyle(cosNone);
        canvas.RoundRectCorners(r, roundSize_, roundSize_, &corners);
    }
}

void TCustomBarSeries::PaintBevel()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool view3D = chart.View3D();
    // The frame is an upright rectangle on the screen, which would not fit a face drawn in
    // perspective.
    if (view3D && !canvas.IsOrthogonal()) return;
    TRect r = NormalizeRect(BarBounds);
    // Keeps the bevel inside the outline instead of painting over it.
    if (Pen()->Visible()) InflateRect(r, -Pen()->Width(), -Pen()->Width());
    if (view3D) {
        // In 3-D the bevel lies on the front face, so the rectangle is projected at the start
        // depth.
        r = canvas.ProjectedBoundsAtZ(r, DepthRange().start);
        ++r.Right, ++r.Bottom;
    }
    canvas.DrawBevelFrame(r, LightenColor(BarColor, DarkSideAmountStrong), DarkenColor(BarColor, DarkSideAmountLight),
                          bevelSize_);
}

std::vector<TPoint> TCustomBarSeries::CylinderTickPoints(int pixel)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool vertical = YMandatory();
    const TRect& b = BarBounds;
    // Across the bar: X of vertical bars, Y of horizontal ones.
    const double low = vertical ? b.Left : b.Top, high = vertical ? b.Right : b.Bottom;
    const double half = (high - low) / 2, centre = (low + high) / 2;
    const double halfDepth = (DepthRange().end - DepthRange().start) / 2.0;
    std::vector<TPoint> points;
    for (int i = 0; i < CylinderSideCount; ++i) {
        // The angle starts at 180 and stays below 360, where the sine is not positive, so the
        // points follow the half of the cylinder nearer the start depth. With 4 sides, a centre of
        // 50 and a half width of 10 they lie at 60, 57, 50 and 43 across the bar.
        const double angle = (180 + i * 180.0 / CylinderSideCount) * std::numbers::pi / 180;
        const int across = RoundHalfEven(centre - std::cos(angle) * half);
        const int z = chart.View3D() ? RoundHalfEven(DepthRange().middle + std::sin(angle) * halfDepth) : 0;
        points.push_back(vertical ? canvas.ProjectXYZ(across, pixel, z) : canvas.ProjectXYZ(pixel, across, z));
    }
    return points;
}

void TCustomBarSeries::PaintTickLines(int first, int second, TBarStyle style)
{
    if (!tickLines_ || !tickLines_->Visible()) return;
    const TChartAxis* axis = ValueAxisOfBars();
    if (!axis) return;
    ParentChart()->Canvas3D()->UsePen(*tickLines_);
    // A tick exactly on either end is left out, as the bar's own edge is there already.
    for (const int pixel : axis->TickPositions())
        if (pixel > first && pixel < second) PaintTickLine(pixel, style);
}

namespace {
// BarBounds across the bar (Left..Right of a vertical bar, Top..Bottom of a horizontal one) and
// along it from the rectangle's first edge (Top, Left) to its second.
struct TBarExtent {
    // AlongStart may be greater than AlongEnd: the order is that of BarBounds and tells which way
    // the bar points. The middle is a whole pixel, so 10 and 15 give 12.
    int AcrossLow, AcrossHigh, AlongStart, AlongEnd;
    int AcrossMiddle() const { return (AcrossLow + AcrossHigh) / 2; }
    int AcrossSize() const { return AcrossHigh - AcrossLow; }
};

TBarExtent BarExtent(const TRect& b, bool vertical)
{
    return vertical ? TBarExtent{b.Left, b.Right, b.Top, b.Bottom} : TBarExtent{b.Top, b.Bottom, b.Left, b.Right};
}
}  // namespace

void TCustomBarSeries::PaintBarShape(int index, int first, int second)
{
    // The shape is passed as a function because PaintBarSteps first prepares the brush and pen and
    // insets BarBounds. The bounds are therefore read inside it; first and second were taken
    // before the inset and keep the full length.
    PaintBarSteps(index, first, second, [&](TBarStyle style) {
        TCustomAxisPanel& chart = *ParentChart();
        TCanvas3D& canvas = *chart.Canvas3D();
        const bool view3D = chart.View3D(), vertical = YMandatory();
        const TBarExtent bar = BarExtent(BarBounds, vertical);
        const int L = BarBounds.Left, R = BarBounds.Right, T = BarBounds.Top, B = BarBounds.Bottom;
        const int z0 = DepthRange().start, z1 = DepthRange().end, zm = DepthRange().middle;
        // The value end towards higher values is up for vertical bars, right for horizontal ones.
        const int high = vertical ? first : second, low = vertical ? second : first;
        // Tells PaintBarRect which end is the value end, so that a bar rounded at one end keeps
        // its base square.
        const bool valueAtEnd = bar.AlongStart <= bar.AlongEnd;
        const auto triangle = [&](int apex, int base) {
            const TPoint points[] = {BarPoint(bar.AcrossLow, base), BarPoint(bar.AcrossMiddle(), apex),
                                     BarPoint(bar.AcrossHigh, base)};
            canvas.Polygon(points);
        };
        const auto arrow = [&](int from, int to) {
            const TPoint a = BarPoint(bar.AcrossMiddle(), from), b = BarPoint(bar.AcrossMiddle(), to);
            const int size = bar.AcrossSize();
            // In 3-D the arrow is a body between both depths; flat, it is drawn at the middle
            // depth alone.
            if (view3D)
                canvas.DrawArrowAtZ(true, a, b, size, size / 2, z0, z1, 50);
            else
                canvas.DrawArrowAtZDefault(true, a, b, size, size / 2, zm);
        };
        // Corners of the bar from the value end start to the value end stop.
        const auto corners = [&](int start, int stop) {
            return std::pair{BarPoint(bar.AcrossLow, start), BarPoint(bar.AcrossHigh, stop)};
        };
        switch (style) {
        case bsRectangle:
        case bsRectGradient:
        case bsBevel:
        case bsRoundRectangle: {
            const bool rounded = style == bsRoundRectangle;
            const auto [p, q] = corners(first, second);
            if (view3D)
                canvas.DrawBox(p.X, q.X, p.Y, q.Y, z0, z1, Dark3D(), rounded ? RoundSize() : 0);
            else
                PaintBarRect(rounded, valueAtEnd);
            break;
        }
        case bsPyramid:
        case bsCone:
        case bsInvPyramid:
        case bsInvCone: {
            const bool inverted = style == bsInvPyramid || style == bsInvCone;
            if (!view3D) {
                // An inverted style has its tip at the low end and its base at the high one, as
                // BarContainsPoint assumes for clicks.
                triangle(inverted ? low : high, inverted ? high : low);
                break;
            }
            // Passing the two ends in reverse turns the solid over, so the same canvas calls serve
            // the upright and the inverted styles.
            const auto [p, q] = inverted ? corners(second, first) : corners(first, second);
            if (style == bsPyramid || style == bsInvPyramid)
                canvas.DrawSquarePyramid(vertical, p.X, p.Y, q.X, q.Y, z0, z1, Dark3D());
            else
                canvas.DrawTaperedCylinder(vertical, p.X, p.Y, q.X, q.Y, z0, z1, Dark3D(), ConePercent());
            break;
        }
        case bsCilinder:
        case bsSlantCube:
            if (view3D) {
                canvas.DrawPlainCylinder(vertical, L, T, R, B, z0, z1, Dark3D());
            } else {
                PaintBarRect(false, valueAtEnd);
                // On a flat chart this style differs from the cylinder by a line along the middle
                // of the bar.
                if (style == bsSlantCube) {
                    const TPoint a = BarPoint(bar.AcrossMiddle(), bar.AlongStart);
                    const TPoint b = BarPoint(bar.AcrossMiddle(), bar.AlongEnd);
                    canvas.DrawLine(a.X, a.Y, b.X, b.Y);
                }
            }
            break;
        case bsEllipse:
            if (view3D)
                canvas.EllipseAtZ(L, T, R, B, zm);
            else
                canvas.Ellipse(L, T, R, B);
            break;
        case bsArrow: arrow(low, high); break;
        case bsInvArrow: arrow(high, low); break;
        case bsDiamond: {
            const auto [p, q] = corners(first, second);
            canvas.DrawDiamond(p.X, p.Y, q.X, q.Y, z0, z1);
            break;
        }
        case bsCustom: break;
        }
    });
}

void TCustomBarSeries::PaintTickLine(int pixel, TBarStyle style)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const bool view3D = chart.View3D(), vertical = YMandatory();
    const TBarExtent bar = BarExtent(BarBounds, vertical);
    const int z0 = DepthRange().start, z1 = DepthRange().end, zm = DepthRange().middle;
    const auto line = [&](int acrossFrom, int acrossTo, int z) {
        const TPoint a = BarPoint(acrossFrom, pixel), b = BarPoint(acrossTo, pixel);
        canvas.LineAtZ(a.X, a.Y, b.X, b.Y, z);
    };
    switch (style) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
    case bsRoundRectangle: {
        // When the chart is turned to show its back, the line goes on the back face, since the
        // front one is hidden.
        line(bar.AcrossLow, bar.AcrossHigh, view3D && chart.View3DOptions()->IsRotatedToBack() ? z1 : z0);
        if (view3D) {
            // Along the face towards the viewer: the right side of a vertical bar, the top of a
            // horizontal one, or the opposite one when that faces away.
            const int side = vertical ? bar.AcrossHigh : bar.AcrossLow;
            const int opposite = vertical ? bar.AcrossLow : bar.AcrossHigh;
            const TPoint start = BarPoint(side, bar.AlongStart), end = BarPoint(side, bar.AlongEnd);
            // Three projected corners of the side face are enough to tell from their turning
            // direction whether it faces away. If it does, the line in depth moves to the opposite
            // side, which is then the visible one.
            const TPoint face[] = {canvas.ProjectXYZ(start.X, start.Y, z0), canvas.ProjectXYZ(start.X, start.Y, z1),
                                   canvas.ProjectXYZ(end.X, end.Y, z1)};
            const TPoint at = BarPoint(IsBackFacingTriangle(face) ? opposite : side, pixel);
            canvas.LineAlongZ3D(at.X, at.Y, z0, z1);
        }
        break;
    }
    case bsCilinder:
        // Under a perspective view cylinders get no tick lines.
        if (!view3D || canvas.IsOrthogonal()) canvas.Polyline(CylinderTickPoints(pixel));
        break;
    case bsArrow: {
        // Cuts a quarter of the width off each end so the line keeps to the middle half of the
        // arrow: a width of 40 loses 10 on either side.
        const int size = bar.AcrossSize();
        line(bar.AcrossLow + size / 4, bar.AcrossHigh - size / 4, zm);
        break;
    }
    default: break;
    }
}

// Does the work around every shape in a fixed order: gradient colours, brush and pen, inset,
// shape, colours put back, bevel, tick lines. The last two lie on top of the shape and so come
// after it.
void TCustomBarSeries::PaintBarSteps(int index, int first, int second, const std::function<void(TBarStyle)>& shape)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !chart->Canvas3D() || !chart->Canvas3D()->Brush()) return;
    const TBarStyle style = BarStyleOf(index);
    TZebGradient& gradient = *Gradient();
    if (style == bsRectGradient) gradient.SetVisible(true);
    // Taken before ApplyRelativeGradient, which overwrites the end colour and may exchange the
    // two. Without these copies one point's colours would carry over to the next.
    const TColor startColor = gradient.StartColor(), endColor = gradient.EndColor();
    if (gradient.Visible()) ApplyRelativeGradient(index);
    PrepareBarBrush(index);
    // An outline is centred on the edge it follows, so the bar shrinks by half the pen to keep it
    // within the bounds: a width of 4 takes 2 pixels off each side, and a width of 1 takes none.
    if (Pen()->Visible())
        if (const int half = Pen()->Width() / 2; half > 0) InflateRect(BarBounds, -half, -half);
    if (chart->View3D()) {
        // Both counts are shared with other drawing, so they are changed for this shape alone and
        // return to their old values when the block ends. CylinderTickPoints runs later and sees
        // the old count again.
        TKept<int> sides(CylinderSideCount), points(CirclePointCount);
        // More sides than a round bar shows pixels around it look the same, and cost each.
        constexpr int mostSides = 1'000;
        CylinderSideCount = std::min(ShapeSides(style), mostSides);
        CirclePointCount = 2 * CylinderSideCount;
        shape(style);
    } else {
        shape(style);
    }
    // The gradient's colours are the stored ones again.
    if (gradient.StartColor() != startColor) gradient.SetStartColor(startColor);
    if (gradient.EndColor() != endColor) gradient.SetEndColor(endColor);
    if (style == bsBevel) PaintBevel();
    // The ends passed here are those from before the inset, so ticks are tested against the full
    // length of the bar.
    PaintTickLines(first, second, style);
}
