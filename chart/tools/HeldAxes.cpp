/*
 * Keeps the hold count on the axis itself, so several tools can share an axis. The first hold
 * saves the range state there and the last release puts it back.
 */
#include "chart/tools/HeldAxes.h"

#include <algorithm>
#include <utility>

#include "chart/core/AxisPanel.h"
#include "chart/core/AxisRangeState.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"

void THeldAxes::Hold(TChartAxis& axis)
{
    if (Holds(&axis)) return;
    held_.push_back(&axis);
    TChartAxis::TToolHold& hold = axis.ToolHold;
    if (hold.Holders > 0) {
        ++hold.Holders;
        return;
    }
    hold = RangeStateOf(axis);
    hold.Holders = 1;
}

bool THeldAxes::Holds(const TChartAxis* axis) const { return std::ranges::find(held_, axis) != held_.end(); }

void THeldAxes::Release(TCustomAxisPanel* chart, bool withRange)
{
    // Emptied before the chart is checked, so no axis pointer is kept even when nothing can be
    // restored.
    const std::vector<TChartAxis*> held = std::exchange(held_, {});
    if (!chart || chart->TornDown() || chart->IsDestroying()) return;
    const TChartAxes& axes = chart->Axes();
    for (TChartAxis* axis : held) {
        bool live = false;
        // Compared by address only, since an axis no longer listed may be freed.
        for (int i = 0; i < axes.Count() && !live; ++i) live = axes.Items(i) == axis;
        if (!live) continue;
        TChartAxis::TToolHold& hold = axis->ToolHold;
        if (--hold.Holders > 0) continue;
        hold.Holders = 0;
        PutRangeState(*axis, hold, withRange);
    }
}

void THeldAxes::Forget(const TChartAxis* axis) { std::erase(held_, axis); }
