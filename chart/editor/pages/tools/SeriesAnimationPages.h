#pragma once
// The pages of the series-values animation and the expand animation: plain forms whose controls
// write the animation (the form's Tag) at once; the values take effect at the animation's next run.
#include "platform/forms/Forms.h"

class TCheckBox;
class TComboFlat;
class TCustomExpandAnimation;
class TEdit;
class TSeriesAnimation;
class TUpDown;

class TSeriesAnimationEditor : public TForm {
    TV_CLASS(TSeriesAnimationEditor, TForm)
public:
    explicit TSeriesAnimationEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBSeriesChange(TObject* Sender);
    void CBStartMinClick(TObject* Sender);
    void EStartChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBLoopChange(TObject* Sender);

    TComboFlat* CBSeries = nullptr;
    TCheckBox* CBStartMin = nullptr;
    TEdit* EStart = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDEvery = nullptr;
    TComboFlat* CBLoop = nullptr;

protected:
    void Loaded() override;

private:
    TSeriesAnimation* animation_ = nullptr;
    bool loading_ = false;
};

class TExpandAnimationEdit : public TForm {
    TV_CLASS(TExpandAnimationEdit, TForm)
public:
    explicit TExpandAnimationEdit(TComponent* owner);

    void FormShow(TObject* Sender);
    void CBTargetChange(TObject* Sender);
    void CBTriggerChange(TObject* Sender);
    void ESizeByChange(TObject* Sender);

    TComboFlat* CBTarget = nullptr;
    TComboFlat* CBTrigger = nullptr;
    TEdit* ESizeBy = nullptr;
    TUpDown* UDSizeBy = nullptr;

protected:
    void Loaded() override;

private:
    TCustomExpandAnimation* animation_ = nullptr;
    bool loading_ = false;
};

void RegisterSeriesAnimationPages();
