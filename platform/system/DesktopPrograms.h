#pragma once
// What the desktop knows about file types.
#include <functional>
#include <optional>

#include "platform/rtl/Types.h"

// Whether the desktop has a program that opens files with this extension (".csv" or "csv"): the
// extension must name a known file type, and xdg-mime must name a default program for that type.
// False without xdg-mime on the search path. The answer is kept per file type while xdg-mime and
// the desktop's association files stay as they were, so asking again costs a few stats.
bool DesktopHasProgramFor(const String& extension);

// The same answer without waiting for the desktop: the kept one, or nothing while the desktop is
// asked on a worker thread (the query is a shell script that can take a second); answered runs on
// that thread once the answer is kept. False at once for an extension of no known file type.
std::optional<bool> DesktopProgramKnownFor(const String& extension, std::function<void()> answered);
