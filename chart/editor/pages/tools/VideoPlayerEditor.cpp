/*
 * Puts a video player's settings on a page, starts and stops it, and directs its frames to a
 * picture of the chart. While a player runs, chain replaces its frame event with frameShown, and
 * unchain gives the former handler back when the player stops, the page closes or is destroyed, or
 * another player is shown. The target choice goes from the radio buttons to a display kind and
 * then to an item, where items_ holds the picture behind each entry of CBItem. showCurrentTarget
 * takes the opposite way and finds the controls' state from the player's current picture.
 */
#include "chart/editor/pages/tools/VideoPlayerEditor.h"

#include "chart/core/Chart.h"
#include "chart/core/ChartShapes.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ControlRoutines.h"
#include "chart/core/Legend.h"
#include "chart/core/TextRoutines.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PropertyBindings.h"
#include "chart/io/ZebVideoPlayer.h"
#include "chart/canvas/ZebPicture.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/SeriesAreaTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Edit.h"
#include "platform/forms/FileDialogs.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/Label.h"
#include "platform/forms/SpeedButton.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"

TV_PUBLISHED(TVideoPlayerEditor)
{
    Method("FormCreate", &TVideoPlayerEditor::FormCreate);
    Method("FormShow", &TVideoPlayerEditor::FormShow);
    Method("FormClose", &TVideoPlayerEditor::FormClose);
    Method("SpeedButton1Click", &TVideoPlayerEditor::SpeedButton1Click);
    Method("EDelayChange", &TVideoPlayerEditor::EDelayChange);
    Method("Button1Click", &TVideoPlayerEditor::Button1Click);
    Method("BPlayClick", &TVideoPlayerEditor::BPlayClick);
    Method("RBBackClick", &TVideoPlayerEditor::RBBackClick);
    Method("RBOtherClick", &TVideoPlayerEditor::RBOtherClick);
    Method("CBDisplayChange", &TVideoPlayerEditor::CBDisplayChange);
    Method("CBItemChange", &TVideoPlayerEditor::CBItemChange);
}

TVideoPlayerEditor::TVideoPlayerEditor(TComponent* owner) : TSubjectPage(owner)
{
    InitEditorForm(*this, "TVideoPlayerEditor");
}

void TVideoPlayerEditor::BeforeDestruction()
{
    // The handler installed by chain captures this page, so the player must have its own handler
    // back before the page goes. It runs before the base class, while tool() can still reach the
    // player.
    unchain();
    TSubjectPage::BeforeDestruction();
}

void TVideoPlayerEditor::Loaded()
{
    TSubjectPage::Loaded();
    TVideoPlayerEditorControls::FindControls(*this);
    TPropertyBindings& b = Bindings();
    b.Bind(CBLoop, "Loop");
    // A file name enables playing.
    b.Bind(EName, "FileName", {.AfterWrite = [this] { playButton(); }});
}

void TVideoPlayerEditor::SubjectFreed()
{
    // Clearing the flag here makes later unchain calls from FormClose or BeforeDestruction return
    // at once, so the stored handler is dropped without touching the player. BPlay is tested
    // because the player may go before Loaded has found the controls.
    chained_ = false;
    previousFrame_ = {};
    if (BPlay) playButton();
}

void TVideoPlayerEditor::FormCreate(TObject*) { SetAlign(alClient); }

TVideoPlayerTool* TVideoPlayerEditor::tool() const { return dynamic_cast<TVideoPlayerTool*>(Subject()); }

TCustomChart* TVideoPlayerEditor::chart() const
{
    TVideoPlayerTool* t = tool();
    return t ? dynamic_cast<TCustomChart*>(t->ParentChart()) : nullptr;
}

void TVideoPlayerEditor::FormShow(TObject*)
{
    auto* tool = TaggedSubject<TVideoPlayerTool>();
    // The frames of another player went to this page: they go back to it first.
    if (tool != this->tool()) unchain();
    // The delay by hand: its box shows the player's number as typed, not as the arrows show theirs.
    ReadSubject(tool, [this, tool] {
        // A player started elsewhere is already running when the page opens, so BPlayClick never
        // hooked it. If this page hooked it earlier, chain does nothing.
        if (tool->Playing()) chain();
        showCurrentTarget();
        UDDelay->SetPosition(tool->Delay());
        EDelay->SetText(IntToStr(tool->Delay()));
    });
}

void TVideoPlayerEditor::playButton()
{
    // The tag records what the next click does: 1 stops, 0 starts, and BPlayClick goes by it. A
    // playing tool keeps the button enabled even when the file name is empty, since otherwise it
    // could not be stopped here.
    TVideoPlayerTool* tool = this->tool();
    const bool playing = tool && tool->Playing();
    BPlay->SetEnabled(tool && (playing || !EName->Text().empty()));
    BPlay->SetCaption(playing ? "Stop" : "&Play");
    BPlay->SetTag(playing ? 1 : 0);
}

void TVideoPlayerEditor::FormClose(TObject*, TCloseAction&) { unchain(); }

void TVideoPlayerEditor::SpeedButton1Click(TObject*)
{
    TOpenDialog dialog(nullptr);
    dialog.SetFilter(LocalizeText("AVI file") + "|*.avi|" + LocalizeText("MPEG Video files") + "|*.mpg");
    dialog.SetDefaultExt("avi");
    dialog.SetFileName(EName->Text());
    if (dialog.Execute()) EName->SetText(dialog.FileName());
}

void TVideoPlayerEditor::EDelayChange(TObject*)
{
    // The arrows' position takes typed text while it is in their range; leaving refuses the rest.
    if (auto* t = Writable<TVideoPlayerTool>(); t && Showing()) t->SetDelay(UDDelay->Position());
}

void TVideoPlayerEditor::Button1Click(TObject*)
{
    if (TVideoPlayerTool* t = tool()) EditFilters(this, t->FrameBitmap(), t->Filters());
}

void TVideoPlayerEditor::frameShown(TObject* Sender)
{
    // The handler that was there before still gets each frame, and gets it first. The total after
    // the slash was taken once, in chain: a first frame of 0 and a last of 250 show as "12 / 250"
    // at frame 12.
    if (previousFrame_) previousFrame_(Sender);
    if (TVideoPlayerTool* t = tool()) LFrame->SetCaption(IntToStr(t->CurrentFrame()) + " / " + IntToStr(frameCount_));
}

void TVideoPlayerEditor::chain()
{
    TVideoPlayerTool* t = tool();
    // The flag guards against hooking twice. A second pass would save the page's own handler as
    // previousFrame_, and frameShown would then call itself without end.
    if (chained_ || !t) return;
    previousFrame_ = t->OnFrame();
    t->SetOnFrame(TNotifyEvent([this](TObject* sender) { frameShown(sender); }));
    chained_ = true;
    frameCount_ = t->LastFrame() - t->FirstFrame();
}

void TVideoPlayerEditor::unchain()
{
    // Repeated calls do no harm: only the first after a chain restores the handler. A later one
    // would otherwise overwrite the player's handler with the emptied previousFrame_.
    if (!chained_) return;
    chained_ = false;
    if (TVideoPlayerTool* t = tool()) t->SetOnFrame(previousFrame_);
    previousFrame_ = {};
}

void TVideoPlayerEditor::BPlayClick(TObject*)
{
    TVideoPlayerTool* t = tool();
    if (!t) return;
    if (BPlay->Tag() == 1) {
        t->StopPlaying();
        unchain();
        // Emptied after unchain, so no further frame can write the counter again.
        LFrame->SetCaption(String());
    } else {
        // When starting fails, the new exception leaves before chain and playButton, so the
        // player's frame handler stays untouched and the button still offers to play.
        try {
            t->StartPlaying();
        } catch (const Exception& error) {
            // The reader decodes AVI files only: say so, with the reader's own reason.
            throw Exception(t->FileName() +
                            " cannot be played: the player plays AVI files of uncompressed or Motion JPEG frames (" +
                            error.Message() + ").");
        }
        // Hooked only once playing has begun, and the frame range is read at that moment for the
        // counter.
        chain();
    }
    playButton();
}

void TVideoPlayerEditor::RBBackClick(TObject*)
{
    // The controls are set before the writable check, so they follow the choice even when nothing
    // may be written. showCurrentTarget relies on this when it calls the handler itself.
    RBOther->SetChecked(false);
    CBDisplay->SetEnabled(false);
    CBItem->SetEnabled(false);
    TVideoPlayerTool* t = Writable<TVideoPlayerTool>();
    if (!t) return;
    // A null target stands for the chart's back image, which is also how showCurrentTarget reads
    // it.
    t->SetTargetPicture(nullptr);
    if (TCustomChart* c = chart()) c->SetBackImageInside(false);
}

void TVideoPlayerEditor::RBOtherClick(TObject*)
{
    RBBack->SetChecked(false);
    CBDisplay->SetEnabled(true);
    // Choosing this button alone leaves the player's target as it is; it changes when a display
    // kind is picked. The kind starts unselected, and CBItem and items_ are emptied together so
    // that no stale entry can be chosen.
    CBDisplay->SetItemIndex(-1);
    CBItem->Items()->Clear();
    items_.clear();
}

std::vector<std::pair<String, TVideoPlayerEditor::TTarget>> TVideoPlayerEditor::itemsOf(int kind) const
{
    // Each entry pairs the name shown with its picture and holder: the tool itself for annotations
    // and images, the chart for titles and walls. The order of the titles and walls is fixed,
    // because showCurrentTarget selects them by position. Without a chart the list is empty.
    std::vector<std::pair<String, TTarget>> items;
    TCustomChart* c = chart();
    if (!c) return items;
    switch (kind) {
        case dkAnnotation:
        case dkImageTool:
            for (int i = 0; i < c->Tools().Count(); ++i) {
                TZebCustomTool* tool = c->Tools().GetTool(i);
                if (kind == dkAnnotation) {
                    if (auto* annotation = dynamic_cast<TAnnotationTool*>(tool))
                        items.push_back({tool->Name(), {annotation->Shape()->Picture(), tool}});
                } else if (auto* image = dynamic_cast<TChartImageTool*>(tool)) {
                    items.push_back({tool->Name(), {image->Picture(), tool}});
                }
            }
            break;
        case dkTitle:
            items.push_back({"Title", {c->Title()->Picture(), c}});
            items.push_back({"SubTitle", {c->SubTitle()->Picture(), c}});
            items.push_back({"Footer", {c->Foot()->Picture(), c}});
            items.push_back({"SubFoot", {c->SubFoot()->Picture(), c}});
            break;
        case dkWall:
            items.push_back({LocalizeText("Back"), {c->Walls().Back()->Picture(), c}});
            items.push_back({LocalizeText("Bottom"), {c->Walls().Bottom()->Picture(), c}});
            items.push_back({LocalizeText("Left"), {c->Walls().Left()->Picture(), c}});
            items.push_back({LocalizeText("Right"), {c->Walls().Right()->Picture(), c}});
            break;
        default:
            break;
    }
    return items;
}

void TVideoPlayerEditor::fillItems(int kind)
{
    // CBItem and items_ are rebuilt in step, since CBItemChange uses the box's index directly in
    // items_.
    CBItem->Items()->Clear();
    items_.clear();
    for (const auto& [name, target] : itemsOf(kind)) {
        CBItem->Items()->Add(name);
        items_.push_back(target);
    }
}

void TVideoPlayerEditor::CBDisplayChange(TObject*)
{
    TVideoPlayerTool* t = tool();
    if (!t) return;
    // The old target is dropped as soon as the kind changes, so until an item is picked the frames
    // go to the back image. The legend has just one picture and needs no item, so it becomes the
    // target here and CBItem is disabled.
    t->SetTargetPicture(nullptr);
    const int kind = CBDisplay->ItemIndex();
    TCustomChart* c = chart();
    if (kind == dkLegend) {
        CBItem->Items()->Clear();
        items_.clear();
        CBItem->SetEnabled(false);
        if (c) t->SetTargetPicture(c->Legend()->Picture(), c);
        return;
    }
    fillItems(kind);
    CBItem->SetEnabled(true);
}

void TVideoPlayerEditor::CBItemChange(TObject*)
{
    const int index = CBItem->ItemIndex();
    TVideoPlayerTool* t = tool();
    // An index of -1 means nothing is selected in the box.
    if (!t || index < 0 || index >= static_cast<int>(items_.size())) return;
    t->SetTargetPicture(items_[static_cast<size_t>(index)].Picture, items_[static_cast<size_t>(index)].Holder);
}

void TVideoPlayerEditor::showCurrentTarget()
{
    // Needs a player, because tool() is used without a test; FormShow calls it inside ReadSubject.
    // The first part that owns the target decides the selection: with the footer's picture,
    // CBDisplay gets 3 (dkTitle) and CBItem gets 2.
    TCustomChart* c = chart();
    TPicture* target = tool()->TargetPicture();
    const auto selectBack = [this] {
        RBBack->SetChecked(true);
        RBBackClick(RBBack);
    };
    // The order matters: RBOtherClick clears the kind and the items, so the kind is set after it,
    // and fillItems must fill the box before an item can be selected.
    const auto selectOther = [this](int kind, int item) {
        RBOther->SetChecked(true);
        RBOtherClick(RBOther);
        CBDisplay->SetItemIndex(kind);
        if (kind == dkLegend) {
            CBItem->SetEnabled(false);
            return;
        }
        fillItems(kind);
        CBItem->SetEnabled(true);
        CBItem->SetItemIndex(item);
    };
    if (!c || !target || (c->HasBackImage() && target == c->BackImage())) {
        // A back image drawn inside the walls is the back wall's place.
        if (c && c->BackImageInside() && c->HasBackImage())
            selectOther(dkWall, 0);
        else
            selectBack();
        return;
    }
    if (c->Legend()->HasPicture() && c->Legend()->Picture() == target) return selectOther(dkLegend, -1);
    // Only parts that already have a picture can hold the target: asking the others would make one.
    const auto has = [target](TZebCustomShape* shape) { return shape->HasPicture() && shape->Picture() == target; };
    // The same order as in itemsOf, so i is also the index in CBItem. The right wall is fetched
    // through RightOrNull and may be null, hence the extra test in the loop.
    TZebCustomShape* walls[] = {c->Walls().Back(), c->Walls().Bottom(), c->Walls().Left(), c->Walls().RightOrNull()};
    for (int i = 0; i < 4; ++i)
        if (walls[i] && has(walls[i])) return selectOther(dkWall, i);
    TZebCustomShape* titles[] = {c->Title(), c->SubTitle(), c->Foot(), c->SubFoot()};
    for (int i = 0; i < 4; ++i)
        if (has(titles[i])) return selectOther(dkTitle, i);
    // The index found counts only tools of the same kind, as CBItem lists them. With an
    // annotation, an image and another annotation on the chart, the second annotation is item 1,
    // not 2.
    for (int kind : {dkAnnotation, dkImageTool}) {
        const auto items = itemsOf(kind);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].second.Picture == target) return selectOther(kind, static_cast<int>(i));
    }
    // A picture that belongs to none of these parts is shown as the back choice.
    selectBack();
}

void RegisterVideoPlayerEditor() { RegisterInControlGroup(TVideoPlayerEditor::StaticClass()); }
