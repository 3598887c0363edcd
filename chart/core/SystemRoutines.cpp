/*
 * Hands file listing, document opening, the screen cursor and the clock to the platform layer.
 */
#include "chart/core/SystemRoutines.h"

#include "platform/forms/Forms.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Tick.h"
#include "platform/system/Shell.h"

std::unique_ptr<TStringList> ListFilesMatching(const String& pattern)
{
    auto names = std::make_unique<TStringList>();
    for (const String& name : ListFiles(pattern)) names->Add(name);
    return names;
}

int OpenWithShell(TWinControl* window, const String& document)
{
    // The desktop places the program it starts itself; the window only says who asked.
    (void)window;
    return OpenWithShell(document);
}

int SetScreenCursor(int cursor)
{
    // Read before the change, so that a caller can pass the result back to this function and
    // restore the earlier cursor.
    const int old = Screen->Cursor();
    Screen->SetCursor(cursor);
    return old;
}

double SystemMilliseconds() { return static_cast<double>(GetTickCount64()); }
