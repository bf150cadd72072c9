#include "platform/windows/windows_clock.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace trelvo {
namespace {

// Far more than any locale's date or time needs.
constexpr int kTextSize = 128;

SYSTEMTIME localNow() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now;
}

// The length that the format functions report counts the terminating zero.
std::string fromFormatted(const wchar_t* text, int length) {
    return length > 0 ? narrow(std::wstring(text, static_cast<std::size_t>(length - 1))) : "";
}

}  // namespace

const wchar_t* WindowsClock::locale() const {
    return localeName_.empty() ? LOCALE_NAME_USER_DEFAULT : localeName_.c_str();
}

std::string WindowsClock::date() {
    const SYSTEMTIME now = localNow();
    wchar_t text[kTextSize];
    const int length =
        GetDateFormatEx(locale(), DATE_SHORTDATE, &now, nullptr, text, kTextSize, nullptr);
    return fromFormatted(text, length);
}

std::string WindowsClock::time() {
    const SYSTEMTIME now = localNow();
    wchar_t text[kTextSize];
    const int length = GetTimeFormatEx(locale(), 0, &now, nullptr, text, kTextSize);
    return fromFormatted(text, length);
}

}  // namespace trelvo
