// Each shape series, written in a chart file (binary and text) and read back, draws the same
// picture.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "chart/canvas/FloatPoints.h"
#include "chart/canvas/ZebFont.h"
#include "chart/io/ChartFile.h"
#include "chart/series_ext/shapes/CalendarSeries.h"
#include "chart/series_ext/shapes/FunnelSeries.h"
#include "chart/series_ext/shapes/MapSeries.h"
#include "chart/series_ext/shapes/OrgSeries.h"
#include "chart/series_ext/shapes/PyramidSeries.h"
#include "chart/series_ext/shapes/TagCloudSeries.h"
#include "chart/series_ext/shapes/TreeMapSeries.h"
#include "chart/series_ext/shapes/VolumePipeSeries.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/series_ext/shapes/ShapesFixtures.h"
#include "tests/chart/support/ChartRoundTrip.h"
#include "tests/chart/support/XmlFormText.h"

namespace {

// The tests write a chart to a stream as binary, text or XML, read it into a new chart and compare
// the two, item by item and often pixel by pixel. A helper creates a named series with samples,
// and each test then changes what the stored form has to carry: formats, outlines, texts or
// superiors. Two tests alter or extend the stored data themselves to see how the reader treats it.
// The chart file unit must be started before any of this and stopped afterwards, which the suite
// does around its base.
class ShapesChartFile : public ShapesSuite {
public:
    static void SetUpTestSuite()
    {
        ShapesSuite::SetUpTestSuite();
        StartChartFileUnit();
    }
    static void TearDownTestSuite()
    {
        // The stop order is the reverse of the start: the chart file unit goes before the base
        // suite it was started on.
        StopChartFileUnit();
        ShapesSuite::TearDownTestSuite();
    }
};

// The common return type lets the lambdas below share one function type. A caller that needs the
// real class casts back to the S it asked for.
template <class S>
TChartSeries* AddNamedSample(TChart& chart, int count)
{
    auto* s = new S(&chart);
    s->SetName("Series1");
    s->SetParentChart(&chart);
    s->FillWithSamples(count);
    return s;
}

TEST_F(ShapesChartFile, EverySeriesComesBackAndDrawsTheSame)
{
    // Each maker adds one series to an empty chart. Two of them also set something special: an
    // item format for the organisation chart, and a fixed week start and date for the calendar.
    const std::function<TChartSeries*(TChart&)> makers[] = {
        [](TChart& c) { return AddNamedSample<TFunnelSeries>(c, 5); },
        [](TChart& c) { return AddNamedSample<TPyramidSeries>(c, 5); },
        [](TChart& c) { return AddNamedSample<TVolumePipeSeries>(c, 5); },
        [](TChart& c) {
            auto* s = AddNamedSample<TOrgSeries>(c, 6);
            // Asking item 3 for its format gives it one of its own, which the checks after reading
            // look for.
            static_cast<TOrgSeries*>(s)->GetItem(3)->Format()->SetTextAlignment(taLeftJustify);
            return s;
        },
        [](TChart& c) { return AddNamedSample<TTreeMapSeries>(c, 12); },
        [](TChart& c) { return AddNamedSample<TMapSeries>(c, 12); },
        [](TChart& c) { return AddNamedSample<TTagCloudSeries>(c, 20); },
        [](TChart& c) {
            auto* s = AddNamedSample<TCalendarSeries>(c, 1);
            static_cast<TCalendarSeries*>(s)->SetFirstDayOfWeek(0);
            // A fixed date keeps the calendar's picture the same on whatever day the test runs.
            static_cast<TCalendarSeries*>(s)->SetDate(EncodeDate(2026, 3, 18));
            return s;
        }};
    for (const auto& make : makers)
        for (const bool asText : {false, true}) {
            TOwnedPtr<TChart> chart(new TChart(nullptr));
            chart->SetBounds(0, 0, 400, 300);
            const TChartSeries* original = make(*chart);
            SCOPED_TRACE(std::string(original->ClassType().ClassName()) + (asText ? " text" : " binary"));
            TBitmap before;
            // The first picture is drawn before writing, so it shows the chart as it was built.
            testkit::RenderToBitmap(*chart, before);
            TOwnedPtr<TChart> back = ReadBackChart(*chart, asText);
            ExpectSameSeries(*back, *chart);
            ASSERT_EQ(back->SeriesList().Count(), 1);
            const TChartSeries* read = back->SeriesList().GetSeriesAt(0);
            if (auto* org = dynamic_cast<const TOrgSeries*>(read)) {
                ASSERT_EQ(org->Items()->Count(), 6);
                EXPECT_TRUE(org->GetItem(3)->HasFormat());
                // An item without its own format must come back without one; reading must not
                // create formats for all items.
                EXPECT_FALSE(org->GetItem(2)->HasFormat());
            }
            // The week start is set again on the copy, so both pictures begin the week on the same
            // day and can be compared.
            if (auto* calendar = dynamic_cast<TCalendarSeries*>(back->SeriesList().GetSeriesAt(0)))
                calendar->SetFirstDayOfWeek(0);
            TBitmap after;
            testkit::RenderToBitmap(*back, after);
            EXPECT_TRUE(SamePixels(before, after));
        }
}

// A map of the twelve sample shapes, one with its own colour, code, offset and look, comes back
// shape by shape from each of the three forms (the XML form through its component text).
TEST_F(ShapesChartFile, MapComesBackShapeByShape)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    chart->SetBounds(0, 0, 400, 300);
    auto& map = static_cast<TMapSeries&>(*AddNamedSample<TMapSeries>(*chart, 12));
    // Shape 4 gets values that differ from those of its neighbours, so a field that is lost or
    // given to the wrong shape shows up in the loop below.
    TZebPolygon& special = *map.Shape(4);
    special.SetColor(clRed);
    special.SetCode("EE");
    // 0.5 is exact in binary, so the offset can be compared for equality even after going through
    // text.
    special.Offset()->SetX(0.5f);
    special.SetClosed(false);
    special.SetTransparency(30);
    map.Shape(7)->SetTransparent(true);
    map.MapLegend()->SetStyle(lsTexts);
    TBitmap before;
    testkit::RenderToBitmap(*chart, before);
    for (const char* form : {"binary", "text", "xml"}) {
        SCOPED_TRACE(form);
        TOwnedPtr<TChart> back;
        if (std::string(form) == "xml") {
            // The XML form is not read directly: it is turned into component text, which then goes
            // through the ordinary text reader.
            TMemoryStream xml;
            WriteChartXmlStream(chart.get(), xml, true);
            TStringStream text(XmlFormToText(std::string(reinterpret_cast<const char*>(xml.Memory()), static_cast<size_t>(xml.Size()))));
            back.reset(new TChart(nullptr));
            // The chart built here must have the same size as the first, or the pictures could not
            // match.
            back->SetBounds(0, 0, 400, 300);
            ReadChartStream(back.get(), text, true);
        } else {
            back = ReadBackChart(*chart, std::string(form) == "text");
        }
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto* read = dynamic_cast<TMapSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->ShapeCount(), 12);
        ASSERT_EQ(read->Count(), 12);
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i);
            const TZebPolygon& a = *map.Shape(i);
            const TZebPolygon& b = *read->Shape(i);
            EXPECT_EQ(b.Text(), a.Text());
            EXPECT_EQ(b.Z(), a.Z());
            EXPECT_EQ(b.Code(), a.Code());
            EXPECT_EQ(b.Closed(), a.Closed());
            EXPECT_EQ(b.Transparency(), a.Transparency());
            EXPECT_EQ(b.Transparent(), a.Transparent());
            EXPECT_EQ(b.Offset()->X(), a.Offset()->X());
            // The stored colour is compared, not the drawn one, so a palette colour written as an
            // own colour would be noticed.
            EXPECT_EQ(read->GetStoredColor(i), map.GetStoredColor(i));
            ASSERT_EQ(b.Points()->Count(), a.Points()->Count());
            EXPECT_EQ(b.Points()->XValues()->Capacity(), a.Points()->Count()) << "an outline reserves what it holds";
            for (int k = 0; k < a.Points()->Count(); ++k) {
                // Coordinates must match exactly in the text forms too; a number rounded on
                // writing would fail here.
                EXPECT_EQ(b.Points()->XValues()->ValueAt(k), a.Points()->XValues()->ValueAt(k));
                EXPECT_EQ(b.Points()->YValues()->ValueAt(k), a.Points()->YValues()->ValueAt(k));
            }
        }
        EXPECT_EQ(read->MapLegend()->Style(), lsTexts);
        TBitmap after;
        testkit::RenderToBitmap(*back, after);
        EXPECT_TRUE(SamePixels(before, after));
    }
}

// A shape outline whose point count does not fit its data is refused with the reader's error;
// the other shapes load.
TEST_F(ShapesChartFile, ACorruptShapeOutlineIsRefused)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    AddNamedSample<TMapSeries>(*chart, 2);
    TMemoryStream stream;
    // The text form is used because there the outline's bytes are hex digits that can be found and
    // replaced as a string.
    WriteChartStream(chart.get(), stream, true, true);
    String text(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    const size_t data = text.find("010E000000");  // flags 1, the 14 points of the first sample
    ASSERT_NE(data, String::npos) << text;
    // Ten digits replace ten, so the length of the data stays the same. The count is
    // little-endian: 0E000000 is 14 and FF000000 is 255. At 16 bytes a point, 255 points would
    // need 4080 bytes, but only the 224 bytes of 14 points follow.
    text.replace(data, 10, "01FF000000");
    TStringStream corrupt(text);
    TOwnedPtr<TChart> back(new TChart(nullptr));
    std::vector<String> errors;
    // The handler keeps each message and returns true, and the checks below show that the rest of
    // the chart is still read after it.
    ReadChartStream(back.get(), corrupt, true, [&errors](const String& message) {
        errors.push_back(message);
        return true;
    });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Stored point count 255"), String::npos) << errors[0];
    auto* read = dynamic_cast<TMapSeries*>(back->SeriesList().GetSeriesAt(0));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->ShapeCount(), 2);
    // The shape with the refused outline stays in the list, only empty, so the shapes after it
    // keep their indexes. The second sample arrives with its 9 points and its text.
    EXPECT_EQ(read->Shape(0)->Points()->Count(), 0);
    EXPECT_EQ(read->Shape(1)->Points()->Count(), 9);
    EXPECT_EQ(read->Shape(1)->Text(), "B");
}

// Item texts are kept byte for byte by each of the three forms, whatever bytes they hold.
TEST_F(ShapesChartFile, OrgItemTextsComeBackByteForByte)
{
    // The length of 11 is given because a plain C string would end at the zero byte after "Boss".
    // The third text is not valid UTF-8, and the fourth is empty, so neither re-encoding nor
    // skipping empty texts would go unnoticed.
    const String texts[] = {"Anna Adler", String("Boss\0Deputy", 11), "\xFF\xFE caf\xC3 \xE9t\xE9", String(), "x"};
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    auto* org = new TOrgSeries(chart.get());
    org->SetName("Series1");
    org->SetParentChart(chart.get());
    // Count() is read before the item is added, so the first item gets -1 and each later one the
    // item before it: a single chain, which the superior check at the end relies on.
    for (const String& text : texts) org->AddItem(text, org->Count() - 1);
    for (const char* form : {"binary", "text", "xml"}) {
        SCOPED_TRACE(form);
        TOwnedPtr<TChart> back;
        if (std::string(form) == "xml") {
            TMemoryStream xml;
            WriteChartXmlStream(chart.get(), xml, true);
            TStringStream text(XmlFormToText(std::string(reinterpret_cast<const char*>(xml.Memory()), static_cast<size_t>(xml.Size()))));
            back.reset(new TChart(nullptr));
            ReadChartStream(back.get(), text, true);
        } else {
            back = ReadBackChart(*chart, std::string(form) == "text");
        }
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto* read = dynamic_cast<TOrgSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Items()->Count(), static_cast<int>(std::size(texts)));
        for (int i = 0; i < read->Items()->Count(); ++i) {
            // Comparing whole strings includes the length, so a text cut at its zero byte would
            // fail.
            EXPECT_EQ(read->GetItem(i)->Text(), texts[i]) << i;
            EXPECT_EQ(read->GetItem(i)->Superior(), i - 1) << i;
        }
    }
}

// The box formats of a tree map come back in each form: the series' font, and an item's own
// format even where it chose a class default the series' format does not have (square corners).
TEST_F(ShapesChartFile, TreeMapFormatsComeBackWithTheirFontsAndShapes)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    auto* map = new TTreeMapSeries(chart.get());
    map->SetName("Series1");
    map->SetParentChart(chart.get());
    // The items form a chain: "root" at the top, "own" below it and "plain" below that.
    for (const String text : {"root", "own", "plain"}) map->AddItem(text, map->Count() - 1, clAutomatic, 5);
    map->Format()->Font()->SetColor(clRed);
    // The series' boxes must be round here, or the square corners set next on item 1 would not
    // differ from them and the test would show nothing.
    ASSERT_EQ(map->Format()->ShapeStyle(), fosRoundRectangle);
    map->GetItem(1)->Format()->SetShapeStyle(fosRectangle);
    for (const char* form : {"binary", "text", "xml"}) {
        SCOPED_TRACE(form);
        TOwnedPtr<TChart> back;
        if (std::string(form) == "xml") {
            TMemoryStream xml;
            WriteChartXmlStream(chart.get(), xml, true);
            TStringStream text(XmlFormToText(std::string(reinterpret_cast<const char*>(xml.Memory()), static_cast<size_t>(xml.Size()))));
            back.reset(new TChart(nullptr));
            ReadChartStream(back.get(), text, true);
        } else {
            back = ReadBackChart(*chart, std::string(form) == "text");
        }
        ASSERT_EQ(back->SeriesList().Count(), 1);
        auto* read = dynamic_cast<TTreeMapSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->Items()->Count(), 3);
        EXPECT_EQ(read->Format()->Font()->Color(), clRed);
        EXPECT_EQ(read->Format()->ShapeStyle(), fosRoundRectangle);
        // An item's format may be left out of the file only if it says nothing of its own. Square
        // corners differ from the series' round ones, so this one must be written, while "plain"
        // must still come back without any.
        ASSERT_TRUE(read->GetItem(1)->HasFormat());
        EXPECT_EQ(read->GetItem(1)->Format()->ShapeStyle(), fosRectangle);
        EXPECT_FALSE(read->GetItem(2)->HasFormat());
    }
}

// Points that follow a chart file's components (read after loading) get an item each, and a
// superior that would close a cycle is dropped as loading drops it, so the chart writes what it
// reads back. Here the points store no superiors: each would be its own.
TEST_F(ShapesChartFile, OrgPointsAfterTheComponentsHaveNoCycles)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    auto* org = new TOrgSeries(chart.get());
    org->SetName("Series1");
    org->SetParentChart(chart.get());
    TMemoryStream file;
    // The chart is written with an empty series, and the point data is then added by hand after
    // the components.
    WriteChartStream(chart.get(), file, false);
    // Flag 0 means that no x values follow, only the y values. The x values are then the indexes
    // 0, 1, 2, and as they serve as superiors, each item would be placed under itself.
    const std::uint8_t flags = 0;
    const std::int32_t count = 3;
    file.Write(&flags, 1);
    file.Write(&count, 4);
    for (int i = 0; i < count; ++i) {
        const double y = 10.0 * i;
        file.Write(&y, 8);
    }
    // Back to the start, so that the reader meets the components first and then the appended
    // points.
    file.SetPosition(0);
    TOwnedPtr<TChart> loaded(new TChart(nullptr));
    ReadChartStream(loaded.get(), file, true);
    auto* read = dynamic_cast<TOrgSeries*>(loaded->SeriesList().GetSeriesAt(0));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), count);
    ASSERT_EQ(read->Items()->Count(), count);
    // Each item formed a ring of its own, so each becomes top-level.
    for (int i = 0; i < count; ++i) EXPECT_EQ(read->GetItem(i)->Superior(), -1) << i;
    // The repaired chart is written and read once more in both forms, to show that the dropped
    // superiors are what gets stored.
    for (const bool asText : {false, true}) {
        SCOPED_TRACE(asText ? "text" : "binary");
        TOwnedPtr<TChart> back = ReadBackChart(*loaded, asText);
        auto* again = dynamic_cast<TOrgSeries*>(back->SeriesList().GetSeriesAt(0));
        ASSERT_NE(again, nullptr);
        ASSERT_EQ(again->Count(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(again->GetItem(i)->Superior(), -1) << i;
            // The y values 0, 10 and 20 must survive the repair, which may change only the x
            // values.
            EXPECT_EQ(again->YValues()->ValueAt(i), 10.0 * i) << i;
        }
    }
}

}  // namespace
