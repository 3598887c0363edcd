// The video player's page: the picture the frames go to chosen and found again, playing and
// stopping with the frame counter, and an annotation target deleted while it plays.
#include <gtest/gtest.h>

#include "chart/editor/EditorButtons.h"
#include "tests/chart/editor/VideoPageHost.h"

#include <fstream>
#include <string>

#include "chart/core/Chart.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/Legend.h"
#include "chart/editor/pages/tools/VideoPlayerEditor.h"
#include "chart/io/ZebVideo.h"
#include "chart/io/ZebVideoPlayer.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "chart/canvas/ZebPicture.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/StringList.h"

namespace {

// Each test starts with one named annotation, one image tool and one player. The names matter
// because the page's item list shows them, so the first test can compare the list with "Note" and
// "Image".
class VideoPlayerEditorTest : public VideoPageHost {
protected:
    VideoPlayerEditorTest() : VideoPageHost("tv_video_player_page_") {}
    void SetUp() override
    {
        VideoPageHost::SetUp();
        note = NewTool<TAnnotationTool>();
        note->SetName("Note");
        image = NewTool<TChartImageTool>();
        image->SetName("Image");
        player = NewTool<TVideoPlayerTool>();
    }
    // The reference is good only until the page is freed; a test that reopens the page takes the
    // new reference and drops the old one.
    TVideoPlayerEditor& Open() { return ToolPageHost::Open<TVideoPlayerEditor>(player, Bounds(200, 0, 300, 240)); }
    // A three-frame recording of the chart.
    void Record()
    {
        // The capture is ended before the recorder is freed, so the recording is finished when the
        // player opens the file, and later draws add no frames to it.
        auto* recorder = NewTool<TVideoTool>();
        recorder->BeginCapture(file.string());
        Draw(3);
        recorder->EndCapture();
        recorder->Free();
    }
    static std::vector<String> Items(TComboBox& combo)
    {
        // The rows are copied in list order, so a comparison with an expected vector checks texts,
        // order and count at once; an empty combo gives an empty vector.
        std::vector<String> items;
        for (int i = 0; i < combo.Items()->Count(); ++i) items.push_back(combo.Items()->Get(i));
        return items;
    }

    TAnnotationTool* note = nullptr;
    TChartImageTool* image = nullptr;
    // A test that frees the player itself sets this to null, so that the fixture keeps no stale
    // pointer.
    TVideoPlayerTool* player = nullptr;
};

TEST_F(VideoPlayerEditorTest, EachDisplayKindAndItemBecomesTheTargetAndIsFoundAgain)
{
    // The item is the row to choose in the item list, or -1 for a kind that has no items. The
    // picture is the target the player must end up with: for a title, row 2 is "Footer", so it is
    // the picture of chart->Foot().
    struct Case {
        int kind;
        int item;
        std::vector<String> items;
        TPicture* picture;
    };
    // The picture addresses are taken once, before a page opens, so the comparisons below also
    // need the chart parts and tools to keep the same picture objects for the whole test.
    const std::vector<Case> cases = {
        {TVideoPlayerEditor::dkAnnotation, 0, {"Note"}, note->Shape()->Picture()},
        {TVideoPlayerEditor::dkImageTool, 0, {"Image"}, image->Picture()},
        {TVideoPlayerEditor::dkLegend, -1, {}, chart->Legend()->Picture()},
        {TVideoPlayerEditor::dkTitle, 2, {"Title", "SubTitle", "Footer", "SubFoot"}, chart->Foot()->Picture()},
        {TVideoPlayerEditor::dkWall, 3, {"Back", "Bottom", "Left", "Right"}, chart->Walls().Right()->Picture()},
    };
    // Each pass ends with the target back on the chart's back image, which is the state the first
    // two checks of the next pass expect.
    for (const Case& c : cases) {
        auto& page = Open();
        EXPECT_TRUE(page.RBBack->Checked());
        EXPECT_FALSE(page.CBDisplay->Enabled());
        // The button's state is set first and its click handler is then called by hand, so the
        // handler finds the new choice in place. The combos below are worked in the same order.
        page.RBOther->SetChecked(true);
        page.RBOtherClick(page.RBOther);
        EXPECT_TRUE(page.CBDisplay->Enabled());
        page.CBDisplay->SetItemIndex(c.kind);
        page.CBDisplayChange(page.CBDisplay);
        EXPECT_EQ(Items(*page.CBItem), c.items) << c.kind;
        EXPECT_EQ(page.CBItem->Enabled(), c.kind != TVideoPlayerEditor::dkLegend);
        // The legend has no item to choose, so choosing the kind alone must already have set its
        // picture as the target.
        if (c.item >= 0) {
            page.CBItem->SetItemIndex(c.item);
            page.CBItemChange(page.CBItem);
        }
        EXPECT_EQ(player->TargetPicture(), c.picture) << c.kind;

        // A page opened again shows the same choice and writes nothing.
        page.Free();
        // The first page is gone, so the choice can come only from what the player and chart still
        // hold: a target equal to the footer's picture has to lead back to the title kind and row
        // 2.
        auto& again = Open();
        EXPECT_TRUE(again.RBOther->Checked()) << c.kind;
        EXPECT_EQ(again.CBDisplay->ItemIndex(), c.kind);
        EXPECT_EQ(again.CBItem->ItemIndex(), c.item) << c.kind;
        EXPECT_EQ(player->TargetPicture(), c.picture);

        // A null target stands for the chart's back image, so going back to it clears the target
        // instead of storing another picture.
        again.RBBack->SetChecked(true);
        again.RBBackClick(again.RBBack);
        EXPECT_EQ(player->TargetPicture(), nullptr);
        EXPECT_FALSE(chart->BackImageInside());
        again.Free();
    }
}

TEST_F(VideoPlayerEditorTest, PlayCountsFramesThroughThePageAndStopGivesTheHandlerBack)
{
    Record();
    int ownFrames = 0;
    // The tool's own handler is set before the page opens, so the page finds it there and has to
    // keep calling it while it counts frames itself.
    player->SetOnFrame(TNotifyEvent([&](TObject*) { ++ownFrames; }));
    auto& page = Open();
    EXPECT_FALSE(page.BPlay->Enabled());
    // Setting the text is enough to pass the file name to the player and to enable Play; no
    // handler is called by hand here.
    page.EName->SetText(file.string());
    EXPECT_EQ(player->FileName(), file.string());
    ASSERT_TRUE(page.BPlay->Enabled());
    page.BPlayClick(page.BPlay);
    EXPECT_TRUE(player->Playing());
    EXPECT_EQ(page.BPlay->Caption(), "Stop");
    // Frames are stepped by hand, so the count does not depend on a timer. After two steps the
    // label reads "1 / 2", which fits counting from zero: the second of three frames is number 1
    // and the last is number 2.
    player->ShowNextFrame();
    player->ShowNextFrame();
    EXPECT_EQ(page.LFrame->Caption(), "1 / 2");
    EXPECT_EQ(ownFrames, 2);
    // The same button stops the player while it plays, and stopping also empties the frame label.
    page.BPlayClick(page.BPlay);
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(page.BPlay->Caption(), "&Play");
    EXPECT_EQ(page.LFrame->Caption(), "");
    // Playing is now started on the tool and not through the page. The own count rises from 2 to 3
    // while the label stays empty, so the page no longer listens.
    player->StartPlaying();
    player->ShowNextFrame();
    EXPECT_EQ(ownFrames, 3) << "the tool's own handler back";
    EXPECT_EQ(page.LFrame->Caption(), "");
    player->StopPlaying();
}

TEST_F(VideoPlayerEditorTest, AnAnnotationTargetDeletedWhilePlayingLeavesThePlayerOnTheBackImage)
{
    Record();
    auto& page = Open();
    page.EName->SetText(file.string());
    page.RBOther->SetChecked(true);
    page.RBOtherClick(page.RBOther);
    page.CBDisplay->SetItemIndex(TVideoPlayerEditor::dkAnnotation);
    page.CBDisplayChange(page.CBDisplay);
    page.CBItem->SetItemIndex(0);
    page.CBItemChange(page.CBItem);
    // With looping on, running out of the three recorded frames does not end the playing.
    player->SetLoop(true);
    page.BPlayClick(page.BPlay);
    player->ShowNextFrame();
    // The target picture belongs to the annotation and goes with it, so the player must drop its
    // pointer before the next frame; otherwise that frame would be written to freed memory.
    note->Free();
    EXPECT_EQ(player->TargetPicture(), nullptr);
    player->ShowNextFrame();
    // The frame shown after the deletion has landed in the chart's back image, so playing went on
    // with the new target.
    EXPECT_NE(chart->BackImage()->Graphic(), nullptr);
    page.BPlayClick(page.BPlay);
}

// The player freed while it plays (its chart going, the Tools tab deleting it): the page lets it go
// and gives it nothing back when it goes itself.
TEST_F(VideoPlayerEditorTest, APlayerFreedWhilePlayingIsLetGo)
{
    Record();
    auto& page = Open();
    page.EName->SetText(file.string());
    page.BPlayClick(page.BPlay);
    ASSERT_TRUE(player->Playing());
    player->Free();
    player = nullptr;
    // Nobody clicked Stop: the page has to notice the player's end by itself and return its button
    // to the idle state.
    EXPECT_FALSE(page.BPlay->Enabled());
    EXPECT_EQ(page.BPlay->Caption(), "&Play");
    // Its settings reach nothing now.
    page.CBLoop->Toggle();
    page.Free();
}

// The file dialog offers both kinds the tool names; a file the reader cannot decode (an MPEG stream)
// is refused with a message that says what the player plays, and nothing starts.
TEST_F(VideoPlayerEditorTest, TheFileDialogOffersAviAndMpegAndAFileThatCannotBePlayedIsRefusedClearly)
{
    auto& page = Open();
    String filter;
    // The handler notes the filter and cancels, so no file is chosen. It refers to a local string,
    // so the previous handler is put back as soon as the click returns.
    TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkOpenDialog) return IDCANCEL;
        filter = r.FileDialog->Filter();
        return IDCANCEL;
    });
    page.SpeedButton1Click(nullptr);
    SetDialogHandler(old);
    EXPECT_EQ(filter, "AVI file|*.avi|MPEG Video files|*.mpg");

    const std::filesystem::path mpeg = std::filesystem::path(file).replace_extension(".mpg");
    // The length 4 is given because the text begins with zero bytes, and a string built without it
    // would be empty. The stream is a temporary, so the 64 bytes are written and the file closed
    // before the page reads it.
    std::ofstream(mpeg, std::ios::binary) << std::string("\x00\x00\x01\xba", 4) << std::string(60, '\x44');
    page.EName->SetText(mpeg.string());
    try {
        page.BPlayClick(page.BPlay);
        ADD_FAILURE() << "played";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), mpeg.string() +
                                       " cannot be played: the player plays AVI files of uncompressed or Motion JPEG "
                                       "frames (AVI Error: 80044066).");
    }
    // The refusal leaves the player and the button as they were before the click, so another file
    // can be tried on the same page.
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(page.BPlay->Caption(), "&Play");
    std::filesystem::remove(mpeg);
}

}  // namespace
