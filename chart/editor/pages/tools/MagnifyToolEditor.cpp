#include "chart/editor/pages/tools/MagnifyToolEditor.h"

#include <cmath>

#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/PictureToolPages.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/MagnifyTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED(TMagnifyToolEditor)
{
    Method("FormShow", &TMagnifyToolEditor::FormShow);
    Method("FormDestroy", &TMagnifyToolEditor::FormDestroy);
    Method("TBFactorChange", &TMagnifyToolEditor::TBFactorChange);
    Method("CBCursorChange", &TMagnifyToolEditor::CBCursorChange);
    Method("SpeedButton2Click", &TMagnifyToolEditor::SpeedButton2Click);
    Method("PageControl1Change", &TMagnifyToolEditor::PageControl1Change);
}

TMagnifyToolEditor::TMagnifyToolEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TMagnifyToolEditor");
}

void TMagnifyToolEditor::Loaded()
{
    TForm::Loaded();
    TMagnifyToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBFollow, "FollowMouse");
    bindings_->Bind(CBCircled, "Circled");
    bindings_->Bind(CBDrag, "AllowDrag");
    bindings_->Bind(CBResize, "AllowResize");
    bindings_->Bind(UDWheel, "WheelZoom");
}

void TMagnifyToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TMagnifyTool*>(reinterpret_cast<TObject*>(Tag()));
    // The zoom is real, rounded for the track bar, and the cursor a name: both read by hand.
    bindings_->Read(tool_, [this] {
        TBFactor->SetPosition(RoundHalfEven(tool_->Percent()));
        if (cursorsFilled_) {
            SelectComboCursor(*CBCursor, tool_->Cursor());
        } else {
            FillCursorCombo(*CBCursor, tool_->Cursor());
            cursorsFilled_ = true;
        }
    });
    if (!tool_ || annotationEditor_) return;
    // The annotation page edits the box; its position and size tabs show here.
    annotationEditor_ = new TAnnotationToolEdit(this);
    annotationEditor_->BindTool(tool_);
    annotationEditor_->CBAutoSize->SetVisible(false);
    annotationEditor_->TabPosition->SetPageControl(PageControl1);
    annotationEditor_->TabSize->SetPageControl(PageControl1);
    PageControl1->SetActivePage(TabSheet1);
}

void TMagnifyToolEditor::FormDestroy(TObject*)
{
    if (annotationEditor_) TObject::Free(std::exchange(annotationEditor_, nullptr));
}

void TMagnifyToolEditor::TBFactorChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetPercent(TBFactor->Position());
}

void TMagnifyToolEditor::CBCursorChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetCursor(NameToCursor(tool_->Cursor(), CBCursor->Text()));
}

void TMagnifyToolEditor::SpeedButton2Click(TObject*)
{
    if (!tool_) return;
    tool_->SetCursor(EditCursor(tool_, tool_->Cursor()));
    SelectComboCursor(*CBCursor, tool_->Cursor());
}

void TMagnifyToolEditor::PageControl1Change(TObject*)
{
    if (tool_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, tool_->Pen());
}
