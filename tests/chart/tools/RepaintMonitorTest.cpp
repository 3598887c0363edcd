// The repaint monitor on a chart drawn at set times: its text per mode, the history it plots and
// its box.
#include <cstdint>

#include "ToolFixture.h"
#include "chart/core/ChartShapes.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/RepaintMonitor.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/Tick.h"

namespace {

// Replaces the tick clock with a number the test sets, so that times and frame rates come out
// exact. SetUp installs the clock before creating the monitor, whose first interval therefore
// starts at 0. Tests then call DrawAt with rising times and read the monitor's text, its count or
// its history series.
class RepaintMonitorTest : public ToolTest {
protected:
    void SetUp() override
    {
        StartStandardSeriesUnit();
        SetTickClock([this] { return now; });
        ToolTest::SetUp();
        // Created here and not as a member initialiser, because the test clock must already be in
        // place.
        monitor = new TRepaintMonitor(&chart);
        monitor->SetParentChart(&chart);
    }
    void TearDown() override
    {
        // The clock function holds a pointer to this fixture, so it must be removed before the
        // fixture is destroyed.
        SetTickClock({});
        StopStandardSeriesUnit();
    }
    // One drawing of the chart at time t.
    void DrawAt(std::uint64_t t)
    {
        // The time is set first because the monitor reads the clock during the drawing.
        now = t;
        Frame();
    }

    std::uint64_t now = 0;
    TRepaintMonitor* monitor = nullptr;
};

// The loop draws 29 times, from 10 to 290 ms, and the text stays empty as the first second is not
// over. The drawing at 1001 ends that second and is counted with it: 29 + 1 = 30.
TEST_F(RepaintMonitorTest, FramesOfTheLastFullSecondShowOnceTheNextSecondBegins)
{
    for (int i = 1; i < 30; ++i) DrawAt(static_cast<std::uint64_t>(i) * 10);
    EXPECT_EQ(monitor->GetText(), "");
    DrawAt(1001);
    EXPECT_EQ(monitor->GetText(), "30fps 30");
}

TEST_F(RepaintMonitorTest, MillisecondsBetweenTheLastTwoDrawings)
{
    // An interval of 0 lets the text follow each drawing instead of waiting for a period to pass.
    monitor->SetInterval(0);
    monitor->SetMode(rmMsec);
    DrawAt(100);
    DrawAt(140);
    EXPECT_EQ(monitor->GetText(), "40ms");
}

// The 120 drawings give 120 values, so the oldest 19 are dropped. The remaining points are
// numbered again from 0 to 100, which keeps X equal to the index.
TEST_F(RepaintMonitorTest, HistoryKeepsTheNewest101ValuesNumberedFromZero)
{
    monitor->SetInterval(0);
    monitor->SetMode(rmMsec);
    TChartSeries* history = monitor->HistorySeries();
    ASSERT_NE(history, nullptr);
    DrawAt(0);  // 0 ms since the tool was made: no point
    EXPECT_EQ(history->Count(), 0);
    for (int i = 1; i <= 120; ++i) DrawAt(static_cast<std::uint64_t>(i) * 10);
    ASSERT_EQ(history->Count(), 101);
    for (int i = 0; i < history->Count(); ++i) EXPECT_EQ(history->GetPointX(i), i);
    EXPECT_EQ(history->GetPointY(100), 10);
}

// Values of different modes have different units and must not share one plot. The new text is
// expected at once, without another drawing.
TEST_F(RepaintMonitorTest, ChangingTheModeClearsTheHistory)
{
    monitor->SetInterval(0);
    monitor->SetMode(rmMsec);
    for (int i = 1; i <= 3; ++i) DrawAt(static_cast<std::uint64_t>(i) * 10);
    EXPECT_EQ(monitor->HistorySeries()->Count(), 3);
    monitor->SetMode(rmTotalMemory);
    EXPECT_EQ(monitor->HistorySeries()->Count(), 0);
    EXPECT_TRUE(monitor->GetText().ends_with("KB"));
}

// ShowChart and AutoSize exclude each other, and switching the chart on or off changes both.
TEST_F(RepaintMonitorTest, BoxHoldsTheChartOrSizesToItsText)
{
    EXPECT_TRUE(monitor->ShowChart());
    EXPECT_FALSE(monitor->AutoSize());
    EXPECT_EQ(monitor->Width(), 70);
    EXPECT_EQ(monitor->Height(), 50);
    monitor->SetShowChart(false);
    EXPECT_FALSE(monitor->ShowChart());
    EXPECT_TRUE(monitor->AutoSize());
    monitor->SetShowChart(true);
    EXPECT_TRUE(monitor->ShowChart());
    EXPECT_FALSE(monitor->AutoSize());
}

// Reading ShowChart comes after the stored size, which it must leave as it is.
TEST_F(RepaintMonitorTest, AStoredBoxSizeComesBackWithTheChart)
{
    // Both sizes differ from the defaults of 70 and 50, so a size reset during reading would be
    // noticed.
    monitor->SetWidth(90);
    monitor->SetHeight(60);
    TMemoryStream stream;
    WriteComponentToStream(stream, monitor);
    stream.Seek(0, soBeginning);
    TOwnedPtr<TRepaintMonitor> copy(new TRepaintMonitor(nullptr));
    ReadComponentFromStream(stream, copy.get());
    EXPECT_TRUE(copy->ShowChart());
    EXPECT_EQ(copy->Width(), 90);
    EXPECT_EQ(copy->Height(), 60);
}

// Only the text depends on the shape being visible. Measuring goes on while it is hidden, so 30 -
// 10 = 20 ms appears as soon as the shape is shown, with no new drawing.
TEST_F(RepaintMonitorTest, AHiddenShapeEmptiesTheTextAndKeepsCounting)
{
    monitor->SetInterval(0);
    monitor->SetMode(rmMsec);
    monitor->Shape()->SetVisible(false);
    DrawAt(10);
    DrawAt(30);
    EXPECT_EQ(monitor->GetText(), "");
    EXPECT_EQ(monitor->DrawCount(), 2);
    monitor->Shape()->SetVisible(true);
    EXPECT_EQ(monitor->GetText(), "20ms");
}

}  // namespace
