#pragma once
// Frames the sensor's byte stream into lines. A line ends with CR; STX, LF and ETB are dropped; a
// '$' ends a checked block when the block check passes, and the block's last two bytes (its check
// bytes) are cut off the line.
//
// Block check: x is a running XOR of every byte of a receive event up to and including its
// first ETB, and after that of each further ETB alone (a byte enters x only when it lies at or
// before the last ETB seen when it is handled). A '$' passes when an ETB came before it and x
// equals that ETB byte (0x17); a '$' with no ETB before it fails. So the first block passes when
// STX, its text and its two check bytes XOR to 0 together with anything received before them in
// its event; a failed '$' leaves the buffer as it is. After any '$' nothing enters x until the
// next STX, which starts the check afresh, so a block after a plain line, a lone CR or LF or a
// bad block passes on its own bytes (STX, text and check bytes XOR to 0). Once a block has passed
// the device frames its lines, and that holds beyond the event: the next event, and a Clear,
// start by waiting for an STX too, since the device cannot see where the events begin. A block
// that an event ends in the middle of (after its STX, before its '$') is checked as if both
// events were one: the check goes on into the next event, unless it can no longer pass.
#include <cstddef>
#include <functional>

#include "platform/rtl/Types.h"

namespace sensor {
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char STX = 0x02;
constexpr char ETB = 0x17;
constexpr char BlockEnd = '$';

// Line bytes as text to show: one byte is one character (Latin-1), whatever the bytes are.
String BytesToText(const String& bytes);
}  // namespace sensor

class TReceiveFramer {
public:
    using TLineHandler = std::function<void(const String& line)>;

    // No line of the device comes near this; a sender that never ends its line must not grow the
    // buffer by its whole stream.
    static constexpr std::size_t MaxLineBytes = 65536;

    // Walks the bytes of one receive event in order and hands every completed line to onLine.
    // The buffer is emptied before the line is handled, so a line whose handling raises is gone
    // and the bytes after it start a new line; the exception ends this event. A line that grows
    // past MaxLineBytes goes to onCut with its first MaxLineBytes bytes, and the rest of it, up
    // to its CR or block end, is dropped.
    void Feed(const String& data, const TLineHandler& onLine, const TLineHandler& onCut = {});

    const String& Buffer() const { return buffer_; }
    void Clear()
    {
        buffer_.clear();
        cutting_ = false;
        check_ = freshCheck();
    }

private:
    struct TBlockCheck {
        bool counting = true;  // false after a '$': bytes enter x again from the next STX
        bool etbSeen = false;
        Byte x = 0;
        bool blockOpen = false;  // an STX came since the last line end
    };
    TBlockCheck freshCheck() const { return {.counting = !framed_}; }

    String buffer_;
    bool cutting_ = false;  // the rest of a cut line is being dropped
    bool framed_ = false;   // a block has passed its check
    TBlockCheck check_;     // where the next event's check starts
};
