#pragma once
// The page of the circled gauge series (value, range, angles, needle, labels, ticks, centre, end
// point and dial, with the circled page as the "Circled" tab) and the page of the activity gauge
// (its back colour, with the pie page as the "Activity Gauge" tab).
#include "platform/forms/Forms.h"

class TActivityGauge;
class TButtonColor;
class TButtonPen;
class TCheckBox;
class TComboBox;
class TCircledSeriesEditor;
class TEdit;
class TGaugeSeries;
class TLabel;
class TPageControl;
class TPanel;
class TPieSeriesEditor;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TGaugeSeriesEditor : public TForm {
    TV_CLASS(TGaugeSeriesEditor, TForm)
public:
    explicit TGaugeSeriesEditor(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void Edit8Change(TObject* Sender);
    void Edit9Change(TObject* Sender);
    void Edit10Change(TObject* Sender);
    void TBTotalChange(TObject* Sender);
    void TBRotChange(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void Edit7Change(TObject* Sender);
    void CBHandStyleChange(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBInsideClick(TObject* Sender);
    void Edit11Change(TObject* Sender);
    void Edit4Change(TObject* Sender);
    void Edit3Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Edit5Change(TObject* Sender);
    void RGShapeClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TEdit* Edit8 = nullptr;
    TUpDown* UDValue = nullptr;
    TEdit* Edit9 = nullptr;
    TUpDown* UDMin = nullptr;
    TEdit* Edit10 = nullptr;
    TUpDown* UDMax = nullptr;
    TTrackBar* TBTotal = nullptr;
    TLabel* LTotal = nullptr;
    TTrackBar* TBRot = nullptr;
    TLabel* LRot = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TTabSheet* TabHand = nullptr;
    TPanel* PanelHand = nullptr;
    TEdit* Edit7 = nullptr;
    TUpDown* UDDist = nullptr;
    TComboBox* CBHandStyle = nullptr;
    TTabSheet* TabLabels = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabLabelsFormat = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TEdit* Edit1 = nullptr;
    TCheckBox* CBInside = nullptr;
    TEdit* Edit11 = nullptr;
    TUpDown* UDIncrement = nullptr;
    TTabSheet* TabFont = nullptr;
    TTabSheet* TabTicks = nullptr;
    TEdit* Edit4 = nullptr;
    TUpDown* UpDown3 = nullptr;
    TEdit* Edit3 = nullptr;
    TUpDown* UpDown2 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit5 = nullptr;
    TUpDown* UpDown4 = nullptr;
    TButtonPen* BTicks = nullptr;
    TButtonPen* BMinor = nullptr;
    TTabSheet* TabEndPoint = nullptr;
    TTabSheet* TabCenter = nullptr;
    TTabSheet* TabAxis = nullptr;
    TTabSheet* TabBack = nullptr;
    TPageControl* PageControl3 = nullptr;
    TTabSheet* TabBackFormat = nullptr;
    TRadioGroup* RGShape = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabBrush = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TGaugeSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TGaugeSeries* series_ = nullptr;
    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    bool updating_ = false;
};

class TActivityGaugeSeriesEditor : public TForm {
    TV_CLASS(TActivityGaugeSeriesEditor, TForm)
public:
    explicit TActivityGaugeSeriesEditor(TComponent* owner);

    TPieSeriesEditor* PiePage() const { return piePage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);

    TButtonColor* BBackColor = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPieSeriesEditor* piePage_ = nullptr;  // with free notification
};

void StartCircledGaugeEditorsUnit();
