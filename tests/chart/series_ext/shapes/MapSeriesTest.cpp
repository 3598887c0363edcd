// Map shapes: stored outlines, geometry, hit tests and painting of one polygon; the map series
// keeping shapes and points in step, its legend list, mark texts and sizes, and its samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebFont.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/AutomaticText.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesMarks.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"
#include "tests/support/Python.h"

namespace {

// The tests drive a map series on a chart whose canvas records its calls. A helper adds a point
// and fills the outline of the shape that comes with it, a frame lays out the axes and paints, and
// the results are read from the shape, the series or the call log. One suite looks at a single
// polygon, the other at the series around it: lists, legend, marks, depth and bounds. Tests that
// need exact pixels draw a frame first and turn pixels back into axis values, so the order of
// layout, outline and second frame matters.
class MapShapes : public ShapesSuite {};
class MapSeries : public ShapesSuite {};

// A map on the recording chart whose axes span 0..100 both ways.
struct TMapChart : TShapesChart {
    TMapSeries& map = Add<TMapSeries>();
    TMapChart()
    {
        // With both ranges fixed, outlines added later do not rescale the axes, and a value such
        // as 50 stays in the middle of its axis.
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) {
            axis->SetAutomatic(false);
            axis->SetMinimum(0);
            axis->SetMaximum(100);
        }
    }
    // The inserted point brings its shape along, and that shape is the last in the list. The
    // returned reference is the series' own polygon, so it must not be used after its point is
    // removed. Text and value are set through the shape, which passes them on to the series.
    TZebPolygon& AddShape(std::vector<std::pair<double, double>> points, const String& text = String(), double z = 0)
    {
        // The 0, 0 only creates the point; the outline starts empty and is filled below.
        map.InsertXY(0, 0);
        TZebPolygon& shape = *map.Shape(map.ShapeCount() - 1);
        for (const auto& [x, y] : points) shape.AddPoint(x, y);
        shape.SetText(text);
        shape.SetZ(z);
        return shape;
    }
    // An empty shape laid out first, so that the pixels asked for below stay where they are.
    TZebPolygon& AddLaidOutShape(const String& text = String(), double z = 1)
    {
        TZebPolygon& shape = AddShape({}, text, z);
        Frame();
        return shape;
    }
    // These turn a pixel back into an axis value and depend on the axes having been laid out,
    // hence the frame drawn in AddLaidOutShape.
    double X(int pixel) const { return map.ValueAtScreenX(pixel); }
    double Y(int pixel) const { return map.ValueAtScreenY(pixel); }
};

// Each byte becomes two lowercase digits, high half first, as python's hex() prints them: 0x1F
// gives "1f". It reads the whole stream memory, so the stream's position after writing does not
// matter.
std::string Hex(TMemoryStream& stream)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned bytes keep both digit indexes within 0 to 15; a negative char shifted right would
    // index before the table.
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    for (std::int64_t i = 0; i < stream.Size(); ++i) out += {digits[bytes[i] >> 4], digits[bytes[i] & 15]};
    return out;
}

TEST_F(MapShapes, OutlineDataHasTheSeriesLayout)
{
    struct Case {
        std::vector<std::pair<double, double>> points;
        const char* pack;  // the same bytes from python's struct
    };
    // The first outline needs its x values: flag 1, count 4, then x and y in turn, 1 + 4 + 64 = 69
    // bytes. In the second, x is 0, 1, 2, the same as the indexes, so the flag is 0 and only the
    // three y values follow, 29 bytes. The '<' in the format means little-endian without padding.
    const Case cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "struct.pack('<Bi8d', 1, 4, 0, 0, 1, 0, 1, 1, 0, 1)"},
        {{{0, 5}, {1, 6}, {2, 7}}, "struct.pack('<Bi3d', 0, 3, 5, 6, 7)"},
    };
    for (const Case& c : cases) {
        TMapChart chart;
        TZebPolygon& shape = chart.AddShape(c.points);
        TMemoryStream stream;
        shape.Points()->WriteDataBinary(stream);
        const std::string expected =
            testsupport::RunPython("python3", std::string("import struct\nprint(") + c.pack + ".hex())\n");
        // Python's print ends its output with a newline, so one is added to the hex digits before
        // comparing.
        EXPECT_EQ(Hex(stream) + "\n", expected) << c.pack;
    }
}

TEST_F(MapShapes, OutlineWithoutXValuesReadsIndexes)
{
    TMapChart chart;
    // The outline already holds a point at 7, 7, so the count of 3 below also shows that reading
    // replaces the old points instead of adding to them.
    TZebPolygon& shape = chart.AddShape({{7, 7}});
    TMemoryStream stream;
    const unsigned char flags = 0;
    const std::int32_t count = 3;
    const double ys[] = {5, 6, 7};
    // The fields are written one by one, because a struct holding them could have padding between
    // the flag byte and the count.
    stream.WriteBuffer(&flags, 1);
    stream.WriteBuffer(&count, 4);
    stream.WriteBuffer(ys, sizeof ys);
    // Writing left the position at the end, and reading starts from the current position.
    stream.SetPosition(0);
    shape.Points()->ReadDataBinary(stream);
    ASSERT_EQ(shape.Points()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        // With flag 0 the stream holds no x values, so each x must come out as the point's index,
        // not as the old 7.
        EXPECT_EQ(shape.Points()->XValues()->ValueAt(i), i);
        EXPECT_EQ(shape.Points()->YValues()->ValueAt(i), ys[i]);
    }
}

TEST_F(MapShapes, Convexity)
{
    // The L-shape turns left at every corner but 1, 1, where it turns right, and one such corner
    // makes it concave. Outlines that enclose no area, three points on a line or just two points,
    // must also report concave, so a caller cannot take them for convex polygons.
    const struct {
        std::vector<std::pair<double, double>> points;
        bool concave;
    } cases[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true},  // L-shaped
        {{{0, 0}, {1, 1}, {2, 2}}, true},                          // collinear
        {{{0, 0}, {1, 1}}, true},
    };
    for (const auto& c : cases) {
        TMapChart chart;
        EXPECT_EQ(chart.AddShape(c.points).IsConcave(), c.concave) << c.points.size();
    }
}

TEST_F(MapShapes, SamePixelNeighboursAreKeptOnce)
{
    TMapChart chart;
    TZebPolygon& shape = chart.AddLaidOutShape();
    // The corners are chosen as pixels and converted to values, so that the expected screen points
    // below are exact whole numbers.
    const double x0 = chart.X(100), y0 = chart.Y(200), x1 = chart.X(140), y1 = chart.Y(160);
    // The second point lands on the first one's pixel.
    const double xs[] = {x0, x0 + 0.01, x1, x1}, ys[] = {y0, y0, y0, y1};
    shape.AddPoints(xs, ys);
    chart.Frame();
    const std::vector<TPoint>& points = shape.CalcScreenPoints();
    // Four points go in and three come out: 100,200 then 140,200 then 140,160.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0], (TPoint{100, 200}));
    // Right and bottom lie one past the last pixel: the corners reach x 140 and y 200, so the
    // rectangle ends at 141 and 201.
    EXPECT_EQ(shape.ScreenBounds(), (TRect{100, 160, 141, 201}));
    float cx = 0, cy = 0;
    shape.Centroid(cx, cy);
    // The centre is the mean of the kept corners, about 126.67 and 186.67. Counting the doubled
    // corner twice would pull it to 120 and 190.
    EXPECT_NEAR(cx, (100 + 140 + 140) / 3.0, 0.01);
    EXPECT_NEAR(cy, (200 + 200 + 160) / 3.0, 0.01);
}

TEST_F(MapShapes, NarrowShapesHaveNoOutline)
{
    // The two widths lie on either side of the limit: at 2 pixels the outline is dropped, at 3 it
    // is drawn.
    for (const int width : {2, 3}) {
        TMapChart chart;
        TZebPolygon& shape = chart.AddLaidOutShape("A");
        // Width counts both edge pixels, so a shape 2 wide runs from pixel 100 to 101, hence the
        // minus 1.
        const double x0 = chart.X(100), x1 = chart.X(100 + width - 1);
        const double xs[] = {x0, x1, x1, x0}, ys[] = {10, 10, 50, 50};
        shape.AddPoints(xs, ys);
        chart.Frame();
        ASSERT_EQ(shape.ScreenBounds().Width(), width);
        // Painting this one shape directly leaves its pen set on the canvas, where the next line
        // can read it.
        shape.Paint(*chart.canvas, 0, false);
        EXPECT_EQ(chart.canvas->Pen()->Style() == psClear, width == 2) << width;
    }
}

TEST_F(MapShapes, WritesThroughToTheSeries)
{
    TMapChart chart;
    // The values 1 to 4 give the palette a range to spread its colours over; shape 3 starts as the
    // highest.
    for (int i = 0; i < 4; ++i) chart.AddShape({{0, 0}, {10, 0}, {10, 10}}, "S", i + 1);
    TZebPolygon& shape = *chart.map.Shape(3);

    shape.SetTransparent(true);
    // Making a shape transparent gives it a brush of its own with a clear style, so it no longer
    // shares the series' brush.
    EXPECT_FALSE(shape.ParentBrush());
    EXPECT_EQ(shape.Brush()->Style(), bsClear);
    EXPECT_TRUE(shape.Transparent());

    const TColor before = chart.map.GetPointColor(3);
    // The last shape drops from the highest value, 4, to the lowest. No frame is drawn in between,
    // so both the stored value and the palette colour must follow from the setter itself.
    shape.SetZ(-50);
    EXPECT_EQ(chart.map.ZValues()->ValueAt(3), -50);
    EXPECT_NE(chart.map.GetPointColor(3), before) << "the palette follows the new value";

    shape.SetColor(clRed);
    // The colour set on the shape is stored with the series' point, where it takes precedence over
    // the palette.
    EXPECT_EQ(chart.map.GetStoredColor(3), clRed);
    shape.SetZ(1000);
    EXPECT_EQ(shape.Color(), clRed) << "an own colour no longer follows the palette";
}

TEST_F(MapShapes, HitTestsFromTheLastShapeDown)
{
    TMapChart chart;
    chart.AddShape({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    chart.AddShape({{10, 10}, {30, 10}, {30, 30}, {10, 30}});  // the same square again
    chart.AddShape({{30, 10}, {50, 10}, {50, 30}, {30, 30}});  // sharing the right edge
    chart.Frame();
    // At height 20 the row crosses all three squares, which span 10 to 30, so only x decides the
    // hits below.
    const int y = chart.map.ValueScreenY(20);
    // Both identical squares contain this pixel. The search runs from the last shape, so it
    // returns 1, not 0.
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(20), y), 1);
    // A pixel of the shared edge belongs to one shape only.
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(30), y), 2);
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(70), y), -1);
    // Moved without a repaint: the hit test follows at once.
    chart.map.Shape(2)->Offset()->SetX(30);
    // The offset of 30 moves the third square from 30..50 to 60..80. It now covers 70, and 35 is
    // free, since the first two squares end at 30.
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(70), y), 2);
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(35), y), -1);
    // An inactive outline cannot be hit, even though the shape still lies over 70.
    chart.map.Shape(2)->Points()->SetActive(false);
    EXPECT_EQ(chart.map.HitTest(chart.map.ValueScreenX(70), y), -1);
}

TEST_F(MapShapes, EmptyAndSinglePointShapes)
{
    TMapChart chart;
    chart.AddShape({});
    chart.AddShape({{50, 50}});
    // A single point has no outline to test against, so its hit area comes from this size around
    // the point.
    chart.map.SetPointSize(10);  // axis units
    chart.Frame();
    const TPoint p{chart.map.ValueScreenX(50), chart.map.ValueScreenY(50)};
    EXPECT_EQ(chart.map.HitTest(p.X, p.Y), 1);
    // 40 pixels to the side is outside the area that the point size gives, and the empty shape
    // must not catch the hit either.
    EXPECT_EQ(chart.map.HitTest(p.X + 40, p.Y), -1);
    // Asked directly, a shape without points contains nothing, not even the pixel where its
    // neighbour is hit.
    EXPECT_FALSE(chart.map.Shape(0)->Contains(0, p.X, p.Y));
}

// ---- series ----

TEST_F(MapSeries, SamplesAreTheTwelveShapes)
{
    // A fixed seed makes the random values and shifts the same in each run, so a failure can be
    // repeated.
    RandSeed = 3;
    TMapChart chart;
    chart.map.AddRandomPoints(12, false);
    ASSERT_EQ(chart.map.ShapeCount(), 12);
    ASSERT_EQ(chart.map.Count(), 12);
    for (int i = 0; i < 12; ++i) {
        // The texts run from "A" for shape 0 to "L" for shape 11.
        EXPECT_EQ(chart.map.Shape(i)->Text(), String(1, static_cast<char>('A' + i)));
        EXPECT_GE(chart.map.Shape(i)->Z(), 0);
        EXPECT_LE(chart.map.Shape(i)->Z(), 0.999);
    }
    // The first sample added to an empty series keeps its stored place: its outline begins at 1, 7
    // without a shift.
    EXPECT_EQ(chart.map.Shape(0)->Points()->XValues()->ValueAt(0), 1);
    EXPECT_EQ(chart.map.Shape(0)->Points()->YValues()->ValueAt(0), 7);
    chart.map.AddRandomPoints(3, false);
    // Index 12 is past the twelve samples, so the letters start again at "A".
    EXPECT_EQ(chart.map.Shape(12)->Text(), "A");
    // Added while the series holds more than 12 points: shifted by 0 .. 11.
    const double dx = chart.map.Shape(13)->Points()->XValues()->ValueAt(0) - 5;
    // The 5 taken off above is the x where the second sample's outline begins when it is not
    // shifted, so dx is the shift alone.
    EXPECT_GE(dx, 0);
    EXPECT_LE(dx, 11);
}

TEST_F(MapSeries, ShapesAndPointsStayInStep)
{
    TMapChart chart;
    for (int i = 0; i < 6; ++i) chart.map.InsertXY(0, 0, "P" + std::to_string(i));
    ASSERT_EQ(chart.map.ShapeCount(), 6);
    EXPECT_EQ(chart.map.Shape(0)->Points()->Count(), 0);
    // The pointer is kept to show that later removals and swaps move the same shape object to a
    // new index and do not copy its contents into another.
    TZebPolygon* fourth = chart.map.Shape(4);
    // P0 to P5 become P0, P1, P2, P4, P5, so the shape that was at index 4 is now at 3.
    chart.map.RemovePoint(3);
    EXPECT_EQ(chart.map.ShapeCount(), 5);
    EXPECT_EQ(chart.map.Shape(3), fourth);
    EXPECT_EQ(chart.map.Shape(3)->Text(), "P4");

    // This takes out P1 and P2 and leaves P0, P4, P5.
    chart.map.RemovePoints(1, 2);
    EXPECT_EQ(chart.map.ShapeCount(), 3);
    EXPECT_EQ(chart.map.Count(), 3);

    delete chart.map.Shape(0);  // a shape freed takes its point along
    EXPECT_EQ(chart.map.Count(), 2);
    // With P0 gone, P4 and P5 remain and P4 is first.
    EXPECT_EQ(chart.map.Shape(0)->Text(), "P4");

    chart.map.Shapes()->AddPolygon();  // a new shape adds its point
    EXPECT_EQ(chart.map.Count(), 3);

    // The list was P4, P5 and the new shape. Swapping the ends puts P4 at index 2, still as the
    // same object.
    chart.map.SwapPoints(0, 2);
    EXPECT_EQ(chart.map.Shape(2), fourth);
    EXPECT_EQ(chart.map.Shape(2)->Text(), "P4");

    chart.map.RemoveAllPoints();
    EXPECT_EQ(chart.map.ShapeCount(), 0);
}

TEST_F(MapSeries, TextLegendFiltersAndSorts)
{
    TMapChart chart;
    chart.AddShape({{0, 0}}, "beta", 2);
    chart.AddShape({{0, 0}}, "", 5);        // unnamed
    chart.AddShape({{0, 0}}, "Alpha", 1);
    chart.AddShape({{0, 0}}, "gamma", 0);   // zero
    chart.AddShape({{0, 0}}, "Delta", 3);
    chart.map.MapLegend()->SetStyle(lsTexts);
    // By text, case is ignored: Alpha, beta, Delta gives 2, 0, 4, where comparing raw characters
    // would put Delta before beta. By value, the highest comes first: 3, 2, 1 gives 4, 0, 2, and
    // inverting turns this round. Shape 1 has no text and shape 3 has value 0, so each is listed
    // only when its own switch is on. Without sorting, the shapes keep their index order.
    const struct {
        TMapLegendSortBy by;
        bool inverted, includeZero, includeUnNamed;
        std::vector<int> expected;
    } cases[] = {
        {mlsText, false, false, false, {2, 0, 4}},
        {mlsText, true, false, false, {4, 0, 2}},
        {mlsValue, false, false, false, {4, 0, 2}},
        {mlsValue, true, false, false, {2, 0, 4}},
        {mlsNone, false, true, true, {0, 1, 2, 3, 4}},
        {mlsValue, false, true, false, {4, 0, 2, 3}},
    };
    for (const auto& c : cases) {
        chart.map.MapLegend()->Sort()->SetBy(c.by);
        chart.map.MapLegend()->Sort()->SetInverted(c.inverted);
        chart.map.MapLegend()->SetIncludeZero(c.includeZero);
        chart.map.MapLegend()->SetIncludeUnNamed(c.includeUnNamed);
        EXPECT_EQ(chart.map.LegendList(), c.expected) << c.by << c.inverted << c.includeZero << c.includeUnNamed;
        // With this legend style the series reports the number of legend entries as its point
        // count, not its five points.
        EXPECT_EQ(chart.map.GetPointCount(), static_cast<int>(c.expected.size()));
    }
    // Removing a shape rebuilds the list: no entry names a point that moved or went.
    chart.map.MapLegend()->Sort()->SetBy(mlsNone);
    // The last case left zero values included and unnamed shapes excluded. After the removal the
    // shapes are unnamed, Alpha, gamma, Delta at 0 to 3, so the list must be 1, 2, 3.
    chart.map.RemovePoint(0);
    EXPECT_EQ(chart.map.LegendList(), (std::vector<int>{1, 2, 3}));
    // Point 3 is the third entry, index 2, while the unnamed point 0 has no entry and gives -1.
    EXPECT_EQ(chart.map.LegendItemOfPoint(3), 2);
    EXPECT_EQ(chart.map.LegendItemOfPoint(0), -1);
}

TEST_F(MapSeries, GroupLegendNamesGroupsAndFollowsParents)
{
    TMapChart chart;
    TZebPolygon& island = chart.AddShape({{0, 0}}, "island", 1);
    TZebPolygon& main = chart.AddShape({{0, 0}}, "main", 4);
    TZebPolygon& other = chart.AddShape({{0, 0}}, "other", 2);
    // The island belongs to main, so a legend entry that leads to the island must end at main,
    // index 1.
    island.SetParentPolygon(&main);
    chart.map.Groups().Add("Zeta").Polygons = {&island};
    chart.map.Groups().Add("alpha").Polygons = {&other};
    chart.map.Groups().Add("empty");
    chart.map.MapLegend()->SetStyle(lsGroups);
    // The list holds group indexes in the order added: Zeta 0, alpha 1, empty 2. Sorted by name
    // they are alpha, empty, Zeta.
    EXPECT_EQ(chart.map.LegendList(), (std::vector<int>{1, 2, 0}));  // by name, ignoring case
    EXPECT_EQ(chart.map.FormatLegendText(0, ltsPlain), "alpha");
    EXPECT_EQ(chart.map.PointOfLegendItem(2), 1) << "the group's first shape, followed to its parent";
    EXPECT_EQ(chart.map.PointOfLegendItem(1), -1) << "an empty group";
    // The parent of a grouped shape is in its group, listed third.
    EXPECT_EQ(chart.map.LegendItemOfPoint(1), 2);
    EXPECT_EQ(chart.map.LegendItemOfPoint(2), 0);
    chart.map.MapLegend()->Sort()->SetBy(mlsValue);
    // The highest value comes first, as in the text legend: alpha has 2, Zeta has 1 from the
    // island itself and not the 4 of its parent, and the empty group is last.
    EXPECT_EQ(chart.map.LegendList(), (std::vector<int>{1, 0, 2}));
    // Freeing a grouped shape leaves no dangling member or parent link.
    delete &main;
    EXPECT_EQ(island.ParentPolygon(), nullptr);
    delete &island;
    // The group itself stays; only its member is taken out.
    EXPECT_TRUE(chart.map.Groups().GetGroup(0).Polygons.empty());
}

TEST_F(MapSeries, MarkTexts)
{
    TMapChart chart;
    chart.AddShape({{0, 0}}, "Spain").SetCode("ES");
    chart.AddShape({{0, 0}}, "").SetCode("FR");
    // With both parts present, a carriage return separates text and code. When the text is empty,
    // the code stands alone without the separator. Asking for the label alone gives an empty
    // string, not the code.
    const struct {
        TMapMarksText style;
        bool upper;
        String first, second;
    } cases[] = {
        {mtBoth, false, "Spain\rES", "FR"},
        {mtCode, false, "ES", "FR"},
        {mtLabel, false, "Spain", ""},
        {mtLabel, true, "SPAIN", ""},
    };
    for (const auto& c : cases) {
        chart.map.MapMarks()->SetTextStyle(c.style);
        chart.map.MapMarks()->SetUppercase(c.upper);
        EXPECT_EQ(chart.map.GetPointLabel(0), c.first);
        EXPECT_EQ(chart.map.GetPointLabel(1), c.second);
    }
}

TEST_F(MapSeries, AutoSizedMarksFollowTheShapeWidth)
{
    // A mark box 80 pixels wide: a shape of 40 pixels gives R = 2 (hidden), one of 200 gives 10.
    for (const int width : {40, 200}) {
        TMapChart chart;
        TZebPolygon& shape = chart.AddLaidOutShape("Land");
        // The last pixel is 50 + width - 1, as both edges count: 89 for the narrow shape and 249
        // for the wide one.
        const double x0 = chart.X(50), x1 = chart.X(50 + width - 1);
        const double xs[] = {x0, x1, x1, x0}, ys[] = {20, 20, 60, 60};
        shape.AddPoints(xs, ys);
        chart.Frame();
        ASSERT_EQ(shape.ScreenBounds().Width(), width);
        // Wrapping is turned off so that the mark stays one line and only the font size can make
        // it fit.
        chart.map.Marks().AutomaticText()->SetWrap(false);
        TSeriesMarkPosition position;
        position.Width = 80;
        position.Height = 16;
        // The frame above also wrote to the log. Clearing it leaves only the calls of the mark
        // drawn next.
        chart.canvas->ClearLog();
        chart.map.DrawPointMark(0, "Land", position);
        // The mark may be written straight or rotated, and either call counts as drawn.
        const bool drawn = !chart.CallsStartingWith("TextOut").empty() || !chart.CallsStartingWith("RotatedTextOut").empty();
        EXPECT_EQ(drawn, width == 200) << width;
        if (width == 200) {
            const float size = chart.map.Marks().Font()->SizeFloat();
            // The box passed in is changed in place and grows with the font: with a font of size
            // 8, the width of 80 becomes 80 * 10 / 8 = 100.
            EXPECT_EQ(position.Width, static_cast<int>(std::lround(80 * 10 / size)));
            // The new size must also reach the canvas, so at least one logged call has to carry a
            // 10 in its font description.
            bool sized = false;
            for (const std::string& call : chart.canvas->Log()) sized |= call.find("/10/") != std::string::npos;
            EXPECT_TRUE(sized) << chart.canvas->LogText();
        }
    }
}

// In a 3-D view each shape floats at the depth of its value; rm2D lays them all at the series'
// middle depth. The recording canvas shifts a point at depth z by (z, -z).
TEST_F(MapSeries, RenderModesPlaceShapesInDepth)
{
    for (const TMapRenderMode mode : {rmDefault, rm2D}) {
        TMapChart chart;
        chart.chart.SetView3D(true);
        // Both shapes have the same outline, so only their depth can make their screen points
        // differ. The two colours tell their polygons apart in the log.
        chart.AddShape({{20, 20}, {40, 20}, {40, 40}}, "low", 0).SetColor(clRed);
        chart.AddShape({{20, 20}, {40, 20}, {40, 40}}, "high", 10).SetColor(clLime);
        chart.map.SetRenderMode(mode);
        chart.Frame();
        std::vector<std::string> polygons;  // the points of each shape's polygon
        // The log writes colours as blue, green, red, so clRed reads 0000FF. Searching red first
        // puts "low" at index 0. Each line is cut at the closing bracket, because the brush after
        // it would always differ.
        for (const char* brush : {"brush=0000FF", "brush=00FF00"})
            for (const std::string& line : chart.Calls("Polygon"))
                if (line.find(brush) != std::string::npos) polygons.push_back(line.substr(0, line.find(')')));
        ASSERT_EQ(polygons.size(), 2u) << chart.canvas->LogText();
        // The check works both ways: equal points are required in rm2D, and different ones in the
        // default mode.
        EXPECT_EQ(polygons[0] == polygons[1], mode == rm2D) << mode << "\n" << polygons[0] << "\n" << polygons[1];
    }
}

TEST_F(MapSeries, ShadowsAndTransparency)
{
    TMapChart chart;
    chart.AddShape({{20, 20}, {40, 20}, {40, 40}}, "outline", 1);
    chart.AddShape({{60, 60}}, "point", 1);
    chart.map.Shadow()->SetSize(4);
    chart.Frame();
    EXPECT_EQ(chart.Calls("Polygon").size(), 2u) << "one shadow and one shape: a single point casts none\n"
                                                 << chart.canvas->LogText();
    // On the globe the same map makes one Polygon call fewer, as the shadow is left out although
    // its size is still 4.
    chart.map.SetRenderMode(rm3D);
    chart.Frame();
    EXPECT_EQ(chart.Calls("Polygon").size(), 1u) << "no shadows on the globe";

    chart.map.SetTransparent(true);
    // The series' setting is passed on to each of its shapes, and switching it off reaches them
    // too.
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(chart.map.Shape(i)->Transparent());
    chart.map.SetTransparent(false);
    EXPECT_FALSE(chart.map.Shape(0)->Transparent());
}

TEST_F(MapSeries, GlobeModeReportsUnitBounds)
{
    TMapChart chart;
    chart.AddShape({{10, 20}, {40, 20}, {40, 50}});
    EXPECT_EQ(chart.map.LowestX(), 10);
    EXPECT_EQ(chart.map.HighestY(), 50);
    chart.map.SetRenderMode(rm3D);
    // In the normal mode the bounds come from the outlines, here 10 to 40 across. The globe
    // reports -1 to 1 whatever the shapes hold.
    EXPECT_EQ(chart.map.LowestX(), -1);
    EXPECT_EQ(chart.map.HighestX(), 1);
    EXPECT_EQ(chart.map.LowestY(), -1);
}

TEST_F(MapSeries, LabelColourContrastsWithTheFill)
{
    // Black text needs all three channels at 128 or more. 0x80FF80 has two channels at exactly 128
    // and still gets black; 0x7FFFFF has one channel at 127, and that alone turns the text white.
    const struct {
        TColor fill, text;
    } cases[] = {
        {clSilver, clBlack},
        {clWhite, clBlack},
        {static_cast<TColor>(0x80FF80), clBlack},
        {static_cast<TColor>(0x7FFFFF), clWhite},  // red below 128
        {clNavy, clWhite},
        {clBlack, clWhite},
    };
    for (const auto& c : cases) EXPECT_EQ(TMapSeries::ContrastColor(c.fill), c.text) << std::hex << c.fill;
}

}  // namespace
