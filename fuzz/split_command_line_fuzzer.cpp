// Any byte string as the command-line text. The split must agree with the rule written out
// step by step on whole texts: find the next "-" outside quotes with specialInStr, cut the
// token at that character position, split it at its first blank, unquote the value.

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

constexpr std::size_t kCommandLineLimit = 32767;  // characters; a longer text is not split

std::string trimmedBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::optional<std::string>* valueOf(CommandLineSplit& split, std::string_view key) {
    if (key == "q") {
        return &split.cmdSource;
    }
    if (key == "z") {
        return &split.cmdTarget;
    }
    if (key == "s") {
        return &split.searchText;
    }
    if (key == "e") {
        return &split.replaceText;
    }
    if (key == "h") {
        return &split.modeFlag;
    }
    return nullptr;
}

CommandLineSplit splitStepByStep(const std::string& text) {
    CommandLineSplit split;
    if (utf8::length(text) >= kCommandLineLimit) {
        return split;
    }
    std::string remainder = text + "-";
    while (!remainder.empty()) {
        if (remainder.front() == '-') {
            remainder.erase(0, 1);
        }
        const std::int32_t position = specialInStr(remainder, "-");
        if (position == 0) {
            break;
        }
        const auto before = static_cast<std::size_t>(position - 1);
        const std::string token(utf8::takeFirst(remainder, before));
        remainder = std::string(utf8::dropFirst(remainder, before));
        const std::size_t blank = token.find(' ');
        if (blank == std::string::npos) {
            break;
        }
        const std::string key = token.substr(0, blank);
        const std::string value = trimmedBlanks(std::string_view(token).substr(blank + 1));
        std::optional<std::string>* target = valueOf(split, key);
        if (target == nullptr) {
            split.unrecognised = value;
            break;
        }
        *target = unquote(value, "\"");
    }
    return split;
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CommandLineSplit split = splitCommandLine(text);
    // The switch as written and the unread rest are extras for the messages, not values.
    CommandLineSplit values = split;
    values.unrecognisedSwitch.reset();
    values.unread.reset();
    require(values == splitStepByStep(text), "the split follows the rule step by step");
    if (split.unrecognised) {
        const std::string& value = *split.unrecognised;
        require(value.empty() || (value.front() != ' ' && value.back() != ' '),
                "the reported value has no blanks at its ends");
    }

    // The same text made too long by a tail of letters is not split at all. Checked for one
    // input in sixteen: the long text costs more than all the rest.
    const std::size_t length = utf8::length(text);
    if (size % 16 == 0 && length < kCommandLineLimit) {
        const std::string tooLong = text + std::string(kCommandLineLimit - length, 'a');
        require(splitCommandLine(tooLong) == CommandLineSplit{},
                "a text of 32767 characters assigns nothing");
    }
    return 0;
}
