#include "chart/editor/pages/tools/LightToolEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/tools/LightTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TLightToolEditor)
{
    Method("FormShow", &TLightToolEditor::FormShow);
    Method("CBFollowMouseClick", &TLightToolEditor::CBFollowMouseClick);
    Method("CBStyleChange", &TLightToolEditor::CBStyleChange);
    Method("TBLeftChange", &TLightToolEditor::TBLeftChange);
    Method("TBTopChange", &TLightToolEditor::TBTopChange);
    Method("TBFactorChange", &TLightToolEditor::TBFactorChange);
    Method("CBDrawStyleChange", &TLightToolEditor::CBDrawStyleChange);
}

TLightToolEditor::TLightToolEditor(TComponent* owner) : TForm(owner)
{
    // Nothing is written back while the description fills the controls.
    const TScopedValue loading(loading_, true);
    InitEditorForm(*this, "TLightToolEditor");
}

void TLightToolEditor::Loaded()
{
    TForm::Loaded();
    TLightToolEditorControls::FindControls(*this);
}

void TLightToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TLightTool*>(reinterpret_cast<TObject*>(Tag()));
    if (!tool_) return;
    const TScopedValue loading(loading_, true);
    TCustomAxisPanel* chart = tool_->ParentChart();
    const int width = chart ? chart->Width() : 1000, height = chart ? chart->Height() : 1000;
    CBFollowMouse->SetChecked(tool_->FollowMouse());
    TBLeft->SetMax(width);
    TBTop->SetMax(height);
    TBLeft->SetPosition(tool_->Left() == -1 ? width / 2 : tool_->Left());
    TBTop->SetPosition(tool_->Top() == -1 ? height / 2 : tool_->Top());
    TBFactor->SetPosition(tool_->Factor());
    CBStyle->SetItemIndex(tool_->Style() == lsLinear ? 0 : 1);
    CBDrawStyle->SetItemIndex(tool_->DrawStyle());
}

void TLightToolEditor::CBFollowMouseClick(TObject*)
{
    if (tool_ && !loading_) tool_->SetFollowMouse(CBFollowMouse->Checked());
}

void TLightToolEditor::CBStyleChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetStyle(CBStyle->ItemIndex() == 0 ? lsLinear : lsSpotLight);
}

void TLightToolEditor::TBLeftChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetLeft(TBLeft->Position());
}

void TLightToolEditor::TBTopChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetTop(TBTop->Position());
}

void TLightToolEditor::TBFactorChange(TObject*)
{
    if (tool_ && !loading_) tool_->SetFactor(TBFactor->Position());
}

void TLightToolEditor::CBDrawStyleChange(TObject*)
{
    const int item = CBDrawStyle->ItemIndex();
    if (tool_ && !loading_ && item >= 0) tool_->SetDrawStyle(static_cast<TLightDrawStyle>(item));
}

void RegisterLightToolEditor() { RegisterInControlGroup(TLightToolEditor::StaticClass()); }
