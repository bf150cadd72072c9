#include "platform/posix/file_system/posix_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/posix/await_input.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/file_version.h"
#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/posix_interruption.h"

namespace trelvo {

PosixInputFile::PosixInputFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)), path_(path) {
    if (!fd_.isOpen()) {
        throw fileError(FileOperation::OpenForReading, path_, errno);
    }
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) {
        throw fileError(FileOperation::OpenForReading, path_, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw fileError(FileOperation::OpenForReading, path_, EISDIR);
    }
    size_ = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
    mayWait_ = !S_ISREG(status.st_mode);
    version_ = versionFromStatus(status);
}

// A signal only cuts short a read that already waits. One that comes while the engine works on
// the last bytes, just before the next read, would leave that read waiting for a writer that may
// never write again. So the wait is done here, in slices, and the note is looked at after each;
// once poll says that a read would not wait, a signal in between cannot make it wait.
void PosixInputFile::awaitData() {
    if (!awaitInput(fd_.get(), signalEndsTheRun)) {
        throw fileError(FileOperation::Read, path_, EINTR);
    }
}

std::size_t PosixInputFile::read(char* buffer, std::size_t capacity) {
    if (mayWait_) {
        awaitData();
    }
    const ssize_t count = readRetrying(fd_.get(), buffer, capacity);
    if (count < 0) {
        throw fileError(FileOperation::Read, path_, errno);
    }
    return static_cast<std::size_t>(count);
}

}  // namespace trelvo
