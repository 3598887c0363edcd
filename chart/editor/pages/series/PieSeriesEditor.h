#pragma once
// The page of pie series: 3-D look, explosion, total angle, multiple pies and edges; bevel and
// border; grouping of small slices into "Other"; colours and palette; marks; frame and gradient.
// It adds the circled page as the series form's "Circled" tab (or a tab of its own outside a series
// form). Every control writes at once.
#include "platform/forms/Forms.h"

class TButtonColor;
class TCheckBox;
class TCircledSeriesEditor;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TPieSeries;
class TTabSheet;
class TTrackBar;
class TUpDown;

class TPieSeriesEditor : public TForm {
    TV_CLASS(TPieSeriesEditor, TForm)
public:
    explicit TPieSeriesEditor(TComponent* owner);

    TCircledSeriesEditor* CircledPage() const { return circledPage_; }
    // Creates the circled page when the page has none yet.
    void EnsureCircledEditor();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void CBDark3dClick(TObject* Sender);
    void CBPatternsClick(TObject* Sender);
    void SEExpBigChange(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void CBMultipleChange(TObject* Sender);
    void CBEdgeStyleChange(TObject* Sender);
    void TBTranspChange(TObject* Sender);
    void TBBevelChange(TObject* Sender);
    void TBBevelBrightChange(TObject* Sender);
    void CBBevelBorderClick(TObject* Sender);
    void TBDarkChange(TObject* Sender);
    void CBOtherChange(TObject* Sender);
    void EOtherValueChange(TObject* Sender);
    void EOtherLabelChange(TObject* Sender);
    void CBColorEachClick(TObject* Sender);
    void CBPaletteChange(TObject* Sender);
    void CBMarksAutoPositionClick(TObject* Sender);
    void CBVertCenterClick(TObject* Sender);
    void CBMarksInsideClick(TObject* Sender);
    void CBMarksEmptyClick(TObject* Sender);
    void CBRotatedClick(TObject* Sender);
    void CBRotateStyleChange(TObject* Sender);
    void TBLegSizeChange(TObject* Sender);
    void TBBrightChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabOptions = nullptr;
    TCheckBox* CBDark3d = nullptr;
    TCheckBox* CBPatterns = nullptr;
    TEdit* SEExpBig = nullptr;
    TUpDown* UDExpBig = nullptr;
    TEdit* Edit1 = nullptr;
    TUpDown* UDAngleSize = nullptr;
    TComboBox* CBMultiple = nullptr;
    TComboBox* CBEdgeStyle = nullptr;
    TTrackBar* TBTransp = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabPen = nullptr;
    TTrackBar* TBBevel = nullptr;
    TLabel* LBevelPerc = nullptr;
    TTrackBar* TBBevelBright = nullptr;
    TLabel* LBevelBright = nullptr;
    TCheckBox* CBBevelBorder = nullptr;
    TTrackBar* TBDark = nullptr;
    TPageControl* PageControl3 = nullptr;
    TTabSheet* TabGroupLegend = nullptr;
    TComboBox* CBOther = nullptr;
    TEdit* EOtherValue = nullptr;
    TEdit* EOtherLabel = nullptr;
    TCheckBox* CBColorEach = nullptr;
    TButtonColor* BColor = nullptr;
    TComboBox* CBPalette = nullptr;
    TCheckBox* CBMarksAutoPosition = nullptr;
    TCheckBox* CBVertCenter = nullptr;
    TCheckBox* CBMarksInside = nullptr;
    TCheckBox* CBMarksEmpty = nullptr;
    TCheckBox* CBRotated = nullptr;
    TComboBox* CBRotateStyle = nullptr;
    TTrackBar* TBLegSize = nullptr;
    TLabel* LLegSize = nullptr;
    TTabSheet* TabFrame = nullptr;
    TTabSheet* TabGradient = nullptr;
    TTrackBar* TBBright = nullptr;
    TLabel* LBright = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // The series while the page shows and is not loading.
    TPieSeries* writable() const { return updating_ || !Showing() ? nullptr : series_; }
    void enableOther();

    TPieSeries* series_ = nullptr;                 // with free notification
    TCircledSeriesEditor* circledPage_ = nullptr;  // with free notification
    bool updating_ = false;
};

// The page of donut series: the hole size, with the pie page added as the "Donut" tab.
class TDonutSeriesEditor : public TForm {
    TV_CLASS(TDonutSeriesEditor, TForm)
public:
    explicit TDonutSeriesEditor(TComponent* owner);

    TPieSeriesEditor* PiePage() const { return piePage_; }

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void EDonutChange(TObject* Sender);

    TEdit* EDonut = nullptr;
    TUpDown* UDDonut = nullptr;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TPieSeries* series_ = nullptr;           // with free notification
    TPieSeriesEditor* piePage_ = nullptr;    // with free notification
    bool updating_ = false;
};

void StartPieSeriesEditorUnit();
