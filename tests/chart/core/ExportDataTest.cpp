/*
 * Checks that the text of an export object arrives unchanged in a file, a stream and the
 * clipboard. The clipboard is tested within the process and also across processes: the test
 * program starts itself again as the clipboard's owner on a separate X server, and xclip reads the
 * text back from there. That test is skipped where no such server comes up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "chart/core/ExportData.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/system/ChildProcess.h"

namespace {

class TextExport : public TZebExportData {
public:
    explicit TextExport(String text) : text_(std::move(text)) {}
    // The one override needed: the inherited methods for file, stream and clipboard take their
    // text from here.
    String AsText() override { return text_; }

private:
    String text_;
};

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF as written. A file that cannot be opened also reads as "", so a test
    // for empty contents has to check that the file exists as well.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-export-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

}  // namespace

TEST_F(ExportFiles, WriteToFile)
{
    const auto file = folder_ / "data.txt";
    std::ofstream(file) << "older and longer contents";

    TZebExportData empty;
    empty.WriteToFile(file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readFile(file), "");  // created empty, the old contents gone

    TextExport text("x;y\r\n1;2\r\nÄ");
    text.WriteToFile(file.string());
    EXPECT_EQ(readFile(file), "x;y\r\n1;2\r\nÄ");  // the bytes, no terminator, no byte-order mark

    // A missing parent folder is not created; the call throws.
    EXPECT_THROW(text.WriteToFile((folder_ / "missing" / "data.txt").string()), EFCreateError);
}

TEST(ExportData, WriteToStreamAtItsPosition)
{
    TStringStream stream("head:");
    // Moves behind the five bytes of "head:", so that the text is appended there.
    stream.Seek(0, soEnd);
    TextExport("body").WriteToStream(stream);
    EXPECT_EQ(stream.DataString(), "head:body");
}

namespace {

// Non-ASCII characters are given as UTF-8 bytes. The text ends in a line break because the reading
// test adds one to every line it receives.
constexpr const char* clipboardText = "x;y\n1;2\n\xC3\x84 & \xE2\x82\xAC\n";

// A virtual X server of its own for one test; Display() is empty when none could start.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        // Takes the first number from 150 up that has neither a socket nor a lock file, so a
        // running server is left alone.
        int n = 150;
        while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            ++n;
        const String display = ":" + std::to_string(n);
        if (!server_.Start("Xvfb", {display, "-screen", "0", "640x480x24", "-nolisten", "tcp"})) return;
        // The server is ready once its socket appears. The loop also ends after 100 rounds, hence
        // the second check before display_ is set.
        for (int i = 0; i < 100 && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
            testkit::Pump(50);
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) display_ = display;
    }
    const String& Display() const { return display_; }

private:
    TChildProcess server_;
    String display_;
};

}  // namespace

TEST(ExportDataClipboard, CopiesTheTextAsPlainText)
{
    TextExport(clipboardText).CopyTextToClipboard();
    EXPECT_EQ(Clipboard()->AsText(), clipboardText);
    TZebExportData().CopyTextToClipboard();  // the base's empty text empties the clipboard's text
    EXPECT_EQ(Clipboard()->AsText(), "");
}

// Run only by the next test, in a process of its own on an X display: puts the text on the
// desktop's clipboard and serves it until it is ended.
TEST(ExportDataClipboard, DISABLED_OwnerOnTheDesktop)
{
    // Under X the owner hands over the text when another program asks for it, so this process must
    // go on pumping events. The endl flushes the ready line, which the parent is waiting for.
    TextExport(clipboardText).CopyTextToClipboard();
    std::cout << "clipboard ready" << std::endl;
    for (int i = 0; i < 200; ++i) testkit::Pump(50);
}

TEST(ExportDataClipboard, AnotherProgramReadsTheText)
{
    VirtualDisplay display;
    if (display.Display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb)";
    TChildProcess owner;
    // The disabled test needs the extra flag to run, and the filter keeps the others out. The
    // shard values are reset because a child inheriting a sharded run's settings could skip its
    // only test.
    ASSERT_TRUE(owner.Start(
        "/proc/self/exe",
        {"--gtest_also_run_disabled_tests", "--gtest_filter=ExportDataClipboard.DISABLED_OwnerOnTheDesktop"},
        {{"DISPLAY", display.Display()},
         {"QT_QPA_PLATFORM", "xcb"},
         {"GTEST_TOTAL_SHARDS", "1"},
         {"GTEST_SHARD_INDEX", "0"}}));
    String line;
    // The test framework prints lines of its own first; they are read and passed over until the
    // ready line comes.
    bool ready = false;
    while (!ready && owner.ReadLine(line, 60000)) ready = line == "clipboard ready";
    ASSERT_TRUE(ready) << "the clipboard's owner did not start";

    TChildProcess reader;
    ASSERT_TRUE(reader.Start("xclip", {"-o", "-selection", "clipboard"}, {{"DISPLAY", display.Display()}}));
    // ReadLine gives lines without their ends, so each gets its line break back before the
    // comparison.
    String text;
    while (reader.ReadLine(line, 60000)) text += line + "\n";
    EXPECT_EQ(reader.Wait(60000), 0);
    EXPECT_EQ(text, clipboardText);
}
