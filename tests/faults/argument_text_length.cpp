/*
 * Counts the characters of a command line's text and pads a command line to a wanted count. Each
 * argument is measured on its own, quotes included, and the separating blanks are added to the
 * sum. The padding is worked out from that same total, so a change to the quoting rules shifts
 * both results.
 */
#include "tests/faults/argument_text_length.h"

#include <algorithm>
#include <stdexcept>

namespace trelvo::testing {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSwitch(const std::string& argument) {
    return argument.size() == 2 && argument[0] == '-' && isAsciiLetter(argument[1]);
}

// Characters of valid UTF-8: every byte that does not continue a character.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::size_t lengthInText(const std::string& argument) {
    // The switch test goes first because a dash otherwise forces quotes: -q counts 2, -1 counts 4.
    const bool quoted = !isSwitch(argument) &&
                        (argument.empty() || argument.find_first_of(" -\"") != std::string::npos);
    if (!quoted) {
        return characters(argument);
    }
    const auto quotes = static_cast<std::size_t>(std::count(argument.begin(), argument.end(), '"'));
    return 2 + characters(argument) + quotes;
}

}  // namespace

std::size_t argumentTextLength(const std::vector<std::string>& arguments) {
    // Without the test for an empty list, size() - 1 would wrap around.
    std::size_t length = arguments.empty() ? 0 : arguments.size() - 1;
    for (const std::string& argument : arguments) {
        length += lengthInText(argument);
    }
    return length;
}

std::vector<std::string> paddedToLength(std::vector<std::string> arguments, std::size_t length,
                                        const std::string& filler) {
    const auto given = std::find(arguments.begin(), arguments.end(), "-e");
    // The filler switch, a blank, the filler and the blank before it.
    const std::size_t added = 2 + 1 + 1;
    const std::size_t now = argumentTextLength(arguments);
    // At least one filler character must fit, and it must be one that needs no quotes.
    if (given == arguments.end() || now + added + 1 > length || characters(filler) != 1 ||
        lengthInText(filler) != 1) {
        throw std::invalid_argument("cannot pad these arguments to that length");
    }
    std::string text;
    // For -e "a b", 8 characters, padded to 14, this adds two fillers: 14 - 8 - 4.
    for (std::size_t count = length - now - added; count > 0; --count) {
        text += filler;
    }
    arguments.insert(given, {"-e", text});
    return arguments;
}

}  // namespace trelvo::testing
