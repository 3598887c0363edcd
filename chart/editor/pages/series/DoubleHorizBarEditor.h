#pragma once
// The double horizontal bar page: split, inversions, the two axis titles and the shared
// horizontal axis; a bar page for each half and a chart editor on the left half's sub-chart.
#include "platform/forms/Forms.h"

class TBarSeriesEditor;
class TChartEditorPanel;
class TCheckBox;
class TComboBox;
class TDoubleHorizBarSeries;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TTrackBar;

class TDoubleHorizBarEditor : public TForm {
    TV_CLASS(TDoubleHorizBarEditor, TForm)
public:
    explicit TDoubleHorizBarEditor(TComponent* owner);

    TChartEditorPanel* ChartEditorPanel1 = nullptr;  // made on the first visit of "Left Chart"

    void FormShow(TObject* Sender);
    void TBSplitChange(TObject* Sender);
    void CBHorizClick(TObject* Sender);
    void CBVertClick(TObject* Sender);
    void ELeftChange(TObject* Sender);
    void ERightChange(TObject* Sender);
    void CBHorizAxisChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTrackBar* TBSplit = nullptr;
    TLabel* LSplit = nullptr;
    TCheckBox* CBHoriz = nullptr;
    TCheckBox* CBVert = nullptr;
    TEdit* ELeft = nullptr;
    TEdit* ERight = nullptr;
    TComboBox* CBHorizAxis = nullptr;
    TTabSheet* TabLeft = nullptr;
    TTabSheet* TabRight = nullptr;
    TTabSheet* TabLeftChart = nullptr;

protected:
    void Loaded() override;

private:
    TDoubleHorizBarSeries* writable() const { return updating_ ? nullptr : series_; }
    void showSplit();

    TDoubleHorizBarSeries* series_ = nullptr;
    bool updating_ = false;
};

void StartDoubleHorizBarEditorUnit();
