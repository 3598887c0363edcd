#include "app/ReceiveFramer.h"

#include <algorithm>
#include <cstddef>

#include "platform/rtl/Unicode.h"

namespace sensor {

String BytesToText(const String& bytes) { return Latin1ToUtf8(bytes); }

}  // namespace sensor

void TReceiveFramer::DropLine()
{
    // Only a line the device is in the middle of has a rest to come; after a line end the next
    // bytes start a whole line.
    dropping_ = dropping_ || lineOpen_;
    buffer_.clear();
}

void TReceiveFramer::Feed(const String& data, const TLineHandler& onLine, const TLineHandler& onCut)
{
    for (const char c : data) {
        if (c == sensor::STX) {
            check_ = {.open = true, .x = static_cast<Byte>(c)};
            lineOpen_ = true;
            dropping_ = false;
            continue;
        }
        if (check_.open) {
            if (c == sensor::ETB) check_.etbSeen = true;
            if (!check_.etbSeen || c == sensor::ETB) check_.x ^= static_cast<Byte>(c);
        }
        switch (c) {
        case sensor::CR: {
            check_ = {};
            lineOpen_ = false;
            if (dropping_) {
                dropping_ = false;
                break;
            }
            String line;
            line.swap(buffer_);
            onLine(line);
            break;
        }
        case sensor::ETB:
        case sensor::LF: break;
        case sensor::BlockEnd: {
            const bool passed = check_.open && check_.etbSeen && check_.x == static_cast<Byte>(sensor::ETB);
            check_ = {};
            // A failed '$' ends nothing: its bytes stay at the head of the line in progress, and a
            // drop under way goes on.
            if (!passed) break;
            lineOpen_ = false;
            if (dropping_) {
                dropping_ = false;
                break;
            }
            buffer_.resize(buffer_.size() - std::min<std::size_t>(buffer_.size(), 2));
            String line;
            line.swap(buffer_);
            onLine(line);
            break;
        }
        default:
            lineOpen_ = true;
            if (dropping_) break;
            if (buffer_.size() == MaxLineBytes) {
                String line;
                line.swap(buffer_);
                dropping_ = true;
                if (onCut) onCut(line);
                break;
            }
            buffer_ += c;
        }
    }
}
