#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/windows/file_system/folder_access.h"
#include "platform/windows/user_folder.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

TEST(ProgramFilesFolder, AWritableProgramFolderKeepsTheFilesBesideTheProgram) {
    testing::TempFolder portable;
    std::string warnings;
    const std::string folder = portable.path().string();
    EXPECT_EQ(windowsProgramFilesFolder(folder, {}, warnings), folder);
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
    EXPECT_EQ(windowsProgramFilesFolder("C:\\gibt es nicht\\trelvo", {}, warnings), user);
    EXPECT_EQ(warnings, "");
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(user)));
    EXPECT_EQ(windowsProgramFilesFolder("C:\\gibt es nicht\\trelvo", {}, warnings), user)
        << "an existing user folder is used as it is";
    EXPECT_EQ(warnings, "");
}

// A folder the administrator chose for the installer (INSTALLFOLDER="C:\Werkzeuge\trelvo\"),
// which the package records in the registry: the copy there is an installed one, the same
// program anywhere else stays portable. The folder here may be written, as an administrator's
// may.
TEST(ProgramFilesFolder, TheFolderTheInstallerRecordedKeepsTheFilesInTheUsersFolder) {
    const testing::TempFolder chosen;
    const std::string folder = chosen.path().string();
    const std::string parent = chosen.path().parent_path().string();
    const std::string shortName = win_files::shortPathOf(folder);
    ASSERT_FALSE(shortName.empty());
    const std::string user = windowsUserProgramFolder();
    const auto changed = [&](auto change) {
        std::string name = folder;
        std::transform(name.begin(), name.end(), name.begin(), change);
        return name;
    };
    const std::string upperCase = changed([](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
    const std::string slashes = changed([](char c) { return c == '\\' ? '/' : c; });
    ASSERT_NE(upperCase, folder);
    struct Case {
        const char* name;
        std::vector<std::string> installFolders;
        std::string expected;
    };
    const Case cases[] = {
        {"as the installer writes it", {folder + "\\"}, user},
        {"in another letter case", {upperCase + "\\"}, user},
        {"by its short name", {shortName + "\\"}, user},
        {"with slashes", {slashes + "/"}, user},
        {"named by one of the two views", {parent + "\\", folder}, user},
        {"the folder above it", {parent + "\\"}, folder},
        {"a name that only begins like it", {folder + "2\\"}, folder},
        {"an empty value", {""}, folder},
        {"not installed", {}, folder},
    };
    for (const Case& c : cases) {
        std::string warnings;
        EXPECT_EQ(windowsProgramFilesFolder(folder, c.installFolders, warnings), c.expected)
            << c.name;
        EXPECT_EQ(warnings, "") << c.name;
    }
    EXPECT_EQ(chosen.listing(), "") << "nothing written beside the installed program";
}

// The installed program's folder in C:\Program Files, made here; Wine lets root write it, as
// Windows lets an administrator.
class InProgramFiles : public ::testing::Test {
  protected:
    // Static and free of other members, so it can be called while the fixture's folder is being
    // initialised.
    static std::string programFiles() { return windowsProgramFilesRoot(); }

    testing::TempFolder installed{std::filesystem::path(programFiles())};
};

TEST_F(InProgramFiles, TheFolderIsFoundAsWindowsNamesIt) {
    ASSERT_FALSE(programFiles().empty());
    const std::string folder = installed.path().string();
    const std::string name = installed.path().filename().string();
    // The short name depends on what else lies in Program Files, so it is asked for and not
    // written out.
    const std::string shortName = win_files::shortPathOf(folder);
    ASSERT_FALSE(shortName.empty()) << "C:\\PROGRA~1\\TRELVO~1";
    const testing::TempFolder portable;
    struct Case {
        const char* name;
        std::string folder;
        bool expected;
    };
    // The (x86) row shares all the characters of the Program Files path, so a plain comparison of
    // beginnings would wrongly accept it; the match has to end at a separator.
    const Case cases[] = {
        {"the installed folder", folder, true},
        {"Program Files itself", programFiles(), true},
        {"in another letter case", R"(c:\program files\)" + name, true},
        {"by its short name", shortName, true},
        {"with a trailing separator", folder + "\\", true},
        {"a name that only begins like it", programFiles() + " (x86)\\trelvo", false},
        {"a portable copy", portable.path().string(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(liesInProgramFiles(c.folder), c.expected) << c.name << ": " << c.folder;
    }
}

TEST_F(InProgramFiles, KeepsTheFilesInTheUsersFolderThoughItCouldWriteItsOwn) {
    const std::string folder = installed.path().string();
    ASSERT_TRUE(win_files::mayCreateFilesIn(folder)) << "the case the rule is for";
    std::string warnings;
    EXPECT_EQ(windowsProgramFilesFolder(folder, {}, warnings), windowsUserProgramFolder());
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(installed.listing(), "");
}

}  // namespace
}  // namespace trelvo
