#pragma once
// Numbers typed into the edits of the editor pages. A text that is not (yet) a number, such as a
// lone "-" or an emptied field while typing, leaves the edited property as it is.
// Boxes the user types into read their text with TypedNumber (platform/forms/ComCtrls.h), which
// refuses what can be no number.
#include "platform/rtl/Types.h"

// True and value set when text (blanks trimmed) reads as a number.
bool PageTextToNumber(const String& text, double& value);
// The same for whole numbers.
bool PageTextToInteger(const String& text, int& value);
