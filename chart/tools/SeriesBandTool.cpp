/*
 * Fills areas bounded by a series' points: a band up to a second series or a fixed value, and a
 * region down to a horizontal base line. Each tool first builds polygons in unprojected screen
 * points, then a private draw method adds depth, clipping and transparency. The band can be split
 * into separate polygons where one line lies below or above the other; it compares points by index
 * when the X values match, and by X value otherwise. Because a band may depend on two series drawn
 * at different times, flags reset at the start of a chart draw record which series have come up
 * and whether the band is done.
 */
#include "chart/tools/SeriesBandTool.h"

#include <algorithm>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/HitTests.h"
#include "chart/core/ValueList.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/FastLineSeries.h"
#include "platform/classes/Published.h"

namespace {

class TSeriesBandToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesBandToolEdit"; }
    String GalleryName() const override { return "Series Band"; }
    String GalleryHint() const override { return "Fills the region between two Series."; }
};

class TSeriesRegionToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesRegionEditor"; }
    String GalleryName() const override { return "Region"; }
    String GalleryHint() const override { return "Fills the region between a fixed value and Series points."; }
};

// Only these two series types are asked for stairs; others are treated as straight lines between
// points.
bool drawsStairs(const TChartSeries& series)
{
    if (auto* line = dynamic_cast<const TCustomSeries*>(&series)) return line->Stairs();
    if (auto* fast = dynamic_cast<const TFastLineSeries*>(&series)) return fast->Stairs();
    return false;
}

bool hasVisiblePoints(const TChartSeries& series)
{
    // A negative first index, or a last index below the first, counts as nothing in view.
    return series.FirstVisibleIndex() >= 0 && series.LastVisibleIndex() >= series.FirstVisibleIndex();
}

// One edge of a band: a series' points on the screen, walked as its line is drawn.
struct TEdge {
    // Held by reference, so an edge must not outlive its series; edges here are local to one call.
    const TChartSeries& series;
    bool stairs;

    TPoint At(int i) const { return {series.PointScreenX(i), series.PointScreenY(i)}; }
    // The corner of the stairs step that reaches point i.
    TPoint Step(int i) const { return {series.PointScreenX(i), series.PointScreenY(i > 0 ? i - 1 : i)}; }
    // For points (0,10) and (1,20) with stairs, index 1 adds the corner (1,10) and then (1,20). At
    // index 0 the corner equals the point itself.
    void Forward(std::vector<TPoint>& points, int i) const
    {
        if (stairs) points.push_back(Step(i));
        points.push_back(At(i));
    }
    // Exact mirror of Forward: point first, corner second. Appending one edge forward and the
    // other backward gives an outline that runs around the area instead of jumping across it.
    void Backward(std::vector<TPoint>& points, int i) const
    {
        points.push_back(At(i));
        if (stairs) points.push_back(Step(i));
    }
    // The segment from point i - 1 towards point i in values; a stairs step rises at i - 1.
    void Segment(int i, TSegmentPoint& p0, TSegmentPoint& p1) const
    {
        const TChartValueList& xs = *series.XValues();
        const TChartValueList& ys = *series.YValues();
        p0 = {xs.ValueAt(i - 1), ys.ValueAt(i - 1)};
        p1 = {xs.ValueAt(stairs ? i - 1 : i), ys.ValueAt(i)};
    }
};

// Where the two edges' segments between i - 1 and i cross, on the screen.
bool crossing(const TEdge& a, const TEdge& b, int i, TPoint& at)
{
    TSegmentPoint a0, a1, b0, b1;
    a.Segment(i, a0, a1);
    b.Segment(i, b0, b1);
    double x = 0, y = 0;
    // Leaves the output point untouched when there is no crossing, so callers may read it only
    // after a true result.
    if (!IntersectSegments(a0, a1, b0, b1, x, y)) return false;
    at = {a.series.ValueScreenX(x), a.series.ValueScreenY(y)};
    return true;
}

// Whether the two series' points pair up by index: the same X at every index both have from
// first on, neither drawing stairs.
bool pairsByIndex(const TEdge& a, const TEdge& b, int first, int last)
{
    if (a.stairs || b.stairs) return true;
    const TChartValueList& xa = *a.series.XValues();
    const TChartValueList& xb = *b.series.XValues();
    // Stops at the shorter of the two: points the second series lacks are not compared.
    for (int i = first; i <= std::min(last, xb.Count() - 1); ++i)
        if (xa.ValueAt(i) != xb.ValueAt(i)) return false;
    return true;
}

// A series' line between points first .. last as a function of X (X ascending).
struct TLine {
    const TChartSeries& series;
    int first, last;

    double X(int i) const { return series.XValues()->ValueAt(i); }
    double At(double x) const
    {
        const TChartValueList& xs = *series.XValues();
        const double* values = xs.Values();
        // The binary search needs ascending X values, which BandPolygons checks before taking this
        // path.
        const int i = static_cast<int>(std::lower_bound(values + first, values + last + 1, x) - values);
        // Beyond either end the line is held flat at its end value; nothing is extrapolated.
        if (i > last) return series.YValues()->ValueAt(last);
        if (i == first || xs.ValueAt(i) == x) return series.YValues()->ValueAt(i);
        const double x0 = X(i - 1), x1 = X(i), y0 = series.YValues()->ValueAt(i - 1);
        // Between (0,0) and (10,20), x = 5 gives 0 + 20 * 5 / 10 = 10. An exact match on X has
        // returned already.
        return y0 + (series.YValues()->ValueAt(i) - y0) * (x - x0) / (x1 - x0);
    }
};

// Stretches where one line lies below (lower) or above the other, for lines whose X values differ:
// both are compared at every X either has within the X range they share, and each stretch is
// closed at the crossings.
std::vector<std::vector<TPoint>> stretchesByValue(const TLine& one, const TLine& two, bool lower)
{
    // With X values 0, 10, 20 and 5, 15, 25 the shared range is 5 to 20, and the X values compared
    // are 5, 10, 15 and 20.
    const double from = std::max(one.X(one.first), two.X(two.first));
    const double to = std::min(one.X(one.last), two.X(two.last));
    std::vector<std::vector<TPoint>> polygons;
    // Ranges that do not overlap leave nothing to compare.
    if (from > to) return polygons;
    std::vector<double> xs{from, to};
    for (const TLine* line : {&one, &two})
        for (int i = line->first; i <= line->last; ++i)
            if (line->X(i) > from && line->X(i) < to) xs.push_back(line->X(i));
    std::sort(xs.begin(), xs.end());
    // Removes X values both lines have, and the second end when from equals to. Neighbours must
    // differ for the crossing formula to interpolate between them.
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    const auto screen = [](const TChartSeries& s, double x, double y) {
        return TPoint{s.ValueScreenX(x), s.ValueScreenY(y)};
    };
    std::vector<TPoint> upper, under;
    double previousX = 0, previousD = 0;
    bool inside = false;
    for (size_t k = 0; k < xs.size(); ++k) {
        const double x = xs[k], y1 = one.At(x), y2 = two.At(x), d = y1 - y2;
        // Strict comparison: where the lines touch, the condition does not hold.
        const bool holds = lower ? d < 0 : d > 0;
        // At the first X there is no earlier difference to interpolate from, so a stretch may open
        // there without a crossing. Otherwise, a difference of -2 at x = 10 and 3 at x = 20 gives
        // 10 + 10 * -2 / -5 = 14. The divisor is not zero, because the condition changed between
        // the two.
        if (holds != inside && k > 0) {
            // Both lines are straight between neighbouring X values: they cross where d is 0.
            const double cx = previousX + (x - previousX) * previousD / (previousD - d);
            // Goes into one list only: both lines meet here, so the closed polygon returns to this
            // point by itself.
            upper.push_back(screen(one.series, cx, one.At(cx)));
        }
        if (holds) {
            upper.push_back(screen(one.series, x, y1));
            under.push_back(screen(two.series, x, y2));
        } else if (inside) {
            // The second line is appended in reverse to lead the outline back to where the stretch
            // began.
            upper.insert(upper.end(), under.rbegin(), under.rend());
            polygons.push_back(std::move(upper));
            // A moved-from vector has no guaranteed contents, so it is cleared before reuse.
            upper.clear();
            under.clear();
        }
        inside = holds;
        previousX = x;
        previousD = d;
    }
    // A stretch still open at the last shared X ends there, with no crossing to add.
    if (inside) {
        upper.insert(upper.end(), under.rbegin(), under.rend());
        polygons.push_back(std::move(upper));
    }
    return polygons;
}

}  // namespace

// ---- band ----

TV_PUBLISHED_AS(TSeriesBandTool, TSeriesBandToolClass)
{
    // The defaults given here equal the members' initial values in the header; change both
    // together.
    Prop("BoundValue", &TSeriesBandTool::BoundValue, &TSeriesBandTool::SetBoundValue, 0.0);
    Prop("Brush", &TSeriesBandTool::Brush, &TSeriesBandTool::SetBrush);
    PropEnum("Condition", &TSeriesBandTool::Condition, &TSeriesBandTool::SetCondition, bcAll, TBandConditionNames);
    Prop("DrawBehindSeries", &TSeriesBandTool::DrawBehindSeries, &TSeriesBandTool::SetDrawBehindSeries, true);
    // Not stored separately, since it is the brush's own gradient and Brush is published too.
    Prop("Gradient", &TSeriesBandTool::Gradient, &TSeriesBandTool::SetGradient).Stored(false);
    Prop("Pen", &TSeriesBandTool::Pen, &TSeriesBandTool::SetPen);
    Prop("Series2", &TSeriesBandTool::Series2, &TSeriesBandTool::SetSeries2);
    Prop("Transparency", &TSeriesBandTool::Transparency, &TSeriesBandTool::SetTransparency, 0);
}

TSeriesBandTool::TSeriesBandTool(TComponent* owner) : TZebCustomToolSeries(owner)
{
    Brush()->InitColor(clWhite);
    Pen()->InitVisible(false);
}

void TSeriesBandTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSeriesBandTool*>(source)) {
        boundValue_ = s->boundValue_;
        condition_ = s->condition_;
        drawBehindSeries_ = s->drawBehindSeries_;
        // Goes through the setter because the free notification has to move with the pointer; the
        // other values are written straight to their fields.
        SetSeries2(s->series2_);
        transparency_ = s->transparency_;
    }
    TZebCustomToolSeries::Assign(source);
}

void TSeriesBandTool::SetSeries(TChartSeries* value)
{
    if (value == Series()) return;
    TZebCustomToolSeries::SetSeries(value);
    InvalidateChart();
}

void TSeriesBandTool::SetSeries2(TChartSeries* value)
{
    if (value == series2_) return;
    // Compared by hand: the old second series's notice goes before the new one is taken.
    if (series2_) series2_->RemoveFreeNotification(this);
    series2_ = value;
    if (series2_) series2_->FreeNotification(this);
    InvalidateChart();
}

void TSeriesBandTool::Notification(TComponent* component, TOperation operation)
{
    TZebCustomToolSeries::Notification(component, operation);
    // Drops the pointer when the second series is removed, so later draws do not reach a destroyed
    // object. From then on the band runs to BoundValue.
    if (operation == opRemove && component == series2_) series2_ = nullptr;
}

TZebGradient* TSeriesBandTool::Gradient() const { return Brush()->Gradient(); }
void TSeriesBandTool::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }

void TSeriesBandTool::ChartDrawStage(TChartDrawStage stage)
{
    TZebCustomToolSeries::ChartDrawStage(stage);
    // Must happen once per chart draw: a drawn_ flag left set would suppress the band in every
    // later draw.
    if (stage == cdsStart) reached1_ = reached2_ = drawn_ = false;
}

void TSeriesBandTool::SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage)
{
    if (!Active() || !ParentChart() || stage != (drawBehindSeries_ ? sdsBeforePoints : sdsAfterPoints)) return;
    // One series may be both edges, so the two tests are independent. The extra null test stops a
    // null argument from matching an unset series.
    const bool first = series == Series() && series, second = series == series2_ && series;
    if (!first && !second) return;
    reached1_ = reached1_ || first;
    reached2_ = reached2_ || second;
    if (drawn_) return;
    // Behind the series, the first edge to come up triggers the fill. In front, it waits for the
    // last one, so that the fill covers both lines; without a second series only the first counts.
    const bool ready = drawBehindSeries_ || (reached1_ && (reached2_ || !series2_));
    if (!ready) return;
    // Drawn behind before the other edge's own turn: its points in view are found now.
    if (Series() && !reached1_) Series()->FindVisibleRange();
    if (series2_ && !reached2_) series2_->FindVisibleRange();
    // Set even if no polygon results, so the work is tried once per chart draw.
    drawn_ = true;
    drawBand(*ParentChart()->Canvas3D());
}

std::vector<std::vector<TPoint>> TSeriesBandTool::BandPolygons() const
{
    TChartSeries* s1 = Series();
    TChartSeries* s2 = series2_;
    if (!Active() || !ParentChart() || !s1 || !s1->Active() || !hasVisiblePoints(*s1)) return {};
    // An unset second series selects the fixed value, whereas one that is set but inactive or out
    // of view means no band at all.
    if (s2 && (!s2->Active() || !hasVisiblePoints(*s2))) return {};
    const TEdge one{*s1, drawsStairs(*s1)};
    // Starts one point before the visible range so the line entering from outside is filled too:
    // first visible 5 gives 4, and 0 stays 0.
    const int first = std::max(0, s1->FirstVisibleIndex() - 1);
    const int last = s1->LastVisibleIndex();
    std::vector<std::vector<TPoint>> polygons;
    // Without a second series the condition is ignored and the whole area up to BoundValue is
    // filled.
    if (condition_ == bcAll || !s2) {
        std::vector<TPoint> points;
        for (int i = first; i <= last; ++i) one.Forward(points, i);
        if (!s2) {
            const int y = s1->ValueScreenY(boundValue_);
            // These two corners run from the last X back to the first, closing the shape along the
            // fixed value.
            points.push_back({one.At(last).X, y});
            points.push_back({one.At(first).X, y});
        } else {
            const TEdge two{*s2, drawsStairs(*s2)};
            // Uses the second series' own visible range, so the two edges may have different
            // numbers of points.
            for (int i = s2->LastVisibleIndex(); i >= std::max(0, s2->FirstVisibleIndex() - 1); --i)
                two.Backward(points, i);
        }
        polygons.push_back(std::move(points));
        return polygons;
    }
    // Runs of indexes where the condition holds, each closed at the crossings around it. Only
    // the indexes both series have are compared; series whose X values differ are compared by
    // X instead.
    const TEdge two{*s2, drawsStairs(*s2)};
    // Comparing by X relies on a binary search, so both series must be in ascending order;
    // otherwise the index comparison below is used.
    if (!pairsByIndex(one, two, first, last) && s1->XValues()->Order() == loAscending &&
        s2->XValues()->Order() == loAscending)
        return stretchesByValue({*s1, first, last}, {*s2, std::max(0, s2->FirstVisibleIndex() - 1), s2->LastVisibleIndex()},
                                condition_ == bcLower);
    const TChartValueList& y1 = *s1->YValues();
    const TChartValueList& y2 = *s2->YValues();
    // Limits the walk to indexes present in both series; holds reads both value lists without a
    // check.
    const int end = std::min(last, s2->Count() - 1);
    const auto holds = [&](int i) {
        return condition_ == bcLower ? y1.ValueAt(i) < y2.ValueAt(i) : y1.ValueAt(i) > y2.ValueAt(i);
    };
    std::vector<TPoint> points;
    // -1 means no run is open.
    int runStart = -1;
    // Reads runStart for the way back along the second edge, so it is reset only at the end. The
    // points are cleared as well, since they were just moved from.
    const auto close = [&](int runEnd) {
        for (int k = runEnd; k >= runStart; --k) two.Backward(points, k);
        polygons.push_back(std::move(points));
        points.clear();
        runStart = -1;
    };
    for (int i = first; i <= end; ++i) {
        if (holds(i)) {
            if (runStart == -1) {
                runStart = i;
                // Index 0 has no segment before it in which to look for a crossing.
                if (i > 0) {
                    TPoint at;
                    if (crossing(one, two, i, at))
                        points.push_back(at);
                    else if (one.stairs)
                        points.push_back(one.Step(i));
                }
            }
            one.Forward(points, i);
        } else if (runStart != -1) {
            TPoint at;
            int runEnd = i;
            // With the condition holding at 2 to 4 and a crossing before 5, the outline is
            // crossing, first edge 2, 3, 4, crossing, second edge 4, 3, 2. Without a crossing the
            // second edge starts from index i itself.
            if (crossing(one, two, i, at)) {
                points.push_back(at);
                runEnd = i - 1;
            } else if (one.stairs) {
                points.push_back(one.Step(i));
            }
            close(runEnd);
        }
    }
    // The run lasted to the final compared index, so it closes straight down to the second edge
    // there.
    if (runStart != -1) close(end);
    return polygons;
}

void TSeriesBandTool::drawBand(TCanvas3D& canvas)
{
    const std::vector<std::vector<TPoint>> polygons = BandPolygons();
    if (polygons.empty()) return;
    TCustomAxisPanel& chart = *ParentChart();
    const bool view3D = chart.View3D();
    int z = Series()->DepthRange().start;
    // The band lies in a single plane, at the larger of the two series' starting depths.
    if (series2_) z = std::max(z, series2_->DepthRange().start);
    TRect plot = chart.ChartRect();
    // Drawn one pixel inside the chart rectangle on each side. The same rectangle serves as the
    // clip and, on canvases without alpha, as the blend area.
    plot = {plot.Left + 1, plot.Top + 1, plot.Right - 1, plot.Bottom - 1};
    if (view3D) plot = canvas.ProjectRectAtZ(plot, z);
    TZebBlend* blend = transparency_ > 0 ? canvas.StartBlend(canvas.SupportsAlpha() ? TRect{} : plot,
                                                             static_cast<TZebTransparency>(transparency_))
                                         : nullptr;
    canvas.UseBrushColored(*Brush(), Brush()->Color());
    canvas.UsePen(*Pen());
    const bool clip = chart.ClipPoints() && chart.ClippingAllowed();
    // Set inside the blend and removed before it finishes, so the two calls stay nested.
    if (clip) canvas.ClipToRect(plot);
    for (const std::vector<TPoint>& polygon : polygons) {
        if (view3D)
            canvas.PolygonAtZ(polygon, z);
        else
            canvas.Polygon(polygon);
    }
    if (clip) canvas.RemoveClip();
    if (blend) canvas.FinishBlend(blend);
    // The gradient must not carry over to what is filled next.
    canvas.Brush()->Clear();
}

// ---- region ----

TV_PUBLISHED_AS(TSeriesRegionTool, TSeriesRegionToolClass)
{
    Prop("AutoBounds", &TSeriesRegionTool::AutoBounds, &TSeriesRegionTool::SetAutoBounds, true);
    Prop("Brush", &TSeriesRegionTool::Brush, &TSeriesRegionTool::SetBrush);
    PropColor("Color", &TSeriesRegionTool::Color, &TSeriesRegionTool::SetColor, clWhite);
    Prop("DrawBehindSeries", &TSeriesRegionTool::DrawBehindSeries, &TSeriesRegionTool::SetDrawBehindSeries, true);
    // Reaches the same gradient as the published Brush, so it is not stored twice.
    Prop("Gradient", &TSeriesRegionTool::Gradient, &TSeriesRegionTool::SetGradient).Stored(false);
    Prop("LowerBound", &TSeriesRegionTool::LowerBound, &TSeriesRegionTool::SetLowerBound, 0.0);
    Prop("Origin", &TSeriesRegionTool::Origin, &TSeriesRegionTool::SetOrigin, 0.0);
    Prop("OriginPen", &TSeriesRegionTool::OriginPen, &TSeriesRegionTool::SetOriginPen);
    Prop("Pen", &TSeriesRegionTool::Pen, &TSeriesRegionTool::SetPen);
    Prop("Transparency", &TSeriesRegionTool::Transparency, &TSeriesRegionTool::SetTransparency, 0);
    Prop("UpperBound", &TSeriesRegionTool::UpperBound, &TSeriesRegionTool::SetUpperBound, 0.0);
    Prop("UseOrigin", &TSeriesRegionTool::UseOrigin, &TSeriesRegionTool::SetUseOrigin, true);
}

TSeriesRegionTool::TSeriesRegionTool(TComponent* owner)
    : TZebCustomToolSeries(owner),
      originPen_(std::make_unique<TZebHiddenPen>(
          TNotifyEvent(static_cast<TCustomChartElement*>(this), &TCustomChartElement::StyleChanged)))
{
    // Color reads the back colour, so this must agree with the clWhite default published above.
    Brush()->SetBackColor(clWhite);
}

// The pen's type is complete only here; the header merely forward-declares it.
TSeriesRegionTool::~TSeriesRegionTool() = default;

void TSeriesRegionTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TSeriesRegionTool*>(source)) {
        autoBounds_ = s->autoBounds_;
        drawBehindSeries_ = s->drawBehindSeries_;
        lowerBound_ = s->lowerBound_;
        origin_ = s->origin_;
        // The pen is an owned object, so its settings are assigned and the pointer stays where it
        // is.
        originPen_->Assign(s->originPen_.get());
        useOrigin_ = s->useOrigin_;
        transparency_ = s->transparency_;
        upperBound_ = s->upperBound_;
    }
    TZebCustomToolSeries::Assign(source);
}

void TSeriesRegionTool::SetSeries(TChartSeries* value)
{
    if (value == Series()) return;
    TZebCustomToolSeries::SetSeries(value);
    InvalidateChart();
}

TColor TSeriesRegionTool::Color() const { return Brush()->BackColor(); }
void TSeriesRegionTool::SetColor(TColor value) { Brush()->SetBackColor(value); }
TZebGradient* TSeriesRegionTool::Gradient() const { return Brush()->Gradient(); }
void TSeriesRegionTool::SetGradient(TZebGradient* value) { Brush()->SetGradient(value); }
void TSeriesRegionTool::SetOriginPen(TZebHiddenPen* value) { originPen_->Assign(value); }

void TSeriesRegionTool::SeriesDrawStage(TChartSeries* series, TSeriesDrawStage stage)
{
    // A null argument is refused explicitly, as it would otherwise equal an unset series.
    if (!ParentChart() || !series || series != Series()) return;
    if (stage == (drawBehindSeries_ ? sdsBeforePoints : sdsAfterPoints)) drawRegion(*ParentChart()->Canvas3D());
}

std::vector<TPoint> TSeriesRegionTool::RegionPolygon(int& edgeCount) const
{
    // Zeroed first so that the early returns leave the caller a valid count.
    edgeCount = 0;
    TChartSeries* series = Series();
    if (!Active() || !ParentChart() || !series || series->Count() == 0 || !series->GetVertAxis()) return {};
    TChartValueList& xs = *series->XValues();
    const TChartValueList& ys = *series->YValues();
    const int count = xs.Count();
    const double lowest = xs.Lowest(), highest = xs.Highest();
    double lo = lowest, hi = highest;
    // Manual bounds can only narrow the data's range: data from 0 to 100 with bounds -5 and 40
    // gives 0 to 40.
    if (!autoBounds_) {
        lo = std::max(lowerBound_, lo);
        hi = std::min(upperBound_, hi);
    }
    // Rejects a range lying wholly outside the data, and also data with a single X value, which
    // has no width. Written as a negation so that NaN bounds are refused as well.
    if (!(lowest < hi && highest > lo)) return {};
    // The first point at or beyond x (count when none), and the series' value there.
    const auto firstAtOrBeyond = [&](double x) {
        // Ascending values allow a binary search; any other order is scanned from the start.
        if (xs.Order() == loAscending) {
            const double* values = xs.Values();
            return static_cast<int>(std::lower_bound(values, values + count, x) - values);
        }
        int i = 0;
        while (i < count && xs.ValueAt(i) < x) ++i;
        return i;
    };
    const auto valueAt = [&](double x, int& i) {
        i = firstAtOrBeyond(x);
        if (i < count && xs.ValueAt(i) == x) return ys.ValueAt(i);
        // Interpolates between neighbours: for (10,4) and (20,8), x = 15 gives 4 + 4 * 5 / 10 = 6,
        // with i naming the point at 20.
        if (i > 0 && i < count) {
            const double x0 = xs.ValueAt(i - 1), x1 = xs.ValueAt(i);
            const double y0 = ys.ValueAt(i - 1), y1 = ys.ValueAt(i);
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        }
        return ys.ValueAt(0);
    };
    int i1 = 0, i2 = 0;
    // valueAt also sets the index, so these calls must come before the loop that uses i1 and i2.
    const double yLo = valueAt(lo, i1);
    const double yHi = valueAt(hi, i2);
    // The edge stops at the last point inside the range: the closing corner takes it to hi.
    if (i2 < count && xs.ValueAt(i2) > hi) --i2;
    const bool stairs = drawsStairs(*series);
    std::vector<TPoint> points;
    for (int k = i1; k <= i2; ++k) {
        points.push_back({series->PointScreenX(k), series->PointScreenY(k)});
        // Keeps the current height up to the next X. The last point has no next one inside the
        // range, so it adds no corner.
        if (stairs && k < i2) points.push_back({series->PointScreenX(k + 1), series->PointScreenY(k)});
    }
    // Taken before the corners are added: drawRegion splits the array at this position.
    edgeCount = static_cast<int>(points.size());
    const TChartAxis& vert = *series->GetVertAxis();
    // Screen Y grows downwards, so the smaller value is the higher line. With the axis ending at
    // 400, an origin at 350 is used as it is, and one at 450 is held to 400.
    int base = vert.EndPixel();
    if (useOrigin_) base = std::min(base, series->ValueScreenY(origin_));
    // The corners run from the line at hi, down to the base, along to lo and back up to the line,
    // where the polygon closes onto the first edge point.
    const TPoint a{series->ValueScreenX(hi), series->ValueScreenY(yHi)};
    const TPoint c{series->ValueScreenX(lo), base};
    points.push_back(a);
    points.push_back({a.X, base});
    points.push_back(c);
    points.push_back({c.X, series->ValueScreenY(yLo)});
    return points;
}

void TSeriesRegionTool::drawRegion(TCanvas3D& canvas)
{
    int edgeCount = 0;
    const std::vector<TPoint> points = RegionPolygon(edgeCount);
    if (points.empty()) return;
    TCustomAxisPanel& chart = *ParentChart();
    TChartSeries& series = *Series();
    const bool view3D = chart.View3D();
    const int z = series.DepthRange().start;
    const bool clip = chart.ClipPoints() && chart.ClippingAllowed();
    if (clip) {
        TRect r = chart.ChartRect();
        const TChartAxis* horiz = series.GetHorizAxis();
        const TChartAxis* vert = series.GetVertAxis();
        // A series tied to axes is clipped to their span, which may be smaller than the chart
        // rectangle.
        if (series.DependsOnAxes() && horiz && vert)
            r = RectFromEdgesNormalized(horiz->StartPixel(), vert->StartPixel(), horiz->EndPixel(), vert->EndPixel());
        r = {r.Left + 1, r.Top + 2, r.Right - 1, r.Bottom - 2};
        canvas.ClipToRect(view3D ? canvas.ProjectRectAtZ(r, z) : r);
    }
    TZebBlend* blend = nullptr;
    if (transparency_ > 0) {
        // The blend area follows the polygon's bounds, projected in 3D; a canvas with alpha
        // support is given an empty rectangle instead.
        TRect r = BoundsOfPointArray(points);
        if (view3D) r = canvas.ProjectedBoundsAtZ(r, z);
        blend = canvas.StartBlend(canvas.SupportsAlpha() ? TRect{} : r, static_cast<TZebTransparency>(transparency_));
    }
    canvas.UseBrush(*Brush());
    // The fill is drawn without an outline, because its sides belong to two different pens that
    // are stroked separately below.
    canvas.Pen()->SetStyle(psClear);
    if (view3D)
        canvas.PolygonAtZ(points, z);
    else
        canvas.Polygon(points);
    const auto outline = [&](TZebPen& pen, std::span<const TPoint> line) {
        // An edge of one point has no line to draw.
        if (!pen.Visible() || line.size() < 2) return;
        canvas.UsePen(pen);
        if (view3D)
            canvas.PolylineAtZ(line, z);
        else
            canvas.Polyline(line);
    };
    outline(*Pen(), std::span<const TPoint>(points.data(), static_cast<size_t>(edgeCount)));
    // The four corners after the edge form the sides and the base, left open along the series.
    outline(*originPen_, std::span<const TPoint>(points.data() + edgeCount, 4));
    // Undone in reverse order of setup: the blend began inside the clip and so finishes before it
    // is removed.
    if (blend) canvas.FinishBlend(blend);
    if (clip) canvas.RemoveClip();
    // Leaves no region brush active for whatever the canvas fills next.
    canvas.Brush()->Clear();
}
