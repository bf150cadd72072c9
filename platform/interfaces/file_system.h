#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/interfaces/byte_stream.h"
#include "platform/interfaces/file_error.h"
#include "platform/interfaces/text_encoding.h"

namespace trelvo {

// What tells one state of a file from another: a program that writes the file, or puts another
// file under its name, changes at least one of these.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t file = 0;  // the inode, or the file id on Windows
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds, or the system's own unit
    std::int64_t changed = 0;   // the status change time where the system has one

    bool operator==(const FileVersion&) const = default;
};

class InputFile : public ByteSource {
  public:
    virtual std::uint64_t size() const = 0;
    // The file as it was opened; empty for a device or a pipe, which have no content to keep.
    virtual std::optional<FileVersion> version() const = 0;
};

// A file being written. Nothing is visible under the final name until commit(): the bytes go to
// a temporary file that close() flushes to disk and commit() renames into place. Destroying an
// output that was not committed discards it, so an exception can never leave a partial file.
class OutputFile : public ByteSink {
  public:
    // The name the bytes are written to now: for a replacement in place, the temporary file
    // beside the source (the target field shows it during the run).
    virtual const std::string& path() const = 0;
    // Flushes, syncs and closes. Throws FileError; the output is discarded then.
    virtual void close() = 0;
    // After close(): puts the written file in place of the final name in one atomic step.
    // Throws FileError; the final name keeps its old content and the output is discarded then.
    virtual void commit() = 0;
    // Removes whatever was written unless it was committed. Never throws.
    virtual void discard() noexcept = 0;
    // For a writer that hands over the bytes of `source` unchanged until it says otherwise
    // (firstChangeAt(), the replace engine), before its first write: the output may then write
    // nothing until the first change and bring the unchanged beginning in from the source in
    // one step, or all of it at close() when no change came. The output keeps its own hold on
    // the source for this, so the source may be closed first. The default writes every byte as
    // it comes.
    virtual void takeUnchangedBytesFrom(const InputFile& /*source*/) {}
};

// A regular file opened to be given a new content of its own: the source of an in-place run.
// Opening it claims it against every other in-place run of the program, and the claim lasts
// while this file or a replacement made from it lives; the system drops it when the process
// ends, however it ends, so a killed run never leaves a file claimed.
class ReplacedFile : public InputFile {
  public:
    // A new content for this very file, written to a temporary file beside it that no other
    // file's name is taken for. commit() puts it in place only while the name still leads to
    // the file that was opened and nobody wrote that file since: otherwise it throws
    // SourceChangedError (written meanwhile) or FileError (moved, removed or replaced), and the
    // file keeps what it has. The permission bits (and where the system has them, owner, group
    // and attributes) are kept, and so is a symbolic link that led to the file.
    virtual std::unique_ptr<OutputFile> createReplacement() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // True when something that can be read as a file has this name: a folder is no file.
    virtual bool isFile(const std::string& path) = 0;
    // True when the two names lead to one entry of one folder (through a symbolic link, a
    // relative and an absolute path). Two hard links of a file are two entries: writing one
    // through a new file leaves the other alone.
    virtual bool sameFile(const std::string& a, const std::string& b) = 0;

    virtual std::unique_ptr<InputFile> openInput(const std::string& path) = 0;
    // A new content for the file `path` (created when missing). A device or pipe is written
    // directly, since it cannot be replaced.
    virtual std::unique_ptr<OutputFile> createOutput(const std::string& path) = 0;
    // The existing regular file `path`, opened to be replaced by a new content (see
    // ReplacedFile). A symbolic link is resolved once, here, and everything after works on the
    // file it led to then. Anything else under the name (a folder, a socket, a FIFO, a device)
    // is refused before it is opened, and so is a file that another in-place run holds. Throws
    // FileError.
    virtual std::unique_ptr<ReplacedFile> openForReplacement(const std::string& path) = 0;
    // A new content for the existing file `path`, for a caller that does not read it first.
    std::unique_ptr<OutputFile> createReplacement(const std::string& path) {
        return openForReplacement(path)->createReplacement();
    }

    // The lines of a text file; a line ends at CR LF, LF or CR, and a byte-order mark is no
    // part of the first one. Throws FileError.
    virtual std::vector<std::string> readLines(const std::string& path) = 0;
    // Replaces (or creates) a text file with these lines, each ended by CR LF, in the encoding
    // the file has (a new file: the code page). Throws FileError.
    virtual void writeLines(const std::string& path, const std::vector<std::string>& lines) = 0;
    // Appends one line ended by CR LF, in the encoding the file's first bytes show, with a fresh
    // handle that is closed again. Throws FileError.
    virtual void appendLine(const std::string& path, const std::string& line) = 0;
    // The encoding the text file `path` has now, which readLines() reads and writeLines() keeps;
    // the code page for a file that is missing or cannot be read, as a new file gets it. A file
    // system that knows no other encoding has only the code page.
    virtual TextEncoding textEncodingOf(const std::string& /*path*/) {
        return TextEncoding::CodePage;
    }
    // True when anything (a file, a folder, a link) has this name.
    virtual bool exists(const std::string& path) = 0;
    // The regular file under this name as it is now (through a symbolic link); empty when there
    // is none.
    virtual std::optional<FileVersion> versionOf(const std::string& path) = 0;

    // The other name the system keeps of an existing file or folder for programs that know only
    // short names (Windows' 8.3 name: C:\DATEN~1\LODZ~1), so that a name the code page cannot
    // hold can still be written down. Empty where the system keeps none.
    virtual std::string shortName(const std::string& path) = 0;
    // True when a new file can be made in this folder.
    virtual bool takesNewFiles(const std::string& folder) = 0;
    // The name made absolute against the current folder, as the system resolves it ("brief.txt"
    // opened from /home/anna is /home/anna/brief.txt), so that it keeps its meaning wherever the
    // program starts next. A name that begins at a root is returned as it is, and so is one the
    // system cannot resolve.
    virtual std::string absolutePath(const std::string& path) = 0;
};

}  // namespace trelvo
