#pragma once

#include "platform/interfaces/file_system.h"
#include "platform/windows/file_system/file_calls.h"
#include "platform/windows/windows_code_page.h"

namespace trelvo {

// The file system of Windows, with the program's rules for writing files safely: a file that
// is created or replaced is written to a temporary file in its folder, flushed to disk and put
// in place only when every byte got there; ReplaceFileW lets an existing file keep its
// attributes, security and streams. Devices (NUL, CON, COM1) and pipes are written directly.
// A file that another program holds open is waited for about a second before the failure is
// reported. Paths are UTF-8 and reach every call as UTF-16; long paths work. The text files
// are in the ANSI code page `codePage`, or in UTF-8 where an editor saved them so.
class WindowsFileSystem : public FileSystem {
  public:
    explicit WindowsFileSystem(const AnsiCodePage& codePage);
    // With calls of the caller's own (a test's failing disk) and its own patience.
    WindowsFileSystem(const AnsiCodePage& codePage, win_files::FileCalls& calls,
                      win_files::SharingRetry retry);

    bool isFile(const std::string& path) override;
    bool sameFile(const std::string& a, const std::string& b) override;

    std::unique_ptr<InputFile> openInput(const std::string& path) override;
    // path() of the output is `path` itself; the temporary file is hidden (".name.tmp").
    std::unique_ptr<OutputFile> createOutput(const std::string& path) override;
    // The file is claimed against every other in-place run (win_files::WindowsReplacedFile).
    // path() of the replacement is the temporary file, `path` + ".tmp" or the next free
    // `path` + ".N.tmp", the name cut short where it would pass the 255 characters of a folder
    // entry. Only a file on a disk can be replaced this way.
    std::unique_ptr<ReplacedFile> openForReplacement(const std::string& path) override;

    // The three line operations serve the program's own files. Text in the ANSI code page,
    // converted to and from UTF-8, unless the file is UTF-8 already (program_file_text.h tells
    // how that shows): an editor such as Notepad saves it so, and then it stays so. A character
    // the code page cannot hold is a FileError naming the file and the character, never a "?".
    // A device or a pipe under the name is refused rather than waited on, and a file over
    // 16 MiB (kMaxProgramFileBytes) is not read.
    std::vector<std::string> readLines(const std::string& path) override;
    void writeLines(const std::string& path, const std::vector<std::string>& lines) override;
    // The log's encoding is told by its first kLogBeginningBytes.
    void appendLine(const std::string& path, const std::string& line) override;
    TextEncoding textEncodingOf(const std::string& path) override;
    bool exists(const std::string& path) override;
    // Through a link to the file it leads to; empty for a device, a folder or nothing.
    std::optional<FileVersion> versionOf(const std::string& path) override;
    // GetShortPathNameW; empty where the volume keeps no short names.
    std::string shortName(const std::string& path) override;
    // Found out by making a file there, as the system's access rules are its own to judge.
    bool takesNewFiles(const std::string& folder) override;
    // GetFullPathNameW for a name that depends on a current folder ("a.txt", "Texte\a.txt",
    // "D:a.txt"); "C:\a", "\a" and "\\server\share\a" (or with "/") are left as they are.
    std::string absolutePath(const std::string& path) override;

  private:
    enum class Devices { WrittenDirectly, Refused };
    std::unique_ptr<OutputFile> createOutputFor(const std::string& path, Devices devices);
    // The bytes of `encoded`; a character the code page lacks is the FileError of writing `path`.
    std::string checkedBytes(const std::string& path, EncodedText encoded) const;

    const AnsiCodePage& codePage_;
    win_files::FileCalls ownCalls_;
    win_files::FileCalls& calls_;
    win_files::SharingRetry retry_;
};

}  // namespace trelvo
