/*
 * Makes the eight series types listed here known to the type registry and withdraws them again.
 * Start and stop share one counter, so their calls must come in pairs. The two lists have to name
 * the same types, so a new series goes into both.
 */
#include "chart/series_ext/shapes/ShapesUnits.h"

#include "chart/core/NamedPalettes.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebProCo.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"

namespace {

TUnitStarts shapesStarts;

}  // namespace

void StartShapesUnits()
{
    // First and Last are the only calls on the counter, so they count as well as answer; neither
    // may be skipped.
    if (!shapesStarts.First()) return;
    RegisterSeriesType(TFunnelSeries::StaticClass(), &TxtFunnel, &TxtStats, 1);
    RegisterSeriesType(TPyramidSeries::StaticClass(), &TxtPyramid, &TxtExtended, 2);
    RegisterSeriesType(TVolumePipeSeries::StaticClass(), &TxtVolumePipe, &TxtStats, 1);
    RegisterSeriesType(TOrgSeries::StaticClass(), &TxtOrgChart, &TxtExtended, 1);
    RegisterSeriesType(TTreeMapSeries::StaticClass(), &TxtTreeMap, &TxtExtended, 1);
    // Set before the tag cloud type is registered, because the constructor of a cloud copies this
    // colour. Without a fourteenth palette of at least three colours the earlier value stays.
    if (const TColorPalettes* palettes = GetNamedPalettes(); palettes->Count() > 13 && palettes->Items(13).Colors.size() > 2)
        TagCloudEndColor = palettes->Items(13).Colors[2];
    RegisterSeriesType(TTagCloudSeries::StaticClass(), &TxtTagCloud, &TxtOther, 1);
    RegisterSeriesType(TCalendarSeries::StaticClass(), &TxtCalendar, &TxtOther, 1);
    RegisterSeriesType(TMapSeries::StaticClass(), &TxtMap, &TxtExtended, 1);
}

void StopShapesUnits()
{
    if (shapesStarts.Last())
        UnregisterSeriesTypes({&TFunnelSeries::StaticClass(), &TPyramidSeries::StaticClass(),
                               &TVolumePipeSeries::StaticClass(), &TOrgSeries::StaticClass(),
                               &TTreeMapSeries::StaticClass(), &TTagCloudSeries::StaticClass(),
                               &TCalendarSeries::StaticClass(), &TMapSeries::StaticClass()});
}
