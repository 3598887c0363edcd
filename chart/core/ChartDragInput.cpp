// The chart in an in-program drag and drop: each stage goes to the component's own handler, then
// to every active tool in list order.
#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"

void TCustomChart::toolsDrag(TToolDragKind kind, TObject* other, bool& accept, TDragState state, int x, int y)
{
    for (int i = 0; i < Tools().Count(); ++i)
        if (TZebCustomTool* tool = Tools().GetTool(i); tool->Active()) tool->HandleDrag(kind, other, accept, state, x, y);
}

void TCustomChart::DragOver(TObject* source, int x, int y, TDragState state, bool& accept)
{
    TCustomAxisPanel::DragOver(source, x, y, state, accept);
    toolsDrag(tdkOver, source, accept, state, x, y);
}

void TCustomChart::DragDrop(TObject* source, int x, int y)
{
    TCustomAxisPanel::DragDrop(source, x, y);
    bool accept = true;
    toolsDrag(tdkDrop, source, accept, dsDragMove, x, y);
}

void TCustomChart::DoStartDrag(TObject*& dragObject)
{
    TCustomAxisPanel::DoStartDrag(dragObject);
    bool accept = true;
    toolsDrag(tdkStart, dragObject, accept, dsDragMove, 0, 0);
}

void TCustomChart::DoEndDrag(TObject* target, int x, int y)
{
    TCustomAxisPanel::DoEndDrag(target, x, y);
    bool accept = target != nullptr;
    toolsDrag(tdkEnd, target, accept, dsDragMove, x, y);
}
