// The data grid over a chart's series: the columns it lays out, the texts its cells show, typing
// into them (null points, Escape, rows past the end), rows added and removed by keys and by the
// navigator, and the matrix view of a series that holds a 3-D grid.
#include <gtest/gtest.h>

#include "chart/canvas/Gradient.h"
#include "chart/core/Chart.h"
#include "chart/core/SeriesColumns.h"
#include "chart/core/ValueList.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/ChartGrid.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/classes/Published.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/DateTime.h"
#include "tests/chart/editor/EditorUnitsSuite.h"
#include "tests/support/RegistryCheck.h"

// A series of X, Y and Z lists that says it holds a 3-D grid.
class TXYZTestSeries : public TChartSeries {
    TV_CLASS(TXYZTestSeries, TChartSeries)
public:
    explicit TXYZTestSeries(TComponent* owner) : TChartSeries(owner), z_(new TChartValueList(this, "Z")) {}
    bool IsXYZSeries() const override { return true; }
    void AddXYZ(double x, double y, double z)
    {
        z_->SetPendingValue(z);
        InsertXY(x, y);
    }

private:
    TChartValueList* z_;
};

TV_PUBLISHED(TXYZTestSeries) {}

namespace {

class ChartGridTest : public EditorUnitsSuite {
public:
    void SetUp() override
    {
        form.reset(new TForm(nullptr));
        form->SetBounds(0, 0, 520, 360);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(0, 0, 10, 10);
        a = addLine("A", {10, 20, 30});
        b = addLine("B", {1, 2, 3, 4, 5});
        grid = new TChartGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 20, 480, 300);
        grid->SetChart(chart);
        form->Show();
    }
    TLineSeries* addLine(const String& title, std::initializer_list<double> values)
    {
        auto* s = new TLineSeries(form.get());
        s->SetTitle(title);
        s->SetParentChart(chart);
        for (double v : values) s->AppendValue(v);
        return s;
    }
    std::vector<String> header() const
    {
        std::vector<String> row;
        for (int c = 0; c < grid->ColCount(); ++c) row.push_back(grid->Cells(c, grid->HeaderRows() - 1));
        return row;
    }
    // Types text into a cell and ends with key (Enter keeps it, Escape drops it).
    void type(int col, int row, const String& text, Word key = VK_RETURN)
    {
        grid->SetCol(col);
        grid->SetRow(row);
        if (text.empty()) {
            testkit::KeyPress(*grid, VK_F2);
            testkit::KeyPress(*grid->InplaceEditor(), VK_BACK);
            grid->InplaceEditor()->UserEdited(String());
        } else {
            testkit::TypeText(*grid, text);
        }
        ASSERT_TRUE(grid->EditorMode());
        testkit::KeyPress(*grid->InplaceEditor(), key);
    }

    TOwnedPtr<TForm> form;
    TChart* chart = nullptr;
    TLineSeries* a = nullptr;
    TLineSeries* b = nullptr;
    TChartGrid* grid = nullptr;
};

TEST_F(ChartGridTest, ColumnsFollowTheSeriesAndTheShowOptions)
{
    struct Case {
        const char* what;
        std::function<void(ChartGridTest&)> set;
        int rows;
        std::vector<String> header;
    };
    const Case cases[] = {
        {"defaults", [](ChartGridTest&) {}, 7, {"#", "Text", "Y", "Y"}},
        {"X columns", [](ChartGridTest& t) { t.grid->SetShowXValues(cgsYes); }, 7, {"#", "Text", "X", "Y", "X", "Y"}},
        {"colours, no labels",
         [](ChartGridTest& t) {
             t.grid->SetShowColors(true);
             t.grid->SetShowLabels(false);
         },
         7,
         {"#", "Colors", "Y", "Y"}},
        {"X only where it is not 0, 1, 2",
         [](ChartGridTest& t) {
             t.b->XValues()->SetValueAt(4, 7.5);
             t.grid->RecalcLayout();
         },
         7,
         {"#", "Text", "Y", "X", "Y"}},
        {"one series", [](ChartGridTest& t) { t.grid->SetSeries(t.a); }, 5, {"#", "Text", "Y"}},
        {"no titles row", [](ChartGridTest& t) { t.grid->SetShowSeriesTitles(false); }, 6, {"#", "Text", "", ""}},
        {"nothing to show", [](ChartGridTest& t) { t.grid->SetChart(nullptr); }, 3, {"#"}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(*this);
        EXPECT_EQ(grid->RowCount(), c.rows) << c.what;
        EXPECT_EQ(header(), c.header) << c.what;
        EXPECT_EQ(grid->FixedRows(), grid->HeaderRows()) << c.what;
        EXPECT_EQ(grid->ColWidths(0), 30) << c.what;
    }
    grid->SetChart(chart);
    grid->SetShowColors(true);
    EXPECT_EQ(grid->ColWidths(1), 40);
    // Current cell: first data row, first column after the numbers.
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
}

TEST_F(ChartGridTest, CellsShowIndexesLabelsAndFormattedValues)
{
    a->SetLabelAt(1, "two\nlines");
    b->SetValueFormat("0.00");
    b->SetPointNull(2, true);
    const struct {
        int col, row;
        const char* text;
    } cells[] = {
        {0, 2, "0"},    {0, 6, "4"}, {1, 3, "two lines"}, {2, 2, "10"}, {2, 5, ""},  // beyond A's points
        {3, 3, "2.00"}, {3, 4, ""},  // a null point's value is not shown
        {1, 1, "Text"}, {0, 1, "#"}, {2, 0, ""},
    };
    for (const auto& c : cells) EXPECT_EQ(grid->Cells(c.col, c.row), c.text) << c.col << "," << c.row;
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "chart-grid.png"));
}

TEST_F(ChartGridTest, TypingChangesValuesAnEmptyCellMakesANullPointAndEscapeRestores)
{
    type(2, 3, "25");
    EXPECT_EQ(a->YValues()->ValueAt(1), 25);
    EXPECT_FALSE(a->IsNullPoint(1));
    type(2, 3, "");
    EXPECT_TRUE(a->IsNullPoint(1));
    // A null point typed again is a point again.
    type(2, 3, "26");
    EXPECT_FALSE(a->IsNullPoint(1));
    EXPECT_EQ(a->YValues()->ValueAt(1), 26);
    // Escape on an existing value brings it back, whatever was typed meanwhile.
    type(3, 2, "99", VK_ESCAPE);
    EXPECT_EQ(b->YValues()->ValueAt(0), 1);
    EXPECT_FALSE(b->IsNullPoint(0));
    // What is no number changes nothing.
    type(3, 2, "abc");
    EXPECT_EQ(b->YValues()->ValueAt(0), 1);
    // Labels go into the label list.
    type(1, 2, "first");
    EXPECT_EQ(a->GetLabelAt(0), "first");
}

TEST_F(ChartGridTest, ADateTimeListReadsBackWhatItShows)
{
    grid->SetShowXValues(cgsYes);
    a->XValues()->SetDateTime(true);
    a->XValues()->SetValueAt(0, EncodeDateTime(2024, 2, 29, 13, 5, 9, 0));
    a->XValues()->SetValueAt(1, EncodeTime(7, 30, 0, 0));
    grid->RecalcLayout();
    const struct {
        int row;
        double value;
    } cases[] = {{2, EncodeDateTime(2024, 2, 29, 13, 5, 9, 0)}, {3, EncodeTime(7, 30, 0, 0)}};
    for (const auto& c : cases) {
        const String shown = grid->Cells(2, c.row);
        a->XValues()->SetValueAt(c.row - 2, 0);
        type(2, c.row, shown);
        EXPECT_NEAR(a->XValues()->ValueAt(c.row - 2), c.value, 1e-8) << shown;
    }
    // No such date: the value stays as it was before the edit, whatever a prefix typed on the way
    // read as.
    type(2, 2, "31/31/2024");
    EXPECT_NEAR(a->XValues()->ValueAt(0), cases[0].value, 1e-8);
    type(3, 2, "12x");
    EXPECT_EQ(b->YValues()->ValueAt(0), 1);
}

TEST_F(ChartGridTest, TypingPastTheLastPointAppendsNullPointsWhichEscapeTakesBack)
{
    // A holds 3 points; row 6 is its index 4.
    type(2, 6, "50", VK_ESCAPE);
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(grid->RowCount(), 7);
    type(2, 6, "50");
    ASSERT_EQ(a->Count(), 5);
    EXPECT_TRUE(a->IsNullPoint(3));
    EXPECT_EQ(a->YValues()->ValueAt(4), 50);
    // Escape on a cell that holds a value drops no point it did not add.
    type(2, 6, "60", VK_ESCAPE);
    EXPECT_EQ(a->Count(), 5);
    EXPECT_EQ(a->YValues()->ValueAt(4), 50);
}

TEST_F(ChartGridTest, DownOnTheLastRowAppendsAndUpTakesBackAnEmptyPointWithoutLabel)
{
    grid->SetCol(3);
    grid->SetRow(6);
    testkit::KeyPress(*grid, VK_DOWN);
    EXPECT_EQ(b->Count(), 6);
    EXPECT_TRUE(b->IsNullPoint(5));
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(grid->Row(), 7);
    testkit::KeyPress(*grid, VK_UP);
    EXPECT_EQ(b->Count(), 5);
    EXPECT_EQ(grid->RowCount(), 7);
    EXPECT_EQ(grid->Row(), 6);
    // A null point with a label stays; Up then only moves.
    testkit::KeyPress(*grid, VK_DOWN);
    b->SetLabelAt(5, "kept");
    testkit::KeyPress(*grid, VK_UP);
    EXPECT_EQ(b->Count(), 6);
    EXPECT_EQ(grid->Row(), 6);
    // Read-only grids append nothing.
    grid->SetReadOnly(true);
    grid->SetRow(7);
    testkit::KeyPress(*grid, VK_DOWN);
    EXPECT_EQ(b->Count(), 6);
}

TEST_F(ChartGridTest, TheNavigatorMovesInsertsAndDeletesRows)
{
    auto* nav = new TChartGridNavigator(form.get());
    nav->SetParent(form.get());
    nav->SetGrid(grid);
    EXPECT_EQ(grid->Navigator(), nav);
    EXPECT_FALSE(nav->Buttons(nbFirst)->Enabled());
    EXPECT_TRUE(nav->Buttons(nbLast)->Enabled());
    EXPECT_FALSE(nav->Buttons(nbPost)->Enabled());
    nav->BtnClick(nbLast);
    EXPECT_EQ(grid->Row(), 6);
    EXPECT_TRUE(nav->Buttons(nbFirst)->Enabled());
    EXPECT_FALSE(nav->Buttons(nbNext)->Enabled());
    nav->BtnClick(nbPrior);
    EXPECT_EQ(grid->Row(), 5);
    // Insert gives every series a null point at its end.
    nav->BtnClick(nbInsert);
    EXPECT_EQ(a->Count(), 4);
    EXPECT_EQ(b->Count(), 6);
    EXPECT_EQ(grid->Row(), grid->RowCount() - 1);
    // Delete removes the row's point from every series that has one and renumbers X.
    grid->SetRow(2);
    nav->BtnClick(nbDelete);
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(a->YValues()->ValueAt(0), 20);
    EXPECT_EQ(b->XValues()->ValueAt(0), 0);
    EXPECT_EQ(b->Count(), 5);
    // Edit opens the editor, Post and Cancel close it.
    grid->SetCol(2);
    nav->BtnClick(nbEdit);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_TRUE(nav->Buttons(nbCancel)->Enabled());
    grid->InplaceEditor()->UserEdited("8");
    nav->BtnClick(nbCancel);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(a->YValues()->ValueAt(0), 20);
    nav->BtnClick(nbEdit);
    grid->InplaceEditor()->UserEdited("8");
    nav->BtnClick(nbPost);
    EXPECT_EQ(a->YValues()->ValueAt(0), 8);
    // A freed grid leaves the navigator without one.
    grid->Free();
    grid = nullptr;
    EXPECT_EQ(nav->Grid(), nullptr);
    EXPECT_FALSE(nav->Buttons(nbLast)->Enabled());
}

TEST_F(ChartGridTest, AGridSeriesShowsAsAMatrixOfXAcrossAndZDown)
{
    auto* s = new TXYZTestSeries(form.get());
    s->SetParentChart(chart);
    for (int z = 1; z <= 10; ++z)
        for (int x = 1; x <= 20; ++x) s->AddXYZ(x, x * 100 + z, z);
    grid->SetSeries(s);
    EXPECT_EQ(grid->ColCount(), 5);  // labels, X, Y and Z outside the matrix view
    grid->SetView3D(true);
    EXPECT_EQ(grid->ColCount(), 21);
    EXPECT_EQ(grid->RowCount(), 12);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->Cells(1, 1), "1");
    EXPECT_EQ(grid->Cells(20, 1), "20");
    EXPECT_EQ(grid->Cells(0, 2), "1");
    EXPECT_EQ(grid->Cells(3, 4), "303");  // X 3, Z 3
    EXPECT_TRUE(testkit::RenderToPng(*form, ::testing::TempDir() + "chart-grid-xyz.png"));
    grid->SetCol(3);
    grid->SetRow(4);
    testkit::TypeText(*grid, "7");
    testkit::KeyPress(*grid->InplaceEditor(), VK_RETURN);
    EXPECT_EQ(grid->Cells(3, 4), "7");
    EXPECT_EQ(grid->Cells(3, 5), "304");
    EXPECT_EQ(s->Count(), 200);
}

TEST_F(ChartGridTest, FormatObjectColumnsNeedTheEditorsHookAndFollowTheirSeries)
{
    static std::vector<TSeriesVisual*> edited;
    edited.clear();
    auto* visual = new TSeriesVisual(form.get());
    a->Visuals().SetTemplate(visual);
    grid->RecalcLayout();
    EXPECT_EQ(header(), (std::vector<String>{"#", "Text", "Y", "Y"}));  // no hook, no column
    const TEditVisualProc old = EditVisualHook;
    EditVisualHook = [](TSeriesVisual* v, bool) {
        edited.push_back(v);
        return true;
    };
    grid->RecalcLayout();
    EXPECT_EQ(header(), (std::vector<String>{"#", "Text", "Y", "Visuals", "Y"}));
    EXPECT_EQ(grid->Column(4).Series, b);  // the second series starts after the first one's
    EXPECT_EQ(grid->Cells(3, 2), "...");
    EXPECT_EQ(grid->Cells(3, 5), "");
    grid->SetShowVisuals(cgsNo);
    EXPECT_EQ(grid->ColCount(), 4);
    grid->SetShowVisuals(cgsYes);
    EXPECT_EQ(header(), (std::vector<String>{"#", "Text", "Y", "Visuals", "Y", "Visuals"}));
    // Enter on the column edits the point's own copy of the template.
    grid->SetCol(3);
    grid->SetRow(3);
    testkit::KeyPress(*grid, VK_RETURN);
    EXPECT_FALSE(grid->EditorMode());
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_NE(edited[0], visual);
    EXPECT_EQ(a->Visuals().VisualAt(1), edited[0]);
    EditVisualHook = old;
}

TEST_F(ChartGridTest, AVisibleGradientFillsEveryCellBehindItsText)
{
    EXPECT_FALSE(grid->HasGradient());
    TBitmap plain;
    testkit::RenderToBitmap(*grid, plain);
    const TRect cell = grid->CellRect(2, 3);
    const TPoint top{cell.Left + 4, cell.Top + 4}, bottom{cell.Left + 4, cell.Bottom - 4};
    EXPECT_EQ(plain.Canvas()->Pixels(top.X, top.Y), plain.Canvas()->Pixels(bottom.X, bottom.Y));

    TZebGradient* gradient = grid->Gradient();
    gradient->SetStartColor(clRed);
    gradient->SetEndColor(clBlue);
    gradient->SetDirection(gdTopBottom);
    gradient->SetVisible(true);
    TBitmap filled;
    testkit::RenderToBitmap(*grid, filled);

    const TColor upper = filled.Canvas()->Pixels(top.X, top.Y), lower = filled.Canvas()->Pixels(bottom.X, bottom.Y);
    // One end red, the other blue (the gradient's own direction rule decides which).
    EXPECT_NE(GetRValue(upper) > GetBValue(upper), GetRValue(lower) > GetBValue(lower));
    EXPECT_EQ(grid->Cells(2, 3), "20") << "the text stays";
}

TEST_F(ChartGridTest, APointsOwnFormatObjectIsEditedReplacedOrRemovedFromAMenu)
{
    static std::vector<std::pair<TSeriesVisual*, bool>> calls;
    static bool report = true;
    calls.clear();
    const TEditVisualProc old = EditVisualHook;
    EditVisualHook = [](TSeriesVisual* v, bool flag) {
        calls.emplace_back(v, flag);
        return report;
    };
    auto* visual = new TSeriesVisual(form.get());
    a->Visuals().SetTemplate(visual);
    grid->SetShowVisuals(cgsYes);
    grid->SetCol(3);
    grid->SetRow(3);
    testkit::KeyPress(*grid, VK_RETURN);  // no own object yet: the hook edits the template's copy
    TSeriesVisual* own = a->Visuals().VisualAt(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, own);

    // With an own object the menu opens; the handler picks its line.
    int pick = -1;
    String offered;
    const TDialogHandler previous = SetDialogHandler([&](const TDialogRequest& r) {
        EXPECT_EQ(r.Kind, dkPopupMenu);
        offered = r.Text;
        return pick;
    });
    struct Case {
        int pick;
        bool report;
        const char* what;
    };
    for (const Case& c : {Case{-1, true, "left"}, Case{0, true, "Edit"}, Case{1, false, "Change refused"},
                          Case{1, true, "Change"}, Case{2, true, "Delete"}}) {
        SCOPED_TRACE(c.what);
        calls.clear();
        pick = c.pick;
        report = c.report;
        TSeriesVisual* before = a->Visuals().HasVisual(1) ? a->Visuals().VisualAt(1) : nullptr;
        testkit::KeyPress(*grid, VK_RETURN);
        EXPECT_EQ(offered, "Edit\n&Change...\nDelete\n");
        switch (c.pick) {
        case -1: EXPECT_TRUE(calls.empty()); EXPECT_EQ(a->Visuals().VisualAt(1), before); break;
        case 0: ASSERT_EQ(calls.size(), 1u); EXPECT_EQ(calls[0], std::make_pair(before, false)); break;
        case 1:
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_NE(calls[0].first, before) << "a fresh object is offered";
            EXPECT_TRUE(calls[0].second);
            EXPECT_EQ(a->Visuals().VisualAt(1) == before, !c.report);
            break;
        case 2: EXPECT_FALSE(a->Visuals().HasVisual(1)); break;
        }
    }
    SetDialogHandler(previous);
    EditVisualHook = old;
}

TEST_F(ChartGridTest, SeriesChangesOfTheChartReachTheGrid)
{
    addLine("C", {1, 2, 3, 4, 5, 6, 7, 8})->NotifyBulkChange();
    EXPECT_EQ(grid->ColCount(), 5);
    EXPECT_EQ(grid->RowCount(), 10);
    b->Free();
    EXPECT_EQ(grid->ColCount(), 4);
    a->AppendValue(4);
    chart->SeriesList().GetSeriesAt(0)->NotifyBulkChange();
    EXPECT_EQ(grid->Cells(2, 5), "4");
}

TEST(ChartGridRegistry, GridAndNavigatorRoundTrip)
{
    StartChartEditorUnit();
    for (const TMetaClass* cls : {&TChartGrid::StaticClass(), &TChartGridNavigator::StaticClass()})
        EXPECT_EQ(testsupport::CheckStreamedClass(*cls, testsupport::DesignStreamCheckOptions()), std::vector<String>{})
            << cls->ClassName();
    StopChartEditorUnit();
}

}  // namespace
