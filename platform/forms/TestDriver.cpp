// The test hook of the message loop (see TestDriver_p.h).
#include "platform/forms/TestDriver_p.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/forms/Forms.h"
#include "platform/forms/Forms_p.h"
#include "platform/forms/TestKit.h"

namespace tvforms {

namespace {

void Answer(const String& text)
{
    const String line = text + "\n";
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// On X the close box is the window manager's WM_DELETE_WINDOW message, which comes through the
// server and the platform's event reader like any other client's. The program sends it to its own
// window; xcb is already loaded by the platform plugin, so its calls are looked up, not linked.
bool SendDeleteWindow(QWindow& window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    using InternAtom = xcb_intern_atom_cookie_t (*)(xcb_connection_t*, std::uint8_t, std::uint16_t, const char*);
    using InternAtomReply = xcb_intern_atom_reply_t* (*)(xcb_connection_t*, xcb_intern_atom_cookie_t,
                                                          xcb_generic_error_t**);
    using SendEvent = xcb_void_cookie_t (*)(xcb_connection_t*, std::uint8_t, xcb_window_t, std::uint32_t, const char*);
    using Flush = int (*)(xcb_connection_t*);
    const auto internAtom = reinterpret_cast<InternAtom>(::dlsym(RTLD_DEFAULT, "xcb_intern_atom"));
    const auto internAtomReply = reinterpret_cast<InternAtomReply>(::dlsym(RTLD_DEFAULT, "xcb_intern_atom_reply"));
    const auto sendEvent = reinterpret_cast<SendEvent>(::dlsym(RTLD_DEFAULT, "xcb_send_event"));
    const auto flush = reinterpret_cast<Flush>(::dlsym(RTLD_DEFAULT, "xcb_flush"));
    if (!internAtom || !internAtomReply || !sendEvent || !flush) return false;
    xcb_connection_t* connection = x11->connection();
    auto atom = [&](const char* name) -> xcb_atom_t {
        xcb_intern_atom_reply_t* reply =
            internAtomReply(connection, internAtom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    if (message.type == XCB_ATOM_NONE || message.data.data32[0] == XCB_ATOM_NONE) return false;
    sendEvent(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    flush(connection);
    return true;
}

class TestDriver {
public:
    explicit TestDriver(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
    {
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { readCommands(); });
    }
    ~TestDriver() { ::close(fd_); }
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

private:
    void readCommands()
    {
        // A command's own waits run the message loop: the next command waits for this one.
        notifier_.setEnabled(false);
        char chunk[256];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
        for (std::size_t nl; (nl = buffer_.find('\n')) != String::npos;) {
            const String command = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            run(command);
        }
        notifier_.setEnabled(true);
    }

    static void run(const String& command)
    {
        TCustomForm* form = Application->MainForm();
        try {
            if (!form) throw EInvalidOperation("no main form");
            if (command.rfind("click ", 0) == 0) {
                const String name = command.substr(6);
                testkit::Click(testkit::FindControl(*form, name));
                Answer("clicked " + name);
            } else if (command == "close") {
                QWindow* window = form->Host() && form->Host()->widget ? form->Host()->widget->windowHandle() : nullptr;
                if (!window) throw EInvalidOperation("the main form has no window");
                // Later, from the loop, as the window system's message arrives; QWindow::close goes
                // through the platform window's close, the path of the close box.
                if (!SendDeleteWindow(*window))
                    QMetaObject::invokeMethod(
                        window, [window] { window->close(); }, Qt::QueuedConnection);
                Answer("closing");
            } else {
                throw EInvalidOperation("unknown command");
            }
        } catch (const std::exception& e) {
            Answer("failed " + command + ": " + e.what());
        } catch (...) {
            Answer("failed " + command);
        }
    }

    int fd_;
    QSocketNotifier notifier_;
    String buffer_;
};

std::unique_ptr<TestDriver> driver;

}  // namespace

void StartTestDriver()
{
    if (driver) return;
    const char* path = std::getenv("TV_TEST_DRIVER");
    if (!path || !*path) return;
    // Read and write: the FIFO then never reads as ended while the test has not opened it yet.
    const int fd = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    driver = std::make_unique<TestDriver>(fd);
    Answer("ready");
}

void StopTestDriver() { driver.reset(); }

}  // namespace tvforms
