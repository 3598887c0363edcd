// The pages of the tools bound to one series: statistics as hidden function series, and what their
// controls write.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include "chart/core/Chart.h"
#include <cstdlib>
#include "chart/core/ZebFunction.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/SeriesPage.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "chart/editor/LegendPage.h"
#include "chart/editor/pages/functions/DownSamplingEditor.h"
#include "chart/editor/pages/tools/ClusteringToolEditor.h"
#include "chart/functions/DownSampling.h"
#include "platform/forms/RadioGroup.h"
#include "chart/editor/pages/tools/ExtraLegendEditor.h"
#include "chart/tools/ClusterTool.h"
#include "chart/clustering/Clustering.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include <vector>
#include "chart/editor/pages/tools/SeriesStatsEditor.h"
#include "chart/tools/LegendTools.h"
#include "chart/editor/pages/tools/SeriesToolPages.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/GroupBox.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/editor/NumberRefusals.h"

namespace {

// Opens editor pages on a live chart and checks both directions: what a page shows on opening and
// what its controls write back to the tool or function. The tests share one pattern: build a
// series, bind a tool or function to it, open the page through the base class, then drive controls
// and compare the bound object. State is set before the page opens where the test expects the page
// to load it. Statistics are found by chart index, so the source series has to be added first and
// keep index 0.
class SeriesToolPagesTest : public ToolPageHost {
protected:
    // The series belongs to the form and joins the chart behind those already there, with the five
    // values 3, 1, 4, 1 and 5. A test that calls this once can therefore expect a statistic series
    // at index 1.
    TLineSeries* AddSeries()
    {
        auto* series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (double y : {3.0, 1.0, 4.0, 1.0, 5.0}) series->AppendValue(y);
        return series;
    }
    // A null series is a valid argument here and gives a tool bound to nothing, which is the case
    // the disabled page is tested with.
    TSeriesStatsTool* AddStats(TChartSeries* series)
    {
        auto* tool = NewTool<TSeriesStatsTool>();
        tool->SetSeries(series);
        return tool;
    }
};

TEST_F(SeriesToolPagesTest, StatisticsWithoutSeriesAreDisabled)
{
    AddSeries();
    auto& page = Open<TSeriesStatsEditor>(AddStats(nullptr));
    for (int row = 0; row < TSeriesStatsEditor::RowCount; ++row) {
        EXPECT_FALSE(page.CheckBoxes[row]->Enabled()) << row;
        EXPECT_FALSE(page.Buttons[row]->Enabled()) << row;
    }
    EXPECT_FALSE(page.BRemoveAll->Enabled());
    EXPECT_EQ(page.Memo1->Lines()->Count(), 0);
}

TEST_F(SeriesToolPagesTest, AverageBoxSwitchesOneHiddenSeries)
{
    TLineSeries* source = AddSeries();
    TSeriesStatsTool* tool = AddStats(source);
    auto& page = Open<TSeriesStatsEditor>(tool);
    // Setting the box from code is enough to run its handler, so no click is simulated. The chart
    // goes from one series to two: the source at index 0 and the statistic at index 1.
    page.CheckBoxes[0]->SetChecked(true);
    ASSERT_EQ(chart->NumSeries(), 2);
    TChartSeries* average = chart->GetSeriesAt(1);
    EXPECT_FALSE(average->ShowInEditor());
    EXPECT_EQ(average->DataSource(), source);
    ASSERT_NE(average->FunctionObject(), nullptr);
    EXPECT_TRUE(average->FunctionObject()->InheritsFrom(TAverageZebFunction::StaticClass()));
    EXPECT_EQ(page.RowFunction(0), average->FunctionObject());
    EXPECT_TRUE(page.Buttons[0]->Enabled());
    EXPECT_TRUE(page.BRemoveAll->Enabled());

    // Switching off makes the statistic inactive but leaves it in the chart, which is why the
    // average pointer can still be used in the checks below.
    page.CheckBoxes[0]->SetChecked(false);
    EXPECT_FALSE(average->Active());
    EXPECT_FALSE(page.Buttons[0]->Enabled());
    // Opening again shows the statistic off and leaves it off.
    auto& again = Open<TSeriesStatsEditor>(tool);
    EXPECT_FALSE(again.CheckBoxes[0]->Checked());
    EXPECT_FALSE(average->Active());
    again.CheckBoxes[0]->SetChecked(true);
    // The count stays at 2 because checking the box again wakes the existing hidden series. A
    // result of 3 would mean a second average had been created beside the first.
    EXPECT_EQ(chart->NumSeries(), 2);
    EXPECT_TRUE(average->Active());

    // This takes the statistic out of the chart, so from here on the test looks at counts and
    // controls and no longer touches the average pointer.
    again.BRemoveAllClick(again.BRemoveAll);
    EXPECT_EQ(chart->NumSeries(), 1);
    EXPECT_FALSE(again.CheckBoxes[0]->Checked());
    EXPECT_FALSE(again.BRemoveAll->Enabled());
}

TEST_F(SeriesToolPagesTest, InfoListsTheToolsStatisticLines)
{
    TSeriesStatsTool* tool = AddStats(AddSeries());
    auto& page = Open<TSeriesStatsEditor>(tool);
    page.PageControl1->SetActivePage(page.TabSheet2);
    // The change handler is called by hand after the tab is selected, so the memo is filled
    // whether or not selecting a page from code raises the event.
    page.PageControl1Change(page.PageControl1);
    TStringList expected;
    tool->StatisticsText(expected);
    // Without this guard two empty texts would compare equal and the test would pass without
    // having seen a single statistic line.
    ASSERT_GT(expected.Count(), 0);
    EXPECT_EQ(page.Memo1->Lines()->Text(), expected.Text());
    // Entry 0 of the combo stands for no series: choosing it unbinds the tool and must also empty
    // the memo, not leave the old statistics standing.
    page.CBSeries->SetItemIndex(0);
    page.CBSeriesChange(page.CBSeries);
    EXPECT_EQ(tool->Series(), nullptr);
    EXPECT_EQ(page.Memo1->Lines()->Count(), 0);
}

TEST_F(SeriesToolPagesTest, SecondSeriesDisablesTheBoundValue)
{
    TLineSeries* first = AddSeries();
    TLineSeries* second = AddSeries();
    auto* band = new TSeriesBandTool(form.get());
    band->SetParentChart(chart);
    band->SetSeries(first);
    band->SetTransparency(35);
    auto& page = Open<TSeriesBandToolEdit>(band);
    EXPECT_TRUE(page.EBound->Enabled());
    EXPECT_EQ(page.TBTransp->Position(), 35);
    // The entry is looked up by the series object stored with it, so the test does not depend on
    // which series the list holds or in what order.
    page.CBSeries2->SetItemIndex(page.CBSeries2->Items()->IndexOfObject(second));
    page.CBSeries2Change(page.CBSeries2);
    EXPECT_EQ(band->Series2(), second);
    EXPECT_FALSE(page.EBound->Enabled());
    page.CBSeries2->SetItemIndex(0);
    page.CBSeries2Change(page.CBSeries2);
    EXPECT_EQ(band->Series2(), nullptr);
    EXPECT_TRUE(page.EBound->Enabled());
    // Only a number is written.
    for (const char* text : {"4.5", "", "x"}) page.EBound->SetText(text);
    // The valid text is typed first on purpose. If the empty text or "x" were written as zero or
    // some other value, it would overwrite the 4.5 and show up here.
    EXPECT_EQ(band->BoundValue(), 4.5);
}

TEST_F(SeriesToolPagesTest, RegionBoundsFollowAutomatic)
{
    auto* region = new TSeriesRegionTool(form.get());
    region->SetParentChart(chart);
    region->SetSeries(AddSeries());
    region->SetLowerBound(1);
    region->SetUpperBound(3);
    auto& page = Open<TSeriesRegionEditor>(region);
    EXPECT_EQ(page.PageControl1->ActivePage(), page.TabOptions);
    // Both bounds were set from code before opening, yet the edit is still disabled: giving a
    // bound a value does not switch automatic bounds off. Clearing the box does that, and the
    // values 1 and 3 are then still there.
    EXPECT_FALSE(page.ELower->Enabled());
    page.CBAutoBounds->SetChecked(false);
    EXPECT_FALSE(region->AutoBounds());
    EXPECT_TRUE(page.ELower->Enabled());
    EXPECT_TRUE(page.EUpper->Enabled());
    EXPECT_EQ(page.ELower->Text(), "1");
    EXPECT_EQ(page.EUpper->Text(), "3");
    page.EUpper->SetText("3.5");
    EXPECT_EQ(region->UpperBound(), 3.5);
    page.PageControl1->SetActivePage(page.TabOrigin);
    page.PageControl1Change(page.PageControl1);
    EXPECT_EQ(page.TabOrigin->ControlCount(), 1);
}

TEST_F(SeriesToolPagesTest, FibonacciLevelsRemoveAndReset)
{
    auto* fibonacci = new TFibonacciTool(form.get());
    fibonacci->SetParentChart(chart);
    fibonacci->SetSeries(AddSeries());
    auto& page = Open<TFibonacciEditor>(fibonacci);
    EXPECT_EQ(page.ELevelValue->Text(), "38.2");
    // The up-down position is the zero-based index of the level being edited, so 1 moves from the
    // first level, 38.2, to the second, 50.
    page.UDLevel->SetPosition(1);
    EXPECT_EQ(page.ELevelValue->Text(), "50");
    page.ELevelValue->SetText("55");
    EXPECT_EQ(fibonacci->Levels()->Level(1)->Value(), 55);
    // Removal starts with index 1 of three levels selected. After two removals a single level is
    // left at index 0, so the selection has to move back for the third click to find something to
    // remove.
    for (int i = 0; i < 3; ++i) page.BRemoveLevelClick(page.BRemoveLevel);
    EXPECT_EQ(fibonacci->Levels()->Count(), 0);
    EXPECT_FALSE(page.GBLevels->Enabled());
    EXPECT_FALSE(page.BRemoveLevel->Enabled());
    page.Button3Click(nullptr);
    ASSERT_EQ(fibonacci->Levels()->Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fibonacci->Levels()->Level(i)->Value(), TFibonacciTool::DefaultLevels[static_cast<size_t>(i)]);
    EXPECT_TRUE(page.GBLevels->Enabled());
    // The maximum is the last valid index, so three restored levels give 2, not 3.
    EXPECT_EQ(page.UDLevel->Max(), 2);
    page.EXEnd->SetText("7");
    // Text that is not a number has to pass without an exception here; the X value typed just
    // before must survive it.
    page.EYEnd->SetText("no");
    EXPECT_EQ(fibonacci->EndX(), 7);
}

TEST_F(SeriesToolPagesTest, ExtraLegendPageEditsTheToolsLegendOnce)
{
    auto* tool = new TExtraLegendTool(form.get());
    tool->SetParentChart(chart);
    tool->SetSeries(AddSeries());
    auto& page = Open<TExtraLegendEditor>(tool);
    ASSERT_NE(page.LegendPage(), nullptr);
    EXPECT_EQ(page.LegendPage()->Legend(), tool->Legend());
    EXPECT_NE(page.LegendPage()->Legend(), chart->Legend());
    // The control count and the page pointer are taken before hiding, so that a second showing
    // that embedded another legend page, or replaced the first, would be noticed.
    const int controls = page.ControlCount();
    TFormZebLegend* first = page.LegendPage();
    page.Hide();
    page.Show();
    EXPECT_EQ(page.ControlCount(), controls);
    EXPECT_EQ(page.LegendPage(), first);
    EXPECT_EQ(first->Legend(), tool->Legend());
}

TEST_F(SeriesToolPagesTest, ClusteringControlsFollowMethodAndDistance)
{
    auto* tool = new TClusteringTool(form.get());
    tool->SetParentChart(chart);
    tool->SetSeries(AddSeries());
    auto& page = Open<TClusteringToolEditor>(tool);
    const struct {
        TClusteringMethod method;
        // These flags are the expected enabled states: count for ECount, depth for EDepth, and qt
        // for both EQTMin and EQTMax.
        bool count, depth, qt;
    } rows[] = {{cmKMeans, true, false, false}, {cmHierarchical, true, true, false}, {cmQT, false, false, true}};
    for (const auto& row : rows) {
        page.CBMethod->SetItemIndex(static_cast<int>(row.method));
        // Going through the event property also proves that the combo has a handler attached,
        // which calling a page method directly would not.
        page.CBMethod->OnChange()(page.CBMethod);
        EXPECT_EQ(tool->Method(), row.method);
        EXPECT_EQ(page.ECount->Enabled(), row.count) << row.method;
        EXPECT_EQ(page.EDepth->Enabled(), row.depth) << row.method;
        EXPECT_EQ(page.EQTMin->Enabled(), row.qt) << row.method;
        EXPECT_EQ(page.EQTMax->Enabled(), row.qt) << row.method;
    }
    // The combo index is compared with the enum value itself, so the entries must stand in enum
    // order. The loop ends at dmChebyshev; a distance declared after it would need this bound
    // raised.
    for (int distance = 0; distance <= static_cast<int>(dmChebyshev); ++distance) {
        page.CBDistance->SetItemIndex(distance);
        page.CBDistance->OnChange()(page.CBDistance);
        EXPECT_EQ(static_cast<int>(tool->Distance()), distance);
        EXPECT_EQ(page.ELambda->Enabled(), distance == static_cast<int>(dmMinkowski)) << distance;
        EXPECT_EQ(page.LLambda->Enabled(), page.ELambda->Enabled());
    }
}

TEST_F(SeriesToolPagesTest, ClusteringRecalculateListsClustersAndRefusedLambdaKeepsTheOld)
{
    auto* tool = new TClusteringTool(form.get());
    tool->SetParentChart(chart);
    tool->SetSeries(AddSeries());
    auto& page = Open<TClusteringToolEditor>(tool);
    EXPECT_EQ(page.LBClusters->Count(), 0);
    page.ECount->SetText("2");
    EXPECT_EQ(tool->KMeans()->NumClusters(), 2);
    // The typed text is refused with a message, and both the edit and the tool go back to the last
    // accepted value, 2.
    EXPECT_EQ(RefusedTyping(*page.ECount, "2.5"), NotANumber("2.5", "integer"));
    EXPECT_EQ(page.ECount->Text(), "2");
    EXPECT_EQ(tool->KMeans()->NumClusters(), 2);
    // The current values are read instead of written out as numbers, so the check below means
    // unchanged and does not depend on the defaults.
    const int minCount = tool->QTClustering()->MinCount();
    const double maxDiameter = tool->QTClustering()->MaxDiameter();
    EXPECT_EQ(RefusedTyping(*page.EQTMin, "1.5"), NotANumber("1.5", "integer"));
    EXPECT_EQ(RefusedTyping(*page.EQTMax, "wide"), NotANumber("wide", "floating point"));
    EXPECT_EQ(tool->QTClustering()->MinCount(), minCount);
    EXPECT_EQ(tool->QTClustering()->MaxDiameter(), maxDiameter);
    page.Button4Click(nullptr);
    ASSERT_EQ(page.LBClusters->Count(), tool->CurrentClusters().Count());
    ASSERT_GT(page.LBClusters->Count(), 0);
    EXPECT_EQ(page.LBClusters->Items()->Strings(0), "0");
    EXPECT_EQ(page.LBClusters->ItemIndex(), 0);
    ASSERT_EQ(page.Memo1->Lines()->Count(), 5);
    EXPECT_TRUE(page.Memo1->Lines()->Strings(0).starts_with("Points: "));
    EXPECT_TRUE(page.Memo1->Lines()->Strings(4).starts_with("Sum of Squares: "));

    std::vector<String> shown;
    // The handler collects message texts in a local vector held by reference, so the old handler
    // has to be put back before this test ends.
    const TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        shown.push_back(r.Text);
        return IDOK;
    });
    // The empty text and a lone minus are passed over silently, as they occur while a number is
    // being typed. Zero does raise the message, so the three texts together leave exactly one
    // entry in shown.
    for (const char* text : {"", "-", "0"}) page.ELambda->SetText(text);
    EXPECT_EQ(RefusedTyping(*page.ELambda, "x"), NotANumber("x", "floating point"));
    SetDialogHandler(old);
    EXPECT_EQ(tool->MinkowskiLambda(), 3.0f);
    EXPECT_EQ(shown, (std::vector<String>{"Minkowski Lambda cannot be zero"}));
    page.ELambda->SetText("2.5");
    EXPECT_EQ(tool->MinkowskiLambda(), 2.5f);
}

TEST_F(SeriesToolPagesTest, DownSamplingWritesOnlyAtApplyAndShowsTheReducedCount)
{
    TLineSeries* source = AddSeries();
    // With the five points from AddSeries this makes 45, the added values running 0 to 6 over and
    // over, enough for tolerances 2 and 8 to give different counts.
    for (int i = 0; i < 40; ++i) source->AppendValue(i % 7);
    auto* output = new TLineSeries(form.get());
    output->SetParentChart(chart);
    auto* function = new TDownSamplingFunction(form.get());
    function->SetDownSampleMethod(dsMax);
    function->SetTolerance(2);
    output->SetDataSource(source);
    function->SetOutputSeries(output);
    output->RefreshFromSources();
    // Taken after the refresh, so this is the reduced count for dsMax with tolerance 2, the figure
    // the label must show on opening.
    const int before = output->Count();
    auto& page = Open<TDownSamplingEditor>(function);
    EXPECT_EQ(page.RGMethod->ItemIndex(), static_cast<int>(dsMax));
    EXPECT_EQ(page.UDTolerance->Position(), 2);
    EXPECT_EQ(page.LReduced->Caption(), "Reduced Count: " + IntToStr(before));
    page.RGMethod->SetItemIndex(static_cast<int>(dsAverage));
    page.RGMethodClick(nullptr);
    page.UDTolerance->SetPosition(8);
    EXPECT_EQ(function->DownSampleMethod(), dsMax);
    EXPECT_EQ(function->Tolerance(), 2);
    EXPECT_EQ(output->Count(), before);
    // CloseQuery is the step that applies: until it runs, the new method and tolerance live in the
    // controls alone and the output keeps its old points.
    ASSERT_TRUE(page.CloseQuery());
    EXPECT_EQ(function->DownSampleMethod(), dsAverage);
    EXPECT_EQ(function->Tolerance(), 8);
    EXPECT_NE(output->Count(), before);
    EXPECT_EQ(page.LReduced->Caption(), "Reduced Count: " + IntToStr(output->Count()));
}

TEST_F(SeriesToolPagesTest, StatisticEditButtonOpensTheSeriesPageOfItsHiddenSeries)
{
    TSeriesStatsTool* tool = AddStats(AddSeries());
    auto& page = Open<TSeriesStatsEditor>(tool);
    int shown = 0;
    OnNextModal<TFormZebSeries> modal([&](TFormZebSeries& dialog) {
        ++shown;
        EXPECT_EQ(dialog.CurrentSeries(), chart->GetSeriesAt(1));
        EXPECT_EQ(dialog.Caption(), "Editing " + chart->GetSeriesAt(1)->Name());
        return mrOk;
    });
    // The handler is called directly because the button is still disabled. With no statistic to
    // edit it must return without a dialog, which also leaves the modal expectation unused for the
    // real click below.
    page.Button1Click(page.Buttons[0]);
    EXPECT_EQ(shown, 0) << "no statistic series yet";
    page.CheckBoxes[0]->SetChecked(true);
    ASSERT_EQ(chart->NumSeries(), 2);
    page.Buttons[0]->Click();
    EXPECT_EQ(shown, 1);
}

}  // namespace
