/*
 * Brings the charting library up and down as two flat lists of calls, one start and one stop for
 * each unit. Neither function keeps a flag or counter of its own, so a repeated call is passed on
 * to the units as it comes. The one state set directly here is the CopyChartLook hook, which links
 * the sub-chart tool to the themes and is valid only between the two calls.
 */
#include "app/ChartUnits.h"

#include "chart/animation/AnimationUnits.h"
#include "chart/core/EngineStartup.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/editor/pages/series/SeriesPagesUnit.h"
#include "chart/functions/FinancialUnits.h"
#include "chart/functions/FunctionUnits.h"
#include "chart/io/ChartFile.h"
#include "chart/io/DownloadCache.h"
#include "chart/io/ExcelSource.h"
#include "chart/io/ZebExport.h"
#include "chart/io/ZebVideo.h"
#include "chart/series/ErrorBarUnit.h"
#include "chart/series/PointSeriesUnits.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "chart/series_ext/gauges/GaugesUnits.h"
#include "chart/tools/ToolsUnit.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/SubChartTool.h"
#include "chart/editor/AnimationDemos.h"
#include "chart/editor/ToolDemos.h"
#include "chart/editor/pages/series/Grid3DPagesUnit.h"
#include "chart/series_ext/tools/GridToolsUnit.h"
#include "chart/editor/ChartImageUnit.h"
#include "chart/editor/ThemeEditor.h"
#include "chart/editor/ScrollPagerDemo.h"

// A unit added here needs its stop in StopChartUnits, placed by the same dependencies. Nothing is
// caught, so a start that throws ends the sequence at that unit.
void StartChartUnits()
{
    StartChartEngine();
    StartStandardSeriesUnits();
    StartShapeUnit();
    StartGanttUnit();
    StartArrowUnit();
    StartBubbleUnit();
    StartFinancialUnits();
    StartErrorBarUnit();
    StartBezierUnit();
    StartGrid3DUnits();
    StartShapesUnits();
    StartPolarUnits();
    StartStatsUnits();
    StartGaugesUnits();
    StartFunctionUnits();
    StartAnimationUnits();
    StartPictureExportUnits();
    StartChartFileUnit();
    StartVideoUnit();
    StartURLUnit();
    StartExcelSourceUnit();
    StartToolsUnit();
    StartPageNumUnit();
    StartAxisBreaksUnit();
    StartDataTableUnit();
    // Comes before the hook assignment below, which hands out a function of TThemesList.
    StartThemesUnit();
    StartChartEditorUnit();
    StartSeriesPagesUnit();
    StartFunctionPagesUnit();
    // New inner charts of a themed host take the theme's look.
    TSubChartTool::CopyChartLook = &TThemesList::CopyChartLook;
    StartToolDemosUnit();
    StartAnimationDemosUnit();
    StartGrid3DPagesUnit();
    StartGridToolsUnit();
    StartChartImageUnit();
    StartThemeEditorUnit();
    StartScrollPagerDemoUnit();
}

// Mirrors the start order except for the function and series page units.
void StopChartUnits()
{
    StopScrollPagerDemoUnit();
    StopThemeEditorUnit();
    StopChartImageUnit();
    StopGridToolsUnit();
    StopGrid3DPagesUnit();
    // These two page units started before the demo units, yet stop ahead of them and while the
    // hook is still set.
    StopFunctionPagesUnit();
    StopSeriesPagesUnit();
    TSubChartTool::CopyChartLook = nullptr;
    StopAnimationDemosUnit();
    StopToolDemosUnit();
    StopChartEditorUnit();
    // CopyChartLook is already null here, so no inner chart can reach TThemesList through it once
    // the themes have stopped.
    StopThemesUnit();
    StopDataTableUnit();
    StopAxisBreaksUnit();
    StopPageNumUnit();
    StopToolsUnit();
    StopExcelSourceUnit();
    StopURLUnit();
    StopVideoUnit();
    StopChartFileUnit();
    StopPictureExportUnits();
    StopAnimationUnits();
    StopFunctionUnits();
    StopGaugesUnits();
    StopStatsUnits();
    StopPolarUnits();
    StopShapesUnits();
    StopGrid3DUnits();
    StopBezierUnit();
    StopErrorBarUnit();
    StopFinancialUnits();
    StopBubbleUnit();
    StopArrowUnit();
    StopGanttUnit();
    StopShapeUnit();
    StopStandardSeriesUnits();
    // First started, last stopped: each unit above has had its stop call while the engine was
    // still up.
    StopChartEngine();
}
