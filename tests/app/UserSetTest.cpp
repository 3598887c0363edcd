#include "app/UserSet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Exceptions.h"
#include "tests/app/ViewerFixture.h"

namespace {

// A reader or writer that opens the FIFO and waits for its other end would hang the test. This
// looks for a thread of the process waiting on the FIFO (in its open, or in a read or write of it)
// and then opens both ends and puts a record's worth of bytes in, so that the waiting side goes on
// and the test fails instead. Where the system does not show what a thread waits on, a minute's
// bound ends the wait as well.
class FifoWatchdog {
public:
    explicit FifoWatchdog(const std::filesystem::path& fifo)
        : fifo_(std::filesystem::weakly_canonical(fifo)), thread_([this] {
              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
              std::unique_lock lock(mutex_);
              while (!stopped_.wait_for(lock, std::chrono::milliseconds(10), [this] { return stop_; }))
                  if (someoneWaits() || std::chrono::steady_clock::now() > until) {
                      fired_ = true;
                      fd_ = ::open(fifo_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                      const String record(TUserSet::RecordSize, '\0');
                      if (fd_ < 0) return;
                      [[maybe_unused]] const auto written = ::write(fd_, record.data(), record.size());
                      return;
                  }
          })
    {
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;
    bool Fired() const { return fired_; }

private:
    static std::string firstLine(const std::filesystem::path& file)
    {
        std::ifstream in(file);
        std::string line;
        std::getline(in, line);
        return line;
    }
    // A thread blocked opening a FIFO (the kernel's wait for the other end), or reading or
    // writing a descriptor of this FIFO.
    bool someoneWaits() const
    {
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
            if (firstLine(task.path() / "wchan") == "wait_for_partner") return true;
            std::istringstream call(firstLine(task.path() / "syscall"));
            long number = -1;
            std::string fd;
            if (!(call >> number >> fd) || (number != SYS_read && number != SYS_write)) continue;
            const auto target =
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(std::stol(fd, nullptr, 16)), error);
            if (!error && target == fifo_) return true;
        }
        return false;
    }

    const std::filesystem::path fifo_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::atomic<bool> fired_{false};
    int fd_ = -1;
    std::thread thread_;  // last: it uses the members above
};

class UserSetFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path() /
               ("userset-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    String path() const { return UserSetPath(dir_.string()); }
    std::filesystem::path dir_;
};

TEST(UserSet, DefaultRecordBytes)
{
    const TUserSet record = TUserSet::Defaults();
    for (int i = 0; i < TUserSet::RecordSize; ++i) {
        const char* expected =
            "\x06"
            "115200";
        const Byte want = (i >= 7 && i < 14) ? static_cast<Byte>(expected[i - 7]) : 0;
        ASSERT_EQ(record.Bytes()[i], want) << "byte " << i;
    }
}

TEST(UserSet, FieldsAtTheirOffsetsAndCut)
{
    TUserSet record = TUserSet::Defaults();
    record.Set(TUserSet::fPortNo, "COM4");
    record.Set(TUserSet::fBaudrate, "9600");
    record.Set(TUserSet::fSend1, "#INFO");
    const auto& b = record.Bytes();
    EXPECT_EQ(String(reinterpret_cast<const char*>(&b[0]), 5),
              "\x04"
              "COM4");
    EXPECT_EQ(String(reinterpret_cast<const char*>(&b[7]), 5),
              "\x04"
              "9600");
    EXPECT_EQ(b[12], '0');  // behind the length: left from "115200"
    EXPECT_EQ(String(reinterpret_cast<const char*>(&b[15]), 6), "\x05#INFO");

    record.Set(TUserSet::fPortNo, "COM1234567");
    EXPECT_EQ(record.Get(TUserSet::fPortNo), "COM123");
    record.Set(TUserSet::fSend5, String(60, 'x'));
    EXPECT_EQ(record.Get(TUserSet::fSend5), String(50, 'x'));
    EXPECT_EQ(record.Bytes()[219], 50);
}

TEST(UserSet, CutKeepsWholeCharacters)
{
    const String euro = "\xE2\x82\xAC";      // 3 bytes
    const String clef = "\xF0\x9D\x84\x9E";  // 4 bytes
    const struct {
        String value;
        String stored;
    } cases[] = {
        {"COM" + euro, "COM" + euro},      // exactly 6 bytes
        {"COMx" + euro, "COMx"},           // the character would end one byte beyond
        {"CO" + clef + "x", "CO" + clef},  // a 4-byte character fits
        {"COM" + clef, "COM"},
        {euro + euro + "x", euro + euro},
        {String(7, '\x80'), String(6, '\x80')},  // not UTF-8: cut where it is
    };
    for (const auto& c : cases) {
        TUserSet record;
        record.Set(TUserSet::fPortNo, c.value);
        EXPECT_EQ(record.Get(TUserSet::fPortNo), c.stored) << c.value;
    }
}

TEST(UserSet, OversizedLengthByteReadsAsCapacity)
{
    TUserSet record;
    record.Bytes()[0] = 200;
    EXPECT_EQ(record.Get(TUserSet::fPortNo).size(), 6u);
}

TEST_F(UserSetFile, RoundTrip)
{
    TUserSet record = TUserSet::Defaults();
    record.Set(TUserSet::fSend3, "#STOP");
    WriteUserSet(path(), record);
    EXPECT_EQ(std::filesystem::file_size(path()), 270u);
    EXPECT_EQ(ReadUserSet(path()).Bytes(), record.Bytes());
}

// A short file is still an I/O error, but each field it holds whole is read; bytes behind the
// record are not.
TEST_F(UserSetFile, ShortAndLongFilesGiveTheFieldsTheyHold)
{
    TUserSet written = TUserSet::Defaults();
    written.Set(TUserSet::fPortNo, "COM4");
    written.Set(TUserSet::fSend2, "#INFO");
    written.Set(TUserSet::fSend5, String(50, 'z'));
    const String bytes(reinterpret_cast<const char*>(written.Bytes().data()), TUserSet::RecordSize);
    // The last field one character short; a cut through the fourth field; the second field
    // whole (length 5 at 66, its text up to 71) or one character short.
    const struct {
        int size;
        String send2, send3, send5;  // what the record holds after reading
    } cases[] = {{269, "#INFO", "", "kept"},
                 {230, "#INFO", "", "kept"},
                 {72, "#INFO", "kept too", "kept"},
                 {71, "kept", "kept too", "kept"},
                 {0, "kept", "kept too", "kept"}};
    for (const auto& c : cases) {
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes.substr(0, static_cast<size_t>(c.size));
        TUserSet record;
        record.Set(TUserSet::fSend2, "kept");
        record.Set(TUserSet::fSend3, "kept too");
        record.Set(TUserSet::fSend5, "kept");
        try {
            ReadUserSet(path(), record);
            ADD_FAILURE() << c.size << " bytes: no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Read beyond end of file");
        }
        EXPECT_EQ(record.Get(TUserSet::fPortNo), c.size >= 5 ? "COM4" : "") << c.size;
        EXPECT_EQ(record.Get(TUserSet::fSend2), c.send2) << c.size;
        EXPECT_EQ(record.Get(TUserSet::fSend3), c.send3) << c.size;
        EXPECT_EQ(record.Get(TUserSet::fSend5), c.send5) << c.size;
    }
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << bytes << "tail";
    EXPECT_EQ(ReadUserSet(path()).Bytes(), written.Bytes());
}

TEST_F(UserSetFile, MissingAndUnwritable)
{
    EXPECT_THROW(ReadUserSet(path()), EInOutError);
    // A folder in the file's place cannot be written, not even by root.
    std::filesystem::create_directory(path());
    EXPECT_THROW(WriteUserSet(path(), TUserSet::Defaults()), EInOutError);
    EXPECT_THROW(ReadUserSet(path()), EInOutError);
}

// Only a regular file is read (through a link too); a FIFO or a device in its place is refused as
// a folder is, without waiting, and a write puts a file there.
TEST_F(UserSetFile, AnythingButARegularFileIsRefusedAndReplaced)
{
    TUserSet stored = TUserSet::Defaults();
    stored.Set(TUserSet::fSend1, "#MINE");
    const std::filesystem::path elsewhere = dir_ / "elsewhere.dat";
    WriteUserSet(elsewhere.string(), stored);
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool regular;
    } cases[] = {
        {"fifo", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"link to a device", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, false},
        {"link to a file", [&](const auto& p) { std::filesystem::create_symlink(elsewhere, p); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path());
        c.make(path());
        const auto type = std::filesystem::symlink_status(path()).type();
        FifoWatchdog watchdog(path());
        TUserSet record;
        record.Set(TUserSet::fSend2, "kept");
        try {
            ReadUserSet(path(), record);
            EXPECT_TRUE(c.regular) << "no error";
        } catch (const EInOutError& e) {
            EXPECT_FALSE(c.regular) << e.Message();
            EXPECT_EQ(e.Message(), "Access denied");
        }
        EXPECT_EQ(record.Get(TUserSet::fSend1), c.regular ? "#MINE" : "");
        EXPECT_EQ(record.Get(TUserSet::fSend2), c.regular ? "" : "kept");
        EXPECT_EQ(std::filesystem::symlink_status(path()).type(), type) << "read only";

        record.Set(TUserSet::fSend3, "#SAVED");
        WriteUserSet(path(), record);
        EXPECT_FALSE(watchdog.Fired()) << "waited on the FIFO";
        EXPECT_TRUE(std::filesystem::is_regular_file(c.regular ? elsewhere : std::filesystem::path(path())));
        EXPECT_EQ(ReadUserSet(path()).Bytes(), record.Bytes());
        if (c.regular) WriteUserSet(elsewhere.string(), stored);
    }
}

// A FIFO named "UserSet.dat" is a damaged file to the window: it is created at once with the
// error in the status bar and its boxes as stored, and the FIFO stays until the user saves.
TEST_F(ViewerTest, AFifoForTheSettingsFileIsADamagedFile)
{
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    FifoWatchdog watchdog(SettingsFile());
    TfKAVRO_IN_D_485_Viewer& w = CreateWindow();
    EXPECT_FALSE(watchdog.Fired()) << "the window waited on the FIFO";
    EXPECT_EQ(w.ErrorText().substr(0, 16), "Access denied - ");
    EXPECT_EQ(Get<TStatusBar>("StatusBar1").Panels()->Items(0)->Text(), w.ErrorText());
    EXPECT_EQ(Get<TComboBox>("cbBaudrate").Text(), "9600");  // the stored description's texts
    EXPECT_EQ(Get<TEdit>("edtSend3").Text(), "#STOP");
    EXPECT_EQ(Get<TComboBox>("ePortNo").Items()->Count(), 0);
    EXPECT_TRUE(std::filesystem::is_fifo(SettingsFile())) << "written over before the user saved";

    Get<TEdit>("edtSend1").SetText("#MINE");
    w.btCloseClick(&w);
    EXPECT_FALSE(watchdog.Fired()) << "the save waited on the FIFO";
    ASSERT_TRUE(std::filesystem::is_regular_file(SettingsFile()));
    EXPECT_EQ(ReadUserSet(SettingsFile()).Get(TUserSet::fSend1), "#MINE");
}

}  // namespace
