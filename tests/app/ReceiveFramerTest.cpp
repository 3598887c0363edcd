#include "app/ReceiveFramer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "tools/SensorModel.h"

namespace {

struct FramingCase {
    const char* name;
    std::vector<String> events;
    std::vector<String> lines;
    String rest;
};

class Framing : public ::testing::TestWithParam<FramingCase> {};

TEST_P(Framing, LinesAndRest)
{
    const FramingCase& c = GetParam();
    TReceiveFramer framer;
    std::vector<String> lines;
    for (const String& e : c.events) framer.Feed(e, [&](const String& l) { lines.push_back(l); });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(framer.Buffer(), c.rest);
}

// "OK" framed: STX ^ 'O' ^ 'K' is 0x06, balanced by '0' ^ '6'.
const String okBlock = "\x02OK06\x17$";

// n blocks in one event, each ended by CR LF: every CR after a block is an empty line.
FramingCase BlocksEndingCrLf(int n)
{
    FramingCase c{"blocks_ending_crlf", {""}, {}, ""};
    for (int i = 0; i < n; ++i) {
        const String text = std::to_string(i) + " " + std::to_string(-i);
        c.events[0] += FrameBlock(text) + "\r\n";
        c.lines.insert(c.lines.end(), {text, ""});
    }
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Receive, Framing,
    ::testing::Values(
        FramingCase{"pair", {"12.34 -5.67\r"}, {"12.34 -5.67"}, ""},
        FramingCase{"crlf", {"1 2\r\n3 4\r\n"}, {"1 2", "3 4"}, ""},
        FramingCase{"empty_lines", {"\r\n\r"}, {"", ""}, ""},
        FramingCase{"split", {"12.3", "4 5.6\r"}, {"12.34 5.6"}, ""},
        FramingCase{"partial_kept", {"1 2\r3"}, {"1 2"}, "3"}, FramingCase{"valid_block", {okBlock}, {"OK"}, ""},
        FramingCase{"simulator_block", {FrameBlock("12.34 -5.67")}, {"12.34 -5.67"}, ""},
        // A partial line from an earlier event that opened no block is not checked.
        FramingCase{"block_after_earlier_partial", {"12.3", okBlock}, {"12.3OK"}, ""},
        // Bytes before the first ETB of the event all enter the check.
        FramingCase{"block_after_partial_same_event", {"12.3" + okBlock}, {}, "12.3OK06"},
        FramingCase{"line_then_block_same_event", {"1 2\r" + okBlock}, {"1 2"}, "OK06"},
        FramingCase{"bad_check", {"\x02OK07\x17$"}, {}, "OK07"},
        // After the ETB nothing is checked; the two bytes before '$' are cut whatever they are.
        FramingCase{"bytes_after_etb", {"\x02OK06\x17zz$"}, {"OK06"}, ""},
        FramingCase{"dollar_without_etb", {"a$b\r"}, {"ab"}, ""},
        // A block that an event ends inside is checked as one block with the next event's bytes,
        // and as strictly as in one event: what came before it in its first event counts.
        FramingCase{"dollar_in_next_event", {"\x02OK06\x17", "$"}, {"OK"}, ""},
        FramingCase{"block_across_events", {"\x02OK", "06\x17$"}, {"OK"}, ""},
        FramingCase{"block_across_three_events", {"\x02", "OK", "06\x17$"}, {"OK"}, ""},
        FramingCase{"line_then_block_across_events", {"1 2\r\x02OK", "06\x17$"}, {"1 2"}, "OK06"},
        FramingCase{"bad_block_across_events", {"\x02OK", "07\x17$"}, {}, "OK07"},
        // A check that can no longer pass is not carried on: the next event's block passes.
        FramingCase{"failed_check_not_carried", {"\x02OK07\x17", FrameBlock("1 2")}, {"OK071 2"}, ""},
        // A CR ends the line and the block with it: the next event starts afresh.
        FramingCase{"block_after_line_end", {"\x02OK\r", "06\x17$"}, {"OK"}, "06"},
        FramingCase{"empty_block", {"\x02\x02\x17$"}, {""}, ""},
        FramingCase{"one_byte_block", {"\x08\x02\n\x17$"}, {""}, ""},
        // A passing '$' starts the check afresh: each further block of the event is checked on
        // its own bytes.
        FramingCase{"second_block_same_event", {FrameBlock("1 2") + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        FramingCase{"three_blocks_same_event",
                    {FrameBlock("1 2") + FrameBlock("3 4") + FrameBlock("5 6")},
                    {"1 2", "3 4", "5 6"},
                    ""},
        FramingCase{"bad_second_block", {FrameBlock("1 2") + "\x02OK07\x17$"}, {"1 2"}, "OK07"},
        // After any '$' nothing counts until the next STX: a bad block's bytes join the next line,
        // but the block after it is checked on its own bytes.
        FramingCase{"block_after_bad_block",
                    {FrameBlock("1 2") + "\x02OK07\x17$" + FrameBlock("3 4")},
                    {"1 2", "OK073 4"},
                    ""},
        FramingCase{"block_line_block", {FrameBlock("1 2") + "5 6\r" + FrameBlock("3 4")}, {"1 2", "5 6", "3 4"}, ""},
        FramingCase{"block_lf_block", {FrameBlock("1 2") + "\n" + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        FramingCase{"block_dollar_block", {FrameBlock("1 2") + "$" + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        BlocksEndingCrLf(6),
        // Once a block has passed, the next event waits for an STX as well: a plain line that
        // opens it does not spoil the block after it.
        FramingCase{"line_then_block_after_a_passed_block",
                    {FrameBlock("1 2"), "OK\r" + FrameBlock("3 4")},
                    {"1 2", "OK", "3 4"},
                    ""},
        FramingCase{"garbage_then_block_after_a_passed_block",
                    {FrameBlock("1 2"), "\x91\n" + FrameBlock("3 4")},
                    {"1 2", "\x91" "3 4"},
                    ""},
        FramingCase{"blocks_in_own_events", {FrameBlock("1 2"), FrameBlock("3 4")}, {"1 2", "3 4"}, ""}),
    [](const auto& info) { return String(info.param.name); });

// A line that never ends keeps at most MaxLineBytes: its first bytes go on cut, the rest up to
// its end are dropped, and the next line is whole again.
TEST(Framing, AnOverlongLineIsCutAndItsRestDropped)
{
    constexpr std::size_t max = TReceiveFramer::MaxLineBytes;
    const String longest(max, 'a');
    const struct {
        const char* name;
        String stream;
        std::vector<String> lines;
        std::size_t cuts;
    } cases[] = {
        {"just_fits", longest + "\r1 2\r", {longest, "1 2"}, 0},
        {"one_byte_more", longest + "b\r1 2\r", {"1 2"}, 1},
        {"far_longer", String(5 * max + 7, 'c') + "\r1 2\r", {"1 2"}, 1},
        {"ended_by_a_block", longest + "zz" + FrameBlock("1 2") + FrameBlock("3 4"), {"3 4"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t chunk : {std::size_t{1000}, c.stream.size()}) {
            TReceiveFramer framer;
            std::vector<String> lines, cuts;
            std::size_t held = 0;
            for (std::size_t at = 0; at < c.stream.size(); at += chunk) {
                framer.Feed(
                    c.stream.substr(at, chunk), [&](const String& l) { lines.push_back(l); },
                    [&](const String& l) { cuts.push_back(l); });
                held = std::max(held, framer.Buffer().size());
            }
            if (chunk == c.stream.size()) {
                EXPECT_EQ(lines, c.lines);
            }
            EXPECT_LE(held, max);
            ASSERT_EQ(cuts.size(), c.cuts);
            for (const String& cut : cuts) EXPECT_EQ(cut, c.stream.substr(0, max));
            EXPECT_EQ(framer.Buffer(), "");
        }
    }
    // Clear ends the dropping too: the next bytes start a line.
    TReceiveFramer framer;
    framer.Feed(longest + "x", [](const String&) {});
    framer.Clear();
    std::vector<String> lines;
    framer.Feed("5 6\r", [&](const String& l) { lines.push_back(l); });
    EXPECT_EQ(lines, std::vector<String>{"5 6"});
}

// However the device's stream is cut into events, every block arrives as its line, and so does
// every plain line between blocks.
TEST(Framing, BlocksSurviveAnySplitOfTheStream)
{
    const struct {
        const char* name;
        String stream;
        std::vector<String> expected;
    } streams[] = {
        {"blocks",
         FrameBlock("1.25 -3.50") + FrameBlock("0.10 2.00") + FrameBlock("-7.00 8.75"),
         {"1.25 -3.50", "0.10 2.00", "-7.00 8.75"}},
        {"blocks_and_plain_lines",
         FrameBlock("1.25 -3.50") + "OK\r" + FrameBlock("0.10 2.00") + "\n" + FrameBlock("-7.00 8.75") + "ERR\r\n" +
             FrameBlock("4.00 5.00"),
         {"1.25 -3.50", "OK", "0.10 2.00", "-7.00 8.75", "ERR", "4.00 5.00"}},
    };
    for (const auto& s : streams) {
        SCOPED_TRACE(s.name);
        const String& stream = s.stream;
        for (std::size_t at = 0; at <= stream.size(); ++at) {
            SCOPED_TRACE(at);
            TReceiveFramer framer;
            std::vector<String> lines;
            for (const String& e : {stream.substr(0, at), stream.substr(at)})
                framer.Feed(e, [&](const String& l) { lines.push_back(l); });
            EXPECT_EQ(lines, s.expected);
            EXPECT_EQ(framer.Buffer(), "");
        }
        TReceiveFramer framer;
        std::vector<String> lines;
        for (const char c : stream) framer.Feed(String(1, c), [&](const String& l) { lines.push_back(l); });
        EXPECT_EQ(lines, s.expected) << "one byte per event";
    }
}

// Clear (a command about to be sent) drops an open block with its check: the block's rest fails
// and, like a bad block's, joins the next line.
TEST(Framing, ClearDropsAnOpenBlock)
{
    TReceiveFramer framer;
    std::vector<String> lines;
    auto add = [&](const String& l) { lines.push_back(l); };
    framer.Feed("\x02OK", add);
    framer.Clear();
    framer.Feed("06\x17$" + FrameBlock("1 2"), add);
    EXPECT_EQ(lines, std::vector<String>{"061 2"});
    EXPECT_EQ(framer.Buffer(), "");
}

// A command's Clear drops the line, not what the framer knows of the device: its reply, plain,
// and the block after it in one event are both lines.
TEST(Framing, ClearKeepsTheDevicesFraming)
{
    TReceiveFramer framer;
    std::vector<String> lines;
    auto add = [&](const String& l) { lines.push_back(l); };
    framer.Feed(FrameBlock("1 2") + "\x02" "3 ", add);
    framer.Clear();
    framer.Feed("OK\r" + FrameBlock("5 6"), add);
    EXPECT_EQ(lines, (std::vector<String>{"1 2", "OK", "5 6"}));
    EXPECT_EQ(framer.Buffer(), "");
}

TEST(Framing, BytesShowAsOneCharacterEach)
{
    EXPECT_EQ(sensor::BytesToText("12.5 -3"), "12.5 -3");
    EXPECT_EQ(sensor::BytesToText("\xBC\x05"), "\xC2\xBC\x05");
    EXPECT_EQ(sensor::BytesToText("\xFF\x80"), "\xC3\xBF\xC2\x80");
}

TEST(Framing, FailingLineLeavesNoBytesBehind)
{
    TReceiveFramer framer;
    std::vector<String> lines;
    auto handler = [&](const String& l) {
        if (l == "bad") throw std::runtime_error("boom");
        lines.push_back(l);
    };
    EXPECT_THROW(framer.Feed("bad\r1 2\r", handler), std::runtime_error);
    EXPECT_EQ(framer.Buffer(), "");
    framer.Feed("3 4\r", handler);
    EXPECT_EQ(lines, std::vector<String>{"3 4"});
}

}  // namespace
