/*
 * Turns six statistics of a tool's series on and off, and shows the tool's figures as text on a
 * second tab. A row number ties a check box and a button to a function class, and the tool is
 * asked for its function of that class each time, so the page keeps no list of what exists.
 * FormShow and SeriesChanged read the rows and the text from the tool. Clicks on the boxes go the
 * other way and create, show or hide the function's output series.
 */
#include "chart/editor/pages/tools/SeriesStatsEditor.h"

#include <algorithm>

#include "chart/core/AxisPanel.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/SeriesPage.h"
#include "chart/functions/CurveFitting.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// The order of this table fixes the meaning of the rows: row 0 is CheckBox1 and Button1 and stands
// for the average, row 5 is CheckBox6 and Button6 and stands for the curve fitting. Moving an
// entry makes a box switch another statistic. The row is not range checked, so callers pass 0 to
// RowCount - 1.
const TMetaClass& rowClass(int row)
{
    static const TMetaClass* const classes[TSeriesStatsEditor::RowCount] = {
        &TAverageZebFunction::StaticClass(), &TTrendFunction::StaticClass(),
        &TLowZebFunction::StaticClass(),     &THighZebFunction::StaticClass(),
        &TMedianZebFunction::StaticClass(),  &TCurveFittingFunction::StaticClass()};
    return *classes[row];
}

}  // namespace

// Each handler is published under its name as text, so renaming one means changing the string as
// well as the method.
TV_PUBLISHED(TSeriesStatsEditor)
{
    Method("FormCreate", &TSeriesStatsEditor::FormCreate);
    Method("FormShow", &TSeriesStatsEditor::FormShow);
    Method("CheckBoxClick", &TSeriesStatsEditor::CheckBoxClick);
    Method("Button1Click", &TSeriesStatsEditor::Button1Click);
    Method("BRemoveAllClick", &TSeriesStatsEditor::BRemoveAllClick);
    Method("PageControl1Change", &TSeriesStatsEditor::PageControl1Change);
}

TSeriesStatsEditor::TSeriesStatsEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TSeriesStatsEditor");
}

void TSeriesStatsEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TSeriesStatsEditorControls::FindControls(*this);
    for (int row = 0; row < RowCount; ++row) {
        // Control names count from one and rows from zero, hence row + 1.
        FindFormComponent(*this, CheckBoxes[row], ("CheckBox" + IntToStr(row + 1)).c_str());
        FindFormComponent(*this, Buttons[row], ("Button" + IntToStr(row + 1)).c_str());
    }
}

void TSeriesStatsEditor::FormCreate(TObject* Sender)
{
    TSeriesToolEditor::FormCreate(Sender);
    PageControl1->SetActivePage(TabSheet1);
}

void TSeriesStatsEditor::FormShow(TObject*)
{
    ReadTool([this] {
        refreshRows();
        refreshInfo();
    });
}

TSeriesStatsTool* TSeriesStatsEditor::stats() const { return dynamic_cast<TSeriesStatsTool*>(Tool()); }

void TSeriesStatsEditor::SeriesChanged()
{
    refreshRows();
    refreshInfo();
}

TZebFunction* TSeriesStatsEditor::RowFunction(int row) const
{
    TSeriesStatsTool* tool = stats();
    return tool ? tool->FindStatisticsFunction(rowClass(row)) : nullptr;
}

// Gives -1 for a control that belongs to no row; callers test for it before indexing the arrays.
int TSeriesStatsEditor::rowOf(TObject* control) const
{
    for (int row = 0; row < RowCount; ++row)
        if (control == CheckBoxes[row] || control == Buttons[row]) return row;
    return -1;
}

// The boxes show whether each statistic is on; showing them writes nothing.
void TSeriesStatsEditor::refreshRows()
{
    // Held so that a CheckBoxClick raised by SetChecked below is not taken for the user's choice.
    const auto hold = HoldWrites();
    TSeriesStatsTool* tool = stats();
    const bool usable = tool && tool->Series();
    bool any = false;
    for (int row = 0; row < RowCount; ++row) {
        TZebFunction* function = RowFunction(row);
        TChartSeries* series = function ? function->OutputSeries() : nullptr;
        CheckBoxes[row]->SetEnabled(usable);
        // A statistic that exists but whose series is inactive shows as unticked, the same as one
        // that was not created yet.
        CheckBoxes[row]->SetChecked(series && series->Active());
        Buttons[row]->SetEnabled(CheckBoxes[row]->Checked());
        any = any || Buttons[row]->Enabled();
    }
    BRemoveAll->SetEnabled(any);
}

void TSeriesStatsEditor::refreshInfo()
{
    // Cleared before the test, so the memo is left empty when there is no tool or no series.
    Memo1->Lines()->Clear();
    TSeriesStatsTool* tool = stats();
    if (tool && tool->Series()) tool->StatisticsText(*Memo1->Lines());
}

// A statistic is created at its first tick. Unticking merely deactivates its series, so a later
// tick finds the function again through RowFunction and reactivates the same series.
void TSeriesStatsEditor::CheckBoxClick(TObject* Sender)
{
    const int row = rowOf(Sender);
    TSeriesStatsTool* tool = Writable<TSeriesStatsTool>();
    if (row < 0 || !tool || !tool->Series()) return;
    const bool on = CheckBoxes[row]->Checked();
    Buttons[row]->SetEnabled(on);
    if (TZebFunction* function = RowFunction(row)) {
        if (TChartSeries* series = function->OutputSeries()) series->SetActive(on);
    } else if (on) {
        TChartSeries* source = tool->Series();
        TComponent* owner = tool->Owner();
        // The new series has the class of the source series, and both new objects get the tool's
        // owner as theirs.
        auto* series = dynamic_cast<TChartSeries*>(source->ClassType().CreateInstance(owner));
        auto* created = dynamic_cast<TZebFunction*>(rowClass(row).CreateInstance(owner));
        if (!series || !created) return;
        series->SetShowInEditor(false);
        series->SetParentChart(tool->ParentChart());
        series->SetDataSource(source);
        created->SetOutputSeries(series);
    }
    // Same rule as in refreshRows: Remove All is enabled while at least one row's button is.
    bool any = false;
    for (const TButton* button : Buttons) any = any || button->Enabled();
    BRemoveAll->SetEnabled(any);
}

void TSeriesStatsEditor::Button1Click(TObject* Sender)
{
    const int row = rowOf(Sender);
    TZebFunction* function = row < 0 ? nullptr : RowFunction(row);
    if (function && function->OutputSeries()) EditSeriesModal(this, function->OutputSeries());
}

void TSeriesStatsEditor::BRemoveAllClick(TObject*)
{
    TSeriesStatsTool* tool = stats();
    if (!tool) return;
    tool->RemoveStatisticsSeries();
    // The boxes are read back from the tool rather than unticked here, so they show what is really
    // left.
    refreshRows();
}

void TSeriesStatsEditor::PageControl1Change(TObject*)
{
    // Clicks on the boxes do not touch the text, so it is rebuilt when its tab is opened.
    if (PageControl1->ActivePage() == TabSheet2) refreshInfo();
}

void RegisterSeriesStatsEditor() { RegisterInControlGroup(TSeriesStatsEditor::StaticClass()); }
