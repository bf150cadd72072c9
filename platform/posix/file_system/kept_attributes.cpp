#include "platform/posix/file_system/kept_attributes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/access_list_mode.h"
#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

namespace {

constexpr mode_t kPermissionBits = 07777;
constexpr uid_t kSameOwner = static_cast<uid_t>(-1);

}  // namespace

KeptAttributes KeptAttributes::ofNewFile(mode_t mode) {
    KeptAttributes kept;
    kept.mode_ = mode & kPermissionBits;
    return kept;
}

KeptAttributes KeptAttributes::ofExistingFile(const std::string& path, const struct stat& status) {
    KeptAttributes kept;
    kept.mode_ = status.st_mode & kPermissionBits;
    kept.replacesAFile_ = true;
    kept.owner_ = status.st_uid;
    kept.group_ = status.st_gid;
    kept.attributes_ = transferableAttributesOf(path);
    return kept;
}

void KeptAttributes::applyTo(int fd, const std::string& displayPath) const {
    mode_t mode = mode_;
    if (replacesAFile_) {
        // In this order: a change of owner clears the set-user-ID and set-group-ID bits, and
        // a "user." attribute needs write permission, which the final bits may not give.
        keepOwner(fd);
        mode = keepExtendedAttributes(fd);
    }
    if (::fchmod(fd, mode) != 0) {
        throw fileError(FileOperation::SetPermissions, displayPath, errno);
    }
}

void KeptAttributes::keepOwner(int fd) const {
    // Only root may give a file to another owner; an ordinary user may still give it a group
    // they belong to. Where neither is allowed the file stays the user's, as a copy would.
    if (::fchown(fd, owner_, group_) != 0) {
        ::fchown(fd, kSameOwner, group_);
    }
}

mode_t KeptAttributes::keepExtendedAttributes(int fd) const {
    const bool hadAccessList =
        std::any_of(attributes_.begin(), attributes_.end(),
                    [](const ExtendedAttribute& a) { return a.name == kAccessListAttribute; });
    if (!hadAccessList) {
        // The folder's default ACL must not give the replaced file entries it did not have.
        removeAccessList(fd);
    }
    mode_t mode = mode_;
    for (const ExtendedAttribute& attribute : attributes_) {
        if (!setAttribute(fd, attribute) && attribute.name == kAccessListAttribute) {
            mode = modeWithoutAccessList(mode_, attribute.value);
        }
    }
    return mode;
}

}  // namespace trelvo
