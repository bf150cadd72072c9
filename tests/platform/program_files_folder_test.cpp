/*
 * Checks the rules that decide where the program keeps its own files. programFilesFolder chooses
 * between the program's folder and the user's folder, userProgramFolder works out the latter from
 * the XDG values, and the other functions compare folder names. The tests pass plain values and
 * set up no folders or environment variables, so Windows paths can be checked on any platform.
 */
#include <gtest/gtest.h>

#include "platform/shared/program_files_folder.h"
#include "platform/xdg/user_folder.h"

namespace trelvo {
namespace {

TEST(ProgramFilesFolder, BesideTheProgramWhileItsFolderIsWritable) {
    struct Case {
        const char* name;
        bool writable;
        const char* userFolder;
        const char* expected;
    };
    // A writable program folder wins even if a user folder is known. Without write access the user
    // folder is taken, unless it is empty; then the program's folder is the only answer left.
    const Case cases[] = {
        {"portable copy", true, "/home/anna/.config/trelvo", "/opt/tools"},
        {"installed program", false, "/home/anna/.config/trelvo", "/home/anna/.config/trelvo"},
        {"no user folder known", false, "", "/opt/tools"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(programFilesFolder("/opt/tools", c.writable, c.userFolder), c.expected) << c.name;
    }
}

// The Program Files rule: the Windows adapter compares the program's folder with
// "C:\Program Files" in one letter case; what lies within it keeps its files in the user's folder.
TEST(WithinFolder, OnlyTheFolderItselfAndTheFoldersBelowIt) {
    struct Case {
        const char* name;
        const char* folder;
        const char* root;
        bool expected;
    };
    // A match has to end at a separator: "C:\PROGRAM FILES (X86)\TRELVO" begins with the text of
    // the root, but a space follows it, so it lies beside the root. A root such as "C:\" brings
    // its own separator and needs no second one. An empty root would be the beginning of every
    // name and therefore gives false.
    const Case cases[] = {
        {"installed folder", R"(C:\PROGRAM FILES\TRELVO)", R"(C:\PROGRAM FILES)", true},
        {"the root itself", R"(C:\PROGRAM FILES)", R"(C:\PROGRAM FILES)", true},
        {"deeper", R"(C:\PROGRAM FILES\TOOLS\TRELVO)", R"(C:\PROGRAM FILES)", true},
        {"root with a separator", R"(C:\PROGRAM FILES\TRELVO)", R"(C:\PROGRAM FILES\)", true},
        {"folder with a separator", R"(C:\PROGRAM FILES\TRELVO\)", R"(C:\PROGRAM FILES)", true},
        {"slashes", "C:/PROGRAM FILES/TRELVO", R"(C:\PROGRAM FILES)", true},
        {"drive root", R"(C:\TRELVO)", R"(C:\)", true},
        {"a longer name beside it", R"(C:\PROGRAM FILES (X86)\TRELVO)", R"(C:\PROGRAM FILES)",
         false},
        {"the folder above", R"(C:\)", R"(C:\PROGRAM FILES)", false},
        {"another drive", R"(D:\PROGRAM FILES\TRELVO)", R"(C:\PROGRAM FILES)", false},
        {"a portable copy", R"(E:\STICK\TRELVO)", R"(C:\PROGRAM FILES)", false},
        {"no root known", R"(C:\PROGRAM FILES\TRELVO)", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isWithinFolder(c.folder, c.root), c.expected) << c.name;
    }
}

// The folder the Windows installer recorded ("C:\WERKZEUGE\TRELVO\", made comparable by the
// adapter) against the folder of the running program.
TEST(SameFolder, TrailingSeparatorsAndEitherSeparatorOnly) {
    struct Case {
        const char* name;
        const char* folder;
        const char* other;
        bool expected;
    };
    // Separators at the end do not count, so "D:\" equals "D:". Two empty names are equal as text
    // but name no folder, which is why the last row expects false.
    const Case cases[] = {
        {"as the installer records it", R"(C:\WERKZEUGE\TRELVO)", R"(C:\WERKZEUGE\TRELVO\)", true},
        {"the same name", R"(C:\WERKZEUGE\TRELVO)", R"(C:\WERKZEUGE\TRELVO)", true},
        {"slashes", "C:/WERKZEUGE/TRELVO/", R"(C:\WERKZEUGE\TRELVO)", true},
        {"a drive root", R"(D:\)", "D:", true},
        {"the folder above", R"(C:\WERKZEUGE)", R"(C:\WERKZEUGE\TRELVO\)", false},
        {"a folder below", R"(C:\WERKZEUGE\TRELVO\ALT)", R"(C:\WERKZEUGE\TRELVO\)", false},
        {"a longer name", R"(C:\WERKZEUGE\TRELVO2)", R"(C:\WERKZEUGE\TRELVO\)", false},
        {"no folder recorded", R"(C:\WERKZEUGE\TRELVO)", "", false},
        {"nothing at all", "", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSameFolder(c.folder, c.other), c.expected) << c.name;
    }
}

TEST(UserProgramFolder, FollowsTheXdgRules) {
    using Value = std::optional<std::string>;
    struct Case {
        const char* name;
        Value configHome;
        Value home;
        std::string expected;
    };
    // The first value counts only if it is set, not empty and absolute; otherwise .config below
    // the home folder is used. The joining slash is not doubled, so "/home/anna/" and "/" give
    // "/home/anna/.config/trelvo" and "/.config/trelvo". With neither value the result is empty,
    // which programFilesFolder takes as no user folder.
    const Case cases[] = {
        {"XDG_CONFIG_HOME", "/srv/konfig", "/home/anna", "/srv/konfig/trelvo"},
        {"unset: ~/.config", std::nullopt, "/home/anna", "/home/anna/.config/trelvo"},
        {"empty: ~/.config", "", "/home/anna", "/home/anna/.config/trelvo"},
        {"relative: ~/.config", "konfig", "/home/anna", "/home/anna/.config/trelvo"},
        {"home with a trailing slash", std::nullopt, "/home/anna/", "/home/anna/.config/trelvo"},
        {"root's home", std::nullopt, "/", "/.config/trelvo"},
        {"nothing known", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userProgramFolder(c.configHome, c.home), c.expected) << c.name;
    }
}

TEST(SystemProgramFolder, OnlyTheFoldersAPackageInstallsInto) {
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin", "/sbin", "/usr/sbin"}) {
        EXPECT_TRUE(isSystemProgramFolder(folder)) << folder;
    }
    // Only the listed folders themselves count: "/usr/bin/tools" lies below one of them and "/usr"
    // above, and both are refused.
    for (const char* folder : {"/opt/trelvo", "/home/anna/bin", "/usr/bin/tools", "/usr", ""}) {
        EXPECT_FALSE(isSystemProgramFolder(folder)) << folder;
    }
}

}  // namespace
}  // namespace trelvo
