/*
 * Checks how an executable's path is split into folder and name, and that the program information
 * comes from /proc/self/exe rather than from argv.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/posix/posix_program_info.h"

namespace trelvo {
namespace {

TEST(SplitExecutablePath, FolderWithoutSeparatorAndNameWithoutExtension) {
    struct Case {
        std::string path;
        std::string folder;
        std::string name;
    };
    // Only the ending ".exe" goes, so "trelvo.2.exe" keeps ".2"; a dot in a folder's name or at
    // the start of the file name cuts nothing. Directly under the root the folder is empty, so
    // that adding a separator and the name gives the path again.
    const Case cases[] = {
        {"/opt/tools/trelvo", "/opt/tools", "trelvo"},
        {"/opt/tools/trelvo.exe", "/opt/tools", "trelvo"},
        {"/opt/tools.d/trelvo", "/opt/tools.d", "trelvo"},
        {"/opt/trelvo.2.exe", "/opt", "trelvo.2"},
        {"/opt/.trelvo", "/opt", ".trelvo"},
        {"/trelvo", "", "trelvo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const ExecutableName parts = splitExecutablePath(c.path);
        EXPECT_EQ(parts.folder, c.folder);
        EXPECT_EQ(parts.name, c.name);
    }
}

TEST(PosixProgramInfo, FindsTheRealExecutableWhateverArgvSays) {
    char name[] = "some/other/name.exe";
    char* argv[] = {name, nullptr};
    const ProgramInfo info = posixProgramInfo(1, argv, 2, 0, 3, "-h \"1\"");

    char exe[4096];
    // readlink() adds no terminating NUL, so the string below is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe);
    ASSERT_GT(length, 0);
    EXPECT_EQ(info.file("platform_tests"), std::string(exe, static_cast<std::size_t>(length)));
    EXPECT_EQ(info.name, "platform_tests");
    EXPECT_EQ(info.separator, '/');
    EXPECT_EQ(info.major, 2);
    EXPECT_EQ(info.revision, 3);
    EXPECT_EQ(info.commandLine, "-h \"1\"");
}

}  // namespace
}  // namespace trelvo
