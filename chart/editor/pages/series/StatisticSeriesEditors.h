#pragma once
// The pages of the histogram series and of the error series (error and error bar): colours,
// origin, border and lines; error width, its units and style, and the error pen.
#include "platform/forms/Forms.h"

class TBarSeriesEditor;
class TButtonColor;
class TCheckBox;
class TCustomErrorSeries;
class TEdit;
class THistogramSeries;
class TPageControl;
class TPenDialog;
class TRadioGroup;
class TTabSheet;
class TUpDown;

class THistogramSeriesEditor : public TForm {
    TV_CLASS(THistogramSeriesEditor, TForm)
public:
    explicit THistogramSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BAreaColor = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDTransp = nullptr;
    TCheckBox* CBUseOrigin = nullptr;
    TEdit* EOrigin = nullptr;
    TUpDown* UDOrigin = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabLines = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    THistogramSeries* series_ = nullptr;
    bool updating_ = true;
};

class TErrorSeriesEditor : public TForm {
    TV_CLASS(TErrorSeriesEditor, TForm)
public:
    explicit TErrorSeriesEditor(TComponent* owner);

    TBarSeriesEditor* BarPage() const { return barPage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void SEBarwidthChange(TObject* Sender);
    void RGWidthUnitClick(TObject* Sender);
    void RGStyleClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void BColorClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* SEBarwidth = nullptr;
    TUpDown* UDBarWidth = nullptr;
    TRadioGroup* RGWidthUnit = nullptr;
    TRadioGroup* RGStyle = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    TTabSheet* TabBorder = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomErrorSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    // Error bar series list only the vertical styles, which start at the fourth.
    int styleOffset() const;

    TCustomErrorSeries* series_ = nullptr;
    TBarSeriesEditor* barPage_ = nullptr;  // with free notification
    TPenDialog* borderEditor_ = nullptr;
    bool updating_ = false;
};

void StartStatisticSeriesEditorsUnit();
