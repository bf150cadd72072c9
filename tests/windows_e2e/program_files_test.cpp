// The real trelvo.exe as the installer puts it: in a folder of its own in C:\Program Files,
// which Wine (like Windows for an administrator) lets it write. Its files still go to the
// user's folder, so that an uninstall can remove the installed folder whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/windows/user_folder.h"
#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_e2e/built_executable.h"
#include "tests/windows_e2e/child_process.h"

namespace trelvo {
namespace {

using testing::builtExecutable;

namespace fs = std::filesystem;

// A search text that no other run has logged, so the record found is this run's.
std::string uniqueWord() {
    std::random_device seed;
    return "Programmordner" + std::to_string(seed() % 100000000);
}

TEST(InstalledInProgramFiles, RunsAReplaceAndKeepsItsFilesInTheUsersFolder) {
    const testing::TempFolder installed{fs::path(windowsProgramFilesRoot())};
    const fs::path exe = installed.path() / "trelvo.exe";
    fs::copy_file(builtExecutable(), exe);
    const testing::TempFolder documents;
    const std::string word = uniqueWord();
    documents.write("brief.txt", word + " und " + word + "\r\n");

    const std::wstring source = (documents.path() / "brief.txt").wstring();
    testing::ChildOptions options;
    options.answer = testing::pressOkOrNo;
    const testing::ChildRun run = testing::runChild(
        exe.wstring(),
        L"\"" + exe.wstring() + L"\" -h 1 -q \"" + source + L"\" -s " + widen(word) + L" -e Hof",
        options);
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.dialogs.empty()) << narrow(run.dialogs.front().text);
    EXPECT_EQ(documents.read("brief.txt"), "Hof und Hof\r\n");

    EXPECT_EQ(installed.listing(), "trelvo.exe") << "nothing written among the installed files";
    const fs::path user = fs::path(windowsUserProgramFolder());
    EXPECT_TRUE(fs::is_regular_file(user / "trelvo.ini"));
    EXPECT_TRUE(fs::is_regular_file(user / "editor.ini"));
    EXPECT_NE(testing::readFile((user / "trelvo.log").string())
                  .find("|" + word + "| wurde durch |Hof| 2 mal ersetzt\r\n"),
              std::string::npos)
        << "the run's record is in the user's log";
}

}  // namespace
}  // namespace trelvo
