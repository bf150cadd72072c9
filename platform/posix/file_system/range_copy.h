#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace trelvo {

// The system's copy from one open file into another (copy_file_range), or a stand-in for it.
using SystemCopy = ssize_t (*)(int from, off_t* fromOffset, int to, off_t* toOffset,
                               std::size_t size, unsigned int flags);

// The system's own copy; null where the system has none.
SystemCopy systemRangeCopy();

// How a copy ended: error 0 when every byte arrived. Otherwise the error number of the failed
// call and the side it failed on, so that the message can name the right file; a source that
// ended before `size` bytes has error 0 and `sourceEnded`.
struct RangeCopyResult {
    int error = 0;
    bool inReading = false;
    bool sourceEnded = false;
};

// Copies the first `size` bytes of the regular file `from` to `to` at its current offset, and
// leaves the offset of `from` where it was. `systemCopy` copies inside the system where it can
// (sharing the blocks on a file system that can); where it cannot (two file systems, a system
// without the call, a file it refuses), the rest goes through `scratch` with pread and write.
// An interruption is retried unless the signal ends the run.
RangeCopyResult copyBeginning(int from, int to, std::uint64_t size, char* scratch,
                              std::size_t scratchSize, SystemCopy systemCopy);

}  // namespace trelvo
