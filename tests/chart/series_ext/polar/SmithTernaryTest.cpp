// The Smith chart and the ternary series: where values land, the grid and frame they borrow
// from the chart's axes, and the texts they write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/canvas/ZebPen.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/AxisPens.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZebConst.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/polar/SmithSeries.h"
#include "chart/series_ext/polar/TernarySeries.h"
#include "platform/classes/ObjectText.h"
#include "tests/chart/series_ext/polar/PolarFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"

namespace {

// Tests the Smith and ternary series at two levels: mapping and text methods called directly on a
// known geometry, and whole frames whose logged canvas calls are counted. Both series take
// settings from the chart's axes, such as grid pens, label visibility or the increment, so some
// tests write through one side and read the other. The ternary tests also cover what painting may
// change, namely the chart's 3-D switch and colour settings but not the stored titles, and what a
// chart file brings back.
class SmithTernaryTest : public PolarSuite {};

// How many logged calls contain text.
int CountWith(const std::vector<std::string>& calls, const std::string& text)
{
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.find(text) != std::string::npos; }));
}

// ---- Smith ----

TEST_F(SmithTernaryTest, ReflectionCoefficients)
{
    TPolarChart c;
    auto& s = c.Add<TSmithSeries>();
    s.CenterX = 200, s.CenterY = 150;
    struct Case {
        double r, x;
        TPoint at;
    };
    // The point is (z - 1) / (z + 1) for z = r + jx, scaled by 100 px. For z = 1 that is 0, the
    // centre; z = 0 gives -1, the left edge; z = j gives j, the top. For r = -1 and x = 0 the
    // divisor is zero, and the point is put at the centre.
    for (const Case& k : {Case{1, 0, {200, 150}}, Case{0, 0, {100, 150}}, Case{0, 1, {200, 50}},
                          Case{0, -1, {200, 250}}, Case{-1, 0, {200, 150}}})
        EXPECT_EQ(s.SmithToScreen(100, 100, k.r, k.x), k.at) << k.r << " " << k.x;
}

TEST_F(SmithTernaryTest, GridSettingsAreTheAxes)
{
    TPolarChart c;
    auto& s = c.Add<TSmithSeries>();
    // Pointers are compared: the series hands out the axis's own grid pen, so a change made
    // through it is a change to the axis.
    EXPECT_EQ(s.CCirclePen(), c.chart.LeftAxis()->Grid());
    EXPECT_EQ(s.RCirclePen(), c.chart.BottomAxis()->Grid());
    TZebPen red;
    red.SetColor(clRed);
    s.SetCCirclePen(&red);
    EXPECT_EQ(c.chart.LeftAxis()->Grid()->Color(), clRed);
    s.SetCLabels(false);
    EXPECT_FALSE(c.chart.LeftAxis()->Labels());
    // Without a chart there is no axis to borrow from: the circle pen falls back to the series'
    // own pen and the labels count as shown.
    TOwnedPtr<TSmithSeries> alone(new TSmithSeries(nullptr));
    EXPECT_EQ(alone->CCirclePen(), alone->Pen());
    EXPECT_TRUE(alone->CLabels());
    alone->SetCCirclePen(&red);  // nothing to write to
}

TEST_F(SmithTernaryTest, SmithGridOncePerChartAndOnlyBehind)
{
    struct Case {
        int series;
        bool behind;
        int arcs;
    };
    // Two series must give the same 22 arcs as one, so the second adds no grid of its own. With
    // the axes not behind, neither arcs nor grid labels are drawn.
    for (const Case& k : {Case{1, true, 22}, Case{2, true, 22}, Case{1, false, 0}}) {
        TPolarChart c;
        c.chart.SetAxisBehind(k.behind);
        for (int i = 0; i < k.series; ++i) {
            auto& s = c.Add<TSmithSeries>();
            s.AddPoint(1, 0.5), s.AddPoint(2, -1);
            s.SetImagSymbol("j");
        }
        c.Frame();
        EXPECT_EQ(static_cast<int>(c.Calls("Arc(").size()), k.arcs) << k.series << k.behind;
        const std::vector<std::string> texts = c.Calls("TextOut(");
        // The quote before the number and the one after it pin the whole text, so "0.5j" is not
        // also found inside "-0.5j".
        EXPECT_EQ(CountWith(texts, ",\"0.5j\")"), k.behind ? 1 : 0);
        EXPECT_EQ(CountWith(texts, ",\"-0.5j\")"), k.behind ? 1 : 0);
        EXPECT_EQ(CountWith(texts, ",\"0.2\")"), k.behind ? 1 : 0);
        // The imaginary symbol belongs to the reactance labels; the 0.2 found above is a
        // resistance label and must stay without it.
        EXPECT_EQ(CountWith(texts, "0.2j"), 0);
    }
}

// ---- ternary ----

TEST_F(SmithTernaryTest, TriangleLayout)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    c.chart.SetChartRect({0, 0, 400, 300});
    s.LayoutTriangle(false);
    // Height is the limit here: 20 px are kept free above and below, leaving 260. An equilateral
    // triangle that high has sides of about 260 / 0.866 = 300, centred on x = 200 and so running
    // from 50 to 350.
    EXPECT_EQ(s.LeftCorner, (TPoint{50, 280}));
    EXPECT_EQ(s.RightCorner, (TPoint{350, 280}));
    EXPECT_EQ(s.Apex, (TPoint{200, 20}));
}

TEST_F(SmithTernaryTest, TernaryPlacements)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    c.chart.SetChartRect({0, 0, 400, 300});
    s.LayoutTriangle(false);
    struct Case {
        double x, y, z;
        TPoint at;
    };
    // Pure x lands on the apex, pure y on the right corner and pure z on the left one. Mixed
    // values are weighted by their share of the sum, so 20, 20, 20 is the centroid although it
    // adds up to 60: y = (20 + 280 + 280) / 3, about 193. A sum of zero has no shares and goes to
    // the left corner.
    for (const Case& k : {Case{100, 0, 0, s.Apex}, Case{0, 100, 0, s.RightCorner}, Case{0, 0, 100, s.LeftCorner},
                          Case{50, 50, 0, {275, 150}}, Case{20, 20, 20, {200, 193}}, Case{0, 0, 0, s.LeftCorner}})
        EXPECT_EQ(s.TernaryToScreen(k.x, k.y, k.z), k.at) << k.x << " " << k.y << " " << k.z;
    // With derivation on, z is what x and y leave of 100: 30 and 20 give 50, so the 0 passed in
    // makes no difference. With it off, that 0 counts, and the point moves to the edge between
    // apex and right corner.
    s.SetDeriveZ(true);
    EXPECT_EQ(s.TernaryToScreen(30, 20, 0), s.TernaryToScreen(30, 20, 50));
    EXPECT_EQ(s.TernaryToScreen(80, 40, 0), s.TernaryToScreen(80, 40, 0.0));  // over 100: nothing derived
    s.SetDeriveZ(false);
    EXPECT_NE(s.TernaryToScreen(30, 20, 0), s.TernaryToScreen(30, 20, 50));
}

TEST_F(SmithTernaryTest, DivisionsAndLabelTexts)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    struct Case {
        double increment;
        int divisions;
    };
    // An increment that divides 100 evenly sets the count: 100 / 20 = 5 and 100 / 25 = 4. Zero,
    // 30, which leaves a remainder, and increments above 100 fall back to 10.
    for (const Case& k : {Case{0, 10}, Case{20, 5}, Case{30, 10}, Case{25, 4}, Case{200, 10}, Case{1000, 10}}) {
        c.chart.BottomAxis()->SetIncrement(k.increment);
        EXPECT_EQ(s.Divisions(), k.divisions) << k.increment;
    }
    EXPECT_EQ(s.LabelText(20), "20");
    // The unit scale changes just the text, 20 / 100 = 0.2; the argument is still a percentage.
    s.SetAxisScale(tlasUnit);
    EXPECT_EQ(s.LabelText(20), "0.2");
}

TEST_F(SmithTernaryTest, WeightsOfZeroGivePointColours)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    // Turned off first, so the true read at the end can only come from painting. Both points have
    // weight 0, which leaves no spread of weights to colour by.
    s.SetColorEachPoint(false);
    s.AddTernary(10, 20, 70, 5, 0);
    s.AddTernary(30, 20, 50, 5, 0);
    c.Frame();
    EXPECT_FALSE(s.UseColorRange());
    EXPECT_FALSE(s.UsePalette());
    EXPECT_TRUE(s.ColorEachPoint());
}

TEST_F(SmithTernaryTest, MarkAndLegendTexts)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    // The five numbers all differ, so each expected text shows which values a style picks and in
    // what order: the three components, the radius 5.5 and the weight 3.
    s.AddTernary(10, 20, 70, 5.5, 3, "p");
    s.Marks().SetStyle(smsLabel);
    s.SetTernaryMarkStyle(tmsLongLabelled);
    EXPECT_EQ(s.ComposeMarkText(0), "p" + TxtLineBreak + "Radius 5.5" + TxtLineBreak + "Weighting 3");
    s.SetTernaryMarkStyle(tmsLong);
    EXPECT_EQ(s.ComposeMarkText(0), "p 5.5 3");
    struct Case {
        TTernaryLegendStyle style;
        const char* text;
    };
    for (const Case& k : {Case{tlsValues, "10 20 70"}, Case{tlsValuesBubble, "10 20 70 5.5"},
                          Case{tlsBubbleWeight, "5.5 3"}, Case{tlsWeight, "3"}}) {
        s.SetTernaryLegendStyle(k.style);
        EXPECT_EQ(s.FormatLegendText(0, ltsValue), k.text);
    }
}

TEST_F(SmithTernaryTest, FrameOnceAndCornerTitlesWithoutAxes)
{
    struct Case {
        int series;
        bool axes;
    };
    // Hiding the axes removes the side labels but not the corner titles. Two series still give one
    // title per corner and three labels, so the frame is drawn once.
    for (const Case& k : {Case{1, true}, Case{2, true}, Case{1, false}}) {
        TPolarChart c;
        c.chart.SetAxisVisible(k.axes);
        for (int i = 0; i < k.series; ++i) c.Add<TTernarySeries>().AddTernary(10, 20, 70, 5, 1);
        c.Frame();
        const std::vector<std::string> texts = c.Calls("TextOut(");
        EXPECT_EQ(CountWith(texts, ",\"A\")"), 1) << k.series << k.axes;
        EXPECT_EQ(CountWith(texts, ",\"C\")"), 1);
        const std::vector<std::string> rotated = c.Calls("RotatedTextOut(");
        // The left side's 50, upright, and the two rotated sides' once each.
        EXPECT_EQ(CountWith(texts, ",\"50\")") + CountWith(rotated, ",\"50\","), k.axes ? 3 : 0);
    }
}

// The corner titles are drawn through the one title shape: drawing leaves its text, and so the
// stored series, as it was.
TEST_F(SmithTernaryTest, DrawingTheCornerTitlesStoresNothing)
{
    TPolarChart c;
    auto& s = c.Add<TTernarySeries>();
    s.SetName("Ternary1");
    s.AddTernary(10, 20, 70, 5, 1);
    // Taken before painting, as the text the series must still produce afterwards. The assertion
    // on "C" proves that a title was really drawn in between.
    const String before = ComponentToText(&s);
    c.Frame();
    ASSERT_EQ(CountWith(c.Calls("TextOut("), ",\"C\")"), 1);
    EXPECT_EQ(ComponentToText(&s), before);
}

// The triangle is drawn flat, so its rotated labels must be too, on their ticks, whether the chart
// was turned in 3-D or the gallery switched it to 3-D.
TEST_F(SmithTernaryTest, RotatedLabelsSitOnTheirTicksInA3DChart)
{
    for (const bool gallery : {false, true}) {
        SCOPED_TRACE(gallery ? "gallery 3-D" : "turned 3-D");
        TPolarChart c(true);
        TView3DOptions& view = *c.chart.View3DOptions();
        view.SetOrthogonal(false);
        view.SetRotation(330);
        view.SetElevation(340);
        view.SetPerspective(60);
        auto& s = c.Add<TTernarySeries>();
        s.AddTernary(10, 20, 70, 5, 1);
        if (gallery) s.ApplyGallery3D(true);
        // The chart must still be in 3-D just before painting, or the frame would not exercise the
        // switch to flat.
        ASSERT_TRUE(c.chart.View3D());
        c.Frame();
        EXPECT_TRUE(c.Calls("RotatedTextXYZ(").empty());
        const std::vector<std::string> rotated = c.Calls("RotatedTextOut(");
        // Ten divisions leave nine ticks between two corners. The size is asserted because the
        // first element is indexed next.
        ASSERT_EQ(s.GridPoints[0].size(), 9u);
        for (const TPoint p : {s.GridPoints[0][0], s.GridPoints[2][0]}) {
            // The call is matched by its position, so a label written away from its tick is not
            // counted.
            const std::string at = "RotatedTextOut(" + std::to_string(p.X) + "," + std::to_string(p.Y) + ",";
            EXPECT_EQ(CountWith(rotated, at), 1) << at;
        }
    }
}

// A chart in 3-D is switched flat by its ternary series; the first frame must already lay the plot
// out flat, not leave the triangle and its points where a 3-D depth had shifted them.
TEST_F(SmithTernaryTest, FirstFrameOfA3DChartLaysTheTriangleOutFlat)
{
    // A chart that was flat from the start, holding the same point, supplies the layout to compare
    // with.
    TPolarChart flat;
    auto& reference = flat.Add<TTernarySeries>();
    reference.AddTernary(10, 20, 70, 5, 1);
    flat.Frame();

    TPolarChart c(true);
    auto& s = c.Add<TTernarySeries>();
    s.AddTernary(10, 20, 70, 5, 1);
    // Adding the series does not flatten the chart yet; the switch happens during the first frame,
    // which is the one whose layout is compared.
    ASSERT_TRUE(c.chart.View3D());
    c.Frame();
    EXPECT_FALSE(c.chart.View3D());
    EXPECT_EQ(c.chart.ChartRect(), flat.chart.ChartRect());
    EXPECT_EQ(s.Apex, reference.Apex);
    EXPECT_EQ(s.LeftCorner, reference.LeftCorner);
    EXPECT_EQ(s.RightCorner, reference.RightCorner);
    EXPECT_EQ(s.DrawnPoints, reference.DrawnPoints);
}

TEST_F(SmithTernaryTest, DeriveZComesBackFromAFile)
{
    StartChartFileUnit();
    // Both settings are tried, so a reader that simply kept the default would fail one of them.
    for (const bool derive : {false, true}) {
        TPolarChart c;
        auto& s = c.Add<TTernarySeries>();
        s.SetName("Ternary1");
        s.SetDeriveZ(derive);
        s.AddTernary(30, 20, 0, 4, 1);
        TOwnedPtr<TChart> back = ReadBackChart(c.chart, true);
        auto& read = static_cast<TTernarySeries&>(*back->SeriesList().GetSeriesAt(0));
        EXPECT_EQ(read.DeriveZ(), derive);
        EXPECT_EQ(read.RadiusValues()->ValueAt(0), 4);
    }
    StopChartFileUnit();
}

}  // namespace
