// Demo rows of the mouse, drawing, axis and band tools.
#include "chart/editor/ToolDemoRows.h"

#include <cmath>

#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ValueList.h"
#include "chart/editor/ToolDemoHelpers_p.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "chart/series/LineSeries.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Random.h"

namespace {

// A diagonal colour ramp for the image tool to show.
void demoPicture(TZebPicture& picture)
{
    // Paints 16 by 16 squares of 4 pixels. Red grows with x and green with y, in steps of 16, over
    // a constant blue of 192. The last square, at x = 60 and y = 60, gets 240 for both, so neither
    // value spills into the next colour byte.
    TBitmap bitmap(64, 64);
    TCanvas& canvas = *bitmap.Canvas();
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4) {
            canvas.Brush()->SetColor(static_cast<TColor>((x * 4) | ((y * 4) << 8) | (0xC0 << 16)));
            canvas.FillRect(Rect(x, y, x + 4, y + 4));
        }
    picture.SetGraphic(&bitmap);
}

// Shows half of the axis' data range starting a quarter in.
void showMiddleHalf(TChartAxis& axis, double low, double high)
{
    // For data from 0 to 100 the quarter is 25 and the axis ends up showing 25 to 75. Automatic
    // scaling is switched off before the limits are set by hand.
    const double quarter = (high - low) / 4;
    axis.SetAutomatic(false);
    // In the order that keeps the minimum at or below the maximum on the way.
    if (low + quarter > axis.Maximum()) {
        // An axis showing 0 to 10 with data from 100 to 200 comes here: the new minimum 125 lies
        // above the old maximum 10, so the maximum moves to 175 first.
        axis.SetMaximum(high - quarter);
        axis.SetMinimum(low + quarter);
    } else {
        // An axis showing 0 to 200 with data from 0 to 100 comes here: the minimum can rise to 25
        // at once, and the maximum then drops to 75.
        axis.SetMinimum(low + quarter);
        axis.SetMaximum(high - quarter);
    }
}

TChart* clipSeriesDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Drag chart to scroll Series\nthat does not display outside axes", nullptr);
    chart->SetView3D(false);
    chart->SetAllowPanning(pmBoth);
    // Zooming is off so that a drag with the left button, chosen for scrolling on the next line,
    // has a single meaning.
    chart->SetAllowZoom(false);
    chart->SetScrollMouseButton(mbLeft);
    // The axes take up only the middle part of the chart in both directions. This leaves room
    // around them where it can be seen that scrolled points are cut off.
    chart->LeftAxis()->SetStartPosition(20);
    chart->LeftAxis()->SetEndPosition(80);
    chart->BottomAxis()->SetStartPosition(25);
    chart->BottomAxis()->SetEndPosition(70);
    firstTool<TClipSeriesTool>(*chart)->SetSeries(&series0(*chart));
    return chart;
}

TChart* drawLineDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click and drag to draw lines", nullptr);
    TChartValueList& y = *series0(*chart).YValues();
    const double middle = (y.Lowest() + y.Highest()) / 2;
    auto* tool = firstTool<TDrawLineTool>(*chart);
    // The line starts at the middle of the series' value range and ends at three quarters of that
    // value. With values from 100 to 300 it runs from 200 to 150. The x positions are fixed and do
    // not depend on the data.
    TDrawLine* line = tool->Lines()->AppendLine(1.5, middle, 2.8, 0.75 * middle);
    tool->SelectLine(line);
    return chart;
}

TChart* chartImageDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Drag chart to scroll axes and image", nullptr);
    chart->SetView3D(false);
    // The cast is unchecked. It relies on NewToolDemo giving the chart a line series when it is
    // passed nullptr as the series class.
    auto& series = static_cast<TLineSeries&>(series0(*chart));
    series.SetSeriesColor(clGreen);
    series.LinePen()->SetWidth(4);
    chart->SetAllowPanning(pmBoth);
    chart->SetAllowZoom(true);
    chart->Zoom()->Brush()->SetStyle(bsSolid);
    auto* tool = firstTool<TChartImageTool>(*chart);
    tool->SetSeries(&series);
    tool->Pen()->SetWidth(2);
    demoPicture(*tool->Picture());
    return chart;
}

TChart* colorLineDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Several Color lines displayed\nat random positions", nullptr);
    TChartValueList& y = *series0(*chart).YValues();
    const double low = y.Lowest();
    // Random takes a whole number, so the range is rounded. With values from 20 to 120 it is 100,
    // the offsets are 0 to 99 and a line lands between 20 and 119. For a flat series the range is
    // 0, and the max below raises it to 1 so that the offset is 0.
    const int range = RoundHalfEven(y.Highest() - low);
    for (int i = 0; i < 2; ++i) {
        // The first pass configures the tool the demo chart already has, and the second adds
        // another of the same class.
        auto* line = static_cast<TColorLineTool*>(i == 0 ? chart->Tools().GetTool(0) : chart->Tools().AddNewTool(cls));
        line->SetAxis(chart->LeftAxis());
        line->SetValue(low + Random(std::max(range, 1)));
        line->Pen()->SetColor(TToolDemosBase::RandomColor());
        line->Pen()->SetWidth(2);
        // The two lines show both kinds of label: a fixed text on the first and the line's own
        // value on the second.
        if (i == 0) line->Annotation()->SetText("Text");
        else line->SetAnnotationValue(true);
    }
    return chart;
}

TChart* colorBandDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Color bands to fill axes background", nullptr);
    chart->SetView3D(false);
    TChartValueList& y = *series0(*chart).YValues();
    const double low = y.Lowest();
    // A fifth of the value range, but at least 1 so that Random gets a positive limit. With values
    // from 0 to 100 the step is 20: a band starts at 0 to 19 and ends at most 19 higher, so all
    // three lie in the lower part of the axis and may overlap.
    const int step = std::max(1, RoundHalfEven((y.Highest() - low) * 0.2));
    for (int i = 0; i < 3; ++i) {
        auto* band = static_cast<TColorBandTool*>(i == 0 ? chart->Tools().GetTool(0) : chart->Tools().AddNewTool(cls));
        band->SetAxis(chart->LeftAxis());
        const double start = low + Random(step);
        band->SetStartValue(start);
        band->SetEndValue(start + Random(step));
        band->SetColor(TToolDemosBase::RandomColor());
        band->SetResizeStart(true);
        band->SetResizeEnd(true);
    }
    return chart;
}

TChart* gridBandDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Two bands fill axes grid lines space", nullptr);
    auto* tool = firstTool<TGridBandTool>(*chart);
    tool->SetAxis(chart->LeftAxis());
    tool->Band1()->SetColor(TToolDemosBase::RandomColor());
    tool->Band2()->SetColor(TToolDemosBase::RandomColor());
    return chart;
}

TChart* axisArrowDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click axes arrow to scroll", nullptr);
    chart->SetView3D(false);
    auto* tool = firstTool<TAxisArrowTool>(*chart);
    tool->SetHeadWidth(30);
    tool->SetLength(60);
    tool->SetAxis(chart->BottomAxis());
    tool->Brush()->SetBackColor(static_cast<TColor>(0x80FF));
    return chart;
}

TChart* axisScrollDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Drag axes to scroll", nullptr);
    chart->SetView3D(false);
    // A tool serves the one axis it is given, so a second tool is added for the bottom axis.
    firstTool<TAxisScrollTool>(*chart)->SetAxis(chart->LeftAxis());
    static_cast<TAxisScrollTool*>(chart->Tools().AddNewTool(cls))->SetAxis(chart->BottomAxis());
    TChartSeries& series = series0(*chart);
    // Showing only the middle half leaves data on both sides of each axis to scroll to.
    showMiddleHalf(*chart->LeftAxis(), series.YValues()->Lowest(), series.YValues()->Highest());
    showMiddleHalf(*chart->BottomAxis(), series.XValues()->Lowest(), series.XValues()->Highest());
    return chart;
}

TChart* axisScrollBarDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Drag scrollbar to scroll axes", nullptr);
    chart->SetView3D(false);
    // The gallery owns the new series, while SetParentChart is what puts it into the chart.
    auto* second = static_cast<TChartSeries*>(TLineSeries::StaticClass().CreateComponent(demos.Gallery()));
    second->SetParentChart(chart);
    // Refills both series before the axis limits are worked out below, because those limits are
    // read from the values of the first series.
    for (int i = 0; i < chart->SeriesList().Count(); ++i) chart->GetSeriesAt(i)->FillWithSamples(500);
    firstTool<TAxisScrollBarTool>(*chart)->SetAxis(chart->LeftAxis());
    static_cast<TAxisScrollBarTool*>(chart->Tools().AddNewTool(cls))->SetAxis(chart->BottomAxis());
    TChartSeries& series = series0(*chart);
    showMiddleHalf(*chart->LeftAxis(), series.YValues()->Lowest(), series.YValues()->Highest());
    showMiddleHalf(*chart->BottomAxis(), series.XValues()->Lowest(), series.XValues()->Highest());
    return chart;
}

TChart* rectangleDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Annotations that can be\ndragged and resized", nullptr);
    auto* tool = firstTool<TRectangleTool>(*chart);
    tool->SetAutoSize(true);
    tool->SetText(TToolDemosBase::DemoText("Drag and\nresize me "));
    tool->Shape()->SetColor(clRed);
    tool->Shape()->Font()->SetSize(16);
    tool->Shape()->SetTransparency(30);
    tool->SetLeft(80);
    tool->SetTop(90);
    return chart;
}

}  // namespace

// Pairs each tool class with the function that builds its demo. The builders cast the chart's
// first tool without a check, so the class in a row must be the one its builder casts to. Each
// call returns a new list.
TToolDemoRows AxisToolDemoRows()
{
    return {
        {&TClipSeriesTool::StaticClass(), clipSeriesDemo},   {&TDrawLineTool::StaticClass(), drawLineDemo},
        {&TChartImageTool::StaticClass(), chartImageDemo},   {&TColorLineTool::StaticClass(), colorLineDemo},
        {&TColorBandTool::StaticClass(), colorBandDemo},     {&TGridBandTool::StaticClass(), gridBandDemo},
        {&TAxisArrowTool::StaticClass(), axisArrowDemo},     {&TAxisScrollTool::StaticClass(), axisScrollDemo},
        {&TAxisScrollBarTool::StaticClass(), axisScrollBarDemo}, {&TRectangleTool::StaticClass(), rectangleDemo},
    };
}
