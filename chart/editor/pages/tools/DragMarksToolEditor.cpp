/*
 * Lets the user pick a series, or all of them, and discard the custom positions of its marks. The
 * selector is filled through ReadTool, after which its first entry is renamed; a null
 * GetToolSeries is taken as the choice of every series.
 */
#include "chart/editor/pages/tools/DragMarksToolEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/EditorButtons.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/rtl/StringList.h"

TV_PUBLISHED(TDragMarksToolEditor)
{
    Method("FormShow", &TDragMarksToolEditor::FormShow);
    Method("Button1Click", &TDragMarksToolEditor::Button1Click);
}

TDragMarksToolEditor::TDragMarksToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TDragMarksToolEditor");
}

void TDragMarksToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TDragMarksToolEditorControls::FindControls(*this);
}

void TDragMarksToolEditor::FormShow(TObject*)
{
    ReadTool([this] {
        // Without entries there is nothing to rename, and index 0 would not exist.
        if (CBSeries->Items()->Count() == 0) return;
        CBSeries->Items()->Put(0, "(all)");
        // A selector left without a choice falls back to "(all)"; an existing choice stays.
        if (CBSeries->ItemIndex() < 0) CBSeries->SetItemIndex(0);
    });
}

void TDragMarksToolEditor::Button1Click(TObject*)
{
    TZebCustomTool* tool = Tool();
    if (!tool) return;
    const auto forget = [](TChartSeries* series) {
        // A series without a marks object is passed over.
        if (TSeriesMarks* marks = series->MarksOrNull()) marks->ForgetCustomPositions();
    };
    // With a series chosen the handler ends here. Otherwise the loop below resets every series of
    // the chart, provided the tool has one.
    if (TChartSeries* series = GetToolSeries()) return forget(series);
    if (TCustomAxisPanel* chart = tool->ParentChart())
        for (TChartSeries* series : chart->SeriesList()) forget(series);
}

void RegisterDragMarksToolEditor() { RegisterInControlGroup(TDragMarksToolEditor::StaticClass()); }
