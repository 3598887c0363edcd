// A fast line drawing all its points with a thin pen, its points crowding into pixel columns: the
// runs reduced to a few points per column give the same pixels as every point drawn, whatever the
// shape of the data and however the last column ends, and so do the min-max columns (DrawAllPoints
// off, daMinMax) against their points and closing pairs drawn one by one; and the reduced drawing
// is the one taken.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "SeriesTestPanel.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/FastLineSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/ScopedValue.h"

namespace {

constexpr int FastLineChartWidth = 320, FastLineChartHeight = 200;

// The same numbers on every machine, in [0, 1).
double Noise(int i, std::uint32_t seed)
{
    std::uint32_t s = (static_cast<std::uint32_t>(i) + 1) * 2654435761u ^ seed * 40503u;
    s ^= s >> 13;
    s *= 1664525u;
    s ^= s >> 16;
    return (s & 0xFFFFFF) / double(1 << 24);
}

struct FastLineCase {
    const char* name;
    int count;
    std::function<double(int i, int count, std::uint32_t seed)> y;
};

// The axis shows -10 .. 110.
const FastLineCase FastLineCases[] = {
    {"rising runs", 3000, [](int i, int, std::uint32_t) { return (i % 97) * 1.0; }},
    {"falling runs", 3000, [](int i, int, std::uint32_t) { return 100 - (i % 61) * 1.5; }},
    {"spikes", 4000,
     [](int i, int, std::uint32_t s) {
         return 50 + 5 * Noise(i, s) + (i % 53 == 0 ? 45 : 0) - (i % 71 == 0 ? 45 : 0);
     }},
    {"zigzag", 2001, [](int i, int, std::uint32_t) { return i % 2 ? 80.0 : 20.0; }},
    {"noise", 5000, [](int i, int, std::uint32_t s) { return 100 * Noise(i, s); }},
    {"few per column", 700, [](int i, int, std::uint32_t s) { return 100 * Noise(i, s); }},
    {"flat", 3000, [](int, int, std::uint32_t) { return 40.0; }},
    {"beyond the axis", 4000, [](int i, int, std::uint32_t s) { return -60 + 220 * Noise(i, s); }},
    // The last point alone below all others, or back on a top reached before: the last column's
    // exit pixel is painted by no later segment.
    {"ends on its lowest", 3000,
     [](int i, int n, std::uint32_t s) { return i == n - 1 ? 0.0 : 20 + 60 * Noise(i, s); }},
    {"ends on a top crossed before", 3000,
     [](int i, int n, std::uint32_t s) { return i >= n - 8 ? (i % 2 ? 90.0 : 10.0) : 20 + 60 * Noise(i, s); }},
    {"ends flat", 3000, [](int i, int n, std::uint32_t s) { return i >= n - 12 ? 55.0 : 100 * Noise(i, s); }},
};

enum class TFastLineDrawing { EveryPoint, MinMax, MinMaxInverted };

void RenderFastLine(const FastLineCase& c, std::uint32_t seed, TFastLineDrawing drawing, bool reduced, TBitmap& bitmap)
{
    TOwnedPtr<TLineTestPanel> chart(new TLineTestPanel(nullptr));
    chart->SetBounds(0, 0, FastLineChartWidth, FastLineChartHeight);
    chart->SetView3D(false);
    chart->SetCanvasClassName("TZebCanvas3D");
    auto* s = new TFastLineSeries(chart.get());
    s->SetParentChart(chart.get());
    s->SetSeriesColor(static_cast<TColor>(0x8000FF));
    if (drawing != TFastLineDrawing::EveryPoint) {
        s->SetDrawAllPoints(false);
        s->SetDrawAllPointsStyle(daMinMax);
    }
    for (int i = 0; i < c.count; ++i) s->AppendValue(c.y(i, c.count, seed));
    TChartAxis& left = *chart->LeftAxis();
    left.SetAutomatic(false);
    left.ApplyRange(-10, 110);
    left.SetInverted(drawing == TFastLineDrawing::MinMaxInverted);
    const TScopedValue columns(ReducePixelColumns, reduced);
    chart->RenderTo(bitmap.Canvas(), {0, 0, FastLineChartWidth, FastLineChartHeight});
}

int DifferentPixels(const TBitmap& a, const TBitmap& b)
{
    int count = 0;
    for (int y = 0; y < FastLineChartHeight; ++y) {
        const Byte* pa = a.ScanLine(y);
        const Byte* pb = b.ScanLine(y);
        for (int x = 0; x < FastLineChartWidth * 3; x += 3)
            count += pa[x] != pb[x] || pa[x + 1] != pb[x + 1] || pa[x + 2] != pb[x + 2];
    }
    return count;
}

}  // namespace

TEST_F(LineFamily, FastLineColumnsReducedPaintTheSamePixelsAsEveryPoint)
{
    for (const auto& [drawing, name] : {std::pair{TFastLineDrawing::EveryPoint, "every point"},
                                        std::pair{TFastLineDrawing::MinMax, "daMinMax"},
                                        std::pair{TFastLineDrawing::MinMaxInverted, "daMinMax, inverted axis"}})
        for (const FastLineCase& c : FastLineCases)
            for (std::uint32_t seed : {1u, 2u, 3u}) {
                if (drawing != TFastLineDrawing::EveryPoint && seed > 1) continue;
                SCOPED_TRACE(::testing::Message() << name << ", " << c.name << ", seed " << seed);
                TBitmap every(FastLineChartWidth, FastLineChartHeight, pf24bit),
                    reduced(FastLineChartWidth, FastLineChartHeight, pf24bit);
                RenderFastLine(c, seed, drawing, false, every);
                RenderFastLine(c, seed, drawing, true, reduced);
                EXPECT_EQ(DifferentPixels(every, reduced), 0);
            }
}

// 1000 points over 100 columns: at most four points a column with all points drawn; dotted, wide
// or fewer-points lines keep their own drawing.
TEST_F(LineFamily, FastLineDrawsAFewLinesAColumnOnlyWhenAllPointsAreDrawnThin)
{
    chart.SetChartRect({100, 20, 200, 320});
    chart.NormalizeChartRect();
    Range(0, 1010, 0, 10);
    auto* s = new TFastLineSeries(&owner);
    s->SetParentChart(&chart);
    for (int i = 0; i < 1000; ++i) s->AppendValue(i % 7);
    const auto lines = [&] {
        s->PrecalcPoints();
        Draw(*s);
        return canvas->Calls("LineTo").size();
    };
    EXPECT_LE(lines(), 4u * 100 + 10);  // the last column keeps its ten
    {
        const TScopedValue off(ReducePixelColumns, false);
        EXPECT_EQ(lines(), 999u);
    }
    s->LinePen()->SetStyle(psDot);
    EXPECT_EQ(lines(), 999u);
    s->LinePen()->SetStyle(psSolid);
    s->LinePen()->SetWidth(2);
    EXPECT_EQ(lines(), 999u);
    s->LinePen()->SetWidth(1);
    s->SetDrawAllPoints(false);
    EXPECT_EQ(lines(), 99u);
}

namespace {

// Counts the pixel columns asked for, to tell a walk over every point from one that skips.
class TCountingFastLine : public TFastLineSeries {
public:
    using TFastLineSeries::TFastLineSeries;
    int ValueScreenX(double value) const override
    {
        ++conversions;
        return TFastLineSeries::ValueScreenX(value);
    }
    mutable int conversions = 0;
};

struct ColumnLayout {
    const char* name;
    TChartListOrder order;
    double low, high;  // the bottom axis' range
    bool inverted, logarithmic;
    std::function<double(int i)> x;
    int nullAt;  // a null point's index, or -1
};

constexpr int LayoutPoints = 20000;

const ColumnLayout ColumnLayouts[] = {
    {"even", loAscending, 0, LayoutPoints, false, false, [](int i) { return i * 1.0; }, -1},
    {"repeated values", loAscending, 0, LayoutPoints / 3.0, false, false, [](int i) { return i / 3; }, -1},
    {"a gap", loAscending, 0, 3.0 * LayoutPoints, false, false,
     [](int i) { return i < LayoutPoints / 2 ? i : i + 2.0 * LayoutPoints; }, -1},
    {"zoomed into the middle", loAscending, 7000.5, 15400.25, false, false, [](int i) { return i * 1.0; }, -1},
    {"inverted axis", loAscending, 0, LayoutPoints, true, false, [](int i) { return i * 1.0; }, -1},
    {"logarithmic axis", loAscending, 1, LayoutPoints, false, true, [](int i) { return i + 1.0; }, -1},
    {"descending", loDescending, 0, LayoutPoints, false, false, [](int i) { return LayoutPoints - i * 1.0; }, -1},
    // Visited one by one: a null inside a column draws where it lies.
    {"a null inside a column", loAscending, 0, LayoutPoints, false, false, [](int i) { return i * 1.0; }, 10007},
    {"unordered", loNone, 0, LayoutPoints, false, false, [](int i) { return i * 1.0; }, -1},
};

}  // namespace

// One point a column (DrawAllPoints off): the drawing that skips to each column's first point makes
// the same canvas calls as the walk over every point, for any layout of the X values, and skips
// only over ordered values without nulls.
TEST_F(LineFamily, FastLineOnePointAColumnSkipsToTheSameDrawingAsEveryPointVisited)
{
    for (const ColumnLayout& c : ColumnLayouts) {
        SCOPED_TRACE(c.name);
        auto* s = new TCountingFastLine(&owner);
        s->SetParentChart(&chart);
        s->SetDrawAllPoints(false);
        s->XValues()->SetOrder(c.order);
        for (int i = 0; i < LayoutPoints; ++i) {
            if (i == c.nullAt)
                s->AppendNullXY(c.x(i), 5);
            else
                s->InsertXY(c.x(i), 10 * Noise(i, 7));
        }
        TChartAxis& bottom = *chart.BottomAxis();
        bottom.SetInverted(c.inverted);
        bottom.SetLogarithmic(c.logarithmic);
        Range(c.low, c.high, 0, 10);
        const auto drawing = [&](bool skipping) {
            const TScopedValue columns(ReducePixelColumns, skipping);
            s->conversions = 0;
            canvas->ClearLog();
            s->PrecalcPoints();
            s->DrawVisiblePoints();
            return canvas->Log();
        };
        const std::vector<std::string> every = drawing(false);
        const int visited = s->conversions;
        EXPECT_EQ(drawing(true), every);
        EXPECT_GT(every.size(), 100u);
        if (c.nullAt >= 0 || c.order == loNone)
            EXPECT_EQ(s->conversions, visited);
        else
            EXPECT_LT(s->conversions, visited / 2);
        bottom.SetInverted(false);
        bottom.SetLogarithmic(false);
        s->Free();
    }
}
