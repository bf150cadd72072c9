/*
 * Probes for address space by trying an inaccessible mapping of the wanted size.
 */
#include "platform/posix/address_space.h"

#include <sys/mman.h>

#include <cerrno>

namespace trelvo {

bool addressSpaceIsShort(std::size_t bytes) noexcept {
    void* reserved =
        ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) {
        // Other errors are no shortage: 0 bytes fails with EINVAL and gives false.
        return errno == ENOMEM;
    }
    ::munmap(reserved, bytes);
    return false;
}

}  // namespace trelvo
