// unquote over any text: a text enclosed in a quote character with that character doubled inside
// comes back as it was, with the quote given and without it; a quote that is not one character
// changes nothing; and no text ever grows.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/utf8.h"
#include "fuzz/property.h"
#include "startup/command_line.h"

namespace trelvo {
namespace {

using fuzzing::require;

constexpr std::size_t kLongestText = 256;

// Puts `quote` around `text` and doubles it inside, character by character.
std::string quoted(std::string_view text, std::string_view quote) {
    std::string result(quote);
    while (!text.empty()) {
        const std::string_view character = utf8::takeFirst(text, 1);
        result += character;
        if (character == quote) {
            result += quote;
        }
        text.remove_prefix(character.size());
    }
    result += quote;
    return result;
}

// A character that keeps its own bounds next to any other bytes: an ASCII byte or a whole
// multi-byte sequence. A lone byte of 0x80 or more could join a neighbour into one character,
// and the quoted text would then no longer begin with the quote.
bool standsAlone(std::string_view character) {
    return utf8::length(character) == 1 &&
           (character.size() > 1 || static_cast<unsigned char>(character[0]) < 0x80);
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    const std::string quote = input.ConsumeRandomLengthString(4);
    const std::string text = input.ConsumeRemainingBytesAsString();

    require(unquote(text).size() <= text.size(), "unquote never lengthens a text");
    require(unquote(text, quote).size() <= text.size(), "unquote never lengthens a text");
    if (utf8::length(quote) != 1) {
        require(unquote(text, quote) == text, "a quote that is not one character changes nothing");
    }
    if (text.size() <= kLongestText && standsAlone(quote)) {
        const std::string enclosed = quoted(text, quote);
        require(unquote(enclosed, quote) == text, "a quoted text comes back with the quote given");
        require(unquote(enclosed) == text, "a quoted text comes back with its own first character");
    }
    return 0;
}
