/*
 * Reads dates, times and both together from text, following the format settings. A date is cut
 * into runs of digits or letters, which are matched by position to the day, month and year order
 * of the short date format. A time is scanned from left to right after its AM/PM suffix is
 * removed. TryStrToDateTime tries the text as a date, then as a date and a time split at a blank,
 * then as a time alone. The Try functions change value only on success; the StrTo functions throw
 * instead.
 */
#include "platform/rtl/DateTimeParse.h"

#include <cctype>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// Bytes from 0x80 up count as letters, so a month name with multi-byte characters stays in one
// token.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80; }

// A run of digits or of letters; whatever lies between runs only separates them.
struct Token {
    String text;
    bool number = false;
};

// Time separators never separate the parts of a date: "01:02:03" is no date.
bool tokens(const String& s, const TFormatSettings& fs, std::vector<Token>& out)
{
    for (std::size_t i = 0; i < s.size();) {
        if (isDigit(s[i]) || isLetter(s[i])) {
            const bool digits = isDigit(s[i]);
            // A change between digits and letters also ends a run, so "12Mar2024" gives three
            // tokens.
            std::size_t j = i;
            while (j < s.size() && (digits ? isDigit(s[j]) : isLetter(s[j]))) ++j;
            out.push_back({s.substr(i, j - i), digits});
            i = j;
        } else {
            if (s[i] == ':' || s[i] == fs.TimeSeparator) return false;
            ++i;
        }
    }
    return true;
}

bool readNumber(const String& digits, int& value)
{
    // Nine digits at most, so the value fits an int without an overflow check.
    if (digits.empty() || digits.size() > 9) return false;
    value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return true;
}

// 1..12 for a short or long month name, else 0.
int monthOfName(const String& name, const TFormatSettings& fs)
{
    for (int m = 0; m < 12; ++m)
        if (SameText(name, fs.ShortMonthNames[m]) || SameText(name, fs.LongMonthNames[m])) return m + 1;
    return 0;
}

// The order of day, month and year in the short date format: 'd', 'm', 'y' by first appearance.
String dateOrder(const TFormatSettings& fs)
{
    String order;
    for (char c : fs.ShortDateFormat) {
        const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Repeated letters count once, so "dd/mm/yyyy" gives "dmy". A format that lacks one of the
        // three falls back to "mdy".
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == String::npos) order += l;
    }
    return order.size() == 3 ? order : String("mdy");
}

int fullYear(int year, std::size_t digits, const TFormatSettings& fs)
{
    // The digits typed decide, not the value: "0024" is the year 24, "24" is completed to a full
    // year.
    if (digits > 2) return year;
    Word thisYear, month, day;
    DecodeDate(Date(), thisYear, month, day);
    // The pivot is the earliest year a short one can mean. In 2024 with a window of 50 it is 1974:
    // 74 stays 1974, while 73 gives 1973 and moves to 2073. With a window of 0 the year stays in
    // the current century.
    const int pivot = thisYear - fs.TwoDigitYearCenturyWindow;
    year += pivot / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < pivot) year += 100;
    return year;
}

}  // namespace

bool TryStrToDate(const String& s, TDateTime& value, const TFormatSettings& fs)
{
    std::vector<Token> parts;
    if (!tokens(s, fs, parts) || parts.size() < 2 || parts.size() > 3) return false;
    String order = dateOrder(fs);
    // Two parts are day and month in the settings' order; the year is then the current one, set
    // below.
    if (parts.size() == 2) order.erase(order.find('y'), 1);
    int day = 0, month = 0;
    Word y, m, d;
    DecodeDate(Date(), y, m, d);
    int year = y;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Token& t = parts[i];
        int number = 0;
        if (!t.number) {
            // A name is accepted only in the month's place, so with the order "mdy" the text "5
            // Mar" fails.
            if (order[i] != 'm' || (number = monthOfName(t.text, fs)) == 0) return false;
        } else if (!readNumber(t.text, number)) {
            return false;
        }
        switch (order[i]) {
        case 'd': day = number; break;
        case 'm': month = number; break;
        default: year = fullYear(number, t.text.size(), fs); break;
        }
    }
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    return TryEncodeDate(static_cast<Word>(year), static_cast<Word>(month), static_cast<Word>(day), value);
}

bool TryStrToTime(const String& s, TDateTime& value, const TFormatSettings& fs)
{
    String text = Trim(s);
    // The AM/PM suffix.
    int half = 0;  // 1 morning, 2 afternoon
    // The settings' own marks are tried before the plain "AM" and "PM", and the first match ends
    // the search. A mark with nothing before it is not taken off.
    for (const auto& [mark, which] : {std::pair<String, int>{fs.TimeAMString, 1}, {fs.TimePMString, 2},
                                      {String("AM"), 1}, {String("PM"), 2}}) {
        if (!mark.empty() && text.size() > mark.size() &&
            SameText(text.substr(text.size() - mark.size()), mark)) {
            text = Trim(text.substr(0, text.size() - mark.size()));
            half = which;
            break;
        }
    }
    int fields[3] = {0, 0, 0};
    int count = 0, msec = 0;
    std::size_t i = 0;
    while (true) {
        std::size_t j = i;
        while (j < text.size() && isDigit(text[j])) ++j;
        // Every field needs a digit, which rejects an empty text and "12:". The count is tested
        // before fields is indexed, so a fourth field fails without touching the array.
        if (j == i || count == 3 || !readNumber(text.substr(i, j - i), fields[count])) return false;
        ++count;
        i = j;
        // Fields not given stay 0, so "7" alone is 07:00.
        if (i == text.size()) break;
        const char sep = text[i];
        if (sep == fs.TimeSeparator || sep == ':') {
            ++i;
            continue;
        }
        // Fractions of a second after the seconds.
        if (count != 3 || (sep != '.' && sep != fs.DecimalSeparator)) return false;
        std::size_t k = ++i;
        // Digits weigh 100, 10 and 1, so ".25" is 250 ms. After the third the scale is 0 and
        // further digits are ignored.
        int scale = 100;
        while (k < text.size() && isDigit(text[k])) {
            msec += (text[k] - '0') * scale;
            scale /= 10;
            ++k;
        }
        if (k == i || k != text.size()) return false;
        break;
    }
    int hour = fields[0];
    if (half != 0) {
        // With a suffix the hour must be 1 to 12. The remainder turns 12 into 0, so 12 AM is 0 and
        // 12 PM is 12.
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (half == 2 ? 12 : 0);
    }
    // Checked as int, before the casts to Word could wrap a large number into range.
    if (hour > 23 || fields[1] > 59 || fields[2] > 59) return false;
    return TryEncodeTime(static_cast<Word>(hour), static_cast<Word>(fields[1]), static_cast<Word>(fields[2]),
                         static_cast<Word>(msec), value);
}

bool TryStrToDateTime(const String& s, TDateTime& value, const TFormatSettings& fs)
{
    const String text = Trim(s);
    TDateTime date = 0, time = 0;
    if (TryStrToDate(text, date, fs)) {
        value = date;
        return true;
    }
    // The date ends at a blank after which a time follows.
    for (std::size_t at = text.find(' '); at != String::npos; at = text.find(' ', at + 1)) {
        // Both halves must parse, so blanks inside the date do no harm. With the order "dmy", "5
        // Mar 2024 10:30" is not split after "Mar", since "2024 10:30" is no time, but after
        // "2024".
        if (TryStrToDate(text.substr(0, at), date, fs) && TryStrToTime(text.substr(at + 1), time, fs)) {
            value = date < 0 ? date - time : date + time;
            return true;
        }
    }
    // A time alone gets day 0, so value is just the fraction.
    if (TryStrToTime(text, time, fs)) {
        value = time;
        return true;
    }
    return false;
}

bool TryStrToDate(const String& s, TDateTime& value) { return TryStrToDate(s, value, FormatSettings); }
bool TryStrToTime(const String& s, TDateTime& value) { return TryStrToTime(s, value, FormatSettings); }
bool TryStrToDateTime(const String& s, TDateTime& value) { return TryStrToDateTime(s, value, FormatSettings); }

TDateTime StrToDate(const String& s)
{
    TDateTime v = 0;
    if (!TryStrToDate(s, v)) throw EConvertError("'" + s + "' is not a valid date");
    return v;
}

TDateTime StrToTime(const String& s)
{
    TDateTime v = 0;
    if (!TryStrToTime(s, v)) throw EConvertError("'" + s + "' is not a valid time");
    return v;
}

TDateTime StrToDateTime(const String& s)
{
    TDateTime v = 0;
    if (!TryStrToDateTime(s, v)) throw EConvertError("'" + s + "' is not a valid date and time");
    return v;
}
