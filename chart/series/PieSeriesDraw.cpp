// Pie drawing: frame, room for exploded slices, the shadow, slices in 2-D and 3-D with bevels,
// pens and patterns, and the marks around or inside the slices.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ColorMath.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/Legend.h"
#include "chart/core/MarksTail.h"
#include "chart/core/SeriesColumns.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SortByCallbacks.h"
#include "chart/core/ValueList.h"
#include "chart/series/FramedBorder.h"
#include "chart/series/PieSeries.h"
#include "chart/series/SeriesDrawing_p.h"
#include "chart/series/SeriesShared.h"
#include "platform/rtl/MathUtils.h"

namespace {

// Draws a pie in two passes that share SliceAngles. DrawVisiblePoints first settles the circle: it
// fits the frame, makes sure angles exist and gives up room for the farthest exploded slice. It
// then paints the shadow and then the slices, from back to front in a projected 3-D view.
// DrawPoint selects the brush and pen that PaintSlice relies on, and SideWalls, set once per pass,
// tells both the shadow and the slices whether the cut faces count. The marks pass places each
// mark from its slice's middle angle and puts back the shared mark settings it changes on the way.
constexpr double Pi = std::numbers::pi;

double Degrees(double radians) { return radians * 180 / Pi; }

// Lightened for a positive amount, darkened for a negative one.
TColor BrightColor(TColor color, int amount)
{
    if (amount > 0) return LightenColor(color, amount);
    if (amount < 0) return DarkenColor(color, -amount);
    return color;
}

// How far an angle is from the back of the pie (pi / 2).
double DistanceFromBack(double x)
{
    // Expects an angle within one turn. The result is 0 at the back and grows to pi at the front
    // (3 * pi / 2).
    if (x < Pi / 2) return Pi / 2 - x;
    if (x < 3 * Pi / 2) return x - Pi / 2;
    // Past the front the way back is shorter through 2 * pi: 7/4 pi gives pi - pi/4 = 3/4 pi.
    return Pi - (x - 3 * Pi / 2);
}

}  // namespace

// ---- pens, brushes, patterns ----

TBrushStyle TPieSeries::SlicePattern(int index) const
{
    const TCustomAxisPanel* chart = ParentChart();
    const bool hatch = usePatterns_ || (chart && chart->Monochrome());
    // Index -1 gets a solid fill even on a monochrome chart.
    return hatch && index != -1 ? PatternBrushStyle(index) : bsSolid;
}

void TPieSeries::PreparePiePen(int index)
{
    // A hover pen replaces the normal one completely, so nothing below may run after it.
    if (ApplyHoverPen(index)) return;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    TZebPen& pen = *PiePen();
    // The larger darkPen_ is, the less the slice colour is darkened: 55 darkens by 200, 255 by
    // nothing. Below 1 the pen keeps its own colour.
    if (darkPen_ < 1)
        canvas.SelectPen(pen, pen.Color());
    else
        canvas.SelectPen(pen, DarkenColor(GetPointColor(index), 255 - darkPen_));
    // Gaps of a dashed or dotted pen would otherwise be filled with the background colour.
    if (canvas.Pen()->Style() != psSolid) canvas.SetBackgroundMode(TRANSPARENT);
}

void TPieSeries::GetLegendSymbolStyle(int index, TColor& backColor, TBrushStyle& style) const
{
    TCircledSeries::GetLegendSymbolStyle(index, backColor, style);
    // Selecting the pen changes only the canvas, but PreparePiePen is not const, hence the cast.
    // The pattern set next replaces the style the base class chose.
    const_cast<TPieSeries*>(this)->PreparePiePen(index);
    style = SlicePattern(index);
}

void TPieSeries::FillLegendSymbol(int index, const TRect& rect)
{
    TCustomAxisPanel* chart = ParentChart();
    if (chart && CircleGradient()->Visible()) {
        const TColor color = chart->Monochrome() ? clBlack : GetLegendColor(index);
        if (color != clNone) {
            TZebGradient& g = *chart->Canvas3D()->GetBrushGradient();
            // Assign comes first because it would overwrite the two colours set after it. They go
            // to the canvas gradient, so the pie's own CircleGradient keeps its colours.
            g.Assign(CircleGradient());
            g.SetVisible(true);
            g.SetEndColor(color);
            g.SetStartColor(BrightColor(color, gradientBright_));
        }
    }
    TCircledSeries::FillLegendSymbol(index, rect);
}

// ---- all slices ----

std::vector<int> TPieSeries::DepthOrder() const
{
    std::vector<int> order;
    // FirstVisibleIndex is -1 when nothing is visible; the order is then empty.
    for (int i = FirstVisibleIndex(); i != -1 && i <= LastVisibleIndex(); ++i) order.push_back(i);
    std::vector<double> keys(order.size());
    for (size_t n = 0; n < order.size(); ++n) {
        const TPieAngle& s = SliceAngles[static_cast<size_t>(order[n])];
        double a = s.StartAngle + RotationRad, b = s.EndAngle + RotationRad;
        // Each edge is moved inwards by 5% of the sweep, so that neighbours sharing an edge do not
        // get the same distance there. A slice from 0 to 90 degrees is measured at 4.5 and 85.5.
        const double pull = (b - a) * 0.05;
        const double da = DistanceFromBack(WrapAngle(a + pull)), db = DistanceFromBack(WrapAngle(b - pull));
        // A slice reaching into the back half counts by its edge nearest the back, one with both
        // edges in front by its farthest. The slice measured at 4.5 and 85.5 degrees lies 85.5 and
        // 4.5 from the back and gets 4.5; one measured at 202.5 and 247.5 gets 157.5.
        keys[n] = da <= Pi / 2 || db <= Pi / 2 ? std::min(da, db) : std::max(da, db);
    }
    // Ascending keys put the back slices first, so nearer ones paint over them. The comparison
    // reads keys by position, so the swap must move keys and order together.
    SortByCallbacks(
        0, static_cast<int>(order.size()) - 1,
        [&](int a, int b) {
            const double ka = keys[static_cast<size_t>(a)], kb = keys[static_cast<size_t>(b)];
            return ka < kb ? -1 : ka > kb ? 1 : 0;
        },
        [&](int a, int b) {
            std::swap(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
            std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
        });
    return order;
}

void TPieSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    ShrinkToFrame();
    if (explodeBiggest_ > 0) ExplodeBiggestSlice();
    // The shadow, DepthOrder and PaintSlice index SliceAngles without a check, so it must be
    // filled before them.
    if (SliceAngles.empty()) ComputeSliceAngles();
    int most = -1;
    // Finds the slice pulled out farthest. The first one wins a tie, and most stays -1 when no
    // distance is positive.
    for (int i = FirstVisibleIndex(); i != -1 && i <= LastVisibleIndex(); ++i)
        if (explodeDistances_.GetSliceValue(i) > 0 &&
            (most == -1 || explodeDistances_.GetSliceValue(i) > explodeDistances_.GetSliceValue(most)))
            most = i;
    // Cut faces can show only where a slice is pulled out or heights differ between neighbours.
    SideWalls = most != -1 || !sliceDepths_.IsEmpty();
    if (most != -1) {
        const TPoint offset = SliceOffset(most);
        // Half the offset comes off each side, so the centre stays put: an offset of (40, 10)
        // narrows the circle by 20 on the left and right and by 5 at the top and bottom.
        const int dx = std::abs(offset.X) / 2, dy = std::abs(offset.Y) / 2;
        SetCircleBounds({CircleBounds.Left + dx, CircleBounds.Top + dy, CircleBounds.Right - dx,
                         CircleBounds.Bottom - dy});
    }
    // Painted before the slices so that they cover it.
    if ((Shadow()->Visible() || Emboss()->Visible()) && multiPie_ != mpConcentric) PaintPieShadow();
    TCanvas3D& canvas = *chart->Canvas3D();
    if (!chart->View3D() || canvas.UsesWorldCoordinates()) {
        TCircledSeries::DrawVisiblePoints();
    } else {
        const std::vector<int> order = DepthOrder();
        for (const int index : order) {
            // A pie of less than 360 degrees is open at its first and last slice, so these two get
            // walls even when nothing is exploded. The flag is put back for the slices between
            // them.
            const bool cut = angleSize_ != 360 && (index == FirstVisibleIndex() || index == LastVisibleIndex());
            const bool walls = SideWalls;
            if (cut) SideWalls = true;
            DrawPoint(index);
            SideWalls = walls;
        }
    }
    // HasLegend is asked first because Legend() would create the legend just by being read.
    if (otherSlice_->HasLegend() && otherSlice_->Legend()->Visible()) {
        drawingOtherLegend_ = true;
        otherSlice_->Legend()->RenderLegend();
        drawingOtherLegend_ = false;
    }
}

void TPieSeries::PaintPieShadow()
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TRect r = CircleBounds;
    int z;
    if (canvas.UsesWorldCoordinates()) {
        z = DepthRange().end + 10;
    } else {
        z = DepthRange().start - 10;
        // In 3-D the bounds are projected onto a plane 10 before the series' depth range; a flat
        // chart keeps the circle as it is.
        if (chart.View3D()) r = canvas.ProjectedBoundsAtZ(r, z);
    }
    std::optional<TBlendSection> blend;
    // The optional keeps the blend section open to the end of the method, so the shadow and the
    // emboss are both drawn within it.
    if (Transparency() > 0) blend.emplace(canvas, TRect{}, Transparency());
    const double rotation = RotationAngle();
    for (TZebShadow* effect : {Shadow(), static_cast<TZebShadow*>(Emboss())}) {
        if (!effect->Visible()) continue;
        // With no cut faces showing, one ellipse over the whole sweep is enough. Otherwise each
        // slice casts its own shadow at its own offset.
        if (!SideWalls) {
            effect->DrawEllipse(canvas, r, donutPercent_, rotation, rotation + angleSize_);
            continue;
        }
        // In 64 bits, then bounded: a wide pen and a far exploded slice stay in the pixel range.
        const Int64 grow = PiePen()->Visible() ? 2 * Int64{PiePen()->Width()} : 0;
        for (int i = FirstVisibleIndex(); i != -1 && i <= LastVisibleIndex(); ++i) {
            // Y of the offset points up while pixels grow downwards, so it is subtracted here and
            // in PaintSlice.
            const TPoint offset = SliceOffset(i);
            const TRect slice{BoundedPixels(r.Left - grow + offset.X), BoundedPixels(r.Top - grow - offset.Y),
                              BoundedPixels(r.Right + grow + offset.X), BoundedPixels(r.Bottom + grow - offset.Y)};
            const TPieAngle& a = SliceAngles[static_cast<size_t>(i)];
            effect->DrawEllipse(canvas, slice, donutPercent_, Degrees(a.StartAngle) + rotation,
                                Degrees(a.EndAngle) + rotation);
        }
    }
}

// ---- one slice ----

void TPieSeries::DrawPoint(int index)
{
    TCustomAxisPanel& chart = *ParentChart();
    // Circles of 4 pixels or less are not drawn, nor are points grouped into the other slice.
    if (CircleSizeX <= 4 || CircleSizeY <= 4 || IsGroupedPoint(index)) return;
    if (SliceAngles.empty()) ComputeSliceAngles();
    TCanvas3D& canvas = *chart.Canvas3D();
    TZebBrush& brush = *Brush();
    brush.SetStyle(SlicePattern(index));
    const TColor color = chart.Monochrome() ? clBlack : GetPointColor(index);
    // Without a colour the brush is cleared, leaving just the outline.
    if (color == clNone) {
        canvas.Brush()->SetStyle(bsClear);
    } else {
        chart.AssignCanvasBrush(brush, color, ResolveCircleBackColor());
        // FillLegendSymbol switches this same gradient on; a slice needs it off to get its plain
        // colour.
        if (canvas.HasBrushGradient()) canvas.GetBrushGradient()->SetVisible(false);
    }
    PreparePiePen(index);
    PaintSlice(index);
}

void TPieSeries::PaintSlice(int index)
{
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    const TPieAngle& a = SliceAngles[static_cast<size_t>(index)];
    const TPoint offset = SliceOffset(index);
    if (chart.View3D()) {
        // An index that has its own entry in the visuals list is not drawn as a slice in 3-D.
        if (const TVisualsList* visuals = VisualsOrNull(); visuals && const_cast<TVisualsList*>(visuals)->VisualAt(index))
            return;
        TSolidPieSlice slice;
        slice.CenterX = CenterX + offset.X;
        slice.CenterY = CenterY - offset.Y;
        slice.RadiusX = RadiusX;
        slice.RadiusY = RadiusY;
        slice.Z0 = DepthRange().start;
        // The base is common to the slices, while the top is asked per slice, which gives them
        // different heights.
        slice.Z1 = SliceTopZ(index);
        slice.StartAngle = a.StartAngle + RotationRad;
        slice.EndAngle = a.EndAngle + RotationRad;
        slice.DarkSides = dark3D_;
        slice.DrawSides = SideWalls;
        slice.DonutPercent = donutPercent_;
        slice.Overlay = CircleGradient()->Visible() ? CircleGradient() : nullptr;
        slice.BevelPercent = bevel_->Percent();
        slice.OverlayStyle = edgeStyle_;
        slice.Transparency = Transparency();
        slice.BevelBrightness = bevel_->Bright();
        slice.BevelBorder = bevel_->UseBorder();
        slice.HideSides = ConcentricRing;
        canvas.DrawSolidPieSlice(slice);
        return;
    }
    const int cx = CenterX + offset.X, cy = CenterY - offset.Y;
    const TRect r{cx - RadiusX, cy - RadiusY, cx + RadiusX, cy + RadiusY};
    std::optional<TBlendSection> blend;
    // Stays open until the method returns, so the bevel blends together with the slice.
    if (Transparency() > 0) blend.emplace(canvas, r, Transparency());
    const double start = a.StartAngle + RotationRad, end = a.EndAngle + RotationRad;
    if (donutPercent_ <= 0) {
        // PieByAngles takes degrees, whereas DrawDonutSlice takes the radians as they are.
        canvas.PieByAngles(r, Degrees(start), Degrees(end));
    } else {
        // A ring sector of nothing would still show its two edges.
        if (YValues()->ValueAt(index) == 0) return;
        canvas.DrawDonutSlice(cx, cy, RadiusX, RadiusY, start, end, donutPercent_);
    }
    // The bevel is a ring painted over the finished slice: 10 percent gives a hole of 90, so the
    // outer tenth of the radius is covered. It must come last, as it changes the canvas brush and
    // perhaps the pen; DrawPoint selects both again for the next slice.
    if (bevel_->Percent() != 0) {
        canvas.Brush()->SetColor(BrightColor(canvas.Brush()->Color(), bevel_->Bright()));
        if (!bevel_->UseBorder()) canvas.Pen()->SetStyle(psClear);
        canvas.DrawDonutSlice(cx, cy, RadiusX, RadiusY, start, end, 100 - bevel_->Percent());
    }
}

// ---- marks ----

void TPieSeries::DrawPointMarks()
{
    TSeriesMarks& marks = Marks();
    TMarksTail& tail = *marks.Tail();
    if (!tail.AutoAlign()) {
        TCircledSeries::DrawPointMarks();
        return;
    }
    // DrawPointMark overwrites these for each slice, so the user's values are kept for the end of
    // the pass.
    const TTailEdge edge = tail.Edge();
    const TTailAlign align = tail.Align();
    const bool useTip = tail.UseTipPoint();
    const TPoint tip = tail.TipPoint();
    perSliceTail_ = true;
    TCircledSeries::DrawPointMarks();
    perSliceTail_ = false;
    // Per-slice edges never outlive the pass.
    tail.SetEdge(edge);
    tail.SetAlign(align);
    tail.SetUseTipPoint(useTip);
    tail.SetTipPoint(tip);
    // DrawPointMark turned this off. The early return above means it was on when the pass began.
    tail.SetAutoAlign(true);
}

void TPieSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    if (IsGroupedPoint(index)) return;
    if (!pieMarks_->EmptySlice() && YValues()->ValueAt(index) == 0) return;
    if (SliceAngles.empty()) ComputeSliceAngles();
    TCustomAxisPanel& chart = *ParentChart();
    TCanvas3D& canvas = *chart.Canvas3D();
    TSeriesMarks& marks = Marks();
    int rx, ry;
    ExplodedRadii(index, rx, ry);
    double m = SliceAngles[static_cast<size_t>(index)].MidAngle;
    // A single full slice has its middle at pi; its mark is moved to angle 0 instead. The
    // tolerance absorbs rounding in the angle.
    if (Count() == 1 && std::fabs(m - Pi) < 1e-12) m = 0;
    const int z = canvas.UsesWorldCoordinates() ? DepthRange().end - SliceTopZ(index) : SliceTopZ(index);
    marks.SetZPosition(z);
    TMarksCallout& callout = *marks.Callout();
    // The arrow belongs to all marks, so hiding it for an inside mark has to be undone after
    // drawing.
    const bool arrowVisible = callout.Arrow()->Visible();
    TPoint arrowStart;
    if (pieMarks_->InsideSlice()) {
        callout.Arrow()->SetVisible(false);
        // Half the radii puts the mark's centre midway between the pie's centre and its rim.
        const TPoint p = PolarToPixel(m, rx * 0.5, ry * 0.5);
        position.LeftTop = {p.X - position.Width / 2, p.Y - position.Height / 2};
        position.ArrowFrom = position.ArrowTo = p;
    } else {
        position.ArrowFix = true;
        const int length = callout.Length(), distance = callout.Distance();
        // With a radius of 100, length 10 and distance 5, the arrow starts at 105 and ends at 115
        // from the centre.
        TPoint e = PolarToPixel(m, rx + length + distance, ry + length + distance);
        arrowStart = PolarToPixel(m, rx + distance, ry + distance);
        position.ArrowFrom = arrowStart;
        const bool right = CenterX < e.X, below = e.Y > CenterY;
        if (pieMarks_->VertCenter()) e.Y += below ? position.Height / 2 : -position.Height / 2;
        // The box extends away from the pie: its left edge is at the arrow's end on the right
        // side, its right edge on the left side.
        position.LeftTop.X = right ? e.X : e.X - position.Width;
        position.LeftTop.Y = below ? e.Y : e.Y - position.Height;
        position.HasMid = false;
        // The leg is a level last stretch of the arrow, from MidPoint to the mark. On the right,
        // with e.X at 200, a leg of 10 and the start at 150, the bend is at 190.
        if (const int leg = pieMarks_->LegSize(); leg > 0) {
            position.HasMid = true;
            if (right) {
                if (e.X - leg < arrowStart.X) {
                    position.MidPoint = {arrowStart.X, e.Y};
                    e.X += leg;
                    position.LeftTop.X = e.X;
                } else {
                    position.MidPoint = {e.X - leg, e.Y};
                }
            } else if (e.X + leg > arrowStart.X) {
                // The leg would reach back past the arrow's start, so the bend goes level with the
                // start and the mark moves out. With the start at 100, e.X at 95 and a leg of 10,
                // the bend is at 100 and the box ends at 90.
                position.MidPoint = {arrowStart.X, e.Y};
                e.X = arrowStart.X - leg;
                position.LeftTop.X = e.X - position.Width;
            } else {
                position.MidPoint = {e.X + leg, e.Y};
            }
        }
        position.ArrowTo = e;
        if (marks.AutomaticText()->Move() && index > FirstVisibleIndex()) {
            // Only the nearest earlier mark with a recorded position is compared; the loop goes on
            // just to skip points without one. Boxes that merely touch do not overlap.
            for (int previous = index - 1; previous >= FirstVisibleIndex(); --previous) {
                const TSeriesMarkPosition* before = marks.Positions().PositionAt(previous);
                if (!before) continue;
                const TRect mine = marks.OccupiedRect(index, position);
                const TRect theirs = marks.OccupiedRect(previous, *before);
                const bool overlap = mine.Left < theirs.Right && theirs.Left < mine.Right && mine.Top < theirs.Bottom &&
                                     theirs.Top < mine.Bottom;
                if (overlap && position.LeftTop.Y < CenterY)
                    position.Offset({0, position.LeftTop.Y - before->LeftTop.Y});
                break;
            }
        }
    }
    TMarksTail& tail = *marks.Tail();
    if (tail.Visible() && perSliceTail_) {
        double angle = Degrees(m) + RotationAngle();
        // Middle angle and rotation can add up to more than a turn: 300 + 90 becomes 30.
        if (angle > 360) angle -= 360;
        TTailEdge edge;
        TTailAlign align;
        // Each eighth of a turn picks the edge facing the pie, and the end of that edge: a mark at
        // 100 degrees sits above the pie and gets its tail at the far end of its bottom edge.
        if (angle < 45) edge = teLeft, align = ttaFar;
        else if (angle < 90) edge = teBottom, align = ttaNear;
        else if (angle < 135) edge = teBottom, align = ttaFar;
        else if (angle < 180) edge = teRight, align = ttaFar;
        else if (angle < 225) edge = teRight, align = ttaNear;
        else if (angle < 270) edge = teTop, align = ttaFar;
        else if (angle < 315) edge = teTop, align = ttaNear;
        else edge = teLeft, align = ttaNear;
        // Lets the edge chosen here stand; DrawPointMarks switches it on again.
        tail.SetAutoAlign(false);
        if (tail.UseTipPoint()) {
            const int g = tail.Margin();
            // Moves the tip away from the pie by the margin in both directions. The default suits
            // the lower right quarter; at 100 degrees, upper left, a margin of 4 gives (-4, -4).
            TPoint d{g, g};
            if ((align == ttaNear && edge == teBottom) || (align == ttaFar && edge == teLeft)) d = {g, -g};
            else if (align == ttaFar && (edge == teBottom || edge == teRight)) d = {-g, -g};
            else if ((align == ttaNear && edge == teRight) || (align == ttaFar && edge == teTop)) d = {-g, g};
            TPoint t{arrowStart.X + d.X, arrowStart.Y + d.Y};
            // The tip was worked out in flat coordinates and must be projected at the mark's
            // depth.
            if (chart.View3D()) t = canvas.ProjectXYZ(t.X, t.Y, z);
            tail.SetTipPoint(t);
        }
        tail.SetEdge(edge);
        tail.SetAlign(align);
    }
    const int savedAngle = marks.Angle();
    const bool savedAuto = marks.AutoPosition();
    if (pieMarks_->Rotated()) {
        int angle = RoundInt(Degrees(m)) + RotationAngle();
        if (pieMarks_->RotateStyle() == rsTangencial) angle += 90;
        // Text that would stand on its head is turned half a circle and kept within 360: 120
        // becomes 300, and 200 becomes 20 rather than 380.
        if (angle >= 90 && angle <= 270) angle = angle + 180 > 360 ? angle - 180 : angle + 180;
        marks.SetAngle(angle);
        marks.SetAutoPosition(false);
    }
    TCircledSeries::DrawPointMark(index, text, position);
    // Angle and AutoPosition are shared by all marks, so the next one must not inherit this
    // slice's rotation.
    marks.SetAngle(savedAngle);
    marks.SetAutoPosition(savedAuto);
    if (pieMarks_->InsideSlice()) callout.Arrow()->SetVisible(arrowVisible);
}
