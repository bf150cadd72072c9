// Linux has write locks held by the open file (F_OFD_SETLKW); a POSIX system without them gets
// flock(), which is held by the open file too but may be taken by anyone who may read the log.
#include "platform/posix/file_system/append_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/posix/posix_interruption.h"

namespace trelvo {
namespace {

int waitForLock(int fd) {
#ifdef F_OFD_SETLKW
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;  // from 0, l_len 0: the whole file, however long it grows
    return ::fcntl(fd, F_OFD_SETLKW, &whole);
#else
    return ::flock(fd, LOCK_EX);
#endif
}

}  // namespace

int lockForAppending(int fd) {
    while (waitForLock(fd) != 0) {
        if (errno != EINTR) {
            // No locks on this file system (ENOLCK, EINVAL) or none in this kernel: the append
            // still never takes back more than its own bytes.
            return 0;
        }
        if (signalEndsTheRun()) {
            return EINTR;
        }
    }
    return 0;
}

}  // namespace trelvo
