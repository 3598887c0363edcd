/*
 * Offers the gallery a scroll pager demo: the first counted start registers a factory, the last
 * stop withdraws it, and the factory fills a fast line series and ties the tool to it.
 */
#include "chart/editor/ScrollPagerDemo.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/ToolDemos.h"
#include "chart/series/FastLineSeries.h"
#include "chart/tools/ScrollPagerTool.h"

namespace {

TUnitStarts pagerDemoStarts;

TChart* pagerDemo(TToolDemosBase& demos, const TMetaClass& toolClass)
{
    TChart* chart = demos.NewToolDemo(&toolClass, "Showing portion of total Series", &TFastLineSeries::StaticClass());
    TChartSeries* series = chart->GetSeriesAt(0);
    series->FillWithSamples(1000);
    // The cast is unchecked, so tool 0 must be a TScrollPagerTool.
    static_cast<TScrollPagerTool*>(chart->Tools().GetTool(0))->SetSeries(series);
    return chart;
}

}  // namespace

void StartScrollPagerDemoUnit()
{
    if (pagerDemoStarts.First()) RegisterToolDemo(TScrollPagerTool::StaticClass(), pagerDemo);
}

void StopScrollPagerDemoUnit()
{
    if (pagerDemoStarts.Last()) UnregisterToolDemo(TScrollPagerTool::StaticClass());
}
