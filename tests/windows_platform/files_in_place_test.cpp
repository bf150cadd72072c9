// The source of an in-place run: claimed against a second run, and put in place only while its
// name, and the temporary file's, still lead to the files the run opened and wrote.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/windows/file_system/replace_file_names.h"
#include "platform/windows/file_system/temporary_file.h"
#include "platform/windows/file_system/windows_file_system.h"
#include "tests/windows_e2e/child_process.h"
#include "tests/windows_platform/files_test_support.h"
#include "tests/windows_platform/services_child_mode.h"

namespace trelvo {
namespace {

using testing::messageOf;
using testing::WritableTempFolder;

// Takes an output through the two steps that come before commit(), so that a test can let another
// program act between the close and the commit.
void writeAndClose(OutputFile& output, const std::string& text) {
    output.write(text.data(), text.size());
    output.close();
}

// Flags of 0 make the move fail when the new name is already taken, so a test cannot overwrite a
// file by mistake. ASSERT_TRUE leaves this helper alone; the calling test goes on.
void rename(const std::string& from, const std::string& to) {
    ASSERT_TRUE(::MoveFileExW(widen(from).c_str(), widen(to).c_str(), 0)) << ::GetLastError();
}

// The whole file as another program reads it, letting everybody else do anything.
std::string readAsAnotherProgram(const std::string& path) {
    const HANDLE file = ::CreateFileW(widen(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    // The error number goes into the returned text, so a failed open shows up in the caller's
    // comparison instead of passing for an empty file.
    if (file == INVALID_HANDLE_VALUE) {
        return "(not opened: " + std::to_string(::GetLastError()) + ")";
    }
    std::string bytes;
    char buffer[4096];
    DWORD count = 0;
    // A failed read ends the loop just as the end of the file does. A lock that covered the text
    // would therefore show as missing bytes in the comparison.
    while (::ReadFile(file, buffer, sizeof buffer, &count, nullptr) && count > 0) {
        bytes.append(buffer, count);
    }
    ::CloseHandle(file);
    return bytes;
}

class InPlaceTest : public ::testing::Test {
  protected:
    std::string heldMessage(const std::string& path) const {
        return "Die Datei \"" + path +
               "\" kann nicht ersetzt werden: Ein anderer Lauf von trelvo arbeitet gerade an ihr.";
    }

    // Declared ahead of the two file systems because members are initialised in the order of their
    // declaration and both are built from it.
    AnsiCodePage codePage{1252};
    WindowsFileSystem files{codePage};
    // A second instance of the program, as far as the file system goes.
    WindowsFileSystem otherRun{codePage};
    WritableTempFolder folder;
};

// Follows one claim through its whole life: taken with the source, carried on by the replacement
// after the source is gone, kept past the close of the output, and given up by the commit. Each
// stage is probed by a second attempt to open the same file for replacement.
TEST_F(InPlaceTest, ASecondRunIsRefusedWhileTheFirstOrItsReplacementLivesAndReadersAreNot) {
    folder.write("x", "Haus\r\n");
    const std::string x = folder.file("x");
    auto first = files.openForReplacement(x);

    EXPECT_EQ(messageOf([&] { otherRun.openForReplacement(x); }), heldMessage(x));
    // The same file system object is refused as well, so the claim belongs to the open source and
    // not to the instance that took it.
    EXPECT_EQ(messageOf([&] { files.openForReplacement(x); }), heldMessage(x));
    EXPECT_EQ(readAsAnotherProgram(x), "Haus\r\n") << "the claim lies past the end of the file";
    EXPECT_EQ(otherRun.openInput(x)->size(), 6u) << "a run to another target only reads";

    auto replacement = first->createReplacement();
    // With the source destroyed, the replacement is the sole holder left; the next refusal shows
    // that it keeps the claim by itself.
    first.reset();
    EXPECT_EQ(messageOf([&] { otherRun.openForReplacement(x); }), heldMessage(x));
    writeAndClose(*replacement, "Hof\r\n");
    EXPECT_EQ(messageOf([&] { otherRun.openForReplacement(x); }), heldMessage(x));
    replacement->commit();

    EXPECT_EQ(folder.read("x"), "Hof\r\n");
    EXPECT_EQ(folder.listing(), "x") << "the old file went with the claim";
    auto next = otherRun.openForReplacement(x);
    EXPECT_EQ(messageOf([&] { files.openForReplacement(x); }), heldMessage(x));
    // The replacement is a temporary that dies at the end of this statement, which leaves `next`
    // as the last holder of the claim until its reset.
    next->createReplacement()->discard();
    next.reset();
    EXPECT_EQ(messageOf([&] { files.openForReplacement(x)->createReplacement(); }), "no error");
    EXPECT_EQ(folder.listing(), "x");
}

// However a run ends, it leaves no claim behind: the system drops the lock with the process.
TEST_F(InPlaceTest, ARunThatIsKilledLeavesNoClaim) {
    folder.write("x", "Haus");
    const std::string x = folder.file("x");
    PROCESS_INFORMATION process{};
    {
        // The child gets its task through the environment, which it inherits because
        // CreateProcessW is given no block of its own. The variable must therefore be set before
        // the call, and the braces end its life right after it.
        testing::ScopedEnvironment child({{testing::kChildModeVariable, L"claim|" + widen(x)}});
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        const std::wstring exe = testing::ownExecutable();
        // CreateProcessW may write into the command line, so it needs a buffer that can be
        // changed. The quotes keep a path with spaces together as one argument.
        std::wstring line = L"\"" + exe + L"\"";
        ASSERT_TRUE(CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process))
            << GetLastError();
    }
    // The child has claimed the file once its temporary file is there.
    for (int look = 0; look < 1500 && testing::attributesOf(x + ".tmp") == INVALID_FILE_ATTRIBUTES;
         ++look) {
        // 1500 looks of 20 ms each give the child about 30 seconds. If the file never appears the
        // loop simply ends, and the expectation below reports the missing claim.
        Sleep(20);
    }
    EXPECT_EQ(messageOf([&] { files.openForReplacement(x); }), heldMessage(x));

    TerminateProcess(process.hProcess, 9);
    // TerminateProcess returns before the process has ended, so the lock can be expected to be
    // gone only after this wait.
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Lives outside the lambda so that the replacement outlasts messageOf and can still be written
    // and committed.
    std::unique_ptr<OutputFile> next;
    EXPECT_EQ(messageOf([&] { next = files.createReplacement(x); }), "no error");
    ASSERT_TRUE(next);
    // The killed child's x.tmp still occupies the first candidate, so the run moves on to x.1.tmp;
    // the commit uses that one up and the listing keeps x.tmp.
    EXPECT_EQ(next->path(), x + ".1.tmp") << "what the killed run left stays, as on Linux";
    writeAndClose(*next, "Hof");
    next->commit();
    EXPECT_EQ(folder.read("x"), "Hof");
    EXPECT_EQ(folder.listing(), "x x.tmp");
}

// One interference by another program and the state expected after the refused commit. Two tests
// share it: for the second, `sourceAfter` describes the target, and `listingUnderWine` is not
// looked at.
struct SwapCase {
    const char* name;
    // What another program does between the close of the output and its commit.
    std::function<void(const WritableTempFolder&)> meanwhile;
    const char* reason;  // empty: the file was written meanwhile
    // "(none)" means that no file has the name any more.
    const char* sourceAfter;
    const char* listingAfter;
    // Wine removes a file by its handle only while the file still has the name it was opened
    // by: one that somebody else renamed stays.
    const char* listingUnderWine;
};

TEST_F(InPlaceTest, ANameThatNoLongerLeadsToTheFilesOfTheRunIsNotReplaced) {
    const SwapCase cases[] = {
        {"another file under the name, as an editor saves",
         [](const auto& f) {
             // The rename must come first: writing straight to x would change the file the run has
             // open, which is the separate case "written" below.
             rename(f.file("x"), f.file("x.alt"));
             f.write("x", "saved by an editor");
         },
         "", "saved by an editor", "x x.alt", "x x.alt"},
        {"moved away", [](const auto& f) { rename(f.file("x"), f.file("y")); },
         "Sie wurde während des Laufs verschoben oder gelöscht", "(none)", "y", "y"},
        {"written", [](const auto& f) { f.write("x", "Haus und mehr"); }, "", "Haus und mehr", "x",
         "x"},
        {"another file under the temporary name",
         [](const auto& f) {
             // The run's own temporary file is now called weg.tmp. Removing it by its handle takes
             // away weg.tmp and spares the new x.tmp, hence "x x.tmp"; under Wine weg.tmp stays
             // too.
             rename(f.file("x.tmp"), f.file("weg.tmp"));
             f.write("x.tmp", "someone's file");
         },
         "Die temporäre Datei \"{x}.tmp\" wurde während des Laufs ersetzt oder entfernt", "Haus",
         "x x.tmp", "weg.tmp x x.tmp"},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        WritableTempFolder here;
        here.write("x", "Haus");
        const std::string x = here.file("x");
        // The source is a temporary that is gone after this line, so from here on the replacement
        // alone holds the claim.
        auto replacement = files.openForReplacement(x)->createReplacement();
        writeAndClose(*replacement, "Hof");
        c.meanwhile(here);

        bool sourceChanged = false;
        const std::string message = messageOf([&] {
            // messageOf yields nothing but the text, so the type is noted here and the exception
            // is thrown on for messageOf to receive.
            try {
                replacement->commit();
            } catch (const SourceChangedError&) {
                sourceChanged = true;
                throw;
            }
        });

        std::string reason = c.reason;
        // The folder differs from case to case, so the table writes {x} where the message has the
        // full path; 3 is the length of that placeholder.
        if (const std::size_t at = reason.find("{x}"); at != std::string::npos) {
            reason.replace(at, 3, x);
        }
        EXPECT_EQ(sourceChanged, reason.empty());
        if (!reason.empty()) {
            EXPECT_EQ(message,
                      "Die Datei \"" + x + "\" kann nicht ersetzt werden: " + reason + ".");
        }
        EXPECT_EQ(testing::attributesOf(x) == INVALID_FILE_ATTRIBUTES ? "(none)" : here.read("x"),
                  c.sourceAfter);
        EXPECT_EQ(here.listing(), win_files::runsUnderWine() ? c.listingUnderWine : c.listingAfter)
            << "the run's temporary file went by its handle";
        // Where an x.tmp is left, it has to be the other program's file, never the output "Hof" of
        // the run.
        if (here.listing().find("x.tmp") != std::string::npos) {
            EXPECT_EQ(here.read("x.tmp"), "someone's file");
        }
        // After "moved away" the file that was claimed is found under y; in the other cases x
        // still exists.
        const std::string opened =
            testing::attributesOf(here.file("y")) == INVALID_FILE_ATTRIBUTES ? x : here.file("y");
        // `replacement` is still alive here, so the claim must have ended with the failed commit
        // and not with the destructor.
        EXPECT_EQ(messageOf([&] { files.openForReplacement(opened); }), "no error")
            << "a refused commit lets the claim go";
    }
}

// The same check for a target opened by createOutput: its name must still lead to the file found
// at opening. The listings contain no temporary file, so a refused commit has to clean up after
// itself.
TEST_F(InPlaceTest, AnExistingTargetThatNoLongerHasItsNameIsNotReplaced) {
    const SwapCase cases[] = {
        {"another file under the name",
         [](const auto& f) {
             rename(f.file("ziel"), f.file("ziel.alt"));
             f.write("ziel", "saved by an editor");
         },
         "Unter ihrem Namen liegt jetzt eine andere Datei als beim Öffnen", "saved by an editor",
         "ziel ziel.alt", "ziel ziel.alt"},
        {"moved away", [](const auto& f) { rename(f.file("ziel"), f.file("y")); },
         "Sie wurde während des Laufs verschoben oder gelöscht", "(none)", "y", "y"},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        WritableTempFolder here;
        here.write("ziel", "alt");
        const std::string target = here.file("ziel");
        const auto output = files.createOutput(target);
        writeAndClose(*output, "neu");
        c.meanwhile(here);

        EXPECT_EQ(messageOf([&] { output->commit(); }),
                  "Die Datei \"" + target + "\" kann nicht ersetzt werden: " + c.reason + ".");
        EXPECT_EQ(
            testing::attributesOf(target) == INVALID_FILE_ATTRIBUTES ? "(none)" : here.read("ziel"),
            c.sourceAfter);
        EXPECT_EQ(here.listing(), c.listingAfter);
    }
}

// A folder entry holds 255 UTF-16 units. ".tmp" takes 4 and leaves 251 for the stem; ".12.tmp"
// takes 7 and leaves 248. Attempt 0 gets no number.
TEST(TemporaryName, IsCutShortToTheLimitOfAFolderEntryAtAWholeCharacter) {
    const std::wstring pair = L"\U0001F600";  // two UTF-16 units
    struct Case {
        const char* name;
        std::wstring stem;
        int attempt;
        std::wstring expected;
    };
    // In "a pair across the cut" the pair fills units 251 and 252, so a cut at 251 would halve it;
    // the whole pair goes and the name has 254 units. With 249 letters before it, the pair ends
    // exactly at 251 and stays.
    const Case cases[] = {
        {"fits", std::wstring(251, L'a'), 0, std::wstring(251, L'a') + L".tmp"},
        {"one too many", std::wstring(252, L'a'), 0, std::wstring(251, L'a') + L".tmp"},
        {"the longest name", std::wstring(255, L'a'), 0, std::wstring(251, L'a') + L".tmp"},
        {"a later candidate", std::wstring(255, L'a'), 12, std::wstring(248, L'a') + L".12.tmp"},
        {"a pair across the cut", std::wstring(250, L'a') + pair + L"b", 0,
         std::wstring(250, L'a') + L".tmp"},
        {"a pair before the cut", std::wstring(249, L'a') + pair + L"b", 0,
         std::wstring(249, L'a') + pair + L".tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring name = win_files::temporaryName(c.stem, c.attempt);
        EXPECT_EQ(name, c.expected);
        EXPECT_LE(name.size(), win_files::kLongestComponent);
    }
}

TEST_F(InPlaceTest, NamesOfTheLongestLengthAreReplacedInPlaceAndAsATarget) {
    const std::string name(255, 'n');
    // 251 characters and ".tmp" make 255 again, the full length of an entry.
    const std::string shortened = name.substr(0, 251) + ".tmp";
    folder.write(name, "Haus");
    {
        auto source = files.openForReplacement(folder.file(name));
        auto replacement = source->createReplacement();
        EXPECT_EQ(replacement->path(), folder.file(shortened)) << "the name the window shows";
        source.reset();
        writeAndClose(*replacement, "Hof");
        replacement->commit();
    }
    EXPECT_EQ(folder.read(name), "Hof");

    // A shortened name that is taken moves the run on to the next, shortened further.
    folder.write(shortened, "someone's file");
    {
        auto replacement = files.createReplacement(folder.file(name));
        // ".1.tmp" is 6 characters long, so 249 of the name remain.
        EXPECT_EQ(replacement->path(), folder.file(name.substr(0, 249) + ".1.tmp"));
        writeAndClose(*replacement, "Heim");
        replacement->commit();
    }
    EXPECT_EQ(folder.read(name), "Heim");
    EXPECT_EQ(folder.read(shortened), "someone's file");
    ::DeleteFileW(widen(folder.file(shortened)).c_str());

    const std::string target(255, 'z');
    // The first round creates the target and the second replaces an existing one, both under a
    // name of full length.
    for (const char* content : {"neu", "neuer"}) {
        const auto output = files.createOutput(folder.file(target));
        // An output reports its target as its path, whereas a replacement reports the temporary
        // file.
        EXPECT_EQ(output->path(), folder.file(target));
        writeAndClose(*output, content);
        output->commit();
        EXPECT_EQ(folder.read(target), content);
    }
    EXPECT_EQ(folder.listing(), name + " " + target);
}

}  // namespace
}  // namespace trelvo
