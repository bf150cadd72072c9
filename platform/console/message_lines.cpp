#include "platform/console/message_lines.h"

namespace trelvo {

namespace {

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

std::vector<std::string> splitMessageLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!isBreak(c)) {
            lines.back() += c;
            continue;
        }
        // CR LF and LF CR are one break each; CR CR or LF LF are two.
        if (i + 1 < text.size() && isBreak(text[i + 1]) && text[i + 1] != c) {
            ++i;
        }
        lines.emplace_back();
    }
    return lines;
}

}  // namespace trelvo
