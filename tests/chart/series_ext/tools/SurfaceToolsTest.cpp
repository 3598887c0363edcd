// The surface cell marking (which points take which colour, what comes back when it ends) and the
// two transposes.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GridToolsFixture.h"
#include "chart/series/LineSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "chart/series_ext/tools/SurfaceTools.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Images.h"
#include "tests/support/RegistryCheck.h"

namespace {

// The tests set no colours on the tool, so these must equal the ones it uses by default. Red is
// the lowest byte: the values are red, blue and green.
constexpr TColor cell = static_cast<TColor>(0x0000FF), row = static_cast<TColor>(0xFF0000),
                 column = static_cast<TColor>(0x008000);

// The fixture holds a 3 x 3 surface and the marking tool attached to it. Y is x * 10 + z, so each
// node has its own value, and each selection event raises the counter.
class SurfaceNearestTest : public GridToolTest {
protected:
    void SetUp() override
    {
        GridToolTest::SetUp();
        surface = new TSurfaceSeries(&chart);
        surface->SetParentChart(&chart);
        FillGrid(*surface, 3, 3, [](int x, int z) { return x * 10 + z; });
        tool = new TSurfaceNearestTool(&chart);
        tool->SetParentChart(&chart);
        tool->SetSeries(surface);
        tool->SetOnSelectCell([this](TObject*) { ++selections; });
    }
    // Searches for a node by position, because its index depends on the order of insertion. Exact
    // comparison works since the coordinates are whole numbers. A missing node gives -1, which
    // SelectCell takes as ending the marking, so a wrong position would clear the marks without an
    // error.
    int IndexOf(int x, int z) const
    {
        for (int i = 0; i < surface->Count(); ++i)
            if (surface->XValues()->ValueAt(i) == x && surface->ZValues()->ValueAt(i) == z) return i;
        return -1;
    }
    // The colour of each node, row by row of Z from 1, as letters: c(ell), r(ow), k (column), a(utomatic).
    std::string Marks() const
    {
        std::string out;
        for (int z = 1; z <= 3; ++z) {
            for (int x = 1; x <= 3; ++x) {
                // The stored colour is read, not the drawn one, so a node without a colour of its
                // own shows as automatic. An unexpected colour becomes a question mark and stands
                // out in the failure text.
                const TColor c = surface->GetStoredColor(IndexOf(x, z));
                out += c == cell ? 'c' : c == row ? 'r' : c == column ? 'k' : c == clAutomatic ? 'a' : '?';
            }
            if (z < 3) out += ' ';
        }
        return out;
    }

    TSurfaceSeries* surface = nullptr;
    TSurfaceNearestTool* tool = nullptr;
    int selections = 0;
};

// The reference node of the cell whose first corner is point (2, 2) of a 3 x 3 grid: X one back
// when the grid steps forward in X, Z one on when it steps backward in Z.
TEST_F(SurfaceNearestTest, TheCellsRowAndColumnFollowTheGridsStepDirections)
{
    // Nodes sharing X with the reference take the row colour and nodes sharing Z take the column
    // colour. With reference (1, 2) the middle group is therefore "ckk", and the groups for z = 1
    // and z = 3 begin with "r".
    struct Case {
        int stepX, stepZ;
        const char* marks;  // z = 1, 2, 3; x = 1..3 in each
    } cases[] = {
        {1, 1, "raa ckk raa"},    // reference (1, 2)
        {-1, 1, "ara kck ara"},   // reference (2, 2)
        {1, -1, "raa raa ckk"},   // reference (1, 3)
        {-1, -1, "ara ara kck"},  // reference (2, 3)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stepX) + "," + std::to_string(c.stepZ));
        // The marking must end first: the same index is selected in each case, and selecting the
        // current cell again does nothing, so the new steps would go unnoticed.
        tool->SelectCell(-1);
        surface->CellStepX = c.stepX;
        surface->CellStepZ = c.stepZ;
        tool->SelectCell(IndexOf(2, 2));
        EXPECT_EQ(Marks(), c.marks);
    }
}

// The second selection of the same cell raises no event, while ending the marking counts as a
// change and raises one: 1, then 2.
TEST_F(SurfaceNearestTest, TheSameCellTwiceRecoloursOnceAndEachChangeIsAnnounced)
{
    tool->SelectCell(IndexOf(2, 2));
    tool->SelectCell(IndexOf(2, 2));
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(tool->SelectedCell(), IndexOf(2, 2));
    tool->SelectCell(-1);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(Marks(), "aaa aaa aaa");
}

TEST_F(SurfaceNearestTest, TheUsersColoursComeBackWhenTheMarkingEnds)
{
    // With both steps at 1, cell (2, 2) has reference (1, 2), so the first node is marked and must
    // get its yellow back. Node (3, 3) lies outside both marked crosses and must keep its colour
    // throughout.
    const int mine = IndexOf(1, 2), other = IndexOf(3, 3);
    // The ways a marking can end while the tool lives on; freeing it is tested after the loop, as
    // no further round could follow.
    struct Case {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"mouse leaves", [&] { tool->HandleMouse(tmkMove, mbLeft, {}, -50, -50); }},
        {"switched off", [&] { tool->SetActive(false); }},
        {"removed", [&] { tool->SetParentChart(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before may have left the tool switched off or detached, so chart, series and
        // active state are set anew each time.
        tool->SetParentChart(&chart);
        tool->SetSeries(surface);
        tool->SetActive(true);
        surface->SetPointColor(mine, clYellow);
        surface->SetPointColor(other, clFuchsia);
        surface->CellStepX = surface->CellStepZ = 1;  // a drawing may have turned them
        tool->SelectCell(IndexOf(2, 2));
        EXPECT_NE(surface->GetStoredColor(mine), clYellow);
        // Moves the reference to (2, 2). Node (1, 1) was in the first cross only and must be
        // automatic again at once. Node (1, 2) is in both, so its yellow must outlast the second
        // marking; saving the marking colour as the user's would lose it.
        tool->SelectCell(IndexOf(3, 2));  // the unmarked keep theirs meanwhile
        EXPECT_EQ(surface->GetStoredColor(IndexOf(1, 1)), clAutomatic);
        c.end();
        EXPECT_EQ(surface->GetStoredColor(mine), clYellow);
        EXPECT_EQ(surface->GetStoredColor(other), clFuchsia);
        EXPECT_EQ(surface->GetStoredColor(IndexOf(2, 2)), clAutomatic);
    }
    surface->SetPointColor(mine, clYellow);
    tool->SetParentChart(&chart);
    tool->SetSeries(surface);
    tool->SetActive(true);
    tool->SelectCell(IndexOf(2, 2));
    // The surface belongs to the chart and outlives the tool, so its colours can still be read.
    // The tool must not be used from here on.
    TObject::Free(tool);
    EXPECT_EQ(surface->GetStoredColor(mine), clYellow) << "freed";
}

TEST_F(SurfaceNearestTest, AMarkedCellWithItsRowAndColumnAsUsersSeeThem)
{
    surface->RemoveAllPoints();
    FillGrid(*surface, 12, 12, [](int x, int z) { return std::sin(x * 0.5) * std::cos(z * 0.4) * 10; });
    chart.SetView3D(true);
    // A missing node would give -1 and a picture without marking, so the test stops here instead.
    ASSERT_GE(IndexOf(6, 5), 0);
    tool->SelectCell(IndexOf(6, 5));
    ExpectPicture("surface_nearest");
}

// The tool already holds the surface; offering it a line leaves it with no series at all rather
// than with the former one.
TEST_F(SurfaceNearestTest, OnlyASurfaceIsTaken)
{
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    tool->SetSeries(line);
    EXPECT_EQ(tool->Series(), nullptr);
}

TEST_F(GridToolTest, GridTransposeExchangesXAndZAndTwiceGivesTheGridBack)
{
    auto* surface = new TSurfaceSeries(&chart);
    surface->SetParentChart(&chart);
    FillGrid(*surface, 4, 2, [](int x, int z) { return x * 10 + z; });
    // Lists the nodes as sorted text, so that two grids compare equal whatever order their points
    // are stored in.
    auto nodes = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < surface->Count(); ++i)
            out.push_back(std::to_string(int(surface->XValues()->ValueAt(i))) + "," +
                          std::to_string(int(surface->YValues()->ValueAt(i))) + "," +
                          std::to_string(int(surface->ZValues()->ValueAt(i))));
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = nodes();
    surface->SetUsePalette(true);
    surface->SetPaletteStyle(psRainbow);
    // A copy taken before the exchange, as the surface's own palette is what must be shown to
    // survive it.
    const TCustom3DPalette palette = surface->Palette();
    // The tool has no owner and no chart; the series alone is enough for the exchange.
    TGridTransposeTool tool(nullptr);
    tool.SetSeries(surface);
    tool.SwapXZ();
    // The 4 x 2 grid turns into 2 x 4: still 8 nodes, with X now from 1 to 2 and Z up to 4.
    EXPECT_EQ(surface->Count(), 8);
    EXPECT_EQ(surface->XValues()->Lowest(), 1);
    EXPECT_EQ(surface->XValues()->Highest(), 2);
    EXPECT_EQ(surface->ZValues()->Highest(), 4);
    ASSERT_EQ(surface->Palette().size(), palette.size());
    for (size_t i = 0; i < palette.size(); ++i) EXPECT_EQ(surface->Palette()[i].Color, palette[i].Color);
    tool.SwapXZ();
    EXPECT_EQ(nodes(), before);
    // The grid is back in its first form, so one more exchange that took effect would show in the
    // nodes.
    tool.SetActive(false);
    tool.SwapXZ();
    EXPECT_EQ(nodes(), before) << "an inactive tool leaves the grid";
}

TEST_F(GridToolTest, SeriesTransposeTurnsSeriesIntoPointIndexes)
{
    TTransposeSeriesTool& tool = *new TTransposeSeriesTool(&chart);
    tool.SetParentChart(&chart);
    tool.SwapSeriesAndPoints();
    EXPECT_EQ(chart.SeriesList().Count(), 0) << "nothing to turn";

    // Three series of 2, 5 and 4 points: the longest decides that 5 series come out, and each gets
    // 3 points, one per former series.
    const std::vector<std::vector<double>> data = {{1, 2}, {10, 20, 30, 40, 50}, {100, 200, 300, 400}};
    for (const auto& values : data) {
        auto* bar = new TBarSeries(&chart);
        bar->SetParentChart(&chart);
        for (double v : values) bar->AppendValue(v);
    }
    // A null in the middle of a series must move along, to point 2 of new series 1.
    chart.SeriesList().GetSeriesAt(2)->SetPointNull(1, true);
    tool.SwapSeriesAndPoints();
    ASSERT_EQ(chart.SeriesList().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        TChartSeries& s = *chart.SeriesList().GetSeriesAt(i);
        EXPECT_EQ(&s.ClassType(), &TBarSeries::StaticClass());
        ASSERT_EQ(s.Count(), 3);
        for (int j = 0; j < 3; ++j) {
            // Places beyond a former series' end are filled with nulls: new series 2 holds null,
            // 30, 300. The point set to null before keeps its value, so 200 is still compared.
            const bool present = i < static_cast<int>(data[j].size());
            const bool isNull = !present || (j == 2 && i == 1);
            EXPECT_EQ(s.IsNullPoint(j), isNull) << "former series " << j;
            if (present) {
                EXPECT_EQ(s.GetMainValue(j), data[j][i]);
            }
        }
    }
}

// Runs the shared streaming check on each tool class; the faults it returns are printed with the
// class name, so one failing class does not hide the others.
TEST(GridTools, EveryToolSurvivesAssignAndTheStream)
{
    for (const TMetaClass* cls : {&TSurfaceNearestTool::StaticClass(), &TGridTransposeTool::StaticClass(),
                                  &TTransposeSeriesTool::StaticClass(), &TLegendPaletteTool::StaticClass()}) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, testsupport::DesignStreamCheckOptions());
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ": " << testing::PrintToString(faults);
    }
}

}  // namespace
