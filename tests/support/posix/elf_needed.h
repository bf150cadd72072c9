#pragma once

#include <string>
#include <vector>

namespace trelvo::testing {

// The libraries an ELF file names in its dynamic section (its NEEDED entries), as the dynamic
// loader reads them. Throws std::runtime_error when the file is no 64-bit ELF file with one.
std::vector<std::string> neededLibraries(const std::string& path);

}  // namespace trelvo::testing
