// The frame, banner, fader and link tools through the streams: each class alone, and a chart file
// holding all four with settings away from their defaults.
#include "ToolFixture.h"
#include "chart/canvas/ZebBrush.h"
#include "chart/io/ChartFile.h"
#include "chart/tools/BannerTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/FrameTool.h"
#include "chart/tools/LinkTool.h"
#include "platform/rtl/Streams.h"
#include "tests/support/RegistryCheck.h"

namespace {

// Each of the four tool classes first goes through the shared property check alone, with its
// failures gathered into one message. The second test puts one of each into a chart, moves their
// settings off the defaults and writes the chart to text. That text is read into a second chart
// under another owner, written again and compared, and then a few values are read from the new
// tools directly.
TEST(DisplayToolStreams, EveryPublishedPropertySurvivesAssignAndAStreamRoundTrip)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    for (const TMetaClass* cls : {&TFrameTool::StaticClass(), &TBannerTool::StaticClass(),
                                  &TFaderTool::StaticClass(), &TLinkTool::StaticClass()}) {
        String all;
        for (const String& f : testsupport::CheckStreamedClass(*cls, options)) all += f + "\n";
        EXPECT_TRUE(all.empty()) << cls->ClassName() << ":\n" << all;
    }
}

TEST(DisplayToolStreams, AChartHoldingEachToolReadsBackAndWritesTheSame)
{
    TOwnedPtr<TComponent> window(new TComponent(nullptr));
    auto* chart = new TChart(window.get());
    // The order of these calls fixes where the tools are looked up after reading: Frame1 at 0,
    // Banner1 at 1, Fader1 at 2 and Link1 at 3.
    auto add = [&](TZebCustomTool* tool, const char* name) {
        tool->SetName(name);
        tool->SetParentChart(chart);
    };
    auto* frame = new TFrameTool(window.get());
    add(frame, "Frame1");
    frame->SetStyle(2);
    frame->SetSize(30);
    frame->SetPaspartou(8);
    frame->Brush()->SetStyle(bsSolid);
    auto* banner = new TBannerTool(window.get());
    add(banner, "Banner1");
    banner->SetText("moving");
    banner->SetScrollDirection(sdLeftRight);
    banner->SetScrollStep(3);
    banner->SetScrollDelay(80);
    banner->SetBlink(true);
    banner->SetBlinkDelayOff(300);
    auto* fader = new TFaderTool(window.get());
    add(fader, "Fader1");
    fader->SetColor(clNavy);
    fader->SetSpeed(2.5);
    fader->SetStyle(fsFadeOut);
    fader->SetInitialDelay(750);
    fader->SetParentColor(true);
    auto* link = new TLinkTool(window.get());
    add(link, "Link1");
    link->SetURL("https://example.org");
    link->SetHint("Visit");

    auto write = [](TComponent* c) {
        TStringStream stream;
        WriteChartStream(c, stream, false, true);
        return stream.DataString();
    };
    const String text = write(chart);
    TOwnedPtr<TComponent> other(new TComponent(nullptr));
    auto* back = new TChart(other.get());
    TStringStream in(text);
    ReadChartStream(back, in);
    // Equal texts cover whatever the writer puts out, but a setting it left out would be missing
    // from both. The value checks below catch that for the settings they name.
    EXPECT_EQ(write(back), text);
    ASSERT_EQ(back->Tools().Count(), 4) << text;
    auto* backFrame = dynamic_cast<TFrameTool*>(back->Tools().GetTool(0));
    ASSERT_NE(backFrame, nullptr);
    EXPECT_EQ(backFrame->Style(), 2);
    // 38 is the frame size of 30 plus the paspartou of 8, so the tool that was read has also acted
    // on its chart's margin.
    EXPECT_EQ(back->MarginLeft(), 38);
    auto* backBanner = dynamic_cast<TBannerTool*>(back->Tools().GetTool(1));
    ASSERT_NE(backBanner, nullptr);
    EXPECT_TRUE(backBanner->Blink());
    EXPECT_EQ(backBanner->ScrollDelay(), 80);
    auto* backFader = dynamic_cast<TFaderTool*>(back->Tools().GetTool(2));
    ASSERT_NE(backFader, nullptr);
    EXPECT_DOUBLE_EQ(backFader->Speed(), 2.5);
    auto* backLink = dynamic_cast<TLinkTool*>(back->Tools().GetTool(3));
    ASSERT_NE(backLink, nullptr);
    EXPECT_EQ(backLink->URL(), "https://example.org");
    EXPECT_EQ(backLink->Hint(), "Visit");
}

}  // namespace
