// Actions linked to controls, the change notification up the parent chain, and the drag of a
// window's edges from a sizing hit code.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/ActnList.h"
#include "platform/forms/Edit.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/forms/TestKit.h"

namespace {

// Checks three message-driven behaviours of controls without showing a window. The fixture tests
// link a panel to an action and record in a shared list which handler ran, so what a click did is
// read from that list. The notification test nests two listening panels round an edit and counts
// what climbs through them. The sizing tests send button-down, move and button-up messages
// straight to a probe control, then compare its bounds with the starting rectangle moved at the
// dragged edges.
struct ActionFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    // The form has to be declared first: members initialise in order, and both pointers below are
    // built with it as their owner.
    TAction* action = new TAction(form.get());
    TPanel* panel = new TPanel(form.get());
    std::vector<String> ran;

    void SetUp() override
    {
        panel->SetParent(form.get());
        action->SetCaption("Open");
        action->SetHint("Opens the port");
        // Recording the sender, not just the call, lets a test tell a run through the action from
        // the same handler called with the panel as sender.
        action->SetOnExecute(TNotifyEvent([this](TObject* sender) {
            ran.push_back(sender == action ? "action" : "other");
        }));
    }
};

TEST_F(ActionFixture, LinkingCopiesTheActionsValues)
{
    panel->SetCaption("Panel1");
    panel->SetAction(action);
    EXPECT_EQ(panel->Caption(), "Open");
    EXPECT_EQ(panel->Hint(), "Opens the port");
    EXPECT_TRUE(panel->ControlStyle().Contains(csActionClient));
    panel->Click();
    EXPECT_EQ(ran, std::vector<String>{"action"});  // OnExecute runs with the action as sender
    EXPECT_EQ(action->ActionComponent(), nullptr);
}

TEST_F(ActionFixture, OnlyLinkedValuesFollowTheAction)
{
    panel->SetAction(action);
    // Assigning a value that differs from the action's breaks the link for that property alone;
    // caption, enabled and visible still follow below.
    panel->SetHint("Own hint");
    action->SetHint("New hint");  // the panel's hint is no longer the action's
    EXPECT_EQ(panel->Hint(), "Own hint");
    panel->SetCaption("OPEN");  // letter case does not unlink the caption
    action->SetCaption("Close");
    EXPECT_EQ(panel->Caption(), "Close");
    action->SetEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    action->SetVisible(false);
    EXPECT_FALSE(panel->Visible());
    action->SetChecked(true);  // a plain control has no checked state to follow
    EXPECT_TRUE(action->Checked());
}

TEST_F(ActionFixture, AClickHandlerOfItsOwnRunsInsteadOfTheAction)
{
    panel->SetAction(action);
    panel->SetOnClick(TNotifyEvent([this](TObject*) { ran.push_back("own"); }));
    panel->Click();
    // Replacing the action's handler reaches only a control whose OnClick is still the linked one.
    // The panel's own was set after linking, so both clicks record "own".
    action->SetOnExecute(TNotifyEvent([this](TObject*) { ran.push_back("new"); }));
    panel->Click();  // the handler was not linked: it stays
    EXPECT_EQ(ran, (std::vector<String>{"own", "own"}));
}

TEST_F(ActionFixture, AFreedActionIsForgotten)
{
    panel->SetAction(action);
    TObject::Free(action);
    // The panel must drop its pointer when the action dies, without any call from the test. The
    // click that follows has the panel as sender, hence "other".
    EXPECT_EQ(panel->Action(), nullptr);
    panel->Click();  // the handler copied from the action is the panel's own now
    EXPECT_EQ(ran, std::vector<String>{"other"});
    panel->SetAction(nullptr);
    EXPECT_FALSE(panel->ControlStyle().Contains(csActionClient));
}

// Counts the change notifications a container hears from its children.
class ChangeListener : public TPanel {
public:
    using TPanel::TPanel;
    int changes = 0;
    TControl* last = nullptr;
    // Counts first, then hands the message on to TPanel, so listening does not swallow it. LParam
    // carries the control that changed, as a pointer.
    void WndProc(TMessage& m) override
    {
        if (m.Msg == CM_CHANGED) {
            ++changes;
            last = reinterpret_cast<TControl*>(m.LParam);
        }
        TPanel::WndProc(m);
    }
};

TEST(ChangeNotification, AnEditsChangeReachesEveryContainerAbove)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* outer = new ChangeListener(form.get());
    outer->SetParent(form.get());
    auto* inner = new ChangeListener(form.get());
    inner->SetParent(outer);
    auto* edit = new TEdit(form.get());
    edit->SetParent(inner);
    edit->SetText("12");
    EXPECT_EQ(inner->changes, 1);
    EXPECT_EQ(outer->changes, 1);
    // The outer panel must see the edit itself, not the inner panel the notification passed
    // through.
    EXPECT_EQ(outer->last, edit);
}

// A control whose whole frame answers one sizing code, with limits of its own.
class SizingProbe : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    TMinMaxInfo limits{10, 8, 300, 200};
    bool ownLimits = false;

protected:
    // LParam points at a structure already filled with defaults: no minimum width and a very large
    // maximum. Overwriting it in place sets the limits; leaving it alone keeps the defaults, which
    // is how one case below shrinks to an empty rectangle.
    void WMGetMinMaxInfo(TMessage& m) override
    {
        auto* info = reinterpret_cast<TMinMaxInfo*>(m.LParam);
        EXPECT_EQ(info->MinTrackWidth, 0);
        EXPECT_GE(info->MaxTrackWidth, 30000);
        if (ownLimits) *info = limits;
    }
};

TEST(WindowSizing, TheDraggedEdgesFollowTheMouseWithinTheLimits)
{
    struct Case {
        const char* name;
        intptr code;
        int dx, dy;
        bool ownLimits;
        TRect expected;  // from (100, 50, 200, 110)
    };
    // The edge that is not dragged stays put when a limit applies. With a minimum of 10 x 8, the
    // top left drag stops at 200 - 10 = 190 and 110 - 8 = 102; with a maximum of 300 x 200, the
    // bottom right one stops at 100 + 300 = 400 and 50 + 200 = 250.
    const Case cases[] = {
        {"bottom right grows", HTBOTTOMRIGHT, 30, 20, false, {100, 50, 230, 130}},
        {"right only", HTRIGHT, -40, 25, false, {100, 50, 160, 110}},
        {"bottom only", HTBOTTOM, 40, -25, false, {100, 50, 200, 85}},
        {"left keeps the right edge", HTLEFT, 20, 0, false, {120, 50, 200, 110}},
        {"top left keeps the bottom right corner", HTTOPLEFT, -10, -20, false, {90, 30, 200, 110}},
        {"top right", HTTOPRIGHT, 5, 5, false, {100, 55, 205, 110}},
        {"bottom left", HTBOTTOMLEFT, 5, 5, false, {105, 50, 200, 115}},
        {"no smaller than the minimum", HTTOPLEFT, 500, 500, true, {190, 102, 200, 110}},
        {"no larger than the maximum", HTBOTTOMRIGHT, 900, 900, true, {100, 50, 400, 250}},
        {"not below nothing", HTBOTTOMRIGHT, -500, -500, false, {100, 50, 100, 50}},
    };
    TOwnedPtr<TForm> form(new TForm(nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* probe = new SizingProbe(form.get());
        probe->SetParent(form.get());
        probe->SetBounds(100, 50, 100, 60);
        probe->ownLimits = c.ownLimits;
        const TPoint at{500, 400};  // screen points: only the way moved counts
        probe->Perform(WM_NCLBUTTONDOWN, c.code, MakeLParam(at.X, at.Y));
        // The move and the release carry other hit codes on purpose: the code given at button-down
        // decides which edges follow. This move goes half way, and the release must still apply
        // the full distance. In the last case the release is at y = 400 - 500 = -100, so the sign
        // has to survive the packing.
        probe->Perform(WM_NCMOUSEMOVE, HTBORDER, MakeLParam(at.X + c.dx / 2, at.Y + c.dy / 2));
        probe->Perform(WM_NCLBUTTONUP, HTCLIENT, MakeLParam(at.X + c.dx, at.Y + c.dy));
        EXPECT_EQ(probe->BoundsRect(), c.expected);
        // Released: further moves leave it alone.
        probe->Perform(WM_NCMOUSEMOVE, c.code, MakeLParam(at.X, at.Y));
        // Were the drag still running, a move back to the starting point would have undone the
        // sizing.
        EXPECT_EQ(probe->BoundsRect(), c.expected);
        TObject::Free(probe);
    }
}

TEST(WindowSizing, ConstraintsHoldWhileTheLeftEdgeMoves)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* probe = new SizingProbe(form.get());
    probe->SetParent(form.get());
    probe->SetBounds(100, 50, 100, 60);
    probe->Constraints()->SetMinWidth(70);
    probe->Perform(WM_NCLBUTTONDOWN, HTLEFT, MakeLParam(0, 0));
    // No move comes before the release, so the release alone must size the control. Moving the
    // left edge by 80 would leave a width of 20; the minimum of 70 holds it at 200 - 70 = 130,
    // with the right edge still at 200.
    probe->Perform(WM_NCLBUTTONUP, HTLEFT, MakeLParam(80, 0));
    EXPECT_EQ(probe->BoundsRect(), (TRect{130, 50, 200, 110}));
}

TEST(WindowSizing, OtherFrameCodesDoNotSize)
{
    TOwnedPtr<TForm> form(new TForm(nullptr));
    auto* probe = new SizingProbe(form.get());
    probe->SetParent(form.get());
    probe->SetBounds(100, 50, 100, 60);
    // With a bottom right code the same drag would give (100, 50, 230, 140); these codes name no
    // edge to move, so the bounds must stay as set.
    for (intptr code : {HTBORDER, HTCLIENT, HTNOWHERE}) {
        probe->Perform(WM_NCLBUTTONDOWN, code, MakeLParam(0, 0));
        probe->Perform(WM_NCMOUSEMOVE, code, MakeLParam(30, 30));
        probe->Perform(WM_NCLBUTTONUP, code, MakeLParam(30, 30));
    }
    EXPECT_EQ(probe->BoundsRect(), (TRect{100, 50, 200, 110}));
}

}  // namespace
