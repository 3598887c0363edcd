/*
 * Lays a number out as a row of seven-segment cells with their positions and characters.
 * AnalogReadoutCells sizes and centres the row, places the optional sign, and then fills the
 * digits either with arrows, when ReadoutOverflows says the number does not fit, or from the text
 * of ReadoutText. That text holds the magnitude only, since the sign has a cell of its own and
 * takes no digit.
 */
#include "widgets/sevenseg/ReadoutLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"

String ReadoutText(double value, int precision, char decimalSeparator)
{
    if (!std::isfinite(value)) return {};
    // The runtime library's rounding, as every other number of the program: ties away from zero.
    // The settings are copied only for another separator: a copy costs more than the number.
    if (decimalSeparator == FormatSettings.DecimalSeparator)
        return Format("%.*f", {precision, std::fabs(value)}, FormatSettings);
    TFormatSettings fs = FormatSettings;
    fs.DecimalSeparator = decimalSeparator;
    return Format("%.*f", {precision, std::fabs(value)}, fs);
}

bool ReadoutOverflows(double value, int digitCount, int precision, char decimalSeparator)
{
    if (!std::isfinite(value)) return true;
    // The separator takes no digit, so it is allowed one extra character. With 4 digits and
    // precision 2 the limit is 5: 99.99 fits, but 99.996 rounds to "100.00" and overflows.
    const size_t limit = static_cast<size_t>(precision > 0 ? digitCount + 1 : digitCount);
    return ReadoutText(value, precision, decimalSeparator).size() > limit;
}

std::vector<ReadoutCell> AnalogReadoutCells(const ReadoutSettings& s, double value)
{
    std::vector<ReadoutCell> cells;
    const int n = s.DigitCount + (s.ShowSign ? 1 : 0);
    const int w = static_cast<int>(
        std::trunc(static_cast<double>(s.Width - 2 * s.SegmentMargin - (n - 1) * s.DigitSpacing) / n));
    const int H = s.Height - 2 * s.SegmentMargin;
    // Centres what the truncated width leaves over. Width 102, margin 5, spacing 2 and 4 cells
    // give w = 86 / 4 = 21; the row takes 90, and x = (104 - 92) / 2 = 6.
    int x = (s.Width + s.DigitSpacing - n * (w + s.DigitSpacing)) / 2;
    const int y = s.SegmentMargin;
    // NaN compares false either way; its sign bit decides, like that of any other value.
    const bool negative = std::isnan(value) ? std::signbit(value) : value < 0;

    auto put = [&](TSevenSegmentCharacter c) {
        cells.push_back({x, y, w, H, c});
        x += w + s.DigitSpacing;
    };

    if (s.ShowSign) put(negative ? sscMinus : sscPlus);

    // Infinity and NaN also end here, so the code below sees finite numbers only.
    if (ReadoutOverflows(value, s.DigitCount, s.Precision, s.DecimalSeparator)) {
        for (int i = 0; i < s.DigitCount; ++i) put(negative ? sscDownArrow : sscUpArrow);
        return cells;
    }

    const String text = ReadoutText(value, s.Precision, s.DecimalSeparator);
    size_t cut = text.find('.');
    if (cut == String::npos) cut = text.find(',');
    String intPart = text.substr(0, cut);
    const char separator = cut == String::npos ? '\0' : text[cut];
    String fraction = cut == String::npos ? String() : text.substr(cut + 1);

    // With 5 digits and precision 2, the "7" of 7.50 is padded to three places, as "007" or with
    // two blanks. Without padding the digits start at the left.
    const int intWidth = s.DigitCount - s.Precision;
    if (static_cast<int>(intPart.size()) < intWidth && s.LeadingStyle != ilsNone)
        intPart.insert(0, static_cast<size_t>(intWidth) - intPart.size(), s.LeadingStyle == ilsZeros ? '0' : ' ');
    for (char c : intPart) put(CharacterToSegmentValue(c));

    if (s.Precision > 0 && s.DigitCount > 1) {
        // The separator sits in the gap before x and does not advance it. With w = 20 and spacing
        // 4 it moves back 2 + 2 and is 4 wide, which fills the gap exactly.
        const int sepX = x - RoundToEven(w / 10.0 + s.DigitSpacing / 2.0);
        cells.push_back({sepX, y, w / 5, H, separator == '.' ? sscPeriod : sscComma});
        if (static_cast<int>(fraction.size()) > s.Precision) fraction.resize(static_cast<size_t>(s.Precision));
        fraction.insert(0, static_cast<size_t>(s.Precision) - fraction.size(), '0');
        const size_t shown = std::min(fraction.size(), static_cast<size_t>(s.DigitCount - 1));
        for (size_t i = 0; i < shown; ++i) put(CharacterToSegmentValue(fraction[i]));
    }
    return cells;
}
