/*
 * Runs code once around the whole test program: the chart engine, the chart file unit and the
 * series and tool units are started before the first test and stopped in reverse order after the
 * last.
 */
#include "chart/core/EngineStartup.h"
#include "chart/io/ChartFile.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/tools/GridToolsUnit.h"
#include "tests/chart/support/PanelEnvironment.h"

namespace {

class TGridToolsEnvironment : public TPanelEnvironment {
public:
    TGridToolsEnvironment() : TPanelEnvironment("tv_chart_grid_tools") {}
    void SetUp() override
    {
        TPanelEnvironment::SetUp();
        StartChartEngine();
        StartChartFileUnit();
        StartStandardSeriesUnits();
        StartGrid3DUnits();
        StartPolarUnits();
        StartGridToolsUnit();
    }
    void TearDown() override
    {
        StopGridToolsUnit();
        StopPolarUnits();
        StopGrid3DUnits();
        StopStandardSeriesUnits();
        StopChartFileUnit();
        StopChartEngine();
        TPanelEnvironment::TearDown();
    }
};

// Registered while statics are initialised, so before the tests run; the framework owns the object
// and deletes it.
const auto* environment = ::testing::AddGlobalTestEnvironment(new TGridToolsEnvironment);

}  // namespace
