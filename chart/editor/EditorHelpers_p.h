#pragma once
// Small helpers shared by the editor's forms.
#include "chart/core/AxisPanel.h"
#include "platform/forms/Buttons.h"

// Dates from 1 January 100 to 1 January 10000 (exclusive) show as dates.
inline constexpr double FirstShownDate = -657435, LastShownDate = 2958466;

// Room kept for a vertical scroll bar where rows may not fit.
inline constexpr int ScrollBarWidth = 16;

inline void check(TCheckBox& box, bool value) { box.SetChecked(value); }

// The chart's first series, nullptr when it has none.
inline TChartSeries* FirstSeries(const TCustomAxisPanel& chart)
{
    return chart.NumSeries() > 0 ? chart.GetSeriesAt(0) : nullptr;
}
