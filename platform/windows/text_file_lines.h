#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvo::win_files {

// The lines of a text: CR LF, LF and CR each end one line, and a last line without an end
// still counts. An empty text has no lines. (The same rule as the Linux build's text files.)
std::vector<std::string> splitTextLines(std::string_view text);

}  // namespace trelvo::win_files
