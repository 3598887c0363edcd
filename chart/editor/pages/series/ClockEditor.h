#pragma once
// The page of clock series: the polar page with roman or decimal labels, a fixed time through a
// time picker, the three hands (one tab strip rebinding the border and brush editors) and the
// centre symbol.
#include "chart/editor/pages/series/PolarSeriesEditor.h"

class TButtonPen;
class TClockHand;
class TClockSeries;
class TDateTimePicker;
class TTabControl;

class TClockEditor : public TPolarSeriesEditor {
    TV_CLASS(TClockEditor, TPolarSeriesEditor)
public:
    explicit TClockEditor(TComponent* owner);

    TDateTimePicker* TimePicker() const { return picker_; }

    void ClockCreate(TObject* Sender);
    void ClockShow(TObject* Sender);
    void ClockPageChange(TObject* Sender);
    void CBRomanClick(TObject* Sender);
    void CBCustomClick(TObject* Sender);
    void DateTimePicker1Change(TObject* Sender);
    void TabControl1Change(TObject* Sender);
    void CBHandVisibleClick(TObject* Sender);
    void TBSizeChange(TObject* Sender);
    void TBArrowChange(TObject* Sender);
    void TBWidthChange(TObject* Sender);
    void TBHeightChange(TObject* Sender);
    void PageControl2Change(TObject* Sender);

    TButtonPen* BRadius = nullptr;
    TCheckBox* CBCustom = nullptr;
    TCheckBox* CBRoman = nullptr;
    TTabSheet* TabHands = nullptr;
    TTabSheet* TabCenter = nullptr;
    TTabControl* TabControl1 = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabHandBorder = nullptr;
    TTabSheet* TabHandBrush = nullptr;
    TCheckBox* CBHandVisible = nullptr;
    TTrackBar* TBSize = nullptr;
    TLabel* LabelSize = nullptr;
    TTrackBar* TBArrow = nullptr;
    TLabel* LabelArrow = nullptr;
    TTrackBar* TBWidth = nullptr;
    TLabel* LabelWidth = nullptr;
    TTrackBar* TBHeight = nullptr;
    TLabel* LabelHeight = nullptr;

protected:
    void Loaded() override;

private:
    TClockSeries* clock() const;
    // The hand the tab strip selects.
    TClockHand* hand() const;

    TDateTimePicker* picker_ = nullptr;  // owned by the page
};

void StartClockEditorUnit();
