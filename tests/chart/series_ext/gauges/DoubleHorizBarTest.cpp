// The back-to-back bar series: its twin in the left margin kept in step with it, the margin and
// the sub-chart tool following the series' activity, and the pair through a chart file.
#include <gtest/gtest.h>

#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"
#include "chart/tools/SubChartTool.h"
#include "chart/tools/ToolsUnit.h"
#include "chart/series/StandardSeriesUnit.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "chart/canvas/View3DOptions.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// Checks that a bar series and its mirrored twin behave as one. The twin lives in an inner chart
// held by a sub-chart tool, which sits in the left margin of the host chart. The tests change the
// host series and then look at the twin, the margin and the tool, first in memory, then after a
// chart file has been written and read, and lastly in pictures. The units for files, tools and
// standard series start after the base suite and stop in reverse order.
class DoubleHorizBarTest : public GaugeSuite {
public:
    static void SetUpTestSuite()
    {
        GaugeSuite::SetUpTestSuite();
        StartChartFileUnit();
        StartToolsUnit();
        StartStandardSeriesUnit();  // the twin is a standard horizontal bar series
    }
    static void TearDownTestSuite()
    {
        StopStandardSeriesUnit();
        StopToolsUnit();
        StopChartFileUnit();
        GaugeSuite::TearDownTestSuite();
    }
};

// Five age groups with the right half in the series and the left half in its twin. Both get the
// same labels in the same order, so an index means the same group on either side. The chart owns
// the series, and the raw pointer is valid only until one of them is freed.
struct Pyramid {
    TOwnedPtr<TChart> chart{new TChart(nullptr)};
    TDoubleHorizBarSeries* series;
    Pyramid()
    {
        chart->SetBounds(0, 0, 400, 300);
        chart->SetView3D(false);
        series = new TDoubleHorizBarSeries(chart.get());
        series->SetName("Pyramid1");
        series->SetParentChart(chart.get());
        const char* ages[] = {"0-19", "20-39", "40-59", "60-79", "80+"};
        const double right[] = {30, 45, 40, 25, 8}, left[] = {28, 44, 42, 29, 13};
        THorizBarSeries* twin = series->GetTwin();
        for (int i = 0; i < 5; ++i) {
            series->AppendMainValue(right[i], ages[i]);
            twin->AppendMainValue(left[i], ages[i]);
        }
    }
};

// The margin tracks the split size while the series is active: 50 at first, 3 once it is hidden,
// then 40 after it is shown again with a new size.
TEST_F(DoubleHorizBarTest, MarginAndToolFollowTheSeriesActivity)
{
    Pyramid p;
    ASSERT_NE(p.series->Tool(), nullptr);
    EXPECT_EQ(p.chart->MarginLeft(), 50);
    EXPECT_TRUE(p.series->Tool()->Active());
    EXPECT_FALSE(p.series->Tool()->ShowInEditor());
    EXPECT_EQ(p.series->Tool()->ParentChart(), p.chart.get());

    p.series->SetActive(false);
    EXPECT_EQ(p.chart->MarginLeft(), 3);
    EXPECT_FALSE(p.series->Tool()->Active());

    p.series->SetActive(true);
    p.series->SetSplitSize(40);
    EXPECT_EQ(p.chart->MarginLeft(), 40);
    EXPECT_TRUE(p.series->Tool()->Active());
}

TEST_F(DoubleHorizBarTest, RemovalAndClearReachTheTwin)
{
    Pyramid p;
    THorizBarSeries* twin = p.series->GetTwin();
    // Only the host is told to remove the 40-59 group. The twin must drop its own 42, so 60-79
    // with 29 moves from index 3 to index 2.
    p.series->RemovePoint(2);
    ASSERT_EQ(twin->Count(), 4);
    EXPECT_EQ(twin->GetLabelAt(2), "60-79");
    EXPECT_DOUBLE_EQ(twin->GetMainValue(2), 29);
    p.series->RemoveAllPoints();
    EXPECT_EQ(p.series->Count(), 0);
    EXPECT_EQ(twin->Count(), 0);
}

// The halves grow away from each other, so the twin's horizontal axis has the opposite inversion
// to the host's. Vertical inversion is the same on both, or the age groups would no longer line
// up.
TEST_F(DoubleHorizBarTest, TwinValueAxisRunsTheOtherWay)
{
    Pyramid p;
    THorizBarSeries* twin = p.series->GetTwin();
    EXPECT_FALSE(p.series->InvertedHoriz());
    EXPECT_TRUE(twin->GetHorizAxis()->Inverted());
    p.series->SetInvertedHoriz(true);
    EXPECT_TRUE(p.chart->BottomAxis()->Inverted());
    EXPECT_FALSE(twin->GetHorizAxis()->Inverted());
    p.series->SetInvertedVert(true);
    EXPECT_TRUE(p.chart->LeftAxis()->Inverted());
    EXPECT_TRUE(twin->GetVertAxis()->Inverted());
    EXPECT_EQ(twin->VertAxis(), aRightAxis);

    // Without a chart both read False.
    TDoubleHorizBarSeries loose(nullptr);
    EXPECT_FALSE(loose.InvertedHoriz());
    EXPECT_FALSE(loose.InvertedVert());
}

// Freeing the series alone must take its tool off the chart. The second pyramid covers the other
// order, where the chart goes first with both still attached.
TEST_F(DoubleHorizBarTest, FreedWithItsChartOrAlone)
{
    {
        Pyramid p;
        TObject::Free(p.series);
        EXPECT_EQ(p.chart->Tools().Count(), 0);
    }
    Pyramid p;  // the chart disposes of series and tool
}

TEST_F(DoubleHorizBarTest, ChartFileBringsBackTheTwin)
{
    for (const int form : {0, 1, 2}) {
        SCOPED_TRACE(form == 0 ? "binary" : form == 1 ? "text" : "XML");
        Pyramid p;
        TOwnedPtr<TChart> back = form == 2 ? ReadBackChartXml(*p.chart) : ReadBackChart(*p.chart, form == 1);
        ExpectSameSeries(*back, *p.chart);
        auto* series = dynamic_cast<TDoubleHorizBarSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(series, nullptr);
        ASSERT_NE(series->Tool(), nullptr);
        // A single tool means reading did not leave a second one beside the stored one.
        EXPECT_EQ(back->Tools().Count(), 1);
        EXPECT_TRUE(series->Tool()->LoadErrors().empty());
        THorizBarSeries* twin = series->GetTwin();
        ASSERT_EQ(twin->Count(), 5);
        EXPECT_DOUBLE_EQ(twin->GetMainValue(4), 13);
        // Removing a point from the series read back shows that it is linked to its twin again,
        // beyond both having the right data.
        series->RemovePoint(0);
        EXPECT_EQ(twin->Count(), 4);
        TBitmap a, b;
        // The original loses the same group, so the two pictures should match pixel for pixel.
        p.series->RemovePoint(0);
        testkit::RenderToBitmap(*p.chart, a);
        testkit::RenderToBitmap(*back, b);
        EXPECT_TRUE(SamePixels(a, b));
    }
}

// A file whose twin was stored on its chart's default axes: reading it puts the twin on the right
// axis and hands that axis the host's look, so the chart writes alike after every read.
TEST_F(DoubleHorizBarTest, TwinReadOffItsAxisReadsBackAlike)
{
    Pyramid p;
    THorizBarSeries* twin = p.series->GetTwin();
    TInnerChart* inner = p.series->Tool()->Charts()->GetSubChart(0)->Chart();
    // Moves the twin to the left axis and gives the right axis a fresh chart's look, which sets up
    // the mismatch that reading has to repair.
    twin->SetVertAxis(aLeftAxis);
    TChart fresh(nullptr);
    inner->RightAxis()->Assign(fresh.RightAxis());
    // Without a difference in label alignment at the start, the later comparison would pass even
    // if reading changed nothing.
    ASSERT_NE(inner->RightAxis()->LabelsAlign(), p.chart->LeftAxis()->LabelsAlign());

    TOwnedPtr<TChart> once = ReadBackChart(*p.chart, false);
    auto* series = dynamic_cast<TDoubleHorizBarSeries*>(once->SeriesList().GetSeriesAt(0));
    ASSERT_NE(series, nullptr);
    THorizBarSeries* readTwin = series->GetTwin();
    EXPECT_EQ(readTwin->VertAxis(), aRightAxis);
    EXPECT_EQ(readTwin->GetVertAxis()->LabelsAlign(), once->LeftAxis()->LabelsAlign());

    // The first read may alter what was stored, so the comparison is between the charts after one
    // and two reads. Equal output shows that a further read changes nothing more.
    TOwnedPtr<TChart> twice = ReadBackChart(*once, false);
    TStringStream first, second;
    WriteChartStream(once.get(), first, true, false);
    WriteChartStream(twice.get(), second, true, false);
    EXPECT_EQ(first.DataString(), second.DataString());
}

TEST_F(DoubleHorizBarTest, Picture)
{
    Pyramid p;
    p.chart->Title()->Lines()->Clear();
    p.chart->Title()->Lines()->Add("Double Horiz. Bar");
    TBitmap bitmap;
    testkit::RenderToBitmap(*p.chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden", "DoubleHorizBar");
}

TEST_F(DoubleHorizBarTest, GalleryEntryDrawsBothHalves)
{
    // The seed is fixed before the preview fills in its sample values, since random ones would not
    // match a stored picture.
    RandSeed = 7;
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 300, 200);
    auto* series = new TDoubleHorizBarSeries(chart.get());
    series->SetParentChart(chart.get());
    series->ApplyGallery3D(true);
    series->SetupGalleryPreview();
    EXPECT_TRUE(chart->View3DOptions()->Orthogonal());
    // The preview has to fill the twin as well, with as many bars as the host.
    EXPECT_EQ(series->GetTwin()->Count(), series->Count());
    EXPECT_FALSE(chart->Title()->AdjustFrame());
    TBitmap bitmap;
    testkit::RenderToBitmap(*chart, bitmap);
    testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/gauges/golden",
                                     "DoubleHorizBarGallery");
}

}  // namespace
