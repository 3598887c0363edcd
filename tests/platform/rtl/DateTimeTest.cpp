// TDateTime arithmetic and text, and the settings taken from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <cstdio>
#include <unistd.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings_p.h"
#include "tests/platform/rtl/TableSupport.h"

using rtltest::Settings;

namespace {
// Shows a value down to the millisecond, with "nn" for the minutes. The '-' is literal text, so
// the date separator of the settings plays no part.
String Ymd(TDateTime dt) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dt, Settings(".")); }
}  // namespace

TEST(DateTime, EncodeKnownSerials)
{
    // Serials count days from 1899-12-30, which is 0, and earlier dates are negative. The rows for
    // years 1 and 9999 are the two ends of the calendar.
    const struct {
        Word y, m, d;
        double serial;
    } cases[] = {{1899, 12, 30, 0},    {1899, 12, 31, 1},  {1900, 1, 1, 2},         {2000, 1, 1, 36526},
                 {2024, 2, 29, 45351}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465}, {1850, 6, 15, -18095}};
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
        Word y, m, d;
        DecodeDate(c.serial, y, m, d);
        // Packing the parts into one number compares all three at once: 2024-02-29 becomes
        // 20240229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
    }
}

TEST(DateTime, InvalidArgumentsRaise)
{
    // A 29 February outside a leap year, the years on either side of 1 to 9999, month 13, the 31st
    // of a 30-day month and day 0.
    const Word bad[][3] = {{2023, 2, 29}, {0, 1, 1}, {10000, 1, 1}, {2024, 13, 1}, {2024, 4, 31}, {2024, 1, 0}};
    for (const auto& b : bad) {
        try {
            EncodeDate(b[0], b[1], b[2]);
            // Records the failure without leaving the test, so the remaining rows are still tried.
            ADD_FAILURE() << b[0] << "-" << b[1] << "-" << b[2];
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    try {
        EncodeTime(24, 0, 0, 0);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
    // 60 minutes and 1000 milliseconds are the first values out of range, as 24 is for the hour
    // above.
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

// Values a stored chart may carry on a date-time axis: beyond the calendar they read as its ends.
TEST(DateTime, ValuesBeyondTheCalendarReadAsItsEnds)
{
    // The lower end also reads 23:59:59.999 because the fraction of a negative value counts
    // forwards: the lowest value on 0001-01-01 is just above -693594, late in that day. 1e19 does
    // not fit a signed 64-bit integer, so it has to be limited before any such conversion. NaN
    // reads as day 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {{1e300, "9999-12-31 23:59:59.999"},
                 {-1e300, "0001-01-01 23:59:59.999"},
                 {1e19, "9999-12-31 23:59:59.999"},
                 {std::numeric_limits<double>::infinity(), "9999-12-31 23:59:59.999"},
                 {-std::numeric_limits<double>::infinity(), "0001-01-01 23:59:59.999"},
                 {std::numeric_limits<double>::quiet_NaN(), "1899-12-30 00:00:00.000"},
                 {2958466.5, "9999-12-31 23:59:59.999"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Ymd(c.value), c.text) << c.value;
        // The weekday must stay within 1 to 7 for the same extremes, infinities and NaN included.
        EXPECT_GE(DayOfWeek(c.value), 1);
        EXPECT_LE(DayOfWeek(c.value), 7);
    }
    // The value is first brought to the last moment of 9999-12-31. A month more leaves the
    // calendar and raises; a month less gives November, with the day cut from 31 to 30 and the
    // time kept.
    EXPECT_THROW(IncMonth(1e300, 1), EConvertError);
    EXPECT_EQ(Ymd(IncMonth(1e300, -1)), "9999-11-30 23:59:59.999");
}

TEST(DateTime, TimeOfNegativeDatesIsTheAbsoluteFraction)
{
    // The whole part -1 is 29 December and the fraction 0.25, without its sign, is 06:00.
    EXPECT_EQ(Ymd(-1.25), "1899-12-29 06:00:00.000");
    // 06:30 is 6.5 / 24 = 0.27083 of a day. It is subtracted because the date is negative; adding
    // it would move the value into the next day.
    EXPECT_EQ(EncodeDateTime(1850, 6, 15, 6, 30, 0, 0), -18095.0 - 0.2708333333333333);
    Word h, n, s, ms;
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    // Each field has its own decimal digits, so 23:59:59.999 packs to 235959999 and one comparison
    // checks all four.
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
    // A fraction a hair below midnight reads as the next day's midnight, never as 24:00.
    EXPECT_EQ(Ymd(0.99999999999), "1899-12-31 00:00:00.000");
}

TEST(DateTime, IncMonthClampsTheDay)
{
    // A day the target month lacks becomes that month's last day: 31 January plus one month is 29
    // February in 2024 and 28 February in 2023. Going back 13 months from January 2024 crosses two
    // year ends and lands in December 2022.
    const struct {
        Word y, m, d;
        int months;
        const char* expected;
    } cases[] = {{2024, 1, 31, 1, "2024-02-29"},  {2023, 1, 31, 1, "2023-02-28"},   {2024, 3, 31, -1, "2024-02-29"},
                 {2023, 12, 15, 1, "2024-01-15"}, {2024, 1, 15, -13, "2022-12-15"}, {2024, 5, 31, 12, "2025-05-31"},
                 {2024, 5, 31, 0, "2024-05-31"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd", IncMonth(EncodeDate(c.y, c.m, c.d), c.months), Settings(".")),
                  c.expected);
    // The time of day goes through unchanged even when the day is cut.
    EXPECT_EQ(Ymd(IncMonth(EncodeDateTime(2024, 1, 31, 12, 30, 0, 0), 1)), "2024-02-29 12:30:00.000");
    EXPECT_THROW(IncMonth(EncodeDate(9999, 12, 1), 1), EConvertError);
}

TEST(DateTime, WeekdaysAndLeapYears)
{
    // DayOfWeek counts from Sunday as 1 to Saturday as 7, and day 0 was a Saturday.
    EXPECT_EQ(DayOfWeek(0), 7);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 2, 29)), 5);
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1);
    // The date is -18095, exactly 2585 weeks before day 0, so again a Saturday. With 23:00 the
    // value is about -18095.96; rounding it down instead of towards zero would give the Friday
    // before.
    EXPECT_EQ(DayOfWeek(EncodeDateTime(1850, 6, 15, 23, 0, 0, 0)), 7);
    // Monday first: 2024-03-04 is a Monday, 03-03 a Sunday, 1899-12-30 a Saturday.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 3, 4)), 1);
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2024, 3, 3)), 7);
    EXPECT_EQ(DayOfTheWeek(0), 6);
    EXPECT_EQ(DayOfTheWeek(EncodeDateTime(1850, 6, 15, 23, 0, 0, 0)), 6);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 divides by 400 and is
    // one.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
}

TEST(DateTime, TextForms)
{
    const TFormatSettings fs = Settings(".");
    const TDateTime dt = EncodeDateTime(2024, 2, 29, 13, 5, 9, 7);
    // "mm" means the month, but right after the hours it means the minutes: the first one gives 02
    // and the second 05.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:mm:ss", dt, fs), "2024-02-29 13:05:09");
    EXPECT_EQ(DateToStr(dt, fs), "2/29/2024");
    EXPECT_EQ(TimeToStr(dt, fs), "1:05:09 PM");
    EXPECT_EQ(DateTimeToStr(dt, fs), "2/29/2024 1:05:09 PM");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 29), fs), "2/29/2024");  // midnight: date only
    // On the 12-hour clock both hour 0 and hour 12 are written as 12, and only the marker tells
    // them apart.
    EXPECT_EQ(FormatDateTime("hh AM/PM", EncodeTime(0, 30, 0, 0), fs), "12 AM");
    EXPECT_EQ(FormatDateTime("h a/p", EncodeTime(12, 0, 0, 0), fs), "12 p");

    TFormatSettings german = fs;
    german.DateSeparator = '.';
    german.TimeSeparator = '-';
    german.ShortDateFormat = "dd/mm/yyyy";
    // "ddddd" expands to ShortDateFormat. There '/' gives the date separator and ':' the time
    // separator, so the output has '.' and '-', and the single "n" leaves the 5 unpadded.
    EXPECT_EQ(FormatDateTime("ddddd h:n", dt, german), "29.02.2024 13-5");
    german.ShortDateFormat = "ddddd";  // refers to itself: stops instead of recursing forever
    EXPECT_EQ(FormatDateTime("ddddd", dt, german), "");
}

TEST(DateTime, NowFollowsTheSystemClock)
{
    const TDateTime now = Now();
    // 25569 is the serial of 1970-01-01, where the system's count of seconds starts, and 86400 is
    // the number of seconds in a day.
    const TDateTime utc = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0;
    EXPECT_NEAR(now, utc, 1.0);  // local time within a day of UTC
    EXPECT_LE(Date(), now);
    EXPECT_LT(now - Date(), 1.0);
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
}

TEST(FormatSettingsFromEnvironment, PosixAndMissingLocalesGiveTheInvariantSettings)
{
    const char* saved = std::getenv("LC_ALL");
    // setenv may invalidate the pointer getenv returned, so the text is copied first. The pointer
    // is kept only to tell whether the variable was set.
    const std::string keep = saved ? saved : "";
    for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOPE.UTF-8"}) {
        setenv("LC_ALL", name, 1);
        const TFormatSettings fs = TFormatSettings::FromEnvironment();
        EXPECT_EQ(fs.DecimalSeparator, '.') << name;
        EXPECT_EQ(fs.ThousandSeparator, ',') << name;
        EXPECT_EQ(fs.LongMonthNames[11], "December") << name;
    }
    // A variable that was not set before is removed again, not left behind with an empty value.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(FormatSettingsFromEnvironment, SystemLanguage)
{
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    // The language is the part before any '_', '.' or '@'. The C and POSIX locales name none and
    // give empty text.
    const struct {
        const char* lcAll;
        const char* language;
    } cases[] = {{"ja_JP.UTF-8", "ja"}, {"de_DE@euro", "de"}, {"en", "en"}, {"C.UTF-8", ""}, {"POSIX", ""}};
    for (const auto& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        EXPECT_EQ(SystemLanguage(), c.language) << c.lcAll;
    }
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST(FormatSettingsFromEnvironment, LocalePicturesBecomeDateTimePictures)
{
    // The locale's own separator is replaced in the picture by the placeholder and handed back
    // separately: "%d.%m.%Y" becomes "dd/mm/yyyy" with '.'. Other text between the fields is put
    // in quotes, so it is printed as it is. Minutes become "nn", as "mm" is the month.
    const struct {
        const char* strftime;
        char placeholder;
        const char* picture;
        char separator;
    } cases[] = {
        {"%m/%d/%y", '/', "mm/dd/yy", '/'},
        {"%d.%m.%Y", '/', "dd/mm/yyyy", '.'},
        {"%Y-%m-%d", '/', "yyyy/mm/dd", '-'},
        {"%F", '/', "yyyy/mm/dd", '-'},
        {"%e %B %Y", '/', "d\" \"mmmm\" \"yyyy", '?'},
        {"%Y\xE5\xB9\xB4%m\xE6\x9C\x88%d\xE6\x97\xA5", '/', "yyyy\"\xE5\xB9\xB4\"mm\"\xE6\x9C\x88\"dd\"\xE6\x97\xA5\"",
         '?'},
        {"%H:%M:%S", ':', "hh:nn:ss", ':'},
        {"%H.%M.%S", ':', "hh:nn:ss", '.'},
        {"%T", ':', "hh:nn:ss", ':'},
        {"%I:%M:%S %p", ':', "hh:nn:ss\" \"AMPM", ':'},
        {"%r %Z", ':', "hh:nn:ss AMPM\" \"", '?'},
    };
    for (const auto& c : cases) {
        // The '?' is a marker: it is still there afterwards when the function reported no
        // separator, as with the blanks in "%e %B %Y".
        char separator = '?';
        EXPECT_EQ(rtl_detail::StrftimeToPicture(c.strftime, c.placeholder, separator), c.picture) << c.strftime;
        EXPECT_EQ(separator, c.separator) << c.strftime;
    }
    // The pictures format as intended.
    const TDateTime dt = EncodeDateTime(2024, 2, 9, 14, 5, 0, 0);
    TFormatSettings fs = Settings(".");
    fs.DateSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", dt, fs), "09.02.2024");
    EXPECT_EQ(FormatDateTime("d\" \"mmmm\" \"yyyy", dt, fs), "9 February 2024");
    EXPECT_EQ(FormatDateTime("hh:nn:ss\" \"AMPM", dt, fs), "02:05:00 PM");
}

// glibc gives the week start date and the first weekday counted from it: the C and US locales
// 19971130 (a Sunday) and 1, most European ones 19971130 and 2; bad values give Monday.
TEST(FormatSettingsFromEnvironment, FirstDayOfWeekFromTheLocaleWeek)
{
    struct Case {
        unsigned weekStart;
        int firstWeekday, want;
    };
    // The result counts from Monday as 0 to Sunday as 6. Starting from Sunday 19971130, weekday 2
    // is the Monday, so 0, and weekday 7 is the Saturday, so 5. The last three rows are the bad
    // values: a week start of 0 and weekdays outside 1 to 7.
    const Case cases[] = {{19971130, 1, 6}, {19971130, 2, 0}, {19971201, 1, 0}, {19971201, 7, 6},
                          {19971130, 7, 5}, {0, 1, 0},        {19971130, 0, 0}, {19971130, 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TFormatSettings::FirstDayOfWeekFrom(c.weekStart, c.firstWeekday), c.want) << c.weekStart << " " << c.firstWeekday;
    EXPECT_EQ(TFormatSettings::Invariant().FirstDayOfWeek, 6);
}

// The first day of the week read from real locales: compiled into a folder of their own (LOCPATH)
// when the system's locale sources are there. A Monday-first and a Sunday-first locale. The
// locales are opened in a child process, so LOCPATH and LC_ALL change only there.
TEST(FormatSettingsFromEnvironment, FirstDayOfWeekReadFromCompiledLocales)
{
    if (std::system("command -v localedef > /dev/null 2>&1") != 0 ||
        std::system("test -f /usr/share/i18n/locales/de_DE -a -f /usr/share/i18n/locales/en_US") != 0)
        GTEST_SKIP() << "localedef or the locale sources are not installed";
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/tv_locales_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const struct {
        const char* name;
        int firstDay;
        const char* march;
    } cases[] = {{"de_DE", 0, "M\xC3\xA4rz"}, {"en_US", 6, "March"}};
    for (const auto& c : cases) {
        // The folder's name must equal the value LC_ALL gets below, since the locale is looked up
        // under that name in LOCPATH.
        const std::string target = std::string(folder) + "/" + c.name + ".UTF-8";
        const std::string command = std::string("localedef -i ") + c.name + " -f UTF-8 " + target + " > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef could not compile " << c.name;
    }
    // Called only in the child process. Differences are printed to stderr and folded into one
    // result, because the exit code is what the parent checks.
    const auto readAll = [&] {
        setenv("LOCPATH", folder, 1);
        bool same = true;
        for (const auto& c : cases) {
            setenv("LC_ALL", (std::string(c.name) + ".UTF-8").c_str(), 1);
            const TFormatSettings fs = TFormatSettings::FromEnvironment();
            // The invariant settings also have first day 6 and "March", so the German row is the
            // one that shows the locale was really loaded and not replaced by them.
            if (fs.FirstDayOfWeek != c.firstDay || fs.LongMonthNames[2] != c.march) {
                std::fprintf(stderr, "%s: first day %d, March as %s\n", c.name, fs.FirstDayOfWeek,
                             fs.LongMonthNames[2].c_str());
                same = false;
            }
        }
        return same;
    };
    // _exit ends the child at once, without running the exit handlers and static destructors it
    // inherited from the test program.
    EXPECT_EXIT(_exit(readAll() ? 0 : 1), ::testing::ExitedWithCode(0), "");
    [[maybe_unused]] const int removed = std::system((std::string("rm -rf ") + folder).c_str());
}
