#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/interfaces/byte_stream.h"

namespace trelvo {

// The program's own files (settings, editor map, log) are a few lines each. Anything larger is
// not one of them, and reading it whole would only cost memory. Every system keeps this bound.
inline constexpr std::size_t kMaxProgramFileBytes = 16u << 20;

// Why such a file is not read: it counts as unreadable, as any other file that cannot be read.
inline constexpr const char* kProgramFileTooLarge =
    "Die Datei ist größer als 16 MiB und kann keine Programmdatei sein";

// The whole content of the program file `path` from `source`, whose length the system gave as
// `size` when it was opened. A file over kMaxProgramFileBytes is refused before anything is read,
// and one that grows while it is read is read no further than one buffer past the limit: both
// are a FileError of opening the file for reading. Read failures are the source's own.
std::string readProgramFileContent(ByteSource& source, std::uint64_t size, const std::string& path);

}  // namespace trelvo
