// The application object: the platform's event loop driven as the class library's message loop.
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Assign.h"
#include "platform/classes/Published.h"
#include "platform/classes/Threads.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/TestDriver_p.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

namespace {

// Events of the layer on the platform queue.
const QEvent::Type PostedMessageType = static_cast<QEvent::Type>(QEvent::User + 0x464);
const QEvent::Type CallType = static_cast<QEvent::Type>(QEvent::User + 0x465);
const QEvent::Type WakeType = static_cast<QEvent::Type>(QEvent::User + 0x466);

// Carries its own copy of the message and the serial the control had when it was posted; the
// pointer is not to be followed until that serial has been checked.
struct PostedMessage : QEvent {
    PostedMessage(TControl* c, std::uint64_t id, const TMessage& m)
        : QEvent(PostedMessageType), control(c), serial(id), message(m)
    {
    }
    TControl* control;
    std::uint64_t serial;
    TMessage message;
};

// Owns the function until delivery; Qt deletes a posted event after handling it, and the captured
// state goes with it.
struct PostedCall : QEvent {
    explicit PostedCall(std::function<void()> f) : QEvent(CallType), fn(std::move(f)) {}
    std::function<void()> fn;
};

// Live controls by address, with a serial so a message for a freed control whose address was
// reused is not delivered to the newcomer.
std::mutex liveMutex;
// Guarded by liveMutex, as is nextSerial.
std::unordered_map<const TControl*, std::uint64_t> live;
std::uint64_t nextSerial = 1;
// Counts unregistrations. It is atomic so that LiveEnded can read it without the lock.
std::atomic<std::uint64_t> liveEnded{0};

// True while a wake event is on its way, so a burst of requests puts one event in the queue
// instead of one each.
std::atomic<bool> wakePending{false};

// Receives the layer's posted events on the thread that created it and runs their work under
// Guard, so posted work is executed by the event loop and not by the poster.
class Dispatcher : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == PostedMessageType) {
            auto* pm = static_cast<PostedMessage*>(e);
            bool alive;
            {
                // The lock covers the lookup alone. Held during WndProc it would deadlock as soon
                // as the handler created or freed a control, because registration takes the same
                // non-recursive mutex.
                std::lock_guard<std::mutex> lock(liveMutex);
                auto it = live.find(pm->control);
                alive = it != live.end() && it->second == pm->serial;
            }
            if (alive) {
                TControl* c = pm->control;
                TMessage m = pm->message;
                tvforms::Guard(c, [&] { c->WndProc(m); });
            }
            return true;
        }
        if (e->type() == CallType) {
            auto* call = static_cast<PostedCall*>(e);
            tvforms::Guard(nullptr, [&] { call->fn(); });
            return true;
        }
        if (e->type() == WakeType) {
            // Cleared before the requests are served: one that arrives during the call then posts
            // a new event. Cleared afterwards, the flag could swallow that wake-up and leave the
            // request waiting.
            wakePending = false;
            tvforms::Guard(nullptr, [] { CheckSynchronize(0); });
            return true;
        }
        return QObject::event(e);
    }
};

// Null before EnsureApp has built the application object and again after DoneApplication; code
// that may run then has to test it.
Dispatcher* dispatcher = nullptr;
// Number of event pumps now on the stack, above 1 when a handler pumps events itself.
int processDepth = 0;

void ReleaseGlobals();

}  // namespace

namespace tvforms {

// Returns the existing widget application or builds one with all that hangs on it: the main thread
// mark, the synchronize queue, the dispatcher and the hooks. Later calls leave at the first line,
// so it can be called wherever Qt is needed.
QApplication& EnsureApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    if (QCoreApplication::instance())
        throw EInvalidOperation("The window layer needs its application object before any drawing");
    // QApplication keeps references to argc and argv for its whole life, hence statics and not
    // locals.
    static int argc = 1;
    static char name[] = "tiltviewer";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);  // until DoneApplication
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's painter cuts a fill or copy of more than about 96 lines into slices for the threads of
    // its pool and waits for them. A window repaints a few small areas 25 times a second: waking a
    // thread per slice costs more than the slices take: one pool thread takes them in turn.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // A program that never calls DoneApplication: its application object and forms go at exit.
    static const bool registered = std::atexit(ReleaseGlobals) == 0;
    (void)registered;
    // The thread that gets here first counts as the main thread from now on.
    TThread::SetMainThread();
    OpenSynchronize();
    // After an earlier shutdown the flag may still be true for an event that was never delivered;
    // left so, it would suppress each wake-up of the new dispatcher.
    wakePending = false;
    dispatcher = new Dispatcher;
    SetSynchronizeWakeHook([] {
        // exchange returns the old value, so when several threads ask at the same moment just one
        // of them sees false and posts.
        if (!wakePending.exchange(true)) QCoreApplication::postEvent(dispatcher, new QEvent(WakeType));
    });
    SetSynchronizeExceptionHook([](std::exception_ptr e) {
        try {
            // Rethrowing makes the stored exception the current one, which HandleCurrentException
            // needs.
            std::rethrow_exception(e);
        } catch (...) {
            HandleCurrentException(nullptr);
        }
    });
    return *app;
}

bool IsOffscreen()
{
    // The platform name is known only once the application object exists.
    EnsureApp();
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// Has to be called from within a catch block, because HandleException rethrows the current
// exception to learn its type. Being noexcept, it must drop what escapes the handler, or the
// program would terminate.
void HandleCurrentException(TObject* sender) noexcept
{
    try {
        Application->HandleException(sender);
    } catch (...) {
        std::fputs("exception in the exception handler dropped\n", stderr);
    }
}

void RegisterLive(TControl* control)
{
    std::lock_guard<std::mutex> lock(liveMutex);
    // A control created at a reused address gets a higher serial, for instance 8 after 5, so
    // messages posted with 5 no longer match.
    live[control] = nextSerial++;
}

void UnregisterLive(TControl* control)
{
    std::lock_guard<std::mutex> lock(liveMutex);
    live.erase(control);
    ++liveEnded;
}

bool IsLive(const TControl* control)
{
    std::lock_guard<std::mutex> lock(liveMutex);
    return live.count(control) != 0;
}

std::uint64_t LiveEnded() { return liveEnded; }

void PostControlMessage(TControl* control, const TMessage& message)
{
    std::uint64_t serial;
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        auto it = live.find(control);
        // A control that is not registered gets no message, and the caller is not told.
        if (it == live.end()) return;
        serial = it->second;
    }
    if (!dispatcher) {
        if (!TThread::IsMainThread()) return;  // no loop yet: nobody would deliver it
        EnsureApp();
    }
    QCoreApplication::postEvent(dispatcher, new PostedMessage(control, serial, message));
}

// Returns before fn has run. Unlike a control message there is no liveness check, so whatever fn
// refers to must still exist when the event loop reaches it.
void PostCall(std::function<void()> fn)
{
    EnsureApp();
    QCoreApplication::postEvent(dispatcher, new PostedCall(std::move(fn)));
}

}  // namespace tvforms

// ---- TApplication ------------------------------------------------------------------------------

TV_PUBLISHED(TApplication) {}

TApplication::TApplication(TComponent* owner) : TComponent(owner)
{
    // Comes before the title, which is derived from the executable's path and needs the
    // application object.
    tvforms::EnsureApp();
    title_ = ChangeFileExt(ExtractFileName(ExeName()), "");
}

TApplication::~TApplication() = default;

void TApplication::Initialize() { tvforms::EnsureApp(); }

void TApplication::formCreated(TCustomForm* form)
{
    // The first form created becomes the main form; later ones leave it unchanged.
    // FreeNotification asks to be told when that form is freed, so Notification can clear the
    // pointer.
    if (!mainForm_ && form) {
        mainForm_ = form;
        FreeNotification(form);
    }
}

void TApplication::CreateForm(const TMetaClass& formClass, TCustomForm** reference)
{
    // The application becomes the owner, so the form is freed with it at the latest.
    TComponent* c = formClass.CreateComponent(this);
    auto* form = dynamic_cast<TCustomForm*>(c);
    if (!form) {
        // The object is freed before the throw, and neither reference nor the main form has been
        // touched at that point.
        c->Free();
        throw EInvalidOperation("Class " + formClass.ClassName() + " is not a form");
    }
    // Set after construction, so code run by the form's constructor still finds the old value in
    // the variable.
    if (reference) *reference = form;
    formCreated(form);
}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

void TApplication::FormDestroying(TCustomForm* form)
{
    if (form == mainForm_) mainForm_ = nullptr;
    // Handlers of a form that goes must not be called afterwards.
    auto boundTo = [form](const TMethod& m) {
        // A handler counts as the form's when its object is the form or a component the form owns
        // directly. Without this check onIdle_ would be called on a freed object in the next pass
        // of the loop.
        if (!m.Data) return false;
        if (m.Data == form) return true;
        auto* c = dynamic_cast<TComponent*>(m.Data);
        return c && c->Owner() == form;
    };
    if (boundTo(onException_.Method())) onException_ = nullptr;
    if (boundTo(onIdle_.Method())) onIdle_ = nullptr;
}

void TApplication::Run()
{
    tvforms::EnsureApp();
    if (mainForm_) mainForm_->Show();
    tvforms::StartTestDriver();
    while (!terminated_) HandleMessage();
}

void TApplication::Terminate()
{
    terminated_ = true;
    // The flag alone would not end a wait inside HandleMessage; the event makes that wait return,
    // so Run looks at the flag again.
    if (dispatcher) QCoreApplication::postEvent(dispatcher, new QEvent(WakeType));
}

// Handles what is pending and returns without waiting. An exception is reported here and does not
// reach the caller.
void TApplication::ProcessMessages()
{
    tvforms::EnsureApp();
    ++processDepth;
    try {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        tvforms::Guard(this, [] { CheckSynchronize(0); });
    } catch (...) {
        --processDepth;
        tvforms::HandleCurrentException(this);
        return;
    }
    --processDepth;
    // Deferred deletions run in the outermost pump only: in a nested one, the object to delete may
    // still have a handler further up the stack.
    if (processDepth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::HandleMessage()
{
    tvforms::EnsureApp();
    ++processDepth;
    // Blocks until at least one event arrives, so the loop uses no processor time while idle.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    tvforms::Guard(this, [] { CheckSynchronize(0); });
    --processDepth;
    if (processDepth == 0) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Called after each outermost pass, not inside nested pumps, and after the deferred
        // deletions.
        if (onIdle_) tvforms::Guard(this, [&] { onIdle_(this); });
    }
}

void TApplication::WaitMessage(int timeoutMs)
{
    tvforms::EnsureApp();
    // Zero or a negative time returns without handling any events, unlike ProcessMessages.
    if (timeoutMs <= 0) return;
    // The deadline is a timer event of its own, so the platform's wait ends on time at the latest.
    QTimer deadline;
    // Single-shot, since a repeating timer could wake the wait more than once; precise, since Qt's
    // default coarse timers may be off by about 5 percent.
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.start(timeoutMs);
    ++processDepth;
    try {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        // Some event dispatchers deliver the posted events that woke them only on the next pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        tvforms::Guard(this, [] { CheckSynchronize(0); });
    } catch (...) {
        --processDepth;
        tvforms::HandleCurrentException(this);
        return;
    }
    --processDepth;
    if (processDepth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TApplication::HandleException(TObject* sender)
{
    try {
        // Valid only while an exception is being handled: the rethrow lets the clauses below sort
        // it by type. EAbort is listed ahead of Exception and ends silently.
        throw;
    } catch (const EAbort&) {
    } catch (Exception& e) {
        report(sender, e);
    } catch (const std::exception& e) {
        Exception wrapped(e.what());
        report(sender, wrapped);
    } catch (...) {
        Exception wrapped("Unknown exception");
        report(sender, wrapped);
    }
}

// For callers that hold the exception as an object, so no rethrow is needed.
void TApplication::HandleException(TObject* sender, const std::exception& e)
{
    if (dynamic_cast<const EAbort*>(&e)) return;
    if (auto* ex = dynamic_cast<const Exception*>(&e)) {
        // The parameter is const and report wants a modifiable object, so a copy is passed. It
        // keeps the message only: a handler sees a plain Exception, even if a derived one was
        // thrown.
        Exception copy(ex->Message());
        report(sender, copy);
        return;
    }
    Exception wrapped(e.what());
    report(sender, wrapped);
}

void TApplication::report(TObject* sender, Exception& e)
{
    if (handlingException_ > 0) {
        // An error while reporting an error: no second box.
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return;
    }
    // Raised for the whole report, since a message box or handler can run events that fail in
    // turn. The catch-all below guarantees that the matching decrement is reached.
    ++handlingException_;
    try {
        if (onException_)
            onException_(sender, &e);
        else
            ShowException(&e);
    } catch (...) {
        // The handler's own failure is dropped: the report must not throw into the event loop.
    }
    --handlingException_;
}

void TApplication::ShowException(Exception* e)
{
    String msg = e ? e->Message() : String();
    // "Port is busy" is shown as "Port is busy."; a text that ends in a full stop, or an empty
    // one, stays as it is.
    if (!msg.empty() && msg.back() != '.') msg += '.';
    MessageBox(msg, title_, MB_OK | MB_ICONSTOP);
}

String TApplication::ExeName() const
{
    tvforms::EnsureApp();
    return QCoreApplication::applicationFilePath().toStdString();
}

// ---- TScreen ----------------------------------------------------------------------------------

TV_PUBLISHED(TScreen) {}

TScreen::TScreen(TComponent* owner) : TComponent(owner) { tvforms::EnsureApp(); }

TScreen::~TScreen()
{
    // Each handle in the list belongs to the screen, those passed to SetCursors included.
    for (auto& [index, handle] : cursors_) delete reinterpret_cast<QCursor*>(handle);
}

int TScreen::Width() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Without a primary screen the size is taken as 1024 by 768, so callers do not have to deal
    // with 0.
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

TPoint TScreen::CursorPos() const
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void TScreen::SetCursorPos(TPoint value) { QCursor::setPos(value.X, value.Y); }

int TScreen::PhysicalWidthMM() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Here 0 stands for "unknown", so check it before dividing by it to get a resolution.
    return s ? qRound(s->physicalSize().width()) : 0;
}

int TScreen::PhysicalHeightMM() const
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->physicalSize().height()) : 0;
}

namespace {

// Some constants share a shape, and a value without a case gets the arrow, so there is a result
// for any input.
Qt::CursorShape StandardShape(TCursor c)
{
    switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace

HCURSOR TScreen::Cursors(int index) const
{
    for (auto& [i, handle] : cursors_)
        if (i == index) return handle;
    // The standard constants run downwards from 0 to crSizeAll, hence the reversed-looking range
    // test.
    if (index <= 0 && index >= crSizeAll) {
        // Standard cursors are made on first request and kept.
        auto* self = const_cast<TScreen*>(this);
        auto* cursor = new QCursor(StandardShape(index));
        self->cursors_.emplace_back(index, reinterpret_cast<HCURSOR>(cursor));
        return reinterpret_cast<HCURSOR>(cursor);
    }
    // An unknown index gets the default cursor. The recursion ends only because crDefault is
    // either in the list or within the standard range above.
    return Cursors(crDefault);
}

// Takes over ownership of cursor, so the caller must not delete it afterwards. Null removes the
// entry; a standard index is then built anew on the next request.
void TScreen::SetCursors(int index, HCURSOR cursor)
{
    for (auto it = cursors_.begin(); it != cursors_.end(); ++it) {
        if (it->first == index) {
            // Setting the same handle again must not delete it, as the entry goes on using it.
            if (it->second != cursor) delete reinterpret_cast<QCursor*>(it->second);
            if (cursor)
                it->second = cursor;
            else
                cursors_.erase(it);
            return;
        }
    }
    if (cursor) cursors_.emplace_back(index, cursor);
}

TFont* TScreen::HintFont()
{
    if (!hintFont_) hintFont_ = std::make_unique<TFont>();
    return hintFont_.get();
}

TStrings* TScreen::Fonts()
{
    if (!fonts_) {
        auto list = std::make_unique<TStringList>();
        // Order and duplicate handling are set before the first name is added, so they apply to
        // each one as it goes in.
        list->SetSorted(true);
        list->SetDuplicates(dupIgnore);
        for (const String& name : ScreenFontNames()) list->Add(name);
        // Stored only once complete: if collecting the names throws, fonts_ stays empty and the
        // next call tries again. After that the list is not refreshed.
        fonts_ = std::move(list);
    }
    return fonts_.get();
}

void TScreen::SetCursor(TCursor value)
{
    if (!AssignIfChanged(cursor_, value)) return;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // Qt keeps override cursors as a stack, emptied above. For crDefault it stays empty and
    // widgets show their own cursors; otherwise one override is pushed, so the stack never grows
    // with repeated changes.
    if (value != crDefault) {
        auto* c = reinterpret_cast<QCursor*>(Cursors(value));
        if (c) QGuiApplication::setOverrideCursor(*c);
    }
}

TCustomForm* TScreen::Forms(int index) const
{
    // With two forms the indexes 0 and 1 are valid; -1 and 2 throw.
    if (index < 0 || index >= FormCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return forms_[static_cast<size_t>(index)];
}

TWinControl* TScreen::ActiveControl() const { return activeForm_ ? activeForm_->ActiveControl() : nullptr; }

// New forms go to the end, which lets DoneApplication walk from the highest index to reach the
// newest first.
void TScreen::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TScreen::RemoveForm(TCustomForm* form)
{
    std::erase(forms_, form);
    // ActiveControl follows this pointer, so it must not outlast the form.
    if (activeForm_ == form) activeForm_ = nullptr;
}

void TScreen::SetActiveForm(TCustomForm* form) { activeForm_ = form; }

// Takes rows from top to bottom, one value per pixel: at width 32 the pixel x = 3, y = 2 is
// element 67. Surplus elements are ignored, too few throw. The new cursor belongs to the caller
// until it is handed to SetCursors.
HCURSOR LoadCursorFromImage(const std::vector<std::uint32_t>& argb, int width, int height, int hotX, int hotY)
{
    // Qt needs its application object before a QPixmap can be made.
    tvforms::EnsureApp();
    if (width <= 0 || height <= 0 || argb.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        throw EInvalidOperation("Invalid cursor image");
    QImage img(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) img.setPixel(x, y, argb[static_cast<size_t>(y * width + x)]);
    return reinterpret_cast<HCURSOR>(new QCursor(QPixmap::fromImage(img), hotX, hotY));
}

// ---- the global objects -----------------------------------------------------------------------

namespace {
// Never destroyed as statics: ReleaseGlobals (run at exit) frees what they hold, and may run after
// static destructors of objects made later than its registration.
TOwnedPtr<TApplication>& applicationHolder()
{
    static auto* app = new TOwnedPtr<TApplication>;
    return *app;
}
TOwnedPtr<TScreen>& screenHolder()
{
    static auto* screen = new TOwnedPtr<TScreen>;
    return *screen;
}
}  // namespace

namespace {

// Frees what a holder holds while the holder still names it: code run by the destruction (a form
// telling the application it goes) reaches the object being freed, not a new one.
template <class T>
void FreeHeld(TOwnedPtr<T>& holder)
{
    if (!holder) return;
    // Free destroys the object; the release after it just forgets the pointer, so the holder does
    // not delete it a second time.
    holder->Free();
    (void)holder.release();
}

// The application goes first, so the forms it owns are destroyed while the screen and its form
// list still exist. Empty holders are skipped, so the run at exit after DoneApplication does
// nothing more.
void ReleaseGlobals()
{
    FreeHeld(applicationHolder());
    FreeHeld(screenHolder());
}

}  // namespace

// Takes the layer down in reverse dependency order: forms, global objects, deferred deletions,
// synchronize queue, hooks, dispatcher and the Qt application last. Widgets and posted events need
// the later items, so steps cannot be swapped freely.
void DoneApplication()
{
    // With the Qt object already gone there is no event loop to wind down, and only the holders
    // are emptied.
    if (!QCoreApplication::instance()) {
        ReleaseGlobals();
        return;
    }
    tvforms::StopTestDriver();
    // Forms nobody owns first, newest first: they may use the forms the application owns.
    if (TOwnedPtr<TScreen>& screen = screenHolder(); screen) {
        for (bool found = true; found;) {
            found = false;
            for (int i = screen->FormCount(); i-- > 0;) {
                TCustomForm* form = screen->Forms(i);
                // A form already being destroyed is passed over, so it is not freed twice.
                if (!form->Owner() && !form->IsDestroying()) {
                    form->Free();
                    found = true;
                    // The scan starts afresh after each Free, because destroying one form may
                    // remove others and shift the indexes.
                    break;
                }
            }
        }
    }
    // The application's forms and components, newest first. A port closing here waits for its
    // threads on this thread, which serves their pending Synchronize calls meanwhile.
    ReleaseGlobals();
    // Objects that asked for a delayed deletion are deleted now, while the Qt application still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Workers of objects nobody freed get no answer from here on.
    CloseSynchronize();
    // The wake hook posts to the dispatcher, so it has to be gone before the dispatcher is
    // deleted.
    SetSynchronizeWakeHook({});
    SetSynchronizeExceptionHook({});
    delete dispatcher;
    // Terminate and PostControlMessage test this pointer, and a later EnsureApp sets it again.
    dispatcher = nullptr;
    delete QCoreApplication::instance();
}

// Creates the application object on first use. The holder is filled only after the constructor
// returns, so that constructor must not go through Application itself: it would find the holder
// empty and start another one.
TApplication* TApplicationRef::operator->() const
{
    auto& app = applicationHolder();
    if (!app) app.reset(new TApplication(nullptr));
    return app.get();
}

TScreen* TScreenRef::operator->() const
{
    auto& screen = screenHolder();
    if (!screen) screen.reset(new TScreen(nullptr));
    return screen.get();
}

// Looks without creating, so shutdown code can ask for the screen without bringing a new one to
// life.
bool TScreenRef::Assigned() const { return screenHolder() != nullptr; }

const TApplicationRef Application;
const TScreenRef Screen;
