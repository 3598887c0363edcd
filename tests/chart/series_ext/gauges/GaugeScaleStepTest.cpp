// The scale step of the linear and circular gauges without an increment: the step the axis' own
// labels would take over the scale's length, so that a small gauge keeps its labels apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "chart/canvas/ZebFont.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/series_ext/gauges/CircularGauge.h"
#include "chart/series_ext/gauges/LinearGauge.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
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

struct TScale {
    double minimum, maximum;
    const char* format;  // empty: the gauge's own
    bool rotate;
};

// What a user reads on a dial drawn on a canvas class: the labels' ink, told apart from the rest by
// drawing the dial twice with the labels in two colours; grouped into words (inked pixels at most
// two blank pixels apart); each word placed on the scale by the angle of its middle seen from the
// dial's centre. The values, in the order of the scale.
std::vector<double> ReadLabels(const char* canvasClass, const TScale& scale, int width, int height)
{
    std::array<TBitmap, 2> pictures;
    TPoint centre;
    for (size_t i = 0; i < pictures.size(); ++i) {
        TOwnedPtr<TComponent> root(new TComponent(nullptr));
        auto* chart = new TChart(root.get());
        chart->SetBounds(0, 0, width, height);
        chart->SetCanvasClassName(canvasClass);
        chart->SetView3D(false);
        auto* g = new TCircularGauge(root.get());
        g->SetParentChart(chart);
        g->SetMinimum(scale.minimum);
        g->SetMaximum(scale.maximum);
        // The needle sweeps over the labels: they are read without it.
        g->FirstHand()->SetVisible(false);
        g->EndPoint()->SetVisible(false);
        if (*scale.format) g->SetValueFormat(scale.format);
        g->SetRotateLabels(scale.rotate);
        g->ScaleAxis()->LabelsFont()->SetColor(i == 0 ? clBlue : clRed);
        testkit::RenderToBitmap(*chart, pictures[i]);
        centre = g->CenterPoint;
    }
    const auto inked = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const Byte* a = pictures[0].ScanLine(y) + 3 * x;
        const Byte* b = pictures[1].ScanLine(y) + 3 * x;
        // Blue in the one, red in the other: ink of a label, faint antialiased edges left out.
        return a[0] - b[0] > 48 && b[2] - a[2] > 48;
    };
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    std::vector<double> values;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[y0 * width + x0] || !inked(x0, y0)) continue;
            std::vector<TPoint> word{{x0, y0}};
            seen[y0 * width + x0] = 1;
            double sx = 0, sy = 0;
            for (size_t i = 0; i < word.size(); ++i) {
                const TPoint p = word[i];
                sx += p.X, sy += p.Y;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        if (inked(p.X + dx, p.Y + dy) && !seen[(p.Y + dy) * width + p.X + dx]) {
                            seen[(p.Y + dy) * width + p.X + dx] = 1;
                            word.push_back({p.X + dx, p.Y + dy});
                        }
            }
            // Degrees from the start of the 300-degree arc, clockwise; the gap is at the bottom.
            const double n = static_cast<double>(word.size());
            double degrees = std::atan2(centre.Y - sy / n, centre.X - sx / n) * 180 / std::numbers::pi + 60;
            if (degrees < -30) degrees += 360;
            values.push_back(scale.minimum + degrees / 300 * (scale.maximum - scale.minimum));
        }
    std::sort(values.begin(), values.end());
    return values;
}

// The step of 1, 2, 5 times a power of ten nearest to x.
double NearestStep(double x)
{
    const double scale = std::pow(10, std::floor(std::log10(x)));
    double best = scale;
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (std::abs(m * scale - x) < std::abs(best - x)) best = m * scale;
    return best;
}

// Small dials keep labels a user can read: each apart from the others (no two run together into
// one word), each where its value is on the scale, in steps of 1, 2, 5 times a power of ten from
// the minimum, more than the minimum alone, and the maximum where the step reaches it unless the
// dial is too small for it to stand apart from the minimum.
void ExpectReadableLabels(const char* canvasClass)
{
    const struct {
        TScale scale;
        int width, height;
        bool maximum;  // room for the maximum beside the minimum
    } cases[] = {
        {{0, 100, "", true}, 120, 93, true},      {{-50, 50, "", true}, 120, 93, true},
        {{0, 1000, "0", true}, 120, 93, true},   {{0, 1000, "", false}, 120, 93, true},
        {{0, 100, "", false}, 120, 93, true},     {{-50, 50, "0.0", false}, 120, 93, false},
        {{0, 100, "", true}, 80, 60, false},      {{-50, 50, "", true}, 80, 60, false},
        {{0, 1000, "", false}, 80, 60, false},    {{0, 50000, "", true}, 180, 140, true},
        {{0, 1000, "", true}, 180, 140, true},    {{-50, 50, "0.0", true}, 320, 240, true},
        // Wide labels reach across a small dial: "-500,000" ran into "500,000" over the centre.
        {{-1e6, 1e6, "", false}, 120, 93, false}, {{-1e6, 1e6, "", false}, 120, 90, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale.minimum) + ".." + std::to_string(c.scale.maximum) + " " +
                     c.scale.format + (c.scale.rotate ? " rotated " : " level ") + std::to_string(c.width) +
                     " x " + std::to_string(c.height));
        const std::vector<double> values = ReadLabels(canvasClass, c.scale, c.width, c.height);
        std::string read;
        for (const double v : values) read += std::to_string(v) + " ";
        SCOPED_TRACE("read " + read);
        if (values.size() < 2) {
            ADD_FAILURE() << "the minimum alone";
            continue;
        }
        const double step = NearestStep(values[1] - values[0]);
        for (size_t k = 0; k < values.size(); ++k)
            EXPECT_NEAR(values[k], c.scale.minimum + static_cast<double>(k) * step, step / 4) << "label " << k;
        const double range = c.scale.maximum - c.scale.minimum;
        if (c.maximum && std::fmod(range, step) == 0)
            EXPECT_NEAR(values.back(), c.scale.maximum, step / 4) << "the maximum shown";
    }
}

TEST_F(GaugeScaleStep, ASmallCircularGaugesLabelsReadApartOnTheGdiCanvas) { ExpectReadableLabels("TZebCanvas3D"); }

TEST_F(GaugeScaleStep, ASmallCircularGaugesLabelsReadApartOnTheAntialiasedCanvas)
{
    ExpectReadableLabels("TGDIPlusCanvas");
}

}  // namespace
