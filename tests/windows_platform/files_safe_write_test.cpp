/*
 * Takes outputs of the Windows file system through creation, writing, closing and commit, and
 * checks after each stage what lies in a temporary folder. Bytes go to a temporary name beside the
 * target, and commit puts that file under the final name by a move or a replace; devices and pipes
 * are written directly instead. The fixture hands the file system Win32 calls that count moves,
 * replaces and pauses and can be told to fail, so the tests steer that shared object between
 * steps. Tests that need real waiting or the real ReplaceFileW build a second file system without
 * it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/windows/file_system/handle_output.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using testing::attributesOf;
using testing::FailingCalls;
using testing::hasAttribute;
using testing::OtherProgramsHandle;
using testing::setAttributes;
using testing::WritableTempFolder;

// Passes the length on explicitly, so zero bytes inside the text reach the output as well.
void writeText(OutputFile& output, const std::string& text) {
    output.write(text.data(), text.size());
}

using testing::messageOf;

// The process's current folder, set to another one for as long as this lives.
class CurrentFolder {
  public:
    // before_ is initialised ahead of the constructor body, so it holds the folder that was
    // current before the switch.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path before_;
};

// The file system gets twenty tries with 50 ms between them. FailingCalls::pause counts instead of
// sleeping, so a wait that runs out shows as 19 pauses, the gaps between twenty tries, and takes
// no time. codePage and calls stand before files because members are built in declaration order
// and the constructor hands both to it.
class SafeWriteTest : public ::testing::Test {
  protected:
    SafeWriteTest() : files(codePage, calls, win_files::SharingRetry{20, 50}) {}

    // The close comes first, so that a write or flush error surfaces before commit touches the
    // target.
    void writeAndCommit(OutputFile& output, const std::string& text) {
        writeText(output, text);
        output.close();
        output.commit();
    }

    AnsiCodePage codePage{1252};
    FailingCalls calls;
    WindowsFileSystem files;
    WritableTempFolder folder;
};

TEST_F(SafeWriteTest, NewTargetAppearsOnlyAtCommitAndIsNotHidden) {
    const std::string target = folder.file("out.txt");
    const auto output = files.createOutput(target);
    // path() gives the target here, although the bytes lie in the hidden temporary file until
    // commit.
    EXPECT_EQ(output->path(), target);
    EXPECT_EQ(folder.listing(), ".out.txt.tmp");
    EXPECT_TRUE(hasAttribute(folder.file(".out.txt.tmp"), FILE_ATTRIBUTE_HIDDEN));

    // The length is given because a plain literal would end at the zero byte. The bytes also show
    // that \r\n passes through untranslated.
    writeAndCommit(*output, std::string("a\0b\r\n", 5));

    EXPECT_EQ(folder.read("out.txt"), std::string("a\0b\r\n", 5));
    EXPECT_EQ(folder.listing(), "out.txt");
    EXPECT_FALSE(hasAttribute(target, FILE_ATTRIBUTE_HIDDEN));
    // With no old file to replace, commit is a single move and ReplaceFileW is not called.
    EXPECT_EQ(calls.moves, 1);
    EXPECT_EQ(calls.replaces, 0);
}

TEST_F(SafeWriteTest, ExistingTargetIsReplacedWholeAndKeepsItsAttributes) {
    folder.write("out.txt", "an old and much longer content");
    setAttributes(folder.file("out.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    const auto output = files.createOutput(folder.file("out.txt"));
    writeText(*output, "new");
    output->close();
    // Closing completes the temporary file but leaves the target alone; the switch belongs to
    // commit.
    EXPECT_EQ(folder.read("out.txt"), "an old and much longer content");

    output->commit();

    EXPECT_EQ(folder.read("out.txt"), "new");
    EXPECT_EQ(folder.listing(), "out.txt");
    EXPECT_EQ(calls.replaces, 1);
    EXPECT_TRUE(hasAttribute(folder.file("out.txt"), FILE_ATTRIBUTE_HIDDEN));
}

// Where the system's ReplaceFileW cannot take the name, the new file is moved over the old one:
// the same bytes and attributes, the same patience with a file another program holds.
TEST_F(SafeWriteTest, NameThatReplaceFileCannotTakeIsReplacedByTheMove) {
    // replaceTakes now answers false, so commit picks the move without calling replace at all and
    // replaces stays 0.
    calls.replaceTakesNoName = true;
    folder.write("out.txt", "an old and much longer content");
    setAttributes(folder.file("out.txt"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);

    writeAndCommit(*files.createOutput(folder.file("out.txt")), "new");

    EXPECT_EQ(folder.read("out.txt"), "new");
    EXPECT_EQ(folder.listing(), "out.txt");
    EXPECT_TRUE(hasAttribute(folder.file("out.txt"), FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(calls.replaces, 0);
    EXPECT_EQ(calls.moves, 1);

    // An editor that lets others write but not rename or delete.
    OtherProgramsHandle editor(folder.file("out.txt"), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(editor.isOpen());
    // Creation succeeds because the editor shares writing; what it blocks is the renaming at
    // commit. That step is repeated until the patience is used up, which gives the 19 pauses
    // below, as the earlier commit added none to the count.
    const auto output = files.createReplacement(folder.file("out.txt"));
    const std::string message = messageOf([&] { writeAndCommit(*output, "newer"); });

    EXPECT_EQ(message, "Die Datei \"" + folder.file("out.txt") +
                           "\" kann nicht ersetzt werden: Die Datei wird von einem anderen "
                           "Programm verwendet.");
    EXPECT_EQ(calls.pauses, 19);
    EXPECT_EQ(folder.read("out.txt"), "new");
    // output is still alive here, so the failed commit itself has removed the temporary file.
    EXPECT_EQ(folder.listing(), "out.txt");
}

// Names relative to the current folder, as a command line gives them; Wine's ReplaceFileW
// cannot take one without a folder.
TEST_F(SafeWriteTest, RelativeNamesAreWrittenAndReplacedInTheCurrentFolder) {
    std::filesystem::create_directory(folder.path() / "sub");
    // Local to the test, so the old current folder is back before the fixture deletes the
    // temporary one; Windows does not remove a folder that is a process's current one.
    const CurrentFolder inFolder(folder.path());
    WindowsFileSystem realFiles(codePage);
    // The first two names mean one file, and so do the last two. Deleting it at the end of each
    // round lets the next spelling start with a missing file, so its first writeLines creates and
    // its second one replaces.
    for (const std::string name : {"rel.txt", ".\\rel.txt", "sub\\rel.txt", "sub/rel.txt"}) {
        SCOPED_TRACE(name);
        const std::string message = messageOf([&] {
            realFiles.writeLines(name, {"first"});
            realFiles.writeLines(name, {"second"});
            writeAndCommit(*realFiles.createReplacement(name), "third");
        });
        EXPECT_EQ(message, "no error");
        EXPECT_EQ(realFiles.readLines(name), std::vector<std::string>{"third"});
        ::DeleteFileW(widen(name).c_str());
    }
    EXPECT_EQ(folder.listing(), "sub");
}

TEST_F(SafeWriteTest, ReplacementWritesToTheTemporaryNameBesideTheSource) {
    folder.write("x", "old source");
    const auto output = files.createReplacement(folder.file("x"));
    // Unlike with createOutput, path() names the temporary file, which is visible and gets its
    // name by adding .tmp to that of the source.
    EXPECT_EQ(output->path(), folder.file("x.tmp"));
    EXPECT_EQ(folder.listing(), "x x.tmp");
    EXPECT_FALSE(hasAttribute(folder.file("x.tmp"), FILE_ATTRIBUTE_HIDDEN));

    writeAndCommit(*output, "new");

    EXPECT_EQ(folder.read("x"), "new");
    EXPECT_EQ(folder.listing(), "x");
}

TEST_F(SafeWriteTest, TakenTemporaryNamesAreLeftAloneAndTheNextFreeOneIsUsed) {
    struct Case {
        const char* name;
        std::function<void(const WritableTempFolder&)> occupy;
        const char* expected;
    };
    // Each taken name moves the choice on, from x.tmp to x.1.tmp to x.2.tmp. Whether a file, a
    // folder or a read-only file occupies the name makes no difference.
    const Case cases[] = {
        {"file", [](const auto& f) { f.write("x.tmp", "someone's file"); }, "x.1.tmp"},
        {"folder",
         [](const auto& f) {
             // A failed ASSERT_TRUE leaves this lambda alone, which has to return void for it; the
             // test body goes on.
             ASSERT_TRUE(::CreateDirectoryW(widen(f.file("x.tmp")).c_str(), nullptr));
         },
         "x.1.tmp"},
        {"read-only file",
         [](const auto& f) {
             f.write("x.tmp", "someone's file");
             setAttributes(f.file("x.tmp"), FILE_ATTRIBUTE_READONLY);
         },
         "x.1.tmp"},
        {"left by two earlier runs",
         [](const auto& f) {
             f.write("x.tmp", "someone's file");
             f.write("x.1.tmp", "someone's file");
         },
         "x.2.tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WritableTempFolder here;
        here.write("x", "old source");
        c.occupy(here);
        // Taken once the obstacles exist, so equality at the end means that the chosen temporary
        // file has gone and the others have stayed.
        const std::string listingBefore = here.listing();

        const auto output = files.createReplacement(here.file("x"));
        EXPECT_EQ(output->path(), here.file(c.expected));
        writeAndCommit(*output, "new");

        EXPECT_EQ(here.read("x"), "new");
        EXPECT_EQ(here.listing(), listingBefore);
        // A folder has no text to compare; the listing already covers its survival.
        if (hasAttribute(here.file("x.tmp"), FILE_ATTRIBUTE_DIRECTORY)) {
            continue;
        }
        EXPECT_EQ(here.read("x.tmp"), "someone's file");
    }
}

TEST_F(SafeWriteTest, WritesOfEverySizeArriveInOrder) {
    // Small writes fill the buffer, one write crosses its end, large ones go straight through.
    constexpr std::size_t kBuffer = win_files::HandleOutput::kBufferCapacity;
    // With capacity k, the first two pieces add up to exactly k bytes and the third goes one
    // beyond. The piece of k + 7 is larger than the buffer, and 3 + (k - 1) passes its end by 2.
    // The sum is 3k + 12 bytes, and a letter of its own for each piece makes a swap or a gap
    // visible.
    const std::string pieces[] = {std::string(10, 'a'), std::string(kBuffer - 10, 'b'),
                                  std::string(1, 'c'),  std::string(kBuffer + 7, 'd'),
                                  std::string(3, 'e'),  std::string(kBuffer - 1, 'f'),
                                  std::string(2, 'g')};
    std::string expected;
    const auto output = files.createOutput(folder.file("big"));
    for (const std::string& piece : pieces) {
        writeText(*output, piece);
        expected += piece;
    }
    // There is no close beforehand, so commit has to bring out the bytes that are still buffered.
    output->commit();

    EXPECT_EQ(folder.read("big"), expected);
}

// The three outputs are given up at different stages: closed, discarded and still open. None of
// them may add a name or alter old.txt.
TEST_F(SafeWriteTest, OutputThatIsNotCommittedLeavesNothingBehind) {
    {
        const auto output = files.createOutput(folder.file("new.txt"));
        writeText(*output, "lost");
        output->close();
    }
    folder.write("old.txt", "kept");
    {
        const auto output = files.createOutput(folder.file("old.txt"));
        writeText(*output, "lost");
        // A second discard has no effect, while a commit after it throws, since there is nothing
        // left to put in place.
        output->discard();
        output->discard();
        EXPECT_THROW(output->commit(), FileError);
    }
    {
        const auto output = files.createReplacement(folder.file("old.txt"));
        writeText(*output, "lost");
    }
    EXPECT_EQ(folder.listing(), "old.txt");
    EXPECT_EQ(folder.read("old.txt"), "kept");
}

TEST_F(SafeWriteTest, DeviceIsWrittenDirectlyAndCannotBeReplaced) {
    for (const std::string device : {"NUL", "nul", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        const auto output = files.createOutput(device);
        EXPECT_EQ(output->path(), device);
        // Commit is accepted on a device although nothing has to be moved, so a caller need not
        // tell devices from files.
        writeAndCommit(*output, "gone");
        EXPECT_EQ(messageOf([&] { files.createReplacement(device); }),
                  "Die Datei \"" + device +
                      "\" kann nicht ersetzt werden: Es ist keine gewöhnliche Datei.");
    }
    // Counts cannot be negative, so a sum of 0 means that neither call happened.
    EXPECT_EQ(calls.moves + calls.replaces, 0);
}

TEST_F(SafeWriteTest, PipeIsWrittenDirectly) {
    // The process id keeps test processes that run side by side from meeting on one pipe name.
    const std::string name =
        "\\\\.\\pipe\\trelvo-files-test-" + std::to_string(::GetCurrentProcessId());
    // One thread plays both ends: the 16 bytes fit the pipe's buffer of 4096, so the client can
    // write and close before the server reads them.
    const HANDLE server = ::CreateNamedPipeW(widen(name).c_str(), PIPE_ACCESS_INBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);

    const auto output = files.createOutput(name);
    writeAndCommit(*output, "through the pipe");

    char buffer[64] = {};
    DWORD count = 0;
    EXPECT_TRUE(::ReadFile(server, buffer, sizeof buffer, &count, nullptr));
    EXPECT_EQ(std::string(buffer, count), "through the pipe");
    ::CloseHandle(server);
    EXPECT_EQ(calls.moves + calls.replaces, 0);
}

TEST_F(SafeWriteTest, NamesThatCannotBeWrittenAreRefusedWithTheirReason) {
    ASSERT_TRUE(::CreateDirectoryW(widen(folder.file("sub")).c_str(), nullptr));
    folder.write("readonly.txt", "kept");
    setAttributes(folder.file("readonly.txt"), FILE_ATTRIBUTE_READONLY);
    struct Case {
        const char* name;
        std::string path;
        bool replacement;  // createReplacement instead of createOutput
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", folder.file("missing\\out.txt"), false,
         "Der Ordner wurde nicht gefunden"},
        {"folder as target", folder.file("sub"), false, "Ist ein Verzeichnis"},
        {"name ending in a separator", folder.file("new\\"), false, "Ist ein Verzeichnis"},
        {"empty name", "", false, "Es ist kein Dateiname angegeben"},
        {"read-only target", folder.file("readonly.txt"), false, "Die Datei ist schreibgeschützt"},
        {"missing source", folder.file("missing.txt"), true, "Die Datei wurde nicht gefunden"},
        {"folder as source", folder.file("sub"), true, "Ist ein Verzeichnis"},
        {"read-only source", folder.file("readonly.txt"), true, "Die Datei ist schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Creation alone has to fail; a caller learns of the refusal before it has written
        // anything.
        const std::string message = messageOf(
            [&] { c.replacement ? files.createReplacement(c.path) : files.createOutput(c.path); });
        const std::string sentence = c.replacement
                                         ? "\" kann nicht ersetzt werden: "
                                         : "\" kann nicht zum Schreiben geöffnet werden: ";
        // The path appears in the message exactly as it was passed, so the empty name shows up as
        // an empty pair of quotes.
        EXPECT_EQ(message, "Die Datei \"" + c.path + sentence + c.reason + ".");
    }
    // Neither a temporary file nor the missing folder has been created on the way to a refusal.
    EXPECT_EQ(folder.listing(), "readonly.txt sub");
    EXPECT_EQ(folder.read("readonly.txt"), "kept");
}

TEST_F(SafeWriteTest, FullDiskKeepsTheOldFileAndRemovesTheTemporaryOne) {
    struct Case {
        const char* name;
        // SIZE_MAX lets every byte fit, which leaves the flush as the point of failure.
        std::size_t bytesThatFit;
        std::deque<DWORD> flushErrors;
        const char* reason;
    };
    const Case cases[] = {
        {"full after a few bytes", 1000, {}, "Kein Speicherplatz auf dem Datenträger"},
        {"nothing fits", 0, {}, "Kein Speicherplatz auf dem Datenträger"},
        {"flush to disk fails", SIZE_MAX, {ERROR_IO_DEVICE}, "Ein-/Ausgabefehler des Geräts"},
    };
    // Twice the buffer's capacity, so the data cannot all wait in memory. With room for 1000 bytes
    // the simulated disk takes 1000 in all, the limit drops to 0 and writeError comes back.
    const std::string tooMuch(win_files::HandleOutput::kBufferCapacity * 2, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("out.txt", "old");
        // Set anew for each case, because the limit shrinks as bytes are taken and a flush error
        // leaves its queue when used.
        calls.bytesUntilFullDisk = c.bytesThatFit;
        calls.flushErrors = c.flushErrors;
        const auto output = files.createOutput(folder.file("out.txt"));
        // The error may come from the write or from the close, depending on when the buffer is
        // emptied, so both run inside.
        const std::string message = messageOf([&] {
            writeText(*output, tooMuch);
            output->close();
        });
        EXPECT_EQ(message, "Fehler beim Schreiben der Datei \"" + folder.file("out.txt") +
                               "\": " + c.reason + ".");
        // The failure stays: going on as if nothing happened cannot pass for success.
        EXPECT_THROW(output->close(), FileError);
        // In the flush case the first close used up the queued error, so another flush would
        // succeed; the throws show that the output remembers its failure.
        EXPECT_THROW(output->commit(), FileError);
        EXPECT_EQ(folder.read("out.txt"), "old");
        EXPECT_EQ(folder.listing(), "out.txt");
    }
}

TEST_F(SafeWriteTest, RealFullDeviceReportsTheFullDisk) {
    // Wine's drive Z: is the Linux root, where /dev/full refuses every byte.
    if (!files.isFile("Z:\\dev\\full")) {
        GTEST_SKIP() << "no Z:\\dev\\full outside Wine";
    }
    const auto output = files.createOutput("Z:\\dev\\full");
    // Stands outside messageOf because so short a text is still buffered; the device's refusal is
    // expected from close.
    writeText(*output, "more than nothing");
    EXPECT_EQ(messageOf([&] { output->close(); }),
              "Fehler beim Schreiben der Datei \"Z:\\dev\\full\": "
              "Kein Speicherplatz auf dem Datenträger.");
}

TEST_F(SafeWriteTest, FileHeldByAnotherProgramIsWaitedForBriefly) {
    struct Case {
        const char* name;
        std::deque<DWORD> replaceErrors;
        bool replaced;
        int pauses;
    };
    // Each queued error answers one replace, and an empty queue lets the real call run. Two
    // sharing violations thus cost two pauses and the third try succeeds. Twenty-five errors
    // outnumber the twenty tries, so that case ends in failure after 19 pauses.
    const Case cases[] = {
        {"sharing violation that passes",
         {ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION},
         true,
         2},
        {"lock violation that passes", {ERROR_LOCK_VIOLATION}, true, 1},
        {"access denied while a scanner holds it", {ERROR_ACCESS_DENIED}, true, 1},
        {"held for good", std::deque<DWORD>(25, ERROR_SHARING_VIOLATION), false, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("x", "old source");
        calls.replaceErrors = c.replaceErrors;
        // The counter belongs to the fixture and would otherwise add up across the cases.
        calls.pauses = 0;
        const auto output = files.createReplacement(folder.file("x"));
        const std::string message = messageOf([&] { writeAndCommit(*output, "new"); });

        EXPECT_EQ(calls.pauses, c.pauses);
        EXPECT_EQ(folder.read("x"), c.replaced ? "new" : "old source");
        EXPECT_EQ(message, c.replaced ? "no error"
                                      : "Die Datei \"" + folder.file("x") +
                                            "\" kann nicht ersetzt werden: Die Datei wird von "
                                            "einem anderen Programm verwendet.");
        EXPECT_EQ(folder.listing(), "x");
    }
}

TEST_F(SafeWriteTest, ReplacementThatStopsHalfWayStillPutsTheNewFileInPlace) {
    folder.write("x", "old source");
    // Without a backup name, ReplaceFileW may remove the old file and then fail to rename the
    // new one: the new file must still get the name.
    calls.replaceErrors = {ERROR_UNABLE_TO_MOVE_REPLACEMENT};
    // Runs inside the failing replace, so x is gone by the time commit sees the error. moveErrors
    // is empty, so the move that follows is real and gives x.tmp the free name.
    calls.onFailedReplace = [&] { ::DeleteFileW(widen(folder.file("x")).c_str()); };

    writeAndCommit(*files.createReplacement(folder.file("x")), "new");

    EXPECT_EQ(folder.read("x"), "new");
    EXPECT_EQ(folder.listing(), "x");
}

TEST_F(SafeWriteTest, NewContentThatCannotBePutInPlaceIsKeptAndNamed) {
    folder.write("x", "old source");
    calls.replaceErrors = {ERROR_UNABLE_TO_MOVE_REPLACEMENT_2};
    calls.onFailedReplace = [&] { ::DeleteFileW(widen(folder.file("x")).c_str()); };
    // One error is enough: a second try would reach the real move and succeed, so this error has
    // to end the attempt at once, without the patience shown to a held file.
    calls.moveErrors = {ERROR_WRITE_PROTECT};

    const auto output = files.createReplacement(folder.file("x"));
    const std::string message = messageOf([&] { writeAndCommit(*output, "new"); });

    EXPECT_EQ(message, "Die Datei \"" + folder.file("x") +
                           "\" kann nicht ersetzt werden: Die neue Datei kann nicht an ihren "
                           "Platz gebracht werden; der neue Inhalt liegt in \"" +
                           folder.file("x.tmp") + "\".");
    // The old source is gone by now, so the temporary file holds the one remaining content and has
    // to outlast the failure, unlike in the tests where the old file is still there.
    EXPECT_EQ(folder.read("x.tmp"), "new");
}

// Another program's handle, closed after a moment from a thread of its own.
void releaseSoon(OtherProgramsHandle& handle, std::thread& thread) {
    // The thread keeps a reference to the handle, so the caller has to join it before the handle
    // goes out of scope; destroying a std::thread that is still joinable would end the program.
    thread = std::thread([&handle] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        handle.release();
    });
}

TEST_F(SafeWriteTest, RealSharingViolationOfAnotherProgramIsWaitedFor) {
    folder.write("x", "old source");
    // The fixture's calls count pauses without sleeping and would use up the tries long before 200
    // ms have passed, so a file system with real pauses is needed.
    WindowsFileSystem realFiles(codePage);
    {
        // A program that reads the file and lets nobody write it: even the output waits.
        OtherProgramsHandle reader(folder.file("x"), GENERIC_READ, FILE_SHARE_READ);
        ASSERT_TRUE(reader.isOpen());
        std::thread closer;
        releaseSoon(reader, closer);
        // Creation is inside as well, because the reader does not share writing and already holds
        // up createReplacement.
        const std::string message = messageOf(
            [&] { writeAndCommit(*realFiles.createReplacement(folder.file("x")), "first"); });
        closer.join();
        EXPECT_EQ(message, "no error");
        EXPECT_EQ(folder.read("x"), "first");
    }
    {
        // An editor that lets others write but not rename or delete: the replacement waits.
        OtherProgramsHandle editor(folder.file("x"), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(editor.isOpen());
        // Has to succeed while the editor holds the file, since the editor shares writing. The
        // timer starts just before commit, where the wait is expected.
        const auto output = realFiles.createReplacement(folder.file("x"));
        writeText(*output, "second");
        output->close();
        std::thread closer;
        releaseSoon(editor, closer);
        const std::string message = messageOf([&] { output->commit(); });
        closer.join();
        EXPECT_EQ(message, "no error");
        EXPECT_EQ(folder.read("x"), "second");
    }

    // Sharing 0 refuses even reading, and this handle is held until the test ends, so both
    // attempts below run out of patience.
    OtherProgramsHandle holder(folder.file("x"), GENERIC_READ, 0);
    ASSERT_TRUE(holder.isOpen());
    const std::string held = "Die Datei wird von einem anderen Programm verwendet.";
    EXPECT_EQ(
        messageOf([&] { realFiles.openInput(folder.file("x")); }),
        "Die Datei \"" + folder.file("x") + "\" kann nicht zum Lesen geöffnet werden: " + held);
    EXPECT_EQ(
        messageOf([&] { realFiles.createOutput(folder.file("x")); }),
        "Die Datei \"" + folder.file("x") + "\" kann nicht zum Schreiben geöffnet werden: " + held);
    EXPECT_EQ(folder.listing(), "x");
}

}  // namespace
}  // namespace trelvo
