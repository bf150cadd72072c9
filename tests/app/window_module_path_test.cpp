/*
 * Checks which path windowModulePath returns for a program folder, a multiarch folder name and a
 * callback that tells whether a path exists. The callback's answers come from the test itself, not
 * from the disk, so installed and portable layouts can be tried without creating files.
 */
#include "app/linux/window_module_path.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace trelvo {
namespace {

struct PathCase {
    const char* name;
    const char* executableFolder;
    // The only paths the callback reports as present; when empty, the expected path is the one
    // returned although nothing was found.
    std::set<std::string> existing;
    const char* expected;
};

TEST(WindowModulePath, BesideThePortableProgramInTheLibraryFolderOfAnInstalledOne) {
    const std::string triplet = "x86_64-linux-gnu";
    // With nothing present, /usr/bin still gives the path under /usr/lib, while /home/a/bin gives
    // the one beside the program. For /bin the prefix is empty, so the result begins with /lib and
    // not //lib.
    const PathCase cases[] = {
        {"build tree", "/work/build/app", {}, "/work/build/app/trelvo-window.so"},
        {"portable copy",
         "/home/a/Werkzeuge",
         {"/home/a/Werkzeuge/trelvo-window.so"},
         "/home/a/Werkzeuge/trelvo-window.so"},
        {"installed",
         "/usr/bin",
         {"/usr/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
         "/usr/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
        {"both copied into /usr/bin",
         "/usr/bin",
         {"/usr/bin/trelvo-window.so"},
         "/usr/bin/trelvo-window.so"},
        {"installed, module missing",
         "/usr/bin",
         {},
         "/usr/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
        {"another prefix",
         "/opt/trelvo/bin",
         {"/opt/trelvo/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
         "/opt/trelvo/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
        {"a portable copy in a bin folder",
         "/home/a/bin",
         {"/home/a/bin/trelvo-window.so"},
         "/home/a/bin/trelvo-window.so"},
        {"a bin folder without a module", "/home/a/bin", {}, "/home/a/bin/trelvo-window.so"},
        {"a folder that only ends in bin", "/home/a/robin", {}, "/home/a/robin/trelvo-window.so"},
        {"the root folder's bin",
         "/bin",
         {"/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
         "/lib/x86_64-linux-gnu/trelvo/trelvo-window.so"},
    };
    for (const PathCase& c : cases) {
        // A mismatch doesn't end the loop, so the case name is needed to tell which row failed.
        EXPECT_EQ(
            windowModulePath(c.executableFolder, triplet,
                             [&](const std::string& path) { return c.existing.count(path) != 0; }),
            c.expected)
            << c.name;
    }
}

// An empty triplet must drop its whole path component, without leaving a double slash before
// trelvo.
TEST(WindowModulePath, WithoutAMultiarchFolderTheLibraryFolderIsLibTrelvo) {
    EXPECT_EQ(windowModulePath("/usr/bin", "", [](const std::string&) { return false; }),
              "/usr/lib/trelvo/trelvo-window.so");
}

}  // namespace
}  // namespace trelvo
