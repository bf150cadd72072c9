#pragma once

#include <memory>
#include <string>

#include "platform/interfaces/file_system.h"

namespace trelvo {

// A new content for the file `path`, new or existing: written to a hidden temporary file beside
// the file its link leads to (".name.tmp") and renamed over it by commit(), keeping what the
// old file had (KeptAttributes). The link is resolved once; the rename happens in the folder
// then found, and only while the name still leads to the file found then (or, for a new file,
// while nothing has taken the name). A device or a pipe is written directly, since it cannot
// be replaced. Throws FileError naming `reportedName` (`path` when it is empty).
std::unique_ptr<OutputFile> createTargetOutput(const std::string& path,
                                               const std::string& reportedName = {});

}  // namespace trelvo
