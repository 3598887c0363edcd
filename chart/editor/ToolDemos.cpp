#include "chart/editor/ToolDemos.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/Legend.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/rtl/StringList.h"

namespace {

TUnitStarts toolDemosStarts;

}  // namespace

TChart* TToolDemosBase::NewDemoChart(const String& title, const TMetaClass* seriesClass)
{
    auto* chart = new TChart(gallery_);
    chart->SetAlign(alClient);
    if (gallery_) chart->SetParent(gallery_->PanelDemos);
    chart->SetColor(clWhite);
    chart->Legend()->SetVisible(false);
    chart->Title()->Lines()->Clear();
    if (!title.empty()) chart->Title()->Lines()->Add(title);
    auto* series = static_cast<TChartSeries*>(
        (seriesClass ? *seriesClass : TLineSeries::StaticClass()).CreateComponent(gallery_));
    series->SetParentChart(chart);
    series->FillWithSamples();
    return chart;
}

TChart* TToolDemosBase::NewToolDemo(const TMetaClass* toolClass, const String& title, const TMetaClass* seriesClass)
{
    TChart* chart = NewDemoChart(title, seriesClass);
    if (toolClass) chart->Tools().AddNewTool(*toolClass);
    return chart;
}

TChart* TToolDemos::CreateDemo() { return CreateDemoFor(gallery_ ? gallery_->SelectedToolClass() : nullptr); }

TChart* TToolDemos::CreateDemoFor(const TMetaClass* toolClass)
{
    if (!toolClass) return nullptr;
    if (toolClass == &TCursorTool::StaticClass()) {
        TChart* chart = NewToolDemo(toolClass, "Click and drag cursor lines", nullptr);
        auto* cursor = static_cast<TCursorTool*>(chart->Tools().GetTool(0));
        cursor->SetScopeSize(20);
        cursor->SetStyle(cssScope);
        return chart;
    }
    if (toolClass == &TRotateTool::StaticClass()) {
        TChart* chart = NewToolDemo(toolClass, "Click and drag to rotate", nullptr);
        static_cast<TRotateTool*>(chart->Tools().GetTool(0))->SetInertia(75);
        return chart;
    }
    if (toolClass == &TNearestTool::StaticClass()) {
        TChart* chart = NewToolDemo(toolClass, "Move the mouse over Series points", nullptr);
        auto* nearest = static_cast<TNearestTool*>(chart->Tools().GetTool(0));
        chart->GetSeriesAt(0)->FillWithSamples(8);
        nearest->SetSeries(chart->GetSeriesAt(0));
        return chart;
    }
    if (toolClass == &TDragMarksTool::StaticClass()) {
        TChart* chart = NewToolDemo(toolClass, "Click Series Marks to drag", nullptr);
        chart->GetSeriesAt(0)->FillWithSamples(5);
        static_cast<TDragMarksTool*>(chart->Tools().GetTool(0))->SetSeries(chart->GetSeriesAt(0));
        return chart;
    }
    return NewToolDemo(toolClass, String(), &TFastLineSeries::StaticClass());
}

void StartToolDemosUnit()
{
    if (!toolDemosStarts.First()) return;
    ToolsGalleryDemoHook = [](TZebToolsGallery& gallery) -> std::unique_ptr<TObject> {
        auto demos = std::make_unique<TToolDemos>(&gallery);
        demos->CreateDemo();
        return demos;
    };
}

void StopToolDemosUnit()
{
    if (toolDemosStarts.Last()) ToolsGalleryDemoHook = nullptr;
}
