/*
 * Copies a line series' colour to its line pen; other series fail the cast.
 */
#include "chart/editor/SeriesColorPen.h"

#include "chart/canvas/ZebPen.h"
#include "chart/series/LineSeries.h"

void PenFollowsSeriesColor(TChartSeries& series)
{
    if (auto* line = dynamic_cast<TLineSeries*>(&series)) line->LinePen()->SetColor(line->SeriesColor());
}
