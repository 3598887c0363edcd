// Every registered extended series in a turned, non-orthogonal 3-D chart and in the gallery's 3-D
// look: nothing drawn outside the chart, something drawn by the series; and a few pictures of
// them compared with golden images that someone has looked at.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chart/canvas/View3DOptions.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/EngineStartup.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/series/LineSeries.h"
#include "chart/series_ext/gauges/GaugesUnits.h"
#include "chart/series_ext/grid3d/Grid3DUnits.h"
#include "chart/series_ext/polar/PolarUnits.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "chart/series_ext/shapes/ShapesUnits.h"
#include "chart/series_ext/stats/StatsUnits.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Random.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// The gallery entries the extended units add to those of the engine.
std::vector<const TZebSeriesType*>& ExtendedTypes()
{
    static std::vector<const TZebSeriesType*> types;
    return types;
}

class ExtendedSeries3D : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        StartChartEngine();
        std::set<const TZebSeriesType*> engine;
        for (const auto& type : RegisteredSeriesTypes()) engine.insert(type.get());
        StartGrid3DUnits();
        StartPolarUnits();
        StartGaugesUnits();
        StartShapesUnits();
        StartStatsUnits();
        for (const auto& type : RegisteredSeriesTypes())
            if (!engine.contains(type.get()) && type->SeriesClass && !type->FunctionClass)
                ExtendedTypes().push_back(type.get());
    }
    static void TearDownTestSuite()
    {
        ExtendedTypes().clear();
        StopStatsUnits();
        StopShapesUnits();
        StopGaugesUnits();
        StopPolarUnits();
        StopGrid3DUnits();
        StopChartEngine();
    }
};

enum class TLook { Turned, Gallery };

constexpr int ChartWidth = 360, ChartHeight = 260;

// A chart of the entry's series as a user gets it turned in 3-D, or as the gallery shows it with
// its 3-D box ticked.
TChart& MakeChart(TComponent& root, const TZebSeriesType& type, TLook look)
{
    RandSeed = 1;
    auto* chart = new TChart(&root);
    chart->SetBounds(0, 0, ChartWidth, ChartHeight);
    chart->SetColorPaletteIndex(0);
    chart->Title()->Lines()->Clear();
    chart->Title()->Lines()->Add(type.GetFlatDescription());
    chart->SetView3D(true);
    TView3DOptions& view = *chart->View3DOptions();
    view.SetOrthogonal(false);
    view.SetRotation(340);
    view.SetElevation(345);
    view.SetPerspective(0);
    for (int i = 0; i < std::max(1, type.NumGallerySeries); ++i) {
        TChartSeries* series = MakeSeriesOfClass(&root, chart, *type.SeriesClass);
        if (type.SubIndex != 0) series->ApplyGalleryStyle(type.SubIndex);
        if (look == TLook::Turned) series->FillWithSamples();
    }
    if (look == TLook::Gallery) {
        chart->SetMarginLeft(4);
        chart->SetMarginTop(4);
        chart->SetMarginRight(4);
        chart->SetMarginBottom(4);
        chart->GetSeriesAt(0)->ApplyGallery3D(true);
        for (int i = 0; i < chart->NumSeries(); ++i) chart->GetSeriesAt(i)->SetupGalleryPreview();
    }
    return *chart;
}

constexpr TColor Outside = 0xFF00FF;  // a colour no chart part uses by default
constexpr int Border = 40;

// The chart drawn straight onto a larger bitmap, at (Border, Border): what lands beyond its
// rectangle stays there to be found.
void RenderInFrame(TChart& chart, TBitmap& frame)
{
    frame.SetPixelFormat(pf24bit);
    frame.SetSize(ChartWidth + 2 * Border, ChartHeight + 2 * Border);
    frame.Canvas()->Brush()->SetColor(Outside);
    frame.Canvas()->FillRect({0, 0, frame.Width(), frame.Height()});
    chart.SetBufferedDisplay(false);
    chart.RenderTo(frame.Canvas(), {Border, Border, Border + ChartWidth, Border + ChartHeight});
}

TColor PixelOf(const TBitmap& bitmap, int x, int y)
{
    const Byte* p = bitmap.ScanLine(y) + x * 3;
    return static_cast<TColor>(p[2] | p[1] << 8 | p[0] << 16);
}

// Pixels beyond the chart's rectangle that the series changed: the panel's own frame may reach a
// pixel beyond it.
int PixelsOutsideTheChart(const TBitmap& drawn, const TBitmap& without)
{
    int count = 0;
    for (int y = 0; y < drawn.Height(); ++y)
        for (int x = 0; x < drawn.Width(); ++x) {
            const bool inside = x >= Border && x < Border + ChartWidth && y >= Border && y < Border + ChartHeight;
            if (!inside && PixelOf(drawn, x, y) != PixelOf(without, x, y)) ++count;
        }
    return count;
}

int DifferingPixels(const TBitmap& a, const TBitmap& b)
{
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) count += PixelOf(a, x, y) != PixelOf(b, x, y);
    return count;
}

String LookName(TLook look) { return look == TLook::Turned ? "turned 3-D" : "gallery 3-D"; }

// The kinds in parts, so that the test's shards share them.
constexpr int InsideParts = 4;
class EverySeries : public ExtendedSeries3D, public ::testing::WithParamInterface<int> {};

TEST_P(EverySeries, DrawsInsideTheChartAndIsNotBlank)
{
    ASSERT_GT(ExtendedTypes().size(), 40u);
    int kind = 0;
    for (const TZebSeriesType* type : ExtendedTypes())
        for (const TLook look : {TLook::Turned, TLook::Gallery}) {
            if (kind++ % InsideParts != GetParam()) continue;
            const String name = String(type->SeriesClass->ClassName()) + " " + std::to_string(type->SubIndex) + ", " +
                                LookName(look);
            SCOPED_TRACE(name);
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            TChart& chart = MakeChart(*root, *type, look);
            TBitmap drawn, second, without;
            try {
                RenderInFrame(chart, drawn);
                // A second frame draws what the first one's switches left behind.
                RenderInFrame(chart, second);
                for (int i = 0; i < chart.NumSeries(); ++i) chart.GetSeriesAt(i)->SetActive(false);
                RenderInFrame(chart, without);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "drawing threw: " << e.what();
                continue;
            }
            EXPECT_EQ(PixelsOutsideTheChart(drawn, without), 0);
            EXPECT_EQ(PixelsOutsideTheChart(second, without), 0);
            EXPECT_GT(DifferingPixels(second, without), 50) << "the series draws nothing";
        }
}

INSTANTIATE_TEST_SUITE_P(ExtendedSeries3D, EverySeries, ::testing::Range(0, InsideParts));

// Unticked in the series list beside a series that stays, a series leaves the chart as taking it
// out of the chart then does: none of its parts (an equalizer's peak marks) draws, and none keeps
// the axes' range. The kinds in parts, so that the test's shards share them.
constexpr int HiddenParts = 4;
class HiddenSeries : public ExtendedSeries3D, public ::testing::WithParamInterface<int> {};

TEST_P(HiddenSeries, DrawsNothingAndLeavesTheAxesAlone)
{
    // Of the axes the series that stays is bound to: an axis no shown series is bound to keeps the
    // range of the hidden ones.
    const auto extremes = [](TChart& chart) {
        std::vector<double> values;
        for (TChartAxis* axis : {chart.LeftAxis(), chart.BottomAxis()})
            values.insert(values.end(), {axis->Minimum(), axis->Maximum()});
        return values;
    };
    int kind = 0;
    for (const TZebSeriesType* type : ExtendedTypes()) {
        if (kind++ % HiddenParts != GetParam()) continue;
        // Hidden, a double horizontal bar gives the chart its left margin back, which taking it
        // out does not.
        if (type->SeriesClass->ClassName() == String("TDoubleHorizBarSeries")) continue;
        SCOPED_TRACE(String(type->SeriesClass->ClassName()) + " " + std::to_string(type->SubIndex));
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        TChart& chart = MakeChart(*root, *type, TLook::Turned);
        // The series the series list shows, not those a series keeps for its own parts.
        std::vector<TChartSeries*> listed;
        for (int i = 0; i < chart.NumSeries(); ++i)
            if (!chart.GetSeriesAt(i)->Internal()) listed.push_back(chart.GetSeriesAt(i));
        auto* stays = new TLineSeries(root.get());
        stays->SetParentChart(&chart);
        for (const double y : {-3.0, 2.0, 5.0}) stays->AppendValue(y);
        TBitmap hidden, removed;
        RenderInFrame(chart, hidden);
        for (TChartSeries* series : listed) series->SetActive(false);
        RenderInFrame(chart, hidden);
        const std::vector<double> hiddenRange = extremes(chart);
        for (TChartSeries* series : listed) series->SetParentChart(nullptr);
        RenderInFrame(chart, removed);
        EXPECT_EQ(DifferingPixels(hidden, removed), 0);
        EXPECT_EQ(hiddenRange, extremes(chart));
    }
}

INSTANTIATE_TEST_SUITE_P(ExtendedSeries3D, HiddenSeries, ::testing::Range(0, HiddenParts));

// A few entries whose 3-D pictures went wrong once: the polar frame, the ternary's labels, the
// polar contour's levels, a linear gauge's bar against its scale, the equalizer that turns the
// chart flat, the calendar's cells against its grid, the funnel's fill against its outline and its
// end labels inside the panel.
TEST_F(ExtendedSeries3D, PicturesOfSomeSeriesInA3DChart)
{
    const struct {
        const char* className;
        int subIndex;
        TLook look;
        const char* picture;
    } cases[] = {
        {"TRadarSeries", 0, TLook::Turned, "radar_turned"},
        {"TTernarySeries", 0, TLook::Turned, "ternary_turned"},
        {"TTernarySeries", 0, TLook::Gallery, "ternary_gallery"},
        {"TPolarContourSeries", 0, TLook::Turned, "polarcontour_turned"},
        {"TLinearGauge", 0, TLook::Turned, "lineargauge_turned"},
        {"TLinearGauge", 0, TLook::Gallery, "lineargauge_gallery"},
        {"TEqualizerSeries", 0, TLook::Turned, "equalizer_turned"},
        {"TCalendarSeries", 0, TLook::Turned, "calendar_turned"},
        {"TFunnelSeries", 0, TLook::Turned, "funnel_turned"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.picture);
        const TZebSeriesType* type = nullptr;
        for (const TZebSeriesType* t : ExtendedTypes())
            if (String(t->SeriesClass->ClassName()) == k.className && t->SubIndex == k.subIndex) type = t;
        ASSERT_NE(type, nullptr);
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        TChart& chart = MakeChart(*root, *type, k.look);
        // A calendar shows the month of its date, today by default: the picture is of one fixed day.
        if (auto* calendar = dynamic_cast<TCalendarSeries*>(chart.GetSeriesAt(0)))
            calendar->SetDate(EncodeDate(2026, 12, 13));
        TBitmap bitmap;
        testkit::RenderToBitmap(chart, bitmap);
        testkit::RenderToBitmap(chart, bitmap);
        testsupport::ExpectMatchesGolden(bitmap, TV_SOURCE_DIR + "/tests/chart/series_ext/golden", k.picture);
    }
}

}  // namespace
