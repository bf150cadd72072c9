// Names at the file system's limits: a file name of 255 bytes, whose temporary name must be cut
// short to fit, in place and as a target; a source deep below a folder path of 4 000 bytes.
#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

// 255 bytes, the longest name most file systems take; "ü" makes sure a cut never splits a
// character.
const std::string kLongestName = std::string(249, 'l') + "ü" + ".txt";

std::string deepFolder() {
    std::string folder;
    for (int level = 0; level < 20; ++level) {
        folder += (level == 0 ? "" : "/") + std::string(199, static_cast<char>('a' + level));
    }
    return folder;  // 20 × 199 + 19 = 3999 bytes
}

Expected resultIn(const std::string& target) {
    Expected expected;
    expected.resultIn = target;
    return expected;
}

INSTANTIATE_TEST_SUITE_P(
    LongNames, FaultCases,
    ::testing::Values(
        FaultCase{"LongestNameInPlace", [](Workspace& w) { w.write(kLongestName, kSourceText); },
                  job("{dir}/" + kLongestName), Expected{}},
        FaultCase{"LongestNameAsANewTarget", noSetup, job("{dir}/a.txt", "{dir}/" + kLongestName),
                  resultIn("{dir}/" + kLongestName)},
        FaultCase{"LongestNameAsAnExistingTarget",
                  [](Workspace& w) { w.write(kLongestName, "altes Ziel\n"); },
                  job("{dir}/a.txt", "{dir}/" + kLongestName), resultIn("{dir}/" + kLongestName)},
        FaultCase{"SourceBelowAFolderPathOf4000Bytes",
                  [](Workspace& w) {
                      std::string folder;
                      for (const char piece : deepFolder()) {
                          if (piece == '/') {
                              w.makeFolder(folder);
                          }
                          folder += piece;
                      }
                      w.makeFolder(folder);
                      w.write(folder + "/a.txt", kSourceText);
                  },
                  job("{dir}/" + deepFolder() + "/a.txt"), Expected{}}),
    caseName);

}  // namespace
}  // namespace trelvo::testing
