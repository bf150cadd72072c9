#pragma once

#include <string>
#include <vector>

namespace trelvo::testing {

// The words of `text` that are English, from a list of the words that the C library's and
// Windows' English error texts are made of: empty for a German text. The match is exact and
// case-sensitive, since German writes its nouns with a capital: "operation", "system" and
// "name" are English, "Operation", "System" and "Name" are German.
std::vector<std::string> englishWordsIn(const std::string& text);

}  // namespace trelvo::testing
