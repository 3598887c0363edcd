// The workbook source page on the Data Source tab: worksheets listed from the file, a range
// chosen and applied loads the points; missing entries are refused and attach nothing.
#include <gtest/gtest.h>

#include "chart/core/SeriesSource.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/pages/functions/ExcelSourceForm.h"
#include "chart/io/ExcelSource.h"
#include "chart/series/BarSeries.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Edit.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Workbook.h"
#include "tests/chart/editor/pages/PageHost.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"

namespace {

// Feeds a series from a real workbook file through the source page. The fixture writes a temporary
// book before each test, with this script or else with the program's own writer, and deletes it
// afterwards. Page() brings the form to the Excel row of the Data Source tab; a test then enters
// file, sheet and ranges in that order, because each step enables or fills the next, and presses
// Apply. Column A holds Q1 to Q5 and column B the row number times 10.5.
const char* const MakeBook = R"(
import sys, openpyxl
wb = openpyxl.Workbook()
wb.active.title = 'Notes'
ws = wb.create_sheet('Sales')
for r in range(1, 6):
    ws.cell(row=r, column=1, value='Q%d' % r)
    ws.cell(row=r, column=2, value=r * 10.5)
wb.save(sys.argv[1])
print('ok')
)";

// The base SetUp runs first and the base TearDown last, so the form and chart exist for as long as
// the Excel source unit is started.
class ExcelSourcePage : public PageHost {
protected:
    void SetUp() override
    {
        PageHost::SetUp();
        StartExcelSourceUnit();
        book = testsupport::UniqueTempPath("tv_pages_sales", ".xlsx").string();
        const std::string python = testsupport::OpenpyxlPython();
        // The script prints only after saving, so "ok" proves that the book was written. The empty
        // check comes first so that no interpreter is started without a path.
        if (python.empty() || testsupport::RunPython(python, MakeBook, {book}) != "ok\n") {
            // Without openpyxl the sheet of values is written by the program's own writer.
            TWorkbookWriter writer(book, "Sales");
            // Rows and columns count from 1 as in the script, so A1 to B5 hold the same in either
            // book. The script's book has a "Notes" sheet as well, which is why tests find "Sales"
            // by name and not by position.
            for (int r = 1; r <= 5; ++r) {
                writer.WriteText(r, 1, "Q" + std::to_string(r));
                writer.WriteNumber(r, 2, r * 10.5);
            }
            writer.Save();
        }
    }
    void TearDown() override
    {
        StopExcelSourceUnit();
        std::filesystem::remove(book);
        PageHost::TearDown();
    }
    // The Data Source tab on its "Excel" row: the workbook page shown there.
    TExcelSourceForm& Page(TChartSeries& series)
    {
        Open<TCustomForm>(series);
        host->PageSeries->SetActivePage(host->TabDataSource);
        // The handlers are called by hand after the setters, so the page follows whether or not a
        // setter raises the event itself.
        host->PageSeriesChange(host->PageSeries);
        const int row = host->CBDataSourcestyle->Items()->IndexOf("Excel");
        EXPECT_GE(row, 0);
        host->CBDataSourcestyle->SetItemIndex(row);
        host->CBDataSourcestyleChange(host->CBDataSourcestyle);
        auto* page = dynamic_cast<TExcelSourceForm*>(host->DataSourceEditor());
        // An ASSERT macro cannot stand in a function that returns a value, hence EXPECT here.
        EXPECT_NE(page, nullptr);
        return *page;
    }

    std::string book;
};

TEST_F(ExcelSourcePage, AChosenSheetAndRangeLoadThePoints)
{
    TBarSeries& bar = Add<TBarSeries>(0);
    TExcelSourceForm& page = Page(bar);
    EXPECT_FALSE(page.CBWorkSheet->Enabled());
    page.EFileName->SetText(book);
    page.FillWorkSheets();
    ASSERT_GE(page.CBWorkSheet->Items()->IndexOf("Sales"), 0);
    EXPECT_FALSE(page.EValFrom->Enabled());
    Choose(*page.CBWorkSheet, "Sales");
    EXPECT_TRUE(page.EValFrom->Enabled());
    page.EValFrom->SetText("B1");
    page.EValTo->SetText("B5");
    page.ELabFrom->SetText("A1");
    page.ELabTo->SetText("A5");
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "excel-source.png"));
    page.BApplyClick(page.BApply);
    EXPECT_EQ(bar.DataSource(), page.ExcelSource());
    ASSERT_EQ(bar.Count(), 5);
    // Index 4 is the fifth point, taken from B5: 5 * 10.5 = 52.5.
    EXPECT_DOUBLE_EQ(bar.YValues()->ValueAt(4), 52.5);
    EXPECT_EQ(bar.GetLabelAt(0), "Q1");
    EXPECT_FALSE(page.BApply->Enabled());
}

TEST_F(ExcelSourcePage, MissingEntriesAreRefusedAndAttachNothing)
{
    TBarSeries& bar = Add<TBarSeries>(3);
    TExcelSourceForm& page = Page(bar);
    // The cases leave out the file, then the sheet, then one end of the range. The last one types
    // a single blank, which has to count as missing.
    const struct {
        String file;
        bool sheet;
        String from, to;
        const char* message;
    } cases[] = {{"", false, "B1", "B5", "Excel file empty"},
                 {book, false, "B1", "B5", "Excel WorkSheet must be specified"},
                 {book, true, "", "B5", "Range must be specified. (ie: From A1 to A10)"},
                 {book, true, "B1", " ", "Range must be specified. (ie: From A1 to A10)"}};
    for (const auto& c : cases) {
        page.EFileName->SetText(c.file);
        page.FillWorkSheets();
        // The page is reused for all the cases, so -1 clears a selection that may be left from
        // before.
        page.CBWorkSheet->SetItemIndex(c.sheet ? page.CBWorkSheet->Items()->IndexOf("Sales") : -1);
        page.CBWorkSheetChange(page.CBWorkSheet);
        page.EValFrom->SetText(c.from);
        page.EValTo->SetText(c.to);
        try {
            page.BApplyClick(page.BApply);
            // Reached only when Apply did not throw; it records a failure without throwing, so the
            // catch is not entered.
            ADD_FAILURE() << c.message;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(bar.DataSource(), nullptr) << c.message;
        EXPECT_EQ(bar.Count(), 3) << c.message;
    }
    // The source the page made goes with it when nothing was applied.
    const int components = form->ComponentCount();
    host->CBDataSourcestyle->SetItemIndex(0);
    host->CBDataSourcestyleChange(host->CBDataSourcestyle);
    // Leaving the Excel row must take away exactly one component of the form.
    EXPECT_EQ(form->ComponentCount(), components - 1);
}

}  // namespace
