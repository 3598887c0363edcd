#pragma once
// Statistics of one series as lines of text, and the bookkeeping of the auxiliary series whose
// calculation function reads that series. It draws nothing.
#include "chart/core/ChartTools.h"

class TStrings;
class TZebFunction;

class TSeriesStatsTool : public TZebCustomToolSeries {
    TV_CLASS(TSeriesStatsTool, TZebCustomToolSeries)
public:
    using TZebCustomToolSeries::TZebCustomToolSeries;

    // Appends the figures of the series' main values, one a line, in the series' ValueFormat;
    // nothing without a series. A figure the points do not define (the median of no points, the
    // deviation of one, the correlation of a constant series) leaves its line without a number.
    void StatisticsText(TStrings& lines) const;
    // The function of class cls whose output series reads the tool's series; none without a chart.
    TZebFunction* FindStatisticsFunction(const TMetaClass& cls) const;
    // Frees every series of the chart whose function reads the tool's series.
    void RemoveStatisticsSeries();

private:
    bool readsSeries(const TChartSeries& candidate) const;
};
