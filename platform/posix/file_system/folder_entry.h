#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

// A name in a folder that the program holds open. Whatever is done with the name once it was
// found (a file made beside it, a rename over it, a removal) happens in that very folder,
// wherever the folder is moved meanwhile, and no link on the way to it is followed again: a
// link that somebody swaps after the name was found cannot lead the program elsewhere.
struct FolderEntry {
    UniqueFd folder;
    // The folder as the name gave it, up to and with its last "/" ("" for a name in the current
    // folder), for the names the user sees.
    std::string prefix;
    std::string name;  // the entry in the folder

    std::string path() const { return prefix + name; }
    // The entry's status without following a link; empty, with errno set, when it has none.
    std::optional<struct stat> status() const;
    // A second holder of the same folder.
    FolderEntry copy() const;
};

// The device and inode that tell one file from every other.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    static FileIdentity of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
    bool operator==(const FileIdentity&) const = default;
};

// The entry that `path` names once every symbolic link of its last part is followed, found
// one time: the folder is opened, the link read there, and so on, so that the file found is
// the one the links led to at that moment. The folder's own path is opened piece by piece
// where it is longer than the system takes in one name. Throws FileError for `operation`,
// naming `reportedName`.
FolderEntry resolveEntry(const std::string& path, FileOperation operation,
                         const std::string& reportedName);

// Makes the folder's list of names durable (after a rename in it). A folder that cannot be
// synced still holds the complete file under one of the two names, so this is only tried.
void syncFolderBestEffort(const FolderEntry& entry) noexcept;

// A name for the open file `fd` by which its extended attributes can be read, wherever the
// file lies: the system's name for the descriptor, or `fallback` where it has none.
std::string descriptorName(int fd, const std::string& fallback);

}  // namespace trelvo
