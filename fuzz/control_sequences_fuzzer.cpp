// expandControlSequences over any text. It never lengthens a text, leaves a text without "<!" as
// it is, and leaves nothing it could expand once more. On a text without control characters of
// its own, writing every control character of the result back as its sequence must give the text
// again. Where the characters of one sequence are those of two others in a row (CR LF is CR and
// LF), they are written back as the one, so the text is compared with its pairs of those two
// written that way too.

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

// The sequence whose characters begin `expanded` at `at`, the longest where several do.
const ControlSequence* sequenceAt(std::string_view expanded, std::size_t at) {
    const ControlSequence* found = nullptr;
    for (const ControlSequence& sequence : kControlSequences) {
        if (expanded.substr(at).starts_with(sequence.meaning) &&
            (found == nullptr || sequence.meaning.size() > found->meaning.size())) {
            found = &sequence;
        }
    }
    return found;
}

std::string writtenBack(std::string_view expanded) {
    std::string text;
    for (std::size_t at = 0; at < expanded.size();) {
        const ControlSequence* sequence = sequenceAt(expanded, at);
        if (sequence == nullptr) {
            text += expanded[at];
            ++at;
        } else {
            text += sequence->written;
            at += sequence->meaning.size();
        }
    }
    return text;
}

// The text with every pair of sequences whose characters together are those of a third written
// as that third, as writtenBack() writes them.
std::string pairsWrittenAsOne(std::string text) {
    for (const ControlSequence& first : kControlSequences) {
        for (const ControlSequence& second : kControlSequences) {
            const std::string both = std::string(first.meaning) + std::string(second.meaning);
            for (const ControlSequence& one : kControlSequences) {
                if (one.meaning == both) {
                    text = replacedEverywhere(
                        text, std::string(first.written) + std::string(second.written),
                        one.written);
                }
            }
        }
    }
    return text;
}

std::string controlCharacters() {
    std::string characters;
    for (const ControlSequence& sequence : kControlSequences) {
        characters += sequence.meaning;
    }
    return characters;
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
    static const std::string kControlCharacters = controlCharacters();
    if (text.find_first_of(kControlCharacters) == std::string::npos) {
        require(writtenBack(expanded) == pairsWrittenAsOne(text),
                "every sequence and nothing else became its control character");
    }
    return 0;
}
