/*
 * Pins the exit status of the listed run outcomes and start-up results, so that a changed number
 * fails here before it misleads a batch file.
 */
#include "startup/exit_status.h"

#include <gtest/gtest.h>

namespace trelvo {
namespace {

struct OutcomeCase {
    const char* name;
    RunOutcome outcome;
    int status;
};

class ExitStatusOfARun : public ::testing::TestWithParam<OutcomeCase> {};

// The numbers a batch file tests, as the README lists them.
TEST_P(ExitStatusOfARun, IsTheDocumentedNumber) {
    EXPECT_EQ(exitStatusFor(GetParam().outcome), GetParam().status);
}

// The statuses 2 and 4 each stand for three outcomes, so a caller cannot tell those apart by the
// number alone. The first field becomes part of the test name and must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryOutcome, ExitStatusOfARun,
    ::testing::Values(OutcomeCase{"Completed", RunOutcome::Completed, 0},
                      OutcomeCase{"Failed", RunOutcome::Failed, 1},
                      OutcomeCase{"SearchTooLong", RunOutcome::SearchTooLong, 2},
                      OutcomeCase{"ReplaceTooLong", RunOutcome::ReplaceTooLong, 2},
                      OutcomeCase{"TextNotInCodePage", RunOutcome::TextNotInCodePage, 2},
                      OutcomeCase{"SourceNotFound", RunOutcome::SourceNotFound, 3},
                      OutcomeCase{"Aborted", RunOutcome::Aborted, 4},
                      OutcomeCase{"LargeSourceDeclined", RunOutcome::LargeSourceDeclined, 4},
                      OutcomeCase{"Interrupted", RunOutcome::Interrupted, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitStatus, NoWindowIsFive) {
    EXPECT_EQ(kExitNoWindow, 5);
}

// A refused command line gives 6. Otherwise the outcome of the run decides, with the same number
// as in the table above: SourceNotFound gives 3.
TEST(ExitStatus, CommandLineModeThatRanNothingIsSixElseTheRunsOwn) {
    EXPECT_EQ(exitStatusFor(StartUpResult{.commandLineRefused = true}), 6);
    EXPECT_EQ(exitStatusFor(StartUpResult{.runOutcome = RunOutcome::SourceNotFound}), 3);
}

}  // namespace
}  // namespace trelvo
