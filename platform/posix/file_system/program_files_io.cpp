#include "platform/posix/file_system/program_files_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/append_lock.h"
#include "platform/posix/file_system/direct_output.h"
#include "platform/posix/file_system/path_names.h"
#include "platform/posix/file_system/permitted_links.h"
#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/file_system/target_output.h"
#include "platform/posix/unique_fd.h"
#include "platform/shared/program_file_limit.h"

namespace trelvo {
namespace {

// A text, not a std::string: nothing of the program may allocate before main(), where a lack
// of memory could not yet be reported.
constexpr const char* kNotRegular = "Es ist keine gewöhnliche Datei";

// O_NONBLOCK: opening a FIFO must not wait for its other end. It changes nothing for the
// regular files that are read or written afterwards. `finalPath` is where the links of `path`
// lead (followPermittedLinks); O_NOFOLLOW keeps a link that someone puts there meanwhile from
// leading the open elsewhere.
UniqueFd openWithoutWaiting(const std::string& path, const std::string& finalPath, int flags,
                            FileOperation operation) {
    UniqueFd fd(
        ::open(finalPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0666));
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

// `finalPath` is where the permitted links of `path` lead.
void writeSafely(const std::string& path, const std::string& finalPath,
                 const std::string& content) {
    const std::unique_ptr<OutputFile> output = createTargetOutput(finalPath, path);
    output->write(content.data(), content.size());
    output->commit();
}

// The new content over the old one, then the rest cut off, so that a failure half-way leaves
// at worst a mixture of two complete settings rather than an empty file.
void writeInPlace(const std::string& path, const std::string& finalPath,
                  const std::string& content) {
    UniqueFd fd = openWithoutWaiting(path, finalPath, O_WRONLY, FileOperation::OpenForWriting);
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

// A record is a whole line or nothing: a full disk or a size limit met half-way must not leave
// a fragment that the next record would be glued to. Only this run's bytes are taken back, and
// only while they still end the file (an append moves the offset behind the bytes it wrote): a
// cut back to the size this run saw at its start would cut off records that were appended
// since, or lengthen the log with NUL bytes where another run cut it shorter meanwhile.
void takeBack(int fd, std::size_t written) {
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat now {};
    if (written == 0 || end < static_cast<off_t>(written) || ::fstat(fd, &now) != 0 ||
        now.st_size != end) {
        return;
    }
    static_cast<void>(::ftruncate(fd, end - static_cast<off_t>(written)));
}

}  // namespace

std::string readProgramFile(const std::string& path) {
    constexpr FileOperation kOpen = FileOperation::OpenForReading;
    const UniqueFd fd =
        openWithoutWaiting(path, followPermittedLinks(path, kOpen), O_RDONLY, kOpen);
    const struct stat status = statusOf(fd.get(), path, kOpen);
    DescriptorSource source(fd.get(), path);
    return readProgramFileContent(source, static_cast<std::uint64_t>(status.st_size), path);
}

void writeProgramFile(const std::string& path, const std::string& content) {
    constexpr FileOperation kCreate = FileOperation::OpenForWriting;
    const std::string finalPath = followPermittedLinks(path, kCreate);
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
    writeSafely(path, finalPath, content);
}

void appendToProgramFile(const std::string& path, const std::string& record) {
    constexpr FileOperation kAppend = FileOperation::OpenForAppending;
    const std::string finalPath = followPermittedLinks(path, kAppend);
    struct stat status {};
    const bool exists = existingStatus(finalPath, status, kAppend);
    if (exists && S_ISDIR(status.st_mode)) {
        throw fileError(kAppend, path, EISDIR);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        throw fileError(kAppend, path, kNotRegular);
    }
    // 0666 is narrowed by the umask, as for any file a program creates.
    UniqueFd fd = openWithoutWaiting(path, finalPath, O_WRONLY | O_APPEND | O_CREAT, kAppend);
    statusOf(fd.get(), path, kAppend);
    // Runs that append side by side take turns, so that one run's undo below never meets
    // another run's append half-way.
    if (const int error = lockForAppending(fd.get()); error != 0) {
        throw fileError(FileOperation::Write, path, error);
    }
    // One write, so that a record appended by a program that takes no lock cannot land in the
    // middle of this one.
    std::size_t written = 0;
    if (const int error = writeAll(fd.get(), record.data(), record.size(), written); error != 0) {
        takeBack(fd.get(), written);
        throw fileError(FileOperation::Write, path, error);
    }
    if (const int error = fd.closeChecked(); error != 0) {
        throw fileError(FileOperation::Close, path, error);
    }
}

}  // namespace trelvo
