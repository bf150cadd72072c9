// The ACL attribute's value as Linux lays it out; other systems keep ACLs in forms of their own.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace trelvo {

// The permission bits that give a file without an ACL no more than `accessList` (the value of
// its "system.posix_acl_access" attribute) gave the file with mode `mode`. Where an ACL has
// named entries, the group bits of the mode are its mask, which may allow the owning group more
// than its own entry does; these bits grant the owning group only that entry (within the mask),
// and the named users and groups lose their access. Bits that cannot be worked out from an ACL
// that is not understood are left without the group's.
mode_t modeWithoutAccessList(mode_t mode, std::string_view accessList);

}  // namespace trelvo
