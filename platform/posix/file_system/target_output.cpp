#include "platform/posix/file_system/target_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_system/direct_output.h"
#include "platform/posix/file_system/folder_entry.h"
#include "platform/posix/file_system/kept_attributes.h"
#include "platform/posix/file_system/path_names.h"
#include "platform/posix/file_system/posix_file_error_messages.h"
#include "platform/posix/file_system/replacing_output.h"
#include "platform/posix/file_system/temporary_file.h"

namespace trelvo {

namespace {

// The user names the target, new or not; the temporary file stays out of the messages.
constexpr FileOperation kCreate = FileOperation::OpenForWriting;

// Neither created nor truncated: a device or a pipe takes the bytes as they come. A pipe
// without a reader makes the open wait for one, as for any program that writes to it. The name
// is followed as the system follows it, so that /dev/stdout reaches the pipe it stands for; a
// regular file put under the name meanwhile is not written this way.
std::unique_ptr<OutputFile> openDirectOutput(const std::string& path) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        throw fileError(kCreate, path, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        throw fileError(kCreate, path, errno);
    }
    if (S_ISREG(status.st_mode)) {
        throw fileError(kCreate, path, "Unter dem Namen liegt jetzt eine gewöhnliche Datei");
    }
    return std::make_unique<DirectOutput>(std::move(fd), path);
}

bool isDevice(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

// A file that may not be written must not be replaced either, although the rename would only
// need the folder's permission: the user protected the file, not the folder.
void requireWritable(const FolderEntry& entry, const std::string& path) {
    if (::faccessat(entry.folder.get(), entry.name.c_str(), W_OK, AT_EACCESS) != 0) {
        throw fileError(kCreate, path, errno);
    }
}

KeptAttributes keptOfExisting(const FolderEntry& entry, const struct stat& status) {
    // The attributes are read through a descriptor of the file itself, so that they are those
    // of the file whose identity the rename checks.
    const UniqueFd file(
        ::openat(entry.folder.get(), entry.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    const std::string name =
        file.isOpen() ? descriptorName(file.get(), entry.path()) : entry.path();
    return KeptAttributes::ofExistingFile(name, status);
}

}  // namespace

std::unique_ptr<OutputFile> createTargetOutput(const std::string& path,
                                               const std::string& reportedName) {
    const std::string& shown = reportedName.empty() ? path : reportedName;
    if (path.empty()) {
        throw fileError(kCreate, shown, "Es ist kein Dateiname angegeben");
    }
    if (path.back() == '/') {
        throw fileError(kCreate, shown, EISDIR);
    }
    if (isDevice(path)) {
        return openDirectOutput(path);
    }
    FolderEntry entry = resolveEntry(path, kCreate, shown);
    const std::optional<struct stat> status = entry.status();
    if (!status && errno != ENOENT) {
        throw fileError(kCreate, shown, errno);
    }
    KeptAttributes kept = KeptAttributes::ofNewFile(0666 & ~currentUmask());
    ExpectedTarget expected;
    if (status) {
        if (S_ISDIR(status->st_mode)) {
            throw fileError(kCreate, shown, EISDIR);
        }
        // A link or a device put under the resolved name since the look at `path`.
        if (!S_ISREG(status->st_mode)) {
            throw fileError(kCreate, shown,
                            "Unter dem Namen liegt jetzt etwas anderes als beim Öffnen");
        }
        requireWritable(entry, shown);
        kept = keptOfExisting(entry, *status);
        expected.file = FileIdentity::of(*status);
    }
    TemporaryFile temporary = createTemporaryFile(entry, true, kCreate, shown);
    return std::make_unique<ReplacingOutput>(std::move(temporary), shown, shown, std::move(entry),
                                             std::move(kept), std::move(expected));
}

}  // namespace trelvo
