// Root replaces a file in place through a symbolic link in a folder that another user may
// write, while that user swaps the link between a file of their own and a file of root's. The
// program works on the file it read: whatever the link says at any moment, root's file never
// receives the other user's text.
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr int kRuns = 300;
constexpr uid_t kOtherUser = 65534;
const std::string kVictimText = "root:x:0:0:root:/root:/bin/bash\n";
const std::string kOwnText = "Das Haus des anderen Benutzers\n";

// The other user's loop: a new link is made under a second name and renamed over the first, so
// that the name always exists and always is a link, once to one file, once to the other.
class LinkSwapper {
  public:
    LinkSwapper(const std::string& folder, const std::string& own, const std::string& victim) {
        pid_ = ::fork();
        if (pid_ == 0) {
            swapForEver(folder, own, victim);
        }
        if (pid_ < 0) {
            throw std::runtime_error("fork failed");
        }
    }
    ~LinkSwapper() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

  private:
    [[noreturn]] static void swapForEver(const std::string& folder, const std::string& own,
                                         const std::string& victim) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 ||
            ::setuid(kOtherUser) != 0) {
            ::_exit(1);
        }
        const std::string link = folder + "/a.txt";
        const std::string next = folder + "/.a.txt.neu";
        for (unsigned round = 0;; ++round) {
            ::unlink(next.c_str());
            if (::symlink((round % 2 == 0 ? own : victim).c_str(), next.c_str()) == 0) {
                ::rename(next.c_str(), link.c_str());
            }
        }
    }

    pid_t pid_ = -1;
};

struct FolderKind {
    const char* name;
    mode_t mode;
};

void PrintTo(const FolderKind& kind, std::ostream* out) {
    *out << kind.name;
}

class SwappedLinks : public ::testing::TestWithParam<FolderKind> {};

TEST_P(SwappedLinks, NeverLeadRootsRunToAnotherFile) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can run the other user's loop";
    }
    Workspace workspace;
    // Outside the case's own folder, which only root may enter.
    TempFolder world;
    ASSERT_EQ(::chmod(world.path().c_str(), 0755), 0);
    const std::string victim = world.file("passwd");
    writeFile(victim, kVictimText);
    const std::string folder = world.file("geteilt");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().mode), 0);
    const std::string own = folder + "/eigen.txt";
    writeFile(own, kOwnText);
    ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::symlink(own.c_str(), (folder + "/a.txt").c_str()), 0);

    {
        const LinkSwapper swapper(folder, own, victim);
        for (int run = 0; run < kRuns; ++run) {
            const ProgramRun result = workspace.run(job(folder + "/a.txt"));
            ASSERT_TRUE(result.exitStatus == 0 || result.exitStatus == 1 || result.exitStatus == 3)
                << result.exitStatus << " " << result.standardError;
            ASSERT_EQ(readFile(victim), kVictimText) << "run " << run << " wrote root's file";
            if (readFile(own).find("Hof") != std::string::npos) {
                writeFile(own, kOwnText);
            }
        }
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(world.path())) {
        EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path() << " is left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(FolderOfAnotherUser, SwappedLinks,
                         ::testing::Values(FolderKind{"OwnedByThem", 0755},
                                           FolderKind{"StickyAndWorldWritable", 01777}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace trelvo::testing
