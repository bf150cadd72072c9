// A name the program would like for its temporary file is taken: by a file, a link (leading out
// of the folder, or nowhere) or a folder. What is there stays as it is; the run goes on.
#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr const char* kForeign = "fremde Daten, die bleiben\n";

// Lays out `name` as one kind of occupant and marks everything it involves as kept.
void occupy(Workspace& workspace, const std::string& name, char kind) {
    switch (kind) {
        case 'f':
            workspace.write(name, kForeign);
            break;
        case 'l':
            workspace.write("{out}/fremd.txt", kForeign);
            workspace.symlink(name, "{out}/fremd.txt");
            workspace.keep("{out}/fremd.txt");
            break;
        case 'n':  // a link to nothing: following it would create a file out there
            workspace.symlink(name, "{out}/nichts.txt");
            workspace.keep("{out}/nichts.txt");
            break;
        case 'd':
            workspace.makeFolder(name);
            workspace.write(name + "/inhalt.txt", kForeign);
            workspace.keep(name + "/inhalt.txt");
            break;
    }
    workspace.keep(name);
}

// `taken` pairs names with kinds: "a.txt.tmp" and 'l' takes that name with a link.
FaultCase taken(std::string caseName, std::vector<std::pair<std::string, char>> names,
                std::string target = "") {
    Expected expected;
    expected.resultIn = target.empty() ? "" : "{dir}/" + target;
    return {std::move(caseName),
            [names, target](Workspace& workspace) {
                if (target == "b.txt") {
                    workspace.write("b.txt", "altes Ziel\n");
                }
                for (const auto& [name, kind] : names) {
                    occupy(workspace, name, kind);
                }
            },
            job("{dir}/a.txt", target.empty() ? "" : "{dir}/" + target), expected};
}

INSTANTIATE_TEST_SUITE_P(
    TemporaryNameTaken, FaultCases,
    ::testing::Values(taken("ByAFile", {{"a.txt.tmp", 'f'}}),
                      taken("ByALinkLeadingOutOfTheFolder", {{"a.txt.tmp", 'l'}}),
                      taken("ByALinkToNothing", {{"a.txt.tmp", 'n'}}),
                      taken("ByAFolder", {{"a.txt.tmp", 'd'}}),
                      taken("WithTheNextNamesTakenToo",
                            {{"a.txt.tmp", 'f'}, {"a.txt.1.tmp", 'l'}, {"a.txt.2.tmp", 'd'}}),
                      // A separate target is written under a hidden name beside it.
                      taken("ForANewTargetByALink", {{".c.txt.tmp", 'l'}}, "c.txt"),
                      taken("ForAnExistingTargetByAFile", {{".b.txt.tmp", 'f'}}, "b.txt"),
                      taken("ForAnExistingTargetByALinkToNothing", {{".b.txt.tmp", 'n'}}, "b.txt")),
    caseName);

}  // namespace
}  // namespace trelvo::testing
