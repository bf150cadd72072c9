#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace trelvo::testing {

// The length, in characters, of the argument text the program rebuilds from its arguments: one
// blank between two arguments; an argument that is empty or holds a blank, a "-" or a double
// quote is enclosed in double quotes, with each double quote in it doubled, unless it is exactly
// a dash and a letter (a switch).
std::size_t argumentTextLength(const std::vector<std::string>& arguments);

// The arguments with a replace text of `filler` characters put in front of the one they give,
// long enough to make the argument text exactly `length` characters. The given replace text
// comes later and wins.
std::vector<std::string> paddedToLength(std::vector<std::string> arguments, std::size_t length,
                                        const std::string& filler = "x");

}  // namespace trelvo::testing
