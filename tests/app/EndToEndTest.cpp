// The main window against a simulated sensor on a pseudo-terminal: the real port, the real
// receive path, the real command handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <thread>
#include <vector>

#include "app/ReceiveFramer.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartSeries.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/DateTime.h"
#include "widgets/meters/DB180Meter.h"
#include "widgets/sevenseg/SevenSegmentDisplay.h"
#include "tests/app/SensorDevice.h"
#include "tests/app/ViewerFixture.h"
#include "tests/support/Python.h"
#include "chart/editor/ExportForm.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/RadioGroup.h"

namespace {

const String CRLF = "\r\n";

// Repeats s n times.
String Times(const String& s, int n)
{
    String out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The reading a line shows: X before the first blank, Y after it.
std::pair<double, double> Reading(const String& line)
{
    const auto blank = line.find(' ');
    return {std::strtod(line.substr(0, blank).c_str(), nullptr), std::strtod(line.substr(blank + 1).c_str(), nullptr)};
}

// A number text as a whole, in the sensor's notation; blanks and control bytes around it (a stray
// byte before a line) are no part of it, as for the program's conversion.
bool IsNumber(const String& text, double& value)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    const String number = text.substr(b, e - b);
    char* end = nullptr;
    value = std::strtod(number.c_str(), &end);
    return !number.empty() && number.find_first_not_of("0123456789+-.eE") == String::npos && *end == 0;
}

// A line that is a reading: Y after the first blank (or the whole line) a number, X before it a
// number or nothing.
bool IsReading(const String& line, double& x, double& y)
{
    const auto blank = line.find(' ');
    x = 0;
    if (blank == String::npos) return IsNumber(line, y);
    return IsNumber(line.substr(blank + 1), y) && (blank == 0 || IsNumber(line.substr(0, blank), x));
}

String Hex(const String& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    String out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A line the device sent as the log shows it: a block's text, or the bytes before the CR, each
// byte one character.
String AsLogged(const String& sent)
{
    if (sent.size() >= 5 && sent.front() == sensor::STX && sent.back() == sensor::BlockEnd)
        return sent.substr(1, sent.size() - 5);
    return sensor::BytesToText(sent.substr(0, sent.size() - (!sent.empty() && sent.back() == sensor::CR)));
}

// A command that drops the line in progress: how many lines the log held when it was clicked, and
// how many of the device's lines had gone out when the command reached the device.
struct TDropBounds {
    int logged;
    std::size_t sentBefore;
};

// Whether log[logged..] is shown[i..] less at most one line for each of drops[next..], in order:
// a drop takes a line not logged at its click that had begun before the command reached the
// device. The earliest drop that may take a line is the one to take it.
bool LessDrops(const std::vector<String>& log, const std::vector<String>& shown, const std::vector<TDropBounds>& drops,
               std::size_t i, std::size_t logged, std::size_t next)
{
    for (;; ++i, ++logged) {
        while (next < drops.size() && drops[next].sentBefore <= i) ++next;  // it came too early for line i
        const bool droppable = i < shown.size() && next < drops.size() &&
                               static_cast<std::size_t>(drops[next].logged) <= logged;
        if (droppable && LessDrops(log, shown, drops, i + 1, logged, next + 1)) return true;
        if (i == shown.size()) return logged == log.size();
        if (logged == log.size() || log[logged] != shown[i]) return false;
    }
}

class EndToEndTest : public ViewerTest {
protected:
    void SetUp() override
    {
        ViewerTest::SetUp();
        previous_ = SetDialogHandler([this](const TDialogRequest& request) {
            dialogs_.push_back(request.Text);
            return 1;  // IDOK
        });
    }
    void TearDown() override
    {
        window_.reset();  // the window closes its port before the device goes
        testkit::Pump();
        device_.reset();
        ViewerTest::TearDown();
        SetDialogHandler(previous_);
    }

    // A device on COM7, then the window (so that its port list can see the device).
    SensorDevice& StartDevice(SensorOptions options = {}, SensorDevice::TAnswer answer = SensorDevice::anModel)
    {
        device_ = std::make_unique<SensorDevice>(options, answer);
        commands_.clear();
        EXPECT_TRUE(device_->Start("COM7"));
        return *device_;
    }

    TfKAVRO_IN_D_485_Viewer& Connect()
    {
        auto& w = window_ ? *window_ : CreateWindow();
        w.ePortNo->SetText("COM7");
        testkit::Click(*window_, "btConnect");
        EXPECT_TRUE(PumpUntil([&] { return w.PortOpened(); })) << "port did not open";
        return w;
    }

    // A bound on a state the test waits for, never reached when the program works: a poll ends
    // as soon as its state holds, and a loaded machine may take seconds where an idle one takes
    // milliseconds.
    static constexpr int Patience = 60000;

    // Pumps messages until the condition holds or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, int ms = Patience)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            testkit::Pump(2);
        }
        return true;
    }

    // A device that streams rate lines a second to the connected window, started by START; true
    // once the window has logged lines of them.
    bool Stream(double rate, int lines)
    {
        SensorOptions options;
        options.rate = rate;
        StartDevice(options);
        testkit::Click(Connect(), "btACStart");
        return PumpUntil([&] { return Log().Count() >= lines; });
    }

    TStrings& Log() { return *window_->Memo1->Lines(); }
    String LogLine(int fromEnd = 0) { return Log()[Log().Count() - 1 - fromEnd]; }
    String Panel(int i) { return window_->StatusBar1->Panels()->Items(i)->Text(); }

    // Sends bytes from the device and waits until the window has seen them arrive.
    void DeviceSends(const String& bytes, const std::function<bool()>& seen)
    {
        device_->Push(bytes);
        EXPECT_TRUE(PumpUntil(seen)) << "not received: " << Hex(bytes);
    }

    // Clicks a command button while the device sends; bytes are what the command sends first.
    void ClickWhileSending(const char* button, const String& bytes)
    {
        commands_.push_back({Log().Count(), device_->Received().size(), bytes});
        testkit::Click(*window_, button);
    }

    // A reading no sensor sample comes near: the last line of a stream.
    static constexpr const char* LastReading = "89.99 -89.99";

    // STOP, and then everything the device sent before it stopped is logged: a reading the device
    // sends once stopped comes after all of it.
    void StopAndTakeInTheRest()
    {
        ClickWhileSending("btACStop", "#STOP" + CRLF);
        ASSERT_TRUE(PumpUntil([&] { return !device_->Streaming(); }));
        DeviceSends(String(LastReading) + "\r", [&] { return Log().Count() > 0 && LogLine() == LastReading; });
    }

    // The log is every line the device sent, in order, but for the line each command clicked
    // meanwhile found in progress: the command drops that line whole. Such a line was not logged
    // at the click and had begun before the command reached the device.
    ::testing::AssertionResult LoggedAsSentLessDrops()
    {
        const String received = device_->Received();
        std::vector<TDropBounds> drops;
        for (const TCommand& c : commands_) {
            const std::size_t at = received.find(c.bytes, c.receivedBefore);
            if (at == String::npos) return ::testing::AssertionFailure() << Hex(c.bytes) << " never reached the device";
            drops.push_back({c.logged, *device_->SentBeforeReceived(at)});
        }
        std::vector<String> shown;
        for (const String& line : device_->Sent()) shown.push_back(AsLogged(line));
        std::vector<String> log;
        for (int i = 0; i < Log().Count(); ++i) log.push_back(Log()[i]);
        if (LessDrops(log, shown, drops, 0, 0, 0)) return ::testing::AssertionSuccess();
        std::size_t same = 0;
        while (same < log.size() && same < shown.size() && log[same] == shown[same]) ++same;
        auto failure = ::testing::AssertionFailure();
        failure << log.size() << " lines logged of " << shown.size() << " sent, " << drops.size()
                << " command(s) meanwhile; the first difference at line " << same << ": sent "
                << (same < shown.size() ? shown[same] : String("nothing")) << ", logged "
                << (same < log.size() ? log[same] : String("nothing"));
        for (const TDropBounds& d : drops)
            failure << "; a command clicked at " << d.logged << " lines logged, reached the device after "
                    << d.sentBefore << " lines";
        return failure;
    }

    struct TCommand {
        int logged;                  // lines in the log at the click
        std::size_t receivedBefore;  // bytes the device had received before the click
        String bytes;
    };

    std::unique_ptr<SensorDevice> device_;
    std::vector<TCommand> commands_;
    std::vector<String> dialogs_;
    TDialogHandler previous_;
};

TEST_F(EndToEndTest, ConnectStartShowsEveryLineOnLogReadoutsAndMeters)
{
    SensorOptions options;
    options.rate = 100;
    auto& device = StartDevice(options);
    auto& w = CreateWindow();
    bool listed = false;
    for (int i = 0; i < w.ePortNo->Items()->Count(); ++i) listed |= (*w.ePortNo->Items())[i] == "COM7";
    EXPECT_TRUE(listed) << "the simulator's port is missing from the port list";

    Connect();
    EXPECT_EQ(w.lbComOpen->Font()->Color(), clLime);
    EXPECT_EQ(device.Received(), "");  // opening sends nothing

    testkit::Click(w, "btACStart");
    PumpUntil([&] { return device.Received().size() >= 7; });  // the device reads on its own time
    EXPECT_EQ(device.Received(), "#READ" + CRLF);
    EXPECT_EQ(Panel(1), "#READ" + CRLF);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= 30; })) << Log().Count() << " lines";

    // Between two pumps nothing arrives: the last line logged is the one on display.
    const auto [x, y] = Reading(LogLine());
    EXPECT_NEAR(w.ssXValue->Value(), x, 1e-9);
    EXPECT_NEAR(w.ssYValue->Value(), y, 1e-9);
    EXPECT_FLOAT_EQ(w.meterXValue->Value(), static_cast<float>(x));
    EXPECT_FLOAT_EQ(w.meterYValue->Value(), static_cast<float>(y));
    const TColor lamp = w.shDataRecieve->Brush()->Color();
    EXPECT_TRUE(lamp == clGreen || lamp == clLime);
    // A picture of the window while it streams, beside the test binary, to look at.
    EXPECT_TRUE(testkit::RenderToPng(w, (std::filesystem::current_path() / "viewer-streaming.png").string()));

    // Every line the device sent, in order, nothing lost or doubled.
    const auto sent = device.DataLines();
    ASSERT_GE(sent.size(), static_cast<std::size_t>(Log().Count()));
    for (int i = 0; i < Log().Count(); ++i) ASSERT_EQ(Log()[i] + "\r", sent[i]) << "line " << i;
}

TEST_F(EndToEndTest, ReceiveLampTogglesOncePerReceiveEvent)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    const TColor before = w.shDataRecieve->Brush()->Color();
    DeviceSends("1.00 2.00\r3.00 4.00\r", [&] { return Log().Count() == 2; });
    EXPECT_NE(w.shDataRecieve->Brush()->Color(), before);  // one event, two lines: one toggle
    const TColor after = w.shDataRecieve->Brush()->Color();
    EXPECT_TRUE(after == clGreen || after == clLime);
    DeviceSends("5.00 6.00\r", [&] { return Log().Count() == 3; });
    EXPECT_EQ(w.shDataRecieve->Brush()->Color(), before);
}

TEST_F(EndToEndTest, OffsetTaresTheReadingOnDisplay)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    struct Step {
        const char* line;
        bool checkOffsetBefore;
        bool uncheckOffsetBefore;
        double x, y;
    };
    const Step steps[] = {
        {"3.10 -1.20", false, false, 3.10, -1.20},
        {"3.10 -1.20", true, false, 0.0, 0.0},  // tared at 3.10 -1.20
        {"4.10 -0.70", false, false, 1.0, 0.5},
        {"4.10 -0.70", false, true, 4.10, -0.70},  // unchecked: raw again
    };
    int lines = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.line);
        if (s.checkOffsetBefore) testkit::Click(w, "CheckBox1");
        if (s.uncheckOffsetBefore) testkit::Click(w, "CheckBox1");
        ++lines;
        DeviceSends(String(s.line) + "\r", [&] { return Log().Count() == lines; });
        EXPECT_NEAR(w.ssXValue->Value(), s.x, 1e-9);
        EXPECT_NEAR(w.ssYValue->Value(), s.y, 1e-9);
        EXPECT_FLOAT_EQ(w.meterXValue->Value(), static_cast<float>(w.ssXValue->Value()));
        EXPECT_FLOAT_EQ(w.meterYValue->Value(), static_cast<float>(w.ssYValue->Value()));
    }
    EXPECT_EQ(Log()[0], "3.10 -1.20");  // the log keeps the raw lines
    EXPECT_EQ(Log()[1], "3.10 -1.20");
}

TEST_F(EndToEndTest, OffsetAndClearTakeInTheLinesAlreadyReceived)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    // Each click comes right after a line arrived, before the screen has caught up with it.
    DeviceSends("3.10 -1.20\r", [&] { return w.LastLine() == "3.10 -1.20"; });
    testkit::Click(w, "CheckBox1");
    EXPECT_DOUBLE_EQ(w.OffsetX(), 3.10);
    EXPECT_DOUBLE_EQ(w.OffsetY(), -1.20);
    EXPECT_EQ(Log().Count(), 1);
    DeviceSends("1.00 2.00\r", [&] { return w.LastLine() == "1.00 2.00"; });
    testkit::Click(w, "btClear");
    testkit::Pump(100);
    EXPECT_EQ(Log().Count(), 0);  // cleared with the rest, not shown after the click
    EXPECT_NEAR(w.ssXValue->Value(), 1.00 - 3.10, 1e-9);
}

TEST_F(EndToEndTest, StopSendsStopThreeTimesAndTheStreamEnds)
{
    ASSERT_TRUE(Stream(100, 5));
    auto& device = *device_;
    auto& w = *window_;
    ASSERT_NO_FATAL_FAILURE(StopAndTakeInTheRest());
    // The last one leaves through the write queue after the handler has returned.
    const String expected = "#READ" + CRLF + Times("#STOP" + CRLF, 3);
    PumpUntil([&] { return device.Received().size() >= expected.size(); });
    EXPECT_EQ(device.Received(), expected);
    EXPECT_EQ(Panel(1), "#STOP" + CRLF);
    EXPECT_EQ(w.lbStop->Font()->Color(), clLime);
    EXPECT_EQ(w.lbStart->Font()->Color(), clBlack);
    // What was under way when the device stopped arrives; then nothing more.
    const int count = Log().Count();
    testkit::Pump(200);
    EXPECT_EQ(Log().Count(), count);
    EXPECT_TRUE(LoggedAsSentLessDrops());
}

TEST_F(EndToEndTest, FreeCommandGoesOutAndShowsAsTyped)
{
    auto& device = StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    const String typed =
        "Gr\xC3\xBC\xC3\x9F"
        "e\xC2\xB0";  // "Grüße°" as the edit holds it
    w.edtSend[0]->SetText(typed);
    testkit::Click(w, "btnbt360Send1");
    PumpUntil([&] { return device.Received().size() >= typed.size() + 2; });
    EXPECT_EQ(Hex(device.Received()), Hex(typed + CRLF));
    EXPECT_EQ(Panel(1), typed + CRLF);
}

TEST_F(EndToEndTest, PollSendsTwoBytesAndTheAddressedDeviceAnswers)
{
    struct Case {
        int id;
        const char* bytes;
    };
    for (const Case c : {Case{12, "\xBC\x05"}, Case{79, "\xFF\x05"}, Case{1, "\xB1\x05"}}) {
        SCOPED_TRACE(c.id);
        SensorOptions options;
        options.id = c.id;
        auto& device = StartDevice(options);
        auto& w = Connect();
        w.cbbID->SetText(std::to_string(c.id));
        testkit::Click(w, "Button3");
        ASSERT_TRUE(PumpUntil([&] { return Log().Count() == 1; }));
        EXPECT_EQ(Hex(device.Received()), Hex(c.bytes));    // exactly these, no line end
        EXPECT_EQ(Panel(1), sensor::BytesToText(c.bytes));  // each byte one character
        const auto [x, y] = Reading(Log()[0]);
        EXPECT_NEAR(w.ssXValue->Value(), x, 1e-9);
        EXPECT_NEAR(w.ssYValue->Value(), y, 1e-9);
        window_.reset();
        testkit::Pump();
        device_.reset();
    }
}

TEST_F(EndToEndTest, IdChangeSendsAccessCodeTwiceThenTheIdUntilOk)
{
    struct Case {
        SensorDevice::TAnswer answer;
        int idCommands;
        int idAfter;
    };
    for (const Case c : {Case{SensorDevice::anModel, 1, 5}, Case{SensorDevice::anSilent, 6, 5}}) {
        SCOPED_TRACE(c.answer == SensorDevice::anModel ? "answering" : "silent");
        auto& device = StartDevice({}, c.answer);
        auto& w = Connect();
        w.cbbID->SetText("5");
        testkit::Click(w, "Button4");
        const String expected = Times("#QKV5302" + CRLF, 2) + Times("#ID5" + CRLF, c.idCommands);
        PumpUntil([&] { return device.Received().size() >= expected.size(); });
        EXPECT_EQ(device.Received(), expected);
        EXPECT_EQ(device.Id(), c.idAfter);  // the model takes the ID whether or not it answers
        if (c.answer == SensorDevice::anModel) {
            EXPECT_EQ(w.LastLine(), "OK");
            EXPECT_EQ(LogLine(), "OK");
        } else {
            EXPECT_EQ(Log().Count(), 0);
        }
        EXPECT_TRUE(dialogs_.empty());
        window_.reset();
        testkit::Pump();
        device_.reset();
    }
}

TEST_F(EndToEndTest, SaveWithAPartialLineEndsOnTheJoinedReply)
{
    auto& device = StartDevice();
    auto& w = Connect();
    DeviceSends("12.3", [&] { return w.RxBuffer() == "12.3"; });
    testkit::Click(w, "Button5");
    EXPECT_EQ(device.Received(), "#SAVE" + CRLF);  // the joined line holds "OK": no repeat
    EXPECT_EQ(w.LastLine(), "12.3OK");
    EXPECT_EQ(LogLine(), "12.3OK");
    EXPECT_EQ(w.RxBuffer(), "");
}

TEST_F(EndToEndTest, LineSplitAcrossTwoWritesIsProcessedOnce)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    DeviceSends("12.3", [&] { return w.RxBuffer() == "12.3"; });
    EXPECT_EQ(Log().Count(), 0);
    DeviceSends("4 5.6\r", [&] { return Log().Count() == 1; });
    EXPECT_EQ(Log()[0], "12.34 5.6");
    EXPECT_NEAR(w.ssXValue->Value(), 12.34, 1e-9);
    EXPECT_NEAR(w.ssYValue->Value(), 5.6, 1e-9);
    EXPECT_EQ(w.RxBuffer(), "");
}

TEST_F(EndToEndTest, CheckedBlocksFromTheDevice)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    // A good block is a line; a bad check leaves its bytes in the buffer and shows nothing.
    DeviceSends(FrameBlock("1.25 -2.50"), [&] { return Log().Count() == 1; });
    EXPECT_EQ(Log()[0], "1.25 -2.50");
    EXPECT_NEAR(w.ssXValue->Value(), 1.25, 1e-9);
    EXPECT_NEAR(w.ssYValue->Value(), -2.50, 1e-9);

    String bad = FrameBlock("3.00 4.00");
    bad[bad.size() - 3] ^= 1;  // the second check byte
    const String kept = "3.00 4.00" + bad.substr(bad.size() - 4, 2);
    DeviceSends(bad, [&] { return w.RxBuffer() == kept; });
    testkit::Pump(20);
    EXPECT_EQ(Log().Count(), 1);
    EXPECT_NEAR(w.ssXValue->Value(), 1.25, 1e-9);
}

// A command empties the receive buffer before it sends. A line the device was in the middle of
// is then dropped whole: its rest, up to its CR or its block's end, is neither logged nor plotted,
// and the next line is whole. A '$' that fails its check is inside the line, not its end.
TEST_F(EndToEndTest, ACommandDropsTheLineInProgressWhole)
{
    const String block = FrameBlock("1.25 2.50");
    const struct {
        const char* name;
        const char* button;
        String head, rest;
    } cases[] = {
        {"plain line, Stop", "btACStop", "12.3", "4 95.00\r\n"},
        {"block, Send", "btnbt360Send1", block.substr(0, 4), block.substr(4)},
        {"failed $, Stop", "btACStop", "5.5 6.6$", "1.5\r"},
    };
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Click(w, "btClear");
        const int plotted = w.Chart1->GetSeriesAt(0)->Count();
        String kept = c.head;
        std::erase_if(kept, [](char b) { return b == sensor::STX || b == sensor::BlockEnd; });
        DeviceSends(c.head, [&] { return w.RxBuffer() == kept; });
        testkit::Click(w, c.button);
        DeviceSends(c.rest + "7.00 8.00\r", [&] { return Log().Count() > 0; });
        testkit::Pump(20);
        EXPECT_EQ(Log().Count(), 1);
        EXPECT_EQ(LogLine(), "7.00 8.00");
        EXPECT_EQ(w.Chart1->GetSeriesAt(1)->Count(), plotted + 1);
        EXPECT_EQ(w.Chart1->GetSeriesAt(1)->YValues()->ValueAt(w.Chart1->GetSeriesAt(1)->Count() - 1), 8);
        EXPECT_EQ(w.RxBuffer(), "");
    }
}

// A sender that never ends its line: the viewer keeps its first 64 KB, logs them as a line, says
// so in the status bar and takes the next line whole; what was cut is no reading.
TEST_F(EndToEndTest, AnEndlessLineIsLoggedCutAndTheNextLineIsAReading)
{
    StartDevice({}, SensorDevice::anSilent);
    TfKAVRO_IN_D_485_Viewer::SetClock([] { return EncodeDateTime(2026, 5, 6, 7, 8, 9, 0); });
    auto& w = Connect();
    const std::size_t max = TReceiveFramer::MaxLineBytes;
    for (int i = 0; i < 10; ++i) device_->Push(String(20000, '7'));
    device_->Push("\r1.00 2.00\r");  // the rest of the long line is dropped up to its end
    ASSERT_TRUE(PumpUntil([&] { return Log().Count() == 2; }))
        << Log().Count() << " lines, " << w.RxBuffer().size() << " bytes waiting";
    EXPECT_EQ(Log()[0], String(max, '7'));
    EXPECT_EQ(Log()[1], "1.00 2.00");
    EXPECT_EQ(Panel(0), "Received line longer than 65536 bytes: cut, its rest dropped - 2026-05-06 07:08:09");
    EXPECT_EQ(w.Chart1->GetSeriesAt(0)->Count(), 1);
    EXPECT_NEAR(w.ssXValue->Value(), 1, 1e-9);
    EXPECT_NEAR(w.ssYValue->Value(), 2, 1e-9);
    EXPECT_EQ(w.RxBuffer(), "");
}

TEST_F(EndToEndTest, ThreeBlocksInOneWriteAreThreeReadings)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    DeviceSends(FrameBlock("1.00 2.00") + FrameBlock("3.00 4.00") + FrameBlock("5.00 6.00"),
                [&] { return Log().Count() == 3; });
    EXPECT_EQ(Log()[0], "1.00 2.00");
    EXPECT_EQ(Log()[1], "3.00 4.00");
    EXPECT_EQ(Log()[2], "5.00 6.00");
    EXPECT_EQ(w.RxBuffer(), "");
    EXPECT_EQ(w.Chart1->GetSeriesAt(1)->Count(), 3);
    EXPECT_NEAR(w.ssYValue->Value(), 6, 1e-9);
}

// A device that answers in plain lines between framed readings, at a pace where one receive event
// holds two or more of them and begins anywhere: every reply and every reading is one line.
TEST_F(EndToEndTest, PlainRepliesAmongFramedReadingsLoseNothing)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    constexpr int readings = 300;
    std::vector<String> sent;
    for (int i = 0; i < readings; ++i) {
        sent.push_back(std::to_string(i) + ".25 -" + std::to_string(i % 17) + ".50");
        if (i % 3 != 2) sent.push_back(i % 2 ? "OK" : "ERR");
    }
    std::thread device([&] {
        for (const String& line : sent) {
            device_->Push(line.find(' ') == String::npos ? line + "\r" : FrameBlock(line));
            std::this_thread::sleep_for(std::chrono::microseconds(700));
        }
    });
    const bool all = PumpUntil([&] { return Log().Count() >= static_cast<int>(sent.size()); });
    device.join();
    testkit::Pump(50);
    EXPECT_TRUE(all) << Log().Count() << " of " << sent.size() << " lines";
    int same = 0;
    while (same < Log().Count() && same < static_cast<int>(sent.size()) && Log()[same] == sent[same]) ++same;
    ASSERT_EQ(same, static_cast<int>(sent.size()))
        << "line " << same << " sent as " << sent[std::min<std::size_t>(same, sent.size() - 1)] << ", logged as "
        << (same < Log().Count() ? Log()[same] : String("nothing"));
    EXPECT_EQ(Log().Count(), same);
    EXPECT_EQ(w.Chart1->GetSeriesAt(0)->Count(), readings);
    EXPECT_EQ(w.RxBuffer(), "");
}

// At the device's pace one receive event often holds several blocks; each is checked on its own,
// so every block is one reading, none glued to the next.
TEST_F(EndToEndTest, FramedStreamArrivesAsLinesAtAnyPace)
{
    for (const double rate : {200.0, 2100.0}) {
        SCOPED_TRACE(rate);
        SensorOptions options;
        options.rate = rate;
        options.frame = true;
        auto& device = StartDevice(options);
        auto& w = Connect();
        testkit::Click(w, "btACStart");
        const int wanted = static_cast<int>(rate);  // about a second of the stream
        ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= wanted; })) << Log().Count() << " lines";
        const auto sent = device.DataLines();
        ASSERT_GE(sent.size(), static_cast<std::size_t>(Log().Count()));
        // Lines in order, each one block's text and a reading, however the pseudo-terminal cuts
        // the stream into reads.
        int exact = 0;
        while (exact < Log().Count()) {
            const String& block = sent[static_cast<std::size_t>(exact)];
            double x, y;
            if (Log()[exact] != block.substr(1, block.size() - 5) || !IsReading(Log()[exact], x, y)) break;
            ++exact;
        }
        EXPECT_EQ(exact, Log().Count()) << "line " << exact << ": " << Log()[std::min(exact, Log().Count() - 1)];
        if (exact == Log().Count()) {
            EXPECT_EQ(w.Chart1->GetSeriesAt(0)->Count(), Log().Count());
            EXPECT_LT(w.RxBuffer().size(), sent.back().size()) << "no glued bytes wait";
            const auto [x, y] = Reading(LogLine());
            EXPECT_NEAR(w.ssXValue->Value(), x, 1e-9);
            EXPECT_NEAR(w.ssYValue->Value(), y, 1e-9);
        }
        EXPECT_EQ(Panel(0), "");
        window_.reset();
        testkit::Pump();
        device_.reset();
    }
}

TEST_F(EndToEndTest, GarbageBytesSpoilOnlyTheLineTheyPrecede)
{
    SensorOptions options;
    options.rate = 200;
    options.garbage = true;
    options.seed = 7;
    auto& device = StartDevice(options);
    auto& w = Connect();
    testkit::Click(w, "btACStart");
    ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= 40; }));
    ASSERT_NO_FATAL_FAILURE(StopAndTakeInTheRest());
    // Each line as sent, each byte one character.
    EXPECT_TRUE(LoggedAsSentLessDrops());
    const auto sent = device.DataLines();
    EXPECT_EQ(Panel(0), "");  // a spoilt line is no reading, and no error
    // The chart holds the lines that are still readings, in order; the readouts the last of them.
    std::vector<std::pair<double, double>> readings;
    for (int i = 0; i < Log().Count(); ++i)
        if (double x, y; IsReading(Log()[i], x, y)) readings.emplace_back(x, y);
    ASSERT_GE(readings.size(), sent.size() * 8 / 10);
    ASSERT_EQ(static_cast<std::size_t>(window_->Chart1->GetSeriesAt(0)->Count()), readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        ASSERT_NEAR(window_->Chart1->GetSeriesAt(0)->YValues()->ValueAt(static_cast<int>(i)), readings[i].first, 1e-9);
        ASSERT_NEAR(window_->Chart1->GetSeriesAt(1)->YValues()->ValueAt(static_cast<int>(i)), readings[i].second, 1e-9);
    }
    EXPECT_NEAR(w.ssXValue->Value(), readings.back().first, 1e-9);
    EXPECT_NEAR(w.ssYValue->Value(), readings.back().second, 1e-9);
}

TEST_F(EndToEndTest, HangUpWhileStreamingIsReportedAndNothingHangs)
{
    SensorOptions options;
    options.rate = 200;
    auto& device = StartDevice(options);
    TfKAVRO_IN_D_485_Viewer::SetClock([] { return EncodeDate(2026, 3, 4) + EncodeTime(5, 6, 7, 0); });
    auto& w = Connect();
    testkit::Click(w, "btACStart");
    ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= 10; }));
    device.HangUp();
    ASSERT_TRUE(PumpUntil([&] { return !w.PortOpened(); })) << "hang-up not noticed";
    EXPECT_EQ(w.lbComOpen->Font()->Color(), clBlack);
    EXPECT_TRUE(PumpUntil([&] { return !Panel(0).empty(); }));
    EXPECT_TRUE(std::regex_match(Panel(0), std::regex(".+ - 2026-03-04 05:06:07"))) << Panel(0);

    // The window still answers: a command is refused as for a closed port.
    const int lines = Log().Count();
    testkit::Click(w, "btACStart");
    ASSERT_EQ(dialogs_.size(), 1u);
    EXPECT_EQ(dialogs_[0], "Open Com port.");
    testkit::Pump(50);
    EXPECT_EQ(Log().Count(), lines);
}

TEST_F(EndToEndTest, DisconnectAndReconnect)
{
    SensorOptions options;
    options.rate = 100;
    auto& device = StartDevice(options);
    auto& w = Connect();
    testkit::Click(w, "btConnect");
    EXPECT_FALSE(w.PortOpened());
    EXPECT_EQ(w.lbComOpen->Font()->Color(), clBlack);
    testkit::Click(w, "btConnect");
    ASSERT_TRUE(w.PortOpened());
    testkit::Click(w, "btACStart");
    // The device's thread reads the command on its own time.
    PumpUntil([&] { return device.Received().size() >= 7; });
    EXPECT_EQ(device.Received(), "#READ" + CRLF);
    EXPECT_TRUE(PumpUntil([&] { return Log().Count() >= 3; }));
}

}  // namespace

namespace {

TEST_F(EndToEndTest, CloseDuringTheIdReplyWaitEndsTheWaitAndThenTheWindow)
{
    auto& device = StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    w.cbbID->SetText("5");
    testkit::PostClick(testkit::FindControl(w, "btClose"));  // taken in by the first wait
    testkit::Click(w, "Button4");
    testkit::Pump(50);
    // The transaction stopped at the close; the window closed only after its handler returned.
    // The access code may or may not leave the output queue before the close drops it; once its
    // first byte is there, the rest follows.
    const String code = "#QKV5302" + CRLF;
    PumpUntil([&] { return !device.Received().empty(); }, 300);
    if (!device.Received().empty()) PumpUntil([&] { return device.Received().size() >= code.size(); });
    EXPECT_EQ(device.Received(), device.Received().empty() ? String() : code);
    EXPECT_FALSE(w.PortOpened());
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.UserSet().Get(TUserSet::fPortNo), "COM7");
}

// The window system's close, in every state the receive path can be in while the sensor streams:
// the window closes each time, at once or as soon as a running command's wait has ended.
TEST_F(EndToEndTest, TheCloseBoxClosesInEveryStateOfTheReceivePath)
{
    enum TState { stIdle, stLinesWaitingForTheFrame, stHandOffPending, stInsideACommandsWait, stPortLost };
    const struct {
        const char* name;
        TState state;
    } cases[] = {
        {"port open, nothing received", stIdle},
        {"lines waiting for the frame", stLinesWaitingForTheFrame},
        {"a receive hand-off pending", stHandOffPending},
        {"inside a command's wait", stInsideACommandsWait},
        {"port lost", stPortLost},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SensorOptions options;
        options.rate = 300;
        auto& device = StartDevice(options);
        auto& w = Connect();
        if (c.state != stIdle) {
            testkit::Click(w, "btACStart");
            ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= 20; }));
        }
        switch (c.state) {
        case stIdle: w.Perform(WM_CLOSE); break;
        case stLinesWaitingForTheFrame:
            // Right after a receive event: its lines wait for the next frame.
            ASSERT_TRUE(PumpUntil([&, last = w.LastLine()] { return w.LastLine() != last; }));
            w.Perform(WM_CLOSE);
            break;
        case stHandOffPending:
            // The event thread waits for the main thread, which has not looked yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            w.Perform(WM_CLOSE);
            break;
        case stInsideACommandsWait:
            w.PostMessage(WM_CLOSE);  // arrives in the first wait of the command
            testkit::Click(w, "btACStop");
            break;
        case stPortLost:
            device.HangUp();
            ASSERT_TRUE(PumpUntil([&] { return !w.PortOpened(); }));
            w.Perform(WM_CLOSE);
            break;
        }
        EXPECT_TRUE(PumpUntil([&] { return !w.Visible(); })) << "the close was ignored";
        if (c.state != stPortLost) EXPECT_EQ(Panel(0), "") << "nothing to report";
        window_.reset();
        testkit::Pump();
        device_.reset();
    }
}

}  // namespace

// ---- the chart view ----

class EndToEndChartTest : public EndToEndTest {
protected:
    TChartSeries& Series(int i) { return *window_->Chart1->GetSeriesAt(i); }
    TChartAxis& Bottom() { return *window_->Chart1->BottomAxis(); }
    int Plotted() { return Series(0).Count(); }
    // The device sends one reading; true once the chart holds it.
    void DeviceReads(const String& line)
    {
        const int before = Plotted();
        DeviceSends(line + "\r", [&] { return Plotted() == before + 1; });
    }
};

// The bottom axis holds the newest N samples: the feed moves the minimum when N < M, "DATA" when
// N - 1 <= M (and so reaches -1 when M is N - 1, where a reading leaves the minimum).
TEST_F(EndToEndChartTest, ViewSizeSlidesTheBottomAxisFromItsMaximum)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    constexpr double untouched = 7;
    const struct {
        const char* via;
        double maximum;
        double minimum;
    } cases[] = {
        {"reading", 250, 150}, {"reading", 80, untouched}, {"reading", 100, untouched},
        {"reading", 101, 1},   {"DATA", 250, 150},         {"DATA", 80, untouched},
        {"DATA", 99, -1},      {"DATA", 98, untouched},
    };
    w.edACDataQuantity->SetText("100");
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.via) + " at maximum " + std::to_string(c.maximum));
        Bottom().ApplyRange(untouched, c.maximum);  // fixed ends: no paint moves them under the test
        if (String(c.via) == "DATA")
            testkit::Click(w, "btACDataQuantity");
        else
            DeviceReads("1.00 2.00");
        EXPECT_EQ(w.ViewDataQuantity(), 100);
        EXPECT_FALSE(Bottom().AutomaticMinimum());
        EXPECT_EQ(Bottom().Minimum(), c.minimum);
        EXPECT_EQ(Bottom().Maximum(), c.maximum);
    }
    EXPECT_EQ(Panel(0), "") << "nothing refused";
}

// While the device streams, each line is one point per series at X 0, 1, 2 ..., and the bottom
// axis follows the newest sample with the view size's width.
TEST_F(EndToEndChartTest, StreamPlotsEveryLineAndSlides)
{
    ASSERT_TRUE(Stream(200, 300)) << Log().Count() << " lines";
    auto& w = *window_;
    EXPECT_EQ(w.ViewDataQuantity(), 100) << "the stored box";
    ASSERT_NO_FATAL_FAILURE(StopAndTakeInTheRest());
    EXPECT_TRUE(LoggedAsSentLessDrops());
    const int lines = Log().Count();
    ASSERT_EQ(Plotted(), lines);
    ASSERT_EQ(Series(1).Count(), lines);
    for (int i = 0; i < lines; ++i) {
        const auto [x, y] = Reading(Log()[i]);
        ASSERT_EQ(Series(0).XValues()->ValueAt(i), i);
        ASSERT_NEAR(Series(0).YValues()->ValueAt(i), x, 1e-9) << "line " << i;
        ASSERT_NEAR(Series(1).YValues()->ValueAt(i), y, 1e-9) << "line " << i;
    }
    // The paint after the last line puts the maximum on it; a last reading slides the minimum.
    PumpUntil([&] { return Bottom().Maximum() == lines - 1; });
    EXPECT_EQ(Bottom().Maximum(), lines - 1);
    DeviceReads("1.00 2.00");
    EXPECT_EQ(Bottom().Minimum(), lines - 1 - 100);
}

TEST_F(EndToEndChartTest, ChartClearRestartsAtXZero)
{
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    for (const char* line : {"1.00 2.00", "3.00 4.00", "5.00 6.00"}) DeviceReads(line);
    PumpUntil([&] { return Bottom().Maximum() == 2; });
    EXPECT_EQ(Bottom().Maximum(), 2);
    testkit::Click(w, "btChart1Clear");
    EXPECT_EQ(Plotted(), 0);
    EXPECT_EQ(Series(1).Count(), 0);
    EXPECT_EQ(Bottom().Minimum(), 0);
    EXPECT_EQ(Bottom().Maximum(), 0);
    DeviceReads("7.00 -8.00");
    ASSERT_EQ(Plotted(), 1);
    EXPECT_EQ(Series(0).XValues()->ValueAt(0), 0);
    EXPECT_EQ(Series(1).XValues()->ValueAt(0), 0);
    EXPECT_EQ(Series(0).YValues()->ValueAt(0), 7);
    EXPECT_EQ(Series(1).YValues()->ValueAt(0), -8);
}

// Replies that come between the readings of a stream ("OK" of an ID change, the info text) are
// logged, and the chart holds the readings alone: no spike at 0. A picture of the window after the
// "OK", beside the test binary, to look at.
TEST_F(EndToEndChartTest, RepliesWhileStreamingAreLoggedNotPlotted)
{
    ASSERT_TRUE(Stream(100, 30)) << Log().Count() << " lines";
    auto& device = *device_;
    auto& w = *window_;
    // Each reply is in the log before the next command, which could otherwise drop it.
    auto logged = [&](const String& head) {
        return PumpUntil([&] {
            for (int i = 0; i < Log().Count(); ++i)
                if (Log()[i].rfind(head, 0) == 0) return true;
            return false;
        });
    };
    w.cbbID->SetText("5");
    ClickWhileSending("Button4", "#QKV5302" + CRLF);
    EXPECT_TRUE(PumpUntil([&] { return device.Id() == 5; }));
    ASSERT_TRUE(logged("OK"));
    w.edtSend[0]->SetText("#INFO");
    ClickWhileSending("btnbt360Send1", "#INFO" + CRLF);
    ASSERT_TRUE(logged("TILT-2"));
    ASSERT_TRUE(PumpUntil([&] { return Log().Count() >= 60; })) << Log().Count() << " lines";
    EXPECT_TRUE(testkit::RenderToPng(w, (std::filesystem::current_path() / "viewer-reply-while-streaming.png").string()));
    ASSERT_NO_FATAL_FAILURE(StopAndTakeInTheRest());
    EXPECT_TRUE(LoggedAsSentLessDrops());

    std::vector<std::pair<double, double>> readings;
    std::vector<String> replies;
    for (int i = 0; i < Log().Count(); ++i) {
        if (double x, y; IsReading(Log()[i], x, y))
            readings.emplace_back(x, y);
        else
            replies.push_back(Log()[i]);
    }
    // Readings overwrite the last line between two looks of the reply wait, so the ID command may
    // go out again, and the sensor, locked again, answers "ERR".
    ASSERT_GE(replies.size(), 2u);
    EXPECT_EQ(replies.front(), "OK");
    for (std::size_t i = 1; i + 1 < replies.size(); ++i) EXPECT_TRUE(replies[i] == "OK" || replies[i] == "ERR") << replies[i];
    EXPECT_EQ(replies.back().rfind("TILT-2", 0), 0u) << replies.back();
    ASSERT_EQ(static_cast<std::size_t>(Plotted()), readings.size());
    ASSERT_EQ(static_cast<std::size_t>(Series(1).Count()), readings.size());
    for (std::size_t i = 0; i < readings.size(); ++i) {
        ASSERT_NEAR(Series(0).YValues()->ValueAt(static_cast<int>(i)), readings[i].first, 1e-9) << "point " << i;
        ASSERT_NEAR(Series(1).YValues()->ValueAt(static_cast<int>(i)), readings[i].second, 1e-9) << "point " << i;
    }
}

// A picture of the whole window while the chart slides, beside the test binary, to look at.
TEST_F(EndToEndChartTest, PictureWhileStreaming)
{
    ASSERT_TRUE(Stream(200, 250)) << Log().Count() << " lines";
    auto& w = *window_;
    PumpUntil([&] { return Bottom().Minimum() > 0; });
    EXPECT_GT(Bottom().Minimum(), 0) << "the view slid";
    EXPECT_TRUE(testkit::RenderToPng(w, (std::filesystem::current_path() / "viewer-chart-streaming.png").string()));
}

// "Data Save" writes what was streamed: both series as comma-separated text and as a workbook,
// read back by python's csv module and by openpyxl.
TEST_F(EndToEndChartTest, DataSaveWritesBothSeriesAsCsvAndWorkbook)
{
    const std::string python = testsupport::OpenpyxlPython();
    if (python.empty()) GTEST_SKIP() << "no python3 with openpyxl";
    StartDevice({}, SensorDevice::anSilent);
    auto& w = Connect();
    for (const char* line : {"1.50 -2.00", "3.00 4.25", "-5.00 6.00"}) DeviceReads(line);
    const std::filesystem::path folder = testsupport::UniqueTempPath("tv_datasave", "");
    std::filesystem::create_directories(folder);
    String answer;
    int entry = 0;
    TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkSaveDialog) return IDYES;
        *r.Value = answer;
        *r.FilterIndex = entry;
        return IDOK;
    });
    TZebExportForm* shown = nullptr;
    TModalHandler oldModal = SetModalHandler([&](TCustomForm& form) {
        auto& d = dynamic_cast<TZebExportForm&>(form);
        shown = &d;
        d.Show();
        d.PageControl1->SetActivePage(d.TabData);
        answer = (folder / "tilt.csv").string();
        entry = 3;
        d.BSave->Click();
        d.RGText->SetItemIndex(3);
        d.RGExcelVers->SetItemIndex(1);
        answer = (folder / "tilt.xlsx").string();
        entry = 9;
        d.BSave->Click();
        d.Hide();
        return mrCancel;
    });
    testkit::Click(w, "Button2");
    SetModalHandler(oldModal);
    SetDialogHandler(old);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Panel(0), "") << "nothing refused";
    const std::string csv = testsupport::RunPython(python,
                                                   "import csv, sys\n"
                                                   "for row in csv.reader(open(sys.argv[1], newline='')):\n"
                                                   "    if row: print('|'.join(row))\n",
                                                   {(folder / "tilt.csv").string()});
    EXPECT_EQ(csv, "X-Value|Y-Value\n1.5|-2\n3|4.25\n-5|6\n") << csv;
    const std::string sheet = testsupport::RunPython(python,
                                                     "import openpyxl, sys\n"
                                                     "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                     "for row in ws.iter_rows(values_only=True):\n"
                                                     "    print(row)\n",
                                                     {(folder / "tilt.xlsx").string()});
    EXPECT_NE(sheet.find("1.5"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("4.25"), std::string::npos) << sheet;
    std::filesystem::remove_all(folder);
}
