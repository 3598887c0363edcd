#include "platform/system/DesktopPrograms.h"

#include <sys/stat.h>

#include <QMimeDatabase>
#include <QMimeType>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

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

bool AskDesktop(const String& type)
{
    TChildProcess query;
    if (!query.Start("/bin/sh", {"-c", "exec xdg-mime query default \"$1\" 2>/dev/null </dev/null", "sh", type}))
        return false;
    String program;
    const bool answered = query.ReadLine(program, AnswerWaitMs);
    const int code = query.Wait(AnswerWaitMs);
    return answered && code == 0 && program.find_first_not_of(" \t\r") != String::npos;
}

}  // namespace

bool DesktopHasProgramFor(const String& extension)
{
    const String type = FileTypeOfExtension(extension);
    if (type.empty()) return false;
    static std::mutex mutex;
    static String fingerprint;
    static std::map<String, bool> answers;
    const String now = AssociationFingerprint();
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (now != fingerprint) {
            answers.clear();
            fingerprint = now;
        }
        if (const auto it = answers.find(type); it != answers.end()) return it->second;
    }
    const bool known = AskDesktop(type);
    std::lock_guard<std::mutex> lock(mutex);
    if (now == fingerprint) answers[type] = known;
    return known;
}
