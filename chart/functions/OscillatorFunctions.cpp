// Oscillator and band indicators. The averages run on plain series of the function that are
// never drawn; the extra lines follow the output before each refill and are emptied with it.
#include "chart/functions/OscillatorFunctions.h"

#include <cmath>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/functions/FunctionSeries.h"
#include "chart/functions/FunctionClasses.h"
#include "chart/functions/MovingAverages.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/classes/Published.h"

namespace {

// These are named arrays because a template argument, as TFunctionWithForm takes it, cannot point
// to a string literal.
constexpr char MACDForm[] = "TMACDFuncEditor";
constexpr char BollingerForm[] = "TBollingerFuncEditor";
constexpr char PVOForm[] = "TPVOFuncEditor";
constexpr char CCIForm[] = "TCCIFuncEditor";
constexpr char RVIForm[] = "TRVIFuncEditor";

constexpr TColor SignalColor = clGreen;
constexpr TColor HistogramColor = clRed;

void OutputRangeInPercent(TZebFunction& function, double low, double high)
{
    function.SplitVerticalAxes();
    // The axis is fetched after the split, so the range and the label format go to the axis the
    // output has by then. Without an output or an axis only the split takes place.
    if (TChartSeries* output = function.OutputSeries(); output && output->GetVertAxis()) {
        output->GetVertAxis()->ApplyRange(low, high);
        output->GetVertAxis()->SetAxisValuesFormat("0%");
    }
}

}  // namespace

TV_PUBLISHED_AS(TMACDFunction, TFunctionWithForm<MACDForm>)
{
    Prop("HistogramPen", &TMACDFunction::HistogramPen, &TMACDFunction::SetHistogramPen);
    Prop("MACDExpPen", &TMACDFunction::MACDExpPen, &TMACDFunction::SetMACDExpPen);
    Prop("MACDPen", &TMACDFunction::MACDPen, &TMACDFunction::SetMACDPen);
    // The 12.0 here and the 9 for Period3 repeat what the constructor gives the fast average and
    // the signal average; they have to change together.
    Prop("Period2", &TMACDFunction::Period2, &TMACDFunction::SetPeriod2, 12.0);
    Prop("Period3", &TMACDFunction::Period3, &TMACDFunction::SetPeriod3, 9);
}

TV_PUBLISHED_AS(TBollingerFunction, TFunctionWithForm<BollingerForm>)
{
    Prop("Deviation", &TBollingerFunction::Deviation, &TBollingerFunction::SetDeviation, 2.0);
    Prop("Exponential", &TBollingerFunction::Exponential, &TBollingerFunction::SetExponential, true);
    Prop("LowBandPen", &TBollingerFunction::LowBandPen, &TBollingerFunction::SetLowBandPen);
    Prop("UpperBandPen", &TBollingerFunction::UpperBandPen, &TBollingerFunction::SetUpperBandPen);
}

TV_PUBLISHED_AS(TStochasticFunction, TZebFunctionClass) {}

TV_PUBLISHED_AS(TPVOFunction, TFunctionWithForm<PVOForm>)
{
    Prop("Percentage", &TPVOFunction::Percentage, &TPVOFunction::SetPercentage, true);
    Prop("Period2", &TPVOFunction::Period2, &TPVOFunction::SetPeriod2, 26);
}

TV_PUBLISHED_AS(TCCIFunction, TFunctionWithForm<CCIForm>)
{
    Prop("Constant", &TCCIFunction::Constant, &TCCIFunction::SetConstant, 0.015);
}

TV_PUBLISHED_AS(TRVIFunction, TFunctionWithForm<RVIForm>)
{
    Prop("SignalPen", &TRVIFunction::SignalPen, &TRVIFunction::SetSignalPen);
}

// ---- MACD ----

TMACDFunction::TMACDFunction(TComponent* owner)
    : TZebMovingFunction(owner),
      fastSeries_(NewFunctionSeries(this, TExpMovAveFunction::StaticClass(), 12)),
      slowSeries_(NewFunctionSeries(this, TExpMovAveFunction::StaticClass(), 26)),
      signal_(OwnedSeries().Add(new TFastLineSeries(this))),
      histogram_(OwnedSeries().Add(new TVolumeSeries(this)))
{
    OneSource = true;
    // Period belongs to the slow average, Period2 to the fast one and Period3 to the signal line.
    // The output itself shows the fast average less the slow one.
    InitPeriod(26);
    signal_->SetSeriesColor(SignalColor);
    // The signal series is the owner passed to its average. The period is set before the average
    // is attached, so attaching already finds 9.
    signalAverage_ = new TExpMovAveFunction(signal_);
    signalAverage_->InitPeriod(9);
    signal_->AttachFunction(signalAverage_);
    histogram_->SetSeriesColor(HistogramColor);
    // The bars stand on 0, because the difference they show takes both signs.
    histogram_->SetUseYOrigin(true);
    histogram_->SetYOrigin(0);
}

// The fast period has no field of its own here; it is kept in the fast average's function object,
// which getter and setter both use.
double TMACDFunction::Period2() const { return fastSeries_->FunctionObject()->Period(); }

void TMACDFunction::SetPeriod2(double value)
{
    if (value == fastSeries_->FunctionObject()->Period()) return;
    if (!(value >= 0)) throw ChartException(TxtFunctionPeriodShouldBe0);  // NaN too
    // Periods from 0 up to 1 are stored as 1, so 0.5 reads back as 1. The recalculation is then
    // requested from this function, since the fast average is only a step on the way to its
    // output.
    fastSeries_->FunctionObject()->InitPeriod(value < 1 ? 1 : value);
    RequestRecalc();
}

// A fractional period reads as a whole number, with halves going to the even side: 8.5 gives 8 and
// 9.5 gives 10.
int TMACDFunction::Period3() const { return RoundHalfEven(signalAverage_->Period()); }
void TMACDFunction::SetPeriod3(int value) { signalAverage_->SetPeriod(value); }

// The MACD line is the output series itself, so without an output there is no pen to return and
// the setter has no effect.
TZebPen* TMACDFunction::MACDPen() const { return OutputSeries() ? OutputSeries()->Pen() : nullptr; }

void TMACDFunction::SetMACDPen(TZebPen* value)
{
    if (OutputSeries()) OutputSeries()->Pen()->Assign(value);
}

TZebPen* TMACDFunction::MACDExpPen() const { return signal_->Pen(); }
void TMACDFunction::SetMACDExpPen(TZebPen* value) { signal_->Pen()->Assign(value); }
TZebPen* TMACDFunction::HistogramPen() const { return histogram_->Pen(); }
void TMACDFunction::SetHistogramPen(TZebPen* value) { histogram_->Pen()->Assign(value); }

// The order is fixed: both averages, their difference into the output, the signal line from the
// finished output, then the histogram from those two. Each step reads points the one before has
// written. A source with fewer than two points leaves the output empty, and the later steps run on
// that.
void TMACDFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output) return;
    output->RemoveAllPoints();
    if (source->Count() > 1) {
        fastSeries_->FunctionObject()->RecomputeFrom(source);
        // The slow average takes over Period on each run, while the fast one keeps the period it
        // was given through SetPeriod2.
        slowSeries_->FunctionObject()->InitPeriod(Period());
        slowSeries_->FunctionObject()->RecomputeFrom(source);
        const TChartValueList& f = *fastSeries_->YValues();
        const TChartValueList& s = *slowSeries_->YValues();
        // One notification for the whole line, not one per point to the signal line.
        const TPointUpdateBlock block(*output);
        // Both averages write one point per source point, so equal indexes mean the same X. An
        // average that gave no points, as with a period of 0, ends the loop at once.
        for (int i = 0; i < source->Count() && i < f.Count() && i < s.Count(); ++i)
            output->InsertXY(IndependentX(*source, i), f.ValueAt(i) - s.ValueAt(i));
        // The averages are needed only for the difference, so their points are dropped here and
        // built again on the next run.
        fastSeries_->RemoveAllPoints();
        slowSeries_->RemoveAllPoints();
    }
    OwnedSeries().FollowOutput(*output);
    if (output->SeriesColor() == clWhite) output->SetSeriesColor(clBlue);
    // The signal line is the average of the MACD line, recalculated with it.
    signal_->SetDataSource(nullptr);
    // Taking the source off first makes this a change of source even when output was already set.
    // The update block on output ended with the branch above, so the average works on the complete
    // line.
    signal_->SetDataSource(output);
    // Only the histogram is filled below this point; the output and the signal line are finished
    // even when it is inactive.
    if (!histogram_->Active()) return;
    const TPointUpdateBlock block(*histogram_);
    histogram_->RemoveAllPoints();
    const TChartValueList& sy = *signal_->YValues();
    // Each bar is the MACD line less the signal line: 0.5 against 0.3 gives 0.2, and the sign
    // turns where the two lines cross.
    for (int i = 0; i < signal_->Count() && i < output->Count(); ++i)
        histogram_->InsertXY(signal_->XValues()->ValueAt(i), output->YValues()->ValueAt(i) - sy.ValueAt(i));
}

void TMACDFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebMovingFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
    // This comes after the split, so the signal line and the histogram follow the output as it
    // stands then.
    if (TChartSeries* output = OutputSeries()) OwnedSeries().FollowOutput(*output);
}

// ---- Bollinger bands ----

TBollingerFunction::TBollingerFunction(TComponent* owner)
    : TZebFunction(owner), lowBand_(OwnedSeries().Add(new TFastLineSeries(this)))
{
    // The output series serves as the upper band and lowBand_ as the lower one. The mean between
    // them is not drawn; it exists only while fillBand runs.
    OneSource = true;
    InitPeriod(10);
}

void TBollingerFunction::SetDeviation(double value) { Change(deviation_, value); }

void TBollingerFunction::SetExponential(bool value) { Change(exponential_, value); }

TZebPen* TBollingerFunction::UpperBandPen() const { return OutputSeries() ? OutputSeries()->Pen() : nullptr; }

void TBollingerFunction::SetUpperBandPen(TZebPen* value)
{
    if (OutputSeries()) OutputSeries()->Pen()->Assign(value);
}

TZebPen* TBollingerFunction::LowBandPen() const { return lowBand_->Pen(); }
void TBollingerFunction::SetLowBandPen(TZebPen* value) { lowBand_->Pen()->Assign(value); }

void TBollingerFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output) return;
    OwnedSeries().FollowOutput(*output);
    lowBand_->SetSeriesColor(output->SeriesColor());
    // The colour is copied to the lower band in any case, the pen only between series of the same
    // class. With a fast line as output, each run therefore replaces what SetLowBandPen assigned.
    if (&output->ClassType() == &lowBand_->ClassType()) lowBand_->Pen()->Assign(output->Pen());
    if (Period() <= 0) return;
    fillBand(source, *output, deviation_);
    // The sign of k chooses the side of the mean: with a deviation of 2, the output gets the mean
    // plus 2 s and the lower band the mean less 2 s.
    fillBand(source, *lowBand_, -deviation_);
}

// Writes one band, a point for each full window of P source points, at the X of the window's last
// point. The average is computed into a temporary series without an owner, which TOwnedPtr frees
// on return, so each band builds its own.
void TBollingerFunction::fillBand(TChartSeries* source, TChartSeries& target, double k)
{
    const double p = Period();
    const int P = RoundHalfEven(p);
    TOwnedPtr<TChartSeries> averages(NewFunctionSeries(
        nullptr, exponential_ ? TExpMovAveFunction::StaticClass() : TMovingAverageFunction::StaticClass(), p));
    const String& own = OutputSeries()->MandatoryValueList()->ValueSource();
    // If the output's list names a source list, that list supplies the values; otherwise the
    // source's mandatory list does. The average is given the same name, so that mean and deviation
    // describe the same values.
    const String name = own.empty() ? source->MandatoryValueList()->Name() : own;
    averages->MandatoryValueList()->SetValueSource(name);
    averages->FunctionObject()->RecomputeFrom(source);
    const TChartValueList& values = *source->FindValueList(name);
    const TChartValueList& mean = *averages->YValues();
    target.RemoveAllPoints();
    const TPointUpdateBlock block(target);
    // Here i is one past the window's last point. The first band point thus belongs to source
    // point P - 1, and a source shorter than P gives none.
    for (int i = P; i <= source->Count(); ++i) {
        // The average at the window's last point; none (a period rounding to 0, an exponential
        // average over one point) leaves the band point out.
        const int at = exponential_ ? i - 1 : i - P;
        // The two kinds of average are indexed differently. With P 10 and i 10, the exponential
        // one is read at 9, as it has a point for each source point, and the simple one at 0, its
        // first full window.
        if (P < 1 || at < 0 || at >= mean.Count()) continue;
        double sum = 0, squares = 0;
        for (int j = i - P; j < i; ++j) {
            const double v = values.ValueAt(j);
            sum += v;
            squares += v * v;
        }
        // This is the population variance taken from the two sums: 2, 4 and 6 give (3 * 56 - 144)
        // / 9, about 2.67, and s is about 1.63. With nearly equal values rounding can push it just
        // below 0, where the square root would be NaN, so such a result counts as 0.
        const double radicand = (p * squares - sum * sum) / (p * p);
        const double s = radicand > 0 ? std::sqrt(radicand) : 0;
        target.InsertXY(IndependentX(*source, i - 1), mean.ValueAt(at) + k * s);
    }
}

// ---- stochastic ----

TStochasticFunction::TStochasticFunction(TComponent* owner) : TZebMovingFunction(owner)
{
    OneSource = true;
    OwnValueLists = true;
    InitPeriod(1);
}

// Tells where the window's last value lies between the lowest low and the highest high of the
// window, in percent: low 10, high 20 and a last value of 17 give 70. The source must have lists
// under the two names looked up here.
double TStochasticFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    if (first == -1) first = 0, last = source->Count() - 1;
    if (last < first) return 0;
    const TChartValueList& lows = *source->FindValueList(TxtLow2);
    const TChartValueList& highs = *source->FindValueList(TxtHigh2);
    double low = lows.ValueAt(first), high = highs.ValueAt(first);
    for (int i = first + 1; i <= last; ++i) {
        low = std::min(low, lows.ValueAt(i));
        high = std::max(high, highs.ValueAt(i));
    }
    // A window without any range would divide by 0, so it reads as 0.
    if (low == high) return 0;
    const double close = SourceValueList(source)->ValueAt(last);
    return (close - low) / (high - low) * 100;
}

void TStochasticFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebMovingFunction::SetupSampleChart(chart);
    OutputRangeInPercent(*this, 0, 100);
}

// ---- percentage volume oscillator ----

TPVOFunction::TPVOFunction(TComponent* owner)
    : TZebFunction(owner),
      fastSeries_(NewFunctionSeries(this, TExpMovAveFunction::StaticClass(), 12)),
      slowSeries_(NewFunctionSeries(this, TExpMovAveFunction::StaticClass(), 26))
{
    OneSource = true;
    OwnValueLists = true;
    UsesPeriod = false;
    // Period sets the fast average here and Period2 the slow one, the other way round from
    // TMACDFunction.
    InitPeriod(12);
}

int TPVOFunction::Period2() const { return RoundHalfEven(slowSeries_->FunctionObject()->Period()); }

void TPVOFunction::SetPeriod2(int value)
{
    slowSeries_->FunctionObject()->SetPeriod(value);
    RequestRecalc();
}

void TPVOFunction::SetPercentage(bool value) { Change(percentage_, value); }

void TPVOFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output) return;
    output->RemoveAllPoints();
    // The output is already empty at this point, so a period of 0 or a source of one point leaves
    // no old line standing.
    if (Period() <= 0 || source->Count() < 2) return;
    fastSeries_->FunctionObject()->InitPeriod(Period());
    fastSeries_->FunctionObject()->RecomputeFrom(source);
    // The slow average already holds its period from SetPeriod2; only the fast one has to be
    // brought up to date before a run. Each average empties its own series first, so points from
    // the previous run do not mix in.
    slowSeries_->FunctionObject()->RecomputeFrom(source);
    const TChartValueList& fast = *fastSeries_->YValues();
    const TChartValueList& slow = *slowSeries_->YValues();
    for (int i = 0; i < source->Count() && i < fast.Count() && i < slow.Count(); ++i) {
        const double f = fast.ValueAt(i), s = slow.ValueAt(i);
        // In percentage mode the gap is measured against the fast average: 120 and 100 give 20 /
        // 120, written as about 16.67. A fast average of 0 cannot be a divisor, so the slow value
        // is used instead.
        const double r = !percentage_ ? f - s : f == 0 ? s : (f - s) / f;
        output->InsertXY(IndependentX(*source, i), r * 100);
    }
}

void TPVOFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputRangeInPercent(*this, -100, 100);
}

// ---- commodity channel index ----

TCCIFunction::TCCIFunction(TComponent* owner) : TFinancialFunction(owner)
{
    OneSource = true;
    OwnValueLists = true;
    UsesPeriod = true;
    InitPeriod(20);
}

void TCCIFunction::SetConstant(double value) { Change(constant_, value); }

// Measures how far the last price of each window lies from the window's mean, in units of the mean
// absolute deviation times the constant. A period that rounds below 1, or a source shorter than
// one window, leaves the output empty.
void TCCIFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output) return;
    output->RemoveAllPoints();
    const int P = RoundHalfEven(Period()), count = source->Count();
    if (P < 1 || count < P) return;
    std::vector<double> typical(static_cast<size_t>(count));
    // The cast yields null for a source that is not OHLC, and its mandatory value then stands for
    // the typical price.
    const auto* ohlc = dynamic_cast<const TOHLCSeries*>(source);
    for (int i = 0; i < count; ++i)
        typical[static_cast<size_t>(i)] =
            ohlc ? (ohlc->CloseValues()->ValueAt(i) + ohlc->HighValues()->ValueAt(i) + ohlc->LowValues()->ValueAt(i)) / 3
                 : source->MandatoryValueList()->ValueAt(i);
    // The constant is a divisor, so 0 is taken as 1.
    const double c = constant_ == 0 ? 1 : constant_;
    double windowSum = 0;
    for (int i = 0; i < count; ++i) {
        // The sum rolls along: it takes in the new price and drops the one P places back, so the
        // mean needs no inner loop. With P 3, step 3 drops price 0. The first index comes at i = P
        // - 1, when the window is full.
        windowSum += typical[static_cast<size_t>(i)];
        if (i >= P) windowSum -= typical[static_cast<size_t>(i - P)];
        if (i < P - 1) continue;
        const double a = windowSum / P;
        double md = 0;
        // The deviation has to be summed anew for each window, because the mean it refers to
        // moves. Prices 10, 12 and 17 have the mean 13 and the deviation 8 / 3; with a constant of
        // 0.015 the index is 4 / 0.04 = 100.
        for (int j = i - P + 1; j <= i; ++j) md += std::fabs(a - typical[static_cast<size_t>(j)]);
        md /= P;
        // Constant typical prices deviate by nothing: no index.
        if (md != 0) output->InsertXY(IndependentX(*source, i), (typical[static_cast<size_t>(i)] - a) / (md * c));
    }
}

void TCCIFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TFinancialFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
}

// ---- relative vigor index ----

TRVIFunction::TRVIFunction(TComponent* owner)
    : TFinancialFunction(owner), raw_(new TChartSeries(this)), signal_(OwnedSeries().Add(new TFastLineSeries(this)))
{
    OneSource = true;
    OwnValueLists = true;
    InitPeriod(10);
    signal_->SetSeriesColor(SignalColor);
    // The signal line is a 4-point average of the raw ratios, not of the smoothed output, so
    // Period does not affect it.
    auto* average = new TMovingAverageFunction(signal_);
    average->InitPeriod(4);
    signal_->AttachFunction(average);
    // This source is set once and stays, unlike in TMACDFunction; refilling raw_ is what renews
    // the signal line.
    signal_->SetDataSource(raw_);
}

TZebPen* TRVIFunction::SignalPen() const { return signal_->Pen(); }
void TRVIFunction::SetSignalPen(TZebPen* value) { signal_->Pen()->Assign(value); }

void TRVIFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output || Period() < 2 || !AcceptsSource(source)) return;
    OwnedSeries().FollowOutput(*output);
    if (source->Count() < Period()) return;
    // The cast checks nothing itself and relies on AcceptsSource above to have turned down a
    // source that is not OHLC.
    const auto& ohlc = static_cast<const TOHLCSeries&>(*source);
    {
        // The signal line averages the raw values once, when the bracket ends.
        const TPointUpdateBlock block(*raw_);
        raw_->RemoveAllPoints();
        for (int i = 0; i < source->Count(); ++i) {
            const double high = ohlc.HighValues()->ValueAt(i), low = ohlc.LowValues()->ValueAt(i);
            // The move from open to close as a share of the bar's range: open 10, high 14, low 9
            // and close 13 give 3 / 5 = 0.6, and a close below the open gives a negative value. A
            // bar without range counts as 0 instead of dividing by 0.
            const double vigor =
                high == low ? 0 : (ohlc.CloseValues()->ValueAt(i) - ohlc.OpenValues()->ValueAt(i)) / (high - low);
            raw_->InsertXY(IndependentX(*source, i), vigor);
        }
    }
    // This needs raw_ complete, so it follows the block that fills it. The averaged series is a
    // temporary, freed on return after its points are copied to the output with their own X.
    TOwnedPtr<TChartSeries> smoothed = ComputedSeries(*raw_, TMovingAverageFunction::StaticClass(), Period());
    for (int i = 0; i < smoothed->Count(); ++i)
        output->InsertXY(smoothed->XValues()->ValueAt(i), smoothed->YValues()->ValueAt(i));
}

void TRVIFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TFinancialFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
    // As with the MACD lines, the signal line follows only after the split, when the output has
    // its final axes.
    if (TChartSeries* output = OutputSeries()) OwnedSeries().FollowOutput(*output);
}
