/*
 * Turns typed text into numbers, ignoring surrounding blanks and returning false instead of
 * raising an error.
 */
#include "chart/editor/pages/series/PageText.h"

#include "platform/rtl/Convert.h"
#include "platform/rtl/Strings.h"

bool PageTextToNumber(const String& text, double& value) { return TryStrToFloat(Trim(text), value); }

bool PageTextToInteger(const String& text, int& value) { return TryStrToInt(Trim(text), value); }
