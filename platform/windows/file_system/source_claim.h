#pragma once

#include <optional>
#include <string>

#include "platform/windows/file_system/file_handle.h"

namespace trelvo::win_files {

// The claim of an in-place run on its source against every other in-place run of the program:
// an exclusive byte-range lock on a handle of its own, far past the end that any file can
// reach, so that the lock never stands in the way of a program that reads or writes the bytes.
// The handle lets every other program read, write, rename and delete the file; the system drops
// the lock with the handle, and with the process however it ends, so a killed run never leaves
// a file claimed.
class SourceClaim {
  public:
    // Claims the file that `opened` is open on, through a second handle opened from it (never
    // by the name again, which may lead elsewhere by now). Empty when another run holds the
    // claim. A file system that keeps no locks gives a claim without a lock: the checks before
    // the rename still stop a lost result there. Throws FileError naming `path`.
    static std::optional<SourceClaim> take(HANDLE opened, const std::string& path);

    // Open for reading, with READ_CONTROL: it also serves to look at the file.
    HANDLE handle() const { return handle_.get(); }

  private:
    explicit SourceClaim(FileHandle handle) : handle_(std::move(handle)) {}

    FileHandle handle_;
};

}  // namespace trelvo::win_files
