// The page number annotation: its text, its buttons and a format from a file that does not fit.
#include "ToolFixture.h"
#include "chart/core/ChartPage.h"
#include "chart/core/SeriesTypes.h"
#include "platform/classes/Filer.h"
#include "platform/rtl/Streams.h"
#include "chart/tools/PageNumTool.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class PageNumTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        for (int i = 0; i < 30; ++i) series.InsertXY(i, i);
        series.SetParentChart(&chart);
        // Thirty points at ten a page make the three pages the tests count on.
        chart.Pages()->SetMaxPointsPerPage(10);
        tool.SetParentChart(&chart);
        Frame();
    }
    // Presses the middle of a button, the mean of its three corners, which lies inside any
    // triangle. It needs all three corners, so it must not be called while the buttons are hidden
    // and their lists are empty. The flag is read before the release so that it tells of the press
    // alone, and the closing Frame lets the next call use current positions.
    void Press(const std::vector<TPoint>& triangle)
    {
        const int x = (triangle[0].X + triangle[1].X + triangle[2].X) / 3;
        const int y = (triangle[0].Y + triangle[1].Y + triangle[2].Y) / 3;
        testkit::MouseDown(chart, mbLeft, x, y);
        handled = chart.MouseHandled();
        testkit::MouseUp(chart, mbLeft, x, y);
        Frame();
    }
    TToolSeries& series = *new TToolSeries(form.get());
    TPageNumTool& tool = *new TPageNumTool(form.get());
    bool handled = false;
};

TEST_F(PageNumTest, TheTextShowsThePageAndCountThroughTheFormat)
{
    chart.Pages()->SetCurrent(2);
    EXPECT_EQ(tool.GetText(), "Page 2 of 3");
    // The page fills the first placeholder and the count the second.
    tool.SetFormat("%d/%d");
    EXPECT_EQ(tool.GetText(), "2/3");
    EXPECT_EQ(tool.TextAlignment(), taCenter);
    EXPECT_EQ(PageNumToolClass, &TPageNumTool::StaticClass());
}

TEST_F(PageNumTest, TheButtonsPageAndAnUnusableOneStillTakesThePress)
{
    // The pages go 1, 1, 2, 3, 3, 2: previous on page 1 and next on page 3 change nothing, yet
    // both presses are handled.
    Press(tool.PreviousButton());
    EXPECT_TRUE(handled);
    EXPECT_EQ(chart.Pages()->Current(), 1);
    Press(tool.NextButton());
    EXPECT_TRUE(handled);
    EXPECT_EQ(chart.Pages()->Current(), 2);
    Press(tool.NextButton());
    Press(tool.NextButton());
    EXPECT_TRUE(handled);
    EXPECT_EQ(chart.Pages()->Current(), 3);
    Press(tool.PreviousButton());
    EXPECT_EQ(chart.Pages()->Current(), 2);

    // The previous button of page 1 is filled with the disabled gradient.
    chart.Pages()->SetCurrent(1);
    const TRecordingCanvas& canvas = Record();
    EXPECT_TRUE(Logged(canvas, "Polygon"));

    tool.SetShowButtons(false);
    EXPECT_TRUE(tool.PreviousButton().empty());
    Frame();
    EXPECT_EQ(tool.GetText(), "Page 1 of 3");
}

// On page 1 the previous button is filled white to silver (unusable), the next black to silver:
// greys, the unusable one the lighter, on either canvas.
TEST_F(PageNumTest, ButtonsAreFilledWithTheirGradients)
{
    chart.Pages()->SetCurrent(1);
    const auto centre = [](const std::vector<TPoint>& t) {
        return TPoint{(t[0].X + t[1].X + t[2].X) / 3, (t[0].Y + t[1].Y + t[2].Y) / 3};
    };
    for (const char* canvasClass : {"TZebCanvas3D", "TGDIPlusCanvas"}) {
        SCOPED_TRACE(canvasClass);
        chart.SetCanvasClassName(canvasClass);
        TBitmap picture(400, 300, pf24bit);
        chart.RenderTo(picture.Canvas(), chart.GetPanelRect());
        // Read after the rendering, so the corners belong to the picture whose pixels are sampled.
        const TPoint previous = centre(tool.PreviousButton()), next = centre(tool.NextButton());
        const auto rgb = [&](TPoint p) { return static_cast<std::uint32_t>(ColorToRGB(picture.Canvas()->Pixels(p.X, p.Y))); };
        // Red is the low byte. A difference of up to 8 between neighbouring parts still counts as
        // grey, which leaves room for rounding.
        const auto grey = [](std::uint32_t c) {
            const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
            return std::abs(r - g) <= 8 && std::abs(g - b) <= 8;
        };
        EXPECT_TRUE(grey(rgb(previous))) << std::hex << rgb(previous);
        EXPECT_TRUE(grey(rgb(next))) << std::hex << rgb(next);
        // For greys one part is enough to compare. Midway from white to silver is about 223,
        // midway from black to silver 96.
        EXPECT_GT(rgb(previous) & 0xFF, rgb(next) & 0xFF);
    }
}

TEST_F(PageNumTest, AFormatFromAFileThatDoesNotFitShowsAsWritten)
{
    // Neither part fits: %s meets a page number, and the last % has nothing after it.
    tool.SetFormat("Page %s of %d%");
    TMemoryStream stream;
    WriteComponentToStream(stream, &tool);
    // Without going back to the start, the reader would begin at the end of what was written.
    stream.Seek(0, soBeginning);
    auto& loaded = *new TPageNumTool(form.get());
    ReadComponentFromStream(stream, &loaded);
    loaded.SetParentChart(&chart);
    EXPECT_EQ(loaded.GetText(), "Page %s of %d%");
    // Drawing formats the text too, so it must not throw either.
    EXPECT_NO_THROW(Record());
}

}  // namespace
