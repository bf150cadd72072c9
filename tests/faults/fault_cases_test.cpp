// The run behind every fault table: the real executable, copied into a fresh folder and run
// there without a display, with the case's files recorded before and after.
#include <string>
#include <vector>

#include "tests/faults/argument_text_length.h"
#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

// The value that the last of these switches gives, as the arguments stand.
std::string lastValueOf(const std::vector<std::string>& arguments, const std::string& name) {
    std::string value;
    for (std::size_t at = 0; at + 1 < arguments.size(); ++at) {
        if (arguments[at] == name) {
            value = arguments[at + 1];
        }
    }
    return value;
}

TEST_P(FaultCases, LoseNothingAndReportEveryFailure) {
    const FaultCase& faultCase = GetParam();
    Workspace workspace;
    workspace.write("a.txt", kSourceText);
    faultCase.setup(workspace);
    if (IsSkipped()) {
        return;
    }
    std::vector<std::string> arguments = workspace.paths(faultCase.arguments);
    if (faultCase.argumentTextLength != 0) {
        arguments =
            paddedToLength(arguments, faultCase.argumentTextLength, faultCase.fillerCharacter);
        ASSERT_EQ(argumentTextLength(arguments), faultCase.argumentTextLength);
    }
    const std::string source = lastValueOf(arguments, "-q");
    const std::string& target = faultCase.expected.resultIn;
    const std::string destination = target.empty() ? source : workspace.expanded(target);

    const Snapshot before = workspace.snapshot(source, destination);
    const ProgramRun run = workspace.run(arguments);
    const Snapshot after = workspace.snapshot(source, destination);
    expectNothingLost(faultCase.expected, before, after, run, workspace);
}

}  // namespace
}  // namespace trelvo::testing
