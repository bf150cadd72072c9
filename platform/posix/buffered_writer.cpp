#include "platform/posix/buffered_writer.h"

#include <cstring>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_error_messages.h"

namespace trelvo {

BufferedWriter::BufferedWriter(int fd, std::string displayPath)
    : fd_(fd), displayPath_(std::move(displayPath)), buffer_(kCapacity) {}

void BufferedWriter::write(const char* data, std::size_t size) {
    if (size > kCapacity - used_) {
        flush();
    }
    if (size >= kCapacity) {
        writeThrough(data, size);
        return;
    }
    std::memcpy(buffer_.data() + used_, data, size);
    used_ += size;
}

void BufferedWriter::flush() {
    const std::size_t pending = used_;
    // Emptied first: after a failure the bytes are gone for good and must not be written again.
    used_ = 0;
    writeThrough(buffer_.data(), pending);
}

void BufferedWriter::writeThrough(const char* data, std::size_t size) {
    if (const int error = writeAll(fd_, data, size); error != 0) {
        throw fileError(FileOperation::Write, displayPath_, error);
    }
    // Writing back while the run goes on lets the disk work alongside it: the sync at the end
    // then waits for the last few MiB instead of the whole file.
    written_ += static_cast<off_t>(size);
    if (written_ - writebackStart_ >= static_cast<off_t>(kWritebackStep)) {
        startWriteback(fd_, writebackStart_, written_ - writebackStart_);
        writebackStart_ = written_;
    }
}

}  // namespace trelvo
