#pragma once
// The editor's Animations tab: the chart's animation tools, their player controls (play, pause,
// stop, step, speed, loop, speed factor, auto-play), each tool's animations, and for the selected
// animation the shared settings page and its class's own page.
#include <functional>

#include "chart/editor/AnimationsPage.form.h"
#include "platform/forms/Forms.h"

class TAnimationEditor;
class TChartAnimations;
class TListBox;
class TPropertyBindings;
class TZebAnimate;
class TZebAnimation;
class TZebAnimationTool;
class TZebCustomAnimation;
class TZebCustomTool;

class TFormZebAnimations : public TForm, public TFormZebAnimationsControls {
    TV_CLASS(TFormZebAnimations, TForm)
public:
    explicit TFormZebAnimations(TComponent* owner);
    ~TFormZebAnimations() override;
    void BeforeDestruction() override;

    // Fills the list and selects the first tool (nothing when list is null).
    void SetAnimationList(TChartAnimations* list);
    TChartAnimations* AnimationList() const { return list_; }
    // The tab shown again: refills when the chart's list changed in between, reshows the row.
    void RefreshPage();
    void SelectAnimationTool(TZebCustomAnimation* tool);
    TZebCustomAnimation* SelectedTool() const;
    TZebAnimation* SelectedAnimation() const;
    TZebAnimate* CurrentPlayer() const { return player_; }
    TAnimationEditor* GeneralEditor() const { return editor_; }
    // The class page embedded in "Options" (nullptr when none).
    TCustomForm* OptionsEditor() const;

    // Told after a tool joined the list and before a deleted one is freed.
    std::function<void(TZebCustomTool*)> OnToolAdded;
    std::function<void(TZebCustomTool*)> OnToolDeleted;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void LBAnimsClick(TObject* Sender);
    void BAddClick(TObject* Sender);
    void BDeleteClick(TObject* Sender);
    void BRenameClick(TObject* Sender);
    void SBPlayClick(TObject* Sender);
    void SBPauseClick(TObject* Sender);
    void SBStopClick(TObject* Sender);
    void SBFrameClick(TObject* Sender);
    void TBFramesPerSecondChange(TObject* Sender);
    void CBSpeedChange(TObject* Sender);
    void CBAutoPlayClick(TObject* Sender);
    void LBItemsClick(TObject* Sender);
    void SBAddItemClick(TObject* Sender);
    void BDeleteItemClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);


protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void fillList();
    void loadPlayer(TZebAnimate* player);
    void releasePlayer();
    void unhookItems();
    void releaseEditors();
    // Lets go of the shown tool's player, animations and editors, and empties the animation list.
    void forgetShownTool();
    // A row of list for object, with free notification.
    void listObject(TListBox& list, const String& text, TComponent& object);
    void refreshButtons();
    void showSelection(int row);
    void showItem(int row);
    void menuItemClick(TObject* Sender);
    TZebAnimationTool* selectedAnimationTool() const;
    TZebAnimate* workingPlayer() const;

    TChartAnimations* list_ = nullptr;
    TComponent* listChart_ = nullptr;  // list_'s chart, with free notification
    TZebAnimate* player_ = nullptr;  // weak: freed with its tool or animation
    TZebCustomAnimation* lastTool_ = nullptr;
    TPropertyBindings* bindings_ = nullptr;
    TAnimationEditor* editor_ = nullptr;
    bool shownOnce_ = false;
    bool goingAway_ = false;  // its controls are being freed
};

// Speed factor entries ("0.5x") are written and read with "." in every locale.
String SpeedFactorText(double factor);
bool ParseSpeedFactor(const String& text, double& factor);

// Registers the page, the gallery and the animation pages (counted).
void StartAnimationsPageUnit();
void StopAnimationsPageUnit();
