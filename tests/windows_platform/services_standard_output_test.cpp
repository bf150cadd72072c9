// Standard output of the information answers where nobody sees a box: the whole text, or the
// reason why it could not be written.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/windows/windows_error_reason.h"
#include "platform/windows/windows_standard_output.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

class WindowsStandardOutputTest : public ::testing::Test {
  protected:
    HANDLE open(const std::wstring& name, DWORD access) {
        const std::wstring path = (folder.path() / name).wstring();
        const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_ALWAYS, 0, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << narrowed(name);
        handles.push_back(file);
        return file;
    }
    std::optional<std::string> read(const std::wstring& name) {
        return testing::readWholeFile((folder.path() / name).wstring());
    }
    static std::string narrowed(const std::wstring& name) { return {name.begin(), name.end()}; }
    ~WindowsStandardOutputTest() override {
        for (const HANDLE handle : handles) {
            CloseHandle(handle);
        }
    }

    testing::TempFolder folder;
    std::vector<HANDLE> handles;
};

TEST_F(WindowsStandardOutputTest, WritesTheWholeTextAsTheUtf8ItIs) {
    WindowsStandardOutput output(open(L"ausgabe.txt", GENERIC_WRITE), nullptr);
    const std::string text = std::string(70000, 'x') + "K\xC3\xA4se\n";
    EXPECT_EQ(output.writeWhole(text), std::nullopt);
    EXPECT_EQ(read(L"ausgabe.txt"), text);
}

TEST_F(WindowsStandardOutputTest, AFailedWriteGivesItsReason) {
    open(L"lesen.txt", GENERIC_WRITE);
    WindowsStandardOutput readOnly(open(L"lesen.txt", GENERIC_READ), nullptr);
    EXPECT_EQ(readOnly.writeWhole("trelvo 2.0.3\n"), germanWin32ErrorReason(ERROR_ACCESS_DENIED));

    for (const HANDLE none : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        EXPECT_EQ(WindowsStandardOutput(none, nullptr).writeWhole("trelvo 2.0.3\n"),
                  "Das Programm hat keine Standardausgabe");
    }
}

TEST_F(WindowsStandardOutputTest, TellsOnItsStandardError) {
    WindowsStandardOutput output(nullptr, open(L"fehler.txt", GENERIC_WRITE));
    output.writeToStandardError("trelvo: Fehler beim Schreiben der Hilfe\n");
    EXPECT_EQ(read(L"fehler.txt"), "trelvo: Fehler beim Schreiben der Hilfe\n");
}

}  // namespace
}  // namespace trelvo
