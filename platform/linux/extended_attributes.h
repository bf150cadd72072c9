// Linux's calls for extended attributes, and the attribute in which Linux keeps a file's ACL;
// other systems have calls of their own for both.
#pragma once

#include <string>
#include <vector>

namespace trelvo {

// The extended attribute that holds a file's POSIX access ACL.
inline constexpr const char* kAccessListAttribute = "system.posix_acl_access";

struct ExtendedAttribute {
    std::string name;
    std::string value;
};

// The attributes of the file `path` (a symbolic link followed) that a copy of its content may
// carry: its access ACL and its "user." attributes. Labels of the security modules and
// capabilities ("security."), and "trusted." ones, belong to the file, not to its content.
// Whatever cannot be read is left out: a file system without extended attributes has none.
std::vector<ExtendedAttribute> transferableAttributesOf(const std::string& path);

// True when the open file `fd` took the attribute.
bool setAttribute(int fd, const ExtendedAttribute& attribute);

// Removes an access ACL from the open file `fd`, such as the one a new file inherits from its
// folder's default ACL; nothing happens where it has none.
void removeAccessList(int fd);

}  // namespace trelvo
