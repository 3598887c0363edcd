// The program's temporary folder, the desktop's file types and the mail composer, against fake
// xdg-mime and xdg-email put first on the search path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "EnvVar.h"
#include "TempDir.h"
#include "platform/rtl/Files.h"
#include "platform/system/DesktopPrograms.h"
#include "platform/system/Mail.h"
#include "platform/system/TempFolder.h"

namespace {

TEST(ProgramTempFolder, IsPrivateWritableAndStable)
{
    TempDir tmp;
    // The placeholder file is there to make the base folder exist.
    tmp.Write("base/.keep", "");
    EnvVar base("TMPDIR", tmp / "base");
    const String folder = ProgramTempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // A find from position 0 that returns 0 means "starts with". The process id in the name keeps
    // running programs apart.
    EXPECT_EQ(folder.rfind(tmp / "base/tiltviewer-" + std::to_string(getpid()) + "-", 0), 0u) << folder;
    struct stat st{};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // The mask drops the file type bits. Only the owner may read, write or enter the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ProgramTempFolder(), folder);
}

TEST(ProgramTempFolder, IsMadeAgainWhenRemovedAndEmptyWithoutAUsableBase)
{
    TempDir tmp;
    tmp.Write("base/.keep", "");
    EnvVar base("TMPDIR", tmp / "base");
    const String first = ProgramTempFolder();
    ASSERT_TRUE(DirectoryExists(first));
    rmdir(first.c_str());
    // The folder handed out before is gone, so the call has to check the disk and not just repeat
    // its earlier answer.
    const String second = ProgramTempFolder();
    EXPECT_TRUE(DirectoryExists(second));
    // The second folder goes too. Otherwise the call below could still return it in spite of the
    // unusable base.
    rmdir(second.c_str());
    EnvVar missing("TMPDIR", tmp / "no such folder");
    EXPECT_EQ(ProgramTempFolder(), "");
}

// Fake desktop tools: each writes its arguments, one a line, into bin/<name>.log.
class FakeDesktop : public ::testing::Test {
protected:
    // The fake tools come first on the path, and the real path stays behind them because the
    // scripts need sh and dirname. The initializer reads tmp_, so tmp_ must be declared before
    // path_.
    FakeDesktop() : path_("PATH", tmp_ / "bin" + ":" + std::getenv("PATH")) {}
    // Writes an executable script that logs its arguments and then runs body, which decides the
    // output and the exit code. Each run overwrites the log, so Log shows only the last call.
    void Tool(const std::string& name, const std::string& body)
    {
        tmp_.Write("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/" + name + ".log\"\n" + body);
        chmod((tmp_ / "bin/" + name).c_str(), 0755);
    }
    std::string Log(const std::string& name) const { return tmp_.Read("bin/" + name + ".log"); }
    TempDir tmp_;
    EnvVar path_;
};

TEST_F(FakeDesktop, AProgramIsKnownWhenXdgMimeNamesOne)
{
    // For other types the script prints nothing but still exits with 0, so success without output
    // must count as no program.
    Tool("xdg-mime", "[ \"$3\" = text/csv ] && echo libreoffice-calc.desktop\nexit 0\n");
    EXPECT_TRUE(DesktopHasProgramFor(".csv"));
    EXPECT_EQ(Log("xdg-mime"), "query\ndefault\ntext/csv\n");
    // Neither the leading dot nor the case of the extension matters.
    EXPECT_TRUE(DesktopHasProgramFor("CSV"));
    EXPECT_FALSE(DesktopHasProgramFor(".png"));  // no answer
    EXPECT_FALSE(DesktopHasProgramFor(".nosuchtype12"));
    EXPECT_FALSE(DesktopHasProgramFor(""));
    // A name is printed, but the exit code of 4 makes the answer count as none.
    Tool("xdg-mime", "echo something.desktop\nexit 4\n");
    EXPECT_FALSE(DesktopHasProgramFor(".csv"));
}

// The desktop is asked once per file type while nothing it answers from has changed.
TEST_F(FakeDesktop, TheAnswerIsKeptUntilTheAssociationsChange)
{
    tmp_.Write("config/.keep", "");
    EnvVar config("XDG_CONFIG_HOME", tmp_ / "config");
    // Each run appends a line to a file of its own, since the normal log is overwritten. The
    // number of lines is the number of runs.
    Tool("xdg-mime", "echo asked >> \"$(dirname \"$0\")/asked\"\necho viewer.desktop\n");
    auto asked = [this] {
        const std::string log = tmp_.Read("bin/asked");
        return std::count(log.begin(), log.end(), '\n');
    };
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(DesktopHasProgramFor(".csv"));
    EXPECT_EQ(asked(), 1);
    EXPECT_TRUE(DesktopHasProgramFor(".png"));
    EXPECT_EQ(asked(), 2) << "each type is asked on its own";
    tmp_.Write("config/mimeapps.list", "[Default Applications]\ntext/csv=other.desktop\n");
    EXPECT_TRUE(DesktopHasProgramFor(".csv"));
    EXPECT_EQ(asked(), 3) << "a new association file is read";
    // Rewriting the tool also drops the kept answer. The new script prints nothing, so the result
    // turns false.
    Tool("xdg-mime", "exit 0\n");
    EXPECT_FALSE(DesktopHasProgramFor(".csv")) << "another tool is asked";
}

TEST_F(FakeDesktop, WithoutXdgMimeNoProgramIsKnown)
{
    tmp_.Write("empty/.keep", "");
    // Hides the fixture's path, real folders included, until the test ends.
    EnvVar path("PATH", tmp_ / "empty");
    EXPECT_FALSE(DesktopHasProgramFor(".csv"));
}

TEST_F(FakeDesktop, TheComposerGetsSubjectAndAttachmentAndItsExitCodeComesBack)
{
    tmp_.Write("empty/.keep", "");
    {
        // The empty path lasts only for this block, so the fake tool below is found again.
        EnvVar path("PATH", tmp_ / "empty");
        EXPECT_FALSE(MailComposerAvailable());
        // -1 means the composer could not be run, which keeps it apart from the tool's own exit
        // codes.
        EXPECT_EQ(ComposeMailWithAttachment("/tmp/a b.json", "Zebgraph"), -1);
    }
    Tool("xdg-email", "exit \"${EMAIL_EXIT:-0}\"\n");
    EXPECT_TRUE(MailComposerAvailable());
    EXPECT_EQ(ComposeMailWithAttachment("/tmp/a b.json", "Zebgraph"), 0);
    // The log has one line for each argument, so this also shows that the path with a blank
    // arrives in one piece.
    EXPECT_EQ(Log("xdg-email"), "--subject\nZebgraph\n--attach\n/tmp/a b.json\n");
    // The script inherits this variable and uses it as its exit code.
    EnvVar fail("EMAIL_EXIT", "3");
    EXPECT_EQ(ComposeMailWithAttachment("/tmp/a.json", "Zebgraph"), 3);
}

}  // namespace
