#pragma once

#include <string>

#include "platform/posix/file_error_messages.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

struct TemporaryFile {
    UniqueFd fd;
    std::string path;
};

// Creates a new, empty file readable and writable by its owner only, named `stem` + ".tmp" or,
// when anything already has that name, the first free one of `stem` + ".1.tmp", ".2.tmp", …
// Creation is exclusive and follows no link, so an existing file is never emptied and a link
// that has the name never leads the bytes elsewhere; a temporary file that a killed run left
// behind only moves the next run to the next name. Throws FileError for `operation`, naming
// `reportedName` or, when that is empty, the temporary name that could not be created.
TemporaryFile createTemporaryFile(const std::string& stem,
                                  FileOperation operation = FileOperation::CreateForWriting,
                                  const std::string& reportedName = {});

}  // namespace trelvo
