#pragma once
// Every series and function type of the engine registered with the gallery, and the editor's
// units, for the suites of the gallery.
#include "chart/editor/ChartEditor.h"
#include "chart/functions/FinancialUnits.h"
#include "chart/functions/FunctionUnits.h"
#include "chart/series/ErrorBarUnit.h"
#include "chart/series/PointSeriesUnits.h"
#include "chart/series/StandardSeriesUnit.h"

inline void StartGalleryUnits()
{
    StartStandardSeriesUnits();
    StartShapeUnit();
    StartGanttUnit();
    StartArrowUnit();
    StartBubbleUnit();
    StartFinancialUnits();
    StartErrorBarUnit();
    StartBezierUnit();
    StartFunctionUnits();
    StartChartEditorUnit();
}

inline void StopGalleryUnits()
{
    StopChartEditorUnit();
    StopFunctionUnits();
    StopBezierUnit();
    StopErrorBarUnit();
    StopFinancialUnits();
    StopBubbleUnit();
    StopArrowUnit();
    StopGanttUnit();
    StopShapeUnit();
    StopStandardSeriesUnits();
}
