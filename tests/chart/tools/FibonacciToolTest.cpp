// The Fibonacci tool: its default levels, upper half-arcs over a rising trend and lower ones
// otherwise (the same on both canvases), fans to the series' end, retracement lines with their "100" and "0", and nothing but
// the trend line when both points share a pixel.
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/canvas/Gradient.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/tools/FibonacciTool.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/rtl/Streams.h"

namespace {

// The tool's drawing is checked mostly through the recorded canvas calls: Drawn cuts the tool's
// part out of the log, and Named and Lines pick calls from it. Expected calls are built as text by
// Line, Arc and Text from the positions At gives, so both sides compare as strings. The axes are
// fixed and the trend starts as 2,20 to 8,80, which Points changes per case. Streams are checked
// by reading into a second tool, and the last test compares real pixels on two canvases.
class FibonacciTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        series.InsertXY(0, 0);
        series.InsertXY(10, 100);
        series.SetParentChart(&chart);
        for (TChartAxis* axis : {chart.BottomAxis(), chart.LeftAxis()}) axis->SetAutomatic(false);
        // The bottom axis runs to 20, so fans ending at the trend's X of 8 or at the series' last
        // X of 10 both stay inside it.
        chart.BottomAxis()->ApplyRange(0, 20);
        chart.LeftAxis()->ApplyRange(0, 100);
        tool.SetParentChart(&chart);
        Points(2, 20, 8, 80);
        Frame();
    }
    void Points(double x0, double y0, double x1, double y1)
    {
        tool.SetStartX(x0);
        tool.SetStartY(y0);
        tool.SetEndX(x1);
        tool.SetEndY(y1);
    }
    TPoint At(double x, double y) const
    {
        return {chart.BottomAxis()->ValueToPixel(x), chart.LeftAxis()->ValueToPixel(y)};
    }
    // What the tool drew: the calls inside its clip.
    std::vector<std::string> Drawn()
    {
        const std::vector<std::string>& log = Record().Log();
        // Starting at the end of the log means that without a clip nothing is returned.
        size_t from = log.size();
        // A later match replaces an earlier one, so the last clip in the recording is the one used
        // and clips before it are passed over.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].rfind("ClipToBox(", 0) == 0) from = i;
        std::vector<std::string> drawn;
        for (size_t i = from + 1; i < log.size() && log[i] != "RemoveClip()"; ++i) drawn.push_back(log[i]);
        return drawn;
    }
    static std::vector<std::string> Named(const std::vector<std::string>& drawn, const std::string& name)
    {
        // The bracket after the name makes it match in full, and matching at the start keeps
        // RotatedTextOut out of a search for TextOut.
        std::vector<std::string> out;
        for (const std::string& line : drawn)
            if (line.rfind(name + "(", 0) == 0) out.push_back(line);
        return out;
    }
    static std::string Line(TPoint a, TPoint b)
    {
        return "MoveTo(" + std::to_string(a.X) + "," + std::to_string(a.Y) + ") LineTo(" + std::to_string(b.X) +
               "," + std::to_string(b.Y) + ")";
    }
    // Each MoveTo joined with the LineTo after it.
    static std::vector<std::string> Lines(const std::vector<std::string>& drawn)
    {
        std::vector<std::string> out;
        // Written as i + 1 < size because size() - 1 would wrap round on an empty list. A MoveTo
        // with some other call right after it is left out.
        for (size_t i = 0; i + 1 < drawn.size(); ++i)
            if (drawn[i].rfind("MoveTo(", 0) == 0 && drawn[i + 1].rfind("LineTo(", 0) == 0)
                out.push_back(drawn[i] + " " + drawn[i + 1]);
        return out;
    }
    // An arc in the square of radius r about the centre, from one point to the other.
    static std::string Arc(TPoint centre, int r, TPoint from, TPoint to)
    {
        // The first four numbers are the box and the last four the start and end points: centre
        // 100,50 with radius 20 gives the box 80,30,120,70.
        return "Arc(" + std::to_string(centre.X - r) + "," + std::to_string(centre.Y - r) + "," +
               std::to_string(centre.X + r) + "," + std::to_string(centre.Y + r) + "," + std::to_string(from.X) + "," +
               std::to_string(from.Y) + "," + std::to_string(to.X) + "," + std::to_string(to.Y) + ")";
    }
    static std::string Text(const char* call, TPoint at, const std::string& text, const std::string& tail)
    {
        // The tail holds whatever follows the quoted text, including the closing bracket, so one
        // helper serves both text calls.
        return std::string(call) + "(" + std::to_string(at.X) + "," + std::to_string(at.Y) + ",\"" + text + "\"" +
               tail;
    }

    TToolSeries& series = *new TToolSeries(form.get());
    TFibonacciTool& tool = *new TFibonacciTool(form.get());
};

TEST_F(FibonacciTest, ANewToolHasThreeLevelsAndDrawsLabelledArcsAroundTheEndPoint)
{
    ASSERT_EQ(tool.Levels()->Count(), 3);
    const double ratios[] = {38.2, 50, 61.8};
    const char* labels[] = {"38.2", "50", "61.8"};
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(tool.Levels()->Level(i)->Value(), ratios[i]);
    EXPECT_EQ(tool.DrawStyle(), fsArc);
    EXPECT_EQ(tool.TrendPen()->Color(), clRed);

    const std::vector<std::string> drawn = Drawn();
    const TPoint end = At(8, 80);
    // The trend's length in pixels, from 6 units across and 60 up. It is the radius a level of 100
    // would have, so the level 38.2 gets 0.382 of it.
    const double whole = std::hypot(chart.BottomAxis()->PixelSpan(6), chart.LeftAxis()->PixelSpan(60));
    const std::vector<std::string> arcs = Named(drawn, "Arc");
    const std::vector<std::string> texts = Named(drawn, "RotatedTextOut");
    ASSERT_EQ(arcs.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        const int r = static_cast<int>(std::lround(whole * ratios[i] / 100));
        // Rising: the upper half, counter-clockwise from the right end over the top to the left end.
        EXPECT_EQ(arcs[static_cast<size_t>(i)], Arc(end, r, {end.X + r, end.Y}, {end.X - r, end.Y}));
        // The label sits at the left end of its arc and is turned by 90 degrees.
        EXPECT_EQ(texts[static_cast<size_t>(i)], Text("RotatedTextOut", {end.X - r, end.Y}, labels[i], ",90,false)"));
    }
    EXPECT_EQ(Lines(drawn).front(), Line(At(2, 20), end)) << "the trend line";
    // Arcs are centred on the end of the trend; for a fan the anchor is its start instead.
    EXPECT_EQ(tool.Anchor(), end);
}

TEST_F(FibonacciTest, AFallingTrendDrawsTheLowerHalfAndAnInvertedAxisTurnsNoArc)
{
    struct Case {
        const char* name;
        double y0, y1;
        bool inverted;
        bool upperHalf;
    };
    // The values decide the half, not the direction on screen: 20 to 80 gives the upper half even
    // on an inverted axis, where it runs downwards. A level trend counts as not rising and gets
    // the lower half.
    for (const Case c :
         {Case{"falling", 80, 20, false, false}, Case{"level", 50, 50, false, false},
          Case{"rising, inverted", 20, 80, true, true}, Case{"falling, inverted", 80, 20, true, false}}) {
        SCOPED_TRACE(c.name);
        chart.LeftAxis()->SetInverted(c.inverted);
        Points(2, c.y0, 8, c.y1);
        const std::vector<std::string> arcs = Named(Drawn(), "Arc");
        ASSERT_EQ(arcs.size(), 3u);
        const TPoint end = At(8, c.y1);
        const double whole = std::hypot(chart.BottomAxis()->PixelSpan(6),
                                        chart.LeftAxis()->PixelSpan(std::abs(c.y1 - c.y0)));
        // Checking the first level, 38.2, is enough here, since the cases differ in the half and
        // not in the radius.
        const int r = static_cast<int>(std::lround(whole * 0.382));
        // Counter-clockwise: from the right end over the top, or from the left end under the bottom.
        if (c.upperHalf)
            EXPECT_EQ(arcs[0], Arc(end, r, {end.X + r, end.Y}, {end.X - r, end.Y}));
        else
            EXPECT_EQ(arcs[0], Arc(end, r, {end.X - r, end.Y}, {end.X + r, end.Y}));
    }
}

TEST_F(FibonacciTest, FansEndAtTheSeriesLastXOrAtEndXWithoutASeries)
{
    tool.SetDrawStyle(fsFan);
    struct Case {
        bool withSeries;
        double x1;
    };
    // Without a series the fans stop at the trend's own X of 8; with one they run on to its last
    // X, 10.
    for (const Case c : {Case{false, 8}, Case{true, 10}}) {
        SCOPED_TRACE(c.withSeries);
        tool.SetSeries(c.withSeries ? &series : nullptr);
        const std::vector<std::string> drawn = Drawn();
        const std::vector<std::string> lines = Lines(drawn);
        // The trend line and one fan line per level.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], Line(At(2, 20), At(8, 80)));
        const double ratios[] = {38.2, 50, 61.8};
        for (int i = 0; i < 3; ++i) {
            // The level takes its share off the trend's slope of 60 / 6 = 10. For 38.2 that leaves
            // 6.18 per unit of X, so the fan from 2,20 reaches 57.08 at X = 8 and 69.44 at X = 10.
            const double slope = (100 - ratios[i]) * 60.0 / 6.0 * 0.01;
            EXPECT_EQ(lines[static_cast<size_t>(i) + 1], Line(At(2, 20), At(c.x1, (c.x1 - 2) * slope + 20)));
        }
        EXPECT_EQ(Named(drawn, "RotatedTextOut").size(), 3u);
        EXPECT_EQ(tool.Anchor(), At(2, 20));
    }
}

TEST_F(FibonacciTest, RetracementLinesCarryTheirRatiosAndTheTrendLinesCarry100And0)
{
    tool.SetDrawStyle(fsRetracement);
    struct Case {
        double startY, endY;
        const char *atStart, *atEnd;
    };
    // The higher end is marked 100 and the lower one 0, whichever of them is the start.
    for (const Case c : {Case{80, 20, "100", "0"}, Case{20, 80, "0", "100"}}) {
        SCOPED_TRACE(c.atStart);
        Points(2, c.startY, 8, c.endY);
        const std::vector<std::string> drawn = Drawn();
        const std::vector<std::string> lines = Lines(drawn);
        // Two level lines through the ends of the trend come first, then one for each of the three
        // levels, so index 4 is 61.8.
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], Line(At(2, c.startY), At(8, c.startY)));
        EXPECT_EQ(lines[1], Line(At(2, c.endY), At(8, c.endY)));
        const std::vector<std::string> texts = Named(drawn, "TextOut");
        ASSERT_EQ(texts.size(), 5u);
        // Cutting at the first closing bracket leaves the position and the text to compare,
        // whatever else the log entry holds.
        EXPECT_EQ(texts[0].substr(0, texts[0].find(')') + 1), Text("TextOut", At(8, c.startY), c.atStart, ")"));
        EXPECT_EQ(texts[1].substr(0, texts[1].find(')') + 1), Text("TextOut", At(8, c.endY), c.atEnd, ")"));
        // Levels counted up from the lower point.
        const double y = 20 + 60 * 0.618;
        EXPECT_EQ(lines[4], Line(At(2, y), At(8, y)));
        EXPECT_EQ(texts[4].substr(0, texts[4].find(')') + 1), Text("TextOut", At(8, y), "61.8", ")"));
    }
}

TEST_F(FibonacciTest, WithoutRoomForLevelsOnlyTheTrendLineIsDrawn)
{
    struct Case {
        TFibonacciStyle style;
        double x0, y0, x1, y1;
    };
    // Both points on one pixel; a fan of a vertical trend has no slope.
    for (const Case c : {Case{fsArc, 5, 50, 5, 50}, Case{fsRetracement, 5, 50, 5.001, 50.001},
                         Case{fsFan, 5, 20, 5, 80}}) {
        // The retracement points differ by 0.001, too little to reach another pixel. The fan's
        // points share X = 5, so its slope would divide by zero.
        SCOPED_TRACE(c.style);
        tool.SetDrawStyle(c.style);
        Points(c.x0, c.y0, c.x1, c.y1);
        const std::vector<std::string> drawn = Drawn();
        EXPECT_TRUE(Named(drawn, "Arc").empty());
        EXPECT_TRUE(Named(drawn, "RotatedTextOut").empty());
        // Retracement still draws its two lines through the ends, while arcs and fans are left
        // with the trend line alone.
        EXPECT_EQ(Lines(drawn).size(), c.style == fsRetracement ? 2u : 1u);
    }
}

TEST_F(FibonacciTest, LevelsAreStoredOnlyWhenChangedAndComeBackFromAStream)
{
    EXPECT_FALSE(tool.IsLevelsStored());
    // This is the level 50. Deleting the first level moves it to index 0, which is where the copy
    // is checked for blue.
    tool.Levels()->Level(1)->Pen()->SetColor(clBlue);
    EXPECT_TRUE(tool.IsLevelsStored());
    tool.Levels()->Delete(0);
    tool.Levels()->AddLevel(100);

    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    stream.Seek(0, soBeginning);
    TOwnedPtr<TFibonacciTool> copy(new TFibonacciTool(nullptr));
    ReadComponentFromStream(stream, copy.get());
    // The copy began with three default levels of its own, so a count of 3 means that reading
    // replaced them instead of adding to them.
    ASSERT_EQ(copy->Levels()->Count(), 3);
    const double expected[] = {50, 61.8, 100};
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(copy->Levels()->Level(i)->Value(), expected[i]);
    EXPECT_EQ(copy->Levels()->Level(0)->Pen()->Color(), clBlue);

    // Every level deleted stays so; an untouched tool reads its defaults back.
    tool.Levels()->Clear();
    for (const int expectedCount : {0, 3}) {
        SCOPED_TRACE(expectedCount);
        TMemoryStream empty;
        // The untouched tool belongs to the form, which frees it.
        WriteComponentToStream(empty, expectedCount == 0 ? &tool : new TFibonacciTool(form.get()));
        empty.Seek(0, soBeginning);
        TOwnedPtr<TFibonacciTool> read(new TFibonacciTool(nullptr));
        ReadComponentFromStream(empty, read.get());
        // The reading tool starts with three levels. Zero shows that an empty list is written and
        // replaces them, and three that an untouched tool leaves the defaults standing.
        EXPECT_EQ(read->Levels()->Count(), expectedCount);
    }
}

// Any setting of a level's pen keeps the levels in the stream, not only its colour, width,
// style and visibility.
TEST_F(FibonacciTest, ALevelPensDeeperSettingsKeepTheLevels)
{
    const std::function<void(TZebPen&)> changes[] = {
        [](TZebPen& pen) { pen.SetMode(pmNotCopy); },
        [](TZebPen& pen) { pen.SetEndStyle(esFlat); },
        [](TZebPen& pen) { pen.Fill()->Gradient()->Colors()->Items(0)->SetColor(clBlack); },
    };
    // Each change is made alone on a fresh tool, so none can pass because of another; a failure is
    // traced by its index.
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        TOwnedPtr<TFibonacciTool> changed(new TFibonacciTool(nullptr));
        changes[i](*changed->Levels()->Level(2)->Pen());
        EXPECT_TRUE(changed->IsLevelsStored());
        TMemoryStream stream;
        WriteComponentToStream(stream, changed.get());
        stream.Seek(0, soBeginning);
        TOwnedPtr<TFibonacciTool> copy(new TFibonacciTool(nullptr));
        ReadComponentFromStream(stream, copy.get());
        // Comparing the whole text asks that the changed pen setting itself comes back, not merely
        // that the levels were stored.
        EXPECT_EQ(ComponentToText(copy.get()), ComponentToText(changed.get()));
    }
}

TEST_F(FibonacciTest, EachLevelShowsOneHalfArcAndBothCanvasesShowTheSame)
{
    // Labels and the trend line would change pixels near the circle and be counted as parts of an
    // arc.
    tool.SetShowLabels(false);
    tool.TrendPen()->SetVisible(false);
    for (int i = 0; i < tool.Levels()->Count(); ++i) tool.Levels()->Level(i)->Pen()->SetColor(clBlue);
    const struct {
        const char* name;
        double y0, y1;
        bool upperHalf;
    } trends[] = {{"rising", 5, 40, true}, {"falling", 95, 60, false}};
    for (const auto& trend : trends) {
        std::vector<std::vector<bool>> shown;  // per canvas: where the first level's circle shows
        for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
            SCOPED_TRACE(std::string(trend.name) + " on " + canvasClass);
            chart.SetCanvasClassName(canvasClass);
            Points(2, trend.y0, 4, trend.y1);
            // What the window shows without the tool, and with it.
            TBitmap before, after;
            // The picture without the tool is the baseline: axes and series look the same in both,
            // so a pixel that differs comes from the tool. Each switch needs a new Frame before
            // the window is copied.
            tool.SetActive(false);
            Frame();
            testkit::ShownToBitmap(chart, before);
            tool.SetActive(true);
            Frame();
            testkit::ShownToBitmap(chart, after);
            const TPoint end = At(4, trend.y1);
            const double whole = std::hypot(chart.BottomAxis()->PixelSpan(2),
                                            chart.LeftAxis()->PixelSpan(std::abs(trend.y1 - trend.y0)));
            const int r = static_cast<int>(std::lround(whole * 0.382));
            // At 10 degrees a mark is then over 20 * sin(10) = 3.5 pixels from the centre line, so
            // its search of 2 pixels either way cannot reach the other half's ends.
            ASSERT_GT(r, 20);
            // Points on the circle, every 10 degrees, off the two ends where both halves meet.
            std::vector<bool> marks;
            int upper = 0, lower = 0;
            for (int degrees = 10; degrees < 360; degrees += 10) {
                // 180 is the left end, shared by both halves; the right end is avoided by running
                // from 10 to 350.
                if (degrees == 180) continue;
                const double a = degrees * std::numbers::pi / 180;
                const int x = end.X + static_cast<int>(std::lround(r * std::cos(a)));
                // Subtracted because screen Y grows downwards, which makes angles below 180 the
                // upper half.
                const int y = end.Y - static_cast<int>(std::lround(r * std::sin(a)));
                bool changed = false;
                // Looks up to 2 pixels around the mark, as the canvases may round or smooth the
                // curve differently, and stops at the first change.
                for (int dy = -2; dy <= 2 && !changed; ++dy)
                    for (int dx = -2; dx <= 2 && !changed; ++dx)
                        changed = before.Canvas()->Pixels(x + dx, y + dy) != after.Canvas()->Pixels(x + dx, y + dy);
                marks.push_back(changed);
                if (changed) ++(degrees < 180 ? upper : lower);
            }
            // A half has 17 marks, 10 to 170 or 190 to 350 in steps of 10. The drawn half must
            // show at all of them and the other at none.
            EXPECT_EQ(upper, trend.upperHalf ? 17 : 0);
            EXPECT_EQ(lower, trend.upperHalf ? 0 : 17);
            shown.push_back(marks);
        }
        EXPECT_EQ(shown[0], shown[1]) << trend.name;
    }
}

}  // namespace
