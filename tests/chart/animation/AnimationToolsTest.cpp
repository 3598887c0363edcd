// The animation tools in a chart's Animations list: automatic play, streams, legacy tools, the
// expand tool under the mouse, and the registered classes.
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/animation/AnimationTools.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitles.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesTypes.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Filer.h"
#include "platform/classes/ObjectText.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/animation/AnimationFixture.h"
#include "tests/chart/animation/ChartFixture.h"
#include "tests/support/RegistryCheck.h"
#include "tests/support/StreamText.h"

namespace {

class AnimationToolTest : public AnimationSuite {
protected:
    // Writes the component to a stream and turns it into text, so that tests can search it,
    // compare it or feed it to load.
    static String store(TComponent* root)
    {
        TStringStream s;
        WriteComponentToStream(s, root);
        return testsupport::toText(s.DataString());
    }
    // A player on the chart with one animation, "Grow", of the property at path to 30, kept.
    TNumberAnimation* addGrow(const char* path)
    {
        // The chart owns the tool and the tool owns the animation, so nothing here is freed by the
        // tests, and the tool can be reached again through the animation's Owner.
        auto* tool = new TZebAnimationTool(&c.chart);
        tool->SetParentChart(&c.chart);
        tool->SetName("Player");
        auto* grow = new TNumberAnimation(tool);
        grow->SetName("Grow");
        tool->GetAnimations().AddAnimation(grow);
        grow->SetInstance(&c.chart);
        grow->SetPropertyName(path);
        grow->SetEndValue(30);
        // Keeps the 30 in place after the run, since the tests read the property only when playing
        // is over.
        grow->SetKeepEndValue(true);
        return grow;
    }
    // The chart's last player, or none.
    static TZebAnimationTool* playerOf(TChart& chart)
    {
        // The loop does not stop at a match, so a later player replaces an earlier one; tools of
        // other types are passed over.
        TZebAnimationTool* player = nullptr;
        for (TZebCustomTool* t : chart.Animations())
            if (auto* p = dynamic_cast<TZebAnimationTool*>(t)) player = p;
        return player;
    }
    static TOwnedPtr<TChart> load(const String& text)
    {
        // The chart has no owner and belongs to the caller; the text is read into this existing
        // object.
        TOwnedPtr<TChart> chart(new TChart(nullptr));
        TextToComponent(text, chart.get());
        return chart;
    }
    TAnimatedChart c;
};

TEST_F(AnimationToolTest, TwelveAnimationClassesAndThreeToolTypesAreRegistered)
{
    ASSERT_NE(AnimationClassNames(), nullptr);
    EXPECT_EQ(AnimationClassNames()->Count(), 12);
    EXPECT_EQ(AnimationClassNames()->Strings(0), "TNumberAnimation");
    EXPECT_EQ(AnimationClassNames()->Strings(11), "TSeriesTransitionAnimation");
    // Each listed name must also resolve in the class registry, because a stored chart names its
    // animations by class and reading it back has to find them.
    for (int i = 0; i < AnimationClassNames()->Count(); ++i)
        EXPECT_NE(GetClass(AnimationClassNames()->Strings(i)), nullptr) << AnimationClassNames()->Strings(i);
    EXPECT_GE(RegisteredAnimationTypes().IndexOf(TSeriesAnimationTool::StaticClass()), 0);
    EXPECT_GE(RegisteredAnimationTypes().IndexOf(TExpandAnimation::StaticClass()), 0);
    EXPECT_GE(RegisteredAnimationTypes().IndexOf(TZebAnimationTool::StaticClass()), 0);
}

TEST_F(AnimationToolTest, AutoPlayStartsOnceAtTheFirstDraw)
{
    auto* tool = new TZebAnimationTool(&c.chart);
    tool->SetParentChart(&c.chart);
    tool->SetAutoPlay(true);
    int plays = 0;
    tool->SetOnPlay([&](TObject*) { ++plays; });
    auto* number = new TNumberAnimation(tool);
    tool->GetAnimations().AddAnimation(number);
    // The animation has no property to write to, so the handler takes its values.
    number->OnSetValue = [](TZebAnimation*, double) {};
    c.Frame();
    EXPECT_TRUE(tool->IsPlaying());
    // Run makes 75 ticks of 16 ms, exactly 1200 ms, enough for the pass to end. The two further
    // draws must not start it again, so the count stays at 1.
    Run(1200);
    EXPECT_FALSE(tool->IsPlaying());
    c.Frame();
    c.Frame();
    EXPECT_EQ(plays, 1);
}

TEST_F(AnimationToolTest, AStoredChartPlaysItsSeriesAnimationOnceAfterLoad)
{
    auto& s = c.Add({2, 4, 8});
    s.SetName("Series1");
    auto* tool = new TZebAnimationTool(&c.chart);
    tool->SetParentChart(&c.chart);
    tool->SetName("Grow");
    tool->SetAutoPlay(true);
    auto* grow = new TSeriesAnimation(tool);
    grow->SetName("GrowValues");
    grow->SetChart(&c.chart);
    grow->SetDuration(400);
    tool->GetAnimations().AddAnimation(grow);
    auto* title = new TNumberAnimation(tool);
    title->SetName("TitleSize");
    tool->GetAnimations().AddAnimation(title);
    const String text = store(&c.chart);
    EXPECT_NE(text.find("object GrowValues: TSeriesAnimation"), String::npos) << text;

    auto loaded = load(text);
    ASSERT_EQ(loaded->Animations().Count(), 1);
    auto* back = dynamic_cast<TZebAnimationTool*>(loaded->Animations().GetAnimation(0));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->GetAnimations().Count(), 2);
    auto* titleBack = dynamic_cast<TNumberAnimation*>(back->GetAnimations().GetAnimation(1));
    ASSERT_NE(titleBack, nullptr);
    EXPECT_EQ(titleBack->Instance(), loaded.get());  // property animations of a tool animate its chart
    // Takes the text from the tool to the end and looks for it unchanged in a second store, which
    // shows that reading and writing lose nothing of the tool and its animations. What stands
    // before the tool is not compared.
    const String tools = text.substr(text.find("  object Grow"));
    EXPECT_NE(store(loaded.get()).find(tools), String::npos);
    for (double v : {2, 4, 8}) loaded->GetSeriesAt(0)->AppendMainValue(v);  // values are not stored

    // Size and a recording canvas let the chart draw without a window, and it is this first draw
    // that sets off the automatic play.
    loaded->SetBounds(0, 0, 400, 300);
    loaded->ReplaceCanvas(new TRecordingCanvas(400, 300));
    loaded->RenderTo(nullptr, {0, 0, 400, 300});
    EXPECT_TRUE(back->IsPlaying());
    // 38 ticks of 16 ms make 608 ms, past the 400 ms of the series animation.
    Run(600);
    EXPECT_FALSE(back->IsPlaying());
    loaded->RenderTo(nullptr, {0, 0, 400, 300});
    EXPECT_FALSE(back->IsPlaying());
    // The series animation works on the values while it runs, so they must be back to what was
    // appended once it has finished.
    EXPECT_EQ(c.Values(*loaded->GetSeriesAt(0)), (std::vector<double>{2, 4, 8}));
}

TEST_F(AnimationToolTest, LegacyToolsKeepTheirStreamedInnerAnimationAndReadSteps)
{
    auto* tool = new TSeriesAnimationTool(&c.chart);
    tool->SetParentChart(&c.chart);
    tool->SetName("Legacy");
    tool->SetDrawEvery(2);
    tool->SetDuration(700);
    // The tool makes its inner animation itself, already tied to the parent chart; the name given
    // below lets the test recognise it after the round trip.
    ASSERT_NE(tool->InnerAnimation(), nullptr);
    EXPECT_EQ(tool->Inner()->Chart(), &c.chart);
    tool->InnerAnimation()->SetName("Inner");
    const String text = store(&c.chart);
    auto loaded = load(text);
    auto* back = dynamic_cast<TSeriesAnimationTool*>(loaded->Animations().GetAnimation(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAnimations().Count(), 1);  // the stream's, not a second one
    EXPECT_EQ(back->InnerAnimation()->Name(), "Inner");
    EXPECT_EQ(back->DrawEvery(), 2);
    EXPECT_EQ(back->Duration(), 700);

    // An older form of the text, with Steps and no inner animation. Steps is turned into a
    // duration, 100 * 1000 / 60 = 1666.67, rounded to 1667, and the tool still ends up with one
    // inner animation of its own.
    auto old = load("object C: TChart\r\n  object T: TSeriesAnimationTool\r\n    Steps = 100\r\n  end\r\nend\r\n");
    auto* legacy = dynamic_cast<TSeriesAnimationTool*>(old->Animations().GetAnimation(0));
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->Duration(), 1667);
    EXPECT_EQ(legacy->GetAnimations().Count(), 1);
}

TEST_F(AnimationToolTest, SeriesToolRelaysItsEvents)
{
    c.Add({1, 2});
    auto* tool = new TSeriesAnimationTool(&c.chart);
    tool->SetParentChart(&c.chart);
    int started = 0, stepped = 0, stopped = 0, lastStep = -5;  // the highest frame seen
    tool->OnStart = [&](TObject*) { ++started; };
    // Keeping the maximum means that a lower number in a later call does not hide how far the
    // frames got.
    tool->OnStep = [&](TSeriesAnimationTool*, int step) { ++stepped, lastStep = std::max(lastStep, step); };
    tool->OnStop = [&](TObject*) { ++stopped; };
    tool->PlayAnimation();
    Run(1200);
    EXPECT_EQ(started, 1);
    EXPECT_GT(stepped, 1);
    EXPECT_GT(lastStep, 0);
    EXPECT_EQ(stopped, 1);
}

TEST_F(AnimationToolTest, ExpandToolSwellsAHoveredPointOnce)
{
    auto& s = c.Add<TLineSeries>({1, 5, 3});
    s.Pointer()->SetVisible(true);
    // Drawn first, so that the screen positions read below come from a chart that has been laid
    // out.
    c.Frame();
    auto* tool = new TExpandAnimation(&c.chart);
    tool->SetParentChart(&c.chart);
    EXPECT_EQ(tool->Speed(), 10);
    EXPECT_EQ(tool->Target(), cpSeriesPointer);
    const int x = s.PointScreenX(1), y = s.PointScreenY(1);
    tool->HandleMouse(tmkMove, mbLeft, {}, x, y);
    EXPECT_TRUE(tool->IsPlaying());
    Tick(16);
    // 16 + 84 = 100 ms after the start. The extra 10 is on the hovered point's own item, while the
    // pointer's common size, used for comparison, stays as it was.
    Tick(84);  // the top of its two-way run
    EXPECT_EQ(s.Pointer()->EnsureItem(1)->HorizSize(), s.Pointer()->HorizSize() + 10);
    tool->HandleMouse(tmkMove, mbLeft, {}, x, y);  // still on it: nothing new
    Run(200);
    EXPECT_FALSE(tool->IsPlaying());
    // The tool remembers the point under the mouse even after the run has ended, so only a move to
    // another point, as at the end of this test, starts a new swell.
    tool->HandleMouse(tmkMove, mbLeft, {}, x, y);  // the same point again: no second swell
    EXPECT_FALSE(tool->IsPlaying());
    EXPECT_EQ(s.Pointer()->EnsureItem(1)->HorizSize(), s.Pointer()->HorizSize());
    tool->HandleMouse(tmkMove, mbLeft, {}, s.PointScreenX(2), s.PointScreenY(2));  // the next point
    EXPECT_TRUE(tool->IsPlaying());
}

TEST_F(AnimationToolTest, EveryAnimationClassStreamsAndAssigns)
{
    const testsupport::StreamCheckOptions options = testsupport::DesignStreamCheckOptions();
    std::vector<const TMetaClass*> classes{&TZebAnimate::StaticClass(), &TZebAnimationTool::StaticClass(),
                                           &TExpandAnimation::StaticClass(), &TSeriesAnimationTool::StaticClass()};
    // The tools and the player are not in the name list and are given above; the list adds the
    // rest, so a newly registered animation class is checked without a change here.
    for (int i = 0; i < AnimationClassNames()->Count(); ++i) classes.push_back(&FindClass(AnimationClassNames()->Strings(i)));
    for (const TMetaClass* cls : classes) {
        const std::vector<String> faults = testsupport::CheckStreamedClass(*cls, options);
        // All faults of a class are joined into one message, and the expectation does not stop the
        // loop, so a single run reports on each class.
        String all;
        for (const String& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << cls->ClassName() << ":\n" << all;
    }
}

}  // namespace

namespace {

// Mend: an axis moved in the custom axes kept its animation, but the stored path named its old
// place, so the chart read back animated the other axis. The path is written as it names the
// axis now, the start link's too.
TEST_F(AnimationToolTest, AnItemMovedInItsListIsStoredUnderItsPresentIndex)
{
    TChartAxis* first = c.chart.CustomAxes()->AddAxis();
    TChartAxis* second = c.chart.CustomAxes()->AddAxis();
    first->Title()->SetCaption("First");
    second->Title()->SetCaption("Second");
    // A starting size well away from 30, so that a size of 30 after playing can only come from the
    // animation.
    first->Title()->Font()->SetSize(9);
    TNumberAnimation* grow = addGrow("CustomAxes.Item0.Title.Font.Size");
    grow->StartLink()->SetInstance(&c.chart);
    grow->StartLink()->SetPropertyName("CustomAxes.Item0.Title.Font.Size");

    // Moves the first axis from index 0 to 1 and so the second to 0. The animation still holds the
    // same font object, and both paths must now say Item1.
    first->SetIndex(1);
    EXPECT_EQ(grow->ResolvedInstance(), first->Title()->Font());
    EXPECT_EQ(grow->PropertyName(), "CustomAxes.Item1.Title.Font.Size");
    EXPECT_EQ(grow->StartLink()->PropertyName(), "CustomAxes.Item1.Title.Font.Size");

    TOwnedPtr<TChart> back = load(store(&c.chart));
    ASSERT_EQ(back->CustomAxes()->Count(), 2);
    TChartAxis& moved = *back->CustomAxes()->GetAxisAt(1);
    ASSERT_EQ(moved.Title()->Caption(), "First");
    TZebAnimationTool* player = playerOf(*back);
    ASSERT_NE(player, nullptr);
    player->PlayAnimation();
    Run(1200);
    EXPECT_EQ(moved.Title()->Font()->Size(), 30);
    // A path still naming Item0 would have grown this axis, the second one, so checking the moved
    // axis alone would not be enough.
    EXPECT_NE(back->CustomAxes()->GetAxisAt(0)->Title()->Font()->Size(), 30);
}

}  // namespace

namespace {

// A series moved in the chart's own list (not a collection) keeps its animation through a save
// and a read; freed, it takes the path along and nothing of it is read on play.
TEST_F(AnimationToolTest, ASeriesMovedInTheChartsListIsStoredUnderItsPresentIndex)
{
    auto& first = c.Add({1, 2, 3});
    first.SetName("First");
    auto& second = c.Add({4, 5, 6});
    second.SetName("Second");
    first.Marks().Font()->SetSize(9);
    second.Marks().Font()->SetSize(9);
    TNumberAnimation* grow = addGrow("SeriesList.Item0.Marks.Font.Size");
    // The exchange swaps places but not objects: the animation stays on the first series' font,
    // and its path goes from Item0 to Item1.
    c.chart.ExchangeSeries(0, 1);
    EXPECT_EQ(grow->ResolvedInstance(), first.Marks().Font());
    EXPECT_EQ(grow->PropertyName(), "SeriesList.Item1.Marks.Font.Size");
    TOwnedPtr<TChart> back = load(store(&c.chart));
    ASSERT_EQ(back->NumSeries(), 2);
    TChartSeries& moved = *back->GetSeriesAt(1);
    // Confirms that the order survived the round trip; otherwise the size checks below would look
    // at the wrong series.
    ASSERT_EQ(moved.Name(), "First");
    TZebAnimationTool* player = playerOf(*back);
    ASSERT_NE(player, nullptr);
    player->PlayAnimation();
    Run(1200);
    EXPECT_EQ(moved.Marks().Font()->Size(), 30);
    EXPECT_NE(back->GetSeriesAt(0)->Marks().Font()->Size(), 30);
    // Frees the series whose font the animation points to, so the link has to let go of it. From
    // here on the reference to it is dangling; the chart read back has its own copy and is not
    // affected.
    TObject::Free(&first);
    EXPECT_FALSE(grow->IsResolved());
    // The animation's owner is the tool made by addGrow, which makes the cast valid. Playing with
    // the link unresolved has no result to compare; the test asks only that the 304 ms of ticks
    // run through without touching the freed series.
    static_cast<TZebAnimationTool*>(grow->Owner())->PlayAnimation();
    Run(300);
}

}  // namespace
