#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/posix/posix_clock.h"

namespace trelvo {
namespace {

// The tests keep the "C" locale, whose %x is MM/DD/YY and whose %X is HH:MM:SS; a user's
// locale gives its own formats.
TEST(PosixClock, DateAndTimeInTheLocaleFormats) {
    PosixClock clock;
    EXPECT_TRUE(std::regex_match(clock.date(), std::regex(R"(\d\d/\d\d/\d\d)"))) << clock.date();
    EXPECT_TRUE(std::regex_match(clock.time(), std::regex(R"(\d\d:\d\d:\d\d)"))) << clock.time();
    EXPECT_TRUE(std::regex_match(clock.now(), std::regex(R"(\S+ \S+)"))) << clock.now();
}

}  // namespace
}  // namespace trelvo
