/*
 * Pins down how text moves between UTF-8 strings in memory and bytes of code page 1252 on disk,
 * and which German messages come out when that fails. Two plain tests call free functions; the
 * others use the fixture TextFilesTest, which GoogleTest builds anew for each test. A typical test
 * prepares raw bytes through folder, acts through files and compares raw bytes again, so that
 * errors in reading and writing cannot cancel each other out. Tests of a full disk arm calls
 * before they act. The later tests turn to byte input, the identity of paths and hard links.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/shared/text_lines.h"
#include "platform/windows/file_system/append_lock.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/windows_error_reason.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using Lines = std::vector<std::string>;
using testing::FailingCalls;
using testing::setAttributes;
using testing::WritableTempFolder;

using testing::messageOf;

TEST(SplitTextLines, EveryKindOfLineEndEndsOneLine) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // CR LF counts as one end, but LF CR as two: "a\n\rb" gives "a", an empty line and "b". An end
    // closes a line and opens none, so "a\nb\n" has two lines, not three. The NUL case passes the
    // length 3, because a string built from the bare literal would stop after "a".
    const Case cases[] = {
        {"empty text", "", {}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"empty line between CR LF", "a\r\n\r\nb", {"a", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"NUL is a character", std::string("a\0b", 3), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
    }
}

TEST(Win32ErrorReason, CommonErrorsHaveGermanTextsAndOthersTheirNumber) {
    EXPECT_EQ(germanWin32ErrorReason(ERROR_DISK_FULL), "Kein Speicherplatz auf dem Datenträger");
    EXPECT_EQ(germanWin32ErrorReason(ERROR_SHARING_VIOLATION),
              "Die Datei wird von einem anderen Programm verwendet");
    EXPECT_EQ(germanWin32ErrorReason(1295), "Das Speicherkontingent ist erschöpft");
    // rfind with position 0 finds the text at the very start or not at all, so this is a "starts
    // with" check. What follows the number is left open.
    EXPECT_EQ(germanWin32ErrorReason(ERROR_INVALID_EA_NAME).rfind("Fehler 254", 0), 0u);
    EXPECT_EQ(germanWin32ErrorReason(987654).rfind("Fehler 987654", 0), 0u);
}

class TextFilesTest : public ::testing::Test {
  protected:
    AnsiCodePage codePage{1252};
    FailingCalls calls;
    // Must stay below codePage and calls, since members are built in the order of declaration and
    // this one takes both. Tests change calls after this point and expect files to notice, so both
    // have to work on the same object.
    WindowsFileSystem files{codePage, calls, win_files::SharingRetry{3, 1}};
    WritableTempFolder folder;
};

TEST_F(TextFilesTest, LinesAreWrittenInTheCodePageWithCrLf) {
    // The old content is longer than the first line written, so a writer that did not drop the old
    // bytes would leave a visible tail.
    folder.write("trelvo.ini", "an older and much longer content\r\n");

    // The strings are UTF-8 and the file gets one byte for each character: C3 A4 becomes E4, and
    // the three bytes E2 82 AC become 80. Every element gets its CR LF, the empty last one too,
    // hence the two line ends at the close of the expected text.
    files.writeLines(folder.file("trelvo.ini"),
                     {"suchen=K\xC3\xA4se", "ersetzen=\xE2\x82\xAC 5", "best\xC3\xA4tigung=1", ""});

    EXPECT_EQ(folder.read("trelvo.ini"),
              "suchen=K\xE4se\r\nersetzen=\x80 5\r\nbest\xE4tigung=1\r\n\r\n");
    // No lines means an empty file, not a file with one line end, and not an untouched file
    // either.
    files.writeLines(folder.file("trelvo.ini"), {});
    EXPECT_EQ(folder.read("trelvo.ini"), "");
    // The listing also shows that writing left no helper file behind in the folder.
    EXPECT_EQ(folder.listing(), "trelvo.ini");
}

TEST_F(TextFilesTest, LinesAreReadFromTheCodePageWithEveryLineEnd) {
    // The three lines end in CR LF, LF and CR. The closing CR ends the third line and must not add
    // an empty fourth one.
    folder.write("editor.ini",
                 "# Kommentar f\xFCr \xC4nderungen\r\ntxt;notepad.exe\n\xE4\xF6\xFC;x\r");
    EXPECT_EQ(files.readLines(folder.file("editor.ini")),
              (Lines{"# Kommentar f\xC3\xBCr \xC3\x84nderungen", "txt;notepad.exe",
                     "\xC3\xA4\xC3\xB6\xC3\xBC;x"}));
}

TEST_F(TextFilesTest, LogRecordsAreAppendedWholeInTheCodePage) {
    // The log does not exist yet: the first call creates it, the second adds behind it.
    files.appendLine(folder.file("trelvo.log"), "23.12.2026 K\xC3\xA4se");
    files.appendLine(folder.file("trelvo.log"), "second");

    EXPECT_EQ(folder.read("trelvo.log"), "23.12.2026 K\xE4se\r\nsecond\r\n");
}

TEST_F(TextFilesTest, CharacterTheCodePageLacksIsRefusedAndNothingIsWritten) {
    folder.write("trelvo.ini", "old\r\n");
    folder.write("trelvo.log", "old\r\n");
    // C5 82 is one character in UTF-8, and the message quotes it whole. In the log record below it
    // is followed by C3 B3, which code page 1252 does have, so only the first character is named.
    const std::string reason =
        "\": Das Zeichen \"\xC5\x82\" ist in der Codepage 1252 nicht darstellbar.";

    EXPECT_EQ(messageOf([&] {
                  // The first line could be converted and only the second cannot. The old content
                  // must survive all the same, so a bad character has to be found before the file
                  // is changed.
                  files.writeLines(folder.file("trelvo.ini"), {"suchen=a", "ersetzen=\xC5\x82"});
              }),
              "Fehler beim Schreiben der Datei \"" + folder.file("trelvo.ini") + reason);
    EXPECT_EQ(messageOf([&] { files.appendLine(folder.file("trelvo.log"), "\xC5\x82\xC3\xB3"); }),
              "Fehler beim Schreiben der Datei \"" + folder.file("trelvo.log") + reason);

    EXPECT_EQ(folder.read("trelvo.ini"), "old\r\n");
    EXPECT_EQ(folder.read("trelvo.log"), "old\r\n");
    EXPECT_EQ(folder.listing(), "trelvo.ini trelvo.log");
}

TEST_F(TextFilesTest, RecordThatMeetsAFullDiskLeavesNoFragment) {
    folder.write("trelvo.log", "first\r\n");
    // The disk takes four more bytes and is then full: of "second record" only "seco" reaches the
    // log. The run has to cut those four off again, which brings the log back to its seven bytes.
    calls.bytesUntilFullDisk = 4;

    EXPECT_EQ(messageOf([&] { files.appendLine(folder.file("trelvo.log"), "second record"); }),
              "Fehler beim Schreiben der Datei \"" + folder.file("trelvo.log") +
                  "\": Kein Speicherplatz auf dem Datenträger.");
    EXPECT_EQ(folder.read("trelvo.log"), "first\r\n");
}

// What another program does to the log while a record meets a full disk (one that keeps no
// lock, or a run on a file system without locks) is not undone: the run takes back its own
// bytes only while they end the file.
TEST_F(TextFilesTest, RecordThatFailsTakesBackOnlyItsOwnBytes) {
    struct Case {
        const char* name;
        LONGLONG cutTo;  // the other program cuts the log to this size, -1: appends its record
        std::string log;
    };
    // The log has 7 bytes, and 11 once "seco" is in. Cut to 0 by the other program, it must stay
    // empty: setting the size back to 7 would lengthen it again. With "fremd" behind it, it has 18
    // bytes, and cutting at 7 would destroy the other program's record, so the fragment stays.
    const Case cases[] = {
        {"the log cut shorter meanwhile", 0, ""},
        {"a record appended behind this one's bytes", -1,
         "first\r\nseco"
         "fremd\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("trelvo.log", "first\r\n");
        calls.bytesUntilFullDisk = 4;
        // Runs after the partial append and before the run takes its bytes back, the one moment at
        // which the other program can get in between. The hook refers to the current case and is
        // therefore set anew in each round. An ASSERT in here leaves the hook, not the test.
        calls.afterAppend = [&] {
            testing::OtherProgramsHandle other(folder.file("trelvo.log"), GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE);
            ASSERT_TRUE(other.isOpen());
            if (c.cutTo >= 0) {
                FILE_END_OF_FILE_INFO end{};
                end.EndOfFile.QuadPart = c.cutTo;
                ASSERT_TRUE(
                    ::SetFileInformationByHandle(other.get(), FileEndOfFileInfo, &end, sizeof end));
            } else {
                DWORD written = 0;
                // Uses a FileCalls object of its own instead of calls: the other program's record
                // must not meet the staged full disk or set off this hook again. The 7 is the
                // length of "fremd" with CR LF.
                ASSERT_EQ(win_files::FileCalls().append(other.get(), "fremd\r\n", 7, written),
                          static_cast<DWORD>(ERROR_SUCCESS));
            }
        };

        EXPECT_NE(messageOf([&] {
                      files.appendLine(folder.file("trelvo.log"), "second");
                  }).find("Kein Speicherplatz auf dem Datenträger"),
                  std::string::npos);
        EXPECT_EQ(folder.read("trelvo.log"), c.log);
    }
}

// A run that holds the log's lock, as while it appends, makes this one wait until it lets go.
TEST_F(TextFilesTest, RecordWaitsWhileAnotherRunHoldsTheLogsLock) {
    folder.write("trelvo.log", "first\r\n");
    testing::OtherProgramsHandle other(folder.file("trelvo.log"), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other.isOpen());
    // Byte range locks only conflict where they overlap, so the test has to lock the very position
    // that AppendLock uses.
    OVERLAPPED at = win_files::AppendLock::position();
    // Windows ties such a lock to the handle, so a second handle in this same process is kept out
    // just as one of another process would be.
    ASSERT_TRUE(::LockFileEx(other.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at));

    // The launch policy forces a thread of its own. A deferred call would not start before get,
    // and wait_for would report deferred instead of timeout.
    auto append = std::async(std::launch::async,
                             [&] { files.appendLine(folder.file("trelvo.log"), "second"); });
    // Only a run that does not wait can end here; a slow machine merely lets it pass.
    EXPECT_EQ(append.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the record was appended while another run held the lock";
    // Has to be an EXPECT like the one above: leaving the test here would destroy the future
    // first, whose destructor waits for an append that in turn waits for the lock still held by
    // this thread.
    EXPECT_EQ(folder.read("trelvo.log"), "first\r\n");
    ::UnlockFileEx(other.get(), 0, 1, 0, &at);

    // Waits for the append to finish and passes on an exception it may have thrown, so a failed
    // append fails the test.
    append.get();
    EXPECT_EQ(folder.read("trelvo.log"), "first\r\nsecond\r\n");
}

TEST_F(TextFilesTest, FailuresNameTheOperationTheFileAndTheReason) {
    // The folder in this path is missing, not just the file. That is why even writing and
    // appending, which could create a file, fail with the message about the folder.
    const std::string missing = folder.file("missing\\trelvo.log");
    const std::string folderName = folder.path().string();
    folder.write("readonly.log", "kept\r\n");
    setAttributes(folder.file("readonly.log"), FILE_ATTRIBUTE_READONLY);
    const std::string noFolder = "Der Ordner wurde nicht gefunden.";
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::string message;
    };
    // The same cause is worded by operation: "Lesen", "Schreiben" and "Anhängen" tell which call
    // failed. A folder and a read-only file get reasons of their own.
    const Case cases[] = {
        {"read", [&] { files.readLines(missing); },
         "Die Datei \"" + missing + "\" kann nicht zum Lesen geöffnet werden: " + noFolder},
        {"write", [&] { files.writeLines(missing, {"a"}); },
         "Die Datei \"" + missing + "\" kann nicht zum Schreiben geöffnet werden: " + noFolder},
        {"append", [&] { files.appendLine(missing, "a"); },
         "Die Datei \"" + missing + "\" kann nicht zum Anhängen geöffnet werden: " + noFolder},
        {"read a folder", [&] { files.readLines(folderName); },
         "Die Datei \"" + folderName +
             "\" kann nicht zum Lesen geöffnet werden: Ist ein Verzeichnis."},
        {"append to a folder", [&] { files.appendLine(folderName, "a"); },
         "Die Datei \"" + folderName +
             "\" kann nicht zum Anhängen geöffnet werden: Ist ein Verzeichnis."},
        {"append to a read-only log", [&] { files.appendLine(folder.file("readonly.log"), "a"); },
         "Die Datei \"" + folder.file("readonly.log") +
             "\" kann nicht zum Anhängen geöffnet werden: Die Datei ist schreibgeschützt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(messageOf(c.operation), c.message);
    }
    EXPECT_EQ(folder.read("readonly.log"), "kept\r\n");
}

TEST_F(TextFilesTest, InputReadsEveryByteAndKnowsItsSize) {
    // These are bytes that a text mode would alter: CR LF would shrink to LF, and 1A would count
    // as the end of the file. The length 5 is given because the literal starts with a NUL.
    const std::string bytes("\0\xff\r\n\x1a", 5);
    folder.write("in", bytes);

    const auto input = files.openInput(folder.file("in"));
    EXPECT_EQ(input->size(), 5u);
    std::string read;
    // The buffer is smaller than the file on purpose, so that the bytes arrive in several reads. A
    // count of 0 is the end of the input and stops the loop.
    char buffer[2];
    while (const std::size_t count = input->read(buffer, sizeof buffer)) {
        read.append(buffer, count);
    }
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(files.openInput("NUL")->size(), 0u);
}

TEST_F(TextFilesTest, NamesAreToldApart) {
    folder.write("file.txt", "x");
    ASSERT_TRUE(::CreateDirectoryW(widen(folder.file("folder")).c_str(), nullptr));
    struct Case {
        const char* name;
        std::string path;
        bool isFile;
        bool exists;
    };
    // The two patterns would match file.txt in a directory search, so they show that names are
    // taken literally. An empty path is simply missing, and the device NUL counts as a file that
    // exists.
    const Case cases[] = {
        {"file", folder.file("file.txt"), true, true},
        {"file through a relative part", folder.file("folder\\..\\file.txt"), true, true},
        {"file in other letter case", folder.file("FILE.TXT"), true, true},
        {"folder", folder.file("folder"), false, true},
        {"missing", folder.file("missing"), false, false},
        {"wildcard that would match", folder.file("*.txt"), false, false},
        {"question mark", folder.file("file.tx?"), false, false},
        {"empty", "", false, false},
        {"device", "NUL", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.isFile(c.path), c.isFile);
        EXPECT_EQ(files.exists(c.path), c.exists);
    }
}

TEST_F(TextFilesTest, SameFileKnowsTheFileUnderEveryNameButAHardLink) {
    folder.write("a file with a long name.txt", "x");
    folder.write("other.txt", "x");
    const std::string file = folder.file("a file with a long name.txt");
    ASSERT_TRUE(::CreateDirectoryW(widen(folder.file("sub")).c_str(), nullptr));
    wchar_t shortName[MAX_PATH] = {};
    // A volume may keep no short names; the call then gives back the long path. In that case the
    // short name case below falls back to the file's own path and the last check is skipped.
    const bool hasShortName = ::GetShortPathNameW(widen(file).c_str(), shortName, MAX_PATH) > 0 &&
                              narrow(shortName) != file;
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    // The relative case starts with "..", so it needs a current folder right below the file's. The
    // current folder belongs to the whole process and is put back after the loop, which holds only
    // EXPECTs and so cannot leave the test early.
    ASSERT_TRUE(::SetCurrentDirectoryW(widen(folder.file("sub")).c_str()));
    struct Case {
        const char* name;
        std::string other;
        bool same;
    };
    const Case cases[] = {
        {"itself", file, true},
        {"relative name", "..\\a file with a long name.txt", true},
        {"other letter case", folder.file("A FILE WITH A LONG NAME.TXT"), true},
        {"forward slashes", folder.path().generic_string() + "/a file with a long name.txt", true},
        {"short 8.3 name", hasShortName ? narrow(shortName) : file, true},
        {"other file", folder.file("other.txt"), false},
        {"missing", folder.file("missing.txt"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked both ways round, because the answer must not depend on which of the two names
        // comes first.
        EXPECT_EQ(files.sameFile(file, c.other), c.same) << c.other;
        EXPECT_EQ(files.sameFile(c.other, file), c.same) << c.other;
    }
    ASSERT_TRUE(::SetCurrentDirectoryW(current));

    // A second hard link is a name of its own: replacing one through a new file leaves the
    // other alone, so they must not count as one.
    ASSERT_TRUE(
        ::CreateHardLinkW(widen(folder.file("hard.txt")).c_str(), widen(file).c_str(), nullptr));
    EXPECT_FALSE(files.sameFile(file, folder.file("hard.txt")));
    EXPECT_TRUE(files.sameFile(file, folder.file("sub\\..\\a file with a long name.txt")))
        << "also while the file has a second hard link";
    if (hasShortName) {
        EXPECT_TRUE(files.sameFile(narrow(shortName), file));
    }
}

TEST_F(TextFilesTest, OtherHardLinksKeepTheOldBytes) {
    folder.write("x", "old");
    ASSERT_TRUE(::CreateHardLinkW(widen(folder.file("second name")).c_str(),
                                  widen(folder.file("x")).c_str(), nullptr));
    // The new bytes go into a file of their own, which takes the place of x at commit. The second
    // name still points to the old file; writing into x itself would have changed both.
    const auto output = files.createReplacement(folder.file("x"));
    output->write("new", 3);
    output->close();
    output->commit();

    EXPECT_EQ(folder.read("x"), "new");
    EXPECT_EQ(folder.read("second name"), "old");
}

}  // namespace
}  // namespace trelvo
