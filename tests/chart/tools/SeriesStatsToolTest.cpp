// The statistics tool: its fifteen lines on a data set worked out by hand, the lines it leaves
// without a number when the points do not define a figure, and the function series it finds and
// removes.
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/functions/StatisticsFunctions.h"
#include "chart/tools/SeriesStatsTool.h"
#include "platform/rtl/StringList.h"

namespace {

// Fixture with one series and a statistics tool reading it. The series starts without points; the
// tests fill it themselves.
class SeriesStatsTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        series.SetParentChart(&chart);
        tool.SetParentChart(&chart);
        tool.SetSeries(&series);
    }
    // Reads into a new list on each call, so an empty result means that the tool added no line at
    // all, not that it cleared earlier ones.
    std::vector<std::string> Lines()
    {
        TStringList lines;
        tool.StatisticsText(lines);
        std::vector<std::string> out;
        for (int i = 0; i < lines.Count(); ++i) out.push_back(lines.Strings(i));
        return out;
    }
    // A series in the chart that computes function from source.
    TChartSeries& Computed(TZebFunction* function, TChartSeries* source)
    {
        auto& output = *new TToolSeries(form.get());
        output.SetParentChart(&chart);
        output.AttachFunction(function);
        // The data source ties the new series to the one it computes from, and it is what later
        // decides whether the tool counts the function as its own.
        output.SetDataSource(source);
        return output;
    }

    TToolSeries& series = *new TToolSeries(form.get());
    TSeriesStatsTool& tool = *new TSeriesStatsTool(form.get());
};

TEST_F(SeriesStatsTest, TheFifteenLinesOfAKnownDataSet)
{
    // X 0..7. Mean 5, deviations -3 -1 -1 -1 0 0 2 4: squares sum to 32, cubes to 42, fourth
    // powers to 356; sample deviation s = sqrt(32 / 7). Sums for the correlation: Sxy 34, Sxx 42,
    // Syy 32; squares of the values sum to 232.
    const double ys[] = {2, 4, 4, 4, 5, 5, 7, 9};
    for (int i = 0; i < 8; ++i) series.InsertXY(i, ys[i]);
    // The divisors differ from line to line: the variance divides by the 8 values, the deviation,
    // root mean square, skewness and kurtosis by 7. The variance shown is therefore not the square
    // of the deviation, which would be 4.571. No 3 is taken off the kurtosis.
    const std::vector<std::string> expected = {
        "Number of values: 8",
        "Maximum value: 9 at position 7",
        "Minimum value: 2 at position 0",
        "",
        "Range: 7",
        "",
        "Average: 5",
        "Median: 4.5",                // (4 + 5) / 2
        "Mode: 4",                    // three times
        "Std. Deviation: 2.138",      // sqrt(32 / 7)
        "Variance: 4",                // 32 / 8
        "Root Mean Square: 5.757",    // sqrt(232 / 7)
        "Correlation: 0.927",         // 34 / sqrt(42 * 32)
        "Skewness: 0.614",            // 42 / (s^3 * 7)
        "Kurtosis: 2.434",            // 356 / (s^4 * 7)
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(SeriesStatsTest, FiguresThePointsDoNotDefineLeaveTheirLinesWithoutANumber)
{
    struct Case {
        const char* name;
        std::vector<double> ys;
        std::vector<std::string> expected;
    };
    // A figure that is not defined keeps its label and its place, so the list has fifteen lines in
    // every case here. The average of no points is printed as 0 all the same. For the constant
    // series the root mean square is sqrt(27 / 2) = 3.674, while a deviation of 0 leaves
    // correlation, skewness and kurtosis without a divisor.
    const Case cases[] = {
        {"no points",
         {},
         {"Number of values: 0", "Maximum value: ", "Minimum value: ", "", "Range: ", "", "Average: 0", "Median: ",
          "Mode: ", "Std. Deviation: ", "Variance: ", "Root Mean Square: ", "Correlation: ", "Skewness: ",
          "Kurtosis: "}},
        {"one point",
         {5},
         {"Number of values: 1", "Maximum value: 5 at position 0", "Minimum value: 5 at position 0", "", "Range: 0",
          "", "Average: 5", "Median: 5", "Mode: 5", "Std. Deviation: ", "Variance: ", "Root Mean Square: ",
          "Correlation: ", "Skewness: ", "Kurtosis: "}},
        {"a constant series",
         {3, 3, 3},
         {"Number of values: 3", "Maximum value: 3 at position 0", "Minimum value: 3 at position 0", "", "Range: 0",
          "", "Average: 3", "Median: 3", "Mode: 3", "Std. Deviation: 0", "Variance: 0", "Root Mean Square: 3.674",
          "Correlation: ", "Skewness: ", "Kurtosis: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one series, so the points of the case before have to go first.
        series.RemoveAllPoints();
        for (size_t i = 0; i < c.ys.size(); ++i) series.InsertXY(static_cast<double>(i), c.ys[i]);
        EXPECT_EQ(Lines(), c.expected);
    }
}

TEST_F(SeriesStatsTest, ExtremesReportTheirFirstPositionAndNoSeriesAddsNothing)
{
    // The count before the insertion serves as X, giving 0 to 4. Both extremes occur twice, 9 at
    // positions 1 and 3 and 1 at positions 2 and 4, so a search that took the last match would
    // fail.
    for (const double y : {3.0, 9.0, 1.0, 9.0, 1.0}) series.InsertXY(series.Count(), y);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Maximum value: 9 at position 1");
    EXPECT_EQ(lines[2], "Minimum value: 1 at position 2");
    // Having no series differs from having one without points: the latter still gives the fifteen
    // labelled lines, this gives none.
    tool.SetSeries(nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SeriesStatsTest, FunctionSeriesOfTheToolsSeriesAreFoundAndRemovedOthersStay)
{
    series.InsertXY(0, 1);
    series.InsertXY(1, 3);
    auto& other = *new TToolSeries(form.get());
    other.SetParentChart(&chart);
    TChartSeries& median = Computed(new TMedianZebFunction(form.get()), &series);
    Computed(new TStdDeviationFunction(form.get()), &series);
    // The same function class as median but fed from the other series, so a search or removal that
    // went by class alone would take it too.
    TChartSeries& unrelated = Computed(new TMedianZebFunction(form.get()), &other);

    EXPECT_EQ(tool.FindStatisticsFunction(TMedianZebFunction::StaticClass()), median.FunctionObject());
    // The chart holds a standard deviation of this series but no variance, and the one must not be
    // taken for the other.
    EXPECT_EQ(tool.FindStatisticsFunction(TVarianceFunction::StaticClass()), nullptr);
    tool.RemoveStatisticsSeries();
    // Five series were in the chart and the two computed from the tool's series go. The three left
    // keep their order, and the tool's own series is among them.
    ASSERT_EQ(chart.NumSeries(), 3);
    EXPECT_EQ(chart.GetSeriesAt(0), &series);
    EXPECT_EQ(chart.GetSeriesAt(1), &other);
    EXPECT_EQ(chart.GetSeriesAt(2), &unrelated);
    EXPECT_EQ(tool.FindStatisticsFunction(TMedianZebFunction::StaticClass()), nullptr);
}

}  // namespace
