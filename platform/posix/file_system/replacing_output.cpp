#include "platform/posix/file_system/replacing_output.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/file_system/file_version.h"
#include "platform/posix/file_system/positional_source.h"
#include "platform/posix/file_system/posix_file_error_messages.h"

namespace trelvo {

namespace {

// renameat2 with RENAME_NOREPLACE: the rename fails instead of replacing a file that somebody
// created under the name after the output was made. Some file systems do not know the flag;
// there the check just before has to do.
int renameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
#endif
    return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

ReplacingOutput::ReplacingOutput(TemporaryFile temporary, std::string displayPath,
                                 std::string targetName, FolderEntry target, KeptAttributes kept,
                                 ExpectedTarget expected)
    : DescriptorOutput(std::move(temporary.fd), std::move(displayPath)),
      temporaryName_(std::move(temporary.name)),
      temporaryIdentity_(temporary.identity),
      targetName_(std::move(targetName)),
      target_(std::move(target)),
      kept_(std::move(kept)),
      expected_(std::move(expected)) {}

ReplacingOutput::~ReplacingOutput() {
    discard();
}

void ReplacingOutput::finishContent(int fd) {
    // The file was created for its owner alone so that nobody reads it half written; it gets
    // its final owner, attributes and bits before it is synced, so they are on disk with the
    // bytes before the rename shows them under the final name.
    kept_.applyTo(fd, path());
}

bool ReplacingOutput::temporaryIsOurs() const {
    struct stat status {};
    return ::fstatat(target_.folder.get(), temporaryName_.c_str(), &status, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           FileIdentity::of(status) == temporaryIdentity_;
}

void ReplacingOutput::failReplace(const std::string& reason) {
    fail(fileError(FileOperation::Replace, targetName_, reason));
}

// The checks are made as late as they can be: nothing but the rename itself follows them.
void ReplacingOutput::checkBeforeRename() {
    if (!temporaryIsOurs()) {
        failReplace("Die temporäre Datei \"" + path() +
                    "\" wurde während des Laufs ersetzt oder entfernt");
    }
    const std::optional<struct stat> current = target_.status();
    if (!current && errno != ENOENT) {
        fail(fileError(FileOperation::Replace, targetName_, errno));
    }
    if (expected_.file && !current) {
        failReplace(kMovedOrRemoved);
    }
    if (!expected_.file && current) {
        failReplace("Ein anderes Programm hat sie während des Laufs angelegt");
    }
    const bool sameFile = !expected_.file || FileIdentity::of(*current) == *expected_.file;
    if (expected_.source && (!sameFile || sourceWasWritten())) {
        // Another program saved the source, in place or through a new file under its name.
        const std::string message = "Die Datei \"" + targetName_ + "\" wurde geändert.";
        discard();
        throw SourceChangedError(message);
    }
    if (!sameFile) {
        failReplace(kAnotherFileUnderTheName);
    }
}

bool ReplacingOutput::sourceWasWritten() const {
    struct stat now {};
    return ::fstat(expected_.source->fd.get(), &now) != 0 ||
           versionFromStatus(now) != expected_.source->version;
}

void ReplacingOutput::renameIntoPlace() {
    const int folder = target_.folder.get();
    const int error =
        expected_.file
            ? (::renameat(folder, temporaryName_.c_str(), folder, target_.name.c_str()) == 0
                   ? 0
                   : errno)
            : renameWithoutReplacing(folder, temporaryName_, target_.name);
    if (error == EEXIST) {
        failReplace("Ein anderes Programm hat sie während des Laufs angelegt");
    }
    if (error != 0) {
        fail(fileError(FileOperation::Replace, targetName_, error));
    }
}

// The source of an in-place run stays open with its replacement until the result is in place,
// so the copy needs no descriptor of its own.
void ReplacingOutput::takeUnchangedBytesFrom(const InputFile& source) {
    const auto* positional = dynamic_cast<const PositionalSource*>(&source);
    if (positional && expected_.source && !isClosed() &&
        positional->regularFileDescriptor() == expected_.source->fd.get()) {
        leaveOutUnchangedBytes(expected_.source->fd.get(), UniqueFd(), positional->reportedName());
        return;
    }
    DescriptorOutput::takeUnchangedBytesFrom(source);
}

void ReplacingOutput::commit() {
    throwIfFailed();
    if (committed_) {
        return;
    }
    close();
    checkBeforeRename();
    renameIntoPlace();
    committed_ = true;
    syncFolderBestEffort(target_);
}

void ReplacingOutput::discard() noexcept {
    if (committed_ || removed_) {
        return;
    }
    closeQuietly();
    // Only the file this output made: a name that somebody else has taken meanwhile is theirs.
    if (temporaryIsOurs()) {
        ::unlinkat(target_.folder.get(), temporaryName_.c_str(), 0);
    }
    removed_ = true;
}

}  // namespace trelvo
