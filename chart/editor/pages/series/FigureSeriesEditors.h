#pragma once
// The pages of series whose points are figures: the shape (one figure with text between two
// corners), Gantt bars and arrows. Every control writes at once.
#include "platform/forms/Forms.h"

class TArrowSeries;
class TButton;
class TButtonColor;
class TButtonPen;
class TChartShape;
class TCheckBox;
class TComboBox;
class TEdit;
class TGanttSeries;
class TLabel;
class TMemo;
class TPageControl;
class TRadioGroup;
class TScrollBar;
class TSeriesPointerEditor;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TChartShapeEditor : public TForm {
    TV_CLASS(TChartShapeEditor, TForm)
public:
    explicit TChartShapeEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void SEX0Change(TObject* Sender);
    void SEY0Change(TObject* Sender);
    void SEX1Change(TObject* Sender);
    void SEY1Change(TObject* Sender);
    void MemoTextChange(TObject* Sender);
    void RGAlignClick(TObject* Sender);
    void RGVertAlignClick(TObject* Sender);
    void CBTransClick(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBUnitsChange(TObject* Sender);
    void CBRoundClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TComboBox* CBStyle = nullptr;
    TButtonColor* BShapeColor = nullptr;
    TCheckBox* CBTrans = nullptr;
    TCheckBox* CBRound = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TMemo* MemoText = nullptr;
    TRadioGroup* RGVertAlign = nullptr;
    TRadioGroup* RGAlign = nullptr;
    TButton* Button1 = nullptr;
    TEdit* SEX0 = nullptr;
    TEdit* SEY0 = nullptr;
    TEdit* SEX1 = nullptr;
    TEdit* SEY1 = nullptr;
    TComboBox* CBUnits = nullptr;
    TTabSheet* TabFont = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TChartShape* writable() const { return updating_ ? nullptr : shape_; }
    // A corner edit's number written through setter; a text that is not a number writes nothing.
    void writePosition(TEdit& edit, void (TChartShape::*setter)(double));

    TChartShape* shape_ = nullptr;
    bool updating_ = true;
};

class TGanttSeriesEditor : public TForm {
    TV_CLASS(TGanttSeriesEditor, TForm)
public:
    explicit TGanttSeriesEditor(TComponent* owner);

    TSeriesPointerEditor* PointerPage() const { return pointerPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SEPointVertSizeChange(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void BColorClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* SEPointVertSize = nullptr;
    TUpDown* UDPointVertSize = nullptr;
    TButtonPen* BConnLines = nullptr;
    TButtonColor* BColor = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TTrackBar* TBTransp = nullptr;
    TTabSheet* TabCallout = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGanttSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TGanttSeries* series_ = nullptr;
    TSeriesPointerEditor* pointerPage_ = nullptr;  // with free notification
    bool updating_ = false;
};

class TArrowSeriesEditor : public TForm {
    TV_CLASS(TArrowSeriesEditor, TForm)
public:
    explicit TArrowSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void SEArrowWidthChange(TObject* Sender);
    void SEArrowHeightChange(TObject* Sender);
    void SBPercentChange(TObject* Sender);
    void ETranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBFill2DClick(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* SEArrowWidth = nullptr;
    TUpDown* UDArrowWidth = nullptr;
    TEdit* SEArrowHeight = nullptr;
    TUpDown* UDArrowHeight = nullptr;
    TScrollBar* SBPercent = nullptr;
    TLabel* LPercent = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BArrowColor = nullptr;
    TEdit* ETransp = nullptr;
    TUpDown* UDTransp = nullptr;
    TCheckBox* CBFill2D = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TArrowSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TArrowSeries* series_ = nullptr;
    bool updating_ = false;
};

void StartFigureSeriesEditorsUnit();
