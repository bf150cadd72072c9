// A source or target reached through a symbolic link, a source with a second hard link,
// permission bits and owners: the link stays, what it leads to gets the result, the bits, the
// owner and the group are kept. With a hard link the named file gets the result as a file of
// its own; the other name keeps the old bytes.
#include <unistd.h>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

void sourceBehindALink(Workspace& workspace, const std::string& linkText) {
    workspace.makeFolder("daten");
    workspace.write("daten/echt.txt", kSourceText, 0640);
    workspace.symlink("link.txt", linkText);
}

constexpr uid_t kNobody = 65534;

// Only root may give a file to another owner, and only a run as root can keep that owner.
void giveAway(Workspace& workspace, const std::string& name, uid_t owner, gid_t group,
              mode_t mode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another owner";
    }
    workspace.setOwner(name, owner, group);
    workspace.setMode(name, mode);
}

FaultCase withMode(std::string name, mode_t mode) {
    return {std::move(name),
            [mode](Workspace& w) { w.setMode("a.txt", mode); },
            job("{dir}/a.txt"),
            {}};
}

INSTANTIATE_TEST_SUITE_P(
    LinksAndModes, FaultCases,
    ::testing::Values(
        FaultCase{"SourceIsALinkIntoAnotherFolder",
                  [](Workspace& w) { sourceBehindALink(w, "{dir}/daten/echt.txt"); },
                  job("{dir}/link.txt"),
                  {}},
        FaultCase{"SourceIsARelativeLink",
                  [](Workspace& w) { sourceBehindALink(w, "daten/echt.txt"); },
                  job("{dir}/link.txt"),
                  {}},
        FaultCase{"SourceIsALinkToALink",
                  [](Workspace& w) {
                      sourceBehindALink(w, "{dir}/daten/echt.txt");
                      w.symlink("daten/zweiter.txt", "../link.txt");
                  },
                  job("{dir}/daten/zweiter.txt"),
                  {}},
        FaultCase{"SourceWithASecondHardLink",
                  [](Workspace& w) {
                      w.hardLink("b.txt", "a.txt");
                      w.keep("b.txt");
                  },
                  job("{dir}/a.txt"),
                  {.resultLinks = 1}},
        withMode("SourceMode0600", 0600), withMode("SourceMode0755", 0755),
        FaultCase{"ExistingTargetMode0755",
                  [](Workspace& w) { w.write("b.txt", "alt", 0755); },
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  {.resultIn = "{dir}/b.txt"}},
        // The set-group-ID bit, which a change of owner clears, comes back with the mode.
        FaultCase{"SourceOfAnotherUserInGroupRoot",
                  [](Workspace& w) { giveAway(w, "a.txt", kNobody, 0, 02664); },
                  job("{dir}/a.txt"),
                  {.ownerKept = true}},
        FaultCase{"ExistingTargetOfAnotherUser",
                  [](Workspace& w) {
                      w.write("b.txt", "alt");
                      giveAway(w, "b.txt", kNobody, kNobody, 0640);
                  },
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  {.resultIn = "{dir}/b.txt", .ownerKept = true}},
        FaultCase{"TargetIsALinkLeadingOutOfTheFolder",
                  [](Workspace& w) {
                      w.write("{out}/ziel.txt", "alt", 0600);
                      w.symlink("b.txt", "{out}/ziel.txt");
                  },
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  {.resultIn = "{dir}/b.txt"}},
        // One file under two names is a replacement of the source, not a copy onto itself.
        FaultCase{
            "TargetIsTheSourceUnderAnotherName", noSetup, job("{dir}/a.txt", "{dir}/./a.txt"), {}},
        // FAULT: the target is a second hard link of the source. The program takes the pair for
        // one file and replaces the source: a.txt gets the result as a new file, b.txt keeps
        // the old bytes, and the exit status 0 says the target holds the result. A run with a
        // separate target must leave the source alone; written through a temporary file and a
        // rename, the target can get the result safely.
        FaultCase{"TargetIsASecondHardLinkOfTheSource",
                  [](Workspace& w) { w.hardLink("b.txt", "a.txt"); },
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  {.resultIn = "{dir}/b.txt", .resultLinks = 1}},
        FaultCase{"TargetIsALinkToTheSource",
                  [](Workspace& w) { w.symlink("b.txt", "a.txt"); },
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  {}}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
