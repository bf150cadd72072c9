#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace trelvo {

// The process's value of an environment variable; one that is unset or empty has none, as a
// shell's `${NAME:-default}` sees it.
inline std::optional<std::string> environmentVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

}  // namespace trelvo
