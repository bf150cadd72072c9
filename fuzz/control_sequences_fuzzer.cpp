// expandControlSequences over any text. It never lengthens a text, leaves a text without "<!" as
// it is, and leaves nothing it could expand once more. On a text without control characters of
// its own, writing every control character of the result back as its sequence must give the text
// again; the one ambiguity, CR LF, is written back as "<!wCR!>", so the text is compared with its
// "<!uCR!><!LiF!>" pairs written that way too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/control_sequences.h"
#include "fuzz/property.h"

namespace trelvo {
namespace {

using fuzzing::require;

std::string replacedEverywhere(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    std::size_t done = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos;
         at = text.find(from, done)) {
        result.append(text.substr(done, at - done)).append(to);
        done = at + from.size();
    }
    return result.append(text.substr(done));
}

std::string writtenBack(std::string_view expanded) {
    std::string text;
    for (std::size_t at = 0; at < expanded.size(); ++at) {
        const char c = expanded[at];
        if (c == '\r' && at + 1 < expanded.size() && expanded[at + 1] == '\n') {
            text += "<!wCR!>";
            ++at;
        } else if (c == '\r') {
            text += "<!uCR!>";
        } else if (c == '\n') {
            text += "<!LiF!>";
        } else if (c == '\t') {
            text += "<!Tab!>";
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace
}  // namespace trelvo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace trelvo;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string expanded = expandControlSequences(text);

    require(expanded.size() <= text.size(), "expanding never lengthens a text");
    if (text.find("<!") == std::string::npos) {
        require(expanded == text, "a text without \"<!\" stays as it is");
    }
    require(expandControlSequences(expanded) == expanded, "nothing is left to expand");
    if (text.find_first_of("\r\n\t") == std::string::npos) {
        require(writtenBack(expanded) == replacedEverywhere(text, "<!uCR!><!LiF!>", "<!wCR!>"),
                "every sequence and nothing else became its control character");
    }
    return 0;
}
