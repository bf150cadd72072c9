// The source of a run as the file system reads it: nobody may write it meanwhile, a source that
// another program writes cannot be read, and its version tells whether it changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/windows/file_system/windows_file_system.h"
#include "platform/windows/wide_text.h"
#include "tests/windows_platform/files_test_support.h"

namespace trelvo {
namespace {

using testing::FailingCalls;
using testing::OtherProgramsHandle;
using testing::WritableTempFolder;

using testing::messageOf;

// The error of another program's attempt to open the file, ERROR_SUCCESS when it may.
DWORD otherProgramOpens(const std::string& path, DWORD access) {
    // Shares everything itself, so a sharing violation stems from what the handle already open
    // does not allow.
    const HANDLE handle = ::CreateFileW(widen(path).c_str(), access,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Read straight after the failed call, before another call can overwrite it.
        return ::GetLastError();
    }
    ::CloseHandle(handle);
    // Stated outright, because the last error is meaningful after a failure and may still hold an
    // older code here.
    return ERROR_SUCCESS;
}

// The calls of the real file system, with something happening at the first pause of the wait
// for a file that another program holds.
class CallsThatWait : public FailingCalls {
  public:
    std::function<void()> atFirstPause;
    // The base class counts first, so the first pause is seen as 1. It does not sleep, and setting
    // pauses back to 0 arms the hook again.
    void pause(DWORD milliseconds) override {
        FailingCalls::pause(milliseconds);
        if (pauses == 1 && atFirstPause) {
            atFirstPause();
        }
    }
};

// calls is declared ahead of files, which receives it at construction; a test can still change the
// hook and the counter between steps.
class SourceTest : public ::testing::Test {
  protected:
    AnsiCodePage codePage{1252};
    CallsThatWait calls;
    WindowsFileSystem files{codePage, calls, win_files::SharingRetry{20, 50}};
    WritableTempFolder folder;
};

TEST_F(SourceTest, WhileItIsReadNobodyMayWriteItButOthersMayReadRenameAndDeleteIt) {
    folder.write("quelle.txt", "Hut und Hut");
    {
        const auto input = files.openInput(folder.file("quelle.txt"));
        EXPECT_EQ(otherProgramOpens(folder.file("quelle.txt"), GENERIC_WRITE),
                  static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        // Appending counts as writing in the sharing check, even without the right to overwrite
        // existing bytes.
        EXPECT_EQ(otherProgramOpens(folder.file("quelle.txt"), FILE_APPEND_DATA),
                  static_cast<DWORD>(ERROR_SHARING_VIOLATION))
            << "a line appended during an in-place run would land in the result";
        EXPECT_EQ(otherProgramOpens(folder.file("quelle.txt"), GENERIC_READ),
                  static_cast<DWORD>(ERROR_SUCCESS));
        // The name may go while the file is read (as the replacement of the source needs).
        ASSERT_TRUE(::MoveFileExW(widen(folder.file("quelle.txt")).c_str(),
                                  widen(folder.file("anders.txt")).c_str(), 0))
            << ::GetLastError();
        char bytes[32];
        // Read after the rename, because the open handle belongs to the file and not to its name.
        // The returned count sets the length, as the buffer has no terminating zero.
        EXPECT_EQ(std::string(bytes, input->read(bytes, sizeof bytes)), "Hut und Hut");
    }
    // input was closed at the end of the block, so its sharing limits no longer apply to the
    // renamed file.
    EXPECT_EQ(otherProgramOpens(folder.file("anders.txt"), GENERIC_WRITE),
              static_cast<DWORD>(ERROR_SUCCESS))
        << "once the source is closed, others write it again";
}

TEST_F(SourceTest, ASourceThatAnotherProgramWritesIsWaitedForAndThenReported) {
    folder.write("quelle.txt", "Hut");
    // A logger that lets everybody do everything with its file but keeps writing it.
    OtherProgramsHandle writer(folder.file("quelle.txt"), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    // The writer shares everything, so the refusal below comes from the way the source is opened,
    // which does not tolerate a writer.
    ASSERT_TRUE(writer.isOpen());

    EXPECT_EQ(messageOf([&] { files.openInput(folder.file("quelle.txt")); }),
              "Die Datei \"" + folder.file("quelle.txt") +
                  "\" kann nicht zum Lesen geöffnet werden: Die Datei wird von einem anderen "
                  "Programm verwendet.");
    EXPECT_EQ(calls.pauses, 19) << "about a second of waiting, as for any held file";

    // A writer that is done within the wait: the source is read.
    calls.pauses = 0;
    // The first try fails, the writer lets go during pause 1 and the second try opens the file.
    // Had pauses stayed at 19, the count would go on to 20 and the hook would not run.
    calls.atFirstPause = [&] { writer.release(); };
    const auto input = files.openInput(folder.file("quelle.txt"));
    char bytes[8];
    EXPECT_EQ(std::string(bytes, input->read(bytes, sizeof bytes)), "Hut");
    EXPECT_EQ(calls.pauses, 1);
}

TEST_F(SourceTest, TheVersionOfTheOpenSourceIsTheVersionOfItsName) {
    folder.write("quelle.txt", "Hut und Hut");
    // The input is a temporary that closes at the end of this statement; the version is kept as a
    // value and outlives it.
    const std::optional<FileVersion> opened = files.openInput(folder.file("quelle.txt"))->version();
    ASSERT_TRUE(opened.has_value());
    // One version comes from the open handle and the other from the name. They have to agree, or
    // comparing them would report a change where there was none.
    EXPECT_EQ(files.versionOf(folder.file("quelle.txt")), opened);
    EXPECT_EQ(opened->size, 11u);
    EXPECT_NE(opened->file, 0u);
    EXPECT_NE(opened->modified, 0);
    EXPECT_NE(opened->changed, 0) << "the change time of the file's basic information";
    EXPECT_EQ(files.versionOf(folder.file("quelle.txt")), opened) << "reading changes nothing";
}

TEST_F(SourceTest, EveryKindOfChangeGivesAnotherVersion) {
    // Returns the last write time alone; the creation and access times are fetched and dropped.
    const auto timesOf = [&](const std::string& name) {
        FILETIME created{}, accessed{}, written{};
        const HANDLE handle = ::CreateFileW(widen(folder.file(name)).c_str(), FILE_READ_ATTRIBUTES,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ::GetFileTime(handle, &created, &accessed, &written);
        ::CloseHandle(handle);
        return written;
    };
    // The null pointers leave the creation and access times as they are. A failed ASSERT ends this
    // lambda, not the test.
    const auto setWriteTime = [&](const std::string& name, const FILETIME& written) {
        const HANDLE handle = ::CreateFileW(widen(folder.file(name)).c_str(), FILE_WRITE_ATTRIBUTES,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        ASSERT_TRUE(::SetFileTime(handle, nullptr, nullptr, &written));
        ::CloseHandle(handle);
    };
    // 24.12.2026 12:00:00 UTC in 100 ns since 1601.
    constexpr ULONGLONG kTicks = 134425872000000000ULL;
    // FILETIME keeps the 64-bit count in two halves, the low one first. The count is a multiple of
    // 10,000,000 ticks, so there is no fraction of a second to lose.
    const FILETIME kWholeSecond{static_cast<DWORD>(kTicks), static_cast<DWORD>(kTicks >> 32)};
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a line appended",
         [&] {
             // Append access without the right to write data puts the three bytes at the end, so
             // the size goes from 11 to 14.
             const HANDLE handle =
                 ::CreateFileW(widen(folder.file("quelle.txt")).c_str(), FILE_APPEND_DATA,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             DWORD written = 0;
             ::WriteFile(handle, "!\r\n", 3, &written, nullptr);
             ::CloseHandle(handle);
         }},
        {"another file of the same size and time put under the name",
         [&] {
             // This text has 11 bytes too, and the write time is copied before the move, so size
             // and modified agree and the difference has to come from the other fields.
             folder.write("neu.txt", "HUT UND HUT");
             setWriteTime("neu.txt", timesOf("quelle.txt"));
             ASSERT_TRUE(::MoveFileExW(widen(folder.file("neu.txt")).c_str(),
                                       widen(folder.file("quelle.txt")).c_str(),
                                       MOVEFILE_REPLACE_EXISTING));
         }},
        {"the same size written and the write time set back",
         [&] {
             // Saved before the write, which would renew it. Three bytes are overwritten in place,
             // so size, file and modified end as they were and changed is left to give the edit
             // away.
             const FILETIME before = timesOf("quelle.txt");
             const HANDLE handle =
                 ::CreateFileW(widen(folder.file("quelle.txt")).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
             DWORD written = 0;
             ::WriteFile(handle, "HUT", 3, &written, nullptr);
             ::CloseHandle(handle);
             setWriteTime("quelle.txt", before);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("quelle.txt", "Hut und Hut");
        // A write time in whole seconds, which setting it back gives exactly again.
        setWriteTime("quelle.txt", kWholeSecond);
        // The input closes at the end of this statement; if it stayed open, the changes that write
        // to the file would meet a sharing violation.
        const std::optional<FileVersion> before =
            files.openInput(folder.file("quelle.txt"))->version();
        ASSERT_TRUE(before.has_value());
        c.change();
        const std::optional<FileVersion> after = files.versionOf(folder.file("quelle.txt"));
        ASSERT_TRUE(after.has_value());
        EXPECT_NE(*after, *before);
    }
}

TEST_F(SourceTest, DevicesFoldersAndMissingNamesHaveNoVersion) {
    // A device can be opened as input and still has no version. versionOf likewise answers a
    // folder or a missing name with nullopt instead of an error.
    EXPECT_EQ(files.openInput("NUL")->version(), std::nullopt);
    EXPECT_EQ(files.versionOf("NUL"), std::nullopt);
    EXPECT_EQ(files.versionOf(folder.path().string()), std::nullopt);
    EXPECT_EQ(files.versionOf(folder.file("fehlt.txt")), std::nullopt);
}

}  // namespace
}  // namespace trelvo
