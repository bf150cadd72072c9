// Names at the file system's limits: a file name of 255 bytes, whose temporary name must be cut
// short to fit, in place and as a target; a source deep below a folder path of 4 000 bytes, and
// one below a path longer than the system takes in one name (PATH_MAX).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include "tests/faults/fault_case.h"
#include "tests/support/posix/emulated_command.h"
#include "tests/support/reference_engine.h"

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

// A folder path of 24 names of 199 bytes, 4 799 bytes in all: made, written and read one name
// at a time, since no call of the system takes it whole.
class DeepFolder {
  public:
    explicit DeepFolder(const std::string& top) {
        int folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int level = 0; level < 24; ++level) {
            const std::string name(199, static_cast<char>('a' + level));
            path_ += "/" + name;
            ::mkdirat(folder, name.c_str(), 0755);
            const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = inner;
        }
        folder_ = folder;
        path_ = top + path_;
    }
    ~DeepFolder() { ::close(folder_); }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    const std::string& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const {
        const int fd =
            ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }
    std::string read(const std::string& name) const {
        const int fd = ::openat(folder_, name.c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(fd);
        return bytes;
    }
    std::string listing() const {
        std::string names;
        DIR* entries = ::fdopendir(::dup(folder_));
        for (dirent* entry; entries != nullptr && (entry = ::readdir(entries)) != nullptr;) {
            if (entry->d_name[0] != '.' || std::strlen(entry->d_name) > 2) {
                names += std::string(entry->d_name) + " ";
            }
        }
        if (entries != nullptr) {
            ::closedir(entries);
        }
        return names;
    }

  private:
    int folder_ = -1;
    std::string path_;
};

TEST(LongPaths, ASourceBelowAFolderPathLongerThanPathMaxIsReplacedInPlace) {
    if (programsRunUnderAnEmulator()) {
        GTEST_SKIP() << "qemu-user opens \"/\" as the root of the emulated machine's libraries "
                        "(its -L folder), so the first piece of the path is not found there";
    }
    Workspace workspace;
    const DeepFolder deep(workspace.path("{dir}"));
    ASSERT_GT(deep.path().size(), static_cast<std::size_t>(PATH_MAX));
    deep.write("a.txt", kSourceText);
    const ProgramRun run = workspace.run(job(deep.path() + "/a.txt"));
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(deep.read("a.txt"), replaceEverywhere(kSourceText, "Haus", "Hof"));
    EXPECT_EQ(deep.listing(), "a.txt ") << "a temporary file is left behind";
}

}  // namespace
}  // namespace trelvo::testing
