/*
 * Extends the tool gallery with animations. The constructor hands the base class another type
 * registry and demo builder, FillToolList appends a row for each described animation class after
 * the base rows, and CreateAnimationTool turns the chosen row back into a tool. Those appended
 * rows carry the tool class only, so the description text is the key that leads from a row to its
 * animation class. Both methods must therefore take it from AnimationClassDescription.
 */
#include "chart/editor/AnimationsGallery.h"

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/AnimationTools.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTools.h"
#include "chart/core/SeriesTypes.h"
#include "chart/editor/ToolsPage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TabControl.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TToolsGalleryDemoHook AnimationsGalleryDemoHook;

String AnimationClassDescription(const String& className)
{
    TClass cls = FindClassOf(className, TZebAnimation::StaticClass());
    if (!cls) return String();
    // The description belongs to an instance, so an ownerless sample is built for this one call
    // and freed on return.
    TOwnedPtr<TZebAnimation> sample(static_cast<TZebAnimation*>(cls->CreateComponent(nullptr)));
    return sample->GetDescriptionText();
}

TV_PUBLISHED(TZebAnimationsGallery) {}

TZebAnimationsGallery::TZebAnimationsGallery(TComponent* owner) : TZebToolsGallery(owner)
{
    SetCaption("Chart Animations Gallery");
    UseStandardTabs = false;
    TabControl1->Tabs()->Clear();
    // Tool types first, then the animation classes in registration order.
    LBTool->SetSorted(false);
    ToolTypes = &RegisteredAnimationTypes();
    DemoBuilder = AnimationsGalleryDemoHook;
    AllowEditTool = false;
    BEditTool->Hide();
}

bool TZebAnimationsGallery::ShowsToolType(int) const { return true; }

void TZebAnimationsGallery::FillToolList()
{
    TZebToolsGallery::FillToolList();
    // Each appended row holds the class of the tool that will contain the animation, not the
    // animation's own class.
    auto* toolClass = reinterpret_cast<TObject*>(const_cast<TMetaClass*>(&TZebAnimationTool::StaticClass()));
    if (TStringList* names = AnimationClassNames())
        for (int i = 0; i < names->Count(); ++i) {
            const String text = AnimationClassDescription(names->Get(i));
            if (!text.empty()) LBTool->Items()->AddObject(text, toolClass);
        }
}

String TZebAnimationsGallery::SelectedText() const
{
    const int row = LBTool->ItemIndex();
    return row < 0 ? String() : LBTool->Items()->Get(row);
}

TZebCustomAnimation* TZebAnimationsGallery::CreateAnimationTool(TChartAnimations& list)
{
    const TMetaClass* cls = SelectedToolClass();
    if (!cls) return nullptr;
    auto* tool = static_cast<TZebCustomAnimation*>(CreateChartTool(list, *cls, "ChartAnimation"));
    auto* animationTool = dynamic_cast<TZebAnimationTool*>(tool);
    TStringList* names = AnimationClassNames();
    // A legacy tool, or one that is no TZebAnimationTool, is complete as it is and gets no
    // animation inside.
    if (!animationTool || !names || dynamic_cast<TZebLegacyAnimation*>(tool)) return tool;
    const String text = SelectedText();
    // The first class with the chosen text wins; when none matches, as for a plain tool type, the
    // tool is returned without an animation.
    for (int i = 0; i < names->Count(); ++i)
        if (AnimationClassDescription(names->Get(i)) == text) {
            const TMetaClass& animationClass = FindClass(names->Get(i));
            // Owned by the tool: the chart's stored form holds animations only inside their tools.
            auto* animation = static_cast<TZebAnimation*>(animationClass.CreateComponent(tool));
            animationTool->GetAnimate()->Animations().AddAnimation(animation);
            break;
        }
    return tool;
}

void RegisterAnimationsGallery() { RegisterClass(TZebAnimationsGallery::StaticClass()); }
