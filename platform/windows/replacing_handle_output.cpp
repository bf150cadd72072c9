#include "platform/windows/replacing_handle_output.h"

#include "platform/windows/system_path.h"
#include "platform/windows/windows_file_errors.h"

namespace trelvo::win_files {

namespace {

// Whether the file can be opened as ReplaceFileW opens it, to rename it away. A program that
// holds it without letting others delete it makes ReplaceFileW fail, and some implementations
// of it leave a stray file behind each time; asking first keeps the folder clean while the
// other program is waited for.
DWORD heldAgainstReplacement(const std::wstring& name) {
    FileHandle probe(::CreateFileW(name.c_str(), DELETE | SYNCHRONIZE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    return probe.isOpen() ? ERROR_SUCCESS : ::GetLastError();
}

}  // namespace

ReplacingHandleOutput::ReplacingHandleOutput(TemporaryFile temporary, std::string displayPath,
                                             std::string targetName, std::wstring finalName,
                                             DWORD attributes, FileCalls& calls, SharingRetry retry)
    : HandleOutput(std::move(temporary.handle), std::move(displayPath), calls),
      temporaryPath_(std::move(temporary.path)),
      temporaryName_(systemPath(temporaryPath_)),
      targetName_(std::move(targetName)),
      finalName_(std::move(finalName)),
      attributes_(attributes),
      retry_(retry) {}

ReplacingHandleOutput::~ReplacingHandleOutput() {
    discard();
}

void ReplacingHandleOutput::finishContent(HANDLE handle) {
    // The temporary file was hidden while it was written; the file it becomes is not, unless
    // the file it replaces was.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes_ == 0 ? FILE_ATTRIBUTE_NORMAL : attributes_;
    if (!::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic)) {
        throw fileError(Operation::Write, path(), ::GetLastError());
    }
}

DWORD ReplacingHandleOutput::putInPlace() {
    // Whether the file exists is decided now, not when the output was made: it may have been
    // created or removed meanwhile.
    if (::GetFileAttributesW(finalName_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return retryWhileHeld(calls(), retry_, finalName_,
                              [&] { return calls().move(temporaryName_, finalName_); });
    }
    // A name the system's ReplaceFileW cannot take (under Wine: a long one, or one without a
    // folder) is replaced by the move alone, which is as safe: the final name holds the old file
    // until the new one takes it, and the new one already has the old one's attributes. A file
    // held against deletion is waited for and refused as ReplaceFileW would refuse it.
    if (!calls().replaceTakes(finalName_)) {
        return retryWhileHeld(calls(), retry_, finalName_, [&] {
            const DWORD held = heldAgainstReplacement(finalName_);
            return held != ERROR_SUCCESS ? held : calls().move(temporaryName_, finalName_);
        });
    }
    DWORD error = retryWhileHeld(calls(), retry_, finalName_, [&] {
        const DWORD held = heldAgainstReplacement(finalName_);
        return held != ERROR_SUCCESS ? held : calls().replace(finalName_, temporaryName_);
    });
    // Without a backup name, these two leave the new bytes under the temporary name and the
    // old file gone from the final one: moving the new file there is the only way forward.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
        error == ERROR_FILE_NOT_FOUND) {
        const DWORD moveError = retryWhileHeld(
            calls(), retry_, finalName_, [&] { return calls().move(temporaryName_, finalName_); });
        if (moveError == ERROR_SUCCESS) {
            return ERROR_SUCCESS;
        }
        if (::GetFileAttributesW(finalName_.c_str()) == INVALID_FILE_ATTRIBUTES &&
            error != ERROR_FILE_NOT_FOUND) {
            // The temporary file now holds the only copy of the content: it must stay.
            removed_ = true;
            fail(fileError(Operation::Replace, targetName_,
                           "Die neue Datei kann nicht an ihren Platz gebracht werden; der neue "
                           "Inhalt liegt in \"" +
                               temporaryPath_ + "\""));
        }
    }
    return error;
}

void ReplacingHandleOutput::commit() {
    throwIfFailed();
    if (committed_) {
        return;
    }
    close();
    if (const DWORD error = putInPlace(); error != ERROR_SUCCESS) {
        fail(fileError(Operation::Replace, targetName_, error));
    }
    committed_ = true;
}

void ReplacingHandleOutput::discard() noexcept {
    if (committed_ || removed_) {
        return;
    }
    closeQuietly();
    ::DeleteFileW(temporaryName_.c_str());
    removed_ = true;
}

}  // namespace trelvo::win_files
