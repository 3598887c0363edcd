// The scale step of the linear and circular gauges without an increment: the step the axis' own
// labels would take over the scale's length, so that a small gauge keeps its labels apart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "tests/chart/series_ext/gauges/GaugeFixtures.h"

namespace {

class GaugeScaleStep : public GaugeSuite {};

struct TLabel {
    int x = 0;
    std::string text;
};

// A 0..1000 gauge of class G drawn in a chart of width x height; the labels it printed through the
// canvas call named call.
template <class G>
std::vector<TLabel> ScaleLabels(int width, int height, int& textWidth, const std::string& call = "TextOut")
{
    TGaugeChart c;
    c.chart.SetBounds(0, 0, width, height);
    c.canvas = new TRecordingCanvas(width, height);
    c.chart.ReplaceCanvas(c.canvas);
    auto& g = c.Add<G>();
    g.SetMaximum(1000);
    g.SetValueFormat("0");
    c.canvas->ClearLog();
    c.chart.RenderTo(nullptr, {0, 0, width, height});
    std::vector<TLabel> labels;
    for (const std::string& line : c.CallsStartingWith((call + "(").c_str())) {
        const size_t a = line.find('"'), b = line.find('"', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        labels.push_back({std::stoi(line.substr(call.size() + 1)), line.substr(a + 1, b - a - 1)});
    }
    c.chart.Canvas3D()->UseFont(*g.ScaleAxis()->LabelsFont());
    textWidth = c.chart.Canvas3D()->TextWidth("1000");
    return labels;
}

TEST_F(GaugeScaleStep, ALinearGaugeSpacesItsLabelsByTheAxisStepAtAnySize)
{
    const struct {
        int width, height;
    } sizes[] = {{180, 140}, {640, 300}};
    std::vector<size_t> counts;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        int textWidth = 0;
        const std::vector<TLabel> labels = ScaleLabels<TLinearGauge>(size.width, size.height, textWidth);
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels.front().text, "0");
        // Centred labels, each clear of the next.
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_GT(labels[i].x - labels[i - 1].x, textWidth / 2) << labels[i].text;
        counts.push_back(labels.size());
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[0], 11u);
}

TEST_F(GaugeScaleStep, ACircularGaugeTakesFewerLabelsWhenSmall)
{
    std::vector<size_t> counts;
    for (const int width : {180, 640}) {
        int textWidth = 0;
        counts.push_back(ScaleLabels<TCircularGauge>(width, width * 3 / 4, textWidth, "RotatedTextOut").size());
    }
    EXPECT_GE(counts[0], 2u);
    EXPECT_LT(counts[0], counts[1]);
}

TEST_F(GaugeScaleStep, AnIncrementOfTheAxisIsKept)
{
    TGaugeChart c;
    auto& g = c.Add<TLinearGauge>();
    g.SetMaximum(1000);
    g.ScaleAxis()->SetIncrement(250);
    c.Frame();
    EXPECT_EQ(g.TickStep(), 250);
}

}  // namespace
