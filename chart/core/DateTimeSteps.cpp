/*
 * Finds, names, rounds to and walks along the date and time steps an axis can use, with all times
 * counted in days. A step is known by its index in one table, and the name list and the dt
 * constants follow the same order. Steps below half a month are plain numbers of days to add; from
 * there on the calendar decides, because months and years differ in length.
 */
#include "chart/core/DateTimeSteps.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/MathUtils.h"

// Must stay in ascending order, since NextDateTimeStep takes the entry after the last one that
// fits. From half a month up the values are nominal lengths.
const std::array<double, DateTimeStepCount> DateTimeStepTable = {
    1.0 / 86400000000.0,
    1.0 / 86400000.0,
    1.0 / 86400.0,
    5.0 / 86400.0,
    10.0 / 86400.0,
    15.0 / 86400.0,
    30.0 / 86400.0,
    1.0 / 1440.0,
    5.0 / 1440.0,
    10.0 / 1440.0,
    15.0 / 1440.0,
    30.0 / 1440.0,
    1.0 / 24.0,
    2.0 / 24.0,
    6.0 / 24.0,
    12.0 / 24.0,
    1.0,
    2.0,
    3.0,
    7.0,
    15.0,
    30.0,
    60.0,
    90.0,
    120.0,
    182.0,
    365.0,
};

namespace {

constexpr double oneMicrosecond = 1.0 / 86400000000.0;

// The tolerance grows with the values but is at least 1e-12. Near 45000 it is 4.5e-8 days, about 4
// milliseconds.
bool sameValue(double a, double b)
{
    const double tolerance = std::max(1e-12, 1e-12 * std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

// Matches within less than a microsecond, so a step that went through arithmetic is still found.
// Zero matches nothing, as it is a full microsecond from the first entry; no match gives
// DateTimeStepCount.
int DateTimeStepIndexOf(double value)
{
    for (int i = DateTimeStepCount - 1; i >= 0; --i)
        if (std::fabs(DateTimeStepTable[i] - value) < oneMicrosecond) return i;
    return DateTimeStepCount;
}

String DateTimeStepName(int index)
{
    static const char* const names[DateTimeStepCount] = {
        "One Microsecond", "One Millisecond", "One Second",     "Five Seconds",   "Ten Seconds",
        "Fifteen Seconds", "Thirty Seconds",  "One Minute",     "Five Minutes",   "Ten Minutes",
        "Fifteen Minutes", "Thirty Minutes",  "One Hour",       "Two Hours",      "Six Hours",
        "Twelve Hours",    "One Day",         "Two Days",       "Three Days",     "One Week",
        "Half Month",      "One Month",       "Two Months",     "Three Months",   "Four Months",
        "Six Months",      "One Year"};
    return index >= 0 && index < DateTimeStepCount ? String(names[index]) : String();
}

double NextDateTimeStep(double value)
{
    // Starts at the last entry but one so that i + 1 stays in the table. A value of 10 stops at 7
    // and gives 15; 182 and more give 365.
    for (int i = DateTimeStepCount - 2; i >= 0; --i)
        if (DateTimeStepTable[i] <= value) return DateTimeStepTable[i + 1];
    return DateTimeStepTable[DateTimeStepCount - 1];
}

TDateTime RoundDateTimeToStep(int stepIndex, TDateTime value)
{
    if (value == 0) return value;
    // Calendar steps go back to a period's start: 10 March becomes 1 March and 20 March becomes 15
    // March for half months. Every step of whole months gives the first of the month, the year
    // step 1 January. The time of day is dropped.
    if (stepIndex >= dtHalfMonth) {
        Word year, month, day;
        DecodeDate(value, year, month, day);
        if (stepIndex == dtHalfMonth)
            day = day < 15 ? 1 : 15;
        else if (stepIndex < dtOneYear)
            day = 1;
        else
            day = month = 1;
        return EncodeDate(year, month, day);
    }
    switch (stepIndex) {
    case dtOneDay: return static_cast<double>(Round(value));
    case dtOneDay + 1: return 2.0 * static_cast<double>(Round(value / 2));
    case dtOneDay + 2: return 3.0 * static_cast<double>(Round(value / 3));
    // Weeks are counted from day 2, a Monday, so results fall on Mondays: 45000 gives 7 * 6428 + 2
    // = 44998.
    case dtOneDay + 3: return 7.0 * static_cast<double>(Round((value - 2) / 7)) + 2;
    default: return value;
    }
}

namespace {

// The day kept where the month has it, else the month's last day (29 February in other years).
TDateTime encodeClamped(int year, int month, int day)
{
    return EncodeDate(static_cast<Word>(year), static_cast<Word>(month),
                      static_cast<Word>(std::min(day, MonthLengthInDays(year, month))));
}

// Moves between the 1st and the 15th. Up from 10 March gives 15 March, and from 20 March 1 April;
// down from 20 March gives 15 March, then 1 March, then 15 February.
TDateTime stepHalfMonth(bool up, int year, int month, int day)
{
    if (up) {
        if (day < 15) return EncodeDate(static_cast<Word>(year), static_cast<Word>(month), 15);
        return month == 12 ? EncodeDate(static_cast<Word>(year + 1), 1, 1)
                           : EncodeDate(static_cast<Word>(year), static_cast<Word>(month + 1), 1);
    }
    if (day > 15) return EncodeDate(static_cast<Word>(year), static_cast<Word>(month), 15);
    if (day > 1) return EncodeDate(static_cast<Word>(year), static_cast<Word>(month), 1);
    return month == 1 ? EncodeDate(static_cast<Word>(year - 1), 12, 15)
                      : EncodeDate(static_cast<Word>(year), static_cast<Word>(month - 1), 15);
}

TDateTime stepMonths(bool up, int year, int month, int months)
{
    // Counting months from zero lets the year carry by itself: November 2023 is 24286, three more
    // make 24289, which is month 2 of 2024.
    int index = year * 12 + (month - 1) + (up ? months : -months);
    return EncodeDate(static_cast<Word>(index / 12), static_cast<Word>(index % 12 + 1), 1);
}

}  // namespace

void StepDateTime(bool up, TDateTime& value, int stepIndex, double step)
{
    const TDateTime target = up ? value + step : value - step;
    // A step too small to change value within the tolerance leaves it untouched, so a caller
    // looping on this must not count on progress.
    if (sameValue(target, value)) return;
    if (stepIndex < dtHalfMonth) {
        value = target;
        return;
    }
    Word y, m, d;
    DecodeDate(value, y, m, d);
    const int year = y, month = m, day = d;
    if (stepIndex == dtHalfMonth) {
        value = stepHalfMonth(up, year, month, day);
    } else if (stepIndex < dtOneYear) {
        // Indexed by the distance from the half-month step, so the order has to follow the table's
        // month entries.
        static constexpr int months[] = {1, 2, 3, 4, 6};
        value = stepMonths(up, year, month, months[stepIndex - dtHalfMonth - 1]);
    } else {
        TDateTime result = value;
        // Tries whole years until the target is reached, so a step of several years works too.
        // Each try starts from the original day, so 29 February is shortened only in years without
        // it.
        for (int moved = 1; moved <= 9999; ++moved) {
            const int toYear = up ? year + moved : year - moved;
            // Outside years 1 to 9999 the last date that fitted is kept, or value itself if there
            // was none.
            if (toYear < 1 || toYear > 9999) break;
            result = encodeClamped(toYear, month, day);
            if (up ? result >= target : result <= target) break;
        }
        value = result;
    }
}

String PickDateTimeFormat(double value)
{
    // Exactly one day still gets the time format.
    return value > 1 ? FormatSettings.ShortDateFormat : FormatSettings.ShortTimeFormat;
}

int MonthLengthInDays(int year, int month) { return DaysInAMonth(static_cast<Word>(year), static_cast<Word>(month)); }
