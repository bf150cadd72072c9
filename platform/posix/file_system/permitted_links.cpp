#include "platform/posix/file_system/permitted_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/file_system/path_names.h"

namespace trelvo {
namespace {

const std::string kForeignLink =
    "Es ist eine symbolische Verknüpfung eines anderen Benutzers in einem Ordner, in den jeder "
    "schreiben darf";

bool mayBeFollowed(const struct stat& link, const struct stat& folder) {
    if ((folder.st_mode & S_IWOTH) == 0 || link.st_uid == ::geteuid()) {
        return true;
    }
    return (folder.st_mode & S_ISVTX) != 0 && link.st_uid == folder.st_uid;
}

}  // namespace

std::string followPermittedLinks(const std::string& path, FileOperation operation) {
    return followSymbolicLinks(
        path, operation, [&](const std::string& link, const struct stat& status) {
            struct stat folder {};
            // The link could be examined, so its folder can; should that fail all the same,
            // nothing vouches for the link.
            if (::stat(folderOf(link).c_str(), &folder) != 0 || !mayBeFollowed(status, folder)) {
                throw fileError(operation, path, kForeignLink);
            }
        });
}

}  // namespace trelvo
