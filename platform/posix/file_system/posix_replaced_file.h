#pragma once

#include <memory>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/posix/file_system/held_source.h"
#include "platform/posix/file_system/positional_source.h"

namespace trelvo {

// The source of an in-place run on a POSIX system. Its link is resolved once, and the file it
// led to is opened in its folder without following a link again; what is no regular file is
// refused before it is opened. The open file is claimed with an exclusive flock(): the lock
// belongs to the open file description, so the system drops it when the last descriptor of it
// closes, also when the process is killed. A second run of the program on the same file finds
// the lock taken and stops before it writes anything.
class PosixReplacedFile : public ReplacedFile, public PositionalSource {
  public:
    // Throws FileError.
    explicit PosixReplacedFile(const std::string& path);

    std::size_t read(char* buffer, std::size_t capacity) override;
    std::uint64_t size() const override { return source_->version.size; }
    std::optional<FileVersion> version() const override { return source_->version; }
    std::unique_ptr<OutputFile> createReplacement() override;
    int regularFileDescriptor() const override { return source_->fd.get(); }
    const std::string& reportedName() const override { return source_->reportedName; }

  private:
    // Shared with the replacement, which keeps the claim until its result is in place.
    std::shared_ptr<HeldSource> source_;
};

}  // namespace trelvo
