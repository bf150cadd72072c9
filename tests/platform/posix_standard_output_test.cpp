// Standard output of the information answers: the whole text and the end of the output, or the
// reason why not.
#include "platform/posix/posix_standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/posix_error_reason.h"

namespace trelvo {
namespace {

// Closes both ends when it goes. A test that has seen an end closed sets it to -1, so that the
// destructor does not close a number that may by then belong to another file.
struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(ends), 0); }
    ~Pipe() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    // Everything written until the writing end was closed.
    std::string readToTheEnd() const {
        std::string text;
        char buffer[256];
        // read gives 0 only once no writing end is open any more; with one still open this loop
        // would wait forever.
        for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
    int ends[2] = {-1, -1};
};

TEST(PosixStandardOutput, WritesTheWholeTextAndEndsTheOutput) {
    Pipe output;
    PosixStandardOutput standard(output.ends[1], -1);
    EXPECT_EQ(standard.writeWhole("trelvo 2.0.3\n"), std::nullopt);
    // fcntl fails with -1 on a descriptor that is no longer open.
    EXPECT_EQ(::fcntl(output.ends[1], F_GETFD), -1) << "the output is closed after the text";
    output.ends[1] = -1;
    EXPECT_EQ(output.readToTheEnd(), "trelvo 2.0.3\n");
}

TEST(PosixStandardOutput, AFailedWriteGivesItsReason) {
    // /dev/full can be opened, but writes to it fail with ENOSPC.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_NE(full, -1);
    EXPECT_EQ(PosixStandardOutput(full, -1).writeWhole("Hilfe\n"),
              "Kein Speicherplatz auf dem Gerät");
    ::close(full);

    // Writing to a descriptor opened only for reading fails with EBADF.
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_NE(readOnly, -1);
    EXPECT_EQ(PosixStandardOutput(readOnly, -1).writeWhole("Hilfe\n"), germanErrorReason(EBADF));
    ::close(readOnly);
}

TEST(PosixStandardOutput, TellsOnItsStandardError) {
    Pipe error;
    PosixStandardOutput standard(-1, error.ends[1]);
    standard.writeToStandardError("trelvo: Fehler\n");
    ::close(error.ends[1]);
    error.ends[1] = -1;
    EXPECT_EQ(error.readToTheEnd(), "trelvo: Fehler\n");
}

}  // namespace
}  // namespace trelvo
