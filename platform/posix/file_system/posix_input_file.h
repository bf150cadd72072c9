#pragma once

#include <cstdint>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/posix/file_system/positional_source.h"
#include "platform/posix/unique_fd.h"

namespace trelvo {

// A file opened for reading. Reads go straight to the system: the engine reads large chunks,
// so a buffer of our own would only copy the bytes once more.
class PosixInputFile : public InputFile, public PositionalSource {
  public:
    // Throws FileError; a folder is refused, since reading it fails only later and less clearly.
    explicit PosixInputFile(const std::string& path);

    std::size_t read(char* buffer, std::size_t capacity) override;
    // The length when the file was opened.
    std::uint64_t size() const override { return size_; }
    std::optional<FileVersion> version() const override { return version_; }
    int regularFileDescriptor() const override { return mayWait_ ? -1 : fd_.get(); }
    const std::string& reportedName() const override { return path_; }

  private:
    // For a source that may wait (a pipe, a terminal): returns once a read would not wait, or
    // throws the interruption once a signal has ended the run.
    void awaitData();

    UniqueFd fd_;
    // A regular file never waits; anything else may wait for its writer without end.
    bool mayWait_ = false;
    std::string path_;
    std::uint64_t size_ = 0;
    std::optional<FileVersion> version_;
};

}  // namespace trelvo
