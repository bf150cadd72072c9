#pragma once

#include <sys/stat.h>

#include <string>

namespace trelvo {

// Why a file of this kind cannot be replaced or read as a file: "Sie ist keine gewöhnliche
// Datei, sondern ein Socket". Empty for a regular file.
std::string notARegularFileReason(mode_t mode);

}  // namespace trelvo
