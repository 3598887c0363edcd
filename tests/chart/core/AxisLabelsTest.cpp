/*
 * Checks the way from an axis range to its labels: the choice of a step, the label style and the
 * final text. The step tests set pixel bounds and a range, compute the working range and then ask
 * for the step that fits a label size or a label count. Series are bound where the result depends
 * on them, as for dates, whole indexes, rounded ends and the style in use. The helper Axis() hands
 * out the chart's one left axis each time, so a setting made in one turn of a loop lasts into the
 * next unless it is taken back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "AxisFixtures.h"
#include "chart/core/AxisLabels.h"
#include "chart/core/DateTimeSteps.h"
#include "chart/core/ZebProcs.h"
#include "tests/support/ProcessorBudget.h"

namespace {

// The result is strictly greater than the input, even when the input is itself a nice step: 1
// gives 2, 2 gives 5 and 50 gives 100. Zero and infinity have no next step and give 1.
TEST(AxisLabels, NiceStepIsTheNextOfOneTwoFive)
{
    struct Case {
        double x, step;
    };
    for (const Case c : {Case{1, 2}, Case{0.3, 0.5}, Case{7, 10}, Case{2, 5}, Case{19, 20}, Case{50, 100},
                         Case{0.002, 0.005}, Case{std::numeric_limits<double>::infinity(), 1}, Case{0, 1}})
        EXPECT_DOUBLE_EQ(NiceStep(c.x), c.step) << c.x;
}

TEST(AxisLabels, GeographicTexts)
{
    struct Case {
        double v;
        bool horizontal;
        const char* text;
    };
    // The fraction is split by 60 twice: 1.5125 is 1 degree and 30.75 minutes, so 30 minutes and
    // 45 seconds. The sign only picks the letter, E or W when horizontal and N or S when vertical.
    // The literals are broken after the degree sign because a hex escape would otherwise swallow
    // the digits that follow it.
    for (const Case c : {Case{12.5, true,
                              "12\xC2\xB0"
                              "30' E"},
                         Case{-0.25, false,
                              "0\xC2\xB0"
                              "15' S"},
                         Case{10, false, "10\xC2\xB0 N"},
                         Case{-1.5125, true,
                              "1\xC2\xB0"
                              "30'45\" W"},
                         Case{3e15, true, "+INF E"}, Case{-3e15, false, "-INF S"}})
        EXPECT_EQ(GeographicLabelText(c.v, c.horizontal), c.text) << c.v;
}

class AxisIncrement : public ChartCoreSuite {
protected:
    TTestAxisPanel chart{nullptr};
    // Fixes the range on the left axis and computes it over the given pixel length. Settings
    // changed afterwards need another ComputeRange before a step is asked for, as the tests below
    // do.
    TChartAxis& Axis(double low, double high, int size = 400)
    {
        TChartAxis& axis = *chart.LeftAxis();
        axis.SetPixelBounds(0, size);
        axis.ApplyRange(low, high);
        axis.ComputeRange();
        return axis;
    }
};

TEST_F(AxisIncrement, StepForTheLabelSize)
{
    // 400 / (20 + 2) gives 18 labels: 100 / 19, then nice steps up to the first that fits.
    EXPECT_DOUBLE_EQ(Axis(0, 100).StepForLabelSize(20), 10);
    TChartAxis& axis = Axis(0, 100);
    // Without separation 400 / 20 gives 20 labels and the step is 100 / 21, not raised to a nice
    // one. With the separation the guess of 5.26 was raised to 10.
    axis.SetLabelsSeparation(0);
    EXPECT_DOUBLE_EQ(axis.StepForLabelSize(20), 100.0 / 21) << "no separation: the first guess stays";
    EXPECT_THROW(axis.SetLabelsSeparation(-1), AxisException);
    EXPECT_EQ(axis.LabelsSeparation(), 0);
}

TEST_F(AxisIncrement, IncrementRules)
{
    struct Case {
        const char* name;
        double low, high, increment;
        bool logarithmic;
        int count;
        double step;
    };
    // The increment of 3 doubles to 6 and 12, since 100 / 12 is the first quotient within 10
    // labels, while 25 already fits. The logarithmic step multiplies by ten until at most 3 labels
    // remain, which takes it to 1e6. Near 1e17 neighbouring doubles lie 16 apart, so the step of
    // 10 is finer than the values can show. The widest range overflows to infinity when its ends
    // are subtracted.
    for (const Case c :
         {Case{"a set increment doubles", 0, 100, 3, false, 10, 12},
          Case{"a set increment that fits", 0, 100, 25, false, 10, 25},
          Case{"no room", 0, 100, 0, false, 0, std::numeric_limits<double>::denorm_min()},
          Case{"zero range", 5, 5, 0, false, 10, 1}, Case{"logarithmic by the base", 1, 1e6, 0, true, 3, 1e6},
          Case{"near the precision", 1e17, 1e17 + 64, 0, false, 10, 10},
          Case{"the widest range", -1.7e308, 1.7e308, 0, false, 10, std::numeric_limits<double>::infinity()}}) {
        TChartAxis& axis = Axis(c.low, c.high);
        axis.SetIncrement(c.increment);
        if (c.logarithmic) axis.SetLogarithmic(true);
        axis.ComputeRange();
        const double step = axis.IncrementForCount(c.count);
        // An infinite expected step marks the case where only a positive result is asked for.
        if (std::isinf(c.step))
            EXPECT_GT(step, 0) << c.name << ": ends";
        else
            EXPECT_DOUBLE_EQ(step, c.step) << c.name;
        // The next case gets the same axis back and expects linear steps, and one of them has a
        // negative minimum, which a logarithmic axis refuses.
        axis.SetLogarithmic(false);
    }
}

// A logarithmic base near 1 grows the label step by a hair a turn, one below 1 shrinks it: the
// step for a count is found all the same, the first turn of the base that leaves no more labels.
TEST_F(AxisIncrement, LogarithmicBasesNearOne)
{
    for (const double base : {1 + 1e-12, 1 - 1e-12}) {
        SCOPED_TRACE(base);
        TChartAxis& axis = Axis(1, 1e6);
        axis.SetLogarithmic(true);
        axis.SetLogarithmicBase(base);
        axis.ComputeRange();
        // Runs under the budget first. A fatal failure there ends the test before the same call is
        // made without a limit below.
        ASSERT_NO_FATAL_FAILURE(testsupport::EndsWithinBudget([&] { axis.IncrementForCount(10); }));
        const double step = axis.IncrementForCount(10), range = 1e6 - 1;
        if (base > 1) {
            // Together the two checks pin the step down: it leaves at most 10 labels, and one turn
            // of the base earlier would still leave more than 10. Below 1 the base shrinks the
            // step, so only its sign is checked.
            EXPECT_LE(Round(range / step), 10);
            EXPECT_GT(Round(range / (step / base)), 10);
        } else {
            EXPECT_GT(step, 0);
        }
        axis.SetLogarithmic(false);
    }
}

// A series with few points on its index axis keeps steps of at least one.
TEST_F(AxisIncrement, FewPointsStepByWholeIndexes)
{
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    // Both lists run 0 .. 2. Ten labels over that range would give steps of 0.2, which the left
    // axis keeps and the bottom axis raises to 1.
    for (int i = 0; i < 3; ++i) series.AddY(i);
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetPixelBounds(0, 400);
    bottom.ComputeRange();
    EXPECT_DOUBLE_EQ(bottom.IncrementForCount(10), 1);
    TChartAxis& left = *chart.LeftAxis();
    left.SetPixelBounds(0, 400);
    left.ComputeRange();
    EXPECT_DOUBLE_EQ(left.IncrementForCount(10), 0.2) << "the value axis is not an index axis";
}

TEST_F(AxisIncrement, DateTimeSteps)
{
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    // Only the X list holds dates, so the bottom axis shows date and time while the left one,
    // bound to the Y list, does not.
    series.XValues()->SetDateTime(true);
    series.AddXY(45000, 1);
    series.AddXY(45365, 2);  // a year
    TChartAxis& bottom = *chart.BottomAxis();
    bottom.SetPixelBounds(0, 600);
    bottom.ComputeRange();
    ASSERT_TRUE(bottom.ShowsDateTime());
    EXPECT_FALSE(chart.LeftAxis()->ShowsDateTime());
    const double month = bottom.IncrementForCount(12);
    // Compared after rounding, because a year is not a whole number of months: 365 / 30 is 12.2
    // and still counts as 12 labels.
    EXPECT_LE(std::round(365 / month), 12);
    EXPECT_NEAR(month, 30, 1) << "a month";
    const double halfMonth = bottom.IncrementForCount(24);
    EXPECT_NEAR(halfMonth, 15, 0.5) << "half a month";
    // With no room for labels the first entry of the step table is the answer.
    EXPECT_DOUBLE_EQ(bottom.IncrementForCount(0), DateTimeStepTable[0]);
}

}  // namespace

namespace {

TEST_F(AxisIncrement, LabelTexts)
{
    TChartAxis& axis = Axis(0, 2000);
    EXPECT_EQ(axis.ValueToLabelText(1234.5), "1,234.5");
    // The default format drops decimals this small, leaving a plain zero.
    EXPECT_EQ(axis.ValueToLabelText(0.00049), "0");
    EXPECT_FALSE(axis.IsAxisValuesFormatStored());
    axis.SetAxisValuesFormat("0.00");
    // A half is rounded away from zero, so -0.125 becomes -0.13. The format set here also stays in
    // place below, where geographic labels take precedence over it.
    EXPECT_EQ(axis.ValueToLabelText(-0.125), "-0.13");
    axis.GeographicLabels = true;
    EXPECT_EQ(axis.ValueToLabelText(-0.25),
              "0\xC2\xB0"
              "15' S");
    axis.GeographicLabels = false;

    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    // The axis turns to date texts through the list of the series bound to it. The half in 45000.5
    // is half a day, hence 12:00.
    series.YValues()->SetDateTime(true);
    series.AddY(45000.5);
    axis.SetDateTimeFormat("yyyy-mm-dd hh:nn");
    EXPECT_EQ(axis.ValueToLabelText(45000.5), "2023-03-15 12:00");
}

TEST_F(AxisIncrement, RoundedAutomaticEnds)
{
    TTestSeries series(nullptr);
    series.SetParentChart(&chart);
    for (const double y : {-7, 23}) series.AddY(y);
    TChartAxis& left = *chart.LeftAxis();
    left.SetPixelBounds(0, 400);
    left.SetIncrement(5);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMaximum(), 23);
    // Rounding goes outwards to multiples of the increment of 5: 23 rises to 25 and -7 falls to
    // -10.
    left.SetMaximumRound(true);
    left.SetMinimumRound(true);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMaximum(), 25);
    EXPECT_EQ(left.WorkingMinimum(), -10);
    left.SetAutomaticMaximum(false);
    left.SetMaximum(23);
    left.ComputeRange();
    EXPECT_EQ(left.WorkingMaximum(), 23) << "a fixed end is not rounded";
}

// With no increment the midpoint of 0 .. 4 is halved to 0.5 so that a label with decimals is
// measured; with MultiLine a blank of a value text breaks the line.
TEST_F(AxisIncrement, MeasuredLabelTexts)
{
    std::vector<String> asked;
    // Collects the texts that pass through the handler while the step is worked out. They are
    // sorted before comparing, so the order of measuring does not matter.
    chart.SetOnGetAxisLabel(
        TAxisOnGetLabel([&](TChartAxis*, TChartSeries*, int, String& text) { asked.push_back(text); }));
    Axis(0, 4).ComputeLabelStep();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<String>{"0", "0.5", "4"}));
    // The handler refers to a local list that the chart outlives, so it is taken off again.
    chart.SetOnGetAxisLabel({});

    TChartAxis& axis = Axis(0, 10);
    // The blank comes from the quoted part of the format, and it is this blank that becomes the
    // line break with MultiLine.
    axis.SetAxisValuesFormat("0' m'");
    EXPECT_EQ(axis.ValueToLabelText(5), "5 m");
    axis.SetLabelsMultiLine(true);
    EXPECT_EQ(axis.ValueToLabelText(5), String("5") + LineBreakChar + "m");
}

// Measuring the labels of extreme ranges ends.
TEST_F(AxisIncrement, LabelStepOfExtremeRangesEnds)
{
    for (const double high : {1.7e308, 1e17 + 64, 4.0}) {
        // The two huge values are used for both ends, so the range runs from -high to high, and
        // for 1.7e308 that difference overflows to infinity. The range 0 .. 4 is the ordinary one.
        TChartAxis& axis = Axis(high == 4.0 ? 0 : -high, high);
        EXPECT_GT(axis.ComputeLabelStep(), 0) << high;
    }
}

}  // namespace

namespace {

class TIndexedSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    // Makes the series count as one placed by point index, which moves the automatic label style
    // from values to point values.
    bool PlacesByPointIndex() const override { return true; }
};

TEST_F(AxisIncrement, LabelStyleFromTheBoundSeries)
{
    TChartAxis& bottom = *chart.BottomAxis();
    EXPECT_EQ(bottom.LabelStyleInUse(), talNone) << "no series";
    TTestSeries plain(nullptr);
    plain.SetParentChart(&chart);
    EXPECT_EQ(bottom.LabelStyleInUse(), talValue);
    TIndexedSeries indexed(nullptr);
    // The indexed series decides the style although the plain one was bound first. Once it is
    // inactive the plain series decides again.
    indexed.SetParentChart(&chart);
    EXPECT_EQ(bottom.LabelStyleInUse(), talPointValue);
    EXPECT_EQ(chart.LeftAxis()->LabelStyleInUse(), talValue) << "the value axis";
    indexed.SetActive(false);
    EXPECT_EQ(bottom.LabelStyleInUse(), talValue);
    bottom.SetLabelStyle(talText);
    EXPECT_EQ(bottom.LabelStyleInUse(), talText);
    // The parent's style was just set to talText, yet the sub-axis answers talValue: it takes the
    // style that follows from the parent's series, not the one set by hand.
    EXPECT_EQ(bottom.SubAxes()->AddAxis()->EffectiveLabelStyle(), talValue) << "a sub-axis asks its parent";
    EXPECT_EQ(chart.DepthAxis()->EffectiveLabelStyle(), talText) << "flat series";
}

}  // namespace
