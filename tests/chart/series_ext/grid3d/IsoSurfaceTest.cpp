// The iso-surface's bands and band lines on the recording canvas: nothing without a palette, one
// height with UseYPosition, and flat band lines placed for the canvas' alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>

#include "chart/core/ChartAxis.h"
#include "chart/series_ext/grid3d/IsoSurfaceSeries.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"

namespace {

class IsoSurface : public Grid3DSuite {};

// A recording canvas that keeps 3-D polygons as they are (no runs of projected ones) and, when
// asked, needs no alignment fix of its lines.
class TPlainRecordingCanvas : public TRecordingCanvas {
public:
    explicit TPlainRecordingCanvas(bool vector) : TRecordingCanvas(400, 300), vector_(vector) {}
    bool PrefersVectorShapes() const override { return vector_; }
    // After the chart took the canvas (which hands it the old canvas' settings).
    void SetAligned(bool value) { SetNoTextAlignFix(value); }

private:
    bool vector_;
};

TIsoSurfaceSeries& Hill(TGridChart& c, bool vector, bool aligned)
{
    auto* canvas = new TPlainRecordingCanvas(vector);
    c.chart.ReplaceCanvas(canvas);
    canvas->SetAligned(aligned);
    c.canvas = canvas;
    auto& s = c.Add<TIsoSurfaceSeries>();
    FillGrid(s, 4, 4, [](int x, int z) { return (x - 2.5) * (x - 2.5) + (z - 2.5) * (z - 2.5); });
    s.SetPaletteSteps(5);
    return s;
}

TEST_F(IsoSurface, NoPaletteDrawsNothing)
{
    for (const int steps : {5, 0}) {
        SCOPED_TRACE(steps);
        TGridChart c;
        auto& s = Hill(c, true, false);
        s.SetPaletteSteps(steps);
        c.Frame();
        EXPECT_EQ(s.Palette().size(), static_cast<size_t>(steps));
        EXPECT_EQ(c.Calls("PolygonXYZ").empty(), steps == 0);
    }
}

// Bands lie on the surface, each point at the height of its value, or all flat at YPosition.
TEST_F(IsoSurface, UseYPositionPutsEveryBandAtOneHeight)
{
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat);
        TGridChart c;
        auto& s = Hill(c, true, false);
        s.SetYPosition(1.5);
        s.SetUseYPosition(flat);
        c.Frame();
        std::set<int> heights;
        for (const std::string& call : c.Calls("PolygonXYZ")) {
            std::string points = call.substr(call.find('(') + 1);
            points = points.substr(0, points.find(')'));
            for (size_t at = 0; at < points.size();) {
                int x = 0, y = 0, z = 0;
                ASSERT_EQ(std::sscanf(points.c_str() + at, "%d,%d,%d", &x, &y, &z), 3) << call;
                heights.insert(y);
                const size_t blank = points.find(' ', at);
                at = blank == std::string::npos ? points.size() : blank + 1;
            }
        }
        ASSERT_FALSE(heights.empty());
        if (flat)
            EXPECT_EQ(heights, std::set<int>{s.GetVertAxis()->ValueToPixel(1.5)});
        else
            EXPECT_GT(heights.size(), 1u) << "the heights of the values";
    }
}

// The flat band lines are drawn one pixel up and left of their points, unless the canvas needs
// no alignment fix: the two canvases differ in those lines only, by that pixel.
TEST_F(IsoSurface, FlatBandLinesFollowTheCanvasAlignment)
{
    using TLines = std::multiset<std::array<int, 4>>;  // x0, y0, x1, y1
    const auto lines = [](bool aligned) {
        TGridChart c(false);
        Hill(c, false, aligned).BandPen()->SetVisible(true);
        c.Frame();
        TLines out;
        const auto& log = c.canvas->Log();
        for (size_t i = 0; i + 1 < log.size(); ++i) {
            std::array<int, 4> l{};
            if (std::sscanf(log[i].c_str(), "MoveTo(%d,%d)", &l[0], &l[1]) == 2 &&
                std::sscanf(log[i + 1].c_str(), "LineTo(%d,%d)", &l[2], &l[3]) == 2)
                out.insert(l);
        }
        return out;
    };
    const TLines fixed = lines(false), plain = lines(true);
    TLines onlyFixed, onlyPlain;
    std::set_difference(fixed.begin(), fixed.end(), plain.begin(), plain.end(),
                        std::inserter(onlyFixed, onlyFixed.end()));
    std::set_difference(plain.begin(), plain.end(), fixed.begin(), fixed.end(),
                        std::inserter(onlyPlain, onlyPlain.end()));
    ASSERT_GT(onlyPlain.size(), 10u) << "the band lines";
    TLines shifted;
    for (const auto& l : onlyPlain) shifted.insert({l[0] - 1, l[1] - 1, l[2] - 1, l[3] - 1});
    EXPECT_EQ(onlyFixed, shifted);
}

}  // namespace
