#pragma once

#include <string>

#include "platform/posix/file_system/folder_entry.h"
#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

struct TemporaryFile {
    UniqueFd fd;
    std::string name;  // in the folder of the entry it was made for
    std::string path;  // the folder as the entry gives it, and the name
    FileIdentity identity;
};

// Creates a new, empty file readable and writable by its owner only in the folder of `entry`,
// named after the entry ("." before it when `hidden`) with ".tmp" appended or, when anything
// already has that name, the first free one of ".1.tmp", ".2.tmp", … Where the name with its
// ending would be longer than the folder's file system takes, the entry's name is cut short
// for it. Creation is exclusive and follows no link, so an existing file is never emptied and a
// link that has the name never leads the bytes elsewhere; a temporary file that a killed run
// left behind only moves the next run to the next name. Throws FileError for `operation`,
// naming `reportedName` or, when that is empty, the temporary name that could not be created.
TemporaryFile createTemporaryFile(const FolderEntry& entry, bool hidden,
                                  FileOperation operation = FileOperation::CreateForWriting,
                                  const std::string& reportedName = {});

// The name of the candidate `attempt` for `stem`, at most `longest` bytes: the stem is cut
// where it must be, at the start of a character.
std::string temporaryName(const std::string& stem, int attempt, std::size_t longest);

}  // namespace trelvo
