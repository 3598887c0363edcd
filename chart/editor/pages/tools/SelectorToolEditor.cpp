/*
 * Edits the selector tool's handles, dragging permissions and cursor. Bindings carry the plain
 * values, a pen button is linked to the tool's own pen, and the cursor goes through a selector or
 * a separate cursor editor. FormShow takes the tool from the page's tag, and the cursor handlers
 * then fetch it through tool() and do nothing without one.
 */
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

TSelectorToolEditor::TSelectorToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TSelectorToolEditor");
}

void TSelectorToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TSelectorToolEditorControls::FindControls(*this);
    Bindings().Bind(UDSize, "HandleSize");
    Bindings().Bind(CBAllowDrag, "AllowDrag");
    Bindings().Bind(CBResizeChart, "AllowResizeChart");
    // The dotted name reaches the colour inside the tool's brush.
    Bindings().Bind(ButtonColor1, "Brush.Color");
}

TSelectorTool* TSelectorToolEditor::tool() const { return dynamic_cast<TSelectorTool*>(Subject()); }

void TSelectorToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TSelectorTool>();
    // Linked at each showing, so the button edits the pen of the tool now shown.
    ReadSubject(tool, [&] { ButtonPen1->LinkPen(tool->Pen()); });
    // Tested here because the page may be shown without a selector tool.
    if (tool) LoadCursorSelector(*CBCursor, tool->Cursor());
}

void TSelectorToolEditor::CBCursorChange(TObject*)
{
    // The tool's present cursor is passed along with the selector, and the result is written back
    // to the tool.
    if (TSelectorTool* tool = this->tool()) tool->SetCursor(SelectedCursor(*CBCursor, tool->Cursor()));
}

void TSelectorToolEditor::SpeedButton1Click(TObject*)
{
    TSelectorTool* tool = this->tool();
    if (!tool) return;
    tool->SetCursor(EditCursor(tool, tool->Cursor()));
    // Reloaded after the edit so that the selector agrees with the cursor just set.
    LoadCursorSelector(*CBCursor, tool->Cursor());
}

void RegisterSelectorToolEditor() { RegisterInControlGroup(TSelectorToolEditor::StaticClass()); }
