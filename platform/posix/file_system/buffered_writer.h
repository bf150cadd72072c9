#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>
#include <memory>
#include <string>

#include "platform/interfaces/byte_stream.h"
#include "platform/posix/file_system/range_copy.h"

namespace trelvo {

// Collects small writes into one buffer so that a run that writes a few bytes per replacement
// does not make a system call for each of them. A write at least as large as the buffer goes
// straight through. Spans go straight through in one writev per list, except to a file where
// they would not end on a whole block: a file gets its spans in writes of one block of
// kCapacity bytes each, at offsets of whole blocks, because ext4 keeps such writes in large
// folios and others cost it a quarter more system time. Every failure throws FileError naming
// `displayPath`.
class BufferedWriter {
  public:
    static constexpr std::size_t kCapacity = std::size_t{256} * 1024;
    // How much is written before the system is asked to start putting it on disk.
    static constexpr std::size_t kWritebackStep = std::size_t{8} * 1024 * 1024;

    BufferedWriter(int fd, std::string displayPath);

    void write(const char* data, std::size_t size);
    void writeSpans(const ByteSpan* spans, std::size_t count);
    // Hands every buffered byte to the system.
    void flush();
    // Before anything else is written: puts the first `size` bytes of the regular file `source`
    // (named `sourceName` in messages) at the start of the file, copied by `systemCopy` where it
    // can. The writes after it fill the file up to whole blocks again.
    void copyBeginning(int source, std::uint64_t size, const std::string& sourceName,
                       SystemCopy systemCopy);

  private:
    char* buffer();
    void writeThrough(const char* data, std::size_t size);
    bool endsOnWholeBlock(const ByteSpan* spans, std::size_t count) const;
    void gather(const char* data, std::size_t size);
    void noteWritten(std::size_t size);
    std::size_t roomToBlockEnd() const;

    int fd_;
    std::string displayPath_;
    const bool wholeBlocks_;  // a regular file
    // Made on first use: a run whose spans end on whole blocks, or go to a device, never
    // touches it.
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<iovec[]> pieces_;
    std::size_t used_ = 0;
    off_t written_ = 0;
    off_t writebackStart_ = 0;
};

}  // namespace trelvo
