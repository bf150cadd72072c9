/*
 * Matches the whole command line against a few fixed words through one shared helper; no match
 * gives nullopt, which leaves the text to the ordinary parser.
 */
#include "startup/information_request.h"

namespace trelvo {
namespace {

// The words that both systems understand.
std::optional<InformationRequest> requestOfWord(std::string_view word) {
    if (word == "--help" || word == "-?") {
        return InformationRequest::Usage;
    }
    if (word == "--version") {
        return InformationRequest::Version;
    }
    return std::nullopt;
}

}  // namespace

std::optional<InformationRequest> informationRequestOfArguments(
    const std::vector<std::string>& arguments) {
    // Must come before front(), which is undefined on an empty vector.
    if (arguments.size() != 1) {
        return std::nullopt;
    }
    return requestOfWord(arguments.front());
}

std::optional<InformationRequest> informationRequestOfCommandText(std::string_view text) {
    if (text == "/?") {
        return InformationRequest::Usage;
    }
    return requestOfWord(text);
}

}  // namespace trelvo
