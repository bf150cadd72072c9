// "Log's", "Editor.ini" and the source's pencil in the window of the real program, on a desktop
// whose opener finds no application for the file: each click must end in a box, and the
// pencil's also in the log, as when the program cannot be started at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

namespace fs = std::filesystem;
using testing::waitUntil;

// A few pixels inside the top left corner of a control, in twips as the window's layout gives
// them.
struct Place {
    int left;
    int top;
};
constexpr Place kLog{2640, 0};
constexpr Place kEditorMap{3240, 0};
constexpr Place kSourcePencil{4920, 240};

class DesktopOpener : public ::testing::Test {
  protected:
    DesktopOpener() {
        testing::copyProgramWithItsWindow(folder.path().string());
        fs::create_directories(folder.file("bin"));
        folder.write("a.txt", "Hallo\n");
    }
    void SetUp() override {
        if (display.name().empty()) {
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        }
    }

    // An xdg-open first on the PATH that finds nothing to open the file with, says so on
    // standard error, as the real one does, and notes each file it was asked to open.
    void failingOpener(int status) const {
        const std::string path = folder.file("bin/xdg-open");
        folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                         folder.file("asked") +
                                         "'\necho \"xdg-open: no method available for opening "
                                         "'$1'\" >&2\nexit " +
                                         std::to_string(status) + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }

    void start() {
        const char* path = std::getenv("PATH");
        program = std::make_unique<testing::BackgroundProgram>(
            "env",
            std::vector<std::string>{
                "PATH=" + folder.file("bin") + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
                folder.file("trelvo"), "-q", folder.file("a.txt")},
            display.name());
        window = display.waitForWindow("trelvo 2.0.3");
    }

    void click(const Place& place) const {
        const auto [left, top] = display.windowOrigin(window);
        display.xdotool({"windowfocus", "--sync", window});
        display.movePointer(left + place.left / 15 + 6, top + place.top / 15 + 6);
        display.xdotool({"click", "1"});
    }

    // The box that the click must bring, answered with Return.
    void answerFailureBox() const {
        const std::string box = display.waitForWindow("^Fehler$");
        display.xdotool({"windowfocus", "--sync", box});
        display.xdotool({"key", "Return"});
        ASSERT_TRUE(display.waitUntilGone("^Fehler$")) << "the box is still open";
    }

    std::string asked() const {
        return fs::exists(folder.file("asked")) ? folder.read("asked") : std::string();
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
};

TEST_F(DesktopOpener, EveryCommandThatOpensAFileReportsThatNothingCanOpenIt) {
    failingOpener(3);
    start();

    click(kLog);
    answerFailureBox();
    click(kEditorMap);
    answerFailureBox();
    click(kSourcePencil);
    answerFailureBox();

    EXPECT_EQ(asked(), folder.file("trelvo.log") + "\n" + folder.file("editor.ini") + "\n" +
                           folder.file("a.txt") + "\n");
    // The default map names notepad.exe for text: the pencil's failure is a mapped editor's.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(folder.file("trelvo.log")); }));
    EXPECT_NE(
        folder.read("trelvo.log")
            .find(" | Fehler 3 Der Editor für *.txt Dateien konnte nicht gefunden werden\r\n"),
        std::string::npos)
        << folder.read("trelvo.log");
}

}  // namespace
}  // namespace trelvo
