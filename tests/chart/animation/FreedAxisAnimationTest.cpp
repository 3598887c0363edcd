// Animations that keep an axis of their own (the part they transform, the axes a series animation
// freezes, the instance of a property animation or an object on its path), with the axis freed in
// the middle of a run, played by an animation tool or by a player of their own: the run ends
// without touching it, the chart draws and saves in its three forms.
#include <functional>
#include <memory>
#include <vector>

#include "chart/animation/AnimationTools.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/core/AxisShapes.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/io/ChartFile.h"
#include "chart/series/LineSeries.h"
#include "platform/rtl/Streams.h"
#include "tests/chart/animation/AnimationFixture.h"
#include "tests/chart/animation/ChartFixture.h"

namespace {

class FreedAxisAnimationTest : public AnimationSuite {};

TEST_F(FreedAxisAnimationTest, AnAxisFreedMidRunIsLetGoByTheAnimationsKeepingIt)
{
    // Each maker ties an animation to the given axis in a different way. The owner it receives is
    // the tool in one pass and the test's own component in the other.
    struct Case {
        const char* name;
        std::function<TZebAnimation*(TComponent&, TChartAxis&)> make;
    };
    const std::vector<Case> cases = {
        {"transform of the axis",
         [](TComponent& owner, TChartAxis& axis) {
             auto* a = new TTransformAnimation(&owner);
             a->SetChart(axis.ParentChart());
             a->SetTarget(cpAxis);
             a->SetAxis(&axis);
             a->SetFade(tfIn);
             return a;
         }},
        {"transform of the axis title",
         [](TComponent& owner, TChartAxis& axis) {
             axis.Title()->SetCaption("Depth");
             auto* a = new TTransformAnimation(&owner);
             a->SetChart(axis.ParentChart());
             a->SetTarget(cpAxisTitle);
             a->SetAxis(&axis);
             a->SetFade(tfOut);
             return a;
         }},
        {"series values on the axis",
         [](TComponent& owner, TChartAxis& axis) {
             // This one never receives the axis itself. It reaches it through the chart's series,
             // which is attached to the custom axis further down, and freezes it for the run.
             auto* a = new TSeriesAnimation(&owner);
             a->SetChart(axis.ParentChart());
             return a;
         }},
        {"number into the axis",
         [](TComponent& owner, TChartAxis& axis) {
             auto* a = new TNumberAnimation(&owner);
             a->SetInstance(&axis);
             a->SetPropertyName("Maximum");
             a->SetStartValue(10);
             a->SetEndValue(40);
             return a;
         }},
        {"number into the axis title's font",
         [](TComponent& owner, TChartAxis& axis) {
             axis.Title()->SetCaption("Depth");
             auto* a = new TNumberAnimation(&owner);
             a->SetInstance(&axis);
             // The path starts at the axis and runs through its title to the font, so freeing the
             // axis takes away the instance and everything behind it at once.
             a->SetPropertyName("Title.Font.Size");
             a->SetStartValue(10);
             a->SetEndValue(40);
             return a;
         }},
    };
    for (const bool inTool : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(inTool ? "in a tool" : "on its own player");
            // Declared before the scene, so it is destroyed after it.
            TComponent owner(nullptr);  // animations outside a tool outlive the chart
            TAnimatedChart scene;
            TChart& chart = scene.chart;
            TChartAxis* axis = chart.CustomAxes()->AddAxis();
            auto& series = scene.Add<TLineSeries>({1, 5, 3});
            series.SetCustomVertAxis(axis);
            // Both calls are needed: the first names the axis, the second tells the series to use
            // its custom axis. Without them the series animation would have frozen another axis
            // and the case would prove nothing.
            series.SetVertAxis(aCustomVertAxis);
            TZebAnimationTool* tool = nullptr;
            TZebAnimation* animation = nullptr;
            if (inTool) {
                tool = new TZebAnimationTool(&chart);
                tool->SetParentChart(&chart);
                animation = c.make(*tool, *axis);
                tool->GetAnimations().AddAnimation(animation);
            } else {
                animation = c.make(owner, *axis);
            }
            animation->SetDuration(400);
            // In a tool the tool's player runs its whole list; alone, the animation supplies a
            // player itself.
            TZebAnimate* player = inTool ? tool->GetAnimate() : animation->GetAnimate();
            scene.Frame();
            player->StartPlaying();
            Tick(16);
            // 16 + 100 = 116 ms of the 400 have passed, so the axis goes while the animation is
            // still writing to it.
            Tick(100);
            scene.Frame();
            ASSERT_TRUE(player->IsPlaying());

            // Nothing is stopped first: the player still counts the animation as running when the
            // axis disappears.
            TObject::Free(axis);
            scene.Frame();
            // 600 ms is more than the 284 left, so the run reaches its own end instead of being
            // stopped.
            Run(600);
            scene.Frame();
            EXPECT_FALSE(player->IsPlaying());
            // The cast gives null for the other kinds, so each check applies only to the
            // animations that hold such a pointer. The series case is judged by the run ending and
            // the chart drawing and saving.
            if (auto* t = dynamic_cast<TTransformAnimation*>(animation)) {
                EXPECT_EQ(t->Axis(), nullptr);
            }
            if (auto* n = dynamic_cast<TNumberAnimation*>(animation)) {
                EXPECT_EQ(n->Instance(), nullptr);
            }
            // Forms 0 and 1 differ in the last flag of the stream writer, form 2 is XML.
            for (int form = 0; form < 3; ++form) {
                TMemoryStream stream;
                if (form == 2)
                    WriteChartXmlStream(&chart, stream, true);
                else
                    WriteChartStream(&chart, stream, true, form == 1);
                // The length is passed because the stream's bytes are not a zero-terminated
                // string.
                const String saved(reinterpret_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
                if (form == 1) {
                    // An animation that let go of its axis has no position to store, so the
                    // property must be absent from the text.
                    EXPECT_EQ(saved.find("AxisID"), String::npos) << saved;
                }
            }
        }
    }
}

}  // namespace
