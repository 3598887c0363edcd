// The series' drawing loop: the visible run by bisection against the point-by-point walk, the
// order points are drawn in, the elements, clip and hooks around them, and screen positions.
#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "AxisFixtures.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/core/ChartTools.h"
#include "chart/core/VisibleRange.h"
#include "platform/classes/Published.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/chart/support/VisibleRangeWalk.h"

namespace {

// Logs the elements too, so their nesting shows among the drawing calls.
class TDrawLoopCanvas : public TRecordingCanvas {
public:
    using TRecordingCanvas::TRecordingCanvas;
    // Stands in for the base method and keeps only the latest owner and transform. After a run of
    // points they are those of the last element begun, not of the series around it.
    TObject* BeginElement(const String& name, TObject* owner, TZebTransform* transform) override
    {
        Note("Begin(" + name + ")");
        LastOwner = owner;
        LastTransform = transform;
        return owner;
    }
    void EndElement() override { Note("End()"); }
    TObject* LastOwner = nullptr;
    TZebTransform* LastTransform = nullptr;
};

// Notes each point it draws and the hooks around them on the canvas log.
class TDrawSeries : public TTestSeries {
public:
    using TTestSeries::TTestSeries;
    // May stay null, in which case the points are still listed in Drawn but nothing goes to the
    // log.
    TDrawLoopCanvas* Canvas = nullptr;
    std::vector<int> Drawn;
    std::vector<int> Order;  // explicit drawing order, empty for index order
    // No point has the index -1, so nothing throws until a test sets this.
    int ThrowAt = -1;
    void DrawPoint(int index) override
    {
        // Throws before the point is noted, while the elements and the clip around it are open.
        if (index == ThrowAt) throw std::runtime_error("point");
        Drawn.push_back(index);
        if (Canvas) Canvas->Note("Point(" + std::to_string(index) + ")");
    }
    // Replaces whatever the caller put in the list. Handing back an empty list leaves the points
    // in index order.
    void GetPointDrawOrder(int, int, std::vector<int>& order, bool) override { order = Order; }
    void BeforeDrawPoints() override
    {
        if (Canvas) Canvas->Note("Before");
        TTestSeries::BeforeDrawPoints();
    }
    void AfterDrawPoints() override
    {
        if (Canvas) Canvas->Note("After");
        TTestSeries::AfterDrawPoints();
    }
};

// Keeps the stages in the order they arrive, so a test sees both which ones came and how often.
class TSeriesStageTool : public TZebCustomTool {
    TV_CLASS(TSeriesStageTool, TZebCustomTool)
public:
    using TZebCustomTool::TZebCustomTool;
    std::vector<int> Stages;
    void SeriesDrawStage(TChartSeries*, TSeriesDrawStage stage) override { Stages.push_back(stage); }
};

}  // namespace

TV_PUBLISHED(TSeriesStageTool) {}

// Sets up a flat chart with one series on a logging canvas. A test fills the series, calls Show()
// to put a range on its independent axis, and then asks for the visible range or draws and reads
// the log.
class DrawLoop : public ChartCoreSuite {
protected:
    void SetUp() override
    {
        chart.SetBounds(0, 0, 500, 400);
        chart.SetView3D(false);
        canvas = new TDrawLoopCanvas(500, 400);
        chart.ReplaceCanvas(canvas);
        chart.SetChartRect({100, 20, 400, 320});  // 300 x 300 pixels
        chart.NormalizeChartRect();
        // Comes last because the new series is given the canvas made above.
        NewSeries();
    }
    // A fresh series in place of the last one.
    void NewSeries()
    {
        // The old series goes first, so the owner never holds two named "Line". Order, orientation
        // and points set on it go with it, which lets a table test start each case clean.
        if (series) series->Free();
        series = new TDrawSeries(&owner);
        series->SetName("Line");
        series->SetParentChart(&chart);
        series->Canvas = canvas;
    }
    void Fill(int count, bool descending = false)
    {
        // The order is set before the values go in, and they arrive already sorted that way. Point
        // i therefore stays at index i; in a descending list of 1001, index 0 holds 1000.
        series->OrderValueList()->SetOrder(descending ? loDescending : loAscending);
        for (int i = 0; i < count; ++i) series->AddXY(descending ? count - 1 - i : i, i);
    }
    // The independent axis at low .. high over the chart rectangle.
    TChartAxis& Show(double low, double high)
    {
        // A horizontal series has its independent values on the left axis, so MakeHorizontal()
        // must be called before this.
        TChartAxis& axis = series->YMandatory() ? *chart.BottomAxis() : *chart.LeftAxis();
        axis.ApplyRange(low, high);
        axis.ComputePixelBounds();
        axis.ComputeRange();
        return axis;
    }
    std::pair<int, int> Range()
    {
        // The two indexes are results kept in the series, so they are worked out anew before they
        // are read.
        series->FindVisibleRange();
        return {series->FirstVisibleIndex(), series->LastVisibleIndex()};
    }

    // Members are destroyed from the last to the first, so the chart goes before this owner, which
    // then frees the series and the tools made on it.
    TComponent owner{nullptr};
    TTestAxisPanel chart{nullptr};
    TDrawLoopCanvas* canvas = nullptr;
    TDrawSeries* series = nullptr;
};

TEST_F(DrawLoop, VisibleRangeTable)
{
    struct Case {
        const char* what;
        double low, high;
        bool beyond, inverted;
        int minOffset, maxOffset;
        bool horizontal;
        TChartListOrder order;
        std::pair<int, int> expected;
    };
    // what, axis low .. high, beyond, inverted, minimum and maximum offset, horizontal, order
    const Case cases[] = {
        {"edges on points", 700, 1000, true, false, 0, 0, false, loAscending, {700, 1000}},
        {"edges between points keep the one beyond", 700.5, 999.5, true, false, 0, 0, false, loAscending, {701, 1000}},
        {"edges between points without it", 700.5, 999.5, false, false, 0, 0, false, loAscending, {701, 999}},
        {"all left", 2000, 3000, true, false, 0, 0, false, loAscending, {-1, -1}},
        {"all right", -500, -100, true, false, 0, 0, false, loAscending, {0, 0}},
        {"all right without the one beyond", -500, -100, false, false, 0, 0, false, loAscending, {0, 0}},
        {"unordered list", 700, 1000, true, false, 0, 0, false, loNone, {0, 1000}},
        {"inverted axis", 700, 1000, true, true, 0, 0, false, loAscending, {700, 1000}},
        {"offsets move both edges in by pixels", 700, 1000, true, false, 10, 5, false, loAscending, {709, 996}},
        {"offsets on an inverted axis", 700, 1000, true, true, 10, 5, false, loAscending, {691, 1000}},
        {"offsets at the ends of an int", 700, 1000, true, false, INT_MAX, -INT_MAX, false, loAscending, {-1, -1}},
        {"offsets at the other ends", 700, 1000, true, false, INT_MIN, INT_MAX, false, loAscending, {0, 0}},
        {"horizontal series on the left axis", 700.5, 999.5, true, false, 0, 0, true, loAscending, {701, 1000}},
        {"offsets on the left axis, the minimum's at the bottom", 700, 1000, true, false, 10, 5, true, loAscending, {710, 995}},
        {"offsets on an inverted left axis", 700, 1000, true, true, 10, 5, true, loAscending, {690, 1000}},
        {"descending list from its first point", 700, 1000, true, false, 0, 0, false, loDescending, {0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewSeries();
        if (c.horizontal) series->MakeHorizontal();
        // Point 0 of the descending list holds 1000 and is inside at once, so the range starts
        // there. The values under 700 that follow do not end it, which is why the last index is
        // 1000.
        Fill(1001, c.order == loDescending);
        // Fill() knows only the two sorted orders, so the unordered case is set here, after the
        // points are in. Its range is then the whole list.
        series->OrderValueList()->SetOrder(c.order);
        series->SetDrawBeyondLastVisible(c.beyond);
        TChartAxis& axis = Show(c.low, c.high);
        axis.SetInverted(c.inverted);
        axis.SetMinimumOffset(c.minOffset);
        axis.SetMaximumOffset(c.maxOffset);
        EXPECT_EQ(Range(), c.expected);
    }
}

TEST_F(DrawLoop, EmptySeriesHasNoRange)
{
    Show(0, 10);
    // The same pair as when all points lie below the axis: -1 stands for nothing to draw.
    EXPECT_EQ(Range(), std::make_pair(-1, -1));
}

// Random ordered columns with runs of equal values, bounds on, between and beyond the values, a
// lowest above the highest: the bisection gives the walk's answer every time, and so does the
// search out of a guessed lower end (anywhere in an ascending column, or past its end).
TEST_F(DrawLoop, BisectionAgreesWithWalk)
{
    // A fixed seed, so a round that fails comes back on the next run.
    std::mt19937 random(21);
    // Gives 0 to n - 1, so n has to be at least 1.
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 20000; ++round) {
        // From 0 to 11 values, so the empty column is among the cases.
        const int n = pick(12);
        std::vector<double> values;
        double v = pick(5) - 2;
        for (int i = 0; i < n; ++i) values.push_back(v += pick(3));  // steps of 0, 1, 2
        const bool descending = pick(2);
        if (descending) std::reverse(values.begin(), values.end());
        // Bounds from -4 to 10.5 in halves, so they fall on whole values as well as between them.
        // The two are drawn apart from each other, which is how the lowest can come out above the
        // highest.
        const double lowest = pick(30) / 2.0 - 4, highest = pick(30) / 2.0 - 4;
        const bool beyond = pick(2);
        // Here -1 means no guess. It is always so for a descending column and in a third of the
        // ascending rounds; otherwise the guess runs from 0 to n + 1, past the last index.
        const int near = descending || pick(3) == 0 ? -1 : pick(n + 2);
        const TVisibleRange fast = OrderedVisibleRange(values, descending, lowest, highest, beyond, near);
        const TVisibleRange walk = WalkVisibleRange(values, lowest, highest, beyond);
        ASSERT_EQ(std::make_pair(fast.First, fast.Last), std::make_pair(walk.First, walk.Last))
            << "round " << round << " n " << n << " lowest " << lowest << " highest " << highest << " near " << near;
    }
}

// The same through a chart: random axis ranges, offsets and inversions on both orientations; the
// walk is handed the values at the edge pixels the drawing loop looks at.
TEST_F(DrawLoop, SeriesRangeAgreesWithWalk)
{
    std::mt19937 random(5);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        NewSeries();
        const bool horizontal = pick(2), descending = pick(2);
        if (horizontal) series->MakeHorizontal();
        series->OrderValueList()->SetOrder(descending ? loDescending : loAscending);
        std::vector<double> values;
        double v = pick(50);
        for (int i = 0; i < 200; ++i) values.push_back(v += pick(3));
        if (descending) std::reverse(values.begin(), values.end());
        // The ordered values go into the column the series sorts by, y for a horizontal series,
        // and the other column is all 0.
        for (double x : values) series->AddXY(horizontal ? 0 : x, horizontal ? x : 0);
        series->SetDrawBeyondLastVisible(pick(2));
        const double low = pick(400) - 20;
        // The span is 1 to 200 units on 300 pixels, so edges often fall between two values, and a
        // low edge from -20 to 379 can also miss the points altogether.
        TChartAxis& axis = Show(low, low + 1 + pick(200));
        axis.SetInverted(pick(2));
        const bool offset = pick(2);
        axis.SetMinimumOffset(offset ? pick(20) : 0);
        axis.SetMaximumOffset(offset ? pick(20) : 0);
        const TRect& r = chart.ChartRect();
        // Read back from the axis, because a round that chose offsets may still have drawn 0 for
        // both and then counts as having none.
        const bool offsets = axis.MinimumOffset() || axis.MaximumOffset();
        int lowPixel, highPixel;
        if (!horizontal) {
            lowPixel = axis.Inverted() ? r.Right : r.Left;
            highPixel = axis.Inverted() ? r.Left : r.Right;
            // With either offset set, both edges also move out by one pixel. Offsets of 10 and 0
            // move the low edge in by 9 and the high edge out by 1.
            if (offsets) lowPixel += axis.MinimumOffset() - 1, highPixel -= axis.MaximumOffset() - 1;
        } else {
            lowPixel = axis.Inverted() ? r.Top : r.Bottom;
            highPixel = axis.Inverted() ? r.Bottom : r.Top;
            // Pixels grow downwards, so the low edge at the bottom moves in by subtracting. The
            // one pixel of the other orientation is not applied here.
            if (offsets) lowPixel -= axis.MinimumOffset(), highPixel += axis.MaximumOffset();
        }
        const TVisibleRange walk = WalkVisibleRange(values, axis.PixelToValue(lowPixel), axis.PixelToValue(highPixel),
                                                    series->DrawBeyondLastVisible());
        ASSERT_EQ(Range(), std::make_pair(walk.First, walk.Last)) << "round " << round;
    }
}

TEST_F(DrawLoop, InvertedAxisDrawsLastToFirst)
{
    Fill(10);
    TChartAxis& axis = Show(6, 9);
    series->FindVisibleRange();
    series->DrawVisiblePoints();
    EXPECT_EQ(series->Drawn, (std::vector<int>{6, 7, 8, 9}));
    // The visible range is not searched again, so the indexes stay 6 to 9 and only the order of
    // drawing turns round.
    axis.SetInverted(true);
    series->Drawn.clear();
    series->DrawVisiblePoints();
    EXPECT_EQ(series->Drawn, (std::vector<int>{9, 8, 7, 6}));
    // First and last follow the order of drawing, so the first drawn is the higher index here.
    EXPECT_EQ(series->FirstDrawnIndex(), 9);
    EXPECT_EQ(series->LastDrawnIndex(), 6);
    // The 3-D view from the other side turns it round again; an explicit order is walked backwards.
    chart.PointOrderMirrored = true;
    series->Order = {7, 6, 9};
    series->Drawn.clear();
    series->DrawVisiblePoints();
    // Inverted and mirrored cancel out, so the explicit order is walked as it was given.
    EXPECT_EQ(series->Drawn, (std::vector<int>{7, 6, 9}));
    axis.SetInverted(false);
    series->Drawn.clear();
    series->DrawVisiblePoints();
    // Only the mirroring is left, so the same list is walked from its end.
    EXPECT_EQ(series->Drawn, (std::vector<int>{9, 6, 7}));
    EXPECT_FALSE(series->IsStackOrderForward(0));
}

TEST_F(DrawLoop, SeriesDrawsInsideClipAndElements)
{
    Fill(10);
    Show(6, 8);
    // The upper edge lies exactly on point 8, so there is none beyond it to add and 9 is not
    // drawn.
    series->SetDrawBeyondLastVisible(true);
    canvas->SetRecordElements(true);
    auto* tool = new TSeriesStageTool(&owner);
    tool->SetParentChart(&chart);
    int before = 0, after = 0;
    series->SetBeforeDrawValues([&](TObject*) { ++before; });
    series->SetAfterDrawValues([&](TObject*) { ++after; });
    canvas->ClearLog();
    series->DrawInChart();
    // The clip is the chart rectangle with one more pixel above and below, 19 to 321. The hook
    // before the points runs inside it and the one after them runs once it is gone, but both are
    // within the series' element.
    EXPECT_EQ(canvas->LogText(),
              "ClipToBox(100,19,400,321,0,0)\nBegin(Line)\nBefore\n"
              "Begin(6)\nPoint(6)\nEnd()\nBegin(7)\nPoint(7)\nEnd()\nBegin(8)\nPoint(8)\nEnd()\n"
              "RemoveClip()\nAfter\nEnd()\n");
    // One call for each of the two stages, not one for each point.
    EXPECT_EQ(tool->Stages, (std::vector<int>{1, 4}));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // Nothing in view: no hooks, no element, no clip.
    Show(20, 30);
    canvas->ClearLog();
    series->DrawInChart();
    EXPECT_EQ(canvas->LogText(), "");
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(tool->Stages.size(), 2u);
}

TEST_F(DrawLoop, ThrowingPointLeavesNoElementOrClipOpen)
{
    Fill(10);
    Show(6, 8);
    canvas->SetRecordElements(true);
    // Point 6 is drawn in full. Point 7 throws with its own element, the series' element and the
    // clip open, and all three have to be closed on the way out.
    series->ThrowAt = 7;
    canvas->ClearLog();
    EXPECT_THROW(series->DrawInChart(), std::runtime_error);
    EXPECT_EQ(canvas->Calls("Begin").size(), canvas->Calls("End").size());
    EXPECT_EQ(canvas->Calls("RemoveClip").size(), 1u);
}

TEST_F(DrawLoop, PointElementsCarryVisualAndHookReplacesDrawPoint)
{
    Fill(10);
    Show(2, 3);
    canvas->SetRecordElements(true);
    TZebTransform grow;
    series->ElementTransform = &grow;
    auto* visual = new TSeriesVisual(nullptr);
    // Gives each point a visual of its own from the template, and it is these that the point
    // elements name as owner.
    series->Visuals().SetTemplate(visual);
    std::vector<int> hooked;
    chart.DrawPointHook = [&](TChartSeries& s, int index) {
        EXPECT_EQ(&s, series);
        hooked.push_back(index);
    };
    series->DrawInChart();
    EXPECT_EQ(hooked, (std::vector<int>{2, 3}));
    // With the hook set DrawPoint() is not called at all, so the series has noted nothing.
    EXPECT_TRUE(series->Drawn.empty());
    EXPECT_EQ(canvas->LastOwner, series->Visuals().VisualAt(3));
    EXPECT_NE(canvas->LastOwner, nullptr);
    // The transform belongs to the series' element alone; on the points as well it would be
    // applied twice.
    EXPECT_EQ(canvas->LastTransform, nullptr);
    // The series' own element carries the animation's transform.
    canvas->ClearLog();
    series->BeginCanvasElement();
    EXPECT_EQ(canvas->LastTransform, &grow);
    EXPECT_EQ(canvas->LastOwner, series);
    // A template switched off keeps the points out of elements.
    visual->SetEnabled(false);
    canvas->ClearLog();
    // Called directly and not through DrawInChart(), which would begin the series' own element and
    // leave a Begin in the log.
    series->DrawVisiblePoints();
    EXPECT_TRUE(canvas->Calls("Begin").empty());
    // The template is taken off before it is freed, and the transform below is cleared because the
    // series outlives that local.
    series->Visuals().SetTemplate(nullptr);
    visual->Free();
    series->ElementTransform = nullptr;
}

TEST_F(DrawLoop, ScreenPositions)
{
    series->AddXY(750, 50);
    series->AddXY(1000, 100);
    series->AddXY(1001, 0);
    Show(700, 1000);
    // Show() sets only the series' independent axis, so the left one goes through the same three
    // calls by hand.
    TChartAxis& left = *chart.LeftAxis();
    left.ApplyRange(0, 100);
    left.ComputePixelBounds();
    left.ComputeRange();
    EXPECT_EQ(series->ValueScreenX(700), 100);
    // The left axis puts 100 units on 300 pixels, three to a unit, with 100 at the top pixel 20
    // and 0 at 320. The value 50 is therefore at 320 - 150 = 170.
    EXPECT_EQ(series->ValueScreenY(100), 20);
    EXPECT_DOUBLE_EQ(series->ValueAtScreenX(250), 850);
    EXPECT_DOUBLE_EQ(series->ValueAtScreenY(170), 50);
    int x = 0, y = 0;
    series->GetPointXY(0, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(150, 170));
    EXPECT_EQ(series->MainValueToScreen(0), 320);
    // Spans are lengths without a start: 30 units across are 30 pixels, and 10 units up are 30.
    EXPECT_EQ(series->XPixelSpan(30), 30);
    EXPECT_EQ(series->YPixelSpan(10), 30);
    EXPECT_TRUE(series->IsPointInPlot(0));
    EXPECT_TRUE(series->IsPointInPlot(1));  // on the top right corner
    // The value 1001 is one pixel past the right edge, though its y of 0 is on the axis.
    EXPECT_FALSE(series->IsPointInPlot(2));
}

TEST_F(DrawLoop, SeriesOrderFollowsDepthAxisAndRotation)
{
    struct Case {
        bool view3D, depthInverted;
        int rotation;
        bool forward;
    };
    // In the 3-D view, 345 and 270 degrees count as seen from the front and 90 as seen from
    // behind. An inverted depth axis turns the answer round, so 180 degrees with it is forward
    // again, and in the flat view it does the same.
    const Case cases[] = {
        {false, false, 345, true}, {false, true, 345, false}, {true, false, 345, true},
        {true, false, 90, false},  {true, true, 180, true},   {true, false, 270, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        chart.SetView3D(c.view3D);
        // The rotation is meant to count here, so the orthogonal view is switched off before it is
        // set.
        chart.View3DOptions()->SetOrthogonal(false);
        chart.View3DOptions()->SetRotation(c.rotation);
        chart.DepthAxis()->SetInverted(c.depthInverted);
        EXPECT_EQ(series->IsSeriesOrderForward(), c.forward);
    }
}
