// Threads, Synchronize/Queue onto the main thread, events and critical sections.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "platform/classes/SyncObjs.h"
#include "platform/classes/Threads.h"

namespace {

using namespace std::chrono_literals;

// A bound on a state the test waits for, never reached when the code works: a loaded machine may
// take seconds where an idle one takes milliseconds.
constexpr std::chrono::milliseconds Patience = 60s;

// The main-thread side of a message loop: runs queued calls until `done` or a deadline.
template <class Pred>
bool pumpUntil(Pred done, std::chrono::milliseconds limit = Patience)
{
    // The steady clock sets the deadline, so a change of the system time can neither cut the wait
    // short nor stretch it.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // A state that already holds gives true even when the limit is 0, because done() is asked
        // before the clock. False means that the limit passed first.
        if (std::chrono::steady_clock::now() > end) return false;
        // Calls from workers run inside this call, on the pumping thread. That is why the tests
        // can let such calls change plain ints and vectors without a lock.
        CheckSynchronize(5);
    }
    return true;
}

// Waits without serving the main-thread queue.
template <class Pred>
bool waitUntil(Pred done, std::chrono::milliseconds limit = Patience)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Sleeping instead of calling CheckSynchronize leaves a worker's call pending. The tests
        // of blocked, cancelled and dropped calls depend on that, so the two wait helpers are not
        // interchangeable.
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs a std::function as the thread's body and passes it the thread itself, so a lambda can call
// Synchronize, Queue or SetReturnValue on its own thread. Terminated is made public for the same
// use.
class TLambdaThread : public TThread {
public:
    // The base is created suspended whatever the argument says, because body_ is set only after
    // the base constructor returns. A thread that started earlier could enter Execute with no body
    // to call.
    explicit TLambdaThread(std::function<void(TLambdaThread&)> body, bool suspended = false)
        : TThread(true), body_(std::move(body))
    {
        // Start has to stay behind the initialisation of body_, as the worker may read it at once.
        // With suspended set, the caller starts the thread, after installing handlers for example.
        if (!suspended) Start();
    }
    using TThread::Terminated;

protected:
    // Nothing is caught here, so an exception from the body leaves Execute and can be read later
    // through FatalException.
    void Execute() override { body_(*this); }

private:
    std::function<void(TLambdaThread&)> body_;
};

}  // namespace

TEST(Thread, SynchronizeRunsOnTheMainThreadAndBlocksTheWorker)
{
    // The thread running the test declares itself the main thread before it creates a worker,
    // since it is the one that serves the calls.
    TThread::SetMainThread();
    std::atomic<int> stage{0};
    bool ranOnMain = false;
    TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
        stage = 1;
        const bool ran = self.Synchronize([&] {
            ranOnMain = TThread::IsMainThread();
            std::this_thread::sleep_for(20ms);
        });
        // A refused call gives -1, which the wait for stage 2 below never accepts, so it shows up
        // as a timeout.
        stage = ran ? 2 : -1;
    }));
    // This wait must not pump: serving the queue here could take the worker to stage 2 before the
    // check that it is still held at 1.
    ASSERT_TRUE(waitUntil([&] { return stage == 1; }));
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(stage, 1) << "the worker must wait until the main thread ran the call";
    ASSERT_TRUE(pumpUntil([&] { return stage == 2; }));
    EXPECT_TRUE(ranOnMain);
    t->WaitFor();
}

TEST(Thread, SynchronizeIsServedInsideABusyMessageLoop)
{
    TThread::SetMainThread();
    std::atomic<bool> woke{false};
    SetSynchronizeWakeHook([&] { woke = true; });
    int counter = 0;
    TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
        // Synchronize holds the worker until its call has run, so the increments come one by one
        // on the pumping thread and 50 rounds give exactly 50.
        for (int i = 0; i < 50; ++i) self.Synchronize([&] { ++counter; });
    }));
    // A busy wait that pumps messages: the pattern of ProcessMessages loops.
    ASSERT_TRUE(pumpUntil([&] { return t->Finished(); }));
    EXPECT_EQ(counter, 50);
    EXPECT_TRUE(woke);
    // The hook refers to the local variable woke, so it is removed before that variable goes out
    // of scope.
    SetSynchronizeWakeHook(nullptr);
    t->WaitFor();
}

// The main thread never pumps in this test, so a call the worker has pending can run only inside
// WaitFor. Once it returns, the body sees Terminated at the top of its loop and ends.
TEST(Thread, WaitForOnTheMainThreadServesAPendingSynchronize)
{
    TThread::SetMainThread();
    bool ran = false;
    std::atomic<bool> calling{false};
    TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
        while (!self.Terminated()) {
            calling = true;
            self.Synchronize([&] { ran = true; });
            std::this_thread::sleep_for(1ms);
        }
    }));
    // Terminate only once the worker is calling in, however slowly it starts.
    while (!calling) std::this_thread::sleep_for(1ms);
    t->Terminate();
    t->WaitFor();  // would deadlock if it did not run the worker's pending call
    EXPECT_TRUE(ran);
}

TEST(Thread, WaitForOnTheMainThreadSeesTheEndWhateverRunsBeforeIt)
{
    // WaitFor sleeps until the worker ends or calls in: an end or a call it misses hangs it here.
    TThread::SetMainThread();
    const struct {
        const char* what;
        int synchronizes;
        int queues;
    } cases[] = {
        {"ends at once", 0, 0},
        {"one Synchronize, then ends", 1, 0},
        {"several Synchronize calls", 5, 0},
        {"queues and ends", 0, 2},
        {"both", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Many rounds let the worker's end fall at different moments around the start of the wait:
        // before it, during it or just after a call.
        for (int round = 0; round < 200; ++round) {
            std::vector<int> order;
            TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
                // Queued calls record 100 and up, synchronized ones 0 and up, so one vector shows
                // both kinds and their order. The case "both" gives 100, 101, 102, 0, 1, 2.
                for (int i = 0; i < c.queues; ++i) self.Queue([&order, i] { order.push_back(100 + i); });
                for (int i = 0; i < c.synchronizes; ++i) self.Synchronize([&order, i] { order.push_back(i); });
                self.SetReturnValue(round);
            }));
            ASSERT_EQ(t->WaitFor(), round);
            // Every Synchronize ran inside the wait, after the calls queued before it.
            std::vector<int> synced;
            for (int v : order)
                if (v < 100) synced.push_back(v);
            ASSERT_EQ(static_cast<int>(synced.size()), c.synchronizes);
            for (int i = 0; i < c.synchronizes; ++i) ASSERT_EQ(synced[i], i);
            // A Synchronize runs after the calls queued before it, so the last case must have 3 +
            // 3 = 6 entries here. Without one, queued calls may still be pending when WaitFor
            // returns, so their number is not checked.
            if (c.synchronizes > 0) {
                ASSERT_EQ(static_cast<int>(order.size()), c.synchronizes + c.queues);
            }
            CheckSynchronize();  // queued calls still pending run now, while their captures live
        }
    }
}

TEST(Thread, WaitForFromAnotherThreadCancelsThePendingSynchronize)
{
    TThread::SetMainThread();
    std::atomic<int> result{0};
    auto* worker = new TLambdaThread([&](TLambdaThread& self) {
        const bool ran = self.Synchronize([] {});
        result = ran ? 1 : 2;
    });
    // The main thread is busy elsewhere (not pumping): a controller thread stops the worker.
    std::thread controller([&] {
        std::this_thread::sleep_for(20ms);
        // The controller is not the main thread and cannot run the pending call itself. Its wait
        // has to cancel the call instead: Synchronize returns false, result becomes 2 and the
        // worker can end.
        worker->Terminate();
        worker->WaitFor();
    });
    // Joining blocks the main thread without serving the queue, so the empty call has no chance to
    // run.
    controller.join();
    EXPECT_EQ(result, 2) << "the call was cancelled, not run";
    worker->Free();
}

// The main thread stops serving (the program ends) while a worker waits in Synchronize: the worker
// is let go, and nothing it asks for later runs or makes it wait, until serving starts again.
TEST(Thread, CloseSynchronizeReleasesAWaitingWorkerAndRefusesLaterCalls)
{
    TThread::SetMainThread();
    std::atomic<int> ran{0};
    std::atomic<bool> waiting{false};
    // Only workers write to this vector, one after the other, and the test reads it after waiting
    // for them, so it needs no lock.
    std::vector<bool> answers;
    auto* worker = new TLambdaThread([&](TLambdaThread&) {
        waiting = true;
        answers.push_back(TThread::Synchronize(nullptr, [&] { ++ran; }));
        answers.push_back(TThread::Synchronize(nullptr, [&] { ++ran; }));
        TThread::Queue(nullptr, [&] { ++ran; });
    });
    ASSERT_TRUE(waitUntil([&] { return waiting.load(); }));
    std::this_thread::sleep_for(20ms);  // into its wait
    CloseSynchronize();
    // On the normal path this destructor runs after the explicit OpenSynchronize below, so opening
    // twice in a row has to be allowed.
    struct Reopen {
        ~Reopen() { OpenSynchronize(); }  // also when an assertion ends the test early
    } reopen;
    ASSERT_TRUE(waitUntil([&] { return worker->Finished(); })) << "the worker still waits";
    worker->WaitFor();
    // Anything left in the queue would run here. With ran still 0 afterwards, the Queue call was
    // refused as well as the two Synchronize calls.
    CheckSynchronize();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(ran, 0);
    worker->Free();

    OpenSynchronize();
    auto* again = new TLambdaThread([&](TLambdaThread& self) { answers.push_back(self.Synchronize([&] { ++ran; })); });
    ASSERT_TRUE(pumpUntil([&] { return again->Finished(); }));
    again->WaitFor();
    EXPECT_EQ(answers.back(), true);
    EXPECT_EQ(ran, 1);
    again->Free();
}

TEST(Thread, RemoveQueuedEventsCancelsQueuedAndPendingCalls)
{
    TThread::SetMainThread();
    std::atomic<bool> queuedOnly{false};
    int queuedRan = 0;
    std::atomic<int> syncResult{0};
    TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
        self.Queue([&] { ++queuedRan; });
        queuedOnly = true;
        syncResult = self.Synchronize([] {}) ? 1 : 2;
    }));
    ASSERT_TRUE(waitUntil([&] { return queuedOnly.load(); }));
    // The flag is set just before the worker calls Synchronize, so the pause gives it time to get
    // there. Both kinds of call are then pending when they are removed.
    std::this_thread::sleep_for(20ms);
    TThread::RemoveQueuedEvents(t.get());
    // Pumping after the removal gives a queued call that was left behind its chance to run, so
    // queuedRan staying 0 means something.
    ASSERT_TRUE(pumpUntil([&] { return syncResult != 0; }));
    EXPECT_EQ(syncResult, 2);
    EXPECT_EQ(queuedRan, 0);
    t->WaitFor();
}

TEST(Thread, ExceptionsInSynchronizedCallsGoBackToTheWorker)
{
    TThread::SetMainThread();
    std::atomic<bool> caught{false};
    TOwnedPtr<TLambdaThread> t(new TLambdaThread([&](TLambdaThread& self) {
        try {
            // The exception is thrown on the pumping thread but must come out of this call on the
            // worker, leaving pumpUntil undisturbed.
            self.Synchronize([] { throw EInvalidOperation("boom"); });
        } catch (const EInvalidOperation& e) {
            caught = e.Message() == "boom";
        }
    }));
    ASSERT_TRUE(pumpUntil([&] { return t->Finished(); }));
    t->WaitFor();
    EXPECT_TRUE(caught);
}

TEST(Thread, ExceptionsInQueuedCallsGoToTheHookNotThroughTheLoop)
{
    TThread::SetMainThread();
    std::vector<String> reported;
    SetSynchronizeExceptionHook([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Exception& ex) {
            reported.push_back(ex.Message());
        }
    });
    TOwnedPtr<TLambdaThread> t(
        new TLambdaThread([&](TLambdaThread& self) { self.Queue([] { throw EInvalidOperation("queued boom"); }); }));
    // The queued call may run in this wait or in the CheckSynchronize after it. The hook is
    // therefore installed before the worker exists, and one report is expected either way.
    t->WaitFor();
    EXPECT_NO_THROW(CheckSynchronize(0));
    SetSynchronizeExceptionHook(nullptr);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], "queued boom");
}

TEST(Thread, FatalExceptionReturnValueAndOnTerminate)
{
    TThread::SetMainThread();
    TOwnedPtr<TLambdaThread> t(new TLambdaThread(
        [](TLambdaThread& self) {
            // The value is set before the throw and must survive it: WaitFor still returns 42.
            self.SetReturnValue(42);
            throw EInvalidOperation("worker failed");
        },
        true));
    EXPECT_TRUE(t->Suspended());
    TObject* terminatedSender = nullptr;
    bool onMain = false;
    // The thread was created suspended so that this handler is in place before the body can end.
    t->SetOnTerminate([&](TObject* sender) {
        terminatedSender = sender;
        onMain = TThread::IsMainThread();
    });
    t->Start();
    EXPECT_THROW(t->Start(), EThread);
    EXPECT_EQ(t->WaitFor(), 42);
    EXPECT_EQ(terminatedSender, t.get());
    EXPECT_TRUE(onMain);
    // This check has to come first, because rethrowing a null exception_ptr is undefined
    // behaviour.
    ASSERT_TRUE(t->FatalException());
    EXPECT_THROW(std::rethrow_exception(t->FatalException()), EInvalidOperation);
}

TEST(Thread, FreeOnTerminateFreesTheThreadItself)
{
    TThread::SetMainThread();
    // It is static because a member function of a local class cannot use the automatic variables
    // of the enclosing function.
    static std::atomic<bool> destroyed{false};
    struct TSelfFreeing : TThread {
        TSelfFreeing() : TThread(true) { SetFreeOnTerminate(true); }
        ~TSelfFreeing() override { destroyed = true; }
        void Execute() override {}
    };
    (new TSelfFreeing)->Start();
    EXPECT_TRUE(pumpUntil([] { return destroyed.load(); }));
}

// The loop uses body_, which belongs to the derived class. The thread must have ended before that
// part is destroyed, so Free has to stop it first.
TEST(Thread, FreeStopsARunningThreadWhileItIsWhole)
{
    TThread::SetMainThread();
    std::atomic<int> loops{0};
    auto* t = new TLambdaThread([&](TLambdaThread& self) {
        while (!self.Terminated()) {
            ++loops;
            std::this_thread::sleep_for(1ms);
        }
    });
    // Free only once the worker runs, however slowly it starts.
    while (loops.load() == 0)
        std::this_thread::sleep_for(1ms);
    t->Free();  // Terminate + WaitFor before the derived part goes
}

// Both calls must have run by the time they return: n is 2 without any CheckSynchronize.
TEST(Thread, SynchronizeFromTheMainThreadRunsAtOnce)
{
    TThread::SetMainThread();
    int n = 0;
    EXPECT_TRUE(TThread::Synchronize(nullptr, [&] { ++n; }));
    TThread::Queue(nullptr, [&] { ++n; });
    EXPECT_EQ(n, 2);
}

TEST(Event, ManualAndAutoResetWithTimeouts)
{
    // The first argument chooses manual reset, the second the initial state.
    TEvent manual(true, false);
    EXPECT_EQ(manual.WaitFor(0), wrTimeout);
    EXPECT_EQ(manual.WaitFor(10), wrTimeout);
    manual.SetEvent();
    EXPECT_EQ(manual.WaitFor(0), wrSignaled);
    EXPECT_EQ(manual.WaitFor(INFINITE), wrSignaled) << "manual reset stays signalled";
    manual.ResetEvent();
    EXPECT_EQ(manual.WaitFor(0), wrTimeout);

    TEvent automatic(false, true);
    EXPECT_EQ(automatic.WaitFor(0), wrSignaled);
    EXPECT_EQ(automatic.WaitFor(0), wrTimeout) << "auto reset hands the signal to one waiter";

    TEvent crossThread(false, false);
    std::thread setter([&] {
        std::this_thread::sleep_for(10ms);
        crossThread.SetEvent();
    });
    EXPECT_EQ(crossThread.WaitFor(INFINITE), wrSignaled);
    setter.join();
    // A caller that passes -1 as the timeout therefore waits without limit.
    EXPECT_EQ(static_cast<Cardinal>(-1), INFINITE);
}

TEST(Event, AbandonReleasesWaiters)
{
    TEvent e(true, false);
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = e.WaitFor(INFINITE); });
    std::this_thread::sleep_for(10ms);
    e.Abandon();
    // The join returns only if Abandon ended the endless wait, so a missed release hangs here
    // instead of failing.
    waiter.join();
    EXPECT_EQ(result, wrAbandoned);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    TCriticalSection cs;
    int shared = 0;
    {
        TCriticalSectionGuard outer(cs);
        TCriticalSectionGuard inner(cs);  // the owner may enter again
        shared = 1;
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                std::lock_guard lock(cs);
                ++shared;
            }
        });
    for (auto& t : threads) t.join();
    // One from the nested guards plus 4 threads times 10000 gives 40001; a lost update would make
    // it less.
    EXPECT_EQ(shared, 40001);
    cs.Enter();
    // The attempt needs a second thread, as the owner would be let in again.
    std::thread other([&] { EXPECT_FALSE(cs.TryEnter()); });
    other.join();
    cs.Leave();
}

TEST(Thread, QueuedCallsOfAFreedThreadAreDroppedUnlessQueuedForNoThread)
{
    TThread::SetMainThread();
    int own = 0, detached = 0;
    auto* t = new TLambdaThread([&](TLambdaThread& self) {
        self.Queue([&] { ++own; });
        TThread::Queue(nullptr, [&] { ++detached; });
    });
    // Waiting without pumping keeps both calls in the queue until Free, which must drop only the
    // one tied to the thread.
    ASSERT_TRUE(waitUntil([&] { return t->Finished(); }));
    t->Free();
    CheckSynchronize(0);
    EXPECT_EQ(own, 0);
    EXPECT_EQ(detached, 1);
}
