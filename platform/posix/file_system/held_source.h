#pragma once

#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/posix/file_system/folder_entry.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

// The source of an in-place run, open and claimed: the descriptor holds the claim for as long
// as it is open, so the run keeps it until the result is in place or discarded.
struct HeldSource {
    FolderEntry entry;
    UniqueFd fd;
    FileVersion version;  // as the run began to read it
    std::string reportedName;

    FileIdentity identity() const {
        return {static_cast<dev_t>(version.device), static_cast<ino_t>(version.file)};
    }
};

}  // namespace trelvo
