/*
 * Edits a fader tool and lets the user try the fade from the page. To learn when a fade ends, the
 * page puts its own handler on the tool's OnStop and passes the event on to the handler it
 * replaced. FormShow installs that handler once, and unchain gives the old one back when the tool
 * changes or the page goes away.
 */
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

TV_PUBLISHED(TFaderEditor)
{
    Method("FormShow", &TFaderEditor::FormShow);
    Method("FormDestroy", &TFaderEditor::FormDestroy);
    Method("SBSpeedChange", &TFaderEditor::SBSpeedChange);
    Method("BStartClick", &TFaderEditor::BStartClick);
    Method("BResetClick", &TFaderEditor::BResetClick);
}

TFaderEditor::TFaderEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TFaderEditor");
}

void TFaderEditor::BeforeDestruction()
{
    // Must come before the base class's work, while the tool can still be reached to restore its
    // handler.
    unchain();
    TSubjectPage::BeforeDestruction();
}

void TFaderEditor::Loaded()
{
    TSubjectPage::Loaded();
    TFaderEditorControls::FindControls(*this);
    Bindings().Bind(CBParent, "ParentColor");
    Bindings().Bind(RGStyle, "Style");
    Bindings().Bind(ButtonColor1, "Color");
    Bindings().Bind(UDDelay, "InitialDelay", {.OnlyWhileShowing = true});
}

TFaderTool* TFaderEditor::tool() const { return dynamic_cast<TFaderTool*>(Subject()); }

void TFaderEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TFaderTool>();
    // unchain finds the tool through Subject(), so the handler has to be removed while Subject()
    // still gives the former tool.
    if (tool != this->tool()) unchain();
    // The speed in tenths: by hand.
    ReadSubject(tool, [&] {
        // The scroll bar holds whole tenths: speed 2.0 becomes position 20.
        SBSpeed->SetPosition(RoundHalfEven(tool->Speed() * 10));
        showSpeed();
    });
    if (!tool) return;
    // Chaining again at a second showing would save the page's own handler as the previous one,
    // and stopped would then call itself without end.
    if (!chained_) {
        previousStop_ = tool->OnStop();
        tool->SetOnStop(TNotifyEvent(this, &TFaderEditor::stopped));
        chained_ = true;
    }
}

void TFaderEditor::FormDestroy(TObject*) { unchain(); }

// Can be called repeatedly, as FormDestroy and BeforeDestruction both do: the flag lets just the
// first call restore the handler.
void TFaderEditor::unchain()
{
    if (!chained_) return;
    chained_ = false;
    if (TFaderTool* tool = this->tool()) tool->SetOnStop(previousStop_);
    previousStop_ = {};
}

void TFaderEditor::stopped(TObject* Sender)
{
    BStart->SetEnabled(true);
    BReset->SetEnabled(true);
    if (previousStop_) previousStop_(Sender);
}

void TFaderEditor::showSpeed()
{
    TFaderTool* tool = this->tool();
    Label2->SetCaption(FormatFloat("#.0", tool ? tool->Speed() : 0));
}

void TFaderEditor::SBSpeedChange(TObject*)
{
    TFaderTool* tool = Writable<TFaderTool>();
    if (!tool) return;
    // The reverse of the reading in FormShow: position 25 gives speed 2.5.
    tool->SetSpeed(SBSpeed->Position() * 0.1);
    showSpeed();
}

void TFaderEditor::BStartClick(TObject*)
{
    TFaderTool* tool = this->tool();
    if (!tool) return;
    // The buttons are disabled before the start, so that a stop arriving during StartFading still
    // leaves them enabled. Until stopped runs, no second fade can be started from here.
    BStart->SetEnabled(false);
    BReset->SetEnabled(false);
    tool->StartFading();
}

void TFaderEditor::BResetClick(TObject*)
{
    // Changes nothing in the tool; it just has the chart repainted.
    if (TFaderTool* tool = this->tool()) tool->InvalidateChart();
}

void RegisterFaderEditor() { RegisterInControlGroup(TFaderEditor::StaticClass()); }
