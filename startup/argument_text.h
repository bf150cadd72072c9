#pragma once

#include <string>
#include <vector>

namespace trelvo {

// Rebuilds the command-line text from arguments that the shell has already split and unquoted,
// so that the split reads each of them as the user meant it. A switch ("-" and one ASCII letter)
// goes as it is; any other argument that holds a blank, a "-" or a double quote, and the empty
// one, goes in double quotes with its double quotes doubled. The arguments are joined by blanks.
std::string argumentText(const std::vector<std::string>& args);

}  // namespace trelvo
