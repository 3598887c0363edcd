// The banner's scrolling and blinking and the fader's frames, driven by firing their timers' ticks.
#include "ToolFixture.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "platform/forms/ExtCtrls.h"

namespace {

// Calls the handler directly with the timer as sender, so a test passes through many ticks without
// waiting for an interval.
void Fire(TTimer* timer) { timer->OnTimer()(timer); }

class BannerTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
        tool.SetText("Banner");
        tool.SetWidth(100);
        tool.SetHeight(20);
    }
    TBannerTool& tool = *new TBannerTool(form.get());
};

// The offset is read before each tick, so offsets[i] is -5 * i as far as -200 at i = 40. The next
// step would be -205, so it goes back to 0, and the last of the 42 ticks leaves -5.
TEST_F(BannerTest, ScrollingRightToLeftRunsTheOffsetDownPastTwiceTheWidthThenRestarts)
{
    std::vector<int> offsets;
    for (int i = 0; i < 42; ++i) {
        offsets.push_back(tool.Offset());
        Fire(tool.ScrollTimer());
    }
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], -5);
    EXPECT_EQ(offsets[40], -200);
    EXPECT_EQ(offsets[41], 0) << "below -200 it starts again";
    EXPECT_EQ(tool.Offset(), -5);
    // The text starts a box width to the right of the offset.
    EXPECT_EQ(tool.GetTextOffset(), 95);
    tool.SetScrollDirection(sdLeftRight);
    Fire(tool.ScrollTimer());
    // A step of 5 from the old -5 would give 0. Reading 5 shows that the offset of the other
    // direction is not carried over.
    EXPECT_EQ(tool.Offset(), 5);
    EXPECT_EQ(tool.GetTextOffset(), 5 - 100);
    tool.SetScroll(false);
    EXPECT_EQ(tool.GetTextOffset(), 0);
}

// A tick flips the state and sets the interval until the next flip, so the interval read after a
// tick belongs to the state just entered: 250 while hidden, 1000 while shown.
TEST_F(BannerTest, BlinkingHidesForTheOffDelayAndShowsForTheOnDelay)
{
    tool.SetBlink(true);
    tool.SetBlinkDelayOff(250);
    EXPECT_TRUE(tool.Shown());
    Fire(tool.BlinkTimer());
    EXPECT_FALSE(tool.Shown());
    EXPECT_EQ(tool.BlinkTimer()->Interval(), 250u);
    EXPECT_FALSE(Logged(Record(), "TextOut")) << "hidden: no box";
    Fire(tool.BlinkTimer());
    EXPECT_TRUE(tool.Shown());
    EXPECT_EQ(tool.BlinkTimer()->Interval(), 1000u);
    EXPECT_TRUE(Logged(Record(), "TextOut"));
}

// Being inactive is checked when a tick arrives, not by stopping the timers: both still run, yet
// neither the offset nor the visibility changes.
TEST_F(BannerTest, AnInactiveBannerKeepsItsTimersButStaysStill)
{
    tool.SetBlink(true);
    tool.SetActive(false);
    Fire(tool.ScrollTimer());
    Fire(tool.BlinkTimer());
    EXPECT_EQ(tool.Offset(), 0);
    EXPECT_TRUE(tool.Shown());
    EXPECT_TRUE(tool.ScrollTimer()->Enabled());
    EXPECT_TRUE(tool.BlinkTimer()->Enabled());
}

TEST_F(BannerTest, TheStepIsNeverBelowOnePixel)
{
    tool.SetScrollStep(0);
    EXPECT_EQ(tool.ScrollStep(), 1);
    tool.SetScrollStep(-3);
    EXPECT_EQ(tool.ScrollStep(), 1);
}

class FaderTest : public ToolTest {
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
        // The count runs on through a whole test, so a second fade is expected to bring it to 2.
        tool.SetOnStop([this](TObject*) { ++stops; });
        Frame();
    }
    // The progress of each frame drawn until the fade stops (at most limit ticks).
    std::vector<double> Run(int limit = 200)
    {
        // Progress is read before the tick that draws it, so the list holds the frames in drawing
        // order. The limit keeps a fade that does not end from hanging the test.
        std::vector<double> frames;
        tool.StartFading();
        while (tool.Fading() && limit-- > 0) {
            frames.push_back(tool.Progress());
            Fire(tool.Timer());
        }
        return frames;
    }
    TFaderTool& tool = *new TFaderTool(form.get());
    int stops = 0;
};

TEST_F(FaderTest, AFadeDrawsItsFramesThenStops)
{
    tool.SetSpeed(30);
    tool.SetInitialDelay(750);
    std::vector<Cardinal> intervals;
    tool.StartFading();
    std::vector<double> frames;
    while (tool.Fading()) {
        intervals.push_back(tool.Timer()->Interval());
        frames.push_back(tool.Progress());
        Fire(tool.Timer());
    }
    // With a speed of 30 the step after 90 would be 120. It is held at 100, so the last frame is
    // complete before the fade stops.
    EXPECT_EQ(frames, (std::vector<double>{0, 30, 60, 90, 100}));
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(intervals[0], 1u);
    // The initial delay is waited out between the first and the second frame. The tick before it
    // and the one after it come at an interval of 1.
    EXPECT_EQ(intervals[1], 750u);
    EXPECT_EQ(intervals[2], 1u);
}

TEST_F(FaderTest, TheFramesMixTheChartWithTheColour)
{
    tool.SetColor(clBlack);
    tool.SetSpeed(50);
    // Asks for the overlay at each call, so it stays right if a new fade replaces the bitmap.
    auto corner = [&] { return tool.Overlay()->Canvas()->Pixels(2, 2); };
    tool.StartFading();
    Fire(tool.Timer());
    EXPECT_EQ(corner(), clBlack) << "fading in starts at the colour";
    Fire(tool.Timer());
    // A speed of 50 gives the frames 0, 50 and 100, so the third tick draws the last one.
    Fire(tool.Timer());
    const TColor drawn = corner();
    EXPECT_NE(drawn, clBlack) << "and ends at the chart";
    tool.SetStyle(fsFadeOut);
    tool.StartFading();
    Fire(tool.Timer());
    EXPECT_EQ(corner(), drawn);
    // The colour changes after the first frame, and the last one is still plain red: the frames
    // use the colour set when they are drawn.
    tool.SetColor(clRed);
    Fire(tool.Timer());
    Fire(tool.Timer());
    EXPECT_EQ(corner(), clRed);
}

// An unbuffered chart keeps no picture to fade: the fader draws one.
TEST_F(FaderTest, AnUnbufferedChartFadesToo)
{
    chart.SetBufferedDisplay(false);
    tool.SetSpeed(50);
    EXPECT_EQ(Run(), (std::vector<double>{0, 50, 100}));
    ASSERT_NE(tool.Overlay(), nullptr);
    EXPECT_EQ(tool.Overlay()->Width(), 400);
    EXPECT_EQ(stops, 1);
}

TEST_F(FaderTest, WithoutSpeedOrWithoutSizeTheFadeStillEnds)
{
    tool.SetSpeed(0);
    // A speed of 0 would leave the progress at 0 for good, so the fade jumps straight to 100.
    EXPECT_EQ(Run(), (std::vector<double>{0, 100}));
    EXPECT_EQ(stops, 1);
    chart.SetBounds(0, 0, 0, 0);
    // With no area to draw on, the first tick ends the fade before 100 is reached, and OnStop
    // still fires.
    EXPECT_EQ(Run(), (std::vector<double>{0}));
    EXPECT_FALSE(tool.Fading());
    EXPECT_EQ(stops, 2);
}

}  // namespace
