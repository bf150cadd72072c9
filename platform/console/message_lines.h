#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trelvo {

// The lines of a message box text. The program's messages break their lines in three ways
// (CR LF, LF CR, CR alone) and each of them, like LF alone, is one break: a text with N breaks
// has N + 1 lines, so an empty text is one empty line.
std::vector<std::string> splitMessageLines(std::string_view text);

}  // namespace trelvo
