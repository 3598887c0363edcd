// Vectors, 3-D points and bubbles, and the bubble cloud: arrow heads and ranges, joining lines
// across null points, point depths, bubble sizes, and the cloud's packing, sizes and hit test.
#include <cmath>
#include <cstdio>
#include <string>

#include "Grid3DFixtures.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/grid3d/BubbleCloudSeries.h"
#include "chart/series_ext/grid3d/Point3DSeries.h"
#include "chart/series_ext/grid3d/Vector3DSeries.h"

namespace {

// Series are drawn on a recording canvas, and the tests read the logged calls, the stored ranges
// and the screen positions instead of a picture. A frame has to come first, since it lays out the
// axes that turn values into pixels. Tests that look at one series then clear the log and draw
// that series or point alone. The cloud fixture further down builds on this one and adds helpers
// for filling the cloud and measuring gaps between bubbles.
class Scattered : public Grid3DSuite {
protected:
    TGridChart c;
    // The lines of one series pass alone, after a frame laid the chart out.
    std::vector<std::string> SeriesLines(TChartSeries& s)
    {
        c.Frame();
        // Drops what the whole frame logged, axes and walls included, so that the counts below
        // belong to this series.
        c.canvas->ClearLog();
        // Drawing the points directly bypasses the chart's own pass, so the preparation step has
        // to be called by hand first.
        s.BeforeDrawPoints();
        s.DrawVisiblePoints();
        std::vector<std::string> out;
        // rfind with position 0 can match at the start of the string and nowhere else, which makes
        // it a prefix test.
        for (const std::string& line : c.canvas->Log())
            if (line.rfind("MoveTo", 0) == 0 || line.rfind("LineTo", 0) == 0) out.push_back(line);
        return out;
    }
    static TPoint At(const std::string& line)
    {
        // Starts at zero, so a line without two numbers after the bracket gives (0, 0).
        // "MoveTo(12,34)" gives X 12, Y 34.
        TPoint p{};
        std::sscanf(line.c_str() + line.find('(') + 1, "%d,%d", &p.X, &p.Y);
        return p;
    }
};

}  // namespace

TEST_F(Scattered, VectorHeads)
{
    auto& v = c.Add<TVector3DSeries>();
    v.InsertVector(1, 1, 1, 5, 3, 2);
    v.InsertVector(3, 2, 1, 3, 2, 1);  // no length
    v.Marks().SetVisible(false);
    const auto lines = SeriesLines(v);
    // Per vector: the segment (move, line), then the end head (move, line, line).
    ASSERT_EQ(lines.size(), 10u) << "only the end head by default";
    const TPoint end = At(lines[6]), barb = At(lines[7]), tip = At(lines[8]), barb2 = At(lines[9]);
    EXPECT_EQ(end, tip) << "the head's tip is the point";
    // A vector of no length points right: both barbs 4 px back to the left, 4 px above and below.
    EXPECT_EQ(barb.X - tip.X, -4);
    EXPECT_EQ(barb2.X - tip.X, -4);
    EXPECT_EQ(std::abs(barb.Y - tip.Y), 4);
    // Opposite signs put one barb above and one below without fixing which is drawn first.
    EXPECT_EQ(barb.Y - tip.Y, -(barb2.Y - tip.Y));

    v.StartArrow()->SetVisible(true);
    // The start head adds three calls to each of the two vectors: 2 * (2 + 3 + 3) = 16.
    EXPECT_EQ(SeriesLines(v).size(), 16u) << "both heads";
    // The ranges cover both ends of a vector: the highest X, Y and Z come from the end of the
    // first one, the lowest X from its start.
    EXPECT_EQ(v.HighestX(), 5);
    EXPECT_EQ(v.HighestY(), 3);
    EXPECT_EQ(v.HighestZ(), 2);
    EXPECT_EQ(v.LowestX(), 1);
}

TEST_F(Scattered, NullPointsBreakOrSkipTheJoiningLine)
{
    auto& p = c.Add<TPoint3DSeries>();
    // With symbols and marks hidden, the move and line calls left in the log are those of the
    // joining line.
    p.Pointer()->SetVisible(false);
    p.Marks().SetVisible(false);
    for (int i = 0; i < 4; ++i) p.InsertXYZ(i, i * 2, i, String(), i == 2 ? clNullPoint : clAutomatic);
    struct Case {
        TTreatNullsStyle treat;
        size_t lines;
    };
    // Point 2 of 0 to 3 is null. Not painting it leaves the segment 0-1; skipping it also joins 1
    // to 3. A segment is a move and a line, hence two calls for each.
    for (const Case k : {Case{tnDontPaint, 1}, Case{tnSkip, 2}}) {
        p.SetTreatNulls(k.treat);
        EXPECT_EQ(SeriesLines(p).size(), 2 * k.lines) << k.treat;
    }
}

TEST_F(Scattered, PointDepths)
{
    auto& p = c.Add<TPoint3DSeries>();
    p.InsertXYZ(1, 1, 1);
    p.InsertXYZ(2, 2, 3);
    c.Frame();
    // Works out the depth range of point 1, which the next checks read; it needs the layout from
    // the frame above.
    p.CalcPointDepth(1);
    const int middle = p.PointScreenZ(1);
    EXPECT_EQ(p.DepthRange().start, middle - 1) << "DepthSize 0 still has a pixel each side";
    EXPECT_EQ(p.DepthRange().end, middle + 1);
    EXPECT_EQ(p.HighestZ(), 3);
    p.SetDepthSize(1);
    // The depth size widens the Z range as well: the highest point Z of 3 plus 1.
    EXPECT_EQ(p.HighestZ(), 4);
}

TEST_F(Scattered, BubbleSizeAndDepthFollowTheRadius)
{
    auto& b = c.Add<TBubble3DSeries>();
    b.InsertBubble(1, 10, 1, 2);
    b.InsertBubble(2, 20, 4, 3);
    c.Frame();
    c.canvas->ClearLog();
    b.DrawPoint(1);
    // The radius of point 1 is 3, measured in pixels on the vertical axis.
    const int span = c.chart.LeftAxis()->PixelSpan(3);
    const auto ellipses = c.Calls("Ellipse");
    ASSERT_FALSE(ellipses.empty());
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::sscanf(ellipses.back().c_str() + ellipses.back().find('(') + 1, "%d,%d,%d,%d", &x1, &y1, &x2, &y2);
    // Width is twice the radius; two pixels of tolerance cover the rounding of both edges.
    EXPECT_NEAR(x2 - x1, 2 * span, 2) << "the symbol is the radius' span on the vertical axis";
    EXPECT_EQ(b.Pointer()->HorizSize(), 4) << "drawing leaves the stored size alone";
    const int start = b.PointScreenZ(1), depth = c.chart.DepthAxis()->PixelSpan(3);
    EXPECT_EQ(b.DepthRange().start, start);
    // In depth the bubble starts at its point's Z and runs two radii back, and a radius under one
    // pixel counts as one.
    EXPECT_EQ(b.DepthRange().end, start + 2 * std::max(1, depth));
    // The ranges include the radius: 20 + 3 = 23 for Y, and 1 - 2 = -1 for Z, where the first
    // bubble reaches lower than the second (4 - 3 = 1).
    EXPECT_EQ(b.HighestY(), 23);
    EXPECT_EQ(b.LowestZ(), -1);
    EXPECT_TRUE(b.ColorEachPoint());
    EXPECT_FALSE(b.LinePen()->Visible());
}

// The bubbles at the ends of the horizontal axis would be cut in half by the plot's edge.
TEST_F(Scattered, BubblesAtTheAxisEndsAreDrawnWhole)
{
    auto& b = c.Add<TBubble3DSeries>();
    b.InsertBubble(1, 10, 1, 4);
    b.InsertBubble(2, 20, 4, 1);
    b.InsertBubble(3, 15, 2, 3);
    c.Frame();
    const TRect plot = c.chart.ChartRect();
    const TChartAxis& left = *c.chart.LeftAxis();
    // Bubble 0 lies at the lowest X and bubble 2 at the highest. Their horizontal reach is also
    // measured on the vertical axis, since that sets the symbol's size; one pixel is left for
    // rounding.
    EXPECT_GE(b.PointScreenX(0) - left.PixelSpan(4), plot.Left - 1);
    EXPECT_LE(b.PointScreenX(2) + left.PixelSpan(3), plot.Right + 1);
}

// A palette legend lists more entries than there are bubbles; each symbol takes its entry's colour,
// not that of the point at the same index (nor a value read past the last point).
TEST_F(Scattered, PaletteLegendSymbolsTakeTheirEntryColours)
{
    auto& b = c.Add<TBubble3DSeries>();
    b.InsertBubble(1, 10, 1, 2);
    b.InsertBubble(2, 40, 4, 3);
    b.SetUsePalette(true);
    b.SetPaletteSteps(8);
    c.Frame();
    // Makes sure the loop reaches entries that have no point at the same index; without them the
    // test would prove little.
    ASSERT_GT(b.GetPointCount(), b.Count());
    for (int i = 0; i < b.GetPointCount(); ++i) {
        SCOPED_TRACE(i);
        c.canvas->ClearLog();
        b.DrawLegendSymbol(i, {10, 10, 30, 24});
        const auto ellipses = c.Calls("Ellipse");
        ASSERT_EQ(ellipses.size(), 1u);
        char colour[16];
        // Six upper-case hex digits, the form in which the canvas logs the brush colour.
        std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(b.GetLegendColor(i)));
        EXPECT_NE(ellipses[0].find(std::string("brush=") + colour), std::string::npos) << ellipses[0];
    }
}

TEST_F(Scattered, PointHitBySymbolBox)
{
    auto& p = c.Add<TPoint3DSeries>();
    p.InsertXYZ(1, 1, 1);
    p.InsertXYZ(5, 5, 5);
    c.Frame();
    // The point's screen values are taken before projection, while the hit test expects the
    // projected position.
    const TPoint at = c.canvas->ProjectXYZ(p.PointScreenX(1), p.PointScreenY(1), p.PointScreenZ(1));
    EXPECT_EQ(p.HitTest(at.X + 3, at.Y - 3), 1);
    EXPECT_EQ(p.HitTest(at.X + 6, at.Y), -1);
}

namespace {

class Cloud : public Scattered {
protected:
    // The chart lives in the base fixture and is therefore built before this reference is bound to
    // the new series.
    TBubbleCloudSeries& s = c.Add<TBubbleCloudSeries>();
    // Appends to what is already there, so a test that calls it twice must remove the points in
    // between. The closing frame provides the radii and centres read afterwards.
    void Values(std::initializer_list<double> ys)
    {
        for (double y : ys) s.AppendMainValue(y);
        s.Marks().SetVisible(false);
        c.Frame();
    }
    // Free space between two drawn circles: 0 when they touch, negative when they overlap. Centres
    // 30 px apart with radii 12 and 8 give 10.
    double Gap(int a, int b) const
    {
        return std::hypot(s.PointScreenX(a) - s.PointScreenX(b), s.PointScreenY(a) - s.PointScreenY(b)) -
               std::round(s.Radius(a)) - std::round(s.Radius(b));
    }
};

}  // namespace

TEST_F(Cloud, OnePointTakesAQuarterOfTheBox)
{
    Values({7});
    const TChartAxis& h = *c.chart.BottomAxis();
    const TChartAxis& v = *c.chart.LeftAxis();
    // Half the height is used: a plot of 300 by 200 px compares 300 with 100 and gives a radius of
    // 25.
    const double w = std::abs(h.EndPixel() - h.StartPixel()), hh = std::abs(v.EndPixel() - v.StartPixel()) * 0.5;
    EXPECT_NEAR(s.Radius(0), std::min(w, hh) * 0.25, 1.0);
}

// Without a spread between values the radius is 0, unlike a single point, which gets a quarter of
// the box.
TEST_F(Cloud, EqualValuesHaveNoSize)
{
    Values({3, 3, 3});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.Radius(i), 0) << i;
}

TEST_F(Cloud, LargestFirstWithoutReorderingThePoints)
{
    Values({1, 5, 3});
    // Point indices by falling value: 5 is at index 1, 3 at index 2, 1 at index 0.
    EXPECT_EQ(s.PackingOrder(), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(s.YValues()->ValueAt(0), 1) << "the stored order stays";
    EXPECT_EQ(s.YValues()->ValueAt(1), 5);
    EXPECT_GT(s.Radius(1), s.Radius(2));
    EXPECT_GT(s.Radius(2), s.Radius(0));
}

TEST_F(Cloud, RotationPlacesTheSecondBubble)
{
    struct Case {
        int rotation;
        int dx, dy;  // signs
    };
    // Screen Y grows downwards, so rotation 0 puts the second bubble straight below the first and
    // 90 puts it to the right.
    for (const Case k : {Case{0, 0, 1}, Case{90, 1, 0}}) {
        s.RemoveAllPoints();
        s.SetRotation(k.rotation);
        Values({9, 4});
        const int dx = s.PointScreenX(1) - s.PointScreenX(0), dy = s.PointScreenY(1) - s.PointScreenY(0);
        // Reduces the distance to its sign: 1, 0 or -1.
        EXPECT_EQ((dx > 0) - (dx < 0), k.dx) << k.rotation;
        EXPECT_EQ((dy > 0) - (dy < 0), k.dy) << k.rotation;
        EXPECT_NEAR(Gap(0, 1), 0, 1.5) << "touching";
    }
}

TEST_F(Cloud, SeparationInPixelsAndTheHitTestUseTheDrawnRadius)
{
    s.SetSeparation(10);
    s.SetSeparationUnits(muPixels);
    s.SetRotation(90);
    Values({9, 4, 6});
    // Value 6 at index 2 is packed second, right after 9, so it is the neighbour to measure. The
    // gap is 10 + 10 = 20.
    EXPECT_NEAR(Gap(0, 2), 20, 1.5) << "both packing radii grow by 10";
    const int x = s.PointScreenX(0), y = s.PointScreenY(0), r = static_cast<int>(std::round(s.Radius(0)));
    EXPECT_EQ(s.HitTest(x + r - 2, y), 0);
    // Five pixels beyond the drawn edge is still within the ten pixels of separation, yet it
    // belongs to no bubble.
    EXPECT_EQ(s.HitTest(x + r + 5, y), -1) << "inside the packing radius only";
}
