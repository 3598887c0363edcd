#pragma once
// Shorthands of the tool demo rows: the tool a demo shows is its chart's first tool, its series the first series.
#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"

template <class T>
T* firstTool(TChart& chart)
{
    return static_cast<T*>(chart.Tools().GetTool(0));
}

inline TChartSeries& series0(TChart& chart) { return *chart.GetSeriesAt(0); }
