// Parent font and colour, notifications, wheel and capture, closing forms.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/GraphicsObjects.h"

namespace {

// Records the notification handlers the control library calls.
class Probe : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Each handler adds its entry before calling the inherited one, so the list shows the order of
    // arrival, and the control still reacts as usual.
    std::vector<String> seen;

protected:
    void CMFontChanged(TMessage& m) override
    {
        seen.push_back("font");
        TGraphicControl::CMFontChanged(m);
    }
    void CMColorChanged(TMessage& m) override
    {
        seen.push_back("color");
        TGraphicControl::CMColorChanged(m);
    }
    void CMTextChanged(TMessage& m) override
    {
        seen.push_back("text");
        TGraphicControl::CMTextChanged(m);
    }
    void CMVisibleChanged(TMessage& m) override
    {
        seen.push_back("visible");
        TGraphicControl::CMVisibleChanged(m);
    }
    void CMEnabledChanged(TMessage& m) override
    {
        seen.push_back("enabled");
        TGraphicControl::CMEnabledChanged(m);
    }
};

// The form owns the controls the tests create with new, which is why they are held by plain
// pointers and not deleted. It is not shown here; tests that need it on screen do that themselves.
struct InheritFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    void SetUp() override { form->SetBounds(0, 0, 300, 200); }
};

TEST_F(InheritFixture, ChildrenFollowTheParentsFontAndColourUntilTheyHaveTheirOwn)
{
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    auto* follows = new TLabel(form.get());
    follows->SetParent(panel);
    auto* own = new TLabel(form.get());
    own->SetParent(panel);
    // Changing any part of a control's font cuts its tie to the parent's font, with no separate
    // call needed. The colour works the same way below.
    own->Font()->SetHeight(-20);
    EXPECT_FALSE(own->ParentFont());
    own->SetColor(clRed);
    EXPECT_FALSE(own->ParentColor());

    form->Font()->SetName("Arial");  // the panel follows the form, the label the panel
    panel->SetColor(clNavy);
    EXPECT_EQ(panel->Font()->Name(), "Arial");
    EXPECT_EQ(follows->Font()->Name(), "Arial");
    EXPECT_TRUE(follows->ParentFont());
    // Only the height was set, but the tie is cut for the font as a whole, so the form's later
    // change of name does not get through either.
    EXPECT_EQ(own->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(own->Font()->Height(), -20);
    EXPECT_EQ(follows->Color(), clNavy);
    EXPECT_EQ(own->Color(), clRed);

    // Turning the tie back on takes the parent's whole font at once, and the label's own height of
    // -20 is lost.
    own->SetParentFont(true);
    EXPECT_EQ(own->Font()->Name(), "Arial");
    EXPECT_EQ(own->Font()->Height(), panel->Font()->Height());
}

TEST_F(InheritFixture, ChangesReachTheirNotificationHandlersOncePerRealChange)
{
    auto* p = new Probe(form.get());
    p->SetParent(form.get());
    // Creating and placing the control may already have called handlers, and the list should hold
    // only what follows.
    p->seen.clear();
    p->SetCaption("a");
    // Setting the same value again must add nothing to the list, as with the repeated colour and
    // visibility below.
    p->SetCaption("a");
    p->SetColor(clRed);
    p->SetColor(clRed);
    // This goes to the font object and not to the control, so the entry shows that the font
    // reports its changes to its owner.
    p->Font()->SetColor(clBlue);
    p->SetVisible(false);
    p->SetVisible(false);
    p->SetEnabled(false);
    EXPECT_EQ(p->seen, (std::vector<String>{"text", "color", "font", "visible", "enabled"}));
}

TEST_F(InheritFixture, WheelGoesToTheControlAndUnhandledOnToItsParent)
{
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    std::vector<String> seen;
    form->SetOnMouseWheel([&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen.push_back("form " + std::to_string(delta));
        handled = true;
    });
    // The handler captures this by reference, so flipping it later changes the answer without
    // installing a new handler.
    bool editHandles = false;
    edit->SetOnMouseWheel([&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen.push_back("edit " + std::to_string(delta));
        handled = editHandles;
    });
    // The message carries the wheel delta in its high word. Going through 16 unsigned bits turns
    // -120 into 65416, so no sign bits spill above that word; the low word, for the keys held,
    // stays 0.
    intptr wparam = static_cast<intptr>(static_cast<std::uint16_t>(-120)) << 16;
    // The result is 1 though the edit refused, because the form handled the message after it.
    EXPECT_EQ(edit->Perform(WM_MOUSEWHEEL, wparam, 0), 1);
    editHandles = true;
    EXPECT_EQ(edit->Perform(WM_MOUSEWHEEL, wparam, 0), 1);
    EXPECT_EQ(seen, (std::vector<String>{"edit -120", "form -120", "edit -120"}));
}

TEST_F(InheritFixture, UnhandledWheelDeltasAddUpToOneStepPerNotch)
{
    form->Show();
    std::vector<String> seen;
    form->SetOnMouseWheelUp([&](TObject*, TShiftState, TPoint, bool& handled) {
        seen.push_back("up");
        handled = true;
    });
    // This handler leaves handled untouched, so a step down is counted but the message is still
    // reported as unhandled.
    form->SetOnMouseWheelDown([&](TObject*, TShiftState, TPoint, bool&) { seen.push_back("down"); });
    // A touchpad's small deltas: 40 + 40 + 40 is one notch up; 300 is two more, 60 left over;
    // -180 takes it to -120, one notch down.
    EXPECT_FALSE(testkit::MouseWheel(*form, 40));
    EXPECT_FALSE(testkit::MouseWheel(*form, 40));
    EXPECT_TRUE(testkit::MouseWheel(*form, 40));
    EXPECT_TRUE(testkit::MouseWheel(*form, 300));
    // The 60 left over and -180 make -120, exactly one step down. The call is false only because
    // the down handler does not claim it.
    EXPECT_FALSE(testkit::MouseWheel(*form, -180));
    EXPECT_EQ(seen, (std::vector<String>{"up", "up", "up", "down"}));
    // OnMouseWheel handling the message leaves the steps out.
    form->SetOnMouseWheel([](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; });
    EXPECT_TRUE(testkit::MouseWheel(*form, 120));
    // The count is still four, so the full notch above called neither step handler.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(InheritFixture, PressedWindowlessControlKeepsTheMouseUntilRelease)
{
    form->Show();
    auto* shape = new TShape(form.get());
    shape->SetParent(form.get());
    shape->SetBounds(10, 10, 30, 30);
    std::vector<String> seen;
    shape->SetOnMouseMove([&](TObject*, TShiftState, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    });
    shape->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    });
    shape->SetOnClick([&](TObject*) { seen.push_back("click"); });
    testkit::MouseDown(*form, mbLeft, 15, 15);
    // A shape has no window of its own: the form receives the press, finds the shape under the
    // point and makes it the capture control.
    EXPECT_EQ(GetCaptureControl(), shape);
    // The point is outside the shape, yet the shape gets the move, in its own coordinates: 100
    // less its left edge of 10 is 90.
    testkit::MouseMove(*form, 100, 100, TShiftState{ssLeft});
    testkit::MouseUp(*form, mbLeft, 100, 100);
    EXPECT_EQ(GetCaptureControl(), nullptr);
    // Released outside: no click.
    EXPECT_EQ(seen, (std::vector<String>{"move 90,90", "up 90,90"}));
    testkit::Click(*shape);
    // The click goes to the middle of the 30 by 30 shape, which gives 15,15. The entry before it
    // shows that OnClick runs ahead of OnMouseUp.
    EXPECT_EQ(seen.back(), "up 15,15");
    EXPECT_EQ(seen[seen.size() - 2], "click");
}

// Writes down the focus and capture messages it receives, under its own name. The log must be set
// before the first of them arrives, since WndProc uses the pointer unchecked; that is why Placed
// sets it before handing the control out.
class FocusProbe : public TCustomControl {
public:
    explicit FocusProbe(TComponent* owner) : TCustomControl(owner) { SetHearsFocusChanges(true); }
    std::vector<String>* log = nullptr;
    std::function<void()> OnHear;  // run once, when it hears of a focus change
    void Hear(bool value) { SetHearsFocusChanges(value); }
    // One owned by owner on parent, that logs to log.
    static FocusProbe* Placed(TComponent& owner, TWinControl* parent, const char* name, std::vector<String>& log)
    {
        auto* p = new FocusProbe(&owner);
        p->SetParent(parent);
        p->SetName(name);
        p->log = &log;
        return p;
    }
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_FOCUSCHANGED) {
            // The message's LParam is the control the focus goes to. The entry is written before
            // OnHear runs, so a control that frees others has already been logged.
            log->push_back(Name() + " sees " + reinterpret_cast<TControl*>(m.LParam)->Name());
            // The member is emptied before the call, so a focus change set off by the function
            // itself cannot run it again.
            if (OnHear) std::exchange(OnHear, nullptr)();
        }
        if (m.Msg == CM_ENTER) log->push_back(Name() + " enter");
        if (m.Msg == CM_EXIT) log->push_back(Name() + " exit");
        if (m.Msg == WM_CAPTURECHANGED) log->push_back(Name() + " loses the mouse");
        TCustomControl::WndProc(m);
    }
};

// A handler of the announcement may free controls that are still to hear it: those are skipped,
// the rest hear it.
TEST_F(InheritFixture, AFocusChangeSkipsTheControlsItsHandlersFree)
{
    std::vector<String> log;
    const auto probe = [&](TWinControl* parent, const char* name) {
        return FocusProbe::Placed(*form, parent, name, log);
    };
    FocusProbe* first = probe(form.get(), "E");
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    FocusProbe* a = probe(panel, "A");
    FocusProbe* b = probe(panel, "B");
    probe(panel, "C");
    FocusProbe* last = probe(form.get(), "D");
    // The controls hear in the order of the tree, E, then A, B and C in the panel, then D. A is
    // told before B, so B is gone when its turn would come.
    a->OnHear = [&] { b->Free(); };
    // The message is sent straight to the form and no focus really moves; the last argument only
    // names the control the probes report.
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(last));
    EXPECT_EQ(log, (std::vector<String>{"E sees D", "A sees D", "C sees D", "D sees D"}));
    // A handler that frees the parent of those still to hear it.
    log.clear();
    // E hears first, so the panel goes while A and C are still waiting, and only D is left to be
    // told. A's own function was used up in the first round.
    first->OnHear = [&] { panel->Free(); };
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(last));
    EXPECT_EQ(log, (std::vector<String>{"E sees D", "D sees D"}));
}

// The announcement reaches the hearing controls at any depth however the tree was built: a
// subtree made apart and then placed, a control moved to another parent, one that stops hearing.
TEST_F(InheritFixture, AFocusChangeReachesHearersWhereverTheTreePutsThem)
{
    std::vector<String> log;
    const auto probe = [&](TWinControl* parent, const char* name) {
        return FocusProbe::Placed(*form, parent, name, log);
    };
    const auto panel = [&](TWinControl* parent) {
        auto* p = new TPanel(form.get());
        p->SetParent(parent);
        return p;
    };
    // This panel is owned by the form but has no parent yet, so what is built inside it cannot be
    // reached from the form.
    TPanel* outer = panel(nullptr);
    TPanel* inner = panel(outer);
    // A sits in a further panel inside inner, three levels below the form once outer is placed.
    probe(panel(inner), "A");
    FocusProbe* b = probe(inner, "B");
    TPanel* quiet = panel(form.get());
    quiet->SetName("Q");
    // Clears the log first and returns a copy, so each check sees only its own announcement.
    const auto told = [&] {
        log.clear();
        form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<intptr>(quiet));
        return log;
    };
    EXPECT_EQ(told(), std::vector<String>{});
    outer->SetParent(form.get());
    EXPECT_EQ(told(), (std::vector<String>{"A sees Q", "B sees Q"}));
    // Q was put on the form before outer, so B, now inside it, is told ahead of A.
    b->SetParent(quiet);
    EXPECT_EQ(told(), (std::vector<String>{"B sees Q", "A sees Q"}));
    // Taking inner out removes A along with it, though A itself was not touched. B had moved to Q
    // before and still hears.
    inner->SetParent(nullptr);
    EXPECT_EQ(told(), std::vector<String>{"B sees Q"});
    // Hearing is switched off and on again while the control stays in place, and the tree has to
    // notice both.
    b->Hear(false);
    EXPECT_EQ(told(), std::vector<String>{});
    b->Hear(true);
    inner->SetParent(quiet);
    EXPECT_EQ(told(), (std::vector<String>{"B sees Q", "A sees Q"}));
    // A destroyed control must drop out of the tree's record of hearers, or the next announcement
    // would go to freed memory.
    b->Free();
    EXPECT_EQ(told(), std::vector<String>{"A sees Q"});
}

TEST_F(InheritFixture, FocusAndCaptureChangesAreAnnounced)
{
    std::vector<String> log;
    auto* a = new FocusProbe(form.get());
    auto* b = new FocusProbe(form.get());
    for (auto* p : {a, b}) {
        p->SetParent(form.get());
        p->log = &log;
    }
    a->SetName("A");
    b->SetName("B");
    b->SetTop(50);
    a->Perform(WM_SETFOCUS, 0, 0);
    a->Perform(WM_KILLFOCUS, 0, 0);
    b->Perform(WM_SETFOCUS, 0, 0);
    // Each gain of focus is announced to both probes first, and only then does the gaining control
    // get its enter. A's exit comes before B is announced.
    EXPECT_EQ(log,
              (std::vector<String>{"A sees A", "B sees A", "A enter", "A exit", "A sees B", "B sees B", "B enter"}));
    EXPECT_EQ(form->ActiveControl(), b);
    log.clear();
    a->SetMouseCapture(true);
    b->SetMouseCapture(true);
    b->SetMouseCapture(false);
    // B taking the mouse is what makes A lose it, and the release makes B lose it: three calls,
    // two entries.
    EXPECT_EQ(log, (std::vector<String>{"A loses the mouse", "B loses the mouse"}));
}

// The two results are read at different times: visibleAfter straight after Close, existsAfterLoop
// once the waiting messages have been processed.
struct CloseCase {
    const char* what;
    TCloseAction action;
    bool visibleAfter;
    bool existsAfterLoop;
};

// Lets the test library print the case by its name in place of its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }

const CloseCase closeCases[] = {
    {"hide", caHide, false, true},
    {"refuse", caNone, true, true},
    {"free", caFree, false, false},
};

class CloseAction : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseAction, DecidesWhatCloseDoes)
{
    // A plain pointer, because with caFree the form destroys itself and an owning pointer would
    // free it a second time.
    auto* form = new TForm(nullptr);
    form->Show();
    TCloseAction action = GetParam().action;
    form->SetOnClose([&](TObject*, TCloseAction& a) { a = action; });
    // Counted while the form surely exists. Later the pointer may be dangling, so the count, and
    // not the form, tells whether it is still there.
    int before = Screen->FormCount();
    form->Close();
    // Reading the form is still allowed with caFree, since it is destroyed only when the messages
    // are processed below.
    EXPECT_EQ(form->Visible(), GetParam().visibleAfter);
    Application->ProcessMessages();
    bool exists = Screen->FormCount() == before;
    EXPECT_EQ(exists, GetParam().existsAfterLoop);
    // The hidden and the refused form are still alive and have no owner, so the test has to free
    // them.
    if (exists) form->Free();
}

INSTANTIATE_TEST_SUITE_P(Table, CloseAction, ::testing::ValuesIn(closeCases));

}  // namespace
