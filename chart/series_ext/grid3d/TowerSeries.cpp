/*
 * Draws each cell of a grid of Y values as a solid or flat shape standing at its X and Z, alone or
 * stacked on the same-kind towers that precede it in the chart's series list. Screen tops and
 * bottoms come from the stacking sums, geometry() turns them into a box, and drawTower() paints
 * that box. On a canvas that is not true 3-D the first active tower of a stack paints the cells of
 * the whole stack, since only a cell-by-cell walk across the series gives a right overlap. Half
 * sizes and the grid index must be current before a cell is looked up or measured, so drawing and
 * hit testing both refresh them first.
 */
#include "chart/series_ext/grid3d/TowerSeries.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/DrawGuards.h"
#include "chart/core/HitTests.h"
#include "chart/core/SeriesColumns.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/grid3d/DrawScopes.h"
#include "platform/classes/Published.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/Strings.h"

namespace {

// Class object handed to TV_PUBLISHED_AS below. It names the editor form by string, so this code
// needs no include of the form's type.
class TTowerSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TTowerSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TTowerSeries, TTowerSeriesClass)
{
    Prop("Dark3D", &TTowerSeries::Dark3D, &TTowerSeries::SetDark3D, true);
    Prop("Origin", &TTowerSeries::Origin, &TTowerSeries::SetOrigin);
    Prop("PercentDepth", &TTowerSeries::PercentDepth, &TTowerSeries::SetPercentDepth, 100);
    Prop("PercentWidth", &TTowerSeries::PercentWidth, &TTowerSeries::SetPercentWidth, 100);
    PropEnum("Stacked", &TTowerSeries::Stacked, &TTowerSeries::SetStacked, TTowerStacked::tsNone, TTowerStackedNames);
    PropEnum("TowerStyle", &TTowerSeries::TowerStyle, &TTowerSeries::SetTowerStyle, tsCube, TTowerStyleNames);
    Prop("UseOrigin", &TTowerSeries::UseOrigin, &TTowerSeries::SetUseOrigin, false);
}

TTowerSeries::TTowerSeries(TComponent* owner) : TCustom3DGridSeries(owner) {}

// Takes over the values that decide where towers start and how they stack; shape and size settings
// travel through CopyAppearance instead. A source of another type skips the block but still
// reaches the base class.
void TTowerSeries::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TTowerSeries*>(source)) {
        origin_ = s->origin_;
        stacked_ = s->stacked_;
        useOrigin_ = s->useOrigin_;
    }
    TCustom3DGridSeries::Assign(source);
}

void TTowerSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* s = dynamic_cast<TTowerSeries*>(other)) {
        dark3D_ = s->dark3D_;
        percentDepth_ = s->percentDepth_;
        percentWidth_ = s->percentWidth_;
        towerStyle_ = s->towerStyle_;
    }
    TCustom3DGridSeries::CopyAppearance(other);
}

// Keeps the order of the chart's series list, which is also the stacking order. Inactive series
// are included, so a caller that draws has to filter them out. Without a chart the list is empty.
std::vector<TTowerSeries*> TTowerSeries::towersOfChart(bool withPointsOnly) const
{
    std::vector<TTowerSeries*> out;
    if (const TCustomAxisPanel* chart = ParentChart())
        for (TChartSeries* s : chart->SeriesList())
            if (auto* t = dynamic_cast<TTowerSeries*>(s); t && IsSameKind(t) && (!withPointsOnly || t->Count() > 0))
                out.push_back(t);
    return out;
}

void TTowerSeries::SetStacked(TTowerStacked value)
{
    if (!AssignIfChanged(stacked_, value)) return;
    // Writes the field directly rather than through the setter: the siblings then don't each walk
    // the chart again, and one InvalidateChart covers them all.
    for (TTowerSeries* t : towersOfChart(false)) t->stacked_ = value;
    InvalidateChart();
}

void TTowerSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCustom3DGridSeries::SetParentChart(value);
    // Runs after the base call so that ParentChart() is already the new chart. The tower that
    // joins gives its own mode to the towers of its kind there, because a stack works only when
    // its members agree. Leaving a chart (null) finds no towers and changes nothing.
    for (TTowerSeries* t : towersOfChart(false)) t->stacked_ = stacked_;
}

// ---- stacking ----

template <class F>
double TTowerSeries::stackSum(int index, F&& counts) const
{
    // The sum starts at the origin, not at zero, so a stack rises from there. Towers are matched
    // by point index, not by X and Z, and a series that is inactive, too short or null at that
    // index adds nothing. Magnitudes are added, so a value of -5 lifts the towers above it by 5.
    double sum = origin_;
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return sum + (IsNullPoint(index) ? 0 : std::abs(GetStackValue(index)));
    bool before = true;
    for (TChartSeries* s : chart->SeriesList()) {
        // Cleared on reaching this series and before the predicate is asked, so "before" holds
        // strictly for earlier entries of the list.
        if (s == this) before = false;
        if (!counts(s == this, before) || !s->Active() || !IsSameKind(s)) continue;
        if (s->Count() > index && !s->IsNullPoint(index)) sum += std::abs(s->GetStackValue(index));
    }
    return sum;
}

double TTowerSeries::StackBase(int index) const
{
    return stackSum(index, [](bool self, bool before) { return before && !self; });
}

double TTowerSeries::StackTotal(int index) const
{
    return stackSum(index, [](bool, bool) { return true; });
}

double TTowerSeries::HighestY()
{
    double result;
    // A percentage stack has a fixed scale of 0 to 100, whatever the values are.
    if (stacked_ == TTowerStacked::tsStacked100) {
        result = 100;
    } else {
        result = TCustom3DGridSeries::HighestY();
        if (stacked_ == TTowerStacked::tsStacked)
            for (int i = 0; i < Count(); ++i) result = std::max(result, StackBase(i) + YValues()->ValueAt(i));
    }
    // Widens the range to take in the origin, so that the level the towers stand on is inside the
    // axis. LowestY does the same downwards: values of 5 to 9 with an origin of 0 give a range of
    // 0 to 9.
    return useOrigin_ ? std::max(result, origin_) : result;
}

double TTowerSeries::LowestY()
{
    double result;
    if (stacked_ == TTowerStacked::tsStacked100) {
        result = 0;
    } else {
        result = TCustom3DGridSeries::LowestY();
        if (stacked_ == TTowerStacked::tsStacked)
            for (int i = 0; i < Count(); ++i) result = std::min(result, StackBase(i) + YValues()->ValueAt(i));
    }
    return useOrigin_ ? std::min(result, origin_) : result;
}

namespace {

int axisEndPixel(const TChartSeries& s)
{
    const TChartAxis* axis = s.GetVertAxis();
    return axis ? axis->EndPixel() : 0;
}

}  // namespace

int TTowerSeries::PointScreenY(int index) const
{
    switch (stacked_) {
    case TTowerStacked::tsStacked: return ValueScreenY(std::abs(YValues()->ValueAt(index)) + StackBase(index));
    case TTowerStacked::tsStacked100: {
        const double total = StackTotal(index);
        // A stack that adds up to zero has no percentages; it collapses onto the end of the axis,
        // as TowerBottom does, and the division is avoided.
        if (total == 0) return axisEndPixel(*this);
        return ValueScreenY((std::abs(YValues()->ValueAt(index)) + StackBase(index)) * 100 / total);
    }
    default: return TCustom3DGridSeries::PointScreenY(index);
    }
}

int TTowerSeries::TowerBottom(int index) const
{
    if (stacked_ == TTowerStacked::tsStacked100) {
        const double total = StackTotal(index);
        // Example with origin 0 and two towers of 10 and 30: the total is 40, so the first runs
        // from 0 to 25 and the second from 25 to (30 + 10) * 100 / 40 = 100. Each bottom meets the
        // top beneath it because both use the same base and total.
        return total == 0 ? axisEndPixel(*this) : ValueScreenY(StackBase(index) * 100 / total);
    }
    if (stacked_ == TTowerStacked::tsStacked && !firstTower()) return ValueScreenY(StackBase(index));
    return useOrigin_ ? ValueScreenY(StackBase(index)) : axisEndPixel(*this);
}

// Inactive towers earlier in the list don't count, so hiding the first one passes its role,
// including the drawing of the whole stack, to the next active one.
bool TTowerSeries::firstTower() const
{
    if (stacked_ == TTowerStacked::tsNone) return true;
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return true;
    for (TChartSeries* s : chart->SeriesList()) {
        if (s == this) return true;
        if (s->Active() && IsSameKind(s)) return false;
    }
    return true;
}

// ---- geometry ----

void TTowerSeries::setHalfSizes()
{
    // Half of one percent per unit: 100 percent gives 0.5 to each side of the node, one full axis
    // unit across, and 50 percent gives 0.25. geometry() reads these fields, so this has to run
    // before it.
    halfWidth_ = percentWidth_ * 0.005;
    halfDepth_ = percentDepth_ * 0.005;
}

TTowerSeries::TGeometry TTowerSeries::geometry(int index) const
{
    const double x = XValues()->ValueAt(index), z = ZValues()->ValueAt(index);
    TGeometry g;
    g.top = PointScreenY(index);
    g.bottom = TowerBottom(index);
    // The rectangle is sorted, since the value's end can lie below the base on screen, for
    // instance under the origin. g.top and g.bottom stay unsorted, so the shapes that point
    // somewhere still point towards the value.
    g.rect = {ValueScreenX(x - halfWidth_), std::min(g.top, g.bottom), ValueScreenX(x + halfWidth_),
              std::max(g.top, g.bottom)};
    g.nearZ = DepthValueToPixel(z - halfDepth_);
    g.farZ = DepthValueToPixel(z + halfDepth_);
    return g;
}

// ---- drawing ----

void TTowerSeries::DrawVisiblePoints()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    if (GridIndexStale()) RebuildGridIndex();
    TCanvas3D& canvas = *chart->Canvas3D();
    // A true 3-D canvas lets every series draw itself; otherwise stacked towers must be
    // interleaved cell by cell.
    const bool together = stacked_ != TTowerStacked::tsNone && !canvas.IsTrue3D();
    first_ = together ? firstTower() : true;
    if (together && !first_) {
        // The first tower paints this series' cells too, but the view still has to be remembered
        // here, as on the normal way out.
        RememberView();
        return;
    }
    // Drawing together, consecutive towers belong to different series, so each must set its own
    // brush. Drawing alone with a clear brush, the one set below serves for every cell.
    pointColor_ = together || Brush()->Style() != bsClear;
    canvas.UsePen(*Pen());
    canvas.UseBrushColored(*Brush(), SeriesColor());
    std::vector<TTowerSeries*> listed;
    if (together) {
        for (TTowerSeries* t : towersOfChart(true))
            if (t->Active()) {
                t->pointColor_ = true;
                // The other series may not have had their own draw yet, so their index and half
                // sizes are refreshed here before drawTower uses them.
                if (t->GridIndexStale()) t->RebuildGridIndex();
                t->setHalfSizes();
                listed.push_back(t);
            }
    }
    setHalfSizes();
    const TOptionalBlend blend(canvas, Transparency());
    // Drawing together, the cells of every listed series are walked: the others' grids may have
    // more nodes than this one's (a wide gap closed up here, or fewer columns).
    int nx = XNodeCount(), nz = ZNodeCount();
    for (const TTowerSeries* t : listed) {
        nx = std::max(nx, t->XNodeCount());
        nz = std::max(nz, t->ZNodeCount());
    }
    const bool forward = IsPointOrderForward();
    const bool rowsDown = !IsDepthViewReversed(*this);
    std::vector<std::pair<int, TTowerSeries*>> tops;
    for (int c = 0; c < nx; ++c) {
        const int x = forward ? c + 1 : nx - c;
        for (int r = 0; r < nz; ++r) {
            // Rows go from the far side to the near one so that nearer towers cover those behind:
            // with three rows the order is 3, 2, 1, or 1, 2, 3 when the depth view is reversed.
            const int z = rowsDown ? nz - r : r + 1;
            if (!together) {
                drawTower(canvas, x, z, blend.Get());
                continue;
            }
            tops.clear();
            for (TTowerSeries* t : listed) {
                const int i = t->GridIndexAt(x, z);
                // A series without a point in the cell draws nothing there: it goes last.
                tops.emplace_back(i >= 0 ? t->PointScreenY(i) : INT_MAX, t);
            }
            std::stable_sort(tops.begin(), tops.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // Walked backwards, so the lowest top on screen is painted first and the highest last.
            // Tops at 120 and 80 and an empty cell sort as 80, 120, INT_MAX; the empty one returns
            // at once, then 120 is drawn, then 80 over it.
            for (auto it = tops.rbegin(); it != tops.rend(); ++it) it->second->drawTower(canvas, x, z, blend.Get());
        }
    }
    RememberView();
}

void TTowerSeries::drawTower(TCanvas3D& canvas, int x, int z, TZebBlend* blend)
{
    const int index = GridIndexAt(x, z);
    if (index < 0 || !IsPointUsable(index)) return;
    const TColor color = GetPointColor(index);
    if (pointColor_) canvas.UseBrushColored(*Brush(), color);
    // Remembers whether the hover pen was really applied, because only then is the series pen put
    // back at the end.
    const bool hovered = IsPointHovered(index) && ApplyHoverPen(index);
    const TGeometry g = geometry(index);
    const TRect& r = g.rect;
    // The background must be captured before the shape is drawn, as BlendBack mixes it in
    // afterwards. The captured area has to enclose the whole shape: a cover is just its top plane,
    // while the others need the union of the box's near and far faces.
    if (blend && Transparency() > 0) {
        if (towerStyle_ == tsCover) {
            const TPoint corners[4] = {canvas.ProjectXYZ(r.Left, g.top, g.nearZ), canvas.ProjectXYZ(r.Right, g.top, g.nearZ),
                                       canvas.ProjectXYZ(r.Right, g.top, g.farZ), canvas.ProjectXYZ(r.Left, g.top, g.farZ)};
            blend->CaptureRect(BoundsOfPointArray(corners));
        } else {
            TRect bounds = canvas.ProjectedBoundsAtZ(r, g.nearZ);
            const TRect back = canvas.ProjectedBoundsAtZ(r, g.farZ);
            bounds = {std::min(bounds.Left, back.Left), std::min(bounds.Top, back.Top), std::max(bounds.Right, back.Right),
                      std::max(bounds.Bottom, back.Bottom)};
            blend->CaptureRect(bounds);
        }
    }
    switch (towerStyle_) {
    case tsCube: canvas.DrawBoxRect(r, g.nearZ, g.farZ, dark3D_); break;
    case tsRectangle: canvas.RectangleAtZ(r, (g.nearZ + g.farZ) / 2); break;
    case tsCover: canvas.PlaneAlongXZ(r.Left, g.top, r.Right, g.nearZ, g.farZ); break;
    case tsCylinder: canvas.DrawPlainCylinder(true, r.Left, r.Top, r.Right, r.Bottom, g.nearZ, g.farZ, dark3D_); break;
    case tsArrow: {
        const int cx = (r.Left + r.Right) / 2, width = r.Right - r.Left;
        canvas.DrawArrowAtZ(true, {cx, g.bottom}, {cx, g.top}, width, width / 2, g.nearZ, g.farZ, 50);
        break;
    }
    // Cone and pyramid get the unsorted top and bottom, so they turn over when the value lies
    // below the base.
    case tsCone: canvas.DrawTaperedCylinder(true, r.Left, g.top, r.Right, g.bottom, g.nearZ, g.farZ, dark3D_, 0); break;
    case tsPyramid: canvas.DrawSquarePyramid(true, r.Left, g.top, r.Right, g.bottom, g.nearZ, g.farZ, dark3D_); break;
    case tsSlantCube: {
        // A cylinder of four sides makes the slanted cube. The braces limit the changed side count
        // to this one call.
        const TScopedValue square(CylinderSideCount, 4);
        canvas.DrawPlainCylinder(true, r.Left, r.Top, r.Right, r.Bottom, g.nearZ, g.farZ, dark3D_);
        break;
    }
    case tsVisual:
        // A point without a visual of its own draws nothing in this style.
        if (TSeriesVisual* visual = Visuals().VisualAt(index)) {
            const TElementScope element(canvas, IntToStr(index), visual);
            DrawSeriesVisual(*visual, canvas, r, ParentChart()->Height(), g.nearZ, g.farZ, *Pen(), *Brush(),
                             static_cast<TZebTransparency>(Transparency()), color);
        }
        break;
    }
    if (blend && Transparency() > 0) blend->BlendBack(static_cast<TZebTransparency>(Transparency()));
    if (hovered) canvas.UsePen(*Pen());
}

void TTowerSeries::DrawPointMark(int index, const String& text, TSeriesMarkPosition& position)
{
    // The offset must be in the position before the base class draws from it.
    Marks().ApplyCalloutOffset(position);
    TCustom3DGridSeries::DrawPointMark(index, text, position);
}

int TTowerSeries::HitTest(int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || Count() == 0) return -1;
    if (GridIndexStale()) RebuildGridIndex();
    // The percentages may have changed since the last draw, so the sizes are worked out again
    // before geometry() is called.
    setHalfSizes();
    TCanvas3D& canvas = *chart->Canvas3D();
    const TPoint click{x, y};
    const int nx = XNodeCount(), nz = ZNodeCount();
    const bool forward = IsPointOrderForward();
    // Rows nearest first: the opposite of the drawing order.
    const bool rowsUp = !IsDepthViewReversed(*this);
    for (int c = 0; c < nx; ++c) {
        const int gx = forward ? c + 1 : nx - c;
        for (int r = 0; r < nz; ++r) {
            const int gz = rowsUp ? r + 1 : nz - r;
            const int index = GridIndexAt(gx, gz);
            if (index < 0 || IsNullPoint(index)) continue;
            const TGeometry g = geometry(index);
            const TPoint top[4] = {canvas.ProjectXYZ(g.rect.Left, g.top, g.nearZ), canvas.ProjectXYZ(g.rect.Right, g.top, g.nearZ),
                                   canvas.ProjectXYZ(g.rect.Right, g.top, g.farZ), canvas.ProjectXYZ(g.rect.Left, g.top, g.farZ)};
            // Only the top and the near face are tested, as projected polygons, and the first cell
            // that contains the point wins. A cover has no face below its top, so it stops after
            // this test.
            if (IsInsidePolygon(click, top)) return index;
            if (towerStyle_ == tsCover) continue;
            const TFourPoints front = canvas.ProjectRectCorners(g.rect, g.nearZ);
            if (IsInsidePolygon(click, front)) return index;
        }
    }
    return -1;
}

// ---- gallery ----

void TTowerSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCustom3DGridSeries::ListGalleryStyles(add);
    // These eleven texts pair in order with cases 2 to 12 of ApplyGalleryStyle; adding or moving
    // one means renumbering the cases.
    for (const String* text : {&TxtNoBorder, &TxtSingleColor, &TxtMarks, &TxtHollow, &TxtRectangle, &TxtCover, &TxtCircle,
                               &TxtArrow, &TxtCone, &TxtPyramid, &TxtStack})
        add(*text);
}

void TTowerSeries::ApplyGalleryStyle(int index)
{
    static constexpr TTowerStyle shapes[] = {tsRectangle, tsCover, tsCylinder, tsArrow, tsCone, tsPyramid};
    switch (index) {
    case 2: Pen()->SetVisible(false); break;
    case 3: SetUsePalette(false); break;
    case 4: Marks().SetVisible(true); break;
    case 5: Brush()->SetStyle(bsClear); break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    // The first shape belongs to index 6, so 8 picks shapes[2], the cylinder, and 11 the last
    // entry, the pyramid.
    case 11: SetTowerStyle(shapes[index - 6]); break;
    case 12:
        if (TCustomAxisPanel* chart = ParentChart()) {
            TChartSeries* other = chart->NewSeries(StaticClass());
            other->FillWithSamples(DefaultSampleCount());
        }
        // Comes after the second series has been added, so that the mode reaches both. The other
        // way round, a newcomer joining the chart would put its own mode on this one.
        SetStacked(TTowerStacked::tsStacked);
        break;
    default: TCustom3DGridSeries::ApplyGalleryStyle(index);
    }
}

void TTowerSeries::SetupGalleryPreview()
{
    TCustom3DGridSeries::SetupGalleryPreview();
    SampleMode = true;
    BuildGrid(5, 5);
}
