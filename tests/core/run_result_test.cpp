/*
 * Drives one whole run per table row through the fixture's scripted fields, keys and message
 * boxes, then compares the complete RunResult, so a right count with a wrong outcome still fails.
 * The mode, the source, the Escape key and the expected boxes must all be in place before the
 * single call to runProcedure. The dialogs are verified after it, once the run has had its chance
 * to show them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/run_procedure.h"
#include "tests/core/run_procedure_fixture.h"

namespace trelvo {
namespace {

// The count a run returns is the one of its record; a run that did not complete returns none.
struct CountCase {
    const char* name;
    bool commandLine;
    // Null skips useSource: both fields then just get the path that source() gives.
    const char* sourceBytes;
    std::vector<ExpectedBox> boxes;
    bool pressEscape;
    RunResult result;
};

// GoogleTest finds this overload through the type's namespace and shows the row's name in messages
// instead of the object's raw bytes.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

class RunResults : public RunProcedureTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RunResults, CarryTheOutcomeAndTheCount) {
    const CountCase& c = GetParam();
    if (c.commandLine) {
        commandLineMode();
    }
    if (c.sourceBytes != nullptr) {
        useSource(c.sourceBytes);
    } else {
        fields.setText(Field::Source, source());
        fields.setText(Field::Target, source());
    }
    if (c.pressEscape) {
        // True for poll number 1 alone, so one press is seen and other polls find the key up.
        keys.pressedOnPoll = [](int poll) { return poll == 1; };
    }
    for (const ExpectedBox& box : c.boxes) {
        expect(box);
    }
    EXPECT_EQ(runProcedure(fields, session, platform), c.result);
    dialogs.verify();
}

const ExpectedBox kNothingFound{"\"Haus\" wurde nicht gefunden.", "...uuups...", Icon::Information,
                                Buttons::Ok, Answer::Ok};
const ExpectedBox kAbortYes{"Suchvorgang abbrechen?", "Abbruch", Icon::Exclamation, Buttons::YesNo,
                            Answer::Yes};

// Three rows end with a count of 0, and only the outcome tells them apart. ResultDiscarded still
// counts 2, although the answer to the overwrite box is No.
INSTANTIATE_TEST_SUITE_P(
    Run, RunResults,
    ::testing::Values(
        CountCase{"CommandLine", true, "Haus und Haus", {}, false, {RunOutcome::Completed, 2}},
        CountCase{"NothingFound",
                  false,
                  "Hof",
                  {kNothingFound, kOverwriteYes},
                  false,
                  {RunOutcome::Completed, 0}},
        CountCase{"ResultDiscarded",
                  false,
                  "Haus und Haus",
                  {kResultHausHof, kOverwriteNo},
                  false,
                  {RunOutcome::Completed, 2}},
        CountCase{"SourceNotFound",
                  true,
                  nullptr,
                  {kNotFoundBox},
                  false,
                  {RunOutcome::SourceNotFound, 0}},
        CountCase{"Aborted", false, "Haus und Haus", {kAbortYes}, true, {RunOutcome::Aborted, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo
