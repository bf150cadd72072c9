// Arguments as the shell hands them over, rebuilt into the command-line text and split again:
// every value the user gave must come back unchanged, the first unknown switch must be reported
// with its value as the text shows it, and nothing behind it may be assigned.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"
#include "fuzz/property.h"
#include "startup/argument_text.h"
#include "startup/command_line.h"

namespace trelvo {
namespace {

using fuzzing::require;

constexpr std::size_t kCommandLineLimit = 32767;
constexpr int kMostPairs = 8;
constexpr std::size_t kLongestValue = 64;

// Mostly the five known letters; now and then another letter, which ends the split.
char switchLetter(FuzzedDataProvider& input) {
    constexpr std::string_view kKnown = "qzseh";
    constexpr std::string_view kOthers = "abxyQZSEHA";
    const auto pick = input.ConsumeIntegral<std::uint8_t>();
    return pick % 8 < 5 ? kKnown[pick % 8] : kOthers[pick % kOthers.size()];
}

std::optional<std::string>* valueOf(CommandLineSplit& split, char letter) {
    switch (letter) {
        case 'q':
            return &split.cmdSource;
        case 'z':
            return &split.cmdTarget;
        case 's':
            return &split.searchText;
        case 'e':
            return &split.replaceText;
        case 'h':
            return &split.modeFlag;
        default:
            return nullptr;
    }
}

// A value of the form "-x" is taken for a switch: the command line cannot give it as a value.
bool looksLikeSwitch(std::string_view value) {
    const auto isAsciiLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    return value.size() == 2 && value[0] == '-' && isAsciiLetter(value[1]);
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    FuzzedDataProvider input(data, size);
    std::vector<std::string> args;
    CommandLineSplit expected;
    bool ended = false;
    const int pairs = input.ConsumeIntegralInRange(0, kMostPairs);
    for (int i = 0; i < pairs; ++i) {
        const char letter = switchLetter(input);
        std::string value = input.ConsumeRandomLengthString(kLongestValue);
        if (looksLikeSwitch(value)) {
            value += '.';
        }
        args.push_back(std::string{'-', letter});
        args.push_back(value);
        if (ended) {
            continue;
        }
        if (std::optional<std::string>* target = valueOf(expected, letter)) {
            *target = value;
        } else {
            expected.unrecognised = argumentText({value});
            ended = true;
        }
    }
    // A last switch without a value assigns nothing and reports nothing.
    if (input.ConsumeBool()) {
        args.push_back(std::string{'-', switchLetter(input)});
    }

    const std::string text = argumentText(args);
    if (utf8::length(text) >= kCommandLineLimit) {
        return 0;
    }
    // The switch as written and the unread rest are extras for the messages, not values.
    CommandLineSplit values = splitCommandLine(text);
    values.unrecognisedSwitch.reset();
    values.unread.reset();
    require(values == expected, "the split gives back the arguments' values");
    return 0;
}
