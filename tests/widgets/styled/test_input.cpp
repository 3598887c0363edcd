// Hover, press, focus and key handling of the styled controls, as message sequences.
#include <gtest/gtest.h>

#include "StyledTestSupport.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/forms/VirtualKeys.h"

namespace {

// One step is one message or state change carried out by Fixture::run. PointerAway and PointerOver
// send no message; they change where the pointer is said to be, which shows when a later step
// makes the control look.
enum Step { Enter, Leave, LDown, LUp, RDown, RUp, LDouble, Disable, Enable, MoveOver, PointerAway, PointerOver, Blur };

struct Counts {
    int enters = 0, leaves = 0;
};

struct Fixture : StyledForm {
    Counts counts;
    Fixture()
    {
        form->Show();
        // The pointer is simulated: the steps place it by assigning under, so the real cursor does
        // not decide the outcome.
        panel->fakeCursor = true;
        // Both handlers capture this, so a Fixture must stay where it was built and not be copied.
        panel->SetOnMouseEnter(TNotifyEvent([this](TObject*) { ++counts.enters; }));
        panel->SetOnMouseLeave(TNotifyEvent([this](TObject*) { ++counts.leaves; }));
    }
    void run(Step s)
    {
        switch (s) {
        case Enter:
            // Set before the message is sent, so that the handler finds the pointer where the
            // message says it is.
            panel->under = panel;
            panel->Perform(CM_MOUSEENTER);
            break;
        case Leave:
            panel->under = nullptr;
            panel->Perform(CM_MOUSELEAVE);
            break;
        case LDown: panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(7, 8)); break;
        case LUp: panel->Perform(WM_LBUTTONUP, 0, MakeLParam(7, 8)); break;
        case RDown: panel->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MakeLParam(7, 8)); break;
        case RUp: panel->Perform(WM_RBUTTONUP, 0, MakeLParam(7, 8)); break;
        case LDouble: panel->Perform(WM_LBUTTONDBLCLK, MK_LBUTTON, MakeLParam(3, 4)); break;
        case Disable: panel->SetEnabled(false); break;
        case Enable: panel->SetEnabled(true); break;
        // A move without a preceding CM_MOUSEENTER. A cold control must warm up from it and report
        // one enter; a hot one must not report a second.
        case MoveOver:
            panel->under = panel;
            panel->Perform(WM_MOUSEMOVE, 0, MakeLParam(9, 9));
            break;
        case PointerAway: panel->under = nullptr; break;
        case PointerOver: panel->under = panel; break;
        case Blur: {  // the focus moves to another control
            // The focus message goes straight to a new edit, and under is not touched. That is why
            // a pressed control loses its press in this step but stays hot.
            auto* edit = new TEdit(form);
            edit->SetParent(form);
            edit->Perform(WM_SETFOCUS);
            break;
        }
        }
    }
};

// The state after the last step, while the two counts cover the whole sequence.
struct Expect {
    bool hot, pressed;
    int enters, leaves;
};

}  // namespace

// The counts matter as much as the flags. Disabling a hot control cools it without a leave event,
// so Enter, LDown, Disable ends with one enter and no leave. Enabling under the pointer warms the
// control and does report an enter. A right press leaves pressed false.
TEST(StyledInput, HoverAndPressSequences)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Expect after;
    } cases[] = {
        {"enter", {Enter}, {true, false, 1, 0}},
        {"enter leave", {Enter, Leave}, {false, false, 1, 1}},
        {"disabled enter leave", {Disable, Enter, Leave}, {false, false, 0, 0}},
        {"left press", {Enter, LDown}, {true, true, 1, 0}},
        {"left press release", {Enter, LDown, LUp}, {true, false, 1, 0}},
        {"right press", {Enter, RDown}, {true, false, 1, 0}},
        {"double click presses", {Enter, LDouble}, {true, true, 1, 0}},
        {"disable while pressed", {Enter, LDown, Disable}, {false, false, 1, 0}},
        {"focus moves elsewhere while pressed", {Enter, LDown, Blur}, {true, false, 1, 0}},
        {"enable with pointer over", {Disable, PointerOver, Enable}, {true, false, 1, 0}},
        {"enable with pointer away", {Disable, PointerAway, Enable}, {false, false, 0, 0}},
        {"disable then enable away after hover", {Enter, PointerAway, Disable, Enable}, {false, false, 1, 0}},
        {"move over a cold control", {MoveOver}, {true, false, 1, 0}},
        {"move over a hot control", {Enter, MoveOver}, {true, false, 1, 0}},
    };
    for (const Case& c : cases) {
        // The event counts add up over a fixture's life, so each row needs its own.
        Fixture f;
        for (Step s : c.steps) f.run(s);
        EXPECT_EQ(f.panel->Hot(), c.after.hot) << c.name;
        EXPECT_EQ(f.panel->Pressed(), c.after.pressed) << c.name;
        EXPECT_EQ(f.counts.enters, c.after.enters) << c.name;
        EXPECT_EQ(f.counts.leaves, c.after.leaves) << c.name;
        // (-1, -1) stands for no press. Pressed rows are left out, because they hold the point of
        // their message, such as (3, 4) after the double click.
        if (!c.after.pressed) {
            EXPECT_EQ(f.panel->DownPoint(), (TPoint{-1, -1})) << c.name;
        }
    }
}

TEST(StyledInput, PressStoresThePointAndCapturesTheMouse)
{
    Fixture f;
    f.run(LDown);
    EXPECT_EQ(f.panel->DownPoint(), (TPoint{7, 8}));
    EXPECT_TRUE(f.panel->MouseCapture());
    f.run(LUp);
    EXPECT_EQ(f.panel->DownPoint(), (TPoint{-1, -1}));
}

TEST(StyledInput, ClickFocusDecidesWhetherAPressTakesTheFocus)
{
    for (bool clickFocus : {true, false}) {
        Fixture f;
        auto* edit = new TEdit(f.form);
        edit->SetParent(f.form);
        edit->SetBounds(200, 10, 80, 20);
        edit->SetFocus();
        // Without the focus on the edit beforehand, the round with click focus off would prove
        // nothing.
        ASSERT_TRUE(edit->Focused());
        f.panel->SetClickFocus(clickFocus);
        f.run(LDown);
        EXPECT_EQ(f.panel->Focused(), clickFocus);
        EXPECT_EQ(edit->Focused(), !clickFocus);
        EXPECT_TRUE(f.panel->Pressed()) << "a left press captures either way";
        EXPECT_TRUE(f.panel->MouseCapture());
        f.run(LUp);
    }
}

TEST(StyledInput, LosingTheFocusWithThePointerOverKeepsItHot)
{
    // Focus messages go straight to the control: an offscreen window is never the active one.
    Fixture f;
    f.run(Enter);
    f.run(LDown);
    // The pointer is still over the panel from the Enter step. Losing the focus drops the press,
    // its point and the capture, but hot is decided by the pointer.
    f.panel->Perform(WM_KILLFOCUS);
    EXPECT_FALSE(f.panel->Pressed());
    EXPECT_EQ(f.panel->DownPoint(), (TPoint{-1, -1}));
    EXPECT_FALSE(f.panel->MouseCapture());
    EXPECT_TRUE(f.panel->Hot());
    EXPECT_EQ(f.counts.enters, 1) << "hot did not change, so no second enter";
    EXPECT_EQ(f.counts.leaves, 0);

    // Focus comes back and goes again with the pointer elsewhere: the control cools and says so.
    f.panel->Perform(WM_SETFOCUS);
    f.run(PointerAway);
    // PointerAway sent nothing, so this message is the moment the control notices: hot turns off
    // and the first leave is counted.
    f.panel->Perform(WM_KILLFOCUS);
    EXPECT_FALSE(f.panel->Hot());
    EXPECT_EQ(f.counts.leaves, 1);

    // Pointer back over a cold control while it loses the focus: it warms up and says so.
    f.run(PointerOver);
    // No focus was regained in between; the pointer is looked at again all the same, which brings
    // the second enter.
    f.panel->Perform(WM_KILLFOCUS);
    EXPECT_TRUE(f.panel->Hot());
    EXPECT_EQ(f.counts.enters, 2);
}

TEST(StyledInput, DisabledControlKeepsColdThroughFocusChanges)
{
    Fixture f;
    f.run(Disable);
    f.run(PointerOver);
    f.panel->Perform(WM_KILLFOCUS);
    // Pointer position and enter message both speak for hot here, and being disabled must outweigh
    // them.
    f.panel->Perform(CM_MOUSEENTER);
    EXPECT_FALSE(f.panel->Hot());
    EXPECT_EQ(f.counts.enters, 0);
    EXPECT_EQ(f.counts.leaves, 0);
}

TEST(StyledInput, HooksFollowTheState)
{
    Fixture f;
    f.run(Enter);
    f.run(Leave);
    f.run(Disable);
    // The order across all three steps counts. The last "hot" follows "enabled" and so belongs to
    // the disabling, although the control had already cooled on Leave.
    EXPECT_EQ(f.panel->hooks, (std::vector<String>{"hot", "hot", "left", "enabled", "hot"}));
}

TEST(StyledInput, KeysPassUnlessTheQueryTakesThem)
{
    Fixture f;
    std::vector<Word> keys;
    f.panel->SetOnKeyDown(TKeyEvent([&](TObject*, Word& key, TShiftState) { keys.push_back(key); }));
    f.panel->SetFocus();
    f.panel->Perform(WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(keys, std::vector<Word>{'A'});

    // From here the query takes the key: OnKeyDown must not see 'B', and a Tab is posted in its
    // place.
    f.panel->wantTab = 1;
    f.panel->Perform(WM_KEYDOWN, 'B', 0);
    EXPECT_EQ(keys, std::vector<Word>{'A'}) << "consumed";
    // Reset before the queue is pumped, so that the posted Tab passes to OnKeyDown instead of
    // being taken by the query as well. Until ProcessMessages runs, the Tab is merely waiting.
    f.panel->wantTab = 0;
    Application->ProcessMessages();
    EXPECT_EQ(keys, (std::vector<Word>{'A', VK_TAB})) << "a Tab key-down was posted instead";
}

TEST(StyledInput, ChildFocusQueryAnswersOnlyForChildren)
{
    Fixture f;
    auto* child = new TEdit(f.form);
    child->SetParent(f.panel);
    auto* stranger = new TEdit(f.form);
    stranger->SetParent(f.form);
    // The control asked about travels as a pointer in the last parameter. The answer is 0 for the
    // panel's own child and for the form's edit alike.
    EXPECT_EQ(f.panel->Perform(QM_REFUSECHILDFOCUS, 0, reinterpret_cast<intptr>(child)), 0);
    EXPECT_EQ(f.panel->Perform(QM_REFUSECHILDFOCUS, 0, reinterpret_cast<intptr>(stranger)), 0);
    EXPECT_EQ(f.panel->Perform(QM_WANTTABKEY, 'A', 0), 0);
}

TEST(StyledInput, KeyFlagsAndKeyData)
{
    // Each of the six states has its own bit, so all together give 1 + 2 + 4 + 8 + 16 + 32 = 63. A
    // double click has no bit and yields 0.
    struct {
        TShiftState s;
        Word flags;
    } cases[] = {
        {{}, 0},         {{ssLeft}, 1},    {{ssRight}, 2}, {{ssShift}, 4},
        {{ssCtrl}, 8},   {{ssMiddle}, 16}, {{ssAlt}, 32},  {{ssShift, ssCtrl, ssAlt, ssLeft, ssRight, ssMiddle}, 63},
        {{ssDouble}, 0},
    };
    for (auto& c : cases) EXPECT_EQ(ShiftStateToKeyFlags(c.s), c.flags);
    // Bit 29 of the key data reports Alt. Shift and Ctrl come from the state passed as second
    // argument, from which a mouse button such as ssLeft is dropped; the low bits in the last line
    // add nothing.
    EXPECT_EQ(QMKeyDataToShiftState(intptr(1) << 29), (TShiftState{ssAlt}));
    EXPECT_EQ(QMKeyDataToShiftState(0, {ssShift, ssLeft}), (TShiftState{ssShift}));
    EXPECT_EQ(QMKeyDataToShiftState((intptr(1) << 29) | 0x1F0001, {ssCtrl}), (TShiftState{ssAlt, ssCtrl}));
}

TEST(StyledInput, RealPointerTracksTheControlUnderIt)
{
    // A plain StyledForm instead of Fixture, so the fake cursor is not switched on here and the
    // pointer is moved through testkit.
    StyledForm f;
    f.form->Show();
    Counts counts;
    f.panel->SetOnMouseEnter(TNotifyEvent([&](TObject*) { ++counts.enters; }));
    f.panel->SetOnMouseLeave(TNotifyEvent([&](TObject*) { ++counts.leaves; }));
    testkit::MouseEnter(*f.panel);
    EXPECT_TRUE(f.panel->Hot());
    EXPECT_EQ(counts.enters, 1);
    testkit::MouseDown(*f.panel, mbLeft, 20, 20, {ssLeft});
    EXPECT_TRUE(f.panel->Pressed());
    testkit::MouseUp(*f.panel, mbLeft, 20, 20);
    EXPECT_FALSE(f.panel->Pressed());
    f.panel->Perform(WM_KILLFOCUS);
    EXPECT_TRUE(f.panel->Hot()) << "the pointer is still over it";
    EXPECT_EQ(counts.enters, 1);
    testkit::MouseLeave(*f.panel);
    EXPECT_FALSE(f.panel->Hot());
    EXPECT_EQ(counts.leaves, 1);
    // Off and on again with the pointer gone: the control must stay cold and neither count may
    // move.
    f.panel->SetEnabled(false);
    f.panel->SetEnabled(true);
    EXPECT_FALSE(f.panel->Hot());
    EXPECT_EQ(counts.enters, 1);
    EXPECT_EQ(counts.leaves, 1);
}

namespace {
// Writes frame mouse calls down as text: kind, button, hit code, then the point. The overrides do
// not call the base, so recording is all they do.
class FramePress : public ProbePanel {
public:
    using ProbePanel::ProbePanel;
    bool wantCapture = false;
    std::vector<String> nc;
    bool WantsNCCapture(TPoint) const override { return wantCapture; }
    void NCMouseDown(TMouseButton b, int hit, int x, int y, bool dbl) override
    {
        nc.push_back("down " + std::to_string(b) + " " + std::to_string(hit) + " " + std::to_string(x) + "," +
                     std::to_string(y) + (dbl ? " double" : ""));
    }
    void NCMouseMove(int hit, int x, int y) override
    {
        nc.push_back("move " + std::to_string(hit) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void NCMouseUp(TMouseButton b, int hit, int x, int y) override
    {
        nc.push_back("up " + std::to_string(b) + " " + std::to_string(hit) + " " + std::to_string(x) + "," +
                     std::to_string(y));
    }
};

// Frame messages carry screen coordinates. The client origin minus the margins is the window's top
// left corner on the screen, and x and y count from there, so (0, 5) lies on the left edge.
intptr screenOf(TQMCustomControl& c, int x, int y)
{
    const TPoint o = c.ClientOrigin();
    const TRect m = c.GetClientMargins();
    return MakeLParam(o.X - m.Left + x, o.Y - m.Top + y);
}
}  // namespace

TEST(StyledInput, FramePressHoldsTheMouseUntilRelease)
{
    StyledForm f;
    auto* p = new FramePress(f.form);
    p->SetParent(f.form);
    p->SetBounds(150, 10, 100, 60);
    p->BorderProps()->SetBorder(qmcbBumped);
    f.form->Show();

    p->Perform(WM_NCLBUTTONDOWN, qmhtBorder, screenOf(*p, 1, 30));
    EXPECT_FALSE(p->NCCapture()) << "no capture unless the control asks for it";
    p->Perform(WM_NCLBUTTONUP, qmhtBorder, screenOf(*p, 1, 30));

    p->wantCapture = true;
    p->Perform(WM_NCLBUTTONDOWN, qmhtBorder, screenOf(*p, 0, 5));
    EXPECT_TRUE(p->NCCapture());
    EXPECT_TRUE(p->MouseCapture());
    // Client input now belongs to the frame: reported with the client hit code in window coordinates.
    p->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(10, 10));
    // The release ends both the frame capture and the mouse capture, and is itself still reported
    // to the frame.
    p->Perform(WM_LBUTTONUP, 0, MakeLParam(10, 11));
    EXPECT_FALSE(p->NCCapture());
    EXPECT_FALSE(p->MouseCapture());
    EXPECT_FALSE(p->Pressed()) << "the client press handling never saw it";
    // The border is 2 pixels wide, so client (10, 10) becomes window (12, 12) and (10, 11) becomes
    // (12, 13). Events sent as frame messages keep the hit code 18 they came with; the captured
    // client ones carry 1.
    const std::vector<String> want = {"down 0 18 1,30", "up 0 18 1,30", "down 0 18 0,5", "move 1 12,12",
                                      "up 0 1 12,13"};
    EXPECT_EQ(p->nc, want);

    // A double click arrives through NCMouseDown with dbl set, here with 1 for the right button.
    // (99, 59) is the last pixel of the 100 x 60 window.
    p->Perform(WM_NCRBUTTONDBLCLK, qmhtBorder, screenOf(*p, 99, 59));
    EXPECT_EQ(p->nc.back(), "down 1 18 99,59 double");
}
