/*
 * Lets the user scroll an axis by dragging it. A press picks the axis under the mouse, a move
 * turns the pixels travelled since the last one into a shift of the axis range, and a release ends
 * the drag. The shifts go through ScrollAxisBy, where the chart's handler may refuse them. Axes
 * are handed to held_ before they move, and released when the tool is switched off or changes
 * chart.
 */
#include "chart/tools/AxisScrollTool.h"

#include <cstdlib>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebProCo.h"
#include "platform/classes/Published.h"

namespace {

class TAxisScrollToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TAxisScrollEditor"; }
    String GalleryName() const override { return TxtAxisScroll; }
    String GalleryHint() const override { return TxtAllowsTheScrollingOfAxes; }
};

}  // namespace

TChartAxis* PairedAxis(TCustomAxisPanel& chart, const TChartAxis& axis)
{
    TChartAxis* partner = nullptr;
    if (&axis == chart.BottomAxis()) partner = chart.TopAxis();
    if (&axis == chart.TopAxis()) partner = chart.BottomAxis();
    if (&axis == chart.LeftAxis()) partner = chart.RightAxis();
    if (&axis == chart.RightAxis()) partner = chart.LeftAxis();
    if (!partner) return nullptr;
    // Lying opposite is not enough: unless an active series uses both axes, their scales are
    // unrelated and scroll separately.
    for (TChartSeries* series : chart.SeriesList())
        if (series->Active() &&
            (axis.Horizontal() ? series->HorizAxis() == aBothHorizAxis : series->VertAxis() == aBothVertAxis))
            return partner;
    return nullptr;
}

bool ScrollAxisBy(TCustomAxisPanel& panel, TChartAxis& axis, double delta, bool guarded, bool withPartner)
{
    auto* chart = dynamic_cast<TCustomChart*>(&panel);
    if (chart && chart->OnAllowScroll()) {
        double low = axis.Minimum() + delta, high = axis.Maximum() + delta;
        bool allow = true;
        chart->OnAllowScroll()(&axis, low, high, allow);
        if (!allow) return false;
    }
    axis.ShiftRange(guarded, delta);
    if (withPartner)
        if (TChartAxis* partner = PairedAxis(panel, axis)) partner->ShiftRange(guarded, delta);
    if (chart && chart->OnScroll()) chart->OnScroll()(chart);
    return true;
}

TV_PUBLISHED_AS(TAxisScrollTool, TAxisScrollToolClass)
{
    PropEnum("Limit", &TAxisScrollTool::Limit, &TAxisScrollTool::SetLimit, slNone, TAxisScrollLimitNames);
    Prop("ScrollInverted", &TAxisScrollTool::ScrollInverted, &TAxisScrollTool::SetScrollInverted, false);
}

void TAxisScrollTool::Assign(TPersistent* source)
{
    if (auto* s = dynamic_cast<TAxisScrollTool*>(source)) {
        limit_ = s->limit_;
        scrollInverted_ = s->scrollInverted_;
    }
    TZebCustomToolAxis::Assign(source);
}

TChartAxis* TAxisScrollTool::AxisAt(int x, int y) const
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return nullptr;
    if (TChartAxis* own = Axis()) return own->ContainsPoint({x, y}) ? own : nullptr;
    return chart->Axes().AxisAtPoint({x, y});
}

bool TAxisScrollTool::ScrollAxis(TChartAxis& axis, int pixels)
{
    const int length = std::abs(axis.EndPixel() - axis.StartPixel());
    if (length == 0 || pixels == 0) return false;
    if (!ParentChart()) return false;
    // A range of 0 to 200 drawn over 400 pixels turns 10 pixels into a shift of 5. The check above
    // keeps the divisor from being 0.
    const double delta = (axis.Maximum() - axis.Minimum()) * pixels / length;
    // The limit that counts is the one at the end the range moves towards: the maximum for a
    // positive delta, else the minimum.
    const bool guarded = delta > 0 ? limit_ == slMaximum || limit_ == slBoth : limit_ == slMinimum || limit_ == slBoth;
    // Has to come before the shift, so that held_ meets the axis with the range it had until now.
    held_.Hold(axis);
    // HandleMouse scrolls the partner through this method as well, so that it is held too and its
    // pixels are converted with its own range and length.
    return ScrollAxisBy(*ParentChart(), axis, delta, guarded, false);
}

void TAxisScrollTool::AxisFreed(const TChartAxis* axis)
{
    TZebCustomToolAxis::AxisFreed(axis);
    // A later move would otherwise scroll an axis that is gone.
    if (axis == dragged_) dragged_ = nullptr;
    held_.Forget(axis);
}

void TAxisScrollTool::SetActive(bool value)
{
    TZebCustomToolAxis::SetActive(value);
    if (!value) {
        dragged_ = nullptr;
        held_.Release(ParentChart(), true);
    }
}

void TAxisScrollTool::SetParentChart(TCustomAxisPanel* value)
{
    // Must run while ParentChart() is still the old chart, since the held axes belong to it.
    if (value != ParentChart()) {
        dragged_ = nullptr;
        held_.Release(ParentChart(), true);
    }
    TZebCustomToolAxis::SetParentChart(value);
}

void TAxisScrollTool::HandleMouse(TToolMouseKind kind, TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    switch (kind) {
    case tmkDown:
        dragged_ = AxisAt(x, y);
        last_ = {x, y};
        if (dragged_) {
            chart->SetMouseHandled(true);
            if (auto* c = dynamic_cast<TCustomChart*>(chart); c && c->OnClickAxis())
                c->OnClickAxis()(c, dragged_, button, shift, x, y);
        }
        break;
    case tmkMove:
        if (dragged_) {
            const bool horizontal = dragged_->Horizontal();
            int pixels = horizontal ? last_.X - x : last_.Y - y;
            if (dragged_->Inverted()) pixels = -pixels;
            // Makes the data follow the mouse unless scrollInverted_ is set. A vertical drag from
            // y 100 down to 110 gives -10, flipped here to 10, so the range rises and the data
            // moves down too.
            if (horizontal == scrollInverted_) pixels = -pixels;
            ScrollAxis(*dragged_, pixels);
            if (TChartAxis* partner = PairedAxis(*chart, *dragged_)) ScrollAxis(*partner, pixels);
            last_ = {x, y};
            chart->SetMouseHandled(true);
        } else if (AxisAt(x, y)) {
            chart->SetCursor(crHandPoint);
            chart->SetMouseHandled(true);
        }
        break;
    case tmkUp:
        dragged_ = nullptr;
        break;
    }
}
