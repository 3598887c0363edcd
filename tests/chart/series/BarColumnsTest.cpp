// Bar series whose bars crowd into pixel columns: the frame that leaves out the bars drawn over
// later in the same columns and draws runs of thin bars of one colour as one bar paints the same
// pixels as every bar drawn by itself, flat and in 3-D, side by side, stacked, horizontal, with and
// without outlines, from wide bars to many per pixel. The GDI canvas paints every pixel of a bar
// opaquely: there the pictures are the same. The antialiased canvas covers the pixels at a bar's
// edges partly, and a bar drawn again over the same place blends them again: there only such edge
// pixels may differ, by what blending them fewer times makes of them. Translucent bars or
// outlines let what lies beneath show: there nothing is left out, on either canvas.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Noise.h"
#include "BarFixtures.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZebCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/series/ErrorSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopedValue.h"

namespace {

constexpr int BarChartWidth = 320, BarChartHeight = 200;

enum class TLook { Flat, Orthogonal, Turned };

struct ColumnCase {
    const char* name;
    int points;
    int series;
    TMultiBar mode;
    TLook look = TLook::Flat;
    bool outline = true;
    bool horizontal = false;
    bool colorEach = false;
    // Values from -low to 100 - low.
    double low = 0;
    int penWidth = 1;
    // Translucency in the high byte of the bars' colour and of their outline's.
    Byte alpha = 0, penAlpha = 0;
};

const ColumnCase Cases[] = {
    {"wide side", 24, 2, mbSide},
    {"one pixel each", 150, 2, mbSide},
    {"crowded side", 3000, 4, mbSide},
    {"crowded one series", 4000, 1, mbNone},
    {"crowded negatives", 3000, 2, mbSide, TLook::Flat, true, false, false, 50},
    {"crowded stacked", 2000, 3, mbStacked, TLook::Flat, true, false, false, 30},
    {"crowded stacked 100", 2000, 3, mbStacked100},
    {"crowded colour each", 2000, 2, mbSide, TLook::Flat, true, false, true},
    {"crowded horizontal", 2000, 2, mbSide, TLook::Flat, true, true},
    {"crowded no outline", 3000, 2, mbSide, TLook::Flat, false},
    {"crowded wide pen", 3000, 2, mbSide, TLook::Flat, true, false, false, 0, 2},
    {"crowded translucent", 3000, 2, mbSide, TLook::Flat, true, false, false, 0, 1, 96},
    {"crowded translucent outline", 3000, 2, mbSide, TLook::Flat, true, false, false, 0, 1, 0, 96},
    {"wide side 3-D", 24, 2, mbSide, TLook::Orthogonal},
    {"crowded side 3-D", 3000, 4, mbSide, TLook::Orthogonal},
    {"crowded side turned", 3000, 4, mbSide, TLook::Turned},
    {"crowded one series 3-D", 4000, 1, mbNone, TLook::Orthogonal},
    {"crowded side all turned", 3000, 2, mbSideAll, TLook::Turned},
    {"crowded stacked 3-D", 2000, 3, mbStacked, TLook::Orthogonal, true, false, false, 30},
    {"crowded negatives turned", 3000, 2, mbSide, TLook::Turned, true, false, false, 50},
    {"crowded horizontal 3-D", 2000, 2, mbSide, TLook::Orthogonal, true, true},
    {"crowded no outline 3-D", 3000, 2, mbSide, TLook::Orthogonal, false},
};

constexpr TColor Colors[] = {static_cast<TColor>(0xC07030), static_cast<TColor>(0x2080F0),
                             static_cast<TColor>(0x40A040), static_cast<TColor>(0x8000FF)};

void RenderBars(const char* canvasClass, const ColumnCase& c, std::uint32_t seed, bool reduce, TBitmap& bitmap)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TChart(root.get());
    chart->SetCanvasClassName(canvasClass);
    chart->SetBounds(0, 0, BarChartWidth, BarChartHeight);
    chart->Legend()->SetVisible(false);
    chart->SetView3D(c.look != TLook::Flat);
    if (c.look == TLook::Turned) {
        chart->View3DOptions()->SetOrthogonal(false);
        chart->View3DOptions()->SetRotation(345);
        chart->View3DOptions()->SetElevation(345);
        chart->View3DOptions()->SetPerspective(0);
    }
    TNoise noise(seed);
    for (int s = 0; s < c.series; ++s) {
        TCustomBarSeries* series = c.horizontal ? static_cast<TCustomBarSeries*>(new THorizBarSeries(root.get()))
                                                : new TBarSeries(root.get());
        series->SetParentChart(chart);
        series->SetSeriesColor(TZebCanvas::ColorWithAlpha(Colors[s % 4], c.alpha));
        series->Marks().SetVisible(false);
        series->SetMultiBar(c.mode);
        series->SetColorEachPoint(c.colorEach);
        series->BarPen()->SetVisible(c.outline);
        series->BarPen()->SetWidth(c.penWidth);
        if (c.penAlpha) series->BarPen()->SetColor(TZebCanvas::ColorWithAlpha(clBlack, c.penAlpha));
        for (int i = 0; i < c.points; ++i) series->AppendMainValue(std::round(100 * noise.Next() - c.low));
    }
    const TScopedValue columns(ReduceBarColumns, reduce);
    chart->RenderTo(bitmap.Canvas(), {0, 0, BarChartWidth, BarChartHeight});
}

// How far two pictures part: pixels that differ, and the largest difference of a channel.
struct TBarPictureGap {
    int pixels = 0, channel = 0, far = 0;  // far: pixels a channel of which differs by more than 64
};
TBarPictureGap BarGap(const TBitmap& a, const TBitmap& b)
{
    TBarPictureGap gap;
    for (int y = 0; y < BarChartHeight; ++y) {
        const Byte* pa = a.ScanLine(y);
        const Byte* pb = b.ScanLine(y);
        for (int x = 0; x < 3 * BarChartWidth; x += 3) {
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(pa[x + k] - pb[x + k]));
            gap.pixels += most > 0;
            gap.far += most > 64;
            gap.channel = std::max(gap.channel, most);
        }
    }
    return gap;
}

std::string FileName(const char* canvasClass, const ColumnCase& c, const char* way)
{
    std::string name = std::string(c.name) + "_" + canvasClass + "_" + way + ".png";
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class BarColumns : public BarSuite {};

// One case on one canvas with one seed a test, so that the cases spread over the test processes.
struct TColumnRun {
    const char* canvasClass;
    const ColumnCase* c;
    std::uint32_t seed;
};
class BarColumnPictures : public BarSuite, public ::testing::WithParamInterface<TColumnRun> {};

std::vector<TColumnRun> ColumnRuns()
{
    std::vector<TColumnRun> runs;
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"})
        for (const ColumnCase& c : Cases)
            for (std::uint32_t seed : {1u, 2u}) runs.push_back({canvasClass, &c, seed});
    return runs;
}

std::string ColumnRunName(const ::testing::TestParamInfo<TColumnRun>& info)
{
    std::string name = std::string(info.param.canvasClass) + "_" + info.param.c->name + "_" +
                       std::to_string(info.param.seed);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace

TEST_P(BarColumnPictures, ReducedColumnsPaintTheSamePixelsAsEveryBar)
{
    const char* look = std::getenv("TV_LOOK_DIR");
    const auto [canvasClass, c, seed] = GetParam();
    TBitmap every(BarChartWidth, BarChartHeight, pf24bit), reduced(BarChartWidth, BarChartHeight, pf24bit);
    RenderBars(canvasClass, *c, seed, false, every);
    RenderBars(canvasClass, *c, seed, true, reduced);
    const TBarPictureGap gap = BarGap(every, reduced);
    // An edge pixel of coverage c blended n times lies (1 - c)^n of the way from the
    // colour back to what lay below; blended fewer times it stays further back, most
    // where c is small (slanted 3-D edges). Such pixels are few and none is a whole
    // contrast away; a bar left out that shows would part whole columns by it.
    // Translucent bars show what lies beneath them: none may be left out or merged.
    if (std::string(canvasClass) == "TGDIPlusCanvas" && c->alpha == 0 && c->penAlpha == 0) {
        EXPECT_LT(gap.channel, 192);
        EXPECT_LT(gap.far, BarChartWidth * BarChartHeight / 50);
    } else {
        EXPECT_EQ(gap.pixels, 0);
    }
    if (look && seed == 1) {
        every.SaveToFile(std::string(look) + "/" + FileName(canvasClass, *c, "every"));
        reduced.SaveToFile(std::string(look) + "/" + FileName(canvasClass, *c, "reduced"));
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, BarColumnPictures, ::testing::ValuesIn(ColumnRuns()), ColumnRunName);

// The reduction is taken: 1000 bars of one colour over about 100 columns draw about one bar per
// column, and each bar drawn by itself when switched off.
TEST_F(BarColumns, ThinBarsOfOneColumnDrawAsOne)
{
    TBarChart rig(false, 200, 300);
    rig.chart.Legend()->SetVisible(false);
    auto& bars = rig.Add({}, mbNone);
    TNoise noise(7);
    for (int i = 0; i < 1000; ++i) bars.AppendMainValue(1 + std::round(50 * noise.Next()));
    rig.Frame();
    EXPECT_LE(rig.Shapes({"Rectangle"}).size(), 200u);
    const TScopedValue plain(ReduceBarColumns, false);
    rig.Frame();
    EXPECT_GE(rig.Shapes({"Rectangle"}).size(), 1000u);
}

// Error bars draw their whiskers past the bar they stand on, where a later bar in the same columns
// does not reach: every bar is drawn, as when the reduction is off.
TEST_F(BarColumns, BarsThatDrawBeyondTheirBoundsAreAllDrawn)
{
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        TBitmap every(BarChartWidth, BarChartHeight, pf24bit), reduced(BarChartWidth, BarChartHeight, pf24bit);
        for (const bool reduce : {false, true}) {
            TOwnedPtr<TComponent> root(new TComponent(nullptr));
            auto* chart = new TChart(root.get());
            chart->SetCanvasClassName(canvasClass);
            chart->SetBounds(0, 0, BarChartWidth, BarChartHeight);
            chart->Legend()->SetVisible(false);
            auto* errors = new TErrorBarSeries(root.get());
            errors->SetParentChart(chart);
            errors->Marks().SetVisible(false);
            TNoise noise(3);
            for (int i = 0; i < 2000; ++i)
                errors->AppendXYError(i, std::round(100 * noise.Next()), std::round(30 * noise.Next()));
            const TScopedValue columns(ReduceBarColumns, reduce);
            chart->RenderTo((reduce ? reduced : every).Canvas(), {0, 0, BarChartWidth, BarChartHeight});
        }
        EXPECT_EQ(BarGap(every, reduced).pixels, 0);
    }
}
