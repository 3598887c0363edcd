#include "chart/editor/pages/tools/FaderEditor.h"

#include <cmath>

#include "chart/core/AxisPanel.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/DisplayToolPages.h"
#include "chart/tools/FaderTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/ScopedValue.h"

TV_PUBLISHED(TFaderEditor)
{
    Method("FormShow", &TFaderEditor::FormShow);
    Method("FormDestroy", &TFaderEditor::FormDestroy);
    Method("SBSpeedChange", &TFaderEditor::SBSpeedChange);
    Method("Edit1Change", &TFaderEditor::Edit1Change);
    Method("BStartClick", &TFaderEditor::BStartClick);
    Method("BResetClick", &TFaderEditor::BResetClick);
}

TFaderEditor::TFaderEditor(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TFaderEditor");
}

void TFaderEditor::BeforeDestruction()
{
    unchain();
    TForm::BeforeDestruction();
}

void TFaderEditor::Loaded()
{
    TForm::Loaded();
    TFaderEditorControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBParent, "ParentColor");
    bindings_->Bind(RGStyle, "Style");
}

void TFaderEditor::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation == opRemove && component == tool_) {
        tool_ = nullptr;
        chained_ = false;
        if (bindings_) bindings_->Read(nullptr);
    }
}

void TFaderEditor::FormShow(TObject*)
{
    auto* tool = dynamic_cast<TFaderTool*>(reinterpret_cast<TObject*>(Tag()));
    if (tool != tool_) {
        unchain();
        tool_ = tool;
        if (tool_) tool_->FreeNotification(this);
    }
    {
        const TScopedValue loading(loading_, true);
        // The speed in tenths, and the delay only while showing: by hand.
        bindings_->Read(tool_, [this] {
            SBSpeed->SetPosition(RoundHalfEven(tool_->Speed() * 10));
            showSpeed();
            ButtonColor1->LinkProperty(tool_, "Color");
            UDDelay->SetPosition(tool_->InitialDelay());
        });
    }
    if (!tool_) return;
    if (!chained_) {
        previousStop_ = tool_->OnStop();
        tool_->SetOnStop(TNotifyEvent(this, &TFaderEditor::stopped));
        chained_ = true;
    }
}

void TFaderEditor::FormDestroy(TObject*) { unchain(); }

void TFaderEditor::unchain()
{
    if (!chained_) return;
    chained_ = false;
    if (tool_) tool_->SetOnStop(previousStop_);
    previousStop_ = {};
}

void TFaderEditor::stopped(TObject* Sender)
{
    BStart->SetEnabled(true);
    BReset->SetEnabled(true);
    if (previousStop_) previousStop_(Sender);
}

void TFaderEditor::showSpeed() { Label2->SetCaption(FormatFloat("#.0", tool_ ? tool_->Speed() : 0)); }

void TFaderEditor::SBSpeedChange(TObject*)
{
    if (!tool_ || loading_) return;
    tool_->SetSpeed(SBSpeed->Position() * 0.1);
    showSpeed();
}

void TFaderEditor::Edit1Change(TObject*)
{
    if (tool_ && Showing() && !loading_) tool_->SetInitialDelay(UDDelay->Position());
}

void TFaderEditor::BStartClick(TObject*)
{
    if (!tool_) return;
    BStart->SetEnabled(false);
    BReset->SetEnabled(false);
    tool_->StartFading();
}

void TFaderEditor::BResetClick(TObject*)
{
    if (tool_) tool_->InvalidateChart();
}

void RegisterFaderEditor() { RegisterInControlGroup(TFaderEditor::StaticClass()); }
