#include "chart/editor/pages/tools/LightToolEditor.h"

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/GridToolPages.h"
#include "chart/tools/LightTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"

TV_PUBLISHED(TLightToolEditor)
{
    Method("FormShow", &TLightToolEditor::FormShow);
    Method("TBLeftChange", &TLightToolEditor::TBLeftChange);
    Method("TBTopChange", &TLightToolEditor::TBTopChange);
}

TLightToolEditor::TLightToolEditor(TComponent* owner) : TForm(owner) { InitEditorForm(*this, "TLightToolEditor"); }

void TLightToolEditor::Loaded()
{
    TForm::Loaded();
    TLightToolEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBFollowMouse, "FollowMouse");
    bindings_->Bind(TBFactor, "Factor");
    bindings_->Bind(CBStyle, "Style");
    bindings_->Bind(CBDrawStyle, "DrawStyle");
}

void TLightToolEditor::FormShow(TObject*)
{
    tool_ = dynamic_cast<TLightTool*>(reinterpret_cast<TObject*>(Tag()));
    // The light point by hand: the track bars span the chart, whose centre stands for -1.
    bindings_->Read(tool_, [this] {
        TCustomAxisPanel* chart = tool_->ParentChart();
        const int width = chart ? chart->Width() : 1000, height = chart ? chart->Height() : 1000;
        TBLeft->SetMax(width);
        TBTop->SetMax(height);
        TBLeft->SetPosition(tool_->Left() == -1 ? width / 2 : tool_->Left());
        TBTop->SetPosition(tool_->Top() == -1 ? height / 2 : tool_->Top());
    });
}

void TLightToolEditor::TBLeftChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetLeft(TBLeft->Position());
}

void TLightToolEditor::TBTopChange(TObject*)
{
    if (tool_ && !bindings_->Filling()) tool_->SetTop(TBTop->Position());
}

void RegisterLightToolEditor() { RegisterInControlGroup(TLightToolEditor::StaticClass()); }
