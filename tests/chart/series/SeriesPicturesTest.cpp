// Pictures of the line family on both canvases, compared with committed images that someone has
// looked at: lines, areas, points, a fast line, stacked areas and stairs.
#include <cmath>
#include <functional>
#include <string>

#include "SeriesTestPanel.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Callout.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series/ArrowSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/GanttSeries.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/ShapeSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StringList.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// A picture's file is named series_, the case's name and the canvas suffix, so renaming a case
// needs its image renamed too.
const String GoldenDir = TV_SOURCE_DIR + "/tests/chart/series/golden";
// Panel bounds, bitmap and render rectangle all use this size; changing it makes every committed
// image differ.
constexpr int SeriesPictureWidth = 320, SeriesPictureHeight = 220;

// The chart is the owner, so the callers may drop the returned pointer. The function y gets the
// indexes 0 to count - 1, and a count of 0 leaves a series without points.
template <class S>
S* AddSeries(TCustomAxisPanel& chart, TColor color, int count, const std::function<double(int)>& y)
{
    auto* s = new S(&chart);
    s->SetParentChart(&chart);
    s->SetSeriesColor(color);
    for (int i = 0; i < count; ++i) s->AppendValue(y(i));
    return s;
}

// Stays within 15 and 85 and repeats after 6 pi, about 18.8 indexes, so 30 points show about one
// and a half waves.
double Wave(int i, double phase) { return 50 + 35 * std::sin(i / 3.0 + phase); }

// The fill function gets a fresh, empty panel and adds the series itself; it runs once for each
// canvas, so it must give the same data every time.
struct SeriesPictureCase {
    const char* name;
    std::function<void(TCustomAxisPanel&)> fill;
};

const SeriesPictureCase Pictures[] = {
    {"line",
     [](TCustomAxisPanel& c) {
         AddSeries<TLineSeries>(c, static_cast<TColor>(0x8000FF), 30, [](int i) { return Wave(i, 0); })
             ->LinePen()
             ->SetWidth(2);
         // 4259584 is 0x40FF00, which is blue 64, green 255 and red 0, as a TColor keeps red in
         // its lowest byte.
         AddSeries<TLineSeries>(c, static_cast<TColor>(4259584), 30, [](int i) { return Wave(i, 2); });
     }},
    {"area", [](TCustomAxisPanel& c) { AddSeries<TAreaSeries>(c, clTeal, 20, [](int i) { return Wave(i, 1); }); }},
    {"point",
     [](TCustomAxisPanel& c) {
         auto* s = AddSeries<TPointSeries>(c, clBlue, 15, [](int i) { return Wave(i, 0); });
         s->Pointer()->SetStyle(psCircle);
         AddSeries<TPointSeries>(c, clRed, 15, [](int i) { return Wave(i, 3); });
     }},
    {"fast_line",
     [](TCustomAxisPanel& c) {
         AddSeries<TFastLineSeries>(c, static_cast<TColor>(0x8000FF), 300, [](int i) {
             // The integer division holds the wave for ten points at a time: indexes 0 to 9 use
             // Wave(0), 10 to 19 use Wave(1). The second sine adds a ripple of up to 6 either way,
             // so the 300 points show steps with fine noise.
             return Wave(i / 10, 0) + 6 * std::sin(i * 1.7);
         });
     }},
    {"stacked_areas",
     [](TCustomAxisPanel& c) {
         auto* a = AddSeries<TAreaSeries>(c, clRed, 12, [](int i) { return 10 + 8 * std::sin(i / 2.0); });
         AddSeries<TAreaSeries>(c, clGreen, 12, [](int i) { return 20 + 5 * std::cos(i / 3.0); });
         AddSeries<TAreaSeries>(c, clBlue, 12, [](int i) { return 15 + i; });
         // Set once all three areas are in the chart. At index 0 their values are 10, 25 and 15,
         // so the stack there reaches 50.
         a->SetMultiArea(maStacked);
     }},
    {"stairs",
     [](TCustomAxisPanel& c) {
         auto* up = AddSeries<TLineSeries>(c, clRed, 12, [](int i) { return Wave(i, 0); });
         up->SetStairs(true);
         up->LinePen()->SetWidth(2);
         auto* inverted = AddSeries<TLineSeries>(c, clBlue, 12, [](int i) { return Wave(i, 2); });
         inverted->SetStairs(true);
         inverted->SetInvertedStairs(true);
     }},
    {"histogram",
     [](TCustomAxisPanel& c) {
         auto* h = AddSeries<THistogramSeries>(c, clTeal, 16, [](int i) { return Wave(i, 1); });
         h->LinesPen()->SetVisible(true);
         h->SetColorEachPoint(false);
     }},
    {"bubble",
     [](TCustomAxisPanel& c) {
         RandSeed = 2024;  // the sample data is the seeded generator's
         auto* b = new TBubbleSeries(&c);
         b->SetParentChart(&c);
         b->FillWithSamples();
     }},
    {"arrow",
     [](TCustomAxisPanel& c) {
         // Seeded again because the generator is shared by all pictures; otherwise the arrows
         // would depend on what was drawn before them, and the second canvas would get other data
         // than the first.
         RandSeed = 2024;
         auto* a = new TArrowSeries(&c);
         a->SetParentChart(&c);
         a->XValues()->SetDateTime(false);  // a date-time start would be today's
         a->SetColorEachPoint(true);
         a->SetArrowWidth(10);
         a->SetArrowHeight(12);
         a->FillWithSamples(6);
         auto* filled = new TArrowSeries(&c);
         filled->SetParentChart(&c);
         filled->SetFill2D(true);
         filled->SetArrowWidth(14);
         filled->SetArrowHeight(14);
         // These samples continue the random sequence where the six arrows above left it, so the
         // order of the two fills is part of the picture.
         filled->FillWithSamples(3);
     }},
    {"shapes",
     [](TCustomAxisPanel& c) {
         // Takes the two corners in axis values and returns the shape, so that a caller can add
         // text or rounding to it.
         const auto shape = [&c](TChartShapeStyle style, TColor color, double x0, double y0, double x1, double y1) {
             auto* s = new TChartShape(&c);
             s->SetParentChart(&c);
             s->SetStyle(style);
             s->SetSeriesColor(color);
             s->SetX0(x0);
             s->SetY0(y0);
             s->SetX1(x1);
             s->SetY1(y1);
             return s;
         };
         TChartShape* box = shape(chasRectangle, clYellow, 0, 60, 45, 100);
         box->SetRoundRectangle(true);
         box->Text()->Add("Rounded");
         box->Text()->Add("box");
         shape(chasCircle, clRed, 55, 60, 100, 100)->Text()->Add("red on red");
         shape(chasTriangle, clTeal, 0, 0, 30, 45);
         shape(chasDiamond, clFuchsia, 35, 0, 65, 45);
         shape(chasStar, clBlue, 70, 0, 100, 45);
         // Runs from right to left at one height, so the shape's rectangle has no height and its
         // second corner lies left of its first.
         shape(chasLine, clGreen, 100, 50, 0, 50);
     }},
    {"gantt",
     [](TCustomAxisPanel& c) {
         auto* g = new TGanttSeries(&c);
         g->SetParentChart(&c);
         g->Marks().SetVisible(false);
         g->Pointer()->SetVertSize(6);
         g->Callout()->SetVisible(true);
         const double day = 46000;  // fixed dates: the picture must not follow the clock
         // AddTask returns the task's index, which the links below use both as the place to write
         // and as the value written.
         const int design = g->AddTask(day, day + 6, 0, "Design");
         const int build = g->AddTask(day + 8, day + 20, 1, "Development");
         const int test = g->AddTask(day + 15, day + 24, 2, "Testing");
         // Starts and ends on the same day, which covers a task of no length.
         g->AddTask(day + 26, day + 26, 3, "Release");
         g->NextTask()->SetValueAt(design, build);
         // Testing starts on day 15, before Development ends on day 20, so this link has to run
         // backwards, while the one from Design, day 6 to day 8, runs forwards. Release keeps no
         // link.
         g->NextTask()->SetValueAt(build, test);
     }},
};

}  // namespace

// The fixture serves only to start and stop the chart engine here: its own chart draws on a
// recording canvas, so each picture gets a panel with a real one.
TEST_F(LineFamily, PicturesOnBothCanvases)
{
    // The first canvas adds no suffix, so the case "line" is compared with series_line and then
    // with series_line_gdiplus.
    for (auto [canvasClass, suffix] : {std::pair{"TZebCanvas3D", ""}, std::pair{"TGDIPlusCanvas", "_gdiplus"}})
        for (const SeriesPictureCase& c : Pictures) {
            SCOPED_TRACE(std::string(c.name) + suffix);
            // A new panel for each picture keeps series, axis ranges and settings of one case out
            // of the next.
            TOwnedPtr<TLineTestPanel> panel(new TLineTestPanel(nullptr));
            panel->SetBounds(0, 0, SeriesPictureWidth, SeriesPictureHeight);
            panel->SetView3D(false);
            panel->SetCanvasClassName(canvasClass);
            c.fill(*panel);
            TBitmap bitmap(SeriesPictureWidth, SeriesPictureHeight, pf24bit);
            panel->RenderTo(bitmap.Canvas(), {0, 0, SeriesPictureWidth, SeriesPictureHeight});
            testsupport::ExpectMatchesGolden(bitmap, GoldenDir, String("series_") + c.name + suffix);
        }
}
