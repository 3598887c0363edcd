/*
 * Starts the page units of the standard series from one place. A shared start counter guards the
 * list, so the unit starts run on the first start and repeated calls return early. Each unit start
 * registers the form classes of its own pages, and stopping only updates the counter.
 */
#include "chart/editor/pages/series/SeriesPagesUnit.h"

#include "chart/core/UnitStarts.h"
#include "chart/editor/pages/series/AreaSeriesEditor.h"
#include "chart/editor/pages/series/BarSeriesEditor.h"
#include "chart/editor/pages/series/CalendarSeriesEditor.h"
#include "chart/editor/pages/series/CircledGaugeEditors.h"
#include "chart/editor/pages/series/CircledSeriesEditor.h"
#include "chart/editor/pages/series/DoubleHorizBarEditor.h"
#include "chart/editor/pages/series/EqualizerSeriesEditor.h"
#include "chart/editor/pages/series/ErrorPoint3DSeriesEditor.h"
#include "chart/editor/pages/series/FigureSeriesEditors.h"
#include "chart/editor/pages/series/FinancialSeriesEditors.h"
#include "chart/editor/pages/series/FunnelSeriesEditors.h"
#include "chart/editor/pages/series/GaugeEditors.h"
#include "chart/editor/pages/series/ImageBarSeriesEditor.h"
#include "chart/editor/pages/series/MapSeriesEditor.h"
#include "chart/editor/pages/series/PenSeriesEditors.h"
#include "chart/editor/pages/series/PieSeriesEditor.h"
#include "chart/editor/pages/series/ReversalSeriesEditors.h"
#include "chart/editor/pages/series/StackBarSeriesEditor.h"
#include "chart/editor/pages/series/StatisticSeriesEditors.h"
#include "chart/editor/pages/series/StatsSeriesEditors.h"
#include "chart/editor/pages/series/VariantSeriesEditors.h"

namespace {
// Start and stop share this counter, so calls to the two functions should come in pairs.
TUnitStarts seriesPagesStarts;
}

void StartSeriesPagesUnit()
{
    // Later starts stop here, since the classes were registered by the first one.
    if (!seriesPagesStarts.First()) return;
    // A new page unit needs its own call in this list, or its classes are not registered from
    // here.
    StartAreaSeriesEditorUnit();
    StartBarSeriesEditorUnit();
    StartStackBarSeriesEditorUnit();
    StartCircledSeriesEditorUnit();
    StartPieSeriesEditorUnit();
    StartPenSeriesEditorsUnit();
    StartFigureSeriesEditorsUnit();
    StartFinancialSeriesEditorsUnit();
    StartStatisticSeriesEditorsUnit();
    StartFunnelSeriesEditorsUnit();
    StartCalendarSeriesEditorUnit();
    // One call can cover several pages: this one registers the Renko, Kagi and equi-volume
    // classes.
    StartReversalSeriesEditorsUnit();
    StartStatsSeriesEditorsUnit();
    StartVariantSeriesEditorsUnit();
    StartEqualizerSeriesEditorUnit();
    StartImageBarSeriesEditorUnit();
    StartErrorPoint3DSeriesEditorUnit();
    StartDoubleHorizBarEditorUnit();
    StartGaugeEditorsUnit();
    StartCircledGaugeEditorsUnit();
    StartMapSeriesEditorUnit();
}

// Page units register only: their classes stay known.
void StopSeriesPagesUnit() { seriesPagesStarts.Last(); }
