#include "platform/windows/file_system/handle_output.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/windows/file_system/windows_file_error_messages.h"

namespace trelvo::win_files {

namespace {

// WriteFile takes a 32-bit count; larger writes go in pieces of this size.
constexpr std::size_t kLargestWrite = std::size_t{64} * 1024 * 1024;

}  // namespace

HandleOutput::HandleOutput(FileHandle handle, std::string displayPath, FileCalls& calls)
    : handle_(std::move(handle)),
      displayPath_(std::move(displayPath)),
      calls_(calls),
      buffer_(kBufferCapacity) {}

void HandleOutput::write(const char* data, std::size_t size) {
    throwIfFailed();
    if (isClosed()) {
        throw std::logic_error("write to the closed output " + displayPath_);
    }
    try {
        if (size > kBufferCapacity - used_) {
            flushBuffer();
        }
        if (size >= kBufferCapacity) {
            writeThrough(data, size);
            return;
        }
        std::memcpy(buffer_.data() + used_, data, size);
        used_ += size;
    } catch (const FileError& error) {
        fail(error);
    }
}

void HandleOutput::close() {
    throwIfFailed();
    if (isClosed()) {
        return;
    }
    try {
        finishAndClose();
    } catch (const FileError& error) {
        fail(error);
    }
}

void HandleOutput::flushBuffer() {
    const std::size_t pending = used_;
    // Emptied first: after a failure the bytes are gone for good and must not be written again.
    used_ = 0;
    writeThrough(buffer_.data(), pending);
}

void HandleOutput::writeThrough(const char* data, std::size_t size) {
    while (size > 0) {
        const auto piece = static_cast<DWORD>(std::min(size, kLargestWrite));
        DWORD written = 0;
        if (const DWORD error = calls_.write(handle_.get(), data, piece, written);
            error != ERROR_SUCCESS) {
            throw fileError(Operation::Write, displayPath_, error);
        }
        if (written == 0) {
            // A write that takes nothing and reports nothing would loop for ever; only a full
            // device behaves like this.
            throw fileError(Operation::Write, displayPath_, ERROR_DISK_FULL);
        }
        data += written;
        size -= written;
    }
}

void HandleOutput::finishAndClose() {
    flushBuffer();
    finishContent(handle_.get());
    if (flushesToDisk()) {
        if (const DWORD error = calls_.flush(handle_.get()); error != ERROR_SUCCESS) {
            throw fileError(Operation::Write, displayPath_, error);
        }
    }
    if (const DWORD error = handle_.closeChecked(); error != ERROR_SUCCESS) {
        throw fileError(Operation::Close, displayPath_, error);
    }
}

void HandleOutput::throwIfFailed() const {
    if (failure_) {
        throw FileError(*failure_);
    }
}

void HandleOutput::fail(const FileError& error) {
    failure_ = error.what();
    discard();
    throw error;
}

}  // namespace trelvo::win_files
