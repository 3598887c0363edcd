// The size grip dragged with the mouse, the action link of the styled controls, the change hook
// and the scroll-bar corner.
#include <gtest/gtest.h>

#include <vector>

#include "StyledTestSupport.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SizeConstraints.h"
#include "platform/forms/TestKit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

namespace {

// Drags the grip of a panel at (10, 10) sized 100 x 100 with its status bar shown.
TRect DragGrip(StyledForm& f, int dx, int dy)
{
    // The grip is the bottom right 16 x 16 square of the window, below the client area.
    const TRect m = f.panel->GetClientMargins();
    // The grip spans 84 to 99 both ways in a 100 x 100 window, so 92 is near its middle.
    // Subtracting the margins turns this window position into the client coordinates the mouse
    // messages use; a 2-pixel frame gives 90.
    const int x = 92 - m.Left, y = 92 - m.Top;
    testkit::MouseMove(*f.panel, x, y);
    testkit::MouseDown(*f.panel, mbLeft, x, y);
    // Halfway first, so the sizing sees two moves with the button held. For dx = 30 they come at
    // +15 and +30, and the right edge must end at 140; adding both offsets up would give 155.
    testkit::MouseMove(*f.panel, x + dx / 2, y + dy / 2, {ssLeft});
    testkit::MouseMove(*f.panel, x + dx, y + dy, {ssLeft});
    testkit::MouseUp(*f.panel, mbLeft, x + dx, y + dy);
    return f.panel->BoundsRect();
}

TEST(StyledSizeGrip, DraggingTheGripMovesTheBottomRightCorner)
{
    struct Case {
        const char* name;
        TQMControlBorder border;
        int minWidth, maxWidth;
        int dx, dy;
        TRect expected;
    };
    // The top left stays at (10, 10). Growing by 30 and 20 gives 10 + 100 + 30 = 140 and 10 + 100
    // + 20 = 130. A drag of -300 stops at the grip's 16 pixels, 10 + 16 = 26, or with the raised
    // frame at 16 + 2 * 2 = 20, hence 30. A constraint of 0 sets no limit.
    const Case cases[] = {
        {"grows", qmcbNone, 0, 0, 30, 20, {10, 10, 140, 130}},
        {"shrinks", qmcbNone, 0, 0, -40, -30, {10, 10, 70, 80}},
        {"keeps the bar and grip", qmcbNone, 0, 0, -300, -300, {10, 10, 26, 26}},
        {"keeps the frame too", qmcb3DRaised, 0, 0, -300, -300, {10, 10, 30, 30}},
        {"keeps the minimum width", qmcbNone, 60, 0, -300, -300, {10, 10, 70, 26}},
        {"keeps the maximum width", qmcbNone, 0, 120, 300, 10, {10, 10, 130, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh form per row, because bounds, border and constraints would otherwise carry over.
        StyledForm f;
        f.form->Show();
        f.panel->SetBounds(10, 10, 100, 100);
        f.panel->SetShowStatusbar(true);
        f.panel->BorderProps()->SetBorder(c.border);
        f.panel->Constraints()->SetMinWidth(c.minWidth);
        f.panel->Constraints()->SetMaxWidth(c.maxWidth);
        EXPECT_EQ(DragGrip(f, c.dx, c.dy), c.expected);
    }
}

TEST(StyledSizeGrip, WithoutTheGripTheCornerDoesNotSize)
{
    // The grip is off in both rounds, so the status bar alone must not make the corner draggable:
    // the edges stay at 10 + 100 = 110.
    for (bool statusbar : {false, true}) {
        SCOPED_TRACE(statusbar);
        StyledForm f;
        f.form->Show();
        f.panel->SetBounds(10, 10, 100, 100);
        f.panel->SetShowStatusbar(statusbar);
        f.panel->SetShowSizeGrip(false);
        EXPECT_EQ(DragGrip(f, 30, 20), (TRect{10, 10, 110, 110}));
    }
}

TEST(StyledSizeGrip, TrackingLimitsComeOnlyWithTheStatusbar)
{
    StyledForm f;
    f.panel->BorderProps()->SetBorder(qmcbFlat);  // 1 pixel
    f.panel->BorderProps()->SetInnerBorder(qmcb3DLowered);  // 2 pixels
    f.panel->Constraints()->SetMinHeight(40);
    f.panel->Constraints()->SetMaxWidth(500);
    const auto ask = [&] {
        // These values differ from the constraints, so an untouched field shows: 5 and 300 must
        // survive the first call although 40 and 500 are already set.
        TMinMaxInfo info{5, 5, 300, 300};
        f.panel->Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr>(&info));
        return info;
    };
    TMinMaxInfo info = ask();
    EXPECT_EQ(info.MinTrackWidth, 5);
    EXPECT_EQ(info.MaxTrackWidth, 300);
    f.panel->SetShowStatusbar(true);
    info = ask();
    EXPECT_EQ(info.MinTrackWidth, 6 + 16);  // both frames on both sides, and the grip
    EXPECT_EQ(info.MinTrackHeight, 40);     // the constraint is larger than frames and bar
    // The constraint replaces the 300 passed in, even upwards. No maximum height is set, so that
    // 300 stays.
    EXPECT_EQ(info.MaxTrackWidth, 500);
    EXPECT_EQ(info.MaxTrackHeight, 300);
}

struct StyledActionFixture : ::testing::Test {
    // Must stay declared before action, whose initialiser reads f.form; members are initialised in
    // declaration order.
    StyledForm f;
    TAction* action = new TAction(f.form);
    void SetUp() override
    {
        action->SetCaption("Go");
        action->SetImageIndex(3);
    }
};

TEST_F(StyledActionFixture, ImageIndexFollowsTheActionWhileLinked)
{
    f.panel->SetAction(action);
    EXPECT_NE(dynamic_cast<TQMControlActionLink*>(f.panel->ActionLink()), nullptr);
    EXPECT_EQ(f.panel->ImageIndex(), 3);
    EXPECT_EQ(f.panel->Caption(), "Go");
    action->SetImageIndex(5);
    EXPECT_EQ(f.panel->ImageIndex(), 5);
    // A value set on the panel itself, differing from the action's 5, ends the following: the
    // later 7 must not arrive.
    f.panel->SetImageIndex(1);
    action->SetImageIndex(7);
    EXPECT_EQ(f.panel->ImageIndex(), 1);
}

TEST_F(StyledActionFixture, ALoadingActionKeepsAnImageIndexAlreadySet)
{
    struct Case {
        int own;
        int expected;
    };
    for (const Case c : {Case{-1, 3}, Case{2, 2}}) {
        auto* panel = new TQMPanel(f.form);
        panel->SetImageIndex(c.own);
        // Has to come before SetAction, since the rule concerns linking to an action that is still
        // loading. A panel at -1 has no image yet and takes the action's 3; one at 2 keeps its
        // own.
        action->SetLoading();
        panel->SetAction(action);
        action->Loaded();
        EXPECT_EQ(panel->ImageIndex(), c.expected) << c.own;
    }
}

// Counts the change hook's calls; a change raised inside the hook is dropped.
class ChangeProbe : public TQMPanel {
public:
    using TQMPanel::TQMPanel;
    int hooks = 0;
    TEdit* echo = nullptr;

protected:
    void ChangeHook() override
    {
        ++hooks;
        // This raises another change from inside the hook. Were it not dropped, each call would
        // append one more "!" and run the hook again without end.
        if (echo) echo->SetText(echo->Text() + "!");
    }
};

TEST(StyledChange, AChildsChangeRunsTheHookOnceAndPassesOn)
{
    StyledForm f;
    auto* probe = new ChangeProbe(f.form);
    probe->SetParent(f.panel);
    auto* edit = new TEdit(f.form);
    edit->SetParent(probe);
    edit->SetText("a");
    EXPECT_EQ(probe->hooks, 1);
    probe->echo = edit;
    edit->SetText("b");
    EXPECT_EQ(probe->hooks, 2);  // the hook's own edit did not run it again
    EXPECT_EQ(edit->Text(), "b!");
}

// Answers both scroll bars and leaves them 10 pixels of its frame.
class ScrollCornerProbe : public TQMPanel {
public:
    using TQMPanel::TQMPanel;
    bool bars = true;
    bool HasVerticalScrollBar() const override { return bars; }
    bool HasHorizontalScrollBar() const override { return bars; }
    TRect GetClientMargins() const override
    {
        TRect m = TQMPanel::GetClientMargins();
        m.Right += 10;
        m.Bottom += 10;
        return m;
    }
};

// With a 1-pixel frame and 10 pixels for the bars, the client of the 50 x 40 window ends before
// (39, 29). The corner therefore covers 39 to 48 across and 29 to 38 down.
TEST(StyledScrollCorner, FilledOnlyWithBothBars)
{
    for (bool bars : {true, false}) {
        SCOPED_TRACE(bars);
        TOwnedPtr<ScrollCornerProbe> p(new ScrollCornerProbe(nullptr));
        p->bars = bars;
        p->SetBounds(0, 0, 50, 40);
        p->BorderProps()->SetBorder(qmcbFlat);
        TBitmap b(50, 40);
        // Red marks what PaintScrollCorner leaves alone, so the same pixels serve both rounds.
        b.Canvas()->Brush()->SetColor(clRed);
        b.Canvas()->FillRect(TRect{0, 0, 50, 40});
        p->PaintScrollCorner(*b.Canvas());
        // The corner: from the client's bottom right to the 1-pixel frame.
        EXPECT_EQ(b.Canvas()->Pixels(44, 34), bars ? ColorToRGB(clBtnFace) : clRed);
        EXPECT_EQ(b.Canvas()->Pixels(48, 38), bars ? ColorToRGB(clBtnFace) : clRed);
        EXPECT_EQ(b.Canvas()->Pixels(49, 39), clRed);  // the frame
        EXPECT_EQ(b.Canvas()->Pixels(38, 28), clRed);  // the client
    }
}

}  // namespace
