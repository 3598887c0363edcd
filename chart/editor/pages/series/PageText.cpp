#include "chart/editor/pages/series/PageText.h"

#include <cctype>

#include "platform/rtl/Convert.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Strings.h"

namespace {

// Text a number can still grow from: a sign, digits, one decimal separator (numbers only) and an
// exponent mark with its sign after a digit; nothing else.
bool isStartOfNumber(const String& text, bool whole)
{
    const char separator = FormatSettings.DecimalSeparator;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (!whole && c == separator && !point) {
            point = true;
        } else if (!whole && digits && (c == 'e' || c == 'E')) {
            ++i;
            if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
            for (; i < text.size(); ++i)
                if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
            return true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PageTextToNumber(const String& text, double& value) { return TryStrToFloat(Trim(text), value); }

bool PageTextToInteger(const String& text, int& value) { return TryStrToInt(Trim(text), value); }

bool PageTextToNumberOrRaise(const String& text, double& value)
{
    const String trimmed = Trim(text);
    if (TryStrToFloat(trimmed, value)) return true;
    if (isStartOfNumber(trimmed, false)) return false;
    value = StrToFloat(trimmed);  // raises
    return true;
}

bool PageTextToIntegerOrRaise(const String& text, int& value)
{
    const String trimmed = Trim(text);
    if (TryStrToInt(trimmed, value)) return true;
    if (isStartOfNumber(trimmed, true)) return false;
    value = StrToInt(trimmed);  // raises
    return true;
}
