// A large in-place run killed with SIGKILL at several moments: the source is its old self or the
// whole result, byte for byte, and the next run works whatever the killed one left behind.
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

using std::chrono::milliseconds;

// Kills a replacement of a large file at a chosen moment and checks what is left on disk. The test
// writes a source of one repeated line, records its state, starts the program and lets awaitMoment
// decide when to send SIGKILL. Fingerprints of the repeated old and new line then tell which
// version the source holds, without keeping either expected text in memory. A second run with
// another search text must succeed on whichever version survived. The state must be recorded
// before the start, because the inode and the folder's names are compared with it later.
const std::string kOldLine = "Haus und Hof, Haus am See\r\n";
// Eight bytes longer than the old line (35 against 27), so a full result has a size of its own:
// 7,767,229 lines make 271,853,015 bytes instead of 209,715,183. "See" occurs in both lines, which
// lets the second run find it either way.
const std::string kNewLine = "Hausboot und Hof, Hausboot am See\r\n";
// 200 MiB of lines; the result is 35/27 of it.
const std::uint64_t kLines = (200u << 20) / kOldLine.size();

// AfterDelay goes by the clock and may hit any stage of the run; the other two watch the files for
// a definite stage.
enum class When { AfterDelay, ResultComplete, SourceReplaced };

struct KillMoment {
    const char* name;
    When when;
    // Used with AfterDelay only.
    milliseconds delay{0};
};

void PrintTo(const KillMoment& moment, std::ostream* out) {
    *out << moment.name;
}

// Writes count lines in blocks of 4096, the last one cut to what remains. For 7,767,229 lines that
// is 1896 full blocks and one of 1213 lines, 32,751 bytes at 27 bytes a line.
void writeRepetition(const std::string& path, const std::string& line, std::uint64_t count) {
    std::string block;
    for (int i = 0; i < 4096; ++i) {
        block += line;
    }
    std::ofstream out(path, std::ios::binary);
    for (std::uint64_t done = 0; done < count; done += 4096) {
        out.write(block.data(), static_cast<std::streamsize>(
                                    std::min<std::uint64_t>(4096, count - done) * line.size()));
    }
    // Buffered data may fail only now, for instance on a full disk; a short source would make the
    // later comparisons meaningless.
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

void sleepFor(milliseconds duration) {
    // nanosleep requires the nanoseconds to stay below one second, hence the split: 300 ms gives 0
    // s and 300,000,000 ns, 1000 ms gives 1 s and 0 ns.
    const timespec pause{static_cast<time_t>(duration.count() / 1000),
                         static_cast<long>(duration.count() % 1000) * 1'000'000};
    nanosleep(&pause, nullptr);
}

// Polls until `reached` holds, for at most a minute; false when the program ended first.
template <typename Condition>
bool waitUntil(BackgroundProgram& program, Condition reached) {
    // 600,000 pauses of 100 microseconds add up to 60 seconds; running out of polls returns false
    // as well.
    for (int poll = 0; poll < 600'000; ++poll) {
        // Asked before the exit check, so a condition that already holds counts even if the
        // program has ended since.
        if (reached()) {
            return true;
        }
        if (program.waitForExit(0) >= 0) {
            return false;
        }
        const timespec shortPause{0, 100'000};
        nanosleep(&shortPause, nullptr);
    }
    return false;
}

// A missing file counts as 0 bytes, so polling can begin before the temporary file exists.
std::uint64_t sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

// A rename puts another file under the same name, so a changed number reveals the replacement
// without reading any content.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Waits for the moment; false when the run was over before it came.
bool awaitMoment(const KillMoment& moment, BackgroundProgram& program, const Workspace& workspace,
                 ino_t oldInode) {
    const std::string source = workspace.path("a.txt");
    switch (moment.when) {
        case When::AfterDelay:
            sleepFor(moment.delay);
            return true;
        case When::ResultComplete:
            // Every byte is in the temporary file; flushing it to disk and renaming it remain.
            return waitUntil(program,
                             [&] { return sizeOf(source + ".tmp") == kLines * kNewLine.size(); });
        case When::SourceReplaced:
            // The rename has happened; syncing the folder and the log record remain.
            return waitUntil(program, [&] { return inodeOf(source) != oldInode; });
    }
    return true;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "(none)" : text;
}

std::set<std::string> newNames(const std::set<std::string>& before,
                               const std::set<std::string>& after) {
    std::set<std::string> added;
    for (const std::string& name : after) {
        // The log is left out because a run that gets far enough may create it legitimately.
        if (before.count(name) == 0 && name != "trelvo.log") {
            added.insert(name);
        }
    }
    return added;
}

class KilledInPlaceRun : public ::testing::TestWithParam<KillMoment> {};

TEST_P(KilledInPlaceRun, LeavesTheSourceOldOrNewAndTheNextRunWorks) {
    const KillMoment& moment = GetParam();
    Workspace workspace;
    writeRepetition(workspace.path("a.txt"), kOldLine, kLines);
    const FileState before = stateOf(workspace.path("a.txt"));
    const std::set<std::string> namesBefore = workspace.names();
    const FileState settings = stateOf(workspace.path("{prog}/trelvo.ini"));
    const FileState editorMap = stateOf(workspace.path("{prog}/editor.ini"));
    const Fingerprint oldBytes = fingerprintOfRepetition(kOldLine, kLines);
    const Fingerprint newBytes = fingerprintOfRepetition(kNewLine, kLines);
    // Makes sure that both ways of computing a fingerprint agree; otherwise the old-or-new
    // decision below would mean nothing.
    ASSERT_EQ(before.content, oldBytes);

    // The empty second argument names no target, so the source itself is replaced.
    auto program = workspace.start(job("{dir}/a.txt", "", "Haus", "Hausboot"));
    // Goes only into the printed line: the checks below hold whether or not the run was over
    // first.
    const bool caught = awaitMoment(moment, *program, workspace, before.inode);
    ::kill(program->pid(), SIGKILL);
    // The process must be gone before the files are examined, or they could still change. The
    // status is printed but not checked, as a finished run ends normally.
    const int status = program->waitForExit(30);
    const FileState killed = stateOf(workspace.path("a.txt"));
    const std::set<std::string> leftovers = newNames(namesBefore, workspace.names());
    std::cout << "[ killed   ] " << moment.name << ": "
              << (caught ? "killed" : "the run was over first") << ", status " << status
              << ", source "
              << (killed.content == oldBytes   ? "old"
                  : killed.content == newBytes ? "new"
                                               : "NEITHER")
              << ", leftovers: " << joined(leftovers) << "\n";

    const bool stayedOld = killed.content == oldBytes;
    EXPECT_TRUE(stayedOld || killed.content == newBytes)
        << "the source is neither old nor new: " << describe(killed);
    EXPECT_EQ(killed.type, 'f');
    EXPECT_EQ(killed.mode, before.mode);
    // SIGKILL cannot be caught, so the program has no chance to remove its temporary file.
    for (const std::string& name : leftovers) {
        EXPECT_EQ(name, "a.txt.tmp") << "only the killed run's temporary file may be left";
    }
    EXPECT_TRUE(stateOf(workspace.path("{prog}/trelvo.ini")).sameAs(settings));
    EXPECT_TRUE(stateOf(workspace.path("{prog}/editor.ini")).sameAs(editorMap));
    const FileState log = stateOf(workspace.path("{prog}/trelvo.log"));
    // A kill before the record is written may leave no log at all; one that exists must end with a
    // complete line.
    if (log.exists) {
        EXPECT_TRUE(log.bytes->size() >= 2 && log.bytes->ends_with("\r\n"))
            << "a record cut short: " << describe(log);
    }

    // The next run copes with what the killed one left behind and leaves it alone.
    const ProgramRun next = workspace.run(job("{dir}/a.txt", "", "See", "Meer"));
    EXPECT_EQ(next.exitStatus, 0) << next.standardError;
    // The expected text starts from the surviving version: an old source becomes "Haus und Hof,
    // Haus am Meer", a new one "Hausboot und Hof, Hausboot am Meer".
    const std::string line = stayedOld ? kOldLine : kNewLine;
    const std::string meer = replaceEverywhere(line, "See", "Meer");
    EXPECT_EQ(stateOf(workspace.path("a.txt")).content, fingerprintOfRepetition(meer, kLines));
    // Equality works both ways: the second run neither deletes the old temporary file nor leaves
    // one of its own.
    EXPECT_EQ(newNames(namesBefore, workspace.names()), leftovers);
}

// The delays spread over the first second, and where they strike depends on the machine's speed;
// the last two rows pin down the short stages around the rename.
INSTANTIATE_TEST_SUITE_P(
    SigKill, KilledInPlaceRun,
    ::testing::Values(KillMoment{"AtOnce", When::AfterDelay, milliseconds(0)},
                      KillMoment{"After20ms", When::AfterDelay, milliseconds(20)},
                      KillMoment{"After100ms", When::AfterDelay, milliseconds(100)},
                      KillMoment{"After300ms", When::AfterDelay, milliseconds(300)},
                      KillMoment{"After1s", When::AfterDelay, milliseconds(1000)},
                      KillMoment{"WhenTheResultIsComplete", When::ResultComplete},
                      KillMoment{"WhenTheSourceIsReplaced", When::SourceReplaced}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo::testing
