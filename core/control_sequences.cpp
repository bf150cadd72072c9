/*
 * Expands written control sequences by looking each '<' up in a small table while copying the
 * text.
 */
#include "core/control_sequences.h"

#include <array>

namespace trelvo {
namespace {

struct ControlSequence {
    std::string_view written;
    std::string_view meaning;
};

// Every entry must begin with '<', because the scan consults the table only there. No entry is the
// start of another, so their order does not matter.
constexpr std::array<ControlSequence, 4> kSequences{{
    {"<!wCR!>", "\r\n"},
    {"<!uCR!>", "\r"},
    {"<!Tab!>", "\t"},
    {"<!LiF!>", "\n"},
}};

}  // namespace

std::string expandControlSequences(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        bool expanded = false;
        if (text[at] == '<') {
            for (const auto& sequence : kSequences) {
                // substr() stops at the end of the text, so a cut-off "<!Tab" compares unequal and
                // is copied byte by byte.
                if (text.substr(at, sequence.written.size()) == sequence.written) {
                    result += sequence.meaning;
                    at += sequence.written.size();
                    expanded = true;
                    break;
                }
            }
        }
        if (!expanded) {
            result += text[at];
            ++at;
        }
    }
    return result;
}

}  // namespace trelvo
