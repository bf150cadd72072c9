// The folder of an in-place run's source is renamed, or the source itself is moved or removed,
// while the run writes its result. The run works in the folder it opened, wherever that goes:
// it ends with the result in place or with a message that says why not, and in neither case is
// a temporary file left behind.
#include <stdio.h>
#include <time.h>

#include <fstream>

#include "tests/faults/fault_case.h"
#include "tests/support/reference_engine.h"

namespace trelvo::testing {
namespace {

constexpr int kRepetitions = 3;
const std::string kLine = "Haus und Hof, das Haus am See\r\n";

enum class Change { RenameTheFolder, RenameTheSource, RemoveTheSource };

struct Move {
    const char* name;
    Change change;
};

void PrintTo(const Move& move, std::ostream* out) {
    *out << move.name;
}

// 32 MiB: long enough that the change comes while the temporary file is being written.
std::string largeText() {
    std::string text;
    text.reserve(32u << 20);
    while (text.size() < (32u << 20)) {
        text += kLine;
    }
    return text;
}

bool exists(const std::string& path) {
    return std::ifstream(path).good();
}

enum class Waited { TemporaryFileSeen, ProgramEnded, TimedOut };

// Until the temporary file is there, or the program has ended, for at most a minute.
Waited waitForTheTemporaryFile(Workspace& workspace, BackgroundProgram& program) {
    const timespec pause{0, 200'000};
    for (int poll = 0; poll < 300'000; ++poll) {
        if (exists(workspace.path("ordner/a.bin.tmp"))) {
            return Waited::TemporaryFileSeen;
        }
        if (program.waitForExit(0) >= 0) {
            return Waited::ProgramEnded;
        }
        nanosleep(&pause, nullptr);
    }
    return Waited::TimedOut;
}

void change(Workspace& workspace, Change what) {
    const auto renamed = [&](const std::string& from, const std::string& to) {
        ASSERT_EQ(::rename(workspace.path(from).c_str(), workspace.path(to).c_str()), 0);
    };
    switch (what) {
        case Change::RenameTheFolder:
            renamed("ordner", "verschoben");
            break;
        case Change::RenameTheSource:
            renamed("ordner/a.bin", "ordner/b.bin");
            break;
        case Change::RemoveTheSource:
            workspace.remove("ordner/a.bin");
            break;
    }
}

class MovedDuringARun : public ::testing::TestWithParam<Move> {};

TEST_P(MovedDuringARun, LeavesNoTemporaryFileAndSaysWhy) {
    const std::string text = largeText();
    const std::string result = replaceEverywhere(text, "Haus", "Hof");
    int caught = 0;
    for (int repetition = 0; repetition < kRepetitions; ++repetition) {
        Workspace workspace;
        workspace.makeFolder("ordner");
        workspace.write("ordner/a.bin", text);
        const auto program = workspace.start(job("{dir}/ordner/a.bin"));
        const Waited waited = waitForTheTemporaryFile(workspace, *program);
        ASSERT_NE(waited, Waited::TimedOut);
        if (waited == Waited::ProgramEnded) {
            continue;  // too quick to be caught: this repetition shows nothing
        }
        ++caught;
        change(workspace, GetParam().change);
        const int status = program->waitForExit(60);
        const std::string error = program->standardError();
        for (const std::string& name : workspace.names()) {
            EXPECT_FALSE(name.ends_with(".tmp")) << name << " is left behind";
        }
        const std::string moved = GetParam().change == Change::RenameTheFolder ? "verschoben/a.bin"
                                  : GetParam().change == Change::RenameTheSource ? "ordner/b.bin"
                                                                                 : "";
        if (status == 0) {
            // The file that was read got the result, in the folder it was moved to.
            ASSERT_FALSE(moved.empty()) << "a removed source was reported as replaced";
            EXPECT_EQ(readFile(workspace.path(moved)), result);
            continue;
        }
        EXPECT_EQ(status, 1) << error;
        EXPECT_NE(error.find("verschoben oder gelöscht"), std::string::npos) << error;
        if (!moved.empty()) {
            EXPECT_EQ(readFile(workspace.path(moved)), text);
        }
    }
    EXPECT_GT(caught, 0) << "every run ended before its temporary file could be seen";
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedDuringARun,
                         ::testing::Values(Move{"FolderRenamed", Change::RenameTheFolder},
                                           Move{"SourceRenamed", Change::RenameTheSource},
                                           Move{"SourceRemoved", Change::RemoveTheSource}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo::testing
