/*
 * Checks the length read from wave files and the playing of a sound file. WaveBytes turns a TWave
 * description into the bytes of a file, so a case names only the fields that differ from a plain
 * 500 ms sound. The service tests send PlaySoundFile to a FakeOutput and take the tick clock from
 * the same object: each question whether the sound still plays moves that clock by the wait asked
 * for, so waiting is tested without real time passing. SetUp must install both before a sound is
 * played.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/rtl/Tick.h"
#include "platform/system/Sound.h"

namespace {

void AppendLE(std::string& out, std::uint32_t v, int bytes)
{
    // Lowest byte first: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00.
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

struct TWave {
    std::uint32_t tag = 1, channels = 1, rate = 8000, bits = 16;
    std::uint32_t dataBytes = 8000;     // what the header claims
    std::int64_t storedBytes = -1;      // what follows it (-1: as claimed)
    bool listBeforeFormat = false, dataBeforeFormat = false, extensible = false;
};

std::string WaveBytes(const TWave& w)
{
    std::string fmt;
    // Bytes for one sample of all channels: 2 channels of 16 bits give 4, so 176400 bytes at 44100
    // samples a second last 1000 ms. Mono at 4 bits rounds down to 0.
    const std::uint32_t block = w.channels * w.bits / 8;
    AppendLE(fmt, w.extensible ? 0xFFFE : w.tag, 2);
    AppendLE(fmt, w.channels, 2);
    AppendLE(fmt, w.rate, 4);
    AppendLE(fmt, w.rate * block, 4);
    AppendLE(fmt, block, 2);
    AppendLE(fmt, w.bits, 2);
    if (w.extensible) {
        // The 22 bytes counted here are the bits, a four-byte zero, the real tag and 14 zeros; the
        // tag at the front says only 0xFFFE.
        AppendLE(fmt, 22, 2);
        AppendLE(fmt, w.bits, 2);
        AppendLE(fmt, 0, 4);
        AppendLE(fmt, w.tag, 2);
        fmt += std::string(14, '\0');
    }
    std::string chunks;
    const auto chunk = [&](const char* id, const std::string& body, std::uint32_t claimed) {
        chunks += id;
        AppendLE(chunks, claimed, 4);
        chunks += body;
        // RIFF chunks start at even offsets; the pad byte is left out of the claimed size.
        if (body.size() & 1) chunks += '\0';
    };
    // Stored and claimed size may differ: 4000 bytes stored under a claim of 8000 last 250 ms at
    // 16000 bytes a second.
    const std::string samples(w.storedBytes < 0 ? w.dataBytes : static_cast<std::size_t>(w.storedBytes), '\x10');
    // The explicit length 16 keeps the zero bytes, at which a plain literal would end.
    if (w.listBeforeFormat) chunk("LIST", std::string("INFOISFT\x04\0\0\0tool", 16), 16);
    if (w.dataBeforeFormat) chunk("data", samples, w.dataBytes);
    chunk("fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    if (!w.dataBeforeFormat) chunk("data", samples, w.dataBytes);
    std::string file = "RIFF";
    // The extra 4 is the word WAVE, which the size counts; RIFF and the size field itself are not
    // counted.
    AppendLE(file, static_cast<std::uint32_t>(4 + chunks.size()), 4);
    return file + "WAVE" + chunks;
}

TEST(WaveFileLengthTest, ReadsTheLengthOfFilesTheOutputPlays)
{
    struct Case {
        const char* name;
        TWave wave;
        std::int64_t length;
    };
    const std::vector<Case> cases = {
        {"8 kHz mono 16 bit", {}, 500},
        {"44.1 kHz stereo 16 bit", {.channels = 2, .rate = 44100, .dataBytes = 176400}, 1000},
        {"8 bit", {.bits = 8, .dataBytes = 4000}, 500},
        {"floating point", {.tag = 3, .bits = 32, .dataBytes = 16000}, 500},
        {"extensible plain samples", {.rate = 16000, .dataBytes = 8000, .extensible = true}, 250},
        {"a list chunk first", {.listBeforeFormat = true}, 500},
        {"cut short: what is there", {.storedBytes = 4000}, 250},
        {"compressed samples", {.tag = 2, .bits = 4, .dataBytes = 4000}, -1},
        {"extensible compressed", {.tag = 2, .extensible = true}, -1},
        {"floating point of 16 bits", {.tag = 3, .bits = 16}, -1},
        {"no channels", {.channels = 0}, -1},
        {"no rate", {.rate = 0}, -1},
        {"samples before the format", {.dataBeforeFormat = true}, -1},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "sound.wav";
        dir.Write("sound.wav", WaveBytes(c.wave));
        EXPECT_EQ(WaveFileLength(path), c.length);
    }
}

TEST(WaveFileLengthTest, RefusesWhatIsNoWaveFile)
{
    TempDir dir;
    const std::string wave = WaveBytes({});
    // The cuts follow the plain layout: 12 bytes of file header, 8 of chunk header and 16 of
    // format. So 30 ends ten bytes into the format and 36 just after it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "not a sound at all\n"},
        {"header only", wave.substr(0, 12)},
        {"format cut", wave.substr(0, 30)},
        {"no data chunk", wave.substr(0, 36)},
        {"another form", "RIFF\x04\0\0\0AVI "},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        dir.Write("x.wav", bytes);
        EXPECT_EQ(WaveFileLength(dir / "x.wav"), -1);
    }
    EXPECT_EQ(WaveFileLength(dir / "missing.wav"), -1);
    EXPECT_EQ(WaveFileLength(dir.operator/("")), -1);  // a folder
}

// Plays for a number of questions, on a clock that moves by each wait.
class FakeOutput : public TSoundOutput {
public:
    int Start(const String& fileName, std::int64_t lengthMs) override
    {
        if (failStart) throw std::runtime_error("no output");
        started.push_back(fileName);
        lengths.push_back(lengthMs);
        return startId;
    }
    bool Playing(int id, int waitMs) override
    {
        EXPECT_EQ(id, startId);
        ++asked;
        now += static_cast<std::uint64_t>(waitMs);
        // With playsFor 3 the first two questions answer true and the third false, so asked ends
        // at 3.
        return !stopped && (playsFor < 0 || asked < playsFor);
    }
    void Stop(int id) override
    {
        EXPECT_EQ(id, startId);
        stopped = true;
    }

    std::vector<String> started;
    std::vector<std::int64_t> lengths;
    int startId = 7, asked = 0, playsFor = 3;  // playsFor < 0: never ends
    bool stopped = false, failStart = false;
    std::uint64_t now = 1000;
};

class SoundServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSoundOutput(&fake);
        SetTickClock([this] { return fake.now; });
        dir.Write("ding.wav", WaveBytes({}));  // 500 ms
        dir.Write("text.wav", "words");
    }
    void TearDown() override
    {
        // The clock function holds this fixture and the output is its member, so neither may stay
        // installed once the test object is gone.
        SetTickClock({});
        SetSoundOutput(nullptr);
    }
    TempDir dir;
    FakeOutput fake;
    // Built from dir, so it must stay declared after it.
    const std::string ding = dir / "ding.wav";
};

TEST_F(SoundServiceTest, ASynchronousSoundWaitsForItsEnd)
{
    PlaySoundFile(ding, true);
    ASSERT_EQ(fake.started, std::vector<String>{ding});
    EXPECT_EQ(fake.lengths[0], 500);
    EXPECT_EQ(fake.asked, 3);  // asked until it had ended
    EXPECT_FALSE(fake.stopped);
}

TEST_F(SoundServiceTest, AnAsynchronousSoundReturnsAtOnce)
{
    fake.playsFor = -1;
    PlaySoundFile(ding, false);
    EXPECT_EQ(fake.started.size(), 1u);
    EXPECT_EQ(fake.asked, 0);
    EXPECT_FALSE(fake.stopped);
}

TEST_F(SoundServiceTest, AWaitEndsWithASoundThatRunsFarPastItsLength)
{
    fake.playsFor = -1;
    PlaySoundFile(ding, true);
    EXPECT_TRUE(fake.stopped);
    // 1000 is the fake's starting time, so the difference is the time waited.
    EXPECT_GE(fake.now - 1000, 500u);   // not before its length
    EXPECT_LE(fake.now - 1000, 5000u);  // nor much after it
}

TEST_F(SoundServiceTest, NothingPlaysOrRaisesForAFileThatCannotBeHeard)
{
    for (const bool synchronous : {true, false}) {
        for (const std::string& name : {dir / "missing.wav", dir / "text.wav", std::string()}) {
            SCOPED_TRACE(name);
            EXPECT_NO_THROW(PlaySoundFile(name, synchronous));
        }
    }
    EXPECT_TRUE(fake.started.empty());
}

TEST_F(SoundServiceTest, AnOutputThatFailsOrRefusesLeavesTheCallerWaitingForNothing)
{
    // Start still records the file but returns 0, and then Playing must not be asked.
    fake.startId = 0;  // nothing will be heard
    PlaySoundFile(ding, true);
    EXPECT_EQ(fake.asked, 0);
    fake.failStart = true;
    EXPECT_NO_THROW(PlaySoundFile(ding, true));
}

// No fake output or clock is set here, so the calls reach what PlaySoundFile uses by default.
TEST(SoundPlatformTest, PlaysNothingAndRaisesNothingWithoutAnApplicationOrADevice)
{
    TempDir dir;
    dir.Write("ding.wav", WaveBytes({}));
    for (const bool synchronous : {true, false}) {
        EXPECT_NO_THROW(PlaySoundFile(dir / "ding.wav", synchronous));
        EXPECT_NO_THROW(PlaySoundFile("/no/such/file.wav", synchronous));
    }
}

}  // namespace
