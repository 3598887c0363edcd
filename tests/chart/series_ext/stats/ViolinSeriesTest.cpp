// The violin and bee-swarm series: the density outline, band counts, a box series as the source
// (its position adopted, its samples left in their order) and rebuilding before a frame only.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/ValueList.h"
#include "chart/functions/KernelDensity.h"
#include "chart/series_ext/stats/BoxSeries.h"
#include "chart/series_ext/stats/ViolinSeries.h"
#include "platform/classes/Published.h"
#include "tests/chart/series_ext/stats/StatsFixtures.h"

namespace {

// Counts the repaint requests that would reach the window.
class TRepaintCountingChart : public TChart {
    TV_CLASS(TRepaintCountingChart, TChart)
public:
    using TChart::TChart;
    int Requests = 0;
    void Invalidate() override
    {
        // Requests made while AutoRepaint is off are still passed to the base class, but not
        // counted.
        if (AutoRepaint()) ++Requests;
        TChart::Invalidate();
    }
};

}  // namespace

// The unnamed namespace is closed around this line; its names stay visible in the enclosing scope.
// The empty body adds no published property.
TV_PUBLISHED(TRepaintCountingChart) {}

namespace {

class Violin : public StatsSuite {};

// Appends in the order given, without sorting, and returns the same list so that the call can
// stand inside Rebuild's argument.
TChartValueList& Samples(TChartValueList& list, const std::vector<double>& values)
{
    for (const double v : values) list.InsertAt(list.Count(), v);
    return list;
}

TEST_F(Violin, OutlineOfTwoSamples)
{
    TStatsChart chart;
    auto& s = chart.Add<TViolinSeries>();
    EXPECT_FALSE(s.Pointer()->Visible());
    TChartValueList list(nullptr);
    s.Rebuild(Samples(list, {100, 0}));
    ASSERT_EQ(s.Count(), 200);
    // The kernel is 0.75 * (1 - u * u) with a half-width of 20, averaged over two samples, so a
    // sample alone in reach gives 0.75 / 20 / 2 = 0.01875. Points 0 to 99 climb the left side in
    // steps of 1, and 199 is back at the bottom on the right. At y = 20 the distance from 0 is the
    // full half-width and the density is 0; at y = 99 the sample at 100 is 1 away, so u = 0.05.
    const double peak = 0.75 / 20 / 2;
    const struct {
        int index;
        double x, y;
    } cases[] = {{0, -peak, 0}, {199, peak, 0}, {20, 0, 20}, {50, 0, 50}, {80, 0, 80}, {99, -peak * (1 - 0.05 * 0.05), 99}};
    for (const auto& c : cases) {
        EXPECT_NEAR(s.XValues()->ValueAt(c.index), c.x, 1e-6) << c.index;
        EXPECT_NEAR(s.YValues()->ValueAt(c.index), c.y, 1e-4) << c.index;
    }
    // The handed list keeps its order.
    EXPECT_EQ(list.ValueAt(0), 100);
}

TEST_F(Violin, ABoxSourceLendsItsPositionAndKeepsItsOrder)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* chart = new TRepaintCountingChart(root.get());
    chart->SetBounds(0, 0, 400, 300);
    auto* box = new TBoxSeries(root.get());
    box->SetParentChart(chart);
    box->SetPosition(2);
    for (const double v : {40.0, 10.0, 30.0, 20.0}) box->AppendMainValue(v);
    auto* violin = new TViolinSeries(root.get());
    violin->SetParentChart(chart);
    violin->SetDataSource(box);
    const auto paint = [&] {
        // Cleared first, so that Requests afterwards counts only what the paint itself asked for.
        chart->Requests = 0;
        chart->RenderTo(nullptr, {0, 0, 400, 300});
    };
    paint();
    EXPECT_EQ(violin->Position(), 2);
    ASSERT_EQ(violin->Count(), 200);
    // Mirrored about the box's position.
    EXPECT_NEAR(violin->XValues()->ValueAt(0) + violin->XValues()->ValueAt(199), 4, 1e-6);
    EXPECT_LT(violin->XValues()->ValueAt(0), 2);
    const std::vector<double> stored = {40, 10, 30, 20};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box->YValues()->ValueAt(i), stored[static_cast<size_t>(i)]);
    // A rebuild happens inside the paint; if it asked for a repaint, each rebuilt frame would call
    // for another.
    EXPECT_EQ(chart->Requests, 0);
    // A paint with nothing changed rebuilds nothing and asks for nothing.
    const double before = violin->YValues()->ValueAt(10);
    paint();
    EXPECT_EQ(chart->Requests, 0);
    EXPECT_EQ(violin->YValues()->ValueAt(10), before);
    // A new sample in the source asks for a frame, which rebuilds the outline over the new range.
    chart->Requests = 0;
    box->AppendMainValue(90);
    EXPECT_GT(chart->Requests, 0);
    paint();
    EXPECT_EQ(chart->Requests, 0);
    // The outline ends where it began, at the lowest sample. The range is now 10 to 90, so its 100
    // steps are 0.8 each and point 99 stands at 10 + 79.2 = 89.2.
    EXPECT_EQ(violin->YValues()->ValueAt(violin->Count() - 1), 10);
    EXPECT_NEAR(violin->YValues()->ValueAt(99), 10 + 99 * 0.8, 1e-3);
    // The box moves: the violin follows at the next frame.
    box->SetPosition(5);
    paint();
    EXPECT_EQ(violin->Position(), 5);
    // An emptied source leaves no shape.
    box->RemoveAllPoints();
    paint();
    EXPECT_EQ(violin->Count(), 0);
}

TEST_F(Violin, ShownPointersDrawUnderThePolygon)
{
    TStatsChart chart;
    // Hidden so that nothing the legend draws enters the counts of polygons and rectangles.
    chart.chart.Legend()->SetVisible(false);
    auto& s = chart.Add<TViolinSeries>();
    TChartValueList list(nullptr);
    s.Rebuild(Samples(list, {0, 100}));
    chart.Frame();
    const size_t polygons = chart.Calls("Polygon").size(), rects = chart.Calls("Rectangle").size();
    s.Pointer()->SetVisible(true);
    chart.Frame();
    EXPECT_EQ(chart.Calls("Polygon").size(), polygons);
    // One rectangle for each of the 200 outline points, on top of those the first frame already
    // had.
    EXPECT_EQ(chart.Calls("Rectangle").size(), rects + 200);
    // The polygon comes after the symbols.
    const std::vector<std::string>& log = chart.canvas->Log();
    size_t lastRect = 0, lastPolygon = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        // With a start position of 0, rfind can match only at the beginning of the line, which
        // makes this a prefix test.
        if (log[i].rfind("Rectangle", 0) == 0) lastRect = i;
        if (log[i].rfind("Polygon", 0) == 0) lastPolygon = i;
    }
    EXPECT_GT(lastPolygon, lastRect);
}

TEST_F(Violin, BeeSwarmBandsCountEverySample)
{
    const struct {
        const char* name;
        std::vector<double> samples;
        int bands;  // -1: not checked
        int symbols;
    } cases[] = {
        {"spread", {5, 10, 10, 20, 50, 51, 52, 90, 95, 99}, -1, 10},
        {"narrower than a symbol", {50, 50.1, 50.2}, 0, 0},
        {"no samples", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStatsChart chart;
        chart.chart.Legend()->SetVisible(false);
        // A fixed scale of 0 to 100 keeps the pixels per unit independent of the samples. The
        // second case then spans only 0.2 of 100, too little for one symbol's height, and gets no
        // bands.
        chart.chart.LeftAxis()->SetAutomatic(false);
        chart.chart.LeftAxis()->SetMinimum(0);
        chart.chart.LeftAxis()->SetMaximum(100);
        auto& s = chart.Add<TBeeSwarmSeries>();
        EXPECT_TRUE(s.Pointer()->Visible());
        EXPECT_EQ(s.Pointer()->Style(), psCircle);
        // This frame lays out the axes before Rebuild, which cuts the bands to the scale on
        // screen.
        chart.Frame();
        TChartValueList list(nullptr);
        s.Rebuild(Samples(list, c.samples));
        if (c.bands >= 0) {
            EXPECT_EQ(s.DensityFunction()->Options()->Resolution, c.bands);
        }
        // In a bee swarm the X values hold each band's count, not a place on the axis, so their
        // sum is the number of samples shown.
        double total = 0;
        for (int i = 0; i < s.Count(); ++i) total += s.XValues()->ValueAt(i);
        EXPECT_EQ(total, c.symbols);
        chart.Frame();
        EXPECT_EQ(static_cast<int>(chart.Calls("Ellipse").size()), c.symbols);
    }
}

TEST_F(Violin, BeeSwarmRowsStandCentredOnThePosition)
{
    TStatsChart chart;
    chart.chart.Legend()->SetVisible(false);
    for (TChartAxis* axis : {chart.chart.LeftAxis(), chart.chart.BottomAxis()}) {
        axis->SetAutomatic(false);
        axis->SetMinimum(0);
        axis->SetMaximum(100);
    }
    auto& s = chart.Add<TBeeSwarmSeries>();
    s.SetPosition(50);
    chart.Frame();
    TChartValueList list(nullptr);
    // Three equal samples fill the lowest band, and the one at 100 stretches the range so that
    // there are bands to cut.
    s.Rebuild(Samples(list, {0, 0, 0, 100}));
    chart.Frame();
    const int w = s.SymbolPitch(), c = s.ValueScreenX(50);
    EXPECT_EQ(w, 2 * (1 + s.Pointer()->VertSize()) + 1);
    // Three symbols in the lowest band: x, x + w, x + 2w with x = c - (3w div 2) + w / 2.
    const int x = static_cast<int>(std::lround(c - (3 * w) / 2 + w / 2.0));
    const int y = s.PointScreenY(0);
    const int h = s.Pointer()->HorizSize(), v = s.Pointer()->VertSize();
    for (int j = 0; j < 3; ++j) {
        const int cx = x + j * w;
        // Only the left and top of an ellipse are compared: the symbol's half sizes back from its
        // centre, plus one pixel each way.
        bool found = false;
        for (const std::string& e : chart.Calls("Ellipse"))
            if (e.find("(" + std::to_string(cx + 1 - h) + "," + std::to_string(y + 1 - v)) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << j << " " << testing::PrintToString(chart.Calls("Ellipse"));
    }
}

}  // namespace
