// specialInStr in all its forms, with texts, numbers and numeric texts in every place. Its result
// must be 0 exactly when no position qualifies, and otherwise the first one that does: a position
// from the start on where the separator begins and where the quote characters seen since the
// start (that position's own included) are even in number. Missing arguments must fail with 513,
// a start below 1 and an empty quote with std::invalid_argument.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "fuzz/property.h"
#include "startup/command_line.h"

namespace trelvo {
namespace {

using fuzzing::require;

constexpr std::size_t kLongestText = 48;

// Bytes stand for the characters that matter here, so that quotes and separators meet often;
// the lone lead byte and the two-byte characters test that positions count characters.
std::string textFrom(FuzzedDataProvider& input) {
    constexpr std::array<std::string_view, 8> kPieces = {"a", "-", "\"", "'",
                                                         " ", "ä", "«",  "\xC3"};
    if (input.ConsumeBool()) {
        return input.ConsumeRandomLengthString(kLongestText);
    }
    std::string text;
    for (const char byte : input.ConsumeRandomLengthString(kLongestText)) {
        text += kPieces[static_cast<unsigned char>(byte) % kPieces.size()];
    }
    return text;
}

std::string decimal(double number) {
    std::array<char, 32> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    return std::string(digits.data(), end);
}

// Halves around the rounding ties, the values that are not numbers at all, and texts that read as
// numbers with blanks around them.
SpecialInStrArgument argumentFrom(FuzzedDataProvider& input) {
    constexpr double kSpecial[] = {std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), 1e300, -0.0};
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            return textFrom(input);
        case 1:
            return input.ConsumeIntegralInRange(-3, 60);
        case 2:
            return input.ConsumeIntegralInRange(-6, 120) / 2.0;
        case 3:
            return kSpecial[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kSpecial) - 1)];
        default: {
            const std::string blanks(input.ConsumeIntegralInRange(0, 2), ' ');
            return blanks + decimal(input.ConsumeIntegralInRange(-6, 120) / 2.0) + blanks;
        }
    }
}

std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> characters;
    while (!text.empty()) {
        characters.push_back(utf8::takeFirst(text, 1));
        text.remove_prefix(characters.back().size());
    }
    return characters;
}

enum class Outcome { Position, ParameterMissing, InvalidArgument };

struct Expectation {
    Outcome outcome = Outcome::Position;
    std::string text;
    std::string separator;
    std::string quote;  // one character
    double start = 1;
};

Expectation expectationFor(const OptionalArgument& first, const OptionalArgument& second,
                           const OptionalArgument& third, const OptionalArgument& fourth) {
    Expectation expected;
    if (!first || !second) {
        expected.outcome = Outcome::ParameterMissing;
        return expected;
    }
    std::string quote = "\"";
    if (third && fourth) {
        // std::nearbyint rounds a half to the even neighbour in the default rounding mode.
        expected.start = std::nearbyint(first->number().value_or(1));
        expected.text = second->text();
        expected.separator = third->text();
        quote = fourth->text();
    } else {
        expected.text = first->text();
        expected.separator = second->text();
        if (third) {
            quote = third->text();
        }
    }
    if (!(expected.start >= 1) || quote.empty()) {
        expected.outcome = Outcome::InvalidArgument;
        return expected;
    }
    expected.quote = std::string(utf8::takeFirst(quote, 1));
    return expected;
}

// Which positions (1-based, from the start on) qualify, by the property itself.
std::vector<bool> qualifyingPositions(const Expectation& expected) {
    const std::vector<std::string_view> text = charactersOf(expected.text);
    const std::vector<std::string_view> separator = charactersOf(expected.separator);
    std::vector<bool> qualifies(text.size() + 1, false);
    if (expected.start > static_cast<double>(text.size())) {
        return qualifies;
    }
    const auto start = static_cast<std::size_t>(expected.start);
    std::size_t quotesSeen = 0;
    for (std::size_t position = start; position <= text.size(); ++position) {
        quotesSeen += text[position - 1] == expected.quote ? 1 : 0;
        bool separatorHere = position - 1 + separator.size() <= text.size();
        for (std::size_t k = 0; separatorHere && k < separator.size(); ++k) {
            separatorHere = text[position - 1 + k] == separator[k];
        }
        qualifies[position] = separatorHere && quotesSeen % 2 == 0;
    }
    return qualifies;
}

void checkPosition(std::int32_t result, const Expectation& expected) {
    const std::vector<bool> qualifies = qualifyingPositions(expected);
    std::size_t first = 0;
    for (std::size_t position = 1; position < qualifies.size() && first == 0; ++position) {
        first = qualifies[position] ? position : 0;
    }
    require(result >= 0, "the result is never negative");
    require(static_cast<std::size_t>(result) == first,
            "the result is 0 or the first separator outside quotes");
}

std::optional<SpecialInStrArgument> maybeArgument(FuzzedDataProvider& input, bool present) {
    if (!present) {
        return std::nullopt;
    }
    return argumentFrom(input);
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    // Mostly all arguments of the chosen form; now and then any of them missing.
    const auto presence = input.ConsumeIntegral<std::uint8_t>();
    const bool holes = (presence & 0x80) != 0;
    const int form = presence % 3 + 2;
    const OptionalArgument first = maybeArgument(input, !holes || (presence & 0x10) != 0);
    const OptionalArgument second = maybeArgument(input, !holes || (presence & 0x20) != 0);
    const OptionalArgument third = maybeArgument(input, form >= 3);
    const OptionalArgument fourth = maybeArgument(input, form == 4 || (presence & 0x40) != 0);

    const Expectation expected = expectationFor(first, second, third, fourth);
    try {
        const std::int32_t result = specialInStr(first, second, third, fourth);
        require(expected.outcome == Outcome::Position, "only a valid call gives a position");
        checkPosition(result, expected);
    } catch (const SpecialInStrError& error) {
        require(expected.outcome == Outcome::ParameterMissing, "513 only for a missing argument");
        require(error.number() == 513 && error.source() == "SpecialInStr" &&
                    error.description() == "Parameter Missing",
                "a missing argument is error 513 of SpecialInStr");
    } catch (const std::invalid_argument&) {
        require(expected.outcome == Outcome::InvalidArgument,
                "invalid only for a start below 1 or an empty quote");
    }
    return 0;
}
