// Dates and times read back from text, in the order and with the separators of the settings.
#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/DateTimeParse.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Starts from the invariant settings, so month names and the rest do not depend on the machine's
// locale.
TFormatSettings ShortDateSettings(const char* shortDate, char dateSep)
{
    TFormatSettings fs = TFormatSettings::Invariant();
    fs.ShortDateFormat = shortDate;
    fs.DateSeparator = dateSep;
    fs.TimeSeparator = ':';
    return fs;
}

}  // namespace

TEST(DateTimeParse, DatesFollowTheShortDateOrder)
{
    // The last row has blanks around the text and a three-digit year, which is taken as it stands:
    // year 100, not 2000 or 1900.
    const struct {
        const char* format;
        char sep;
        const char* text;
        Word y, m, d;
    } cases[] = {
        {"m/d/yyyy", '/', "12/11/2026", 2026, 12, 11}, {"dd.mm.yyyy", '.', "11.12.2026", 2026, 12, 11},
        {"yyyy-mm-dd", '-', "2026-12-11", 2026, 12, 11}, {"dd-mmm-yyyy", '-', "11-Dec-2026", 2026, 12, 11},
        {"d/m/yyyy", '/', " 1/2/100 ", 100, 2, 1},
    };
    for (const auto& c : cases) {
        TDateTime value = 0;
        ASSERT_TRUE(TryStrToDate(c.text, value, ShortDateSettings(c.format, c.sep))) << c.text;
        EXPECT_EQ(value, EncodeDate(c.y, c.m, c.d)) << c.text;
    }
    // Round trip through the settings' own date text.
    const TFormatSettings fs = ShortDateSettings("dd/mm/yyyy", '.');
    TDateTime back = 0;
    ASSERT_TRUE(TryStrToDate(DateToStr(EncodeDate(1999, 7, 31), fs), back, fs));
    EXPECT_EQ(back, EncodeDate(1999, 7, 31));
}

TEST(DateTimeParse, TimesWithSecondsFractionsAndHalves)
{
    const TFormatSettings fs = ShortDateSettings("m/d/yyyy", '/');
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"06:00:00", 0.25}, {"6:00", 0.25}, {"18:00", 0.75}, {"12:00 AM", 0}, {"6:00 pm", 0.75},
        {"00:00:01.5", 1.5 / 86400}, {"23:59:59", 86399.0 / 86400},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that "12:00 AM" really stores 0 and does not merely leave the
        // variable alone.
        TDateTime value = -1;
        ASSERT_TRUE(TryStrToTime(c.text, value, fs)) << c.text;
        EXPECT_NEAR(value, c.expected, 1e-9) << c.text;
    }
    // These cover an hour past 23, a minute past 59, a fourth part, an hour past 12 with a half of
    // the day, a missing minute and text left over at the end.
    for (const char* bad : {"", "24:00", "10:60", "1:2:3:4", "13:00 PM", "ab", "6:", "6:00x"}) {
        TDateTime value = 0;
        EXPECT_FALSE(TryStrToTime(bad, value, fs)) << bad;
    }
}

TEST(DateTimeParse, DateAndTimeTogetherAndErrors)
{
    // The functions called without settings read the global FormatSettings, so it is replaced for
    // this test and put back at the end for the tests that follow.
    const TFormatSettings saved = FormatSettings;
    FormatSettings = ShortDateSettings("dd/mm/yyyy", '/');
    EXPECT_EQ(StrToDateTime("02/01/2000 06:00:00"), EncodeDate(2000, 1, 2) + 0.25);
    EXPECT_EQ(StrToDateTime("02/01/2000"), EncodeDate(2000, 1, 2));
    EXPECT_EQ(StrToDateTime("06:00"), 0.25);
    // Before 1899-12-30 the time of day still counts forwards.
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00"), -1.25);
    // A time is no date, a month 13 none either.
    TDateTime value = 0;
    EXPECT_FALSE(TryStrToDate("01:02:03", value));
    // The order is day, month, year here, so 13 is the month.
    EXPECT_FALSE(TryStrToDate("01/13/2000", value));
    // The three readers share a signature, so one loop can check that each names its own kind of
    // value in the error.
    const struct {
        TDateTime (*read)(const String&);
        const char* message;
    } errors[] = {{&StrToDate, "'x' is not a valid date"},
                  {&StrToTime, "'x' is not a valid time"},
                  {&StrToDateTime, "'x' is not a valid date and time"}};
    for (const auto& e : errors) {
        try {
            e.read("x");
            ADD_FAILURE() << e.message;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), e.message);
        }
    }
    FormatSettings = saved;
}
