// The running program from the keyboard alone: keys from the X server's side (xdotool), as a
// user without a mouse presses them, and the focus and the boxes read back from outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_window/running_program.h"
#include "tests/windows_window/window_fixture.h"
#include "ui/commands/window_commands.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

using testing::controlOf;
using testing::focusOf;
using testing::RunningProgram;
using testing::TempFolder;
using testing::waitFor;
using testing::windowText;
using testing::xdotool;

class Win32WindowKeyboard : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(L"Z:\\usr\\bin\\xdotool"))
            << "the keys come from xdotool (scripts/test-windows.sh installs it)";
        window = program.mainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(hasFocus("TextQuell")) << "the source field has the focus first";
    }
    void TearDown() override {
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.exitStatus(), 0u);
    }

    bool hasFocus(const char* name) {
        return waitFor([&] { return focusOf(window) == controlOf(window, name); });
    }
    void press(const std::wstring& key, const char* focusAfter) {
        xdotool(L"key " + key);
        EXPECT_TRUE(hasFocus(focusAfter)) << narrow(key) << " moves the focus to " << focusAfter;
    }
    // The box with this title comes up, with the keyboard's focus, and Return closes it; the
    // focus goes back to where it was.
    void answerBox(const std::wstring& title, const std::wstring& firstLine,
                   const char* focusAfter) {
        answerBoxWhere(title, focusAfter, [&](const std::wstring& shown) {
            EXPECT_EQ(shown.rfind(firstLine, 0), 0u) << narrow(shown);
        });
    }
    void answerBoxShowing(const std::wstring& title, const std::wstring& text,
                          const char* focusAfter) {
        answerBoxWhere(title, focusAfter,
                       [&](const std::wstring& shown) { EXPECT_EQ(shown, text); });
    }
    template <typename CheckText>
    void answerBoxWhere(const std::wstring& title, const char* focusAfter, CheckText checkText) {
        HWND box = program.box(title);
        ASSERT_NE(box, nullptr) << "the box \"" << narrow(title) << "\"";
        checkText(windowText(GetDlgItem(box, 0xFFFF)));
        ASSERT_TRUE(waitFor([&] {
            HWND focus = focusOf(box);
            return focus != nullptr && IsChild(box, focus);
        })) << "the box's button takes the keys";
        xdotool(L"key Return");
        ASSERT_TRUE(waitFor([&] { return !IsWindow(box); })) << "Return closes the box";
        EXPECT_TRUE(hasFocus(focusAfter)) << "the focus comes back to " << focusAfter;
    }

    TempFolder folder;
    RunningProgram program{folder};
    HWND window = nullptr;
};

TEST_F(Win32WindowKeyboard, TabReachesTheCaptionsAfterTheOtherControlsAndComesRoundAgain) {
    // Execute is disabled: both file fields are empty.
    const std::vector<const char*> order{
        "Commandopen1", "TextZiel",      "Commandopen2", "TextSuch", "TextErsetz",
        "TextStatus",   "CommandEdit1",  "CommandEdit2", "Check1",   "TextStartzeit",
        "TextEndzeit",  "CommandChange", "Label12",      "Label11",  "Label5",
        "Label7",       "Label6",        "TextQuell"};
    for (const char* next : order) {
        press(L"Tab", next);
    }
    press(L"shift+Tab", "Label6");
}

// The boxes show their whole texts as the commands make them, every line break as CR LF.
TEST_F(Win32WindowKeyboard, TheHelpAndTheInfoBoxShowTheirWholeTexts) {
    ProgramInfo version;
    version.major = 2;
    version.minor = 0;
    version.revision = 3;
    xdotool(L"key F1");
    answerBoxShowing(L"Hilfe", messageBoxText(helpText()), "TextQuell");
    press(L"shift+Tab", "Label6");
    press(L"shift+Tab", "Label7");
    press(L"shift+Tab", "Label5");
    xdotool(L"key Return");
    answerBoxShowing(L"INFO:", messageBoxText(infoText(version)), "Label5");
}

TEST_F(Win32WindowKeyboard, ReturnAndSpaceOnACaptionAndF1AnywhereCarryOutTheCommands) {
    xdotool(L"key F1");
    answerBox(L"Hilfe", L"Angabe von Steuerzeichen:", "TextQuell");

    press(L"shift+Tab", "Label6");
    press(L"shift+Tab", "Label7");
    press(L"shift+Tab", "Label5");
    xdotool(L"key Return");
    answerBox(L"INFO:", L"Trelvo V 2.0.3", "Label5");
    xdotool(L"key space");
    answerBox(L"INFO:", L"Trelvo V 2.0.3", "Label5");

    press(L"Tab", "Label7");
    xdotool(L"key space");
    answerBox(L"Hilfe", L"Angabe von Steuerzeichen:", "Label7");
    // F1 on a caption that is not "Hilfe" shows the help all the same.
    press(L"shift+Tab", "Label5");
    xdotool(L"key F1");
    answerBox(L"Hilfe", L"Angabe von Steuerzeichen:", "Label5");
}

}  // namespace
}  // namespace trelvo
