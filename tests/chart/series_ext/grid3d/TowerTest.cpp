// Tower series: stacking across series (absolute and 100 %), who draws stacked towers and in
// which order, tower widths, the square cylinder's side count kept through a failing draw, and
// per-point format objects drawn inside their element.
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Grid3DFixtures.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/SeriesColumns.h"
#include "chart/series_ext/grid3d/TowerSeries.h"
#include "platform/classes/Published.h"

namespace {

// Notes elements and cylinders; a cylinder throws when asked to.
class TTowerCanvas : public TRecordingCanvas {
    TV_CLASS(TTowerCanvas, TRecordingCanvas)
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Switched on by a test to make the next cylinder throw in the middle of a frame.
    bool FailCylinders = false;
    // Side count in force at the last cylinder; it is noted before a possible throw, so it can
    // still be read after a failed frame.
    int SidesSeen = 0;
    TObject* BeginElement(const String& name, TObject* owner, TZebTransform* transform) override
    {
        // Logged before the base call, so the entry stands ahead of whatever is drawn inside the
        // element.
        Note("Begin " + std::string(name.c_str()));
        return TRecordingCanvas::BeginElement(name, owner, transform);
    }
    void EndElement() override
    {
        Note("End");
        TRecordingCanvas::EndElement();
    }
    void DrawPlainCylinder(bool vertical, int left, int top, int right, int bottom, int z0, int z1, bool dark) override
    {
        // CylinderSideCount is shared state outside the canvas, so it has to be read during the
        // call; the series has put it back by the time the frame ends.
        SidesSeen = CylinderSideCount;
        if (FailCylinders) throw std::runtime_error("cylinder");
        TRecordingCanvas::DrawPlainCylinder(vertical, left, top, right, bottom, z0, z1, dark);
    }
};

// Adds no behaviour to its base class; the test counts drawn objects from the DrawBox entries in
// the log.
class TCountingVisual : public TSeriesVisual {
    TV_CLASS(TCountingVisual, TSeriesVisual)
public:
    using TSeriesVisual::TSeriesVisual;
};

struct TBox {
    int left, right, top, bottom;
};
// The log gives left and right before top and bottom: "DrawBox(10,40,50,200" is a box 30 wide and
// 150 high. A line of another form leaves zeros.
TBox ParseBox(const std::string& line)
{
    TBox b{};
    std::sscanf(line.c_str(), "DrawBox(%d,%d,%d,%d", &b.left, &b.right, &b.top, &b.bottom);
    return b;
}

class Tower : public Grid3DSuite {
protected:
    Tower()
    {
        canvas = new TTowerCanvas(400, 300);
        c.chart.ReplaceCanvas(canvas);
        // The chart helper keeps its own canvas pointer, which must follow the replacement or its
        // calls would go to the previous canvas.
        c.canvas = canvas;
    }
    // Puts the values at X 1, 2, 3 and so on in the single row Z 1, so series added this way share
    // their cells and can stack.
    TTowerSeries& Add(std::initializer_list<double> row)
    {
        TTowerSeries& s = c.Add<TTowerSeries>();
        double x = 1;
        for (double y : row) s.InsertPoint3D(x++, y, 1);
        return s;
    }
    TGridChart c;
    TTowerCanvas* canvas;
};

}  // namespace

TV_PUBLISHED(TTowerCanvas) {}
TV_PUBLISHED(TCountingVisual) {}

TEST_F(Tower, StackedSeriesAreDrawnByTheFirstLowerTowerFirst)
{
    TTowerSeries& a = Add({10, 20});
    TTowerSeries& b = Add({5, 5});
    // Set on one series, it applies to both, as the chart's towers share the mode.
    a.SetStacked(TTowerStacked::tsStacked);
    c.Frame();
    const auto boxes = c.Calls("DrawBox");
    ASSERT_EQ(boxes.size(), 4u) << "two towers a cell, drawn once";
    for (size_t cell = 0; cell < 2; ++cell) {
        // The boxes come in pairs per cell, the tower of a first and that of b after it.
        const TBox lower = ParseBox(boxes[2 * cell]), upper = ParseBox(boxes[2 * cell + 1]);
        // Screen Y grows downwards, so the lower tower has the larger bottom value.
        EXPECT_GT(lower.bottom, upper.bottom) << "the lower tower first, cell " << cell;
        EXPECT_EQ(lower.top, upper.bottom) << "the upper one stands on it";
    }
    // The base of b is the value of a in the same cell, 10 and 20; the total of the second cell is
    // 20 + 5 = 25.
    EXPECT_EQ(b.StackBase(0), 10);
    EXPECT_EQ(b.StackBase(1), 20);
    EXPECT_EQ(a.StackTotal(1), 25);
    canvas->ClearLog();
    b.DrawVisiblePoints();
    EXPECT_TRUE(c.Calls("DrawBox").empty()) << "the second series draws nothing itself";
}

TEST_F(Tower, StackedIsSharedByTheChartsTowers)
{
    TTowerSeries& a = Add({1});
    TTowerSeries& b = Add({2});
    b.SetStacked(TTowerStacked::tsStacked100);
    EXPECT_EQ(a.Stacked(), TTowerStacked::tsStacked100);
    // The newcomer arrives with tsNone and resets the mode for all towers, so stacking has to be
    // set after the last series is added.
    TTowerSeries& joining = Add({3});
    EXPECT_EQ(a.Stacked(), TTowerStacked::tsNone) << "a joining series hands its own value on";
    EXPECT_EQ(joining.Stacked(), TTowerStacked::tsNone);
}

TEST_F(Tower, StackedValues)
{
    struct Case {
        const char* name;
        TTowerStacked mode;
        double first, second;
        double base, highest;
    };
    // In the first case -10 counts as 10, so 5 stands on 10 and reaches 15. In percent mode the
    // base stays in values (30, not 75) while the range goes to 100.
    for (const Case& k : {Case{"negative values stack by size", TTowerStacked::tsStacked, -10, 5, 10, 15},
                          Case{"percent of the total", TTowerStacked::tsStacked100, 30, 10, 30, 100},
                          Case{"percent of a zero total", TTowerStacked::tsStacked100, 0, 0, 0, 100}}) {
        // Walks a copy, because freeing a series can change the chart's own list during the loop.
        for (TChartSeries* s : std::vector<TChartSeries*>(c.chart.SeriesList().begin(), c.chart.SeriesList().end()))
            s->Free();
        TTowerSeries& a = Add({k.first});
        TTowerSeries& b = Add({k.second});
        a.SetStacked(k.mode);
        c.Frame();
        EXPECT_EQ(b.StackBase(0), k.base) << k.name;
        EXPECT_EQ(b.HighestY(), std::max(k.highest, b.YValues()->ValueAt(0))) << k.name;
        // Picks the zero total, where no share can be worked out: top and bottom both fall on the
        // axis end, giving a tower without height.
        if (k.mode == TTowerStacked::tsStacked100 && k.first == 0) {
            const int end = c.chart.LeftAxis()->EndPixel();
            EXPECT_EQ(b.PointScreenY(0), end) << "an empty tower at the axis end";
            EXPECT_EQ(b.TowerBottom(0), end);
        }
    }
}

TEST_F(Tower, PercentWidthHalvesTheTowerAboutX)
{
    TTowerSeries& s = Add({4, 6, 8});
    c.Frame();
    const TBox full = ParseBox(c.Calls("DrawBox").at(0));
    s.SetPercentWidth(50);
    c.Frame();
    const TBox half = ParseBox(c.Calls("DrawBox").at(0));
    // One pixel of tolerance for rounding; the next check keeps the centre in place, so the width
    // must shrink from both sides.
    EXPECT_NEAR(half.right - half.left, (full.right - full.left) / 2.0, 1.0);
    EXPECT_NEAR((half.left + half.right) / 2.0, (full.left + full.right) / 2.0, 1.0);
}

TEST_F(Tower, SlantCubeGivesTheSideCountBackWhenDrawingFails)
{
    TTowerSeries& s = Add({4, 6});
    // This style is drawn as a cylinder with four sides, which means changing the shared side
    // count for the length of the call.
    s.SetTowerStyle(tsSlantCube);
    canvas->FailCylinders = true;
    // The exception has to come out of the frame and must not be swallowed on the way.
    EXPECT_ANY_THROW(c.Frame());
    EXPECT_EQ(canvas->SidesSeen, 4);
    // If the count stayed at 4, cylinders drawn later would come out square as well.
    EXPECT_EQ(CylinderSideCount, 32);
    canvas->FailCylinders = false;
    s.SetTowerStyle(tsCylinder);
    c.Frame();
    EXPECT_EQ(canvas->SidesSeen, 32);
}

TEST_F(Tower, VisualStyleDrawsEachCellsObjectInItsElement)
{
    TTowerSeries& s = Add({4, 6, 8});
    s.SetTowerStyle(tsVisual);
    c.Frame();
    EXPECT_TRUE(c.Calls("DrawBox").empty()) << "no object, nothing drawn";
    // The template is owned by the root; the series draws from it for each cell.
    s.Visuals().SetTemplate(new TCountingVisual(c.root.get()));
    c.Frame();
    const auto& log = canvas->Log();
    int drawn = 0;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("DrawBox", 0) != 0) continue;
        ++drawn;
        // Both neighbours must exist before they are read.
        ASSERT_GT(i, 0u);
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i - 1].rfind("Begin ", 0), 0u) << "inside its element";
        EXPECT_EQ(log[i + 1], "End");
    }
    EXPECT_EQ(drawn, 3);
    // The elements are named by cell index, and one per cell means no object is opened twice.
    for (const std::string name : {"Begin 0", "Begin 1", "Begin 2"})
        EXPECT_EQ(std::count(log.begin(), log.end(), name), 1) << name;
}

TEST_F(Tower, HitTestFindsTheTowerUnderItsFrontOrTopFace)
{
    TTowerSeries& s = Add({4, 8, 2});
    s.SetUseOrigin(true);  // the shortest tower is not flat on the axis minimum
    c.Frame();
    for (int i = 0; i < 3; ++i) {
        const TBox b = ParseBox(c.Calls("DrawBox").at(static_cast<size_t>(i)));
        // Points were inserted from X 1, so the loop index is shifted by one to find the cell.
        const int index = s.GridIndexAt(i + 1, 1);
        // The front face lies at the near depth; the recording canvas projects (x + z, y - z).
        const int z = s.DepthValueToPixel(1 - 0.5);
        // A face centred at (100, 80) with its depth at 10 px is seen at (110, 70).
        EXPECT_EQ(s.HitTest((b.left + b.right) / 2 + z, (b.top + b.bottom) / 2 - z), index) << i;
    }
    EXPECT_EQ(s.HitTest(1, 1), -1);
    s.SetTowerStyle(tsCover);
    // No frame is drawn after the style change, so these are still the cube's boxes; the hit test
    // goes by the new style at once.
    const TBox first = ParseBox(c.Calls("DrawBox").at(0));
    const int z = s.DepthValueToPixel(1 - 0.5);
    EXPECT_EQ(s.HitTest((first.left + first.right) / 2 + z, (first.top + first.bottom) / 2 - z), -1)
        << "a cover has no front face";
}

TEST_F(Tower, RowsGoFromBackToFrontAsTheViewTurns)
{
    TTowerSeries& s = c.Add<TTowerSeries>();
    for (int z = 1; z <= 3; ++z) s.InsertPoint3D(1, z * 3, z);  // the taller, the higher its Z
    s.SetUseOrigin(true);
    struct Case {
        int rotation;
        bool depthInverted;
        bool highZFirst;  // the rows from the highest Z
    };
    // At 20 degrees the high Z row lies at the back and is drawn first; at 160 the view is from
    // behind and the order turns. Inverting the depth axis turns it once more, which is why 200
    // inverted starts with the high row again.
    for (const Case k : {Case{20, false, true}, Case{160, false, false}, Case{20, true, false}, Case{200, true, true}}) {
        c.Rotate(k.rotation);
        c.chart.DepthAxis()->SetInverted(k.depthInverted);
        c.Frame();
        const auto boxes = c.Calls("DrawBox");
        ASSERT_EQ(boxes.size(), 3u);
        const TBox first = ParseBox(boxes.front()), last = ParseBox(boxes.back());
        // Heights follow Z (3, 6, 9), so a taller first box means the drawing began at the highest
        // Z.
        EXPECT_EQ(first.bottom - first.top > last.bottom - last.top, k.highZFirst)
            << "rotation " << k.rotation << (k.depthInverted ? ", inverted depth" : "");
    }
}

// Stacked towers are drawn by the first tower series for all: every tower of every series is
// drawn whatever gaps the first one's grid has, or how few columns. Before, the cells walked were
// the first one's nodes: with X 1 and 100 (a gap closed up to one empty node) it walked three
// columns and the other series lost seven of its ten towers.
TEST_F(Tower, StackedTowersAreAllDrawnWhateverTheFirstGridsGaps)
{
    const struct {
        const char* what;
        std::vector<double> first, second;
    } cases[] = {
        {"a wide gap in the first", {1, 100}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"the first narrower", {1, 2}, {1, 2, 3, 4, 5}},
        {"gaps apart", {1, 2, 3, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"the second further on", {1, 2, 3}, {40, 41, 42}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own chart in place of the fixture's, so towers from the case before
        // cannot add to the count.
        TGridChart chart;
        auto* recording = new TTowerCanvas(400, 300);
        chart.chart.ReplaceCanvas(recording);
        chart.canvas = recording;
        auto& a = chart.Add<TTowerSeries>();
        auto& b = chart.Add<TTowerSeries>();
        // X positions differ between the series while Z stays 1, so towers stack just where both
        // have the same X.
        for (const double x : k.first) a.InsertPoint3D(x, 10, 1);
        for (const double x : k.second) b.InsertPoint3D(x, 5, 1);
        a.SetStacked(TTowerStacked::tsStacked);
        chart.Frame();
        // One box per inserted point, stacked or alone: 2 + 10 = 12 in the first case, 3 + 3 = 6
        // in the last, where no X is shared.
        EXPECT_EQ(chart.Calls("DrawBox").size(), k.first.size() + k.second.size());
    }
}
