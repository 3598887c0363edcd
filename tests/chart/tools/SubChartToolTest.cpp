// Charts inside a chart: where a new one sits, dragging and resizing with the mouse, the host's
// mouse, keys and drags reaching the inner chart, the inner charts through a stream (a damaged one
// too), printing scaled onto a metafile, and a picture of two inner charts.
#include <cstring>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/Legend.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisScrollBarTool.h"
#include "chart/tools/MagnifyTool.h"
#include "chart/tools/ScrollPagerTool.h"
#include "chart/tools/SubChartTool.h"
#include "platform/classes/Filer.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/Streams.h"

namespace {

// Counts what reaches an inner chart through its own events.
class TInnerLog : public TObject {
public:
    void Down(TObject*, TMouseButton, TShiftState, int x, int y) { log.push_back("down " + xy(x, y)); }
    void Move(TObject*, TShiftState, int x, int y) { log.push_back("move " + xy(x, y)); }
    void Up(TObject*, TMouseButton, TShiftState, int x, int y) { log.push_back("up " + xy(x, y)); }
    void Key(TObject*, Word& key, TShiftState) { log.push_back("key " + std::to_string(key)); }
    // Accepts a drag so that a drop can follow, and logs nothing, which lets a test compare the
    // log with the drops alone.
    void Over(TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; }
    void Drop(TObject*, TObject*, int x, int y) { log.push_back("drop " + xy(x, y)); }
    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string> log;
};

// Fixture with a tool for inner charts on the host and a log that an inner chart's events can be
// wired to.
class SubChartTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
    }
    // Hands back the chart it was given, so a test can create an inner chart and wire it in one
    // expression.
    TInnerChart& Listened(TInnerChart& inner)
    {
        inner.SetOnMouseDown(TMouseEvent(&events, &TInnerLog::Down));
        inner.SetOnMouseMove(TMouseMoveEvent(&events, &TInnerLog::Move));
        inner.SetOnMouseUp(TMouseEvent(&events, &TInnerLog::Up));
        inner.SetOnKeyDown(TKeyEvent(&events, &TInnerLog::Key));
        inner.SetOnDragOver(TDragOverEvent(&events, &TInnerLog::Over));
        inner.SetOnDragDrop(TDragDropEvent(&events, &TInnerLog::Drop));
        return inner;
    }
    // Gives edges instead of sizes: 50, 50, 200, 150 is a box 150 wide and 100 high at (50, 50).
    static TRect Bounds(TSubChart& item) { return {item.Left(), item.Top(), item.Left() + item.Width(), item.Top() + item.Height()}; }

    TSubChartTool& tool = *new TSubChartTool(form.get());
    TInnerLog events;
};

TEST_F(SubChartTest, ANewInnerChartSitsAtFiftyFiftyInOneHundredFiftyByOneHundred)
{
    TOwnedPtr<TSubChartTool> free(new TSubChartTool(nullptr));
    TInnerChart& inner = *free->Charts()->AddSubChart("Inner");
    EXPECT_EQ(inner.Name(), "Inner");
    EXPECT_EQ(Bounds(*free->Charts()->GetSubChart(0)), (TRect{50, 50, 200, 150}));
    EXPECT_FALSE(inner.Legend()->Visible());
    EXPECT_FALSE(inner.Title()->Visible());
    EXPECT_EQ(inner.Color(), clNone);
    // The parent component is the tool and not a host chart, which this tool does not even have.
    EXPECT_EQ(inner.GetParentComponent(), free.get());

    // Before its chart exists an item keeps a rectangle: Left moves it and keeps its size.
    free->SetLoading();
    auto* item = static_cast<TSubChart*>(free->Charts()->Add());
    EXPECT_FALSE(item->HasChart());
    item->SetLeft(70);
    item->SetHeight(40);
    // Moving Left from 50 to 70 takes the right edge from 200 to 220, and a height of 40 puts the
    // bottom at 50 + 40 = 90.
    EXPECT_EQ(item->StoredRect(), (TRect{70, 50, 220, 90}));
    // The end of loading must carry the stored rectangle over to the item's chart, so both
    // settings made beforehand survive.
    free->Loaded();
    EXPECT_EQ(Bounds(*item), (TRect{70, 50, 220, 90}));
}

TEST_F(SubChartTest, ACopiedChartBringsItsSeriesWithoutPoints)
{
    auto& series = *new TToolSeries(form.get());
    series.InsertXY(1, 2);
    series.SetParentChart(&chart);
    chart.Title()->SetText("copied title");
    TInnerChart& inner = *tool.Charts()->AddSubChartCopy(&chart);
    ASSERT_EQ(inner.NumSeries(), 1);
    // The source series has one point, so a count of 0 shows that the points were left behind and
    // not that there were none to copy.
    EXPECT_EQ(inner.GetSeriesAt(0)->Count(), 0);
    EXPECT_EQ(inner.Title()->Text(), "copied title");
    EXPECT_EQ(Bounds(*tool.Charts()->GetSubChart(0)), (TRect{50, 50, 200, 150}));
}

TEST_F(SubChartTest, DraggedByItsInsideWithoutItsOwnMouseEvents)
{
    TSubChart& item = *static_cast<TSubChart*>(tool.Charts()->Add());
    Listened(*item.Chart());
    item.SetAllowDrag(true);
    int dragging = 0, dragged = 0;
    // Event handlers here are an object and one of its methods, hence a small class derived from
    // TObject. Both counters must be pointed at their variable before the first event.
    struct TCount : TObject {
        int* n;
        void Hit(TObject*) { ++*n; }
    } onDragging, onDragged;
    onDragging.n = &dragging;
    onDragged.n = &dragged;
    item.SetOnDragging(TNotifyEvent(&onDragging, &TCount::Hit));
    item.SetOnDragged(TNotifyEvent(&onDragged, &TCount::Hit));
    testkit::MouseDown(chart, mbLeft, 100, 80);
    testkit::MouseMove(chart, 130, 100);
    testkit::MouseMove(chart, 140, 110);
    testkit::MouseUp(chart, mbLeft, 140, 110);
    // The pointer goes from (100, 80) to (140, 110), so the box moves by 40 and 30 with its size
    // unchanged. Two moves give two dragging events, and the release gives the single dragged
    // event.
    EXPECT_EQ(Bounds(item), (TRect{90, 80, 240, 180}));
    EXPECT_EQ(dragging, 2);
    EXPECT_EQ(dragged, 1);
    // The inner chart has handlers for its mouse events, yet the drag uses the press, moves and
    // release up, and none of them gets through.
    EXPECT_TRUE(events.log.empty());
    EXPECT_FALSE(item.Dragging());
}

TEST_F(SubChartTest, ResizedFromItsEdgesKeepingThreePixels)
{
    TSubChart& item = *static_cast<TSubChart*>(tool.Charts()->Add());
    item.SetAllowResize(true);
    struct Case {
        TPoint grab, to;
        TRect expected;
    };
    // The cases build on each other: a grab point lies on the box that the case before left, so
    // their order cannot change. The third stops the top at 190 - 3 = 187 and the fourth stops the
    // left side at 300 - 3 = 297.
    const Case cases[] = {
        {{200, 100}, {260, 100}, {50, 50, 260, 150}},    // right edge
        {{260, 150}, {300, 190}, {50, 50, 300, 190}},    // bottom-right corner
        {{150, 50}, {150, 400}, {50, 187, 300, 190}},    // top edge past the bottom: 3 pixels stay
        {{50, 188}, {400, 188}, {297, 187, 300, 190}},   // top-left corner (the box is 3 high) past the right
    };
    for (const Case& c : cases) {
        // Confirms that the point really grabs an edge, so a box that then keeps its old size can
        // be told from a press that missed.
        EXPECT_NE(item.EdgeAt(c.grab.X, c.grab.Y), TBoxGrip::None) << c.grab.X << "," << c.grab.Y;
        testkit::MouseDown(chart, mbLeft, c.grab.X, c.grab.Y);
        testkit::MouseMove(chart, c.to.X, c.to.Y);
        testkit::MouseUp(chart, mbLeft, c.to.X, c.to.Y);
        EXPECT_EQ(Bounds(item), c.expected);
    }
    // Hovering an edge shows its sizing cursor on the host.
    testkit::MouseMove(chart, 298, 189);
    EXPECT_EQ(chart.Cursor(), crSizeNWSE);
}

TEST_F(SubChartTest, MouseKeysAndDragsReachTheInnerChartInHostCoordinates)
{
    TInnerChart& inner = Listened(*tool.Charts()->AddSubChart("Inner"));
    testkit::MouseDown(chart, mbRight, 120, 90);
    testkit::MouseUp(chart, mbRight, 120, 90);
    testkit::MouseMove(chart, 20, 20);  // outside: not passed on
    Word key = 'A';
    tool.HandleKey(tkkDown, key, {}, 0);
    ASSERT_GE(events.log.size(), 3u);
    // The coordinates are the host's: a press at (120, 90) is reported as such, not as (70, 40)
    // from the inner chart's corner.
    EXPECT_EQ(events.log[0], "down 120,90");
    EXPECT_EQ(events.log[1], "up 120,90");
    EXPECT_EQ(events.log.back(), "key 65");

    // A panel dropped onto the inner chart reaches it; one dropped beside it does not.
    events.log.clear();
    auto& source = *new TPanel(form.get());
    source.SetParent(form.get());
    source.SetBounds(410, 10, 80, 80);
    source.SetDragMode(dmAutomatic);
    // The host accepts the drag as well, so the second drop, beside the inner chart, is not absent
    // from the log merely because the drag was refused there.
    chart.SetOnDragOver(TDragOverEvent(&events, &TInnerLog::Over));
    for (TPoint at : {TPoint{100, 100}, TPoint{300, 250}}) {
        testkit::MouseDown(source, mbLeft, 10, 10);
        // The mouse calls go to the panel, so host positions are made relative to its corner at
        // (410, 10): (100, 100) becomes (-310, 90).
        testkit::MouseMove(source, at.X - 410, at.Y - 10);
        testkit::MouseUp(source, mbLeft, at.X - 410, at.Y - 10);
    }
    EXPECT_EQ(events.log, (std::vector<std::string>{"drop 100,100"}));
    (void)inner;
}

// Writes tool and reads it back into target.
void RoundTrip(TSubChartTool& tool, TSubChartTool& target, const std::function<void(TMemoryStream&)>& damage = {})
{
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    // Damage is done to the finished bytes, between writing and reading, and the stream is rewound
    // afterwards whatever position the callback left it in.
    if (damage) damage(stream);
    stream.Seek(0, soBeginning);
    ReadComponentFromStream(stream, &target);
}

TEST_F(SubChartTest, InnerChartsTravelAsBinaryComponentStreams)
{
    TInnerChart& first = *tool.Charts()->AddSubChart("First");
    first.Title()->SetVisible(true);
    first.Title()->SetText("first title");
    first.SetColor(clYellow);
    TSubChart& second = *static_cast<TSubChart*>(tool.Charts()->Add());
    second.SetLeft(220);
    second.SetAllowDrag(true);
    second.Chart()->SetColor(clAqua);

    // The target already has an item: its chart waits until loading ends and goes then.
    TOwnedPtr<TSubChartTool> copy(new TSubChartTool(nullptr));
    copy->Charts()->AddSubChart("Old");
    RoundTrip(tool, *copy);
    // The old item must be replaced and not added to: two items were written, so a count of 3
    // would mean that it survived the load.
    ASSERT_EQ(copy->Charts()->Count(), 2);
    EXPECT_EQ(copy->PendingCount(), 0);
    TSubChart& a = *copy->Charts()->GetSubChart(0);
    TSubChart& b = *copy->Charts()->GetSubChart(1);
    EXPECT_EQ(a.Chart()->Title()->Text(), "first title");
    EXPECT_EQ(a.Chart()->Color(), clYellow);
    // A loaded inner chart has to point back to its new item in the target, not to the one it was
    // written from.
    EXPECT_EQ(a.Chart()->SubChart(), &a);
    EXPECT_EQ(Bounds(b), (TRect{220, 50, 370, 150}));
    EXPECT_TRUE(b.AllowDrag());
    EXPECT_EQ(b.Chart()->Color(), clAqua);
    EXPECT_TRUE(copy->LoadErrors().empty());
}

TEST_F(SubChartTest, ADamagedInnerChartIsLeftOutAndTheRestLoads)
{
    tool.Charts()->AddSubChart("First")->SetColor(clYellow);
    tool.Charts()->AddSubChart("Second")->SetColor(clAqua);
    TOwnedPtr<TSubChartTool> copy(new TSubChartTool(nullptr));
    // The first inner stream loses its signature.
    RoundTrip(tool, *copy, [](TMemoryStream& stream) {
        auto* bytes = reinterpret_cast<char*>(stream.Memory());
        // Built with an explicit length because the binary stream may hold zero bytes, at which a
        // plain C string would end.
        const std::string all(bytes, static_cast<std::size_t>(stream.Size()));
        // The 4 is the position to start from. It passes over the first four bytes, where the
        // tool's own stream has its signature, so that the next one found belongs to the first
        // inner chart.
        const std::size_t inner = all.find("TPF0", 4);
        ASSERT_NE(inner, std::string::npos);
        // Overwrites four bytes with four others and no terminator, so the stream keeps its length
        // and what follows stays where it was.
        std::memcpy(bytes + inner, "XXXX", 4);
    });
    // The item of the damaged chart is kept with a chart in the default place and without the
    // yellow, so the second one keeps its index. The error names the damaged one by that index.
    ASSERT_EQ(copy->Charts()->Count(), 2);
    ASSERT_EQ(copy->LoadErrors().size(), 1u);
    EXPECT_NE(copy->LoadErrors()[0].find("inner chart 0"), std::string::npos) << copy->LoadErrors()[0];
    EXPECT_NE(copy->Charts()->GetSubChart(0)->Chart()->Color(), clYellow);
    EXPECT_EQ(copy->Charts()->GetSubChart(1)->Chart()->Color(), clAqua);
    EXPECT_EQ(Bounds(*copy->Charts()->GetSubChart(0)), (TRect{50, 50, 200, 150}));
}

TEST_F(SubChartTest, PrintingOntoAMetafileScalesTheInnerRectangle)
{
    TSubChart& item = *static_cast<TSubChart*>(tool.Charts()->Add());
    item.SetLeft(100);
    item.SetTop(60);
    TOwnedPtr<TMetafile> metafile(new TMetafile);
    metafile->SetWidth(800);
    metafile->SetHeight(900);
    std::vector<TRect> drawn;
    struct TProbe : TObject {
        TSubChartTool* tool;
        std::vector<TRect>* drawn;
        // Asks for the rectangle while the chart is still drawing, because the print scale applies
        // just then. The last check of the test shows the plain rectangle again once printing is
        // over.
        void After(TObject*) { drawn->push_back(tool->DrawRect(*tool->Charts()->GetSubChart(0))); }
    } probe;
    probe.tool = &tool;
    probe.drawn = &drawn;
    chart.SetOnAfterDraw(TNotifyEvent(&probe, &TProbe::After));
    {
        // The metafile canvas gets its own scope since its destruction is what completes the
        // recording into the metafile.
        TMetafileCanvas canvas(metafile.get(), nullptr);
        chart.PrintToCanvas(&canvas, {0, 0, 800, 900});
    }
    // The host is 400 x 300: twice as wide, three times as high.
    ASSERT_FALSE(drawn.empty());
    // Left and right double, 100 to 200 and 250 to 500; top and bottom triple, 60 to 180 and 160
    // to 480. The last entry is taken because the event may come more than once.
    EXPECT_EQ(drawn.back(), (TRect{200, 180, 500, 480}));
    EXPECT_EQ(tool.DrawRect(item), (TRect{100, 60, 250, 160}));
}

TEST_F(SubChartTest, PictureOfTwoInnerCharts)
{
    chart.Title()->SetText("Host");
    for (int i = 0; i < 10; ++i) (new TToolSeries(form.get()))->SetParentChart(&chart);
    TInnerChart& left = *tool.Charts()->AddSubChart("Left");
    left.Title()->SetVisible(true);
    left.Title()->SetText("left inner");
    left.SetColor(clYellow);
    TInnerChart& right = *tool.Charts()->AddSubChart("Right");
    right.SetBounds(220, 120, 150, 120);
    right.Title()->SetVisible(true);
    right.Title()->SetText("right inner");
    right.SetColor(clAqua);
    TRecordingCanvas& canvas = Record();
    const char* dir = std::getenv("TV_LOOK_DIR");
    // Without the environment variable the picture goes to the test's temporary directory.
    canvas.SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "chart-two-subcharts.png");
    TBitmap& picture = canvas.Bitmap();
    // Both samples lie 10 pixels in from a bottom corner, clear of the titles at the top: the left
    // chart ends at 150 in height, the right one at (370, 240).
    EXPECT_EQ(picture.Canvas()->Pixels(60, 140), clYellow);
    EXPECT_EQ(picture.Canvas()->Pixels(360, 230), clAqua);
}

}  // namespace

namespace {

// Mend: an inner chart kept the host canvas the pointer last met it on; once the host changed
// canvas (or drew a picture) the next frame drew through the freed one.
TEST_F(SubChartTest, InnerChartsGiveTheHostsCanvasBackAcrossCanvasChangesPicturesAndPointerMoves)
{
    auto& series = *new TLineSeries(form.get());
    for (int i = 0; i < 100; ++i) series.InsertXY(i, i % 7);
    series.SetParentChart(&chart);
    auto& bar = *new TAxisScrollBarTool(form.get());
    bar.SetParentChart(&chart);
    bar.SetAxis(chart.BottomAxis());
    TInnerChart& inner = *tool.Charts()->AddSubChart("Inner");
    inner.SetBounds(20, 20, 120, 80);
    inner.SetColor(clYellow);
    auto& pager = *new TScrollPagerTool(form.get());
    pager.SetParentChart(&chart);
    auto& lens = *new TMagnifyTool(form.get());
    lens.SetParentChart(&chart);
    lens.SetFollowMouse(true);
    Frame();
    const auto centre = [](const TRect& r) { return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; };
    // The list names both classes twice, so the switch is made in both directions and an inner
    // chart meets a canvas class again after its earlier canvas was replaced.
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas", "TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        chart.SetCanvasClassName(canvasClass);
        Frame();
        // Over the bar's arrows (drawn over the frame's buffer), then over each inner chart.
        for (TPoint at : {centre(bar.DecreaseRect()), centre(bar.IncreaseRect()), TPoint{60, 60},
                          centre(Bounds(*pager.SubChartTool()->Charts()->GetSubChart(0))), TPoint{300, 100}})
            testkit::MouseMove(chart, at.X, at.Y);
        // A key reaches the inner chart without a pointer position, so it tests the borrowed
        // canvas by another route than the moves before it.
        Word key = VK_LEFT;
        tool.HandleKey(tkkDown, key, {}, 0);
        const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
        // The inner chart starts at (20, 20), so this pixel is just inside its corner and yellow
        // if the chart was drawn into the picture.
        EXPECT_EQ(picture->Canvas()->Pixels(22, 22), clYellow) << "the inner chart is in the picture";
        // Draws the host once more after the picture, when a canvas still held from the picture
        // would be used again.
        Frame();
    }
}

}  // namespace

namespace {

// An inner chart on its own antialiased canvas, zooming under a drag while the host changes canvas
// and draws pictures and prints between the pointer's moves, then freed mid-drag: each event
// borrows the host's device of the moment and gives it back.
TEST_F(SubChartTest, ADragInAnInnerChartAcrossHostCanvasChangesPicturesAndPrints)
{
    auto& series = *new TLineSeries(form.get());
    for (int i = 0; i < 50; ++i) series.InsertXY(i, i % 7);
    series.SetParentChart(&chart);
    TInnerChart& inner = *tool.Charts()->AddSubChart("Inner");
    inner.SetBounds(20, 20, 200, 150);
    // The inner chart has a canvas class of its own, so on odd steps it differs from the class the
    // host has just been given.
    inner.SetCanvasClassName("TGDIPlusCanvas");
    auto& innerSeries = *new TLineSeries(form.get());
    for (int i = 0; i < 30; ++i) innerSeries.InsertXY(i, i % 5);
    innerSeries.SetParentChart(&inner);
    inner.SetAllowZoom(true);
    Frame();
    const char* classes[] = {"TGDIPlusCanvas", "TZebCanvas3D"};
    // The press is inside the inner chart, which covers 20 to 220 by 20 to 170, and so are all the
    // moves up to the release at (130, 110). The drag therefore stays with it throughout.
    testkit::MouseDown(chart, mbLeft, 60, 60);
    for (int step = 0; step < 6; ++step) {
        chart.SetCanvasClassName(classes[step % 2]);
        testkit::MouseMove(chart, 60 + step * 10, 60 + step * 8);
        const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect()));
        TOwnedPtr<TMetafile> metafile(new TMetafile);
        metafile->SetWidth(400);
        metafile->SetHeight(300);
        {
            TMetafileCanvas canvas(metafile.get(), nullptr);
            chart.PrintToCanvas(&canvas, {0, 0, 400, 300});
        }
        // A second move in the same step, now that a picture and a print have come between, so the
        // drag goes on with whatever canvas they left behind.
        testkit::MouseMove(chart, 62 + step * 10, 61 + step * 8);
        Frame();
    }
    testkit::MouseUp(chart, mbLeft, 130, 110);
    Frame();
    testkit::MouseDown(chart, mbLeft, 60, 60);
    testkit::MouseMove(chart, 90, 90);
    // Frees the tool with the button still down. The host must drop the drag along with it,
    // because the move and release below arrive with no inner chart to take them. The test has no
    // expectations of its own and passes by reaching its end, and tool must not be used after
    // this.
    TObject::Free(&tool);
    chart.SetCanvasClassName("TGDIPlusCanvas");
    testkit::MouseMove(chart, 100, 100);
    testkit::MouseUp(chart, mbLeft, 100, 100);
    Frame();
}

}  // namespace
