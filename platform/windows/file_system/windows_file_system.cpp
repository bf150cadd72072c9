#include "platform/windows/file_system/windows_file_system.h"

#include <windows.h>

#include <cwctype>

#include "platform/shared/program_file_limit.h"
#include "platform/shared/program_file_text.h"
#include "platform/shared/text_lines.h"
#include "platform/windows/file_system/append_lock.h"
#include "platform/windows/file_system/direct_handle_output.h"
#include "platform/windows/file_system/file_attributes.h"
#include "platform/windows/file_system/file_identity.h"
#include "platform/windows/file_system/file_version.h"
#include "platform/windows/file_system/folder_access.h"
#include "platform/windows/file_system/log_beginning.h"
#include "platform/windows/file_system/replacing_handle_output.h"
#include "platform/windows/file_system/temporary_file.h"
#include "platform/windows/file_system/windows_file_error_messages.h"
#include "platform/windows/file_system/windows_input_file.h"
#include "platform/windows/file_system/windows_replaced_file.h"
#include "platform/windows/system_path.h"
#include "platform/windows/wide_text.h"

namespace trelvo {

using win_files::hasAttribute;
using win_files::Operation;
using win_files::refuseReadOnly;

namespace {

// What an existing name leads to, found out before it is written: a file that may not be
// written must not be replaced either, although the rename would only need the folder's
// permission, so the check that it can be written comes first.
struct WritableFile {
    win_files::FileHandle handle;  // not open when nothing has the name
    bool onDisk = false;
    // The file to replace: the name as given, or where its link leads.
    std::string finalPath;
    std::wstring finalName;
    // The attributes the new content gets: those of the file, or those of a new one.
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    // The file that has the name, which the replacement checks again before the rename.
    std::optional<win_files::FileIdentity> identity;
};

// CON (in any case, also as "\\.\CON" or, on older systems, "con.txt") is the console of the
// process: the system turns each of these names into "\\.\CON". CONOUT$ and CONIN$ are
// names of the console only as they stand.
bool namesTheConsole(const std::wstring& name) {
    const auto upper = [](std::wstring text) {
        for (wchar_t& c : text) {
            c = static_cast<wchar_t>(std::towupper(c));
        }
        return text;
    };
    const std::wstring given = upper(name);
    return upper(win_files::fullPath(name)) == L"\\\\.\\CON" || given == L"CONOUT$" ||
           given == L"CONIN$";
}

WritableFile openExistingForWriting(const std::string& path, Operation operation,
                                    win_files::FileCalls& calls,
                                    const win_files::SharingRetry& retry) {
    const std::wstring name = win_files::systemPath(path);
    refuseReadOnly(::GetFileAttributesW(name.c_str()), operation, path);
    WritableFile file;
    const DWORD error = win_files::retryWhileHeld(calls, retry, name, [&] {
        file.handle = win_files::FileHandle(::CreateFileW(
            name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, 0, nullptr));
        return file.handle.isOpen() ? ERROR_SUCCESS : ::GetLastError();
    });
    if (error == ERROR_FILE_NOT_FOUND) {
        file.finalPath = path;
        file.finalName = name;
        return file;
    }
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (error != ERROR_SUCCESS) {
        if (hasAttribute(attributes, FILE_ATTRIBUTE_DIRECTORY)) {
            throw win_files::fileError(operation, path, win_files::kIsAFolder);
        }
        // The system's "invalid handle" is the console that a desktop program does not have.
        if (error == ERROR_INVALID_HANDLE && namesTheConsole(name)) {
            throw win_files::fileError(operation, path, win_files::kNoConsole);
        }
        throw win_files::fileError(operation, path, error);
    }
    file.onDisk = ::GetFileType(file.handle.get()) == FILE_TYPE_DISK;
    if (file.onDisk) {
        file.identity = win_files::identityOfHandle(file.handle.get());
    }
    file.finalPath = path;
    file.finalName = name;
    if (BY_HANDLE_FILE_INFORMATION information{};
        file.onDisk && ::GetFileInformationByHandle(file.handle.get(), &information)) {
        file.attributes = information.dwFileAttributes & win_files::kKeptAttributes;
    }
    // A symbolic link stays a link: the file it leads to gets the new bytes, and the temporary
    // file goes beside that file so that the rename stays in one folder.
    if (file.onDisk && hasAttribute(attributes, FILE_ATTRIBUTE_REPARSE_POINT)) {
        if (std::wstring finalName = win_files::finalPathOf(file.handle.get());
            !finalName.empty()) {
            file.finalPath = win_files::displayPath(finalName);
            file.finalName = std::move(finalName);
        }
    }
    return file;
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// "C:\a", "\a" and "\\server\share\a" begin at a root; "a", "Texte\a" and "D:a" (a name in
// the current folder of drive D) depend on a current folder.
bool dependsOnCurrentFolder(const std::string& path) {
    if (path.empty() || isSeparator(path.front())) {
        return false;
    }
    return !(path.size() >= 3 && path[1] == ':' && isSeparator(path[2]));
}

// A program file is a few lines on a disk. A device or a pipe under its name (a link to NUL, a
// named pipe) is refused before a read could wait on it, and a file far too large before it is
// read whole, as on every system.
std::string readProgramFile(const std::string& path, win_files::FileCalls& calls,
                            const win_files::SharingRetry& retry) {
    win_files::WindowsInputFile input(path, calls, retry);
    if (!input.onDisk()) {
        throw win_files::fileError(Operation::OpenForReading, path, win_files::kNotARegularFile);
    }
    return readProgramFileContent(input, input.size(), path);
}

// A record is a whole line or nothing: a full disk met half-way must not leave a fragment that
// the next record would be glued to. Only this run's bytes are taken back, and only while they
// still end the file: a cut back to an older size would cut off what another program appended
// since, or lengthen the log where it was cut shorter meanwhile.
void takeBack(HANDLE file, LARGE_INTEGER before, DWORD written) {
    LARGE_INTEGER now{};
    if (written == 0 || !::GetFileSizeEx(file, &now) ||
        now.QuadPart != before.QuadPart + static_cast<LONGLONG>(written)) {
        return;
    }
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile = before;
    ::SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

}  // namespace

WindowsFileSystem::WindowsFileSystem(const AnsiCodePage& codePage)
    : codePage_(codePage), calls_(ownCalls_) {}

WindowsFileSystem::WindowsFileSystem(const AnsiCodePage& codePage, win_files::FileCalls& calls,
                                     win_files::SharingRetry retry)
    : codePage_(codePage), calls_(calls), retry_(retry) {}

bool WindowsFileSystem::isFile(const std::string& path) {
    const win_files::FileHandle handle = win_files::openForQuery(path);
    if (!handle.isOpen()) {
        return false;
    }
    // A device such as NUL can be read like a file.
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        return true;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle.get(), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsFileSystem::sameFile(const std::string& a, const std::string& b) {
    return win_files::isSameEntry(a, b);
}

bool WindowsFileSystem::exists(const std::string& path) {
    // The attributes are those of the name itself, so a link that leads nowhere exists; a
    // device has none to show but can be opened.
    return ::GetFileAttributesW(win_files::systemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES ||
           isFile(path);
}

std::optional<FileVersion> WindowsFileSystem::versionOf(const std::string& path) {
    const win_files::FileHandle handle = win_files::openForQuery(path);
    if (!handle.isOpen()) {
        return std::nullopt;
    }
    return win_files::versionOfHandle(handle.get());
}

std::string WindowsFileSystem::shortName(const std::string& path) {
    return win_files::shortPathOf(path);
}

bool WindowsFileSystem::takesNewFiles(const std::string& folder) {
    // With its separator "D:" is the drive's root, as for the probe, not its current folder.
    const DWORD attributes = ::GetFileAttributesW(win_files::systemPath(folder + "\\").c_str());
    return hasAttribute(attributes, FILE_ATTRIBUTE_DIRECTORY) &&
           win_files::mayCreateFilesIn(folder);
}

std::string WindowsFileSystem::absolutePath(const std::string& path) {
    if (!dependsOnCurrentFolder(path)) {
        return path;
    }
    return win_files::displayPath(win_files::fullPath(widen(path)));
}

std::unique_ptr<InputFile> WindowsFileSystem::openInput(const std::string& path) {
    return std::make_unique<win_files::WindowsInputFile>(path, calls_, retry_);
}

std::unique_ptr<OutputFile> WindowsFileSystem::createOutput(const std::string& path) {
    return createOutputFor(path, Devices::WrittenDirectly);
}

std::unique_ptr<OutputFile> WindowsFileSystem::createOutputFor(const std::string& path,
                                                               Devices devices) {
    // The user names the target, new or not; the temporary file stays out of the messages.
    constexpr Operation kCreate = Operation::OpenForWriting;
    if (path.empty()) {
        throw win_files::fileError(kCreate, path, win_files::kNoFileName);
    }
    if (win_files::endsInSeparator(path)) {
        throw win_files::fileError(kCreate, path, win_files::kIsAFolder);
    }
    WritableFile existing = openExistingForWriting(path, kCreate, calls_, retry_);
    if (existing.handle.isOpen() && !existing.onDisk) {
        if (devices == Devices::Refused) {
            throw win_files::fileError(kCreate, path, win_files::kNotARegularFile);
        }
        return std::make_unique<win_files::DirectHandleOutput>(std::move(existing.handle), path,
                                                               calls_);
    }
    existing.handle.reset();
    const std::string& finalPath = existing.finalPath;
    win_files::TemporaryFile temporary =
        win_files::createTemporaryFile(win_files::folderPrefixOf(finalPath),
                                       win_files::fileNameOf(finalPath), true, kCreate, path);
    return std::make_unique<win_files::ReplacingHandleOutput>(
        std::move(temporary), path, path, std::move(existing.finalName), existing.attributes,
        win_files::ExpectedTarget{existing.identity, nullptr}, calls_, retry_);
}

std::unique_ptr<ReplacedFile> WindowsFileSystem::openForReplacement(const std::string& path) {
    return std::make_unique<win_files::WindowsReplacedFile>(path, calls_, retry_);
}

std::string WindowsFileSystem::checkedBytes(const std::string& path, EncodedText encoded) const {
    if (!encoded.unencodable.empty()) {
        throw win_files::fileError(
            Operation::Write, path,
            win_files::notInCodePageReason(encoded.unencodable, codePage_.name()));
    }
    return std::move(encoded.bytes);
}

std::vector<std::string> WindowsFileSystem::readLines(const std::string& path) {
    const std::string content = readProgramFile(path, calls_, retry_);
    const std::string_view text = withoutMark(content);
    if (isUtf8(encodingOfContent(content, UnmarkedUtf8::Recognised))) {
        return splitLines(text);
    }
    return splitLines(codePage_.decode(std::string(text)));
}

void WindowsFileSystem::writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // A program file that is a device or a pipe is not written either: a pipe whose reader
    // does not read would make the write wait. It is refused before the file is read for its
    // encoding, which would take the pipe's one connection.
    const std::unique_ptr<OutputFile> output = createOutputFor(path, Devices::Refused);
    // Every line is converted before anything is written: a line that cannot be leaves the
    // file as it was, and the output is discarded.
    const std::string content =
        checkedBytes(path, encodedLines(lines, textEncodingOf(path), codePage_));
    output->write(content.data(), content.size());
    output->commit();
}

TextEncoding WindowsFileSystem::textEncodingOf(const std::string& path) {
    try {
        return encodingOfContent(readProgramFile(path, calls_, retry_), UnmarkedUtf8::Recognised);
    } catch (const FileError&) {
        return TextEncoding::CodePage;
    }
}

void WindowsFileSystem::appendLine(const std::string& path, const std::string& line) {
    const std::wstring name = win_files::systemPath(path);
    refuseReadOnly(::GetFileAttributesW(name.c_str()), Operation::OpenForAppending, path);
    win_files::FileHandle handle;
    const auto open = [&](DWORD access, DWORD disposition) {
        return win_files::retryWhileHeld(calls_, retry_, name, [&] {
            handle = win_files::FileHandle(
                ::CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
            return handle.isOpen() ? ERROR_SUCCESS : ::GetLastError();
        });
    };
    // An existing log is read too: its first bytes tell the encoding of the record. One that
    // may only be written is still appended to, in the code page.
    bool readable = true;
    DWORD openError = open(GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (openError == ERROR_ACCESS_DENIED) {
        readable = false;
        openError = open(GENERIC_WRITE, OPEN_EXISTING);
    }
    std::string record;
    if (openError == ERROR_FILE_NOT_FOUND) {
        // A new log is the code page's. The record is converted first, so that one that cannot
        // be written does not leave an empty log behind.
        record = checkedBytes(path, encodedLine(line, TextEncoding::CodePage, codePage_));
        openError = open(GENERIC_WRITE, OPEN_ALWAYS);
    }
    if (openError != ERROR_SUCCESS) {
        if (hasAttribute(::GetFileAttributesW(name.c_str()), FILE_ATTRIBUTE_DIRECTORY)) {
            throw win_files::fileError(Operation::OpenForAppending, path, win_files::kIsAFolder);
        }
        throw win_files::fileError(Operation::OpenForAppending, path, openError);
    }
    if (::GetFileType(handle.get()) != FILE_TYPE_DISK) {
        throw win_files::fileError(Operation::OpenForAppending, path, win_files::kNotARegularFile);
    }
    // Runs that append side by side take turns, so that one run's undo below never meets
    // another run's append half-way.
    win_files::AppendLock lock(handle.get());
    if (record.empty()) {
        const TextEncoding encoding =
            readable ? encodingOfBeginning(win_files::logBeginning(handle.get(), path),
                                           UnmarkedUtf8::Recognised)
                     : TextEncoding::CodePage;
        record = checkedBytes(path, encodedLine(line, encoding, codePage_));
    }
    LARGE_INTEGER before{};
    const bool sized = ::GetFileSizeEx(handle.get(), &before);
    // One write, so that a record appended by a program that takes no lock cannot land in the
    // middle of this one.
    DWORD written = 0;
    DWORD error =
        calls_.append(handle.get(), record.data(), static_cast<DWORD>(record.size()), written);
    if (error == ERROR_SUCCESS && written != record.size()) {
        error = ERROR_DISK_FULL;
    }
    if (error != ERROR_SUCCESS) {
        if (sized) {
            takeBack(handle.get(), before, written);
        }
        throw win_files::fileError(Operation::Write, path, error);
    }
    lock.unlock();
    if (const DWORD closeError = handle.closeChecked(); closeError != ERROR_SUCCESS) {
        throw win_files::fileError(Operation::Close, path, closeError);
    }
}

}  // namespace trelvo
