/*
 * Registers the chart editor's pages, panels and preview form with the rest of the program,
 * guarded by a start counter that Start and Stop share.
 */
#include "chart/editor/ChartPagesUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GDIPlusEditor.h"
#include "chart/editor/GeneralPage.h"
#include "chart/editor/PageNavigator.h"
#include "chart/editor/PagingPage.h"
#include "chart/editor/PreviewPanel.h"
#include "chart/editor/PreviewPanelEditor.h"
#include "chart/editor/ChartPreview.h"
#include "chart/editor/PanelPage.h"
#include "chart/editor/View3DPage.h"

namespace {
TUnitStarts chartPagesStarts;
}

void StartChartPagesUnit()
{
    // A further start ends here, so nothing is registered twice.
    if (!chartPagesStarts.First()) return;
    RegisterEditorResources();
    RegisterGDIPlusEditor();
    RegisterView3DPage();
    RegisterPanelPage();
    RegisterGeneralPage();
    RegisterPageNavigator();
    RegisterPagingPage();
    RegisterPreviewPanel();
    RegisterChartPreview();
    RegisterPreviewPanelEditor();
}

// Only the counter is told; the registrations made at the start stay.
void StopChartPagesUnit() { chartPagesStarts.Last(); }
