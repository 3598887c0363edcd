/*
 * Plays a sensor over a pseudo-terminal so that tests can talk to it through a named port. Start
 * launches one thread, and each pass of its loop looks for a hang-up, writes out pushed bytes,
 * reads and answers input, then streams the data lines that are due. Only that thread uses the
 * model; other threads see copies made under lock_ or the atomics. Bytes are noted in sent_ before
 * they are written, so an entry there may still be on its way.
 */
#include "tests/app/SensorDevice.h"

#include <algorithm>
#include <chrono>

#include "platform/system/DeviceMap.h"

using Clock = std::chrono::steady_clock;

SensorDevice::SensorDevice(const SensorOptions& options, TAnswer answer)
    : model_(options), options_(options), answer_(answer), id_(options.id)
{
}

SensorDevice::~SensorDevice()
{
    // The thread is joined first, so nothing uses the line any more when its map entry goes.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (!port_.empty() && !pty_.DevicePath().empty())
        RemoveSerialMapEntry(SerialMapFilePath(), port_, pty_.DevicePath());
}

bool SensorDevice::Start(const String& port)
{
    if (!pty_.Open()) return false;
    if (!SetSerialMapEntry(SerialMapFilePath(), port, pty_.DevicePath())) return false;
    // Set only once the map entry exists: the destructor takes a non-empty port_ to mean there is
    // an entry to remove.
    port_ = port;
    thread_ = std::thread([this] { Run(); });
    return true;
}

void SensorDevice::Push(const String& bytes)
{
    std::lock_guard guard(lock_);
    pushed_.push_back(bytes);
}

void SensorDevice::HangUp()
{
    hangUp_ = true;
    while (!hungUp_ && thread_.joinable()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

String SensorDevice::Received() const
{
    std::lock_guard guard(lock_);
    return received_;
}

std::vector<String> SensorDevice::DataLines() const
{
    std::lock_guard guard(lock_);
    return lines_;
}

std::vector<String> SensorDevice::Sent() const
{
    std::lock_guard guard(lock_);
    return sent_;
}

std::optional<std::size_t> SensorDevice::SentBeforeReceived(std::size_t offset) const
{
    std::lock_guard guard(lock_);
    // Finds the first read that ends beyond offset. With reads ending at 5 and 9, offset 4 gives
    // the first, offset 5 the second and offset 9 nothing.
    const auto read = std::upper_bound(heard_.begin(), heard_.end(), offset,
                                       [](std::size_t at, const THeard& h) { return at < h.end; });
    if (read == heard_.end()) return std::nullopt;
    return read->sentBefore;
}

// Writes everything unless the line fails or the device stops; waits for room meanwhile.
bool SensorDevice::WriteOut(const String& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stop_ || hangUp_) return false;
        const int n = pty_.Write(bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (n < 0) return false;
        done += static_cast<std::size_t>(n);
        // No room: the wait is bounded, so stop_ and hangUp_ are looked at again even if nobody
        // reads the other end.
        if (n == 0) {
            const auto from = Clock::now();
            pty_.WaitWritable(5);
            blockedMicros_ += std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - from).count();
        }
    }
    return true;
}

bool SensorDevice::SendReply(const String& reply)
{
    {
        std::lock_guard guard(lock_);
        // A reply line ends with CR or, framed, with its block's '$'; neither occurs inside one.
        std::size_t from = 0;
        while (from < reply.size()) {
            // For "OK\r" the CR is at 2, so end is 3. With no terminator left, npos is cut to the
            // last index and the remainder becomes one entry.
            const std::size_t end = std::min(reply.find_first_of("\r$", from), reply.size() - 1) + 1;
            sent_.push_back(reply.substr(from, end - from));
            from = end;
        }
    }
    return WriteOut(reply);
}

void SensorDevice::Run()
{
    const bool flood = options_.rate <= 0;
    const auto period = std::chrono::duration<double>(flood ? 0 : 1.0 / options_.rate);
    auto next = Clock::now();
    bool wasStreaming = false;
    char buffer[4096];
    while (!stop_) {
        if (hangUp_) {
            pty_.Close();
            hungUp_ = true;
            return;
        }
        for (;;) {
            String chunk;
            {
                std::lock_guard guard(lock_);
                if (pushed_.empty()) break;
                chunk = std::move(pushed_.front());
                pushed_.pop_front();
            }
            {
                std::lock_guard guard(lock_);
                sent_.push_back(chunk);
            }
            // Written with lock_ released, so a full line doesn't block Push or the getters.
            WriteOut(chunk);
        }
        const bool streaming = model_.Streaming();
        if (pty_.WaitReadable(streaming && flood ? 0 : 1)) {
            const int n = pty_.Read(buffer, sizeof buffer);
            if (n > 0) {
                const String bytes(buffer, static_cast<std::size_t>(n));
                const String reply = model_.Receive(bytes);
                streaming_ = model_.Streaming();
                id_ = model_.Id();
                {
                    // Received last: what a test sees received has had its effect.
                    std::lock_guard guard(lock_);
                    received_ += bytes;
                    // The reply is noted only afterwards, so sentBefore doesn't count it.
                    heard_.push_back({received_.size(), sent_.size()});
                }
                if (answer_ == anModel && !reply.empty()) SendReply(reply);
            }
        }
        if (!model_.Streaming()) {
            wasStreaming = false;
            continue;
        }
        // Restarts the schedule, so the time spent not streaming isn't made up with a burst of
        // lines.
        if (!wasStreaming) next = Clock::now();
        wasStreaming = true;
        // Lines due by now (flood: a batch at a time, as fast as the line takes them).
        String batch;
        int count = 0;
        // At a 10 ms period and 35 ms behind, four lines go out and next ends 5 ms ahead. The cap
        // of 64 lets the loop get back to reading; lines still due follow in later passes.
        while ((flood && count < 64) || (!flood && Clock::now() >= next && count < 64)) {
            const String line = model_.NextDataLine();
            if (keepLines_) {
                std::lock_guard guard(lock_);
                lines_.push_back(line);
                sent_.push_back(line);
            }
            batch += line;
            ++count;
            next += std::chrono::duration_cast<Clock::duration>(period);
        }
        // A batch cut short by a stop, hang-up or write error adds nothing to the count, though
        // its lines may already be in lines_ and sent_.
        if (!batch.empty() && WriteOut(batch)) lineCount_ += static_cast<std::uint64_t>(count);
    }
}
