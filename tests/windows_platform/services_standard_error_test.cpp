/*
 * Checks HandleStream on a real file, read back while the stream is alive and again after it is
 * gone, and on the two values that stand for no handle.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/standard_error.h"
#include "tests/support/temp_folder.h"
#include "tests/windows_platform/services_test_files.h"

namespace trelvo {
namespace {

TEST(HandleStream, WritesTheBytesToAFileHandleAsTheyAre) {
    testing::TempFolder folder;
    const std::wstring path = (folder.path() / L"fehler.txt").wstring();
    // Sharing for reading lets readWholeFile open the file while this handle is still open.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    {
        HandleStream errors(file);
        errors << "Fehler\nDatei \xE2\x80\x9E" << 42 << "\xE2\x80\x9C nicht gefunden!\n";
        errors << "ohne Zeilenende";
        // The literal is split before 42 because a hex escape takes in all hex digits that follow
        // it.
        EXPECT_EQ(testing::readWholeFile(path),
                  "Fehler\nDatei \xE2\x80\x9E"
                  "42\xE2\x80\x9C nicht gefunden!\n")
            << "each line goes out when it is complete";
    }
    // Closed only after the stream's scope ends, because its destructor still writes the
    // unfinished line.
    CloseHandle(file);
    EXPECT_EQ(testing::readWholeFile(path),
              "Fehler\nDatei \xE2\x80\x9E"
              "42\xE2\x80\x9C nicht gefunden!\nohne Zeilenende")
        << "the rest goes out at the end";
}

TEST(HandleStream, WithoutAHandleDropsEverythingQuietly) {
    HandleStream none(nullptr);
    none << "niemand liest das\n" << std::flush;
    EXPECT_TRUE(none.good());
    HandleStream invalid(INVALID_HANDLE_VALUE);
    invalid << "auch das nicht\n" << std::flush;
    EXPECT_TRUE(invalid.good());
}

}  // namespace
}  // namespace trelvo
