#include "app/ReceiveFramer.h"

#include <algorithm>
#include <cstddef>

#include "platform/rtl/Unicode.h"

namespace sensor {

String BytesToText(const String& bytes) { return Latin1ToUtf8(bytes); }

}  // namespace sensor

void TReceiveFramer::Feed(const String& data, const TLineHandler& onLine, const TLineHandler& onCut)
{
    // The block check's state lives for this event only, and starts afresh after each block.
    bool etbSeen = false;
    Byte x = 0;
    for (const char c : data) {
        if (c == sensor::ETB) etbSeen = true;
        if (!etbSeen || c == sensor::ETB) x ^= static_cast<Byte>(c);
        switch (c) {
        case sensor::CR: {
            if (cutting_) {  // the end of a line handed on cut already
                cutting_ = false;
                break;
            }
            String line;
            line.swap(buffer_);
            onLine(line);
            break;
        }
        case sensor::STX:
        case sensor::ETB:
        case sensor::LF: break;
        case sensor::BlockEnd:
            if (etbSeen && x == static_cast<Byte>(sensor::ETB)) {
                // The next block is checked on its own: at the device's pace one event often
                // holds several, and the device cannot see where the events begin.
                etbSeen = false;
                x = 0;
                if (cutting_) {
                    cutting_ = false;
                    break;
                }
                buffer_.resize(buffer_.size() - std::min<std::size_t>(buffer_.size(), 2));
                String line;
                line.swap(buffer_);
                onLine(line);
            }
            break;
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
}
