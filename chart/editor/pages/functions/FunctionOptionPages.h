/*
 * Declares a family of editor pages, each joining an editor base class with the control set from
 * its own .form.h. The bases supply the function being edited and the Apply handling, the control
 * sets hold the pointers to the controls, and the pages add event handlers and the overrides that
 * move values. The handlers are public and the overrides protected, as the latter are steps run by
 * the base. Most pages stand directly on TBaseFunctionEditor; the money flow page extends another
 * page, and the RMS page extends TZebFunctionEditor.
 */
#pragma once
// The option pages of the financial and statistical functions, shown on the function page's
// "Options" tab. Like every option page they load on show and write at "&Apply"; pen buttons and
// pen tabs edit their pen at once, and the money flow page writes its style and colours at once.
#include "chart/editor/pages/functions/ADXFuncEditor.form.h"
#include "chart/editor/pages/functions/AlligatorFuncEditor.form.h"
#include "chart/editor/pages/functions/BaseFunctionEditor.h"
#include "chart/editor/pages/functions/BollingerFuncEditor.form.h"
#include "chart/editor/pages/functions/CCIFuncEditor.form.h"
#include "chart/editor/pages/functions/CLVFuncEditor.form.h"
#include "chart/editor/pages/functions/CompressFuncEditor.form.h"
#include "chart/editor/pages/functions/CurveFittingEditor.form.h"
#include "chart/editor/pages/functions/ExpAveFuncEditor.form.h"
#include "chart/editor/pages/functions/MACDFuncEditor.form.h"
#include "chart/editor/pages/functions/MoneyFlowFuncEditor.form.h"
#include "chart/editor/pages/functions/MovAveFuncEditor.form.h"
#include "chart/editor/pages/functions/OBVFuncEditor.form.h"
#include "chart/editor/pages/functions/PVOFuncEditor.form.h"
#include "chart/editor/pages/functions/RMSFuncEditor.form.h"
#include "chart/editor/pages/functions/RVIFuncEditor.form.h"
#include "chart/editor/pages/functions/SARFuncEditor.form.h"
#include "chart/editor/pages/functions/SmoothFuncEditor.form.h"
#include "chart/editor/pages/functions/SubsetFuncEditor.form.h"

// A forward declaration is enough here, since this header only uses the class as a pointer, in the
// result of hostSeries.
class TChartSeries;


// Three radio buttons choose the mode, and each mode has its own input: a date list, a time list
// or a number. Using an input may switch the mode, and choosing a mode moves the focus to its
// input.
class TCompressFuncEditor : public TBaseFunctionEditor, public TCompressFuncEditorControls {
    // The second argument names the direct editor base and has to change along with the base list
    // above.
    TV_CLASS(TCompressFuncEditor, TBaseFunctionEditor)
public:
    explicit TCompressFuncEditor(TComponent* owner);
    void RadioDateClick(TObject* Sender);
    void RadioTimeClick(TObject* Sender);
    void RadioPointsClick(TObject* Sender);
    void CBDatePeriodChange(TObject* Sender);
    void CBTimePeriodChange(TObject* Sender);
    void ENumChange(TObject* Sender);
    void ENumClick(TObject* Sender);


protected:
    // Binds the control pointers inherited from the control set; the handlers and both overrides
    // below use them without a null test.
    void Loaded() override;
    // Function to controls. It leaves the controls alone when the function is of another class.
    void FillControls() override;
    // Controls to function, the exact reverse of FillControls; a setting added to one has to be
    // added to the other.
    void ApplyControls() override;
};

// The period waits for Apply, while the two line pens are edited on tabs that PageControl1Change
// fills when they are opened.
class TADXFuncEditor : public TBaseFunctionEditor, public TADXFuncEditorControls {
    TV_CLASS(TADXFuncEditor, TBaseFunctionEditor)
public:
    explicit TADXFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Offers period and alignment for any function; the style list stands for two flags of the moving
// average class that exclude each other on this page.
class TMovAveFuncEditor : public TBaseFunctionEditor, public TMovAveFuncEditorControls {
    TV_CLASS(TMovAveFuncEditor, TBaseFunctionEditor)
public:
    explicit TMovAveFuncEditor(TComponent* owner);
    void Edit1Change(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBAlignChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Both settings belong to the smoothing function class, so no part of this page works with another
// one.
class TSmoothFuncEditor : public TBaseFunctionEditor, public TSmoothFuncEditorControls {
    TV_CLASS(TSmoothFuncEditor, TBaseFunctionEditor)
public:
    explicit TSmoothFuncEditor(TComponent* owner);
    void CBInterpClick(TObject* Sender);
    void Edit1Change(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Three periods go through Apply; three pen buttons are linked to the function's pens when the
// page is filled.
class TMACDFuncEditor : public TBaseFunctionEditor, public TMACDFuncEditorControls {
    TV_CLASS(TMACDFuncEditor, TBaseFunctionEditor)
public:
    explicit TMACDFuncEditor(TComponent* owner);
    void ENumChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Also the base of TMoneyFlowFuncEditor, so a change to its loading, filling or applying reaches
// that page as well.
class TCLVFuncEditor : public TBaseFunctionEditor, public TCLVFuncEditorControls {
    TV_CLASS(TCLVFuncEditor, TBaseFunctionEditor)
public:
    explicit TCLVFuncEditor(TComponent* owner);
    void CBVolumeChange(TObject* Sender);
    void CBAccumulateClick(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Inherits FillControls and ApplyControls unchanged from TCLVFuncEditor and adds its own part
// through FormShow, Loaded and a handler. It carries two control sets, the inherited one and its
// own.
class TMoneyFlowFuncEditor : public TCLVFuncEditor, public TMoneyFlowFuncEditorControls {
    TV_CLASS(TMoneyFlowFuncEditor, TCLVFuncEditor)
public:
    explicit TMoneyFlowFuncEditor(TComponent* owner);
    // An override, so the base's work at showing happens only if the implementation calls the
    // inherited FormShow.
    void FormShow(TObject* Sender) override;
    void CBSeriesStyleChange(TObject* Sender);


protected:
    void Loaded() override;
};

// One period, written at Apply, and one button linked to the signal pen.
class TRVIFuncEditor : public TBaseFunctionEditor, public TRVIFuncEditorControls {
    TV_CLASS(TRVIFuncEditor, TBaseFunctionEditor)
public:
    explicit TRVIFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Shows the pens of three lines on three tabs. One of them belongs to the output series and the
// other two to the function, so their owners differ.
class TAlligatorFuncEditor : public TBaseFunctionEditor, public TAlligatorFuncEditorControls {
    TV_CLASS(TAlligatorFuncEditor, TBaseFunctionEditor)
public:
    explicit TAlligatorFuncEditor(TComponent* owner);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    // There is no ApplyControls beside it, because the page holds no value that waits for Apply.
    void FillControls() override;
};

// Combines both ways of editing: period, exponential flag and deviation wait for Apply, while the
// two band pens are edited on their tabs.
class TBollingerFuncEditor : public TBaseFunctionEditor, public TBollingerFuncEditorControls {
    TV_CLASS(TBollingerFuncEditor, TBaseFunctionEditor)
public:
    explicit TBollingerFuncEditor(TComponent* owner);
    void ENumChange(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// The period page and whether the root mean square is complete (RMS, standard deviation and
// skewness functions; the AO and AC functions have no such setting).
class TRMSFuncEditor : public TZebFunctionEditor, public TRMSFuncEditorControls {
    TV_CLASS(TRMSFuncEditor, TZebFunctionEditor)
public:
    explicit TRMSFuncEditor(TComponent* owner);
    void CBCompleteClick(TObject* Sender);


protected:
    // These three overrides extend the inherited versions and call them first; leaving out a call
    // would drop the settings of the base page.
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// The weight applies to one function class, the period alignment to any function, so the two are
// filled and written separately.
class TExpAveFuncEditor : public TBaseFunctionEditor, public TExpAveFuncEditorControls {
    TV_CLASS(TExpAveFuncEditor, TBaseFunctionEditor)
public:
    explicit TExpAveFuncEditor(TComponent* owner);
    void Edit1Change(TObject* Sender);
    void CBAlignChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TOBVFuncEditor : public TBaseFunctionEditor, public TOBVFuncEditorControls {
    TV_CLASS(TOBVFuncEditor, TBaseFunctionEditor)
public:
    explicit TOBVFuncEditor(TComponent* owner);
    void CBVolumeChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TCCIFuncEditor : public TBaseFunctionEditor, public TCCIFuncEditorControls {
    TV_CLASS(TCCIFuncEditor, TBaseFunctionEditor)
public:
    explicit TCCIFuncEditor(TComponent* owner);
    // Not marked as an override; it is published by name in the .cpp and sets the starting text of
    // the constant before FillControls loads the stored one.
    void FormCreate(TObject* Sender);
    void EConstChange(TObject* Sender);
    void EPeriodChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Two periods and a percentage flag, all specific to one function class and all written together
// at Apply.
class TPVOFuncEditor : public TBaseFunctionEditor, public TPVOFuncEditorControls {
    TV_CLASS(TPVOFuncEditor, TBaseFunctionEditor)
public:
    explicit TPVOFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBPercentClick(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TSubsetFuncEditor : public TBaseFunctionEditor, public TSubsetFuncEditorControls {
    TV_CLASS(TSubsetFuncEditor, TBaseFunctionEditor)
public:
    explicit TSubsetFuncEditor(TComponent* owner);
    void EStartChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void CBValuesChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;

private:
    // Private and const: a lookup for this page's own methods that hands out a plain pointer.
    TChartSeries* hostSeries() const;
};

class TSARFuncEditor : public TBaseFunctionEditor, public TSARFuncEditorControls {
    TV_CLASS(TSARFuncEditor, TBaseFunctionEditor)
public:
    explicit TSARFuncEditor(TComponent* owner);
    void EAccelChange(TObject* Sender);
    void EMaxStepChange(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// Each of the six edits and two check boxes has a handler of its own, so the form can name them
// one by one.
class TCurveFittingEditor : public TBaseFunctionEditor, public TCurveFittingEditorControls {
    TV_CLASS(TCurveFittingEditor, TBaseFunctionEditor)
public:
    explicit TCurveFittingEditor(TComponent* owner);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void Edit5Change(TObject* Sender);
    void Edit6Change(TObject* Sender);
    void CBAllCalcClick(TObject* Sender);
    void CBAllDispClick(TObject* Sender);


protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

void StartFunctionOptionPagesUnit();
