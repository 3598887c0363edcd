/*
 * Turns the values of one source series into bin counts. A recalculation takes the lowest and
 * highest value as limits, places each value in a bin, sums the bins up if asked, and hands the
 * output all points in one call. The setters pass new values through Change, and RecomputeFrom
 * reads the fields afresh on each run. A missing series, suspension or an empty source ends the
 * run before the output is emptied.
 */
#include "chart/functions/HistogramFunction.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chart/core/ChartSeries.h"
#include "chart/functions/FunctionClasses.h"
#include "platform/classes/Published.h"
#include "platform/classes/RangeError.h"
#include "platform/rtl/MathUtils.h"

TV_PUBLISHED_AS(THistogramFunction, TZebFunctionClass)
{
    Prop("NumBins", &THistogramFunction::NumBins, &THistogramFunction::SetNumBins, 20);
    Prop("Cumulative", &THistogramFunction::Cumulative, &THistogramFunction::SetCumulative, false);
    Prop("IncludeNulls", &THistogramFunction::IncludeNulls, &THistogramFunction::SetIncludeNulls, true);
    PropEnum("DataStyle", &THistogramFunction::DataStyle, &THistogramFunction::SetDataStyle, hdsTruncate,
             TDataStyleNames);
}

THistogramFunction::THistogramFunction(TComponent* owner) : TZebFunction(owner)
{
    UsesPeriod = false;
    OneSource = true;
    InitPeriod(1);
}

void THistogramFunction::SetNumBins(int value)
{
    // The limit is tested on the value as given; only then is it raised to at least 1, so 0 and -5
    // both become 1. RecomputeFrom divides by this number.
    CheckLimit(value, MaxHistogramBins);
    value = std::max(value, 1);
    Change(numBins_, value);
}

void THistogramFunction::SetCumulative(bool value) { Change(cumulative_, value); }

void THistogramFunction::SetIncludeNulls(bool value) { Change(includeNulls_, value); }

void THistogramFunction::SetDataStyle(TDataStyle value) { Change(dataStyle_, value); }

void THistogramFunction::RecomputeFrom(TChartSeries* source)
{
    TChartSeries* output = OutputSeries();
    if (!source || !output || Suspended() || source->Count() == 0) return;
    output->RemoveAllPoints();
    TChartValueList* values = source->MandatoryValueList();
    const int n = numBins_;
    double lo = values->Lowest(), hi = values->Highest();
    // Equal limits would make w 0 and the position below a division by 0. A lone value 5 with 20
    // bins gets the limits -5.5 and 15.5 and falls into bin 10.
    if (lo == hi) {
        lo = lo - std::floor(n / 2.0) - 0.5;
        hi = hi + std::ceil(n / 2.0) + 0.5;
    }
    const double w = hi - lo;
    std::vector<double> centres(static_cast<size_t>(n)), counts(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) centres[static_cast<size_t>(i)] = lo + (w / n) * (i + 0.5);
    const double* v = values->Values();
    const bool rounding = dataStyle_ == hdsRound;
    const bool nullsChecked = !includeNulls_ && source->HasPointColors();
    for (int i = 0; i < values->Count(); ++i) {
        if (nullsChecked && source->IsNullPoint(i)) continue;
        const double g = (v[i] - lo) * n / w;
        // Every value lies within lo .. hi, so g is in 0 .. n; a non-finite value is not counted.
        if (!(g >= 0 && g <= n)) continue;
        // With limits 0 and 10 and 5 bins, the value 3 has g 1.5: truncated it counts in bin 1,
        // rounded in bin 2. The highest value has g 5, which min brings back to the last bin, 4.
        const Int64 k = rounding ? Round(g) : Trunc(g);
        counts[static_cast<size_t>(std::min<Int64>(k, n - 1))] += 1;
    }
    // Counts 2, 3, 1 become 2, 5, 6, so the last bin holds the number of values counted.
    if (cumulative_)
        for (int k = 1; k < n; ++k) counts[static_cast<size_t>(k)] += counts[static_cast<size_t>(k - 1)];
    // An output whose mandatory list is not Y gets the counts as X and the centres as Y.
    if (output->YMandatory())
        output->AppendXYValues(centres, counts);
    else
        output->AppendXYValues(counts, centres);
}

void THistogramFunction::SetupSampleChart(TCustomAxisPanel* chart)
{
    TZebFunction::SetupSampleChart(chart);
    OutputOnRightAxis(*this);
}
