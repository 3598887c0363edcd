// The Animations tab: the list of a chart's animation tools, their player controls, the animations
// of a tool with their pages, the animations gallery with its demos, and the shared settings page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "chart/animation/AnimationTools.h"
#include "chart/animation/AnimationUnits.h"
#include "chart/animation/ChartAnimations.h"
#include "chart/animation/PropertyAnimations.h"
#include "chart/animation/AnimationPlayer.h"
#include "chart/animation/SeriesAnimations.h"
#include "chart/core/Chart.h"
#include "chart/core/ChartTitles.h"
#include "chart/core/ChartTools.h"
#include "chart/editor/AnimationDemos.h"
#include "chart/editor/AnimationEditor.h"
#include "chart/editor/AnimationsGallery.h"
#include "chart/editor/AnimationsPage.h"
#include "chart/editor/ChartEditor.h"
#include "chart/editor/EditorButtons.h"
#include "chart/editor/GalleryPanel.h"
#include "chart/series/BarSeries.h"
#include "chart/series/CustomBarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/StandardSeriesUnit.h"
#include "chart/tools/ToolsUnit.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PageControl.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Tick.h"
#include "platform/classes/ClassRegistry.h"
#include "chart/canvas/ZebFont.h"
#include "chart/core/SeriesMarks.h"
#include "tests/chart/editor/AnimationChartHost.h"
#include "tests/chart/editor/ChartRoundTrip.h"
#include "tests/chart/editor/ModalDialogs.h"
#include "tests/chart/editor/NumberRefusals.h"

using namespace testkit;

namespace {

// Runs the Animations page on a clock the tests move by hand: the tick source returns `now`, and
// Tick and Run advance it before firing the timers. Passes therefore end after a chosen amount of
// simulated time, with no real waiting. The form, chart and series used here are inherited from
// the host.
class AnimationsPageTest : public AnimationChartHost {
public:
    // Hides the host's suite setup, so it has to call that one itself. The demos unit starts after
    // the host and is stopped before it.
    static void SetUpTestSuite()
    {
        AnimationChartHost::SetUpTestSuite();
        StartAnimationDemosUnit();
    }
    static void TearDownTestSuite()
    {
        StopAnimationDemosUnit();
        AnimationChartHost::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        // The clock lambda reads the member through `this`, so changing `now` is enough to move
        // time and the clock need not be installed again.
        now = 100000;
        SetTickClock([this] { return now; });
        MakeChart(900, 400);
        for (int i = 0; i < 5; ++i) series->AppendValue(i);
        // Message boxes are answered Yes and every other dialog is cancelled, so no test waits for
        // a user. A test that needs a different answer installs its own handler, and the one saved
        // here comes back in TearDown.
        previousDialogs = SetDialogHandler([](const TDialogRequest& r) { return r.Kind == dkMessageDlg ? mrYes : IDCANCEL; });
        form->Show();
    }
    void TearDown() override
    {
        // Some tests install handlers that capture their locals by reference, and those locals are
        // gone by now. Restoring the old handler first keeps them from being called while the form
        // is destroyed.
        SetDialogHandler(previousDialogs);
        form.reset();
        // The clock goes last, so whatever the form does while closing still reads the test's
        // time. It must go before the fixture does, because the lambda holds `this`.
        SetTickClock({});
    }

    // Opens a page owned by the form on the chart's tools. The list reaches the page as an address
    // in its Tag, which is set before Show. After page->Free() the member keeps the old address,
    // so it is usable again only once OpenPage has run.
    TFormZebAnimations& OpenPage()
    {
        page = new TFormZebAnimations(form.get());
        page->SetParent(form.get());
        page->SetBounds(300, 0, 600, 400);
        page->SetTag(reinterpret_cast<std::int64_t>(&chart->Animations()));
        page->Show();
        return *page;
    }
    // The chart is both owner and parent of the tool, so a test doesn't free the result unless
    // early freeing is what it checks.
    TZebAnimationTool* AddTool(const String& name)
    {
        auto* tool = new TZebAnimationTool(chart);
        tool->SetName(name);
        tool->SetParentChart(chart);
        return tool;
    }
    // Makes the tool the owner of the animation and then adds it to the player's list. These are
    // separate steps: the constructor argument sets the owner, and AddAnimation puts it among the
    // animations that are played.
    template <class A>
    A* AddAnimation(TZebAnimationTool& tool)
    {
        auto* animation = new A(&tool);
        tool.GetAnimate()->Animations().AddAnimation(animation);
        return animation;
    }
    // Adds through the gallery, choosing the entry with the text (or cancelling).
    void AddThroughGallery(const String& entry, int answer = mrOk)
    {
        // The modal hook has to exist before the click below, because the gallery opens and closes
        // inside BAddClick. Its return value becomes the dialog's answer, so mrCancel covers a
        // choice that is made and then abandoned.
        OnNextModal<TZebAnimationsGallery> modal([&](TZebAnimationsGallery& gallery) {
            gallery.LBTool->SetItemIndex(gallery.LBTool->Items()->IndexOf(entry));
            // The row is set from code, so the click handler is called explicitly to make the
            // gallery react as it would to a user. The tests do the same for other lists, combo
            // boxes and tabs.
            gallery.LBToolClick(gallery.LBTool);
            return answer;
        });
        page->BAddClick(page->BAdd);
    }
    // Time moves before the timers fire, so the players see the new moment within the same tick.
    void Tick(std::uint64_t ms)
    {
        now += ms;
        AnimationTimer().TickTimers();
    }
    // Advances in small steps, as a running timer would, instead of one jump. A total that is no
    // multiple of the step is rounded up: Run(25) makes three ticks of 10 and moves the clock by
    // 30.
    void Run(std::uint64_t total, std::uint64_t step = 10)
    {
        for (std::uint64_t t = 0; t < total; t += step) Tick(step);
    }

    // Simulated time in milliseconds, returned by the clock that SetUp installs.
    std::uint64_t now = 0;
    // Owned by the form, so a page still open at the end of a test is freed with it in TearDown.
    TFormZebAnimations* page = nullptr;
    TDialogHandler previousDialogs;
};

TEST_F(AnimationsPageTest, ChartWithoutAnimationsShowsOnlyTheList)
{
    OpenPage();
    EXPECT_EQ(page->LBAnims->Count(), 0);
    EXPECT_FALSE(page->PanelEditor->Visible());
    EXPECT_FALSE(page->BDelete->Enabled());
    EXPECT_FALSE(page->BRename->Enabled());
}

TEST_F(AnimationsPageTest, GalleryAddsATransformToolOrNothingWhenCancelled)
{
    OpenPage();
    // The entry is chosen before cancelling, so the zero count shows that selecting a row alone
    // adds nothing to the chart.
    AddThroughGallery("Transform", mrCancel);
    EXPECT_EQ(chart->Animations().Count(), 0);
    AddThroughGallery("Transform");
    ASSERT_EQ(chart->Animations().Count(), 1);
    auto* tool = dynamic_cast<TZebAnimationTool*>(page->SelectedTool());
    ASSERT_NE(tool, nullptr);
    // Compares just the first 14 characters, the length of "ChartAnimation", so the test doesn't
    // depend on what follows them in the generated name.
    EXPECT_EQ(tool->Name().substr(0, 14), "ChartAnimation");
    EXPECT_TRUE(page->PanelEditor->Visible());
    EXPECT_EQ(page->CurrentPlayer(), tool->GetAnimate());
    ASSERT_EQ(tool->GetAnimations().Count(), 1);
    auto* transform = dynamic_cast<TTransformAnimation*>(tool->GetAnimations().GetAnimation(0));
    ASSERT_NE(transform, nullptr);
    // The tool owns it, so the chart's stored form can hold it.
    EXPECT_EQ(transform->Owner(), tool);
    EXPECT_EQ(transform->Chart(), chart);
    EXPECT_EQ(page->LBItems->Count(), 1);
}

TEST_F(AnimationsPageTest, GalleryListsToolTypesThenAnimationClasses)
{
    // The gallery has no owner here, so the smart pointer is what frees it.
    TOwnedPtr<TZebAnimationsGallery> gallery(new TZebAnimationsGallery(nullptr));
    gallery->Show();
    std::vector<String> rows;
    for (int i = 0; i < gallery->LBTool->Count(); ++i) rows.push_back(gallery->LBTool->Items()->Get(i));
    const std::vector<String> expected{"Expand", "Animation", "Series Animation", "Number", "Colors", "Toggle",
                                       "Sinus", "PlaySound", "CustomExpand", "Transform", "Animate Series Values",
                                       "Rotate Chart", "Random Points", "Progressive Lines", "Series Transition"};
    // The whole list is compared in order, so a row that is missing, added or moved fails the
    // test.
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(gallery->TabControl1->Tabs()->Count(), 0);
    EXPECT_FALSE(gallery->BEditTool->Visible());
}

TEST_F(AnimationsPageTest, SpeedBarGrowsToHoldThePlayersSpeed)
{
    // In these cases the maximum is 120 doubled until it holds the speed, and the frequency is a
    // twelfth of it. For 500, both 240 and 480 are too small, so the maximum is 960 and the
    // frequency 960 / 12 = 80.
    const struct {
        int speed, max, frequency;
    } cases[] = {{60, 120, 10}, {200, 240, 20}, {500, 960, 80}};
    for (const auto& c : cases) {
        // Each round starts from an empty list, so the page opens on the tool of this case and not
        // on one left by the round before.
        chart->Animations().Clear();
        AddTool("A")->SetSpeed(c.speed);
        OpenPage();
        EXPECT_EQ(page->TBFramesPerSecond->Max(), c.max) << c.speed;
        EXPECT_EQ(page->TBFramesPerSecond->Frequency(), c.frequency) << c.speed;
        EXPECT_EQ(page->TBFramesPerSecond->Position(), c.speed);
        EXPECT_EQ(page->LFramesPerSecond->Caption(), IntToStr(c.speed));
        // The page is closed before the next round clears the tools, and a new one then reads the
        // new speed from the start.
        page->Free();
    }
}

// The entries are written and read with "." whatever the locale's separator.
TEST_F(AnimationsPageTest, SpeedFactorEntriesInEveryLocale)
{
    // The format settings are global, so a copy is kept and put back at the end. The checks in the
    // loop are EXPECTs, which don't leave the test on failure, so the restore is still reached.
    const TFormatSettings saved = FormatSettings;
    for (char separator : {'.', ','}) {
        FormatSettings.DecimalSeparator = separator;
        chart->Animations().Clear();
        TZebAnimationTool* tool = AddTool("A");
        // 0.25 matches no entry of the combo box, hence the index -1 below. Starting from it also
        // makes the choice of "0.5x" a real change.
        tool->SetSpeedFactor(0.25);
        OpenPage();
        EXPECT_EQ(page->CBSpeed->ItemIndex(), -1) << separator;
        page->CBSpeed->SetItemIndex(page->CBSpeed->Items()->IndexOf("0.5x"));
        page->CBSpeedChange(page->CBSpeed);
        EXPECT_DOUBLE_EQ(tool->SpeedFactor(), 0.5) << separator;
        page->Free();
        OpenPage();
        // The new page builds its text from the tool's value, so this covers writing the number
        // with "." while the locale uses ",". The choice above covers reading it.
        EXPECT_EQ(page->CBSpeed->Text(), "0.5x") << separator;
        page->Free();
    }
    FormatSettings = saved;
}

TEST_F(AnimationsPageTest, ButtonsFollowThePlayersState)
{
    TZebAnimationTool* tool = AddTool("A");
    // The short duration lets the last step of the test run past the end of a pass.
    AddAnimation<TZebAnimation>(*tool)->SetDuration(500);
    OpenPage();
    struct State {
        bool play, pause, stop, frame;
    };
    auto buttons = [&] {
        return State{page->SBPlay->Enabled(), page->SBPause->Enabled(), page->SBStop->Enabled(),
                     page->SBFrame->Enabled()};
    };
    // Compares the four buttons one by one, and `after` names the step in the failure message,
    // since the same check runs after each action.
    auto expect = [&](State want, const char* after) {
        const State got = buttons();
        EXPECT_EQ(got.play, want.play) << after;
        EXPECT_EQ(got.pause, want.pause) << after;
        EXPECT_EQ(got.stop, want.stop) << after;
        EXPECT_EQ(got.frame, want.frame) << after;
    };
    // Play is offered whenever nothing is moving, Stop whenever there is a pass to end, and the
    // single-frame button only while paused.
    const State stopped{true, false, false, false}, playing{false, true, true, false}, paused{true, false, true, true};
    expect(stopped, "start");
    page->SBPlayClick(page->SBPlay);
    expect(playing, "play");
    page->SBPauseClick(page->SBPause);
    expect(paused, "pause");
    EXPECT_TRUE(tool->IsPaused());
    // Stepping one frame keeps the player paused, so the same buttons stay enabled and further
    // steps are possible.
    page->SBFrameClick(page->SBFrame);
    expect(paused, ">>");
    page->SBPlayClick(page->SBPlay);
    expect(playing, "resume");
    page->SBStopClick(page->SBStop);
    expect(stopped, "stop");
    // The player's own end refreshes them too.
    page->SBPlayClick(page->SBPlay);
    // 700 ms is longer than the 500 ms duration, so the pass ends without a click, and the buttons
    // have to follow the player's own notification.
    Run(700);
    expect(stopped, "end of the pass");
}

TEST_F(AnimationsPageTest, EachAnimationShowsItsClassPage)
{
    TZebAnimationTool* tool = AddTool("A");
    AddAnimation<TNumberAnimation>(*tool);
    AddAnimation<TTransformAnimation>(*tool);
    AddAnimation<TRotate3DAnimation>(*tool);
    OpenPage();
    const struct {
        // The class name of the options page expected for each row, in the order the animations
        // were added. A null pointer stands for a class that has no such page.
        const char* page;
    } cases[] = {{"TAnimationEditors"}, {"TTransformEditor"}, {nullptr}};
    for (int row = 0; row < 3; ++row) {
        page->LBItems->SetItemIndex(row);
        page->LBItemsClick(page->LBItems);
        TCustomForm* options = page->OptionsEditor();
        if (cases[row].page) {
            ASSERT_NE(options, nullptr) << row;
            EXPECT_EQ(options->ClassName(), cases[row].page);
            EXPECT_TRUE(page->TabOptions->TabVisible());
            EXPECT_EQ(page->PageControl2->ActivePage(), page->TabOptions);
        } else {
            // Without an options page its tab is hidden, and the page control must move to the
            // general tab. The row before left the options tab active, so this also checks that
            // the page switches away from it.
            EXPECT_EQ(options, nullptr);
            EXPECT_FALSE(page->TabOptions->TabVisible());
            EXPECT_EQ(page->PageControl2->ActivePage(), page->TabAnimation);
        }
        ASSERT_NE(page->GeneralEditor(), nullptr);
        // The general settings are there for every row and must follow the selection, whether or
        // not the class has options of its own.
        EXPECT_EQ(page->GeneralEditor()->Animation(), tool->GetAnimations().GetAnimation(row));
    }
}

TEST_F(AnimationsPageTest, RenameToAUsedNameKeepsTheEntry)
{
    AddTool("A");
    AddTool("B");
    OpenPage();
    String answer = "B";
    // The handler reads `answer` by reference, so assigning to it later changes the next reply.
    // The typed name goes back through r.Value, and IDOK accepts it.
    SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind == dkInputQuery && r.Value) *r.Value = answer;
        return r.Kind == dkInputQuery ? IDOK : IDCANCEL;
    });
    // "B" belongs to the other tool, so the rename throws. Both the list and the tool must still
    // say "A" afterwards, or the row would show a name the tool doesn't have.
    EXPECT_ANY_THROW(page->BRenameClick(page->BRename));
    EXPECT_EQ(page->LBAnims->Items()->Get(0), "A");
    EXPECT_EQ(page->SelectedTool()->Name(), "A");
    answer = "Renamed";
    page->BRenameClick(page->BRename);
    EXPECT_EQ(page->LBAnims->Items()->Get(0), "Renamed");
}

TEST_F(AnimationsPageTest, MenuOffersTheClassesAcceptingTheChartAndAddsTheChosenOne)
{
    TZebAnimationTool* tool = AddTool("A");
    OpenPage();
    String captions;
    // A popup menu reaches the handler as text with one caption per line, and the returned number
    // is the index of the chosen line. The captions are kept so they can be counted after the
    // click.
    SetDialogHandler([&](const TDialogRequest& r) {
        if (r.Kind != dkPopupMenu) return IDCANCEL;
        captions = r.Text;
        TStringList lines;
        lines.SetText(r.Text);
        return lines.IndexOf("Transform");
    });
    page->SBAddItemClick(page->SBAddItem);
    TStringList lines;
    lines.SetText(captions);
    TStringList* names = AnimationClassNames();
    int accepted = 0;
    for (int i = 0; i < names->Count(); ++i) {
        // The expected number of entries is worked out from the registered classes: one sample of
        // each is created without an owner, asked whether it accepts the chart, and freed at the
        // end of its round. A newly registered class therefore needs no change here.
        TOwnedPtr<TZebAnimation> sample(static_cast<TZebAnimation*>(FindClass(names->Get(i)).CreateComponent(nullptr)));
        if (sample->AcceptsPanel(chart)) ++accepted;
    }
    EXPECT_EQ(lines.Count(), accepted);
    ASSERT_EQ(tool->GetAnimations().Count(), 1);
    auto* transform = dynamic_cast<TTransformAnimation*>(tool->GetAnimations().GetAnimation(0));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->Chart(), chart);
    EXPECT_EQ(page->LBItems->ItemIndex(), 0);
}

// The page lets go of the player and the animations' notifications before they are freed, and
// when it is freed itself while they play.
TEST_F(AnimationsPageTest, DeletingOrClosingWhilePlayingLeavesNothingPointingAtFreedObjects)
{
    TZebAnimationTool* first = AddTool("A");
    auto* number = AddAnimation<TNumberAnimation>(*first);
    // With an instance and a property set, the first animation has a real target while it plays,
    // so the tool is deleted in the middle of actual work.
    number->SetInstance(chart);
    number->SetPropertyName("Title.Font.Size");
    TZebAnimationTool* second = AddTool("B");
    auto* other = AddAnimation<TNumberAnimation>(*second);
    OpenPage();
    page->SBPlayClick(page->SBPlay);
    ASSERT_TRUE(first->IsPlaying());
    page->BDeleteClick(page->BDelete);
    EXPECT_EQ(chart->Animations().Count(), 1);
    // Deleting the playing tool moves the selection to the remaining one, and the page's player
    // has to change with it.
    EXPECT_EQ(page->SelectedTool(), second);
    EXPECT_EQ(page->CurrentPlayer(), second->GetAnimate());
    page->SBPlayClick(page->SBPlay);
    EXPECT_TRUE(second->IsPlaying());
    // Shows that the page does hook the animation while open. Without this, the empty callback
    // checked after the page is freed would prove nothing.
    EXPECT_TRUE(static_cast<bool>(other->OnChangeNotify));
    page->Free();
    EXPECT_FALSE(static_cast<bool>(second->GetAnimate()->StopNotify));
    EXPECT_FALSE(static_cast<bool>(other->OnChangeNotify));
    // The player goes on without the page. These ticks carry it past its end, where a callback
    // still bound to the page would run on a freed object.
    Run(1200);
    EXPECT_FALSE(second->IsPlaying());
}

// A tool or an animation freed elsewhere (its chart going first, another page deleting it) leaves
// the page's lists and editors, which never touch it again.
TEST_F(AnimationsPageTest, ToolsAndAnimationsFreedElsewhereLeaveThePage)
{
    TZebAnimationTool* first = AddTool("A");
    auto* number = AddAnimation<TNumberAnimation>(*first);
    auto* transform = AddAnimation<TTransformAnimation>(*first);
    TZebAnimationTool* second = AddTool("B");
    AddAnimation<TNumberAnimation>(*second);
    OpenPage();
    ASSERT_EQ(page->SelectedAnimation(), number);
    // First of three steps that free objects behind the page's back: an animation, then its tool,
    // then the whole chart. After each one the lists and editors must have dropped what is gone.
    number->Free();
    EXPECT_EQ(page->LBItems->Count(), 1);
    // Only the address is compared. The freed animation itself is not read.
    EXPECT_NE(page->GeneralEditor()->Animation(), number);
    page->LBItems->SetItemIndex(0);
    page->LBItemsClick(page->LBItems);
    EXPECT_EQ(page->GeneralEditor()->Animation(), transform);

    first->Free();
    EXPECT_EQ(page->LBAnims->Count(), 1);
    // Unlike deletion with the page's own button, freeing the tool elsewhere leaves the other one
    // unselected: its animations appear only after its row is chosen below.
    EXPECT_EQ(page->LBItems->Count(), 0);
    EXPECT_EQ(page->GeneralEditor()->Animation(), nullptr);
    page->RefreshPage();
    page->LBAnims->SetItemIndex(0);
    page->LBAnimsClick(page->LBAnims);
    EXPECT_EQ(page->SelectedTool(), second);
    EXPECT_EQ(page->CurrentPlayer(), second->GetAnimate());
    EXPECT_EQ(page->LBItems->Count(), 1);

    chart->Free();
    // Cleared because the chart is gone before TearDown, and the fixture must not be left with its
    // old address.
    chart = nullptr;
    EXPECT_EQ(page->LBAnims->Count(), 0);
    // The page's Tag was set to the address of a list inside the freed chart, so this refresh
    // checks that the page no longer follows it.
    page->RefreshPage();
    page->Free();
}

TEST_F(AnimationsPageTest, DeletingAnAnimationSelectsTheNextAndFreesIt)
{
    TZebAnimationTool* tool = AddTool("A");
    AddAnimation<TNumberAnimation>(*tool);
    AddAnimation<TTransformAnimation>(*tool);
    OpenPage();
    // No row is chosen first: the page opens with the first animation selected, so that one is
    // deleted and the transform moves up to row 0.
    page->BDeleteItemClick(page->BDeleteItem);
    ASSERT_EQ(tool->GetAnimations().Count(), 1);
    EXPECT_NE(dynamic_cast<TTransformAnimation*>(tool->GetAnimations().GetAnimation(0)), nullptr);
    EXPECT_EQ(page->LBItems->ItemIndex(), 0);
    EXPECT_EQ(page->GeneralEditor()->Animation(), tool->GetAnimations().GetAnimation(0));
}

TEST_F(AnimationsPageTest, RefreshRefillsWhenTheListChanged)
{
    AddTool("A");
    OpenPage();
    // Added after the page has filled its list, so the second row can only come from the refresh.
    AddTool("B");
    page->RefreshPage();
    EXPECT_EQ(page->LBAnims->Count(), 2);
    auto* b = static_cast<TZebCustomAnimation*>(chart->Animations().GetTool(1));
    page->SelectAnimationTool(b);
    EXPECT_EQ(page->SelectedTool(), b);
}

// The chart editor opens the page in its Animations tab.
TEST_F(AnimationsPageTest, EditorShowsThePageInItsTab)
{
    AddTool("A");
    TOwnedPtr<TChartEditForm> editor(new TChartEditForm(form.get()));
    editor->SetChart(chart);
    editor->Show();
    editor->MainPage->SetActivePage(editor->TabAnimations);
    editor->MainPageChange(editor->MainPage);
    // Changing to the tab is what puts the page in it, and it must be the tab's only control.
    ASSERT_EQ(editor->TabAnimations->ControlCount(), 1);
    auto* shown = dynamic_cast<TFormZebAnimations*>(editor->TabAnimations->Controls(0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->LBAnims->Count(), 1);
    AddTool("B");
    // The same tab is entered again, and the pointer from before is checked, so the existing page
    // has to be refreshed rather than left with its old list.
    editor->MainPageChange(editor->MainPage);
    EXPECT_EQ(shown->LBAnims->Count(), 2);
}

// What the page sets is kept in the chart's stored form, and a loaded tool plays by itself.
TEST_F(AnimationsPageTest, SpeedFactorAndAutoPlaySurviveTheStoredForm)
{
    TZebAnimationTool* tool = AddTool("Anim");
    auto* number = AddAnimation<TNumberAnimation>(*tool);
    number->SetName("Number1");
    number->SetInstance(chart);
    number->SetPropertyName("Title.Font.Size");
    // The range starts at 8, so any larger font size at the end of the test shows that the loaded
    // animation has really run.
    number->SetStartValue(8);
    number->SetEndValue(24);
    OpenPage();
    page->CBSpeed->SetItemIndex(page->CBSpeed->Items()->IndexOf("0.5x"));
    page->CBSpeedChange(page->CBSpeed);
    page->CBAutoPlay->SetChecked(true);
    page->CBAutoPlayClick(page->CBAutoPlay);
    // The chart file unit is needed for both the writing and the reading, so it stays started
    // until the text has been loaded into the second chart.
    StartChartFileUnit();
    const String text = ChartText(*chart);
    EXPECT_NE(text.find("SpeedFactor = 0.5"), String::npos) << text;
    EXPECT_NE(text.find("AutoPlay = True"), String::npos);
    EXPECT_NE(text.find("PropertyName = 'Title.Font.Size'"), String::npos);
    // Loading into a separate chart makes sure the values checked below come from the text and not
    // from the tool that was edited.
    auto* fresh = new TChart(form.get());
    fresh->SetParent(form.get());
    fresh->SetBounds(0, 0, 300, 300);
    TStringStream stream(text);
    ReadChartStream(fresh, stream, true);
    StopChartFileUnit();
    ASSERT_EQ(fresh->Animations().Count(), 1);
    auto* loaded = dynamic_cast<TZebAnimationTool*>(fresh->Animations().GetTool(0));
    ASSERT_NE(loaded, nullptr);
    EXPECT_DOUBLE_EQ(loaded->SpeedFactor(), 0.5);
    { TOwnedPtr<TBitmap> drawn(fresh->MakePanelBitmap()); }
    // Nothing has called Play on this tool. The chart was only loaded and drawn once, so AutoPlay
    // is what started it.
    EXPECT_TRUE(loaded->IsPlaying());
    Run(500);
    EXPECT_GT(fresh->Title()->Font()->Size(), 8);
}

// ---- the shared settings page ----

class AnimationEditorTest : public AnimationsPageTest {
protected:
    // Hands the animation over as an address in the Tag, like OpenPage does with its list. The
    // form owns the editor, which lives until TearDown and so outlasts an animation that a test
    // keeps in a local pointer.
    TAnimationEditor& OpenEditor(TZebAnimation& animation)
    {
        editor = new TAnimationEditor(form.get());
        editor->SetParent(form.get());
        editor->SetBounds(300, 0, 400, 300);
        editor->SetTag(reinterpret_cast<std::int64_t>(&animation));
        editor->Show();
        return *editor;
    }
    // Switches between the timing and options tabs and runs the change handler by hand, since the
    // tests rely on its effects, such as starting and pausing the preview.
    void ShowTiming(bool shown)
    {
        editor->PageControl1->SetActivePage(shown ? editor->TabTiming : editor->TabOptions);
        editor->PageControl1Change(editor->PageControl1);
    }
    TAnimationEditor* editor = nullptr;
};

TEST_F(AnimationEditorTest, EditsKeepTheValueOnTextThatIsNoNumber)
{
    TOwnedPtr<TZebAnimation> animation(new TZebAnimation(nullptr));
    animation->SetDuration(700);
    animation->SetTitle("Grow");
    OpenEditor(*animation);
    EXPECT_EQ(editor->ETitle->Text(), "Grow");
    EXPECT_EQ(editor->EDuration->Text(), "700");
    // Refused text must produce the message for an invalid integer, put the old text back and
    // leave the animation's duration at 700.
    EXPECT_EQ(RefusedTyping(*editor->EDuration, "abc"), NotANumber("abc", "integer"));
    EXPECT_EQ(editor->EDuration->Text(), "700");
    EXPECT_EQ(animation->Duration(), 700);
    // Valid text takes effect as soon as it is set, with no further step to confirm it.
    editor->EDuration->SetText("1200");
    EXPECT_EQ(animation->Duration(), 1200);
    EXPECT_EQ(RefusedTyping(*editor->EStartTime, "x"), NotANumber("x", "integer"));
    EXPECT_EQ(editor->EStartTime->Text(), "0");
    EXPECT_EQ(animation->StartTime(), 0);
}

TEST_F(AnimationEditorTest, MiniaturesDrawTheEasedCurves)
{
    TOwnedPtr<TZebAnimation> animation(new TZebAnimation(nullptr));
    OpenEditor(*animation);
    ShowTiming(true);
    ASSERT_EQ(editor->Gallery->Charts().Count(), 8);
    for (int i = 0; i < 8; ++i) {
        TChartSeries* curve = editor->Gallery->GetChart(i)->SeriesList().GetSeriesAt(0);
        // Points 0 to 100 sample the curve, both ends included. Every easing has to start at 0 and
        // end at 1, however it moves in between.
        ASSERT_EQ(curve->Count(), 101);
        EXPECT_NEAR(curve->GetPointY(0), 0, 1e-6) << i;
        EXPECT_NEAR(curve->GetPointY(100), 1, 1e-6) << i;
    }
    // Charts are looked up by timing value, so the miniatures must stay in the order of the
    // enumeration.
    TChartSeries* back = editor->Gallery->GetChart(atBack)->SeriesList().GetSeriesAt(0);
    // Starts at 0, the value at the curve's beginning, so the check passes only if the curve
    // really dips below it.
    double lowest = 0;
    for (int k = 0; k <= 100; ++k) lowest = std::min(lowest, back->GetPointY(k));
    EXPECT_LT(lowest, 0);
    // Choosing a miniature chooses the timing.
    editor->Gallery->SetSelectedChart(editor->Gallery->GetChart(atBounce));
    EXPECT_EQ(animation->Timing(), atBounce);
    EXPECT_EQ(editor->CBTiming->ItemIndex(), atBounce);
}

TEST_F(AnimationEditorTest, TheDotPausesOffTheTimingTabAndContinuesOnIt)
{
    TOwnedPtr<TZebAnimation> animation(new TZebAnimation(nullptr));
    OpenEditor(*animation);
    ShowTiming(true);
    ASSERT_NE(editor->Preview(), nullptr);
    TZebAnimate* player = editor->Preview()->Animate();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    TGalleryChart* selected = editor->Gallery->SelectedChart();
    ASSERT_NE(selected, nullptr);
    // Series 0 of a miniature is the curve and series 1 is the moving dot, which is the one
    // followed here.
    TChartSeries* marker = selected->SeriesList().GetSeriesAt(1);
    EXPECT_TRUE(marker->Active());
    Run(900);
    const double x = marker->GetPointX(0);
    EXPECT_NE(x, 49);
    ShowTiming(false);
    EXPECT_TRUE(player->IsPaused());
    Run(300);
    // An exact comparison is right here: while paused, 300 ms of ticks must not move the dot at
    // all.
    EXPECT_EQ(marker->GetPointX(0), x);
    ShowTiming(true);
    EXPECT_TRUE(player->IsPlaying());
    // Leaving the tab and coming back must keep the same miniature selected, or the dot watched
    // here would no longer be the one that moves.
    EXPECT_EQ(editor->Gallery->SelectedChart(), selected);
    Run(200);
    EXPECT_NE(marker->GetPointX(0), x);
}

// ---- the gallery's demos ----

class AnimationDemosTest : public AnimationsPageTest {
protected:
    // Opens a new gallery, selects the entry and returns its demo, or null if the entry has no
    // chart to show. Each call replaces the previous gallery, so a chart from an earlier call must
    // not be used afterwards.
    TChart* Demo(const String& entry)
    {
        gallery.reset(new TZebAnimationsGallery(nullptr));
        gallery->Show();
        gallery->LBTool->SetItemIndex(gallery->LBTool->Items()->IndexOf(entry));
        gallery->LBToolClick(gallery->LBTool);
        return dynamic_cast<TChart*>(gallery->DemoChart());
    }
    // A fixture member, so the last gallery is destroyed after TearDown has already freed the form
    // and removed the test clock.
    TOwnedPtr<TZebAnimationsGallery> gallery;
};

TEST_F(AnimationDemosTest, TransformDemoCyclesDirectionsThenZooms)
{
    TChart* demo = Demo("Transform");
    ASSERT_NE(demo, nullptr);
    TZebAnimationTool* tool = TAnimationDemos::FirstAnimationTool(*demo);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsPlaying());
    EXPECT_TRUE(tool->Loop());
    ASSERT_EQ(tool->GetAnimations().Count(), 2);
    auto* transform = dynamic_cast<TTransformAnimation*>(tool->GetAnimations().GetAnimation(0));
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(tool->GetAnimations().GetAnimation(1)->Duration(), 1500);
    std::vector<std::pair<TTransformTranslate, TTransformZoom>> seen;
    // Each style is recorded before OnStop is called, so the first entry is the demo's starting
    // state. Calling the handler directly moves on one pass without running the clock. Eleven
    // rounds cover eight directions, two zooms and the return to the first direction.
    for (int i = 0; i < 11; ++i) {
        seen.emplace_back(transform->TranslateStyle(), transform->ZoomStyle());
        transform->OnStop(transform);
    }
    const std::vector<std::pair<TTransformTranslate, TTransformZoom>> expected{
        {ttFromLeft, tzNone},       {ttFromRight, tzNone},      {ttFromTop, tzNone},
        {ttFromBottom, tzNone},     {ttFromTopLeft, tzNone},    {ttFromTopRight, tzNone},
        {ttFromBottomLeft, tzNone}, {ttFromBottomRight, tzNone}, {ttNone, tzIn},
        {ttNone, tzOut},            {ttFromLeft, tzNone}};
    EXPECT_EQ(seen, expected);
}

TEST_F(AnimationDemosTest, TransitionDemoChangesTheBarLayoutAtEveryPass)
{
    TChart* demo = Demo("Series Transition");
    ASSERT_NE(demo, nullptr);
    TZebAnimationTool* tool = TAnimationDemos::FirstAnimationTool(*demo);
    ASSERT_NE(tool, nullptr);
    auto* bars = dynamic_cast<TCustomBarSeries*>(demo->SeriesList().GetSeriesAt(0));
    ASSERT_NE(bars, nullptr);
    TZebAnimation* transition = tool->GetAnimations().GetAnimation(0);
    std::vector<TMultiBar> layouts;
    // Six passes must give six different layouts, since the set drops duplicates, and the seventh
    // must repeat the first one recorded. Together this shows a cycle of exactly six.
    for (int i = 0; i < 6; ++i) {
        transition->OnBegin(transition);
        layouts.push_back(bars->MultiBar());
    }
    // The first pass already began when the demo started playing.
    EXPECT_EQ(std::set<TMultiBar>(layouts.begin(), layouts.end()).size(), 6u);
    transition->OnBegin(transition);
    EXPECT_EQ(bars->MultiBar(), layouts[0]);
}

TEST_F(AnimationDemosTest, AnimateButtonStartsStopsAndComesBackAtTheEnd)
{
    for (const char* entry : {"Rotate Chart", "Random Points", "Series Animation"}) {
        TChart* demo = Demo(entry);
        ASSERT_NE(demo, nullptr) << entry;
        TZebAnimationTool* tool = TAnimationDemos::FirstAnimationTool(*demo);
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->IsPlaying());
        TButton* button = nullptr;
        // The button is found by its type among the chart's controls, because the demo offers no
        // pointer to it.
        for (int i = 0; i < demo->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(demo->Controls(i))) button = b;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), "&Animate !");
        Click(*button);
        EXPECT_TRUE(tool->IsPlaying()) << entry;
        EXPECT_EQ(button->Caption(), "&Stop");
        // The same button stops the pass while it is running, so both its caption and the tool's
        // state must switch back at once.
        Click(*button);
        EXPECT_FALSE(tool->IsPlaying());
        EXPECT_EQ(button->Caption(), "&Animate !");
        // After a pass that ends by itself the button offers to animate again.
        Click(*button);
        // 250 ticks of 20 ms give these demos time to finish a pass. No click follows, so the
        // caption has to be restored by the end of the animation itself.
        Run(5000, 20);
        EXPECT_FALSE(tool->IsPlaying()) << entry;
        EXPECT_EQ(button->Caption(), "&Animate !") << entry;
    }
}

TEST_F(AnimationDemosTest, LoopingDemosPlayAtOnce)
{
    for (const char* entry : {"Progressive Lines", "Expand"}) {
        TChart* demo = Demo(entry);
        ASSERT_NE(demo, nullptr) << entry;
        ASSERT_NE(TAnimationDemos::FirstAnimationTool(*demo), nullptr);
    }
    // No button is clicked here: choosing the entry is enough to start this demo, unlike the ones
    // that wait for Animate.
    EXPECT_TRUE(TAnimationDemos::FirstAnimationTool(*Demo("Progressive Lines"))->IsPlaying());
    // An entry without a demo chart is valid too, and Demo then returns null.
    EXPECT_EQ(Demo("Number"), nullptr);
}

}  // namespace
