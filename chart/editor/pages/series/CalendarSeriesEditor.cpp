/*
 * Ties a calendar series page to its series, whose six kinds of cell each get a set of shape
 * editor pages. One index from 0 to 5 links the tab control in CellPages, the editor in cells_ and
 * the shape taken from the series, so the three orders must agree. Loaded finds the tab controls
 * and binds the simple boxes, FormShow builds the editors once and binds them to the shapes on
 * each show, and the tab handlers pass changes on by index.
 */
#include "chart/editor/pages/series/CalendarSeriesEditor.h"

#include "chart/canvas/ZebPen.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"

TV_PUBLISHED(TCalendarSeriesEditor)
{
    Method("FormShow", &TCalendarSeriesEditor::FormShow);
    Method("CheckBox1Click", &TCalendarSeriesEditor::CheckBox1Click);
    Method("CheckBox2Click", &TCalendarSeriesEditor::CheckBox2Click);
    Method("PageControl1Change", &TCalendarSeriesEditor::PageControl1Change);
    Method("PageControl2Change", &TCalendarSeriesEditor::PageControl2Change);
    Method("PageControl3Change", &TCalendarSeriesEditor::PageControl3Change);
    Method("PageControl4Change", &TCalendarSeriesEditor::PageControl4Change);
    Method("PageControl5Change", &TCalendarSeriesEditor::PageControl5Change);
    Method("PageControl6Change", &TCalendarSeriesEditor::PageControl6Change);
    Method("PageControl7Change", &TCalendarSeriesEditor::PageControl7Change);
}

TCalendarSeriesEditor::TCalendarSeriesEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TCalendarSeriesEditor");
}

TCalendarSeries* TCalendarSeriesEditor::edited() const { return dynamic_cast<TCalendarSeries*>(Subject()); }

void TCalendarSeriesEditor::Loaded()
{
    TSubjectPage::Loaded();
    TCalendarSeriesEditorControls::FindControls(*this);
    // Days, weekdays, today, Sunday, trailing, months: the order the editors reload in.
    const char* names[] = {"PageControl2", "PageControl3", "PageControl4",
                           "PageControl5", "PageControl6", "PageControl7"};
    // PageControl2 lands in slot 0 and PageControl7 in slot 5; FormShow and the tab handlers count
    // on that.
    for (int i = 0; i < 6; ++i) FindFormComponent(*this, CellPages[i], names[i]);
    // A dotted name leads through a part of the series: this one is the Visible property of its
    // WeekDays.
    Bindings().Bind(CBWeekDays, "WeekDays.Visible");
    Bindings().Bind(CBWeekUpper, "WeekDays.UpperCase");
    Bindings().Bind(CBTrailing, "Trailing.Visible");
    Bindings().Bind(CBToday, "Today.Visible");
    Bindings().Bind(CBMonths, "Months.Visible");
    Bindings().Bind(CBMonthUpper, "Months.UpperCase");
    // Upper case is drawn text only: the cells do not repaint for it themselves.
    Bindings().OnWritten = [this] {
        if (edited()) edited()->InvalidateChart();
    };
}

void TCalendarSeriesEditor::Notification(TComponent* component, TOperation operation)
{
    TSubjectPage::Notification(component, operation);
    if (operation != opRemove) return;
    // A destroyed editor leaves an empty slot, which cellPageChange skips and the next FormShow
    // fills again.
    for (auto& cell : cells_)
        if (cell == component) cell = nullptr;
}

void TCalendarSeriesEditor::FormShow(TObject*)
{
    auto* series = TaggedSubject<TCalendarSeries>();
    // Without a calendar series there are no shapes to edit, so the rest, the localizing included,
    // is left out.
    if (!series) return;
    // This list must keep the order of the names in Loaded, or a tab would edit another cell's
    // shape.
    TZebCustomShape* shapes[] = {series->Days(),    series->WeekDays(), series->Today(),
                                 series->Sunday(), series->Trailing(), series->Months()};
    for (int i = 0; i < 6; ++i) {
        // Editors from an earlier show are kept, so showing the page again adds no second set of
        // tabs.
        if (!cells_[i]) {
            cells_[i] = AddShapeEditorPages(*CellPages[i], shapes[i]);
            cells_[i]->FreeNotification(this);
        }
    }
    ReadSubject(series, [&] {
        // The boxes show what is on the chart: a hidden series or one without chart has no buttons.
        TSpeedButton* previous = series->PreviousButton();
        TSpeedButton* next = series->NextButton();
        CBPrevious->SetChecked(previous && previous->Visible());
        CBNext->SetChecked(next && next->Visible());
    });
    // The loop above has filled every slot, so no null test is needed. Binding on each show points
    // editors kept from before at the shapes of the present series.
    for (int i = 0; i < 6; ++i) cells_[i]->BindShape(shapes[i]);
    LocalizeControl(*this);
}

TCalendarSeries* TCalendarSeriesEditor::writable() const { return Writable<TCalendarSeries>(); }

void TCalendarSeriesEditor::CheckBox1Click(TObject*)
{
    // While the page loads its boxes writable gives null, so showing the button's state does not
    // write it back.
    if (auto* s = writable()) s->SetPreviousButtonVisible(CBPrevious->Checked());
}

void TCalendarSeriesEditor::CheckBox2Click(TObject*)
{
    if (auto* s = writable()) s->SetNextButtonVisible(CBNext->Checked());
}

void TCalendarSeriesEditor::PageControl1Change(TObject*)
{
    // The pen editor is embedded on the first visit; later the tab holds controls and is left
    // alone.
    if (edited() && PageControl1->ActivePage() == TabLines && TabLines->ControlCount() == 0)
        EmbedPenEditor(edited()->Pen(), *TabLines);
}

void TCalendarSeriesEditor::cellPageChange(int i)
{
    // A tab change may arrive before FormShow has built the editors, and there is then nothing to
    // pass it on to.
    if (cells_[i]) cells_[i]->PC1Change(CellPages[i]);
}

// The index is the control's number less two: PageControl4 passes 2, the slot of the today cell.
void TCalendarSeriesEditor::PageControl2Change(TObject*) { cellPageChange(0); }
void TCalendarSeriesEditor::PageControl3Change(TObject*) { cellPageChange(1); }
void TCalendarSeriesEditor::PageControl4Change(TObject*) { cellPageChange(2); }
void TCalendarSeriesEditor::PageControl5Change(TObject*) { cellPageChange(3); }
void TCalendarSeriesEditor::PageControl6Change(TObject*) { cellPageChange(4); }
void TCalendarSeriesEditor::PageControl7Change(TObject*) { cellPageChange(5); }

void StartCalendarSeriesEditorUnit() { RegisterClass(TCalendarSeriesEditor::StaticClass()); }
