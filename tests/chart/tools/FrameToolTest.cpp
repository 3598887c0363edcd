// The frame tool: the margins it takes and gives back, its passe-partout and its four mitred sides.
#include <functional>

#include "ToolFixture.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/canvas/ZebPen.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/io/ChartFile.h"
#include "chart/tools/FrameTool.h"
#include "platform/rtl/Streams.h"
#include "tests/support/Golden.h"
#include "tests/support/SourceDir.h"

namespace {

// Each test hangs a TFrameTool on the fixture's chart and judges it from outside: by the chart's
// margins, by the text the chart is saved as, by the calls a recording canvas logs, or by a
// finished picture. The helpers only read the margins and attach a tool.
class FrameToolTest : public ToolTest {
protected:
    // The order is left, top, right, bottom, the same as the indices 0 to 3 of SetMargin, so
    // values set in a loop can be compared directly.
    std::array<int, 4> Margins() const
    {
        return {chart.MarginLeft(), chart.MarginTop(), chart.MarginRight(), chart.MarginBottom()};
    }
    // The form is the owner, so a test may leave the tool alone. Attaching it is what replaces the
    // chart's margins, so a test that needs margins of its own must set them before calling this.
    TFrameTool& NewFrame()
    {
        auto& tool = *new TFrameTool(form.get());
        tool.SetParentChart(&chart);
        return tool;
    }
};

TEST_F(FrameToolTest, TheMarginsMakeRoomForTheFrameAndTheBand)
{
    struct Case {
        const char* name;
        // Runs once the tool is already on the chart, so each row also shows that the margins
        // follow a later change of the tool.
        std::function<void(TFrameTool&)> set;
        TZebUnits units;
        std::array<int, 4> margins;
    };
    // The sums are frame size plus band: 16 alone, 16 + 16 = 32 with a solid brush, 20 + 5 = 25
    // with both set. A clear brush leaves the band out of the sum.
    const Case cases[] = {
        {"clear brush: the frame only", [](TFrameTool&) {}, muPixels, {16, 16, 16, 16}},
        {"solid brush: frame and band", [](TFrameTool& t) { t.Brush()->SetStyle(bsSolid); }, muPixels, {32, 32, 32, 32}},
        {"size 20, band 5",
         [](TFrameTool& t) {
             t.Brush()->SetStyle(bsSolid);
             t.SetSize(20);
             t.SetPaspartou(5);
         },
         muPixels, {25, 25, 25, 25}},
        {"ResizeChart off leaves the chart's", [](TFrameTool& t) { t.SetResizeChart(false); }, muPercent, {3, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every pass starts again from 3, 4, 3, 4 percent, set before the tool is attached. A
        // result in pixels can then only come from the tool.
        chart.SetMarginUnits(muPercent);
        for (int i = 0; i < 4; ++i) chart.SetMargin(i, i % 2 ? 4 : 3);
        // Without an owner the pointer frees the tool at the end of the pass, so the next row
        // doesn't start with two frames on the chart.
        TOwnedPtr<TFrameTool> tool(new TFrameTool(nullptr));
        tool->SetParentChart(&chart);
        c.set(*tool);
        EXPECT_EQ(chart.MarginUnits(), c.units);
        EXPECT_EQ(Margins(), c.margins);
    }
}

// Switching off, removal and freeing each give the chart the margins it had before the tool.
TEST_F(FrameToolTest, TheChartGetsItsOwnMarginsBackEachWayTheFrameGoes)
{
    // The pointer is passed by reference so that the way that frees the tool can also null it; the
    // Free at the end of the loop then skips it.
    const std::pair<const char*, std::function<void(TFrameTool*&)>> ways[] = {
        {"switched off", [](TFrameTool*& t) { t->SetActive(false); }},
        {"removed", [](TFrameTool*& t) { t->SetParentChart(nullptr); }},
        {"freed",
         [](TFrameTool*& t) {
             t->Free();
             t = nullptr;
         }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        chart.SetMarginUnits(muPixels);
        // Gives 10, 20, 30, 40: four different values, so sides restored in the wrong order would
        // show.
        for (int i = 0; i < 4; ++i) chart.SetMargin(i, 10 * (i + 1));
        TFrameTool* tool = &NewFrame();
        tool->SetSize(30);
        // Proves the frame had taken the margins over; without this, the check after the end would
        // pass for a tool that never touched them.
        EXPECT_EQ(Margins(), (std::array<int, 4>{30, 30, 30, 30}));
        end(tool);
        EXPECT_EQ(chart.MarginUnits(), muPixels);
        EXPECT_EQ(Margins(), (std::array<int, 4>{10, 20, 30, 40}));
        if (tool) tool->Free();
    }
}

// Read with its chart, the tool never saw the chart's own margins: switching off gives the usual ones.
TEST_F(FrameToolTest, AFrameReadFromAFileGivesBackTheUsualMargins)
{
    // The 50 pixels are in place before the frame comes, so they are what it replaces here. They
    // must not turn up in the chart that is read back.
    chart.SetMarginUnits(muPixels);
    for (int i = 0; i < 4; ++i) chart.SetMargin(i, 50);
    NewFrame().SetName("Frame1");
    TStringStream out;
    WriteChartStream(&chart, out, false, true);
    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    auto* back = new TChart(other.get());
    TStringStream in(out.DataString());
    ReadChartStream(back, in);
    ASSERT_EQ(back->Tools().Count(), 1);
    auto* frame = dynamic_cast<TFrameTool*>(back->Tools().GetTool(0));
    ASSERT_NE(frame, nullptr);
    // Still the frame's own size, as read. It has to be seen before the tool is switched off, or
    // the 3 percent below would prove nothing.
    EXPECT_EQ(back->MarginLeft(), 16);
    frame->SetActive(false);
    EXPECT_EQ(back->MarginUnits(), muPercent);
    EXPECT_EQ(back->MarginLeft(), 3);
    EXPECT_EQ(back->MarginTop(), 4);
}

TEST_F(FrameToolTest, OnlyAUsersPictureIsStoredWithTheChart)
{
    auto& tool = NewFrame();
    tool.SetName("Frame1");
    // Saves the chart afresh on each call, so the text reflects the style set just before.
    auto text = [&] {
        TStringStream out;
        WriteChartStream(&chart, out, false, true);
        return out.DataString();
    };
    for (int style = 1; style <= 7; ++style) {
        tool.SetStyle(style);
        EXPECT_EQ(text().find("Frame.Data"), String::npos) << style;
    }
    // A height of 40 is what identifies this picture again after the round trip.
    TBitmap own(4, 40);
    tool.Frame()->SetGraphic(&own);
    // Style 0 is set after the picture and must leave it in place, since the picture is expected
    // both in the saved text and in the chart read from it.
    tool.SetStyle(0);
    const String stored = text();
    EXPECT_NE(stored.find("Frame.Data"), String::npos);
    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    auto* back = new TChart(other.get());
    TStringStream in(stored);
    ReadChartStream(back, in);
    auto* frame = dynamic_cast<TFrameTool*>(back->Tools().GetTool(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Style(), 0);
    ASSERT_TRUE(frame->Frame()->HasGraphic());
    EXPECT_EQ(frame->Frame()->Graphic()->Height(), 40);
}

TEST_F(FrameToolTest, EveryBuiltInStripIsAVerticalStrip)
{
    auto& tool = NewFrame();
    for (int style = 1; style <= 7; ++style) {
        tool.SetStyle(style);
        ASSERT_TRUE(tool.Frame()->HasGraphic()) << style;
        EXPECT_GT(tool.Frame()->Graphic()->Height(), tool.Frame()->Graphic()->Width()) << style;
    }
}

TEST_F(FrameToolTest, TheStripIsCutIntoFourSidesAndTheBandFillsInside)
{
    auto& tool = NewFrame();
    tool.Brush()->SetStyle(bsSolid);
    tool.Brush()->SetBackColor(clYellow);
    const TRecordingCanvas& canvas = Record();
    // On 400 by 300 with a frame of 16, the right side starts at 400 - 16 = 384 and the bottom at
    // 300 - 16 = 284. Each side runs the full length, so they overlap in the corners. The whole
    // list is compared, so the order left, right, top, bottom counts too.
    EXPECT_EQ(canvas.Calls("StretchGraphic"),
              (std::vector<std::string>{"StretchGraphic(0,0,16,300)", "StretchGraphic(384,0,400,300)",
                                        "StretchGraphic(0,0,400,16)", "StretchGraphic(0,284,400,300)"}));
    // The band lies between 16 and 32 from each edge, so its inner limits are 384 - 16 = 368 and
    // 284 - 16 = 268. These are looked up one by one, in whatever order they were drawn.
    for (const char* band : {"FillRectangle(16,16,384,32)", "FillRectangle(16,268,384,284)",
                              "FillRectangle(16,16,32,284)", "FillRectangle(368,16,384,284)"})
        EXPECT_TRUE(Logged(canvas, band)) << band << "\n" << canvas.LogText();
    // The outline starts one pixel inside the band, at 32 - 1 = 31, and ends on the band's inner
    // edge at 368 and 268.
    EXPECT_TRUE(Logged(canvas, "Rectangle(31,31,368,268)")) << canvas.LogText();
}

// A frame without a strip leaves the sides out and still draws its band.
TEST_F(FrameToolTest, WithoutAStripOnlyTheBandIsDrawn)
{
    auto& tool = NewFrame();
    tool.Brush()->SetStyle(bsSolid);
    // The values just below and just above the built-in styles 1 to 7.
    for (const int style : {0, 8}) {
        SCOPED_TRACE(style);
        tool.Frame()->SetGraphic(nullptr);
        tool.SetStyle(style);
        const TRecordingCanvas& canvas = Record();
        EXPECT_TRUE(canvas.Calls("StretchGraphic").empty());
        // The band still starts at 16: the frame keeps its width even with no strip to draw there.
        EXPECT_TRUE(Logged(canvas, "FillRectangle(16,16,384,32)")) << canvas.LogText();
    }
}

TEST_F(FrameToolTest, EachFrameAsUsersSeeIt)
{
    chart.SetView3D(false);
    auto& tool = NewFrame();
    tool.SetSize(24);
    tool.Brush()->SetStyle(bsSolid);
    tool.Brush()->SetBackColor(static_cast<TColor>(0xE0F0F0));
    tool.SetPaspartou(10);
    // One golden picture for each style, "frame1" to "frame7", all with a frame of 24 and a band
    // of 10.
    for (int style = 1; style <= 7; ++style) {
        tool.SetStyle(style);
        const std::unique_ptr<TBitmap> picture(chart.MakeBitmap(chart.Color(), chart.GetPanelRect(), pf24bit));
        testsupport::ExpectMatchesGolden(*picture, TV_SOURCE_DIR + "/tests/chart/tools/golden",
                                         "frame" + std::to_string(style));
    }
}

}  // namespace
