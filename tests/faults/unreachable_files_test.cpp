// Files the program cannot reach: a missing or write-protected folder, an unreadable source, a
// folder where a file is expected. Permission cases run as nobody, since root ignores them.
#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

// The German system message for a refused permission, as the program is expected to pass it on.
constexpr const char* kNoPermission = "Keine Berechtigung";

// The setup as nobody, after `prepare` has laid out the files.
template <typename Prepare>
std::function<void(Workspace&)> asNobody(Prepare prepare) {
    // The files are laid out first, with the rights of the test's own user. When that is root,
    // runAsNobody only notes the change of user; the files go to nobody when the program is
    // started. The modes set by `prepare` then count as the owner's: 0200 lets nobody write the
    // file but not read it.
    return [prepare](Workspace& workspace) {
        prepare(workspace);
        workspace.runAsNobody();
    };
}

// `file` is the name the message must give, which need not be the target: an unreadable source is
// named even when the result was to go to b.txt. `target` stays empty for a job without a separate
// target.
Expected failsOn(const std::string& file, const std::string& reason,
                 const std::string& target = "") {
    return {.exitStatus = 1,
            .destination = Holds::OldBytes,
            .resultIn = target,
            .named = file,
            .reason = reason};
}

// Cases that do not turn on permissions, such as a missing target folder or a folder given as a
// file, run without asNobody. Failures on a source that was found end with status 1, a source that
// does not count as found with status 3.
INSTANTIATE_TEST_SUITE_P(
    UnreachableFiles, FaultCases,
    ::testing::Values(
        FaultCase{"TargetFolderMissing", noSetup, job("{dir}/a.txt", "{dir}/fehlt/b.txt"),
                  failsOn("{dir}/fehlt/b.txt", "Datei oder Verzeichnis nicht gefunden",
                          "{dir}/fehlt/b.txt")},
        FaultCase{"TargetFolderNotWritable",
                  asNobody([](Workspace& w) { w.makeFolder("gesperrt", 0555); }),
                  job("{dir}/a.txt", "{dir}/gesperrt/b.txt"),
                  failsOn("{dir}/gesperrt/b.txt", kNoPermission, "{dir}/gesperrt/b.txt")},
        FaultCase{"TargetWriteProtected",
                  asNobody([](Workspace& w) { w.write("b.txt", "alt", 0444); }),
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  failsOn("{dir}/b.txt", kNoPermission, "{dir}/b.txt")},
        FaultCase{"TargetIsAFolder", [](Workspace& w) { w.makeFolder("ordner"); },
                  job("{dir}/a.txt", "{dir}/ordner"),
                  failsOn("{dir}/ordner", "Ist ein Verzeichnis", "{dir}/ordner")},
        FaultCase{"SourceFolderNotWritable", asNobody([](Workspace& w) {
                      w.makeFolder("gesperrt");
                      w.write("gesperrt/a.txt", kSourceText);
                      // The mode comes last, because an ordinary user could not create a.txt in a
                      // folder without write permission. 0555 still lets the source be found and
                      // read, but no new name can be made beside it.
                      w.setMode("gesperrt", 0555);
                  }),
                  job("{dir}/gesperrt/a.txt"), failsOn("{dir}/gesperrt/a.txt", kNoPermission)},
        FaultCase{"SourceWriteProtected", asNobody([](Workspace& w) { w.setMode("a.txt", 0444); }),
                  job("{dir}/a.txt"), failsOn("{dir}/a.txt", kNoPermission)},
        FaultCase{"SourceNotReadable", asNobody([](Workspace& w) { w.setMode("a.txt", 0200); }),
                  job("{dir}/a.txt"), failsOn("{dir}/a.txt", kNoPermission)},
        FaultCase{"SourceNotReadableToATarget",
                  asNobody([](Workspace& w) { w.setMode("a.txt", 0200); }),
                  job("{dir}/a.txt", "{dir}/b.txt"),
                  failsOn("{dir}/a.txt", kNoPermission, "{dir}/b.txt")},
        FaultCase{
            "SourceFolderNotSearchable",
            asNobody([](Workspace& w) {
                w.makeFolder("verschlossen");
                w.write("verschlossen/a.txt", kSourceText);
                // Unlike 0555, mode 0 takes away the search permission too, so even asking for the
                // file's state fails.
                w.setMode("verschlossen", 0);
            }),
            job("{dir}/verschlossen/a.txt"),
            // The program cannot tell such a file from a missing one.
            {.exitStatus = 3, .destination = Holds::OldBytes, .reason = "Datei nicht gefunden!"}},
        FaultCase{"SourceIsAFolder",
                  [](Workspace& w) { w.makeFolder("ordner"); },
                  job("{dir}/ordner"),
                  // The message is the program's fixed one for a missing source.
                  {.exitStatus = 3,
                   .destination = Holds::OldBytes,
                   .reason = "Fehler\nDatei nicht gefunden!\n"}}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
