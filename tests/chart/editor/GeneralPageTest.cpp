// The editor's General tab on a live chart: mouse buttons handing zoom and scroll between them, the
// palette list and the custom palette editor with its text file, and one font edit reaching every
// selected font with only the attribute changed, tools' fonts among them.
#include <gtest/gtest.h>

#include "tests/chart/editor/ChartTabFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>

#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/Legend.h"
#include "chart/core/NamedPalettes.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesMarks.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/FontEditor.h"
#include "chart/editor/GeneralPage.h"
#include "chart/series/LineSeries.h"
#include "chart/series/ShapeSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/GridBandTool.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"

namespace {

// Sets up a chart with one line series and opens the General tab on it. The tests run in three
// steps: they put the chart into a known state, do what a user would do inside the action given to
// OpenGeneral, then compare the chart and the page's controls with expected values. Chart state is
// set before the tab opens where the page is expected to show it. The page is reachable only
// inside the action, whereas the chart outlives it and can be checked afterwards.
class GeneralPageTest : public ChartTabTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the series below takes the form as its owner
        // and the chart as its parent.
        ChartTabTest::SetUp();
        (new TLineSeries(form.get()))->SetParentChart(chart);
    }
    void OpenGeneral(const std::function<void(TFormZebGeneral&)>& action)
    {
        // The pointer to member names which tab to open; the action then receives the page of that
        // tab.
        OpenTab(&TChartEditForm::TabGeneral, action);
    }
    String File(const char* name, const char* text)
    {
        const auto path = folder / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // palette loader can therefore read the whole file as soon as the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
    // A row of the font list and the font it stands for; nullptr: the list has no such row.
    struct FontRow {
        const char* row;
        TZebFont* font;
    };
    // Finds each row by its caption and compares the object stored with it by address. An
    // equal-looking copy of the font would fail, since edits through the list have to reach the
    // real one.
    static void ExpectFontRows(const TListBox& list, std::initializer_list<FontRow> rows)
    {
        for (const FontRow& r : rows) {
            SCOPED_TRACE(r.row);
            const int row = list.Items()->IndexOf(r.row);
            if (!r.font) {
                // IndexOf gives -1 for a caption that is not in the list. The loop then goes on,
                // so the remaining rows are still checked.
                EXPECT_EQ(row, -1);
                continue;
            }
            // Stops before Objects is asked for row -1. The assertion leaves only this helper, not
            // the calling test, so a test that uses the row later has to check it again.
            ASSERT_GE(row, 0);
            EXPECT_EQ(list.Items()->Objects(row), r.font);
        }
    }
};

// The values are the item positions in the mouse button combos: 0, 1 and 2. They are passed to
// Choose and compared with ItemIndex, so their order must match the order of the items.
enum { Zoom, Scroll, Nothing };

// Each case sets zoom and scroll, makes one choice in one combo, and checks all four settings. In
// the first case zoom is on the right button and scroll on the left; choosing Zoom for the left
// button swaps them. Choosing Nothing switches the action off but keeps its button stored, as the
// second and fifth cases show. Choosing Scroll while panning is pmNone turns it on as pmBoth,
// whereas pmHorizontal is kept.
TEST_F(GeneralPageTest, MouseButtonsHandZoomAndScrollBetweenThem)
{
    const struct {
        const char* what;
        bool zoom;
        TMouseButton zoomButton;
        TPanningMode panning;
        TMouseButton scrollButton;
        // A pointer to member, because the table is built before a page exists; it is applied to
        // the open page when the choice is made.
        TComboBox* TFormZebGeneral::*combo;
        int choice;
        // afterwards
        bool zoomAfter;
        TMouseButton zoomButtonAfter;
        TPanningMode panningAfter;
        TMouseButton scrollButtonAfter;
    } cases[] = {
        {"zoom on the scrolling left button", true, mbRight, pmBoth, mbLeft, &TFormZebGeneral::CBLeftButton, Zoom,
         true, mbLeft, pmBoth, mbRight},
        {"nothing on the zooming button", true, mbLeft, pmBoth, mbRight, &TFormZebGeneral::CBLeftButton, Nothing,
         false, mbLeft, pmBoth, mbRight},
        {"scroll with scrolling off", true, mbLeft, pmNone, mbRight, &TFormZebGeneral::CBMidButton, Scroll, true,
         mbLeft, pmBoth, mbMiddle},
        {"scroll on the zooming right button", true, mbRight, pmHorizontal, mbLeft, &TFormZebGeneral::CBRightButton,
         Scroll, true, mbLeft, pmHorizontal, mbRight},
        {"nothing on the scrolling button", false, mbLeft, pmVertical, mbMiddle, &TFormZebGeneral::CBMidButton,
         Nothing, false, mbLeft, pmNone, mbMiddle},
    };
    for (const auto& c : cases) {
        // The cases share one chart, so all four settings are written on each pass; otherwise the
        // result of one case would leak into the next.
        chart->Zoom()->SetAllow(c.zoom);
        chart->Zoom()->SetMouseButton(c.zoomButton);
        chart->SetAllowPanning(c.panning);
        chart->SetScrollMouseButton(c.scrollButton);
        OpenGeneral([&](TFormZebGeneral& page) {
            Choose(*(page.*c.combo), c.choice);
            EXPECT_EQ(chart->Zoom()->Allow(), c.zoomAfter) << c.what;
            EXPECT_EQ(chart->Zoom()->MouseButton(), c.zoomButtonAfter) << c.what;
            EXPECT_EQ(chart->AllowPanning(), c.panningAfter) << c.what;
            EXPECT_EQ(chart->ScrollMouseButton(), c.scrollButtonAfter) << c.what;
        });
    }
    // The partner combo shows where scrolling went.
    chart->Zoom()->SetAllow(false);
    chart->SetAllowPanning(pmBoth);
    chart->SetScrollMouseButton(mbLeft);
    OpenGeneral([&](TFormZebGeneral& page) {
        EXPECT_EQ(page.CBLeftButton->ItemIndex(), Scroll);
        Choose(*page.CBLeftButton, Zoom);
        // Read from the page that is still open, so the right button's combo has to follow the
        // change at once and not just on the next opening.
        EXPECT_EQ(page.CBRightButton->ItemIndex(), Scroll);
    });
}

TEST_F(GeneralPageTest, WheelChoiceGoesToOneSettingOnly)
{
    OpenGeneral([&](TFormZebGeneral& page) {
        // The invert box is set before the handler runs, which is why the zoom wheel is expected
        // as pmwInverted below.
        page.CBInvWheel->SetChecked(true);
        page.RGWheelData->SetChecked(true);
        // The handler is called directly with the radio button as its sender, so the check does
        // not depend on SetChecked raising a click.
        page.RGWheelClick(page.RGWheelData);
        EXPECT_EQ(chart->Zoom()->MouseWheel(), pmwInverted);
        // The other two wheel settings must stay at pmwNone, or one turn of the wheel would have
        // more than one effect.
        EXPECT_EQ(chart->Panning()->MouseWheel(), pmwNone);
        EXPECT_EQ(chart->ZoomWheel(), pmwNone);
        page.RBWheelNone->SetChecked(true);
        page.RGWheelClick(page.RBWheelNone);
        EXPECT_EQ(chart->Zoom()->MouseWheel(), pmwNone);
        // With no wheel action chosen there is nothing to invert, so the box is disabled.
        EXPECT_FALSE(page.CBInvWheel->Enabled());
    });
}

TEST_F(GeneralPageTest, PaletteListShowsTheChartsPalette)
{
    const struct {
        // Row 0 is the Default entry, so later palettes sit one row below their index: palette 3
        // is at row 4. Index 0 and DefaultPaletteIndex both select row 0, and a custom palette
        // selects no row, which is -1.
        int index, row;
    } cases[] = {{0, 0}, {DefaultPaletteIndex, 0}, {3, 4}, {CustomPaletteIndex, -1}};
    for (const auto& c : cases) {
        chart->SetColorPaletteIndex(c.index);
        OpenGeneral([&](TFormZebGeneral& page) {
            EXPECT_EQ(page.LBPalette->ItemIndex(), c.row) << c.index;
            EXPECT_EQ(page.LBPalette->Items()->Strings(0), "Default");
            EXPECT_EQ(page.CBCustom->Checked(), c.index == CustomPaletteIndex);
            EXPECT_EQ(page.LBColors->Items()->Count(), static_cast<int>(page.CurrentColors().size()));
        });
    }
}

TEST_F(GeneralPageTest, AddingAColourToANamedPaletteMakesItCustom)
{
    chart->SetColorPaletteIndex(2);
    const std::vector<TColor> named = GetNamedPalettes()->CopyColors(2);
    // An empty palette would put the new colour at position 0, where it could not move up, and the
    // checks below would fail for the wrong reason. Stopping here also comes before the dialog
    // handler is replaced, so nothing is left to restore.
    ASSERT_FALSE(named.empty());
    // Answers the colour dialog in place of a user. The colour travels as decimal text, so
    // 0x123456 is handed over as 1193046. Other dialogs are accepted without a value being
    // written.
    const TDialogHandler previous = SetDialogHandler([](const TDialogRequest& r) {
        if (r.Kind == dkColorDialog && r.Value) *r.Value = IntToStr(0x123456);
        return IDOK;
    });
    OpenGeneral([&](TFormZebGeneral& page) {
        Pick(*page.PageControl1, page.TabPalette);
        page.SBAddColor->Click();
        EXPECT_EQ(chart->ColorPaletteIndex(), CustomPaletteIndex);
        std::vector<TColor> expected = named;
        expected.push_back(static_cast<TColor>(0x123456));
        EXPECT_EQ(chart->ColorPalette(), expected);
        EXPECT_TRUE(page.CBCustom->Checked());
        EXPECT_FALSE(page.LBPalette->Enabled());
        // Positions count from zero, so the old number of colours is the position of the one just
        // added.
        EXPECT_EQ(page.LBColors->ItemIndex(), static_cast<int>(named.size()));
        EXPECT_TRUE(page.BMoveUP->Enabled());
        EXPECT_FALSE(page.BMoveDown->Enabled()) << "the new colour is last";
    });
    // Put back so that the canned colour does not answer dialogs opened by later tests.
    SetDialogHandler(previous);
}

TEST_F(GeneralPageTest, PaletteFileRoundTripsSkippingCommentsAndBlankLines)
{
    OpenGeneral([&](TFormZebGeneral& page) {
        // Six lines give three colours: the two comments, one of them indented, and the blank line
        // are skipped. Hexadecimal and decimal may be mixed; 65280 is 0xFF00, the second colour
        // expected.
        page.LoadPalette(File("a.txt", "// my colours\n$000000FF\n\n  // green next\n65280\n$00FF0000\n"));
        const std::vector<TColor> read{static_cast<TColor>(0xff), static_cast<TColor>(0xff00),
                                       static_cast<TColor>(0xff0000)};
        EXPECT_EQ(chart->ColorPalette(), read);
        EXPECT_EQ(chart->ColorPaletteIndex(), CustomPaletteIndex);
        EXPECT_EQ(page.LBColors->Items()->Count(), 3);
        const String saved = (folder / "b.txt").string();
        page.SavePalette(saved);
        TStringList lines;
        lines.LoadFromFile(saved);
        // The saved file starts directly with a colour, written as a dollar sign and eight
        // hexadecimal digits, whichever form the loaded file used.
        EXPECT_EQ(lines.Strings(0), "$000000FF");
        // Leaves the custom palette before loading again, so the colours compared below must come
        // from the saved file and not from what the chart still held.
        chart->SetColorPaletteIndex(DefaultPaletteIndex);
        page.LoadPalette(saved);
        EXPECT_EQ(chart->ColorPalette(), read);
    });
}

TEST_F(GeneralPageTest, BadPaletteLineKeepsTheOldPalette)
{
    OpenGeneral([&](TFormZebGeneral& page) {
        page.LoadPalette(File("good.txt", "$000000FF\n$0000FF00\n"));
        // Held by value, so a later change to the chart's palette cannot alter what it is compared
        // with.
        const std::vector<TColor> before = chart->ColorPalette();
        try {
            page.LoadPalette(File("bad.txt", "$00FFFFFF\nred\n$00000000\n"));
            ADD_FAILURE() << "a line that is no colour loads";
        } catch (const EConvertError& e) {
            EXPECT_NE(String(e.what()).find("Line 2"), String::npos) << e.what();
        }
        EXPECT_EQ(chart->ColorPalette(), before);
        EXPECT_EQ(page.LBColors->Items()->Count(), 2);
    });
}

TEST_F(GeneralPageTest, OneFontEditReachesEverySelectedFontWithOnlyItsChange)
{
    // The two fonts start with different sizes, and the legend also gets its own name and colour.
    // Copying the whole title font instead of the changed size would overwrite these and be
    // noticed.
    chart->Title()->Font()->SetSize(10);
    chart->Legend()->Font()->SetSize(8);
    chart->Legend()->Font()->SetName("Courier New");
    chart->Legend()->Font()->SetColor(clRed);
    OpenGeneral([&](TFormZebGeneral& page) {
        Pick(*page.PageControl1, page.TabFont);
        TListBox& list = *page.LBFonts;
        const int title = list.Items()->IndexOf("Title");
        const int legend = list.Items()->IndexOf("Legend");
        ASSERT_GE(title, 0);
        ASSERT_GE(legend, 0);
        // The page opens with the title alone selected, and the font editor works on the title's
        // font object itself, as the address check below shows.
        EXPECT_TRUE(list.Selected(title));
        EXPECT_FALSE(list.Selected(legend));
        ASSERT_NE(page.FontEditor(), nullptr);
        EXPECT_EQ(page.FontEditor()->Font(), chart->Title()->Font());
        // From here the legend follows the title: its size goes from 8 to 20 with the title's,
        // while its name and colour stay.
        list.SetSelected(legend, true);
        chart->Title()->Font()->SetSize(20);  // as the font editor writes it
        EXPECT_EQ(chart->Legend()->Font()->Size(), 20);
        EXPECT_EQ(chart->Legend()->Font()->Name(), "Courier New");
        EXPECT_EQ(chart->Legend()->Font()->Color(), clRed);
        list.SetSelected(legend, false);
        chart->Title()->Font()->SetSize(30);
        EXPECT_EQ(chart->Legend()->Font()->Size(), 20) << "an unselected font stays";
    });
    // The page gone, the title's font is its own again.
    chart->Title()->Font()->SetSize(11);
    EXPECT_EQ(chart->Legend()->Font()->Size(), 20);
}

// A tool's row is its name, else its gallery name, and stands for the first font found among its
// published parts, however deep; a tool without a font has no row.
TEST_F(GeneralPageTest, ToolsWithAFontHaveARowForIt)
{
    // The template parameter keeps the concrete type of the tool, so the returned pointer still
    // offers Shape or Font without a cast.
    auto add = [&]<class Tool>(Tool* tool, const char* name) {
        tool->SetName(name);
        chart->Tools().AddTool(tool);
        return tool;
    };
    auto* note = add(new TAnnotationTool(form.get()), "Note");
    auto* unnamed = add(new TAnnotationTool(form.get()), "");
    auto* table = add(new TDataTableTool(form.get()), "");
    add(new TGridBandTool(form.get()), "");
    OpenGeneral([&](TFormZebGeneral& page) {
        Pick(*page.PageControl1, page.TabFont);
        TListBox& list = *page.LBFonts;
        ExpectFontRows(list, {{"Note", note->Shape()->Font()},
                              {"Annotation", unnamed->Shape()->Font()},
                              {"Data Table", table->Font()},
                              {"Grid Band", nullptr}});
        // Selected with the title, a tool's font takes the title's edits.
        const int tableRow = list.Items()->IndexOf("Data Table");
        ASSERT_GE(tableRow, 0);
        table->Font()->SetName("Courier New");
        list.SetSelected(tableRow, true);
        // Adding to the present size makes this a real change whatever the default is; setting an
        // equal size might have nothing to pass on.
        chart->Title()->Font()->SetSize(chart->Title()->Font()->Size() + 7);
        EXPECT_EQ(table->Font()->Size(), chart->Title()->Font()->Size());
        EXPECT_EQ(table->Font()->Name(), "Courier New");
    });
}

// A series row stands for a font of the series' own; its marks keep their separate row.
TEST_F(GeneralPageTest, SeriesWithAFontOfTheirOwnHaveARowBeforeTheirMarks)
{
    auto add = [&]<class Series>(Series* series, const char* name) {
        series->SetName(name);
        series->SetParentChart(chart);
        return series;
    };
    auto* shape = add(new TChartShape(form.get()), "Box");
    auto* line = add(new TLineSeries(form.get()), "Trend");
    shape->Marks().Font()->SetName("Courier New");
    line->Marks();
    OpenGeneral([&](TFormZebGeneral& page) {
        Pick(*page.PageControl1, page.TabFont);
        TListBox& list = *page.LBFonts;
        ExpectFontRows(list, {{"Box", shape->Font()},
                              {"Box (Marks)", shape->Marks().Font()},
                              {"Trend", nullptr},
                              {"Trend (Marks)", line->Marks().Font()}});
        EXPECT_EQ(list.Items()->IndexOf("Box") + 1, list.Items()->IndexOf("Box (Marks)"));
        // Selected with the title, the series' font takes the title's edits; its marks' font does not.
        list.SetSelected(list.Items()->IndexOf("Box"), true);
        chart->Title()->Font()->SetSize(chart->Title()->Font()->Size() + 7);
        EXPECT_EQ(shape->Font()->Size(), chart->Title()->Font()->Size());
        // The row of the marks is not selected, so their font must keep its old size.
        EXPECT_NE(shape->Marks().Font()->Size(), chart->Title()->Font()->Size());
    });
}

TEST_F(GeneralPageTest, ChosenCursorStaysWhenTheMouseMovesOverThePlot)
{
    OpenGeneral([&](TFormZebGeneral& page) {
        Pick(*page.PageControl1, page.TabCursor);
        // The tab is expected to hold the cursor editor alone, so control 0 can be taken as that
        // editor once the count is checked.
        ASSERT_EQ(page.TabCursor->ControlCount(), 1);
        auto* cursors = dynamic_cast<TMouseCursorEdit*>(page.TabCursor->Controls(0));
        ASSERT_NE(cursors, nullptr);
        TComboBox& combo = *cursors->CBCursor;
        combo.SetItemIndex(combo.Items()->IndexOf("HandPoint"));
        // A caption missing from the list would give -1 here, and the handler would then run with
        // no cursor chosen.
        ASSERT_GE(combo.ItemIndex(), 0);
        cursors->CBCursorChange(&combo);
    });
    EXPECT_EQ(chart->Cursor(), crHandPoint);
    // Within the plot of a 400 x 300 chart, away from legend and axes.
    testkit::MouseMove(*chart, 150, 150);
    testkit::MouseMove(*chart, 160, 140);
    // Two moves to different points are made first, since a chart that picks its cursor while
    // tracking the mouse could replace the chosen one.
    EXPECT_EQ(chart->Cursor(), crHandPoint);
}

}  // namespace
