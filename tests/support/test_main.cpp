#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

// Leaks inside system libraries that are not ours to fix (read by LeakSanitizer at start-up).
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           // glibc's list of locale folders when LOCPATH names one (locales compiled by a test).
           "leak:__argz_add_sep\n";
}

namespace {

// The processor time the process has used, in seconds: unlike the time on the clock, a loaded
// machine does not stretch it.
double ProcessorSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// TV_TEST_CPU=1: each case's processor time on the error stream, for finding the costly cases.
class ProcessorTime : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { start_ = ProcessorSeconds(); }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        std::fprintf(stderr, "[cpu] %8.2f s  %s.%s\n", ProcessorSeconds() - start_, info.test_suite_name(), info.name());
    }
    double start_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("TV_TEST_CPU")) ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessorTime);
    return RUN_ALL_TESTS();
}
