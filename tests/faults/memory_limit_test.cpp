// Too little memory for the program (ulimit -v): a run either completes or ends with a German
// message and status 1, the source as it was, no temporary file left and no record written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/faults/workspace.h"
#include "tests/support/posix/emulated_command.h"
#include "tests/support/posix/sanitizer_options.h"

namespace trelvo::testing {
namespace {

constexpr const char* kLine = "Haus und Hof\r\nDas Haus am See\r\n";
constexpr const char* kReplacedLine = "Hof und Hof\r\nDas Hof am See\r\n";
// About 3 MiB: more than one read of the engine, and a large file's buffers.
constexpr std::uint64_t kLines = 100000;

std::string repeated(const std::string& line, std::uint64_t count) {
    std::string text;
    text.reserve(line.size() * count);
    for (std::uint64_t i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

bool says(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Below about 5 MiB the system's dynamic loader cannot map the C library or give the first
// thread its thread-local storage (status 127), and below about 3 MiB it crashes; none of the
// program's code has run then, so nothing of it can answer. Such a start touches no file.
bool loaderCouldNotStart(const ProgramRun& run) {
    return run.exitStatus == 127 &&
           (says(run.standardError, "cannot allocate TLS data structures") ||
            says(run.standardError, "error while loading shared libraries"));
}

void expectNoTemporaryFile(const Snapshot& after) {
    for (const std::string& name : after.names) {
        EXPECT_FALSE(name.size() >= 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            << "a temporary file is left behind: " << name;
    }
}

class MemoryLimit : public ::testing::TestWithParam<int> {};

TEST_P(MemoryLimit, RunCompletesOrFailsWithAGermanMessage) {
    if (kUnderAddressSanitizer) {
        GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow "
                        "memory at the start of every program and cannot start under any limit "
                        "of a few MiB (\"ReserveShadowMemoryRange failed\")";
    }
    if (programsRunUnderAnEmulator()) {
        GTEST_SKIP() << "the emulator reserves the emulated machine's address space for itself "
                        "and cannot start under a limit of a few MiB";
    }
    const int kibibytes = GetParam();
    Workspace workspace;
    workspace.write("a.txt", repeated(kLine, kLines));
    workspace.limitAddressSpace(static_cast<std::uint64_t>(kibibytes) * 1024);
    const Snapshot before = workspace.snapshot("a.txt", "a.txt");

    const ProgramRun run =
        workspace.run({"-h", "1", "-q", "{dir}/a.txt", "-s", "Haus", "-e", "Hof"});

    const Snapshot after = workspace.snapshot("a.txt", "a.txt");
    const std::string& message = run.standardError;
    expectNoTemporaryFile(after);
    EXPECT_TRUE(after.settings.sameAs(before.settings)) << "the settings file changed";
    EXPECT_FALSE(says(message, "terminate called")) << message;
    EXPECT_FALSE(says(message, "bad_alloc")) << message;
    if (run.exitStatus == 0) {
        EXPECT_EQ(after.source.content, fingerprintOfRepetition(kReplacedLine, kLines))
            << "the run said it completed, but the source does not hold the result";
        EXPECT_EQ(message, "");
        ASSERT_TRUE(after.log.bytes);
        EXPECT_TRUE(says(*after.log.bytes, "|Haus| wurde durch |Hof| 200000 mal ersetzt\r\n"))
            << *after.log.bytes;
        return;
    }
    EXPECT_TRUE(after.source.sameAs(before.source))
        << "the source changed\n  before: " << describe(before.source)
        << "\n  after:  " << describe(after.source);
    EXPECT_TRUE(after.log.sameAs(before.log)) << "a failed run wrote to the log";
    if (loaderCouldNotStart(run)) {
        return;
    }
    EXPECT_EQ(run.exitStatus, 1) << message;
    EXPECT_TRUE(says(message, "Nicht genug Arbeitsspeicher")) << message;
}

// ulimit -v 5000 to 8000 in steps of 250: from the loader's own failure up to a complete run,
// through start-up, the run's buffers and the log.
INSTANTIATE_TEST_SUITE_P(KibibytesOfAddressSpace, MemoryLimit, ::testing::Range(5000, 8001, 250));

}  // namespace
}  // namespace trelvo::testing
