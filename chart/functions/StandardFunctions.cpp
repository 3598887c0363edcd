/*
 * Computes the points of an output series from the values of other series, or from a handler. The
 * arithmetic, extreme, mean, median and mode classes supply a formula over a gathered array in
 * ComputeFromValues; median and mode also need that array sorted, which PutWorkValue sees to while
 * it is filled. High, low, average and Pareto override ComputeOverRange to work from the value
 * list itself. The handler-driven and subset functions replace RecomputeFrom and insert the output
 * points themselves. The SetupSampleChart methods let the base prepare the chart first and then
 * adjust it.
 */
#include "chart/functions/StandardFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/core/AxisPanel.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/AxisShapes.h"
#include "chart/functions/FunctionClasses.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/MathUtils.h"

namespace {
constexpr char AverageForm[] = "TAverageFuncEditor";
constexpr char CustomForm[] = "TCustomFunctionEditor";
constexpr char SubsetForm[] = "TSubsetFuncEditor";

// A null chart is accepted here, so the sample setups can pass on the pointer they were given.
void rightAxisFormat(TCustomAxisPanel* chart, const String& format)
{
    if (chart) chart->RightAxis()->SetAxisValuesFormat(format);
}
}  // namespace

TV_PUBLISHED_AS(TAddZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TManySeriesZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TSubtractZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TMultiplyZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TDivideZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(THighZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TLowZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TAverageZebFunction, TFunctionWithForm<AverageForm>) {}
// The 100 and 0.0 below equal the initial values of numPoints_ and startX_ in the class; change
// them together.
TV_PUBLISHED_AS(TCustomZebFunction, TFunctionWithForm<CustomForm>)
{
    Prop("NumPoints", &TCustomZebFunction::NumPoints, &TCustomZebFunction::SetNumPoints, 100);
    Prop("StartX", &TCustomZebFunction::StartX, &TCustomZebFunction::SetStartX, 0.0);
    Prop("OnCalculate", &TCustomZebFunction::OnCalculate, &TCustomZebFunction::SetOnCalculate);
}
TV_PUBLISHED_AS(TCustomSortedFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TMedianZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TModeZebFunction, TZebFunctionClass) {}
TV_PUBLISHED_AS(TSubsetZebFunction, TFunctionWithForm<SubsetForm>)
{
    Prop("StartValue", &TSubsetZebFunction::StartValue, &TSubsetZebFunction::SetStartValue, 0.0);
    Prop("EndValue", &TSubsetZebFunction::EndValue, &TSubsetZebFunction::SetEndValue, 0.0);
}
TV_PUBLISHED_AS(TParetoZebFunction, TZebFunctionClass)
{
    // The 1.0 matches the InitPeriod(1) in the constructor.
    Prop("Period", &TParetoZebFunction::Period, &TParetoZebFunction::SetPeriod, 1.0);
}

// ---- arithmetic ----

double TAddZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    double sum = 0;
    for (const double v : work) sum += v;
    return sum;
}

void TAddZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
}

double TSubtractZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    // Only the first value counts positively, so the order of the sources matters: 10, 3, 2 gives
    // 5. The front element may be read only after the empty check.
    if (work.empty()) return 0;
    double result = work.front();
    for (size_t i = 1; i < work.size(); ++i) result -= work[i];
    return result;
}

void TSubtractZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
}

double TMultiplyZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    // No values give 0 rather than the empty product 1.
    if (work.empty()) return 0;
    double result = work.front();
    for (size_t i = 1; i < work.size(); ++i) result *= work[i];
    return result;
}

void TMultiplyZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
    // Products can be far larger than their factors, hence an exponent format for the axis labels.
    rightAxisFormat(chart, "1E+1");
}

double TDivideZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    if (work.empty()) return 0;
    double result = work.front();
    for (size_t i = 1; i < work.size(); ++i)
        if (work[i] != 0) result /= work[i];
    return result;
}

void TDivideZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
}

// ---- extremes and mean ----

double THighZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    if (work.empty()) return 0;
    return *std::max_element(work.begin(), work.end());
}

double THighZebFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    // A first of -1 asks for the whole source. The list's own maximum can stand in only while null
    // points count, because it does not leave them out; otherwise the base gathers the values and
    // ends in ComputeFromValues.
    if (first == -1 && IncludeNulls()) return SourceValueList(source)->Highest();
    return TZebFunction::ComputeOverRange(source, first, last);
}

double TLowZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    if (work.empty()) return 0;
    return *std::min_element(work.begin(), work.end());
}

double TLowZebFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    if (first == -1 && IncludeNulls()) return SourceValueList(source)->Lowest();
    return TZebFunction::ComputeOverRange(source, first, last);
}

double TAverageZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    if (work.empty()) return 0;
    double sum = 0;
    for (const double v : work) sum += v;
    return sum / static_cast<double>(work.size());
}

double TAverageZebFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    if (first == -1 && IncludeNulls())
        return source->Count() > 0 ? SourceValueList(source)->Sum() / source->Count() : 0;
    return TZebFunction::ComputeOverRange(source, first, last);
}

// ---- y = f(x) ----

TCustomZebFunction::TCustomZebFunction(TComponent* owner) : TZebFunction(owner)
{
    // The points come from the handler, so the function can run without a source series;
    // RecomputeFrom ignores the one it is given.
    NeedsNoSource = true;
    InitPeriod(1);
}

void TCustomZebFunction::SetNumPoints(int value)
{
    // The check comes before the assignment, so a rejected value leaves the old count in place.
    CheckLimit(value, MaxCalculatedPoints);
    numPoints_ = value;
}

void TCustomZebFunction::RecomputeFrom(TChartSeries* source)
{
    (void)source;
    TChartSeries* output = OutputSeries();
    // Without a handler, or while suspended, the method leaves before the clearing below, so the
    // output keeps the points it has.
    if (!onCalculate_ || !output || Suspended()) return;
    output->RemoveAllPoints();
    // Both variables live outside the loop: y carries each result into the next call, starting
    // from 0, and x grows by Period. With StartX 0, Period 1 and 360 points, x runs from 0 to 359.
    double x = startX_, y = 0;
    for (int i = 0; i < numPoints_; ++i) {
        // Set before the call so that the handler can read CurrentX and CurrentIndex from the
        // sender.
        currentX_ = x;
        currentIndex_ = i;
        onCalculate_(this, x, y);
        // The calculated y always goes to the mandatory list; for an output whose mandatory values
        // are horizontal the two arguments change places.
        if (output->YMandatory())
            output->InsertXY(currentX_, y);
        else
            output->InsertXY(y, currentX_);
        x += Period();
    }
    currentIndex_ = -1;
}

namespace {
void sineCosineSquare(TCustomZebFunction*, double x, double& y)
{
    // x is taken in degrees, so 360 points one apart cover a full turn. The curve is 1 at x = 0, 2
    // at 45 and 0 at 135.
    const double radians = x * std::numbers::pi / 180;
    y = Sqr(std::sin(radians) + std::cos(radians));
}
}  // namespace

void TCustomZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    if (!chart) return;
    // Only a full chart has a title; a plain axis panel skips this line and gets the rest of the
    // setup.
    if (auto* full = dynamic_cast<TCustomChart*>(chart)) full->Title()->Lines()->SetText("y = Sqr(Sin(x) + Cos(x))");
    numPoints_ = 360;
    onCalculate_ = TCalculateEvent(&sineCosineSquare);
    RequestRecalc();
    TChartAxisTitle* vertical = chart->LeftAxis()->Title();
    vertical->SetCaption("Y");
    vertical->SetAngle(0);
    chart->BottomAxis()->Title()->SetCaption("X");
    // The first series plays no part in y = f(x), so it is hidden rather than left beside the
    // curve.
    if (chart->NumSeries() > 0) chart->GetSeriesAt(0)->SetActive(false);
}

// ---- median and mode ----

void TCustomSortedFunction::PutWorkValue(std::vector<double>& work, int position, double value)
{
    // One step of an insertion sort. The position is the number of values already stored, and
    // those must be in order: adding 3 at position 3 to 1, 3, 5 gives 1, 3, 3, 5.
    const auto stored = static_cast<size_t>(position);
    if (work.size() < stored + 1) work.resize(stored + 1);
    // Taken after the resize, which may move the array and make earlier iterators invalid.
    const auto end = work.begin() + static_cast<std::ptrdiff_t>(stored);
    // A NaN counts above every number, so that the numbers stay in order and equal ones together.
    const auto at = std::find_if(work.begin(), end, [value](double stored) {
        return stored > value || (std::isnan(stored) && !std::isnan(value));
    });
    // Shifts the larger entries up by one, working from the back so that none is overwritten
    // before it is moved.
    std::move_backward(at, end, end + 1);
    *at = value;
}

double TMedianZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    const size_t n = work.size();
    if (n == 0) return 0;
    // Relies on the ascending order kept by PutWorkValue. An odd count has one middle entry; an
    // even count takes the mean of the middle two, so 1, 2, 4, 9 gives 3.
    if (n % 2 == 1) return work[n / 2];
    return (work[n / 2 - 1] + work[n / 2]) * 0.5;
}

double TModeZebFunction::ComputeFromValues(const std::vector<double>& work)
{
    if (work.empty()) return 0;
    double best = work.front();
    size_t bestRun = 0;
    for (size_t i = 0; i < work.size();) {
        // A run holds at least its first entry: a NaN equals nothing, not even itself.
        size_t j = i + 1;
        while (j < work.size() && work[j] == work[i]) ++j;
        // The strict comparison keeps the earlier run on a tie, and as the array ascends that is
        // the smaller value: 1, 2, 2, 3, 3 gives 2.
        if (j - i > bestRun) {
            bestRun = j - i;
            best = work[i];
        }
        // Continues after the run, so the scan passes over the array once.
        i = j;
    }
    return best;
}

// ---- subset ----

TSubsetZebFunction::TSubsetZebFunction(TComponent* owner) : TZebFunction(owner) { UsesPeriod = false; }

void TSubsetZebFunction::SetStartValue(double value) { Change(startValue_, value); }

void TSubsetZebFunction::SetEndValue(double value) { Change(endValue_, value); }

void TSubsetZebFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output || Suspended()) return;
    output->RemoveAllPoints();
    // The named list must match exactly, unlike the base's choice of list.
    TChartValueList* values = source->MandatoryValueList();
    // An empty name, or one that no list bears, leaves the source's mandatory list chosen above.
    // The first list with a matching name wins.
    if (const String& name = output->MandatoryValueList()->ValueSource(); !name.empty()) {
        for (int i = 0; i < source->ValueLists().Count(); ++i)
            if (source->ValueLists().ValueListAt(i)->Name() == name) {
                values = source->ValueLists().ValueListAt(i);
                break;
            }
    }
    const TChartValueList* xs = source->IndependentValueList();
    for (int i = 0; i < source->Count(); ++i) {
        const double x = xs->ValueAt(i);
        // Both limits belong to the range. With the start above the end, no numeric X passes and
        // the output stays empty.
        if (x < startValue_ || x > endValue_) continue;
        if (output->YMandatory())
            output->InsertXY(x, values->ValueAt(i));
        else
            output->InsertXY(values->ValueAt(i), x);
    }
}

void TSubsetZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    TChartSeries* output = OutputSeries();
    if (!output) return;
    if (TComponent* src = output->DataSource())
        if (auto* source = dynamic_cast<TChartSeries*>(src)) {
            const int n = source->Count();
            // The middle half by point count: 20 points give the limits 5 and 15. They are
            // compared with X values, so this fits a source whose X values number its points from
            // 0.
            startValue_ = static_cast<double>(Round(n * 0.25));
            endValue_ = static_cast<double>(Round(n * 0.75));
        }
    // The limits were assigned directly, so this one request applies both.
    RequestRecalc();
}

// ---- Pareto ----

TParetoZebFunction::TParetoZebFunction(TComponent* owner) : TZebFunction(owner) { InitPeriod(1); }

double TParetoZebFunction::ComputeOverRange(TChartSeries* source, int first, int last)
{
    (void)last;
    TChartValueList* values = SourceValueList(source);
    const double total = values->AbsSum();
    // Returning here keeps the division below away from a zero total.
    if (total == 0 || first < 0) return 0;
    // The window walk asks for first = 0, 1, 2, ...: the running sum goes on instead of starting
    // again, adding in the same order.
    if (values != runningList_ || first != runningFirst_ + 1) {
        runningSum_ = 0;
        runningFirst_ = -1;
    }
    for (int i = runningFirst_ + 1; i <= first; ++i) runningSum_ += std::fabs(values->ValueAt(i));
    runningList_ = values;
    runningFirst_ = first;
    // Absolute values are used in both sums, so the curve never falls: 5, -3, 2 gives 50, 80, 100.
    return runningSum_ * 100 / total;
}

void TParetoZebFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
    rightAxisFormat(chart, "0%");
    if (!chart || chart->NumSeries() == 0) return;
    TChartSeries* first = chart->GetSeriesAt(0);
    // If no bar type is registered under this name, the series keeps its class and is still
    // sorted.
    if (const TMetaClass* bars = RegisteredSeriesTypes().FindSeriesClassByName("TBarSeries"))
        ConvertSeriesClass(first, *bars);
    // X must give up its own order for the points to be arranged by Y. Descending values make the
    // curve steepest at its start: 2, 5, 3 becomes 5, 3, 2 and yields 50, 80, 100. The order is
    // set before SortPoints, which sorts by it.
    first->XValues()->SetOrder(loNone);
    first->YValues()->SetOrder(loDescending);
    first->YValues()->SortPoints();
}
