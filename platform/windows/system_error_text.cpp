#include "platform/windows/system_error_text.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace trelvo {

namespace {

bool isTrailing(wchar_t c) {
    return c == L'\r' || c == L'\n' || c == L' ' || c == L'.';
}

}  // namespace

std::string systemErrorText(unsigned long errorCode, unsigned short language) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, errorCode, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr) {
        return {};
    }
    std::wstring text(buffer, length);
    ::LocalFree(buffer);
    while (!text.empty() && isTrailing(text.back())) {
        text.pop_back();
    }
    // The reason becomes part of one sentence: a text of several lines is read as one.
    std::wstring oneLine;
    for (const wchar_t c : text) {
        if (c != L'\r') {
            oneLine += c == L'\n' ? L' ' : c;
        }
    }
    return narrow(oneLine);
}

}  // namespace trelvo
