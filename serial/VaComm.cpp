/*
 * Runs a serial port on a CommDevice with up to two threads: one waits for device events, the
 * other sends queued bytes. Both hand their events to the main thread through RunOnMain, where the
 * port reads, feeds its links and calls its handlers. Open sets up the device before it starts the
 * threads, and Close stops them before it closes the device. A handler may close the port while
 * the thread that called it still waits; such a thread is parked in stopped_ and joined later.
 * With direct writing there is no queue, and the sender itself writes to the device.
 */
#include "serial/VaComm.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <thread>

#include "platform/classes/Assign.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/comm/CommDevice.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Format.h"
#include "platform/system/DeviceMap.h"
#include "serial/VaConst.h"
#include "serial/VaUtils.h"

namespace {

// Back-off after a failed device wait or write, so a broken device never spins a thread.
constexpr std::uint32_t RetryPauseMs = 50;
// Received bytes gather this long after the first of them before their event is raised, so one
// hand-off to the main thread carries what a fast line delivered meanwhile: a reply after a quiet
// spell comes this much later.
constexpr std::uint32_t GatherMs = 15;
// While bytes stream, hand-offs come no closer than a screen frame (25 a second): each wakes both
// threads, and a window shows what came once a frame anyway. No byte waits longer for its event.
constexpr std::uint32_t PaceMs = 40;
// Bits a character takes on the line (start, 8 data, stop): a slow line or a small input queue
// shortens the gathering so that it never fills more than half the queue.
constexpr std::uint32_t BitsPerCharacter = 10;

void ReportException(TObject* sender)
{
    // Whatever the application's handler raises is dropped, so that callers can finish their own
    // steps, such as counting dispatching_ down.
    try {
        Application->HandleException(sender);
    } catch (...) {
    }
}

}  // namespace

std::uint32_t BaudrateValue(TVaBaudrate rate)
{
    // Indexed by the enumeration value, so the table has to keep the order of TVaBaudrate. Callers
    // handle brUser themselves.
    static const std::uint32_t rates[] = {0,     110,   300,   600,   1200,  2400,   4800,   9600,
                                          14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
    return rates[rate];
}

std::uint32_t CommEventBit(TVaCommEvent event)
{
    // In the order of TVaCommEvent, from ceBreak to ceEvent2.
    static const std::uint32_t bits[] = {EV_BREAK,   EV_CTS,    EV_DSR,  EV_ERR,      EV_RING,   EV_RLSD,  EV_RXCHAR,
                                         EV_TXEMPTY, EV_RXFLAG, EV_PERR, EV_RX80FULL, EV_EVENT1, EV_EVENT2};
    return bits[event];
}

TV_PUBLISHED(TVaCustomComm) {}

TV_PUBLISHED(TVaComm)
{
    using C = TVaComm;
    Prop("AutoOpen", &C::AutoOpen, &C::SetAutoOpen, false);
    PropEnum("Baudrate", &C::Baudrate, &C::SetBaudrate, br1200, TVaBaudrateNames);
    PropEnum("Parity", &C::Parity, &C::SetParity, paNone, TVaParityNames);
    PropEnum("Databits", &C::Databits, &C::SetDatabits, db8, TVaDatabitsNames);
    PropEnum("Stopbits", &C::Stopbits, &C::SetStopbits, sb1, TVaStopbitsNames);
    Prop("EventChars", &C::EventChars, &C::SetEventChars);
    Prop("FlowControl", &C::FlowControl, &C::SetFlowControl);
    PropSet("Options", &C::Options, &C::SetOptions, TVaCommOptions{}, TVaCommOptionNames);
    Prop("PortNum", &C::PortNum, &C::SetPortNum, 0);
    Prop("DeviceName", &C::DeviceName, &C::SetDeviceName, "\\\\.\\COM%d");
    PropSet("MonitorEvents", &C::MonitorEvents, &C::SetMonitorEvents, TVaCommEvents{ceError, ceRxChar, ceTxEmpty},
            TVaCommEventNames);
    Prop("Buffers", &C::Buffers, &C::SetBuffers);
    PropEnum("EventPriority", &C::EventPriority, &C::SetEventPriority, tpNormal, TThreadPriorityNames);
    PropEnum("WritePriority", &C::WritePriority, &C::SetWritePriority, tpHighest, TThreadPriorityNames);
    Prop("DirectWrite", &C::DirectWrite, &C::SetDirectWrite, false);
    Prop("UpdateDCB", &C::UpdateDCB, &C::SetUpdateDCB, true);
    Prop("UserBaudrate", &C::UserBaudrate, &C::SetUserBaudrate, 0);
    Prop("Display", &C::Display, &C::SetDisplay);
    Prop("OnOpen", &C::OnOpen, &C::SetOnOpen);
    Prop("OnClose", &C::OnClose, &C::SetOnClose);
    Prop("OnCts", &C::OnCts, &C::SetOnCts);
    Prop("OnDsr", &C::OnDsr, &C::SetOnDsr);
    Prop("OnRlsd", &C::OnRlsd, &C::SetOnRlsd);
    Prop("OnRing", &C::OnRing, &C::SetOnRing);
    Prop("OnBreak", &C::OnBreak, &C::SetOnBreak);
    Prop("OnRxFlag", &C::OnRxFlag, &C::SetOnRxFlag);
    Prop("OnTxEmpty", &C::OnTxEmpty, &C::SetOnTxEmpty);
    Prop("OnPErr", &C::OnPErr, &C::SetOnPErr);
    Prop("OnRx80Full", &C::OnRx80Full, &C::SetOnRx80Full);
    Prop("OnEvent1", &C::OnEvent1, &C::SetOnEvent1);
    Prop("OnEvent2", &C::OnEvent2, &C::SetOnEvent2);
    Prop("OnError", &C::OnError, &C::SetOnError);
    Prop("OnRxChar", &C::OnRxChar, &C::SetOnRxChar);
    Prop("OnRxBuf", &C::OnRxBuf, &C::SetOnRxBuf);
}

// ---------------------------------------------------------------------------------------------
// Buffer and links

void TVaCommBuffer::Append(const void* bytes, int n)
{
    // Does not check for room: Enqueue waits until the bytes fit before it calls this. Held bytes
    // keep their place, on which the write thread relies while it sends without the lock.
    const int held = count_;
    std::memcpy(data_.data() + held, bytes, static_cast<std::size_t>(n));
    count_ = held + n;
}

void TVaCommBuffer::RemoveFront(int n)
{
    const int left = count_ - n;
    // Source and target may overlap, hence memmove: removing 3 of 10 bytes moves the other 7 to
    // the front.
    std::memmove(data_.data(), data_.data() + n, static_cast<std::size_t>(left));
    count_ = left;
}

TVaDataLink::~TVaDataLink()
{
    if (port_) port_->RemoveLink(this);
}

// ---------------------------------------------------------------------------------------------
// Threads

void TVaCommThread::RunOnMain(const std::function<void()>& call)
{
    Synchronize([this, &call] {
        if (Terminated()) return;  // a stopped port gets no more events
        // Marks that the main thread is inside a call of this thread. FinishThread must not wait
        // for the thread then, as it can not end before the call returns.
        ++dispatching_;
        try {
            call();
        } catch (...) {
            // Exceptions of handlers stop here and do not reach the thread. The error that
            // DeviceLost raises is shown to the user this way too.
            ReportException(port_);
        }
        --dispatching_;
    });
}

void TVaCommEventThread::Stop()
{
    // The flag is set before the signal, so the woken thread finds it set when it looks.
    Terminate();
    waitEvent_.Signal();
}

std::uint32_t TVaCustomComm::LongestGather() const
{
    const std::uint32_t rate = baudrate_ == brUser ? static_cast<std::uint32_t>(userBaudrate_)
                                                   : BaudrateValue(baudrate_);
    // Avoids the division by zero below when no rate is set.
    if (rate == 0) return PaceMs;
    // The time in which half the input queue fills. At 115200 baud a queue of 512 bytes gives 256
    // * 10 * 1000 / 115200 = 22 ms, below PaceMs; at 9600 it gives 266 ms and PaceMs holds. The
    // sum is done in 64 bits so that large queues do not overflow it.
    const std::uint64_t halfQueueMs = static_cast<std::uint64_t>(buffers_->ReadSize()) / 2 * BitsPerCharacter * 1000 /
                                      rate;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(PaceMs, halfQueueMs));
}

void TVaCommEventThread::Execute()
{
    using Clock = std::chrono::steady_clock;
    CommDevice& device = *port_->device_;
    // Where the last hand-off began; long ago for the first.
    Clock::time_point handedOver = Clock::now() - std::chrono::milliseconds(paceMs_);
    while (!Terminated()) {
        const std::uint32_t mask = device.WaitEvent(waitEvent_.Handle());
        // Stop also ends the wait, so the flag is checked before the mask is used.
        if (Terminated()) break;
        if (mask == 0) {
            // Pausing on the wait event instead of sleeping lets Stop cut the pause short.
            waitEvent_.WaitFor(RetryPauseMs);
            continue;
        }
        // Stop ends the gathering at once (the wait event is signalled).
        if ((mask & EV_RXCHAR) && !(mask & EV_HANGUP)) {
            const auto sinceLast = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - handedOver).count();
            const std::int64_t paced = static_cast<std::int64_t>(paceMs_) - sinceLast;
            // With a pace of 40 and a gathering time of 15: 10 ms after the last hand-off 30 ms
            // are still to go, so it waits 30; 100 ms after it, paced is -60 and the wait is 15.
            const std::int64_t gather = std::min<std::int64_t>(std::max<std::int64_t>(gatherMs_, paced), paceMs_);
            if (gather > 0) waitEvent_.WaitFor(static_cast<std::uint32_t>(gather));
        }
        if (Terminated()) break;
        // Passed to DispatchEvents through a member without a lock, since this thread does nothing
        // else until the call on the main thread is over.
        receivedMask_ = mask;
        // Taken before the call, so the time the handlers need counts towards the pace.
        handedOver = Clock::now();
        RunOnMain([this] { DispatchEvents(); });
        if (mask & EV_HANGUP) break;  // nothing more comes from a device that went away
    }
}

void TVaCommEventThread::DispatchEvents()
{
    std::uint32_t mask = receivedMask_;
    port_->UpdateDisplay();
    // Received bytes go first, so that what arrived before a hang-up is still delivered while the
    // port is open.
    if (mask & EV_RXCHAR) {
        port_->HandleRxChar();
        mask &= ~EV_RXCHAR;
    }
    // A handler that closed the port ends the batch.
    if (Terminated()) return;
    if (mask & ~EV_HANGUP) port_->HandleEvents(mask & ~EV_HANGUP);
    // Last, because DeviceLost closes the port and raises. The bit is kept out of HandleEvents,
    // which has no handler for it.
    if ((mask & EV_HANGUP) && !Terminated()) port_->DeviceLost();
}

void TVaCommWriteThread::Stop()
{
    Terminate();
    closeEvent_.Signal();
}

bool TVaCommWriteThread::Enqueue(const void* bytes, int count)
{
    if (queue_.Count() + count > queue_.Capacity()) {
        TVaTimeout timeout;
        StartTimeout(timeout, static_cast<std::uint32_t>(port_->Buffers()->WriteTimeout()));
        // Waits without the lock, which AfterWrite needs to make room. A block larger than the
        // whole queue never fits and ends in the time-out, so false means that nothing was queued.
        while (queue_.Count() + count > queue_.Capacity()) {
            if (TimeoutExpired(timeout)) return false;
            std::this_thread::yield();
        }
    }
    // Append and signal belong together under the lock. Otherwise the write thread could find the
    // queue empty, and reset the event just after these bytes came in, leaving them unsent.
    std::lock_guard guard(*port_->writeLock_);
    queue_.Append(bytes, count);
    dataReady_.Signal();
    return true;
}

void TVaCommWriteThread::Execute()
{
    CommDevice& device = *port_->device_;
    while (!Terminated()) {
        const int which = WaitForAnyEvent({&closeEvent_.Handle(), &dataReady_.Handle()}, CommEvent::Infinite);
        // Index 1 is the data event; the close event at 0, or a wait that failed, ends the thread.
        if (which != 1) {
            Terminate();
            break;
        }
        const Byte* data;
        int count;
        {
            std::lock_guard guard(*port_->writeLock_);
            count = queue_.Count();
            data = queue_.Data();
            // The event can still be set when the queue is already empty; resetting it makes the
            // next wait block instead of spinning.
            if (count == 0) {
                dataReady_.Reset();
                continue;
            }
        }
        // Only this thread removes bytes, and appends go behind them: data stays valid unlocked.
        const int written = device.Write(data, count);
        // The device may take only part of the block. AfterWrite removes just that part, and the
        // rest goes out on the next pass.
        if (written > 0) {
            AfterWrite(written);
            continue;
        }
        if (written == 0) {
            // The device takes nothing at the moment: wait until it can or the port closes. A
            // failed wait goes on to the error handling below, as does a negative write result.
            const auto r = device.WaitWritable(&closeEvent_.Handle(), CommEvent::Infinite);
            if (r == CommDevice::WaitResult::Cancelled) break;
            if (r == CommDevice::WaitResult::Ready) continue;
        }
        if (device.HungUp()) {
            // The event thread reports a lost device; without one, this thread does.
            if (reportsHangUp_) {
                RunOnMain([this] { port_->DeviceLost(); });
                // Cleared so that the loss is reported only once, even if the loop comes by here
                // again.
                reportsHangUp_ = false;
            }
        } else {
            RunOnMain([this] { port_->HandleEvents(EV_ERR); });
        }
        closeEvent_.WaitFor(RetryPauseMs);  // the bytes stay queued and go out on the next pass
    }
}

void TVaCommWriteThread::AfterWrite(int n)
{
    bool empty;
    {
        // Removing bytes and setting the event are one step under the lock, so the event always
        // tells whether bytes are left.
        std::lock_guard guard(*port_->writeLock_);
        queue_.RemoveFront(n);
        empty = queue_.Count() == 0;
        if (empty)
            dataReady_.Reset();
        else
            dataReady_.Signal();
    }
    // Raised after the lock is released: a handler that sends more calls Enqueue on the main
    // thread, which needs the same lock while this thread waits for the handler.
    if (empty) RunOnMain([this] { port_->HandleEvents(EV_TXEMPTY); });
}

// ---------------------------------------------------------------------------------------------
// The port

TVaCustomComm::TVaCustomComm(TComponent* owner)
    : TVaComponent(owner),
      device_(std::make_unique<CommDevice>()),
      buffers_(new TVaBuffers),
      flowControl_(new TVaFlowControl),
      eventChars_(new TVaEventChars)
{
    // Changes of flow control and event characters are applied even while the port is open; buffer
    // changes are accepted only while it is closed.
    buffers_->SetOnChange(TNotifyEvent(this, &TVaCustomComm::BuffersChanged));
    eventChars_->SetOnChange(TNotifyEvent(this, &TVaCustomComm::GroupChanged));
    flowControl_->SetOnChange(TNotifyEvent(this, &TVaCustomComm::GroupChanged));
    writeLock_.reset(new TVaCriticalSection);
    readLock_.reset(new TVaCriticalSection);
}

TVaCustomComm::~TVaCustomComm()
{
    // BeforeDestruction closed the port; this covers a port deleted without Free.
    try {
        Close();
    } catch (...) {
    }
    // After BeforeDestruction this normally finds nothing to do, as the lists are already empty.
    ReapThreads(true);
    RemoveAllLinks();
}

void TVaCustomComm::BeforeDestruction()
{
    inherited::BeforeDestruction();  // marks csDestroying: no OnClose now
    Close();
    ReapThreads(true);
    RemoveAllLinks();
}

void TVaCustomComm::Loaded()
{
    inherited::Loaded();
    // Opening waits until here, when all the stored properties have been read, and does not happen
    // in the form designer.
    if (!IsDesigning() && autoOpen_) Open();
}

bool TVaCustomComm::IsOpen() const { return device_->IsOpen(); }

void TVaCustomComm::CheckClosed() const
{
    if (IsOpen()) throw EVaCommError(sPortOpen);
}

void TVaCustomComm::RaiseCommError(const char* text) const
{
    // Read first, before another call can change the last error.
    const int error = CommLastError();
    throw EVaCommError(Format(text, {error, SystemErrorText(error)}));
}

void TVaCustomComm::CheckCommResult(bool ok, const char* text) const
{
    if (!ok) RaiseCommError(text);
}

String TVaCustomComm::FormattedDeviceName() const { return Format(deviceName_, {portNum_}); }

String TVaCustomComm::DeviceFileName() const { return Format("\\\\.\\" + deviceName_, {portNum_}); }

void TVaCustomComm::OpenDevice()
{
    const String path = ResolveSerialDevice(DeviceFileName());
    if (path.empty() || !device_->Open(path)) {
        // A name that resolves to no device is reported like one the system does not find, with
        // the same message.
        const int error = path.empty() ? ENOENT : CommLastError();
        if (error == ENOENT) throw EVaCommError(Format(sDeviceNotFound, {FormattedDeviceName()}));
        throw EVaCommError(
            Format(String(sCantOpenDevice) + sOpenErrorDetail, {FormattedDeviceName(), error, SystemErrorText(error)}));
    }
}

void TVaCustomComm::Open()
{
    CheckClosed();
    // Joins threads left over from an earlier Close that was called inside one of their own
    // events.
    ReapThreads(false);
    OpenDevice();
    try {
        // These steps need the open device; those that set the line and the queues do nothing on a
        // closed port. The event mask must be known before StartThreads, which uses it to decide
        // whether an event thread is needed.
        ApplyCommState();
        ApplyBufferSizes();
        ApplyTimeouts();
        ApplyEventMask();
        StartThreads();
    } catch (...) {
        // Undoes a partial start, so that after a failure the port is closed again and Open can be
        // tried anew. StopThreads copes with threads that were never created.
        StopThreads();
        CloseDevice();
        throw;
    }
    FireOpen();
}

void TVaCustomComm::Close()
{
    // StopThreads can serve other calls on the main thread while it waits; closing_ makes a nested
    // Close return at once.
    if (!IsOpen() || closing_) return;
    closing_ = true;
    try {
        // Lets a read under way in another thread finish before the threads are stopped. The lock
        // is released again before the device closes.
        std::lock_guard guard(*readLock_);
        StopThreads();
    } catch (...) {
        CloseDevice();
        closing_ = false;
        throw;
    }
    CloseDevice();
    closing_ = false;
    // Comes last, with closing_ already cleared, so the handler sees a closed port and may open it
    // again.
    FireClose();
}

void TVaCustomComm::CloseDevice() { device_->Close(); }

void TVaCustomComm::FireOpen()
{
    try {
        if (onOpen_) onOpen_(this);
    } catch (...) {
        // A failing handler does not make Open fail: the port stays open.
        ReportException(this);
    }
}

void TVaCustomComm::FireClose()
{
    // Unlike in FireOpen, an exception of the handler goes on to whoever called Close; the port is
    // closed by then.
    if (!IsDestroying() && onClose_) onClose_(this);
}

TCommState TVaCustomComm::BuildCommState() const
{
    TCommState s;  // all zero, the length member included
    s.BaudRate = baudrate_ == brUser ? static_cast<std::uint32_t>(userBaudrate_) : BaudrateValue(baudrate_);
    std::uint32_t f = dcbBinary;
    const TVaFlowControl& fc = *flowControl_;
    if (fc.OutCtsFlow()) f |= dcbOutxCtsFlow;
    if (fc.OutDsrFlow()) f |= dcbOutxDsrFlow;
    // Indexed by the DTR setting, with 0 for a line that is off; the RTS table below works in the
    // same way.
    static const std::uint32_t dtr[] = {0, dcbDtrControlEnable, dcbDtrControlHandshake};
    f |= dtr[fc.ControlDtr()];
    if (fc.DsrSensitivity()) f |= dcbDsrSensitivity;
    if (fc.TxContinueOnXoff()) f |= dcbTXContinueOnXoff;
    if (fc.XonXoffOut()) f |= dcbOutX;
    if (fc.XonXoffIn()) f |= dcbInX;
    if (options_.Contains(coErrorChar)) f |= dcbErrorChar;
    if (options_.Contains(coNullStrip)) f |= dcbNull;
    static const std::uint32_t rts[] = {0, dcbRtsControlEnable, dcbRtsControlHandshake, dcbRtsControlToggle};
    f |= rts[fc.ControlRts()];
    if (options_.Contains(coParityCheck)) f |= dcbParity;
    s.Flags = f;
    s.XonLim = static_cast<std::uint16_t>(buffers_->XonLimit());
    s.XoffLim = static_cast<std::uint16_t>(buffers_->XoffLimit());
    // The enumeration counts from 4 data bits, so a value of 4 gives 8.
    s.ByteSize = static_cast<std::uint8_t>(4 + databits_);
    // Parity and stop bits go in as their enumeration values, whose order must match the codes the
    // device expects.
    s.Parity = static_cast<std::uint8_t>(parity_);
    s.StopBits = static_cast<std::uint8_t>(stopbits_);
    s.XonChar = eventChars_->XonChar();
    s.XoffChar = eventChars_->XoffChar();
    s.ErrorChar = eventChars_->ErrorChar();
    s.EofChar = eventChars_->EofChar();
    s.EvtChar = eventChars_->EventChar();
    return s;
}

void TVaCustomComm::ApplyCommState()
{
    // A closed port only remembers its settings, and Open applies them. With updateDCB_ off the
    // device keeps the line state it has.
    if (!IsOpen() || !updateDCB_) return;
    CheckCommResult(device_->SetState(BuildCommState()), sWriteDcb);
}

void TVaCustomComm::ApplyBufferSizes()
{
    if (!IsOpen()) return;
    // Sizes of zero or less are refused before the casts, which would turn a negative one into a
    // huge number.
    const bool ok = buffers_->ReadSize() > 0 && buffers_->WriteSize() > 0 &&
                    device_->SetQueueSizes(static_cast<std::uint32_t>(buffers_->ReadSize()),
                                           static_cast<std::uint32_t>(buffers_->WriteSize()));
    // A refusal that left no error code gets one, as the message raised below is built from the
    // last error.
    if (!ok && CommLastError() == 0) SetCommLastError(EINVAL);
    if (!ok && buffers_->ReadSize() <= 0) SetCommLastError(EINVAL);
    CheckCommResult(ok, sInitBuffers);
}

void TVaCustomComm::ApplyTimeouts()
{
    // Reads return at once with what is queued and writes have no total time-out:
    // the device layer works that way already, so there is nothing to write.
}

void TVaCustomComm::ApplyEventMask()
{
    std::uint32_t mask = 0;
    // Relies on the events having consecutive values from ceBreak to ceEvent2.
    for (int e = ceBreak; e <= ceEvent2; ++e)
        if (monitorEvents_.Contains(static_cast<TVaCommEvent>(e))) mask |= CommEventBit(static_cast<TVaCommEvent>(e));
    if (!directWrite_) mask &= ~EV_TXEMPTY;  // the write thread reports an empty queue itself
    eventMask_ = mask;
    // While the port is closed the mask is only stored.
    if (IsOpen()) CheckCommResult(device_->SetEventMask(mask), sSetEventMask);
}

void TVaCustomComm::StartThreads()
{
    // Without events to watch there is no event thread, and so no events for received bytes.
    if (eventMask_ != 0) {
        const std::uint32_t longest = LongestGather();
        // On a fast line with a small queue both times shrink: a longest time of 10 ms makes the
        // gathering 10 as well, not 15.
        eventThread_ = new TVaCommEventThread(this, std::min(GatherMs, longest), longest);
        eventThread_->SetPriority(eventPriority_);
        eventThread_->Start();
    }
    if (!directWrite_) {
        // Created after the event thread, because the last argument asks whether there is one: if
        // not, the write thread has to report a lost device.
        writeThread_ = new TVaCommWriteThread(this, buffers_->WriteSize(), eventThread_ == nullptr);
        writeThread_->SetPriority(writePriority_);
        writeThread_->Start();
    }
}

void TVaCustomComm::FinishThread(TVaCommThread* thread)
{
    if (!thread) return;
    if (thread->Dispatching()) {
        // Close came from inside this thread's own call on the main thread: it cannot be
        // waited for here. It touches nothing of the port after that call; it is joined later.
        stopped_.push_back(thread);
        return;
    }
    // Waiting on the main thread serves pending calls; they see the stop and do nothing.
    thread->WaitFor();
    thread->Free();
}

void TVaCustomComm::ReapThreads(bool final)
{
    std::vector<TVaCommThread*> keep;
    // The list is emptied first because waiting serves calls on the main thread, and these can add
    // to stopped_ while the loop runs.
    for (TVaCommThread* thread : std::exchange(stopped_, {})) {
        if (!thread->Dispatching()) {
            thread->WaitFor();
            thread->Free();
        } else if (final) {
            thread->SetFreeOnTerminate(true);  // the port goes from inside that very call
        } else {
            keep.push_back(thread);
        }
    }
    // Added at the end, not assigned, to keep threads that were parked during the loop.
    stopped_.insert(stopped_.end(), keep.begin(), keep.end());
}

void TVaCustomComm::StopThreads()
{
    TVaCommEventThread* events = eventThread_;
    TVaCommWriteThread* writes = writeThread_;
    // Cleared before the waiting starts, so that code run on the main thread meanwhile does not
    // find threads that are going away or stop them twice.
    eventThread_ = nullptr;
    writeThread_ = nullptr;
    // Both are told to stop before either is waited for, so they wind down side by side.
    if (events) events->Stop();
    if (writes) writes->Stop();
    FinishThread(events);
    FinishThread(writes);
    ReapThreads(false);
}

void TVaCustomComm::DeviceLost()
{
    // A port already closed, by a handler for instance, has no loss to report.
    if (!IsOpen()) return;
    // Taken before Close, since an OnClose handler may set another port number.
    const String name = FormattedDeviceName();
    Close();
    throw EVaCommError(Format(sDeviceLost, {name, EIO, SystemErrorText(EIO)}));
}

void TVaCustomComm::SetDtrLine(bool on)
{
    // Under handshaking the device drives the line itself, so setting it by hand is an error even
    // while closed. Otherwise a closed port ignores the call and does not remember the state.
    if (flowControl_->ControlDtr() == dtrHandshake) throw EVaCommError(sDtrHandshake);
    if (IsOpen()) CheckCommResult(device_->EscapeFunction(on ? SETDTR : CLRDTR), sCommFunction);
}

void TVaCustomComm::SetRtsLine(bool on)
{
    if (flowControl_->ControlRts() == rtsHandshake || flowControl_->ControlRts() == rtsToggle)
        throw EVaCommError(sRtsHandshake);
    if (IsOpen()) CheckCommResult(device_->EscapeFunction(on ? SETRTS : CLRRTS), sCommFunction);
}

// ---------------------------------------------------------------------------------------------
// Reading and writing

int TVaCustomComm::SendBytes(const void* buffer, int count)
{
    if (!IsOpen() || count <= 0) return 0;
    if (!directWrite_) {
        // With the queue it is all or nothing: the count returned means queued, not sent, and too
        // little room within the time-out raises.
        if (!writeThread_ || !writeThread_->Enqueue(buffer, count)) throw EVaCommError(sOutputFull);
        return count;
    }
    // Held for the whole block, so that blocks sent from two threads do not mix.
    std::lock_guard guard(*writeLock_);
    TVaTimeout timeout;
    StartTimeout(timeout, static_cast<std::uint32_t>(buffers_->WriteTimeout()));
    const char* p = static_cast<const char*>(buffer);
    int done = 0;
    while (done < count) {
        const int n = device_->Write(p + done, count - done);
        if (n < 0) RaiseCommError(sWriteError);
        done += n;
        // Checked after a write, so at least one attempt is made however short the time-out is.
        if (done == count || TimeoutExpired(timeout)) break;
        // When nothing was taken it waits in steps of at most 50 ms. A step that runs out is no
        // error; the loop goes round and looks at the overall time-out.
        if (n == 0 && device_->WaitWritable(nullptr, RetryPauseMs) == CommDevice::WaitResult::Failed)
            RaiseCommError(sWriteError);
    }
    return done;  // what went out within the time-out; nothing completes later
}

bool TVaCustomComm::SendText(const AnsiString& text)
{
    if (text.empty()) return true;
    // False comes only from direct writing that ran out of time; a full queue raises instead.
    return SendBytes(text.data(), static_cast<int>(text.size())) == static_cast<int>(text.size());
}

int TVaCustomComm::ReceiveBytes(void* buffer, int count)
{
    if (!IsOpen() || count <= 0) return 0;
    std::lock_guard guard(*readLock_);
    const int n = device_->Read(buffer, count);
    if (n < 0) RaiseCommError(sReadError);
    return n;
}

AnsiString TVaCustomComm::ReceiveText()
{
    const int n = InQueueCount();
    if (n <= 0) return {};
    AnsiString text(static_cast<std::size_t>(n), '\0');
    // Cut to what was really read, which can be less than was counted if another reader came
    // between.
    text.resize(static_cast<std::size_t>(ReceiveBytes(text.data(), n)));
    return text;
}

void TVaCustomComm::GetStatistics(std::uint32_t& errors, std::uint32_t& inQueue, std::uint32_t& outQueue)
{
    std::lock_guard guard(*readLock_);
    // Zeroed first, so that a closed port reports no errors and empty queues.
    errors = inQueue = outQueue = 0;
    if (!IsOpen()) return;
    TCommStat stat;
    CheckCommResult(device_->ClearError(errors, stat), sStatistics);
    inQueue = stat.cbInQue;
    outQueue = stat.cbOutQue;
}

int TVaCustomComm::InQueueCount()
{
    if (!device_->ReportsLineErrors()) {
        // Nothing to clear on a device without error counters: the count alone will do.
        std::lock_guard guard(*readLock_);
        return device_->InQueueCount();
    }
    std::uint32_t errors, inQueue, outQueue;
    GetStatistics(errors, inQueue, outQueue);
    return static_cast<int>(inQueue);
}

bool TVaCustomComm::CheckLineErrors()
{
    std::uint32_t errors, inQueue, outQueue;
    GetStatistics(errors, inQueue, outQueue);
    if (errors != 0 && onError_) {
        try {
            onError_(this, static_cast<int>(errors));
        } catch (...) {
            // Caught here, so that a failing error handler does not keep the links and the other
            // handlers from their events.
            ReportException(this);
        }
    }
    return errors != 0;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void TVaCustomComm::UpdateDisplay()
{
    if (display_) display_->UpdateDisplay(this);
}

void TVaCustomComm::HandleRxChar()
{
    const int n = InQueueCount();
    // The bytes may be gone already, read by a handler of an earlier event.
    if (n <= 0) return;
    // With links the port reads the bytes itself, and OnRxChar is not raised. Without links
    // OnRxChar gets only the count, and its handler has to fetch the bytes.
    if (!links_.empty()) {
        std::vector<Byte> block(static_cast<std::size_t>(n));
        const int got = ReceiveBytes(block.data(), n);
        DeliverToLinks(block.data(), got);
    } else if (onRxChar_) {
        onRxChar_(this, n);
    }
}

void TVaCustomComm::HandleEvents(std::uint32_t mask)
{
    if (mask & EV_ERR) CheckLineErrors();
    if (!links_.empty()) NotifyLinks(mask);
    struct Step {
        std::uint32_t bit;
        TNotifyEvent TVaCustomComm::*event;
    };
    static const Step steps[] = {
        {EV_RXFLAG, &TVaCustomComm::onRxFlag_},     {EV_CTS, &TVaCustomComm::onCts_},
        {EV_DSR, &TVaCustomComm::onDsr_},           {EV_RING, &TVaCustomComm::onRing_},
        {EV_RLSD, &TVaCustomComm::onRlsd_},         {EV_TXEMPTY, &TVaCustomComm::onTxEmpty_},
        {EV_BREAK, &TVaCustomComm::onBreak_},       {EV_PERR, &TVaCustomComm::onPErr_},
        {EV_RX80FULL, &TVaCustomComm::onRx80Full_}, {EV_EVENT1, &TVaCustomComm::onEvent1_},
        {EV_EVENT2, &TVaCustomComm::onEvent2_},
    };
    // One mask can hold several events; their handlers run in the order of the table. An exception
    // from one ends the loop and goes to the caller.
    for (const Step& s : steps)
        if ((mask & s.bit) && this->*s.event) (this->*s.event)(this);
}

void TVaCustomComm::NotifyLinks(std::uint32_t mask)
{
    if (!linksEnabled_) return;
    // Goes through a copy, as a link may add or remove links while it is being told, which would
    // upset a loop over links_ itself.
    for (TVaDataLink* link : std::vector<TVaDataLink*>(links_))
        if (link->Active) link->EventsReceived(mask);
}

void TVaCustomComm::DeliverToLinks(const void* data, int count)
{
    if (!linksEnabled_) return;
    for (TVaDataLink* link : std::vector<TVaDataLink*>(links_))
        if (link->Active) link->DataReceived(data, count);
    // Raised after the links, and with the same bytes; the buffer belongs to the caller and is
    // gone after the call.
    if (onRxBuf_) onRxBuf_(this, data, count);
}

void TVaCustomComm::AddLink(TVaDataLink* link)
{
    if (!link || link->port_ == this) return;
    // A link belongs to one port at most, so it leaves its old port first. Adding it again to the
    // same port changes nothing.
    if (link->port_) link->port_->RemoveLink(link);
    link->port_ = this;
    links_.push_back(link);
}

void TVaCustomComm::RemoveLink(TVaDataLink* link)
{
    // Cleared so that the link's destructor does not call a port that is gone.
    link->port_ = nullptr;
    std::erase(links_, link);
}

void TVaCustomComm::RemoveAllLinks()
{
    while (!links_.empty()) RemoveLink(links_.back());
}

// ---------------------------------------------------------------------------------------------
// Properties

void TVaCustomComm::SetBaudrate(TVaBaudrate value)
{
    if (!AssignIfChanged(baudrate_, value)) return;
    // A standard rate drops the user's: after 250000, choosing br9600 sets the user rate back to
    // 0.
    if (value != brUser) userBaudrate_ = 0;
    ApplyCommState();
}

void TVaCustomComm::SetUserBaudrate(std::int32_t value)
{
    // An unchanged value returns before the switch to brUser, so setting 0 while it is 0 keeps the
    // standard rate.
    if (!AssignIfChanged(userBaudrate_, value)) return;
    baudrate_ = brUser;
    ApplyCommState();
}

void TVaCustomComm::SetParity(TVaParity value)
{
    if (AssignIfChanged(parity_, value)) ApplyCommState();
}

void TVaCustomComm::SetDatabits(TVaDatabits value)
{
    if (AssignIfChanged(databits_, value)) ApplyCommState();
}

void TVaCustomComm::SetStopbits(TVaStopbits value)
{
    if (AssignIfChanged(stopbits_, value)) ApplyCommState();
}

void TVaCustomComm::SetOptions(TVaCommOptions value)
{
    if (AssignIfChanged(options_, value)) ApplyCommState();
}

void TVaCustomComm::SetPortNum(TVaPortInt value)
{
    // The number goes into the device name when the port opens, so a change on an open port is
    // refused, not silently put off.
    CheckClosed();
    portNum_ = value;
}

void TVaCustomComm::SetDeviceName(const String& value)
{
    CheckClosed();
    deviceName_ = value;
}

void TVaCustomComm::SetMonitorEvents(TVaCommEvents value)
{
    CheckClosed();
    monitorEvents_ = value;
}

void TVaCustomComm::SetBuffers(TVaBuffers* value)
{
    CheckClosed();
    buffers_->Assign(value);
}

void TVaCustomComm::SetEventPriority(TThreadPriority value)
{
    if (!AssignIfChanged(eventPriority_, value)) return;
    // Changes a running thread at once; otherwise StartThreads passes the stored value on.
    if (eventThread_) eventThread_->SetPriority(value);
}

void TVaCustomComm::SetWritePriority(TThreadPriority value)
{
    if (!AssignIfChanged(writePriority_, value)) return;
    if (writeThread_) writeThread_->SetPriority(value);
}

void TVaCustomComm::SetDirectWrite(bool value)
{
    CheckClosed();
    directWrite_ = value;
}

void TVaCustomComm::SetUpdateDCB(bool value)
{
    CheckClosed();
    updateDCB_ = value;
}

void TVaCustomComm::SetDisplay(TVaDisplay* value)
{
    // The port asks to be told when the display is freed, and takes the request back from the old
    // one when it changes.
    if (display_) display_->RemoveFreeNotification(this);
    display_ = value;
    if (display_) display_->FreeNotification(this);
}

void TVaCustomComm::Notification(TComponent* component, TOperation operation)
{
    inherited::Notification(component, operation);
    // Without this, UpdateDisplay would call a display that no longer exists.
    if (operation == opRemove && component == display_) display_ = nullptr;
}

void TVaCustomComm::BuffersChanged(TObject*)
{
    CheckClosed();
    ApplyBufferSizes();
    ApplyCommState();
}

void TVaCustomComm::GroupChanged(TObject*) { ApplyCommState(); }

void RegisterSerialClasses() { RegisterClass(TVaComm::StaticClass()); }

namespace {
// Registers the class while static objects are initialised, with no call needed from elsewhere.
const bool registered = (RegisterSerialClasses(), true);
}  // namespace
