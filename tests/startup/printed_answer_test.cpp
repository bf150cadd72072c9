/*
 * Checks that an answer goes to standard output in a single write, and that a failed write ends in
 * a message on standard error and a failure status. RecordedOutput takes the place of the real
 * streams: a test may set its failure before the call, then reads what was recorded.
 */
#include "startup/printed_answer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "startup/exit_status.h"

namespace trelvo {
namespace {

// Takes every text it is given, or fails the write with the reason it was told.
class RecordedOutput : public StandardOutput {
  public:
    // Records the text even when the write is to fail, so that a test can count the attempts. An
    // empty optional means success.
    std::optional<std::string> writeWhole(std::string_view text) override {
        written.emplace_back(text);
        return failure;
    }
    void writeToStandardError(std::string_view text) override { error += text; }

    std::optional<std::string> failure;
    // One entry per call, so an answer split over two writes does not compare equal.
    std::vector<std::string> written;
    std::string error;
};

// Leaves the name unset, because the version text does not depend on it.
ProgramInfo version203() {
    ProgramInfo program;
    program.major = 2;
    program.minor = 0;
    program.revision = 3;
    return program;
}

TEST(PrintedAnswer, IsTheTextAndALineEndInOneWrite) {
    for (const UsageShell shell : {UsageShell::Posix, UsageShell::Windows}) {
        RecordedOutput output;
        EXPECT_EQ(printInformation(InformationRequest::Usage, version203(), shell, output),
                  kExitCompleted);
        EXPECT_EQ(output.written, std::vector<std::string>{usageText(shell) + "\n"});
        EXPECT_EQ(output.error, "");
    }
    RecordedOutput output;
    EXPECT_EQ(
        printInformation(InformationRequest::Version, version203(), UsageShell::Posix, output),
        kExitCompleted);
    EXPECT_EQ(output.written, std::vector<std::string>{"trelvo 2.0.3\n"});
}

TEST(PrintedAnswer, ThatCannotBeWrittenIsToldOnStandardErrorAndEndsWithOne) {
    struct Case {
        InformationRequest request;
        std::string told;
    };
    for (const Case& c : std::vector<Case>{
             {InformationRequest::Usage,
              "trelvo: Fehler beim Schreiben der Hilfe in die Standardausgabe: Kein "
              "Speicherplatz auf dem Gerät\n"},
             {InformationRequest::Version,
              "trelvo: Fehler beim Schreiben der Version in die Standardausgabe: Kein "
              "Speicherplatz auf dem Gerät\n"},
         }) {
        // The reason set here must reappear at the end of the message, followed by a line break.
        RecordedOutput output;
        output.failure = "Kein Speicherplatz auf dem Gerät";
        EXPECT_EQ(printInformation(c.request, version203(), UsageShell::Posix, output),
                  kExitFileFailed);
        EXPECT_EQ(output.written.size(), 1u) << "no second try";
        EXPECT_EQ(output.error, c.told);
    }
}

}  // namespace
}  // namespace trelvo
