#include "platform/posix/file_system/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/interfaces/utf8_code_page.h"
#include "platform/posix/file_system/file_version.h"
#include "platform/posix/file_system/folder_entry.h"
#include "platform/posix/file_system/path_names.h"
#include "platform/posix/file_system/posix_input_file.h"
#include "platform/posix/file_system/posix_replaced_file.h"
#include "platform/posix/file_system/program_files_io.h"
#include "platform/posix/file_system/target_output.h"
#include "platform/shared/program_file_text.h"
#include "platform/shared/text_lines.h"

namespace trelvo {

bool PosixFileSystem::isFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return !S_ISDIR(status.st_mode);
    }
    if (errno != ENAMETOOLONG) {
        return false;
    }
    // A name longer than the system takes at once is looked at in its folder, which is opened
    // piece by piece, as every later step of a run works with it.
    try {
        const FolderEntry entry = resolveEntry(path, FileOperation::OpenForReading, path);
        return ::fstatat(entry.folder.get(), entry.name.c_str(), &status, 0) == 0 &&
               !S_ISDIR(status.st_mode);
    } catch (const FileError&) {
        return false;
    }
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
    return createTargetOutput(path);
}

std::unique_ptr<ReplacedFile> PosixFileSystem::openForReplacement(const std::string& path) {
    return std::make_unique<PosixReplacedFile>(path);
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
