/*
 * Builds sample charts from generated data, each with a series that draws on another: the average
 * reads the candles, the contour reads the surface. The base class's templates are built first, so
 * these follow them. Within a chart the source series is filled before anything reads values from
 * it.
 */
#include "chart/editor/ExtraTemplates.h"

#include "chart/canvas/ZebBrush.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/functions/MovingAverages.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/VolumeSeries.h"
#include "chart/series_ext/grid3d/ContourSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/Published.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TZebProTemplate) {}

void TZebProTemplate::CreateTemplates()
{
    TZebTemplate::CreateTemplates();
    {
        TGalleryChart* chart = AddTemplate("Financial Stocks");
        TChartSeries* candle = MakeSeriesOfClass(chart, chart, TCandleSeries::StaticClass());
        candle->FillWithSamples(40);
        candle->SetTitle("Candle");
        TChartSeries* volume = MakeSeriesOfClass(chart, chart, TVolumeSeries::StaticClass());
        volume->FillWithSamples(40);
        volume->SetTitle("Volume");
        volume->SetVertAxis(aRightAxis);
        TChartSeries* average = MakeSeriesOfClass(chart, chart, TFastLineSeries::StaticClass());
        average->SetTitle(String("Moving") + sLineBreak + "Average");
        // The average gets no samples of its own: its points come from the candle series through
        // the function attached next, over a period of 6.
        average->SetDataSource(candle);
        AttachNewFunction(average, TMovingAverageFunction::StaticClass())->SetPeriod(6);
        // Both axes meet at 70 percent of the chart's height, so prices on the left axis and
        // volumes on the right one do not overlap.
        chart->LeftAxis()->SetEndPosition(70);
        chart->RightAxis()->SetStartPosition(70);
    }
    {
        TGalleryChart* chart = AddTemplate("XYZ Data");
        auto* contour = static_cast<TContourSeries*>(MakeSeriesOfClass(chart, chart, TContourSeries::StaticClass()));
        TChartSeries* surface = MakeSeriesOfClass(chart, chart, TSurfaceSeries::StaticClass());
        surface->FillWithSamples(20);
        contour->SetDataSource(surface);
        // Needs the surface's samples already in place, since the level is taken from its lowest Y
        // value: a lowest value of -0.5 puts the contour at -0.4.
        contour->SetYPosition(surface->YValues()->Lowest() + 0.1);
        contour->Brush()->SetStyle(bsSolid);
    }
}
