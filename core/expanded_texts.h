#pragma once

#include <string>

namespace trelvo {

// The search and replace texts of the last run as the engine compared and wrote them: the
// control sequences expanded, in the code page of the files. Each run empties them first, so
// that a run that ends before its texts are expanded leaves none of an earlier run behind.
struct ExpandedTexts {
    std::string search{};
    std::string replace{};
};

}  // namespace trelvo
