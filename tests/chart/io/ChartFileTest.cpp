// Chart files: the header and the recognition of the three forms, round trips with and without
// points, names, refused and broken files, files that survive a failed write, and the XML form
// checked by xmllint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "IoFixtures.h"
#include "chart/core/AxisItems.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartException.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/FormTextToXml.h"
#include "chart/core/ZebConst.h"
#include "chart/core/ZebFunction.h"
#include "chart/io/ChartFile.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Published.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Label.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Unicode.h"
#include "tests/chart/support/RecordingCanvas.h"
#include "tests/chart/support/XmlFormText.h"
#include "tests/support/ProcessorBudget.h"
#include "tests/support/RegistryCheck.h"

namespace {

// The mean of the sources' values at each index.
class TIoAverage : public TZebFunction {
    TV_CLASS(TIoAverage, TZebFunction)
public:
    using TZebFunction::TZebFunction;

protected:
    // work holds one value from each source at the same index, so sources with 3 and 30 at index 2
    // give 33 / 2 = 16.5. An empty work gives 0, since 0.0 / 0 would put a NaN into the series.
    double ComputeFromValues(const std::vector<double>& work) override
    {
        double sum = 0;
        for (const double v : work) sum += v;
        return work.empty() ? 0 : sum / static_cast<double>(work.size());
    }
};

// The fixture keeps no state of its own: its helpers are static, and each test builds the charts
// it needs, so tests may run in any order. Only the class registration is shared by the whole
// suite.
class ChartFile : public ::testing::Test {
protected:
    // The reader creates components from the class names it finds in a file, so TIoAverage has to
    // be registered before the first load. A class name it does not know makes the load fail, as
    // the broken file test shows.
    static void SetUpTestSuite() { RegisterClass(TIoAverage::StaticClass()); }

    // Two line series with labels and a coloured point, and the average of both as a third.
    static TOwnedPtr<TChart> makeChart()
    {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        TLineSeries& a = AddLine(*chart, "Pitch");
        TLineSeries& b = AddLine(*chart, "Roll");
        // The names matter: a file refers to a series by name, so the third series could not find
        // its sources again without them.
        a.SetName("Series1");
        b.SetName("Series2");
        a.InsertXY(0, 1.5, "first");
        // The three points of a cover the cases a file has to keep apart: a label without a
        // colour, a colour without a label, and neither of the two.
        a.InsertXY(1, -2.25, "", clRed);
        a.InsertXY(2, 3);
        b.InsertXY(0, 10);
        b.InsertXY(1, 20);
        b.InsertXY(2, 30);
        TLineSeries& mean = AddLine(*chart, "Mean");
        mean.SetName("Series3");
        auto* average = new TIoAverage(chart.get());
        average->SetName("Function1");
        mean.AttachFunction(average);
        // Both sources have values at indexes 0 to 2, so the mean has three points as well: 5.75,
        // 8.875 and 16.5.
        mean.DataSources().AddSource(&a);
        mean.DataSources().AddSource(&b);
        return chart;
    }

    // Gives the whole chart file as a string of bytes. The binary form holds zero bytes, so the
    // result has to be handled by its length and not as a zero-terminated text.
    static String written(TComponent* chart, bool includeData, bool asText)
    {
        TStringStream stream;
        WriteChartStream(chart, stream, includeData, asText);
        return stream.DataString();
    }

    // readData asks for series points that stand after the component in the stream. Points stored
    // inside the series are loaded without it, which is why most tests leave it false.
    static void load(TCustomChart& chart, const String& bytes, bool readData = false)
    {
        TStringStream stream(bytes);
        ReadChartStream(&chart, stream, readData);
    }

    // The cast is to a reference, so a series of another class throws std::bad_cast and fails the
    // test instead of giving a null to work on.
    static TLineSeries& seriesAt(TCustomChart& chart, int index)
    {
        return dynamic_cast<TLineSeries&>(*chart.SeriesList().GetSeriesAt(index));
    }

    // Without a line end, find gives npos and substr returns the whole text, so a one-line input
    // comes back unchanged.
    static String firstLine(const String& text) { return text.substr(0, text.find("\r\n")); }
};

}  // namespace

// The body is empty because TIoAverage declares no property of its own. Period and PeriodStyle,
// which a later test puts into a file, are not declared here.
TV_PUBLISHED_AS(TIoAverage, TZebFunctionClass) {}

// The chart gets a name first, so the test can tell that the name stays out of the text form and
// is still on the chart after two writes.
TEST_F(ChartFile, BinaryStartsWithTheHeaderAndTheTextNamesOnlyTheClass)
{
    TOwnedPtr<TChart> chart = makeChart();
    chart->SetName("MainChart");
    const String binary = written(chart.get(), true, false);
    ASSERT_GE(binary.size(), 8u);
    // The length is given because the comparison is by bytes: four header bytes and the four
    // letters TPF0 make 8. The escape \x01 ends before the T, which is no hexadecimal digit.
    EXPECT_EQ(binary.substr(0, 8), String("\x60\x30\x57\x01TPF0", 8));
    EXPECT_EQ(firstLine(written(chart.get(), true, true)), "object TChart");
    EXPECT_EQ(chart->Name(), "MainChart") << "the name is given back after writing";
    // Both writes asked for the data, so a mark that the writer set on a series and did not take
    // back would show here.
    for (TChartSeries* series : chart->SeriesList()) EXPECT_EQ(series->DataMark(), TChartSeries::dmNone);
}

// Runs the four combinations of form and data through one round trip. Titles, the function and its
// two sources have to come back in all four, the points only where they were written.
TEST_F(ChartFile, SeriesAndFunctionsComeBackWithOrWithoutTheirPoints)
{
    for (const bool asText : {false, true})
        for (const bool includeData : {false, true}) {
            SCOPED_TRACE(String(asText ? "text" : "binary") + (includeData ? " with data" : " without data"));
            TOwnedPtr<TChart> chart = makeChart();
            const String bytes = written(chart.get(), includeData, asText);
            TOwnedPtr<TChart> back(new TChart(nullptr));
            load(*back, bytes);
            // An ASSERT and not an EXPECT, because the lines below take series by index and would
            // reach past the end of a shorter list.
            ASSERT_EQ(back->SeriesList().Count(), 3);
            TLineSeries& a = seriesAt(*back, 0);
            EXPECT_EQ(a.Title(), "Pitch");
            EXPECT_EQ(seriesAt(*back, 1).Title(), "Roll");
            TLineSeries& mean = seriesAt(*back, 2);
            ASSERT_NE(mean.FunctionObject(), nullptr);
            EXPECT_EQ(mean.FunctionObject()->ClassType().ClassName(), "TIoAverage");
            ASSERT_EQ(mean.DataSources().Count(), 2);
            // Without data there are no points to compare, so the rest of the checks is passed
            // over. The count of 0 also shows that the points really stayed out of the file.
            if (!includeData) {
                EXPECT_EQ(a.Count(), 0);
                continue;
            }
            ASSERT_EQ(a.Count(), 3);
            EXPECT_EQ(a.YValues()->ValueAt(1), -2.25);
            EXPECT_EQ(a.GetLabelAt(0), "first");
            EXPECT_EQ(a.GetPointColor(1), clRed);
            ASSERT_EQ(mean.Count(), 3) << "the function computes from the loaded sources";
            // Index 2 holds 3 in the first source and 30 in the second, and (3 + 30) / 2 = 16.5.
            EXPECT_DOUBLE_EQ(mean.YValues()->ValueAt(2), 16.5);
        }
}

// Compares the bytes after both conversions with the first ones, so a property that changes its
// order, type or precision on the way through the text is found, even if the chart would still
// load.
TEST_F(ChartFile, TwoLineSeriesPassBinaryTextBinaryByteForByte)
{
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    for (const char* title : {"X", "Y"}) {
        TLineSeries& s = AddLine(*chart, title);
        s.SetName(String("Series") + title);
        // X gets 0, 0.1 up to 0.4 and Y gets 7, 7.1 up to 7.4. Values such as 0.1 have no exact
        // double, so a point rounded again on the way would differ in its last bytes.
        for (int i = 0; i < 5; ++i) s.AppendValue(i * 0.1 + (title[0] == 'Y' ? 7 : 0));
    }
    const String binary = written(chart.get(), true, false);
    TStringStream source(binary), text, back;
    ChartStreamToText(source, text);
    EXPECT_EQ(firstLine(text.DataString()), "object TChart");
    // The first conversion leaves the position behind the text it wrote. Without going back to 0,
    // the second one would find nothing to read.
    text.SetPosition(0);
    ChartStreamToBinary(text, back);
    EXPECT_EQ(back.DataString(), binary);
}

TEST_F(ChartFile, AnyVersionWordAndEitherCaseOfObjectLoad)
{
    TOwnedPtr<TChart> source = makeChart();
    String binary = written(source.get(), true, false);
    // Bytes 2 and 3 are the version word, \x57\x01 as written. The two bytes before it and the
    // TPF0 after it stay, since they are what the form is recognised by.
    binary[2] = '\x12';
    binary[3] = '\x34';
    const String text = written(source.get(), true, true);
    String capital = text;
    // Only the first letter changes, so the file begins with "Object TChart" and the rest is the
    // same text.
    capital[0] = 'O';
    for (const String& bytes : {binary, text, capital}) {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        load(*chart, bytes);
        EXPECT_EQ(chart->SeriesList().Count(), 3);
    }
}

// Each of these inputs is turned down while its form is being recognised, before the chart is
// reset. That is why the three series are still there afterwards, unlike after a file that breaks
// further on.
TEST_F(ChartFile, RefusedStreamsLeaveTheChartAsItWas)
{
    struct Case {
        const char* name;
        String bytes;
        String message;
    };
    // A valid text file. With one blank line in front it is refused, so the recognition looks at
    // the very first bytes and skips no white space.
    const String text = "object TChart\r\nend\r\n";
    // Only the empty stream has a message of its own. The single byte \x60 begins like the binary
    // header but is too short to be one, so it counts as a wrong format.
    for (const Case& k : {Case{"empty", "", TxtEmptyZebFile}, Case{"inherited", "inherited TChart\r\nend\r\n", TxtWrongZebFileFormat},
                          Case{"blank first line", "\r\n" + text, TxtWrongZebFileFormat},
                          Case{"xml", "<?xml version=\"1.0\"?>\r\n<TChart/>\r\n", TxtWrongZebFileFormat},
                          Case{"one byte", "\x60", TxtWrongZebFileFormat}}) {
        SCOPED_TRACE(k.name);
        TOwnedPtr<TChart> chart = makeChart();
        try {
            load(*chart, k.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message(), k.message);
        }
        EXPECT_EQ(chart->SeriesList().Count(), 3);
        // Looks at auto-repaint as well as the series, since a refusal that left it off would give
        // a chart that no longer redraws itself.
        EXPECT_TRUE(chart->AutoRepaint());
    }
    // The text is valid, so the exception can only come from the null chart. The temporary stream
    // lives until the end of the whole expression, long enough for the call.
    EXPECT_THROW(ReadChartStreamBasic(nullptr, *std::make_unique<TStringStream>(text)), ChartException);
}

// These files pass the recognition and fail later, when the old contents are already gone. The
// rule is then an empty chart, not a half-loaded one, and a chart that can be loaded again.
TEST_F(ChartFile, ABrokenFileRaisesAndLeavesAnEmptiedChartThatRepaints)
{
    TOwnedPtr<TChart> source = makeChart();
    const String binary = written(source.get(), true, false);
    String unknownClass = written(source.get(), true, true);
    // 11 is the length of "TLineSeries". Only the first series gets the unknown class, and the
    // rest of the file stays valid.
    unknownClass.replace(unknownClass.find("TLineSeries"), 11, "TNoSuchSeries");
    // The cut at 6 bytes keeps the four header bytes and the first two letters of TPF0, so the
    // file is recognised as binary and then ends inside the signature. The cut at half the size
    // ends somewhere among the components.
    for (const String& bytes : {binary.substr(0, binary.size() / 2), binary.substr(0, 6), unknownClass}) {
        TOwnedPtr<TChart> chart = makeChart();
        chart->SetAutoRepaint(true);
        EXPECT_ANY_THROW(load(*chart, bytes));
        EXPECT_TRUE(chart->AutoRepaint()) << "auto-repaint is on again after the failed load";
        EXPECT_EQ(chart->SeriesList().Count(), 0);
        // Still usable: the next load works.
        load(*chart, binary);
        EXPECT_EQ(chart->SeriesList().Count(), 3);
    }
}

// A function a damaged file holds outside any series belongs to no series that would free it:
// neither a refused load nor the next load leaves it in the chart, one more each time.
TEST_F(ChartFile, AFunctionOnNoSeriesIsNotLeftBehind)
{
    // Function1 stands beside Series1 and not inside it, so no series takes it over when the file
    // is loaded.
    const String text = "object TChart\r\n  object Series1: TLineSeries\r\n  end\r\n"
                        "  object Function1: TIoAverage\r\n  end\r\nend\r\n";
    TStringStream textStream(text), binaryStream;
    ChartStreamToBinary(textStream, binaryStream);
    // Point data after the component whose count does not fit the bytes left.
    const String badData = binaryStream.DataString() + String("\x00\xff\xff\xff\x7f", 5);
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    // Each round has a load that fails and one that succeeds. A function left behind by either
    // would still be there in the next round, where the component count after the failure has to
    // be 0.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TStringStream in(badData);
        try {
            // The data flag has to be true here: the component itself is complete, and only
            // reading on into the bytes after it meets the bad count.
            ReadChartStream(chart.get(), in, true);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), "Stored point count 2147483647 does not fit the data");
        }
        EXPECT_EQ(chart->ComponentCount(), 0);
        load(*chart, text);
        EXPECT_EQ(chart->SeriesList().Count(), 1);
    }
    TOwnedPtr<TChart> good = makeChart();
    // The last round left a chart holding a stray function. Loading a sound file over it has to
    // give just as many components as the chart that file was written from.
    load(*chart, written(good.get(), false, false));
    EXPECT_EQ(chart->ComponentCount(), good->ComponentCount()) << "the stray function went with the reset";
}

// A function by range over X values out of order, X = 0, 1e15, 1 and a period of 1: the load
// fails at once with the function's message, as a span too wide for the period does in order.
TEST_F(ChartFile, AFunctionByRangeOverXOutOfOrderFailsTheLoadWithItsMessage)
{
    TOwnedPtr<TChart> source(new TChart(nullptr));
    TLineSeries& points = AddLine(*source, "Points");
    points.SetName("Series1");
    // With loNone the X values keep the order they are added in. A sorted list would turn them
    // into 0, 1, 1e15, and the case of a source out of order would be lost.
    points.XValues()->SetOrder(loNone);
    for (const double x : {0.0, 1e15, 1.0}) points.InsertXY(x, 5);
    TLineSeries& mean = AddLine(*source, "Mean");
    mean.SetName("Series2");
    auto* average = new TIoAverage(source.get());
    average->SetName("ZebFunction1");
    mean.AttachFunction(average);
    mean.SetDataSource(&points);
    String text = written(source.get(), true, true);
    // Finds the end of the line that opens the function and steps over its two characters, so the
    // inserted lines become the first properties of the function.
    const size_t function = text.find("\r\n", text.find("object ZebFunction1")) + 2;
    text.insert(function, "Period = 1.0\r\nPeriodStyle = psRange\r\n");
    // The load runs under a budget first, and a fatal failure there ends the test. Otherwise the
    // second load below, which has no budget, could go on for as long as the first. This run only
    // needs an exception; the message is checked afterwards.
    ASSERT_NO_FATAL_FAILURE(testsupport::EndsWithinBudget([&] {
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        EXPECT_ANY_THROW(load(*chart, text, true));
    }));
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    try {
        load(*chart, text, true);
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        // The X values span 1e15, which at a period of 1 would make 1e15 periods, far above the
        // limit of 10000000 in the message.
        EXPECT_EQ(e.Message(), "Function Period 1 makes more than 10000000 periods over the source");
    }
}

// A chart that loads is written in every form, and the text form holds no NaN or infinity: such
// a float is refused when the file is read, naming the property, whatever the form.
TEST_F(ChartFile, AFloatTheTextFormCannotHoldIsRefusedWhenRead)
{
    // Builds a small binary file by hand. The 16 bytes are the header (4), TPF0 (4), the length 6
    // with TChart (7) and an empty name (1). One property follows as length, name, type and value,
    // then two zeros that close the properties and the children. The length is a single byte, so
    // prop has to stay short.
    auto binary = [](const char* prop, Byte type, const String& value) {
        return String("\x60\x30\x57\x01TPF0\x06TChart\x00", 16) + static_cast<char>(std::strlen(prop)) + prop +
               static_cast<char>(type) + value + String("\x00\x00", 2);
    };
    // Takes the bytes as they lie in memory, so the files made here have the byte order of the
    // machine that runs the test.
    auto bytesOf = [](auto v) { return String(reinterpret_cast<const char*>(&v), sizeof v); };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // An extended beyond a double: 1e400 (mantissa, then sign and exponent 16383 + 1328).
    const String extended = bytesOf(std::uint64_t{0xDA763FC8CB9FF9E6u}) + bytesOf(std::uint16_t{0x452F});
    struct Case {
        const char* name;
        String bytes;
        String message;
    };
    // The cases cover each float type a binary file can hold here and one number in a text file.
    // For the text case only the property name is expected, as the rest of the message may differ.
    const Case cases[] = {
        {"NaN", binary("BottomAxis.Increment", vaDouble, bytesOf(nan)),
         "Error reading TChart.BottomAxis.Increment: NaN has no text form"},
        {"infinity", binary("BottomAxis.Increment", vaDouble, bytesOf(-inf)),
         "Error reading TChart.BottomAxis.Increment: an infinite value has no text form"},
        {"single infinity", binary("Title.Font.SizeFloat", vaSingle, bytesOf(std::numeric_limits<float>::infinity())),
         "Error reading TChart.Title.Font.SizeFloat: an infinite value has no text form"},
        {"extended beyond a double", binary("LeftAxis.Minimum", vaExtended, extended),
         "Error reading TChart.LeftAxis.Minimum: an infinite value has no text form"},
        {"text beyond a double", "object TChart\r\n  LeftAxis.Minimum = 1E400\r\nend\r\n", "LeftAxis.Minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        try {
            load(*chart, c.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const EReadError& e) {
            // Searches for the message instead of comparing it whole, since one case gives only a
            // part of it.
            EXPECT_NE(e.Message().find(c.message), String::npos) << e.Message();
        }
        // The refused value must not reach the axis, so the increment is still the 0 of a new
        // chart.
        EXPECT_EQ(chart->BottomAxis()->Increment(), 0);
    }
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    // The same builder with an ordinary number loads. This shows that the bytes made by hand are
    // well formed and that the cases above fail because of their values.
    load(*chart, binary("BottomAxis.Increment", vaDouble, bytesOf(2.5)));
    EXPECT_EQ(chart->BottomAxis()->Increment(), 2.5);
}

TEST_F(ChartFile, UnknownPropertiesAndHandlersAreSkipped)
{
    TOwnedPtr<TChart> source = makeChart();
    String text = written(source.get(), true, true);
    const auto at = text.find("\r\n") + 2;
    // Three ways to be unknown: a property, a handler whose method does not exist, and a property
    // of an object the chart does have. They stand right after the first line, so all of them
    // belong to the chart itself.
    text.insert(at, "  NoSuchProperty = 12\r\n  OnAfterDraw = NoSuchHandler\r\n  Title.NoSuchEither = 'x'\r\n");
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    load(*chart, text);
    EXPECT_EQ(chart->SeriesList().Count(), 3);

    // A hook that refuses stops the load.
    TStringStream stream(text);
    TOwnedPtr<TChart> strict(new TChart(nullptr));
    // The hook is asked about each unknown item. True skips it and goes on, false ends the load
    // with an exception; a load without a hook skips, as the one above did.
    EXPECT_ANY_THROW(ReadChartStream(strict.get(), stream, false, [](const String&) { return false; }));
}

TEST_F(ChartFile, LoadingKeepsTheChartsNameAndAnUnnamedChartStaysUnnamed)
{
    TOwnedPtr<TChart> source = makeChart();
    source->SetName("Saved");
    const String bytes = written(source.get(), false, false);
    TOwnedPtr<TChart> named(new TChart(nullptr));
    named->SetName("Shown");
    // The file was written from a chart named "Saved", so either that name or an empty one would
    // show if loading touched the name.
    load(*named, bytes);
    EXPECT_EQ(named->Name(), "Shown");
    TOwnedPtr<TChart> unnamed(new TChart(nullptr));
    load(*unnamed, bytes);
    EXPECT_EQ(unnamed->Name(), "");
}

// A file gives the chart it describes, whatever the chart held before: after a file with many
// settings, a small one loads as it does into a new chart.
TEST_F(ChartFile, AFileLoadsAsIntoANewChartWhateverTheChartHeld)
{
    const String empty = "object TChart\r\nend\r\n";
    const String oneSetting = "object TChart\r\n  Hint = 'y'\r\nend\r\n";
    const auto controlSettings = [] {
        TOwnedPtr<TChart> chart = makeChart();
        chart->SetTag(5);
        chart->SetHint("x");
        chart->Constraints()->SetMaxWidth(77);
        return chart;
    };
    const auto everySetting = [] {
        TOwnedPtr<TChart> chart = makeChart();
        testsupport::MovePublishedProperties(chart.get(), testsupport::DesignStreamCheckOptions().Untouched);
        return chart;
    };
    // before is a function and not a chart, so each case makes its own chart, and only when its
    // turn comes.
    const struct {
        const char* name;
        std::function<TOwnedPtr<TChart>()> before;
        bool asText;
        String after;
    } cases[] = {
        {"the control's own settings, then an empty file", controlSettings, true, empty},
        {"the control's own settings, then one setting", controlSettings, false, oneSetting},
        {"every setting, then an empty file", everySetting, false, empty},
        {"every setting, then one setting", everySetting, true, oneSetting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        // The chart made by before lives until the end of this statement, long enough to be
        // written. The load fills the chart with its settings, and the next load has to clear all
        // of them.
        load(*chart, written(c.before().get(), true, c.asText));
        load(*chart, c.after);
        // A file without a place leaves the chart where it was.
        TOwnedPtr<TChart> fresh(new TChart(nullptr));
        // The small file holds no bounds and no anchors, so those of the first chart remain. The
        // fresh chart gets the same ones, and whatever still differs is a setting left over from
        // the first file.
        fresh->SetBoundsRect(chart->BoundsRect());
        fresh->SetAnchors(chart->Anchors());
        load(*fresh, c.after);
        // Comparing the written text covers every stored setting at once, and a failure shows the
        // lines that differ.
        EXPECT_EQ(written(chart.get(), true, true), written(fresh.get(), true, true));
    }
}

// A file without custom labels or a place, loaded over a chart whose axes had custom labels: the
// axes label themselves again (labels and grid draw as in a new chart, nothing is stored for them)
// and the chart stays where it was, alone or filling its window.
TEST_F(ChartFile, AFileOverCustomLabelsGivesAutomaticLabelsAndKeepsThePlace)
{
    const String file = "object TChart\r\n  object Series1: TLineSeries\r\n  end\r\nend\r\n";
    // The file has no points, so three are added before drawing, and the left axis then runs from
    // 1 to 5. Each call adds them again, so it may be called only once for each chart; the test
    // keeps the first result in shown.
    const auto drawn = [](TChart& chart) {
        for (const double v : {1.0, 5.0, 3.0}) chart.SeriesList().GetSeriesAt(0)->AppendValue(v);
        auto* canvas = new TRecordingCanvas(400, 300);
        chart.ReplaceCanvas(canvas);
        chart.RenderTo(nullptr, chart.ClientRect());
        return canvas->LogText();
    };
    for (const bool inWindow : {false, true}) {
        SCOPED_TRACE(inWindow ? "filling a window" : "on its own");
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 320, 240);
        TChart* chart = new TChart(form.get());
        // The form owns the chart in both cases, but only the first loop's opposite sets a parent:
        // with inWindow false the chart belongs to no window and keeps the bounds it is given.
        if (inWindow) {
            chart->SetParent(form.get());
            chart->SetAlign(alClient);
        } else {
            chart->SetBounds(10, 20, 300, 200);
        }
        // Taken after the alignment, so with alClient this is the place the window gave the chart
        // and not the one it was created with.
        const TRect place = chart->BoundsRect();
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
            axis->Items().AddItem("low", 1);
            axis->Items().AddItem("high", 4);
        }
        load(*chart, file);
        EXPECT_EQ(chart->BoundsRect(), place);
        EXPECT_EQ(chart->Align(), inWindow ? alClient : alNone);
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
            EXPECT_TRUE(axis->Items().Automatic());
            EXPECT_EQ(axis->Items().Count(), 0);
        }
        EXPECT_EQ(written(chart, false, true).find("Items"), String::npos) << written(chart, false, true);

        TOwnedPtr<TChart> fresh(new TChart(nullptr));
        // The drawing depends on the size, so the fresh chart needs the same bounds before the two
        // logs can be compared.
        fresh->SetBoundsRect(chart->BoundsRect());
        load(*fresh, file);
        const String shown = drawn(*chart);
        EXPECT_EQ(shown, drawn(*fresh));
        // The left axis labels 1 to 5 in halves.
        EXPECT_NE(shown.find("\"4.5\") font="), String::npos) << shown;
    }
}

TEST_F(ChartFile, SeriesDataAfterTheComponentIsReadWhenAsked)
{
    TOwnedPtr<TChart> source = makeChart();
    TStringStream stream;
    WriteChartStream(source.get(), stream, false);
    // Writes the points behind the component, one series after the other. The reader goes through
    // the loaded series in the same way, so the order has to be that of the series list.
    for (TChartSeries* series : source->SeriesList()) series->WriteDataBinary(stream);
    TOwnedPtr<TChart> chart(new TChart(nullptr));
    stream.SetPosition(0);
    ReadChartStream(chart.get(), stream, true);
    EXPECT_EQ(seriesAt(*chart, 0).Count(), 3);
    EXPECT_EQ(seriesAt(*chart, 1).YValues()->ValueAt(2), 30);
}

TEST_F(ChartFile, FileNamesGetTheExtensionOnlyWhenTheyHaveNone)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // Only a dot in the last part of the path counts as an extension: "/tmp/my.charts/chart" has
    // one in its folder and still gets ".zeb". Any extension that is there stays, even one that is
    // not a chart file's.
    for (const Case& k : {Case{"chart", "chart.zeb"}, Case{"chart.zeb", "chart.zeb"}, Case{"chart.txt", "chart.txt"},
                          Case{"/tmp/my.charts/chart", "/tmp/my.charts/chart.zeb"},
                          Case{"/tmp/my.charts/chart.old", "/tmp/my.charts/chart.old"}}) {
        EXPECT_EQ(AddChartFileExtension(k.name), k.expected) << k.name;
    }
}

TEST_F(ChartFile, FilesRoundTripAndAFailedWriteKeepsTheOldFileAndTheName)
{
    TTempFile file("tv_chart_file", "");
    TOwnedPtr<TChart> chart = makeChart();
    chart->SetName("Kept");
    WriteChartFile(chart.get(), file.Name(), true);
    // The name was passed without an extension, so the writer put ".zeb" behind it. Reading with
    // the short name below finds the same file by the same rule.
    const String zeb = file.Name() + ".zeb";
    const String before = ReadWholeFile(zeb);
    TOwnedPtr<TChart> back(new TChart(nullptr));
    ReadChartFileBasic(back.get(), file.Name());
    EXPECT_EQ(seriesAt(*back, 0).Count(), 3);
    EXPECT_THROW(ReadChartFileBasic(back.get(), file.Name() + "_missing"), EFOpenError);
    EXPECT_EQ(back->SeriesList().Count(), 3) << "a file that does not open leaves the chart alone";

    // The text form has no infinities: the write fails half way.
    chart->LeftAxis()->SetMaximum(std::numeric_limits<double>::infinity());
    // The old file has to survive, so the new contents may not go straight into it. The lines
    // below check the three things a write that fails midway could spoil: the chart's name, the
    // old bytes and the folder.
    EXPECT_ANY_THROW(WriteChartFile(chart.get(), zeb, true, true));
    EXPECT_EQ(chart->Name(), "Kept");
    EXPECT_EQ(ReadWholeFile(zeb), before);
    // The dot after ".zeb" keeps the chart file itself out of the search, so only a name with
    // something more behind it counts as left over.
    for (const auto& entry : std::filesystem::directory_iterator(file.Path().parent_path()))
        EXPECT_EQ(entry.path().string().find(file.Path().filename().string() + ".zeb."), std::string::npos)
            << "no temporary file is left: " << entry.path();
    // file stands for the name without ".zeb", so the chart file is removed here.
    std::filesystem::remove(zeb.c_str());
}

TEST_F(ChartFile, XmlFormHasTheDeclarationAndPassesXmllint)
{
    TOwnedPtr<TChart> chart = makeChart();
    // The title has the characters that XML must escape and one beyond ASCII, so a form that wrote
    // them as they are would not pass xmllint.
    chart->Title()->Lines()->SetText("A & <B> \"C\" é");
    TTempFile file("tv_chart_file", ".xml");
    WriteChartXmlFile(chart.get(), file.Name(), true);
    const String xml = ReadWholeFile(file.Name());
    EXPECT_EQ(firstLine(xml), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    EXPECT_NE(xml.find("<TChart>"), String::npos);
    // GTEST_SKIP leaves the test at once, so nothing below runs where xmllint is not installed.
    if (!HaveProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed";
    const TCommandResult result = RunCommandStatus("xmllint --noout '" + file.Name() + "'");
    EXPECT_EQ(result.Code, 0) << result.Output;
    TStringStream xmlStream(xml);
    EXPECT_FALSE(IsChartStream(xmlStream)) << "XML chart files do not load back";
}

// Neither series is owned by the chart, so a writer that went by ownership would leave them out.
// They have to be found through the chart they are shown in.
TEST_F(ChartFile, AChartOwnedByAWindowWritesItsSeriesAndLoadsIntoAnotherChart)
{
    // As in the main window: the window owns the chart and its series.
    TOwnedPtr<TComponent> window(new TComponent(nullptr));
    window->SetName("MainForm");
    auto* chart = new TChart(window.get());
    chart->SetName("Chart1");
    for (const char* name : {"Series1", "Series2"}) {
        auto* series = new TLineSeries(window.get());
        series->SetName(name);
        series->SetParentChart(chart);
        series->AppendValue(4);
    }
    const String text = written(chart, true, true);
    EXPECT_EQ(firstLine(text), "object TChart");
    EXPECT_NE(text.find("object Series2: TLineSeries"), String::npos) << text;
    EXPECT_EQ(chart->Name(), "Chart1");
    TOwnedPtr<TChart> back(new TChart(nullptr));
    load(*back, text);
    ASSERT_EQ(back->SeriesList().Count(), 2);
    EXPECT_EQ(seriesAt(*back, 1).YValues()->ValueAt(0), 4);
}

// Series titles around the text form's line length (64 characters), with quotes, dots and
// characters beyond ASCII: the XML form is well-formed and gives each back.
// References among the chart's own components are written by bare name whoever owns them, so the
// file reads back whole into any chart; files that qualified them by the writing chart's owner
// still load.
TEST_F(ChartFile, ReferencesAmongTheChartsComponentsReadBackOnTheirOwn)
{
    TOwnedPtr<TComponent> window(new TComponent(nullptr));
    // The window needs a name, because a reference qualified by its owner would then read
    // MainForm.Series1 and show up in the text.
    window->SetName("MainForm");
    auto* chart = new TChart(window.get());
    chart->SetName("Chart1");
    auto* source = new TLineSeries(window.get());
    source->SetName("Series1");
    source->SetParentChart(chart);
    source->AppendValue(4);
    auto* mean = new TLineSeries(window.get());
    mean->SetName("Series2");
    mean->SetParentChart(chart);
    auto* average = new TIoAverage(window.get());
    average->SetName("Function1");
    mean->AttachFunction(average);
    mean->SetDataSource(source);

    const String text = written(chart, false, true);
    EXPECT_NE(text.find("DataSource = Series1\r\n"), String::npos) << text;
    EXPECT_EQ(text.find("MainForm"), String::npos) << text;
    String older = text;
    // 20 is the length of "DataSource = Series1". Only the first such line changes, giving the
    // qualified form of an older file.
    older.replace(older.find("DataSource = Series1"), 20, "DataSource = MainForm.Series1");
    for (const String& file : {text, older}) {
        TOwnedPtr<TChart> back(new TChart(nullptr));
        std::vector<String> errors;
        TStringStream stream(file);
        // The hook goes on after each message, so a reference that is not found does not end the
        // load but is kept in errors. The message after << is only built when the check fails, so
        // front is not called on an empty list.
        ReadChartStream(back.get(), stream, false, [&](const String& message) {
            errors.push_back(message);
            return true;
        });
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_EQ(back->SeriesList().Count(), 2);
        // Compares addresses: the reference has to lead to the series inside the loaded chart and
        // not to one in the window that wrote the file.
        EXPECT_EQ(seriesAt(*back, 1).DataSource(), &seriesAt(*back, 0));
        EXPECT_EQ(written(back.get(), false, true), text);
    }
}

TEST_F(ChartFile, LongTitlesTravelThroughTheXmlForm)
{
    // The piece has 17 characters, with a quote, dots, é and €. ISO-8859-1, which the XML form
    // declares, has no €, so that character can not be written as a plain byte.
    const std::u32string piece = U"It's 4.5 \u00E9t\u00E9s \u20AC. ";
    for (const size_t length : {63, 64, 65, 200, 500}) {
        String title;
        // Counts in characters and not in bytes, and adds whole characters, so no length cuts one
        // in two. A title of 63 is three full pieces and 12 characters of a fourth.
        for (size_t i = 0; i < length; ++i) AppendUtf8(title, piece[i % piece.size()]);
        SCOPED_TRACE(length);
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        AddLine(*chart, title).SetName("Series1");
        TTempFile file("tv_chart_title", ".xml");
        WriteChartXmlFile(chart.get(), file.Name(), false);
        // Here a missing xmllint only leaves out this check; the title is compared either way.
        if (HaveProgram("xmllint")) {
            const TCommandResult lint = RunCommandStatus("xmllint --noout '" + file.Name() + "'");
            EXPECT_EQ(lint.Code, 0) << lint.Output;
        }
        TOwnedPtr<TChart> back(new TChart(nullptr));
        // A chart does not load XML, so the form is turned back into text first.
        load(*back, XmlFormToText(ReadWholeFile(file.Name())));
        ASSERT_EQ(back->SeriesList().Count(), 1);
        EXPECT_EQ(seriesAt(*back, 0).Title(), title);
    }
}

// A chart file holds the chart's series, tools and animations: controls placed on the chart (as
// in the main window) stay out of it, and a file that holds another chart or a control inside
// the chart is refused by name, so nothing piles up from one load to the next. The chart's
// TabOrder and Tag are not chart settings: they follow the file or stay as they were.
TEST_F(ChartFile, AChartFileHoldsOnlyWhatAChartHolds)
{
    RegisterStandardClasses();  // a button is a class the registry knows
    TOwnedPtr<TComponent> window(new TComponent(nullptr));
    auto* chart = new TChart(window.get());
    chart->SetName("Chart1");
    auto* label = new TLabel(window.get());
    label->SetName("Label1");
    // The label has the chart as parent but the window as owner, like a control placed on the
    // chart in a form.
    label->SetParent(chart);
    auto* series = new TLineSeries(window.get());
    series->SetName("Series1");
    series->SetParentChart(chart);
    const String text = written(chart, false, true);
    EXPECT_EQ(text.find("Label1"), String::npos) << text;

    // Loading the same file three times over shows that each load replaces the series instead of
    // adding one, and that the label is neither removed nor doubled.
    for (int i = 0; i < 3; ++i) load(*chart, text);
    EXPECT_EQ(chart->SeriesList().Count(), 1);
    EXPECT_EQ(chart->ControlCount(), 1) << "the window's label stays, once";
    EXPECT_EQ(written(chart, false, true), text);

    for (const char* child :
         {"object TChart\r\nend\r\n", "object Inner: TChart\r\nend\r\n", "object B: TButton\r\nend\r\n"}) {
        SCOPED_TRACE(child);
        TOwnedPtr<TChart> target(new TChart(nullptr));
        // The child stands inside an otherwise valid chart, so the refusal can only be due to its
        // class.
        const String nested = "object TChart\r\n" + String(child) + "end\r\n";
        try {
            load(*target, nested);
            ADD_FAILURE() << "loaded";
        } catch (const ChartException& e) {
            const String kind = String(child).find("TButton") != String::npos ? "TButton" : "TChart";
            EXPECT_EQ(e.Message(), TxtWrongZebFileFormat + ": a chart can not hold a " + kind);
        }
        // The child may have been created before it was refused, so the test also checks that none
        // stays on the target.
        EXPECT_EQ(target->ControlCount(), 0);
    }

    TOwnedPtr<TForm> form(new TForm(nullptr));
    (new TLabel(form.get()))->SetParent(form.get());
    (new TChart(form.get()))->SetParent(form.get());
    auto* target = new TChart(form.get());
    target->SetParent(form.get());
    target->SetTag(7);
    // Set to 0 so that a load that moved the chart to the end of the tab order would be seen.
    target->SetTabOrder(0);
    load(*target, text);
    EXPECT_EQ(target->Tag(), 0) << "the file gives none: a new chart's";
    EXPECT_EQ(target->TabOrder(), 0) << "its place among the window's controls stays";
    load(*target, "object TChart\r\n  Tag = 9\r\n  TabOrder = 1\r\nend\r\n");
    EXPECT_EQ(target->Tag(), 9);
    EXPECT_EQ(target->TabOrder(), 1);
}

// A property the reader does not know is skipped through the error hook, wherever it stands, and
// costs nothing else: the series keep the points stored inside them, in each form of the file.
TEST_F(ChartFile, ASkippedUnknownPropertyLeavesTheStoredPointsLoaded)
{
    TOwnedPtr<TChart> source = makeChart();
    const String text = written(source.get(), true, true);
    // Gives the position just after the first line that contains the given words. The positions
    // belong to text, which never changes; each case inserts into a copy of its own.
    const auto afterLine = [&](const String& line) { return text.find("\r\n", text.find(line)) + 2; };
    struct Case {
        const char* where;
        size_t at;
    };
    // The third place is found in three steps: the first "Data = {", the brace that closes it and
    // the end of that line. The property then follows the points of the first series directly.
    const Case cases[] = {
        {"before the series", afterLine("object TChart")},
        {"first in the series", afterLine("object Series1")},
        {"after the points", text.find("\r\n", text.find("}", text.find("Data = {"))) + 2},
        {"in the series after", afterLine("object Series2")},
    };
    for (const Case& c : cases)
        for (const char* form : {"binary", "text", "XML"}) {
            SCOPED_TRACE(String(c.where) + " " + form);
            String edited = text;
            edited.insert(c.at, "NoSuchProperty = 12\r\n");
            String bytes = edited;
            if (String(form) == "binary") {
                TStringStream in(edited), out;
                ChartStreamToBinary(in, out);
                bytes = out.DataString();
            } else if (String(form) == "XML") {
                // The text is converted to XML within the stream and then back to text, so the
                // unknown property has to survive both steps to be reported.
                TStringStream stream(edited);
                ConvertFormTextToXml(stream, true);
                bytes = XmlFormToText(stream.DataString());
            }
            std::vector<String> skipped;
            TOwnedPtr<TChart> chart(new TChart(nullptr));
            TStringStream in(bytes);
            ReadChartStream(chart.get(), in, false, [&](const String& message) {
                skipped.push_back(message);
                return true;
            });
            // Exactly one message: the property was met once, and skipping it did not make the
            // reader stumble over what follows.
            EXPECT_EQ(skipped.size(), 1u);
            ASSERT_EQ(chart->SeriesList().Count(), 3);
            ASSERT_EQ(seriesAt(*chart, 0).Count(), 3);
            EXPECT_EQ(seriesAt(*chart, 0).YValues()->ValueAt(1), -2.25);
            // The second series is checked too, because a reader that lost its place in the first
            // one would spoil the points that come after it.
            ASSERT_EQ(seriesAt(*chart, 1).Count(), 3);
            EXPECT_EQ(seriesAt(*chart, 1).YValues()->ValueAt(2), 30);
        }
}
