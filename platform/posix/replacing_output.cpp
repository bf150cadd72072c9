#include "platform/posix/replacing_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/posix/file_error_messages.h"
#include "platform/posix/path_names.h"

namespace trelvo {

namespace {

// Makes the rename itself durable. A folder that cannot be synced still holds the complete
// file under one of the two names, so a failure here is not reported.
void syncFolderBestEffort(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen()) {
        ::fsync(fd.get());
    }
}

}  // namespace

ReplacingOutput::ReplacingOutput(TemporaryFile temporary, std::string displayPath,
                                 std::string targetName, std::string finalPath, KeptAttributes kept)
    : DescriptorOutput(std::move(temporary.fd), std::move(displayPath)),
      temporaryPath_(std::move(temporary.path)),
      targetName_(std::move(targetName)),
      finalPath_(std::move(finalPath)),
      kept_(std::move(kept)) {}

ReplacingOutput::~ReplacingOutput() {
    discard();
}

void ReplacingOutput::finishContent(int fd) {
    // The file was created for its owner alone so that nobody reads it half written; it gets
    // its final owner, attributes and bits before it is synced, so they are on disk with the
    // bytes before the rename shows them under the final name.
    kept_.applyTo(fd, path());
}

void ReplacingOutput::commit() {
    throwIfFailed();
    if (committed_) {
        return;
    }
    close();
    if (::rename(temporaryPath_.c_str(), finalPath_.c_str()) != 0) {
        fail(fileError(FileOperation::Replace, targetName_, errno));
    }
    committed_ = true;
    syncFolderBestEffort(folderOf(finalPath_));
}

void ReplacingOutput::discard() noexcept {
    if (committed_ || removed_) {
        return;
    }
    closeQuietly();
    ::unlink(temporaryPath_.c_str());
    removed_ = true;
}

}  // namespace trelvo
