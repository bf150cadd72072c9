// The real program signalled during a command-line run, at the moments that matter: while it
// replaces a large file in place, while it waits for a source that a pipe gives slowly, while it
// waits for a pipe target's reader, and while its abort question waits on the terminal. Each
// time the run ends as an abort does (no temporary file, the source and an existing target
// untouched, no run record) and the program ends by the signal, as a shell expects.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/faults/fault_case.h"
#include "tests/support/posix/terminal_program.h"

namespace trelvo::testing {
namespace {

// A limit against a program that hangs, not a measure: the program has a second.
constexpr double kExitLimitSeconds = 20;
constexpr double kMomentLimitSeconds = 60;

const std::string kLine = "Haus und Hof, Haus am See\r\n";
const std::uint64_t kLargeLines = (200u << 20) / kLine.size();

void shortPause() {
    const timespec pause{0, 1'000'000};
    nanosleep(&pause, nullptr);
}

template <typename Condition>
bool waitUntil(Condition reached, double seconds = kMomentLimitSeconds) {
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!reached()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        shortPause();
    }
    return true;
}

std::uint64_t sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

void writeLargeSource(const std::string& path) {
    std::string block;
    for (int i = 0; i < 4096; ++i) {
        block += kLine;
    }
    std::ofstream out(path, std::ios::binary);
    for (std::uint64_t done = 0; done < kLargeLines; done += 4096) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The end of a pipe that the test holds: opened for reading and writing, so that neither the
// program's open nor the test's waits for the other side, and never blocking.
class PipeEnd {
  public:
    explicit PipeEnd(const std::string& path) {
        if (::mkfifo(path.c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make the pipe " + path);
        }
        fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    ~PipeEnd() { ::close(fd_); }
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;

    // Some lines, as much as the pipe takes now.
    void feed() {
        static const std::string lines = [] {
            std::string text;
            for (int i = 0; i < 100; ++i) {
                text += kLine;
            }
            return text;
        }();
        [[maybe_unused]] const ssize_t written = ::write(fd_, lines.data(), lines.size());
    }
    int waiting() const {
        int bytes = 0;
        return ::ioctl(fd_, FIONREAD, &bytes) == 0 ? bytes : 0;
    }

  private:
    int fd_ = -1;
};

// How the signal reaches the program.
enum class Sender { Kill, CtrlC, TerminalClosed };

struct SignalCase {
    std::string name;
    int signal;
    Sender sender = Sender::Kill;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

// What every case checks: the names, the source, the target and the log as they were, and the
// program ended by the signal.
class SignalledRun {
  public:
    explicit SignalledRun(Workspace& workspace) : workspace_(workspace) {
        // SIGQUIT's default action writes a core file: none is wanted.
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
    }
    void recordBefore(const std::vector<std::string>& kept) {
        kept_ = kept;
        for (const std::string& name : kept_) {
            before_.push_back(stateOf(workspace_.path(name)));
        }
        log_ = stateOf(workspace_.path("{prog}/trelvo.log"));
        names_ = workspace_.names();
    }
    void expectNothingLeftOrLost(int status, int signal) const {
        EXPECT_EQ(status, 128 + signal) << "the program ends by the signal";
        for (std::size_t i = 0; i < kept_.size(); ++i) {
            EXPECT_TRUE(stateOf(workspace_.path(kept_[i])).sameAs(before_[i]))
                << kept_[i] << " changed: " << describe(stateOf(workspace_.path(kept_[i])));
        }
        EXPECT_EQ(workspace_.names(), names_) << "a temporary file was left";
        EXPECT_TRUE(stateOf(workspace_.path("{prog}/trelvo.log")).sameAs(log_))
            << "nothing is logged as a run";
    }

  private:
    Workspace& workspace_;
    std::vector<std::string> kept_;
    std::vector<FileState> before_;
    FileState log_;
    std::set<std::string> names_;
};

class SignalDuringARun : public ::testing::TestWithParam<SignalCase> {
  protected:
    Workspace workspace;
    SignalledRun checks{workspace};
};

TEST_P(SignalDuringARun, InPlaceWhileReplacing) {
    const int signal = GetParam().signal;
    writeLargeSource(workspace.path("a.txt"));
    checks.recordBefore({"a.txt"});
    auto program = workspace.start(job("{dir}/a.txt", "", "Haus", "Hausboot"));
    ASSERT_TRUE(waitUntil([&] { return sizeOf(workspace.path("a.txt.tmp")) >= (1u << 20); }))
        << "the run did not get under way: " << program->standardError();
    ::kill(program->pid(), signal);
    checks.expectNothingLeftOrLost(program->waitForExit(kExitLimitSeconds), signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringARun,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT},
                                           SignalCase{"SIGTERM", SIGTERM},
                                           SignalCase{"SIGHUP", SIGHUP},
                                           SignalCase{"SIGQUIT", SIGQUIT}),
                         [](const auto& info) { return info.param.name; });

// A read or a write that waits on a pipe does not keep the signalled program alive.
TEST(SignalWhileWaiting, ForASourceThatAPipeGivesSlowly) {
    Workspace workspace;
    SignalledRun checks(workspace);
    workspace.write("b.txt", "the target's old content");
    PipeEnd source(workspace.path("quelle"));
    checks.recordBefore({"b.txt"});
    auto program = workspace.start(job("{dir}/quelle", "{dir}/b.txt"));
    // The hidden temporary file of the target is made once the source is open.
    ASSERT_TRUE(waitUntil([&] { return exists(workspace.path(".b.txt.tmp")); }))
        << program->standardError();
    source.feed();
    ASSERT_TRUE(waitUntil([&] { return source.waiting() == 0; })) << "the source is read";
    ::kill(program->pid(), SIGTERM);
    checks.expectNothingLeftOrLost(program->waitForExit(kExitLimitSeconds), SIGTERM);
}

TEST(SignalWhileWaiting, ForAPipeTargetsReader) {
    Workspace workspace;
    SignalledRun checks(workspace);
    writeLargeSource(workspace.path("a.txt"));
    PipeEnd target(workspace.path("ziel"));
    checks.recordBefore({"a.txt"});
    auto program = workspace.start(job("{dir}/a.txt", "{dir}/ziel"));
    // Full: the program's write waits for a reader that never reads. Each write may leave one
    // of the pipe's sixteen pages part-filled, so more than fifteen pages' worth means all
    // sixteen are taken.
    ASSERT_TRUE(waitUntil([&] { return target.waiting() > 65536 - 4096; }))
        << program->standardError();
    ::kill(program->pid(), SIGINT);
    checks.expectNothingLeftOrLost(program->waitForExit(kExitLimitSeconds), SIGINT);
}

class SignalWhileTheQuestionWaits : public ::testing::TestWithParam<SignalCase> {};

// Escape on the terminal asks "Suchvorgang abbrechen?"; the signal comes while the answer is
// awaited. The source is a pipe, so that the run lasts until the test has seen the question.
TEST_P(SignalWhileTheQuestionWaits, OnTheTerminal) {
    const SignalCase& c = GetParam();
    Workspace workspace;
    SignalledRun checks(workspace);
    workspace.write("b.txt", "the target's old content");
    PipeEnd source(workspace.path("quelle"));
    checks.recordBefore({"b.txt"});
    TerminalProgram program(workspace.executable(),
                            workspace.paths(job("{dir}/quelle", "{dir}/b.txt")));
    // Escape is typed again until the run sees it: one typed before the run began is dropped.
    int round = 0;
    ASSERT_TRUE(waitUntil([&] {
        source.feed();
        if (++round % 100 == 0) {
            program.type("\x1b");
        }
        return program.waitForOutput("[j/n]", 0);
    })) << program.output();
    switch (c.sender) {
        case Sender::Kill:
            ::kill(program.pid(), c.signal);
            break;
        case Sender::CtrlC:
            program.type("\x03");
            break;
        case Sender::TerminalClosed:
            program.hangUp();
            break;
    }
    checks.expectNothingLeftOrLost(program.waitForExit(kExitLimitSeconds), c.signal);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWhileTheQuestionWaits,
                         ::testing::Values(SignalCase{"KillTerm", SIGTERM, Sender::Kill},
                                           SignalCase{"CtrlC", SIGINT, Sender::CtrlC},
                                           SignalCase{"TerminalClosed", SIGHUP,
                                                      Sender::TerminalClosed}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace trelvo::testing
