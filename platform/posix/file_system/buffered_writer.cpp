#include "platform/posix/file_system/buffered_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

namespace {

// One writev takes at most this many pieces.
constexpr std::size_t kPiecesPerWrite = IOV_MAX;

bool isRegularFile(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

BufferedWriter::BufferedWriter(int fd, std::string displayPath)
    : fd_(fd), displayPath_(std::move(displayPath)), wholeBlocks_(isRegularFile(fd)) {}

void BufferedWriter::write(const char* data, std::size_t size) {
    if (size > kCapacity - used_) {
        flush();
    }
    if (size >= kCapacity) {
        writeThrough(data, size);
        return;
    }
    std::memcpy(buffer() + used_, data, size);
    used_ += size;
}

void BufferedWriter::writeSpans(const ByteSpan* spans, std::size_t count) {
    if (wholeBlocks_ && !endsOnWholeBlock(spans, count)) {
        for (std::size_t i = 0; i < count; ++i) {
            gather(spans[i].data, spans[i].size);
        }
        return;
    }
    flush();  // what was written before goes first
    if (!pieces_) {
        pieces_.reset(new iovec[kPiecesPerWrite]);
    }
    while (count > 0) {
        const std::size_t batch = std::min(count, kPiecesPerWrite);
        std::size_t size = 0;
        for (std::size_t i = 0; i < batch; ++i) {
            // writev only reads the pieces; iovec has no const form.
            pieces_[i] = {const_cast<char*>(spans[i].data), spans[i].size};
            size += spans[i].size;
        }
        if (const int error = writevAll(fd_, pieces_.get(), batch); error != 0) {
            throw fileError(FileOperation::Write, displayPath_, error);
        }
        noteWritten(size);
        spans += batch;
        count -= batch;
    }
}

// True when the spans, written now, begin and end at whole blocks of the file.
bool BufferedWriter::endsOnWholeBlock(const ByteSpan* spans, std::size_t count) const {
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        total += spans[i].size;
    }
    return used_ == 0 && written_ % static_cast<off_t>(kCapacity) == 0 && total % kCapacity == 0;
}

// Copies into the buffer and writes it whenever it reaches the end of a block of the file, so
// that every write is one block (the first after a copied beginning the rest of one).
void BufferedWriter::gather(const char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t room = roomToBlockEnd();
        if (used_ >= room) {
            flush();  // plain writes filled the buffer past the block's end
            continue;
        }
        const std::size_t piece = std::min(size, room - used_);
        std::memcpy(buffer() + used_, data, piece);
        used_ += piece;
        data += piece;
        size -= piece;
        if (used_ == room) {
            flush();
        }
    }
}

// From where the buffer begins in the file to the end of that block: a whole block unless the
// file so far ends inside one (a copied beginning, a large plain write).
std::size_t BufferedWriter::roomToBlockEnd() const {
    return kCapacity - static_cast<std::size_t>(written_ % static_cast<off_t>(kCapacity));
}

void BufferedWriter::copyBeginning(int source, std::uint64_t size, const std::string& sourceName,
                                   SystemCopy systemCopy) {
    const RangeCopyResult result =
        trelvo::copyBeginning(source, fd_, size, buffer(), kCapacity, systemCopy);
    if (result.sourceEnded) {
        throw fileError(FileOperation::Read, sourceName,
                        "Sie ist während des Laufs kürzer geworden");
    }
    if (result.error != 0) {
        throw fileError(result.inReading ? FileOperation::Read : FileOperation::Write,
                        result.inReading ? sourceName : displayPath_, result.error);
    }
    noteWritten(static_cast<std::size_t>(size));
}

// The buffer is made on first use.
char* BufferedWriter::buffer() {
    if (!buffer_) {
        buffer_.reset(new char[kCapacity]);
    }
    return buffer_.get();
}

void BufferedWriter::flush() {
    const std::size_t pending = used_;
    if (pending == 0) {
        return;
    }
    // Emptied first: after a failure the bytes are gone for good and must not be written again.
    used_ = 0;
    writeThrough(buffer(), pending);
}

void BufferedWriter::writeThrough(const char* data, std::size_t size) {
    if (const int error = writeAll(fd_, data, size); error != 0) {
        throw fileError(FileOperation::Write, displayPath_, error);
    }
    noteWritten(size);
}

void BufferedWriter::noteWritten(std::size_t size) {
    // Writing back while the run goes on lets the disk work alongside it: the sync at the end
    // then waits for the last few MiB instead of the whole file.
    written_ += static_cast<off_t>(size);
    if (written_ - writebackStart_ >= static_cast<off_t>(kWritebackStep)) {
        startWriteback(fd_, writebackStart_, written_ - writebackStart_);
        writebackStart_ = written_;
    }
}

}  // namespace trelvo
