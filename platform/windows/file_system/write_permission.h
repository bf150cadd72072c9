#pragma once

#include <windows.h>

namespace trelvo::win_files {

// Whether the access rules of the file that `handle` is open on (opened with READ_CONTROL) let
// this process write its bytes. Asked instead of opening the file for writing where the program
// itself holds it open for reading and lets nobody write it: such an open would fail on the
// program's own handle. True when the rules cannot be read (a file system without them): the
// replacement then decides.
bool accessRulesAllowWriting(HANDLE handle);

}  // namespace trelvo::win_files
