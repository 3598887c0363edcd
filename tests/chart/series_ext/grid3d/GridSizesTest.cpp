// What sizes a grid. The data: as large as they are, and a chart file holding such a grid loads
// back. A setting that makes a grid or loads a picture: within MaxGridCells, refused before
// anything changes. The index: as large as the values present, whatever their span.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "chart/core/ChartAxis.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

class GridSizes : public Grid3DFileSuite {
protected:
    // The chart's file in binary or text form (without points: the sizes are written whether the
    // points are or not) read into a new chart; its one grid series, nullptr when there is none.
    const TCustom3DGridSeries* readBack(TGridChart& c, bool asText)
    {
        TMemoryStream file;
        WriteChartStream(&c.chart, file, false, asText);
        file.SetPosition(0);
        auto& read = *charts_.emplace_back(std::make_unique<TGridChart>());
        ReadChartStream(&read.chart, file);
        return read.chart.SeriesList().Count() == 1
                   ? dynamic_cast<TCustom3DGridSeries*>(read.chart.SeriesList().GetSeriesAt(0))
                   : nullptr;
    }

private:
    std::vector<std::unique_ptr<TGridChart>> charts_;
};

// A series of each grid class in its own chart.
using TMakeGrid = std::function<TCustom3DGridSeries&(TGridChart&)>;
const std::vector<std::pair<const char*, TMakeGrid>>& gridClasses()
{
    static const std::vector<std::pair<const char*, TMakeGrid>> classes = {
        {"TSurfaceSeries", [](TGridChart& c) -> TCustom3DGridSeries& { return c.Add<TSurfaceSeries>(); }},
        {"TContourSeries",
         [](TGridChart& c) -> TCustom3DGridSeries& {
             auto& s = c.Add<TContourSeries>();
             s.SetFilled(true);
             return s;
         }},
        {"TColorGridSeries", [](TGridChart& c) -> TCustom3DGridSeries& { return c.Add<TColorGridSeries>(); }},
        {"TTowerSeries", [](TGridChart& c) -> TCustom3DGridSeries& { return c.Add<TTowerSeries>(); }},
        {"TIsoSurfaceSeries", [](TGridChart& c) -> TCustom3DGridSeries& { return c.Add<TIsoSurfaceSeries>(); }},
    };
    return classes;
}

// Before, a grid of more than 4096 columns, or spanning more than 4096, drew, but its own file
// was refused ("NumXValues: 4097 exceeds the limit of 4096") and loaded no series.
TEST_F(GridSizes, AGridTheDataMadeLoadsBackFromItsFileInBothForms)
{
    const struct {
        const char* what;
        std::function<void(TCustom3DGridSeries&)> fill;
        int numX, numZ;
    } grids[] = {
        {"4097 columns", [](auto& s) { FillGrid(s, 4097, 2, [](int x, int z) { return x % 7 + z; }); }, 4097, 2},
        {"4097 rows", [](auto& s) { FillGrid(s, 2, 4097, [](int x, int z) { return x + z % 5; }); }, 2, 4097},
        {"a span of 5000",
         [](auto& s) {
             for (const double x : {0.0, 5000.0})
                 for (const double z : {1.0, 2.0}) s.InsertPoint3D(x, x + z, z);
         },
         5001, 2},
        {"gaps",
         [](auto& s) {
             for (const double x : {1.0, 2.0, 3.0, 7.0, 8.0})
                 for (const double z : {1.0, 2.0, 6.0}) s.InsertPoint3D(x, x + z, z);
         },
         8, 6},
    };
    // The classes the sizes were refused for: they share the grid base with the others.
    for (const auto& [name, make] : gridClasses()) {
        if (String(name) == "TTowerSeries" || String(name) == "TIsoSurfaceSeries") continue;
        for (const auto& grid : grids) {
            SCOPED_TRACE(String(name) + ", " + grid.what);
            TGridChart c;
            TCustom3DGridSeries& s = make(c);
            grid.fill(s);
            s.RebuildGridIndex();
            EXPECT_EQ(s.NumXValues(), grid.numX);
            EXPECT_EQ(s.NumZValues(), grid.numZ);
            for (const bool asText : {false, true}) {
                const TCustom3DGridSeries* back = readBack(c, asText);
                ASSERT_NE(back, nullptr) << (asText ? "text" : "binary");
                EXPECT_EQ(back->NumXValues(), grid.numX);
                EXPECT_EQ(back->NumZValues(), grid.numZ);
            }
        }
    }
}

// A size set at run time makes nothing (there is no grid to generate): any value is kept, and
// a file holding it loads.
TEST_F(GridSizes, ASizeThatMakesNothingIsKeptAndLoads)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    FillGrid(s, 3, 3, [](int x, int z) { return x * z; });
    s.SetNumXValues(INT_MAX);
    s.SetNumZValues(INT_MAX);
    EXPECT_EQ(s.NumXValues(), INT_MAX);
    EXPECT_EQ(s.Count(), 0) << "a new size empties the grid";
    c.Frame();
    EXPECT_EQ(s.GridRows() * s.GridColumns(), 0) << "no index for a grid without points";
    EXPECT_EQ(s.DefaultSampleCount(), MaxGridSide) << "a sample grid of that size would exceed the cells";
    for (const bool asText : {false, true}) {
        const TCustom3DGridSeries* back = readBack(c, asText);
        ASSERT_NE(back, nullptr) << (asText ? "text" : "binary");
        EXPECT_EQ(back->NumZValues(), INT_MAX);
    }
}

// A sample grid beyond the side the editor's count box takes is refused, as the box refuses it,
// before anything changes; before, AddRandomPoints(2049) silently made 2048 x 2048.
TEST_F(GridSizes, ASampleGridBeyondTheSideIsRefused)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    FillGrid(s, 3, 3, [](int x, int z) { return x * z; });
    c.Frame();
    const String refusal = std::to_string(MaxGridSide + 1) + " exceeds the limit of " + std::to_string(MaxGridSide);
    const std::function<void()> fills[] = {
        [&] { s.AddRandomPoints(MaxGridSide + 1, false); },
        [&] { s.FillWithSamples(MaxGridSide + 1); },
        [&] {
            s.SetSampleCount(MaxGridSide + 1);
            s.FillWithSamples();
        },
    };
    for (const auto& fill : fills) {
        try {
            fill();
            ADD_FAILURE() << "taken";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), refusal);
        }
        EXPECT_EQ(s.Count(), 9);
        EXPECT_EQ(s.NumXValues(), 3);
    }
    EXPECT_EQ(s.MaxSampleCount(), MaxGridSide);
    s.SetSampleCount(0);
    s.FillWithSamples(4);
    EXPECT_EQ(s.Count(), 16);
}

// A grid that a setting generates is bounded by its cells, not by a side: a long thin grid is
// made; one more row past the cells is refused, and the grid stays as it was.
TEST_F(GridSizes, AGeneratedGridIsBoundByItsCells)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    s.SampleMode = true;
    s.SetNumXValues(5000);
    EXPECT_EQ(s.Count(), 5000 * 10);
    const int rows = static_cast<int>(MaxGridCells / 5000);
    const String refusal = "5000 x " + std::to_string(rows + 1) + " cells exceed the limit of " +
                           std::to_string(MaxGridCells);
    try {
        s.SetNumZValues(rows + 1);
        ADD_FAILURE() << "taken";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), refusal);
    }
    EXPECT_EQ(s.NumZValues(), 10);
    EXPECT_EQ(s.Count(), 5000 * 10);
    EXPECT_THROW(s.BuildGrid(MaxGridCells + 1, 1), ERangeError);
    EXPECT_THROW(s.BuildGrid(INT_MAX, INT_MAX), ERangeError);
    EXPECT_EQ(s.NumXValues(), 5000);
    EXPECT_EQ(s.Count(), 5000 * 10);
}

// Before, "Load..." of a picture wider than 4096 pixels emptied the series and then raised. A
// picture is within the cells or refused before the series changes.
TEST_F(GridSizes, APictureBeyondTheCellsLeavesTheSeriesAsItWas)
{
    TBitmap wide(4097, 2, pf24bit), huge(2049, 2048, pf24bit);
    const String refusal = "2049 x 2048 cells exceed the limit of " + std::to_string(MaxGridCells);
    const std::function<void(TCustom3DGridSeries&, TBitmap&)> loads[] = {
        [](TCustom3DGridSeries& s, TBitmap& picture) { LoadSeriesFromPicture(s, picture, false); },
        [](TCustom3DGridSeries& s, TBitmap& picture) { dynamic_cast<TColorGridSeries&>(s).LoadFromBitmap(picture); },
    };
    for (const auto& load : loads) {
        TGridChart c;
        auto& s = c.Add<TColorGridSeries>();
        FillGrid(s, 10, 10, [](int x, int z) { return x + z; });
        try {
            load(s, huge);
            ADD_FAILURE() << "loaded";
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), refusal);
        }
        EXPECT_EQ(s.Count(), 100);
        c.Frame();
        EXPECT_EQ(s.NumXValues(), 10);
        load(s, wide);
        EXPECT_EQ(s.Count(), 4097 * 2);
        c.Frame();
        EXPECT_EQ(s.NumXValues(), 4097);
    }
}

// Before, the bands of a filled contour wider than 4096 columns raised in every paint.
TEST_F(GridSizes, AFilledContourWiderThanFourThousandColumnsDrawsItsBands)
{
    TGridChart c(false);
    auto& s = c.Add<TContourSeries>();
    FillGrid(s, 4097, 2, [](int x, int) { return x % 100; });
    s.SetNumLevels(3);
    s.SetFilled(true);
    c.Frame();
    ASSERT_NE(s.BandSeries(), nullptr);
    EXPECT_EQ(s.BandSeries()->Count(), s.Count());
    EXPECT_EQ(s.BandSeries()->NumXValues(), 4097);
    EXPECT_FALSE(c.Calls("Polygon").empty() && c.Calls("PlaneFromPointBlock").empty()) << "no band drawn";
}

// The nodes of a regular grid's values: whole numbers one apart are neighbours, a wider gap leaves
// one empty node; before, the index held a node for every whole number of the span (10^8 nodes
// for two points, and past the int range an overflow). The counts stay the spans, gaps included:
// after the index was sized by the values, X 1, 2, 3, 7, 8 gave NumXValues 6.
TEST_F(GridSizes, TheIndexIsAsLargeAsTheValuesPresent)
{
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::vector<double> xs;
        std::vector<int> nodes;  // of each X in order, -1 none
        int numNodes, numX;
    } cases[] = {
        {{0, 1, 2}, {1, 2, 3}, 3, 3},
        {{2.5, 3.5}, {1, 3}, 3, 3},  // halves to even: 2 and 4, node 2 empty
        {{1, 2, 10, 11}, {1, 2, 4, 5}, 5, 11},
        {{1, 2, 3, 7, 8}, {1, 2, 3, 5, 6}, 6, 8},
        {{-2.5, -1, 4}, {1, 2, 4}, 4, 7},  // -2 .. 4
        {{0, 1e8}, {1, 3}, 3, 100'000'001},
        {{-3e9, 0, 3e9}, {1, 3, 5}, 5, INT_MAX},  // a span past the int range: the most an int holds
        {{-1e300, 1e300}, {1, 3}, 3, INT_MAX},
        {{1, nan, 2, inf}, {1, -1, 2, -1}, 2, 2},
    };
    for (const bool irregular : {false, true})
        for (const auto& k : cases) {
            SCOPED_TRACE(::testing::PrintToString(k.xs) + (irregular ? " irregular" : " regular"));
            TGridChart c;
            auto& s = c.Add<TSurfaceSeries>();
            s.SetIrregularGrid(irregular);
            for (const double z : {0.0, 1.0})
                for (const double x : k.xs) s.InsertPoint3D(x, 1, z);
            s.RebuildGridIndex();
            const int n = static_cast<int>(k.xs.size());
            int distinct = 0;
            for (const int node : k.nodes) distinct += node > 0;
            // An irregular grid has a node for each distinct value, without gaps.
            EXPECT_EQ(s.NumXValues(), irregular ? distinct : k.numX);
            EXPECT_EQ(s.XNodeCount(), irregular ? distinct : k.numNodes);
            EXPECT_EQ(s.NumZValues(), 2);
            EXPECT_LE(s.GridRows() * s.GridColumns(), 3 * (2 * n + 1));
            int rank = 0;
            for (int i = 0; i < n; ++i) {
                const int node = k.nodes[static_cast<size_t>(i)];
                if (node < 0) continue;
                ++rank;
                EXPECT_EQ(s.GridIndexAt(irregular ? rank : node, 2), n + i) << k.xs[static_cast<size_t>(i)];
                if (!irregular) {
                    EXPECT_EQ(s.XNodeOf(std::rint(k.xs[static_cast<size_t>(i)])), node);
                }
            }
        }
}

// The index follows the kind of grid: turned irregular, the next draw indexes each distinct value;
// before, the regular index stayed until the points changed.
TEST_F(GridSizes, TheIndexFollowsTheKindOfGrid)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    for (const double z : {1.0, 2.0})
        for (const double x : {0.1, 0.7, 5.0}) s.InsertPoint3D(x, x + z, z);
    c.Frame();
    EXPECT_EQ(s.XNodeCount(), 4) << "0, 1, an empty node, 5";
    EXPECT_EQ(s.NumXValues(), 6) << "0 .. 5";
    s.SetIrregularGrid(true);
    c.Frame();
    EXPECT_EQ(s.NumXValues(), 3);
    EXPECT_EQ(s.GridIndexAt(2, 1), 1) << "0.7";
    s.SetIrregularGrid(false);
    c.Frame();
    EXPECT_EQ(s.NumXValues(), 6);
}

// Every grid class draws a few points spread over 10^8, or past the int range, at once and
// without undefined behaviour (under the sanitizers it would stop the test). Before, a surface of
// four points over 10^8 took 39 s and 4.3 GB, and a span past the int range overflowed.
TEST_F(GridSizes, FewPointsOverAWideSpanDrawAtOnce)
{
    for (const double span : {1e8, 3e9})
        for (const auto& [name, make] : gridClasses())
            for (const bool view3D : {false, true}) {
                SCOPED_TRACE(String(name) + " over " + std::to_string(span) + (view3D ? " in 3-D" : " in 2-D"));
                TGridChart c(view3D);
                TCustom3DGridSeries& s = make(c);
                // One cell of neighbours, (0, 0) to (1, 1); the others far apart.
                for (const double z : {-span, 0.0, 1.0, span})
                    for (const double x : {-span, 0.0, 1.0, span}) s.InsertPoint3D(x, x / span + z / span, z);
                c.Frame();
                EXPECT_EQ(s.XNodeCount(), 6);
                EXPECT_EQ(s.NumXValues(), span > INT_MAX / 2 ? INT_MAX : 2 * static_cast<int>(span) + 1);
                EXPECT_EQ(s.NumZValues(), s.NumXValues());
                EXPECT_GE(s.HitTest(200, 150), -1);
            }
}

// A colour grid with a wide gap has no picture with one pixel per whole number: its cells are
// drawn one by one at their values, each one whole number wide and high (a row beyond a gap too),
// and a click finds the cell at its value.
TEST_F(GridSizes, AColourGridWithAWideGapIsDrawnCellByCell)
{
    TGridChart c(false);
    auto& s = c.Add<TColorGridSeries>();
    s.Pen()->SetVisible(false);
    for (const double z : {1.0, 2.0, 9.0})
        for (const double x : {1.0, 2.0, 10.0, 11.0}) s.InsertPoint3D(x, x + z, z);
    c.Frame();
    EXPECT_FALSE(s.NodesFollowValues());
    EXPECT_EQ(s.BitmapBuilds(), 0);
    const auto cells = c.Calls("RectangleAtZ");
    ASSERT_EQ(cells.size(), 12u);
    const TChartAxis &h = *s.GetHorizAxis(), &v = *s.GetVertAxis();
    // The last row, the cell at (10, 9): drawn tenth, row by row.
    TRect r{};
    ASSERT_EQ(std::sscanf(cells[10].c_str(), "RectangleAtZ(%d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom), 4)
        << cells[10];
    EXPECT_EQ(r, Rect(h.ValueToPixel(10), v.ValueToPixel(10), h.ValueToPixel(11), v.ValueToPixel(9)));
    const auto at = [&](double x, double z) { return s.HitTest(h.ValueToPixel(x), v.ValueToPixel(z)); };
    EXPECT_EQ(at(10.5, 1.5), 2);
    EXPECT_EQ(at(1.5, 2.5), 4);
    EXPECT_EQ(at(10.5, 9.5), 10);
    EXPECT_EQ(at(5.5, 1.5), -1) << "the gap";
    EXPECT_EQ(at(1.5, 5.5), -1) << "the gap";
}

}  // namespace
