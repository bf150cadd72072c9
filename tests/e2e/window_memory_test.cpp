// Window mode under a memory limit (ulimit -v) too small for the toolkit: the program says so in
// German and ends with status 1, instead of the loader's or the toolkit's words, status 5
// ("antwortet nicht", "failed to map segment") or Qt's abort (status 134). With room enough the
// window opens.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tests/support/posix/emulated_command.h"
#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/sanitizer_options.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

constexpr const char* kWindowTitle = "trelvo 2.0.3";
constexpr const char* kLackOfMemory = "Nicht genug Arbeitsspeicher, um das Fenster zu öffnen";

enum class Outcome { WindowShown, LackOfMemorySaid, Other };

class WindowUnderAMemoryLimit : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testing::kUnderAddressSanitizer || testing::programsRunUnderAnEmulator()) {
            GTEST_SKIP() << "the sanitizer and the emulator need the address space for themselves";
        }
        if (display.name().empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        testing::copyProgramWithItsWindow(folder.path().string());
        folder.write("a.txt", "Haus und Hof\r\n");
    }

    Outcome start(int mebibytes, std::string& told) {
        testing::BackgroundProgram program(
            "prlimit",
            {"--as=" + std::to_string(static_cast<long long>(mebibytes) << 20), "--",
             folder.file("trelvo"), "-q", folder.file("a.txt")},
            display.name());
        int status = -1;
        const bool settled = testing::waitUntil(
            [&] {
                status = program.waitForExit(0);
                return status >= 0 || display.showsWindow(kWindowTitle);
            },
            30);
        told = program.standardError();
        if (!settled) {
            return Outcome::Other;
        }
        if (status < 0) {
            ::kill(program.pid(), SIGKILL);
            program.waitForExit(10);
            return Outcome::WindowShown;
        }
        told += " (status " + std::to_string(status) + ")";
        return status == 1 && told.find(kLackOfMemory) != std::string::npos
                   ? Outcome::LackOfMemorySaid
                   : Outcome::Other;
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
};

TEST_F(WindowUnderAMemoryLimit, OpensOrSaysThatMemoryIsShort) {
    // From where the program's own code runs (about 6 MiB) to where the window has room; the
    // steps meet the loader, the display check, the toolkit's libraries and its platform plugin.
    const std::vector<int> limits = {6, 16, 48, 85, 95, 110, 160, 512};
    int said = 0;
    for (const int mebibytes : limits) {
        std::string told;
        const Outcome outcome = start(mebibytes, told);
        EXPECT_NE(outcome, Outcome::Other) << mebibytes << " MiB: " << told;
        said += outcome == Outcome::LackOfMemorySaid ? 1 : 0;
        if (mebibytes == limits.back()) {
            EXPECT_EQ(outcome, Outcome::WindowShown) << told;
        }
    }
    EXPECT_GT(said, 0) << "no limit was small enough to be said";
}

}  // namespace
}  // namespace trelvo
