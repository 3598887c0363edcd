#include "app/ReceiveFramer.h"

#include <algorithm>
#include <cstddef>

#include "platform/rtl/Unicode.h"

namespace sensor {

String BytesToText(const String& bytes) { return Latin1ToUtf8(bytes); }

}  // namespace sensor

void TReceiveFramer::Feed(const String& data, const TLineHandler& onLine, const TLineHandler& onCut)
{
    // A block cut by the end of the last event goes on with that event's check: the device cannot
    // see where the events begin, and a fast stream is often handed over mid-block.
    TBlockCheck check = check_;
    check_ = freshCheck();
    for (const char c : data) {
        // After a '$' the next block is checked on its own bytes: whatever lies between the two
        // blocks (a plain line, a CR LF, a bad block's rest) is no part of either.
        if (!check.counting && c == sensor::STX) check = {};
        if (check.counting) {
            if (c == sensor::ETB) check.etbSeen = true;
            if (!check.etbSeen || c == sensor::ETB) check.x ^= static_cast<Byte>(c);
        }
        switch (c) {
        case sensor::CR: {
            check.blockOpen = false;
            if (cutting_) {  // the end of a line handed on cut already
                cutting_ = false;
                break;
            }
            String line;
            line.swap(buffer_);
            onLine(line);
            break;
        }
        case sensor::STX: check.blockOpen = true; break;
        case sensor::ETB:
        case sensor::LF: break;
        case sensor::BlockEnd: {
            const bool passed = check.counting && check.etbSeen && check.x == static_cast<Byte>(sensor::ETB);
            check = {.counting = false};
            if (!passed) break;
            framed_ = true;
            check_ = freshCheck();  // where the next event starts should this line's handling raise
            if (cutting_) {
                cutting_ = false;
                break;
            }
            buffer_.resize(buffer_.size() - std::min<std::size_t>(buffer_.size(), 2));
            String line;
            line.swap(buffer_);
            onLine(line);
            break;
        }
        default:
            if (cutting_) break;
            if (buffer_.size() == MaxLineBytes) {
                String line;
                line.swap(buffer_);
                cutting_ = true;
                if (onCut) onCut(line);
                break;
            }
            buffer_ += c;
        }
    }
    // Waiting for an STX goes on into the next event, and so does an open block whose check can
    // still pass; a failed check would spoil every block after it.
    const bool carried =
        !check.counting || (check.blockOpen && (!check.etbSeen || check.x == static_cast<Byte>(sensor::ETB)));
    check_ = carried ? check : freshCheck();
}
