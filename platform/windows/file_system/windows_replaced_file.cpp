#include "platform/windows/file_system/windows_replaced_file.h"

#include "platform/windows/file_system/file_attributes.h"
#include "platform/windows/file_system/file_version.h"
#include "platform/windows/file_system/replacing_handle_output.h"
#include "platform/windows/file_system/temporary_file.h"
#include "platform/windows/file_system/windows_file_error_messages.h"
#include "platform/windows/file_system/write_permission.h"
#include "platform/windows/system_path.h"

namespace trelvo::win_files {

namespace {

constexpr Operation kReplace = Operation::Replace;
// How often the name may lead to another file than the one just opened before the program
// gives up: each time somebody put another file under the name in between.
constexpr int kOpenAttempts = 20;

// What cannot be replaced is refused by its name, before an open could wait for it.
void refuseBeforeOpening(const std::string& path, const std::wstring& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (const DWORD error = ::GetLastError();
            error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            throw fileError(kReplace, path, error);
        }
        return;
    }
    if (hasAttribute(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
        throw fileError(kReplace, path, kIsAFolder);
    }
}

struct OpenedSource {
    std::unique_ptr<WindowsInputFile> input;
    std::shared_ptr<HeldSource> held;
};

// Empty when the name led to another file by the time the file was claimed.
std::optional<OpenedSource> tryOpenAndClaim(const std::string& path, FileCalls& calls,
                                            const SharingRetry& retry) {
    const std::wstring name = systemPath(path);
    refuseBeforeOpening(path, name);
    auto input = std::make_unique<WindowsInputFile>(path, calls, retry);
    // Replacing a device by a file of the same name would break it for every program, and a
    // pipe's bytes are gone once read.
    const std::optional<FileVersion> version = input->version();
    const std::optional<FileIdentity> identity = identityOfHandle(input->handle());
    if (!input->onDisk() || !version || !identity) {
        throw fileError(kReplace, path, kNotARegularFile);
    }
    std::string finalPath = path;
    std::wstring finalName = name;
    // A symbolic link stays a link: the file it leads to now gets the new bytes, and the
    // temporary file goes beside that file so that the rename stays in one folder.
    if (hasAttribute(::GetFileAttributesW(name.c_str()), FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (std::wstring resolved = finalPathOf(input->handle()); !resolved.empty()) {
            finalPath = displayPath(resolved);
            finalName = std::move(resolved);
        }
    }
    std::optional<SourceClaim> claim = SourceClaim::take(input->handle(), path);
    if (!claim) {
        throw fileError(kReplace, path, kHeldByAnotherRun);
    }
    // Another run may have put its result under the name between the open and the claim; that
    // result is what this run has to work on, not the file it replaced.
    const FileHandle entry = openEntryForQuery(finalName);
    if (!entry.isOpen() || versionOfHandle(entry.get()) != version) {
        return std::nullopt;
    }
    auto held = std::make_shared<HeldSource>(HeldSource{
        std::move(*claim), *identity, *version, path, std::move(finalPath), std::move(finalName)});
    return OpenedSource{std::move(input), std::move(held)};
}

OpenedSource openAndClaim(const std::string& path, FileCalls& calls, const SharingRetry& retry) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (std::optional<OpenedSource> source = tryOpenAndClaim(path, calls, retry)) {
            return std::move(*source);
        }
    }
    throw fileError(Operation::OpenForReading, path, kNameKeepsChanging);
}

}  // namespace

WindowsReplacedFile::WindowsReplacedFile(const std::string& path, FileCalls& calls,
                                         const SharingRetry& retry)
    : calls_(calls), retry_(retry) {
    OpenedSource opened = openAndClaim(path, calls, retry);
    input_ = std::move(opened.input);
    source_ = std::move(opened.held);
}

std::size_t WindowsReplacedFile::read(char* buffer, std::size_t capacity) {
    return input_->read(buffer, capacity);
}

std::unique_ptr<OutputFile> WindowsReplacedFile::createReplacement() {
    const HeldSource& source = *source_;
    // A file that may not be written must not be replaced either, although the rename would
    // only need the folder's permission: the user protected the file, not the folder. It is
    // read open without write sharing, so its access rules answer instead of an open.
    refuseReadOnly(::GetFileAttributesW(source.finalName.c_str()), kReplace, source.reportedName);
    if (!accessRulesAllowWriting(source.claim.handle())) {
        throw fileError(kReplace, source.reportedName, ERROR_ACCESS_DENIED);
    }
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (BY_HANDLE_FILE_INFORMATION information{};
        ::GetFileInformationByHandle(source.claim.handle(), &information)) {
        attributes = information.dwFileAttributes & kKeptAttributes;
    }
    TemporaryFile temporary =
        createTemporaryFile(folderPrefixOf(source.finalPath), fileNameOf(source.finalPath), false);
    std::string temporaryPath = temporary.path;
    return std::make_unique<ReplacingHandleOutput>(
        std::move(temporary), std::move(temporaryPath), source.reportedName, source.finalName,
        attributes, ExpectedTarget{source.identity, source_}, calls_, retry_);
}

}  // namespace trelvo::win_files
