/*
 * Buffers and writes to one descriptor, and can take the unchanged beginning from a source file
 * instead of writing it. While unchangedSource_ is set, write() and writeSpans() only count bytes
 * in given_. firstChangeAt() then copies the beginning, after which bytes given before leftOutTo_
 * are still dropped and the rest goes to the writer; without a change, close() does the copying. A
 * FileError on these paths ends in fail(), which keeps its text for later calls.
 */
#include "platform/posix/file_system/descriptor_output.h"

#include <fcntl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/positional_source.h"
#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

// writer_ borrows the descriptor number from fd_, so fd_ must stay declared before it.
DescriptorOutput::DescriptorOutput(UniqueFd fd, std::string displayPath)
    : fd_(std::move(fd)), displayPath_(displayPath), writer_(fd_.get(), std::move(displayPath)) {}

void DescriptorOutput::write(const char* data, std::size_t size) {
    throwIfUnwritable();
    if (unchangedSource_ || given_ < leftOutTo_) [[unlikely]] {
        const std::size_t leftOut = leaveOut(size);
        data += leftOut;
        size -= leftOut;
        if (size == 0) {
            return;
        }
    }
    try {
        writer_.write(data, size);
    } catch (const FileError& error) {
        fail(error);
    }
}

void DescriptorOutput::writeSpans(const ByteSpan* spans, std::size_t count) {
    throwIfUnwritable();
    try {
        if (unchangedSource_ || given_ < leftOutTo_) [[unlikely]] {
            // Spans left out whole are skipped. The first one with bytes to write goes through
            // write() from its first kept byte, as the caller's spans are const.
            for (; count > 0; ++spans, --count) {
                const std::size_t leftOut = leaveOut(spans->size);
                if (leftOut < spans->size) {
                    writer_.write(spans->data + leftOut, spans->size - leftOut);
                    ++spans;
                    --count;
                    break;
                }
            }
            if (count == 0) {
                return;
            }
        }
        writer_.writeSpans(spans, count);
    } catch (const FileError& error) {
        fail(error);
    }
}

// With given_ 60 and leftOutTo_ 100, a piece of 50 loses 40 bytes and its last 10 are written.
// given_ then stays at 100, so later writes skip this step.
std::size_t DescriptorOutput::leaveOut(std::size_t size) {
    if (unchangedSource_) {
        given_ += size;  // nothing has changed so far
        return size;
    }
    const std::size_t leftOut =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, leftOutTo_ - given_));
    given_ += leftOut;
    return leftOut;
}

void DescriptorOutput::takeUnchangedBytesFrom(const InputFile& source) {
    const auto* positional = dynamic_cast<const PositionalSource*>(&source);
    if (!positional || positional->regularFileDescriptor() < 0 || isClosed()) {
        return;
    }
    // A descriptor of its own, so that the run may close the source first.
    UniqueFd own(::fcntl(positional->regularFileDescriptor(), F_DUPFD_CLOEXEC, 0));
    if (!own.isOpen()) {
        return;  // every byte is written as it comes, as without a source
    }
    // Read before the call, since the move of own into its parameter could otherwise come first.
    const int fd = own.get();
    leaveOutUnchangedBytes(fd, std::move(own), positional->reportedName());
}

void DescriptorOutput::leaveOutUnchangedBytes(int fd, UniqueFd owned, std::string name) {
    unchangedSource_ = UnchangedSource{fd, std::move(owned), std::move(name)};
    given_ = 0;
    leftOutTo_ = 0;
}

// The bytes before the change that the run has not handed over yet are left out as well.
void DescriptorOutput::firstChangeAt(std::uint64_t offset) {
    // Also the case after the first change, so a later call has no effect.
    if (!unchangedSource_) {
        return;
    }
    throwIfUnwritable();
    if (offset < given_) {
        // Bytes behind the change were left out as unchanged: they would be lost.
        throw std::logic_error("first change told after its bytes, for " + path());
    }
    leftOutTo_ = offset;
    try {
        copyUnchangedBeginning(offset);
    } catch (const FileError& error) {
        fail(error);
    }
}

void DescriptorOutput::copyUnchangedBeginning(std::uint64_t size) {
    // Moved to a local, which keeps an owned descriptor open during the copy and closes it on
    // return.
    const UnchangedSource source = std::move(*unchangedSource_);
    unchangedSource_.reset();
    writer_.copyBeginning(source.fd, size, source.name, systemRangeCopy());
}

void DescriptorOutput::throwIfUnwritable() const {
    throwIfFailed();
    if (isClosed()) {
        throw std::logic_error("write to the closed output " + displayPath_);
    }
}

void DescriptorOutput::close() {
    throwIfFailed();
    // After a successful close a second one does nothing; after a failure the line above throws
    // again.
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
    if (unchangedSource_) {
        copyUnchangedBeginning(given_);  // no change came: the whole source is the content
    }
    // The order matters: the sync must cover the buffered bytes and whatever finishContent() does,
    // and the close comes last because it can still report an error.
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
    // Stored before the output is discarded, so throwIfFailed() reports this failure rather than a
    // closed output.
    failure_ = error.what();
    discard();
    throw error;
}

}  // namespace trelvo
