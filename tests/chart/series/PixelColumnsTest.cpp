// A line series whose points crowd into pixel columns: each column drawn as one walk over its
// first, lowest, highest and last point gives the same pixels as every segment drawn by itself
// (close blends of a thin pen on the antialiased canvas), over monotone runs, spikes, zigzags,
// noise and nulls, points beyond the chart and an inverted axis, with 1 and 2 pixel pens.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>

#include "Noise.h"
#include "SeriesTestPanel.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"

namespace {

constexpr int LineChartWidth = 320, LineChartHeight = 200;

struct DataCase {
    const char* name;
    int count;
    std::function<double(int i, TNoise& noise)> y;
    // Every n-th point is null (0: none).
    int nullEvery = 0;
    TTreatNullsStyle treatNulls = tnDontPaint;
    bool inverted = false;  // the bottom axis
};

const DataCase DataCases[] = {
    {"monotone runs", 3000, [](int i, TNoise&) { return (i % 97) * 1.0; }},
    {"falling runs", 3000, [](int i, TNoise&) { return 100 - (i % 61) * 1.5; }},
    {"spikes", 4000,
     [](int i, TNoise& n) { return 50 + 5 * n.Next() + (i % 53 == 0 ? 45 : 0) - (i % 71 == 0 ? 45 : 0); }},
    {"zigzag", 2001, [](int i, TNoise&) { return i % 2 ? 80.0 : 20.0; }},
    {"noise", 5000, [](int, TNoise& n) { return 100 * n.Next(); }},
    {"few per column", 700, [](int, TNoise& n) { return 100 * n.Next(); }},
    {"few per column, beyond the chart", 700,
     [](int i, TNoise& n) { return i % 37 == 0 ? 1e9 : i % 41 == 0 ? -1e9 : 300 * n.Next() - 100; }},
    {"few per column, inverted", 700, [](int, TNoise& n) { return 100 * n.Next(); }, 0, tnDontPaint, true},
    {"nulls not painted", 3000, [](int, TNoise& n) { return 100 * n.Next(); }, 37, tnDontPaint},
    {"nulls skipped", 3000, [](int, TNoise& n) { return 100 * n.Next(); }, 37, tnSkip},
};

// A drawing switch on meanwhile or off, restored after.
class TSwitchRestore {
public:
    TSwitchRestore(bool& flag, bool on) : flag_(flag), saved_(flag) { flag = on; }
    ~TSwitchRestore() { flag_ = saved_; }
    TSwitchRestore(const TSwitchRestore&) = delete;
    TSwitchRestore& operator=(const TSwitchRestore&) = delete;

private:
    bool& flag_;
    bool saved_;
};

class TColumnsRestore : public TSwitchRestore {
public:
    explicit TColumnsRestore(bool on) : TSwitchRestore(ReducePixelColumns, on) {}
};

void RenderLine(const char* canvasClass, const DataCase& c, std::uint32_t seed, int penWidth, bool columns,
                TBitmap& bitmap, bool joined = true)
{
    TOwnedPtr<TLineTestPanel> chart(new TLineTestPanel(nullptr));
    chart->SetBounds(0, 0, LineChartWidth, LineChartHeight);
    chart->SetView3D(false);
    chart->SetCanvasClassName(canvasClass);
    auto* s = new TLineSeries(chart.get());
    s->SetParentChart(chart.get());
    s->SetSeriesColor(static_cast<TColor>(0x8000FF));
    s->LinePen()->SetWidth(penWidth);
    s->SetTreatNulls(c.treatNulls);
    TNoise noise(seed);
    for (int i = 0; i < c.count; ++i) {
        s->AppendValue(c.y(i, noise));
        if (c.nullEvery > 0 && i % c.nullEvery == 5) s->SetPointColor(i, clNullPoint);
    }
    chart->BottomAxis()->SetInverted(c.inverted);
    TChartAxis& left = *chart->LeftAxis();
    left.SetAutomatic(false);
    left.ApplyRange(-10, 110);
    const TColumnsRestore restore(columns);
    const TSwitchRestore join(JoinLineSegments, joined);
    chart->RenderTo(bitmap.Canvas(), {0, 0, LineChartWidth, LineChartHeight});
}

// How far two pictures part: pixels that differ, the largest difference of a channel, pixels more
// than a quarter of the scale apart, and the mean difference of those that differ.
struct TLinePictureGap {
    int pixels = 0, channel = 0, far = 0;
    double mean = 0;
};
TLinePictureGap LineGap(const TBitmap& a, const TBitmap& b)
{
    TLinePictureGap gap;
    long sum = 0;
    const int bytes = a.BytesPerScanLine();
    for (int y = 0; y < LineChartHeight; ++y) {
        const Byte* pa = a.ScanLine(y);
        const Byte* pb = b.ScanLine(y);
        for (int x = 0; x < bytes; x += 3) {
            int most = 0;
            for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(pa[x + k] - pb[x + k]));
            gap.pixels += most > 0;
            gap.channel = std::max(gap.channel, most);
            gap.far += most > 64;
            sum += most;
        }
    }
    gap.mean = gap.pixels > 0 ? double(sum) / gap.pixels : 0;
    return gap;
}

}  // namespace

// The aliased canvas: the same pixels, with a thin pen or a wide one. The antialiased one blends
// each thin stroke over the pixels it covers, and a thin pen's walk crosses each row about as often
// as its points did, not stroke by stroke: its blends lie close to the segments' (under one pixel
// in a hundred more than a quarter of the scale apart, as
// CrowdedLinesDrawnByColumnsMatchEveryPointDrawn holds them). A wide pen's strokes join into one
// outline filled in pieces, whose pieces meet elsewhere than the points' pieces: a few pixels
// apart there, none by much.
// A part for each canvas and pen, so that the suite's shards share them.
class LineFamilyOnCanvas : public LineFamily, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(LineFamilyOnCanvas, AColumnWalkPaintsTheSamePixelsAsEverySegment)
{
    const auto [canvasClass, pen] = GetParam();
    const bool antialiased = std::string(canvasClass) == "TGDIPlusCanvas";
    for (const DataCase& c : DataCases)
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << canvasClass << ", " << c.name << ", pen " << pen << ", seed " << seed);
            TBitmap plain(LineChartWidth, LineChartHeight, pf24bit), walked(LineChartWidth, LineChartHeight, pf24bit);
            RenderLine(canvasClass, c, seed, pen, false, plain);
            RenderLine(canvasClass, c, seed, pen, true, walked);
            const TLinePictureGap gap = LineGap(plain, walked);
            if (antialiased && pen == 1) {
                EXPECT_LE(gap.far, LineChartWidth * LineChartHeight / 100);
                EXPECT_LE(gap.mean, 40);
            } else if (antialiased) {
                // Only where the outline's pieces meet: under one pixel in a hundred, none far.
                EXPECT_LE(gap.pixels, LineChartWidth * LineChartHeight / 100);
                EXPECT_EQ(gap.far, 0);
            } else {
                EXPECT_EQ(gap.pixels, 0);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Part, LineFamilyOnCanvas,
                         ::testing::Combine(::testing::Values("TZebCanvas3D", "TGDIPlusCanvas"), ::testing::Values(1, 2)));

// The walk is taken: 1000 points over 100 columns of rising and falling runs cost at most three
// lines per column and one into each column.
TEST_F(LineFamily, PointsInOnePixelColumnDrawAFewLines)
{
    chart.SetChartRect({100, 20, 200, 320});
    chart.NormalizeChartRect();
    Range(0, 999, 0, 10);
    auto* s = new TLineSeries(&owner);
    s->SetParentChart(&chart);
    for (int i = 0; i < 1000; ++i) s->AppendValue(i % 7);
    Draw(*s);
    EXPECT_LE(canvas->Calls("LineTo").size(), 4u * 101);
    {
        const TColumnsRestore plain(false);
        Draw(*s);
    }
    EXPECT_EQ(canvas->Calls("LineTo").size(), 999u);
}

// The antialiased canvas strokes a wide line drawn segment by segment as one polyline. The shape is
// the same (round ends and joins); only an antialiased edge pixel that segments overlap is blended
// once instead of once per segment. An edge of coverage c blended twice instead of once moves by
// c (1 - c) <= 1/4 of the way to the line colour, three times by at most 0.385: the bounds below.
// Thin lines keep their segments.
TEST_F(LineFamily, JoinedSegmentsDifferOnlyInTheBlendingOfOverlappingEdges)
{
    const DataCase wave{"slow wave", 300, [](int i, TNoise&) { return 50 + 40 * ((i % 120) / 60.0 - 1); }};
    std::vector<const DataCase*> cases{&wave};
    for (const DataCase& c : DataCases) cases.push_back(&c);
    const struct {
        int pen, channel;
    } bounds[] = {{1, 0}, {2, 64}, {3, 98}};
    for (const DataCase* c : cases)
        for (const auto& b : bounds) {
            SCOPED_TRACE(::testing::Message() << c->name << ", pen " << b.pen);
            TBitmap apart(LineChartWidth, LineChartHeight, pf24bit), joined(LineChartWidth, LineChartHeight, pf24bit);
            RenderLine("TGDIPlusCanvas", *c, 1, b.pen, false, apart, false);
            RenderLine("TGDIPlusCanvas", *c, 1, b.pen, false, joined, true);
            EXPECT_LE(LineGap(apart, joined).channel, b.channel);
        }
}
