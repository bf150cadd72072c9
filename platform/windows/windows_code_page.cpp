#include "platform/windows/windows_code_page.h"

#include <windows.h>

#include <stdexcept>

#include "platform/windows/wide_text.h"

namespace trelvo {

namespace {

// Converts `wide` with the stand-in check. The system's best-fit mapping ("ł" as "l") is off:
// it would turn a text into another one as silently as a "?".
bool encodeExactly(unsigned codePage, const wchar_t* wide, int length, std::string& bytes) {
    bytes.clear();
    if (length == 0) {
        return true;
    }
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0,
                                           nullptr, &usedDefault);
    if (size <= 0) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    usedDefault = FALSE;
    const int written = ::WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, length,
                                              bytes.data(), size, nullptr, &usedDefault);
    return written == size && !usedDefault;
}

// The length in UTF-16 units of the character at `at`: a surrogate pair is one character.
int characterLength(const std::wstring& wide, std::size_t at) {
    const wchar_t unit = wide[at];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && at + 1 < wide.size() &&
                      wide[at + 1] >= 0xDC00 && wide[at + 1] <= 0xDFFF;
    return pair ? 2 : 1;
}

}  // namespace

AnsiCodePage::AnsiCodePage() : AnsiCodePage(::GetACP()) {}

AnsiCodePage::AnsiCodePage(unsigned number) : number_(number) {}

bool AnsiCodePage::isUtf8() const {
    return number_ == CP_UTF8;
}

std::string AnsiCodePage::name() const {
    return isUtf8() ? "UTF-8" : std::to_string(number_);
}

EncodedText AnsiCodePage::encode(const std::string& text) const {
    if (isUtf8()) {
        return {text, {}};
    }
    const std::wstring wide = widen(text);
    EncodedText encoded;
    if (encodeExactly(number_, wide.data(), static_cast<int>(wide.size()), encoded.bytes)) {
        return encoded;
    }
    // Only a text that holds such a character pays for the search of the first one.
    std::string ignored;
    for (std::size_t at = 0; at < wide.size();) {
        const int length = characterLength(wide, at);
        if (!encodeExactly(number_, wide.data() + at, length, ignored)) {
            encoded.unencodable = narrow(wide.substr(at, static_cast<std::size_t>(length)));
            return encoded;
        }
        at += static_cast<std::size_t>(length);
    }
    // Each character fits alone but the whole does not: the code page itself must be unusable.
    encoded.unencodable = text.empty() ? std::string() : narrow(wide.substr(0, 1));
    return encoded;
}

std::string AnsiCodePage::decode(const std::string& bytes) const {
    if (isUtf8() || bytes.empty()) {
        return bytes;
    }
    const int length = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(number_, 0, bytes.data(), length, nullptr, 0);
    if (size <= 0) {
        throw std::runtime_error("code page " + name() + " cannot be converted");
    }
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(number_, 0, bytes.data(), length, wide.data(), size);
    return narrow(wide);
}

}  // namespace trelvo
