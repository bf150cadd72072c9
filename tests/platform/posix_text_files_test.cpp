/*
 * Checks the text side of PosixFileSystem: splitting text into lines, reading, writing and
 * appending them, and telling names apart. Lines are read with CR, LF or CR LF ends but written
 * with CR LF, and a leading UTF-8 mark is kept out of the lines yet stays in the file. The file
 * tests work in a fresh temporary folder and compare the raw bytes on disk, while failures are
 * checked as FileError. The last tests cover which names count as files, which lead to the same
 * file, and how a relative name becomes absolute.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/posix/file_system/posix_file_system.h"
#include "platform/shared/text_lines.h"
#include "tests/support/current_folder.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

using Lines = std::vector<std::string>;
using testing::TempFolder;

// CR LF counts as one end, any other pair as two: in "a\n\rb" LF ends "a", CR ends an empty line,
// and "b" is left. An end at the very end of the text opens no further line, so "a\nb\n" gives two
// lines, not three.
TEST(SplitLines, EveryKindOfLineEndEndsOneLine) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"empty line between CR LF", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"only an end", "\n", {""}},
        {"NUL is a character", std::string("a\0b", 3), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
    }
}

class PosixTextFilesTest : public ::testing::Test {
  protected:
    PosixFileSystem files;
    TempFolder folder;
};

TEST_F(PosixTextFilesTest, ReadLinesReadsAFileWithMixedLineEnds) {
    // Holds each kind of end once, and a last line without any.
    folder.write("settings", "suchen=a\r\nersetzen=b\nbestätigung=1\rletzterpfad=/x");
    EXPECT_EQ(files.readLines(folder.file("settings")),
              (Lines{"suchen=a", "ersetzen=b", "bestätigung=1", "letzterpfad=/x"}));
}

TEST_F(PosixTextFilesTest, WriteLinesEndsEveryLineWithCrLfAndReplacesTheFile) {
    folder.write("settings", "an older and much longer content\r\n");

    files.writeLines(folder.file("settings"), {"a", "", "b"});
    // The empty line becomes a bare CR LF, and nothing of the longer old content remains behind
    // the new text.
    EXPECT_EQ(folder.read("settings"), "a\r\n\r\nb\r\n");

    // No lines give an empty file, not one that holds a single line end.
    files.writeLines(folder.file("settings"), {});
    EXPECT_EQ(folder.read("settings"), "");
    EXPECT_EQ(folder.listing(), "settings");
}

TEST_F(PosixTextFilesTest, AppendLineCreatesTheFileAndAppendsBelow) {
    files.appendLine(folder.file("trelvo.log"), "first");
    files.appendLine(folder.file("trelvo.log"), "second");

    EXPECT_EQ(folder.read("trelvo.log"), "first\r\nsecond\r\n");
}

// Text here is UTF-8 already, so the bytes pass as they are; only a byte-order mark that an
// editor put first is no part of the first line and stays first when the file is written again.
TEST_F(PosixTextFilesTest, EachFormIsReadAndWrittenBackAsItWas) {
    // CodePage stands for every text without the mark, even where its bytes are valid UTF-8 or
    // plain ASCII; the bytes are not examined to tell these apart.
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"UTF-8 with mark",
         "\xEF\xBB\xBFsuchen=K\xC3\xA4se\r\nersetzen=\r\n",
         {"suchen=K\xC3\xA4se", "ersetzen="},
         TextEncoding::Utf8WithMark},
        {"UTF-8 without mark",
         "suchen=K\xC3\xA4se\r\nersetzen=\r\n",
         {"suchen=K\xC3\xA4se", "ersetzen="},
         TextEncoding::CodePage},
        {"Latin-1 bytes", "suchen=K\xE4se\r\n", {"suchen=K\xE4se"}, TextEncoding::CodePage},
        {"pure ASCII", "suchen=Haus\r\n", {"suchen=Haus"}, TextEncoding::CodePage},
        {"mark alone", "\xEF\xBB\xBF", {}, TextEncoding::Utf8WithMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("trelvo.ini", c.bytes);
        EXPECT_EQ(files.textEncodingOf(folder.file("trelvo.ini")), c.encoding);
        const Lines lines = files.readLines(folder.file("trelvo.ini"));
        EXPECT_EQ(lines, c.lines);
        // writeLines is not told the encoding, yet the mark has to be there again afterwards. In
        // the "mark alone" case no lines at all still give back the three bytes.
        files.writeLines(folder.file("trelvo.ini"), lines);
        EXPECT_EQ(folder.read("trelvo.ini"), c.bytes);
    }
    // A file that does not exist counts as one without a mark and raises no error.
    EXPECT_EQ(files.textEncodingOf(folder.file("missing.ini")), TextEncoding::CodePage);
}

TEST_F(PosixTextFilesTest, ALogWithTheMarkGetsItsLinesBehindIt) {
    // The log holds the mark and nothing else, so the first record has to follow it directly, with
    // no line end between them and no second mark.
    folder.write("trelvo.log", "\xEF\xBB\xBF");
    files.appendLine(folder.file("trelvo.log"), "K\xC3\xA4se \xC5\x82");
    EXPECT_EQ(folder.read("trelvo.log"), "\xEF\xBB\xBFK\xC3\xA4se \xC5\x82\r\n");
}

TEST_F(PosixTextFilesTest, FailuresNameTheOperationAndTheFile) {
    // The folder "missing" does not exist either, so writing and appending cannot create the file
    // and fail as reading does.
    const std::string missing = folder.file("missing/trelvo.log");
    const std::string notFound = "Datei oder Verzeichnis nicht gefunden.";
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::string message;
    };
    // On POSIX a folder can be opened for reading without an error, so the refusal in the last row
    // needs a check of its own.
    const Case cases[] = {
        {"read", [&] { files.readLines(missing); },
         "Die Datei \"" + missing + "\" kann nicht zum Lesen geöffnet werden: " + notFound},
        {"write", [&] { files.writeLines(missing, {"a"}); },
         "Die Datei \"" + missing + "\" kann nicht zum Schreiben geöffnet werden: " + notFound},
        {"append", [&] { files.appendLine(missing, "a"); },
         "Die Datei \"" + missing + "\" kann nicht zum Anhängen geöffnet werden: " + notFound},
        {"read a folder", [&] { files.readLines(folder.path().string()); },
         "Die Datei \"" + folder.path().string() +
             "\" kann nicht zum Lesen geöffnet werden: Ist ein Verzeichnis."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            // Reached only when the operation returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(PosixTextFilesTest, AppendToAFullDeviceIsReported) {
    EXPECT_THROW(files.appendLine("/dev/full", "record"), FileError);
}

TEST_F(PosixTextFilesTest, InputReadsEveryByteAndKnowsItsSize) {
    // The length is given because the text starts with a NUL. The other bytes are ones that a text
    // mode or a line reader might change or take for an end.
    const std::string bytes("\0\xff\r\n\x1a", 5);
    folder.write("in", bytes);

    const auto input = files.openInput(folder.file("in"));
    EXPECT_EQ(input->size(), 5u);
    std::string read;
    // Smaller than the file, so that five bytes need at least three reads; a result of 0 ends the
    // loop.
    char buffer[2];
    while (const std::size_t count = input->read(buffer, sizeof buffer)) {
        read.append(buffer, count);
    }
    EXPECT_EQ(read, bytes);
}

TEST_F(PosixTextFilesTest, NamesAreToldApart) {
    folder.write("file", "x");
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("file", folder.file("link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", folder.file("dangling").c_str()), 0);
    // The name serves both as the label and as the file name in the folder. isFile follows a link
    // and exists does not: a dangling link exists but is no file.
    struct Case {
        const char* name;
        bool isFile;
        bool exists;
    };
    const Case cases[] = {
        {"file", true, true},      {"folder", false, true},   {"link", true, true},
        {"dangling", false, true}, {"missing", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.isFile(folder.file(c.name)), c.isFile);
        EXPECT_EQ(files.exists(folder.file(c.name)), c.exists);
    }
    EXPECT_FALSE(files.isFile(""));
    // A device counts as a file here, so true does not promise a regular file.
    EXPECT_TRUE(files.isFile("/dev/null"));
}

TEST_F(PosixTextFilesTest, SameFileSeesThroughLinksAndRelativeNamesButNotHardLinks) {
    folder.write("file", "x");
    folder.write("other", "x");
    ASSERT_EQ(::symlink("file", folder.file("link").c_str()), 0);
    ASSERT_EQ(::link(folder.file("file").c_str(), folder.file("hard").c_str()), 0);
    // Leads into "folder" and out again, so that directory, made on the next line, has to exist
    // for the name to be opened.
    const std::string relative = folder.file("folder/../file");
    ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0700), 0);

    EXPECT_TRUE(files.sameFile(folder.file("file"), folder.file("link")));
    // Both names have the same inode, so comparing inode numbers alone would wrongly give true
    // here.
    EXPECT_FALSE(files.sameFile(folder.file("file"), folder.file("hard")))
        << "a second hard link is a name of its own";
    EXPECT_TRUE(files.sameFile(folder.file("link"), folder.file("file")))
        << "also while the file has a second hard link";
    EXPECT_TRUE(files.sameFile(relative, folder.file("file")));
    // The two files hold the same text; equal content does not make them the same file.
    EXPECT_FALSE(files.sameFile(folder.file("file"), folder.file("other")));
    // Equal names are not enough: a file that is missing is not even the same as itself.
    EXPECT_FALSE(files.sameFile(folder.file("missing"), folder.file("missing")));
}

TEST_F(PosixTextFilesTest, AbsolutePathResolvesARelativeNameAgainstTheCurrentFolder) {
    // The folder as the system names it: the temporary folder may lie behind a link.
    const std::string here = std::filesystem::canonical(folder.path()).string();
    ASSERT_EQ(::mkdir(folder.file("texte").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("texte", folder.file("link").c_str()), 0);
    // Needs a name so that it lives until the end of the test; a temporary would be gone before
    // the loop resolves the relative names.
    const testing::InCurrentFolder inFolder(folder.path());
    struct Case {
        const char* name;
        std::string path;
        std::string absolute;
    };
    // Links are resolved in the part of the path that exists, even though brief.txt does not:
    // "link/brief.txt" ends in texte. Where folders are missing, the dots are worked out by name,
    // so "fehlt/x/../brief.txt" loses "x/..". A path that is already absolute comes back
    // unchanged, dots included, and an empty one stays empty.
    const Case cases[] = {
        {"bare name", "brief.txt", here + "/brief.txt"},
        {"in a folder", "texte/brief.txt", here + "/texte/brief.txt"},
        {"dots", "./texte/../brief.txt", here + "/brief.txt"},
        {"through a link", "link/brief.txt", here + "/texte/brief.txt"},
        {"folder missing", "fehlt/x/../brief.txt", here + "/fehlt/brief.txt"},
        {"absolute", "/home/anna/brief.txt", "/home/anna/brief.txt"},
        {"absolute with dots", "/a/../b.txt", "/a/../b.txt"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.absolutePath(c.path), c.absolute) << c.name;
    }
}

}  // namespace
}  // namespace trelvo
