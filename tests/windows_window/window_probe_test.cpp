// The probe: the program runs in a process of its own, as a user starts it, and this test finds
// its window by the caption and reads it back, types into it and answers its boxes, like a user
// at the desktop would. Wine's virtual desktop keeps the keyboard focus with its windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_window/running_program.h"
#include "tests/windows_window/window_fixture.h"
#include "ui/layout/control_table.h"
#include "ui/win32/win32_layout.h"

namespace trelvo {
namespace {

using testing::className;
using testing::controlOf;
using testing::focusOf;
using testing::placeInParent;
using testing::readFile;
using testing::RunningProgram;
using testing::TempFolder;
using testing::waitFor;
using testing::windowText;
using testing::xdotool;

std::wstring expectedText(const ControlSpec& spec) {
    switch (spec.kind) {
        case ControlKind::Label:
        case ControlKind::ClickableLabel:
        case ControlKind::Button:
        case ControlKind::CheckBox:
            return widen(spec.caption);
        default:
            return L"";
    }
}

const wchar_t* expectedClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
        case ControlKind::ClickableLabel:
            return L"Static";
        case ControlKind::TextBox:
        case ControlKind::GreyTextBox:
            return L"Edit";
        default:
            return L"Button";
    }
}

TEST(Win32WindowProbe, ReadsEveryControlBackAsTheTableHasIt) {
    TempFolder folder;
    RunningProgram program(folder);
    HWND window = program.mainWindow();
    ASSERT_NE(window, nullptr) << "no window with the caption \"trelvo 2.0.3\"";
    ASSERT_EQ(GetDpiForWindow(window), 96u) << "the table's pixels hold at 96 dpi";

    for (const ControlSpec& spec : windowControls()) {
        SCOPED_TRACE(spec.name);
        HWND control = controlOf(window, spec.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(className(control), expectedClass(spec.kind));
        EXPECT_EQ(windowText(control), expectedText(spec));
        const RECT place = placeInParent(control);
        const RECT expected = controlRect(spec, 96);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        EXPECT_EQ(place.right, expected.right);
        EXPECT_EQ(place.bottom, expected.bottom);
        EXPECT_TRUE(IsWindowVisible(control));
    }
    EXPECT_EQ(SendMessageW(controlOf(window, "Check1"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(controlOf(window, "CommandExecute")));
    // The picture buttons show pictures: Wine keeps an icon's bits with the process that made
    // it, so another process sees only that there is one (and not the window's own icon at all);
    // their sizes are tested in the window's own process.
    for (const char* button : {"Commandopen1", "Commandopen2", "CommandEdit1", "CommandEdit2"}) {
        EXPECT_NE(SendMessageW(controlOf(window, button), BM_GETIMAGE, IMAGE_ICON, 0), 0) << button;
    }

    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 354);
    EXPECT_EQ(client.bottom, 193);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    RECT frame, desktop;
    GetWindowRect(window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    EXPECT_LE(std::abs((frame.left + frame.right) - (desktop.left + desktop.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (desktop.top + desktop.bottom)), 1);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitStatus(), 0u);
}

TEST(Win32WindowProbe, TypedRunReplacesInPlaceAndClosingWritesTheSettings) {
    TempFolder folder;
    folder.write("text.txt", "Der alte Hut\r\nHutablage\r\n");
    RunningProgram program(folder);
    HWND window = program.mainWindow();
    ASSERT_NE(window, nullptr);
    const auto controlHasFocus = [&](const char* name) {
        return waitFor([&] { return focusOf(window) == controlOf(window, name); });
    };
    const auto typeInto = [&](const char* name, const std::wstring& text) {
        xdotool(L"type --delay 20 \"" + text + L"\"");
        EXPECT_TRUE(waitFor([&] { return windowText(controlOf(window, name)) == text; }))
            << name << " holds \"" << narrow(windowText(controlOf(window, name))) << "\"";
    };
    const auto tabTo = [&](const char* name) {
        xdotool(L"key Tab");
        EXPECT_TRUE(controlHasFocus(name)) << "Tab goes on to " << name;
    };
    ASSERT_TRUE(std::filesystem::exists(L"Z:\\usr\\bin\\xdotool"))
        << "the typed run needs xdotool (scripts/test-windows.sh installs it)";
    ASSERT_TRUE(controlHasFocus("TextQuell")) << "the source field has the focus first";

    // The full name, as the open dialog gives it. Only characters of the display's keymap: one
    // that xdotool has to map to a spare key first (an umlaut on Xvfb's US keymap) gets lost on
    // a busy machine; typed umlauts reach the engine in code page 1252 in the window's own
    // tests.
    const std::wstring source = widen(folder.file("text.txt"));
    typeInto("TextQuell", source);
    tabTo("Commandopen1");
    tabTo("TextZiel");
    typeInto("TextZiel", source);
    tabTo("Commandopen2");
    tabTo("TextSuch");
    typeInto("TextSuch", L"Hut");
    tabTo("TextErsetz");
    typeInto("TextErsetz", L"Brot");

    HWND execute = controlOf(window, "CommandExecute");
    ASSERT_TRUE(waitFor([&] { return IsWindowEnabled(execute) != FALSE; }))
        << "the timer enables Execute once both file fields are filled";
    tabTo("CommandExecute");
    xdotool(L"key space");

    HWND done = program.box(L"fertig...");
    ASSERT_NE(done, nullptr) << "the result box";
    const std::wstring result = windowText(GetDlgItem(done, 0xFFFF));
    EXPECT_NE(result.find(L"|Hut| wurde durch |Brot| 2 mal  ersetzt."), std::wstring::npos);
    xdotool(L"key Return");
    HWND question = program.box(L"Warnung");
    ASSERT_NE(question, nullptr) << "the question whether the source is overwritten";
    EXPECT_EQ(windowText(GetDlgItem(question, 0xFFFF)),
              L"Soll Die Datei " + source + L" Überschrieben werden?");
    xdotool(L"key Return");  // "Ja", the first button
    ASSERT_TRUE(waitFor([&] { return windowText(controlOf(window, "TextStatus")) == L"Fertig"; }));
    EXPECT_EQ(readFile(folder.file("text.txt")), "Der alte Brot\r\nBrotablage\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "text.txt.tmp"));

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.exitStatus(), 0u);
    EXPECT_EQ(readFile(folder.file("trelvo.ini")),
              "suchen=Hut\r\nersetzen=Brot\r\nbest\xe4tigung=1\r\nletzterpfad=" +
                  folder.path().string() + "\r\n");
}

TEST(Win32WindowProbe, CommandLineModeRunsAtOnceAndEndsWithTheExitStatus) {
    TempFolder folder;
    folder.write("a.txt", "alt und alt");
    RunningProgram program(folder, L"-q \"a.txt\" -z \"b.txt\" -s \"alt\" -e \"neu\" -h \"1\"");
    EXPECT_EQ(program.exitStatus(), 0u);
    EXPECT_EQ(readFile(folder.file("b.txt")), "neu und neu");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "trelvo.ini.part"));
}

}  // namespace
}  // namespace trelvo
