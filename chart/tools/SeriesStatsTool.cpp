/*
 * Builds a text report on one series and manages the series calculated from it. The report takes
 * its extremes, range and average straight from the main value list; the other figures come from
 * calculation functions created for one call and freed again. Nothing is cached, so each report
 * reflects the points as they stand. The search and the removal both walk the host chart's series
 * list and share one test for which series belong to the tool.
 */
#include "chart/tools/SeriesStatsTool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "chart/core/AxisPanel.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/functions/CurveFitting.h"
#include "chart/functions/StandardFunctions.h"
#include "chart/functions/StatisticsFunctions.h"
#include "platform/classes/Published.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

class TSeriesStatsToolClass : public TChartElementClass {
public:
    using TChartElementClass::TChartElementClass;
    String EditorFormClassName() const override { return "TSeriesStatsEditor"; }
    String GalleryName() const override { return "Statistics"; }
    String GalleryHint() const override { return "Reports statistical information about Series data."; }
};

// Compares exactly, without a tolerance. A list of no points or one counts as constant, which is
// why the caller checks the number of points as well.
bool isConstant(const TChartValueList& list)
{
    for (int i = 1; i < list.Count(); ++i)
        if (list.ValueAt(i) != list.ValueAt(0)) return false;
    return true;
}

// The first point holding exactly value; -1 when none does.
int positionOf(const TChartValueList& list, double value)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list.ValueAt(i) == value) return i;
    return -1;
}

// One figure of a function of default settings over the whole series.
template <class F>
double figure(TChartSeries& series)
{
    // The function has no owner, so the deleter frees it on return, also when the calculation
    // throws.
    const std::unique_ptr<TZebFunction, TFreeDeleter> function(new F(nullptr));
    return function->ValueOverRange(&series);
}

}  // namespace

TV_PUBLISHED_AS(TSeriesStatsTool, TSeriesStatsToolClass) {}

void TSeriesStatsTool::StatisticsText(TStrings& lines) const
{
    TChartSeries* series = Series();
    if (!series) return;
    TChartValueList& values = *series->MandatoryValueList();
    const int count = values.Count();
    const auto text = [&](double value) {
        // A figure that is no number stays off its line.
        return std::isfinite(value) ? FormatFloat(series->ValueFormat(), value) : String();
    };
    // The calculation comes as a callable and runs only when defined is true, so a function never
    // meets points its figure is not defined for.
    const auto line = [&](const char* caption, bool defined, const auto& compute) {
        lines.Add(String(caption) + (defined ? text(compute()) : String()));
    };
    // Positions count from 0 and name the first match: for the values 4, 9, 9 the maximum is
    // reported at position 1.
    const auto extreme = [&](const char* caption, double value) {
        String s = String(caption);
        if (count > 0) {
            s += text(value);
            if (const int at = positionOf(values, value); at != -1) s += " at position " + IntToStr(at);
        }
        lines.Add(s);
    };
    const bool any = count > 0, several = count > 1;
    // Skewness and kurtosis divide by the spread, which is zero when all values are equal.
    // Correlation needs the independent values to vary too.
    const bool varies = several && !isConstant(values);
    const bool correlates = varies && !isConstant(*series->IndependentValueList());

    lines.Add("Number of values: " + IntToStr(count));
    extreme("Maximum value: ", values.Highest());
    extreme("Minimum value: ", values.Lowest());
    lines.Add(String());
    line("Range: ", any, [&] { return values.Highest() - values.Lowest(); });
    lines.Add(String());
    lines.Add("Average: " + text(any ? values.Sum() / count : 0));
    line("Median: ", any, [&] { return figure<TMedianZebFunction>(*series); });
    line("Mode: ", any, [&] { return figure<TModeZebFunction>(*series); });
    line("Std. Deviation: ", several, [&] { return figure<TStdDeviationFunction>(*series); });
    line("Variance: ", several, [&] { return figure<TVarianceFunction>(*series); });
    line("Root Mean Square: ", several, [&] { return figure<TRMSFunction>(*series); });
    line("Correlation: ", correlates, [&] { return figure<TCorrelationFunction>(*series); });
    line("Skewness: ", varies, [&] { return figure<TSkewnessFunction>(*series); });
    line("Kurtosis: ", varies, [&] { return figure<TKurtosisFunction>(*series); });
}

// The test for a series of the tool comes first: without it, a function series that has no data
// source would match a tool that has no series, null against null.
bool TSeriesStatsTool::readsSeries(const TChartSeries& candidate) const
{
    return Series() && candidate.FunctionObject() && candidate.DataSource() == Series();
}

TZebFunction* TSeriesStatsTool::FindStatisticsFunction(const TMetaClass& cls) const
{
    const TCustomAxisPanel* chart = ParentChart();
    if (!chart) return nullptr;
    for (int i = 0; i < chart->NumSeries(); ++i) {
        const TChartSeries& candidate = *chart->GetSeriesAt(i);
        // Compares the class objects by address, so a function of a descendant class is no match.
        // The first match in chart order is returned.
        if (readsSeries(candidate) && &candidate.FunctionObject()->ClassType() == &cls)
            return candidate.FunctionObject();
    }
    return nullptr;
}

void TSeriesStatsTool::RemoveStatisticsSeries()
{
    TCustomAxisPanel* chart = ParentChart();
    if (!chart || !Series()) return;
    // Freeing a series shortens the list: the same position is tested again.
    for (int i = 0; i < chart->NumSeries();) {
        // With four series and the readers at 1 and 2, position 1 is freed, the second reader
        // moves down to 1 and is freed as well, and the loop goes on with the former fourth.
        TChartSeries* candidate = chart->GetSeriesAt(i);
        if (readsSeries(*candidate))
            candidate->Free();
        else
            ++i;
    }
}
