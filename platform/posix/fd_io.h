#pragma once

#include <sys/types.h>
#include <cstddef>

namespace trelvo {

// Writes all `size` bytes, continuing after short writes and interruptions. Returns 0, or the
// error number of the write that failed.
int writeAll(int fd, const char* data, std::size_t size);

// One read() that is repeated when a signal interrupts it. Returns the byte count, or -1 with
// errno set.
ssize_t readRetrying(int fd, char* buffer, std::size_t capacity);

// fsync() repeated when interrupted. Returns 0 or the error number. A descriptor that cannot be
// synced by its nature (a pipe, a terminal, /dev/null) counts as synced.
int syncToDisk(int fd);

}  // namespace trelvo
