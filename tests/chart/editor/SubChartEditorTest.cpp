// The sub-chart tool's page: list and collection kept in step through add, clone, reorder, rename
// and delete, and the embedded chart editor let go before its chart is freed.
#include <gtest/gtest.h>

#include "tests/chart/editor/ToolPageUnits.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/EditorRegistry.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ToolsPage.h"
#include "chart/editor/pages/tools/SubChartEditor.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/StringList.h"
#include "tests/chart/core/IsolatedRegistry.h"

namespace {

// Works the sub-chart page with dialogs answered by a script: a test fills answers, the page's
// name queries take them in order, and asked records the caption of each dialog shown. Page
// methods change both the visible list and the tool's collection, and Lines and Names read the two
// separately so that they can be compared. A chart editor is embedded for the selected sub chart
// and must follow the selection or disappear with its chart. The later tests free the page, the
// tool and the tab in different orders while that editor is open.
class SubChartEditorTest : public ToolPageHost {
protected:
    void SetUp() override
    {
        oldDialogs = SetDialogHandler([this](const TDialogRequest& r) {
            asked.push_back(r.Caption);
            if (r.Kind == dkInputQuery) {
                // A query with no answer left is cancelled, so a dialog the test did not plan for
                // adds no chart and does not hang the run.
                if (answers.empty()) return IDCANCEL;
                *r.Value = answers.front();
                answers.erase(answers.begin());
                return IDOK;
            }
            if (r.Kind == dkMessageDlg) return static_cast<int>(mrYes);
            return IDOK;
        });
        ToolPageHost::SetUp();
        form->SetBounds(0, 0, 900, 500);
        tool = NewTool<TSubChartTool>();
    }
    void TearDown() override
    {
        // The form goes first, while the scripted handler is still installed; the handler refers
        // to this fixture and must be replaced before the fixture is gone.
        form.reset();
        SetDialogHandler(oldDialogs);
    }
    TSubChartEditor& Open() { return ToolPageHost::Open<TSubChartEditor>(tool, Bounds(300, 0, 600, 500)); }
    std::vector<String> Lines(const TSubChartEditor& page) const
    {
        std::vector<String> lines;
        for (int i = 0; i < page.LBCharts->Count(); ++i) lines.push_back(page.LBCharts->Items()->Strings(i));
        return lines;
    }
    // Reads the names from the charts themselves, not from the list box, so a list line that was
    // not updated shows up as a difference.
    std::vector<String> Names() const
    {
        std::vector<String> names;
        for (int i = 0; i < tool->Charts()->Count(); ++i) names.push_back(tool->Charts()->GetSubChart(i)->Chart()->Name());
        return names;
    }

    TDialogHandler oldDialogs;
    std::vector<String> answers, asked;
    TSubChartTool* tool = nullptr;
};

TEST_F(SubChartEditorTest, NoChartsLeavesOnlyAdd)
{
    auto& page = Open();
    EXPECT_EQ(page.LBCharts->Count(), 0);
    EXPECT_FALSE(page.PageControl1->Enabled());
    EXPECT_FALSE(page.TabPosition->TabVisible());
    EXPECT_FALSE(page.TabChart->TabVisible());
    EXPECT_TRUE(page.BAdd->Enabled());
    for (TSpeedButton* button : {page.BDelete, page.BClone, page.BRename, page.BUp, page.BDown})
        EXPECT_FALSE(button->Enabled()) << button->Name();
    EXPECT_EQ(page.EditorPanel(), nullptr);
}

TEST_F(SubChartEditorTest, AddCloneMoveAndDeleteKeepListAndCollectionTogether)
{
    auto& page = Open();
    answers = {"First", "Second"};
    page.BAddClick(nullptr);
    page.BAddClick(nullptr);
    EXPECT_EQ(Lines(page), (std::vector<String>{"First", "Second"}));
    ASSERT_NE(page.EditorPanel(), nullptr);
    // Adding selects the new chart, so after two additions the embedded editor is on index 1.
    EXPECT_EQ(page.EditorPanel()->Chart(), tool->Charts()->GetSubChart(1)->Chart());

    page.LBCharts->SetItemIndex(0);
    // The click handler is called after setting the index from code, so that the page takes the
    // new selection before the next command acts on it.
    page.LBChartsClick(nullptr);
    TInnerChart* first = tool->Charts()->GetSubChart(0)->Chart();
    first->SetBounds(10, 15, 100, 80);
    page.BCloneClick(nullptr);
    TInnerChart* copy = tool->Charts()->GetSubChart(2)->Chart();
    EXPECT_EQ(copy->Name(), "First_Copy");
    // A clone is set 20 pixels right of and below its source, so 10 and 15 become 30 and 35, and
    // the copy does not cover the original.
    EXPECT_EQ(copy->Left(), 30);
    EXPECT_EQ(copy->Top(), 35);
    EXPECT_EQ(page.LBCharts->ItemIndex(), 2);

    page.LBCharts->SetItemIndex(0);
    page.LBChartsClick(nullptr);
    // "First" moves from index 0 to 1 and the selection moves with it, so pressing the button
    // again would carry on with the same chart.
    page.BDownClick(nullptr);
    EXPECT_EQ(Lines(page), (std::vector<String>{"Second", "First", "First_Copy"}));
    EXPECT_EQ(Names(), Lines(page));
    EXPECT_EQ(page.LBCharts->ItemIndex(), 1);

    // Deleting the last line, with the chart editor on it, selects the new last.
    page.LBCharts->SetItemIndex(2);
    page.LBChartsClick(nullptr);
    page.BDeleteClick(nullptr);
    EXPECT_EQ(Names(), (std::vector<String>{"Second", "First"}));
    EXPECT_EQ(Lines(page), Names());
    EXPECT_EQ(page.LBCharts->ItemIndex(), 1);
    ASSERT_NE(page.EditorPanel(), nullptr);
    EXPECT_EQ(page.EditorPanel()->Chart(), tool->Charts()->GetSubChart(1)->Chart());
}

TEST_F(SubChartEditorTest, RefusedNameAddsNothing)
{
    auto& page = Open();
    answers = {"Good"};
    page.BAddClick(nullptr);
    // One name is refused for its spaces, the other because a chart called "Good" already exists.
    // In both cases neither the collection nor the list may grow.
    for (const char* name : {"not a name", "Good"}) {
        answers = {name};
        asked.clear();
        page.BAddClick(nullptr);
        EXPECT_EQ(tool->Charts()->Count(), 1) << name;
        EXPECT_EQ(page.LBCharts->Count(), 1) << name;
        EXPECT_EQ(asked.size(), 2u) << name;  // the query and the error
    }
    answers = {"Other"};
    page.BRenameClick(nullptr);
    EXPECT_EQ(Names(), (std::vector<String>{"Other"}));
    EXPECT_EQ(Lines(page), Names());
}

TEST_F(SubChartEditorTest, TransparencyAndVisibility)
{
    auto& page = Open();
    answers = {"Inner"};
    page.BAddClick(nullptr);
    TInnerChart* inner = tool->Charts()->GetSubChart(0)->Chart();
    page.CBTransp->SetChecked(true);
    EXPECT_EQ(inner->Color(), clNone);
    page.CBTransp->SetChecked(false);
    EXPECT_EQ(inner->Color(), clBtnFace);
    // The box is set to the opposite of the chart's present state, so a change happens whatever
    // the default is.
    page.CBVisible->SetChecked(!inner->Visible());
    EXPECT_EQ(inner->Visible(), page.CBVisible->Checked());
}

// The drag and resize boxes belong to the selected sub chart; once the last is deleted they reach
// nothing.
TEST_F(SubChartEditorTest, DragAndResizeFollowTheSelectedChartAndReachNothingOnceItIsDeleted)
{
    auto& page = Open();
    answers = {"First", "Second"};
    page.BAddClick(nullptr);
    page.BAddClick(nullptr);
    TSubChart* first = tool->Charts()->GetSubChart(0);
    TSubChart* second = tool->Charts()->GetSubChart(1);
    page.CBAllowDrag->SetChecked(!second->AllowDrag());
    page.CBAllowResize->SetChecked(!second->AllowResize());
    EXPECT_EQ(second->AllowDrag(), page.CBAllowDrag->Checked());
    EXPECT_EQ(second->AllowResize(), page.CBAllowResize->Checked());
    // Both sub charts started out alike, so a difference now shows that the second alone was
    // changed.
    EXPECT_NE(first->AllowDrag(), second->AllowDrag());

    page.LBCharts->SetItemIndex(0);
    page.LBChartsClick(nullptr);
    EXPECT_EQ(page.CBAllowDrag->Checked(), first->AllowDrag());
    EXPECT_EQ(page.CBAllowResize->Checked(), first->AllowResize());
    // Selecting the first chart loads its values into the boxes. If that loading were written to
    // the chart selected before, the two would be equal again.
    EXPECT_NE(first->AllowDrag(), second->AllowDrag());

    // The second call works because the first deletion selects the remaining chart.
    page.BDeleteClick(nullptr);
    page.BDeleteClick(nullptr);
    ASSERT_EQ(tool->Charts()->Count(), 0);
    // With no sub chart selected there is no value to compare; the toggles just have to run
    // without reaching a deleted chart.
    page.CBAllowDrag->Toggle();
    page.CBAllowResize->Toggle();
}

TEST_F(SubChartEditorTest, FreeingThePageWithTheEditorOpenLeavesTheChart)
{
    auto& page = Open();
    answers = {"Inner"};
    page.BAddClick(nullptr);
    page.PageControl1->SetActivePage(page.TabChart);
    page.PageControl1Change(nullptr);
    ASSERT_NE(page.EditorPanel(), nullptr);
    // The page reference is dead after this. The embedded editor goes with the page, but the inner
    // chart belongs to the tool's collection and must still be there.
    page.Free();
    EXPECT_EQ(tool->Charts()->Count(), 1);
    tool->Free();
}

TEST_F(SubChartEditorTest, DeletingTheToolInTheToolsTabWithTheChartEditorOpen)
{
    tool->SetName("SubCharts");
    tool->Charts()->AddSubChart("Inner");
    auto* tab = new TFormZebTools(form.get());
    tab->SetTools(&chart->Tools());
    tab->SetParent(form.get());
    tab->SetBounds(300, 0, 600, 500);
    tab->Show();
    tab->LBTools->SetItemIndex(0);
    tab->LBToolsClick(nullptr);
    auto* page = dynamic_cast<TSubChartEditor*>(tab->ToolEditor());
    ASSERT_NE(page, nullptr);
    page->PageControl1->SetActivePage(page->TabChart);
    page->PageControl1Change(nullptr);
    ASSERT_NE(page->EditorPanel(), nullptr);
    // Deleting here takes away the tool, its page and the chart editor on the inner chart in one
    // command, so neither the tool nor the page pointer may be used below.
    tab->BDeleteClick(nullptr);
    EXPECT_EQ(chart->Tools().Count(), 0);
    EXPECT_EQ(tab->ToolEditor(), nullptr);
    TBitmap picture;
    // Drawing the chart afterwards would bring out a reference to the deleted tool or inner chart
    // that the two checks above cannot see.
    testkit::RenderToBitmap(*chart, picture);
}

// In the editor's Tools tab at the dialog's smallest size and at a larger one, the chart editor of
// the selected inner chart shows every tab of its rows whole.
TEST_F(SubChartEditorTest, TheEmbeddedEditorShowsItsTabRowsWhole)
{
    // The isolated registry has to exist before the setting is written, and the setting before the
    // editor is created, so that the editor opens with tab rows and the user's own settings stay
    // untouched.
    IsolatedRegistry registry;
    WriteEditorBool("TreeMode", false);
    tool->Charts()->AddSubChart("Inner");
    form->Show();
    const TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    editor->MainPage->SetActivePage(editor->TabTools);
    editor->MainPageChange(editor->MainPage);
    // The tools page is built when its tab is shown, and it must be the single control there for
    // Controls(0) to be the right one.
    ASSERT_EQ(editor->TabTools->ControlCount(), 1);
    auto* tools = dynamic_cast<TFormZebTools*>(editor->TabTools->Controls(0));
    ASSERT_NE(tools, nullptr);
    tools->LBTools->SetItemIndex(0);
    tools->LBToolsClick(nullptr);
    auto* page = dynamic_cast<TSubChartEditor*>(tools->ToolEditor());
    ASSERT_NE(page, nullptr);
    page->PageControl1->SetActivePage(page->TabChart);
    page->PageControl1Change(nullptr);
    ASSERT_NE(page->EditorPanel(), nullptr);
    TChartEditForm& inner = *page->EditorPanel()->Editor();
    for (const TSize size : {TSize{600, 600}, TSize{900, 700}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        testkit::ResizeWindow(*editor, size.cx, size.cy);
        // Pending messages are handled before measuring, so that the tab positions belong to the
        // new window size.
        testkit::Pump();
        for (TPageControl* pages : {inner.MainPage, inner.SubPage}) {
            ASSERT_TRUE(pages->Showing()) << pages->Name();
            for (int i = 0; i < pages->PageCount(); ++i) {
                // Hidden tabs take no room in the row, so their rectangles are left out of the
                // check.
                if (!pages->Pages(i)->TabVisible()) continue;
                EXPECT_LE(pages->TabRect(i).Right, pages->ClientWidth()) << pages->Pages(i)->Caption();
            }
        }
        // Pictures are written just when this environment variable names a folder; the checks
        // above do not depend on it.
        if (const char* dir = std::getenv("TV_EDITOR_PNG"))
            testkit::RenderToPng(*editor, String(dir) + "/editor_subchart_" + std::to_string(size.cx) + ".png");
    }
}

}  // namespace
