/*
 * Registers the chart tool classes, and the helper classes stored with them, for as long as at
 * least one user has the unit started. StartToolsUnit and StopToolsUnit share a start counter, so
 * only the first start registers and only the matching last stop takes the classes out again. Both
 * walk the list from toolClasses, which keeps the two sides in step. The picture tools are started
 * and stopped from here as well.
 */
#include "chart/tools/ToolsUnit.h"

#include <vector>

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Grids.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ClusterTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragTools.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/LegendTools.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/PictureToolsUnit.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LinkTool.h"
#include "chart/tools/ScrollPagerTool.h"

namespace {

// Two starts need two stops: the first start does the work, the second only counts, and the
// classes go at the second stop.
TUnitStarts toolsStarts;
// Whether this unit registered the string grid (charts storing a custom legend's grid name it).
bool gridRegistered = false;

// In the order the tools gallery lists them; one class a line.
std::vector<const TMetaClass*> toolClasses()
{
    // A tool added here is both registered and unregistered; its place in the list decides its
    // place in the gallery.
    return {
        &TDragPointTool::StaticClass(),
        &TGanttTool::StaticClass(),
        &TPieTool::StaticClass(),
        &TCursorTool::StaticClass(),
        &TDragMarksTool::StaticClass(),
        &TAxisArrowTool::StaticClass(),
        &TDrawLineTool::StaticClass(),
        &TNearestTool::StaticClass(),
        &TColorBandTool::StaticClass(),
        &TColorLineTool::StaticClass(),
        &TRotateTool::StaticClass(),
        &TChartImageTool::StaticClass(),
        &TMarksTipTool::StaticClass(),
        &TAnnotationTool::StaticClass(),
        &TGridBandTool::StaticClass(),
        &TAxisScrollTool::StaticClass(),
        &TRectangleTool::StaticClass(),
        &TClipSeriesTool::StaticClass(),
        &TFullScreenTool::StaticClass(),
        &TRepaintMonitor::StaticClass(),
        &TAxisScrollBarTool::StaticClass(),
        &TZebCombo::StaticClass(),
        &TSelectorTool::StaticClass(),
        &TSeriesBandTool::StaticClass(),
        &TSeriesRegionTool::StaticClass(),
        &TFibonacciTool::StaticClass(),
        &TSeriesStatsTool::StaticClass(),
        &TClusteringTool::StaticClass(),
        &TExtraLegendTool::StaticClass(),
        &TCustomLegendTool::StaticClass(),
        &TLegendScrollBar::StaticClass(),
        &TSubChartTool::StaticClass(),
        &TLightTool::StaticClass(),
        &TFrameTool::StaticClass(),
        &TBannerTool::StaticClass(),
        &TFaderTool::StaticClass(),
        &TLinkTool::StaticClass(),
        &TScrollPagerTool::StaticClass(),
    };
}

}  // namespace

void StartToolsUnit()
{
    // The counter is asked before anything else, so a repeated start cannot register a class
    // twice.
    if (!toolsStarts.First()) return;
    // Passed one at a time, in list order.
    for (const TMetaClass* cls : toolClasses()) RegisterToolTypes({cls});
    // Must be looked up before registering, since afterwards the class would be found in either
    // case. If it was already known, the flag stays false and the stop leaves that registration to
    // its owner.
    gridRegistered = GetClass(TStringGrid::StaticClass().ClassName()) == nullptr;
    if (gridRegistered) RegisterClass(TStringGrid::StaticClass());
    RegisterClass(TInnerChart::StaticClass());
    RegisterFilterClasses({&TLightFilter::StaticClass()});
    StartPictureToolsUnit();
}

void StopToolsUnit()
{
    // While other starts are still open, the classes stay registered and nothing below runs.
    if (!toolsStarts.Last()) return;
    // The picture tools were started last and are stopped first.
    StopPictureToolsUnit();
    for (const TMetaClass* cls : toolClasses()) UnregisterToolTypes({cls});
    UnRegisterClass(TInnerChart::StaticClass());
    UnregisterFilterClasses({&TLightFilter::StaticClass()});
    // Only a registration made by StartToolsUnit is undone; a grid class registered elsewhere
    // remains.
    if (gridRegistered) UnRegisterClass(TStringGrid::StaticClass());
    // Reset so that the flag does not claim a registration that is gone; the next start looks the
    // class up afresh.
    gridRegistered = false;
}
