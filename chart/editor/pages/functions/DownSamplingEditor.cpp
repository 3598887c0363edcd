/*
 * Edits the method and tolerance of a down-sampling function and shows how many points its output
 * series holds. FillControls copies the function's settings into the controls, the click and
 * change handlers only enable Apply, and ApplyControls writes the values back. Loaded has to bind
 * the controls before any of these can run.
 */
#include "chart/editor/pages/functions/DownSamplingEditor.h"

#include <cmath>

#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/functions/BaseSourceEditor.h"
#include "chart/functions/DownSampling.h"
#include "platform/classes/Published.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/RadioGroup.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TDownSamplingEditor)
{
    Method("FormCloseQuery", &TDownSamplingEditor::FormCloseQuery);
    Method("RGMethodClick", &TDownSamplingEditor::RGMethodClick);
    Method("EToleranceChange", &TDownSamplingEditor::EToleranceChange);
}

TDownSamplingEditor::TDownSamplingEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TDownSamplingEditor");
}

void TDownSamplingEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    // Loaded may run when only the base page's components exist; without this test the binding
    // would look for controls that are not there yet.
    if (!FindComponent("RGMethod")) return;
    TDownSamplingEditorControls::FindControls(*this);
}

void TDownSamplingEditor::showReduced()
{
    // A missing function or a missing output series is shown as a count of 0 instead of being
    // dereferenced.
    TChartSeries* output = Function() ? Function()->OutputSeries() : nullptr;
    LReduced->SetCaption("Reduced Count: " + IntToStr(output ? output->Count() : 0));
}

void TDownSamplingEditor::FillControls()
{
    auto* f = dynamic_cast<TDownSamplingFunction*>(Function());
    if (!f) return;
    RGMethod->SetItemIndex(static_cast<int>(f->DownSampleMethod()));
    UDTolerance->SetPosition(RoundHalfEven(f->Tolerance()));
    showReduced();
}

void TDownSamplingEditor::ApplyControls()
{
    auto* f = dynamic_cast<TDownSamplingFunction*>(Function());
    if (!f) return;
    // With no method selected the index is -1, and the function then keeps the method it has.
    if (RGMethod->ItemIndex() >= 0) f->SetDownSampleMethod(static_cast<TDownSampleMethod>(RGMethod->ItemIndex()));
    f->SetTolerance(UDTolerance->Position());
}

// The base writes inside one suspension of the recalculation; the count is read once it ran.
void TDownSamplingEditor::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TBaseFunctionEditor::FormCloseQuery(Sender, CanClose);
    showReduced();
}

void TDownSamplingEditor::RGMethodClick(TObject*)
{
    // While Reading() is true the controls are being filled, not edited, so Apply is left as it
    // is.
    if (!Reading()) EnableApply();
}

void TDownSamplingEditor::EToleranceChange(TObject*)
{
    if (!Reading()) EnableApply();
}

void RegisterDownSamplingEditor() { RegisterInControlGroup(TDownSamplingEditor::StaticClass()); }
