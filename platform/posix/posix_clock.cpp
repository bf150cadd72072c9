#include "platform/posix/posix_clock.h"

#include <ctime>

namespace trelvo {

namespace {

std::string formatNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    // Far more than any locale's date or time needs.
    char text[128];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

}  // namespace

std::string PosixClock::date() {
    return formatNow("%x");
}

std::string PosixClock::time() {
    return formatNow("%X");
}

}  // namespace trelvo
