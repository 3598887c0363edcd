/*
 * Adds the statistics, financial and other extra series types to the series type registry and
 * takes them out again at the end. Both functions go through the shared counter statsStarts: only
 * the start that First() accepts registers, so repeated starts add no second entry. Stops have to
 * pair with starts, since the counter decides when the types go.
 */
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
#include "chart/series_ext/stats/ImagePointSeries.h"
#include "chart/series_ext/stats/PointBarVariants.h"

namespace {

TUnitStarts statsStarts;

}  // namespace

void StartStatsUnits()
{
    if (!statsStarts.First()) return;
    // Each call ties a class to its name text and its gallery page text, both handed over by
    // address. A type added to this list also needs its class in one of the two lists in
    // StopStatsUnits, or it stays registered after the last stop.
    RegisterSeriesType(TRenkoSeries::StaticClass(), &TxtRenko, &TxtFinancial, 1);
    RegisterSeriesType(TKagiSeries::StaticClass(), &TxtKagi, &TxtFinancial, 1);
    RegisterSeriesType(THighLowLineSeries::StaticClass(), &TxtHighLowLine, &TxtStats, 1);
    RegisterSeriesType(TBoxSeries::StaticClass(), &TxtBoxPlot, &TxtStats, 2);
    RegisterSeriesType(THorizBoxSeries::StaticClass(), &TxtHorizontalBoxPlot, &TxtStats, 2);
    RegisterSeriesType(TErrorPointSeries::StaticClass(), &TxtErrorPoint, &TxtStats, 1);
    RegisterSeriesType(TViolinSeries::StaticClass(), &TxtViolin, &TxtStats, 1);
    RegisterSeriesType(TBeeSwarmSeries::StaticClass(), &TxtBeeswarm, &TxtStats, 1);
    RegisterSeriesType(TEquiVolumeSeries::StaticClass(), &TxtEquiVolume, &TxtFinancial, 1);
    RegisterSeriesType(TMyPointSeries::StaticClass(), &TxtLinePoint, &TxtOther, 1);
    RegisterSeriesType(TBarJoinSeries::StaticClass(), &TxtBarJoin, &TxtOther, 1);
    RegisterSeriesType(TBar3DSeries::StaticClass(), &TxtBar3D, &TxtOther, 1);
    RegisterSeriesType(TBigCandleSeries::StaticClass(), &TxtBigCandle, &TxtOther, 1);
    RegisterSeriesType(TImageBarSeries::StaticClass(), &TxtImageBar, &TxtOther, 1);
    RegisterSeriesType(TImagePointSeries::StaticClass(), &TxtImagePoint, &TxtOther, 1);
    RegisterSeriesType(TDeltaPointSeries::StaticClass(), &TxtDeltaPoint, &TxtOther, 1);
}

void StopStatsUnits()
{
    // Last() is asked once here, before the count is read for the second group. The first group
    // holds the types of the financial and statistics pages, the second those registered under
    // TxtOther.
    if (statsStarts.Last())
        UnregisterSeriesTypes({&TRenkoSeries::StaticClass(), &TKagiSeries::StaticClass(),
                               &THighLowLineSeries::StaticClass(), &TBoxSeries::StaticClass(),
                               &THorizBoxSeries::StaticClass(), &TErrorPointSeries::StaticClass(),
                               &TViolinSeries::StaticClass(), &TBeeSwarmSeries::StaticClass(),
                               &TEquiVolumeSeries::StaticClass()});
    if (statsStarts.count == 0)
        UnregisterSeriesTypes({&TMyPointSeries::StaticClass(), &TBarJoinSeries::StaticClass(),
                               &TBar3DSeries::StaticClass(), &TBigCandleSeries::StaticClass(),
                               &TImageBarSeries::StaticClass(), &TImagePointSeries::StaticClass(),
                               &TDeltaPointSeries::StaticClass()});
}
