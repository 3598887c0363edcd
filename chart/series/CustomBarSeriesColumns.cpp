// Bars that crowd into the same pixel columns: a bar that one drawn after it in the same columns
// covers is left out, and a run of thin bars of one colour in one column (each only its outline
// in the fill colour) is drawn as one bar, so a frame's cost follows the columns in view rather
// than the points. Only where the bars paint all of their bounds opaquely (a solid brush, a solid
// one-pixel pen, plain rectangles, nothing blended or shadowed) are the pixels the same.
#include <algorithm>
#include <array>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/SeriesColumns.h"
#include "chart/core/ZebSelected.h"
#include "chart/series/CustomBarSeries.h"
#include "platform/graphics/Bitmap.h"

bool ReduceBarColumns = true;

namespace {

// The intervals along the value axis of the bars drawn later in one column, a few of them: a bar
// inside one of them is covered. Kept small; a bar that finds no room is simply drawn.
class TColumnCovers {
public:
    void Clear() { count_ = 0; }
    bool Covers(int low, int high) const
    {
        for (int i = 0; i < count_; ++i)
            if (covers_[i].first <= low && covers_[i].second >= high) return true;
        return false;
    }
    void Add(int low, int high)
    {
        if (count_ < static_cast<int>(covers_.size())) covers_[count_++] = {low, high};
    }

private:
    std::array<std::pair<int, int>, 8> covers_{};
    int count_ = 0;
};

// A colour with an alpha is blended with what lies beneath it.
bool opaqueColor(TColor color) { return TZebCanvas::ColorAlpha(TZebCanvas::ResolveColor(color)) == 0; }

}  // namespace

bool TCustomBarSeries::barsCoverTheirBounds() const
{
    const TCustomAxisPanel* chart = ParentChart();
    const TCanvas3D* canvas = chart ? chart->Canvas3D() : nullptr;
    if (!canvas || canvas->IsTrue3D() || canvas->RecordElements() || chart->DrawPointHook) return false;
    if (multiBar_ == mbSelfStack || Transparency() > 0 || !BarsStayInTheirBounds()) return false;
    const auto shows = [](const TZebShadow& effect) {
        return effect.Visible() && (effect.HorizSize() != 0 || effect.VertSize() != 0);
    };
    if (shows(*shadow_) || shows(*emboss_) || (tickLines_ && tickLines_->Visible())) return false;
    TZebBrush& brush = *Brush();
    if (brush.Style() != bsSolid || brush.HasVisibleGradient() || brush.HasImage() ||
        (brush.Bitmap() && !brush.Bitmap()->Empty()))
        return false;
    const TZebPen& pen = *Pen();
    return pen.Visible() && pen.Style() == psSolid && pen.Width() == 1 && pen.Mode() == pmCopy &&
           !pen.HasGradientFill() && pen.Color() != clNone && opaqueColor(pen.Color());
}

void TCustomBarSeries::planBarColumns()
{
    barPlan_.clear();
    TCustomAxisPanel* chart = ParentChart();
    const int first = FirstVisibleIndex(), last = std::min(LastVisibleIndex(), Count() - 1);
    if (!ReduceBarColumns || !chart || first < 0 || last <= first || !barsCoverTheirBounds()) return;
    const bool view3D = chart->View3D();
    // In 3-D the series of a depth slot draw their points together, in the order of the first.
    const TChartSeries* leader = this;
    if (view3D && SharesZSlot())
        for (const TChartSeries* series : chart->SeriesList())
            if (series->Active() && series->GetZSlot() == GetZSlot()) {
                leader = series;
                break;
            }
    const auto* leaderBars = dynamic_cast<const TCustomBarSeries*>(leader);
    if (!leaderBars || leaderBars->multiBar_ == mbSelfStack) return;
    const bool forward = leader->IsPointOrderForward();
    // Only flat bars thinner than their outline paint one colour all over; a 3-D box shows the
    // top and edges of a lower one drawn after it.
    const bool runs = !view3D;

    const bool stacks = multiBar_ == mbStacked || multiBar_ == mbStacked100;
    const int hovered = IsHoverEnabled() && SelectedOrNull() ? SelectedOrNull()->HoverIndex() : -1;
    const TVisualsList* visuals = VisualsOrNull();
    barPlanFirst_ = first;
    barPlan_.assign(static_cast<size_t>(last - first + 1), {});
    // Bars that paint all of their bounds, and their bounds (or the run's, for the last of a run).
    std::vector<char> plain(barPlan_.size(), 0);
    std::vector<TRect> bounds(barPlan_.size());
    std::vector<TColor> colors(barPlan_.size());
    for (int i = first; i <= last; ++i) {
        const size_t k = static_cast<size_t>(i - first);
        const TColor color = GetPointColor(i);
        if (color == clNullPoint || color == clNone || !opaqueColor(color) || i == hovered) continue;
        if (stacks && ValueOf(i) == 0) continue;
        if (visuals && Visuals().VisualAt(i)) continue;
        if (BarStyleOf(i) != bsRectangle) continue;
        const TRect r = NormalizeRect(ComputeBarRect(i));
        if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
        plain[k] = 1;
        bounds[k] = r;
        colors[k] = color;
    }
    // The draw order, as positions in the plan.
    std::vector<size_t> order(barPlan_.size());
    for (size_t n = 0; n < order.size(); ++n) order[n] = forward ? n : order.size() - 1 - n;
    const bool vertical = YMandatory();
    const auto across = [vertical](const TRect& r) { return vertical ? std::pair{r.Left, r.Right} : std::pair{r.Top, r.Bottom}; };
    const auto along = [vertical](const TRect& r) { return vertical ? std::pair{r.Top, r.Bottom} : std::pair{r.Left, r.Right}; };

    // Runs of thin bars (one pixel across: the outline alone, in the fill colour) of one colour in
    // the same columns whose extents along the value axis overlap: their union painted once.
    if (runs) {
        size_t runStart = 0, runLength = 0;
        TRect run;
        const auto close = [&] {
            if (runLength < 2) return;
            for (size_t n = runStart; n + 1 < runStart + runLength; ++n) barPlan_[order[n]].Plan = TBarPlan::Leave;
            TBarPlanEntry& lastOfRun = barPlan_[order[runStart + runLength - 1]];
            lastOfRun.Plan = TBarPlan::DrawRun;
            lastOfRun.Run = run;
            bounds[order[runStart + runLength - 1]] = run;
        };
        for (size_t n = 0; n < order.size(); ++n) {
            const size_t k = order[n];
            const TRect& r = bounds[k];
            const bool thin = plain[k] && across(r).second - across(r).first == 1;
            if (thin && runLength > 0 && colors[k] == colors[order[runStart]] && across(r) == across(run) &&
                along(r).first <= along(run).second && along(r).second >= along(run).first) {
                UnionRect(run, run, r);
                ++runLength;
                continue;
            }
            close();
            runStart = n;
            runLength = thin ? 1 : 0;
            run = r;
        }
        close();
    }

    // Walking back over each group of bars in the same columns: a bar inside one drawn after it
    // is covered.
    TColumnCovers covers;
    std::pair<int, int> column{0, -1};
    for (size_t n = order.size(); n-- > 0;) {
        const size_t k = order[n];
        if (!plain[k] || barPlan_[k].Plan == TBarPlan::Leave) {
            if (!plain[k]) column = {0, -1};
            continue;
        }
        const TRect& r = bounds[k];
        if (across(r) != column) {
            column = across(r);
            covers.Clear();
        }
        const auto [low, high] = along(r);
        if (covers.Covers(low, high))
            barPlan_[k].Plan = TBarPlan::Leave;
        else
            covers.Add(low, high);
    }
}

void TCustomBarSeries::AfterDrawPoints()
{
    barPlan_.clear();
    TChartSeries::AfterDrawPoints();
}
