#include "chart/editor/pages/tools/SelectorToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/SelectorTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/SpeedButton.h"

TV_PUBLISHED(TSelectorToolEditor)
{
    Method("FormShow", &TSelectorToolEditor::FormShow);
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
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(UDSize, "HandleSize");
    bindings_->Bind(CBAllowDrag, "AllowDrag");
    bindings_->Bind(CBResizeChart, "AllowResizeChart");
}

void TSelectorToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TSelectorTool*>(reinterpret_cast<TObject*>(Tag()));
    bindings_->Read(tool_, [this] {
        ButtonPen1->LinkPen(tool_->Pen());
        ButtonColor1->LinkProperty(tool_->Brush(), "Color");
    });
    if (tool_) LoadCursorSelector(*CBCursor, tool_->Cursor());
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
