#pragma once
// Frames the sensor's byte stream into lines. A line ends with CR; STX, LF and ETB are dropped; a
// '$' ends a checked block when the block check passes, and the block's last two bytes (its check
// bytes) are cut off the line.
//
// Block check: every STX starts it afresh, so a block is checked on its own bytes whatever came
// before it, in its receive event or an earlier one. x is a running XOR of the STX and the bytes
// after it up to and including the first ETB, and of each further ETB alone (a byte enters x only
// when it lies at or before the last ETB seen when it is handled). A '$' passes when an ETB came
// after the STX and x equals that ETB byte (0x17): STX, text and the two check bytes XOR to 0. A
// CR or any '$' closes the block; a '$' with no open block fails. A failed '$' ends no line: the
// buffer stays as it is and the line goes on to the next CR or passing '$'. The only check carried
// from one receive event into the next is that of a block the event ended inside (after its STX,
// before its '$'): it goes on with the next bytes.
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
    // past MaxLineBytes goes to onCut with its first MaxLineBytes bytes, and the rest of it is
    // dropped.
    void Feed(const String& data, const TLineHandler& onLine, const TLineHandler& onCut = {});

    const String& Buffer() const { return buffer_; }
    // Empties the buffer (a command is about to be sent). A line the device was in the middle of
    // is dropped whole: the rest of it that is still to come is no line of its own. A failed '$'
    // is inside its line, so the line is dropped whichever side of that '$' the command comes.
    void DropLine();

private:
    struct TBlockCheck {
        bool open = false;  // an STX came since the last CR or '$'
        bool etbSeen = false;
        Byte x = 0;
    };

    String buffer_;
    bool lineOpen_ = false;  // bytes of a line came since the last CR or passing '$'
    // The rest of a line (cut, or cut short by DropLine) is being dropped, up to its CR, its
    // block's passing '$' or the next STX, which starts the next line's block.
    bool dropping_ = false;
    TBlockCheck check_;
};
