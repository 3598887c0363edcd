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

// The button list reads Left, Middle, Right.
constexpr TMouseButton buttonOfItem[] = {mbLeft, mbMiddle, mbRight};

int itemOfButton(TMouseButton button) { return button == mbLeft ? 0 : button == mbMiddle ? 1 : 2; }

}  // namespace

TV_PUBLISHED(TRotateToolEditor)
{
    Method("FormShow", &TRotateToolEditor::FormShow);
    Method("CBButtonChange", &TRotateToolEditor::CBButtonChange);
    Method("SBInertiaChange", &TRotateToolEditor::SBInertiaChange);
    Method("CBCursorChange", &TRotateToolEditor::CBCursorChange);
    Method("SpeedButton1Click", &TRotateToolEditor::SpeedButton1Click);
    Method("PageControl1Change", &TRotateToolEditor::PageControl1Change);
}

TRotateToolEditor::TRotateToolEditor(TComponent* owner) : TForm(owner)
{
    RegisterEditorButtons();
    InitEditorForm(*this, "TRotateToolEditor");
}

void TRotateToolEditor::Loaded()
{
    TForm::Loaded();
    TRotateToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBInverted, "Inverted");
    bindings_->Bind(CBStyle, "Style");
    bindings_->Bind(UDSpeed, "Speed");
}

void TRotateToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TRotateTool*>(reinterpret_cast<TObject*>(Tag()));
    // By hand: the button list is ordered unlike its enumeration, the inertia shows a label too.
    bindings_->Read(tool_, [this] {
        CBButton->SetItemIndex(itemOfButton(tool_->Button()));
        SBInertia->SetParams(tool_->Inertia(), 0, 100);
        LabelInertia->SetCaption(IntToStr(tool_->Inertia()));
        LoadCursorSelector(*CBCursor, tool_->Cursor());
    });
    showCursor();
}

void TRotateToolEditor::showCursor()
{
    if (tool_) CursorToPicture(tool_->Cursor(), *ImageCursor->Picture());
}

void TRotateToolEditor::CBButtonChange(TObject*)
{
    const int item = CBButton->ItemIndex();
    if (tool_ && item >= 0 && item < 3) tool_->SetButton(buttonOfItem[item]);
}

void TRotateToolEditor::SBInertiaChange(TObject*)
{
    LabelInertia->SetCaption(IntToStr(SBInertia->Position()));
    if (tool_ && !bindings_->Filling()) tool_->SetInertia(SBInertia->Position());
}

void TRotateToolEditor::CBCursorChange(TObject*)
{
    if (!tool_) return;
    tool_->SetCursor(SelectedCursor(*CBCursor, tool_->Cursor()));
    showCursor();
}

void TRotateToolEditor::SpeedButton1Click(TObject*)
{
    if (!tool_) return;
    tool_->SetCursor(EditCursor(tool_, tool_->Cursor()));
    LoadCursorSelector(*CBCursor, tool_->Cursor());
    showCursor();
}

void TRotateToolEditor::PageControl1Change(TObject*)
{
    if (tool_ && PageControl1->ActivePage() == TabOutline) EmbedPenTabOnce(*TabOutline, tool_->Pen());
}

void RegisterRotateToolEditor() { RegisterInControlGroup(TRotateToolEditor::StaticClass()); }
