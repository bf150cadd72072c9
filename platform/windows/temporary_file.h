#pragma once

#include <string>

#include "platform/windows/file_handle.h"
#include "platform/windows/windows_file_errors.h"

namespace trelvo::win_files {

struct TemporaryFile {
    FileHandle handle;
    std::string path;  // as the user reads it
};

// Creates a new, empty file named `stem` + ".tmp" or, when anything already has that name, the
// first free one of `stem` + ".1.tmp", ".2.tmp", … Creation is exclusive (CREATE_NEW), so an
// existing file is never emptied and a link that has the name never leads the bytes elsewhere;
// a temporary file that a killed run left behind only moves the next run to the next name.
// A hidden file when `hidden`. Throws FileError for `operation`, naming `reportedName` or, when
// that is empty, the temporary name that could not be created.
TemporaryFile createTemporaryFile(const std::string& stem, bool hidden,
                                  Operation operation = Operation::CreateForWriting,
                                  const std::string& reportedName = {});

}  // namespace trelvo::win_files
