/*
 * Counts nested starts and stops, so that setup runs on the first start and teardown on the
 * matching last stop.
 */
#include "chart/core/ChartUnit.h"

#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesTypes.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Random.h"

namespace {

int chartUnitStarts = 0;

// Start and stop both walk this list, so a class added here is registered and unregistered
// together.
std::vector<const TMetaClass*> chartStoredClasses()
{
    return {&TChart::StaticClass(), &TChartTitle::StaticClass(), &TChartFootTitle::StaticClass(),
            &TChartBackWall::StaticClass(), &TChartLeftWall::StaticClass(), &TChartBottomWall::StaticClass(),
            &TChartRightWall::StaticClass()};
}

}  // namespace

void StartChartUnit()
{
    if (chartUnitStarts++ > 0) return;
    Randomize();
    for (const TMetaClass* cls : chartStoredClasses()) RegisterClass(*cls);
}

void StopChartUnit()
{
    // A stop without a start is ignored, which keeps the count from going negative. After two
    // starts, the first stop only lowers it to 1.
    if (chartUnitStarts == 0 || --chartUnitStarts > 0) return;
    for (const TMetaClass* cls : chartStoredClasses()) UnRegisterClass(*cls);
    ReleaseNamedPalettes();
    FreeTypeRegistries();
    TCustomChart::ReleaseFreshCharts();
}
