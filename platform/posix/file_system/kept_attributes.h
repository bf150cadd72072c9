#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/linux/extended_attributes.h"

namespace trelvo {

// What a file that another file replaces under its name keeps of the old one: the permission
// bits; the owner and the group where the user who runs the program may set them (root any
// owner, any user a group of their own); the access ACL and the "user." attributes where the
// file system holds them. Not the inode, not the other hard links, not the timestamps, not the
// "security." and "trusted." attributes.
class KeptAttributes {
  public:
    // A file under a name that had none: `mode`, and everything else as the new file gets it.
    static KeptAttributes ofNewFile(mode_t mode);
    // The regular file `path` (no link) with `status`, as it is at this moment.
    static KeptAttributes ofExistingFile(const std::string& path, const struct stat& status);

    // Gives the open file `fd` what it keeps. Only bits that cannot be set are an error
    // (FileError naming `displayPath`), as they were before there was anything else to keep;
    // an owner, group or attribute the user or the file system refuses is left as the new file
    // has it, and the content still takes the name.
    void applyTo(int fd, const std::string& displayPath) const;

  private:
    void keepOwner(int fd) const;
    // The bits to set last: the kept ones, or fewer where the ACL did not take (see
    // modeWithoutAccessList).
    mode_t keepExtendedAttributes(int fd) const;

    mode_t mode_ = 0;
    bool replacesAFile_ = false;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    std::vector<ExtendedAttribute> attributes_;
};

}  // namespace trelvo
