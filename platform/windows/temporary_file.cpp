#include "platform/windows/temporary_file.h"

#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

// Far more than any folder holds by accident; beyond it something is filling the folder on
// purpose and giving up is better than trying for ever.
constexpr int kMaxAttempts = 10000;

std::string candidateName(const std::string& stem, int attempt) {
    return attempt == 0 ? stem + ".tmp" : stem + "." + std::to_string(attempt) + ".tmp";
}

// CREATE_NEW refuses a name that a folder or a file being deleted holds with "access denied"
// instead of "exists"; either way the name is taken and the next one is tried.
bool nameIsTaken(DWORD error, const std::wstring& name) {
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        return true;
    }
    if (error != ERROR_ACCESS_DENIED) {
        return false;
    }
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        return true;
    }
    const DWORD lookError = ::GetLastError();
    return lookError == ERROR_ACCESS_DENIED || lookError == ERROR_DELETE_PENDING;
}

}  // namespace

TemporaryFile createTemporaryFile(const std::string& stem, bool hidden, Operation operation,
                                  const std::string& reportedName) {
    const DWORD attributes = hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string name = candidateName(stem, attempt);
        const std::wstring systemName = systemPath(name);
        // DELETE access lets a discarded file go at once; readers may look, nobody may write.
        FileHandle handle(::CreateFileW(systemName.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        attributes, nullptr));
        if (handle.isOpen()) {
            return TemporaryFile{std::move(handle), std::move(name)};
        }
        const DWORD error = ::GetLastError();
        if (!nameIsTaken(error, systemName)) {
            throw fileError(operation, reportedName.empty() ? name : reportedName, error);
        }
    }
    throw fileError(operation, reportedName.empty() ? candidateName(stem, 0) : reportedName,
                    ERROR_FILE_EXISTS);
}

}  // namespace trelvo::win_files
