#include "platform/posix/program_files_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/direct_output.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/file_error_messages.h"
#include "platform/posix/path_names.h"
#include "platform/posix/target_output.h"
#include "platform/posix/unique_fd.h"
#include "platform/shared/program_file_limit.h"

namespace trelvo {
namespace {

// A text, not a std::string: nothing of the program may allocate before main(), where a lack
// of memory could not yet be reported.
constexpr const char* kNotRegular = "Es ist keine gewöhnliche Datei";

// O_NONBLOCK: opening a FIFO must not wait for its other end. It changes nothing for the
// regular files that are read or written afterwards.
UniqueFd openWithoutWaiting(const std::string& path, int flags, FileOperation operation) {
    UniqueFd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
        // A FIFO without a reader refuses a writer that does not wait with ENXIO.
        if (errno == ENXIO) {
            throw fileError(operation, path, kNotRegular);
        }
        throw fileError(operation, path, errno);
    }
    return fd;
}

struct stat statusOf(int fd, const std::string& path, FileOperation operation) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throw fileError(operation, path, errno);
    }
    if (S_ISDIR(status.st_mode)) {
        throw fileError(operation, path, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw fileError(operation, path, kNotRegular);
    }
    return status;
}

// stat() of a name that may be missing: false when nothing has it.
bool existingStatus(const std::string& path, struct stat& status, FileOperation operation) {
    if (::stat(path.c_str(), &status) == 0) {
        return true;
    }
    if (errno != ENOENT) {
        throw fileError(operation, path, errno);
    }
    return false;
}

// The bytes of an open program file; a signal does not cut a read short.
class DescriptorSource : public ByteSource {
  public:
    DescriptorSource(int fd, const std::string& path) : fd_(fd), path_(path) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        const ssize_t count = readRetrying(fd_, buffer, capacity);
        if (count < 0) {
            throw fileError(FileOperation::Read, path_, errno);
        }
        return static_cast<std::size_t>(count);
    }

  private:
    int fd_;
    const std::string& path_;
};

bool folderTakesNewFiles(const std::string& folder) {
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void writeSafely(const std::string& path, const std::string& content) {
    const std::unique_ptr<OutputFile> output = createTargetOutput(path);
    output->write(content.data(), content.size());
    output->commit();
}

// The new content over the old one, then the rest cut off, so that a failure half-way leaves
// at worst a mixture of two complete settings rather than an empty file.
void writeInPlace(const std::string& path, const std::string& finalPath,
                  const std::string& content) {
    UniqueFd fd = openWithoutWaiting(finalPath, O_WRONLY, FileOperation::OpenForWriting);
    statusOf(fd.get(), path, FileOperation::OpenForWriting);
    if (const int error = writeAll(fd.get(), content.data(), content.size()); error != 0) {
        throw fileError(FileOperation::Write, path, error);
    }
    if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0) {
        throw fileError(FileOperation::Write, path, errno);
    }
    if (const int error = syncToDisk(fd.get()); error != 0) {
        throw fileError(FileOperation::Write, path, error);
    }
    if (const int error = fd.closeChecked(); error != 0) {
        throw fileError(FileOperation::Close, path, error);
    }
}

}  // namespace

std::string readProgramFile(const std::string& path) {
    constexpr FileOperation kOpen = FileOperation::OpenForReading;
    const UniqueFd fd = openWithoutWaiting(path, O_RDONLY, kOpen);
    const struct stat status = statusOf(fd.get(), path, kOpen);
    DescriptorSource source(fd.get(), path);
    return readProgramFileContent(source, static_cast<std::uint64_t>(status.st_size), path);
}

void writeProgramFile(const std::string& path, const std::string& content) {
    constexpr FileOperation kCreate = FileOperation::OpenForWriting;
    const std::string finalPath = followSymbolicLinks(path, kCreate);
    struct stat status {};
    const bool exists = existingStatus(finalPath, status, kCreate);
    if (exists && S_ISDIR(status.st_mode)) {
        throw fileError(kCreate, path, EISDIR);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        throw fileError(kCreate, path, kNotRegular);
    }
    if (exists && !folderTakesNewFiles(folderOf(finalPath))) {
        writeInPlace(path, finalPath, content);
        return;
    }
    writeSafely(path, content);
}

void appendToProgramFile(const std::string& path, const std::string& record) {
    constexpr FileOperation kAppend = FileOperation::OpenForAppending;
    struct stat status {};
    if (existingStatus(path, status, kAppend) && S_ISDIR(status.st_mode)) {
        throw fileError(kAppend, path, EISDIR);
    }
    if (existingStatus(path, status, kAppend) && !S_ISREG(status.st_mode)) {
        throw fileError(kAppend, path, kNotRegular);
    }
    // 0666 is narrowed by the umask, as for any file a program creates.
    UniqueFd fd = openWithoutWaiting(path, O_WRONLY | O_APPEND | O_CREAT, kAppend);
    const struct stat before = statusOf(fd.get(), path, kAppend);
    // One write, so that a record appended by a second instance at the same time cannot land
    // in the middle of this one.
    if (const int error = writeAll(fd.get(), record.data(), record.size()); error != 0) {
        // A record is a whole line or nothing: a full disk or a size limit met half-way must
        // not leave a fragment that the next record would be glued to.
        static_cast<void>(::ftruncate(fd.get(), before.st_size));
        throw fileError(FileOperation::Write, path, error);
    }
    if (const int error = fd.closeChecked(); error != 0) {
        throw fileError(FileOperation::Close, path, error);
    }
}

}  // namespace trelvo
