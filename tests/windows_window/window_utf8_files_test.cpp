// The window of the real trelvo.exe with an editor map and settings that Notepad saved in UTF-8,
// with the byte-order mark or without: an editor in a folder with an umlaut opens the source,
// and closing the window stores the settings in the form they were read in, a character that
// the code page lacks included.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_platform/services_test_files.h"
#include "tests/windows_window/running_program.h"
#include "tests/windows_window/window_fixture.h"

namespace trelvo {
namespace {

using testing::controlOf;
using testing::RunningProgram;
using testing::waitFor;

class Utf8FilesInTheWindow : public ::testing::TestWithParam<bool> {
  protected:
    // The file as Notepad saves UTF-8 text, with the mark when the test asks for it.
    std::string saved(const std::string& text) const {
        const std::string mark = GetParam() ? "\xEF\xBB\xBF" : "";
        return mark + text;
    }
    std::wstring path(const std::wstring& name) const { return (folder.path() / name).wstring(); }

    testing::TempFolder folder;
};

TEST_P(Utf8FilesInTheWindow, AnEditorUnderAnUmlautOpensTheSourceAndTheSettingsKeepTheirForm) {
    const std::string folderName = narrow(folder.path().wstring());
    std::filesystem::create_directory(folder.path() / L"\u00DC-Edit");
    // The editor writes down the file it was given.
    ASSERT_TRUE(
        testing::writeWholeFile(path(L"\u00DC-Edit\\edit.cmd"),
                                "@echo off\r\necho %1>\"%~dp0record.part\"\r\n"
                                "move /y \"%~dp0record.part\" \"%~dp0record.txt\" >nul\r\n"));
    ASSERT_TRUE(testing::writeWholeFile(
        path(L"editor.ini"), saved("txt;" + folderName + "\\\xC3\x9C-Edit\\edit.cmd\r\n")));
    ASSERT_TRUE(testing::writeWholeFile(
        path(L"trelvo.ini"),
        saved("suchen=K\xC3\xA4se\r\nersetzen=\r\nbest\xC3\xA4tigung=1\r\nletzterpfad=c:\r\n")));
    ASSERT_TRUE(testing::writeWholeFile(path(L"brief.txt"), "Haus"));

    RunningProgram program(folder, L"-q \"" + path(L"brief.txt") + L"\"");
    HWND window = program.mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(testing::windowTextUtf8(controlOf(window, "TextSuch")), "K\xC3\xA4se");

    HWND edit = controlOf(window, "CommandEdit1");
    ASSERT_TRUE(PostMessageW(window, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(edit), BN_CLICKED),
                             reinterpret_cast<LPARAM>(edit)));
    const std::wstring record = path(L"\u00DC-Edit\\record.txt");
    ASSERT_TRUE(waitFor([&] { return testing::readWholeFile(record).has_value(); }))
        << "the editor was not started";
    const std::string source = narrow(path(L"brief.txt"));
    EXPECT_EQ(testing::readWholeFile(record), "\"" + source + "\"\r\n");

    SendMessageW(controlOf(window, "TextSuch"), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(L"\u0142aska"));
    ASSERT_TRUE(PostMessageW(window, WM_CLOSE, 0, 0));
    EXPECT_EQ(program.exitStatus(), 0u) << "no box about a value that was not stored";
    EXPECT_EQ(testing::readWholeFile(path(L"trelvo.ini")),
              saved("suchen=\xC5\x82"
                    "aska\r\nersetzen=\r\nbest\xC3\xA4tigung=1\r\nletzterpfad=" +
                    folderName + "\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Forms, Utf8FilesInTheWindow, ::testing::Bool(), [](const auto& info) {
    return info.param ? "Utf8WithMark" : "Utf8WithoutMark";
});

}  // namespace
}  // namespace trelvo
