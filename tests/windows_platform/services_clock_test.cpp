/*
 * Compares the texts of WindowsClock with the system time and with the format of a locale. Values
 * are checked through expectSoon, which allows for the clock moving on between two reads; where
 * only the format matters, a regular expression has to match the whole text.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <regex>
#include <string>

#include "platform/windows/windows_clock.h"
#include "tests/support/german_time_stamps.h"

namespace trelvo {
namespace {

std::string twoDigits(int value) {
    char text[8];
    // Pads with a zero, 7 gives "07", as the German time is expected to have it.
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The clock is read twice; a test that runs across midnight or a second's end reads again.
template <typename Read, typename Expected>
void expectSoon(Read read, Expected expected) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string before = expected();
        const std::string got = read();
        // The clock was read between two expected values. If a second ends in the meantime, the
        // text equals the one before or the one after; only a longer delay needs another attempt.
        if (got == before || got == expected()) {
            SUCCEED();
            return;
        }
    }
    ADD_FAILURE() << "got " << read() << ", expected " << expected();
}

// The day, month and year of a date in the German order, as one text ("2.1.2027" and "02.01.2027"
// alike give "2 1 2027"); empty when the text is not in that order.
std::string numbersOf(const std::string& text, const std::regex& pattern) {
    std::smatch parts;
    // The pattern has to match the whole text and needs three groups, which are read as numbers
    // below.
    if (!std::regex_match(text, parts, pattern)) {
        return "";
    }
    return std::to_string(std::stoi(parts[1])) + " " + std::to_string(std::stoi(parts[2])) + " " +
           std::to_string(std::stoi(parts[3]));
}

TEST(WindowsClock, GermanLocaleGivesDayMonthYearAndTwentyFourHours) {
    WindowsClock clock(L"de-DE");
    const std::regex date(R"((\d{1,2})\.(\d{1,2})\.(\d{4}))");
    // Compared as numbers, because the German short date may or may not carry leading zeros.
    expectSoon([&] { return numbersOf(clock.date(), date); },
               [] {
                   SYSTEMTIME now{};
                   GetLocalTime(&now);
                   return std::to_string(now.wDay) + " " + std::to_string(now.wMonth) + " " +
                          std::to_string(now.wYear);
               });
    expectSoon([&] { return clock.time(); },
               [] {
                   SYSTEMTIME now{};
                   GetLocalTime(&now);
                   return twoDigits(now.wHour) + ":" + twoDigits(now.wMinute) + ":" +
                          twoDigits(now.wSecond);
               });
    EXPECT_TRUE(std::regex_match(clock.now(), std::regex(testing::kGermanStamp))) << clock.now();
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
    // The default can only be compared with de-DE where the user has that locale; elsewhere the
    // test is skipped, not failed.
    if (std::wstring(name) != L"de-DE") {
        GTEST_SKIP() << "the user's locale is not German here";
    }
    WindowsClock users;
    WindowsClock german(L"de-DE");
    EXPECT_EQ(users.date(), german.date());
    // Checks the form alone, since two clocks read one after the other may differ by a second.
    EXPECT_TRUE(std::regex_match(users.time(), std::regex(R"(\d\d:\d\d:\d\d)"))) << users.time();
}

}  // namespace
}  // namespace trelvo
