#pragma once
// The tool gallery turned to animations: one list of the animation tool types and of every
// registered animation class, with a live demo of the chosen entry when a demo builder is set.
#include "chart/editor/ToolsGallery.h"

class TChartAnimations;
class TZebCustomAnimation;

// Builds the demo of the animations gallery's selected entry; empty until the demos unit sets it.
extern TToolsGalleryDemoHook AnimationsGalleryDemoHook;

class TZebAnimationsGallery : public TZebToolsGallery {
    TV_CLASS(TZebAnimationsGallery, TZebToolsGallery)
public:
    explicit TZebAnimationsGallery(TComponent* owner);

    bool ShowsToolType(int index) const override;
    void FillToolList() override;
    // The text of the chosen entry (empty when none).
    String SelectedText() const;

    // After the dialog closed with OK: a tool of the chosen entry in list, named from
    // "ChartAnimation", holding an animation of the chosen class when the entry names one.
    TZebCustomAnimation* CreateAnimationTool(TChartAnimations& list);
};

// The description of the registered animation class named className (empty when unknown).
String AnimationClassDescription(const String& className);

void RegisterAnimationsGallery();
