// The scale step of the linear and circular gauges without an increment: the step the axis' own
// labels would take over the scale's length, so that a small gauge keeps its labels apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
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

// The box a label printed through the canvas covers: centred on its anchor, reaching one text
// height from it along the text's downward side.
struct TLabelBox {
    std::string text;
    std::array<std::array<double, 2>, 4> corners{};
};

TLabelBox LabelBox(const std::string& line, TCanvas3D& canvas)
{
    const bool rotated = line.rfind("RotatedTextOut(", 0) == 0;
    const size_t a = line.find('"'), b = line.find('"', a + 1);
    TLabelBox box{line.substr(a + 1, b - a - 1)};
    std::istringstream head(line.substr(line.find('(') + 1));
    double x = 0, y = 0, angle = 0;
    char comma = 0;
    head >> x >> comma >> y;
    if (rotated) std::istringstream(line.substr(b + 2)) >> angle;
    const double w = canvas.TextWidth(box.text), h = canvas.TextHeight(box.text);
    const double r = angle * std::numbers::pi / 180;
    const double ux = std::cos(r), uy = -std::sin(r), vx = std::sin(r), vy = std::cos(r);
    const double along[] = {-w / 2, w / 2, w / 2, -w / 2}, down[] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) box.corners[i] = {x + along[i] * ux + down[i] * vx, y + along[i] * uy + down[i] * vy};
    return box;
}

// Two convex boxes meet unless an edge's normal separates them by the clearance.
bool Meet(const TLabelBox& p, const TLabelBox& q, double clearance = 0)
{
    for (const TLabelBox* box : {&p, &q})
        for (int i = 0; i < 4; ++i) {
            const auto& c0 = box->corners[i];
            const auto& c1 = box->corners[(i + 1) % 4];
            const double length = std::hypot(c1[0] - c0[0], c1[1] - c0[1]);
            if (length == 0) continue;
            const double nx = (c1[1] - c0[1]) / length, ny = (c0[0] - c1[0]) / length;
            auto span = [&](const TLabelBox& b) {
                double lo = 1e300, hi = -1e300;
                for (const auto& c : b.corners) {
                    const double d = c[0] * nx + c[1] * ny;
                    lo = std::min(lo, d), hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [plo, phi] = span(p);
            const auto [qlo, qhi] = span(q);
            if (qlo - phi >= clearance || plo - qhi >= clearance) return false;
        }
    return true;
}

struct TScale {
    double minimum, maximum;
    const char* format;  // empty: the gauge's own
    bool rotate;
};

// The labels a circular gauge of that scale draws in a chart of that size, with an increment
// (0: its own step).
std::vector<TLabelBox> CircularLabels(const TScale& scale, int width, int height, double increment = 0)
{
    TGaugeChart c;
    c.chart.SetBounds(0, 0, width, height);
    c.canvas = new TRecordingCanvas(width, height);
    c.chart.ReplaceCanvas(c.canvas);
    auto& g = c.Add<TCircularGauge>();
    g.SetMinimum(scale.minimum);
    g.SetMaximum(scale.maximum);
    if (*scale.format) g.SetValueFormat(scale.format);
    g.SetRotateLabels(scale.rotate);
    g.ScaleAxis()->SetIncrement(increment);
    c.canvas->ClearLog();
    c.chart.RenderTo(nullptr, {0, 0, width, height});
    TCanvas3D& canvas = *c.chart.Canvas3D();
    canvas.UseFont(*g.ScaleAxis()->LabelsFont());
    std::vector<TLabelBox> boxes;
    for (const std::string& line : c.CallsStartingWith(scale.rotate ? "RotatedTextOut(" : "TextOut("))
        boxes.push_back(LabelBox(line, canvas));
    return boxes;
}

double LabelValue(std::string text)
{
    std::erase(text, ',');
    return std::stod(text);
}

// The step of 1, 2, 5 times a power of ten below a step of that kind.
double FinerStep(double step)
{
    const double scale = std::pow(10, std::floor(std::log10(step) + 1e-9));
    const double mantissa = std::round(step / scale);
    return mantissa == 1 ? scale / 2 : mantissa == 2 ? scale : 2 * scale;
}

// Labels along the whole scale, each clear of the others, as many as fit for a step of 1, 2, 5
// times a power of ten (the next finer one makes two meet), the maximum among them wherever it can
// stand apart from the minimum.
TEST_F(GaugeScaleStep, ACircularGaugeShowsAsManyLabelsAsStandApartAndItsMaximum)
{
    const TScale scales[] = {
        {0, 1000, "0", true},  {0, 100, "", true},   {-50, 50, "0.0", true},
        {0, 50000, "", true},  {0, 1000, "0", false}, {-50, 50, "0.0", false},
    };
    const struct {
        int width, height;
    } sizes[] = {{120, 93}, {120, 100}, {180, 140}, {240, 180}, {320, 240}, {640, 480}};
    for (const TScale& scale : scales)
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(scale.minimum) + ".." + std::to_string(scale.maximum) + " " + scale.format +
                         (scale.rotate ? " rotated " : " level ") + std::to_string(size.width) + " x " +
                         std::to_string(size.height));
            const std::vector<TLabelBox> boxes = CircularLabels(scale, size.width, size.height);
            ASSERT_GE(boxes.size(), 1u);
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(Meet(boxes[i], boxes[j])) << boxes[i].text << " and " << boxes[j].text;
            EXPECT_EQ(LabelValue(boxes.front().text), scale.minimum);
            const double range = scale.maximum - scale.minimum;
            // The minimum alone only on a dial too small for its two ends to stand apart.
            const bool endsFit = CircularLabels(scale, size.width, size.height, range).size() == 2;
            if (boxes.size() == 1) {
                EXPECT_FALSE(endsFit);
                continue;
            }
            // The maximum wherever the step reaches it.
            const double step = LabelValue(boxes[1].text) - LabelValue(boxes[0].text);
            const double steps = range / step;
            if (steps == std::round(steps)) EXPECT_EQ(LabelValue(boxes.back().text), scale.maximum) << "the maximum shown";
            // One step finer: more labels than stand apart (one left out, or two meeting).
            const double finer = FinerStep(step);
            const std::vector<TLabelBox> more = CircularLabels(scale, size.width, size.height, finer);
            const size_t offsets = static_cast<size_t>(std::floor(range / finer + 1e-9)) + 1;
            bool meet = more.size() < offsets;
            for (size_t i = 1; i < more.size() && !meet; ++i) meet = Meet(more[i - 1], more[i], 1);
            meet = meet || Meet(more.back(), more.front(), 1);
            EXPECT_TRUE(meet) << "a step of " << finer << " would have fitted too";
        }
}

}  // namespace
