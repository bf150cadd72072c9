#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// The lines of a text: CR LF, LF and CR each end one line, and a last line without an end
// still counts. An empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

}  // namespace trelvo
