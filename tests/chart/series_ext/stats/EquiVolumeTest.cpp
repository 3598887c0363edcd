// The equi-volume series: box widths by volume, the boxes' fills, and the horizontal axis taken
// over while active and given back whole, the program's handlers included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ValueList.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"

namespace {

class EquiVolume : public StatsSuite {};

TEquiVolumeSeries& ThreeBoxes(TStatsChart& chart, std::initializer_list<double> volumes)
{
    chart.chart.Legend()->SetVisible(false);
    auto& s = chart.Add<TEquiVolumeSeries>();
    s.Marks().SetVisible(false);
    double day = 1;
    for (const double v : volumes) {
        s.AppendVolume(day, 10, 12, 8, day == 2 ? 9 : 11, v);
        ++day;
    }
    return s;
}

// Pairs of a logged RectangleAtZ and the fill of the polygon drawing it.
std::vector<std::pair<std::string, std::string>> Boxes(const TStatsChart& chart)
{
    std::vector<std::pair<std::string, std::string>> out;
    const std::vector<std::string>& log = chart.canvas->Log();
    for (size_t i = 0; i + 1 < log.size(); ++i)
        if (log[i].rfind("RectangleAtZ(", 0) == 0)
            out.push_back({log[i], log[i + 1].substr(log[i + 1].find("brush=") + 6)});
    return out;
}

TEST_F(EquiVolume, BoxesShareThePlotByVolume)
{
    TStatsChart chart;
    auto& s = ThreeBoxes(chart, {1, 2, 1});
    chart.Frame();
    TChartAxis& axis = *chart.chart.BottomAxis();
    EXPECT_EQ(axis.Minimum(), 1);
    EXPECT_EQ(axis.Maximum(), 3);
    axis.SetPixelBounds(50, 450);
    const struct {
        int index, left, right, centre;
    } cases[] = {{0, 50, 151, 100}, {1, 150, 351, 250}, {2, 350, 451, 400}};
    for (const auto& c : cases) {
        int left = 0, right = 0;
        ASSERT_TRUE(s.BoxSpan(c.index, left, right));
        EXPECT_EQ(s.PointScreenX(c.index), c.centre) << c.index;
        EXPECT_EQ(left, c.left) << c.index;
        EXPECT_EQ(right, c.right) << c.index;
    }
    // Gaps come off the width: 400 - 3 * 10 over 4 volume units.
    s.SetPointGap(10);
    chart.Frame();
    axis.SetPixelBounds(50, 450);
    EXPECT_EQ(s.VolumePixel(1), 50 + 46 + 10);
    EXPECT_EQ(s.VolumePixel(2), 50 + 205);  // 92.5 + 92.5 + 10 + 10
}

// With gaps removed the boxes stand by point number (the gallery's look); the series' own axis
// labels stand under them as they do under boxes placed by date.
TEST_F(EquiVolume, LabelsStandUnderTheBoxesAlsoWithGapsRemoved)
{
    std::vector<std::string> labels[2];
    for (const bool removeGaps : {false, true}) {
        SCOPED_TRACE(removeGaps);
        TStatsChart chart;
        auto& s = ThreeBoxes(chart, {1, 2, 1});
        s.XValues()->SetDateTime(true);
        s.SetRemoveGaps(removeGaps);
        chart.Frame();
        std::vector<std::string>& drawn = labels[removeGaps];
        for (const std::string& line : chart.canvas->Log())
            // The series' own stand at 90 degrees; the axis' own are blanks.
            if (line.rfind("RotatedTextOut", 0) == 0 && line.find("\" \"") == std::string::npos) drawn.push_back(line);
        EXPECT_EQ(drawn.size(), 3u) << testing::PrintToString(drawn);
        for (int i = 0; i < 3; ++i) {
            int left = 0, right = 0;
            ASSERT_TRUE(s.BoxSpan(i, left, right));
            EXPECT_EQ(s.PointScreenX(i), (left + right - 1) / 2) << i;
        }
    }
    EXPECT_EQ(labels[0], labels[1]);
}

TEST_F(EquiVolume, FillsByTheCloseAndNothingForNoVolume)
{
    TStatsChart chart;
    auto& s = ThreeBoxes(chart, {1, 2, 0});
    s.SetDownCloseColor(0x0000FF);
    s.SetUpCloseColor(0x00FF00);
    chart.Frame();
    const auto boxes = Boxes(chart);
    // The first a white box alone; the second falls (close 9 below 11): white, then high to close.
    ASSERT_EQ(boxes.size(), 3u) << testing::PrintToString(boxes);
    EXPECT_EQ(boxes[0].second, "FFFFFF");
    EXPECT_EQ(boxes[1].second, "FFFFFF");
    EXPECT_EQ(boxes[2].second, "0000FF");
    const int high = s.ValueScreenY(12), close = s.ValueScreenY(9);
    EXPECT_NE(boxes[2].first.find("," + std::to_string(high) + ","), std::string::npos);
    EXPECT_NE(boxes[2].first.find("," + std::to_string(close) + ","), std::string::npos);
    int left = 0, right = 0;
    EXPECT_FALSE(s.BoxSpan(2, left, right));
    s.SetBoxFillStyle(bfsOutline);
    chart.Frame();
    EXPECT_EQ(Boxes(chart).size(), 2u);
}

TEST_F(EquiVolume, TheAxisAndTheProgramsHandlersComeBack)
{
    TStatsChart chart;
    TChartAxis& axis = *chart.chart.BottomAxis();
    axis.SetLabelsAngle(45);
    axis.LabelsFont()->SetSize(9);
    axis.SetIncrement(0.5);
    int axisLabels = 0, markTexts = 0;
    chart.chart.SetOnGetAxisLabel([&](TChartAxis*, TChartSeries*, int, String& text) {
        ++axisLabels;
        text += "!";
    });
    auto& s = ThreeBoxes(chart, {1, 2, 1});
    EXPECT_TRUE(s.OwnsAxis());
    s.SetOnGetMarkText(TSeriesOnGetMarkText([&](TChartSeries*, int, String&) { ++markTexts; }));
    s.SetActive(false);
    s.SetActive(true);
    EXPECT_EQ(axis.LabelsAngle(), 90);
    EXPECT_EQ(axis.LabelsFont()->Size(), 6);
    EXPECT_EQ(axis.Increment(), 1.0);
    EXPECT_TRUE(axis.LabelsGridIgnoresLabelSize());
    chart.Frame();
    // Every horizontal axis gives way to the series' labels, not only its own.
    EXPECT_EQ(axis.ValueToLabelText(2), " ");
    EXPECT_EQ(chart.chart.TopAxis()->ValueToLabelText(2), " ");
    EXPECT_EQ(chart.chart.LeftAxis()->ValueToLabelText(2).back(), '!');
    // The marks tell each volume against the mean (4 / 3).
    EXPECT_EQ(s.ComposeMarkText(1), "1.5");
    for (const bool viaChart : {false, true}) {
        SCOPED_TRACE(viaChart);
        if (viaChart) {
            s.SetActive(true);
            s.SetParentChart(nullptr);
        } else {
            s.SetActive(false);
        }
        EXPECT_FALSE(s.OwnsAxis());
        EXPECT_EQ(axis.LabelsAngle(), 45);
        EXPECT_EQ(axis.LabelsFont()->Size(), 9);
        EXPECT_EQ(axis.Increment(), 0.5);
        EXPECT_FALSE(axis.LabelsGridIgnoresLabelSize());
        EXPECT_FALSE(axis.HorizValueToPixelHook);
        EXPECT_FALSE(chart.chart.Axes().LabelSizeHook);
        axisLabels = markTexts = 0;
        EXPECT_EQ(axis.ValueToLabelText(2).back(), '!');
        EXPECT_EQ(axisLabels, 1);
        s.ComposeMarkText(0);
        EXPECT_EQ(markTexts, 1);
        EXPECT_EQ(chart.chart.TopAxis()->ValueToLabelText(2).back(), '!');
        if (viaChart) s.SetParentChart(&chart.chart);
    }
}

TEST_F(EquiVolume, SampleRows)
{
    TStatsChart chart;
    auto& s = chart.Add<TEquiVolumeSeries>();
    s.FillWithSamples(8);
    ASSERT_EQ(s.Count(), 8);
    EXPECT_EQ(s.VolumeValues()->ValueAt(3), 415);
    EXPECT_EQ(s.HighValues()->ValueAt(4), 15.99);
    EXPECT_EQ(s.XValues()->ValueAt(7) - s.XValues()->ValueAt(0), 7);
    for (int i = 6; i < 8; ++i) EXPECT_NE(s.VolumeValues()->ValueAt(i), 215);
}

}  // namespace
