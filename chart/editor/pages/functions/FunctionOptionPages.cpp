/*
 * Implements option pages that move settings between a chart function and the controls of a form.
 * On each page Loaded binds the controls, FillControls copies the function's values into them,
 * change handlers enable Apply, and ApplyControls, where a page has one, writes the values back.
 * Function() is typed as the general function class, so settings of a particular class are reached
 * through As, which gives null for another class. Pens take a separate path: they are linked to
 * buttons or edited in tabs that are filled on first visit, and no ApplyControls here writes them.
 */
#include "chart/editor/pages/functions/FunctionOptionPages.h"

#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/ZebSpline.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/functions/BaseSourceEditor.h"
#include "chart/functions/CompressFunction.h"
#include "chart/functions/FinancialFunctions.h"
#include "chart/functions/MovingAverages.h"
#include "chart/functions/OscillatorFunctions.h"
#include "chart/functions/PriceVolumeFunctions.h"
#include "chart/functions/StatisticsFunctions.h"
#include "chart/series/CustomSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Strings.h"

namespace {

// The first six compressions are by date, the rest by time.
constexpr int TimeCompressions = 6;

// A checked downcast: null for a null function or one of another class. Callers use the null to
// skip the settings that the function does not have.
template <class F>
F* As(TZebFunction* function)
{
    return dynamic_cast<F*>(function);
}

// A pen tab filled on its first visit; its pen is edited at once.
void FillPenTab(TTabSheet* tab, TPen* pen)
{
    // An embedded editor leaves controls on the tab, so a count of zero marks a tab not yet
    // visited. Without the test each return to the tab would embed another editor. A null tab or
    // pen does nothing.
    if (tab && pen && tab->ControlCount() == 0) EmbedPenEditor(pen, *tab);
}

}  // namespace

// ---- compression ----

TV_PUBLISHED(TCompressFuncEditor)
{
    // Handlers are published under text names, so renaming a method means checking its string here
    // and wherever that name is used.
    Method("RadioDateClick", &TCompressFuncEditor::RadioDateClick);
    Method("RadioTimeClick", &TCompressFuncEditor::RadioTimeClick);
    Method("RadioPointsClick", &TCompressFuncEditor::RadioPointsClick);
    Method("CBDatePeriodChange", &TCompressFuncEditor::CBDatePeriodChange);
    Method("CBTimePeriodChange", &TCompressFuncEditor::CBTimePeriodChange);
    Method("ENumChange", &TCompressFuncEditor::ENumChange);
    Method("ENumClick", &TCompressFuncEditor::ENumClick);
}

// The string names the form description to load and equals the class name, a pairing that every
// page here keeps.
TCompressFuncEditor::TCompressFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TCompressFuncEditor");
}

void TCompressFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    // Loaded can run after the base's description and before this page's own. A control that
    // belongs to this page alone tells the two apart, and binding waits until it exists.
    if (!FindComponent("RadioDate")) return;
    TCompressFuncEditorControls::FindControls(*this);
}

// Shows one of three exclusive modes: by number of points, by time or by date. A nonzero period
// means points and wins over the stored compression.
void TCompressFuncEditor::FillControls()
{
    auto* f = As<TCompressFunction>(Function());
    if (!f) return;
    // Both combos get a first entry, so the one whose mode is not active still has a valid
    // selection if the user switches to it.
    CBDatePeriod->SetItemIndex(0);
    CBTimePeriod->SetItemIndex(0);
    if (f->Period() != 0) {
        UpDown1->SetPosition(RoundHalfEven(f->Period()));
        RadioPoints->SetChecked(true);
    } else if (f->Compress() >= TimeCompressions) {
        // Compress values from 6 up belong to the time list: a value of 8 selects time entry 8 - 6
        // = 2, while a value of 2 selects date entry 2 in the branch below.
        CBTimePeriod->SetItemIndex(f->Compress() - TimeCompressions);
        RadioTime->SetChecked(true);
    } else {
        CBDatePeriod->SetItemIndex(f->Compress());
        RadioDate->SetChecked(true);
    }
}

void TCompressFuncEditor::ApplyControls()
{
    auto* f = As<TCompressFunction>(Function());
    if (!f) return;
    // The reverse of the mapping in FillControls: date entry 2 gives 2, time entry 2 gives 2 + 6 =
    // 8. In points mode the time entry is stored as well, but the nonzero period decides when the
    // page is filled again.
    const int compress = RadioDate->Checked() ? CBDatePeriod->ItemIndex() : CBTimePeriod->ItemIndex() + TimeCompressions;
    // A date combo without a selection gives -1, which max raises to 0, the first date
    // compression.
    f->SetCompress(static_cast<TCompressionPeriod>(std::max(0, compress)));
    // The period is written in every mode. Zero stands for compression by date or time, any other
    // value for a number of points.
    f->SetPeriod(UpDown1->Position());
}

void TCompressFuncEditor::RadioDateClick(TObject*)
{
    // The point count is reset because Apply stores it as the period, and a nonzero period would
    // bring the page back in points mode.
    UpDown1->SetPosition(0);
    if (CBDatePeriod->CanFocus()) CBDatePeriod->SetFocus();
    EnableApply();
}

void TCompressFuncEditor::RadioTimeClick(TObject*)
{
    // Reset for the same reason as in RadioDateClick: only a period of 0 lets the time compression
    // be shown again.
    UpDown1->SetPosition(0);
    if (CBTimePeriod->CanFocus()) CBTimePeriod->SetFocus();
    EnableApply();
}

void TCompressFuncEditor::RadioPointsClick(TObject*)
{
    // The count is kept here, unlike in the date and time handlers, since in this mode it is the
    // setting itself.
    if (ENum->CanFocus()) ENum->SetFocus();
    EnableApply();
}

void TCompressFuncEditor::CBDatePeriodChange(TObject*)
{
    // Picking a period implies its mode, so the radio button follows the combo; ApplyControls
    // reads that button to decide which combo counts.
    RadioDate->SetChecked(true);
    EnableApply();
}

void TCompressFuncEditor::CBTimePeriodChange(TObject*)
{
    RadioTime->SetChecked(true);
    EnableApply();
}

void TCompressFuncEditor::ENumChange(TObject*) { EnableApply(); }

void TCompressFuncEditor::ENumClick(TObject*)
{
    RadioPoints->SetChecked(true);
    EnableApply();
}

// ---- ADX ----

TV_PUBLISHED(TADXFuncEditor)
{
    Method("EPeriodChange", &TADXFuncEditor::EPeriodChange);
    Method("PageControl1Change", &TADXFuncEditor::PageControl1Change);
}

TADXFuncEditor::TADXFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TADXFuncEditor"); }

void TADXFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("EPeriod")) return;
    TADXFuncEditorControls::FindControls(*this);
}

// Period belongs to the general function class, so no cast is needed, but a function has to be set
// before this runs. The up-down takes a whole number, hence the rounding.
void TADXFuncEditor::FillControls() { UDPeriod->SetPosition(RoundHalfEven(Function()->Period())); }

void TADXFuncEditor::ApplyControls() { Function()->SetPeriod(UDPeriod->Position()); }

void TADXFuncEditor::EPeriodChange(TObject*)
{
    // Changes made before the page is on screen, such as the first filling, do not enable Apply.
    if (Showing()) EnableApply();
}

// Fills the pen tab just opened. Pens belong to TADXFunction, so for another class the tabs stay
// empty while the period still works.
void TADXFuncEditor::PageControl1Change(TObject*)
{
    auto* f = As<TADXFunction>(Function());
    if (!f) return;
    // Comparing with the active page delays each pen editor until its tab is opened; FillPenTab
    // makes later visits do nothing.
    if (PageControl1->ActivePage() == TabUp) FillPenTab(TabUp, f->UpLinePen());
    if (PageControl1->ActivePage() == TabDown) FillPenTab(TabDown, f->DownLinePen());
}

// ---- moving average ----

TV_PUBLISHED(TMovAveFuncEditor)
{
    Method("Edit1Change", &TMovAveFuncEditor::Edit1Change);
    Method("CBStyleChange", &TMovAveFuncEditor::CBStyleChange);
    Method("CBAlignChange", &TMovAveFuncEditor::CBAlignChange);
}

TMovAveFuncEditor::TMovAveFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TMovAveFuncEditor");
}

void TMovAveFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CBStyle")) return;
    TMovAveFuncEditorControls::FindControls(*this);
}

// Period and alignment are read from any function; the style needs a TMovingAverageFunction and
// falls back to entry 0 without one.
void TMovAveFuncEditor::FillControls()
{
    UpDown1->SetPosition(RoundHalfEven(Function()->Period()));
    auto* f = As<TMovingAverageFunction>(Function());
    // Two flags become one choice: entry 1 for Weighted, entry 2 for WeightedIndex, entry 0 for
    // neither. If both are set, Weighted wins and entry 1 is shown.
    CBStyle->SetItemIndex(f && f->Weighted() ? 1 : f && f->WeightedIndex() ? 2 : 0);
    // The enum value is used as the list index, so the combo's entries have to keep the order of
    // TFunctionPeriodAlign.
    CBAlign->SetItemIndex(static_cast<int>(Function()->PeriodAlign()));
}

void TMovAveFuncEditor::ApplyControls()
{
    Function()->SetPeriod(UpDown1->Position());
    // Without a selection the index is -1, which is no alignment; the function then keeps its own.
    if (CBAlign->ItemIndex() >= 0) Function()->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
    if (auto* f = As<TMovingAverageFunction>(Function())) {
        // Both flags are written each time, so at most one ends up true: entry 2 gives false and
        // true, entry 0 clears both.
        f->SetWeighted(CBStyle->ItemIndex() == 1);
        f->SetWeightedIndex(CBStyle->ItemIndex() == 2);
    }
}

void TMovAveFuncEditor::Edit1Change(TObject*) { EnableApply(); }
void TMovAveFuncEditor::CBStyleChange(TObject*) { EnableApply(); }
void TMovAveFuncEditor::CBAlignChange(TObject*) { EnableApply(); }

// ---- smoothing ----

TV_PUBLISHED(TSmoothFuncEditor)
{
    Method("CBInterpClick", &TSmoothFuncEditor::CBInterpClick);
    Method("Edit1Change", &TSmoothFuncEditor::Edit1Change);
}

TSmoothFuncEditor::TSmoothFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TSmoothFuncEditor");
}

void TSmoothFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CBInterp")) return;
    TSmoothFuncEditorControls::FindControls(*this);
}

// For a function of another class the controls keep what they had, and ApplyControls writes
// nothing either.
void TSmoothFuncEditor::FillControls()
{
    if (auto* f = As<TSmoothingFunction>(Function())) {
        CBInterp->SetChecked(f->Interpolate());
        UDFactor->SetPosition(f->Factor());
    }
}

void TSmoothFuncEditor::ApplyControls()
{
    if (auto* f = As<TSmoothingFunction>(Function())) {
        // Interpolation and factor are set one after the other on the same function; neither value
        // is checked here.
        f->SetInterpolate(CBInterp->Checked());
        f->SetFactor(UDFactor->Position());
    }
}

void TSmoothFuncEditor::CBInterpClick(TObject*) { EnableApply(); }
void TSmoothFuncEditor::Edit1Change(TObject*) { EnableApply(); }

// ---- MACD ----

TV_PUBLISHED(TMACDFuncEditor)
{
    Method("ENumChange", &TMACDFuncEditor::ENumChange);
    Method("Edit1Change", &TMACDFuncEditor::Edit1Change);
    Method("Edit2Change", &TMACDFuncEditor::Edit2Change);
}

TMACDFuncEditor::TMACDFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TMACDFuncEditor"); }

void TMACDFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("BMACD")) return;
    TMACDFuncEditorControls::FindControls(*this);
}

// Loads the three periods and links the pen buttons. With another class of function the buttons
// are left unlinked.
void TMACDFuncEditor::FillControls()
{
    auto* f = As<TMACDFunction>(Function());
    if (!f) return;
    UpDown1->SetPosition(RoundHalfEven(f->Period()));
    UpDown2->SetPosition(RoundHalfEven(f->Period2()));
    UpDown3->SetPosition(f->Period3());
    // The buttons get the function's own pens, not copies held by the page, which is why
    // ApplyControls has no pens to write.
    BHistogram->LinkPen(f->HistogramPen());
    BMACD->LinkPen(f->MACDPen());
    BMACDExp->LinkPen(f->MACDExpPen());
}

void TMACDFuncEditor::ApplyControls()
{
    auto* f = As<TMACDFunction>(Function());
    if (!f) return;
    // The up-downs are paired with Period, Period2 and Period3 in the same order as in
    // FillControls; a change to one method has to be made in the other.
    f->SetPeriod(UpDown1->Position());
    f->SetPeriod2(UpDown2->Position());
    f->SetPeriod3(UpDown3->Position());
}

void TMACDFuncEditor::ENumChange(TObject*) { EnableApply(); }
void TMACDFuncEditor::Edit1Change(TObject*) { EnableApply(); }
void TMACDFuncEditor::Edit2Change(TObject*) { EnableApply(); }

// ---- RVI ----

TV_PUBLISHED(TRVIFuncEditor) { Method("EPeriodChange", &TRVIFuncEditor::EPeriodChange); }

TRVIFuncEditor::TRVIFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TRVIFuncEditor"); }

void TRVIFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("BSignal")) return;
    TRVIFuncEditorControls::FindControls(*this);
}

void TRVIFuncEditor::FillControls()
{
    UDPeriod->SetPosition(RoundHalfEven(Function()->Period()));
    // The period above works for any function, but only TRVIFunction has a signal pen to link.
    if (auto* f = As<TRVIFunction>(Function())) BSignal->LinkPen(f->SignalPen());
}

void TRVIFuncEditor::ApplyControls() { Function()->SetPeriod(UDPeriod->Position()); }

void TRVIFuncEditor::EPeriodChange(TObject*)
{
    // As on the ADX page, a change while the page is not showing does not count as an edit.
    if (Showing()) EnableApply();
}

// ---- alligator ----

TV_PUBLISHED(TAlligatorFuncEditor) { Method("PageControl1Change", &TAlligatorFuncEditor::PageControl1Change); }

TAlligatorFuncEditor::TAlligatorFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TAlligatorFuncEditor");
}

void TAlligatorFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("TabJaw")) return;
    TAlligatorFuncEditorControls::FindControls(*this);
}

// The jaw is the function's own series: a line-type series offers its pen, another hides the tab.
void TAlligatorFuncEditor::FillControls()
{
    auto* jaw = dynamic_cast<TCustomSeries*>(Function()->OutputSeries());
    TabJaw->SetTabVisible(jaw != nullptr);
    // Opens on the jaw when its tab is visible, otherwise on the teeth, so that a hidden tab is
    // never made the active page.
    PageControl1->SetActivePage(jaw ? TabJaw : TabTeeth);
    // Called directly so that the first tab gets its pen editor without waiting for the user to
    // change tabs.
    PageControl1Change(PageControl1);
}

// Embeds the pen editor of the active tab only. The page has no ApplyControls of its own, as
// everything it offers is a pen.
void TAlligatorFuncEditor::PageControl1Change(TObject*)
{
    auto* f = As<TAlligatorFunction>(Function());
    if (!f) return;
    TTabSheet* page = PageControl1->ActivePage();
    if (page == TabJaw) {
        // The output series is cast again because the function may have one without a line pen;
        // the tab then stays empty.
        if (auto* jaw = dynamic_cast<TCustomSeries*>(f->OutputSeries())) FillPenTab(TabJaw, jaw->LinePen());
    } else if (page == TabTeeth) {
        FillPenTab(TabTeeth, f->TeethPen());
    } else if (page == TabLips) {
        FillPenTab(TabLips, f->LipsPen());
    }
}

// ---- Bollinger ----

TV_PUBLISHED(TBollingerFuncEditor)
{
    Method("ENumChange", &TBollingerFuncEditor::ENumChange);
    Method("CheckBox1Click", &TBollingerFuncEditor::CheckBox1Click);
    Method("Edit1Change", &TBollingerFuncEditor::Edit1Change);
    Method("PageControl1Change", &TBollingerFuncEditor::PageControl1Change);
}

TBollingerFuncEditor::TBollingerFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TBollingerFuncEditor");
}

void TBollingerFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CheckBox1")) return;
    TBollingerFuncEditorControls::FindControls(*this);
}

void TBollingerFuncEditor::FillControls()
{
    auto* f = As<TBollingerFunction>(Function());
    if (!f) return;
    UpDown1->SetPosition(RoundHalfEven(f->Period()));
    CheckBox1->SetChecked(f->Exponential());
    // The deviation may have a fraction, so it goes through a text edit and not through an up-down
    // as the period does.
    Edit1->SetText(FloatToStr(f->Deviation()));
}

void TBollingerFuncEditor::ApplyControls()
{
    auto* f = As<TBollingerFunction>(Function());
    if (!f) return;
    // Read before the first setter, so if the text is refused with an exception the function keeps
    // all its old settings instead of taking only some of the new ones.
    const double deviation = NumberOf(*Edit1, "Deviation");
    f->SetPeriod(UpDown1->Position());
    f->SetExponential(CheckBox1->Checked());
    f->SetDeviation(deviation);
}

void TBollingerFuncEditor::ENumChange(TObject*) { EnableApply(); }
void TBollingerFuncEditor::CheckBox1Click(TObject*) { EnableApply(); }
void TBollingerFuncEditor::Edit1Change(TObject*) { EnableApply(); }

// The two band pens come from TBollingerFunction; a tab gets its editor when it first becomes
// active, and other tabs are ignored.
void TBollingerFuncEditor::PageControl1Change(TObject*)
{
    auto* f = As<TBollingerFunction>(Function());
    if (!f) return;
    if (PageControl1->ActivePage() == TabUpper) FillPenTab(TabUpper, f->UpperBandPen());
    if (PageControl1->ActivePage() == TabLower) FillPenTab(TabLower, f->LowBandPen());
}

// ---- RMS and its kin ----

TV_PUBLISHED(TRMSFuncEditor) { Method("CBCompleteClick", &TRMSFuncEditor::CBCompleteClick); }

// Built on TZebFunctionEditor rather than TBaseFunctionEditor, so the methods below call that
// class first and add only the Complete setting.
TRMSFuncEditor::TRMSFuncEditor(TComponent* owner) : TZebFunctionEditor(owner) { InitEditorForm(*this, "TRMSFuncEditor"); }

void TRMSFuncEditor::Loaded()
{
    TZebFunctionEditor::Loaded();
    // There is no FindComponent test here: binding goes through FindPresentControls, not the
    // FindControls used by the other pages, at every call of Loaded.
    TRMSFuncEditorControls::FindPresentControls(*this);
}

void TRMSFuncEditor::FillControls()
{
    TZebFunctionEditor::FillControls();
    // Three classes have a Complete setting, and each is tried in turn. For any other function no
    // branch is taken and the check box stays as it is.
    if (auto* f = As<TRMSFunction>(Function()))
        CBComplete->SetChecked(f->Complete());
    else if (auto* d = As<TStdDeviationFunction>(Function()))
        CBComplete->SetChecked(d->Complete());
    else if (auto* s = As<TSkewnessFunction>(Function()))
        CBComplete->SetChecked(s->Complete());
}

// Skewness is written too, so that the page and the stored chart agree.
void TRMSFuncEditor::ApplyControls()
{
    // The inherited settings are written first; the chain then has to name the same classes as
    // FillControls, or a value would be shown and not stored.
    TZebFunctionEditor::ApplyControls();
    if (auto* f = As<TRMSFunction>(Function()))
        f->SetComplete(CBComplete->Checked());
    else if (auto* d = As<TStdDeviationFunction>(Function()))
        d->SetComplete(CBComplete->Checked());
    else if (auto* s = As<TSkewnessFunction>(Function()))
        s->SetComplete(CBComplete->Checked());
}

void TRMSFuncEditor::CBCompleteClick(TObject*) { EnableApply(); }

// ---- exponential average ----

TV_PUBLISHED(TExpAveFuncEditor)
{
    Method("Edit1Change", &TExpAveFuncEditor::Edit1Change);
    Method("CBAlignChange", &TExpAveFuncEditor::CBAlignChange);
}

TExpAveFuncEditor::TExpAveFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner)
{
    InitEditorForm(*this, "TExpAveFuncEditor");
}

void TExpAveFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CBAlign")) return;
    TExpAveFuncEditorControls::FindControls(*this);
}

void TExpAveFuncEditor::FillControls()
{
    // The weight exists only in TExpAverageFunction; the alignment below is common to all
    // functions and is always shown.
    if (auto* f = As<TExpAverageFunction>(Function())) Edit1->SetText(FloatToStr(f->Weight()));
    CBAlign->SetItemIndex(static_cast<int>(Function()->PeriodAlign()));
}

void TExpAveFuncEditor::ApplyControls()
{
    // The weight comes first: if its text is refused with an exception, the alignment has not been
    // changed either.
    if (auto* f = As<TExpAverageFunction>(Function())) f->SetWeight(NumberOf(*Edit1, "Weight"));
    // An index of -1 means nothing is selected and leaves the alignment as it is.
    if (CBAlign->ItemIndex() >= 0) Function()->SetPeriodAlign(static_cast<TFunctionPeriodAlign>(CBAlign->ItemIndex()));
}

void TExpAveFuncEditor::Edit1Change(TObject*) { EnableApply(); }
void TExpAveFuncEditor::CBAlignChange(TObject*) { EnableApply(); }

// ---- CCI ----

TV_PUBLISHED(TCCIFuncEditor)
{
    Method("FormCreate", &TCCIFuncEditor::FormCreate);
    Method("EConstChange", &TCCIFuncEditor::EConstChange);
    Method("EPeriodChange", &TCCIFuncEditor::EPeriodChange);
}

TCCIFuncEditor::TCCIFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TCCIFuncEditor"); }

void TCCIFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("EConst")) return;
    TCCIFuncEditorControls::FindControls(*this);
}

// Gives the constant a starting value of 0.015. FillControls replaces it with the stored one for a
// TCCIFunction; with another function 0.015 stays in the edit.
void TCCIFuncEditor::FormCreate(TObject*) { EConst->SetText(FloatToStr(0.015)); }

void TCCIFuncEditor::FillControls()
{
    if (auto* f = As<TCCIFunction>(Function())) EConst->SetText(FloatToStr(f->Constant()));
    // Placed outside the cast, as every function has a period; this makes a function a
    // precondition of filling the page.
    UDPeriod->SetPosition(RoundHalfEven(Function()->Period()));
}

void TCCIFuncEditor::ApplyControls()
{
    // The constant is parsed before the period is written, so a refused text leaves both settings
    // untouched.
    if (auto* f = As<TCCIFunction>(Function())) f->SetConstant(NumberOf(*EConst, "Constant"));
    Function()->SetPeriod(UDPeriod->Position());
}

void TCCIFuncEditor::EConstChange(TObject*) { EnableApply(); }
void TCCIFuncEditor::EPeriodChange(TObject*) { EnableApply(); }

// ---- PVO ----

TV_PUBLISHED(TPVOFuncEditor)
{
    Method("EPeriodChange", &TPVOFuncEditor::EPeriodChange);
    Method("Edit1Change", &TPVOFuncEditor::Edit1Change);
    Method("CBPercentClick", &TPVOFuncEditor::CBPercentClick);
}

TPVOFuncEditor::TPVOFuncEditor(TComponent* owner) : TBaseFunctionEditor(owner) { InitEditorForm(*this, "TPVOFuncEditor"); }

void TPVOFuncEditor::Loaded()
{
    TBaseFunctionEditor::Loaded();
    if (!FindComponent("CBPercent")) return;
    TPVOFuncEditorControls::FindControls(*this);
}

void TPVOFuncEditor::FillControls()
{
    // All three settings are handled under one cast, so for another class the page neither shows
    // nor writes anything.
    auto* f = As<TPVOFunction>(Function());
    if (!f) return;
    UDPeriod->SetPosition(RoundHalfEven(f->Period()));
    UDPeriod2->SetPosition(f->Period2());
    CBPercent->SetChecked(f->Percentage());
}

void TPVOFuncEditor::ApplyControls()
{
    auto* f = As<TPVOFunction>(Function());
    if (!f) return;
    // Writes the same three settings that FillControls reads. The values of the two periods are
    // not compared with each other here.
    f->SetPeriod(UDPeriod->Position());
    f->SetPeriod2(UDPeriod2->Position());
    f->SetPercentage(CBPercent->Checked());
}

// Like the two handlers below, it only enables Apply; the function is not changed until
// ApplyControls runs.
void TPVOFuncEditor::EPeriodChange(TObject*) { EnableApply(); }
void TPVOFuncEditor::Edit1Change(TObject*) { EnableApply(); }
void TPVOFuncEditor::CBPercentClick(TObject*) { EnableApply(); }
