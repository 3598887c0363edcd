// The chart editor embedded in a panel of another window: the chart set after the panel was made
// fills the dialog as opening the dialog does, in tree and in tab mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"

namespace {

// Gives each test a shown form holding Chart1 with two line series. The form owns the chart and
// the series, so the plain pointers here are valid as long as the form lives. Member order
// matters: the chart is created with the form as owner, so the form must be declared before it.
class ChartEditorPanelTest : public EditorUnitsSuite {
protected:
    void SetUp() override
    {
        form->SetBounds(0, 0, 700, 500);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 300, 200);
        for (const char* title : {"X-Value", "Y-Value"}) {
            auto* series = new TLineSeries(form.get());
            series->SetTitle(title);
            series->SetParentChart(chart);
            series->AppendValue(1);
            series->AppendValue(2);
            // Kept in the order they were added: lines[0] is X-Value and lines[1] is Y-Value.
            lines.push_back(series);
        }
        form->Show();
    }

    // A panel on the shown form, made before it has a chart.
    TOwnedPtr<TChartEditorPanel> Panel()
    {
        // The form is the panel's owner, yet the returned pointer destroys the panel earlier, when
        // the test or the loop pass ends.
        TOwnedPtr<TChartEditorPanel> panel(new TChartEditorPanel(form.get()));
        panel->SetParent(form.get());
        panel->SetBounds(300, 0, 400, 480);
        return panel;
    }

    // Reads the titles one level below the first root node, in tree order. An empty tree gives an
    // empty list.
    static std::vector<String> SeriesNodes(TChartEditForm& d)
    {
        std::vector<String> texts;
        const TTreeNode* root = d.Tree->Items()->GetFirstNode();
        for (const TTreeNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->getNextSibling())
            texts.push_back(n->Text());
        return texts;
    }

    // Declared first, so it is in place before the form and chart are made and goes away after
    // them.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    TChart* chart = new TChart(form.get());
    std::vector<TLineSeries*> lines;
};

TEST_F(ChartEditorPanelTest, AChartSetLaterFillsTheEmbeddedDialog)
{
    for (const bool tree : {true, false}) {
        SCOPED_TRACE(tree ? "tree mode" : "tab mode");
        // Written before the panel is made, so that its dialog starts in this mode.
        WriteEditorBool("TreeMode", tree);
        const TOwnedPtr<TChartEditorPanel> panel = Panel();
        panel->SetChart(chart);
        TChartEditForm& d = *panel->Editor();
        EXPECT_EQ(d.Caption(), "Editing Chart1");
        EXPECT_FALSE(d.SpeedSeries->Visible()) << "View without series groups";
        // The first series is selected without a click, which is why the buttons checked next,
        // which act on a series, must be enabled.
        EXPECT_EQ(d.LBSeries->ItemIndex(), 0);
        for (TButton* b : {d.BDeleteSeries, d.BRenameSeries, d.BCloneSeries, d.BChangeTypeSeries})
            EXPECT_TRUE(b->Enabled()) << b->Name();
        if (tree) {
            ASSERT_NE(d.Tree->Items()->GetFirstNode(), nullptr);
            EXPECT_EQ(d.Tree->Items()->GetFirstNode()->Text(), "Series");
            EXPECT_EQ(SeriesNodes(d), (std::vector<String>{"X-Value", "Y-Value"}));
        }
    }
}

TEST_F(ChartEditorPanelTest, SeriesSetOnThePanelIsTheSelectedNode)
{
    WriteEditorBool("TreeMode", true);
    const TOwnedPtr<TChartEditorPanel> panel = Panel();
    // The chart comes with the series.
    panel->SetSeries(lines[1]);
    TChartEditForm& d = *panel->Editor();
    EXPECT_EQ(panel->Chart(), chart);
    EXPECT_EQ(SeriesNodes(d), (std::vector<String>{"X-Value", "Y-Value"}));
    ASSERT_NE(d.Tree->Selected(), nullptr);
    // The node carries the series pointer as its data, so the check does not depend on the title.
    EXPECT_EQ(d.Tree->Selected()->Data(), lines[1]);
    // A second series set while the dialog is already filled must move the selection, here back
    // from the second node to the first.
    panel->SetSeries(lines[0]);
    ASSERT_NE(d.Tree->Selected(), nullptr);
    EXPECT_EQ(d.Tree->Selected()->Data(), lines[0]);
}

// The series set on a panel that is not showing yet opens when the panel shows: on a tab shown
// later, or in a parent shown later; in tab mode on the Series tab, in tree mode as the chosen node.
TEST_F(ChartEditorPanelTest, SeriesSetBeforeThePanelShowsOpensWhenItShows)
{
    // Runs all four combinations of mode and way of hiding.
    for (const bool tree : {false, true})
        for (const bool onTab : {true, false}) {
            SCOPED_TRACE(std::string(tree ? "tree mode, " : "tab mode, ") +
                         (onTab ? "on a tab shown later" : "in a parent shown later"));
            WriteEditorBool("TreeMode", tree);
            TOwnedPtr<TPageControl> host(new TPageControl(nullptr));
            host->SetParent(form.get());
            host->SetBounds(300, 0, 400, 480);
            auto* first = new TTabSheet(host.get());
            first->SetPageControl(host.get());
            auto* second = new TTabSheet(host.get());
            second->SetPageControl(host.get());
            // With the first tab active, the second tab and everything on it is not showing,
            // although no control was hidden itself.
            host->SetActivePage(first);
            auto* parent = new TPanel(host.get());
            parent->SetParent(second);
            parent->SetAlign(alClient);
            // The other way to be hidden: the tab is active, but the panel's direct parent is not
            // visible.
            if (!onTab) {
                host->SetActivePage(second);
                parent->Hide();
            }
            // Has no owner, so only this pointer destroys it. It is declared after host and
            // therefore goes first, while its parent still exists.
            TOwnedPtr<TChartEditorPanel> panel(new TChartEditorPanel(nullptr));
            panel->SetParent(parent);
            panel->SetAlign(alClient);
            panel->SetSeries(lines[1]);
            // Guards the point of the test: a panel already showing would open the series at once
            // and prove nothing about a later show.
            ASSERT_FALSE(panel->Showing());
            // Taken before the panel shows and used afterwards, so the dialog must remain the same
            // object when it appears.
            TChartEditForm& d = *panel->Editor();

            if (onTab)
                host->SetActivePage(second);
            else
                parent->Show();
            ASSERT_TRUE(panel->Showing());
            if (tree) {
                ASSERT_NE(d.Tree->Selected(), nullptr);
                EXPECT_EQ(d.Tree->Selected()->Text(), "Y-Value");
                // In tree mode the series page sits in the tree's host and not among the tabs, so
                // its parent is checked instead of the active page.
                EXPECT_EQ(d.TabSeries->Parent(), d.TreeHost());
            } else {
                EXPECT_EQ(d.MainPage->ActivePage(), d.TabSeries);
            }
            EXPECT_TRUE(d.TabSeries->Showing());
            // Both the list and the series page must have followed, not just the tree node or the
            // tab.
            EXPECT_EQ(d.LBSeries->SelectedSeries(), lines[1]);
            ASSERT_NE(d.SeriesPage(), nullptr);
            EXPECT_EQ(d.SeriesPage()->CBSeries->Text(), "Y-Value");
        }
}

}  // namespace
