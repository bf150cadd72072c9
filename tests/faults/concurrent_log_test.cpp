// Many runs at once that append to one log on a nearly full disk: each record is appended whole
// or taken back, and taking one back never cuts or lengthens what another run appended.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "tests/faults/fault_case.h"

namespace trelvo::testing {
namespace {

constexpr int kRuns = 60;
constexpr int kRounds = 20;
// The old log ends this far before the end of its page, on a disk with no page left: room for
// a few whole records, then for the first bytes of one more.
constexpr std::size_t kRoomOnTheLastPage = 300;
constexpr std::size_t kOldLogSize = 2 * 4096 - kRoomOnTheLastPage;

const std::string kRecordEnd = "|Haus| wurde durch |Hof| 100 mal ersetzt\r\n";
const std::string kNotLogged = "Der Lauf wurde nicht protokolliert.";

// The program on a small disk that its files and a filler leave full; each round starts from
// the same old log.
class LogOnAFullDisk {
  public:
    explicit LogOnAFullDisk(Workspace& workspace) : workspace_(workspace) {
        const auto executable = std::filesystem::file_size(TRELVO_EXECUTABLE);
        mounted_ = workspace.mountSmallDisk("prog", executable + 256 * 1024);
        if (mounted_) {
            workspace.moveProgramTo("prog");
        }
    }
    bool mounted() const { return mounted_; }

    void startRound() const {
        workspace_.remove("{prog}/füllung");
        workspace_.write("{prog}/trelvo.log", oldLog());
        workspace_.fillSmallDisk("prog");
    }
    static std::string oldLog() { return std::string(kOldLogSize - 2, '#') + "\r\n"; }

  private:
    Workspace& workspace_;
    bool mounted_ = false;
};

// Holds the runs back until all of them are started, so that their appends meet: each run
// waits (util-linux's `flock --shared`) for the lock that the gate holds until it opens.
class StartingGate {
  public:
    explicit StartingGate(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            throw std::runtime_error("cannot lock the gate " + path);
        }
    }
    ~StartingGate() { ::close(fd_); }
    StartingGate(const StartingGate&) = delete;
    StartingGate& operator=(const StartingGate&) = delete;

    std::unique_ptr<BackgroundProgram> start(const Workspace& workspace,
                                             const std::vector<std::string>& arguments) const {
        std::vector<std::string> command = {"--shared", path_, workspace.executable()};
        for (const std::string& argument : workspace.paths(arguments)) {
            command.push_back(argument);
        }
        return std::make_unique<BackgroundProgram>("flock", command);
    }
    void open() const { ::flock(fd_, LOCK_UN); }

  private:
    std::string path_;
    int fd_;
};

// Whole records of this job behind the old log, nothing else: no NUL, no fragment.
void expectWholeRecords(const std::string& log, std::size_t expectedRecords, int round) {
    ASSERT_EQ(log.compare(0, kOldLogSize, LogOnAFullDisk::oldLog()), 0)
        << "round " << round << ": the log lost its old records";
    EXPECT_EQ(log.find('\0'), std::string::npos) << "round " << round << ": NUL bytes in the log";
    std::size_t records = 0;
    for (std::size_t at = kOldLogSize; at < log.size(); ++records) {
        const std::size_t end = log.find("\r\n", at);
        ASSERT_NE(end, std::string::npos)
            << "round " << round << ": a fragment ends the log: " << log.substr(at);
        const std::string record = log.substr(at, end + 2 - at);
        ASSERT_TRUE(
            record.size() > kRecordEnd.size() &&
            record.compare(record.size() - kRecordEnd.size(), kRecordEnd.size(), kRecordEnd) == 0)
            << "round " << round << ": not a whole record: " << record;
        at = end + 2;
    }
    EXPECT_EQ(records, expectedRecords)
        << "round " << round << ": records in the log, against runs that reported no failure";
}

TEST(ConcurrentLog, SixtyRunsOnAFullDiskLeaveOnlyWholeRecords) {
    Workspace workspace;
    workspace.write("a.txt", kSourceText);
    const LogOnAFullDisk disk(workspace);
    if (!disk.mounted()) {
        return;
    }
    for (int round = 0; round < kRounds; ++round) {
        disk.startRound();
        const StartingGate gate(workspace.path("tor"));
        std::vector<std::unique_ptr<BackgroundProgram>> runs;
        for (int run = 0; run < kRuns; ++run) {
            runs.push_back(gate.start(workspace, job("{dir}/a.txt", "/dev/null")));
        }
        gate.open();
        std::size_t logged = 0;
        for (const auto& run : runs) {
            ASSERT_EQ(run->waitForExit(60), 0) << run->standardError();
            const std::string message = run->standardError();
            if (message.empty()) {
                ++logged;
            } else {
                EXPECT_NE(message.find(kNotLogged), std::string::npos) << message;
            }
        }
        expectWholeRecords(readFile(workspace.path("{prog}/trelvo.log")), logged, round);
        if (HasFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace trelvo::testing
