/*
 * Sets up and takes down what the animation classes share across the program. Both functions go
 * through the one counter in starts, so each start needs its own stop.
 */
#include "chart/animation/AnimationUnits.h"

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/AnimationTools.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/core/ChartFileChildren.h"
#include "chart/core/SeriesTypes.h"
#include "chart/core/UnitStarts.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/forms/Control.h"

namespace {
TUnitStarts starts;
}  // namespace

void StartAnimationUnits()
{
    // With two starts and two stops, the second start returns here and the first stop returns at
    // the matching test below, so the work is done once each way.
    if (!starts.First()) return;
    GroupDescendentsWith(TCustomZebPanelLink::StaticClass(), TControl::StaticClass());
    GroupDescendentsWith(TZebAnimation::StaticClass(), TControl::StaticClass());
    RegisterClass(TZebAnimate::StaticClass());
    // Animation tools hold their animations inside themselves in a chart file.
    AddChartFileChildBase(TZebAnimation::StaticClass());
    for (const TMetaClass* cls : {&TNumberAnimation::StaticClass(), &TColorsAnimation::StaticClass(),
                                  &TToggleAnimation::StaticClass(), &TSinusAnimation::StaticClass(),
                                  &TPlaySoundAnimation::StaticClass()})
        RegisterAnimationClass(*cls);
    RegisterAnimationTypes({&TExpandAnimation::StaticClass(), &TZebAnimationTool::StaticClass(),
                            &TSeriesAnimationTool::StaticClass()});
    for (const TMetaClass* cls :
         {&TCustomExpandAnimation::StaticClass(), &TTransformAnimation::StaticClass(), &TSeriesAnimation::StaticClass(),
          &TRotate3DAnimation::StaticClass(), &TRandomPointsAnimation::StaticClass(), &TLineAnimation::StaticClass(),
          &TSeriesTransitionAnimation::StaticClass()})
        RegisterAnimationClass(*cls);
}

void StopAnimationUnits()
{
    if (!starts.Last()) return;
    // The same three tool classes that the start registers; a class added to one list has to be
    // added to the other.
    UnregisterAnimationTypes({&TExpandAnimation::StaticClass(), &TZebAnimationTool::StaticClass(),
                              &TSeriesAnimationTool::StaticClass()});
    // Shared by all users of the units, so these may go only when the last of them has stopped.
    FreeAnimationTimer();
    FreeAnimationClassNames();
    MacroFolder().clear();
}
