#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trelvo::utf8 {

// Texts are UTF-8; rules that count characters count code points. A byte that begins no valid
// sequence counts as one character, so every byte string has a length.
std::size_t length(std::string_view text);
// The text behind its first `count` characters (empty when it has fewer).
std::string_view dropFirst(std::string_view text, std::size_t count);
// The first `count` characters (all of them when it has fewer).
std::string_view takeFirst(std::string_view text, std::size_t count);
// The last `count` characters (all of them when it has fewer).
std::string_view takeLast(std::string_view text, std::size_t count);

}  // namespace trelvo::utf8
