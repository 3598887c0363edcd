#pragma once
// The pages of the Renko, Kagi and equi-volume series: box size, swing colours and pens, buy and
// sell symbols, fill style, point gap and the volume pointer. Every control writes at once.
#include "platform/forms/Forms.h"

class TButtonColor;
class TCheckBox;
class TComboBox;
class TEdit;
class TEquiVolumeSeries;
class TKagiSeries;
class TLabel;
class TPageControl;
class TRenkoSeries;
class TSeriesPointerEditor;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TRenkoSeriesEditor : public TForm {
    TV_CLASS(TRenkoSeriesEditor, TForm)
public:
    explicit TRenkoSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void EBoxSizeChange(TObject* Sender);
    void CBDraw3DClick(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TEdit* EBoxSize = nullptr;
    TCheckBox* CBDraw3D = nullptr;
    TButtonColor* BUp = nullptr;
    TButtonColor* BDown = nullptr;
    TTrackBar* TBTransp = nullptr;
    TLabel* LTransp = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;

protected:
    void Loaded() override;

private:
    TRenkoSeries* writable() const { return updating_ ? nullptr : series_; }

    TRenkoSeries* series_ = nullptr;
    bool updating_ = false;
};

class TKagiSeriesEditor : public TForm {
    TV_CLASS(TKagiSeriesEditor, TForm)
public:
    explicit TKagiSeriesEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabUp = nullptr;
    TTabSheet* TabDown = nullptr;
    TTabSheet* TabBuy = nullptr;
    TTabSheet* TabSell = nullptr;

protected:
    void Loaded() override;

private:
    TKagiSeries* series_ = nullptr;
};

class TEquiVolumeEditor : public TForm {
    TV_CLASS(TEquiVolumeEditor, TForm)
public:
    explicit TEquiVolumeEditor(TComponent* owner);

    // The "Volume" pointer page this page added (nullptr when none).
    TSeriesPointerEditor* VolumePage() const { return volumePage_; }

    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void CBColorStyleChange(TObject* Sender);
    void EPGapChange(TObject* Sender);

    TButtonColor* BUpColor = nullptr;
    TButtonColor* BDownColor = nullptr;
    TComboBox* CBColorStyle = nullptr;
    TEdit* EPGap = nullptr;
    TUpDown* UDPGap = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TEquiVolumeSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }

    TEquiVolumeSeries* series_ = nullptr;
    TSeriesPointerEditor* volumePage_ = nullptr;  // with free notification
    bool updating_ = false;
};

void StartReversalSeriesEditorsUnit();
