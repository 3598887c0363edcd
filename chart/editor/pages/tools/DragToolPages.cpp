/*
 * Runs three pages that tie a dragging tool to a series and to its mouse cursors or pen. Simple
 * options are bound to properties in Loaded, while series lists and cursor selectors are filled by
 * hand in FormShow and written back by the change handlers. The point page edits the cursor of the
 * chosen series, so it reloads whenever that series changes; the Gantt page edits two cursors held
 * by the tool itself.
 */
#include "chart/editor/pages/tools/DragToolPages.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/DragTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/StringList.h"

// ---- pie ----

TV_PUBLISHED(TPieToolEditor)
{
    Method("FormShow", &TPieToolEditor::FormShow);
    Method("CBPieSeriesChange", &TPieToolEditor::CBPieSeriesChange);
    Method("PageControl1Change", &TPieToolEditor::PageControl1Change);
}

TPieToolEditor::TPieToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    // The button classes are registered first, so that the form loaded next can use them.
    RegisterEditorButtons();
    InitEditorForm(*this, "TPieToolEditor");
}

void TPieToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TPieToolEditorControls::FindControls(*this);
    Bindings().Bind(RGStyle, "Style");
}

TPieTool* TPieToolEditor::tool() const { return dynamic_cast<TPieTool*>(Subject()); }

void TPieToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TPieTool>();
    // The lambda uses tool unchecked and so relies on ReadSubject skipping it when there is no
    // subject. The list is rebuilt at each showing, since the chart's series may have changed.
    ReadSubject(tool, [&] {
        CBPieSeries->Clear();
        if (TCustomAxisPanel* chart = tool->ParentChart())
            for (TChartSeries* series : chart->SeriesList())
                if (series->InheritsFrom(TPieSeries::StaticClass()))
                    CBPieSeries->Items()->AddObject(series->GetTitleOrName(true), series);
        // A chart without pies leaves the list empty, and the selector is then disabled.
        CBPieSeries->SetEnabled(CBPieSeries->Items()->Count() > 0);
        // Selects by series pointer, not by title, so equal titles do no harm. For a line and two
        // pies the list holds the pies, and a tool on the second pie gives index 1; a series not
        // in the list gives -1, no selection.
        CBPieSeries->SetItemIndex(CBPieSeries->Items()->IndexOfObject(tool->Series()));
        LPie->SetCaption("Pie");
    });
}

void TPieToolEditor::CBPieSeriesChange(TObject*)
{
    // The objects in the list are the series pointers FormShow stored, which is what makes the
    // cast valid.
    if (TPieTool* tool = this->tool()) tool->SetSeries(static_cast<TChartSeries*>(CBPieSeries->GetSelectedObject()));
}

void TPieToolEditor::PageControl1Change(TObject*)
{
    // The pen editor is made when the border tab is first opened, not when the page is shown.
    if (TPieTool* tool = this->tool(); tool && PageControl1->ActivePage() == TabBorder)
        EmbedPenTabOnce(*TabBorder, tool->Pen());
}

// ---- drag point ----

TV_PUBLISHED(TDragPointToolEdit)
{
    Method("FormShow", &TDragPointToolEdit::FormShow);
    Method("CBCursorChange", &TDragPointToolEdit::CBCursorChange);
    Method("SpeedButton1Click", &TDragPointToolEdit::SpeedButton1Click);
}

TDragPointToolEdit::TDragPointToolEdit(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TDragPointToolEdit");
}

void TDragPointToolEdit::Loaded()
{
    TSeriesToolEditor::Loaded();
    TDragPointToolEditControls::FindControls(*this);
    Bindings().Bind(RGStyle, "DragStyle");
}

void TDragPointToolEdit::FormShow(TObject*)
{
    ReadTool();
    // Brings the cursor controls in line with the series just read. Without a tool of this class
    // they are left as they are.
    if (dynamic_cast<TDragPointTool*>(Tool())) SeriesChanged();
}

// The cursor edited is the series' own: none without a series.
void TDragPointToolEdit::SeriesChanged()
{
    // Runs from FormShow and as the base page's hook for a new series choice. Without a series the
    // selector shows crDefault and is disabled along with the button, as there is no cursor to
    // write to.
    TChartSeries* series = GetToolSeries();
    LoadCursorSelector(*CBCursor, series ? series->Cursor() : crDefault);
    CBCursor->SetEnabled(series != nullptr);
    SpeedButton1->SetEnabled(series != nullptr);
}

void TDragPointToolEdit::CBCursorChange(TObject*)
{
    if (TChartSeries* series = GetToolSeries()) series->SetCursor(SelectedCursor(*CBCursor, series->Cursor()));
}

void TDragPointToolEdit::SpeedButton1Click(TObject*)
{
    TChartSeries* series = GetToolSeries();
    if (!series) return;
    // The result is stored in the series first and the selector reloaded from there, so the list
    // shows the cursor the series really holds.
    series->SetCursor(EditCursor(series, series->Cursor()));
    LoadCursorSelector(*CBCursor, series->Cursor());
}

// ---- Gantt ----

TV_PUBLISHED(TGanttToolEditor)
{
    Method("FormShow", &TGanttToolEditor::FormShow);
    Method("CBCursorDragChange", &TGanttToolEditor::CBCursorDragChange);
    Method("CBCursorResizeChange", &TGanttToolEditor::CBCursorResizeChange);
    Method("SpeedButton1Click", &TGanttToolEditor::SpeedButton1Click);
    Method("SpeedButton2Click", &TGanttToolEditor::SpeedButton2Click);
}

TGanttToolEditor::TGanttToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TGanttToolEditor");
}

void TGanttToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TGanttToolEditorControls::FindControls(*this);
    Bindings().Bind(UpDown1, "MinPixels");
    Bindings().Bind(CBAllowDrag, "AllowDrag");
    Bindings().Bind(CBAllowResize, "AllowResize");
}

// Null without a tool or for a tool of another class, which is why the callers test it.
TGanttTool* TGanttToolEditor::gantt() const { return dynamic_cast<TGanttTool*>(Tool()); }

void TGanttToolEditor::FormShow(TObject*)
{
    // Passes the list filling to ReadTool so that it happens as part of reading the tool; the
    // selector is limited to Gantt series.
    ReadTool([this] { FillSeriesOfClass(*CBSeries, TGanttSeries::StaticClass(), true); });
    TGanttTool* tool = gantt();
    if (!tool) return;
    // The cursors have no property binding, so both selectors are loaded here by hand.
    LoadCursorSelector(*CBCursorDrag, tool->CursorDrag());
    LoadCursorSelector(*CBCursorResize, tool->CursorResize());
}

void TGanttToolEditor::CBCursorDragChange(TObject*)
{
    // Written to the tool, unlike the point page's cursor, which belongs to the series.
    if (TGanttTool* tool = gantt()) tool->SetCursorDrag(SelectedCursor(*CBCursorDrag, tool->CursorDrag()));
}

void TGanttToolEditor::CBCursorResizeChange(TObject*)
{
    if (TGanttTool* tool = gantt()) tool->SetCursorResize(SelectedCursor(*CBCursorResize, tool->CursorResize()));
}

void TGanttToolEditor::SpeedButton1Click(TObject*)
{
    TGanttTool* tool = gantt();
    if (!tool) return;
    // Works as on the point page: store the edited cursor, then reload the selector from the tool.
    tool->SetCursorDrag(EditCursor(tool, tool->CursorDrag()));
    LoadCursorSelector(*CBCursorDrag, tool->CursorDrag());
}

void TGanttToolEditor::SpeedButton2Click(TObject*)
{
    TGanttTool* tool = gantt();
    if (!tool) return;
    tool->SetCursorResize(EditCursor(tool, tool->CursorResize()));
    LoadCursorSelector(*CBCursorResize, tool->CursorResize());
}

// Registers all three pages; a page added to this file needs its own line here.
void RegisterDragToolPages()
{
    RegisterInControlGroup(TPieToolEditor::StaticClass());
    RegisterInControlGroup(TDragPointToolEdit::StaticClass());
    RegisterInControlGroup(TGanttToolEditor::StaticClass());
}
