// The table of values beside an axis: rows of the shown series, cells under the points, the room
// it reserves, both orientations and the legend column.
#include <algorithm>
#include <climits>
#include <memory>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Legend.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/DataTableTool.h"
#include "tests/support/RegistryCheck.h"

namespace {

class DataTableTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        table.SetParentChart(&chart);
        table.Legend()->SetVisible(false);
    }
    // A series over the indexes 0 .. 4 with the values base + index.
    template <class S = TLineSeries>
    S& Add(double base)
    {
        auto& s = *new S(form.get());
        for (int x = 0; x <= 4; ++x) {
            if (s.YMandatory())
                s.InsertXY(x, base + x);
            else
                s.InsertXY(base + x, x);
        }
        s.SetParentChart(&chart);
        return s;
    }
    // (x, y) of every TextOut of text below the plot or left of the left axis' labels (not the
    // axis labels or the chart's legend).
    std::vector<std::pair<int, int>> Places(const TRecordingCanvas& canvas, const std::string& text)
    {
        std::vector<std::pair<int, int>> out;
        const TRect plot = chart.ChartRect();
        for (const std::string& call : canvas.Calls("TextOut"))
            if (call.find(",\"" + text + "\")") != std::string::npos) {
                const size_t open = call.find('('), comma = call.find(',');
                const int x = std::stoi(call.substr(open + 1)), y = std::stoi(call.substr(comma + 1));
                if (y > plot.Bottom || x < plot.Left - 30) out.emplace_back(x, y);
            }
        return out;
    }
    TDataTableTool& table = *new TDataTableTool(form.get());
};

TEST_F(DataTableTest, OneRowPerShownSeriesWithCellsUnderThePoints)
{
    auto& a = Add(10.5);
    auto& b = Add(20.5);
    const TRecordingCanvas& canvas = Record();
    const TChartAxis& bottom = *chart.BottomAxis();
    for (int x = 0; x <= 4; ++x) {
        const auto first = Places(canvas, std::to_string(10 + x) + ".5");
        const auto second = Places(canvas, std::to_string(20 + x) + ".5");
        ASSERT_EQ(first.size(), 1u) << x << "\n" << canvas.LogText();
        ASSERT_EQ(second.size(), 1u) << x;
        EXPECT_EQ(first[0].first, bottom.ValueToPixel(x)) << "the cell lies under its point";
        EXPECT_EQ(second[0].first, first[0].first);
        EXPECT_GT(second[0].second, first[0].second) << "the second series' row lies below";
        EXPECT_GT(first[0].second, chart.ChartRect().Bottom) << "below the plot";
    }
    const int rowA = Places(canvas, "10.5")[0].second, rowB = Places(canvas, "20.5")[0].second;
    const int plotBottom = chart.ChartRect().Bottom;

    // Inverted: the first series takes the row farthest from the axis.
    table.SetInverted(true);
    const TRecordingCanvas& inverted = Record();
    EXPECT_EQ(Places(inverted, "10.5")[0].second, rowB);
    EXPECT_EQ(Places(inverted, "20.5")[0].second, rowA);
    table.SetInverted(false);

    // A null point leaves its cell empty; a filtered or internal series has no row.
    a.SetPointNull(2, true);
    b.SetInternal(true);
    const TRecordingCanvas& fewer = Record();
    EXPECT_TRUE(Places(fewer, "12.5").empty());
    EXPECT_TRUE(Places(fewer, "21.5").empty());
    b.SetInternal(false);
    table.SetOnFilterSeries([&](TDataTableTool*, TChartSeries* s, bool& accept) { accept = accept && s != &a; });
    const TRecordingCanvas& filtered = Record();
    EXPECT_TRUE(Places(filtered, "11.5").empty());
    ASSERT_EQ(Places(filtered, "21.5").size(), 1u);
    EXPECT_EQ(Places(filtered, "21.5")[0].second - chart.ChartRect().Bottom, rowA - plotBottom)
        << "the first shown series takes the first row";
}

TEST_F(DataTableTest, RoomOnlyWithShownSeries)
{
    const TRect plain = (Record(), chart.ChartRect());
    EXPECT_EQ(table.LabelSize(*chart.BottomAxis(), 12), 12) << "no series: nothing reserved";
    EXPECT_EQ(table.TableAxis(), nullptr);
    Add(10);
    Add(20);
    Record();
    EXPECT_EQ(table.TableAxis(), chart.BottomAxis());
    const int size = table.TableSize();
    EXPECT_GT(size, 2 * 10);
    EXPECT_EQ(table.LabelSize(*chart.BottomAxis(), 12), 12 + size);
    EXPECT_EQ(table.LabelSize(*chart.LeftAxis(), 12), 12) << "the legend is hidden";
    EXPECT_NEAR(plain.Bottom - chart.ChartRect().Bottom, size, 2) << "the plot gave the rows its room";
    table.SetActive(false);
    EXPECT_EQ(table.LabelSize(*chart.BottomAxis(), 12), 12);
    table.SetActive(true);
    table.SetAutoPosition(false);
    EXPECT_EQ(table.LabelSize(*chart.BottomAxis(), 12), 12) << "a placed table takes no room";
    // Freed, the tool leaves no hook behind.
    TObject::Free(&table);
    EXPECT_FALSE(static_cast<bool>(chart.Axes().LabelSizeHook));
}

TEST_F(DataTableTest, AVerticalTableLiesLeftOfItsAxis)
{
    Add<THorizLineSeries>(10.5);
    Add<THorizLineSeries>(20.5);
    ASSERT_EQ(table.TableAxis(), chart.LeftAxis());
    const TRecordingCanvas& canvas = Record();
    const TChartAxis& left = *chart.LeftAxis();
    const auto first = Places(canvas, "12.5"), second = Places(canvas, "22.5");
    ASSERT_EQ(first.size(), 1u) << canvas.LogText();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_LT(first[0].first, chart.ChartRect().Left) << "left of the plot";
    EXPECT_NE(first[0].first, second[0].first) << "one column of text per series";
    EXPECT_NEAR(first[0].second, left.ValueToPixel(2), 10) << "beside its point";
    EXPECT_EQ(first[0].second, second[0].second);
}

TEST_F(DataTableTest, LegendColumnNamesTheRows)
{
    auto& a = Add(10.5);
    a.SetTitle("first");
    table.Legend()->SetVisible(true);
    const int width = table.LabelSize(*chart.LeftAxis(), 0);
    EXPECT_GT(width, 0) << "the left axis makes room for the titles";
    EXPECT_EQ(table.LabelSize(*chart.RightAxis(), 0), 0);
    table.Legend()->SetOtherSide(true);
    EXPECT_EQ(table.LabelSize(*chart.LeftAxis(), 0), 0);
    // After the last column the room right of the plot counts, the chart's own legend's included.
    for (const bool chartLegend : {true, false}) {
        SCOPED_TRACE(chartLegend ? "with the chart's legend" : "without");
        chart.Legend()->SetVisible(chartLegend);
        Record();
        const int beside = chart.PanelBounds().Right - chart.ChartRect().Right;
        EXPECT_EQ(table.LabelSize(*chart.RightAxis(), 0), std::max(0, width - beside));
        EXPECT_EQ(table.LabelSize(*chart.RightAxis(), width + 5), width + 5);
    }
    const TRecordingCanvas& canvas = Record();
    const auto title = Places(canvas, "first");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_GT(title[0].first, Places(canvas, "14.5")[0].first) << "after the last column";
}

// 200 points on a 400 x 300 chart: one cell per label column, each under its label, never on the
// lines between the columns, and those lines start at the axis line.
TEST_F(DataTableTest, ADenseSeriesGetsOneCellPerLabelColumn)
{
    chart.Legend()->SetVisible(false);
    auto& dense = *new TLineSeries(form.get());
    for (int x = 0; x < 200; ++x) dense.InsertXY(x, 1000 + x);
    dense.SetParentChart(&chart);
    const TRecordingCanvas& canvas = Record();
    const TChartAxis& bottom = *chart.BottomAxis();
    const std::vector<int> ticks = bottom.TickPositions();
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(bottom.Increment(), 0) << "the axis' own increment is back";
    // The cells' texts run from "1,000" to "1,199".
    std::vector<int> cells;
    for (const std::string& call : canvas.Calls("TextOut")) {
        const int y = std::stoi(call.substr(call.find(',') + 1));
        if (call.find(",\"1,") != std::string::npos && y > chart.ChartRect().Bottom)
            cells.push_back(std::stoi(call.substr(call.find('(') + 1)));
    }
    EXPECT_EQ(cells.size(), ticks.size()) << testing::PrintToString(canvas.Calls("TextOut"));
    for (const int x : cells)
        EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [x](int t) { return std::abs(t - x) <= 1; }))
            << x << " lies under no label";
    // The lines between the columns run across the rows from the axis line.
    const int axisLine = bottom.AxisLinePosition();
    const std::string from = "," + std::to_string(axisLine) + ")";
    const int middle = (ticks[0] + ticks[1]) / 2;
    EXPECT_TRUE(Logged(canvas, "MoveTo(" + std::to_string(middle) + from)) << canvas.LogText();
}

// X values far apart: the label step in X units is far more than the points' indexes, so every
// point gets its column.
TEST_F(DataTableTest, XValuesFarApartGiveEveryPointItsColumn)
{
    auto& wide = *new TLineSeries(form.get());
    for (int i = 0; i <= 4; ++i) wide.InsertXY(i * 2.5e14, 10.5 + i);
    wide.SetParentChart(&chart);
    const TRecordingCanvas& canvas = Record();
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(Places(canvas, std::to_string(10 + i) + ".5").size(), 1u) << i;
}

TEST_F(DataTableTest, StreamsAndCopiesItsSettings)
{
    for (const TMetaClass* cls : {&TDataTableTool::StaticClass(), &TTableLegend::StaticClass()}) {
        const std::vector<String> faults =
            testsupport::CheckStreamedClass(*cls, testsupport::DesignStreamCheckOptions());
        for (const String& f : faults) ADD_FAILURE() << cls->ClassName() << ": " << f;
    }
}

// The frame holds every cell: the end columns, whose points lie at the ends of the axis, too.
TEST_F(DataTableTest, TheFrameHoldsTheCellsAtBothEndsOfTheAxis)
{
    chart.SetCanvasClassName("TZebCanvas3D");  // exact colours
    table.RowPen()->SetColor(clRed);
    table.ColumnPen()->SetColor(clBlue);
    table.Font()->SetColor(clLime);
    for (const bool vertical : {false, true})
        for (const bool legend : {false, true}) {
            SCOPED_TRACE(std::string(vertical ? "vertical" : "horizontal") + (legend ? ", legend" : ""));
            while (chart.NumSeries() > 0) TObject::Free(chart.GetSeriesAt(0));
            if (vertical) {
                Add<THorizLineSeries>(1000).SetTitle("Apples");
                Add<THorizLineSeries>(2000).SetTitle("Pears");
            } else {
                Add(1000).SetTitle("Apples");
                Add(2000).SetTitle("Pears");
            }
            table.Legend()->SetVisible(legend);
            const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect(), pf24bit));
            // The row lines span the frame along the axis; the cells' texts lie between their ends.
            int frameLow = INT_MAX, frameHigh = INT_MIN, textLow = INT_MAX, textHigh = INT_MIN;
            for (int y = 0; y < picture->Height(); ++y) {
                const Byte* row = picture->ScanLine(y);
                for (int x = 0; x < picture->Width(); ++x) {
                    const int b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
                    const int along = vertical ? y : x;
                    if (r == 255 && g == 0 && b == 0) frameLow = std::min(frameLow, along), frameHigh = std::max(frameHigh, along);
                    if (g > r + 80 && g > b + 80) textLow = std::min(textLow, along), textHigh = std::max(textHigh, along);
                }
            }
            ASSERT_LT(frameLow, frameHigh);
            ASSERT_LT(textLow, textHigh) << "cells drawn";
            EXPECT_LT(frameLow, textLow);
            EXPECT_GT(frameHigh, textHigh);
            if (legend && !vertical && std::getenv("TV_LOOK_DIR"))
                SavePicture(std::string(std::getenv("TV_LOOK_DIR")) + "/chart-data-table-ends.png");
        }
}

// Both orientations with their legends, saved for a look (the vertical legend's titles turned).
TEST_F(DataTableTest, LookOfTheTables)
{
    const char* dir = std::getenv("TV_LOOK_DIR");
    const std::string base = dir ? std::string(dir) + "/" : ::testing::TempDir();
    Add(10).SetTitle("Apples");
    Add(20).SetTitle("Pears");
    table.Legend()->SetVisible(true);
    table.Legend()->SetFontSeriesColor(true);
    SavePicture(base + "chart-data-table.png");
    auto& c = Add<THorizLineSeries>(30);
    c.SetTitle("Plums");
    for (TChartSeries* s : chart.SeriesList())
        if (s != &c) s->SetActive(false);
    SavePicture(base + "chart-data-table-vertical.png");
    EXPECT_EQ(table.TableAxis(), chart.LeftAxis());
}

}  // namespace
