// Shape series on the recording canvas: the default shape, corners read and written, the shape
// rectangle in each corner style, text placement and the text colour against the fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "chart/series/PointSeriesUnits.h"
#include "chart/series/ShapeSeries.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series/PointSeriesFixtures.h"

namespace {

class ShapeSuite : public BarSuite {};

// The format needs four %d in the order left, top, right, bottom. The result of sscanf is not
// checked, so numbers that don't match stay 0 and show up as a failed comparison in the caller.
TRect ParseRect(const std::string& line, const char* format)
{
    TRect r{};
    std::sscanf(line.c_str(), format, &r.Left, &r.Top, &r.Right, &r.Bottom);
    return r;
}

}  // namespace

TEST_F(ShapeSuite, NewShapeIsAWhiteEllipseFromOriginTo100)
{
    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    // The shape's two points are its corners: the first holds X0 and Y0, the second X1 and Y1.
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.X0(), 0);
    EXPECT_EQ(s.Y0(), 0);
    EXPECT_EQ(s.X1(), 100);
    EXPECT_EQ(s.Y1(), 100);
    EXPECT_EQ(s.Style(), chasCircle);
    EXPECT_EQ(s.SeriesColor(), clWhite);
    // With both axes fixed to 0..100 the default shape covers the whole plot.
    FixAxes(c, 100, 100);
    c.Frame();
    const std::vector<std::string> ellipses = c.Shapes({"Ellipse"});
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_NE(ellipses[0].find("brush=FFFFFF"), std::string::npos) << ellipses[0];
    const TRect r = ParseRect(ellipses[0], "Ellipse(%d,%d,%d,%d)");
    EXPECT_EQ(r.Left, s.ValueScreenX(0));
    EXPECT_EQ(r.Right, s.ValueScreenX(100));
    // The larger value is the upper edge, because pixel rows grow downwards.
    EXPECT_EQ(r.Top, s.ValueScreenY(100));
    EXPECT_EQ(r.Bottom, s.ValueScreenY(0));
}

TEST_F(ShapeSuite, ReadingACornerAddsTheMissingPoints)
{
    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    s.RemoveAllPoints();
    // The getter changes the series: on an empty one it adds a point at 0, so the count goes from
    // 0 to 1, and reading X1 adds the second.
    EXPECT_EQ(s.X0(), 0);
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s.X1(), 0);
    EXPECT_EQ(s.Count(), 2);
    s.RemoveAllPoints();
    s.SetX0(70);
    EXPECT_EQ(s.Y1(), 0);  // the empty second corner comes after the set first one
    // Sorted by x, the added corner at 0 would come before 70 and the two corners would change
    // places.
    EXPECT_EQ(s.X0(), 70);
}

// The corners come back as written, in their order, also when the second lies left of the first.
TEST_F(ShapeSuite, CornersComeBackInTheirOrderFromAStream)
{
    TOwnedPtr<TComponent> root(new TComponent(nullptr));
    auto* s = new TChartShape(root.get());
    s->SetName("Shape1");
    // 0.5 and -12.375 are exact in binary, so the values can be compared for equality after the
    // stream.
    s->SetX0(0.5);
    s->SetX1(-12.375);
    s->SetY1(40);
    TStringStream out;
    WriteComponentToStream(out, s);
    // A new shape starts with corners at 0 and 100, so the values checked below can only come from
    // the stream.
    auto* back = new TChartShape(root.get());
    TStringStream in(out.DataString());
    ReadComponentFromStream(in, back);
    EXPECT_EQ(back->X0(), 0.5);
    EXPECT_EQ(back->X1(), -12.375);
    EXPECT_EQ(back->Y1(), 40);
    EXPECT_EQ(back->XValues()->Order(), s->XValues()->Order());
}

TEST_F(ShapeSuite, NothingIsDrawnOutsideThePlotOrWithThreePoints)
{
    struct Case {
        const char* name;
        double x0, x1;
        bool third;
    };
    // In the second case both corners lie inside the plot, so the extra point alone keeps the
    // shape from being drawn.
    for (const Case& k : {Case{"outside", 300, 400, false}, Case{"three points", 10, 50, true}}) {
        SCOPED_TRACE(k.name);
        TBarChart c;
        TChartShape& s = AddPointSeries<TChartShape>(c);
        s.SetX0(k.x0);
        s.SetX1(k.x1);
        if (k.third) s.InsertXY(60, 60);
        FixAxes(c, 100, 100);
        c.Frame();
        EXPECT_TRUE(c.Shapes({"Ellipse"}).empty());
    }
}

TEST_F(ShapeSuite, LineKeepsItsDirectionWhileTheRectangleIsNormalised)
{
    // Each call builds its own chart, so the two results differ only by the corners. The last
    // matching call is returned, or an empty string when there is none.
    const auto draw = [](TChartShapeStyle style, double x0, double x1, const char* name) {
        TBarChart c;
        TChartShape& s = AddPointSeries<TChartShape>(c);
        s.SetStyle(style);
        s.SetX0(x0);
        s.SetY0(20);
        s.SetX1(x1);
        s.SetY1(80);
        FixAxes(c, 100, 100);
        c.Frame();
        const std::vector<std::string> shapes = c.Shapes({name});
        return std::pair{shapes.empty() ? std::string() : shapes.back(),
                         TPoint{s.ValueScreenX(x0), s.ValueScreenY(20)}};
    };
    // Corners (50,20) and (10,80) span the same rectangle as (10,20) and (50,80), so the logged
    // calls must be identical, details included.
    const auto [reversed, r0] = draw(chasRectangle, 50, 10, "Rectangle");
    const auto [forward, f0] = draw(chasRectangle, 10, 50, "Rectangle");
    EXPECT_EQ(reversed, forward);
    // Two empty strings would be equal too; this makes sure that something was drawn.
    EXPECT_FALSE(forward.empty());

    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    s.SetStyle(chasLine);
    s.SetX0(50);
    s.SetY0(20);
    s.SetX1(10);
    s.SetY1(80);
    FixAxes(c, 100, 100);
    c.Frame();
    const std::vector<std::string> log = c.canvas->Log();
    const std::string from = "MoveTo(" + std::to_string(s.ValueScreenX(50)) + "," + std::to_string(s.ValueScreenY(20)) + ")";
    const std::string to = "LineTo(" + std::to_string(s.ValueScreenX(10)) + "," + std::to_string(s.ValueScreenY(80)) + ")";
    // The whole entry has to match, and the LineTo must follow it directly. A line made from the
    // ordered rectangle would start at x 10 instead of 50 and not be found.
    const auto at = std::find(log.begin(), log.end(), from);
    ASSERT_NE(at, log.end()) << from;
    // Checked before the next entry is read, as the MoveTo could be the last one in the log.
    ASSERT_NE(at + 1, log.end());
    EXPECT_EQ(*(at + 1), to);
}

TEST_F(ShapeSuite, AxisOriginWithPixelSize)
{
    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    // In this style X0 and Y0 are axis values, while X1 and Y1 are a width and height in pixels:
    // 40 and 20 stay that size at any axis range.
    s.SetXYStyle(xysAxisOrigin);
    s.SetStyle(chasRectangle);
    s.SetX0(30);
    s.SetY0(60);
    s.SetX1(40);
    s.SetY1(20);
    FixAxes(c, 100, 100);
    c.Frame();
    const TRect r = s.ComputeShapeRect();
    EXPECT_EQ(r.Left, s.ValueScreenX(30));
    EXPECT_EQ(r.Top, s.ValueScreenY(60));
    EXPECT_EQ(r.Right - r.Left, 40);
    EXPECT_EQ(r.Bottom - r.Top, 20);
    EXPECT_TRUE(s.DependsOnAxes());
    s.SetXYStyle(xysPixels);
    EXPECT_FALSE(s.DependsOnAxes());
    // The 30 is now the pixel itself; in the style before, the same number was converted by the
    // axis.
    EXPECT_EQ(s.ComputeShapeRect().Left, 30);
}

TEST_F(ShapeSuite, ThreeLinesAtTheBottomEndAtTheRectangleBottom)
{
    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    s.SetStyle(chasRectangle);
    s.SetX0(10);
    s.SetY0(90);
    s.SetX1(90);
    s.SetY1(10);
    s.SetVertAlign(vaBottom);
    for (const char* line : {"one", "two", "three"}) s.Text()->Add(line);
    FixAxes(c, 100, 100);
    c.Frame();
    std::vector<int> tops;
    for (const std::string& line : c.Shapes({"TextOut"})) {
        int x, y;
        // The other texts of the chart, such as axis labels, are logged as TextOut too, so only
        // the three words count. A find that fails gives npos, the unsigned form of -1: with no
        // word found the sum is -3, wrapped just like the right side. One word found at position
        // 20 gives 18, so the line is kept.
        if (std::sscanf(line.c_str(), "TextOut(%d,%d", &x, &y) == 2 && line.find("one") + line.find("two") +
                                                                                 line.find("three") !=
                                                                             3 * std::string::npos)
            tops.push_back(y);
    }
    // Stops the test here, since the lines below index three entries.
    ASSERT_EQ(tops.size(), 3u);
    const int h = tops[1] - tops[0];
    EXPECT_GT(h, 0);
    EXPECT_EQ(tops[2] - tops[1], h);
    // The row height comes from the distance between the first two rows. The bottom edge is at
    // value 10, the lower of the two corners, although it was set second.
    EXPECT_EQ(tops[2] + h, s.ValueScreenY(10));
}

TEST_F(ShapeSuite, TextInTheFillColourTurnsBlackOrWhite)
{
    struct Case {
        TColor fill, font, expected;
    };
    // Red on red turns black and black on black turns white; blue on red differs from the fill and
    // is left alone.
    for (const Case& k : {Case{clRed, clRed, clBlack}, Case{clBlack, clBlack, clWhite}, Case{clRed, clBlue, clBlue}}) {
        SCOPED_TRACE(k.fill);
        TBarChart c;
        TChartShape& s = AddPointSeries<TChartShape>(c);
        s.SetSeriesColor(k.fill);
        s.Font()->SetColor(k.font);
        s.Text()->Add("abc");
        FixAxes(c, 100, 100);
        c.Frame();
        char font[32];
        // The slash ends the colour in the log, so the match covers the whole number: black gives
        // 000000, white FFFFFF and blue FF0000, with red in the lowest byte.
        std::snprintf(font, sizeof font, " font=%06X/", static_cast<unsigned>(k.expected));
        int found = 0;
        for (const std::string& line : c.Shapes({"TextOut"}))
            if (line.find("abc") != std::string::npos) {
                ++found;
                EXPECT_NE(line.find(font), std::string::npos) << line;
            }
        // Without this count the test would pass when the text is not drawn at all, as the check
        // in the loop would never run.
        EXPECT_EQ(found, 1);
    }
}

TEST_F(ShapeSuite, GalleryAndRegistration)
{
    TBarChart c;
    TChartShape& s = AddPointSeries<TChartShape>(c);
    std::vector<String> styles;
    s.ListGalleryStyles([&](const String& name) { styles.push_back(name); });
    ASSERT_EQ(styles.size(), 15u);
    EXPECT_EQ(styles[14], "Hollow");
    s.ApplyGalleryStyle(5);
    EXPECT_EQ(s.Style(), chasInvertTriangle);
    // The last style, Hollow, switches transparency over instead of setting it: the first call
    // turns it on, the second turns it off again.
    s.ApplyGalleryStyle(14);
    EXPECT_TRUE(s.Transparent());
    s.ApplyGalleryStyle(14);
    EXPECT_FALSE(s.Transparent());
    EXPECT_EQ(EditorFormClassNameOf(TChartShape::StaticClass()), "TChartShapeEditor");
    StartShapeUnit();
    // The type is read before the unit is stopped, because stopping removes the registration and a
    // later search finds nothing.
    const TZebSeriesType* type = RegisteredSeriesTypes().FindSeriesType(TChartShape::StaticClass());
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->NumGallerySeries, 2);
    StopShapeUnit();
    EXPECT_EQ(RegisteredSeriesTypes().FindSeriesType(TChartShape::StaticClass()), nullptr);
}
