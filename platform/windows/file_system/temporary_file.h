#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/windows/file_system/file_handle.h"
#include "platform/windows/file_system/file_identity.h"
#include "platform/windows/file_system/windows_file_error_messages.h"

namespace trelvo::win_files {

struct TemporaryFile {
    FileHandle handle;
    std::string path;  // as the user reads it
    // The file that was created, taken from its handle: whether its name still leads to it is
    // asked before it is put in place or removed. Empty where the file system has no ids.
    std::optional<FileIdentity> identity;
};

// The longest name of one folder entry on NTFS, FAT, exFAT and ReFS, in UTF-16 units.
inline constexpr std::size_t kLongestComponent = 255;

// The name of the candidate `attempt` for `stem` ("x.tmp", "x.1.tmp", …), at most `longest`
// UTF-16 units long: where the whole stem does not fit, it is cut short, never inside a
// character (a surrogate pair stays whole).
std::wstring temporaryName(const std::wstring& stem, int attempt,
                           std::size_t longest = kLongestComponent);

// Creates a new, empty file in `folder` (a prefix as folderPrefixOf gives it, "" for the
// current folder) named after `name` ("." before it when `hidden`, and a hidden file) with
// ".tmp" appended or, when anything already has that name, the first free one of ".1.tmp",
// ".2.tmp", …; a name too long for a folder entry is cut short for it. Creation is exclusive
// (CREATE_NEW), so an existing file is never emptied and a link that has the name never leads
// the bytes elsewhere; a temporary file that a killed run left behind only moves the next run
// to the next name. Throws FileError for `operation`, naming `reportedName` or, when that is
// empty, the temporary name that could not be created.
TemporaryFile createTemporaryFile(const std::string& folder, const std::string& name, bool hidden,
                                  Operation operation = Operation::CreateForWriting,
                                  const std::string& reportedName = {});

}  // namespace trelvo::win_files
