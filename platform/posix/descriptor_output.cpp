/*
 * Sends writes through a buffering writer to one descriptor and turns the first FileError into a
 * lasting state. Writes and close() check that state before they touch the descriptor. A second
 * close() after a successful one does nothing.
 */
#include "platform/posix/descriptor_output.h"

#include <stdexcept>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_error_messages.h"

namespace trelvo {

// fd_ is declared before writer_, so it already owns the descriptor when writer_ is given the
// number; displayPath is copied first and moved last.
DescriptorOutput::DescriptorOutput(UniqueFd fd, std::string displayPath)
    : fd_(std::move(fd)), displayPath_(displayPath), writer_(fd_.get(), std::move(displayPath)) {}

void DescriptorOutput::write(const char* data, std::size_t size) {
    throwIfUnwritable();
    try {
        writer_.write(data, size);
    } catch (const FileError& error) {
        fail(error);
    }
}

void DescriptorOutput::writeSpans(const ByteSpan* spans, std::size_t count) {
    throwIfUnwritable();
    try {
        writer_.writeSpans(spans, count);
    } catch (const FileError& error) {
        fail(error);
    }
}

void DescriptorOutput::throwIfUnwritable() const {
    // The failure is checked before the closed state, so a write after a failed one reports the
    // original error and not a logic_error.
    throwIfFailed();
    if (isClosed()) {
        throw std::logic_error("write to the closed output " + displayPath_);
    }
}

void DescriptorOutput::close() {
    throwIfFailed();
    if (isClosed()) {
        return;
    }
    try {
        flushSyncAndClose();
    } catch (const FileError& error) {
        fail(error);
    }
}

void DescriptorOutput::flushSyncAndClose() {
    writer_.flush();
    finishContent(fd_.get());
    if (const int error = syncToDisk(fd_.get()); error != 0) {
        throw fileError(FileOperation::Write, displayPath_, error);
    }
    if (const int error = fd_.closeChecked(); error != 0) {
        throw fileError(FileOperation::Close, displayPath_, error);
    }
}

void DescriptorOutput::throwIfFailed() const {
    if (failure_) {
        throw FileError(*failure_);
    }
}

void DescriptorOutput::fail(const FileError& error) {
    failure_ = error.what();
    discard();
    throw error;
}

}  // namespace trelvo
