// Rounding, conversions and number formatting cases the program's labels and readouts rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FloatFormat_p.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/MathUtils.h"
#include "tests/platform/rtl/TableSupport.h"

using rtltest::Settings;

TEST(Round, HalfToEven)
{
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Anything past the tie,
    // however little, goes to the nearer integer. The long double rows fail if the value passes
    // through a double on the way.
    const struct {
        Extended value;
        Int64 expected;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-2.5, -2},
                 {-0.5, 0},
                 {3.5, 4},
                 {2.4999999, 2},
                 {-1.5, -2},
                 {1e15 + 0.5, 1000000000000000},
                 {2.5L + 0x1p-60L, 3},  // just past a half, finer than a double holds
                 {-2.5L - 0x1p-60L, -3},
                 {4503599627370495.5L, 4503599627370496LL},  // 2^52 - 0.5
                 {4503599627370497.5L, 4503599627370498LL},  // beyond a double's halves
                 {9007199254740993.0L, 9007199254740993LL},  // 2^53 + 1: no double holds it
                 {-9007199254740993.0L, -9007199254740993LL},
                 {-9223372036854775807.0L, -9223372036854775807LL}};
    // The message prints the value as a double, so a row such as 2.5 + 2^-60 shows there as plain
    // 2.5.
    for (const auto& c : cases) EXPECT_EQ(Round(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(Round, OutOfRangeRaisesInvalidOp)
{
    // The first value is 2^63, one more than the largest Int64. The second is the nearest double
    // below -2^63. Infinity and NaN have no integer at all, so they raise as well.
    for (Extended v : {9223372036854775808.0L, -9223372036854777856.0L, 1e300L,
                       static_cast<Extended>(std::numeric_limits<double>::infinity()),
                       static_cast<Extended>(std::numeric_limits<double>::quiet_NaN())}) {
        EXPECT_THROW(Round(v), EInvalidOp) << static_cast<double>(v);
        EXPECT_THROW(Trunc(v), EInvalidOp) << static_cast<double>(v);
    }
    // The range is not symmetric: -2^63 itself still fits, although 2^63 does not.
    EXPECT_EQ(Round(-9223372036854775808.0L), std::numeric_limits<Int64>::min());
    // Ceil and Floor return a 32-bit integer, so 3e9 is already out of range although Trunc could
    // hold it.
    EXPECT_THROW(Ceil(3e9), EInvalidOp);
    EXPECT_THROW(Floor(-3e9), EInvalidOp);
}

// The pixel form rounds as Round does but never raises: a drawing must not stop on one bad value.
TEST(Round, PixelFormHalvesToEvenAndClampsWhatRoundRefuses)
{
    constexpr int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    // Ties follow the even rule up to the edge, as 2147483646.5 shows. Beyond the range the result
    // sticks at the nearest limit, and NaN, which has no nearer side, becomes 0.
    const struct {
        double value;
        int expected;
    } cases[] = {{0.5, 0},       {1.5, 2},           {2.5, 2},      {-2.5, -2},      {-3.5, -4},
                 {62.5, 62},     {2.4999999, 2},     {2147483646.5, 2147483646},
                 {2147483647.4, most},               {3e9, most},   {1e300, most},   {inf, most},
                 {-2147483648.4, least},             {-3e9, least}, {-inf, least},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(MathHelpers, TruncFracIntCeilFloor)
{
    // Negative inputs tell these apart: Trunc and Ceil take -2.7 and -2.5 to -2, while Floor takes
    // -2.5 to -3.
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
    // Frac keeps the sign of its argument, so Int and Frac add up to the value again: -2.0 + -0.75
    // = -2.75.
    EXPECT_DOUBLE_EQ(static_cast<double>(Frac(-2.75)), -0.75);
    EXPECT_DOUBLE_EQ(static_cast<double>(Int(-2.75)), -2.0);
    EXPECT_EQ(Ceil(-2.5), -2);
    EXPECT_EQ(Ceil(2.0000001), 3);
    EXPECT_EQ(Floor(-2.5), -3);
    EXPECT_EQ(Floor(2.9999), 2);
}

TEST(MathHelpers, MulDivRoundsAndReportsFailure)
{
    // Halves go away from zero here, unlike in Round: 10*1/4 is 2.5 and gives 3, and -2.5 gives
    // -3. A zero divisor or a result too large for an int gives -1. The product itself may exceed
    // an int: 2000000000*3/3 still comes out right.
    const struct {
        int a, b, c, expected;
    } cases[] = {{10, 3, 4, 8},
                 {10, 1, 4, 3},
                 {-10, 1, 4, -3},
                 {5, 1, 2, 3},
                 {-5, 1, 2, -3},
                 {7, 1, -2, -4},
                 {1, 1, 3, 0},
                 {2, 1, 3, 1},
                 {1, 2, 0, -1},
                 {2000000000, 2, 1, -1},
                 {2000000000, 3, 3, 2000000000}};
    for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(MathHelpers, PowersAndLogs)
{
    // These results are exact, so they are compared with plain equality. A negative exponent gives
    // the reciprocal: 2^-2 is 0.25.
    EXPECT_EQ(IntPower(2, 10), 1024);
    EXPECT_EQ(IntPower(2, -2), 0.25);
    EXPECT_EQ(IntPower(-3, 3), -27);
    EXPECT_EQ(Power(10, 3), 1000);
    EXPECT_EQ(Power(0, 2), 0);
    EXPECT_EQ(Power(5, 0), 1);
    // Roots and logarithms are rounded on the way, so they are only required to be close.
    EXPECT_NEAR(static_cast<double>(Power(2, 0.5)), std::sqrt(2.0), 1e-15);
    EXPECT_NEAR(static_cast<double>(Log10(1000)), 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(Ln(std::exp(2.0))), 2, 1e-15);
}

TEST(MathHelpers, SameValueAndIsZero)
{
    // In binary, 0.1 + 0.2 differs from 0.3 in the last bit, which the default tolerance absorbs.
    // A third argument replaces that tolerance: 1.0 and 1.05 are the same within 0.1.
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameValue(1.0, 1.0001));
    EXPECT_TRUE(SameValue(1.0, 1.05, 0.1));
    // The default tolerance around zero lies between 1e-13 and 1e-11.
    EXPECT_TRUE(IsZero(1e-13));
    EXPECT_FALSE(IsZero(1e-11));
    EXPECT_TRUE(IsZero(0.05, 0.1));
    EXPECT_EQ(Sign(-3.0), -1);
    EXPECT_EQ(Sign(0.0), 0);
    EXPECT_EQ(Sign(static_cast<Int64>(7)), 1);
}

TEST(Extended80, KnownEncodings)
{
    const struct {
        double value;
        Byte bytes[10];
    } cases[] = {
        {1.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {-2.0, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0.1, {0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}},
        {std::numeric_limits<double>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
    };
    // Each row is checked both ways: the value must encode to exactly these ten bytes, and the
    // same bytes must decode to the value.
    for (const auto& c : cases) {
        Byte out[10];
        DoubleToExtended80(c.value, out);
        EXPECT_EQ(0, std::memcmp(out, c.bytes, 10)) << c.value;
        EXPECT_EQ(Extended80ToDouble(c.bytes), c.value) << c.value;
    }
}

TEST(Extended80, RoundTripsDoubles)
{
    // The list includes the largest double, the smallest normal one and the smallest subnormal.
    // The 80-bit format is wider than a double in both precision and range, so nothing may be lost
    // and equality is exact.
    for (double v :
         {3.141592653589793, -1e-300, 1.7976931348623157e308, 4.9e-324, 2.2250738585072014e-308, 123456.789}) {
        Byte bytes[10];
        DoubleToExtended80(v, bytes);
        EXPECT_EQ(Extended80ToDouble(bytes), v) << v;
    }
    // NaN never equals itself, so it cannot go through the comparison in the loop above.
    Byte nan[10];
    DoubleToExtended80(std::numeric_limits<double>::quiet_NaN(), nan);
    EXPECT_TRUE(std::isnan(Extended80ToDouble(nan)));
}

TEST(Extended80, ReadsValuesOutsideDoubleRange)
{
    // 2^-16400 is below the smallest double: zero. 2^+2000 is above the largest: infinity.
    const Byte tiny[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x0F, 0x00};
    const Byte huge[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xCF, 0x46};
    // Decoding does not raise on values a double cannot hold. It settles on zero or infinity.
    EXPECT_EQ(Extended80ToDouble(tiny), 0.0);
    EXPECT_TRUE(std::isinf(Extended80ToDouble(huge)));
    // 1 + 2^-63 (the 80-bit format's last bit) rounds to 1.0.
    const Byte nearOne[10] = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    // Doubles just above 1 are 2^-52 apart, so 2^-63 is far less than half a step and is rounded
    // away.
    EXPECT_EQ(Extended80ToDouble(nearOne), 1.0);
}

TEST(StrToFloat, SyntaxAndMessages)
{
    const TFormatSettings dot = Settings(".");
    EXPECT_EQ(StrToFloat(" 1.5 ", dot), 1.5L);
    EXPECT_EQ(StrToFloat("\t-2.25\r\n", dot), -2.25L);
    EXPECT_EQ(StrToFloat("1E3", dot), 1000.0L);
    // The settings decide the separator: "1,5" is valid here and is refused below, where the dot
    // is in force.
    EXPECT_EQ(StrToFloat("1,5", Settings(",")), 1.5L);
    // C's strtod would take "inf", "nan" and "0x10" and would stop quietly at the "x" of "1.5x".
    // Here the whole text must be a plain decimal number, apart from blanks around it.
    for (const char* bad :
         {"1e", "inf", "INF", "nan", "0x10", "1,5", "", "1.5x", "+", "1e+", "--1", "1 000", "Infinity"}) {
        double v = 0;
        EXPECT_FALSE(TryStrToFloat(bad, v, dot)) << bad;
    }
    try {
        StrToFloat("1e", dot);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'1e' is not a valid floating point value");
    }
    // The Def form returns the given value instead of raising.
    EXPECT_EQ(StrToFloatDef("abc", 7.5, dot), 7.5L);
    Extended big = 0;
    // An Extended may be able to hold 1e400, but the limit is that of a double whichever type
    // receives the result.
    EXPECT_FALSE(TryStrToFloat("1e400", big, dot));                  // beyond any double
    EXPECT_TRUE(TryStrToFloat("1.7976931348623158e308", big, dot));  // rounds to the largest double
    // The border lies half a step above the largest double. The text ending in 158 is below it and
    // rounds down, while the one ending in 159 is above it and is refused.
    EXPECT_FALSE(TryStrToFloat("1.7976931348623159e308", big, dot));
    EXPECT_TRUE(TryStrToFloat("1e-400", big, dot));  // underflow is not an error
}

TEST(StrToFloat, DoubleResultIsRoundedOnce)
{
    double v = 0;
    ASSERT_TRUE(TryStrToFloat("0.1", v, Settings(".")));
    EXPECT_EQ(v, 0.1);
    // Halfway between two doubles in decimal: a double rounding via long double would go wrong.
    ASSERT_TRUE(TryStrToFloat("9007199254740993", v, Settings(".")));
    EXPECT_EQ(v, 9007199254740992.0);
    // A number this small is subnormal and keeps fewer significant bits, so it has to be rounded
    // at a coarser place than usual.
    ASSERT_TRUE(TryStrToFloat("1e-320", v, Settings(".")));
    EXPECT_EQ(v, 1e-320);
}

TEST(StrToInt, AcceptsAndRejects)
{
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-0x10"), -16);
    // Hexadecimal digits fill the bits of the result type: $FFFFFFFF sets all 32 bits and reads as
    // -1, while an Int64 has room for it as a positive number.
    EXPECT_EQ(StrToInt("$FFFFFFFF"), -1);
    EXPECT_EQ(StrToInt64("$FFFFFFFF"), 4294967295LL);
    // One bad character spoils the whole text. The leading 12 is not used.
    EXPECT_EQ(StrToIntDef("12a", -5), -5);
    try {
        // This is 2^31, one past the largest int. Decimal text does not wrap as the hexadecimal
        // form does.
        StrToInt("2147483648");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2147483648' is not a valid integer value");
    }
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
}

TEST(FormatFloat, PicturesOfTheProgram)
{
    const TFormatSettings dot = Settings(".");
    // A "0" always prints a digit and a "#" only a needed one, so 42 in "0000" is 0042 and 0 in
    // "#" is empty. Halves go away from zero: 2.5 gives 3. Sections apply to positive, negative
    // and zero values. A negative section brings its own marks, so -3.25 shows as (3.3), while an
    // empty one falls back to the first with a minus. Negative zero uses the zero section. "%" is
    // plain text and does not multiply by 100.
    const struct {
        const char* picture;
        double value;
        const char* expected;
    } cases[] = {
        {"##0.0#", 12.345, "12.35"},
        {"##0.0#", -0.5, "-0.5"},
        {"##0.0#", 0, "0.0"},
        {"##0", 2.5, "3"},
        {"##0", -2.5, "-3"},
        {"##0", 0.4, "0"},
        {"0e-0", 1234, "1e3"},
        {"0e-0", 0.00012, "1e-4"},
        {"#,##0.###", 1234567.8916, "1,234,567.892"},
        {"##0.## %", 45.5, "45.5 %"},
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},
        {"0.00", 1e-9, "0.00"},
        {"0.0;-0.0;zero", 0, "zero"},
        {"0.0;(0.0);-", -3.25, "(3.3)"},
        {"0.0;(0.0);-", -0.0, "-"},
        {"0.00;;z", -1.5, "-1.50"},
        {"0%", 0.5, "1%"},
        {"00.000E+00", 1234.5, "12.345E+02"},
        {"#", 0, ""},
        {"\"deg \"0.0", 1.25, "deg 1.3"},
        {"0.0 'm;s'", 2, "2.0 m;s"},
        {"0000", 42, "0042"},
        {"#,##0", -1234567, "-1,234,567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.picture, c.value, dot), c.expected) << c.picture << " " << c.value;
    // The point and comma in a picture only mark positions. The characters printed come from the
    // settings, where a decimal comma goes with a point between thousands.
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5, Settings(",")), "1.234,50");
    // Values that are not finite ignore the picture.
    EXPECT_EQ(FormatFloat("0.0", std::numeric_limits<double>::infinity(), dot), "INF");
    EXPECT_EQ(FormatFloat("0.0", -std::numeric_limits<double>::infinity(), dot), "-INF");
    EXPECT_EQ(FormatFloat("0.0", std::numeric_limits<double>::quiet_NaN(), dot), "NAN");
}

TEST(FloatToStr, GeneralFormat)
{
    const TFormatSettings dot = Settings(".");
    // Fifteen significant digits are kept, so the error in the last bit of 0.1 + 0.2 disappears.
    EXPECT_EQ(FloatToStr(0.1 + 0.2, dot), "0.3");
    EXPECT_EQ(FloatToStr(1.0 / 3, dot), "0.333333333333333");
    // 1e15 needs 16 digits before the point, one more than the precision, so it switches to an
    // exponent. The 15-digit number below still prints in full.
    EXPECT_EQ(FloatToStr(1e15, dot), "1E15");
    EXPECT_EQ(FloatToStr(123456789012345.0, dot), "123456789012345");
    EXPECT_EQ(FloatToStr(-1.5e-7, dot), "-1.5E-7");
    EXPECT_EQ(FloatToStr(2.5, Settings(",")), "2,5");
    // Fixed format never switches to an exponent: all 309 digits before the point are written,
    // whatever the precision.
    EXPECT_EQ(FloatToStrF(1.7976931348623157e308, ffFixed, 15, 0, dot).size(), 309u);
    // A negative value that rounds to zero loses its minus sign.
    EXPECT_EQ(FloatToStrF(-0.004, ffFixed, 15, 2, dot), "0.00");
}

TEST(Format, CommaDecimalSeparatorAndErrors)
{
    const TFormatSettings comma = Settings(",");
    EXPECT_EQ(Format("%.2f", {3.14159}, comma), "3,14");
    EXPECT_EQ(Format("%.2f", {2.5}, comma), "2,50");
    // Format also takes halves away from zero, so 0.5 prints as 1 where Round would return 0.
    EXPECT_EQ(Format("%.0f", {0.5}, comma), "1");
    EXPECT_EQ(Format("%d items at %.1f%%", {3, 12.25}, comma), "3 items at 12,3%");
    EXPECT_EQ(Format("%s/%s", {String("a"), "b"}), "a/b");
    // The precision counts bytes. The accented letter takes two, so 2 keeps that letter alone and
    // 3 adds the t.
    EXPECT_EQ(Format("[%.2s]", {"\xC3\xA9t\xC3\xA9"}), "[\xC3\xA9]");  // no half characters
    EXPECT_EQ(Format("[%.3s]", {"\xC3\xA9t\xC3\xA9"}), "[\xC3\xA9t]");
    EXPECT_EQ(Format("%d", {static_cast<Int64>(-9000000000)}), "-9000000000");
    EXPECT_EQ(Format("%u", {std::uint64_t(18446744073709551615ULL)}), "18446744073709551615");
    // A pointer is padded with zeros to 16 hexadecimal digits.
    EXPECT_EQ(Format("%p", {reinterpret_cast<const void*>(std::uintptr_t(0xABCD))}), "000000000000ABCD");
    // Every format gets the single argument 1.5. Some ask for another type, one runs out of
    // arguments, "%q" has no known type letter, and the rest end before reaching one.
    for (const char* bad : {"%d", "%s", "%.2f %d", "%", "%5", "%q", "%-"}) {
        try {
            Format(bad, {1.5});
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), String("Format '") + bad + "' invalid or incompatible with argument");
        }
    }
    EXPECT_THROW(Format("%d %d", {1}), EConvertError);
    // The star takes the width from the argument list, so the first argument must be an integer
    // and a string is refused.
    EXPECT_THROW(Format("%*d", {String("x"), 1}), EConvertError);
}

namespace {
std::string DigitsText(const rtl_detail::DecimalDigits& v)
{
    // The length is passed explicitly because n alone says how many characters of d count.
    return std::string(v.d, static_cast<std::size_t>(v.n)) + "e" + std::to_string(v.exp);
}
bool SameDigits(const rtl_detail::DecimalDigits& a, const rtl_detail::DecimalDigits& b)
{
    // Characters beyond n are leftovers, so only the first n are compared, along with the count
    // and the exponent.
    return a.n == b.n && a.exp == b.exp && std::memcmp(a.d, b.d, static_cast<std::size_t>(a.n)) == 0;
}
}  // namespace

// The formatters take a double's shortest digits where they round as its exact digits do; a
// difference shows on values at and beside the ties of every length, and on random bit patterns.
TEST(FloatDigits, ShortestDigitsRoundAsTheExactDigits)
{
    using namespace rtl_detail;
    std::vector<double> values;
    // A fixed seed gives the same values on every run, so a failure can be repeated. It must not
    // be zero, since the shifts and xors below would then return zero forever.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 4000; ++i) {
        double d;
        const std::uint64_t bits = next();
        // Random bits read as a double reach every range of exponents. Infinities and NaN are left
        // out, because they have no digits.
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
    }
    // Decimals of 1 to 17 digits ending in 5 (a tie one digit shorter), their neighbours, and
    // readings of two decimals.
    for (int digits = 1; digits <= 17; ++digits)
        for (int i = 0; i < 100; ++i) {
            // The first digit is 1 to 9, so the text has its full length. With digits = 3 one
            // random digit and a 5 follow, as in 475. With digits = 1 the first digit stands
            // alone.
            std::string text = std::to_string(next() % 9 + 1);
            for (int k = 1; k < digits - 1; ++k) text += static_cast<char>('0' + next() % 10);
            if (digits > 1) text += '5';
            // The exponent runs from -20 to 19.
            text += "e" + std::to_string(static_cast<int>(next() % 40) - 20);
            const double d = std::strtod(text.c_str(), nullptr);
            // The doubles just below and above a tie must round to different sides, which is where
            // shortened digits could mislead. The negated value checks that the sign leaves the
            // digits alone.
            values.insert(values.end(), {d, std::nextafter(d, 0.0), std::nextafter(d, 1e300), -d});
        }
    for (int i = -100000; i <= 100000; i += 37) values.push_back(i / 100.0);
    values.insert(values.end(), {0.1, 0.3, 1e23, 9.5e-5, 2.5, 0.15, 1.005, 4503599627370497.0,
                                 std::numeric_limits<double>::min(), std::numeric_limits<double>::max()});
    for (const double d : values)
        for (int keep = -2; keep <= 18; ++keep)
            for (const bool keepExponent : {false, true}) {
                // The callback says how many digits to keep, here the same number for any value.
                // The range from -2 to 18 covers keeping none, or fewer than none, as well as more
                // than the 17 a double needs.
                const DecimalDigits fast = RoundedDigits(d, [&](const DecimalDigits&) { return keep; }, keepExponent);
                // The reference takes the slow way: all exact digits first, then one rounding.
                DecimalDigits exact = Decompose(d);
                RoundDigits(exact, keep, keepExponent);
                // The first difference ends the test, since a single mistake could otherwise fail
                // for thousands of values. Hexfloat shows the value exactly.
                ASSERT_TRUE(SameDigits(fast, exact))
                    << DigitsText(fast) << " against " << DigitsText(exact) << " for " << std::hexfloat << d << " keeping " << keep << (keepExponent ? " with exponent" : "");
            }
    // Fixed decimals: how many digits are kept follows the exponent.
    for (const double d : values)
        for (int decimals = 0; decimals <= 6; ++decimals) {
            // The exponent counts the digits before the point, so 12.345 with two decimals keeps 2
            // + 2 = 4 digits. The callback receives the digits because their exponent is not known
            // beforehand.
            const DecimalDigits fast =
                RoundedDigits(d, [&](const DecimalDigits& v) { return v.exp + decimals; });
            DecimalDigits exact = Decompose(d);
            // The reference uses its own exponent, so a disagreement about the exponent shows up
            // as well.
            RoundDigits(exact, exact.exp + decimals);
            ASSERT_TRUE(SameDigits(fast, exact))
                << DigitsText(fast) << " against " << DigitsText(exact) << " for " << std::hexfloat << d << " with " << decimals << " decimals";
        }
}
