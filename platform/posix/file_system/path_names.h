#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

// The folder part of a path: "." for a bare name, "/" for a name in the root folder.
// The text of the symbolic link `name` in the folder `folder` (AT_FDCWD: the current one).
// Returns 0, or the error number of the failed readlinkat().
int readLinkAt(int folder, const std::string& name, std::string& target);

std::string folderOf(const std::string& path);
// The last component of a path ("" when the path ends in '/').
std::string fileNameOf(const std::string& path);

// Shown each link on the way (its name and lstat()), before it is followed; throws FileError
// to refuse it.
using LinkCheck = std::function<void(const std::string& link, const struct stat& status)>;

// The file a name finally leads to: a symbolic link is followed, link by link, to the first
// name that is no link or does not exist yet (a dangling link leads to the file it would
// create), every link handed to `check` first. A relative link target counts from the link's
// own folder. Any other name comes back unchanged. Throws FileError for `operation` on a loop
// of links or an unreadable link.
std::string followSymbolicLinks(const std::string& path, FileOperation operation,
                                const LinkCheck& check);

// The absolute name of an existing file with every link and "." or ".." resolved; the name as
// given when that cannot be found out.
std::string canonicalName(const std::string& path);

// The process's file-creation mask.
mode_t currentUmask();

}  // namespace trelvo
