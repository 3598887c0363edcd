/*
 * Starts the page units of the grid, surface, contour, polar, ternary and related series as one
 * group, so that a caller needs a single call. The start counter lets the first call through to
 * the units, and the stop call only counts down.
 */
#include "chart/editor/pages/series/Grid3DPagesUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/pages/series/ClockEditor.h"
#include "chart/editor/pages/series/ContourSeriesEditor.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/GridSeriesEditors.h"
#include "chart/editor/pages/series/Point3DSeriesEditors.h"
#include "chart/editor/pages/series/PolarSeriesEditor.h"
#include "chart/editor/pages/series/SmithSeriesEdit.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/editor/pages/series/TagCloudEditor.h"
#include "chart/editor/pages/series/TernarySeriesEditor.h"

namespace {
TUnitStarts grid3DPagesStarts;
}

void StartGrid3DPagesUnit()
{
    // A repeated start returns here, so the units below are not started again by it.
    if (!grid3DPagesStarts.First()) return;
    StartGrid3DSeriesEditorUnit();
    StartSurfaceSeriesEditorUnit();
    StartContourSeriesEditorUnit();
    StartPolarSeriesEditorUnit();
    StartClockEditorUnit();
    StartTernarySeriesEditorUnit();
    StartSmithSeriesEditUnit();
    StartPoint3DSeriesEditorsUnit();
    StartGridSeriesEditorsUnit();
    StartTagCloudEditorUnit();
}

// Page units register only: their classes stay known.
void StopGrid3DPagesUnit() { grid3DPagesStarts.Last(); }
