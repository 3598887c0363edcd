#pragma once
// Fixtures of the gauge tests: the engine with the gauge unit for each suite and a chart on the
// recording canvas.
#include <gtest/gtest.h>

#include "chart/series_ext/gauges/GaugesUnits.h"
#include "tests/chart/support/RecordingChart.h"

using GaugeSuite = TChartUnitSuite<StartGaugesUnits, StopGaugesUnits>;

class TGaugeChart : public TRecordingChart {
public:
    TGaugeChart() : TRecordingChart(false) {}
};
