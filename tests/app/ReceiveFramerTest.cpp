#include "app/ReceiveFramer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

#include "tools/SensorModel.h"

namespace {

struct FramingCase {
    const char* name;
    std::vector<String> events;
    std::vector<String> lines;
    String rest;
    // A command drops the line in progress (DropLine) before the event of this index.
    std::size_t dropBefore = SIZE_MAX;
};

void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

std::vector<String> Framed(TReceiveFramer& framer, const std::vector<String>& events, std::size_t dropBefore = SIZE_MAX)
{
    std::vector<String> lines;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i == dropBefore) framer.DropLine();
        framer.Feed(events[i], [&](const String& l) { lines.push_back(l); });
    }
    return lines;
}

class Framing : public ::testing::TestWithParam<FramingCase> {};

// The same bytes give the same lines in a fresh framer and after a block has passed in an event
// of its own: nothing of an earlier event but an open block takes part in a check.
TEST_P(Framing, LinesAndRest)
{
    const FramingCase& c = GetParam();
    for (const bool afterABlock : {false, true}) {
        SCOPED_TRACE(afterABlock ? "after a passed block" : "fresh");
        TReceiveFramer framer;
        if (afterABlock) ASSERT_EQ(Framed(framer, {FrameBlock("0 0")}), std::vector<String>{"0 0"});
        EXPECT_EQ(Framed(framer, c.events, c.dropBefore), c.lines);
        EXPECT_EQ(framer.Buffer(), c.rest);
    }
}

// "OK" framed: STX ^ 'O' ^ 'K' is 0x06, balanced by '0' ^ '6'.
const String okBlock = "\x02OK06\x17$";
// A block cut in two: STX "1.2", then the rest.
const String blockHead = FrameBlock("1.25 2.5").substr(0, 4);
const String blockTail = FrameBlock("1.25 2.5").substr(4);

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
        // What precedes an STX takes no part in its check, in the same event or an earlier one,
        // but stays at the head of the line.
        FramingCase{"block_after_earlier_partial", {"12.3", okBlock}, {"12.3OK"}, ""},
        FramingCase{"block_after_partial_same_event", {"12.3" + okBlock}, {"12.3OK"}, ""},
        FramingCase{"line_then_block_same_event", {"1 2\r" + okBlock}, {"1 2", "OK"}, ""},
        // An event that opens with a plain reply, a CR LF or an LF ahead of a block.
        FramingCase{"reply_block_line",
                    {"OK\r" + FrameBlock("1.25 2.5") + "3.5 4.5\r"},
                    {"OK", "1.25 2.5", "3.5 4.5"},
                    ""},
        FramingCase{"crlf_and_block_per_event",
                    {"\r\n" + FrameBlock("1.25 2.5"), "\r\n" + FrameBlock("3.5 4.5")},
                    {"", "1.25 2.5", "", "3.5 4.5"},
                    ""},
        FramingCase{"lf_and_block_per_event",
                    {"\n" + FrameBlock("1.25 2.5"), "\n" + FrameBlock("3.5 4.5"), "\n" + FrameBlock("5 6")},
                    {"1.25 2.5", "3.5 4.5", "5 6"},
                    ""},
        FramingCase{"bad_check", {"\x02OK07\x17$"}, {}, "OK07"},
        // After the ETB nothing is checked; the two bytes before '$' are cut whatever they are.
        FramingCase{"bytes_after_etb", {"\x02OK06\x17zz$"}, {"OK06"}, ""},
        FramingCase{"dollar_without_etb", {"a$b\r"}, {"ab"}, ""},
        // A '$' with no STX before it ends no block, whatever the bytes XOR to.
        FramingCase{"dollar_without_stx", {"aa\x17$\r"}, {"aa"}, ""},
        // A block that an event ends inside is checked as one block with the next event's bytes.
        FramingCase{"dollar_in_next_event", {"\x02OK06\x17", "$"}, {"OK"}, ""},
        FramingCase{"block_across_events", {"\x02OK", "06\x17$"}, {"OK"}, ""},
        FramingCase{"block_across_three_events", {"\x02", "OK", "06\x17$"}, {"OK"}, ""},
        FramingCase{"line_then_block_across_events", {"1 2\r\x02OK", "06\x17$"}, {"1 2", "OK"}, ""},
        FramingCase{"bad_block_across_events", {"\x02OK", "07\x17$"}, {}, "OK07"},
        // A failed open block spoils nothing after it: the next STX starts afresh.
        FramingCase{"failed_check_not_carried", {"\x02OK07\x17", FrameBlock("1 2")}, {"OK071 2"}, ""},
        // A CR ends the line and the block with it: its '$' in the next event fails.
        FramingCase{"block_after_line_end", {"\x02OK\r", "06\x17$"}, {"OK"}, "06"},
        FramingCase{"empty_block", {FrameBlock("")}, {""}, ""},
        // A second STX starts the check again: the first one is no part of it.
        FramingCase{"stx_restarts_the_check", {"\x02\x02\x17$"}, {}, ""},
        FramingCase{"one_byte_block", {"\x02\x08\n\x17$"}, {""}, ""},
        FramingCase{"second_block_same_event", {FrameBlock("1 2") + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        FramingCase{"three_blocks_same_event",
                    {FrameBlock("1 2") + FrameBlock("3 4") + FrameBlock("5 6")},
                    {"1 2", "3 4", "5 6"},
                    ""},
        FramingCase{"bad_second_block", {FrameBlock("1 2") + "\x02OK07\x17$"}, {"1 2"}, "OK07"},
        // A bad block's bytes join the next line, but the block after it is checked on its own.
        FramingCase{"block_after_bad_block",
                    {FrameBlock("1 2") + "\x02OK07\x17$" + FrameBlock("3 4")},
                    {"1 2", "OK073 4"},
                    ""},
        FramingCase{"block_line_block", {FrameBlock("1 2") + "5 6\r" + FrameBlock("3 4")}, {"1 2", "5 6", "3 4"}, ""},
        FramingCase{"block_lf_block", {FrameBlock("1 2") + "\n" + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        FramingCase{"block_dollar_block", {FrameBlock("1 2") + "$" + FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        BlocksEndingCrLf(6),
        FramingCase{"line_then_block_next_event", {FrameBlock("1 2"), "OK\r" + FrameBlock("3 4")}, {"1 2", "OK", "3 4"}, ""},
        FramingCase{"garbage_then_block_next_event",
                    {FrameBlock("1 2"), "\x91\n" + FrameBlock("3 4")},
                    {"1 2", "\x91" "3 4"},
                    ""},
        FramingCase{"blocks_in_own_events", {FrameBlock("1 2"), FrameBlock("3 4")}, {"1 2", "3 4"}, ""},
        // A command drops the line the device is in the middle of, whole: the rest of it, up to
        // its CR, its block's end or the next STX, is no line of its own.
        FramingCase{"drop_mid_line", {"12.3", "4 5.6\r7 8\r"}, {"7 8"}, "", 1},
        FramingCase{"drop_mid_line_crlf", {"9", "5\r\n1 2\r\n"}, {"1 2"}, "", 1},
        FramingCase{"drop_mid_block", {blockHead, blockTail + FrameBlock("3 4")}, {"3 4"}, "", 1},
        FramingCase{"drop_mid_block_then_reply", {blockHead, blockTail + "OK\r"}, {"OK"}, "", 1},
        FramingCase{"drop_right_after_stx", {"\x02", "1.25 2.5" + BlockCheck("1.25 2.5") + "\x17$5 6\r"}, {"5 6"}, "", 1},
        FramingCase{"drop_mid_line_then_block", {"12", "34" + FrameBlock("5 6")}, {"5 6"}, "", 1},
        // A block whose rest fails its check does not end the drop; the next line end does.
        FramingCase{"drop_mid_bad_block", {"\x02OK", "07\x17$1 2\r" + FrameBlock("3 4")}, {"3 4"}, "", 1},
        FramingCase{"drop_mid_cut_rest", {String(TReceiveFramer::MaxLineBytes + 1, 'a'), "5 6\r7 8\r"}, {"7 8"}, "", 1},
        // Between lines there is nothing to drop: the next line is whole.
        FramingCase{"drop_between_lines", {"1 2\r", "3 4\r"}, {"1 2", "3 4"}, "", 1},
        FramingCase{"drop_after_crlf", {"1 2\r\n", "3 4\r"}, {"1 2", "3 4"}, "", 1},
        FramingCase{"drop_after_a_block", {FrameBlock("1 2"), "3 4\r" + FrameBlock("5 6")}, {"1 2", "3 4", "5 6"}, "", 1},
        // A failed '$' ends no line: what follows it is the rest of the line the command drops.
        FramingCase{"drop_after_a_bad_block", {"\x02OK07\x17$", "OK\r5 6\r"}, {"5 6"}, "", 1},
        FramingCase{"drop_after_a_failed_dollar", {"12.5$", "0 3.25\r5 6\r"}, {"5 6"}, "", 1},
        FramingCase{"drop_before_a_failed_dollar", {"12.5", "$0 3.25\r5 6\r"}, {"5 6"}, "", 1},
        // A '$' alone between lines holds no bytes: no line is in progress.
        FramingCase{"drop_after_a_lone_dollar", {"1 2\r$", "3 4\r"}, {"1 2", "3 4"}, "", 1},
        FramingCase{"drop_before_anything", {"1 2\r"}, {"1 2"}, "", 0}),
    [](const auto& info) { return String(info.param.name); });

// A command drops the line in progress whole wherever inside it the command comes, before or after
// a '$' that fails its check; at a line's end it drops nothing.
TEST(Framing, ACommandAnywhereInALineDropsItWhole)
{
    const struct {
        const char* name;
        String line;  // the middle line, its end included
        String text;  // how it is logged when no command cuts it
    } cases[] = {
        {"plain", "12.5 0.25\r", "12.5 0.25"},
        {"failed_dollar", "12.5$0 3.25\r", "12.50 3.25"},
        {"failed_block", "\x02OK07\x17$1 2\r", "OK071 2"},
        {"failed_block_crlf", "\x02" "5.5 6.6zz\x17$1.5\r\n", "5.5 6.6zz1.5"},
        {"passing_block", FrameBlock("1.25 2.5"), "1.25 2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const String head = "7 8\r";
        const String stream = head + c.line + "9 10\r";
        // The line's last byte that ends it: its CR, or its block's '$'.
        const std::size_t end = head.size() + c.line.find_last_of(String("\r$")) + 1;
        for (std::size_t at = head.size(); at <= head.size() + c.line.size(); ++at) {
            SCOPED_TRACE(at);
            TReceiveFramer framer;
            const bool inside = at > head.size() && at < end;  // after its first byte, before its end
            const std::vector<String> expected =
                inside ? std::vector<String>{"7 8", "9 10"} : std::vector<String>{"7 8", c.text, "9 10"};
            EXPECT_EQ(Framed(framer, {stream.substr(0, at), stream.substr(at)}, 1), expected);
            EXPECT_EQ(framer.Buffer(), "");
        }
    }
}

// A line that never ends keeps at most MaxLineBytes: its first bytes go on cut, the rest up to
// its end (its CR, its block's end or the next STX) are dropped, and the next line is whole again.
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
        {"ended_by_a_block", longest + "zz" + FrameBlock("1 2") + FrameBlock("3 4"), {"1 2", "3 4"}, 1},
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

// Random mixed streams (blocks, plain replies and readings, CR LF, lone CR and LF) cut into one to
// six events anywhere: every element is its line, in a fresh framer and after a passed block.
TEST(Framing, RandomMixedStreamsSplitAnywhere)
{
    std::mt19937 random(20240517);  // fixed: the same streams every run
    auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    auto reading = [&] {
        return std::to_string(below(200)) + "." + std::to_string(10 + below(90)) + " -" + std::to_string(below(90)) +
               "." + std::to_string(10 + below(90));
    };
    constexpr int streams = 3000;
    int failed[2] = {0, 0};  // fresh, after a block
    String firstFailure;
    for (int n = 0; n < streams; ++n) {
        String stream;
        std::vector<String> expected;
        for (unsigned e = 1 + below(8); e > 0; --e) {
            switch (below(6)) {
            case 0:
            case 1: {
                const String text = below(4) ? reading() : (below(2) ? "OK" : "ERR");
                stream += FrameBlock(text);
                expected.push_back(text);
                break;
            }
            case 2: {
                const String text = below(2) ? reading() : "OK";
                stream += text + "\r";
                expected.push_back(text);
                break;
            }
            case 3: stream += "\r\n", expected.push_back(""); break;
            case 4: stream += "\r", expected.push_back(""); break;
            default: stream += "\n";
            }
        }
        std::vector<std::size_t> cuts{0, stream.size()};
        for (unsigned c = below(6); c > 0; --c) cuts.push_back(below(static_cast<unsigned>(stream.size()) + 1));
        std::sort(cuts.begin(), cuts.end());
        std::vector<String> events;
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) events.push_back(stream.substr(cuts[i], cuts[i + 1] - cuts[i]));
        for (const bool afterABlock : {false, true}) {
            TReceiveFramer framer;
            std::vector<String> lines;
            if (afterABlock) lines = Framed(framer, {FrameBlock("0 0")});
            const std::vector<String> got = Framed(framer, events);
            lines.insert(lines.end(), got.begin(), got.end());
            if (afterABlock) expected.insert(expected.begin(), "0 0");
            if (lines != expected || !framer.Buffer().empty()) {
                ++failed[afterABlock];
                if (firstFailure.empty()) firstFailure = "stream " + std::to_string(n) + (afterABlock ? " after a block" : " fresh");
            }
            if (afterABlock) expected.erase(expected.begin());
        }
    }
    EXPECT_EQ(failed[0] + failed[1], 0) << failed[0] << " fresh and " << failed[1] << " after a block, of " << streams
                                         << " streams each; the first: " << firstFailure;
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
