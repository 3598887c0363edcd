// The editor's Data tab: the grid of every series' points behind its buttons, the shared point
// menu, and Copy, whose clipboard text a spreadsheet reader takes as rows of columns.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Menus.h"
#include "platform/forms/MessageBoxCodes.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Drives the chart editor's Data tab on a chart with two line series of three points and checks
// the effect on the grid, the series and the clipboard. SetUp builds the form, chart and editor,
// and OpenOnData runs a test's action inside the modal dialog. That call returns once the dialog
// has closed, so checks placed after it see what outlived the dialog. With colours and labels both
// on, the grid's columns are index, colour, label, Alpha, Beta, and the first point is in row 2.
class DataTabTest : public EditorUnitsSuite {
public:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        for (const char* title : {"Alpha", "Beta"}) {
            auto* s = new TLineSeries(form.get());
            s->SetName(String("Series") + title);
            s->SetTitle(title);
            s->SetParentChart(chart);
            // Alpha gets 0, 10, 20 and Beta 1, 11, 21. The middle label holds a comma and quotes
            // so that copying has to cope with characters special to CSV.
            for (int i = 0; i < 3; ++i) s->AppendValue(i * 10 + (title[0] == 'B'), i == 1 ? "mid, \"q\"" : "");
        }
        editor = new TChartEditor(form.get());
        editor->SetChart(chart);
    }
    // Opens the editor on its Data tab; inside, action drives the dialog.
    void OpenOnData(const std::function<void(TChartEditForm&)>& action)
    {
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            d.MainPage->SetActivePage(d.TabData);
            // The page's change handler is called here directly, so the tab is filled without
            // relying on SetActivePage to raise the event.
            d.MainPageChange(d.MainPage);
            action(d);
            // Closing with mrCancel does not take back edits made to the series; the tests read
            // them afterwards.
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
    TChartSeries* series(int i) const { return chart->SeriesList().GetSeriesAt(i); }

    // Declared before the form, so it is destroyed after it and stays in place while the form and
    // editor go away.
    IsolatedRegistry registry;
    TOwnedPtr<TForm> form;
    // A plain pointer: the chart is created with the form as its owner and is not deleted here,
    // and the same goes for the editor.
    TChart* chart = nullptr;
    TChartEditor* editor = nullptr;
};

TEST_F(DataTabTest, TheGridShowsTheChartAndItsButtonsSwitchItsColumns)
{
    OpenOnData([&](TChartEditForm& d) {
        TChartGrid& g = *d.ChartGrid1;
        EXPECT_EQ(g.Chart(), chart);
        EXPECT_EQ(d.ChartGridNavigator1->Grid(), &g);
        EXPECT_TRUE(d.SBGridText->Down());
        EXPECT_FALSE(d.SBGridCol->Down());
        EXPECT_FALSE(d.SBGrid3D->Enabled());  // no series holds a 3-D grid
        // Index, labels and one value column for each of the two series.
        EXPECT_EQ(g.ColCount(), 4);
        const struct {
            TSpeedButton* button;
            int cols;
        } steps[] = {{d.SBGridText, 3}, {d.SBGridCol, 4}, {d.SBGridX, 6}, {d.SBGridX, 4}, {d.SBGridText, 5}};
        // The clicks build on each other. Labels off leaves 3 columns, colours make 4, X values
        // add one per series for 6, then X off gives 4 and labels back on give 5.
        for (const auto& s : steps) {
            testkit::Click(*s.button);
            EXPECT_EQ(g.ColCount(), s.cols) << s.button->Name();
        }
        // A user edits three values, one of them into a null point.
        g.SetCol(3);
        g.SetRow(2);
        testkit::TypeText(g, "5");
        // The down key commits the cell and moves to the next row, so the 6 lands in the second
        // point.
        testkit::KeyPress(*g.InplaceEditor(), VK_DOWN);
        testkit::TypeText(g, "6");
        testkit::KeyPress(*g.InplaceEditor(), VK_DOWN);
        testkit::KeyPress(g, VK_F2);
        // Confirming an empty cell in row 4 turns the third point into a null point.
        g.InplaceEditor()->UserEdited(String());
        testkit::KeyPress(*g.InplaceEditor(), VK_RETURN);
        EXPECT_TRUE(testkit::RenderToPng(d, ::testing::TempDir() + "chart-editor-data.png"));
    });
    EXPECT_EQ(series(0)->YValues()->ValueAt(0), 5);
    EXPECT_EQ(series(0)->YValues()->ValueAt(1), 6);
    EXPECT_TRUE(series(0)->IsNullPoint(2));
}

TEST_F(DataTabTest, CopyPutsHeaderIndexLabelsAndColoursOnTheClipboardForACsvReader)
{
    // A point with its own colour gives the colour column something to show besides automatic
    // colours.
    series(1)->SetPointColor(0, clRed);
    OpenOnData([&](TChartEditForm& d) {
        d.SBGridCol->SetDown(true);
        d.SBGridText->SetDown(true);
        testkit::Click(*d.SBCopyData);
    });
    const String text = Clipboard()->AsText();
    const std::string file = ::testing::TempDir() + "chart-data-copy.txt";
    std::ofstream(file, std::ios::binary) << text;
    // The script drops blank rows and prints four lines: the row count, the header, the second
    // point's row and the number of distinct row widths. Quoted fields are decoded by the reader,
    // so the label must come back exactly as it was set.
    const std::string script =
        "import csv,sys\n"
        "rows=[r for r in csv.reader(open(sys.argv[1],newline=''),delimiter='\\t') if r]\n"
        "print(len(rows));print('|'.join(rows[0]));print('|'.join(rows[2]));print(len(set(map(len,rows))))\n";
    // The quoted EOF keeps the shell from expanding anything in the script, and the script's last
    // newline puts the closing EOF at the start of a line.
    const std::string command = "python3 -c \"$(cat <<'EOF'\n" + script + "EOF\n)\" " + file;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // The output has been read to its end before pclose waits for the process, and a failing
    // script stops the test here with what it printed.
    ASSERT_EQ(pclose(pipe), 0) << out;
    // A header and three rows; every row as wide as the header.
    const std::vector<String> lines = [&] {
        std::vector<String> l;
        size_t start = 0;
        // Each print ends in a newline, so the last line is collected too; text after the final
        // newline would be dropped.
        for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
            l.push_back(out.substr(start, end - start));
        return l;
    }();
    ASSERT_EQ(lines.size(), 4u) << out;
    EXPECT_EQ(lines[0], "4");
    // One distinct width means that no row has more or fewer columns than the header.
    EXPECT_EQ(lines[3], "1");
    const String header = lines[1];
    for (const char* column : {"Index", "Text", "Color"}) EXPECT_NE(header.find(column), String::npos) << header;
    EXPECT_NE(lines[2].find("mid, \"q\""), String::npos) << lines[2];
}

TEST_F(DataTabTest, ThePointMenuFollowsTheCellAndEditDataOffLocksTheGrid)
{
    // Point 1 of Alpha is in row 3, so rows 2 and 3 show the menu without and with an own colour.
    series(0)->SetPointColor(1, clBlue);
    OpenOnData([&](TChartEditForm& d) {
        TChartGrid& g = *d.ChartGrid1;
        d.PopupData->SetPopupComponent(&g);
        const struct {
            int col, row;
            bool edit, defaultColor, makeNull;
        } cells[] = {
            {3, 2, true, false, true},    // automatic colour
            {3, 3, true, true, true},     // own colour
            {1, 3, true, true, true},     // the colour column: the first series
            {2, 2, false, false, false},  // labels: no series
        };
        for (const auto& c : cells) {
            g.SetCol(c.col);
            g.SetRow(c.row);
            // The menu's items are set up from the current cell at the moment it opens, so this
            // runs after each move.
            d.PopupDataPopup(d.PopupData);
            EXPECT_EQ(d.EditColor1->Visible(), c.edit) << c.col << "," << c.row;
            EXPECT_EQ(d.DefaultColor1->Visible(), c.defaultColor) << c.col << "," << c.row;
            EXPECT_EQ(d.Makenullpoint1->Visible(), c.makeNull) << c.col << "," << c.row;
        }
        EXPECT_TRUE(g.ShowColors());  // the first series has a colour of its own
        g.SetCol(3);
        g.SetRow(3);
        d.DefaultColor1Click(d.DefaultColor1);
        EXPECT_EQ(series(0)->GetStoredColor(1), clAutomatic);
        d.Makenullpoint1Click(d.Makenullpoint1);
        EXPECT_TRUE(series(0)->IsNullPoint(1));
        // Inserting and then deleting brings the series from 3 to 4 points and back to 3.
        d.Insertrow1Click(d.Insertrow1);
        EXPECT_EQ(series(0)->Count(), 4);
        d.Deleterow1Click(d.Deleterow1);
        EXPECT_EQ(series(0)->Count(), 3);
    });
    // The options are changed between two openings, so the second dialog starts with data editing
    // off.
    editor->SetOptions(DefaultChartEditorOptions - TChartEditorOptions{ceEditData});
    OpenOnData([&](TChartEditForm& d) {
        EXPECT_TRUE(d.ChartGrid1->ReadOnly());
        d.PopupData->SetPopupComponent(d.ChartGrid1);
        d.ChartGrid1->SetCol(3);
        // The item handlers are called directly, which bypasses whatever the menu shows or hides.
        d.Insertrow1Click(d.Insertrow1);
        d.Deleterow1Click(d.Deleterow1);
    });
    EXPECT_EQ(series(0)->Count(), 3);
}

// "Text font..." edits the grid's font; a confirmed font sizes the rows to its "W" plus 2.
TEST_F(DataTabTest, TheTextFontItemSizesTheRowsToTheConfirmedFont)
{
    OpenOnData([&](TChartEditForm& d) {
        d.PopupData->SetPopupComponent(d.ChartGrid1);
        const int startHeight = d.ChartGrid1->DefaultRowHeight();
        // Cancel comes first, while the grid still has its starting height to compare with.
        for (const int answer : {IDCANCEL, IDOK}) {
            auto old = SetDialogHandler([&](const TDialogRequest& r) {
                EXPECT_EQ(r.Kind, dkFontDialog);
                // The size is changed for both answers, so a cancelled dialog has a change to
                // discard.
                r.Font->SetSize(24);
                return answer;
            });
            d.extfont1Click(d.extfont1);
            // Restored within the round because the handler refers to this round's answer.
            SetDialogHandler(old);
            if (answer == IDCANCEL) {
                EXPECT_EQ(d.ChartGrid1->DefaultRowHeight(), startHeight);
            }
        }
        EXPECT_EQ(d.ChartGrid1->Font()->Size(), 24);
        TBitmap measure;
        // Measuring with a copy of the grid's font gives the expected height without a fixed pixel
        // number that would depend on the installed fonts.
        measure.Canvas()->Font()->Assign(d.ChartGrid1->Font());
        EXPECT_EQ(d.ChartGrid1->DefaultRowHeight(), measure.Canvas()->TextHeight("W") + 2);
        EXPECT_GT(d.ChartGrid1->DefaultRowHeight(), startHeight);
    });
}

}  // namespace
