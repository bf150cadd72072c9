#include "platform/posix/file_system/posix_replaced_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/fd_io.h"
#include "platform/posix/file_system/file_kind.h"
#include "platform/posix/file_system/file_version.h"
#include "platform/posix/file_system/kept_attributes.h"
#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/file_system/replacing_output.h"
#include "platform/posix/file_system/temporary_file.h"

namespace trelvo {

namespace {

constexpr FileOperation kOpen = FileOperation::OpenForReading;
// How often the name may lead to another file than the one just opened before the program
// gives up: each time somebody put another file under the name in between.
constexpr int kOpenAttempts = 20;

// Only a regular file can take a new content under its name: replacing a device by a file
// would break it for every program (/dev/null), and a pipe's bytes are gone once read.
void refuseWhatIsNoFile(const std::string& path, const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        throw fileError(FileOperation::Replace, path, EISDIR);
    }
    if (!S_ISREG(status.st_mode)) {
        throw fileError(FileOperation::Replace, path, notARegularFileReason(status.st_mode));
    }
}

// A socket, a FIFO or a device is refused before anything opens it: opening a FIFO would wait
// for its writer, and a device may do something when it is opened. The name is followed here
// as the system follows it, so that /dev/stdin is seen as the pipe it is.
void refuseBeforeOpening(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        refuseWhatIsNoFile(path, status);
    }
}

// False when another run holds the claim. A file system that keeps no locks at all (some
// network ones) gives no claim; the checks before the rename still stop a lost result there.
bool claim(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            return true;
        }
    }
    return true;
}

struct stat statusOf(int fd, const std::string& path) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throw fileError(kOpen, path, errno);
    }
    return status;
}

// Empty when the name led to another file by the time it was claimed.
std::optional<HeldSource> tryOpenAndClaim(const std::string& path) {
    FolderEntry entry = resolveEntry(path, kOpen, path);
    // O_NONBLOCK: a FIFO put under the name since it was looked at must not make the open wait.
    UniqueFd fd(::openat(entry.folder.get(), entry.name.c_str(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen()) {
        // A link put under the name since it was resolved: resolve it again.
        if (errno == ELOOP) {
            return std::nullopt;
        }
        throw fileError(kOpen, path, errno);
    }
    refuseWhatIsNoFile(path, statusOf(fd.get(), path));
    if (!claim(fd.get())) {
        throw fileError(FileOperation::Replace, path, kHeldByAnotherRun);
    }
    // Another run may have put its result under the name between the open and the claim; that
    // result is what this run has to work on, not the file it replaced.
    const std::optional<struct stat> named = entry.status();
    const struct stat opened = statusOf(fd.get(), path);
    if (!named || FileIdentity::of(*named) != FileIdentity::of(opened)) {
        return std::nullopt;
    }
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return HeldSource{std::move(entry), std::move(fd), *versionFromStatus(opened), path};
}

std::shared_ptr<HeldSource> openAndClaim(const std::string& path) {
    refuseBeforeOpening(path);
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (std::optional<HeldSource> source = tryOpenAndClaim(path)) {
            return std::make_shared<HeldSource>(std::move(*source));
        }
    }
    throw fileError(kOpen, path, kNameKeepsChanging);
}

}  // namespace

PosixReplacedFile::PosixReplacedFile(const std::string& path) : source_(openAndClaim(path)) {}

std::size_t PosixReplacedFile::read(char* buffer, std::size_t capacity) {
    const ssize_t count = readRetrying(source_->fd.get(), buffer, capacity);
    if (count < 0) {
        throw fileError(FileOperation::Read, source_->reportedName, errno);
    }
    return static_cast<std::size_t>(count);
}

std::unique_ptr<OutputFile> PosixReplacedFile::createReplacement() {
    const HeldSource& source = *source_;
    // A file that may not be written must not be replaced either, although the rename would
    // only need the folder's permission: the user protected the file, not the folder.
    if (::faccessat(source.entry.folder.get(), source.entry.name.c_str(), W_OK, AT_EACCESS) != 0) {
        throw fileError(FileOperation::Replace, source.reportedName, errno);
    }
    const struct stat status = statusOf(source.fd.get(), source.reportedName);
    KeptAttributes kept = KeptAttributes::ofExistingFile(
        descriptorName(source.fd.get(), source.entry.path()), status);
    TemporaryFile temporary = createTemporaryFile(source.entry, false);
    std::string temporaryPath = temporary.path;
    return std::make_unique<ReplacingOutput>(
        std::move(temporary), std::move(temporaryPath), source.reportedName, source.entry.copy(),
        std::move(kept), ExpectedTarget{source.identity(), source_});
}

}  // namespace trelvo
