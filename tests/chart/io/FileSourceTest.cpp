// The file and URL source, the download cache and the network hooks, against a local web server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "chart/canvas/HtmlText.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartException.h"
#include "chart/core/DownloadHook.h"
#include "chart/core/EngineStartup.h"
#include "chart/io/DownloadCache.h"
#include "chart/io/FileSource.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Streams.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempName.h"

namespace {

// Keeps what it was given to parse.
class TProbeFileSource : public TZebSeriesSourceFile {
public:
    using TZebSeriesSourceFile::TZebSeriesSourceFile;
    // One entry for each call of ParseStream, so an empty vector proves that nothing was parsed,
    // while an empty string is a parsed empty file.
    std::vector<String> Parsed;

protected:
    void ParseStream(TStream& stream) override
    {
        // The string is sized first and then filled in place. The stream is rewound before
        // reading, so the result does not depend on where the loader left the position.
        String bytes(static_cast<std::size_t>(stream.Size()), '\0');
        stream.SetPosition(0);
        stream.ReadBuffer(bytes.data(), stream.Size());
        Parsed.push_back(bytes);
    }
};

TEST(IsURL, KnowsWebAndFtpAddressesInAnyCase)
{
    // Spaces in front are skipped, but the scheme must then come first: "data/http:/x" is a
    // relative path, although it contains one.
    const struct {
        const char* name;
        bool url;
    } cases[] = {
        {"  http://example.org/data.txt", true}, {"FTP://HOST/DATA.TXT", true}, {"https://example.org/a", true},
        {"HTTPS://EXAMPLE.ORG/A", true},         {"/home/user/data.txt", false}, {"data/http:/x", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsURL(c.name), c.url) << c.name;
}

class FileSource : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        Application->Initialize();
        StartChartEngine();
    }
    static void TearDownTestSuite() { StopChartEngine(); }

protected:
    void SetUp() override
    {
        // A folder per test: the cache keeps every name for the whole run.
        folder_ = testsupport::UniqueTempPath(std::string("tv_file_source_") +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_ / "site");
        std::ofstream(folder_ / "site/data.txt") << "1 2 3";
        std::ofstream(folder_ / "site/empty.txt");
        // The server sees the site folder alone, and its log lies beside that folder, not in it.
        // The files must exist before the tests ask for them.
        server_ = std::make_unique<testsupport::LocalHttpServer>((folder_ / "site").string(), (folder_ / "server.log").string());
        chart_ = new TChart(nullptr);
        series_ = new TLineSeries(chart_);
        series_->SetParentChart(chart_);
        source_ = new TProbeFileSource(chart_);
    }
    void TearDown() override
    {
        // The raw pointer is handed to a local owner, which frees the chart with its series and
        // source. The server is stopped next and the folder goes last, because the server uses
        // files in it.
        TOwnedPtr<TChart> free(chart_);
        free.reset();
        server_.reset();
        std::filesystem::remove_all(folder_);
    }
    // Port 0 means that the server did not start. Tests that need it skip then, and those on local
    // files still run.
    bool HaveServer() const { return server_->Port() != 0; }
    String Local(const String& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    std::unique_ptr<testsupport::LocalHttpServer> server_;
    TChart* chart_ = nullptr;
    TLineSeries* series_ = nullptr;
    TProbeFileSource* source_ = nullptr;
};

TEST_F(FileSource, LoadsLocalFilesAndAddresses)
{
    source_->SetSeries(series_);
    source_->SetFileName(Local("site/data.txt"));
    source_->LoadSource();
    if (!HaveServer()) GTEST_SKIP() << "no python3 web server";
    // The spaces in front of the address must not reach the download. The empty page must still be
    // parsed, which gives the second, empty entry.
    source_->SetFileName("  " + server_->Url("/empty.txt"));
    source_->LoadSource();
    EXPECT_EQ(source_->Parsed, (std::vector<String>{"1 2 3", ""}));
}

TEST_F(FileSource, DoesNothingWithoutASeriesOrAName)
{
    // The first load has a name but no series, the second a series but no name. Neither may raise
    // or parse anything.
    source_->SetFileName(Local("site/data.txt"));
    source_->LoadSource();
    source_->SetSeries(series_);
    source_->SetFileName("");
    source_->LoadSource();
    EXPECT_TRUE(source_->Parsed.empty());
}

TEST_F(FileSource, AFailedDownloadRaisesWithCodeAddressAndReason)
{
    if (!HaveServer()) GTEST_SKIP() << "no python3 web server";
    source_->SetSeries(series_);
    const String address = server_->Url("/missing.txt");
    source_->SetFileName(address);
    try {
        source_->LoadSource();
        FAIL() << "no error";
    } catch (const ChartException& e) {
        // The code is the one LoadCachedStream returns for a missing page in the cache test below,
        // and the address is repeated in full.
        EXPECT_EQ(e.Message(), "Error code: 22 downloading Series data from URL: " + address + " HTTP response code said error");
    }
    EXPECT_TRUE(source_->Parsed.empty());
    // A missing local file raises the stream's own exception, not the ChartException of a failed
    // download.
    source_->SetFileName(Local("site/missing.txt"));
    EXPECT_THROW(source_->LoadSource(), EFOpenError);
}

TEST_F(FileSource, ForgetsItsChartWhenTheChartGoes)
{
    // The source is owned by chart_ and merely points to this other chart, so it outlives it and
    // must drop the pointer by itself.
    TOwnedPtr<TChart> other(new TChart(nullptr));
    source_->SetChart(other.get());
    EXPECT_EQ(source_->Chart(), other.get());
    other.reset();
    EXPECT_EQ(source_->Chart(), nullptr);
}

TEST_F(FileSource, TheCacheReadsEachNameOnceInAnyLetterCase)
{
    if (!HaveServer()) GTEST_SKIP() << "no python3 web server";
    const String address = server_->Url("/data.txt");
    TStringStream first, second;
    EXPECT_EQ(LoadCachedStream(address, first), 0);
    String upper = address;
    // The cast to unsigned char is needed because toupper is undefined for negative values. The
    // path is changed as well as the host, so the answer for it has to come from the cache.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(LoadCachedStream(upper, second), 0);
    EXPECT_EQ(first.DataString(), "1 2 3");
    EXPECT_EQ(second.DataString(), "1 2 3");
    // Two loads but one request prove that the second was served from memory.
    EXPECT_EQ(server_->Requests("/data.txt", 1), 1);

    // Failures are not kept.
    TStringStream missing;
    EXPECT_EQ(LoadCachedStream(server_->Url("/gone.txt"), missing), 22);
    // The repeated call must reach the server again, hence two requests, so a page that appears
    // later can still be loaded. The stream stays empty after a failure.
    EXPECT_EQ(LoadCachedStream(server_->Url("/gone.txt"), missing), 22);
    EXPECT_EQ(server_->Requests("/gone.txt", 2), 2);
    EXPECT_EQ(missing.Size(), 0);
}

TEST_F(FileSource, TheCacheKeepsFilesAndRaisesForMissingOnes)
{
    const String file = Local("site/data.txt");
    TStringStream first("> "), second;
    // Starting behind the two characters shows that the cache writes at the stream's current
    // position and keeps what stands before it.
    first.SetPosition(2);
    EXPECT_EQ(LoadCachedStream(file, first), 0);
    // With the file gone, the second load can succeed from the cache alone.
    std::filesystem::remove(file);
    EXPECT_EQ(LoadCachedStream(file, second), 0);
    EXPECT_EQ(first.DataString(), "> 1 2 3");
    EXPECT_EQ(second.DataString(), "1 2 3");
    TStringStream none;
    EXPECT_THROW(LoadCachedStream(Local("site/none.txt"), none), EFOpenError);
}

TEST_F(FileSource, ThreadsShareTheCache)
{
    const String names[] = {Local("site/data.txt"), Local("site/empty.txt")};
    std::vector<std::thread> threads;
    std::vector<String> results(8);
    // Eight threads share two names, four for each. Every thread writes its own element of a
    // vector that is already full size, so no lock is needed, and i is captured by value because
    // the loop goes on changing it.
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] {
            TStringStream stream;
            if (LoadCachedStream(names[i % 2], stream) == 0) results[i] = stream.DataString();
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], i % 2 ? "" : "1 2 3") << i;
}

TEST_F(FileSource, TheUnitInstallsBothHooksAndItsLastStopRemovesTheDownloader)
{
    StartURLUnit();
    // Starts are counted: after two of them the first stop must leave the downloader in place and
    // the second removes it.
    StartURLUnit();
    ASSERT_TRUE(DownloadURLHook);
    ASSERT_TRUE(LoadStreamHook());
    TStringStream loaded;
    EXPECT_EQ(LoadStreamHook()(Local("site/data.txt"), loaded), 0);
    EXPECT_EQ(loaded.DataString(), "1 2 3");
    // Through the hook a missing file gives -1, where a direct call of LoadCachedStream raises.
    EXPECT_EQ(LoadStreamHook()(Local("site/none.png"), loaded), -1);
    if (HaveServer()) {
        TStringStream downloaded;
        EXPECT_EQ(DownloadURLHook(server_->Url("/data.txt"), downloaded, true, {}), 0);
        EXPECT_EQ(downloaded.DataString(), "1 2 3");
    }
    StopURLUnit();
    EXPECT_TRUE(DownloadURLHook);
    StopURLUnit();
    EXPECT_FALSE(DownloadURLHook);
    // The stream hook is cleared by hand, so that later tests do not go on loading through the
    // cache.
    SetLoadStreamHook(nullptr);
}

}  // namespace
