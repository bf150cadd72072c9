// The gathered write under the rules of the single one: every byte in order, short writes
// continued, an interruption repeated unless it ends the run, a full device reported. Cases
// that change process-wide state (a file size limit, a signal handler) run in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/fd_io.h"
#include "platform/posix/posix_interruption.h"
#include "platform/posix/unique_fd.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::TempFolder;

// Pieces of many sizes, empty ones among them, more than one writev takes; each byte tells its
// place in the whole, so that a byte written twice or left out shows.
struct Pieces {
    explicit Pieces(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t size = i % 7 == 3 ? 0 : (i * 37) % 700 + (i % 50 == 0 ? 9000 : 1);
            std::string text;
            for (std::size_t at = 0; at < size; ++at) {
                text += static_cast<char>((joined.size() + at) % 251);
            }
            joined += text;
            texts.push_back(std::move(text));
        }
        for (std::string& text : texts) {
            vectors.push_back({text.data(), text.size()});
        }
    }

    std::vector<std::string> texts;
    std::vector<iovec> vectors;
    std::string joined;
};

// The bytes in the pipe that nobody has read yet.
int bytesWaiting(int fd) {
    int bytes = 0;
    return ::ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : 0;
}

// A pipe of sixteen pages holds more than fifteen pages' worth only when every page is taken:
// a writer with more to write waits then, and a signal reaches it inside the write.
void waitUntilFull(int fd) {
    while (bytesWaiting(fd) <= 65536 - 4096) {
        std::this_thread::yield();
    }
}

TEST(WritevAll, PiecesOfEverySizeArriveInOrder) {
    TempFolder folder;
    Pieces pieces(3 * IOV_MAX + 5);
    UniqueFd fd(::open(folder.file("out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(fd.isOpen());
    EXPECT_EQ(writevAll(fd.get(), pieces.vectors.data(), pieces.vectors.size()), 0);
    EXPECT_EQ(fd.closeChecked(), 0);
    EXPECT_TRUE(folder.read("out") == pieces.joined) << "the file differs";
}

TEST(WritevAll, NoPiecesOrOnlyEmptyOnesWriteNothing) {
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(writevAll(full.get(), nullptr, 0), 0);
    iovec empty[] = {{nullptr, 0}, {nullptr, 0}};
    EXPECT_EQ(writevAll(full.get(), empty, 2), 0);
}

TEST(WritevAll, FullDeviceIsReported) {
    Pieces pieces(10);
    UniqueFd full(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    ASSERT_TRUE(full.isOpen());
    EXPECT_EQ(writevAll(full.get(), pieces.vectors.data(), pieces.vectors.size()), ENOSPC);
}

// Exits with 0 when the file holds exactly the bytes below the limit and the failure is the
// limit's; the folder is removed before.
[[noreturn]] void writeBeyondTheSizeLimit() {
    constexpr rlim_t kLimit = 10007;
    const int status = [] {
        TempFolder folder;
        Pieces pieces(300);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        UniqueFd fd(::open(folder.file("out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        if (!fd.isOpen() || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return 10;
        }
        const int error = writevAll(fd.get(), pieces.vectors.data(), pieces.vectors.size());
        fd.closeChecked();
        return error == EFBIG && folder.read("out") == pieces.joined.substr(0, kLimit) ? 0 : 11;
    }();
    ::_exit(status);
}

// A limit on the file size cuts a write short in the middle of a piece; the write after it fails.
// What is in the file is exactly the first bytes, no piece lost or written twice.
TEST(WritevAll, ShortWriteGoesOnWhereItStoppedUntilTheFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeBeyondTheSizeLimit(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void writeThroughAnInterruption() {
    struct sigaction interrupting {};
    interrupting.sa_handler = [](int) {};
    interrupting.sa_flags = 0;  // no SA_RESTART: the write comes back short
    int ends[2];
    if (::pipe(ends) != 0 || ::sigaction(SIGUSR1, &interrupting, nullptr) != 0) {
        ::_exit(10);
    }
    Pieces pieces(2000);
    std::string received;
    const pthread_t writer = ::pthread_self();
    std::thread reader([&] {
        waitUntilFull(ends[0]);
        ::pthread_kill(writer, SIGUSR1);
        char buffer[65536];
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
    });
    const int error = writevAll(ends[1], pieces.vectors.data(), pieces.vectors.size());
    ::close(ends[1]);
    reader.join();
    ::_exit(error == 0 && received == pieces.joined ? 0 : 11);
}

// A signal that does not end the run interrupts a write that waits for the reader: the write
// goes on behind the bytes it had written.
TEST(WritevAll, InterruptedWriteGoesOnWhenTheRunContinues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeThroughAnInterruption(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void writeUntilTheRunIsEnded() {
    int ends[2];
    if (::pipe(ends) != 0) {
        ::_exit(10);
    }
    SignalInterruption interruption;
    interruption.beginRun();
    Pieces pieces(2000);
    const pthread_t writer = ::pthread_self();
    std::thread sender([&] {
        waitUntilFull(ends[0]);
        ::pthread_kill(writer, SIGTERM);
    });
    const int error = writevAll(ends[1], pieces.vectors.data(), pieces.vectors.size());
    sender.join();
    ::_exit(error == EINTR && interruption.requested() ? 0 : 11);
}

// A signal that ends the run comes while the write waits for a reader that never reads: the
// write comes back failed instead of waiting on.
TEST(WritevAll, InterruptedWriteEndsWhenTheSignalEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeUntilTheRunIsEnded(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trelvo
