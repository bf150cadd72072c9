// The real window driven by the keyboard alone, on a private X server: Tab reaches the clickable
// captions after every other stop, a caption shows that it has the focus, and Return, Space and
// F1 start the captions' commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::waitUntil;

// A caption's place in the window, in pixels, as the window's layout gives it.
struct Caption {
    int left;
    int top;
    int width;
    int height;
};
constexpr Caption kInfo{272, 0, 25, 17};   // Label5, 4080, 0, 375 x 255 twips
constexpr Caption kHilfe{312, 0, 25, 17};  // Label7, 4680, 0, 375 x 255 twips

// From the source field, the Tab stops before "Info": the window's own thirteen with the
// disabled Execute button passed over, then "Log's" and "Editor.ini".
constexpr int kTabsToInfo = 15;

class KeyboardCommands : public ::testing::Test {
  protected:
    KeyboardCommands() { testing::copyProgramWithItsWindow(folder.path().string()); }

    void SetUp() override {
        if (display.name().empty() ||
            testing::runProgram("sh", {"-c", "command -v import"}).exitStatus != 0) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
        }
        program = std::make_unique<testing::BackgroundProgram>(
            folder.file("trelvo"), std::vector<std::string>{}, display.name());
        window = display.waitForWindow("trelvo 2.0.3");
        // No tool-tip may come over a caption while its look is read.
        display.movePointer(0, 0);
        ASSERT_TRUE(waitUntil([&] { return painted(kInfo) && painted(kHilfe); }))
            << "the window did not show its captions";
    }

    // Without a window manager the keyboard's focus goes nowhere when a box has gone; keys go
    // where the focus is when they are sent, so the window is given it first. Qt gives the
    // focus inside the window back to the control that had it.
    void press(const std::string& keys) {
        display.xdotool({"windowfocus", "--sync", window});
        display.xdotool({"key", "--delay", "30", keys});
    }
    void pressTabs(int count) {
        display.xdotool({"windowfocus", "--sync", window});
        for (int i = 0; i < count; ++i) {
            display.xdotool({"key", "Tab"});
        }
    }
    // The caption's black text on the window's light face.
    bool painted(const Caption& caption) const {
        return display.showsBlackOnLight(window, caption.left, caption.top, caption.width,
                                         caption.height);
    }
    // The focus frame: dark marks along the top and the right edge of the caption, where its
    // text never reaches.
    bool framed(const Caption& caption) const {
        return display.showsBlackOnLight(window, caption.left, caption.top, caption.width, 1) &&
               display.showsBlackOnLight(window, caption.left + caption.width - 1, caption.top, 1,
                                         caption.height);
    }
    void expectBoxAndAnswerIt(const std::string& title) {
        const std::string box = display.waitForWindow(title);
        display.xdotool({"windowfocus", "--sync", box});
        display.xdotool({"key", "Return"});
        EXPECT_TRUE(display.waitUntilGone(title)) << "\"" << title << "\" is still open";
    }
    void saveScreenshot(const std::string& name) const {
        std::filesystem::create_directories(TRELVO_ARTIFACTS_DIR);
        display.screenshot(window, std::string(TRELVO_ARTIFACTS_DIR) + "/" + name);
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
};

TEST_F(KeyboardCommands, TabReachesTheCaptionsWhichShowTheFocusAndStartOnReturnAndSpace) {
    EXPECT_FALSE(framed(kInfo)) << "a caption without the focus shows no frame";
    pressTabs(kTabsToInfo);
    ASSERT_TRUE(waitUntil([&] { return framed(kInfo); })) << "\"Info\" shows no focus";
    EXPECT_FALSE(framed(kHilfe));
    saveScreenshot("focus-caption.png");

    press("Return");
    expectBoxAndAnswerIt("INFO:");

    pressTabs(1);
    ASSERT_TRUE(waitUntil([&] { return framed(kHilfe) && !framed(kInfo); }))
        << "the focus did not move on to \"Hilfe\"";
    press("space");
    expectBoxAndAnswerIt("Hilfe");
}

TEST_F(KeyboardCommands, F1ShowsTheHelpFromAnyControl) {
    press("F1");  // the source field has the focus
    expectBoxAndAnswerIt("Hilfe");
    pressTabs(kTabsToInfo);
    ASSERT_TRUE(waitUntil([&] { return framed(kInfo); }));
    press("F1");
    expectBoxAndAnswerIt("Hilfe");
}

}  // namespace
}  // namespace trelvo
