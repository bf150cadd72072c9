// The real program in its window, signalled while a box of its run is open (as a session manager
// ends the session with SIGTERM, or a closed terminal with SIGHUP): the box goes, the run ends
// as an abort, the settings are stored as at a normal close, and the program ends by the signal.
// Without a run the signal keeps its default meaning.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

constexpr double kExitLimitSeconds = 20;

class WindowSignalled : public ::testing::Test {
  protected:
    WindowSignalled() {
        testing::copyProgramWithItsWindow(folder.path().string());
        folder.write("a.txt", "Haus und Haus");
    }
    void SetUp() override {
        if (display.name().empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
        program = std::make_unique<testing::BackgroundProgram>(
            folder.file("trelvo"),
            std::vector<std::string>{"-q", folder.file("a.txt"), "-s", "Haus", "-e", "Hof"},
            display.name());
        window = display.waitForWindow("trelvo 2.0.3");
        settingsBefore = folder.read("trelvo.ini");
    }

    // The button is enabled a timer tick after the file fields are filled: clicked until the
    // run's first box shows that the click was taken.
    void executeUntil(const std::string& boxTitle) {
        const auto [left, top] = display.windowOrigin(window);
        display.movePointer(left + 1680 / 15 + 6, top + 2400 / 15 + 6);
        const bool shown = testing::waitUntil([&] {
            display.xdotool({"click", "1"});
            return testing::waitUntil([&] { return display.showsWindow(boxTitle); }, 0.3);
        });
        ASSERT_TRUE(shown) << "no box \"" << boxTitle << "\" appeared";
    }
    void answer(const std::string& title, const std::string& keys) {
        const std::string box = display.waitForWindow(title);
        display.xdotool({"windowfocus", "--sync", box});
        display.xdotool({"key", keys});
    }
    void expectRunAbortedAndSettingsStored(int status, int signal) {
        EXPECT_EQ(status, 128 + signal) << program->standardError();
        EXPECT_EQ(folder.read("a.txt"), "Haus und Haus");
        EXPECT_EQ(folder.listing(), "a.txt editor.ini trelvo trelvo-window.so trelvo.ini")
            << "no temporary file, no run record";
        const std::string settings = folder.read("trelvo.ini");
        EXPECT_NE(settings.find("suchen=Haus\r\n"), std::string::npos) << settings;
        EXPECT_NE(settings.find("ersetzen=Hof\r\n"), std::string::npos) << settings;
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
    std::string settingsBefore;
};

TEST_F(WindowSignalled, WhileTheResultMessageIsOpen) {
    executeUntil("fertig...");
    ::kill(program->pid(), SIGTERM);
    expectRunAbortedAndSettingsStored(program->waitForExit(kExitLimitSeconds), SIGTERM);
}

TEST_F(WindowSignalled, WhileTheOverwriteQuestionIsOpen) {
    executeUntil("fertig...");
    answer("fertig...", "Return");
    display.waitForWindow("Warnung");
    ::kill(program->pid(), SIGHUP);
    expectRunAbortedAndSettingsStored(program->waitForExit(kExitLimitSeconds), SIGHUP);
}

TEST_F(WindowSignalled, WithoutARunTheSignalEndsTheProgramAtOnce) {
    ::kill(program->pid(), SIGTERM);
    EXPECT_EQ(program->waitForExit(kExitLimitSeconds), 128 + SIGTERM);
    EXPECT_EQ(folder.read("trelvo.ini"), settingsBefore) << "the default action stores nothing";
}

}  // namespace
}  // namespace trelvo
