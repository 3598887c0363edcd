// The option pages that pick a series or a value list, and those of plain numbers: CLV, money
// flow, OBV, subset, SAR and curve fitting.
#include "chart/editor/EditorResources.h"
#include "chart/editor/pages/functions/FunctionOptionPages.h"

#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebConst.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/functions/BaseSourceEditor.h"
#include "chart/editor/pages/functions/ZebFuncEditor.h"
#include "chart/functions/CurveFitting.h"
#include "chart/functions/FinancialFunctions.h"
#include "chart/functions/PriceVolumeFunctions.h"
#include "chart/functions/StandardFunctions.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"

namespace {

// The chart's series as volume candidates: "(none)" first, never the function's own series.
void FillVolumeList(const TBaseFunctionEditor& page, TComboBox& combo, const TChartSeries* volume)
{
    TStrings& items = *combo.Items();
    items.Clear();
    page.FillSeriesItems(items);
    items.Insert(0, "(none)");
    // The own series is looked up by object, not by text, so another series with the same title
    // stays in the list.
    if (const TChartSeries* own = page.Function()->OutputSeries())
        if (const int row = items.IndexOfObject(const_cast<TChartSeries*>(own)); row >= 0) items.Delete(row);
    // Row 0 is "(none)". A null volume selects it directly, and a volume that is not listed gives
    // -1, which falls back to row 0 as well.
    const int row = volume ? items.IndexOfObject(const_cast<TChartSeries*>(volume)) : 0;
    combo.SetItemIndex(row < 0 ? 0 : row);
}

// Reads back what FillVolumeList set up: row 0 ("(none)") and -1 (no selection) both mean no
// volume, and rows from 1 carry their series as the item object.
TChartSeries* ChosenVolume(const TComboBox& combo)
{
    const int row = combo.ItemIndex();
    return row > 0 ? static_cast<TChartSeries*>(combo.Items()->GetObject(row)) : nullptr;
}

}  // namespace

// ---- CLV ----

TV_PUBLISHED(TCLVFuncEditor)
{
    Method("CBVolumeChange", &TCLVFuncEditor::CBVolumeChange);
    Method("CBAccumulateClick", &TCLVFuncEditor::CBAccumulateClick);
}

TCLVFuncEditor::TCLVFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TCLVFuncEditor"); }

void TCLVFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    // Loaded can run while the components of this page are not there yet. CBVolume stands for all
    // of them: without it the controls are not bound.
    if (!FindComponent("CBVolume")) return;
    TCLVFuncEditorControls::FindControls(*this);
}

// A function of another class leaves the controls untouched, and ApplyControls makes the same
// check before it writes. The money flow page inherits both methods, so its volume goes through
// the TCLVFunction cast too.
void TCLVFuncEditor::FillControls()
{
    auto* f = dynamic_cast<TCLVFunction*>(Function());
    if (!f) return;
    FillVolumeList(*this, *CBVolume, f->Volume());
    CBAccumulate->SetChecked(f->Accumulate());
}

void TCLVFuncEditor::ApplyControls()
{
    auto* f = dynamic_cast<TCLVFunction*>(Function());
    if (!f) return;
    f->SetVolume(ChosenVolume(*CBVolume));
    f->SetAccumulate(CBAccumulate->Checked());
}

void TCLVFuncEditor::CBVolumeChange(TObject*) { EnableApply(); }
void TCLVFuncEditor::CBAccumulateClick(TObject*) { EnableApply(); }

// ---- money flow ----

TV_PUBLISHED(TMoneyFlowFuncEditor) { Method("CBSeriesStyleChange", &TMoneyFlowFuncEditor::CBSeriesStyleChange); }

// The base constructor has already called InitEditorForm with "TCLVFuncEditor", so the form passes
// through it once for each of the two classes, base first.
TMoneyFlowFuncEditor::TMoneyFlowFuncEditor(TComponent* owner) : TCLVFuncEditor(owner)
{
    InitEditorForm(*this, "TMoneyFlowFuncEditor");
}

void TMoneyFlowFuncEditor::Loaded()
{
    TCLVFuncEditor::Loaded();
    // CBSeriesStyle belongs to this class alone, so it is checked separately from the CBVolume
    // that the base looks for.
    if (!FindComponent("CBSeriesStyle")) return;
    TMoneyFlowFuncEditorControls::FindControls(*this);
}

void TMoneyFlowFuncEditor::FormShow(TObject* sender)
{
    TCLVFuncEditor::FormShow(sender);
    // The box is only hidden: the inherited FillControls and ApplyControls still set and read it.
    CBAccumulate->Hide();
    auto* f = dynamic_cast<TMoneyFlowFunction*>(Function());
    if (!f) return;
    CBSeriesStyle->SetItemIndex(static_cast<int>(f->CMFStyle()));
    // The colour buttons are tied to the function's properties by name, so renaming UpColor or
    // DownColor means changing these strings too.
    BUpColor->LinkProperty(f, "UpColor");
    BDownColor->LinkProperty(f, "DownColor");
    // Called directly so that the colour and pen buttons match the style just selected; it writes
    // that same style back to the function.
    CBSeriesStyleChange(CBSeriesStyle);
}

// The style, colours and pen are written at once: the chart follows without "&Apply".
void TMoneyFlowFuncEditor::CBSeriesStyleChange(TObject*)
{
    // The row number is used as the TCMFStyle value, so the items of the combo must stay in the
    // order of that enum.
    const int row = CBSeriesStyle->ItemIndex();
    BUpColor->SetEnabled(row == cmfLine);
    BDownColor->SetEnabled(row == cmfLine);
    auto* f = dynamic_cast<TMoneyFlowFunction*>(Function());
    if (!f || row < 0) return;
    f->SetCMFStyle(static_cast<TCMFStyle>(row));
    // Each style has its own line settings: area and histogram bring a pen, while the line style
    // brings none and uses the two colour buttons. Without a pen the button is disabled and linked
    // to nullptr, so it does not keep the pen of the style chosen before.
    TPen* pen = row == cmfArea ? f->AreaPen() : row == cmfHistogram ? f->HistogramPen() : nullptr;
    ButtonPen1->SetEnabled(pen != nullptr);
    ButtonPen1->LinkPen(pen);
}

// ---- OBV ----

TV_PUBLISHED(TOBVFuncEditor) { Method("CBVolumeChange", &TOBVFuncEditor::CBVolumeChange); }

TOBVFuncEditor::TOBVFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TOBVFuncEditor"); }

void TOBVFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    TOBVFuncEditorControls::FindPresentControls(*this);
}

void TOBVFuncEditor::FillControls()
{
    // Uses the same helpers as the CLV page, so row 0 means no volume here too and the function's
    // own series is not offered.
    if (auto* f = dynamic_cast<TOBVFunction*>(Function())) FillVolumeList(*this, *CBVolume, f->Volume());
}

void TOBVFuncEditor::ApplyControls()
{
    if (auto* f = dynamic_cast<TOBVFunction*>(Function())) f->SetVolume(ChosenVolume(*CBVolume));
}

void TOBVFuncEditor::CBVolumeChange(TObject*) { EnableApply(); }

// ---- subset ----

TV_PUBLISHED(TSubsetFuncEditor)
{
    Method("EStartChange", &TSubsetFuncEditor::EStartChange);
    Method("EEndChange", &TSubsetFuncEditor::EEndChange);
    Method("CBValuesChange", &TSubsetFuncEditor::CBValuesChange);
}

TSubsetFuncEditor::TSubsetFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TSubsetFuncEditor");
}

void TSubsetFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    // EStart stands for the whole set of controls of this page: as long as it is not found, none
    // of them is bound.
    if (!FindComponent("EStart")) return;
    TSubsetFuncEditorControls::FindControls(*this);
}

// The series is reached through the function page that hosts this one. The result is null when
// there is no such page or it has no series, so each caller checks it.
TChartSeries* TSubsetFuncEditor::hostSeries() const
{
    const TZebFuncEditor* page = FunctionPage();
    return page ? page->Series() : nullptr;
}

void TSubsetFuncEditor::FillControls()
{
    auto* f = dynamic_cast<TSubsetZebFunction*>(Function());
    if (!f) return;
    EStart->SetText(FloatToStr(f->StartValue()));
    EEnd->SetText(FloatToStr(f->EndValue()));
    CBValues->Items()->Clear();
    if (const TChartSeries* host = hostSeries()) {
        const TChartValueLists& lists = host->ValueLists();
        // Each row holds both the name and the list itself: CBValuesChange takes the limits from
        // the object, while ApplyControls stores the name.
        for (int i = 0; i < lists.Count(); ++i) CBValues->Items()->AddObject(lists.ValueListAt(i)->Name(), lists.ValueListAt(i));
    }
    CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
    CBValuesChange(CBValues);
}

// Proposes a range only while the host's mandatory list has no value source. Choosing a list that
// holds 3, 8 and 5 then writes 3 and 8 into the two edits. Once a source name is stored, choosing
// another list leaves the typed range alone.
void TSubsetFuncEditor::CBValuesChange(TObject*)
{
    const TChartSeries* host = hostSeries();
    const int row = CBValues->ItemIndex();
    if (host && row >= 0 && host->MandatoryValueList()->ValueSource().empty()) {
        auto* list = static_cast<TChartValueList*>(CBValues->Items()->GetObject(row));
        // An empty list has no lowest or highest value to offer, so the edits keep their text.
        if (list->Count() > 0) {
            EStart->SetText(FloatToStr(list->Lowest()));
            EEnd->SetText(FloatToStr(list->Highest()));
        }
    }
    EnableApply();
}

void TSubsetFuncEditor::ApplyControls()
{
    auto* f = dynamic_cast<TSubsetZebFunction*>(Function());
    if (!f) return;
    // Both texts are converted before either setter runs. If a conversion throws, the function
    // keeps its old start and end together instead of a mix of new and old.
    const double start = NumberOf(*EStart, "Start");
    const double end = NumberOf(*EEnd, "End");
    f->SetStartValue(start);
    f->SetEndValue(end);
    // The source is stored by name, and only with a host series and a selected row; otherwise the
    // mandatory list keeps the source it had.
    if (TChartSeries* host = hostSeries(); host && CBValues->ItemIndex() >= 0)
        host->MandatoryValueList()->SetValueSource(CBValues->Items()->Get(CBValues->ItemIndex()));
}

void TSubsetFuncEditor::EStartChange(TObject*) { EnableApply(); }
void TSubsetFuncEditor::EEndChange(TObject*) { EnableApply(); }

// ---- SAR ----

TV_PUBLISHED(TSARFuncEditor)
{
    Method("EAccelChange", &TSARFuncEditor::EAccelChange);
    Method("EMaxStepChange", &TSARFuncEditor::EMaxStepChange);
}

TSARFuncEditor::TSARFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TSARFuncEditor"); }

void TSARFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("EAccel")) return;
    TSARFuncEditorControls::FindControls(*this);
}

void TSARFuncEditor::FillControls()
{
    if (auto* f = dynamic_cast<TSARFunction*>(Function())) {
        EAccel->SetText(FloatToStr(f->AccelerationFactor()));
        EMaxStep->SetText(FloatToStr(f->MaxStep()));
    }
}

void TSARFuncEditor::ApplyControls()
{
    auto* f = dynamic_cast<TSARFunction*>(Function());
    if (!f) return;
    // Both edits are converted before the first setter is entered, since the argument of
    // SetMaxStep is evaluated before its call. A conversion that throws therefore leaves both
    // settings unchanged.
    const double accel = NumberOf(*EAccel, "Acceleration");
    f->SetMaxStep(NumberOf(*EMaxStep, "Max. step"));
    f->SetAccelerationFactor(accel);
}

void TSARFuncEditor::EAccelChange(TObject*) { EnableApply(); }
void TSARFuncEditor::EMaxStepChange(TObject*) { EnableApply(); }

// ---- curve fitting ----

TV_PUBLISHED(TCurveFittingEditor)
{
    Method("Edit1Change", &TCurveFittingEditor::Edit1Change);
    Method("Edit2Change", &TCurveFittingEditor::Edit2Change);
    Method("Edit3Change", &TCurveFittingEditor::Edit3Change);
    Method("Edit4Change", &TCurveFittingEditor::Edit4Change);
    Method("Edit5Change", &TCurveFittingEditor::Edit5Change);
    Method("Edit6Change", &TCurveFittingEditor::Edit6Change);
    Method("CBAllCalcClick", &TCurveFittingEditor::CBAllCalcClick);
    Method("CBAllDispClick", &TCurveFittingEditor::CBAllDispClick);
}

TCurveFittingEditor::TCurveFittingEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TCurveFittingEditor");
}

void TCurveFittingEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CBAllCalc")) return;
    TCurveFittingEditorControls::FindControls(*this);
}

void TCurveFittingEditor::FillControls()
{
    auto* f = dynamic_cast<TCustomFittingFunction*>(Function());
    if (!f) return;
    UDDegree->SetPosition(f->PolyDegree());
    UDFactor->SetPosition(f->Factor());
    UDFirstCalc->SetPosition(f->FirstCalcPoint());
    UDLastCalc->SetPosition(f->LastCalcPoint());
    UDFirst->SetPosition(f->FirstPoint());
    UDLast->SetPosition(f->LastPoint());
    // "All" is derived from the two ends, and one open end is not enough: first -1 with last 20
    // leaves the box clear, -1 with -1 ticks it. The positions are set first, so a click event
    // raised by ticking would only write the same -1 values again.
    CBAllCalc->SetChecked(f->FirstCalcPoint() == -1 && f->LastCalcPoint() == -1);
    CBAllDisp->SetChecked(f->FirstPoint() == -1 && f->LastPoint() == -1);
}

// The two check boxes are not read here. They take effect through the -1 positions that their
// click handlers put into the controls.
void TCurveFittingEditor::ApplyControls()
{
    auto* f = dynamic_cast<TCustomFittingFunction*>(Function());
    if (!f) return;
    f->SetPolyDegree(UDDegree->Position());
    f->SetFactor(UDFactor->Position());
    f->SetFirstCalcPoint(UDFirstCalc->Position());
    f->SetLastCalcPoint(UDLastCalc->Position());
    f->SetFirstPoint(UDFirst->Position());
    f->SetLastPoint(UDLast->Position());
}

// Text changes that arrive while the page is not showing do not count as edits, so they leave
// Apply as it is. The five handlers below follow the same rule.
void TCurveFittingEditor::Edit1Change(TObject*) { if (Showing()) EnableApply(); }
void TCurveFittingEditor::Edit2Change(TObject*) { if (Showing()) EnableApply(); }
void TCurveFittingEditor::Edit3Change(TObject*) { if (Showing()) EnableApply(); }
void TCurveFittingEditor::Edit4Change(TObject*) { if (Showing()) EnableApply(); }
void TCurveFittingEditor::Edit5Change(TObject*) { if (Showing()) EnableApply(); }
void TCurveFittingEditor::Edit6Change(TObject*) { if (Showing()) EnableApply(); }

// "All" means every point: both ends -1.
void TCurveFittingEditor::CBAllCalcClick(TObject*)
{
    // Only ticking changes the ends; clearing the box leaves both positions as they are, ready to
    // be edited.
    if (CBAllCalc->Checked()) {
        UDFirstCalc->SetPosition(-1);
        UDLastCalc->SetPosition(-1);
    }
    EnableApply();
}

void TCurveFittingEditor::CBAllDispClick(TObject*)
{
    // Works like CBAllCalcClick, but on the first and last point to display instead of the points
    // used in the calculation.
    if (CBAllDisp->Checked()) {
        UDFirst->SetPosition(-1);
        UDLast->SetPosition(-1);
    }
    EnableApply();
}

void StartFunctionOptionPagesUnit()
{
    // TZebFuncEditor finds an option page by its class name at run time and does not refer to
    // these classes directly, so a new page needs its entry in this list.
    RegisterClasses({&TCompressFuncEditor::StaticClass(), &TADXFuncEditor::StaticClass(),
                     &TMovAveFuncEditor::StaticClass(), &TSmoothFuncEditor::StaticClass(),
                     &TMACDFuncEditor::StaticClass(), &TCLVFuncEditor::StaticClass(),
                     &TMoneyFlowFuncEditor::StaticClass(), &TRVIFuncEditor::StaticClass(),
                     &TAlligatorFuncEditor::StaticClass(), &TBollingerFuncEditor::StaticClass(),
                     &TRMSFuncEditor::StaticClass(), &TExpAveFuncEditor::StaticClass(),
                     &TOBVFuncEditor::StaticClass(), &TCCIFuncEditor::StaticClass(), &TPVOFuncEditor::StaticClass(),
                     &TSubsetFuncEditor::StaticClass(), &TSARFuncEditor::StaticClass(),
                     &TCurveFittingEditor::StaticClass()});
}
