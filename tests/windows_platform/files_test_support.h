#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>

#include "platform/interfaces/file_error.h"
#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/wide_text.h"
#include "tests/support/temp_folder.h"

namespace trelvo::testing {

// The German message of the FileError that `operation` throws; "no error" when it throws none.
inline std::string messageOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const FileError& error) {
        return error.what();
    }
    return "no error";
}

inline DWORD attributesOf(const std::string& path) {
    return ::GetFileAttributesW(widen(path).c_str());
}

inline bool hasAttribute(const std::string& path, DWORD attribute) {
    const DWORD attributes = attributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

inline void setAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(widen(path).c_str(), attributes)) << path;
}

// Removes everything inside `folder` (a "\\?\" name, so that no path is too long), read-only
// files included.
inline void emptyFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") {
            continue;
        }
        const std::wstring path = folder + L"\\" + name;
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            emptyFolder(path);
            ::RemoveDirectoryW(path.c_str());
        } else {
            ::DeleteFileW(path.c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A temporary folder whose files may be read-only or lie deeper than the classic limit of 260
// characters: Windows refuses to delete a read-only file, and the standard library cannot reach
// the long names.
class WritableTempFolder : public TempFolder {
  public:
    ~WritableTempFolder() { emptyFolder(L"\\\\?\\" + path().wstring()); }
};

// Holds a file open as another program would, with the sharing it allows, until released.
class OtherProgramsHandle {
  public:
    OtherProgramsHandle(const std::string& path, DWORD access, DWORD sharing)
        : handle_(::CreateFileW(widen(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherProgramsHandle() { release(); }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void release() {
        if (isOpen()) {
            ::CloseHandle(handle_);
            handle_ = INVALID_HANDLE_VALUE;
        }
    }

  private:
    HANDLE handle_;
};

// The Win32 calls of the file system with the failures of a full disk, a broken device or a
// virus scanner that holds a new file, which Wine cannot be made to show. Each queue holds the
// error codes of the next calls; an empty queue lets the real call happen.
class FailingCalls : public win_files::FileCalls {
  public:
    // Writes succeed until this many bytes were taken, then fail with `writeError`.
    std::size_t bytesUntilFullDisk = SIZE_MAX;
    DWORD writeError = ERROR_DISK_FULL;
    std::deque<DWORD> flushErrors;
    std::deque<DWORD> replaceErrors;
    std::deque<DWORD> moveErrors;
    // Runs before a replace fails, to do what the failing system call would have done.
    std::function<void()> onFailedReplace;
    // Runs once an append has taken its bytes, as another program would act in the meantime.
    std::function<void()> afterAppend;
    // A system whose ReplaceFileW takes no name at all, as Wine's takes no long one.
    bool replaceTakesNoName = false;
    int pauses = 0;
    int replaces = 0;
    int moves = 0;

    DWORD write(HANDLE file, const char* data, DWORD size, DWORD& written) override {
        return limited(file, data, size, written, false);
    }
    DWORD append(HANDLE file, const char* data, DWORD size, DWORD& written) override {
        return limited(file, data, size, written, true);
    }
    DWORD flush(HANDLE file) override {
        return next(flushErrors, [&] { return FileCalls::flush(file); });
    }
    DWORD replace(const std::wstring& replaced, const std::wstring& replacement) override {
        ++replaces;
        if (!replaceErrors.empty() && onFailedReplace) {
            onFailedReplace();
        }
        return next(replaceErrors, [&] { return FileCalls::replace(replaced, replacement); });
    }
    bool replaceTakes(const std::wstring& replaced) override {
        return !replaceTakesNoName && FileCalls::replaceTakes(replaced);
    }
    DWORD move(const std::wstring& from, const std::wstring& to) override {
        ++moves;
        return next(moveErrors, [&] { return FileCalls::move(from, to); });
    }
    void pause(DWORD) override { ++pauses; }

  private:
    template <typename Real>
    static DWORD next(std::deque<DWORD>& errors, Real real) {
        if (errors.empty()) {
            return real();
        }
        const DWORD error = errors.front();
        errors.pop_front();
        return error;
    }

    // Takes what still fits before the disk is full, as a real full disk does.
    DWORD limited(HANDLE file, const char* data, DWORD size, DWORD& written, bool atEnd) {
        const DWORD fits = static_cast<DWORD>(std::min<std::size_t>(size, bytesUntilFullDisk));
        DWORD taken = 0;
        if (fits > 0) {
            const DWORD error = atEnd ? FileCalls::append(file, data, fits, taken)
                                      : FileCalls::write(file, data, fits, taken);
            if (error != ERROR_SUCCESS) {
                return error;
            }
            bytesUntilFullDisk -= taken;
        }
        if (atEnd && afterAppend) {
            afterAppend();
        }
        written = taken;
        return taken < size ? writeError : ERROR_SUCCESS;
    }
};

}  // namespace trelvo::testing
