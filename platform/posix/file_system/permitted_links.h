#pragma once

#include <string>

#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

// Where a name leads, as followSymbolicLinks() finds it, but a link in a folder that every user
// may write is followed only when nobody else can have put it there: when it belongs to the
// user the program runs as or, in a sticky folder (where only an entry's owner and the folder's
// owner may replace it), to the folder's owner. Any other link there is refused with a
// FileError for `operation`, whatever the system's own rule (protected_symlinks) says, so that a
// link that another user planted as a program file cannot make the program (root, say) read,
// write or append to a file of the link's choosing.
//
// A folder that every user may write and that is not sticky lets anybody replace any name in
// it, the folder owner's links included: there only the user's own links are followed.
std::string followPermittedLinks(const std::string& path, FileOperation operation);

}  // namespace trelvo
