#pragma once
// Numbers typed into the edits of the editor pages. A text that is not (yet) a number, such as a
// lone "-" or an emptied field while typing, leaves the edited property as it is.
#include "platform/rtl/Types.h"

// True and value set when text (blanks trimmed) reads as a number.
bool PageTextToNumber(const String& text, double& value);
// The same for whole numbers.
bool PageTextToInteger(const String& text, int& value);

// For the boxes that report text that is not a number: true and value set when text reads as a
// number; false while it is empty or still the start of one ("-", "1.", "2e"), so typing is never
// interrupted; any other text (a letter, pasted words) raises the conversion error of StrToFloat.
bool PageTextToNumberOrRaise(const String& text, double& value);
// The same for whole numbers, with the error of StrToInt ("1.5" is no whole number).
bool PageTextToIntegerOrRaise(const String& text, int& value);
