#pragma once
// An axis' automatic switches and limits, taken and put back: by the tools that fix an axis for
// their own work (chart/tools/HeldAxes.h), and by a chart being written, which stores each such
// axis as it was before the tools (read back, the tools fix it again and give back what it had).
#include <vector>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"

inline TChartAxis::TToolHold RangeStateOf(const TChartAxis& axis)
{
    return {0, axis.Automatic(), axis.AutomaticMinimum(), axis.AutomaticMaximum(), axis.Minimum(), axis.Maximum()};
}

// The switches back and, withRange, the limits; Holders is not looked at.
inline void PutRangeState(TChartAxis& axis, const TChartAxis::TToolHold& state, bool withRange)
{
    if (withRange) axis.ApplyRange(state.Minimum, state.Maximum);
    axis.SetAutomatic(state.Automatic);
    axis.SetAutomaticMinimum(state.AutomaticMinimum);
    axis.SetAutomaticMaximum(state.AutomaticMaximum);
}

// While it lives, each axis of the chart that tools hold is as it was before them; afterwards as
// the tools keep it.
class TAxesAsBeforeTools {
public:
    explicit TAxesAsBeforeTools(TCustomAxisPanel& chart)
    {
        const TChartAxes& axes = chart.Axes();
        for (int i = 0; i < axes.Count(); ++i) {
            TChartAxis& axis = *axes.Items(i);
            if (axis.ToolHold.Holders <= 0) continue;
            held_.push_back({&axis, RangeStateOf(axis)});
            PutRangeState(axis, axis.ToolHold, true);
        }
    }
    ~TAxesAsBeforeTools()
    {
        for (const auto& [axis, state] : held_) PutRangeState(*axis, state, true);
    }
    TAxesAsBeforeTools(const TAxesAsBeforeTools&) = delete;
    TAxesAsBeforeTools& operator=(const TAxesAsBeforeTools&) = delete;

private:
    struct THeld {
        TChartAxis* axis;
        TChartAxis::TToolHold state;
    };
    std::vector<THeld> held_;
};
