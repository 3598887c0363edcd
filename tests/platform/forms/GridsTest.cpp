// Grids read from a stored description and driven by keys and the mouse: cell geometry, the
// current cell and selection, the in-place editor's text round trip, sizing and scrolling.
#include <gtest/gtest.h>

#include "platform/classes/Published.h"
#include "platform/forms/Grids.h"
#include "platform/graphics/Bitmap.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "tests/support/FormSupport.h"

// Stands behind the grids loaded from the descriptions below. A draw grid asks its events for cell
// text, so texts holds what the cells contain, keyed by column and then row, while log keeps the
// order in which edits and scrolls were reported.
class TGridsForm : public TForm {
    TV_CLASS(TGridsForm, TForm)
public:
    explicit TGridsForm(TComponent* owner) : TForm(owner) {}
    std::vector<String> log;
    std::map<std::pair<int, int>, String> texts;
    bool refuseCol3 = false;
    // Asking for a cell without text adds an empty string to the map, so an unset cell reads as ""
    // and needs no check.
    void GridGetEditText(TObject*, int c, int r, String& v) { v = texts[{c, r}]; }
    void GridSetEditText(TObject*, int c, int r, const String& v)
    {
        texts[{c, r}] = v;
        log.push_back("set " + std::to_string(c) + "," + std::to_string(r) + " '" + v + "'");
    }
    // The answer is written on each call, whatever can held before. Only the target column counts,
    // so a jump past column 3 is still allowed.
    void GridSelectCell(TObject*, int c, int, bool& can) { can = !(refuseCol3 && c == 3); }
    void GridTopLeftChanged(TObject* s)
    {
        log.push_back("top " + std::to_string(static_cast<TDrawGrid*>(s)->TopRow()));
    }
};

// The names must match the ones on the On... lines of the stored form, since a description can
// refer to a handler only by its name.
TV_PUBLISHED(TGridsForm)
{
    Method("GridGetEditText", &TGridsForm::GridGetEditText);
    Method("GridSetEditText", &TGridsForm::GridSetEditText);
    Method("GridSelectCell", &TGridsForm::GridSelectCell);
    Method("GridTopLeftChanged", &TGridsForm::GridTopLeftChanged);
}

namespace {

using testsupport::Find;

// Without a border or bars the first grid has its full 304 by 124 for cells. A line of one pixel
// follows each cell, so columns repeat every 51 pixels and rows every 17, the figures the tests
// below count with.
const char* const gridsForm = R"(object GridsForm: TGridsForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  Caption = 'Grids'
  object Grid: TDrawGrid
    Left = 0
    Top = 0
    Width = 304
    Height = 124
    BorderStyle = bsNone
    ScrollBars = ssNone
    ColCount = 6
    RowCount = 1000
    DefaultRowHeight = 16
    DefaultColWidth = 50
    Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing, goEditing]
    OnGetEditText = GridGetEditText
    OnSetEditText = GridSetEditText
    OnSelectCell = GridSelectCell
    OnTopLeftChanged = GridTopLeftChanged
  end
  object Strings: TStringGrid
    Left = 0
    Top = 140
    Width = 200
    Height = 100
    ColCount = 3
    RowCount = 3
    FixedRows = 0
    Options = [goVertLine, goHorzLine, goEditing, goTabs]
  end
end
)";

// The form must stay declared before the two references: members are initialised in order of
// declaration, and both lookups need the loaded form.
struct Grids : ::testing::Test {
    TOwnedPtr<TGridsForm> form = testsupport::LoadForm<TGridsForm>(gridsForm);
    TDrawGrid& grid = Find<TDrawGrid>(*form, "Grid");
    TStringGrid& strings = Find<TStringGrid>(*form, "Strings");
    void SetUp() override { form->Show(); }
};

TEST_F(Grids, CellsLieAfterTheFixedOnesAndFollowTheScroll)
{
    EXPECT_EQ(grid.CellRect(0, 0), Rect(0, 0, 50, 16));
    // Two columns of 51 give a left edge of 102 and three rows of 17 a top of 51. The rectangle
    // leaves out the grid line, so it is 50 by 16.
    EXPECT_EQ(grid.CellRect(2, 3), Rect(102, 51, 152, 67));
    EXPECT_EQ(grid.VisibleRowCount(), 6);  // (124 - 17) / 17
    // (304 - 51) / 51 is 4 and a remainder: the fixed column and the partly visible fifth one are
    // not counted.
    EXPECT_EQ(grid.VisibleColCount(), 4);
    EXPECT_EQ(grid.MouseCoord(103, 52), (TGridCoord{2, 3}));
    // Six columns end at 306, so x = 399 hits no cell and the default coordinate comes back.
    EXPECT_EQ(grid.MouseCoord(399, 5), TGridCoord{});
    grid.SetTopRow(10);
    EXPECT_EQ(form->log, (std::vector<String>{"top 10"}));
    EXPECT_EQ(grid.CellRect(2, 3), TRect{});  // scrolled away
    // Row 10 is now the first one below the fixed row, whose 16 pixels and line put it at 17.
    EXPECT_EQ(grid.CellRect(2, 10), Rect(102, 17, 152, 33));
    EXPECT_EQ(grid.CellRect(2, 0).Top, 0);  // fixed rows stay
    grid.SetTopRow(5000);
    EXPECT_EQ(grid.TopRow(), 1000 - 6);  // the last page is full
    EXPECT_TRUE(testkit::MouseWheel(grid, 120));
    // One notch up moves three rows, from 994 to 991.
    EXPECT_EQ(grid.TopRow(), 1000 - 9);
}

TEST_F(Grids, KeysMoveTheCurrentCellShiftExtendsTheSelectionAndSelectCellMayRefuse)
{
    struct Step {
        Word key;
        TShiftState shift;
        TGridCoord at;
        TGridRect selection;
    };
    // The steps build on each other, starting from cell (1, 1). With Shift the cell where the
    // selection began stays put: from (2, 1), going down and then left reaches (1, 2), and the
    // selection is still given as left, top, right, bottom, that is 1, 1, 2, 2. Page Down adds the
    // six visible rows, 2 to 8.
    const Step steps[] = {
        {VK_RIGHT, {}, {2, 1}, {2, 1, 2, 1}},       {VK_DOWN, {ssShift}, {2, 2}, {2, 1, 2, 2}},
        {VK_LEFT, {ssShift}, {1, 2}, {1, 1, 2, 2}}, {VK_RIGHT, {}, {2, 2}, {2, 2, 2, 2}},
        {VK_RIGHT, {}, {2, 2}, {2, 2, 2, 2}},  // column 3 refuses
        {VK_NEXT, {}, {2, 8}, {2, 8, 2, 8}},        {VK_END, {ssCtrl}, {5, 999}, {5, 999, 5, 999}},
        {VK_HOME, {ssCtrl}, {1, 1}, {1, 1, 1, 1}},  {VK_UP, {}, {1, 1}, {1, 1, 1, 1}},  // fixed row is not reachable
    };
    form->refuseCol3 = true;
    for (const Step& s : steps) {
        testkit::KeyPress(grid, s.key, s.shift);
        EXPECT_EQ((TGridCoord{grid.Col(), grid.Row()}), s.at) << s.key;
        EXPECT_EQ(grid.Selection(), s.selection) << s.key;
    }
    // Ctrl+End had scrolled to the last page, so this shows that Ctrl+Home brought the rows back
    // too.
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST_F(Grids, TheEditorShowsTheCellTextAppliesTypingAndEscapeRestores)
{
    // The text has to be in the map before F2, because the editor fetches it through
    // GridGetEditText when it opens.
    form->texts[{1, 1}] = "7";
    testkit::KeyPress(grid, VK_F2);
    ASSERT_TRUE(grid.EditorMode());
    EXPECT_EQ(grid.InplaceEditor()->Text(), "7");
    EXPECT_EQ(grid.InplaceEditor()->BoundsRect(), grid.CellRect(1, 1));
    testkit::TypeText(*grid.InplaceEditor(), "42");
    // The typed text replaces the old 7 instead of following it, and it reaches the form while the
    // editor is still open.
    EXPECT_EQ(form->texts[(std::pair{1, 1})], "42");
    testkit::KeyPress(*grid.InplaceEditor(), VK_ESCAPE);
    EXPECT_FALSE(grid.EditorMode());
    // Since 42 had already been stored, Escape has to write the old text back; closing the editor
    // alone would leave 42 here.
    EXPECT_EQ(form->texts[(std::pair{1, 1})], "7");
    // Typing on the grid opens the editor with the typed text; Down posts and moves on.
    form->log.clear();
    testkit::TypeText(grid, "5");
    ASSERT_TRUE(grid.EditorMode());
    testkit::KeyPress(*grid.InplaceEditor(), VK_DOWN);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Row(), 2);
    // The first entry comes from the typing itself, the second from Down posting the text before
    // the current cell moves.
    EXPECT_EQ(form->log, (std::vector<String>{"set 1,1 '5'", "set 1,1 '5'"}));
}

TEST_F(Grids, DraggingAHeaderEdgeSizesTheColumn)
{
    TRect r = grid.CellRect(1, 0);
    // The press lands on the last pixel of the column, x = 100, and the drag ends at 130. Those 30
    // pixels turn a width of 50 into 80.
    testkit::MouseDown(grid, mbLeft, r.Right - 1, 5);
    EXPECT_EQ(grid.GridState(), gsColSizing);
    testkit::MouseMove(grid, r.Right + 29, 5, {ssLeft});
    testkit::MouseUp(grid, mbLeft, r.Right + 29, 5);
    EXPECT_EQ(grid.ColWidths(1), 80);
    EXPECT_EQ(grid.GridState(), gsNormal);
    // The fixed column takes 51 pixels, and the widened one 80 and its line.
    EXPECT_EQ(grid.CellRect(2, 1).Left, 51 + 81);
    // A click in a cell selects it; a drag selects a range.
    TRect a = grid.CellRect(2, 2), b = grid.CellRect(3, 4);
    // Both rectangles were read after the resize, so the points hit the intended cells at their
    // shifted places.
    testkit::MouseDown(grid, mbLeft, a.Left + 3, a.Top + 3);
    testkit::MouseMove(grid, b.Left + 3, b.Top + 3, {ssLeft});
    testkit::MouseUp(grid, mbLeft, b.Left + 3, b.Top + 3);
    EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 3, 4}));
}

TEST_F(Grids, StringGridKeepsItsCellsAndTabsThroughThem)
{
    strings.SetCells(0, 0, "a");
    strings.SetCells(2, 2, "z");
    EXPECT_EQ(strings.Cells(2, 2), "z");
    EXPECT_EQ(strings.Cells(1, 1), "");
    testkit::KeyPress(strings, VK_TAB);
    // With no fixed rows but one fixed column the current cell starts at (1, 0). The first Tab
    // goes to column 2, and the next wraps to (1, 1), passing over the fixed column 0.
    EXPECT_EQ(strings.Col(), 2);
    testkit::KeyPress(strings, VK_TAB);
    EXPECT_EQ((TGridCoord{strings.Col(), strings.Row()}), (TGridCoord{1, 1}));
    testkit::TypeText(strings, "hi");
    testkit::KeyPress(*strings.InplaceEditor(), VK_RETURN);
    // Return posts the editor's text into the string grid's own storage; no event handler of the
    // form is involved.
    EXPECT_EQ(strings.Cells(1, 1), "hi");
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "grids.png"));
}

TEST_F(Grids, ShrinkingTheRowCountKeepsTheCurrentCellInside)
{
    // Starting far down makes the later cut to 10 rows leave the current cell outside, so it must
    // be pulled back to the last row, 9.
    grid.SetRow(900);
    grid.SetColCount(2);
    grid.SetRowCount(10);
    EXPECT_EQ((TGridCoord{grid.Col(), grid.Row()}), (TGridCoord{1, 9}));
    EXPECT_LE(grid.TopRow(), 9);
    grid.SetRowCount(0);
    // A count of zero is raised to one row, and the fixed row is given up so that the remaining
    // row is an ordinary one.
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
}

}  // namespace

namespace {

// Neither border nor bars are mentioned, so the grid uses its defaults, which the test expects to
// be a border of two pixels a side and both bars when needed.
const char* const bigGridForm = R"(object GridsForm: TGridsForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  object Big: TDrawGrid
    Left = 0
    Top = 0
    Width = 304
    Height = 124
    ColCount = 8
    RowCount = 1000000
    DefaultRowHeight = 16
    DefaultColWidth = 50
  end
end
)";

TEST(GridScrollBars, AMillionRowsScrollThroughTheBarsWhichLeaveWhenTheCellsFit)
{
    TOwnedPtr<TGridsForm> form = testsupport::LoadForm<TGridsForm>(bigGridForm);
    auto& grid = testsupport::Find<TDrawGrid>(*form, "Big");
    form->Show();
    ASSERT_TRUE(grid.VertScrollBarShown());
    ASSERT_TRUE(grid.HorzScrollBarShown());
    // The bars take their room from the cells, inside the border.
    EXPECT_EQ(grid.ClientWidth(), 304 - 4 - 16);
    // That leaves 104 pixels of height, and (104 - 17) / 17 gives five full rows, the page size
    // checked below.
    EXPECT_EQ(grid.ClientHeight(), 124 - 4 - 16);
    TScrollBar& v = *grid.VertScrollBar();
    EXPECT_EQ(v.BoundsRect(), Rect(grid.ClientWidth(), 0, grid.ClientWidth() + 16, grid.ClientHeight()));
    // Row 0 is fixed, so the lowest top row is 1, and the bar's position equals the top row with
    // no conversion.
    EXPECT_EQ(v.Min(), 1);
    EXPECT_EQ(v.PageSize(), grid.VisibleRowCount());
    // The user drags the thumb: the rows follow; the grid scrolls: the thumb follows.
    v.UserScrolled(scTrack, 500000);
    EXPECT_EQ(grid.TopRow(), 500000);
    testkit::KeyPress(grid, VK_END, {ssCtrl});
    EXPECT_EQ(grid.Row(), 999999);
    EXPECT_EQ(v.Position(), grid.TopRow());
    EXPECT_EQ(grid.TopRow() + grid.VisibleRowCount() - 1, 999999);
    grid.HorzScrollBar()->UserScrolled(scTrack, 3);
    EXPECT_EQ(grid.LeftCol(), 3);
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "grid-bars.png"));
    // Few enough rows and columns: no bars, the cells get the room back and start at the top.
    grid.SetRowCount(4);
    grid.SetColCount(3);
    EXPECT_FALSE(grid.VertScrollBarShown());
    EXPECT_FALSE(grid.HorzScrollBarShown());
    // The reference taken earlier is still good: the grid hides its bar and does not destroy it.
    EXPECT_FALSE(v.Visible());
    EXPECT_EQ(grid.ClientWidth(), 300);
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.LeftCol(), 1);
    // A style without bars never shows one.
    grid.SetRowCount(1000);
    EXPECT_TRUE(grid.VertScrollBarShown());
    // A thousand rows still do not fit, so it is the style alone that removes the bar.
    grid.SetScrollBars(ssHorizontal);
    EXPECT_FALSE(grid.VertScrollBarShown());
}

}  // namespace

TEST(GridPainting, AStringGridNeverShownPaintsItsCellsOntoAnyCanvasAtAnOffset)
{
    TOwnedPtr<TStringGrid> grid(new TStringGrid(nullptr));
    grid->SetFixedCols(0);
    // Without fixed cells, cell (0, 0) is an ordinary one and gets the grid's own colour, which
    // the pixel checks rely on.
    grid->SetFixedRows(0);
    grid->SetColCount(2);
    grid->SetRowCount(1);
    grid->SetDefaultColWidth(40);
    grid->SetScrollBars(ssNone);
    grid->SetBorderStyle(bsNone);
    grid->SetColor(clYellow);
    grid->SetCells(1, 0, "WWW");
    grid->SetBounds(0, 0, 100, 30);
    grid->SetVisible(false);
    TBitmap picture(200, 100, pf32bit);
    picture.Canvas()->Brush()->SetColor(clWhite);
    // The white ground makes any pixel the grid paints outside its bounds show up.
    picture.Canvas()->FillRect({0, 0, 200, 100});
    grid->PaintTo(*picture.Canvas(), 30, 20);
    TCanvas& c = *picture.Canvas();
    // Cell 0 filled at the offset, nothing before it or beyond the grid's size.
    EXPECT_EQ(c.Pixels(32, 22), clYellow);
    EXPECT_EQ(c.Pixels(28, 22), clWhite);
    // The grid is 100 wide and painted from x = 30, so it covers 30 to 129; 28 and 135 lie just
    // outside on either side.
    EXPECT_EQ(c.Pixels(135, 22), clWhite);
    // The text of cell 1 (columns of 40 and a line) is drawn inside it.
    int dark = 0;
    for (int x = 30 + 41; x < 30 + 81; ++x)
        for (int y = 20; y < 20 + 24; ++y)
            if (c.Pixels(x, y) != clYellow && c.Pixels(x, y) != clSilver) ++dark;
    // Yellow and silver pixels are left out of the count, so an empty cell does not pass for one
    // with text.
    EXPECT_GT(dark, 10);
    EXPECT_FALSE(grid->Visible());
    // Painting must leave the grid as it was, still hidden and without a parent.
    EXPECT_EQ(grid->Parent(), nullptr);
}
