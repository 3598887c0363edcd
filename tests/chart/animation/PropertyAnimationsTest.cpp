// Property paths, number, colour, toggle, sine and sound animations.
#include <gtest/gtest.h>

#include <vector>

#include "chart/animation/PropertyAnimations.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/SeriesMarks.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/classes/Published.h"
#include "platform/graphics/Colors.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Streams.h"
#include "platform/system/Sound.h"
#include "tests/chart/animation/AnimationFixture.h"

namespace {

// A chart with three line series and a player that the test drives by hand. Paths are resolved
// from the chart, and items 0 to 2 of its series list exist.
class PropertyAnimationTest : public AnimationSuite {
protected:
    PropertyAnimationTest()
    {
        for (int i = 0; i < 3; ++i) (new TLineSeries(&chart))->SetParentChart(&chart);
    }
    TChart chart{nullptr};
    // Declared after the chart, so the player and the animations it owns are destroyed while the
    // chart still exists.
    TOwnedPtr<TZebAnimate> player{new TZebAnimate(nullptr)};

    // The animation is owned by the player and also entered in its list; ownership alone would not
    // make it play. The chart becomes the object from which the path is walked.
    template <class A>
    A* Add(const String& path)
    {
        auto* a = new A(player.get());
        player->Animations().AddAnimation(a);
        a->SetInstance(&chart);
        a->SetPropertyName(path);
        return a;
    }
};

TEST_F(PropertyAnimationTest, PathsWalkPropertiesListsAndItems)
{
    // A path that fails still reports how far the walk came. A missing item gives no holder and
    // the rest of the path, while an unknown property gives the last object reached and the last
    // name, so "Title.Nothing.Size" yields the title and "Size".
    const struct {
        const char* path;
        bool resolves;
        TObject* holder;
        const char* name;
    } cases[] = {
        {"Title.Font.Size", true, chart.Title()->Font(), "Size"},
        {"SeriesList.Item0.Marks.Visible", true, &chart.GetSeriesAt(0)->Marks(), "Visible"},
        {"seriesList.item2.Marks.Visible", true, &chart.GetSeriesAt(2)->Marks(), "Visible"},
        {"SeriesList.Item7.Marks.Visible", false, nullptr, "Marks.Visible"},
        {"Title.Text.Text", true, chart.Title(), "Text"},  // a string list's Text: the property before it
        {"Title.Nothing.Size", false, chart.Title(), "Size"},
        {"Title.NoSuchProperty", false, chart.Title(), "NoSuchProperty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TResolvedProperty r = ResolvePropertyPath(&chart, c.path);
        // Info is the only sign of success: the holder and the name are also filled for some paths
        // that fail.
        EXPECT_EQ(r.Info != nullptr, c.resolves);
        EXPECT_EQ(r.Instance, c.holder);
        EXPECT_EQ(r.Name, c.name);
    }
    // The name alone could come from either "Text" in the path. Together with the title as holder,
    // this shows that the title's own property is found, not that of the list inside it.
    EXPECT_EQ(ResolvePropertyPath(&chart, "Title.Text.Text").Info->Name, "Text");
}

// Past the list, also by a number past every integer type (a damaged file, a slip in the path
// box): nothing is resolved and nothing raised.
TEST_F(PropertyAnimationTest, AnItemBeyondTheListCannotPlayAndWritesNothing)
{
    // The second number is 10^20 - 1, while the largest unsigned 64-bit value is about 1.8 *
    // 10^19, so converting it to an integer fails before any comparison with the list's length.
    for (const char* path : {"SeriesList.Item7.Marks.Visible", "SeriesList.Item99999999999999999999.Marks.Visible"}) {
        SCOPED_TRACE(path);
        TNumberAnimation* a = nullptr;
        ASSERT_NO_THROW(a = Add<TNumberAnimation>(path));
        EXPECT_FALSE(a->IsResolved());
        // With neither a property nor a handler there is nowhere to send a value.
        EXPECT_FALSE(a->CanPlay());
        a->SetCurrentValue(1);  // held, not written anywhere
        // A 1 written to any of these would have made the marks visible.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(chart.GetSeriesAt(i)->Marks().Visible());
        TObject::Free(a);
    }
}

TEST_F(PropertyAnimationTest, NumberMovesThePropertyAndPutsItBack)
{
    chart.Title()->Font()->SetSize(8);
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Removes the animation of the previous pass, so that only one writes the font size.
        player->Animations().Clear();
        auto* a = Add<TNumberAnimation>("Title.Font.Size");
        a->SetStartValue(10);
        a->SetEndValue(30);
        a->SetKeepEndValue(keep);
        player->StartPlaying();
        Tick(16);
        Tick(484);
        // 16 + 484 = 500 ms is half of the run: 10 + (30 - 10) * 0.5 = 20.
        EXPECT_EQ(chart.Title()->Font()->Size(), 20);
        Run(600);
        EXPECT_FALSE(player->IsPlaying());
        // The 8 held before playing differs from both the start of 10 and the end of 30, so a
        // restored size cannot be mistaken for a value of the run.
        EXPECT_EQ(chart.Title()->Font()->Size(), keep ? 30 : 8);
        chart.Title()->Font()->SetSize(8);
    }
}

TEST_F(PropertyAnimationTest, WithoutUseStartValueTheStartIsReadWhenItStarts)
{
    chart.Title()->Font()->SetSize(8);
    auto* a = Add<TNumberAnimation>("Title.Font.Size");
    // The start is then taken from the property, and the size is changed after StartPlaying to
    // show at which moment it is read.
    a->SetUseStartValue(false);
    a->SetEndValue(28);
    a->SetStartTime(100);
    player->StartPlaying();
    chart.Title()->Font()->SetSize(12);  // after Prepare, before the start
    Tick(16);
    Tick(100);  // starts here
    Tick(500);
    EXPECT_DOUBLE_EQ(a->StartValue(), 12);
    // About half way from 12 to 28 is 20. Had the 8 been read while preparing, the size would be
    // about 18.
    EXPECT_EQ(chart.Title()->Font()->Size(), 20);
}

TEST_F(PropertyAnimationTest, AHandlerTakesValuesWhenNothingResolves)
{
    auto* a = new TNumberAnimation(player.get());
    player->Animations().AddAnimation(a);
    std::vector<double> got;
    // A handler is enough to make the animation playable: no instance or path is set here.
    a->OnSetValue = [&](TZebAnimation*, double v) { got.push_back(v); };
    a->SetUseStartValue(false);  // must not read a property that is not there
    a->SetStartValue(5);
    a->SetEndValue(15);
    EXPECT_TRUE(a->CanPlay());
    player->StartPlaying();
    Tick(16);
    Tick(484);
    ASSERT_FALSE(got.empty());
    // The start stays as set because there was no property to read it from.
    EXPECT_DOUBLE_EQ(a->StartValue(), 5);
    // 5 + (15 - 5) * 0.5 = 10.
    EXPECT_DOUBLE_EQ(got.back(), 10);
    player->StopPlaying();
    EXPECT_DOUBLE_EQ(got.back(), 0);  // the value before playing: none was held
    // The handler refers to the local vector, while the animation belongs to the fixture's player
    // and outlives this function, so the reference is dropped first.
    a->OnSetValue = nullptr;
}

// A link names another property whose current value stands in for the fixed start or end value.
TEST_F(PropertyAnimationTest, LinksGiveStartAndEnd)
{
    chart.Title()->Font()->SetSize(8);
    chart.SubTitle()->Font()->SetSize(40);
    auto* a = Add<TNumberAnimation>("Title.Font.Size");
    a->StartLink()->SetInstance(&chart);
    a->StartLink()->SetPropertyName("Title.Font.Size");
    a->EndLink()->SetInstance(&chart);
    // The blanks around the path are trimmed when it is set, as the next check shows.
    a->EndLink()->SetPropertyName(" SubTitle.Font.Size ");
    EXPECT_EQ(a->EndLink()->PropertyName(), "SubTitle.Font.Size");
    // GetStartValue and GetEndValue read through the links, so they give the two font sizes
    // without a start or end value ever being set.
    EXPECT_DOUBLE_EQ(a->GetStartValue(), 8);
    EXPECT_DOUBLE_EQ(a->GetEndValue(), 40);
    a->ApplyFraction(0.5f);
    // 8 + (40 - 8) * 0.5 = 24.
    EXPECT_EQ(chart.Title()->Font()->Size(), 24);
}

// A series deleted or a custom axis removed that the path runs through takes the path with it;
// playing afterwards touches nothing of what went.
TEST_F(PropertyAnimationTest, AnObjectFreedOnThePathTakesThePathWithIt)
{
    // Two objects that can go, each on the animation's own path or on that of its start link. The
    // start link is filled in only where a start path is given.
    const struct {
        const char* name;
        const char* path;
        const char* startPath;  // of the start link, when it has one
        bool freeAxis;          // else the series
    } cases[] = {
        {"series on the path", "SeriesList.Item0.Marks.Font.Size", nullptr, false},
        {"custom axis on the path", "CustomAxes.Item0.Title.Font.Size", nullptr, true},
        {"series on the start link's path", "Title.Font.Size", "SeriesList.Item0.Marks.Font.Size", false},
        {"custom axis on the start link's path", "Title.Font.Size", "CustomAxes.Item0.Title.Font.Size", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TChart local(nullptr);
        local.Title()->Font()->SetSize(8);
        auto* series = new TLineSeries(&local);
        series->SetParentChart(&local);
        TChartAxis* axis = local.CustomAxes()->AddAxis();
        // Declared after the local chart, so the player goes first when the pass ends.
        TOwnedPtr<TZebAnimate> own(new TZebAnimate(nullptr));
        auto* a = new TNumberAnimation(own.get());
        own->Animations().AddAnimation(a);
        a->SetInstance(&local);
        a->SetPropertyName(c.path);
        a->SetInitStart(true);
        a->SetStartValue(20);
        a->SetEndValue(30);
        if (c.startPath) {
            a->StartLink()->SetInstance(&local);
            a->StartLink()->SetPropertyName(c.startPath);
        }
        ASSERT_TRUE(a->IsResolved());

        if (c.freeAxis)
            TObject::Free(axis);
        else
            TObject::Free(series);
        // Only the path that ran through the freed object is emptied. With the object on the
        // link's path, the animation keeps its own and still plays.
        if (c.startPath) {
            EXPECT_EQ(a->StartLink()->PropertyName(), "");
            EXPECT_EQ(a->PropertyName(), c.path);
        } else {
            EXPECT_EQ(a->PropertyName(), "");
            EXPECT_FALSE(a->CanPlay());
        }
        // The root of the path is the chart, which is still alive, so the instance stays.
        EXPECT_EQ(a->Instance(), &local);

        own->StartPlaying();
        // 1200 ms outlasts the default run, so restoring at the end is covered too.
        Run(1200);
        EXPECT_FALSE(own->IsPlaying());
        // In the first two cases the title was never a target. In the other two the run goes from
        // the fixed start of 20 to 30 and then puts the 8 back.
        EXPECT_EQ(local.Title()->Font()->Size(), 8);
    }
}

TEST_F(PropertyAnimationTest, ColoursMixInRgbAndHls)
{
    auto* a = Add<TColorsAnimation>("Title.Font.Color");
    a->SetStartColor(clBlack);
    a->SetEndColor(clWhite);
    a->ApplyFraction(0.5f);
    // Half of 255 is 127.5, which rounds up to 128 in each channel.
    EXPECT_EQ(chart.Title()->Font()->Color(), static_cast<TColor>(RGB(128, 128, 128)));
    a->SetStartColor(static_cast<TColor>(RGB(255, 0, 0)));
    a->SetEndColor(static_cast<TColor>(RGB(0, 0, 255)));
    a->ApplyFraction(0.25f);
    // A quarter of the way: red 255 - 63.75 = 191.25 gives 191, blue 63.75 gives 64.
    EXPECT_EQ(chart.Title()->Font()->Color(), static_cast<TColor>(RGB(191, 0, 64)));
    a->SetMethod(cmHLS);
    a->ApplyFraction(1.0f);
    // In HLS only the two ends are checked. They must come out exactly, although the colours pass
    // through a conversion and back.
    EXPECT_EQ(chart.Title()->Font()->Color(), static_cast<TColor>(RGB(0, 0, 255)));
    a->ApplyFraction(0.0f);
    EXPECT_EQ(chart.Title()->Font()->Color(), static_cast<TColor>(RGB(255, 0, 0)));
}

TEST_F(PropertyAnimationTest, ToggleFlipsEveryFewFrames)
{
    auto* a = Add<TToggleAnimation>("SeriesList.Item1.Marks.Visible");
    // The twelve ticks take 192 ms, so the run cannot end, and put the property back, while frames
    // are being counted.
    a->SetDuration(5000);
    std::vector<bool> states;
    player->StartPlaying();
    Tick(16);  // frame 0 starts it
    for (int frame = 1; frame <= 11; ++frame) {
        Tick(16);
        // The first entry belongs to frame 1, so the flip on frame 5 shows at index 4 and the one
        // on frame 10 at index 9.
        states.push_back(chart.GetSeriesAt(1)->Marks().Visible());
    }
    // Flips on frames 5 and 10.
    const std::vector<bool> expected{false, false, false, false, true, true, true, true, true, false, false};
    EXPECT_EQ(states, expected);
    // The marks are hidden after frame 11. With 0 no frames are waited for, and three flips in a
    // row give visible, hidden, visible.
    a->SetEvery(0);
    a->ApplyFraction(0);
    a->ApplyFraction(0);
    a->ApplyFraction(0);
    EXPECT_TRUE(chart.GetSeriesAt(1)->Marks().Visible());
}

TEST_F(PropertyAnimationTest, SineSwingsAroundTheStart)
{
    auto* a = Add<TSinusAnimation>("Title.Font.Size");
    a->SetStartValue(10);
    a->SetEndValue(20);
    const struct {
        // The end value sets the height of the swing, not where it stops: the size is 10 + 10 *
        // sin(2 * pi * f), which gives 20 at 0.25, 0 at 0.75 and 10 again at 1.
        float f;
        int size;
    } cases[] = {{0, 10}, {0.25f, 20}, {0.5f, 10}, {0.75f, 0}, {1, 10}};
    for (const auto& c : cases) {
        a->ApplyFraction(c.f);
        EXPECT_EQ(chart.Title()->Font()->Size(), c.size) << c.f;
    }
}

TEST_F(PropertyAnimationTest, OlderStartFramesAndTheSpecialNumberAreRead)
{
    TNumberAnimation a(nullptr);
    a.SetName("A");
    EXPECT_EQ(ComponentToText(&a).find("Special"), String::npos);  // 0 is not written
    a.SetSpecial(3);
    const String text = ComponentToText(&a);
    EXPECT_NE(text.find("Special = 3"), String::npos) << text;
    TNumberAnimation back(nullptr);
    // Read into a fresh animation, so the 3 can only have come from the text.
    TextToComponent(text, &back);
    EXPECT_EQ(back.Special(), 3);
    // frames of 60 per second: 90 frames start at 1.5 s
    TextToComponent("object A: TNumberAnimation\r\n  StartFrame = 90\r\nend\r\n", &back);
    EXPECT_EQ(back.StartTime(), 1500);
}

TEST(AnimationCurveTest, CurveStreamsAsCountAndLittleEndianPairs)
{
    TAnimationCurve curve;
    curve.X = {0, 0.5, 1};
    curve.Y = {0, 1, 0};
    TMemoryStream out;
    curve.WriteData(out);
    // A count of four bytes, then three pairs of two eight-byte doubles: 4 + 48 = 52.
    ASSERT_EQ(out.Size(), 4 + 3 * 16);
    const auto* bytes = static_cast<const unsigned char*>(out.Memory());
    // The low byte comes first, so the count of 3 sits in the first byte and the other three are
    // zero.
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1] | bytes[2] | bytes[3], 0);
    // 0.5 = 0x3FE0000000000000 little-endian at the second pair's X
    EXPECT_EQ(bytes[4 + 16 + 7], 0x3F);
    EXPECT_EQ(bytes[4 + 16 + 6], 0xE0);
    // Writing left the position at the end; reading has to begin at the count.
    out.SetPosition(0);
    TAnimationCurve back;
    back.ReadData(out);
    EXPECT_EQ(back.X, curve.X);
    EXPECT_EQ(back.Y, curve.Y);

    TMemoryStream bad;  // a count beyond the data is refused, nothing sized
    // Little-endian 0x0FFFFFFF is 268435455 pairs, almost 4 GB of points, with no data behind the
    // count.
    const unsigned char huge[] = {0xFF, 0xFF, 0xFF, 0x0F};
    bad.WriteBuffer(huge, 4);
    bad.SetPosition(0);
    EXPECT_THROW(back.ReadData(bad), EReadError);
    // A refused read leaves the points the curve had before.
    EXPECT_EQ(back.X, curve.X);
}

TEST(AnimationCurveTest, SamplesAreNormalisedAndStayInsideThePoints)
{
    TAnimationCurve curve;
    // A new curve is not empty: it yields samples here, while the cleared one at the end yields
    // none. Five samples split 0 to 1 into steps of 0.25.
    curve.ComputeSamples(5);  // flat curve: a straight ramp
    const std::vector<double> ramp{0, 0.25, 0.5, 0.75, 1};
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(curve.Samples[i], ramp[i], 1e-12);
    curve.X = {0.2, 0.8};
    curve.Y = {1, 1};
    EXPECT_DOUBLE_EQ(curve.ValueAt(0.0), 1);  // before the first point: its value
    // The same holds after the last point, here 0.8: the curve is not extended beyond its ends.
    EXPECT_DOUBLE_EQ(curve.ValueAt(1.0), 1);
    curve.ComputeSamples(10);
    // The samples are scaled to finish at 1, so an animation that follows them arrives at its end
    // value.
    EXPECT_DOUBLE_EQ(curve.Samples.back(), 1);
    curve.X.clear();
    curve.Y.clear();
    curve.ComputeSamples(10);
    // Without points there is nothing to scale, so the result is empty rather than a division by
    // zero.
    EXPECT_TRUE(curve.Samples.empty());
}

// Puts a recorder in place of the sound player, so tests see the file name and the synchronous
// flag of each request and nothing is heard.
class SoundAnimationTest : public PropertyAnimationTest {
protected:
    void SetUp() override
    {
        PropertyAnimationTest::SetUp();
        SetSoundPlayer([this](const String& name, bool sync) { played.push_back({name, sync}); });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture and the player setting is shared by the
        // whole program, so it must be removed before the fixture goes.
        SetSoundPlayer({});
        // The folder is shared in the same way and would carry over into later tests.
        MacroFolder().clear();
        PropertyAnimationTest::TearDown();
    }
    std::vector<std::pair<String, bool>> played;
};

TEST_F(SoundAnimationTest, PlaysOncePerPassAsAskedAndNothingWithoutAName)
{
    auto* a = new TPlaySoundAnimation(player.get());
    player->Animations().AddAnimation(a);
    EXPECT_FALSE(a->CanPlay());
    a->SetFileName("ding.wav");
    a->SetSynchronous(true);
    player->StartPlaying();
    Run(1200);
    // The run takes many ticks, yet the sound is asked for once in the pass, not on every frame.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, "ding.wav");
    EXPECT_TRUE(played[0].second);
    // The direct call goes through the same player; an empty name is dropped before it gets there.
    TPlaySoundAnimation::PlaySoundFile("", false);
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(SoundAnimationTest, MacroPrefixStandsForTheFolder)
{
    TPlaySoundAnimation a(nullptr);
    MacroFolder() = "/sounds";
    // Blanks around the name are trimmed and the backslash becomes a slash. The next line shows
    // that the prefix is matched in either case.
    EXPECT_EQ(a.ResolveFileName(" $(ZEBFORGE)\\bell.wav "), "/sounds/bell.wav");
    EXPECT_EQ(a.ResolveFileName("$(zebforge)/bell.wav"), "/sounds/bell.wav");
    MacroFolder().clear();
    // With no folder set the program's folder is used. It is joined without a separator, so it
    // must already end in one.
    EXPECT_EQ(a.ResolveFileName("$(ZEBFORGE)\\bell.wav"), ProgramFolder() + "bell.wav");
}

TEST(SoundServiceTest, AMissingFilePlaysNothingAndRaisesNothing)
{
    // No fixture is used here, so no recorder stands in for the sound player.
    EXPECT_NO_THROW(PlaySoundFile("/no/such/file.wav", true));
    EXPECT_NO_THROW(PlaySoundFile("/no/such/file.wav", false));
}

}  // namespace

namespace {

// Mend: an owned part on the path (the chart's title) freed by a setter or by a chart file read
// into the chart left the animation and its start link on the freed part, and playing read and
// wrote freed memory. The path is walked again through the part that took its place.
TEST_F(PropertyAnimationTest, APartReplacedOnThePathIsWalkedAgain)
{
    const struct {
        const char* name;
        void (*replace)(TChart& chart);
    } cases[] = {
        {"title set to nothing", [](TChart& chart) { chart.SetTitle(nullptr); }},
        {"chart file read into the chart",
         [](TChart& chart) {
             TChart other(nullptr);
             other.Title()->Lines()->Add("Read");
             TMemoryStream stream;
             WriteChartStream(&other, stream, false, false);
             // The writer left the position at the end of the stream.
             stream.SetPosition(0);
             ReadChartStream(&chart, stream);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart.Title()->Font()->SetSize(8);
        auto* a = Add<TNumberAnimation>("Title.Font.Size");
        // The start link follows the same path, so it too has to let go of the old title and find
        // the new one.
        a->StartLink()->SetInstance(&chart);
        a->StartLink()->SetPropertyName("Title.Font.Size");
        a->SetEndValue(30);
        a->SetKeepEndValue(true);
        a->SetDuration(200);
        ASSERT_TRUE(a->IsResolved());
        c.replace(chart);
        player->StartPlaying();
        Run(400, 50);
        EXPECT_FALSE(player->IsPlaying());
        // The end value is kept, so the 30 shows that the run wrote to the title now in the chart.
        EXPECT_EQ(chart.Title()->Font()->Size(), 30);
        // The font is compared by address, which tells a new walk from a pointer that was merely
        // kept.
        EXPECT_EQ(a->ResolvedInstance(), chart.Title()->Font());
        // Freed so that the next case has a single animation writing the title's size.
        TObject::Free(a);
    }
}

}  // namespace
