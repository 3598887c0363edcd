#pragma once
// Live samples of the animations gallery: a chart with an animation tool for the chosen entry,
// looping at once or started by an "&Animate !" button. Starting the unit installs the gallery's
// demo hook; the last stop removes it.
#include "chart/editor/ToolDemos.h"

class TButton;
class TZebAnimation;
class TZebAnimationTool;
class TZebCustomAnimation;

class TAnimationDemos : public TToolDemosBase {
public:
    using TToolDemosBase::TToolDemosBase;
    TChart* CreateDemo() override;

    // A demo chart with a tool of toolClass in its Animations.
    TChart* NewAnimationDemo(const TMetaClass& toolClass, const String& title, const TMetaClass* seriesClass);
    // A do-nothing animation of that duration, owned by the chart, at the end of the player of the
    // chart's first animation tool: a still gap before the pass starts again.
    static void AddPause(TChart& chart, int milliseconds);
    // The first animation tool of the chart's Animations (nullptr when none).
    static TZebAnimationTool* FirstAnimationTool(TChart& chart);

    // "&Animate !": stops a playing tool, else plays it with the caption "&Stop".
    void AnimateClick(TObject* Sender);
    TButton* LastButton() const { return button_; }

private:
    TChart* createDemo();
    TChart* createToolDemo(const String& entry);
    void addAnimateButton(TChart& chart);

    TButton* button_ = nullptr;
};

void StartAnimationDemosUnit();
void StopAnimationDemosUnit();
