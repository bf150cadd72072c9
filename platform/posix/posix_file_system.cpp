#include "platform/posix/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/posix/direct_output.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/file_error_messages.h"
#include "platform/posix/file_version.h"
#include "platform/posix/kept_attributes.h"
#include "platform/posix/path_names.h"
#include "platform/posix/posix_input_file.h"
#include "platform/posix/program_files_io.h"
#include "platform/posix/replacing_output.h"
#include "platform/posix/temporary_file.h"
#include "platform/shared/program_file_text.h"
#include "platform/shared/text_lines.h"

namespace trelvo {

namespace {

// A file that may not be written must not be replaced either, although the rename would only
// need the folder's permission: the user protected the file, not the folder.
void requireWritable(const std::string& finalPath, FileOperation operation,
                     const std::string& reportedName) {
    if (::faccessat(AT_FDCWD, finalPath.c_str(), W_OK, AT_EACCESS) != 0) {
        throw fileError(operation, reportedName, errno);
    }
}

std::unique_ptr<OutputFile> openDirectOutput(const std::string& path,
                                             const std::string& finalPath) {
    // Neither created nor truncated: a device or a pipe takes the bytes as they come. A pipe
    // without a reader makes the open wait for one, as for any program that writes to it.
    UniqueFd fd(::open(finalPath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd.isOpen()) {
        throw fileError(FileOperation::OpenForWriting, path, errno);
    }
    return std::make_unique<DirectOutput>(std::move(fd), path);
}

}  // namespace

bool PosixFileSystem::isFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::optional<FileVersion> PosixFileSystem::versionOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return versionFromStatus(status);
}

bool PosixFileSystem::sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0 ||
        first.st_dev != second.st_dev || first.st_ino != second.st_ino) {
        return false;
    }
    // Two hard links are two names of their own: writing one of them through a new file and a
    // rename leaves the other alone, as the user who names one of them expects. One entry
    // reached through two paths (a symbolic link, "./", a bind mount) is the same name.
    return first.st_nlink == 1 || canonicalName(a) == canonicalName(b);
}

bool PosixFileSystem::exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

bool PosixFileSystem::takesNewFiles(const std::string& folder) {
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string PosixFileSystem::absolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') {
        return path;
    }
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error) {
        return path;
    }
    const fs::path name(path);
    const fs::path folder = current / name.parent_path();
    fs::path resolved = fs::canonical(folder, error);
    if (error) {
        resolved = folder.lexically_normal();
    }
    return (resolved / name.filename()).string();
}

std::unique_ptr<InputFile> PosixFileSystem::openInput(const std::string& path) {
    return std::make_unique<PosixInputFile>(path);
}

std::unique_ptr<OutputFile> PosixFileSystem::createOutput(const std::string& path) {
    // The user names the target, new or not; the temporary file stays out of the messages.
    constexpr FileOperation kCreate = FileOperation::OpenForWriting;
    if (path.empty()) {
        throw fileError(kCreate, path, "Es ist kein Dateiname angegeben");
    }
    if (path.back() == '/') {
        throw fileError(kCreate, path, EISDIR);
    }
    const std::string finalPath = followSymbolicLinks(path, kCreate);
    KeptAttributes kept = KeptAttributes::ofNewFile(0666 & ~currentUmask());
    struct stat status {};
    if (::stat(finalPath.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            throw fileError(kCreate, path, EISDIR);
        }
        if (!S_ISREG(status.st_mode)) {
            return openDirectOutput(path, finalPath);
        }
        requireWritable(finalPath, kCreate, path);
        kept = KeptAttributes::ofExistingFile(finalPath, status);
    } else if (errno != ENOENT) {
        throw fileError(kCreate, path, errno);
    }
    TemporaryFile temporary =
        createTemporaryFile(folderOf(finalPath) + "/." + fileNameOf(finalPath), kCreate, path);
    return std::make_unique<ReplacingOutput>(std::move(temporary), path, path, finalPath,
                                             std::move(kept));
}

std::unique_ptr<OutputFile> PosixFileSystem::createReplacement(const std::string& path) {
    constexpr FileOperation kReplace = FileOperation::Replace;
    const std::string finalPath = followSymbolicLinks(path, kReplace);
    struct stat status {};
    if (::stat(finalPath.c_str(), &status) != 0) {
        throw fileError(kReplace, path, errno);
    }
    // Replacing a device by a file of the same name would break the system (/dev/null).
    if (!S_ISREG(status.st_mode)) {
        throw fileError(
            kReplace, path,
            S_ISDIR(status.st_mode) ? "Ist ein Verzeichnis" : "Es ist keine gewöhnliche Datei");
    }
    requireWritable(finalPath, kReplace, path);
    KeptAttributes kept = KeptAttributes::ofExistingFile(finalPath, status);
    TemporaryFile temporary = createTemporaryFile(finalPath);
    std::string temporaryPath = temporary.path;
    return std::make_unique<ReplacingOutput>(std::move(temporary), std::move(temporaryPath), path,
                                             finalPath, std::move(kept));
}

std::vector<std::string> PosixFileSystem::readLines(const std::string& path) {
    // UTF-8 is the code page here: whatever the encoding, the bytes are the text, and only a
    // byte-order mark is no part of it.
    return splitLines(withoutMark(readProgramFile(path)));
}

void PosixFileSystem::writeLines(const std::string& path, const std::vector<std::string>& lines) {
    // Nothing to convert in any encoding; a file that began with a mark keeps it.
    writeProgramFile(path, encodedLines(lines, textEncodingOf(path), Utf8CodePage()).bytes);
}

void PosixFileSystem::appendLine(const std::string& path, const std::string& line) {
    // A log in UTF-8, with a mark or without, takes the same bytes as one in the code page.
    appendToProgramFile(path, line + "\r\n");
}

TextEncoding PosixFileSystem::textEncodingOf(const std::string& path) {
    try {
        return encodingOfContent(readProgramFile(path), UnmarkedUtf8::IsTheCodePage);
    } catch (const FileError&) {
        return TextEncoding::CodePage;
    }
}

}  // namespace trelvo
