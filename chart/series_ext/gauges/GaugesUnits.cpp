/*
 * Enters the gauge series classes in the chart's type registry and gallery and takes them out
 * again. Both functions share one start counter, so several users can start and stop the unit
 * independently: the first start registers and the matching last stop unregisters. Each start
 * therefore needs its own stop.
 */
#include "chart/series_ext/gauges/GaugesUnits.h"

#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/gauges/ActivityGauge.h"
#include "chart/series_ext/gauges/CircledGauge.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/ClockGauge.h"
#include "chart/series_ext/gauges/DoubleHorizBarSeries.h"
#include "chart/series_ext/gauges/EqualizerSeries.h"
#include "chart/series_ext/gauges/KnobGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "chart/series_ext/gauges/NumericGauge.h"
#include "platform/classes/ClassRegistry.h"

namespace {

TUnitStarts gaugeStarts;

}  // namespace

void StartGaugesUnits()
{
    if (!gaugeStarts.First()) return;
    RegisterSeriesType(TNumericGauge::StaticClass(), &TxtNumericGauge, &TxtGauges, 1);
    RegisterSeriesType(TCircularGauge::StaticClass(), &TxtCircularGauge, &TxtGauges, 1);
    RegisterSeriesType(TClockGauge::StaticClass(), &TxtClock, &TxtGauges, 1);
    RegisterSeriesType(TLinearGauge::StaticClass(), &TxtLinearGauge, &TxtGauges, 1);
    // A second gallery entry for the class registered just above, shown as the vertical gauge. It
    // adds no class of its own, so StopGaugesUnits lists TLinearGauge once.
    RegisterGalleryType(&TLinearGauge::StaticClass(), nullptr, &TxtVerticalGauge, &TxtGauges, 1, 1);
    RegisterSeriesType(TKnobGauge::StaticClass(), &TxtKnobGauge, &TxtGauges, 1);
    RegisterSeriesType(TGaugeSeries::StaticClass(), &TxtGauge, &TxtGauges, 1);
    RegisterSeriesType(TActivityGauge::StaticClass(), &TxtActivityGauge2, &TxtGauges, 1);
    RegisterSeriesType(TEqualizerSeries::StaticClass(), &TxtEqualizerSeries2, &TxtGauges, 1);
    // Rings are series of their chart, read back from chart files.
    RegisterClass(TActivityDonut::StaticClass());
    // Read back from the numeric gauge's stored markers.
    RegisterClass(TNumericMarker::StaticClass());
    // Goes on the standard page, not with the gauges, yet comes and goes with the same counter.
    RegisterSeriesType(TDoubleHorizBarSeries::StaticClass(), &TxtDoubleHorizBar, &TxtStandard, 1);
}

void StopGaugesUnits()
{
    // Names the same classes that StartGaugesUnits passes to RegisterSeriesType; a series added
    // there needs its entry here too.
    if (gaugeStarts.Last())
        UnregisterSeriesTypes({&TNumericGauge::StaticClass(), &TEqualizerSeries::StaticClass(),
                               &TActivityGauge::StaticClass(), &TGaugeSeries::StaticClass(),
                               &TCircularGauge::StaticClass(), &TClockGauge::StaticClass(), &TKnobGauge::StaticClass(),
                               &TLinearGauge::StaticClass(), &TDoubleHorizBarSeries::StaticClass()});
}
