// The pie series: settings, the points of each frame (renumbering and the other slice), slice
// angles, explode, several pies per chart, hit test, legend items and gallery.
#include "chart/series/PieSeries.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/MarksTail.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/series/FramedBorder.h"
#include "chart/series/SeriesDrawing_p.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Random.h"

namespace {

// Supplies the editor form by class name only, so this unit needs no dependency on the editor.
// TV_PUBLISHED_AS ties the class to the series.
class TPieSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TPieSeriesEditor"; }
};

class TDonutSeriesClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TDonutSeriesEditor"; }
};

}  // namespace

TV_PUBLISHED_AS(TPieSeries, TPieSeriesClass)
{
    Prop("AngleSize", &TPieSeries::AngleSize, &TPieSeries::SetAngleSize, 360);
    // The properties marked Stored(false) are second names for state held elsewhere, here the
    // automatic text of the marks, so they are not written a second time.
    Prop("AutoMarkPosition", &TPieSeries::AutoMarkPosition, &TPieSeries::SetAutoMarkPosition).Stored(false);
    Prop("Bevel", &TPieSeries::Bevel, &TPieSeries::SetBevel);
    Prop("BevelPercent", &TPieSeries::BevelPercent, &TPieSeries::SetBevelPercent).Stored(false);
    Prop("CircleBackColor", &TPieSeries::CircleBackColor, &TPieSeries::SetCircleBackColor, clAutomatic);
    Prop("ColorEachPoint", &TPieSeries::ColorEachPoint, &TPieSeries::SetColorEachPoint, true);
    Prop("Dark3D", &TPieSeries::Dark3D, &TPieSeries::SetDark3D, true);
    Prop("DarkPen", &TPieSeries::DarkPen, &TPieSeries::SetDarkPen, 0);
    PropEnum("EdgeStyle", &TPieSeries::EdgeStyle, &TPieSeries::SetEdgeStyle, edNone, TEdgeStyleNames);
    Prop("ExplodeBiggest", &TPieSeries::ExplodeBiggest, &TPieSeries::SetExplodeBiggest, 0);
    Prop("Gradient", &TPieSeries::Gradient, &TPieSeries::SetGradient);
    Prop("GradientBright", &TPieSeries::GradientBright, &TPieSeries::SetGradientBright, 0);
    PropEnum("MultiPie", &TPieSeries::MultiPie, &TPieSeries::SetMultiPie, mpAutomatic, TMultiPieNames);
    Prop("OtherSlice", &TPieSeries::OtherSlice, &TPieSeries::SetOtherSlice);
    Prop("PieMarks", &TPieSeries::PieMarks, &TPieSeries::SetPieMarks);
    Prop("PiePen", &TPieSeries::PiePen, &TPieSeries::SetPiePen);
    Prop("PieValues", &TPieSeries::PieValues, &TPieSeries::SetPieValues).Stored(false);
    Prop("RotationAngle", &TPieSeries::RotationAngle, &TPieSeries::SetRotationAngle, 0);
    Prop("Transparency", &TPieSeries::Transparency, &TPieSeries::SetTransparency, 0);
    Prop("UsePatterns", &TPieSeries::UsePatterns, &TPieSeries::SetUsePatterns, false);
}

TV_PUBLISHED_AS(TDonutSeries, TDonutSeriesClass)
{
    // The default here has to agree with the 50 set by the donut's constructor, because the
    // inherited field starts at 0.
    Prop("DonutPercent", &TDonutSeries::DonutPercent, &TDonutSeries::SetDonutPercent, 50);
}

// ---- life ----

TPieSeries::TPieSeries(TComponent* owner)
    : TCircledSeries(owner),
      bevel_(std::make_unique<TPieBevel>(this)),
      otherSlice_(std::make_unique<TPieOtherSlice>(this)),
      pieMarks_(std::make_unique<TPieMarks>(this)),
      explodeDistances_(this),
      sliceDepths_(this)
{
    hasSeriesColor_ = false;
    YValues()->SetName("Pie");
    XValues()->SetName(String());
    // The X values are rewritten with plain indexes in every frame and also serve as group
    // markers, so they hold nothing worth storing.
    SetStoreXValues(false);
    SetColorEachPoint(true);
    CircleGradient()->SetVisible(false);
    CircleGradient()->SetStartColor(clWhite);
    CircleGradient()->InitDirection(gdRadial);
    TSeriesMarks& marks = Marks();
    marks.InitVisible(true);
    marks.Callout()->InitLength(8);
    TMarksTail& tail = *marks.Tail();
    tail.SetAutoAlign(true);
    tail.SetUseTipPoint(true);
    tail.SetMargin(2);
}

TPieSeries::~TPieSeries() = default;

TDonutSeries::TDonutSeries(TComponent* owner) : TPieSeries(owner) { SetDonutPercent(50); }

void TDonutSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* donut = dynamic_cast<TDonutSeries*>(other)) SetDonutPercent(donut->DonutPercent());
    TPieSeries::CopyAppearance(other);
    // The base copy has just overwritten the hole size with the source's. A plain pie brings 0,
    // which would close the hole, so 50 is put back; a donut with 30 stays at 30.
    if (DonutPercent() <= 0) SetDonutPercent(50);
}

void TPieSeries::SetParentChart(TCustomAxisPanel* value)
{
    TCircledSeries::SetParentChart(value);
    if (IsDestroying()) return;
    if (HasFrame()) Frame()->SetParentPanel(ParentChart());
    // The legend of the other slice has to follow the series to its new chart. Asking HasLegend
    // first limits this to a legend that exists.
    if (otherSlice_->HasLegend()) otherSlice_->Legend()->SetParentPanel(ParentChart());
}

void TPieSeries::CopyAppearance(TChartSeries* other)
{
    if (auto* pie = dynamic_cast<TPieSeries*>(other)) {
        // The fields are written directly instead of through their setters, so the setters' side
        // effects, such as exploding the biggest slice, do not run during a copy.
        angleSize_ = pie->angleSize_;
        bevel_->Assign(pie->bevel_.get());
        dark3D_ = pie->dark3D_;
        darkPen_ = pie->darkPen_;
        donutPercent_ = pie->donutPercent_;
        explodeBiggest_ = pie->explodeBiggest_;
        explodeDistances_.Values() = pie->explodeDistances_.Values();
        multiPie_ = pie->multiPie_;
        sliceDepths_.Values() = pie->sliceDepths_.Values();
        usePatterns_ = pie->usePatterns_;
        otherSlice_->Assign(pie->otherSlice_.get());
        pieMarks_->Assign(pie->pieMarks_.get());
    }
    TCircledSeries::CopyAppearance(other);
    // This comes after the base copy, so a pie colours each point whatever setting the source
    // series had.
    SetColorEachPoint(true);
}

// ---- settings ----

bool TPieSeries::AutoMarkPosition() { return Marks().AutomaticText()->Move(); }

void TPieSeries::SetAutoMarkPosition(bool value) { Marks().AutomaticText()->SetMove(value); }

void TPieSeries::SetEdgeStyle(TEdgeStyle value) { Change(edgeStyle_, value); }

void TPieSeries::SetMultiPie(TMultiPie value) { Change(multiPie_, value); }

void TPieSeries::SetExplodeBiggest(int value)
{
    Change(explodeBiggest_, value);
    // The new distance is applied at once to the slice that is biggest among the present points.
    ExplodeBiggestSlice();
}

void TPieSeries::SetGradientBright(int value)
{
    Change(gradientBright_, value);
    // Going back to 0 restores the white start colour that the constructor gave the gradient.
    if (value == 0) CircleGradient()->SetStartColor(clWhite);
}

void TPieSeries::ApplyCircledView3D()
{
    // The chart is used without a null check, so the series must already belong to one.
    TView3DOptions& view = *ParentChart()->View3DOptions();
    view.SetOrthogonal(false);
    view.SetRotation(360);
    view.SetElevation(315);
    view.SetPerspective(0);
    view.SetTilt(0);
}

// ---- points of the frame ----

bool TPieSeries::IsOtherPoint(int index) const { return XValues()->ValueAt(index) == OtherPointX; }

// An X of -1 is the mark groupOtherSlices puts on a point it has merged. It lasts until
// renumberPoints writes the indexes again.
bool TPieSeries::IsGroupedPoint(int index) const { return XValues()->ValueAt(index) == -1; }

// Undoes the grouping of the previous frame: the added point goes, the angles are dropped, and
// fresh indexes replace the -1 marks.
void TPieSeries::renumberPoints()
{
    TPointUpdateBlock block(*this);
    // Walking backwards keeps the indexes still to be visited valid after a removal. The base
    // RemovePoint is called by name because the override would also delete entries from the
    // explode and depth lists.
    for (int i = Count() - 1; i >= 0; --i)
        if (IsOtherPoint(i)) TChartSeries::RemovePoint(i);
    SliceAngles.clear();
    XValues()->FillWithIndexes();
}

void TPieSeries::groupOtherSlices()
{
    const TPieOtherStyle style = otherSlice_->Style();
    TChartValueList& values = *YValues();
    const double total = values.AbsSum();
    // A total of 0 means no points or only zero values; leaving here also keeps the percentage
    // below from dividing by zero.
    if (style == poNone || total <= 0) return;
    double grouped = 0;
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        double v = std::fabs(values.ValueAt(i));
        // The threshold is compared either with the value itself or with its share. With values
        // 60, 30, 6 and 4 and a threshold of 10 percent, the last two are grouped and the other
        // point gets 10.
        if (style == poBelowPercent) v = v * 100 / total;
        if (v < otherSlice_->Value()) {
            // A grouped point keeps its value and its place in the lists; only its X changes, so
            // the next frame can bring it back.
            XValues()->SetValueAt(i, -1);
            grouped += std::fabs(values.ValueAt(i));
            any = true;
        }
    }
    if (!any) return;
    int other;
    {
        TPointUpdateBlock block(*this);
        other = InsertXY(OtherPointX, grouped, otherSlice_->Text(), otherSlice_->Color());
    }
    // The added point repeats values that are still in the list. In the example of 60, 30, 6 and 4
    // the sum would become 110, and taking off the grouped 10 restores 100 as the basis for
    // percentages.
    values.OverrideAbsSum(values.AbsSum() - grouped);
    (void)other;
}

// Prepares the points in a fixed order: remember a hand-placed mark of the old other point, sort,
// renumber, group, then give the mark back. The old point is removed on the way, so its mark has
// to be copied first.
void TPieSeries::PrepareDraw()
{
    TCircledSeries::PrepareDraw();
    TSeriesMarksPositions& positions = Marks().Positions();
    TSeriesMarkPosition savedOther;
    bool hasSavedOther = false;
    for (int i = 0; i < Count(); ++i)
        if (IsOtherPoint(i))
            if (const TSeriesMarkPosition* p = positions.PositionAt(i); p && p->Custom) {
                savedOther = *p;
                hasSavedOther = true;
            }
    // Sorting comes before renumbering so that the X indexes follow the sorted order. The old
    // other point may move in the sort, but it is still found because it is recognised by its X.
    if (YValues()->Order() != loNone) YValues()->SortPoints();
    renumberPoints();
    const int before = Count();
    groupOtherSlices();
    // The count grows only when a new other point was added, and that point is the last one.
    // Without it the saved position has no owner and is dropped.
    if (hasSavedOther && Count() > before) positions.StoreAt(Count() - 1, savedOther);
}

void TPieSeries::FindVisibleRange()
{
    // Grouping works on the whole series, so paging is left out while an other slice is in use.
    if (otherSlice_->Style() != poNone) {
        TChartSeries::FindVisibleRange();
        return;
    }
    int first = -1, last = -1;
    GetPageRange(first, last);
    if (first == -1)
        TChartSeries::FindVisibleRange();
    else
        SetVisibleRange(first, last);
}

// Turns values into consecutive angles. With 10, 30 and 60 over a full circle the slices end at
// 36, 144 and 360 degrees. Absolute values are used, so a negative value takes up as much room as
// a positive one.
void TPieSeries::ComputeSliceAngles()
{
    const int count = Count();
    SliceAngles.assign(static_cast<size_t>(count), TPieAngle{});
    const int first = FirstVisibleIndex(), last = LastVisibleIndex();
    const TChartValueList& values = *YValues();
    // Grouped points add nothing to the sums, so each gets a slice of zero width and its share
    // shows up in the other point.
    const auto counted = [&](int i) { return !IsGroupedPoint(i); };
    double total = 0;
    if (otherSlice_->Style() != poNone || first == -1) {
        for (int i = 0; i < count; ++i)
            if (counted(i)) total += std::fabs(values.ValueAt(i));
    } else {
        // With paging only the values on the page make up the whole, so each page fills the
        // complete angle.
        for (int i = first; i <= last && i < count; ++i) total += std::fabs(values.ValueAt(i));
    }
    const double span = angleSize_ * std::numbers::pi / 180;
    double sum = 0, previous = 0;
    for (int i = std::max(first, 0); i <= last && i < count; ++i) {
        if (counted(i)) sum += std::fabs(values.ValueAt(i));
        TPieAngle& a = SliceAngles[static_cast<size_t>(i)];
        a.StartAngle = i == first ? 0 : previous;
        // Each end comes from the running sum instead of adding up slice widths, so rounding does
        // not build up, and the last slice closes exactly on the span. When all values are zero
        // the first slice takes the whole span and the rest have no width.
        a.EndAngle = total == 0 || sum == total ? span : sum * span / total;
        a.EndAngle = std::min(a.EndAngle, a.StartAngle + span);
        a.MidAngle = (a.StartAngle + a.EndAngle) / 2;
        previous = a.EndAngle;
    }
}

void TPieSeries::ExplodedRadii(int index, int& radiusX, int& radiusY) const
{
    const int e = explodeDistances_.GetSliceValue(index);
    if (e == 0) {
        radiusX = RadiusX;
        radiusY = RadiusY;
        return;
    }
    // A distance of 20 turns a radius of 150 into 180.
    radiusX = RoundInt(RadiusX * (1 + e / 100.0));
    radiusY = RoundInt(RadiusY * (1 + e / 100.0));
}

TPoint TPieSeries::SliceOffset(int index) const
{
    if (!SideWalls || explodeDistances_.IsEmpty() || index < 0 || index >= static_cast<int>(SliceAngles.size()))
        return {0, 0};
    const int e = explodeDistances_.GetSliceValue(index);
    if (e <= 0) return {0, 0};
    // The stored angles leave out the rotation, so it is added here. The result has Y pointing up,
    // which is why SliceAtPoint subtracts it from the screen Y.
    const double m = SliceAngles[static_cast<size_t>(index)].MidAngle + RotationRad;
    // A slice exploded past the pixel range is drawn at its end: centres plus offsets stay ints.
    return {BoundedPixels(RoundInt(std::cos(m) * RadiusX * e / 100)),
            BoundedPixels(RoundInt(std::sin(m) * RadiusY * e / 100))};
}

// Picks the largest value, limited to the current page when the chart is paged. The comparison is
// strict, so the first of several equal values wins. A single slice is left in place.
void TPieSeries::ExplodeBiggestSlice()
{
    if (Count() < 2) return;
    int biggest = -1;
    const TChartValueList& values = *YValues();
    const TCustomAxisPanel* chart = ParentChart();
    if (chart && chart->GetMaxPointsPerPage() > 0) {
        const int first = FirstVisibleIndex(), last = LastVisibleIndex();
        if (first == -1 || first == last) return;
        for (int i = first; i <= last; ++i)
            if (biggest == -1 || values.ValueAt(i) > values.ValueAt(biggest)) biggest = i;
    } else {
        for (int i = 0; i < Count(); ++i)
            if (biggest == -1 || values.ValueAt(i) > values.ValueAt(biggest)) biggest = i;
    }
    if (biggest != -1) explodeDistances_.SetSliceValue(biggest, explodeBiggest_);
}

int TPieSeries::SliceTopZ(int index) const
{
    const TDepthRange& depth = DepthRange();
    // A slice without an entry in the depth list gets the full height. With one, a depth from 0 to
    // 40 and a value of 25 give 10.
    if (index < 0 || index >= sliceDepths_.Count()) return depth.end;
    return depth.start + RoundInt(sliceDepths_.GetSliceValue(index) * (depth.end - depth.start) / 100.0);
}

// ---- several pies ----

void TPieSeries::layoutMultiPie()
{
    TCustomAxisPanel& chart = *ParentChart();
    if (multiPie_ == mpAutomatic) {
        int n = 0, k = 0;
        for (TChartSeries* series : chart.SeriesList()) {
            // Only active series of the same kind take a cell; k ends up as this pie's place among
            // them and n as their number.
            if (!series->Active() || !IsSameKind(series)) continue;
            if (series == this) k = n;
            ++n;
        }
        if (n >= 2) {
            // Five pies give a root of about 2.24, hence 2 columns, and 2.74 rounded to 3 rows,
            // which makes six cells. The pie with k = 4 lands in column 0 of row 2.
            const int columns = RoundInt(std::sqrt(static_cast<double>(n)));
            const int rows = RoundInt(std::sqrt(static_cast<double>(n)) + 0.5);
            const TRect r = chart.ChartRect();
            const int dw = (r.Right - r.Left) / columns, dh = (r.Bottom - r.Top) / rows;
            TRect cell;
            cell.Left = r.Left + dw * (k % columns);
            // A tenth of the cell is left free as a gap to the next pie.
            cell.Right = cell.Left + RoundInt(dw * 0.9);
            cell.Top = r.Top + (k / columns) * dh;
            cell.Bottom = cell.Top + RoundInt(dh * 0.9);
            if (chart.View3D()) cell = chart.Canvas3D()->ProjectedBoundsAtZ(cell, 0);
            chart.SetChartRect(cell);
        }
    }
    // The base stage has to run between the two layouts: after the cell has become the chart
    // rectangle, and before the ring code scales the radii.
    TCircledSeries::BeforeDrawPoints();
    ConcentricRing = false;
    if (multiPie_ != mpConcentric) return;
    int a = 0, k = 0;
    const TPieSeries* last = nullptr;
    const TPieSeries* previous = nullptr;
    for (TChartSeries* series : chart.SeriesList()) {
        auto* pie = dynamic_cast<TPieSeries*>(series);
        if (!pie || !pie->Active() || pie->multiPie_ != mpConcentric) continue;
        if (pie == this) {
            k = a;
            // The last concentric pie seen before this one is the ring just inside it.
            previous = last;
        }
        last = pie;
        ++a;
    }
    if (a == 0) return;
    ConcentricRing = true;
    // The share is built from whole percents. Three rings get 33, 66 and 99 percent of the radius,
    // the first in the list being the innermost.
    const double x = (100 / a) * (k + 1) * 0.01;
    RadiusX = RoundInt(RadiusX * x);
    RadiusY = RoundInt(RadiusY * x);
    // A ring of radius 0 has no hole to match (more rings than percent).
    donutPercent_ = previous && RadiusX != 0 ? RoundInt(previous->RadiusX * 100.0 / RadiusX) : 0;
}

void TPieSeries::BeforeDrawPoints()
{
    MarksShrinkCircle = !pieMarks_->InsideSlice();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Both values are saved before layoutMultiPie changes them for this frame.
    savedChartRect_ = chart->ChartRect();
    savedDonutPercent_ = donutPercent_;
    layoutMultiPie();
}

void TPieSeries::AfterDrawPoints()
{
    // The next pie divides the chart rectangle into cells again, so it must find the full one;
    // otherwise each pie would be laid out inside the cell of the one before.
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetChartRect(savedChartRect_);
    donutPercent_ = savedDonutPercent_;
    TCircledSeries::AfterDrawPoints();
}

void TPieSeries::ReserveZSlot() { SetZSlot(-1); }

// ---- positions ----

double TPieSeries::HighestX() { return GetHorizAxis() ? GetHorizAxis()->Maximum() : 0; }
// Like the other three extremes, this hands back the axis's own limit instead of looking at the
// slices, and gives 0 when there is no axis.
double TPieSeries::LowestX() { return GetHorizAxis() ? GetHorizAxis()->Minimum() : 0; }
double TPieSeries::HighestY() { return GetVertAxis() ? GetVertAxis()->Maximum() : 0; }
double TPieSeries::LowestY() { return GetVertAxis() ? GetVertAxis()->Minimum() : 0; }

int TPieSeries::PointScreenX(int index) const
{
    // The X of the other point is only a marker at the top of the int range, so it is never
    // converted to pixels.
    return IsOtherPoint(index) ? 0 : TCircledSeries::PointScreenX(index);
}

void TPieSeries::GetPointXY(int index, int& x, int& y) const
{
    if (index >= 0 && index < static_cast<int>(SliceAngles.size())) {
        int rx, ry;
        ExplodedRadii(index, rx, ry);
        // The point of a slice is the middle of its outer edge, moved out by the explode distance.
        // Before the angles exist the base class answers.
        const TPoint p = PolarToPixel(SliceAngles[static_cast<size_t>(index)].MidAngle, rx, ry);
        x = p.X;
        y = p.Y;
        return;
    }
    TCircledSeries::GetPointXY(index, x, y);
}

int TPieSeries::SliceAtPoint(int x, int y, bool explode)
{
    if (SliceAngles.empty() || !ParentChart()) return -1;
    TCanvas3D& canvas = *ParentChart()->Canvas3D();
    const bool in3D = ParentChart()->View3D();
    const int z = DepthRange().end;
    constexpr int rim = 32;
    for (int i = 0; i < static_cast<int>(SliceAngles.size()); ++i) {
        const TPieAngle& a = SliceAngles[static_cast<size_t>(i)];
        // The 32 rim points span 31 steps, so both edges of the slice are included.
        const double step = (a.EndAngle - a.StartAngle) / (rim - 1);
        std::vector<TPoint> polygon;
        // A full slice is closed through the centre. A ring sector goes back along the inner edge
        // in reverse order instead, so the outline does not cross itself.
        if (donutPercent_ <= 0) polygon.push_back({CenterX, CenterY});
        for (int j = 0; j < rim; ++j) polygon.push_back(PolarToPixel(a.StartAngle + j * step, RadiusX, RadiusY));
        if (donutPercent_ > 0) {
            const double hx = RadiusX * donutPercent_ / 100.0, hy = RadiusY * donutPercent_ / 100.0;
            for (int j = rim - 1; j >= 0; --j) polygon.push_back(PolarToPixel(a.StartAngle + j * step, hx, hy));
        }
        const TPoint offset = explode ? SliceOffset(i) : TPoint{0, 0};
        for (TPoint& p : polygon) {
            // The slice is shifted on the flat circle first and projected afterwards, which keeps
            // the test in line with the 3-D view.
            p = {p.X + offset.X, p.Y - offset.Y};
            if (in3D) p = canvas.ProjectXYZ(p.X, p.Y, z);
        }
        if (PointInPolygon({x, y}, polygon)) return i;
    }
    return -1;
}

int TPieSeries::HitTest(int x, int y)
{
    const int hit = TCircledSeries::HitTest(x, y);
    return hit != -1 ? hit : SliceAtPoint(x, y, true);
}

// ---- points ----

int TPieSeries::drawnOtherLegend() const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (IsGroupedPoint(i)) ++n;
    return n;
}

// Counts what the legend has to list: the grouped points while the other slice's legend is drawn,
// otherwise the points that were not grouped.
int TPieSeries::GetPointCount() const
{
    if (drawingOtherLegend_) return drawnOtherLegend();
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (!IsGroupedPoint(i)) ++n;
    return n;
}

int TPieSeries::PointOfLegendItem(int index) const
{
    int n = -1;
    // Of five points with 1 and 3 grouped, item 1 is point 2 in the main legend and point 3 in the
    // other legend. An item beyond the end falls through and comes back unchanged.
    for (int i = 0; i < Count(); ++i)
        if (IsGroupedPoint(i) == drawingOtherLegend_ && ++n == index) return i;
    return index;
}

void TPieSeries::RemoveAllPoints()
{
    TCircledSeries::RemoveAllPoints();
    // SliceAtPoint loops over the angles and not over the points, so leftover angles would still
    // report hits on slices that are gone.
    SliceAngles.clear();
}

void TPieSeries::ResetPointLists()
{
    TCircledSeries::ResetPointLists();
    explodeDistances_.Clear();
    sliceDepths_.Clear();
}

void TPieSeries::RemovePoint(int index)
{
    TCircledSeries::RemovePoint(index);
    // Explode distances and depths are kept by point index, so they have to shift together with
    // the points.
    explodeDistances_.Delete(index);
    sliceDepths_.Delete(index);
}

void TPieSeries::SwapPoints(int a, int b)
{
    TCircledSeries::SwapPoints(a, b);
    // Swapping these as well lets a slice keep its own distance and depth when the points are
    // reordered.
    explodeDistances_.Exchange(a, b, Count());
    sliceDepths_.Exchange(a, b, Count());
}

void TPieSeries::WriteDataBinary(TStream& stream)
{
    {
        // The other point is derived from the rest and is built again by the next PrepareDraw, so
        // it is taken out before the data is written.
        TPointUpdateBlock block(*this);
        for (int i = Count() - 1; i >= 0; --i)
            if (IsOtherPoint(i)) TChartSeries::RemovePoint(i);
    }
    TCircledSeries::WriteDataBinary(stream);
}

void TPieSeries::ApplyValueOrder()
{
    XValues()->SetOrder(loAscending);
    // The values themselves are sorted in PrepareDraw, so asking for a redraw is enough here.
    InvalidateChart();
}

void TPieSeries::AddRandomPoints(int count, bool valuesOnly)
{
    (void)valuesOnly;
    static const char* const labels[] = {"Cars", "Phones", "Tables", "Monitors", "Lamps", "Keyboards", "Bikes", "Chairs"};
    TPointUpdateBlock block(*this);
    // The added 1 keeps a drawn 0 from producing an empty slice, and the labels start over after
    // the eighth point.
    for (int i = 0; i < count; ++i) AppendMainValue(1 + Random(1000), labels[i % std::size(labels)]);
}

// ---- gallery ----

void TPieSeries::ListGalleryStyles(const std::function<void(const String&)>& add) const
{
    TCircledSeries::ListGalleryStyles(add);
    // ApplyGalleryStyle selects by position: Patterns is case 1 and Concentric case 8, so a change
    // of order here has to be made there too.
    for (const char* name : {"Patterns", "Exploded", "Shadow", "Marks", "Semi Pie", "No Border", "Dark Border",
                             "Concentric"})
        add(name);
}

void TPieSeries::ApplyGalleryStyle(int index)
{
    switch (index) {
    case 1:
        SetUsePatterns(true);
        CircleGradient()->SetVisible(false);
        break;
    case 2: SetExplodeBiggest(30); break;
    case 3:
        Shadow()->SetHorizSize(10);
        Shadow()->SetVertSize(10);
        break;
    case 4:
        Marks().SetVisible(true);
        // Two fixed values replace the samples, leaving large slices of 30 and 70 percent for the
        // marks.
        RemoveAllPoints();
        AppendMainValue(30, "A");
        AppendMainValue(70, "B");
        break;
    case 5: SetAngleSize(180); break;
    case 6: PiePen()->SetVisible(false); break;
    case 7: SetDarkPen(32); break;
    case 8: {
        SetMultiPie(mpConcentric);
        TCustomAxisPanel* chart = ParentChart();
        if (!chart) break;
        // The cast relies on the chart creating a series of this object's own class. The second
        // ring gets as many points as this one and no marks, so only one ring is labelled.
        auto* ring = static_cast<TPieSeries*>(chart->NewSeries(ClassType()));
        ring->SetTitle(String());
        ring->SetMultiPie(mpConcentric);
        ring->Marks().SetVisible(false);
        ring->FillWithSamples(Count());
        break;
    }
    default: TCircledSeries::ApplyGalleryStyle(index);
    }
}

void TPieSeries::applyGalleryView()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TView3DOptions& view = *chart->View3DOptions();
    view.SetOrthogonal(false);
    view.SetRotation(0);
    view.SetElevation(305);
}

void TPieSeries::ApplyGallery3D(bool view3D)
{
    TCircledSeries::ApplyGallery3D(view3D);
    applyGalleryView();
}

void TPieSeries::SetupGalleryPreview()
{
    TCircledSeries::SetupGalleryPreview();
    RemoveAllPoints();
    FillWithSamples(8);
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetChart3DPercent(75);
    // The view is set after the base preview has run, so the tilt is not left to whatever the base
    // chose.
    applyGalleryView();
    Marks().Callout()->SetLength(0);
    Marks().SetDrawEvery(1);
    CircleGradient()->SetVisible(true);
    SetColorEachPoint(true);
}
