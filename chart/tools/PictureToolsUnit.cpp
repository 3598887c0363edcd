/*
 * Adds four tool classes and a canvas class to the chart's registries and takes them out again in
 * the opposite order.
 */
#include "chart/tools/PictureToolsUnit.h"

#include "chart/canvas/CanvasServices.h"
#include "chart/core/SeriesTypes.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/Text3DTool.h"
#include "platform/classes/ClassRegistry.h"

void StartPictureToolsUnit()
{
    RegisterToolTypes({&TArrowTool::StaticClass(), &TMagnifyTool::StaticClass(), &TAntiAliasTool::StaticClass(),
                       &TText3DTool::StaticClass()});
    RegisterCanvasClass(TAntiAliasCanvas::StaticClass());
}

// Calls are not counted here, so each stop belongs to one start; a class added to one list must be
// added to the other.
void StopPictureToolsUnit()
{
    UnregisterCanvasClass(TAntiAliasCanvas::StaticClass());
    UnregisterToolTypes({&TArrowTool::StaticClass(), &TMagnifyTool::StaticClass(), &TAntiAliasTool::StaticClass(),
                         &TText3DTool::StaticClass()});
}
