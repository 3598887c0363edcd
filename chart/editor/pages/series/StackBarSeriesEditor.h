#pragma once
// The "Stack" page of bar series: how the bars of several series share a slot (with a gallery of
// the six ways, built one timer tick after the page shows), the origin and the stack group.
#include "platform/forms/Forms.h"

class TChartGalleryPanel;
class TCheckBox;
class TComboBox;
class TCustomBarSeries;
class TEdit;
class TLabel;
class TTimer;
class TUpDown;

class TStackBarSeriesEditor : public TForm {
    TV_CLASS(TStackBarSeriesEditor, TForm)
public:
    explicit TStackBarSeriesEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBMultiBarChange(TObject* Sender);
    void CBYOriginClick(TObject* Sender);
    void EYOriginChange(TObject* Sender);
    void EGroupChange(TObject* Sender);
    void CBSelfStackPosClick(TObject* Sender);
    void ESelfStackPosChange(TObject* Sender);
    void MultiBarGalleryChangeChart(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    TComboBox* CBMultiBar = nullptr;
    TCheckBox* CBYOrigin = nullptr;
    TEdit* EYOrigin = nullptr;
    TLabel* LGroup = nullptr;
    TEdit* EGroup = nullptr;
    TUpDown* UDGroup = nullptr;
    TCheckBox* CBSelfStackPos = nullptr;
    TLabel* LSelfStackPos = nullptr;
    TEdit* ESelfStackPos = nullptr;
    TChartGalleryPanel* MultiBarGallery = nullptr;
    TTimer* Timer1 = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCustomBarSeries* writable() const { return updating_ ? nullptr : series_; }
    void refreshControls();
    void selectGalleryRow();

    TCustomBarSeries* series_ = nullptr;  // with free notification
    bool updating_ = true;
    bool gallerySelecting_ = false;
};

void StartStackBarSeriesEditorUnit();
