// Financial functions over candle sources: on-balance volume, SAR, ADX with its two lines, ATR,
// RSI and compression by points and by calendar periods; the financial units' registration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FunctionFixture.h"
#include "chart/core/SeriesTypes.h"
#include "chart/functions/CompressFunction.h"
#include "chart/functions/FinancialFunctions.h"
#include "chart/functions/FinancialUnits.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/DateTime.h"

namespace {

// Prices of one candle without a date; the fixture numbers the days when it appends them.
struct Bar {
    double open, high, low, close;
};

class FinancialTest : public ChartCoreSuite {
protected:
    // The owner has to be declared before the two series, whose initializers take its address. It
    // frees them together with the functions that the tests create with it.
    TComponent owner{nullptr};
    TCandleSeries* source = new TCandleSeries(&owner);
    TTestSeries* output = new TTestSeries(&owner);

    void bars(const std::vector<Bar>& list, double firstDate = 0)
    {
        // Candles are one day apart, starting from the first date. They are added to what the
        // source already holds, so a loop over cases must clear the source itself.
        double date = firstDate;
        for (const Bar& b : list) source->AppendCandle(String(), clAutomatic, date++, b.open, b.high, b.low, b.close);
    }
    // n bars that wander up and down.
    void wave(int n)
    {
        for (int i = 0; i < n; ++i) {
            // A sine with a slow upward drift, the same on every run. Open and close lie 1 below
            // and above the middle, inside a high at least 2 above and a low at least 2 below it,
            // so each candle is consistent.
            const double mid = 50 + 10 * std::sin(i * 0.7) + i * 0.3;
            source->AppendCandle(String(), clAutomatic, i, mid - 1, mid + 2 + (i % 3), mid - 2 - (i % 2), mid + 1);
        }
    }
    template <class F>
    F* run(F* f, TChartSeries* out = nullptr)
    {
        // Without a series the fixture's output is used. The function is attached before the
        // source is set, and it is returned so that the test can go on changing it.
        out = out ? out : output;
        out->AttachFunction(f);
        out->SetDataSource(source);
        return f;
    }
    std::vector<double> ys(const TChartSeries* s = nullptr) const { return valuesOf((s ? s : output)->YValues()); }
    std::vector<double> xs(const TChartSeries* s = nullptr) const { return valuesOf((s ? s : output)->XValues()); }
};

TEST_F(FinancialTest, FinancialFunctionsTakeOnlyOHLCSources)
{
    TOBVFunction f(nullptr);
    TTestSeries line(nullptr);
    // A plain series has no open, high, low and close values, so both functions must turn it down.
    // Neither is attached to anything: the answer depends on the offered series alone.
    EXPECT_FALSE(f.AcceptsSource(&line));
    EXPECT_TRUE(f.AcceptsSource(source));
    TRSIFunction rsi(nullptr);
    EXPECT_FALSE(rsi.AcceptsSource(&line));
    EXPECT_EQ(rsi.PreferredSeriesClass(), &TCandleSeries::StaticClass());
}

TEST_F(FinancialTest, OnBalanceVolumeAddsUpDaysAndStopsAtTheLastVolume)
{
    bars({{1, 3, 0, 2}, {2, 3, 0, 1}, {1, 3, 0, 2}, {1, 3, 0, 2}});
    auto* volume = new TVolumeSeries(&owner);
    for (double v : {10.0, 4.0, 6.0}) volume->AppendValue(v);
    auto* f = run(new TOBVFunction(&owner));
    EXPECT_TRUE(ys().empty());  // no volume series yet
    f->SetVolume(volume);
    // The closes go 2, 1, 2, so the volumes count as +10, -4 and +6, with running sums of 10, 6
    // and 12. The fourth candle has no volume and gives no point. Setting the volume series is
    // enough to recalculate.
    EXPECT_EQ(ys(), (std::vector<double>{10, 6, 12}));
    EXPECT_EQ(xs(), (std::vector<double>{0, 1, 2}));
    volume->Free();
    // The function must let go of a volume series that is freed elsewhere, or its next calculation
    // would read a dead object.
    EXPECT_EQ(f->Volume(), nullptr);
}

TEST_F(FinancialTest, SARStartsAtTheThirdPoint)
{
    struct Case {
        int points;
        size_t expected;
    };
    // The first two candles only prepare the calculation, so n candles give n - 2 points, and two
    // candles give none.
    for (const Case k : {Case{2, 0}, Case{3, 1}, Case{6, 4}}) {
        SCOPED_TRACE(k.points);
        source->RemoveAllPoints();
        for (int i = 0; i < k.points; ++i) source->AppendCandle(String(), clAutomatic, i, 10 + i, 12 + i, 9 + i, 11 + i);
        // The function is attached in the first round only and then stays on the output. Later
        // rounds just replace the source points and refresh.
        if (!output->FunctionObject()) run(new TSARFunction(&owner));
        output->RefreshData();
        ASSERT_EQ(ys().size(), k.expected);
        if (k.expected > 0) {
            EXPECT_EQ(xs().front(), 2);
        }
    }
    // S[1] = H[1] = 13 lies above L[2] = 11: the first stop reverses to short at the high H[0].
    EXPECT_DOUBLE_EQ(ys().front(), 12);
}

TEST_F(FinancialTest, ADXNeedsTwicePeriodPointsAndFillsItsTwoLines)
{
    struct Case {
        const char* name;
        double period;
        int points;
        size_t adx, lines;
    };
    // With enough data the two lines get n - period points and ADX gets n - 2 * period + 2. 28
    // candles with period 14 give 14 and 2; 10 candles with period 3 give 7 and 6. One candle
    // short of twice the period gives nothing, and neither does period 1, however many candles
    // there are.
    for (const Case& k : {Case{"27 points", 14, 27, 0, 0}, Case{"28 points", 14, 28, 2, 14}, Case{"period 1", 1, 40, 0, 0},
                          Case{"period 3 over 10", 3, 10, 6, 7}}) {
        SCOPED_TRACE(k.name);
        source->RemoveAllPoints();
        wave(k.points);
        auto* f = new TADXFunction(&owner);
        f->SetPeriod(k.period);
        run(f);
        EXPECT_EQ(ys().size(), k.adx);
        EXPECT_EQ(f->UpLine()->Count(), static_cast<int>(k.lines));
        EXPECT_EQ(f->DownLine()->Count(), static_cast<int>(k.lines));
        if (k.adx > 0) {
            // The first ADX point stands at X 26 for period 14 and at X 4 for period 3, while the
            // two lines start earlier, at X equal to the period.
            EXPECT_EQ(xs().front(), 2 * k.period - 2);
            for (double v : ys()) EXPECT_TRUE(v >= 0 && v <= 100) << v;
            EXPECT_EQ(f->UpLine()->XValues()->ValueAt(0), k.period);
        }
        // Taking the function off leaves the output free for the new one of the next case, which
        // has its own lines.
        output->AttachFunction(nullptr);
    }
}

TEST_F(FinancialTest, ADXLinesAreRedAndGreenAndTheirPensAssign)
{
    TADXFunction f(nullptr);
    EXPECT_EQ(f.DownLine()->SeriesColor(), clRed);
    EXPECT_EQ(f.UpLine()->SeriesColor(), clGreen);
    EXPECT_TRUE(f.UpLine()->Internal());
    TZebPen pen;
    pen.SetWidth(3);
    f.SetUpLinePen(&pen);
    EXPECT_EQ(f.UpLinePen()->Width(), 3);
    // The settings are copied into the function's own pen. Keeping the address would leave it
    // pointing at a local object of the caller.
    EXPECT_NE(f.UpLinePen(), &pen);
}

TEST_F(FinancialTest, ATRFirstPointIsTheMeanTrueRange)
{
    wave(14);
    double sum = 0;
    // The expected sum uses the same TrueRange function as the code under test, so this checks the
    // averaging and the placing of points, not the range formula.
    for (int i = 0; i < 14; ++i) sum += TrueRange(*source, i);
    run(new TATRFunction(&owner));
    // Fourteen candles are exactly one default period, so there is a single point, placed at the
    // last candle.
    ASSERT_EQ(ys().size(), 1u);
    EXPECT_DOUBLE_EQ(ys()[0], sum / 14);
    EXPECT_EQ(xs()[0], 13);
    source->AppendCandle(String(), clAutomatic, 14, 50, 60, 40, 55);
    output->RefreshData();
    ASSERT_EQ(ys().size(), 2u);
    // Later points are smoothed: thirteen parts of the previous average and one part of the new
    // true range, divided by 14. The previous average is sum / 14, which gives the term 13 * sum /
    // 14.
    EXPECT_DOUBLE_EQ(ys()[1], (13 * sum / 14 + TrueRange(*source, 14)) / 14);
}

TEST_F(FinancialTest, RSIStyles)
{
    struct Case {
        const char* name;
        TRSIStyle style;
        std::vector<Bar> bars;
        double expected;
    };
    // Without a fall the divisor would be 0, and the result is 100. Closes 4, 6, 5, 7 rise by 2 +
    // 2 and fall by 1, so the ratio is 4 and the index 80. The open-close style adds closes
    // instead of changes: 4 + 7 = 11 against 5 gives 68.75.
    const Case cases[] = {
        {"closes never fall", rsiClose, {{1, 2, 0, 1}, {1, 3, 0, 2}, {1, 3, 0, 2}, {1, 4, 0, 3}}, 100},
        {"a rise and a fall", rsiClose, {{1, 9, 0, 4}, {1, 9, 0, 6}, {1, 9, 0, 5}, {1, 9, 0, 7}}, 100 - 100 / (4.0 + 1)},
        // The closes themselves: up closes 4 and 7 against the down close 5.
        {"open-close sums closes", rsiOpenClose, {{1, 9, 0, 4}, {9, 9, 0, 5}, {1, 9, 0, 7}}, 100 - 100 / (11.0 / 5 + 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        source->RemoveAllPoints();
        bars(k.bars);
        auto* f = new TRSIFunction(&owner);
        f->SetStyle(k.style);
        // The period equals the number of candles, so each case has exactly one value to check.
        f->SetPeriod(static_cast<double>(k.bars.size()));
        run(f);
        ASSERT_EQ(ys().size(), 1u);
        EXPECT_NEAR(ys()[0], k.expected, 1e-9);
        output->AttachFunction(nullptr);
    }
}

TEST_F(FinancialTest, CompressionKeysIncludeTheEnclosingPeriod)
{
    const TDateTime friday = EncodeDate(2024, 3, 1), monday = EncodeDate(2024, 3, 4);
    struct Case {
        const char* name;
        TCompressionPeriod period;
        TDateTime a, b;
        bool sameBar;
    };
    // Each row names two moments and whether they belong in one bar. The pairs sit close to a
    // border, such as Sunday evening against the next Monday or 10:29 against 10:31, or repeat a
    // month or hour inside a different year or day, which must not join them.
    const Case cases[] = {
        {"Friday, Monday", ocWeek, friday, monday, false},
        {"Monday, Tuesday", ocWeek, monday, monday + 1.5, true},
        {"Monday, next Monday", ocWeek, monday, monday + 7, false},
        {"Sunday ends the week", ocWeek, monday, monday + 6.9, true},
        {"January, next January", ocMonth, EncodeDate(2023, 1, 5), EncodeDate(2024, 1, 5), false},
        {"one quarter", ocQuarter, EncodeDate(2024, 1, 5), EncodeDate(2024, 3, 30), true},
        {"10:05, 11:05", ocHour, monday + EncodeTime(10, 5, 0, 0), monday + EncodeTime(11, 5, 0, 0), false},
        {"10:05, next day 10:05", ocHour, monday + EncodeTime(10, 5, 0, 0), monday + 1 + EncodeTime(10, 5, 0, 0), false},
        {"10:05, 10:55", ocHour, monday + EncodeTime(10, 5, 0, 0), monday + EncodeTime(10, 55, 0, 0), true},
        {"half hours", ocHalfHour, monday + EncodeTime(10, 29, 0, 0), monday + EncodeTime(10, 31, 0, 0), false},
        {"ten seconds", ocTenSecond, monday + EncodeTime(10, 0, 11, 0), monday + EncodeTime(10, 0, 19, 0), true},
        {"a year", ocYear, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), true},
        // A date beyond the calendar is its nearest end, as it decodes.
        {"1e308 on the last day", ocDay, 1e308, EncodeDate(9999, 12, 31), true},
        {"-1e308 on the first day", ocDay, -1e308, EncodeDate(1, 1, 1), true},
        {"NaN on day 0", ocMinute, std::numeric_limits<double>::quiet_NaN(), 0, true},
        {"-0.25 is 1899-12-30 06:00", ocDay, -0.25, 0.5, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Only equality of the two keys counts, so the way a key is built may change as long as
        // the grouping stays the same.
        EXPECT_EQ(CompressionKey(k.period, k.a) == CompressionKey(k.period, k.b), k.sameBar);
    }
}

TEST_F(FinancialTest, CompressionMakesBarsByWeekOrByPoints)
{
    const TDateTime monday = EncodeDate(2024, 3, 4);
    // Mon, Tue, Fri | Mon, Wed | next-but-one Mon
    for (double d : {0.0, 1.0, 4.0, 7.0, 9.0, 21.0}) {
        // Prices follow from the day number: day 4 opens at 14, reaches 16 and 11, and closes at
        // 15. Each expected bar can so be worked out from its days.
        const double v = 10 + d;
        source->AppendCandle(String("d") + IntToStr(static_cast<int>(d)), clAutomatic, monday + d, v, v + 2, v - 3, v + 1);
    }
    auto* bars = new TCandleSeries(&owner);
    auto* f = run(new TCompressFunction(&owner), bars);
    ASSERT_EQ(bars->Count(), 3);
    // A bar takes the open of its first candle, the highest high, the lowest low and the close of
    // its last. For days 0, 1 and 4 that is 10, 16, 7 and 15. No bar is made for the week without
    // candles.
    EXPECT_EQ(valuesOf(bars->OpenValues()), (std::vector<double>{10, 17, 31}));
    EXPECT_EQ(valuesOf(bars->HighValues()), (std::vector<double>{16, 21, 33}));
    EXPECT_EQ(valuesOf(bars->LowValues()), (std::vector<double>{7, 14, 28}));
    EXPECT_EQ(valuesOf(bars->CloseValues()), (std::vector<double>{15, 20, 32}));
    EXPECT_EQ(bars->DateValues()->ValueAt(0), monday + 4);  // the last point's date
    // The label, like the date, comes from the last candle of the bar.
    EXPECT_EQ(bars->GetLabelAt(1), String("d9"));

    // A period above 0 replaces the calendar by groups of points. The first five candles form one
    // bar, with the high 19 + 2 = 21, and the single candle left over still gets a bar of its own.
    f->SetPeriod(5);
    ASSERT_EQ(bars->Count(), 2);
    EXPECT_EQ(bars->OpenValues()->ValueAt(1), 31);
    EXPECT_EQ(bars->HighValues()->ValueAt(0), 21);
}

TEST_F(FinancialTest, SampleChartsOfTheGallery)
{
    // Starting the units sets the series classes for sample charts, so it comes before any sample
    // is set up. The matching stop is at the end of the test.
    StartFinancialUnits();
    auto* chart = new TTestAxisPanel(&owner);
    source->SetParentChart(chart);
    source->FillWithSamples(20);

    // On-balance volume: a volume series and the output line join the candles.
    auto* obv = new TOBVFunction(&owner);
    obv->SetupSampleChart(chart);
    // The order on the chart is candles, volume, line, and the lookups by index below rely on it.
    ASSERT_EQ(chart->NumSeries(), 3);
    auto* volume = dynamic_cast<TVolumeSeries*>(chart->GetSeriesAt(1));
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Count(), 20);
    EXPECT_EQ(volume->Title(), String("Volume"));
    EXPECT_EQ(obv->Volume(), volume);
    TChartSeries* line = chart->GetSeriesAt(2);
    EXPECT_EQ(line->FunctionObject(), obv);
    EXPECT_EQ(line->Count(), 20);
    // Both must share an axis so that volume and its running sum appear in the same pane.
    EXPECT_EQ(volume->VertAxis(), line->VertAxis());

    // Compression: the second series makes way for candles on the right axis.
    auto* compress = new TCompressFunction(&owner);
    compress->SetupSampleChart(chart);
    // The function is asked for its output, because the sample replaces the series it was drawn
    // with; an older pointer or a chart index could name the wrong one.
    auto* bars = dynamic_cast<TCandleSeries*>(compress->OutputSeries());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->VertAxis(), aRightAxis);
    EXPECT_EQ(bars->DataSource(), source);
    EXPECT_GT(bars->Count(), 0);
    // Ending the left axis at 50 and starting the right one there gives each set of candles half
    // of the height without overlap.
    EXPECT_EQ(chart->LeftAxis()->EndPosition(), 50);
    EXPECT_EQ(chart->RightAxis()->StartPosition(), 50);

    // RSI: a 0 .. 100 percent pane.
    auto* out = new TFastLineSeries(&owner);
    out->SetParentChart(chart);
    while (chart->NumSeries() > 2) chart->GetSeriesAt(1)->Free();
    // Freeing a series also takes it off the chart, so removing index 1 until two are left keeps
    // the source candles at 0 and the newly added line at 1, which the next sample then uses as
    // its output.
    ASSERT_EQ(chart->GetSeriesAt(1), out);
    auto* rsi = new TRSIFunction(&owner);
    rsi->SetupSampleChart(chart);
    EXPECT_EQ(rsi->Period(), 10);
    EXPECT_EQ(out->VertAxis(), aRightAxis);
    EXPECT_EQ(chart->RightAxis()->AxisValuesFormat(), String("0%"));
    EXPECT_EQ(chart->RightAxis()->Maximum(), 100);
    StopFinancialUnits();
}

TEST(FinancialUnits, RegisterInOrderAndNameTheSampleClasses)
{
    // This test has no fixture, so it starts the chart engine itself and stops it last, after the
    // financial units that depend on it.
    StartChartEngine();
    TFinancialFunction probe(nullptr);
    // The probe is made before the units start and gives a candle class once they have. The class
    // is therefore looked up on each call and not fixed at construction.
    EXPECT_EQ(probe.PreferredSeriesClass(), nullptr);
    StartFinancialUnits();
    // The second start must not register the types again, and it calls for a second stop.
    StartFinancialUnits();  // counted
    // Collects the financial entries in registration order. An entry is named by its function
    // class, or by its series class where it has no function, which tells apart types that share a
    // series.
    std::vector<std::string> names;
    for (const auto& t : RegisteredSeriesTypes())
        if (t->GalleryPageText() == "Financial")
            names.push_back((t->FunctionClass ? t->FunctionClass : t->SeriesClass)->ClassName() + std::string(":") +
                            t->GetFlatDescription());
    EXPECT_EQ(names, (std::vector<std::string>{"TOBVFunction:On Balance Volume", "TSARFunction:SAR",
                                               "TPointFigureSeries:Point & Figure", "TCandleSeries:Candle",
                                               "TVolumeSeries:Volume", "TDarvasSeries:Darvas", "TADXFunction:ADX",
                                               "TATRFunction:ATR", "TRSIFunction:R.S.I.",
                                               "TCompressFunction:Compression"}));
    EXPECT_EQ(probe.PreferredSeriesClass(), &TCandleSeries::StaticClass());
    EXPECT_EQ(FinancialVolumeSeriesClass, &TVolumeSeries::StaticClass());
    // ADX has an editor of its own for its two lines, while ATR falls back to the general function
    // editor.
    EXPECT_EQ(EditorFormClassNameOfFunction(TADXFunction::StaticClass()), String("TADXFuncEditor"));
    EXPECT_EQ(EditorFormClassNameOfFunction(TATRFunction::StaticClass()), String("TZebFunctionEditor"));
    // The first stop only undoes the second start. After the next one no financial type may
    // remain, and the sample classes and texts must be empty again.
    StopFinancialUnits();
    StopFinancialUnits();
    int left = 0;
    for (const auto& t : RegisteredSeriesTypes()) left += t->GalleryPageText() == "Financial";
    EXPECT_EQ(left, 0);
    EXPECT_EQ(FinancialSampleSeriesClass, nullptr);
    EXPECT_TRUE(TxtSARFunction.empty());
    StopChartEngine();
}

}  // namespace
