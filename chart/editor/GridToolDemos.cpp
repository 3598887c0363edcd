/*
 * Builds the sample charts that demonstrate five chart tools and pairs each builder with the class
 * of its tool. A builder asks NewToolDemo for a chart with a caption and a series class, then
 * looks up the tool on that chart, links and styles it. The lookups are used without a null test,
 * so the chart that NewToolDemo returns must already carry a tool of the registered class. The two
 * transpose demos also add a button whose click runs the swap.
 */
#include "chart/editor/GridToolDemos.h"

#include <cstdint>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/ToolDemos.h"
#include "chart/series/BarSeries.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "chart/series_ext/tools/LegendPaletteTool.h"
#include "chart/series_ext/tools/SurfaceTools.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/RotateTool.h"

namespace {

// The turned 3-D view the grid demos share, with a rotate tool to turn it further.
void gridView(TChart& chart)
{
    chart.SetView3D(true);
    chart.View3DOptions()->SetOrthogonal(false);
    chart.View3DOptions()->SetPerspective(100);
    chart.View3DOptions()->SetZoom(75);
    chart.SetChart3DPercent(75);
    chart.Tools().AddNewTool(TRotateTool::StaticClass());
}

// Returns the first tool in the chart's list that is a T or derives from it, and null when there
// is none. Since the search goes by type, the rotate tool that gridView adds does not disturb it.
template <class T>
T* findTool(TChart& chart)
{
    for (TZebCustomTool* tool : chart.Tools())
        if (auto* t = dynamic_cast<T*>(tool)) return t;
    return nullptr;
}

TChart* surfaceNearestDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart =
        demos.NewToolDemo(&cls, "Move mouse over Surface to highlight cells", &TSurfaceSeries::StaticClass());
    // The cast is unchecked and holds only because TSurfaceSeries was the series class passed to
    // NewToolDemo just above.
    auto* surface = static_cast<TSurfaceSeries*>(chart->GetSeriesAt(0));
    surface->SetHideCells(true);
    surface->FillWithSamples(20);
    findTool<TSurfaceNearestTool>(*chart)->SetSeries(surface);
    gridView(*chart);
    chart->LeftWall()->SetVisible(false);
    chart->BackWall()->SetVisible(false);
    return chart;
}

TChart* lightDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "2D Lighting", &TIsoSurfaceSeries::StaticClass());
    auto* light = findTool<TLightTool>(*chart);
    light->SetFollowMouse(true);
    light->SetStyle(lsSpotLight);
    gridView(*chart);
    return chart;
}

TChart* gridTransposeDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Swaps 3D Series data, rows by columns", &TSurfaceSeries::StaticClass());
    auto* surface = static_cast<TSurfaceSeries*>(chart->GetSeriesAt(0));
    surface->SetHideCells(true);
    auto* transpose = findTool<TGridTransposeTool>(*chart);
    transpose->SetSeries(surface);
    gridView(*chart);
    chart->DepthAxis()->SetVisible(true);
    // The tool's address goes along as an integer, and the click handler captures the same raw
    // pointer. The tool must therefore live at least as long as the button can be clicked.
    demos.AddDemoButton(*chart, "&Transpose !", reinterpret_cast<std::int64_t>(transpose),
                        TNotifyEvent([transpose](TObject*) { transpose->SwapXZ(); }));
    return chart;
}

TChart* legendPaletteDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart =
        demos.NewToolDemo(&cls, "Displays legend of Series color palettes", &TIsoSurfaceSeries::StaticClass());
    auto* iso = static_cast<TIsoSurfaceSeries*>(chart->GetSeriesAt(0));
    iso->FillWithSamples(20);
    iso->SetHideCells(true);
    iso->SetPaletteStyle(psRainbow);
    gridView(*chart);
    // Gives all four margins, indexes 0 to 3, the same value of 20.
    for (int i = 0; i < 4; ++i) chart->SetMargin(i, 20);
    auto* legend = findTool<TLegendPaletteTool>(*chart);
    legend->SetSeries(iso);
    legend->SetTop(100);
    legend->SetSmooth(true);
    TPaletteChart& inner = legend->Chart();
    // The colour is read once, at this point, so the palette's inner chart starts with the colour
    // of the chart around it.
    inner.SetColor(chart->Color());
    inner.Gradient()->SetVisible(true);
    inner.Shadow()->SetVisible(true);
    inner.Shadow()->SetSize(5);
    for (TChartAxis* axis : {inner.LeftAxis(), inner.RightAxis()}) {
        // The units are chosen first, so the -2 that follows counts as pixels despite the method's
        // name.
        axis->SetPositionUnits(muPixels);
        axis->SetPositionPercent(-2);
    }
    return chart;
}

TChart* transposeSeriesDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Swaps rows by columns", &TBarSeries::StaticClass());
    // The second bar series belongs to the chart's owner, like other components there, and joins
    // the chart through SetParentChart. It gets as many points as the first, so the swap works on
    // two rows of equal length.
    auto* second = new TBarSeries(chart->Owner());
    second->SetParentChart(chart);
    second->FillWithSamples(chart->GetSeriesAt(0)->Count());
    chart->SetChart3DPercent(75);
    static_cast<TBarSeries*>(chart->GetSeriesAt(0))->SetMultiBar(mbNone);
    auto* transpose = findTool<TTransposeSeriesTool>(*chart);
    demos.AddDemoButton(*chart, "&Transpose !", reinterpret_cast<std::int64_t>(transpose),
                        TNotifyEvent([transpose](TObject*) { transpose->SwapSeriesAndPoints(); }));
    return chart;
}

}  // namespace

void RegisterGridToolDemos()
{
    RegisterToolDemo(TSurfaceNearestTool::StaticClass(), surfaceNearestDemo);
    RegisterToolDemo(TLightTool::StaticClass(), lightDemo);
    RegisterToolDemo(TGridTransposeTool::StaticClass(), gridTransposeDemo);
    RegisterToolDemo(TLegendPaletteTool::StaticClass(), legendPaletteDemo);
    RegisterToolDemo(TTransposeSeriesTool::StaticClass(), transposeSeriesDemo);
}

void UnregisterGridToolDemos()
{
    // These are the same five classes that RegisterGridToolDemos registers; a demo added there
    // needs its class added here too.
    for (const TMetaClass* cls : {&TSurfaceNearestTool::StaticClass(), &TLightTool::StaticClass(),
                                  &TGridTransposeTool::StaticClass(), &TLegendPaletteTool::StaticClass(),
                                  &TTransposeSeriesTool::StaticClass()})
        UnregisterToolDemo(*cls);
}
