/*
 * Computes five indicators from the open, high, low and close lists of a price series. On-balance
 * volume, SAR, ADX and ATR empty the output series in RecomputeFrom and fill it from running
 * values carried from point to point, so the points have to be taken in index order. RSI leaves
 * that walk to TZebMovingFunction and supplies the value of one window through ComputeOverRange.
 * ADX and ATR share TrueRange, and ADX fills two line series of its own beside the output.
 */
#include "chart/functions/FinancialFunctions.h"

#include <algorithm>
#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/functions/FunctionClasses.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/MathUtils.h"

namespace {
// Named arrays, because a string literal cannot be the argument of a const char* template
// parameter.
constexpr char OBVForm[] = "TOBVFuncEditor";
constexpr char SARForm[] = "TSARFuncEditor";
constexpr char ADXForm[] = "TADXFuncEditor";

// Unchecked cast: callers must know, through IsOHLCSeries or AcceptsSource, that the source is a
// TOHLCSeries.
const TOHLCSeries& Prices(const TChartSeries& source) { return static_cast<const TOHLCSeries&>(source); }
double H(const TOHLCSeries& s, int i) { return s.HighValues()->ValueAt(i); }
double L(const TOHLCSeries& s, int i) { return s.LowValues()->ValueAt(i); }
double O(const TOHLCSeries& s, int i) { return s.OpenValues()->ValueAt(i); }
double C(const TOHLCSeries& s, int i) { return s.CloseValues()->ValueAt(i); }
double DateX(const TOHLCSeries& s, int i) { return s.DateValues()->ValueAt(i); }
}  // namespace

TV_PUBLISHED_AS(TOBVFunction, TFunctionWithForm<OBVForm>)
{
    Prop("Period", &TOBVFunction::Period, &TOBVFunction::SetPeriod, 1.0);
    Prop("Volume", &TOBVFunction::Volume, &TOBVFunction::SetVolume);
}

TV_PUBLISHED_AS(TSARFunction, TFunctionWithForm<SARForm>)
{
    // The defaults repeat the initial values of accelerationFactor_ and maxStep_, so a change to
    // one belongs in both places.
    Prop("AccelerationFactor", &TSARFunction::AccelerationFactor, &TSARFunction::SetAccelerationFactor, 0.02);
    Prop("MaxStep", &TSARFunction::MaxStep, &TSARFunction::SetMaxStep, 0.2);
}

TV_PUBLISHED_AS(TADXFunction, TFunctionWithForm<ADXForm>)
{
    Prop("Period", &TADXFunction::Period, &TADXFunction::SetPeriod, 14.0);
    Prop("DownLinePen", &TADXFunction::DownLinePen, &TADXFunction::SetDownLinePen);
    Prop("UpLinePen", &TADXFunction::UpLinePen, &TADXFunction::SetUpLinePen);
}

TV_PUBLISHED_AS(TATRFunction, TZebFunctionClass)
{
    Prop("Period", &TATRFunction::Period, &TATRFunction::SetPeriod, 14.0);
}

TV_PUBLISHED_AS(TRSIFunction, TZebFunctionClass)
{
    PropEnum("Style", &TRSIFunction::Style, &TRSIFunction::SetStyle, rsiOpenClose, TRSIStyleNames);
}

// Takes the largest of the candle's own span and its distances from the previous close, so that a
// gap between candles counts as movement. High 12, low 10 and previous close 8 give max(2, 4, 2) =
// 4. Point 0 has no previous close and uses high minus low.
double TrueRange(const TChartSeries& source, int i)
{
    const TOHLCSeries& s = Prices(source);
    if (i == 0) return H(s, 0) - L(s, 0);
    const double previous = C(s, i - 1);
    return std::max({H(s, i) - L(s, i), std::fabs(H(s, i) - previous), std::fabs(L(s, i) - previous)});
}

// ---- on-balance volume ----

TOBVFunction::TOBVFunction(TComponent* owner) : TFinancialFunction(owner)
{
    InitPeriod(1);
    UsesPeriod = false;
    OneSource = true;
    OwnValueLists = true;
}

void TOBVFunction::SetVolume(TChartSeries* value)
{
    if (volume_ == value) return;
    // The old reference stops and the new one starts telling this object that it goes.
    if (volume_) volume_->RemoveFreeNotification(this);
    volume_ = value;
    if (volume_) volume_->FreeNotification(this);
    // Also requested for null, in which case RecomputeFrom leaves the output empty.
    RequestRecalc();
}

// Clears the pointer when the volume series goes, so that a later RecomputeFrom finds null and not
// a dangling reference.
void TOBVFunction::Notification(TComponent* component, TOperation operation)
{
    TFinancialFunction::Notification(component, operation);
    if (operation == opRemove && component == volume_) volume_ = nullptr;
}

// Adds a point's whole volume to the running total when its candle closes above its open and
// subtracts it otherwise, also when both are equal. The first point takes its volume as it is.
// Volumes 100, 50 and 30 with a rising second and a falling third candle give 100, 150 and 120.
void TOBVFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output) return;
    // Emptied before the checks, so that a lost volume series leaves no old points behind.
    output->RemoveAllPoints();
    if (!volume_ || !IsOHLCSeries(source)) return;
    const TOHLCSeries& s = Prices(*source);
    const TChartValueList& volumes = *volume_->MandatoryValueList();
    double last = 0;
    // Prices and volumes are paired by index, not by date, and the shorter list ends the loop.
    for (int i = 0; i < s.Count() && i < volumes.Count(); ++i) {
        double v = volumes[i];
        if (i > 0) v = C(s, i) > O(s, i) ? last + v : last - v;
        output->InsertXY(DateX(s, i), v);
        last = v;
    }
}

void TOBVFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    if (chart->NumSeries() > 1) chart->GetSeriesAt(1)->Free();
    if (chart->NumSeries() == 0 || !FinancialVolumeSeriesClass) return;
    TChartSeries* source = chart->GetSeriesAt(0);
    auto* volume = dynamic_cast<TChartSeries*>(FinancialVolumeSeriesClass->CreateInstance(chart->Owner()));
    if (!volume) return;
    volume->SetParentChart(chart);
    volume->FillWithSamples(source->Count());
    volume->SetTitle(TxtVolume);
    auto* line = new TFastLineSeries(chart->Owner());
    line->SetParentChart(chart);
    // Set before the line gets its function and source, so that a calculation started by those
    // calls already has the volumes.
    SetVolume(volume);
    line->AttachFunction(this);
    line->SetDataSource(source);
    SplitVerticalAxes();
    // Read after SplitVerticalAxes, so that the volume series gets the axis the line has by then.
    volume->SetVertAxis(line->VertAxis());
}

// ---- parabolic SAR ----

TSARFunction::TSARFunction(TComponent* owner) : TFinancialFunction(owner)
{
    UsesPeriod = false;
    OneSource = true;
}

void TSARFunction::SetAccelerationFactor(double value) { Change(accelerationFactor_, value); }

void TSARFunction::SetMaxStep(double value) { Change(maxStep_, value); }

std::vector<double> TSARFunction::CalcSAR(const TChartSeries& source) const
{
    const TOHLCSeries& s = Prices(source);
    const int n = s.Count();
    std::vector<double> sar(static_cast<size_t>(n));
    sar[0] = C(s, 0);
    sar[1] = H(s, 1);
    bool rising = true;
    double af = accelerationFactor_, epHigh = H(s, 0), epLow = L(s, 0);
    for (int i = 2; i < n; ++i) {
        double value = sar[i - 1] + af * ((rising ? epHigh : epLow) - sar[i - 1]);
        if (rising && L(s, i) < value) {
            rising = false;
            // epHigh still holds the top of the rise that ends here, so in the example above a low
            // of 9 puts the new stop at 20. The fall then starts with its own extreme and the
            // initial factor.
            value = epHigh;
            epLow = L(s, i);
            af = accelerationFactor_;
        } else if (!rising && H(s, i) > value) {
            rising = true;
            value = epLow;
            epHigh = H(s, i);
            af = accelerationFactor_;
        } else if (rising) {
            if (H(s, i) > epHigh) {
                epHigh = H(s, i);
                // Each new high speeds up the approach, up to maxStep_: with the defaults the
                // ninth new high brings 0.02 to 0.2.
                af = std::min(af + accelerationFactor_, maxStep_);
            }
            // In a rise the stop may not lie above the lows of the two points before; in a fall,
            // below, not under their highs.
            value = std::min({value, L(s, i - 1), L(s, i - 2)});
        } else {
            if (L(s, i) < epLow) {
                epLow = L(s, i);
                af = std::min(af + accelerationFactor_, maxStep_);
            }
            value = std::max({value, H(s, i - 1), H(s, i - 2)});
        }
        sar[static_cast<size_t>(i)] = value;
    }
    return sar;
}

void TSARFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output) return;
    output->RemoveAllPoints();
    if (!IsOHLCSeries(source) || source->Count() <= 2) return;
    const std::vector<double> sar = CalcSAR(*source);
    for (int i = 2; i < source->Count(); ++i)
        AddOutputPoint(source->YMandatory(), sar[static_cast<size_t>(i)], source->XValues()->ValueAt(i));
}

// ---- ADX ----

TADXFunction::TADXFunction(TComponent* owner)
    : TFinancialFunction(owner),
      down_(OwnedSeries().Add(new TFastLineSeries(this))),
      up_(OwnedSeries().Add(new TFastLineSeries(this)))
{
    InitPeriod(14);
    OneSource = true;
    OwnValueLists = true;
    down_->SetSeriesColor(clRed);
    up_->SetSeriesColor(clGreen);
}

TZebPen* TADXFunction::UpLinePen() const { return up_ ? up_->LinePen() : nullptr; }
void TADXFunction::SetUpLinePen(TZebPen* value)
{
    if (up_) up_->LinePen()->Assign(value);
}
TZebPen* TADXFunction::DownLinePen() const { return down_ ? down_->LinePen() : nullptr; }
void TADXFunction::SetDownLinePen(TZebPen* value)
{
    if (down_) down_->LinePen()->Assign(value);
}

// Smooths the true range and the directional movements over the period, turns them into +DI and
// -DI for the two owned lines, and averages their relative difference into the output. With period
// 14 the lines start at point 14 and the output at point 26.
void TADXFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || Period() < 2 || !AcceptsSource(source)) return;
    output->RemoveAllPoints();
    OwnedSeries().EmptyAll();
    OwnedSeries().FollowOutput(*output);
    // Lines freed with their chart are gone for good; nothing is drawn without them.
    if (!up_ || !down_) return;
    const TOHLCSeries& s = Prices(*source);
    const int n = s.Count();
    // With period 14 at least 28 points are needed; with fewer, the output and both lines stay
    // empty.
    if (2 * Period() > n) return;
    const int p = static_cast<int>(Round(Period()));
    std::vector<double> tr(static_cast<size_t>(n)), plusDM(static_cast<size_t>(n)), minusDM(static_cast<size_t>(n));
    for (int i = 1; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        tr[k] = TrueRange(s, i);
        const double up = H(s, i) - H(s, i - 1), down = L(s, i - 1) - L(s, i);
        // Only the larger move counts, and only if positive: up 3 and down 1 give 3 and 0, while
        // equal moves give 0 for both.
        plusDM[k] = up > down ? std::max(up, 0.0) : 0;
        minusDM[k] = down > up ? std::max(down, 0.0) : 0;
    }
    double sTR = 0, sPlus = 0, sMinus = 0;
    for (int i = 1; i <= p; ++i) {
        sTR += tr[static_cast<size_t>(i)];
        sPlus += plusDM[static_cast<size_t>(i)];
        sMinus += minusDM[static_cast<size_t>(i)];
    }
    std::vector<double> dx;
    dx.reserve(static_cast<size_t>(n - p));
    const TPointUpdateBlock upBlock(*up_), downBlock(*down_);
    for (int i = p; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        if (i > p) {
            // Drops one average share and adds the new value: with period 14, a sum of 28 and a
            // new range of 5 give 28 - 2 + 5 = 31.
            sTR = sTR - sTR / Period() + tr[k];
            sPlus = sPlus - sPlus / Period() + plusDM[k];
            sMinus = sMinus - sMinus / Period() + minusDM[k];
        }
        const double plusDI = 100 * sPlus / sTR, minusDI = 100 * sMinus / sTR;
        up_->InsertXY(DateX(s, i), plusDI);
        down_->InsertXY(DateX(s, i), minusDI);
        const double sum = plusDI + minusDI;
        // Two zero indicators would divide 0 by 0, so they count as 0. A +DI of 30 and a -DI of 10
        // give 20 * 100 / 40 = 50.
        dx.push_back(sum == 0 ? 0 : std::fabs(plusDI - minusDI) * 100 / sum);
    }
    // Element j - p of dx belongs to point j. With period 14 the first average covers points 14 to
    // 26, which are 13 values and match the divisor Period() - 1.
    const int start = static_cast<int>(Round(2 * Period() - 2));
    double adx = 0;
    for (int j = start; j < n; ++j) {
        if (j == start) {
            double sum = 0;
            for (int k = p; k <= j; ++k) sum += dx[static_cast<size_t>(k - p)];
            adx = sum / (Period() - 1);
        } else {
            adx = (dx[static_cast<size_t>(j - p)] + (Period() - 1) * adx) / Period();
        }
        output->InsertXY(DateX(s, j), adx);
    }
}

// Forgets a line that is being freed; RecomputeFrom and the pen methods test for the null this
// leaves.
void TADXFunction::Notification(TComponent* component, TOperation operation)
{
    TFinancialFunction::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == up_) up_ = nullptr;
    if (component == down_) down_ = nullptr;
}

void TADXFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TFinancialFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
    for (TFastLineSeries* line : {up_, down_})
        if (line) line->SetVertAxis(aRightAxis);
}

// ---- ATR ----

TATRFunction::TATRFunction(TComponent* owner) : TFinancialFunction(owner)
{
    InitPeriod(14);
    OneSource = true;
    OwnValueLists = true;
}

// Starts with the plain average of the first true ranges and then weighs the previous average with
// Period() - 1 against each new range. With period 3 and ranges 2, 4, 6 and 8, point 2 gets 12 / 3
// = 4 and point 3 gets (4 * 2 + 8) / 3 = 5.33.
void TATRFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || Period() < 1 || !AcceptsSource(source)) return;
    output->RemoveAllPoints();
    const TOHLCSeries& s = Prices(*source);
    const int n = s.Count();
    if (n < Period()) return;
    const int m = static_cast<int>(Round(Period())) - 1;
    double sum = 0;
    for (int j = 0; j < n; ++j) {
        if (j < m) {
            sum += TrueRange(s, j);
            continue;
        }
        // Up to point m sum is a total, afterwards an average, which has to become a weighted
        // total again before the new range is added.
        if (j > m) sum *= Period() - 1;
        sum = (sum + TrueRange(s, j)) / Period();
        output->InsertXY(DateX(s, j), sum);
    }
}

void TATRFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TFinancialFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
}

// ---- RSI ----

TRSIFunction::TRSIFunction(TComponent* owner) : TZebMovingFunction(owner)
{
    OneSource = true;
    OwnValueLists = true;
}

void TRSIFunction::SetStyle(TRSIStyle value) { Change(style_, value); }

void TRSIFunction::RecomputeFrom(TChartSeries* source)
{
    // Makes ComputeOverRange look the lists up again in each calculation, even when the source is
    // the same object as before.
    listsOf_ = nullptr;
    TZebMovingFunction::RecomputeFrom(source);
}

const TMetaClass* TRSIFunction::PreferredSeriesClass() const { return &TCandleSeries::StaticClass(); }

// Relates the rising to the falling amounts of one window: 30 against 10 gives 100 - 100 / (3 + 1)
// = 75. Dividing both by count does not change their ratio.
double TRSIFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    if (listsOf_ != source) {
        listsOf_ = source;
        close_ = source->FindValueList(TxtClose);
        open_ = source->FindValueList(TxtOpen);
    }
    const TChartValueList& close = *close_;
    const TChartValueList& open = *open_;
    const double count = last - first + 1;
    double up = 0, down = 0;
    if (style_ == rsiOpenClose) {
        // Adds the close itself, not the size of the candle; equal open and close count as up.
        for (int i = first; i <= last; ++i) (open[i] > close[i] ? down : up) += close[i];
    } else {
        // Starts one point later, so that the first change does not reach back before the window.
        for (int i = first + 1; i <= last; ++i) {
            const double d = close[i] - close[i - 1];
            if (d < 0)
                down -= d;
            else
                up += d;
        }
    }
    up /= count;
    down /= count;
    // Avoids a division by zero; a window in which no close changed also gives 100.
    if (down == 0) return 100;
    return std::clamp(100 - 100 / (std::fabs(up / down) + 1), 0.0, 100.0);
}

void TRSIFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebMovingFunction::SetupSampleChart(chart);
    SetPeriod(10);
    SplitVerticalAxes();
    if (TChartSeries* output = OutputSeries(); output && output->GetVertAxis()) {
        // The same limits that ComputeOverRange clamps its result to.
        output->GetVertAxis()->ApplyRange(0, 100);
        output->GetVertAxis()->SetAxisValuesFormat("0%");
    }
}
