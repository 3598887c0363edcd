// The "Grid 3D" page (colour, range, palette and grid) and the surface and water-fall pages that
// add it as a tab of the series form.
#include <gtest/gtest.h>

#include <fstream>

#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ColorPalette.h"
#include "chart/core/NamedPalettes.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/pages/series/Grid3DSeriesEditor.h"
#include "chart/editor/pages/series/SurfaceSeriesEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/forms/RadioGroup.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/editor/pages3d/Grid3DHost.h"

namespace {

using Grid3DPages = Grid3DHost;


// Opening the editor must only read the series. The form then takes a second surface and the first
// one again, and after each change there must still be one "Grid 3D" tab, with its page bound to
// the second surface once that is opened.
TEST_F(Grid3DPages, ASurfaceOpensOnItsPageAndAddsOneGrid3DTab)
{
    auto& first = AddSampled<TSurfaceSeries>();
    auto& second = AddSampled<TSurfaceSeries>();
    // A control that wrote its value back while the page was being filled would show up as a
    // difference from this copy.
    const String before = Stored(first);
    auto* page = Open<TSurfaceSeriesEditor>(first);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Stored(first), before);
    ASSERT_EQ(TabCount("Grid 3D"), 1);
    // Page indexes count from zero, so 1 is the second tab of the form.
    EXPECT_EQ(Tab("Grid 3D")->PageIndex(), 1);
    auto* grid = PageIn<TGrid3DSeriesEditor>(Tab("Grid 3D"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid, page->GridPage());
    EXPECT_EQ(grid->Series(), &first);
    EXPECT_TRUE(grid->TabGrid->TabVisible());
    EXPECT_EQ(grid->UDXGrid->Position(), first.NumXValues());

    // The form stays open between the calls, so a tab left over from the first surface would raise
    // the count to 2.
    auto* again = Open<TSurfaceSeriesEditor>(second);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    EXPECT_EQ(PageIn<TGrid3DSeriesEditor>(Tab("Grid 3D"))->Series(), &second);
    Open<TSurfaceSeriesEditor>(first);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    host->PageSeries->SetActivePage(Tab("Grid 3D"));
    // The picture only has to be rendered and written; its content is not compared with anything.
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "grid3d-colors.png"));
}

// The grid tab shows the grid's columns and rows, gaps included: columns 1, 2, 3, 7, 8 and rows
// 1, 2, 6 make 8 x 6. Before, it showed the 6 x 4 nodes of the grid's index.
TEST_F(Grid3DPages, TheGridTabShowsAGappedGridsColumnsAndRows)
{
    auto& surface = Add<TSurfaceSeries>(0);
    for (const double z : {1.0, 2.0, 6.0})
        for (const double x : {1.0, 2.0, 3.0, 7.0, 8.0}) surface.InsertPoint3D(x, x + z, z);
    TBitmap painted;
    testkit::RenderToBitmap(*chart, painted);
    Open<TSurfaceSeriesEditor>(surface);
    auto* grid = PageIn<TGrid3DSeriesEditor>(Tab("Grid 3D"));
    ASSERT_NE(grid, nullptr);
    host->PageSeries->SetActivePage(Tab("Grid 3D"));
    ShowTab(*grid->PageControl2, grid->TabGrid);
    EXPECT_EQ(grid->SEXGrid->Text(), "8");
    EXPECT_EQ(grid->SEZGrid->Text(), "6");
    // Five x values times three z values make 15 points. Another count would mean that filling the
    // edits with 8 and 6 had written those sizes back and rebuilt the grid.
    EXPECT_EQ(surface.Count(), 15) << "showing the page changed the grid";
}

TEST_F(Grid3DPages, DrawingModesAndOptions)
{
    auto& surface = AddSampled<TSurfaceSeries>();
    // The series is set up before its page opens, so the first check covers reading the mode into
    // the radio group and the loop covers writing it back.
    surface.SetDotFrame(true);
    surface.Pen()->SetVisible(false);
    auto& page = *Open<TSurfaceSeriesEditor>(surface);
    EXPECT_EQ(page.RadioGroup1->ItemIndex(), 2);
    struct Row {
        int item;
        bool wire, dot;
    };
    // The rows go from dots to wire, wire to dots, dots to neither and neither to wire. Both flags
    // are checked each time, so a mode that failed to clear the previous one would be caught.
    for (const Row& row : {Row{1, true, false}, Row{2, false, true}, Row{0, false, false}, Row{1, true, false}}) {
        page.RadioGroup1->SetItemIndex(row.item);
        // The handler is called by hand with the group as its sender, so the test does not depend
        // on whether setting the index raises a click.
        page.RadioGroup1->OnClick()(page.RadioGroup1);
        EXPECT_EQ(surface.WireFrame(), row.wire) << row.item;
        EXPECT_EQ(surface.DotFrame(), row.dot) << row.item;
    }
    // The pen was hidden before the page opened, so choosing the modes must have shown it again; a
    // wire frame drawn with a hidden pen would leave nothing to see.
    EXPECT_TRUE(surface.Pen()->Visible());
    // From here on no handler is called by hand: setting the control alone has to reach the
    // series.
    page.TBTransp->SetPosition(40);
    EXPECT_EQ(surface.Transparency(), 40);
    EXPECT_EQ(page.LTransp->Caption(), "40");
    // The box is set to the opposite of the current value, so there is a real change whatever the
    // default is.
    page.CBHideCells->SetChecked(!surface.HideCells());
    EXPECT_EQ(surface.HideCells(), page.CBHideCells->Checked());
    page.CBSmooth->SetChecked(true);
    EXPECT_TRUE(surface.SmoothPalette());
    page.CBFastBrush->SetChecked(true);
    EXPECT_TRUE(surface.FastBrush());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "surface-options.png"));
}

TEST_F(Grid3DPages, PenAndBrushTabsFillOnFirstShow)
{
    auto& surface = AddSampled<TWaterFallSeries>();
    auto* page = Open<TWaterFallEditor>(surface);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->TabLines, nullptr);
    EXPECT_EQ(TabCount("Grid 3D"), 1);
    ShowTab(*page->PageControl1, page->TabSides);
    // Only TabSides is shown here, yet TabSideBorder must already hold its pen page.
    EXPECT_NE(PageIn<TPenDialog>(page->TabSideBorder), nullptr);
    ShowTab(*page->PageControl1, page->TabLines);
    auto* lines = PageIn<TPenDialog>(page->TabLines);
    ASSERT_NE(lines, nullptr);
    ShowTab(*page->PageControl1, page->TabBorder);
    EXPECT_NE(PageIn<TPenDialog>(page->TabBorder), nullptr);
    ShowTab(*page->PageControl1, page->TabLines);
    // This is the second visit to the tab. Filling it again instead of keeping the first pen page
    // would leave two controls on it.
    EXPECT_EQ(page->TabLines->ControlCount(), 1);
}

// The page stands alone on a plain form here, without the series form around it. A point series
// has a palette but no grid to size, so the page must hide its grid tab and still bind to the
// series.
TEST_F(Grid3DPages, APaletteSeriesThatIsNoGridHasNoGridTab)
{
    auto& points = AddSampled<TPoint3DSeries>();
    auto* page = new TGrid3DSeriesEditor(form.get());
    page->SetParent(form.get());
    page->SetBounds(0, 0, 420, 210);
    // The tag carries the address of the series as an integer and is the only link the page is
    // given to it, so it has to be set before Show.
    page->SetTag(reinterpret_cast<std::int64_t>(&points));
    const String before = Stored(points);
    page->Show();
    EXPECT_EQ(Stored(points), before);
    EXPECT_FALSE(page->TabGrid->TabVisible());
    EXPECT_EQ(page->Series(), &points);
}

class Grid3DPalette : public Grid3DSurfacePage {
protected:
    // The colours are copied in entry order, so a result kept from earlier stays as it was while
    // the page changes the palette.
    std::vector<TColor> Colors() const
    {
        std::vector<TColor> colors;
        for (const TGridPalette& e : surface->Palette()) colors.push_back(e.Color);
        return colors;
    }
};

// Showing a sub-page is itself the choice: no other control is touched between the checks.
TEST_F(Grid3DPalette, TheSubPagesChooseTheColouring)
{
    struct Row {
        // A pointer to member lets the table name a tab without a page object; it is resolved
        // against the fixture's page in the loop.
        TTabSheet* TGrid3DSeriesEditor::*tab;
        bool range, palette, steps;
    };
    // Palette and range exclude each other, and the single colour turns both off. The steps panel
    // shows for the first two only, as a single colour has no steps to count.
    for (const Row& row : {Row{&TGrid3DSeriesEditor::TabPalette, false, true, true},
                           Row{&TGrid3DSeriesEditor::TabSingle, false, false, false},
                           Row{&TGrid3DSeriesEditor::TabRange, true, false, true}}) {
        ShowTab(*page->PageControl1, page->*(row.tab));
        EXPECT_EQ(surface->UseColorRange(), row.range);
        EXPECT_EQ(surface->UsePalette(), row.palette);
        EXPECT_EQ(page->PanelSteps->Visible(), row.steps);
    }
}

TEST_F(Grid3DPalette, RainbowRebuildsAndCustomKeepsTheEntries)
{
    Choose(*page->CBPalStyle, "Rainbow");
    EXPECT_EQ(surface->PaletteStyle(), psRainbow);
    ShowPalette();
    ASSERT_FALSE(surface->Palette().empty());
    EXPECT_EQ(surface->Palette().front().Color, RainbowPalette[0]);
    // The mirror is the series behind the page's grid and must hold one point for each palette
    // entry.
    EXPECT_EQ(page->PaletteMirror()->Count(), static_cast<int>(surface->Palette().size()));
    EXPECT_TRUE(page->ChartGrid1->ReadOnly());
    EXPECT_FALSE(page->CBPalettes->Enabled());
    page->UDPalette->SetPosition(20);
    EXPECT_EQ(surface->PaletteSteps(), 20);
    // The count is compared with the series' palette and not with 20, so the check holds however
    // many entries the rebuild makes for 20 steps.
    EXPECT_EQ(page->PaletteMirror()->Count(), static_cast<int>(surface->Palette().size()));

    page->Button4->OnClick()(page->Button4);  // invert: the palette becomes hand-made
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_EQ(page->CBPalStyle->Text(), "Custom");
    EXPECT_FALSE(page->ChartGrid1->ReadOnly());
    EXPECT_TRUE(page->CBPalettes->Enabled());
    const std::vector<TColor> custom = Colors();
    // The range tab turns the palette off and the palette tab turns it on again. A rebuild on the
    // way back would lose the inverted colours, so a custom palette has to come through unchanged.
    ShowTab(*page->PageControl1, page->TabRange);
    ShowPalette();
    EXPECT_EQ(Colors(), custom);
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "grid3d-palette.png"));
}

TEST_F(Grid3DPalette, GridColoursEditTheEntries)
{
    Choose(*page->CBPalStyle, "Custom");
    ShowPalette();
    ASSERT_GE(surface->Palette().size(), 2u);
    TChartGrid& grid = *page->ChartGrid1;
    // The colour column is found by its kind, so the test does not rely on the column order; -1
    // remains if there is none.
    int colorCol = -1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Column(c).Kind == TCustomChartGrid::ckColors) colorCol = c;
    ASSERT_GE(colorCol, 0);
    grid.SetCol(colorCol);
    // Data rows follow the header rows, so entry i sits at row HeaderRows() + i. With one header
    // row, row 2 is entry 1, the one checked below.
    grid.SetRow(grid.HeaderRows() + 1);
    grid.SetCurrentPointColor(clFuchsia);
    EXPECT_EQ(surface->Palette()[1].Color, clFuchsia);
}

// A loaded palette of three uneven entries keeps them when one colour is edited in the grid; the
// grid's popup menu inverts as the button does.
TEST_F(Grid3DPalette, EditingOneColourOfALoadedPaletteChangesThatEntryOnly)
{
    const String in = ::testing::TempDir() + "palette-three.txt";
    {
        std::ofstream file(in);
        // Each line holds a colour as a decimal number and the value it reaches up to. The
        // distances between 1.5, 3 and 10 differ, so a palette rebuilt in even steps would not
        // pass for the loaded one.
        file << "255 1.5\n65535 3\n32768 10\n";
    }
    ShowPalette();
    page->LoadPalette(in);
    TChartGrid& grid = *page->ChartGrid1;
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Column(c).Kind == TCustomChartGrid::ckColors) grid.SetCol(c);
    grid.SetRow(grid.HeaderRows() + 1);
    grid.SetCurrentPointColor(clFuchsia);
    ASSERT_EQ(surface->Palette().size(), 3u);
    EXPECT_EQ(Colors(), (std::vector<TColor>{static_cast<TColor>(255), clFuchsia, static_cast<TColor>(32768)}));
    EXPECT_DOUBLE_EQ(surface->Palette()[2].UpToValue, 10);

    ASSERT_EQ(grid.PopupMenu(), static_cast<TComponent*>(page->PopupMenu1));
    EXPECT_EQ(page->Invert1->Caption(), "&Invert");
    page->Invert1->Click();
    // Inverting three entries swaps the outer two and leaves the edited colour in the middle.
    EXPECT_EQ(Colors(), (std::vector<TColor>{static_cast<TColor>(32768), clFuchsia, static_cast<TColor>(255)}));
}

// Each named palette recolours the entries with its own colours; the engine's first, which holds
// none, with the chart's default colours.
TEST_F(Grid3DPalette, ANamedPaletteGivesTheEntriesItsColours)
{
    Choose(*page->CBPalStyle, "Custom");
    ShowPalette();
    ASSERT_GE(surface->Palette().size(), 2u);
    TColorPalettes& named = *GetNamedPalettes();
    ASSERT_EQ(page->CBPalettes->Items()->Count(), named.Count());
    // Row 0 is the palette without colours of its own. Row 5 needs at least six named palettes.
    for (const int row : {0, 1, 5, named.Count() - 1}) {
        const String name = page->CBPalettes->Items()->Get(row);
        Choose(*page->CBPalettes, row);
        // The palette is looked up by name, so the check does not assume that the box lists the
        // palettes in the order of the collection.
        std::vector<TColor> expected = named.CopyColors(named.IndexOfName(name));
        if (expected.empty()) expected = DefaultColorPalette;
        const std::vector<TColor> colors = Colors();
        // A palette with fewer colours than there are entries starts over: with 5 colours, entry 7
        // gets colour 7 % 5 = 2.
        for (size_t i = 0; i < colors.size(); ++i)
            EXPECT_EQ(colors[i], expected[i % expected.size()]) << name << " " << i;
        EXPECT_EQ(page->PaletteMirror()->GetStoredColor(1), colors[1]) << name;
    }
}

TEST_F(Grid3DPalette, RemoveGivesEveryPointBackItsAutomaticColour)
{
    EXPECT_FALSE(page->BRemove->Enabled());
    surface->SetPointColor(2, clRed);
    surface->SetPointColor(5, clBlue);
    // The colours were set on the series directly, so the page is bound again to make it read them
    // and enable the button.
    page->BindSeries(surface);
    ASSERT_TRUE(page->BRemove->Enabled());
    testkit::Click(*page->BRemove);
    // The whole series is checked and not just points 2 and 5, so a reset that stopped early or
    // spoiled other points would fail.
    for (int i = 0; i < surface->Count(); ++i)
        EXPECT_EQ(surface->GetStoredColor(i), static_cast<TColor>(0x20000000)) << i;
    EXPECT_FALSE(page->BRemove->Enabled());
}

TEST_F(Grid3DPalette, StepAndMinimumFollowTheKeystrokeRule)
{
    ShowPalette();
    EXPECT_TRUE(page->CBAutoStep->Checked());
    // The box cannot be unticked while the step is automatic; typing a step is what leaves that
    // state.
    EXPECT_FALSE(page->CBAutoStep->Enabled());
    page->EPaletteStep->SetText("2.5");
    EXPECT_DOUBLE_EQ(surface->PaletteStep(), 2.5);
    EXPECT_FALSE(page->CBAutoStep->Checked());
    EXPECT_TRUE(page->CBAutoStep->Enabled());
    // Text that is not yet a number must leave the last good step in place. Empty text in
    // particular must not count as 0, because 0 is the automatic step.
    for (const char* text : {"", "-", "x"}) {
        page->EPaletteStep->SetText(text);
        EXPECT_DOUBLE_EQ(surface->PaletteStep(), 2.5) << text;
    }
    page->CBAutoStep->SetChecked(true);
    EXPECT_DOUBLE_EQ(surface->PaletteStep(), 0);
    EXPECT_EQ(page->EPaletteStep->Text(), "0");
    EXPECT_FALSE(page->CBAutoStep->Enabled());

    EXPECT_FALSE(page->EPaletteMin->Enabled());
    page->CBUseMin->SetChecked(true);
    EXPECT_TRUE(surface->UsePaletteMin());
    EXPECT_TRUE(page->EPaletteMin->Enabled());
    // A lone minus is the first key of "-3": the minimum stays 0 until the digit makes it a
    // number.
    page->EPaletteMin->SetText("-");
    EXPECT_DOUBLE_EQ(surface->PaletteMin(), 0);
    page->EPaletteMin->SetText("-3");
    EXPECT_DOUBLE_EQ(surface->PaletteMin(), -3);
    page->UDLegendEvery->SetPosition(4);
    EXPECT_EQ(surface->LegendEvery(), 4);
}

TEST_F(Grid3DPalette, PaletteFilesLoadAsCustomAndSaveBackEqual)
{
    const String in = ::testing::TempDir() + "palette-in.txt";
    {
        std::ofstream file(in);
        // The first line is a comment that the loader has to skip: four lines give three entries.
        file << "// Color Up to value\n255 1.5\n65535 3\n32768 10\n";
    }
    ShowPalette();
    page->LoadPalette(in);
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_EQ(page->CBPalStyle->Text(), "Custom");
    EXPECT_EQ(Colors(), (std::vector<TColor>{static_cast<TColor>(255), static_cast<TColor>(65535),
                                             static_cast<TColor>(32768)}));
    ASSERT_EQ(page->PaletteMirror()->Count(), 3);
    EXPECT_EQ(page->PaletteMirror()->GetStoredColor(1), static_cast<TColor>(65535));
    // The mirror keeps each entry's upper limit in its mandatory values, so index 2 holds the 10
    // of the last line.
    EXPECT_DOUBLE_EQ(page->PaletteMirror()->MandatoryValueList()->ValueAt(2), 10);

    // A second file is used, so the comparison cannot succeed by reading the input again.
    const String out = ::testing::TempDir() + "palette-out.txt";
    page->SavePalette(out);
    // This surface has no owner and lives on the stack; its palette can only match by way of the
    // saved file.
    TSurfaceSeries other(nullptr);
    other.LoadPaletteFile(out);
    ASSERT_EQ(other.Palette().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(other.Palette()[i].Color, surface->Palette()[i].Color);
        EXPECT_DOUBLE_EQ(other.Palette()[i].UpToValue, surface->Palette()[i].UpToValue);
    }
}

TEST_F(Grid3DPalette, NewPaletteRecoloursEveryEntryFromTheThreeColours)
{
    // Starting from a built-in style shows that NewPalette itself switches the style to custom.
    Choose(*page->CBPalStyle, "Pale");
    ShowPalette();
    // The three colours are meant for the palette entries only, so the surface's own range colours
    // are kept here to show that they do not change.
    const TColor start = surface->StartColor(), end = surface->EndColor();
    page->NewPalette(clRed, clYellow, clGreen);
    EXPECT_EQ(surface->PaletteStyle(), psCustom);
    EXPECT_TRUE(surface->UsePalette());
    EXPECT_FALSE(surface->UseColorRange());
    EXPECT_EQ(surface->StartColor(), start);
    EXPECT_EQ(surface->EndColor(), end);
    const std::vector<TColor> colors = Colors();
    ASSERT_GE(colors.size(), 3u);
    // The range runs from the end colour at the lowest value to the start colour at the highest.
    EXPECT_EQ(colors.front(), clGreen);
    EXPECT_EQ(colors.back(), clRed);
}

TEST_F(Grid3DPalette, RangeTransparencyMiddleAndSwap)
{
    surface->SetMidColor(static_cast<TColor>(0x336699));
    // The middle colour was set on the series directly, so the page has to read it again before
    // its box and track bars are checked.
    page->BindSeries(surface);
    ShowTab(*page->PageControl1, page->TabRange);
    EXPECT_FALSE(page->CheckBox1->Checked());
    page->TBMid->SetPosition(128);
    EXPECT_EQ(surface->MidColor(), TZebCanvas::ColorWithAlpha(static_cast<TColor>(0x336699), 128));
    page->TBStart->SetPosition(7);
    // The top byte of a colour holds its transparency. The unsigned cast keeps the shift from
    // extending the sign, so 0x07 in that byte reads as 7.
    EXPECT_EQ(static_cast<std::uint32_t>(surface->StartColor()) >> 24, 7u);
    const TColor start = surface->StartColor(), end = surface->EndColor();
    page->Button1->OnClick()(page->Button1);
    EXPECT_EQ(surface->StartColor(), end);
    EXPECT_EQ(surface->EndColor(), start);
    // The swap exchanges whole colours, transparency included, so the 7 set on the start bar now
    // shows on the end bar.
    EXPECT_EQ(page->TBEnd->Position(), 7);
    // Ticking the box takes the middle colour away along with its transparency, so the bar goes
    // back from 128 to 0.
    page->CheckBox1->SetChecked(true);
    EXPECT_EQ(surface->MidColor(), static_cast<TColor>(0x1FFFFFFF));
    EXPECT_EQ(page->TBMid->Position(), 0);
    EXPECT_FALSE(page->CheckBox1->Enabled());
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "grid3d-range.png"));
}

TEST_F(Grid3DPalette, TheGridTabSizesTheGrid)
{
    ShowTab(*page->PageControl2, page->TabGrid);
    page->UDDepth->SetPosition(5);
    EXPECT_EQ(surface->TimesZOrder(), 5);
    page->CBIrreg->SetChecked(true);
    EXPECT_TRUE(surface->IrregularGrid());
    // The row count is kept because only the columns are resized next, and the rows must not
    // follow.
    const int z = surface->NumZValues();
    // Adding 3 to the current count makes sure that the position really changes.
    page->UDXGrid->SetPosition(surface->NumXValues() + 3);
    // The new size is checked only where the series says it can build its grid; otherwise the test
    // asks nothing of the counts.
    if (surface->CanBuildGrid()) {
        EXPECT_EQ(surface->NumXValues(), page->UDXGrid->Position());
        EXPECT_EQ(surface->NumZValues(), z);
    }
    EXPECT_TRUE(testkit::RenderToPng(*host, ::testing::TempDir() + "grid3d-grid.png"));
}

}  // namespace
