/*
 * Builds sample charts for four drawing and viewing tools. Each builder asks the gallery for a new
 * chart made for the given tool class, then adjusts the tool or series found in it, and returns
 * the chart. Registration pairs a tool class with its builder, and the builders rely on that
 * pairing because their casts are unchecked. Removal goes by tool class alone.
 */
#include "chart/editor/pages/tools/PictureToolDemos.h"

#include "chart/canvas/Gradient.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/PanelZoom.h"
#include "chart/editor/ToolDemos.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/Text3DTool.h"

namespace {

// The turned view of the 3-D demos.
void perspectiveView(TChart& chart)
{
    TView3DOptions& view = *chart.View3DOptions();
    // A perspective view is not orthogonal, so the orthogonal mode is switched off along with
    // setting the perspective.
    view.SetOrthogonal(false);
    view.SetPerspective(100);
    view.SetZoom(75);
    chart.SetChart3DPercent(75);
}

TChart* arrowDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Draw Arrows in 2D and 3D", nullptr);
    // Tool 0 is taken to be the one made from cls. The static_cast checks nothing, so this builder
    // must stay registered for TArrowTool.
    auto* first = static_cast<TArrowTool*>(chart->Tools().GetTool(0));
    first->FromPoint()->SetX(100), first->FromPoint()->SetY(100);
    first->ToPoint()->SetX(300), first->ToPoint()->SetY(200);
    first->Gradient()->SetVisible(true);
    first->Gradient()->SetEndColor(clBlue);
    // The second arrow is added by hand and crosses the space the other way: x grows from 50 to
    // 200 while y falls from 300 to 150.
    auto* second = static_cast<TArrowTool*>(chart->Tools().AddNewTool(TArrowTool::StaticClass()));
    second->FromPoint()->SetX(50), second->FromPoint()->SetY(300);
    second->ToPoint()->SetX(200), second->ToPoint()->SetY(150);
    second->Gradient()->SetVisible(true);
    second->Gradient()->SetEndColor(clRed);
    // Lets the user turn the chart and see the arrows in 3D.
    chart->Tools().AddNewTool(TRotateTool::StaticClass());
    return chart;
}

TChart* magnifyDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Magnify a Chart portion under the mouse", nullptr);
    auto* lens = static_cast<TMagnifyTool*>(chart->Tools().GetTool(0));
    // Equal width and height give the lens a square frame.
    lens->SetWidth(100);
    lens->SetHeight(100);
    return chart;
}

TChart* antiAliasDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    // This demo names a series class where the others pass null, since it needs lines to smooth;
    // series 0 is then cast to that same class.
    TChart* chart = demos.NewToolDemo(&cls, "Smooth line edges", &TAreaSeries::StaticClass());
    auto* area = static_cast<TAreaSeries*>(chart->SeriesList().GetSeriesAt(0));
    area->SetSeriesColor(clFuchsia);
    area->AreaLinesPen()->SetWidth(1);
    return chart;
}

TChart* text3DDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Adds 3D text annotations", nullptr);
    auto* text = static_cast<TText3DTool*>(chart->Tools().GetTool(0));
    text->SetText("Text with 3D Font");
    text->Font()->OutLine()->SetColor(clLime);
    text->Font()->SetStyle({fsBold});
    text->Font()->SetSize(36);
    auto* rotate = static_cast<TRotateTool*>(chart->Tools().AddNewTool(TRotateTool::StaticClass()));
    rotate->SetInertia(75);
    // Wheel panning is turned off, so the wheel does not shift the chart while the user tries out
    // rotation.
    chart->Panning()->SetMouseWheel(pmwNone);
    perspectiveView(*chart);
    return chart;
}

}  // namespace

void RegisterPictureToolDemos()
{
    RegisterToolDemo(TArrowTool::StaticClass(), arrowDemo);
    RegisterToolDemo(TMagnifyTool::StaticClass(), magnifyDemo);
    RegisterToolDemo(TAntiAliasTool::StaticClass(), antiAliasDemo);
    RegisterToolDemo(TText3DTool::StaticClass(), text3DDemo);
}

void UnregisterPictureToolDemos()
{
    // Keep this list in step with the registrations above: a class added there and not here would
    // keep its demo after the stop.
    for (const TMetaClass* cls : {&TArrowTool::StaticClass(), &TMagnifyTool::StaticClass(),
                                  &TAntiAliasTool::StaticClass(), &TText3DTool::StaticClass()})
        UnregisterToolDemo(*cls);
}
