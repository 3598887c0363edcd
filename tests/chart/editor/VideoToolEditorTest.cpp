// The video recorder's page: which of Start and Stop may be pressed, frames counted through the
// page while the tool keeps calling its own frame handler, and that handler given back.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "tests/chart/editor/VideoPageHost.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "chart/core/Chart.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/pages/tools/VideoToolEditor.h"
#include "chart/io/ZebVideo.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"

namespace {

namespace fs = std::filesystem;

// The fixture adds one recorder to the video page host. The tests start and stop it through the
// page, and draw the chart to produce frames.
class VideoToolEditorTest : public VideoPageHost {
protected:
    VideoToolEditorTest() : VideoPageHost("tv_video_page_") {}
    void SetUp() override
    {
        VideoPageHost::SetUp();
        tool = NewTool<TVideoTool>();
    }
    TVideoToolEditor& Open() { return ToolPageHost::Open<TVideoToolEditor>(tool, Bounds(200, 0, 300, 220)); }

    TVideoTool* tool = nullptr;
};

TEST_F(VideoToolEditorTest, StartAndStopFollowTheFileAndTheRecording)
{
    auto& page = Open();
    // Both states are read afresh at each call, Start first and Stop second. The checks go from
    // neither, with no file named, to Start only, to Stop only while recording, and back.
    const auto buttons = [&] { return std::pair{page.BStart->Enabled(), page.BStop->Enabled()}; };
    EXPECT_EQ(buttons(), std::pair(false, false));
    page.EFile->SetText(file.string());
    EXPECT_EQ(buttons(), std::pair(true, false));
    page.BStartClick(nullptr);
    EXPECT_EQ(buttons(), std::pair(false, true));
    page.BStopClick(nullptr);
    EXPECT_EQ(buttons(), std::pair(true, false));
    page.EFile->SetText("");
    EXPECT_EQ(buttons(), std::pair(false, false));
}

TEST_F(VideoToolEditorTest, FramesAreCountedAndTheToolsHandlerIsKeptAndGivenBack)
{
    int own = 0;
    tool->SetOnNewFrame(TNotifyEvent([&](TObject*) { ++own; }));
    auto& page = Open();
    page.EFile->SetText(file.string());
    page.BStartClick(nullptr);
    // Ten draws must reach both counters, so the page's frame handler has to call the tool's own
    // one as well as update its label.
    Draw(10);
    EXPECT_EQ(page.LFrame->Caption(), "10");
    EXPECT_EQ(own, 10);
    page.BStopClick(nullptr);
    // The frame count is still readable after the recording has ended.
    EXPECT_EQ(tool->FrameCount(), 10);
    EXPECT_TRUE(fs::exists(file));
    // After Stop the page no longer hears frames; freeing a page that is recording gives back too.
    page.BStartClick(nullptr);
    // Freeing the page gives the handler back but does not stop the recording. The two further
    // draws raise the own count from 10 to 12, and the test then ends the capture on the tool
    // itself.
    page.Free();
    Draw(2);
    EXPECT_EQ(own, 12);
    tool->EndCapture();
}

TEST_F(VideoToolEditorTest, QualityRowsAndCompressorList)
{
    auto& page = Open();
    // Only the first row has a fixed text, so the test asks for at least one row and does not
    // count the compressors.
    ASSERT_GE(page.CBCompress->Items()->Count(), 1);
    EXPECT_EQ(page.CBCompress->Items()->Strings(0), "No Compression");
    EXPECT_FALSE(page.BEdit->Enabled());
    EXPECT_EQ(page.CBQuality->ItemIndex(), 2);  // the tool's 8000
    for (int row = 0; row < 5; ++row) {
        // Each row writes the quality found at the same index of the page's table, so the combo's
        // rows and that table must keep the same order.
        page.CBQuality->SetItemIndex(row);
        page.CBQualityChange(nullptr);
        EXPECT_EQ(tool->CompressionQuality(), TVideoToolEditor::Qualities[row]) << row;
    }
}

}  // namespace
