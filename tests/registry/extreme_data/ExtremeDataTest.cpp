// Every registered series class filled with its samples, then each of its value lists with one
// value and with all of them at an extreme of a double (huge, infinite, not a number, beyond an
// int, the smallest denormal, zero), drawn flat and in 3-D on both canvases; every registered
// function recalculated over sources whose values go through the same extremes, by its own
// periods and by range periods; every tool drawn over a line whose values do. Undefined
// behaviour stops the process at the sanitizers' first report, which fails the shard; a
// calculation or a draw that never ends fails it by the test's time limit. The chart is small,
// since what a value does to the arithmetic does not depend on the size, and one chart serves
// every value of its class on a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ValueList.h"
#include "chart/core/ZebFunction.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "tests/registry/EveryClass.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double extremes[] = {1e308, -1e308, std::numeric_limits<double>::quiet_NaN(), inf, -inf, 3e9, -3e9,
                           1e18,  -1e18,  5e-324,                                   0};

// The registered classes that derive from base and can be made.
std::vector<String> classNamesOf(const TMetaClass& base)
{
    RegisterEveryClass();
    std::vector<String> names;
    for (TClass cls : RegisteredClasses())
        if (cls->CanCreate() && cls->InheritsFrom(base)) names.push_back(cls->ClassName());
    StopChartUnits();
    return names;
}

bool tracing()
{
    static const bool on = std::getenv("TV_EXTREMES_TRACE") != nullptr;
    return on;
}

// A draw or a calculation may raise on a value it cannot take (the chart's window reports that);
// undefined behaviour is what this check is after.
void quietly(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Each value list of series that holds values, its middle value and then all of them at each
// extreme, `after` run after each, with the samples back after each extreme. The changes of one
// turn reach the series' dependants (a function's output) as one bulk change.
void throughExtremes(TChartSeries& series, const char* canvas, const std::function<void()>& after)
{
    const auto change = [&](const std::function<void()>& set) {
        series.BeginPointUpdate();
        set();
        quietly([&] { series.EndPointUpdate(); });
    };
    for (int l = 0; l < series.ValueLists().Count(); ++l) {
        TChartValueList& list = *series.ValueLists().ValueListAt(l);
        if (list.Count() == 0) continue;
        SCOPED_TRACE(list.Name());
        const std::vector<double> samples(list.Values(), list.Values() + list.Count());
        for (const double value : extremes) {
            SCOPED_TRACE(value);
            // TV_EXTREMES_TRACE=1 names each value before it is taken: where a run is killed
            // (out of memory, out of time), the last line says which one did it.
            if (tracing())
                std::fprintf(stderr, "extreme %s %s %s %s %g\n", canvas, series.ClassName().c_str(),
                             series.Name().c_str(), list.Name().c_str(), value);
            change([&] { list.SetValueAt(list.Count() / 2, value); });
            after();
            change([&] {
                for (int i = 0; i < list.Count(); ++i) list.SetValueAt(i, value);
            });
            after();
            change([&] {
                for (int i = 0; i < list.Count() && i < static_cast<int>(samples.size()); ++i)
                    list.SetValueAt(i, samples[static_cast<size_t>(i)]);
            });
        }
    }
}

// A small chart on a bitmap, drawn flat and in 3-D.
class SmallChart {
public:
    explicit SmallChart(int width = 120, int height = 90) : bitmap(width, height, pf24bit)
    {
        chart->SetBounds(0, 0, width, height);
    }
    void DrawBoth()
    {
        for (const bool view3D : {false, true}) {
            chart->SetView3D(view3D);
            quietly([&] { chart->RenderTo(bitmap.Canvas(), {0, 0, bitmap.Width(), bitmap.Height()}); });
        }
    }

    TOwnedPtr<TComponent> root{new TComponent(nullptr)};
    TChart* chart = new TChart(root.get());
    TBitmap bitmap;
};

// One case per class and canvas, so that the shards share the costly classes' draws.
const char* const canvases[] = {"TZebCanvas3D", "TGDIPlusCanvas"};

using ClassOnCanvas = std::tuple<String, const char*>;

class ExtremeCase : public ::testing::TestWithParam<ClassOnCanvas> {
protected:
    static void SetUpTestSuite() { RegisterEveryClass(); }
    static void TearDownTestSuite() { StopChartUnits(); }
    const TMetaClass& ClassOfCase() const
    {
        const TMetaClass* cls = GetClass(std::get<0>(GetParam()));
        if (!cls) throw std::runtime_error("no class " + std::get<0>(GetParam()));
        return *cls;
    }
    const char* Canvas() const { return std::get<1>(GetParam()); }
};

String caseName(const ::testing::TestParamInfo<ClassOnCanvas>& info)
{
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

class ExtremeData : public ExtremeCase {};

TEST_P(ExtremeData, DrawFlatAndIn3D)
{
    SmallChart small;
    TChartSeries* series = MakeSeriesOfClass(small.root.get(), small.chart, ClassOfCase());
    series->FillWithSamples(4);
    small.chart->SetCanvasClassName(Canvas());
    throughExtremes(*series, Canvas(), [&] { small.DrawBoth(); });
}

INSTANTIATE_TEST_SUITE_P(Registry, ExtremeData,
                         ::testing::Combine(::testing::ValuesIn(classNamesOf(TChartSeries::StaticClass())),
                                            ::testing::ValuesIn(canvases)),
                         caseName);

// The function's preview as the function gallery makes it: a source of the class it prefers,
// filled with samples, a line, then the function's own set-up, which by default makes the line its
// output over the source (some make their own output); a line over the source when it made none.
TZebFunction* galleryPreview(SmallChart& small, const TMetaClass& cls)
{
    auto* function = static_cast<TZebFunction*>(cls.CreateComponent(small.root.get()));
    const TMetaClass* sourceClass = function->PreferredSeriesClass();
    TChartSeries* source = MakeSeriesOfClass(small.root.get(), small.chart,
                                             sourceClass ? *sourceClass : TFastLineSeries::StaticClass());
    source->FillWithSamples(8);
    const auto line = [&] { return MakeSeriesOfClass(small.root.get(), small.chart, TFastLineSeries::StaticClass()); };
    line();
    quietly([&] { function->SetupSampleChart(small.chart); });
    if (!function->OutputSeries()) {
        TChartSeries* output = line();
        output->AttachFunction(function);
        quietly([&] { output->SetDataSource(source); });
    }
    return function;
}

class ExtremeSources : public ExtremeCase {};

// Each source of the function in turn through the extremes, the function recalculated after each
// change and its output drawn; then again by range periods, whose walk goes by the X values.
TEST_P(ExtremeSources, RecalculateAndDraw)
{
    SmallChart small;
    TZebFunction* function = galleryPreview(small, ClassOfCase());
    small.chart->SetCanvasClassName(Canvas());
    std::vector<TChartSeries*> sources;
    for (int i = 0; i < small.chart->NumSeries(); ++i)
        if (TChartSeries* s = small.chart->GetSeriesAt(i); !s->FunctionObject() && s->Count() > 0) sources.push_back(s);
    for (TChartSeries* source : sources) throughExtremes(*source, Canvas(), [&] { small.DrawBoth(); });
    if (!function->UsesPeriod || !function->OutputSeries()) return;
    quietly([&] {
        function->SetPeriodStyle(psRange);
        function->SetPeriod(1);
    });
    for (TChartSeries* source : sources) throughExtremes(*source, Canvas(), [&] { small.DrawBoth(); });
}

// One canvas: the outputs are lines, which the series cases draw on both.
INSTANTIATE_TEST_SUITE_P(Registry, ExtremeSources,
                         ::testing::Combine(::testing::ValuesIn(classNamesOf(TZebFunction::StaticClass())),
                                            ::testing::Values(canvases[0])),
                         caseName);

class ExtremeToolData : public ExtremeCase {};

// The tool over a line whose values go through the extremes, the tool's series when it takes one.
TEST_P(ExtremeToolData, DrawFlatAndIn3D)
{
    // Room for what a tool lays out beside the plot (a table, a legend, a scroll bar), and a plot.
    SmallChart small(300, 200);
    TChartSeries* line = MakeSeriesOfClass(small.root.get(), small.chart, TLineSeries::StaticClass());
    line->FillWithSamples(4);
    auto* tool = static_cast<TZebCustomTool*>(ClassOfCase().CreateComponent(small.root.get()));
    quietly([&] { tool->SetParentChart(small.chart); });
    if (auto* withSeries = dynamic_cast<TZebCustomToolSeries*>(tool)) quietly([&] { withSeries->SetSeries(line); });
    small.chart->SetCanvasClassName(Canvas());
    throughExtremes(*line, Canvas(), [&] { small.DrawBoth(); });
}

INSTANTIATE_TEST_SUITE_P(Registry, ExtremeToolData,
                         ::testing::Combine(::testing::ValuesIn(classNamesOf(TZebCustomTool::StaticClass())),
                                            ::testing::ValuesIn(canvases)),
                         caseName);

}  // namespace
