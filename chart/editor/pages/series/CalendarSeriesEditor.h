#pragma once
// The page of the calendar series: which parts show, one complete shape editor for each kind of
// cell (days, weekdays, today, Sunday, trailing days, months) and the grid pen.
#include <array>

#include "chart/editor/pages/series/CalendarSeriesEditor.form.h"
#include "chart/editor/SubjectPage.h"

class TCalendarSeries;
class TFormZebShape;
class TPageControl;

class TCalendarSeriesEditor : public TSubjectPage, public TCalendarSeriesEditorControls {
    TV_CLASS(TCalendarSeriesEditor, TSubjectPage)
public:
    explicit TCalendarSeriesEditor(TComponent* owner);

    // The shape editor of cell kind i, in the order days, weekdays, today, Sunday, trailing, months.
    TFormZebShape* CellEditor(int i) const { return cells_[i]; }

    void FormShow(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageControl3Change(TObject* Sender);
    void PageControl4Change(TObject* Sender);
    void PageControl5Change(TObject* Sender);
    void PageControl6Change(TObject* Sender);
    void PageControl7Change(TObject* Sender);

    // The cell pages, in the order of CellEditor.
    std::array<TPageControl*, 6> CellPages{};

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TCalendarSeries* edited() const;
    TCalendarSeries* writable() const;
    void cellPageChange(int i);
    std::array<TFormZebShape*, 6> cells_{};  // freed with their page controls; notified
};

void StartCalendarSeriesEditorUnit();
