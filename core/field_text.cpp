#include "core/field_text.h"

#include <cstdint>

namespace trelvo {
namespace {

constexpr std::uint32_t kFirstEscape = 0xF780;  // stands for byte 0x80
constexpr std::uint32_t kLastEscape = 0xF7FF;   // stands for byte 0xFF

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `text`, 0 when there is none. Overlong
// forms, surrogates and code points beyond U+10FFFF are not valid.
std::size_t validSequenceLength(std::string_view text, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(0);
    if (first < 0x80) {
        codePoint = first;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    codePoint = first & (0xFF >> (length + 1));
    for (std::size_t at = 1; at < length; ++at) {
        if (!isContinuation(byte(at))) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(at) & 0x3F);
    }
    return length;
}

void appendEscape(std::string& text, unsigned char byte) {
    const std::uint32_t codePoint = kFirstEscape + (byte - 0x80u);
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
}

}  // namespace

std::string toFieldText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = validSequenceLength(bytes, codePoint);
        if (length == 0 || (codePoint >= kFirstEscape && codePoint <= kLastEscape)) {
            // An invalid byte, or the first byte of a code point that escapes use: each of its
            // bytes is carried alone.
            const std::size_t carried = length == 0 ? 1 : length;
            for (std::size_t at = 0; at < carried; ++at) {
                appendEscape(text, static_cast<unsigned char>(bytes[at]));
            }
            bytes.remove_prefix(carried);
            continue;
        }
        text.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return text;
}

std::string fromFieldText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        std::uint32_t codePoint = 0;
        const std::size_t length = validSequenceLength(text, codePoint);
        if (length == 3 && codePoint >= kFirstEscape && codePoint <= kLastEscape) {
            bytes += static_cast<char>(0x80 + (codePoint - kFirstEscape));
            text.remove_prefix(3);
            continue;
        }
        // A box only ever gives valid UTF-8; anything else passes as it is.
        const std::size_t taken = length == 0 ? 1 : length;
        bytes.append(text.substr(0, taken));
        text.remove_prefix(taken);
    }
    return bytes;
}

}  // namespace trelvo
