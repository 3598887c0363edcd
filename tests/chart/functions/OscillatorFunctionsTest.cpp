// Oscillator and band indicators: their lines against hand computations, the edge cases of each
// (too few points, constant windows, zero averages), and the extra lines through a save and load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "IndicatorFixture.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartException.h"
#include "chart/core/SeriesTypes.h"
#include "chart/functions/FunctionUnits.h"
#include "chart/functions/OscillatorFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Streams.h"
#include "tests/support/StreamText.h"

namespace {

// Exponential moving average as the averaging unit computes it: one value per point.
std::vector<double> Ema(const std::vector<double>& v, double period)
{
    std::vector<double> out;
    // The first value seeds the average. With period 3 the factor is 0.5, so 10, 12 gives 10, 11.
    const double a = 2 / (period + 1);
    for (size_t i = 0; i < v.size(); ++i) out.push_back(i == 0 ? v[0] : a * v[i] + (1 - a) * out.back());
    return out;
}

class Oscillators : public IndicatorTest {};

TEST_F(Oscillators, MacdLineSignalAndHistogram)
{
    const std::vector<double> v{10, 12, 11, 15, 14, 18, 17, 16, 20, 22};
    for (double y : v) source->AppendValue(y);
    auto* f = new TMACDFunction(&owner);
    // Period2 is the fast average, Period the slow one and Period3 the signal. At the second point
    // fast is 11 and slow 10.667, so the line is 0.333; the signal is two thirds of that, 0.222,
    // and the histogram the remaining 0.111.
    f->SetPeriod2(3);
    f->SetPeriod3(2);
    f->SetPeriod(5);
    run(f);
    const std::vector<double> fast = Ema(v, 3), slow = Ema(v, 5);
    std::vector<double> macd;
    for (size_t i = 0; i < v.size(); ++i) macd.push_back(fast[i] - slow[i]);
    ExpectNear(ys(), macd);
    const std::vector<double> signal = Ema(macd, 2);
    ExpectNear(valuesOf(f->SignalSeries()->YValues()), signal);
    std::vector<double> histogram;
    for (size_t i = 0; i < v.size(); ++i) histogram.push_back(macd[i] - signal[i]);
    ExpectNear(valuesOf(f->HistogramSeries()->YValues()), histogram);
}

TEST_F(Oscillators, MacdOverOnePointLeavesAllThreeLinesEmpty)
{
    fillY({1, 2, 3});
    auto* f = run(new TMACDFunction(&owner));
    // The extra lines must hold points first, or finding them empty later would prove nothing.
    ASSERT_FALSE(f->SignalSeries()->Count() == 0);
    source->RemoveAllPoints();
    source->AppendValue(5);
    // Refreshing the output also has to clear the two extra lines, which would otherwise keep the
    // points of the old source.
    output->RefreshData();
    EXPECT_EQ(output->Count(), 0);
    EXPECT_EQ(f->SignalSeries()->Count(), 0);
    EXPECT_EQ(f->HistogramSeries()->Count(), 0);
}

TEST_F(Oscillators, WhiteMacdOutputTurnsBlue)
{
    fillY({1, 2, 3});
    // White is set before the function is attached, since attaching and calculating is what
    // changes it. TColor keeps blue in the high byte, so 0xFF0000 is blue.
    output->SetSeriesColor(static_cast<TColor>(0xFFFFFF));
    run(new TMACDFunction(&owner));
    EXPECT_EQ(output->SeriesColor(), static_cast<TColor>(0xFF0000));
}

TEST_F(Oscillators, MacdPeriod2Rules)
{
    auto* f = new TMACDFunction(&owner);
    // NaN compares false with every number, so a plain test for a negative period would let it
    // through. After either refusal the default of 12 remains.
    for (const double refused : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(f->SetPeriod2(refused), ChartException) << refused;
        EXPECT_DOUBLE_EQ(f->Period2(), 12);
    }
    // A positive period below 1 is not refused but raised to 1.
    f->SetPeriod2(0.5);
    EXPECT_DOUBLE_EQ(f->Period2(), 1);
    delete f;
}

TEST_F(Oscillators, BollingerBandsAroundTheAverage)
{
    const std::vector<double> v{2, 4, 4, 6, 9};
    for (double y : v) source->AppendValue(y);
    auto* f = new TBollingerFunction(&owner);
    f->SetPeriod(3);
    f->SetExponential(false);
    run(f);
    std::vector<double> upper, lower;
    // i is the end of the window, one past its last value: windows 0..2, 1..3 and 2..4.
    for (int i = 3; i <= 5; ++i) {
        double sum = 0, squares = 0;
        for (int j = i - 3; j < i; ++j) sum += v[j], squares += v[j] * v[j];
        // Population deviation from the running sums. For 2, 4, 4 the sum is 10 and the squares
        // 36, so s = sqrt((108 - 100) / 9) = 0.943 and the bands lie at 3.333 plus and minus
        // 1.886.
        const double mean = sum / 3, s = std::sqrt((3 * squares - sum * sum) / 9);
        upper.push_back(mean + 2 * s);
        lower.push_back(mean - 2 * s);
    }
    EXPECT_EQ(xs(), (std::vector<double>{2, 3, 4}));
    // The lower band is a series of its own and must sit at the same X values as the output, the
    // last X of each window.
    EXPECT_EQ(valuesOf(f->LowBand()->XValues()), (std::vector<double>{2, 3, 4}));
    ExpectNear(ys(), upper);
    ExpectNear(valuesOf(f->LowBand()->YValues()), lower);
}

TEST_F(Oscillators, BollingerPointsWithoutAnAverageAreLeftOut)
{
    struct Case {
        const char* name;
        double period;
        bool exponential;
        std::vector<double> values;
        size_t points;
    };
    // Five points hold three full windows of 3, also for the exponential average. A period of 0.4
    // rounds to 0 and leaves no window, and an exponential average needs more than one point.
    for (const Case& k : {Case{"exponential, 3 over 5", 3, true, {1, 2, 3, 4, 5}, 3},
                          Case{"period rounding to 0", 0.4, false, {1, 2, 3}, 0},
                          Case{"exponential over one point", 1, true, {7}, 0}}) {
        SCOPED_TRACE(k.name);
        TComponent local(nullptr);
        auto* src = new TTestSeries(&local);
        auto* out = new TTestSeries(&local);
        for (double y : k.values) src->AppendValue(y);
        auto* f = new TBollingerFunction(&local);
        f->SetPeriod(k.period);
        f->SetExponential(k.exponential);
        out->AttachFunction(f);
        out->SetDataSource(src);
        EXPECT_EQ(static_cast<size_t>(out->Count()), k.points);
        // Both bands must skip the same points; a count that differs would mean one band got a
        // point without its partner.
        EXPECT_EQ(static_cast<size_t>(f->LowBand()->Count()), k.points);
    }
}

TEST_F(Oscillators, StochasticOfTheWindow)
{
    // The result is 100 * (close - lowest low) / (highest high - lowest low), with the close of
    // the window's last day: 100 * (8 - 2) / (12 - 2) = 60.
    TOHLCSeries& src = ohlc({{5, 10, 2, 6}, {5, 12, 4, 8}, {5, 9, 3, 9}});
    auto* f = new TStochasticFunction(&owner);
    f->SetPeriod(2);
    runOn(src, f);
    // Windows 0..1 (low 2, high 12, close 8) and 1..2 (low 3, high 12, close 9).
    ExpectNear(ys(), {60, 100.0 * 6 / 9});

    // High and low are equal over the whole window, so the range to divide by is 0 and the result
    // is 0. The open of 5 plays no part.
    TOHLCSeries& flat = ohlc({{5, 7, 7, 7}, {5, 7, 7, 7}});
    output->SetDataSource(&flat);
    ExpectNear(ys(), {0});
}

TEST_F(Oscillators, CommodityChannelIndex)
{
    // Equal high, low and close make that number the typical price. In the first window the last
    // price 9 is 3 above the mean 6, and 3 / 2 = 1.5.
    TOHLCSeries& src = ohlc({{0, 3, 3, 3}, {0, 6, 6, 6}, {0, 9, 9, 9}, {0, 3, 3, 3}});
    auto* f = new TCCIFunction(&owner);
    f->SetPeriod(3);
    f->SetConstant(0);  // divides by 1
    runOn(src, f);
    // Windows 3, 6, 9 (mean 6, deviation 2) and 6, 9, 3 (mean 6, deviation 2).
    ExpectNear(ys(), {1.5, -1.5});
    EXPECT_EQ(xs(), (std::vector<double>{2, 3}));

    // The prices differ, but each day's high, low and close average 6. With a mean deviation of 0
    // the points are left out, unlike the stochastic, which gives 0.
    TOHLCSeries& constant = ohlc({{0, 6, 3, 9}, {0, 9, 3, 6}, {0, 3, 9, 6}});
    output->SetDataSource(&constant);
    EXPECT_EQ(output->Count(), 0) << "constant typical prices deviate by nothing";
}

TEST_F(Oscillators, VolumeOscillator)
{
    // Both averages start at 3, so the first result is 0. At the value 0 the fast average drops to
    // 0 while the slow one keeps 25/27 of 3.
    fillY({3, 0});
    auto* f = new TPVOFunction(&owner);
    f->SetPeriod(1);  // the fast average is the value itself
    run(f);
    ExpectNear(ys(), {0, 3 * (25.0 / 27) * 100});  // a fast average of 0 gives the slow one
    // Without Percentage the difference is no longer divided by the fast average, yet it is still
    // multiplied by 100.
    f->SetPercentage(false);
    ExpectNear(ys(), {0, (0 - 3 * (25.0 / 27)) * 100});

    source->RemoveAllPoints();
    source->AppendValue(4);
    output->RefreshData();
    EXPECT_EQ(output->Count(), 0);
}

TEST_F(Oscillators, RelativeVigorIndexAndItsSignal)
{
    // A day's vigor is (close - open) / (high - low), so the first day gives 2 / 4 = 0.5. The
    // fourth day has no range and counts as 0 instead of dividing by it.
    TOHLCSeries& src = ohlc({{1, 4, 0, 3}, {3, 3, 1, 1}, {1, 5, 1, 5}, {5, 5, 5, 5}, {2, 6, 2, 4}});
    // Vigor: 0.5, -1, 1, 0 (high = low), 0.5.
    auto* f = new TRVIFunction(&owner);
    f->SetPeriod(2);
    runOn(src, f);
    ExpectNear(ys(), {-0.25, 0, 0.5, 0.25});
    // Each signal value equals the mean of four vigors in a row: (0.5 - 1 + 1 + 0) / 4 and (-1 + 1
    // + 0 + 0.5) / 4.
    ExpectNear(valuesOf(f->SignalSeries()->YValues()), {0.125, 0.125});

    // The four points of Period 2 have to go as well, not just stay unchanged.
    f->SetPeriod(1);
    EXPECT_EQ(output->Count(), 0) << "Period 1 does nothing";
}

TEST_F(Oscillators, ExtraLinesStayOutOfTheLegendAndTheFileAndComeBackOnce)
{
    const std::initializer_list<const TMetaClass*> classes{
        &TFormRoot::StaticClass(), &TTestAxisPanel::StaticClass(),    &TTestSeries::StaticClass(),
        &TMACDFunction::StaticClass(),  &TBollingerFunction::StaticClass(), &TFastLineSeries::StaticClass(),
        &TVolumeSeries::StaticClass()};
    // Reading the stream creates components by class name, so the classes are registered before
    // the root is stored and read.
    RegisterClasses(classes);
    TOwnedPtr<TFormRoot> root(new TFormRoot(nullptr));
    root->SetName("Root");
    auto* panel = new TTestAxisPanel(root.get());
    panel->SetName("Chart1");
    auto* src = new TTestSeries(root.get());
    src->SetName("Source");
    // The source joins the panel before the outputs are added, because addStoredOutput puts each
    // output on the chart of its source.
    src->SetParentChart(panel);
    for (double y : {4.0, 6.0, 5.0, 8.0, 7.0, 9.0}) src->AppendValue(y);
    src->SetManualData(true);
    auto* macd = new TMACDFunction(root.get());
    addStoredOutput(*root, *src, "Macd", macd);
    auto* bands = new TBollingerFunction(root.get());
    bands->SetPeriod(3);
    addStoredOutput(*root, *src, "Bands", bands);
    ASSERT_EQ(panel->NumSeries(), 6) << "source, two outputs, signal, histogram, lower band";
    for (TChartSeries* extra : {static_cast<TChartSeries*>(macd->SignalSeries()),
                                static_cast<TChartSeries*>(macd->HistogramSeries()),
                                static_cast<TChartSeries*>(bands->LowBand())}) {
        EXPECT_FALSE(extra->ShowInLegend());
        EXPECT_TRUE(extra->Internal());
    }

    String text;
    // The outputs are refreshed after reading, which refills the extra lines from the source that
    // was read.
    TOwnedPtr<TFormRoot> back = storeAndRead(*root, {"Macd", "Bands"}, text);
    // The outputs are TTestSeries, so these two class names could get into the text only through
    // the extra lines.
    EXPECT_EQ(text.find("TFastLineSeries"), String::npos) << text;
    EXPECT_EQ(text.find("TVolumeSeries"), String::npos) << text;
    auto* chart2 = dynamic_cast<TTestAxisPanel*>(back->FindComponent("Chart1"));
    ASSERT_NE(chart2, nullptr);
    // Six again: the three extra lines were created anew, and once each.
    EXPECT_EQ(chart2->NumSeries(), 6);
    auto* macd2 = dynamic_cast<TMACDFunction*>(back->FindComponent("MacdFunction"));
    ASSERT_NE(macd2, nullptr);
    EXPECT_EQ(valuesOf(macd2->SignalSeries()->YValues()), valuesOf(macd->SignalSeries()->YValues()));
    UnRegisterClasses(classes);
}

TEST_F(Oscillators, FinancialEntriesInTheirOrder)
{
    // The function units must be started before the registered types are listed, and are stopped
    // again at the end.
    StartFunctionUnits();
    std::vector<std::string> names;
    for (const auto& t : RegisteredSeriesTypes())
        if (t->FunctionClass && t->GalleryPageText() == "Financial") names.push_back(t->FunctionClass->ClassName());
    const std::vector<std::string> ours{"TMACDFunction",      "TMoneyFlowFunction", "TRVIFunction",
                                        "TAOFunction",        "TACFunction",        "TAlligatorFunction",
                                        "TGatorFunction",     "TStochasticFunction", "TBollingerFunction",
                                        "TCLVFunction",       "TPVOFunction",       "TCCIFunction"};
    std::vector<std::string> seen;
    // Other Financial entries are dropped but the registration order is kept, so the comparison
    // fails on a missing, doubled or moved entry and not on an unrelated one.
    for (const std::string& n : names)
        if (std::find(ours.begin(), ours.end(), n) != ours.end()) seen.push_back(n);
    EXPECT_EQ(seen, ours);
    StopFunctionUnits();
}

}  // namespace
