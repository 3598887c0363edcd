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

TPieToolEditor::TPieToolEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TPieToolEditor");
}

void TPieToolEditor::Loaded()
{
    TForm::Loaded();
    TPieToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(RGStyle, "Style");
}

void TPieToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TPieTool*>(reinterpret_cast<TObject*>(Tag()));
    bindings_->Read(tool_, [this] {
        CBPieSeries->Clear();
        if (TCustomAxisPanel* chart = tool_->ParentChart())
            for (TChartSeries* series : chart->SeriesList())
                if (series->InheritsFrom(TPieSeries::StaticClass()))
                    CBPieSeries->Items()->AddObject(series->GetTitleOrName(true), series);
        CBPieSeries->SetEnabled(CBPieSeries->Items()->Count() > 0);
        CBPieSeries->SetItemIndex(CBPieSeries->Items()->IndexOfObject(tool_->Series()));
        LPie->SetCaption("Pie");
    });
}

void TPieToolEditor::CBPieSeriesChange(TObject*)
{
    if (tool_) tool_->SetSeries(static_cast<TChartSeries*>(CBPieSeries->GetSelectedObject()));
}

void TPieToolEditor::PageControl1Change(TObject*)
{
    if (tool_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(RGStyle, "DragStyle");
}

void TDragPointToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    drag_ = dynamic_cast<TDragPointTool*>(tool_);
    bindings_->Read(drag_);
    if (!drag_) return;
    SeriesChanged();
}

// The cursor edited is the series' own: none without a series.
void TDragPointToolEdit::SeriesChanged()
{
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UpDown1, "MinPixels");
    bindings_->Bind(CBAllowDrag, "AllowDrag");
    bindings_->Bind(CBAllowResize, "AllowResize");
}

void TGanttToolEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    gantt_ = dynamic_cast<TGanttTool*>(tool_);
    bindings_->Read(gantt_, [this] { FillSeriesOfClass(*CBSeries, TGanttSeries::StaticClass(), true); });
    if (!gantt_) return;
    LoadCursorSelector(*CBCursorDrag, gantt_->CursorDrag());
    LoadCursorSelector(*CBCursorResize, gantt_->CursorResize());
}

void TGanttToolEditor::CBCursorDragChange(TObject*)
{
    if (gantt_) gantt_->SetCursorDrag(SelectedCursor(*CBCursorDrag, gantt_->CursorDrag()));
}

void TGanttToolEditor::CBCursorResizeChange(TObject*)
{
    if (gantt_) gantt_->SetCursorResize(SelectedCursor(*CBCursorResize, gantt_->CursorResize()));
}

void TGanttToolEditor::SpeedButton1Click(TObject*)
{
    if (!gantt_) return;
    gantt_->SetCursorDrag(EditCursor(gantt_, gantt_->CursorDrag()));
    LoadCursorSelector(*CBCursorDrag, gantt_->CursorDrag());
}

void TGanttToolEditor::SpeedButton2Click(TObject*)
{
    if (!gantt_) return;
    gantt_->SetCursorResize(EditCursor(gantt_, gantt_->CursorResize()));
    LoadCursorSelector(*CBCursorResize, gantt_->CursorResize());
}

void RegisterDragToolPages()
{
    RegisterInControlGroup(TPieToolEditor::StaticClass());
    RegisterInControlGroup(TDragPointToolEdit::StaticClass());
    RegisterInControlGroup(TGanttToolEditor::StaticClass());
}
