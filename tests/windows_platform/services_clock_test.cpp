/*
 * Checks the texts of WindowsClock against the system's local time and against patterns. The
 * German date and time are rebuilt from GetLocalTime and compared through expectSoon, which copes
 * with a clock that moves on between two readings. The other tests match the shape of a text, or
 * compare the default clock with a German one.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>

#include "platform/windows/windows_clock.h"

namespace trelvo {
namespace {

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The clock is read twice; a test that runs across midnight or a second's end reads again.
template <typename Read, typename Expected>
void expectSoon(Read read, Expected expected) {
    // The reading lies between two expected values: if before is 12:00:59 and the second then
    // ends, got is 12:01:00 and matches the second call of expected(). A round that matches
    // neither is repeated, up to three times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string before = expected();
        const std::string got = read();
        if (got == before || got == expected()) {
            SUCCEED();
            return;
        }
    }
    ADD_FAILURE() << "got " << read() << ", expected " << expected();
}

TEST(WindowsClock, GermanLocaleGivesDayMonthYearAndTwentyFourHours) {
    WindowsClock clock(L"de-DE");
    expectSoon([&] { return clock.date(); },
               [] {
                   SYSTEMTIME now{};
                   GetLocalTime(&now);
                   // SYSTEMTIME holds plain numbers, so day 5 and month 3 need the padding to give
                   // 05.03.
                   return twoDigits(now.wDay) + "." + twoDigits(now.wMonth) + "." +
                          std::to_string(now.wYear);
               });
    expectSoon([&] { return clock.time(); },
               [] {
                   SYSTEMTIME now{};
                   GetLocalTime(&now);
                   return twoDigits(now.wHour) + ":" + twoDigits(now.wMinute) + ":" +
                          twoDigits(now.wSecond);
               });
    EXPECT_TRUE(std::regex_match(clock.now(), std::regex(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)")))
        << clock.now();
}

TEST(WindowsClock, AnotherLocaleGivesItsOwnFormat) {
    WindowsClock clock(L"en-US");
    EXPECT_TRUE(std::regex_match(clock.date(), std::regex(R"(\d{1,2}/\d{1,2}/\d{4})")))
        << clock.date();
    EXPECT_TRUE(std::regex_match(clock.time(), std::regex(R"(\d{1,2}:\d\d:\d\d [AP]M)")))
        << clock.time();
}

TEST(WindowsClock, UsersOwnLocaleIsTheDefault) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    // The default clock can be compared with de-DE only where that is the user's locale; elsewhere
    // the test is skipped.
    if (std::wstring(name) != L"de-DE") {
        GTEST_SKIP() << "the user's locale is not German here";
    }
    WindowsClock users;
    WindowsClock german(L"de-DE");
    EXPECT_EQ(users.date(), german.date());
    EXPECT_TRUE(std::regex_match(users.time(), std::regex(R"(\d\d:\d\d:\d\d)"))) << users.time();
}

}  // namespace
}  // namespace trelvo
