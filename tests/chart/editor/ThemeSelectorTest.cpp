// The editor's "Themes" page: one tab however often the editor opens, the tree of theme classes and
// theme files, previews and "Current", applying and the question on closing, saving the chart's
// look as a theme file (free names, refused and existing names), the palette grid's colours, the
// font size buttons, the colour schemes, the gallery, and a picture of the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "tests/support/Golden.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/EditorRegistry.h"
#include "chart/core/Legend.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/ThemeEditor.h"
#include "chart/io/ChartFile.h"
#include "chart/series/BarSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/themes/ZebThemes.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/Strings.h"
#include "tests/chart/core/IsolatedRegistry.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/support/SourceDir.h"

namespace {

// Every test starts from a yellow chart with one bar series, an empty temporary folder and a
// dialog handler that passes each request to the replaceable function in answer. Shown opens a
// selector on that chart; the tests then pick nodes or tabs and compare the selector's
// PreviewChart with the chart itself, which tells a preview from an applied theme. WithThemeFiles
// has to run before Shown when a test wants file nodes in the tree.
class ThemeSelectorTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartStandardSeriesUnits();
        StartChartFileUnit();
        StartToolsUnit();
        StartThemesUnit();
        StartChartEditorUnit();
        StartThemeEditorUnit();
    }
    // Stops the units in the exact reverse of their start, so each goes before those that were
    // started ahead of it.
    static void TearDownTestSuite()
    {
        StopThemeEditorUnit();
        StopChartEditorUnit();
        StopThemesUnit();
        StopToolsUnit();
        StopChartFileUnit();
        StopStandardSeriesUnits();
    }

protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string ending
        // in them. Each test gets a folder of its own, and tests running side by side cannot meet
        // in it.
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-themes-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        form->SetBounds(0, 0, 600, 420);
        chart->SetName("Chart1");
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 400, 300);
        chart->SetColor(clYellow);
        auto* bar = new TBarSeries(form.get());
        bar->SetParentChart(chart);
        for (double v : {4.0, 7.0, 5.0, 9.0}) bar->AppendValue(v);
        // The lambda looks up answer at the time of each request, so a test can swap the reply at
        // any point without installing a handler again.
        previousDialogs = SetDialogHandler([this](const TDialogRequest& r) { return answer(r); });
    }
    // The fixture's handler goes first, because it refers to this object. The form then takes the
    // chart and the selectors it owns with it, before the theme files they may have read are
    // deleted.
    void TearDown() override
    {
        SetDialogHandler(previousDialogs);
        form.reset();
        std::filesystem::remove_all(folder);
    }
    // Two theme files in the themes folder, which the editor's settings name.
    void WithThemeFiles()
    {
        // The background colour tells the themes apart later: black means Dark, white means Light.
        // The path has no extension; the files end up as "Dark.zeb" and "Light.zeb".
        for (const char* name : {"Dark", "Light"}) {
            TOwnedPtr<TChart> look(new TChart(nullptr));
            look->SetColor(std::string(name) == "Dark" ? clBlack : clWhite);
            WriteChartFile(look.get(), (folder / name).string(), false);
        }
        WriteEditorString("VCLThemesPath", folder.string());
    }
    // Each call makes another selector owned by the form and points selector at it, so a test that
    // calls this twice works with the newest one from then on.
    TChartThemeSelector& Shown()
    {
        selector = new TChartThemeSelector(form.get());
        selector->SetChart(chart);
        selector->Show();
        return *selector;
    }
    // The comparison yields 0 or 1, so the sum is the number of nodes of that kind.
    int CountNodes(TThemeNode::TKind kind) const
    {
        int n = 0;
        for (const TThemeNode& node : selector->Nodes()) n += node.Kind == kind;
        return n;
    }

    // Unless a test says otherwise, a dialog is cancelled.
    std::function<int(const TDialogRequest&)> answer = [](const TDialogRequest&) { return IDCANCEL; };
    IsolatedRegistry registry;
    std::filesystem::path folder;
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    // Uses form, so it must stay declared after it: members are initialised in the order of their
    // declaration.
    TChart* chart = new TChart(form.get());
    TChartThemeSelector* selector = nullptr;
    TDialogHandler previousDialogs;
};

TEST_F(ThemeSelectorTest, TheEditorHasOneThemesTabHoweverOftenItOpens)
{
    TChartEditor* editor = new TChartEditor(form.get());
    editor->SetChart(chart);
    // The same editor component opens its dialog three times, which would show a tab being added
    // again on each opening.
    for (int round = 0; round < 3; ++round) {
        OnNextModal<TChartEditForm> modal([&](TChartEditForm& d) {
            int tabs = 0;
            TTabSheet* themes = nullptr;
            for (int i = 0; i < d.MainPage->PageCount(); ++i)
                if (d.MainPage->Pages(i)->Caption() == "Themes") {
                    ++tabs;
                    themes = d.MainPage->Pages(i);
                }
            EXPECT_EQ(tabs, 1) << round;
            // Leaves the dialog early, as the checks below would go through a null page.
            if (!themes) return mrCancel;
            EXPECT_NE(d.MainPage->ActivePage(), themes) << "the active page stays as it was";
            d.MainPage->SetActivePage(themes);
            d.MainPageChange(d.MainPage);
            // The second call stands for a return to the tab: it must find the selector made by
            // the first call and not add another.
            d.MainPageChange(d.MainPage);
            EXPECT_EQ(themes->ControlCount(), 1) << "one selector in the page";
            return mrCancel;
        });
        editor->OpenEditorDialog();
    }
}

// In the editor's tab, at the dialog's smallest size and at a large one, every name in the tree
// shows whole.
TEST_F(ThemeSelectorTest, TheEditorsTabShowsEveryThemeNameWhole)
{
    WithThemeFiles();
    WriteEditorBool("TreeMode", false);
    form->Show();
    const TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    TTabSheet* themes = nullptr;
    // The page is found by its caption, so the test does not depend on where the tab stands among
    // the others.
    for (int i = 0; i < editor->MainPage->PageCount(); ++i)
        if (editor->MainPage->Pages(i)->Caption() == "Themes") themes = editor->MainPage->Pages(i);
    ASSERT_NE(themes, nullptr);
    editor->MainPage->SetActivePage(themes);
    editor->MainPageChange(editor->MainPage);
    ASSERT_EQ(themes->ControlCount(), 1);
    auto* page = dynamic_cast<TChartThemeSelector*>(themes->Controls(0));
    ASSERT_NE(page, nullptr);
    const TTreeView& tree = *page->LBThemes;
    for (const TSize size : {TSize{600, 600}, TSize{1200, 900}}) {
        SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy));
        testkit::ResizeWindow(*editor, size.cx, size.cy);
        // Lets the resize take effect before any node's rectangle is measured.
        testkit::Pump();
        int shown = 0;
        for (int i = 0; i < tree.Items()->Count(); ++i) {
            const TTreeNode& node = *tree.Items()->Item(i);
            // Asks for the rectangle of the text alone, without the rest of the row, so Right is
            // where the name ends.
            const TRect text = node.DisplayRect(true);
            if (text.Right == 0) continue;  // under a collapsed node
            ++shown;
            EXPECT_LE(text.Right, tree.ClientWidth()) << node.Text();
        }
        // Guards against passing on a tree that shows little or nothing: the visible rows must
        // outnumber the theme classes, since headings and files come on top of them.
        EXPECT_GT(shown, ChartThemes()->Count());
        // Pictures are written only when the environment variable names a folder. The width goes
        // into the name, giving editor_themes_600.png and editor_themes_1200.png.
        if (const char* dir = std::getenv("TV_EDITOR_PNG"))
            testkit::RenderToPng(*editor, String(dir) + "/editor_themes_" + std::to_string(size.cx) + ".png");
    }
}

TEST_F(ThemeSelectorTest, TheTreeListsEveryThemeClassAndEveryThemeFile)
{
    Shown();
    EXPECT_EQ(CountNodes(TThemeNode::nkClass), ChartThemes()->Count());
    EXPECT_EQ(CountNodes(TThemeNode::nkFile), 0) << "no themes folder: Custom stays empty";
    // The first selector read the settings before a themes folder was named, so a second one is
    // opened to see the files.
    selector->Close();

    WithThemeFiles();
    Shown();
    EXPECT_EQ(CountNodes(TThemeNode::nkClass), ChartThemes()->Count());
    ASSERT_EQ(CountNodes(TThemeNode::nkFile), 2);
    EXPECT_GE(selector->IndexOfNode("Dark"), 0);
    // A new selector starts on "Current", the chart's own look.
    ASSERT_NE(selector->LBThemes->Selected(), nullptr);
    EXPECT_EQ(selector->LBThemes->Selected()->Text(), "Current");
    // Classes under an expanded "Standard", files under "Custom", in the order of Nodes().
    const TTreeNodes& items = *selector->LBThemes->Items();
    // Tree items and Nodes() run in parallel, so an index from IndexOfNode fits both. The lookups
    // below depend on this.
    ASSERT_EQ(items.Count(), static_cast<int>(selector->Nodes().size()));
    EXPECT_TRUE(items[selector->IndexOfNode("Standard")]->Expanded());
    EXPECT_EQ(items[selector->IndexOfNode("Dark")]->Parent()->Text(), "Custom");
    for (int i = 0; i < items.Count(); ++i) EXPECT_EQ(items[i]->Text(), selector->Nodes()[static_cast<size_t>(i)].Text);
    // On "Current" there is a look to save but nothing to apply; with a theme selected the two
    // buttons swap states.
    EXPECT_TRUE(selector->BSaveAs->Enabled());
    EXPECT_FALSE(selector->BOK->Enabled());

    // The gallery has a miniature per leaf.
    selector->PageControl1->SetActivePage(selector->TabGallery);
    selector->PageControl1Change(selector->PageControl1);
    // The 2 are the theme files Dark and Light. The headings "Standard" and "Custom", and
    // "Current", get no miniature.
    EXPECT_EQ(selector->ChartGalleryPanel1->Charts().Count(), ChartThemes()->Count() + 2);
}

TEST_F(ThemeSelectorTest, TwoThemesInARowPreviewTheSecondAndCurrentRestores)
{
    WithThemeFiles();
    Shown();
    selector->SelectNode(selector->IndexOfNode("Dark"));
    EXPECT_EQ(selector->PreviewChart->Color(), clBlack);
    EXPECT_TRUE(selector->BOK->Enabled());
    EXPECT_FALSE(selector->BSaveAs->Enabled());
    // Picked with the mouse in the tree.
    TTreeNode& light = *selector->LBThemes->Items()->Item(selector->IndexOfNode("Light"));
    // A node that is scrolled away or under a collapsed parent has no usable rectangle, so it is
    // brought into view before its position is asked for.
    light.MakeVisible();
    const TRect row = light.DisplayRect(true);
    // The middle of the text, so the click lands on the name itself.
    const int x = (row.Left + row.Right) / 2, y = (row.Top + row.Bottom) / 2;
    testkit::MouseDown(*selector->LBThemes, mbLeft, x, y);
    testkit::MouseUp(*selector->LBThemes, mbLeft, x, y);
    EXPECT_EQ(selector->PreviewChart->Color(), clWhite);
    selector->SelectNode(selector->IndexOfNode("Current"));
    EXPECT_EQ(selector->PreviewChart->Color(), clYellow);
    // The preview was rebuilt several times by now; the series must have come back once, not piled
    // up.
    EXPECT_EQ(selector->PreviewChart->NumSeries(), 1);
    EXPECT_EQ(chart->Color(), clYellow) << "previews leave the chart alone";
}

TEST_F(ThemeSelectorTest, ClosingWithUnappliedChangesAsks)
{
    WithThemeFiles();
    struct Case {
        int reply;
        bool closes;
        TColor chartColor;
    };
    // Cancel keeps the selector open and the chart yellow, No closes without applying, and Yes
    // closes after turning the chart black as in Dark.
    for (const Case& c : {Case{mrCancel, false, clYellow}, Case{mrNo, true, clYellow}, Case{mrYes, true, clBlack}}) {
        // Each round starts from the same colour, so a black chart can come only from that round's
        // reply.
        chart->SetColor(clYellow);
        Shown();
        selector->SelectNode(selector->IndexOfNode("Dark"));
        String asked;
        // The lambda refers to this round's asked and c, so each round has to install its own.
        answer = [&](const TDialogRequest& r) {
            asked = r.Text;
            return c.reply;
        };
        // Starts as true, so a false afterwards was set by the close query.
        bool canClose = true;
        selector->FormCloseQuery(selector, canClose);
        EXPECT_EQ(asked, "Apply Changes ?");
        EXPECT_EQ(canClose, c.closes) << c.reply;
        EXPECT_EQ(chart->Color(), c.chartColor) << c.reply;
        // The button tells whether a change is still pending: it stays enabled after Cancel and is
        // off after No as well as after Yes.
        EXPECT_EQ(selector->BOK->Enabled(), !c.closes) << c.reply;
    }
}

TEST_F(ThemeSelectorTest, SavingProposesAFreeNameAndRefusesNamesLeavingTheFolder)
{
    WithThemeFiles();
    Shown();
    const String dir = folder.string();
    EXPECT_EQ(TChartThemeSelector::UniqueThemeName(dir), "My Theme");
    String typed;
    answer = [&](const TDialogRequest& r) {
        // The input box brings its proposed name in Value. Replying OK without touching it accepts
        // the proposal, and typed keeps it for the check.
        if (r.Kind == dkInputQuery) {
            typed = *r.Value;
            return IDOK;
        }
        return IDCANCEL;
    };
    selector->BSaveAsClick(selector);
    EXPECT_EQ(typed, "My Theme");
    EXPECT_TRUE(std::filesystem::exists(folder / "My Theme.zeb"));
    // Saving also refreshes the tree, so the new file has a node without the selector being opened
    // again.
    EXPECT_GE(selector->IndexOfNode("My Theme"), 0);
    // "My Theme" is now taken by the file just saved, so the next proposal gets a number.
    EXPECT_EQ(TChartThemeSelector::UniqueThemeName(dir), "My Theme 1");

    // Mend: names that would leave the folder are refused; a replacement asks first.
    answer = [](const TDialogRequest&) { return IDOK; };
    for (const char* bad : {"../Outside", "sub/Inside", "..", "", "  "}) {
        EXPECT_FALSE(selector->SaveTheme(dir, bad)) << bad;
    }
    // "../Outside" would have landed in the parent folder, so that is where a stray file is looked
    // for.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Outside.zeb"));
    // The size serves as a fingerprint of the content. Dark was written from a bare chart, while
    // the replacement holds the fixture's chart with its bar series, so a real overwrite changes
    // the size.
    const auto before = std::filesystem::file_size(folder / "Dark.zeb");
    // Message dialogs get No and others OK, so the replacement question alone stops this save. The
    // next handler differs just in answering Yes.
    answer = [](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrNo : IDOK; };
    EXPECT_FALSE(selector->SaveTheme(dir, "Dark"));
    EXPECT_EQ(std::filesystem::file_size(folder / "Dark.zeb"), before);
    answer = [](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDOK; };
    EXPECT_TRUE(selector->SaveTheme(dir, "Dark"));
    EXPECT_NE(std::filesystem::file_size(folder / "Dark.zeb"), before);
    EXPECT_EQ(CountNodes(TThemeNode::nkFile), 3) << "Dark, Light and My Theme: no second Dark";
}

// A colour picked in the palette grid lands in the preview's palette at that row and recolours its
// series; the grid's values and rows stay fixed, and the edited chart keeps its colours.
TEST_F(ThemeSelectorTest, AColourChangedInThePaletteGridReachesThePreview)
{
    Shown();
    selector->PageControl1->SetActivePage(selector->TabPalette);
    selector->PageControl1Change(selector->PageControl1);
    TChartGrid& grid = *selector->ChartGrid1;
    std::vector<TColor> palette = selector->PreviewChart->ColorPalette();
    // An empty palette means the default colours are in use, and the grid lists those, so the
    // expected list is filled the same way.
    if (palette.empty()) palette.assign(DefaultPaletteColors().begin(), DefaultPaletteColors().end());
    // Rows 0, 1 and 2 are used below.
    ASSERT_GE(palette.size(), 3u);
    ASSERT_EQ(grid.RowCount(), grid.HeaderRows() + static_cast<int>(palette.size()));
    // Taken before any edit, to show at the end that the chart itself kept its colours.
    const std::vector<TColor> chartPalette = chart->ColorPalette();
    const TColor chartSeriesColor = chart->GetSeriesAt(0)->SeriesColor();
    const int repaints = selector->ScaledRepaints();

    TColor picked = clNone;
    // The colour dialog passes its colour as decimal text in Value: 0x123456 is handed back as
    // "1193046". The lambda reads picked when asked, so changing that variable is enough for the
    // next edit.
    answer = [&](const TDialogRequest& r) {
        if (r.Kind != dkColorDialog || !r.Value) return IDCANCEL;
        *r.Value = IntToStr(static_cast<int>(picked));
        return IDOK;
    };
    struct Case {
        int row;
        TColor color;
    };
    // Row 0 comes last because its colour is the one the single series takes, which is checked
    // after the loop.
    for (const Case& c : {Case{2, TColor(0x123456)}, Case{0, TColor(0x00FF7F)}}) {
        picked = c.color;
        grid.SetCol(1);
        // Grid rows include the header, so palette entry 2 sits at HeaderRows() + 2.
        grid.SetRow(grid.HeaderRows() + c.row);
        // F2 opens the cell's editor, which for the colour column is the colour dialog answered
        // above.
        testkit::KeyPress(grid, VK_F2);
        // The expected palette keeps earlier edits, so the second round also checks that the first
        // colour survived.
        palette[static_cast<size_t>(c.row)] = c.color;
        EXPECT_EQ(selector->PreviewChart->ColorPalette(), palette) << c.row;
    }
    // Editing an entry moves the preview from a numbered palette to the custom one.
    EXPECT_EQ(selector->PreviewChart->ColorPaletteIndex(), CustomPaletteIndex);
    EXPECT_EQ(selector->PreviewChart->GetSeriesAt(0)->SeriesColor(), TColor(0x00FF7F)) << "the first colour recolours the series";
    EXPECT_GT(selector->ScaledRepaints(), repaints);

    // An automatic colour is no palette entry: the row shows the preview's colour again.
    picked = clAutomatic;
    // Row 1 was not edited so far, and the palette as a whole must stay equal to the expected one.
    grid.SetRow(grid.HeaderRows() + 1);
    testkit::KeyPress(grid, VK_F2);
    EXPECT_EQ(selector->PreviewChart->ColorPalette(), palette);

    // Values and rows stay as they are.
    const int rows = grid.RowCount();
    // Column 2 holds the values. Insert must add no row, F2 must open no editor and Ctrl+Delete
    // must remove no row.
    grid.SetCol(2);
    for (const Word key : {Word(VK_INSERT), Word(VK_F2)}) testkit::KeyPress(grid, key);
    testkit::KeyPress(grid, VK_DELETE, TShiftState{ssCtrl});
    EXPECT_EQ(grid.RowCount(), rows);
    EXPECT_FALSE(grid.EditorMode());

    EXPECT_EQ(chart->ColorPalette(), chartPalette) << "the grid edits the preview only";
    EXPECT_EQ(chart->GetSeriesAt(0)->SeriesColor(), chartSeriesColor);
}

// Mend: "-" repaints the scaled view as "+" does.
TEST_F(ThemeSelectorTest, BothFontSizeButtonsResizeAndRepaint)
{
    Shown();
    selector->PageControl1->SetActivePage(selector->TabFonts);
    selector->PageControl1Change(selector->PageControl1);
    // One step up and one step down cancel out, so the size must end where it began.
    const int size = chart->Legend()->Font()->Size();
    for (const int step : {1, -1}) {
        const int repaints = selector->ScaledRepaints();
        if (step > 0)
            selector->SBFontUpClick(selector);
        else
            selector->SBFontDownClick(selector);
        // Exactly one repaint for each click, in both directions.
        EXPECT_EQ(selector->ScaledRepaints(), repaints + 1) << step;
    }
    EXPECT_EQ(chart->Legend()->Font()->Size(), size);
}

// Mend: a scheme shorter than the five current colours never matches.
TEST_F(ThemeSelectorTest, AShortColourSchemeNeverMatchesTheCurrentColours)
{
    Shown();
    const std::vector<TColor> current = selector->CurrentColors();
    ASSERT_EQ(current.size(), 5u);
    // The two colours equal the start of the current ones, so a comparison that stopped at the
    // shorter length would take this scheme for a match. Index 0 stands for no match.
    AddColorPalette({current[0], current[1]}, false);
    EXPECT_EQ(selector->CurrentColorSchemeIndex(), 0);
    AddColorPalette(current, false);
    // Matches are counted from 1: the full copy was added last, so its index equals the number of
    // extra palettes. With the short scheme and the copy as the only entries it would be 2.
    EXPECT_EQ(selector->CurrentColorSchemeIndex(), static_cast<int>(ExtraColorPalettes().size()));
}

TEST_F(ThemeSelectorTest, GalleryPreviewAndPaletteTabsAsUsersSeeThem)
{
    WithThemeFiles();
    form->Show();
    Shown();
    TBitmap picture;
    // A fixed size, as the stored pictures are compared with what is drawn here.
    selector->SetBounds(0, 0, 640, 440);
    selector->PageControl1->SetActivePage(selector->TabGallery);
    selector->PageControl1Change(selector->PageControl1);
    // Lets pending layout and painting finish before the page is drawn into the bitmap.
    testkit::Pump();
    testkit::RenderToBitmap(*selector, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "themes_gallery");
    // Selected before the tab is shown, so the preview picture has the dark theme in it and the
    // palette picture after it follows the same selection.
    selector->SelectNode(selector->IndexOfNode("Dark"));
    selector->PageControl1->SetActivePage(selector->TabPreview);
    testkit::Pump();
    testkit::RenderToBitmap(*selector, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "themes_preview");
    selector->PageControl1->SetActivePage(selector->TabPalette);
    selector->PageControl1Change(selector->PageControl1);
    testkit::Pump();
    testkit::RenderToBitmap(*selector, picture);
    testsupport::ExpectMatchesGolden(picture, TV_SOURCE_DIR + "/tests/chart/editor/golden", "themes_palette");
}

}  // namespace
