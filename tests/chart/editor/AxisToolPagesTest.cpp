// The pages of the axis tools: what each control writes, what opening shows, and the colour line
// page prepared as one edge of a band.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <cstdlib>
#include <functional>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/tools/AxisBreaksEditor.h"
#include "chart/editor/pages/tools/AxisToolPages.h"
#include "chart/editor/pages/tools/ColorBandToolEditor.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ColorBandTool.h"
#include "platform/forms/CheckListBox.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Label.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/TestKit.h"

namespace {

// Opens the editor pages of the axis tools and checks that opening only reads the tool, while each
// control writes its own property. AddTool puts a tool on the left axis of a chart with one line
// series, and Open, inherited from the host, returns the tool's page. Where a test selects a list
// item or a tab, it then calls the matching handler itself, because the handler carries the choice
// to the tool or builds the tab's content. The tests for axis breaks use a derived fixture, which
// keeps its tool on the bottom axis and fills it with ranges first.
class AxisToolPagesTest : public ToolPageHost {
protected:
    void SetUp() override
    {
        // Has to run first: the series below needs the form and the chart to be there.
        ToolPageHost::SetUp();
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        // Values 0, 10, 20, 30 and 40, with X values the series supplies itself.
        for (int i = 0; i < 5; ++i) series->AppendValue(i * 10);
    }
    template <class Tool>
    Tool* AddTool()
    {
        auto* tool = NewTool<Tool>();
        // Set before a test opens a page, so the page finds its tool already on an axis.
        tool->SetAxis(chart->LeftAxis());
        return tool;
    }
};

TEST_F(AxisToolPagesTest, ColorLineValueEditFollowsStyle)
{
    auto* line = AddTool<TColorLineTool>();
    line->SetValue(12.5);
    line->SetStyle(clMaximum);
    auto& page = Open<TColorLineToolEditor>(line);
    EXPECT_EQ(page.EValue->Text(), "12.5");
    EXPECT_EQ(page.CBStyle->Text(), "Axis Maximum");
    EXPECT_FALSE(page.EValue->Enabled());
    EXPECT_FALSE(page.BPen->Visible());
    // Item 0 is the custom style; the handler called next writes it to the line and enables the
    // value edit.
    page.CBStyle->SetItemIndex(0);
    page.CBStyle->OnChange()(page.CBStyle);
    EXPECT_EQ(line->Style(), clCustom);
    EXPECT_TRUE(page.EValue->Enabled());
    // Text that is no number yet keeps the value.
    for (const char* text : {"", "-", "7.25"}) page.EValue->SetText(text);
    // Checks that the two unusable texts did not stop the later "7.25" from being taken.
    EXPECT_EQ(line->Value(), 7.25);
}

// Each row works one control and then reads the property it should have changed. Rows that clear a
// box, such as allow drag and 3D, test the negated property, so true means written in every row.
TEST_F(AxisToolPagesTest, ControlsWriteTheirProperty)
{
    auto* line = AddTool<TColorLineTool>();
    auto* arrow = AddTool<TAxisArrowTool>();
    auto* scroll = AddTool<TAxisScrollTool>();
    auto& linePage = Open<TColorLineToolEditor>(line);
    auto& arrowPage = Open<TAxisArrowToolEditor>(arrow);
    auto& scrollPage = Open<TAxisScrollEditor>(scroll);
    // A user's choice in a list: the item, then its change.
    const auto choose = [](TComboBox& combo, int item) {
        combo.SetItemIndex(item);
        // Passes the combo as the sender, as its own change event would. The table relies on the
        // order of the items: 2 is aaBoth for the arrow and 3 is slBoth for the scroll limit.
        combo.OnChange()(&combo);
    };
    const struct {
        const char* what;
        // Both functions capture by reference, so the tools and pages have to stay alive until the
        // loop below has finished.
        std::function<void()> act;
        std::function<bool()> written;
    } rows[] = {
        {"line annotation value", [&] { linePage.CBAnnValue->SetChecked(true); }, [&] { return line->AnnotationValue(); }},
        {"line allow drag", [&] { linePage.CBAllowDrag->SetChecked(false); }, [&] { return !line->AllowDrag(); }},
        {"line drag repaint", [&] { linePage.CBDragRepaint->SetChecked(true); }, [&] { return line->DragRepaint(); }},
        {"line no limit", [&] { linePage.CBNoLimitDrag->SetChecked(true); }, [&] { return line->NoLimitDrag(); }},
        {"line behind", [&] { linePage.CBDrawBehind->SetChecked(true); }, [&] { return line->DrawBehind(); }},
        {"line 3d", [&] { linePage.CBDraw3D->SetChecked(false); }, [&] { return !line->Draw3D(); }},
        {"arrow length", [&] { arrowPage.UDLength->SetPosition(33); }, [&] { return arrow->Length() == 33; }},
        {"arrow position", [&] { choose(*arrowPage.CBPos, 2); }, [&] { return arrow->Position() == aaBoth; }},
        {"arrow scroll", [&] { arrowPage.UDScroll->SetPosition(25); }, [&] { return arrow->ScrollPercent() == 25; }},
        {"arrow inverted", [&] { arrowPage.CBInv->SetChecked(true); }, [&] { return arrow->ScrollInverted(); }},
        {"arrow size", [&] { arrowPage.UDSize->SetPosition(44); }, [&] { return arrow->SizePercent() == 44; }},
        {"arrow head", [&] { arrowPage.UDWidth->SetPosition(9); }, [&] { return arrow->HeadWidth() == 9; }},
        {"scroll inverted", [&] { scrollPage.CBInverted->SetChecked(true); }, [&] { return scroll->ScrollInverted(); }},
        {"scroll limit", [&] { choose(*scrollPage.CBLimit, 3); }, [&] { return scroll->Limit() == slBoth; }},
    };
    for (const auto& row : rows) {
        row.act();
        EXPECT_TRUE(row.written()) << row.what;
    }
}

// Filling the controls could set off the same handlers that write to the tool. The tool's values
// are therefore compared again after the pages have opened.
TEST_F(AxisToolPagesTest, OpeningShowsTheToolAndWritesNothing)
{
    auto* arrow = AddTool<TAxisArrowTool>();
    arrow->SetLength(21);
    arrow->SetPosition(aaEnd);
    arrow->SetScrollPercent(40);
    auto* scroll = AddTool<TAxisScrollTool>();
    scroll->SetLimit(slMaximum);
    auto& arrowPage = Open<TAxisArrowToolEditor>(arrow);
    auto& scrollPage = Open<TAxisScrollEditor>(scroll);
    EXPECT_EQ(arrowPage.UDLength->Position(), 21);
    EXPECT_EQ(arrowPage.CBPos->Text(), "End");
    EXPECT_EQ(arrowPage.UDScroll->Position(), 40);
    EXPECT_EQ(arrow->Length(), 21);
    // No size was set, so it is compared with that of a newly made tool; the test then holds for
    // whatever the default is.
    EXPECT_EQ(arrow->SizePercent(), TAxisArrowTool(nullptr).SizePercent());
    EXPECT_EQ(scrollPage.CBLimit->Text(), "Maximum");
    EXPECT_EQ(scroll->Limit(), slMaximum);
}

// A brush page is built when its tab is first shown. The first band's tab is active on opening and
// already holds two controls, while the second holds one until it is visited.
TEST_F(AxisToolPagesTest, GridBandShowsBothTransparenciesAndBuildsTheActiveBrushTab)
{
    auto* band = AddTool<TGridBandTool>();
    // The two bands get different values, so a page that mixed them up would fail.
    band->Band1()->SetTransparency(30);
    band->Band2()->SetTransparency(65);
    auto& page = Open<TGridBandToolEdit>(band);
    EXPECT_EQ(page.TBTransp1->Position(), 30);
    EXPECT_EQ(page.LTransp1->Caption(), "30");
    EXPECT_EQ(page.TBTransp2->Position(), 65);
    EXPECT_EQ(page.LTransp2->Caption(), "65");
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabBand1);
    EXPECT_EQ(page.TabBand1->ControlCount(), 2);
    EXPECT_EQ(page.TabBand2->ControlCount(), 1);
    // Runs the handler twice for the same tab; building the brush page a second time would raise
    // the count from 2 to 3.
    for (int i = 0; i < 2; ++i) {
        page.PageControl1->SetActivePage(page.TabBand2);
        page.PageControl1Change(page.PageControl1);
    }
    EXPECT_EQ(page.TabBand2->ControlCount(), 2);
    page.TBTransp2->SetPosition(80);
    EXPECT_EQ(band->Band2()->Transparency(), 80);
    EXPECT_EQ(page.LTransp2->Caption(), "80");
    // Moving the second track bar must leave the first band alone.
    EXPECT_EQ(band->Band1()->Transparency(), 30);
}

// PrepareBandLine leaves a timer running, and the reduced page is checked only after the timer's
// handler has run. The test calls that handler itself instead of waiting, and the handler switches
// the timer off, so it does its work once.
TEST_F(AxisToolPagesTest, ColorLinePreparedAsBandEdgeShowsBorderAndAnnotationOnly)
{
    auto* line = AddTool<TColorLineTool>();
    auto& page = Open<TColorLineToolEditor>(line);
    page.PrepareBandLine();
    EXPECT_TRUE(page.Timer1->Enabled());
    page.Timer1Timer(page.Timer1);
    EXPECT_FALSE(page.Timer1->Enabled());
    EXPECT_FALSE(page.PanelTop->Visible());
    EXPECT_FALSE(page.TabValue->TabVisible());
    EXPECT_FALSE(page.TabOptions->TabVisible());
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabBorder);
    EXPECT_EQ(page.TabBorder->ControlCount(), 1);
    page.PageControl1->SetActivePage(page.TabAnnotation);
    page.PageControl1Change(page.PageControl1);
    // The second call must find the annotation page already there, so the tab still holds one
    // control.
    page.PageControl1Change(page.PageControl1);
    ASSERT_NE(page.AnnotationPage(), nullptr);
    EXPECT_EQ(page.TabAnnotation->ControlCount(), 1);
    EXPECT_EQ(page.TabBorder->ControlCount(), 1);
}

// The band's page makes the line page of an edge when that edge's tab is first shown, and keeps it
// for later visits.
TEST_F(AxisToolPagesTest, ColorBandEdgeTabsHoldOneLinePageEach)
{
    auto* band = AddTool<TColorBandTool>();
    auto& page = Open<TColorBandToolEditor>(band);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabOptions);
    // Visits the start tab twice with the options tab in between. A second line page would make
    // its control count 3 instead of 2.
    for (int i = 0; i < 2; ++i) {
        page.PageControl1->SetActivePage(page.TabStart);
        page.PageControl1Change(page.PageControl1);
        page.PageControl1->SetActivePage(page.TabOptions);
        page.PageControl1Change(page.PageControl1);
    }
    ASSERT_NE(page.StartLinePage(), nullptr);
    // The end tab has not been shown yet, so its page does not exist.
    EXPECT_EQ(page.EndLinePage(), nullptr);
    EXPECT_EQ(page.TabStart->ControlCount(), 2);  // the top panel and the line page
    TColorLineToolEditor& line = *page.StartLinePage();
    // The page is bound to the band's own start line, so its edits reach the band directly.
    EXPECT_EQ(line.Line(), band->StartLine());
    // Finishes the reduction to a band edge without waiting for the timer.
    line.Timer1Timer(line.Timer1);
    EXPECT_FALSE(line.TabValue->TabVisible());
    EXPECT_FALSE(line.TabOptions->TabVisible());
    EXPECT_TRUE(line.TabBorder->TabVisible());
    EXPECT_TRUE(line.TabAnnotation->TabVisible());
    EXPECT_EQ(line.PageControl1->ActivePage(), line.TabBorder);
    EXPECT_EQ(line.TabBorder->ControlCount(), 1);
}

// Start and end have their own controls, and each must write only its own edge: clearing the end's
// active box leaves the start line active. The text "x" is no number, so the end value stays 15.
TEST_F(AxisToolPagesTest, ColorBandControlsWriteTheBandAndItsEdges)
{
    auto* band = AddTool<TColorBandTool>();
    band->SetStartValue(5);
    band->SetEndValue(15);
    auto& page = Open<TColorBandToolEditor>(band);
    EXPECT_EQ(page.EStart->Text(), "5");
    EXPECT_EQ(page.EEnd->Text(), "15");
    EXPECT_TRUE(page.CBStartActive->Checked());
    page.EStart->SetText("8");
    page.EEnd->SetText("x");
    page.UDTrans->SetPosition(40);
    page.CBDrawBehind->SetChecked(true);
    page.CBEndActive->SetChecked(false);
    page.CBStartAnnValue->SetChecked(true);
    // All edits come before the checks, so a control that overwrote another one's property would
    // show here.
    EXPECT_EQ(band->StartValue(), 8);
    EXPECT_EQ(band->EndValue(), 15);
    EXPECT_EQ(band->Transparency(), 40);
    EXPECT_TRUE(band->DrawBehind());
    EXPECT_FALSE(band->EndLine()->Active());
    EXPECT_TRUE(band->StartLine()->Active());
    EXPECT_TRUE(band->StartLine()->AnnotationValue());
}

// Each OpenWith makes a new tool and points tool at it, so Break and tool describe the latest call
// only, even if an earlier page is still at hand.
class AxisBreaksPageTest : public AxisToolPagesTest {
protected:
    TAxisBreaksEditor& OpenWith(std::initializer_list<std::pair<double, double>> ranges)
    {
        tool = new TAxisBreaksTool(form.get());
        tool->SetParentChart(chart);
        tool->SetAxis(chart->BottomAxis());
        // Added before the page opens, so its list and edits have something to show from the
        // start.
        for (const auto& [start, end] : ranges) tool->Breaks()->Add(start, end);
        return Open<TAxisBreaksEditor>(tool);
    }
    // Needs OpenWith to have run, since tool is null until then.
    TAxisBreak& Break(int index) { return *tool->Breaks()->Items(index); }
    TAxisBreaksTool* tool = nullptr;
};

// The check box of a row stands for the break's enabled state, and the two edits show the range of
// the selected row, which is the first one on opening.
TEST_F(AxisBreaksPageTest, ListShowsBreaksAndTheSelectedRange)
{
    auto& page = OpenWith({{1, 2}, {10, 20}});
    Break(1).SetEnabled(false);
    // The break was disabled directly on the tool after the page had opened, so the page is made
    // to read its tool again.
    page.FormShow(nullptr);
    ASSERT_EQ(page.LBreaks->Count(), 2);
    EXPECT_EQ(page.LBreaks->Items()->Strings(0), "1 .. 2");
    EXPECT_EQ(page.LBreaks->Items()->Strings(1), "10 .. 20");
    EXPECT_TRUE(page.LBreaks->Checked(0));
    EXPECT_FALSE(page.LBreaks->Checked(1));
    EXPECT_EQ(page.LBreaks->ItemIndex(), 0);
    EXPECT_EQ(page.EStart->Text(), "1");
    EXPECT_EQ(page.EEnd->Text(), "2");
    EXPECT_TRUE(page.BPen->Visible());
    page.LBreaks->SetChecked(0, false);
    // Carries the changed check mark from the list to the break.
    page.LBreaksClickCheck(page.LBreaks);
    EXPECT_FALSE(Break(0).Enabled());
}

// While a text is being typed, a value that would put the end before the start is held back.
// Leaving the edit or pressing Enter commits it and moves the other edge to the same value, so the
// start never passes the end.
TEST_F(AxisBreaksPageTest, TypingKeepsTheRangeInOrderAndCommittingMovesTheOtherEdge)
{
    auto& page = OpenWith({{10, 20}});
    // "200" typed over the end passes through "2": the start stays.
    for (const char* text : {"2", "20", "200"}) page.EEnd->SetText(text);
    // The "2" is below the start of 10; had it been committed, the start would have been pulled
    // down to 2.
    EXPECT_EQ(Break(0).StartValue(), 10);
    EXPECT_EQ(Break(0).EndValue(), 200);
    EXPECT_EQ(page.EStart->Text(), "10");
    EXPECT_EQ(page.LBreaks->Items()->Strings(0), "10 .. 200") << "the row shows the range typed";
    // A start above the end waits for the edit's leaving, then sets both.
    page.EStart->SetText("300");
    EXPECT_EQ(Break(0).StartValue(), 10);
    page.EStartExit(page.EStart);
    EXPECT_EQ(Break(0).StartValue(), 300);
    // Both edges meet at 300, which leaves a range without length but not a reversed one.
    EXPECT_EQ(Break(0).EndValue(), 300);
    EXPECT_EQ(page.EEnd->Text(), "300");
    // Enter commits an end below the start; text that is no number yet changes nothing.
    page.EEnd->SetText("abc");
    EXPECT_EQ(Break(0).EndValue(), 300);
    // Below the start of 300, so it waits for the Enter that follows.
    page.EEnd->SetText("50");
    char enter = '\r';
    page.EEndKeyPress(page.EEnd, enter);
    // Enter acts like leaving the edit, this time pulling the start down from 300 to 50.
    EXPECT_EQ(Break(0).StartValue(), 50);
    EXPECT_EQ(Break(0).EndValue(), 50);
    EXPECT_EQ(page.EStart->Text(), "50");
    EXPECT_EQ(page.LBreaks->Items()->Strings(0), "50 .. 50");
}

// List row, selected break and edits must stay in step. Deleting row 2 selects row 1 with 3 and 4,
// and the break added next becomes row 2 with a range of 0 to 0.
TEST_F(AxisBreaksPageTest, AddingAndDeletingKeepListAndSelectionTogether)
{
    auto& page = OpenWith({{1, 2}, {3, 4}, {5, 6}});
    page.LBreaks->SetItemIndex(2);
    // Makes row 2 the page's selected break; the delete below acts on that selection.
    page.LBreaksClick(page.LBreaks);
    page.SBDeleteClick(page.SBDelete);
    EXPECT_EQ(tool->Breaks()->Count(), 2);
    EXPECT_EQ(page.LBreaks->ItemIndex(), 1);
    EXPECT_EQ(page.EStart->Text(), "3");
    EXPECT_EQ(page.EEnd->Text(), "4");
    page.SpeedButton1Click(page.SpeedButton1);
    EXPECT_EQ(tool->Breaks()->Count(), 3);
    EXPECT_EQ(page.LBreaks->ItemIndex(), 2);
    EXPECT_EQ(page.EStart->Text(), "0");
    EXPECT_EQ(page.LBreaks->Items()->Strings(2), "0 .. 0");

    // A second tool with a single break, used to reach the empty list. From here on tool is this
    // new one.
    auto& single = OpenWith({{1, 2}});
    single.SBDeleteClick(single.SBDelete);
    EXPECT_EQ(tool->Breaks()->Count(), 0);
    // With no break left there is nothing to edit: no row is selected, both edits are emptied, and
    // they are disabled together with the delete button.
    EXPECT_EQ(single.LBreaks->ItemIndex(), -1);
    EXPECT_EQ(single.EStart->Text(), "");
    EXPECT_EQ(single.EEnd->Text(), "");
    // The casts give the braced list one element type, which the loop needs.
    for (TControl* control : {static_cast<TControl*>(single.EStart), static_cast<TControl*>(single.EEnd),
                              static_cast<TControl*>(single.SBDelete)})
        EXPECT_FALSE(control->Enabled());
}

// The axis, not the break, decides how a range is written. The same stored numbers read as dates
// on the bottom axis and as plain numbers once the tool moves to the left one.
TEST_F(AxisBreaksPageTest, DateTimeAxisShowsAndReadsDates)
{
    const double day = EncodeDate(2024, 3, 5), next = EncodeDate(2024, 3, 9);
    auto* series = chart->SeriesList().GetSeriesAt(0);
    // Done before the page opens, because it makes the bottom axis show date-times.
    series->XValues()->SetDateTime(true);
    auto& page = OpenWith({{day, next}});
    ASSERT_TRUE(chart->BottomAxis()->ShowsDateTime());
    // The expected text is built with the same conversion, so the test does not depend on the date
    // format in force.
    EXPECT_EQ(page.EStart->Text(), DateTimeToStr(day));
    EXPECT_EQ(page.EEnd->Text(), DateTimeToStr(next));
    EXPECT_EQ(page.LBreaks->Items()->Strings(0), DateTimeToStr(day) + " .. " + DateTimeToStr(next));
    // 6 March is still before the end on 9 March, so it is taken while typing, without leaving the
    // edit.
    page.EStart->SetText(DateTimeToStr(day + 1));
    EXPECT_EQ(Break(0).StartValue(), day + 1);
    page.EStart->SetText("not a date");
    // Text that is no date changes nothing, so the start is still 6 March.
    EXPECT_EQ(Break(0).StartValue(), day + 1);
    // On an axis of numbers the row and the edits show numbers.
    page.SetToolAxis(chart->LeftAxis());
    // Only the text changes with the axis: the break keeps its start on 6 March, now shown as a
    // day number.
    EXPECT_EQ(page.LBreaks->Items()->Strings(0), FloatToStr(day + 1) + " .. " + FloatToStr(next));
    EXPECT_EQ(page.EStart->Text(), FloatToStr(day + 1));
}

}  // namespace
