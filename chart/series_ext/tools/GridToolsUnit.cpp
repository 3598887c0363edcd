/*
 * Registers the grid and palette tool types on the first start and unregisters them on the last
 * stop, with gridToolsStarts deciding which calls count.
 */
#include "chart/series_ext/tools/GridToolsUnit.h"

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "chart/series_ext/tools/SurfaceTools.h"

namespace {

TUnitStarts gridToolsStarts;

}  // namespace

void StartGridToolsUnit()
{
    if (!gridToolsStarts.First()) return;
    // The list must match the one in StopGridToolsUnit, or a type stays registered.
    RegisterToolTypes({&TLegendPaletteTool::StaticClass(), &TSurfaceNearestTool::StaticClass(),
                       &TGridTransposeTool::StaticClass(), &TTransposeSeriesTool::StaticClass()});
}

void StopGridToolsUnit()
{
    if (!gridToolsStarts.Last()) return;
    UnregisterToolTypes({&TLegendPaletteTool::StaticClass(), &TSurfaceNearestTool::StaticClass(),
                         &TGridTransposeTool::StaticClass(), &TTransposeSeriesTool::StaticClass()});
}
