#pragma once
// Fixtures of the statistics and price-reversal series tests: the engine for each suite and a
// chart on the recording canvas.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "tests/chart/support/RecordingChart.h"

using StatsSuite = TChartUnitSuite<StartStatsUnits, StopStatsUnits>;

class TStatsChart : public TRecordingChart {
public:
    explicit TStatsChart(bool view3D = false) : TRecordingChart(view3D) {}
    std::vector<std::string> Calls(const char* name) const { return canvas->Calls(name); }
};

// Appends the values at X = 0, 1, 2, ...
inline void AddValues(TChartSeries& series, std::initializer_list<double> values)
{
    double x = 0;
    for (const double v : values) series.InsertXY(x++, v);
}
