#include "platform/system/DesktopPrograms.h"

#include <sys/stat.h>

#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/system/ChildProcess.h"

namespace {

constexpr int AnswerWaitMs = 5000;

String FileTypeOfExtension(const String& extension)
{
    String name = extension;
    if (!name.empty() && name.front() == '.') name.erase(0, 1);
    if (name.empty()) return String();
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(QString::fromStdString("file." + name));
    return types.isEmpty() ? String() : types.front().name().toStdString();
}

// What the answer of xdg-mime depends on: the search path and the tool in its folders, the desktop
// session, and the files and folders that hold the desktop's associations. A stat of each is far cheaper than the query,
// which starts a shell script and takes tens of milliseconds.
String AssociationFingerprint()
{
    std::ostringstream key;
    auto add = [&key](const String& path) {
        struct stat st{};
        if (::stat(path.c_str(), &st) != 0) {
            key << '-' << '\n';
            return;
        }
        key << st.st_ino << ' ' << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << '\n';
    };
    auto env = [](const char* name, const char* fallback) {
        const char* value = std::getenv(name);
        return String(value && *value ? value : fallback);
    };
    auto each = [](const String& list, auto&& f) {
        std::size_t from = 0;
        for (;;) {
            const std::size_t colon = list.find(':', from);
            const String dir = list.substr(from, colon == String::npos ? String::npos : colon - from);
            if (!dir.empty()) f(dir);
            if (colon == String::npos) break;
            from = colon + 1;
        }
    };
    const String path = env("PATH", "");
    key << path << '\n';
    each(path, [&](const String& dir) { add(dir + "/xdg-mime"); });
    const String home = env("HOME", "");
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        key << env(name, "") << '\n';
    const String config = env("XDG_CONFIG_HOME", (home + "/.config").c_str());
    const String data = env("XDG_DATA_HOME", (home + "/.local/share").c_str());
    each(config + ":" + env("XDG_CONFIG_DIRS", "/etc/xdg"), [&](const String& dir) {
        add(dir);
        add(dir + "/mimeapps.list");
    });
    each(data + ":" + env("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), [&](const String& dir) {
        const String applications = dir + "/applications";
        add(applications);
        for (const char* file : {"/mimeapps.list", "/defaults.list", "/mimeinfo.cache"}) add(applications + file);
    });
    return key.str();
}

// The kept answers and the worker that asks for new ones, one type at a time. Gone at the end of
// the program: a query still running is ended then rather than waited for.
struct Desktop {
    std::mutex mutex;
    std::condition_variable wake;
    String fingerprint;  // of the associations the kept answers hold for
    std::map<String, bool> answers;
    std::deque<String> queue;
    std::vector<std::pair<String, std::function<void()>>> waiting;
    std::atomic<bool> stopping{false};
    std::thread worker;

    ~Desktop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (worker.joinable()) worker.join();
    }
    // The answer kept for the associations as they are now; called with the mutex held.
    std::optional<bool> kept(const String& type, const String& now)
    {
        if (now != fingerprint) {
            answers.clear();
            fingerprint = now;
        }
        const auto it = answers.find(type);
        return it == answers.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    // Called with the mutex held; the handlers waiting for the type come back to run them unlocked.
    std::vector<std::function<void()>> keep(const String& type, const String& now, bool known)
    {
        if (now != fingerprint) {
            answers.clear();
            fingerprint = now;
        }
        answers[type] = known;
        std::vector<std::function<void()>> done;
        std::erase_if(waiting, [&](auto& entry) {
            if (entry.first != type) return false;
            if (entry.second) done.push_back(std::move(entry.second));
            return true;
        });
        return done;
    }
};

Desktop& TheDesktop()
{
    static Desktop desktop;
    return desktop;
}

// The query starts a shell script that may take a second or more; it is watched in short slices
// so that the end of the program need not wait for it.
bool AskDesktop(const String& type, const std::atomic<bool>& stopping)
{
    constexpr int SliceMs = 20;
    TChildProcess query;
    if (!query.Start("/bin/sh", {"-c", "exec xdg-mime query default \"$1\" 2>/dev/null </dev/null", "sh", type}))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AnswerWaitMs);
    auto givenUp = [&] { return stopping || std::chrono::steady_clock::now() >= deadline; };
    String program;
    for (;;) {
        if (query.ReadLine(program, SliceMs)) break;
        // Output written just before the end is still in the pipe.
        if (query.Wait(SliceMs) != -1 || !query.Running()) {
            if (query.ReadLine(program, SliceMs)) break;
            return false;
        }
        if (givenUp()) return false;
    }
    int code = -1;
    while ((code = query.Wait(SliceMs)) == -1 && query.Running())
        if (givenUp()) return false;
    return code == 0 && program.find_first_not_of(" \t\r") != String::npos;
}

void Work(Desktop& desktop)
{
    for (;;) {
        String type;
        {
            std::unique_lock<std::mutex> lock(desktop.mutex);
            desktop.wake.wait(lock, [&] { return desktop.stopping || !desktop.queue.empty(); });
            if (desktop.stopping) return;
            type = desktop.queue.front();
            desktop.queue.pop_front();
        }
        const String now = AssociationFingerprint();
        const bool known = AskDesktop(type, desktop.stopping);
        std::vector<std::function<void()>> done;
        {
            std::lock_guard<std::mutex> lock(desktop.mutex);
            if (desktop.stopping) return;
            done = desktop.keep(type, now, known);
        }
        for (const auto& handler : done) handler();
    }
}

}  // namespace

bool DesktopHasProgramFor(const String& extension)
{
    const String type = FileTypeOfExtension(extension);
    if (type.empty()) return false;
    Desktop& desktop = TheDesktop();
    const String now = AssociationFingerprint();
    {
        std::lock_guard<std::mutex> lock(desktop.mutex);
        if (const std::optional<bool> known = desktop.kept(type, now)) return *known;
    }
    const bool known = AskDesktop(type, desktop.stopping);
    std::vector<std::function<void()>> done;
    {
        std::lock_guard<std::mutex> lock(desktop.mutex);
        done = desktop.keep(type, now, known);
    }
    for (const auto& handler : done) handler();
    return known;
}

std::optional<bool> DesktopProgramKnownFor(const String& extension, std::function<void()> answered)
{
    const String type = FileTypeOfExtension(extension);
    if (type.empty()) return false;
    Desktop& desktop = TheDesktop();
    const String now = AssociationFingerprint();
    std::lock_guard<std::mutex> lock(desktop.mutex);
    if (const std::optional<bool> known = desktop.kept(type, now)) return known;
    if (desktop.stopping) return false;
    const bool asking = std::any_of(desktop.waiting.begin(), desktop.waiting.end(),
                                    [&](const auto& entry) { return entry.first == type; });
    desktop.waiting.emplace_back(type, std::move(answered));
    if (!asking) {
        desktop.queue.push_back(type);
        if (!desktop.worker.joinable()) desktop.worker = std::thread(Work, std::ref(desktop));
        desktop.wake.notify_one();
    }
    return std::nullopt;
}
