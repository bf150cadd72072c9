#include "platform/posix/posix_input_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_version.h"
#include "platform/posix/file_error_messages.h"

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
    version_ = versionFromStatus(status);
}

std::size_t PosixInputFile::read(char* buffer, std::size_t capacity) {
    const ssize_t count = readRetrying(fd_.get(), buffer, capacity);
    if (count < 0) {
        throw fileError(FileOperation::Read, path_, errno);
    }
    return static_cast<std::size_t>(count);
}

}  // namespace trelvo
