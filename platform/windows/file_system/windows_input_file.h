#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/interfaces/file_system.h"
#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/file_system/file_handle.h"

namespace trelvo::win_files {

// A file opened for reading. Others may go on reading it, and renaming or deleting it, so that
// holding the source open never blocks the replacement of the source itself; but nobody may
// write it while it is read: a program that appends to the source of an in-place run would have
// its line land in the result, and a write to a part already read would be lost when the result
// takes the source's place. Such a writer gets a sharing violation (and retries, as programs
// do); a file that another program already holds open for writing cannot be opened, which is
// waited for as for any file held by another program and then reported. Reads go straight to
// the system: the engine reads large chunks.
class WindowsInputFile : public InputFile {
  public:
    // Throws FileError; a folder is refused, since reading it fails only later and less clearly.
    WindowsInputFile(const std::string& path, FileCalls& calls, const SharingRetry& retry);

    std::size_t read(char* buffer, std::size_t capacity) override;
    // The length when the file was opened; 0 for a device or a pipe.
    std::uint64_t size() const override { return size_; }
    // As the file was when it was opened; empty for a device or a pipe.
    std::optional<FileVersion> version() const override { return version_; }
    // False for a device (NUL, CON) or a pipe, which have no length and may make a read wait.
    bool onDisk() const { return onDisk_; }
    HANDLE handle() const { return handle_.get(); }

  private:
    FileHandle handle_;
    std::string path_;
    std::uint64_t size_ = 0;
    std::optional<FileVersion> version_;
    bool onDisk_ = false;
};

}  // namespace trelvo::win_files
