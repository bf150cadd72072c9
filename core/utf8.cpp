#include "core/utf8.h"

namespace trelvo::utf8 {
namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length in bytes of the character that begins at `at`. A malformed or cut sequence is one
// byte long, so that every byte string splits into characters.
std::size_t characterSize(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t size = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
    }
    if (at + size > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < size; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return size;
}

// The byte offset behind the first `count` characters.
std::size_t offsetOf(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    while (count > 0 && at < text.size()) {
        at += characterSize(text, at);
        --count;
    }
    return at;
}

}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += characterSize(text, at)) {
        ++count;
    }
    return count;
}

std::string_view dropFirst(std::string_view text, std::size_t count) {
    return text.substr(offsetOf(text, count));
}

std::string_view takeFirst(std::string_view text, std::size_t count) {
    return text.substr(0, offsetOf(text, count));
}

std::string_view takeLast(std::string_view text, std::size_t count) {
    const std::size_t total = length(text);
    return total <= count ? text : dropFirst(text, total - count);
}

}  // namespace trelvo::utf8
