// Demo rows of the series, legend, statistics, paging, sub-chart, video and small tools.
#include "chart/editor/ToolDemoRows.h"

#include "chart/animation/AnimationTools.h"
#include "chart/tools/DragTools.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartPage.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ValueList.h"
#include "chart/core/AxisPens.h"
#include "chart/core/SeriesMarks.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editor/ToolDemoHelpers_p.h"
#include "chart/editor/ToolsGallery.h"
#include "chart/series/HorizBarSeries.h"
#include "chart/tools/ScrollBar.h"
#include "chart/io/ZebVideo.h"
#include "chart/io/ZebVideoPlayer.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/ClusterTool.h"
#include "chart/tools/ComboTool.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/FibonacciTool.h"
#include "chart/tools/FullScreenTool.h"
#include "chart/tools/LegendTools.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/PageNumTool.h"
#include "chart/tools/RectangleTool.h"
#include "chart/tools/RepaintMonitor.h"
#include "chart/tools/RotateTool.h"
#include "chart/tools/SelectorTool.h"
#include "chart/tools/SeriesBandTool.h"
#include "chart/tools/SeriesStatsTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/Grids.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StringList.h"

namespace {

// A second series of cls filled with its samples.
TChartSeries& addSecondSeries(TToolDemosBase& demos, TChart& chart, const TMetaClass& cls, int count = 0)
{
    // The gallery owns the series, and SetParentChart adds it to the chart. Callers that address
    // the chart's series by index rely on it coming second, at index 1.
    auto* series = static_cast<TChartSeries*>(cls.CreateComponent(demos.Gallery()));
    series->SetParentChart(&chart);
    series->FillWithSamples(count);
    return *series;
}

TChart* marksTipDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Move mouse over Series points to display hints", nullptr);
    // The unchecked cast relies on the gallery's default series, requested with nullptr, being a
    // line series.
    auto& series = static_cast<TLineSeries&>(series0(*chart));
    series.FillWithSamples(5);
    // Visible pointers mark the places where a hint can appear.
    series.Pointer()->SetVisible(true);
    auto* tool = firstTool<TMarksTipTool>(*chart);
    tool->SetSeries(&series);
    // Hints follow mouse movement, as the demo's caption tells the user.
    tool->SetMouseAction(mtmMove);
    series.SetCursor(static_cast<TCursor>(65515));
    // The offsets keep the first and last points, with their pointers, away from the ends of the
    // axis.
    chart->BottomAxis()->SetMinimumOffset(20);
    chart->BottomAxis()->SetMaximumOffset(20);
    return chart;
}

TChart* dragPointDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click and drag Series points", &TPointSeries::StaticClass());
    // The cast holds because TPointSeries was passed to NewToolDemo above. The other demos that
    // name a series class rely on the same rule.
    auto& series = static_cast<TPointSeries&>(series0(*chart));
    series.FillWithSamples(10);
    series.SetColorEachPoint(true);
    series.SetCursor(static_cast<TCursor>(65515));
    series.Pointer()->Shadow()->SetVisible(true);
    series.Pointer()->Shadow()->SetSize(6);
    firstTool<TDragPointTool>(*chart)->SetSeries(&series);
    return chart;
}

TChart* ganttDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click Gantt bars to drag and resize", &TGanttSeries::StaticClass());
    chart->SetView3D(false);
    auto& series = static_cast<TGanttSeries&>(series0(*chart));
    series.FillWithSamples(10);
    series.Pointer()->SetVertSize(10);
    series.Pointer()->Shadow()->SetVisible(true);
    // The tool acts on the series it is given, so the link is made here and not left to the chart.
    firstTool<TGanttTool>(*chart)->SetSeries(&series);
    return chart;
}

TChart* pieDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Move mouse over Pie slices", &TPieSeries::StaticClass());
    chart->SetChart3DPercent(70);
    auto& series = static_cast<TPieSeries&>(series0(*chart));
    auto* tool = firstTool<TPieTool>(*chart);
    tool->SetSeries(&series);
    tool->Pen()->SetColor(clGray);
    tool->Pen()->SetWidth(3);
    series.Shadow()->SetSize(20);
    series.Shadow()->SetVisible(true);
    return chart;
}

TChart* extraLegendDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Show additional Legend panels", &TBarSeries::StaticClass());
    TChartSeries& second = addSecondSeries(demos, *chart, TBarSeries::StaticClass());
    chart->Legend()->SetVisible(true);
    chart->Legend()->Title()->SetText("Legend");
    auto* tool = firstTool<TExtraLegendTool>(*chart);
    // The extra legend is tied to the second series, while the chart's own legend stays visible
    // beside it.
    tool->SetSeries(&second);
    tool->Legend()->Title()->SetText("Extra Legend");
    // Custom positioning is turned on before the coordinates are set, so that they decide where
    // the legend stands.
    tool->Legend()->SetCustomPosition(true);
    // Measured from the chart's right edge at this moment: a width of 400 gives 300. The number is
    // worked out once and does not follow a later change of width.
    tool->Legend()->SetLeft(chart->Width() - 100);
    tool->Legend()->SetTop(100);
    return chart;
}

TChart* seriesStatsDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Statistics of Series data", nullptr);
    auto* tool = firstTool<TSeriesStatsTool>(*chart);
    // The series has to be set before StatisticsText is called below, since the text describes
    // that series.
    tool->SetSeries(&series0(*chart));
    auto* note = static_cast<TAnnotationTool*>(chart->Tools().AddNewTool(TAnnotationTool::StaticClass()));
    note->Shape()->SetTransparency(10);
    note->SetLeft(80);
    note->SetTop(30);
    TStringList lines;
    tool->StatisticsText(lines);
    // The annotation receives the text as it is now. Nothing here refreshes it if the series data
    // changes later.
    note->SetText(lines.Text());
    return chart;
}

TChart* seriesBandDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Fill the region between two Series", nullptr);
    chart->SetView3D(false);
    TChartSeries& first = series0(*chart);
    first.FillWithSamples(10);
    // The second series gets the same number of points as the first, so the band between them has
    // matching points on both sides.
    TChartSeries& second = addSecondSeries(demos, *chart, TLineSeries::StaticClass(), 10);
    first.Pen()->SetWidth(3);
    second.Pen()->SetWidth(3);
    auto* tool = firstTool<TSeriesBandTool>(*chart);
    tool->SetSeries(&first);
    tool->SetSeries2(&second);
    // Halfway between the first series' extremes, so values from 10 to 90 give 50. The second
    // series plays no part in this number.
    tool->SetBoundValue((first.YValues()->Highest() + first.YValues()->Lowest()) / 2);
    tool->Gradient()->SetVisible(true);
    tool->Gradient()->SetStartColor(clSilver);
    tool->Pen()->SetWidth(2);
    return chart;
}

TChart* selectorDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Click to select Chart items", &TBarSeries::StaticClass());
    series0(*chart).FillWithSamples(4);
    // This and the following lines give the user several kinds of item to click: two series, a
    // legend, an annotation, a title and a footer.
    addSecondSeries(demos, *chart, TBarSeries::StaticClass(), 4);
    chart->Legend()->SetVisible(true);
    auto* note = static_cast<TAnnotationTool*>(chart->Tools().AddNewTool(TAnnotationTool::StaticClass()));
    note->SetText("Click me");
    note->SetPosition(ppLeftBottom);
    // Title and footer are made opaque so that they show as filled boxes and not as bare text.
    chart->Title()->SetTransparent(false);
    chart->Foot()->SetText("Footer text");
    chart->Foot()->SetTransparent(false);
    firstTool<TSelectorTool>(*chart)->SetAllowResizeChart(true);
    return chart;
}

TChart* pageNumDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Shows Page numbering", &TBarSeries::StaticClass());
    series0(*chart).FillWithSamples(25);
    // With 25 points and 5 to a page, the chart has 5 pages to number and step through.
    chart->Pages()->SetMaxPointsPerPage(5);
    firstTool<TPageNumTool>(*chart)->SetShowButtons(true);
    return chart;
}

TChart* dataTableDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Displays a grid with Series data", &TBarSeries::StaticClass());
    series0(*chart).FillWithSamples(4);
    addSecondSeries(demos, *chart, TBarSeries::StaticClass(), 4);
    // The fixed count of 2 matches the demo's first series plus the one added above. The format
    // shows two decimals, so 3.5 appears as 3.50.
    for (int i = 0; i < 2; ++i) chart->GetSeriesAt(i)->SetValueFormat("#.00");
    firstTool<TDataTableTool>(*chart)->Brush()->SetColor(clCream);
    return chart;
}

TChart* legendScrollBarDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Displays scrollbar at Legend", nullptr);
    series0(*chart).FillWithSamples(50);
    // The legend has to be visible for a scrollbar in it to be seen, and the fifty points above
    // give it a long list to scroll.
    chart->Legend()->SetVisible(true);
    auto* tool = firstTool<TLegendScrollBar>(*chart);
    tool->Gradient()->SetVisible(true);
    tool->Thumb()->Gradient()->SetVisible(true);
    tool->Thumb()->Gradient()->SetStartColor(clRed);
    tool->Thumb()->Gradient()->SetEndColor(clGreen);
    return chart;
}

TChart* seriesRegionDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Fills region between Series and value", nullptr);
    TChartSeries& series = series0(*chart);
    auto* tool = firstTool<TSeriesRegionTool>(*chart);
    tool->SetSeries(&series);
    // The fill starts from the middle of the value range, so parts of the series lie above the
    // origin and parts below it.
    tool->SetOrigin((series.YValues()->Lowest() + series.YValues()->Highest()) / 2);
    // Automatic bounds are switched off so that the two set next apply. Those span the x range the
    // series has now, so the whole curve is covered.
    tool->SetAutoBounds(false);
    tool->SetLowerBound(series.XValues()->Lowest());
    tool->SetUpperBound(series.XValues()->Highest());
    tool->Gradient()->SetVisible(true);
    tool->Pen()->SetColor(clNavy);
    tool->Pen()->SetWidth(2);
    return chart;
}

TChart* fullScreenDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Maximizes a Chart to full desktop size", nullptr);
    auto* tool = firstTool<TFullScreenTool>(*chart);
    // The tool starts inactive so that the chart first appears inside the gallery, and the button
    // switches it on.
    tool->SetActive(false);
    // The button is created with an empty handler because the real one captures the button itself,
    // which exists only once this call returns. Both video demos do the same.
    TControl* button = demos.AddDemoButton(*chart, "&Full Screen !", 0, TNotifyEvent());
    button->SetOnClick(TNotifyEvent([chart, tool, button](TObject*) {
        tool->SetActive(true);
        chart->Title()->SetText("Press ESC key or Alt + F4 to reset");
        // The button is hidden once full screen is on, so it cannot be clicked a second time.
        button->Hide();
    }));
    // The full screen window goes before the chart it shows.
    demos.AtDemoEnd([tool] { tool->SetActive(false); });
    return chart;
}

TChart* subChartDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Multiple Charts inside a Chart", nullptr);
    // The outer chart keeps its axes and grid but has no points, so only the inner charts show
    // data.
    series0(*chart).RemoveAllPoints();
    chart->LeftAxis()->Grid()->SetWidth(1);
    chart->SetView3DWalls(false);
    auto* tool = firstTool<TSubChartTool>(*chart);
    // One inner chart: the class of its series, its place within the outer chart and its series
    // colour. A left or top of 0 and the colour clAutomatic mean that nothing is set and the
    // existing value stays.
    struct Inner {
        const TMetaClass* seriesClass;
        int left, top;
        TColor color;
    };
    const Inner inner[] = {{&TLineSeries::StaticClass(), 0, 0, clAutomatic},
                           {&TBarSeries::StaticClass(), 200, 0, clGreen},
                           {&TPieSeries::StaticClass(), 0, 150, clAutomatic},
                           {&TAreaSeries::StaticClass(), 200, 150, clBlue}};
    for (const Inner& item : inner) {
        TInnerChart* sub = tool->Charts()->AddSubChart(String());
        // Here the inner chart is the owner, not the gallery, so the series is freed together with
        // the inner chart that shows it.
        auto* series = static_cast<TChartSeries*>(item.seriesClass->CreateComponent(sub));
        series->SetParentChart(sub);
        series->FillWithSamples();
        if (item.color != clAutomatic) series->SetSeriesColor(item.color);
        if (item.seriesClass == &TPieSeries::StaticClass()) series->Marks().SetVisible(false);
        TSubChart* entry = sub->SubChart();
        // For the pie, with left 0 and top 150, only the top is set.
        if (item.left) entry->SetLeft(item.left);
        if (item.top) entry->SetTop(item.top);
    }
    return chart;
}

TChart* videoDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Create AVI Video with Chart images", &TPieSeries::StaticClass());
    auto& pie = static_cast<TPieSeries&>(series0(*chart));
    pie.SetCircled(true);
    chart->SetChart3DPercent(60);
    chart->SetColorPaletteIndex(15);
    auto* video = firstTool<TVideoTool>(*chart);
    auto* animation = static_cast<TSeriesAnimationTool*>(
        TSeriesAnimationTool::StaticClass().CreateComponent(demos.Gallery()));
    // The animation is a component created by hand and owned by the gallery. This call attaches it
    // to the demo chart.
    animation->SetParentChart(chart);
    animation->SetSeries(&pie);
    // Each step turns the pie by 5 degrees, and the remainder keeps the angle below 360, so 355 is
    // followed by 0. The capture of pie refers to the series object, not to a local variable, so
    // it remains valid after this function returns for as long as the series exists.
    animation->OnStep = TSeriesAnimationStep([&pie](TSeriesAnimationTool*, int) {
        pie.SetRotationAngle((pie.RotationAngle() + 5) % 360);
    });
    TControl* button = demos.AddDemoBitmapButton(*chart, *video, 0, TNotifyEvent(), "&Record Video !");
    // Used when the user ends a recording. The capture is closed before the animation stops, so if
    // stopping runs OnStop, its IsRecording check finds nothing left to end.
    auto stop = [video, animation, button] {
        if (video->IsRecording()) video->EndCapture();
        if (animation->IsPlaying()) animation->StopPlaying();
        button->SetCaption("&Record Video !");
    };
    // Covers an animation that stops without a click on the button: the recording ends with it and
    // the caption goes back to its first text.
    animation->OnStop = TNotifyEvent([video, button](TObject*) {
        if (video->IsRecording()) video->EndCapture();
        button->SetCaption("&Record Video !");
    });
    // One button does both jobs, and whether a recording is running decides which. The caption is
    // only for show and is never tested.
    button->SetOnClick(TNotifyEvent([video, animation, button, stop](TObject*) {
        if (video->IsRecording()) {
            stop();
            return;
        }
        TSaveDialog dialog(nullptr);
        dialog.SetFilter("Avi Video files (*.avi)|*.avi");
        dialog.SetDefaultExt("avi");
        // Cancelling the dialog leaves the caption, the recording and the animation untouched.
        if (!dialog.Execute()) return;
        button->SetCaption("&Stop");
        // The capture begins before the animation is started, so the first steps are recorded too.
        video->BeginCapture(dialog.FileName());
        animation->PlayUnlessPlaying();
    }));
    // A recording or animation still running ends before the chart goes.
    demos.AtDemoEnd([video, animation] {
        // OnStop is cleared first because it would change the caption of a button that may be
        // going away as the demo ends. The capture it would have ended is therefore closed
        // explicitly below.
        animation->OnStop = TNotifyEvent();
        if (animation->IsPlaying()) animation->StopPlaying();
        if (video->IsRecording()) video->EndCapture();
    });
    return chart;
}

TChart* videoPlayerDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Play AVI videos inside Chart regions", nullptr);
    auto* player = firstTool<TVideoPlayerTool>(*chart);
    auto* screen = static_cast<TRectangleTool*>(chart->Tools().AddNewTool(TRectangleTool::StaticClass()));
    // Automatic sizing is off so that the width and height below hold, and do not follow the
    // rectangle's text.
    screen->SetAutoSize(false);
    screen->Shape()->SetTransparency(10);
    screen->SetLeft(80);
    screen->SetTop(50);
    screen->SetWidth(120);
    screen->SetHeight(120);
    // The video is shown in the rectangle's picture. The rectangle itself is passed along with it,
    // so both must exist while the video plays.
    player->SetTargetPicture(screen->Shape()->Picture(), screen);
    player->SetLoop(true);
    // Added after the player, which therefore remains the chart's first tool.
    chart->Tools().AddNewTool(TRotateTool::StaticClass());
    TControl* button = demos.AddDemoBitmapButton(*chart, *player, 0, TNotifyEvent(), "&Play");
    button->SetOnClick(TNotifyEvent([player, button](TObject*) {
        TOpenDialog dialog(nullptr);
        dialog.SetFilter("Avi Video files (*.avi)|*.avi");
        dialog.SetDefaultExt("avi");
        if (!dialog.Execute()) return;
        // The file name must be set before playing starts. A cancelled dialog returns earlier and
        // keeps the button enabled for another try.
        player->SetFileName(dialog.FileName());
        // Nothing in this demo enables the button again, so a video can be chosen once per demo.
        button->SetEnabled(false);
        player->StartPlaying();
    }));
    // Runs at the end of the demo even if Play was never clicked.
    demos.AtDemoEnd([player] { player->StopPlaying(); });
    return chart;
}

TChart* fibonacciDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Fibonnaci financial arcs or fans", &TCandleSeries::StaticClass());
    TChartSeries& series = series0(*chart);
    auto* tool = firstTool<TFibonacciTool>(*chart);
    tool->SetSeries(&series);
    const double firstX = series.XValues()->FirstEntry(), lastX = series.XValues()->LastEntry();
    const double firstY = series.YValues()->FirstEntry(), lastY = series.YValues()->LastEntry();
    // The tool starts midway between the first and last entries, and its end lies 30 percent of
    // their distance further on. With x from 0 to 20 it runs from 10 to 16, and with y from 100 to
    // 140 from 120 to 132. If the last y is lower than the first, the end falls below the start.
    const double startX = (firstX + lastX) / 2, startY = (firstY + lastY) / 2;
    tool->SetStartX(startX);
    tool->SetEndX(startX + 0.3 * (lastX - firstX));
    tool->SetStartY(startY);
    tool->SetEndY(startY + 0.3 * (lastY - firstY));
    const int levels = tool->Levels()->Count();
    // Recolours the last level only. The count check avoids index -1 when there are no levels.
    if (levels > 0) static_cast<TFibonacciItem*>(tool->Levels()->Items(levels - 1))->Pen()->SetColor(clLime);
    tool->LabelsFont()->SetStyle(TFontStyles{fsBold});
    tool->LabelsFont()->SetName("Verdana");
    return chart;
}

TChart* axisBreaksDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Draws breaks in the axes", nullptr);
    chart->SetView3D(false);
    auto* tool = firstTool<TAxisBreaksTool>(*chart);
    tool->SetAxis(chart->BottomAxis());
    tool->Pen()->SetWidth(1);
    tool->Pen()->SetColor(clBlack);
    tool->Brush()->Gradient()->SetVisible(true);
    tool->Brush()->Gradient()->SetEndColor(static_cast<TColor>(0xFF000011));
    tool->SetGapSize(100);
    // Add returns the new break, so its style can be set in the same statement.
    tool->Breaks()->Add(20, 5)->SetAxisBreakStyle(tabSmallZigZag);
    return chart;
}

TChart* customLegendDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Customizable legend grid", &TBarSeries::StaticClass());
    auto* tool = firstTool<TCustomLegendTool>(*chart);
    tool->Shape()->SetShapeStyle(fosRoundRectangle);
    tool->Shape()->SetRoundSize(15);
    tool->Shape()->Pen()->SetWidth(2);
    tool->Shape()->Font()->SetStyle(TFontStyles{fsItalic});
    TStringGrid* grid = tool->Grid();
    // The grid is given its rows and columns before any cell is filled. Cells are addressed by
    // column and then row, so both texts go into the single column.
    grid->SetRowCount(2);
    grid->SetColCount(1);
    grid->SetRowHeights(0, 20);
    grid->SetRowHeights(1, 20);
    grid->SetColWidths(0, 70);
    grid->SetCells(0, 0, "  Series 1");
    grid->SetCells(0, 1, "  Series 2");
    // The fixed size matches the grid: two rows of 20 make a height of 40, and the one column is
    // 70 wide. A change to the rows or the column needs the same change here.
    tool->SetAutoSize(false);
    tool->SetWidth(70);
    tool->SetHeight(40);
    return chart;
}

TChart* clusteringDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Points grouped into clusters", &TPointSeries::StaticClass());
    auto& series = static_cast<TPointSeries&>(series0(*chart));
    // The sample points are replaced by 100 random ones whose coordinates are whole numbers from 0
    // to 999.
    series.RemoveAllPoints();
    for (int i = 0; i < 100; ++i) series.InsertXY(Random(1000), Random(1000));
    series.Pointer()->SetDraw3D(false);
    auto* tool = firstTool<TClusteringTool>(*chart);
    tool->SetTransparency(50);
    tool->Centers()->SetVisible(true);
    tool->Centroids()->SetVisible(true);
    tool->SetSeries(&series);
    tool->SetShowBounds(true);
    // Runs last, once the series has its points and the tool knows the series, since the clusters
    // are computed from both.
    tool->RunClustering();
    return chart;
}

TChart* repaintMonitorDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Chart repaint counter", &TBarSeries::StaticClass());
    series0(*chart).FillWithSamples(5);
    auto* animation = static_cast<TSeriesAnimationTool*>(
        TSeriesAnimationTool::StaticClass().CreateComponent(demos.Gallery()));
    animation->SetParentChart(chart);
    animation->SetSeries(&series0(*chart));
    // The looping animation keeps changing the chart, so it is repainted again and again and the
    // counter has something to count.
    animation->SetLoop(true);
    animation->PlayAnimation();
    // A looping animation does not finish by itself, so it is stopped when the demo ends.
    demos.AtDemoEnd([animation] { animation->StopPlaying(); });
    return chart;
}

TChart* comboDemo(TToolDemosBase& demos, const TMetaClass& cls)
{
    TChart* chart = demos.NewToolDemo(&cls, "Combobox", &TBarSeries::StaticClass());
    series0(*chart).FillWithSamples(5);
    auto* colors = firstTool<TZebCombo>(*chart);
    // The order of these names must match the picked array in the handler below, which is indexed
    // by the chosen item.
    for (const char* item : {"Red", "Blue", "Green", "Yellow"}) colors->Items()->Add(item);
    // The first item is selected before the handler is attached, so this selection does not run
    // it.
    colors->SetItemIndex(0);
    colors->SetOnChange(TNotifyEvent([chart, colors](TObject*) {
        static const TColor picked[] = {clRed, clBlue,
                                        clGreen, clYellow};
        const int index = colors->ItemIndex();
        // The index is -1 when nothing is selected, which the check rejects. The series is looked
        // up at each change and not captured, because the other combo converts the chart's series
        // and a kept pointer could go stale.
        if (index >= 0 && index < 4 && chart->SeriesList().Count() > 0) chart->GetSeriesAt(0)->SetSeriesColor(picked[index]);
    }));
    // The second combo is another tool of the same class, placed further right so that it does not
    // cover the first.
    auto* kinds = static_cast<TZebCombo*>(chart->Tools().AddNewTool(cls));
    kinds->SetLeft(100);
    kinds->SetTop(10);
    for (const char* item : {"Bar", "Line", "Horiz. Bar", "Area"}) kinds->Items()->Add(item);
    kinds->SetItemIndex(0);
    kinds->SetOnChange(TNotifyEvent([chart, kinds](TObject*) {
        // The same order as the names above: "Horiz. Bar" is item 2 and selects THorizBarSeries. A
        // name added there needs a class here and a higher limit in the index check.
        static const TMetaClass* classes[] = {&TBarSeries::StaticClass(), &TLineSeries::StaticClass(),
                                              &THorizBarSeries::StaticClass(), &TAreaSeries::StaticClass()};
        const int index = kinds->ItemIndex();
        if (index >= 0 && index < 4) ConvertAllSeriesClass(chart, *classes[index]);
    }));
    return chart;
}

}  // namespace

// Links each tool class to its demo builder. A builder receives the class of its row as cls, and
// some use it again to add a second tool of the same kind, so class and builder have to be changed
// together.
TToolDemoRows SeriesToolDemoRows()
{
    return {
        {&TMarksTipTool::StaticClass(), marksTipDemo},
        {&TDragPointTool::StaticClass(), dragPointDemo},
        {&TGanttTool::StaticClass(), ganttDemo},
        {&TPieTool::StaticClass(), pieDemo},
        {&TExtraLegendTool::StaticClass(), extraLegendDemo},
        {&TSeriesStatsTool::StaticClass(), seriesStatsDemo},
        {&TSeriesBandTool::StaticClass(), seriesBandDemo},
        {&TSelectorTool::StaticClass(), selectorDemo},
        {&TPageNumTool::StaticClass(), pageNumDemo},
        {&TDataTableTool::StaticClass(), dataTableDemo},
        {&TLegendScrollBar::StaticClass(), legendScrollBarDemo},
        {&TSeriesRegionTool::StaticClass(), seriesRegionDemo},
        {&TFullScreenTool::StaticClass(), fullScreenDemo},
        {&TSubChartTool::StaticClass(), subChartDemo},
        {&TVideoTool::StaticClass(), videoDemo},
        {&TVideoPlayerTool::StaticClass(), videoPlayerDemo},
        {&TFibonacciTool::StaticClass(), fibonacciDemo},
        {&TAxisBreaksTool::StaticClass(), axisBreaksDemo},
        {&TCustomLegendTool::StaticClass(), customLegendDemo},
        {&TClusteringTool::StaticClass(), clusteringDemo},
        {&TRepaintMonitor::StaticClass(), repaintMonitorDemo},
        {&TZebCombo::StaticClass(), comboDemo},
    };
}
