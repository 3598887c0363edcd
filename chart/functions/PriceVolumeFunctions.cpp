// Price-volume and trend indicators. Temporary series carry the averages a calculation needs and
// go with it; the extra lines follow the output before each refill and are emptied with it.
#include "chart/functions/PriceVolumeFunctions.h"

#include <cmath>

#include "chart/canvas/ZebPen.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ZebProCo.h"
#include "chart/functions/FunctionSeries.h"
#include "chart/functions/FunctionClasses.h"
#include "chart/functions/MovingAverages.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/OHLCSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/classes/Published.h"

namespace {

constexpr char CLVForm[] = "TCLVFuncEditor";
constexpr char MoneyFlowForm[] = "TMoneyFlowFuncEditor";
constexpr char AlligatorForm[] = "TAlligatorFuncEditor";

// (high + low) / 2 per point of an OHLC source, else its main values, at the source's X.
TOwnedPtr<TChartSeries> MedianPrices(TChartSeries& source)
{
    // The series is created without an owner, so the owned pointer alone deletes it and the caller
    // decides how long it lives.
    TOwnedPtr<TChartSeries> median(new TChartSeries(nullptr));
    const auto* ohlc = dynamic_cast<const TOHLCSeries*>(&source);
    // A bar with high 12 and low 8 gives 10. One point is inserted per source point, so averages
    // built on the result can be matched back to the source by X.
    for (int i = 0; i < source.Count(); ++i)
        median->InsertXY(IndependentX(source, i),
                         ohlc ? (ohlc->HighValues()->ValueAt(i) + ohlc->LowValues()->ValueAt(i)) / 2
                              : source.MandatoryValueList()->ValueAt(i));
    return median;
}

// The price indicators read their own lists of one source.
void OneSourceOwnLists(TZebFunction& function, double period)
{
    function.OneSource = true;
    function.OwnValueLists = true;
    function.InitPeriod(period);
}

// A bar output starts green; a volume series draws its bars from zero.
void GreenBars(TChartSeries& output)
{
    output.SetSeriesColor(clGreen);
    // The output may be of another series class; then only its colour is set, as the origin
    // settings are reached through TVolumeSeries.
    if (auto* volume = dynamic_cast<TVolumeSeries*>(&output)) {
        volume->SetUseYOrigin(true);
        volume->SetYOrigin(0);
    }
}

// Red when the bar falls against the last one (by magnitude), green when it rises; the second
// bar decides the first one's colour too.
void AddColouredBar(TChartSeries& target, double x, double value, bool magnitude)
{
    // With magnitude set, bars drawn below zero compare by length: going from -1 to -3 counts as a
    // rise and gives green.
    const auto size = [magnitude](double v) { return magnitude ? std::fabs(v) : v; };
    const int count = target.Count();
    // The first bar has nothing to compare with and takes the series colour until the second bar
    // arrives. Callers insert in source order, because each bar is compared with the last entry.
    TColor color = target.SeriesColor();
    if (count >= 2) {
        color = size(value) <= size(target.YValues()->LastEntry()) ? clRed : clGreen;
    } else if (count == 1) {
        // With first bar 3 and second bar 1, 3 > 1 makes both red. With 1 and then 3, both are
        // green.
        color = size(target.YValues()->FirstEntry()) > size(value) ? clRed : clGreen;
        target.SetPointColor(0, color);
    }
    target.InsertXY(x, value, String(), color);
}

// Sample charts of the bar oscillators: a volume series in place of the second series carries
// the function, fed by the first.
void VolumeSampleOutput(TZebFunction& function, TCustomAxisPanel* chart)
{
    if (!chart || chart->NumSeries() == 0) return;
    // The old second series goes before the new one is made, so the sample keeps the price series
    // at index 0 as the data source. With a single series nothing is freed.
    if (chart->NumSeries() >= 2) chart->GetSeriesAt(1)->Free();
    TChartSeries* output = MakeSeriesOfClass(chart->Owner(), chart, TVolumeSeries::StaticClass());
    output->AttachFunction(&function);
    output->SetDataSource(chart->GetSeriesAt(0));
    function.SplitVerticalAxes();
}

}  // namespace

TV_PUBLISHED_AS(TCLVFunction, TFunctionWithForm<CLVForm>)
{
    // The default given here equals the initial value of accumulate_ in the header; change the two
    // together.
    Prop("Accumulate", &TCLVFunction::Accumulate, &TCLVFunction::SetAccumulate, true);
    Prop("Volume", &TCLVFunction::Volume, &TCLVFunction::SetVolume);
}

TV_PUBLISHED_AS(TMoneyFlowFunction, TFunctionWithForm<MoneyFlowForm>)
{
    Prop("AreaPen", &TMoneyFlowFunction::AreaPen, &TMoneyFlowFunction::SetAreaPen);
    // The style and colour defaults repeat the initial values of cmfStyle_, downColor_ and
    // upColor_, so a change to one side needs the other. The style is published through
    // TCMFStyleNames.
    PropEnum("CMFStyle", &TMoneyFlowFunction::CMFStyle, &TMoneyFlowFunction::SetCMFStyle, cmfLine, TCMFStyleNames);
    PropColor("DownColor", &TMoneyFlowFunction::DownColor, &TMoneyFlowFunction::SetDownColor,
              clRed);
    Prop("HistogramPen", &TMoneyFlowFunction::HistogramPen, &TMoneyFlowFunction::SetHistogramPen);
    PropColor("UpColor", &TMoneyFlowFunction::UpColor, &TMoneyFlowFunction::SetUpColor,
              clGreen);
}

// AO and AC publish no properties of their own and share one editor form, while the gator below is
// registered without a form.
TV_PUBLISHED_AS(TAOFunction, TFunctionWithForm<RMSForm>) {}
TV_PUBLISHED_AS(TACFunction, TFunctionWithForm<RMSForm>) {}

TV_PUBLISHED_AS(TAlligatorFunction, TFunctionWithForm<AlligatorForm>)
{
    Prop("LipsPen", &TAlligatorFunction::LipsPen, &TAlligatorFunction::SetLipsPen);
    Prop("TeethPen", &TAlligatorFunction::TeethPen, &TAlligatorFunction::SetTeethPen);
}

TV_PUBLISHED_AS(TGatorFunction, TZebFunctionClass) {}

// ---- close location value ----

TCLVFunction::TCLVFunction(TComponent* owner) : TFinancialFunction(owner)
{
    // Each value comes from a single bar plus the running total, so the period is set to 1 and
    // marked as unused.
    OneSourceOwnLists(*this, 1);
    UsesPeriod = false;
}

void TCLVFunction::SetAccumulate(bool value) { Change(accumulate_, value); }

void TCLVFunction::SetVolume(TChartSeries* value)
{
    // Setting the same series again returns early, which avoids a needless recalculation and a
    // second round of notification calls. Null is accepted and detaches the volumes.
    if (volume_ == value) return;
    // The old reference stops and the new one starts telling this object that it goes.
    if (volume_) volume_->RemoveFreeNotification(this);
    volume_ = value;
    if (volume_) volume_->FreeNotification(this);
    RequestRecalc();
}

void TCLVFunction::Notification(TComponent* component, TOperation operation)
{
    // The volume series is not owned here and may be freed first. Clearing the pointer keeps
    // RecomputeFrom from reading a deleted series; the value then falls back to the unweighted
    // close location.
    TFinancialFunction::Notification(component, operation);
    if (operation == opRemove && component == volume_) volume_ = nullptr;
}

double TCLVFunction::CloseLocation(const TOHLCSeries& source, int index)
{
    // With high 12, low 8 and close 11 the result is (3 - 1) / 4 = 0.5. A close at the high gives
    // 1, one at the low gives -1 and one in the middle 0. The equality test comes first because a
    // bar without range would divide by zero.
    const double high = source.HighValues()->ValueAt(index), low = source.LowValues()->ValueAt(index);
    const double close = source.CloseValues()->ValueAt(index);
    return high == low ? 1 : ((close - low) - (high - close)) / (high - low);
}

void TCLVFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    const auto* ohlc = dynamic_cast<const TOHLCSeries*>(source);
    // A source that is not an OHLC series leaves the output untouched, since high, low and close
    // are all needed.
    if (!ohlc || !output) return;
    output->RemoveAllPoints();
    for (int i = 0; i < ohlc->Count(); ++i) {
        double e = CloseLocation(*ohlc, i);
        // Bars beyond the end of the volume series keep a weight of 1 instead of being skipped.
        if (volume_ && i < volume_->Count()) e *= volume_->MandatoryValueList()->ValueAt(i);
        // The last output entry is the running total so far. Bar values 0.5, -1 and 1 are stored
        // as 0.5, -0.5 and 0.5. The first bar starts the total afresh.
        if (accumulate_ && i > 0) e += output->MandatoryValueList()->LastEntry();
        output->InsertXY(IndependentX(*ohlc, i), e);
    }
}

void TCLVFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TFinancialFunction::SetupSampleChart(chart);
    SplitVerticalAxes();
}

// ---- money flow ----

TMoneyFlowFunction::TMoneyFlowFunction(TComponent* owner)
    : TCLVFunction(owner),
      volumeLine_(OwnedSeries().Add(new TVolumeSeries(this))),
      area_(OwnedSeries().Add(new TAreaSeries(this))),
      histogram_(OwnedSeries().Add(new THistogramSeries(this)))
{
    SetAccumulate(false);
    // This replaces the period of 1 set by the base constructor; RecomputeFrom uses it as the
    // length of its summing window.
    InitPeriod(21);
    area_->AreaLinesPen()->SetVisible(false);
    volumeLine_->SetUseYOrigin(true);
    area_->SetUseYOrigin(true);
    histogram_->SetUseYOrigin(true);
    // The casts are needed because a braced list in a range loop must have one element type.
    // Colouring each point goes with the up and down colours that RecomputeFrom passes per point.
    for (TChartSeries* s : {static_cast<TChartSeries*>(volumeLine_), static_cast<TChartSeries*>(area_),
                            static_cast<TChartSeries*>(histogram_)})
        s->SetColorEachPoint(true);
}

void TMoneyFlowFunction::SetCMFStyle(TCMFStyle value) { Change(cmfStyle_, value); }

void TMoneyFlowFunction::SetUpColor(TColor value) { Change(upColor_, value); }

void TMoneyFlowFunction::SetDownColor(TColor value) { Change(downColor_, value); }

// The pens belong to the owned series. The setters therefore assign into the existing pen and
// leave the caller's object with the caller.
TZebPen* TMoneyFlowFunction::AreaPen() const { return area_->Pen(); }
void TMoneyFlowFunction::SetAreaPen(TZebPen* value) { area_->Pen()->Assign(value); }
TZebPen* TMoneyFlowFunction::HistogramPen() const { return histogram_->Pen(); }
void TMoneyFlowFunction::SetHistogramPen(TZebPen* value) { histogram_->Pen()->Assign(value); }

void TMoneyFlowFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    const auto* ohlc = dynamic_cast<const TOHLCSeries*>(source);
    TChartSeries* volume = Volume();
    // Unlike the base class, this calculation needs a volume series and produces nothing without
    // one.
    if (!volume || !ohlc || !output) return;
    const int span = RoundHalfEven(Period()), volumes = volume->Count();
    const TChartValueList& v = *volume->MandatoryValueList();
    for (int i = 0; i < ohlc->Count(); ++i) {
        double a = 0, b = 0;
        // The window runs from i - span through i and is cut off at the first bar, so early points
        // are summed over fewer bars.
        for (int j = std::max(i - span, 0); j <= i; ++j) {
            const double clv = CloseLocation(*ohlc, j);
            // With close locations 0.5 and 1 and volumes 100 and 300, a is 50 + 300 = 350 and b is
            // 400, giving 0.875. Bars without a volume add their plain close location to a and
            // nothing to b.
            a += j < volumes ? clv * v.ValueAt(j) : clv;
            if (j < volumes) b += v.ValueAt(j);
        }
        // When the window holds no volume the plain sum is stored, which avoids dividing by zero.
        output->InsertXY(IndependentX(*ohlc, i), b == 0 ? a : a / b);
    }
    // The casts give the conditional expression a common type. The line style has no extra series
    // and yields null, which means that the output itself is drawn.
    TChartSeries* chosen = cmfStyle_ == cmfArea     ? static_cast<TChartSeries*>(area_)
                           : cmfStyle_ == cmfVolume ? static_cast<TChartSeries*>(volumeLine_)
                           : cmfStyle_ == cmfHistogram ? static_cast<TChartSeries*>(histogram_)
                                                       : nullptr;
    // Only one of the output and the three extra series is active at a time. The output still
    // holds the values when it is inactive, and the chosen series is filled from it below.
    output->SetActive(chosen == nullptr);
    for (int k = 0; k < OwnedSeries().Count(); ++k) OwnedSeries().At(k)->SetActive(OwnedSeries().At(k) == chosen);
    if (!chosen) return;
    FollowOutputSeries(*chosen, *output, true);
    const TPointUpdateBlock block(*chosen);
    chosen->RemoveAllPoints();
    for (int i = 0; i < output->Count(); ++i) {
        const double y = output->YValues()->ValueAt(i);
        // The sign picks the colour, and a value of exactly 0 counts as up.
        chosen->InsertXY(output->XValues()->ValueAt(i), y, output->GetPointLabel(i), y >= 0 ? upColor_ : downColor_);
    }
}

void TMoneyFlowFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    if (!chart || chart->NumSeries() == 0) return;
    TChartSeries* prices = chart->GetSeriesAt(0);
    if (chart->NumSeries() >= 2) chart->GetSeriesAt(1)->Free();
    TChartSeries* volumes = MakeSeriesOfClass(chart->Owner(), chart, TVolumeSeries::StaticClass());
    volumes->SetTitle(TxtVolume2);
    // As many volumes as prices are generated because the two are matched by index.
    volumes->FillWithSamples(prices->Count());
    TChartSeries* output = MakeSeriesOfClass(chart->Owner(), chart, TFastLineSeries::StaticClass());
    output->SetVertAxis(aRightAxis);
    // The left axis ends where the right one starts, so prices and money flow occupy separate
    // parts of the chart height.
    chart->LeftAxis()->SetEndPosition(70);
    chart->RightAxis()->SetStartPosition(70);
    // The volumes are set before the function is attached and gets its source, since RecomputeFrom
    // returns early without them.
    SetVolume(volumes);
    output->AttachFunction(this);
    output->SetDataSource(prices);
    OwnedSeries().FollowOutput(*output, true);
}

// ---- awesome and accelerator/decelerator oscillators ----

TAOFunction::TAOFunction(TComponent* owner) : TFinancialFunction(owner) { OneSourceOwnLists(*this, 1); }

void TAOFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || !source || Period() < 1 || !AcceptsSource(source)) return;
    GreenBars(*output);
    // The slow average spans 34 points, so a shorter source gives no bars. The colours are set
    // before this test and apply even then.
    if (source->Count() < 34) return;
    TOwnedPtr<TChartSeries> median = MedianPrices(*source);
    TOwnedPtr<TChartSeries> fast = ComputedSeries(*median, TMovingAverageFunction::StaticClass(), 5);
    TOwnedPtr<TChartSeries> slow = ComputedSeries(*median, TMovingAverageFunction::StaticClass(), 34);
    for (int i = 0; i < source->Count(); ++i) {
        const double x = IndependentX(*source, i);
        // The averages need not have a point at every source X, so they are joined by X instead of
        // by index. A bar is added only where both have one: a fast value of 10.5 and a slow value
        // of 10 give 0.5.
        const int f = fast->XValues()->IndexOfValue(x), s = slow->XValues()->IndexOfValue(x);
        if (f >= 0 && s >= 0)
            AddColouredBar(*output, x, fast->YValues()->ValueAt(f) - slow->YValues()->ValueAt(s), false);
    }
}

void TAOFunction::SetupSampleChart(TCustomAxisPanel* chart) { VolumeSampleOutput(*this, chart); }

TACFunction::TACFunction(TComponent* owner) : TFinancialFunction(owner) { OneSourceOwnLists(*this, 1); }

void TACFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || !source || Period() < 1 || !AcceptsSource(source)) return;
    GreenBars(*output);
    if (source->Count() < 34) return;
    // The source goes in unchanged because TAOFunction takes the median prices itself. The period
    // must be at least 1, as that function returns early below it.
    TOwnedPtr<TChartSeries> ao = ComputedSeries(*source, TAOFunction::StaticClass(), 1);
    TOwnedPtr<TChartSeries> average = ComputedSeries(*ao, TMovingAverageFunction::StaticClass(), 5);
    for (int i = 0; i < source->Count(); ++i) {
        const double x = IndependentX(*source, i);
        const int a = ao->XValues()->IndexOfValue(x), m = average->XValues()->IndexOfValue(x);
        // The bar is the oscillator minus its own 5-point average, so it is positive while the
        // oscillator runs above its recent mean.
        if (a >= 0 && m >= 0)
            AddColouredBar(*output, x, ao->YValues()->ValueAt(a) - average->YValues()->ValueAt(m), false);
    }
}

void TACFunction::SetupSampleChart(TCustomAxisPanel* chart) { VolumeSampleOutput(*this, chart); }

// ---- alligator ----

TAlligatorFunction::TAlligatorFunction(TComponent* owner)
    : TFinancialFunction(owner),
      teeth_(OwnedSeries().Add(new TFastLineSeries(this))),
      lips_(OwnedSeries().Add(new TFastLineSeries(this)))
{
    // The period stays 0 because the three lengths are fixed in RecomputeFrom.
    OneSourceOwnLists(*this, 0);
    teeth_->SetSeriesColor(clRed);
    lips_->SetSeriesColor(clGreen);
}

TZebPen* TAlligatorFunction::TeethPen() const { return teeth_->Pen(); }
void TAlligatorFunction::SetTeethPen(TZebPen* value) { teeth_->Pen()->Assign(value); }
TZebPen* TAlligatorFunction::LipsPen() const { return lips_->Pen(); }
void TAlligatorFunction::SetLipsPen(TZebPen* value) { lips_->Pen()->Assign(value); }

void TAlligatorFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || !source) return;
    output->SetSeriesColor(clBlue);
    if (source->Count() < 13) return;
    TOwnedPtr<TChartSeries> median = MedianPrices(*source);
    // The shift is added to X, in axis units and not in points: a jaw value computed at X 20 is
    // drawn at 28. Emptying the target first keeps a recalculation from adding a second copy of
    // the line.
    const auto line = [&median](TChartSeries& target, double length, double shift) {
        target.RemoveAllPoints();
        TOwnedPtr<TChartSeries> smoothed = ComputedSeries(*median, TSmoothedMovAvgFunction::StaticClass(), length);
        for (int i = 0; i < smoothed->Count(); ++i)
            target.InsertXY(smoothed->XValues()->ValueAt(i) + shift, smoothed->YValues()->ValueAt(i));
    };
    // The output carries the longest and furthest shifted line. The extra series follow it before
    // their own points are filled in.
    line(*output, 13, 8);
    OwnedSeries().FollowOutput(*output);
    line(*teeth_, 8, 5);
    line(*lips_, 5, 3);
}

// ---- gator ----

TGatorFunction::TGatorFunction(TComponent* owner)
    : TFinancialFunction(owner), lower_(OwnedSeries().Add(new TVolumeSeries(this)))
{
    OneSourceOwnLists(*this, 0);
}

void TGatorFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!output || !source) return;
    GreenBars(*output);
    FollowOutputSeries(*lower_, *output, true);
    GreenBars(*lower_);
    if (source->Count() < 13) return;
    // The computed series is the alligator's output, and its function object holds the other two
    // lines. It must stay alive through the loop, because teeth and lips refer to series of that
    // function.
    TOwnedPtr<TChartSeries> jaw = ComputedSeries(*source, TAlligatorFunction::StaticClass(), 0);
    // The unchecked cast relies on the class passed to ComputedSeries just above; change both
    // together.
    const auto* alligator = static_cast<const TAlligatorFunction*>(jaw->FunctionObject());
    const TChartSeries& teeth = *alligator->Teeth();
    const TChartSeries& lips = *alligator->Lips();
    // The three lines are paired by index.
    for (int q = 0; q < jaw->Count() && q < teeth.Count() && q < lips.Count(); ++q) {
        const double x = jaw->XValues()->ValueAt(q);
        const double j = jaw->YValues()->ValueAt(q), t = teeth.YValues()->ValueAt(q), l = lips.YValues()->ValueAt(q);
        // Line values 10, 12 and 11 give an upper bar of 2 and a lower bar of -1. The lower one is
        // negated to hang below zero, so colours must compare magnitudes.
        AddColouredBar(*output, x, std::fabs(j - t), true);
        AddColouredBar(*lower_, x, -std::fabs(t - l), true);
    }
}

void TGatorFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    VolumeSampleOutput(*this, chart);
    // The output exists only if the sample chart had a series to feed it, hence the test.
    if (TChartSeries* output = OutputSeries()) FollowOutputSeries(*lower_, *output, true);
}
