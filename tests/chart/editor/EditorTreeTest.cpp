// The editor dialog in tree mode: the nodes it builds from the chart, the page a node moves into
// the host panel, the sub-axis menu, and the pages going back when the dialog closes.
#include <gtest/gtest.h>

#include <vector>

#include "chart/animation/AnimationTools.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/editor/AnimationsGallery.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/AxisPage.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/SeriesPage.h"
#include "chart/series/LineSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/ToolsPage.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "tests/chart/editor/ChartTabFixture.h"

namespace {

// Drives the editor dialog in tree mode from inside its modal run and compares the tree with the
// chart and with the control in the host panel. A test fills the chart, then hands OpenTree an
// action; the action looks nodes up with Root and Child, selects them and asks Hosted what moved
// in. The dialog and its nodes are valid only during that action, while the chart and the editor
// component come from the fixture and carry over from one opening to the next. Tools, animations
// and dialog answers need extra setup, which the tests concerned do themselves.
class EditorTreeTest : public ChartTabTest {
protected:
    // Names run from Series1 upwards, and the tests look for them as node texts. Numbering
    // restarts on every call, so a second call on the same form would repeat names unless the
    // earlier series were freed.
    void AddLines(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto* series = new TLineSeries(form.get());
            series->SetName("Series" + std::to_string(i + 1));
            series->SetParentChart(chart);
            series->AppendValue(i);
        }
    }
    // The modal handler must be in place before OpenEditorDialog, which runs the action while the
    // dialog is open. An ASSERT_ that fails in the action leaves just the action: the dialog still
    // closes with mrCancel and the test goes on after this call.
    void OpenTree(const std::function<void(TChartEditForm&)>& action)
    {
        editor->SetTreeView(true);
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            action(d);
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    // Searches the top level only and takes the first node with that text; nullptr when there is
    // none.
    static TTreeNode* Root(TChartEditForm& d, const String& text)
    {
        for (TTreeNode* n = d.Tree->Items()->GetFirstNode(); n; n = n->getNextSibling())
            if (n->Text() == text) return n;
        return nullptr;
    }
    // Searches direct children only. A null parent gives nullptr, so lookups can be nested without
    // checking the inner result.
    static TTreeNode* Child(TTreeNode* parent, const String& text)
    {
        for (TTreeNode* n = parent ? parent->GetFirstChild() : nullptr; n; n = n->getNextSibling())
            if (n->Text() == text) return n;
        return nullptr;
    }
    // Answers nullptr unless the host holds exactly one control. A match therefore also shows that
    // the page hosted before has left.
    static TControl* Hosted(TChartEditForm& d)
    {
        return d.TreeHost() && d.TreeHost()->ControlCount() == 1 ? d.TreeHost()->Controls(0) : nullptr;
    }
};

TEST_F(EditorTreeTest, TheSeriesNodeOpensForFewerThanElevenSeries)
{
    struct Case {
        int series;
        bool expanded;
    };
    // The two counts lie on either side of the limit: 10 series open the node, 11 leave it closed.
    for (const Case c : {Case{10, true}, Case{11, false}}) {
        SCOPED_TRACE(c.series);
        while (chart->SeriesList().Count() > 0) chart->GetSeriesAt(0)->Free();
        // The loop above ends because a freed series leaves SeriesList. It also lets the names
        // Series1 and up be used again.
        AddLines(c.series);
        OpenTree([&](TChartEditForm& d) {
            EXPECT_TRUE(d.Tree->Visible());
            EXPECT_FALSE(d.MainPage->Visible());
            TTreeNode* series = Root(d, "Series");
            ASSERT_NE(series, nullptr);
            EXPECT_EQ(series->Count(), c.series);
            EXPECT_EQ(series->Expanded(), c.expanded);
            // The node is chosen and its page hosted in both cases, so being collapsed does not
            // affect the selection.
            EXPECT_EQ(d.Tree->Selected(), series);
            EXPECT_EQ(Hosted(d), d.TabSeriesList);
        });
    }
}

// The tab the editor is told to start on is the chosen node, its page in sight.
TEST_F(EditorTreeTest, TheStartTabIsTheChosenNodeWithItsPageShown)
{
    AddLines(2);
    const struct {
        TChartEditorTab start;
        const char* node;
        // A pointer to member, since the dialog does not exist yet when the table is built;
        // d.*c.sheet resolves it against the dialog of that round.
        TTabSheet* TChartEditForm::*sheet;
    } cases[] = {{cetMain, "Series", &TChartEditForm::TabSeriesList},
                 {cetAxis, "Axis", &TChartEditForm::TabAxis},
                 {cetSeriesData, "Data", &TChartEditForm::TabData}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        editor->SetDefaultTab(c.start);
        OpenTree([&](TChartEditForm& d) {
            ASSERT_NE(d.Tree->Selected(), nullptr);
            EXPECT_EQ(d.Tree->Selected()->Text(), c.node);
            EXPECT_EQ(Hosted(d), d.*c.sheet);
            // Hosted tells only who the parent is. Showing also requires the sheet and its parents
            // to be visible.
            EXPECT_TRUE((d.*c.sheet)->Showing());
        });
    }
}

// The series the editor is told to open is the chosen node, its page in sight, whatever tab the
// editor starts on.
TEST_F(EditorTreeTest, TheSeriesToOpenIsTheChosenNodeWithItsPageShown)
{
    AddLines(3);
    TChartSeries* second = chart->GetSeriesAt(1);
    // Set once and kept for all three openings; with cetAxis the Axis node would otherwise be
    // chosen, as the test before this one shows.
    editor->SetSeries(second);
    for (const TChartEditorTab start : {cetMain, cetAxis, cetSeriesData}) {
        SCOPED_TRACE(start);
        editor->SetDefaultTab(start);
        OpenTree([&](TChartEditForm& d) {
            ASSERT_NE(d.Tree->Selected(), nullptr);
            EXPECT_EQ(d.Tree->Selected()->Text(), "Series2");
            EXPECT_EQ(Hosted(d), d.TabSeries);
            EXPECT_TRUE(d.TabSeries->Showing());
            ASSERT_NE(d.SeriesPage(), nullptr);
            EXPECT_TRUE(d.SeriesPage()->Showing());
            // The tree, the page's combo box and the series list each have a selection of their
            // own, and all three must name the same series.
            EXPECT_EQ(d.SeriesPage()->CBSeries->Text(), "Series2");
            EXPECT_EQ(d.LBSeries->SelectedSeries(), second);
        });
    }
}

TEST_F(EditorTreeTest, TheChartNodeHoldsItsTabsWithAxesTitlesAndWalls)
{
    AddLines(1);
    OpenTree([&](TChartEditForm& d) {
        TTreeNode* chartNode = Root(d, "Chart");
        ASSERT_NE(chartNode, nullptr);
        EXPECT_TRUE(chartNode->Expanded());
        TTreeNode* axis = Child(chartNode, "Axis");
        ASSERT_NE(axis, nullptr);
        std::vector<String> texts;
        for (TTreeNode* n = axis->GetFirstChild(); n; n = n->getNextSibling()) texts.push_back(n->Text());
        EXPECT_EQ(texts, (std::vector<String>{"Left Axis", "Right Axis", "Top Axis", "Bottom Axis", "Depth Right",
                                              "Depth Top"}));
        // Data holds the chart's own object, so a node leads to what it edits without going
        // through its text.
        EXPECT_EQ(Child(axis, "Left Axis")->Data(), chart->LeftAxis());
        EXPECT_EQ(Child(Child(chartNode, "Titles"), "Footer")->Data(), chart->Foot());
        EXPECT_NE(Child(Child(chartNode, "Walls"), "Back"), nullptr);
        // The main tabs after Chart and Series are roots of their own.
        EXPECT_NE(Root(d, "Data"), nullptr);

        // The Chart node shows the chart pages without the Series tab; a series node brings it back.
        d.Tree->SetSelected(chartNode);
        // The whole SubPage control moves here, whereas the Legend node further down moves a
        // single sheet.
        EXPECT_EQ(Hosted(d), d.SubPage);
        EXPECT_FALSE(d.TabSeriesList->TabVisible());
        d.Tree->SetSelected(Root(d, "Series")->GetFirstChild());
        EXPECT_EQ(Hosted(d), d.TabSeries);
        EXPECT_TRUE(d.TabSeriesList->TabVisible());
        EXPECT_EQ(d.LBSeries->SelectedSeries(), chart->GetSeriesAt(0));
        // A tab's node moves the tab's sheet.
        d.Tree->SetSelected(Child(chartNode, "Legend"));
        EXPECT_EQ(Hosted(d), d.TabLegend);
        // Checks that the dialog can be drawn with a page hosted; the picture itself is not
        // compared with anything.
        EXPECT_TRUE(testkit::RenderToPng(d, ::testing::TempDir() + "editor_tree.png"));
    });
}

TEST_F(EditorTreeTest, ASubAxisNodeShowsTheAxisPageAndOffersDelete)
{
    AddLines(1);
    // Added before the dialog opens, so its node comes from the first build of the tree and not
    // from the menu.
    TChartAxis* sub = chart->LeftAxis()->SubAxes()->AddAxis();
    OpenTree([&](TChartEditForm& d) {
        TTreeNode* left = Child(Child(Root(d, "Chart"), "Axis"), "Left Axis");
        TTreeNode* subNode = Child(left, "SubAxis 0");
        ASSERT_NE(subNode, nullptr);
        EXPECT_EQ(subNode->Data(), sub);
        d.Tree->SetSelected(subNode);
        // The axis page stays in TabAxis while its PageAxis part is in the host, so it is still
        // found as the first control there.
        auto* page = dynamic_cast<TFormZebAxis*>(d.TabAxis->ControlCount() ? d.TabAxis->Controls(0) : nullptr);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Hosted(d), page->PageAxis);
        // Called by hand in place of opening the menu. It sets which items are visible from the
        // selected node, so it has to run again after the selection changes.
        d.PopupTreePopup(d.PopupTree);
        EXPECT_TRUE(d.DeleteSubAxis1->Visible());
        EXPECT_FALSE(d.AddSubAxis1->Visible());
        d.DeleteSubAxis1Click(d.DeleteSubAxis1);
        // The sub-axis is gone, so its node must go as well and the selection falls back to the
        // parent axis. From here on sub must not be used.
        EXPECT_EQ(d.Tree->Selected(), left);
        EXPECT_EQ(left->Count(), 0);
        EXPECT_EQ(chart->LeftAxis()->SubAxes()->Count(), 0);
        // On a top-level axis the menu adds one instead.
        d.PopupTreePopup(d.PopupTree);
        EXPECT_TRUE(d.AddSubAxis1->Visible());
        EXPECT_FALSE(d.DeleteSubAxis1->Visible());
        d.AddSubAxis1Click(d.AddSubAxis1);
        EXPECT_EQ(chart->LeftAxis()->SubAxes()->Count(), 1);
        // Numbering starts at 0 and follows the present count, so the new sub-axis takes the text
        // of the deleted one.
        EXPECT_EQ(d.Tree->Selected()->Text(), "SubAxis 0");
        // Another node: the moved part of the axis page goes home first.
        d.Tree->SetSelected(Root(d, "Series"));
        EXPECT_EQ(page->PageAxis->Parent(), page);
    });
}

TEST_F(EditorTreeTest, ClosingInTreeModeGivesEveryPageBackAndReopens)
{
    AddLines(2);
    int width = 0;
    // The first round records the width and its comparison holds trivially; the second round is
    // the real check, made on a dialog opened after the first one closed.
    for (int round = 0; round < 2; ++round) {
        OpenTree([&](TChartEditForm& d) {
            if (round == 0) width = d.Width();
            EXPECT_EQ(d.Width(), width) << "the saved width is restored on closing";
            // Three pages pass through the host in turn, and the last is still there when the
            // dialog closes, so closing has a page to give back.
            d.Tree->SetSelected(Child(Child(Root(d, "Chart"), "Titles"), "SubTitle"));
            d.Tree->SetSelected(Child(Root(d, "Chart"), "Walls")->GetFirstChild());
            d.Tree->SetSelected(Root(d, "Series")->GetFirstChild());
        });
    }
}

TEST_F(EditorTreeTest, ToolsAddedAndDeletedOnTheToolsPageFollowInTheTree)
{
    StartToolsUnit();
    // The destructor stops the unit however the test body is left.
    struct StopTools {
        ~StopTools() { StopToolsUnit(); }
    } stopTools;
    // Message dialogs get Yes, so a question asked before deleting does not stop the deletion;
    // other kinds are cancelled.
    const TDialogHandler previous = SetDialogHandler(
        [](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDCANCEL; });
    AddLines(1);
    TZebCustomTool* tool = chart->Tools().AddNewTool(FindClass("TCursorTool"));
    OpenTree([&](TChartEditForm& d) {
        TTreeNode* tools = Root(d, "Tools");
        ASSERT_NE(tools, nullptr);
        ASSERT_EQ(tools->Count(), 1);
        EXPECT_EQ(tools->GetFirstChild()->Data(), tool);
        d.Tree->SetSelected(tools->GetFirstChild());
        auto* page = dynamic_cast<TFormZebTools*>(d.TabTools->ControlCount() ? d.TabTools->Controls(0) : nullptr);
        ASSERT_NE(page, nullptr);
        // Part of the page is hosted, not the page: its tool editor panel moves while the page
        // stays in TabTools, so its buttons can still be clicked below.
        EXPECT_EQ(Hosted(d), page->PanelToolEditor);
        page->BCloneClick(page->BClone);
        ASSERT_EQ(tools->Count(), 2);
        // Node order must match tool order: the clone is second in both.
        EXPECT_EQ(tools->Item(1)->Data(), chart->Tools().GetTool(1));
        page->BDeleteClick(page->BDelete);
        EXPECT_EQ(tools->Count(), 1);
        EXPECT_EQ(chart->Tools().Count(), 1);
    });
    // Reached even after a failed ASSERT_ above, since that leaves only the action.
    SetDialogHandler(previous);
}

// Retitling, moving and double-clicking in the hosted series list reach the tree at once.
TEST_F(EditorTreeTest, SeriesNodesFollowTheListsTitlesOrderAndDoubleClick)
{
    AddLines(3);
    // Stands in for the user: a request that carries a value to edit gets Pitch, and every request
    // is accepted. The rename below takes its new title from here.
    const TDialogHandler previous = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Value) *r.Value = "Pitch";
        return IDOK;
    });
    auto texts = [](TTreeNode* parent) {
        std::vector<String> result;
        for (TTreeNode* n = parent->GetFirstChild(); n; n = n->getNextSibling()) result.push_back(n->Text());
        return result;
    };
    OpenTree([&](TChartEditForm& d) {
        TTreeNode* series = Root(d, "Series");
        ASSERT_NE(series, nullptr);
        d.Tree->SetSelected(series);
        TChartListBox& list = *d.LBSeries;
        list.SetItemIndex(0);
        d.BRenameSeriesClick(d.BRenameSeries);
        EXPECT_EQ(chart->GetSeriesAt(0)->Title(), "Pitch");
        EXPECT_EQ(texts(series), (std::vector<String>{"Pitch", "Series2", "Series3"}));

        d.BMoveDownClick(d.BMoveDown);
        EXPECT_EQ(texts(series), (std::vector<String>{"Series2", "Pitch", "Series3"}));
        // Matching texts could hide nodes that still point at the old places, so the series behind
        // the moved node is checked too.
        EXPECT_EQ(series->Item(1)->Data(), chart->GetSeriesAt(1));

        // A double click on a title shows that series' node and its page.
        list.SetItemIndex(2);
        // Calls the list's handler directly with index 2, as no mouse is involved.
        list.OnDblClickSeries()(&list, 2);
        ASSERT_NE(d.Tree->Selected(), nullptr);
        EXPECT_EQ(d.Tree->Selected()->Data(), chart->GetSeriesAt(2));
        EXPECT_EQ(Hosted(d), d.TabSeries);
    });
    SetDialogHandler(previous);
}

TEST_F(EditorTreeTest, AnimationsNodeFollowsTheAnimationsPage)
{
    StartAnimationUnits();
    struct StopAnimations {
        ~StopAnimations() { StopAnimationUnits(); }
    } stopAnimations;
    const TDialogHandler previous = SetDialogHandler(
        [](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDCANCEL; });
    AddLines(1);
    auto* first = new TZebAnimationTool(chart);
    // The name differs from the node text expected below, which shows that the node does not take
    // its text from the component's name.
    first->SetName("Spin");
    first->SetParentChart(chart);
    OpenTree([&](TChartEditForm& d) {
        TTreeNode* animations = Root(d, "Animations");
        ASSERT_NE(animations, nullptr);
        ASSERT_EQ(animations->Count(), 1);
        EXPECT_EQ(animations->GetFirstChild()->Data(), first);
        EXPECT_EQ(animations->GetFirstChild()->Text(), "Animation");
        d.Tree->SetSelected(animations->GetFirstChild());
        auto* page = dynamic_cast<TFormZebAnimations*>(d.TabAnimations->ControlCount() ? d.TabAnimations->Controls(0)
                                                                                        : nullptr);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Hosted(d), page->PanelEditor);
        EXPECT_EQ(page->SelectedTool(), first);

        // A second modal handler inside the first: it answers the gallery that BAddClick opens, so
        // it must exist before that click.
        OnNextModal<TZebAnimationsGallery> modal([](TZebAnimationsGallery& gallery) {
            gallery.LBTool->SetItemIndex(gallery.LBTool->Items()->IndexOf("Transform"));
            // The click handler is called by hand after the index is set, as a user's click would
            // do both.
            gallery.LBToolClick(gallery.LBTool);
            return mrOk;
        });
        page->BAddClick(page->BAdd);
        ASSERT_EQ(chart->Animations().Count(), 2);
        ASSERT_EQ(animations->Count(), 2);
        EXPECT_EQ(animations->Item(1)->Data(), chart->Animations().GetTool(1));

        // No node is selected in between, and the first animation is the one that survives, so
        // adding must have made the new animation the page's current one.
        page->BDeleteClick(page->BDelete);
        EXPECT_EQ(chart->Animations().Count(), 1);
        ASSERT_EQ(animations->Count(), 1);
        EXPECT_EQ(animations->GetFirstChild()->Data(), first);

        // The tab's own node brings the editor panel back into the page and selects the first tool.
        d.Tree->SetSelected(animations);
        EXPECT_EQ(Hosted(d), d.TabAnimations);
        // Part and whole cannot both be hosted: the panel has to return to its page before the
        // page's sheet moves into the host.
        EXPECT_EQ(page->PanelEditor->Parent(), page);
        EXPECT_EQ(page->SelectedTool(), first);
    });
    SetDialogHandler(previous);
}

// Whoever frees a tool (code, its chart, another editor), its node goes with it: the host panel
// and a later click must not reach the freed tool.
TEST_F(EditorTreeTest, AToolFreedOutsideTheEditorLeavesTheTree)
{
    StartToolsUnit();
    StartAnimationUnits();
    // Stops the units in the reverse of the order they were started in.
    struct StopUnits {
        ~StopUnits()
        {
            StopAnimationUnits();
            StopToolsUnit();
        }
    } stopUnits;
    AddLines(1);
    // Holds a function instead of a tool because every case needs two fresh tools, made when its
    // turn comes.
    struct Case {
        const char* root;
        std::function<TZebCustomTool*()> make;
    };
    const Case cases[] = {
        {"Tools", [&] { return chart->Tools().AddNewTool(FindClass("TCursorTool")); }},
        {"Animations",
         [&] {
             auto* animation = new TZebAnimationTool(chart);
             animation->SetParentChart(chart);
             return animation;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        // Creation order matters: kept becomes the node at index 0 and doomed the one at index 1,
        // which is selected below.
        TZebCustomTool* kept = c.make();
        TZebCustomTool* doomed = c.make();
        OpenTree([&](TChartEditForm& d) {
            TTreeNode* root = Root(d, c.root);
            ASSERT_NE(root, nullptr);
            ASSERT_EQ(root->Count(), 2);
            // Selecting the doomed tool first puts its editor in the host, so it is freed while on
            // show.
            d.Tree->SetSelected(root->Item(1));
            doomed->Free();
            ASSERT_EQ(root->Count(), 1);
            EXPECT_EQ(root->GetFirstChild()->Data(), kept);
            // Going through the root makes the next selection a real change, wherever the tree
            // landed after the tool was freed.
            d.Tree->SetSelected(root);
            d.Tree->SetSelected(root->GetFirstChild());
            EXPECT_NE(Hosted(d), nullptr);
        });
        // The dialog is gone first: freeing the other tool now must not reach it.
        kept->Free();
        // Both tools are gone by now, yet the root node is still built, with no children.
        OpenTree([&](TChartEditForm& d) { EXPECT_EQ(Root(d, c.root)->Count(), 0); });
    }
}

}  // namespace
