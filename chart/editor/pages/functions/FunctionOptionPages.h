#pragma once
// The option pages of the financial and statistical functions, shown on the function page's
// "Options" tab. Like every option page they load on show and write at "&Apply"; pen buttons and
// pen tabs edit their pen at once, and the money flow page writes its style and colours at once.
#include "chart/editor/pages/functions/BaseFunctionEditor.h"

class TButtonColor;
class TButtonPen;
class TGroupBox;
class TPageControl;
class TRadioButton;
class TTabSheet;
class TUpDown;

class TCompressFuncEditor : public TBaseFunctionEditor {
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

    TRadioButton* RadioDate = nullptr;
    TRadioButton* RadioTime = nullptr;
    TRadioButton* RadioPoints = nullptr;
    TComboBox* CBDatePeriod = nullptr;
    TComboBox* CBTimePeriod = nullptr;
    TEdit* ENum = nullptr;
    TUpDown* UpDown1 = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TADXFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TADXFuncEditor, TBaseFunctionEditor)
public:
    explicit TADXFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* EPeriod = nullptr;
    TUpDown* UDPeriod = nullptr;
    TTabSheet* TabUp = nullptr;
    TTabSheet* TabDown = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TMovAveFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TMovAveFuncEditor, TBaseFunctionEditor)
public:
    explicit TMovAveFuncEditor(TComponent* owner);
    void Edit1Change(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBAlignChange(TObject* Sender);

    TEdit* Edit1 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TComboBox* CBStyle = nullptr;
    TComboBox* CBAlign = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TSmoothFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TSmoothFuncEditor, TBaseFunctionEditor)
public:
    explicit TSmoothFuncEditor(TComponent* owner);
    void CBInterpClick(TObject* Sender);
    void Edit1Change(TObject* Sender);

    TCheckBox* CBInterp = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDFactor = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TMACDFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TMACDFuncEditor, TBaseFunctionEditor)
public:
    explicit TMACDFuncEditor(TComponent* owner);
    void ENumChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);

    TEdit* ENum = nullptr;
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown3 = nullptr;
    TButtonPen* BHistogram = nullptr;
    TButtonPen* BMACD = nullptr;
    TButtonPen* BMACDExp = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TCLVFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TCLVFuncEditor, TBaseFunctionEditor)
public:
    explicit TCLVFuncEditor(TComponent* owner);
    void CBVolumeChange(TObject* Sender);
    void CBAccumulateClick(TObject* Sender);

    TComboBox* CBVolume = nullptr;
    TCheckBox* CBAccumulate = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TMoneyFlowFuncEditor : public TCLVFuncEditor {
    TV_CLASS(TMoneyFlowFuncEditor, TCLVFuncEditor)
public:
    explicit TMoneyFlowFuncEditor(TComponent* owner);
    void FormShow(TObject* Sender) override;
    void CBSeriesStyleChange(TObject* Sender);

    TComboBox* CBSeriesStyle = nullptr;
    TButtonColor* BUpColor = nullptr;
    TButtonColor* BDownColor = nullptr;
    TButtonPen* ButtonPen1 = nullptr;

protected:
    void Loaded() override;
};

class TRVIFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TRVIFuncEditor, TBaseFunctionEditor)
public:
    explicit TRVIFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);

    TEdit* EPeriod = nullptr;
    TUpDown* UDPeriod = nullptr;
    TButtonPen* BSignal = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TAlligatorFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TAlligatorFuncEditor, TBaseFunctionEditor)
public:
    explicit TAlligatorFuncEditor(TComponent* owner);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabJaw = nullptr;
    TTabSheet* TabTeeth = nullptr;
    TTabSheet* TabLips = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
};

class TBollingerFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TBollingerFuncEditor, TBaseFunctionEditor)
public:
    explicit TBollingerFuncEditor(TComponent* owner);
    void ENumChange(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* ENum = nullptr;
    TUpDown* UpDown1 = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TEdit* Edit1 = nullptr;
    TTabSheet* TabUpper = nullptr;
    TTabSheet* TabLower = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

// The period page and whether the root mean square is complete (RMS, standard deviation and
// skewness functions; the AO and AC functions have no such setting).
class TRMSFuncEditor : public TZebFunctionEditor {
    TV_CLASS(TRMSFuncEditor, TZebFunctionEditor)
public:
    explicit TRMSFuncEditor(TComponent* owner);
    void CBCompleteClick(TObject* Sender);

    TCheckBox* CBComplete = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TExpAveFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TExpAveFuncEditor, TBaseFunctionEditor)
public:
    explicit TExpAveFuncEditor(TComponent* owner);
    void Edit1Change(TObject* Sender);
    void CBAlignChange(TObject* Sender);

    TEdit* Edit1 = nullptr;
    TComboBox* CBAlign = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TOBVFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TOBVFuncEditor, TBaseFunctionEditor)
public:
    explicit TOBVFuncEditor(TComponent* owner);
    void CBVolumeChange(TObject* Sender);

    TComboBox* CBVolume = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TCCIFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TCCIFuncEditor, TBaseFunctionEditor)
public:
    explicit TCCIFuncEditor(TComponent* owner);
    void FormCreate(TObject* Sender);
    void EConstChange(TObject* Sender);
    void EPeriodChange(TObject* Sender);

    TEdit* EConst = nullptr;
    TEdit* EPeriod = nullptr;
    TUpDown* UDPeriod = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TPVOFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TPVOFuncEditor, TBaseFunctionEditor)
public:
    explicit TPVOFuncEditor(TComponent* owner);
    void EPeriodChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBPercentClick(TObject* Sender);

    TEdit* EPeriod = nullptr;
    TUpDown* UDPeriod = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDPeriod2 = nullptr;
    TCheckBox* CBPercent = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TSubsetFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TSubsetFuncEditor, TBaseFunctionEditor)
public:
    explicit TSubsetFuncEditor(TComponent* owner);
    void EStartChange(TObject* Sender);
    void EEndChange(TObject* Sender);
    void CBValuesChange(TObject* Sender);

    TEdit* EStart = nullptr;
    TEdit* EEnd = nullptr;
    TComboBox* CBValues = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;

private:
    TChartSeries* hostSeries() const;
};

class TSARFuncEditor : public TBaseFunctionEditor {
    TV_CLASS(TSARFuncEditor, TBaseFunctionEditor)
public:
    explicit TSARFuncEditor(TComponent* owner);
    void EAccelChange(TObject* Sender);
    void EMaxStepChange(TObject* Sender);

    TEdit* EAccel = nullptr;
    TEdit* EMaxStep = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

class TCurveFittingEditor : public TBaseFunctionEditor {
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

    TEdit* Edit1 = nullptr;
    TUpDown* UDDegree = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UDFactor = nullptr;
    TEdit* Edit3 = nullptr;
    TUpDown* UDFirstCalc = nullptr;
    TEdit* Edit4 = nullptr;
    TUpDown* UDLastCalc = nullptr;
    TCheckBox* CBAllCalc = nullptr;
    TEdit* Edit5 = nullptr;
    TUpDown* UDFirst = nullptr;
    TEdit* Edit6 = nullptr;
    TUpDown* UDLast = nullptr;
    TCheckBox* CBAllDisp = nullptr;

protected:
    void Loaded() override;
    void FillControls() override;
    void ApplyControls() override;
};

void StartFunctionOptionPagesUnit();
