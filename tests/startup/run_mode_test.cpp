/*
 * Checks that command-line mode is recognised from the split command line, so the answer follows
 * the parser's own rules for quotes, blanks and stops.
 */
#include "startup/run_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace trelvo {
namespace {

struct ModeCase {
    const char* name;
    std::string commandLine;
    bool commandLineMode;
};

// The mode as start-up will find it, so that the program can choose what to load before it.
TEST(AsksForCommandLineMode, AsStartUpWillFindIt) {
    // The whole value must be 1, so 10 does not count. Order matters as well: "-h 1 -x a" has its
    // mode before the split ends at -x, while "-x a -h 1" never reaches it. In the last row the
    // length drops the entire split, including the -h 1 in front.
    const ModeCase cases[] = {
        {"nothing", "", false},
        {"-h 1", "-h 1", true},
        {"among other switches", "-q a.txt -h 1 -s x", true},
        {"blanks around the value", "-h   1  ", true},
        {"quoted", "-h \"1\"", true},
        {"another value", "-h 0", false},
        {"a value that only begins with 1", "-h 10", false},
        {"the last -h counts", "-h 1 -h 0", false},
        {"no blank after the letter", "-h1", false},
        {"upper-case letter", "-H 1", false},
        {"after an unrecognised switch, which ends the split", "-x a -h 1", false},
        {"before an unrecognised switch", "-h 1 -x a", true},
        {"in an open quote", "-s \"a -h 1", false},
        {"a command line too long for the parser", "-h 1 -s " + std::string(32767, 'x'), false},
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(asksForCommandLineMode(splitCommandLine(c.commandLine)), c.commandLineMode)
            << c.name;
    }
}

}  // namespace
}  // namespace trelvo
