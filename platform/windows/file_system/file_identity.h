#pragma once

#include <optional>
#include <string>

#include "platform/windows/file_system/file_handle.h"

namespace trelvo::win_files {

// A file as the volume knows it: the volume's serial number and the file id (the 128-bit one
// where the file system has it, ReFS needs all of it; the classic 64-bit index otherwise). Two
// names with one identity lead to one file; a file keeps it across renames.
struct FileIdentity {
    unsigned long long volume = 0;
    unsigned char fileId[16] = {};

    bool operator==(const FileIdentity& other) const;
};

// Empty when the system cannot tell (a device, a pipe).
std::optional<FileIdentity> identityOfHandle(HANDLE handle);

// True when the two names lead to one entry of one folder: through a relative and an absolute
// path, an 8.3 short name, a symbolic link or a junction, on one volume. A file is known by its
// identity. Two hard links of a file are two entries: when the file has more than one, the
// final paths of the two names decide.
bool isSameEntry(const std::string& a, const std::string& b);

// Opens a name only to look at it: no access to the bytes, every kind of sharing, and links
// followed to what they lead to; folders open too. Not open when nothing can be reached.
FileHandle openForQuery(const std::string& path);

// Opens the entry `systemName` itself to look at it, a link as the link rather than what it
// leads to, so that a link put under a name is seen as another file. Not open when nothing can
// be reached (GetLastError tells why).
FileHandle openEntryForQuery(const std::wstring& systemName);

// The final path of an open file, every link resolved, as the system writes it ("\\?\C:\...");
// empty when the system cannot tell.
std::wstring finalPathOf(HANDLE handle);

}  // namespace trelvo::win_files
