#pragma once
// The pages of the series band, series region and Fibonacci tools, over the series selector of the
// series-tool page.
#include "chart/editor/pages/tools/ToolPageBases.h"

class TButton;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TEdit;
class TFibonacciTool;
class TGroupBox;
class TPageControl;
class TRadioGroup;
class TSeriesBandTool;
class TSeriesRegionTool;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TSeriesBandToolEdit : public TSeriesToolEditor {
    TV_CLASS(TSeriesBandToolEdit, TSeriesToolEditor)
public:
    explicit TSeriesBandToolEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeries2Change(TObject* Sender);
    void CBDrawBehindSeriesClick(TObject* Sender);
    void RGConditionClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void EBoundChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TComboFlat* CBSeries2 = nullptr;
    TCheckBox* CBDrawBehindSeries = nullptr;
    TRadioGroup* RGCondition = nullptr;
    TEdit* EBound = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;

protected:
    void Loaded() override;

private:
    TSeriesBandTool* band_ = nullptr;
    bool loading_ = false;
};

class TSeriesRegionEditor : public TSeriesToolEditor {
    TV_CLASS(TSeriesRegionEditor, TSeriesToolEditor)
public:
    explicit TSeriesRegionEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void ELowerChange(TObject* Sender);
    void EUpperChange(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void CBAutoBoundsClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBBehindClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TTabSheet* TabOrigin = nullptr;
    TEdit* ELower = nullptr;
    TEdit* EUpper = nullptr;
    TCheckBox* CBAutoBounds = nullptr;
    TCheckBox* CBUseOrigin = nullptr;
    TEdit* EOrigin = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    TCheckBox* CBBehind = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;

protected:
    void Loaded() override;

private:
    TSeriesRegionTool* region_ = nullptr;
    bool updating_ = true;
};

class TFibonacciEditor : public TSeriesToolEditor {
    TV_CLASS(TFibonacciEditor, TSeriesToolEditor)
public:
    explicit TFibonacciEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBLabelsClick(TObject* Sender);
    void EAngleChange(TObject* Sender);
    void Button2Click(TObject* Sender);
    void ETrendChange(TObject* Sender);
    void ELevelChange(TObject* Sender);
    void ELevelValueChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void BRemoveLevelClick(TObject* Sender);
    void Button3Click(TObject* Sender);

    TComboBox* CBStyle = nullptr;
    TButtonPen* BTrendPen = nullptr;
    TEdit* EXStart = nullptr;
    TEdit* EYStart = nullptr;
    TEdit* EXEnd = nullptr;
    TEdit* EYEnd = nullptr;
    TButton* BRemoveLevel = nullptr;
    TGroupBox* GBLevels = nullptr;
    TUpDown* UDLevel = nullptr;
    TEdit* ELevelValue = nullptr;
    TButtonPen* BLevelPen = nullptr;
    TCheckBox* CBLabels = nullptr;
    TUpDown* UDAngle = nullptr;

protected:
    void Loaded() override;

private:
    void levelControls(int index);

    TFibonacciTool* fibonacci_ = nullptr;
    bool loading_ = false;
};

void RegisterSeriesToolPages();
