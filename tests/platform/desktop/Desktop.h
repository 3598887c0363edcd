#pragma once
// What the desktop cases share: whether they run on an X server (and under a window manager), the
// output of a program they ask, and a wait for a state that pumps messages.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/forms/TestKit.h"
#include "platform/rtl/Types.h"

namespace desktop {

inline bool OnXServer()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return std::getenv("DISPLAY") && platform && String(platform) == "xcb";
}

inline bool Have(const char* program)
{
    return std::system((String("command -v ") + program + " >/dev/null").c_str()) == 0;
}

// What a shell command writes to its standard output.
inline String Output(const String& command)
{
    String out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buf[256];
    for (std::size_t n; pipe && (n = fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
    return out;
}

// A window manager runs on the display: it names its check window on the root window.
inline bool WindowManagerRuns()
{
    return Have("xprop") && Output("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null").find("window id") != String::npos;
}

// Pumps messages until done() holds or the bound has passed; the bound only ends a wait for a
// state that never comes, so it is generous for a busy machine.
template <class F>
bool PumpUntil(F done, std::chrono::milliseconds bound = std::chrono::seconds(60))
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        testkit::Pump(20);
    }
    return true;
}

}  // namespace desktop
