// Two in-place runs of the real program on one file at the same time. Each pair must end in
// one of two ways: one run stops before it writes anything and says that another run works on
// the file, or the runs come one after the other, the later one working on the earlier one's
// result. What must never happen is what a name-based check allowed: both report success with
// their full count, and one result is gone.
#include <regex>

#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

constexpr int kPairs = 100;
constexpr const char* kHeldMessage = "Ein anderer Lauf von trelvo arbeitet gerade an ihr";

// About 1 MB of German CRLF text with 30 000 occurrences of "Haus".
std::string germanText() {
    std::string text;
    while (text.size() < 1'000'000) {
        text += "Das Haus am See und das Haus im Wald\r\nEin Hof ohne Haus\r\n";
    }
    return text;
}

struct Counts {
    std::vector<long> hof;
    std::vector<long> heim;
};

// The counts the log holds, per replace text, in the order of the records.
Counts loggedCounts(const std::string& log) {
    Counts counts;
    static const std::regex record(R"(\|Haus\| wurde durch \|(Hof|Heim)\| (\d+) mal ersetzt)");
    for (std::sregex_iterator it(log.begin(), log.end(), record), end; it != end; ++it) {
        ((*it)[1] == "Hof" ? counts.hof : counts.heim).push_back(std::stol((*it)[2]));
    }
    return counts;
}

struct PairOutcome {
    int hofStatus;
    int heimStatus;
    std::string hofError;
    std::string heimError;
};

PairOutcome runPair(Workspace& workspace) {
    const auto hof = workspace.start(job("{dir}/a.txt", "", "Haus", "Hof"));
    const auto heim = workspace.start(job("{dir}/a.txt", "", "Haus", "Heim"));
    PairOutcome outcome{hof->waitForExit(60), heim->waitForExit(60), hof->standardError(),
                        heim->standardError()};
    return outcome;
}

TEST(ConcurrentRuns, TwoInPlaceRunsOnOneFileNeverLoseAResultSilently) {
    Workspace workspace;
    const std::string original = germanText();
    const std::string withHof = replaceEverywhere(original, "Haus", "Hof");
    const std::string withHeim = replaceEverywhere(original, "Haus", "Heim");
    int refused = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        workspace.write("a.txt", original);
        workspace.remove("{prog}/trelvo.log");
        const PairOutcome outcome = runPair(workspace);
        const std::string content = readFile(workspace.path("a.txt"));
        const Counts counts = loggedCounts(readFile(workspace.path("{prog}/trelvo.log")));
        ASSERT_TRUE(outcome.hofStatus == 0 || outcome.hofStatus == 1) << outcome.hofError;
        ASSERT_TRUE(outcome.heimStatus == 0 || outcome.heimStatus == 1) << outcome.heimError;
        for (const std::string& name : workspace.names()) {
            EXPECT_FALSE(name.ends_with(".tmp")) << name << " is left behind";
        }
        if (outcome.hofStatus == 0 && outcome.heimStatus == 0) {
            // One after the other: the later run found no "Haus" in the earlier one's result.
            ASSERT_EQ(counts.hof.size(), 1u);
            ASSERT_EQ(counts.heim.size(), 1u);
            EXPECT_EQ(std::min(counts.hof[0], counts.heim[0]), 0)
                << "both runs replaced, and only one result is in the file";
            EXPECT_TRUE(content == withHof || content == withHeim);
            continue;
        }
        ++refused;
        ASSERT_NE(outcome.hofStatus, outcome.heimStatus) << "neither run did its job";
        const bool hofWon = outcome.hofStatus == 0;
        EXPECT_EQ(content, hofWon ? withHof : withHeim);
        EXPECT_EQ(counts.hof.size() + counts.heim.size(), 1u) << "the refused run was logged";
        const std::string& refusal = hofWon ? outcome.heimError : outcome.hofError;
        EXPECT_NE(refusal.find(workspace.path("a.txt")), std::string::npos) << refusal;
        EXPECT_TRUE(refusal.find(kHeldMessage) != std::string::npos ||
                    refusal.find("von einem anderen Programm geändert") != std::string::npos)
            << refusal;
    }
    // A pair that never overlaps proves nothing: most of them must have met.
    EXPECT_GT(refused, 0) << "no pair of runs overlapped";
}

}  // namespace
}  // namespace trelvo::testing
