#pragma once

#include "platform/interfaces/file_system.h"

namespace trelvo {

// The file system of a POSIX system (Linux first), with the program's rules for writing files
// safely: a file that is created or replaced is written to a temporary file in its folder and
// renamed over its name only when every byte reached the disk; it keeps what KeptAttributes
// says (permission bits, owner and group where the user may set them, ACL, "user."
// attributes), and a symbolic link keeps being a link while the file it leads to gets the
// bytes. Devices and pipes are written directly. Renaming gives the name a new file, so other
// hard links to the old file keep the old bytes.
class PosixFileSystem : public FileSystem {
  public:
    bool isFile(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) override;

    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    // path() of the output is `path` itself; the temporary file is hidden (".name.tmp").
    std::unique_ptr<OutputFile> createOutput(const std::string& path) override;
    // path() of the replacement is the temporary file, `path` + ".tmp" or the next free
    // `path` + ".N.tmp" (see PosixReplacedFile). Only a regular file can be replaced this way.
    std::unique_ptr<ReplacedFile> openForReplacement(const std::string& path) override;

    // The three line operations serve the program's own files: see program_files_io.h for
    // what they refuse (FIFOs, devices, huge files) and how a settings file in a folder that
    // takes no new file is still written.
    std::vector<std::string> readLines(const std::string& path) override;
    void writeLines(const std::string& path, const std::vector<std::string>& lines) override;
    void appendLine(const std::string& path, const std::string& line) override;
    TextEncoding textEncodingOf(const std::string& path) override;
    bool exists(const std::string& path) override;
    std::optional<FileVersion> versionOf(const std::string& path) override;
    // A POSIX file has one name per link, none shorter.
    std::string shortName(const std::string&) override { return {}; }
    bool takesNewFiles(const std::string& folder) override;
    // The folder part through its symbolic links and "..", as the system would walk it; a
    // folder that does not exist is resolved by its name alone.
    std::string absolutePath(const std::string& path) override;
};

}  // namespace trelvo
