#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace trelvo::testing {

// Identifies a file's bytes without holding them: large files are compared by this alone.
struct Fingerprint {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Fingerprint&) const = default;
};

void PrintTo(const Fingerprint& fingerprint, std::ostream* out);

Fingerprint fingerprintOf(std::string_view bytes);
// The fingerprint of `line` written `count` times, worked out without building that text.
Fingerprint fingerprintOfRepetition(std::string_view line, std::uint64_t count);

// One name as the program's run found or left it.
struct FileState {
    bool exists = false;
    char type = '-';       // of the name itself (lstat): 'f' file, 'd' folder, 'l' link, 'o' other
    std::string linkText;  // what a link says
    bool reachable = false;  // the name leads to something (links followed)
    char targetType = '-';   // of what it leads to
    mode_t mode = 0;         // permission bits of what it leads to
    uid_t owner = 0;         // and its owner and group
    gid_t group = 0;
    ino_t inode = 0;
    nlink_t links = 0;
    std::int64_t modified = 0;  // nanoseconds
    // Only the size where the test may not read the file (run as a user who cannot).
    Fingerprint content;
    std::optional<std::string> bytes;  // kept for files small enough to compare in full

    // Same kind, same file, same bits, same bytes, not modified; the link count is left out, as
    // a hard link elsewhere may go while this name stays as it was.
    bool sameAs(const FileState& other) const;
};

FileState stateOf(const std::string& path);
std::string describe(const FileState& state);

// The record of a case before and after the program's run.
struct Snapshot {
    FileState source;
    FileState destination;  // the file meant to receive the result: the source, or the target
    std::map<std::string, FileState> kept;  // names that must come out of the run unchanged
    std::set<std::string> names;            // every name below the case's folder, relative
    FileState settings;
    FileState editorMap;
    FileState log;
};

}  // namespace trelvo::testing
