#pragma once
// The page of clock series: the polar page with roman or decimal labels, a fixed time through a
// time picker, the three hands (one tab strip rebinding the border and brush editors) and the
// centre symbol.
#include "chart/editor/pages/series/ClockEditor.form.h"
#include "chart/editor/pages/series/PolarSeriesEditor.h"

class TClockHand;
class TClockSeries;
class TDateTimePicker;
class TPropertyBindings;

class TClockEditor : public TPolarSeriesEditor, public TClockEditorControls {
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
    void TBSizeChange(TObject* Sender);
    void TBArrowChange(TObject* Sender);
    void TBWidthChange(TObject* Sender);
    void TBHeightChange(TObject* Sender);
    void PageControl2Change(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void SubjectFreed() override;

private:
    TClockSeries* clock() const;
    // The hand the tab strip selects.
    TClockHand* hand() const;

    TDateTimePicker* picker_ = nullptr;  // owned by the page
    TPropertyBindings* handBindings_ = nullptr;  // the hand the tab strip selects
    TClockSeries* handsOf_ = nullptr;            // whose hand that is
};

void StartClockEditorUnit();
