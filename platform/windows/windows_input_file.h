#pragma once

#include <cstdint>
#include <string>

#include "platform/file_system.h"
#include "platform/windows/file_calls.h"
#include "platform/windows/file_handle.h"

namespace trelvo::win_files {

// A file opened for reading. Others may go on reading, writing and even renaming or deleting
// it meanwhile, as on Linux, so that holding the source open never blocks another program or
// the replacement of the source itself. Reads go straight to the system: the engine reads
// large chunks.
class WindowsInputFile : public InputFile {
  public:
    // Throws FileError; a folder is refused, since reading it fails only later and less clearly.
    WindowsInputFile(const std::string& path, FileCalls& calls, const SharingRetry& retry);

    std::size_t read(char* buffer, std::size_t capacity) override;
    // The length when the file was opened; 0 for a device or a pipe.
    std::uint64_t size() const override { return size_; }
    // False for a device (NUL, CON) or a pipe, which have no length and may make a read wait.
    bool onDisk() const { return onDisk_; }

  private:
    FileHandle handle_;
    std::string path_;
    std::uint64_t size_ = 0;
    bool onDisk_ = false;
};

}  // namespace trelvo::win_files
