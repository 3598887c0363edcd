// The chart beside peer plotting libraries drawing the same picture in the same run, ours into a
// 32-bit bitmap through its render pass, the peers into a QImage through their own painters; each
// case antialiased (our GDI+ canvas) and not (our GDI canvas).
//
// The main window's chart: two line series with 2-pixel pens, axes with labels and grids, a
// two-entry legend and a gradient background at 697 x 377. (a) 1,000,000 points per series stored,
// the newest 300 in view; (b) 100,000 all in view; and the cost of one appended reading as the run
// grows.
//
// The viewer's window as it is fed: the chart of the main window's stored description with its two
// series, sensor readings appended as the window appends them (each a point to both series, the
// bottom axis slid to the newest view), one frame per 1,000 readings, at the window's default view
// of 300 and at a view of 100,000 readings; with the window's 2-pixel pens and with 1-pixel pens.
//
// Single series at 800 x 600, flat, legend and marks off: a colour grid of 500 x 500 cells (with
// and without its cell outlines), 1,000,000 candles with the newest 300 in view, 100 bars, and a
// line of 1,000,000 points all in view with a 1-pixel pen (the line series, the fast line as it
// comes and the fast line reducing each pixel column to its extremes; the line series also at
// 100,000 points) against the first library; a live line (100,000 points in view, 1,000 appended
// and the oldest 1,000 removed a frame); a point series of 100,000 circles 8 pixels across against
// the peer drawing every circle; the fast line's min-max reduction against our own fast line
// drawing every point (`MinMaxVsAll`, ours both sides); and the peak memory while a line grows to
// 10,000,000 points (`Grow`, run each side alone: the peak is the process's); an area of 100,000
// points filled to zero under a 1-pixel line, with its area lines (a stroke from each point down to
// the origin, the default) and without (`Area`); a pie of 50 slices, 100 bars and a polar line of
// 360 and of 10,000 points against the second, when it is installed.
//
// Ours in 3-D against ours flat, both sides ours (the ratio is 3-D / 2-D): the viewer's window at a
// 100,000 view turned 3-D as the editor's 3-D box turns it (`Viewer3DVs2D`), and a line, an area and
// a fast line of 100,000 points (`Line3DVs2D`, `Area3DVs2D`, `FastLine3DVs2D`; `AreaFloor3DVs2D`:
// the area down to the axis' minimum, in 3-D the box's floor).
//
// After the runs a table gives ours / peer per case: median CPU time of the whole process (the peers
// draw parts of a frame on worker threads) and median real time over the repetitions. Run
//   bench_chart_peer --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// to interleave the two sides round by round (5 repetitions, interleaved, is the default).
// TV_PEER_SHOTS=<folder> writes one frame of each side of each case there as PNG.
#include <benchmark/benchmark.h>

#include <qcustomplot.h>
#if TV_PEER_QTCHARTS
#include <QtCharts>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ChartBench.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CandleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series_ext/grid3d/ColorGridSeries.h"
#include "chart/series_ext/polar/PolarSeries.h"
#include "platform/classes/ObjectText.h"
#include "platform/graphics/Bitmap.h"
#include "tools/SensorModel.h"

namespace {

constexpr int Width = 697, Height = 377;

double WaveX(int i) { return 90 * ((i % 200) / 100.0 - 1); }
double WaveY(int i) { return 70 * ((i % 300) / 150.0 - 1); }

// The chart settings of the main window's stored description.
const char* const MainWindowChart = R"(object Chart1: TChart
  Width = 697
  Height = 377
  BackWall.Color = clWhite
  BackWall.Pen.Color = clSilver
  BackWall.Transparent = False
  Frame.Color = clSilver
  Gradient.Balance = 74
  Gradient.Direction = gdBottomTop
  Gradient.EndColor = clBlack
  Gradient.MidColor = clNavy
  Gradient.StartColor = clBlack
  Gradient.Visible = True
  Legend.Alignment = laBottom
  Legend.Brush.Gradient.EndColor = 16744576
  Legend.Brush.Gradient.StartColor = 10814240
  Legend.Brush.Gradient.Visible = True
  Legend.FontSeriesColor = True
  Legend.LegendStyle = lsSeries
  Legend.TopPos = 0
  BottomAxis.Axis.Color = clSilver
  BottomAxis.Axis.Width = 1
  LeftAxis.Automatic = False
  LeftAxis.AutomaticMaximum = False
  LeftAxis.AutomaticMinimum = False
  LeftAxis.Axis.Color = clSilver
  LeftAxis.Axis.Width = 1
  LeftAxis.Maximum = 100.000000000000000000
  LeftAxis.Minimum = -100.000000000000000000
  View3D = False
  Color = clSilver
end
)";

// A first base, so the application and the engine are up before the members are made: either
// rig may be the first of a run (a filter, interleaved repetitions).
struct TStarted {
    TStarted() { StartChartBench(); }
};

struct TOurs : TStarted {
    TOurs(int points, int inView, bool antialiased) : view(inView), target(Width, Height, pf32bit)
    {
        TextToComponent(MainWindowChart, chart.get());
        chart->SetCanvasClassName(antialiased ? "TGDIPlusCanvas" : "TZebCanvas3D");
        // Straight into the bitmap, as the peer paints into its image: no buffer of the screen.
        chart->SetBufferedDisplay(false);
        const TColor colors[] = {static_cast<TColor>(0x8000FF), static_cast<TColor>(4259584)};
        const char* titles[] = {"X-Value", "Y-Value"};
        for (int i = 0; i < 2; ++i) {
            series[i].SetParentChart(chart.get());
            series[i].LinePen()->SetWidth(2);
            series[i].SetSeriesColor(colors[i]);
            series[i].SetTitle(titles[i]);
        }
        for (int i = 0; i < points; ++i) {
            series[0].AppendValue(WaveX(i));
            series[1].AppendValue(WaveY(i));
        }
        Frame();  // the automatic maximum the feed slides against
        slide();
    }
    ~TOurs()
    {
        for (TLineSeries& s : series) s.SetParentChart(nullptr);
    }
    // One reading, as the main window feeds it: a point to each series, the bottom axis slid.
    void Append()
    {
        const int i = series[0].Count();
        series[0].AppendValue(WaveX(i));
        series[1].AppendValue(WaveY(i));
        slide();
    }
    void slide()
    {
        TChartAxis& bottom = *chart->BottomAxis();
        bottom.SetAutomaticMinimum(false);
        if (view < bottom.Maximum()) bottom.SetMinimum(bottom.Maximum() - view);
    }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }

    int view;
    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TLineSeries series[2]{TLineSeries(nullptr), TLineSeries(nullptr)};
    TBitmap target;
};

struct TPeer : TStarted {
    TPeer(int points, int inView, bool antialiased) : view(inView), image(Width, Height, QImage::Format_RGB32)
    {
        plot.resize(Width, Height);
        QLinearGradient back(0, Height, 0, 0);
        back.setColorAt(0, Qt::black);
        back.setColorAt(0.74, QColor(0, 0, 128));
        back.setColorAt(1, Qt::black);
        plot.setBackground(QBrush(back));
        plot.axisRect()->setBackground(Qt::white);
        for (QCPAxis* axis : {plot.xAxis, plot.yAxis}) {
            axis->setBasePen(QPen(Qt::lightGray));
            axis->setTickLabelColor(Qt::white);
        }
        const QColor colors[] = {QColor(255, 0, 128), QColor(0, 240, 64)};
        const char* titles[] = {"X-Value", "Y-Value"};
        for (int i = 0; i < 2; ++i) {
            QCPGraph* graph = plot.addGraph();
            graph->setPen(QPen(colors[i], 2));
            graph->setName(titles[i]);
        }
        plot.legend->setVisible(true);
        plot.legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        plot.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignBottom | Qt::AlignHCenter);
        plot.yAxis->setRange(-100, 100);
        if (antialiased)
            plot.setAntialiasedElements(QCP::aeAll);
        else
            plot.setNotAntialiasedElements(QCP::aeAll);
        QVector<double> keys(points), xs(points), ys(points);
        for (int i = 0; i < points; ++i) {
            keys[i] = i;
            xs[i] = WaveX(i);
            ys[i] = WaveY(i);
        }
        plot.graph(0)->setData(keys, xs, true);
        plot.graph(1)->setData(keys, ys, true);
        count = points;
        slide();
    }
    void Append()
    {
        plot.graph(0)->addData(count, WaveX(count));
        plot.graph(1)->addData(count, WaveY(count));
        ++count;
        slide();
    }
    void slide() { plot.xAxis->setRange(std::max(0, count - view), std::max(count - 1, 1)); }
    void Frame()
    {
        QCPPainter painter(&image);
        plot.toPainter(&painter, Width, Height);
    }

    int view;
    int count = 0;
    QCustomPlot plot;
    QImage image;
};

// ---- the viewer's window as it is fed ----

// Sensor readings as the simulator streams them at 200 lines a second, as the window parses them
// (its text of hundredths), made once as far as a case asks.
std::pair<double, double> SensorReading(int i)
{
    static std::vector<std::pair<double, double>> readings;
    static SensorModel model([] {
        SensorOptions options;
        options.rate = 200;
        return options;
    }());
    while (static_cast<int>(readings.size()) <= i) {
        const String text = model.SampleText(readings.size());
        char* end = nullptr;
        const double x = std::strtod(text.c_str(), &end);
        readings.emplace_back(x, std::strtod(end, nullptr));
    }
    return readings[static_cast<size_t>(i)];
}

// One of the window's two series as its stored description has it: they differ in their title,
// their colours and whether their points have a pen.
String WindowSeries(int i)
{
    const struct {
        String title, seriesColor, lineColor;
        bool pointerPen;
    } looks[] = {{"X-Value", "8388863", "clRed", false}, {"Y-Value", "4259584", "4259584", true}};
    const auto& look = looks[i];
    const String lines[] = {
        "object Series" + std::to_string(i + 1) + ": TLineSeries",
        "  HoverElement = [heCurrent]",
        "  Title = '" + look.title + "'",
        "  SeriesColor = " + look.seriesColor,
        "  Brush.BackColor = clDefault",
        "  LinePen.Color = " + look.lineColor,
        "  LinePen.Width = 2",
        "  Pointer.InflateMargins = True",
        look.pointerPen ? "" : "  Pointer.Pen.Visible = False",
        "  Pointer.Style = psRectangle",
        "  XValues.Name = 'X'",
        "  XValues.Order = loAscending",
        "  YValues.Name = 'Y'",
        "  YValues.Order = loNone",
        "end",
    };
    String text;
    for (const String& line : lines)
        if (!line.empty()) text += line + "\n";
    return text;
}

constexpr int ReadingsAFrame = 1000;

// The window's chart filled with a view of readings; a frame takes the next 1,000 readings as
// the window takes them (plotReading: a point to each series, the bottom axis slid) and paints.
struct TViewerOurs : TStarted {
    TViewerOurs(int inView, int pen, bool antialiased) : view(inView), target(Width, Height, pf32bit)
    {
        TextToComponent(MainWindowChart, chart.get());
        chart->SetCanvasClassName(antialiased ? "TGDIPlusCanvas" : "TZebCanvas3D");
        chart->SetBufferedDisplay(false);
        for (int i = 0; i < 2; ++i) {
            TextToComponent(WindowSeries(i), &series[i]);
            series[i].LinePen()->SetWidth(pen);
            series[i].SetParentChart(chart.get());
        }
        for (int i = 0; i < inView; ++i) take();
        paint();
    }
    ~TViewerOurs()
    {
        for (TLineSeries& s : series) s.SetParentChart(nullptr);
    }
    void take()
    {
        const auto [x, y] = SensorReading(count++);
        series[0].AppendValue(x, String(), clAutomatic);
        series[1].AppendValue(y, String(), clAutomatic);
        TChartAxis& axis = *chart->BottomAxis();
        const double maximum = axis.Maximum();
        axis.SetAutomaticMinimum(false);
        if (view < maximum) axis.SetMinimum(maximum - view);
    }
    void paint() { chart->RenderTo(target.Canvas(), {0, 0, Width, Height}); }
    void Frame()
    {
        for (int i = 0; i < ReadingsAFrame; ++i) take();
        paint();
    }
    QImage Picture() const
    {
        QImage image(Width, Height, QImage::Format_RGB32);
        for (int y = 0; y < Height; ++y) std::memcpy(image.scanLine(y), target.ScanLine(y), static_cast<size_t>(Width) * 4);
        return image;
    }

    int view;
    int count = 0;
    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    TLineSeries series[2]{TLineSeries(nullptr), TLineSeries(nullptr)};
    TBitmap target;
};

struct TViewerPeer : TPeer {
    TViewerPeer(int inView, int pen, bool antialiased) : TPeer(0, inView, antialiased)
    {
        const QColor colors[] = {QColor(255, 0, 0), QColor(0, 255, 64)};
        for (int i = 0; i < 2; ++i) plot.graph(i)->setPen(QPen(colors[i], pen));
        for (int i = 0; i < inView; ++i) take();
        paint();
    }
    void take()
    {
        const auto [x, y] = SensorReading(count);
        plot.graph(0)->addData(count, x);
        plot.graph(1)->addData(count, y);
        ++count;
    }
    void paint()
    {
        slide();
        TPeer::Frame();
    }
    void Frame()
    {
        for (int i = 0; i < ReadingsAFrame; ++i) take();
        paint();
    }
    QImage Picture() const { return image; }
};

// The window's chart turned 3-D, as the editor's 3-D box turns it.
struct TViewer3DOurs : TViewerOurs {
    TViewer3DOurs(int inView, int pen, bool antialiased) : TViewerOurs(inView, pen, antialiased)
    {
        chart->SetView3D(true);
        paint();
    }
};

// range(0): readings in view, range(1): the pens' width, range(2): 1 antialiased.
template <class Rig>
void ViewerFrame(benchmark::State& state)
{
    Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    if (const char* folder = std::getenv("TV_PEER_SHOTS")) {
        const char* side = std::is_same_v<Rig, TViewerOurs> ? "Ours" : std::is_same_v<Rig, TViewer3DOurs> ? "Ours3D" : "Peer";
        rig.Frame();
        rig.Picture().save(QString::fromStdString(std::string(folder) + "/" + side + "-Viewer-" + std::to_string(state.range(0)) +
                                                  "-" + std::to_string(state.range(1)) + "-" +
                                                  std::to_string(state.range(2)) + ".png"));
    }
    for (auto _ : state) rig.Frame();
}

// ---- single series at 800 x 600 ----

constexpr int SeriesWidth = 800, SeriesHeight = 600;
constexpr int GridSide = 500, Candles = 1'000'000, CandlesInView = 300, Bars = 100, Slices = 50;

double GridValue(int x, int z)
{
    const double cx = std::cos(x / (0.2 * GridSide)), cz = std::cos(z / (0.2 * GridSide));
    return 0.5 * cx * cx + cz * cz - std::cos(z / (0.5 * GridSide));
}
struct TCandle {
    double open, high, low, close;
};
TCandle CandleAt(int i)
{
    const double mid = 100 + std::sin(i * 1e-4) * 20 + std::sin(i * 0.37);
    const double open = mid + std::sin(i * 1.3), close = mid - std::sin(i * 0.7);
    return {open, std::max(open, close) + 0.5, std::min(open, close) - 0.5, close};
}
// A slow wave under noise: every pixel column of the line spans many rows.
constexpr int LinePoints = 1'000'000;
double LineValue(int i)
{
    std::uint32_t s = static_cast<std::uint32_t>(i) * 2654435761u;
    s ^= s >> 15;
    s *= 2246822519u;
    s ^= s >> 13;
    return 50 * std::sin(i * (6 * std::numbers::pi / LinePoints)) + 30 * ((s & 0xFFFF) / 65536.0 - 0.5);
}
double BarValue(int i) { return 50 + 40 * std::sin(i * 0.21) + 5 * std::sin(i * 1.7); }
double SliceValue(int i) { return 10 + (i * 37) % 23; }
// A polar line of n points once round the circle; at 360 points a point a degree.
double PolarAngle(int i, int n) { return i * 360.0 / n; }
double PolarRadius(double angle)
{
    return 50 + 30 * std::sin(angle * 6 * std::numbers::pi / 180) + 10 * std::sin(angle * 0.05);
}

// Ours: one series on a chart of its own, drawn straight into the bitmap.
template <class Series>
struct TSeriesOurs : TStarted {
    explicit TSeriesOurs(bool antialiased) : target(SeriesWidth, SeriesHeight, pf32bit)
    {
        chart->SetBounds(0, 0, SeriesWidth, SeriesHeight);
        chart->SetCanvasClassName(antialiased ? "TGDIPlusCanvas" : "TZebCanvas3D");
        chart->SetBufferedDisplay(false);
        chart->SetView3D(false);
        chart->Legend()->SetVisible(false);
        series.Marks().SetVisible(false);
    }
    ~TSeriesOurs() { series.SetParentChart(nullptr); }
    void Attach() { series.SetParentChart(chart.get()); }
    void Frame() { chart->RenderTo(target.Canvas(), {0, 0, SeriesWidth, SeriesHeight}); }
    QImage Picture() const
    {
        QImage image(SeriesWidth, SeriesHeight, QImage::Format_RGB32);
        for (int y = 0; y < SeriesHeight; ++y)
            std::memcpy(image.scanLine(y), target.ScanLine(y), static_cast<size_t>(SeriesWidth) * 4);
        return image;
    }

    std::unique_ptr<TChart, TFreeDeleter> chart{new TChart(nullptr)};
    Series series{nullptr};
    TBitmap target;
};

struct TColorGridOurs : TSeriesOurs<TColorGridSeries> {
    TColorGridOurs(bool antialiased, bool outlines) : TSeriesOurs(antialiased)
    {
        series.SetNumXValues(GridSide);
        series.SetNumZValues(GridSide);
        {
            const TPointUpdateBlock block(series);
            for (int z = 1; z <= GridSide; ++z)
                for (int x = 1; x <= GridSide; ++x) series.InsertXYZ(x, GridValue(x, z), z);
        }
        series.Pen()->SetVisible(outlines);
        Attach();
    }
};

struct TCandlesOurs : TSeriesOurs<TCandleSeries> {
    explicit TCandlesOurs(bool antialiased) : TSeriesOurs(antialiased)
    {
        {
            const TPointUpdateBlock block(series);
            for (int i = 0; i < Candles; ++i) {
                const TCandle c = CandleAt(i);
                series.AppendCandle(String(), clAutomatic, i, c.open, c.high, c.low, c.close);
            }
        }
        Attach();
        TChartAxis& bottom = *chart->BottomAxis();
        bottom.SetAutomatic(false);
        bottom.SetMaximum(Candles - 0.5);
        bottom.SetMinimum(Candles - CandlesInView - 0.5);
    }
};

template <class Series>
struct TLineOurs : TSeriesOurs<Series> {
    TLineOurs(bool antialiased, int points) : TSeriesOurs<Series>(antialiased)
    {
        Series& s = this->series;
        std::vector<double> xs(points), ys(points);
        for (int i = 0; i < points; ++i) xs[i] = i, ys[i] = LineValue(i);
        s.AppendXYValues(xs, ys);
        s.LinePen()->SetWidth(1);
        this->Attach();
        TChartAxis& left = *this->chart->LeftAxis();
        left.SetAutomatic(false);
        left.SetMaximum(100);
        left.SetMinimum(-100);
    }
};
using TLineSeriesOurs = TLineOurs<TLineSeries>;
using TFastLineOurs = TLineOurs<TFastLineSeries>;
// The fast line drawing each pixel column as its extremes.
struct TFastLineMinMaxOurs : TFastLineOurs {
    TFastLineMinMaxOurs(bool antialiased, int points) : TFastLineOurs(antialiased, points)
    {
        series.SetDrawAllPoints(false);
        series.SetDrawAllPointsStyle(daMinMax);
    }
};

// An area filled to zero under its line (a 1-pixel black pen, as the peer's), the fill in the
// series' colour; range(1): its area lines shown (the default) or hidden.
constexpr int AreaPoints = 100'000;
struct TAreaOurs : TLineOurs<TAreaSeries> {
    TAreaOurs(bool antialiased, int areaLines) : TLineOurs(antialiased, AreaPoints)
    {
        series.SetSeriesColor(static_cast<TColor>(0x0000FF));
        series.SetUseYOrigin(true);
        series.SetYOrigin(0);
        series.AreaLinesPen()->SetVisible(areaLines != 0);
    }
};

// Ours in 3-D, as the chart's 3-D box turns it; the flat rig beside it is the other side.
template <class Rig>
struct TIn3D : Rig {
    TIn3D(bool antialiased, int points) : Rig(antialiased, points) { this->chart->SetView3D(true); }
};
using TLine3DOurs = TIn3D<TLineSeriesOurs>;
using TFastLine3DOurs = TIn3D<TFastLineOurs>;
struct TArea2DOurs : TAreaOurs {
    TArea2DOurs(bool antialiased, int points) : TAreaOurs(antialiased, 1) { (void)points; }
};
using TArea3DOurs = TIn3D<TArea2DOurs>;
// The area down to its default origin, the axis' minimum: in 3-D, down to the box's floor.
struct TAreaFloor2DOurs : TArea2DOurs {
    TAreaFloor2DOurs(bool antialiased, int points) : TArea2DOurs(antialiased, points) { series.SetUseYOrigin(false); }
};
using TAreaFloor3DOurs = TIn3D<TAreaFloor2DOurs>;

// A live line: 100,000 points in view; a frame appends the next 1,000, removes the oldest 1,000
// and paints.
constexpr int LiveView = 100'000, LiveStep = 1'000;
struct TLiveLineOurs : TLineOurs<TLineSeries> {
    explicit TLiveLineOurs(bool antialiased) : TLineOurs(antialiased, LiveView) {}
    void Frame()
    {
        for (int k = 0; k < LiveStep; ++k, ++next) series.InsertXY(next, LineValue(next));
        series.RemovePoints(0, LiveStep);
        TLineOurs::Frame();
    }
    int next = LiveView;
};

// 100,000 circles 8 pixels across (a filled circle pointer of radius 4 with its outline), in a
// cloud over the chart.
constexpr int ScatterPoints = 100'000;
double ScatterX(int i) { return std::fmod(i * 0.6180339887, 1.0) * 1000; }
double ScatterY(int i) { return LineValue(i * 7) + 40 * std::sin(i * 0.001); }
struct TScatterOurs : TSeriesOurs<TPointSeries> {
    explicit TScatterOurs(bool antialiased) : TSeriesOurs(antialiased)
    {
        std::vector<double> xs(ScatterPoints), ys(ScatterPoints);
        for (int i = 0; i < ScatterPoints; ++i) xs[i] = ScatterX(i), ys[i] = ScatterY(i);
        series.XValues()->SetOrder(loNone);
        series.AppendXYValues(xs, ys);
        series.Pointer()->SetStyle(psCircle);
        series.Pointer()->SetHorizSize(4);
        series.Pointer()->SetVertSize(4);
        series.SetSeriesColor(static_cast<TColor>(0x0000FF));
        Attach();
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) axis->SetAutomatic(false);
        chart->BottomAxis()->ApplyRange(0, 1000);
        chart->LeftAxis()->ApplyRange(-100, 100);
    }
};

struct TBarsOurs : TSeriesOurs<TBarSeries> {
    explicit TBarsOurs(bool antialiased) : TSeriesOurs(antialiased)
    {
        for (int i = 0; i < Bars; ++i) series.AppendValue(BarValue(i));
        Attach();
    }
};

struct TPieOurs : TSeriesOurs<TPieSeries> {
    explicit TPieOurs(bool antialiased) : TSeriesOurs(antialiased)
    {
        for (int i = 0; i < Slices; ++i) series.AppendValue(SliceValue(i));
        Attach();
    }
};

struct TPolarOurs : TSeriesOurs<TPolarSeries> {
    TPolarOurs(bool antialiased, int points) : TSeriesOurs(antialiased)
    {
        for (int i = 0; i < points; ++i) series.AddPolar(PolarAngle(i, points), PolarRadius(PolarAngle(i, points)));
        series.Pointer()->SetVisible(false);
        Attach();
    }
};

// The first peer: one plottable in a plot of that size.
struct TPlotPeer : TStarted {
    explicit TPlotPeer(bool antialiased) : image(SeriesWidth, SeriesHeight, QImage::Format_RGB32)
    {
        plot.resize(SeriesWidth, SeriesHeight);
        if (antialiased)
            plot.setAntialiasedElements(QCP::aeAll);
        else
            plot.setNotAntialiasedElements(QCP::aeAll);
    }
    void Frame()
    {
        QCPPainter painter(&image);
        plot.toPainter(&painter, SeriesWidth, SeriesHeight);
    }
    QImage Picture() const { return image; }

    QCustomPlot plot;
    QImage image;
};

struct TColorGridPeer : TPlotPeer {
    TColorGridPeer(bool antialiased, bool) : TPlotPeer(antialiased)
    {
        auto* map = new QCPColorMap(plot.xAxis, plot.yAxis);
        map->data()->setSize(GridSide, GridSide);
        map->data()->setRange(QCPRange(1, GridSide), QCPRange(1, GridSide));
        for (int z = 0; z < GridSide; ++z)
            for (int x = 0; x < GridSide; ++x) map->data()->setCell(x, z, GridValue(x + 1, z + 1));
        QCPColorGradient gradient;
        gradient.setColorStops({{0, Qt::white}, {1, QColor(0, 0, 128)}});  // ours: lowest white, highest navy
        map->setGradient(gradient);
        // Cells as they are, as ours draws them with SmoothBitmap off (its default): the map's own
        // default interpolates between them, twice the work.
        map->setInterpolate(false);
        map->rescaleDataRange();
        plot.rescaleAxes();
    }
};

struct TCandlesPeer : TPlotPeer {
    explicit TCandlesPeer(bool antialiased) : TPlotPeer(antialiased)
    {
        auto* financial = new QCPFinancial(plot.xAxis, plot.yAxis);
        financial->setChartStyle(QCPFinancial::csCandlestick);
        financial->setWidthType(QCPFinancial::wtAbsolute);
        financial->setWidth(4);
        financial->setTwoColored(true);
        QVector<QCPFinancialData> data(Candles);
        for (int i = 0; i < Candles; ++i) {
            const TCandle c = CandleAt(i);
            data[i] = QCPFinancialData(i, c.open, c.high, c.low, c.close);
        }
        financial->data()->set(data, true);
        plot.xAxis->setRange(Candles - CandlesInView - 0.5, Candles - 0.5);
        bool found = false;
        plot.yAxis->setRange(financial->getValueRange(found));  // all stored, as our automatic axis
    }
};

// Its graph samples the points adaptively, as it does by default.
struct TLinePeer : TPlotPeer {
    TLinePeer(bool antialiased, int points) : TPlotPeer(antialiased)
    {
        graph = plot.addGraph();
        graph->setPen(QPen(QColor(255, 0, 0), 1));
        QVector<double> keys(points), values(points);
        for (int i = 0; i < points; ++i) keys[i] = i, values[i] = LineValue(i);
        graph->setData(keys, values, true);
        plot.xAxis->setRange(0, points - 1);
        plot.yAxis->setRange(-100, 100);
    }
    QCPGraph* graph;
};

// The graph's brush fills to zero; its pen is ours' line pen.
struct TAreaPeer : TLinePeer {
    TAreaPeer(bool antialiased, int) : TLinePeer(antialiased, AreaPoints)
    {
        graph->setPen(QPen(Qt::black, 1));
        graph->setBrush(QBrush(QColor(255, 0, 0)));
    }
};

struct TLiveLinePeer : TLinePeer {
    explicit TLiveLinePeer(bool antialiased) : TLinePeer(antialiased, LiveView) {}
    void Frame()
    {
        for (int k = 0; k < LiveStep; ++k, ++next) graph->addData(next, LineValue(next));
        graph->data()->removeBefore(next - LiveView);
        plot.xAxis->setRange(next - LiveView, next - 1);
        TLinePeer::Frame();
    }
    int next = LiveView;
};

// Every circle drawn: the graph's own sampling thins a crowded scatter.
struct TScatterPeer : TPlotPeer {
    explicit TScatterPeer(bool antialiased) : TPlotPeer(antialiased)
    {
        QCPGraph* graph = plot.addGraph();
        graph->setLineStyle(QCPGraph::lsNone);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black), QBrush(QColor(255, 0, 0)), 8));
        graph->setAdaptiveSampling(false);
        QVector<double> keys(ScatterPoints), values(ScatterPoints);
        for (int i = 0; i < ScatterPoints; ++i) keys[i] = ScatterX(i), values[i] = ScatterY(i);
        graph->setData(keys, values);
        plot.xAxis->setRange(0, 1000);
        plot.yAxis->setRange(-100, 100);
    }
};

struct TBarsPeer : TPlotPeer {
    explicit TBarsPeer(bool antialiased) : TPlotPeer(antialiased)
    {
        auto* bars = new QCPBars(plot.xAxis, plot.yAxis);
        bars->setBrush(QColor(255, 0, 0));
        bars->setPen(QPen(Qt::black));
        QVector<double> keys(Bars), values(Bars);
        for (int i = 0; i < Bars; ++i) {
            keys[i] = i;
            values[i] = BarValue(i);
        }
        bars->setData(keys, values, true);
        plot.rescaleAxes();
        plot.xAxis->setRange(-0.5, Bars - 0.5);
        plot.yAxis->setRange(0, 100);
    }
};

#if TV_PEER_QTCHARTS
// The second peer: a chart in a scene of that size, rendered by the scene.
template <class Chart = QChart>
struct TScenePeer : TStarted {
    explicit TScenePeer(bool antialiased) : antialias(antialiased), image(SeriesWidth, SeriesHeight, QImage::Format_RGB32)
    {
        chart->resize(SeriesWidth, SeriesHeight);
        chart->legend()->hide();
        scene.addItem(chart);  // the scene owns it
        scene.setSceneRect(0, 0, SeriesWidth, SeriesHeight);
    }
    void Frame()
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialias);
        painter.setRenderHint(QPainter::TextAntialiasing, antialias);
        scene.render(&painter, QRectF(0, 0, SeriesWidth, SeriesHeight), QRectF(0, 0, SeriesWidth, SeriesHeight));
    }
    QImage Picture() const { return image; }

    bool antialias;
    QGraphicsScene scene;
    Chart* chart = new Chart;
    QImage image;
};

struct TPieCharts : TScenePeer<> {
    explicit TPieCharts(bool antialiased) : TScenePeer(antialiased)
    {
        auto* pie = new QPieSeries;
        for (int i = 0; i < Slices; ++i) pie->append(QString(), SliceValue(i));
        pie->setPieSize(0.95);  // about ours, which fills the height
        chart->addSeries(pie);
    }
};

struct TBarsCharts : TScenePeer<> {
    explicit TBarsCharts(bool antialiased) : TScenePeer(antialiased)
    {
        auto* set = new QBarSet(QString());
        for (int i = 0; i < Bars; ++i) *set << BarValue(i);
        auto* bars = new QBarSeries;
        bars->append(set);
        chart->addSeries(bars);
        chart->createDefaultAxes();
    }
};

struct TPolarCharts : TScenePeer<QPolarChart> {
    TPolarCharts(bool antialiased, int points) : TScenePeer(antialiased)
    {
        auto* line = new QLineSeries;
        for (int i = 0; i < points; ++i) line->append(PolarAngle(i, points), PolarRadius(PolarAngle(i, points)));
        chart->addSeries(line);
        auto* angular = new QValueAxis;
        angular->setRange(0, 360);
        angular->setTickCount(9);
        auto* radial = new QValueAxis;
        radial->setRange(0, 100);
        chart->addAxis(angular, QPolarChart::PolarOrientationAngular);
        chart->addAxis(radial, QPolarChart::PolarOrientationRadial);
        line->attachAxis(angular);
        line->attachAxis(radial);
    }
};
#endif

// With TV_PEER_SHOTS set, one frame of the case into that folder, named after the case.
template <class Rig>
void Shot(const benchmark::State& state, const std::string& name, Rig& rig)
{
    const char* folder = std::getenv("TV_PEER_SHOTS");
    if (!folder) return;
    std::string file = name;
    std::replace(file.begin(), file.end(), '/', '-');
    for (int i = 0; i < (std::is_constructible_v<Rig, bool, int> ? 2 : 1); ++i) {
        file += '-';
        file += std::to_string(state.range(i));
    }
    rig.Frame();
    rig.Picture().save(QString::fromStdString(std::string(folder) + "/" + file + ".png"));
}

template <class Rig>
void Frame(benchmark::State& state)
{
    Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state) rig.Frame();
}

// range(0): 1 antialiased; further ranges go to the rig.
template <class Rig>
void SeriesFrame(benchmark::State& state, const std::string& name)
{
    std::unique_ptr<Rig> rig;
    if constexpr (std::is_constructible_v<Rig, bool, int>)
        rig = std::make_unique<Rig>(state.range(0) != 0, static_cast<int>(state.range(1)));
    else
        rig = std::make_unique<Rig>(state.range(0) != 0);
    QCoreApplication::processEvents();  // a scene lays its chart out on the event loop
    Shot(state, name, *rig);
    for (auto _ : state) rig->Frame();
}

template <class Rig>
void Reading(benchmark::State& state)
{
    Rig rig(static_cast<int>(state.range(0)), 300, false);
    for (auto _ : state) rig.Append();
}

// The peak resident size while a line series grows to 10,000,000 points a point at a time, and
// what stays resident once stored, beyond what the process held before: counters in MB. Run each
// side in a process of its own (--benchmark_filter=Ours/Grow, then Peer/Grow), since the peak is
// the process's.
constexpr int GrowPoints = 10'000'000;
long StatusKb(const char* field)
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0) kb = std::atol(line + length + 1);
    std::fclose(status);
    return kb;
}
void ResetPeakResident()
{
    if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}
template <class Grow>
void Growth(benchmark::State& state, Grow grow)
{
    for (auto _ : state) {
        ResetPeakResident();
        const long before = StatusKb("VmRSS");
        grow([&] {
            state.counters["peak_mb"] = (StatusKb("VmHWM") - before) / 1024.0;
            state.counters["resident_mb"] = (StatusKb("VmRSS") - before) / 1024.0;
        });
    }
}
void GrowOurs(benchmark::State& state)
{
    StartChartBench();
    Growth(state, [](const auto& stored) {
        TLineSeries series(nullptr);
        for (int i = 0; i < GrowPoints; ++i) series.AppendValue(LineValue(i));
        stored();
    });
}
void GrowPeer(benchmark::State& state)
{
    StartChartBench();
    Growth(state, [](const auto& stored) {
        QCustomPlot plot;
        QCPGraph* graph = plot.addGraph();
        for (int i = 0; i < GrowPoints; ++i) graph->addData(i, LineValue(i));
        stored();
    });
}
BENCHMARK(GrowOurs)->Name("Ours/Grow")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(GrowPeer)->Name("Peer/Grow")->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void FrameCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"stored", "view", "antialiased"});
    for (const int aa : {0, 1}) {
        for (const int stored : {10000, 100000, 1000000}) b->Args({stored, 300, aa});
        b->Args({100000, 100000, aa});
    }
    b->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void ViewerCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"view", "pen", "antialiased"});
    for (const int aa : {0, 1})
        for (const auto& [view, pen] : {std::pair{300, 2}, std::pair{100000, 2}, std::pair{100000, 1}}) b->Args({view, pen, aa});
    b->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void LineCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"antialiased", "points"})->ArgsProduct({{0, 1}, {100000, LinePoints}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void AreaCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"antialiased", "arealines"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void In3DCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"antialiased", "points"})->ArgsProduct({{0, 1}, {100000}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void Viewer3DCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"view", "pen", "antialiased"})->ArgsProduct({{100000}, {2}, {0, 1}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void Antialiased(benchmark::internal::Benchmark* b) { b->ArgNames({"antialiased"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime(); }
void GridCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"antialiased", "outlines"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}
void PolarCases(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"antialiased", "points"})->ArgsProduct({{0, 1}, {360, 10000}})->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
}

BENCHMARK(Frame<TOurs>)->Name("Ours/Frame")->Apply(FrameCases);
BENCHMARK(Frame<TPeer>)->Name("Peer/Frame")->Apply(FrameCases);
BENCHMARK(Reading<TOurs>)->Name("Ours/Reading")->Arg(1000)->Arg(1000000)->Iterations(20000)->Unit(benchmark::kNanosecond);
BENCHMARK(ViewerFrame<TViewerOurs>)->Name("Ours/Viewer")->Apply(ViewerCases);
BENCHMARK(ViewerFrame<TViewerPeer>)->Name("Peer/Viewer")->Apply(ViewerCases);
// The window turned 3-D against the same window flat, both ours.
BENCHMARK(ViewerFrame<TViewer3DOurs>)->Name("Ours/Viewer3DVs2D")->Apply(Viewer3DCases);
BENCHMARK(ViewerFrame<TViewerOurs>)->Name("Peer/Viewer3DVs2D")->Apply(Viewer3DCases);
BENCHMARK(Reading<TPeer>)->Name("Peer/Reading")->Arg(1000)->Arg(1000000)->Iterations(20000)->Unit(benchmark::kNanosecond);
// Ours and the peer of each single-series case, under the names the ratio table pairs.
template <class Ours, class Peer>
void RegisterPair(const std::string& name, void (*cases)(benchmark::internal::Benchmark*))
{
    for (const std::string side : {"Ours/", "Peer/"}) {
        const std::string full = side + name;
        auto* run = side == "Ours/" ? benchmark::RegisterBenchmark(full.c_str(), SeriesFrame<Ours>, full)
                                    : benchmark::RegisterBenchmark(full.c_str(), SeriesFrame<Peer>, full);
        run->Apply(cases);
    }
}

void RegisterSeriesCases()
{
    RegisterPair<TColorGridOurs, TColorGridPeer>("ColorGrid", GridCases);
    RegisterPair<TCandlesOurs, TCandlesPeer>("Candles", Antialiased);
    RegisterPair<TBarsOurs, TBarsPeer>("Bars", Antialiased);
    RegisterPair<TLineSeriesOurs, TLinePeer>("Line", LineCases);
    RegisterPair<TFastLineOurs, TLinePeer>("FastLine", LineCases);
    RegisterPair<TFastLineMinMaxOurs, TLinePeer>("FastLineMinMax", LineCases);
    // The reduction against drawing every point, both sides ours: the ratio is min-max / all.
    RegisterPair<TFastLineMinMaxOurs, TFastLineOurs>("MinMaxVsAll", LineCases);
    RegisterPair<TLiveLineOurs, TLiveLinePeer>("LiveLine", Antialiased);
    RegisterPair<TScatterOurs, TScatterPeer>("Scatter", Antialiased);
    RegisterPair<TAreaOurs, TAreaPeer>("Area", AreaCases);
    // 3-D against flat, both sides ours: the ratio is 3-D / 2-D.
    RegisterPair<TLine3DOurs, TLineSeriesOurs>("Line3DVs2D", In3DCases);
    RegisterPair<TArea3DOurs, TArea2DOurs>("Area3DVs2D", In3DCases);
    RegisterPair<TAreaFloor3DOurs, TAreaFloor2DOurs>("AreaFloor3DVs2D", In3DCases);
    RegisterPair<TFastLine3DOurs, TFastLineOurs>("FastLine3DVs2D", In3DCases);
#if TV_PEER_QTCHARTS
    RegisterPair<TPieOurs, TPieCharts>("Pie", Antialiased);
    RegisterPair<TBarsOurs, TBarsCharts>("ChartsBars", Antialiased);
    RegisterPair<TPolarOurs, TPolarCharts>("Polar", PolarCases);
#endif
}

// Hands every run to the reporter --benchmark_format asks for (console, csv or json), then gives
// ours / peer for every case both sides ran: the ratio of the medians of the repetitions, in CPU time
// of every thread of the process (the peers hand parts of a frame to worker threads, which the
// calling thread's time would leave out) and in real time. On the console the table follows the
// runs; for csv and json it goes to the error stream as CSV, so that a script reads the runs and the
// ratios each from a stream of their own. A case is the run's name without its side and without
// the time's suffix: "Frame/stored:10000/view:300/antialiased:0".
class TRatioReporter : public benchmark::BenchmarkReporter {
public:
    TRatioReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        display_->ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                TTimes& times = times_[caseName(run.benchmark_name())];
                times.cpu.push_back(run.GetAdjustedCPUTime());
                times.real.push_back(run.GetAdjustedRealTime());
                times.unit = benchmark::GetTimeUnitString(run.time_unit);
            }
    }
    void Finalize() override
    {
        display_->Finalize();
        const bool console = dynamic_cast<benchmark::ConsoleReporter*>(display_) != nullptr;
        std::FILE* out = console ? stdout : stderr;
        if (console)
            std::fprintf(out, "\n%-44s %9s %9s %6s %9s %9s %6s %4s\n", "case (ours / peer, medians)", "CPU ours", "peer",
                         "ratio", "real ours", "peer", "ratio", "unit");
        else
            std::fprintf(out, "case,cpu_ours,cpu_peer,cpu_ratio,real_ours,real_peer,real_ratio,unit\n");
        for (auto& [name, ours] : times_) {
            if (name.rfind("Ours/", 0) != 0) continue;
            const auto peer = times_.find("Peer/" + name.substr(5));
            if (peer == times_.end()) continue;
            const double c = median(ours.cpu), pc = median(peer->second.cpu);
            const double r = median(ours.real), pr = median(peer->second.real);
            std::fprintf(out, console ? "%-44s %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f %4s\n" : "%s,%.1f,%.1f,%.3f,%.1f,%.1f,%.3f,%s\n",
                         name.substr(5).c_str(), c, pc, pc > 0 ? c / pc : 0.0, r, pr, pr > 0 ? r / pr : 0.0,
                         ours.unit.c_str());
        }
        std::fflush(out);
    }

private:
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    struct TTimes {
        std::vector<double> cpu, real;
        std::string unit;
    };
    static std::string caseName(std::string name)
    {
        for (const std::string suffix : {"/process_time", "/real_time"})
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize(name.size() - suffix.size());
        return name;
    }
    benchmark::BenchmarkReporter* display_;  // the library's own, kept by it
    std::map<std::string, TTimes> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Interleaved repetitions unless the command line says otherwise (later flags win).
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=5", interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    RegisterSeriesCases();
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
