#include "chart/series_ext/stats/StatsUnits.h"

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/EquiVolumeSeries.h"
#include "chart/series_ext/stats/ErrorPointSeries.h"
#include "chart/series_ext/stats/HighLowLineSeries.h"
#include "chart/series_ext/stats/KagiSeries.h"
#include "chart/series_ext/stats/RenkoSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"

namespace {

TUnitStarts statsStarts;

}  // namespace

void StartStatsUnits()
{
    if (!statsStarts.First()) return;
    RegisterSeriesType(TRenkoSeries::StaticClass(), &TxtRenko, &TxtFinancial, 1);
    RegisterSeriesType(TKagiSeries::StaticClass(), &TxtKagi, &TxtFinancial, 1);
    RegisterSeriesType(THighLowLineSeries::StaticClass(), &TxtHighLowLine, &TxtStats, 1);
    RegisterSeriesType(TBoxSeries::StaticClass(), &TxtBoxPlot, &TxtStats, 2);
    RegisterSeriesType(THorizBoxSeries::StaticClass(), &TxtHorizontalBoxPlot, &TxtStats, 2);
    RegisterSeriesType(TErrorPointSeries::StaticClass(), &TxtErrorPoint, &TxtStats, 1);
    RegisterSeriesType(TViolinSeries::StaticClass(), &TxtViolin, &TxtStats, 1);
    RegisterSeriesType(TBeeSwarmSeries::StaticClass(), &TxtBeeswarm, &TxtStats, 1);
    RegisterSeriesType(TEquiVolumeSeries::StaticClass(), &TxtEquiVolume, &TxtFinancial, 1);
}

void StopStatsUnits()
{
    if (statsStarts.Last())
        UnregisterSeriesTypes({&TRenkoSeries::StaticClass(), &TKagiSeries::StaticClass(),
                               &THighLowLineSeries::StaticClass(), &TBoxSeries::StaticClass(),
                               &THorizBoxSeries::StaticClass(), &TErrorPointSeries::StaticClass(),
                               &TViolinSeries::StaticClass(), &TBeeSwarmSeries::StaticClass(),
                               &TEquiVolumeSeries::StaticClass()});
}
