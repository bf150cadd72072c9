/*
 * Converts between UTF-8 and UTF-16 by way of single code points. widen() has decodeOne() read one
 * character at a time and splits those above U+FFFF into two surrogates; narrow() joins such pairs
 * again and has appendUtf8() write the bytes. Neither direction fails: malformed input is replaced
 * or carried through, and each step moves forward by at least one byte or unit, so both loops end.
 */
#include "platform/windows/wide_text.h"

#include <cstdint>

namespace trelvo {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one character at `text[at]` and moves `at` past it. Overlong forms and values above
// U+10FFFF are refused; a surrogate value is accepted, since narrow() writes unpaired ones so.
char32_t decodeOne(const std::string& text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs this length; anything below it is an overlong form, such as C0 80
    // for 0.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte without a lead, or a byte from F8 up, is used up alone.
        ++at;
        return replacementCharacter;
    }
    std::size_t taken = 1;
    // Stops at the first byte that does not continue the character, so that byte is decoded by
    // itself: C3 41 gives U+FFFD and then "A". For E2 82 AC the value goes from 2 to 0x82 to
    // 0x20AC.
    while (taken < length && at + taken < text.size() &&
           isContinuation(static_cast<unsigned char>(text[at + taken]))) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3F);
        ++taken;
    }
    at += taken;
    if (taken < length || value < smallest || value > 0x10FFFF) {
        return replacementCharacter;
    }
    return value;
}

void appendUtf8(std::string& out, char32_t value) {
    if (value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        out += static_cast<char>(0xE0 | (value >> 12));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (value >> 18));
        out += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (value & 0x3F));
    }
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::wstring widen(const std::string& text) {
    std::wstring out;
    // Enough for every input, as no character yields more units than it has bytes.
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const char32_t value = decodeOne(text, at);
        if (value >= 0x10000) {
            // U+1F600 leaves the offset 0xF600; its upper ten bits give D83D, its lower ten DE00.
            const char32_t offset = value - 0x10000;
            out += static_cast<wchar_t>(0xD800 + (offset >> 10));
            out += static_cast<wchar_t>(0xDC00 + (offset & 0x3FF));
        } else {
            out += static_cast<wchar_t>(value);
        }
    }
    return out;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[at]));
        if (isHighSurrogate(unit) && at + 1 < text.size()) {
            const auto next = static_cast<char32_t>(static_cast<std::uint16_t>(text[at + 1]));
            if (isLowSurrogate(next)) {
                // The reverse of the split in widen(): D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The low surrogate is skipped as well, or it would be written a second
                // time.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++at;
                continue;
            }
        }
        // An unpaired surrogate also arrives here and takes the three-byte branch: D800 becomes ED
        // A0 80.
        appendUtf8(out, unit);
    }
    return out;
}

}  // namespace trelvo
