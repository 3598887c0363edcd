#include "chart/editor/pages/tools/DragToolPages.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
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
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"

// ---- pie ----

TV_PUBLISHED(TPieToolEditor)
{
    Method("FormShow", &TPieToolEditor::FormShow);
    Method("CBPieSeriesChange", &TPieToolEditor::CBPieSeriesChange);
    Method("RGStyleClick", &TPieToolEditor::RGStyleClick);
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
}

void TPieToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TPieTool*>(reinterpret_cast<TObject*>(Tag()));
    if (!tool_) return;
    const TScopedValue loading(loading_, true);
    CBPieSeries->Clear();
    if (TCustomAxisPanel* chart = tool_->ParentChart())
        for (TChartSeries* series : chart->SeriesList())
            if (series->InheritsFrom(TPieSeries::StaticClass()))
                CBPieSeries->Items()->AddObject(series->GetTitleOrName(true), series);
    CBPieSeries->SetEnabled(CBPieSeries->Items()->Count() > 0);
    CBPieSeries->SetItemIndex(CBPieSeries->Items()->IndexOfObject(tool_->Series()));
    LPie->SetCaption("Pie");
    RGStyle->SetItemIndex(tool_->Style());
}

void TPieToolEditor::CBPieSeriesChange(TObject*)
{
    if (tool_) tool_->SetSeries(static_cast<TChartSeries*>(CBPieSeries->GetSelectedObject()));
}

void TPieToolEditor::RGStyleClick(TObject*)
{
    if (tool_ && !loading_ && RGStyle->ItemIndex() >= 0)
        tool_->SetStyle(static_cast<TPieToolStyle>(RGStyle->ItemIndex()));
}

void TPieToolEditor::PageControl1Change(TObject*)
{
    if (tool_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
}

// ---- drag point ----

TV_PUBLISHED(TDragPointToolEdit)
{
    Method("FormShow", &TDragPointToolEdit::FormShow);
    Method("RGStyleClick", &TDragPointToolEdit::RGStyleClick);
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
}

void TDragPointToolEdit::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    drag_ = dynamic_cast<TDragPointTool*>(tool_);
    if (!drag_) return;
    const TScopedValue loading(loading_, true);
    RGStyle->SetItemIndex(drag_->DragStyle());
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

void TDragPointToolEdit::RGStyleClick(TObject*)
{
    if (drag_ && !loading_ && RGStyle->ItemIndex() >= 0)
        drag_->SetDragStyle(static_cast<TDragPointStyle>(RGStyle->ItemIndex()));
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
    Method("Edit1Change", &TGanttToolEditor::Edit1Change);
    Method("CBAllowDragClick", &TGanttToolEditor::CBAllowDragClick);
    Method("CBAllowResizeClick", &TGanttToolEditor::CBAllowResizeClick);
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
}

void TGanttToolEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    gantt_ = dynamic_cast<TGanttTool*>(tool_);
    if (gantt_) {
        updating_ = true;
        FillSeriesOfClass(*CBSeries, TGanttSeries::StaticClass(), true);
        UpDown1->SetPosition(gantt_->MinPixels());
        CBAllowDrag->SetChecked(gantt_->AllowDrag());
        CBAllowResize->SetChecked(gantt_->AllowResize());
        LoadCursorSelector(*CBCursorDrag, gantt_->CursorDrag());
        LoadCursorSelector(*CBCursorResize, gantt_->CursorResize());
    }
    updating_ = false;
}

void TGanttToolEditor::Edit1Change(TObject*)
{
    if (gantt_ && !updating_) gantt_->SetMinPixels(UpDown1->Position());
}

void TGanttToolEditor::CBAllowDragClick(TObject*)
{
    if (gantt_ && !updating_) gantt_->SetAllowDrag(CBAllowDrag->Checked());
}

void TGanttToolEditor::CBAllowResizeClick(TObject*)
{
    if (gantt_ && !updating_) gantt_->SetAllowResize(CBAllowResize->Checked());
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
