#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "platform/windows/user_folder.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

TEST(ProgramFilesFolder, AWritableProgramFolderKeepsTheFilesBesideTheProgram) {
    testing::TempFolder portable;
    std::string warnings;
    const std::string folder = portable.path().string();
    EXPECT_EQ(windowsProgramFilesFolder(folder, warnings), folder);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(portable.listing(), "") << "the probe that found it writable is gone";
}

// A folder that takes no new file (C:\Program Files for a user; here one that is not there at
// all, since Wine lets root write everywhere): the files go to %APPDATA%\trelvo, made on first use.
TEST(ProgramFilesFolder, AFolderThatTakesNoFileSendsThemToTheUsersFolder) {
    const std::string user = windowsUserProgramFolder();
    ASSERT_FALSE(user.empty());
    wchar_t appData[MAX_PATH];
    ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
    EXPECT_EQ(std::filesystem::path(user), std::filesystem::path(appData) / "trelvo");

    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(user), ignored);
    std::string warnings;
    EXPECT_EQ(windowsProgramFilesFolder("C:\\gibt es nicht\\trelvo", warnings), user);
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(user)));
    EXPECT_EQ(windowsProgramFilesFolder("C:\\gibt es nicht\\trelvo", warnings), user)
        << "an existing user folder is used as it is";
    EXPECT_EQ(warnings, "");
}

}  // namespace
}  // namespace trelvo
