#pragma once

#include <sys/types.h>
#include <sys/uio.h>
#include <cstddef>

namespace trelvo {

// Writes all `size` bytes, continuing after short writes and interruptions. Returns 0, or the
// error number of the write that failed (EINTR once a signal ends the run).
int writeAll(int fd, const char* data, std::size_t size);
// The same, and `taken` says how many of the bytes were written, also when a later write failed.
int writeAll(int fd, const char* data, std::size_t size, std::size_t& taken);

// Writes every byte of the `count` pieces in their order, by the rules of writeAll(), in as few
// writev calls as the system allows. The pieces may be changed on the way.
int writevAll(int fd, iovec* pieces, std::size_t count);

// One read() that is repeated when a signal interrupts it, unless that signal ends the run.
// Returns the byte count, or -1 with errno set.
ssize_t readRetrying(int fd, char* buffer, std::size_t capacity);

// fsync() repeated when interrupted. Returns 0 or the error number. A descriptor that cannot be
// synced by its nature (a pipe, a terminal, /dev/null) counts as synced.
int syncToDisk(int fd);

// Asks the system to start writing this range of the file to disk without waiting for it, so
// that the final sync of a large file finds most of it written already. Only a hint: where the
// system has no such call or the descriptor is no file, nothing happens.
void startWriteback(int fd, off_t offset, off_t length) noexcept;

}  // namespace trelvo
