#include "platform/windows/file_system/temporary_file.h"

#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"

namespace trelvo::win_files {

namespace {

// Far more than any folder holds by accident; beyond it something is filling the folder on
// purpose and giving up is better than trying for ever.
constexpr int kMaxAttempts = 10000;

bool isLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool isHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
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

std::wstring temporaryName(const std::wstring& stem, int attempt, std::size_t longest) {
    const std::wstring ending = attempt == 0 ? L".tmp" : L"." + std::to_wstring(attempt) + L".tmp";
    if (stem.size() + ending.size() <= longest) {
        return stem + ending;
    }
    std::size_t kept = longest > ending.size() ? longest - ending.size() : 0;
    // The cut falls between the two halves of a pair: the whole character goes.
    if (kept > 0 && isLowSurrogate(stem[kept]) && isHighSurrogate(stem[kept - 1])) {
        --kept;
    }
    return stem.substr(0, kept) + ending;
}

TemporaryFile createTemporaryFile(const std::string& folder, const std::string& name, bool hidden,
                                  Operation operation, const std::string& reportedName) {
    const DWORD attributes = hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL;
    const std::wstring stem = widen(hidden ? "." + name : name);
    const auto failure = [&](const std::string& path, DWORD error) {
        return fileError(operation, reportedName.empty() ? path : reportedName, error);
    };
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::string path = folder + narrow(temporaryName(stem, attempt));
        const std::wstring systemName = systemPath(path);
        // DELETE access lets a discarded file go by its handle; readers may look, nobody may
        // write.
        FileHandle handle(::CreateFileW(systemName.c_str(), GENERIC_WRITE | DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                        attributes, nullptr));
        if (handle.isOpen()) {
            std::optional<FileIdentity> identity = identityOfHandle(handle.get());
            return TemporaryFile{std::move(handle), std::move(path), identity};
        }
        const DWORD error = ::GetLastError();
        if (!nameIsTaken(error, systemName)) {
            throw failure(path, error);
        }
    }
    throw failure(folder + narrow(temporaryName(stem, 0)), ERROR_FILE_EXISTS);
}

}  // namespace trelvo::win_files
