// The message loop: re-entrant ProcessMessages, busy waits, timers, Synchronize of worker threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/classes/Threads.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Messages.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/TestKit.h"
#include "platform/rtl/Tick.h"

namespace {

// The busy wait of the program: pump messages until ms have passed.
void WaitMs(Cardinal ms)
{
    // The loop goes on while the difference equals ms, because the first tick may have been nearly
    // over when it was read. WaitMs(50) thus ends at a difference of 51 or more, after at least 50
    // full milliseconds.
    Cardinal start = GetTickCount();
    while (TicksSince(start, GetTickCount()) <= ms) Application->ProcessMessages();
}

// Pumps until cond holds (or a generous limit passes, so a broken loop fails instead of hanging).
bool PumpUntil(const std::function<bool()>& cond)
{
    // The condition is tested before the first pass, so one that already holds returns true
    // without running any message.
    Cardinal start = GetTickCount();
    while (!cond()) {
        if (TicksSince(start, GetTickCount()) > 60000) return false;
        Application->ProcessMessages();
    }
    return true;
}

// Shows a form that owns exactly two buttons; tests that count components or controls afterwards
// build on that number.
struct LoopFixture : ::testing::Test {
    TOwnedPtr<TForm> form{new TForm(nullptr)};
    std::vector<String> log;
    TButton* first = nullptr;
    TButton* second = nullptr;
    void SetUp() override
    {
        form->SetBounds(0, 0, 300, 200);
        first = new TButton(form.get());
        first->SetParent(form.get());
        second = new TButton(form.get());
        second->SetParent(form.get());
        second->SetTop(40);
        form->Show();
    }
};

TEST_F(LoopFixture, ASecondClickRunsToItsEndInsideTheFirstHandlersWait)
{
    first->SetOnClick([&](TObject*) {
        log.push_back("first begins");
        // This only queues the click. The pumping in WaitMs runs the second handler nested inside
        // this one, so it has to finish before the first can go on.
        testkit::PostClick(*second);
        WaitMs(50);
        log.push_back("first ends");
    });
    second->SetOnClick([&](TObject*) {
        log.push_back("second begins");
        WaitMs(10);
        log.push_back("second ends");
    });
    testkit::Click(*first);
    EXPECT_EQ(log, (std::vector<String>{"first begins", "second begins", "second ends", "first ends"}));
}

TEST_F(LoopFixture, PaintsHappenDuringABusyWait)
{
    struct Counter : TCustomControl {
        using TCustomControl::TCustomControl;
        int paints = 0;
        void Paint() override { ++paints; }
    };
    auto* c = new Counter(form.get());
    c->SetParent(form.get());
    c->SetBounds(100, 100, 20, 20);
    // Lets the paints caused by showing the control run first, so that they are counted in before
    // and not taken for the answer to Invalidate.
    WaitMs(20);
    int before = c->paints;
    c->Invalidate();
    WaitMs(20);
    EXPECT_GT(c->paints, before);
}

TEST_F(LoopFixture, TimerFiresInsideProcessMessagesAndStopsWhenDisabled)
{
    auto* t = new TTimer(form.get());
    int ticks = 0;
    t->SetInterval(5);
    t->SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; }));
    t->SetEnabled(false);
    int frozen = ticks;
    // Six intervals long, enough for a timer still running to show itself.
    WaitMs(30);
    EXPECT_EQ(ticks, frozen);
}

TEST_F(LoopFixture, TimerWithoutHandlerOrIntervalDoesNothingAndAnExceptionIsReported)
{
    std::vector<String> reported;
    // Application outlives this test and the new handler refers to a local list, so the old
    // handler is kept and put back before the list goes.
    TExceptionEvent saved = Application->OnException();
    Application->SetOnException([&](TObject*, Exception* e) { reported.push_back(e->Message()); });
    auto* t = new TTimer(form.get());
    t->SetInterval(0);
    int ticks = 0;
    t->SetOnTimer([&](TObject*) {
        ++ticks;
        // Must come before the throw, which leaves the handler at once; otherwise the timer would
        // go on ticking and reporting.
        t->SetEnabled(false);
        throw Exception("tick failed");
    });
    WaitMs(20);
    EXPECT_EQ(ticks, 0);
    t->SetInterval(5);
    // Waits for the report and not for the tick, as the exception reaches OnException only after
    // it has left the handler.
    EXPECT_TRUE(PumpUntil([&] { return !reported.empty(); }));
    WaitMs(20);
    Application->SetOnException(saved);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(reported, std::vector<String>{"tick failed"});
}

TEST_F(LoopFixture, ATimerMayFreeItselfInItsHandler)
{
    auto* t = new TTimer(form.get());
    bool fired = false;
    t->SetInterval(1);
    t->SetOnTimer([&](TObject*) {
        fired = true;
        // The last step of the handler, so nothing of the timer is used once it is gone.
        t->Free();
    });
    EXPECT_TRUE(PumpUntil([&] { return fired; }));
    // Pumps on for several intervals, so that a tick still due for the freed timer would show.
    WaitMs(10);
    EXPECT_EQ(form->ComponentCount(), 2);  // the two buttons
}

// Pump's last pass comes after its time is up: what falls due while the loop is kept from running
// (here: a click posted as the clock says the time is up) still runs.
TEST_F(LoopFixture, PumpRunsWhatFellDueAsItsTimeRanOut)
{
    bool clicked = false;
    first->SetOnClick([&](TObject*) { clicked = true; });
    std::uint64_t now = 0;
    // Each reading moves the clock by 100. The first returns 100; the second finds now at 100,
    // posts the click and returns 200, which is already past the 50 that Pump is given.
    SetTickClock([&] {
        if (now == 100) testkit::PostClick(*first);
        return now += 100;
    });
    testkit::Pump(50);
    // The clock function refers to the local now, so it is taken out before the test ends.
    SetTickClock({});
    EXPECT_TRUE(clicked);
}

// A thread created suspended, so it runs only from Start on. Execute passes call_ to the main
// thread through Synchronize and blocks until it has run there; synced therefore turns true only
// after the call is done. The main thread has to keep handling messages until then, or the worker
// stays blocked.
class Worker : public TThread {
public:
    explicit Worker(std::function<void()> call) : TThread(true), call_(std::move(call)) {}
    // Written by the worker and read by the main thread's wait loops, hence atomic.
    std::atomic<bool> synced{false};

protected:
    void Execute() override
    {
        Synchronize([this] { call_(); });
        synced = true;
    }

private:
    std::function<void()> call_;
};

TEST_F(LoopFixture, AWorkersSynchronizeRunsInsideABusyWait)
{
    std::vector<String> order;
    TOwnedPtr<Worker> w(new Worker([&] { order.push_back("synchronized"); }));
    first->SetOnClick([&](TObject*) {
        order.push_back("wait begins");
        w->Start();
        // The wait is bounded, so a Synchronize call that is never served fails the comparison of
        // order instead of spinning here for good.
        Cardinal start = GetTickCount();
        while (!w->synced && TicksSince(start, GetTickCount()) < 5000) Application->ProcessMessages();
        order.push_back("wait ends");
    });
    testkit::Click(*first);
    // The thread may still be on its way out after setting synced; it has to end before w is
    // freed.
    w->WaitFor();
    EXPECT_EQ(order, (std::vector<String>{"wait begins", "synchronized", "wait ends"}));
}

TEST_F(LoopFixture, HandleMessageWakesForASynchronizeCall)
{
    bool ran = false;
    TOwnedPtr<Worker> w(new Worker([&] { ran = true; }));
    w->Start();
    // HandleMessage sleeps when there is nothing to do, unlike ProcessMessages, so the worker's
    // call itself has to wake it.
    Cardinal start = GetTickCount();
    while (!w->synced && TicksSince(start, GetTickCount()) < 5000) Application->HandleMessage();
    w->WaitFor();
    EXPECT_TRUE(ran);
}

// A wait between two ProcessMessages sleeps until something comes, and what came has run when it
// returns. The deadline is far beyond every case: a return before it was woken by the message.
TEST_F(LoopFixture, WaitMessageWakesForEachKindOfMessageAndRunsIt)
{
    constexpr Cardinal Deadline = 20000;
    bool done = false;
    TOwnedPtr<Worker> worker(new Worker([&] { done = true; }));
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->Show();
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"timer",
         [&] {
             auto* t = new TTimer(form.get());
             t->SetInterval(30);
             // The pointer t is captured by value because it is local to arrange, which has
             // returned by the time the timer fires.
             t->SetOnTimer([&, t](TObject*) {
                 done = true;
                 // Keeps this timer from setting done during the cases that follow.
                 t->SetEnabled(false);
             });
         }},
        {"posted click",
         [&] {
             first->SetOnClick([&](TObject*) { done = true; });
             testkit::PostClick(*first);
         }},
        {"posted close",
         [&] {
             other->SetOnClose([&](TObject*, TCloseAction&) { done = true; });
             other->PostMessage(WM_CLOSE);
         }},
        {"Synchronize of a worker", [&] { worker->Start(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::Pump(20);  // nothing left over from before
        // Reset after the pump, since a leftover message may have set it.
        done = false;
        c.arrange();
        const Cardinal start = GetTickCount();
        // WaitMessage may also return for some other message, so the loop sleeps again with the
        // time that is left: after 30 ticks, 19970.
        while (!done && TicksSince(start, GetTickCount()) < Deadline)
            Application->WaitMessage(static_cast<int>(Deadline - TicksSince(start, GetTickCount())));
        EXPECT_TRUE(done);
        // Checked besides done, because a message noticed only when the wait timed out would set
        // done as well.
        EXPECT_LT(TicksSince(start, GetTickCount()), Deadline) << "slept through the message";
    }
    worker->WaitFor();
}

TEST_F(LoopFixture, WaitMessageWithNothingToDoSleepsUntilItsTimeOut)
{
    // A message still pending would end the first wait early.
    testkit::Pump(20);
    for (Cardinal ms : {0u, 1u, 40u, 150u}) {
        SCOPED_TRACE(ms);
        const Cardinal start = GetTickCount();
        Application->WaitMessage(static_cast<int>(ms));
        const Cardinal slept = TicksSince(start, GetTickCount());
        EXPECT_GE(slept + 1, ms);  // the tick count may lag the timer by its last millisecond
        EXPECT_LT(slept, ms + 5000) << "did not end at its time-out";
    }
}

TEST_F(LoopFixture, ReleasedFormGoesOnlyAfterTheRunningHandler)
{
    auto* other = new TForm(nullptr);
    auto* b = new TButton(other);
    b->SetParent(other);
    other->Show();
    bool stillThere = false;
    b->SetOnClick([&](TObject*) {
        other->Release();
        // After Release the form must still be whole: it has its one control, and the button still
        // has it as parent.
        stillThere = other->ControlCount() == 1 && b->Parent() == other;
    });
    int before = Screen->FormCount();
    testkit::Click(*b);
    EXPECT_TRUE(stillThere);
    // The click alone does not free the form; the next pass of the loop does.
    EXPECT_EQ(Screen->FormCount(), before);
    Application->ProcessMessages();
    EXPECT_EQ(Screen->FormCount(), before - 1);
}

TEST_F(LoopFixture, HandlersMayFreeTheirOwnControlOrItsParent)
{
    first->SetOnClick([&](TObject*) { first->Free(); });
    testkit::Click(*first);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(100, 100, 80, 80);
    auto* shape = new TShape(form.get());
    shape->SetParent(panel);
    shape->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { panel->Free(); });
    shape->SetOnMouseEnter([&](TObject*) { log.push_back("enter"); });
    testkit::MouseDown(*shape);
    // One more pass, so that anything still queued for the freed controls would come up here.
    Application->ProcessMessages();
    EXPECT_EQ(form->ControlCount(), 1);  // the second button
    // The panel and the shape were owned by the form and left its list when freed, as did the
    // first button.
    EXPECT_EQ(form->ComponentCount(), 1);
}

TEST_F(LoopFixture, WmCloseClosesTheFormAsCloseDoes)
{
    const struct {
        const char* name;
        bool posted;
        bool canClose;
    } cases[] = {
        {"performed", false, true},
        {"posted", true, true},
        {"performed, refused by OnCloseQuery", false, false},
        {"posted, refused by OnCloseQuery", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnedPtr<TForm> other(new TForm(nullptr));
        // Closing the main form would end the application, so the form under test must not be it.
        ASSERT_NE(Application->MainForm(), other.get());
        other->Show();
        std::vector<String> events;
        other->SetOnCloseQuery([&](TObject*, bool& can) {
            events.push_back("query");
            can = c.canClose;
        });
        other->SetOnClose([&](TObject*, TCloseAction&) { events.push_back("close"); });
        if (c.posted) {
            other->PostMessage(WM_CLOSE);
            EXPECT_TRUE(events.empty()) << "ran before the loop";
            Application->ProcessMessages();
        } else {
            other->Perform(WM_CLOSE);
        }
        const std::vector<String> expected = c.canClose ? std::vector<String>{"query", "close"}
                                                        : std::vector<String>{"query"};
        EXPECT_EQ(events, expected);
        // An accepted close hides the form but does not free it, so it can still be asked here and
        // is freed by its owner pointer.
        EXPECT_EQ(other->Visible(), !c.canClose);
    }
}

TEST_F(LoopFixture, AHandlerMayFreeItsOwnForm)
{
    auto* other = new TForm(nullptr);
    auto* b = new TButton(other);
    b->SetParent(other);
    other->Show();
    int before = Screen->FormCount();
    // Frees the form together with the button whose handler is running. Unlike after Release, the
    // form is gone as soon as the click returns.
    b->SetOnClick([&](TObject*) { other->Free(); });
    testkit::Click(*b);
    EXPECT_EQ(Screen->FormCount(), before - 1);
    Application->ProcessMessages();
}

}  // namespace

namespace {

TEST(ApplicationForms, FirstCreatedFormIsTheMainFormAndTheApplicationOwnsThem)
{
    TForm* first = nullptr;
    TForm* second = nullptr;
    TCustomForm* saved = Application->MainForm();
    // CreateForm makes a form the main form only if there is none yet, so a leftover from another
    // test would spoil the checks.
    ASSERT_EQ(saved, nullptr);
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    EXPECT_EQ(first->Owner(), static_cast<TComponent*>(Application));
    EXPECT_EQ(second->Owner(), static_cast<TComponent*>(Application));
    first->Free();
    // Freeing the main form clears the pointer; it neither promotes the second form nor terminates
    // the application.
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_FALSE(Application->Terminated());
    second->Free();
}

}  // namespace

namespace {

struct HandlerForm : TForm {
    explicit HandlerForm(TComponent* owner) : TForm(owner) {}
    int seen = 0;
    void ShowError(TObject*, Exception*) { ++seen; }
};

TEST(ApplicationForms, AFreedFormsExceptionHandlerIsNoLongerCalled)
{
    auto* form = new HandlerForm(nullptr);
    TExceptionEvent saved = Application->OnException();
    // The event is bound to a method of the form itself, so it must not outlive the form; the
    // check after Free shows that it is unassigned by then.
    Application->SetOnException(TExceptionEvent(form, &HandlerForm::ShowError, "ShowError"));
    Exception e("x");
    Application->HandleException(nullptr, e);
    EXPECT_EQ(form->seen, 1);
    form->Free();
    EXPECT_FALSE(Application->OnException().Assigned());
    std::vector<TDialogRequest> boxes;
    // Stands in for the message box, so the default report is recorded and answered with OK
    // instead of waiting for a user.
    TDialogHandler old = SetDialogHandler([&](const TDialogRequest& r) {
        boxes.push_back(r);
        return IDOK;
    });
    Application->HandleException(nullptr, e);  // the default report now
    SetDialogHandler(old);
    Application->SetOnException(saved);
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
