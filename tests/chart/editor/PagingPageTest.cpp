// The editor's Paging tab and its page navigator on a live chart: the page label and the buttons'
// enabling as pages change and points arrive, "No pages", the page-number tool made on demand, and
// pages printed into a PDF file.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdlib.h>

#include "chart/core/Chart.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/PageNavigator.h"
#include "chart/editor/PagingPage.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/PageNumTool.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/Printers.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// The series built in SetUp gives the page counts the tests rely on: 250 points make 3 pages at
// 100 per page, the last one half full, and 5 pages at 50. A test sets the chart up first, then
// hands its checks to OpenPaging as a callback that receives the tab's page.
class PagingPageTest : public ChartTabTest {
public:
    static void SetUpTestSuite()
    {
        ChartTabTest::SetUpTestSuite();
        // Started after the base suite's set-up and stopped before its tear-down, so the unit
        // lives inside whatever the base prepares.
        StartPageNumUnit();
    }
    static void TearDownTestSuite()
    {
        StopPageNumUnit();
        ChartTabTest::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        ChartTabTest::SetUp();
        series = new TLineSeries(form.get());
        series->SetParentChart(chart);
        for (int i = 0; i < 250; ++i) series->AppendValue(i % 17);
    }
    void TearDown() override
    {
        // Printer() is shared by the tests, so the file name set by the printing test is cleared
        // before the next one runs.
        Printer()->SetOutputFileName("");
        ChartTabTest::TearDown();
    }
    void OpenPaging(const std::function<void(TFormZebPage&)>& action) { OpenTab(&TChartEditForm::TabPaging, action); }
    static String Enabling(const TChartPageNavigator& nav)
    {
        // One digit per button in the order first, prior, next, last: "0011" is the first of
        // several pages, "1100" the last, "1111" one in between.
        String s;
        for (int b : {nbFirst, nbPrior, nbNext, nbLast}) s += nav.Buttons(b)->Enabled() ? "1" : "0";
        return s;
    }

    TLineSeries* series = nullptr;
};

TEST_F(PagingPageTest, NavigatorMovesBetweenPagesAndTheLabelFollows)
{
    chart->Pages()->SetMaxPointsPerPage(100);
    OpenPaging([&](TFormZebPage& page) {
        TChartPageNavigator& nav = *page.ChartPageNavigator1;
        EXPECT_EQ(page.LabelPages->Caption(), "Page 1 of 3");
        EXPECT_EQ(Enabling(nav), "0011");
        nav.BtnClick(nbLast);
        EXPECT_EQ(chart->Pages()->Current(), 3);
        EXPECT_EQ(page.LabelPages->Caption(), "Page 3 of 3");
        EXPECT_EQ(Enabling(nav), "1100");
        nav.BtnClick(nbPrior);
        EXPECT_EQ(Enabling(nav), "1111");
        nav.BtnClick(nbFirst);
        EXPECT_EQ(page.LabelPages->Caption(), "Page 1 of 3");
        // Points arriving in bulk on the last page open a next one.
        nav.BtnClick(nbLast);
        // Page 3 holds 50 of its 100 points. Adding 60 makes 310, which needs a fourth page, so
        // Next and Last must come on again without a click on the navigator.
        series->BeginPointUpdate();
        for (int i = 0; i < 60; ++i) series->AppendValue(i);
        series->EndPointUpdate();
        EXPECT_EQ(Enabling(nav), "1111");
    });
}

TEST_F(PagingPageTest, EmptyPointsBoxMeansNoPages)
{
    chart->Pages()->SetMaxPointsPerPage(100);
    OpenPaging([&](TFormZebPage& page) {
        EXPECT_FALSE(page.CBNoPages->Checked());
        EXPECT_TRUE(page.CBNoPages->Enabled());
        // An empty box counts as 0, which means no paging. The No Pages box is then checked and
        // disabled, so the way back is to type a number.
        page.SEPointsPerPage->SetText("");
        EXPECT_EQ(chart->Pages()->MaxPointsPerPage(), 0);
        EXPECT_TRUE(page.CBNoPages->Checked());
        EXPECT_FALSE(page.CBNoPages->Enabled());
        page.SEPointsPerPage->SetText("50");
        EXPECT_EQ(chart->Pages()->MaxPointsPerPage(), 50);
        EXPECT_EQ(page.LabelPages->Caption(), "Page 1 of 5");
        page.CBNoPages->SetChecked(true);
        EXPECT_EQ(chart->Pages()->MaxPointsPerPage(), 0);
    });
}

TEST_F(PagingPageTest, ShowPageNumberMakesTheToolOnceAndKeepsIt)
{
    OpenPaging([&](TFormZebPage& page) {
        EXPECT_TRUE(page.CBPageNum->Visible());
        EXPECT_TRUE(page.BEditTool->Visible());
        EXPECT_FALSE(page.BEditTool->Enabled()) << "no tool to edit yet";
        page.CBPageNum->SetChecked(true);
        EXPECT_TRUE(page.BEditTool->Enabled());
        // An assertion, because GetTool(0) below needs the tool to exist.
        ASSERT_EQ(chart->Tools().Count(), 1);
        TZebCustomTool* tool = chart->Tools().GetTool(0);
        EXPECT_EQ(tool->Name(), "ChartTool1");
        EXPECT_TRUE(tool->ClassType().InheritsFrom(*PageNumToolClass));
        EXPECT_TRUE(tool->Active());
        // Unchecking only makes the tool inactive. It stays in the chart's list, so the pointer
        // taken above is still good here.
        page.CBPageNum->SetChecked(false);
        ASSERT_EQ(chart->Tools().Count(), 1);
        EXPECT_FALSE(tool->Active());
    });
}

TEST_F(PagingPageTest, EditOpensThePageNumberToolsOwnPage)
{
    OpenPaging([&](TFormZebPage& page) {
        page.CBPageNum->SetChecked(true);
        ASSERT_EQ(chart->Tools().Count(), 1);
        TZebCustomTool* tool = chart->Tools().GetTool(0);
        String shown;
        TObject* edited = nullptr;
        // Armed before the click, because the click returns only once the modal form has been
        // answered. The form's Tag carries the edited object's address, which is copied out and
        // compared after the form has gone.
        OnNextModal<TForm> toolPage([&](TForm& form) {
            shown = form.ClassName();
            edited = reinterpret_cast<TObject*>(form.Tag());
            return mrOk;
        });
        page.BEditTool->Click();
        EXPECT_EQ(shown, "TPageNumToolEdit");
        EXPECT_EQ(edited, tool);
    });
}

TEST_F(PagingPageTest, NavigatorPrintsOnePageAtOnceAndARangeThroughTheDialog)
{
    // The navigator has no owner and no editor around it here, so the smart pointer frees it.
    TOwnedPtr<TChartPageNavigator> navigator(new TChartPageNavigator(nullptr));
    TChartPageNavigator& nav = *navigator;
    nav.SetChart(chart);
    int dialogs = 0;
    String range = "2-3";
    // The print dialog's value is the page range as text: the handler checks the proposed "1-3"
    // and answers "2-3". Other dialogs are simply accepted.
    const TDialogHandler previous = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkPrintDialog) return IDOK;
        ++dialogs;
        EXPECT_EQ(*r.Value, "1-3");
        *r.Value = range;
        return IDOK;
    });
    const auto one = folder / "one.pdf";
    Printer()->SetOutputFileName(one.string());
    // Paging is still off, so the whole chart is one page.
    nav.PrintPages();
    EXPECT_EQ(dialogs, 0) << "one page needs no dialog";
    EXPECT_EQ(PdfPages(one), 1);

    chart->Pages()->SetMaxPointsPerPage(100);
    const auto two = folder / "two.pdf";
    Printer()->SetOutputFileName(two.string());
    nav.PrintPages();
    EXPECT_EQ(dialogs, 1);
    // The range "2-3" gives two pages in the file, although the chart has three.
    EXPECT_EQ(PdfPages(two), 2);
    EXPECT_EQ(chart->Pages()->Current(), 1) << "printing leaves the page shown";
    // The handler refers to locals of this test, so the previous one must be back before they go
    // out of scope.
    SetDialogHandler(previous);
}

}  // namespace
