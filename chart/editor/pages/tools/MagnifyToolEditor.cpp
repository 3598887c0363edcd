/*
 * Edits a magnifying tool: plain options are bound, the cursor is handled by name, and the box
 * itself is left to an annotation page created on first showing. That page is never shown whole;
 * its position and size tabs are moved into this form's page control. It lives from the first
 * FormShow with a tool until FormDestroy.
 */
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

TV_PUBLISHED(TMagnifyToolEditor)
{
    Method("FormShow", &TMagnifyToolEditor::FormShow);
    Method("FormDestroy", &TMagnifyToolEditor::FormDestroy);
    Method("CBCursorChange", &TMagnifyToolEditor::CBCursorChange);
    Method("SpeedButton2Click", &TMagnifyToolEditor::SpeedButton2Click);
    Method("PageControl1Change", &TMagnifyToolEditor::PageControl1Change);
}

TMagnifyToolEditor::TMagnifyToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    // The form contains editor buttons, so their classes must be registered before it is loaded.
    RegisterEditorButtons();
    InitEditorForm(*this, "TMagnifyToolEditor");
}

void TMagnifyToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TMagnifyToolEditorControls::FindControls(*this);
    Bindings().Bind(CBFollow, "FollowMouse");
    Bindings().Bind(CBCircled, "Circled");
    Bindings().Bind(CBDrag, "AllowDrag");
    Bindings().Bind(CBResize, "AllowResize");
    Bindings().Bind(UDWheel, "WheelZoom");
    // The zoom is real, rounded for the track bar.
    Bindings().Bind(TBFactor, "Percent");
}

TMagnifyTool* TMagnifyToolEditor::Tool() const { return dynamic_cast<TMagnifyTool*>(Subject()); }

void TMagnifyToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TMagnifyTool>();
    // The cursor is a name: read by hand.
    ReadSubject(tool, [&] {
        // The list is filled on the first showing only; later ones just select the tool's cursor
        // in it.
        if (cursorsFilled_) {
            SelectComboCursor(*CBCursor, tool->Cursor());
        } else {
            FillCursorCombo(*CBCursor, tool->Cursor());
            cursorsFilled_ = true;
        }
    });
    // Showing the page again must not create a second annotation page or move its tabs twice.
    if (!tool || annotationEditor_) return;
    // The annotation page edits the box; its position and size tabs show here.
    annotationEditor_ = new TAnnotationToolEdit(this);
    // Bound to the same tool, so the borrowed tabs edit the very object this page does.
    annotationEditor_->BindTool(tool);
    annotationEditor_->CBAutoSize->SetVisible(false);
    annotationEditor_->TabPosition->SetPageControl(PageControl1);
    annotationEditor_->TabSize->SetPageControl(PageControl1);
    // Makes the page open on its own first tab, not on one of those just moved in.
    PageControl1->SetActivePage(TabSheet1);
}

void TMagnifyToolEditor::FormDestroy(TObject*)
{
    // The member is cleared before the object is freed, so code that runs during the destruction
    // finds null, not a dying page.
    if (annotationEditor_) TObject::Free(std::exchange(annotationEditor_, nullptr));
}

void TMagnifyToolEditor::CBCursorChange(TObject*)
{
    // The combo box gives just a text, so it is turned into a cursor value, with the current
    // cursor passed along.
    if (TMagnifyTool* tool = Writable<TMagnifyTool>()) tool->SetCursor(NameToCursor(tool->Cursor(), CBCursor->Text()));
}

void TMagnifyToolEditor::SpeedButton2Click(TObject*)
{
    TMagnifyTool* tool = Tool();
    if (!tool) return;
    tool->SetCursor(EditCursor(tool, tool->Cursor()));
    // Selected from what the tool now holds, so the list agrees with the tool after the dialog.
    SelectComboCursor(*CBCursor, tool->Cursor());
}

void TMagnifyToolEditor::PageControl1Change(TObject*)
{
    // Called each time the tab becomes active; the helper sees to it that the pen editor is
    // embedded once.
    if (TMagnifyTool* tool = Tool(); tool && PageControl1->ActivePage() == TabBorder)
        EmbedPenTabOnce(*TabBorder, tool->Pen());
}
