// Every registered series class filled with its samples, then each of its value lists with one
// value and with all of them at an extreme of a double (huge, infinite, not a number, beyond an
// int, the smallest denormal, zero), drawn flat and in 3-D on both canvases. Undefined behaviour
// stops the process at the sanitizers' first report, which fails the shard; a draw that never
// ends fails it by the test's time limit. The chart is small, since what a value does to the
// arithmetic does not depend on the size, and one chart serves every value of its class on a canvas.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "chart/core/Chart.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/ValueList.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Bitmap.h"
#include "tests/registry/EveryClass.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double extremes[] = {1e308, -1e308, std::numeric_limits<double>::quiet_NaN(), inf, -inf, 3e9, -3e9,
                           1e18,  -1e18,  5e-324,                                   0};

std::vector<String> seriesClassNames()
{
    RegisterEveryClass();
    std::vector<String> names;
    for (TClass cls : RegisteredClasses())
        if (cls->CanCreate() && cls->InheritsFrom(TChartSeries::StaticClass())) names.push_back(cls->ClassName());
    StopChartUnits();
    return names;
}

bool tracing()
{
    static const bool on = std::getenv("TV_EXTREMES_TRACE") != nullptr;
    return on;
}

// A draw may raise on a value it cannot place (the chart's window reports that); undefined
// behaviour is what this check is after.
void quietly(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception&) {
    }
}

// One case per class and canvas, so that the shards share the costly classes' draws.
const char* const canvases[] = {"TZebCanvas3D", "TGDIPlusCanvas"};

class ExtremeData : public ::testing::TestWithParam<std::tuple<String, const char*>> {
protected:
    static void SetUpTestSuite() { RegisterEveryClass(); }
    static void TearDownTestSuite() { StopChartUnits(); }
};

TEST_P(ExtremeData, DrawFlatAndIn3D)
{
    const String name = std::get<0>(GetParam());
    const char* const canvas = std::get<1>(GetParam());
    const TMetaClass* cls = GetClass(name);
    ASSERT_NE(cls, nullptr) << name;
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetBounds(0, 0, 120, 90);
    TChartSeries* series = MakeSeriesOfClass(root.get(), chart, *cls);
    series->FillWithSamples(4);
    TBitmap bitmap(120, 90, pf24bit);
    const auto drawBoth = [&] {
        for (const bool view3D : {false, true}) {
            chart->SetView3D(view3D);
            quietly([&] { chart->RenderTo(bitmap.Canvas(), {0, 0, 120, 90}); });
        }
    };
    SCOPED_TRACE(canvas);
    chart->SetCanvasClassName(canvas);
    for (int l = 0; l < series->ValueLists().Count(); ++l) {
        TChartValueList& list = *series->ValueLists().ValueListAt(l);
        if (list.Count() == 0) continue;
        SCOPED_TRACE(list.Name());
        const std::vector<double> samples(list.Values(), list.Values() + list.Count());
        const auto restore = [&] {
            for (int i = 0; i < list.Count() && i < static_cast<int>(samples.size()); ++i)
                list.SetValueAt(i, samples[static_cast<size_t>(i)]);
        };
        for (const double value : extremes) {
            SCOPED_TRACE(value);
            // TV_EXTREMES_TRACE=1 names each value before it is drawn: where a run is killed
            // (out of memory, out of time), the last line says which one did it.
            if (tracing())
                std::fprintf(stderr, "extreme %s %s %s %g\n", canvas, name.c_str(), list.Name().c_str(), value);
            list.SetValueAt(list.Count() / 2, value);
            drawBoth();
            for (int i = 0; i < list.Count(); ++i) list.SetValueAt(i, value);
            drawBoth();
            restore();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, ExtremeData,
                         ::testing::Combine(::testing::ValuesIn(seriesClassNames()), ::testing::ValuesIn(canvases)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

}  // namespace
