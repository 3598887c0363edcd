// The link tool: what a click opens (through a stand-in desktop opener), and the hint it lends the
// chart while the mouse is over it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ToolFixture.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/ChartException.h"
#include "chart/core/StringsShape.h"
#include "chart/tools/LinkTool.h"
#include "tests/support/TempName.h"

namespace {

// A desktop opener first on the search path that notes what it was given.
class StandInOpener {
public:
    // The old search path is copied into path_ before setenv replaces it, so the destructor can
    // put it back. The new folder goes in front of the old path, so a lookup of xdg-open finds
    // this script ahead of an installed one, while other programs are still found.
    StandInOpener() : folder_(testsupport::UniqueTempPath("tv_link_opener")), path_(std::getenv("PATH"))
    {
        std::filesystem::create_directories(folder_);
        // The script appends each of its arguments to the log on a line of its own. The temporary
        // stream is closed at the end of the statement, so the script is complete on disk before
        // it can be run.
        std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" << Log().string() << "\"\n";
        // Without the execute permission a search of the path would pass the script over.
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
    }
    ~StandInOpener()
    {
        ::setenv("PATH", path_.c_str(), 1);
        std::filesystem::remove_all(folder_);
    }
    std::filesystem::path Log() const { return folder_ / "log"; }
    std::filesystem::path Folder() const { return folder_; }
    // What was opened since the last call, one a line.
    std::string Opened()
    {
        // A log that was never written fails to open and reads as an empty string, which is how a
        // test sees that nothing was opened. The log is read straight after the click, so an
        // expected address is found only if the script has finished by then.
        std::ifstream in(Log());
        std::string text(std::istreambuf_iterator<char>(in), {});
        // Removing the log makes the next call report only newer openings; a missing log is no
        // error here.
        std::filesystem::remove(Log());
        return text;
    }

private:
    std::filesystem::path folder_;
    std::string path_;
};

class LinkTest : public ToolTest {
protected:
    void SetUp() override
    {
        // The box covers 10 to 110 across and 10 to 30 down, so the tests' click at 20, 20 is
        // inside it and 300, 200 is outside.
        ToolTest::SetUp();
        tool.SetParentChart(&chart);
        tool.SetLeft(10);
        tool.SetTop(10);
        tool.SetWidth(100);
        tool.SetHeight(20);
        Frame();
    }
    TLinkTool& tool = *new TLinkTool(form.get());
    // As a member, the opener is in place before SetUp runs and the old path returns after each
    // test.
    StandInOpener opener;
};

TEST_F(LinkTest, AClickOpensTheAddressOfTheURLOrOfAnAddressLikeText)
{
    const std::filesystem::path document = opener.Folder() / "notes.txt";
    std::ofstream(document) << "notes";
    struct Case {
        const char* url;
        const char* text;
        // The exact log expected, newline included; empty means the opener was not started.
        std::string opened;
    };
    const Case cases[] = {
        {"  https://example.org/a  ", "", "https://example.org/a\n"},
        {"", " www.example.org ", "http://www.example.org\n"},
        {"", "HTTP://Example.org", "HTTP://Example.org\n"},
        {"", "https://example.org", "https://example.org\n"},
        {"", "example.org", ""},
        {"mailto:someone@example.org", "mail", "mailto:someone@example.org\n"},
        {"ftp://example.org/file", "ftp", "ftp://example.org/file\n"},
        {document.c_str(), "file", document.string() + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + std::string("|") + c.text);
        // The text is set before the URL because a URL given to a textless link also becomes its
        // text. In the first row the padded address therefore ends up as both, and is still opened
        // trimmed.
        tool.SetURL(String());
        tool.SetText(c.text);
        tool.SetURL(c.url);
        // Cleared for each row, since a flag left true by the previous click would pass the check
        // below. The row with plain "example.org" opens nothing, yet its click must count as
        // handled too.
        chart.SetMouseHandled(false);
        tool.HandleMouse(tmkDown, mbLeft, {}, 20, 20);
        EXPECT_TRUE(chart.MouseHandled());
        EXPECT_EQ(opener.Opened(), c.opened);
    }
}

// Addresses from a chart file are not trusted: programs, launchers and missing files are refused.
TEST_F(LinkTest, ProgramsLaunchersAndMissingDocumentsAreRefusedByName)
{
    // The launcher really exists, so its refusal cannot be put down to a missing file. Likewise
    // the first address below is the executable script itself, while none.txt is never created.
    const std::filesystem::path launcher = opener.Folder() / "start.desktop";
    std::ofstream(launcher) << "[Desktop Entry]\n";
    for (const std::string& address :
         {(opener.Folder() / "xdg-open").string(), launcher.string(), (opener.Folder() / "none.txt").string(),
          std::string("javascript:alert(1)"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(address);
        tool.SetURL(address);
        try {
            tool.HandleMouse(tmkDown, mbLeft, {}, 20, 20);
            ADD_FAILURE() << "opened";
        } catch (const ChartException& e) {
            EXPECT_NE(std::string(e.Message()).find(address), std::string::npos) << e.Message();
        }
        // The exception alone would not show that nothing ran; the empty log does.
        EXPECT_EQ(opener.Opened(), "");
    }
}

TEST_F(LinkTest, AClickOutsideTheBoxOpensNothingAndLeavesTheChartItsInput)
{
    tool.SetURL("https://example.org");
    chart.SetMouseHandled(false);
    tool.HandleMouse(tmkDown, mbLeft, {}, 300, 200);
    EXPECT_FALSE(chart.MouseHandled());
    // A right click inside the box must open nothing either, so the log is read once for both
    // clicks.
    tool.HandleMouse(tmkDown, mbRight, {}, 20, 20);
    EXPECT_EQ(opener.Opened(), "");
}

TEST_F(LinkTest, TheURLBecomesTheTextOnlyOfATextlessLink)
{
    TOwnedPtr<TLinkTool> fresh(new TLinkTool(nullptr));
    fresh->SetURL("https://example.org");
    EXPECT_EQ(fresh->Text(), "https://example.org");
    fresh->SetText("Example");
    fresh->SetURL("https://example.org/other");
    EXPECT_EQ(fresh->Text(), "Example");
}

// The chart's own hint comes back whichever way the link's goes away.
TEST_F(LinkTest, TheChartGetsItsHintBackEachWay)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"mouse moves off the box", [&] { tool.HandleMouse(tmkMove, mbLeft, {}, 300, 200); }},
        {"mouse leaves the chart", [&] { tool.ChartDrawStage(cdsMouseLeave); }},
        {"switched off", [&] { tool.SetActive(false); }},
        {"removed", [&] { tool.SetParentChart(nullptr); }},
    };
    tool.SetHint("Visit us");
    for (const auto& [name, away] : ways) {
        SCOPED_TRACE(name);
        // Undoes what the previous way did: "switched off" leaves the tool inactive, and "removed"
        // leaves it without a chart.
        tool.SetActive(true);
        tool.SetParentChart(&chart);
        chart.SetHint("chart's own");
        tool.HandleMouse(tmkMove, mbLeft, {}, 20, 20);
        EXPECT_EQ(chart.Hint(), "Visit us");
        EXPECT_TRUE(chart.ShowHint());
        away();
        EXPECT_EQ(chart.Hint(), "chart's own");
    }
}

TEST(LinkTool, LooksLikeALink)
{
    TOwnedPtr<TLinkTool> tool(new TLinkTool(nullptr));
    EXPECT_EQ(tool->Cursor(), crHandPoint);
    EXPECT_TRUE(tool->Shape()->Transparent());
    // The blue part is the high byte of a TColor, so this is a dark blue.
    EXPECT_EQ(tool->Shape()->Font()->Color(), static_cast<TColor>(0x800000));
    EXPECT_TRUE(tool->Shape()->Font()->Style().Contains(fsUnderline));
}

}  // namespace
