// The four signals that end a run: noted during it, carried out after it, their old meaning
// outside it. Each case runs in a child process of its own (a death test), since the note is
// process-wide and a signal's default action ends the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/posix_input_file.h"
#include "platform/posix/posix_interruption.h"

namespace trelvo {
namespace {

struct NamedSignal {
    const char* name;
    int number;
};

void PrintTo(const NamedSignal& signal, std::ostream* out) {
    *out << signal.name;
}

class EachSignal : public ::testing::TestWithParam<NamedSignal> {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// SIGQUIT's default action writes a core file: none is wanted in the build folder.
void withoutCoreFiles() {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

TEST_P(EachSignal, DuringARunIsNotedAndEndsTheProgramOnlyWhenAsked) {
    const int number = GetParam().number;
    EXPECT_EXIT(
        {
            withoutCoreFiles();
            SignalInterruption interruption;
            interruption.beginRun();
            ::raise(number);
            if (!interruption.requested() || interruption.noted() != number) {
                ::_exit(10);
            }
            interruption.endRun();
            // Still noted after the run; the program cleans up, then ends by it.
            if (!interruption.requested()) {
                ::_exit(11);
            }
            interruption.endAsRequested();
            ::_exit(12);
        },
        ::testing::KilledBySignal(number), "");
}

TEST_P(EachSignal, OutsideARunKeepsItsDefaultMeaning) {
    const int number = GetParam().number;
    EXPECT_EXIT(
        {
            withoutCoreFiles();
            SignalInterruption interruption;
            interruption.beginRun();
            interruption.endRun();
            ::raise(number);
            ::_exit(10);
        },
        ::testing::KilledBySignal(number), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, EachSignal,
                         ::testing::Values(NamedSignal{"SIGINT", SIGINT},
                                           NamedSignal{"SIGTERM", SIGTERM},
                                           NamedSignal{"SIGHUP", SIGHUP},
                                           NamedSignal{"SIGQUIT", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SignalInterruption, ASignalTheCallerIgnoresStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);  // as under nohup
            SignalInterruption interruption;
            interruption.beginRun();
            ::raise(SIGHUP);
            interruption.endRun();
            interruption.endAsRequested();
            ::_exit(interruption.requested() ? 10 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SignalInterruption, WithoutASignalTheProgramGoesOn) {
    SignalInterruption interruption;
    interruption.beginRun();
    interruption.endRun();
    EXPECT_FALSE(interruption.requested());
    interruption.endAsRequested();
    SUCCEED() << "still here";
}

// A read that waits on a pipe nobody writes comes back once the signal is noted, instead of
// waiting on for ever.
TEST(SignalInterruption, AWaitingReadComesBackFailed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) {
                ::_exit(10);
            }
            SignalInterruption interruption;
            interruption.beginRun();
            ::alarm(1);  // stands for the signal a user sends while the run waits
            struct sigaction noteAlarm {};
            sigaction(SIGTERM, nullptr, &noteAlarm);
            sigaction(SIGALRM, &noteAlarm, nullptr);
            char byte = 0;
            const ssize_t count = readRetrying(ends[0], &byte, 1);
            ::_exit(count < 0 && errno == EINTR && interruption.requested() ? 0 : 11);
        },
        ::testing::ExitedWithCode(0), "");
}

// The signal comes while the engine works, just before the next read of a source whose writer
// stays silent: that read must not begin to wait. An alarm ends the child if it waits all the same.
TEST(SignalInterruption, ASignalBeforeTheNextReadOfAPipeSourceEndsTheRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) {
                ::_exit(10);
            }
            PosixInputFile source("/dev/fd/" + std::to_string(ends[0]));
            SignalInterruption interruption;
            interruption.beginRun();
            ::raise(SIGTERM);
            ::alarm(5);
            char byte = 0;
            try {
                source.read(&byte, 1);
            } catch (const FileError&) {
                ::_exit(interruption.requested() ? 0 : 12);
            }
            ::_exit(11);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trelvo
