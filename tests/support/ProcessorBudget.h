#pragma once
// Work that a fault could keep from ever ending, run where it can not hold up the suite: in a
// child process with a budget of processor time (which a busy machine does not stretch, unlike
// time on the clock). Past the budget the system stops the child and the case fails fatally (so
// that it does not go on to the same work); work that ends passes whatever the machine's load.
// Callers: ASSERT_NO_FATAL_FAILURE(EndsWithinBudget(...)).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

inline void EndsWithinBudget(const std::function<void()>& work, rlim_t processorSeconds = 20)
{
    const auto child = [&] {
        const rlimit budget{processorSeconds, processorSeconds}, noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_CPU, &budget);
        work();
        _exit(0);
    };
    // The child runs the program anew up to this case: no thread of this process comes along.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_EXIT(child(), ::testing::ExitedWithCode(0), "")
        << "the work did not end within " << processorSeconds << " s of processor time";
}

}  // namespace testsupport
