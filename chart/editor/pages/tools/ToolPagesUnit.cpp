/*
 * Brings the tool editor pages into the program and takes their gallery demos out again. Both
 * functions share one counter: the first start runs the registrations, later ones return at once,
 * and the last stop removes the demos. Each start therefore needs its matching stop.
 */
#include "chart/editor/pages/tools/ToolPagesUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/GridToolDemos.h"
#include "chart/editor/pages/functions/DownSamplingEditor.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/AxisToolPages.h"
#include "chart/editor/pages/tools/ChartImageToolEditor.h"
#include "chart/editor/pages/tools/ClusteringToolEditor.h"
#include "chart/editor/pages/tools/CursorToolEditor.h"
#include "chart/editor/pages/tools/CustomLegendToolEditor.h"
#include "chart/editor/pages/tools/DataTableEditor.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/editor/pages/tools/DragMarksToolEditor.h"
#include "chart/editor/pages/tools/DragToolPages.h"
#include "chart/editor/pages/tools/DrawLineEdit.h"
#include "chart/editor/pages/tools/ExtraLegendEditor.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/editor/pages/tools/MarksTipToolEdit.h"
#include "chart/editor/pages/tools/NearestToolEdit.h"
#include "chart/editor/pages/tools/PageNumToolEdit.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/editor/pages/tools/RotateToolEditor.h"
#include "chart/editor/pages/tools/ScrollPagerEditor.h"
#include "chart/editor/pages/tools/ScrollbarEditor.h"
#include "chart/editor/pages/tools/SelectorToolEditor.h"
#include "chart/editor/pages/tools/SeriesStatsEditor.h"
#include "chart/editor/pages/tools/SeriesToolPages.h"
#include "chart/editor/pages/tools/SmallToolEditors.h"
#include "chart/editor/pages/tools/SubChartEditor.h"
#include "chart/editor/pages/tools/ToolPageBases.h"
#include "chart/editor/pages/tools/VideoPlayerEditor.h"
#include "chart/editor/pages/tools/VideoToolEditor.h"

namespace {
TUnitStarts toolPagesStarts;
}

void StartToolPagesUnit()
{
    if (!toolPagesStarts.First()) return;
    // The two base pages go in ahead of the pages that stand on them.
    RegisterToolPageBases();
    RegisterAnnotationToolEdit();
    RegisterCursorToolEditor();
    RegisterNearestToolEdit();
    RegisterRotateToolEditor();
    RegisterDragMarksToolEditor();
    RegisterMarksTipToolEdit();
    RegisterSelectorToolEditor();
    RegisterPageNumToolEdit();
    RegisterCustomLegendToolEditor();
    RegisterDrawLineEdit();
    RegisterDragToolPages();
    RegisterChartImageToolEditor();
    RegisterAxisToolPages();
    RegisterSeriesStatsEditor();
    RegisterSeriesToolPages();
    RegisterExtraLegendEditor();
    RegisterSubChartEditor();
    RegisterScrollbarEditor();
    RegisterDataTableEditor();
    RegisterClusteringToolEditor();
    RegisterSmallToolEditors();
    // Its header lies with the function pages, yet its registration runs here with the tools'.
    RegisterDownSamplingEditor();
    RegisterVideoToolEditor();
    RegisterDisplayToolPages();
    // Demos, unlike the page classes, are taken back at the stop: this call and
    // RegisterGridToolDemos each have a counterpart in StopToolPagesUnit.
    StartDisplayToolDemos();
    RegisterGridToolPages();
    RegisterGridToolDemos();
    RegisterVideoPlayerEditor();
    RegisterScrollPagerEditor();
    RegisterPictureToolPages();
}

// The page classes stay known; the demos the gallery lists go.
void StopToolPagesUnit()
{
    // Last has to be asked at each stop, so that stops are counted against starts; while other
    // starts remain, the demos stay for them.
    if (!toolPagesStarts.Last()) return;
    // A registration added to the start that also lists demos needs its undoing here, or its
    // gallery entries outlive the unit.
    UnregisterGridToolDemos();
    StopDisplayToolDemos();
    StopPictureToolPages();
}
