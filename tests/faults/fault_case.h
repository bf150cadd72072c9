#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/workspace.h"

namespace trelvo::testing {

// What the file meant to receive the result holds after the run.
enum class Holds { OldBytes, Result };

struct Texts {
    std::string search;
    std::string replace;
};

struct Expected {
    int exitStatus = 0;
    Holds destination = Holds::Result;
    Texts replaced{"Haus", "Hof"};  // the result is the source's old bytes with these replaced
    std::string resultIn{};         // a separate target; empty: the source itself
    nlink_t resultLinks = 0;        // the result's link count; 0: what the file had before
    bool logged = true;             // a complete run appends its record to the log
    std::string named{};            // standard error names this file...
    std::string reason{};           // ...and gives this reason; both empty: it stays empty
    // The result's file has the owner and group the file had before. Not for a run as nobody:
    // the harness gives every file to nobody just before it.
    bool ownerKept = false;
};

// One row of a fault table. The source is "{dir}/a.txt" with kSourceText in it unless the setup
// writes another; the command line names it with -q.
struct FaultCase {
    std::string name;
    std::function<void(Workspace&)> setup;
    std::vector<std::string> arguments;  // behind the program's name
    Expected expected;
    // When set, a filler switch lengthens the command line to this many characters, measured
    // once the placeholders are filled in.
    std::size_t argumentTextLength = 0;
    std::string fillerCharacter = "x";  // one character, of as many bytes as it takes
};

inline const std::string kSourceText = [] {
    std::string text;
    for (int line = 0; line < 50; ++line) {
        text += "Haus und Hof\r\nDas Haus am See\r\n";
    }
    return text;
}();

// The command line of an ordinary job in command-line mode.
std::vector<std::string> job(const std::string& source, const std::string& target = "",
                             const std::string& search = "Haus",
                             const std::string& replace = "Hof");

inline void noSetup(Workspace&) {}

// The run of every table: the case's files before and after, and whether anything was lost.
class FaultCases : public ::testing::TestWithParam<FaultCase> {};

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info);
void PrintTo(const FaultCase& faultCase, std::ostream* out);

// The checks of "nothing lost" on one run.
void expectNothingLost(const Expected& expected, const Snapshot& before, const Snapshot& after,
                       const ProgramRun& run, const Workspace& workspace);

}  // namespace trelvo::testing
