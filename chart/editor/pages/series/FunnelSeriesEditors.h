#pragma once
// The pages of the funnel, pyramid and volume pipe series: limits, colours, sizes, transparency
// and the pens and pattern of each. Every control writes at once.
#include "platform/forms/Forms.h"

class TButtonColor;
class TButtonPen;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFunnelSeries;
class TLabel;
class TPageControl;
class TPyramidSeries;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TVolumePipeSeries;

class TFunnelSeriesEditor : public TForm {
    TV_CLASS(TFunnelSeriesEditor, TForm)
public:
    explicit TFunnelSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Button1Click(TObject* Sender);

    TEdit* Edit1 = nullptr;
    TUpDown* DifLimit = nullptr;
    TButtonPen* ButtonPen1 = nullptr;
    TButtonPen* ButtonPen2 = nullptr;
    TButton* Button1 = nullptr;
    TButtonColor* AboveColor = nullptr;
    TButtonColor* WithinColor = nullptr;
    TButtonColor* BelowColor = nullptr;

protected:
    void Loaded() override;

private:
    TFunnelSeries* series_ = nullptr;
    bool updating_ = true;
};

class TPyramidSeriesEditor : public TForm {
    TV_CLASS(TPyramidSeriesEditor, TForm)
public:
    explicit TPyramidSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TButtonColor* BColor = nullptr;
    TCheckBox* CBDefColor = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDSize = nullptr;
    TTrackBar* TBTransp = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TPyramidSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    void refreshDefaultColor();

    TPyramidSeries* series_ = nullptr;
    bool updating_ = true;
};

class TVolumePipeSeriesEditor : public TForm {
    TV_CLASS(TVolumePipeSeriesEditor, TForm)
public:
    explicit TVolumePipeSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void CheckGradientClick(TObject* Sender);
    void CBDirectionChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void TBTranspChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* Edit2 = nullptr;
    TUpDown* UpDown1 = nullptr;
    TCheckBox* CheckGradient = nullptr;
    TComboBox* CBDirection = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabLines = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TVolumePipeSeries* writable() const { return updating_ ? nullptr : series_; }

    TVolumePipeSeries* series_ = nullptr;
    bool updating_ = true;
};

void StartFunnelSeriesEditorsUnit();
