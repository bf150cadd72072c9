#include "startup/command_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/utf8.h"
#include "startup/command_line_switches.h"

namespace trelvo {
namespace {

constexpr std::string_view kDoubleQuote = "\"";
constexpr char kBlank = ' ';
constexpr char kSwitchMark = '-';

// Positions are held in 16 bits by the command-line syntax; a longer text is not split at all.
constexpr std::size_t kCommandLineLimit = 32767;

// The two fields drift apart once a character takes several bytes: for "-" in "äö-" the position
// is 3 and the byte offset 4. Both count from the start of the whole text, even when the scan
// starts later.
struct SeparatorMatch {
    std::size_t position;    // 1-based, in characters
    std::size_t byteOffset;  // of the same character
};

// The scan behind specialInStr, on texts that are already resolved. The quote test comes before
// the separator test at each position, so a separator that is itself the quote character never
// matches where it opens a quoted section.
std::optional<SeparatorMatch> findOutsideQuotes(std::string_view text, std::string_view separator,
                                                std::string_view quoteCharacter,
                                                std::size_t start) {
    const std::size_t separatorLength = utf8::length(separator);
    // `start` must be at least 1, or the subtraction would wrap round. Quotes before `start` are
    // not counted: the scan begins outside quotes wherever it starts.
    std::string_view rest = utf8::dropFirst(text, start - 1);
    std::size_t position = start;
    bool insideQuotes = false;
    while (!rest.empty()) {
        const std::string_view character = utf8::takeFirst(rest, 1);
        if (character == quoteCharacter) {
            // A doubled quote inside a section closes it and opens it again at once, so the text
            // after the pair is still inside.
            insideQuotes = !insideQuotes;
        }
        if (!insideQuotes && utf8::takeFirst(rest, separatorLength) == separator) {
            return SeparatorMatch{position, text.size() - rest.size()};
        }
        rest.remove_prefix(character.size());
        ++position;
    }
    return std::nullopt;
}

std::string_view trimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// A plain decimal number with an optional sign, fraction and exponent.
std::optional<double> readNumber(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also read "inf" and "nan", which are no numbers a user writes.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12a" is refused, as is a number outside the range of
    // double.
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double roundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1;
    }
    // Even when its half is whole: halving a whole number is exact, and the test needs no
    // division remainder, which would bring the mathematics library into the executable.
    const double half = below / 2;
    return std::floor(half) == half ? below : below + 1;
}

// The result points into `quote`, so the caller must keep that string alive during the scan.
std::string_view quoteCharacterOf(const std::string& quote) {
    if (quote.empty()) {
        throw std::invalid_argument("specialInStr: the quote text is empty");
    }
    return utf8::takeFirst(quote, 1);
}

// The start position of the four-argument form; 0 when it lies beyond the end of the text.
std::size_t startPositionOf(const SpecialInStrArgument& start, std::string_view text) {
    // Text that cannot be read as a number counts as 1. A start of 1.5 becomes 2, while 0.5
    // becomes 0 and is refused.
    const double rounded = roundHalfToEven(start.number().value_or(1));
    // The negated test refuses NaN as well, which "rounded < 1" would let through.
    if (!(rounded >= 1)) {
        throw std::invalid_argument("specialInStr: the start position is below 1");
    }
    // This must come before the cast, since converting a double too large for size_t is undefined.
    if (rounded > static_cast<double>(utf8::length(text))) {
        return 0;
    }
    return static_cast<std::size_t>(rounded);
}

std::int32_t positionOrZero(const std::optional<SeparatorMatch>& match) {
    return match ? static_cast<std::int32_t>(match->position) : 0;
}

using SwitchTarget = std::optional<std::string> CommandLineSplit::*;

std::optional<SwitchTarget> switchTargetOf(std::string_view key) {
    for (const CommandLineSwitch& option : kCommandLineSwitches) {
        if (key == option.letter) {
            return option.value;
        }
    }
    return std::nullopt;
}

// Takes one token ("letter blank value") into the split; `written` is the same token with the
// dash before it. False when the split ends here.
bool takeToken(std::string_view token, std::string_view written, CommandLineSplit& split) {
    const std::size_t blank = token.find(kBlank);
    if (blank == std::string_view::npos) {
        return false;
    }
    const std::string_view key = token.substr(0, blank);
    const std::string_view value = trimBlanks(token.substr(blank + 1));
    const std::optional<SwitchTarget> target = switchTargetOf(key);
    if (!target) {
        split.unrecognised = std::string(value);
        split.unrecognisedSwitch = std::string(trimBlanks(written));
        return false;
    }
    split.*(*target) = unquote(value, kDoubleQuote);
    return true;
}

// What was not read, from the pass that stopped: the rest of the line without the "-" that the
// split appended to it.
std::string unreadFrom(std::string_view pass) {
    pass.remove_suffix(1);
    return std::string(trimBlanks(pass));
}

}  // namespace

// The base is initialised first and must take a copy, because the text is moved into description_
// afterwards.
SpecialInStrError::SpecialInStrError(int number, std::string source, std::string description)
    : std::runtime_error(description),
      number_(number),
      source_(std::move(source)),
      description_(std::move(description)) {}

std::string SpecialInStrArgument::text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    // to_chars() writes the shortest text that reads back as the same double, so 2.0 gives "2".
    // That always fits into 32 characters, which is why the error code is not looked at.
    std::array<char, 32> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), std::get<double>(value_));
    return std::string(digits.data(), result.ptr);
}

std::optional<double> SpecialInStrArgument::number() const {
    if (const auto* number = std::get_if<double>(&value_)) {
        return *number;
    }
    return readNumber(std::get<std::string>(value_));
}

std::int32_t specialInStr(const OptionalArgument& first, const OptionalArgument& second,
                          const OptionalArgument& third, const OptionalArgument& fourth) {
    if (!first || !second) {
        throw SpecialInStrError(513, "SpecialInStr", "Parameter Missing");
    }
    // Only when both are given is the first argument the start position. Otherwise the first is
    // the text, and a fourth without a third is ignored. The start does not shift the result: 3,
    // "a-b-c", "-" and "'" give 4.
    if (third && fourth) {
        const std::string text = second->text();
        const std::size_t start = startPositionOf(*first, text);
        const std::string quote = fourth->text();
        // The quote is checked before the early return, so an empty one throws even when the start
        // lies beyond the text.
        const std::string_view quoteCharacter = quoteCharacterOf(quote);
        if (start == 0) {
            return 0;
        }
        return positionOrZero(findOutsideQuotes(text, third->text(), quoteCharacter, start));
    }
    const std::string text = first->text();
    if (third) {
        const std::string quote = third->text();
        return positionOrZero(findOutsideQuotes(text, second->text(), quoteCharacterOf(quote), 1));
    }
    return positionOrZero(findOutsideQuotes(text, second->text(), kDoubleQuote, 1));
}

// Without `quote`, the first character is taken as the quote if it is also the last: 'it''s' gives
// it's. Otherwise the text comes back unchanged.
std::string unquote(std::string_view text, std::optional<std::string_view> quote) {
    if (text.empty()) {
        return {};
    }
    const std::size_t length = utf8::length(text);
    const std::string_view firstCharacter = utf8::takeFirst(text, 1);
    const std::string_view lastCharacter = utf8::takeLast(text, 1);
    std::string_view q;
    if (quote) {
        q = *quote;
    } else if (length == 1 || lastCharacter == firstCharacter) {
        q = firstCharacter;
    }
    // Only a single character can enclose the text or be doubled inside it.
    if (utf8::length(q) != 1) {
        return std::string(text);
    }
    std::string_view rest = text;
    // A lone quote character is first and last at once; without the length test the size would
    // wrap below zero.
    if (length > 1 && firstCharacter == q && lastCharacter == q) {
        rest = rest.substr(q.size(), rest.size() - 2 * q.size());
    }
    std::string result;
    result.reserve(rest.size());
    while (!rest.empty()) {
        const std::string_view character = utf8::takeFirst(rest, 1);
        result += character;
        const std::string_view next = utf8::takeFirst(rest.substr(character.size()), 1);
        // Both halves of a pair are consumed together, so four quotes in a row inside the text
        // give two. Pairs are halved even when nothing encloses the text.
        const bool doubled = character == q && next == q;
        rest.remove_prefix(character.size() + (doubled ? next.size() : 0));
    }
    return result;
}

CommandLineSplit splitCommandLine(std::string_view text) {
    CommandLineSplit split;
    if (utf8::length(text) >= kCommandLineLimit) {
        return split;
    }
    // The appended "-" ends the last switch, unless an open quote hides it.
    const std::string line = std::string(text) + kSwitchMark;
    std::string_view remainder = line;
    while (!remainder.empty()) {
        const std::string_view pass = remainder;
        if (remainder.front() == kSwitchMark) {
            remainder.remove_prefix(1);
        }
        if (remainder.empty()) {
            break;  // the appended "-": the whole line was read
        }
        const std::optional<SeparatorMatch> separator =
            findOutsideQuotes(remainder, "-", kDoubleQuote, 1);
        if (!separator) {
            // A double quote left open hides the appended "-" and every switch after it.
            split.unread = unreadFrom(pass);
            break;
        }
        const std::size_t dash = pass.size() - remainder.size();
        const std::string_view token = remainder.substr(0, separator->byteOffset);
        remainder.remove_prefix(separator->byteOffset);
        if (!takeToken(token, pass.substr(0, dash + token.size()), split)) {
            if (!split.unrecognised) {
                split.unread = unreadFrom(pass);
            }
            break;
        }
    }
    return split;
}

}  // namespace trelvo
