/*
 * Opens a mail draft by running xdg-email through the shell, and can look for that script on the
 * search path beforehand.
 */
#include "platform/system/Mail.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/system/ChildProcess.h"

namespace {

constexpr const char* Composer = "xdg-email";
constexpr int ComposerWaitMs = 5000;
constexpr int ComposerNotFound = 127;  // the shell could not run the composer

}  // namespace

bool MailComposerAvailable()
{
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const String folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == String::npos) end = folders.size();
        // An empty entry, as in "/bin::/usr/bin" or after a trailing colon, stands for the current
        // directory.
        String candidate = end > start ? folders.substr(start, end - start) : String(".");
        candidate.append("/").append(Composer);
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

int ComposeMailWithAttachment(const String& file, const String& subject)
{
    TChildProcess composer;
    // Subject and file are passed as $1 and $2, so the shell does not interpret quotes or spaces
    // in them; "sh" fills $0.
    if (!composer.Start("/bin/sh", {"-c", "exec xdg-email --subject \"$1\" --attach \"$2\" >/dev/null 2>&1 </dev/null",
                                    "sh", subject, file}))
        return -1;
    int code = composer.Wait(ComposerWaitMs);
    if (code == -1 && composer.Running()) {
        composer.Detach();
        return 0;
    }
    if (code == -1) code = composer.Wait(0);
    return code == ComposerNotFound ? -1 : code;
}
