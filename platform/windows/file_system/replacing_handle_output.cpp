#include "platform/windows/file_system/replacing_handle_output.h"

#include "platform/windows/file_system/file_version.h"
#include "platform/windows/file_system/windows_file_error_messages.h"
#include "platform/windows/system_path.h"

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

bool isMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Marks the file that `handle` (opened with DELETE access) is open on for removal when its
// last handle closes; it goes even when its folder has been moved or renamed meanwhile.
bool removeByHandle(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                        sizeof disposition) != 0;
}

}  // namespace

ReplacingHandleOutput::ReplacingHandleOutput(TemporaryFile temporary, std::string displayPath,
                                             std::string targetName, std::wstring finalName,
                                             DWORD attributes, ExpectedTarget expected,
                                             FileCalls& calls, SharingRetry retry)
    : HandleOutput(std::move(temporary.handle), std::move(displayPath), calls),
      temporaryPath_(std::move(temporary.path)),
      temporaryName_(systemPath(temporaryPath_)),
      temporaryIdentity_(temporary.identity),
      targetName_(std::move(targetName)),
      finalName_(std::move(finalName)),
      attributes_(attributes),
      expected_(std::move(expected)),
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
    // Opened from the handle itself, not by the name, which somebody may have taken meanwhile.
    keeper_ = FileHandle(::ReOpenFile(handle, DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0));
}

void ReplacingHandleOutput::failReplace(const std::string& reason) {
    fail(fileError(Operation::Replace, targetName_, reason));
}

// The name is looked at as an entry of its folder, a link as the link: a link put under it is
// another file.
void ReplacingHandleOutput::checkFinalName() {
    if (!expected_.file) {
        return;
    }
    const FileHandle entry = openEntryForQuery(finalName_);
    if (!entry.isOpen()) {
        const DWORD error = ::GetLastError();
        if (isMissing(error)) {
            failReplace(kMovedOrRemoved);
        }
        fail(fileError(Operation::Replace, targetName_, error));
    }
    if (const HeldSource* source = expected_.source.get()) {
        // Another file under the source's name is how most programs save a file: for the run
        // it is a change by another program, as a write into the file is. The version is asked
        // of the name and of the claim: a system that keeps a file's identity when another
        // program replaces its content shows the change at least on one of them.
        if (versionOfHandle(entry.get()) != source->version ||
            versionOfHandle(source->claim.handle()) != source->version) {
            const std::string message = "Die Datei \"" + targetName_ + "\" wurde geändert.";
            discard();
            throw SourceChangedError(message);
        }
        return;
    }
    if (const std::optional<FileIdentity> current = identityOfHandle(entry.get());
        current && !(*current == *expected_.file)) {
        failReplace(kAnotherFileUnderTheName);
    }
}

void ReplacingHandleOutput::checkTemporaryName() {
    if (!temporaryIdentity_) {
        return;
    }
    const FileHandle entry = openEntryForQuery(temporaryName_);
    const std::optional<FileIdentity> current =
        entry.isOpen() ? identityOfHandle(entry.get()) : std::nullopt;
    if (!current || !(*current == *temporaryIdentity_)) {
        failReplace("Die temporäre Datei \"" + path() +
                    "\" wurde während des Laufs ersetzt oder entfernt");
    }
}

DWORD ReplacingHandleOutput::putInPlace() {
    // Whether the file exists is decided now, not when the output was made: it may have been
    // created meanwhile.
    if (::GetFileAttributesW(finalName_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return retryWhileHeld(calls(), retry_, finalName_,
                              [&] { return calls().move(temporaryName_, finalName_); });
    }
    // A name the system's ReplaceFileW cannot take (under Wine: a long one, or one without a
    // folder) is replaced by the move alone, which is as safe: the final name holds the old file
    // until the new one takes it, and the new one already has the old one's attributes. A file
    // held against deletion is waited for and refused as ReplaceFileW would refuse it. The move
    // cannot replace a file that any handle holds open, the claim's included, so the claim goes
    // first.
    if (!calls().replaceTakes(finalName_)) {
        releaseClaim();
        return retryWhileHeld(calls(), retry_, finalName_, [&] {
            const DWORD held = heldAgainstReplacement(finalName_);
            return held != ERROR_SUCCESS ? held : calls().move(temporaryName_, finalName_);
        });
    }
    // ReplaceFileW replaces a file that others hold open while they let it be deleted, as the
    // claim does; should a system refuse it all the same, the claim is let go before the next
    // attempt.
    int attempts = 0;
    DWORD error = retryWhileHeld(calls(), retry_, finalName_, [&] {
        if (attempts++ > 0) {
            releaseClaim();
        }
        const DWORD held = heldAgainstReplacement(finalName_);
        return held != ERROR_SUCCESS ? held : calls().replace(finalName_, temporaryName_);
    });
    // Without a backup name, these two leave the new bytes under the temporary name and the
    // old file gone from the final one: moving the new file there is the only way forward. A
    // removed file keeps its name while a handle is open on it, so the claim goes first.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 ||
        error == ERROR_FILE_NOT_FOUND) {
        releaseClaim();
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

// The checks come as late as they can: only the rename follows them. What lies between is the
// close of the keeper, which the rename needs, since ReplaceFileW takes the new file for itself.
void ReplacingHandleOutput::commit() {
    throwIfFailed();
    if (committed_) {
        return;
    }
    close();
    checkFinalName();
    checkTemporaryName();
    keeper_.reset();
    if (const DWORD error = putInPlace(); error != ERROR_SUCCESS) {
        fail(fileError(Operation::Replace, targetName_, error));
    }
    committed_ = true;
    releaseClaim();
}

void ReplacingHandleOutput::removeTemporaryFile() noexcept {
    // The file goes when its last handle closes: both are closed here.
    bool marked = false;
    if (!isClosed()) {
        marked = removeByHandle(openHandle());
    } else if (keeper_.isOpen()) {
        marked = removeByHandle(keeper_.get());
    }
    closeQuietly();
    keeper_.reset();
    if (marked) {
        return;
    }
    // By the name: only the file this output made. A name that somebody else has taken
    // meanwhile is theirs.
    FileHandle entry(::CreateFileW(temporaryName_.c_str(), DELETE | FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!entry.isOpen()) {
        return;
    }
    const std::optional<FileIdentity> current = identityOfHandle(entry.get());
    if (temporaryIdentity_ && !(current && *current == *temporaryIdentity_)) {
        return;
    }
    if (!removeByHandle(entry.get())) {
        entry.reset();
        ::DeleteFileW(temporaryName_.c_str());
    }
}

void ReplacingHandleOutput::discard() noexcept {
    if (committed_ || removed_) {
        return;
    }
    removed_ = true;
    removeTemporaryFile();
    releaseClaim();
}

}  // namespace trelvo::win_files
