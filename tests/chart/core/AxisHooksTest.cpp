// The points where tools plug into an axis: replaced conversions, a cut range, the label walk and
// label texts, the room of the labels and custom labels beyond the working range.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AxisFixtures.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxes.h"
#include "tests/chart/support/RecordingCanvas.h"

namespace {

// Gives each test a flat chart with a recording canvas and a fixed chart rectangle, so that pixel
// results depend only on the axis settings and the hooks a test installs.
class AxisHooks : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        chart.SetView3D(false);
        chart.ReplaceCanvas(new TRecordingCanvas(400, 300));
        chart.SetChartRect({40, 20, 380, 260});
        chart.NormalizeChartRect();
    }
    // Laid out over the chart rectangle with a fixed range and value labels.
    void Layout(TChartAxis& axis, double low, double high)
    {
        // The style is set by hand because these tests have no series it could come from. Hooks
        // that act on the range must be installed before this call, as ComputeRange asks them.
        axis.SetLabelStyle(talValue);
        axis.ApplyRange(low, high);
        axis.ComputePixelBounds();
        axis.ComputeRange();
    }
    // Generates the labels afresh and returns the values of the automatic items in list order; a
    // LabelValueHook runs during this call.
    std::vector<double> LabelValues(TChartAxis& axis)
    {
        axis.GenerateLabels();
        std::vector<double> values;
        for (int i = 0; i < axis.Items().AutomaticCount(); ++i) values.push_back(axis.Items().AutomaticItem(i)->Value());
        return values;
    }
    TTestAxisPanel chart{nullptr};
};

TEST_F(AxisHooks, ReplacedConversionsServeTheirOrientationOnly)
{
    TChartAxis& bottom = *chart.BottomAxis();
    TChartAxis& left = *chart.LeftAxis();
    Layout(bottom, 0, 100);
    Layout(left, 0, 100);
    // Taken before any hook is set, as the reference for the axis' own scale.
    const int standard = bottom.ValueToPixel(50);
    for (TChartAxis* axis : {&bottom, &left}) {
        // Both results are easy to tell from the standard scale: value 50 gives pixel 1050, beyond
        // the 400 pixel canvas, and pixel 7 gives value 14.
        axis->HorizValueToPixelHook = [](const TChartAxis&, double v) { return static_cast<int>(v) + 1000; };
        axis->PixelToValueHook = [](const TChartAxis&, int p) { return p * 2.0; };
    }
    EXPECT_EQ(bottom.ValueToPixel(50), 1050);
    EXPECT_EQ(bottom.StandardValueToPixel(50, true), standard) << "the axis' own scale stays reachable";
    EXPECT_EQ(left.ValueToPixel(50), left.StandardValueToPixel(50, false)) << "a vertical axis uses the vertical one";
    // Asking for the horizontal conversion by name reaches the horizontal hook even while the axis
    // is vertical.
    EXPECT_EQ(left.HorizontalValueToPixel(50), 1050);
    EXPECT_DOUBLE_EQ(bottom.PixelToValue(7), 14);
    // Turning the axis picks the conversion of its new orientation.
    left.SetHorizontal(true);
    EXPECT_EQ(left.ValueToPixel(50), 1050);
    left.SetHorizontal(false);
    // An empty hook brings the standard conversion back. The way back is only near 50, because the
    // pixel was rounded and one pixel covers about 0.3 of a unit here.
    bottom.HorizValueToPixelHook = nullptr;
    bottom.PixelToValueHook = nullptr;
    EXPECT_EQ(bottom.ValueToPixel(50), standard);
    EXPECT_NEAR(bottom.PixelToValue(standard), 50, 0.5);
}

TEST_F(AxisHooks, RangeCutShortensTheScaleButLabelsReachTheMaximum)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetIncrement(10);
    // The returned cut is taken off the maximum: 100 - 20 leaves a working maximum of 80. The gap
    // in pixels is handed over through the axis itself.
    bottom.RangeCutHook = [](TChartAxis& axis) {
        axis.BreakGapPixels = 5;
        return 20.0;
    };
    Layout(bottom, 0, 100);
    EXPECT_DOUBLE_EQ(bottom.WorkingMaximum(), 80);
    EXPECT_EQ(bottom.BreakGapPixels, 5);
    std::vector<double> walked;
    // The value comes by reference, so the hook can move a label. Changing 50 to 45 must not shift
    // the walk: with an increment of 10 the next label is still 40, not 35.
    bottom.LabelValueHook = [&](TChartAxis&, double& v) {
        walked.push_back(v);
        if (v == 50) v = 45;
    };
    const std::vector<double> labels = LabelValues(bottom);
    ASSERT_FALSE(walked.empty());
    EXPECT_DOUBLE_EQ(walked.front(), 100) << "the walk starts from the uncut maximum, from the top down";
    EXPECT_NE(std::find(labels.begin(), labels.end(), 45.0), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), 40.0), labels.end()) << "the walk keeps its steps";
    EXPECT_EQ(std::find(labels.begin(), labels.end(), 50.0), labels.end());

    // This hook leaves BreakGapPixels alone, so the 0 below shows that the 5 of the earlier hook
    // was cleared by the new computation.
    bottom.RangeCutHook = [](TChartAxis&) { return -3.0; };
    bottom.ComputeRange();
    EXPECT_DOUBLE_EQ(bottom.WorkingMaximum(), 100) << "a negative cut is none";
    EXPECT_EQ(bottom.BreakGapPixels, 0) << "each range computation asks again";
}

TEST_F(AxisHooks, LabelTextHookRunsAfterTheChartsHandlerWithTheValue)
{
    TChartAxis& left = *chart.LeftAxis();
    Layout(left, 0, 10);
    std::vector<String> order;
    // The handler appends to the text and the hook then receives the result: "2.5" goes in, the
    // handler makes it "2.5!", and the hook sees "2.5!" along with the number 2.5.
    chart.SetOnGetAxisLabel([&](TChartAxis*, TChartSeries*, int, String& text) {
        order.push_back("user " + text);
        text += "!";
    });
    double seen = -1;
    left.LabelTextHook = [&](TChartAxis&, double value, String& text) {
        order.push_back("hook " + text);
        seen = value;
    };
    EXPECT_EQ(left.ValueToLabelText(2.5), "2.5!");
    EXPECT_EQ(order, (std::vector<String>{"user 2.5", "hook 2.5!"}));
    EXPECT_DOUBLE_EQ(seen, 2.5);
}

TEST_F(AxisHooks, LabelSizeHookWidensTheRoomOfEveryAxis)
{
    TChartAxis& bottom = *chart.BottomAxis();
    Layout(bottom, 0, 100);
    TRect plain = chart.ChartRect();
    // Measured before the hook exists, so it serves as the reference and is not among the calls
    // counted in asked.
    bottom.CalcRect(plain, true);
    std::vector<const TChartAxis*> asked;
    // The hook sits on the axis list and gets the size worked out so far. Adding 30 must move the
    // bottom edge up by exactly 30 pixels.
    chart.Axes().LabelSizeHook = [&](const TChartAxis& axis, int size) {
        asked.push_back(&axis);
        return size + 30;
    };
    TRect widened = chart.ChartRect();
    bottom.CalcRect(widened, true);
    EXPECT_EQ(plain.Bottom - widened.Bottom, 30);
    bottom.SetLabels(false);
    TRect unlabelled = chart.ChartRect();
    bottom.CalcRect(unlabelled, true);
    EXPECT_LT(unlabelled.Bottom, chart.ChartRect().Bottom) << "an axis without labels is still asked";
    // One call for each CalcRect made since the hook was installed, the one without labels
    // included.
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(AxisHooks, CustomLabelsBeyondTheWorkingRange)
{
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.Items().AddItem("top", 95);
    // Installed before Layout, whose ComputeRange then lowers the working maximum to 80 and leaves
    // the item at 95 outside.
    bottom.RangeCutHook = [](TChartAxis&) { return 20.0; };
    Layout(bottom, 0, 100);
    bottom.GenerateLabels();
    EXPECT_TRUE(bottom.TickPositions().empty()) << "95 lies beyond the cut working maximum";
    // The flag is read when labels are generated, so no new range computation is needed for the
    // item to get its tick.
    bottom.ItemsIgnoreRange = true;
    bottom.GenerateLabels();
    EXPECT_EQ(bottom.TickPositions().size(), 1u);
}

TEST_F(AxisHooks, HideAllHidesTheAxes)
{
    chart.Axes().HideAll();
    EXPECT_FALSE(chart.Axes().GetVisible());
}

}  // namespace
