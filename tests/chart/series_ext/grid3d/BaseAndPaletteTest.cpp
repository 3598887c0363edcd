// The 3-D series base (Z values, pictures, the depth view) and the palette colouring: range
// colours, the six palette styles, the palette legend, palette files and the stored palette.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "chart/core/ChartAxis.h"
#include "chart/core/Legend.h"
#include "chart/series_ext/grid3d/SurfaceSeries.h"
#include "platform/classes/Filer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/grid3d/Grid3DFixtures.h"
#include "tests/chart/support/RgbColor.h"
#include "tests/support/Python.h"
#include "tests/support/TempName.h"

namespace {

using testsupport::Rgb;

// Checks the series base with its Z list and the colouring built on it, using small TSurfaceSeries
// whose results can be worked out by hand. Base3D covers inserting points, loading a picture, the
// depth axis and the viewing direction. Palette3D mostly starts from RangeSeries, with Y running
// from 0 to 10, and then asks for colours, palette entries or legend texts without drawing. Its
// last tests send palettes through a text file and a component stream and compare them after
// reading. Those that change the global FormatSettings keep a copy and put it back.
class Base3D : public Grid3DSuite {};
class Palette3D : public Grid3DSuite {};

TEST_F(Base3D, NewSeriesKeepsInsertionOrderAndNamesItsZList)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    EXPECT_EQ(s.TimesZOrder(), 3);
    EXPECT_EQ(s.ZValues()->Name(), "Z");
    // X goes in as 5 and then 1. Reading 5 back at index 0 shows that the points are not sorted by
    // X, so index 1 means the second point in the Z list too.
    s.InsertXYZ(5, 1, 2);
    s.InsertXYZ(1, 2, 3);
    EXPECT_DOUBLE_EQ(s.XValues()->ValueAt(0), 5);
    EXPECT_DOUBLE_EQ(s.ZValues()->ValueAt(1), 3);
    EXPECT_EQ(c.chart.DepthAxis()->IsDepthAxis(), true);
    EXPECT_EQ(s.GetAxisValueList(c.chart.DepthAxis()), s.ZValues());
    EXPECT_TRUE(s.IsBoundToAxis(c.chart.DepthAxis()));
}

// The depth axis of a chart with a 3-D series shows the Z values (100 to 300, where no other axis
// has values), not the series' title.
TEST_F(Base3D, DepthAxisLabelsTheZValues)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    s.SetTitle("Heights");
    for (const double z : {100.0, 200.0, 300.0})
        for (const double x : {1.0, 2.0}) s.InsertXYZ(x, x / 10, z);
    c.chart.DepthAxis()->SetVisible(true);
    // The legend could write the series title or its values itself, which would upset both
    // searches below.
    c.chart.Legend()->SetVisible(false);
    c.Frame();
    std::string texts;
    // Collects every logged call with "Text" in its name, whichever text routine drew it, and
    // doubles as the message on failure. The quotes in the searches make sure that the whole label
    // matches.
    for (const std::string& line : c.canvas->Log())
        if (line.find("Text") != std::string::npos) texts += line + "\n";
    EXPECT_NE(texts.find("\"200\""), std::string::npos) << texts;
    EXPECT_EQ(texts.find("\"Heights\""), std::string::npos) << texts;
}

TEST_F(Base3D, RefusedInsertAddsToNoList)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    // A handler that returns false refuses the point. InsertXYZ must then return -1 and leave Z
    // alone, or the Z list would grow longer than X and Y.
    s.SetOnBeforeAdd(TSeriesOnBeforeAdd([](TChartSeries*) { return false; }));
    EXPECT_EQ(s.InsertXYZ(1, 2, 3), -1);
    EXPECT_EQ(s.ZValues()->Count(), 0);
}

TEST_F(Base3D, PictureGivesOnePointPerPixelColumnByColumn)
{
    TGridChart c;
    auto& s = c.Add<TSurfaceSeries>();
    TBitmap picture(2, 3, pf24bit);
    // Indexed as [x][y], in the same order in which the points are expected: down the first
    // column, then down the second.
    const TColor colors[2][3] = {{clRed, clBlue, clBlack}, {clWhite, Rgb(1, 2, 3), clRed}};
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) picture.Canvas()->SetPixels(x, y, colors[x][y]);
    struct Case {
        bool negative;
        double sign;
    };
    for (const Case k : {Case{false, 1}, Case{true, -1}}) {
        SCOPED_TRACE(k.negative);
        // Both passes load into the same series, so the count of 6 on the second pass also shows
        // that loading replaces the earlier points.
        LoadSeriesFromPicture(s, picture, k.negative);
        ASSERT_EQ(s.Count(), 6);
        for (int i = 0; i < 6; ++i) {
            // Each column has 3 pixels, so point 4 is x = 1, z = 1. That pixel is Rgb(1, 2, 3),
            // and its Y is 1 + 2 * 256 + 3 * 65536 = 197121, since a TColor keeps red in the
            // lowest byte. For the same reason red gives 255 and blue 16711680.
            const int x = i / 3, z = i % 3;
            EXPECT_DOUBLE_EQ(s.ZValues()->ValueAt(i), z) << i;
            EXPECT_DOUBLE_EQ(s.YValues()->ValueAt(i), k.sign * static_cast<int>(colors[x][z])) << i;
        }
        EXPECT_DOUBLE_EQ(s.YValues()->ValueAt(0), 255 * k.sign);
        EXPECT_DOUBLE_EQ(s.YValues()->ValueAt(1), 16711680 * k.sign);
    }
}

TEST_F(Base3D, DepthViewReversesBetween90And270)
{
    // The view is reversed strictly between 90 and 270 degrees, the two limits excluded, and an
    // inverted depth axis flips the answer at every angle.
    struct Case {
        int rotation;
        bool inverted, reversed;
    };
    for (const Case k : {Case{90, false, false}, Case{91, false, true}, Case{269, false, true}, Case{270, false, false},
                         Case{90, true, true}, Case{91, true, false}, Case{269, true, false}, Case{270, true, true}}) {
        SCOPED_TRACE(testing::Message() << k.rotation << (k.inverted ? " inverted" : ""));
        TGridChart c;
        auto& s = c.Add<TSurfaceSeries>();
        c.Rotate(k.rotation);
        c.chart.DepthAxis()->SetInverted(k.inverted);
        EXPECT_EQ(IsDepthViewReversed(s), k.reversed);
    }
}

// Y 0..10 on one row.
TSurfaceSeries& RangeSeries(TGridChart& c)
{
    auto& s = c.Add<TSurfaceSeries>();
    for (int i = 0; i <= 10; ++i) s.InsertXYZ(i, i, 1);
    // Brings the range up to date with the points just added, because the tests ask for colours
    // without drawing a frame first.
    s.UpdateRangeScale();
    return s;
}

TEST_F(Palette3D, RangeColoursSpanTheYValuesAndClamp)
{
    TGridChart c;
    auto& s = RangeSeries(c);
    // The colour runs from white at 0 to Rgb(0, 0, 128) at 10. At 5, red and green are halfway
    // from 255 to 0, 127.5, and blue is halfway from 255 to 128, 191.5; both lose their fraction.
    // Values outside 0 to 10 take the nearer end colour.
    struct Case {
        double value;
        TColor color;
    };
    for (const Case k : {Case{0, clWhite}, Case{5, Rgb(127, 127, 191)}, Case{10, Rgb(0, 0, 128)}, Case{-1, clWhite},
                         Case{11, Rgb(0, 0, 128)}}) {
        SCOPED_TRACE(k.value);
        EXPECT_EQ(s.ColorOfValue(k.value), k.color);
    }
    // Once a middle colour is set, a fraction of one half gives exactly that colour and no longer
    // the blend of the two ends.
    s.SetMidColor(clRed);
    EXPECT_EQ(s.RangeColorOfFraction(0.5), clRed);
    // Without points there is no range to place a value in, and the answer falls back to the end
    // colour.
    s.RemoveAllPoints();
    s.UpdateRangeScale();
    EXPECT_EQ(s.ColorOfValue(3), s.EndColor()) << "no points";
}

TEST_F(Palette3D, PaletteValueTakesTheFirstBoundNotBelowIt)
{
    TGridChart c;
    auto& s = RangeSeries(c);
    // Range colouring is switched off and the palette on, so ColorOfValue takes its answer from
    // the entries.
    s.SetUseColorRange(false);
    s.SetUsePalette(true);
    s.ClearPalette();
    // The entries are added out of order on purpose, since the lookup must see them as 10, 20, 30.
    // A bound belongs to its own entry, so 10 is red while 10.5 moves on to blue. Above the last
    // bound, 31 keeps the last colour, and -5 gets the first.
    s.AddCustomPaletteEntry(clGreen, 30);
    s.AddCustomPaletteEntry(clRed, 10);
    s.AddCustomPaletteEntry(clBlue, 20);
    for (const auto& [value, color] : {std::pair{10.0, clRed}, {10.5, clBlue}, {31.0, clGreen}, {-5.0, clRed}})
        EXPECT_EQ(s.ColorOfValue(value), color) << value;
}

TEST_F(Palette3D, StylesBuildTheirColours)
{
    // The last grey of 32 is 31 * 255 / 32 = 247, so the scale stops short of white. Rainbow entry
    // 25 is the table's first colour again, so a palette with more steps than the table starts
    // over, and entry 24 is the one just before that.
    struct Case {
        TZebPaletteStyle style;
        int steps, entry;
        TColor color;
    };
    for (const Case k : {Case{psGrayScale, 32, 0, clBlack}, Case{psGrayScale, 32, 31, Rgb(247, 247, 247)},
                         Case{psInvGray, 32, 0, clWhite}, Case{psPale, 32, 0, Rgb(127, 127, 254)},
                         Case{psPale, 32, 1, Rgb(133, 139, 253)}, Case{psPale, 32, 31, Rgb(253, 139, 0)},
                         Case{psRainbow, 40, 25, RainbowPalette[0]}, Case{psRainbow, 40, 24, Rgb(204, 0, 255)}}) {
        SCOPED_TRACE(testing::Message() << TZebPaletteStyleNames[k.style] << " " << k.entry);
        TGridChart c;
        auto& s = RangeSeries(c);
        s.SetPaletteStyle(k.style);
        s.SetPaletteSteps(k.steps);
        // Stops the case if the size is wrong, because the next line indexes the palette.
        ASSERT_EQ(static_cast<int>(s.Palette().size()), k.steps);
        EXPECT_EQ(s.Palette()[static_cast<size_t>(k.entry)].Color, k.color);
    }
}

TEST_F(Palette3D, OneStepSitsAtTheMinimumAndCustomColoursRepeat)
{
    TGridChart c;
    auto& s = RangeSeries(c);
    // A single step leaves no interval to spread over the range, so its bound is simply the lowest
    // Y, 0.
    s.SetPaletteSteps(1);
    ASSERT_EQ(s.Palette().size(), 1u);
    EXPECT_DOUBLE_EQ(s.Palette()[0].UpToValue, 0);
    s.SetPaletteStyle(psCustom);
    s.ClearPalette();
    // All three are added with the same value, so they have to keep the order in which they were
    // added. With 5 steps the colours repeat, entry 3 being red and entry 4 green, and the bounds
    // are spread anew so that the last one is 10.
    for (const TColor color : {clRed, clGreen, clBlue}) s.AddCustomPaletteEntry(color, 0);
    s.SetPaletteSteps(5);
    ASSERT_EQ(s.Palette().size(), 5u);
    EXPECT_EQ(s.Palette()[3].Color, clRed);
    EXPECT_EQ(s.Palette()[4].Color, clGreen);
    EXPECT_DOUBLE_EQ(s.Palette()[4].UpToValue, 10);
}

TEST_F(Palette3D, LegendShowsEveryNthEntryFromTheTop)
{
    // Item i shows entry steps - 1 - i * every. For 32 steps and every 2 that is 31, 29, down to
    // 1; for 31 steps it is 30 down to 0. Both give 16 items, so an odd number of steps rounds up.
    struct Case {
        int steps, every, items, first, last;
    };
    for (const Case k : {Case{32, 2, 16, 31, 1}, Case{31, 2, 16, 30, 0}, Case{32, 1, 32, 31, 0}}) {
        SCOPED_TRACE(testing::Message() << k.steps << " every " << k.every);
        TGridChart c;
        auto& s = RangeSeries(c);
        s.SetUseColorRange(false);
        s.SetUsePalette(true);
        s.SetPaletteStyle(psGrayScale);
        s.SetPaletteSteps(k.steps);
        s.SetLegendEvery(k.every);
        ASSERT_EQ(s.GetPointCount(), k.items);
        EXPECT_EQ(s.FormatLegendText(0, ltsXValue), std::to_string(k.first));
        EXPECT_EQ(s.FormatLegendText(k.items - 1, ltsXValue), std::to_string(k.last));
        EXPECT_EQ(s.GetLegendColor(0), s.Palette()[static_cast<size_t>(k.first)].Color);
        // One past the last item must give an empty text, since for 32 steps and every 2 it would
        // point at entry -1.
        EXPECT_EQ(s.FormatLegendText(k.items, ltsXValue), "");
    }
}

TEST_F(Palette3D, PaletteFileRoundTripsInEitherLocaleAndABadLineKeepsThePalette)
{
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        // FormatSettings is global, so a copy is kept and put back at the end of the pass for the
        // tests that follow.
        const TFormatSettings saved = FormatSettings;
        FormatSettings.DecimalSeparator = separator;
        TGridChart c;
        auto& s = RangeSeries(c);
        s.SetPaletteStyle(psCustom);
        s.ClearPalette();
        // Both values have a fraction, so the decimal separator really appears in the file.
        s.AddCustomPaletteEntry(clRed, 1.5);
        s.AddCustomPaletteEntry(clBlue, 7.25);
        const String file = testsupport::UniqueTempPath("tv_palette", ".txt").string();
        SavePaletteFile(s, file);
        auto& t = c.Add<TSurfaceSeries>();
        t.LoadPaletteFile(file);
        ASSERT_EQ(t.Palette().size(), 2u);
        EXPECT_DOUBLE_EQ(t.Palette()[1].UpToValue, 7.25);
        EXPECT_EQ(t.Palette()[1].Color, clBlue);
        EXPECT_TRUE(t.PaletteByHand());
        {
            // The inner block closes the stream before the file is loaded; otherwise the text
            // could still sit in the buffer.
            std::ofstream bad(file);
            bad << "// Color Up to Value\n255 1.5\n" << static_cast<int>(clBlue) << " x7\n";
        }
        try {
            t.LoadPaletteFile(file);
            ADD_FAILURE() << "a bad line loads";
        } catch (const EConvertError& e) {
            EXPECT_NE(String(e.Message()).find("line 3"), String::npos) << e.Message();
        }
        EXPECT_EQ(t.Palette().size(), 2u) << "the old palette stays";
        {
            std::ofstream dot(file);
            // There is no comment line this time, so the file loads without one. In the comma pass
            // the point is not the locale's separator and must still read as 2.5.
            dot << "255 2.5\n";
        }
        t.LoadPaletteFile(file);
        EXPECT_DOUBLE_EQ(t.Palette()[0].UpToValue, 2.5) << "a point loads in any locale";
        std::remove(file.c_str());
        FormatSettings = saved;
    }
}

// The file holds values as the series formats them, thousands grouped: they read back, also
// where the decimal separator is a comma and a whole thousand ("1.500") reads as a fraction in the
// dotted form; text grouped otherwise stays an error.
TEST_F(Palette3D, PaletteFileValuesOfAThousandAndMoreReadBack)
{
    // The two locales swap their separators, so the same text can mean different numbers: "1.500"
    // is 1500 in the second and 1.5 in the first.
    struct Locale {
        char decimal, thousands;
    };
    for (const Locale locale : {Locale{'.', ','}, Locale{',', '.'}}) {
        SCOPED_TRACE(locale.decimal);
        const TFormatSettings saved = FormatSettings;
        FormatSettings.DecimalSeparator = locale.decimal;
        FormatSettings.ThousandSeparator = locale.thousands;
        TGridChart c;
        auto& s = RangeSeries(c);
        s.SetPaletteStyle(psCustom);
        s.ClearPalette();
        // Listed in ascending order, so that index i still matches after the palette sorts its
        // entries. They cover a negative value, a whole thousand, a thousand with a fraction and a
        // number with two separators, 1,234,567.
        const double values[] = {-2500.0, 1500.0, 1500.25, 1234567.0};
        for (const double value : values) s.AddCustomPaletteEntry(clRed, value);
        const String file = testsupport::UniqueTempPath("tv_palette_large", ".txt").string();
        SavePaletteFile(s, file);
        auto& t = c.Add<TSurfaceSeries>();
        t.LoadPaletteFile(file);
        ASSERT_EQ(t.Palette().size(), std::size(values));
        for (size_t i = 0; i < std::size(values); ++i) EXPECT_DOUBLE_EQ(t.Palette()[i].UpToValue, values[i]);
        // Tried only where the comma groups thousands, because with a decimal comma "1,5" is a
        // proper number. The three texts have a last group that is too short, a middle group of
        // two digits, and no digits before the first comma.
        if (locale.decimal == '.')
            for (const char* bad : {"255 1,5\n", "255 12,34,567\n", "255 ,500\n"}) {
                // The temporary stream closes at the end of this statement, so the text is in the
                // file before it is loaded.
                std::ofstream(file) << bad;
                EXPECT_THROW(t.LoadPaletteFile(file), EConvertError) << bad;
                EXPECT_EQ(t.Palette().size(), std::size(values)) << bad;
            }
        std::remove(file.c_str());
        FormatSettings = saved;
    }
}

TEST_F(Palette3D, CustomPaletteIsStoredAsCountThenValueAndColour)
{
    TGridChart c;
    auto& s = RangeSeries(c);
    s.SetPaletteStyle(psCustom);
    s.ClearPalette();
    s.AddCustomPaletteEntry(clRed, 1.5);
    // Added second but with the lower value, so it is stored first: the palette is written in
    // order of value, not of insertion.
    s.AddCustomPaletteEntry(clBlue, -2);
    TMemoryStream stream;
    WriteComponentToStream(stream, &s);
    const auto* bytes = static_cast<const unsigned char*>(stream.Memory());
    const std::string all(reinterpret_cast<const char*>(bytes), static_cast<size_t>(stream.Size()));
    const size_t at = all.find("CustomPalette");
    ASSERT_NE(at, std::string::npos);
    // Name, the binary value tag and its 32-bit length, then the palette.
    std::int32_t length = 0, count = 0, color0 = 0, color1 = 0;
    double value0 = 0, value1 = 0;
    // Skips the 13 letters of the name and the one-byte tag. From there the length is at 0, the
    // count at 4, and the entries follow from 8, each with 8 bytes of value and 4 of colour, so
    // the second starts at 20.
    const char* p = all.data() + at + 13 + 1;
    // Copied with memcpy because the position in the stream need not be aligned for an int or a
    // double.
    std::memcpy(&length, p, 4);
    std::memcpy(&count, p + 4, 4);
    std::memcpy(&value0, p + 8, 8);
    std::memcpy(&color0, p + 16, 4);
    std::memcpy(&value1, p + 20, 8);
    std::memcpy(&color1, p + 28, 4);
    // The length counts what follows it: 4 bytes for the count and 12 for each of the two entries,
    // 28 in all.
    EXPECT_EQ(length, 4 + 2 * 12);
    EXPECT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(value0, -2);
    EXPECT_EQ(color0, static_cast<std::int32_t>(clBlue));
    EXPECT_DOUBLE_EQ(value1, 1.5);
    EXPECT_EQ(color1, static_cast<std::int32_t>(clRed));
    // The same bytes as an independent reader takes them: little-endian count, then per entry
    // a double and a 32-bit colour.
    const std::string python = testsupport::PythonWith("struct");
    // An empty result fails the test here; it does not skip the comparison.
    ASSERT_FALSE(python.empty());
    const String file = testsupport::UniqueTempPath("tv_custom_palette", ".bin").string();
    // Binary mode keeps newline bytes in the data from being translated, and the temporary stream
    // closes before the script opens the file.
    std::ofstream(file, std::ios::binary).write(all.data(), static_cast<std::streamsize>(all.size()));
    const std::string out = testsupport::RunPython(python, R"(import struct, sys
data = open(sys.argv[1], 'rb').read()
at = data.index(b'CustomPalette') + len('CustomPalette') + 1
length, count = struct.unpack_from('<ii', data, at)
entries = [struct.unpack_from('<di', data, at + 8 + 12 * i) for i in range(count)]
print(length, count, ' '.join('%g:%d' % e for e in entries))
)", {file});
    std::remove(file.c_str());
    // The script prints the length, the count and then value:colour pairs, here "28 2 -2:16711680
    // 1.5:255".
    EXPECT_EQ(out, "28 2 -2:" + std::to_string(static_cast<int>(clBlue)) + " 1.5:" +
                       std::to_string(static_cast<int>(clRed)) + "\n");
    // Writing left the position at the end, so the stream is rewound before the second series
    // reads it.
    stream.SetPosition(0);
    auto& t = c.Add<TSurfaceSeries>();
    ReadComponentFromStream(stream, &t);
    ASSERT_EQ(t.Palette().size(), 2u);
    EXPECT_EQ(t.Palette()[1].Color, clRed);
}

}  // namespace
