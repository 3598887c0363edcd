#pragma once
// The page of area series: stairs, smoothing, colours, nulls and draw style; a "Stack" tab of its
// own for multiple areas, origin and stack group; the border, pattern, area lines and top. It adds
// the pointer page as the series form's "Point" tab. Every control writes at once.
#include "platform/forms/Forms.h"

class TAreaSeries;
class TButtonColor;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TAreaSeriesEditor : public TForm {
    TV_CLASS(TAreaSeriesEditor, TForm)
public:
    explicit TAreaSeriesEditor(TComponent* owner);

    TAreaSeries* Series() const { return series_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void RGMultiAreaClick(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBStairsClick(TObject* Sender);
    void CBInvStairsClick(TObject* Sender);
    void CBUseOriginClick(TObject* Sender);
    void EOriginChange(TObject* Sender);
    void CBNullsChange(TObject* Sender);
    void CBDark3DClick(TObject* Sender);
    void EGroupChange(TObject* Sender);
    void CBSmoothedClick(TObject* Sender);
    void CBDefColorClick(TObject* Sender);
    void BAreaColorClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void CBDrawStyleChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TCheckBox* CBStairs = nullptr;
    TCheckBox* CBInvStairs = nullptr;
    TCheckBox* CBSmoothed = nullptr;
    TCheckBox* CBDark3D = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BAreaColor = nullptr;
    TCheckBox* CBDefColor = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TComboBox* CBNulls = nullptr;
    TComboBox* CBDrawStyle = nullptr;
    TTabSheet* TabStack = nullptr;
    TRadioGroup* RGMultiArea = nullptr;
    TCheckBox* CBUseOrigin = nullptr;
    TEdit* EOrigin = nullptr;
    TUpDown* UDOrigin = nullptr;
    TEdit* EGroup = nullptr;
    TUpDown* UDGroup = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TTabSheet* TabAreaLines = nullptr;
    TTabSheet* TabAreaTop = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TAreaSeries* writable() const { return updating_ ? nullptr : series_; }
    void enableGroup();

    TAreaSeries* series_ = nullptr;       // with free notification
    TCustomForm* pointerPage_ = nullptr;  // with free notification
    bool updating_ = true;
};

void StartAreaSeriesEditorUnit();
