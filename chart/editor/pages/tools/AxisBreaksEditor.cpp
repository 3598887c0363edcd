/*
 * Edits the breaks of an axis as a checked list with a start and an end edit for the selected row.
 * A row's index is also the index of its break in the tool, so changes to the collection refill
 * the list, restore a selection and call LBreaksClick to reload the edits. Typing writes a value
 * only while start does not exceed end; leaving the edit or pressing Enter commits it and moves
 * the other edge if needed. Texts are dates or plain numbers depending on the tool's axis.
 */
#include "chart/editor/pages/tools/AxisBreaksEditor.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/tools/AxisBreaksTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/CheckListBox.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeParse.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TAxisBreaksEditor)
{
    Method("FormCreate", &TAxisBreaksEditor::FormCreate);
    Method("FormShow", &TAxisBreaksEditor::FormShow);
    Method("LBreaksClick", &TAxisBreaksEditor::LBreaksClick);
    Method("LBreaksClickCheck", &TAxisBreaksEditor::LBreaksClickCheck);
    Method("SpeedButton1Click", &TAxisBreaksEditor::SpeedButton1Click);
    Method("SBDeleteClick", &TAxisBreaksEditor::SBDeleteClick);
    Method("EStartChange", &TAxisBreaksEditor::EStartChange);
    Method("EEndChange", &TAxisBreaksEditor::EEndChange);
    Method("EStartExit", &TAxisBreaksEditor::EStartExit);
    Method("EEndExit", &TAxisBreaksEditor::EEndExit);
    Method("EStartKeyPress", &TAxisBreaksEditor::EStartKeyPress);
    Method("EEndKeyPress", &TAxisBreaksEditor::EEndKeyPress);
    Method("BBrushClick", &TAxisBreaksEditor::BBrushClick);
}

// The description is read here and not in the base constructor, so that this class's Loaded is the
// one reached.
TAxisBreaksEditor::TAxisBreaksEditor(TComponent* owner) : TAxisToolEditor(owner, nullptr)
{
    InitDerivedPage("TAxisBreaksEditor");
}

void TAxisBreaksEditor::Loaded()
{
    TAxisToolEditor::Loaded();
    TAxisBreaksEditorControls::FindControls(*this);
    // Only the gap goes through the binding table; the breaks are items of a collection and are
    // written by the handlers below.
    Bindings().Bind(TrackBar1, "GapSize");
}

TAxisBreaksTool* TAxisBreaksEditor::breaks() const { return dynamic_cast<TAxisBreaksTool*>(Tool()); }

void TAxisBreaksEditor::FormCreate(TObject* Sender)
{
    TAxisToolEditor::FormCreate(Sender);
    // Nothing is selected yet; LBreaksClick enables these controls once a row is.
    for (TControl* control : {static_cast<TControl*>(EStart), static_cast<TControl*>(EEnd),
                              static_cast<TControl*>(LStart), static_cast<TControl*>(LEnd),
                              static_cast<TControl*>(SBDelete)})
        control->SetEnabled(false);
}

void TAxisBreaksEditor::FormShow(TObject*)
{
    ReadTool([this] {
        if (!breaks()) return;
        fillList();
        LBreaks->SetItemIndex(LBreaks->Count() > 0 ? 0 : -1);
        // Called directly to fill the edits and set their enabled state for the row just selected,
        // or for none.
        LBreaksClick(LBreaks);
    });
    TAxisBreaksTool* tool = breaks();
    if (!tool) return;
    // The class publishes no pen of its own, so the axis page hid the button.
    BPen->LinkPen(tool->Pen());
    BPen->SetVisible(true);
}

// Maps the selected row to its break by index. Null covers no tool, no selection (-1) and a row
// beyond the tool's breaks.
TAxisBreak* TAxisBreaksEditor::selected() const
{
    const int index = LBreaks->ItemIndex();
    TAxisBreaksTool* tool = breaks();
    if (!tool || index < 0 || index >= tool->Breaks()->Count()) return nullptr;
    return tool->Breaks()->Items(index);
}

bool TAxisBreaksEditor::showsDates() const
{
    TAxisBreaksTool* tool = breaks();
    TChartAxis* axis = tool ? tool->Axis() : nullptr;
    // Without a tool or an axis the values are treated as plain numbers.
    return axis && axis->ShowsDateTime();
}

String TAxisBreaksEditor::valueText(double value) const
{
    return showsDates() ? DateTimeToStr(value) : FloatToStr(value);
}

bool TAxisBreaksEditor::readValue(const TEdit& edit, double& value) const
{
    if (!showsDates()) return TryStrToFloat(edit.Text(), value);
    TDateTime date;
    // Text that is no date leaves value as the caller set it.
    if (!TryStrToDateTime(edit.Text(), date)) return false;
    value = date;
    return true;
}

String TAxisBreaksEditor::breakLine(const TAxisBreak& item) const
{
    // A numeric break from 10 to 20 reads "10 .. 20".
    return valueText(item.StartValue()) + " .. " + valueText(item.EndValue());
}

// Rebuilds the rows in the collection's order, which selected() depends on. The tool must exist,
// as callers have checked. Clearing drops the selection, so callers set the row again afterwards.
void TAxisBreaksEditor::fillList()
{
    const auto hold = HoldWrites();
    LBreaks->Items()->Clear();
    const TAxisBreaks& list = *breaks()->Breaks();
    for (int i = 0; i < list.Count(); ++i) {
        LBreaks->Items()->Add(breakLine(*list.Items(i)));
        LBreaks->SetChecked(i, list.Items(i)->Enabled());
    }
}

void TAxisBreaksEditor::showBreakLine()
{
    if (const TAxisBreak* item = selected()) {
        const int row = LBreaks->ItemIndex();
        // The row is replaced only when its text differs, which spares the list needless updates
        // while typing.
        if (LBreaks->Items()->Strings(row) != breakLine(*item)) LBreaks->Items()->Put(row, breakLine(*item));
    }
}

// Another axis may show dates where this one showed numbers: the rows and edits read it anew.
void TAxisBreaksEditor::SetToolAxis(TChartAxis* axis)
{
    // The base takes the new axis first, so that showsDates() below answers for that axis.
    TAxisToolEditor::SetToolAxis(axis);
    if (!breaks()) return;
    // Remembered because refilling clears the list; the breaks themselves do not change, so the
    // same row still fits.
    const int row = LBreaks->ItemIndex();
    fillList();
    LBreaks->SetItemIndex(row);
    LBreaksClick(LBreaks);
}

void TAxisBreaksEditor::LBreaksClick(TObject*)
{
    TAxisBreak* item = selected();
    for (TControl* control : {static_cast<TControl*>(EStart), static_cast<TControl*>(EEnd),
                              static_cast<TControl*>(LStart), static_cast<TControl*>(LEnd),
                              static_cast<TControl*>(SBDelete)})
        control->SetEnabled(item != nullptr);
    // Setting the texts raises the edits' change handlers; the hold keeps them from writing the
    // text back into the break.
    const auto hold = HoldWrites();
    EStart->SetText(item ? valueText(item->StartValue()) : String());
    EEnd->SetText(item ? valueText(item->EndValue()) : String());
}

void TAxisBreaksEditor::LBreaksClickCheck(TObject*)
{
    if (TAxisBreak* item = selected()) item->SetEnabled(LBreaks->Checked(LBreaks->ItemIndex()));
}

void TAxisBreaksEditor::SpeedButton1Click(TObject*)
{
    TAxisBreaksTool* tool = breaks();
    if (!tool) return;
    // A new break starts as 0 to 0, which already satisfies start not above end. The last row is
    // then selected as the new one.
    tool->Breaks()->Add(0, 0);
    fillList();
    LBreaks->SetItemIndex(LBreaks->Count() - 1);
    LBreaksClick(LBreaks);
}

void TAxisBreaksEditor::SBDeleteClick(TObject*)
{
    TAxisBreak* item = selected();
    if (!item) return;
    // Read before the deletion, after which item must no longer be used.
    const int index = LBreaks->ItemIndex();
    breaks()->Breaks()->Delete(index);
    fillList();
    // Deleting row 2 selects row 1. Deleting row 0 selects the row that moves up into its place,
    // or -1 when none is left, which disables the edits.
    const int next = index > 0 ? index - 1 : (LBreaks->Count() > 0 ? 0 : -1);
    LBreaks->SetItemIndex(next);
    LBreaksClick(LBreaks);
}

// While typing, a value is written only when the range stays in order: typing "200" over a start
// of 10 passes through "2", which must not drag the start down.
void TAxisBreaksEditor::EStartChange(TObject*)
{
    TAxisBreak* item = selected();
    double value = 0;
    if (!item || Reading() || !readValue(*EStart, value)) return;
    if (value <= item->EndValue()) item->SetStartValue(value);
    showBreakLine();
}

void TAxisBreaksEditor::EEndChange(TObject*)
{
    TAxisBreak* item = selected();
    double value = 0;
    if (!item || Reading() || !readValue(*EEnd, value)) return;
    // With a range of 10 to 20, typing "35" over the end passes through "3", which lies below 10
    // and is skipped; "35" is then written.
    if (value >= item->StartValue()) item->SetEndValue(value);
    showBreakLine();
}

// Finishes an entry that EStartChange may have held back. Text that does not convert leaves the
// break as it was.
void TAxisBreaksEditor::commitStart()
{
    TAxisBreak* item = selected();
    double value = 0;
    if (!item || !readValue(*EStart, value)) return;
    if (value > item->EndValue()) {
        // The end moves first, so the range is in order at every step: with 10 to 20, a start of
        // 30 gives 10 to 30 and then 30 to 30.
        item->SetEndValue(value);
        // Keeps the copied text from being written a second time through EEndChange.
        const auto hold = HoldWrites();
        EEnd->SetText(EStart->Text());
    }
    item->SetStartValue(value);
    showBreakLine();
}

void TAxisBreaksEditor::commitEnd()
{
    TAxisBreak* item = selected();
    double value = 0;
    if (!item || !readValue(*EEnd, value)) return;
    if (value < item->StartValue()) {
        // The mirror case: with 10 to 20, an end of 5 first moves the start to 5, giving 5 to 20,
        // and then the end, giving 5 to 5.
        item->SetStartValue(value);
        const auto hold = HoldWrites();
        EStart->SetText(EEnd->Text());
    }
    item->SetEndValue(value);
    showBreakLine();
}

// Leaving after Enter commits the same text again, which changes nothing more.
void TAxisBreaksEditor::EStartExit(TObject*) { commitStart(); }
void TAxisBreaksEditor::EEndExit(TObject*) { commitEnd(); }

void TAxisBreaksEditor::EStartKeyPress(TObject*, char& Key)
{
    // Carriage return is the Enter key. Key is left unchanged, so its further handling goes on as
    // usual.
    if (Key == '\r') commitStart();
}

void TAxisBreaksEditor::EEndKeyPress(TObject*, char& Key)
{
    if (Key == '\r') commitEnd();
}

void TAxisBreaksEditor::BBrushClick(TObject*)
{
    if (TAxisBreaksTool* tool = breaks()) EditBrush(this, tool->Brush());
}

void RegisterAxisBreaksEditor() { RegisterInControlGroup(TAxisBreaksEditor::StaticClass()); }
