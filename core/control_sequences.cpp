/*
 * Looks up the table of control sequences at each "<" and copies every other byte unchanged.
 */
#include "core/control_sequences.h"

namespace trelvo {

std::string expandControlSequences(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        bool expanded = false;
        if (text[at] == '<') {
            for (const ControlSequence& sequence : kControlSequences) {
                // Near the end substr() gives a shorter piece, which matches no entry, so a
                // cut-off sequence stays text.
                if (text.substr(at, sequence.written.size()) == sequence.written) {
                    result += sequence.meaning;
                    at += sequence.written.size();
                    expanded = true;
                    break;
                }
            }
        }
        // A "<" that begins no sequence moves on one byte only: "<<!Tab!>" becomes "<" and a tab.
        if (!expanded) {
            result += text[at];
            ++at;
        }
    }
    return result;
}

}  // namespace trelvo
