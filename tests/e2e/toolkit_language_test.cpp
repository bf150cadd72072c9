// The texts that the toolkit draws itself follow the user's locale, the program's own stay
// German: the real program in its window on a private X server, under a German and an English
// locale.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/posix/program_copy.h"
#include "tests/support/posix/run_program.h"
#include "tests/support/posix/wait_until.h"
#include "tests/support/posix/xvfb_display.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using testing::waitUntil;

// The search box and the source's folder button, in pixels from the window's top left corner
// (the layout's twips divided by 15, a few pixels inside).
constexpr int kSearchLeft = 120 / 15 + 6;
constexpr int kSearchTop = 1440 / 15 + 6;
constexpr int kSearchWidth = 2295 / 15;
constexpr int kSearchHeight = 285 / 15;
constexpr int kOpenSourceLeft = 4560 / 15 + 6;
constexpr int kOpenSourceTop = 240 / 15 + 6;

struct LanguageCase {
    const char* name;
    const char* locale;
    // The context menu's "&Ausschneiden" has the mnemonic A; no English entry has one.
    bool keyACuts;
};

class ToolkitLanguage : public ::testing::TestWithParam<LanguageCase> {
  protected:
    ToolkitLanguage() { testing::copyProgramWithItsWindow(folder.path().string()); }
    void SetUp() override {
        if (display.name().empty() ||
            testing::runProgram("sh", {"-c", "command -v import"}).exitStatus != 0) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
        }
        // A locale the C library does not have leaves Qt in the plain C locale, where the X
        // window titles come out garbled and no window can be found by its title.
        if (!generated(GetParam().locale)) {
            GTEST_SKIP() << GetParam().locale
                         << " is not generated (scripts/install-deps.sh generates it)";
        }
    }
    // `locale -a` writes "de_DE.utf8" for "de_DE.UTF-8".
    static bool generated(std::string locale) {
        if (const std::size_t dot = locale.find(".UTF-8"); dot != std::string::npos) {
            locale.replace(dot, 6, ".utf8");
        }
        std::string listed = "\n";
        listed += testing::runProgram("locale", {"-a"}).standardOutput;
        return listed.find("\n" + locale + "\n") != std::string::npos;
    }

    // The locale comes from the environment alone: LANGUAGE, which would come first, is removed.
    void startUnder(const std::string& locale) {
        program = std::make_unique<testing::BackgroundProgram>(
            "env",
            std::vector<std::string>{"-u", "LANGUAGE", "-u", "LC_MESSAGES", "LANG=" + locale,
                                     "LC_ALL=" + locale, folder.file("trelvo")},
            display.name());
        window = display.waitForWindow("trelvo 2.0.3");
        std::tie(left, top) = display.windowOrigin(window);
    }
    void pointAt(int x, int y) { display.movePointer(left + x, top + y); }
    bool onlyTheWindowShown() const {
        const testing::ProgramRun shown = testing::runProgram(
            "xdotool", {"search", "--onlyvisible", "--class", "trelvo"}, display.name());
        return shown.standardOutput == window + "\n";
    }
    // Text in the search box shows black; the text cursor of an empty box does not count.
    bool searchBoxHoldsText() const {
        return display.showsBlackOnLight(window, kSearchLeft + 2, kSearchTop - 3, kSearchWidth - 11,
                                         kSearchHeight - 6) &&
               onlyTheWindowShown();
    }

    testing::TempFolder folder;
    testing::XvfbDisplay display;
    std::unique_ptr<testing::BackgroundProgram> program;
    std::string window;
    int left = 0;
    int top = 0;
};

TEST_P(ToolkitLanguage, TheTextBoxMenuFollowsTheLocaleTheProgramsTextsStayGerman) {
    startUnder(GetParam().locale);

    // The program's own file dialog is "Öffnen" under every locale.
    display.xdotool({"windowfocus", "--sync", window});
    pointAt(kOpenSourceLeft, kOpenSourceTop);
    display.xdotool({"click", "1"});
    const std::string dialog = display.waitForWindow("Öffnen");
    display.xdotool({"windowfocus", "--sync", dialog});
    display.xdotool({"key", "Escape"});
    ASSERT_TRUE(display.waitUntilGone("Öffnen"));

    display.xdotool({"windowfocus", "--sync", window});
    pointAt(kSearchLeft, kSearchTop);
    display.xdotool({"click", "1"});
    display.xdotool({"type", "--delay", "20", "Milch"});
    ASSERT_TRUE(waitUntil([&] { return searchBoxHoldsText(); })) << "\"Milch\" was lost";
    display.xdotool({"key", "ctrl+a"});
    display.xdotool({"click", "3"});
    ASSERT_TRUE(waitUntil([&] { return !onlyTheWindowShown(); })) << "no context menu";
    // The menu takes both keys in their order: once it has gone, A has done what it does.
    display.xdotool({"key", "--delay", "50", "a", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return onlyTheWindowShown(); })) << "the menu stays open";

    EXPECT_EQ(searchBoxHoldsText(), !GetParam().keyACuts)
        << (GetParam().keyACuts ? "A did not cut: the menu is not German"
                                : "A cut the text: the menu is not English");
}

INSTANTIATE_TEST_SUITE_P(Locales, ToolkitLanguage,
                         ::testing::Values(LanguageCase{"German", "de_DE.UTF-8", true},
                                           LanguageCase{"English", "en_US.UTF-8", false},
                                           LanguageCase{"CWithUtf8", "C.UTF-8", false}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trelvo
