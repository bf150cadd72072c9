/*
 * Checks how path names of many forms and lengths are turned into names for Windows calls and
 * back, and that file operations work with the results. Most tests are tables over single
 * functions, covering the long-path prefix, the split into folder and name, the resolving against
 * a current folder and the names that Wine's ReplaceFileW is given. The fixture at the end makes
 * real folders of growing length and sends a file through writing, reading, replacing, appending
 * and comparing in each.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/file_system/replace_file_names.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/system_path.h"
#include "tests/support/current_folder.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using testing::WritableTempFolder;

TEST(SystemPath, OnlyLongNamesGetThePrefixThatLiftsTheLimit) {
    // 253 characters; with "\x.txt" the path has 259, which the terminating null brings to 260.
    // The table expects the prefix already at that length.
    const std::string longFolder = "C:\\" + std::string(250, 'a');
    struct Case {
        const char* name;
        std::string path;
        std::wstring systemName;
    };
    // After the prefix Windows no longer interprets slashes or dots, so a long name must have them
    // resolved first. Short names pass through exactly as given, and a name that has the prefix
    // does not get a second one.
    const Case cases[] = {
        {"short absolute", "C:\\a\\b.txt", L"C:\\a\\b.txt"},
        {"short relative with slashes", "a/../b.txt", L"a/../b.txt"},
        {"device", "NUL", L"NUL"},
        {"already prefixed", "\\\\?\\C:\\" + std::string(300, 'b'),
         L"\\\\?\\C:\\" + std::wstring(300, L'b')},
        {"long absolute", longFolder + "\\x.txt", L"\\\\?\\" + widen(longFolder) + L"\\x.txt"},
        {"long with slashes and dots", longFolder + "/sub/../x.txt",
         L"\\\\?\\" + widen(longFolder) + L"\\x.txt"},
        {"long network path", "\\\\server\\share\\" + std::string(250, 'c'),
         L"\\\\?\\UNC\\server\\share\\" + std::wstring(250, L'c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(win_files::systemPath(c.path), c.systemName);
    }
}

// For a network path the prefix is more than a piece to cut off: "\\?\UNC\" has to become "\\"
// again.
TEST(SystemPath, FinalPathsAreShownWithoutThePrefix) {
    EXPECT_EQ(win_files::displayPath(L"\\\\?\\C:\\a\\b.txt"), "C:\\a\\b.txt");
    EXPECT_EQ(win_files::displayPath(L"\\\\?\\UNC\\server\\share\\b.txt"),
              "\\\\server\\share\\b.txt");
    EXPECT_EQ(win_files::displayPath(L"C:\\a"), "C:\\a");
}

// The folder part keeps its separator, or the colon of "C:b.txt", so folder and name joined give
// back the path unchanged.
TEST(SystemPath, FolderAndNameSplitAtEitherSeparator) {
    struct Case {
        std::string path;
        std::string folder;
        std::string name;
    };
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\", "b.txt"},
        {"C:/a/b.txt", "C:/a/", "b.txt"},
        {"C:\\b.txt", "C:\\", "b.txt"},
        {"C:b.txt", "C:", "b.txt"},
        {"b.txt", "", "b.txt"},
        {"\\\\server\\share\\b", "\\\\server\\share\\", "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win_files::folderPrefixOf(c.path), c.folder) << c.path;
        EXPECT_EQ(win_files::fileNameOf(c.path), c.name) << c.path;
    }
}

// The names a user may give as the source, made absolute for the folder that the settings keep.
TEST(AbsolutePath, OnlyNamesThatDependOnACurrentFolderAreResolved) {
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.path() / "Texte");
    // Declared after `folder` and so destroyed before it; Windows does not delete a folder that is
    // the current one of a process.
    const testing::InCurrentFolder inFolder(folder.path() / "Texte");
    const std::string here = narrow(std::filesystem::current_path().wstring());
    const std::string above = here.substr(0, here.rfind('\\'));
    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    struct Case {
        const char* name;
        std::string path;
        std::string absolute;
    };
    // A path with a drive and a root is returned untouched, even with dots in it, while a resolved
    // one comes back with dots and slashes cleaned up. The drive case builds a name such as
    // "C:brief.txt" from the first two characters of the current folder.
    const Case cases[] = {
        {"bare name", "brief.txt", here + "\\brief.txt"},
        {"in a folder", "sub\\brief.txt", here + "\\sub\\brief.txt"},
        {"with slashes", "sub/brief.txt", here + "\\sub\\brief.txt"},
        {"dots", ".\\sub\\..\\brief.txt", here + "\\brief.txt"},
        {"above", "..\\brief.txt", above + "\\brief.txt"},
        {"current drive's folder", here.substr(0, 2) + "brief.txt", here + "\\brief.txt"},
        {"absolute", "C:\\Daten\\..\\a.txt", "C:\\Daten\\..\\a.txt"},
        {"absolute with slashes", "C:/Daten/a.txt", "C:/Daten/a.txt"},
        {"root of the current drive", "\\a.txt", "\\a.txt"},
        {"network", "\\\\server\\share\\a.txt", "\\\\server\\share\\a.txt"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.absolutePath(c.path), c.absolute) << c.name;
    }
}

TEST(WineReplaceFile, TakesOnlyNamesWhoseFolderLeavesRoomForItsOwnName) {
    const std::wstring prefixed = LR"(\\?\C:\)";
    struct Case {
        const char* name;
        std::wstring path;
        bool taken;
    };
    // The limit applies to the folder alone: the prefix with "C:\" has 7 characters, so 241 more
    // make 248, which is taken, and 249 is not. The last case shows that a name of 250 characters
    // does not count towards it.
    const Case cases[] = {
        {"short absolute", LR"(C:\a\b.txt)", true},
        {"relative with a folder", LR"(sub\b.txt)", true},
        {"in the root", LR"(C:\b.txt)", true},
        {"bare name", L"b.txt", false},
        {"drive-relative name", L"C:b.txt", false},
        {"slash before the name", LR"(C:\a/b.txt)", false},
        {"folder of the longest length", prefixed + std::wstring(241, L'a') + LR"(\b.txt)", true},
        {"folder one longer", prefixed + std::wstring(242, L'a') + LR"(\b.txt)", false},
        {"far beyond", prefixed + std::wstring(600, L'a') + LR"(\b.txt)", false},
        {"short folder, long name", prefixed + LR"(a\)" + std::wstring(250, L'b'), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(win_files::wineReplaceFileTakes(c.path), c.taken) << c.name;
    }
}

// Paths around and far beyond the classic limit of 260 characters, made with the prefix so
// that the folder exists whatever the code under test does.
class LongPathTest : public ::testing::Test {
  protected:
    // Nests folders of up to 60 letters until the path has the wanted length: from 50 characters
    // to 240 it passes 111, 172 and 233, then adds a separator and 6 letters. If one character is
    // missing, no entry fits after a separator and the path stays one short. Folders that exist
    // from an earlier length are used again.
    std::string folderOfLength(std::size_t length) {
        std::string path = folder.path().string();
        while (path.size() + 1 < length) {
            const std::size_t part = std::min<std::size_t>(60, length - path.size() - 1);
            path += '\\';
            path.append(part, 'd');
            ::CreateDirectoryW((L"\\\\?\\" + widen(path)).c_str(), nullptr);
        }
        return path;
    }

    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    WritableTempFolder folder;
};

TEST_F(LongPathTest, EveryOperationWorksAtAndBeyondTheClassicLimit) {
    // 244 and 245: the longest folder that Wine's ReplaceFileW takes, and one longer.
    for (const std::size_t length : {240u, 244u, 245u, 250u, 258u, 262u, 300u, 700u}) {
        SCOPED_TRACE(length);
        const std::string here = folderOfLength(length);
        // Adds 8 characters, and ".tmp" 4 more. A folder of 250 thus gives a target of 258 and a
        // temporary name of 262, one on each side of the classic limit.
        const std::string target = here + "\\out.txt";

        files.writeLines(target, {"K\xC3\xA4se"});
        EXPECT_TRUE(files.isFile(target));
        EXPECT_TRUE(files.exists(target));
        EXPECT_EQ(files.readLines(target), std::vector<std::string>{"K\xC3\xA4se"});

        const auto output = files.createReplacement(target);
        EXPECT_EQ(output->path(), target + ".tmp");
        output->write("new", 3);
        output->close();
        output->commit();
        // Three bytes are the length of "new", so the commit has replaced the line written before.
        EXPECT_EQ(files.openInput(target)->size(), 3u);

        files.appendLine(here + "\\trelvo.log", "record");
        EXPECT_EQ(files.readLines(here + "\\trelvo.log"), std::vector<std::string>{"record"});
        // The second spelling goes up and back down through the same folder, so the dots have to
        // be resolved before a prefix is added.
        EXPECT_TRUE(
            files.sameFile(target, here + "\\..\\" + win_files::fileNameOf(here) + "\\out.txt"));
        EXPECT_FALSE(files.exists(target + ".tmp"));
    }
}

}  // namespace
}  // namespace trelvo
