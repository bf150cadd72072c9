// The manual pages and the README (which the package installs) are written by hand: each must
// describe every control sequence the program expands, the pages with an example command each.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/control_sequences.h"

namespace trelvo {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool holdsLine(const std::vector<std::string>& lines, const std::string& wanted) {
    for (const std::string& line : lines) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

// A command of an example that gives the sequence, in single quotes, as a search or replace text.
bool holdsExampleWith(const std::vector<std::string>& lines, std::string_view sequence) {
    const std::string quoted = "\\(aq" + std::string(sequence) + "\\(aq";
    for (const std::string& line : lines) {
        if (line.starts_with("trelvo \\-h 1 ") &&
            (line.find("\\-s " + quoted) != std::string::npos ||
             line.find("\\-e " + quoted) != std::string::npos)) {
            return true;
        }
    }
    return false;
}

TEST(ManualPages, DescribeEveryControlSequenceWithAnExample) {
    for (const char* page : {"trelvo.1", "trelvo.de.1"}) {
        const std::vector<std::string> lines =
            linesOf(std::string(TRELVO_PACKAGING_FOLDER) + "/" + page);
        for (const ControlSequence& sequence : kControlSequences) {
            EXPECT_TRUE(holdsLine(lines, ".B " + std::string(sequence.written)))
                << page << " does not describe " << sequence.written;
            EXPECT_TRUE(holdsExampleWith(lines, sequence.written))
                << page << " has no example for " << sequence.written;
        }
    }
}

TEST(Readme, ListsEveryControlSequenceInItsTable) {
    const std::vector<std::string> lines = linesOf(TRELVO_README);
    for (const ControlSequence& sequence : kControlSequences) {
        const std::string row = "| `" + std::string(sequence.written) + "` | ";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& line) { return line.starts_with(row); }))
            << "README.md has no row for " << sequence.written;
    }
}

}  // namespace
}  // namespace trelvo
