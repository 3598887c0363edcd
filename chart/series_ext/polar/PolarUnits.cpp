/*
 * Adds nine polar series types to the chart's list of series types and takes them out again, and
 * makes the clock's class known without listing it. One static counter is shared by both
 * functions: only the start it reports as first registers and only the end it reports as last
 * unregisters, so starts and ends must come in pairs.
 */
#include "chart/series_ext/polar/PolarUnits.h"

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/polar/PolarContourSeries.h"
#include "chart/series_ext/polar/PolarGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "chart/series_ext/polar/RoseSeries.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ClassRegistry.h"

namespace {

TUnitStarts polarStarts;

}  // namespace

void StartPolarUnits()
{
    if (!polarStarts.First()) return;
    // A class registered with the gallery here also needs a place in the list in StopPolarUnits,
    // or its entry would outlast the unit.
    RegisterSeriesType(TPolarSeries::StaticClass(), &TxtPolar, &TxtExtended, 2);
    RegisterSeriesType(TRadarSeries::StaticClass(), &TxtRadar, &TxtExtended, 2);
    RegisterSeriesType(TPolarBarSeries::StaticClass(), &TxtPolarBar, &TxtExtended, 2);
    RegisterSeriesType(TPolarGridSeries::StaticClass(), &TxtPolarGrid, &Txt3D, 1);
    RegisterSeriesType(TWindRoseSeries::StaticClass(), &TxtWindRose, &TxtOther, 1);
    RegisterSeriesType(TRoseSeries::StaticClass(), &TxtRose, &TxtOther, 1);
    RegisterSeriesType(TSmithSeries::StaticClass(), &TxtSmith, &TxtExtended, 2);
    RegisterSeriesType(TTernarySeries::StaticClass(), &TxtTernary, &TxtStats, 1);
    RegisterSeriesType(TPolarContourSeries::StaticClass(), &TxtPolarContour, &Txt3D, 1);
    // Read from chart files, not offered in the gallery.
    RegisterClass(TClockSeries::StaticClass());
}

void StopPolarUnits()
{
    // The clock is not in this list because it was registered by class only.
    if (polarStarts.Last())
        UnregisterSeriesTypes(
            {&TPolarSeries::StaticClass(), &TRadarSeries::StaticClass(), &TPolarBarSeries::StaticClass(),
             &TPolarGridSeries::StaticClass(), &TWindRoseSeries::StaticClass(), &TRoseSeries::StaticClass(),
             &TSmithSeries::StaticClass(), &TTernarySeries::StaticClass(), &TPolarContourSeries::StaticClass()});
}
