// Automatic axis ranges: the extremes of the series bound to an axis, paged along the independent
// direction, and the margins series and offsets add at the ends of automatic axes.
#include <algorithm>

#include "chart/canvas/Geometry.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartSeries.h"

namespace {

// Smallest or largest of the values offered; 0 while none was.
class TExtreme {
public:
    explicit TExtreme(bool wantMinimum) : wantMinimum_(wantMinimum) {}
    void Offer(double value)
    {
        // The first value is taken whatever it is, so the initial 0 never competes: offering -5
        // and -3 for a maximum gives -3, not 0.
        if (first_ || (wantMinimum_ ? value < result_ : value > result_)) result_ = value;
        first_ = false;
    }
    double Result() const { return result_; }

private:
    bool wantMinimum_;
    bool first_ = true;
    double result_ = 0;
};

// The axis places the points of its first series (or, without series, is horizontal).
bool IsIndependentDirection(const TChartSeries* first, bool horizontal)
{
    if (!first) return horizontal;
    // Series with YMandatory place their points along the horizontal axis, the others along the
    // vertical one.
    return first->YMandatory() == horizontal;
}

}  // namespace

// Picks one of three sources: series depths for a depth axis, the page's end points for the
// independent direction when paging is on, otherwise the extremes of the bound series. Without any
// value to offer the result is 0.
double TCustomAxisPanel::AxisExtreme(TChartAxis* axis, bool wantMinimum, bool horizontal)
{
    TExtreme extreme(wantMinimum);
    if (axis->IsDepthAxis()) {
        const auto* depth = dynamic_cast<const TChartDepthAxis*>(axis);
        // Half a slot is added at both ends so the first and last titles have room: a
        // SeriesZSlotMax of 3 gives -0.5 to 3.5.
        if (depth && depth->LabelsAsSeriesTitles() && axis->LabelStyleInUse() != talValue)
            return wantMinimum ? -0.5 : SeriesZSlotMax + 0.5;
        for (TChartSeries* series : SeriesList())
            if (series->Active()) extreme.Offer(wantMinimum ? series->LowestZ() : series->HighestZ());
        return extreme.Result();
    }
    const int perPage = pages_->MaxPointsPerPage();
    if (perPage > 0 && IsIndependentDirection(FirstSeriesOn(axis), horizontal))
        return PageExtreme(axis, wantMinimum, horizontal);
    // A hidden series keeps its axis' range until an active one is bound there.
    const bool anyActive = !NoActiveSeriesOn(axis);
    const bool pageOnly = perPage > 0 && pages_->AutoScale();
    const int pageFirst = pages_->GetFirstPointIndex();
    for (TChartSeries* series : SeriesList()) {
        // Empty series are passed over so that they cannot pull the range towards a value they
        // don't have.
        if ((anyActive && !series->Active()) || series->Count() == 0) continue;
        const bool bound = horizontal ? series->GetHorizAxis() == axis || series->HorizAxis() == aBothHorizAxis
                                      : series->GetVertAxis() == axis || series->VertAxis() == aBothVertAxis;
        if (!bound) continue;
        if (pageOnly) {
            // Only the current page's values: the other axis follows the page.
            const TChartValueList& values = horizontal ? *series->XValues() : *series->YValues();
            // The end is exclusive and cut to the series' length: from point 20 with 10 per page,
            // a series of 25 offers points 20 to 24, and one of 15 offers none.
            const int last = std::min(pageFirst + perPage, series->Count());
            for (int i = pageFirst; i < last; ++i) extreme.Offer(values.ValueAt(i));
        } else if (horizontal) {
            extreme.Offer(wantMinimum ? series->LowestX() : series->HighestX());
        } else {
            extreme.Offer(wantMinimum ? series->LowestY() : series->HighestY());
        }
    }
    return extreme.Result();
}

// The longest series on the axis decides the page for all of them. Only its first and last points
// on the page are read, without a scan, so they are the extremes when the values ascend.
double TCustomAxisPanel::PageExtreme(TChartAxis* axis, bool wantMinimum, bool horizontal)
{
    TChartSeries* longest = LongestSeriesOn(axis);
    if (!longest || longest->Count() == 0) return 0;
    int first = 0, last = 0;
    longest->GetPageRange(first, last);
    const TChartValueList& values = horizontal ? *longest->XValues() : *longest->YValues();
    const double a = values.ValueAt(first);
    if (wantMinimum) return a;
    double maximum = values.ValueAt(last);
    const int perPage = pages_->MaxPointsPerPage();
    // GetPageRange gives inclusive indexes, hence the 1.
    const int count = last - first + 1;
    // A short last page keeps the scale of a full one.
    if (!pages_->ScaleLastPage() && count < perPage) {
        // With 10 per page and 4 points running from 20 to 23, the maximum becomes 20 + 3 * 10 / 4
        // = 27.5. A page without span, such as a single point at 20, has nothing to scale and gets
        // 20 + 10 / 1 = 30; the cast keeps that division from truncating.
        if (a != maximum)
            maximum = a + (maximum - a) * perPage / count;
        else
            maximum = a + static_cast<double>(perPage) / count;
    }
    return maximum;
}

namespace {

// Pixel margins at the four sides of the chart rectangle.
struct TAxisMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Any() const { return Left || Top || Right || Bottom; }
};

void Widen(TChartAxis& axis, const TAxisMargins& m)
{
    if (axis.Horizontal())
        axis.AdjustRangeForMargins(m.Left, m.Right);
    else
        axis.AdjustRangeForMargins(m.Top, m.Bottom);
}

}  // namespace

// Works in two passes. The first widens each axis by series margins, offsets and extra space, then
// rounds its range; the second measures what still overhangs, so it must run once all axes have
// their ranges from the first.
void TCustomAxisPanel::ApplyAxisMargins()
{
    const auto isAutomatic = [](const TChartAxis& axis) { return axis.AutomaticMinimum() || axis.AutomaticMaximum(); };
    for (int i = 0; i < Axes().Count(); ++i) {
        TChartAxis& axis = *Axes().Items(i);
        if (axis.IsDepthAxis() && !View3D()) continue;
        TAxisMargins m;
        if (isAutomatic(axis)) {
            // One working pair for the axis, handed from series to series.
            int low = 0, high = 0;
            for (TChartSeries* series : SeriesList()) {
                if (!series->Active() || !series->IsBoundToAxis(&axis)) continue;
                if (axis.Horizontal()) {
                    series->MeasureHorizMargins(low, high);
                    // Only an automatic end takes a series margin, and the widest one wins rather
                    // than the sum; a fixed end stays where it was set.
                    if (axis.AutomaticMinimum()) m.Left = std::max(m.Left, low);
                    if (axis.AutomaticMaximum()) m.Right = std::max(m.Right, high);
                } else {
                    series->MeasureVertMargins(low, high);
                    // Pixels grow downwards, so on a vertical axis low is the top margin, at the
                    // maximum, and high the bottom one, at the minimum.
                    if (axis.AutomaticMinimum()) m.Bottom = std::max(m.Bottom, high);
                    if (axis.AutomaticMaximum()) m.Top = std::max(m.Top, low);
                }
            }
        }
        // Offsets apply to fixed axes too, unlike the series margins above.
        const int minOffset = axis.MinimumOffset(), maxOffset = axis.MaximumOffset();
        const bool offset = minOffset != 0 || maxOffset != 0;
        // Margins and offsets may each be any int: the sums saturate.
        const auto add = [](int& margin, int amount) { margin = SaturatedSum(margin, amount); };
        if (offset) {
            if (axis.Horizontal()) {
                // The minimum lies at the left or bottom, and at the opposite side when the axis
                // is inverted: a minimum offset of 10 on an inverted horizontal axis goes to the
                // right margin.
                add(axis.Inverted() ? m.Right : m.Left, minOffset);
                add(axis.Inverted() ? m.Left : m.Right, maxOffset);
            } else {
                add(axis.Inverted() ? m.Top : m.Bottom, minOffset);
                add(axis.Inverted() ? m.Bottom : m.Top, maxOffset);
            }
        }
        // Break gaps and the optional hook's space are added at the maximum end; a total of zero
        // or less is ignored.
        if (const int extra = SaturatedSum(axis.BreakGapPixels, AxisExtraSpaceHook ? AxisExtraSpaceHook(axis) : 0);
            extra > 0) {
            if (axis.Horizontal())
                add(axis.Inverted() ? m.Left : m.Right, extra);
            else
                add(axis.Inverted() ? m.Bottom : m.Top, extra);
        }
        if (m.Any()) Widen(axis, m);
        // Rounding follows the widening, so it works on the range that already includes the
        // margins, and it runs even when there were none.
        axis.RoundRangeToIncrement();
        if (offset && axis.Labels()) axis.PlaceTitleBeyondLabels();
    }
    for (int i = 0; i < Axes().Count(); ++i) {
        TChartAxis& axis = *Axes().Items(i);
        if (!isAutomatic(axis)) continue;
        // The overhang is gathered over all active series into one rectangle, bound to this axis
        // or not; the series get the axis to decide by.
        TRect overhang{0, 0, 0, 0};
        for (TChartSeries* series : SeriesList())
            if (series->Active()) series->MeasureAxisOverhang(axis, overhang);
        const TAxisMargins m{overhang.Left, overhang.Top, overhang.Right, overhang.Bottom};
        if (m.Any()) Widen(axis, m);
    }
}
