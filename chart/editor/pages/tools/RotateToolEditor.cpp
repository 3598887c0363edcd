/*
 * Edits the rotate tool. Simple properties go through bindings, while inertia and the cursor are
 * handled by hand because each drives a second display, a caption or a picture. FormShow takes the
 * tool from the page's tag and loads these controls; afterwards the handlers fetch it again
 * through tool(). The outline pen's editor is embedded when its tab is opened.
 */
#include "chart/editor/pages/tools/RotateToolEditor.h"

#include "chart/core/ControlRoutines.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/RotateTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/SpeedButton.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Strings.h"

namespace {

// The button list reads Left, Middle, Right: the last two swap places with the enumeration's.
double swapMiddleRight(double value) { return value == 0 ? 0 : 3 - value; }

}  // namespace

TV_PUBLISHED(TRotateToolEditor)
{
    Method("FormShow", &TRotateToolEditor::FormShow);
    Method("SBInertiaChange", &TRotateToolEditor::SBInertiaChange);
    Method("CBCursorChange", &TRotateToolEditor::CBCursorChange);
    Method("SpeedButton1Click", &TRotateToolEditor::SpeedButton1Click);
    Method("PageControl1Change", &TRotateToolEditor::PageControl1Change);
}

TRotateToolEditor::TRotateToolEditor(TComponent* owner) : TSubjectPage(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TRotateToolEditor");
}

void TRotateToolEditor::Loaded()
{
    TSubjectPage::Loaded();
    TRotateToolEditorControls::FindControls(*this);
    Bindings().Bind(CBInverted, "Inverted");
    Bindings().Bind(CBStyle, "Style");
    Bindings().Bind(UDSpeed, "Speed");
    // One function serves both directions because it undoes itself: entry 1 becomes 3 - 1 = 2, and
    // 2 becomes 3 - 2 = 1, while 0 stays 0.
    Bindings().Bind(CBButton, "Button", {.ToControl = swapMiddleRight, .ToProperty = swapMiddleRight});
}

// Null when there is no subject or it is of another class; the callers test for that.
TRotateTool* TRotateToolEditor::tool() const { return dynamic_cast<TRotateTool*>(Subject()); }

void TRotateToolEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TRotateTool>();
    // By hand: the inertia shows a label too.
    ReadSubject(tool, [&] {
        // The position is passed along with the range, 0 to 100.
        SBInertia->SetParams(tool->Inertia(), 0, 100);
        LabelInertia->SetCaption(IntToStr(tool->Inertia()));
        LoadCursorSelector(*CBCursor, tool->Cursor());
    });
    // The picture is drawn from the tool's cursor, not from the selector, so it needs only the
    // subject to be set.
    showCursor();
}

void TRotateToolEditor::showCursor()
{
    if (TRotateTool* tool = this->tool()) CursorToPicture(tool->Cursor(), *ImageCursor->Picture());
}

void TRotateToolEditor::SBInertiaChange(TObject*)
{
    // The caption follows the bar in every case, while the tool is changed only if Writable hands
    // one out.
    LabelInertia->SetCaption(IntToStr(SBInertia->Position()));
    if (TRotateTool* tool = Writable<TRotateTool>()) tool->SetInertia(SBInertia->Position());
}

void TRotateToolEditor::CBCursorChange(TObject*)
{
    TRotateTool* tool = this->tool();
    if (!tool) return;
    tool->SetCursor(SelectedCursor(*CBCursor, tool->Cursor()));
    // The picture has to be refreshed after SetCursor, since it shows what the tool now holds.
    showCursor();
}

void TRotateToolEditor::SpeedButton1Click(TObject*)
{
    TRotateTool* tool = this->tool();
    if (!tool) return;
    tool->SetCursor(EditCursor(tool, tool->Cursor()));
    // The cursor was chosen outside the selector, so the selector is reloaded from the tool to
    // agree with it.
    LoadCursorSelector(*CBCursor, tool->Cursor());
    showCursor();
}

void TRotateToolEditor::PageControl1Change(TObject*)
{
    // The tool is tested before the tab, as its pen is needed to build the editor.
    if (TRotateTool* tool = this->tool(); tool && PageControl1->ActivePage() == TabOutline)
        EmbedPenTabOnce(*TabOutline, tool->Pen());
}

void RegisterRotateToolEditor() { RegisterInControlGroup(TRotateToolEditor::StaticClass()); }
