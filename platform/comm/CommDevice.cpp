/*
 * Runs a serial device over a non-blocking descriptor, with a receive queue of its own and an
 * event wait that covers data, modem lines, line errors and drained output. Pull moves bytes from
 * the driver into a ring, from which Read takes them; Write hands bytes straight to the driver.
 * WaitEvent alternates between collecting what is ready and sleeping in poll, and other calls
 * signal the wake event when they change what it should wait for. The ring and the pending events
 * are shared under one lock. Open must succeed before the other operations can, and failures leave
 * an errno value for the calling thread.
 */
#include "platform/comm/CommDevice.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// One value per thread, as with errno, so a failure in a thread blocked in WaitEvent does not
// overwrite the error another thread is about to read.
thread_local int tlsLastError = 0;

constexpr std::uint32_t ModemEvents = EV_CTS | EV_DSR | EV_RLSD | EV_RING;
constexpr std::uint32_t CounterEvents = EV_ERR | EV_BREAK;
constexpr std::uint32_t ReceiveEvents = EV_RXCHAR | EV_RXFLAG | EV_RX80FULL;
// How often modem lines, error counters and the drained output queue are sampled.
constexpr int SampleMs = 10;
// How long the driver's word that it holds nothing more is taken without asking again.
constexpr std::chrono::microseconds DrainedFor{2000};

// Returns false so that a bool method can store the error and leave in one statement.
bool Fail(int error)
{
    tlsLastError = error;
    return false;
}

}  // namespace

int CommLastError() { return tlsLastError; }

void SetCommLastError(int error) { tlsLastError = error; }

String SystemErrorText(int error)
{
    char buffer[256];
    // The GNU variant may return a static string instead of filling the buffer.
    const char* text = strerror_r(error, buffer, sizeof buffer);
    return text ? String(text) : String();
}

struct CommDevice::Impl {
    int fd = -1;
    String path;
    TCommState state;
    // Atomic because SetEventMask stores it and Write tests it without taking the lock.
    std::atomic<std::uint32_t> mask{0};
    // This and counters are found out by Open, which tries the matching ioctl once; where it
    // fails, that kind of sampling is left out.
    bool modemLines = false;
    bool counters = false;
    CommEvent wake;  // tells a waiting WaitEvent that the picture changed

    std::mutex lock;  // everything below
    std::vector<Byte> ring = std::vector<Byte>(4096);
    // Index of the oldest byte; the next one goes to (head + count) % ring.size(). With 4096
    // slots, head 4000 and count 100, that is slot 4.
    std::size_t head = 0;
    std::size_t count = 0;
    bool arrived = false;
    bool flagSeen = false;
    // Keeps EV_RX80FULL from being reported again until the fill level has dropped below the mark.
    bool eightyReported = false;
    bool txPending = false;
    // Gathers error bits over many samples until ClearError hands them out, whereas pendingEvents
    // is emptied by each Collect.
    std::uint32_t errors = 0;
    std::uint32_t pendingEvents = 0;
    std::atomic<bool> hungUp{false};
    int lastModem = 0;
    serial_icounter_struct lastCount{};

    // When the driver last handed over less than was asked: it held no more then.
    std::chrono::steady_clock::time_point drainedAt{};

    // Moves what the device holds into the queue; lock held. A short read ends it: the driver
    // had nothing more, and asking again would only come back empty.
    void Pull()
    {
        if (fd < 0) return;
        Byte chunk[4096];
        while (count < ring.size()) {
            // Never 0 inside this loop, which matters because a read of 0 bytes would return 0 and
            // be taken for a hang-up. When the ring is full the loop stops and the rest stays with
            // the driver.
            const std::size_t room = std::min(ring.size() - count, sizeof chunk);
            const ssize_t n = read(fd, chunk, room);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno != EAGAIN) hungUp = true;
                drainedAt = std::chrono::steady_clock::now();
                return;
            }
            if (n == 0) {  // VMIN 1 and non-blocking: 0 only after a hang-up
                hungUp = true;
                return;
            }
            const bool strip = state.Flags & dcbNull;
            const Byte evt = static_cast<Byte>(state.EvtChar);
            bool any = false;
            for (ssize_t i = 0; i < n; ++i) {
                const Byte b = chunk[i];
                // Zero bytes are dropped before the event character is compared, so with dcbNull
                // set they neither fill the queue nor raise an event; a chunk of nothing but zeros
                // does not set arrived.
                if (strip && b == 0) continue;
                if (b == evt) flagSeen = true;
                ring[(head + count) % ring.size()] = b;
                ++count;
                any = true;
            }
            if (any) arrived = true;
            if (static_cast<std::size_t>(n) < room) {
                drainedAt = std::chrono::steady_clock::now();
                return;
            }
        }
    }

    // Pull, unless the driver said it was empty a moment ago: a receive event's handler asks for
    // the count, then the statistics, then the bytes, one after the other. Bytes that come in
    // between stay with the driver, whose readiness wakes the event wait again; none is lost.
    void PullUnlessJustDrained()
    {
        if (std::chrono::steady_clock::now() - drainedAt < DrainedFor) return;
        Pull();
    }

    void SampleLines()
    {
        const std::uint32_t m = mask;
        if (modemLines && (m & ModemEvents)) {
            int bits = 0;
            if (ioctl(fd, TIOCMGET, &bits) == 0) {
                // Bits that differ from the previous sample mark the lines that changed, in either
                // direction. Every sample becomes the base for the next, so a steady line reports
                // nothing.
                const int changed = bits ^ lastModem;
                lastModem = bits;
                if (changed & TIOCM_CTS) pendingEvents |= EV_CTS;
                if (changed & TIOCM_DSR) pendingEvents |= EV_DSR;
                if (changed & TIOCM_CAR) pendingEvents |= EV_RLSD;
                if ((changed & TIOCM_RNG) && !(bits & TIOCM_RNG)) pendingEvents |= EV_RING;  // end of a ring
            }
        }
        if (counters && (m & CounterEvents)) {
            // The driver's counters only run upwards, so an error shows as a difference from the
            // last sample. Testing for inequality also copes with a counter that wraps round.
            serial_icounter_struct now{};
            if (ioctl(fd, TIOCGICOUNT, &now) == 0) {
                std::uint32_t e = 0;
                if (now.overrun != lastCount.overrun) e |= CE_OVERRUN;
                if (now.buf_overrun != lastCount.buf_overrun) e |= CE_RXOVER;
                if (now.parity != lastCount.parity) e |= CE_RXPARITY;
                if (now.frame != lastCount.frame) e |= CE_FRAME;
                if (now.brk != lastCount.brk) {
                    e |= CE_BREAK;
                    pendingEvents |= EV_BREAK;
                }
                if (e & (CE_OVERRUN | CE_RXOVER | CE_RXPARITY | CE_FRAME)) pendingEvents |= EV_ERR;
                errors |= e;
                lastCount = now;
            }
        }
        if (txPending && (m & EV_TXEMPTY)) {
            int out = 0;
            // If the driver can not tell its queue length, the output counts as drained, so the
            // event still comes. Clearing txPending gives one event until Write sets it again.
            if (ioctl(fd, TIOCOUTQ, &out) != 0 || out == 0) {
                txPending = false;
                pendingEvents |= EV_TXEMPTY;
            }
        }
    }

    // Events that are ready without waiting; lock held.
    std::uint32_t Collect()
    {
        const std::uint32_t m = mask;
        std::uint32_t ev = pendingEvents & m;
        // Pending events outside the mask are discarded here rather than kept for a later mask.
        pendingEvents = 0;
        if (arrived) {
            arrived = false;
            // The bytes may already have been taken by Read since they arrived; then there is
            // nothing to announce.
            if (count > 0) ev |= m & EV_RXCHAR;
        }
        if (flagSeen) {
            flagSeen = false;
            ev |= m & EV_RXFLAG;
        }
        // Integer form of "at least 80 percent": with a ring of 4096 the mark is reached at 3277
        // bytes, as 3277 * 5 = 16385 and 4096 * 4 = 16384.
        if (count * 5 >= ring.size() * 4) {
            if (!eightyReported) ev |= m & EV_RX80FULL;
            eightyReported = true;
        } else {
            eightyReported = false;
        }
        // Reported whatever the mask says and not cleared, so every later wait returns at once
        // until the device is opened again.
        if (hungUp) ev |= EV_HANGUP;
        return ev;
    }
};

CommDevice::CommDevice() : d_(std::make_unique<Impl>()) {}

CommDevice::~CommDevice() { Close(); }

bool CommDevice::Open(const String& path)
{
    if (d_->fd >= 0) return Fail(EBUSY);
    // O_NONBLOCK keeps open from waiting for a carrier and lets Pull stop at EAGAIN. O_NOCTTY
    // keeps the device from becoming the controlling terminal of the process.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere is reported as EBUSY, the same code as opening this object twice.
        // errno is saved first because close may change it.
        const int e = errno == EWOULDBLOCK ? EBUSY : errno;
        close(fd);
        return Fail(e);
    }
    termios2 tio{};
    // Also turns away paths that are not terminals, since the request fails on them.
    if (ioctl(fd, TCGETS2, &tio) != 0) {
        const int e = errno;
        close(fd);
        return Fail(e);
    }
    Impl& d = *d_;
    d.fd = fd;
    d.path = path;
    int bits = 0;
    d.modemLines = ioctl(fd, TIOCMGET, &bits) == 0;
    // The present line states become the base, so the first sample reports only changes made after
    // opening.
    d.lastModem = bits;
    d.counters = ioctl(fd, TIOCGICOUNT, &d.lastCount) == 0;
    std::lock_guard guard(d.lock);
    d.head = d.count = 0;
    d.arrived = d.flagSeen = d.eightyReported = d.txPending = false;
    d.errors = d.pendingEvents = 0;
    d.hungUp = false;
    d.wake.Reset();
    return true;
}

void CommDevice::Close()
{
    if (d_->fd < 0) return;
    // What arrived while open and was not taken goes with this holder, as the queue does.
    ioctl(d_->fd, TCFLSH, TCIFLUSH);
    close(d_->fd);  // also drops the lock
    d_->fd = -1;
    d_->path.clear();
}

bool CommDevice::IsOpen() const { return d_->fd >= 0; }

const String& CommDevice::Path() const { return d_->path; }

bool CommDevice::SetState(const TCommState& state)
{
    if (d_->fd < 0) return Fail(EBADF);
    const TCommTermios t = CommStateToTermios(state);
    if (t.error) return Fail(t.error);
    // The current settings are read first so that fields not set below, such as the other control
    // characters, keep their values.
    termios2 tio{};
    if (ioctl(d_->fd, TCGETS2, &tio) != 0) return Fail(errno);
    tio.c_iflag = t.iflag;
    tio.c_oflag = t.oflag;
    tio.c_cflag = t.cflag;
    tio.c_lflag = t.lflag;
    tio.c_cc[VSTART] = t.vstart;
    tio.c_cc[VSTOP] = t.vstop;
    // With VMIN 1 an empty non-blocking read gives EAGAIN; with 0 it could return 0, which Pull
    // treats as a hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    tio.c_ispeed = t.speed;
    tio.c_ospeed = t.speed;
    if (ioctl(d_->fd, TCSETS2, &tio) != 0) return Fail(errno);
    if (d_->modemLines) {
        const int dtr = TIOCM_DTR;
        const int rts = TIOCM_RTS;
        ioctl(d_->fd, t.raiseDtr ? TIOCMBIS : TIOCMBIC, &dtr);
        // Under CRTSCTS the driver moves RTS itself for flow control, so the line is left alone.
        if (!(t.cflag & CRTSCTS)) ioctl(d_->fd, t.raiseRts ? TIOCMBIS : TIOCMBIC, &rts);
    }
    // Stored only once the driver has accepted the settings, and under the lock because Pull reads
    // the flags and the event character from it.
    std::lock_guard guard(d_->lock);
    d_->state = state;
    return true;
}

const TCommState& CommDevice::State() const { return d_->state; }

bool CommDevice::SetQueueSizes(std::uint32_t inQueue, std::uint32_t /*outQueue*/)
{
    if (d_->fd < 0) return Fail(EBADF);
    if (inQueue == 0) return Fail(EINVAL);
    std::lock_guard guard(d_->lock);
    std::vector<Byte> ring(inQueue);
    // When the new queue is smaller, the oldest bytes stay: 3000 queued bytes put into 1024 slots
    // leave the first 1024.
    std::size_t kept = std::min<std::size_t>(d_->count, inQueue);
    for (std::size_t i = 0; i < kept; ++i) ring[i] = d_->ring[(d_->head + i) % d_->ring.size()];
    d_->ring.swap(ring);
    d_->head = 0;
    d_->count = kept;
    // Free room may have appeared, and a waiting WaitEvent decides only at the top of its loop
    // whether to poll for input.
    d_->wake.Signal();
    return true;
}

bool CommDevice::SetEventMask(std::uint32_t mask)
{
    if (d_->fd < 0) return Fail(EBADF);
    d_->mask = mask;
    d_->wake.Signal();
    return true;
}

std::uint32_t CommDevice::EventMask() const { return d_->mask; }

// Returns the events that are ready, or 0 when cancelled or when poll fails. A closed device gives
// EV_HANGUP. The lock is held only around the bookkeeping, not during poll, so Read and Write can
// go on meanwhile.
std::uint32_t CommDevice::WaitEvent(const CommEvent& cancel)
{
    Impl& d = *d_;
    for (;;) {
        bool wantRead;
        int timeout = -1;
        {
            std::lock_guard guard(d.lock);
            if (d.fd < 0) {
                tlsLastError = EBADF;
                return EV_HANGUP;
            }
            d.SampleLines();
            if (const std::uint32_t ev = d.Collect()) return ev;
            const std::uint32_t m = d.mask;
            // With a full ring, input is not polled for: unread driver data would make poll return
            // at once, over and over. Read signals wake when it makes room.
            wantRead = (m & ReceiveEvents) && d.count < d.ring.size();
            // Modem lines, counters and the output queue do not wake poll, so they need the short
            // timeout; without such events the wait sleeps until a descriptor wakes it.
            if ((d.modemLines && (m & ModemEvents)) || (d.counters && (m & CounterEvents)) ||
                (d.txPending && (m & EV_TXEMPTY)))
                timeout = SampleMs;
        }
        pollfd fds[3] = {{cancel.Handle(), POLLIN, 0},
                         {d.wake.Handle(), POLLIN, 0},
                         {d.fd, static_cast<short>(wantRead ? POLLIN : 0), 0}};
        const int r = poll(fds, 3, timeout);
        if (r < 0 && errno != EINTR) {
            tlsLastError = errno;
            return 0;
        }
        // Cancelling wins over data that is ready in the same pass; that data stays with the
        // driver. The cancel event is not reset here.
        if (fds[0].revents & POLLIN) return 0;
        if (fds[1].revents & POLLIN) d.wake.Reset();
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            std::lock_guard guard(d.lock);
            // Bytes still held by the driver are fetched before the hang-up is marked, so the next
            // Collect can report both together.
            d.Pull();
            if (fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) d.hungUp = true;
        }
    }
}

// Does not wait: returns what is there up to count, 0 when nothing is, and -1 on a closed device.
int CommDevice::Read(void* buffer, int count)
{
    if (d_->fd < 0) {
        tlsLastError = EBADF;
        return -1;
    }
    Impl& d = *d_;
    std::lock_guard guard(d.lock);
    // Taken before the bytes are removed, as only the step from full to not full has to wake the
    // event wait.
    const bool wasFull = d.count == d.ring.size();
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (d.count < wanted) d.PullUnlessJustDrained();
    const std::size_t n = std::min<std::size_t>(d.count, wanted);
    Byte* out = static_cast<Byte*>(buffer);
    // The data may wrap round the end: with 4096 slots, head 4000 and n 200, 96 bytes come from
    // the tail and 104 from the start, and head ends at 104.
    const std::size_t first = std::min(n, d.ring.size() - d.head);
    std::memcpy(out, d.ring.data() + d.head, first);
    std::memcpy(out + first, d.ring.data(), n - first);
    d.head = (d.head + n) % d.ring.size();
    d.count -= n;
    if (wasFull && n > 0) d.wake.Signal();  // the event wait may read the device again
    return static_cast<int>(n);
}

int CommDevice::InQueueCount()
{
    if (d_->fd < 0) return 0;
    std::lock_guard guard(d_->lock);
    d_->PullUnlessJustDrained();
    return static_cast<int>(d_->count);
}

// May accept fewer bytes than asked, and returns 0 when the driver's buffer is full; WaitWritable
// then tells when to try again. -1 means a real failure.
int CommDevice::Write(const void* buffer, int count)
{
    if (d_->fd < 0) {
        tlsLastError = EBADF;
        return -1;
    }
    for (;;) {
        const ssize_t n = write(d_->fd, buffer, static_cast<std::size_t>(count));
        if (n >= 0) {
            if (n > 0 && (d_->mask & EV_TXEMPTY)) {
                // Starts the watch for EV_TXEMPTY; the signal makes a sleeping WaitEvent go round
                // again and switch to the sampling timeout.
                std::lock_guard guard(d_->lock);
                d_->txPending = true;
                d_->wake.Signal();
            }
            return static_cast<int>(n);
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN) return 0;
        tlsLastError = errno;
        if (errno == EIO || errno == ENXIO || errno == ENODEV) d_->hungUp = true;
        return -1;
    }
}

CommDevice::WaitResult CommDevice::WaitWritable(const CommEvent* cancel, std::uint32_t milliseconds)
{
    if (d_->fd < 0) {
        tlsLastError = EBADF;
        return WaitResult::Failed;
    }
    // Without a cancel event the second entry has descriptor -1 and is left out of the count
    // below.
    pollfd fds[2] = {{d_->fd, POLLOUT, 0}, {cancel ? cancel->Handle() : -1, POLLIN, 0}};
    // poll takes a signed int in which a negative value means no limit, so large finite waits are
    // capped at 0x7FFFFFFF.
    const int timeout = milliseconds == CommEvent::Infinite
                            ? -1
                            : static_cast<int>(std::min<std::uint32_t>(milliseconds, 0x7FFFFFFF));
    for (;;) {
        const int r = poll(fds, cancel ? 2 : 1, timeout);
        if (r < 0) {
            if (errno == EINTR) continue;
            tlsLastError = errno;
            return WaitResult::Failed;
        }
        if (r == 0) return WaitResult::TimedOut;
        // Checked ahead of the device, so cancelling wins even when the device is writable or has
        // hung up.
        if (cancel && (fds[1].revents & POLLIN)) return WaitResult::Cancelled;
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            d_->hungUp = true;
            tlsLastError = EIO;
            return WaitResult::HungUp;
        }
        return WaitResult::Ready;
    }
}

bool CommDevice::ClearError(std::uint32_t& errors, TCommStat& status)
{
    errors = 0;
    status = {};
    if (d_->fd < 0) return Fail(EBADF);
    std::lock_guard guard(d_->lock);
    d_->PullUnlessJustDrained();
    // Samples before the errors are handed over, so those since the last event wait are included;
    // each error bit is reported once and then cleared.
    d_->SampleLines();
    errors = d_->errors;
    d_->errors = 0;
    status.cbInQue = static_cast<std::uint32_t>(d_->count);
    int out = 0;
    if (ioctl(d_->fd, TIOCOUTQ, &out) == 0 && out > 0) status.cbOutQue = static_cast<std::uint32_t>(out);
    return true;
}

bool CommDevice::EscapeFunction(int function)
{
    if (d_->fd < 0) return Fail(EBADF);
    int bit = 0;
    unsigned long request = 0;
    switch (function) {
    case SETRTS:
        bit = TIOCM_RTS;
        request = TIOCMBIS;
        break;
    case CLRRTS:
        bit = TIOCM_RTS;
        request = TIOCMBIC;
        break;
    case SETDTR:
        bit = TIOCM_DTR;
        request = TIOCMBIS;
        break;
    case CLRDTR:
        bit = TIOCM_DTR;
        request = TIOCMBIC;
        break;
    // An unknown function fails even on a device without modem lines, because that test comes
    // after the switch.
    default: return Fail(EINVAL);
    }
    if (!d_->modemLines) return true;  // nothing to drive on a device without modem lines
    // TIOCMBIS and TIOCMBIC touch only the bits passed in, so changing DTR leaves RTS as it is.
    if (ioctl(d_->fd, request, &bit) != 0) return Fail(errno);
    return true;
}

bool CommDevice::HasModemLines() const { return d_->modemLines; }

bool CommDevice::ReportsLineErrors() const { return d_->counters; }

bool CommDevice::HungUp() const { return d_->hungUp; }
