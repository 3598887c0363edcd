#pragma once
// The pages of the financial standard series: candles (styles and their enabling, colours and
// gradients, sizes, border and high-low lines), high-low areas, and point and figure boxes.
#include "platform/forms/Forms.h"

class TButtonColor;
class TCandleSeries;
class TCheckBox;
class TComboBox;
class TEdit;
class THighLowSeries;
class TLabel;
class TPageControl;
class TPointFigureSeries;
class TRadioGroup;
class TSeriesPointerEditor;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TCandleEditor : public TForm {
    TV_CLASS(TCandleEditor, TForm)
public:
    explicit TCandleEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void SEWidthChange(TObject* Sender);
    void SEDepthChange(TObject* Sender);
    void CBShowOpenClick(TObject* Sender);
    void CBShowCloseClick(TObject* Sender);
    void CBDraw3DClick(TObject* Sender);
    void CBDark3DClick(TObject* Sender);
    void CBColorStyleChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBAutoSizeClick(TObject* Sender);
    void CBRemoveGapsClick(TObject* Sender);
    void CBHighLowColorChange(TObject* Sender);
    void CBBorderColorChange(TObject* Sender);
    void CBInflateClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TRadioGroup* RGStyle = nullptr;
    TCheckBox* CBShowOpen = nullptr;
    TCheckBox* CBShowClose = nullptr;
    TCheckBox* CBDraw3D = nullptr;
    TCheckBox* CBDark3D = nullptr;
    TCheckBox* CBRemoveGaps = nullptr;
    TTrackBar* TBTransp = nullptr;
    TComboBox* CBColorStyle = nullptr;
    TPageControl* PageControl3 = nullptr;
    TTabSheet* TabGradients = nullptr;
    TButtonColor* BUpClose = nullptr;
    TButtonColor* BDownClose = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabUpGradient = nullptr;
    TTabSheet* TabDownGradient = nullptr;
    TEdit* SEWidth = nullptr;
    TUpDown* UDWidth = nullptr;
    TEdit* SEDepth = nullptr;
    TUpDown* UDDepth = nullptr;
    TCheckBox* CBAutoSize = nullptr;
    TCheckBox* CBInflate = nullptr;
    TTabSheet* TabBorder = nullptr;
    TComboBox* CBBorderColor = nullptr;
    TTabSheet* TabHighLow = nullptr;
    TComboBox* CBHighLowColor = nullptr;

protected:
    void Loaded() override;

private:
    // The series while the page shows and is not loading.
    TCandleSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    void refreshEnabling();

    TCandleSeries* series_ = nullptr;
    bool updating_ = false;
};

class THighLowEditor : public TForm {
    TV_CLASS(THighLowEditor, TForm)
public:
    explicit THighLowEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageHighChange(TObject* Sender);
    void PageLowChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TTabSheet* TabHigh = nullptr;
    TPageControl* PageHigh = nullptr;
    TTabSheet* TabHighBorder = nullptr;
    TTabSheet* TabHighPattern = nullptr;
    TTabSheet* TabLow = nullptr;
    TPageControl* PageLow = nullptr;
    TTabSheet* TabLowBorder = nullptr;
    TTabSheet* TabLowPattern = nullptr;
    TTabSheet* TabLines = nullptr;

protected:
    void Loaded() override;

private:
    THighLowSeries* series_ = nullptr;
    bool updating_ = false;
};

class TPointFigureEditor : public TForm {
    TV_CLASS(TPointFigureEditor, TForm)
public:
    explicit TPointFigureEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void EBoxSizeChange(TObject* Sender);
    void EReversalChange(TObject* Sender);

    TEdit* EBoxSize = nullptr;
    TEdit* EReversal = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPointFigureSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TPointFigureSeries* series_ = nullptr;
    TSeriesPointerEditor* upPage_ = nullptr;    // with free notification
    TSeriesPointerEditor* downPage_ = nullptr;  // with free notification
    bool updating_ = false;
};

void StartFinancialSeriesEditorsUnit();
