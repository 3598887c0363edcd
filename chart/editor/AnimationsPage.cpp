/*
 * Drives two linked lists: the animation tools of a chart in LBAnims and the animations of the
 * selected tool's player in LBItems. Selecting a tool runs LBAnimsClick, then loadPlayer, then
 * showItem, which loads the editor pages for one animation. Rows hold plain pointers, so
 * listObject asks for free notification and Notification drops the rows of objects freed
 * elsewhere. The player and the animations hold callbacks that capture the page; unhookItems and
 * releasePlayer have to clear them before either side goes away.
 */
#include "chart/editor/AnimationsPage.h"

#include <algorithm>

#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/AnimationTools.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/canvas/CanvasServices.h"
#include "chart/core/AxisPanel.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/UnitStarts.h"
#include "chart/editor/AnimationEditor.h"
#include "chart/editor/AnimationsGallery.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/editor/pages/tools/AnimationEditors.h"
#include "chart/editor/pages/tools/SeriesAnimationPages.h"
#include "chart/editor/pages/tools/TransformEditor.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/ScopedValue.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

String SpeedFactorText(double factor) { return FloatToStr(factor, TFormatSettings::Invariant()) + "x"; }

bool ParseSpeedFactor(const String& text, double& factor)
{
    // The last character is cut off as the "x", so "0.5x" is parsed as "0.5". Empty text must be
    // refused first, because size() - 1 would wrap around.
    if (text.empty()) return false;
    return TryStrToFloat(text.substr(0, text.size() - 1), factor, TFormatSettings::Invariant());
}

namespace {

TUnitStarts animationsPageStarts;

}  // namespace

TV_PUBLISHED(TFormZebAnimations)
{
    Method("FormShow", &TFormZebAnimations::FormShow);
    Method("FormClose", &TFormZebAnimations::FormClose);
    Method("LBAnimsClick", &TFormZebAnimations::LBAnimsClick);
    Method("BAddClick", &TFormZebAnimations::BAddClick);
    Method("BDeleteClick", &TFormZebAnimations::BDeleteClick);
    Method("BRenameClick", &TFormZebAnimations::BRenameClick);
    Method("SBPlayClick", &TFormZebAnimations::SBPlayClick);
    Method("SBPauseClick", &TFormZebAnimations::SBPauseClick);
    Method("SBStopClick", &TFormZebAnimations::SBStopClick);
    Method("SBFrameClick", &TFormZebAnimations::SBFrameClick);
    Method("TBFramesPerSecondChange", &TFormZebAnimations::TBFramesPerSecondChange);
    Method("CBSpeedChange", &TFormZebAnimations::CBSpeedChange);
    Method("CBAutoPlayClick", &TFormZebAnimations::CBAutoPlayClick);
    Method("LBItemsClick", &TFormZebAnimations::LBItemsClick);
    Method("SBAddItemClick", &TFormZebAnimations::SBAddItemClick);
    Method("BDeleteItemClick", &TFormZebAnimations::BDeleteItemClick);
    Method("Timer1Timer", &TFormZebAnimations::Timer1Timer);
}

TFormZebAnimations::TFormZebAnimations(TComponent* owner) : TForm(owner)
{
    InitEditorForm(*this, "TFormZebAnimations");
}

TFormZebAnimations::~TFormZebAnimations() = default;

// An embedded page never gets FormClose: the player and the animations must not call a freed page.
void TFormZebAnimations::BeforeDestruction()
{
    // Both calls need the lists and the player still whole. goingAway_ is set after them so that
    // Notification leaves the controls alone while they are being freed.
    unhookItems();
    releasePlayer();
    goingAway_ = true;
    TForm::BeforeDestruction();
}

void TFormZebAnimations::Loaded()
{
    TForm::Loaded();
    // The controls have to be found before CBLoop can be bound. The bindings object is owned by
    // the page, and its pointer is cleared in Notification.
    TFormZebAnimationsControls::FindControls(*this);
    bindings_ = new TPropertyBindings(this);
    bindings_->Bind(CBLoop, "Loop");
}

void TFormZebAnimations::Notification(TComponent* component, TOperation operation)
{
    TForm::Notification(component, operation);
    if (operation != opRemove) return;
    // These pointers are cleared ahead of the goingAway_ test, so they don't dangle during the
    // page's own destruction either.
    if (component == bindings_) bindings_ = nullptr;
    if (component == player_) {
        player_ = nullptr;
        if (bindings_) bindings_->Read(nullptr);
    }
    if (component == editor_) editor_ = nullptr;
    if (component == lastTool_) lastTool_ = nullptr;
    // From here on the lists are touched, which needs them found by Loaded and not yet in
    // destruction.
    if (goingAway_ || IsDestroying() || !LBAnims || !LBItems) return;
    // What is listed goes elsewhere (a chart freed first, another page deleting it): the page lets
    // go of it while it is still whole, and never touches it again.
    if (component == listChart_) {
        listChart_ = nullptr;
        list_ = nullptr;
        forgetShownTool();
        LBAnims->Clear();
        PanelEditor->Hide();
    }
    if (const int row = LBAnims->Items()->IndexOfObject(component); row >= 0) {
        // The selection is compared before the row is deleted, since afterwards the index no
        // longer tells whether the shown tool was the one removed.
        if (row == LBAnims->ItemIndex()) forgetShownTool();
        LBAnims->Items()->Delete(row);
    }
    if (const int row = LBItems->Items()->IndexOfObject(component); row >= 0) {
        // The editors still point at the selected animation, so they let go of it before its row
        // disappears.
        if (row == LBItems->ItemIndex()) releaseEditors();
        LBItems->Items()->Delete(row);
    }
    BDelete->SetEnabled(LBAnims->ItemIndex() >= 0);
    BRename->SetEnabled(BDelete->Enabled());
    BDeleteItem->SetEnabled(LBItems->ItemIndex() >= 0);
}

void TFormZebAnimations::forgetShownTool()
{
    // unhookItems walks the rows of LBItems to reach the animations, so it must run before the
    // list is cleared.
    unhookItems();
    releasePlayer();
    releaseEditors();
    LBItems->Clear();
    lastTool_ = nullptr;
}

TZebCustomAnimation* TFormZebAnimations::SelectedTool() const
{
    const int row = LBAnims->ItemIndex();
    // The cast holds because fillList and BAddClick put nothing but TZebCustomAnimation objects
    // into this list.
    return row < 0 ? nullptr : static_cast<TZebCustomAnimation*>(LBAnims->Items()->Objects(row));
}

TZebAnimationTool* TFormZebAnimations::selectedAnimationTool() const
{
    return dynamic_cast<TZebAnimationTool*>(SelectedTool());
}

TZebAnimate* TFormZebAnimations::workingPlayer() const
{
    // An animation tool's own player comes first; for another kind of tool, or with no selection,
    // the player loaded last is used, which may be nullptr.
    if (TZebAnimationTool* tool = selectedAnimationTool()) return tool->GetAnimate();
    return player_;
}

TZebAnimation* TFormZebAnimations::SelectedAnimation() const
{
    const int row = LBItems->ItemIndex();
    return row < 0 ? nullptr : static_cast<TZebAnimation*>(LBItems->Items()->Objects(row));
}

TCustomForm* TFormZebAnimations::OptionsEditor() const
{
    // showItem empties the tab before it embeds a form, so the first control is the current class
    // page.
    return TabOptions->ControlCount() > 0 ? dynamic_cast<TCustomForm*>(TabOptions->Controls(0)) : nullptr;
}

void TFormZebAnimations::FormShow(TObject*)
{
    // The host can pass the list as a pointer in Tag; a list given earlier through
    // SetAnimationList takes precedence.
    if (!list_) list_ = reinterpret_cast<TChartAnimations*>(Tag());
    SetAnimationList(list_);
    LocalizeControl(*this);
}

void TFormZebAnimations::FormClose(TObject*, TCloseAction&)
{
    unhookItems();
    releasePlayer();
}

void TFormZebAnimations::SetAnimationList(TChartAnimations* list)
{
    if (!list) return;
    list_ = list;
    // The free notification moves along with the chart. The old chart is dropped first, so that
    // freeing it later no longer concerns this page.
    if (list_->Chart() != listChart_) {
        if (listChart_) listChart_->RemoveFreeNotification(this);
        listChart_ = list_->Chart();
        if (listChart_) listChart_->FreeNotification(this);
    }
    fillList();
}

void TFormZebAnimations::fillList()
{
    // Without this reset LBAnimsClick could take the first tool for the one already shown and skip
    // loadPlayer, leaving no player after FormClose had released it.
    lastTool_ = nullptr;
    LBAnims->Clear();
    if (list_)
        for (TZebCustomTool* tool : *list_)
            if (auto* animation = dynamic_cast<TZebCustomAnimation*>(tool))
                listObject(*LBAnims, animation->GetDisplayText(), *animation);
    if (LBAnims->Count() == 0) {
        PanelEditor->Hide();
        BDelete->SetEnabled(false);
        BRename->SetEnabled(false);
        return;
    }
    LBAnims->SetItemIndex(0);
    LBAnimsClick(LBAnims);
}

void TFormZebAnimations::RefreshPage()
{
    // Only the counts are compared: 3 rows against 4 tools refill the list, 3 against 3 keep the
    // rows and the selection. The old player and editors are released first because fillList
    // merely replaces the rows of LBAnims.
    if (list_ && list_->Chart() && LBAnims->Count() != list_->Count()) {
        unhookItems();
        releasePlayer();
        releaseEditors();
        fillList();
    }
    if (LBAnims->ItemIndex() >= 0) LBAnimsClick(LBAnims);
}

void TFormZebAnimations::SelectAnimationTool(TZebCustomAnimation* tool)
{
    // A tool that isn't listed gives index -1, for which LBAnimsClick hides the panel and disables
    // Delete and Rename.
    LBAnims->SetItemIndex(LBAnims->Items()->IndexOfObject(tool));
    LBAnimsClick(LBAnims);
}

void TFormZebAnimations::listObject(TListBox& list, const String& text, TComponent& object)
{
    list.Items()->AddObject(text, &object);
    object.FreeNotification(this);
}

void TFormZebAnimations::unhookItems()
{
    // showItem hooks just the selected animation, but the selection may have moved since, so every
    // row is cleared. Other animation classes have no such hook set by this page.
    for (int i = 0; i < LBItems->Count(); ++i)
        if (auto* animation = dynamic_cast<TPropertyAnimation*>(LBItems->Items()->Objects(i)))
            animation->OnChangeNotify = nullptr;
}

void TFormZebAnimations::releasePlayer()
{
    // Returning early makes repeated calls harmless, which the callers rely on: several of them
    // release the player without checking for one.
    if (!player_) return;
    player_->StopNotify = nullptr;
    player_->RemoveFreeNotification(this);
    player_ = nullptr;
    if (bindings_) bindings_->Read(nullptr);
}

// The pages let go of an animation about to be freed.
void TFormZebAnimations::releaseEditors()
{
    // The class page is freed outright, while the shared editor is kept for the next animation and
    // only unloaded.
    FreeSheetControls(*TabOptions);
    if (editor_) editor_->LoadAnimation(nullptr);
}

void TFormZebAnimations::LBAnimsClick(TObject*)
{
    unhookItems();
    PanelEditor->Hide();
    if (LBAnims->ItemIndex() >= 0) {
        PanelEditor->Show();
        PanelEditor->SetEnabled(true);
    }
    BDelete->SetEnabled(PanelEditor->Visible());
    BRename->SetEnabled(BDelete->Enabled());
    TZebCustomAnimation* tool = SelectedTool();
    // Clicking the tool already shown keeps its player and the selected animation instead of
    // loading everything again.
    if (tool == lastTool_) return;
    if (auto* animationTool = dynamic_cast<TZebAnimationTool*>(tool)) {
        loadPlayer(animationTool->GetAnimate());
        CBAutoPlay->SetEnabled(true);
        // The handler is taken off while the box is filled, so that showing the tool's value
        // doesn't count as a user's click and write it back.
        CBAutoPlay->SetOnClick(TNotifyEvent());
        CBAutoPlay->SetChecked(animationTool->AutoPlay());
        CBAutoPlay->SetOnClick(TNotifyEvent(this, &TFormZebAnimations::CBAutoPlayClick));
    } else {
        CBAutoPlay->SetEnabled(false);
    }
    lastTool_ = tool;
}

void TFormZebAnimations::loadPlayer(TZebAnimate* player)
{
    // The previous player must lose its StopNotify before player_ is overwritten, because nothing
    // else remembers it.
    releasePlayer();
    player_ = player;
    if (!player_) return;
    player_->FreeNotification(this);
    player_->StopNotify = [this](TZebAnimate*) { refreshButtons(); };
    // The editors let go of the old animation before the rows that name it are cleared.
    releaseEditors();
    LBItems->Clear();
    for (TZebAnimation* animation : player_->Animations())
        listObject(*LBItems, animation->GetDisplayTitle(), *animation);
    if (LBItems->Count() > 0) LBItems->SetItemIndex(0);
    // An empty player leaves the index at -1, and showItem then disables the pages and the delete
    // button.
    showItem(LBItems->ItemIndex());
    Timer1->SetEnabled(true);
    refreshButtons();
    while (TBFramesPerSecond->Max() < player_->Speed()) TBFramesPerSecond->SetMax(TBFramesPerSecond->Max() * 2);
    // The doubling above takes a Max of, say, 60 to 240 for a speed of 200. The tick distance then
    // becomes 240 / 12 = 20, which keeps the scale at about twelve ticks.
    if (TBFramesPerSecond->Max() > 120) TBFramesPerSecond->SetFrequency(TBFramesPerSecond->Max() / 12);
    // The position comes after the range, since a speed beyond Max could not be shown, and a
    // shortened one could reach the player through TBFramesPerSecondChange.
    TBFramesPerSecond->SetPosition(player_->Speed());
    LFramesPerSecond->SetCaption(IntToStr(player_->Speed()));
    bindings_->Read(player_);
    // The factor is matched as text, so the entries must be spelled as SpeedFactorText writes
    // them, such as "0.5x". A factor without an entry leaves the box with no selection.
    CBSpeed->SetItemIndex(CBSpeed->Items()->IndexOf(SpeedFactorText(player_->SpeedFactor())));
}

void TFormZebAnimations::refreshButtons()
{
    // No player counts as stopped, which leaves Play as the one enabled button. While playing,
    // Pause and Stop are enabled; while paused, Play resumes, Step advances a frame, Stop works
    // and Pause stays down but disabled.
    const TAnimationState state = player_ ? player_->State() : asStopped;
    SBPlay->SetEnabled(state != asPlaying);
    SBPause->SetEnabled(state == asPlaying);
    SBPause->SetDown(state == asPaused);
    SBStop->SetEnabled(state != asStopped);
    SBFrame->SetEnabled(state == asPaused);
}

void TFormZebAnimations::SBPlayClick(TObject*)
{
    // The tool is started rather than its player when there is one; the loaded player is driven
    // directly only as a fallback.
    if (TZebAnimationTool* tool = selectedAnimationTool()) {
        if (tool->IsPaused())
            tool->ResumePlaying();
        else
            tool->PlayAnimation();
    } else if (player_) {
        if (player_->IsPaused())
            player_->ResumePlaying();
        else
            player_->StartPlaying(false);
    }
    refreshButtons();
}

void TFormZebAnimations::SBPauseClick(TObject*)
{
    // Unlike Play and Stop, pausing goes straight to the player even when a tool is selected.
    if (TZebAnimate* player = workingPlayer()) {
        if (player->IsPaused())
            player->ResumePlaying();
        else
            player->PausePlaying();
    }
    refreshButtons();
}

void TFormZebAnimations::SBStopClick(TObject*)
{
    if (TZebAnimationTool* tool = selectedAnimationTool())
        tool->StopPlaying();
    else if (player_)
        player_->StopPlaying();
    refreshButtons();
}

void TFormZebAnimations::SBFrameClick(TObject*)
{
    if (TZebAnimate* player = workingPlayer()) player->StepFrame();
    refreshButtons();
}

void TFormZebAnimations::TBFramesPerSecondChange(TObject*)
{
    // The slider can change before a player is loaded. The caption repeats the speed the player
    // reports, not the slider's position.
    if (!player_) return;
    player_->SetSpeed(TBFramesPerSecond->Position());
    LFramesPerSecond->SetCaption(IntToStr(player_->Speed()));
}

void TFormZebAnimations::CBSpeedChange(TObject*)
{
    double factor = 1;
    // Text that can't be parsed, or no selected entry, leaves the player's factor as it was.
    if (player_ && CBSpeed->ItemIndex() >= 0 && ParseSpeedFactor(CBSpeed->Items()->Get(CBSpeed->ItemIndex()), factor))
        player_->SetSpeedFactor(factor);
}

void TFormZebAnimations::CBAutoPlayClick(TObject*)
{
    if (TZebAnimationTool* tool = selectedAnimationTool()) tool->SetAutoPlay(CBAutoPlay->Checked());
}

void TFormZebAnimations::BAddClick(TObject*)
{
    if (!list_) return;
    auto* gallery = new TZebAnimationsGallery(Owner());
    CenterEditorForm(*gallery);
    TZebCustomAnimation* tool = nullptr;
    try {
        // The tool must be made while the gallery still exists, because its selection decides the
        // class. The gallery is freed on both paths, also when the dialog or the creation throws.
        if (gallery->ShowModal() == mrOk) tool = gallery->CreateAnimationTool(*list_);
    } catch (...) {
        gallery->Free();
        throw;
    }
    gallery->Free();
    if (!tool) return;
    listObject(*LBAnims, tool->GetDisplayText(), *tool);
    LBAnims->SetItemIndex(LBAnims->Count() - 1);
    // The listener is called with the new row already selected, so SelectedTool returns the new
    // tool, but its player is loaded only afterwards.
    if (OnToolAdded) OnToolAdded(tool);
    LBAnimsClick(LBAnims);
}

void TFormZebAnimations::BDeleteClick(TObject*)
{
    const int row = LBAnims->ItemIndex();
    TZebCustomAnimation* tool = SelectedTool();
    if (!tool || !ConfirmDelete(LBAnims->Items()->Get(row), this)) return;
    // The listener hears of the tool while it is still whole. Then hooks, player, editors and rows
    // are given up before Free, so Notification finds no row left to remove for it.
    if (OnToolDeleted) OnToolDeleted(tool);
    unhookItems();
    releasePlayer();
    releaseEditors();
    LBItems->Clear();
    // A later tool could be allocated at the same address and would then pass for the one already
    // shown.
    lastTool_ = nullptr;
    LBAnims->Items()->Delete(row);
    tool->Free();
    if (LBAnims->Count() > 0) {
        // The selection stays at the same row, or moves to the new last one: deleting row 2 of 3
        // gives min(2, 1) = 1.
        LBAnims->SetItemIndex(std::min(row, LBAnims->Count() - 1));
        LBAnimsClick(LBAnims);
    } else {
        PanelEditor->Hide();
    }
    BDelete->SetEnabled(LBAnims->ItemIndex() >= 0);
    BRename->SetEnabled(BDelete->Enabled());
}

void TFormZebAnimations::BRenameClick(TObject*)
{
    const int row = LBAnims->ItemIndex();
    TZebCustomAnimation* tool = SelectedTool();
    if (!tool) return;
    String name = tool->Name();
    // Cancelling or entering an empty name changes nothing.
    if (!InputQuery("Change animation name", "New animation name?", name) || name.empty()) return;
    tool->SetName(name);
    LBAnims->Items()->Put(row, tool->GetDisplayText());
}

void TFormZebAnimations::SBAddItemClick(TObject*)
{
    TStringList* names = AnimationClassNames();
    // The menu is filled at the first click and reused afterwards. Classes that can't be found or
    // that refuse the chart get no entry.
    if (PopupMenu1->Items()->Count() == 0 && names)
        for (int i = 0; i < names->Count(); ++i) {
            TClass cls = FindClassOf(names->Get(i), TZebAnimation::StaticClass());
            if (!cls) continue;
            TOwnedPtr<TZebAnimation> sample(static_cast<TZebAnimation*>(cls->CreateComponent(nullptr)));
            if (list_ && !sample->AcceptsPanel(list_->Chart())) continue;
            auto* item = new TMenuItem(PopupMenu1);
            item->SetCaption(sample->GetDescriptionText());
            // The tag is the index in AnimationClassNames, not the place in the menu: if the
            // second of three classes is skipped, the two entries carry 0 and 2.
            item->SetTag(i);
            item->SetOnClick(TNotifyEvent(this, &TFormZebAnimations::menuItemClick));
            PopupMenu1->Items()->Add(item);
        }
    // The menu opens at the button's lower right corner, in screen coordinates.
    const TPoint corner = SBAddItem->ClientToScreen(Point(SBAddItem->Width(), SBAddItem->Height()));
    PopupMenu1->SetPopupComponent(SBAddItem);
    PopupMenu1->Popup(corner.X, corner.Y);
}

void TFormZebAnimations::menuItemClick(TObject* Sender)
{
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    TStringList* names = AnimationClassNames();
    // The tag is checked against the current list of names before it is used as an index.
    if (!item || !names || !player_ || item->Tag() < 0 || item->Tag() >= names->Count()) return;
    TZebCustomAnimation* tool = SelectedTool();
    TCustomAxisPanel* chart = tool ? tool->ParentChart() : nullptr;
    // The tool owns what it plays: the chart's stored form holds animations only inside their tools.
    TComponent* owner = tool ? static_cast<TComponent*>(tool) : player_->Owner() ? player_->Owner() : this;
    const TMetaClass& cls = FindClass(names->Get(static_cast<int>(item->Tag())));
    auto* animation = static_cast<TZebAnimation*>(cls.CreateComponent(owner));
    animation->SetAnimate(player_);
    // Chart animations take the chart through SetChart, the others through SetOwnerChart; showItem
    // makes the same distinction.
    if (chart) {
        if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation))
            chartAnimation->SetChart(chart);
        else
            animation->SetOwnerChart(chart);
    }
    listObject(*LBItems, animation->GetDisplayTitle(), *animation);
    LBItems->SetItemIndex(LBItems->Count() - 1);
    showItem(LBItems->ItemIndex());
}

void TFormZebAnimations::BDeleteItemClick(TObject*)
{
    const int row = LBItems->ItemIndex();
    TZebAnimate* player = workingPlayer();
    // The row doubles as the index in the player's animations, because loadPlayer lists them in
    // the player's order. The check keeps it within that range.
    if (row < 0 || !player || row >= player->Animations().Count()) return;
    if (!ConfirmDelete(LBItems->Items()->Get(row), this)) return;
    // The pointer is fetched first, then the hooks and editors are released and the row removed,
    // so nothing on the page refers to the animation when it is freed.
    TZebAnimation* animation = player->GetAnimation(row);
    unhookItems();
    releaseEditors();
    LBItems->Items()->Delete(row);
    animation->Free();
    if (LBItems->Count() > 0) LBItems->SetItemIndex(std::min(row, LBItems->Count() - 1));
    showItem(LBItems->ItemIndex());
}

void TFormZebAnimations::LBItemsClick(TObject*) { showItem(LBItems->ItemIndex()); }

void TFormZebAnimations::showItem(int row)
{
    // The hook of the previously shown animation goes first; the newly shown one gets its own
    // further down.
    unhookItems();
    PageControl2->SetEnabled(row >= 0);
    FreeSheetControls(*TabOptions);
    TZebAnimation* animation = row >= 0 ? SelectedAnimation() : nullptr;
    TCustomForm* classEditor = nullptr;
    if (animation) {
        TZebCustomAnimation* tool = SelectedTool();
        // An animation that has no chart yet is given the tool's chart; one that is already set is
        // left alone.
        if (TCustomAxisPanel* chart = tool ? tool->ParentChart() : nullptr) {
            if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation)) {
                if (!chartAnimation->Chart()) chartAnimation->SetChart(chart);
            } else if (!animation->OwnerChart()) {
                animation->SetOwnerChart(chart);
            }
        }
        // The shared editor is created for the first animation shown and merely reloaded for later
        // ones. Its gallery is left out of localization.
        if (!editor_) {
            editor_ = new TAnimationEditor(this);
            editor_->SetAlign(alClient);
            LocalizeControlExcept(*editor_, {editor_->Gallery});
            EmbedEditorForm(*editor_, *TabAnimation, reinterpret_cast<std::int64_t>(animation));
        } else {
            editor_->LoadAnimation(animation);
        }
        const TMetaClass* cls = FindControlGroupClass(animation->EditorFormClassName());
        // A class whose editor is the shared one gets no second copy under Options, and neither
        // does one whose editor name isn't registered.
        if (cls && cls != &TAnimationEditor::StaticClass()) {
            classEditor = dynamic_cast<TCustomForm*>(cls->CreateInstance(this));
            if (classEditor) {
                classEditor->SetAlign(alClient);
                LocalizeControl(*classEditor);
                EmbedEditorForm(*classEditor, *TabOptions, reinterpret_cast<std::int64_t>(animation));
            }
        }
        // An edited property can alter the title, so the row is rewritten. The callback looks up
        // the selected animation at the time of the call instead of capturing the pointer.
        if (auto* property = dynamic_cast<TPropertyAnimation*>(animation))
            property->OnChangeNotify = [this](TObject*) {
                if (TZebAnimation* shown = SelectedAnimation())
                    LBItems->Items()->Put(LBItems->ItemIndex(), shown->GetDisplayTitle());
            };
    }
    // Without a class page the Options tab is hidden and the shared page becomes active; otherwise
    // Options is brought to the front.
    TabOptions->SetTabVisible(classEditor != nullptr);
    TabOptions->SetVisible(classEditor != nullptr);
    PageControl2->SetActivePage(classEditor ? TabOptions : TabAnimation);
    BDeleteItem->SetEnabled(row >= 0);
}

void TFormZebAnimations::Timer1Timer(TObject*)
{
    // The timer runs once per loaded player, as loadPlayer switches it on again.
    Timer1->SetEnabled(false);
    if (!TabOptions->TabVisible()) return;
    // Going to the other page and back forces a real page change, which setting the page that is
    // already active would not.
    PageControl2->SetActivePage(TabAnimation);
    PageControl2->SetActivePage(TabOptions);
}

void StartAnimationsPageUnit()
{
    // Starts are counted, so the classes are registered at the first one only.
    if (!animationsPageStarts.First()) return;
    RegisterEditorResources();
    RegisterInControlGroup(TFormZebAnimations::StaticClass());
    RegisterAnimationEditor();
    RegisterAnimationsGallery();
    RegisterTransformEditor();
    RegisterSeriesAnimationPages();
    RegisterAnimationEditors();
}

// Stopping only updates the count; the registered classes stay registered.
void StopAnimationsPageUnit() { animationsPageStarts.Last(); }
