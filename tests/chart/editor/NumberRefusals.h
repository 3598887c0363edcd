#pragma once
// What the number boxes refuse, recorded instead of shown in a message box.
#include <functional>
#include <utility>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Control.h"

// The reasons refused while action runs, in order.
inline std::vector<String> RefusedWhile(const std::function<void()>& action)
{
    struct Recording {
        std::vector<String> reasons;
        TNumberRefusal old = SetNumberRefusal([this](const String& reason) { reasons.push_back(reason); });
        ~Recording() { SetNumberRefusal(std::move(old)); }
    } recording;
    action();
    return recording.reasons;
}

// The reasons refused while text is set into box (none when it is taken or waits).
inline std::vector<String> RefusedTyping(TControl& box, const String& text)
{
    return RefusedWhile([&] { box.SetText(text); });
}

// The one reason a box gives for text that is no number of its kind ("integer", "floating point").
inline std::vector<String> NotANumber(const String& text, const char* kind)
{
    return {"'" + text + "' is not a valid " + kind + " value"};
}
