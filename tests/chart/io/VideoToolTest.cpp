// The video tools: recording chart drawings into AVI files that ffmpeg plays, and playing AVI files
// (ours and ffmpeg's) inside a chart.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "PictureFixtures.h"
#include "chart/canvas/FilterColor.h"
#include "chart/canvas/Filters.h"
#include "chart/canvas/Gradient.h"
#include "chart/core/PanelZoom.h"
#include "chart/core/SeriesTypes.h"
#include "chart/io/AviFile.h"
#include "chart/io/ZebVideo.h"
#include "chart/io/ZebVideoPlayer.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ObjectText.h"
#include "platform/forms/Forms.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/StringList.h"

namespace {

namespace fs = std::filesystem;

// Fixture that puts one TVideoTool on the chart built by the base fixture. A test names its output
// through File, brackets its drawings with BeginCapture and EndCapture, and then checks the result
// with ffprobe, ffmpeg or TAviReader.
class VideoTool : public PictureChart {
public:
    static void SetUpTestSuite()
    {
        PictureChart::SetUpTestSuite();
        StartVideoUnit();
    }
    static void TearDownTestSuite()
    {
        // Teardown runs in the reverse order of the suite's setup, so the video unit stops while
        // the base suite is still up.
        StopVideoUnit();
        PictureChart::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        PictureChart::SetUp();
        tool = new TVideoTool(root.get());
        tool->SetParentChart(chart);
    }
    void TearDown() override
    {
        // The segment limit is static and outlives a test. Without this reset, the 60,000 bytes
        // set by ALongRecordingContinuesAsOpenDml would also split the recordings of later tests.
        TAviWriter::SetSegmentLimit(std::int64_t(1) << 30);
        // Files of a failed test stay on disk to be looked at. A path that was named but never
        // written does no harm, since fs::remove just returns false for it.
        for (const fs::path& p : files)
            if (!HasFailure()) fs::remove(p);
    }
    // Notes the path for removal before anything is written, so files.back() is the path handed
    // out last. It returns a copy, which stays valid when a later call makes the vector grow.
    fs::path File(const std::string& stem)
    {
        files.push_back(TempFile("tv_video_" + stem, ".avi"));
        return files.back();
    }
    // Draws the chart count times, moving the series so every frame differs.
    void Draw(int count)
    {
        for (int i = 0; i < count; ++i) {
            // The loop index restarts at 0 in a second Draw, but the value is appended, so the
            // series keeps growing over the whole test.
            axisX->AppendValue(i);
            TBitmap window;
            // The bitmap is thrown away. What matters is the drawing itself, which a recording
            // tool takes as one frame.
            testkit::RenderToBitmap(*chart, window);
        }
    }
    // "key=value" lines of ffprobe for the first video stream.
    static std::string Probe(const fs::path& file)
    {
        // -count_frames makes ffprobe read through the stream, so nb_read_frames is the number of
        // frames found and not a figure taken from the header. nw=1 drops the section wrappers,
        // which lets tests match neighbouring lines as one string.
        return RunTool("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                       "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames -of default=nw=1 " +
                       file.string());
    }
    // ffmpeg's complaints when it decodes every frame; "" for a clean file.
    static std::string Decode(const fs::path& file)
    {
        // The null output discards the decoded pictures, so no second file is written, and -v
        // error keeps everything but errors out of the text.
        return RunTool("ffmpeg -v error -i " + file.string() + " -f null -");
    }

    TVideoTool* tool = nullptr;
    std::vector<fs::path> files;
};

TEST_F(VideoTool, TenDrawingsBecomeTenUncompressedFramesAtTwentyPerSecond)
{
    if (!HaveProgram("ffprobe")) GTEST_SKIP() << "no ffprobe";
    const fs::path file = File("raw");
    int started = 0, stopped = 0, framed = 0;
    tool->SetOnStart([&](TObject*) { ++started; });
    tool->SetOnStop([&](TObject*) { ++stopped; });
    tool->SetOnNewFrame([&](TObject*) { ++framed; });
    tool->BeginCapture(file.string());
    EXPECT_TRUE(tool->IsRecording());
    Draw(10);
    tool->EndCapture();
    EXPECT_FALSE(tool->IsRecording());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(framed, 10);
    // The comparison is exact, so an extra, missing or reordered line fails too.
    EXPECT_EQ(Probe(file),
              "codec_name=rawvideo\nwidth=480\nheight=300\npix_fmt=bgra\nr_frame_rate=20/1\nnb_read_frames=10\n");
    EXPECT_EQ(Decode(file), "");
    // The last frame is the chart as drawn.
    TAviReader reader(file.string());
    // Scale is the duration of a frame and Rate the units per second: 1000 / 50 gives the 20
    // frames per second that ffprobe reports as 20/1.
    EXPECT_EQ(reader.Scale(), 50);
    EXPECT_EQ(reader.Rate(), 1000);
    ASSERT_EQ(reader.FrameCount(), 10);
    TBitmap frame, window;
    ASSERT_TRUE(reader.ReadFrame(9, frame));
    // No value is appended before this drawing, so it shows the same chart as the tenth frame. The
    // capture has ended, so it adds no frame to the file.
    testkit::RenderToBitmap(*chart, window);
    // The frames are uncompressed, so the pixels must match exactly and need no tolerance as in
    // Near.
    for (auto [x, y] : {std::pair{10, 10}, std::pair{240, 20}, std::pair{300, 150}, std::pair{470, 290}})
        EXPECT_EQ(frame.Canvas()->Pixels(x, y), window.Canvas()->Pixels(x, y)) << x << "," << y;
}

TEST_F(VideoTool, TheAntialiasedCanvasRecordsToo)
{
    // The canvas is switched before the capture starts, so both frames come from the same kind of
    // canvas.
    chart->SetCanvasClassName("TGDIPlusCanvas");
    const fs::path file = File("gdiplus");
    tool->BeginCapture(file.string());
    Draw(2);
    tool->EndCapture();
    TAviReader reader(file.string());
    ASSERT_EQ(reader.FrameCount(), 2);
    TBitmap frame, window;
    ASSERT_TRUE(reader.ReadFrame(1, frame));
    testkit::RenderToBitmap(*chart, window);
    EXPECT_EQ(frame.Canvas()->Pixels(240, 20), window.Canvas()->Pixels(240, 20));
    EXPECT_EQ(frame.Canvas()->Pixels(300, 150), window.Canvas()->Pixels(300, 150));
}

// A file cut short keeps the frames written before the cut; a file that is no AVI says so.
TEST_F(VideoTool, TheReaderKeepsTheWholeFramesOfACutFile)
{
    const fs::path file = File("cut");
    tool->BeginCapture(file.string());
    Draw(4);
    tool->EndCapture();
    const std::string bytes = FileBytes(file);
    // An uncompressed frame takes 480 x 300 x 4 = 576,000 bytes of pixels plus 8 bytes of chunk
    // header (a four-character code and a 32-bit size), 576,008 in all.
    const size_t frame = 480 * 300 * 4 + 8;
    const size_t movie = bytes.find("movi");
    ASSERT_NE(movie, std::string::npos);
    // The chunks follow the four characters of the list type, so the first frame's header starts
    // right after "movi".
    const size_t firstFrame = movie + 4;
    struct Case {
        size_t length;
        int frames;
    };
    // The first cut falls 100 bytes into the third frame, which must not count. The second falls
    // exactly on a frame boundary, and the third leaves the headers with no frame at all. Each cut
    // also drops whatever the writer put after the frames.
    for (const Case& c : {Case{firstFrame + 2 * frame + 100, 2}, Case{firstFrame + 3 * frame, 3}, Case{firstFrame, 0}}) {
        const fs::path cut = File("cut_part");
        // The stream is a temporary that closes at the end of this statement, so the data is on
        // disk before the reader opens the file.
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, c.length);
        TAviReader reader(cut.string());
        EXPECT_EQ(reader.FrameCount(), c.frames) << c.length;
        TBitmap picture;
        if (c.frames > 0) {
            EXPECT_TRUE(reader.ReadFrame(c.frames - 1, picture));
        }
        // Frame numbers start at 0, so the count itself is the first number past the end. Reading
        // it returns false and does not throw, even for the file without frames.
        EXPECT_FALSE(reader.ReadFrame(c.frames, picture));
    }
    for (const std::string& head : {std::string("RIFF\x10\0\0\0WAVEfmt "), bytes.substr(0, 6), std::string()}) {
        const fs::path other = File("other");
        std::ofstream(other, std::ios::binary) << head;
        try {
            // The refusal comes from the constructor, so the next line is reached only if the file
            // was accepted.
            TAviReader reader(other.string());
            ADD_FAILURE() << "no error";
        } catch (const EAviError& error) {
            EXPECT_EQ(error.Message(), "AVI Error: 80044066");
        }
    }
}

TEST_F(VideoTool, MotionJpegFramesDecodeInFfmpeg)
{
    if (!HaveProgram("ffprobe")) GTEST_SKIP() << "no ffprobe";
    const fs::path file = File("mjpg");
    // The code is given in lower case here and in capitals in other tests; both must record.
    tool->SetCompression("mjpg");
    tool->BeginCapture(file.string());
    Draw(10);
    tool->EndCapture();
    const std::string probe = Probe(file);
    // Only the codec and size lines are matched, which leaves the pixel format of the JPEG frames
    // open.
    EXPECT_NE(probe.find("codec_name=mjpeg\nwidth=480\nheight=300\n"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=10"), std::string::npos) << probe;
    EXPECT_EQ(Decode(file), "");
    TAviReader reader(file.string());
    ASSERT_TRUE(reader.CanDecode());
    TBitmap frame;
    ASSERT_TRUE(reader.ReadFrame(0, frame));
    EXPECT_EQ(frame.Width(), 480);
}

TEST_F(VideoTool, CompressionTakesTheListedCodes)
{
    TStringList list;
    TVideoTool::ListCompressors(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "No Compression");
    EXPECT_EQ(list.Strings(1), "MJPG Motion JPEG");
    tool->SetCompression("MJPG");
    EXPECT_EQ(tool->Compression(), "MJPG");
    // The text of the first list entry works as a setting as well and is stored as the empty code.
    tool->SetCompression("No Compression");
    EXPECT_EQ(tool->Compression(), "");
    try {
        // The setter throws and yet keeps the code, as the check after the catch shows. The error
        // therefore warns about the code but does not restore the previous one.
        tool->SetCompression("XVID");
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "No compressor for XVID available");
    }
    EXPECT_EQ(tool->Compression(), "XVID");
    // Such a code cannot record.
    try {
        tool->BeginCapture(File("xvid").string());
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "AVI Error: 80044071");
    }
    // A start that fails must not leave the tool in its recording state.
    EXPECT_FALSE(tool->IsRecording());
}

TEST_F(VideoTool, NothingIsRecordedOutsideACapture)
{
    const fs::path file = File("none");
    Draw(2);
    EXPECT_EQ(tool->FrameCount(), 0);
    tool->BeginCapture(file.string());
    Draw(2);
    tool->EndCapture();
    Draw(2);
    // Of the six drawings only the two between BeginCapture and EndCapture reach the file.
    EXPECT_EQ(TAviReader(file.string()).FrameCount(), 2);

    // Without a chart only the name is kept.
    TVideoTool loose(nullptr);
    // With no parent chart there is nothing to record. BeginCapture then throws no error, stores
    // the file name and creates no file.
    loose.BeginCapture(File("loose").string());
    EXPECT_EQ(loose.FileName(), files.back().string());
    EXPECT_FALSE(loose.IsRecording());
    EXPECT_FALSE(fs::exists(files.back()));
}

TEST_F(VideoTool, AFrameDurationBelowOneCountsAsOne)
{
    if (!HaveProgram("ffprobe")) GTEST_SKIP() << "no ffprobe";
    const fs::path file = File("fast");
    // A duration of 0 is written as a scale of 1, which gives 1000 / 1 = 1000 frames per second.
    tool->SetFrameDuration(0);
    tool->BeginCapture(file.string());
    Draw(2);
    tool->EndCapture();
    EXPECT_NE(Probe(file).find("r_frame_rate=1000/1"), std::string::npos);
    EXPECT_EQ(TAviReader(file.string()).Scale(), 1);
}

TEST_F(VideoTool, FramesOfAResizedChartKeepTheFirstSize)
{
    if (!HaveProgram("ffprobe")) GTEST_SKIP() << "no ffprobe";
    const fs::path file = File("resized");
    tool->BeginCapture(file.string());
    Draw(2);
    // The size changes in the middle of the capture. The stream has one size for all its frames,
    // so the two later drawings must still be stored as 480 x 300 pictures.
    chart->SetBounds(0, 0, 400, 250);
    Draw(2);
    tool->EndCapture();
    EXPECT_NE(Probe(file).find("width=480\nheight=300\npix_fmt=bgra\nr_frame_rate=20/1\nnb_read_frames=4"),
              std::string::npos);
    EXPECT_EQ(Decode(file), "");
}

// A recording past the segment size continues in further RIFF segments that ffmpeg and our
// reader follow.
TEST_F(VideoTool, ALongRecordingContinuesAsOpenDml)
{
    if (!HaveProgram("ffprobe")) GTEST_SKIP() << "no ffprobe";
    for (const char* compression : {"", "MJPG"}) {
        const fs::path file = File(std::string("long") + compression);
        // Three uncompressed frames of 480 x 300 per segment.
        TAviWriter::SetSegmentLimit(2'000'000);
        // JPEG frames are far smaller, so the limit must drop as well or the ten frames would fit
        // into one segment.
        if (*compression) TAviWriter::SetSegmentLimit(60'000);
        tool->SetCompression(compression);
        tool->BeginCapture(file.string());
        Draw(10);
        tool->EndCapture();
        const std::string bytes = FileBytes(file);
        // AVIX is the form type of the RIFF segments that follow the first one in an OpenDML file,
        // so finding it proves that the recording was split.
        EXPECT_NE(bytes.find("AVIX"), std::string::npos) << compression;
        EXPECT_NE(Probe(file).find("nb_read_frames=10"), std::string::npos) << compression;
        EXPECT_EQ(Decode(file), "") << compression;
        TAviReader reader(file.string());
        EXPECT_EQ(reader.FrameCount(), 10) << compression;
        TBitmap frame;
        // The last frame lies in a later segment, so reading it shows that frame numbers run on
        // across segments.
        EXPECT_TRUE(reader.ReadFrame(9, frame));
    }
}

// Colours within the rounding of video codecs.
bool Near(TColor a, TColor b)
{
    // Compares the three colour bytes one by one and ignores the bits above them. The casts to int
    // let the difference go negative before abs. A difference of 24 in a byte still passes, as
    // with 0xFF and 0xE7, while 25 fails.
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
}

// Adds a player to the same chart as the recorder, so a test can play a file made by ffmpeg or one
// it has just recorded itself.
class VideoPlayer : public VideoTool {
protected:
    void SetUp() override
    {
        VideoTool::SetUp();
        player = new TVideoPlayerTool(root.get());
        player->SetParentChart(chart);
    }
    // An AVI of ffmpeg's: top half blue, bottom half red, 64 x 48, five frames.
    fs::path Made(const std::string& stem, const std::string& codec)
    {
        const fs::path file = File(stem);
        // The blue picture is laid over the red one at the top left corner, so rows 0 to 23 are
        // blue and rows 24 to 47 red. Callers choose only the codec options.
        RunTool("ffmpeg -v error -y -f lavfi -i 'color=c=red:size=64x48:rate=10[a];color=c=blue:size=64x24[b];"
                "[a][b]overlay' -frames:v 5 " + codec + " " + file.string());
        return file;
    }
    // Plays until the tool stops (at most limit ticks); the number of frames shown.
    int Play(int limit = 100)
    {
        int shown = 0;
        player->SetOnFrame([&](TObject*) { ++shown; });
        player->StartPlaying();
        // Steps through the file directly, without waiting for timer messages. The limit ends the
        // loop if the player never stops. The result counts OnFrame calls and not turns of the
        // loop, so a last step that only stops the player would not be counted.
        for (int i = 0; i < limit && player->Playing(); ++i) player->ShowNextFrame();
        return shown;
    }

    TVideoPlayerTool* player = nullptr;
};

TEST_F(VideoPlayer, FfmpegFilesPlayEveryFrameIntoTheBackImage)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    struct Case {
        const char* stem;
        const char* codec;
    };
    // The cases cover 32-bit and 24-bit uncompressed frames and JPEG frames.
    for (const Case& c : {Case{"bgra", "-c:v rawvideo -pix_fmt bgra"}, Case{"bgr24", "-c:v rawvideo -pix_fmt bgr24"},
                          Case{"mjpeg", "-c:v mjpeg -q:v 2"}}) {
        // The same player takes all three files in turn, so this also checks that a finished file
        // gives way to the next.
        player->SetFileName(Made(c.stem, c.codec).string());
        EXPECT_EQ(Play(), 5) << c.stem;
        EXPECT_FALSE(player->Playing());
        // No target picture is set, so the frames go to the chart's back image.
        TGraphic* shown = chart->BackImage()->Graphic();
        ASSERT_NE(shown, nullptr) << c.stem;
        EXPECT_EQ(shown->Width(), 64);
        EXPECT_EQ(shown->Height(), 48);
        TBitmap& frame = *player->FrameBitmap();
        // Rows 5 and 40 lie on either side of the colour change at row 24, so a picture shown
        // upside down would fail. JPEG does not keep colours exactly, hence Near.
        EXPECT_TRUE(Near(frame.Canvas()->Pixels(10, 5), clBlue)) << c.stem;
        EXPECT_TRUE(Near(frame.Canvas()->Pixels(10, 40), clRed)) << c.stem;
    }
}

TEST_F(VideoPlayer, OurOwnRecordingPlaysBack)
{
    const fs::path file = File("own");
    tool->BeginCapture(file.string());
    Draw(3);
    tool->EndCapture();
    player->SetFileName(file.string());
    EXPECT_EQ(Play(), 3);
    EXPECT_EQ(player->FrameBitmap()->Width(), 480);
}

TEST_F(VideoPlayer, LoopRestartsAndASecondStartDoesNothing)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    player->SetFileName(Made("loop", "-c:v rawvideo -pix_fmt bgra").string());
    player->SetLoop(true);
    player->StartPlaying();
    EXPECT_EQ(player->FirstFrame(), 0);
    // Both ends are counted from 0, so five frames run from 0 to 4.
    EXPECT_EQ(player->LastFrame(), 4);
    for (int i = 0; i < 3; ++i) player->ShowNextFrame();
    // CurrentFrame is the frame to be shown next: 0 after the start, and 3 once frames 0, 1 and 2
    // have been shown.
    EXPECT_EQ(player->CurrentFrame(), 3);
    // Starting while already playing must neither rewind nor reopen the file, so the position
    // stays at 3.
    player->StartPlaying();
    EXPECT_EQ(player->CurrentFrame(), 3);
    // Frames 3 and 4 are shown, and with Loop on the position then returns to 0 while playing goes
    // on.
    for (int i = 0; i < 2; ++i) player->ShowNextFrame();
    EXPECT_EQ(player->CurrentFrame(), 0);
    EXPECT_TRUE(player->Playing());
    player->StopPlaying();
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(player->FirstFrame(), -1);  // closed
    // After a stop, a start opens the file again from its first frame.
    player->StartPlaying();
    EXPECT_EQ(player->CurrentFrame(), 0);
}

TEST_F(VideoPlayer, TheTimerPlaysTheFileToItsEnd)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    player->SetFileName(Made("timer", "-c:v mjpeg").string());
    int shown = 0;
    // The handler is set before the start, so no tick can go uncounted.
    player->SetOnFrame([&](TObject*) { ++shown; });
    player->StartPlaying();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The ticks arrive as messages, so the loop has to pump them. The short sleep keeps it from
    // spinning, and the deadline ends the test if the player never stops.
    while (player->Playing() && std::chrono::steady_clock::now() < deadline) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(shown, 5);
}

TEST_F(VideoPlayer, TheFirstFrameSwitchesTheBackGradientOff)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    chart->Gradient()->SetVisible(true);
    player->SetFileName(Made("gradient", "-c:v rawvideo -pix_fmt bgra").string());
    player->StartPlaying();
    // Starting alone leaves the gradient as it is; it goes off only when a frame is shown.
    EXPECT_TRUE(chart->Gradient()->Visible());
    player->ShowNextFrame();
    EXPECT_FALSE(chart->Gradient()->Visible());
}

TEST_F(VideoPlayer, ATargetPictureTakesTheFramesAndInactivityEmptiesIt)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    TPicture target;
    player->SetTargetPicture(&target);
    player->SetFileName(Made("target", "-c:v rawvideo -pix_fmt bgra").string());
    Play();
    ASSERT_NE(target.Graphic(), nullptr);
    // The frames go to the target picture instead of the back image, not to both.
    EXPECT_EQ(chart->BackImage()->Graphic(), nullptr);
    player->SetActive(false);
    EXPECT_EQ(target.Graphic(), nullptr);
    // Activating the tool again puts a picture back at once, with no call to ShowNextFrame in
    // between.
    player->SetActive(true);
    ASSERT_NE(target.Graphic(), nullptr);
    EXPECT_EQ(target.Graphic()->Width(), 64);
    // This also takes the pointer to the local picture out of the player, which outlives this test
    // body.
    player->SetTargetPicture(nullptr);  // the previous target is emptied
    EXPECT_EQ(target.Graphic(), nullptr);
}

TEST_F(VideoPlayer, FiltersSetInCodeApplyToEveryFrame)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    TFilterItems filters(nullptr);
    filters.Add(TInvertFilter::StaticClass());
    player->SetFilters(&filters);
    player->SetFileName(Made("filtered", "-c:v rawvideo -pix_fmt bgra").string());
    Play();
    // A TColor holds red in its lowest byte, so red is 0x0000FF and its inverse 0xFFFF00. Row 40
    // lies in the red half of the picture.
    EXPECT_TRUE(Near(player->FrameBitmap()->Canvas()->Pixels(10, 40), static_cast<TColor>(0xFFFF00)));  // red inverted
}

TEST_F(VideoPlayer, AFrameThatCannotBeDecodedStopsTheTimer)
{
    const fs::path file = File("broken");
    tool->SetCompression("MJPG");
    tool->BeginCapture(file.string());
    Draw(2);
    tool->EndCapture();
    // The second frame's JPEG data overwritten.
    std::string bytes = FileBytes(file);
    // The inner searches find the first frame's chunk after "movi". Adding 8 steps past that
    // chunk's header, so the outer search stops at the second frame.
    const size_t second = bytes.find("00dc", bytes.find("00dc", bytes.find("movi")) + 8);
    ASSERT_NE(second, std::string::npos);
    // The overwriting starts behind the 8 bytes of chunk header, so the chunk's code and size stay
    // valid. The reader still finds the frame, and only its decoding fails.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(second) + 8, 64, '\0');
    std::ofstream(file, std::ios::binary) << bytes;
    player->SetFileName(file.string());
    player->StartPlaying();
    // The first frame is intact and must be shown without an error.
    player->ShowNextFrame();
    try {
        player->ShowNextFrame();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Error GetFrame AVI file stream");
    }
    int ticks = 0;
    // The handler is set after the failure, so it counts only frames that a timer still running
    // would show.
    player->SetOnFrame([&](TObject*) { ++ticks; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < deadline) Application->ProcessMessages();
    EXPECT_EQ(ticks, 0);  // the timer is off
}

TEST_F(VideoPlayer, TheSettingsAndFiltersAreStored)
{
    player->SetName("Player1");
    // The name is only stored, so no such file has to exist.
    player->SetFileName("clip.avi");
    player->SetDelay(40);
    player->SetLoop(true);
    player->Filters()->Add(TInvertFilter::StaticClass());
    const String text = ComponentToText(player);
    // The copy has no owner, so the owning pointer has to free it.
    TOwnedPtr<TVideoPlayerTool> copy(new TVideoPlayerTool(nullptr));
    TextToComponent(text, copy.get());
    EXPECT_EQ(copy->FileName(), "clip.avi");
    EXPECT_EQ(copy->Delay(), 40);
    EXPECT_TRUE(copy->Loop());
    ASSERT_EQ(copy->Filters()->Count(), 1);
    // The filter must come back as its own class, not merely as an entry in the list.
    EXPECT_TRUE(copy->Filters()->Items(0)->Is<TInvertFilter>());
}

TEST_F(VideoPlayer, FilesItCannotPlayAreRefused)
{
    if (!HaveProgram("ffmpeg")) GTEST_SKIP() << "no ffmpeg";
    struct Case {
        fs::path file;
        const char* message;
    };
    const fs::path text = File("text");
    { std::ofstream(text) << "no video"; }
    // Each case fails at a different point: a proper AVI whose codec the player cannot decode, a
    // file that is no AVI, and a path with no file behind it. The messages tell them apart.
    for (const Case& c : {Case{Made("h264", "-c:v libx264 -pix_fmt yuv420p"), "Error GetFrameOpen AVI file stream"},
                          Case{text, "AVI Error: 80044066"},
                          Case{text.string() + ".missing", "AVI Error: 8004406F"}}) {
        // Setting the name stands outside the try block because it must not throw. The error
        // belongs to StartPlaying, which opens the file.
        player->SetFileName(c.file.string());
        try {
            player->StartPlaying();
            ADD_FAILURE() << "no error " << c.file;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message) << c.file;
        }
        // A failed start leaves the player stopped, so the next case begins from a clean state.
        EXPECT_FALSE(player->Playing());
    }
}

TEST_F(VideoTool, ToolsAreRegisteredWithTheirGalleryTexts)
{
    // An index of 0 or more means that the class is in the list.
    EXPECT_GE(RegisteredToolTypes().IndexOf(TVideoTool::StaticClass()), 0);
    EXPECT_GE(RegisteredToolTypes().IndexOf(TVideoPlayerTool::StaticClass()), 0);
    const TChartElementClass* recorder = ChartElementClassOf(TVideoTool::StaticClass());
    const TChartElementClass* player = ChartElementClassOf(TVideoPlayerTool::StaticClass());
    // Stops the test here if either entry is missing, since the lines below dereference both
    // pointers.
    ASSERT_TRUE(recorder && player);
    EXPECT_EQ(recorder->GalleryName(), "Video creator");
    EXPECT_EQ(recorder->GalleryHint(), "Creates an AVI video with Chart images");
    EXPECT_EQ(recorder->EditorFormClassName(), "TVideoToolEditor");
    EXPECT_EQ(player->GalleryName(), "Video player");
    EXPECT_EQ(player->GalleryHint(), "Play videos inside Chart regions");
    EXPECT_EQ(player->EditorFormClassName(), "TVideoPlayerEditor");
}

// A component whose picture goes with it, as an annotation tool's shape picture does.
class TPictureHolder : public TComponent {
public:
    using TComponent::TComponent;
    // The picture is held by value and is destroyed with the component, so a pointer to it is
    // worthless once the holder is freed.
    TPicture Picture;
};

TEST_F(VideoPlayer, ATargetFreedWithItsHolderIsForgottenAndPlayingGoesOnInTheBackImage)
{
    const fs::path file = File("holder");
    tool->BeginCapture(file.string());
    Draw(3);
    tool->EndCapture();
    auto* holder = new TPictureHolder(root.get());
    // The holder is passed along with its picture, so that the player can drop the target when the
    // holder goes.
    player->SetTargetPicture(&holder->Picture, holder);
    player->SetFileName(file.string());
    player->StartPlaying();
    player->ShowNextFrame();
    ASSERT_NE(holder->Picture.Graphic(), nullptr);
    EXPECT_EQ(chart->BackImage()->Graphic(), nullptr);
    // The holder is freed in the middle of playing, with the target still set.
    TObject::Free(holder);
    EXPECT_EQ(player->TargetPicture(), nullptr);
    player->ShowNextFrame();
    // Playing was neither stopped nor restarted; the next frame simply goes to the back image,
    // which was empty until now.
    EXPECT_NE(chart->BackImage()->Graphic(), nullptr);
    player->SetActive(false);  // empties the back image, touching nothing freed
    EXPECT_EQ(chart->BackImage()->Graphic(), nullptr);
    player->StopPlaying();
}

}  // namespace
