// The type registries (gallery registrations, tool and animation classes) and the cloning of
// series, tools and charts: names, owners, kept links and copied points.
#include <gtest/gtest.h>

#include "SeriesFixtures.h"
#include "chart/canvas/ZebCanvas3D.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/SeriesCloning.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/ZebConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/support/RecordingCanvas.h"

namespace {

// Adds nothing to its base except a class identity of its own, so the tests can tell which of two
// series classes was registered, found or created.
class TOtherSeries : public TTestSeries {
    TV_CLASS(TOtherSeries, TTestSeries)
public:
    using TTestSeries::TTestSeries;
};

}  // namespace

TV_PUBLISHED(TOtherSeries) {}

namespace {

// Registrations take the address of these variables, not a copy of the text, so they must outlive
// every registration. The "\r" is there to show how a description of two lines is flattened.
String description = "Two\rlines";
String page = "Tests";

class SeriesTypes : public ChartCoreSuite {
protected:
    // The registries are shared by all tests, so whatever a test may have registered is taken out
    // here. The lists also name classes that a given test did not register; leftovers would spoil
    // the counts in the next test.
    void TearDown() override
    {
        UnregisterSeriesTypes({&TTestSeries::StaticClass(), &TOtherSeries::StaticClass()});
        UnregisterFunctionTypes({&TTestAverage::StaticClass()});
        UnregisterToolTypes({&TTestSeriesTool::StaticClass()});
        UnregisterAnimationTypes({&TTestSeriesTool::StaticClass()});
    }
    // Counts the entries of one class by comparing class object addresses. A class may have
    // several entries, one for each gallery variant.
    static int registrationsOf(const TMetaClass& cls)
    {
        int n = 0;
        for (const auto& type : RegisteredSeriesTypes()) n += type->SeriesClass == &cls;
        return n;
    }
};

TEST_F(SeriesTypes, PlainRegistrationIsUniqueAndVariantsRepeat)
{
    RegisterGalleryType(&TTestSeries::StaticClass(), nullptr, &description, &page, 2, 0);
    // The repeated call has the same class, no function and the same last argument 0, so it must
    // add no second entry.
    RegisterGalleryType(&TTestSeries::StaticClass(), nullptr, &description, &page, 2, 0);
    EXPECT_EQ(registrationsOf(TTestSeries::StaticClass()), 1);
    // The last two arguments are the number of gallery series and the sub-index. New sub-indexes 1
    // and 2 make new entries, which brings the class to three.
    RegisterGalleryType(&TTestSeries::StaticClass(), nullptr, &description, &page, 3, 1);
    RegisterGalleryType(&TTestSeries::StaticClass(), nullptr, &description, &page, 4, 2);
    EXPECT_EQ(registrationsOf(TTestSeries::StaticClass()), 3);
    // Looking up sub-index 2 finds the entry registered with 4 gallery series; without a sub-index
    // the lookup gives entry 0.
    EXPECT_EQ(RegisteredSeriesTypes().FindSeriesType(TTestSeries::StaticClass(), 2)->NumGallerySeries, 4);
    EXPECT_EQ(RegisteredSeriesTypes().FindSeriesType(TTestSeries::StaticClass())->SubIndex, 0);
    EXPECT_EQ(GetClass("TTestSeries"), &TTestSeries::StaticClass()) << "known to stored descriptions";
    // One call removes all three variants of the class, not just the plain one.
    UnregisterSeriesTypes({&TTestSeries::StaticClass()});
    EXPECT_EQ(registrationsOf(TTestSeries::StaticClass()), 0);
}

TEST_F(SeriesTypes, LookupByNameIsExactAndSkipsFunctions)
{
    RegisterStandardSeriesType(TTestSeries::StaticClass(), &description);
    // This class is registered only together with a function, which must hide it from the lookup
    // by class name further down.
    RegisterGalleryType(&TOtherSeries::StaticClass(), &TTestAverage::StaticClass(), &description, &page, 1, 0);
    RegisterStandardFunctionType(TTestAverage::StaticClass(), &description);
    const TZebSeriesTypes& types = RegisteredSeriesTypes();
    EXPECT_EQ(types.FindSeriesClassByName("TTestSeries"), &TTestSeries::StaticClass());
    // The lookup respects upper and lower case, so the same letters in lower case find nothing.
    EXPECT_EQ(types.FindSeriesClassByName("ttestseries"), nullptr);
    EXPECT_EQ(types.FindSeriesClassByName("TOtherSeries"), nullptr) << "only with a function";
    EXPECT_EQ(types.FindSeriesClassByName("TTestAverage"), nullptr);
    const TZebSeriesType* plain = types.FindSeriesType(TTestSeries::StaticClass());
    // The standard registration was given neither page nor count, so it fills in the page
    // "Standard" and 2 gallery series.
    EXPECT_EQ(plain->GalleryPageText(), "Standard");
    EXPECT_EQ(plain->NumGallerySeries, 2);
    // The flat description replaces the line break with a blank; the plain description checked
    // below keeps it.
    EXPECT_EQ(plain->GetFlatDescription(), "Two lines");
    TTestSeries series(nullptr);
    TOtherSeries other(nullptr);
    EXPECT_EQ(SeriesTypeDescription(series), "Two\rlines");
    // The only entry of this class belongs to a function and does not count as its description, so
    // the class name is used instead.
    EXPECT_EQ(SeriesTypeDescription(other), "TOtherSeries");
    // The description is the text variable itself: a changed text shows at once.
    description = "Renamed";
    EXPECT_EQ(SeriesTypeDescription(series), "Renamed");
    // The variable is shared with the other tests of this file, so its text has to be put back.
    description = "Two\rlines";
}

TEST_F(SeriesTypes, ToolAndAnimationTypes)
{
    // The class is passed twice in one call and must still be listed once.
    RegisterToolTypes({&TTestSeriesTool::StaticClass(), &TTestSeriesTool::StaticClass()});
    EXPECT_EQ(RegisteredToolTypes().Count(), 1);
    EXPECT_EQ(RegisteredToolTypes().GetItem(0), &TTestSeriesTool::StaticClass());
    // Tools and animations are kept in separate lists, so registering a tool leaves the list of
    // animations empty.
    EXPECT_EQ(RegisteredAnimationTypes().Count(), 0);
    UnregisterToolTypes({&TTestSeriesTool::StaticClass()});
    EXPECT_EQ(RegisteredToolTypes().Count(), 0);
    // Taking a class off the tool list also takes it out of the class registry, so a lookup by
    // name no longer finds it.
    EXPECT_EQ(GetClass("TTestSeriesTool"), nullptr);
    // Never listed, still made unknown to stored descriptions.
    RegisterClass(TTestSeriesTool::StaticClass());
    // The class is in no list of animations at this point, but the call must still remove the name
    // that was registered directly.
    UnregisterAnimationTypes({&TTestSeriesTool::StaticClass()});
    EXPECT_EQ(GetClass("TTestSeriesTool"), nullptr);
}

// ---- cloning ----

class Cloning : public ChartCoreSuite {
protected:
    // The chart, like each series made by addSeries, has window as its owner. The owner matters
    // because the cloning functions choose free names and owners for what they create.
    Cloning()
    {
        chart = new TTestAxisPanel(&window);
        chart->SetName("Chart1");
    }
    // Series join the chart in the order of the calls, and the tests rely on that order for the
    // series indexes they check.
    TTestSeries* addSeries(const char* name)
    {
        auto* s = new TTestSeries(&window);
        s->SetName(name);
        s->SetParentChart(chart);
        return s;
    }

    TComponent window{nullptr};
    TTestAxisPanel* chart;
};

TEST_F(Cloning, MadeSeriesTakeTheFirstFreeName)
{
    addSeries("Series1");
    addSeries("Series2");
    // Series1 and Series2 are taken, so the first free name is Series3. Because a function class
    // is passed, a function is made and attached as well, with a name and the same owner.
    TChartSeries* made = MakeSeriesOfClass(&window, chart, TTestSeries::StaticClass(), &TTestAverage::StaticClass());
    EXPECT_EQ(made->Name(), "Series3");
    EXPECT_EQ(made->Owner(), &window);
    EXPECT_EQ(made->ParentChart(), chart);
    ASSERT_NE(made->FunctionObject(), nullptr);
    EXPECT_EQ(made->FunctionObject()->Name(), "ZebFunction1");
    EXPECT_EQ(made->FunctionObject()->Owner(), &window);
    // A chart that owns one of its series owns the new ones too.
    auto* owned = new TTestSeries(chart);
    owned->SetParentChart(chart);
    // Window is passed as the owner, but the chart already owns one of its series and therefore
    // becomes the owner of the new one too.
    EXPECT_EQ(MakeSeriesOfClass(&window, chart, TTestSeries::StaticClass())->Owner(), chart);
    // Without an owner there are no names to collide with, so numbering starts at 1.
    EXPECT_EQ(UniqueSeriesName(nullptr), "Series1");
    // Without an owner the chart owns it.
    TTestAxisPanel bare(nullptr);
    EXPECT_EQ(MakeSeriesOfClass(nullptr, &bare, TTestSeries::StaticClass())->Owner(), &bare);
}

// The data runs from feeder through middle to dependant. Replacing the series in the middle has to
// repair both links, and also the link of a tool that points to it.
TEST_F(Cloning, ConvertedSeriesKeepsNamePlaceSourcesDependantsAndTools)
{
    TTestSeries* first = addSeries("Series1");
    TTestSeries* feeder = addSeries("Feeder");
    TTestSeries* middle = addSeries("Middle");
    TTestSeries* dependant = addSeries("Dependant");
    // These two values must reach the last series of the chain, both before and after the
    // conversion.
    for (double y : {4.0, 5.0}) feeder->AppendValue(y);
    middle->SetTitle("kept title");
    middle->SetDataSource(feeder);
    dependant->SetDataSource(middle);
    auto* tool = new TTestSeriesTool(&window);
    tool->SetParentChart(chart);
    tool->SetSeries(middle);
    // The handler outlives this body: the chart clears its series when the fixture ends.
    middle->SetOnClearValues([](TChartSeries*) {});

    TChartSeries* converted = middle;
    // The pointer is passed by reference and comes back pointing to a new object. After this call
    // middle serves only as an address to compare with and is not dereferenced.
    ConvertSeriesClass(converted, TOtherSeries::StaticClass());
    ASSERT_NE(converted, middle);
    // Comparing class objects proves the exact class; a cast to TTestSeries would succeed for the
    // old and the new class alike.
    EXPECT_EQ(&converted->ClassType(), &TOtherSeries::StaticClass());
    EXPECT_EQ(converted->Name(), "Middle");
    EXPECT_EQ(converted->Title(), "kept title");
    // Middle was added third and so had index 2. The new series must take that place, and the
    // count of 4 shows that it replaced the old one and was not added beside it.
    EXPECT_EQ(chart->IndexOfSeries(converted), 2);
    EXPECT_EQ(chart->NumSeries(), 4);
    EXPECT_EQ(chart->GetSeriesAt(0), first);
    EXPECT_EQ(converted->DataSource(), feeder);
    EXPECT_EQ(valuesOf(converted->YValues()), (std::vector<double>{4, 5}));
    EXPECT_EQ(dependant->DataSource(), converted);
    EXPECT_EQ(valuesOf(dependant->YValues()), (std::vector<double>{4, 5}));
    EXPECT_EQ(tool->Series(), converted);
    // Event handlers are no published text but must be carried over to the new object as well.
    EXPECT_TRUE(bool(converted->OnClearValues()));
    // Converting to the class it has changes nothing.
    TChartSeries* same = converted;
    // When the class is already the right one, the pointer must stay as it is, so callers can
    // convert without checking first.
    ConvertSeriesClass(same, TOtherSeries::StaticClass());
    EXPECT_EQ(same, converted);
}

TEST_F(Cloning, DuplicatedChartCopiesPointsOnlyWithData)
{
    // The axis belongs to the source chart. The copied series must end up on the copied axis, not
    // on this one.
    TChartAxis* custom = chart->CustomAxes()->AddAxis();
    TTestSeries* manual = addSeries("Manual");
    TTestSeries* fed = addSeries("Fed");
    for (double y : {1.0, 2.0, 3.0}) manual->AppendValue(y);
    manual->SetManualData(true);
    manual->SetCustomVertAxis(custom);
    // Fed takes its points from Manual, so after duplication it has to take them from the copy of
    // Manual.
    fed->SetDataSource(manual);
    auto* tool = new TTestSeriesTool(&window);
    tool->SetParentChart(chart);
    tool->SetSeries(fed);

    for (const bool withData : {true, false}) {
        SCOPED_TRACE(withData);
        // Each pass gets its own owner for the duplicate, so names and objects of the first pass
        // cannot affect the second.
        TComponent other{nullptr};
        auto* dest = new TTestAxisPanel(&other);
        DuplicateChart(dest, chart, &other, withData);
        ASSERT_EQ(dest->NumSeries(), 2);
        TChartSeries* copy = dest->GetSeriesAt(0);
        TChartSeries* fedCopy = dest->GetSeriesAt(1);
        EXPECT_EQ(copy->Owner(), &other);
        // With data the copy has the 3 points of Manual, without data none; the settings and links
        // checked below are copied either way.
        EXPECT_EQ(copy->Count(), withData ? 3 : 0);
        // The source must come out unchanged: it keeps its points, and its data mark is back at
        // dmNone.
        EXPECT_EQ(manual->Count(), 3);
        EXPECT_EQ(manual->DataMark(), TChartSeries::dmNone);
        ASSERT_EQ(dest->CustomAxes()->Count(), 1);
        // The links inside the duplicate must lead to its own axis and series. A link that still
        // led to the source chart would tie the two charts together.
        EXPECT_EQ(copy->CustomVertAxis(), dest->CustomAxes()->GetAxisAt(0));
        EXPECT_EQ(fedCopy->DataSource(), copy);
        EXPECT_EQ(fedCopy->Count(), copy->Count());
        ASSERT_EQ(dest->Tools().Count(), 1);
        auto* toolCopy = dynamic_cast<TTestSeriesTool*>(dest->Tools().GetTool(0));
        ASSERT_NE(toolCopy, nullptr);
        EXPECT_EQ(toolCopy->Name(), "ChartTool1");
        EXPECT_EQ(toolCopy->Series(), fedCopy);
        // The tool copy must be added to the duplicate only, so the source still has its single
        // tool.
        EXPECT_EQ(chart->Tools().Count(), 1);
    }
}

TEST_F(Cloning, DuplicateSeriesCopiesSettingsAndFunction)
{
    TTestSeries* original = addSeries("Series1");
    original->SetTitle("original");
    auto* average = new TTestAverage(&window);
    // The function is an object of its own with one parent series, so the copy needs a new one. If
    // it took this one over, the original would be left without its function.
    original->AttachFunction(average);
    TChartSeries* copy = DuplicateSeries(original);
    EXPECT_EQ(copy->Name(), "Series2");
    EXPECT_EQ(copy->Title(), "original");
    ASSERT_NE(copy->FunctionObject(), nullptr);
    EXPECT_NE(copy->FunctionObject(), average);
    EXPECT_EQ(original->FunctionObject(), average);
    // The copy joins the chart of the original, which now has two series.
    EXPECT_EQ(chart->NumSeries(), 2);
}

}  // namespace

namespace {

// The symbol lands on the bitmap whatever canvas the chart has, and the series, the chart and
// its canvas are as before.
class SeriesSymbol : public ChartCoreSuite {};

TEST_F(SeriesSymbol, PaintsOnAnyCanvasAndRestoresTheChart)
{
    // Four settings for the same symbol: a series without a chart, a chart with a recording
    // canvas, and charts whose canvas is buffered or not.
    enum Home { Chartless, RecordingChart, BufferedChart, UnbufferedChart };
    for (const Home home : {Chartless, RecordingChart, BufferedChart, UnbufferedChart}) {
        SCOPED_TRACE(static_cast<int>(home));
        TComponent window(nullptr);
        auto* series = new TTestSeries(&window);
        series->SetSeriesColor(clRed);
        // Declared after window, so the chart is destroyed before the owner of the series.
        TOwnedPtr<TChart> chart;
        TRecordingCanvas* recording = nullptr;
        if (home != Chartless) {
            chart.reset(new TChart(nullptr));
            if (home == RecordingChart) chart->ReplaceCanvas(recording = new TRecordingCanvas(50, 50));
            if (home == UnbufferedChart) chart->Canvas3D()->SetBuffered(false);
            series->SetParentChart(chart.get());
        }
        TCanvas3D* const chartCanvas = chart ? chart->Canvas3D() : nullptr;
        // The canvas that the chart draws on before the call; painting on the bitmap may redirect
        // it, but must put it back.
        TCanvas* const bound = chartCanvas ? chartCanvas->TargetCanvas() : nullptr;
        TBitmap bitmap;
        bitmap.SetSize(20, 20);
        bitmap.Canvas()->Brush()->SetColor(clWhite);
        // The white ground makes the two pixel checks meaningful: red in the middle must come from
        // the symbol, and white at the corner shows that it stayed inside its rectangle.
        bitmap.Canvas()->FillRect({0, 0, 20, 20});
        // Setting up the chart may have been logged already. Clearing the log means that anything
        // found later was drawn by the symbol.
        if (recording) recording->ClearLog();

        PaintSeriesSymbol(series, bitmap.Canvas(), {2, 2, 18, 18});

        // Colours keep red in the lowest byte, so 0x0000FF is red. The mask drops the top byte,
        // which is not part of the colour.
        EXPECT_EQ(static_cast<std::uint32_t>(bitmap.Canvas()->Pixels(10, 10)) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(static_cast<std::uint32_t>(bitmap.Canvas()->Pixels(0, 0)) & 0xFFFFFFu, 0xFFFFFFu);
        // Without a chart both sides are null, so the check also shows that no temporary chart
        // stays attached to the series.
        EXPECT_EQ(series->ParentChart(), chart.get());
        if (chart) {
            EXPECT_EQ(chart->Canvas3D(), chartCanvas);
            EXPECT_EQ(chartCanvas->TargetCanvas(), bound);
        }
        if (recording) {
            // The symbol belongs on the bitmap alone, so not a single call may reach the canvas of
            // the chart.
            EXPECT_TRUE(recording->Log().empty()) << recording->LogText();
        }
        if (home == BufferedChart) {
            // Buffering may be turned off while the symbol is painted, but must be on again
            // afterwards.
            EXPECT_TRUE(chartCanvas->GetBuffered());
        }
    }
}

}  // namespace
