#pragma once

#include <windows.h>

namespace trelvo::win_files {

// Owns one open file handle. The destructor closes it without a check, which is right only on
// paths that are failing or discarding anyway; a file whose bytes matter is closed with
// closeChecked().
class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(FileHandle&& other) noexcept : handle_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(); }

    HANDLE get() const { return handle_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE release();
    void reset() noexcept;
    // Closes the handle and returns 0, or the error code of a failed close.
    DWORD closeChecked() noexcept;

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace trelvo::win_files
