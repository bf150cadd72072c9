#include "platform/windows/file_system/file_handle.h"

namespace trelvo::win_files {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = other.release();
    }
    return *this;
}

HANDLE FileHandle::release() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return handle;
}

void FileHandle::reset() noexcept {
    if (isOpen()) {
        ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
}

DWORD FileHandle::closeChecked() noexcept {
    const HANDLE handle = release();
    if (handle == INVALID_HANDLE_VALUE || ::CloseHandle(handle)) {
        return ERROR_SUCCESS;
    }
    return ::GetLastError();
}

}  // namespace trelvo::win_files
