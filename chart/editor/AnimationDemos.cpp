/*
 * Builds a running sample chart for the entry chosen in a tools gallery. The selected tool class
 * picks the kind of demo, and for the plain animation tool the entry's text picks the animation to
 * put in its player. Looping demos start at once; others get a button whose Tag carries the tool,
 * except the expand demo, which reacts to the mouse. The gallery reaches this code through a hook
 * that is set by the first unit start and cleared by the last stop.
 */
#include "chart/editor/AnimationDemos.h"

#include "chart/animation/AnimationTools.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/canvas/Shadow.h"
#include "chart/canvas/ZebPen.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/AnimationsGallery.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/forms/StdCtrls.h"

namespace {

TUnitStarts animationDemosStarts;

// The transform demo's next style: the slide-in directions in turn, then zoom in, then zoom out.
void nextTransformStyle(TTransformAnimation& transform)
{
    // Stepping by one relies on the slide-in directions being consecutive values that end at
    // ttFromBottomRight. The zoom branches are reached only if ttNone compares above that value.
    if (transform.TranslateStyle() < ttFromBottomRight) {
        transform.SetTranslateStyle(static_cast<TTransformTranslate>(transform.TranslateStyle() + 1));
    } else if (transform.TranslateStyle() == ttFromBottomRight) {
        transform.SetTranslateStyle(ttNone);
        transform.SetZoomStyle(tzIn);
    } else if (transform.ZoomStyle() == tzIn) {
        transform.SetZoomStyle(tzOut);
    } else {
        transform.SetTranslateStyle(ttFromLeft);
        transform.SetZoomStyle(tzNone);
    }
}

// Callers cast the result to the series class they passed to NewAnimationDemo, so the two must be
// changed together.
TChartSeries* firstSeries(TChart& chart) { return chart.SeriesList().GetSeriesAt(0); }

TChartSeries* addSeries(TChart& chart, const TMetaClass& cls, TComponent* owner)
{
    auto* series = static_cast<TChartSeries*>(cls.CreateComponent(owner));
    series->SetParentChart(&chart);
    series->FillWithSamples();
    series->SetSeriesColor(chart.PaletteColor(3));
    return series;
}

}  // namespace

TChart* TAnimationDemos::NewAnimationDemo(const TMetaClass& toolClass, const String& title,
                                          const TMetaClass* seriesClass)
{
    TChart* chart = NewDemoChart(title, seriesClass);
    chart->Animations().AddNewTool(toolClass);
    return chart;
}

TZebAnimationTool* TAnimationDemos::FirstAnimationTool(TChart& chart)
{
    for (TZebCustomTool* tool : chart.Animations())
        if (auto* animationTool = dynamic_cast<TZebAnimationTool*>(tool)) return animationTool;
    return nullptr;
}

void TAnimationDemos::AddPause(TChart& chart, int milliseconds)
{
    TZebAnimationTool* tool = FirstAnimationTool(chart);
    if (!tool) return;
    auto* pause = new TZebAnimation(&chart);
    pause->SetDuration(milliseconds);
    tool->GetAnimate()->Animations().AddAnimation(pause);
}

void TAnimationDemos::addAnimateButton(TChart& chart)
{
    // The tool travels in the Tag as an integer. It has to be stored as a TZebAnimationTool
    // pointer, the same type AnimateClick casts back to; a chart without such a tool gives 0,
    // which the click ignores.
    AddDemoButton(chart, "&Animate !", reinterpret_cast<std::int64_t>(FirstAnimationTool(chart)),
                  TNotifyEvent(this, &TAnimationDemos::AnimateClick));
}

void TAnimationDemos::AnimateClick(TObject* Sender)
{
    button_ = dynamic_cast<TButton*>(Sender);
    if (!button_) return;
    auto* tool = reinterpret_cast<TZebAnimationTool*>(button_->Tag());
    if (!tool) return;
    if (tool->IsPlaying()) {
        // The handler is removed before stopping, so the stop can't run it as well; the caption is
        // put back here instead.
        tool->SetOnStopPlaying(TNotifyEvent());
        tool->StopPlaying();
        button_->SetCaption("&Animate !");
        return;
    }
    // The caption comes back when the pass ends by itself too.
    TButton* button = button_;
    // The lambda holds its own copy of the pointer because button_ changes with each click, and
    // the pass must restore the button that started it. Handler and caption are set before playing
    // starts, so even a pass that ends at once leaves "&Animate !" showing.
    tool->SetOnStopPlaying(TNotifyEvent([button](TObject*) { button->SetCaption("&Animate !"); }));
    button_->SetCaption("&Stop");
    tool->PlayAnimation();
}

TChart* TAnimationDemos::CreateDemo()
{
    return createDemo();
}

TChart* TAnimationDemos::createDemo()
{
    const TMetaClass* cls = gallery_ ? gallery_->SelectedToolClass() : nullptr;
    if (!cls) return nullptr;
    // Classes are compared by address, so just the exact class matches; a class derived from one
    // of these gets no demo.
    if (cls == &TExpandAnimation::StaticClass()) {
        TChart* chart = NewAnimationDemo(*cls, "Move mouse over points to see animation", &TLineSeries::StaticClass());
        chart->SetView3D(false);
        auto* tool = static_cast<TExpandAnimation*>(FirstAnimationTool(*chart));
        tool->SetTarget(cpSeriesPointer);
        tool->SetTrigger(atMouseOver);
        auto* line = static_cast<TLineSeries*>(firstSeries(*chart));
        line->Pointer()->SetVisible(true);
        line->Pointer()->SetStyle(psCircle);
        return chart;
    }
    if (cls == &TSeriesAnimationTool::StaticClass()) {
        TChart* chart = NewAnimationDemo(*cls, "Series Animation", &TBarSeries::StaticClass());
        auto* bar = static_cast<TBarSeries*>(firstSeries(*chart));
        bar->SetColorEachPoint(true);
        bar->Shadow()->SetSize(5);
        auto* tool = static_cast<TSeriesAnimationTool*>(FirstAnimationTool(*chart));
        tool->SetSeries(bar);
        tool->SetStartValue(0);
        tool->SetStartAtMin(false);
        // Whole-number arithmetic: 100000 / 60 gives 1666.
        tool->SetDuration(100 * 1000 / 60);
        tool->SetDrawEvery(1);
        addAnimateButton(*chart);
        return chart;
    }
    if (cls == &TZebAnimationTool::StaticClass()) {
        // Several entries share this tool class, so the class alone can't tell them apart and the
        // entry's text is needed.
        auto* animations = dynamic_cast<TZebAnimationsGallery*>(gallery_);
        return animations ? createToolDemo(animations->SelectedText()) : nullptr;
    }
    return nullptr;
}

TChart* TAnimationDemos::createToolDemo(const String& entry)
{
    const TMetaClass& toolClass = TZebAnimationTool::StaticClass();
    TChart* chart = nullptr;
    TZebAnimation* animation = nullptr;
    bool looping = false;
    // The texts must equal the gallery's entries exactly. Each branch sets chart and animation
    // together, so the null check on chart below covers the animation too; an unknown entry
    // returns nullptr.
    if (entry == "Transform") {
        chart = NewAnimationDemo(toolClass, "Transform", &TLineSeries::StaticClass());
        auto* transform = new TTransformAnimation(chart);
        transform->SetDuration(750);
        transform->SetChart(chart);
        transform->SetTarget(cpSeries);
        transform->SetMaxZoom(400);
        transform->SetClip(false);
        transform->SetFade(tfIn);
        // Each stop prepares the style of the next pass: after ttFromBottomRight come ttNone with
        // tzIn, then tzOut, then ttFromLeft with tzNone. The captured animation is the one that
        // holds this handler, so the pointer is good whenever the handler runs.
        transform->OnStop = TNotifyEvent([transform](TObject*) { nextTransformStyle(*transform); });
        animation = transform;
        looping = true;
    } else if (entry == "Random Points") {
        chart = NewAnimationDemo(toolClass, "Random Points", &TPointSeries::StaticClass());
        auto* points = static_cast<TPointSeries*>(firstSeries(*chart));
        points->SetColorEachPoint(true);
        points->Pointer()->SetStyle(psCircle);
        chart->SetView3D(false);
        auto* random = new TRandomPointsAnimation(chart);
        random->SetSeries(points);
        animation = random;
    } else if (entry == "Rotate Chart") {
        chart = NewAnimationDemo(toolClass, "Rotate Chart", &TBarSeries::StaticClass());
        auto* rotate = new TRotate3DAnimation(chart);
        rotate->SetSeries(firstSeries(*chart));
        animation = rotate;
    } else if (entry == "Progressive Lines") {
        chart = NewAnimationDemo(toolClass, "Progressive Lines", &TLineSeries::StaticClass());
        // The second line has to be in the chart before the loop below, which gives every line
        // series its pen width and curve style.
        addSeries(*chart, TLineSeries::StaticClass(), gallery_);
        auto* lines = new TLineAnimation(chart);
        lines->SetChart(chart);
        lines->SetDuration(3000);
        lines->SetTiming(atSquare);
        chart->SetView3D(false);
        for (int i = 0; i < chart->SeriesList().Count(); ++i)
            if (auto* line = dynamic_cast<TLineSeries*>(chart->SeriesList().GetSeriesAt(i))) {
                line->Pen()->SetWidth(3);
                line->SetDrawStyle(dsCurve);
            }
        animation = lines;
        looping = true;
    } else if (entry == "Series Transition") {
        chart = NewAnimationDemo(toolClass, "Series Transition", &TBarSeries::StaticClass());
        addSeries(*chart, TBarSeries::StaticClass(), gallery_);
        auto* transition = new TSeriesTransitionAnimation(chart);
        transition->SetChart(chart);
        transition->SetDuration(300);
        transition->SetTiming(atCubic);
        transition->SetTimingStyle(atInOut);
        auto* bars = static_cast<TBarSeries*>(firstSeries(*chart));
        // The order matters: the start bars are captured while the old stacking still holds, and
        // Prepare runs after the change. The stacking moves up one value per pass and wraps from
        // mbSelfStack to mbNone, so the cast never goes past mbSelfStack.
        transition->OnBegin = TNotifyEvent([transition, bars](TObject*) {
            transition->CaptureStartBars();
            bars->SetMultiBar(bars->MultiBar() == mbSelfStack ? mbNone
                                                              : static_cast<TMultiBar>(bars->MultiBar() + 1));
            transition->Prepare();
        });
        animation = transition;
        looping = true;
    }
    if (!chart) return nullptr;
    TZebAnimationTool* tool = FirstAnimationTool(*chart);
    tool->GetAnimate()->Animations().AddAnimation(animation);
    // The pause goes to the end of the player, so it must be added after the animation itself. A
    // Transform pass then takes 750 + 1500 = 2250 ms.
    if (entry == "Transform") AddPause(*chart, 1500);
    if (entry == "Series Transition") AddPause(*chart, 2000);
    if (looping) {
        tool->SetLoop(true);
        tool->PlayAnimation();
    } else {
        addAnimateButton(*chart);
    }
    return chart;
}

void StartAnimationDemosUnit()
{
    if (!animationDemosStarts.First()) return;
    // The hook hands the demos object to its caller, also when no chart was made. The animate
    // button's event points to that object, so it must be kept for as long as the button can be
    // clicked.
    AnimationsGalleryDemoHook = [](TZebToolsGallery& gallery) -> std::unique_ptr<TObject> {
        auto demos = std::make_unique<TAnimationDemos>(&gallery);
        demos->CreateDemo();
        return demos;
    };
}

void StopAnimationDemosUnit()
{
    if (!animationDemosStarts.Last()) return;
    AnimationsGalleryDemoHook = nullptr;
}
