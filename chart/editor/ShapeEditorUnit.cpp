/*
 * Registers the editor resources and then the shape, text shape, titles, walls and legend editors
 * when the start counter reports a first start; a later start returns early, and stopping only
 * tells the counter.
 */
#include "chart/editor/ShapeEditorUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/editor/TitlesPage.h"
#include "chart/editor/WallsPage.h"

namespace {
TUnitStarts shapeEditorStarts;
}

void StartShapeEditorUnit()
{
    if (!shapeEditorStarts.First()) return;
    RegisterEditorResources();
    RegisterShapeEditor();
    RegisterTextShapeEditor();
    RegisterTitlesPage();
    RegisterWallsPage();
    RegisterLegendPage();
}

void StopShapeEditorUnit() { shapeEditorStarts.Last(); }
