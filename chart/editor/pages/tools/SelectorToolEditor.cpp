#include "chart/editor/pages/tools/SelectorToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/SelectorTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TSelectorToolEditor)
{
    Method("FormShow", &TSelectorToolEditor::FormShow);
    Method("Edit1Change", &TSelectorToolEditor::Edit1Change);
    Method("CBAllowDragClick", &TSelectorToolEditor::CBAllowDragClick);
    Method("CBResizeChartClick", &TSelectorToolEditor::CBResizeChartClick);
    Method("CBCursorChange", &TSelectorToolEditor::CBCursorChange);
    Method("SpeedButton1Click", &TSelectorToolEditor::SpeedButton1Click);
}

TSelectorToolEditor::TSelectorToolEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TSelectorToolEditor");
}

void TSelectorToolEditor::Loaded()
{
    TForm::Loaded();
    TSelectorToolEditorControls::FindControls(*this);
}

void TSelectorToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TSelectorTool*>(reinterpret_cast<TObject*>(Tag()));
    if (!tool_) return;
    const TScopedValue loading(loading_, true);
    ButtonPen1->LinkPen(tool_->Pen());
    ButtonColor1->LinkProperty(tool_->Brush(), "Color");
    UDSize->SetPosition(tool_->HandleSize());
    CBAllowDrag->SetChecked(tool_->AllowDrag());
    CBResizeChart->SetChecked(tool_->AllowResizeChart());
    LoadCursorSelector(*CBCursor, tool_->Cursor());
}

void TSelectorToolEditor::Edit1Change(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->SetHandleSize(UDSize->Position());
}

void TSelectorToolEditor::CBAllowDragClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetAllowDrag(CBAllowDrag->Checked());
}

void TSelectorToolEditor::CBResizeChartClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetAllowResizeChart(CBResizeChart->Checked());
}

void TSelectorToolEditor::CBCursorChange(TObject*)
{
    if (tool_) tool_->SetCursor(SelectedCursor(*CBCursor, tool_->Cursor()));
}

void TSelectorToolEditor::SpeedButton1Click(TObject*)
{
    if (!tool_) return;
    tool_->SetCursor(EditCursor(tool_, tool_->Cursor()));
    LoadCursorSelector(*CBCursor, tool_->Cursor());
}

void RegisterSelectorToolEditor() { RegisterInControlGroup(TSelectorToolEditor::StaticClass()); }
