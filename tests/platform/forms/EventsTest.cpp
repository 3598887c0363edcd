// Which changes fire which events, owner versus parent freeing, messages, and the exception barrier.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Strings.h"

namespace {

// Counts events by name.
struct Recorder : TObject {
    // Reading a name that never fired through operator[] yields 0, so tests can expect zero
    // without looking for the key first.
    std::map<String, int> counts;
    std::vector<String> log;
    void Hit(const String& name)
    {
        ++counts[name];
        log.push_back(name);
    }
    void OnClick(TObject*) { Hit("Click"); }
    void OnChange(TObject*) { Hit("Change"); }
    void OnSelect(TObject*) { Hit("Select"); }
};

struct FormFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    Recorder rec;
    void SetUp() override
    {
        form->SetBounds(0, 0, 400, 300);
        // The form is already on screen when a test adds its controls, so they join a live window.
        form->Show();
    }
};

// ---- event semantics table --------------------------------------------------------------------

struct EventCase {
    const char* what;
    // Makes its own control on the given form, wires it to the recorder and then changes it, all
    // in one call.
    std::function<void(TForm&, Recorder&)> act;
    // Totals expected once act has returned, counted from a fresh recorder.
    int clicks;
    int changes;
};

// Names the case in test listings.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }


// The form owns the edit and frees it, so callers may drop the returned pointer. The edit starts
// empty, with its events already wired, so the first text set counts as a change.
TEdit* MakeEdit(TForm& f, Recorder& r)
{
    auto* e = new TEdit(&f);
    e->SetParent(&f);
    e->SetOnChange(TNotifyEvent(&r, &Recorder::OnChange));
    e->SetOnClick(TNotifyEvent(&r, &Recorder::OnClick));
    return e;
}

TCheckBox* MakeCheck(TForm& f, Recorder& r)
{
    auto* c = new TCheckBox(&f);
    c->SetParent(&f);
    c->SetCaption("Check");
    c->SetOnClick(TNotifyEvent(&r, &Recorder::OnClick));
    return c;
}

// The style and the items "alpha" (0) and "beta" (1) are set before the events are wired, so this
// preparation is never counted. No item is selected on return.
TComboBox* MakeCombo(TForm& f, Recorder& r, TComboBoxStyle style = csDropDown)
{
    auto* c = new TComboBox(&f);
    c->SetParent(&f);
    c->SetStyle(style);
    c->Items()->Add("alpha");
    c->Items()->Add("beta");
    c->SetOnChange(TNotifyEvent(&r, &Recorder::OnChange));
    c->SetOnClick(TNotifyEvent(&r, &Recorder::OnClick));
    return c;
}

// The two numbers closing each entry are clicks, then changes.
const EventCase eventCases[] = {
    {"edit text set in code", [](TForm& f, Recorder& r) { MakeEdit(f, r)->SetText("abc"); }, 0, 1},
    {"edit text set to the same value",
     [](TForm& f, Recorder& r) {
         auto* e = MakeEdit(f, r);
         e->SetText("x");
         // The text already is "x", so only the first call counts: one change, not two.
         e->SetText("x");
     },
     0, 1},
    {"edit typed by the user", [](TForm& f, Recorder& r) { testkit::TypeText(*MakeEdit(f, r), "ab"); }, 0, 2},
    {"edit cleared",
     [](TForm& f, Recorder& r) {
         auto* e = MakeEdit(f, r);
         e->SetText("x");
         // Empty to "x" and back to empty makes two changes.
         e->Clear();
     },
     0, 2},
    {"check box checked in code", [](TForm& f, Recorder& r) { MakeCheck(f, r)->SetChecked(true); }, 1, 0},
    {"check box set to its own state", [](TForm& f, Recorder& r) { MakeCheck(f, r)->SetChecked(false); }, 0, 0},
    {"check box unchecked in code",
     [](TForm& f, Recorder& r) {
         auto* c = MakeCheck(f, r);
         c->SetChecked(true);
         // Off to on to off: each real change of state counts as a click, even from code.
         c->SetChecked(false);
     },
     2, 0},
    {"check box clicked by the user", [](TForm& f, Recorder& r) { testkit::Click(*MakeCheck(f, r)); }, 1, 0},
    {"combo item index set in code", [](TForm& f, Recorder& r) { MakeCombo(f, r)->SetItemIndex(1); }, 0, 0},
    {"combo text set in code", [](TForm& f, Recorder& r) { MakeCombo(f, r)->SetText("beta"); }, 0, 0},
    {"combo items refilled",
     [](TForm& f, Recorder& r) {
         auto* c = MakeCombo(f, r);
         c->Items()->Clear();
         c->Items()->Add("x");
     },
     0, 0},
    {"combo typed by the user", [](TForm& f, Recorder& r) { testkit::TypeText(*MakeCombo(f, r), "ga"); }, 0, 2},
    {"combo item picked by the user", [](TForm& f, Recorder& r) { MakeCombo(f, r)->UserSelected(1); }, 1, 1},
};

// Each table entry runs as a test of its own with a new fixture, so neither controls nor counts
// carry over from one entry to the next.
class EventSemantics : public FormFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventSemantics, FiresAsTheClassLibraryDoes)
{
    GetParam().act(*form, rec);
    EXPECT_EQ(rec.counts["Click"], GetParam().clicks) << GetParam().what;
    EXPECT_EQ(rec.counts["Change"], GetParam().changes) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Table, EventSemantics, ::testing::ValuesIn(eventCases));

TEST_F(FormFixture, ComboPickWithOnSelectFiresSelectInsteadOfChange)
{
    auto* c = MakeCombo(*form, rec);
    // The same pick without this handler fires Change once, as the last entry of the table shows;
    // with it, Select takes the place of Change.
    c->SetOnSelect(TNotifyEvent(&rec, &Recorder::OnSelect));
    c->UserSelected(0);
    EXPECT_EQ(rec.counts["Select"], 1);
    EXPECT_EQ(rec.counts["Change"], 0);
    EXPECT_EQ(c->Text(), "alpha");
    EXPECT_EQ(c->ItemIndex(), 0);
}

TEST_F(FormFixture, FillingComboItemsKeepsTheEditText)
{
    auto* c = MakeCombo(*form, rec);
    // No item matches yet, so this is free text. Once the refill adds "COM3" as the second item
    // the index becomes 1, and clearing the items takes the index back to -1 but leaves the text.
    c->SetText("COM3");
    c->Items()->Clear();
    for (const char* s : {"COM1", "COM3", "COM4"}) c->Items()->Add(s);
    EXPECT_EQ(c->Text(), "COM3");
    EXPECT_EQ(c->ItemIndex(), 1);
    c->Items()->Clear();
    EXPECT_EQ(c->Text(), "COM3");
    EXPECT_EQ(c->ItemIndex(), -1);
}

TEST_F(FormFixture, DropDownListTextFollowsTheSelection)
{
    // In this style the text can only be that of an item: "beta" selects item 1, and a text that
    // matches none drops the selection and leaves the text empty.
    auto* c = MakeCombo(*form, rec, csDropDownList);
    c->SetText("beta");
    EXPECT_EQ(c->ItemIndex(), 1);
    c->SetText("nothing");
    EXPECT_EQ(c->ItemIndex(), -1);
    EXPECT_EQ(c->Text(), "");
}

TEST_F(FormFixture, TypedEditTextIsTheText)
{
    auto* e = MakeEdit(*form, rec);
    e->SetText("12");
    // The typed character goes behind the existing "12", and typing marks the edit as modified.
    testkit::TypeText(*e, "3");
    EXPECT_EQ(e->Text(), "123");
    EXPECT_TRUE(e->Modified());
}

TEST_F(FormFixture, RadioButtonsInOneParentExcludeEachOther)
{
    auto* a = new TRadioButton(form.get());
    auto* b = new TRadioButton(form.get());
    a->SetParent(form.get());
    b->SetParent(form.get());
    // Moves b off a's place, so that the click on a further down reaches a.
    b->SetTop(30);
    // Only a reports clicks. Checking it gives one; when b then takes the check away, the count
    // has to stay at 1.
    a->SetOnClick(TNotifyEvent(&rec, &Recorder::OnClick));
    a->SetChecked(true);
    b->SetChecked(true);
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_EQ(rec.counts["Click"], 1);  // unchecking fires nothing
    testkit::Click(*a);
    EXPECT_TRUE(a->Checked());
    EXPECT_FALSE(b->Checked());
}

// ---- owner versus parent ----------------------------------------------------------------------

struct FreeWatch : TComponent {
    explicit FreeWatch(TComponent* owner) : TComponent(owner) {}
    std::vector<TComponent*> freed;
    void Notification(TComponent* c, TOperation op) override
    {
        TComponent::Notification(c, op);
        // Keeps the address only. The component is being freed, so tests may compare the pointer
        // but must not follow it.
        if (op == opRemove) freed.push_back(c);
    }
};

// ---- hints ----

// Hints as the class library finds them, for windowless controls as for windowed ones: the nearest
// control from the one under the pointer up that shows hints, the nearest hint from there up, its
// part before '|'.
TEST_F(FormFixture, HintOfTheControlUnderThePointer)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(0, 0, 300, 200);
    panel->SetHint("Panel");
    // The shapes are 40 wide and placed 50 apart from 10 to 160, so none covers another and the
    // pointer meets just the one meant.
    auto lamp = [&](int left, const char* hint, bool showHint) {
        auto* shape = new TShape(form.get());
        shape->SetParent(panel);
        shape->SetBounds(left, 10, 40, 40);
        shape->SetHint(hint);
        shape->SetShowHint(showHint);
        return shape;
    };
    TShape* own = lamp(10, "Lamp|The receive lamp", true);
    // Two searches in turn: this shape shows hints, so the first stops here; its own hint is
    // empty, so the second goes up and finds "Panel", although the panel itself does not show
    // hints yet.
    TShape* emptyHint = lamp(60, "", true);
    TShape* silent = lamp(110, "Silent", false);
    TShape* disabled = lamp(160, "Disabled", true);
    disabled->SetEnabled(false);
    auto* edit = new TEdit(form.get());
    edit->SetParent(panel);
    edit->SetBounds(10, 100, 80, 21);
    edit->SetHint("Edit");
    edit->SetShowHint(true);

    const struct {
        const char* what;
        TControl* control;
        const char* hint;
    } cases[] = {
        {"windowless control", own, "Lamp"},
        {"empty hint: the parent's", emptyHint, "Panel"},
        {"no ShowHint up the chain", silent, ""},
        {"disabled control", disabled, "Disabled"},
        {"windowed control", edit, "Edit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(testkit::HintAt(*c.control), c.hint);
    }
    // Now the first search for silent ends at the panel, and the hint is sought from there up,
    // which gives "Panel" and not the shape's own "Silent".
    panel->SetShowHint(true);
    EXPECT_EQ(testkit::HintAt(*silent), "Panel") << "the parent shows hints now";
    Application->SetShowHint(false);
    EXPECT_EQ(testkit::HintAt(*own), "") << "hints off for the application";
    // Application is shared by all tests in the program, so the setting has to go back on.
    Application->SetShowHint(true);
}

// A status panel's whole text is its tooltip, cut on the panel or not.
TEST_F(FormFixture, StatusPanelShowsItsWholeTextAsTooltip)
{
    auto* bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    // Two panels of 100 pixels: x = 50 falls in the first, x = 150 in the second, which has no
    // text.
    for (int width : {100, 100}) bar->Panels()->Add()->SetWidth(width);
    const String long_ = "Specified device not found (/dev/ttyUSB7). - 2024-03-03 14:05:09";
    bar->Panels()->Items(0)->SetText(long_);
    EXPECT_EQ(testkit::HintAt(*bar, 50, 10), long_);
    EXPECT_EQ(testkit::HintAt(*bar, 150, 10), "") << "a panel without text";
}

TEST(OwnerAndParent, FreeingTheOwnerFreesTheControlsItOwnsWhereverTheyAre)
{
    TOwnedPtr<TForm> host(new TForm(nullptr));
    FreeWatch watch(nullptr);
    // The owner is a plain component outside the form, so the edit's owner and parent are
    // unrelated objects.
    auto* owner = new TComponent(nullptr);
    auto* edit = new TEdit(owner);
    edit->SetParent(host.get());
    // The watch neither owns nor holds the edit, so it has to ask to be told when the edit goes.
    edit->FreeNotification(&watch);
    ASSERT_EQ(host->ControlCount(), 1);
    owner->Free();
    EXPECT_EQ(host->ControlCount(), 0);
    ASSERT_EQ(watch.freed.size(), 1u);
    // The edit is gone by now; only its address is compared.
    EXPECT_EQ(watch.freed[0], edit);
}

TEST(OwnerAndParent, FreeingTheParentFreesItsChildControlsAndTellsTheirOwner)
{
    auto* panelOwner = new TForm(nullptr);
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    auto* panel = new TPanel(panelOwner);
    // Owned by one object and shown in a panel that belongs to another, so two sides could each
    // try to free it.
    auto* button = new TButton(owner.get());
    button->SetParent(panel);
    ASSERT_EQ(owner->ComponentCount(), 1);
    panelOwner->Free();  // frees the panel, which takes its child controls along
    // An owner that still listed the button would free it a second time when it goes itself.
    EXPECT_EQ(owner->ComponentCount(), 0);
}

TEST(OwnerAndParent, FreeingAChildLeavesTheParent)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* label = new TLabel(form.get());
    label->SetParent(form.get());
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    // Each control is freed directly while the form lives on, so it has to leave both lists, the
    // form's controls and its components.
    label->Free();
    edit->Free();
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(form->ComponentCount(), 0);
}

TEST(OwnerAndParent, ParentCannotBeTheControlOrItsChild)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* outer = new TGroupBox(form.get());
    auto* inner = new TGroupBox(form.get());
    outer->SetParent(form.get());
    inner->SetParent(outer);
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    // inner already sits in outer, so this would close a loop in the parent chain. After both
    // refused calls outer must still have the form as its parent.
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    EXPECT_EQ(outer->Parent(), form.get());
}

// ---- messages ---------------------------------------------------------------------------------

constexpr Cardinal WM_FLASH = 0x464;

class FlashTarget : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TMessage> got;
    void WndProc(TMessage& m) override
    {
        if (m.Msg == WM_FLASH) {
            // The copy is taken before Result is set, so the entries in got show the message as it
            // arrived, not the answer.
            got.push_back(m);
            // Gives an answer that depends on both parameters: 7 and 1 make 8, so a lost or
            // swapped-out parameter shows in the result.
            m.Result = m.WParam + m.LParam;
            return;
        }
        // Everything else must go on to the base class, or the control would lose its ordinary
        // message handling.
        TCustomControl::WndProc(m);
    }
};

TEST(Messages, PerformDispatchesAUserMessageAtOnceAndAnswersItsResult)
{
    TOwnedPtr<FlashTarget> t(new FlashTarget(nullptr));
    EXPECT_EQ(t->Perform(WM_FLASH, 7, 1), 8);
    ASSERT_EQ(t->got.size(), 1u);
    EXPECT_EQ(t->got[0].Msg, WM_FLASH);
    EXPECT_EQ(t->got[0].WParam, 7);
    EXPECT_EQ(t->got[0].LParam, 1);
    EXPECT_EQ(t->Perform(0x9999, 1, 2), 0);  // unhandled: Result stays 0
}

TEST(Messages, PostedMessagesArriveFromTheLoopAndNeverAfterTheControlIsGone)
{
    // A plain pointer, because the test frees the control itself while a message is still waiting.
    auto* t = new FlashTarget(nullptr);
    t->PostMessage(WM_FLASH, 1, 0);
    t->PostMessage(WM_FLASH, 2, 0);
    // Posting only queues: nothing may arrive until ProcessMessages runs, and then both come in
    // the order they were posted.
    EXPECT_TRUE(t->got.empty());
    Application->ProcessMessages();
    ASSERT_EQ(t->got.size(), 2u);
    EXPECT_EQ(t->got[0].WParam, 1);
    EXPECT_EQ(t->got[1].WParam, 2);
    t->PostMessage(WM_FLASH, 3, 0);
    t->Free();
    Application->ProcessMessages();  // must not touch the freed control
}

// ---- exception barrier ------------------------------------------------------------------------

struct ExceptionSink : TObject {
    std::vector<String> messages;
    // Filled together with messages, so the same index in both belongs to one exception.
    std::vector<TObject*> senders;
    void Handle(TObject* sender, Exception* e)
    {
        senders.push_back(sender);
        messages.push_back(e->Message());
    }
};

struct BarrierFixture : FormFixture {
    ExceptionSink sink;
    TExceptionEvent saved;
    void SetUp() override
    {
        FormFixture::SetUp();
        // Has to be read before the sink is installed. Application outlives the fixture, and a
        // handler left in place would point to a sink that no longer exists.
        saved = Application->OnException();
        Application->SetOnException(TExceptionEvent(&sink, &ExceptionSink::Handle));
    }
    // Runs after a failed ASSERT as well, so the old handler comes back either way.
    void TearDown() override { Application->SetOnException(saved); }
};

TEST_F(BarrierFixture, ExceptionInAClickHandlerReachesOnExceptionWithItsMessage)
{
    auto* b = new TButton(form.get());
    b->SetParent(form.get());
    b->SetOnClick([](TObject*) { throw EConvertError("'abc' is not a valid integer value"); });
    testkit::Click(*b);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "'abc' is not a valid integer value");
    // The sender reported is the control whose event was running, not the form or the application.
    EXPECT_EQ(sink.senders[0], b);
}

TEST_F(BarrierFixture, AbortIsSilentAndForeignExceptionsKeepTheirText)
{
    auto* b = new TButton(form.get());
    b->SetParent(form.get());
    b->SetOnClick([](TObject*) { throw EAbort("quiet"); });
    testkit::Click(*b);
    EXPECT_TRUE(sink.messages.empty());
    // Not derived from Exception, yet the sink gets an Exception carrying the same text. The count
    // of 1 below also confirms that the EAbort before it added nothing.
    b->SetOnClick([](TObject*) { throw std::runtime_error("plain"); });
    testkit::Click(*b);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0], "plain");
}

class ThrowingPaint : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int paints = 0;

protected:
    void Paint() override
    {
        // Counted before the throw, so paints tells how often painting was tried, not how often it
        // finished.
        ++paints;
        throw Exception("paint failed");
    }
};

TEST_F(BarrierFixture, ExceptionInPaintIsReportedAndPaintingGoesOn)
{
    auto* p = new ThrowingPaint(form.get());
    p->SetParent(form.get());
    p->SetBounds(0, 0, 50, 50);
    testkit::RenderToPng(*form, testing::TempDir() + "/throwing.png");
    // The number of paints is left open, because the form is already on screen and may paint at
    // other times than for the picture.
    EXPECT_GE(p->paints, 1);
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages[0], "paint failed");
}

TEST_F(BarrierFixture, AnErrorInTheHandlerItselfIsDropped)
{
    // Takes the place of the fixture's sink for this test; TearDown puts the saved handler back.
    // The error thrown here must not come out of Click.
    Application->SetOnException([](TObject*, Exception*) { throw Exception("handler broke"); });
    auto* b = new TButton(form.get());
    b->SetParent(form.get());
    b->SetOnClick([](TObject*) { throw Exception("first"); });
    EXPECT_NO_THROW(testkit::Click(*b));
}

TEST(DefaultReport, ShowsTheMessageInABoxEndedByAPeriod)
{
    std::vector<TDialogRequest> asked;
    // The handler records into a local vector by reference, so it must be replaced by the old one
    // before this test returns.
    TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        asked.push_back(r);
        return IDOK;
    });
    TExceptionEvent saved = Application->OnException();
    // With no handler set, ShowException falls back to the message box.
    Application->SetOnException(nullptr);
    // The first text lacks its period and gets one; the second already ends in one and must not
    // get another.
    Exception a("Range error"), b("Done.");
    Application->ShowException(&a);
    Application->ShowException(&b);
    // Both globals are restored before the assertions, since a failed ASSERT_EQ returns at once
    // and would skip them.
    Application->SetOnException(saved);
    SetDialogHandler(old);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Text, "Range error.");
    EXPECT_EQ(asked[1].Text, "Done.");
    EXPECT_EQ(asked[0].Flags & 0xF0, MB_ICONSTOP);
    EXPECT_EQ(asked[0].Caption, Application->Title());
}

}  // namespace

namespace {

// Two panels side by side: a drag starts on the left one and ends on the right one or elsewhere.
TEST(DragAndDrop, DropsOnAnAcceptingTargetAndTellsTheSourceWhereItEnded)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    form->SetBounds(0, 0, 300, 200);
    auto* source = new TPanel(form.get());
    source->SetParent(form.get());
    source->SetBounds(0, 0, 100, 100);
    // In this mode the press itself begins the drag, with no call from a handler.
    source->SetDragMode(dmAutomatic);
    auto* target = new TPanel(form.get());
    target->SetParent(form.get());
    target->SetBounds(150, 0, 100, 100);
    form->Show();
    std::vector<String> log;
    bool accept = true;
    target->SetOnDragOver(TDragOverEvent([&](TObject*, TObject* from, int x, int, TDragState state, bool& a) {
        // x is in the target's coordinates: a move to 170 in the source, which starts at 0, is 20
        // in the target, which starts at 150.
        log.push_back("over " + IntToStr(state) + " " + IntToStr(x));
        // Reads the outer accept, which the loop sets for each case; the parameter a is the answer
        // given back.
        a = accept && from == source;
    }));
    target->SetOnDragDrop(TDragDropEvent([&](TObject*, TObject*, int x, int y) {
        log.push_back("drop " + IntToStr(x) + "," + IntToStr(y));
    }));
    source->SetOnEndDrag(TEndDragEvent([&](TObject*, TObject* on, int, int) {
        log.push_back(on == target ? "end on target" : "end on nothing");
    }));

    struct Case {
        const char* name;
        bool accept;
        int moveX;  // in the source's coordinates
        std::vector<String> expected;
    } cases[] = {
        {"accepted", true, 170, {"over 0 20", "over 2 20", "drop 20,50", "end on target"}},
        {"refused", false, 170, {"over 0 20", "over 2 20", "end on nothing"}},
        {"under the threshold", true, 52, {"end on nothing"}},
    };
    for (const Case& c : cases) {
        log.clear();
        accept = c.accept;
        testkit::MouseDown(*source, mbLeft, 50, 50);
        // Holds in every case, the one under the threshold too: dragging starts at the press,
        // while the target hears of it only after enough movement. From 50 to 52 is too little,
        // and that point is still over the source anyway.
        EXPECT_TRUE(source->Dragging()) << c.name;
        testkit::MouseMove(*source, c.moveX, 50);
        testkit::MouseUp(*source, mbLeft, c.moveX, 50);
        EXPECT_FALSE(source->Dragging()) << c.name;
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

}  // namespace

// Nests a form in a panel of another form, with two more panels inside, and checks that a press
// deep in that chain still reaches the innermost control.
TEST(EmbeddedForm, APressOnAPanelInsideAnEmbeddedFormReachesThatPanel)
{
    TOwnedPtr<TForm> host(new TForm(nullptr));
    host->SetBounds(0, 0, 300, 240);
    auto* holder = new TPanel(host.get());
    holder->SetParent(host.get());
    holder->SetBounds(10, 60, 260, 160);
    host->Show();
    auto* inner = new TForm(host.get());
    // Without a border the embedded form's client area starts at its bounds, so its origin lies
    // exactly (4, 30) from the holder's, as checked below.
    inner->SetBorderStyle(bsNone);
    inner->SetParent(holder);
    inner->SetBounds(4, 30, 240, 120);
    auto* outer = new TPanel(inner);
    outer->SetParent(inner);
    outer->SetBounds(0, 40, 220, 70);
    auto* strip = new TPanel(inner);
    // The strip is owned by the embedded form but sits in outer, so its position adds up through
    // outer, inner and holder to the host.
    strip->SetParent(outer);
    strip->SetBounds(8, 8, 200, 12);
    inner->Show();
    EXPECT_EQ(inner->ClientOrigin().X, holder->ClientOrigin().X + 4);
    EXPECT_EQ(inner->ClientOrigin().Y, holder->ClientOrigin().Y + 30);
    int presses = 0;
    strip->SetOnMouseDown(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { presses++; }));
    // The point lies inside the strip, which is 200 x 12; the press must arrive there once and not
    // stop at a panel or form around it.
    testkit::Click(*strip, 50, 4);
    EXPECT_EQ(presses, 1);
}
