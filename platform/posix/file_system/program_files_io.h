#pragma once

#include <string>

#include "platform/shared/program_file_limit.h"

namespace trelvo {

// Each of them follows a symbolic link in a folder that every user may write only as
// followPermittedLinks() allows; another user's link there counts as a file that cannot be
// opened.

// The whole content of a program file. A FIFO, device or socket under its name is never waited
// on and a file over kMaxProgramFileBytes is never read to its end: both are refused with a
// FileError, as any unreadable file is.
std::string readProgramFile(const std::string& path);

// Gives a program file this content. Where the folder lets a temporary file be made, the file
// is written safely (a temporary file renamed over it); where the folder forbids that but the
// file itself may be written, the file is overwritten in place, since its content is the
// program's own and a few lines long. A name that is no regular file is refused. Throws
// FileError naming the operation that really failed.
void writeProgramFile(const std::string& path, const std::string& content);

// Appends one record with a single write, under the log's lock (lockForAppending); a record
// that cannot be written whole is taken back, and no more than its own bytes. A log that is a
// FIFO, device or socket is refused rather than waited on.
void appendToProgramFile(const std::string& path, const std::string& record);

}  // namespace trelvo
